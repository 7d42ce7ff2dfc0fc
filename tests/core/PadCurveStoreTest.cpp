/*
 * Checks the per-pad store of curves, where a record belongs to one note id and one controller
 * type. The tests write through store and read back through appendStored, using curve and lookUp
 * as short forms. Storing refreshes every record that matches note and type, and adds one only
 * when none does. Reading appends all matches one after the other.
 */
#include <gtest/gtest.h>

#include "core/ConfigMidi.h"
#include "core/PadCurveStore.h"
#include "tests/PointLists.h"

namespace
{
using ltMidi::PadCurveStore::CurveToStore;
using Points = juce::Array<juce::Point<int>>;
using Values = juce::Array<juce::Point<float>>;

CurveToStore curve (int noteId, int type, const Points& points, const Values& values, int channel = 1)
{
    // The inner braces are pitch range, grid and channel. Only the addresses of points and values
    // go into the result, so both lists must outlive the store call; a temporary kept past its
    // statement would dangle.
    return { noteId, type, { 24, 16, channel }, &points, &values };
}

std::pair<Points, Values> lookUp (const ltMidi::PadCurveStore::Store& store, int pad, int noteId, int type)
{
    Points points;
    Values values;
    // appendStored adds to the lists it is given, so they start empty and end up with this pad's
    // matches alone.
    ltMidi::PadCurveStore::appendStored (store, pad, noteId, type, points, values);
    return { points, values };
}
} // namespace

TEST (PadCurveStoreTest, FirstStoreAddsARecordPerTypeEvenForEmptyCurves)
{
    ltMidi::PadCurveStore::Store store;
    const Points none;
    const Values nothing;
    const auto drawn = pts ({ { 0, 140 }, { 240, 10 }, { 470, 140 } });
    const auto sampled = vals ({ { 0.0f, 0.5f }, { 1.0f, 0.5f } });

    std::vector<CurveToStore> curves;
    // Only the modulation curve has content; the other three types are passed with empty lists and
    // must still get their records.
    for (const auto type : config::midi::curveTypeOrder)
        curves.push_back (type == config::midi::Modulation ? curve (7, type, drawn, sampled, 3) : curve (7, type, none, nothing, 3));

    ltMidi::PadCurveStore::store (store, 2, curves);

    ASSERT_EQ (store.count (2), 1u);
    ASSERT_EQ (store[2].size(), 4);

    for (int i = 0; i < 4; ++i)
    {
        const auto& record = *store[2][i];
        EXPECT_EQ (record.noteId, 7);
        // Records are expected in the order in which the curves were passed, which is
        // curveTypeOrder.
        EXPECT_EQ (record.controlType, (int) config::midi::curveTypeOrder[i]);
        EXPECT_EQ (record.pitchRange, 24);
        EXPECT_EQ (record.grid, 16);
        EXPECT_EQ (record.channel, 3);
    }

    const auto [points, values] = lookUp (store, 2, 7, config::midi::Modulation);
    EXPECT_EQ (points, drawn);
    EXPECT_EQ (values, sampled);

    EXPECT_TRUE (lookUp (store, 5, 7, config::midi::Modulation).first.isEmpty()) << "another pad knows nothing of it";
    EXPECT_TRUE (lookUp (store, 2, 8, config::midi::Modulation).first.isEmpty()) << "nor another note";
}

TEST (PadCurveStoreTest, StoringAgainRefreshesEveryMatchAndLookUpConcatenates)
{
    ltMidi::PadCurveStore::Store store;

    // Two records of one note and type, as an older store may hold.
    for (int i = 0; i < 2; ++i)
    {
        auto* record = store[0].add (new notePitchBendCache());
        record->noteId = 4;
        record->controlType = config::midi::Volume;
        record->points.add (new juce::Point<int> (i, i));
        record->values.add (new juce::Point<float> (0.1f * (float) i, 0.2f));
    }

    EXPECT_EQ (lookUp (store, 0, 4, config::midi::Volume).first, pts ({ { 0, 0 }, { 1, 1 } }));

    const auto shorter = pts ({ { 5, 5 } });
    const auto one = vals ({ { 0.5f, 1.0f } });
    ltMidi::PadCurveStore::store (store, 0, { curve (4, config::midi::Volume, shorter, one) });

    EXPECT_EQ (store[0].size(), 2) << "refreshed, not added";
    const auto [points, values] = lookUp (store, 0, 4, config::midi::Volume);
    // Both records now hold the new curve and the look-up joins them, so the single point comes
    // back twice.
    EXPECT_EQ (points, pts ({ { 5, 5 }, { 5, 5 } }));
    EXPECT_EQ (values, vals ({ { 0.5f, 1.0f }, { 0.5f, 1.0f } }));
}

TEST (PadCurveStoreTest, ALaterCurveOfTheSameNoteInOneCallRefreshesTheRecordItAdded)
{
    ltMidi::PadCurveStore::Store store;
    const auto first = pts ({ { 1, 1 } }), second = pts ({ { 2, 2 } });
    const Values nothing;
    // The first curve adds a record; the second finds it and replaces its content, so one record
    // with the point (2, 2) remains.
    ltMidi::PadCurveStore::store (store, 1, { curve (9, config::midi::PitchBend, first, nothing),
                                              curve (9, config::midi::PitchBend, second, nothing) });

    ASSERT_EQ (store[1].size(), 1);
    EXPECT_EQ (lookUp (store, 1, 9, config::midi::PitchBend).first, second);
}
