#pragma once

#include "core/ConfigNameList.h"

namespace config
{
namespace phrase
{
/**
    The 16 articulation names, in this order. They name the children of the
    `phraseChannelMap` element of "Config.xml" (one per name, each carrying the MIDI channel
    of that articulation) and the rows of the channel-map and note-channel panels.

    A position in this list is not an articulation value of a phrase note: a phrase note's
    articulation is named by its own lookup, which orders the values differently.
*/
inline constexpr NameList<16> ss {
    "Normal", "Accent", "Staccato", "Marcato",
    "Sustain", "Tremolo", "Trill", "Legato",
    "Pizzicato", "glissIn", "glissOut", "glissTo",
    "Crescendo", "Decrescendo", "Cres-decres", "Decres-cres"
};

/** The 16 MIDI channel labels "1".."16", ascending: the items of every channel choice. */
inline constexpr NameList<16> Channels {
    "1", "2", "3", "4", "5", "6", "7", "8",
    "9", "10", "11", "12", "13", "14", "15", "16"
};
} // namespace phrase
} // namespace config
