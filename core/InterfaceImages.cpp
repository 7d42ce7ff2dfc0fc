#include "core/InterfaceImages.h"

#include "BinaryData.h"

#include <map>
#include <string>
#include <tuple>

namespace config::utils
{
namespace
{
/** The decoded embedded pictures by resource name, and the few stretched copies asked for,
    deleted with JUCE's other singletons when JUCE shuts down (on whichever thread that is;
    it owns no timer). A name that does not decode is kept as an invalid image, so it is not
    decoded again. */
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

    juce::Image getStretched (const char* resourceName, int width, int height)
    {
        const auto key = std::make_tuple (std::string (resourceName), width, height);

        {
            const juce::ScopedLock lock (section);

            if (const auto found = stretched.find (key); found != stretched.end())
                return found->second;
        }

        // Scaled outside the lock, so a slow scale never holds up another thread's lookup;
        // two threads asking at once both scale, and the first result is the one kept.
        const auto source = get (resourceName);
        auto scaled = source.isValid() ? source.rescaled (width, height, juce::Graphics::highResamplingQuality)
                                       : juce::Image();

        const juce::ScopedLock lock (section);

        // A window resized again and again would otherwise keep a copy of every size.
        if (stretched.size() >= maxStretchedCopies && stretched.find (key) == stretched.end())
            stretched.clear();

        return stretched.try_emplace (key, std::move (scaled)).first->second;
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

    static constexpr size_t maxStretchedCopies = 16;

    juce::CriticalSection section;
    std::map<std::string, juce::Image> images;
    std::map<std::tuple<std::string, int, int>, juce::Image> stretched;
};

JUCE_IMPLEMENT_SINGLETON (DecodedEmbeddedImages)
} // namespace

juce::Image loadEmbeddedImage (const char* resourceName)
{
    if (resourceName == nullptr)
        return {};

    return DecodedEmbeddedImages::getInstance()->get (resourceName);
}

juce::Image stretchedEmbeddedImage (const char* resourceName, int width, int height)
{
    if (resourceName == nullptr || width <= 0 || height <= 0)
        return {};

    return DecodedEmbeddedImages::getInstance()->getStretched (resourceName, width, height);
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
