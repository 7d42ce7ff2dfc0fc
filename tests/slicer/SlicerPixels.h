#pragma once

#include "slicer/MidiClipButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

/** Pixel checks of the slicer page's pictures: pad miniatures and the keyboard's rows beside
    the grid's. */
namespace SlicerPixels
{
/** Whether the pad's miniature (`image`, the pad rendered alone) shows note pixels: just
    after the start of some note, on its row, a pixel clearly darker than the pad's fill. */
inline bool miniatureShowsNotes (const MidiClipButton& pad, const juce::Image& image)
{
    const auto w = pad.getWidth(), h = pad.getHeight();
    const auto top = pad.highestKey >= 126 ? pad.highestKey : pad.highestKey + 2;
    const auto bottom = pad.lowestKey <= 1 ? pad.lowestKey : pad.lowestKey - 2;
    const auto rowHeight = (float) h / (float) juce::jmax (1, top - bottom);
    const auto fill = image.getPixelAt (w / 2, h - 4).getBrightness();

    for (auto* note : pad.notes)
    {
        const auto x = (int) (note->dStartTime * w / pad.lengthTicks) + 2;   // notes may run past the clip end
        const auto y = (int) ((float) (top - note->nKey) * rowHeight);

        for (int dy = -1; dy <= 1; ++dy)
            if (x > 0 && x < w && y + dy > 0 && y + dy < h && image.getPixelAt (x, y + dy).getBrightness() < fill - 0.08f)
                return true;
    }

    return false;
}

/** Runs of rows [start, end) inside [fromY, toY) where `isDark (y)` holds. Runs touching the
    range's edges may be cut and single rows are separators, so neither counts. */
inline std::vector<juce::Range<int>> darkRuns (int fromY, int toY, const std::function<bool (int)>& isDark)
{
    std::vector<juce::Range<int>> runs;
    int start = -1;

    for (int y = fromY; y <= toY; ++y)
    {
        const auto dark = y < toY && isDark (y);
        if (dark && start < 0)
            start = y;
        if (! dark && start >= 0)
        {
            if (start > fromY && y < toY && y - start > 1)
                runs.push_back ({ start, y });
            start = -1;
        }
    }

    return runs;
}

/** The black-key rows as the keyboard shows them and as the grid shades them, in the
    image's rows. */
struct KeyRowRuns
{
    std::vector<juce::Range<int>> keyboard, grid;
};

/**
    Finds the black-key rows between `viewTop` and `viewBottom` of `image`: on the keyboard,
    rows that are black at `keyboardX`; in `gridArea`, rows darker than the grid's two most
    common shades' midpoint, taking the median over 15 columns so time lines and notes do not
    count.
*/
inline KeyRowRuns findKeyRowRuns (const juce::Image& image, int keyboardX, int viewTop, int viewBottom,
                                  juce::Rectangle<int> gridArea)
{
    KeyRowRuns runs;
    runs.keyboard = darkRuns (viewTop, viewBottom, [&] (int y) { return image.getPixelAt (keyboardX, y) == juce::Colours::black; });

    const auto gridLeft = gridArea.getX() + 20;
    const auto gridWidth = gridArea.getWidth() - 60;
    std::vector<float> medians ((size_t) image.getHeight(), 0.0f);
    for (int y = viewTop; y < viewBottom; ++y)
    {
        std::vector<float> samples;
        for (int i = 0; i < 15; ++i)
            samples.push_back (image.getPixelAt (gridLeft + gridWidth * i / 15 + 7, y).getBrightness());
        std::nth_element (samples.begin(), samples.begin() + 7, samples.end());
        medians[(size_t) y] = samples[7];
    }

    // The two most common shades are the white-key and the black-key rows.
    std::map<int, int> shadeCounts;
    for (int y = viewTop; y < viewBottom; ++y)
        ++shadeCounts[juce::roundToInt (medians[(size_t) y] * 255.0f)];

    std::vector<std::pair<int, int>> byCount (shadeCounts.begin(), shadeCounts.end());
    std::sort (byCount.begin(), byCount.end(), [] (auto a, auto b) { return a.second > b.second; });
    if (byCount.size() < 2)
        return runs;

    const auto threshold = (float) (byCount[0].first + byCount[1].first) * 0.5f / 255.0f;
    runs.grid = darkRuns (viewTop, viewBottom, [&] (int y) { return medians[(size_t) y] < threshold; });
    return runs;
}
} // namespace SlicerPixels
