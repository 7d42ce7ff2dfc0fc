/*
 * Opens the plugin's editor on a processor and checks its size, the order and visibility of its
 * children, its layout and its texts. The fixture has already opened one editor when a test
 * begins, and openEditor() opens another on the same processor. Whatever must outlast a window,
 * such as its size or the state of a toggle, therefore has to be kept by the processor. Several
 * tests rely on this: they change the processor or the old window first, then reopen and look at
 * the new one.
 */
#include "tests/editor/EditorFixture.h"

#include "core/InterfaceText.h"
#include "core/LanguageServiceCount.h"
#include "editor/EditorLayout.h"

#include <vector>

class PluginEditorTest : public EditorFixture
{
};

TEST_F (PluginEditorTest, NewInstanceOpensAt1200x700AndReopensAtTheLastSize)
{
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 700);
    // Asserted rather than expected, because the next lines go through the pointer.
    ASSERT_NE (editor->getConstrainer(), nullptr);
    EXPECT_EQ (editor->getConstrainer()->getMinimumWidth(), 900);
    EXPECT_EQ (editor->getConstrainer()->getMinimumHeight(), 600);

    // Above the minimum and different from the default in both directions, so the reopened size
    // can only come from the last window.
    editor->setSize (1000, 650);
    openEditor();
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 650);

    // The user's resizing goes through the constrainer, which keeps the minimum.
    auto bounds = juce::Rectangle<int> (0, 0, 500, 400);
    // The four flags stand for the top, left, bottom and right edges, so this plays a drag of the
    // bottom right corner. The rectangle is corrected in place: 500 x 400 grows to 900 x 600.
    editor->getConstrainer()->checkBounds (bounds, editor->getBounds(), {}, false, false, true, true);
    EXPECT_EQ (bounds.getWidth(), 900);
    EXPECT_EQ (bounds.getHeight(), 600);
}

TEST_F (PluginEditorTest, ChildrenAreAddedInOrderWithOnlyTheFrameVisible)
{
    auto& e = *editor;
    // Each child is paired with whether it shows at first. JUCE draws children in this order,
    // later ones in front, so moving an entry changes what covers what.
    const std::vector<std::pair<juce::Component*, bool>> expected {
        { &e.getFileBrowser(), true },        { &e.getToolbar(), true },          { &e.getPianoRollPage(), true },
        { &e.getFooter(), true },             { &e.getTrackList(), true },        { &e.getBubble(), true },
        { &e.getConfigPanel(), false },       { &e.getCurveEditor(), false },     { &e.getPresetPanel(), false },
        { &e.getTuningPanel(), false },       { &e.getOffsetCurvePanel(), false }, { &e.getMessageDialog(), false },
        { &e.getShortcutPanel(), false },     { &e.getIntroductionPanel(), false }, { &e.getPhraseWindow(), false },
        { &e.getPhraseMaker(), false },       { &e.getZoomControl(), false },     { &e.getNoteChannelDialog(), false },
        { &e.getChannelMapDialog(), false },  { &e.getToolMenu(), false },        { &e.getToolMenuButton(), true },
    };

    // The framework adds its resizer corner, and keeps the tooltip window (always on top)
    // above the rest and shown only while a tip is; everything else is ours, in our order.
    EXPECT_EQ (e.getTooltipWindow().getParentComponent(), &e);
    std::vector<juce::Component*> ours;

    for (auto* child : e.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr && child != &e.getTooltipWindow())
            ours.push_back (child);

    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ (ours.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (ours[i], expected[i].first);
        EXPECT_EQ (ours[i]->isVisible(), expected[i].second);
    }

    EXPECT_EQ (e.getCurveEditor().getComponentID(), "u8char_SplineComponent_ID");
    // At 1200 x 700 the curve editor starts at x = 1200 and the config panel does too, so both
    // wait just past the right edge.
    EXPECT_EQ (e.getCurveEditor().getBounds(), juce::Rectangle<int> (e.getWidth(), e.getHeight() / 2, 480, 300));
    EXPECT_EQ (e.getConfigPanel().getBounds(), juce::Rectangle<int> (1200, 100, 300, 600));
    EXPECT_EQ (e.getToolMenu().getWidth(), 28);
    EXPECT_EQ (e.getToolMenu().getHeight(), 106);
    EXPECT_GT (e.getZoomControl().getWidth(), 0);

    // The phrase window waits below the visible area, as wide as the editor; the dialogs
    // are centred.
    EXPECT_EQ (e.getPhraseWindow().getBounds(), juce::Rectangle<int> (0, e.getHeight(), e.getWidth(), 250));
    // Only the size is compared here; withZeroOrigin drops the position.
    EXPECT_EQ (e.getPhraseMaker().getBounds().withZeroOrigin(), juce::Rectangle<int> (600, 200));
    EXPECT_EQ (e.getNoteChannelDialog().getBounds().getCentre(), e.getLocalBounds().getCentre());
    EXPECT_EQ (e.getChannelMapDialog().getBounds().withZeroOrigin(), juce::Rectangle<int> (300, 500));
    EXPECT_EQ (e.getChannelMapDialog().title, text ("225"));
    EXPECT_EQ (e.getZoomControl().getTooltip(), text ("228"));
}

TEST_F (PluginEditorTest, LayoutPlacesTheAreasAndFloatingControlsAtEverySize)
{
    // Read before any resize, while the button still stands where the constructor's layout put it.
    // The last check of this test compares against it.
    const int firstButtonX = editor->getToolMenuButton().getX();
    const auto buttonSize = juce::Point<int> (editor->getToolMenuButton().getWidth(), editor->getToolMenuButton().getHeight());

    // The first layout runs from the constructor, before the panels are children of the
    // editor; the button already sits in the viewport's corner, not over the top panel.
    ASSERT_EQ (editor->getBounds().withZeroOrigin(), juce::Rectangle<int> (1200, 700));
    auto& firstViewport = editor->getGridViewport();
    // The viewport's area is converted into the editor's coordinates, because the button is a
    // child of the editor and not of the viewport. The last argument is true for the constructor's
    // layout and false for later ones.
    EXPECT_EQ (editor->getToolMenuButton().getBounds(),
               editor::layout::placePianoMenuButton (editor->getLocalArea (&firstViewport, firstViewport.getLocalBounds()),
                                                     buttonSize.x, buttonSize.y, true));
    EXPECT_EQ (editor->getToolMenuButton().getY(), 109);

    struct Case
    {
        int width, height;
    };

    // 900 x 600 is the smallest size the constrainer allows, and the odd sizes bring in halves
    // that must be rounded. The expected areas come from computeEditorAreas itself, so the loop
    // checks that the components follow it, not the figures it returns.
    for (const auto c : { Case { 1600, 1000 }, Case { 900, 600 }, Case { 1200, 701 }, Case { 1333, 777 } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor->setSize (c.width, c.height);
        const auto areas = editor::layout::computeEditorAreas (c.width, c.height);

        EXPECT_EQ (editor->getToolbar().getBounds(), areas.toolbar);
        EXPECT_EQ (editor->getFooter().getBounds(), areas.footer);
        EXPECT_EQ (editor->getFileBrowser().getBounds(), areas.fileBrowser);
        EXPECT_EQ (editor->getTrackList().getBounds(), areas.trackList);
        EXPECT_EQ (editor->getPianoRollPage().getBounds(), areas.pianoRollPage);

        EXPECT_EQ (editor->getZoomControl().getBounds().getCentre(), areas.floatingCentre);
        EXPECT_EQ (editor->getOffsetCurvePanel().getWidth(), 300);
        EXPECT_EQ (editor->getOffsetCurvePanel().getHeight(), 370);
        EXPECT_EQ (editor->getOffsetCurvePanel().getBounds().getCentre(), areas.floatingCentre);

        // The button sits at the grid viewport's corner.
        auto& viewport = editor->getGridViewport();
        EXPECT_EQ (editor->getToolMenuButton().getBounds(),
                   editor::layout::placePianoMenuButton (editor->getLocalArea (&viewport, viewport.getLocalBounds()),
                                                         buttonSize.x, buttonSize.y, false));

        // Each resize is stored in the processor, which is where the next editor finds its size.
        EXPECT_EQ (processor->editorWidth, c.width);
        EXPECT_EQ (processor->editorHeight, c.height);
    }

    // The first layout, from the constructor, put the button 8 px further left.
    editor->setSize (1200, 700);
    EXPECT_EQ (firstButtonX, editor->getToolMenuButton().getX() - 8);
}

TEST_F (PluginEditorTest, LayoutHidesThePianoMenu)
{
    editor->getToolMenu().setVisible (true);
    // The width must differ from the present 1200, since JUCE runs a component's layout only when
    // its size really changes.
    editor->setSize (1100, 700);
    EXPECT_FALSE (editor->getToolMenu().isVisible());
}

TEST_F (PluginEditorTest, ProcessorPointsAtTheOpenEditorOnly)
{
    // The cast turns the editor's address into that of its event model base, which is the pointer
    // the processor holds.
    EXPECT_EQ (processor->editorEventModel, static_cast<NoteGridEventModel*> (editor.get()));
    EXPECT_TRUE (editor->onHostPlayPosition != nullptr);

    // Closing the editor must clear the processor's pointer, as audio blocks go on arriving
    // without a window.
    editor.reset();
    EXPECT_EQ (processor->editorEventModel, nullptr);

    // The audio thread's report finds no editor and touches nothing.
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    processor->prepareToPlay (48000.0, 64);
    processor->processBlock (audio, midi);
}

TEST_F (PluginEditorTest, StartupHintOnlyFromTheFirstWindowAndNeverUnderBitwig)
{
    struct Case
    {
        bool bitwig, first, posted;
    };

    // Just one of the four combinations posts the hint: a first window in a host other than
    // Bitwig.
    for (const auto c : { Case { false, true, true }, Case { false, false, false }, Case { true, true, false },
                          Case { true, false, false } })
        EXPECT_EQ (PalvestrumAudioProcessorEditor::shouldPostStartupHint (c.bitwig, c.first), c.posted);

    // The first editor of this instance took the hint; a second one finds the flag cleared.
    EXPECT_FALSE (processor->isFirstEditorOpening);
    openEditor();
    EXPECT_FALSE (processor->isFirstEditorOpening);
}

TEST_F (PluginEditorTest, StartupHintNamesTheLibraryFolderOnlyWhileItIsTheHomeFolder)
{
    // The flag says whether the library folder is still the home folder. When it is, the hint
    // gains a blank line and a second text in square brackets.
    const auto plain = PalvestrumAudioProcessorEditor::startupHintText (*editor, false);
    const auto withLibrary = PalvestrumAudioProcessorEditor::startupHintText (*editor, true);

    EXPECT_EQ (plain, text ("147"));
    EXPECT_EQ (withLibrary, text ("147") + "\n\n[" + text ("165") + "]");
    // Without this, the comparisons above would also pass if the text lookup returned nothing at
    // all.
    EXPECT_TRUE (plain.isNotEmpty());
}

TEST_F (PluginEditorTest, AnOpeningBuildsOnlyTheEditorsLanguageServiceAndThePanelsShowItsTexts)
{
    // Only the difference counts, since the fixture's editor has already made a service of its
    // own.
    const auto madeBefore = config::languageServicesMade();
    openEditor();
    EXPECT_EQ (config::languageServicesMade() - madeBefore, 1) << "the panels use the editor's service";

    // English here, so a panel left without the editor's service would show the built-in texts.
    ASSERT_NE (text ("16"), config::utils::interfaceText (nullptr, "16"));
    EXPECT_EQ (editor->getSlicerBar().padCountBox.combo.getTooltip(), text ("16"));

    // Looks at texts inside a nested part of a panel, which the service has to be handed down to.
    const auto& saveBox = editor->getPresetPanel().saveBox;
    EXPECT_EQ (saveBox.confirmButton.getButtonText(), text ("46"));
    EXPECT_EQ (saveBox.cancelButton.getButtonText(), text ("47"));
}

TEST_F (PluginEditorTest, FooterShowsWhatTheEditorIsToldAndTogglesFollowTheProcessor)
{
    editor->showFooterMessage ("Loaded 3 tracks");
    EXPECT_EQ (editor->getFooter().messageLabel.getText(), "Loaded 3 tracks");

    // Set before reopening, because the new toolbar takes its button states from the processor
    // while it is built. The play cursor mode goes the other way, to false, so that a toolbar
    // turning everything on would fail.
    processor->isRazorMode = true;
    processor->isStepInputOn = true;
    processor->playCursorMode = false;
    openEditor();
    EXPECT_TRUE (editor->getToolbar().razorButton.getToggleState());
    EXPECT_TRUE (editor->getToolbar().stepInputButton.getToggleState());
    EXPECT_FALSE (editor->getToolbar().playCursorStyleButton.getToggleState());
    // The test sets nothing for these two, so they show that the flags above light only their own
    // buttons.
    EXPECT_FALSE (editor->getToolbar().listeningButton.getToggleState());
    EXPECT_FALSE (editor->getToolbar().slashToolButton.getToggleState());
}
