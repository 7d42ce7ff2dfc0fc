#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class NoteButtonManager;
class NoteGridKeyCommands;

namespace config
{
class Languge;
}

/**
    The note grid's right-click menu: note commands over the current selection.

    The menu is built fresh for every right click (buildMenu(), testable without showing
    it) and shown asynchronously; handleResult() then acts on the chosen item. Most items
    are a second face of the grid's key commands and are handed to them as the key press
    of their shortcut, subject to the same repeat filter. Split, quantize, mute, delete
    and the chord items run here (the first four through the key commands' procedures);
    chord insertion builds its notes with pianoroll::chordNotes.

    Owned by the grid next to its key commands; message thread only. The result handler
    holds the grid through a juce::Component::SafePointer and ignores a result that arrives
    after the grid has gone (this object goes with it).
*/
class NoteGridContextMenu final
{
public:
    /** Result ids of the menu's items; 0 is a dismissed menu. */
    enum ItemId
    {
        dismissed = 0,
        splitTool = 1,
        quantizeHalf = 2,
        quantizeQuarter = 3,
        quantizeEighth = 4,
        quantizeSixteenth = 5,
        quantizeThirtySecond = 6,
        quantizeSixtyFourth = 7,
        mute = 8,
        deleteNotes = 9,
        copy = 10,
        quickCopy = 11,
        paste = 12,
        legato = 13,
        crossSliceCopy = 14,
        quantizeWhole = 15,
        semitoneUp = 16,
        semitoneDown = 17,
        octaveUp = 18,
        octaveDown = 19,
        splitAtMouse = 20,
        swapUpDown = 21,
        swapLeftRight = 22,
        scaleUp = 23,
        firstChord = 24,
        lastChord = 89,
        ccPanel = 90,
        ccCopySegment = 91,
        ccCopyAll = 92,
        ccClear = 93,
        chordDetection = 94,
        audioDetection = 95,
        ccSource = 96,
        selectAll = 97,
        phraseLibrary = 98,
        createPhrase = 99,
        noteChannel = 100,
        midiChannel = 101,
        convertToRhythm = 102,
        scaleDown = 103,
        scaleUpDown = 104,
        extractRhythm = 105,
        extractTones = 106,
        applyRhythm = 107,
        applyTones = 108,
        extractPhrase = 109,
        applyPhrase = 110
    };

    /** Gives the interface text of a text id ("1" … "263"); empty when it has none. */
    using TextLookup = std::function<juce::String (const juce::String& textId)>;

    /** What the menu reads and changes on the grid. */
    struct GridAccess
    {
        juce::Component& component;                               /**< the grid; the menu's results need it alive */
        NoteGridEventModel& slots;                                /**< phrase, chord and panel commands */
        NoteButtonManager& noteButtonManager;                     /**< the selection the items act on */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& currentNotes; /**< the shown clip; null while none is */
        float& quantizeFraction;                                  /**< set by the quantize items */
        config::Languge* const& lang;                             /**< the item texts; may be null */
    };

    /** The grid and the key commands must outlive this object; the grid owns all three. */
    NoteGridContextMenu (GridAccess gridAccess, NoteGridKeyCommands& keyCommands);

    //==============================================================================
    /** Builds the whole menu with its submenus, item texts taken from `text`. Every item is
        enabled except "audio detection", which has no function. */
    static juce::PopupMenu buildMenu (const TextLookup& text);

    /**
        Builds the menu with the grid's language, remembers `openPointInGrid` (grid pixels,
        where the right button was released) for the split-at-the-mouse item, starts showing
        it at the mouse and returns it at once; the note tool strip moves to that point,
        where the Split item shows it. The result arrives in handleResult() with the
        modifier keys held at that moment.
    */
    juce::PopupMenu show (juce::Point<int> openPointInGrid);

    /** Acts on a chosen item. `mods` are the keys held when it was chosen (they pick the
        form of a chord). Unknown ids and 0 do nothing. */
    void handleResult (int resultId, juce::ModifierKeys mods);

    /** The fraction of a whole note a quantize item stands for; 0 for any other id. */
    static float quantizeFractionForId (int resultId) noexcept;

    //==============================================================================
    /** Where the menu was last opened, in grid pixels. */
    juce::Point<int> openPoint;

    /** The wall clock (ms since the epoch) stamped on the key presses sent to the key
        commands; juce's by default. */
    std::function<juce::int64 ()> wallClockMs;

private:
    void sendKey (int keyCode, int modifierFlags = 0);
    void quantize (float fraction);
    void insertChord (int menuId, juce::ModifierKeys mods);

    GridAccess grid;
    NoteGridKeyCommands& keys;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridContextMenu)
};
