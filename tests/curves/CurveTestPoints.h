#pragma once

#include "tests/PointLists.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Both sets of modifier keys held at once. */
inline juce::ModifierKeys held (juce::ModifierKeys a, juce::ModifierKeys b)
{
    return a.withFlags (b.getRawFlags());
}
