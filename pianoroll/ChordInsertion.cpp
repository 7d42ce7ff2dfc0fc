/*
 * Builds chord and scale notes from one anchor note and a list of semitone offsets. chordNotes and
 * scaleRunNotes only choose the offsets and the timing; buildRun asks orderRunOffsets for the
 * playing order and turns it into notes, keeping no state between calls.
 */
#include "pianoroll/ChordInsertion.h"

#include "core/MidiRange.h"
#include "pianoroll/intSortInvert.h"

namespace pianoroll
{
namespace
{
using config::midiRange::highestKey;
using config::midiRange::lowestKey;
constexpr int octave = 12;

// Works on its own copy, so the caller's offsets keep their order.
juce::Array<int> sortedDescending (juce::Array<int> values)
{
    intSortInvert order;
    values.sort (order);
    return values;
}

/** One run: the ordered offsets minus the first, placed together with the anchor or one
    anchor length apart. */
std::vector<ltMidi::ltMidiNote> buildRun (const ltMidi::ltMidiNote& anchor, const juce::Array<int>& offsets,
                                          bool command, bool shift, bool soundTogether)
{
    std::vector<ltMidi::ltMidiNote> notes;
    const auto lengthTicks = anchor.dEndTime - anchor.dStartTime;

    // The negated test also refuses a NaN length, which `<= 0.0` would let through.
    if (! (lengthTicks > 0.0))
        return notes;

    const auto order = orderRunOffsets (offsets, command, shift);
    // With Shift alone, offsets 0, 4, 7, 12 on key 60 become 12, 7, 4, 0; the 12 is skipped and
    // the keys are 55, 52, 48.
    const auto keyShift = (shift && ! command) ? -octave : 0;

    for (int step = 1; step < order.size(); ++step)
    {
        const auto key = anchor.nKey + order.getUnchecked (step) + keyShift;
        // An anchor at 480 lasting 240 ticks puts step 2 of a run at 960.
        const auto startTick = soundTogether ? anchor.dStartTime : anchor.dStartTime + step * lengthTicks;

        if (key < lowestKey || key > highestKey || startTick < 0.0)
            continue;

        ltMidi::ltMidiNote note (anchor);
        note.nKey = key;
        note.dStartTime = startTick;
        note.dEndTime = startTick + lengthTicks;
        notes.push_back (note);
    }

    return notes;
}
} // namespace

juce::Array<int> orderRunOffsets (const juce::Array<int>& offsets, bool command, bool shift)
{
    if (shift && ! command)
        return sortedDescending (offsets);

    auto order = offsets;

    if (shift && command)
    {
        // 0, 4, 7 becomes 0, 4, 7, 4, 0: dropping the largest entry avoids playing the top note
        // twice.
        auto descending = sortedDescending (offsets);
        descending.remove (0);
        order.addArray (descending);
    }

    return order;
}

std::vector<ltMidi::ltMidiNote> chordNotes (const ltMidi::ltMidiNote& anchor, const juce::Array<int>& chordShape,
                                            bool command, bool shift)
{
    return buildRun (anchor, chordShape, command, shift, ! command && ! shift);
}

std::vector<ltMidi::ltMidiNote> scaleRunNotes (const ltMidi::ltMidiNote& anchor, const juce::Array<int>& scale,
                                               bool command, bool shift)
{
    if (scale.isEmpty())
        return {};

    auto withOctave = scale;
    withOctave.add (octave);
    return buildRun (anchor, withOctave, command, shift, false);
}

} // namespace pianoroll
