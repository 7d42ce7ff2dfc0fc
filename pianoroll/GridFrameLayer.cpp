/*
 * Builds the grid's background and its plain notes in one image and draws that with a single call.
 * paint() first picks the notes, then renders the rows and lines, copies each note's picture over
 * them and marks those buttons as painted. A false result means nothing was drawn or marked, and
 * the caller has to paint the usual way. After a true result endPass() must run before the next
 * paint() and while the buttons still exist, since it clears the marks through the stored
 * pointers.
 */
#include "pianoroll/GridFrameLayer.h"

#include "pianoroll/NoteButton.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace
{
/** Past this many children left to JUCE, every later one is left to it too: checking each
    note against them would cost more than it saves. */
constexpr size_t maxChildrenLeftToJuce = 32;
} // namespace

bool GridFrameLayer::paint (juce::Graphics& g, juce::Component& grid, GridBackgroundPainter& background,
                            const GridBackgroundPainter::State& state)
{
    // The frame holds one image pixel per grid pixel, which fits only a scale of exactly 1.
    if (state.hasBackgroundPicture || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
        return false;

    const auto area = grid.getLocalBounds().getIntersection (g.getClipBounds());

    if (area.isEmpty() || area.getWidth() * area.getHeight() > maxFramePixels)
        return false;

    if (! collectNotes (grid, area))
        return false;

    // The image only grows, each side on its own: at 800 x 600, an area of 600 x 700 makes it 800
    // x 700.
    if (frameImage.getWidth() < area.getWidth() || frameImage.getHeight() < area.getHeight())
        frameImage = juce::Image (juce::Image::RGB, juce::jmax (area.getWidth(), frameImage.getWidth()),
                                  juce::jmax (area.getHeight(), frameImage.getHeight()), false);

    {
        juce::Image::BitmapData frame (frameImage, 0, 0, area.getWidth(), area.getHeight(),
                                       juce::Image::BitmapData::readWrite);

        if (! background.renderOpaque (frame, state, area))
        {
            notesInFrame.clear();
            return false;
        }

        for (auto* button : notesInFrame)
            copyPicture (frame, area, *button);
    }

    // Marked only now that no step can fail, so a false return leaves no button marked.
    for (auto* button : notesInFrame)
        button->isPaintedByGrid = true;

    const juce::Graphics::ScopedSaveState saved (g);
    // The image can be larger than the area, and the clip hides leftover pixels beyond it.
    g.reduceClipRegion (area);
    g.drawImageAt (frameImage, area.getX(), area.getY());
    return true;
}

void GridFrameLayer::endPass()
{
    for (auto* button : notesInFrame)
        button->isPaintedByGrid = false;

    notesInFrame.clear();
}

bool GridFrameLayer::collectNotes (juce::Component& grid, juce::Rectangle<int> area)
{
    notesInFrame.clear();
    leftToJuce.clear();
    auto leaveTheRest = false;

    for (auto* child : grid.getChildren())
    {
        if (! child->isVisible())
            continue;

        // getBounds() leaves a transform out, so the overlap tests below could not be relied on;
        // the whole frame is given up.
        if (child->isTransformed())
        {
            notesInFrame.clear();
            return false;
        }

        const auto bounds = child->getBounds();

        if (! bounds.intersects (area))
            continue;

        // Only plain note buttons: a subclass may paint otherwise.
        const auto isPlainNote = typeid (*child) == typeid (NoteButton) && child->getAlpha() >= 1.0f
                              && child->getComponentEffect() == nullptr && child->getCachedComponentImage() == nullptr;

        // Children are listed back to front, so these rectangles belong to children behind this
        // one. JUCE paints those after the frame, and a note copied into the frame would end up
        // beneath them.
        const auto isUnderAnother = [this, bounds]
        {
            return std::any_of (leftToJuce.begin(), leftToJuce.end(),
                                [bounds] (const auto& r) { return r.intersects (bounds); });
        };

        if (isPlainNote && ! leaveTheRest && ! isUnderAnother())
        {
            notesInFrame.push_back (static_cast<NoteButton*> (child));
            continue;
        }

        // A note left out is recorded too, so notes that overlap it from above are left out in
        // turn. Once the 33rd rectangle is in, the rest are left without a test and need no
        // record.
        if (! leaveTheRest)
        {
            leftToJuce.push_back (bounds);
            leaveTheRest = leftToJuce.size() > maxChildrenLeftToJuce;
        }
    }

    return true;
}

void GridFrameLayer::copyPicture (juce::Image::BitmapData& frame, juce::Rectangle<int> area, NoteButton& button)
{
    const auto& picture = button.getPicture (unstored);
    const auto placed = button.getBounds().withSize (picture.getWidth(), picture.getHeight()).getIntersection (area);

    if (placed.isEmpty())
        return;

    const juce::Image::BitmapData source (picture, juce::Image::BitmapData::readOnly);
    jassert (source.pixelFormat == frame.pixelFormat);

    // A button at x 90 in an area from x 100 is copied from picture column 10 to frame column 0.
    // The bytes go over unblended, so both images need the same pixel format, and later notes
    // cover earlier ones.
    const auto sourceX = placed.getX() - button.getX();
    const auto sourceY = placed.getY() - button.getY();
    const auto bytes = (size_t) (placed.getWidth() * frame.pixelStride);

    for (int row = 0; row < placed.getHeight(); ++row)
        std::memcpy (frame.getPixelPointer (placed.getX() - area.getX(), placed.getY() - area.getY() + row),
                     source.getPixelPointer (sourceX, sourceY + row), bytes);
}
