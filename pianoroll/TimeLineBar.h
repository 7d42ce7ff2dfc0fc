#pragma once

#include "core/NoteGridEventModel.h"
#include "pianoroll/TimelineMath.h"
#include "pianoroll/WorldCoordinate.h"
#include "pianoroll/loopAreaFlag.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The ruler strip above the note grid.

    It draws the sections, beats and sub-beats of the clip shown in the grid at the grid's
    horizontal zoom (which the content area copies into this component's WorldCoordinate),
    and lets the user drag out a loop range, snapped to a fraction of a whole note and
    reported in ticks through onLoopRangeSelected. The range is shown by the loop area, a
    child that starts hidden.

    The clip's values arrive through this record's setTimeLineMarks slot (the nine clip
    parameters), which the constructor binds; until the first clip the ruler shows 4/4 with
    384 ticks per 240 pixels at zoom 1 and 96 ticks per quarter note. Message thread only.
*/
class TimeLineBar final : public juce::Component,
                          public WorldCoordinate,
                          public NoteGridEventModel
{
public:
    /** Builds the strip with its hidden loop area and binds setTimeLineMarks. The content
        area sets the bounds and the zoom. */
    TimeLineBar();
    ~TimeLineBar() override;

    /** Time-signature numerator of the clip (clip parameter 1). */
    int beatsPerBar = 4;
    /** Ticks that 240 pixels span at zoom 1 (clip parameter 3, the clip length in ticks). */
    int tickScale = 384;
    /** Clip resolution (clip parameter 6). */
    int ticksPerQuarter = 96;
    /** Fraction of a whole note to which loop ranges snap. */
    float snapFraction = 0.0625f;
    /** Bars per clip chosen in the slicer; written by the editor, not used by the ruler. */
    int barsPerClip = 1;

    /** The loop range bar; a hidden child until a drag or the editor shows it. */
    loopAreaFlag loopArea;

    /** Reports the chosen loop range in ticks on every mouse release, or (0, 0) when no
        loop area is shown. Empty until the editor binds it. */
    std::function<void (double start, double end)> onLoopRangeSelected;

    /** Raised by the content area after each horizontal zoom step (never by the strip
        itself) so that the loop range can be placed again at the new zoom. */
    std::function<void ()> onZoomChanged;

    /** Takes the clip parameters: beatsPerBar, tickScale and ticksPerQuarter from entries
        1, 3 and 6 (0 for an entry the list is too short to hold), repaints, and copies the
        tick scale and resolution into the loop area. */
    void setClipParameters (const juce::Array<int>& clipParameters);

    /** The snapping values of the strip. */
    TimelineMath::SnapSettings snapSettings() const noexcept;

    //==============================================================================
    // juce::Component
    void mouseMove (const juce::MouseEvent& e) override;
    void resized() override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    //==============================================================================
    // Ruler painting
    void paintSection (juce::Graphics& g, const TimelineMath::RulerGeometry& geometry, long long section,
                       juce::Rectangle<int> clip) const;
    void paintSubStep (juce::Graphics& g, const TimelineMath::RulerGeometry& geometry, long long subStep,
                       float xPx) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeLineBar)
};
