/*
 * Updates channel attributes on children that already exist in a parsed XML tree; it adds no
 * elements and leaves saving to the caller.
 */
#include "phrase/ChannelMapConfig.h"

#include "core/ConfigXml.h"
#include "core/MidiRange.h"
#include "core/XmlLookup.h"

namespace ltPhrase::channelMap
{
namespace
{
using config::midiRange::highestChannel;
using config::midiRange::lowestChannel;
} // namespace

void storeChannels (juce::XmlElement& map, const juce::StringArray& names, const juce::Array<int>& channels)
{
    const int count = juce::jmin (names.size(), channels.size());

    for (int i = 0; i < count; ++i)
    {
        // A name listed twice finds the same first child both times, so the later channel wins.
        auto* entry = config::findChildIgnoringCase (map, names[i]);

        if (entry == nullptr)
            continue;

        const int channel = channels[i];
        const bool usable = channel >= lowestChannel && channel <= highestChannel;
        entry->setAttribute (config::Xml::Attribute_channel, usable ? channel : lowestChannel);
    }
}
} // namespace ltPhrase::channelMap
