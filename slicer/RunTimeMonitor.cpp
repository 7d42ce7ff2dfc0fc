/*
 * Draws the two texts and, while isRecRecording answers true, the pulsing label. Each paint while
 * recording takes one step from playTimeText::nextBlink and stores it back in the members. The
 * pulse's speed therefore depends on how often the component is repainted.
 */
#include "slicer/RunTimeMonitor.h"

#include "core/ConfigDefaultTypeface.h"
#include "slicer/PlayTimeText.h"

namespace
{
constexpr float recFontHeight = 11.0f;
constexpr float positionFontHeight = 28.0f;
constexpr float timeFontHeight = 22.0f;

juce::Font monitorFont (float height)
{
    // CharPointer_UTF8 makes the String decode the name as UTF-8.
    return juce::Font (juce::String (juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8)), height,
                       juce::Font::bold);
}
} // namespace

RunTimeMonitor::RunTimeMonitor()
    : timeText (playTimeText::initialTimeText),
      positionText (playTimeText::initialPositionText)
{
}

RunTimeMonitor::~RunTimeMonitor() = default;

void RunTimeMonitor::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    paintRecLabel (g);

    g.setColour (juce::Colours::white);
    g.setFont (monitorFont (positionFontHeight));
    // Below 340 px of width the box shrinks to zero instead of turning negative.
    g.drawFittedText (positionText, positionTextX, 0, juce::jmax (width - positionTextX, 0), height,
                      juce::Justification::left, 1, 0.0f);

    g.setColour (juce::Colours::green);
    g.setFont (monitorFont (timeFontHeight));
    g.drawFittedText (timeText, timeTextX, 0, juce::jmax (width - timeTextX, 0), height,
                      juce::Justification::left, 1, 0.0f);
}

void RunTimeMonitor::paintRecLabel (juce::Graphics& g)
{
    // Leaving before the step is what holds the pulse's phase between recordings.
    if (! callIfBoundOr (isRecRecording, false))
        return;

    // Stepped before drawing, so the very first recording paint shows 0.63.
    const auto blink = playTimeText::nextBlink ({ blinkAlpha, blinkStep });
    blinkAlpha = blink.alpha;
    blinkStep = blink.step;

    // The opacity applies to the label only.
    const juce::Graphics::ScopedSaveState state (g);
    // Set before the opacity, because a new colour replaces the current opacity.
    g.setColour (recColour);
    g.setFont (monitorFont (recFontHeight));
    g.setOpacity (blinkAlpha);
    // The box ends at 2 + 336 = 338 px, just short of the position text.
    g.drawFittedText (recLabel, recLabelX, recLabelY, recLabelWidth, juce::jmax (getHeight() - 2, 0),
                      juce::Justification::topRight, 1, 0.0f);
}
