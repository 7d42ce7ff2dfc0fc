/*
 * Snaps note spans to a step given as a fraction of a whole note. The fraction becomes whole ticks
 * once, each span is shifted by that step's rounding, and its new pixel position is derived from
 * the shifted start. Batch quantizing only computes; writing to the clip is a separate call made
 * by note id. The step's display text is looked up independently of the tick arithmetic.
 */
#include "pianoroll/Quantize.h"

#include <array>
#include <cmath>
#include <limits>

namespace pianoroll
{
namespace
{
    constexpr float wholeNoteInQuarters = 4.0f;

    struct NamedStep
    {
        float fraction;
        const char* name;
    };

    constexpr std::array<NamedStep, 7> namedSteps { {
        { 1.0f, "1/1" }, { 0.5f, "1/2" }, { 0.25f, "1/4" }, { 0.125f, "1/8" },
        { 0.0625f, "1/16" }, { 0.03125f, "1/32" }, { 0.015625f, "1/64" } } };
}

int quantizeStepTicks (int ticksPerQuarter, float wholeNoteFraction) noexcept
{
    // 480 ticks per quarter and a fraction of 1/16 give 120. As a float the int maximum rounds up
    // to 2147483648, so the upper test must be strict to keep the cast in range.
    const float stepTicks = (float) ticksPerQuarter * wholeNoteInQuarters * wholeNoteFraction;

    // A NaN fails both comparisons, so it lands here too.
    if (! (stepTicks >= 1.0f && stepTicks < (float) std::numeric_limits<int>::max()))
        return 0;

    return (int) stepTicks;
}

TickSpan quantizeSpan (TickSpan span, int stepTicks) noexcept
{
    if (stepTicks < 1 || ! std::isfinite (span.startTick) || ! std::isfinite (span.endTick))
        return span;

    // The remainder takes the sign of the whole-tick start, as C++'s % does.
    const auto wholeStart = (juce::int64) std::trunc (span.startTick);
    const auto remainder = wholeStart % stepTicks;
    // With step 120, start 130 has remainder 10 and moves back to 120; start 180 is 60 from both
    // multiples and moves on to 240. A negative start ends at 0 in every case, through the test
    // below.
    const auto up = stepTicks - remainder;
    const auto shift = (double) (up <= remainder ? up : -remainder);

    TickSpan moved { span.startTick + shift, span.endTick + shift };

    // Only notes that began before the clip can land before 0; they keep their length so
    // quantizing never shortens a note.
    if (moved.startTick < 0.0)
        moved = { 0.0, span.lengthTicks() };

    return moved;
}

std::vector<QuantizedSpan> quantizeSpans (const std::vector<TickSpan>& spans, int ticksPerQuarter,
                                          float wholeNoteFraction, const GridMapping& mapping)
{
    const int step = quantizeStepTicks (ticksPerQuarter, wholeNoteFraction);

    if (step < 1)
        return {};

    std::vector<QuantizedSpan> results;
    results.reserve (spans.size());

    for (const auto& span : spans)
    {
        QuantizedSpan result;
        result.span = quantizeSpan (span, step);

        if (mapping.isValid())
            result.xPx = mapping.tickToX (std::trunc (result.span.startTick));

        results.push_back (result);
    }

    return results;
}

int applySpanToNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int noteId, TickSpan span) noexcept
{
    int changed = 0;

    for (auto* note : notes)
    {
        // The loop goes on after a match, so notes sharing an id all change.
        if (note != nullptr && note->id == noteId)
        {
            note->dStartTime = span.startTick;
            note->dEndTime = span.endTick;
            ++changed;
        }
    }

    return changed;
}

juce::String quantizeStepName (float wholeNoteFraction)
{
    // Exact comparison works because these fractions are powers of two, which a float holds
    // without rounding.
    for (const auto& step : namedSteps)
        if (step.fraction == wholeNoteFraction)
            return step.name;

    return {};
}

juce::String quantizeStepBubbleText (const juce::String& intro, float wholeNoteFraction)
{
    const auto name = quantizeStepName (wholeNoteFraction);

    if (name.isEmpty())
        return {};

    return intro + name + "  [Hot key(B)]";
}

} // namespace pianoroll
