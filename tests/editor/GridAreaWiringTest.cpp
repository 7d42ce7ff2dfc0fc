/*
 * Checks how the editor connects its grid area: which callback slots are bound on the grid and the
 * parts around it, and what happens when they are called. The tests raise a request on one record,
 * such as the grid or the toolbar, and read the effect elsewhere, in a panel's visibility or text
 * or in the processor. Simulated button clicks are posted, so the message loop has to run before
 * their effect can be read.
 */
#include "tests/editor/GridEditFixture.h"

#include <vector>

class GridAreaWiringTest : public GridEditFixture
{
protected:
    using Slot = NoteGridEventModel::Slot;

    // A failed check prints the slot's name and the loop goes on, so one run lists every slot that
    // is missing.
    static void expectBound (const NoteGridEventModel& record, std::initializer_list<Slot> slots)
    {
        for (const auto slot : slots)
            EXPECT_TRUE (record.isSlotBound (slot)) << NoteGridEventModel::slotNames[(size_t) NoteGridEventModel::indexOf (slot)];
    }
};

TEST_F (GridAreaWiringTest, EverySlotThePageRaisesIntoTheEditorIsBound)
{
    auto& contents = editor->getContentsArea();

    expectBound (grid(), {
        Slot::applyKeyMatchScale, Slot::setGridTickScale, Slot::getEditorFlagA, Slot::copyProcessorNotes,
        Slot::getCurrentClipIndex, Slot::setGridClipIndex, Slot::setPlayCursorX, Slot::setEditorFlagB,
        Slot::onGridNotesRendered, Slot::copyClipNotesA, Slot::loadClipIntoGrid, Slot::insertGeneratedNotes,
        Slot::setProcessorString, Slot::openCcCurveEditor, Slot::closeCcCurveEditor, Slot::isCcCurveEditorVisible,
        Slot::slotIntFromGridA, Slot::onGridNoteEdited, Slot::touchPadPitchBends, Slot::applyCcCurvePoints,
        Slot::showComponentForNote, Slot::onNoteButtonEnter, Slot::onNoteButtonExit, Slot::getEditorFlagC,
        Slot::syncPadNoteCache, Slot::gridCommandA, Slot::gridCommandB, Slot::gridCommandC, Slot::gridCommandD,
        Slot::openChordLookup, Slot::detectNotesFromAudio, Slot::setGridFlagG, Slot::deleteSelectedNotes,
        Slot::undoRedoNotes, Slot::getUndoManager, Slot::pushUndoNotes, Slot::pushUndoSnapshot, Slot::commitNoteEdit,
        Slot::requestShowPanel, Slot::togglePhraseLibrary, Slot::cycleSpeedChoice, Slot::setDroppedImage,
        Slot::getDroppedImage, Slot::onPhraseAction, Slot::isRecRecording, Slot::setGridFlagQ,
        Slot::isRecordMetronomeOn, Slot::setQuantizeSnapFlag, Slot::isQuantizeSnapFlag, Slot::isListeningOn,
        Slot::getPlayCursorMode, Slot::isRazorModeOn, Slot::isSlashModeOn, Slot::onNoteDrawPreview,
        Slot::addDrawnNote, Slot::selectNotesByRubberBand, Slot::showNoteHint, Slot::gridCommandT,
        Slot::isScaleNote, Slot::getVoiceRange, Slot::importPhrasePackage, Slot::isLoopRangeOn, Slot::getPlayPositionParts,
        Slot::showBubbleMessage, Slot::showBubbleMessageAt, Slot::getTempo, Slot::getSampleRate,
        Slot::getPlayPosition, Slot::getGridIntM, Slot::setReturnCursorX, Slot::getReturnCursorX,
        Slot::recomputeTickDuration, Slot::getTickDuration, Slot::finishRecording, Slot::playMetronomeClick });

    expectBound (contents, { Slot::onGridZoomChanged });
    expectBound (contents.gridViewport, { Slot::layoutViewportZoom, Slot::getEditorIntS, Slot::applyWheelZoom,
                                          Slot::getGridZoom, Slot::getEditorIntR });
    expectBound (contents.timeline, { Slot::isLoopAreaEnabled, Slot::getLoopAreaValue, Slot::setLoopRange });
    expectBound (grid().playCursorLine, { Slot::requestEditorDetach });
    // The keyboard is a record of its own: binding these two slots on the grid does not bind them
    // here.
    expectBound (editor->getKeyboardStrip().keyboard, { Slot::isScaleNote, Slot::getVoiceRange });
    expectBound (editor->getSlicerBar(), { Slot::getSlicerFlagF });
    expectBound (editor->getTopPanel().runTimeMonitor, { Slot::isRecRecording });
    // Several of these slots are also in the grid's list. Each record holds its own handlers, so
    // both have to be checked.
    expectBound (*editor, {
        Slot::pushPendingNoteChange, Slot::rebuildPadNoteCache, Slot::syncPadNoteCache, Slot::showBubbleMessage,
        Slot::showBubbleMessageAt, Slot::showHelpPanel, Slot::requestShowPanel, Slot::getGridZoom,
        Slot::setPlayCursorX, Slot::getReturnCursorX, Slot::setReturnCursorX, Slot::getEditorFlagB,
        Slot::getGridIntM, Slot::getEditorIntR, Slot::playMetronomeClick });
}

TEST_F (GridAreaWiringTest, PanelRequestsFromTheGridShowAndHideTheEditorsPanels)
{
    struct Case
    {
        NoteGridEventModel::ComponentName panel;
        bool show;
        const char* text;
        bool zoomVisible, offsetCurveVisible, messageVisible;
    };

    // The rows run in order on one editor, so each starts from the state the row before left. The
    // zoom control follows the flag. The curve and message panels flip on each request: "First"
    // shows the box, "Second" hides it, and "Third" shows it again although its flag is false.
    const std::vector<Case> steps {
        { NoteGridEventModel::ZoomHorizontal, true, "", true, false, false },
        { NoteGridEventModel::ZoomHorizontal, true, "", true, false, false },  // shown stays shown
        { NoteGridEventModel::ECurvePanel, true, "", true, true, false },
        { NoteGridEventModel::ECurvePanel, true, "", true, false, false },     // a second request hides it
        { NoteGridEventModel::MessagePanel, true, "First", true, false, true },
        { NoteGridEventModel::MessagePanel, true, "Second", true, false, false }, // a toggle, the text in place
        { NoteGridEventModel::MessagePanel, false, "Third", true, false, true },  // the flag is not read
        { NoteGridEventModel::ZoomHorizontal, false, "", false, false, true },
    };

    for (const auto& step : steps)
    {
        grid().requestShowPanel (step.panel, step.show, step.text);
        EXPECT_EQ (editor->getZoomControl().isVisible(), step.zoomVisible);
        EXPECT_EQ (editor->getOffsetCurvePanel().isVisible(), step.offsetCurveVisible);
        EXPECT_EQ (editor->getOffsetCurvePanel().isCurveTimerRunning(), step.offsetCurveVisible) << "the marker runs only while shown";
        EXPECT_EQ (editor->getMessageDialog().isVisible(), step.messageVisible);

        // The text is replaced even by the request that hides the box.
        if (step.panel == NoteGridEventModel::MessagePanel)
            EXPECT_EQ (editor->getMessageDialog().textBox.getText(), step.text);
    }
}

TEST_F (GridAreaWiringTest, MessageBoxOpensAtTheTopLeftOverEverythingAndItsCloseButtonHidesIt)
{
    auto& box = editor->getMessageDialog();
    EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (box.getParentComponent(), editor.get());
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 0, 700, 500));

    // The toolbar's requests take the same way as the grid's.
    editor->getToolbar().requestShowPanel (NoteGridEventModel::MessagePanel, true, "Tuning help");
    EXPECT_TRUE (box.isVisible());
    EXPECT_EQ (box.textBox.getText(), "Tuning help");

    // In front of every panel; only the framework's always-on-top children (tooltips, the
    // resizer corner) stay above it.
    for (auto i = editor->getIndexOfChildComponent (&box) + 1; i < editor->getNumChildComponents(); ++i)
        EXPECT_TRUE (editor->getChildComponent (i)->isAlwaysOnTop()) << i;

    // The click is delivered by the message loop, so the box is still visible until the next line
    // has run.
    box.closeButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (box.isVisible());
}

TEST_F (GridAreaWiringTest, GridAndKeyboardTintTheVoicesTheMenuShows)
{
    auto& keyboard = editor->getKeyboardStrip().keyboard;
    // Four different ranges, so an answer taken from the wrong voice cannot pass.
    processor->fourPartRanges = { { { 55, 105 }, { 48, 88 }, { 36, 84 }, { 28, 72 } } };
    // Taken before a voice is shown, as the picture to compare with after the menu choice.
    const auto hidden = grid().createComponentSnapshot (grid().getLocalBounds());

    editor->getToolMenu().voiceButton (1)->onClick(); // the viola

    struct Case
    {
        int part;
        bool shown;
        juce::Range<int> range;
    };

    const Case cases[] {
        { 0, false, { 55, 105 } }, { 1, true, { 48, 88 } }, { 3, false, { 28, 72 } },
        { -1, false, { 55, 105 } }, { 4, false, { 55, 105 } }, // other values read the first voice
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.part);
        // isScaleNote answers here whether the voice with that index is shown, not whether a key
        // belongs to a scale.
        EXPECT_EQ (grid().isScaleNote (c.part), c.shown);
        EXPECT_EQ (grid().getVoiceRange (c.part), c.range);
        EXPECT_EQ (keyboard.isScaleNote (c.part), c.shown);
        EXPECT_EQ (keyboard.getVoiceRange (c.part), c.range);
    }

    const auto shown = grid().createComponentSnapshot (grid().getLocalBounds());
    bool tinted = false;

    // Reads two columns on every third pixel row and stops after the first row that differs; one
    // changed pixel is enough to show that the tint was painted.
    for (int y = 0; y < shown.getHeight() && ! tinted; y += 3)
        for (const auto x : { shown.getWidth() / 3 + 7, shown.getWidth() / 2 + 5 })
            tinted = tinted || shown.getPixelAt (x, y) != hidden.getPixelAt (x, y);

    EXPECT_TRUE (tinted) << "the grid paints the viola's rows";

    // The keyboard keeps its own copies: handlers bound on the grid later leave them.
    grid().getVoiceRange = [] (int) { return juce::Range<int> (40, 50); };
    grid().isScaleNote = [] (int) { return true; };
    // The grid now answers 40 to 50 and true, while the keyboard still gives the viola's 48 to 88
    // and reports voice 0 as hidden.
    EXPECT_EQ (keyboard.getVoiceRange (1), juce::Range<int> (48, 88));
    EXPECT_FALSE (keyboard.isScaleNote (0));
}

TEST_F (GridAreaWiringTest, ChannelFilterToggleAndZoomQueriesFollowTheEditor)
{
    auto& toggle = editor->getTopPanel().onlyChannelToggle;

    // Two clicks, first on and then off, so the test relies on the filter being off at the start.
    for (const auto expected : { true, false })
    {
        toggle.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (processor->isChannelFilterOn, expected);
        EXPECT_EQ (toggle.getToggleState(), expected);
    }

    // Different values on the two axes, so a swapped answer would show: true asks for the
    // horizontal zoom, false for the vertical.
    grid().zoomX = 3.0f;
    grid().zoomY = 0.5f;
    auto& viewport = editor->getGridViewport();
    EXPECT_EQ (viewport.getGridZoom (true), 3.0f);
    EXPECT_EQ (viewport.getGridZoom (false), 0.5f);
}

TEST_F (GridAreaWiringTest, ChannelDialogAndPhraseMakerOpenOnSelectedNotesOnly)
{
    std::vector<juce::String> bubbles;
    // Replaces the editor's bubble handler to collect the texts, so the grid's requests have to go
    // through the editor's record to be counted.
    editor->showBubbleMessage = [&bubbles] (juce::Component*, juce::String text) { bubbles.push_back (text); };

    // The last value of each note is its channel, so selecting note 2 must open the dialog on
    // channel 9.
    show (padWith (0, { { 1, 60, 0, 96, 5 }, { 2, 62, 96, 192, 9 } }));
    auto& dialog = editor->getNoteChannelDialog();
    auto& maker = editor->getPhraseMaker();

    // Nothing selected: a bubble asks for notes and neither panel opens.
    grid().requestShowPanel (NoteGridEventModel::NoteChannelPanel, true, {});
    grid().requestShowPanel (NoteGridEventModel::MakePhrasePanel, true, {});
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_FALSE (maker.isVisible());
    ASSERT_EQ (bubbles.size(), 2u);
    // The two panels ask in different words, so the user can tell which request was refused.
    EXPECT_NE (bubbles[0], bubbles[1]);

    grid().noteButtonManager.userSelectedArray.add (buttonFor (2));
    grid().requestShowPanel (NoteGridEventModel::NoteChannelPanel, true, {});
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.getSelectedChannel(), 9);
    // A second request hides the channel dialog even though its flag is true, while the phrase
    // maker below is hidden by a false flag.
    grid().requestShowPanel (NoteGridEventModel::NoteChannelPanel, true, {});
    EXPECT_FALSE (dialog.isVisible());

    grid().requestShowPanel (NoteGridEventModel::MakePhrasePanel, true, {});
    EXPECT_TRUE (maker.isVisible());
    grid().requestShowPanel (NoteGridEventModel::MakePhrasePanel, false, {});
    EXPECT_FALSE (maker.isVisible());

    for (const auto expected : { true, false })
    {
        grid().requestShowPanel (NoteGridEventModel::ChannelMapPanel, true, {});
        EXPECT_EQ (editor->getChannelMapDialog().isVisible(), expected);
    }

    // Still the two from before the selection: with a note selected, no request raises a bubble.
    EXPECT_EQ (bubbles.size(), 2u);
}

TEST_F (GridAreaWiringTest, StandInsNeverReplaceTheHandlersOfOtherFeatures)
{
    // The grid area binds before the toolbar and the phrase window, and after them in a
    // rebind; either way their handlers stay.
    show (padWith (0, { { 1, 60 } }));

    // The first round checks the order in which the editor was built, the second the state after
    // the rebind at the end of the first.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        // The call is a toggle, so the window has to be hidden first; an open one would be closed
        // by the right handler.
        editor->getPhraseWindow().setVisible (false);
        grid().togglePhraseLibrary();
        EXPECT_TRUE (editor->getPhraseWindow().isVisible());

        editor->getShortcutPanel().setVisible (false);
        editor->showHelpPanel (true);
        EXPECT_TRUE (editor->getShortcutPanel().isVisible());

        // Binds both records again over handlers that the toolbar and the phrase window have
        // already set, which is the order that could overwrite them.
        editor->getGridAreaWiring().bindEditorRecord (*editor);
        editor->getGridAreaWiring().bindGridRecord (grid(), *editor);
    }
}
