/*
 * Reads the file's bytes on every call, then asks a process-wide map, keyed by full path, for the
 * document parsed from those same bytes. A mismatch or a new path leads to a parse whose result
 * replaces the entry. Documents are held by shared pointer, so replacing or clearing entries
 * leaves earlier callers' trees alive.
 */
#include "core/XmlFileCache.h"

#include "core/StrictXmlReader.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <map>

namespace config
{
namespace
{
// Atomic because it is read without the cache's lock.
std::atomic<int> numParses { 0 };

/** The kept parses by full path, deleted with JUCE's other singletons when JUCE shuts down
    (a later call makes a new, empty cache). */
class KeptParses final : public juce::DeletedAtShutdown
{
public:
    ~KeptParses() override { clearSingletonInstance(); }

    std::shared_ptr<const juce::XmlElement> get (const juce::File& file, juce::MemoryBlock bytes)
    {
        const auto path = file.getFullPathName();
        const juce::ScopedLock lock (section);
        const auto found = entries.find (path);

        // The kept document may be null: unchanged bytes that failed to parse are not parsed
        // again.
        if (found != entries.end() && found->second.bytes == bytes)
            return found->second.document;

        ++numParses;
        std::shared_ptr<const juce::XmlElement> document (StrictXmlReader::parseBytes (bytes.getData(), bytes.getSize()));

        // Only a new path can trigger clearing; a changed file reuses its own slot.
        if (found == entries.end() && entries.size() >= XmlFileCache::maxFiles)
            entries.clear();

        entries[path] = Entry { std::move (bytes), document };
        return document;
    }

    JUCE_DECLARE_SINGLETON (KeptParses, false)

private:
    struct Entry
    {
        juce::MemoryBlock bytes;
        std::shared_ptr<const juce::XmlElement> document;
    };

    juce::CriticalSection section;
    std::map<juce::String, Entry> entries;
};

JUCE_IMPLEMENT_SINGLETON (KeptParses)
} // namespace

std::shared_ptr<const juce::XmlElement> XmlFileCache::parse (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! StrictXmlReader::readDocumentBytes (file, bytes))
        return nullptr;

    return KeptParses::getInstance()->get (file, std::move (bytes));
}

int XmlFileCache::getNumParses() noexcept
{
    return numParses.load();
}
} // namespace config
