/*
 * Checks the pitch-bend values that retune a key for a chosen root, and the three MIDI bytes that
 * carry such a value. The first test runs roots 1 to 12 against keys 0 to 127; the second packs
 * chosen channels and values, some of them out of range.
 */
#include <gtest/gtest.h>

#include "core/ConfigSanFengSunYi.h"
#include "core/TuningBends.h"

namespace
{
const double* ratios() { return config::SanFengSunYi::SanFengSunYiByFiveFactor.data(); }
}

TEST (TuningBendsTest, ValueDependsOnDistanceAboveTheRootOnly)
{
    // Expected value per distance in semitones above the root (the bend range is a whole tone).
    const int byDistance[12] = { 8192, 8722, 8343, 8875, 8494, 9028, 8646, 8267, 8798, 8419, 8951, 8570 };

    for (int root = 1; root <= 12; ++root)
    {
        for (int key = 0; key <= 127; ++key)
        {
            SCOPED_TRACE (juce::String ("root ") + juce::String (root) + " key " + juce::String (key));
            // Adding 12 keeps the remainder from going negative: root 3 and key 0 give 0 - 2 + 12
            // = 10, so 8951 is expected.
            const auto distance = ((key % 12) - (root - 1) + 12) % 12;
            EXPECT_EQ (ltMidi::TuningBends::getBendValue (key, root, ratios()), byDistance[distance]);
        }
    }
}

TEST (TuningBendsTest, PitchBendBytesCarryChannelAndSevenBitHalves)
{
    struct Case { const char* why; int channel; int value; juce::uint8 expected[3]; };
    // 8722 is 68 * 128 + 18, so the low half 0x12 goes first and the high half 0x44 after it;
    // channel 1 is sent as 0.
    const Case cases[] = {
        { "C# over C on channel 1", 1, 8722, { 0xe0, 0x12, 0x44 } },
        { "centre on channel 10", 10, 8192, { 0xe9, 0x00, 0x40 } },
        { "channel above 16 is clamped", 17, 0, { 0xef, 0x00, 0x00 } },
        { "channel 0 is clamped", 0, 16383, { 0xe0, 0x7f, 0x7f } },
        { "value above 14 bits is clamped", 1, 20000, { 0xe0, 0x7f, 0x7f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        juce::uint8 bytes[3] {};
        ltMidi::TuningBends::writePitchBend (bytes, c.channel, c.value);
        EXPECT_EQ (bytes[0], c.expected[0]);
        EXPECT_EQ (bytes[1], c.expected[1]);
        EXPECT_EQ (bytes[2], c.expected[2]);
    }
}
