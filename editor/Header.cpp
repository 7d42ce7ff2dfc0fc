/*
 * Builds the toolbar row: cuts the button pictures out of embedded sheets, gives the buttons their
 * ids and tooltips, wires their clicks and places them at fixed pixel widths. The constructor
 * finds the language first, because configureButtons already reads the tooltip texts through it,
 * and then calls installClickHandlers. A click takes one of three paths: most raise a slot of this
 * object, often with the button's new state from flip, the two help buttons raise a slot of the
 * parent, and the play, stop, back, undo and redo buttons send a key press to the note grid. The
 * layout in resized is independent of all this and depends only on the order of its lines.
 */
#include "editor/Header.h"

#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/ComponentIds.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "pianoroll/ContentsArea.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
/** Normal, over and down pictures of an image button with their opacities. */
struct ButtonLook
{
    // JUCE's ImageButton also shows the down picture while the button is toggled on, so for the
    // toggles `down` is the "on" look. The opacities have defaults, so the tables below may list
    // three pictures alone.
    juce::Image normal, over, down;
    float normalAlpha = 1.0f, overAlpha = 1.0f, downAlpha = 1.0f;
};

enum class Cut
{
    left,
    right
};

juce::Image half (const juce::Image& sheet, Cut cut)
{
    return cut == Cut::left ? config::utils::leftHalf (sheet) : config::utils::rightHalf (sheet);
}

/** A picture cut in halves: which half serves as normal, over and down. */
ButtonLook halves (const char* resourceName, Cut normal, Cut over, Cut down)
{
    // The sheet is loaded once and cut for each state. With left, right, left the picture changes
    // on hover and goes back to the normal one while pressed.
    const auto sheet = config::utils::loadEmbeddedImage (resourceName);
    return { half (sheet, normal), half (sheet, over), half (sheet, down) };
}

juce::Image third (const juce::Image& sheet, int index)
{
    // Multiplying before dividing spreads the rounding: a sheet 62 px wide is cut at 0, 20 and 41,
    // each piece 20 px wide.
    const auto w = sheet.getWidth();
    return config::utils::cutImage (sheet, { (index * w) / 3, 0, w / 3, sheet.getHeight() });
}

// Side of one square cell in the toolbar sheet, and the width of a cell in the head-tool sheet,
// which is cut at full height.
constexpr int spriteCellPx = 20;

juce::Image spriteCell (const juce::Image& sprite, int x)
{
    return config::utils::cutImage (sprite, { x, 0, spriteCellPx, spriteCellPx });
}

// The arguments are pixel offsets, not cell numbers, so neighbouring cells differ by 20: 460 and
// 480.
ButtonLook sprite (const juce::Image& sheet, int normalX, int overX, int downX)
{
    return { spriteCell (sheet, normalX), spriteCell (sheet, overX), spriteCell (sheet, downX) };
}

void applyLook (juce::ImageButton& button, const ButtonLook& look)
{
    // Not resized to the picture, rescaled with the button, proportions kept, no overlay
    // colours, and the whole rectangle takes clicks.
    const juce::Colour noOverlay (0);
    button.setImages (false, true, true, look.normal, look.normalAlpha, noOverlay, look.over, look.overAlpha,
                      noOverlay, look.down, look.downAlpha, noOverlay, 0.0f);
}
} // namespace

//==============================================================================
Header::Header (juce::AudioProcessorEditor* editorToUse)
    : editor (editorToUse),
      recordButton (editorToUse),
      phraseButton (editorToUse, false),
      slashToolButton (editorToUse, true),
      toolbarSprite (config::utils::loadEmbeddedImage ("toolbar_image_png"))
{
    // Null when the editor does not provide the language interface; text() then passes that null
    // on to interfaceText. It has to be set before configureButtons, which builds every tooltip
    // from it.
    lang = dynamic_cast<config::Languge*> (editorToUse);

    // The children are members of this object; addAndMakeVisible only links them in and takes no
    // ownership.
    for (auto* child : std::initializer_list<juce::Component*> {
             &titlePart, &gridButton, &loopButton, &midiTriggerButton, &padClickNoSoundButton, &hostSyncButton,
             &arpButton, &undoButton, &redoButton, &recordButton, &stepInputButton, &playButton, &backToStartButton,
             &stopButton, &sanFenSunYiToggle, &sanFenSunYiButton, &midiChannelButton, &phraseButton, &listeningButton,
             &playCursorStyleButton, &razorButton, &slashToolButton, &stickyNoteButton, &noteInputHelpButton,
             &shortcutButton, &introductionButton, &configButton })
        addAndMakeVisible (child);

    configureButtons();
    installClickHandlers();

    // Shows the trigger as on from the start without raising setMidiTriggerEnabled, so the
    // receiver's own state is not changed by this.
    midiTriggerButton.setToggleState (true, juce::dontSendNotification);
}

Header::~Header() = default;

juce::String Header::text (const char* textId) const
{
    return config::utils::interfaceText (lang, textId);
}

void Header::configureButtons()
{
    namespace ids = config::componentIds;

    const auto gridSheet = config::utils::loadEmbeddedImage ("grid_png");
    const auto transport = config::utils::loadEmbeddedImage ("PlayPauseStop_white_png");
    const auto headTool = config::utils::loadEmbeddedImage ("headToolImage_png");
    const auto headToolHeight = headTool.getHeight();

    // The three states share one picture and differ only in opacity: full, 0.7 under the mouse and
    // 0.8 while pressed.
    const auto transportLook = [&transport] (int index)
    {
        const auto picture = third (transport, index);
        return ButtonLook { picture, picture, picture, 1.0f, 0.7f, 0.8f };
    };

    // Hovering dims the left half instead of switching to the right one, so the right half is kept
    // for the pressed or armed look.
    auto recordLook = halves ("rec_png", Cut::left, Cut::left, Cut::right);
    recordLook.overAlpha = 0.8f;

    // Same idea as the record button: cell 0 serves as normal and, dimmed, as over, while cell 1
    // at x 20 marks pressed or on.
    const ButtonLook midiChannelLook { config::utils::cutImage (headTool, { 0, 0, spriteCellPx, headToolHeight }),
                                       config::utils::cutImage (headTool, { 0, 0, spriteCellPx, headToolHeight }),
                                       config::utils::cutImage (headTool, { spriteCellPx, 0, spriteCellPx, headToolHeight }),
                                       1.0f, 0.8f, 1.0f };

    // One row of the table below. It holds a reference, so the loop changes the real member
    // button; a null componentId means the row sets no id.
    struct Setup
    {
        juce::ImageButton& button;
        const char* componentId;
        ButtonLook look;
        juce::String tooltip;
    };

    // The tooltips are plain strings put together here, so they keep the language that was in
    // force during this call. Other code finds components by these ids, as sendKeyToGrid does with
    // the grid's.
    const Setup setups[] {
        { gridButton, ids::gridSnap, { third (gridSheet, 0), third (gridSheet, 1), third (gridSheet, 1) }, text ("3") },
        { loopButton, ids::loop, halves ("Loop_png", Cut::left, Cut::right, Cut::right), text ("72") },
        { midiTriggerButton, ids::midiTrigger, halves ("MidiTrigger_png", Cut::left, Cut::right, Cut::right), text ("73") },
        { padClickNoSoundButton, ids::padClickNoSound,
          halves ("ClipPadClickHasSound_png", Cut::left, Cut::right, Cut::right), text ("74") },
        { hostSyncButton, ids::hostPlaySync, halves ("Sync_png", Cut::left, Cut::right, Cut::right),
          "Ctrl[Cmd] + Shift + S " + text ("101") },
        { arpButton, ids::arpeggio, halves ("arp_png", Cut::left, Cut::right, Cut::right), text ("166") + "(Alt[Option] + R)" },
        { undoButton, ids::undo, halves ("unDo_png", Cut::left, Cut::right, Cut::left), text ("75") },
        { redoButton, ids::redo, halves ("reDo_png", Cut::left, Cut::right, Cut::left), text ("76") },
        { recordButton, ids::rec, recordLook, "REC  ( Ctrl[Cmd] + R )" },
        { stepInputButton, ids::stepInput, sprite (toolbarSprite, 460, 480, 480), "(Alt[Option] + B)" + text ("261") },
        { playButton, nullptr, transportLook (0), text ("149") },
        { backToStartButton, nullptr, transportLook (1), text ("150") },
        { stopButton, nullptr, transportLook (2), text ("151") },
        { sanFenSunYiButton, ids::tuningPanel, halves ("BianZhong3_png", Cut::right, Cut::left, Cut::left), text ("152") },
        { midiChannelButton, ids::midiChannel, midiChannelLook, "[Alt + H] " + text ("217") },
        { phraseButton, ids::phrase, sprite (toolbarSprite, 160, 180, 180),
          text ("169") + "   Alt + P [Mac:Alt + Shift + P]" },
        { listeningButton, ids::listening, sprite (toolbarSprite, 0, 20, 20), text ("238") + "( Ctrl[Cmd] + I)" },
        { playCursorStyleButton, ids::playCursorStyle, sprite (toolbarSprite, 40, 60, 60), text ("239") },
        { razorButton, ids::razor, sprite (toolbarSprite, 80, 100, 100), text ("240") + " (Shift + I)" },
        { slashToolButton, ids::slash, sprite (toolbarSprite, 120, 140, 140), text ("241") + " (Alt[Option] + I)" },
        { stickyNoteButton, ids::stickyNote, sprite (toolbarSprite, 200, 220, 220), text ("243") },
        { noteInputHelpButton, nullptr, sprite (toolbarSprite, 420, 440, 440), text ("259") },
        { shortcutButton, ids::shortcuts, halves ("keyboard_png", Cut::left, Cut::right, Cut::left), text ("1") },
        { introductionButton, ids::introduction, halves ("softcomment_png", Cut::left, Cut::right, Cut::left), text ("2") },
        { configButton, ids::settings, halves ("Config_png", Cut::left, Cut::right, Cut::left), text ("95") },
    };

    for (const auto& setup : setups)
    {
        if (setup.componentId != nullptr)
            setup.button.setComponentID (setup.componentId);

        applyLook (setup.button, setup.look);
        setup.button.setTooltip (setup.tooltip);
    }

    // Set apart from the table because it gets no pictures; it shares its tooltip text with
    // sanFenSunYiButton.
    sanFenSunYiToggle.setComponentID (ids::tuning);
    sanFenSunYiToggle.setTooltip (text ("152"));
}

// Changes the state silently and returns the new one, so a handler can pass it straight to a slot.
// A notification would make the button report a change that its own click handler is already
// dealing with.
bool Header::flip (juce::Button& button)
{
    button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
    return button.getToggleState();
}

void Header::installClickHandlers()
{
    // The slot gets no state, only the news of a click. The button and the receiver each toggle
    // for themselves, so they agree only as long as they started out equal.
    gridButton.onClick = [this] { flip (gridButton); callIfBound (toggleQuantizeSnap); };
    // flip is an argument and is therefore evaluated before callIfBound looks at the slot: the
    // button changes even when nothing is bound.
    loopButton.onClick = [this] { callIfBound (setLoopEnabled, flip (loopButton)); };
    midiTriggerButton.onClick = [this] { callIfBound (setMidiTriggerEnabled, flip (midiTriggerButton)); };
    padClickNoSoundButton.onClick = [this] { callIfBound (setPadClickNoSound, flip (padClickNoSoundButton)); };
    // The `true` is a constant, not the button's state; the receiver has to do its own toggling.
    hostSyncButton.onClick = [this] { flip (hostSyncButton); callIfBound (toggleHostPlaySync, true); };
    arpButton.onClick = [this] { flip (arpButton); callIfBound (onArpToggled); };
    midiChannelButton.onClick = [this] { callIfBound (setMidiChannelEnabled, flip (midiChannelButton)); };

    recordButton.onClick = [this]
    {
        // Recording and step input exclude each other: arming turns step input off first.
        if (stepInputButton.getToggleState())
            callIfBound (setStepInputEnabled, flip (stepInputButton));

        // Runs on every click, so a second click flips the button back and disarms recording.
        callIfBound (setRecordArmed, flip (recordButton));
    };
    // The menu entries of these two buttons have a callback of their own, apart from onClick.
    recordButton.onMenuItemSelected = [this] { callIfBound (toggleRecordMetronome); };
    slashToolButton.onMenuItemSelected = [this]
    { callIfBound (requestShowPanel, ComponentName::ECurvePanel, true, juce::String()); };

    sanFenSunYiToggle.onClick = [this]
    {
        // Read once, without flip, so both slots get the same value; the panel slot is raised
        // first.
        const auto state = sanFenSunYiToggle.getToggleState();
        callIfBound (showSanFenSunYiPanel, state);
        callIfBound (setSanFenSunYiEnabled, state);
    };
    sanFenSunYiButton.onClick = [this] { callIfBound (toggleSanFenSunYiPanel); };
    configButton.onClick = [this] { callIfBound (showConfigPanel); };

    // The parent is looked up at click time, not when the handler is installed, because the
    // toolbar has no parent yet while it is being constructed. Without a parent that is an event
    // record, the click does nothing.
    const auto showHelp = [this] (bool shortcuts)
    {
        if (auto* editorRecord = dynamic_cast<NoteGridEventModel*> (getParentComponent()))
            callIfBound (editorRecord->showHelpPanel, shortcuts);
    };
    // Each handler keeps its own copy of showHelp, which holds only `this`, so the local lambda
    // may go out of scope.
    shortcutButton.onClick = [showHelp] { showHelp (true); };
    introductionButton.onClick = [showHelp] { showHelp (false); };

    // The grid reads these keys as its own commands: Y plays or stops, W goes back to the
    // start, Ctrl/Cmd+Z undoes and Ctrl/Cmd+Shift+Z redoes (a plain Z would toggle the loop).
    playButton.onClick = [this] { sendKeyToGrid ('Y', {}); };
    stopButton.onClick = [this] { sendKeyToGrid ('Y', {}); };
    backToStartButton.onClick = [this] { sendKeyToGrid ('W', {}); };
    undoButton.onClick = [this] { sendKeyToGrid ('Z', juce::ModifierKeys::commandModifier); };
    redoButton.onClick = [this]
    { sendKeyToGrid ('Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier); };
}

// Searches from the parent because the grid is not inside the toolbar. Calling keyPressed directly
// reaches the grid whichever component has the keyboard focus; when no grid is found, the click
// has no effect.
void Header::sendKeyToGrid (int keyCode, juce::ModifierKeys modifiers) const
{
    if (auto* grid = config::utils::findComponentWithIDRecursively (getParentComponent(), config::componentIds::noteGrid))
        grid->keyPressed (juce::KeyPress (keyCode, modifiers, 0));
}

//==============================================================================
void Header::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void Header::resized()
{
    // Each call cuts its strip off what is left of `area`, so the order of the lines is the order
    // on screen and a changed width shifts everything after it.
    auto area = getLocalBounds();

    const auto fromLeft = [&area] (juce::Component& c, int widthPx) { c.setBounds (area.removeFromLeft (widthPx)); };
    const auto gap = [&area] (int widthPx) { area.removeFromLeft (widthPx); };

    fromLeft (titlePart, 250);
    gridButton.setBounds (area.removeFromLeft (20).reduced (0, 3));
    fromLeft (loopButton, 20);
    fromLeft (midiTriggerButton, 20);
    // The strip is 26 px wide but the button only 20, which leaves a margin of 3 px on either
    // side.
    padClickNoSoundButton.setBounds (area.removeFromLeft (26).reduced (3, 0));
    fromLeft (hostSyncButton, 20);
    gap (3);
    fromLeft (arpButton, 20);
    gap (4);
    fromLeft (undoButton, 24);
    fromLeft (redoButton, 31);
    gap (2);
    recordButton.setBounds (area.removeFromLeft (20).reduced (1));
    fromLeft (stepInputButton, 20);
    gap (1);
    fromLeft (playButton, 20);
    gap (1);
    fromLeft (backToStartButton, 20);
    gap (1);
    fromLeft (stopButton, 20);
    fromLeft (sanFenSunYiToggle, 22);

    // Nine strips of 20 px; with everything before them the left group ends at x 745.
    for (auto* button : std::initializer_list<juce::Component*> { &sanFenSunYiButton, &midiChannelButton, &phraseButton,
                                                                  &listeningButton, &playCursorStyleButton, &razorButton,
                                                                  &slashToolButton, &stickyNoteButton, &noteInputHelpButton })
        fromLeft (*button, 20);

    // Taken from the right edge inwards: settings outermost, then introduction, then shortcuts,
    // 107 px in all. The whole row therefore needs 852 px. At a width of 800 only 55 px remain, so
    // settings and introduction get their 25 and 22 and the shortcut button shrinks to 8, since
    // JUCE never removes more than is left.
    configButton.setBounds (area.removeFromRight (25).reduced (2));
    introductionButton.setBounds (area.removeFromRight (22).reduced (2, 0));
    shortcutButton.setBounds (area.removeFromRight (60));
}
