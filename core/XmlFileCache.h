#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace config
{
/**
    The strict parses (StrictXmlReader) of the few XML files every language service reads
    when it is made, "Config.xml" and the language file, kept once per process.

    The processor, each opening of the editor and a few dialogs make language services, and
    each used to parse both files again although they had not changed. Here a file is still read every time, but parsed
    only when its bytes differ from those of the parse kept for its path: a file rewritten
    or replaced takes effect at the next call, even one rewritten within the same tick of
    the file system's clock with the same size (which a key of modification time and size
    would miss). A file that does not parse is remembered as such too.

    The trees handed out are shared and must never be changed; copy one to change it. They
    stay valid as long as a holder keeps them, whatever the cache does later.

    Any thread may call it (a lock guards the cache; the parse runs under it).
*/
class XmlFileCache final
{
public:
    /** The document element of `file` as StrictXmlReader::parseDocument gives it, shared:
        nullptr when the file is missing, empty, too large or not a well-formed document. */
    static std::shared_ptr<const juce::XmlElement> parse (const juce::File& file);

    /** How many parses the cache has run since the process started: the count rises only
        when a file was new to the cache or its bytes had changed. */
    static int getNumParses() noexcept;

    /** Most files whose parses are kept at once; a new file beyond that clears the rest. */
    static constexpr size_t maxFiles = 8;

private:
    XmlFileCache() = delete;
};
} // namespace config
