#include "core/InterfaceImages.h"

#include "BinaryData.h"

#include <map>
#include <string>

namespace config::utils
{
namespace
{
/** The decoded embedded pictures by resource name, deleted with JUCE's other singletons
    when JUCE shuts down (on whichever thread that is; it owns no timer). A name that does
    not decode is kept as an invalid image, so it is not decoded again. */
class DecodedEmbeddedImages final : public juce::DeletedAtShutdown
{
public:
    ~DecodedEmbeddedImages() override { clearSingletonInstance(); }

    juce::Image get (const char* resourceName)
    {
        const juce::ScopedLock lock (section);
        const auto [entry, isNew] = images.try_emplace (resourceName);

        if (isNew)
            entry->second = decode (resourceName);

        return entry->second;
    }

    JUCE_DECLARE_SINGLETON (DecodedEmbeddedImages, false)

private:
    static juce::Image decode (const char* resourceName)
    {
        int numBytes = 0;
        const auto* data = BinaryData::getNamedResource (resourceName, numBytes);

        if (data == nullptr || numBytes <= 0)
            return {};

        return juce::ImageFileFormat::loadFrom (data, (size_t) numBytes);
    }

    juce::CriticalSection section;
    std::map<std::string, juce::Image> images;
};

JUCE_IMPLEMENT_SINGLETON (DecodedEmbeddedImages)
} // namespace

juce::Image loadEmbeddedImage (const char* resourceName)
{
    if (resourceName == nullptr)
        return {};

    return DecodedEmbeddedImages::getInstance()->get (resourceName);
}

juce::Image cutImage (const juce::Image& sheet, juce::Rectangle<int> area)
{
    if (! sheet.isValid())
        return {};

    return sheet.getClippedImage (area);
}

juce::Image leftHalf (const juce::Image& sheet)
{
    return cutImage (sheet, { 0, 0, sheet.getWidth() / 2, sheet.getHeight() });
}

juce::Image rightHalf (const juce::Image& sheet)
{
    return cutImage (sheet, { sheet.getWidth() / 2, 0, sheet.getWidth() / 2, sheet.getHeight() });
}
} // namespace config::utils
