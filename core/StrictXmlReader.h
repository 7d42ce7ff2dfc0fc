#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    Reads an XML file the user keeps ("Config.xml" with its channel map, the language
    files, CC presets) only when the whole file is well-formed XML.

    Such a file may be cut off, edited by hand or made to do harm, and JUCE's parser is not
    made for that: it accepts a file cut off inside a closing tag, goes on after some errors
    handing back whatever part happened to parse, and a malformed file can make it read past
    its buffer or loop. So the bytes never reach juce::XmlDocument: expat, a parser built
    for hostile input, reads them, and the element tree is built from what it reports. A
    file it refuses counts as unreadable, so no part of a damaged file is ever taken for the
    user's choices and written back over them. Every reader of such a file goes through this
    class, so they all agree on which files are readable.

    The tree has the shape juce::XmlDocument gives: elements with their attributes in file
    order, and one text element for each run of character data (entity and character
    references and CDATA sections joined into it) that holds anything but white space.
    Comments and processing instructions are left out. A document type declaration is
    refused, and with it every entity besides the five predefined ones, so no expansion can
    grow a small file into a large tree.

    Any thread may call it; it holds no state.
*/
class StrictXmlReader final
{
public:
    /** Largest file read; the files it serves are a few hundred kilobytes at most. */
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

    /** Deepest nesting of elements accepted. */
    static constexpr int maxDepth = 256;

    /** The document element of the file, or nullptr when the file is missing, empty, larger
        than maxFileBytes, or not a well-formed document within these limits. */
    static std::unique_ptr<juce::XmlElement> parseDocument (const juce::File& file);

    /** Reads the bytes parseDocument would parse into `bytes`; false (and `bytes` left
        empty) for a missing or empty file, one larger than maxFileBytes, or a failed read. */
    static bool readDocumentBytes (const juce::File& file, juce::MemoryBlock& bytes);

    /** The same for bytes in memory (`data` may be null when numBytes is 0). */
    static std::unique_ptr<juce::XmlElement> parseBytes (const void* data, size_t numBytes);

    /** True when every character of `text` is one an XML 1.0 document can carry: tab,
        line feed, carriage return, and U+0020 to U+10FFFF except the surrogates, U+FFFE
        and U+FFFF. juce::XmlElement writes any other character as a character reference,
        which this reader refuses, so a writer of a file read here checks the texts it puts
        in first. */
    static bool canHoldText (const juce::String& text) noexcept;

private:
    StrictXmlReader() = delete;
};
