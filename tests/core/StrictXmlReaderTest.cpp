/*
 * Checks what StrictXmlReader accepts and which tree it builds, from memory and from files. Two
 * small helpers hand it bytes with an explicit length, and a null result means refusal. Accepted
 * documents are compared with the tree of JUCE's own parser or examined node by node, while most
 * refused ones come from a table of cases. Another test ties canHoldText to what can really be
 * written and read back.
 */
#include "core/StrictXmlReader.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // The byte count leaves out the terminating zero, which matters because a zero byte in the
    // input makes the reader refuse it.
    return StrictXmlReader::parseBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Takes the length apart from the text, so that a zero byte or bytes that are not UTF-8 reach the
// reader unchanged.
std::unique_ptr<juce::XmlElement> parseRaw (const char* bytes, size_t numBytes)
{
    return StrictXmlReader::parseBytes (bytes, numBytes);
}

// Builds a chain of elements, each holding the next, so a depth of 2 is one element inside
// another.
juce::String nested (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

// The language files the plug-in ships read into the very tree JUCE's own parser gives
// them, so reading them strictly changes no text.
TEST (StrictXmlReaderTest, ShippedLanguageFilesGiveTheTreeJuceGives)
{
    // Without a count the test would pass with no language file among the resources, as the loop
    // would check nothing.
    int checked = 0;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::originalFilenames[i]);

        if (! name.endsWithIgnoreCase (".xml"))
            continue;

        SCOPED_TRACE (name);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        const auto strict = StrictXmlReader::parseBytes (data, (size_t) size);
        const auto lenient = juce::parseXML (juce::String::fromUTF8 (data, size));

        ASSERT_NE (strict, nullptr);
        ASSERT_NE (lenient, nullptr);
        EXPECT_TRUE (strict->isEquivalentTo (lenient.get(), false));
        // Two nearly empty trees would be equal as well, so a minimum size is asked for.
        EXPECT_GT (strict->getNumChildElements(), 100);
        ++checked;
    }

    EXPECT_GE (checked, 6);
}

TEST (StrictXmlReaderTest, TreeHasJucesShape)
{
    const auto root = parse ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- kept by hand -->\n"
                             "<Korvanta b=\"2\" a=\"&lt;1&gt;\">\r\n"
                             "  <item id=\"x\">one &amp; <![CDATA[<two>]]> &#x4e50;</item>\n"
                             "  <?note ignored?>\n"
                             "  <empty/>\n"
                             "</Korvanta>");

    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "Korvanta");
    // Attributes keep the order of the document, b before a, instead of being sorted.
    EXPECT_EQ (root->getAttributeName (0), "b");
    EXPECT_EQ (root->getStringAttribute ("a"), "<1>");
    ASSERT_EQ (root->getNumChildElements(), 2) << "white space between elements is no text";

    const auto* item = root->getChildElement (0);
    // The plain text, the entity, the CDATA section and the character reference have to end up
    // merged in one text node.
    ASSERT_EQ (item->getNumChildElements(), 1);
    EXPECT_TRUE (item->getFirstChildElement()->isTextElement());
    EXPECT_EQ (item->getFirstChildElement()->getText(), "one & <two> " + juce::String::charToString (0x4e50));
    EXPECT_EQ (root->getChildElement (1)->getTagName(), "empty");
}

TEST (StrictXmlReaderTest, AnythingButOneWholePlainDocumentIsRefused)
{
    // Each entity repeats the one before it ten times: a is 10 characters, b 100 and c 1000, so a
    // short input grows when expanded.
    const juce::String laughs = "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><l>&c;</l>";

    struct Case
    {
        const char* why;
        juce::String text;
    };

    const Case cases[] = {
        { "nothing", "" },
        { "white space only", "  \n" },
        { "cut off inside the closing tag", "<language><item id=\"1\">x</item></langu" },
        { "unclosed element", "<language><item>x</item>" },
        { "two document elements", "<a/><b/>" },
        { "text after the document", "<a/>tail" },
        { "an unknown entity", "<a>&nbsp;</a>" },
        { "a bare ampersand", "<a>A & B</a>" },
        { "an attribute named twice", "<a x=\"1\" x=\"2\"/>" },
        { "mismatched tags", "<a><b></a></b>" },
        { "a document type with nested entities", laughs },
        { "an external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>" },
        { "an encoding no parser here knows", "<?xml version=\"1.0\" encoding=\"KLINGON\"?><a/>" },
        { "a character reference to zero", "<a>&#0;</a>" },
        { "nesting deeper than the limit", nested (StrictXmlReader::maxDepth + 1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (parse (c.text), nullptr);
    }

    // The limit itself is still allowed: maxDepth levels pass and one more, in the table above,
    // does not.
    EXPECT_NE (parse (nested (StrictXmlReader::maxDepth)), nullptr);
    EXPECT_EQ (parseRaw ("<a>\xc0\x80</a>", 9), nullptr) << "bytes that are not UTF-8";
    EXPECT_EQ (parseRaw ("<a>x</a>\0", 9), nullptr) << "a zero byte";
    EXPECT_EQ (parseRaw (nullptr, 0), nullptr);
}

// A writer asks canHoldText before it puts a text into a file read here: what it allows,
// JUCE writes in a form that reads back as the same text (line breaks as line feeds), and
// what it refuses, JUCE writes as a reference this reader refuses.
TEST (StrictXmlReaderTest, TextsItCanHoldReadBackAndOthersAreRefused)
{
    const struct
    {
        juce::juce_wchar character;
        bool canHold;
    } cases[] = {
        { 0x01, false }, { 0x08, false }, { 0x0b, false }, { 0x1b, false }, { 0x1f, false },
        { '\t', true }, { '\n', true }, { '\r', true }, { ' ', true }, { '&', true }, { '<', true },
        { 0x7f, true }, { 0x85, true }, { 0x4e2d, true }, { 0xd7ff, true }, { 0xe000, true },
        { 0xfffd, true }, { 0xfffe, false }, { 0xffff, false }, { 0x1f600, true }, { 0x10ffff, true },
    };

    for (const auto& c : cases)
    {
        // The letters on both sides keep a space or a line feed from being a text of white space
        // alone, which is not kept between elements.
        const auto text = "a" + juce::String::charToString (c.character) + "b";
        SCOPED_TRACE (juce::String::toHexString ((int) c.character).toStdString());
        EXPECT_EQ (StrictXmlReader::canHoldText (text), c.canHold);

        juce::XmlElement element ("setting");
        element.addTextElement (text);
        const auto readBack = parse (element.toString());
        // Parsing has to fail exactly where canHoldText says no, so neither rule can change
        // without the other.
        EXPECT_EQ (readBack != nullptr, c.canHold);

        if (readBack != nullptr)
            EXPECT_EQ (readBack->getAllSubText(), text.replaceCharacter ('\r', '\n'));
    }

    EXPECT_TRUE (StrictXmlReader::canHoldText ({}));
}

TEST (StrictXmlReaderTest, FileIsReadWholeOrNotAtAll)
{
    // Only picks an unused name, so the first check finds no file there; what is written later is
    // deleted with this object.
    const juce::TemporaryFile temp (".xml");
    const auto file = temp.getFile();

    EXPECT_EQ (StrictXmlReader::parseDocument (file), nullptr) << "missing";
    // Eleven bytes: three for the mark and eight for the element.
    ASSERT_TRUE (file.replaceWithData ("\xef\xbb\xbf<a>b</a>", 11));
    const auto root = StrictXmlReader::parseDocument (file);
    ASSERT_NE (root, nullptr) << "a byte-order mark is fine";
    EXPECT_EQ (root->getAllSubText(), "b");

    ASSERT_TRUE (file.replaceWithText ({}));
    EXPECT_EQ (StrictXmlReader::parseDocument (file), nullptr) << "empty";
    EXPECT_EQ (StrictXmlReader::parseDocument (file.getParentDirectory()), nullptr) << "a folder";
}
} // namespace
