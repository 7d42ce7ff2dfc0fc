/*
 * Finds a chord shape by table position, not by searching the menu ids: id 42 reads row 18, m7.
 */
#include "core/ConfigGridModelHarmonic.h"

namespace config
{
namespace GridModel
{
IntervalTable chordForMenuId (int menuId) noexcept
{
    const int index = menuId - firstChordMenuId;

    if (index < 0 || index >= numChordShapes)
        return {};

    return chordTable[static_cast<std::size_t> (index)].offsets;
}
} // namespace GridModel
} // namespace config
