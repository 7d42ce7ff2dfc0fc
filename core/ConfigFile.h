#pragma once

namespace config
{
/**
    Names of the files in the user data folder, and the keys of the interface settings
    that the processor keeps for the next editor window.

    All are plain string literals, usable wherever JUCE takes a juce::StringRef,
    juce::String or juce::Identifier (`folder.getChildFile (config::file::demoMidiFile)`,
    `juce::ValueTree (config::file::lastParms)`).
*/
namespace file
{
    //==============================================================================
    // Files of the data folder

    /** The configuration file in the data folder. */
    inline constexpr const char* str_ConfigFilename = "Config.xml";

    /** Language file in the "Language" subfolder. */
    inline constexpr const char* EnglishXML = "English.xml";
    /** Language file in the "Language" subfolder. */
    inline constexpr const char* GermanXML = "German.xml";
    /** Language file in the "Language" subfolder. */
    inline constexpr const char* FrenchXML = "French.xml";
    /** Language file in the "Language" subfolder. */
    inline constexpr const char* ItalianXML = "Italian.xml";
    /** Language file in the "Language" subfolder. */
    inline constexpr const char* jpXML = "JP.xml";
    /** Language file in the "Language" subfolder. */
    inline constexpr const char* RussiaXML = "Russia.xml";

    /** Subfolder of the data folder that holds temporary files (dragged-out clips). */
    inline constexpr const char* tmpFolderName = "Tmp";

    /** Subfolder of the data folder that holds the phrase packages. */
    inline constexpr const char* phraseFolderName = "Phrase";

    /** The built-in phrase package, written into the phrase folder at start. */
    inline constexpr const char* factoryPackageFile = "factory.pfs";

    /** The demo MIDI file written into the data folder and opened by a new editor. */
    inline constexpr const char* demoMidiFile = "demo.mid";

    /**
        Last part of the name of the temporary MIDI file written when a pad is dragged out;
        the current date and time go in front of it, so successive drags never collide.
    */
    inline constexpr const char* TmpDragMidiFile = "Korvanta_temp.mid";

    //==============================================================================
    // Interface settings kept between two openings of the editor window

    /** Type of the juce::ValueTree that holds the kept interface settings. */
    inline constexpr const char* lastParms = "lastParms";

    /** Path of the MIDI file last opened in the file browser (text). */
    inline constexpr const char* last_MidiFileName = "last_MidiFileName";
    /** Index of the last chosen clip, -1 when none was ever chosen (int). */
    inline constexpr const char* last_UserSelectedClipIndex = "last_UserSelectedClipIndex";
    /** Selected id of the slicer bar's pad-count box (int). */
    inline constexpr const char* last_UserSetPads = "last_UserSetPads";
    /** Declared for the bars-per-clip box; the editor does not write it, the processor keeps the bars itself. */
    inline constexpr const char* last_UserSetClipBars = "last_UserSetClipBars";
    /** Text of the slicer bar's offset box (text). */
    inline constexpr const char* last_UserSetOffsets = "last_UserSetOffsets";
    /** Selected id of the speed box (int). */
    inline constexpr const char* last_UserSetSpeed = "last_UserSetSpeed";
    /** Selected id of the key-match key box (int). */
    inline constexpr const char* last_UserSetKey = "last_UserSetKey";
    /** Selected id of the key-match mode box (int). */
    inline constexpr const char* last_UserSetMode = "last_UserSetMode";
    /** State of the key-match "only selected notes" toggle (bool). */
    inline constexpr const char* last_UserSetOnly = "last_UserSetOnly";
    /** State of the pedal toggle (bool). */
    inline constexpr const char* last_UserSetPedal = "last_UserSetPedal";
    /** State of the toolbar's grid-snap button (bool). */
    inline constexpr const char* last_UserSetGridEnable = "last_UserSetGridEnable";
    /** The grid's quantize step as a fraction of a whole note (double). */
    inline constexpr const char* last_UserSetGridQuantifyRate = "last_UserSetGridQuantifyRate";
    /** Index of the track chosen in the track list (int). */
    inline constexpr const char* last_UserSelectedTrackIndex = "last_UserSelectedTrackIndex";
    /** State of the toolbar's silent pad-click button (bool). */
    inline constexpr const char* last_UserSetPadClickNoSoundEnable = "last_UserSetPadClickNoSoundEnable";
    /** Declared only: the loop toggle is kept in the processor's own flag, not in the settings tree. */
    inline constexpr const char* last_UserSetLoopEnable = "last_UserSetLoopEnable";
    /** Declared only: the MIDI toggle is kept in the processor's own flag, not in the settings tree. */
    inline constexpr const char* last_UserSetMidiEnable = "last_UserSetMidiEnable";
} // namespace file
} // namespace config
