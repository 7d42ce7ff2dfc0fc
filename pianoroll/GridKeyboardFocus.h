#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pianoroll
{
/**
    Hands the keyboard focus to the note grid, which handles the keys, while the pointer
    works over the grid or one of its notes.

    The grid asks for the focus when the pointer enters it, but that is not always enough:
    the pointer that arrives over a note enters the note and not the grid, and an entry
    made while a menu is up (a combo box's list, say) is never delivered, so the focus stays
    where the menu left it (on the combo box, which then takes the arrow keys). So a press
    or a move over the grid or a note asks again.

    A press takes the focus from anywhere but the grid itself (`isPress`). A move takes it
    only from outside the grid, and never from a text box, so typing goes on while the
    pointer crosses the grid: in a field on the grid (the note tool's), and in one
    elsewhere. Nothing happens while the grid is hidden or wants no focus.

    `grid` is the grid component itself. Message thread only.
*/
void keepKeysOnGrid (juce::Component& grid, bool isPress);
} // namespace pianoroll
