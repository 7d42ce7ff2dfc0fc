#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>
#include <optional>

class NoteButton;
class NoteGrid;
class PalvestrumAudioProcessor;
class PianoSrollSettingPanelBottomArea;
class RunTimeMonitor;

namespace ltMidi
{
struct ltMidiNote;
}

class MidiClipButton;

/**
    What the pad-playback handlers reach besides the processor: the note grid, the pads and
    the play-time display. A lookup answers nullptr while its panel is not built; the
    handler then skips the step that needs it.
*/
class PadPlaybackContext : public virtual EditorLookups
{
public:
    /** The run-time monitor whose time and bar texts the play-position display writes. */
    virtual RunTimeMonitor* findRunTimeMonitor() = 0;

    /** The slicer bar, whose key-match choices decide how a clip newly shown sounds. */
    virtual PianoSrollSettingPanelBottomArea* findSlicerBar() = 0;

    /** Queues the controller curves of the shown notes that start playing, in the order
        they start; the caller holds the processor's `offlineNotesMutex`, so this must not
        take it. */
    virtual void queueNoteCurvesLocked (const juce::Array<NoteButton*>& startingNotes) = 0;
};

/**
    The handlers by which pads, the keyboard and the grid play notes through the
    processor's playing list, keep the processor's per-pad note cache (the notes that
    MIDI-triggered pads play) in step with the pads, pass channel changes to sounding notes
    and format the play-time display. While key match is on for all clips, a pad whose clip
    the grid is about to show sounds with the keys the grid snaps it to, from its first note.

    Lists shared with the audio thread are changed only under the processor's
    `offlineNotesMutex`, and no slot is raised while it is held unless its handler is known
    not to take it. Message thread.
*/
class PadPlayback final
{
public:
    PadPlayback (PalvestrumAudioProcessor& processor, PadPlaybackContext& context);
    ~PadPlayback();

    //==============================================================================
    /** The editor's own record: playPadNotes, stopPlayback, sendPadNotesToEditor,
        setPadButtonState, highlightPad, setPadValueL, setNoteChannel. */
    void bindEditorRecord (NoteGridEventModel& editorRecord);

    /** The pad panel's record (handed on to every pad): copies of the editor's playPadNotes,
        sendPadNotesToEditor and setPadValueL, the cache refresh, the rhythm and tone copies. */
    void bindPadsRecord (NoteGridEventModel& pads, NoteGridEventModel& editorRecord);

    /** The slicer bar's pad snapshot, raised before it rebuilds the pads. */
    void bindSlicerBarRecord (NoteGridEventModel& slicerBar);

    /** The grid's play-position display, which clicks the metronome through the editor's
        playMetronomeClick while REC records. */
    void bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& editorRecord);

    //==============================================================================
    /** Whether a request for pad `padIndex` with `requested` notes repeats the last one:
        the grid shows that pad, the last request held as many notes and their keys agree
        in order. An empty request never repeats. */
    static bool isRepeatRequest (int shownPad, int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& last,
                                 const juce::OwnedArray<ltMidi::ltMidiNote>& requested) noexcept;

    /** `key` moved by `semitones`, kept within 0..127. */
    static int transposeKey (int key, int semitones) noexcept;

    /** The time text "mm:ss:mmm" and the bar text "bbb:b:tt" of a play position, or nothing
        when the tempo times the speed, the beat length or the numerator is not positive.
        `beatInBar` and `msIntoBeat` are set alongside. */
    struct PlayTimeTexts
    {
        juce::String time, bar;
        int beatInBar = 0, msIntoBeat = 0;
    };
    static std::optional<PlayTimeTexts> playTimeTexts (double seconds, int numerator, int denominator, int bpm,
                                                       float speed) noexcept;

    //==============================================================================
    // Handlers, named after their slots.
    void playPadNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& indices,
                       NoteGridEventModel& editorRecord);
    void stopPlayback();
    void sendPadNotesToEditor (juce::OwnedArray<ltMidi::ltMidiNote>& notes);
    void setPadButtonState (int note, bool down);
    void highlightPad (int padIndex);
    void refreshPadNoteCache (int padIndex);
    /** Copies every pad's notes and clip values into the pad cache and marks the snapshot
        pending, when the cache holds entries and no snapshot waits for its restore already.
        Takes padSnapshotMutex, then the processor's `offlineNotesMutex`. */
    void snapshotPadsToCache();

    /** The same, for a caller that already holds padSnapshotMutex (the closing window). */
    void snapshotPadsToCacheLocked();
    void setPadValueL (int padIndex);
    void setNoteChannel (ltMidi::ltMidiNote* note, int channel);
    void showPlayPosition (double seconds, int numerator, int denominator, int bpm, NoteGridEventModel& editorRecord);

    /** Guards the pad snapshot. Lock order: this, then the processor's `offlineNotesMutex`.
        The closing window holds it through all of its closing steps. */
    std::mutex padSnapshotMutex;

    /** Copies of the notes of the last playPadNotes request, untransposed. */
    juce::OwnedArray<ltMidi::ltMidiNote> lastPlayedNotes;

private:
    /** Replaces the cache entry of `padIndex` with copies of `notes`; the caller holds the
        processor's `offlineNotesMutex`. */
    void storeCacheEntry (int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    void restartPlayClock (NoteGrid& grid);

    /** A key and the scale it snaps to. */
    struct KeySnap
    {
        int keyPitchClass = 0;
        juce::Array<int> scale;
    };

    /** The snap the grid will give the clip of `padIndex` when it shows it, while key match
        is on for all clips; nothing for the clip it shows already. */
    std::optional<KeySnap> keySnapOfNewClip (const NoteGrid* grid, int padIndex, int shownPad);

    PalvestrumAudioProcessor& processor;
    PadPlaybackContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadPlayback)
};
