#include "tests/realtime/HeapCallCounter.h"

#include <malloc.h>

// Every heap call of the process goes through these; only calls made on a thread inside
// a HeapCallCounter scope are counted.
namespace
{
thread_local bool isCountingHeapCalls = false;
thread_local long numHeapCalls = 0;
thread_local long numLiveBlocks = 0;      // blocks allocated minus blocks freed while counting
thread_local long long numLiveBytes = 0;  // their usable bytes

inline void noteHeapCall() noexcept
{
    if (isCountingHeapCalls)
        ++numHeapCalls;
}

inline void* noteAllocation (void* block) noexcept
{
    if (isCountingHeapCalls && block != nullptr)
    {
        ++numLiveBlocks;
        numLiveBytes += (long long) malloc_usable_size (block);
    }

    return block;
}

inline void noteRelease (void* block) noexcept
{
    if (isCountingHeapCalls && block != nullptr)
    {
        --numLiveBlocks;
        numLiveBytes -= (long long) malloc_usable_size (block);
    }
}
} // namespace

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);

void* malloc (size_t size) noexcept
{
    noteHeapCall();
    return noteAllocation (__libc_malloc (size));
}

void* calloc (size_t count, size_t size) noexcept
{
    noteHeapCall();
    return noteAllocation (__libc_calloc (count, size));
}

void* realloc (void* block, size_t size) noexcept
{
    noteHeapCall();

    // From null it is a new block, to size 0 a free; otherwise one block changes size
    // (and maybe place), so the live count stays and the bytes follow.
    if (block == nullptr)
        return noteAllocation (__libc_realloc (block, size));

    if (size == 0)
    {
        noteRelease (block);
        return __libc_realloc (block, size);
    }

    const auto oldBytes = isCountingHeapCalls ? (long long) malloc_usable_size (block) : 0;
    auto* resized = __libc_realloc (block, size);

    if (isCountingHeapCalls && resized != nullptr)
        numLiveBytes += (long long) malloc_usable_size (resized) - oldBytes;

    return resized;
}

void* memalign (size_t alignment, size_t size) noexcept
{
    noteHeapCall();
    return noteAllocation (__libc_memalign (alignment, size));
}

void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    noteHeapCall();
    return noteAllocation (__libc_memalign (alignment, size));
}

int posix_memalign (void** out, size_t alignment, size_t size) noexcept
{
    noteHeapCall();
    *out = noteAllocation (__libc_memalign (alignment, size));
    return *out != nullptr || size == 0 ? 0 : 12; // ENOMEM
}

void free (void* block) noexcept
{
    if (block != nullptr)
        noteHeapCall();

    noteRelease (block);
    __libc_free (block);
}
}

//==============================================================================
HeapCallCounter::HeapCallCounter() noexcept
{
    numHeapCalls = 0;
    numLiveBlocks = 0;
    numLiveBytes = 0;
    isCountingHeapCalls = true;
}

HeapCallCounter::~HeapCallCounter() { isCountingHeapCalls = false; }

long HeapCallCounter::getCount() const noexcept { return numHeapCalls; }

long HeapCallCounter::getLiveBlocks() const noexcept { return numLiveBlocks; }

long long HeapCallCounter::getLiveBytes() const noexcept { return numLiveBytes; }
