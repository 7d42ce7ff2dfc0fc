#pragma once

#include "dialogs/zoomHorizontal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class ContentsArea;
struct WorldCoordinate;
class stickerManager;

/**
    What the zoom handlers reach: the content area (grid, grid viewport, timeline), the
    stretch control, the editor's own copy of the grid's zoom, and what the processor keeps
    for the next window: the sticky notes and the zoom. A lookup answers nullptr while its
    panel is not built.
*/
class ZoomWiringContext
{
public:
    virtual ~ZoomWiringContext() = default;

    virtual ContentsArea* findContentsArea() = 0;
    virtual zoomHorizontal& stretchControl() = 0;

    /** The editor's copy of the grid's zoom, which sizes new note buttons. */
    virtual WorldCoordinate& editorZoom() = 0;

    /** The processor's sticky notes, which follow a wheel zoom. */
    virtual stickerManager& stickers() = 0;

    /** The zoom the processor keeps for the next window. */
    virtual std::atomic<float>& keptHorizontalZoom() = 0;
    virtual float& keptVerticalZoom() = 0;
};

/**
    The editor's side of the grid's zoom: it answers the grid viewport's zoom query, mirrors
    every zoom change into the processor and the editor's own mapping, keeps the play
    cursor and the sticky notes in place when the wheel zooms, and stretches the selected
    notes in time while the stretch control is dragged, with one undo step per drag.

    Wheel steps scale the cursor and the notes by the ratio of the new zoom to the old one;
    the results alternate between rounding up and truncating (separately for the cursor and
    the notes), so repeated zooming in and out does not drift one way.

    Message thread only.
*/
class ZoomWiring final
{
public:
    explicit ZoomWiring (ZoomWiringContext& context);

    /** Binds the grid viewport's zoom slots, the content area's zoom report and the
        stretch control's drag callbacks. */
    void bind();

    /** The grid's horizontal zoom for true, its vertical zoom for false (1 without a grid). */
    float getGridZoom (bool horizontal);

    /** Copies the grid's zoom into the processor and into the editor's mapping. */
    void mirrorGridZoom();

    /** Scales the play cursor's x by the horizontal zoom change from `oldZoom`. */
    void scalePlayCursorToZoom (float oldZoom);

    /** Scales the shown sticky notes' x (horizontal) or y by the zoom change from `oldZoom`. */
    void scaleStickersToZoom (bool horizontal, float oldZoom);

    /** One drag step of the stretch control: the selected notes are stretched in time by
        current.x / start.x about the first selected note, which keeps its start. A drag
        that began at x = 0 changes nothing. */
    void stretchSelectedNotes (juce::Point<int> start, juce::Point<int> current);

    /** The stretch ended: the stretched notes become one undo step. */
    void endStretch();

    bool isCursorZoomRoundUp = false;
    bool isStickerZoomRoundUp = false;

private:
    ZoomWiringContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomWiring)
};
