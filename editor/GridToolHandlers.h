#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

class NoteGrid;
class NoteButton;
class PalvestrumAudioProcessor;
class eCurvePanel;

/**
    What the grid-tool handlers reach besides the processor. A lookup answers nullptr while
    its panel is not built; the handler then does nothing that needs it.
*/
class GridToolHandlersContext : public virtual EditorLookups
{
public:
    /** The offset-curve dialog, whose curve spreads the slash tool's steps. */
    virtual eCurvePanel* findOffsetCurvePanel() = 0;

    /** The note a mouse press on the keyboard or a note sounds (id -1: none). */
    virtual ltMidi::ltMidiNote& auditionRecord() = 0;

    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;
};

/**
    The editor's side of the grid's three mouse tools and of its hint and detach requests.

    - Listening: a press sounds every note under the tool line at once, a release stops them.
    - Razor: a release cuts every note the line crosses into two selected notes, one undo step.
    - Slash: a drag moves the selected notes' starts (or, with Shift, whole notes) in steps
      that grow with each note's rank by key, weighted by the offset curve.
    - The hint without a pad, and the play cursor's request to detach the editor.

    The grid handles the mouse and raises one slot per tool; these handlers do the work on
    the notes and report each change through the grid's own slots (onGridNoteEdited,
    commitNoteEdit, onClipNotesChanged). Message thread only; changes of the processor's
    playing list are made holding its `offlineNotesMutex`.
*/
class GridToolHandlers final
{
public:
    GridToolHandlers (PalvestrumAudioProcessor& processor, GridToolHandlersContext& context);
    ~GridToolHandlers();

    /** The grid's tool, hint and detach slots; `editorRecord` shows the hint's bubble and
        loses its pad-button slot on detach. */
    void bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& editorRecord);

    /** The play cursor's detach request. */
    void bindPlayCursorRecord (NoteGridEventModel& playCursor, NoteGridEventModel& editorRecord);

    //==============================================================================
    /** Sounds (true) the notes whose buttons overlap `strip`, or stops (false) them. */
    void runListeningTool (bool on, juce::Rectangle<int> strip);

    /** Cuts every note whose button overlaps `strip` at the strip's left edge. */
    void runRazorTool (juce::Rectangle<int> strip);

    /** One mouse event of the slash tool at `p`; see the class notes. */
    void runSlashTool (bool isStart, juce::Point<int> p, bool shift);

    /** With no clip in the grid, tells the user to choose a pad. */
    void showNoteHint (juce::Component* gridComponent, NoteGridEventModel& editorRecord);

    /** Detaches the editor from the processor (only for `panel` 1). */
    void requestEditorDetach (int panel, NoteGridEventModel& editorRecord);

    /** The slash tool's weight for the note of `rank` among `count` selected notes, read
        from the offset-curve panel (offsetCurve::slashWeight); with no panel the weight of
        position 0. May be infinite or not a number. */
    static double slashFactor (int rank, int count, const eCurvePanel* curvePanel);

    /** Copies of the notes the listening tool sounds, with the ids of their playing copies. */
    juce::OwnedArray<ltMidi::ltMidiNote> listenedNotes;

    /** Interface text of the hint shown while no pad is loaded. */
    static constexpr const char* noPadHintTextId = "237";

private:
    void cutNote (NoteGrid& grid, int noteId, int razorX);
    NoteButton* addCutPiece (NoteGrid& grid, const ltMidi::ltMidiNote& note, juce::Rectangle<int> rect);

    PalvestrumAudioProcessor& processor;
    GridToolHandlersContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridToolHandlers)
};
