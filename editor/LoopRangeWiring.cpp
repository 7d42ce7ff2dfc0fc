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

using pianoroll::ClipParam;

int gridParam (const NoteGrid& grid, ClipParam param)
{
    return grid.params[pianoroll::paramIndex (param)];
}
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
    timeline.loopArea.onLoopRangeSelected = timeline.onLoopRangeSelected;
    timeline.loopArea.onFlagPressed = [this] (int x) { onFlagPressed (x); };
    timeline.onZoomChanged = [this] { onZoomChanged(); };
    timeline.setLoopRange = [this] (int padIndex, double start, double end) { setPadLoopRange (padIndex, start, end); };

    if (auto* grid = context.findNoteGrid())
        grid->getPlayPositionParts = [this] (double& start, double& end, int& x, int& right)
        { getLoopRangeParts (start, end, x, right); };
}

void LoopRangeWiring::storeLoopRange (PalvestrumAudioProcessor& p, double start, double end)
{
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
    if (! (zoomX > 0.0f) || ticksPerQuarter <= 0 || tempo <= 0 || ! (speedFactor > 0.0f))
        return std::nullopt;

    // The tick in single precision, as the ruler computes its pixels.
    const auto tick = (float) x / (zoomX * pixelsPerClip) * pixelsPerClip * ((float) clipTicks / pixelsPerClip);
    return (double) tick * 60.0 / ((double) ticksPerQuarter * tempo) / speedFactor;
}

//==============================================================================
void LoopRangeWiring::onLoopRangeSelected (double start, double end)
{
    storeLoopRange (processor, start, end);

    if (auto* grid = context.findNoteGrid())
        NoteGridEventModel::callIfBound (context.timeline().setLoopRange, gridParam (*grid, ClipParam::clipIndex), start, end);
}

void LoopRangeWiring::setPadLoopRange (int padIndex, double start, double end)
{
    auto* pad = context.findPad (padIndex);

    if (pad == nullptr)
        return;

    pad->loopStart = std::trunc (start);
    pad->loopEnd = std::trunc (end);
}

void LoopRangeWiring::onZoomChanged()
{
    if (auto* grid = context.findNoteGrid())
        NoteGridEventModel::callIfBound (context.padPanelRecord().setLoopRange, gridParam (*grid, ClipParam::clipIndex),
                                         processor.loopRangeStart.load(), processor.loopRangeEnd.load());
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
    const auto seconds = secondsAtX (x, grid.zoomX, gridParam (grid, ClipParam::clipTicks),
                                     gridParam (grid, ClipParam::tickResolution), tempo, grid.speedFactor);

    // Without a tempo or a clip there is no time to show at the flag.
    if (seconds.has_value())
        NoteGridEventModel::callIfBound (grid.showPlayPosition, *seconds, gridParam (grid, ClipParam::beatsPerBar),
                                         gridParam (grid, ClipParam::beatUnit), tempo);
}

void LoopRangeWiring::getLoopRangeParts (double& start, double& end, int& x, int& right)
{
    const auto& flag = context.timeline().loopArea;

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
