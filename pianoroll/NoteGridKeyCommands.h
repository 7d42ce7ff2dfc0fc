#pragma once

#include "core/NoteGridEventModel.h"
#include "pianoroll/NoteGridEditCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class NoteButton;
class NoteButtonManager;
class PlaybackStarter;

namespace config
{
class Languge;
}

/**
    The note grid's keyboard commands: the one place where a key press becomes a command.

    The grid forwards every key press here, typed or handed to it by the toolbar, the
    phrase window, the right-click menu or its own handlers, so the key table is also the
    command interface of the whole window. A press is first passed through the repeat
    filter (the same key code again within 100 ms is dropped); a held number-pad key then
    wins over the keys of the tool and panel commands. Every press counts as handled.

    Commands act through what GridAccess lists, the note edits and the playback starter,
    and report through the grid's own NoteGridEventModel slots: the two pad-refresh slots (onClipNoteRangeChanged,
    onClipNotesChanged), onGridNoteEdited for notes added, removed or changed one by one,
    and commitNoteEdit for the undo step. Controls of the slicer bar and the toolbar are
    found by component ID from the piano-roll page (the grid's fourth ancestor) and the
    editor window (the fifth) and clicked through juce::Button::triggerClick, which is
    posted: a toggle state read after a click in the same command is still the old one.

    Space and Y start and stop playback through the PlaybackStarter (with its count-in).

    Owned by the grid, which it drives; message thread only.
*/
class NoteGridKeyCommands final
{
public:
    /** What the key commands read and change on the grid. */
    struct GridAccess
    {
        juce::Component& component;                               /**< the grid; its ancestors hold the bars */
        NoteGridEventModel& slots;                                /**< the grid's reports and the editor's commands */
        NoteButtonManager& noteButtonManager;                     /**< the selection; the drawn length resets */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& currentNotes; /**< the shown clip; null while none is */
        float& quantizeFraction;                                  /**< stepped by B and the number pad */
        juce::int32& lastKeyCode;                                 /**< the repeat filter's last key */
        juce::int64& lastKeyTimeMs;                               /**< and its time */
        juce::Component::SafePointer<NoteButton>& ccSourceButton; /**< Cmd+X takes the curve source */
        config::Languge* const& lang;                             /**< interface texts; may be null */
        const std::function<juce::Point<int> ()>& screenMousePosition; /**< empty: the desktop's */
        std::function<void ()> showCurrentQuartfyBeat;
        std::function<void ()> rewindPlayCursor;                  /**< W: line, play position, view and time back to the start */
    };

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

    /** The grid, the edits and the starter must outlive this object (the grid owns all). */
    NoteGridKeyCommands (GridAccess gridAccess, NoteGridEditCommands& noteEdits, PlaybackStarter& playbackStarter);

    //==============================================================================
    /**
        Performs the command of a key press arriving at `nowMs` (wall clock, milliseconds
        since the epoch; used by the repeat filter only). Always returns true: a key the
        grid does not use is consumed all the same.
    */
    bool handleKey (const juce::KeyPress& key, juce::int64 nowMs);

    /** The note edits the keys and the right-click menu run. */
    NoteGridEditCommands& edits;

    /** Starts and stops playback, with the count-in. */
    PlaybackStarter& playback;

    //==============================================================================
    /** Whether a key is held at this moment (number-pad keys); juce's by default,
        replaceable where no keyboard can be read. */
    std::function<bool (int keyCode)> isKeyCurrentlyDown;

private:
    //==============================================================================
    // Key dispatch, in the order a press is tried
    bool runEditKey (int code, juce::ModifierKeys mods);
    bool applyHeldNumberPadStep();
    bool runToolKey (int code, juce::ModifierKeys mods);
    bool runArrowKey (int code, juce::ModifierKeys mods);

    // Keys whose modifiers choose among several commands
    void chordCopyOrSnapFlag (juce::ModifierKeys mods);
    void showChannelOrCurvePanels (juce::ModifierKeys mods);
    void switchEditingTool (juce::ModifierKeys mods);
    void openSettingsOrPhrasePanels (juce::ModifierKeys mods);
    void quantizeOrPassRhythm (juce::ModifierKeys mods);
    void syncSplitOrPassPhrase (juce::ModifierKeys mods);
    void arpeggioRecordOrSwap (juce::ModifierKeys mods);
    void rewindOrPassTones (juce::ModifierKeys mods);
    void curveCopyOrRestore (juce::ModifierKeys mods);
    void undoRedoOrLoop (juce::ModifierKeys mods);
    void stepKeyMatchChoice (int code, juce::ModifierKeys mods);

    //==============================================================================
    // Commands
    void halveQuantizeStep();
    void setQuantizeStepFromNumberPad (int padIndex);
    void scaleRun (bool command, bool shift);
    void scrollView (int dx);
    void backToStart();
    void arpeggio();
    void phraseAction (NoteGridEventModel::enum_phraseAction action);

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

    GridAccess grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridKeyCommands)
};
