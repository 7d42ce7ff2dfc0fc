/*
 * Builds the plug-in window, fills the callback slots of its panels and lays out the main areas
 * again at each resize. Construction goes from size to panels to slots, and only then hands the
 * record to the processor under offlineNotesMutex and starts the timer; destruction stops the
 * timer, keeps the interface state and withdraws the record while the panels still exist. Presses
 * and timer ticks pass through to a wiring unit, which reaches the panels it needs through the
 * small lookup methods. Window size and tool modes live in the processor, so the next window
 * starts from them.
 */
#include "editor/PluginEditor.h"

#include "core/ConfigMidi.h"

#include "core/ConfigDefaultTypeface.h"
#include "core/ConfigUtils.h"
#include "core/PluginProcessor.h"
#include "editor/EditorLayout.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "core/InterfaceTypeface.h"
#include "core/ComponentIds.h"
#include "pianoroll/ContentsArea.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"

namespace
{
constexpr const char* hintTextId = "147";
constexpr const char* libraryHintTextId = "165";

/** The settings panel waits off the right edge, 100 px down, until it slides in. */
constexpr int configPanelTopPx = 100;
constexpr int configPanelWidthPx = 300;
constexpr int configPanelHeightPx = 600;

/** The tuning panel waits above the top edge until its first showing slides it down. */
constexpr int tuningPanelLeftPx = 400;
// Serves as width, height and negative starting y: at y = -600 the panel's bottom edge lies
// exactly on the window's top edge, so changing the side keeps the panel just out of sight.
constexpr int tuningPanelSidePx = 600;

/** The piano-roll tool menu: five 20 x 20 buttons in a column. */
constexpr int pianoMenuWidthPx = 28;
constexpr int pianoMenuHeightPx = 106;

/** The floating phrase panels and channel dialogs. */
constexpr int phraseWindowHeightPx = 250;
constexpr int phraseMakerWidthPx = 600;
constexpr int phraseMakerHeightPx = 200;
constexpr int noteChannelWidthPx = 400;
constexpr int noteChannelHeightPx = 200;
constexpr int channelMapWidthPx = 300;
constexpr int channelMapHeightPx = 500;

/** The bubble's text; JUCE balances its lines to 256 px. */
constexpr float bubbleTextHeightPx = 16.0f;
// The literal holds UTF-8 bytes beyond ASCII, so it has to go through juce::String::fromUTF8; the
// plain const char* constructor of juce::String expects ASCII.
constexpr const char* bubbleTypefaceName = "阿里巴巴普惠体";
} // namespace

//==============================================================================
PalvestrumAudioProcessorEditor::PalvestrumAudioProcessorEditor (PalvestrumAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      processorRef (processorToEdit),
      hintWait ([this]() -> juce::Component* { return findNoteGrid(); },
                [this] (bool showed)
                {
                    // A wait that ran out leaves nothing to point at, and a bubble that is not on
                    // screen could not be seen, so the hint is dropped in both cases.
                    if (! showed || ! bubbleMessage.isShowing())
                        return;

                    // Compared when the wait ends and not when the window is built, so the
                    // bracketed line matches the library folder as it is at that moment.
                    const auto libraryIsHome = getLocationDirPath()
                                               == juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
                    // The area is the grid's parent brought into editor coordinates, the space
                    // showBubbleMessageAt works in. Without a grid or a parent no hint appears.
                    if (auto* grid = findNoteGrid())
                        if (auto* holder = grid->getParentComponent())
                            callIfBound (showBubbleMessageAt, getLocalArea (holder, holder->getLocalBounds()),
                                         startupHintText (*this, libraryIsHome));
                })
{
    // The piano-menu button has its picture's size before the first layout places it.
    const auto menuPicture = config::utils::loadEmbeddedImage ("piano_menu_png");
    // The first argument keeps setImages from sizing the button, which is why setSize follows. The
    // picture is drawn at full opacity, dropping to 0.8 under the mouse, and is rescaled in
    // proportion if the button changes size.
    pianoMenuButton.setImages (false, true, true, menuPicture, 1.0f, juce::Colour (0), menuPicture, 0.8f, juce::Colour (0),
                               menuPicture, 1.0f, juce::Colour (0), 0.0f);
    pianoMenuButton.setSize (menuPicture.getWidth(), menuPicture.getHeight());

    // Calls resized() at once, so the first layout runs here, before any panel is a child of the
    // editor and before any slot is bound. Whatever resized() uses has to cope with that state.
    setSize (processorRef.editorWidth, processorRef.editorHeight);
    setResizable (true, true);

    processorBindings.syncHostTempo();

    // JUCE reports 0 until the host has prepared the processor; the rate the processor already
    // holds is then left alone.
    if (processorRef.getSampleRate() > 0.0)
        processorRef.sampleRate = processorRef.getSampleRate();

    sizeConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    // The editor base keeps this as a raw pointer while the member owns the object, so the
    // destructor has to take it back.
    setConstrainer (sizeConstrainer.get());
    sizeConstrainer->setMinimumSize (editor::layout::minimumWidthPx, editor::layout::minimumHeightPx);

    // Needs the size set above, since the hidden panels are placed from getWidth() and
    // getHeight(). With a size of 0 they would all gather at the top-left corner.
    addPanels();
    bindEditorRecord();
    stickyNoteWiring.bind();
    zoomWiring.bind();

    // Published only once bound: every slot of a record shares one handler table, so the
    // audio thread, which raises onHostPlayPosition, must not see the record while other
    // slots are still being bound.
    {
        const std::lock_guard<std::mutex> lock (processorRef.offlineNotesMutex);
        processorRef.editorEventModel = this;
    }

    setToolbarTogglesFromProcessor();
    postStartupCalls();

    // Started last, so the first tick finds each slot bound and the toolbar in its final state.
    startTimer (timerPeriodMs);
}

PalvestrumAudioProcessorEditor::~PalvestrumAudioProcessorEditor()
{
    // The juce::Timer base would stop by itself only after the members are gone, so the tick is
    // ended here, while the units and panels it uses still exist.
    stopTimer();
    pianoRollPage.removeMouseListener (this);

    // Everything the user set up goes to the processor before a single panel is destroyed.
    stateKeeper.keepInterfaceState();
    stickyNoteWiring.detachNotes();

    {
        const std::lock_guard<std::mutex> lock (processorRef.offlineNotesMutex);
        // Taking the mutex waits for a thread that is using the record under it. From here on a
        // reader that takes the same mutex finds null instead of an editor that is being
        // destroyed.
        processorRef.editorEventModel = nullptr;
    }

    // The constrainer is a member and is destroyed before the editor base, which would otherwise
    // be left with a dangling pointer.
    setConstrainer (nullptr);
}

//==============================================================================
bool PalvestrumAudioProcessorEditor::installDefaultTypeface()
{
    // Every component without a look of its own draws with JUCE's default look. The
    // configured face is rarely installed on Linux, and there JUCE does not fall back
    // between fonts, so a face with CJK glyphs stands in for it.
    config::utils::installDefaultInterfaceTypeface (config::str_DefaultSansSerifTypefaceName);
    // Tells whether the name now leads to a usable face. The method is static because it runs from
    // a member initialiser, when nearly all of the editor's members do not exist yet.
    return config::utils::resolveInterfaceTypeface (config::str_DefaultSansSerifTypefaceName).isValid();
}

// Children added later lie in front of earlier ones, so the order here is also the stacking order.
// Every panel is a member, so adding it to the editor passes on no ownership.
void PalvestrumAudioProcessorEditor::addPanels()
{
    // The tooltip window was built without a parent; as a child of the editor it shows its tips
    // inside the window and not as a separate desktop window.
    for (auto* visible : std::initializer_list<juce::Component*> { &fileBrowser, &header, &pianoRollPage, &footer,
                                                                   &trackList, &bubbleMessage, &tooltipWindow })
        addAndMakeVisible (visible);

    for (auto* hidden : std::initializer_list<juce::Component*> { &configPanel, &curveEditor, &presetPanel, &tuningPanel,
                                                                  &offsetCurvePanel })
        addChildComponent (hidden);

    // The curve window waits just beyond the right edge, at half height; its first
    // opening slides it in.
    curveEditor.setTopLeftPosition (getWidth(), getHeight() / 2);

    // An x equal to the editor's width puts the panel's left edge on the right border: in a 900 px
    // wide window it covers 900 to 1200 and nothing of it is seen.
    configPanel.setBounds (getWidth(), configPanelTopPx, configPanelWidthPx, configPanelHeightPx);
    tuningPanel.setBounds (tuningPanelLeftPx, -tuningPanelSidePx, tuningPanelSidePx, tuningPanelSidePx);

    // The message box waits at the editor's top-left corner, at its own 700 x 500.
    addChildComponent (messageDialog);
    messageDialog.setTopLeftPosition (0, 0);

    for (auto* hidden : std::initializer_list<juce::Component*> { &shortcutPanel, &introductionPanel })
    {
        addChildComponent (hidden);
        // Centres the panel with the size it has at this moment, so in a 900 x 600 window its
        // middle falls on 450, 300. A later resize does not centre it again.
        hidden->setCentrePosition (getWidth() / 2, getHeight() / 2);
    }

    for (auto* hidden : std::initializer_list<juce::Component*> { &phraseWindow, &phraseMaker, &zoomControl, &noteChannelDialog,
                                                                  &channelMapDialog, &pianoMenu })
        addChildComponent (hidden);

    pianoMenu.setSize (pianoMenuWidthPx, pianoMenuHeightPx);
    placePhrasePanels();

    // Added after the page, so it lies in front of the grid it floats over. Its place was already
    // chosen by the layout that setSize started.
    addAndMakeVisible (pianoMenuButton);
}

void PalvestrumAudioProcessorEditor::placePhrasePanels()
{
    // The phrase window waits just below the visible area, as wide as the editor; the first
    // show slides it up.
    phraseWindow.setSize (getWidth(), phraseWindowHeightPx);
    // The first layout has already stored this same height in laidOutHeight, so later height
    // changes shift the window from a matching starting point.
    phraseWindow.setTopLeftPosition (0, getHeight());

    const juce::Point<int> centre (getWidth() / 2, getHeight() / 2);
    phraseMaker.setSize (phraseMakerWidthPx, phraseMakerHeightPx);
    noteChannelDialog.setSize (noteChannelWidthPx, noteChannelHeightPx);
    channelMapDialog.setSize (channelMapWidthPx, channelMapHeightPx);

    for (auto* dialog : std::initializer_list<juce::Component*> { &phraseMaker, &noteChannelDialog, &channelMapDialog })
        dialog->setCentrePosition (centre);

    zoomControl.setTooltip (config::utils::interfaceText (this, "228"));
}

// Several units bind the same records one after another, so the order of the calls matters: where
// two of them fill one slot, the later handler stays. Moving a call can change which handler
// answers without any error at compile time.
void PalvestrumAudioProcessorEditor::bindEditorRecord()
{
    processorBindings.bindEditorRecord (*this);
    processorBindings.bindToolbarRecord (header);

    if (auto* grid = findNoteGrid())
    {
        processorBindings.bindGridRecord (*grid, *this);
        // Hands over the address of a field inside the grid, so the target is valid only as long
        // as the piano-roll page exists.
        processorBindings.setPlayTimeTarget (&grid->playPosition);
    }

    processorBindings.bindRestoreResetRecord (fileBrowser);

    auto& settings = pianoRollPage.settingsPanel;
    auto& padsPanel = settings.padArea.padsPanel;
    auto& contents = pianoRollPage.contentsArea;
    processorBindings.bindPadsRecord (padsPanel, *this);
    processorBindings.bindSlicerBarRecord (settings.bottomArea);
    processorBindings.bindSlicerBarToggles (settings.bottomArea);
    processorBindings.bindTuningPanelRecord (tuningPanel);

    // The footer's slot is looked up each time a message is raised, so it does not matter whether
    // the footer has been bound yet at this point.
    showFooterMessage = [this] (juce::String message) { callIfBound (footer.showFooterMessage, message); };
    fileLoading.bindRecords (*this);
    padPlayback.bindEditorRecord (*this);
    padPlayback.bindPadsRecord (padsPanel, *this);
    padPlayback.bindSlicerBarRecord (settings.bottomArea);
    padPlayback.bindGridRecord (contents.grid, *this);
    recording.bindEditorRecord (*this);
    recording.bindGridRecord (contents.grid, *this);
    recording.bindRunTimeMonitor (pianoRollPage.topPanel.runTimeMonitor, contents.grid);
    // Turns the target's own bounds into editor coordinates and shares showBubbleAt with the area
    // version below. A null target shows nothing.
    showBubbleMessage = [this] (juce::Component* target, juce::String text)
    {
        if (target != nullptr)
            showBubbleAt (getLocalArea (target, target->getLocalBounds()), text);
    };
    showBubbleMessageAt = [this] (juce::Rectangle<int> area, juce::String text) { showBubbleAt (area, text); };

    // The page's wiring binds every slot the grid area raises, some with stand-ins that the
    // toolbar's and the phrase window's bindings below replace.
    bindGridArea();

    toolbarWiring.bind();
    toolToggles.bindToolbarButtons();
    stepInput.bind();
    channelFilter.bind (*this);
    voiceRanges.bindMenu();

    if (auto* grid = findNoteGrid())
    {
        phraseBindings.bindGridRecord (*grid, phraseWindow);
        phraseActions.bindGridRecord (*grid);
    }

    phraseBindings.bindPhraseWindow (phraseWindow, phraseMaker);
    phraseBindings.bindChannelDialogs (noteChannelDialog, channelMapDialog);
    phraseBindings.bindPhraseButton (header.phraseButton);
    phraseBindings.bindToolbarRecord (header, header.midiChannelButton);

    // The pads raise copies of the pad panel's handlers, taken when they are bound; the
    // pads built with the page are bound again now that the handlers exist.
    padsPanel.showBubbleMessage = showBubbleMessage;
    // These lines take handlers from the slicer bar, the toolbar and this record, so they stand
    // after the calls that bind those and before the loop that passes the panel's handlers on to
    // each pad.
    padsPanel.snapshotPadsToCache = settings.bottomArea.snapshotPadsToCache;
    settings.bottomArea.setMidiChannelEnabled = header.setMidiChannelEnabled;
    settings.padArea.setActivePadIndex = setActivePadIndex;

    for (int i = 0; i < padsPanel.pads.size(); ++i)
        padsPanel.bindLambdaAndParams (i);
}

void PalvestrumAudioProcessorEditor::bindGridArea()
{
    gridEditCommit.bindEditorRecord (*this);
    gridAreaWiring.bindEditorRecord (*this);

    auto& contents = pianoRollPage.contentsArea;
    gridEditCommit.bindGridRecord (contents.grid, *this);
    gridToolHandlers.bindGridRecord (contents.grid, *this);
    gridToolHandlers.bindPlayCursorRecord (contents.grid.playCursorLine, *this);
    pitchTools.bindGridRecord (contents.grid);
    gridAreaWiring.bindGridRecord (contents.grid, *this);
    gridAreaWiring.bindContentsAreaRecord (contents);
    processorBindings.bindViewportRecord (contents.gridViewport);
    gridAreaWiring.bindViewportRecord (contents.gridViewport, *this);
    processorBindings.bindTimelineRecord (contents.timeline);
    loopRangeWiring.bind();
    gridAreaWiring.bindKeyboardRecord (pianoRollPage.sideBar.keyboard, contents.grid);
    gridEditCommit.bindSlicerBarRecord (pianoRollPage.settingsPanel.bottomArea);
    curveWiring.bindGridRecord (contents.grid);
    curveWiring.bindCurveEditor (curveEditor);
    curveEditorWiring.bindGridRecord (contents.grid);
    curveEditorWiring.bindCurveEditor (curveEditor, presetPanel);

    // The true takes in the nested children too, so a press on a note or a key arrives here as
    // well. Such an event carries the coordinates of the component that was hit, not those of the
    // editor.
    pianoRollPage.addMouseListener (this, true);
}

// The modes outlive the window in the processor, so a new toolbar has to be brought into line with
// them. The buttons' handlers are bound by now; dontSendNotification keeps them from running as if
// the user had clicked.
void PalvestrumAudioProcessorEditor::setToolbarTogglesFromProcessor()
{
    header.listeningButton.setToggleState (processorRef.isListening, juce::dontSendNotification);
    header.playCursorStyleButton.setToggleState (processorRef.playCursorMode, juce::dontSendNotification);
    header.razorButton.setToggleState (processorRef.isRazorMode, juce::dontSendNotification);
    header.slashToolButton.setToggleState (processorRef.isSlashMode, juce::dontSendNotification);
    header.stepInputButton.setToggleState (processorRef.isStepInputOn, juce::dontSendNotification);
}

bool PalvestrumAudioProcessorEditor::shouldPostStartupHint (bool hostIsBitwig, bool isFirstEditorOpening) noexcept
{
    return ! hostIsBitwig && isFirstEditorOpening;
}

juce::String PalvestrumAudioProcessorEditor::startupHintText (const config::Languge& texts, bool libraryIsHomeFolder)
{
    auto text = config::utils::interfaceText (&texts, hintTextId);

    if (libraryIsHomeFolder)
        text << "\n\n[" << config::utils::interfaceText (&texts, libraryHintTextId) << "]";

    return text;
}

void PalvestrumAudioProcessorEditor::postStartupCalls()
{
    if (shouldPostStartupHint (processorRef.hostType.isBitwigStudio(), processorRef.isFirstEditorOpening))
    {
        // Cleared before the wait starts and not when the bubble appears: if this window closes
        // early or the wait runs out, a later window does not try again.
        processorRef.isFirstEditorOpening = false;
        hintWait.start (startupWaitStepMs, startupWaitLimitMs);
    }

    if (processorRef.browserRootFolder.isNotEmpty())
        AsyncSetRootDir();
}

void PalvestrumAudioProcessorEditor::AsyncSetRootDir()
{
    // Passed on with each call, so the file loader's own waits follow the editor's current step
    // and limit.
    fileLoading.waitStepMs = startupWaitStepMs;
    fileLoading.waitLimitMs = startupWaitLimitMs;
    // With the default values this is a step of 50 ms and a limit of 2 x 5000 = 10000 ms.
    fileLoading.AsyncSetRootDir (startupWaitStepMs, rootFolderWaitFactor * startupWaitLimitMs);
}

bool PalvestrumAudioProcessorEditor::fillPhraseMaker()
{
    return phraseActions.fillPhraseMaker();
}

juce::String PalvestrumAudioProcessorEditor::Phrase_ltNotes2PhraseDataString()
{
    return phraseActions.phraseTextOfSelection();
}

void PalvestrumAudioProcessorEditor::showBubbleAt (juce::Rectangle<int> area, const juce::String& text)
{
    juce::AttributedString message;
    message.append (text, config::utils::makeInterfaceFont (juce::String::fromUTF8 (bubbleTypefaceName), bubbleTextHeightPx, juce::Font::bold),
                    juce::Colours::red);
    // Lines break between words, so a long hint stays readable within the bubble's width.
    message.setWordWrap (juce::AttributedString::byWord);

    bubbleMessage.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::white);
    bubbleMessage.setAllowedPlacement (juce::BubbleComponent::above | juce::BubbleComponent::below
                                       | juce::BubbleComponent::left | juce::BubbleComponent::right);
    // Raises the bubble above panels that came to the front since the last message. The false
    // leaves the keyboard focus where the user has it.
    bubbleMessage.toFront (false);
    // The 0 means no time limit and the true removes the bubble at the next click. The last
    // argument has to stay false: the bubble is a member, and deleting itself after use would free
    // memory the editor owns.
    bubbleMessage.showAt (area, message, 0, true, false);
}

//==============================================================================
NoteGrid* PalvestrumAudioProcessorEditor::findNoteGrid()
{
    // A member of the page, so it is there from the first layout, which runs inside the
    // constructor before the page is a child of this window.
    return &pianoRollPage.contentsArea.grid;
}

juce::Array<MidiClipButton*> PalvestrumAudioProcessorEditor::findPads()
{
    // A new list of plain pointers for each call. It does not follow later changes to the panel's
    // pads, so callers should fetch it again rather than keep it.
    juce::Array<MidiClipButton*> pads;

    for (auto* pad : pianoRollPage.settingsPanel.padArea.padsPanel.pads)
        pads.add (pad);

    return pads;
}

juce::String PalvestrumAudioProcessorEditor::text (const char* textId)
{
    return config::utils::interfaceText (this, textId);
}

ContentsArea* PalvestrumAudioProcessorEditor::findContentsArea()
{
    return &pianoRollPage.contentsArea;
}

void PalvestrumAudioProcessorEditor::showGridBubble (const juce::String& text)
{
    pianoRollPage.contentsArea.setBubbleMessageBox (text);
}

void PalvestrumAudioProcessorEditor::carryNoteCurves (int pad, const std::vector<ltMidi::PadCurveStore::IdChange>& changes)
{
    curveWiring.carryCurvesToNewIds (pad, changes);
}

juce::Button& PalvestrumAudioProcessorEditor::channelFilterToggle()
{
    return pianoRollPage.topPanel.onlyChannelToggle;
}

juce::ComboBox& PalvestrumAudioProcessorEditor::channelFilterBox()
{
    return pianoRollPage.topPanel.channelCombo;
}

juce::Rectangle<int> PalvestrumAudioProcessorEditor::gridViewportBounds()
{
    // Taken within the page, whose bounds are the editor's coordinates: the first layout
    // runs from the constructor, before the page is a child of the editor, and a lookup
    // from the editor would find no viewport then.
    auto& viewport = pianoRollPage.contentsArea.gridViewport;
    // The first part gives the viewport in page coordinates and the page's position moves it into
    // the editor's. A viewport at 60, 40 in a page at 200, 100 comes out at 260, 140.
    return pianoRollPage.getLocalArea (&viewport, viewport.getLocalBounds()) + pianoRollPage.getPosition();
}

void PalvestrumAudioProcessorEditor::repaintGrid()
{
    if (auto* grid = findNoteGrid())
        grid->repaint();
}

juce::ComboBox* PalvestrumAudioProcessorEditor::findTransposeBox()
{
    return &pianoRollPage.settingsPanel.bottomArea.transposeCombo;
}

bool& PalvestrumAudioProcessorEditor::transposeStepsUp()
{
    // Returned by reference, so a unit that writes to it changes the slicer bar's own flag.
    return pianoRollPage.settingsPanel.bottomArea.transposeStepsUp;
}

juce::ComboBox* PalvestrumAudioProcessorEditor::findKeyBox()
{
    return &pianoRollPage.settingsPanel.bottomArea.keyCombo;
}

juce::ComboBox* PalvestrumAudioProcessorEditor::findModeBox()
{
    return &pianoRollPage.settingsPanel.bottomArea.modeCombo;
}

SideBar* PalvestrumAudioProcessorEditor::findKeyboardStrip()
{
    return &pianoRollPage.sideBar;
}

juce::Component* PalvestrumAudioProcessorEditor::findListeningIndicator()
{
    return &pianoRollPage.listeningLabel;
}

juce::Component* PalvestrumAudioProcessorEditor::findFloatingPanel (NoteGridEventModel::ComponentName panel)
{
    switch (panel)
    {
        case NoteGridEventModel::ZoomHorizontal:   return &zoomControl;
        case NoteGridEventModel::ECurvePanel:      return &offsetCurvePanel;
        case NoteGridEventModel::MakePhrasePanel:  return &phraseMaker;
        case NoteGridEventModel::NoteChannelPanel: return &noteChannelDialog;
        case NoteGridEventModel::ChannelMapPanel:  return &channelMapDialog;
        case NoteGridEventModel::MessagePanel:     return &messageDialog;
        // Panel names without a floating panel here give null, so callers have to check the result
        // before using it.
        default:                                   return nullptr;
    }
}

RunTimeMonitor* PalvestrumAudioProcessorEditor::findRunTimeMonitor()
{
    return &pianoRollPage.topPanel.runTimeMonitor;
}

TimeLineBar& PalvestrumAudioProcessorEditor::timeline()
{
    return pianoRollPage.contentsArea.timeline;
}

void PalvestrumAudioProcessorEditor::queueNoteCurvesLocked (const juce::Array<NoteButton*>& startingNotes)
{
    curveWiring.applyNoteCurvesLocked (startingNotes, false);
}

NoteButton* PalvestrumAudioProcessorEditor::curveEditorNote()
{
    return curveEditor.currentNote;
}

NoteButton* PalvestrumAudioProcessorEditor::curveEditorMarkedNote()
{
    return curveEditor.copySourceNote;
}

int PalvestrumAudioProcessorEditor::curveEditorType()
{
    return curveEditor.controlType;
}

bool PalvestrumAudioProcessorEditor::hasSelectedCurveMarkers()
{
    // The selection is read while the lock is held, so a change in progress is never seen half
    // done. The answer can be out of date as soon as it is returned.
    const std::lock_guard<std::mutex> lock (curveEditor.splinePanel.mutex);
    return ! curveEditor.splinePanel.spline.selection.isEmpty();
}

void PalvestrumAudioProcessorEditor::waitForCurveEditorUpdate()
{
    // Taken and released at once: a curve update holding it finishes first.
    if (curveEditor.isVisible())
    {
        const std::lock_guard<std::mutex> lock (curveEditor.splinePanel.mutex);
    }
}

void PalvestrumAudioProcessorEditor::emptyCurveEditorPanel()
{
    // A std::mutex cannot be locked twice by one thread, so the caller must not already hold the
    // spline panel's mutex.
    const std::lock_guard<std::mutex> lock (curveEditor.splinePanel.mutex);
    curveEditor.splinePanel.clearMarkers();
}

NoteGridEventModel& PalvestrumAudioProcessorEditor::padPanelRecord()
{
    return pianoRollPage.settingsPanel.padArea.padsPanel;
}

void PalvestrumAudioProcessorEditor::repaintRecordingIndicator()
{
    pianoRollPage.topPanel.runTimeMonitor.repaint();
}

void PalvestrumAudioProcessorEditor::repaintGridAndKeyboard()
{
    repaintGrid();
    pianoRollPage.sideBar.keyboard.repaint();
}

PianoSrollSettingPanelBottomArea* PalvestrumAudioProcessorEditor::findSlicerBar()
{
    return &pianoRollPage.settingsPanel.bottomArea;
}

void PalvestrumAudioProcessorEditor::setGridZoomX (float zoomX)
{
    pianoRollPage.contentsArea.restoreHorizontalZoom (zoomX);
    // Read back from the grid instead of copied from the argument, so the editor's copy agrees
    // with the grid even if the contents area settles on another value.
    editorZoom().zoomX = pianoRollPage.contentsArea.grid.zoomX;
}

//==============================================================================
void PalvestrumAudioProcessorEditor::paint (juce::Graphics&)
{
}

void PalvestrumAudioProcessorEditor::resized()
{
    // Kept at each layout, because the constructor of the next window takes its size from these
    // two fields.
    processorRef.editorWidth = getWidth();
    processorRef.editorHeight = getHeight();

    const auto areas = editor::layout::computeEditorAreas (getWidth(), getHeight());
    header.setBounds (areas.toolbar);
    footer.setBounds (areas.footer);
    fileBrowser.setBounds (areas.fileBrowser);
    trackList.setBounds (areas.trackList);
    pianoRollPage.setBounds (areas.pianoRollPage);

    zoomControl.setCentrePosition (areas.floatingCentre);
    zoomControl.toFront (true);

    offsetCurvePanel.setSize (editor::layout::offsetCurveWidthPx, editor::layout::offsetCurveHeightPx);
    offsetCurvePanel.setCentrePosition (areas.floatingCentre);

    // Has to follow the page's setBounds, since the viewport is measured inside the page as just
    // laid out. The last argument is true for the first layout only; later ones pass false because
    // the flag is set right after.
    pianoMenuButton.setBounds (editor::layout::placePianoMenuButton (gridViewportBounds(), pianoMenuButton.getWidth(),
                                                                     pianoMenuButton.getHeight(), ! isMenuButtonPlaced));
    isMenuButtonPlaced = true;

    // The phrase window spans the editor and keeps its distance from the bottom edge: shown
    // it stays docked there, hidden it waits just below. The first layout comes before the
    // window is placed.
    if (laidOutHeight > 0)
        phraseWindow.setBounds (phraseWindow.getX(), phraseWindow.getY() + getHeight() - laidOutHeight, getWidth(),
                                phraseWindow.getHeight());

    // Stored after the shift above, which needs the old height. When the window grows from 600 to
    // 700 px, a hidden phrase window moves from y 600 to 700 and a docked one from 350 to 450.
    laidOutHeight = getHeight();

    // An open tool menu is closed rather than moved along, as the button it belongs to may just
    // have been placed elsewhere.
    if (pianoMenu.isVisible())
        pianoMenu.setVisible (false);

    // Comes last, so the state meets panels that already have their bounds. The first call happens
    // inside the constructor, before any slot is bound.
    stateKeeper.restoreOnce();
}

// Reached in two ways: through the listener on the piano-roll page, and directly for a press on a
// part of the editor that no child covers.
void PalvestrumAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    mouseAudition.mouseDown (e);
}

void PalvestrumAudioProcessorEditor::mouseUp (const juce::MouseEvent& e)
{
    mouseAudition.mouseUp (e);
}

void PalvestrumAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    mouseAudition.mouseDoubleClick (e);
}

void PalvestrumAudioProcessorEditor::timerCallback()
{
    // Arming step input starts a new run: its first note takes the cursor's place.
    if (isStepInputRestart)
    {
        interfaceTimer.isFirstStepNote = true;
        // The request is used up here, so the step-input side only has to set the flag. It is true
        // in a new window, which makes the first tick begin a run too, and it is passed on before
        // tick() so that the same tick acts on it.
        isStepInputRestart = false;
    }

    interfaceTimer.tick();
}
