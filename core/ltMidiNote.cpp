#include "core/ltMidiNote.h"

namespace ltMidi
{
ltMidiNote::ltMidiNote (const ltMidiNote& other) noexcept
{
    *this = other;
}

ltMidiNote& ltMidiNote::operator= (const ltMidiNote& other) noexcept
{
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
