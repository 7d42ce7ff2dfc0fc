#include "tests/editor/EditorFixture.h"

#include "pianoroll/NoteGrid.h"
#include "tests/RealWindow.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace
{
const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

/** Picks the first item of the popup menu that opens now; false when none opened. */
bool chooseFirstMenuItem()
{
    RealWindow::pump (400); // a menu ignores releases in its first moments
    auto* menuWindow = RealWindow::findOpenMenuWindow();

    if (menuWindow == nullptr)
        return false;

    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    return true;
}
} // namespace

/** The real editor in a real window, its toolbar and piano menu clicked with the mouse. */
class ToolbarRoadTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "no display";

        EditorFixture::SetUp();
        window = std::make_unique<RealWindow::TestWindow> ("Korvanta", *editor, 1200, 700);
        mouse = std::make_unique<RealWindow::PeerMouse> (*window);
    }

    void TearDown() override
    {
        mouse.reset();
        window.reset();
        EditorFixture::TearDown();
    }

    void click (juce::Component& target, juce::ModifierKeys button = leftButton)
    {
        mouse->drag (target, target.getLocalBounds().getCentre(), {}, button);
    }

    juce::Image screenshot (const char* name)
    {
        auto image = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
        DialogTestSupport::saveScreenshot (image, name);
        return image;
    }

    const RealWindow::TolerantXErrors tolerantXErrors;
    const RealWindow::DismissMenusOnExit dismissMenus;
    std::unique_ptr<RealWindow::TestWindow> window;
    std::unique_ptr<RealWindow::PeerMouse> mouse;
};

TEST_F (ToolbarRoadTest, ToolButtonsMenusAndTheRangeDialogAnswerTheMouse)
{
    auto& h = editor->getToolbar();
    auto& line = editor->getNoteGrid().highlightCursor;

    // Listening, then razor: the razor takes over and the highlight line stays up.
    click (h.listeningButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return processor->isListening; })) << "the click reached the button";
    EXPECT_TRUE (h.listeningButton.getToggleState());
    EXPECT_TRUE (line.isVisible());

    click (h.razorButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return processor->isRazorMode; }));
    EXPECT_FALSE (processor->isListening);
    EXPECT_FALSE (h.listeningButton.getToggleState());
    EXPECT_TRUE (h.razorButton.getToggleState());
    EXPECT_TRUE (line.isVisible());
    EXPECT_TRUE (line.isTimerRunning());

    // The toolbar draws the razor's down picture and not the listening tool's.
    const auto toolbar = screenshot ("toolbar_road_tools");
    const auto centreOf = [this] (juce::Component& c)
    { return window->getLocalArea (&c, c.getLocalBounds()).getCentre(); };
    EXPECT_NE (toolbar.getPixelAt (centreOf (h.razorButton).x, centreOf (h.razorButton).y),
               toolbar.getPixelAt (centreOf (h.listeningButton).x, centreOf (h.listeningButton).y));

    // REC's right-click menu switches the metronome and leaves REC disarmed.
    const auto metronome = processor->recMidiRecorder->isMetronomeOn.load();
    click (h.recordButton, rightButton);
    ASSERT_TRUE (chooseFirstMenuItem()) << "the right click opened REC's menu";
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return processor->recMidiRecorder->isMetronomeOn.load() != metronome; }));
    EXPECT_FALSE (h.recordButton.getToggleState());
    EXPECT_EQ (processor->recMidiRecorder->state.load(), MidiRecorder::idleState);

    // The settings button shows its panel at the right edge, and it slides 300 px in.
    auto& settings = editor->getConfigPanel();
    const auto settingsStart = settings.getPosition();
    click (h.configButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return settings.isVisible(); }));
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return settings.getX() == settingsStart.x - 300; }))
        << "slid to " << settings.getX();
    EXPECT_EQ (settings.getY(), settingsStart.y);
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return editor->getToolbarWiring().panelMovers.isEmpty(); }));
    click (h.configButton);
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return ! settings.isVisible(); }));

    // The piano-menu button opens the menu at the viewport's top-right corner.
    click (editor->getToolMenuButton());
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return editor->getToolMenu().isVisible(); }));
    const auto& viewport = editor->getGridViewport();
    const auto viewportArea = editor->getLocalArea (&viewport, viewport.getLocalBounds());
    EXPECT_EQ (editor->getToolMenu().getBounds().getTopRight(), viewportArea.getTopRight() + juce::Point<int> (-5, 5));
    screenshot ("toolbar_road_piano_menu");

    // The cello button's menu opens the cello's range dialog in the middle of the window.
    auto& cello = *editor->getToolMenu().voiceButton (2);
    click (cello, rightButton);
    ASSERT_TRUE (chooseFirstMenuItem()) << "the right click opened the voice menu";
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return editor->getVoiceRanges().getRangeDialog() != nullptr; }));
    auto& dialog = *editor->getVoiceRanges().getRangeDialog();
    EXPECT_TRUE (dialog.isShowing());
    EXPECT_EQ (dialog.partType, setFourPartRangePanel::part2);
    EXPECT_EQ (dialog.getBounds().getCentre(), editor->getLocalBounds().getCentre());
    EXPECT_FALSE (cello.getToggleState()) << "a menu click does not toggle";

    RealWindow::pump (100);
    const auto withDialog = screenshot ("toolbar_road_range_dialog");
    // The bar fills the slider from its foot (above the 20 px text box) up to the value.
    const auto slider = window->getLocalArea (&dialog.lowSlider, dialog.lowSlider.getLocalBounds());
    EXPECT_EQ (withDialog.getPixelAt (slider.getCentreX(), slider.getBottom() - 30).getRed(),
               setFourPartRangePanel::trackColour (2).getRed())
        << "the low slider's bar shows in the cello's colour";
}
