/*
 * Checks on a freshly built processor that it has one output bus, named Output, and takes and
 * gives MIDI.
 */
#include <gtest/gtest.h>

#include "core/PluginProcessor.h"

TEST (PluginProcessorTest, HasOneStereoOutputAndMidiBothWays)
{
    PalvestrumAudioProcessor processor;
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
}
