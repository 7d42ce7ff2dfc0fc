/*
 * Pins down the semicolon-separated text that describes a phrase, by comparing exact strings and
 * by parsing written text back. NoteSpec rows go through Notes into fromNotes, which yields seven
 * fields per item; parsed records go through fromPhraseNotes, which yields nine. Pitch in the
 * selection text is relative to the first note, so the first row sets the zero for the items after
 * it. The locale test swaps a process-wide setting and puts it back before it checks anything.
 */
#include <gtest/gtest.h>

#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "phrase/PhraseTextWriter.h"
#include "tests/TestNotes.h"

#include <locale>
#include <memory>
#include <vector>

namespace
{
using ltPhrase::MidiNote_Phrase;
namespace writer = ltPhrase::phraseTextWriter;

constexpr float barTicks = 1920.0f;

struct NoteSpec
{
    int key;
    double start;
    double end;
    bool muted = false;
    int velocity = 100;
};

/** Notes in the given order, as the grid hands over its sorted selection. */
struct Notes
{
    explicit Notes (const std::vector<NoteSpec>& specs)
    {
        for (const auto& s : specs)
            view.add (testNotes::add (owned, { 0, s.key, s.start, s.end, 1, s.velocity, s.muted }));
    }

    juce::OwnedArray<ltMidi::ltMidiNote> owned;
    // Borrowed pointers into owned, so a view is usable only while its Notes object lives.
    juce::Array<const ltMidi::ltMidiNote*> view;
};

std::vector<std::unique_ptr<MidiNote_Phrase>> read (const juce::String& text)
{
    std::vector<std::unique_ptr<MidiNote_Phrase>> records;

    for (auto* p : ltPhrase::Phrase::getPhrase2 (text))
        records.emplace_back (p);

    return records;
}

/** A host that sets a decimal comma as the program's locale. */
struct CommaDecimal final : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups digits by threes: a stream under this facet prints 1920.5 as 1.920,5, and that comma
    // would split the field in two.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST (PhraseTextWriterTest, SelectionTextHasARestBeforeEveryNoteButTheFirst)
{
    const Notes triad ({ { 60, 0, 480 }, { 64, 480, 960 }, { 67, 960, 1440 } });
    // Fields: key minus the first key, velocity, bar fraction, status (8 for a rest), 0, start
    // tick, duration. Touching notes still get a rest, of 0 ticks but with the shortest fraction.
    EXPECT_EQ (writer::fromNotes (triad.view, barTicks),
               "0,100,0.25,0,0,0,480;4,100,0.0078125,8,0,480,0;4,100,0.25,0,0,480,480;"
               "7,100,0.0078125,8,0,960,0;7,100,0.25,0,0,960,480");

    // A gap keeps its own snapped length; a muted note is written as a rest and silences
    // every later rest item.
    const Notes gapped ({ { 60, 0, 480 }, { 62, 960, 1440 }, { 64, 1440, 1920, true }, { 65, 2400, 2880 } });
    // The gap from 480 to 960 gives a rest of 480 / 1920 = 0.25. Key 65 follows an equal gap, but
    // has no rest item before it because the note at 1440 was muted.
    EXPECT_EQ (writer::fromNotes (gapped.view, barTicks),
               "0,100,0.25,0,0,0,480;2,100,0.25,8,0,480,480;2,100,0.25,0,0,960,480;"
               "4,100,0.0078125,8,0,1440,0;4,100,0.25,8,0,1440,480;5,100,0.25,0,0,2400,480");

    EXPECT_EQ (writer::fromNotes ({}, barTicks), "");
}

TEST (PhraseTextWriterTest, LengthsSnapToTheNearestBarFraction)
{
    struct Case { double ticks; float expected; const char* why; };
    const Case cases[] {
        { 640, 0.33f, "a third of a bar" },
        { 2000, 1.0f, "longer than a bar" },
        { 10, 0.0078125f, "shorter than the shortest value" },
        { 480, 0.25f, "a quarter" },
        { 15, 0.0078125f, "exactly the shortest value" },
        { 200, 0.09375f, "nearer 180 than 240" },
        { 0, 0.0078125f, "touching notes" },
        { 1e9, 1.0f, "every distance beyond the search's start" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (writer::snapLength (c.ticks, barTicks), c.expected);
    }

    // A float widened to double shows extra digits (0.33f is about 0.33000001). Six significant
    // digits drop them, but also shorten 1234567.
    EXPECT_EQ (writer::formatNumber ((double) 0.33f), "0.33");
    EXPECT_EQ (writer::formatNumber ((double) 0.16667f), "0.16667");
    EXPECT_EQ (writer::formatNumber (1234567.0), "1.23457e+06");
    EXPECT_EQ (writer::formatNumber (1920.5), "1920.5");
}

TEST (PhraseTextWriterTest, NumbersAreTheSameUnderADecimalCommaLocale)
{
    // The new locale owns the facet, so nothing deletes it here. global() returns the locale it
    // replaces, kept for the restore below.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new CommaDecimal()));
    const Notes notes ({ { 60, 0.0, 1920.5 }, { 62, 2400, 2880 } });
    const auto text = writer::fromNotes (notes.view, barTicks);
    const auto nine = writer::fromPhraseNotes ({});
    // Restored before the checks, so that neither a failure message nor a later test runs under
    // the comma locale.
    std::locale::global (previous);

    // The rest starts at 1920.5 cut to 1920 and lasts 2400 - 1920 = 480 ticks, while the first
    // note's own duration keeps its half tick.
    EXPECT_EQ (text, "0,100,1,0,0,0,1920.5;2,100,0.25,8,0,1920,480;2,100,0.25,0,0,2400,480");
    EXPECT_EQ (nine, "");
}

TEST (PhraseTextWriterTest, SelectionTextReadsBackEveryValueWritten)
{
    // A thousand notes of varied keys, lengths and gaps, one of them muted near the end;
    // the last ones start beyond tick 999999, where six digits would no longer be exact.
    std::vector<NoteSpec> specs;
    juce::Random random (26);
    double start = 0.0;

    for (int i = 0; i < 1000; ++i)
    {
        const double length = 30 + random.nextInt (1900);
        specs.push_back ({ 36 + random.nextInt (60), start, start + length, i == 990, 1 + random.nextInt (127) });
        start += length + random.nextInt (3) * 240;
    }

    ASSERT_GT (start, 1.0e6);
    const Notes notes (specs);
    const auto records = read (writer::fromNotes (notes.view, barTicks));
    // The muted note at index 990 still gets a rest; the nine after it do not. The loop below
    // indexes without bounds checks, so a wrong count has to stop the test here.
    ASSERT_EQ (records.size(), 1000u + 990u) << "a rest before each of notes 2 to 991";

    // Advances apart from i: a note with a rest before it uses two records, the others one.
    size_t r = 0;

    for (size_t i = 0; i < specs.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& s = specs[i];

        if (i > 0 && i <= 990)
        {
            const auto& rest = *records[r++];
            EXPECT_EQ (rest.status, MidiNote_Phrase::Rest);
            EXPECT_EQ (rest.pitchOffset, s.key - specs[0].key) << "a rest carries the following note's key";
            EXPECT_EQ (rest.velocity, s.velocity);
            EXPECT_EQ (rest.length, writer::snapLength ((int) (s.start - (int) specs[i - 1].end), barTicks));
            EXPECT_EQ (rest.startTick, (int) specs[i - 1].end);
            EXPECT_EQ (rest.durationTicks, (int) (s.start - (int) specs[i - 1].end));
        }

        const auto& note = *records[r++];
        EXPECT_EQ (note.pitchOffset, s.key - specs[0].key);
        EXPECT_EQ (note.velocity, s.velocity);
        EXPECT_EQ (note.length, writer::snapLength ((int) (s.end - s.start), barTicks));
        EXPECT_EQ (note.status, s.muted ? MidiNote_Phrase::Rest : MidiNote_Phrase::Normal);
        EXPECT_EQ (note.startTick, (int) s.start);
        EXPECT_EQ (note.durationTicks, (int) (s.end - s.start));
    }
}

TEST (PhraseTextWriterTest, PhraseRecordsAreWrittenBackUnchanged)
{
    const juce::String cases[] {
        "-3,100,0.25,0,0,96,48,0,0",
        "0,87,0.09375,7,3,0,360,1,2;2,255,0.333333,7,4,360,360,0,12;0,62,0.03125,8,0,720,120,0,0",
        "12,1,0.0078125,17,0,0,1,0,0",
    };

    for (const auto& text : cases)
    {
        SCOPED_TRACE (text);
        const auto records = read (text);
        juce::Array<MidiNote_Phrase*> view;

        for (const auto& r : records)
            view.add (r.get());

        EXPECT_EQ (writer::fromPhraseNotes (view), text);
    }

    // A negative duration is written as its length.
    MidiNote_Phrase reversed;
    reversed.durationTicks = -48;
    EXPECT_EQ (writer::fromPhraseNotes ({ &reversed }), "0,0,0,0,0,0,48,0,0");
}
