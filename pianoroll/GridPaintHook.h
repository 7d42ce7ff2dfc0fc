#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GridFrameLayer;

/**
    Paints the note grid when its parent paints it, as JUCE would, but without visiting the
    note buttons the grid's frame already holds.

    JUCE paints a component's children one by one: a saved graphics state, a clip and the
    child's own paint for each, about as much work per note as copying the note's picture.
    With a whole clip in view that visit costs more than the frame itself, although the
    buttons whose pictures are in the frame (GridFrameLayer) draw nothing in it.

    Installed as the grid's juce::CachedComponentImage, which is the hook JUCE offers for
    painting a component within its parent. It keeps no image: every paint runs the grid's
    paint, then each child in order exactly as juce::Component paints children (the clip,
    later opaque siblings excluded, transforms, unclipped children), skipping the buttons
    in the frame of this pass, then the grid's paintOverChildren. Repaints pass on to the
    parent unchanged. A grid with an effect or an alpha below 1 is painted by JUCE.

    Painting into a snapshot (juce::Component::paintEntireComponent called on the grid)
    does not come here and visits every child; the pixels are the same.

    Owned by the grid (juce::Component::setCachedComponentImage). Message thread only.
*/
class GridPaintHook final : public juce::CachedComponentImage
{
public:
    /** `frameLayer` is the layer `grid`'s paint uses; both must outlive this hook's paints. */
    GridPaintHook (juce::Component& grid, const GridFrameLayer& frameLayer);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    void paintChild (juce::Graphics& g, int index, juce::Rectangle<int> clipBounds);

    juce::Component& grid;
    const GridFrameLayer& frameLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridPaintHook)
};
