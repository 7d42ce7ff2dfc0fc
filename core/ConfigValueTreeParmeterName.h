#pragma once

namespace config
{
/**
    Identifiers of the processor's saved parameter state: the type of the state tree and
    the ids of its parameters. Hosts store these in their projects, so they must never
    change between versions.
*/
namespace ValueTreeParmeterName
{
    /** Type of the parameter state tree; a stored state of any other type is not ours. */
    inline constexpr const char* AudioProcessorValueTreeStateName = "1";

    /** Parameter id of the audio detector's maximum note count. */
    inline constexpr const char* audioDetectorMaxNotes = "2";

    /** Parameter id of the audio detector's model choice. */
    inline constexpr const char* audioDetectorModel = "3";

    /** Parameter id of the audio detector's check-window setting. */
    inline constexpr const char* audioDetectorMaxCheckWinFrame = "4";

    /** Parameter id of the audio detector's count threshold. */
    inline constexpr const char* audioDetectorNumsThreshold = "5";

    /** Parameter id of the audio detector's gain threshold. */
    inline constexpr const char* audioDetectorGainThreshold = "6";
} // namespace ValueTreeParmeterName
} // namespace config
