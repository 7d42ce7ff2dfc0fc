/*
 * Builds ltMidiNote objects from the entries of a phrase and holds the small number rules used for
 * previews. convertPhrase drives the first group: it asks articulationChannels for the whole
 * phrase once, then makes each note from phraseKey, the scaled times and the channel at the same
 * index. The remaining functions work on plain numbers and do not call convertPhrase. No state is
 * kept here; takeTurn advances an index that its caller owns.
 */
#include "editor/PhraseNoteRules.h"

#include "core/MidiRange.h"
#include "core/PlaybackClock.h"
#include "phrase/MidiNote_Phrase.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace phraseNoteRules
{
namespace
{
using Phrase = ltPhrase::MidiNote_Phrase;

constexpr int lowestPreviewKey = 1;
constexpr int highestPreviewKey = config::midiRange::highestKey;
constexpr double previewLeadTicks = 3.0;
} // namespace

// Walks the phrase once with two open-group flags. Every path adds exactly one channel, because
// convertPhrase reads the result by phrase index.
juce::Array<int> articulationChannels (const juce::Array<Phrase*>& phrase, const ChannelOfStatus& channelOf)
{
    juce::Array<int> channels;
    auto legatoOpen = false;
    auto tupletOpen = false;

    for (const auto* p : phrase)
    {
        if (p == nullptr)
        {
            // A null entry still takes a slot and leaves open groups open.
            channels.add (1);
            continue;
        }

        const auto status = p->status;
        const auto mark = p->groupMark;

        // Tested before the slur flag, so the ends of a triplet group keep the group's
        // articulation even inside a slur. Without a token9 code the group never opens, and its
        // notes fall through to the rules below.
        if (status == Phrase::Triplet && p->token9 != 0
            && (mark == Phrase::tripletFirst || mark == Phrase::tripletLast))
        {
            tupletOpen = (mark == Phrase::tripletFirst);
            channels.add (channelOf (p->token9));
            continue;
        }

        // Closes the slur but still gives this note the slur's channel, which the test of
        // legatoOpen below would no longer do.
        if (status == Phrase::Legato && mark == Phrase::legatoLast)
        {
            legatoOpen = false;
            channels.add (channelOf (Phrase::Legato));
            continue;
        }

        if (status == Phrase::Legato && mark == Phrase::legatoFirst)
            legatoOpen = true;

        // An open slur wins over an open triplet, and both win over the note's own accent.
        if (legatoOpen)
            channels.add (channelOf (Phrase::Legato));
        else if (tupletOpen)
            channels.add (channelOf (mark != 0 ? mark : status));
        else if (status == Phrase::Accent)
            channels.add (channelOf (mark != 0 ? mark : Phrase::Accent));
        else
            channels.add (channelOf (status));
    }

    return channels;
}

float phraseTickScale (double gridTicksPerQuarter, int resolution) noexcept
{
    return resolution > 0 ? (float) gridTicksPerQuarter / (float) resolution : 0.0f;
}

// The caller owns the returned note; convertPhrase hands it to an OwnedArray. Velocity is narrowed
// to 8 bits, so it has to arrive within 0..255.
ltMidi::ltMidiNote* makeNote (int id, int key, int velocity, double start, double end, int channel)
{
    auto* note = new ltMidi::ltMidiNote();
    note->id = id;
    note->nKey = key;
    note->nVelocity = (juce::uint8) velocity;
    note->dStartTime = start;
    note->dEndTime = end;
    note->channel = channel;
    note->dAuxTime = 0.0;
    note->auxIndex = -1;
    note->recordState = -1;
    return note;
}

int phraseKey (int pitchOffset, int baseKey) noexcept
{
    // Widened before adding: 2147483647 + 60 would overflow an int, but here it is held at 4223.
    const auto key = (juce::int64) pitchOffset + baseKey;
    return (int) juce::jlimit<juce::int64> (-keyReach, config::midiRange::highestKey + keyReach, key);
}

int shiftKey (int key, int shift) noexcept
{
    return phraseKey (key, shift);
}

void convertPhrase (const juce::Array<Phrase*>& phrase, float scale, int baseKey, bool keepRests,
                    const ChannelOfStatus& channelOf, const std::function<int()>& nextId,
                    juce::OwnedArray<ltMidi::ltMidiNote>& out)
{
    // Cleared ahead of the checks, so a phrase that cannot be converted leaves an empty result and
    // no old notes.
    out.clear();

    // The first entry sets time zero for the whole phrase, so a null there ends the conversion;
    // later nulls are only skipped.
    if (phrase.isEmpty() || phrase.getFirst() == nullptr)
        return;

    const auto channels = articulationChannels (phrase, channelOf);
    const auto firstStart = phrase.getFirst()->startTick;

    for (int i = 0; i < phrase.size(); ++i)
    {
        const auto* p = phrase.getUnchecked (i);

        if (p == nullptr)
            continue;

        const auto isRest = p->status == Phrase::Rest;

        if (isRest && ! keepRests)
            continue;

        const auto offset = (juce::int64) p->startTick - firstStart;
        // A negative duration counts by its size. Widening first keeps the lowest int
        // representable once its sign is dropped.
        const auto length = std::abs ((juce::int64) p->durationTicks);
        const auto start = (double) ((float) offset * scale);
        // The end is scaled from the summed ticks, not added to the scaled start, so a note ending
        // where the next begins gets the same float. Offset 480, length 240 and scale 0.5 give 240
        // to 360.
        const auto end = (double) ((float) (offset + length) * scale);

        auto* note = out.add (makeNote (nextId(), phraseKey (p->pitchOffset, baseKey), p->velocity, start, end, channels[i]));
        note->isMute = isRest;
    }
}

int snapKeyToScale (int key, int keyId, const juce::Array<int>& scale)
{
    if (scale.isEmpty())
        return key;

    const auto pitchClass = key % 12;
    auto best = -1;
    auto bestDistance = std::numeric_limits<int>::max();

    for (const auto interval : scale)
    {
        // Key 61 with keyId 1 and scale 0, 2, 4 has pitch class 1; candidates 0 and 2 are equally
        // near, the first wins and the result is 60. Key 71 with scale 0, 4, 7 goes down to 67,
        // not up to 72.
        const auto candidate = (interval + keyId - 1) % 12;
        const auto distance = std::abs (candidate - pitchClass);

        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = candidate;
        }
    }

    return key - pitchClass + best;
}

int clampPreviewKey (int key) noexcept
{
    if (key <= 0)
        return lowestPreviewKey;

    return key > highestPreviewKey ? highestPreviewKey : key;
}

double previewStartTicks (double playPositionSeconds, double bpm, double ticksPerQuarter, double speed) noexcept
{
    // Truncation comes before the fallback, so a tempo of 0.9 counts as not positive.
    const auto secondsPerTick = ltMidi::PlaybackClock::getTickDurationOrFallback (std::trunc (bpm), std::trunc (ticksPerQuarter), speed);
    return playPositionSeconds / secondsPerTick + previewLeadTicks;
}

int rhythmRepeatPeriod (double spanTicks, int ticksPerQuarter) noexcept
{
    const auto span = (juce::int64) std::trunc (spanTicks);

    if (span <= 0)
        return 0;

    if (ticksPerQuarter <= 0)
        return (int) juce::jmin<juce::int64> (span, std::numeric_limits<int>::max());

    // Rounds up: a span of 100 at 96 ticks per quarter gives 195 / 96 = 2 quarters, so 192; a span
    // of exactly 96 stays 96.
    const auto quarters = (span + ticksPerQuarter - 1) / ticksPerQuarter;
    return (int) juce::jmin<juce::int64> (quarters * ticksPerQuarter, std::numeric_limits<int>::max());
}

int nearestIndex (const juce::Array<int>& xs, int cursorX)
{
    auto best = -1;
    auto bestDistance = std::numeric_limits<juce::int64>::max();

    for (int i = 0; i < xs.size(); ++i)
    {
        // The 64-bit difference cannot overflow for far-apart coordinates.
        const auto distance = std::abs ((juce::int64) xs[i] - cursorX);

        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }

    return best;
}

int takeTurn (int& index, int count) noexcept
{
    // An index left over from a larger selection restarts: 5 with a count of 3 returns 0 and
    // leaves 1. A count of 0 also returns 0, so callers check for an empty selection first.
    const auto turn = (index >= 0 && index < count) ? index : 0;
    index = (turn + 1 < count) ? turn + 1 : 0;
    return turn;
}
} // namespace phraseNoteRules
