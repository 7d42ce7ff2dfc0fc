#pragma once

#include "core/Languge.h"
#include "core/NoteGridEventModel.h"
#include "curves/SplineComponent.h"
#include "dialogs/MyConfig.h"
#include "dialogs/eCurvePanel.h"
#include "dialogs/messagePanel.h"
#include "dialogs/pianoMenu1.h"
#include "dialogs/sanFenSunYiPanel.h"
#include "dialogs/setNoteChannelPannel.h"
#include "dialogs/zoomHorizontal.h"
#include "editor/EditorMouseAudition.h"
#include "editor/EditorPanelsContext.h"
#include "editor/Footer.h"
#include "editor/GridAreaWiring.h"
#include "editor/GridEditCommit.h"
#include "editor/GridToolHandlers.h"
#include "editor/FileLoading.h"
#include "editor/Header.h"
#include "editor/InterfaceStateKeeper.h"
#include "editor/InterfaceTimer.h"
#include "editor/LoopRangeWiring.h"
#include "editor/PhraseBindings.h"
#include "editor/PadPlayback.h"
#include "editor/ProcessorBindings.h"
#include "editor/RecordingBindings.h"
#include "editor/ShowWaiter.h"
#include "editor/StepInputBindings.h"
#include "editor/ToolToggleBindings.h"
#include "editor/ToolbarWiring.h"
#include "editor/VoiceRangeBindings.h"
#include "dialogs/introductionImageComponent2.h"
#include "dialogs/shortcutComponent2.h"
#include "editor/StickyNoteWiring.h"
#include "editor/ZoomWiring.h"
#include "core/PluginProcessor.h"
#include "phrase/PhraseCompent.h"
#include "phrase/channelMapPanel.h"
#include "phrase/makePhrasePanel.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/RigthSideBar.h"
#include "slicer/xFileBrowser.h"
#include "pianoroll/WorldCoordinate.h"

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
class PalvestrumAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                             public NoteGridEventModel,
                                             public WorldCoordinate,
                                             private juce::Timer,
                                             public config::Languge,
                                             private ProcessorBindingsContext,
                                             private PhraseBindingsContext,
                                             private GridEditCommitContext,
                                             private GridToolContext,
                                             private EditorMouseAuditionContext,
                                             private GridAreaContext,
                                             private PadPlaybackContext,
                                             private FileLoadingContext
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

    /** Applies the piano roll's channel filter (its "Only" state and channel) to every note
        of the grid again. */
    void handleFilterChannelButtonNotes();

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
    PalvestrumAudioProcessor& processorRef;

    /** The handlers that read and write processor state; they capture this object, so it
        is built before and destroyed after every panel whose slots they fill. */
    ProcessorBindings processorBindings { processorRef, *this };

    /** The phrase window's and the channel dialogs' handlers; built before and destroyed
        after the panels whose slots they fill. */
    PhraseBindings phraseBindings { processorRef, *this };
    /** Grid edits to undo snapshots and to the notes that sound; the grid's tools; the
        mouse audition; the rest of the page's wiring. Built before the panels they bind. */
    GridEditCommit gridEditCommit { processorRef, *this };
    GridToolHandlers gridToolHandlers { processorRef, *this };
    EditorMouseAudition mouseAudition { processorRef, *this };
    GridAreaWiring gridAreaWiring { processorRef, *this };
    /** Pad playback and the pad note cache; file loading, the browser root and the pad
        restore. Built before and destroyed after the panels whose slots they fill. */
    PadPlayback padPlayback { processorRef, *this };
    FileLoading fileLoading { processorRef, *this };

    std::unique_ptr<juce::ComponentBoundsConstrainer> sizeConstrainer;
    juce::TooltipWindow tooltipWindow { nullptr, tooltipDelayMs };
    MyConfig configPanel { this };
    int startupWaitStepMs = 50;
    int startupWaitLimitMs = 5000;
    SplineComponent curveEditor { this };
    eCurvePanel offsetCurvePanel;
    Header header { this };
    Footer footer { this };

    xFileBrowser fileBrowser { this };
    EditPianoRoll pianoRollPage { this };
    RigthSideBar trackList;

    /** The loop range as the timeline and its flag set it; built after the page it binds. */
    LoopRangeWiring loopRangeWiring { processorRef,
                                      { pianoRollPage.contentsArea.timeline, pianoRollPage.contentsArea.grid,
                                        pianoRollPage.settingsPanel.padArea.padsPanel,
                                        [this] (const juce::String& componentId) { return findComponentById (componentId); } } };

    juce::BubbleMessageComponent bubbleMessage;
    std::mutex padSnapshotMutex;

    // Working state of the handlers.
    bool editorFlagB = true;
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
    juce::ImageButton pianoMenuButton;
    pianoMenu1 pianoMenu { this };

    /** The interface timer starts a new step-input run with the next recorded note. */
    bool isStepInputRestart = true;

    // The toolbar's and the piano menu's handlers; built after every panel they reach.
    ToolbarWiring toolbarWiring { processorRef,
                                  { header, *this, pianoRollPage, [this] { return findNoteGrid(); }, configPanel,
                                    tuningPanel, shortcutPanel, introductionPanel,
                                    [this] (int padIndex) { return findPad (padIndex); },
                                    [this] { pianoRollPage.topPanel.runTimeMonitor.repaint(); } } };
    RecordingBindings recording { processorRef, { header, [this] { return findNoteGrid(); } } };
    ToolToggleBindings toolToggles { processorRef, { header, [this] { return findNoteGrid(); } } };
    StepInputBindings stepInput { processorRef,
                                  { header, [this] { return findNoteGrid(); }, [this] { toolbarWiring.lockShownPad(); },
                                    isStepInputRestart, [this] { return findChannelFilterBox(); },
                                    {} /* the grid's channel filtering comes with the channel panels */ } };
    VoiceRangeBindings voiceRanges { processorRef,
                                     { *this, pianoMenu, pianoMenuButton, [this] { return gridViewportBounds(); },
                                       [this] { repaintGrid(); },
                                       [this]
                                       {
                                           repaintGrid();
                                           pianoRollPage.sideBar.keyboard.repaint();
                                       } } };

    /** The panels as the handlers below see them; built after every panel it names. */
    EditorPanelsContext panelsContext { { *this, *this, *this, header, pianoRollPage, fileBrowser, trackList,
                                          zoomControl, hasLoadedFile, padPlayback, fileLoading } };

    /** Keeps the interface state when the window closes and restores it once in the next. */
    InterfaceStateKeeper stateKeeper { processorRef, panelsContext, padSnapshotMutex };

    /** The body of the 16 ms interface timer. */
    InterfaceTimer interfaceTimer { processorRef, panelsContext };

    StickyNoteWiring stickyNoteWiring { processorRef, panelsContext };
    ZoomWiring zoomWiring { processorRef, panelsContext };

private:
    //==============================================================================
    // juce::Timer
    void timerCallback() override;

    //==============================================================================
    // ProcessorBindingsContext
    NoteGrid* findNoteGrid() override;
    juce::ComboBox* findTransposeBox() override;
    bool& transposeStepsUp() override { return pianoRollPage.settingsPanel.bottomArea.transposeStepsUp; }
    juce::ComboBox* findChannelFilterBox() override;
    juce::Button* findArpButton() override { return &header.arpButton; }
    bool& spareFlagB() override { return editorFlagB; }
    bool& padTriggerHold() override { return holdPadTrigger; }
    bool& firstFileHandled() override { return hasLoadedFile; }
    bool& browserOpenedByUser() override { return fileBrowser.openedByUser; }
    juce::ComboBox* findKeyBox() override { return &pianoRollPage.settingsPanel.bottomArea.keyCombo; }
    juce::ComboBox* findModeBox() override { return &pianoRollPage.settingsPanel.bottomArea.modeCombo; }
    juce::Button* findPhraseKeyMatchButton() override { return &phraseWindow.keyMatchButton; }

    //==============================================================================
    // PadPlaybackContext
    juce::Array<MidiClipButton*> padList() override;
    TimeLineBar* findTimeline() override { return &pianoRollPage.contentsArea.timeline; }
    juce::Component* findComponentById (const juce::String& componentId) override;
    RunTimeMonitor* findRunTimeMonitor() override { return &pianoRollPage.topPanel.runTimeMonitor; }
    std::mutex& editorMutex() override { return padSnapshotMutex; }

    //==============================================================================
    // FileLoadingContext
    xFileBrowser& browserPanel() override { return fileBrowser; }
    EditPianoRoll& pianoRollPanel() override { return pianoRollPage; }
    RigthSideBar& trackListPanel() override { return trackList; }
    juce::String text (const char* textId) override;

    //==============================================================================
    // PhraseBindingsContext
    juce::Component* findPianoRollPage() override { return &pianoRollPage; }
    juce::Button* findMidiChannelToggle() override { return &header.midiChannelButton; }
    juce::Button* findPhraseLibraryToggle() override { return &header.phraseButton; }
    config::Languge& language() override { return *this; }
    NoteGridEventModel& editorRecord() override { return *this; }
    // GridEditCommitContext, GridToolContext, EditorMouseAuditionContext, GridAreaContext
    juce::OwnedArray<MidiClipButton>* findPads() override;
    eCurvePanel* findOffsetCurvePanel() override { return &offsetCurvePanel; }
    ltMidi::ltMidiNote& auditionRecord() override { return mouseAudition.auditionNote; }
    const config::Languge* texts() override { return this; }
    SideBar* findKeyboardStrip() override { return &pianoRollPage.sideBar; }
    juce::Component* findListeningIndicator() override { return &pianoRollPage.listeningLabel; }
    juce::Component* findFloatingPanel (NoteGridEventModel::ComponentName panel) override;
    juce::Component* findCurveEditor() override { return &curveEditor; }
    void bindGridArea();

    //==============================================================================
    void addPanels();
    void placePhrasePanels();
    void bindEditorRecord();
    void setToolbarTogglesFromProcessor();
    void postStartupCalls();
    void installDefaultTypeface();

    /** The grid's viewport in editor coordinates; the piano-roll page's bounds until the
        page holds a grid. */
    juce::Rectangle<int> gridViewportBounds();

    /** The pad with this pad index, or nullptr. */
    MidiClipButton* findPad (int padIndex);

    /** Repaints the note grid when there is one. */
    void repaintGrid();

    /** Shows `text` in the editor's bubble pointing at `area` (editor coordinates); it
        stays until the next mouse click. */
    void showBubbleAt (juce::Rectangle<int> area, const juce::String& text);

    // Declared last: it stops before anything it reaches is destroyed.
    ShowWaiter hintWait;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PalvestrumAudioProcessorEditor)
};
