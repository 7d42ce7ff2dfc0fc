#pragma once

#include "core/ConfigIntervalTable.h"

#include <array>

namespace config
{
namespace GridModel
{
/**
    The key-match scales: semitone offsets from the key, ascending, starting at 0.

    Several scales deliberately share their offsets (`Seven_Qing` is `Maj`, `Seven_Ya` is
    `Lydian`, `Seven_Yan` is `Mixolydian`, `Flamengo` is `Phrygian`, `Egypt` is
    `Five_Shang`): the mode box offers them under their own names. `blues` has 2, not 3,
    as its second step.

    The grid reaches a scale by its key-match mode number (the mode box's item id minus 1)
    through scaleForModeNumber().
*/
namespace scales
{
    inline constexpr IntervalTable Maj          = intervals<0, 2, 4, 5, 7, 9, 11>;
    inline constexpr IntervalTable Harmonic_Maj = intervals<0, 2, 4, 5, 7, 8, 11>;
    inline constexpr IntervalTable Min          = intervals<0, 2, 3, 5, 7, 8, 10>;
    inline constexpr IntervalTable Harmonic_Min = intervals<0, 2, 3, 5, 7, 8, 11>;
    inline constexpr IntervalTable Dorian       = intervals<0, 2, 3, 5, 7, 9, 10>;
    inline constexpr IntervalTable Phrygian     = intervals<0, 1, 3, 5, 7, 8, 10>;
    inline constexpr IntervalTable Lydian       = intervals<0, 2, 4, 6, 7, 9, 11>;
    inline constexpr IntervalTable Mixolydian   = intervals<0, 2, 4, 5, 7, 9, 10>;
    inline constexpr IntervalTable Locrian      = intervals<0, 1, 3, 5, 6, 8, 10>;
    inline constexpr IntervalTable Five_Gong    = intervals<0, 2, 4, 7, 9>;
    inline constexpr IntervalTable Five_Shang   = intervals<0, 2, 5, 7, 10>;
    inline constexpr IntervalTable Five_Jue     = intervals<0, 3, 5, 8, 10>;
    inline constexpr IntervalTable Five_Zhi     = intervals<0, 2, 5, 7, 9>;
    inline constexpr IntervalTable Five_Yu      = intervals<0, 3, 5, 7, 10>;
    inline constexpr IntervalTable Seven_Qing   = intervals<0, 2, 4, 5, 7, 9, 11>;
    inline constexpr IntervalTable Seven_Ya     = intervals<0, 2, 4, 6, 7, 9, 11>;
    inline constexpr IntervalTable Seven_Yan    = intervals<0, 2, 4, 5, 7, 9, 10>;
    inline constexpr IntervalTable blues        = intervals<0, 2, 5, 6, 7, 10>;
    inline constexpr IntervalTable Flamengo     = intervals<0, 1, 3, 5, 7, 8, 10>;
    inline constexpr IntervalTable Hintdu       = intervals<0, 2, 4, 5, 7, 8, 10>;
    inline constexpr IntervalTable Persian      = intervals<0, 1, 3, 4, 6, 8, 10>;
    inline constexpr IntervalTable JP_Hirajoshi = intervals<0, 2, 3, 7, 8>;
    inline constexpr IntervalTable JP_Kumoi     = intervals<0, 1, 5, 7, 8>;
    inline constexpr IntervalTable JP_Iwato     = intervals<0, 1, 4, 6, 10>;
    inline constexpr IntervalTable Egypt        = intervals<0, 2, 5, 7, 10>;
    inline constexpr IntervalTable Arab         = intervals<0, 1, 3, 4, 5, 6, 8>;
    inline constexpr IntervalTable Napoli_major = intervals<0, 1, 2, 3, 5, 6, 7>;
    inline constexpr IntervalTable Napoli_min   = intervals<0, 1, 2, 3, 5, 6, 8>;
    inline constexpr IntervalTable Spain        = intervals<0, 1, 2, 4, 5, 6, 8, 9>;
    inline constexpr IntervalTable Russia       = intervals<0, 1, 2, 3, 5, 7, 8, 9, 10, 11>;
} // namespace scales

//==============================================================================
/** One row of the scale table: a scale with the key-match mode numbers that select it. */
struct ScaleEntry
{
    const char* name;       /**< the member's name in config::GridModel::scales */
    int modeNumber;         /**< key-match mode number, 0..29 */
    int aliasModeNumber;    /**< a second mode number for the same scale (99, 100), or -1 */
    IntervalTable offsets;  /**< the scale itself */
};

/** Number of key-match scales. */
inline constexpr int numScales = 30;

/**
    Every scale in its order of definition (which is not the order of the mode numbers:
    `blues` to `Persian` come before the three Japanese scales). Mode numbers 0..29 each
    appear exactly once; 99 and 100 are second numbers of `Five_Gong` and `Five_Yu`, kept
    for the pentatonic items of the mode box's first group.
*/
inline constexpr std::array<ScaleEntry, numScales> scaleTable {{
    { "Maj",           0, -1, scales::Maj },
    { "Harmonic_Maj",  1, -1, scales::Harmonic_Maj },
    { "Min",           2, -1, scales::Min },
    { "Harmonic_Min",  3, -1, scales::Harmonic_Min },
    { "Dorian",        4, -1, scales::Dorian },
    { "Phrygian",      5, -1, scales::Phrygian },
    { "Lydian",        6, -1, scales::Lydian },
    { "Mixolydian",    7, -1, scales::Mixolydian },
    { "Locrian",       8, -1, scales::Locrian },
    { "Five_Gong",     9, 99, scales::Five_Gong },
    { "Five_Shang",   10, -1, scales::Five_Shang },
    { "Five_Jue",     11, -1, scales::Five_Jue },
    { "Five_Zhi",     12, -1, scales::Five_Zhi },
    { "Five_Yu",      13, 100, scales::Five_Yu },
    { "Seven_Qing",   14, -1, scales::Seven_Qing },
    { "Seven_Ya",     15, -1, scales::Seven_Ya },
    { "Seven_Yan",    16, -1, scales::Seven_Yan },
    { "blues",        20, -1, scales::blues },
    { "Flamengo",     21, -1, scales::Flamengo },
    { "Hintdu",       22, -1, scales::Hintdu },
    { "Persian",      23, -1, scales::Persian },
    { "JP_Hirajoshi", 17, -1, scales::JP_Hirajoshi },
    { "JP_Kumoi",     18, -1, scales::JP_Kumoi },
    { "JP_Iwato",     19, -1, scales::JP_Iwato },
    { "Egypt",        24, -1, scales::Egypt },
    { "Arab",         25, -1, scales::Arab },
    { "Napoli_major", 26, -1, scales::Napoli_major },
    { "Napoli_min",   27, -1, scales::Napoli_min },
    { "Spain",        28, -1, scales::Spain },
    { "Russia",       29, -1, scales::Russia },
}};

/**
    The scale selected by a key-match mode number (0..29, or 99 and 100 for the second
    numbers of `Five_Gong` and `Five_Yu`). Any other number, including the -1 of a mode box
    without a selection, gives the empty table, which callers treat as "no scale".
    Safe on any thread.
*/
IntervalTable scaleForModeNumber (int modeNumber) noexcept;

} // namespace GridModel
} // namespace config
