#pragma once

#include "core/ltUndoManager.h"
#include "pianoroll/NoteGrid.h"
#include "tests/TestNotes.h"

#include <array>
#include <vector>

/**
    Stands in for the editor around one NoteGrid, so the grid is tested as it is wired in the
    plug-in.

    It nests the grid four levels deep (page, content area, viewport, content holder) as the
    piano-roll page does, binds every slot the grid raises without a test (and the optional
    ones the tests look at) to handlers that record the slot index, its name and its
    arguments, and gives the few that need real behaviour their editor behaviour: the tempo,
    the undo history (an ltUndoManager with an injected clock), the tool flags and the voice
    ranges. The pad's note list the grid edits is `clip`.
*/
class GridHarness final
{
public:
    /** One raised slot: its index, its name and its arguments as text. */
    struct SlotCall
    {
        int index = -1;
        juce::String name;
        juce::String args;
    };

    GridHarness();
    ~GridHarness();

    //==============================================================================
    /** Fills `clip` with these notes. */
    void setClip (const std::vector<testNotes::NoteSpec>& notes);

    /** Raises the grid's slot 32 with `clip` and a parameter list: clip index, numerator 4,
        denominator 4, the length, highest and lowest key of the clip, 96 ticks per quarter,
        120 bpm, start flag 0. */
    void loadClip (int clipIndex, int lengthTicks, int ticksPerQuarter = 96, int numerator = 4);

    /** Raises slot 32 with an explicit parameter list. */
    void loadClipWith (juce::Array<int> clipParams);

    /** The grid's button for a note id, or nullptr. */
    NoteButton* buttonFor (int noteId) const;

    /** The clip note with this id, or nullptr. */
    ltMidi::ltMidiNote* clipNote (int noteId) const;

    /** Replaces the selection with the buttons of these ids, in this order. */
    void select (std::initializer_list<int> noteIds);

    //==============================================================================
    /** Calls to one slot, in order. */
    std::vector<SlotCall> callsTo (NoteGridEventModel::Slot slot) const;
    int countCalls (NoteGridEventModel::Slot slot) const { return (int) callsTo (slot).size(); }
    void clearLog() { calls.clear(); }

    /** Paints `area` of the grid (grid pixels) into an RGB image of that size. */
    juce::Image renderRegion (juce::Rectangle<int> area);

    /** The same, painted as on screen: through the grid's parent, which paints the grid
        within its own context. */
    juce::Image renderRegionThroughParent (juce::Rectangle<int> area);

    //==============================================================================
    juce::Component page, contentArea, viewport, contentHolder;
    NoteGrid grid { nullptr, nullptr };
    ltUndoManager undo;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;

    /** Stands in for the slicer bar's key-match button on the page, which key K clicks. */
    juce::ToggleButton keyMatchToggle;
    int keyMatchClicks = 0;

    std::vector<SlotCall> calls;
    int tempo = 120;
    bool slashModeOn = false;
    std::array<bool, 4> voiceShown {};
    std::array<juce::Range<int>, 4> voiceRanges {};
    juce::Image droppedImage;
    juce::int64 nowMs = 1000;        /**< the clock of the undo time gate */
    juce::Point<int> screenMouse { -10000, -10000 };

private:
    void record (NoteGridEventModel::Slot slot, const juce::String& args);
    void bindSlots();

    juce::int64 lastCommitMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridHarness)
};
