#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

/**
    The MIDI files the repository makes for its tests: tests/data/make_midi_files.py writes
    them into tests/data/midi/ (committed), so a clone of the repository alone has them.
*/
namespace TestMidiFiles
{
/** tests/data/midi/ in the source tree. */
juce::File folder();

/** The corpus folder of odd and broken files from elsewhere (KORVANTA_MIDI_CORPUS_DIR), or
    no file when the build has none. */
juce::File corpusFolder();

/** A song of the kind users open: format 1, 480 ticks per quarter, 100 BPM, 4/4, D minor;
    a conductor track, then Lead (12 bars), Bass (32), Strings (no notes), Piano (32) and
    Drums (32), each on its own channel; 698 notes. Cut one bar a clip, its first clip list
    (the lead) fills fewer pads than there are, the others more. */
inline juce::File song() { return folder().getChildFile ("song.mid"); }

/** A readable file with a tempo and no note. */
inline juce::File noNotes() { return folder().getChildFile ("no-notes.mid"); }

/** Files no reader accepts: plain text, a damaged header chunk id, a file cut short
    inside its track chunk. */
inline juce::File notAMidiFile() { return folder().getChildFile ("not-a-midi-file.mid"); }
inline juce::File badHeaderChunk() { return folder().getChildFile ("bad-header-chunk.mid"); }
inline juce::File truncated() { return folder().getChildFile ("truncated.mid"); }
} // namespace TestMidiFiles

/**
    A test of the odd and broken files from elsewhere in the corpus folder, which is not part
    of the repository: the build setting KORVANTA_MIDI_CORPUS_DIR names it (by default
    shared/midi-corpus beside the repository, when that exists). Without it the test skips
    and says so; a folder named there that is missing fails it.
*/
class MidiCorpusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
corpus = TestMidiFiles::corpusFolder();
        if (corpus == juce::File())
            GTEST_SKIP() << "no MIDI corpus in this build: configure KORVANTA_MIDI_CORPUS_DIR with the folder of "
                            "odd and broken MIDI files (by default shared/midi-corpus beside the repository)";
        ASSERT_TRUE (corpus.isDirectory()) << "no MIDI corpus at " << corpus.getFullPathName()
                                           << " (the folder in KORVANTA_MIDI_CORPUS_DIR)";
    }

    juce::File corpus;
};
