#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Shows the product's colourful logo stretched over the whole component (its proportions
    are not kept), scaled once per size rather than on every paint. The embedded logo is
    stretched once per size for the whole process and shared by every window; an image given
    to the constructor is copied, so nothing else can change what it draws. An image that
    could not be decoded draws nothing.
*/
class myAnimatorComponent final : public juce::Component
{
public:
    /** Shows the embedded colourful logo. */
    myAnimatorComponent();

    /** Shows a copy of `image` (an invalid image draws nothing). */
    explicit myAnimatorComponent (const juce::Image& image);

    ~myAnimatorComponent() override;

    /** The image drawn; invalid when the logo could not be decoded. */
    const juce::Image& getImage() const noexcept { return image; }

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    const char* resourceName = nullptr; // the embedded picture shown, or null for a given image
    juce::Image image;
    juce::Image stretched; // the image at the component's size; invalid when nothing is drawn

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myAnimatorComponent)
};
