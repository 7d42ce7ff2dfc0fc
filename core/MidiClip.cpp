#include "core/MidiClip.h"

namespace ltMidi
{
// The notes go first, then the name: members are destroyed in reverse order.
MidiClip::~MidiClip() = default;
} // namespace ltMidi
