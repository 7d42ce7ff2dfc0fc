/*
 * Tests a small tool strip with a number field and three buttons, a text field that selects its
 * content on a click, and a translucent selection rectangle. Components are built directly and
 * need no window: input goes in through mouseAt events or a button's onClick, and drawing is
 * checked by painting into an image with render and reading single pixels. The strip's callbacks
 * are set to lambdas that append to a list, so the order of the calls can be compared as well as
 * the calls themselves. The count in the field decides what confirming does, so it is set before
 * each confirm.
 */
#include "tests/core/DataFolderFixture.h"

#include "core/Languge.h"
#include "pianoroll/MyTextEditor.h"
#include "pianoroll/UserSelectRectangle.h"
#include "pianoroll/noteToolComponent.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ViewTestEvents::mouseAt;

// Paints the component and its children at once into an image that starts fully transparent.
// Pixels nobody draws therefore keep alpha 0, which the rounded corner check relies on. The
// component needs a size first, since the image takes its width and height from it.
juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

TEST (NoteToolComponentTest, ChildrenStandWhereTheLayoutPutsThem)
{
    noteToolComponent strip (nullptr);
    strip.setSize (180, 100);

    struct Case { const char* why; juce::Component* child; juce::Rectangle<int> expected; };

    const Case cases[] = {
        { "close picture", &strip.closeButton, { 155, 5, 20, 15 } },
        { "caption", &strip.splitLabel, { 0, 25, 60, 38 } },
        { "number field", &strip.countField, { 66, 35, 108, 18 } },
        { "cancel", &strip.cancelButton, { 12, 70, 66, 23 } },
        { "confirm", &strip.confirmButton, { 102, 70, 66, 23 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (c.child->getBounds(), c.expected);
        EXPECT_TRUE (c.child->isVisible());
        EXPECT_EQ (c.child->getParentComponent(), &strip);
    }

    // 10 by 8 pixels is smaller than the positions and margins of the normal layout, where the
    // number field alone starts at x 66. The sizes must stop at 0 here.
    strip.setSize (10, 8);
    EXPECT_EQ (strip.countField.getWidth(), 0) << "a tiny strip gives no negative sizes";
    EXPECT_GE (strip.closeButton.getHeight(), 0);
}

TEST (NoteToolComponentTest, StartsWithZeroAndTakesOnlyDigits)
{
    noteToolComponent strip (nullptr);
    EXPECT_EQ (strip.countField.getText(), "0");
    EXPECT_TRUE (strip.closeButton.getNormalImage().isValid()) << "close picture from the embedded resources";
    EXPECT_EQ (strip.closeButton.getNormalImage().getWidth(), 20);

    // The starting "0" is removed first, so the result holds only what gets through the insertion.
    // insertTextAtCaret runs the field's input filter while setText bypasses it, so the mixed text
    // has to go in this way: letters, minus, space and point drop out and 1, 2 and 3 remain.
    strip.countField.setText ({}, false);
    strip.countField.insertTextAtCaret ("a1-b2 3.");
    EXPECT_EQ (strip.countField.getText(), "123");
}

class NoteToolTextTest : public DataFolderFixture {};

TEST_F (NoteToolTextTest, CaptionAndButtonsUseTheUserLanguage)
{
    // Both files are written before config::Languge and the strip are constructed, so the chosen
    // language and its texts are already on disk when the captions are looked up.
    writeText (configFile(), "<Korvanta><Config Version=\"13\"/><language>English</language></Korvanta>");
    writeText (languageFolder().getChildFile ("English.xml"),
               juce::String::fromUTF8 (BinaryData::English_xml, BinaryData::English_xmlSize));

    config::Languge language;
    noteToolComponent strip (&language);

    EXPECT_EQ (strip.splitLabel.getText(), "(S) Split:");
    EXPECT_EQ (strip.confirmButton.getButtonText(), "Confirm");
    EXPECT_EQ (strip.cancelButton.getButtonText(), "Cancel");
    EXPECT_EQ (strip.lang, &language);

    // A picture to look at when the strip's look changes.
    strip.setSize (180, 100);
    strip.countField.setText ("4", false);
    const auto picture = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvanta_noteToolComponent.png");
    // A juce::FileOutputStream opens an existing file at its end. Without the delete, each run
    // would append another PNG behind the first and the viewer would keep showing the old picture.
    picture.deleteFile();
    juce::FileOutputStream out (picture);
    // The picture is only an aid for the eye, so a folder that can't be written to skips it and
    // does not fail the test.
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (render (strip), out);
}

TEST (NoteToolComponentTest, ConfirmCancelAndCloseRunTheGridStepsInOrder)
{
    juce::Component grid;
    noteToolComponent strip (nullptr);
    // A JUCE component starts out invisible. Making the strip visible here is what lets "shown"
    // and "hidden" in the recorded strings tell whether the strip has hidden itself yet.
    grid.addAndMakeVisible (strip);

    std::vector<std::string> calls;
    // Each lambda stores the state at the moment of its call. This pins the order inside a
    // confirm: onConfirmPieces runs while the strip is still up, then the strip hides and its
    // count returns to 0, and only then does onConfirmed run.
    strip.onConfirmPieces = [&] { calls.push_back (strip.isVisible() ? "pieces(shown)" : "pieces(hidden)"); };
    strip.onConfirmed = [&] { calls.push_back ((strip.isVisible() ? "confirmed(shown) " : "confirmed(hidden) ") + strip.countField.getText().toStdString()); };
    strip.onCancelPreview = [&] { calls.push_back ("cancel"); };

    strip.countField.setText ("3", false);
    strip.confirmButton.onClick();
    EXPECT_EQ (calls, (std::vector<std::string> { "pieces(shown)", "confirmed(hidden) 0" }));

    calls.clear();
    strip.setVisible (true);
    // The text "00" differs from "0" but has the same value, so the count is judged as a number.
    // Confirming it runs neither confirm callback, only onCancelPreview, and hides the strip.
    strip.countField.setText ("00", false);
    strip.confirm();
    EXPECT_EQ (calls, (std::vector<std::string> { "cancel" })) << "a count of 0 closes";
    EXPECT_FALSE (strip.isVisible());

    calls.clear();
    strip.setVisible (true);
    strip.countField.setText ("5", false);
    strip.cancelButton.onClick();
    EXPECT_EQ (calls, (std::vector<std::string> { "cancel" }));
    EXPECT_TRUE (strip.isVisible()) << "cancel keeps the strip";
    EXPECT_EQ (strip.countField.getText(), "0");

    calls.clear();
    // Close and cancel both run onCancelPreview, but close also hides the strip.
    strip.closeButton.onClick();
    EXPECT_EQ (calls, (std::vector<std::string> { "cancel" }));
    EXPECT_FALSE (strip.isVisible());

    calls.clear();
    strip.setVisible (true);
    strip.countField.setText ("2", false);
    // The wait that follows pumps messages in slices of 10 ms and stops at the first recorded
    // call, so it normally ends early and gives up after about a second if Return triggers
    // nothing.
    strip.countField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

    // The text editor posts its Return to the message loop.
    for (int i = 0; i < 100 && calls.empty(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    EXPECT_EQ (calls, (std::vector<std::string> { "pieces(shown)", "confirmed(hidden) 0" })) << "Return in the field confirms";
}

TEST (NoteToolComponentTest, LeftDragMovesTheStripOtherButtonsDoNot)
{
    juce::Component grid;
    grid.setBounds (0, 0, 600, 400);
    noteToolComponent strip (nullptr);
    grid.addAndMakeVisible (strip);
    strip.setBounds (50, 60, 180, 100);

    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

    // mouseAt takes the current position first and the press position second, both in the strip's
    // own coordinates. The press point is kept as dragOffset, and later drags are measured against
    // it.
    strip.mouseDown (mouseAt (strip, { 5, 5 }, { 5, 5 }, left));
    EXPECT_EQ (strip.dragOffset, juce::Point<int> (5, 5));

    // The mouse is at (25, 15) in the strip and the offset is (5, 5), so the strip moves by (20,
    // 10), from (50, 60) to (70, 70). The next drag moves it by (-205, -205), which gives (-135,
    // -135).
    strip.mouseDrag (mouseAt (strip, { 25, 15 }, { 5, 5 }, left));
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (70, 70, 180, 100));

    strip.mouseDrag (mouseAt (strip, { -200, -200 }, { 5, 5 }, left));
    EXPECT_EQ (strip.getPosition(), juce::Point<int> (-135, -135)) << "no bound keeps it on the grid";

    const auto before = strip.getBounds();
    // A right press must not overwrite dragOffset either: it stays (5, 5) and does not become (30,
    // 30).
    strip.mouseDown (mouseAt (strip, { 30, 30 }, { 30, 30 }, right));
    strip.mouseDrag (mouseAt (strip, { 90, 90 }, { 30, 30 }, right));
    EXPECT_EQ (strip.getBounds(), before);
    EXPECT_EQ (strip.dragOffset, juce::Point<int> (5, 5));
}

TEST (NoteToolComponentTest, PaintsRimBodyAndWindowBand)
{
    noteToolComponent strip (nullptr);
    strip.setSize (180, 100);
    strip.countField.setText ("4", false);

    const auto image = render (strip);

    // The band colour is read from the strip's own look and feel, so the test holds under another
    // colour scheme. The probe points at x 5 lie left of the number field and the buttons, which
    // would cover the background.
    const auto window = strip.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    EXPECT_EQ (image.getPixelAt (1, 50), juce::Colours::white) << "rim";
    EXPECT_EQ (image.getPixelAt (5, 15), juce::Colours::black) << "body above the band";
    EXPECT_EQ (image.getPixelAt (5, 40), window) << "band behind caption and field";
    EXPECT_EQ (image.getPixelAt (5, 66), juce::Colours::black) << "body below the band";
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
}

//==============================================================================
TEST (MyTextEditorTest, PlainLeftClickSelectsEverything)
{
    struct Case { const char* why; juce::ModifierKeys mods; bool selectsAll; };

    const Case cases[] = {
        { "left", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), true },
        { "left with Ctrl", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier), false },
        { "left and right", juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier), false },
        { "right", juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        MyTextEditor field;
        field.setBounds (0, 0, 120, 24);
        field.setText ("12345", false);
        // The caret starts at 2 with nothing selected, so a selection of 0 to 5 and a caret at 0
        // can only come from the mouseUp below.
        field.setCaretPosition (2);

        field.mouseUp (mouseAt (field, { 3, 3 }, { 3, 3 }, c.mods));

        EXPECT_EQ (field.getHighlightedRegion() == juce::Range<int> (0, 5), c.selectsAll);
        if (c.selectsAll)
        {
            EXPECT_EQ (field.getCaretPosition(), 0);
        }
    }
}

//==============================================================================
TEST (UserSelectRectangleTest, FillIsTranslucentOutlineIsSolid)
{
    config::UserSelectRectangle band;
    EXPECT_FLOAT_EQ (band.fillOpacity, 0.3f);
    EXPECT_EQ (band.bandColour, band.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));

    band.bandColour = juce::Colours::red;
    band.setSize (40, 30);
    const auto image = render (band);

    // An opacity of 0.3 is 76.5 out of 255, so the tolerance of 1.5 accepts 75 to 78 whichever way
    // the painting rounds.
    const auto inside = image.getPixelAt (20, 15);
    EXPECT_NEAR (inside.getAlpha(), 0.3f * 255.0f, 1.5f);
    // Raising the alpha to 255 leaves only the colour channels to compare.
    EXPECT_EQ (inside.withAlpha ((juce::uint8) 255), juce::Colours::red);

    // These are the middles of the left, right, top and bottom sides. In a 40 by 30 image the last
    // column is 39 and the last row is 29.
    for (const auto& edge : { juce::Point<int> (0, 15), juce::Point<int> (39, 15), juce::Point<int> (20, 0), juce::Point<int> (20, 29) })
        EXPECT_EQ (image.getPixelAt (edge.x, edge.y), juce::Colours::red);
}
} // namespace
