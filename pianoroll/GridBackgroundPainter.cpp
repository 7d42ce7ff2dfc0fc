/*
 * Draws the grid background in two ways that have to agree: paint() fills rectangles through a
 * graphics context, and renderOpaque() writes the same picture straight into pixels. Both take row
 * positions from rowSpans, row colours from opaqueRowColours (unless a picture lies below) and
 * lines from getTimeLines, so a change to the fill order or the edge rules in one needs the same
 * change in the other. Rows come first and time lines go over them. The spans and the line list
 * are cached members, refreshed at the start of their use when the zoom or settings differ.
 */
#include "pianoroll/GridBackgroundPainter.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float voicePartOpacity = 0.5f;
constexpr float rowShadeOpacity = 0.6f;
const juce::Colour blackKeyRowColour { 0xFFB2B2B2 };
const juce::Colour whiteKeyRowColour { 0xFFCCCCCC };
const juce::Colour separatorColour { 0xFFB2B2B2 };
const juce::Colour clipUnitColour { 0xFFE6E6E6 };

juce::Colour shadeColour (pianoroll::RowShade shade)
{
    switch (shade)
    {
        case pianoroll::RowShade::scale:    return juce::Colours::grey;
        case pianoroll::RowShade::blackKey: return blackKeyRowColour;
        case pianoroll::RowShade::whiteKey: break;
    }

    return whiteKeyRowColour;
}
} // namespace

juce::Colour GridBackgroundPainter::colourFor (pianoroll::TimeLineKind kind)
{
    switch (kind)
    {
        case pianoroll::TimeLineKind::clipBoundary:       return juce::Colours::white;
        case pianoroll::TimeLineKind::clipUnit:           return clipUnitColour;
        case pianoroll::TimeLineKind::beat:               return juce::Colours::black;
        case pianoroll::TimeLineKind::barSubdivision:     return juce::Colours::grey.darker (0.4f);
        case pianoroll::TimeLineKind::quarterSubdivision: return juce::Colours::grey;
        case pianoroll::TimeLineKind::subdivision:        break;
    }

    return juce::Colours::grey.brighter (0.5f);
}

juce::Colour GridBackgroundPainter::voicePartColour (int part)
{
    static const std::array<juce::Colour, numVoiceParts> colours {
        juce::Colour (0xFFFF4500), juce::Colour (0xFFA020F0), juce::Colour (0xFF1E90FF), juce::Colour (0xFF66CD00)
    };

    // A part outside the range takes the nearest end: -1 gives the first colour, 7 the last.
    return colours[(size_t) juce::jlimit (0, numVoiceParts - 1, part)];
}

const std::vector<pianoroll::TimeLine>& GridBackgroundPainter::getTimeLines (const State& state)
{
    // These settings are the whole input of the line list and also its cache key. A new vertical
    // zoom therefore keeps the list, while a wider grid rebuilds it. The returned reference is to
    // the member, so a later call with other settings changes what it shows.
    pianoroll::TimeLineSettings settings;
    settings.numerator = state.numerator;
    settings.zoomX = state.zoomX;
    settings.barsPerClip = state.barsPerClip;
    settings.quantizeFraction = state.quantizeFraction;
    settings.maxX = state.gridWidth;

    if (! cachedLineSettings.has_value() || ! (*cachedLineSettings == settings))
    {
        timeLines = pianoroll::computeTimeLines (settings);
        cachedLineSettings = settings;
    }

    return timeLines;
}

void GridBackgroundPainter::paint (juce::Graphics& g, const State& state, juce::Rectangle<int> visibleArea)
{
    const auto area = visibleArea.getIntersection (g.getClipBounds());

    if (area.isEmpty())
        return;

    paintRows (g, state, area);
    paintTimeLines (g, state, area);
}

void GridBackgroundPainter::updateRowSpans (float zoomY)
{
    // The cached zoom starts at -1, so the first positive zoom fills the spans. Both drawing paths
    // call this before they read rowSpans.
    if (cachedZoomY != zoomY)
    {
        rowSpans = pianoroll::computeRowSpans (zoomY);
        cachedZoomY = zoomY;
    }
}

GridBackgroundPainter::OpaqueRow GridBackgroundPainter::opaqueRowColours (const State& state,
                                                                          const std::array<pianoroll::RowShade, 12>& shades,
                                                                          int key) const
{
    // Blends in the order the translucent layers would be painted: white, each voice part whose
    // range holds the key, the key shade, then the separator. A plain white-key row has shade
    // level 204 at 0.6 over 255, which gives about 224; its separator, 178 at 0.6 over that, gives
    // about 196. Where ranges overlap, a higher part number lies over a lower one, so the order of
    // the loop shows in the colour.
    const auto shade = shadeColour (shades[(size_t) (key % 12)]).withAlpha (rowShadeOpacity);
    auto colour = juce::Colours::white;

    for (int part = 0; part < numVoiceParts; ++part)
        if (const auto& range = state.voiceRanges[(size_t) part]; range.has_value() && range->contains (key))
            colour = colour.overlaidWith (voicePartColour (part).withAlpha (voicePartOpacity));

    const auto fill = colour.overlaidWith (shade);
    return { fill, fill.overlaidWith (separatorColour.withAlpha (rowShadeOpacity)) };
}

void GridBackgroundPainter::paintRows (juce::Graphics& g, const State& state, juce::Rectangle<int> area)
{
    updateRowSpans (state.zoomY);

    const auto shades = pianoroll::computeRowShades (state.keyMatchEnabled, state.keyMatchKeyId,
                                                     state.keyMatchModeId, state.scale, state.blackKeyClasses);
    const auto opaque = ! state.hasBackgroundPicture;
    const auto areaBottom = area.getBottom();

    for (int key = config::gridLayout::topKey; key >= 0; --key)
    {
        const auto& span = rowSpans[(size_t) key];

        if (span.top > areaBottom)
            break; // rows further down start lower still

        if (span.bottom < area.getY())
            continue;

        const juce::Rectangle<int> row (area.getX(), span.top, area.getWidth(), span.bottom - span.top);

        if (opaque)
        {
            const auto colours = opaqueRowColours (state, shades, key);
            g.setColour (colours.fill);
            g.fillRect (row);

            if (pianoroll::hasRowSeparator (key))
            {
                g.setColour (colours.separator);
                g.fillRect (row.withHeight (1));
            }

            continue;
        }

        // Over a picture the layers stay translucent so that it shows through. Their order matches
        // the blend in opaqueRowColours.
        for (int part = 0; part < numVoiceParts; ++part)
        {
            if (const auto& range = state.voiceRanges[(size_t) part]; range.has_value() && range->contains (key))
            {
                g.setColour (voicePartColour (part).withAlpha (voicePartOpacity));
                g.fillRect (row);
            }
        }

        g.setColour (shadeColour (shades[(size_t) (key % 12)]).withAlpha (rowShadeOpacity));
        g.fillRect (row);

        if (pianoroll::hasRowSeparator (key))
        {
            g.setColour (separatorColour.withAlpha (rowShadeOpacity));
            g.fillRect (row.withHeight (1));
        }
    }

    // Opaque rows replace the white background, so only what lies below the lowest row
    // still needs it.
    const auto rowsBottom = rowSpans[0].bottom;

    if (opaque && rowsBottom < areaBottom)
    {
        g.setColour (juce::Colours::white);
        // When the lowest row ends above the area, the larger value keeps the fill from starting
        // outside it, and the whole area turns white.
        g.fillRect (area.withTop (juce::jmax (rowsBottom, area.getY())));
    }
}

bool GridBackgroundPainter::renderOpaque (juce::Image::BitmapData& pixels, const State& state, juce::Rectangle<int> area)
{
    updateRowSpans (state.zoomY);

    if (area.isEmpty() || rowSpans[(size_t) config::gridLayout::topKey].top > area.getY()
        || pixels.width < area.getWidth() || pixels.height < area.getHeight())
        return false;

    const auto width = area.getWidth();
    const auto height = area.getHeight();

    // The colour of every row of pixels, as paintRows fills them: rows, separators, then
    // white below the lowest row.
    const auto shades = pianoroll::computeRowShades (state.keyMatchEnabled, state.keyMatchKeyId,
                                                     state.keyMatchModeId, state.scale, state.blackKeyClasses);
    rowColourAt.assign ((size_t) height, juce::Colours::white);

    for (int key = config::gridLayout::topKey; key >= 0; --key)
    {
        const auto& span = rowSpans[(size_t) key];
        // The span is cut to the area because it indexes rowColourAt: with an area from y 100 to
        // 200, a row from 95 to 110 fills entries 0 to 9.
        const auto top = juce::jmax (span.top, area.getY());
        const auto bottom = juce::jmin (span.bottom, area.getBottom());

        if (span.top >= area.getBottom())
            break;

        // A separator is the first pixel line of its row, so it shows only if the row starts
        // inside the area; a row that starts at 95 in an area from 100 has none. A row squeezed to
        // no height still gets its separator, as paintRows draws it one pixel high whatever the
        // span.
        const auto hasSeparator = pianoroll::hasRowSeparator (key) && span.top >= area.getY();

        if (top >= bottom && ! hasSeparator)
            continue;

        const auto colours = opaqueRowColours (state, shades, key);

        for (int y = top; y < bottom; ++y)
            rowColourAt[(size_t) (y - area.getY())] = colours.fill;

        // Written after the fill, which has just covered the same entry.
        if (hasSeparator)
            rowColourAt[(size_t) (span.top - area.getY())] = colours.separator;
    }

    // The time lines over every row, later lines over earlier ones, as paintTimeLines draws them.
    lineColourAt.assign ((size_t) width, std::nullopt);
    const auto& lines = getTimeLines (state);

    for (auto i = pianoroll::firstLineReaching (lines, area.getX()); i < lines.size(); ++i)
    {
        const auto& line = lines[i];

        if (line.x >= area.getRight())
            break;

        const auto colour = colourFor (line.kind);

        // Both ends are cut to the area: a line at x 98, 4 wide, in an area from x 100 sets
        // columns 0 and 1. Where lines overlap, the later one replaces the earlier one's colour.
        for (auto x = juce::jmax (line.x, area.getX()); x < juce::jmin (line.x + line.width, area.getRight()); ++x)
            lineColourAt[(size_t) (x - area.getX())] = colour;
    }

    // Each distinct row colour's line is written once, then copied.
    writtenLines.clear();
    const auto lineBytes = (size_t) (width * pixels.pixelStride);

    for (int y = 0; y < height; ++y)
    {
        // The line colours per column are the same for every y, so the row colour alone decides a
        // whole line of pixels. If y 0 to 9 share one fill, only y 0 is worked out pixel by pixel
        // and the other nine are copied from it.
        const auto argb = rowColourAt[(size_t) y].getARGB();
        const auto written = std::find_if (writtenLines.begin(), writtenLines.end(),
                                           [argb] (const auto& entry) { return entry.first == argb; });

        if (written != writtenLines.end())
        {
            std::memcpy (pixels.getLinePointer (y), pixels.getLinePointer (written->second), lineBytes);
            continue;
        }

        // Time-line colours are opaque, so a column with a line takes its colour unblended, and
        // the row colour shows only in columns without one.
        for (int x = 0; x < width; ++x)
            pixels.setPixelColour (x, y, lineColourAt[(size_t) x].value_or (rowColourAt[(size_t) y]));

        writtenLines.emplace_back (argb, y);
    }

    return true;
}

void GridBackgroundPainter::paintTimeLines (juce::Graphics& g, const State& state, juce::Rectangle<int> area)
{
    const auto& lines = getTimeLines (state);
    // The starting kind and the colour set for it must match, because the loop sets a colour only
    // when the kind changes. Otherwise a first line of this kind would be drawn in whatever colour
    // was set last.
    auto current = pianoroll::TimeLineKind::beat;
    g.setColour (colourFor (current));

    for (auto i = pianoroll::firstLineReaching (lines, area.getX()); i < lines.size(); ++i)
    {
        const auto& line = lines[i];

        // Relies on the list being ordered by x: once a line starts at or past the right edge, so
        // do the rest.
        if (line.x >= area.getRight())
            break;

        if (line.kind != current)
        {
            current = line.kind;
            g.setColour (colourFor (current));
        }

        // Lines run the full height of the area, so they also cross the white below the lowest
        // row.
        g.fillRect (line.x, area.getY(), line.width, area.getHeight());
    }
}
