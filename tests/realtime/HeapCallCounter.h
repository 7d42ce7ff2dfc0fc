#pragma once

#include <cstddef>

/**
    Counts what this thread asks of the heap while it lives: the calls (allocations and
    frees), the blocks allocated and not freed, and the bytes those blocks hold.

    Works only in a program linked with HeapCallCounter.cpp, which replaces the C heap
    functions of the whole process (libstdc++'s operator new and JUCE's HeapBlock both end
    up in them); the shared unit-test program does not carry that. Calls made on other
    threads are not counted, so a test's figure does not depend on what else runs.

    Frees of blocks allocated before the scope count against it: the live figures are what
    the scope added to the heap, net.
*/
class HeapCallCounter final
{
public:
    HeapCallCounter() noexcept;
    ~HeapCallCounter();

    /** Heap calls made on this thread since the counter was made. */
    long getCount() const noexcept;

    /** Blocks allocated in this scope and not freed yet. */
    long getLiveBlocks() const noexcept;

    /** Usable bytes of the blocks allocated in this scope and not freed yet: every byte
        the heap handed out, small blocks and large mapped ones alike, without the heap's
        own headers. */
    long long getLiveBytes() const noexcept;

    HeapCallCounter (const HeapCallCounter&) = delete;
    HeapCallCounter& operator= (const HeapCallCounter&) = delete;
};
