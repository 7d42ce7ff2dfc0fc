#pragma once

/**
    The component IDs by which components find each other with
    config::utils::findComponentWithIDRecursively, and how many parents up from the note
    grid each container of the piano-roll page sits.

    Each ID is defined here once; the component that carries it sets it from here and the
    ones that look it up take it from here. Group new IDs under the component that carries
    them.
*/
namespace config::componentIds
{
//==============================================================================
// Piano roll
inline constexpr const char* noteGrid = "NoteGrid_ID";

//==============================================================================
// Piano-roll page: the top strip (play time, REC indicator, channel filter)
inline constexpr const char* topPanel = "timeShow_ID";

//==============================================================================
// Pad grid: pad n is found by this prefix followed by n in decimal (0, 1, 2 ... without
// leading zeros)
inline constexpr const char* padPrefix = "PadsFlexPanel_ClipButton_ID";

//==============================================================================
// Slicer bar (found from the piano-roll page)
inline constexpr const char* keyMatch = "EnableKeyMatch_ID";
inline constexpr const char* keyMatchSelectedOnly = "KeyMatch_OnlyMatchSelectedNotes_ID";
inline constexpr const char* keyMatchAllClips = "u8char_EnableKeyMatchAllClips_ID";
inline constexpr const char* keyMatchKey = "KeyMatch_Key_ID";
inline constexpr const char* keyMatchMode = "KeyMatch_Mode_ID";
inline constexpr const char* speed = "speed_combo_ID";
inline constexpr const char* barsPerClip = "u8char_perClipNumBar_combo_ID";
inline constexpr const char* pedal = "PedalButton_ID";
inline constexpr const char* padsPageUp = "clipPadsPageUp_ID";
inline constexpr const char* padsPageDown = "clipPadsPageDn_ID";

//==============================================================================
// File browser (found from the editor window)
inline constexpr const char* fileBrowser = "xFileBrowser_ID";

//==============================================================================
// Toolbar (found from the editor window)
inline constexpr const char* gridSnap = "GridEnableButton_ID";
inline constexpr const char* shortcuts = "ShortcutImageButton_ID";
inline constexpr const char* introduction = "SoftIntrodution_ID";
inline constexpr const char* settings = "u8char_Config_ImageButton_ID";
inline constexpr const char* padClickNoSound = "padClickNoSoundImageButton_ID";
inline constexpr const char* hostPlaySync = "u8char_HostPlaySync_ID";
inline constexpr const char* midiTrigger = "midiEnableImageButton_ID";
inline constexpr const char* razor = "u8char_trigButton_razor";
inline constexpr const char* slash = "u8char_trigButton_slash";
inline constexpr const char* listening = "u8char_trigButton_Listening";
inline constexpr const char* rec = "u8char_trigButton_REC";
inline constexpr const char* playCursorStyle = "u8char_trigButton_playcurStyle";
inline constexpr const char* arpeggio = "u8char_trigButton_arp_Enable_ID";
inline constexpr const char* loop = "loopImageButton_ID";
inline constexpr const char* midiChannel = "u8char_trigButton_midiChannelEnabled";
inline constexpr const char* stepInput = "u8char_trigButton_stepInput";
inline constexpr const char* tuning = "u8char_trigButton_SanFenSunYi_Enable_ID";
inline constexpr const char* tuningPanel = "u8char_imgButton_SanFenSunYi_ID";
inline constexpr const char* undo = "u8char_unDo_ImageButton_ID";
inline constexpr const char* redo = "u8char_reDo_ImageButton_ID";
inline constexpr const char* phrase = "u8char_trigButton_phrase";
inline constexpr const char* stickyNote = "u8char_trigButton_sticker";

//==============================================================================
// Curve editor (found from the editor window)
inline constexpr const char* curveEditor = "u8char_SplineComponent_ID";
} // namespace config::componentIds

/**
    Parent counts for config::utils::ancestorOf along the piano-roll page's nesting:
    note grid → content holder → viewport → content area → piano-roll page → editor window.
*/
namespace config::treeDepth
{
inline constexpr int gridToViewport = 2;
inline constexpr int gridToContentArea = 3;
inline constexpr int gridToPage = 4;
inline constexpr int gridToEditor = 5;

/** From the content area: its page is the parent, the editor window the grandparent. */
inline constexpr int contentAreaToEditor = gridToEditor - gridToContentArea;
} // namespace config::treeDepth
