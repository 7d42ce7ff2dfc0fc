#include "core/MidiFileCleaner.h"

#include "BinaryData.h"
#include "tests/TestMidiFiles.h"

#include <gtest/gtest.h>

namespace
{
// A file with nothing to take out comes back byte for byte, so JUCE reads what it always
// read; so do bytes JUCE would refuse at their header.
TEST (MidiFileCleanerTest, FilesWithNothingToTakeOutComeBackUnchanged)
{
    std::vector<juce::MemoryBlock> files;
    int size = 0;
    const auto* demo = BinaryData::getNamedResource ("demo_mid", size);
    ASSERT_NE (demo, nullptr);
    files.emplace_back (demo, (size_t) size);

    juce::MemoryBlock song;
    ASSERT_TRUE (TestMidiFiles::song().loadFileAsData (song));
    files.push_back (song);

    const auto corpus = TestMidiFiles::corpusFolder();
    for (const auto* name : { "nfroidure-midifile/Avgvst-Homage.mid", "jazz-soft-test-midi-files/test-karaoke-kar.mid",
                              "jazz-soft-test-midi-files/test-running-status-metaevent.mid" })
    {
        juce::MemoryBlock bytes;
        if (corpus != juce::File() && corpus.getChildFile (name).loadFileAsData (bytes))
            files.push_back (bytes);
    }

    files.emplace_back ("not a MIDI file at all", 22);
    files.emplace_back ("MThd\0\0\0\6\0\3\0\1\0\x60", 14); // file type 3

    for (const auto& bytes : files)
    {
        SCOPED_TRACE ((int) bytes.getSize());
        EXPECT_EQ (MidiFileCleaner::clean (bytes.getData(), bytes.getSize()), bytes);
    }
}
} // namespace

namespace
{
juce::MemoryBlock fileWithTrack (const std::vector<juce::uint8>& events)
{
    const juce::uint8 header[] { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                 'M', 'T', 'r', 'k', 0, 0, 0, (juce::uint8) events.size() };
    juce::MemoryBlock bytes (header, sizeof (header));
    bytes.append (events.data(), events.size());
    return bytes;
}
} // namespace

// JUCE ends a SysEx without F7 at the next byte with its top bit set: here the first byte of
// a delta time written in two bytes. The cleaner writes delta times anew (shortest form, or
// with the time of an event taken out); behind such a SysEx that moved the end JUCE found,
// so the SysEx swallowed the delta and the note after it was lost, or an F7 was read as a
// status. The SysEx is taken out and the notes keep their times.
TEST (MidiFileCleanerTest, ASysExWithoutItsEndIsTakenOutAndTheNotesAfterItKeepTheirTimes)
{
    struct Case
    {
        const char* why;
        std::vector<juce::uint8> events;
    };

    const Case cases[] {
        { "delta after the SysEx in a longer form than it needs",
          { 0x00, 0xf0, 0x01, 0x77, 0x80, 0x30, 0x90, 0x3c, 0x40, 0x60, 0x80, 0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00 } },
        { "a damaged note taken out between the SysEx and the next note",
          { 0x00, 0xf0, 0x01, 0x77, 0x80, 0x00, 0x90, 0x2b, 0xf7, 0x30, 0x3c, 0x40, 0x60, 0x80, 0x3c, 0x00 } },
        { "the SysEx's first packet, its escape packet after it",
          { 0x00, 0xf0, 0x02, 0x7e, 0x7f, 0x80, 0x10, 0xf7, 0x01, 0x7f, 0x20, 0x90, 0x3c, 0x40, 0x60, 0x80, 0x3c, 0x00 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto bytes = fileWithTrack (c.events);
        const auto cleaned = MidiFileCleaner::clean (bytes.getData(), bytes.getSize());

        juce::MemoryInputStream in (cleaned, false);
        juce::MidiFile file;
        ASSERT_TRUE (file.readFrom (in, false));
        ASSERT_EQ (file.getNumTracks(), 1);

        std::vector<std::pair<double, juce::String>> read;

        for (const auto* event : *file.getTrack (0))
            if (! event->message.isMetaEvent())
                read.emplace_back (event->message.getTimeStamp(), juce::String::toHexString (event->message.getRawData(),
                                                                                               event->message.getRawDataSize(), 0));

        const std::vector<std::pair<double, juce::String>> expected { { 48.0, "903c40" }, { 144.0, "803c00" } };
        EXPECT_EQ (read, expected);
    }
}
