#pragma once

#include "core/MidiRange.h"

/**
    The fixed layout of the note grid at zoom 1, shared by the grid, its note buttons, the
    ruler and the processor's playback clock: one clip length spans 240 pixels, one key row
    is 20 pixels high, and key 127 is the top row.
*/
namespace config::gridLayout
{
inline constexpr int pixelsPerClip = 240;            /**< pixels per clip length at horizontal zoom 1 */
inline constexpr int rowHeight = 20;                 /**< pixels per key row at vertical zoom 1 */
inline constexpr int topKey = midiRange::highestKey; /**< the key of the top row */
inline constexpr int numKeys = midiRange::numKeys;   /**< one row per key */
inline constexpr int numBeatsDrawnPerNumerator = 2; /**< unit lines run to 2 · numerator */
inline constexpr float minSubdivisionSpacingPx = 4.0f;
inline constexpr int playCursorWidthPx = 2;          /**< the play cursor line's width at every zoom */
} // namespace config::gridLayout
