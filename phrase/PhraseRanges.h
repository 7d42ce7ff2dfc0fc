#pragma once

#include <juce_core/juce_core.h>

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    Slurs and triplet brackets of a phrase, as the phrase maker's pad edits them.

    A range is stored in its two end notes only: a slur is status Legato with group mark 1
    on its first note and 2 on its last; a triplet bracket is status Triplet with marks 3
    and 4. These functions keep the markers paired when the user draws a new range or gives
    a marker another articulation. A removed marker becomes status Normal and keeps its
    group mark. Rests (status Rest) are skipped where a walk says so.

    Indices refer to `notes`; an index outside it changes nothing. Notes are not owned.
*/
namespace PhraseRanges
{
/** Clears whatever lies inside a new range from `from` to `to` (either order) before its
    ends are marked: every non-rest note from the left end up to, not including, the right
    end becomes Normal, and a marker among them takes its partner with it, wherever that
    partner lies. Afterwards no range may end on the first note or start on the last.
    `kind` 0 edits as a triplet bracket, any other value as a slur. */
void setStaffNoteStatusByRange (juce::Array<MidiNote_Phrase*>& notes, int from, int to, int kind);

/** After a new range was marked: removes the earlier marker that the new marker at
    `index` left without its partner. */
void removeCorrelativeLegato (juce::Array<MidiNote_Phrase*>& notes, int index, bool isLegato);

/** Before the marker at `index` gets another articulation: removes its partner, so no
    half range is left behind. */
void removeCorrelativeLegato2 (juce::Array<MidiNote_Phrase*>& notes, int index, bool isLegato);

/** Draws a whole range between the notes at `leftIndex` and `rightIndex`: clears the
    inside, marks both ends and drops partners left single. Indices of -1 are allowed for
    notes that are not in the list; when both are -1 only the two ends given are marked. */
void markRange (juce::Array<MidiNote_Phrase*>& notes, MidiNote_Phrase& left, MidiNote_Phrase& right,
                int leftIndex, int rightIndex, bool isLegato);
} // namespace PhraseRanges
} // namespace ltPhrase
