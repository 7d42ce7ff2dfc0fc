#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Small MIDI files written for the slicer tests, and a throw-away folder to hold them. */
namespace SlicerTestFiles
{
/** One track of a test file: the key each 4/4 bar's note has (one quarter note, on beat
    `beat` of the bar, from 0); a key below 0 leaves that bar empty. */
struct Track
{
    std::vector<int> barKeys;
    int beat = 0;
};

/** Writes `midi` as a format-1 file in place of whatever `file` was; false when it cannot. */
inline bool save (const juce::File& file, const juce::MidiFile& midi)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && midi.writeTo (out, 1);
}

/** Writes a format-1 file at 96 ticks per quarter with one track per entry; returns false
    when it cannot be written. */
inline bool write (const juce::File& file, const std::vector<Track>& tracks)
{
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (96);

    for (const auto& track : tracks)
    {
        juce::MidiMessageSequence sequence;
        sequence.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4));

        for (size_t bar = 0; bar < track.barKeys.size(); ++bar)
        {
            const auto key = track.barKeys[bar];

            if (key < 0)
                continue;

            const auto start = (double) bar * 384.0 + track.beat * 96.0;
            sequence.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), start);
            sequence.addEvent (juce::MidiMessage::noteOff (1, key), start + 96.0);
        }

        sequence.updateMatchedPairs();
        midi.addTrack (sequence);
    }

    return save (file, midi);
}

/** One note of a test file, in ticks of the file's resolution. */
struct Note
{
    int key = 60;
    double startTick = 0.0;
    double endTick = 0.0;
    int velocity = 100;
};

/** Writes a format-1 file of one 4/4 track holding `notes` (channel 1) at `ticksPerQuarter`;
    returns false when it cannot be written. */
inline bool write (const juce::File& file, int ticksPerQuarter, const std::vector<Note>& notes)
{
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarter);

    juce::MidiMessageSequence sequence;
    sequence.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4));

    for (const auto& note : notes)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, note.key, (juce::uint8) note.velocity), note.startTick);
        sequence.addEvent (juce::MidiMessage::noteOff (1, note.key), note.endTick);
    }

    sequence.updateMatchedPairs();
    midi.addTrack (sequence);
    return save (file, midi);
}

/** Keys 60, 61, ... for `bars` bars. */
inline Track rising (int bars, int firstKey = 60)
{
    Track track;

    for (int i = 0; i < bars; ++i)
        track.barKeys.push_back (firstKey + i);

    return track;
}

/** A fresh temporary folder, deleted with the object. */
struct TempFolder
{
    TempFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("korvanta_slicer_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
    }

    ~TempFolder() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    juce::File folder;
};
} // namespace SlicerTestFiles
