/*
 * Holds the grid's frame, which paints the notes in one go, to the pixels JUCE gives when it
 * paints each child by itself. The comparing tests arrange notes and other children, render the
 * reference with renderChildByChild, render the same region again without the transformed child,
 * and look for the first pixel that differs. The last test drives GridFrameLayer directly and
 * follows isPaintedByGrid: the layer's paint sets it on a note, and the note's own paint or
 * endPass clears it.
 */
#include <gtest/gtest.h>

#include "GridHarness.h"
#include "ViewTestEvents.h"
#include "pianoroll/GridFrameLayer.h"

namespace
{
/** The first pixel where the two images differ, or an empty string. */
std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    // Scans row by row over the size of a, so both images must have the same size. Callers compare
    // the result with an empty string, which makes a failure print the place and both colours.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return "at " + std::to_string (x) + "," + std::to_string (y) + ": "
                     + a.getPixelAt (x, y).toDisplayString (false).toStdString() + " vs "
                     + b.getPixelAt (x, y).toDisplayString (false).toStdString();

    return {};
}

/** A child that is not a note, painted in one colour. */
struct Marker final : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::orange); }
};
} // namespace

class GridFrameLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Notes that overlap, cross rows and share keys, on several channels.
        std::vector<testNotes::NoteSpec> notes;

        // Fixed arithmetic gives the same mix on each run. For i = 1 the note has id 2, key 47,
        // start 37, end 37 + 20 + 13 = 70 and channel 2. Keys repeat every 50 notes, so i = 0 and
        // i = 50 both land on key 40.
        for (int i = 0; i < 120; ++i)
            notes.push_back ({ i + 1, 40 + (i * 7) % 50, (double) ((i * 37) % 700), (double) ((i * 37) % 700 + 20 + (i * 13) % 160),
                               1 + i % 16 });

        h.setClip (notes);
        h.loadClip (2, 768);
        h.grid.setSize (1920, 2560);
    }

    /** The grid painted through JUCE's own child painting: a visible child with a
        transform makes the frame step aside (a transformed child's pixels are not its
        bounds), and a zero-sized one paints nothing itself. */
    juce::Image renderChildByChild (juce::Rectangle<int> area)
    {
        juce::Component transformed;
        // The shift has to be a real one, because JUCE treats an identity transform as no
        // transform at all.
        transformed.setTransform (juce::AffineTransform::translation (1.0f, 0.0f));
        h.grid.addAndMakeVisible (transformed);
        auto image = h.renderRegion (area);
        // Taken out again so that the next render of the same grid goes through the frame.
        h.grid.removeChildComponent (&transformed);
        return image;
    }

    GridHarness h;
};

TEST_F (GridFrameLayerTest, FramePaintsTheSamePixelsAsPaintingEveryChild)
{
    Marker under, over;
    h.grid.addAndMakeVisible (under);
    under.toBack();   // painted before the notes: the notes it touches stay over it
    h.grid.addAndMakeVisible (over);

    struct Case
    {
        const char* name;
        float zoomX, zoomY;
        bool keyMatch;
        juce::Rectangle<int> area;
    };

    const Case cases[] {
        { "default zoom", 2.0f, 1.0f, false, { 0, 1400, 1100, 700 } },
        { "key match, notes cut by the region", 2.0f, 1.0f, true, { 0, 1413, 611, 333 } },
        { "whole clip: small notes, small names", 0.8f, 0.35f, false, { 0, 0, 1600, 900 } },
        { "zoomed in, texts in full", 4.0f, 1.2f, true, { 0, 1900, 1500, 600 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        h.grid.zoomX = c.zoomX;
        h.grid.zoomY = c.zoomY;
        h.grid.keyMatchEnabled = c.keyMatch;
        h.grid.keyMatchKeyId = c.keyMatch ? 3 : 0;
        h.grid.keyMatchModeId = c.keyMatch ? 1 : 0;
        // Button bounds follow from the zoom, so this must run after the zoom is set and before
        // any bounds are read below.
        h.grid.reBoundsButtons();

        auto* first = h.grid.noteButtonManager.buttons.getFirst();
        auto* second = h.grid.noteButtonManager.buttons[1];
        // An index past the end of the array yields nullptr, so this check covers the first button
        // too before either is used.
        ASSERT_NE (second, nullptr);
        first->isSelected = true;
        second->isMuted = true;
        // Four pixels wider on each side, then moved 6 to the right: the marker starts 2 px right
        // of the note's left edge and 4 px above its top. Its top left corner therefore lies
        // outside this note, and the orange check below reads that pixel.
        under.setBounds (first->getBounds().expanded (4).translated (6, 0));
        over.setBounds (second->getBounds().translated (3, 2));

        const auto expected = renderChildByChild (c.area);
        const auto framed = h.renderRegion (c.area);
        EXPECT_EQ (firstDifference (framed, expected), "");
        // The image starts at the region's top left, so grid coordinates lose the region's origin
        // before they index a pixel. Without this check the case could pass with the marker hidden
        // or out of view.
        EXPECT_EQ (expected.getPixelAt (under.getX() - c.area.getX(), under.getY() - c.area.getY()),
                   juce::Colours::orange) << "the case shows the child under the notes";
    }

    juce::PNGImageFormat png;
    const juce::File file ("/tmp/korvanta_grid_frame.png");
    // An existing file would be appended to, leaving the old picture at the front.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (png.writeImageToStream (h.renderRegion ({ 0, 1400, 1100, 700 }), out));
}

TEST_F (GridFrameLayerTest, OnScreenTheGridSkipsTheNotesInItsFrameWithTheSamePixels)
{
    Marker under, over;
    h.grid.addAndMakeVisible (under);
    under.toBack();
    h.grid.addAndMakeVisible (over);

    h.grid.zoomX = 0.8f;
    h.grid.zoomY = 0.35f;
    h.grid.reBoundsButtons();

    auto* dragged = h.grid.noteButtonManager.buttons[5];
    const auto pressAt = juce::Point<float> (2.0f, 1.0f);
    // Presses and drags without letting go, so the note is painted in the middle of the gesture.
    // The point passed in is a position, not a distance: from the press at 2,1 to 40,9 the pointer
    // travels 38 px right and 8 px down.
    const auto dragBy = [&] (juce::Point<float> to, juce::ModifierKeys mods)
    {
        const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        dragged->mouseDown (ViewTestEvents::mouseAt (*dragged, pressAt, pressAt, held));
        dragged->mouseDrag (ViewTestEvents::mouseAt (*dragged, to, pressAt, held));
    };

    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        juce::Rectangle<int> area;
    };

    // The cases run in this order on one grid and nothing is reset between them: the selection,
    // the markers and the unfinished drag carry over into the later ones.
    const Case cases[] {
        { "selected notes over and under other children",
          [&]
          {
              h.select ({ 2, 3, 9, 40 });
              under.setBounds (h.buttonFor (3)->getBounds().expanded (4).translated (6, 0));
              over.setBounds (h.buttonFor (9)->getBounds().translated (3, 2));
          },
          { 0, 0, 1600, 900 } },
        { "overlapping notes cut by the region", [] {}, { 13, 211, 377, 290 } },
        { "a note moved mid-drag onto others",
          [&]
          {
              const auto before = dragged->getBounds();
              dragBy ({ 40.0f, 9.0f }, {});
              // Makes sure the drag took effect; with an unmoved note the pixel comparison would
              // say nothing about dragging.
              EXPECT_NE (dragged->getBounds(), before);
          },
          { 0, 0, 1600, 900 } },
        { "a note copy-dragged: its ghost over the notes",
          [&]
          {
              const auto childrenBefore = h.grid.getNumChildComponents();
              dragBy ({ 30.0f, -6.0f }, juce::ModifierKeys::commandModifier);
              EXPECT_GT (h.grid.getNumChildComponents(), childrenBefore) << "the ghost is shown";
          },
          { 0, 0, 1600, 900 } },
        { "the slash shown",
          [&]
          {
              h.slashModeOn = true;
              h.grid.slashStart = { 10, 200 };
              h.grid.slashEnd = { 400, 260 };
          },
          { 0, 0, 1600, 900 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.arrange();

        // Saved before the reference render and put back before the second one, so both draw the
        // star at the same angle; otherwise the slash case would differ for that reason alone.
        const auto slashAngle = h.grid.slashAngle;   // each paint turns the slash's star
        const auto expected = renderChildByChild (c.area);
        h.grid.slashAngle = slashAngle;
        // Painting through the parent lets JUCE go on to the grid's children after the grid
        // itself, which is where marked notes have to skip their own paint.
        const auto onScreen = h.renderRegionThroughParent (c.area);
        EXPECT_EQ (firstDifference (onScreen, expected), "");

        for (const auto* button : h.grid.noteButtonManager.buttons)
            ASSERT_FALSE (button->isPaintedByGrid) << "a mark left would hide the note from the next paint";

        if (juce::String (c.name).startsWith ("a note copy-dragged"))
        {
            juce::PNGImageFormat png;
            const juce::File file ("/tmp/korvanta_grid_on_screen.png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            EXPECT_TRUE (out.openedOk() && png.writeImageToStream (onScreen, out));
        }
    }

    // Ends the gesture that the drag cases left open, while the grid and its notes still exist.
    dragged->mouseUp (ViewTestEvents::mouseAt (*dragged, pressAt, pressAt));
}

TEST_F (GridFrameLayerTest, MarkedNotesDrawNothingInTheirPassAndTheMarksAreClearedAfterIt)
{
    auto* note = h.grid.noteButtonManager.buttons.getFirst();
    const auto area = note->getBounds().expanded (40);

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (image);
    // Moves the origin so that the region's corner falls on pixel 0,0. With the margin of 40 the
    // note's corner lies at 40,40 in the image.
    g.setOrigin (-area.getPosition());

    GridBackgroundPainter background;
    GridFrameLayer layer;
    ASSERT_TRUE (layer.paint (g, h.grid, background, {}));
    EXPECT_TRUE (note->isPaintedByGrid);

    // A juce::Image shares its pixels when copied by assignment, so a real copy is needed to keep
    // the frame's result from the red fill that follows.
    const auto framed = image.createCopy();
    image.clear (image.getBounds(), juce::Colours::red);
    {
        // Stands in for JUCE's later child pass: the note paints itself with the origin at its own
        // corner. The red fill shows whether it drew anything.
        juce::Graphics noteGraphics (image);
        noteGraphics.setOrigin (note->getPosition() - area.getPosition());
        note->paintEntireComponent (noteGraphics, false);
    }
    EXPECT_EQ (image.getPixelAt (note->getX() - area.getX() + 2, note->getY() - area.getY() + 2), juce::Colours::red)
        << "painted once already, by the frame";
    // The note's own paint has used up the mark, so a later repaint of the note alone would draw
    // it again.
    EXPECT_FALSE (note->isPaintedByGrid);
    // Same pixel as above, 2 px inside the note, read from the saved frame: it shows that the
    // frame drew there and that the red seen above comes from the skipped paint.
    EXPECT_NE (framed.getPixelAt (note->getX() - area.getX() + 2, note->getY() - area.getY() + 2), juce::Colours::red);

    // A second pass in which no note paints itself afterwards, as with a note outside the area
    // being redrawn, so clearing the mark is left to endPass.
    ASSERT_TRUE (layer.paint (g, h.grid, background, {}));
    layer.endPass();
    EXPECT_FALSE (note->isPaintedByGrid) << "a mark whose paint never ran does not outlive the pass";

    GridBackgroundPainter::State withPicture;
    withPicture.hasBackgroundPicture = true;
    // A false result means the layer has not taken over the notes, so it must leave no marks
    // either; a marked note would be skipped in its own paint and be missing from the picture.
    EXPECT_FALSE (layer.paint (g, h.grid, background, withPicture)) << "translucent rows are painted as before";
    EXPECT_FALSE (note->isPaintedByGrid);
}
