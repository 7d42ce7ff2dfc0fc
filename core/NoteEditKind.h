#pragma once

/**
    What the grid's onGridNoteEdited slot says happened to its note: the int it passes
    beside the note. The grid raises these; the editor's commit and playback follow them.
*/
namespace config::noteEditKind
{
inline constexpr int noteChanged = 0;
inline constexpr int noteDeleted = 1;
inline constexpr int noteAdded = 2;
inline constexpr int noteMuteToggled = 3;
} // namespace config::noteEditKind
