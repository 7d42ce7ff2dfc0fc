#pragma once

#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Header;
class NoteGridEventModel;
class PalvestrumAudioProcessor;

/** What the recording handlers reach besides the processor: the toolbar (its
    setRecordArmed slot and its REC button) and the grid. */
class RecordingBindingsContext : public virtual EditorLookups
{
public:
    virtual Header& toolbar() = 0;
};

/**
    The REC recording's end and its metronome: the grid ends a recording when its
    playback stops (the recorder is disarmed through the toolbar, REC goes off quietly and
    the grid's notes are committed as one undo step), and the play-position display clicks
    the metronome once per beat while REC records.

    The clicks play through the processor's transport source, which `processBlock` mixes
    into the output; choosing and starting a sound happens on the message thread under the
    transport source's own lock. Message thread only.
*/
class RecordingBindings final
{
public:
    RecordingBindings (PalvestrumAudioProcessor& processor, RecordingBindingsContext& context);
    ~RecordingBindings();

    /** The editor's playMetronomeClick. */
    void bindEditorRecord (NoteGridEventModel& editorRecord);

    /** The grid's finishRecording, and its copy of the editor's playMetronomeClick (for the
        count-in); after bindEditorRecord. */
    void bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& editorRecord);

    /** The run-time display's copy of the grid's isRecRecording, which lights its REC
        label; after the grid's is bound. */
    void bindRunTimeMonitor (NoteGridEventModel& monitor, NoteGridEventModel& grid);

    /** Whether a display update at `msIntoBeat` into beat `beatInBar` clicks: only early in
        a beat (the first 100 ms), and only once per beat. */
    static bool isClickDue (int beatInBar, int msIntoBeat, int lastClickedBeat) noexcept;

    //==============================================================================
    // Handlers, named after their slots.

    /** One click per new beat: the first sound on the bar's first beat, the second on the
        others. `beatUnit` and `bpm` are not needed. */
    void playMetronomeClick (int beatInBar, int beatsPerBar, int beatUnit, int bpm, int msIntoBeat);

    /** Disarms REC through the toolbar, turns the REC button off without notifying, and
        commits the grid's notes. */
    void finishRecording();

private:
    PalvestrumAudioProcessor& processor;
    RecordingBindingsContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingBindings)
};
