/*
 * Exercises the grid's editing tools by calling the grid's own entry points and checking what
 * changes in the clip, the selection, the undo history and the processor. The clip tests fill a
 * pad, show it so that its notes get buttons, and then aim at those buttons in grid pixels. What a
 * tool did is read back from the pad's notes, from the playing notes or from the MIDI of the next
 * audio block. The razor and slash tables run their rows on one fixture, so each row resets its
 * mode or flag and hides the clip before the next one starts.
 */
#include "tests/editor/GridEditFixture.h"

#include "dialogs/eCurvePanel.h"
#include "editor/GridToolHandlers.h"

#include <cmath>
#include <optional>
#include <vector>

class GridToolHandlersTest : public GridEditFixture
{
protected:
    /** A 2-pixel strip at grid x, as tall as the grid, as the tool line gives it. */
    juce::Rectangle<int> stripAt (int x) { return { x, 0, 2, grid().getHeight() }; }

    /** The keys of the note-ons (or note-offs) the next audio block sends. */
    juce::Array<int> noteEvents (bool noteOns)
    {
        // Every call runs one more block, so the order of calls matters: a note-on is reported by
        // the block that sends it, and asking again looks at the following block.
        juce::AudioBuffer<float> audio (2, 256);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);

        // Sorted on insertion, so the expected keys can be written in rising order whatever order
        // the events have in the buffer. JUCE counts a note-on with velocity 0 as a note-off here.
        juce::Array<int> keys;
        for (const auto event : midi)
            if (const auto message = event.getMessage(); noteOns ? message.isNoteOn() : message.isNoteOff())
                keys.addUsingDefaultSort (message.getNoteNumber());
        return keys;
    }
};

//==============================================================================
TEST_F (GridToolHandlersTest, ListeningSoundsTheChordUnderTheLineExceptMutedAndFilteredNotes)
{
    // Notes are given as id, key, start and end in ticks. Keys 60 and 72 lie under the line and
    // should sound; 64 is muted, 67 is filtered out, and 48 starts at tick 192, far beyond a line
    // four pixels into note 1.
    auto& pad = padWith (0, { { 1, 60 }, { 2, 64 }, { 3, 67, 0, 96, 2 }, { 4, 72 }, { 5, 48, 192, 288 } });
    pad.notes[1]->isMute = true;
    show (pad);
    // Filtering is a flag on the button, while mute is one on the note, so this can only be set
    // after the clip is shown.
    buttonFor (3)->isFilteredOut = true;
    // Cleared first, so that the later check proves the preview itself raised it.
    processor->isOfflinePlaying = false;

    grid().onNoteDrawPreview (true, stripAt (buttonFor (1)->getX() + 4));

    auto sounding = playingNotes();
    ASSERT_EQ (sounding.size(), 2);
    EXPECT_EQ (sounding[0].nKey, 60);
    EXPECT_EQ (sounding[1].nKey, 72);
    EXPECT_NE (sounding[0].id, 1); // fresh ids, not the clip's
    EXPECT_NE (sounding[0].id, sounding[1].id);
    EXPECT_TRUE (processor->isOfflinePlaying.load());
    EXPECT_EQ (editor->getGridToolHandlers().listenedNotes.size(), 2);

    // They sound at once, wherever the play clock stands, and stop at the release.
    prepareProcessor (48000.0, 256);
    processor->playPosition = 5.0;
    EXPECT_EQ (noteEvents (true), juce::Array<int> ({ 60, 72 }));

    grid().onNoteDrawPreview (false, {});

    sounding = playingNotes();
    ASSERT_EQ (sounding.size(), 2); // ended, not removed: the audio thread sends the note-offs
    for (const auto& note : sounding)
    {
        EXPECT_EQ (note.dEndTime, 0.0);
        EXPECT_EQ (note.nVelocity, 0);
    }
    EXPECT_EQ (noteEvents (false), juce::Array<int> ({ 60, 72 }));
    EXPECT_TRUE (editor->getGridToolHandlers().listenedNotes.isEmpty());
}

TEST_F (GridToolHandlersTest, RazorCutsANoteInTwoSelectedHalvesAsOneUndoStep)
{
    struct Case
    {
        const char* name;
        bool razorOn;
        std::function<int (juce::Rectangle<int>)> razorX;
        // Start and end tick of the left half; the right half is expected to start one tick after
        // it and to run to the old end.
        std::optional<std::pair<double, double>> leftPiece; // nothing: the note stays whole
    };

    const std::vector<Case> cases {
        { "in the middle", true, [] (juce::Rectangle<int> b) { return b.getCentreX(); }, std::pair { 0.0, 191.0 } },
        { "at the start", true, [] (juce::Rectangle<int> b) { return b.getX(); }, std::nullopt },
        { "within a tick of the start", true, [] (juce::Rectangle<int> b) { return b.getX() + 1; }, std::nullopt },
        { "razor off", false, [] (juce::Rectangle<int> b) { return b.getCentreX(); }, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // At 0.8 ticks per pixel the 384-tick note is 480 pixels wide. Its centre is pixel 240, or
        // tick 192, which gives halves 0 to 191 and 192 to 384. One pixel in is only 0.8 ticks,
        // too close to the start to cut.
        auto& pad = padWith (0, { { 1, 60, 0, 384 }, { 2, 50, 0, 96 } });
        show (pad);
        editor->getGridEditCommit().clockMs = [] { return juce::Time::currentTimeMillis() + 10'000; };
        processor->isRazorMode = c.razorOn;
        const auto snapshots = processor->undoManager.getNumSnapshots();

        auto* whole = buttonFor (1);
        ASSERT_NE (whole, nullptr);
        grid().addDrawnNote (stripAt (c.razorX (whole->getBounds())));

        if (! c.leftPiece.has_value())
        {
            EXPECT_NE (buttonFor (1), nullptr);
            EXPECT_EQ (pad.notes.size(), 2);
            // With the razor on, a refused cut still adds a snapshot although the clip is
            // unchanged; with it off none is added.
            EXPECT_EQ (processor->undoManager.getNumSnapshots(), snapshots + (c.razorOn ? 1 : 0));
        }
        else
        {
            EXPECT_EQ (buttonFor (1), nullptr);
            ASSERT_EQ (pad.notes.size(), 3);
            // The cut note was at index 0. It is removed, the untouched key-50 note moves up to 0,
            // and the halves follow at 1 and 2. Both carry new ids, which is why no button answers
            // to id 1 any more.
            const auto& left = *pad.notes[1];
            const auto& right = *pad.notes[2];
            EXPECT_EQ (left.dStartTime, c.leftPiece->first);
            EXPECT_EQ (left.dEndTime, c.leftPiece->second);
            EXPECT_EQ (right.dStartTime, c.leftPiece->second + 1.0);
            EXPECT_EQ (right.dEndTime, 384.0);
            EXPECT_EQ (left.nKey, 60);

            auto& selection = grid().noteButtonManager.userSelectedArray;
            ASSERT_EQ (selection.size(), 2);
            EXPECT_EQ (selection[0]->noteId, left.id);
            EXPECT_EQ (selection[1]->noteId, right.id);
            EXPECT_TRUE (selection[0]->isSelected && selection[1]->isSelected);
            EXPECT_EQ (processor->undoManager.getNumSnapshots(), snapshots + 1);
        }

        // The mode lives in the processor and would carry over into the next row.
        processor->isRazorMode = false;
        showNothing();
    }
}

//==============================================================================
TEST_F (GridToolHandlersTest, SlashWeightGrowsWithRankAlongTheOffsetCurve)
{
    eCurvePanel panel;
    const auto e = juce::MathConstants<double>::euler;

    struct Case
    {
        int rank, count;
        float curveValue;
        // Worked example: rank 1 of 3 reads the curve at 1 * 99 / 2 = 49, so with value 1 the
        // factor is 0.49 to the power 1 / e, about 0.77. The expected bases are floats widened to
        // double, because 0.99f differs from 0.99 by about 1e-8, enough to miss the 1e-9 tolerance
        // at a large exponent.
        double factor; // NaN: not finite
    };

    // The exponent is the held curve value divided by e.
    const std::vector<Case> cases {
        { 1, 2, 0.01f, 1.0 },                                            // two notes: even steps
        { 0, 3, 0.01f, 0.0 },                                            // curve starts at 0
        { 2, 3, 0.01f, std::pow ((double) 0.99f, 0.01 / e) },            // the last note reads the curve's end
        { 1, 3, 1.0f, std::pow ((double) 0.49f, 1.0 / e) },              // k = 99 / 2 = 49
        { 2, 3, 50.0f, std::pow ((double) 0.99f, 11.0 / e) },            // value held at its upper limit
        { 1, 3, -50.0f, std::pow ((double) 0.49f, -2.5 / e) },           // and at its lower one
        { 0, 3, -3.0f, std::nan ("") },                                  // 0 to a negative power
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rank) + " of " + juce::String (c.count) + " at " + juce::String (c.curveValue));
        panel.curveValue = c.curveValue;
        const auto factor = GridToolHandlers::slashFactor (c.rank, c.count, &panel);

        // NaN only marks the row. Zero to a negative power is infinite, and a comparison against
        // NaN could never pass.
        if (std::isnan (c.factor))
        {
            EXPECT_FALSE (std::isfinite (factor));
        }
        else
        {
            EXPECT_NEAR (factor, c.factor, 1e-9);
        }
    }
}

TEST_F (GridToolHandlersTest, SlashMovesTheHigherNoteEveryFifthEventAndNeverTheLowest)
{
    struct Case
    {
        const char* name;
        int dragTo;
        bool shift;
        double start, end; // of the key-64 note after the drag
    };

    // One pixel is 384 / 240 / 2 = 0.8 ticks at the editor's first zoom, one bar per clip.
    const std::vector<Case> cases {
        { "right moves the start", 120, false, 96.8, 192.0 },
        { "left moves it back", 80, false, 95.2, 192.0 },
        { "shift moves the whole note", 120, true, 96.8, 192.8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The higher note comes first both in the clip and in the selection below, so the result
        // can't come from the order of either; the key-60 note must be found as the lowest.
        auto& pad = padWith (0, { { 2, 64, 96, 192 }, { 1, 60, 96, 192 } });
        show (pad);
        // The expected ticks hold only at this zoom.
        ASSERT_EQ (grid().zoomX, 2.0f);
        // The counter and last point outlast a drag, so each row starts them afresh. The press
        // counts as the first event and three moves make four, leaving the fifth to do the work.
        grid().slashStepCounter = 0;
        grid().slashLastPoint = { 100, 10 };
        grid().noteButtonManager.userSelectedArray.clear();
        grid().noteButtonManager.userSelectedArray.add (buttonFor (2));
        grid().noteButtonManager.userSelectedArray.add (buttonFor (1));

        grid().selectNotesByRubberBand (true, { 100, 10 }, c.shift);
        for (int i = 0; i < 3; ++i)
            grid().selectNotesByRubberBand (false, { 100, 10 }, c.shift);
        EXPECT_EQ (pad.notes[0]->dStartTime, 96.0); // four events: nothing moved yet

        grid().selectNotesByRubberBand (false, { c.dragTo, 10 }, c.shift);

        // The pointer went 20 pixels, yet the note shifts by one pixel's worth: 96 + 0.8 or 96 -
        // 0.8. Only the direction of the drag counts. With two notes the upper one has factor 1,
        // so the step isn't scaled.
        EXPECT_NEAR (pad.notes[0]->dStartTime, c.start, 1e-9);
        EXPECT_NEAR (pad.notes[0]->dEndTime, c.end, 1e-9);
        EXPECT_EQ (pad.notes[1]->dStartTime, 96.0);
        EXPECT_TRUE (grid().slashChanged);
        EXPECT_EQ (grid().slashEnd, juce::Point<int> (c.dragTo, 10));
        // Cleared so that the next row has to set it again.
        grid().slashChanged = false;
        showNothing();
    }
}

//==============================================================================
TEST_F (GridToolHandlersTest, HintAsksForAPadOnlyWhileTheGridShowsNoClip)
{
    juce::StringArray shown;
    editor->showBubbleMessageAt = [&shown] (juce::Rectangle<int> area, juce::String text)
    { shown.add (area.toString() + " " + text); };

    grid().showNoteHint (&grid());
    ASSERT_EQ (shown.size(), 1);
    EXPECT_TRUE (shown[0].endsWith (text (GridToolHandlers::noPadHintTextId)));
    EXPECT_TRUE (shown[0].startsWith ("300 300 "));

    // Once a clip is shown, the same call must add no second message.
    show (padWith (0, { { 1, 60 } }));
    grid().showNoteHint (&grid());
    EXPECT_EQ (shown.size(), 1);
}

TEST_F (GridToolHandlersTest, DetachRequestCutsTheEditorOffTheProcessor)
{
    auto& cursor = grid().playCursorLine;

    // This request has to be ignored. It goes first, while the processor still points at the
    // editor, since after a real detach there would be nothing left to tell.
    cursor.requestEditorDetach (NoteGridEventModel::MessagePanel);
    EXPECT_EQ (processor->editorEventModel, editor.get());

    cursor.requestEditorDetach ((NoteGridEventModel::ComponentName) 1);
    EXPECT_EQ (processor->editorEventModel, nullptr);
    EXPECT_TRUE (processor->isEditorClosing.load());
    EXPECT_TRUE (grid().isClosing);
    // The callback has been emptied, so code that calls it must test it first.
    EXPECT_FALSE (editor->setPadButtonState);
}
