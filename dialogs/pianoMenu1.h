#pragma once

#include "dialogs/imageButtonWithMenu.h"

namespace config { class Languge; }

/**
    The narrow vertical tool menu over the piano roll: one button per string voice
    (violin, viola, cello, contrabass), each toggling the display of that voice's range
    and offering the range dialog on a menu click, and one that erases the grid's
    background picture. The editor binds the buttons' callbacks, sizes the menu 28 x 106
    and shows it; the menu hides itself when the pointer leaves it.

    Message thread only.
*/
class pianoMenu1 : public juce::Component
{
public:
    /** Builds the five buttons with their icons and tooltips; `language` is not owned. */
    explicit pianoMenu1 (config::Languge* language);
    ~pianoMenu1() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** The voice button of a voice 0 to 3; null for any other value. */
    imageButtonWithMenu* voiceButton (int voice);

    //==============================================================================
    config::Languge* language = nullptr;

    /** The strip of 20 x 20 icons the buttons are cut from. */
    juce::Image toolbarImage;

    imageButtonWithMenu violinButton;
    imageButtonWithMenu violaButton;
    imageButtonWithMenu celloButton;
    imageButtonWithMenu contrabassButton;
    juce::ImageButton eraseButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (pianoMenu1)
};
