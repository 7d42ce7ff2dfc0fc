/*
 * Checks that copying, appending and assigning notes gives every copy a record of its own and
 * leaves behind the state one list keeps about a note. makeNotes builds source lists with that
 * state set away from its defaults. keysOf reduces a list to its keys, so that a whole list can be
 * compared in one line.
 */
#include <gtest/gtest.h>

#include "core/NoteListUtils.h"

namespace
{
juce::OwnedArray<ltMidi::ltMidiNote> makeNotes (std::initializer_list<int> keys)
{
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    for (const int key : keys)
    {
        auto* note = notes.add (new ltMidi::ltMidiNote());
        note->id = key + 1000;
        note->nKey = key;
        // A copy should hold false and -1 in these two fields, so a copy that carried them over
        // would show.
        note->StopNow = true;
        note->recordState = 1;
    }
    return notes;
}

std::vector<int> keysOf (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    std::vector<int> keys;
    for (const auto* note : notes)
        keys.push_back (note->nKey);
    return keys;
}
} // namespace

TEST (NoteListUtilsTest, CopyReplacesTheTargetWithFreshRecords)
{
    auto from = makeNotes ({ 60, 62 });
    auto to = makeNotes ({ 1, 2, 3 });

    ltMidi::copyNotes (from, to);

    ASSERT_EQ (keysOf (to), (std::vector<int> { 60, 62 }));
    // OwnedArray deletes its entries, so a pointer shared by both lists would be deleted twice.
    EXPECT_NE (to[0], from[0]);
    EXPECT_EQ (to[0]->id, 1060);
    EXPECT_FALSE (to[0]->StopNow);
    EXPECT_EQ (to[0]->recordState, -1);
}

TEST (NoteListUtilsTest, CopyingOrAppendingAListOntoItselfIsSafe)
{
    auto notes = makeNotes ({ 60, 62 });

    ltMidi::copyNotes (notes, notes);
    EXPECT_EQ (keysOf (notes), (std::vector<int> { 60, 62 }));

    // Source and target are one list that grows while it is read: two notes must become four,
    // without the new copies being copied in turn.
    ltMidi::appendNoteCopies (notes, notes);
    EXPECT_EQ (keysOf (notes), (std::vector<int> { 60, 62, 60, 62 }));
}

TEST (NoteListUtilsTest, NullEntriesAreSkipped)
{
    auto from = makeNotes ({ 60 });
    from.add (nullptr);
    from.add (new ltMidi::ltMidiNote());

    juce::OwnedArray<ltMidi::ltMidiNote> to;
    ltMidi::appendNoteCopies (from, to);

    // The null entry leaves no gap, and the default record counts as a note with key 0.
    EXPECT_EQ (keysOf (to), (std::vector<int> { 60, 0 }));
}

TEST (NoteListUtilsTest, AssignmentResetsBookkeepingExceptOnItself)
{
    auto notes = makeNotes ({ 60, 62 });
    notes[0]->dAuxTime = 5.0;
    notes[0]->auxIndex = 3;

    *notes[1] = *notes[0];
    EXPECT_EQ (notes[1]->nKey, 60);
    EXPECT_EQ (notes[1]->id, 1060);
    EXPECT_FALSE (notes[1]->StopNow);
    EXPECT_EQ (notes[1]->auxIndex, -1);
    EXPECT_EQ (notes[1]->dAuxTime, 0.0);

    // A sounding note assigned to itself keeps its pending stop and its recorder state.
    auto& self = *notes[0];
    self = *notes[0];
    EXPECT_TRUE (self.StopNow);
    EXPECT_EQ (self.recordState, 1);
    EXPECT_EQ (self.auxIndex, 3);
}
