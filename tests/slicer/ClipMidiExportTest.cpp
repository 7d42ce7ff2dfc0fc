/*
 * Checks how a clip's notes and export settings become a MIDI file, both as exact bytes and by
 * reading the file back with JUCE. A note list and a settings object go into fileBytes, or into
 * buildSequence where the events are wanted before they are encoded; nothing is written to disk.
 * The table of variants uses fileWith to wrap a case's events in a fixed header, signatures and
 * end mark, so that a case lists just what it changes. Times are in ticks at 96 per quarter note,
 * and speedFactor divides them.
 */
#include "slicer/ClipMidiExport.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace
{
using Bytes = std::vector<int>;

/** A note without an id, as a clip's export reads it. */
ltMidi::ltMidiNote* addNote (juce::OwnedArray<ltMidi::ltMidiNote>& list, int key, double start, double end,
                             int velocity = 100, int channel = 1, bool mute = false)
{
    // The record takes the channel before the velocity, the reverse of this helper's parameters;
    // the leading 0 is the id.
    return testNotes::add (list, { 0, key, start, end, channel, velocity, mute });
}

Bytes toBytes (const juce::MemoryBlock& block)
{
    Bytes bytes;

    // The cast to unsigned comes first, because a plain char may be signed and 0xff would then
    // become -1 in the int.
    for (size_t i = 0; i < block.getSize(); ++i)
        bytes.push_back ((juce::uint8) block[i]);

    return bytes;
}

// Chunk length 6, format 1, one track, 96 (0x60) ticks per quarter note.
const Bytes header { 0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 1, 0, 1, 0, 0x60 };
// C major, then 4/4: the denominator is stored as a power of two, so 4 is written as 2.
const Bytes keyAndMeter { 0x00, 0xff, 0x59, 0x02, 0x00, 0x00, 0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60 };

/** The whole file for a track body (the events after the key and time signatures). */
Bytes fileWith (const Bytes& events, const Bytes& signatures = keyAndMeter)
{
    Bytes track = signatures;
    track.insert (track.end(), events.begin(), events.end());
    track.insert (track.end(), { 0x00, 0xff, 0x2f, 0x00 });

    Bytes file = header;
    // The length covers the signatures and the end mark too: 14 + 7 + 4 = 25 (0x19) for one plain
    // note. It goes into the lowest byte alone, so this helper suits tracks of up to 255 bytes.
    file.insert (file.end(), { 0x4d, 0x54, 0x72, 0x6b, 0, 0, 0, (int) track.size() });
    file.insert (file.end(), track.begin(), track.end());
    return file;
}
} // namespace

TEST (ClipMidiExport, OneNoteClipIsTheFortySevenByteReferenceFile)
{
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    addNote (notes, 64, 0, 96);

    // Spelled out without fileWith, so that the framing has an independent reference: 14 + 8 + 25
    // = 47 bytes. The note-off has no status byte of its own: the note-on status is still in
    // force, and velocity 0 ends the note.
    const Bytes expected { 0x4d, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x01, 0x00, 0x60,
                           0x4d, 0x54, 0x72, 0x6b, 0x00, 0x00, 0x00, 0x19,
                           0x00, 0xff, 0x59, 0x02, 0x00, 0x00,
                           0x00, 0xff, 0x58, 0x04, 0x04, 0x02, 0x01, 0x60,
                           0x00, 0x90, 0x40, 0x64,
                           0x60, 0x40, 0x00,
                           0x00, 0xff, 0x2f, 0x00 };

    EXPECT_EQ (toBytes (ClipMidiExport::fileBytes (notes, {})), expected);
}

TEST (ClipMidiExport, VariantsOfTheOneNoteClip)
{
    struct Case
    {
        const char* name;
        // Receives fresh default settings and a list with the one note (key 64, ticks 0 to 96),
        // and changes what the case is about.
        std::function<void (ClipMidiExport::Settings&, juce::OwnedArray<ltMidi::ltMidiNote>&)> setUp;
        Bytes events;
        Bytes signatures = keyAndMeter;
    };

    // The settings of the controller case point to this list, so it has to outlive the loop that
    // exports the cases.
    juce::OwnedArray<ltMidi::ltMidiNote> controllers;
    // A controller event reuses the note record: nKey holds the value, nVelocity the kind, and
    // extraFlag whether it is active.
    auto addController = [&controllers] (int type, int value, double tick, int channel, bool active)
    {
        auto* event = addNote (controllers, value, tick, tick, type, channel);
        event->extraFlag = active;
    };
    addController (1, 300, 0, 2, true);      // modulation, value masked to 7 bits (300 & 0x7f = 44)
    addController (7, 90, 10, 1, true);      // volume
    addController (10, 64, 20, 16, true);    // pan on channel 16
    addController (14, 16383, 30, 1, true);  // pitch bend, top value
    addController (11, 50, 40, 1, true);     // expression: not a kind the file carries
    addController (7, 10, 50, 1, false);     // inactive

    // Times are variable-length numbers: speed id 1 gives 96 * 8 = 768 = 6 * 128 + 0, written 0x86
    // 0x00. A pitch bend carries its low 7 bits first, so 8192 is 0x00 0x40. The status byte holds
    // the channel less one, as in 0x92 for channel 3. It is repeated when another kind of event
    // comes between two note events, which is why the tuning case writes 0x92 twice.
    const std::vector<Case> cases {
        { "speed id 7 divides every time by 8", [] (auto& s, auto&) { s.speedFactor = ClipMidiExport::speedFactorForChoice (7); },
          { 0x00, 0x90, 0x40, 0x64, 0x0c, 0x40, 0x00 } },
        { "speed id 1 multiplies by 8", [] (auto& s, auto&) { s.speedFactor = ClipMidiExport::speedFactorForChoice (1); },
          { 0x00, 0x90, 0x40, 0x64, 0x86, 0x00, 0x40, 0x00 } },
        { "denominator 8 is written as 3", [] (auto& s, auto&) { s.denominator = 8; s.numerator = 6; },
          { 0x00, 0x90, 0x40, 0x64, 0x60, 0x40, 0x00 },
          { 0x00, 0xff, 0x59, 0x02, 0x00, 0x00, 0x00, 0xff, 0x58, 0x04, 0x06, 0x03, 0x01, 0x60 } },
        { "denominator 3 is written as 2", [] (auto& s, auto&) { s.denominator = 3; },
          { 0x00, 0x90, 0x40, 0x64, 0x60, 0x40, 0x00 } },
        { "denominator 1 is written as 0, key -3 minor as FD 01", [] (auto& s, auto&) { s.denominator = 1; s.key = -3; s.isMajor = false; },
          { 0x00, 0x90, 0x40, 0x64, 0x60, 0x40, 0x00 },
          { 0x00, 0xff, 0x59, 0x02, 0xfd, 0x01, 0x00, 0xff, 0x58, 0x04, 0x04, 0x00, 0x01, 0x60 } },
        { "pedal down at the first note, up at the last end", [] (auto& s, auto&) { s.pedal = true; },
          { 0x00, 0xb0, 0x40, 0x7f, 0x00, 0x90, 0x40, 0x64, 0x60, 0x40, 0x00, 0x00, 0xb0, 0x40, 0x00 } },
        { "pedal goes down at a muted first note and up at the last sounding end",
          [] (auto& s, auto& n) { s.pedal = true; n.getFirst()->isMute = true; addNote (n, 60, 48, 72); },
          { 0x00, 0xb0, 0x40, 0x7f, 0x30, 0x90, 0x3c, 0x64, 0x18, 0x3c, 0x00, 0x00, 0xb0, 0x40, 0x00 } },
        { "tuning on the root gives 8192 at the start and the end, on channel 1",
          [] (auto& s, auto& n) { s.tuningOn = true; s.tuningRoot = 5; s.ownChannels = true; n.getFirst()->channel = 3; },
          { 0x00, 0xe0, 0x00, 0x40, 0x00, 0x92, 0x40, 0x64, 0x60, 0xe0, 0x00, 0x40, 0x00, 0x92, 0x40, 0x00 } },
        { "own channels keep the note's channel; off puts it on channel 1",
          [] (auto& s, auto& n) { s.ownChannels = true; n.getFirst()->channel = 10; },
          { 0x00, 0x99, 0x40, 0x64, 0x60, 0x40, 0x00 } },
        { "a channel outside 1..16 is clamped",
          [] (auto& s, auto& n) { s.ownChannels = true; n.getFirst()->channel = 40; },
          { 0x00, 0x9f, 0x40, 0x64, 0x60, 0x40, 0x00 } },
        { "controller kinds 1, 7, 10 and 14; others and inactive ones left out",
          [&controllers] (auto& s, auto&) { s.controllerEvents = &controllers; },
          { 0x00, 0xb1, 0x01, 0x2c,          // modulation ch 2
            0x00, 0x90, 0x40, 0x64,          // note-on at 0 (inserted after the tick-0 controller)
            0x0a, 0xb0, 0x07, 0x5a,          // volume at 10
            0x0a, 0xbf, 0x0a, 0x40,          // pan ch 16 at 20
            0x0a, 0xe0, 0x7f, 0x7f,          // bend at 30
            0x42, 0x90, 0x40, 0x00 } },      // note-off at 96 (running status broken by the bend)
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::OwnedArray<ltMidi::ltMidiNote> notes;
        addNote (notes, 64, 0, 96);
        ClipMidiExport::Settings settings;
        c.setUp (settings, notes);

        EXPECT_EQ (toBytes (ClipMidiExport::fileBytes (notes, settings)), fileWith (c.events, c.signatures));
    }
}

TEST (ClipMidiExport, TuningBendFollowsTheRatioTableAwayFromTheRoot)
{
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    addNote (notes, 67, 0, 96);   // G, a fifth above C
    ClipMidiExport::Settings settings;
    settings.tuningOn = true;
    settings.tuningRoot = 1;

    const auto sequence = ClipMidiExport::buildSequence (notes, settings);
    // Two signatures, then bend, note-on, bend and note-off, so the bends are at indexes 2 and 4.
    // The end-of-track event is not part of the sequence.
    ASSERT_EQ (sequence.getNumEvents(), 6);
    const auto& bend = sequence.getEventPointer (2)->message;
    ASSERT_TRUE (bend.isPitchWheel());

    // ratio 1.00113: (r f - f) 8191 / (2^(2/12) f - f) + 8192, truncated.
    const auto expected = (int) ((1.00113 - 1.0) * 8191.0 / (std::pow (2.0, 2.0 / 12.0) - 1.0) + 8192.0);
    // The frequency f cancels out: 0.00113 * 8191 / 0.12246 is about 75.6, so the bend is 8267
    // after truncation.
    EXPECT_EQ (bend.getPitchWheelValue(), expected);
    EXPECT_EQ (sequence.getEventPointer (4)->message.getPitchWheelValue(), 8192);
}

TEST (ClipMidiExport, FileReadsBackWithTheSameNotes)
{
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    addNote (notes, 60, 0, 96, 90);
    addNote (notes, 64, 96, 192, 80, 2);
    // Starts together with the note before it, at the tick where the first one ends, so the order
    // at equal times is tested too.
    addNote (notes, 67, 96, 384, 70);
    addNote (notes, 72, 200, 300, 60, 1, true);   // muted: left out

    ClipMidiExport::Settings settings;
    settings.ownChannels = true;
    // Halves the times: 384 becomes 192.
    settings.speedFactor = 2.0;
    const auto bytes = ClipMidiExport::fileBytes (notes, settings);

    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile readBack;
    ASSERT_TRUE (readBack.readFrom (in));
    ASSERT_EQ (readBack.getNumTracks(), 1);
    EXPECT_EQ (readBack.getTimeFormat(), 96);

    juce::MidiMessageSequence track (*readBack.getTrack (0));
    // Links note-ons to their note-offs; the loop below follows noteOffObject without a null check
    // and so needs the pairs.
    track.updateMatchedPairs();

    struct Played { int key, velocity, channel; double start, end; };
    std::vector<Played> played;

    for (auto* event : track)
        if (event->message.isNoteOn())
            played.push_back ({ event->message.getNoteNumber(), event->message.getVelocity(), event->message.getChannel(),
                                event->message.getTimeStamp(), event->noteOffObject->message.getTimeStamp() });

    // Stops here on a wrong count, because the loop below indexes played by the expected size.
    ASSERT_EQ (played.size(), 3u);
    const std::vector<Played> expected { { 60, 90, 1, 0, 48 }, { 64, 80, 2, 48, 96 }, { 67, 70, 1, 48, 192 } };

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (played[i].key, expected[i].key);
        EXPECT_EQ (played[i].velocity, expected[i].velocity);
        EXPECT_EQ (played[i].channel, expected[i].channel);
        EXPECT_DOUBLE_EQ (played[i].start, expected[i].start);
        EXPECT_DOUBLE_EQ (played[i].end, expected[i].end);
    }
}

// A note held for hundreds of millions of ticks, dragged out at speed 0.125, ends past
// any tick the file can store; JUCE's writer overflowed on it. Such times stop at the
// file's last tick, so the file reads back whole and in order.
TEST (ClipMidiExport, TimesBeyondTheFileFormatStopAtItsLastTick)
{
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    // Speed id 1 multiplies by 8, so this end would be 2,400,000,000, more than a signed 32-bit
    // integer holds.
    addNote (notes, 60, 0, 300000000.0);
    // Well inside the range, so its times must stay exact: 96 * 8 = 768 and 192 * 8 = 1536.
    addNote (notes, 62, 96, 192);
    addNote (notes, 64, 1.0e300, std::numeric_limits<double>::infinity());
    // The negative start and the NaN end are both expected at tick 0.
    addNote (notes, 65, -50, std::numeric_limits<double>::quiet_NaN());

    juce::OwnedArray<ltMidi::ltMidiNote> curves;
    auto* volume = addNote (curves, 90, 4.0e9, 4.0e9);
    volume->extraFlag = true;
    // The kind goes where a note has its velocity, replacing the helper's default of 100; 7 is
    // volume.
    volume->nVelocity = 7;

    ClipMidiExport::Settings settings;
    settings.speedFactor = ClipMidiExport::speedFactorForChoice (1);
    // Pedal, bend and volume events join the notes, so that the limit and the order are checked on
    // them too.
    settings.pedal = true;
    settings.tuningOn = true;
    settings.controllerEvents = &curves;
    const auto bytes = ClipMidiExport::fileBytes (notes, settings);

    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile readBack;
    ASSERT_TRUE (readBack.readFrom (in));
    juce::MidiMessageSequence track (*readBack.getTrack (0));
    track.updateMatchedPairs();

    const auto last = ClipMidiExport::latestFileTick;
    std::map<int, std::pair<double, double>> spans;
    double previous = 0.0;

    for (auto* event : track)
    {
        const auto time = event->message.getTimeStamp();
        EXPECT_GE (time, previous);
        EXPECT_LE (time, last);
        previous = time;

        // A note of no length reads back with its note-off first: its span is its start.
        if (event->message.isNoteOn())
            spans[event->message.getNoteNumber()] = { time, event->noteOffObject != nullptr
                                                                ? event->noteOffObject->message.getTimeStamp()
                                                                : time };
    }

    EXPECT_EQ (spans[60], std::make_pair (0.0, last));
    EXPECT_EQ (spans[62], std::make_pair (768.0, 1536.0));
    EXPECT_EQ (spans[64], std::make_pair (last, last));
    EXPECT_EQ (spans[65], std::make_pair (0.0, 0.0));
}

TEST (ClipMidiExport, FileNameHasTheDragTimeWithoutLeadingZeros)
{
    // The name is expected to show the same local time, with 45 milliseconds as 45, not 045.
    const juce::Time time (2024, 2, 5, 9, 7, 2, 45, true);   // months count from 0
    EXPECT_EQ (ClipMidiExport::fileNameFor (time), "2024_3_5_9_7_2_45_Korvanta_temp.mid");
}
