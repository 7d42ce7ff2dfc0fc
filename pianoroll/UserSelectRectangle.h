#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace config
{
/**
    A translucent rectangle with a solid one-pixel outline: the rubber band with which notes
    are selected on the grid, and the base of the rubber bands of the phrase library and of
    the curve editor.

    Its owner shows, hides and places it; it takes no mouse input of its own concern. The two
    fields are open so the owner and subclasses can restyle it (the curve editor changes the
    colour while its band runs). Message thread only.
*/
class UserSelectRectangle : public juce::Component
{
public:
    /** Takes `bandColour` from the look-and-feel's window background colour. */
    UserSelectRectangle();

    ~UserSelectRectangle() override = default;

    /** Opacity of the fill, 0..1; the outline is always drawn fully opaque. */
    float fillOpacity = 0.3f;

    /** Colour of the fill and of the outline. */
    juce::Colour bandColour;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSelectRectangle)
};
} // namespace config
