#pragma once

/**
    Component IDs by which the slicer's components and their neighbours find one another
    (config::utils::findComponentWithIDRecursively). The note grid's shortcuts, the editor's
    settings save and the pad drag-out read the slicer bar's controls by these IDs, and the
    editor finds pad n by padIdPrefix followed by n in decimal.
*/
namespace slicer::ids
{
    /** Followed by the pad index (0, 1, 2 ... without leading zeros). */
    inline constexpr const char* padIdPrefix = "PadsFlexPanel_ClipButton_ID";

    /** The MIDI file browser panel. */
    inline constexpr const char* fileBrowser = "xFileBrowser_ID";

    // The slicer bar's controls.
    inline constexpr const char* barsCombo = "u8char_perClipNumBar_combo_ID";
    inline constexpr const char* pageUpButton = "clipPadsPageUp_ID";
    inline constexpr const char* pageDownButton = "clipPadsPageDn_ID";
    inline constexpr const char* speedCombo = "speed_combo_ID";
    inline constexpr const char* keySnapButton = "EnableKeyMatch_ID";
    inline constexpr const char* allClipsToggle = "u8char_EnableKeyMatchAllClips_ID";
    inline constexpr const char* keyCombo = "KeyMatch_Key_ID";
    inline constexpr const char* modeCombo = "KeyMatch_Mode_ID";
    inline constexpr const char* onlySelectedToggle = "KeyMatch_OnlyMatchSelectedNotes_ID";
    inline constexpr const char* pedalButton = "PedalButton_ID";

    /** The note grid, which the slicer bar's key snap drives. */
    inline constexpr const char* noteGrid = "NoteGrid_ID";
} // namespace slicer::ids
