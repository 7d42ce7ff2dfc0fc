/*
 * Drives the note grid through GridHarness and checks the result where it should show: in the
 * clip's notes, the note buttons, the undo history, the log of callback calls, or the pixels of a
 * rendered region. A test fills the clip with setClip, hands it over with loadClip, then acts
 * through the grid or a button's callbacks. The order matters, because loading the clip that is
 * already shown keeps its buttons and history, while a different index or note list starts afresh.
 * The group-edit fixture adds a fixed set of notes with three selected, and the paint fixture an
 * empty clip on a full-height grid. Expected positions follow one mapping: a clip's length spans
 * 240 px at zoom 1, and key k sits on the 20 px row 127 - k.
 */
#include <gtest/gtest.h>

#include "GridHarness.h"
#include "pianoroll/GridBackgroundPainter.h"

#include <atomic>
#include <functional>
#include <thread>

namespace
{
using Slot = NoteGridEventModel::Slot;
using pianoroll::ClipParam;
using pianoroll::paramIndex;

/** A row's colour as painted over white: the shade at 0.6 opacity. */
juce::Colour rowOverWhite (juce::Colour shade)
{
    // Worked value: shade 0xB2 (178) gives 255 * 0.4 + 178 * 0.6, about 209 per channel; 0xCC
    // (204) gives about 224. The two kinds of row are thus some 15 levels apart, well outside the
    // default tolerance of coloursClose.
    return juce::Colours::white.overlaidWith (shade.withAlpha (0.6f));
}

::testing::AssertionResult coloursClose (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    // The uint8 channels are promoted to int before the subtraction, so a negative difference does
    // not wrap. Alpha is not compared. The default tolerance of 2 absorbs rounding in the
    // blending.
    const auto close = std::abs (actual.getRed() - expected.getRed()) <= tolerance
                    && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
                    && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;

    if (close)
        return ::testing::AssertionSuccess();

    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours when a
    // pixel is off.
    return ::testing::AssertionFailure() << "got " << actual.toDisplayString (false) << ", expected "
                                         << expected.toDisplayString (false);
}

// Lists the kind of each reported note edit in call order, read from the number that opens the
// logged arguments. The tests below see 0 for a changed note, 1 for a deleted one and 2 for an
// added copy.
std::vector<int> editKinds (const GridHarness& h)
{
    std::vector<int> kinds;
    for (const auto& call : h.callsTo (Slot::onGridNoteEdited))
        kinds.push_back (call.args.getIntValue());
    return kinds;
}
} // namespace

//==============================================================================
class NoteGridTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each TEST_F, so every test starts with its own grid,
    // clip, undo history and log. Tests that loop over a case table share one harness between
    // cases and have to reset it themselves.
    GridHarness h;
};

// Checks the tick-to-pixel mapping for a fresh load at four zooms, then again after a change of
// zoom that goes through reBoundsButtons only.
TEST_F (NoteGridTest, LoadPlacesEachNoteAtItsRectangleAtEveryZoom)
{
    struct Case
    {
        const char* why;
        float zoomX, zoomY;
        juce::Rectangle<int> expected;
    };

    // With L = 1920 a pixel at zoom 1 is 1920 / 240 = 8 ticks. The note from 480 to 960 therefore
    // starts at 480 / 8 = 60 and is 60 wide, which zoomX 2 doubles to 120 and 120. Key 60 lies at
    // (127 - 60) * 20 = 1340, scaled by zoomY along with the row height.
    const Case cases[] = {
        { "start zoom", 2.0f, 1.0f, { 120, 1340, 120, 20 } },
        { "zoom 1", 1.0f, 1.0f, { 60, 1340, 60, 20 } },
        { "zoomed in", 6.0f, 2.0f, { 360, 2680, 360, 40 } },
        { "zoomed out", 0.5f, 0.5f, { 30, 670, 30, 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        h.grid.zoomX = c.zoomX;
        h.grid.zoomY = c.zoomY;
        h.setClip ({ { 1, 60, 480, 960 } });
        h.loadClip (1, 1920);

        auto* button = h.buttonFor (1);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getBounds(), c.expected);
        EXPECT_EQ (button->noteRect, c.expected);
        EXPECT_EQ (button->tickScale, 1920);
        EXPECT_EQ (button->getParentComponent(), &h.grid);

        // Back to the start zoom, re-placed without a reload.
        h.grid.zoomX = 2.0f;
        h.grid.zoomY = 1.0f;
        // The button pointer fetched before the zoom change is checked again afterwards, so this
        // also shows that the existing button is moved rather than replaced.
        h.grid.reBoundsButtons();
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, 1340, 120, 20));

        h.setClip ({}); // a different clip next time round
        h.loadClip (99, 1920);
    }
}

// A first load must leave exactly one snapshot at position 0, the state that later edits are
// undone back to.
TEST_F (NoteGridTest, NewClipStartsItsOwnUndoHistoryAndReportsItself)
{
    h.setClip ({ { 1, 60, 0, 96 }, { 2, 64, 96, 192 } });
    h.loadClip (3, 384);

    EXPECT_EQ (h.grid.currentNotes, &h.clip);
    EXPECT_EQ (h.grid.loadedNotes.size(), 2);
    EXPECT_EQ (h.grid.noteButtonManager.buttons.size(), 2);
    EXPECT_EQ (h.undo.getNumSnapshots(), 1);
    EXPECT_EQ (h.undo.getPosition(), 0);

    ASSERT_EQ (h.countCalls (Slot::setHorizontalScrollPosition), 1);
    EXPECT_EQ (h.callsTo (Slot::setHorizontalScrollPosition)[0].args, "0");
    EXPECT_EQ (h.callsTo (Slot::pushUndoNotes)[0].args, "2 0");
    // The reported list holds, in order, the clip index, the numerator, a 4, the clip length, the
    // highest key, the lowest key, the ticks per quarter, the tempo and the start flag. Here 64
    // and 60 are the keys of the two notes.
    EXPECT_EQ (h.callsTo (Slot::onGridNotesRendered)[0].args, "3,4,4,384,64,60,96,120,0");
    EXPECT_EQ (h.countCalls (Slot::gridCommandT), 1);
    EXPECT_EQ (h.countCalls (Slot::showComponentForNote), 4) << "once while rendering, once after, per button";
    EXPECT_EQ (h.countCalls (Slot::onNoteButtonExit), 2);
    // 60 s / 120 beats / 96 ticks is about 0.0052 s. The expected value is worked out in float and
    // then widened, because the same sum done in double differs by more than EXPECT_DOUBLE_EQ
    // allows.
    EXPECT_DOUBLE_EQ (h.grid.secondsPerTick, (double) (60.0f / 120.0f / 96.0f));
}

TEST_F (NoteGridTest, ReloadingTheShownClipRebuildsNothingAndKeepsTheHistory)
{
    h.setClip ({ { 1, 60, 0, 96 }, { 2, 64, 96, 192 } });
    h.loadClip (3, 384);
    auto* firstButton = h.buttonFor (1);
    // The second snapshot makes the history distinguishable: a reload that wrongly started a new
    // one would bring the count back to 1.
    h.undo.push (h.clip); // one committed edit

    h.tempo = 90;
    // The log must be emptied between the two loads, or the render of the first would be counted
    // against the second.
    h.clearLog();
    h.loadClip (3, 384);

    EXPECT_EQ (h.buttonFor (1), firstButton);
    EXPECT_EQ (h.undo.getNumSnapshots(), 2);
    EXPECT_EQ (h.countCalls (Slot::onGridNotesRendered), 0);
    EXPECT_EQ (h.grid.params[paramIndex (ClipParam::tempo)], 90) << "the tempo comes from the editor, not the list";

}

// Separates edits of the shown clip, after which a reload must keep the history, from
// replacements, after which the same index and the same list must count as a new clip.
TEST_F (NoteGridTest, TheShownClipStaysShownThroughItsOwnEditsUntilItIsReplaced)
{
    struct Case
    {
        const char* why;
        std::function<void (GridHarness&)> change;
        bool keepsHistory;
    };

    // The first three cases change the notes behind the grid's back, so the content of the list
    // cannot be what identifies a clip. The last two reset what the grid remembers: the shown clip
    // itself, or the index in params[0].
    const Case cases[] {
        { "a note moved to another key", [] (GridHarness& g) { g.clip[1]->nKey = 65; }, true },
        { "a note added", [] (GridHarness& g) { g.clip.add (new ltMidi::ltMidiNote (*g.clip[0]))->nKey = 70; }, true },
        { "a note deleted", [] (GridHarness& g) { g.clip.remove (0); }, true },
        { "the clip replaced (a new deal or a pad drop empties the shown clip)",
          [] (GridHarness& g) { g.grid.emptyShownClip(); }, false },
        { "the pad selection reset (a restore or a file loaded onto the pad)",
          [] (GridHarness& g) { g.grid.params[0] = -1; }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Makes the load that follows count as new, even though the index and list are those of
        // the previous case. Without it, snapshots from earlier cases would carry over and the
        // count of 2 would not hold.
        h.grid.emptyShownClip();
        h.setClip ({ { 1, 60, 0, 96 }, { 2, 64, 96, 192 } });
        h.loadClip (3, 384);
        h.undo.push (h.clip); // one committed edit

        c.change (h);
        h.clearLog();
        h.loadClip (3, 384);

        // A kept history holds the load snapshot and the pushed edit, so 2; a new one holds just
        // the load snapshot, so 1. Rendering is the mirror image: a kept clip is not rendered
        // again, a replaced one is rendered once.
        EXPECT_EQ (h.undo.getNumSnapshots(), c.keepsHistory ? 2 : 1);
        EXPECT_EQ (h.countCalls (Slot::onGridNotesRendered), c.keepsHistory ? 0 : 1);
    }

    // Another note list under the same index is another clip.
    h.setClip ({ { 1, 60, 0, 96 } });
    h.loadClip (3, 384);
    h.undo.push (h.clip);
    juce::OwnedArray<ltMidi::ltMidiNote> other;
    other.add (new ltMidi::ltMidiNote (*h.clip[0]));
    juce::Array<int> params { 3, 4, 4, 384, 60, 60, 96, 120, 0 };
    // The index 3 is unchanged and only the address of the list differs, yet the history starts
    // over and currentNotes points at the new list.
    h.grid.loadNotesIntoGrid (other, params);
    EXPECT_EQ (h.undo.getNumSnapshots(), 1);
    EXPECT_EQ (h.grid.currentNotes, &other);
}

// With key match on, a load pushes twice but must end with one snapshot, so that undo cannot step
// back to the notes as they were before the match.
TEST_F (NoteGridTest, KeyMatchedLoadTakesTheFirstSnapshotAfterTheKeyMatch)
{
    h.grid.keyMatchEnabled = true;
    h.setClip ({ { 1, 60, 0, 96 }, { 2, 61, 96, 192 } });
    h.loadClip (3, 384);

    // Key K clicks the key-match button; JUCE delivers the click as a posted message.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (h.keyMatchClicks, 1) << "the key match is asked for exactly once";
    EXPECT_EQ (h.countCalls (Slot::pushUndoNotes), 2) << "once for the new clip, again after the key match";
    EXPECT_EQ (h.undo.getNumSnapshots(), 1);
    EXPECT_EQ (h.undo.getPosition(), 0);
}

// Both calls must work from a worker thread as well as from the message thread, and give the same
// rectangles either way.
TEST_F (NoteGridTest, RenderAndRelayoutFromAnotherThreadRunUnderTheMessageLock)
{
    // An editor handler may rebuild or re-place the buttons from another thread; the work
    // then waits for the message thread, which here runs its loop until the worker is done.
    const auto runOnWorker = [] (std::function<void()> work)
    {
        std::atomic<bool> done { false };
        std::thread worker ([&] { work(); done = true; });

        // Joining straight away would deadlock: the worker waits for the message lock, which it
        // gets only while this thread dispatches messages. The loop stops as soon as the worker
        // reports done, or after 500 turns of 10 ms, about 5 s.
        for (int i = 0; i < 500 && ! done; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        worker.join();
        return done.load();
    };

    // Note 1 starts at 480 ticks of a 1920-tick clip, so x is 480 / 8 * 2 = 120 at the start zoom
    // and 240 at zoomX 4.
    h.setClip ({ { 1, 60, 480, 960 }, { 2, 62, 0, 96 } });
    juce::Array<int> params { 5, 4, 4, 1920, 62, 60, 96, 120, 0 };

    ASSERT_TRUE (runOnWorker ([&] { h.grid.renderNotes (h.clip, params); }));
    ASSERT_EQ (h.grid.noteButtonManager.buttons.size(), 2);
    EXPECT_EQ (h.buttonFor (1)->getBounds(), juce::Rectangle<int> (120, 1340, 120, 20));
    EXPECT_EQ (h.buttonFor (1)->getParentComponent(), &h.grid);

    h.grid.zoomX = 4.0f;
    h.grid.zoomY = 2.0f;
    ASSERT_TRUE (runOnWorker ([&] { h.grid.reBoundsButtons(); }));
    EXPECT_EQ (h.buttonFor (1)->getBounds(), juce::Rectangle<int> (240, 2680, 240, 40));

    // On the message thread itself the lock is already held: both return at once.
    h.grid.zoomX = 2.0f;
    h.grid.zoomY = 1.0f;
    h.grid.reBoundsButtons();
    EXPECT_EQ (h.buttonFor (1)->getBounds(), juce::Rectangle<int> (120, 1340, 120, 20));
}

// An empty list is a valid clip: it becomes the current one and gets its own first snapshot, while
// the buttons and the selection of the previous clip go. The selection has to be emptied too,
// since it holds pointers to those buttons.
TEST_F (NoteGridTest, EmptyClipClearsTheGrid)
{
    h.setClip ({ { 1, 60, 0, 96 }, { 2, 64, 96, 192 } });
    h.loadClip (3, 384);
    h.select ({ 1, 2 });

    juce::OwnedArray<ltMidi::ltMidiNote> empty;
    juce::Array<int> params { 4, 4, 4, 384, 0, 0, 96, 120, 0 };
    h.grid.loadNotesIntoGrid (empty, params);

    EXPECT_EQ (h.grid.currentNotes, &empty);
    EXPECT_TRUE (h.grid.noteButtonManager.buttons.isEmpty());
    EXPECT_TRUE (h.grid.noteButtonManager.userSelectedArray.isEmpty());
    for (auto* child : h.grid.getChildren())
        EXPECT_EQ (dynamic_cast<NoteButton*> (child), nullptr) << "no note button stays on the grid";
    EXPECT_EQ (h.undo.getNumSnapshots(), 1);
}

TEST_F (NoteGridTest, DetachingEditorStopsRendering)
{
    h.setClip ({ { 1, 60, 0, 96 } });
    h.loadClip (3, 384);

    {
        // The inner scope gives the mutex back before the next load. A std::mutex is not
        // recursive, so a load that locks it on this thread would otherwise block.
        const std::lock_guard<std::mutex> lock (h.grid.stateMutex);
        h.grid.isClosing = true;
    }

    // Both the notes and the index change here, so without isClosing this load would certainly
    // rebuild the buttons.
    h.setClip ({ { 5, 70, 0, 96 }, { 6, 71, 0, 96 } });
    h.loadClip (4, 384);

    EXPECT_EQ (h.grid.noteButtonManager.buttons.size(), 1) << "the old buttons stay";
    EXPECT_NE (h.buttonFor (1), nullptr);
}

// Playback needs three things at once: the start flag in the list, the mouse over the viewport and
// an editor that is not closing. The flag is set in every case, and each failing case takes away
// one of the other two.
TEST_F (NoteGridTest, StartFlagStartsPlaybackOnlyUnderTheMouse)
{
    struct Case
    {
        const char* why;
        juce::Point<int> mouse;
        bool closing;
        bool expectPlaying;
    };

    const Case cases[] = {
        { "mouse over the viewport", { 100, 100 }, false, true },
        { "mouse outside", { 10, 10 }, false, false },
        { "editor detaching", { 100, 100 }, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        h.grid.isPlaying = false;
        h.grid.isClosing = c.closing;
        h.screenMouse = c.mouse;
        h.setClip ({ { 1, 60, 0, 96 } });
        // The trailing 1 is the start flag; the lists in the other tests end in 0.
        h.loadClipWith ({ 7, 4, 4, 384, 60, 60, 96, 120, 1 });
        EXPECT_EQ (h.grid.isPlaying.load(), c.expectPlaying);

        juce::OwnedArray<ltMidi::ltMidiNote> empty;
        juce::Array<int> other { 8 };
        // The flag has to be cleared before the next line, because a closing grid ignores loads.
        // The empty clip under index 8 then replaces clip 7, so that the next case loads 7 as a
        // new clip.
        h.grid.isClosing = false;
        h.grid.loadNotesIntoGrid (empty, other);
    }
}

TEST_F (NoteGridTest, ViewScrollsToTheMiddleOfTheClipsKeys)
{
    h.setClip ({ { 1, 48, 0, 96 }, { 2, 72, 0, 96 } });
    h.loadClip (1, 384);
    ASSERT_EQ (h.countCalls (Slot::setVerticalScrollProportion), 1);
    // The middle of keys 48 and 72 is 60. The proportion counts from the top, where key 127 sits,
    // hence 1 - 60 / 127, about 0.528.
    EXPECT_FLOAT_EQ (h.callsTo (Slot::setVerticalScrollProportion)[0].args.getFloatValue(), 1.0f - 60.0f / 127.0f);
}

// A tempo of 0 would mean dividing by zero in 60 / tempo / ticks per quarter, so the grid must
// hold on to the previous duration.
TEST_F (NoteGridTest, TempoOfZeroKeepsTheTickDuration)
{
    h.setClip ({ { 1, 48, 0, 96 } });
    h.loadClip (1, 384);
    const auto before = h.grid.secondsPerTick;

    h.tempo = 0;
    h.setClip ({ { 1, 50, 0, 96 } });
    h.loadClip (2, 384);
    EXPECT_EQ (h.grid.secondsPerTick, before);
}

// Each toggle flips gridSnap, but only switching on shows a bubble, which names the step and the
// hot key.
TEST_F (NoteGridTest, SnapToggleReportsAndShowsTheStep)
{
    h.grid.toggleQuantizeSnap();
    EXPECT_TRUE (h.grid.gridSnap);
    EXPECT_EQ (h.callsTo (Slot::setQuantizeSnapFlag).back().args, "true");
    ASSERT_EQ (h.countCalls (Slot::showBubbleMessage), 1);
    EXPECT_TRUE (h.callsTo (Slot::showBubbleMessage)[0].args.endsWith ("1/16  [Hot key(B)]"));

    h.grid.toggleQuantizeSnap();
    EXPECT_FALSE (h.grid.gridSnap);
    EXPECT_EQ (h.countCalls (Slot::showBubbleMessage), 1) << "switching off shows nothing";
}

//==============================================================================
/** Notes on a one-bar clip at 96 ticks per quarter (L = 384, q = 1.6) at zoom 2:
    every 80 ticks are 100 pixels. */
class NoteGridGroupEditTest : public NoteGridTest
{
protected:
    // Loads the clip, selects notes 1 to 3 and then empties the log, so that the counts in the
    // tests cover only the edit under test. Notes 5 and 6 lie where a one-key step of notes 2 and
    // 3 will land; note 7 lies there too, but on channel 2.
    void SetUp() override
    {
        h.setClip ({
            { 1, 60, 0, 80 },    // sender
            { 2, 64, 80, 160 },
            { 3, 67, 160, 240 },
            { 5, 65, 96, 144 },  // unselected, inside note 2's span one key up
            { 6, 68, 200, 320 }, // unselected, overlaps the end of note 3 one key up
            { 7, 68, 160, 240, 2 }, // another channel
        });
        h.loadClip (1, 384);
        h.select ({ 1, 2, 3 });
        h.clearLog();
    }

    // Needs a note that is on the grid, as the pointer is dereferenced unchecked; use h.buttonFor
    // where the button may be gone. The tests call onGroupEdit (sender id, kind, amount) on it.
    // The kinds are 1 key step, 2 left edge, 3 right edge, 4 move, 5 velocity, 6 ghost key step, 7
    // ghost move, 8 hide ghosts, 9 drop copies and 10 channel.
    NoteButton& button (int id) { return *h.buttonFor (id); }
};

// The sender's button changes its own note, so the grid applies the step to the other selected
// notes only. Each of them then clears its new place: an unselected note of the same channel and
// key is deleted if it is covered, or shortened if it sticks out.
TEST_F (NoteGridGroupEditTest, KeyStepMovesTheOthersAndTrimsWhatTheyCover)
{
    button (1).onGroupEdit (1, 1, 1.0);

    EXPECT_EQ (h.clipNote (1)->nKey, 60) << "the sender changes itself";
    EXPECT_EQ (h.clipNote (2)->nKey, 65);
    EXPECT_EQ (h.clipNote (3)->nKey, 68);
    EXPECT_EQ (button (2).getY(), (127 - 65) * 20);
    EXPECT_EQ (button (2).note.nKey, 65);

    EXPECT_EQ (h.clipNote (5), nullptr) << "covered by note 2";
    EXPECT_EQ (h.buttonFor (5), nullptr);

    ASSERT_NE (h.clipNote (6), nullptr);
    EXPECT_NEAR (h.clipNote (6)->dStartTime, 240.0, 1e-3) << "its start moves to the end of note 3";
    EXPECT_NEAR (h.clipNote (6)->dEndTime, 320.0, 1e-3);
    // The trimmed start of 240 ticks is 240 / 1.6 * 2 = 300 px, so the button has followed the
    // clip note.
    EXPECT_EQ (button (6).getX(), 300);

    EXPECT_DOUBLE_EQ (h.clipNote (7)->dStartTime, 160.0) << "another channel is never touched";

    // The comparison includes the order: the deletion of note 5 is reported first, followed by
    // four changes.
    EXPECT_EQ (editKinds (h), (std::vector<int> { 1, 0, 0, 0, 0 }));
}

TEST_F (NoteGridGroupEditTest, KeyStepAtTheTopKeepsTheKey)
{
    h.clipNote (2)->nKey = 127;
    // The button carries its own copy of the note, so both are set to keep them in step. The
    // button itself still sits on the row of key 64, y = 1260; ending at 0 shows that it is
    // re-placed even though the step was held at 127.
    button (2).note.nKey = 127;
    button (1).onGroupEdit (1, 1, 1.0);
    EXPECT_EQ (h.clipNote (2)->nKey, 127);
    EXPECT_EQ (button (2).getY(), 0);
}

// Note 5 sits at key 65 inside the span note 2 steps onto, and would be deleted if it were
// unselected. As part of the group it has to survive and move up to 66 itself.
TEST_F (NoteGridGroupEditTest, SelectedNotesAreNeverTrimmed)
{
    h.select ({ 1, 2, 3, 5 });
    button (1).onGroupEdit (1, 1, 1.0);
    EXPECT_NE (h.clipNote (5), nullptr);
    EXPECT_EQ (h.clipNote (5)->nKey, 66);
}

// The amount is subtracted, so a positive one lowers the velocity. Note 2 goes from 5 to -5 and is
// held at 0; note 3 goes from 100 to 90, then to 120, then to 150, which is held at 127.
TEST_F (NoteGridGroupEditTest, VelocityStepFollowsTheSenderWithinMidiRange)
{
    h.clipNote (2)->nVelocity = 5;
    button (2).velocity = 5;
    button (1).note.nVelocity = 90;

    button (1).onGroupEdit (1, 5, 10.0);
    EXPECT_EQ (h.clipNote (1)->nVelocity, 90) << "the sender's clip note takes its new velocity";
    EXPECT_EQ (h.clipNote (2)->nVelocity, 0);
    EXPECT_EQ (h.clipNote (3)->nVelocity, 90);

    button (1).onGroupEdit (1, 5, -30.0);
    EXPECT_EQ (h.clipNote (3)->nVelocity, 120);
    button (1).onGroupEdit (1, 5, -30.0);
    EXPECT_EQ (h.clipNote (3)->nVelocity, 127);
    EXPECT_EQ (button (3).velocity, 127);
}

TEST_F (NoteGridGroupEditTest, EdgeStepsKeepAMinimumLength)
{
    // 96 tpq: the minimum is ⌊3⌋ ticks = 1.875 px at zoom 1, 3.75 px at zoom 2.
    button (1).onGroupEdit (1, 2, -98.0); // note 2 would be 2 px wide
    // Moving the left edge in by 98 px would leave 100 - 98 = 2 px, less than the 3.75 px minimum.
    // The step is refused for this note altogether, not cut down to the minimum.
    EXPECT_DOUBLE_EQ (h.clipNote (2)->dStartTime, 80.0);
    EXPECT_EQ (button (2).getWidth(), 100);

    button (1).onGroupEdit (1, 3, 50.0); // right edge in by 50 px
    // A pixel is 1.6 / 2 = 0.8 ticks here, so 50 px takes 40 ticks off the end at 160 and leaves
    // 120.
    EXPECT_NEAR (h.clipNote (2)->dEndTime, 80.0 + 50 * 0.8, 1e-4);
    EXPECT_EQ (button (2).getWidth(), 50);
}

// A positive amount moves left: 150 px is 120 ticks. Note 3 goes from 160 to 40, while note 1,
// already at 0, stays put with its 80 ticks intact instead of going negative or shrinking.
TEST_F (NoteGridGroupEditTest, GroupMoveStopsOtherNotesAtTickZero)
{
    button (2).onGroupEdit (2, 4, 150.0); // 150 px left
    EXPECT_EQ (h.clipNote (1)->dStartTime, 0.0);
    EXPECT_NEAR (h.clipNote (1)->dEndTime, 80.0, 1e-3) << "the length is kept";
    EXPECT_EQ (button (1).getX(), 0);
    EXPECT_NEAR (h.clipNote (3)->dStartTime, 40.0, 1e-3);
    EXPECT_TRUE (editKinds (h).empty()) << "a move step reports nothing";
}

TEST_F (NoteGridTest, GroupMoveShiftsEveryNoteByTheDraggedNotesTicksAtAnyZoom)
{
    struct Case
    {
        const char* why;
        int clipLength;
        float zoomX;
    };

    // Ticks per screen pixel: 0.8, 4 and 32; note times that are no multiple of them would
    // drift if they were re-derived from the buttons' pixels.
    const Case cases[] = {
        { "fine", 384, 2.0f },
        { "coarse", 1920, 2.0f },
        { "very coarse", 3840, 0.5f },
    };

    const std::vector<testNotes::NoteSpec> notes {
        { 1, 60, 500, 740 },     // the dragged note
        { 2, 64, 1001, 1251 },
        { 3, 67, 2001, 2003 },   // narrower than a pixel at coarse zooms
        { 4, 70, 3000.4, 3001.2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        h.grid.zoomX = c.zoomX;
        h.setClip (notes);
        h.loadClip (7, c.clipLength);
        h.select ({ 1, 2, 3, 4 });

        const auto mapping = h.grid.getMapping();
        auto moved = 0.0;

        // The running total is -10, -17 and then -14 px, which is always a shift to the right. No
        // note can reach tick zero, so the clamp there does not affect the sums.
        for (const auto stepPx : { -10.0, -7.0, 3.0 })
        {
            h.buttonFor (1)->onGroupEdit (1, 4, stepPx);
            // Mirrors the grid's arithmetic: ticksPerPixel applies at zoom 1 and is divided by
            // zoomX, and a negative step moves right. The final -14 px come to 11.2, 56 and 448
            // ticks in the three cases.
            moved -= stepPx * mapping.ticksPerPixel / mapping.zoomX;
        }

        for (const auto& spec : notes)
        {
            // The dragged note is the sender and gets its own move from its button, which this
            // test does not simulate.
            if (spec.id == 1)
                continue;

            SCOPED_TRACE (spec.id);
            const auto* clipNote = h.clipNote (spec.id);
            const auto* button = h.buttonFor (spec.id);
            ASSERT_NE (clipNote, nullptr);
            EXPECT_NEAR (clipNote->dStartTime, spec.start + moved, 1e-6);
            EXPECT_NEAR (clipNote->dEndTime - clipNote->dStartTime, spec.end - spec.start, 1e-6) << "the length is kept";
            // The button's copy of the note and its x must both follow the clip note. The clip's
            // ticks are the source, and pixels are only derived from them.
            EXPECT_DOUBLE_EQ (button->note.dStartTime, clipNote->dStartTime);
            EXPECT_DOUBLE_EQ (button->note.dEndTime, clipNote->dEndTime);
            EXPECT_EQ (button->getX(), mapping.tickToX (clipNote->dStartTime));
        }

        h.setClip ({});
        h.loadClip (99, c.clipLength); // a different clip next time round
    }

    h.grid.zoomX = 2.0f;
}

// A drop leaves the originals in place and appends one copy per selected note. The copies take
// over the selection, and the whole drop is committed once, so a single undo removes them all.
TEST_F (NoteGridGroupEditTest, CopyDropMakesSelectedCopiesAndOneUndoStep)
{
    h.select ({ 1, 2 });
    const auto snapshotsBefore = h.undo.getNumSnapshots();

    // The sender moves its own ghost; the grid moves the others' (kind 7), then drops (9).
    auto& sender = button (1);
    sender.ghost().setBounds (sender.getBounds().translated (240, 0));
    sender.ghostKey = 60;
    // For ghosts a positive amount moves right, the reverse of the move step of kind 4. Note 2's
    // ghost therefore goes from 100 to 340.
    sender.onGroupEdit (1, 7, 240.0);
    EXPECT_TRUE (button (2).ghost().isVisible());
    EXPECT_EQ (button (2).ghost().getX(), 100 + 240);

    sender.onGroupEdit (1, 9, 0.0);

    // The fixture has six notes, so the copies are at indices 6 and 7, in selection order.
    ASSERT_EQ (h.clip.size(), 8);
    const auto* copyOf1 = h.clip[6];
    const auto* copyOf2 = h.clip[7];
    EXPECT_NEAR (copyOf1->dStartTime, 192.0, 1e-3) << "240 px at zoom 2 and q = 1.6";
    // The start comes from the ghost's position: 340 px / 2 * 1.6 = 272 ticks.
    EXPECT_NEAR (copyOf2->dStartTime, 272.0, 1e-3);
    EXPECT_EQ (copyOf2->nKey, 64);
    EXPECT_NE (copyOf1->id, 1);
    EXPECT_NE (copyOf1->id, copyOf2->id);

    const auto& selection = h.grid.noteButtonManager.userSelectedArray;
    ASSERT_EQ (selection.size(), 2);
    EXPECT_EQ (selection[0]->noteId, copyOf1->id);
    EXPECT_TRUE (selection[0]->isSelected);
    EXPECT_FALSE (button (1).isSelected);
    EXPECT_EQ (selection[1]->getBounds(), juce::Rectangle<int> (340, (127 - 64) * 20, 100, 20));

    ASSERT_EQ (h.countCalls (Slot::commitNoteEdit), 1);
    EXPECT_EQ (h.callsTo (Slot::commitNoteEdit)[0].args, "100 -1 ");
    EXPECT_EQ (h.undo.getNumSnapshots(), snapshotsBefore + 1);
    EXPECT_EQ (h.countCalls (Slot::onClipNoteRangeChanged), 1);
    EXPECT_EQ (h.countCalls (Slot::onClipNotesChanged), 1);
    EXPECT_EQ (editKinds (h), (std::vector<int> { 2, 2 }));
}

TEST_F (NoteGridGroupEditTest, CopyDropOfANoteNarrowerThanAPixelKeepsItsLength)
{
    h.select ({ 1 });
    auto& sender = button (1);
    // At x = 300 the copy starts at 300 / 2 * 1.6 = 240 ticks. Its end cannot be read from a ghost
    // of width 0, so the length has to come from the source note.
    sender.ghost().setBounds (300, sender.getY(), 0, 20); // a zero-width button gets no ghost picture
    sender.ghostKey = 60;
    sender.onGroupEdit (1, 9, 0.0);

    ASSERT_EQ (h.clip.size(), 7);
    EXPECT_NEAR (h.clip[6]->dStartTime, 240.0, 1e-3);
    EXPECT_NEAR (h.clip[6]->dEndTime, 320.0, 1e-3) << "the source's 80 ticks, not a note of no length";
}

// Kinds 6 and 8 show and hide the ghosts without touching the clip: note 2's ghost goes to key 65,
// yet its clip note is still at 64 at the end.
TEST_F (NoteGridGroupEditTest, ReleaseHidesGhostsAndChannelEditsOnlyTheSender)
{
    button (1).onGroupEdit (1, 6, 1.0);
    EXPECT_EQ (button (2).ghostKey, 65);
    EXPECT_TRUE (button (2).ghost().isVisible());
    EXPECT_EQ (button (2).ghost().getY(), (127 - 65) * 20);

    button (1).onGroupEdit (1, 8, 0.0);
    EXPECT_FALSE (button (2).ghost().isVisible());

    button (1).onGroupEdit (1, 10, 9.0);
    EXPECT_EQ (h.clipNote (1)->channel, 9);
    // Unlike the other edits, a channel change does not spread to the rest of the selection.
    EXPECT_EQ (h.clipNote (2)->channel, 1);

    button (1).onGroupEdit (1, 11, 1.0);
    button (1).onGroupEdit (1, 0, 1.0);
    EXPECT_EQ (h.clipNote (2)->nKey, 64) << "unknown kinds do nothing";
}

TEST_F (NoteGridGroupEditTest, DeletedButtonLeavesAtOnceEvenInsideItsOwnHandler)
{
    // The reference is kept because button (2) could not be used after the deletion, when
    // buttonFor (2) returns null. It stays usable to the end of the test, since no message loop
    // runs here to carry out the posted deletion.
    auto& doomed = button (2);
    doomed.deleteButton (&doomed); // as Alt+right-click does from the button's own mouseUp

    EXPECT_EQ (h.clipNote (2), nullptr);
    EXPECT_EQ (h.buttonFor (2), nullptr);
    EXPECT_FALSE (h.grid.noteButtonManager.userSelectedArray.contains (&doomed));
    EXPECT_EQ (doomed.getParentComponent(), nullptr);
    EXPECT_FALSE (doomed.isVisible());
    EXPECT_EQ (doomed.noteId, 2) << "still alive until the posted deletion runs";
    EXPECT_EQ (editKinds (h), (std::vector<int> { 1 }));
    EXPECT_EQ (h.countCalls (Slot::onClipNotesChanged), 1);
}

// Covers the single-note callbacks, which pass a change made on one button on to the clip note
// with the same id.
TEST_F (NoteGridGroupEditTest, ButtonReportsReachTheClip)
{
    button (3).onNoteButtonChanged (3, 100);
    EXPECT_EQ (h.clipNote (3)->nKey, 100);
    EXPECT_EQ (h.grid.params[paramIndex (ClipParam::highestKey)], 100) << "the clip's key range widens";
    EXPECT_EQ (h.countCalls (Slot::onClipNoteRangeChanged), 1);

    // Valid keys run from 0 to 127, so the clip note keeps its 100.
    button (3).onNoteButtonChanged (3, 130);
    EXPECT_EQ (h.clipNote (3)->nKey, 100) << "a key off the keyboard changes nothing";
    EXPECT_EQ (editKinds (h), (std::vector<int> { 0, 0 })) << "but is still reported";

    // Despite its name, this callback carries a new span: with an end after the start the note is
    // kept and ends at 300. Only an empty span, 300 to 300 further down, deletes the note and its
    // button.
    button (3).onNoteButtonDeleted (3, 200, 300);
    EXPECT_DOUBLE_EQ (h.clipNote (3)->dEndTime, 300.0);

    ltMidi::ltMidiNote edited (*h.clipNote (3));
    edited.nVelocity = 33;
    // The edited note is a local copy, so the clip's own note must take over its values.
    button (3).onNoteButtonEdited (&edited);
    EXPECT_EQ (h.clipNote (3)->nVelocity, 33);

    button (3).onNoteButtonDeleted (3, 300, 300);
    EXPECT_EQ (h.clipNote (3), nullptr);
    EXPECT_EQ (h.buttonFor (3), nullptr);
}

// The list of selected buttons and each button's isSelected mark are separate. Adding a button
// twice must list it once, and deselectOthers clears the marks but leaves all four buttons listed.
TEST_F (NoteGridGroupEditTest, SelectionCallbacksKeepTheList)
{
    auto& b = button (5);
    b.addToSelection (&b);
    b.addToSelection (&b);
    EXPECT_EQ (h.grid.noteButtonManager.userSelectedArray.size(), 4);
    // The length of the note just added, 144 - 96 ticks.
    EXPECT_EQ (h.grid.noteButtonManager.lastNoteLength, 48);
    EXPECT_TRUE (b.isIdSelected (5));
    EXPECT_TRUE (b.hasMultipleSelection());

    b.deselectOthers (5);
    EXPECT_FALSE (button (1).isSelected);
    EXPECT_EQ (h.grid.noteButtonManager.userSelectedArray.size(), 4) << "marks only";

    b.clearSelection();
    EXPECT_FALSE (b.isButtonSelected (&b));
    // The minimum of 3 ticks over 1.6 ticks per pixel gives 1.875 px at zoom 1.
    EXPECT_FLOAT_EQ (b.getMinimumWidthFactor(), 1.875f);
    EXPECT_FLOAT_EQ (b.getGridZoom (true), 2.0f);
}

//==============================================================================
class NoteGridPaintTest : public NoteGridTest
{
protected:
    // No notes, so that no button covers the background. The height of 2560 is 128 keys at 20 px
    // each.
    void SetUp() override
    {
        h.setClip ({});
        h.loadClip (1, 384);
        h.grid.setSize (1920, 2560);
    }
};

TEST_F (NoteGridPaintTest, RowsAndLinesLandWhereExpectedAtEveryZoom)
{
    const juce::Colour blackRow = rowOverWhite (juce::Colour (0xFFB2B2B2));

    for (const auto zoomX : { 0.5f, 1.0f, 2.0f, 3.0f, 7.5f })
    {
        SCOPED_TRACE (zoomX);
        h.grid.zoomX = zoomX;
        const auto image = h.renderRegion ({ 0, 1300, 1400, 60 });

        // Key 61 (C#) is the row 1320..1340, key 60 (C) 1340..1360: image rows 20.. and 40..
        const auto beatX = (int) std::floor (60.0f * zoomX);
        EXPECT_TRUE (coloursClose (image.getPixelAt (beatX, 45), juce::Colours::black)) << "beat line at " << beatX;
        EXPECT_TRUE (coloursClose (image.getPixelAt (0, 45), juce::Colours::white)) << "clip boundary";
        EXPECT_TRUE (coloursClose (image.getPixelAt (beatX + 1, 25), blackRow)) << "nothing right after a beat line";

        if (zoomX >= 1.0f)
        {
            // Halfway between the first and second beat lines, such as x = 90 at zoom 1. The
            // smallest zoom is left out of this check.
            const auto middleX = (int) std::floor (60.0f * zoomX * 1.5f);
            EXPECT_TRUE (coloursClose (image.getPixelAt (middleX, 25), juce::Colours::grey)) << "every fourth step";
        }
    }
}

TEST_F (NoteGridPaintTest, RowShadingShowsBlackKeysScaleAndVoiceRanges)
{
    // Renders anew on each call, so it sees the settings changed in between. Sampling at x = 3
    // avoids the boundary line at 0, and the middle of the row avoids the separator at the top of
    // the E rows.
    const auto rowPixel = [this] (int key)
    {
        const auto image = h.renderRegion ({ 0, 0, 40, 2560 });
        return image.getPixelAt (3, (127 - key) * 20 + 10);
    };

    EXPECT_TRUE (coloursClose (rowPixel (60), rowOverWhite (juce::Colour (0xFFCCCCCC))));
    EXPECT_TRUE (coloursClose (rowPixel (61), rowOverWhite (juce::Colour (0xFFB2B2B2))));

    const auto e = h.renderRegion ({ 0, (127 - 64) * 20, 10, 2 });
    // The separator is blended over the row shade already painted, which takes about 224 down to
    // about 197; the next pixel row is plain again.
    EXPECT_TRUE (coloursClose (e.getPixelAt (3, 0), rowOverWhite (juce::Colour (0xFFCCCCCC)).overlaidWith (juce::Colour (0xFFB2B2B2).withAlpha (0.6f))))
        << "E rows open with a separator line";
    EXPECT_TRUE (coloursClose (e.getPixelAt (3, 1), rowOverWhite (juce::Colour (0xFFCCCCCC))));

    h.grid.keyMatchEnabled = true;
    // Key ids count from 1 for C, so 3 is D, and 0 stands for no key.
    h.grid.keyMatchKeyId = 3;  // D
    h.grid.keyMatchModeId = 1; // major
    EXPECT_TRUE (coloursClose (rowPixel (61), rowOverWhite (juce::Colours::grey))) << "C# is in D major";
    EXPECT_TRUE (coloursClose (rowPixel (60), rowOverWhite (juce::Colour (0xFFCCCCCC)))) << "C is not";

    h.grid.keyMatchKeyId = 0;
    EXPECT_TRUE (coloursClose (rowPixel (61), rowOverWhite (juce::Colour (0xFFB2B2B2)))) << "key id 0 paints plain rows";

    h.voiceShown[0] = true;
    h.voiceRanges[0] = { 60, 72 };
    // The order of the layers matters: the range colour goes on white first and the row shade on
    // top of it.
    const auto expected = juce::Colours::white.overlaidWith (juce::Colour (0xFFFF4500).withAlpha (0.5f))
                              .overlaidWith (juce::Colour (0xFFCCCCCC).withAlpha (0.6f));
    EXPECT_TRUE (coloursClose (rowPixel (60), expected));
    EXPECT_TRUE (coloursClose (rowPixel (72), rowOverWhite (juce::Colour (0xFFCCCCCC)))) << "the end is exclusive";
}

// A numerator of 0 leaves no beats to divide the clip by. Painting must cope with that and draw no
// vertical line at all, not even at x = 0.
TEST_F (NoteGridPaintTest, NumeratorZeroDrawsNoTimeLines)
{
    juce::Array<int> params { 1, 0, 4, 384, 0, 0, 96, 120, 0 };
    juce::OwnedArray<ltMidi::ltMidiNote> empty;
    h.grid.renderNotes (empty, params);

    const auto image = h.renderRegion ({ 0, 1340, 400, 20 });
    const auto rowColour = image.getPixelAt (5, 10);
    // ASSERT rather than EXPECT, so that a stray line ends the test at its first pixel instead of
    // printing a failure for each one.
    for (int x = 0; x < 400; ++x)
        ASSERT_TRUE (coloursClose (image.getPixelAt (x, 10), rowColour)) << x;
}

TEST_F (NoteGridPaintTest, PictureAndSlashOverlay)
{
    h.droppedImage = juce::Image (juce::Image::RGB, 4, 4, false);
    // The image is created without clearing, so its pixels are undefined until this fill.
    h.droppedImage.clear (h.droppedImage.getBounds(), juce::Colours::red);

    // Key 100's row (540..560) lies inside the viewport's view, over which the picture stretches.
    const auto tinted = h.renderRegion ({ 0, 540, 40, 20 }).getPixelAt (5, 10);
    // Row shades are grey, with red equal to blue, so a clear surplus of red can only come from
    // the picture.
    EXPECT_GT (tinted.getRed(), tinted.getBlue() + 40) << "the picture shows through the rows";

    // While a new picture is being received the old one is not painted, and the row returns to its
    // plain shade.
    h.grid.isReceivingImage = true;
    const auto plain = h.renderRegion ({ 0, 540, 40, 20 }).getPixelAt (5, 10);
    EXPECT_TRUE (coloursClose (plain, rowOverWhite (juce::Colour (0xFFCCCCCC))));

    h.slashModeOn = true;
    h.grid.slashStart = { 100, 100 };
    h.grid.slashEnd = { 300, 100 };
    const auto image = h.renderRegion ({ 0, 0, 400, 200 });
    // (200, 100) is the midpoint of the slash from (100, 100) to (300, 100).
    EXPECT_TRUE (coloursClose (image.getPixelAt (200, 100), juce::Colours::green, 30));
    EXPECT_GT (h.grid.slashAngle, 0.0f);
}

// Checks the whole picture, note buttons over background. The notes follow each other without
// overlapping in time, so at a given x at most one of them is painted.
TEST_F (NoteGridPaintTest, ScreenshotOfAGridWithNotesShowsEachNoteOnItsRowAndTheBeatLines)
{
    // Two bars at 96 ticks per quarter (L = 768, q = 3.2) at zoom 2: a tick is 0.625 px.
    const std::vector<testNotes::NoteSpec> notes { { 1, 60, 0, 96 },    { 2, 64, 96, 192 },  { 3, 67, 192, 288 },
                                                     { 4, 72, 288, 384 }, { 5, 62, 400, 560 }, { 6, 65, 560, 700 },
                                                     { 7, 69, 700, 768 } };
    h.setClip (notes);
    h.loadClip (2, 768);
    h.grid.keyMatchEnabled = true;
    h.grid.keyMatchKeyId = 1;
    h.grid.keyMatchModeId = 1;
    h.select ({ 3, 4 });
    // Being in the selection list and being marked are separate, so the marks are set here as
    // well, to have notes 3 and 4 painted in the selected colour.
    for (auto* b : h.grid.noteButtonManager.userSelectedArray)
        b->isSelected = true;

    // Rows 940 to 1440 show keys 80 down to 56, which takes in all seven notes.
    const juce::Rectangle<int> region { 0, 940, 1100, 500 };
    const auto image = h.renderRegion (region);
    juce::PNGImageFormat png;
    const juce::File file ("/tmp/korvanta_note_grid.png");
    // A juce::FileOutputStream opens an existing file at its end, so a file left from an earlier
    // run has to go first, or the new picture would be appended to it. The checks below read the
    // image in memory, not the file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (png.writeImageToStream (image, out));

    const juce::Colour selected { 0xFF7FFF00 };
    const juce::Colour channelOne { 0xFF2F4F4F };

    for (const auto& n : notes)
    {
        SCOPED_TRACE (n.id);
        const auto fill = n.id == 3 || n.id == 4 ? selected : channelOne;

        // Where the note must be: its key's row, its ticks at 0.625 px each.
        const juce::Rectangle<int> box ((int) (n.start * 0.625), (127 - n.key) * 20 - region.getY(),
                                        (int) ((n.end - n.start) * 0.625), 20);
        // Leaves out the one-pixel outline, so only the fill and the labels over it are counted.
        const auto inner = box.reduced (1);
        auto filled = 0;

        for (int y = inner.getY(); y < inner.getBottom(); ++y)
            for (int x = inner.getX(); x < inner.getRight(); ++x)
                filled += image.getPixelAt (x, y) == fill ? 1 : 0;

        EXPECT_GT (filled, inner.getWidth() * inner.getHeight() / 2) << "mostly the note's colour, under its labels";
        EXPECT_EQ (image.getPixelAt (box.getX(), box.getCentreY()), juce::Colours::black) << "its outline";
        EXPECT_NE (image.getPixelAt (box.getCentreX(), box.getY() - 3), fill) << "nothing of it on the row above";
        EXPECT_NE (image.getPixelAt (box.getCentreX(), box.getBottom() + 2), fill) << "nor on the row below";
    }

    // Beat lines every 120 px, clip-unit lines at 480 and 960, over a row without notes.
    for (int x = 120; x < region.getWidth(); x += 120)
    {
        SCOPED_TRACE (x);

        // y = 10 is the row of key 80, which has no notes. The unit line is only required to
        // differ from the background beside it, while a beat line must be exactly black.
        if (x % 480 == 0)
            EXPECT_NE (image.getPixelAt (x, 10), image.getPixelAt (x + 2, 10)) << "a unit line";
        else
            EXPECT_EQ (image.getPixelAt (x, 10), juce::Colours::black) << "a beat line";

        // Two pixels further on nothing is black, so the lines are thin.
        EXPECT_NE (image.getPixelAt (x + 2, 10), juce::Colours::black);
    }
}
