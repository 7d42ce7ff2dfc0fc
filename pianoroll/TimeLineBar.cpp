/*
 * Turns the clip parameters and the zoom into a painted ruler, and mouse drags into a loop range.
 * The pixel and tick arithmetic is left to TimelineMath; this component supplies the settings and
 * applies the answers. A drag only places or hides the loop area, and the release reads the range
 * back from that child's visibility and bounds. Painting runs from paint through paintSection to
 * paintSubStep, with the first two skipping what the repainted area cannot show.
 */
#include "pianoroll/TimeLineBar.h"

#include "core/ConfigDefaultTypeface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const juce::String rulerTypefaceName { juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8) };

const juce::Colour barLineColour { juce::Colours::black };
const juce::Colour sectionLineColour { 0xFF333333 };
const juce::Colour sectionNumberColour { 0xFF808080 };
const juce::Colour subStepTickColour { 0xFF666666 };
const juce::Colour firstBeatColour { 0xFF00EEEE };

constexpr float backgroundBrightening = 0.1f;
constexpr float subBeatBrightening = 0.75f;

constexpr int sectionNumberInsetPx = 3;
constexpr int sectionNumberTopPx = 10;
constexpr int sectionNumberWidthPx = 240;
constexpr int sectionNumberHeightPx = 50;
constexpr float sectionNumberFontHeight = 20.0f;

constexpr int labelInsetPx = 3;
constexpr int beatLabelRaisePx = 6;
constexpr int firstBeatLabelRaisePx = 11;
constexpr float subBeatFontHeight = 12.0f;
constexpr float beatFontHeight = 14.0f;
constexpr float firstBeatFontHeight = 18.0f;

constexpr int loopAreaHeightPx = 12;
constexpr int loopAreaBottomGapPx = 13;

// A list that is too short yields 0, which the later arithmetic tolerates: zero beatsPerBar leaves
// one section without sub-steps, and zero tickScale or ticksPerQuarter makes snapPixel return its
// input.
int entryOrZero (const juce::Array<int>& values, int index)
{
    return juce::isPositiveAndBelow (index, values.size()) ? values.getUnchecked (index) : 0;
}

void drawLabel (juce::Graphics& g, const juce::String& text, juce::Colour colour, float fontHeight, int style,
                juce::Rectangle<int> box)
{
    g.setFont (juce::Font (rulerTypefaceName, fontHeight, style));
    g.setColour (colour);
    g.drawText (text, box, juce::Justification::topLeft, true);
}
} // namespace

TimeLineBar::TimeLineBar()
{
    // Added without being made visible, so a release before any drag reports (0, 0).
    addChildComponent (loopArea);
    // The slot captures this, so it must not be called once the strip is destroyed.
    setTimeLineMarks = [this] (juce::Array<int>& clipParameters) { setClipParameters (clipParameters); };
}

TimeLineBar::~TimeLineBar() = default;

void TimeLineBar::setClipParameters (const juce::Array<int>& clipParameters)
{
    beatsPerBar = entryOrZero (clipParameters, 1);
    tickScale = entryOrZero (clipParameters, 3);
    ticksPerQuarter = entryOrZero (clipParameters, 6);
    repaint();

    // Assigning the public fields directly, without this method, would leave the loop area with
    // its old values.
    loopArea.tickScale = tickScale;
    loopArea.ticksPerQuarter = ticksPerQuarter;
}

TimelineMath::SnapSettings TimeLineBar::snapSettings() const noexcept
{
    return { tickScale, ticksPerQuarter, snapFraction, zoomX };
}

//==============================================================================
void TimeLineBar::mouseMove (const juce::MouseEvent&) {}

void TimeLineBar::resized() {}

void TimeLineBar::mouseDrag (const juce::MouseEvent& e)
{
    // Each event recomputes the range from the original press. With 384 ticks per 240 pixels, zoom
    // 1 and a snap of 24 ticks, pressing at 20 and dragging to 50 gives ticks 32 and 80, snapped
    // to 24 and 72, so the area runs from pixel 15 to 45.
    const auto update = TimelineMath::areaFromTimelineDrag (e.getMouseDownX(), e.x, snapSettings());

    using Kind = TimelineMath::LoopAreaUpdate::Kind;

    if (update.kind == Kind::hide)
    {
        loopArea.setVisible (false);
    }
    else if (update.kind == Kind::place)
    {
        loopArea.setBounds (update.leftPx, getHeight() - loopAreaBottomGapPx, update.widthPx, loopAreaHeightPx);
        loopArea.setVisible (true);
    }
}

void TimeLineBar::mouseUp (const juce::MouseEvent&)
{
    // The edges are whole pixels, so they are snapped again to recover exact ticks: at 1.6 ticks
    // per pixel and a snap of 12, tick 12 sits at 7.5, is stored as 7, reads as 11.2 and snaps
    // back to 12. A plain click also reports the range of an area still shown.
    const auto bounds = loopArea.getBounds();
    const auto range = TimelineMath::reportedRange (loopArea.isVisible(), bounds.getX(), bounds.getRight(),
                                                    snapSettings());
    if (onLoopRangeSelected)
        onLoopRangeSelected (range.first, range.second);
}

//==============================================================================
void TimeLineBar::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId).brighter (backgroundBrightening));

    if (beatsPerBar < 0)
        return;

    const auto geometry = TimelineMath::rulerGeometry (beatsPerBar, getHeight(), zoomX, zoomY);

    // The negated test also stops a NaN width, and it protects the divisions by the width below.
    if (! (geometry.sectionWidthPx > 0.0f))
        return;

    // Only the sections that reach into the repainted area are drawn: a clip with a large
    // numerator has N + 1 sections of N · N sub-steps each.
    const auto clip = g.getClipBounds();
    // Labels reach right of where they start, so sections left of the repainted area may still
    // show in it. The extra section subtracted next covers labels of a section's last sub-steps,
    // which start nearly a full section width later.
    const auto reachPx = (double) std::max<long long> (sectionNumberWidthPx, geometry.subStepCount) + labelInsetPx;
    const auto firstSection = std::max (0.0, std::floor (((double) clip.getX() - reachPx) / geometry.sectionWidthPx) - 1.0);
    const auto lastSection = std::min ((double) beatsPerBar, std::ceil ((double) clip.getRight() / geometry.sectionWidthPx));

    for (auto section = (long long) firstSection; section <= (long long) lastSection; ++section)
        paintSection (g, geometry, section, clip);
}

void TimeLineBar::paintSection (juce::Graphics& g, const TimelineMath::RulerGeometry& geometry, long long section,
                                juce::Rectangle<int> clip) const
{
    const auto sectionX = (float) section * geometry.sectionWidthPx;
    const auto x = (int) std::floor (sectionX);

    // The zero test must come first to keep the modulo from dividing by zero. With 4 beats,
    // sections 0 and 4 get the bar line colour.
    const auto isBarLine = beatsPerBar == 0 || section % beatsPerBar == 0;
    g.setColour (isBarLine ? barLineColour : sectionLineColour);
    g.fillRect (x, geometry.topPx, 1, geometry.bottomPx - geometry.topPx);

    drawLabel (g, juce::String (section + 1), sectionNumberColour, sectionNumberFontHeight, juce::Font::bold,
               { x + sectionNumberInsetPx, sectionNumberTopPx, sectionNumberWidthPx, sectionNumberHeightPx });

    // Past this point beatsPerBar is at least 1, because the count is its square; the stride and
    // the modulo in paintSubStep rely on that.
    if (geometry.subStepCount <= 0 || ! (geometry.subStepWidthPx > 0.0f))
        return;

    const auto d = (double) geometry.subStepWidthPx;
    const auto reachPx = (double) geometry.subStepCount + labelInsetPx;
    const auto first = std::max (0.0, std::floor (((double) clip.getX() - (double) x - reachPx) / d));
    const auto last = std::min ((double) geometry.subStepCount - 1.0, std::ceil (((double) clip.getRight() - (double) x) / d));

    // Sub-steps too narrow for a tick or a label draw nothing, so only beats are visited
    // then; and of several beats that land on one pixel column only the first is drawn.
    const auto onlyBeats = ! TimelineMath::drawsSubStepTick (geometry, 1)
                           && ! TimelineMath::drawsSubStepLabel (geometry, 1, beatsPerBar);
    const auto stride = onlyBeats ? (long long) beatsPerBar : 1LL;
    auto lastColumn = std::numeric_limits<int>::min();

    // Rounding the start down to a multiple of the stride keeps the loop on beats: with a first of
    // 6 and a stride of 4 it starts at 4.
    for (auto subStep = ((long long) first / stride) * stride; subStep <= (long long) last; subStep += stride)
    {
        const auto xs = (float) x + (float) subStep * geometry.subStepWidthPx;
        const auto column = (int) std::floor (xs);

        if (column == lastColumn)
            continue;

        lastColumn = column;
        paintSubStep (g, geometry, subStep, xs);
    }
}

void TimeLineBar::paintSubStep (juce::Graphics& g, const TimelineMath::RulerGeometry& geometry, long long subStep,
                                float xPx) const
{
    const auto column = (int) std::floor (xPx);
    const auto columnWidth = (int) std::floor (xPx + 1.0f) - column;
    const auto tickHeight = geometry.bottomPx - geometry.tickTopPx;

    if (TimelineMath::drawsSubStepTick (geometry, subStep))
    {
        g.setColour (subStepTickColour);
        g.fillRect (column, geometry.tickTopPx, columnWidth, tickHeight);
    }

    if (! TimelineMath::drawsSubStepLabel (geometry, subStep, beatsPerBar))
        return;

    // The count is a square held in 64 bits, so it is capped before it is narrowed to an int
    // width.
    const auto boxWidth = (int) std::min<long long> (geometry.subStepCount, std::numeric_limits<int>::max());
    // With 4 beats, sub-step 6 has position 2 and is labelled 3, while sub-step 8 has position 0
    // and is labelled as beat 8 / 4 + 1 = 3.
    const auto beatPosition = subStep % beatsPerBar;

    if (beatPosition != 0)
    {
        drawLabel (g, juce::String (beatPosition + 1), juce::Colours::grey.brighter (subBeatBrightening),
                   subBeatFontHeight, juce::Font::plain,
                   { column + labelInsetPx, geometry.tickTopPx - beatLabelRaisePx, boxWidth, tickHeight });
        return;
    }

    // Beats after the first may already have a grey tick in this column, so the black one has to
    // be painted after it.
    g.setColour (barLineColour);
    g.fillRect (column, geometry.tickTopPx, columnWidth, tickHeight);

    if (subStep == 0)
        drawLabel (g, "1", firstBeatColour, firstBeatFontHeight, juce::Font::bold,
                   { column + labelInsetPx, geometry.tickTopPx - firstBeatLabelRaisePx, boxWidth, tickHeight });
    else
        drawLabel (g, juce::String (subStep / beatsPerBar + 1), juce::Colours::white, beatFontHeight, juce::Font::italic,
                   { column + labelInsetPx, geometry.tickTopPx - beatLabelRaisePx, boxWidth, tickHeight });
}
