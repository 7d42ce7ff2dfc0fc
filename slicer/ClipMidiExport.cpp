/*
 * Turns a pad's notes into a one-track MIDI file. buildSequence and buildPlainSequence collect the
 * events, writeFile serialises a finished sequence, and fileBytes chains the two for a result in
 * memory. Each time stamp passes through toFileTicks, either in noteOn or in addAt, so neither
 * builder clamps times itself. Events that share a tick keep the order in which they were added,
 * so the order of the add calls decides what a player receives first.
 */
#include "slicer/ClipMidiExport.h"

#include "core/ConfigFile.h"
#include "core/ConfigSanFengSunYi.h"
#include "core/MidiRange.h"
#include "core/TuningBends.h"

namespace ClipMidiExport
{
namespace
{
// noteOn adds the channel to the status byte, where a number out of range would spill into the
// message type.
int clampChannel (int channel) noexcept { return juce::jlimit (config::midiRange::lowestChannel, config::midiRange::highestChannel, channel); }

juce::MidiMessage keySignature (int key, bool isMajor)
{
    // The cast through int8 stores flats as two's complement: -3 becomes 0xfd.
    const juce::uint8 bytes[] { 0xff, 0x59, 0x02, (juce::uint8) (juce::int8) key, (juce::uint8) (isMajor ? 0 : 1) };
    return juce::MidiMessage (bytes, (int) sizeof (bytes), 0.0);
}

// 1 and 96 as the last two bytes, as the files this product has always written.
juce::MidiMessage timeSignature (int numerator, int denominator)
{
    // The denominator goes in as a power of two, so 6/8 is written as 6 and 3.
    const juce::uint8 bytes[] { 0xff, 0x58, 0x04, (juce::uint8) numerator, (juce::uint8) denominatorPower (denominator), 0x01, 0x60 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes), 0.0);
}

juce::MidiMessage noteOn (int channel, int key, int velocity, double time)
{
    time = toFileTicks (time);
    // Channel 10 gives status 0x99. The key is masked, so 128 would wrap to 0, while the velocity
    // is clamped. Both builders end a note with velocity 0, which relies on lowestVelocity letting
    // 0 through.
    const juce::uint8 bytes[] { (juce::uint8) (0x90 + clampChannel (channel) - 1),
                                (juce::uint8) (key & 0x7f),
                                (juce::uint8) juce::jlimit (config::midiRange::lowestVelocity, config::midiRange::highestVelocity, velocity) };
    return juce::MidiMessage (bytes, 3, time);
}

void addAt (juce::MidiMessageSequence& sequence, juce::MidiMessage message, double time)
{
    message.setTimeStamp (toFileTicks (time));
    sequence.addEvent (message);
}

void addHeader (juce::MidiMessageSequence& sequence, const Settings& settings)
{
    addAt (sequence, keySignature (settings.key, settings.isMajor), 0.0);
    addAt (sequence, timeSignature (settings.numerator, settings.denominator), 0.0);
}

void addControllerEvents (juce::MidiMessageSequence& sequence, const Settings& settings, double speed)
{
    if (settings.controllerEvents == nullptr)
        return;

    for (auto* event : *settings.controllerEvents)
    {
        // A stopped event was cancelled, or is a bend already sent and done with.
        if (event == nullptr || ! event->extraFlag || event->StopNow)
            continue;

        const auto channel = clampChannel (event->channel);
        const auto time = event->dStartTime / speed;

        switch (event->nVelocity)
        {
            case 1:
            case 7:
            case 10:
                addAt (sequence, juce::MidiMessage::controllerEvent (channel, event->nVelocity, event->nKey & 0x7f), time);
                break;
            // Type 14 stands for the pitch wheel here, not for controller 14, so its value keeps
            // 14 bits instead of 7.
            case 14:
                addAt (sequence, juce::MidiMessage::pitchWheel (channel, event->nKey & 0x3fff), time);
                break;
            default:
                break;
        }
    }
}
} // namespace

double toFileTicks (double ticks) noexcept
{
    // Written as a negated comparison because every comparison with NaN is false; `ticks <= 0.0`
    // would let NaN through.
    if (! (ticks > 0.0))
        return 0.0;

    return ticks < latestFileTick ? ticks : latestFileTick;
}

double speedFactorForChoice (int speedId) noexcept
{
    static constexpr double factors[] { 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0 };
    return speedId >= 1 && speedId <= 7 ? factors[speedId - 1] : 1.0;
}

int denominatorPower (int denominator) noexcept
{
    int power = 0;

    // For 6 the value runs 1, 2, 4, 8 and the power ends at 3. The 64-bit counter keeps the
    // doubling from overflowing for denominators near the int limit.
    for (juce::int64 value = 1; value < denominator; value *= 2)
        ++power;

    return power;
}

juce::MidiMessageSequence buildSequence (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const Settings& settings)
{
    const auto speed = settings.speedFactor > 0.0 ? settings.speedFactor : 1.0;

    juce::MidiMessageSequence sequence;
    addHeader (sequence, settings);
    addControllerEvents (sequence, settings, speed);

    // The pedal goes down with the first note in the list, even a muted one, and is added before
    // the notes so that it precedes a note-on at the same tick.
    if (settings.pedal && ! notes.isEmpty())
        addAt (sequence, juce::MidiMessage::controllerEvent (1, 64, 127), notes.getFirst()->dStartTime / speed);

    double latestEnd = 0.0;

    for (auto* note : notes)
    {
        if (note->isMute)
            continue;

        // At speed 2 a note from tick 96 to 192 is written from 48 to 96.
        const auto start = note->dStartTime / speed;
        const auto end = note->dEndTime / speed;
        const auto channel = settings.ownChannels ? note->channel : 1;

        if (settings.tuningOn)
        {
            // The bend is added before its note-on, so the pitch is set when the note sounds. If
            // the next note in the list starts on the tick where this one ends, its bend is added
            // after this centring and takes effect.
            const auto bend = ltMidi::TuningBends::getBendValue (note->nKey, settings.tuningRoot,
                                                                 config::SanFengSunYi::SanFengSunYiByFiveFactor.data());
            addAt (sequence, juce::MidiMessage::pitchWheel (1, bend), start);
            addAt (sequence, juce::MidiMessage::pitchWheel (1, ltMidi::TuningBends::centreValue), end);
        }

        sequence.addEvent (noteOn (channel, note->nKey, note->nVelocity, start));
        sequence.addEvent (noteOn (channel, note->nKey, 0, end));
        latestEnd = juce::jmax (latestEnd, end);
    }

    // Added after the note releases, so at a shared tick the pedal lifts last.
    if (settings.pedal && ! notes.isEmpty())
        addAt (sequence, juce::MidiMessage::controllerEvent (1, 64, 0), latestEnd);

    sequence.sort();
    return sequence;
}

juce::MidiMessageSequence buildPlainSequence (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const Settings& settings)
{
    juce::MidiMessageSequence sequence;
    addHeader (sequence, settings);

    for (auto* note : notes)
    {
        sequence.addEvent (noteOn (1, note->nKey, note->nVelocity, note->dStartTime));
        sequence.addEvent (noteOn (1, note->nKey, 0, note->dEndTime));
    }

    sequence.sort();
    return sequence;
}

bool writeFile (const juce::MidiMessageSequence& sequence, int ticksPerQuarter, juce::OutputStream& out)
{
    juce::MidiFile file;
    // A division of 0 would give ticks no length.
    file.setTicksPerQuarterNote (juce::jmax (1, ticksPerQuarter));
    file.addTrack (sequence);
    return file.writeTo (out, 1);
}

juce::MemoryBlock fileBytes (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const Settings& settings)
{
    juce::MemoryOutputStream out;
    writeFile (buildSequence (notes, settings), settings.ticksPerQuarter, out);
    return out.getMemoryBlock();
}

juce::String fileNameFor (juce::Time time)
{
    // getMonth counts from 0, hence the + 1. The milliseconds keep apart names made within one
    // second.
    return juce::String (time.getYear()) + "_" + juce::String (time.getMonth() + 1) + "_"
         + juce::String (time.getDayOfMonth()) + "_" + juce::String (time.getHours()) + "_"
         + juce::String (time.getMinutes()) + "_" + juce::String (time.getSeconds()) + "_"
         + juce::String (time.getMilliseconds()) + "_" + config::file::TmpDragMidiFile;
}
} // namespace ClipMidiExport
