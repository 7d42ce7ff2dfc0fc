/*
 * Checks one note button: the geometry rules it uses, the callbacks it sends while dragged, and
 * what it paints. The fixture puts buttons into a fake grid and binds callbacks that record
 * reports and answer questions about selection, zoom and overlap. A drag runs as press, moves and
 * release: the place of the press picks a zone, the moves change the button or its ghost and
 * report steps, and the release reports the end. Button 7, at x 120 and y 1340, is the usual
 * subject, and one pixel is 4 ticks.
 */
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteButtonLogic.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using pianoroll::PixelBox;
using noteButtonLogic::Zone;

//==============================================================================
// The component, driven by synthetic mouse events

/** Stands in for the grid: a parent of fixed size that records what the button passes on. */
struct FakeGrid final : public juce::Component, public NoteGridEventModel
{
    // Positions are relative to this component, so a press that the button passes on shows up here
    // in grid pixels.
    void mouseDown (const juce::MouseEvent& e) override { forwardedDowns.push_back (e.getPosition()); }
    void mouseUp (const juce::MouseEvent&) override { ++forwardedUps; }

    std::vector<juce::Point<int>> forwardedDowns;
    int forwardedUps = 0;
};

// One report meant for the rest of the group. The tests see kind 1 for a key step, 2 and 3 for the
// left and right edge, 4 for a move in time, 5 for velocity, 6 and 7 for the ghost's key and
// offset, 8 at the end of a key drag or copy drag, and 9 for a dropped copy. A move of 40 px to
// the left has the value +40, while a ghost offset of +40 goes right.
struct GroupEdit
{
    int kind;
    double value;
};

struct TimesReport
{
    int id;
    double start, end;
};

/** Rectangle of a note with the grid's mapping at zoom 2 × 1 and a 1920-tick clip. */
juce::Rectangle<int> rectFor (const ltMidi::ltMidiNote& n)
{
    // The clip spans 240 px at zoom 1, so q is 8 ticks per pixel. Ticks 480 to 960 on key 60
    // become x 120, y (127 - 60) * 20 = 1340 and width 120. The length is cut to whole ticks
    // before it is scaled.
    constexpr float q = 1920.0f / 240.0f;
    return { static_cast<int> (static_cast<float> (n.dStartTime / q) * 2.0f),
             (127 - n.nKey) * 20,
             static_cast<int> (static_cast<float> (static_cast<int> (n.dEndTime - n.dStartTime)) / q * 2.0f),
             20 };
}

class NoteButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 2560 px are 128 keys of 20 px. 3840 px hold eight clips of 480 px at zoom 2, so drags to
        // the right have room before they meet the grid's end.
        grid.setBounds (0, 0, 3840, 2560);
        button = addButton (testNotes::make ({ 7, 60, 480.0, 960.0 }));
    }

    NoteButton* addButton (const ltMidi::ltMidiNote& n)
    {
        // The vector holds pointers to the buttons, so raw pointers such as button stay valid when
        // it grows.
        auto& b = buttons.emplace_back (std::make_unique<NoteButton> (n.id, n, rectFor (n)));
        b->tickScale = 1920;
        b->setBounds (b->noteRect);
        grid.addAndMakeVisible (*b);
        bind (*b);
        return b.get();
    }

    /** Binds what the grid binds, recording instead of editing a clip. */
    void bind (NoteButton& b)
    {
        // Returns the first note, in order of creation, with the same key and channel whose x
        // range meets the area. Both ranges exclude their right end, so touching notes do not
        // match. Selection is not looked at here, so sparing selected notes is left to the button.
        b.findOverlappingButton = [this] (NoteButton* self, juce::Rectangle<int> area, juce::Range<int>& overlap, bool& endsInside) -> NoteButton*
        {
            const int right = area.getX() + juce::jmax (area.getWidth(), 0);

            for (auto& other : buttons)
            {
                auto* o = other.get();
                const int oRight = o->getX() + juce::jmax (o->getWidth(), 0);

                if (o == self || o->note.channel != self->note.channel || o->note.nKey != self->note.nKey
                    || ! (o->getX() < right && oRight > area.getX()))
                    continue;

                const int begin = juce::jmax (area.getX(), o->getX());
                // For an area from 220 to 340 and a note from 260 to 360, the overlap is 260 to
                // 340.
                overlap = { begin, juce::jmax (begin, juce::jmin (oRight, right)) };

                // The flag is written only when the note reaches past the area, so the caller has
                // to set it to true before the call.
                if (oRight > right)
                    endsInside = false;

                return o;
            }

            return nullptr;
        };
        b.deleteButton = [this] (NoteButton* d)
        {
            // Kept alive (the button may be asking for itself), but gone from the grid.
            deleted.push_back (d->noteId);
            grid.removeChildComponent (d);

            for (auto it = buttons.begin(); it != buttons.end(); ++it)
            {
                if (it->get() == d)
                {
                    // Moving the pointer into removed keeps the object alive after the erase. The
                    // loop must stop after that, because erase invalidates the iterator.
                    removed.push_back (std::move (*it));
                    buttons.erase (it);
                    break;
                }
            }
        };
        b.deselectOthers = [this] (int id) { deselectCalls.push_back (id); };
        b.addToSelection = [this] (NoteButton* s) { if (! selection.contains (s)) selection.add (s); };
        b.clearSelection = [this] { selection.clear(); ++clearCalls; };
        b.onEditFinished = [this] { ++editsFinished; };
        b.onGroupEdit = [this] (int, int kind, double value) { groupEdits.push_back ({ kind, value }); };
        // Two or more entries count as a group; a selection of one does not.
        b.hasMultipleSelection = [this] { return selection.size() > 1; };
        b.isButtonSelected = [this] (NoteButton* s) { return selection.contains (s); };
        b.isIdSelected = [this] (int id)
        {
            for (auto* s : selection)
                if (s->noteId == id)
                    return true;
            return false;
        };
        // The same zooms as in rectFor, so ticks that the button derives from pixels agree with
        // the rectangles it was given.
        b.getGridZoom = [] (bool horizontal) { return horizontal ? 2.0f : 1.0f; };
        b.getMinimumWidthFactor = [] { return 3.75f; };
        // Whatever its name says, this callback carries a note's id with its start and end; the
        // drag tests read moved, resized and trimmed times from it.
        b.onNoteButtonDeleted = [this] (int id, double s, double e) { timesReports.push_back ({ id, s, e }); };
        b.onNoteButtonChanged = [this] (int id, int key) { keyReports.push_back ({ id, key }); };
        b.requestAutoScroll = [this] (juce::Point<int>, float, float) { ++autoScrolls; };
    }

    // Builds a single-click event on the main button. local is where the pointer is now and downAt
    // where it was pressed, both in the button's own pixels; the distance dragged follows from the
    // two.
    juce::MouseEvent event (juce::Point<float> local, juce::ModifierKeys mods, juce::Point<float> downAt) const
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), local, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 button, button, juce::Time(), downAt, juce::Time(), 1, false);
    }

    /** Press at `from`, drag through each point of `path`, release at the last (local pixels). */
    void drag (juce::Point<float> from, std::initializer_list<juce::Point<float>> path, int modifierFlags = 0)
    {
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | modifierFlags);
        // The path is given relative to the button's place at the press, but an event is relative
        // to where the button stands now. If a step has moved the button 40 px to the left, 40 is
        // added to the next x, just as a pointer resting on the screen would report it.
        pressOrigin = button->getPosition();
        button->mouseDown (event (from, left, from));
        auto last = from;

        for (const auto& p : path)
        {
            // Local points are relative to where the button stood at the press.
            const auto moved = p - (button->getPosition() - pressOrigin).toFloat();
            button->mouseDrag (event (moved, left, from));
            last = moved;
        }

        // The release carries the modifier keys but no mouse button, which is already up.
        button->mouseUp (event (last, juce::ModifierKeys (modifierFlags), from));
    }

    int countKind (int kind) const
    {
        int n = 0;
        for (const auto& g : groupEdits)
            n += g.kind == kind ? 1 : 0;
        return n;
    }

    // Declared before the buttons and so destroyed after them, which lets them leave a parent that
    // still exists.
    FakeGrid grid;
    std::vector<std::unique_ptr<NoteButton>> buttons, removed;
    NoteButton* button = nullptr;
    juce::Point<int> pressOrigin;

    juce::Array<NoteButton*> selection;
    std::vector<int> deleted, deselectCalls;
    std::vector<GroupEdit> groupEdits;
    std::vector<TimesReport> timesReports;
    std::vector<std::pair<int, int>> keyReports;
    int clearCalls = 0, editsFinished = 0, autoScrolls = 0;
};

//==============================================================================
// Pure rules

TEST_F (NoteButtonTest, ZonesFollowTheWidthAndTheVelocityLine)
{
    struct Case { const char* why; int x, y, w, h, velocity; Zone expected; };

    const Case cases[] = {
        { "6 wide: column 0 is the left edge", 0, 15, 6, 20, 0, Zone::leftEdge },
        { "6 wide: column 5 is the right edge", 5, 15, 6, 20, 0, Zone::rightEdge },
        { "6 wide: column 1 lies in the middle", 1, 19, 6, 20, 127, Zone::move },
        { "11 wide: column 0 moves", 0, 15, 11, 20, 0, Zone::move },
        { "11 wide: column 1 is the left edge", 1, 15, 11, 20, 0, Zone::leftEdge },
        { "11 wide: column 9 is the right edge", 9, 15, 11, 20, 0, Zone::rightEdge },
        { "11 wide: column 10 moves", 10, 15, 11, 20, 127, Zone::move },
        { "3 wide: no left edge", 0, 19, 3, 20, 127, Zone::move },
        { "3 wide: no right edge", 2, 19, 3, 20, 127, Zone::move },
        { "100 wide: a tenth at the left", 9, 10, 100, 20, 64, Zone::leftEdge },
        { "100 wide: first middle column", 10, 19, 100, 20, 127, Zone::move },
        { "100 wide: right edge starts at 91", 91, 10, 100, 20, 64, Zone::rightEdge },
        { "above the velocity line", 50, 9, 100, 20, 64, Zone::velocity },
        { "on and below the velocity line", 50, 10, 100, 20, 64, Zone::move },
        { "full velocity leaves one velocity row", 50, 0, 100, 20, 127, Zone::velocity },
        { "full velocity: second row moves", 50, 1, 100, 20, 127, Zone::move },
        { "8 high has no velocity zone", 50, 0, 100, 8, 0, Zone::move },
        { "9 high has a velocity zone", 50, 8, 100, 9, 0, Zone::velocity },
        { "outside the button moves", 5, 25, 100, 20, 0, Zone::move },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (noteButtonLogic::zoneAt (c.x, c.y, c.w, c.h, c.velocity), c.expected);
    }
}

TEST_F (NoteButtonTest, VelocityFollowsTheRowTopIsLoudest)
{
    struct Case { int y, h, expected; };
    // The top gives 127 and the bottom 0. Row 10 of 20 is 63.5, rounded to 64. Rows outside the
    // button are held to these ends, and a height of 0 gives 127 instead of a division by zero.
    const Case cases[] = { { 0, 20, 127 }, { 10, 20, 64 }, { 20, 20, 0 }, { -30, 20, 127 }, { 90, 20, 0 }, { 5, 0, 127 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.y) + " of " + juce::String (c.h));
        EXPECT_EQ (noteButtonLogic::velocityForRow (c.y, c.h), c.expected);
    }
}

noteButtonLogic::MoveInput moveInputAt120()
{
    // A note from tick 480 to 960 on key 60, clip 1920 ticks (q = 8), zoom 2 × 1.
    noteButtonLogic::MoveInput in;
    // Boxes and pointer are in grid pixels. The pointer rests in the middle of the note, inside
    // its row, so no key step happens until a case moves it. dx, set by the cases, counts pixels
    // to the left.
    in.bounds = { 120, 1340, 120, 20 };
    in.gridWidth = 3840;
    in.gridHeight = 2560;
    in.mouseX = 180;
    in.mouseY = 1350;
    in.zoomX = 2.0f;
    in.zoomY = 1.0f;
    in.ticksPerPixel = 8.0;
    in.key = 60;
    in.startTick = 480.0;
    in.endTick = 960.0;
    return in;
}

TEST_F (NoteButtonTest, MoveStepsChangeTimeKeyAndPosition)
{
    {
        SCOPED_TRACE ("40 pixels left at zoom 2 is 160 ticks earlier");
        auto in = moveInputAt120();
        // 40 px / 2 * 8 = 160 ticks, taken from the start and the end alike.
        in.dx = 40;
        const auto r = noteButtonLogic::computeMove (in);
        EXPECT_EQ (r.bounds, (PixelBox { 80, 1340, 120, 20 }));
        EXPECT_DOUBLE_EQ (r.startTick, 320.0);
        EXPECT_DOUBLE_EQ (r.endTick, 800.0);
        EXPECT_EQ (r.keyStep, 0);
        EXPECT_TRUE (r.reportsMove);
    }
    {
        SCOPED_TRACE ("mouse above the row: one semitone up");
        auto in = moveInputAt120();
        in.mouseY = 1300;   // several rows up, still one step
        // The step depends on the side of the row the pointer is on, not on the distance, so 40 px
        // above the note still gives a single semitone.
        const auto r = noteButtonLogic::computeMove (in);
        EXPECT_EQ (r.key, 61);
        EXPECT_EQ (r.keyStep, 1);
        EXPECT_EQ (r.bounds.y, 1320);
    }
    {
        SCOPED_TRACE ("mouse below the row: one semitone down");
        auto in = moveInputAt120();
        // The row covers 1340 to 1359, so 1361 lies below it.
        in.mouseY = 1361;
        const auto r = noteButtonLogic::computeMove (in);
        EXPECT_EQ (r.key, 59);
        EXPECT_EQ (r.bounds.y, 1360);
    }
    {
        SCOPED_TRACE ("Shift keeps the time and x");
        auto in = moveInputAt120();
        in.dx = 40;
        in.mouseY = 1300;
        in.shiftHeld = true;
        // Shift cancels the 40 px but lets the key step through, so there is no move in time to
        // report.
        const auto r = noteButtonLogic::computeMove (in);
        EXPECT_EQ (r.bounds.x, 120);
        EXPECT_EQ (r.key, 61);
        EXPECT_DOUBLE_EQ (r.startTick, 480.0);
        EXPECT_DOUBLE_EQ (r.endTick, 960.0);
        EXPECT_FALSE (r.reportsMove);
    }
    {
        SCOPED_TRACE ("past the grid's start: tick 0, length kept, no group move");
        auto in = moveInputAt120();
        // 120 - 200 would be x -80. The note stops at 0, and reportsMove is false so that the
        // other notes are not sent a distance this one did not travel.
        in.dx = 200;
        const auto r = noteButtonLogic::computeMove (in);
        EXPECT_EQ (r.bounds.x, 0);
        EXPECT_DOUBLE_EQ (r.startTick, 0.0);
        EXPECT_DOUBLE_EQ (r.endTick, 480.0);
        EXPECT_FALSE (r.reportsMove);
    }
    {
        SCOPED_TRACE ("key 127 never goes higher");
        auto in = moveInputAt120();
        in.key = 127;
        in.bounds.y = 0;
        // The pointer is above the top row, so a step up is asked for and has to be refused.
        in.mouseY = -4;
        EXPECT_EQ (noteButtonLogic::computeMove (in).key, 127);
    }
    {
        SCOPED_TRACE ("a note ending past the grid is pulled back to start inside it");
        auto in = moveInputAt120();
        // The grid's width less the note's 120 px leaves 80 as the last possible x. The end is
        // checked in pixels: ticks / 8 * 2 must not pass 200, which is tick 800.
        in.gridWidth = 200;   // the note would end at pixel 240
        const auto r = noteButtonLogic::computeMove (in);
        EXPECT_EQ (r.bounds.x, 80);
        EXPECT_LE (r.endTick / 8.0 * 2.0, 200.0);
        EXPECT_DOUBLE_EQ (r.endTick - r.startTick, 480.0);
        EXPECT_GE (r.startTick, 0.0);
    }
}

TEST_F (NoteButtonTest, EdgeStepsResizeButStopAtTheMinimum)
{
    noteButtonLogic::EdgeInput in;
    in.bounds = { 120, 1340, 120, 20 };
    in.gridWidth = 3840;
    in.minimumWidth = 7.5f;
    in.zoomX = 2.0f;
    in.ticksPerPixel = 8.0;
    in.endTick = 960.0;

    // The box spans 120 to 240, and endTick 960 belongs to its right side. With the left edge at
    // the pointer, 240 - 165 = 75 px remain.
    in.mouseX = 165;
    auto left = noteButtonLogic::computeLeftEdge (in);
    EXPECT_EQ (left.bounds, (PixelBox { 165, 1340, 75, 20 }));
    EXPECT_TRUE (left.reportsStep);

    in.mouseX = 236;   // 4 pixels left: below the minimum, nothing changes
    left = noteButtonLogic::computeLeftEdge (in);
    EXPECT_EQ (left.bounds, in.bounds);
    EXPECT_FALSE (left.reportsStep);

    in.mouseX = -50;   // never left of the grid
    EXPECT_EQ (noteButtonLogic::computeLeftEdge (in).bounds.x, 0);

    in.mouseX = 280;
    auto right = noteButtonLogic::computeRightEdge (in);
    EXPECT_EQ (right.bounds, (PixelBox { 120, 1340, 160, 20 }));
    EXPECT_TRUE (right.reportsStep);

    // Here the two edges differ: a width of 2 px is refused as on the left, but the right edge
    // still reports its step.
    in.mouseX = 122;   // at the minimum: reported, size kept
    right = noteButtonLogic::computeRightEdge (in);
    EXPECT_EQ (right.bounds, in.bounds);
    EXPECT_TRUE (right.reportsStep);
}

TEST_F (NoteButtonTest, CopyDragMovesOnlyTheGhost)
{
    noteButtonLogic::CopyDragInput in;
    in.buttonBounds = { 120, 1340, 120, 20 };
    // The ghost starts on top of the button. Its x is the button's x plus the whole distance since
    // the press, so repeated events do not add up, while its key changes step by step from its own
    // row.
    in.ghostBounds = in.buttonBounds;
    in.mouseY = 1350;
    in.distanceFromPressX = 40;
    in.ghostKey = 60;

    auto r = noteButtonLogic::computeCopyDrag (in);
    EXPECT_EQ (r.ghostBounds, (PixelBox { 160, 1340, 120, 20 }));
    EXPECT_EQ (r.keyStep, 0);
    EXPECT_TRUE (r.reportsOffset);

    in.altHeld = true;
    // The pointer is now above the ghost's row, so the key goes up. Alt holds x at the button's
    // 120 although the distance is still 40, and no offset is reported.
    in.mouseY = 1330;
    r = noteButtonLogic::computeCopyDrag (in);
    EXPECT_EQ (r.ghostBounds, (PixelBox { 120, 1320, 120, 20 }));
    EXPECT_EQ (r.ghostKey, 61);
    EXPECT_FALSE (r.reportsOffset);

    in.altHeld = false;
    // Both limits at once: 120 - 500 stops at x 0 without reporting an offset, and a ghost on key
    // 127 cannot rise.
    in.distanceFromPressX = -500;
    in.ghostKey = 127;
    in.ghostBounds.y = 0;
    in.mouseY = -3;
    r = noteButtonLogic::computeCopyDrag (in);
    EXPECT_EQ (r.ghostBounds.x, 0);
    EXPECT_EQ (r.ghostKey, 127);
    EXPECT_FALSE (r.reportsOffset);
}

TEST_F (NoteButtonTest, OverlapTrimsTheCoveredPartOrDeletes)
{
    struct Case { const char* why; PixelBox other; int overlap; bool endsInside; bool deleted; PixelBox expected; double start, end; };

    // The overlap is a length in pixels. If the other note ends outside, it is cut from the start,
    // 260 + 80 = 340 or tick 1360; if it ends inside, from the end, 160 - 40 = 120 or tick 480. An
    // overlap as long as the note leaves nothing, so the note is deleted.
    const Case cases[] = {
        { "covers the left part: start moves right", { 260, 0, 100, 20 }, 80, false, false, { 340, 0, 20, 20 }, 1360.0, 1440.0 },
        { "covers the right part: end moves left", { 60, 0, 100, 20 }, 40, true, false, { 60, 0, 60, 20 }, 240.0, 480.0 },
        { "covers it all: deleted", { 150, 0, 50, 20 }, 50, true, true, {}, 0.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto r = noteButtonLogic::trimOverlap (c.other, c.overlap, c.endsInside, 8.0, 2.0f);
        EXPECT_EQ (r.deleteOther, c.deleted);

        if (! c.deleted)
        {
            EXPECT_EQ (r.otherBounds, c.expected);
            EXPECT_DOUBLE_EQ (r.ticks.startTick, c.start);
            EXPECT_DOUBLE_EQ (r.ticks.endTick, c.end);
        }
    }
}

TEST_F (NoteButtonTest, ClickSelectsAloneUnlessShiftOrInsideAGroup)
{
    auto* other = addButton (testNotes::make ({ 8, 62, 0.0, 240.0 }));
    // Row 15 is below the velocity line and x 60 is far from both edges, so the press lands in the
    // move zone.
    const auto at = juce::Point<float> (60.0f, 15.0f);

    // A plain click on an unselected note makes it the only one.
    selection.add (other);
    button->mouseDown (event (at, juce::ModifierKeys::leftButtonModifier, at));
    EXPECT_EQ (clearCalls, 1);
    EXPECT_EQ (deselectCalls, std::vector<int> { 7 });
    EXPECT_EQ (selection, juce::Array<NoteButton*> { button });
    EXPECT_TRUE (button->isSelected);
    // The selected flag is held twice, in the button and in its note, and both have to change
    // together.
    EXPECT_TRUE (button->note.isSelected);

    // A plain click on one of several selected notes keeps the group.
    selection.add (other);
    // The clear count staying at 1 shows that the group was kept, so a drag from here would start
    // with both notes selected.
    button->mouseDown (event (at, juce::ModifierKeys::leftButtonModifier, at));
    EXPECT_EQ (clearCalls, 1);
    EXPECT_EQ (selection.size(), 2);

    // Shift adds without clearing.
    selection = { other };
    // Button 7 is not in the selection at this point, so without Shift this press would clear it
    // as the first one did.
    button->mouseDown (event (at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier), at));
    EXPECT_EQ (clearCalls, 1);
    EXPECT_EQ (selection, (juce::Array<NoteButton*> { other, button }));
}

TEST_F (NoteButtonTest, DragOneRowUpChangesTheKeyAndReportsIt)
{
    // The pointer ends at y -5, grid row 1335, just above the button's top at 1340. That is one
    // step up, to key 61, and the button rises by 20 px.
    drag ({ 60.0f, 15.0f }, { { 60.0f, -5.0f } });

    EXPECT_EQ (button->note.nKey, 61);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, 1320, 120, 20));
    ASSERT_EQ (keyReports.size(), 1u);
    EXPECT_EQ (keyReports[0], std::make_pair (7, 61));
    ASSERT_FALSE (groupEdits.empty());
    EXPECT_EQ (groupEdits[0].kind, 1);
    EXPECT_DOUBLE_EQ (groupEdits[0].value, 1.0);
    EXPECT_EQ (countKind (8), 1);
    EXPECT_EQ (editsFinished, 1);
    EXPECT_FALSE (button->isMoveDrag);
}

TEST_F (NoteButtonTest, DragLeftMovesTimesAndPastTheStartKeepsTheLength)
{
    drag ({ 60.0f, 15.0f }, { { 20.0f, 15.0f } });
    EXPECT_DOUBLE_EQ (button->note.dStartTime, 320.0);
    EXPECT_DOUBLE_EQ (button->note.dEndTime, 800.0);
    EXPECT_EQ (button->getX(), 80);
    ASSERT_FALSE (timesReports.empty());
    EXPECT_DOUBLE_EQ (timesReports.back().start, 320.0);
    EXPECT_EQ (countKind (4), 1);
    EXPECT_DOUBLE_EQ (groupEdits[0].value, 40.0);

    // The button now stands at x 80. Another 460 px to the left stops it at 0 with its 480 ticks,
    // and no kind 4 is sent, which matches the pure rule for the grid's start.
    groupEdits.clear();
    drag ({ 60.0f, 15.0f }, { { -400.0f, 15.0f } });
    EXPECT_DOUBLE_EQ (button->note.dStartTime, 0.0);
    EXPECT_DOUBLE_EQ (button->note.dEndTime, 480.0);
    EXPECT_EQ (button->getX(), 0);
    EXPECT_EQ (countKind (4), 0);
}

TEST_F (NoteButtonTest, ShiftDragChangesOnlyTheKey)
{
    // The pointer goes 50 px left, which Shift must ignore, and to y 25, below the 20 px button,
    // so the key drops to 59.
    drag ({ 60.0f, 15.0f }, { { 10.0f, 25.0f } }, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (button->note.nKey, 59);
    EXPECT_EQ (button->getX(), 120);
    EXPECT_DOUBLE_EQ (button->note.dStartTime, 480.0);
    EXPECT_EQ (countKind (4), 0);
}

TEST_F (NoteButtonTest, VelocityDragReportsOldMinusNew)
{
    // Velocity 100 on a 20-pixel button: the zone is the middle above row 5.
    drag ({ 60.0f, 2.0f }, { { 60.0f, 0.0f }, { 60.0f, 20.0f } });

    // Each event reports against the velocity left by the one before: 100 to 127 gives -27, then
    // 127 to 0 gives 127.
    ASSERT_EQ (countKind (5), 2);
    EXPECT_DOUBLE_EQ (groupEdits[0].value, 100.0 - 127.0);
    EXPECT_DOUBLE_EQ (groupEdits[1].value, 127.0);
    EXPECT_EQ (button->velocity, 0);
    EXPECT_EQ (button->note.nVelocity, 0);
    EXPECT_EQ (editsFinished, 1);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, 1340, 120, 20));
}

TEST_F (NoteButtonTest, EdgeDragsResizeAndReportTheirTimes)
{
    // x 115 of 120 lies on the right edge. The pointer ends at grid x 280, so the width becomes
    // 160 and the end 280 * 4 = 1120. The reported value is 115 - 160 = -45.
    drag ({ 115.0f, 15.0f }, { { 160.0f, 15.0f } });
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, 1340, 160, 20));
    EXPECT_EQ (button->noteRect, button->getBounds());
    EXPECT_DOUBLE_EQ (button->note.dEndTime, 1120.0);
    ASSERT_EQ (countKind (3), 1);
    EXPECT_DOUBLE_EQ (groupEdits[0].value, -45.0);
    ASSERT_FALSE (timesReports.empty());
    EXPECT_DOUBLE_EQ (timesReports.back().start, 480.0);
    EXPECT_DOUBLE_EQ (timesReports.back().end, 1120.0);

    groupEdits.clear();
    // Starts from the result of the first drag. The left edge goes to 120 + 45 = 165, which is
    // tick 660 and leaves 280 - 165 = 115 px.
    drag ({ 5.0f, 15.0f }, { { 45.0f, 15.0f } });   // the right end stays at 280
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (165, 1340, 115, 20));
    EXPECT_DOUBLE_EQ (button->note.dStartTime, 660.0);
    EXPECT_DOUBLE_EQ (button->note.dEndTime, 1120.0);
    EXPECT_EQ (countKind (2), 1);

    groupEdits.clear();
    // The width would become 2 px, so the size stays at 115. The step is still reported, as in the
    // pure rule for the right edge.
    drag ({ 110.0f, 15.0f }, { { 2.0f, 15.0f } });   // below the minimum width
    EXPECT_EQ (button->getWidth(), 115);
    EXPECT_EQ (countKind (3), 1);
}

TEST_F (NoteButtonTest, CopyDragMovesTheGhostAndReportsTheDrop)
{
    const auto bounds = button->getBounds();
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto down = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | ctrl);
    const juce::Point<float> from (60.0f, 15.0f);

    button->mouseDown (event (from, down, from));
    // 40 px to the right move the ghost and leave the note itself alone. Kind 6 goes out ahead of
    // kind 7 even though the pointer has not left the row.
    button->mouseDrag (event ({ 100.0f, 15.0f }, down, from));

    EXPECT_TRUE (button->isCopyDragged);
    EXPECT_TRUE (button->ghost().isVisible());
    EXPECT_EQ (button->ghost().getParentComponent(), &grid);
    EXPECT_EQ (button->ghost().getBounds(), bounds.translated (40, 0));
    EXPECT_EQ (button->getBounds(), bounds);
    EXPECT_DOUBLE_EQ (button->note.dStartTime, 480.0);
    ASSERT_EQ (groupEdits.size(), 2u);
    EXPECT_EQ (groupEdits[0].kind, 6);
    EXPECT_EQ (groupEdits[1].kind, 7);
    EXPECT_DOUBLE_EQ (groupEdits[1].value, 40.0);

    // Ctrl is still held and the mouse button is up. Both closing reports go out, and the ghost is
    // hidden and put back on the button, so the next copy drag starts from there.
    button->mouseUp (event ({ 100.0f, 15.0f }, juce::ModifierKeys (ctrl), from));
    EXPECT_EQ (countKind (8), 1);
    EXPECT_EQ (countKind (9), 1);
    EXPECT_FALSE (button->ghost().isVisible());
    EXPECT_FALSE (button->isCopyDragged);
    EXPECT_EQ (button->ghost().getBounds(), bounds);
}

TEST_F (NoteButtonTest, CopyDragWithAltChangesOnlyTheGhostKey)
{
    // The pointer goes 40 px right and one row up, but Alt holds the ghost's time, so the key step
    // is reported without an offset.
    drag ({ 60.0f, 15.0f }, { { 100.0f, -5.0f } }, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    EXPECT_EQ (countKind (6), 1);
    EXPECT_DOUBLE_EQ (groupEdits[0].value, 1.0);
    EXPECT_EQ (countKind (7), 0);
    EXPECT_EQ (countKind (8), 1);
    EXPECT_EQ (countKind (9), 1);
    EXPECT_EQ (button->ghostKey, 60);   // reset on release
    EXPECT_EQ (button->note.nKey, 60);
}

TEST_F (NoteButtonTest, MovingOverANoteTrimsOrDeletesNotesOfTheSameKeyAndChannel)
{
    // Added before note 8, so the fixture's overlap search, which follows the order of creation,
    // finds this one first.
    addButton (testNotes::make ({ 10, 60, 1200.0, 1280.0 }));                        // x 300..320
    auto* sameKey = addButton (testNotes::make ({ 8, 60, 1040.0, 1440.0 }));         // x 260..360
    auto* otherChannel = addButton (testNotes::make ({ 9, 60, 1040.0, 1440.0, 2 }));
    auto* otherKey = addButton (testNotes::make ({ 11, 61, 1040.0, 1440.0 }));

    // Now at 220..340: the first overlapping note lies inside and goes; one note per step.
    drag ({ 60.0f, 15.0f }, { { 160.0f, 15.0f } });
    // Notes 10 and 8 both overlap the new place. Note 10 lies wholly inside and is deleted, while
    // note 8 waits for a later step.
    EXPECT_EQ (deleted, std::vector<int> { 10 });
    EXPECT_EQ (sameKey->getBounds(), juce::Rectangle<int> (260, 1340, 100, 20));

    // At 221..341 the next step trims the left part of the longer note.
    drag ({ 60.0f, 15.0f }, { { 61.0f, 15.0f } });
    // The note from 260 to 360 loses what lies before 341, which leaves 19 px. Its new start is
    // 341 * 4 = 1364.
    EXPECT_EQ (sameKey->getBounds(), juce::Rectangle<int> (341, 1340, 19, 20));
    EXPECT_DOUBLE_EQ (sameKey->note.dStartTime, 1364.0);
    EXPECT_DOUBLE_EQ (sameKey->note.dEndTime, 1440.0);
    ASSERT_FALSE (timesReports.empty());

    // The first drag left note 8 untouched, so the single report has to come from the trim in the
    // second.
    const auto reportedFor8 = std::count_if (timesReports.begin(), timesReports.end(),
                                             [] (const TimesReport& r) { return r.id == 8; });
    EXPECT_EQ (reportedFor8, 1);
    EXPECT_EQ (otherChannel->getBounds(), juce::Rectangle<int> (260, 1340, 100, 20));
    EXPECT_EQ (otherKey->getBounds(), juce::Rectangle<int> (260, 1320, 100, 20));
}

TEST_F (NoteButtonTest, SelectedNotesAreNeverTrimmed)
{
    auto* selectedOne = addButton (testNotes::make ({ 8, 60, 1040.0, 1440.0 }));    // x 260..360
    // The move takes the button to 220 to 340, over the first 80 px of the other note. That would
    // trim it if it were not selected.
    selection = { button, selectedOne };
    const auto before = selectedOne->getBounds();

    drag ({ 60.0f, 15.0f }, { { 160.0f, 15.0f } });
    EXPECT_EQ (selectedOne->getBounds(), before);
    EXPECT_DOUBLE_EQ (selectedOne->note.dStartTime, 1040.0);
    EXPECT_TRUE (deleted.empty());
    EXPECT_EQ (selection.size(), 2);   // pressing a member of the group keeps the group
}

TEST_F (NoteButtonTest, RightClicksDeleteWithAltOrGoToTheGrid)
{
    const juce::Point<float> at (30.0f, 10.0f);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    // The press at (30, 10) reaches the grid as (150, 1350), since the button stands at (120,
    // 1340). A plain right click may neither delete nor edit.
    button->mouseDown (event (at, right, at));
    button->mouseUp (event (at, right, at));
    EXPECT_EQ (grid.forwardedDowns, (std::vector<juce::Point<int>> { { 150, 1350 } }));
    EXPECT_EQ (grid.forwardedUps, 1);
    EXPECT_TRUE (deleted.empty());
    EXPECT_TRUE (groupEdits.empty());

    const auto altRight = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::altModifier);
    // With Alt it is the release that deletes, so no press comes before it here.
    button->mouseUp (event (at, altRight, at));
    EXPECT_EQ (deleted, std::vector<int> { 7 });
}

TEST_F (NoteButtonTest, HoverShowsTheZoneOfThePoint)
{
    struct Case { float x, y; int zone; };
    // Velocity 100 puts the line at row 5. hoverZone is 0 above it and 3 in the move area; both
    // edges share the value 1.
    const Case cases[] = { { 2.0f, 15.0f, 1 }, { 60.0f, 2.0f, 0 }, { 60.0f, 15.0f, 3 }, { 115.0f, 15.0f, 1 } };

    for (const auto& c : cases)
    {
        button->mouseMove (event ({ c.x, c.y }, {}, { c.x, c.y }));
        EXPECT_EQ (button->hoverZone, c.zone) << c.x << "," << c.y;
    }
}

//==============================================================================
// Painting

juce::Colour pixelOf (NoteButton& b, int x, int y)
{
    // The image starts transparent and has the button's size, so x and y are the button's own
    // pixels. Painting goes straight into it, without a window.
    juce::Image image (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
    juce::Graphics g (image);
    b.paintEntireComponent (g, false);
    return image.getPixelAt (x, y);
}

TEST_F (NoteButtonTest, FillFollowsChannelSelectionAndMute)
{
    struct Case { const char* why; int channel; bool selected, muted; juce::uint32 argb; };
    // Selection and mute each override the channel colour, and together they have a colour of
    // their own. Channel 17 falls back to the colour of channel 1.
    const Case cases[] = {
        { "channel 1", 1, false, false, 0xFF2F4F4F },
        { "channel 2", 2, false, false, 0xFFA020F0 },
        { "channel 6", 6, false, false, 0xFFFF0000 },
        { "channel 16", 16, false, false, 0xFF8B1A1A },
        { "channel out of range", 17, false, false, 0xFF2F4F4F },
        { "muted", 6, false, true, 0xFF8E8E8E },
        { "selected", 6, true, false, 0xFF7FFF00 },
        { "selected and muted", 6, true, true, 0xFFDCDCDC },
    };

    // At 40 px high, velocity 100 puts its line at row 40 - 31 = 9, so row 3 samples the fill
    // above it.
    button->setSize (120, 40);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        button->note.channel = c.channel;
        button->isSelected = c.selected;
        button->isMuted = c.muted;
        EXPECT_EQ (pixelOf (*button, 60, 3).getARGB(), c.argb);
        EXPECT_EQ (pixelOf (*button, 0, 20).getARGB(), 0xFF000000u);   // the outline
    }
}

TEST_F (NoteButtonTest, FilteredOutPaintsGreyAndIgnoresTheMouse)
{
    button->isFilteredOut = true;
    EXPECT_EQ (pixelOf (*button, 60, 5).getARGB(), 0xFF9E9E9Eu);
    EXPECT_EQ (pixelOf (*button, 0, 5).getARGB(), 0xFF5B5B5Bu);

    // On an unfiltered note this drag would go 40 px left and one row up, so the unchanged bounds
    // show that the mouse was ignored.
    drag ({ 60.0f, 15.0f }, { { 20.0f, -5.0f } });
    EXPECT_TRUE (groupEdits.empty());
    EXPECT_TRUE (selection.isEmpty());
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (120, 1340, 120, 20));
}

TEST_F (NoteButtonTest, ShapedCurveShowsTheMarkerAndVelocityLineFollowsVelocity)
{
    button->setSize (120, 40);
    // Two points at the same height make a flat curve. The third, at height 30, gives it a shape
    // and brings up the marker.
    button->curves().pitchBendPoints.add (juce::Point<int> (0, 10), juce::Point<int> (50, 10));
    EXPECT_NE (pixelOf (*button, 116, 5).getARGB(), 0xFFFFA500u);   // flat curve: no marker

    button->curves().pitchBendPoints.add (juce::Point<int> (80, 30));
    EXPECT_EQ (pixelOf (*button, 116, 5).getARGB(), 0xFFFFA500u);

    button->velocity = 64;   // ⌊64 · 40 / 127⌋ = 20 rows from the bottom
    EXPECT_EQ (pixelOf (*button, 60, 20).getARGB(), 0xFF000000u);
    EXPECT_NE (pixelOf (*button, 60, 19).getARGB(), 0xFF000000u);

    // A look to check by eye.
    juce::PNGImageFormat png;
    auto snapshot = button->createComponentSnapshot (button->getLocalBounds(), false, 4.0f);
    juce::FileOutputStream out (juce::File ("/tmp/korvanta-notebutton.png"));

    // If the file cannot be opened the picture is skipped and the test goes on, as no expectation
    // depends on it.
    if (out.openedOk())
    {
        // FileOutputStream starts at the end of an existing file, so the old picture has to be cut
        // away before the new one is written.
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (snapshot, out);
    }
}

/** A parent that paints one flat colour, to show what a child draws outside its bounds. */
struct Backdrop final : public juce::Component
{
    static constexpr juce::uint32 colour = 0xFFFF00FF;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (colour)); }
};

// The buttons paint unclipped, so the grid does not have to clip every one of thousands of
// notes: whatever a note draws must stay inside it, however its texts and lines fall.
TEST_F (NoteButtonTest, PaintsNothingOutsideItsBounds)
{
    struct Case { const char* why; int width, height, velocity, channel, key; bool selected, muted, filteredOut, marker; };
    const Case cases[] = {
        { "wide and tall", 120, 20, 100, 2, 60, false, false, false, false },
        { "name taller than the note", 40, 10, 100, 2, 61, false, false, false, false },
        { "short note with the small name", 30, 7, 100, 2, 61, true, false, false, false },
        { "velocity text cut with an ellipsis", 33, 14, 127, 16, 61, false, true, false, false },
        { "narrow note with a curve marker", 5, 20, 100, 2, 61, false, false, false, true },
        { "velocity past 127 from a broken file", 60, 20, 255, 2, 61, false, false, false, false },
        { "velocity, channel and key outside the text tables", 60, 20, -5, 40, 300, false, false, false, false },
        { "filtered out", 60, 20, 100, 2, 61, false, false, true, false },
    };

    // The pixel counts below depend on this: a component painted with clipping could not reach
    // past its bounds at all.
    EXPECT_TRUE (button->isPaintingUnclipped());
    // This position leaves backdrop on each side of the note, even in the widest case: 40 + 120 is
    // less than 200, and 20 + 20 less than 60.
    const juce::Rectangle<int> placed (40, 20, 0, 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto n = testNotes::make ({ 99, c.key, 0.0, 480.0, c.channel, 100 });
        // rectFor can give a rectangle off the grid, as it does for key 300; setBounds below
        // replaces it with the test area.
        NoteButton b (n.id, n, rectFor (n));
        b.velocity = c.velocity;
        b.isSelected = c.selected;
        b.isMuted = c.muted;
        b.isFilteredOut = c.filteredOut;

        if (c.marker)
            b.curves().volumePoints.add (juce::Point<int> (0, 0), juce::Point<int> (5, 9));

        Backdrop parent;
        parent.setSize (200, 60);
        parent.addAndMakeVisible (b);
        const auto area = placed.withSize (c.width, c.height);
        b.setBounds (area);

        // At scale 1 the note is drawn from its stored picture; a scaled context draws it
        // directly.
        for (const int scale : { 1, 2 })
        {
            SCOPED_TRACE (scale);
            juce::Image image (juce::Image::RGB, parent.getWidth() * scale, parent.getHeight() * scale, true);
            {
                // The inner block ends the Graphics object before the pixels are read.
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale ((float) scale));
                parent.paintEntireComponent (g, false);
            }

            const auto scaledArea = area * scale;
            // outside counts changed pixels around the note and must stay 0. inside must equal the
            // whole area, 120 * 20 = 2400 for the first case at scale 1, so the note also has to
            // cover its box without gaps.
            int outside = 0, inside = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const bool isBackdrop = image.getPixelAt (x, y).getARGB() == Backdrop::colour;

                    if (scaledArea.contains (x, y))
                        inside += isBackdrop ? 0 : 1;
                    else
                        outside += isBackdrop ? 0 : 1;
                }

            EXPECT_EQ (outside, 0);
            EXPECT_EQ (inside, scaledArea.getWidth() * scaledArea.getHeight());
        }
    }
}

// A button keeps the picture it painted while its look is unchanged, and paints again when
// any part of its look changes.
TEST_F (NoteButtonTest, RepaintsItsPictureWhenTheLookChanges)
{
    struct Step { const char* why; std::function<void (NoteButton&)> change; int x, y; };
    // Each sample point lies where its change shows. For velocity that is row 5, where velocity
    // 100 draws its line; velocity 10 moves the line down to row 19.
    const Step steps[] = {
        { "selected", [] (NoteButton& b) { b.isSelected = true; }, 60, 3 },
        { "muted", [] (NoteButton& b) { b.isMuted = true; }, 60, 3 },
        { "filtered out", [] (NoteButton& b) { b.isFilteredOut = true; }, 60, 3 },
        { "channel", [] (NoteButton& b) { b.note.channel = 6; }, 60, 3 },
        { "velocity", [] (NoteButton& b) { b.velocity = 10; }, 60, 5 },
        { "curve marker", [] (NoteButton& b) { b.curves().panPoints.add (juce::Point<int> (0, 1), juce::Point<int> (9, 4)); }, 117, 3 },
        { "size", [] (NoteButton& b) { b.setSize (60, 20); }, 60, 3 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.why);
        auto n = testNotes::make ({ 50, 60, 480.0, 960.0 });
        // A new button for each step, so a change is tested alone and not on top of the earlier
        // ones.
        NoteButton b (n.id, n, rectFor (n));
        b.setBounds (0, 0, 120, 20);
        // This first painting gives the button a picture to keep. If the picture were used again
        // after the change, the pixel would stay the same and the step would fail.
        const auto before = pixelOf (b, step.x, step.y);
        step.change (b);
        EXPECT_NE (pixelOf (b, step.x, step.y), before);
    }
}

TEST_F (NoteButtonTest, ThumbnailHasTheScaledSizeAndNoneForAnEmptyButton)
{
    const auto full = button->getButtonThumbnail (1.0f, 1.0f);
    EXPECT_EQ (full.getBounds(), juce::Rectangle<int> (0, 0, 120, 20));
    EXPECT_EQ (full.getFormat(), juce::Image::ARGB);

    // 120 * 0.5 = 60 and 20 * 0.25 = 5.
    EXPECT_EQ (button->getButtonThumbnail (0.5f, 0.25f).getBounds(), juce::Rectangle<int> (0, 0, 60, 5));

    // With a width of 0 there is nothing to draw, so the result is an invalid image that a caller
    // has to test for.
    button->setSize (0, 20);
    EXPECT_FALSE (button->getButtonThumbnail (1.0f, 1.0f).isValid());
}
} // namespace
