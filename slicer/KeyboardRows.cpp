/*
 * Computes where each key of the keyboard column lies and how it looks. rowForKey derives one row
 * from its key number, and visibleRows runs it over the whole key range and keeps the rows near
 * the view. Positions are scaled from the unscaled distance to the top, not summed from truncated
 * heights, so rounding errors do not build up down the keyboard.
 */
#include "slicer/KeyboardRows.h"

#include "pianoroll/ViewportZoom.h"

namespace keyboardRows
{
namespace
{
using config::gridLayout::numKeys;
using config::gridLayout::rowHeight;
using config::gridLayout::topKey;

constexpr int blackFaceInsetPx = 3;     // unscaled distance of the face from the row top and left
constexpr int blackFaceHeightPx = 14;   // unscaled face height
constexpr int blackFaceWidthCutPx = 12; // the face leaves this much of the row's width black
constexpr int keysPerOctave = 12;
} // namespace

juce::Array<int> blackKeyClasses()
{
    return pianoroll::defaultBlackKeyClasses();
}

int keyboardHeightForZoom (float zoomY) noexcept
{
    return ViewportZoom::gridHeightForZoom (zoomY);
}

float labelFontHeight (float zoomY) noexcept
{
    if (zoomY <= 0.3f)
        return 8.0f;

    return zoomY <= 0.5f ? 10.0f : 14.0f;
}

juce::String octaveLabel (int key)
{
    if (key % keysPerOctave != 0)
        return {};

    return "C" + juce::String (key / keysPerOctave - 1) + " ";
}

KeyRow rowForKey (int key, int widthPx, float zoomY)
{
    const auto rowsAbove = topKey - key;

    KeyRow row;
    row.key = key;
    // At zoom 0.33 the tenth row below the top starts at 66, whereas ten truncated heights of 6
    // would add up to 60.
    row.row = { 0, pianoroll::truncateToInt ((double) ((float) (rowsAbove * rowHeight) * zoomY)),
                widthPx, pianoroll::truncateToInt ((double) ((float) rowHeight * zoomY)) };
    // Built once, since this function runs for every key on each call of visibleRows.
    static const auto blackClasses = blackKeyClasses();
    row.isBlack = blackClasses.contains (key % keysPerOctave);

    // Only the vertical measures scale. For key 126 at zoom 2 and width 80 the face is at x 3, y
    // 46, and is 68 wide and 28 high.
    if (row.isBlack)
        row.face = { blackFaceInsetPx,
                     pianoroll::truncateToInt ((double) ((float) (rowsAbove * rowHeight + blackFaceInsetPx) * zoomY)),
                     widthPx - blackFaceWidthCutPx,
                     pianoroll::truncateToInt ((double) ((float) blackFaceHeightPx * zoomY)) };

    row.hasSeparator = pianoroll::hasRowSeparator (key);
    row.label = octaveLabel (key);
    return row;
}

std::vector<KeyRow> visibleRows (int widthPx, float zoomY, int visibleTopPx, int visibleHeightPx)
{
    const auto margin = (float) rowHeight * zoomY;
    const auto viewTop = (float) visibleTopPx;
    const auto viewBottom = (float) visibleTopPx + (float) visibleHeightPx;

    std::vector<KeyRow> rows;

    for (int key = numKeys - 1; key >= 0; --key)
    {
        auto row = rowForKey (key, widthPx, zoomY);

        // At zoom 1 a view from 100 to 200 keeps rows with tops from 80 to 200, keys 123 down to
        // 117.
        if (viewTop - margin > (float) row.row.y || (float) row.row.getBottom() > viewBottom + margin)
            continue;

        rows.push_back (std::move (row));
    }

    return rows;
}
} // namespace keyboardRows
