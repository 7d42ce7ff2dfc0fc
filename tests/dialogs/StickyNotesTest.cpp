/*
 * Drives sticky notes on a plain component that plays the part of the grid, through the free
 * functions in stickyNotes and through simulated mouse events on the notes. The note list lives in
 * processor->stickers, while the grid is merely the parent of the notes currently shown, so a note
 * can leave the grid and still exist. Closing a note takes it off the grid at once and deletes it
 * later from a posted message, which is why several tests pump the message loop before they look
 * at the list. The last test paints unbound notes without any processor and reads back single
 * pixels.
 */
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"

#include <gtest/gtest.h>

namespace
{
using DialogTestSupport::render;
using ViewTestEvents::mouseAt;

const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);

class StickyNotesTest : public DialogTestSupport::EnglishEditorFixture
{
protected:
    void SetUp() override
    {
        EnglishEditorFixture::SetUp();
        grid.setBounds (0, 0, 2000, 1200);
    }

    // The reference points at a note held by processor->stickers, so it dangles once that note or
    // the processor is deleted. Two notes made for the same clip get the same last argument, 900
    // for clip 0, so tests tell them apart by address.
    canDragComment2& make (int clip)
    {
        auto* note = stickyNotes::createNote (processor->stickers, grid, editor.get(), origin, clip, 900 + clip);
        return *note;
    }

    // The button is reached through juce::Component because juce::Button declares its mouse
    // handlers protected. Press and release share the point (4, 4), inside the 16 x 16 button, so
    // the pair counts as a click.
    void clickClose (canDragComment2& note)
    {
        // A real press and release, so the close runs inside the button's own click.
        juce::Component& button = note.closeButton;
        button.mouseDown (mouseAt (button, { 4, 4 }, { 4, 4 }, leftButton));
        button.mouseUp (mouseAt (button, { 4, 4 }, { 4, 4 }, leftButton));
    }

    // Counts children of the grid, not entries of the list: a note taken off for another clip is
    // still kept but is not counted here.
    int notesOnGrid() const
    {
        int count = 0;
        for (auto* child : grid.getChildren())
            count += dynamic_cast<canDragComment2*> (child) != nullptr ? 1 : 0;
        return count;
    }

    // Shows the notes without owning them: a juce::Component detaches its children when it is
    // destroyed and does not delete them.
    juce::Component grid;
    const juce::Point<int> origin { 305, 405 };
};

// The shift grows with the number of notes already in the list, 20 across and 3 down for each,
// whatever their clip. The third note has two before it, so it lands at 305 + 2 * 20 = 345 and 405
// + 2 * 3 = 411. Counting clip 0 alone would give (325, 408).
TEST_F (StickyNotesTest, NewNotesCascadeWhateverTheirClipAndReadClickEdit)
{
    auto& first = make (0);
    auto& second = make (1);
    auto& third = make (0);

    struct Case { const char* why; canDragComment2& note; juce::Rectangle<int> expected; int clip; };
    const Case cases[] = {
        { "first: 5 in from the visible corner", first, { 305, 405, 100, 80 }, 0 },
        { "second, other clip", second, { 325, 408, 100, 80 }, 1 },
        { "third counts both before it", third, { 345, 411, 100, 80 }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.note.getBounds(), c.expected);
        // The note stores its place beside the component's own bounds, and the two have to agree.
        EXPECT_EQ (c.note.position, c.expected.getPosition());
        EXPECT_EQ (c.note.clipIndex, c.clip);
        // Creation does not filter by clip: notes of clips 0 and 1 both sit on the grid until
        // showNotesOfClip sorts them.
        EXPECT_EQ (c.note.getParentComponent(), &grid);
        EXPECT_TRUE (c.note.isVisible());
        EXPECT_EQ (c.note.titleLabel.getText(), "Click edit");
        EXPECT_EQ (c.note.textLabel.getText(), "Click edit");
        EXPECT_EQ (c.note.foldButton.getTooltip(), "Fold");
        EXPECT_EQ (c.note.foldButton.colour.getAlpha(), 255);
    }

    EXPECT_EQ (processor->stickers.notes.size(), 3);
}

TEST_F (StickyNotesTest, FoldShrinksToTheTitleStripAndUnfoldRestores)
{
    auto& note = make (0);

    struct Case { const char* why; juce::Rectangle<int> note, title, close, fold; };
    // The rows run in order on one note, so the first click folds and the second unfolds. The
    // height changes from 80 to 24, while the title and both buttons keep their places inside the
    // 24 pixel strip.
    const Case cases[] = {
        { "folded", { 305, 405, 100, 24 }, { 0, 0, 56, 24 }, { 80, 4, 16, 16 }, { 58, 4, 16, 16 } },
        { "open again", { 305, 405, 100, 80 }, { 0, 0, 56, 24 }, { 80, 4, 16, 16 }, { 58, 4, 16, 16 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Calls the handler directly, without the button's mouse handling.
        note.foldButton.onClick();
        EXPECT_EQ (note.getBounds(), c.note);
        EXPECT_EQ (note.titleLabel.getBounds(), c.title);
        EXPECT_EQ (note.closeButton.getBounds(), c.close);
        EXPECT_EQ (note.foldButton.getBounds(), c.fold);
    }

    EXPECT_FALSE (note.folded);
    // The text takes what the strip leaves: it starts at 24 and is 80 - 24 = 56 high.
    EXPECT_EQ (note.textLabel.getBounds(), juce::Rectangle<int> (0, 24, 100, 56));
}

TEST_F (StickyNotesTest, GridShowsOnlyTheNotesOfItsClipAtTheirKeptPlaces)
{
    auto& a = make (0);
    auto& b = make (1);
    a.foldButton.onClick();
    // Applies the bounds of the folded state again. The shift by (0, 0) changes nothing, so (305,
    // 405, 100, 24) is still what must come back later.
    a.setBounds (a.boundsForFoldState().translated (0, 0));

    stickyNotes::showNotesOfClip (processor->stickers, grid, 1);
    EXPECT_EQ (a.getParentComponent(), nullptr);
    // Two separate facts: having a parent means shown for the current clip, the visible flag means
    // not closed. Hiding a note on a clip change would make it look closed to followZoom, which
    // skips hidden notes.
    EXPECT_TRUE (a.isVisible()) << "off the grid, still kept";
    EXPECT_EQ (b.getParentComponent(), &grid);

    stickyNotes::showNotesOfClip (processor->stickers, grid, 0);
    EXPECT_EQ (a.getParentComponent(), &grid);
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (305, 405, 100, 24)) << "position and fold kept";
    EXPECT_EQ (b.getParentComponent(), nullptr);
    EXPECT_EQ (notesOnGrid(), 1);
}

TEST_F (StickyNotesTest, ClosingDeletesOnlyTheClosedNoteAfterItsClick)
{
    auto& kept = make (0);
    auto& closed = make (0);
    auto& otherClip = make (1);
    stickyNotes::showNotesOfClip (processor->stickers, grid, 0);

    // A SafePointer turns null when its component is deleted, so the deletion can be observed
    // without touching the dangling reference.
    juce::Component::SafePointer<juce::Component> closedWatch (&closed);
    clickClose (closed);

    // Has to be an ASSERT, because the next lines use the closed note and must not run if it is
    // already gone.
    ASSERT_NE (closedWatch, nullptr) << "never deleted inside its own click";
    EXPECT_EQ (closed.getParentComponent(), nullptr) << "off the grid at once";
    EXPECT_FALSE (closed.isVisible());

    // Runs the message loop until the posted deletion has happened; from here on the reference
    // named closed must not be used.
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return closedWatch == nullptr; }));
    EXPECT_EQ (processor->stickers.notes.size(), 2);
    EXPECT_TRUE (processor->stickers.notes.contains (&kept));
    EXPECT_TRUE (processor->stickers.notes.contains (&otherClip)) << "a note merely off the grid stays";
    EXPECT_EQ (kept.getParentComponent(), &grid);
}

TEST_F (StickyNotesTest, CloseThenLoseTheWholeListBeforeThePostedDeletion)
{
    auto& note = make (0);
    // The closed note has already left the grid, so this open one gives the count of 0 below
    // something to prove.
    make (0);
    clickClose (note);

    // The instance goes away before the posted deletion runs: it must find nothing to do.
    editor.reset();
    // The processor goes after the editor, which was built on a reference to it, and takes the
    // note list with it.
    processor.reset();
    EXPECT_EQ (notesOnGrid(), 0) << "notes deleted with the instance leave the grid";
    DialogTestSupport::pumpBriefly();
    // Getting here without a crash in the posted call is the result being tested.
    SUCCEED();
}

TEST_F (StickyNotesTest, NotesOutliveTheEditorAndWorkUnderTheNextOne)
{
    auto& note = make (2);
    note.setBounds (note.getBounds());
    // The synchronous notification runs the label's handlers before setText returns, so note.text
    // can be checked right away.
    note.textLabel.setText ("Bass enters", juce::sendNotificationSync);
    EXPECT_EQ (note.text, "Bass enters");

    // Takes the notes off the grid while the old editor still exists. The notes themselves stay in
    // the processor's list.
    stickyNotes::detachAll (processor->stickers);
    editor.reset();
    EXPECT_EQ (note.getParentComponent(), nullptr);

    editor = std::make_unique<DialogTestSupport::LanguageEditor> (*processor);
    juce::Component newGrid;
    // Each kept note is tied to the new editor before it is shown. Its language pointer then
    // refers to that editor, and its text is unchanged.
    for (int i = 0; i < processor->stickers.notes.size(); ++i)
        stickyNotes::bindNote (processor->stickers, *stickyNotes::noteAt (processor->stickers, i), editor.get());

    stickyNotes::showNotesOfClip (processor->stickers, newGrid, 2);
    EXPECT_EQ (note.getParentComponent(), &newGrid);
    EXPECT_EQ (note.language, static_cast<config::Languge*> (editor.get()));
    EXPECT_EQ (note.textLabel.getText(), "Bass enters");

    note.foldButton.onClick();
    EXPECT_EQ (note.getHeight(), 24) << "fold acts on the new grid";

    juce::Component::SafePointer<juce::Component> watch (&note);
    clickClose (note);
    EXPECT_EQ (note.getParentComponent(), nullptr);
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return watch == nullptr; }));
}

TEST_F (StickyNotesTest, DragByTheTextMovesTheNoteAndEditsKeepTheText)
{
    auto& note = make (0);

    // Press on the text label and drag: the note follows.
    note.mouseDown (mouseAt (note.textLabel, { 10, 10 }, { 10, 10 }, leftButton));
    note.mouseDrag (mouseAt (note.textLabel, { 40, 30 }, { 10, 10 }, leftButton));
    EXPECT_EQ (note.getPosition(), juce::Point<int> (335, 425));
    EXPECT_EQ (note.position, juce::Point<int> (335, 425));

    // A click without moving edits the label in place; the typed text stays when editing ends.
    auto& label = note.textLabel;
    EXPECT_TRUE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
    EXPECT_FALSE (label.doesLossOfFocusDiscardChanges());
    label.setText ("Strings swell", juce::sendNotificationSync);
    note.titleLabel.setText ("Bar 9", juce::sendNotificationSync);
    EXPECT_EQ (note.text, "Strings swell");
    EXPECT_EQ (note.title, "Bar 9");

    const auto before = note.getPosition();
    note.mouseDown (mouseAt (note, { 5, 5 }, { 5, 5 }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    note.mouseDrag (mouseAt (note, { 50, 50 }, { 5, 5 }, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ (note.getPosition(), before) << "right button does not drag";
}

// Each step starts from the places the step before left. 305 * 1.5 = 457.5 is cut to 457, then 457
// * 0.5 = 228.5 goes up to 229. Switching the rounding keeps repeated zooming from drifting one
// way.
TEST_F (StickyNotesTest, ZoomMovesOneAxisAndAlternatesTheRounding)
{
    auto& a = make (0);   // (305, 405)
    auto& b = make (1);   // (325, 408), off the grid but kept visible
    stickyNotes::showNotesOfClip (processor->stickers, grid, 0);

    // Passed by reference: followZoom reads it to choose the rounding and flips it when notes
    // moved.
    bool roundUp = false;

    struct Step { const char* why; bool horizontal; double factor; juce::Point<int> a, b; bool roundUpAfter; };
    const Step steps[] = {
        { "x by 1.5, truncated", true, 1.5, { 457, 405 }, { 487, 408 }, true },
        { "x by 0.5, rounded up", true, 0.5, { 229, 405 }, { 244, 408 }, false },
        { "y by 1.1, truncated", false, 1.1, { 229, 445 }, { 244, 448 }, true },
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.why);
        EXPECT_TRUE (stickyNotes::followZoom (processor->stickers, s.horizontal, s.factor, roundUp));
        EXPECT_EQ (a.position, s.a);
        EXPECT_EQ (a.getPosition(), s.a);
        // A note off the grid must follow the zoom too, or it would come back at a stale place
        // when its clip is shown again.
        EXPECT_EQ (b.position, s.b);
        EXPECT_EQ (a.getWidth(), 100);
        EXPECT_EQ (roundUp, s.roundUpAfter);
    }

    // Hidden is the state a closed note is in until its posted deletion runs.
    a.setVisible (false);
    b.setVisible (false);
    EXPECT_FALSE (stickyNotes::followZoom (processor->stickers, true, 2.0, roundUp)) << "closed notes do not move";
    EXPECT_TRUE (roundUp) << "nothing moved: the rounding does not flip";
}

TEST (StickyNotePaintTest, BorderTitleStripSeparatorAndBody)
{
    canDragComment2 open (nullptr, 0, 1, {}, "Intro", "Soft pads", juce::Colours::white, juce::Colours::white,
                          juce::Colours::black);
    open.setSize (100, 80);
    canDragComment2 empty (nullptr, 0, 2, {}, "Intro", {}, juce::Colours::white, juce::Colours::white,
                           juce::Colours::red);
    empty.setSize (100, 80);

    const auto image = render (open);
    const auto noText = render (empty);

    // Two pictures of 100 with a gap of 10 make the width of 210. The joined image is just for the
    // screenshot; the pixel checks read the separate ones.
    juce::Image both (juce::Image::ARGB, 210, 80, true);
    {
        juce::Graphics g (both);
        g.drawImageAt (image, 0, 0);
        g.drawImageAt (noText, 110, 0);
    }
    DialogTestSupport::saveScreenshot (both, "sticky_notes");

    struct Case { const char* why; const juce::Image& picture; int x, y; juce::Colour expected; };
    // The points sit on both sides of the layout edges: the strip ends at row 21, the separator
    // fills rows 22 and 23, and the body starts at 24. A note without text keeps alice blue where
    // the white body would be.
    const Case cases[] = {
        { "border", image, 0, 40, juce::Colours::black },
        { "title strip", image, 60, 21, juce::Colours::aliceblue },
        { "separator", image, 50, 22, juce::Colours::black },
        { "separator, second line", image, 50, 23, juce::Colours::black },
        { "white body", image, 50, 24, juce::Colours::white },
        { "body", image, 95, 70, juce::Colours::white },
        { "empty text: border", noText, 99, 40, juce::Colours::red },
        { "empty text: alice blue body", noText, 95, 70, juce::Colours::aliceblue },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.picture.getPixelAt (c.x, c.y), c.expected);
    }

    // The note stays 80 high here, so the checks at rows 22 and 60 show that painting follows the
    // folded flag and not the height.
    open.foldButton.onClick();   // unbound: only toggles
    EXPECT_TRUE (open.folded);
    EXPECT_EQ (render (open).getPixelAt (50, 22), juce::Colours::aliceblue) << "folded: no separator";
    EXPECT_EQ (render (open).getPixelAt (50, 60), juce::Colours::aliceblue) << "folded: no white body";
}
} // namespace
