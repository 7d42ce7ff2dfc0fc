#include "core/ltMidiNote.h"

namespace ltMidi
{
ltMidiNote::ltMidiNote (const ltMidiNote& other) noexcept
{
    *this = other;
}

ltMidiNote& ltMidiNote::operator= (const ltMidiNote& other) noexcept
{
    // Assigning a note to itself must not wipe its own playback bookkeeping.
    if (this == &other)
        return *this;

    id = other.id;
    nKey = other.nKey;
    nVelocity = other.nVelocity;
    dStartTime = other.dStartTime;
    dEndTime = other.dEndTime;
    channel = other.channel;
    isMute = other.isMute;
    isActived = other.isActived;
    isFinished = other.isFinished;
    isStopped = other.isStopped;
    isSelected = other.isSelected;
    extraFlag = other.extraFlag;

    // Per-list bookkeeping is never carried over to a copy.
    dAuxTime = 0.0;
    StopNow = false;
    auxIndex = -1;
    recordState = -1;
    return *this;
}
} // namespace ltMidi
