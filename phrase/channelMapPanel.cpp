/*
 * Shows one channel box per articulation and writes the choices back to the configuration file.
 * The constructor fills the boxes from the language service and then binds the handlers that set
 * `changed`; saveToConfig does its work only once that flag is set. Boxes and articulation names
 * share one index order, which saving relies on to pair them again.
 */
#include "phrase/channelMapPanel.h"

#include "core/ConfigPhrase.h"
#include "core/ConfigXml.h"
#include "core/Languge.h"
#include "core/SafeFileWriter.h"
#include "core/XmlLookup.h"
#include "phrase/ChannelMapConfig.h"
#include "core/InterfaceText.h"

namespace ltPhrase
{
namespace
{
constexpr float boxWidth = 100.0f;
constexpr float boxHeight = 23.0f;
constexpr float boxMargin = 1.0f;
constexpr float boxAreaShare = 0.7f;
} // namespace

channelMapPanel::channelMapPanel (juce::Component* editor)
{
    lang = dynamic_cast<config::Languge*> (editor);
    title = config::utils::interfaceText (lang, "225");
    writeConfig = [] (const juce::File& target, const juce::XmlElement& document)
    {
        return SafeFileWriter::writeXml (target, document);
    };

    for (const auto& articulation : config::phrase::ss)
    {
        auto* label = labels.add (new juce::Label ({}, articulation));
        addAndMakeVisible (label);

        auto* box = channelBoxes.add (new juce::ComboBox());
        addAndMakeVisible (box);

        // Ids start at 1 because a ComboBox reserves 0 for "nothing selected".
        int id = 1;

        for (const auto& channel : config::phrase::Channels)
            box->addItem (channel, id++);

        // Set before the handler is bound: showing the stored map is not a change.
        box->setSelectedId (lang != nullptr ? lang->getChannelMapByArc (articulation) : 1, juce::dontSendNotification);
        box->onChange = [this] { changed = true; };
        // An attached label follows its box, to the left of it, which is why resized() lays out
        // the boxes alone.
        label->attachToComponent (box, true);
    }
}

channelMapPanel::~channelMapPanel()
{
    channelBoxes.clear();
    labels.clear();
}

bool channelMapPanel::saveToConfig()
{
    if (! changed || lang == nullptr)
        return true;

    const juce::File configFile (lang->configFilePath);

    if (lang->configFilePath.isEmpty() || ! configFile.existsAsFile())
        return true;

    // Reloading first means the channels are put into the file's present content, not into a copy
    // read earlier.
    lang->readConfig();

    if (lang->configXml == nullptr)
        return true;

    juce::StringArray names;
    juce::Array<int> channels;

    for (int i = 0; i < channelBoxes.size(); ++i)
    {
        names.add (config::phrase::ss[i]);
        channels.add (channelBoxes[i]->getSelectedId());
    }

    // Runs before the lookup below, which stores the channels only when it finds the map element.
    lang->checkPhraseChannelMapElement();

    if (auto* map = config::findChildIgnoringCase (*lang->configXml, config::Xml::Node_phraseChannelMap))
        channelMap::storeChannels (*map, names, channels);

    // An unset writeConfig counts as a failed write and leads to the message.
    if (writeConfig && writeConfig (configFile, *lang->configXml))
        return true;

    if (onShowMessage)
        onShowMessage (nullptr, config::utils::interfaceText (lang, "70"));

    return false;
}

void channelMapPanel::resized()
{
    canDragComment::resized();

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (titleHeight, h);
    // The boxes get the right-hand 70 percent and the rest is left for their labels: a width of
    // 400 gives 280 px starting at x 120.
    const int areaWidth = juce::jmin ((int) (boxAreaShare * (float) w), w);

    juce::FlexBox columns;
    columns.flexDirection = juce::FlexBox::Direction::column;
    // Boxes fill a column downwards and wrap into the next. Each takes 25 px with its margins, so
    // an area 200 px high holds eight per column.
    columns.flexWrap = juce::FlexBox::Wrap::wrap;
    columns.alignContent = juce::FlexBox::AlignContent::center;
    columns.alignItems = juce::FlexBox::AlignItems::stretch;
    columns.justifyContent = juce::FlexBox::JustifyContent::center;

    for (auto* box : channelBoxes)
        columns.items.add (juce::FlexItem (*box).withWidth (boxWidth).withHeight (boxHeight).withMargin (boxMargin));

    columns.performLayout (juce::Rectangle<int> (w - areaWidth, top, areaWidth, juce::jmax (h - top - bottomHeight, 0)));
}
} // namespace ltPhrase
