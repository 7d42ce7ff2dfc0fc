#pragma once

#include <juce_core/juce_core.h>

namespace ltPhrase::channelMap
{
/**
    Writes one MIDI channel per articulation into the "phraseChannelMap" element of a
    parsed "Config.xml".

    For each name in order, the first child of `map` whose tag equals the name ignoring
    case gets the attribute "channel"; a name without a child is skipped. A channel outside
    1..16 (a box with nothing chosen gives 0) is written as "1", so the file never holds a
    channel no note may use. `names` and `channels` pair up by index; extra entries of the
    longer one are ignored.
*/
void storeChannels (juce::XmlElement& map, const juce::StringArray& names, const juce::Array<int>& channels);
} // namespace ltPhrase::channelMap
