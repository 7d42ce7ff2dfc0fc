#pragma once

#include "core/Languge.h"
#include "core/NoteGridEventModel.h"
#include "core/PluginProcessor.h"
#include "curves/SplineComponent.h"
#include "curves/presetComponent.h"
#include "dialogs/MyConfig.h"
#include "dialogs/eCurvePanel.h"
#include "dialogs/introductionImageComponent2.h"
#include "dialogs/messagePanel.h"
#include "dialogs/pianoMenu1.h"
#include "dialogs/sanFenSunYiPanel.h"
#include "dialogs/setNoteChannelPannel.h"
#include "dialogs/shortcutComponent2.h"
#include "dialogs/zoomHorizontal.h"
#include "editor/ChannelFilterWiring.h"
#include "editor/CurveEditorWiring.h"
#include "editor/CurveWiring.h"
#include "editor/EditorMouseAudition.h"
#include "editor/FileLoading.h"
#include "editor/Footer.h"
#include "editor/GridAreaWiring.h"
#include "editor/GridEditCommit.h"
#include "editor/GridToolHandlers.h"
#include "editor/Header.h"
#include "editor/InterfaceStateKeeper.h"
#include "editor/InterfaceTimer.h"
#include "editor/LoopRangeWiring.h"
#include "editor/PhraseActions.h"
#include "editor/PadPlayback.h"
#include "editor/PhraseBindings.h"
#include "editor/PitchToolHandlers.h"
#include "editor/ProcessorBindings.h"
#include "editor/RecordingBindings.h"
#include "editor/ShowWaiter.h"
#include "editor/StepInputBindings.h"
#include "editor/StickyNoteWiring.h"
#include "editor/ToolToggleBindings.h"
#include "editor/ToolbarWiring.h"
#include "editor/VoiceRangeBindings.h"
#include "editor/ZoomWiring.h"
#include "phrase/PhraseCompent.h"
#include "phrase/channelMapPanel.h"
#include "phrase/makePhrasePanel.h"
#include "pianoroll/WorldCoordinate.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/RigthSideBar.h"
#include "slicer/xFileBrowser.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>
#include <mutex>

class PalvestrumAudioProcessor;

/**
    The plug-in's window. The processor creates one each time the host opens the window
    and the host deletes it when the window closes; one processor sees any number of
    editors over its life, one at a time.

    The constructor builds every panel (floating panels hidden), binds the callback slots,
    gives the window its kept size with a 900 x 600 minimum, posts the first-opening hint
    and the browser-folder call, and starts the 16 ms interface timer. The processor
    reaches the editor only through its `editorEventModel` pointer, which this editor sets
    and clears under the processor's `offlineNotesMutex`; its one slot raised from the
    audio thread (onHostPlayPosition) only stores an atomic.

    Members are declared in the order they are built.

    Message thread only, except as noted.
*/
class PalvestrumAudioProcessorEditor final
    : public juce::AudioProcessorEditor,
      public NoteGridEventModel,            // the callback record the processor and the panels raise
      public WorldCoordinate,               // the editor's copy of the grid's zoom, which sizes new note buttons
      public config::Languge,               // the language service every panel reads its texts from
      private juce::Timer,                  // the 16 ms interface tick, whose work is InterfaceTimer's
      // Each wiring unit sees the editor through its own context only (editor/README.md):
      private ProcessorBindingsContext,     // ProcessorBindings: controls and flags beside processor state
      private PhraseBindingsContext,        // PhraseBindings: the phrase window and the channel dialogs
      private PhraseActionsContext,         // PhraseActions: the grid's phrase commands, the maker's filling, package import
      private ChannelFilterWiringContext,   // ChannelFilterWiring: the grid's channel filter
      private GridEditCommitContext,        // GridEditCommit: grid edits into undo steps and sounding notes
      private GridToolHandlersContext,      // GridToolHandlers: the listening, razor and slash tools
      private EditorMouseAuditionContext,   // EditorMouseAudition: the pitch under a pressed mouse sounds
      private GridAreaWiringContext,        // GridAreaWiring: the page's other slots and the floating panels
      private PitchToolHandlersContext,     // PitchToolHandlers: key snap, mirroring, the chord finder
      private PadPlaybackContext,           // PadPlayback: pads played through the processor, the pad cache
      private CurveWiringContext,           // CurveWiring: notes' curves into controller events and the pad curve store
      private CurveEditorWiringContext,     // CurveEditorWiring: the curve window's opening and its presets
      private FileLoadingContext,           // FileLoading: a MIDI file onto the pads, the start-up reopening
      private LoopRangeWiringContext,       // LoopRangeWiring: the loop range and its timeline flag
      private ToolbarWiringContext,         // ToolbarWiring: the toolbar's panels, modes and REC arming
      private RecordingBindingsContext,     // RecordingBindings: the end of a REC take, its metronome
      private ToolToggleBindingsContext,    // ToolToggleBindings: the toolbar's tool buttons
      private StepInputBindingsContext,     // StepInputBindings: step input
      private VoiceRangeBindingsContext,    // VoiceRangeBindings: the piano roll's tool menu
      private InterfaceStateKeeperContext,  // InterfaceStateKeeper: the window's state across closing it
      private InterfaceTimerContext,        // InterfaceTimer: recorded notes, the play cursor, pad keys
      private StickyNoteWiringContext,      // StickyNoteWiring: sticky notes and the dropped picture
      private ZoomWiringContext             // ZoomWiring: the grid's zoom and the stretch control
{
public:
    explicit PalvestrumAudioProcessorEditor (PalvestrumAudioProcessor& processorToEdit);

    /** Detaches from the processor (under its `offlineNotesMutex`) before any panel goes. */
    ~PalvestrumAudioProcessorEditor() override;

    /** The interface timer's period. */
    static constexpr int timerPeriodMs = 16;

    /** Delay of the editor's tooltips. */
    static constexpr int tooltipDelayMs = 700;

    /** Where the browser-folder call waits, at most twice the hint's limit. */
    static constexpr int rootFolderWaitFactor = 2;

    /** The first-opening hint is posted: not under Bitwig Studio, and only by the first
        window of a plug-in instance. */
    static bool shouldPostStartupHint (bool hostIsBitwig, bool isFirstEditorOpening) noexcept;

    /** The hint's text: text 147, and text 165 in brackets while the MIDI library folder
        is still the user's home folder. */
    static juce::String startupHintText (const config::Languge& texts, bool libraryIsHomeFolder);

    /** Posts the browser-folder call: once the file browser shows (within twice the
        hint's limit) it points the browser at HostVars::browserRootFolder. */
    void AsyncSetRootDir();

    /** The phrase text of the grid's selected notes (empty without a selection); sorts the
        selection by start tick. */
    juce::String Phrase_ltNotes2PhraseDataString();

    /** Applies the piano roll's channel filter (its "Only" state and channel) to every note
        of the grid again. */
    void handleFilterChannelButtonNotes() { channelFilter.applyFilter(); }

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Every press, release and double click in the piano-roll page comes here too, after
        the component under the mouse has handled it: the pitch under the mouse sounds. */
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}

    //==============================================================================
    /** The window's parts by name, for the tests and tools that drive it; where a part
        sits in the window is the editor's own business. Valid for the editor's life. */
    Header& getToolbar() noexcept { return header; }
    Footer& getFooter() noexcept { return footer; }
    xFileBrowser& getFileBrowser() noexcept { return fileBrowser; }
    RigthSideBar& getTrackList() noexcept { return trackList; }
    EditPianoRoll& getPianoRollPage() noexcept { return pianoRollPage; }
    ContentsArea& getContentsArea() noexcept { return pianoRollPage.contentsArea; }
    NoteGrid& getNoteGrid() noexcept { return pianoRollPage.contentsArea.grid; }
    CustomViewport& getGridViewport() noexcept { return pianoRollPage.contentsArea.gridViewport; }
    TimeLineBar& getTimeline() noexcept { return pianoRollPage.contentsArea.timeline; }
    PianoSrollSettingPanelPadArea::PadsFlexPanel& getPadPanel() noexcept { return pianoRollPage.settingsPanel.padArea.padsPanel; }
    PianoSrollSettingPanelBottomArea& getSlicerBar() noexcept { return pianoRollPage.settingsPanel.bottomArea; }
    PianoRollTopPanel& getTopPanel() noexcept { return pianoRollPage.topPanel; }
    SideBar& getKeyboardStrip() noexcept { return pianoRollPage.sideBar; }
    juce::Component& getListeningLight() noexcept { return pianoRollPage.listeningLabel; }
    juce::ImageButton& getToolMenuButton() noexcept { return pianoMenuButton; }
    pianoMenu1& getToolMenu() noexcept { return pianoMenu; }
    zoomHorizontal& getZoomControl() noexcept { return zoomControl; }
    eCurvePanel& getOffsetCurvePanel() noexcept { return offsetCurvePanel; }
    SplineComponent& getCurveEditor() noexcept { return curveEditor; }
    presetComponent& getPresetPanel() noexcept { return presetPanel; }
    MyConfig& getConfigPanel() noexcept { return configPanel; }
    sanFenSunYiPanel& getTuningPanel() noexcept { return tuningPanel; }
    shortcutComponent2& getShortcutPanel() noexcept { return shortcutPanel; }
    introductionImageComponent2& getIntroductionPanel() noexcept { return introductionPanel; }
    messagePanel& getMessageDialog() noexcept { return messageDialog; }
    ltPhrase::PhraseCompent& getPhraseWindow() noexcept { return phraseWindow; }
    ltPhrase::makePhrasePanel& getPhraseMaker() noexcept { return phraseMaker; }
    setNoteChannelPannel& getNoteChannelDialog() noexcept { return noteChannelDialog; }
    ltPhrase::channelMapPanel& getChannelMapDialog() noexcept { return channelMapDialog; }
    juce::TooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }
    juce::BubbleMessageComponent& getBubble() noexcept { return bubbleMessage; }

    /** The wiring units by name (editor/README.md says what each owns). */
    PhraseBindings& getPhraseBindings() noexcept { return phraseBindings; }
    PhraseActions& getPhraseActions() noexcept { return phraseActions; }
    GridEditCommit& getGridEditCommit() noexcept { return gridEditCommit; }
    GridToolHandlers& getGridToolHandlers() noexcept { return gridToolHandlers; }
    EditorMouseAudition& getMouseAudition() noexcept { return mouseAudition; }
    GridAreaWiring& getGridAreaWiring() noexcept { return gridAreaWiring; }
    FileLoading& getFileLoading() noexcept { return fileLoading; }
    ToolbarWiring& getToolbarWiring() noexcept { return toolbarWiring; }
    VoiceRangeBindings& getVoiceRanges() noexcept { return voiceRanges; }
    InterfaceStateKeeper& getStateKeeper() noexcept { return stateKeeper; }
    InterfaceTimer& getInterfaceTimer() noexcept { return interfaceTimer; }
    StickyNoteWiring& getStickyNoteWiring() noexcept { return stickyNoteWiring; }
    ZoomWiring& getZoomWiring() noexcept { return zoomWiring; }
    CurveWiring& getCurveWiring() noexcept { return curveWiring; }
    CurveEditorWiring& getCurveEditorWiring() noexcept { return curveEditorWiring; }

    /** The handlers' working flags: pads wait for the first file; the first file has been
        handled; the interface timer starts a new step-input run with the next note. */
    bool isPadTriggerHeld() const noexcept { return holdPadTrigger; }
    bool hasHandledFirstFile() const noexcept { return hasLoadedFile; }
    bool& stepInputRestart() override { return isStepInputRestart; }

private:
    //==============================================================================
    // The window's composition, in the order it is built.
    PalvestrumAudioProcessor& processorRef;

    /** Set before any panel is built: a text box measures the text it is given with its
        font, and the face found then stays that font's face. Built later, the help panels'
        boxes would keep JUCE's own default face, which has no CJK glyphs. */
    const bool isDefaultTypefaceInstalled = installDefaultTypeface();

    /** The handlers that read and write processor state; they capture this object, so it
        is built before and destroyed after every panel whose slots they fill. */
    ProcessorBindings processorBindings { processorRef, *this };

    /** The phrase window's and the channel dialogs' handlers; built before and destroyed
        after the panels whose slots they fill. */
    PhraseBindings phraseBindings { processorRef, *this };
    /** The grid's phrase commands, the phrase maker's filling and the package import; it
        keeps the notes the maker's pad shows, so it outlives the maker. */
    PhraseActions phraseActions { *this };

    /** The grid's channel filter; built before and destroyed after the top panel it binds. */
    ChannelFilterWiring channelFilter { *this };

    /** Grid edits to undo snapshots and to the notes that sound; the grid's tools; the
        mouse audition; the rest of the page's wiring. Built before the panels they bind. */
    GridEditCommit gridEditCommit { processorRef, *this };
    GridToolHandlers gridToolHandlers { processorRef, *this };
    EditorMouseAudition mouseAudition { processorRef, *this };
    GridAreaWiring gridAreaWiring { *this };
    PitchToolHandlers pitchTools { *this };
    /** Pad playback and the pad note cache; file loading, the browser root and the pad
        restore. Built before and destroyed after the panels whose slots they fill. */
    PadPlayback padPlayback { processorRef, *this };
    FileLoading fileLoading { processorRef, *this };
    /** The notes' curves: their controller events, the per-pad curve store, the copy
        commands. Built before and destroyed after the panels whose slots it fills. */
    CurveWiring curveWiring { processorRef, *this };
    /** The curve window's opening, its first slide and its presets. */
    CurveEditorWiring curveEditorWiring { *this };

    std::unique_ptr<juce::ComponentBoundsConstrainer> sizeConstrainer;
    juce::TooltipWindow tooltipWindow { nullptr, tooltipDelayMs };
    MyConfig configPanel { this };
    int startupWaitStepMs = 50;
    int startupWaitLimitMs = 5000;
    SplineComponent curveEditor { this };
    presetComponent presetPanel { this };
    eCurvePanel offsetCurvePanel;
    Header header { this };
    Footer footer { this };

    xFileBrowser fileBrowser { this };
    EditPianoRoll pianoRollPage { this };
    RigthSideBar trackList;

    /** The loop range as the timeline and its flag set it. */
    LoopRangeWiring loopRangeWiring { processorRef, *this };

    juce::BubbleMessageComponent bubbleMessage;

    // Working state of the handlers.
    bool holdPadTrigger = true;
    bool hasLoadedFile = false;

    sanFenSunYiPanel tuningPanel { this };
    introductionImageComponent2 introductionPanel { this };
    shortcutComponent2 shortcutPanel { this };
    /** The large message box that panels and the toolbar fill through requestShowPanel. */
    messagePanel messageDialog { this };
    ltPhrase::PhraseCompent phraseWindow { this, &processorRef.phraseFilterContext };
    ltPhrase::makePhrasePanel phraseMaker { &phraseWindow, this };
    zoomHorizontal zoomControl;
    setNoteChannelPannel noteChannelDialog { this };
    ltPhrase::channelMapPanel channelMapDialog { this };
    bool isMenuButtonPlaced = false;

    /** The editor's height at its last layout (0 before the first): the phrase window keeps
        its distance from the bottom edge when the height changes. */
    int laidOutHeight = 0;
    juce::ImageButton pianoMenuButton;
    pianoMenu1 pianoMenu { this };

    /** The interface timer starts a new step-input run with the next recorded note. */
    bool isStepInputRestart = true;

    // The toolbar's and the piano menu's handlers: destroyed before the panels they reach.
    ToolbarWiring toolbarWiring { *this };
    RecordingBindings recording { processorRef, *this };
    ToolToggleBindings toolToggles { *this };
    StepInputBindings stepInput { *this };
    VoiceRangeBindings voiceRanges { *this };

    /** Keeps the interface state when the window closes and restores it once in the next. */
    InterfaceStateKeeper stateKeeper { processorRef, *this };

    /** The body of the 16 ms interface timer. */
    InterfaceTimer interfaceTimer { processorRef, *this };

    StickyNoteWiring stickyNoteWiring { *this };
    ZoomWiring zoomWiring { *this };

    //==============================================================================
    // juce::Timer
    void timerCallback() override;

    //==============================================================================
    // The units' contexts. Lookups every unit shares (EditorLookups):
    NoteGrid* findNoteGrid() override;
    juce::Array<MidiClipButton*> findPads() override;

    // Parts that several units name:
    Header& toolbar() override { return header; }
    NoteGridEventModel& editorRecord() override { return *this; }
    juce::String text (const char* textId) override;
    WorldCoordinate& editorZoom() override { return *this; }
    ContentsArea* findContentsArea() override;
    stickerManager& stickers() override { return processorRef.stickers; }
    juce::Image& droppedImage() override { return processorRef.droppedImage; }
    bool& padTriggerHold() override { return holdPadTrigger; }
    bool& firstFileHandled() override { return hasLoadedFile; }
    juce::Rectangle<int> gridViewportBounds() override;
    void repaintGrid() override;

    // ProcessorBindingsContext
    juce::ComboBox* findTransposeBox() override;
    bool& transposeStepsUp() override;
    juce::Button* findArpButton() override { return &header.arpButton; }
    bool& browserOpenedByUser() override { return fileBrowser.openedByUser; }
    juce::ComboBox* findKeyBox() override;
    juce::ComboBox* findModeBox() override;
    juce::Button* findPhraseKeyMatchButton() override { return &phraseWindow.keyMatchButton; }

    // ChannelFilterWiringContext
    juce::Button& channelFilterToggle() override;
    juce::ComboBox& channelFilterBox() override;
    bool& channelFilterFlag() override { return processorRef.isChannelFilterOn; }

    // CurveWiringContext
    NoteButton* curveEditorNote() override;
    NoteButton* curveEditorMarkedNote() override;
    int curveEditorType() override;
    bool hasSelectedCurveMarkers() override;
    void waitForCurveEditorUpdate() override;
    void emptyCurveEditorPanel() override;

    // CurveEditorWiringContext
    SplineComponent& curveEditorWindow() override { return curveEditor; }
    presetComponent& curvePresetPanel() override { return presetPanel; }

    // PhraseBindingsContext
    juce::Component* findPianoRollPage() override { return &pianoRollPage; }
    juce::Button* findMidiChannelToggle() override { return &header.midiChannelButton; }
    juce::Button* findPhraseLibraryToggle() override { return &header.phraseButton; }
    config::Languge& language() override { return *this; }

    // PhraseActionsContext
    ltPhrase::PhraseCompent* findPhraseWindow() override { return &phraseWindow; }
    ltPhrase::makePhrasePanel* findPhraseMaker() override { return &phraseMaker; }
    bool fillPhraseMaker() override;
    int barsPerClip() override { return processorRef.barsPerClip; }

    // GridToolHandlersContext, EditorMouseAuditionContext, GridAreaWiringContext
    eCurvePanel* findOffsetCurvePanel() override { return &offsetCurvePanel; }
    ltMidi::ltMidiNote& auditionRecord() override { return mouseAudition.auditionNote; }
    SideBar* findKeyboardStrip() override;
    juce::Component* findListeningIndicator() override;
    juce::Component* findFloatingPanel (NoteGridEventModel::ComponentName panel) override;
    const juce::OwnedArray<ltMidi::ltMidiNote>& selectedPadNotes() override { return processorRef.selectedClipNotes; }
    bool channelDialogShowsArticulations() override { return processorRef.useArcNamesForChannel; }

    // PitchToolHandlersContext
    void showGridBubble (const juce::String& text) override;
    void carryNoteCurves (int pad, const std::vector<ltMidi::PadCurveStore::IdChange>& changes) override;

    // PadPlaybackContext, FileLoadingContext, LoopRangeWiringContext
    RunTimeMonitor* findRunTimeMonitor() override;
    void queueNoteCurvesLocked (const juce::Array<NoteButton*>& startingNotes) override;
    xFileBrowser& browserPanel() override { return fileBrowser; }
    EditPianoRoll& pianoRollPanel() override { return pianoRollPage; }
    RigthSideBar& trackListPanel() override { return trackList; }
    void clearLoopRange() override { loopRangeWiring.setLoopRange (0.0, 0.0); }
    TimeLineBar& timeline() override;
    NoteGridEventModel& padPanelRecord() override;

    // ToolbarWiringContext, RecordingBindingsContext, ToolToggleBindingsContext, StepInputBindingsContext
    NoteGridEventModel& pianoRollPageRecord() override { return pianoRollPage; }
    MyConfig& settingsPanel() override { return configPanel; }
    sanFenSunYiPanel& tuningDialog() override { return tuningPanel; }
    juce::Component& shortcutHelp() override { return shortcutPanel; }
    juce::Component& introductionHelp() override { return introductionPanel; }
    void repaintRecordingIndicator() override;
    MidiRecorder& recRecorder() override { return *processorRef.recMidiRecorder; }
    bool& playCursorModeFlag() override { return processorRef.playCursorMode; }
    bool& listeningFlag() override { return processorRef.isListening; }
    bool& razorFlag() override { return processorRef.isRazorMode; }
    bool& slashFlag() override { return processorRef.isSlashMode; }
    void lockShownPad() override { toolbarWiring.lockShownPad(); }
    bool& stepInputFlag() override { return processorRef.isStepInputOn; }
    MidiRecorder& stepRecorder() override { return *processorRef.midiRecorder2; }

    // VoiceRangeBindingsContext
    juce::AudioProcessorEditor& editorWindow() override { return *this; }
    pianoMenu1& toolMenu() override { return pianoMenu; }
    juce::Button& toolMenuButton() override { return pianoMenuButton; }
    void repaintGridAndKeyboard() override;
    std::array<std::pair<juce::int32, juce::int32>, 4>& fourPartRanges() override { return processorRef.fourPartRanges; }
    std::array<bool, 4>& voiceRangeShown() override { return processorRef.voiceRangeShown; }

    // InterfaceStateKeeperContext, InterfaceTimerContext
    PianoSrollSettingPanelBottomArea* findSlicerBar() override;
    juce::String& browserFilePath() override { return fileBrowser.currentFilePath; }
    int& selectedTrack() override { return trackList.selectedTrack; }
    int& browserTrack() override { return fileBrowser.midiFile.selectedTrack; }
    std::mutex& padSnapshotMutex() override { return padPlayback.padSnapshotMutex; }
    void snapshotPadsLocked() override { padPlayback.snapshotPadsToCacheLocked(); }
    void savePadContexts() override { fileLoading.savePadsContext2(); }
    void setGridZoomX (float zoomX) override;
    bool isGridShowing (NoteGrid& grid) override { return grid.isShowing(); }

    // StickyNoteWiringContext, ZoomWiringContext
    juce::AudioProcessorEditor* editorForNotes() override { return this; }
    zoomHorizontal& stretchControl() override { return zoomControl; }
    std::atomic<float>& keptHorizontalZoom() override { return processorRef.horizontalZoom; }
    float& keptVerticalZoom() override { return processorRef.verticalZoom; }

    //==============================================================================
    void addPanels();
    void placePhrasePanels();
    void bindEditorRecord();
    void bindGridArea();
    void setToolbarTogglesFromProcessor();
    void postStartupCalls();
    static bool installDefaultTypeface();

    /** Shows `text` in the editor's bubble pointing at `area` (editor coordinates); it
        stays until the next mouse click. */
    void showBubbleAt (juce::Rectangle<int> area, const juce::String& text);

    // Declared last: it stops before anything it reaches is destroyed.
    ShowWaiter hintWait;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PalvestrumAudioProcessorEditor)
};
