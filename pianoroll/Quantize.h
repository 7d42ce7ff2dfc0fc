#pragma once

#include "core/ltMidiNote.h"
#include "pianoroll/GridGeometry.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace pianoroll
{
//==============================================================================
/** The start and end of a note in ticks. */
struct TickSpan
{
    double startTick = 0.0;
    double endTick = 0.0;

    double lengthTicks() const noexcept { return endTick - startTick; }

    bool operator== (const TickSpan& other) const noexcept
    {
        return startTick == other.startTick && endTick == other.endTick;
    }
    bool operator!= (const TickSpan& other) const noexcept { return ! operator== (other); }
};

//==============================================================================
/**
    The quantize step in ticks for a fraction of a whole note: trunc(ticksPerQuarter · 4 ·
    fraction), computed in single precision as the grid always has.

    Returns 0 (no usable step) when the product is below one tick, not finite or beyond the
    int range, so callers never divide or take a modulo by it.
*/
int quantizeStepTicks (int ticksPerQuarter, float wholeNoteFraction) noexcept;

/**
    Moves a note so that the whole-tick part of its start lies on the nearest multiple of
    `stepTicks`; a start exactly halfway goes to the later multiple, a fractional part of the
    start stays, and the note keeps its length.

    A note that started before 0 can come out before 0; it then starts at 0 instead, still
    keeping its length. A step below one tick leaves the span unchanged.
*/
TickSpan quantizeSpan (TickSpan span, int stepTicks) noexcept;

/** One note's result of quantizeSpans(). */
struct QuantizedSpan
{
    TickSpan span;               /**< the new start and end */
    std::optional<int> xPx;      /**< the new left edge at the mapping's zoom; empty when the
                                      mapping is invalid (the button then keeps its x) */
};

/**
    Quantizes every span (in order) to the step of `wholeNoteFraction` at `ticksPerQuarter`
    and works out each note button's new x: the start truncated to whole ticks, mapped by
    `mapping` (x = trunc(trunc(start) / q · zoomX)).

    Returns one result per input, or an empty list when the step is below one tick (the notes
    stay as they are). Changes nothing itself: the caller writes the results into its buttons
    and its clip (applySpanToNotes) and reports them.
*/
std::vector<QuantizedSpan> quantizeSpans (const std::vector<TickSpan>& spans, int ticksPerQuarter,
                                          float wholeNoteFraction, const GridMapping& mapping);

/**
    Writes `span` into every note of `notes` whose id is `noteId`.

    @returns the number of notes changed (0 when the list holds no such id)
*/
int applySpanToNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int noteId, TickSpan span) noexcept;

//==============================================================================
/**
    The name of a quantize step for the step bubble: "1/1", "1/2", "1/4", "1/8", "1/16",
    "1/32" or "1/64", or an empty string for any other fraction (compared exactly, so a step
    such as 3/16 set by other means has no name).
*/
juce::String quantizeStepName (float wholeNoteFraction);

/**
    The text of the step bubble: `intro` (the interface text that explains snapping, already
    fetched), the step's name and the hot-key hint "  [Hot key(B)]".

    Empty when the fraction has no name: the bubble is then not shown at all.
*/
juce::String quantizeStepBubbleText (const juce::String& intro, float wholeNoteFraction);

} // namespace pianoroll
