#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Checks bytes from outside (a host's saved project) before juce::ValueTree reads them.

    juce::ValueTree::readFromStream trusts the counts it finds: a corrupt count can make it
    loop for minutes or try to allocate gigabytes, and a name it reads as empty makes it
    skip the value behind it and read the rest of the stream out of step. And what it reads
    need not be what it writes: an overlong or otherwise ill-formed UTF-8 name, a number
    stored in more bytes than needed, a property named twice. A state like that loses data
    at the next save, and the restore after that loses the parameters.

    So the walk here follows the same format (juce::ValueTree::writeToStream and
    juce::var::writeToStream) and accepts the bytes only in the one form that JUCE writes:
    every count and size within what is left of the data, every number in its shortest
    form, every name non-empty strict UTF-8, every value of a type JUCE writes with exactly
    the size it writes. readExactTree then reads the tree and writes it back, and hands it
    out only when that gives the same bytes, so what a host restores survives save → restore
    → save byte for byte.
*/
namespace ValueTreeStreamCheck
{
    /** Deepest nesting of trees and arrays accepted. */
    static constexpr int maxDepth = 64;

    /** True when the bytes hold exactly one value tree (nothing after it) whose type name is
        not empty, in the form juce::ValueTree::writeToStream gives. Never reads outside the
        given range, allocates nothing; bounded by the number of bytes. Any thread. */
    bool isWellFormed (const void* data, size_t numBytes) noexcept;

    /** The tree the bytes hold when isWellFormed accepts them and writing the tree back
        gives the same bytes; otherwise an invalid tree. Any thread. */
    juce::ValueTree readExactTree (const void* data, size_t numBytes);
} // namespace ValueTreeStreamCheck
