#pragma once

/**
    Orders integers from the highest to the lowest, for juce::Array<int>::sort: the scale run
    that walks down and the chord items that build from the top note use it.

    Equal values are interchangeable, so the sort's lack of stability does not matter.
*/
struct intSortInvert
{
    /** Negative when `a` is greater than `b` (a comes first), positive when smaller, 0 when equal. */
    static int compareElements (int a, int b) noexcept
    {
        return a > b ? -1 : (a < b ? 1 : 0);
    }
};
