/*
 * Checks how the editor connects the channel box and the filter toggle of its top panel to the
 * note grid. With the filter on, notes of other channels are marked as filtered out and the chosen
 * channel's notes come to the front. The same box supplies the channel for new notes and can be
 * stepped from the grid's keys. The on/off flag is kept in the processor, so it outlasts an editor
 * window.
 */
#include "editor/ChannelFilterWiring.h"
#include "tests/RealWindow.h"
#include "tests/editor/GridEditFixture.h"

/** The editor's channel filter as its constructor binds it on the top panel and the grid. */
class ChannelFilterWiringTest : public GridEditFixture
{
protected:
    // Looked up on each call, because a test may open a new editor and a stored reference would
    // then point into the old one.
    juce::Button& only() { return editor->getTopPanel().onlyChannelToggle; }
    juce::ComboBox& channels() { return editor->getTopPanel().channelCombo; }

    std::vector<bool> hidden (std::initializer_list<int> ids)
    {
        std::vector<bool> out;
        for (const auto id : ids)
            out.push_back (buttonFor (id)->isFilteredOut);
        return out;
    }
};

TEST_F (ChannelFilterWiringTest, FilterHidesOtherChannelsAndBringsTheChosenOneForward)
{
    // The last number of each note is its channel. Notes 1 and 2 share pitch and time, so they
    // cover each other and their order matters.
    show (padWith (0, { { 1, 60, 0.0, 96.0, 2 }, { 2, 60, 0.0, 96.0, 3 }, { 3, 64, 96.0, 192.0, 2 } }));
    // Silent on purpose: the toggle has to read the box by itself when clicked.
    channels().setSelectedId (2, juce::dontSendNotification);

    only().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (processor->isChannelFilterOn);
    EXPECT_TRUE (only().getToggleState());
    EXPECT_EQ (hidden ({ 1, 2, 3 }), (std::vector<bool> { false, true, false }));
    // A higher child index is painted later and so lies in front.
    EXPECT_GT (grid().getIndexOfChildComponent (buttonFor (1)), grid().getIndexOfChildComponent (buttonFor (2)))
        << "the chosen channel's note lies above the other of the same place";

    channels().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (hidden ({ 1, 2, 3 }), (std::vector<bool> { true, false, true }));

    // The text reads as channel 0, which no note has, so all three are hidden.
    channels().setText ("none", juce::sendNotificationSync);
    EXPECT_EQ (hidden ({ 1, 2, 3 }), (std::vector<bool> { true, true, true })) << "a text without a number filters channel 0";

    only().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (processor->isChannelFilterOn);
    EXPECT_EQ (hidden ({ 1, 2, 3 }), (std::vector<bool> { false, false, false }));
}

TEST_F (ChannelFilterWiringTest, GridKeysStepTheChannelAndWrap)
{
    struct Case
    {
        const char* text;
        bool up;
        const char* expected;
    };

    // Stepping wraps within 1 to 16. An empty box counts as 0: up gives 1, and down falls below 1
    // and wraps to 16.
    const Case cases[] {
        { "1", true, "2" },   { "15", true, "16" }, { "16", true, "1" }, { "", true, "1" },
        { "2", false, "1" },  { "1", false, "16" }, { "", false, "16" }, { "9", false, "8" },
    };

    auto& box = channels();

    for (const auto& c : cases)
    {
        box.setText (c.text, juce::dontSendNotification);
        int changes = 0;
        // Replaces the editor's own handler, so this loop sees the step alone.
        box.onChange = [&changes] { ++changes; };

        // The grid raises this slot for D (up) and Alt+D (down).
        NoteGridEventModel::callIfBound (grid().setGridFlagQ, c.up);
        EXPECT_EQ (box.getText(), c.expected) << c.text << (c.up ? " up" : " down");
        EXPECT_EQ (changes, 0) << "the change is announced asynchronously";
        // Delivers the posted change before the next case, which would otherwise count it as its
        // own.
        RealWindow::pump (20);
        EXPECT_EQ (changes, 1);
    }
}

TEST_F (ChannelFilterWiringTest, NewNotesTakeTheChosenChannel)
{
    channels().setText ("", juce::dontSendNotification);
    EXPECT_EQ (editor->getGridIntM(), 0) << "empty channel box";
    channels().setSelectedId (11, juce::dontSendNotification);
    EXPECT_EQ (editor->getGridIntM(), 11);
    EXPECT_EQ (grid().getGridIntM(), 11);
}

TEST_F (ChannelFilterWiringTest, KeptFlagShowsOnTheToggleOfANewWindow)
{
    // Set before the editor is opened, so the toggle can only have learnt it from the processor.
    processor->isChannelFilterOn = true;
    openEditor();
    EXPECT_TRUE (only().getToggleState());
}
