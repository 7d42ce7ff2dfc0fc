#include "tests/RealWindow.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"
#include "dialogs/pianoMenu1.h"

#include <gtest/gtest.h>

namespace
{
using RealWindow::PeerMouse;

const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

/** A grid-sized component in a real window on the desktop. */
struct WindowRig
{
    explicit WindowRig (juce::Component& content)
    {
        window.setUsingNativeTitleBar (false);
        window.setContentNonOwned (&content, false);
        window.setContentComponentSize (700, 500);
        window.setTopLeftPosition (20, 20);
        window.setVisible (true);
        RealWindow::pump (200);
    }

    const RealWindow::TolerantXErrors tolerantXErrors;
    juce::DocumentWindow window { "Dialogs", juce::Colours::darkgrey, 0, true };
};

class DialogsRealWindowTest : public DialogTestSupport::EnglishEditorFixture {};

TEST_F (DialogsRealWindowTest, StickyNoteDragsByItsTextAClickEditsItAndItFoldsAndCloses)
{
    juce::Component grid;
    WindowRig rig (grid);
    ASSERT_NE (rig.window.getPeer(), nullptr);

    auto& note = *stickyNotes::createNote (processor->stickers, grid, editor.get(), { 105, 105 }, 0, 1);
    PeerMouse mouse (rig.window);

    // Press on the body text and drag: the whole note follows the mouse. The points are in
    // grid pixels, which stay put while the note moves; (125, 149) is inside the text.
    ASSERT_EQ (grid.getComponentAt (125, 149), &note.textLabel);
    mouse.drag (grid, { 125, 149 }, { { 145, 159 }, { 175, 179 } }, leftButton);
    EXPECT_EQ (note.getPosition(), juce::Point<int> (155, 135));
    EXPECT_EQ (note.position, juce::Point<int> (155, 135));
    EXPECT_FALSE (note.textLabel.isBeingEdited()) << "a drag is no edit";

    // A click without moving opens the text for editing; what is typed stays.
    mouse.drag (note.textLabel, { 20, 20 }, {}, leftButton);
    ASSERT_TRUE (note.textLabel.isBeingEdited());
    auto* field = note.textLabel.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    field->setText ("Horns in", false);
    note.textLabel.hideEditor (false);
    EXPECT_EQ (note.text, "Horns in");
    EXPECT_EQ (note.getPosition(), juce::Point<int> (155, 135));

    // Button clicks go straight to the buttons: a busy machine's pointer poll can move the
    // real pointer's idea of "over" between a peer press and release and swallow the click.
    const auto click = [] (juce::Component& button)
    {
        button.mouseDown (ViewTestEvents::mouseAt (button, { 6, 6 }, { 6, 6 }, leftButton));
        button.mouseUp (ViewTestEvents::mouseAt (button, { 6, 6 }, { 6, 6 }, leftButton));
    };

    // The fold button folds the note in place.
    click (note.foldButton);
    EXPECT_EQ (note.getBounds(), juce::Rectangle<int> (155, 135, 100, 24));

    RealWindow::savePng (rig.window.createComponentSnapshot (rig.window.getLocalBounds()), "/tmp/korvanta_sticky_note_window.png");

    // The close button closes the note at once and deletes it later.
    juce::Component::SafePointer<juce::Component> watch (&note);
    click (note.closeButton);
    ASSERT_TRUE (watch == nullptr || ! note.isVisible()) << "the click closed the note";
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return watch == nullptr; }));
    EXPECT_EQ (processor->stickers.notes.size(), 0);
}

TEST_F (DialogsRealWindowTest, RightClickOnAVoiceButtonOffersTheRangeDialogAndDoesNotToggle)
{
    juce::Component area;
    pianoMenu1 menu (editor.get());
    area.addAndMakeVisible (menu);
    menu.setBounds (600, 5, 28, 106);
    WindowRig rig (area);
    const RealWindow::DismissMenusOnExit dismissMenus;

    int toggles = 0, rangeDialogs = 0;
    menu.celloButton.onClick = [&] { ++toggles; };
    menu.celloButton.onMenuItem = [&] { ++rangeDialogs; };

    PeerMouse mouse (rig.window);
    mouse.drag (menu.celloButton, { 10, 10 }, {}, rightButton);
    RealWindow::pump (400);   // a menu ignores releases in its first moments

    auto* menuWindow = RealWindow::findOpenMenuWindow();
    ASSERT_NE (menuWindow, nullptr) << "the right click opened the menu";
    EXPECT_EQ (toggles, 0);
    EXPECT_FALSE (menu.celloButton.getToggleState());

    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return rangeDialogs == 1; }));

    mouse.drag (menu.celloButton, { 10, 10 }, {}, leftButton);
    EXPECT_EQ (toggles, 1) << "a left click toggles";
    EXPECT_EQ (rangeDialogs, 1);
}
} // namespace
