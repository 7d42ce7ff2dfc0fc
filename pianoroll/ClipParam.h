#pragma once

#include <cstddef>

namespace pianoroll
{
/**
    The positions in a clip's parameter list: the grid's nine `params` and the integer
    lists the slots carry when a clip is loaded or rendered.
*/
enum class ClipParam : std::size_t
{
    clipIndex,      /**< the clip's pad index; −1 while no clip is shown */
    beatsPerBar,    /**< time signature, upper number */
    beatUnit,       /**< time signature, lower number */
    clipTicks,      /**< length of one clip in ticks */
    highestKey,     /**< highest key of the clip's notes */
    lowestKey,      /**< lowest key of the clip's notes */
    tickResolution, /**< ticks per quarter note of the clip's notes */
    tempo,          /**< beats per minute */
    startFlag,      /**< 1: check whether playback starts when the clip arrives */
    count
};

/** The position of `param` as an index into a parameter list. */
constexpr std::size_t paramIndex (ClipParam param) noexcept
{
    return static_cast<std::size_t> (param);
}

/** How many parameters a clip has. */
inline constexpr std::size_t numClipParams = paramIndex (ClipParam::count);
} // namespace pianoroll
