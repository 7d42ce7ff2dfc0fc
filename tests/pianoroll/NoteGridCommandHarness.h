#pragma once

#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteGrid.h"
#include "pianoroll/NoteGridContextMenu.h"
#include "pianoroll/NoteGridKeyCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <string>
#include <vector>

/**
    A note grid inside the component tree the key commands expect (grid, viewport content
    holder, viewport, content area, page, editor window), with the slicer controls on the
    page, the toolbar buttons on the window, and every slot the commands raise bound to a
    recorder that appends one line to `log`.

    The clip holds three notes (ids 1, 2, 3; keys 60, 64, 67; ticks 0–240, 240–480,
    480–720) in a clip of 960 ticks, so at the default zoom one pixel is two ticks and the
    notes lie at x 0–120, 120–240 and 240–360. The grid's own key commands and menu are
    used, with the grid's quantize, note tool strip and split preview replaced by recorders
    and a plain component (`noteTool`). Clicks on controls are posted by JUCE;
    flush() delivers them. Key presses are stamped one second apart unless a test says
    otherwise, so the repeat filter only acts where a test wants it to.
*/
class NoteGridCommandHarness
{
public:
    struct EditorWindow final : public juce::Component, public NoteGridEventModel
    {
    };

    static constexpr int clipLengthTicks = 960;

    /** With `recordGridOperations` false the grid's own quantize and note tool strip serve. */
    explicit NoteGridCommandHarness (bool recordGridOperations = true);
    ~NoteGridCommandHarness();

    /** Hands the grid a key press at `nowMs` (advanced by a second when not given). */
    bool press (int keyCode, int modifierFlags = 0);
    bool pressAt (juce::int64 atMs, int keyCode, int modifierFlags = 0);

    /** Delivers posted clicks and combo notifications. */
    static void flush();

    /** Selects the buttons of these note ids, in this order. */
    void select (const std::vector<int>& noteIds);

    NoteButton* buttonOf (int noteId) const;
    ltMidi::ltMidiNote* clipNote (int noteId) const;
    juce::Button* button (const juce::String& componentId) const;
    juce::ComboBox* combo (const juce::String& componentId) const;

    /** Lines of `log` that start with `prefix`. */
    std::vector<std::string> logOf (const std::string& prefix) const;
    int count (const std::string& line) const;

    EditorWindow window;
    juce::Component page, contentArea;
    juce::Viewport viewport;
    NoteGrid grid { nullptr, nullptr };
    NoteGridKeyCommands& keys = grid.keyCommands;
    NoteGridContextMenu& menu = grid.contextMenu;
    juce::Component noteTool;

    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    juce::OwnedArray<juce::Component> controls;

    std::vector<std::string> log;
    std::vector<ltMidi::ltMidiNote> addedNotes;  /**< copies of every note reported as added */
    juce::int64 nowMs = 1000000;
    double steadyMs = 0.0;
    juce::Point<int> mouse;                       /**< the mouse, in grid pixels */
    std::set<int> heldKeys;

    bool recording = false, metronomeOn = false, ccEditorVisible = false;
    int returnCursorX = 0;
    juce::Component* lastBubbleTarget = nullptr;

private:
    void addToggle (juce::Component& parent, const juce::String& componentId);
    void addCombo (const juce::String& componentId, int numItems, int selectedId);
    void bindGridSlots();
    void bindEditorSlots();
};
