/*
 * Drives the editor's mouse handlers with made-up events and checks which note sounds, whether the
 * listening light shows and which notes become selected. A press on the keyboard strip is mapped
 * from its y position to a key, while a press on a note button uses that note's own values. The
 * sounding note is kept in the processor's offlineNotes, so a press and its release have to be
 * sent in pairs.
 */
#include "tests/editor/GridEditFixture.h"

#include "tests/pianoroll/ViewTestEvents.h"

#include <cmath>
#include <optional>
#include <vector>

class EditorMouseAuditionTest : public GridEditFixture
{
protected:
    void SetUp() override
    {
        GridEditFixture::SetUp();

        // Key 127 at the top of the strip's view, as the grid shows it scrolled to the top.
        strip().setKeyboardViewPosition (0, 0);
    }

    SideBar& strip() { return editor->getKeyboardStrip(); }

    /** A mouse event on the keyboard strip at keyboard pixel y (as the strip receives it). */
    juce::MouseEvent onKeyboard (float keyboardY)
    {
        // Converting from the keyboard to the strip takes in the scroll position and the
        // viewport's offset, so tests can think in keyboard pixels.
        const auto atStrip = strip().getLocalPoint (&strip().keyboard, juce::Point<float> (10.0f, keyboardY));
        return ViewTestEvents::mouseAt (strip(), atStrip, atStrip);
    }

    juce::Component& light() { return editor->getListeningLight(); }
};

//==============================================================================
TEST_F (EditorMouseAuditionTest, KeyboardRowsAreTwentyPixelsTimesTheZoomFromKey127Down)
{
    struct Case
    {
        float y, zoom;
        std::optional<int> key;
    };

    // The key is 127 minus the whole rows above y, with a row 20 * zoom px high. At y 39, zoom 1
    // gives row 1, key 126, but zoom 2 gives row 0, key 127. The 128 rows end at 2560 px, and zoom
    // 0 leaves no row height to divide by.
    const std::vector<Case> cases {
        { 0.0f, 1.0f, 127 }, { 19.9f, 1.0f, 127 }, { 20.0f, 1.0f, 126 }, { 39.0f, 1.0f, 126 },
        { 39.0f, 2.0f, 127 }, { 40.0f, 2.0f, 126 }, { 2559.0f, 1.0f, 0 },
        { 2560.0f, 1.0f, std::nullopt }, // below the last row
        { -1.0f, 1.0f, std::nullopt },   // above the first
        { 10.0f, 0.0f, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.y) + " at zoom " + juce::String (c.zoom));
        EXPECT_EQ (EditorMouseAudition::keyAtKeyboardY (c.y, c.zoom), c.key);
    }
}

TEST_F (EditorMouseAuditionTest, AKeyboardPressSoundsAndLightsTheRowUntilTheRelease)
{
    struct Case
    {
        float zoom, y;
        int key;
    };

    editor->getTopPanel().channelCombo.setSelectedId (3, juce::dontSendNotification);

    // Row heights are 20, 40 and 40 px, so y 25, 25 and 85 fall in rows 1, 0 and 2.
    for (const auto& c : std::vector<Case> { { 1.0f, 25.0f, 126 }, { 2.0f, 25.0f, 127 }, { 2.0f, 85.0f, 125 } })
    {
        SCOPED_TRACE (juce::String (c.y) + " at zoom " + juce::String (c.zoom));
        grid().zoomY = c.zoom;
        // An ended note stays in the list, so each round is counted from the size it finds.
        const auto before = playingNotes().size();

        editor->mouseDown (onKeyboard (c.y));

        const auto sounding = playingNotes();
        ASSERT_EQ (sounding.size(), before + 1);
        const auto& note = sounding.getLast();
        EXPECT_EQ (note.nKey, c.key);
        EXPECT_EQ (note.nVelocity, 100);
        EXPECT_EQ (note.channel, 3);
        // The length is unknown until the button is released, so the end is infinite until then.
        EXPECT_TRUE (std::isinf (note.dEndTime));
        EXPECT_EQ (note.id, editor->getMouseAudition().auditionNote.id);
        EXPECT_TRUE (light().isVisible());
        EXPECT_EQ (light().getHeight(), (int) (20.0f * c.zoom));

        editor->mouseUp (onKeyboard (c.y));

        // The release changes the same entry: end 0 and velocity 0 end the note, and the audition
        // id returns to -1 for no note.
        const auto ended = playingNotes().getLast();
        EXPECT_EQ (ended.dEndTime, 0.0);
        EXPECT_EQ (ended.nVelocity, 0);
        EXPECT_EQ (editor->getMouseAudition().auditionNote.id, -1);
        EXPECT_FALSE (light().isVisible());
    }
}

TEST_F (EditorMouseAuditionTest, PressesOffTheKeysSoundNothing)
{
    // The logo box above the keyboard.
    const auto onLogo = ViewTestEvents::mouseAt (strip(), { 10.0f, 10.0f }, { 10.0f, 10.0f });
    // Makes sure that y 10 really lies above the keys; otherwise the press would test nothing.
    ASSERT_LT (10, strip().viewport.getY());
    editor->mouseDown (onLogo);
    EXPECT_TRUE (playingNotes().isEmpty());
    EXPECT_FALSE (light().isVisible());

    // Below the last row, where the keys end above the bottom of the strip.
    grid().zoomY = 0.1f;
    // At zoom 0.1 a row is 2 px high and the 128 rows end at 256 px, so 300 is below the keys but
    // must still be inside the viewport.
    ASSERT_LT (300, strip().viewport.getBottom() - strip().viewport.getY());
    editor->mouseDown (onKeyboard (300.0f));
    EXPECT_TRUE (playingNotes().isEmpty());

    // Another component of the page; its release still hides the light.
    light().setVisible (true);
    auto& other = editor->getTopPanel();
    const auto onOther = ViewTestEvents::mouseAt (other, { 5.0f, 5.0f }, { 5.0f, 5.0f });
    editor->mouseDown (onOther);
    EXPECT_TRUE (playingNotes().isEmpty());
    editor->mouseUp (onOther);
    EXPECT_FALSE (light().isVisible());
}

TEST_F (EditorMouseAuditionTest, ANotePressSoundsItsOwnKeyVelocityAndChannel)
{
    // Key 72, channel 5 and velocity 33 differ from what a strip press would give, such as its
    // fixed velocity of 100.
    show (padWith (0, { { 1, 72, 0, 96, 5, 33 } }));
    auto* button = buttonFor (1);
    ASSERT_NE (button, nullptr);

    const auto onNote = ViewTestEvents::mouseAt (*button, { 2.0f, 2.0f }, { 2.0f, 2.0f });
    editor->mouseDown (onNote);

    auto sounding = playingNotes();
    ASSERT_EQ (sounding.size(), 1);
    EXPECT_EQ (sounding[0].nKey, 72);
    EXPECT_EQ (sounding[0].nVelocity, 33);
    EXPECT_EQ (sounding[0].channel, 5);
    EXPECT_FALSE (light().isVisible());

    // A second release has nothing left to end and touches nothing.
    editor->mouseUp (onNote);
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        // A marker value: a release that still acted on the note would set the velocity back to 0.
        processor->offlineNotes.getFirst()->nVelocity = 90;
    }
    editor->mouseUp (onNote);
    sounding = playingNotes();
    ASSERT_EQ (sounding.size(), 1);
    EXPECT_EQ (sounding[0].nVelocity, 90);
}

TEST_F (EditorMouseAuditionTest, DoubleClickOnARowSelectsEveryNoteOfThatPitchOnly)
{
    show (padWith (0, { { 1, 127 }, { 2, 127, 96, 192 }, { 3, 64 } }));
    // Note 3 is selected in both the list and its own flag, since the double click has to clear
    // both.
    grid().noteButtonManager.userSelectedArray.add (buttonFor (3));
    buttonFor (3)->isSelected = true;

    editor->mouseDoubleClick (onKeyboard (5.0f));

    // A reference to the grid's own list, so the check after the second double click sees the new
    // state.
    const auto& selection = grid().noteButtonManager.userSelectedArray;
    ASSERT_EQ (selection.size(), 2);
    EXPECT_EQ (selection[0]->noteId, 1);
    EXPECT_EQ (selection[1]->noteId, 2);
    EXPECT_TRUE (buttonFor (1)->isSelected);
    EXPECT_FALSE (buttonFor (3)->isSelected);

    // A row without notes leaves the selection empty.
    editor->mouseDoubleClick (onKeyboard (45.0f));
    EXPECT_TRUE (selection.isEmpty());
}
