#pragma once

#include <juce_core/juce_core.h>

#include <future>
#include <mutex>
#include <thread>

/** The scoped lock that holds a lock of type L. */
template <typename L>
struct ScopedHold { using type = std::lock_guard<L>; };

template <>
struct ScopedHold<juce::SpinLock> { using type = juce::SpinLock::ScopedLockType; };

/** Holds a lock on another thread until released, as the editor does while it edits the
    processor's lists or reads a recorder's notes, so tests can run audio blocks against
    a busy lock. Takes a std::mutex or a juce::SpinLock. */
template <typename Lock>
class LockHolder final
{
public:
    explicit LockHolder (Lock& m)
    {
        std::promise<void> locked;
        auto lockedFuture = locked.get_future();
        holder = std::thread ([&m, &locked, released = release.get_future()]() mutable
        {
            const typename ScopedHold<Lock>::type lock (m);
            locked.set_value();
            released.wait();
        });
        lockedFuture.wait();
    }

    ~LockHolder() { unlock(); }

    /** Releases the lock and ends the holding thread; later calls do nothing. */
    void unlock()
    {
        if (! holder.joinable())
            return;

        release.set_value();
        holder.join();
    }

private:
    std::promise<void> release;
    std::thread holder;
};
