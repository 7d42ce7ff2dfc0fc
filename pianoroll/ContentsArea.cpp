#include "pianoroll/ContentsArea.h"

#include "core/ComponentIds.h"
#include "core/ConfigDefaultTypeface.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/InterfaceText.h"
#include "pianoroll/ViewportZoom.h"

#include <algorithm>
#include <mutex>

namespace
{
const juce::String bubbleTypefaceName { juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8) };
constexpr float bubbleFontHeight = 16.0f;
constexpr int scrollBarThicknessPx = 5;
constexpr double firstViewVerticalProportion = 0.5;

} // namespace

ContentsArea::ContentsArea (juce::AudioProcessorEditor* editorToUse, config::Languge* language)
    : editor (editorToUse),
      grid (editorToUse, language)
{
    lang = language;

    grid.setComponentID (config::componentIds::noteGrid);
    grid.setWantsKeyboardFocus (true);
    grid.speedFactor = 1.0f;
    grid.isPlaying = false;
    grid.isClosing = false;

    addAndMakeVisible (gridViewport);
    addAndMakeVisible (timelineViewport);
    addAndMakeVisible (bubble);

    //==============================================================================
    // Grid viewport
    gridViewport.onViewMoved = [this] (int x, int y) { followGridView (x, y); };
    gridViewport.zoomGridStepB = [this] (bool zoomIn) { stepVerticalZoom (zoomIn); };
    gridViewport.zoomGridStepA = [this] (bool zoomIn) { stepHorizontalZoom (zoomIn); };

    //==============================================================================
    // Grid
    grid.showFooterMessage = [this] (juce::String text) { callIfBound (showFooterMessage, text); };
    grid.setHorizontalScrollProportion = [this] (float p) { scrollGridToHorizontalProportion (p); };
    grid.zoomGridStepA = [this] (bool zoomIn) { zoomGridHorizontally (zoomIn); };
    grid.zoomGridStepB = [this] (bool zoomIn) { zoomGridVertically (zoomIn); };
    grid.setHorizontalScrollPosition = [this] (int x) { scrollGridToX (x); };
    grid.setVerticalScrollProportion = [this] (float p) { scrollGridToVerticalProportion (p); };
    grid.onClipNotesChanged = [this] (int clip) { callIfBound (onClipNotesChanged, clip); };
    grid.onClipNoteRangeChanged = [this] (int clip) { callIfBound (onClipNoteRangeChanged, clip); };
    grid.requestAutoScroll = [this] (juce::Point<int> p, float dx, float dy) { autoScrollForDrag (p, dx, dy); };
    grid.requestGridRepaint = [this] { callIfBound (requestGridRepaint); };

    //==============================================================================
    // Own record: commands from the page
    loadNotesIntoGrid = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& params)
    { callIfBound (grid.loadNotesIntoGrid, notes, params); };
    setTimeLineMarks = [this] (juce::Array<int>& params) { callIfBound (timeline.setTimeLineMarks, params); };
    requestGridRepaint = [this] { stopPlayCursor(); };
    onSpeedChoiceChanged = [this] (int choiceId) { applySpeedChoice (choiceId); };
    queryGridEditable = [this] { return isGridEditable(); };
    toggleQuantizeSnap = [this] { callIfBound (grid.toggleQuantizeSnap); };
}

ContentsArea::~ContentsArea()
{
    if (isBubbleDismissPending)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);

    gridViewport.setLookAndFeel (nullptr);
}

//==============================================================================
void ContentsArea::paint (juce::Graphics&) {}

void ContentsArea::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto strip = ViewportZoom::stripHeight (h);
    const auto remembered = gridViewport.lastViewPosition;

    timelineViewport.setBounds (0, 0, w, strip);
    timeline.setBounds (0, 0, gridSizePx.x, strip);
    timelineViewport.setViewedComponent (&timeline, false);
    timelineViewport.setScrollBarsShown (false, false, false, false);

    // A layout keeps the size the zoom steps gave the grid (1920 × 2560 until the first
    // step): going back to the unzoomed size would put notes and key rows of a zoomed grid
    // out of reach of the scroll bars.
    gridViewport.setBounds (0, strip, w, h - strip);
    grid.setSize (gridSizePx.x, gridSizePx.y);
    gridViewport.setViewedComponent (&grid, false);

    if (isFirstLayout)
    {
        gridViewport.setViewPositionProportionately (0.0, firstViewVerticalProportion);
        isFirstLayout = false;
    }
    else
    {
        gridViewport.setViewPosition (remembered);
    }

    gridViewport.setLookAndFeel (&scrollBarLook);
    gridViewport.setScrollBarThickness (scrollBarThicknessPx);
    fitTimelineToGrid (strip);
}

void ContentsArea::fitTimelineToGrid (int timelineHeightPx)
{
    // The grid's view is narrower than the ruler's by the width of the vertical scroll bar;
    // the ruler is made wider by that much so that it can follow the grid's view all the way
    // to the grid's right end.
    const auto scrollBarWidth = std::max (0, timelineViewport.getWidth() - gridViewport.getMaximumVisibleWidth());
    timeline.setBounds (0, 0, grid.getWidth() + scrollBarWidth, timelineHeightPx);

    // Placing the timeline puts it back at x = 0; when the grid view then stays where it
    // was, no move follows that would bring the ruler back over the notes.
    timelineViewport.setViewPosition (gridViewport.getViewPositionX(), 0);
}

//==============================================================================
void ContentsArea::stepHorizontalZoom (bool zoomIn)
{
    const auto step = ViewportZoom::horizontalZoomStep (grid.zoomX, zoomIn, grid.barsPerClip,
                                                        grid.getWidth(), gridViewport.getWidth());
    if (! step)
        return;

    setHorizontalZoomFactors (step->zoomX);
    callIfBound (onGridZoomChanged, grid.zoomX);
    resizeGridWidth (step->gridWidthPx, ViewportZoom::timelineHeightPx);
}

void ContentsArea::restoreHorizontalZoom (float zoomX)
{
    if (! (zoomX > 0.0f))
        return;

    const auto changed = zoomX != grid.zoomX;
    setHorizontalZoomFactors (zoomX);

    // An unchanged zoom keeps the grid as it is: a new window's grid is 1920 pixels wide at
    // its first zoom, narrower than that zoom's width once stepped.
    if (changed)
        resizeGridWidth (ViewportZoom::gridWidthForZoom (zoomX, gridViewport.getWidth()), timeline.getHeight());
}

void ContentsArea::setHorizontalZoomFactors (float zoomX)
{
    grid.zoomX = zoomX;
    gridViewport.zoomX = zoomX;
    grid.noteButtonManager.zoomX = zoomX;
    timeline.zoomX = zoomX;
    timeline.loopArea.zoomX = zoomX;
}

void ContentsArea::resizeGridWidth (int widthPx, int timelineHeightPx)
{
    gridSizePx.x = std::max (0, widthPx);
    grid.setSize (gridSizePx.x, grid.getHeight());
    grid.reBoundsButtons();
    fitTimelineToGrid (timelineHeightPx);

    if (timeline.onZoomChanged)
        timeline.onZoomChanged();
}

void ContentsArea::stepVerticalZoom (bool zoomIn)
{
    const auto step = ViewportZoom::verticalZoomStep (grid.zoomY, zoomIn);

    if (! step)
        return;

    grid.zoomY = *step;
    gridViewport.zoomY = *step;
    grid.noteButtonManager.zoomY = *step;

    callIfBound (onGridZoomChanged, grid.zoomX);
    callIfBound (syncKeyboardZoom, grid.zoomX, grid.zoomY);

    gridSizePx.y = ViewportZoom::gridHeightForZoom (grid.zoomY);
    grid.setSize (grid.getWidth(), gridSizePx.y);
    grid.reBoundsButtons();

    // A vertical scroll bar that appears or goes changes the grid's visible width.
    fitTimelineToGrid (timeline.getHeight());
}

//==============================================================================
void ContentsArea::followGridView (int x, int y)
{
    callIfBound (onViewPositionChanged, x, y);
    timelineViewport.setViewPosition (x, y);
}

void ContentsArea::zoomGridHorizontally (bool zoomIn)
{
    if (! gridViewport.zoomGridStepA)
        return;

    const auto view = gridViewport.getViewPosition();
    const auto oldZoom = grid.zoomX;

    gridViewport.zoomGridStepA (zoomIn);
    gridViewport.setViewPosition (ViewportZoom::keepMusicalPosition (view.x, oldZoom, grid.zoomX), view.y);
}

void ContentsArea::zoomGridVertically (bool zoomIn)
{
    if (! gridViewport.zoomGridStepB)
        return;

    const auto view = gridViewport.getViewPosition();
    gridViewport.zoomGridStepB (zoomIn);
    gridViewport.setViewPosition (view);
}

// A proportion moves one axis only. Handing the other axis back to the viewport as a
// proportion of the grid's size (position / size) would not give back the same position,
// since the viewport scales a proportion by the scrollable range: the view would drift on
// the axis that was meant to stay.
void ContentsArea::scrollGridToHorizontalProportion (float proportion)
{
    const auto range = grid.getWidth() - gridViewport.getWidth();
    gridViewport.setViewPosition (std::max (0, juce::roundToInt ((double) proportion * range)),
                                  gridViewport.getViewPositionY());
}

void ContentsArea::scrollGridToVerticalProportion (float proportion)
{
    const auto range = grid.getHeight() - gridViewport.getHeight();
    gridViewport.setViewPosition (gridViewport.getViewPositionX(),
                                  std::max (0, juce::roundToInt ((double) proportion * range)));
}

void ContentsArea::scrollGridToX (int x)
{
    gridViewport.setViewPosition (x, gridViewport.getViewPositionY());
}

void ContentsArea::autoScrollForDrag (juce::Point<int> point, float dx, float dy)
{
    const auto visible = gridViewport.getViewArea();

    if (point.x < visible.getX() || point.x >= visible.getRight())
        gridViewport.setViewPosition ((int) ((float) gridViewport.getViewPositionX() - dx), gridViewport.getViewPositionY());

    if (point.y < visible.getY() || point.y >= visible.getBottom())
        gridViewport.setViewPosition (gridViewport.getViewPositionX(), (int) ((float) gridViewport.getViewPositionY() - dy));
}

//==============================================================================
void ContentsArea::stopPlayCursor()
{
    // Lock order: the grid's play-state mutex first, then the message-manager lock.
    const std::lock_guard<std::mutex> stateLock (grid.stateMutex);
    grid.isPlaying = false;

    const juce::MessageManagerLock messageLock;
    grid.playCursorLine.repaint();
}

void ContentsArea::applySpeedChoice (int choiceId)
{
    if (const auto factor = ViewportZoom::speedFactorForChoice (choiceId))
        grid.speedFactor = *factor;

    auto* editorWindow = config::utils::ancestorOf (this, config::treeDepth::contentAreaToEditor);

    if (auto* record = dynamic_cast<NoteGridEventModel*> (editorWindow))
        callIfBound (record->setPlaybackSpeedFactor, grid.speedFactor);
}

bool ContentsArea::isGridEditable()
{
    if (! grid.noteTool.isVisible())
    {
        callIfBound (showFooterMessage, juce::String());
        return true;
    }

    const auto text = getText (noteToolBlocksPadsTextId);
    setBubbleMessageBox (text);
    callIfBound (showFooterMessage, text);
    return false;
}

//==============================================================================
juce::String ContentsArea::getText (const char* textId) const
{
    return config::utils::interfaceText (lang, textId);
}

void ContentsArea::setBubbleMessageBox (juce::String text)
{
    juce::AttributedString attributed;
    attributed.append (text, juce::Font (bubbleTypefaceName, bubbleFontHeight, juce::Font::bold), juce::Colours::red);

    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::white);

    // No timeout. Rather than JUCE's own click removal, which polls on a timer, a global
    // mouse listener removes the bubble at the next press itself.
    bubble.showAt (&grid.noteTool, attributed, 0, false, false);

    bubblePressTime = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();

    if (! isBubbleDismissPending)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (this);
        isBubbleDismissPending = true;
    }
}

void ContentsArea::mouseDown (const juce::MouseEvent& e)
{
    // The press that led to the bubble (a pad press that asked whether the grid is
    // editable) may still reach this listener; only a press that began later removes it.
    if (isBubbleDismissPending && e.mouseDownTime != bubblePressTime)
        dismissBubble();
}

void ContentsArea::dismissBubble()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    isBubbleDismissPending = false;

    if (bubble.isVisible())
        juce::Desktop::getInstance().getAnimator().fadeOut (&bubble, bubbleFadeOutMs);
}
