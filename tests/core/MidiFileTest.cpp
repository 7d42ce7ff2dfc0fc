/*
 * Checks how ltMidi::MidiFile turns Standard MIDI File bytes into one list of clips per sounding
 * track, and that rejected input leaves the earlier result alone. Most tests build a
 * juce::MidiMessageSequence, write it to bytes in memory, parse those bytes and then look at
 * trackClips and songInfo; events JUCE would not write are put into a track chunk by hand.
 * expectWellFormed holds the rules that an accepted parse must meet, and the tests with damaged or
 * foreign files lean on it. The last tests cover note names and the id counter.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/MidiFile.h"
#include "core/SongInfo.h"
#include "core/safeCountor.h"
#include "tests/TestMidiFiles.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <set>
#include <thread>
#include <vector>

namespace
{
// Tests written at this resolution have 480 * 4 = 1920 ticks in a 4/4 bar, so a four-bar clip
// spans 7680.
constexpr int ticksPerQuarter = 480;
constexpr int ticksPerBar4_4 = ticksPerQuarter * 4;

//==============================================================================
/** Builds real Standard MIDI File bytes with juce::MidiFile, so the parser sees what a
    sequencer would write.
*/
class MidiFileTest : public ::testing::Test
{
protected:
    // Channels count from 1 as in JUCE. The two events are added unpaired; only the written bytes
    // reach the parser, so it has to match note-on and note-off itself.
    static void addNote (juce::MidiMessageSequence& track, int key, double start, double end,
                         int channel = 1, int velocity = 100)
    {
        track.addEvent (juce::MidiMessage::noteOn (channel, key, (juce::uint8) velocity).withTimeStamp (start));
        track.addEvent (juce::MidiMessage::noteOff (channel, key).withTimeStamp (end));
    }

    /** One quarter-note long note at the start of each listed bar (4/4 bars). */
    static juce::MidiMessageSequence notesInBars (std::initializer_list<int> bars, int key = 60)
    {
        juce::MidiMessageSequence track;

        for (const auto bar : bars)
            addNote (track, key, bar * ticksPerBar4_4, bar * ticksPerBar4_4 + ticksPerQuarter);

        return track;
    }

    // The track is taken by value, so the caller's sequence stays as it was. addEvent sorts by
    // time and puts the new event behind those already at the same tick, so a name added at tick 0
    // follows a note-on there.
    static juce::MidiMessageSequence withEvent (juce::MidiMessageSequence track, const juce::MidiMessage& message,
                                                double tick)
    {
        track.addEvent (message.withTimeStamp (tick));
        return track;
    }

    // The bytes go in as given, with no check that the length or values make sense, which lets
    // tests write meta events that JUCE's own factory functions would not produce.
    static juce::MidiMessage rawMeta (std::initializer_list<juce::uint8> bytes)
    {
        const std::vector<juce::uint8> data (bytes);
        return juce::MidiMessage (data.data(), (int) data.size());
    }

    // timeFormat only goes into the header and does not rescale the events. A track from
    // notesInBars written with 96 ticks per quarter therefore has its notes five 4/4 bars apart
    // for each listed bar, as 1920 / (96 * 4) = 5.
    static juce::MemoryBlock writeFile (const std::vector<juce::MidiMessageSequence>& tracks,
                                        int timeFormat = ticksPerQuarter)
    {
        juce::MidiFile file;
        file.setTicksPerQuarterNote (timeFormat);

        for (const auto& track : tracks)
            file.addTrack (track);

        juce::MemoryOutputStream out;
        file.writeTo (out, 1);
        return out.getMemoryBlock();
    }

    static bool parse (ltMidi::MidiFile& file, const juce::MemoryBlock& bytes, int barsPerClip)
    {
        // The stream reads straight from the caller's block without copying it (false), so the
        // block must outlive the stream; here both last until the parse is done.
        juce::MemoryInputStream in (bytes, false);
        return file.ParseStream (in, barsPerClip);
    }

    /** The bytes of a one-track file (format 0) whose track chunk holds `events` as
        written, for events juce::MidiFile would not write. */
    static juce::MemoryBlock oneTrackFile (const std::vector<juce::uint8>& events)
    {
        // The last two bytes are the time format, high byte first: 480 becomes 0x01 and 0xe0.
        const std::vector<juce::uint8> header { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
                                                (juce::uint8) (ticksPerQuarter >> 8), (juce::uint8) ticksPerQuarter };
        juce::MemoryBlock bytes (header.data(), header.size());
        // Only the lowest byte of the chunk length is filled in, so `events` may hold at most 255
        // bytes.
        const juce::uint8 chunk[] { 'M', 'T', 'r', 'k', 0, 0, 0, (juce::uint8) events.size() };
        bytes.append (chunk, sizeof (chunk));
        bytes.append (events.data(), events.size());
        return bytes;
    }

    /** Key, start and end tick of each note of the first track's first clip. */
    static std::vector<std::tuple<int, double, double>> keysAndTicksOfFirstClip (const ltMidi::MidiFile& file)
    {
        // The caller must first make sure that there is a clip list with a clip in it, since
        // neither is checked here.
        std::vector<std::tuple<int, double, double>> notes;

        for (const auto* note : file.trackClips[0]->getFirst()->notes)
            notes.emplace_back (note->nKey, note->dStartTime, note->dEndTime);

        return notes;
    }

    static std::vector<double> startTicks (const juce::OwnedArray<ltMidi::MidiClip>& clips)
    {
        std::vector<double> starts;

        for (const auto* clip : clips)
            starts.push_back (clip->startTick);

        return starts;
    }
};

/** What every consumer of a parse relies on, whatever the input was. */
void expectWellFormed (const ltMidi::MidiFile& file)
{
    // A file without clip lists passes, because a parse may succeed without finding a note. The
    // checks below apply to whatever clips there are.
    for (const auto* clips : file.trackClips)
    {
        for (int i = 0; i < clips->size(); ++i)
        {
            const auto& clip = *clips->getUnchecked (i);
            SCOPED_TRACE (juce::String ("clip ") + juce::String (i) + " at " + juce::String (clip.startTick));

            // The index follows the place in the list, not the place in the song: dropped empty
            // stretches leave gaps between start ticks but none between indexes.
            EXPECT_EQ (clip.clipIndex, i);
            EXPECT_LT (clip.startTick, clip.endTick);
            // lengthTicks is a whole number while the ticks are doubles, so this also fails if the
            // length was cut off or overflowed on its way to an integer.
            EXPECT_EQ ((double) clip.lengthTicks, clip.endTick - clip.startTick);
            EXPECT_GE (clip.numerator, 1);
            // A MIDI file stores the denominator as an exponent of two, so any other value cannot
            // come from a time signature event.
            EXPECT_TRUE (juce::isPowerOfTwo (clip.denominator));
            EXPECT_GT (clip.ticksPerQuarter, 0);
            EXPECT_FALSE (clip.notes.isEmpty());
            EXPECT_LE (clip.lowestKey, clip.highestKey);

            for (const auto* note : clip.notes)
            {
                // The start must lie in the clip, its end tick excluded. The end of the note is
                // only held against its own start, since a note may ring on past its clip.
                EXPECT_GE (note->dStartTime, clip.startTick);
                EXPECT_LT (note->dStartTime, clip.endTick);
                EXPECT_GE (note->dEndTime, note->dStartTime);
                EXPECT_GE (note->nKey, 0);
                EXPECT_LE (note->nKey, 127);
                EXPECT_GE (note->channel, 1);
                EXPECT_LE (note->channel, 16);
                EXPECT_GT (note->id, 0);
            }
        }
    }
}

//==============================================================================
TEST_F (MidiFileTest, NineBarsInFourBarClipsGiveThreeClips)
{
    // Nine bars at four bars per clip give starts at 0, 7680 and 15360, holding four, four and one
    // notes.
    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ notesInBars ({ 0, 1, 2, 3, 4, 5, 6, 7, 8 }) }), 4));

    ASSERT_EQ (file.trackClips.size(), 1);
    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 3);
    EXPECT_EQ (startTicks (clips), (std::vector<double> { 0.0, 7680.0, 15360.0 }));

    for (int i = 0; i < clips.size(); ++i)
    {
        EXPECT_EQ (clips[i]->clipIndex, i);
        // The last clip keeps its full four bars although only its first bar has a note; clips are
        // not shortened to their content.
        EXPECT_EQ (clips[i]->lengthTicks, 7680);
        EXPECT_EQ (clips[i]->endTick, clips[i]->startTick + 7680.0);
        EXPECT_EQ (clips[i]->ticksPerQuarter, ticksPerQuarter);
        EXPECT_EQ (clips[i]->numerator, 4);
        EXPECT_EQ (clips[i]->denominator, 4);
    }

    EXPECT_EQ (clips[0]->notes.size(), 4);
    EXPECT_EQ (clips[2]->notes.size(), 1);
    EXPECT_EQ (file.songInfo.numTracks, 1);
    EXPECT_EQ (file.songInfo.timeFormat, ticksPerQuarter);
    EXPECT_EQ (file.songInfo.ticksPerBar, ticksPerBar4_4);
    // ParseStream is given no path to take a name from, so this is what the name reads after it.
    EXPECT_EQ (file.fileName, "Loading");
    expectWellFormed (file);
}

TEST_F (MidiFileTest, EmptyStretchIsDroppedWithoutAdvancingClipIndex)
{
    // Bars 0 and 3 fall in the first four-bar stretch, bars 8 and 11 in the third. Bars 4 to 7
    // hold no note, so the second stretch yields no clip: the next clip starts at 15360 but has
    // index 1.
    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ notesInBars ({ 0, 3, 8, 11 }) }), 4));

    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 2);
    EXPECT_EQ (startTicks (clips), (std::vector<double> { 0.0, 2.0 * 7680.0 }));
    EXPECT_EQ (clips[1]->clipIndex, 1);
}

TEST_F (MidiFileTest, LongSilenceIsSteppedOverWithTheSameResult)
{
    // One tick per quarter makes a 4-tick bar, so two billion ticks of markers without
    // notes are half a billion empty clips, which must not be cut one by one.
    constexpr double step = 260'000'000.0;   // below the 28-bit delta-time limit
    // This is 2,080,000,003, still below 2^31-1. Bars are 4 ticks long and 8 * step divides by 4,
    // so the far note starts on the last tick of its bar, whose start is farTick - 3.
    constexpr double farTick = 8 * step + 3;
    juce::MidiMessageSequence track;
    addNote (track, 60, 0, 1);

    // A delta time holds at most 268,435,455, so the silence has to be broken up by events.
    // Markers do that without adding notes; the longest gap, from the seventh to the far note, is
    // 260,000,003.
    for (int i = 1; i < 8; ++i)
        track.addEvent (juce::MidiMessage::textMetaEvent (6, "marker").withTimeStamp (i * step));

    addNote (track, 62, farTick, farTick + 1);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }, 1), 1));

    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 2);
    EXPECT_EQ (clips[1]->clipIndex, 1);
    EXPECT_EQ (clips[1]->startTick, farTick - 3);
    EXPECT_EQ (clips[1]->lengthTicks, 4);
    EXPECT_EQ (clips[1]->notes[0]->dStartTime, farTick);
}

TEST_F (MidiFileTest, NoteBelongsToTheClipItStartsIn)
{
    // The boundary is at tick 7680. Note 61 starts at 7679 and ends at 8640, so it belongs to clip
    // 0 with its end uncut, while note 62 at exactly 7680 opens clip 1.
    const double clipEnd = 4.0 * ticksPerBar4_4;
    juce::MidiMessageSequence track;
    addNote (track, 60, 0, 10);
    addNote (track, 61, clipEnd - 1, clipEnd + 960);   // last tick of clip 0, runs past its end
    addNote (track, 62, clipEnd, clipEnd + 10);         // first tick of clip 1

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 4));

    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 2);
    ASSERT_EQ (clips[0]->notes.size(), 2);
    EXPECT_EQ (clips[0]->notes[1]->nKey, 61);
    EXPECT_EQ (clips[0]->notes[1]->dEndTime, clipEnd + 960);
    ASSERT_EQ (clips[1]->notes.size(), 1);
    EXPECT_EQ (clips[1]->notes[0]->nKey, 62);
}

TEST_F (MidiFileTest, NotesCarryTheirEventsAndFreshIds)
{
    // The second note starts while the first still sounds, so each end has to find its own start.
    // Channel 16 and velocity 127 are the top of their ranges and would show an offset or a clamp.
    juce::MidiMessageSequence track;
    addNote (track, 64, 0, 240, 3, 90);
    addNote (track, 67, 120, 480, 16, 127);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 1));

    const auto& notes = file.trackClips[0]->getFirst()->notes;
    ASSERT_EQ (notes.size(), 2);
    EXPECT_EQ (notes[0]->nKey, 64);
    EXPECT_EQ (notes[0]->nVelocity, 90);
    EXPECT_EQ (notes[0]->channel, 3);
    EXPECT_EQ (notes[0]->dStartTime, 0.0);
    EXPECT_EQ (notes[0]->dEndTime, 240.0);
    EXPECT_EQ (notes[1]->channel, 16);
    EXPECT_EQ (notes[1]->nVelocity, 127);
    // Ids follow the order of the notes without a gap inside one parse.
    EXPECT_EQ (notes[1]->id, notes[0]->id + 1);
    EXPECT_EQ (notes[0]->recordState, -1);
    EXPECT_FALSE (notes[0]->isSelected);

    // A second parse keeps counting from the same source.
    ltMidi::MidiFile other;
    ASSERT_TRUE (parse (other, writeFile ({ track }), 1));
    EXPECT_GT (other.trackClips[0]->getFirst()->notes[0]->id, notes[1]->id);
}

TEST_F (MidiFileTest, NotePairingFollowsTheNextNoteOffOrNoteOn)
{
    juce::MidiMessageSequence track;
    // Never released and never struck again: not a note.
    track.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 100).withTimeStamp (0));
    // Struck twice without release: the second strike ends the first.
    track.addEvent (juce::MidiMessage::noteOn (2, 62, (juce::uint8) 100).withTimeStamp (0));
    addNote (track, 62, 480, 960, 2);
    // Same key on another channel is a different note.
    addNote (track, 62, 100, 200, 5);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 1));

    const auto& notes = file.trackClips[0]->getFirst()->notes;
    // The three are channel 2 from 0 to 480, channel 5 from 100 to 200 and channel 2 from 480 to
    // 960. Had the second strike not closed the first, the release at 960 or none at all would end
    // it.
    ASSERT_EQ (notes.size(), 3);

    for (const auto* note : notes)
        EXPECT_NE (note->nKey, 50);

    EXPECT_EQ (notes[0]->dStartTime, 0.0);
    EXPECT_EQ (notes[0]->dEndTime, 480.0);
    EXPECT_EQ (notes[0]->channel, 2);
}

TEST_F (MidiFileTest, OnlyTracksWithSoundingNotesGetAClipList)
{
    juce::MidiMessageSequence tempoTrack;
    tempoTrack.addEvent (juce::MidiMessage::tempoMetaEvent (500000).withTimeStamp (0));

    juce::MidiMessageSequence silentTrack;   // note-ons of velocity 0 are note-offs
    silentTrack.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0).withTimeStamp (0));
    silentTrack.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0).withTimeStamp (10));

    // Two names are in this track, at ticks 0 and 1; the first one wins and every clip of the
    // track carries it.
    auto bass = withEvent (notesInBars ({ 0, 1 }, 40), juce::MidiMessage::textMetaEvent (3, "Bass"), 0);
    bass.addEvent (juce::MidiMessage::textMetaEvent (3, "Second name").withTimeStamp (1));
    const auto unnamed = notesInBars ({ 0 }, 72);
    const auto lead = withEvent (notesInBars ({ 0 }, 76), juce::MidiMessage::textMetaEvent (3, juce::String::fromUTF8 ("Führung")), 0);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ tempoTrack, silentTrack, bass, unnamed, lead }), 1));

    // numTracks counts the tracks in the file, while trackClips has an entry only for those with
    // notes. A list index is therefore no track number: the bass is the third track in the file
    // but list 0.
    EXPECT_EQ (file.songInfo.numTracks, 5);
    ASSERT_EQ (file.trackClips.size(), 3);
    ASSERT_EQ (file.trackClips[0]->size(), 2);
    EXPECT_EQ (file.trackClips[0]->getUnchecked (0)->name, "Bass");
    EXPECT_EQ (file.trackClips[0]->getUnchecked (1)->name, "Bass");
    EXPECT_EQ (file.trackClips[0]->getUnchecked (0)->notes[0]->nKey, 40);
    // A track without a name event gets an empty name, not the one of the track before it.
    EXPECT_EQ (file.trackClips[1]->getFirst()->name, "");
    EXPECT_EQ (file.trackClips[2]->getFirst()->name, juce::String::fromUTF8 ("Führung"));
}

TEST_F (MidiFileTest, TrackNameThatIsNotUtf8IsReadByteByByte)
{
    // The lone 0xe9 would open a longer sequence in UTF-8 and nothing follows it. Taken as one
    // character it is U+00E9, which the expected string spells in UTF-8 as c3 a9.
    const auto track = withEvent (notesInBars ({ 0 }), rawMeta ({ 0xff, 0x03, 0x04, 'C', 'a', 'f', 0xe9 }), 0);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 1));
    EXPECT_EQ (file.trackClips[0]->getFirst()->name, juce::String::fromUTF8 ("Caf\xc3\xa9"));
}

// An escape event (F7, a length, raw bytes) is valid in a file; JUCE's reader took its
// bytes for running-status data (here a stray note 0x40 and a controller) and asserted.
// It is left out, and the notes after it keep their times.
TEST_F (MidiFileTest, EscapeEventsAreLeftOutAndTheNotesAfterThemKeepTheirTimes)
{
    // The delta time of a dropped event must still count. Note 60 ends at 0x30 + 0x30 = 96 only if
    // the 48 ticks before the first escape are added to the 48 after it; otherwise everything
    // behind would move forward.
    const std::vector<juce::uint8> events {
        0x00, 0x90, 0x3c, 0x64,                    // note 60 on at 0
        0x30, 0xf7, 0x03, 0x40, 0x7f, 0x0b,        // escape at 48: three raw bytes
        0x30, 0x80, 0x3c, 0x00,                    // note 60 off at 96
        0x00, 0xf7, 0x02, 0xf8, 0xfa,              // escape at 96: two real-time bytes
        0x60, 0x90, 0x3e, 0x50,                    // note 62 on at 192
        0x60, 0x3e, 0x00,                          // running status: note 62 off at 288
        0x00, 0xf7, 0x81,                          // an escape cut off inside its length
    };

    const auto bytes = oneTrackFile (events);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, bytes, 1));
    ASSERT_EQ (file.trackClips.size(), 1);
    ASSERT_EQ (file.trackClips[0]->size(), 1);

    // Both notes lie well inside the first bar of 1920 ticks, so the one clip holds them all.
    const auto notes = keysAndTicksOfFirstClip (file);
    const std::vector<std::tuple<int, double, double>> expected { { 60, 0.0, 96.0 }, { 62, 192.0, 288.0 } };
    EXPECT_EQ (notes, expected);
}

// A damaged channel message, a data byte of 128 or more, became a note 133 (which no grid
// row has) in JUCE's reader. It is left out; the running status it set still holds for
// the events after it.
TEST_F (MidiFileTest, ChannelMessagesWithDamagedDataBytesAreLeftOut)
{
    // Three things are at stake in the trace: the 16 ticks before a dropped message still count,
    // so note 62 starts at 16 + 16 = 32; it has no status byte and needs the 0x90 of the dropped
    // note; and the last event is a note-off only through the 0x80 before it.
    const std::vector<juce::uint8> events {
        0x00, 0x90, 0x3c, 0x64,                    // note 60 on at 0
        0x10, 0x90, 0x85, 0x40,                    // "note 133" at 16
        0x10, 0x3e, 0x50,                          // running status: note 62 on at 32
        0x10, 0xb0, 0x07, 0xff,                    // controller 7, value 255, at 48
        0x00, 0x0a, 0x40,                          // running status: controller 10 at 48
        0x10, 0x90, 0x85, 0x41,                    // "note 133" again at 64, ending the first
        0x20, 0x80, 0x3c, 0x00,                    // note 60 off at 96
        0x00, 0x3e, 0x00,                          // running status: note 62 off at 96
    };

    const auto bytes = oneTrackFile (events);

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, bytes, 1));
    ASSERT_EQ (file.trackClips.size(), 1);

    const auto notes = keysAndTicksOfFirstClip (file);
    const std::vector<std::tuple<int, double, double>> expected { { 60, 0.0, 96.0 }, { 62, 32.0, 96.0 } };
    EXPECT_EQ (notes, expected);
}

TEST_F (MidiFileTest, FileWithoutNotesParsesToNoClips)
{
    // Having no notes is not an error: the parse returns true, and the tempo event is kept
    // although no clip uses it.
    juce::MidiMessageSequence tempoTrack;
    tempoTrack.addEvent (juce::MidiMessage::tempoMetaEvent (400000).withTimeStamp (0));

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ tempoTrack }), 1));
    EXPECT_TRUE (file.trackClips.isEmpty());
    EXPECT_EQ (file.songInfo.tempoEvents.getNumEvents(), 1);
}

TEST_F (MidiFileTest, ClipTempoIsTheTempoInForceAtItsStart)
{
    struct Case
    {
        const char* why;
        int microsecondsPerQuarter;   // 0: no tempo event
        double tempoTick;
        int bpmOfClip0, bpmOfClip1;
    };

    // The bpm is 60,000,000 divided by the microseconds per quarter, cut to a whole number: 700000
    // gives 85.7 and so 85. Without a tempo event 120 holds. Clip 1 starts at 1920, so a change at
    // tick 100 reaches only that clip, and one at exactly 1920 already counts for it.
    const Case cases[] {
        { "no tempo event", 0, 0, 120, 120 },
        { "500000 us", 500000, 0, 120, 120 },
        { "400000 us", 400000, 0, 150, 150 },
        { "700000 us truncates", 700000, 0, 85, 85 },
        { "change after the first clip start", 400000, 100, 120, 150 },
        { "change exactly at the second clip start", 700000, ticksPerBar4_4, 120, 85 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto track = notesInBars ({ 0, 1 });

        if (c.microsecondsPerQuarter > 0)
            track.addEvent (juce::MidiMessage::tempoMetaEvent (c.microsecondsPerQuarter).withTimeStamp (c.tempoTick));

        ltMidi::MidiFile file;
        ASSERT_TRUE (parse (file, writeFile ({ track }), 1));
        const auto& clips = *file.trackClips[0];
        ASSERT_EQ (clips.size(), 2);
        EXPECT_EQ (clips[0]->bpm, c.bpmOfClip0);
        EXPECT_EQ (clips[1]->bpm, c.bpmOfClip1);
    }
}

TEST_F (MidiFileTest, ZeroTempoEventIsIgnored)
{
    auto track = notesInBars ({ 0, 1 });
    track.addEvent (juce::MidiMessage::tempoMetaEvent (400000).withTimeStamp (0));
    // Zero microseconds per quarter has no bpm, as it would mean dividing by zero. The event comes
    // after the good one, so the 150 (60,000,000 / 400,000) of clip 1 shows that it did not
    // replace the earlier tempo.
    track.addEvent (rawMeta ({ 0xff, 0x51, 0x03, 0x00, 0x00, 0x00 }).withTimeStamp (1));

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 1));
    EXPECT_EQ (file.trackClips[0]->getUnchecked (1)->bpm, 150);
}

TEST_F (MidiFileTest, MeterOfAClipIsTheOneInForceAtItsFirstEvent)
{
    // A note every quarter; 3/4 starts in the middle of the second 4/4 bar.
    juce::MidiMessageSequence track;

    for (int quarter = 0; quarter < 16; ++quarter)
        addNote (track, 60, quarter * ticksPerQuarter, quarter * ticksPerQuarter + 100);

    // The time signature sits in a track of its own, so it has to reach the clips of the other
    // track as well.
    juce::MidiMessageSequence conductor;
    conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (3, 4).withTimeStamp (3000));

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ conductor, track }), 1));

    const auto& clips = *file.trackClips[0];
    // The change at 3000 lies inside bar 1, from 1920 to 3840, whose first note is at 1920. That
    // clip keeps 4/4 and its whole length; the next one starts at 3840 in 3/4 with 3 * 480 = 1440
    // ticks, which puts clip 3 at 5280.
    ASSERT_GE (clips.size(), 4);
    EXPECT_EQ (startTicks (clips)[2], 3840.0);
    EXPECT_EQ (clips[0]->numerator, 4);
    EXPECT_EQ (clips[1]->numerator, 4);
    EXPECT_EQ (clips[1]->lengthTicks, ticksPerBar4_4);
    EXPECT_EQ (clips[2]->numerator, 3);
    EXPECT_EQ (clips[2]->denominator, 4);
    EXPECT_EQ (clips[2]->lengthTicks, 1440);
    EXPECT_EQ (clips[3]->startTick, 3840.0 + 1440.0);
    // The values for the whole song have moved on to 3/4 and do not stay at the 4/4 of the first
    // clips.
    EXPECT_EQ (file.songInfo.numerator, 3);
    EXPECT_EQ (file.songInfo.ticksPerBar, 1440);
    expectWellFormed (file);
}

TEST_F (MidiFileTest, ClipStartPicksTempoAndKeyWhileFirstEventPicksMeter)
{
    // Bar 1 starts silent; tempo, key and meter all change before its first note.
    juce::MidiMessageSequence track;
    addNote (track, 60, 0, 100);
    addNote (track, 62, ticksPerBar4_4 + 960, ticksPerBar4_4 + 1000);
    // Bar 1 starts at 1920, the changes come at 2400 and the first note at 2880. Tempo and key are
    // looked up at 1920 and so keep their defaults, 120 and no sharps or flats in major. The meter
    // is looked up at the clip's first event, no earlier than 2400, which gives 3/4 and 1440
    // ticks.
    const double changeTick = ticksPerBar4_4 + 480;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (400000).withTimeStamp (changeTick));
    track.addEvent (juce::MidiMessage::keySignatureMetaEvent (3, false).withTimeStamp (changeTick));
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (3, 4).withTimeStamp (changeTick));

    ltMidi::MidiFile file;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 1));

    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 2);
    EXPECT_EQ (clips[1]->startTick, (double) ticksPerBar4_4);
    EXPECT_EQ (clips[1]->bpm, 120);
    EXPECT_EQ (clips[1]->key, 0);
    EXPECT_TRUE (clips[1]->isMajor);
    EXPECT_EQ (clips[1]->numerator, 3);
    EXPECT_EQ (clips[1]->lengthTicks, 1440);
}

TEST_F (MidiFileTest, KeySignatureInForceAtClipStartIsCopied)
{
    auto track = notesInBars ({ 0, 1, 2 });
    // The second argument says whether the key is minor, so `true` here must come out as isMajor
    // false.
    track.addEvent (juce::MidiMessage::keySignatureMetaEvent (-2, true).withTimeStamp (0));
    // One tick past the start of the third clip at 3840, this change is too late for it, so all
    // three clips keep two flats. It is still counted among the song's key events.
    track.addEvent (juce::MidiMessage::keySignatureMetaEvent (3, false).withTimeStamp (2 * ticksPerBar4_4 + 1));

    ltMidi::MidiFile file;
    // A value that the file does not contain, set beforehand so that a write by the parser would
    // show.
    file.songInfo.key = 5;
    ASSERT_TRUE (parse (file, writeFile ({ track }), 1));

    const auto& clips = *file.trackClips[0];
    ASSERT_EQ (clips.size(), 3);

    for (const auto* clip : clips)
    {
        EXPECT_EQ (clip->key, -2);
        EXPECT_FALSE (clip->isMajor);
    }

    EXPECT_EQ (file.songInfo.key, 5);   // song-level key is never touched by a parse
    EXPECT_EQ (file.songInfo.keySigEvents.getNumEvents(), 2);
}

TEST_F (MidiFileTest, KeyBoundsWidenFrom64)
{
    struct Case
    {
        const char* why;
        std::vector<int> keys;
        int lowest, highest;
    };

    // Both bounds start at 64 and only move outwards. Keys 70 and 72 give 64 to 72 and not 70 to
    // 72, so the bounds enclose the notes but need not touch them.
    const Case cases[] {
        { "span across 64", { 60, 65, 72 }, 60, 72 },
        { "all above 64", { 70, 72 }, 64, 72 },
        { "all below 64", { 50, 55 }, 50, 64 },
        { "extremes", { 0, 127 }, 0, 127 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        juce::MidiMessageSequence track;

        for (size_t i = 0; i < c.keys.size(); ++i)
            addNote (track, c.keys[i], (double) i * 10, (double) i * 10 + 5);

        ltMidi::MidiFile file;
        ASSERT_TRUE (parse (file, writeFile ({ track }), 1));
        const auto& clip = *file.trackClips[0]->getFirst();
        EXPECT_EQ (clip.lowestKey, c.lowest);
        EXPECT_EQ (clip.highestKey, c.highest);
    }
}

TEST_F (MidiFileTest, BarsPerClipBelowOneCountsAsOne)
{
    // With one bar per clip, three bars of notes give three clips, the second at 1920; each of
    // these values must lead to the same cut.
    for (const auto bars : { 0, -1, -1000 })
    {
        SCOPED_TRACE (bars);
        ltMidi::MidiFile file;
        ASSERT_TRUE (parse (file, writeFile ({ notesInBars ({ 0, 1, 2 }) }), bars));
        ASSERT_EQ (file.trackClips[0]->size(), 3);
        EXPECT_EQ (file.trackClips[0]->getUnchecked (1)->startTick, (double) ticksPerBar4_4);
    }
}

//==============================================================================
TEST_F (MidiFileTest, RejectedInputKeepsThePreviousParse)
{
    // Parsed at four bars per clip, these five bars give clips at 0 and 7680, the state that must
    // survive every case below.
    const auto good = writeFile ({ notesInBars ({ 0, 1, 2, 3, 4 }) });
    const auto withMeter = [] (std::initializer_list<juce::uint8> bytes)
    {
        return withEvent (notesInBars ({ 0, 1 }), rawMeta (bytes), 0);
    };

    // The track chunk still announces its full length, so with five bytes gone it promises more
    // than the stream has.
    juce::MemoryBlock truncated (good.getData(), good.getSize() - 5);

    juce::MemoryBlock noise (2000);
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    juce::Random random (1234);

    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) random.nextInt (256);

    juce::MidiFile smpte;
    // SMPTE timing counts ticks per frame, not per quarter, so there is no bar length to cut clips
    // by. JUCE reports such a format as a negative number.
    smpte.setSmpteTimeFormat (25, 40);
    smpte.addTrack (notesInBars ({ 0 }));
    juce::MemoryOutputStream smpteBytes;
    smpte.writeTo (smpteBytes);

    struct Case
    {
        const char* why;
        juce::MemoryBlock bytes;
        int barsPerClip;
    };

    // The time signature data are numerator, exponent of the denominator, clocks per click and
    // 32nds per quarter. Exponent 31 would mean 2^31, one more than a signed 32-bit integer holds.
    // In 4/32 at 4 ticks per quarter a beat is only half a tick. The last case uses good notes:
    // 2^30 bars of 1920 ticks are what exceeds the range.
    const Case cases[] {
        { "empty stream", {}, 1 },
        { "truncated file", truncated, 1 },
        { "random bytes", noise, 1 },
        { "zero time format", writeFile ({ notesInBars ({ 0 }) }, 0), 1 },
        { "SMPTE time format", smpteBytes.getMemoryBlock(), 1 },
        { "bar of zero ticks (4 ticks per quarter in 4/32)",
          writeFile ({ withEvent (notesInBars ({ 0 }), juce::MidiMessage::timeSignatureMetaEvent (4, 32), 0) }, 4), 1 },
        { "numerator 0", writeFile ({ withMeter ({ 0xff, 0x58, 0x04, 0, 2, 24, 8 }) }), 1 },
        { "denominator exponent 31", writeFile ({ withMeter ({ 0xff, 0x58, 0x04, 4, 31, 24, 8 }) }), 1 },
        { "denominator exponent 200", writeFile ({ withMeter ({ 0xff, 0x58, 0x04, 4, 200, 24, 8 }) }), 1 },
        { "time signature with one data byte", writeFile ({ withMeter ({ 0xff, 0x58, 0x01, 4 }) }), 1 },
        { "clip longer than 2^31-1 ticks", writeFile ({ notesInBars ({ 0 }) }), 1 << 30 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        ltMidi::MidiFile file;
        ASSERT_TRUE (parse (file, good, 4));
        // The address is kept, not a copy, so that the check after the rejected parse can tell the
        // same list from an equal one built anew.
        const auto* previousList = file.trackClips[0];

        EXPECT_FALSE (parse (file, c.bytes, c.barsPerClip));

        ASSERT_EQ (file.trackClips.size(), 1);
        EXPECT_EQ (file.trackClips[0], previousList);
        EXPECT_EQ (startTicks (*file.trackClips[0]), (std::vector<double> { 0.0, 7680.0 }));
        // The song facts must stay with the clips they belong to; a rejected file with another
        // time format may not leave its own behind.
        EXPECT_EQ (file.songInfo.timeFormat, ticksPerQuarter);
        EXPECT_EQ (file.songInfo.ticksPerBar, ticksPerBar4_4);
        // The count of raw tracks is 0 even though a clip list is still there, so it says nothing
        // about how many clip lists exist.
        EXPECT_EQ (file.getNumTracks(), 0);
    }
}

TEST_F (MidiFileTest, MutatedFilesNeverBreakTheParser)
{
    // Byte flips and truncations of a file with every feature the parser reads.
    auto track = notesInBars ({ 0, 1, 2, 5, 9 });
    track.addEvent (juce::MidiMessage::textMetaEvent (3, "Piano").withTimeStamp (0));
    track.addEvent (juce::MidiMessage::tempoMetaEvent (400000).withTimeStamp (0));
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (6, 8).withTimeStamp (ticksPerBar4_4));
    track.addEvent (juce::MidiMessage::keySignatureMetaEvent (2, false).withTimeStamp (0));
    // At 96 ticks per quarter the notes, placed for 480, lie far apart, so the parser also has
    // empty stretches to skip.
    const auto original = writeFile ({ track, notesInBars ({ 3, 4 }, 40) }, 96);

    juce::Random random (42);

    // The seed is fixed, so a failing round comes back on each run. Each round writes one to four
    // random bytes, and every fourth round also cuts the file to a random shorter length, possibly
    // to nothing.
    for (int round = 0; round < 400; ++round)
    {
        juce::MemoryBlock bytes (original);

        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[(size_t) random.nextInt ((int) bytes.getSize())] = (char) random.nextInt (256);

        if (round % 4 == 0)
            bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()));

        ltMidi::MidiFile file;

        // Either verdict is fine for damaged bytes. Only an accepted file has to meet the rules;
        // for a rejected one it is enough that the parse returns.
        if (parse (file, bytes, 1 + random.nextInt (4)))
            expectWellFormed (file);
    }
}

TEST_F (MidiFileTest, ParsesFromDiskAndRejectsUnreadablePaths)
{
    const juce::TemporaryFile temp (".mid");
    // The data pointer and the size come from two separate blocks with the same content, and both
    // live until the call has returned.
    ASSERT_TRUE (temp.getFile().replaceWithData (writeFile ({ notesInBars ({ 0, 4 }) }).getData(),
                                                 writeFile ({ notesInBars ({ 0, 4 }) }).getSize()));

    ltMidi::MidiFile file;
    ASSERT_TRUE (file.ParseFileByJUCE (temp.getFile().getFullPathName(), 2));
    // Two bars are 3840 ticks. Bar 4 starts the third stretch at 7680, and the second stretch is
    // dropped for having no notes.
    EXPECT_EQ (startTicks (*file.trackClips[0]), (std::vector<double> { 0.0, 2.0 * 2 * ticksPerBar4_4 }));

    const auto missing = temp.getFile().getSiblingFile ("no-such-file.mid").getFullPathName();

    // Besides a missing file these are an empty path, a relative one and a folder. The same object
    // is used throughout, so each failure must also leave the two clips from the good parse in
    // place.
    for (const auto& path : { missing, juce::String(), juce::String ("relative.mid"),
                              temp.getFile().getParentDirectory().getFullPathName() })
    {
        SCOPED_TRACE (path);
        EXPECT_FALSE (file.ParseFileByJUCE (path, 1));
        ASSERT_EQ (file.trackClips.size(), 1);
        EXPECT_EQ (file.trackClips[0]->size(), 2);
    }
}

TEST_F (MidiFileTest, ClearDropsClipsAndKeepsSongFacts)
{
    ltMidi::MidiFile file;
    // Both are set before the parse to show that neither parsing nor the new clip lists reset
    // them.
    file.clipOffset = 3;
    file.selectedTrack = 1;
    ASSERT_TRUE (parse (file, writeFile ({ notesInBars ({ 0 }), notesInBars ({ 1 }) }), 1));
    EXPECT_EQ (file.clipOffset, 3);
    EXPECT_EQ (file.selectedTrack, 1);

    // Only the clip lists go. The track count and time format remain, so they can describe a song
    // that has no clips at the moment.
    file.Clear();
    EXPECT_TRUE (file.trackClips.isEmpty());
    EXPECT_EQ (file.songInfo.numTracks, 2);
    EXPECT_EQ (file.songInfo.timeFormat, ticksPerQuarter);
}

// The song the editor's and the slicer's tests open, as the parser reads it: the tracks,
// tempo, key and notes those tests rely on.
TEST_F (MidiFileTest, TheTestSongGivesItsTracksTempoKeyAndNotes)
{
    ltMidi::MidiFile file;
    ASSERT_TRUE (file.ParseFileByJUCE (TestMidiFiles::song().getFullPathName(), 1));
    expectWellFormed (file);
    EXPECT_EQ (file.songInfo.numTracks, 6);
    EXPECT_EQ (file.songInfo.timeFormat, 480);
    ASSERT_EQ (file.trackClips.size(), 4) << "the conductor and the track without notes get no clip list";

    // Both tables are indexed by clip list and not by track in the file, since two of the six
    // tracks have no list.
    const int clipsPerList[] { 12, 32, 32, 32 };
    const std::set<int> channelsPerList[] { { 1 }, { 2 }, { 3 }, { 10 } };
    int notes = 0;

    for (int t = 0; t < file.trackClips.size(); ++t)
    {
        SCOPED_TRACE (t);
        EXPECT_EQ (file.trackClips[t]->size(), clipsPerList[t]);
        // The set gathers the channels over all clips of a list, so a single note on a foreign
        // channel makes it differ.
        std::set<int> channels;

        for (const auto* clip : *file.trackClips[t])
        {
            EXPECT_EQ (clip->bpm, 100);
            // One flat and not major is D minor.
            EXPECT_EQ (clip->key, -1);
            EXPECT_FALSE (clip->isMajor);

            for (const auto* note : clip->notes)
                channels.insert (note->channel);

            notes += clip->notes.size();
        }

        EXPECT_EQ (channels, channelsPerList[t]);
    }

    EXPECT_EQ (notes, 698);
}

//==============================================================================
// The corpus folder is a build setting: left out, these tests skip; named, it must be
// there with the files they expect.
class MidiFileCorpusTest : public MidiCorpusTest
{
};

TEST_F (MidiFileCorpusTest, OddAndBrokenFilesParseSafely)
{
    // The search goes down into subfolders, and an empty result fails so that a wrong folder
    // cannot pass as a success.
    const auto files = corpus.findChildFiles (juce::File::findFiles, true, "*.mid");
    ASSERT_FALSE (files.isEmpty());

    for (const auto& midiFile : files)
    {
        SCOPED_TRACE (midiFile.getFileName());

        // Clip lengths of one and four bars cut the same file at different places, so the rules
        // are tested on more than one division.
        for (const auto bars : { 1, 4 })
        {
            ltMidi::MidiFile file;

            if (file.ParseFileByJUCE (midiFile.getFullPathName(), bars))
            {
                expectWellFormed (file);
            }
            else
            {
                // The object is new for each pass, so a rejected file must leave it without clips;
                // there is no earlier parse to keep.
                EXPECT_TRUE (file.trackClips.isEmpty());
            }
        }
    }
}

TEST_F (MidiFileCorpusTest, KnownFilesGiveTheExpectedVerdict)
{
    struct Case
    {
        const char* path;
        bool parses;
    };

    const Case cases[] {
        { "jazz-soft-test-midi-files/test-empty-file.mid", false },
        { "jazz-soft-test-midi-files/test-not-a-midi-file.mid", false },
        { "nfroidure-midifile/MIDIBadHeaderSMTPE.mid", false },
        { "openjdk-MidiSMPTE-30fps.mid", false },
        { "jazz-soft-test-midi-files/test-c-major-scale.mid", true },
        { "nfroidure-midifile/MIDIOkFormat1.mid", true },
        { "nfroidure-midifile/Yubatake-MainTheme.mid", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const auto path = corpus.getChildFile (c.path);
        // A missing file is also answered with false, so without this check the cases that expect
        // a rejection would pass for the wrong reason.
        ASSERT_TRUE (path.existsAsFile());

        ltMidi::MidiFile file;
        EXPECT_EQ (file.ParseFileByJUCE (path.getFullPathName(), 2), c.parses);

        if (c.parses)
        {
            // Success alone does not promise clips, as a file without notes parses too. The files
            // expected to parse here have notes.
            EXPECT_FALSE (file.trackClips.isEmpty());
        }
    }
}

//==============================================================================
TEST (SongInfoTest, NoteNamesArePitchClassesWithoutOctave)
{
    // The name depends on the remainder by 12: 61 leaves 1 and gives #C, 127 leaves 7 and gives G.
    // Negative numbers do not wrap round to B but all give C, as -1 and -13 show.
    const std::pair<int, const char*> cases[] {
        { 0, "C" }, { 1, "#C" }, { 2, "D" }, { 3, "#D" }, { 4, "E" }, { 5, "F" }, { 6, "#F" },
        { 7, "G" }, { 8, "#G" }, { 9, "A" }, { 10, "#A" }, { 11, "B" },
        { 61, "#C" }, { 127, "G" }, { -1, "C" }, { -12, "C" }, { -13, "C" },
    };

    for (const auto& [note, name] : cases)
    {
        SCOPED_TRACE (note);
        EXPECT_EQ (ltMidi::SongInfo::getNoteName (note), name);
    }
}

TEST (safeCountorTest, CountsFromOneAndEachInstanceCountsAlone)
{
    config::utils::safeCountor first;
    config::utils::safeCountor second;

    EXPECT_EQ (first.takeNextId(), 1);
    EXPECT_EQ (first.takeNextId(), 2);
    EXPECT_EQ (second.takeNextId(), 1);
    // Reading the last id takes none: after two takes it is 2, unmoved by the take from the other
    // counter.
    EXPECT_EQ (first.getLastId(), 2);
}

TEST (safeCountorTest, IdsStayUniqueAcrossThreads)
{
    constexpr int threadCount = 4;
    constexpr int idsPerThread = 20000;
    config::utils::safeCountor counter;
    // One list per thread, created before any thread starts, so the counter is the only thing the
    // threads share and the references to the lists stay valid.
    std::vector<std::vector<juce::int32>> taken (threadCount);
    std::vector<std::thread> threads;

    // The list is bound by reference when the lambda is made. Capturing `t` by reference instead
    // would let a thread see a later value of the loop variable.
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back ([&counter, &ids = taken[(size_t) t]]
        {
            for (int i = 0; i < idsPerThread; ++i)
                ids.push_back (counter.takeNextId());
        });

    // The lists may only be read once the threads are done, and a std::thread destroyed while
    // still joinable ends the program.
    for (auto& thread : threads)
        thread.join();

    std::set<juce::int32> unique;

    for (const auto& ids : taken)
        unique.insert (ids.begin(), ids.end());

    // A set drops duplicates, so its size reaches 4 * 20000 = 80000 only if no id was given out
    // twice. With counting from 1, a largest id of 80000 then also means that none was skipped.
    EXPECT_EQ (unique.size(), (size_t) threadCount * idsPerThread);
    EXPECT_EQ (*unique.rbegin(), threadCount * idsPerThread);
}
} // namespace
