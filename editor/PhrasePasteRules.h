#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/**
    The arithmetic of the grid's rhythm and tone commands: how a stored rhythm is laid
    onto selected notes (rescaled between the two clips' resolutions and repeated every
    whole number of quarter notes) and how a key of a stored tone is kept on the keyboard.

    Plain functions without state; the editor's phrase actions call them.
*/
namespace phrasePasteRules
{
/** One note of a stored rhythm, in ticks of the resolution it was taken at. */
struct RhythmNote
{
    double startTicks = 0.0;
    double endTicks = 0.0;
    int velocity = 0;
    bool isMuted = false;
};

/** One selected note that takes a rhythm note: its index in the selection and its new
    times (ticks of the grid) and velocity. */
struct Placement
{
    int selectionIndex = 0;
    int rhythmIndex = 0;
    float startTicks = 0.0f;
    float endTicks = 0.0f;
    int velocity = 0;
};

/** Says whether a note from `startTicks` to `endTicks` can stand on the grid. */
using FitsGrid = std::function<bool (float startTicks, float endTicks)>;

/**
    The repeat period of a rhythm, in ticks of the grid: its span (first start to last end,
    cut to whole ticks) rounded up to whole quarter notes of the rhythm's resolution, then
    counted in quarter notes of the grid's. 0 when either resolution is not positive.
*/
juce::int64 rhythmPeriod (const std::vector<RhythmNote>& rhythm, int sourceTicksPerQuarter, int gridTicksPerQuarter) noexcept;

/**
    Lays `rhythm` onto `selectionCount` selected notes in order. The first unmuted rhythm
    note lands on `firstSelectedStart`; the others keep their distance from it, times
    `scale` (grid ticks per rhythm tick), all in single precision. Muted rhythm notes, and
    notes that would start before 0, have no length or do not fit the grid, are passed
    over and the selected note takes the next one. After the last rhythm note the rhythm
    starts again `periodTicks` later, until every selected note has a place; a whole pass
    over the rhythm that places nothing ends the walk, so it always ends.
*/
std::vector<Placement> planRhythm (const std::vector<RhythmNote>& rhythm, int selectionCount, float firstSelectedStart,
                                   float scale, juce::int64 periodTicks, const FitsGrid& fitsGrid);

/**
    The grid x of a tick for a clip of `clipTicks` ticks at horizontal zoom `zoomX`: the
    tick cut to a whole tick, over the clip's ticks per pixel (its length / 240), times the
    zoom, cut to a whole pixel, all in single precision. -1 for a clip without length.
*/
int tickToX (float tick, int clipTicks, float zoomX) noexcept;

/** A stored tone's key on the keyboard: clamped to 0..127. */
int toneKey (int key) noexcept;
} // namespace phrasePasteRules
