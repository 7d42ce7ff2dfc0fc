#include "tests/RealWindow.h"
#include "tests/editor/EditorFixture.h"

#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"

namespace
{
/** The editor in a real window, as a host shows it: the toolbar's sticky-note button is
    clicked with the mouse, the interface timer runs on its own, and the window is closed
    and opened again on the same instance. */
class EditorReopenWindowTest : public EditorFixture
{
protected:
    void showInWindow()
    {
        window = std::make_unique<RealWindow::TestWindow> ("Korvanta", *editor, 1200, 700);
    }

    void closeWindow()
    {
        window.reset();
        editor.reset();
    }

    void TearDown() override
    {
        window.reset();
        EditorFixture::TearDown();
    }

    const RealWindow::TolerantXErrors tolerantXErrors;
    std::unique_ptr<RealWindow::TestWindow> window;

    NoteGrid& grid() { return editor->getNoteGrid(); }
};

TEST_F (EditorReopenWindowTest, StickyNoteClickedOnTheToolbarAndTheRunningCursorSurviveReopening)
{
    showInWindow();
    grid().params[pianoroll::paramIndex (pianoroll::ClipParam::clipIndex)] = 0;

    RealWindow::PeerMouse mouse (*window);
    auto& button = editor->getToolbar().stickyNoteButton;
    mouse.send (button, button.getLocalBounds().getCentre(), {});
    mouse.send (button, button.getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    mouse.send (button, button.getLocalBounds().getCentre(), {});

    ASSERT_EQ (processor->stickers.notes.size(), 1);
    auto* note = stickyNotes::noteAt (processor->stickers, 0);
    EXPECT_TRUE (note->isShowing());

    // The 16 ms timer moves the play cursor of a playing clip by itself.
    juce::Array<int> params { 0, 4, 4, 384, 60, 60, 96, 120, 0 };
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
    grid().loadNotesIntoGrid (clip, params);
    grid().secondsPerTick = 60.0 / 120.0 / 96.0;
    grid().isPlaying = true;
    RealWindow::pump (300);
    EXPECT_GT (grid().playCursorLine.cursorXInt, 20);
    EXPECT_GT (grid().playPosition.load(), 0.15);
    grid().isPlaying = false;

    const auto shot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    RealWindow::savePng (shot, "/tmp/korvanta_editor_sticky_note.png");
    const auto noteArea = editor->getLocalArea (note, note->getLocalBounds());
    EXPECT_EQ (shot.getPixelAt (noteArea.getCentreX(), noteArea.getBottom() - 10), juce::Colours::white)
        << "the note's white body is drawn over the grid";

    // Closed and opened again: the note comes back with its clip.
    closeWindow();
    openEditor();
    showInWindow();
    grid().loadNotesIntoGrid (clip, params);
    EXPECT_TRUE (note->isShowing());
}
} // namespace
