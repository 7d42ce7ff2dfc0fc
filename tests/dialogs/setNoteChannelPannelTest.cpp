/*
 * Checks a panel for choosing a note channel, either as a number or as an articulation name mapped
 * to a channel in the configuration file. The mode switch refills one combo box, whose item ids
 * carry the channels in both modes, and reports the new mode through a callback. Submit and map
 * buttons only raise callbacks, which may be unbound. The fixture writes the configuration first,
 * then builds the language component and the panel on top of it.
 */
#include "tests/RealWindow.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "core/Languge.h"
#include "dialogs/setNoteChannelPannel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Legato and Trill share channel 3 in "Config.xml". */
class setNoteChannelPannelTest : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        // Written before anything is built, so the components find this mapping. It holds two
        // awkward entries: a channel shared by two names, and channel 0, which lies outside 1 to
        // 16.
        writeText (configFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Korvanta><language>English</language><phraseChannelMap>"
                                 "<Normal channel=\"1\"/><Trill channel=\"3\"/><Legato channel=\"3\"/>"
                                 "<Accent channel=\"0\"/></phraseChannelMap></Korvanta>\n");
        editor = std::make_unique<DialogTestSupport::LanguageComponent>();
        panel = std::make_unique<setNoteChannelPannel> (editor.get());
        panel->onArcNameModeChanged = [this] (bool on) { modes.push_back (on); };
    }

    void TearDown() override
    {
        // The panel was given a plain pointer to the editor, so it has to go first.
        panel.reset();
        editor.reset();
        DataFolderFixture::TearDown();
    }

    std::unique_ptr<DialogTestSupport::LanguageComponent> editor;
    std::unique_ptr<setNoteChannelPannel> panel;
    std::vector<bool> modes;
};

TEST_F (setNoteChannelPannelTest, StartsWithChannelNumbers)
{
    ASSERT_EQ (panel->channelBox.getNumItems(), 16);
    // Indices count from 0 and channels from 1, so index 15 is channel 16.
    EXPECT_EQ (panel->channelBox.getItemText (15), "16");
    EXPECT_EQ (panel->getSelectedChannel(), 1);
    EXPECT_EQ (panel->title, juce::String::fromUTF8 (editor->GetLanguage ("215")));
}

TEST_F (setNoteChannelPannelTest, ArcNamesStandForTheirMappedChannels)
{
    panel->modeSwitch.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (modes, std::vector<bool> { true });
    ASSERT_EQ (panel->channelBox.getNumItems(), 16) << "an unusable stored channel still lists its name";
    EXPECT_EQ (panel->channelBox.getItemText (1), "Accent");
    // The stored channel is 0, but a combo box keeps id 0 for "nothing selected", so the name is
    // listed under channel 1.
    EXPECT_EQ (panel->channelBox.getItemId (1), 1);

    // Trill and Legato both have id 3, and selecting by id finds the earlier item.
    panel->channelBox.setSelectedId (3, juce::dontSendNotification);
    EXPECT_EQ (panel->channelBox.getText(), "Trill") << "the first name of a shared channel";
    EXPECT_EQ (panel->getSelectedChannel(), 3);

    panel->modeSwitch.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (modes, (std::vector<bool> { true, false }));
    EXPECT_EQ (panel->channelBox.getItemText (0), "1");
    // Refilling the box does not keep channel 3; the selection returns to 1.
    EXPECT_EQ (panel->getSelectedChannel(), 1);
}

TEST_F (setNoteChannelPannelTest, HoveringTheSwitchChangesNothing)
{
    panel->setSize (300, 200);
    // A mode change would put the selection back to 1, so starting at 5 makes an unwanted one
    // visible.
    panel->channelBox.setSelectedId (5, juce::dontSendNotification);

    const juce::Point<float> at { 3.0f, 3.0f };
    // juce::Button declares its mouse handlers protected; through a Component reference they can
    // be called.
    juce::Component& modeSwitch = panel->modeSwitch;
    modeSwitch.mouseEnter (ViewTestEvents::mouseAt (modeSwitch, at, at));
    // Pressing and leaving changes the button's state without completing a click, so a panel that
    // took every state change for a toggle would fail here.
    modeSwitch.mouseDown (ViewTestEvents::mouseAt (modeSwitch, at, at, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (panel->modeSwitch.getState(), juce::Button::buttonDown) << "a state change JUCE reports";
    modeSwitch.mouseExit (ViewTestEvents::mouseAt (modeSwitch, at, at));
    RealWindow::pump (20);

    EXPECT_TRUE (modes.empty());
    EXPECT_EQ (panel->getSelectedChannel(), 5);
}

TEST_F (setNoteChannelPannelTest, ButtonsRaiseTheirCallbacksWhenBound)
{
    panel->submitButton.triggerClick();
    panel->mapButton.triggerClick();
    // triggerClick only posts its click. These two must be delivered while nothing is bound, or
    // they would reach the callbacks below and be counted there.
    RealWindow::pump (20);

    int submits = 0;
    std::vector<NoteGridEventModel::ComponentName> requests;
    panel->onSubmit = [&submits] { ++submits; };
    panel->requestShowPanel = [&requests] (NoteGridEventModel::ComponentName name, bool show, juce::String)
    {
        EXPECT_TRUE (show);
        requests.push_back (name);
    };

    panel->submitButton.triggerClick();
    panel->mapButton.triggerClick();
    RealWindow::pump (20);
    EXPECT_EQ (submits, 1);
    EXPECT_EQ (requests, std::vector<NoteGridEventModel::ComponentName> { NoteGridEventModel::ComponentName::ChannelMapPanel });
}

TEST_F (setNoteChannelPannelTest, LayoutPlacesTheControlsBetweenTheBands)
{
    // The box is centred in the upper part, 30 + (65 - 23) / 2 = 51, and submit in the lower one,
    // 95 + (40 - 32) / 2 = 99. The bottom band starts at 160.
    panel->setSize (300, 200);
    // T 30, free 130, upper 65, lower 40, third 90.
    EXPECT_EQ (panel->channelBox.getBounds(), juce::Rectangle<int> (105, 51, 90, 23));
    EXPECT_EQ (panel->submitButton.getBounds(), juce::Rectangle<int> (60, 99, 180, 32));
    EXPECT_EQ (panel->mapButton.getBounds(), juce::Rectangle<int> (5, 170, 80, 19));
    EXPECT_EQ (panel->modeSwitch.getBounds(), juce::Rectangle<int> (1, 30, 88, 23));

    // Smaller than the two bands together, so the free height would be negative.
    panel->setSize (20, 20);
    for (auto* child : panel->getChildren())
        EXPECT_GE (child->getWidth(), 0);
}
