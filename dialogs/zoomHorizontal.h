#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What a drag step of the zoom control reports. */
enum dragDirectionEnum
{
    dragStretchHorizontal = 2,   /**< a drag started in a hot zone */
    dragReleased = 3             /**< after every release */
};

/**
    The drag handle with which the user stretches or compresses the selected notes
    horizontally. It only measures the drag, in the note grid's coordinates, and reports
    it; the editor scales the notes and records the undo step.

    Only the left 40 % and, of what remains, the right 40 % are hot; the band between them
    is inert. A drag step is reported when the mouse has moved at least 2 pixels from the
    last reported point, so tiny jitters never rescale the notes.

    Message thread only.
*/
class zoomHorizontal : public juce::ImageComponent
{
public:
    /** Shows the embedded zoom picture at its own size. */
    zoomHorizontal();
    ~zoomHorizontal() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** Whether a local point lies in one of the two hot zones. */
    bool isInHotZone (juce::Point<int> local) const;

    /** Smallest distance, in pixels, a drag step must move to be reported. */
    static constexpr int dragThresholdPx = 2;

    //==============================================================================
    /** The note grid; drag positions are taken in its coordinates. Null disables dragging. */
    juce::Component* referenceComponent = nullptr;

    bool isDragging = false;
    dragDirectionEnum dragDirection = dragReleased;
    juce::Point<int> pressPoint;
    juce::Point<int> lastPoint;

    /** Scratch list of the drag handler: the selected notes' bounds at the start of the
        drag. A release raises `onDragEnd` only when the handler filled it, then empties it. */
    juce::Array<juce::Rectangle<int>> startBounds;

    /** (direction, press point, previous reported point, current point). */
    std::function<void (dragDirectionEnum, juce::Point<int>, juce::Point<int>, juce::Point<int>)> onDrag;

    /** Raised at release after a drag that changed notes. */
    std::function<void()> onDragEnd;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (zoomHorizontal)
};
