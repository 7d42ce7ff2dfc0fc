#pragma once

#include <juce_core/juce_core.h>

namespace config::utils
{
/**
    The note-identifier counter: a recursive lock and a count that starts at 0.

    Every note the system makes takes its `id` from one of these. Identifiers are unique
    only among those taken from the same instance: the MIDI-file parser (with the clip
    pads), the grid's note-button manager and the recorder each keep their own, so notes
    from different sources can carry equal identifiers and no code may assume otherwise.

    Each source file that hands out identifiers defines its own instance, named
    `m_safeCountor`, with internal linkage, at namespace scope so it lives as long as the
    loaded plug-in module and is shared by every plug-in instance in the process:

    @code
    namespace config::utils
    {
    namespace
    {
        safeCountor m_safeCountor;
    }
    } // namespace config::utils

    note->id = config::utils::m_safeCountor.takeNextId();
    @endcode

    Safe to call from any thread; the recorder's instance is used on the audio thread,
    where the lock is held only for an increment.
*/
class safeCountor final
{
public:
    safeCountor() = default;

    /** Locks, adds 1 to the count and returns the new count: the first call returns 1. */
    juce::int32 takeNextId() noexcept;

    /** The last identifier handed out (0 before the first); for diagnostics and tests. */
    juce::int32 getLastId() const noexcept;

private:
    juce::CriticalSection lock;
    juce::int32 count = 0;

    // Instances live for the whole module lifetime, past JUCE's leak counters.
    JUCE_DECLARE_NON_COPYABLE (safeCountor)
};
} // namespace config::utils
