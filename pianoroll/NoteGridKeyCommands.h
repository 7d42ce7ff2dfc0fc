#pragma once

#include "pianoroll/NoteGridEditCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class NoteGrid;

/**
    The note grid's keyboard commands: the one place where a key press becomes a command.

    The grid forwards every key press here, typed or handed to it by the toolbar, the
    phrase window, the right-click menu or its own handlers, so the key table is also the
    command interface of the whole window. A press is first passed through the repeat
    filter (the same key code again within 100 ms is dropped), then looked up in the two
    key tables and the arrows. Every press counts as handled.

    Commands act through the grid's public members and operations and report through the
    grid's own NoteGridEventModel slots: the two pad-refresh slots (onClipNoteRangeChanged,
    onClipNotesChanged), onGridNoteEdited for notes added, removed or changed one by one,
    and commitNoteEdit for the undo step. Controls of the slicer bar and the toolbar are
    found by component ID from the piano-roll page (the grid's fourth ancestor) and the
    editor window (the fifth) and clicked through juce::Button::triggerClick, which is
    posted: a toggle state read after a click in the same command is still the old one.

    Starting playback while the REC recorder records with its metronome on first runs a
    count-in of one clip length, ticked by a 50 ms timer so the window stays responsive;
    Space or Y cancels it.

    Owned by the grid, which it drives; message thread only.
*/
class NoteGridKeyCommands final : private juce::Timer
{
public:
    /** Codes the arrow keys arrive with besides juce's own (upKey … rightKey). */
    struct ArrowCodes
    {
        static constexpr int macUp = 0xF700;
        static constexpr int macDown = 0xF701;
        static constexpr int macLeft = 0xF702;
        static constexpr int macRight = 0xF703;
        static constexpr int windowsLeft = 0x10025;
        static constexpr int windowsUp = 0x10026;
        static constexpr int windowsRight = 0x10027;
        static constexpr int windowsDown = 0x10028;
    };

    /** A key press repeated within this many milliseconds is ignored. */
    static constexpr juce::int64 repeatGapMs = 100;

    /** Tick of the count-in timer. */
    static constexpr int countInTickMs = 50;

    /** The longest count-in, whatever the clip length and tempo. */
    static constexpr double maxCountInSeconds = 60.0;

    /** The grid must outlive this object (the grid owns it). */
    explicit NoteGridKeyCommands (NoteGrid& gridToDrive);

    /** Stops a running count-in. */
    ~NoteGridKeyCommands() override;

    //==============================================================================
    /**
        Performs the command of a key press arriving at `nowMs` (wall clock, milliseconds
        since the epoch; used by the repeat filter only). Always returns true: a key the
        grid does not use is consumed all the same.
    */
    bool handleKey (const juce::KeyPress& key, juce::int64 nowMs);

    /** The note edits the keys and the right-click menu run. */
    NoteGridEditCommands edits;

    //==============================================================================
    // Count-in

    /** True while a count-in waits to start playback. */
    bool isCountInRunning() const noexcept { return countInActive; }

    /** One tick of the count-in, normally run by its timer: a metronome click, or the
        start of playback once the count-in time has passed. */
    void countInStep();

    //==============================================================================
    /** Whether a key is held at this moment (number-pad keys); juce's by default,
        replaceable where no keyboard can be read. */
    std::function<bool (int keyCode)> isKeyCurrentlyDown;

    /** A steady clock in milliseconds for the count-in; replaceable for the same reason. */
    std::function<double ()> steadyClockMs;

private:
    //==============================================================================
    bool handleTableA (int code, juce::ModifierKeys mods);
    bool handleNumberPad();
    bool handleTableB (int code, juce::ModifierKeys mods);
    bool handleArrow (int code, juce::ModifierKeys mods);
    void handleD (juce::ModifierKeys mods);
    void handleH (juce::ModifierKeys mods);
    void handleI (juce::ModifierKeys mods);
    void handlePQS (int code, juce::ModifierKeys mods);
    void handleRWXZ (int code, juce::ModifierKeys mods);
    void handleDots (int code, juce::ModifierKeys mods);

    //==============================================================================
    // Commands
    void playOrStop (bool command);
    void startPlayback (bool command);
    void halveQuantizeStep();
    void setQuantizeStepFromNumberPad (int padIndex);
    void scaleRun (bool command, bool shift);
    void scrollView (int dx);
    void backToStart();
    void arpeggio();

    //==============================================================================
    // Lookups
    juce::Component* page() const;
    juce::Component* window() const;
    void click (juce::Component* root, const juce::String& componentId) const;
    void switchOff (juce::Component* root, const juce::String& componentId) const;
    void stepCombo (const juce::String& componentId, const std::function<int (int)>& nextId) const;
    int comboId (const juce::String& componentId) const;
    juce::Point<int> mouseInGrid() const;
    juce::String text (const char* textId) const;
    bool isClipShown() const noexcept;
    bool clipHasNotes() const noexcept;
    int selectionSize() const noexcept;

    //==============================================================================
    // juce::Timer
    void timerCallback() override;
    void cancelCountIn();

    NoteGrid& grid;

    bool countInActive = false;
    bool countInFromCursor = false;
    double countInStartMs = 0.0;
    double countInSeconds = 0.0;
    int countInTempo = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridKeyCommands)
};
