/*
 * Works out where the notes of a stored rhythm fall on a selection, and maps ticks and keys to
 * grid values. rhythmPeriod yields grid ticks, the unit planRhythm expects for its repeat
 * distance. planRhythm only returns a plan and changes no note.
 */
#include "editor/PhrasePasteRules.h"

#include "core/GridLayout.h"
#include "core/MidiRange.h"

#include <cmath>
#include <limits>

namespace phrasePasteRules
{
juce::int64 rhythmPeriod (const std::vector<RhythmNote>& rhythm, int sourceTicksPerQuarter, int gridTicksPerQuarter) noexcept
{
    if (rhythm.empty() || sourceTicksPerQuarter <= 0 || gridTicksPerQuarter <= 0)
        return 0;

    // Takes the first entry's start and the last entry's end, so the rhythm has to be in time
    // order.
    const auto span = rhythm.back().endTicks - rhythm.front().startTicks;

    if (! std::isfinite (span))
        return 0;

    const auto spanTicks = (juce::int64) juce::jlimit (-1.0e15, 1.0e15, span);
    // Dividing first counts whole quarters, and any remainder adds one more: span 500 at 480 per
    // quarter, on a grid of 96, gives 96 + 96 = 192.
    auto period = spanTicks / sourceTicksPerQuarter * gridTicksPerQuarter;

    if (spanTicks % sourceTicksPerQuarter > 0)
        period += gridTicksPerQuarter;

    return period;
}

std::vector<Placement> planRhythm (const std::vector<RhythmNote>& rhythm, int selectionCount, float firstSelectedStart,
                                   float scale, juce::int64 periodTicks, const FitsGrid& fitsGrid)
{
    std::vector<Placement> placements;
    const RhythmNote* anchor = nullptr;

    for (const auto& r : rhythm)
        if (! r.isMuted && anchor == nullptr)
            anchor = &r;

    if (anchor == nullptr || selectionCount <= 0)
        return placements;

    const auto r0 = (float) anchor->startTicks;
    const auto count = (int) rhythm.size();
    auto offset = 0.0f;
    int i = 0;
    int missesInARow = 0;

    // The miss counter spans the wrap-around, so the walk stops after as many failures in a row as
    // the rhythm has notes.
    while ((int) placements.size() < selectionCount && missesInARow < count)
    {
        const auto& r = rhythm[(size_t) i];
        auto placed = false;

        if (! r.isMuted)
        {
            // With the anchor at 480, a selected start of 96 and scale 0.5, a note from 960 to
            // 1200 lands at 336 to 456.
            const auto start = offset + firstSelectedStart + ((float) r.startTicks - r0) * scale;
            const auto end = start + ((float) r.endTicks - (float) r.startTicks) * scale;

            // NaN times fail these comparisons and are passed over; an empty fitsGrid accepts
            // every span.
            if (start >= 0.0f && end > start && (! fitsGrid || fitsGrid (start, end)))
            {
                // The selection index is the number placed so far, so a skipped rhythm note uses
                // up no selected note.
                placements.push_back ({ (int) placements.size(), i, start, end, r.velocity });
                placed = true;
            }
        }

        missesInARow = placed ? 0 : missesInARow + 1;

        if (++i >= count)
        {
            i = 0;
            offset += (float) periodTicks;
        }
    }

    return placements;
}

int tickToX (float tick, int clipTicks, float zoomX) noexcept
{
    const auto ticksPerPixel = (float) clipTicks / (float) config::gridLayout::pixelsPerClip;

    // Written as a negated test so that NaN is refused too. A tick that is not finite also gives
    // -1.
    if (! (ticksPerPixel > 0.0f) || ! std::isfinite (tick))
        return -1;

    const auto wholeTick = (float) (juce::int64) juce::jlimit (-1.0e15f, 1.0e15f, tick);
    // A 480-tick clip over 240 pixels has 2 ticks per pixel, so tick 101.9 at zoom 2 gives 101 / 2
    // * 2 = 101.
    const auto x = wholeTick / ticksPerPixel * zoomX;
    return (int) juce::jlimit ((float) std::numeric_limits<int>::min(), (float) std::numeric_limits<int>::max(), x);
}

int toneKey (int key) noexcept
{
    return juce::jlimit (config::midiRange::lowestKey, config::midiRange::highestKey, key);
}
} // namespace phrasePasteRules
