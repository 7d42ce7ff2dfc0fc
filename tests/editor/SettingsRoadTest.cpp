#include "tests/editor/EditorFixture.h"

#include "core/BuiltInTextTable.h"
#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/KeyMatch.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "tests/PixelCounts.h"
#include "tests/TestMidiFiles.h"
#include "tests/RealWindow.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace
{
const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::String chinese = juce::String::fromUTF8 ("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"); // 简体中文

/** Pixels of `area` that are clearly red: the settings panel's note. */
int countRedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    return PixelCounts::matching (image, area, [] (juce::Colour c)
                                  { return c.getRed() > 150 && c.getGreen() < 90 && c.getBlue() < 90; });
}
} // namespace

/**
    The settings and tuning panels in the real editor in a real window, reached with the
    mouse: a language chosen and submitted shows in the next window; a tonic chosen in the
    tuning panel becomes the slicer bar's key, and the slicer bar's key snap puts a clip of
    a real file into it. Screenshots are saved for a person to look at.
*/
class SettingsRoadTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "no display";

        EditorFixture::SetUp();
        processor->isDemoFileScheduled = true; // the demo file would cover the pads
        showWindow();
    }

    void TearDown() override
    {
        mouse.reset();
        window.reset();
        EditorFixture::TearDown();
    }

    void showWindow()
    {
        window = std::make_unique<RealWindow::TestWindow> ("Korvanta", *editor, 1200, 700);
        mouse = std::make_unique<RealWindow::PeerMouse> (*window);
    }

    /** Closes the window and opens a new editor of the same plug-in instance. */
    void reopen()
    {
        mouse.reset();
        window.reset();
        openEditor();
        showWindow();
    }

    void click (juce::Component& target) { mouse->drag (target, target.getLocalBounds().getCentre(), {}, leftButton); }

    /** Opens the combo box with the mouse and picks the item with this text by keyboard.
        The box's menu opens with its chosen item highlighted, so the steps count from it. */
    bool choose (juce::ComboBox& box, const juce::String& itemText)
    {
        auto target = -1;
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == itemText)
                target = i;

        if (target < 0)
            return false;

        const auto current = box.getSelectedItemIndex();
        const auto steps = current < 0 ? target + 1 : target - current;

        click (box);
        RealWindow::pump (400); // a menu ignores keys in its first moments
        auto* menuWindow = RealWindow::findOpenMenuWindow();

        if (menuWindow == nullptr)
            return false;

        for (int i = 0; i < std::abs (steps); ++i)
            menuWindow->keyPressed (juce::KeyPress (steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));

        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        return DialogTestSupport::pumpUntil ([&] { return box.getSelectedItemIndex() == target; });
    }

    /** Opens the settings from the toolbar, chooses a language and submits it. */
    void submitLanguage (const juce::String& language)
    {
        auto& panel = editor->getConfigPanel();
        click (editor->getToolbar().configButton);
        ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return panel.isVisible() && panel.getRight() <= editor->getWidth(); }))
            << "shown and slid in";
        ASSERT_TRUE (choose (panel.languageCombo, language)) << language;
        screenshot ("settings_road_chosen_" + juce::String (language == chinese ? "zh" : "en"));

        click (panel.submitButton);
        ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return ! panel.isVisible(); })) << "Submit hides the panel";
    }

    juce::String configuredLanguage() const
    {
        const auto document = juce::parseXML (configFile());
        return document != nullptr ? document->getChildByName ("language")->getAllSubText() : juce::String();
    }

    juce::Image screenshot (const juce::String& name)
    {
        RealWindow::pump (100);
        auto image = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
        DialogTestSupport::saveScreenshot (image, name);
        return image;
    }

    /** Light pixels of the footer's message in the window's picture. */
    int footerGlyphPixels (const juce::Image& image)
    {
        auto& label = editor->getFooter().messageLabel;
        return PixelCounts::light (image, window->getLocalArea (&label, label.getLocalBounds()));
    }

    const RealWindow::TolerantXErrors tolerantXErrors;
    const RealWindow::DismissMenusOnExit dismissMenus;
    std::unique_ptr<RealWindow::TestWindow> window;
    std::unique_ptr<RealWindow::PeerMouse> mouse;
};

TEST_F (SettingsRoadTest, LanguageChosenInTheSettingsShowsInTheNextWindow)
{
    const auto englishFirstStep = text ("20");
    ASSERT_EQ (englishFirstStep, "First, select a MIDI file that you need to slice ^_^");

    submitLanguage (chinese);
    EXPECT_EQ (configuredLanguage(), chinese);
    EXPECT_EQ (editor->getFooter().messageLabel.getText(), englishFirstStep) << "the open window stays as it was";

    // A new window reads "Config.xml" afresh.
    reopen();
    EXPECT_EQ (editor->getFooter().messageLabel.getText(), config::getBuiltInText ("20"));
    EXPECT_EQ (editor->getToolbar().configButton.getTooltip(), config::getBuiltInText ("95"));
    EXPECT_EQ (editor->getConfigPanel().submitButton.getButtonText(), config::getBuiltInText ("98"));
    const auto inChinese = screenshot ("settings_road_chinese");
    EXPECT_GT (footerGlyphPixels (inChinese), 150) << "the Chinese glyphs are drawn";

    // The toolbar's texts are its tooltips: the settings button's shows when the mouse rests on it.
    // A tooltip shows only while the application is the active one: the new window takes
    // the focus first (without a window manager nothing hands it over). The display's own
    // pointer is put on the button too, or the crossing events of the new window would move
    // the mouse back to wherever that pointer rests.
    auto& tip = editor->getTooltipWindow();
    window->toFront (true);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([] { return juce::Process::isForegroundProcess(); }));
    juce::Desktop::setMousePosition (editor->getToolbar().configButton.getScreenBounds().getCentre());
    DialogTestSupport::pumpBriefly();
    mouse->send (editor->getToolbar().configButton, editor->getToolbar().configButton.getLocalBounds().getCentre(), {});
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&tip] { return tip.isVisible(); })) << "the tooltip shows";
    const auto withTip = screenshot ("settings_road_chinese_tooltip");
    const auto tipArea = window->getLocalArea (&tip, tip.getLocalBounds());
    const auto tipBackground = withTip.getPixelAt (tipArea.getX() + 2, tipArea.getY() + 2);
    EXPECT_GT (PixelCounts::matching (withTip, tipArea.reduced (3),
                                      [tipBackground] (juce::Colour c)
                                      { return std::abs (c.getPerceivedBrightness() - tipBackground.getPerceivedBrightness()) > 0.4f; }),
               60)
        << "the tooltip's Chinese glyphs are drawn";
    mouse->send (editor->getFooter(), { 5, 5 }, {});

    // The settings panel itself speaks Chinese now; it is drawn with glyphs too.
    click (editor->getToolbar().configButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([this] { return editor->getConfigPanel().getRight() <= editor->getWidth(); }));
    const auto panelShot = screenshot ("settings_road_chinese_panel");
    auto& note = editor->getConfigPanel().noteLabel;
    EXPECT_EQ (note.getText(), config::getBuiltInText ("100"));
    EXPECT_GT (countRedPixels (panelShot, window->getLocalArea (&note, note.getLocalBounds())), 100)
        << "the red note's glyphs are drawn";
    click (editor->getConfigPanel().cancelButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([this] { return ! editor->getConfigPanel().isVisible(); }));

    // And back to English the same way.
    submitLanguage ("English");
    EXPECT_EQ (configuredLanguage(), "English");
    reopen();
    EXPECT_EQ (editor->getFooter().messageLabel.getText(), englishFirstStep);
    const auto inEnglish = screenshot ("settings_road_english");
    EXPECT_GT (footerGlyphPixels (inEnglish), 150);
}

TEST_F (SettingsRoadTest, TuningTonicBecomesTheSlicerKeyAndKeySnapPutsAFileClipInIt)
{
    const auto song = TestMidiFiles::song();
    ASSERT_TRUE (song.existsAsFile());

    editor->getFileBrowser().openMidiFile (song);
    auto* pad = config::utils::findComponentWithIDAs<MidiClipButton> (
        editor.get(), juce::String (config::componentIds::padPrefix) + "0");
    ASSERT_NE (pad, nullptr);
    ASSERT_FALSE (pad->notes.isEmpty());
    click (*pad);
    auto& grid = editor->getNoteGrid();
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return grid.currentNotes == &pad->notes; })) << "the pad shows its clip";

    // The toolbar's tuning switch opens the tuning panel, which slides down into view.
    auto& tuning = editor->getTuningPanel();
    click (editor->getToolbar().sanFenSunYiToggle);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return tuning.isVisible() && tuning.getY() >= 0; }));
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return editor->getToolbarWiring().panelMovers.isEmpty(); }));

    auto* keyBox = config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), config::componentIds::keyMatchKey);
    ASSERT_NE (keyBox, nullptr);
    constexpr int gSharpId = 9;
    ASSERT_NE (keyBox->getSelectedId(), gSharpId);
    ASSERT_TRUE (choose (tuning.rootKeyBox, "#G"));
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return keyBox->getSelectedId() == gSharpId; }))
        << "the slicer bar's key follows";
    EXPECT_EQ (processor->sanFenSunYiRoot.load(), gSharpId);
    screenshot ("settings_road_tuning_panel");

    click (tuning.closeButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&] { return ! tuning.isVisible(); }));

    // The slicer bar's key snap puts every note of the clip into the chosen key and mode.
    auto* modeBox = config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), config::componentIds::keyMatchMode);
    ASSERT_NE (modeBox, nullptr);
    ASSERT_GT (modeBox->getSelectedId(), 0);
    const auto scale = NoteGrid::getKeyModeScale (modeBox->getSelectedId() - 1);
    const auto inScale = [&scale] (int key)
    { return pianoroll::matchKeyToScale (key, gSharpId - 1, scale) == key; };

    auto outOfScale = 0;
    for (const auto* note : pad->notes)
        outOfScale += inScale (note->nKey) ? 0 : 1;
    ASSERT_GT (outOfScale, 0) << "the clip has notes to snap";

    auto* snapButton = config::utils::findComponentWithIDAs<juce::Button> (editor.get(), config::componentIds::keyMatch);
    ASSERT_NE (snapButton, nullptr);
    click (*snapButton);
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([&]
    {
        for (const auto* note : pad->notes)
            if (! inScale (note->nKey))
                return false;
        return true;
    })) << "every note snapped";

    for (auto* button : grid.noteButtonManager.buttons)
    {
        const auto* note = pianoroll::findNoteById (pad->notes, button->noteId);
        ASSERT_NE (note, nullptr);
        EXPECT_EQ (button->note.nKey, note->nKey);
        EXPECT_EQ (button->getY(), grid.getMapping().keyToY (note->nKey)) << "each button on its new row";
    }

    screenshot ("settings_road_key_snapped");
}
