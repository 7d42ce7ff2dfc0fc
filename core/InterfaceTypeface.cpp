/*
 * Turns a requested face name into something drawable in stages: an exact match or a CJK
 * substitute among the installed names, then a font collection read from disk, then JUCE's own
 * default. resolveInterfaceTypeface runs the first two and keeps the outcome per requested name.
 * makeInterfaceFont and installDefaultInterfaceTypeface both start from that outcome, and an
 * outcome with neither name nor loaded face leaves them with JUCE's default.
 */
#include "core/InterfaceTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <utility>

namespace config::utils
{
const juce::StringArray& cjkFallbackTypefaceNames()
{
    static const juce::StringArray names { "Noto Sans CJK SC",   "Noto Sans SC",      "WenQuanYi Micro Hei",
                                           "WenQuanYi Zen Hei", "AR PL UMing CN" };
    return names;
}

const juce::StringArray& cjkFallbackFontFiles()
{
    static const juce::StringArray files { "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                           "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                           "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                           "/usr/share/fonts/truetype/arphic/uming.ttc" };
    return files;
}

juce::String chooseTypefaceName (const juce::String& requested, const juce::StringArray& installed)
{
    if (requested.isNotEmpty() && installed.contains (requested))
        return requested;

    for (const auto& name : cjkFallbackTypefaceNames())
        if (installed.contains (name))
            return name;

    return {};
}

namespace
{
juce::Typeface::Ptr loadFirstFontFile()
{
    for (const auto& path : cjkFallbackFontFiles())
    {
        juce::MemoryBlock data;

        // A missing, unreadable or empty file only moves the search on to the next path.
        if (! juce::File (path).loadFileAsData (data) || data.isEmpty())
            continue;

        // The first face of a collection is the proportional one in each of these files.
        auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

        if (face != nullptr && face->getName().isNotEmpty())
            return face;
    }

    return nullptr;
}

// The resolved faces, and a face loaded from a font file, live until JUCE shuts down: a
// typeface held in a plain static outlives JUCE and is reported as leaked.
class ResolvedTypefaces : private juce::DeletedAtShutdown
{
public:
    // JUCE deletes this object at shutdown; clearing the instance pointer keeps it from dangling.
    ~ResolvedTypefaces() override { clearSingletonInstance(); }

    std::map<juce::String, InterfaceTypeface> resolved;
    juce::Typeface::Ptr fromFile;
    bool fileTried = false;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ResolvedTypefaces)
};

JUCE_IMPLEMENT_SINGLETON (ResolvedTypefaces)
} // namespace

const InterfaceTypeface& resolveInterfaceTypeface (const juce::String& requested)
{
    // The installed names are listed once, on the first call, so a font installed while the
    // process runs is not seen.
    static const auto installed = juce::Font::findAllTypefaceNames();
    auto& cache = *ResolvedTypefaces::getInstance();

    const auto found = cache.resolved.find (requested);

    if (found != cache.resolved.end())
        return found->second;

    InterfaceTypeface face;
    face.name = chooseTypefaceName (requested, installed);

    if (face.name.isEmpty())
    {
        // The flag is set before the load, so the files are tried once even when none of them
        // works; later names without an installed face share the same pointer, null included.
        if (! std::exchange (cache.fileTried, true))
            cache.fromFile = loadFirstFontFile();

        face.loaded = cache.fromFile;
    }

    // A failed lookup is stored as well, so it is not repeated. The returned reference survives
    // later insertions because std::map does not move its elements.
    return cache.resolved.emplace (requested, face).first->second;
}

juce::Font makeInterfaceFont (const juce::String& requested, float height, int styleFlags)
{
    const auto& face = resolveInterfaceTypeface (requested);

    if (face.name.isNotEmpty())
        return juce::Font (face.name, height, styleFlags);

    if (face.loaded != nullptr)
        return juce::Font (face.loaded).withHeight (height);

    return juce::Font (height, styleFlags);
}

void installDefaultInterfaceTypeface (const juce::String& requested)
{
    const auto& face = resolveInterfaceTypeface (requested);
    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();

    if (face.name.isNotEmpty())
        look.setDefaultSansSerifTypefaceName (face.name);
    else if (face.loaded != nullptr)
        look.setDefaultSansSerifTypeface (face.loaded);
}
} // namespace config::utils
