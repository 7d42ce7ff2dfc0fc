/*
 * Keeps one loop range in step between the timeline, its flag, the pads and the processor's
 * atomics. bind() installs lambdas that lead into the handlers. A range chosen on the timeline
 * goes to the processor and then to the shown pad, while one handed over by a pad goes to the
 * processor and then to the flag's bounds. Both paths store through storeLoopRange, so they
 * truncate alike. Ticks become pixels in setLoopRange, and pixels become seconds in secondsAtX.
 */
#include "editor/LoopRangeWiring.h"

#include "core/GridLayout.h"
#include "core/PluginProcessor.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"
#include "pianoroll/TimeLineBar.h"
#include "slicer/MidiClipButton.h"

#include <cmath>

namespace
{
/** At zoom 1 one clip length spans this many pixels. */
constexpr auto pixelsPerClip = (float) config::gridLayout::pixelsPerClip;

/** Where the loop-area flag sits in a timeline that has not placed it yet. */
constexpr int flagOffsetFromBottomPx = 13;
constexpr int defaultFlagHeightPx = 12;

using pianoroll::ClipParam;
using pianoroll::clipParam;
} // namespace

LoopRangeWiring::LoopRangeWiring (PalvestrumAudioProcessor& processorToUse, LoopRangeWiringContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

LoopRangeWiring::~LoopRangeWiring() = default;

//==============================================================================
void LoopRangeWiring::bind()
{
    auto& timeline = context.timeline();

    timeline.onLoopRangeSelected = [this] (double start, double end) { onLoopRangeSelected (start, end); };
    // Copies the function bound one line above, so this has to come after it; rebinding the
    // timeline's slot later does not change the flag's copy.
    timeline.loopArea.onLoopRangeSelected = timeline.onLoopRangeSelected;
    timeline.loopArea.onFlagPressed = [this] (int x) { onFlagPressed (x); };
    timeline.onZoomChanged = [this] { onZoomChanged(); };
    timeline.setLoopRange = [this] (int padIndex, double start, double end) { setPadLoopRange (padIndex, start, end); };

    context.padPanelRecord().setLoopRange = [this] (int, double start, double end) { setLoopRange (start, end); };

    // When there is no grid yet, its two slots stay unbound until bind() runs again with one in
    // place.
    if (auto* grid = context.findNoteGrid())
    {
        grid->isLoopRangeOn = [this] { return processor.isLoopRangeOn.load(); };
        grid->getPlayPositionParts = [this] (double& start, double& end, int& x, int& right)
        { getLoopRangeParts (start, end, x, right); };
    }
}

void LoopRangeWiring::storeLoopRange (PalvestrumAudioProcessor& p, double start, double end)
{
    // Truncation can close a range: 10.2 to 10.7 becomes 10 to 10, which leaves the loop off.
    const auto a = std::trunc (start);
    const auto b = std::trunc (end);
    p.isLoopRangeOn = false;
    p.loopRangeStart = a;
    p.loopRangeEnd = b;
    p.isLoopRangeOn = (a != b);
}

std::optional<double> LoopRangeWiring::secondsAtX (int x, float zoomX, int clipTicks, int ticksPerQuarter, int tempo,
                                                   float speedFactor) noexcept
{
    // The negated comparisons also turn away NaN, and the four tests together keep every divisor
    // below above zero.
    if (! (zoomX > 0.0f) || ticksPerQuarter <= 0 || tempo <= 0 || ! (speedFactor > 0.0f))
        return std::nullopt;

    // The tick in single precision, as the ruler computes its pixels.
    const auto tick = (float) x / (zoomX * pixelsPerClip) * pixelsPerClip * ((float) clipTicks / pixelsPerClip);
    // Example at 240 pixels per clip: x 120, zoom 1 and 1920 clip ticks give tick 960; with 480
    // ticks per quarter at tempo 120 that is 960 * 60 / 57600 = 1 second, or 0.5 at speed factor
    // 2.
    return (double) tick * 60.0 / ((double) ticksPerQuarter * tempo) / speedFactor;
}

//==============================================================================
void LoopRangeWiring::onLoopRangeSelected (double start, double end)
{
    storeLoopRange (processor, start, end);

    if (auto* grid = context.findNoteGrid())
        setPadLoopRange (clipParam (grid->params, ClipParam::clipIndex), start, end);
}

void LoopRangeWiring::setPadLoopRange (int padIndex, double start, double end)
{
    auto* pad = context.findPad (padIndex);

    if (pad == nullptr)
        return;

    // Truncated just as in storeLoopRange, so pad and processor hold equal values for the same
    // input.
    pad->loopStart = std::trunc (start);
    pad->loopEnd = std::trunc (end);
}

void LoopRangeWiring::setLoopRange (double start, double end)
{
    storeLoopRange (processor, start, end);
    // Read back after storing, so the flag is placed from the truncated ticks and not from the raw
    // arguments.
    const auto a = processor.loopRangeStart.load();
    const auto b = processor.loopRangeEnd.load();

    auto& timeline = context.timeline();
    auto& flag = timeline.loopArea;

    if (a == b)
    {
        if (flag.isVisible())
            flag.setVisible (false);

        return;
    }

    if (! flag.isVisible())
        flag.setVisible (true);

    // A clip of no length places nothing: the flag keeps its bounds.
    if (timeline.tickScale <= 0)
        return;

    auto* grid = context.findNoteGrid();
    const auto zoom = grid != nullptr ? grid->zoomX : timeline.zoomX;
    // Example at 240 pixels per clip: a tickScale of 1920 gives 8 ticks per pixel, so ticks 480 to
    // 960 at zoom 2 run from x 120 to x 240.
    const auto ticksPerPixel = (float) timeline.tickScale / pixelsPerClip;
    const auto x0 = (float) a / ticksPerPixel * zoom;
    const auto x1 = (float) b / ticksPerPixel * zoom;

    if (x1 == x0 || x1 <= 0.0f)
        return;

    // A zero y or height is taken as not placed yet and replaced by a default; other values are
    // kept, so here the flag moves only horizontally.
    const auto y = flag.getY() != 0 ? flag.getY() : timeline.getHeight() - flagOffsetFromBottomPx;
    const auto height = flag.getHeight() != 0 ? flag.getHeight() : defaultFlagHeightPx;
    flag.setBounds ((int) x0, y, (int) (x1 - x0), height);
}

void LoopRangeWiring::onZoomChanged()
{
    // The kept values are already whole ticks, so storing them again leaves start and end as they
    // were.
    setLoopRange (processor.loopRangeStart.load(), processor.loopRangeEnd.load());
}

void LoopRangeWiring::onFlagPressed (int x)
{
    auto* gridFound = context.findNoteGrid();

    if (gridFound == nullptr)
        return;

    auto& grid = *gridFound;
    auto& cursor = grid.playCursorLine;
    cursor.setTopLeftPosition (x, cursor.getY());
    cursor.toFront (true);

    NoteGridEventModel::callIfBound (grid.setReturnCursorX, x);

    // The tempo travels as a 16-bit signed value.
    const auto tempo = (int) (juce::int16) NoteGridEventModel::callIfBoundOr (grid.getTempo, 0);
    // An unbound getTempo yields 0, for which secondsAtX returns nothing; the cursor has moved by
    // then, but the displayed time stays as it was.
    const auto seconds = secondsAtX (x, grid.zoomX, clipParam (grid.params, ClipParam::clipTicks),
                                     clipParam (grid.params, ClipParam::tickResolution), tempo, grid.speedFactor);

    // Without a tempo or a clip there is no time to show at the flag.
    if (seconds.has_value())
        NoteGridEventModel::callIfBound (grid.showPlayPosition, *seconds, clipParam (grid.params, ClipParam::beatsPerBar),
                                         clipParam (grid.params, ClipParam::beatUnit), tempo);
}

void LoopRangeWiring::getLoopRangeParts (double& start, double& end, int& x, int& right)
{
    const auto& flag = context.timeline().loopArea;

    // The flag's visibility decides here, not the processor's isLoopRangeOn.
    if (! flag.isVisible())
    {
        start = end = 0.0;
        x = right = 0;
        return;
    }

    start = processor.loopRangeStart.load();
    end = processor.loopRangeEnd.load();
    x = flag.getX();
    right = flag.getRight();
}
