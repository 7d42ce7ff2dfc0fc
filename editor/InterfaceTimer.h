#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

class MidiClipButton;
class MidiRecorder;
class NoteButton;
class NoteGrid;
class PalvestrumAudioProcessor;
struct WorldCoordinate;

/**
    What the interface timer reaches besides the processor: the note grid, the pads and the
    editor's own record and zoom. A lookup answers nullptr while its panel is not built.
*/
class InterfaceTimerContext : public virtual EditorLookups
{
public:
    /** The editor's own record (only whether its isHostPlaying slot is bound matters). */
    virtual NoteGridEventModel& editorRecord() = 0;

    /** The editor's copy of the grid's zoom, which sizes new note buttons. */
    virtual WorldCoordinate& editorZoom() = 0;

    /** Whether the grid is on screen; a key switch shows no clip in a hidden grid. */
    virtual bool isGridShowing (NoteGrid& grid) = 0;
};

/**
    One tick of the editor's 16 ms interface timer: the bridge between what the audio thread
    records in the processor and what the window shows.

    Each tick, in this order: a pad-trigger key the processor saw marks its pad, shows its
    clip and starts or stops the play cursor; the play cursor advances by the time passed,
    loops and is followed by the grid's view; notes the REC recorder is recording become
    note buttons while the cursor plays, and step-input notes of the second recorder are
    placed at the cursor while it stands; the host tempo is taken over into the grid.

    The recorders' lists are read only under their `notesLock`: what a tick needs is copied
    under the lock and the buttons are built after it is released. The clock is injectable
    so that tests can drive time.

    Message thread only.
*/
class InterfaceTimer final
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    InterfaceTimer (PalvestrumAudioProcessor& processor, InterfaceTimerContext& context);

    /** Runs one tick. */
    void tick();

    //==============================================================================
    /** Rounds `ticks` to a multiple of `step`: up when twice the remainder (of the whole
        parts) reaches the step, else down. A step whose whole part is below one tick has
        no valid rounding: `ticks` is returned unchanged. */
    static double roundToStep (double ticks, double step) noexcept;

    /** The current time; steady_clock::now unless a test replaces it. */
    Clock now;

    /** Step-input state: the next step note is the first since step input was armed,
        and the recorded start and end of the last step note placed. */
    bool isFirstStepNote = true;
    double stepSpanStart = 0.0, stepSpanEnd = 0.0;

    /** Start tick of the last step note placed; the notes of a chord share it. */
    double lastStepStartTick = 0.0;

private:
    struct ClipTiming;

    void runKeySwitch (NoteGrid* grid);
    void restartCursor (NoteGrid& grid);
    void runPlayCursor (NoteGrid& grid, const ClipTiming& timing);
    void followCursor (NoteGrid& grid, double zoomX);
    void placeCursorLine (NoteGrid& grid, int x);
    void showRecordedNotes (NoteGrid& grid, const ClipTiming& timing);
    void placeStepInputNotes (NoteGrid& grid, const ClipTiming& timing);
    void takeOverTempo (NoteGrid& grid);

    NoteButton* addNoteButton (NoteGrid& grid, const ltMidi::ltMidiNote& note, const ClipTiming& timing);
    int channelForNewNote (NoteGrid& grid);
    void announceClipChange (NoteGrid& grid);

    /** Copies of the recorder's records that are not closed, with their list pointers,
        taken under its lock. */
    static std::vector<std::pair<const ltMidi::ltMidiNote*, ltMidi::ltMidiNote>> copyRecords (MidiRecorder& recorder,
                                                                                                bool openOnly);

    PalvestrumAudioProcessor& processor;
    InterfaceTimerContext& context;

    /** REC record id to the id of the grid note made for it. */
    std::map<int, int> shownRecords;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InterfaceTimer)
};
