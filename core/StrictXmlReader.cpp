/*
 * Turns XML bytes into a juce::XmlElement tree through expat, handing the tree out only when the
 * parser accepted the whole input. A file passes a size check into memory, then one expat parser,
 * whose callbacks grow the tree inside a TreeBuilder. The callbacks share the stack of open
 * elements, the text gathered since the last tag and a refusal flag. Because the parser keeps the
 * builder's address and the builder the bare parser handle, both must stay in place until parsing
 * ends.
 */
#include "core/StrictXmlReader.h"

#include <expat.h>

#include <string>
#include <vector>

namespace
{
/** Builds the element tree from expat's callbacks; any refusal stops the parser. */
class TreeBuilder final
{
public:
    explicit TreeBuilder (XML_Parser parserToUse) : parser (parserToUse)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characterData);
        // expat reports the declaration before it reads the entities inside, so stopping here
        // means none of them is ever defined.
        XML_SetStartDoctypeDeclHandler (parser, refuseDoctype);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
    }

    bool parse (const char* data, size_t numBytes)
    {
        // expat takes an int length; the reader's byte limit keeps far below it.
        if (XML_Parse (parser, data, (int) numBytes, XML_TRUE) != XML_STATUS_OK || refused)
            return false;

        return root != nullptr && open.empty();
    }

    std::unique_ptr<juce::XmlElement> takeRoot() { return std::move (root); }

private:
    static TreeBuilder& of (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        of (userData).start (name, attributes);
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& builder = of (userData);
        // Text must be flushed before the pop, or it would land in the parent instead of the
        // element being closed.
        builder.flushText();

        // After a stop expat may still deliver the end of an empty element whose start was
        // refused; for a refused root the stack is then empty.
        if (! builder.open.empty())
            builder.open.pop_back();
    }

    static void XMLCALL characterData (void* userData, const XML_Char* text, int length)
    {
        // expat may split one run of text over several calls, so the pieces are joined here and
        // become an element only at the next tag.
        of (userData).text.append (text, (size_t) length);
    }

    static void XMLCALL refuseDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        of (userData).refuse();
    }

    void refuse()
    {
        refused = true;
        // XML_FALSE makes the stop final: XML_Parse returns an error and the parser cannot be
        // resumed.
        XML_StopParser (parser, XML_FALSE);
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        flushText();

        // expat checks names against the XML rules; JUCE asserts on names outside its own
        // (slightly different) table, so those are refused rather than built.
        const auto tag = juce::String::fromUTF8 (name);

        // The size is the depth before this element is added, so the 256th nested level is
        // accepted and the 257th refused.
        if ((int) open.size() >= StrictXmlReader::maxDepth || ! juce::XmlElement::isValidXmlName (tag))
        {
            refuse();
            return;
        }

        auto element = std::make_unique<juce::XmlElement> (tag);

        // The array alternates names and values and ends with a null name, hence the step of two.
        for (auto** attribute = attributes; attribute[0] != nullptr; attribute += 2)
        {
            const auto attributeName = juce::String::fromUTF8 (attribute[0]);

            if (! juce::XmlElement::isValidXmlName (attributeName))
            {
                refuse();
                return;
            }

            element->setAttribute (attributeName, juce::String::fromUTF8 (attribute[1]));
        }

        // Taken before ownership moves to the root or the parent; the stack only borrows elements,
        // whose heap addresses stay valid as the tree grows.
        auto* raw = element.get();

        if (open.empty())
        {
            if (root != nullptr)
            {
                refuse();
                return;
            }

            root = std::move (element);
        }
        else
        {
            open.back()->addChildElement (element.release());
        }

        open.push_back (raw);
    }

    /** One text element for the character data since the last tag, unless it is only
        white space (as juce::XmlDocument leaves such runs out). */
    void flushText()
    {
        if (text.empty())
            return;

        const auto content = juce::String::fromUTF8 (text.data(), (int) text.size());
        // Cleared even when the run is then dropped: in "<a> <b/>x</a>" the blank before b
        // vanishes and x alone becomes a text child of a.
        text.clear();

        if (! open.empty() && content.containsNonWhitespaceChars())
            open.back()->addChildElement (juce::XmlElement::createTextElement (content));
    }

    XML_Parser parser;
    std::unique_ptr<juce::XmlElement> root;
    std::vector<juce::XmlElement*> open;
    std::string text;
    bool refused = false;
};

struct ParserDeleter
{
    void operator() (XML_ParserStruct* parser) const noexcept { XML_ParserFree (parser); }
};
} // namespace

//==============================================================================
bool StrictXmlReader::readDocumentBytes (const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();

    if (! file.existsAsFile())
        return false;

    const auto size = file.getSize();

    // Tested before loading, so an oversized file is not read into memory; parseBytes tests the
    // size actually loaded again.
    if (size <= 0 || size > maxFileBytes)
        return false;

    if (! file.loadFileAsData (bytes))
    {
        bytes.reset();
        return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> StrictXmlReader::parseDocument (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! readDocumentBytes (file, bytes))
        return nullptr;

    return parseBytes (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> StrictXmlReader::parseBytes (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || numBytes > (size_t) maxFileBytes)
        return nullptr;

    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate (nullptr));

    if (parser == nullptr)
        return nullptr;

    // Declared after the parser, so it is destroyed first and its handle never dangles.
    TreeBuilder builder (parser.get());

    if (! builder.parse (static_cast<const char*> (data), numBytes))
        return nullptr;

    return builder.takeRoot();
}

bool StrictXmlReader::canHoldText (const juce::String& text) noexcept
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        // Unsigned, so a negative character value would become a large one and fail the upper
        // bound below.
        const auto c = (juce::uint32) p.getAndAdvance();
        const auto isAllowedControl = c == '\t' || c == '\n' || c == '\r';
        const auto isSurrogate = c >= 0xd800 && c <= 0xdfff;
        const auto isNonCharacter = c == 0xfffe || c == 0xffff;

        if ((c < 0x20 && ! isAllowedControl) || isSurrogate || isNonCharacter || c > 0x10ffff)
            return false;
    }

    return true;
}
