#pragma once

namespace config
{
/**
    The settings that travel with an audio file dropped on the grid for note detection.

    Detection is not offered in this build, so the record carries nothing; it exists so
    the drop handler's callback keeps its shape.
*/
struct audioDetection
{
};
} // namespace config
