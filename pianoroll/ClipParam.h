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

/** The value of `param` in a list of clip parameters: the grid's `params`, a slot's list,
    the processor's copy of the shown clip's. A juce::Array answers 0 past its end. Write
    through paramIndex. */
template <typename ParamList>
constexpr int clipParam (const ParamList& params, ClipParam param)
{
    return static_cast<int> (params[paramIndex (param)]);
}

/** How many parameters a clip has. */
inline constexpr std::size_t numClipParams = paramIndex (ClipParam::count);
} // namespace pianoroll
