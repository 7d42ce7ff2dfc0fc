#include "slicer/myAnimatorComponent.h"

#include "core/InterfaceImages.h"

namespace
{
constexpr auto logoResource = "OstrevyLogo_colorful_png";
}

myAnimatorComponent::myAnimatorComponent()
    : resourceName (logoResource),
      image (config::utils::loadEmbeddedImage (logoResource))
{
    setInterceptsMouseClicks (false, false);
}

myAnimatorComponent::myAnimatorComponent (const juce::Image& source)
    : image (source.isValid() ? source.createCopy() : juce::Image())
{
    setInterceptsMouseClicks (false, false);
}

myAnimatorComponent::~myAnimatorComponent() = default;

void myAnimatorComponent::paint (juce::Graphics& g)
{
    if (stretched.isValid())
        g.drawImageAt (stretched, 0, 0);
}

void myAnimatorComponent::resized()
{
    // Stretched once per size: scaling the full logo on every paint would cost more than
    // painting the whole keyboard below it. The embedded logo's stretched copies are shared,
    // so opening another window does not scale it again.
    if (resourceName != nullptr)
        stretched = config::utils::stretchedEmbeddedImage (resourceName, getWidth(), getHeight());
    else if (image.isValid() && image.getWidth() > 0 && image.getHeight() > 0 && getWidth() > 0 && getHeight() > 0)
        stretched = image.rescaled (getWidth(), getHeight(), juce::Graphics::highResamplingQuality);
    else
        stretched = {};
}
