/*
 * Checks how raw MIDI bytes are sorted into pad starts, pad stops and everything else: a message
 * counts only if its status is note-on or note-off and its key lies in 24 to 47, whatever its
 * channel.
 */
#include <gtest/gtest.h>

#include "core/PadTrigger.h"

TEST (PadTriggerTest, OnlyNoteMessagesOnKeys24To47Trigger)
{
    using Kind = ltMidi::PadTrigger::Kind;
    struct Case { const char* why; std::vector<juce::uint8> bytes; Kind expected; };

    const Case cases[] = {
        { "note-on 30", { 0x90, 30, 100 }, Kind::start },
        { "note-on 24 on channel 16", { 0x9f, 24, 1 }, Kind::start },
        { "note-on 47", { 0x90, 47, 127 }, Kind::start },
        { "note-on 23 is below the pads", { 0x90, 23, 100 }, Kind::none },
        { "note-on 48 is above the pads", { 0x90, 48, 100 }, Kind::none },
        { "note-off 30", { 0x80, 30, 64 }, Kind::stop },
        { "note-on with velocity 0 is a note-off", { 0x95, 40, 0 }, Kind::stop },
        { "controller 30 passes", { 0xb0, 30, 64 }, Kind::none },
        { "program change 30 passes", { 0xc0, 30 }, Kind::none },
        { "channel pressure 30 passes", { 0xd0, 30 }, Kind::none },
        { "poly pressure on key 30 passes", { 0xa0, 30, 10 }, Kind::none },
        { "pitch bend with lsb 30 passes", { 0xe0, 30, 64 }, Kind::none },
        { "one-byte message", { 0xf8 }, Kind::none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (ltMidi::PadTrigger::classify (c.bytes.data(), (int) c.bytes.size()), c.expected);
    }

    // A null pointer is refused even though the length claims three bytes.
    EXPECT_EQ (ltMidi::PadTrigger::classify (nullptr, 3), Kind::none);
    // Pads are counted from key 24, so key 30 is pad 30 - 24 = 6.
    EXPECT_EQ (ltMidi::PadTrigger::getPadIndex (30), 6);
}
