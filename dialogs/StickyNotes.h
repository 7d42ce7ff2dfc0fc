#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class canDragComment2;
class stickerManager;

/**
    The editor's side of the sticky notes: making a note, showing the notes of the clip on
    the grid, folding, closing and following a zoom. The notes live in the processor's
    stickerManager and outlive any editor, so every callback bound here acts on the grid
    that holds the note at that moment and on the list, never on a closed window.

    Message thread only.
*/
namespace stickyNotes
{
/** Horizontal and vertical step between notes made one after another. */
inline constexpr int cascadeStepX = 20;
inline constexpr int cascadeStepY = 3;

/** Where a new note goes: `origin` (5 pixels in from the visible grid's top-left corner,
    in grid coordinates) moved one cascade step per note already in the list, whatever
    clip those notes belong to. */
juce::Point<int> cascadePosition (juce::Point<int> origin, int notesInList);

/** Makes a note for `clipIndex` at the cascade position, titled and texted "Click edit"
    in the editor's language, appends it to `stickers`, binds it (bindNote), adds it
    visible to `grid` and sizes it 100 x 80. Returns the note (owned by `stickers`). */
canDragComment2* createNote (stickerManager& stickers, juce::Component& grid, juce::AudioProcessorEditor* editor,
                             juce::Point<int> visibleOrigin, int clipIndex, int noteIdMark);

/** Binds the note's fold and close callbacks and its language to the current editor;
    also what a reopened editor does for every kept note. */
void bindNote (stickerManager& stickers, canDragComment2& note, juce::AudioProcessorEditor* editor);

/** The note's list entry, or null for a component that is not a sticky note. */
canDragComment2* noteAt (stickerManager& stickers, int index);

/** Takes every note off `grid`, then adds back, visible, the shown notes whose clip is
    `clipIndex`, at their kept positions and fold states. */
void showNotesOfClip (stickerManager& stickers, juce::Component& grid, int clipIndex);

/** Takes every note off whatever component holds it (the editor is closing). The notes
    keep their visible flags, positions and texts. */
void detachAll (stickerManager& stickers);

/** Moves the shown notes' x (horizontal) or y coordinate by `factor`, truncating, or
    rounding up when `roundUp` is set. When at least one note moved, `roundUp` is
    inverted, so the rounding alternates from one zoom step to the next and repeated
    zooming does not drift one way. Returns whether a note moved. */
bool followZoom (stickerManager& stickers, bool horizontal, double factor, bool& roundUp);

/** Deletes, newest first, every note of the list whose visible flag is off. Notes of
    other clips that are merely off the grid stay. */
void deleteClosedNotes (stickerManager& stickers);
} // namespace stickyNotes
