#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

/** The events of a MIDI buffer as "90 3c 64@12" texts (bytes in hex, then the sample
    position), so tests can compare what came out with a table of expected events. */
inline std::vector<std::string> describeMidiBuffer (const juce::MidiBuffer& buffer)
{
    std::vector<std::string> out;

    for (const auto metadata : buffer)
    {
        juce::String text;

        for (int i = 0; i < metadata.numBytes; ++i)
            text << (i > 0 ? " " : "") << juce::String::toHexString ((int) metadata.data[i]).paddedLeft ('0', 2);

        out.push_back ((text + "@" + juce::String (metadata.samplePosition)).toStdString());
    }

    return out;
}
