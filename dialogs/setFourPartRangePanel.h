#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "dialogs/canDragComment.h"

#include <utility>

namespace config { class Languge; }

/**
    The small dialog in which the user sets the note range of one of the four voice parts
    with two vertical sliders (low and high, 0 to 127) and a reset button. A draggable
    frame without title.

    The panel edits a {low, high} pair that the caller owns (the processor's range of the
    part): bindTo wires the sliders and the button to it. The pair stays ordered: moving
    one bound past the other pushes the other bound of the pair, while the other slider
    keeps showing its previous value.

    Message thread only.
*/
class setFourPartRangePanel : public config::canDragComment
{
public:
    /** The four voice parts. */
    enum fourType
    {
        part0 = 0,
        part1 = 1,
        part2 = 2,
        part3 = 3
    };

    using Range = std::pair<juce::int32, juce::int32>;

    /** `editor` is seen only as the language service (may be null). Sets the sliders to
        `low` and `high` without notification and gives them the part's track colour (a
        part outside 0 to 3 keeps the default). Sets no size, binds no callback. */
    setFourPartRangePanel (juce::AudioProcessorEditor* editor, fourType part, float low, float high);
    ~setFourPartRangePanel() override;

    void resized() override;

    /** The range of a part after start and after Reset; part 0's for any other value. */
    static Range defaultRange (int part);

    /** The slider track colour of a part; transparent for a value outside 0 to 3. */
    static juce::Colour trackColour (int part);

    /** A new low bound from a slider value (truncated); pushes high up to it. */
    static void setLow (Range& range, double sliderValue);

    /** A new high bound from a slider value (truncated); pushes low down to it. */
    static void setHigh (Range& range, double sliderValue);

    /** Binds both sliders and the reset button to `range`, which must outlive the panel's
        callbacks. `onRangeChanged` (the grid's and keyboard's repaint) is raised after
        every change. Reset puts the part's default into `range` and moves both sliders
        there without raising their handlers. */
    void bindTo (Range& range, std::function<void()> onRangeChanged);

    //==============================================================================
    config::Languge* language = nullptr;
    fourType partType;

    juce::Label minLabel;
    juce::Label maxLabel;
    juce::Slider lowSlider;
    juce::Slider highSlider;
    juce::TextButton resetButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (setFourPartRangePanel)
};
