#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "pianoroll/CustomLookAndFeel_ScrollBar2.h"
#include "pianoroll/CustomViewport.h"
#include "pianoroll/NoteGrid.h"
#include "pianoroll/TimeLineBar.h"
#include "pianoroll/ViewportZoom.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace config
{
class Languge;
}

/**
    The scrolling centre of the piano-roll page: the timeline strip on top, shown through a
    viewport without scroll bars, and the note grid below it in a viewport that the mouse
    wheel scrolls and zooms.

    It owns the timeline and the grid, relays the grid's events upward and the page's
    commands downward through its NoteGridEventModel record, keeps the timeline's
    horizontal position and zoom in step with the grid's, shows bubble messages next to the
    grid's note tool strip, and tells the pads whether the grid may take notes now.

    The nesting is grid → the grid viewport's content holder → grid viewport → content
    area → piano-roll page → editor, so the page is the grid's fourth ancestor and the
    editor the content area's grandparent.

    Members are public because the editor reaches the grid, the timeline and its loop
    area, and the grid viewport directly. Message thread only.
*/
class ContentsArea final : public juce::Component,
                           public NoteGridEventModel,
                           public config::Languge3
{
public:
    /** Builds the timeline, the grid and the two viewports and binds the handlers. Neither
        pointer is owned; the language service is handed on to the grid. */
    ContentsArea (juce::AudioProcessorEditor* editor, config::Languge* language);
    ~ContentsArea() override;

    /** Shows `text` in red in a bubble pointing at the grid's note tool strip. The bubble
        has no timeout; the next mouse click anywhere removes it. */
    void setBubbleMessageBox (juce::String text);

    //==============================================================================
    /** The id of the interface text shown while the note tool strip blocks the pads. */
    static constexpr const char* noteToolBlocksPadsTextId = "66";

    /** Fade-out time of the bubble, in milliseconds. */
    static constexpr int bubbleFadeOutMs = 150;

    /** The editor this area belongs to; not owned. */
    juce::AudioProcessorEditor* editor = nullptr;

    /** The look of the grid viewport's scroll bars; declared first so it outlives them. */
    CustomLookAndFeel_ScrollBar2 scrollBarLook;

    /** The ruler strip with its loop area. */
    TimeLineBar timeline;

    /** The note grid, component ID config::componentIds::noteGrid. */
    NoteGrid grid;

    /** Shows the grid; the wheel scrolls and zooms it. Does not own the grid. */
    CustomViewport gridViewport;

    /** Shows the timeline without scroll bars and follows the grid horizontally. */
    CustomViewport timelineViewport;

    /** True until the first layout has placed the grid view. */
    bool isFirstLayout = true;

    /** The bubble of setBubbleMessageBox. */
    juce::BubbleMessageComponent bubble { bubbleFadeOutMs };

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Shows the grid at a horizontal zoom kept from an earlier window: the grid, its
        notes, its viewport, the timeline and its loop area take `zoomX`, and when it
        differs from the grid's zoom the grid takes the width that zoom gives
        (ViewportZoom::gridWidthForZoom), kept by later layouts. Announces nothing. A zoom
        that is not above 0 is ignored. */
    void restoreHorizontalZoom (float zoomX);

    /** Also called for every mouse press anywhere while a bubble is shown: the first press
        after the bubble appeared removes it. */
    void mouseDown (const juce::MouseEvent& e) override;

private:
    //==============================================================================
    // Zoom steps of the grid viewport (its slots 27 and 28)
    void stepHorizontalZoom (bool zoomIn);
    void stepVerticalZoom (bool zoomIn);
    void setHorizontalZoomFactors (float zoomX);
    void resizeGridWidth (int widthPx, int timelineHeightPx);

    //==============================================================================
    // Requests of the grid
    void followGridView (int x, int y);
    void fitTimelineToGrid (int timelineHeightPx);
    void zoomGridHorizontally (bool zoomIn);
    void zoomGridVertically (bool zoomIn);
    void scrollGridToHorizontalProportion (float proportion);
    void scrollGridToVerticalProportion (float proportion);
    void scrollGridToX (int x);
    void autoScrollForDrag (juce::Point<int> point, float dx, float dy);

    //==============================================================================
    // Commands from the page
    void stopPlayCursor();
    void applySpeedChoice (int choiceId);
    bool isGridEditable();

    //==============================================================================
    // Bubble
    void dismissBubble();
    juce::String getText (const char* textId) const;

    bool isBubbleDismissPending = false;
    juce::Time bubblePressTime; // start of the press during which the bubble appeared

    //==============================================================================
    /** The grid's size in pixels as the zoom steps last set it (the unzoomed 1920 × 2560
        until then); every layout gives the grid this size. */
    juce::Point<int> gridSizePx { ViewportZoom::gridBaseWidthPx, ViewportZoom::gridBaseHeightPx };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentsArea)
};
