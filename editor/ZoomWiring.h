#pragma once

#include "dialogs/zoomHorizontal.h"
#include "editor/GridViewContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PalvestrumAudioProcessor;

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
    ZoomWiring (PalvestrumAudioProcessor& processor, GridViewContext& context);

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
    PalvestrumAudioProcessor& processor;
    GridViewContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomWiring)
};
