#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/editor/EditorFixture.h"

/** The tuning panel in the editor that builds it, its tonic box beside the slicer bar's key box. */
class sanFenSunYiPanelTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();

        // Counts the slicer bar's own change handler, which stores the key.
        auto& keyBox = slicerKeyBox();
        auto handler = keyBox.onChange;
        keyBox.onChange = [this, handler]
        {
            ++keyChanges;
            handler();
        };
    }

    juce::ComboBox& slicerKeyBox()
    {
        auto* box = config::utils::findComponentWithIDAs<juce::ComboBox> (editor.get(), config::componentIds::keyMatchKey);
        EXPECT_NE (box, nullptr);
        return *box;
    }

    sanFenSunYiPanel& panel() { return editor->getTuningPanel(); }

    int keyChanges = 0;
};

TEST_F (sanFenSunYiPanelTest, ChosenTonicSelectsTheSlicerKeyOnce)
{
    EXPECT_EQ (panel().rootKeyBox.getText(), "C");
    EXPECT_EQ (panel().rootKeyBox.getNumItems(), 12);
    EXPECT_EQ (keyChanges, 0) << "building the panel leaves the slicer bar's box alone";

    panel().rootKeyBox.setText ("#F", juce::sendNotificationSync);
    EXPECT_EQ (panel().rootKeyBox.getSelectedId(), 7);
    DialogTestSupport::pumpUntil ([this] { return keyChanges > 0; });
    DialogTestSupport::pumpBriefly();

    EXPECT_EQ (slicerKeyBox().getSelectedId(), 7);
    EXPECT_EQ (keyChanges, 1);
    EXPECT_EQ (processor->sanFenSunYiRoot.load(), 7) << "kept by the slicer bar's handler";
}

TEST_F (sanFenSunYiPanelTest, ShowingThePanelShowsTheProcessorsTonic)
{
    panel().rootKeyBox.setSelectedId (5, juce::dontSendNotification);

    // The key changes elsewhere (the slicer bar), then the toolbar's tuning toggle shows the panel.
    slicerKeyBox().setSelectedId (3, juce::sendNotificationSync);
    ASSERT_EQ (processor->sanFenSunYiRoot.load(), 3);
    keyChanges = 0;

    editor->getToolbar().showSanFenSunYiPanel (true);
    EXPECT_TRUE (panel().isVisible());
    EXPECT_EQ (panel().rootKeyBox.getSelectedId(), 3);
    DialogTestSupport::pumpBriefly();
    EXPECT_EQ (keyChanges, 0) << "showing selects without a notification";

    // Hidden and shown again by the toolbar's tuning picture button after another change.
    editor->getToolbar().sanFenSunYiButton.triggerClick();
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([this] { return ! panel().isVisible(); }));
    slicerKeyBox().setSelectedId (11, juce::sendNotificationSync);
    keyChanges = 0;
    editor->getToolbar().sanFenSunYiButton.triggerClick();
    ASSERT_TRUE (DialogTestSupport::pumpUntil ([this] { return panel().isVisible(); }));
    EXPECT_EQ (panel().rootKeyBox.getSelectedId(), 11);
    DialogTestSupport::pumpBriefly();
    EXPECT_EQ (keyChanges, 0);

    // Unbound, the panel shows C.
    panel().getRootKey = nullptr;
    panel().selectRootKey();
    EXPECT_EQ (panel().rootKeyBox.getSelectedId(), 1);
}

TEST_F (sanFenSunYiPanelTest, HelpButtonShowsTheTuningTextInTheMessagePanel)
{
    auto& message = editor->getMessageDialog();
    ASSERT_FALSE (message.isVisible());

    panel().helpButton.triggerClick();
    DialogTestSupport::pumpUntil ([&message] { return message.isVisible(); });

    EXPECT_TRUE (message.isVisible());
    EXPECT_EQ (message.textBox.getText(), text ("163"));
    EXPECT_EQ (panel().helpButton.getTooltip(), text ("153"));

    // Unbound, the button does nothing.
    message.setVisible (false);
    panel().requestShowPanel = nullptr;
    panel().helpButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    EXPECT_FALSE (message.isVisible());
}

TEST_F (sanFenSunYiPanelTest, PanelDrawsItsPictureAndHelpWord)
{
    auto& p = panel();
    EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (400, -600, 600, 600)) << "waits above the editor";
    EXPECT_EQ (p.closeButton.getBounds(), juce::Rectangle<int> (557, 2, 20, 20));
    EXPECT_EQ (p.helpButton.getBounds(), juce::Rectangle<int> (25, 496, 50, 48));

    const auto image = DialogTestSupport::render (p);
    DialogTestSupport::saveScreenshot (image, "tuning_panel");

    // The picture fills the panel (its light paper), and "Help" is written in black above
    // the help button.
    EXPECT_GT (image.getPixelAt (300, 580).getBrightness(), 0.6f);
    auto darkPixels = 0;
    for (int y = 465; y < 496; ++y)
        for (int x = 25; x < 75; ++x)
            if (image.getPixelAt (x, y).getBrightness() < 0.2f)
                ++darkPixels;
    EXPECT_GT (darkPixels, 10);

    p.setVisible (true);
    p.closeButton.triggerClick();
    DialogTestSupport::pumpBriefly();
    EXPECT_FALSE (p.isVisible());
}
