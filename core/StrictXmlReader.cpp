#include "core/StrictXmlReader.h"

std::unique_ptr<juce::XmlElement> StrictXmlReader::parseDocument (const juce::File& file)
{
    const auto text = file.loadFileAsString();

    // A file cut off inside a closing tag parses without an error; its text gives it away.
    if (! text.trimEnd().endsWithChar ('>'))
        return nullptr;

    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (document.getLastParseError().isNotEmpty())
        return nullptr;

    return root;
}
