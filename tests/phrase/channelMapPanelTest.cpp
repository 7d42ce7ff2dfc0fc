/*
 * Drives the dialog that assigns a channel to each of sixteen articulations and checks what
 * reaches the XML configuration. A test calls makePanel with a configuration text, changes a combo
 * box, calls saveToConfig and reads the file back through savedMap. The panel writes only after a
 * change, goes through the replaceable writeConfig, and reports a failed write through
 * onShowMessage. The last test calls storeChannels on a bare element, without a panel.
 */
#include "tests/RealWindow.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/phrase/PanelImages.h"

#include "core/Languge.h"
#include "phrase/ChannelMapConfig.h"
#include "phrase/channelMapPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
const char* const configWithoutMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Korvanta><Config Version=\"13\"/><language>English</language>"
    "<midiDirLocation>/music</midiDirLocation></Korvanta>\n";

// Lists only two articulations, one of them in upper case, so that names have to be matched
// regardless of case.
const char* const configWithUpperCaseLegato =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Korvanta><language>English</language><phraseChannelMap>"
    "<Normal channel=\"2\"/><LEGATO channel=\"9\"/></phraseChannelMap></Korvanta>\n";

} // namespace

class channelMapPanelTest : public DataFolderFixture
{
protected:
    void makePanel (const char* configText)
    {
        // The file has to be in place before the panel is built, as the boxes show its channels by
        // the time this method returns. A null text writes no configuration.
        if (configText != nullptr)
            writeText (configFile(), configText);

        editor = std::make_unique<DialogTestSupport::LanguageComponent>();
        panel = std::make_unique<ltPhrase::channelMapPanel> (editor.get());
        panel->onShowMessage = [this] (juce::Component*, juce::String message) { messages.add (message); };
        RealWindow::pump (30);
    }

    juce::ComboBox& box (const char* articulation)
    {
        // Labels and boxes run in parallel: the index of the label with this text is the index of
        // its box.
        for (int i = 0; i < panel->labels.size(); ++i)
            if (panel->labels[i]->getText() == articulation)
                return *panel->channelBoxes[i];

        // The failure is recorded without leaving the method, so a reference still has to be
        // returned; the first box serves.
        ADD_FAILURE() << articulation;
        return *panel->channelBoxes[0];
    }

    std::unique_ptr<juce::XmlElement> savedMap() const
    {
        auto root = juce::parseXML (configFile());

        if (root == nullptr)
            return nullptr;

        // The element belongs to root, which is destroyed on return, so the caller gets a copy of
        // its own.
        if (auto* map = root->getChildByName ("phraseChannelMap"))
            return std::make_unique<juce::XmlElement> (*map);

        return nullptr;
    }

    // Declared before panel and so destroyed after it, because the panel is given a raw pointer to
    // it.
    std::unique_ptr<DialogTestSupport::LanguageComponent> editor;
    std::unique_ptr<ltPhrase::channelMapPanel> panel;
    juce::StringArray messages;
};

TEST_F (channelMapPanelTest, WithoutAMapEveryBoxShowsChannelOneAndAChangeWritesAllSixteen)
{
    makePanel (configWithoutMap);
    ASSERT_EQ (panel->channelBoxes.size(), 16);

    for (auto* b : panel->channelBoxes)
        EXPECT_EQ (b->getSelectedId(), 1);

    const auto before = readBytes (configFile());
    EXPECT_FALSE (panel->changed) << "showing the stored map is no change";
    // True also when there was nothing to write; false is left for a failed write.
    EXPECT_TRUE (panel->saveToConfig());
    EXPECT_EQ (readBytes (configFile()), before) << "an untouched dialog leaves the file alone";

    // The synchronous notification runs the change handler before this call returns. With an
    // asynchronous one, changed could still be false on the next line.
    box ("Legato").setSelectedId (5, juce::sendNotificationSync);
    EXPECT_TRUE (panel->changed);
    EXPECT_TRUE (panel->saveToConfig());

    const auto map = savedMap();
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->getNumChildElements(), 16);
    EXPECT_EQ (map->getChildByName ("Legato")->getStringAttribute ("channel"), "5");
    EXPECT_EQ (map->getChildByName ("Decres-cres")->getStringAttribute ("channel"), "1");

    const auto root = juce::parseXML (configFile());
    EXPECT_EQ (root->getChildByName ("midiDirLocation")->getAllSubText(), "/music") << "the rest is kept";
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (channelMapPanelTest, AnElementNamedInAnotherCaseIsReadAndWritten)
{
    makePanel (configWithUpperCaseLegato);
    EXPECT_EQ (box ("Legato").getSelectedId(), 9);
    EXPECT_EQ (box ("Normal").getSelectedId(), 2);

    box ("Legato").setSelectedId (3, juce::sendNotificationSync);
    ASSERT_TRUE (panel->saveToConfig());

    const auto map = savedMap();
    ASSERT_NE (map, nullptr);
    juce::StringArray legatoTags;

    // Collects each match with its spelling and channel, so the comparison catches a second
    // element as well as a renamed one.
    for (auto* child : map->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("legato"))
            legatoTags.add (child->getTagName() + "=" + child->getStringAttribute ("channel"));

    EXPECT_EQ (legatoTags, juce::StringArray ("LEGATO=3")) << "the element is found, no second one is added";
    EXPECT_EQ (map->getChildByName ("Normal")->getStringAttribute ("channel"), "2");
}

TEST_F (channelMapPanelTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    makePanel (configWithUpperCaseLegato);
    const auto before = readBytes (configFile());

    int attempts = 0;
    // This writer fails without touching the file, so the equal bytes below show that the panel
    // has not altered it by another route.
    panel->writeConfig = [&attempts] (const juce::File&, const juce::XmlElement&)
    {
        ++attempts;
        return false;
    };

    box ("Normal").setSelectedId (12, juce::sendNotificationSync);
    EXPECT_FALSE (panel->saveToConfig());
    EXPECT_EQ (attempts, 1);
    EXPECT_EQ (readBytes (configFile()), before);
    EXPECT_EQ (messages, juce::StringArray (juce::String::fromUTF8 (editor->GetLanguage ("70"))));

    // The change is still pending: the next close tries again, through the real writer.
    panel->writeConfig = [] (const juce::File& target, const juce::XmlElement& document)
    {
        return document.writeTo (target);
    };
    EXPECT_TRUE (panel->saveToConfig());
    EXPECT_EQ (savedMap()->getChildByName ("Normal")->getStringAttribute ("channel"), "12");
}

TEST_F (channelMapPanelTest, NothingIsWrittenWithoutAConfigurationFile)
{
    makePanel (nullptr);
    box ("Trill").setSelectedId (4, juce::sendNotificationSync);
    // Having no file to update counts as success, even with a change pending.
    EXPECT_TRUE (panel->saveToConfig());
    EXPECT_FALSE (configFile().exists());
}

TEST_F (channelMapPanelTest, BoxesFillColumnsInTheRightPartBelowTheTitle)
{
    makePanel (configWithoutMap);
    panel->setSize (300, 500);

    for (auto* b : panel->channelBoxes)
    {
        EXPECT_EQ (b->getWidth(), 100);
        EXPECT_EQ (b->getHeight(), 23);
        // The right-hand strip of 210 pixels has room for two columns of 100.
        EXPECT_GE (b->getX(), 300 - 210);
        EXPECT_GE (b->getY(), 30);
        EXPECT_LE (b->getBottom(), 500 - 40);
    }

    EXPECT_LT (panel->labels[0]->getRight(), panel->channelBoxes[0]->getX() + 1) << "labels stand left of their boxes";
    EXPECT_EQ (panel->closeButton.getBounds(), juce::Rectangle<int> (275, 5, 20, 20));

    panel->title = "Set up Arc mapping";
    const auto image = PanelImages::render (*panel, "channelMapPanel");
    EXPECT_GT (PanelImages::countPixels (image, { 0, 0, 300, 2 }, juce::Colours::white), 200) << "white rim";
}

TEST (ChannelMapConfigTest, ChannelsOutsideOneToSixteenAreWrittenAsOne)
{
    juce::XmlElement map ("phraseChannelMap");
    // Starting from 7 tells a channel written as 1 apart from one that was left alone.
    for (const auto* name : { "Normal", "ACCENT", "Staccato", "Marcato" })
        map.createNewChildElement (name)->setAttribute ("channel", "7");

    // Names and channels are paired by index. "Missing" uses up its 5 without effect, so "Marcato"
    // still gets 3; 0 and 17 lie outside the range and become 1.
    ltPhrase::channelMap::storeChannels (map, { "Normal", "Accent", "Staccato", "Missing", "Marcato" }, { 0, 16, 17, 5, 3 });

    EXPECT_EQ (map.getChildByName ("Normal")->getStringAttribute ("channel"), "1") << "no selection";
    EXPECT_EQ (map.getChildByName ("ACCENT")->getStringAttribute ("channel"), "16");
    EXPECT_EQ (map.getChildByName ("Staccato")->getStringAttribute ("channel"), "1");
    EXPECT_EQ (map.getChildByName ("Marcato")->getStringAttribute ("channel"), "3");
    EXPECT_EQ (map.getNumChildElements(), 4) << "names without an element are skipped";
}
