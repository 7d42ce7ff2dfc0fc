/*
 * Covers splitting notes at two levels: first the plain arithmetic that parses a count, plans
 * equal pieces and cuts a span at a tick, then the live preview driven through the tool strip. In
 * the preview, a typed count hides and mutes the selected source notes and adds temporary piece
 * buttons along with clip notes. Cancel removes the pieces and brings the sources back, while
 * Confirm deletes the split sources and turns the pieces into ordinary selected notes. The fixture
 * records the callbacks, so the tests can check both the final state and what was reported on the
 * way.
 */
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteSplitPreview.h"
#include "pianoroll/NoteSplitting.h"
#include "pianoroll/noteToolComponent.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using pianoroll::GridMapping;
using pianoroll::PixelBox;
using pianoroll::TickSpan;

// Leading blanks and a sign are accepted, reading stops at the first character that is not a
// digit, and text without a number gives 0. Values beyond the int range are clamped to its limits
// instead of wrapping.
TEST (NoteSplittingTest, CountIsReadLikeAtoi)
{
    struct Case { const char* text; int expected; };

    const Case cases[] = {
        { "4", 4 }, { "40", 40 }, { "007", 7 }, { "", 0 }, { "abc", 0 }, { "  7x", 7 }, { "-3", -3 },
        { "+5", 5 }, { "0", 0 }, { "99999999999", std::numeric_limits<int>::max() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (pianoroll::parseSplitCount (c.text), c.expected);
    }
}

// The pitch is the button width divided by the count in whole pixels, and each piece is one pixel
// narrower than the pitch, which leaves a gap before the next. For 120 pixels in four the pitch is
// 30, so pieces are 29 pixels wide and start at 0, 30, 60 and 90. With 122 pixels the pitch is
// still 30 and the last two pixels go unused.
TEST (NoteSplittingTest, EqualSplitPiecesAndTheirButtons)
{
    struct Piece { double start, end; PixelBox box; };
    struct Case { const char* why; double start; int key; int widthPx; int count; GridMapping mapping; std::vector<Piece> expected; };

    // At zoom 1 a pixel is one tick and a key row is 20 pixels high, so key 60 lies at y = (127 -
    // 60) * 20 = 1340. At the second mapping a pixel is half a tick and a row is 10 pixels, so a
    // 59-pixel piece lasts 29.5 ticks.
    const auto zoom1 = GridMapping::forClip (240, 1.0f, 1.0f);
    const auto zoom2 = GridMapping::forClip (240, 2.0f, 0.5f);

    const Case cases[] = {
        { "0..120 in four at zoom 1", 0, 60, 120, 4, zoom1,
          { { 0, 29, { 0, 1340, 29, 20 } }, { 30, 59, { 30, 1340, 29, 20 } },
            { 60, 89, { 60, 1340, 29, 20 } }, { 90, 119, { 90, 1340, 29, 20 } } } },
        { "zoom 2 halves the ticks of a pixel", 0, 127, 240, 4, zoom2,
          { { 0, 29.5, { 0, 0, 59, 10 } }, { 30, 59.5, { 60, 0, 59, 10 } },
            { 60, 89.5, { 120, 0, 59, 10 } }, { 90, 119.5, { 180, 0, 59, 10 } } } },
        { "leftover pixels stay uncovered", 10, 0, 122, 4, zoom1,
          { { 10, 39, { 10, 2540, 29, 20 } }, { 40, 69, { 40, 2540, 29, 20 } },
            { 70, 99, { 70, 2540, 29, 20 } }, { 100, 129, { 100, 2540, 29, 20 } } } },
        { "two-pixel pitch gives one-tick pieces", 0, 60, 6, 3, zoom1,
          { { 0, 1, { 0, 1340, 1, 20 } }, { 2, 3, { 2, 1340, 1, 20 } }, { 4, 5, { 4, 1340, 1, 20 } } } },
        { "pieces before tick 0 are left out", -60, 60, 120, 4, zoom1,
          { { 0, 29, { 0, 1340, 29, 20 } }, { 30, 59, { 30, 1340, 29, 20 } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto plan = pianoroll::planEqualSplit (c.start, c.key, c.widthPx, c.count, c.mapping);
        // These two are ASSERTs because the loop below indexes plan.pieces by the expected size
        // and would read past the end of a shorter plan.
        ASSERT_FALSE (plan.isTooShort);
        ASSERT_EQ (plan.pieces.size(), c.expected.size());

        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            SCOPED_TRACE ((int) i);
            EXPECT_DOUBLE_EQ (plan.pieces[i].span.startTick, c.expected[i].start);
            EXPECT_DOUBLE_EQ (plan.pieces[i].span.endTick, c.expected[i].end);
            EXPECT_EQ (plan.pieces[i].box, c.expected[i].box);
            EXPECT_GT (plan.pieces[i].span.lengthTicks(), 0.0);
        }
    }
}

// One pixel of the pitch is the gap, so a pitch of 1 would leave a piece of no width and no
// length; 2 is the smallest that works. The refusal covers the whole split: the flag is set and no
// partial list of pieces comes back.
TEST (NoteSplittingTest, PiecesNarrowerThanTwoPixelsMakeTheSplitTooShort)
{
    struct Case { const char* why; int widthPx; int count; GridMapping mapping; };

    const Case cases[] = {
        { "pitch below one pixel", 120, 121, GridMapping::forClip (240, 1.0f, 1.0f) },
        { "one-pixel pitch would give empty notes", 120, 120, GridMapping::forClip (240, 1.0f, 1.0f) },
        { "negative count", 120, -3, GridMapping::forClip (240, 1.0f, 1.0f) },
        { "zero count", 120, 0, GridMapping::forClip (240, 1.0f, 1.0f) },
        { "zero-width button", 0, 2, GridMapping::forClip (240, 1.0f, 1.0f) },
        { "clip without length", 120, 4, GridMapping::forClip (0, 1.0f, 1.0f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto plan = pianoroll::planEqualSplit (0.0, 60, c.widthPx, c.count, c.mapping);
        EXPECT_TRUE (plan.isTooShort);
        EXPECT_TRUE (plan.pieces.empty());
    }
}

// A cut on either edge would make one part empty, so it yields no value, just like a tick outside
// the note.
TEST (NoteSplittingTest, SplitAtTickOnlyStrictlyInsideTheNote)
{
    struct Case { const char* why; TickSpan note; double tick; bool splits; };

    const Case cases[] = {
        { "inside", { 10, 50 }, 30, true },
        { "fraction inside", { 10, 50 }, 10.5, true },
        { "at the start", { 10, 50 }, 10, false },
        { "at the end", { 10, 50 }, 50, false },
        { "before", { 10, 50 }, 5, false },
        { "after", { 10, 50 }, 60, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto parts = pianoroll::splitSpanAt (c.note, c.tick);
        ASSERT_EQ (parts.has_value(), c.splits);

        if (parts)
        {
            // The two parts meet at the cut without a gap, unlike the pieces of an equal split:
            // 10..50 cut at 30 gives 10..30 and 30..50.
            EXPECT_EQ (parts->first, (TickSpan { c.note.startTick, c.tick }));
            EXPECT_EQ (parts->second, (TickSpan { c.tick, c.note.endTick }));
        }
    }
}

//==============================================================================
/** A bare grid: a component holding note buttons, its manager, clip and slots, and the tool
    strip wired to a NoteSplitPreview as the grid wires it. */
class NoteSplitPreviewTest : public ::testing::Test
{
protected:
    NoteSplitPreviewTest()
    {
        zoom.zoomX = 1.0f;
        zoom.zoomY = 1.0f;
        grid.setBounds (0, 0, 2000, 2600);
        grid.addChildComponent (tool);
        grid.addAndMakeVisible (playCursor);

        slots.onGridNoteEdited = [this] (ltMidi::ltMidiNote* n, int kind)
        {
            // A null note is recorded as id -999, so such a report shows up in the comparisons
            // instead of crashing the test.
            edits.push_back ({ n != nullptr ? n->id : -999, kind });
        };
        slots.showBubbleMessageAt = [this] (juce::Rectangle<int> r, juce::String) { bubbles.push_back (r); };
        // The arguments of a commit are checked here, inside the callback, since the strip's
        // visibility at that very moment cannot be tested afterwards.
        slots.commitNoteEdit = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int ms, int index, juce::String text)
        {
            EXPECT_EQ (&notes, &clip);
            EXPECT_EQ (ms, 100);
            EXPECT_EQ (index, -1);
            EXPECT_TRUE (text.isEmpty());
            EXPECT_FALSE (tool.isVisible()) << "the strip is hidden before the commit";
            ++commits;
        };
    }

    // Pieces still in preview are deleted here, since editedArray holds them as raw pointers. The
    // grid then lets go of its remaining children before the members that hold them are destroyed.
    ~NoteSplitPreviewTest() override
    {
        clearPreEdit();
        grid.removeAllChildren();
    }

    /** A selected note button of `widthPx` pixels for a clip note from `start`. */
    NoteButton* addSelectedNote (int id, double start, int key, int widthPx)
    {
        // At zoom 1 a tick is a pixel, so the width in pixels also serves as the length in ticks.
        // The clip gets its own copy of the note, and the button is tied to it by the id alone,
        // which must therefore be unique within a test.
        const auto note = testNotes::make ({ id, key, start, start + widthPx, 3, 90 });
        clip.add (new ltMidi::ltMidiNote (note));

        const juce::Rectangle<int> rect ((int) start, (127 - key) * 20, widthPx, 20);
        auto* button = manager.buttons.add (new NoteButton (id, note, rect));
        button->tickScale = 240;
        button->isSelected = true;
        grid.addAndMakeVisible (button);
        button->setBounds (rect);
        manager.userSelectedArray.add (button);
        return button;
    }

    void typeCount (const juce::String& text)
    {
        // Passing false keeps the field from announcing the change, so the preview runs once,
        // through the direct call below.
        tool.countField.setText (text, false);
        preview.showPreview();
    }

    // Serves both as the preview's callback for dropping pieces and as the fixture's cleanup; with
    // no pieces it does nothing. It reports no edits itself, so the deletions counted in the tests
    // come from elsewhere.
    void clearPreEdit()
    {
        for (auto* piece : manager.editedArray)
        {
            // The clip note goes first, while the piece still exists to supply its id. The piece
            // then leaves the grid before it is deleted, and the array is emptied after the loop
            // so that no dangling pointers remain.
            pianoroll::removeNoteById (clip, piece->noteId);
            grid.removeChildComponent (piece);
            delete piece;
        }

        manager.editedArray.clear();
    }

    // Returns null for an id that is not in the clip, which the tests use to prove a deletion.
    const ltMidi::ltMidiNote* clipNote (int id) const { return pianoroll::findNoteById (clip, id); }

    int countEdits (int kind) const
    {
        return (int) std::count_if (edits.begin(), edits.end(), [kind] (const auto& e) { return e.second == kind; });
    }

    juce::Component grid;
    NoteGridEventModel slots;
    NoteButtonManager manager;
    WorldCoordinate zoom;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    juce::OwnedArray<ltMidi::ltMidiNote>* clipPointer = &clip;
    std::array<juce::int32, 9> params { 0, 4, 4, 240, 0, 0, 96, 120, 1 };
    config::Languge* language = nullptr;
    juce::Component playCursor;
    noteToolComponent tool { nullptr };
    std::vector<NoteButton*> bound;

    // Must stay below the members it is given, because members are constructed in order of
    // declaration and destroyed in reverse: the preview is built after them and goes before them.
    NoteSplitPreview preview { { grid, slots, manager, zoom, clipPointer, params, language, playCursor,
                                 [this] (NoteButton* b) { bound.push_back (b); },
                                 [this] { clearPreEdit(); } },
                               tool };

    // In these tests kind 2 arrives once for each piece the preview adds, and kind 1 for a deleted
    // piece or source note.
    std::vector<std::pair<int, int>> edits; // note id, kind
    std::vector<juce::Rectangle<int>> bubbles;
    int commits = 0;
};

TEST_F (NoteSplitPreviewTest, FourPiecesForEachSelectedNoteWhileTheSourcesHide)
{
    auto* a = addSelectedNote (1001, 0, 60, 120);
    auto* b = addSelectedNote (1002, 240, 62, 120);

    typeCount ("4");

    ASSERT_EQ (manager.editedArray.size(), 8);
    // The two sources stay in the clip, muted, beside their eight pieces.
    EXPECT_EQ (clip.size(), 10);
    EXPECT_EQ (countEdits (2), 8);
    EXPECT_EQ (bound.size(), 8u);

    for (auto* source : { a, b })
    {
        EXPECT_FALSE (source->isVisible());
        EXPECT_TRUE (source->isMuted);
        EXPECT_TRUE (clipNote (source->noteId)->isMute);
    }

    const int expectedX[] = { 0, 30, 60, 90, 240, 270, 300, 330 };

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        auto* piece = manager.editedArray[i];
        const auto* note = clipNote (piece->noteId);
        ASSERT_NE (note, nullptr);
        // The first four pieces belong to key 60 at y = 1340, the rest to key 62 at y = (127 - 62)
        // * 20 = 1300.
        EXPECT_EQ (piece->getBounds(), juce::Rectangle<int> (expectedX[i], i < 4 ? 1340 : 1300, 29, 20));
        EXPECT_DOUBLE_EQ (note->dStartTime, expectedX[i]);
        EXPECT_DOUBLE_EQ (note->dEndTime, expectedX[i] + 29);
        EXPECT_EQ (note->nVelocity, 90);
        EXPECT_EQ (note->channel, 3);
        EXPECT_FALSE (note->isMute);
        EXPECT_TRUE (piece->isSelected);
        EXPECT_TRUE (piece->isVisible());
        EXPECT_EQ (piece->getParentComponent(), &grid);
        EXPECT_EQ (piece->tickScale, 240);
        EXPECT_FALSE (manager.buttons.contains (piece)) << "pieces are pre-edit buttons only";
    }
}

TEST_F (NoteSplitPreviewTest, NewCountReplacesThePreviewAnEmptyFieldKeepsIt)
{
    addSelectedNote (1001, 0, 60, 120);
    addSelectedNote (1002, 240, 62, 120);

    typeCount ("4");
    typeCount ("");
    EXPECT_EQ (manager.editedArray.size(), 8) << "no number: the previous preview stays";

    edits.clear();
    typeCount ("40");
    EXPECT_EQ (countEdits (1), 8) << "each old piece is reported as deleted";
    // 120 pixels in 40 give a pitch of 3, still wide enough, so each note gets 40 pieces; with the
    // two sources the clip holds 82 notes.
    EXPECT_EQ (manager.editedArray.size(), 80);
    EXPECT_EQ (clip.size(), 82);
}

TEST_F (NoteSplitPreviewTest, TooNarrowPiecesTellTheUserAndStop)
{
    auto* a = addSelectedNote (1001, 0, 60, 120);
    addSelectedNote (1002, 240, 62, 120);

    typeCount ("4");
    typeCount ("200");

    // Both notes are too narrow for 200 pieces, yet one message appears, placed at the first note:
    // the preview stops there instead of repeating itself for the second.
    ASSERT_EQ (bubbles.size(), 1u);
    EXPECT_EQ (bubbles[0], a->getBounds());
    EXPECT_TRUE (manager.editedArray.isEmpty());
    // The pieces of the earlier count are gone although the new count failed, so just the two
    // sources remain, and the first one is still hidden.
    EXPECT_EQ (clip.size(), 2);
    EXPECT_FALSE (a->isVisible());
}

TEST_F (NoteSplitPreviewTest, NothingSelectedOnlyBringsTheStripToTheFront)
{
    tool.setVisible (true);
    typeCount ("4");

    // The last child of a JUCE component is drawn in front of its siblings.
    EXPECT_EQ (grid.getChildComponent (grid.getNumChildComponents() - 1), &tool);
    EXPECT_TRUE (manager.editedArray.isEmpty());
    EXPECT_TRUE (edits.empty());
}

TEST_F (NoteSplitPreviewTest, CancelRestoresTheNotesAndRemovesThePieces)
{
    auto* a = addSelectedNote (1001, 0, 60, 120);
    auto* b = addSelectedNote (1002, 240, 62, 120);
    tool.setVisible (true);
    typeCount ("4");
    edits.clear();

    tool.cancelButton.onClick();

    EXPECT_TRUE (tool.isVisible());
    EXPECT_EQ (tool.countField.getText(), "0");
    EXPECT_TRUE (manager.editedArray.isEmpty());
    EXPECT_EQ (clip.size(), 2);
    EXPECT_EQ (countEdits (1), 8);
    EXPECT_EQ (grid.getNumChildComponents(), 4) << "strip, play cursor and the two notes";
    // The selection must survive Cancel in its old order, because the preview takes its sources
    // from it when a count is typed next.
    EXPECT_EQ (manager.userSelectedArray, juce::Array<NoteButton*> ({ a, b }));

    for (auto* source : { a, b })
    {
        EXPECT_TRUE (source->isVisible());
        EXPECT_FALSE (source->isMuted);
        EXPECT_FALSE (clipNote (source->noteId)->isMute);
    }

    typeCount ("2");
    EXPECT_EQ (manager.editedArray.size(), 4) << "typing after Cancel previews the same selection again";
}

TEST_F (NoteSplitPreviewTest, ConfirmMakesThePiecesSelectedClipNotes)
{
    // The later note is added first, so that selection order and time order differ and the checks
    // below can tell which one is used.
    addSelectedNote (1002, 240, 62, 120);
    addSelectedNote (1001, 0, 60, 120);
    tool.setVisible (true);
    typeCount ("4");

    // Ids and bounds are copied now because Confirm empties the list of pieces, and the buttons
    // that take over must match them.
    std::vector<std::pair<int, juce::Rectangle<int>>> pieces;
    for (auto* piece : manager.editedArray)
        pieces.push_back ({ piece->noteId, piece->getBounds() });

    edits.clear();
    bound.clear();
    tool.confirmButton.onClick();

    // The sources are reported in selection order. The pieces bring no further reports, since
    // their notes were announced when the preview added them.
    EXPECT_EQ (edits, (std::vector<std::pair<int, int>> { { 1002, 1 }, { 1001, 1 } }));
    EXPECT_FALSE (tool.isVisible());
    EXPECT_EQ (tool.countField.getText(), "0");
    EXPECT_EQ (commits, 1);
    EXPECT_TRUE (manager.editedArray.isEmpty());
    // Two sources and eight pieces made ten notes; removing the sources leaves eight.
    EXPECT_EQ (clip.size(), 8);
    EXPECT_EQ (clipNote (1001), nullptr);
    EXPECT_EQ (clipNote (1002), nullptr);
    ASSERT_EQ (manager.buttons.size(), 8);
    ASSERT_EQ (manager.userSelectedArray.size(), 8);
    EXPECT_EQ (bound.size(), 8u);

    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE (i);
        auto* copy = manager.userSelectedArray[i];
        EXPECT_EQ (copy, manager.buttons[i]) << "both lists in start order";
        EXPECT_TRUE (copy->isSelected);
        EXPECT_EQ (copy->getParentComponent(), &grid);
        EXPECT_NE (clipNote (copy->noteId), nullptr);

        if (i > 0)
        {
            EXPECT_LT (manager.userSelectedArray[i - 1]->note.dStartTime, copy->note.dStartTime);
        }
    }

    for (const auto& [id, rect] : pieces)
    {
        const auto match = std::find_if (manager.buttons.begin(), manager.buttons.end(),
                                         [id = id] (auto* b) { return b->noteId == id; });
        ASSERT_NE (match, manager.buttons.end());
        EXPECT_EQ ((*match)->getBounds(), rect);
    }
}

TEST_F (NoteSplitPreviewTest, ConfirmWithZeroActsAsClose)
{
    auto* a = addSelectedNote (1001, 0, 60, 120);
    tool.setVisible (true);
    typeCount ("4");
    // The field changes without a new preview, so four pieces still exist when Confirm reads the
    // zero. They have to be thrown away and the source restored, with no commit.
    tool.countField.setText ("0", false);

    tool.confirmButton.onClick();

    EXPECT_FALSE (tool.isVisible());
    EXPECT_EQ (commits, 0);
    EXPECT_TRUE (manager.editedArray.isEmpty());
    EXPECT_EQ (clip.size(), 1);
    EXPECT_TRUE (a->isVisible());
    EXPECT_FALSE (a->isMuted);
}

TEST_F (NoteSplitPreviewTest, ConfirmKeepsANoteThePreviewCouldNotSplit)
{
    addSelectedNote (1001, 0, 60, 120);
    // Five pixels in four give a pitch of 1, below the minimum of 2, so this note gets a message
    // and no pieces while the first one is split normally.
    auto* narrow = addSelectedNote (1002, 240, 62, 5);
    tool.setVisible (true);
    typeCount ("4");
    ASSERT_EQ (bubbles.size(), 1u);

    tool.confirm();

    EXPECT_NE (clipNote (1002), nullptr) << "a note without pieces is not deleted";
    EXPECT_TRUE (narrow->isVisible());
    EXPECT_FALSE (narrow->isMuted);
    EXPECT_FALSE (clipNote (1002)->isMute);
    EXPECT_TRUE (manager.buttons.contains (narrow));
    EXPECT_EQ (clipNote (1001), nullptr);
    // Four pieces of the split note plus the narrow one that was kept; just the four pieces end up
    // selected.
    EXPECT_EQ (clip.size(), 5);
    EXPECT_EQ (manager.userSelectedArray.size(), 4);
}
} // namespace
