#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The processor's owning list of sticky notes.

    Sticky notes belong to the plug-in instance, not to the editor window, so they survive
    closing and reopening the editor; the editor creates them, adds them to its grid, moves
    and shows them, and takes them off the grid when it closes. Every entry is a sticky-note
    component; it is held through its juce::Component base so the core does not depend on
    the interface class, and users cast it back (dynamic_cast) to the sticky-note type.

    Message thread only: the audio thread never touches the list.
*/
class stickerManager final
{
public:
    stickerManager() = default;

    /** Deletes every sticky note, the last one first. A note still on a grid is taken off it
        by its own destructor. */
    ~stickerManager();

    /** The sticky notes in creation order; the list owns them. */
    juce::OwnedArray<juce::Component> notes;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (stickerManager)
};
