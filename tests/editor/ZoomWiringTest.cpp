#include "tests/editor/EditorFixture.h"

#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteGrid.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

namespace
{
class ZoomWiringTest : public EditorFixture
{
protected:
    NoteGrid& grid() { return editor->getNoteGrid(); }
    ZoomWiring& zoom() { return editor->getZoomWiring(); }
    playCursor& cursor() { return grid().playCursorLine; }

    /** Shows a one-bar clip of 240 ticks (one tick per pixel at zoom 1) with these notes
        (id, start, end). */
    void showClip (std::initializer_list<std::array<int, 3>> notes)
    {
        for (const auto& n : notes)
            testNotes::add (clip, { n[0], 60, (double) n[1], (double) n[2] });

        juce::Array<int> params { 0, 4, 4, 240, 60, 60, 96, 120, 0 };
        grid().loadNotesIntoGrid (clip, params);
    }

    NoteButton* buttonFor (int id)
    {
        for (auto* button : grid().noteButtonManager.buttons)
            if (button->note.id == id)
                return button;
        return nullptr;
    }

    juce::OwnedArray<ltMidi::ltMidiNote> clip;
};

TEST_F (ZoomWiringTest, AnswersAndMirrorsTheGridZoom)
{
    grid().zoomX = 3.0f;
    grid().zoomY = 1.5f;
    auto& viewport = editor->getGridViewport();
    EXPECT_EQ (viewport.getGridZoom (true), 3.0f);
    EXPECT_EQ (viewport.getGridZoom (false), 1.5f);

    editor->getContentsArea().onGridZoomChanged (0.0f);
    EXPECT_EQ (processor->horizontalZoom.load(), 3.0f);
    EXPECT_EQ (processor->verticalZoom, 1.5f);
    EXPECT_EQ (editor->zoomX, 3.0f);
    EXPECT_EQ (editor->zoomY, 1.5f);
}

TEST_F (ZoomWiringTest, WheelStepsKeepTheCursorInPlaceAlternatingTheRounding)
{
    cursor().setBounds (101, 0, 2, 100);
    grid().zoomX = 3.0f;
    zoom().scalePlayCursorToZoom (2.0f); // 151.5 cut
    EXPECT_EQ (cursor().getX(), 151);
    EXPECT_EQ (cursor().cursorXInt, 151);
    EXPECT_EQ (cursor().cursorX.load(), 0.0f); // not playing: the atomic x stays

    grid().isPlaying = true;
    zoom().scalePlayCursorToZoom (2.0f); // 226.5 rounded up
    EXPECT_EQ (cursor().getX(), 227);
    EXPECT_EQ (cursor().cursorX.load(), 227.0f);
    EXPECT_EQ (cursor().getWidth(), 2);

    // A cursor at the start does not move and does not flip the rounding.
    cursor().setBounds (0, 0, 2, 100);
    const auto roundUp = zoom().isCursorZoomRoundUp;
    zoom().scalePlayCursorToZoom (2.0f);
    EXPECT_EQ (cursor().getX(), 0);
    EXPECT_EQ (zoom().isCursorZoomRoundUp, roundUp);
}

TEST_F (ZoomWiringTest, WheelStepsMoveTheShownStickyNotes)
{
    grid().params[0] = 1;
    editor->getStickyNoteWiring().addStickyNote();
    auto* note = stickyNotes::noteAt (processor->stickers, 0);
    note->position = { 101, 41 };

    grid().zoomX = 3.0f;
    zoom().scaleStickersToZoom (true, 2.0f);
    EXPECT_EQ (note->position, juce::Point<int> (151, 41));
    EXPECT_EQ (note->getX(), 151);

    grid().zoomY = 2.0f;
    zoom().scaleStickersToZoom (false, 1.5f); // 54.67 rounded up on the second step
    EXPECT_EQ (note->position, juce::Point<int> (151, 55));
}

TEST_F (ZoomWiringTest, StretchScalesTheSelectionAboutItsFirstNoteWithOneUndoStep)
{
    grid().zoomX = 1.0f;
    showClip ({ { 1, 24, 48 }, { 2, 72, 96 } });
    auto* first = buttonFor (1);
    auto* second = buttonFor (2);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    first->setBounds (24, 0, 24, 20);
    second->setBounds (72, 0, 24, 20);
    grid().noteButtonManager.userSelectedArray = { first, second };

    int undoSteps = 0;
    grid().pushUndoSnapshot = [&undoSteps] { ++undoSteps; };

    auto& stretch = editor->getZoomControl();
    ASSERT_NE (stretch.onDrag, nullptr);

    // Twice as wide: the first note keeps its start, the second moves away from it.
    stretch.onDrag (dragReleased, { 100, 5 }, { 150, 5 }, { 200, 5 });
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (24, 0, 48, 20));
    EXPECT_EQ (second->getBounds(), juce::Rectangle<int> (120, 0, 48, 20));
    EXPECT_DOUBLE_EQ (clip[0]->dStartTime, 24.0);
    EXPECT_DOUBLE_EQ (clip[0]->dEndTime, 72.0);
    EXPECT_DOUBLE_EQ (clip[1]->dStartTime, 120.0);
    EXPECT_DOUBLE_EQ (clip[1]->dEndTime, 168.0);

    // Later steps of the same drag scale from the bounds the drag began with; a note
    // never shrinks below 4 px, and then keeps its end.
    stretch.onDrag (dragReleased, { 100, 5 }, { 200, 5 }, { 10, 5 });
    EXPECT_EQ (first->getWidth(), 4);
    EXPECT_DOUBLE_EQ (clip[0]->dEndTime, 72.0);

    stretch.onDragEnd();
    EXPECT_EQ (undoSteps, 1);

    // A drag that began at the grid's left edge has no scale.
    stretch.startBounds.clear();
    const auto before = second->getBounds();
    stretch.onDrag (dragReleased, { 0, 5 }, { 0, 5 }, { 50, 5 });
    EXPECT_EQ (second->getBounds(), before);
}
} // namespace
