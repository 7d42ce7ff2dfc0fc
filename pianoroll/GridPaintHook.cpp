/*
 * Paints the grid in three stages: its own paint, its children in index order, then its
 * paintOverChildren. Opaque descendants are cut out of the clip for the first stage. Children
 * listed by the frame layer are passed over in the second, and the others go through paintChild,
 * which prepares clip and origin. The list is read after the grid's own paint, because that paint
 * uses the same layer.
 */
#include "pianoroll/GridPaintHook.h"

#include "pianoroll/GridFrameLayer.h"
#include "pianoroll/NoteButton.h"

namespace
{
/** Excludes from `g`'s clip what opaque descendants of `component` cover, as JUCE does
    before a component's own paint. True when anything was excluded. */
bool clipObscuredRegions (const juce::Component& component, juce::Graphics& g, juce::Rectangle<int> clip,
                          juce::Point<int> delta)
{
    auto wasClipped = false;

    for (int i = component.getNumChildComponents(); --i >= 0;)
    {
        const auto& child = *component.getChildComponent (i);

        // A child neither opaque nor holding others excludes nothing; most are notes.
        if (! child.isVisible() || (! child.isOpaque() && child.getNumChildComponents() == 0) || child.isTransformed())
            continue;

        const auto childClip = clip.getIntersection (child.getBounds());

        if (childClip.isEmpty())
            continue;

        if (child.isOpaque() && child.getAlpha() >= 1.0f)
        {
            // `childClip` is relative to `component`, while the context uses the coordinates of
            // the component first passed in; `delta` is the offset between the two. An opaque box
            // at (3, 4) inside a child at (100, 20) is therefore excluded at (103, 24).
            g.excludeClipRegion (childClip + delta);
            wasClipped = true;
        }
        else if (child.getNumChildComponents() > 0
                 && clipObscuredRegions (child, g, childClip - child.getPosition(), child.getPosition() + delta))
        {
            wasClipped = true;
        }
    }

    return wasClipped;
}

/** A child's paint within its parent's context, as JUCE does it. */
void paintWithinParent (juce::Component& child, juce::Graphics& g)
{
    // The moved origin is not undone here, so callers must hold a ScopedSaveState.
    g.setOrigin (child.getPosition());

    if (auto* cached = child.getCachedComponentImage())
        cached->paint (g);
    else
        child.paintEntireComponent (g, false);
}
} // namespace

GridPaintHook::GridPaintHook (juce::Component& gridToPaint, const GridFrameLayer& layer)
    : grid (gridToPaint), frameLayer (layer)
{
}

void GridPaintHook::paint (juce::Graphics& g)
{
    // paintEntireComponent applies effect and alpha itself and does not go through the cached
    // image, so this call does not lead back into this hook.
    if (grid.getComponentEffect() != nullptr || grid.getAlpha() < 1.0f)
    {
        grid.paintEntireComponent (g, false);
        return;
    }

    const auto clipBounds = g.getClipBounds();

    if (grid.isPaintingUnclipped() && grid.getNumChildComponents() == 0)
    {
        grid.paint (g);
    }
    else
    {
        // The exclusions apply to the grid's own paint alone; leaving this scope restores the full
        // clip before the children are painted.
        const juce::Graphics::ScopedSaveState saved (g);

        if (! (clipObscuredRegions (grid, g, clipBounds, {}) && g.isClipEmpty()))
            grid.paint (g);
    }

    // The frame's notes come in child order, so one cursor finds them among the children.
    const auto& inFrame = frameLayer.getNotesInFrame();
    size_t nextInFrame = 0;

    for (int i = 0; i < grid.getNumChildComponents(); ++i)
    {
        // The cursor moves on a match alone. An entry that is not met in child order holds it in
        // place, and the remaining buttons are then painted one by one instead of being skipped.
        if (nextInFrame < inFrame.size() && grid.getChildComponent (i) == inFrame[nextInFrame])
        {
            ++nextInFrame;
            continue;
        }

        paintChild (g, i, clipBounds);
    }

    const juce::Graphics::ScopedSaveState saved (g);
    grid.paintOverChildren (g);
}

void GridPaintHook::paintChild (juce::Graphics& g, int index, juce::Rectangle<int> clipBounds)
{
    auto& child = *grid.getChildComponent (index);

    if (! child.isVisible())
        return;

    // The bounds of a transformed child do not say where it appears in the grid, so it skips the
    // test against `clipBounds`. The transform has to be added before the clip is reduced, since
    // the bounds are in untransformed coordinates.
    if (child.isTransformed())
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (child.getTransform());

        if ((child.isPaintingUnclipped() && ! g.isClipEmpty()) || g.reduceClipRegion (child.getBounds()))
            paintWithinParent (child, g);

        return;
    }

    if (! clipBounds.intersects (child.getBounds()))
        return;

    const juce::Graphics::ScopedSaveState saved (g);

    if (child.isPaintingUnclipped())
    {
        paintWithinParent (child, g);
        return;
    }

    if (! g.reduceClipRegion (child.getBounds()))
        return;

    // reduceClipRegion has just reported a clip that is not empty, so emptiness needs testing
    // again only if a later sibling, which lies in front, was cut out.
    auto nothingClipped = true;

    for (int j = index + 1; j < grid.getNumChildComponents(); ++j)
    {
        const auto& sibling = *grid.getChildComponent (j);

        if (sibling.isOpaque() && sibling.isVisible() && ! sibling.isTransformed())
        {
            nothingClipped = false;
            g.excludeClipRegion (sibling.getBounds());
        }
    }

    if (nothingClipped || ! g.isClipEmpty())
        paintWithinParent (child, g);
}
