/*
 * Builds the piano roll's context menu and turns the chosen item into an edit. show stores the
 * point where the menu was opened, builds the menu and opens it without waiting; the choice
 * arrives later in handleResult. There chord ids are tested first, then quantize ids, then the
 * rest. Many items replay a keyboard shortcut through sendKey, so menu and keyboard share one
 * path, while others call the edits or raise a slot directly. Quantizing and chord insertion both
 * follow the same order: change the notes, report the clip, commit.
 */
#include "pianoroll/NoteGridContextMenu.h"

#include "core/ConfigGridModelHarmonic.h"
#include "core/Languge.h"
#include "core/InterfaceText.h"
#include "pianoroll/ChordInsertion.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteButtonManager.h"
#include "pianoroll/NoteGridKeyCommands.h"

namespace
{
using Phrase = NoteGridEventModel::enum_phraseAction;
using Arrows = NoteGridKeyCommands::ArrowCodes;

constexpr int commitGapMs = 100;
constexpr int noteToolWidthPx = 180;
constexpr int noteToolHeightPx = 100;
// In JUCE this is Ctrl on Windows and Linux and Cmd on macOS, so one flag serves the shortcuts of
// all of them.
constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int shift = juce::ModifierKeys::shiftModifier;

/** One plain item: id, text id and the literal appended to the text. */
struct TextItem
{
    int id;
    const char* textId;
    // Appended as it stands after the looked-up text, so shortcut hints are not translated and any
    // leading spaces are part of the label.
    const char* suffix;
};

void addItems (juce::PopupMenu& menu, const NoteGridContextMenu::TextLookup& text,
               std::initializer_list<TextItem> items)
{
    for (const auto& item : items)
        menu.addItem (item.id, text (item.textId) + item.suffix);
}

// The labels are fixed text and need no lookup. An id added here also needs a case in
// quantizeFractionForId, otherwise choosing the item quantizes nothing.
juce::PopupMenu quantizeMenu()
{
    using Id = NoteGridContextMenu::ItemId;
    juce::PopupMenu menu;
    menu.addItem (Id::quantizeSixtyFourth, "1/64 (Num7 Or B)");
    menu.addItem (Id::quantizeThirtySecond, "1/32 (Num6 Or B)");
    menu.addItem (Id::quantizeSixteenth, "1/16 (Num5 Or B)");
    menu.addItem (Id::quantizeEighth, "1/8   (Num4 Or B)");
    menu.addItem (Id::quantizeQuarter, "1/4   (Num3 Or B)");
    menu.addItem (Id::quantizeHalf, "1/2   (Num2 Or B)");
    menu.addItem (Id::quantizeWhole, "1       (Num1 Or B)");
    return menu;
}

juce::PopupMenu chordMenu()
{
    juce::PopupMenu menu;

    // The table is scanned once per submenu, so chords keep their table order inside each one, and
    // a chord whose submenu number matches no name does not appear.
    for (int submenuIndex = 0; submenuIndex < config::GridModel::chordSubmenuNames.size(); ++submenuIndex)
    {
        juce::PopupMenu chords;

        for (const auto& chord : config::GridModel::chordTable)
        {
            if (chord.submenu != submenuIndex)
                continue;

            // The separator goes into the submenu being filled, directly above this chord.
            if (chord.separatorBefore)
                chords.addSeparator();

            // The table's menuId comes back as the menu result, so it must lie between firstChord
            // and lastChord for handleResult to treat it as a chord.
            chords.addItem (chord.menuId, chord.menuText);
        }

        menu.addSubMenu (config::GridModel::chordSubmenuNames[submenuIndex], chords);
    }

    return menu;
}
} // namespace

//==============================================================================
NoteGridContextMenu::NoteGridContextMenu (GridAccess gridAccess, NoteGridKeyCommands& keyCommands)
    : grid (std::move (gridAccess)), keys (keyCommands)
{
    // Stored as a callable and read afresh by each sendKey, so every replayed key carries the time
    // at which it was sent.
    wallClockMs = [] { return juce::Time::currentTimeMillis(); };
}

// The lookup is passed in, so the menu can be built without knowing where the texts come from. The
// order of the calls is the order on screen.
juce::PopupMenu NoteGridContextMenu::buildMenu (const TextLookup& text)
{
    juce::PopupMenu menu;

    addItems (menu, text, { { copy, "48", "" }, { crossSliceCopy, "52", "" }, { paste, "50", "" }, { quickCopy, "49", "" } });
    menu.addSeparator();

    addItems (menu, text, { { selectAll, "148", " Ctrl + A (Mac:Cmd + Shift + A)" },
                            { mute, "43", "(M)" },
                            { splitTool, "45", "(S)" },
                            { splitAtMouse, "92", "" },
                            { swapUpDown, "93", "" },
                            { swapLeftRight, "94", "" },
                            { legato, "51", "" },
                            { deleteNotes, "42", "(Del)" } });
    menu.addSeparator();

    addItems (menu, text, { { convertToRhythm, "222", " ( Ctrl[Cmd] + F )" },
                            { extractPhrase, "255", "      ( Ctrl[Cmd] + S )" },
                            { applyPhrase, "256", "      ( Shift + S )" },
                            { extractRhythm, "229", "      ( Ctrl[Cmd] + Q )" },
                            { applyRhythm, "231", "      ( Shift + Q )" },
                            { extractTones, "230", "        ( Ctrl[Cmd] + W )" },
                            { applyTones, "232", "       ( Shift + W )" } });
    menu.addSeparator();

    addItems (menu, text, { { ccPanel, "106", "(H)" },
                            { ccCopySegment, "123", "(Shift + E)" },
                            { ccSource, "127", "        (Ctrl[Cmd] + X)" },
                            { ccCopyAll, "124", "    (Shift + X)" },
                            { ccClear, "126", "        (Ctrl[Cmd] + B)" } });
    menu.addSeparator();

    addItems (menu, text, { { noteChannel, "215", "  (Ctrl[Mac:Shift] + H)" }, { midiChannel, "216", "  (Alt + H)" } });
    menu.addSeparator();

    menu.addSubMenu (text ("44") + "(Q)", quantizeMenu());

    juce::PopupMenu pitchShift;
    addItems (pitchShift, text, { { semitoneUp, "58", "" }, { semitoneDown, "59", "" },
                                  { octaveUp, "60", "" }, { octaveDown, "61", "" } });
    menu.addSubMenu (text ("57"), pitchShift);
    menu.addSeparator();

    addItems (menu, text, { { phraseLibrary, "169", "  Alt + P [Mac:Alt + Shift + P]" }, { createPhrase, "172", "  Shift + P" } });
    menu.addSubMenu (text ("102"), chordMenu());

    juce::PopupMenu scales;
    scales.addItem (scaleUp, "Add scale");
    scales.addItem (scaleDown, "Add scale down");
    scales.addItem (scaleUpDown, "Up - Down");
    menu.addSubMenu (text ("103"), scales);

    menu.addItem (chordDetection, text ("130"));
    // The false argument disables the item, so it is displayed but cannot be chosen.
    menu.addItem (audioDetection, text ("142"), false);
    return menu;
}

juce::PopupMenu NoteGridContextMenu::show (juce::Point<int> openPointInGrid)
{
    // Kept because the choice comes in later, when the mouse has moved on to the menu item;
    // splitAtMouse needs the original point.
    openPoint = openPointInGrid;

    auto* language = grid.lang;
    auto menu = buildMenu ([language] (const juce::String& textId)
                           { return config::utils::interfaceText (language, textId); });

    // Two things can be absent: the function that supplies the tool, and the tool itself. Opening
    // at (40, 60) places the tool over x 40 to 220 and y 60 to 160.
    if (auto* tool = keys.edits.operations.getNoteTool != nullptr ? keys.edits.operations.getNoteTool() : nullptr)
        tool->setBounds (openPointInGrid.x, openPointInGrid.y, noteToolWidthPx, noteToolHeightPx);

    // The grid owns this object, so a live grid means a live menu handler.
    menu.showMenuAsync (juce::PopupMenu::Options(),
                        [safeGrid = juce::Component::SafePointer<juce::Component> (&grid.component), this] (int resultId)
                        {
                            // The grid may be deleted while the menu is open, so the pointer is
                            // tested before this object is used. The modifiers are those held when
                            // the item is chosen, not when the menu was opened.
                            if (safeGrid != nullptr)
                                handleResult (resultId, juce::ModifierKeys::currentModifiers);
                        });
    // The menu is shown asynchronously, so the caller receives it before anything has been chosen.
    return menu;
}

// Returns 0 for an id that is not a quantize item. handleResult depends on this: quantizeEighth
// gives 0.125 and is quantized, while copy gives 0 and goes on to the switch.
float NoteGridContextMenu::quantizeFractionForId (int resultId) noexcept
{
    switch (resultId)
    {
        case quantizeHalf: return 1.0f / 2.0f;
        case quantizeQuarter: return 1.0f / 4.0f;
        case quantizeEighth: return 1.0f / 8.0f;
        case quantizeSixteenth: return 1.0f / 16.0f;
        case quantizeThirtySecond: return 1.0f / 32.0f;
        case quantizeSixtyFourth: return 1.0f / 64.0f;
        case quantizeWhole: return 1.0f;
        default: return 0.0f;
    }
}

//==============================================================================
void NoteGridContextMenu::handleResult (int resultId, juce::ModifierKeys mods)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (resultId >= firstChord && resultId <= lastChord)
    {
        // Chords are the only items that use the modifiers held at the click.
        insertChord (resultId, mods);
        return;
    }

    if (const auto fraction = quantizeFractionForId (resultId); fraction > 0.0f)
    {
        quantize (fraction);
        return;
    }

    const auto phrase = [this] (Phrase action) { NoteGridEventModel::callIfBound (grid.slots.onPhraseAction, action); };

    switch (resultId)
    {
        case splitTool: keys.edits.showSplitTool(); break;
        case mute: keys.edits.toggleMuteOfSelection(); break;
        case deleteNotes: keys.edits.deleteSelection(); break;
        case copy:
        // Both copy items send the same key, so they behave alike from here on.
        case crossSliceCopy: sendKey ('C', command); break;
        case quickCopy: sendKey ('D', command); break;
        case paste: sendKey ('V', command); break;
        case legato: sendKey ('L'); break;
        // The plain arrow shifts by a semitone and the arrow with the command modifier by an
        // octave; the difference lies only in the flags passed.
        case semitoneUp: sendKey (Arrows::windowsUp); break;
        case semitoneDown: sendKey (Arrows::windowsDown); break;
        case octaveUp: sendKey (Arrows::windowsUp, command); break;
        case octaveDown: sendKey (Arrows::windowsDown, command); break;
        case splitAtMouse: keys.edits.splitAt (openPoint); break;
        // Some letters serve several items, so the modifiers must be exact: E alone swaps up and
        // down, while Shift and E copies a controller segment.
        case swapUpDown: sendKey ('E'); break;
        case swapLeftRight: sendKey ('R'); break;
        case scaleUp: sendKey ('T'); break;
        case ccPanel: sendKey ('H'); break;
        case ccCopySegment: sendKey ('E', shift); break;
        case ccCopyAll: sendKey ('X', shift); break;
        case ccClear: sendKey ('B', command); break;
        case chordDetection: NoteGridEventModel::callIfBound (grid.slots.openChordLookup); break;
        case ccSource: sendKey ('X', command); break;
        case selectAll: sendKey ('A', command); break;
        case phraseLibrary: NoteGridEventModel::callIfBound (grid.slots.togglePhraseLibrary); break;
        case createPhrase:
            NoteGridEventModel::callIfBound (grid.slots.requestShowPanel, NoteGridEventModel::ComponentName::MakePhrasePanel,
                                             true, juce::String());
            break;
        case noteChannel: sendKey ('H', shift); break;
        case midiChannel: sendKey ('H', juce::ModifierKeys::altModifier); break;
        case convertToRhythm: sendKey ('F', command); break;
        case scaleDown: sendKey ('T', shift); break;
        // The flags are combined bit by bit, which sets this item apart from T alone for scaleUp
        // and Shift with T for scaleDown.
        case scaleUpDown: sendKey ('T', command | shift); break;
        case extractRhythm: phrase (Phrase::CopyRhythm); break;
        case extractTones: phrase (Phrase::CopyTones); break;
        case applyRhythm: phrase (Phrase::PasteRhythm); break;
        case applyTones: phrase (Phrase::PasteTones); break;
        case extractPhrase: phrase (Phrase::CopyPhrase); break;
        case applyPhrase: phrase (Phrase::PastePhrase); break;
        default: break; // dismissed, audio detection (no function) and unknown ids
    }
}

// The text character is 0, so the key handler has to recognise these presses by key code and
// modifiers, not by a typed character.
void NoteGridContextMenu::sendKey (int keyCode, int modifierFlags)
{
    keys.handleKey (juce::KeyPress (keyCode, juce::ModifierKeys (modifierFlags), 0), wallClockMs());
}

void NoteGridContextMenu::quantize (float fraction)
{
    // The fraction stays in the grid after this call, so it outlives this one use of the menu.
    grid.quantizeFraction = fraction;
    NoteGridEventModel::callIfBound (keys.edits.operations.quantifyNote, grid.noteButtonManager.userSelectedArray, fraction);
    // Report and commit come after the notes have been changed, so both deal with the quantized
    // state; neither depends on whether anything is selected.
    keys.edits.reportClipChanged();
    keys.edits.commit (commitGapMs);
}

void NoteGridContextMenu::insertChord (int menuId, juce::ModifierKeys mods)
{
    const auto& selection = grid.noteButtonManager.userSelectedArray;

    // A chord is built on one note, so an empty selection or several selected notes do nothing, as
    // does having no clip.
    if (selection.size() != 1 || grid.currentNotes == nullptr)
        return;

    // Copied by value because selection refers to the live array, which adding the chord notes may
    // change.
    const auto anchor = selection.getFirst()->note;
    const auto shape = config::GridModel::chordForMenuId (menuId).toArray();
    // The command and shift states are handed to chordNotes as two separate switches, so one menu
    // item can yield different notes for the same anchor.
    keys.edits.addNotesWithSelectedButtons (pianoroll::chordNotes (anchor, shape, mods.isCommandDown(), mods.isShiftDown()));
    keys.edits.reportClipChanged();
    keys.edits.commit (commitGapMs);
}
