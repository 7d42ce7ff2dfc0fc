/*
 * Checks the arithmetic behind the pitch tools on plain numbers, with no grid or editor involved.
 * Keys and times are mirrored by the same idea, low end plus high end minus the old value, and
 * results keep the order of the input. The chord finder's address is compared as text, both as
 * built and after a pass through JUCE's URL class.
 */
#include "editor/PitchToolRules.h"

#include <gtest/gtest.h>

using pitchToolRules::TickSpan;

TEST (PitchToolRulesTest, KeysTurnUpsideDownInsideTheirOwnRange)
{
    const struct
    {
        const char* why;
        // Each key becomes lowest + highest - key: in the second case 50 + 70 = 120, so 70 turns
        // into 50 and 50 into 70.
        juce::Array<int> keys, expected;
    } cases[] = {
        { "a C major chord becomes its mirror", { 60, 64, 67 }, { 67, 63, 60 } },
        { "order is kept, equal keys stay equal", { 70, 50, 70 }, { 50, 70, 50 } },
        { "one note keeps its key", { 61 }, { 61 } },
        { "no notes, nothing", {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (pitchToolRules::mirroredKeys (c.keys), c.expected);
    }
}

TEST (PitchToolRulesTest, TimesTurnBackToFrontInsideTheClipOrTheSelection)
{
    const struct
    {
        const char* why;
        std::vector<TickSpan> spans;
        // Decides where the mirrored range begins: at tick 0 for a whole clip, at the earliest
        // start for a selection. In the third case the range is 100 to 400, so 100-150 becomes 500
        // - 150 = 350 to 500 - 100 = 400.
        bool wholeClip;
        std::vector<TickSpan> expected;
    } cases[] = {
        { "two notes of a clip swap places", { { 0, 96 }, { 192, 288 } }, true, { { 192, 288 }, { 0, 96 } } },
        { "leading silence of a clip becomes trailing silence", { { 100, 200 } }, true, { { 0, 100 } } },
        { "a selection stays inside its own first start and last end", { { 100, 150 }, { 300, 400 } }, false,
          { { 350, 400 }, { 100, 200 } } },
        { "one selected note stays where it is", { { 100, 200 } }, false, { { 100, 200 } } },
        { "overlapping notes keep their lengths", { { 0, 300 }, { 100, 200 } }, true, { { 0, 300 }, { 100, 200 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (pitchToolRules::mirroredSpans (c.spans, c.wholeClip), c.expected);
    }
}

TEST (PitchToolRulesTest, ChordFinderAddressNamesEachNoteInOrderWithEscapedSharps)
{
    const juce::String base ("https://chords.test/");

    EXPECT_EQ (pitchToolRules::chordFinderAddress (base, { 60, 64, 67 }),
               "https://chords.test/findnotes_en.php?n1=C&n2=E&n3=G&strict=1");
    // 66 and 54 are both F#: the octave is dropped, but a repeated name stays in the list. A bare
    // # would begin the URL's fragment and cut off the rest of the query.
    EXPECT_EQ (pitchToolRules::chordFinderAddress (base, { 66, 61, 70, 54 }),
               "https://chords.test/findnotes_en.php?n1=F%23&n2=C%23&n3=A%23&n4=F%23&strict=1");

    // The address survives JUCE's URL, which the browser launch goes through, unchanged.
    const juce::URL url (pitchToolRules::chordFinderAddress (base, { 66, 69 }));
    EXPECT_EQ (url.toString (true), "https://chords.test/findnotes_en.php?n1=F%23&n2=A&strict=1");
}
