#include "slicer/myAnimatorComponent.h"

#include "BinaryData.h"

namespace
{
juce::Image loadEmbeddedLogo()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::OstrevyLogo_colorful_png,
                                            (size_t) BinaryData::OstrevyLogo_colorful_pngSize);
}
} // namespace

myAnimatorComponent::myAnimatorComponent() : myAnimatorComponent (loadEmbeddedLogo()) {}

myAnimatorComponent::myAnimatorComponent (const juce::Image& source)
    : image (source.isValid() ? source.createCopy() : juce::Image())
{
    setInterceptsMouseClicks (false, false);
}

myAnimatorComponent::~myAnimatorComponent() = default;

void myAnimatorComponent::paint (juce::Graphics& g)
{
    if (! image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    const auto scaleX = (float) getWidth() / (float) image.getWidth();
    const auto scaleY = (float) getHeight() / (float) image.getHeight();
    g.drawImageTransformed (image, juce::AffineTransform::scale (scaleX, scaleY));
}
