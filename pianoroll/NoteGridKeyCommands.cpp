/*
 * Turns key presses on the note grid into commands. handleKey() drops fast repeats and then offers
 * the key to the edit keys, the held number pad keys, the tool keys and the arrow keys, in that
 * order, until one of them claims it. A claimed key runs a note edit, raises one of the grid's
 * slots, or operates a button or combo box found by its component id among the grid's ancestors.
 * The repeat filter keeps the last key and its time in the grid, so whatever sends keys through
 * handleKey() shares them.
 */
#include "pianoroll/NoteGridKeyCommands.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/InterfaceText.h"
#include "pianoroll/ChordInsertion.h"
#include "pianoroll/KeyMatch.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteButtonManager.h"
#include "pianoroll/PlaybackStarter.h"

#include <array>
#include <cmath>

namespace
{
using Phrase = NoteGridEventModel::enum_phraseAction;
using Panel = NoteGridEventModel::ComponentName;

// Gate for edits committed directly from here: generated notes and the scale run. The other edits
// commit inside NoteGridEditCommands.
constexpr int commitGapMs = 100;

constexpr int arrowScrollPx = 125;
constexpr int bubbleInsetPx = 300;
constexpr int semitone = 1;
constexpr int octave = 12;
constexpr int swapUpDown = 0;
constexpr int swapLeftRight = 1;

constexpr float smallestQuantizeFraction = 1.0f / 64.0f;
constexpr int numNumberPadSteps = 7;
// Entry i names the fraction 1 / 2^i, matching the shift in setQuantizeStepFromNumberPad(); the
// order must stay the same in both.
constexpr std::array<const char*, numNumberPadSteps> numberPadStepNames { "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

// Highest item ids of the combo boxes that keys step through. Ids count from 1, as JUCE uses 0 for
// a box with nothing chosen.
constexpr int numKeyIds = 12;
constexpr int numModeIds = 30;
constexpr int numSpeedIds = 7;
constexpr int numBarsIds = 5;

constexpr int enterKeyCode = 13;

namespace ids = config::componentIds;
namespace depth = config::treeDepth;
using config::utils::ancestorOf;

enum class Arrow
{
    none,
    up,
    down,
    left,
    right
};

// Accepts three codes for each arrow, so a press works whether it carries a macOS code, a Windows
// code or JUCE's own constant for the platform.
Arrow arrowOf (int code)
{
    using Codes = NoteGridKeyCommands::ArrowCodes;

    if (code == Codes::macUp || code == Codes::windowsUp || code == juce::KeyPress::upKey)
        return Arrow::up;
    if (code == Codes::macDown || code == Codes::windowsDown || code == juce::KeyPress::downKey)
        return Arrow::down;
    if (code == Codes::macLeft || code == Codes::windowsLeft || code == juce::KeyPress::leftKey)
        return Arrow::left;
    if (code == Codes::macRight || code == Codes::windowsRight || code == juce::KeyPress::rightKey)
        return Arrow::right;

    return Arrow::none;
}

/** Letters are compared as upper-case codes, whoever built the key press. */
int normalisedKeyCode (int code) noexcept
{
    // The switches below list capitals only: 'c' (99) becomes 99 - 97 + 65 = 67, which is 'C'.
    // Codes outside a to z pass through unchanged.
    return (code >= 'a' && code <= 'z') ? code - 'a' + 'A' : code;
}
} // namespace

//==============================================================================
NoteGridKeyCommands::NoteGridKeyCommands (GridAccess gridAccess, NoteGridEditCommands& noteEdits,
                                          PlaybackStarter& playbackStarter)
    : edits (noteEdits), playback (playbackStarter), grid (std::move (gridAccess))
{
    // Kept in a function object so the key state can come from elsewhere; applyHeldNumberPadStep()
    // also copes with an empty one.
    isKeyCurrentlyDown = [] (int keyCode) { return juce::KeyPress::isKeyCurrentlyDown (keyCode); };
}

//==============================================================================
bool NoteGridKeyCommands::handleKey (const juce::KeyPress& key, juce::int64 nowMs)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto code = normalisedKeyCode (key.getKeyCode());

    // Every press moves the time on, so an auto-repeat faster than the gap acts once.
    if (code == grid.lastKeyCode)
    {
        const auto gapMs = nowMs - grid.lastKeyTimeMs;
        grid.lastKeyTimeMs = nowMs;

        // A dropped repeat still counts as handled. Only the code is compared, not the modifiers,
        // so Shift+D directly after D is a repeat too.
        if (gapMs < repeatGapMs)
            return true;
    }
    else
    {
        // Another key is never held back: for A, B, A in quick succession the last key is B when
        // the second A arrives, so all three act.
        grid.lastKeyCode = code;
        grid.lastKeyTimeMs = nowMs;
    }

    const auto mods = key.getModifiers();

    // The order decides who wins. Edit keys work even while a number pad key is held, but tool and
    // arrow keys are not reached then, because the held key claims the press first.
    if (! runEditKey (code, mods) && ! applyHeldNumberPadStep() && ! runToolKey (code, mods))
        runArrowKey (code, mods);

    // Reported as handled even when no group knew the key.
    return true;
}

//==============================================================================
bool NoteGridKeyCommands::runEditKey (int code, juce::ModifierKeys mods)
{
    // JUCE's command modifier is the Command key on macOS and Ctrl on Windows and Linux.
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();

    if (code == ' ' || code == 'Y' || code == 0)
    {
        // Without a clip the key does nothing but is still claimed, so no later group sees it. The
        // same holds for the paging keys below.
        if (isClipShown())
            playback.playOrStop (cmd);
    }
    else if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::deleteKey)
    {
        edits.deleteSelection();
    }
    else if (code == '[' || code == juce::KeyPress::pageUpKey)
    {
        if (isClipShown())
            click (page(), ids::padsPageUp);
    }
    else if (code == ']' || code == juce::KeyPress::pageDownKey)
    {
        if (isClipShown())
            click (page(), ids::padsPageDown);
    }
    else
    {
        // A letter listed here is claimed even when its condition fails, such as C without a clip.
        // Only the default hands the key on to the next group.
        switch (code)
        {
            case 'A':
                if (cmd)
                    edits.selectAll();
                else
                    NoteGridEventModel::callIfBound (grid.slots.gridCommandC);
                break;

            case 'C':
                if (cmd)
                    edits.copySelection();
                else if (isClipShown())
                    edits.splitAt (mouseInGrid());
                break;

            case 'D': chordCopyOrSnapFlag (mods); break;

            case 'F':
                // Only the command key without Shift sets the pitch. Every other combination
                // zooms, and Alt turns the flag passed to the slot from true to false.
                if (cmd && ! shift)
                    edits.samePitch();
                else
                    NoteGridEventModel::callIfBound (grid.slots.zoomGridStepA, ! mods.isAltDown());
                break;

            case 'G':
                click (window(), ids::gridSnap);
                // Reset here as in halveQuantizeStep(), so a length kept from before the change is
                // not carried over.
                grid.noteButtonManager.lastNoteLength = 0;
                break;

            case 'K':
                if (cmd)
                    click (window(), ids::shortcuts);
                else if (shift)
                    click (window(), ids::introduction);
                else
                {
                    click (page(), ids::keyMatch);
                    edits.reportClipChanged();
                }
                break;

            case 'L':
                // legato() commits even when it has no pair to join, so the check here avoids an
                // undo step without a change.
                if (selectionSize() >= 2)
                    edits.legato();
                break;

            case 'M': edits.toggleMuteOfSelection(); break;

            case 'O': click (page(), cmd ? ids::keyMatchAllClips : ids::keyMatchSelectedOnly); break;

            case 'P': openSettingsOrPhrasePanels (mods); break;
            case 'Q': quantizeOrPassRhythm (mods); break;
            case 'S': syncSplitOrPassPhrase (mods); break;

            case 'V':
                if (cmd)
                    edits.paste();
                else
                    stepCombo (ids::barsPerClip, [] (int id) { return id < numBarsIds ? id + 1 : 1; });
                break;

            default: return false;
        }
    }

    return true;
}

bool NoteGridKeyCommands::applyHeldNumberPadStep()
{
    // Asks which keys are down instead of looking at the pressed code, so an unclaimed press of
    // some other key sets the step too while a number pad key is held.
    if (isKeyCurrentlyDown == nullptr)
        return false;

    const std::array<int, numNumberPadSteps> padKeys { juce::KeyPress::numberPad1, juce::KeyPress::numberPad2,
                                                       juce::KeyPress::numberPad3, juce::KeyPress::numberPad4,
                                                       juce::KeyPress::numberPad5, juce::KeyPress::numberPad6,
                                                       juce::KeyPress::numberPad7 };

    for (int i = 0; i < numNumberPadSteps; ++i)
    {
        // With several held, the lowest number wins, since the loop stops at the first.
        if (isKeyCurrentlyDown (padKeys[(size_t) i]))
        {
            setQuantizeStepFromNumberPad (i);
            return true;
        }
    }

    return false;
}

bool NoteGridKeyCommands::runToolKey (int code, juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();

    if (code == juce::KeyPress::returnKey || code == enterKeyCode)
    {
        // Confirms only a visible strip. The key is claimed in either case.
        if (auto* tool = edits.operations.getNoteTool != nullptr ? edits.operations.getNoteTool() : nullptr; tool != nullptr && tool->isVisible())
            NoteGridEventModel::callIfBound (edits.operations.confirmNoteTool);

        return true;
    }

    switch (code)
    {
        case '+':
        // Speed stops at its ends instead of wrapping: 7 stays 7 and 1 stays 1, and stepCombo()
        // then leaves the box alone. '=' is accepted because it shares a key with '+' on US
        // layouts, so Shift is not needed.
        case '=': stepCombo (ids::speed, [] (int id) { return id < numSpeedIds ? id + 1 : id; }); break;
        case '-': stepCombo (ids::speed, [] (int id) { return id >= 2 ? id - 1 : id; }); break;

        case ',':
        case '.': stepKeyMatchChoice (code, mods); break;

        case 'B':
            if (cmd)
                NoteGridEventModel::callIfBound (grid.slots.gridCommandD);
            else if (alt)
                click (window(), ids::stepInput);
            else
                halveQuantizeStep();
            break;

        case 'E':
            if (shift)
            {
                NoteGridEventModel::callIfBound (grid.slots.gridCommandA);
            }
            else if (grid.slots.insertGeneratedNotes)
            {
                // The slot is tested by hand rather than with callIfBound, so nothing is committed
                // when no one inserts notes.
                grid.slots.insertGeneratedNotes (swapUpDown);
                edits.commit (commitGapMs);
            }
            break;

        case 'H': showChannelOrCurvePanels (mods); break;
        case 'I': switchEditingTool (mods); break;

        case 'T':
            // Exactly one note, because it is the anchor from which the run is built.
            if (selectionSize() == 1)
                scaleRun (cmd, shift);
            break;

        case 'U': click (window(), ids::tuning); break;

        case 'R': arpeggioRecordOrSwap (mods); break;
        case 'W': rewindOrPassTones (mods); break;
        case 'X': curveCopyOrRestore (mods); break;
        case 'Z': undoRedoOrLoop (mods); break;

        default: return false;
    }

    return true;
}

bool NoteGridKeyCommands::runArrowKey (int code, juce::ModifierKeys mods)
{
    const auto arrow = arrowOf (code);
    // Shift or the command key makes the step an octave; with both it is still one octave.
    const auto bigStep = mods.isShiftDown() || mods.isCommandDown();

    switch (arrow)
    {
        case Arrow::up:
            // pitchStep() reads the first selected button without a check, so an empty selection
            // must be stopped here and in the case below.
            if (selectionSize() > 0)
                edits.pitchStep (bigStep ? octave : semitone);
            return true;

        case Arrow::down:
            if (selectionSize() > 0)
                edits.pitchStep (bigStep ? -octave : -semitone);
            return true;

        case Arrow::left: scrollView (-arrowScrollPx); return true;
        case Arrow::right: scrollView (arrowScrollPx); return true;
        case Arrow::none: break;
    }

    return false;
}

void NoteGridKeyCommands::chordCopyOrSnapFlag (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();

    // Tested from single modifiers to mixtures. Alt alone clears the flag, while Alt with any
    // other modifier sets it, and that test comes before the one for command and Shift, so all
    // three together also set it. The last branch is reached only with no modifier at all.
    if (shift && ! alt && ! cmd)
        NoteGridEventModel::callIfBound (grid.slots.openChordLookup);
    else if (cmd && ! shift && ! alt)
        edits.quickCopy();
    else if (alt && ! shift && ! cmd)
        NoteGridEventModel::callIfBound (grid.slots.setGridFlagQ, false);
    else if (alt)
        NoteGridEventModel::callIfBound (grid.slots.setGridFlagQ, true);
    else if (cmd && shift)
        click (window(), ids::padClickNoSound);
    else
        NoteGridEventModel::callIfBound (grid.slots.setGridFlagQ, true);
}

void NoteGridKeyCommands::showChannelOrCurvePanels (juce::ModifierKeys mods)
{
    const auto alt = mods.isAltDown();

    if (mods.isShiftDown() || mods.isCommandDown())
    {
        // With Alt held as well, the MIDI channel button is clicked in addition to showing the
        // panel; Alt alone only clicks the button.
        NoteGridEventModel::callIfBound (grid.slots.requestShowPanel, Panel::NoteChannelPanel, true, juce::String());

        if (alt)
            click (window(), ids::midiChannel);
    }
    else if (alt)
    {
        click (window(), ids::midiChannel);
    }
    else if (grid.slots.isCcCurveEditorVisible)
    {
        // H alone toggles the editor. The visibility slot has to be bound, as it decides between
        // closing and opening.
        if (grid.slots.isCcCurveEditorVisible())
            NoteGridEventModel::callIfBound (grid.slots.closeCcCurveEditor);
        else
            NoteGridEventModel::callIfBound (grid.slots.openCcCurveEditor);
    }
}

void NoteGridKeyCommands::switchEditingTool (juce::ModifierKeys mods)
{
    auto* root = window();

    // The three tools exclude one another: the other two are switched off first.
    if (mods.isCommandDown())
    {
        switchOff (root, ids::razor);
        switchOff (root, ids::slash);
        // Only the wanted tool gets a plain click, so pressing the same keys again switches it
        // off.
        click (root, ids::listening);
    }
    else if (mods.isShiftDown())
    {
        switchOff (root, ids::listening);
        switchOff (root, ids::slash);
        click (root, ids::razor);
    }
    else if (mods.isAltDown())
    {
        switchOff (root, ids::razor);
        switchOff (root, ids::listening);
        click (root, ids::slash);
    }
    else
    {
        click (root, ids::midiTrigger);
    }
}

void NoteGridKeyCommands::openSettingsOrPhrasePanels (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();

    // The command key without Shift wins even if Alt is held. Alt with Shift toggles the library,
    // and command with Shift but without Alt does nothing.
    if (cmd && ! shift)
        click (window(), ids::settings);
    else if (shift && ! alt && ! cmd)
        NoteGridEventModel::callIfBound (grid.slots.requestShowPanel, Panel::MakePhrasePanel, true, juce::String());
    else if (alt)
        NoteGridEventModel::callIfBound (grid.slots.togglePhraseLibrary);
    else if (! shift && ! cmd)
        click (page(), ids::pedal);
}

void NoteGridKeyCommands::quantizeOrPassRhythm (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();

    // Alt alone and command with Shift match no branch, so they do nothing. rewindOrPassTones()
    // uses the same pattern.
    if (! shift && ! mods.isAltDown() && ! cmd)
        edits.quantizeSelection();
    else if (cmd && ! shift)
        phraseAction (Phrase::CopyRhythm);
    else if (shift && ! cmd)
        phraseAction (Phrase::PasteRhythm);
}

void NoteGridKeyCommands::syncSplitOrPassPhrase (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();

    // Both modifiers are tested first because the single tests that follow do not rule out the
    // other one.
    if (cmd && shift)
        click (window(), ids::hostPlaySync);
    else if (shift)
        phraseAction (Phrase::PastePhrase);
    else if (cmd)
        phraseAction (Phrase::CopyPhrase);
    else if (selectionSize() > 0)
        edits.showSplitToolAt (mouseInGrid());
}

void NoteGridKeyCommands::arpeggioRecordOrSwap (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();

    // Each branch requires exactly its own modifiers, so a combination of two or more does
    // nothing.
    if (alt && ! shift && ! cmd)
    {
        arpeggio();
    }
    else if (cmd && ! shift && ! alt)
    {
        click (window(), ids::rec);
        switchOff (window(), ids::playCursorStyle);
    }
    else if (shift && ! alt && ! cmd)
    {
        NoteGridEventModel::callIfBound (grid.slots.cycleSpeedChoice);
    }
    else if (! cmd && ! shift && ! alt && grid.slots.insertGeneratedNotes)
    {
        // As for E, the commit depends on the slot being bound.
        grid.slots.insertGeneratedNotes (swapLeftRight);
        edits.commit (commitGapMs);
    }
}

void NoteGridKeyCommands::rewindOrPassTones (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();

    if (! cmd && ! shift && ! mods.isAltDown())
        backToStart();
    else if (cmd && ! shift)
        phraseAction (Phrase::CopyTones);
    else if (shift && ! cmd)
        phraseAction (Phrase::PasteTones);
}

void NoteGridKeyCommands::curveCopyOrRestore (juce::ModifierKeys mods)
{
    if (mods.isCommandDown())
    {
        if (selectionSize() == 1)
        {
            NoteGridEventModel::callIfBound (grid.slots.gridCommandC);
            // The selection is read again after the slot has run, as a handler may have changed
            // it; that is why it can be empty here despite the test above.
            const auto& selection = grid.noteButtonManager.userSelectedArray;
            grid.ccSourceButton = selection.isEmpty() ? nullptr : selection.getFirst();
        }
    }
    else if (mods.isShiftDown())
    {
        NoteGridEventModel::callIfBound (grid.slots.gridCommandB);
    }
    else if (clipHasNotes())
    {
        edits.restore();
    }
}

void NoteGridKeyCommands::undoRedoOrLoop (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();

    // Alt or the command key steps back, Shift steps forward, Z alone is the loop toggle.
    if (mods.isAltDown() || (cmd && ! shift))
    {
        if (isClipShown())
            edits.undoOrRedo (true);
    }
    else if (shift)
    {
        // Command with Shift also ends up here, because the first test excludes Shift for the
        // command key. Alt with Shift does not: Alt always steps back.
        if (isClipShown())
            edits.undoOrRedo (false);
    }
    else
    {
        click (window(), ids::loop);
    }
}

void NoteGridKeyCommands::stepKeyMatchChoice (int code, juce::ModifierKeys mods)
{
    const auto down = mods.isCtrlDown();

    // Both lists wrap round. For the 12 keys, 12 steps up to 1 and 1 steps down to 12; a box with
    // nothing chosen goes to 1 upwards and to 12 downwards. The modes do the same with 30.
    if (code == ',')
        stepCombo (ids::keyMatchKey, [down] (int id)
                   { return down ? (id < 2 ? numKeyIds : id - 1) : (id > numKeyIds - 1 ? 1 : id + 1); });
    else
        stepCombo (ids::keyMatchMode, [down] (int id)
                   { return down ? (id < 2 ? numModeIds : id - 1) : (id > numModeIds - 1 ? 1 : id + 1); });
}

//==============================================================================
void NoteGridKeyCommands::halveQuantizeStep()
{
    const auto halved = grid.quantizeFraction / 2.0f;
    // Halves down to 1/64 and then starts again at a whole note: 1/32 gives 1/64, and 1/64 would
    // give 1/128, so it becomes 1. Powers of two are exact in a float, so the comparison does not
    // suffer from rounding.
    grid.quantizeFraction = halved < smallestQuantizeFraction ? 1.0f : halved;
    grid.noteButtonManager.lastNoteLength = 0;
    grid.showCurrentQuartfyBeat();
    grid.component.repaint();
}

void NoteGridKeyCommands::setQuantizeStepFromNumberPad (int padIndex)
{
    // Index 0 gives 1 / 1, index 3 gives 1 / 8 and index 6 gives 1 / 64. Set before the slot is
    // tested, so the step changes even when no message can be shown.
    grid.quantizeFraction = 1.0f / static_cast<float> (1 << padIndex);

    if (! grid.slots.showBubbleMessageAt)
        return;

    const auto* viewport = ancestorOf (&grid.component, depth::gridToViewport);
    // The visible part is preferred to the grid, which can be much larger than what is on screen.
    // A viewport of 1000 x 700 leaves an area of 400 x 100 at (300, 300); below 600 pixels a side
    // shrinks to 0 instead of turning negative.
    const auto size = viewport != nullptr ? viewport->getLocalBounds() : grid.component.getLocalBounds();
    const juce::Rectangle<int> area (bubbleInsetPx, bubbleInsetPx,
                                     juce::jmax (0, size.getWidth() - 2 * bubbleInsetPx),
                                     juce::jmax (0, size.getHeight() - 2 * bubbleInsetPx));
    grid.slots.showBubbleMessageAt (area, text ("145") + numberPadStepNames[(size_t) padIndex]);
}

void NoteGridKeyCommands::scaleRun (bool command, bool shift)
{
    const auto keyId = comboId (ids::keyMatchKey);
    const auto modeId = comboId (ids::keyMatchMode);

    // The key only has to be chosen: the run is built on the selected note's own key.
    if (keyId == 0 || modeId == 0)
        return;

    // A copy of the note, since adding the run changes the clip and the selection. The caller has
    // made sure that one note is selected; an empty selection would give a null button here.
    const auto anchor = grid.noteButtonManager.userSelectedArray.getFirst()->note;
    // Mode ids count from 1 and the scales from 0, hence the subtraction.
    edits.addNotesWithSelectedButtons (pianoroll::scaleRunNotes (anchor, config::getKeyModeScale (modeId - 1), command, shift));
    edits.commit (commitGapMs);
}

void NoteGridKeyCommands::scrollView (int dx)
{
    if (auto* viewport = dynamic_cast<juce::Viewport*> (ancestorOf (&grid.component, depth::gridToViewport)))
    {
        const auto position = viewport->getViewPosition();
        // Only the horizontal position changes. JUCE keeps the view within its content, so no
        // limits are checked here.
        viewport->setViewPosition (position.x + dx, position.y);
    }
}

void NoteGridKeyCommands::backToStart()
{
    // The running clock's position goes back too, or the next tick would put the line back
    // where it was and the time display would keep the old time.
    NoteGridEventModel::callIfBound (grid.slots.setReturnCursorX, 0);
    grid.rewindPlayCursor();
}

void NoteGridKeyCommands::arpeggio()
{
    auto* root = window();
    auto* arpButton = config::utils::findComponentWithIDAs<juce::Button> (root, ids::arpeggio);

    // The click is posted, so this is the state before the key: the click turns it on.
    const auto turnsOn = arpButton != nullptr && ! arpButton->getToggleState();

    if (arpButton != nullptr)
        arpButton->triggerClick();

    // Looping is switched off on each press, also when the arpeggio is being turned off; the
    // message appears only when it turns on.
    switchOff (root, ids::loop);

    if (turnsOn && grid.slots.showBubbleMessage)
        grid.slots.showBubbleMessage (&grid.component, text ("168"));
}

void NoteGridKeyCommands::phraseAction (Phrase action)
{
    NoteGridEventModel::callIfBound (grid.slots.onPhraseAction, action);
}

//==============================================================================
juce::Component* NoteGridKeyCommands::page() const
{
    // Climbs a fixed number of parents, as do window() and the viewport lookups. The depth
    // constants have to follow the nesting of the components if a container is added or removed.
    return ancestorOf (&grid.component, depth::gridToPage);
}

juce::Component* NoteGridKeyCommands::window() const
{
    return ancestorOf (&grid.component, depth::gridToEditor);
}

void NoteGridKeyCommands::click (juce::Component* root, const juce::String& componentId) const
{
    // A missing button makes the key do nothing. triggerClick() posts the click, so its effect has
    // not happened yet when this returns.
    if (auto* button = config::utils::findComponentWithIDAs<juce::Button> (root, componentId))
        button->triggerClick();
}

void NoteGridKeyCommands::switchOff (juce::Component* root, const juce::String& componentId) const
{
    if (auto* button = config::utils::findComponentWithIDAs<juce::Button> (root, componentId))
        if (button->getToggleState())
            button->triggerClick();
}

void NoteGridKeyCommands::stepCombo (const juce::String& componentId, const std::function<int (int)>& nextId) const
{
    if (auto* combo = config::utils::findComponentWithIDAs<juce::ComboBox> (page(), componentId))
    {
        const auto current = combo->getSelectedId();

        // Setting the id tells the box's listeners, as a choice by the user would. An unchanged id
        // is skipped, which is how a step at the end of a range has no effect.
        if (const auto next = nextId (current); next != current)
            combo->setSelectedId (next);
    }
}

int NoteGridKeyCommands::comboId (const juce::String& componentId) const
{
    const auto* combo = config::utils::findComponentWithIDAs<juce::ComboBox> (page(), componentId);
    // 0 stands both for a missing box and for one with nothing chosen; scaleRun() stops in either
    // case.
    return combo != nullptr ? combo->getSelectedId() : 0;
}

juce::Point<int> NoteGridKeyCommands::mouseInGrid() const
{
    const auto screen = grid.screenMousePosition != nullptr ? grid.screenMousePosition()
                                                            : juce::Desktop::getMousePosition();
    // A null source means screen coordinates. The mouse may be outside the grid, so the result can
    // be negative or beyond its size.
    return grid.component.getLocalPoint (nullptr, screen);
}

juce::String NoteGridKeyCommands::text (const char* textId) const
{
    return config::utils::interfaceText (grid.lang, textId);
}

bool NoteGridKeyCommands::isClipShown() const noexcept
{
    return grid.currentNotes != nullptr;
}

bool NoteGridKeyCommands::clipHasNotes() const noexcept
{
    // False for a clip that is shown but empty, which isClipShown() accepts; X therefore restores
    // nothing there.
    return grid.currentNotes != nullptr && ! grid.currentNotes->isEmpty();
}

int NoteGridKeyCommands::selectionSize() const noexcept
{
    return grid.noteButtonManager.userSelectedArray.size();
}
