#pragma once

#include "pianoroll/GridGeometry.h"
#include "pianoroll/Quantize.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

namespace pianoroll
{
//==============================================================================
/**
    The piece count typed into the note tool strip's number field, read the way the C
    library's atoi reads it: leading blanks skipped, an optional sign, then digits up to the
    first other character. Text that does not start with a number gives 0; a count beyond the
    int range saturates instead of overflowing.
*/
int parseSplitCount (const juce::String& text) noexcept;

//==============================================================================
/** One piece of an equal split: its clip-note times and its button's rectangle. */
struct SplitPiece
{
    TickSpan span;   /**< start and end of the piece's note, in ticks */
    PixelBox box;    /**< the piece's button in grid pixels */
};

/** The outcome of planEqualSplit(). */
struct SplitPlan
{
    /** The pieces would be too narrow (or the count not positive, or the mapping unusable):
        nothing is split and the user is told that the note is too short. */
    bool isTooShort = false;

    /** The pieces from left to right; empty when `isTooShort`. */
    std::vector<SplitPiece> pieces;
};

/**
    Divides a note button of `widthPx` pixels into `count` equal pieces.

    Each piece gets a pitch of p = trunc(widthPx / count) pixels and a button p − 1 pixels wide;
    its note starts at startTick + (q · p / zoomX) · (j − 1) and ends one zoomed pixel's worth
    of ticks (q / zoomX) before the next piece starts. The pixels left over at the right end
    of the note (widthPx − count · p) are not covered.

    A pitch below two pixels would give pieces with no length at all, so the plan is then
    marked too short, as it is for a count of 0 or below and for an invalid mapping. Pieces
    that would start before tick 0 (only for notes that began before the clip) start at 0;
    a piece that would end there is left out.
*/
SplitPlan planEqualSplit (double startTick, int key, int widthPx, int count, const GridMapping& mapping);

//==============================================================================
/**
    Splits a note in two at tick `splitTick`: the first part from the start to the tick, the
    second from the tick to the end.

    Only a tick strictly inside the note splits it; a tick at or outside either end gives
    nothing, so neither part can be empty.
*/
std::optional<std::pair<TickSpan, TickSpan>> splitSpanAt (TickSpan span, double splitTick) noexcept;

} // namespace pianoroll
