/*
 * Runs a ring over fixed slots, where first marks the oldest change and numWaiting how many are
 * held.
 */
#include "core/ListActionQueue.h"

bool ListActionQueue::push (const ListAction& action) noexcept
{
    if (numWaiting >= capacity)
        return false;

    // With first at 1022 and 3 waiting, 1025 % 1024 puts the change in slot 1.
    slots[(size_t) ((first + numWaiting) % capacity)] = action;
    ++numWaiting;
    return true;
}

const ListAction& ListActionQueue::front() const noexcept
{
    jassert (numWaiting > 0);
    return slots[(size_t) first];
}

void ListActionQueue::pop() noexcept
{
    jassert (numWaiting > 0);

    if (numWaiting == 0)
        return;

    first = (first + 1) % capacity;
    --numWaiting;
}

void ListActionQueue::clear() noexcept
{
    first = 0;
    numWaiting = 0;
}
