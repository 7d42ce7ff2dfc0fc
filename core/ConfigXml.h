#pragma once

namespace config
{
/**
    Element and attribute names of "Config.xml", the configuration file in the data folder.

    The document element is named after the data folder; under it sit the `Node_Config`
    element carrying the version, and the `Node_multiLanguages`, `Node_language`,
    `Node_midiDirLocation` and `Node_phraseChannelMap` elements. The constants are plain
    string literals: they convert to juce::String, juce::StringRef and juce::Identifier
    wherever JUCE's XML and ValueTree calls take a name.
*/
namespace Xml
{
    /** Child of the document element that carries the configuration version. */
    inline constexpr const char* Node_Config = "Config";

    /** Version attribute of `Node_Config`. */
    inline constexpr const char* Attribute_Version = "Version";

    /** The current configuration version; files are compared with it as integers (13). */
    inline constexpr const char* Attribute_Version_Value = "13";

    /** Element listing the offered languages. */
    inline constexpr const char* Node_multiLanguages = "multiLanguages";

    /** Element whose text names the chosen language. */
    inline constexpr const char* Node_language = "language";

    /** Element whose text is the MIDI library folder. */
    inline constexpr const char* Node_midiDirLocation = "midiDirLocation";

    /** Element holding one child per articulation name (config::phrase::ss). */
    inline constexpr const char* Node_phraseChannelMap = "phraseChannelMap";

    /** MIDI channel attribute ("1".."16") of each articulation element. */
    inline constexpr const char* Attribute_channel = "channel";

    /** Identifier attribute of `Node_multiLanguages`, `Node_language` and `Node_midiDirLocation`. */
    inline constexpr const char* Attribute_id = "id";

    /** Value of the identifier attribute in a newly written file. */
    inline constexpr const char* text_cn = "cn";

    /** Language written into a new file, and the second offered language. */
    inline constexpr const char* text_English = "English";
} // namespace Xml
} // namespace config
