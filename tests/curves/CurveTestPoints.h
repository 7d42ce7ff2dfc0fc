#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

/** A marker list written as a brace list of (x, y) pairs. */
inline juce::Array<juce::Point<int>> markerList (std::initializer_list<juce::Point<int>> points)
{
    juce::Array<juce::Point<int>> list;

    for (const auto& p : points)
        list.add (p);

    return list;
}

/** A sample list written as a brace list of (x, y) pairs. */
inline juce::Array<juce::Point<float>> sampleList (std::initializer_list<juce::Point<float>> points)
{
    juce::Array<juce::Point<float>> list;

    for (const auto& p : points)
        list.add (p);

    return list;
}

/** Both sets of modifier keys held at once. */
inline juce::ModifierKeys held (juce::ModifierKeys a, juce::ModifierKeys b)
{
    return a.withFlags (b.getRawFlags());
}
