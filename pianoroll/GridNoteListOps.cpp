/*
 * Finds, removes and copies notes in owned arrays, and works out the start ticks, lengths and key
 * range that go with copied notes. Searches and the key scan step over null entries, while a range
 * copy carries them across. No state is kept between calls, so the functions can be used in any
 * order.
 */
#include "pianoroll/GridNoteListOps.h"

namespace pianoroll
{
ltMidi::ltMidiNote* findNoteById (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, int noteId) noexcept
{
    for (auto* note : notes)
        if (note != nullptr && note->id == noteId)
            return note;

    return nullptr;
}

bool removeNoteById (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int noteId)
{
    for (int i = notes.size(); --i >= 0;)
    {
        if (const auto* note = notes.getUnchecked (i); note != nullptr && note->id == noteId)
        {
            // OwnedArray::remove also deletes the object, so a pointer a caller kept to this note
            // dangles from here on.
            notes.remove (i);
            return true;
        }
    }

    return false;
}

void appendNoteCopiesRange (const juce::OwnedArray<ltMidi::ltMidiNote>& from, int startIndex, int count,
                            juce::OwnedArray<ltMidi::ltMidiNote>& to)
{
    const auto first = juce::jmax (startIndex, 0);
    const auto available = juce::jmax (from.size() - first, 0);
    // With 10 notes and a start of 8, 2 are available: a count of 5 or -1 copies 2, a count of 1
    // copies 1. A start past the end copies none.
    const auto numToCopy = (count < 0 || count > available) ? available : count;

    // Snapshot the range first so copying a list onto itself stays bounded.
    juce::Array<const ltMidi::ltMidiNote*> sources;
    for (int i = first; i < first + numToCopy; ++i)
        sources.add (from.getUnchecked (i));

    to.ensureStorageAllocated (to.size() + sources.size());

    for (const auto* source : sources)
        to.add (source != nullptr ? new ltMidi::ltMidiNote (*source) : nullptr);
}

ltMidi::ltMidiNote copyWithId (const ltMidi::ltMidiNote& source, int newId)
{
    ltMidi::ltMidiNote copy (source);
    copy.id = newId;
    return copy;
}

std::vector<double> spacedCopyStarts (const std::vector<double>& sourceStarts, double firstStartTick)
{
    std::vector<double> starts;
    starts.reserve (sourceStarts.size());
    // The running sum stays unclamped so that a copy held at 0 does not shift those after it.
    // Sources 100, 40, 90 with a first start of 20 sum to 20, -40, 10 and return 20, 0, 10.
    auto unclamped = firstStartTick;

    for (size_t i = 0; i < sourceStarts.size(); ++i)
    {
        if (i > 0)
            unclamped += sourceStarts[i] - sourceStarts[i - 1];

        starts.push_back (juce::jmax (unclamped, 0.0));
    }

    return starts;
}

double copyLengthTicks (const ltMidi::ltMidiNote& note) noexcept
{
    constexpr double minimumLengthTicks = 1.0;
    return juce::jmax (note.dEndTime - note.dStartTime, minimumLengthTicks);
}

KeyRange widenKeyRange (KeyRange range, const juce::OwnedArray<ltMidi::ltMidiNote>& notes) noexcept
{
    for (const auto* note : notes)
    {
        if (note == nullptr)
            continue;

        // The incoming range takes part in the comparison: keys 60 and 64 widen a default range to
        // highest 64 and lowest 0.
        range.highest = juce::jmax (range.highest, note->nKey);
        range.lowest = juce::jmin (range.lowest, note->nKey);
    }

    return range;
}

} // namespace pianoroll
