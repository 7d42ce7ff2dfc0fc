#include "pianoroll/NoteGridKeyCommands.h"

#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "pianoroll/ChordInsertion.h"
#include "pianoroll/NoteGrid.h"

#include <array>
#include <cmath>

namespace
{
using Phrase = NoteGridEventModel::enum_phraseAction;
using Panel = NoteGridEventModel::ComponentName;

constexpr int viewportLevel = 2; // grid, content holder, viewport
constexpr int pageLevel = 4;     // … content area, piano-roll page
constexpr int windowLevel = 5;   // … editor window

constexpr int commitGapMs = 100;

constexpr int arrowScrollPx = 125;
constexpr int playCursorWidthPx = 2;
constexpr int bubbleInsetPx = 300;
constexpr int semitone = 1;
constexpr int octave = 12;
constexpr int swapUpDown = 0;
constexpr int swapLeftRight = 1;

constexpr float smallestQuantizeFraction = 1.0f / 64.0f;
constexpr int numNumberPadSteps = 7;
constexpr std::array<const char*, numNumberPadSteps> numberPadStepNames { "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

constexpr int numKeyIds = 12;
constexpr int numModeIds = 30;
constexpr int numSpeedIds = 7;
constexpr int numBarsIds = 5;

constexpr int enterKeyCode = 13;

namespace ids
{
    // Slicer bar (searched from the page)
    const char* const keyMatch = "EnableKeyMatch_ID";
    const char* const keyMatchSelectedOnly = "KeyMatch_OnlyMatchSelectedNotes_ID";
    const char* const keyMatchAllClips = "u8char_EnableKeyMatchAllClips_ID";
    const char* const keyMatchKey = "KeyMatch_Key_ID";
    const char* const keyMatchMode = "KeyMatch_Mode_ID";
    const char* const speed = "speed_combo_ID";
    const char* const barsPerClip = "u8char_perClipNumBar_combo_ID";
    const char* const pedal = "PedalButton_ID";
    const char* const padsPageUp = "clipPadsPageUp_ID";
    const char* const padsPageDown = "clipPadsPageDn_ID";

    // Toolbar (searched from the window)
    const char* const gridSnap = "GridEnableButton_ID";
    const char* const shortcuts = "ShortcutImageButton_ID";
    const char* const introduction = "SoftIntrodution_ID";
    const char* const settings = "u8char_Config_ImageButton_ID";
    const char* const padClickNoSound = "padClickNoSoundImageButton_ID";
    const char* const hostPlaySync = "u8char_HostPlaySync_ID";
    const char* const midiTrigger = "midiEnableImageButton_ID";
    const char* const razor = "u8char_trigButton_razor";
    const char* const slash = "u8char_trigButton_slash";
    const char* const listening = "u8char_trigButton_Listening";
    const char* const rec = "u8char_trigButton_REC";
    const char* const playCursorStyle = "u8char_trigButton_playcurStyle";
    const char* const arpeggio = "u8char_trigButton_arp_Enable_ID";
    const char* const loop = "loopImageButton_ID";
    const char* const midiChannel = "u8char_trigButton_midiChannelEnabled";
    const char* const stepInput = "u8char_trigButton_stepInput";
    const char* const tuning = "u8char_trigButton_SanFenSunYi_Enable_ID";
} // namespace ids

juce::Component* ancestorOf (juce::Component* component, int levels)
{
    for (int i = 0; i < levels && component != nullptr; ++i)
        component = component->getParentComponent();

    return component;
}

enum class Arrow
{
    none,
    up,
    down,
    left,
    right
};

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
    return (code >= 'a' && code <= 'z') ? code - 'a' + 'A' : code;
}
} // namespace

//==============================================================================
NoteGridKeyCommands::NoteGridKeyCommands (NoteGrid& gridToDrive)
    : edits (gridToDrive), grid (gridToDrive)
{
    isKeyCurrentlyDown = [] (int keyCode) { return juce::KeyPress::isKeyCurrentlyDown (keyCode); };
    steadyClockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

NoteGridKeyCommands::~NoteGridKeyCommands()
{
    stopTimer();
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

        if (gapMs < repeatGapMs)
            return true;
    }
    else
    {
        grid.lastKeyCode = code;
        grid.lastKeyTimeMs = nowMs;
    }

    const auto mods = key.getModifiers();

    if (! handleTableA (code, mods) && ! handleNumberPad() && ! handleTableB (code, mods))
        handleArrow (code, mods);

    return true;
}

//==============================================================================
bool NoteGridKeyCommands::handleTableA (int code, juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();

    if (code == ' ' || code == 'Y' || code == 0)
    {
        if (isClipShown())
            playOrStop (cmd);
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
        switch (code)
        {
            case 'A':
                if (cmd)
                    edits.selectAll();
                else
                    NoteGridEventModel::callIfBound (grid.gridCommandC);
                break;

            case 'C':
                if (cmd)
                    edits.copySelection();
                else if (isClipShown())
                    edits.splitAt (mouseInGrid());
                break;

            case 'D': handleD (mods); break;

            case 'F':
                if (cmd && ! shift)
                    edits.samePitch();
                else
                    NoteGridEventModel::callIfBound (grid.zoomGridStepA, ! mods.isAltDown());
                break;

            case 'G':
                click (window(), ids::gridSnap);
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
                if (selectionSize() >= 2)
                    edits.legato();
                break;

            case 'M': edits.toggleMuteOfSelection(); break;

            case 'O': click (page(), cmd ? ids::keyMatchAllClips : ids::keyMatchSelectedOnly); break;

            case 'P':
            case 'Q':
            case 'S': handlePQS (code, mods); break;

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

bool NoteGridKeyCommands::handleNumberPad()
{
    if (isKeyCurrentlyDown == nullptr)
        return false;

    const std::array<int, numNumberPadSteps> padKeys { juce::KeyPress::numberPad1, juce::KeyPress::numberPad2,
                                                       juce::KeyPress::numberPad3, juce::KeyPress::numberPad4,
                                                       juce::KeyPress::numberPad5, juce::KeyPress::numberPad6,
                                                       juce::KeyPress::numberPad7 };

    for (int i = 0; i < numNumberPadSteps; ++i)
    {
        if (isKeyCurrentlyDown (padKeys[(size_t) i]))
        {
            setQuantizeStepFromNumberPad (i);
            return true;
        }
    }

    return false;
}

bool NoteGridKeyCommands::handleTableB (int code, juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();

    if (code == juce::KeyPress::returnKey || code == enterKeyCode)
    {
        if (auto* tool = edits.operations.getNoteTool != nullptr ? edits.operations.getNoteTool() : nullptr; tool != nullptr && tool->isVisible())
            NoteGridEventModel::callIfBound (edits.operations.confirmNoteTool);

        return true;
    }

    switch (code)
    {
        case '+':
        case '=': stepCombo (ids::speed, [] (int id) { return id < numSpeedIds ? id + 1 : id; }); break;
        case '-': stepCombo (ids::speed, [] (int id) { return id >= 2 ? id - 1 : id; }); break;

        case ',':
        case '.': handleDots (code, mods); break;

        case 'B':
            if (cmd)
                NoteGridEventModel::callIfBound (grid.gridCommandD);
            else if (alt)
                click (window(), ids::stepInput);
            else
                halveQuantizeStep();
            break;

        case 'E':
            if (shift)
            {
                NoteGridEventModel::callIfBound (grid.gridCommandA);
            }
            else if (grid.insertGeneratedNotes)
            {
                grid.insertGeneratedNotes (swapUpDown);
                edits.commit (commitGapMs);
            }
            break;

        case 'H': handleH (mods); break;
        case 'I': handleI (mods); break;

        case 'T':
            if (selectionSize() == 1)
                scaleRun (cmd, shift);
            break;

        case 'U': click (window(), ids::tuning); break;

        case 'R':
        case 'W':
        case 'X':
        case 'Z': handleRWXZ (code, mods); break;

        default: return false;
    }

    return true;
}

bool NoteGridKeyCommands::handleArrow (int code, juce::ModifierKeys mods)
{
    const auto arrow = arrowOf (code);
    const auto bigStep = mods.isShiftDown() || mods.isCommandDown();

    switch (arrow)
    {
        case Arrow::up:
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

void NoteGridKeyCommands::handleD (juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();

    if (shift && ! alt && ! cmd)
        NoteGridEventModel::callIfBound (grid.openChordLookup);
    else if (cmd && ! shift && ! alt)
        edits.quickCopy();
    else if (alt && ! shift && ! cmd)
        NoteGridEventModel::callIfBound (grid.setGridFlagQ, false);
    else if (alt)
        NoteGridEventModel::callIfBound (grid.setGridFlagQ, true);
    else if (cmd && shift)
        click (window(), ids::padClickNoSound);
    else
        NoteGridEventModel::callIfBound (grid.setGridFlagQ, true);
}

void NoteGridKeyCommands::handleH (juce::ModifierKeys mods)
{
    const auto alt = mods.isAltDown();

    if (mods.isShiftDown() || mods.isCommandDown())
    {
        NoteGridEventModel::callIfBound (grid.requestShowPanel, Panel::NoteChannelPanel, true, juce::String());

        if (alt)
            click (window(), ids::midiChannel);
    }
    else if (alt)
    {
        click (window(), ids::midiChannel);
    }
    else if (grid.isCcCurveEditorVisible)
    {
        if (grid.isCcCurveEditorVisible())
            NoteGridEventModel::callIfBound (grid.closeCcCurveEditor);
        else
            NoteGridEventModel::callIfBound (grid.openCcCurveEditor);
    }
}

void NoteGridKeyCommands::handleI (juce::ModifierKeys mods)
{
    auto* root = window();

    // The three tools exclude one another: the other two are switched off first.
    if (mods.isCommandDown())
    {
        switchOff (root, ids::razor);
        switchOff (root, ids::slash);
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

void NoteGridKeyCommands::handlePQS (int code, juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();
    const auto phrase = [this] (Phrase action) { NoteGridEventModel::callIfBound (grid.onPhraseAction, action); };

    if (code == 'P')
    {
        if (cmd && ! shift)
            click (window(), ids::settings);
        else if (shift && ! alt && ! cmd)
            NoteGridEventModel::callIfBound (grid.requestShowPanel, Panel::MakePhrasePanel, true, juce::String());
        else if (alt)
            NoteGridEventModel::callIfBound (grid.togglePhraseLibrary);
        else if (! shift && ! cmd)
            click (page(), ids::pedal);
    }
    else if (code == 'Q')
    {
        if (! shift && ! alt && ! cmd)
            edits.quantizeSelection();
        else if (cmd && ! shift)
            phrase (Phrase::CopyRhythm);
        else if (shift && ! cmd)
            phrase (Phrase::PasteRhythm);
    }
    else if (code == 'S')
    {
        if (cmd && shift)
            click (window(), ids::hostPlaySync);
        else if (shift)
            phrase (Phrase::PastePhrase);
        else if (cmd)
            phrase (Phrase::CopyPhrase);
        else if (selectionSize() > 0)
            edits.showSplitToolAt (mouseInGrid());
    }
}

void NoteGridKeyCommands::handleRWXZ (int code, juce::ModifierKeys mods)
{
    const auto cmd = mods.isCommandDown();
    const auto shift = mods.isShiftDown();
    const auto alt = mods.isAltDown();
    const auto none = ! cmd && ! shift && ! alt;

    if (code == 'R')
    {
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
            NoteGridEventModel::callIfBound (grid.cycleSpeedChoice);
        }
        else if (none && grid.insertGeneratedNotes)
        {
            grid.insertGeneratedNotes (swapLeftRight);
            edits.commit (commitGapMs);
        }
    }
    else if (code == 'W')
    {
        if (none)
            backToStart();
        else if (cmd && ! shift)
            NoteGridEventModel::callIfBound (grid.onPhraseAction, Phrase::CopyTones);
        else if (shift && ! cmd)
            NoteGridEventModel::callIfBound (grid.onPhraseAction, Phrase::PasteTones);
    }
    else if (code == 'X')
    {
        if (cmd)
        {
            if (selectionSize() == 1)
            {
                NoteGridEventModel::callIfBound (grid.gridCommandC);
                const auto& selection = grid.noteButtonManager.userSelectedArray;
                grid.ccSourceButton = selection.isEmpty() ? nullptr : selection.getFirst();
            }
        }
        else if (shift)
        {
            NoteGridEventModel::callIfBound (grid.gridCommandB);
        }
        else if (clipHasNotes())
        {
            edits.restore();
        }
    }
    else if (code == 'Z')
    {
        // Alt or the command key steps back, Shift steps forward, Z alone is the loop toggle.
        if (alt || (cmd && ! shift))
        {
            if (isClipShown())
                edits.undoOrRedo (true);
        }
        else if (shift)
        {
            if (isClipShown())
                edits.undoOrRedo (false);
        }
        else
        {
            click (window(), ids::loop);
        }
    }
}

void NoteGridKeyCommands::handleDots (int code, juce::ModifierKeys mods)
{
    const auto down = mods.isCtrlDown();

    if (code == ',')
        stepCombo (ids::keyMatchKey, [down] (int id)
                   { return down ? (id < 2 ? numKeyIds : id - 1) : (id > numKeyIds - 1 ? 1 : id + 1); });
    else
        stepCombo (ids::keyMatchMode, [down] (int id)
                   { return down ? (id < 2 ? numModeIds : id - 1) : (id > numModeIds - 1 ? 1 : id + 1); });
}

//==============================================================================
void NoteGridKeyCommands::playOrStop (bool command)
{
    if (countInActive)
    {
        cancelCountIn();
        return;
    }

    if (grid.isPlaying)
    {
        if (auto* editor = dynamic_cast<NoteGridEventModel*> (window()))
            NoteGridEventModel::callIfBound (editor->stopPlayback);

        NoteGridEventModel::callIfBound (grid.requestGridRepaint);

        if (NoteGridEventModel::callIfBound (grid.isRecRecording))
            NoteGridEventModel::callIfBound (grid.finishRecording);

        return;
    }

    if (NoteGrid::raiseRequired (grid.isRecordMetronomeOn) && NoteGrid::raiseRequired (grid.isRecRecording))
    {
        const auto tempo = NoteGrid::raiseRequired (grid.getTempo);
        const auto secondsPerTick = NoteGrid::raiseRequired (grid.getTickDuration);
        const auto seconds = static_cast<double> (grid.params[3]) * secondsPerTick;

        if (std::isfinite (seconds) && seconds > 0.0)
        {
            countInSeconds = juce::jmin (seconds, maxCountInSeconds);
            countInTempo = tempo;
            countInFromCursor = command;
            countInStartMs = steadyClockMs();
            countInActive = true;
            startTimer (countInTickMs);
            return;
        }
    }

    startPlayback (command);
}

void NoteGridKeyCommands::countInStep()
{
    if (! countInActive)
        return;

    const auto elapsedMs = steadyClockMs() - countInStartMs;

    if (elapsedMs >= countInSeconds * 1000.0)
    {
        cancelCountIn();

        if (isClipShown())
            startPlayback (countInFromCursor);

        return;
    }

    const auto beatsPerMinute = static_cast<int> (grid.speedFactor * static_cast<float> (countInTempo));
    const auto numerator = grid.params[1];
    const auto denominator = grid.params[2];

    if (beatsPerMinute <= 0 || numerator <= 0 || denominator <= 0)
        return;

    const auto beatMs = 60000.0 / beatsPerMinute * 4.0 / denominator;
    const auto wholeBeatMs = static_cast<int> (beatMs);

    if (wholeBeatMs <= 0)
        return;

    NoteGrid::raiseRequired (grid.playMetronomeClick,
                             static_cast<int> (elapsedMs / beatMs) % numerator, numerator, denominator,
                             countInTempo, static_cast<int> (elapsedMs) % wholeBeatMs);
}

void NoteGridKeyCommands::timerCallback()
{
    countInStep();
}

void NoteGridKeyCommands::cancelCountIn()
{
    stopTimer();
    countInActive = false;
}

void NoteGridKeyCommands::startPlayback (bool command)
{
    if (command)
    {
        grid.playPosition = static_cast<double> (grid.playCursorPosition.x);
        NoteGridEventModel::callIfBound (grid.setPlayCursorX, static_cast<int> (grid.playPosition.load()));
    }
    else
    {
        const auto x = NoteGridEventModel::callIfBoundOr (grid.getReturnCursorX, 0);
        grid.playCursorLine.setTopLeftPosition (x, grid.playCursorLine.getY());
        grid.playCursorLine.toFront (false);
        NoteGridEventModel::callIfBound (grid.setPlayCursorX, x);
    }

    if (auto* editor = dynamic_cast<NoteGridEventModel*> (window()))
    {
        NoteGridEventModel::callIfBound (editor->syncHostTempo);
        NoteGridEventModel::callIfBound (editor->setTicksPerQuarter, static_cast<int> (grid.params[6]));

        for (auto* button : grid.noteButtonManager.buttons)
        {
            NoteGridEventModel::callIfBound (grid.showComponentForNote, static_cast<int> (grid.params[0]), button);
            NoteGridEventModel::callIfBound (grid.onNoteButtonExit, button, false);
        }

        if (grid.currentNotes != nullptr)
        {
            juce::Array<int> clipIndex { static_cast<int> (grid.params[0]) };
            NoteGridEventModel::callIfBound (editor->playPadNotes, *grid.currentNotes, clipIndex);
        }
    }

    const std::lock_guard<std::mutex> lock (grid.stateMutex);

    if (grid.isClosing)
        return;

    grid.playStartTime = std::chrono::steady_clock::now();
    grid.isPlaying = true;
}

//==============================================================================
void NoteGridKeyCommands::halveQuantizeStep()
{
    const auto halved = grid.quantizeFraction / 2.0f;
    grid.quantizeFraction = halved < smallestQuantizeFraction ? 1.0f : halved;
    grid.noteButtonManager.lastNoteLength = 0;
    grid.showCurrentQuartfyBeat();
    grid.repaint();
}

void NoteGridKeyCommands::setQuantizeStepFromNumberPad (int padIndex)
{
    grid.quantizeFraction = 1.0f / static_cast<float> (1 << padIndex);

    if (! grid.showBubbleMessageAt)
        return;

    const auto* viewport = ancestorOf (&grid, viewportLevel);
    const auto size = viewport != nullptr ? viewport->getLocalBounds() : grid.getLocalBounds();
    const juce::Rectangle<int> area (bubbleInsetPx, bubbleInsetPx,
                                     juce::jmax (0, size.getWidth() - 2 * bubbleInsetPx),
                                     juce::jmax (0, size.getHeight() - 2 * bubbleInsetPx));
    grid.showBubbleMessageAt (area, text ("145") + numberPadStepNames[(size_t) padIndex]);
}

void NoteGridKeyCommands::scaleRun (bool command, bool shift)
{
    const auto keyId = comboId (ids::keyMatchKey);
    const auto modeId = comboId (ids::keyMatchMode);

    // The key only has to be chosen: the run is built on the selected note's own key.
    if (keyId == 0 || modeId == 0)
        return;

    const auto anchor = grid.noteButtonManager.userSelectedArray.getFirst()->note;
    edits.addNotesWithSelectedButtons (pianoroll::scaleRunNotes (anchor, NoteGrid::getKeyModeScale (modeId - 1), command, shift));
    edits.commit (commitGapMs);
}

void NoteGridKeyCommands::scrollView (int dx)
{
    if (auto* viewport = dynamic_cast<juce::Viewport*> (ancestorOf (&grid, viewportLevel)))
    {
        const auto position = viewport->getViewPosition();
        viewport->setViewPosition (position.x + dx, position.y);
    }
}

void NoteGridKeyCommands::backToStart()
{
    auto& line = grid.playCursorLine;
    line.setSize (playCursorWidthPx, line.getHeight());
    grid.playCursorPosition.x = 0;
    line.setTopLeftPosition (0, line.getY());
    NoteGridEventModel::callIfBound (grid.setReturnCursorX, 0);
    NoteGridEventModel::callIfBound (grid.setHorizontalScrollPosition, 0);
}

void NoteGridKeyCommands::arpeggio()
{
    auto* root = window();
    auto* arpButton = config::utils::findComponentWithIDAs<juce::Button> (root, ids::arpeggio);

    // The click is posted, so this is the state before the key: the click turns it on.
    const auto turnsOn = arpButton != nullptr && ! arpButton->getToggleState();

    if (arpButton != nullptr)
        arpButton->triggerClick();

    switchOff (root, ids::loop);

    if (turnsOn && grid.showBubbleMessage)
        grid.showBubbleMessage (&grid, text ("168"));
}

//==============================================================================
juce::Component* NoteGridKeyCommands::page() const
{
    return ancestorOf (&grid, pageLevel);
}

juce::Component* NoteGridKeyCommands::window() const
{
    return ancestorOf (&grid, windowLevel);
}

void NoteGridKeyCommands::click (juce::Component* root, const juce::String& componentId) const
{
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

        if (const auto next = nextId (current); next != current)
            combo->setSelectedId (next);
    }
}

int NoteGridKeyCommands::comboId (const juce::String& componentId) const
{
    const auto* combo = config::utils::findComponentWithIDAs<juce::ComboBox> (page(), componentId);
    return combo != nullptr ? combo->getSelectedId() : 0;
}

juce::Point<int> NoteGridKeyCommands::mouseInGrid() const
{
    const auto screen = grid.screenMousePosition != nullptr ? grid.screenMousePosition()
                                                            : juce::Desktop::getMousePosition();
    return grid.getLocalPoint (nullptr, screen);
}

juce::String NoteGridKeyCommands::text (const char* textId) const
{
    return grid.lang != nullptr ? juce::String::fromUTF8 (grid.lang->GetLanguage (textId)) : juce::String();
}

bool NoteGridKeyCommands::isClipShown() const noexcept
{
    return grid.currentNotes != nullptr;
}

bool NoteGridKeyCommands::clipHasNotes() const noexcept
{
    return grid.currentNotes != nullptr && ! grid.currentNotes->isEmpty();
}

int NoteGridKeyCommands::selectionSize() const noexcept
{
    return grid.noteButtonManager.userSelectedArray.size();
}
