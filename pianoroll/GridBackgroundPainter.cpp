#include "pianoroll/GridBackgroundPainter.h"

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

    return colours[(size_t) juce::jlimit (0, numVoiceParts - 1, part)];
}

const std::vector<pianoroll::TimeLine>& GridBackgroundPainter::getTimeLines (const State& state)
{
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

void GridBackgroundPainter::paintRows (juce::Graphics& g, const State& state, juce::Rectangle<int> area)
{
    if (cachedZoomY != state.zoomY)
    {
        rowSpans = pianoroll::computeRowSpans (state.zoomY);
        cachedZoomY = state.zoomY;
    }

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
        const auto shade = shadeColour (shades[(size_t) (key % 12)]).withAlpha (rowShadeOpacity);

        if (opaque)
        {
            auto colour = juce::Colours::white;

            for (int part = 0; part < numVoiceParts; ++part)
                if (const auto& range = state.voiceRanges[(size_t) part]; range.has_value() && range->contains (key))
                    colour = colour.overlaidWith (voicePartColour (part).withAlpha (voicePartOpacity));

            g.setColour (colour.overlaidWith (shade));
            g.fillRect (row);

            if (pianoroll::hasRowSeparator (key))
            {
                g.setColour (colour.overlaidWith (shade).overlaidWith (separatorColour.withAlpha (rowShadeOpacity)));
                g.fillRect (row.withHeight (1));
            }

            continue;
        }

        for (int part = 0; part < numVoiceParts; ++part)
        {
            if (const auto& range = state.voiceRanges[(size_t) part]; range.has_value() && range->contains (key))
            {
                g.setColour (voicePartColour (part).withAlpha (voicePartOpacity));
                g.fillRect (row);
            }
        }

        g.setColour (shade);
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
        g.fillRect (area.withTop (juce::jmax (rowsBottom, area.getY())));
    }
}

void GridBackgroundPainter::paintTimeLines (juce::Graphics& g, const State& state, juce::Rectangle<int> area)
{
    const auto& lines = getTimeLines (state);
    auto current = pianoroll::TimeLineKind::beat;
    g.setColour (colourFor (current));

    for (auto i = pianoroll::firstLineReaching (lines, area.getX()); i < lines.size(); ++i)
    {
        const auto& line = lines[i];

        if (line.x >= area.getRight())
            break;

        if (line.kind != current)
        {
            current = line.kind;
            g.setColour (colourFor (current));
        }

        g.fillRect (line.x, area.getY(), line.width, area.getHeight());
    }
}
