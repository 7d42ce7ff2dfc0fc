#include "core/MidiRecorder.h"

#include <algorithm>

#include "core/safeCountor.h"

#include <cmath>

namespace config::utils
{
namespace
{
    // The recorder's own note-identifier counter: recorded notes are numbered from 1,
    // independently of the notes the parser and the grid number.
    safeCountor m_safeCountor;
}
} // namespace config::utils

namespace
{
constexpr double secondsPerMinute = 60.0;
constexpr float recLengthQuarters = 0.0625f;     // a 64th note
constexpr float secondLengthQuarters = 0.25f;    // a 16th note
}

MidiRecorder::MidiRecorder() = default;

MidiRecorder::~MidiRecorder()
{
    onNoteClosed = nullptr;
}

void MidiRecorder::reserve (int numNotes)
{
    // Made outside the lock, which the other thread may be spinning on; under it the new
    // spares are only swapped in, and the old ones are freed after it.
    NoteRecordPool fresh;
    fresh.reserve (numNotes);

    const juce::SpinLock::ScopedLockType lock (notesLock);
    recordedNotes.ensureStorageAllocated (recordedNotes.size() + numNotes);
    spareRecords.swapWith (fresh);
    reservedRecords = numNotes;
}

void MidiRecorder::topUpSpareRecords()
{
    int wanted = 0;

    {
        const juce::SpinLock::ScopedLockType lock (notesLock);

        if (spareRecords.getNumSpare() * 2 >= reservedRecords)
            return;

        wanted = reservedRecords;
    }

    reserve (wanted);
}

void MidiRecorder::disarm()
{
    state = idleState;
    lastBeat = -1;

    // The records leave the list under the lock; deleting them happens after it, so the
    // audio thread never spins on a lock held for a run of deletions.
    juce::Array<ltMidi::ltMidiNote*> taken;
    {
        const juce::SpinLock::ScopedLockType lock (notesLock);
        taken.addArray (recordedNotes.begin(), recordedNotes.size());
        recordedNotes.clearQuick (false);
    }

    for (auto* record : taken)
        delete record;
}

ltMidi::ltMidiNote* MidiRecorder::findOpenRecord (int key) const noexcept
{
    for (auto* record : recordedNotes)
        if (record->recordState != closedRecordState && record->nKey == key)
            return record;

    return nullptr;
}

void MidiRecorder::handleNote (juce::MidiMessage& message, double playPositionSeconds, juce::int32 tempo,
                               juce::int32 ticksPerQuarter, float playSpeed, bool second)
{
    const auto isOn = message.isNoteOn();

    if (! isOn && ! message.isNoteOff())
        return;

    Event event;
    event.isOn = isOn;
    event.key = message.getNoteNumber();
    event.velocity = message.getVelocity();
    event.channel = message.getChannel();
    event.playPositionSeconds = playPositionSeconds;
    event.tempo = tempo;
    event.ticksPerQuarter = ticksPerQuarter;
    event.playSpeed = playSpeed;
    event.second = second;

    recordWaitingEvents();

    if (numWaiting == 0 && tryRecord (event))
        return;

    // Only a lock held through thousands of events fills the list; then waiting for it
    // is better than losing what the user played.
    while (numWaiting == maxWaitingEvents)
    {
        recordWaitingEvents();

        if (numWaiting == maxWaitingEvents)
            juce::Thread::yield();
    }

    waiting[(size_t) ((firstWaiting + numWaiting) % maxWaitingEvents)] = event;
    ++numWaiting;
}

void MidiRecorder::recordWaitingEvents()
{
    while (numWaiting > 0 && tryRecord (waiting[(size_t) firstWaiting]))
    {
        firstWaiting = (firstWaiting + 1) % maxWaitingEvents;
        --numWaiting;
    }
}

bool MidiRecorder::tryRecord (const Event& event)
{
    ltMidi::ltMidiNote closed;
    auto isClosed = false;

    if (waitsForLock)
    {
        const juce::SpinLock::ScopedLockType lock (notesLock);
        isClosed = recordLocked (event, closed);
    }
    else
    {
        const juce::GenericScopedTryLock<juce::SpinLock> lock (notesLock);

        if (! lock.isLocked())
            return false;

        isClosed = recordLocked (event, closed);
    }

    if (isClosed && onNoteClosed)
        onNoteClosed (&closed);

    return true;
}

bool MidiRecorder::recordLocked (const Event& event, ltMidi::ltMidiNote& closed)
{
    // A tempo, resolution or speed that is not positive gives no time scale to record in.
    if (event.tempo <= 0 || event.ticksPerQuarter <= 0 || ! (event.playSpeed > 0.0f))
        return false;

    const auto secondsPerTick = secondsPerMinute / ((double) event.ticksPerQuarter * (double) event.tempo)
                              / (double) event.playSpeed;
    const auto tick = event.playPositionSeconds / secondsPerTick;

    if (! std::isfinite (tick))
        return false;

    auto* open = findOpenRecord (event.key);

    if (open != nullptr)
    {
        if (tick > open->dEndTime)
            open->dEndTime = tick;

        open->recordState = closedRecordState;
    }

    if (event.isOn)
    {
        ltMidi::ltMidiNote made;
        made.id = config::utils::m_safeCountor.takeNextId();
        made.nKey = event.key;
        made.nVelocity = event.velocity;
        made.dStartTime = tick;
        made.dEndTime = tick + (double) ((event.second ? secondLengthQuarters : recLengthQuarters)
                                         * (float) event.ticksPerQuarter);
        made.channel = event.channel;

        // A spare record: taking it is a few instructions, fit for under the spin lock.
        recordedNotes.add (spareRecords.takeCopyOf (made));
        return false;
    }

    if (open == nullptr)
        return false;

    closed = *open;
    closed.recordState = closedRecordState;
    return true;
}

void MidiRecorder::removeRecords (const std::vector<const ltMidi::ltMidiNote*>& records)
{
    juce::OwnedArray<ltMidi::ltMidiNote> removed;
    {
        const juce::SpinLock::ScopedLockType lock (notesLock);
        juce::Array<ltMidi::ltMidiNote*> kept;

        for (auto* record : recordedNotes)
        {
            if (std::find (records.begin(), records.end(), record) != records.end())
                removed.add (record);
            else
                kept.add (record);
        }

        // Refilled rather than removed from, so the list keeps its reserved room.
        recordedNotes.clearQuick (false);
        for (auto* record : kept)
            recordedNotes.add (record);
    }
}
