#pragma once

#include <juce_core/juce_core.h>

/**
    Checks bytes from outside (a host's saved project) before juce::ValueTree reads them.

    juce::ValueTree::readFromStream trusts the counts it finds: a corrupt count can make it
    loop for minutes or try to allocate gigabytes. This walk follows the same format
    (juce::ValueTree::writeToStream and juce::var::writeToStream) and accepts the bytes only
    when every count and size fits into what is left of the data, so reading them afterwards
    is bounded by their length.
*/
namespace ValueTreeStreamCheck
{
    /** Deepest nesting of trees and arrays accepted. */
    static constexpr int maxDepth = 64;

    /** True when the bytes hold one complete, well-formed value tree whose type name is
        not empty. Never reads outside the given range. */
    bool isWellFormed (const void* data, size_t numBytes) noexcept;
} // namespace ValueTreeStreamCheck
