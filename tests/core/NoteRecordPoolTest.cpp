/*
 * Checks a pool of note records: take hands a record out, recycle gives it back, and takeCopyOf
 * hands out a record filled from another. The caller owns what it takes until it recycles it,
 * hence the unique_ptr around records that do not go back. A reused record must show no trace of
 * its last use.
 */
#include <gtest/gtest.h>

#include "core/NoteRecordPool.h"

TEST (NoteRecordPoolTest, RecycledRecordsComeBackAtTheirDefaults)
{
    NoteRecordPool pool;
    pool.reserve (2);
    ASSERT_EQ (pool.getNumSpare(), 2);

    auto* used = pool.take();
    used->id = 9;
    used->nKey = 61;
    used->channel = 7;
    used->isActived = used->isFinished = used->StopNow = used->extraFlag = true;
    used->recordState = 1;
    // Ownership goes back to the pool here; afterwards the pointer serves only as an address to
    // compare.
    pool.recycle (used);

    std::unique_ptr<ltMidi::ltMidiNote> again (pool.take());
    // Another spare is waiting as well, so getting this address back means that the last record
    // returned is the first handed out.
    EXPECT_EQ (again.get(), used) << "the record is reused, not reallocated";
    EXPECT_EQ (again->id, 0);
    EXPECT_EQ (again->nKey, 0);
    EXPECT_EQ (again->channel, 1);
    EXPECT_FALSE (again->isActived || again->isFinished || again->StopNow || again->extraFlag);
    EXPECT_EQ (again->recordState, -1);

    // A copy takes the note, but not what one list was doing with it.
    ltMidi::ltMidiNote source;
    source.id = 7;
    source.nKey = 60;
    source.isActived = true;
    source.StopNow = true;
    source.dAuxTime = 3.0;
    source.auxIndex = 5;
    source.recordState = 1;
    std::unique_ptr<ltMidi::ltMidiNote> copy (pool.takeCopyOf (source));
    EXPECT_EQ (copy->id, 7);
    EXPECT_EQ (copy->nKey, 60);
    EXPECT_TRUE (copy->isActived);
    EXPECT_FALSE (copy->StopNow);
    EXPECT_EQ (copy->dAuxTime, 0.0);
    EXPECT_EQ (copy->auxIndex, -1);
    EXPECT_EQ (copy->recordState, -1);
}

TEST (NoteRecordPoolTest, KeepsAtMostTwiceTheReserveAndStillServesWhenEmpty)
{
    NoteRecordPool pool;
    pool.reserve (2);

    // Two spares are there already, so of the six returned records two fit and four are deleted.
    for (int i = 0; i < 6; ++i)
        pool.recycle (std::make_unique<ltMidi::ltMidiNote>().release());

    pool.recycle (nullptr);
    EXPECT_EQ (pool.getNumSpare(), 4) << "records beyond the room are deleted, not kept";

    std::vector<std::unique_ptr<ltMidi::ltMidiNote>> taken;

    for (int i = 0; i < 6; ++i)
        taken.emplace_back (pool.take());

    // Four of the six came from the spares; the other two had to be made on demand.
    EXPECT_EQ (pool.getNumSpare(), 0);

    for (const auto& record : taken)
        EXPECT_NE (record, nullptr);
}
