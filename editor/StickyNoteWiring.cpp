/*
 * Connects the toolbar's sticky-note button and the grid's sticker and picture slots to data that
 * outlives the window. Handlers look up the content area anew and do nothing while it is absent.
 * The clip index in the grid's parameters decides which notes appear.
 */
#include "editor/StickyNoteWiring.h"

#include "core/stickerManager.h"
#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"
#include "editor/Header.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/ContentsArea.h"

namespace
{
/** New notes start this far in from the visible grid's top-left corner. */
constexpr int visibleInsetPx = 5;

using pianoroll::ClipParam;
using pianoroll::clipParam;
} // namespace

StickyNoteWiring::StickyNoteWiring (StickyNoteWiringContext& contextToUse)
    : context (contextToUse)
{
}

void StickyNoteWiring::bind()
{
    context.toolbar().stickyNoteButton.onClick = [this] { addStickyNote(); };

    // Without a content area only the toolbar button gets bound, so the grid's slots need another
    // bind() once the area exists.
    if (auto* area = context.findContentsArea())
    {
        area->grid.gridCommandT = [this] { restorePadStickers(); };
        area->grid.setDroppedImage = [this] (const juce::Image& image) { setDroppedImage (image); };
        area->grid.getDroppedImage = [this] { return getDroppedImage(); };
    }
}

void StickyNoteWiring::addStickyNote()
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return;

    auto& grid = area->grid;
    // Converts from viewport to grid coordinates: with the grid scrolled by (200, 80), the inset
    // point (5, 5) becomes (205, 85).
    const auto origin = grid.getLocalPoint (&area->gridViewport, juce::Point<int> (visibleInsetPx, visibleInsetPx));
    stickyNotes::createNote (context.stickers(), grid, context.editorForNotes(), origin, clipParam (grid.params, ClipParam::clipIndex),
                             grid.noteButtonManager.getMaxID());
}

void StickyNoteWiring::restorePadStickers()
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return;

    // Rebinds the kept notes of other clips too, and before any are shown, so a displayed note
    // already belongs to this editor.
    for (int i = 0; i < context.stickers().notes.size(); ++i)
        if (auto* note = stickyNotes::noteAt (context.stickers(), i))
            stickyNotes::bindNote (context.stickers(), *note, context.editorForNotes());

    stickyNotes::showNotesOfClip (context.stickers(), area->grid, clipParam (area->grid.params, ClipParam::clipIndex));
}

void StickyNoteWiring::setDroppedImage (const juce::Image& image)
{
    // Copying a juce::Image only shares its pixels; createCopy() keeps later drawing on the
    // caller's image out of the kept one.
    context.droppedImage() = image.isValid() ? image.createCopy() : juce::Image();
}

juce::Image StickyNoteWiring::getDroppedImage() const
{
    const auto& kept = context.droppedImage();
    return kept.isValid() ? kept.createCopy() : juce::Image();
}

void StickyNoteWiring::detachNotes()
{
    stickyNotes::detachAll (context.stickers());
}
