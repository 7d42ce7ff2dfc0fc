/*
 * Drives the editor's pitch tools through the grid and checks the clip's notes, their buttons, the
 * reported edits and the undo history against each other. Clips are filled and shown before notes
 * are selected, since a selection is made of the shown clip's buttons. Key snap changes notes in
 * place and keeps their ids, while both mirrors replace notes with new ones, so a button must be
 * looked up by the id valid at that point. The chord finder runs on a handler of its own with a
 * fake browser, so no page is opened.
 */
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "core/NoteEditKind.h"
#include "editor/PitchToolHandlers.h"
#include "pianoroll/GridNoteListOps.h"
#include "tests/editor/GridEditFixture.h"

#include <set>
#include <vector>

namespace
{
using namespace config::noteEditKind;

constexpr int modeMajor = 0;
constexpr int modeGong = 9;
// Scale roots count semitones up from C, so D is 2 and the 8 used below is Ab.
constexpr int keyC = 0;
constexpr int keyD = 2;
} // namespace

/**
    The editor's pitch tools on a clip shown in its grid: key snap and mirroring through the
    grid's own slots (the editor's handlers), the chord finder through a handler whose
    browser and bubble a test records.
*/
class PitchToolHandlersTest : public GridEditFixture
{
protected:
    struct Report
    {
        int id, key, kind;
        double start;
    };

    /** Records every edit the grid reports, then passes it on to the editor's handler. */
    void recordReports()
    {
        // Copied out before the slot is overwritten, so that the new function can still reach the
        // editor's handler. A second call in one test would wrap the recorder itself and note each
        // edit twice.
        auto editorHandler = grid().onGridNoteEdited.get();
        grid().onGridNoteEdited = [this, editorHandler] (ltMidi::ltMidiNote* note, int kind)
        {
            // Recorded ahead of the editor's handler, so the report shows the note as the grid
            // passed it on, whatever the handler then does.
            reports.push_back ({ note->id, note->nKey, kind, note->dStartTime });
            editorHandler (note, kind);
        };
    }

    void snap (bool allNotes, int key, int mode)
    {
        // The request is positional: 1 for all notes or 0 for the selected ones, then the root
        // key, then the mode.
        juce::Array<int> request { allNotes ? 1 : 0, key, mode };
        grid().applyKeyMatchScale (request);
    }

    // Adds to the selection and clears nothing, so later calls in one test build on earlier ones.
    // A failed assertion in here leaves only this helper, not the calling test.
    void select (std::initializer_list<int> noteIds)
    {
        for (const auto id : noteIds)
        {
            auto* button = buttonFor (id);
            ASSERT_NE (button, nullptr);
            // The selection lives in both the button's flag and the manager's array, so both are
            // set. The array's order is the order in which key snap reports notes and the chord
            // finder names them.
            button->isSelected = true;
            grid().noteButtonManager.userSelectedArray.add (button);
        }
    }

    std::vector<Report> reports;
};

TEST_F (PitchToolHandlersTest, KeySnapTakesTheNearestScaleKeyInTheNotesOwnOctave)
{
    // Distances count only within the note's own octave, C up to B, and the lower key wins a tie:
    // 66 lies one from both 65 and 67 and goes to 65. In Gong, 59 passes over 60, which is nearer
    // but in the next octave, for 57. In D major, 60 goes to 61, because the equally near 59
    // belongs to the octave below. 127 would become 128, above the MIDI range, so 12 comes off:
    // 116.
    const struct
    {
        const char* why;
        int key, mode, noteKey, expected;
    } cases[] = {
        { "C# in C major: a tie between C and D goes to C", keyC, modeMajor, 61, 60 },
        { "B3 is in C major", keyC, modeMajor, 59, 59 },
        { "F#4 in C major", keyC, modeMajor, 66, 65 },
        { "B3 in the Gong mode goes down to A3: no wrap to the next C", keyC, modeGong, 59, 57 },
        { "C4 in D major goes up to C#4", keyD, modeMajor, 60, 61 },
        { "G9 in Ab pentatonic would be 128: an octave lower", 8, modeGong, 127, 116 },
    };

    recordReports();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto& pad = padWith (0, { { 1, c.noteKey, 0, 96 }, { 2, 62, 96, 192 } });
        showNothing();
        show (pad);
        // Taken after the clip is shown, so that the difference below counts the snap alone.
        const auto stepsBefore = processor->undoManager.getNumSnapshots();
        reports.clear();

        snap (true, c.key, c.mode);

        EXPECT_EQ (pad.notes[0]->nKey, c.expected);
        EXPECT_EQ (buttonFor (1)->note.nKey, c.expected) << "the button's copy";
        EXPECT_EQ (buttonFor (1)->getY(), grid().getMapping().keyToY (c.expected)) << "laid out on its new row";
        // Note 2's key 62 is already in C major, so a count of two there shows that unmoved notes
        // are reported as well.
        ASSERT_EQ (reports.size(), 2u) << "every chosen note is reported";
        EXPECT_EQ (reports[0].kind, noteChanged);
        EXPECT_EQ (reports[0].key, c.expected);
        EXPECT_EQ (processor->undoManager.getNumSnapshots(), stepsBefore + 1) << "one undo step";
    }
}

TEST_F (PitchToolHandlersTest, KeySnapOfTheSelectionLeavesTheOtherNotes)
{
    // Note 2's 63 is outside C major and would move if it were snapped, so its unchanged key
    // proves that it was passed over.
    auto& pad = padWith (0, { { 1, 61, 0, 96 }, { 2, 63, 96, 192 }, { 3, 66, 192, 288 } });
    show (pad);
    const auto stepsBefore = processor->undoManager.getNumSnapshots();
    recordReports();

    // Only-selected with nothing selected: nothing at all, not even an undo step.
    snap (false, keyC, modeMajor);
    EXPECT_EQ (keysOf (pad.notes), (juce::Array<int> { 61, 63, 66 }));
    EXPECT_TRUE (reports.empty());
    EXPECT_EQ (processor->undoManager.getNumSnapshots(), stepsBefore);

    // Chosen against the clip's order, so that the first report tells selection order from clip
    // order.
    select ({ 3, 1 });
    snap (false, keyC, modeMajor);
    EXPECT_EQ (keysOf (pad.notes), (juce::Array<int> { 60, 63, 65 }));
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (reports[0].id, 3) << "in selection order";
    EXPECT_EQ (processor->undoManager.getNumSnapshots(), stepsBefore + 1);

    // A mode without a scale changes nothing and raises nothing.
    reports.clear();
    snap (true, keyC, 30);
    EXPECT_EQ (keysOf (pad.notes), (juce::Array<int> { 60, 63, 65 }));
    EXPECT_TRUE (reports.empty());
    EXPECT_EQ (processor->undoManager.getNumSnapshots(), stepsBefore + 1);

    // Ctrl+Z brings the old keys back into the clip and its buttons.
    grid().undoRedoNotes (true);
    EXPECT_EQ (keysOf (pad.notes), (juce::Array<int> { 61, 63, 66 }));
    EXPECT_EQ (buttonFor (3)->note.nKey, 66);
}

TEST_F (PitchToolHandlersTest, MirroredKeysAreNewNotesReportedAsDeletedAndAdded)
{
    auto& pad = padWith (0, { { 1, 60, 0, 96 }, { 2, 64, 96, 192 }, { 3, 67, 192, 288 } });
    show (pad);
    recordReports();

    grid().keyPressed (juce::KeyPress ('E'));

    // With nothing selected the whole clip turns over between its lowest and highest key: 60 + 67
    // = 127, so 64 becomes 127 - 64 = 63.
    EXPECT_EQ (keysOf (pad.notes), (juce::Array<int> { 67, 63, 60 }));
    ASSERT_EQ (reports.size(), 6u);

    std::set<int> newIds;
    // Reports come in pairs, one pair per note in clip order: index 2i is the deletion, 2i + 1 the
    // addition.
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& deleted = reports[2 * i];
        const auto& added = reports[2 * i + 1];
        EXPECT_EQ (deleted.kind, noteDeleted);
        EXPECT_EQ (deleted.id, (int) i + 1) << "deleted under its old id";
        EXPECT_EQ (added.kind, noteAdded);
        EXPECT_EQ (added.key, deleted.key);
        EXPECT_EQ (pad.notes[(int) i]->id, added.id) << "the clip note takes the new id";
        newIds.insert (added.id);

        auto* button = buttonFor (added.id);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->note.nKey, added.key);
        EXPECT_EQ (button->getY(), grid().getMapping().keyToY (added.key));
    }

    EXPECT_EQ (newIds.count (1) + newIds.count (2) + newIds.count (3), 0u);
    EXPECT_EQ (newIds.size(), 3u);
    EXPECT_EQ (keysOf (processor->undoManager.getCurrentSnapshot()->getNotes()), (juce::Array<int> { 67, 63, 60 }))
        << "the grid committed the mirror";
}

TEST_F (PitchToolHandlersTest, MirroredTimesTurnTheClipOrTheSelectionAround)
{
    // Returns the starts in the clip's note order, which the mirror leaves as it was, so the
    // results need not rise.
    const auto startsAfterMirror = [this] (const std::vector<testNotes::NoteSpec>& notes, std::initializer_list<int> selected)
    {
        auto& pad = padWith (0, notes);
        showNothing();
        show (pad);
        select (selected);
        grid().insertGeneratedNotes (1);

        std::vector<double> starts;
        for (const auto* note : pad.notes)
        {
            starts.push_back (note->dStartTime);
            const auto* button = buttonFor (note->id);
            // EXPECT with a null check is used because ASSERT needs a function that returns void.
            EXPECT_NE (button, nullptr);

            if (button != nullptr)
            {
                EXPECT_EQ (button->getX(), grid().getMapping().tickToX (note->dStartTime)) << "moved with its note";
            }
        }
        return starts;
    };

    // The first clip ends at 288, so 0-96 becomes 192-288 and the other way round. The second is
    // turned between tick 0 and its end at 200, which moves the silence in front of the note
    // behind it.
    EXPECT_EQ (startsAfterMirror ({ { 1, 60, 0, 96 }, { 2, 62, 192, 288 } }, {}), (std::vector<double> { 192, 0 }));
    EXPECT_EQ (startsAfterMirror ({ { 1, 60, 100, 200 } }, {}), (std::vector<double> { 0 }));

    auto& pad = padWith (0, { { 1, 60, 100, 200 }, { 2, 62, 0, 96 } });
    showNothing();
    show (pad);
    select ({ 1 });
    recordReports();
    grid().insertGeneratedNotes (1);
    // A selection turns inside its own span, here 100 to 200, which puts a lone note back on
    // itself. The whole clip's span of 0 to 200 would have moved it to 0.
    EXPECT_EQ (pad.notes[0]->dStartTime, 100.0) << "one selected note keeps its times";
    EXPECT_EQ (pad.notes[0]->dEndTime, 200.0);
    EXPECT_NE (pad.notes[0]->id, 1) << "but is a new note";
    ASSERT_EQ (reports.size(), 2u);
    EXPECT_EQ (pad.notes[1]->id, 2) << "an unselected note is left alone";
}

TEST_F (PitchToolHandlersTest, ChordFinderOpensForTwoToSixNotes)
{
    struct Recorder final : PitchToolHandlersContext
    {
        explicit Recorder (NoteGrid& g) : grid (g) {}
        NoteGrid* findNoteGrid() override { return &grid; }
        juce::Array<MidiClipButton*> findPads() override { return {}; }
        juce::String text (const char* textId) override { return config::utils::interfaceText (nullptr, textId); }
        void showGridBubble (const juce::String& text) override { bubbles.add (text); }
        void carryNoteCurves (int, const std::vector<ltMidi::PadCurveStore::IdChange>&) override {}

        NoteGrid& grid;
        juce::StringArray bubbles;
    } recorder (grid());

    PitchToolHandlers tools (recorder);
    tools.chordFinderBase = "https://chords.test/";
    juce::StringArray opened;
    auto launches = true;
    // Captures by reference, so the return value follows later changes of launches; false plays a
    // browser that did not start.
    tools.launchBrowser = [&] (const juce::URL& page)
    {
        opened.add (page.toString (true));
        return launches;
    };

    auto& pad = padWith (0, { { 1, 60 }, { 2, 64 }, { 3, 67 }, { 4, 66 }, { 5, 69 }, { 6, 71 }, { 7, 74 } });
    show (pad);

    select ({ 1 });
    tools.openChordLookup();
    EXPECT_TRUE (opened.isEmpty() && recorder.bubbles.isEmpty()) << "one note is no chord";

    // Joins the earlier selection, making it notes 1, 4 and 2, hence C, F# and E in that order.
    select ({ 4, 2 });
    tools.openChordLookup();
    EXPECT_EQ (opened, juce::StringArray ("https://chords.test/findnotes_en.php?n1=C&n2=F%23&n3=E&strict=1"));

    launches = false;
    tools.openChordLookup();
    EXPECT_EQ (recorder.bubbles, juce::StringArray (config::utils::interfaceText (nullptr, "132")));

    // Four more notes make seven, one above the limit.
    select ({ 3, 5, 6, 7 });
    opened.clear();
    recorder.bubbles.clear();
    tools.openChordLookup();
    EXPECT_TRUE (opened.isEmpty()) << "seven notes open nothing";
    EXPECT_EQ (recorder.bubbles, juce::StringArray (config::utils::interfaceText (nullptr, "131")));
}
