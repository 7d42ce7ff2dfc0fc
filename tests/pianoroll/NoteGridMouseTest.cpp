/*
 * Drives the note grid with synthetic mouse events and checks the clip, the note buttons, the
 * selection and the callbacks that result. The fixture tests call the grid's mouse handlers
 * directly, with no window; callbacks land either in the harness's call list or in the fixture's
 * text log, and loadBar() empties both before a gesture. The last test sends events through a real
 * window instead, so hit testing, menus and the message loop take part. Expected numbers rest on
 * one geometry: 4 ticks per pixel across, and in the fixture tests rows 20 pixels high with key
 * 127 at the top.
 */
#include <gtest/gtest.h>

#include "GridHarness.h"
#include "ViewTestEvents.h"
#include "RealWindow.h"
#include "core/ltUndoManager.h"
#include "pianoroll/ContentsArea.h"
#include "pianoroll/NoteGridContextMenu.h"
#include "pianoroll/NoteGridKeyCommands.h"
#include "pianoroll/NoteGridMouseEditing.h"
#include "pianoroll/TempDrawButton.h"
#include "pianoroll/UserSelectRectangle.h"
#include "tests/TestNotes.h"
#include "tests/pianoroll/GridButtons.h"

#include <tuple>

namespace
{
using Slot = NoteGridEventModel::Slot;

const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };

// Gives the position of the slot's first recorded call, so two slots can be compared for order. A
// slot that was not called gives -1, which sorts before each real position, so an order check
// means something only once the calls are known to exist.
int indexOfFirst (const GridHarness& h, Slot slot)
{
    for (size_t i = 0; i < h.calls.size(); ++i)
        if (h.calls[i].index == NoteGridEventModel::indexOf (slot))
            return (int) i;
    return -1;
}

// Expected log lines are built with the same formatter as the recorded ones, so the comparisons do
// not depend on how JUCE spells a rectangle.
juce::String rectText (juce::Rectangle<int> r)
{
    return r.toString();
}
} // namespace

/**
    A grid in its harness with the mouse editing attached, the tool flags under the test's
    control and the slots the harness leaves empty recorded here.
*/
class NoteGridMouseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& g = h.grid;
        // The callbacks capture the fixture and read its fields at call time, so a test can switch
        // a tool on or off between two gestures.
        g.isListeningOn = [this] { return listening; };
        g.isRazorModeOn = [this] { return razor; };
        // Each log line starts with a fixed number that tells which callback wrote it. Tests
        // compare whole lines, so a change in spacing or number format here breaks them.
        g.onNoteDrawPreview = [this] (bool on, juce::Rectangle<int> r) { log.add ("176 " + juce::String (on ? "on " : "off ") + rectText (r)); };
        g.addDrawnNote = [this] (juce::Rectangle<int> r) { log.add ("177 " + rectText (r)); };
        g.setReturnCursorX = [this] (int x) { log.add ("160 " + juce::String (x)); };
        g.showPlayPosition = [this] (double s, int n, int d, int t)
        { log.add ("30 " + juce::String (s, 3) + " " + juce::String (n) + "/" + juce::String (d) + " " + juce::String (t)); };
        g.getGridIntM = [this] { return channel; };
        g.requestShowPanel = [this] (NoteGridEventModel::ComponentName name, bool show, juce::String)
        { log.add ("123 " + juce::String ((int) name) + (show ? " show" : " hide")); };
        g.showFooterMessage = [this] (juce::String) { log.add ("18"); };

        // Recording the request keeps a real menu from opening, and shows both the selection size
        // and the point the grid passed on.
        g.mouseEditing.showContextMenu = [this] (juce::Array<NoteButton*> selection, juce::Point<int> at)
        { log.add ("menu " + juce::String (selection.size()) + " at " + at.toString()); };
    }

    /** One bar of 4/4 at 480 ticks per quarter, zoom 2 × 1 (8 ticks per pixel). */
    void loadBar (std::vector<testNotes::NoteSpec> notes = {})
    {
        // A new clip index each time, so the grid rebuilds its buttons.
        h.setClip (notes);
        h.loadClip (++clipIndex, 1920, 480);
        // Loading may itself report through the callbacks; clearing both records last makes later
        // counts cover only the gestures under test.
        h.clearLog();
        log.clear();
    }

    // Carries the current point and the point of the press, so handlers can work out the drag
    // distance. All the events of one gesture must therefore pass the same down point.
    juce::MouseEvent at (juce::Point<int> p, juce::Point<int> down, juce::ModifierKeys mods)
    {
        return ViewTestEvents::mouseAt (h.grid, p.toFloat(), down.toFloat(), mods);
    }

    void press (juce::Point<int> p, juce::ModifierKeys mods) { h.grid.mouseDown (at (p, p, mods)); }
    void dragTo (juce::Point<int> p, juce::Point<int> from, juce::ModifierKeys mods) { h.grid.mouseDrag (at (p, from, mods)); }
    // The modifiers still hold the button being released, as in JUCE's own mouseUp events, so the
    // handler can tell a left release from a right one.
    void release (juce::Point<int> p, juce::Point<int> from, juce::ModifierKeys mods) { h.grid.mouseUp (at (p, from, mods)); }
    // Calls the double-click handler alone, without the presses and releases that come before it
    // in real use.
    void doubleClick (juce::Point<int> p) { h.grid.mouseDoubleClick (at (p, p, left)); }

    /** A whole gesture: press, one drag step (when `to` differs) and release. */
    void gesture (juce::Point<int> from, juce::Point<int> to, juce::ModifierKeys mods)
    {
        press (from, mods);
        // A click sends no drag event at all, so it tests the path where press and release follow
        // each other directly.
        if (to != from)
            dragTo (to, from, mods);
        release (to, from, mods);
    }

    // Must stay the first field: the references and the pointer below are initialised from its
    // grid, and members are built in declaration order.
    GridHarness h;
    TempDrawButton& drawButton = h.grid.drawButton;
    config::UserSelectRectangle& band = h.grid.selectionBand;
    NoteGridMouseEditing* editing = &h.grid.mouseEditing;
    juce::StringArray log;
    bool listening = false, razor = false;
    // Handed out by getGridIntM; drawn and added notes are expected to carry it as their channel.
    int channel = 3;
    int clipIndex = 0;
};

//==============================================================================
TEST_F (NoteGridMouseTest, LeftDragDrawsWithAndWithoutSnap)
{
    struct Case
    {
        const char* why;
        bool snap;
        juce::Point<int> from, to;
        int key;
        double start, end;
        // Checked twice: against the preview during the drag and against the finished note's
        // button, which must land in the same place.
        juce::Rectangle<int> preview;
    };

    // With snap on, the edges go to steps of 30 pixels (120 ticks): 100 becomes 90 and 205 becomes
    // 210, giving ticks 360 and 840. With snap off, 100 and 205 give 400 and 820. A 2-pixel drag
    // would last 8 ticks but gets 15, which is 3.75 pixels, shown as 3. The key comes from the
    // press: y 400 is row 20, and 127 - 20 = 107.
    const Case cases[] = {
        { "snap on", true, { 100, 400 }, { 205, 410 }, 107, 360.0, 840.0, { 90, 400, 120, 20 } },
        { "snap off", false, { 100, 400 }, { 205, 410 }, 107, 400.0, 820.0, { 100, 400, 105, 20 } },
        { "tiny drag gets the bar minimum", false, { 100, 400 }, { 102, 400 }, 107, 400.0, 415.0, { 100, 400, 3, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        loadBar ({ { 1, 60, 0, 480 } });
        // Selecting note 1 first makes it visible below whether drawing adds to the selection or
        // replaces it.
        h.select ({ 1 });
        h.grid.gridSnap = c.snap;

        press (c.from, left);
        dragTo (c.to, c.from, left);
        EXPECT_TRUE (drawButton.isVisible());
        EXPECT_TRUE (h.grid.drawPreviewActive);
        EXPECT_EQ (drawButton.getBounds(), c.preview);
        // As a child of the grid, the preview has its bounds in grid coordinates, the same as the
        // mouse points.
        EXPECT_EQ (drawButton.getParentComponent(), &h.grid);
        release (c.to, c.from, left);

        EXPECT_FALSE (drawButton.isVisible());
        EXPECT_FALSE (h.grid.drawPreviewActive);
        // Stops the test here if nothing was drawn, since getLast() would then return note 1 and
        // the checks below would describe the wrong note.
        ASSERT_EQ (h.clip.size(), 2);
        const auto* drawn = h.clip.getLast();
        EXPECT_EQ (drawn->nKey, c.key);
        EXPECT_DOUBLE_EQ (drawn->dStartTime, c.start);
        EXPECT_DOUBLE_EQ (drawn->dEndTime, c.end);
        EXPECT_EQ (drawn->nVelocity, 100);
        EXPECT_EQ (drawn->channel, 3);
        // Buttons are looked up by id, so a reused id would make the lookup below ambiguous.
        EXPECT_NE (drawn->id, 1);

        auto* button = h.buttonFor (drawn->id);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getBounds(), c.preview);
        EXPECT_EQ (button->tickScale, 1920);
        EXPECT_TRUE (button->isSelected);
        EXPECT_TRUE (button->isVisible());
        EXPECT_NE (button->onGroupEdit, nullptr) << "the new button is bound";

        const auto& selection = h.grid.noteButtonManager.userSelectedArray;
        EXPECT_EQ (selection, (juce::Array<NoteButton*> { h.buttonFor (1), button })) << "the earlier selection stays";

        // Reported as added, the pads refreshed, and one undo step after the report.
        ASSERT_EQ (h.countCalls (Slot::onGridNoteEdited), 1);
        EXPECT_TRUE (h.callsTo (Slot::onGridNoteEdited)[0].args.startsWith ("2 "));
        EXPECT_EQ (h.countCalls (Slot::onClipNoteRangeChanged), 1);
        EXPECT_EQ (h.countCalls (Slot::onClipNotesChanged), 1);
        ASSERT_EQ (h.countCalls (Slot::commitNoteEdit), 1);
        EXPECT_EQ (h.callsTo (Slot::commitNoteEdit)[0].args, "200 -1 ");
        // Both slots were just shown to have one call each, so neither position can be the -1 of a
        // missing call.
        EXPECT_LT (indexOfFirst (h, Slot::onGridNoteEdited), indexOfFirst (h, Slot::commitNoteEdit));
    }
}

TEST_F (NoteGridMouseTest, DragsThatDrawNothing)
{
    loadBar();

    // One pixel is too short, while the 2-pixel case of the previous test does draw. The second
    // drag ends 60 pixels left of its press.
    gesture ({ 100, 400 }, { 101, 400 }, left);
    gesture ({ 100, 400 }, { 40, 420 }, left);
    EXPECT_TRUE (h.clip.isEmpty()) << "a drag of under 2 pixels or to the left draws nothing";
    EXPECT_FALSE (drawButton.isVisible());

    // The clip goes away between the drag and the release: the footer explains, no note.
    press ({ 100, 400 }, left);
    dragTo ({ 200, 400 }, { 100, 400 }, left);
    // The preview is already up at this moment, so the release must take it down even though there
    // is no clip to add a note to.
    h.grid.currentNotes = nullptr;
    release ({ 200, 400 }, { 100, 400 }, left);
    EXPECT_TRUE (log.contains ("18"));
    EXPECT_FALSE (drawButton.isVisible());
    EXPECT_EQ (h.countCalls (Slot::onGridNoteEdited), 0);

    // No clip at all: no preview.
    press ({ 100, 400 }, left);
    dragTo ({ 200, 400 }, { 100, 400 }, left);
    EXPECT_FALSE (drawButton.isVisible());
}

TEST_F (NoteGridMouseTest, RightDragSelectsTheButtonsUnderTheBand)
{
    // Buttons at zoom 2: note 1 x 0..60, note 2 x 60..120, note 3 x 240..300; key 60 is
    // row 67 (y 1340), key 59 row 68 (y 1360).
    loadBar ({ { 3, 60, 960, 1200 }, { 2, 59, 240, 480 }, { 1, 60, 0, 240 }, { 4, 60, 1440, 1680 } });
    h.select ({ 4 });

    press ({ 130, 1375 }, right);
    dragTo ({ 100, 1350 }, { 130, 1375 }, right);
    EXPECT_TRUE (band.isVisible());
    EXPECT_TRUE (editing->isBandActive());
    // The band is dragged up and to the left, so its corners must be swapped: x runs from 100 to
    // 130 and y from 1350 to 1375, which is 30 by 25.
    EXPECT_EQ (band.getBounds(), juce::Rectangle<int> (100, 1350, 30, 25));
    // Now spans x 10 to 130 and y 1345 to 1375. It covers note 1 only in part and still selects
    // it, so overlap is enough.
    dragTo ({ 10, 1345 }, { 130, 1375 }, right);
    EXPECT_EQ (band.getBounds(), juce::Rectangle<int> (10, 1345, 120, 30));
    release ({ 10, 1345 }, { 130, 1375 }, right);

    EXPECT_FALSE (band.isVisible());
    EXPECT_FALSE (editing->isBandActive());
    // A reference to the grid's own array, so the later checks see the selection as each gesture
    // leaves it.
    const auto& selection = h.grid.noteButtonManager.userSelectedArray;
    EXPECT_EQ (selection, (juce::Array<NoteButton*> { h.buttonFor (1), h.buttonFor (2) })) << "sorted by start, 4 dropped";
    EXPECT_TRUE (h.buttonFor (1)->isSelected);
    EXPECT_TRUE (h.buttonFor (2)->isSelected);
    EXPECT_FALSE (h.buttonFor (4)->isSelected);
    EXPECT_TRUE (log.contains ("123 5 show"));
    EXPECT_FALSE (log.contains ("menu 2 at 10, 1345")) << "a band release opens no menu";

    // Shift extends; a button already selected is not added twice; filtered-out buttons are skipped.
    h.buttonFor (4)->isFilteredOut = true;
    // The band crosses note 3 (x 240..300) and note 4 (x 360..420). Only the filter keeps note 4
    // out.
    gesture ({ 230, 1345 }, { 500, 1355 }, right.withFlags (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (selection, (juce::Array<NoteButton*> { h.buttonFor (1), h.buttonFor (2), h.buttonFor (3) }));

    // Covers notes 1 and 3 once more; a size of 3 shows that neither was entered a second time.
    gesture ({ 0, 1345 }, { 300, 1350 }, right.withFlags (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (selection.size(), 3);

    // A flat band selects nothing but still clears the selection without Shift.
    gesture ({ 0, 1350 }, { 500, 1350 }, right);
    EXPECT_TRUE (selection.isEmpty());
    EXPECT_FALSE (h.buttonFor (1)->isSelected);
}

TEST_F (NoteGridMouseTest, ReleasesClearTheSelectionOrOpenTheMenu)
{
    loadBar ({ { 1, 60, 0, 240 }, { 2, 62, 480, 720 } });

    gesture ({ 500, 100 }, { 500, 100 }, right);
    EXPECT_TRUE (log.isEmpty()) << "a right click with nothing selected does nothing";

    h.select ({ 1, 2 });
    // The click lands in row 5, far from the notes in rows 65 and 67. The menu depends on the
    // selection, not on what lies under the pointer.
    gesture ({ 500, 100 }, { 500, 100 }, right);
    EXPECT_EQ (log, juce::StringArray ("menu 2 at 500, 100")) << "the menu opens even over empty grid";
    EXPECT_EQ (h.grid.noteButtonManager.userSelectedArray.size(), 2);

    log.clear();
    gesture ({ 500, 100 }, { 500, 100 }, left.withFlags (juce::ModifierKeys::commandModifier));
    EXPECT_EQ (h.grid.noteButtonManager.userSelectedArray.size(), 2) << "Cmd+click keeps the selection";

    // The same click without the modifier clears the selection, unmarks both buttons and asks for
    // the panel to be hidden.
    gesture ({ 500, 100 }, { 500, 100 }, left);
    EXPECT_TRUE (h.grid.noteButtonManager.userSelectedArray.isEmpty());
    EXPECT_FALSE (h.buttonFor (1)->isSelected);
    EXPECT_FALSE (h.buttonFor (2)->isSelected);
    EXPECT_TRUE (log.contains ("123 5 hide"));
}

TEST_F (NoteGridMouseTest, PressesAskForTheHintAndCmdClickPlacesThePlayCursor)
{
    loadBar();

    press ({ 10, 10 }, left);
    press ({ 10, 10 }, right);
    press ({ 10, 10 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    press ({ 10, 10 }, left.withFlags (juce::ModifierKeys::shiftModifier));
    // The first and the last press count: plain left, and left with Shift. This is checked before
    // the Cmd press below, which could add to the count.
    EXPECT_EQ (h.countCalls (Slot::showNoteHint), 2) << "not for the right button, nor Shift without the left";

    // Pixel 240 at zoom 2 is tick 960 of the 1920-tick clip: two beats at 120 bpm.
    press ({ 240, 700 }, left.withFlags (juce::ModifierKeys::commandModifier));
    // The line takes only its x from the click and spans the full height, whereas mouseDownPoint
    // further down keeps the y of 700 too.
    EXPECT_EQ (h.grid.playCursorLine.getBounds(), juce::Rectangle<int> (240, 0, 2, h.grid.getHeight()));
    EXPECT_EQ (h.grid.playCursorPosition, juce::Point<int> (240, 0));
    EXPECT_TRUE (log.contains ("160 240"));
    EXPECT_TRUE (log.contains ("30 1.000 4/4 120"));
    EXPECT_EQ (h.grid.mouseDownPoint, juce::Point<int> (240, 700));
}

TEST_F (NoteGridMouseTest, DoubleClickAddsANoteThatBecomesTheSelection)
{
    loadBar ({ { 1, 60, 0, 240 } });
    h.select ({ 1 });
    h.grid.gridSnap = true;

    // Pixel 105 lies halfway between the snap points 90 and 120 and goes to 120, which is tick
    // 480. The new note gets one step of 120 ticks, 30 pixels wide.
    doubleClick ({ 105, 400 });

    ASSERT_EQ (h.clip.size(), 2);
    const auto* added = h.clip.getLast();
    EXPECT_EQ (added->nKey, 107);
    EXPECT_DOUBLE_EQ (added->dStartTime, 480.0);
    EXPECT_DOUBLE_EQ (added->dEndTime, 600.0);
    EXPECT_EQ (added->channel, 3);

    auto* button = h.buttonFor (added->id);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, 400, 30, 20));
    EXPECT_EQ (h.grid.noteButtonManager.userSelectedArray, juce::Array<NoteButton*> { button });
    // The selection array and the buttons' marks are separate state: note 1 has left the array but
    // stays marked.
    EXPECT_TRUE (h.buttonFor (1)->isSelected) << "other buttons keep their marks";
    EXPECT_EQ (h.countCalls (Slot::onClipNotesChanged), 1);
    ASSERT_EQ (h.countCalls (Slot::commitNoteEdit), 1);
    EXPECT_LT (indexOfFirst (h, Slot::onGridNoteEdited), indexOfFirst (h, Slot::commitNoteEdit));

    // Alt+click, with either button, adds the same way, with the last selected length.
    h.grid.noteButtonManager.lastNoteLength = 240;
    gesture ({ 300, 100 }, { 300, 100 }, left.withFlags (juce::ModifierKeys::altModifier));
    gesture ({ 600, 100 }, { 600, 100 }, right.withFlags (juce::ModifierKeys::altModifier));
    ASSERT_EQ (h.clip.size(), 4);
    EXPECT_DOUBLE_EQ (h.clip[2]->dEndTime - h.clip[2]->dStartTime, 240.0);
    // Pixel 600 is already a snap point, and 600 * 4 = 2400. That lies past the clip's 1920 ticks,
    // so the loaded length does not limit where a note can be added.
    EXPECT_DOUBLE_EQ (h.clip[3]->dStartTime, 2400.0);
    EXPECT_FALSE (log.joinIntoString (",").contains ("menu")) << "Alt+right adds, opens no menu";

    // Nothing in razor mode or without a clip.
    razor = true;
    doubleClick ({ 900, 100 });
    razor = false;
    // Comes last because the grid has no clip from here on; h.clip still owns the notes, so their
    // number can be checked.
    h.grid.currentNotes = nullptr;
    doubleClick ({ 900, 100 });
    EXPECT_EQ (h.clip.size(), 4);
}

TEST_F (NoteGridMouseTest, DoubleClickOnANoteAddsNothing)
{
    loadBar ({ { 1, 60, 0, 240 } });

    doubleClick ({ 30, 1345 });   // on note 1 (x 0..60, y 1340..1360)
    // The last pixel inside the note, since a JUCE rectangle leaves out its right and bottom edges
    // (60 and 1360).
    doubleClick ({ 59, 1359 });

    ASSERT_FALSE (h.clip.isEmpty());
    // The number of notes is left open, because a double click on a note may split it. Each piece
    // must keep the key and stay within ticks 0 to 240.
    for (auto* n : h.clip)
    {
        EXPECT_EQ (n->nKey, 60) << "no note added on another row";
        EXPECT_GE (n->dStartTime, 0.0);
        EXPECT_LE (n->dEndTime, 240.0) << "a split stays inside the note";
    }
}

TEST_F (NoteGridMouseTest, ListeningToolAuditionsUnderTheHighlightLine)
{
    loadBar();
    listening = true;

    h.grid.mouseMove (at ({ 300, 50 }, { 300, 50 }, {}));
    // The highlight line sits 11 pixels left of the pointer: 300 gives 289, and the press at 400
    // gives 389.
    EXPECT_EQ (h.grid.highlightCursor.getX(), 289);

    press ({ 400, 50 }, left);
    EXPECT_EQ (h.grid.highlightCursor.getX(), 389);
    EXPECT_TRUE (h.grid.highlightCursor.isFlashing);
    EXPECT_FLOAT_EQ (h.grid.highlightCursor.flashAlpha, 1.0f);
    release ({ 400, 50 }, { 400, 50 }, left);

    // The audition starts at the pressed pixel, not at the shifted highlight line, and covers the
    // full height. The release ends it with an empty rectangle.
    EXPECT_EQ (log[0], "176 on " + rectText ({ 400, 0, 2, h.grid.getHeight() }));
    EXPECT_EQ (log[1], "176 off " + rectText ({}));
}

TEST_F (NoteGridMouseTest, RazorCutsOnReleaseAndItsDragsNeitherDrawNorSelect)
{
    loadBar ({ { 1, 60, 0, 240 } });
    h.select ({ 1 });
    razor = true;

    h.grid.mouseMove (at ({ 200, 50 }, { 200, 50 }, {}));
    // A long left drag on the note's row, which would draw a note if razor mode were off.
    gesture ({ 200, 1345 }, { 400, 1350 }, left);
    EXPECT_FALSE (drawButton.isVisible());
    EXPECT_FALSE (h.grid.drawPreviewActive);

    gesture ({ 200, 1345 }, { 400, 1400 }, right);
    EXPECT_FALSE (band.isVisible());
    EXPECT_FALSE (editing->isBandActive());

    // The cut stays at x 200, where the pointer was moved and pressed, though the button goes up
    // at x 400. Comparing the whole log shows one cut for each of the two releases and no other
    // logged callback.
    const auto cut = "177 " + rectText ({ 200, 0, 2, h.grid.getHeight() });
    EXPECT_EQ (log, juce::StringArray (cut, cut));
    EXPECT_EQ (h.grid.noteButtonManager.userSelectedArray.size(), 1) << "the razor release stops before the selection steps";

    // Leaving razor mode, a plain click makes no stale note.
    razor = false;
    // If the razor drags had left a pending draw behind, this release would turn it into a note.
    gesture ({ 500, 100 }, { 500, 100 }, left);
    EXPECT_EQ (h.clip.size(), 1);
}

TEST_F (NoteGridMouseTest, SlashToolReportsItsPointsAndCommitsWhenNotesMoved)
{
    loadBar ({ { 1, 60, 0, 240 } });
    h.slashModeOn = true;

    press ({ 10, 20 }, left.withFlags (juce::ModifierKeys::shiftModifier));
    dragTo ({ 50, 60 }, { 10, 20 }, left);
    // Set by hand between drag and release, because the release is what reads the flag, commits
    // and resets it.
    h.grid.slashChanged = true;   // the editor's handler moved notes
    release ({ 50, 60 }, { 10, 20 }, left);

    const auto slash = h.callsTo (Slot::selectNotesByRubberBand);
    // Two calls report the drag and two more put both points back to 0, 0 on release, so the next
    // slash does not start from old points.
    ASSERT_EQ (slash.size(), 4u);
    EXPECT_EQ (slash[0].args, "start 10, 20");
    EXPECT_EQ (slash[1].args, "end 50, 60");
    EXPECT_EQ (slash[2].args, "start 0, 0");
    EXPECT_EQ (slash[3].args, "end 0, 0");
    EXPECT_FALSE (h.grid.slashChanged);
    EXPECT_EQ (h.countCalls (Slot::onClipNoteRangeChanged), 1);
    EXPECT_EQ (h.countCalls (Slot::onClipNotesChanged), 1);
    ASSERT_EQ (h.countCalls (Slot::commitNoteEdit), 1);
    EXPECT_EQ (h.callsTo (Slot::commitNoteEdit)[0].args, "200 -1 ");
    EXPECT_FALSE (drawButton.isVisible()) << "a slash drag draws nothing";
    EXPECT_EQ (h.clip.size(), 1);

    h.clearLog();
    // The flag was reset by the first release and nobody sets it now, so the same kind of drag
    // ends without an undo step.
    gesture ({ 10, 20 }, { 50, 60 }, left);
    EXPECT_EQ (h.countCalls (Slot::commitNoteEdit), 0) << "no commit when nothing moved";
}

TEST_F (NoteGridMouseTest, PreviewPaintsItsFillAndOutline)
{
    drawButton.setBounds (0, 0, 40, 20);
    // The image starts out cleared to transparent, so the colours read below can only come from
    // the paint call.
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    juce::Graphics g (image);
    drawButton.paintEntireComponent (g, false);

    EXPECT_EQ (image.getPixelAt (20, 10), juce::Colour (0xFF2F4F4Fu));
    // Columns 0 and 39 are the outermost of the 40, so they show the outline while the centre
    // pixel shows the fill.
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (39, 10), juce::Colours::black);
}

TEST_F (NoteGridMouseTest, APressOnThePlayCursorReachesTheNoteOrGridBeneathIt)
{
    loadBar ({ { 1, 64, 0.0, 480.0 } });
    auto* note = h.grid.noteButtonManager.buttons.getFirst();
    ASSERT_NE (note, nullptr);

    // The resting line lies over the first note of the clip.
    auto& line = h.grid.playCursorLine;
    line.setVisible (true);
    // Starts one pixel inside the note, so the tested point lies within both the line and the
    // note.
    line.setBounds (note->getX() + 1, 0, 2, h.grid.getHeight());
    // Puts the line above the note in z-order. Without this the note might be found simply because
    // it is in front, and the test would prove nothing.
    line.toFront (false);

    const auto onNote = juce::Point<int> (line.getX(), note->getBounds().getCentreY());
    EXPECT_EQ (h.grid.getComponentAt (onNote), note);

    // 20 pixels below the note only the line and the grid are left, so the grid itself must be
    // found.
    const auto belowNote = juce::Point<int> (line.getX(), note->getBottom() + 20);
    EXPECT_EQ (h.grid.getComponentAt (belowNote), &h.grid);
}

//==============================================================================
namespace
{
using RealWindow::PeerMouse;
using RealWindow::TolerantXErrors;
using RealWindow::savePng;
using RealWindow::findOpenMenuWindow;
using RealWindow::downPressesTo;
} // namespace

/**
    The grid in its content area in a real window on the desktop: a drawn note, the
    right-click menu chosen from the keyboard, and a note dragged to another place, all
    through events injected at the window's peer.
*/
TEST (NoteGridMouseWindowTest, DrawMenuAndDragInARealWindow)
{
    // Without an X display no window can open, so the test is skipped instead of failing on a
    // headless machine.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const TolerantXErrors tolerantXErrors;

    // A named local, so its destructor runs at the end of the test and also when an ASSERT returns
    // early.
    const RealWindow::DismissMenusOnExit menuCloser;

    ContentsArea area (nullptr, nullptr);
    auto& grid = area.grid;
    ltUndoManager undo;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    int commits = 0;

    // The callbacks are set before the clip is loaded. Those this test does not look at get
    // neutral answers.
    grid.getTempo = [] { return 120; };
    grid.getUndoManager = [&undo] { return &undo; };
    grid.pushUndoNotes = [&undo] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int) { undo.push (notes); };
    grid.pushUndoSnapshot = [&grid, &undo] { if (grid.currentNotes != nullptr) undo.push (*grid.currentNotes); };
    grid.commitNoteEdit = [&] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, int, int, juce::String) { ++commits; undo.push (notes); };
    grid.onGridNotesRendered = [] (juce::Array<int>) {};
    grid.gridCommandT = [] {};
    grid.isScaleNote = [] (int) { return false; };
    grid.getVoiceRange = [] (int) { return juce::Range<int>(); };
    grid.isListeningOn = [] { return false; };
    grid.isRazorModeOn = [] { return false; };
    grid.isSlashModeOn = [] { return false; };
    grid.showNoteHint = [] (juce::Component*) {};
    grid.selectNotesByRubberBand = [] (bool, juce::Point<int>, bool) {};
    grid.onGridNoteEdited = [] (ltMidi::ltMidiNote*, int) {};
    // One tick at 120 bpm and 480 ticks per quarter lasts 60 / 57600 s, about 1.04 ms, in step
    // with the tempo given above.
    grid.getTickDuration = [] { return 60.0 / (120.0 * 480.0); };

    // The menu as the grid shows it; bound here unless the grid binds its own.
    NoteGridKeyCommands keys { grid.keyCommandsAccess(), grid.noteEdits, grid.playback };
    NoteGridContextMenu menu { grid.contextMenuAccess(), keys };

    if (! grid.mouseEditing.showContextMenu)
        grid.mouseEditing.showContextMenu = [&menu] (juce::Array<NoteButton*>, juce::Point<int> point) { menu.show (point); };

    for (const auto& spec : std::vector<testNotes::NoteSpec> { { 1, 64, 0.0, 240.0 }, { 2, 62, 480.0, 720.0 } })
        testNotes::add (clip, spec);

    // Declared after the content area, so the window is destroyed before the component it shows.
    RealWindow::TestWindow window ("Note grid", area, 900, 520);
    ASSERT_NE (window.getPeer(), nullptr);

    juce::Array<int> clipParams { 0, 4, 4, 1920, 64, 62, 480, 120, 0 };
    grid.loadNotesIntoGrid (clip, clipParams);
    // Runs the message loop so that the window and the scroll position can settle before a button
    // is asked whether it is showing.
    PeerMouse::pump (200);

    PeerMouse mouse (window);
    auto* first = gridButtonOf (grid, 1);
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (first->isShowing()) << "the clip's keys are scrolled into view";

    // 0. The play cursor rests over the start of note 1; a click there selects the note.
    grid.playCursorLine.setVisible (true);
    grid.playCursorLine.setBounds (first->getX(), 0, 2, grid.getHeight());
    grid.playCursorLine.toFront (false);
    grid.noteButtonManager.userSelectedArray.clear();
    // The line begins at the note's left edge and is 2 pixels wide, so x = 1 in the note lies
    // under it. An empty list of drag points makes this a plain click.
    mouse.drag (*first, { 1, 5 }, {}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (grid.noteButtonManager.userSelectedArray.contains (first)) << "the line let the click through";
    EXPECT_EQ (clip.size(), 2) << "nothing was drawn on the grid";

    // 1. Draw a note two rows below note 1, from x = 400 (tick 1600) 60 pixels long.
    const auto drawRowY = grid.getMapping().keyToY (62) + 5;
    mouse.drag (grid, { 400, drawRowY }, { { 430, drawRowY }, { 460, drawRowY } }, juce::ModifierKeys::leftButtonModifier);
    ASSERT_EQ (clip.size(), 3);
    EXPECT_EQ (clip[2]->nKey, 62);
    EXPECT_DOUBLE_EQ (clip[2]->dStartTime, 1600.0);
    EXPECT_DOUBLE_EQ (clip[2]->dEndTime, 1840.0);

    // 2. Select note 1 with a click, then mute it through the right-click menu.
    grid.noteButtonManager.userSelectedArray.clear();
    mouse.drag (*first, { 10, 5 }, {}, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (grid.noteButtonManager.userSelectedArray.contains (first));

    const auto mutedBefore = clip[0]->isMute;
    // An empty spot to the right of the drawn note, which ends at pixel 460. The menu still acts
    // on the selected note 1.
    mouse.drag (grid, { 700, drawRowY + 60 }, {}, juce::ModifierKeys::rightButtonModifier);
    PeerMouse::pump (400);   // a menu ignores releases in its first 250 ms

    auto* menuWindow = findOpenMenuWindow();
    ASSERT_NE (menuWindow, nullptr) << "the right click opened the menu";
    // The steps are counted on a freshly built menu, so the test follows changes in the item
    // order. The labels are irrelevant and all read "x".
    const auto steps = downPressesTo (NoteGridContextMenu::buildMenu ([] (const juce::String&) { return juce::String ("x"); }),
                                      NoteGridContextMenu::mute);
    // With a count of 0 or less the loop below would press no key, and Return would not be aimed
    // at the mute item.
    ASSERT_GT (steps, 0);

    for (int i = 0; i < steps; ++i)
        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

    // Taken before Return, which closes the menu window.
    savePng (menuWindow->createComponentSnapshot (menuWindow->getLocalBounds()), "/tmp/korvanta-grid-menu.png");
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Gives the menu time to close and its choice time to take effect before both are checked.
    PeerMouse::pump (300);
    EXPECT_EQ (findOpenMenuWindow(), nullptr);
    EXPECT_NE (clip[0]->isMute, mutedBefore) << "the chosen item muted the selected note";

    // 3. Drag note 2 by its middle 60 pixels right (240 ticks) and one row up.
    auto* second = gridButtonOf (grid, 2);
    ASSERT_NE (second, nullptr);
    // Grabbing the middle keeps the pointer off the note's edges. The gesture has to move the
    // note, and its length stays 240 ticks.
    const auto grab = juce::Point<int> (second->getWidth() / 2, second->getHeight() / 2);
    // The path is given in grid coordinates because the button moves along during the drag, while
    // the grid stays where it is.
    const auto grabInGrid = grid.getLocalPoint (second, grab);
    const auto rowStep = grid.getMapping().rowHeightPx();
    // Up is negative y and leads to the higher key, 62 to 63. The steps reach 60 pixels in all, so
    // the start goes from 480 to 720.
    mouse.drag (grid, grabInGrid,
                { grabInGrid + juce::Point<int> (20, 0), grabInGrid + juce::Point<int> (40, -rowStep),
                  grabInGrid + juce::Point<int> (60, -rowStep) },
                juce::ModifierKeys::leftButtonModifier);

    // Looked up by position; the id check that follows confirms that the drag left note 2 at its
    // place in the clip.
    const auto* moved = clip[1];
    EXPECT_EQ (moved->id, 2);
    EXPECT_EQ (moved->nKey, 63);
    EXPECT_DOUBLE_EQ (moved->dStartTime, 720.0);
    EXPECT_DOUBLE_EQ (moved->dEndTime, 960.0);

    PeerMouse::pump (100);
    savePng (window.createComponentSnapshot (window.getLocalBounds()), "/tmp/korvanta-grid-window.png");
}
