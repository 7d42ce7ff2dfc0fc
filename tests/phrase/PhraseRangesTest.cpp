/*
 * Checks how slur and triplet markers stay paired when ranges of notes are edited. A phrase is
 * written as a short text, Notes turns it into records with a pointer array, a case edits them
 * through that array, and the result is turned back into text and compared. Statuses 6 and 7 with
 * marks 1 to 4 are the markers: 6/1 and 6/2 start and end a slur, 7/3 and 7/4 a triplet bracket.
 */
#include "phrase/MidiNote_Phrase.h"
#include "phrase/PhraseRanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using ltPhrase::MidiNote_Phrase;
namespace PR = ltPhrase::PhraseRanges;

/** A phrase written as "status/mark" items separated by blanks ("0/0 6/1 8/0 6/2"). */
struct Notes
{
    explicit Notes (const juce::String& text)
    {
        for (const auto& item : juce::StringArray::fromTokens (text, " ", {}))
        {
            MidiNote_Phrase n;
            n.status = item.upToFirstOccurrenceOf ("/", false, false).getIntValue();
            n.groupMark = item.fromFirstOccurrenceOf ("/", false, false).getIntValue();
            storage.push_back (n);
        }

        // The addresses are taken only after the last push_back, since growing the vector would
        // move the records.
        for (auto& n : storage)
            pointers.add (&n);
    }

    // Writes the same format the constructor reads, so a failed case shows before and after in one
    // notation.
    juce::String text() const
    {
        juce::StringArray items;

        for (const auto& n : storage)
            items.add (juce::String (n.status) + "/" + juce::String (n.groupMark));

        return items.joinIntoString (" ");
    }

    // pointers refers into storage, so a copy of this object would still point at the original's
    // records. Edits therefore take it by reference.
    std::vector<MidiNote_Phrase> storage;
    juce::Array<MidiNote_Phrase*> pointers;
};

struct Case
{
    const char* why;
    const char* before;
    std::function<void (Notes&)> edit;
    const char* after;
};

// Builds new Notes for each case, so no edit can affect the next one.
void runCases (std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        Notes notes (c.before);
        c.edit (notes);
        EXPECT_EQ (notes.text(), juce::String (c.after));
    }
}
} // namespace

TEST (PhraseRangesTest, ClearingTheInsideOfANewRange)
{
    // The walk resets the left end but not the right: with ends 0 and 4, notes 0, 1 and 3 become
    // 0, while the rest at 2 and note 4 stay. Resetting a marker also resets its partner, even
    // outside the range. Only the status is cleared, so 6/1 turns into 0/1 and 6/2 into 0/2.
    runCases ({
        { "articulations inside are reset, not the rest and not the right end",
          "2/0 3/0 8/0 1/0 5/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 0, 4, 1); },
          "0/0 0/0 8/0 0/0 5/0" },
        { "the order of the ends does not matter",
          "2/0 3/0 8/0 1/0 5/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 4, 0, 1); },
          "0/0 0/0 8/0 0/0 5/0" },
        { "a slur start inside takes its partner outside the range with it",
          "0/0 6/1 0/0 0/0 6/2 0/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 0, 2, 1); },
          "0/0 0/1 0/0 0/0 0/2 0/0" },
        { "a slur end inside takes its partner before the range with it",
          "6/1 0/0 0/0 6/2 0/0 0/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 2, 5, 1); },
          "0/1 0/0 0/0 0/2 0/0 0/0" },
        { "a triplet start inside a new bracket finds the end of a slur as its partner",
          "0/0 7/3 0/0 6/2 0/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 0, 2, 0); },
          "0/0 0/3 0/0 0/2 0/0" },
        { "adjacent notes reset nothing between them",
          "2/0 3/0 4/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 0, 1, 1); },
          "2/0 3/0 4/0" },
        { "no range ends on the first note or starts on the last",
          "6/2 2/0 2/0 7/3", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, 1, 2, 1); },
          "0/2 2/0 2/0 0/3" },
        { "an index outside the phrase is skipped, the rest of the walk runs",
          "2/0 2/0", [] (Notes& n) { PR::setStaffNoteStatusByRange (n.pointers, -1, 1, 1); },
          "0/0 2/0" },
    });
}

TEST (PhraseRangesTest, MarkingARangeKeepsMarkersPaired)
{
    // Both ends get their markers and the inside is cleared, so 2/0 between them becomes 0/0. An
    // older marker left without a partner, such as the open 6/1 at note 0 in the third case, loses
    // its status but keeps its mark.
    runCases ({
        { "a new slur over plain notes",
          "0/0 2/0 0/0 0/0", [] (Notes& n) { PR::markRange (n.pointers, n.storage[0], n.storage[3], 0, 3, true); },
          "6/1 0/0 0/0 6/2" },
        { "a new triplet bracket",
          "0/0 0/0 0/0", [] (Notes& n) { PR::markRange (n.pointers, n.storage[0], n.storage[2], 0, 2, false); },
          "7/3 0/0 7/4" },
        { "a new slur start after an open start drops the older start",
          "6/1 0/0 0/0 0/0 0/0", [] (Notes& n) { PR::markRange (n.pointers, n.storage[2], n.storage[4], 2, 4, true); },
          "0/1 0/0 6/1 0/0 6/2" },
        { "a new bracket end before a dangling end drops that end",
          "0/0 0/0 0/0 7/4", [] (Notes& n) { PR::markRange (n.pointers, n.storage[0], n.storage[1], 0, 1, false); },
          "7/3 7/4 0/0 0/4" },
    });
}

TEST (PhraseRangesTest, RemovingThePartnerBeforeAnArticulationOverwritesAMarker)
{
    // The note at the given index keeps its own marker; what changes is the partner it would have
    // had. In the first case note 2 is a start with an older marker behind it, so the end ahead at
    // note 4 becomes 0/2. In the second, note 2 is an end with a start ahead, so the start behind
    // at note 0 becomes 0/1. The flag selects slurs or triplets, and a note of the other kind is
    // left alone.
    runCases ({
        { "a slur start after a closed slur drops its end ahead",
          "6/1 6/2 6/1 0/0 6/2", [] (Notes& n) { PR::removeCorrelativeLegato2 (n.pointers, 2, true); },
          "6/1 6/2 6/1 0/0 0/2" },
        { "a slur end before another slur's start drops its start behind",
          "6/1 0/0 6/2 6/1 6/2", [] (Notes& n) { PR::removeCorrelativeLegato2 (n.pointers, 2, true); },
          "0/1 0/0 6/2 6/1 6/2" },
        { "a triplet start after another triplet start drops the end ahead",
          "7/3 0/0 7/3 0/0 7/4", [] (Notes& n) { PR::removeCorrelativeLegato2 (n.pointers, 2, false); },
          "7/3 0/0 7/3 0/0 0/4" },
        { "a marker with no marker beside it changes nothing",
          "0/0 6/1 0/0", [] (Notes& n) { PR::removeCorrelativeLegato2 (n.pointers, 1, true); },
          "0/0 6/1 0/0" },
        { "a note of the other kind changes nothing",
          "6/2 7/3 0/0 7/4", [] (Notes& n) { PR::removeCorrelativeLegato2 (n.pointers, 1, true); },
          "6/2 7/3 0/0 7/4" },
    });
}
