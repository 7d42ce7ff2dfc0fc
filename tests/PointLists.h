#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

/** Point lists written as braces, which juce::Array cannot take directly:
    pts ({ { 0, 140 }, { 470, 0 } }), vals ({ { 0.0f, 0.5f } }). */
inline juce::Array<juce::Point<int>> pts (std::initializer_list<juce::Point<int>> list)
{
    juce::Array<juce::Point<int>> out;

    for (const auto& p : list)
        out.add (p);

    return out;
}

inline juce::Array<juce::Point<float>> vals (std::initializer_list<juce::Point<float>> list)
{
    juce::Array<juce::Point<float>> out;

    for (const auto& p : list)
        out.add (p);

    return out;
}
