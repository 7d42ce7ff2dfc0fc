#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    Reads an XML file the user keeps only when the whole file parses.

    JUCE's parser is lenient: it accepts a file cut off inside a closing tag and goes on
    after some errors, handing back whatever part happened to parse. For a file that
    settings are read from and written back to, that part must not count as the file: it
    would be taken for the user's choices and, once rewritten, replace them. Every reader
    of such a file goes through this class, so they all agree on which files are readable.

    Any thread may call it; it holds no state.
*/
class StrictXmlReader final
{
public:
    /** The document element of the file, or nullptr when the file is missing or empty,
        does not end with a complete tag, or has any parse error. */
    static std::unique_ptr<juce::XmlElement> parseDocument (const juce::File& file);

private:
    StrictXmlReader() = delete;
};
