#pragma once

/**
    Component IDs of the editor window's frame: the toolbar's buttons and the panels the
    editor builds. The note grid's keyboard handling and the editor's own handlers find
    these components with config::utils::findComponentWithIDRecursively, so each ID is
    spelled once, here.
*/
namespace editor::ids
{
// Toolbar toggles and buttons
inline constexpr const char* gridButton = "GridEnableButton_ID";
inline constexpr const char* loopButton = "loopImageButton_ID";
inline constexpr const char* midiTriggerButton = "midiEnableImageButton_ID";
inline constexpr const char* padClickNoSoundButton = "padClickNoSoundImageButton_ID";
inline constexpr const char* hostSyncButton = "u8char_HostPlaySync_ID";
inline constexpr const char* arpButton = "u8char_trigButton_arp_Enable_ID";
inline constexpr const char* undoButton = "u8char_unDo_ImageButton_ID";
inline constexpr const char* redoButton = "u8char_reDo_ImageButton_ID";
inline constexpr const char* recordButton = "u8char_trigButton_REC";
inline constexpr const char* stepInputButton = "u8char_trigButton_stepInput";
inline constexpr const char* sanFenSunYiToggle = "u8char_trigButton_SanFenSunYi_Enable_ID";
inline constexpr const char* sanFenSunYiButton = "u8char_imgButton_SanFenSunYi_ID";
inline constexpr const char* midiChannelButton = "u8char_trigButton_midiChannelEnabled";
inline constexpr const char* phraseButton = "u8char_trigButton_phrase";
inline constexpr const char* listeningButton = "u8char_trigButton_Listening";
inline constexpr const char* playCursorStyleButton = "u8char_trigButton_playcurStyle";
inline constexpr const char* razorButton = "u8char_trigButton_razor";
inline constexpr const char* slashToolButton = "u8char_trigButton_slash";
inline constexpr const char* stickyNoteButton = "u8char_trigButton_sticker";
inline constexpr const char* shortcutButton = "ShortcutImageButton_ID";
inline constexpr const char* introductionButton = "SoftIntrodution_ID";
inline constexpr const char* configButton = "u8char_Config_ImageButton_ID";

// Panels (the grid's and the file browser's IDs live with the grid: ContentsArea and GridFileDrop)
inline constexpr const char* curveEditor = "u8char_SplineComponent_ID";
} // namespace editor::ids
