/*
 * Checks the piano roll's top panel: its channel filter and texts, its layout at several sizes,
 * and the play time it writes into the monitor. The fixture builds the panel on a language object,
 * and most expected texts are looked up in that same object. The last test calls the panel from a
 * second thread while the test's own thread pumps messages.
 */
#include "core/BuiltInTextTable.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "slicer/PianoRollTopPanel.h"
#include "core/ComponentIds.h"
#include "tests/core/DataFolderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace
{
class PianoRollTopPanelTest : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        language = std::make_unique<config::Languge>();
        // The panel gets a bare pointer to the language object, so it is made after it and
        // TearDown destroys it first.
        panel = std::make_unique<PianoRollTopPanel> (language.get());
    }

    void TearDown() override
    {
        panel.reset();
        language.reset();
        DataFolderFixture::TearDown();
    }

    juce::String text (const char* id) const { return juce::String::fromUTF8 (language->GetLanguage (id)); }

    std::unique_ptr<config::Languge> language;
    std::unique_ptr<PianoRollTopPanel> panel;
};

TEST_F (PianoRollTopPanelTest, FilterControlsStartOnChannelOneWithTheirTexts)
{
    EXPECT_EQ (panel->getComponentID(), "timeShow_ID");

    juce::Component page;
    page.addAndMakeVisible (*panel);
    EXPECT_EQ (config::utils::findComponentWithIDAs<PianoRollTopPanel> (&page, config::componentIds::topPanel), panel.get());

    ASSERT_EQ (panel->channelCombo.getNumItems(), 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (panel->channelCombo.getItemId (i), i + 1);
        EXPECT_EQ (panel->channelCombo.getItemText (i), juce::String (i + 1));
    }
    EXPECT_EQ (panel->channelCombo.getSelectedId(), 1);
    EXPECT_FALSE (panel->onlyChannelToggle.getToggleState());

    // Without this, two empty strings would compare equal below and prove nothing.
    ASSERT_TRUE (text ("248").isNotEmpty());
    EXPECT_EQ (panel->onlyChannelToggle.getButtonText(), text ("248"));
    EXPECT_EQ (panel->onlyChannelToggle.getTooltip(), text ("249"));
    EXPECT_EQ (panel->channelCombo.getTooltip(), text ("235") + " (D) or (Alt[Option] + D)");
    EXPECT_EQ (panel->runTimeMonitor.timeText, "00:00:000");
    EXPECT_EQ (panel->runTimeMonitor.positionText, "00:0:00");

    // A null language is allowed: the toggle then takes its text from the built-in table.
    PianoRollTopPanel withoutLanguage (nullptr);
    EXPECT_EQ (withoutLanguage.onlyChannelToggle.getButtonText(), config::getBuiltInText ("248"));
}

TEST_F (PianoRollTopPanelTest, LayoutPlacesTheFilterAtTheRightEnd)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> combo, toggle;
    };

    // At 400 the combo ends 2 pixels from the edge (342 + 56 + 2) and the toggle 2 before the
    // combo (280 + 60 + 2). As width runs out the toggle shrinks first, to 40 and then 0, and
    // after it the combo, to 46.
    for (const auto& c : { Case { 400, { 342, 5, 56, 20 }, { 280, 5, 60, 20 } },
                           Case { 100, { 42, 5, 56, 20 }, { 0, 5, 40, 20 } },
                           Case { 50, { 2, 5, 46, 20 }, { 0, 5, 0, 20 } } })
    {
        SCOPED_TRACE (c.width);
        panel->setBounds (0, 0, c.width, 30);
        EXPECT_EQ (panel->runTimeMonitor.getBounds(), juce::Rectangle<int> (0, 0, c.width, 30));
        EXPECT_EQ (panel->channelCombo.getBounds(), c.combo);
        EXPECT_EQ (panel->onlyChannelToggle.getBounds(), c.toggle);
    }

    // Margins of 5 above and below would leave 6 - 10 = -4.
    panel->setBounds (0, 0, 400, 6);
    EXPECT_EQ (panel->channelCombo.getHeight(), 0) << "never a negative height";
}

TEST_F (PianoRollTopPanelTest, ShowPlayTimeWritesTheMonitorFromAnyThread)
{
    panel->showPlayTime (75.5);
    EXPECT_EQ (panel->runTimeMonitor.timeText, "01:15:500");

    // The player thread waits for the message thread's lock, which the loop below gives.
    std::atomic<bool> done { false };
    std::thread player ([this, &done] { panel->showPlayTime (3600.0); done = true; });
    // Joining at once would deadlock, as the player waits for a lock this thread gives while
    // dispatching. The loop ends on done or after about 2 seconds.
    for (int i = 0; i < 400 && ! done; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    player.join();

    EXPECT_EQ (panel->runTimeMonitor.timeText, "60:00:000");
}
} // namespace
