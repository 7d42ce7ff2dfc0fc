/*
 * Checks the resources compiled into the program through the BinaryData tables: that the listed
 * files are present in the expected order, and that the images, the demo MIDI file, the metronome
 * sounds and the factory phrase package decode to the contents written out here. The tests go from
 * a file name to its bytes through resourceByFileName, which gives an empty block for an unknown
 * name, so the decoding tests assert a size first. The package is an SQLite database, so its
 * fixture copies the bytes to a temporary file, opens that read-only and closes it before deleting
 * it. Replacing a resource means updating the expected values as well.
 */
#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>
#include <juce_graphics/juce_graphics.h>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "BinaryData.h"

namespace
{
// One row of the expected resource list. The two spellings are not interchangeable: spaces and
// dots turn into underscores while a hyphen disappears, so "Metronome-001.mp3" becomes
// Metronome001_mp3.
struct ResourceCase
{
    const char* fileName;
    const char* resourceName; // the generator's identifier for the file
};

// Every resource the plug-in ships, by the file name it was made from.
const ResourceCase allResources[] = {
    { "English.xml", "English_xml" },
    { "German.xml", "German_xml" },
    { "French.xml", "French_xml" },
    { "Italian.xml", "Italian_xml" },
    { "JP.xml", "JP_xml" },
    { "Russia.xml", "Russia_xml" },
    { "demo.mid", "demo_mid" },
    { "factory.pfs", "factory_pfs" },
    { "Metronome-001.mp3", "Metronome001_mp3" },
    { "Metronome-002.mp3", "Metronome002_mp3" },
    { "loopAreaFlag.png", "loopAreaFlag_png" },
    { "Close Image.png", "Close_Image_png" },
    { "Close Image_1.png", "Close_Image_1_png" },
    { "OstrevyLogo_colorful.png", "OstrevyLogo_colorful_png" },
    { "arrow3.png", "arrow3_png" },
    { "arrow_1.png", "arrow_1_png" },
    { "arrow_2.png", "arrow_2_png" },
    { "NoteMatch.png", "NoteMatch_png" },
    { "Pedal.png", "Pedal_png" },
    { "arc_Intro.png", "arc_Intro_png" },
    { "Favorites.png", "Favorites_png" },
    { "phraseImage.png", "phraseImage_png" },
    { "phraseImage2.png", "phraseImage2_png" },
    { "quill.png", "quill_png" },
    { "padPortrait.png", "padPortrait_png" },
    { "Rest.png", "Rest_png" },
    { "string_arc.png", "string_arc_png" },
    { "demoSpline_3.png", "demoSpline_3_png" },
    { "demoSpline_4.png", "demoSpline_4_png" },
    { "SanFenSunYiPanel.png", "SanFenSunYiPanel_png" },
    { "SanFenSunYiPanel_1.png", "SanFenSunYiPanel_1_png" },
    { "toolbar_image.png", "toolbar_image_png" },
    { "headToolImage.png", "headToolImage_png" },
    { "rec.png", "rec_png" },
    { "arp.png", "arp_png" },
    { "BianZhong3.png", "BianZhong3_png" },
    { "ClipPadClickHasSound.png", "ClipPadClickHasSound_png" },
    { "Config.png", "Config_png" },
    { "grid.png", "grid_png" },
    { "keyboard.png", "keyboard_png" },
    { "lock.png", "lock_png" },
    { "Loop.png", "Loop_png" },
    { "MidiTrigger.png", "MidiTrigger_png" },
    { "PlayPauseStop_white.png", "PlayPauseStop_white_png" },
    { "reDo.png", "reDo_png" },
    { "unDo.png", "unDo_png" },
    { "softcomment.png", "softcomment_png" },
    { "Sync.png", "Sync_png" },
    { "piano_menu.png", "piano_menu_png" },
    { "book.png", "book_png" },
    { "config_Panel.png", "config_Panel_png" },
    { "config_Panel_button.png", "config_Panel_button_png" },
    { "zoomNotes.png", "zoomNotes_png" },
};

// What one image must decode to. This table is separate from allResources, so a new image needs a
// row in both.
struct ImageCase
{
    const char* fileName;
    int width;
    int height;
    bool hasAlpha; // false for the images that are plain RGB
};

// Pixel sizes are a contract with the code that cuts strips and halves out of them.
const ImageCase allImages[] = {
    { "loopAreaFlag.png", 20, 12, true },
    { "Close Image.png", 60, 20, true },
    { "Close Image_1.png", 20, 20, false },
    { "OstrevyLogo_colorful.png", 200, 128, true },
    { "arrow3.png", 50, 42, true },
    { "arrow_1.png", 50, 42, true },
    { "arrow_2.png", 50, 42, true },
    { "NoteMatch.png", 120, 40, true },
    { "Pedal.png", 78, 27, true },
    { "arc_Intro.png", 78, 154, true },
    { "Favorites.png", 60, 20, true },
    { "phraseImage.png", 1200, 250, true },
    { "phraseImage2.png", 600, 300, true },
    { "quill.png", 242, 132, true },
    { "padPortrait.png", 51, 64, true },
    { "Rest.png", 238, 68, true },
    { "string_arc.png", 120, 10, true },
    { "demoSpline_3.png", 350, 25, true },
    { "demoSpline_4.png", 350, 25, true },
    { "SanFenSunYiPanel.png", 600, 599, true },
    { "SanFenSunYiPanel_1.png", 600, 600, true },
    { "toolbar_image.png", 500, 20, true },
    { "headToolImage.png", 40, 20, true },
    { "rec.png", 40, 20, true },
    { "arp.png", 40, 20, true },
    { "BianZhong3.png", 48, 24, true },
    { "ClipPadClickHasSound.png", 40, 20, true },
    { "Config.png", 48, 24, true },
    { "grid.png", 61, 21, true },
    { "keyboard.png", 212, 50, true },
    { "lock.png", 40, 20, true },
    { "Loop.png", 40, 21, true },
    { "MidiTrigger.png", 40, 21, true },
    { "PlayPauseStop_white.png", 60, 20, true },
    { "reDo.png", 62, 24, true },
    { "unDo.png", 48, 24, true },
    { "softcomment.png", 43, 43, true },
    { "Sync.png", 40, 20, true },
    { "piano_menu.png", 8, 31, true },
    { "book.png", 100, 48, false },
    { "config_Panel.png", 300, 600, true },
    { "config_Panel_button.png", 31, 31, false },
    { "zoomNotes.png", 55, 23, true },
};

/** The bytes of the resource made from fileName, found through the generator's tables. */
juce::MemoryBlock resourceByFileName (const char* fileName)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        // The two generated arrays run in parallel: index i names the same resource in both. The
        // comparison is exact, including case and spaces.
        if (std::strcmp (BinaryData::originalFilenames[i], fileName) == 0)
        {
            int size = 0;
            const char* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
            // The block takes a copy of the bytes, so callers own what they get. A resource
            // without data falls through to the empty block at the end, just like an unknown name.
            if (data != nullptr && size > 0)
                return { data, static_cast<size_t> (size) };
        }
    }
    return {};
}

// Goes through the same parallel arrays as resourceByFileName but returns the identifier. An
// unknown file name gives an empty string, which matches no row of allResources and so fails the
// comparison.
juce::String resourceNameOf (const char* fileName)
{
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        if (std::strcmp (BinaryData::originalFilenames[i], fileName) == 0)
            return BinaryData::namedResourceList[i];
    return {};
}
} // namespace

TEST (EmbeddedResourcesTest, EveryResourceIsEmbeddedUnderItsFileNameAndName)
{
    // Fatal on purpose: the loop indexes originalFilenames up to the length of allResources, so a
    // shorter generated list would be read past its end. Equal counts also catch a resource that
    // was added without a row here.
    ASSERT_EQ (BinaryData::namedResourceListSize, static_cast<int> (std::size (allResources)));

    for (size_t i = 0; i < std::size (allResources); ++i)
    {
        const auto& c = allResources[i];
        SCOPED_TRACE (c.fileName);
        EXPECT_GT (resourceByFileName (c.fileName).getSize(), 0u);
        EXPECT_EQ (resourceNameOf (c.fileName), juce::String (c.resourceName));

        // The resource list keeps the documented order.
        EXPECT_STREQ (BinaryData::originalFilenames[i], c.fileName);
    }
}

TEST (EmbeddedResourcesTest, ImagesDecodeToTheirDocumentedSizes)
{
    for (const auto& c : allImages)
    {
        SCOPED_TRACE (c.fileName);
        const auto bytes = resourceByFileName (c.fileName);
        ASSERT_GT (bytes.getSize(), 0u);

        // The decoder is chosen from the bytes themselves, not from the file name. An unknown or
        // damaged format gives an invalid image, and the assertion below stops before its size is
        // asked for.
        const auto image = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_EQ (image.hasAlphaChannel(), c.hasAlpha);
    }
}

// Walks the only track once and derives the expected position of each note from the count of notes
// seen so far. 96 bars of 4 beats make 384 notes, and one key signature per bar makes 96 of those.
TEST (EmbeddedResourcesTest, DemoMidiPlaysOneMiddleCPerBeatForNinetySixBars)
{
    const auto bytes = resourceByFileName ("demo.mid");
    ASSERT_GT (bytes.getSize(), 4u);
    // "MThd" is the chunk name that opens every standard MIDI file.
    EXPECT_EQ (std::memcmp (bytes.getData(), "MThd", 4), 0);

    // The stream reads straight from the block without copying it, so bytes must outlive it.
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    // Starts at a value no MIDI file has, so a format that was never filled in cannot pass for 0.
    int format = -1;
    ASSERT_TRUE (file.readFrom (in, true, &format));
    EXPECT_EQ (format, 0);
    // A positive time format counts ticks per quarter note; ticksPerBeat below has to agree with
    // it.
    EXPECT_EQ (file.getTimeFormat(), 960);
    ASSERT_EQ (file.getNumTracks(), 1);

    // Works on a copy because the file hands out its track as const, while pairing note-ons with
    // their note-offs changes the sequence. The pairing fills noteOffObject, which the length
    // check reads.
    juce::MidiMessageSequence track (*file.getTrack (0));
    track.updateMatchedPairs();

    constexpr int ticksPerBeat = 960;
    constexpr int beatsPerBar = 4;
    int notes = 0;
    int keySignatures = 0;
    for (const auto* event : track)
    {
        const auto& m = event->message;
        // A tempo or time signature event anywhere in the track fails the test, so the 4/4 grid
        // used here comes from beatsPerBar alone.
        EXPECT_FALSE (m.isTempoMetaEvent());
        EXPECT_FALSE (m.isTimeSignatureMetaEvent());

        if (m.isKeySignatureMetaEvent())
        {
            SCOPED_TRACE (m.getTimeStamp());
            // A bar is 960 * 4 = 3840 ticks, so a key signature must sit on 0, 3840, 7680 and so
            // on. This checks the position only; the total at the end checks how many there are.
            EXPECT_EQ (static_cast<int> (m.getTimeStamp()) % (ticksPerBeat * beatsPerBar), 0);
            EXPECT_EQ (m.getKeySignatureNumberOfSharpsOrFlats(), 0);
            EXPECT_TRUE (m.isKeySignatureMajorKey());
            ++keySignatures;
        }

        // Skips note-offs and other events, so that notes counts note-ons only and can serve as
        // the beat number.
        if (! m.isNoteOn())
            continue;

        SCOPED_TRACE (notes);
        const int beat = notes % beatsPerBar;
        // notes still holds the number of earlier notes here. The sixth note has notes = 5, so
        // beat = 1 and its grid position is 5 * 960 = 4800.
        const int onBeatTick = notes * ticksPerBeat;
        EXPECT_EQ (m.getChannel(), 1);
        EXPECT_EQ (m.getNoteNumber(), 60);
        EXPECT_EQ (m.getVelocity(), 100);
        // The second and fourth beats of a bar come 10 ticks late: the note with notes = 5 is
        // expected at 4810, the one with notes = 6 exactly at 5760.
        EXPECT_EQ (static_cast<int> (m.getTimeStamp()), onBeatTick + (beat % 2 == 1 ? 10 : 0));
        // Fatal, because the next check follows this pointer. It is null for a note-on without a
        // matching note-off.
        ASSERT_NE (event->noteOffObject, nullptr);
        // The first note of a bar lasts 250 ticks and the others 240. The difference of the two
        // time stamps is taken, so the 10-tick delay does not enter into the length.
        EXPECT_EQ (static_cast<int> (event->noteOffObject->message.getTimeStamp() - m.getTimeStamp()),
                   beat == 0 ? 250 : 240);
        ++notes;
    }

    EXPECT_EQ (notes, 384);
    EXPECT_EQ (keySignatures, 96);
}

TEST (EmbeddedResourcesTest, MetronomeSoundsDecodeAsShortMonoClicks)
{
    juce::AudioFormatManager formats;
    // Without a registered format that reads MP3, createReaderFor returns null and the assertion
    // below fails.
    formats.registerBasicFormats();

    for (const char* fileName : { "Metronome-001.mp3", "Metronome-002.mp3" })
    {
        SCOPED_TRACE (fileName);
        const auto bytes = resourceByFileName (fileName);
        ASSERT_GT (bytes.getSize(), 0u);

        // The reader takes over the stream, and the stream refers to bytes without copying. Since
        // bytes is declared first, it is destroyed last.
        std::unique_ptr<juce::AudioFormatReader> reader (
            formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (bytes, false)));
        ASSERT_NE (reader, nullptr);
        EXPECT_GT (reader->lengthInSamples, 0);
        EXPECT_EQ (reader->numChannels, 1u);
        EXPECT_DOUBLE_EQ (reader->sampleRate, 48000.0);

        // The click must actually be audible, not four frames of silence.
        juce::AudioBuffer<float> samples (1, static_cast<int> (reader->lengthInSamples));
        // The two flags ask for the left channel only, which is the single channel of a mono file.
        // The buffer is exactly as long as the sound, so the whole click is searched for its peak.
        ASSERT_TRUE (reader->read (&samples, 0, samples.getNumSamples(), 0, true, false));
        // The magnitude is the largest absolute sample, where 1.0 is full scale.
        EXPECT_GT (samples.getMagnitude (0, 0, samples.getNumSamples()), 0.1f);
    }
}

//==============================================================================
class EmbeddedFactoryPackageTest : public ::testing::Test
{
protected:
    // SQLite opens a database by path, so the embedded bytes are first written to a real file. A
    // fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        const auto bytes = resourceByFileName ("factory.pfs");
        ASSERT_GT (bytes.getSize(), 0u);
        ASSERT_TRUE (packageFile.getFile().replaceWithData (bytes.getData(), bytes.getSize()));
        // Opened read-only, so no test can change the package while checking it.
        ASSERT_EQ (sqlite3_open_v2 (packageFile.getFile().getFullPathName().toRawUTF8(), &db,
                                    SQLITE_OPEN_READONLY, nullptr),
                   SQLITE_OK);
    }

    void TearDown() override
    {
        // Closing comes before deleting, as an open database keeps its file in use. Closing a null
        // handle does nothing, which covers a SetUp that stopped before the open.
        sqlite3_close (db);
        packageFile.getFile().deleteFile();
    }

    /** Runs a query and hands each row to the visitor; false when the query fails. */
    template <typename Visitor>
    bool forEachRow (const char* sql, Visitor&& visit)
    {
        sqlite3_stmt* stmt = nullptr;
        // The length -1 makes SQLite read the text up to its terminating zero. A failed prepare
        // leaves stmt null, so there is nothing to finalize on this path.
        if (sqlite3_prepare_v2 (db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return false;

        int rc = SQLITE_ROW;
        // The loop ends on any result other than a row, either the normal end or an error. rc
        // keeps which one it was until after the statement is finalized, so a query that breaks
        // off halfway returns false although some rows were visited.
        while ((rc = sqlite3_step (stmt)) == SQLITE_ROW)
            visit (stmt);

        sqlite3_finalize (stmt);
        return rc == SQLITE_DONE;
    }

    static juce::String textColumn (sqlite3_stmt* stmt, int column)
    {
        // SQLite returns null for a NULL column and otherwise a pointer that is valid only until
        // the next step. The text is therefore copied into a String at once.
        const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (stmt, column));
        return text == nullptr ? juce::String() : juce::String::fromUTF8 (text);
    }

    // Only picks an unused name with this suffix; the file itself appears when SetUp writes to it.
    juce::TemporaryFile packageFile { ".pfs" };
    sqlite3* db = nullptr;
};

TEST_F (EmbeddedFactoryPackageTest, HoldsTheFourTablesTheStandardTagsAndTheFactoryRow)
{
    juce::StringArray tables;
    ASSERT_TRUE (forEachRow ("select name from sqlite_master where type = 'table'",
                             [&] (sqlite3_stmt* s) { tables.add (textColumn (s, 0)); }));
    // Looks for these names without counting the tables, so further tables do not fail the test.
    for (const char* table : { "Phrases", "Tags", "Pakeges", "exPhrasesUserTags" })
        EXPECT_TRUE (tables.contains (table)) << table;

    struct TagCase { int id; const char* name; int kind; };
    // Names repeat between kinds: "User" is tag 7 of kind 0 and tag 14 of kind 1. The rows are
    // therefore matched by id.
    const TagCase standardTags[] = {
        { 1, "Basic Rhythms", 0 }, { 2, "Melodic", 0 }, { 3, "Chromatic", 0 }, { 4, "Run / Fall", 0 },
        { 5, "Trills", 0 }, { 6, "Arpeggio", 0 }, { 7, "User", 0 },
        { 8, "Basic Rhythms", 1 }, { 9, "Diatonic Figures", 1 }, { 10, "Chromatic Figures", 1 },
        { 11, "Trill Figures", 1 }, { 12, "Runs", 1 }, { 13, "Falls", 1 }, { 14, "User", 1 },
        { 15, "4th", 2 }, { 16, "8th", 2 }, { 17, "16th", 2 }, { 18, "Combi", 2 },
        { 19, "4/4", 3 }, { 20, "3/4", 3 }, { 21, "6/8", 3 }, { 22, "7/8", 3 }, { 23, "5/8", 3 },
    };

    juce::HashMap<int, std::pair<juce::String, int>> tags;
    ASSERT_TRUE (forEachRow ("select id, tagName, modelID, parentID from Tags", [&] (sqlite3_stmt* s)
    {
        tags.set (sqlite3_column_int (s, 0), { textColumn (s, 1), sqlite3_column_int (s, 2) });
        // Checked for every row of the table, also for tags that standardTags does not list.
        EXPECT_EQ (sqlite3_column_int (s, 3), 0);
    }));

    for (const auto& t : standardTags)
    {
        SCOPED_TRACE (t.id);
        // Needed before the look-ups below, because the map answers a missing key with a default
        // value instead of an error.
        ASSERT_TRUE (tags.contains (t.id));
        EXPECT_EQ (tags[t.id].first, juce::String (t.name));
        EXPECT_EQ (tags[t.id].second, t.kind);
    }

    int packageRows = 0;
    ASSERT_TRUE (forEachRow ("select PakegesName, Version from Pakeges", [&] (sqlite3_stmt* s)
    {
        EXPECT_EQ (textColumn (s, 0), "factory");
        EXPECT_EQ (sqlite3_column_int (s, 1), 1);
        ++packageRows;
    }));
    EXPECT_EQ (packageRows, 1);
}

// Checks each phrase row against the tag table and then against itself: its hash, and the timing
// of the items packed into its text. A fatal assertion inside the visitor only leaves the current
// row, which is then not counted, and the next row is still visited.
TEST_F (EmbeddedFactoryPackageTest, PhrasesAreWellFormedAndHashedAndTaggedConsistently)
{
    juce::HashMap<int, int> tagKinds;
    ASSERT_TRUE (forEachRow ("select id, modelID from Tags", [&] (sqlite3_stmt* s)
    {
        tagKinds.set (sqlite3_column_int (s, 0), sqlite3_column_int (s, 1));
    }));

    int phrases = 0;
    ASSERT_TRUE (forEachRow ("select phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                             "Favorites, ex1, Hash from Phrases",
                             [&] (sqlite3_stmt* s)
    {
        const auto text = textColumn (s, 0);
        const auto name = textColumn (s, 1);
        SCOPED_TRACE (name);
        const int model = sqlite3_column_int (s, 2);

        EXPECT_TRUE (name.isNotEmpty());
        EXPECT_TRUE (model == 0 || model == 1);
        // The type tag must be of the same kind as the phrase. Among the standard tags, model 0
        // goes with ids 1 to 7 and model 1 with ids 8 to 14.
        EXPECT_EQ (tagKinds[sqlite3_column_int (s, 3)], model);
        // The feel tag has to be of kind 2 and the meter tag of kind 3. An id that is not in the
        // table reads as kind 0 and fails both.
        EXPECT_EQ (tagKinds[sqlite3_column_int (s, 4)], 2);
        EXPECT_EQ (tagKinds[sqlite3_column_int (s, 5)], 3);
        EXPECT_EQ (sqlite3_column_int (s, 6), 0);

        const int ticksPerQuarter = sqlite3_column_int (s, 7);
        EXPECT_TRUE (ticksPerQuarter == 96 || ticksPerQuarter == 384 || ticksPerQuarter == 960);

        const auto utf8 = text.toUTF8();
        // The hash covers the UTF-8 bytes of the phrase text without the terminating zero. Any
        // edit to the text, even a space, needs a new hash in the row.
        EXPECT_EQ (textColumn (s, 8), juce::SHA256 (utf8.getAddress(), std::strlen (utf8.getAddress())).toHexString());

        // Items follow each other without gaps, starting at tick 0.
        const auto items = juce::StringArray::fromTokens (text, ";", "");
        ASSERT_GT (items.size(), 0);
        int expectedStart = 0;
        for (const auto& item : items)
        {
            const auto tokens = juce::StringArray::fromTokens (item, ",", "");
            // Fatal, because the checks below read tokens by index up to 6.
            ASSERT_TRUE (tokens.size() == 7 || tokens.size() == 9) << item;
            EXPECT_EQ (tokens[5].getIntValue(), expectedStart) << item;
            const int velocity = tokens[1].getIntValue();
            EXPECT_TRUE (velocity >= 1 && velocity <= 127) << item;

            // The length (a fraction of a whole note) and the tick duration describe the
            // same note at the row's resolution.
            const int durationTicks = std::abs (tokens[6].getIntValue());
            // For example, an eighth note has length 0.125, and at 960 ticks per quarter that is
            // 0.125 * 4 * 960 = 480 ticks. The tolerance of half a tick allows for a duration
            // rounded to whole ticks.
            EXPECT_NEAR (tokens[2].getDoubleValue() * 4.0 * ticksPerQuarter, durationTicks, 0.5) << item;

            // The fifth token only ever groups notes: 1/2 open and close a legato group,
            // 3/4 a triplet group; an articulation belongs in the fourth.
            constexpr int legato = 6, tripletMember = 7, rest = 8;
            const int status = tokens[3].getIntValue();
            const int groupMark = tokens[4].getIntValue();
            EXPECT_TRUE (groupMark >= 0 && groupMark <= 4) << item;
            EXPECT_TRUE ((groupMark != 1 && groupMark != 2) || status == legato) << item;
            EXPECT_TRUE ((groupMark != 3 && groupMark != 4) || status == tripletMember) << item;
            // A negative duration marks a rest, and the sign and the status must agree in both
            // directions.
            EXPECT_EQ (status == rest, tokens[6].getIntValue() < 0) << item;

            // Adds the absolute duration, so a rest moves the next start forward just as a note
            // does.
            expectedStart += durationTicks;
        }
        ++phrases;
    }));

    // A lower bound, so phrases can be added without changing the test.
    EXPECT_GE (phrases, 60);
}
