/*
 * Works out the curve window's geometry and filters its input without touching a component.
 * layoutSplineWindow cuts the window into strip, column and panel, then fills the column from both
 * ends, so the top rows must be placed before the buttons. Box text goes through readBoxValue
 * first and its number then through one of the accepted functions, where nullopt means the entry
 * is dropped. The functions share no state; moveMiddleLineToBottom is the one that changes its
 * argument in place.
 */
#include "curves/SplineWindowRules.h"

#include "core/ConfigMidi.h"

#include <limits>

namespace curves
{
SplineWindowLayout layoutSplineWindow (int widthPx, int heightPx)
{
    SplineWindowLayout layout;

    const auto w = juce::jmax (0, widthPx);
    const auto h = juce::jmax (0, heightPx);
    // Fractions are truncated to whole pixels. At 480 × 300: strip 48, top 252, left 96, rowHeight
    // 21, labelWidth 57 and editorWidth 96 - 57 - 4 = 35.
    const auto strip = juce::jmin ((int) (0.16 * h), h);
    const auto top = h - strip;
    const auto left = juce::jmin (w, (int) (0.2 * w));
    const auto rowHeight = (int) (0.07 * h);
    const auto labelWidth = juce::jmin ((int) (0.6 * left), left);
    const auto editorWidth = juce::jmax (left - labelWidth - 4, 0);

    layout.splinePanel = { left, 0, w - left, top };
    layout.demoPanel = { 0, top, w, strip };

    auto y = 0;
    const auto nextTopRow = [&y, rowHeight, top]
    {
        const auto rowY = y;
        // A row gets no more than what is left above the strip, so it shrinks to zero height
        // rather than overlapping it.
        const auto height = juce::jmin (rowHeight, juce::jmax (0, top - y));
        y += height;
        return juce::Range<int> (rowY, rowY + height);
    };

    const auto labelRow = [&] (juce::Rectangle<int>& label, juce::Rectangle<int>& editor)
    {
        const auto row = nextTopRow();
        label = { 0, row.getStart(), labelWidth, row.getLength() };
        editor = { labelWidth + 2, row.getStart(), editorWidth, row.getLength() };
    };

    labelRow (layout.pitchRangeLabel, layout.pitchRangeEditor);
    labelRow (layout.gridLabel, layout.gridEditor);
    labelRow (layout.channelLabel, layout.channelEditor);

    const auto comboRow = nextTopRow();
    layout.controlTypeBox = { 0, comboRow.getStart(), left, comboRow.getLength() };

    auto bottom = top;
    const auto nextBottomRow = [&bottom, &y, rowHeight, left]
    {
        // y is captured by reference and by now marks the end of the top rows, so the buttons stop
        // there.
        const auto height = juce::jmin (rowHeight, juce::jmax (0, bottom - y));
        bottom -= height;
        return juce::Rectangle<int> (2, bottom, juce::jmax (left - 4, 0), height);
    };

    // Called from the bottom upwards: at height 300 the buttons start at y 231, 210 and 189.
    layout.closeButton = nextBottomRow();
    layout.saveButton = nextBottomRow();
    layout.presetsButton = nextBottomRow();
    return layout;
}

//==============================================================================
int readBoxValue (const juce::String& text)
{
    // 64 bits wide, so one more digit cannot overflow before the check against the int limit.
    juce::int64 value = 0;

    for (const auto c : text)
    {
        // Other characters are skipped, not treated as an end: "-12" reads 12 and "1.5" reads 15.
        if (! juce::CharacterFunctions::isDigit (c))
            continue;

        value = value * 10 + (c - '0');

        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }

    return (int) value;
}

std::optional<int> acceptedPitchRange (int value)
{
    if (value < minPitchRange)
        return std::nullopt;

    return juce::jmin (value, maxPitchRange);
}

std::optional<int> acceptedGrid (int value, int panelWidthPx)
{
    if (value < 1)
        return std::nullopt;

    return juce::jmin (value, juce::jmax (1, panelWidthPx));
}

std::optional<int> acceptedChannel (int value)
{
    if (value < 1 || value > 16)
        return std::nullopt;

    return value;
}

//==============================================================================
int nextControlType (int controlType)
{
    using namespace config::midi;

    switch (controlType)
    {
        case PitchBend:  return Modulation;
        case Modulation: return Volume;
        case Volume:     return Pan;
        // Pan lands here too, which closes the cycle.
        default:         return PitchBend;
    }
}

void moveMiddleLineToBottom (juce::Array<juce::Point<int>>& positions)
{
    for (auto& p : positions)
        if (p.y == middleLineY)
            p.y = bottomLineY;
}

juce::Array<juce::Point<int>> defaultModulationLine()
{
    juce::Array<juce::Point<int>> line;

    // The last three points share x 379, so the line has seven entries; code that reads it must
    // cope with equal x values.
    for (const auto x : { -5, 43, 80, 120, 379, 379, 379 })
        line.add ({ x, middleLineY });

    return line;
}
} // namespace curves
