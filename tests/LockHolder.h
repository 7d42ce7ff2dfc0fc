#pragma once

#include <future>
#include <mutex>
#include <thread>

/** Holds a mutex on another thread until released, as the editor does while it edits the
    processor's lists, so tests can run audio blocks against a busy lock. */
class LockHolder final
{
public:
    explicit LockHolder (std::mutex& m)
    {
        std::promise<void> locked;
        auto lockedFuture = locked.get_future();
        holder = std::thread ([&m, &locked, released = release.get_future()]() mutable
        {
            const std::lock_guard<std::mutex> lock (m);
            locked.set_value();
            released.wait();
        });
        lockedFuture.wait();
    }

    ~LockHolder() { unlock(); }

    /** Releases the mutex and ends the holding thread; later calls do nothing. */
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
