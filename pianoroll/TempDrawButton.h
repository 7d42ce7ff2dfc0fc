#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace config
{
class Languge;
}

/**
    The preview of a note being drawn on the grid with the mouse: a dark slate rectangle
    with a black outline, placed and shown by the grid's mouse editing while a left drag
    draws, and hidden when the drag is released.

    It also carries the note the drag describes (`key`, `velocity`, `startTick`,
    `endTick`), which the release turns into a clip note. It paints no text, whatever its
    button text. A hidden child of the grid, which owns it. Message thread only.
*/
class TempDrawButton final : public juce::TextButton,
                             public config::Languge3
{
public:
    /** Builds the preview with this button text (never painted) and the grid's language
        service (not owned, may be null). */
    TempDrawButton (const juce::String& buttonText, config::Languge* language);

    ~TempDrawButton() override = default;

    /** The fill colour of the preview, also set as its button colour while drawing. */
    static constexpr juce::uint32 fillColour = 0xFF2F4F4F;

    //==============================================================================
    /** Note number of the note being drawn. */
    juce::int32 key = 0;

    /** Note-on velocity of the note being drawn; always 100. */
    juce::uint8 velocity = 100;

    /** Start of the note being drawn, in ticks. */
    double startTick = 0.0;

    /** End of the note being drawn, in ticks. */
    double endTick = 0.0;

    //==============================================================================
    // juce::Button
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempDrawButton)
};
