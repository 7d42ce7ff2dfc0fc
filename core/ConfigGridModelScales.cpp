#include "core/ConfigGridModelScales.h"

namespace config
{
namespace GridModel
{
IntervalTable scaleForModeNumber (int modeNumber) noexcept
{
    // -1 marks a row without a second number, so it must never match a lookup.
    if (modeNumber < 0)
        return {};

    for (const auto& entry : scaleTable)
        if (entry.modeNumber == modeNumber || entry.aliasModeNumber == modeNumber)
            return entry.offsets;

    return {};
}
} // namespace GridModel
} // namespace config
