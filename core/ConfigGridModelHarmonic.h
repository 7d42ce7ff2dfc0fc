/*
 * Holds the chord shapes as compile-time constants and lays them out as the rows of one menu
 * table. Each shape is a constant of its own, and its table row adds the id, text, submenu and
 * separator. Lookup subtracts firstChordMenuId from the id and uses the result as the row number,
 * so row order, written ids and numChordShapes must stay in step. For example, Five is the last
 * row: 89 - 24 = 65, one below 66. A new shape needs a constant, a row and a higher count, and
 * shifts the ids behind it.
 */
#pragma once

#include "core/ConfigIntervalTable.h"
#include "core/ConfigNameList.h"

#include <array>

namespace config
{
namespace GridModel
{
/**
    The chord shapes that the grid's context menu builds on a selected note: semitone
    offsets from the root, root (0) first, ascending.

    The values are deliberate even where a name suggests another voicing: `sixSus4` has
    no fifth, `maj7b5`, `maj7Sharp5` and `maj9Sharp5` have no third, `maj7Add13`,
    `dominant7sharp5sharp9`, `dominant7add11` and `dominant7sharp11` have no seventh, and
    `dominant7add13` is 0, 4, 7, 9. The two diads `Oct` and `Five` keep the root first like
    every other shape, so the menu, which skips the first offset as the selected note
    itself, adds the octave or the fifth above it.
*/
namespace harmonic
{
    // 4 is a major third and 7 a perfect fifth: built on key 60, this shape gives 60, 64 and 67.
    inline constexpr IntervalTable Maj                   = intervals<0, 4, 7>;
    // Same offsets as dominant7add13. Each constant feeds its own menu row, so changing one leaves
    // the other as it was.
    inline constexpr IntervalTable Six                   = intervals<0, 4, 7, 9>;
    inline constexpr IntervalTable sixSus4               = intervals<0, 5, 9>;
    // 14 is the ninth, an octave plus a whole tone (12 + 2). Tones past the octave keep their real
    // distance instead of being folded back to 2, so the ninth sounds above the sixth.
    inline constexpr IntervalTable six_Nine              = intervals<0, 4, 7, 9, 14>;
    // 11 is the major seventh, one semitone below the octave; the minor seventh in m7 and
    // dominant7 is 10.
    inline constexpr IntervalTable maj7                  = intervals<0, 4, 7, 11>;
    inline constexpr IntervalTable maj7b5                = intervals<0, 6, 11>;
    inline constexpr IntervalTable maj7Sharp5            = intervals<0, 8, 11>;
    // 18 is the raised eleventh (12 + 6): the same pitch class as a flat fifth, but here it sounds
    // together with the plain fifth, 7.
    inline constexpr IntervalTable maj7Sharp11           = intervals<0, 4, 7, 11, 18>;
    inline constexpr IntervalTable maj7Add13             = intervals<0, 4, 7, 21>;
    inline constexpr IntervalTable maj9Chord             = intervals<0, 4, 7, 11, 14>;
    // The fourth (5) takes the place of the third (4), while the fifth, major seventh and ninth
    // stay as in maj9Chord.
    inline constexpr IntervalTable maj9sus4              = intervals<0, 5, 7, 11, 14>;
    inline constexpr IntervalTable maj9Sharp5            = intervals<0, 8, 11, 14>;
    inline constexpr IntervalTable maj9Sharp11           = intervals<0, 4, 7, 11, 14, 18>;
    // 17 is the eleventh (12 + 5). The third stays in the shape, unlike in the sus4 shapes.
    inline constexpr IntervalTable maj11                 = intervals<0, 4, 7, 11, 14, 17>;
    // Seven tones are the largest count among these shapes, and 21 (12 + 9) is the widest reach.
    // From a root above key 106 the top tone would pass 127, the highest MIDI key.
    inline constexpr IntervalTable maj13                 = intervals<0, 4, 7, 11, 14, 17, 21>;
    // The minor third, 3, is the one difference from Maj: key 60 gives 60, 63 and 67.
    inline constexpr IntervalTable minor                 = intervals<0, 3, 7>;
    inline constexpr IntervalTable m6                    = intervals<0, 3, 7, 9>;
    inline constexpr IntervalTable m6add9                = intervals<0, 3, 7, 14>;
    inline constexpr IntervalTable m7                    = intervals<0, 3, 7, 10>;
    // 13 is the flat ninth (12 + 1), a semitone below the 14 of m9.
    inline constexpr IntervalTable m7b9                  = intervals<0, 3, 7, 10, 13>;
    inline constexpr IntervalTable m7add11               = intervals<0, 3, 7, 10, 17>;
    inline constexpr IntervalTable m7add13               = intervals<0, 3, 7, 10, 21>;
    // A minor third under a major seventh: 3 goes with 11 here, where m7 pairs it with 10.
    inline constexpr IntervalTable mMaj7                 = intervals<0, 3, 7, 11>;
    inline constexpr IntervalTable mMaj7add11            = intervals<0, 3, 7, 11, 17>;
    // The added tone joins the seventh chord alone: 21 follows 11 directly, while mMaj13 also
    // carries 14 and 17 on the way up.
    inline constexpr IntervalTable mMaj7add13            = intervals<0, 3, 7, 11, 21>;
    inline constexpr IntervalTable m9                    = intervals<0, 3, 7, 10, 14>;
    inline constexpr IntervalTable mMaj9                 = intervals<0, 3, 7, 11, 14>;
    inline constexpr IntervalTable m11                   = intervals<0, 3, 7, 10, 14, 17>;
    inline constexpr IntervalTable mMaj11                = intervals<0, 3, 7, 11, 14, 17>;
    inline constexpr IntervalTable m13                   = intervals<0, 3, 7, 10, 14, 17, 21>;
    inline constexpr IntervalTable mMaj13                = intervals<0, 3, 7, 11, 14, 17, 21>;
    // A major third with a minor seventh (4 and 10) sets this apart from both maj7 and m7.
    inline constexpr IntervalTable dominant7             = intervals<0, 4, 7, 10>;
    // An altered fifth replaces the plain one: 6 stands instead of 7, so the shape still has four
    // tones.
    inline constexpr IntervalTable dominant7b5           = intervals<0, 4, 6, 10>;
    // Same offsets as aug7, which has its own row in another submenu; an edit here does not reach
    // that one.
    inline constexpr IntervalTable dominant7sharp5       = intervals<0, 4, 8, 10>;
    inline constexpr IntervalTable dominant7b9           = intervals<0, 4, 7, 10, 13>;
    // 15 is the raised ninth (12 + 3), the minor third an octave up, heard over the major third at
    // 4.
    inline constexpr IntervalTable dominant7sharp9       = intervals<0, 4, 7, 10, 15>;
    inline constexpr IntervalTable dominant7b5b9         = intervals<0, 4, 6, 10, 13>;
    inline constexpr IntervalTable dominant7b5sharp9     = intervals<0, 4, 6, 10, 15>;
    inline constexpr IntervalTable dominant7sharp5b9     = intervals<0, 4, 8, 10, 13>;
    inline constexpr IntervalTable dominant7sharp5sharp9 = intervals<0, 4, 8, 15>;
    inline constexpr IntervalTable dominant7add11        = intervals<0, 4, 7, 17>;
    inline constexpr IntervalTable dominant7sharp11      = intervals<0, 4, 7, 18>;
    inline constexpr IntervalTable dominant7add13        = intervals<0, 4, 7, 9>;
    inline constexpr IntervalTable dominant9             = intervals<0, 4, 7, 10, 14>;
    inline constexpr IntervalTable dominant9b5           = intervals<0, 4, 6, 10, 14>;
    inline constexpr IntervalTable dominant9sharp5       = intervals<0, 4, 8, 10, 14>;
    inline constexpr IntervalTable dominant9sharp11      = intervals<0, 4, 7, 10, 14, 18>;
    // 20 is the flat thirteenth (12 + 8). The shape steps from 14 straight to 20, with no eleventh
    // between.
    inline constexpr IntervalTable dominant9b13          = intervals<0, 4, 7, 10, 14, 20>;
    inline constexpr IntervalTable dominant11            = intervals<0, 4, 7, 10, 14, 17>;
    // Only the ninth differs from dominant11: 13 instead of 14.
    inline constexpr IntervalTable dominant11b9          = intervals<0, 4, 7, 10, 13, 17>;
    inline constexpr IntervalTable dominant13            = intervals<0, 4, 7, 10, 14, 17, 21>;
    inline constexpr IntervalTable dominant13b9          = intervals<0, 4, 7, 10, 13, 17, 21>;
    inline constexpr IntervalTable dominant13sharp9      = intervals<0, 4, 7, 10, 15, 17, 21>;
    // Two tones differ from dominant13: the fifth drops from 7 to 6 and the ninth from 14 to 13.
    // The count stays at seven.
    inline constexpr IntervalTable dominant13b5b9        = intervals<0, 4, 6, 10, 13, 17, 21>;
    inline constexpr IntervalTable diminished            = intervals<0, 3, 6>;
    // Equal steps of 3 semitones, so one more step would reach 12, the root's octave. Built on any
    // of its own tones, the shape gives the same pitch classes.
    inline constexpr IntervalTable diminished7           = intervals<0, 3, 6, 9>;
    // Differs from diminished7 only in the top tone: 10 here, 9 there.
    inline constexpr IntervalTable m7b5                  = intervals<0, 3, 6, 10>;
    inline constexpr IntervalTable m9b5                  = intervals<0, 3, 6, 10, 14>;
    // Equal steps of 4 semitones; one more step lands on the octave, 8 + 4 = 12.
    inline constexpr IntervalTable aug                   = intervals<0, 4, 8>;
    inline constexpr IntervalTable aug7                  = intervals<0, 4, 8, 10>;
    // The second (2) takes the place of the third, so the shape is neither major nor minor.
    inline constexpr IntervalTable sus2                  = intervals<0, 2, 7>;
    inline constexpr IntervalTable sus4                  = intervals<0, 5, 7>;
    // dominant7 with the fourth (5) in place of the third (4).
    inline constexpr IntervalTable sus47                 = intervals<0, 5, 7, 10>;
    inline constexpr IntervalTable sus49                 = intervals<0, 5, 7, 10, 14>;
    // Two offsets are the fewest a shape here has, which leaves one note to add to the root.
    inline constexpr IntervalTable Oct                   = intervals<0, 12>;
    inline constexpr IntervalTable Five                  = intervals<0, 7>;
} // namespace harmonic

//==============================================================================
/** One item of the chord menu: a chord shape with its menu id, text and place. */
struct ChordEntry
{
    // Nothing at compile time ties this text to the constant in the offsets column, so a rename
    // has to touch both. If numChordShapes exceeds the rows written, the trailing rows are
    // zero-initialised and this pointer is null there.
    const char* name;       /**< the member's name in config::GridModel::harmonic */
    // Written out by hand and not read by chordForMenuId, which works from the row position. Rows
    // inserted without renumbering make later ids select a neighbour: id 42 is row 18, m7, but
    // with one extra row at the top it would return m6add9.
    int menuId;             /**< id of the menu item, 24..89 */
    // Can differ from name, as with sus47 shown as 7sus4 and Five shown as 5, so it does not
    // identify the constant.
    const char* menuText;   /**< text of the menu item */
    // Must stay within 0..5, since there are six titles. Rows of one submenu stand together and
    // the value does not fall down the table: rows 0 to 14 hold 0, rows 15 to 30 hold 1.
    int submenu;            /**< index into chordSubmenuNames */
    // False on the first row of each submenu, so none opens with a separator. It is set where a
    // new group begins, as at m6 after the plain minor triad.
    bool separatorBefore;   /**< a separator precedes the item inside its submenu */
    // The value chordForMenuId hands back. Each row written below has at least two offsets, so an
    // empty result means the id was out of range.
    IntervalTable offsets;  /**< the chord shape */
};

/** Number of chord shapes. */
inline constexpr int numChordShapes = 66;

/** Menu id of the first chord item; the items follow the table order without gaps. */
inline constexpr int firstChordMenuId = 24;

/** Titles of the chord menu's submenus, in menu order. */
inline constexpr NameList<6> chordSubmenuNames { "Major", "Minor", "Dorminant", "Diminish/Augmented", "Suspended", "Diad" };

/**
    Every chord shape in its order of definition, which is also the menu order: item i
    has the menu id firstChordMenuId + i.
*/
inline constexpr std::array<ChordEntry, numChordShapes> chordTable {{
    { "Maj",                   24, "Maj",        0, false, harmonic::Maj },
    { "Six",                   25, "6",          0, true,  harmonic::Six },
    { "sixSus4",               26, "6sus4",      0, false, harmonic::sixSus4 },
    { "six_Nine",              27, "6/9",        0, false, harmonic::six_Nine },
    { "maj7",                  28, "Maj7",       0, true,  harmonic::maj7 },
    { "maj7b5",                29, "Maj7b5",     0, false, harmonic::maj7b5 },
    { "maj7Sharp5",            30, "Maj7#5",     0, false, harmonic::maj7Sharp5 },
    { "maj7Sharp11",           31, "Maj7#11",    0, false, harmonic::maj7Sharp11 },
    { "maj7Add13",             32, "Maj7add13",  0, false, harmonic::maj7Add13 },
    { "maj9Chord",             33, "Maj9",       0, true,  harmonic::maj9Chord },
    { "maj9sus4",              34, "Maj9sus4",   0, false, harmonic::maj9sus4 },
    { "maj9Sharp5",            35, "Maj9#5",     0, false, harmonic::maj9Sharp5 },
    { "maj9Sharp11",           36, "Maj9#11",    0, false, harmonic::maj9Sharp11 },
    { "maj11",                 37, "Maj11",      0, true,  harmonic::maj11 },
    { "maj13",                 38, "Maj13",      0, true,  harmonic::maj13 },
    { "minor",                 39, "m",          1, false, harmonic::minor },
    { "m6",                    40, "m6",         1, true,  harmonic::m6 },
    { "m6add9",                41, "m6add9",     1, false, harmonic::m6add9 },
    { "m7",                    42, "m7",         1, true,  harmonic::m7 },
    { "m7b9",                  43, "m7b9",       1, false, harmonic::m7b9 },
    { "m7add11",               44, "m7add11",    1, false, harmonic::m7add11 },
    { "m7add13",               45, "m7add13",    1, false, harmonic::m7add13 },
    { "mMaj7",                 46, "mMaj7",      1, true,  harmonic::mMaj7 },
    { "mMaj7add11",            47, "mMaj7add11", 1, false, harmonic::mMaj7add11 },
    { "mMaj7add13",            48, "mMaj7add13", 1, false, harmonic::mMaj7add13 },
    { "m9",                    49, "m9",         1, true,  harmonic::m9 },
    { "mMaj9",                 50, "mMaj9",      1, false, harmonic::mMaj9 },
    { "m11",                   51, "m11",        1, true,  harmonic::m11 },
    { "mMaj11",                52, "mMaj11",     1, false, harmonic::mMaj11 },
    { "m13",                   53, "m13",        1, true,  harmonic::m13 },
    { "mMaj13",                54, "mMaj13",     1, false, harmonic::mMaj13 },
    { "dominant7",             55, "7",          2, false, harmonic::dominant7 },
    { "dominant7b5",           56, "7b5",        2, true,  harmonic::dominant7b5 },
    { "dominant7sharp5",       57, "7#5",        2, false, harmonic::dominant7sharp5 },
    { "dominant7b9",           58, "7b9",        2, false, harmonic::dominant7b9 },
    { "dominant7sharp9",       59, "7#9",        2, false, harmonic::dominant7sharp9 },
    { "dominant7b5b9",         60, "7b5b9",      2, false, harmonic::dominant7b5b9 },
    { "dominant7b5sharp9",     61, "7b5#9",      2, false, harmonic::dominant7b5sharp9 },
    { "dominant7sharp5b9",     62, "7#5b9",      2, false, harmonic::dominant7sharp5b9 },
    { "dominant7sharp5sharp9", 63, "7#5#9",      2, false, harmonic::dominant7sharp5sharp9 },
    { "dominant7add11",        64, "7add11",     2, false, harmonic::dominant7add11 },
    { "dominant7sharp11",      65, "7#11",       2, false, harmonic::dominant7sharp11 },
    { "dominant7add13",        66, "7add13",     2, false, harmonic::dominant7add13 },
    { "dominant9",             67, "9",          2, true,  harmonic::dominant9 },
    { "dominant9b5",           68, "9b5",        2, false, harmonic::dominant9b5 },
    { "dominant9sharp5",       69, "9#5",        2, false, harmonic::dominant9sharp5 },
    { "dominant9sharp11",      70, "9#11",       2, false, harmonic::dominant9sharp11 },
    { "dominant9b13",          71, "9b13",       2, false, harmonic::dominant9b13 },
    { "dominant11",            72, "11",         2, true,  harmonic::dominant11 },
    { "dominant11b9",          73, "11b9",       2, false, harmonic::dominant11b9 },
    { "dominant13",            74, "13",         2, true,  harmonic::dominant13 },
    { "dominant13b9",          75, "13b9",       2, false, harmonic::dominant13b9 },
    { "dominant13sharp9",      76, "13#9",       2, false, harmonic::dominant13sharp9 },
    { "dominant13b5b9",        77, "13b5b9",     2, false, harmonic::dominant13b5b9 },
    { "diminished",            78, "Dim",        3, false, harmonic::diminished },
    { "diminished7",           79, "Dim7",       3, false, harmonic::diminished7 },
    { "m7b5",                  80, "m7b5",       3, false, harmonic::m7b5 },
    { "m9b5",                  81, "m9b5",       3, false, harmonic::m9b5 },
    { "aug",                   82, "Aug",        3, true,  harmonic::aug },
    { "aug7",                  83, "Aug7",       3, false, harmonic::aug7 },
    { "sus2",                  84, "sus2",       4, false, harmonic::sus2 },
    { "sus4",                  85, "sus4",       4, false, harmonic::sus4 },
    { "sus47",                 86, "7sus4",      4, false, harmonic::sus47 },
    { "sus49",                 87, "9sus4",      4, false, harmonic::sus49 },
    { "Oct",                   88, "Oct",        5, false, harmonic::Oct },
    { "Five",                  89, "5",          5, false, harmonic::Five },
}};

/**
    The chord shape of a chord menu id (24..89); the empty table for any other id.
    Safe on any thread.
*/
IntervalTable chordForMenuId (int menuId) noexcept;

} // namespace GridModel
} // namespace config
