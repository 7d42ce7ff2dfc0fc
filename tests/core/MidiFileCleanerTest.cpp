#include "core/MidiFileCleaner.h"

#include "BinaryData.h"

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

#ifdef KORVANTA_TEST_CORPUS_DIR
    for (const auto* name : { "nfroidure-midifile/Avgvst-Homage.mid", "jazz-soft-test-midi-files/test-karaoke-kar.mid",
                              "jazz-soft-test-midi-files/test-running-status-metaevent.mid" })
    {
        juce::MemoryBlock bytes;
        if (juce::File (KORVANTA_TEST_CORPUS_DIR).getChildFile (name).loadFileAsData (bytes))
            files.push_back (bytes);
    }
#endif

    files.emplace_back ("not a MIDI file at all", 22);
    files.emplace_back ("MThd\0\0\0\6\0\3\0\1\0\x60", 14); // file type 3

    for (const auto& bytes : files)
    {
        SCOPED_TRACE ((int) bytes.getSize());
        EXPECT_EQ (MidiFileCleaner::clean (bytes.getData(), bytes.getSize()), bytes);
    }
}
} // namespace
