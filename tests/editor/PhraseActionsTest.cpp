/*
 * Runs the grid's phrase commands, the phrase maker and the package import through the whole
 * editor. A test puts notes on a pad, shows them, selects buttons by note id and raises an action.
 * It then reads the outcome from the pad's notes, the button manager's stored rhythm, tones and
 * phrase text, the undo snapshots and the recorded bubbles. Extracting fills the manager's stores
 * and pasting reads them back, so an extraction has to come first. The hooks that watchEditor sets
 * belong to one editor and must be set again after another is opened.
 */
#include "tests/editor/GridEditFixture.h"
#include "tests/phrase/PackageQueries.h"

#include "core/InterfaceText.h"
#include "editor/PhraseBindings.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/phrasePad2.h"
#include "phrase/sqliteManager.h"
#include "pianoroll/GridGeometry.h"

#include <vector>

/**
    The grid's phrase commands, the phrase maker's filling and the package import, on the
    real editor with small clips on its pads.
*/
class PhraseActionsTest : public GridEditFixture
{
protected:
    using Action = NoteGridEventModel::enum_phraseAction;

    void SetUp() override
    {
        GridEditFixture::SetUp();
        watchEditor();
    }

    /** The editor's clock and bubbles under the test's control. */
    void watchEditor()
    {
        // The clock reads nowMs at each call, so a test moves time by changing the member.
        editor->getGridEditCommit().clockMs = [this] { return nowMs; };
        editor->showBubbleMessage = [this] (juce::Component* target, juce::String message)
        {
            // Target and text are appended together, so their indices match until a test clears
            // one of the lists.
            bubbleTargets.push_back (target);
            bubbles.add (message);
        };
    }

    /** Shows a pad's clip of `clipTicks` ticks at `ticksPerQuarter`. */
    void showClip (MidiClipButton& pad, int clipTicks, int ticksPerQuarter)
    {
        // The order is fixed: pad index first, the clip's length fourth and the ticks per quarter
        // seventh.
        juce::Array<int> params { pad.padIndex, 4, 4, clipTicks, 127, 0, ticksPerQuarter, 120, 0 };
        grid().loadNotesIntoGrid (pad.notes, params);
    }

    // Fills the selection in the order of the ids given, which the paste and sorting tests rely
    // on. It writes the array directly and leaves the buttons' own state alone.
    void select (std::initializer_list<int> noteIds)
    {
        auto& selection = grid().noteButtonManager.userSelectedArray;
        selection.clear();

        for (const auto id : noteIds)
            selection.add (buttonFor (id));
    }

    /** One action, as a later moment than the last, so each commit can be its own step. */
    void act (Action action)
    {
        nowMs += 1000;
        grid().onPhraseAction (action);
    }

    // Returns the pad's own note, or null when the id is missing. Callers dereference the result
    // at once, so they must ask for an id that the pad holds.
    const ltMidi::ltMidiNote* clipNote (MidiClipButton& pad, int id)
    {
        for (const auto* note : pad.notes)
            if (note->id == id)
                return note;

        return nullptr;
    }

    // Tests compare this with a count taken earlier, because showing clips may already have left
    // snapshots.
    int snapshots() const { return processor->undoManager.getNumSnapshots(); }

    // Expected messages are looked up by id, so the tests do not depend on their wording.
    juce::String text (const char* id) const { return config::utils::interfaceText (editor.get(), id); }

    juce::int64 nowMs = 1'000'000;
    juce::StringArray bubbles;
    std::vector<juce::Component*> bubbleTargets;
};

// Each entry begins with the key's distance from the earliest note, here 0, 4 and 7 for keys 60,
// 64 and 67, and ends with start and length in ticks. A length of 96 ticks at 96 per quarter is
// 0.25 of a whole note. Between two notes stands a rest, marked by 8 in the fourth field; where
// the gap is zero it has no ticks and is written as 0.0078125, which is 1/128.
TEST_F (PhraseActionsTest, SelectionTextIsWrittenInTimeOrder)
{
    auto& pad = padWith (0, { { 1, 67, 192, 288 }, { 2, 60, 0, 96 }, { 3, 64, 96, 192 } });
    show (pad);
    // Selected out of time order on purpose, so that the sorting shows.
    select ({ 1, 3, 2 });

    EXPECT_EQ (editor->Phrase_ltNotes2PhraseDataString(),
               "0,100,0.25,0,0,0,96;4,100,0.0078125,8,0,96,0;4,100,0.25,0,0,96,96;7,100,0.0078125,8,0,192,0;7,100,0.25,0,0,192,96");

    const auto& selection = grid().noteButtonManager.userSelectedArray;
    EXPECT_EQ (selection[0]->noteId, 2) << "sorted by start as a side effect";
    EXPECT_EQ (selection[2]->noteId, 1);

    // An empty selection gives an empty text, not an error.
    select ({});
    EXPECT_EQ (editor->Phrase_ltNotes2PhraseDataString(), "");
}

TEST_F (PhraseActionsTest, ExtractsKeepCopiesAndMakeNoUndoStep)
{
    auto& pad = padWith (0, { { 1, 60, 0, 96 }, { 2, 64, 96, 192 }, { 3, 67, 192, 288 } });
    show (pad);
    const auto before = snapshots();
    auto& manager = grid().noteButtonManager;

    select ({ 1, 2 });
    act (Action::CopyRhythm);
    select ({ 2, 3 });
    act (Action::CopyTones);
    act (Action::CopyPhrase);

    ASSERT_EQ (manager.rhythmNotes.size(), 2);
    EXPECT_EQ (manager.rhythmNotes[1]->dStartTime, 96.0);
    EXPECT_NE (manager.rhythmNotes[1]->id, 2) << "a copy with a fresh id";
    ASSERT_EQ (manager.toneNotes.size(), 2);
    EXPECT_EQ (manager.toneNotes[1]->nKey, 67);
    // Distances count from key 64, so 67 becomes 3, while the starts stay the clip's own 96 and
    // 192 and are not moved to zero.
    EXPECT_EQ (manager.phraseClipboard, "0,100,0.25,0,0,96,96;3,100,0.0078125,8,0,192,0;3,100,0.25,0,0,192,96");
    EXPECT_EQ (manager.sourceTicksPerQuarter, 96);

    // One selected note is no phrase: the clipboard keeps what it had.
    select ({ 1 });
    act (Action::CopyPhrase);
    EXPECT_EQ (manager.phraseClipboard.substring (0, 6), "0,100,");
    // The extracts fill the manager's stores and leave both the clip and its history unchanged.
    EXPECT_EQ (snapshots(), before);
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 60, 64, 67 }));
}

TEST_F (PhraseActionsTest, ApplyRhythmRepeatsTheRhythmEveryWholeQuarterSpan)
{
    // The rhythm: two sounding notes around a muted one, 144 ticks long, so it repeats
    // every two quarters.
    auto& source = padWith (1, { { 11, 60, 0, 48, 1, 50 }, { 12, 60, 48, 96, 1, 70 }, { 13, 60, 96, 144, 1, 60 } });
    show (source);
    // Muted notes take no part in a rhythm, so the velocity 70 must not turn up in the result.
    buttonFor (12)->note.isMute = true;
    select ({ 11, 12, 13 });
    act (Action::CopyRhythm);

    auto& pad = padWith (0, { { 1, 60, 24, 30 }, { 2, 62, 50, 60 }, { 3, 64, 70, 80 }, { 4, 65, 90, 95 }, { 5, 67, 100, 101 } });
    // The clip is made 768 ticks long because the fifth pasted note ends at 456.
    showClip (pad, 768, 96);
    const auto before = snapshots();
    select ({ 1, 2, 3, 4, 5 });
    act (Action::PasteRhythm);

    struct Expected { int id; double start, end; int velocity; };
    // The first selected note's start, 24, is the anchor. The rhythm's sounding notes lie at 0 and
    // 96, and the 144-tick span rounds up to 192. The targets therefore start at 24, 24 + 96, 24 +
    // 192, 24 + 192 + 96 and 24 + 384, each 48 ticks long, with velocities 50 and 60 in turn.
    const Expected expected[] { { 1, 24, 72, 50 }, { 2, 120, 168, 60 }, { 3, 216, 264, 50 }, { 4, 312, 360, 60 }, { 5, 408, 456, 50 } };
    const auto mapping = grid().getMapping();

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.id);
        const auto* note = clipNote (pad, e.id);
        EXPECT_EQ (note->dStartTime, e.start);
        EXPECT_EQ (note->dEndTime, e.end);
        EXPECT_EQ (note->nVelocity, e.velocity);
        // The buttons must follow their notes at once, without the clip being loaded again.
        EXPECT_EQ (buttonFor (e.id)->getX(), mapping.tickToX (e.start));
        EXPECT_EQ (buttonFor (e.id)->getRight(), mapping.tickToX (e.end));
    }

    EXPECT_EQ (snapshots(), before + 1) << "one undo step";

    // Taken at 48 ticks per quarter, the same rhythm is stretched twice as far.
    grid().noteButtonManager.sourceTicksPerQuarter = 48;
    select ({ 1, 2 });
    act (Action::PasteRhythm);
    // The factor is 96 / 48 = 2, so the length of 48 becomes 96 and the second note's distance of
    // 96 becomes 192.
    EXPECT_EQ (clipNote (pad, 1)->dEndTime, 24 + 96.0);
    EXPECT_EQ (clipNote (pad, 2)->dStartTime, 24 + 192.0);
    EXPECT_EQ (snapshots(), before + 2);
}

TEST_F (PhraseActionsTest, ApplyRhythmThatPlacesNothingStopsAndAResolutionOfZeroIsRefused)
{
    auto& pad = padWith (0, { { 1, 60, 0, 96 }, { 2, 62, 96, 192 }, { 3, 64, 192, 288 } });
    show (pad);
    auto& manager = grid().noteButtonManager;
    const auto before = snapshots();

    // Two notes of no length: no selected note can take them.
    juce::OwnedArray<ltMidi::ltMidiNote> empty;
    for (const auto start : { 0.0, 48.0 })
    {
        auto* note = empty.add (new ltMidi::ltMidiNote());
        // Start and end are equal, which gives a length of zero.
        note->dStartTime = note->dEndTime = start;
    }

    manager.CopyUseRhythm (96, empty);
    select ({ 1, 2, 3 });
    act (Action::PasteRhythm);
    // A rhythm that places nothing ends quietly: no note moves, no undo step appears and no bubble
    // is shown.
    EXPECT_EQ (clipNote (pad, 2)->dStartTime, 96.0);
    EXPECT_EQ (snapshots(), before);
    EXPECT_TRUE (bubbles.isEmpty());

    select ({ 1, 2 });
    act (Action::CopyRhythm);
    // Set after the extraction, which writes this value itself. The rhythm is valid now, so the
    // refusal can come from the resolution alone.
    manager.sourceTicksPerQuarter = 0;
    select ({ 2, 3 });
    act (Action::PasteRhythm);
    // The whole list is compared, so this is the one message of the test.
    EXPECT_EQ (bubbles, juce::StringArray (PhraseBindings::corruptPhraseText));
    EXPECT_EQ (clipNote (pad, 3)->dStartTime, 192.0);
    EXPECT_EQ (snapshots(), before);
}

TEST_F (PhraseActionsTest, ApplyTonesGivesKeysInOrderWithinTheKeyboard)
{
    auto& pad = padWith (0, { { 1, 60, 0, 96 }, { 2, 60, 96, 192 }, { 3, 60, 192, 288 }, { 4, 60, 288, 384 }, { 5, 61, 384, 480 } });
    show (pad);
    const auto before = snapshots();

    juce::OwnedArray<ltMidi::ltMidiNote> tones;
    // Two of the three keys lie outside 0 to 127, so 140 is applied as 127 and -5 as 0.
    for (const auto key : { 62, 140, -5 })
        tones.add (new ltMidi::ltMidiNote())->nKey = key;

    grid().noteButtonManager.CopyUseTones (96, tones);
    select ({ 1, 2, 3, 4, 5 });
    act (Action::PasteTones);

    // Three tones serve the first three notes; the fourth and fifth keep their 60 and 61.
    EXPECT_EQ (keysOf (pad.notes), juce::Array<int> ({ 62, 127, 0, 60, 61 })) << "tones do not repeat";
    EXPECT_EQ (buttonFor (2)->getY(), grid().getMapping().keyToY (127));
    EXPECT_EQ (snapshots(), before + 1);
}

// The phrase's first note falls on the selected note and is not added again, so a phrase of two
// notes brings one new note. Its key is the selected 50 plus the distance 67 - 60 = 7.
TEST_F (PhraseActionsTest, ApplyPhraseInsertsTheExtractedPhraseAsOneStep)
{
    auto& pad = padWith (0, { { 1, 60, 0, 48 }, { 2, 67, 96, 144 }, { 3, 50, 192, 240 } });
    show (pad);
    select ({ 1, 2 });
    act (Action::CopyPhrase);

    const auto before = snapshots();
    select ({ 3 });
    act (Action::PastePhrase);

    ASSERT_EQ (pad.notes.size(), 4);
    const auto* added = pad.notes[3];
    EXPECT_EQ (added->nKey, 50 + 7);
    // The phrase's 96 ticks are scaled from the clip's 96 per quarter to the processor's
    // resolution: at 960 per quarter the note would start at 192 + 960 = 1152. The float step
    // belongs to the expected value, because doubles are compared exactly here.
    EXPECT_EQ (added->dStartTime, 192 + 96.0 * (float) (processor->ticksPerQuarter.load() / 96.0))
        << "the phrase at the processor's resolution, behind the selected note";
    EXPECT_EQ (snapshots(), before + 1);

    // Nothing selected: nothing happens.
    select ({});
    act (Action::PastePhrase);
    EXPECT_EQ (pad.notes.size(), 4);
}

// The preview counts ticks from the first selected note, so 480, 720 and 960 become 0, 240 and
// 480. The two rests of no length share their start with the note that follows, which gives five
// entries.
TEST_F (PhraseActionsTest, MakerRequestShowsTheSelectionFromTickZero)
{
    auto& pad = padWith (0, { { 1, 60, 480, 720 }, { 2, 62, 720, 960 }, { 3, 64, 960, 1200 } });
    showClip (pad, 1920, 480);
    select ({ 1, 2, 3 });

    grid().requestShowPanel (NoteGridEventModel::MakePhrasePanel, true, {});

    auto& maker = editor->getPhraseMaker();
    EXPECT_TRUE (maker.isVisible());
    ASSERT_NE (maker.previewPad, nullptr);
    juce::Array<int> starts;

    for (const auto* p : maker.previewPad->notes)
        starts.add (p->startTick);

    EXPECT_EQ (starts, juce::Array<int> ({ 0, 240, 240, 480, 480 })) << "notes and the rests between them";
    // The stored text, unlike the preview, keeps the clip's own start of 480. 240 ticks at 480 per
    // quarter are 0.125 of a whole note.
    EXPECT_TRUE (maker.previewPad->model->phease.startsWith ("0,100,0.125,0,0,480,240;"));
    EXPECT_EQ (maker.previewPad->model->ex1, 480);
    EXPECT_EQ (maker.previewPad->model->typeTagID, 1);
    EXPECT_EQ (maker.previewPad->phraseName, editor->getPhraseWindow().lastPhraseName);

    grid().requestShowPanel (NoteGridEventModel::MakePhrasePanel, false, {});
    EXPECT_FALSE (maker.isVisible());
}

// Text 185 answers a save that goes through, 187 a second save under the same name, and 223 the
// same notes under a new name. Refused saves must leave no row behind, neither in the database nor
// in the list.
TEST_F (PhraseActionsTest, ASavedPhraseStaysOneCopyAcrossEditorsAndReopenings)
{
    const auto factory = juce::File (ltPhrase::sqliteManager::getFactorDbPath());
    // Reads the database file directly, so the count does not depend on what an editor holds in
    // memory.
    const auto countNamed = [&factory] (const char* name)
    { return packageQueries::number (factory, juce::String ("select count(*) from Phrases where phraseName = '") + name + "'"); };

    const auto saveSelection = [this] (const char* name)
    {
        auto& pad = padWith (0, { { 1, 60, 0, 96 }, { 2, 72, 96, 192 }, { 3, 65, 288, 384 } });
        show (pad);
        select ({ 1, 2, 3 });
        grid().requestShowPanel (NoteGridEventModel::MakePhrasePanel, true, {});
        editor->getPhraseMaker().nameEditor.setText (name, false);
        editor->getPhraseMaker().createPhrase();
        // The bubbles pile up over the calls, so the last one belongs to this save.
        return bubbles.isEmpty() ? juce::String() : bubbles[bubbles.size() - 1];
    };

    EXPECT_EQ (saveSelection ("Only once"), text ("185"));
    EXPECT_EQ (saveSelection ("Only once"), text ("187"));

    openEditor();
    // Without this, the new editor's bubbles would go unrecorded and saveSelection would return
    // the old 187, which the next check would accept.
    watchEditor();
    EXPECT_EQ (saveSelection ("Only once"), text ("187"));
    EXPECT_EQ (saveSelection ("Under another name"), text ("223"));
    EXPECT_EQ (countNamed ("Only once"), 1);
    EXPECT_EQ (countNamed ("Under another name"), 0);

    auto& window = editor->getPhraseWindow();
    ASSERT_TRUE (window.store.openFactoryPackage());
    // Reloads the rows from the package just opened, so that the count below reflects what was
    // stored.
    window.phrasePanel.updatePhraseData();
    int listed = 0;

    for (const auto* row : window.phrasePanel.phrases)
        listed += row->phraseName == "Only once" ? 1 : 0;

    EXPECT_EQ (listed, 1);
}

//==============================================================================
/** Packages dropped on the grid, copied into the phrase folder. */
class PhraseImportTest : public PhraseActionsTest
{
protected:
    void SetUp() override
    {
        PhraseActionsTest::SetUp();
        // Packages are made outside the phrase folder, so an import has to copy a file from one
        // folder to another.
        outside = home.getChildFile ("downloads");
        ASSERT_TRUE (outside.createDirectory().wasOk());
    }

    juce::File phraseFolder() const { return juce::File (ltPhrase::sqliteManager::getPhraseDbFolderPath()); }

    juce::File makePackage (const juce::String& name)
    {
        ltPhrase::sqliteManager store;
        const auto file = outside.getChildFile (name + ".pfs");
        // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a
        // function that returns a file.
        EXPECT_TRUE (store.createPackage (file.getFullPathName(), name));
        return file;
    }

    void drop (juce::File file) { grid().importPhrasePackage (file); }

    juce::StringArray listedPackages()
    {
        juce::StringArray names;
        auto& box = editor->getPhraseWindow().packageList.packageBox;

        for (int i = 0; i < box.getNumItems(); ++i)
            names.add (box.getItemText (i));

        return names;
    }

    juce::File outside;
};

TEST_F (PhraseImportTest, APackageIsCopiedAndListed)
{
    const auto strings = makePackage ("strings");
    drop (strings);

    const auto imported = phraseFolder().getChildFile ("strings.pfs");
    EXPECT_EQ (bubbles, juce::StringArray (text ("252")));
    EXPECT_EQ (bubbleTargets[0], &grid());
    // Compared byte by byte, so a copy that is cut short or altered would show.
    EXPECT_EQ (readBytes (imported), readBytes (strings));
    EXPECT_TRUE (listedPackages().contains ("strings"));
    EXPECT_TRUE (strings.existsAsFile()) << "the dropped file stays where it was";
}

TEST_F (PhraseImportTest, RefusalsLeaveThePhraseFolderAsItWas)
{
    const auto folderState = [this]
    {
        juce::StringArray state;
        // Each entry holds name, size and a hash of the contents. A leftover partial copy adds an
        // entry, and an overwritten file changes its hash.
        for (const auto& f : phraseFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
            state.add (f.getFileName() + ":" + juce::String (f.getSize()) + ":" + juce::String::toHexString (readBytes (f).toBase64Encoding().hashCode64()));
        // The order of a directory listing is not fixed, so the entries are sorted before two
        // states are compared.
        state.sort (false);
        return state;
    };

    const auto renamedText = outside.getChildFile ("notes.pfs");
    ASSERT_TRUE (renamedText.replaceWithText ("not a package"));
    const auto sameName = makePackage ("factory");
    const auto strings = makePackage ("strings");

    struct Case
    {
        const char* why;
        juce::File dropped;
        juce::String expected;
        // Left empty, it keeps the copying function already in place; otherwise it takes the
        // source and the target and reports success.
        std::function<bool (const juce::File&, const juce::File&)> writer;
    };

    const Case cases[] {
        { "a text file named like a package", renamedText, text ("64") + renamedText.getFullPathName(), {} },
        { "a package of a name the folder has", sameName, "[factory] " + text ("251"), {} },
        { "a copy that fails halfway", strings, text ("70"),
          [] (const juce::File& from, const juce::File& to)
          {
              // Leaves a partial target of 100 characters and reports failure, so the import has
              // to remove what was written.
              to.replaceWithText (from.loadFileAsString().substring (0, 100));
              return false;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto before = folderState();
        bubbles.clear();

        if (c.writer)
            editor->getPhraseActions().copyPackage = c.writer;

        drop (c.dropped);
        EXPECT_EQ (bubbles, juce::StringArray (c.expected));
        EXPECT_EQ (folderState(), before);
    }

    EXPECT_FALSE (listedPackages().contains ("strings"));
}
