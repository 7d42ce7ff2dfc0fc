#include <gtest/gtest.h>

#include "editor/PhraseNoteRules.h"
#include "tests/editor/PhraseNotes.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"

#include <limits>

#include <vector>

namespace
{
using ltPhrase::MidiNote_Phrase;

/** Each articulation code on a channel of its own, so the table shows which code won. */
int channelOf (int status) { return status + 100; }
} // namespace

TEST (PhraseNoteRulesTest, ArticulationChannelsFollowGroupsAndSecondCodes)
{
    /** (status, mark, group articulation) of each note. */
    struct Code { int status = 0; int mark = 0; int groupArticulation = 0; };
    struct Case { const char* why; std::vector<Code> phrase; std::vector<int> channels; };
    const Case cases[] {
        { "plain codes use their own channel", { { 0 }, { 2 }, { 17 } }, { 100, 102, 117 } },
        { "a slur gives every note from its first to its last the Legato channel",
          { { 0 }, { 6, 1 }, { 2 }, { 9, 0 }, { 6, 2 }, { 3 } }, { 100, 106, 106, 106, 106, 103 } },
        { "an accent with a second code takes that code's channel", { { 1, 4 }, { 1, 0 } }, { 104, 101 } },
        { "a triplet's ends take the group articulation, its inner notes their second code",
          { { 7, 3, 2 }, { 0, 5 }, { 3, 0 }, { 7, 4, 2 }, { 3, 0 } }, { 102, 105, 103, 102, 103 } },
        { "a triplet without group articulation is a plain note", { { 7, 3, 0 }, { 2, 0 } }, { 107, 102 } },
        { "a slur left open ends with the phrase", { { 6, 1 }, { 0 } }, { 106, 106 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        std::vector<PhraseItem> items;
        for (const auto& code : c.phrase)
            items.push_back ({ 0, 0, 480, 90, code.status, code.mark, code.groupArticulation });

        PhraseNotes owner;
        const auto channels = phraseNoteRules::articulationChannels (owner.add (items), channelOf);
        EXPECT_EQ (std::vector<int> (channels.begin(), channels.end()), c.channels);
    }
}

TEST (PhraseNoteRulesTest, ConversionMeasuresFromTheFirstItemAndScalesToTheGrid)
{
    // A rest first: the notes are measured from its start; the preview form leaves it out,
    // the insert form keeps it muted. Resolution 960 into a grid of 96 scales by 0.1.
    PhraseNotes owner;
    const auto phrase = owner.add ({ { 0, 960, -480, 90, 8 }, { 2, 1440, 480 }, { -3, 1920, 960 } });
    const auto scale = phraseNoteRules::phraseTickScale (96.0, 960);
    int nextId = 500;
    const auto ids = [&nextId] { return nextId++; };

    juce::OwnedArray<ltMidi::ltMidiNote> preview, insert;
    phraseNoteRules::convertPhrase (phrase, scale, 60, false, channelOf, ids, preview);
    phraseNoteRules::convertPhrase (phrase, scale, 0, true, channelOf, ids, insert);

    ASSERT_EQ (preview.size(), 2);
    EXPECT_EQ (preview[0]->nKey, 62);
    EXPECT_DOUBLE_EQ (preview[0]->dStartTime, 48.0);
    EXPECT_DOUBLE_EQ (preview[0]->dEndTime, 96.0);
    EXPECT_EQ (preview[1]->nKey, 57);
    EXPECT_DOUBLE_EQ (preview[1]->dStartTime, 96.0);
    EXPECT_DOUBLE_EQ (preview[1]->dEndTime, 192.0);
    EXPECT_EQ (preview[0]->id, 500);
    EXPECT_EQ (preview[1]->id, 501);

    ASSERT_EQ (insert.size(), 3);
    EXPECT_TRUE (insert[0]->isMute);
    EXPECT_DOUBLE_EQ (insert[0]->dEndTime, 48.0) << "a rest's negative length is a length";
    EXPECT_FALSE (insert[1]->isMute);
    EXPECT_EQ (insert[1]->nKey, 2) << "insertion keys are offsets";

    EXPECT_EQ (phraseNoteRules::phraseTickScale (96.0, 0), 0.0f);
    EXPECT_EQ (phraseNoteRules::phraseTickScale (96.0, -5), 0.0f);
}

// A shared package's phrase text may hold any offset: "4442044420" saturates to the
// largest int, which once overflowed when the base key was added.
TEST (PhraseNoteRulesTest, HugeOffsetsGiveKeysThatStayOutOfRangeWithoutOverflow)
{
    juce::OwnedArray<ltPhrase::MidiNote_Phrase> parsed;
    parsed.addArray (ltPhrase::Phrase::getPhrase2 ("4442044420,90,1,0,0,0,480;-4442044420,90,1,0,0,480,480;"));
    ASSERT_EQ (parsed.size(), 2);
    ASSERT_EQ (parsed[0]->pitchOffset, std::numeric_limits<int>::max());
    ASSERT_EQ (parsed[1]->pitchOffset, std::numeric_limits<int>::min());

    juce::Array<ltPhrase::MidiNote_Phrase*> phrase (parsed.begin(), parsed.size());
    int nextId = 1;
    const auto ids = [&nextId] { return nextId++; };

    for (const auto baseKey : { 0, 60, 127 })
    {
        SCOPED_TRACE (baseKey);
        juce::OwnedArray<ltMidi::ltMidiNote> notes;
        phraseNoteRules::convertPhrase (phrase, 0.1f, baseKey, false, channelOf, ids, notes);
        ASSERT_EQ (notes.size(), 2);
        EXPECT_GT (notes[0]->nKey, 127);
        EXPECT_LT (notes[1]->nKey, 0);

        // Whatever a selected note or a shift adds, the keys stay outside 0..127.
        for (const auto added : { 0, 127, -127, 36, -36 })
        {
            EXPECT_GT (phraseNoteRules::shiftKey (notes[0]->nKey, added), 127);
            EXPECT_LT (phraseNoteRules::shiftKey (notes[1]->nKey, added), 0);
        }

        EXPECT_EQ (phraseNoteRules::clampPreviewKey (notes[0]->nKey), 127);
        EXPECT_EQ (phraseNoteRules::clampPreviewKey (notes[1]->nKey), 1);
    }

    EXPECT_EQ (phraseNoteRules::phraseKey (7, 60), 67);
    EXPECT_EQ (phraseNoteRules::phraseKey (-70, 60), -10);
}

TEST (PhraseNoteRulesTest, PreviewKeysSnapToTheScaleAndStayAudible)
{
    const juce::Array<int> major { 0, 2, 4, 5, 7, 9, 11 };
    struct Case { int key; int keyId; juce::Array<int> scale; int snapped; };
    const Case cases[] {
        { 61, 1, major, 60 },   // C sharp is as far from C as from D: C comes first
        { 66, 1, major, 65 },   // F sharp: F first
        { 64, 1, major, 64 },   // already in the scale
        { 61, 3, major, 61 },   // D major holds C sharp
        { 71, 2, major, 70 },   // C sharp major lacks B: A sharp below, not C above (no wrap)
        { 61, 1, {}, 61 },      // no scale: unchanged
    };

    for (const auto& c : cases)
        EXPECT_EQ (phraseNoteRules::snapKeyToScale (c.key, c.keyId, c.scale), c.snapped) << c.key << " key id " << c.keyId;

    for (const auto& [key, clamped] : std::vector<std::pair<int, int>> { { -16, 1 }, { 0, 1 }, { 1, 1 }, { 127, 127 }, { 128, 127 }, { 163, 127 } })
        EXPECT_EQ (phraseNoteRules::clampPreviewKey (key), clamped) << key;
}

TEST (PhraseNoteRulesTest, PreviewTimingTurnsAndRepeatPeriod)
{
    // 120 bpm at 960 ticks per quarter: 1920 ticks a second, and 3 ticks of lead.
    EXPECT_DOUBLE_EQ (phraseNoteRules::previewStartTicks (0.0, 120.0, 960.0, 1.0), 3.0);
    EXPECT_DOUBLE_EQ (phraseNoteRules::previewStartTicks (0.5, 120.9, 960.0, 1.0), 963.0) << "tempo truncated";
    EXPECT_DOUBLE_EQ (phraseNoteRules::previewStartTicks (0.5, 120.0, 960.0, 2.0), 1923.0) << "twice the speed, twice the ticks";
    EXPECT_DOUBLE_EQ (phraseNoteRules::previewStartTicks (1.0, 0.0, 0.0, 0.0), 120.0 * 96.0 / 60.0 + 3.0)
        << "factors that are not positive count as 120, 96 and 1";

    struct Period { double span; int quarter; int period; };
    for (const auto& c : { Period { 0.0, 96, 0 }, Period { 1.0, 96, 96 }, Period { 96.0, 96, 96 }, Period { 96.9, 96, 96 },
                           Period { 97.0, 96, 192 }, Period { 500.0, 0, 500 }, Period { 500.0, -4, 500 } })
        EXPECT_EQ (phraseNoteRules::rhythmRepeatPeriod (c.span, c.quarter), c.period) << c.span << " / " << c.quarter;

    EXPECT_EQ (phraseNoteRules::nearestIndex ({ 10, 50, 30, 50 }, 40), 1) << "equal distances: the first";
    EXPECT_EQ (phraseNoteRules::nearestIndex ({}, 40), -1);

    int index = 0;
    std::vector<int> turns;
    for (int i = 0; i < 4; ++i)
        turns.push_back (phraseNoteRules::takeTurn (index, 3));
    EXPECT_EQ (turns, (std::vector<int> { 0, 1, 2, 0 }));

    index = 7;
    EXPECT_EQ (phraseNoteRules::takeTurn (index, 2), 0) << "an index past a smaller selection starts again";
    EXPECT_EQ (index, 1);
}
