/*
 * Raises and reads the count under one lock, so concurrent callers get different numbers.
 */
#include "core/safeCountor.h"

namespace config::utils
{
juce::int32 safeCountor::takeNextId() noexcept
{
    const juce::ScopedLock scope (lock);
    ++count;
    return count;
}

juce::int32 safeCountor::getLastId() const noexcept
{
    const juce::ScopedLock scope (lock);
    return count;
}
} // namespace config::utils
