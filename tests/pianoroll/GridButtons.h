#pragma once

#include "pianoroll/NoteGrid.h"

/** The grid's note button of note `noteId`, or nullptr while the grid shows no such note. */
inline NoteButton* gridButtonOf (const NoteGrid& grid, int noteId)
{
    for (auto* button : grid.noteButtonManager.buttons)
        if (button != nullptr && button->noteId == noteId)
            return button;

    return nullptr;
}
