#include "core/NoteRecordPool.h"

namespace
{
// Room to take back records beyond those made here: the lists also hold records the
// editor made, and those come back too when the audio thread removes them.
constexpr size_t takeBackFactor = 2;
}

void NoteRecordPool::reserve (int numRecords)
{
    const auto wanted = (size_t) juce::jmax (0, numRecords);

    if (spares.capacity() < wanted * takeBackFactor)
        spares.reserve (wanted * takeBackFactor);

    while (spares.size() < wanted)
        spares.push_back (std::make_unique<ltMidi::ltMidiNote>());
}

void NoteRecordPool::allowSpares (int maxSpares)
{
    const auto wanted = (size_t) juce::jmax (0, maxSpares);

    if (spares.capacity() < wanted)
        spares.reserve (wanted);
}

ltMidi::ltMidiNote* NoteRecordPool::take()
{
    if (spares.empty())
        return new ltMidi::ltMidiNote();   // ran out: correctness before real-time safety

    auto* record = spares.back().release();
    spares.pop_back();
    *record = ltMidi::ltMidiNote();
    return record;
}

ltMidi::ltMidiNote* NoteRecordPool::takeCopyOf (const ltMidi::ltMidiNote& source)
{
    auto* record = take();
    *record = source;
    return record;
}

void NoteRecordPool::recycle (ltMidi::ltMidiNote* record) noexcept
{
    std::unique_ptr<ltMidi::ltMidiNote> owned (record);

    if (owned != nullptr && spares.size() < spares.capacity())
        spares.push_back (std::move (owned));
}
