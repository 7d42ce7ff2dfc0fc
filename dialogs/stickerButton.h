#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The round fold button of a sticky note: a black disc with a coloured disc inside. It
    draws itself entirely; no button look is used.
*/
class stickerButton : public juce::TextButton
{
public:
    stickerButton();
    ~stickerButton() override;

    void paint (juce::Graphics& g) override;

    /** The inner disc's colour; set by the note to a random opaque colour. */
    juce::Colour colour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (stickerButton)
};
