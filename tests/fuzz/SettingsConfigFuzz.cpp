// The settings panel's Submit on a "Config.xml" as a user may edit or share it: the panel
// re-reads the file, puts the library folder and the language into it and writes it back
// whole. The first two bytes give the lengths of the folder and the language texts, which
// follow them; the rest is the file.
//
// What the panel writes must read again, through the strict reader, at the next start
// with everything it was given: an unreadable file would cost the user every setting. A
// name the file cannot carry (a control character from a folder or file name) is refused,
// and a Submit that writes nothing says why, leaving the file as it was.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/StandInProcessor.h"

#include "core/Languge.h"
#include "core/StrictXmlReader.h"
#include "dialogs/MyConfig.h"

#include <string>

namespace
{
/** The editor as the panel sees it: also the language service. */
struct LanguageEditor final : public juce::AudioProcessorEditor,
                              public config::Languge
{
    explicit LanguageEditor (juce::AudioProcessor& owner) : juce::AudioProcessorEditor (owner) {}
};

/** A character XML 1.0 can hold, written out or as a reference. */
bool isXmlCharacter (juce::juce_wchar c)
{
    const auto u = (juce::uint32) c;
    return u == '\t' || u == '\n' || u == '\r' || (u >= 0x20 && u < 0xd800) || (u > 0xdfff && u < 0xfffe)
        || (u > 0xffff && u <= 0x10ffff);
}

bool isXmlText (const juce::String& text)
{
    for (auto c : text)
        if (! isXmlCharacter (c))
            return false;

    return true;
}

/**
    A text as a user can type it or pick it from a folder or file name: the bytes as UTF-8
    when they are valid, else one character per byte, control characters included (a file
    name may hold any byte but the separator and zero).
*/
juce::String userText (const std::uint8_t* bytes, size_t size)
{
    // Terminated: JUCE's UTF-8 check reads a sequence's continuation bytes past the length.
    const std::string chars (reinterpret_cast<const char*> (bytes), size);

    if (juce::CharPointer_UTF8::isValidString (chars.c_str(), (int) size))
        return juce::String::fromUTF8 (chars.c_str(), (int) size);

    juce::String text;

    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) // a juce::String ends at a zero
            text += juce::String::charToString ((juce::juce_wchar) bytes[i]);

    return text;
}

/** The text as a reader of the file gets it back: XML reads every line break as one line feed. */
juce::String asReadBack (const juce::String& text)
{
    return text.replace ("\r\n", "\n").replaceCharacter ('\r', '\n').trim();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static auto* const processor = new fuzz::StandInProcessor();

    fuzz::Input input (data, size);
    const size_t folderLength = input.byte();
    const size_t languageLength = input.byte();
    const auto folderSize = juce::jmin (folderLength, input.restSize());
    const auto languageSize = juce::jmin (languageLength, input.restSize() - folderSize);
    const auto folderText = userText (input.rest(), folderSize);
    const auto languageText = userText (input.rest() + folderSize, languageSize);
    const auto* fileBytes = input.rest() + folderSize + languageSize;
    const auto fileSize = input.restSize() - folderSize - languageSize;

    const auto configFile = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                .getChildFile ("Korvanta")
                                .getChildFile ("Config.xml");
    fuzz::writeFile (configFile, fileBytes, fileSize);

    LanguageEditor editor (*processor);
    MyConfig panel (&editor);
    int messages = 0;
    panel.onShowBubble = [&messages] (juce::Component*, juce::String) { ++messages; };
    panel.setVisible (true);
    panel.libraryPathEditor.setText (folderText.removeCharacters ("\r\n"), false); // a one-line field
    panel.languageCombo.setText (languageText, juce::dontSendNotification);

    const auto wasReadable = StrictXmlReader::parseDocument (configFile) != nullptr;
    juce::MemoryBlock bytesBefore;
    configFile.loadFileAsData (bytesBefore);
    panel.submit();

    // The texts as the panel holds them.
    const auto typedFolder = panel.libraryPathEditor.getText();
    const auto chosenLanguage = panel.languageCombo.getText();

    if (panel.isVisible())
    {
        // Nothing written: the old file stays, byte for byte, and only an empty folder
        // field goes without a word.
        juce::MemoryBlock bytesAfter;
        configFile.loadFileAsData (bytesAfter);

        if (bytesAfter != bytesBefore || (typedFolder.isNotEmpty() && messages == 0))
            std::abort();

        return 0;
    }

    if (! wasReadable)
        std::abort(); // the panel must never rewrite a file it could not read

    if (! isXmlText (typedFolder) || ! isXmlText (chosenLanguage))
        std::abort(); // a name the file cannot carry must be refused

    if (StrictXmlReader::parseDocument (configFile) == nullptr)
        std::abort(); // what the panel wrote must read back

    // The next start reads the file again, with the choices in it.
    const config::Languge next;

    if (next.configXml == nullptr)
        std::abort();

    const auto folder = asReadBack (typedFolder);
    const auto language = asReadBack (chosenLanguage);

    if (folder.isNotEmpty() && next.getLocationDirPath() != folder)
        std::abort();

    if (language.isNotEmpty() && next.currentLanguage != language)
        std::abort();

    return 0;
}
