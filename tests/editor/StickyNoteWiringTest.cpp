/*
 * Follows sticky notes from the toolbar button to the grid, across clip changes, window changes,
 * folding and closing, and checks the picture dropped on the grid. The notes are kept in the
 * processor's stickers, each with its clip index, while the editor only attaches those of the
 * shown clip to its grid. A note therefore outlives a window, and the next one must bind it to
 * itself. Toolbar clicks and deletions arrive as posted calls, so the tests run the message loop
 * before checking them.
 */
#include "tests/editor/EditorFixture.h"

#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"

#include <gtest/gtest.h>

namespace
{
using pianoroll::ClipParam;
using pianoroll::paramIndex;

class StickyNoteWiringTest : public EditorFixture
{
protected:
    NoteGrid& grid() { return editor->getNoteGrid(); }

    // Sets the clip index directly and then restores the stickers by hand, as a clip load would,
    // without needing a real clip.
    void showClip (int clipIndex)
    {
        // The new window's own start-up changes (the pad-count box announces its first
        // choice) settle before the clip is put in place.
        runPostedCalls();
        grid().params[paramIndex (ClipParam::clipIndex)] = clipIndex;
        editor->getStickyNoteWiring().restorePadStickers();
    }

    canDragComment2* note (int index) { return stickyNotes::noteAt (processor->stickers, index); }

    // Tells shown notes from merely kept ones by their parent; the result keeps the order of the
    // stored list.
    juce::Array<canDragComment2*> notesOnGrid()
    {
        juce::Array<canDragComment2*> shown;
        for (int i = 0; i < processor->stickers.notes.size(); ++i)
            if (note (i)->getParentComponent() == &grid())
                shown.add (note (i));
        return shown;
    }

    static void runPostedCalls() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }
};

TEST_F (StickyNoteWiringTest, ToolbarButtonMakesCascadedNotesForTheShownClip)
{
    showClip (2);
    auto& viewport = editor->getGridViewport();
    // Scrolled away from the corner, so a note placed in viewport coordinates instead of grid
    // coordinates would fail.
    viewport.setViewPosition (300, 400);
    const auto origin = grid().getLocalPoint (&viewport, juce::Point<int> (5, 5));

    // triggerClick only posts the click, so nothing is made until the message loop runs.
    for (int i = 0; i < 3; ++i)
        editor->getToolbar().stickyNoteButton.triggerClick();
    runPostedCalls();

    ASSERT_EQ (processor->stickers.notes.size(), 3);
    EXPECT_EQ (note (0)->position, origin);
    // The third note is two cascade steps from the origin, which add up to 40 right and 6 down.
    EXPECT_EQ (note (2)->position, origin + juce::Point<int> (40, 6));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (note (i)->clipIndex, 2);
        EXPECT_EQ (note (i)->getParentComponent(), &grid());
        EXPECT_EQ (note (i)->getBounds(), juce::Rectangle<int> (note (i)->position.x, note (i)->position.y, 100, 80));
    }
    EXPECT_NE (note (0)->noteIdMark, note (1)->noteIdMark);
}

TEST_F (StickyNoteWiringTest, NotesComeBackPerClipAndInTheNextWindow)
{
    showClip (2);
    editor->getStickyNoteWiring().addStickyNote();
    editor->getStickyNoteWiring().addStickyNote();
    showClip (5);
    editor->getStickyNoteWiring().addStickyNote();
    // Clip 2's two notes have left the grid but are still stored.
    EXPECT_EQ (notesOnGrid().size(), 1);

    showClip (2);
    ASSERT_EQ (notesOnGrid().size(), 2);
    EXPECT_EQ (notesOnGrid()[0], note (0));
    const auto keptPosition = note (1)->position;

    // Closing the window only takes the notes off its grid.
    editor.reset();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (note (i)->getParentComponent(), nullptr);

    // The next window shows them at its next clip load, bound to itself: closing one
    // there deletes it (later, from a posted call) and leaves the others as they were.
    openEditor();
    showClip (2);
    ASSERT_EQ (notesOnGrid().size(), 2);
    EXPECT_EQ (note (1)->position, keptPosition);
    // A note still pointing at the closed editor would hold a dangling pointer.
    EXPECT_EQ (note (1)->language, static_cast<config::Languge*> (editor.get()));

    // Kept as a pointer because the indexes shift once the note is deleted.
    auto* closing = note (0);
    closing->setVisible (false);
    closing->onClose (closing);
    EXPECT_EQ (closing->getParentComponent(), nullptr);
    EXPECT_EQ (processor->stickers.notes.size(), 3); // still alive while its click runs
    runPostedCalls();

    ASSERT_EQ (processor->stickers.notes.size(), 2);
    // The list has closed up: the former note 1 is now note 0, and clip 5's note moved from 2 to
    // 1.
    EXPECT_EQ (note (0)->position, keptPosition);
    EXPECT_EQ (note (0)->clipIndex, 2);
    EXPECT_EQ (note (1)->clipIndex, 5); // the other clip's note is kept though off the grid
}

TEST_F (StickyNoteWiringTest, FoldCallbackResizesTheNoteInPlace)
{
    showClip (0);
    editor->getStickyNoteWiring().addStickyNote();
    auto* made = note (0);

    // The flag is set before the callback, which takes the new height from it: 24 folded, 80 open.
    made->folded = true;
    made->onFold (made);
    EXPECT_EQ (made->getHeight(), 24);
    EXPECT_EQ (made->getPosition(), made->position);

    made->folded = false;
    made->onFold (made);
    EXPECT_EQ (made->getHeight(), 80);
}

TEST_F (StickyNoteWiringTest, DroppedPictureIsKeptAsADeepCopyUntilReplaced)
{
    // Copies of a juce::Image share their pixels, so a plain assignment would let the later blue
    // pixel show through. The test writes to the source and to the returned picture to check both
    // directions.
    juce::Image first (juce::Image::ARGB, 8, 8, true);
    first.setPixelAt (1, 1, juce::Colours::red);
    grid().setDroppedImage (first);
    first.setPixelAt (1, 1, juce::Colours::blue); // the caller's picture changes afterwards

    auto shown = grid().getDroppedImage();
    ASSERT_TRUE (shown.isValid());
    EXPECT_EQ (shown.getPixelAt (1, 1), juce::Colours::red);
    shown.setPixelAt (1, 1, juce::Colours::green); // and so does the painter's copy
    EXPECT_EQ (processor->droppedImage.getPixelAt (1, 1), juce::Colours::red);

    juce::Image second (juce::Image::ARGB, 4, 4, true);
    grid().setDroppedImage (second);
    EXPECT_EQ (grid().getDroppedImage().getWidth(), 4);

    // A null image clears the stored picture.
    grid().setDroppedImage (juce::Image());
    EXPECT_FALSE (grid().getDroppedImage().isValid());
}
} // namespace

TEST_F (StickyNoteWiringTest, ANewNoteFromTheToolbarIsCaptionedClickEditNotStickyNote)
{
    showClip (0);
    editor->getToolbar().stickyNoteButton.triggerClick();
    runPostedCalls();

    ASSERT_EQ (processor->stickers.notes.size(), 1);
    // If both texts were equal, the caption checks below could not tell which one was used.
    ASSERT_NE (text ("246"), text ("243"));
    EXPECT_EQ (note (0)->title, text ("246"));
    EXPECT_EQ (note (0)->titleLabel.getText(), text ("246"));
    EXPECT_EQ (note (0)->textLabel.getText(), text ("246"));
    EXPECT_EQ (editor->getToolbar().stickyNoteButton.getTooltip(), text ("243")) << "the button's tooltip names the note";
}
