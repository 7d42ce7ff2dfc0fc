#pragma once

#include <juce_core/juce_core.h>

/**
    Replaces the content of a file the user keeps without ever leaving it half written.

    The new content goes to a temporary file in the target's own folder; only after that
    file has been written completely, flushed and checked is it renamed over the target.
    The old file is never deleted first, so a full disk, a read-only folder or a crash in
    the middle of a write leaves the previous content in place.

    Every function returns true only when the target now holds exactly the given content;
    on false the target is as it was (or still absent) and no temporary file is left
    behind. They create no folders: the target's folder must exist. Callers report a
    failure themselves (the set-up at start-up stays silent).

    Any thread may call these functions, but two writers of the same target must not run
    at once.
*/
class SafeFileWriter final
{
public:
    /** Writes numBytes bytes from data (which may be null when numBytes is 0). */
    static bool writeBytes (const juce::File& target, const void* data, size_t numBytes);

    /** Writes the text as UTF-8 without a byte-order mark. */
    static bool writeText (const juce::File& target, const juce::String& text);

    /** Writes the element as an XML document in the given text format (by default
        JUCE's: XML declaration, two-space indentation, CR LF line ends). */
    static bool writeXml (const juce::File& target,
                          const juce::XmlElement& element,
                          const juce::XmlElement::TextFormat& format = {});

private:
    SafeFileWriter() = delete;
};
