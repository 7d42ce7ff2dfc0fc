#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class NoteGrid;
class PalvestrumAudioProcessor;

/**
    What the processor-state handlers may reach besides the processor: the note grid, a few
    controls of the slicer bar and the toolbar, and the editor's own flags.
    A lookup answers nullptr while its panel is not built (or not yet built into the
    window); the handler then does only its processor part.
*/
class ProcessorBindingsContext : public virtual EditorLookups
{
public:
    /** The slicer bar's transpose combo box (items "-12" to "12"). */
    virtual juce::ComboBox* findTransposeBox() = 0;

    /** The direction the transpose choice steps in (true: up), kept beside its box. */
    virtual bool& transposeStepsUp() = 0;

    /** The toolbar's arpeggio toggle. */
    virtual juce::Button* findArpButton() = 0;

    /** Pads may not be triggered by the loop yet (true until the first file loaded). */
    virtual bool& padTriggerHold() = 0;

    /** The first file the browser announced has been handled (false when built). */
    virtual bool& firstFileHandled() = 0;

    /** The file browser's mark that the user opened its current file. */
    virtual bool& browserOpenedByUser() = 0;

    /** The slicer bar's key and mode boxes and the phrase window's key-match button. */
    virtual juce::ComboBox* findKeyBox() { return nullptr; }
    virtual juce::ComboBox* findModeBox() { return nullptr; }
    virtual juce::Button* findPhraseKeyMatchButton() { return nullptr; }
};

/**
    The small handlers that read or write one piece of processor state (its HostVars part,
    its flags, its REC recorder) for the editor's callback records: tempo and timing, the
    play position, the loop, trigger and playback toggles, tuning, transposition, the
    grid's clip, tool modes and the recorder.

    Each bindXxx fills the slots that one kind of record takes; the handlers capture this
    object, which the editor owns and which outlives every record it binds. Message thread,
    except the onHostPlayPosition handler, which the audio thread runs and which only
    stores an atomic.
*/
class ProcessorBindings final
{
public:
    ProcessorBindings (PalvestrumAudioProcessor& processor, ProcessorBindingsContext& context);
    ~ProcessorBindings();

    //==============================================================================
    /** The editor's own record. `editorRecord` is also the record whose
        recomputeTickDuration and setPlayCursorX the grid's handlers forward to. */
    void bindEditorRecord (NoteGridEventModel& editorRecord);

    /** The toolbar's record. */
    void bindToolbarRecord (NoteGridEventModel& toolbar);

    /** The note grid's record; `editorRecord` as for bindEditorRecord. */
    void bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& editorRecord);

    /** The pad panel's record (PadsFlexPanel), handed on to every pad. */
    void bindPadsRecord (NoteGridEventModel& pads, NoteGridEventModel& editorRecord);

    /** The slicer bar's record (PianoSrollSettingPanelBottomArea). */
    void bindSlicerBarRecord (NoteGridEventModel& slicerBar);

    /** The slicer bar's key match for all clips. */
    void bindSlicerBarToggles (NoteGridEventModel& slicerBar);

    /** The timeline's record (TimeLineBar): the grid's snap flag and step. */
    void bindTimelineRecord (NoteGridEventModel& timeline);

    /** The play-cursor position and grid width the content area's first viewport asks for. */
    void bindViewportRecord (NoteGridEventModel& viewport);

    /** The tuning panel's record. */
    void bindTuningPanelRecord (NoteGridEventModel& tuningPanel);

    /** The file browser's and the slicer bar's restore-state reset: the next file the
        browser announces without the user having opened it refills the pads. */
    void bindRestoreResetRecord (NoteGridEventModel& record);

    /** Where the audio thread's play-position report is stored: the grid's play time,
        fixed when the editor binds (null: the report is dropped). */
    void setPlayTimeTarget (std::atomic<double>* target) noexcept { playTimeTarget.store (target); }

    //==============================================================================
    /** Seconds per tick: 60 / (tempo x ticks per quarter) / speed, each factor that is not
        positive replaced by 120, 96 or 1, so the result is always finite. */
    static double computeTickDuration (double bpm, double ticksPerQuarter, double speed) noexcept;

    /** `note` plus the leading integer of `transposeText` (an optional sign and digits; 0
        when there is none), clamped to 0..127. */
    static int transposedKey (const juce::String& transposeText, int note) noexcept;

    /** The item index the transpose choice steps to from `selectedIndex` (-1: none) among
        `numItems` items: the direction turns down at the last item and up at the first or
        with none selected, then moves one item. May answer an index with no item. */
    static int nextTransposeIndex (int selectedIndex, int numItems, bool& stepsUp) noexcept;

    /** The leading integer of a combo box text (0 when it has none). */
    static int leadingInteger (const juce::String& text) noexcept;

    //==============================================================================
    /** The host's tempo and whether it plays, as the last audio block read them from the
        play head (see PalvestrumAudioProcessor::syncHostTempo and isHostPlaying): the
        play head itself is never asked here. Before the first block, or without a play
        head, the tempo is left alone and the host does not play. */
    void syncHostTempo();
    bool isHostPlaying() const;

    // Handlers with more than one line, named after their slots.
    void recomputeTickDuration();
    double getTickDuration (NoteGridEventModel& editorRecord);
    void setPlayCursorX (int x);
    int getPlayCursorX();
    bool isPadFlag (int padIndex, bool lockedFlag) const;
    void stepTransposeChoice();
    int getTransposedKey (int note);
    void setKeyMatchEnabled (bool on);

    /** The editor's flag B, which the grid sets and the editor's record answers (true
        when built). */
    bool editorFlagB = true;

private:
    PalvestrumAudioProcessor& processor;
    ProcessorBindingsContext& context;
    std::atomic<std::atomic<double>*> playTimeTarget { nullptr };

    /** What the pads' getPreviewNoteArray hands out: a copy of the controller events taken
        under the processor's lock, since the audio thread changes the queue itself. */
    juce::OwnedArray<ltMidi::ltMidiNote> controllerEventsCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorBindings)
};
