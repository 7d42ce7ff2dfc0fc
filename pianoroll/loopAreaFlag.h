#pragma once

#include "pianoroll/TimelineMath.h"
#include "pianoroll/WorldCoordinate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The chosen loop range, shown on the timeline as a gold bar with a flag at each end.

    A child of the timeline (which owns it as a member). It starts hidden; the timeline
    shows it when the user drags out a range, and the editor places it from a range in
    ticks. Either flag can be dragged to move that end; the range snaps as the timeline's
    does, with this component's own zoom, tick scale and resolution, which the content area
    and the timeline keep equal to theirs.

    Mouse positions are taken in the timeline's coordinates throughout, since the area's
    own origin moves while a flag is dragged. Message thread only.
*/
class loopAreaFlag final : public juce::Component,
                           public WorldCoordinate
{
public:
    /** Cuts both flag pictures from the embedded "loopAreaFlag.png" (20 × 12 pixels, two
        flags side by side). Without the picture a plain pennant is drawn instead. */
    loopAreaFlag();
    ~loopAreaFlag() override;

    /** The left flag's rectangle in local coordinates, set by paint. */
    juce::Rectangle<int> leftFlagArea;
    /** The right flag's rectangle in local coordinates, set by paint. */
    juce::Rectangle<int> rightFlagArea;
    /** Width in pixels of the grip zone at each end. */
    int flagWidth = 10;
    /** The left flag is being dragged. */
    bool isDraggingLeft = false;
    /** The right flag is being dragged. */
    bool isDraggingRight = false;
    /** Drawn at the left end (its alpha only, in gold); null when the picture is missing. */
    juce::Image leftFlagImage;
    /** Drawn at the right end (its alpha only, in gold); null when the picture is missing. */
    juce::Image rightFlagImage;
    /** Ticks that 240 pixels span at zoom 1; a copy of the timeline's. */
    int tickScale = 384;
    /** Clip resolution; a copy of the timeline's. */
    int ticksPerQuarter = 96;
    /** Fraction of a whole note to which the flags snap. */
    float snapFraction = 0.0625f;

    /** A flag was pressed; the argument is the pressed end's x in timeline pixels. Empty
        until the editor binds it. */
    std::function<void (int x)> onFlagPressed;

    /** A flag drag ended; reports the range in ticks, or (0, 0) when the area was dropped.
        The editor binds it to the same handler as the timeline's. */
    std::function<void (double start, double end)> onLoopRangeSelected;

    /** The snapping values of this component. */
    TimelineMath::SnapSettings snapSettings() const noexcept;

    /** The two flag pictures cut from the embedded resource, left then right; both null
        when the resource is missing or unreadable. */
    static std::pair<juce::Image, juce::Image> loadFlagImages();

    //==============================================================================
    // juce::Component
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    /** The event's position in the timeline's coordinates. */
    juce::Point<int> positionInTimeline (const juce::MouseEvent& e) const;

    void drawFlag (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, bool isLeft) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (loopAreaFlag)
};
