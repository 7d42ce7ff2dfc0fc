#include "core/MidiRecorder.h"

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
    recordedNotes.ensureStorageAllocated (numNotes);
    spareRecords.swapWith (fresh);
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
    const auto isOff = message.isNoteOff();

    if (! isOn && ! isOff)
        return;

    // A tempo, resolution or speed that is not positive gives no time scale to record in.
    if (tempo <= 0 || ticksPerQuarter <= 0 || ! (playSpeed > 0.0f))
        return;

    const auto secondsPerTick = secondsPerMinute / ((double) ticksPerQuarter * (double) tempo) / (double) playSpeed;
    const auto tick = playPositionSeconds / secondsPerTick;

    if (! std::isfinite (tick))
        return;

    const auto key = message.getNoteNumber();

    if (isOn)
    {
        ltMidi::ltMidiNote made;
        made.id = config::utils::m_safeCountor.takeNextId();
        made.nKey = key;
        made.nVelocity = message.getVelocity();
        made.dStartTime = tick;
        made.dEndTime = tick + (double) ((second ? secondLengthQuarters : recLengthQuarters) * (float) ticksPerQuarter);
        made.channel = message.getChannel();

        const juce::SpinLock::ScopedLockType lock (notesLock);

        if (auto* open = findOpenRecord (key))
        {
            if (tick > open->dEndTime)
                open->dEndTime = tick;

            open->recordState = closedRecordState;
        }

        // A spare record: taking it is a few instructions, fit for under the spin lock.
        recordedNotes.add (spareRecords.takeCopyOf (made));
        return;
    }

    ltMidi::ltMidiNote closed;

    {
        const juce::SpinLock::ScopedLockType lock (notesLock);
        auto* open = findOpenRecord (key);

        if (open == nullptr)
            return;

        if (tick > open->dEndTime)
            open->dEndTime = tick;

        open->recordState = closedRecordState;
        closed = *open;
    }

    closed.recordState = closedRecordState;

    if (onNoteClosed)
        onNoteClosed (&closed);
}
