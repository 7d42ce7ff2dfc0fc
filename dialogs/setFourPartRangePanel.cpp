/*
 * Edits a low and high note pair that belongs to the caller, using two sliders and a button. The
 * constructor only dresses the controls and gives the sliders their start values; the pair is
 * untouched until bindTo installs the handlers. From then on a slider move runs through setLow or
 * setHigh, which drop the fraction and keep low at or below high, and then raises the caller's
 * callback. Reset takes the opposite path, from the pair to the sliders.
 */
#include "dialogs/setFourPartRangePanel.h"

#include "core/MidiRange.h"
#include "dialogs/DialogFrame.h"
#include "core/VoiceRanges.h"

#include <array>

namespace
{

    const std::array<juce::Colour, 4> trackColours {
        juce::Colour (255, 69, 0), juce::Colour (160, 32, 240), juce::Colour (30, 144, 255), juce::Colour (102, 205, 0) };

    constexpr double maxNote = config::midiRange::highestKey;

    bool isPart (int part) { return part >= 0 && part < 4; }

    void setUpSlider (juce::Slider& slider, float value, int part)
    {
        slider.setSliderStyle (juce::Slider::LinearBarVertical);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 40, 20);
        // The range has to be set before the value: a slider limits a value to its current range,
        // which starts as 0 to 10, so a start note of 60 would otherwise end as 10.
        slider.setRange (0.0, maxNote, 0.0);
        slider.setNumDecimalPlacesToDisplay (0);   // continuous, but notes read as whole numbers
        slider.setValue (value, juce::dontSendNotification);

        if (isPart (part))
            slider.setColour (juce::Slider::trackColourId, trackColours[(size_t) part]);
    }
}

setFourPartRangePanel::setFourPartRangePanel (juce::AudioProcessorEditor* editor, fourType part, float low, float high)
    : language (dialogFrame::languageOf (editor)),
      partType (part)
{
    minLabel.setText ("Min", juce::dontSendNotification);
    maxLabel.setText ("Max", juce::dontSendNotification);
    setUpSlider (lowSlider, low, part);
    setUpSlider (highSlider, high, part);
    resetButton.setButtonText ("Reset range");
    resetButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);

    addAndMakeVisible (minLabel);
    addAndMakeVisible (maxLabel);
    addAndMakeVisible (lowSlider);
    addAndMakeVisible (highSlider);
    addAndMakeVisible (resetButton);
}

setFourPartRangePanel::~setFourPartRangePanel() = default;

setFourPartRangePanel::Range setFourPartRangePanel::defaultRange (int part)
{
    return config::voiceRanges::defaults[(size_t) (isPart (part) ? part : 0)];
}

juce::Colour setFourPartRangePanel::trackColour (int part)
{
    return isPart (part) ? trackColours[(size_t) part] : juce::Colour();
}

void setFourPartRangePanel::setLow (Range& range, double sliderValue)
{
    range.first = (juce::int32) sliderValue;

    // With {50, 55} and a slider value of 59.9, low becomes 59 and high is pulled up to 59 as
    // well.
    if (range.second < range.first)
        range.second = range.first;
}

void setFourPartRangePanel::setHigh (Range& range, double sliderValue)
{
    range.second = (juce::int32) sliderValue;

    // With {60, 72} and a slider value of 48.7, high becomes 48 and low follows it down to 48.
    if (range.first > range.second)
        range.first = range.second;
}

void setFourPartRangePanel::bindTo (Range& range, std::function<void()> onRangeChanged)
{
    // The three handlers each keep a copy of `notify`, and the shared pointer lets those copies
    // use one callback object. An empty callback is skipped.
    auto changed = std::make_shared<std::function<void()>> (std::move (onRangeChanged));
    const auto notify = [changed]
    {
        if (*changed)
            (*changed)();
    };

    lowSlider.onValueChange = [this, &range, notify]
    {
        setLow (range, lowSlider.getValue());
        notify();
    };

    highSlider.onValueChange = [this, &range, notify]
    {
        setHigh (range, highSlider.getValue());
        notify();
    };

    resetButton.onClick = [this, &range, notify]
    {
        // The pair is written first and the sliders follow silently, so one reset raises the
        // callback once and not again for each slider.
        range = defaultRange (partType);
        lowSlider.setValue (range.first, juce::dontSendNotification);
        highSlider.setValue (range.second, juce::dontSendNotification);
        notify();
    };
}

void setFourPartRangePanel::resized()
{
    canDragComment::resized();

    const int w = getWidth();
    const int h = getHeight();
    const int top = contentTop();
    const int content = contentHeight();
    const int half = halfWidth();
    const int labelHeight = juce::jmin (content, 20);
    // The inner limit keeps the height from going negative: a content height of 100 gives 20 for
    // the label and 77 for the slider, while a height of 10 gives 10 and 0.
    const int sliderHeight = juce::jmax (content - labelHeight, 3) - 3;
    const int resetHeight = juce::jmin (h, 30);

    minLabel.setBounds (0, top, half, labelHeight);
    maxLabel.setBounds (half, top, w - half, labelHeight);
    lowSlider.setBounds (4, top + labelHeight, juce::jmax (half - 8, 0), sliderHeight);
    lowSlider.updateText();
    highSlider.setBounds (half + 4, top + labelHeight, juce::jmax (w - half - 8, 0), sliderHeight);
    highSlider.updateText();
    resetButton.setBounds (4, h - resetHeight - 2, juce::jmax (w - 8, 0), juce::jmax (resetHeight - 6, 0));
}
