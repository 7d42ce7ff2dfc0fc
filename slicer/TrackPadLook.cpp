/*
 * Stateless colour, text and layout rules for the track list; stackedPadBounds returns its
 * rectangles in pad order, so callers index them by pad.
 */
#include "slicer/TrackPadLook.h"

namespace trackPadLook
{
namespace
{
constexpr float darkeningPerIndex = 0.05f;
constexpr float fillDarkening = 0.7f;
constexpr float greyTextDarkening = 0.4f;
constexpr float backgroundDarkening = 0.4f;
constexpr float emphasisedFontHeight = 16.0f;
constexpr float plainFontHeight = 14.0f;
} // namespace

juce::Colour colourForIndex (int trackIndex)
{
    // darker divides each channel by 1 + amount: index 10 gives 128 / 1.5 = 85. The amount must
    // not be negative, hence the clamp.
    return juce::Colours::green.darker (darkeningPerIndex * (float) juce::jmax (0, trackIndex));
}

juce::Colour selectedColour()
{
    return juce::Colours::lightblue;
}

juce::Colour fillFor (juce::Colour padColour)
{
    return padColour.darker (fillDarkening);
}

juce::Colour textColourFor (bool isEmphasised)
{
    return isEmphasised ? juce::Colours::white : juce::Colours::white.darker (greyTextDarkening);
}

float fontHeightFor (bool isEmphasised) noexcept
{
    return isEmphasised ? emphasisedFontHeight : plainFontHeight;
}

juce::String textFor (int trackIndex, const juce::String& trackName)
{
    // The index is dropped too, so unnamed tracks all read alike.
    if (trackName.isEmpty())
        return " No name ";

    return " " + juce::String (trackIndex) + "." + trackName;
}

juce::Colour panelBackgroundFor (juce::Colour windowBackground)
{
    return windowBackground.darker (backgroundDarkening);
}

std::vector<juce::Rectangle<int>> stackedPadBounds (int count, int widthPx, int heightPx)
{
    std::vector<juce::Rectangle<int>> bounds;

    // Also keeps a negative count from becoming a huge size in reserve.
    if (count <= 0)
        return bounds;

    const auto padWidth = juce::jmax (widthPx, minPadWidthPx);
    // Multiplied in 64 bits so a large count cannot overflow the height.
    const auto stackHeight = (juce::int64) count * padHeightPx;
    // On a 300 px panel, 3 pads start at (300 - 90) / 2 = 105 and 12 pads at -30.
    const auto top = (int) (((juce::int64) heightPx - stackHeight) / 2);

    bounds.reserve ((size_t) count);

    for (int i = 0; i < count; ++i)
        bounds.emplace_back (0, top + i * padHeightPx, padWidth, padHeightPx);

    return bounds;
}
} // namespace trackPadLook
