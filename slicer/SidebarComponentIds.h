#pragma once

/**
    Component IDs set by the side bars, the track list and the top strip of the piano-roll
    page, by which other components find them (config::utils::findComponentWithIDRecursively).
*/
namespace slicer::ids
{
    /** The top strip of the piano-roll page (play time, REC indicator, channel filter). */
    inline constexpr const char* topPanel = "timeShow_ID";
} // namespace slicer::ids
