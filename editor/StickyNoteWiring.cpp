#include "editor/StickyNoteWiring.h"

#include "core/PluginProcessor.h"
#include "dialogs/StickyNotes.h"
#include "dialogs/canDragComment2.h"
#include "editor/Header.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/ContentsArea.h"

namespace
{
/** New notes start this far in from the visible grid's top-left corner. */
constexpr int visibleInsetPx = 5;

int shownClipOf (const NoteGrid& grid)
{
    return grid.params[pianoroll::paramIndex (pianoroll::ClipParam::clipIndex)];
}
} // namespace

StickyNoteWiring::StickyNoteWiring (PalvestrumAudioProcessor& processorToUse, GridViewContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

void StickyNoteWiring::bind()
{
    context.toolbar().stickyNoteButton.onClick = [this] { addStickyNote(); };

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
    const auto origin = grid.getLocalPoint (&area->gridViewport, juce::Point<int> (visibleInsetPx, visibleInsetPx));
    stickyNotes::createNote (processor.stickers, grid, context.editorForNotes(), origin, shownClipOf (grid),
                             grid.noteButtonManager.getMaxID());
}

void StickyNoteWiring::restorePadStickers()
{
    auto* area = context.findContentsArea();
    if (area == nullptr)
        return;

    for (int i = 0; i < processor.stickers.notes.size(); ++i)
        if (auto* note = stickyNotes::noteAt (processor.stickers, i))
            stickyNotes::bindNote (processor.stickers, *note, context.editorForNotes());

    stickyNotes::showNotesOfClip (processor.stickers, area->grid, shownClipOf (area->grid));
}

void StickyNoteWiring::setDroppedImage (const juce::Image& image)
{
    processor.droppedImage = image.isValid() ? image.createCopy() : juce::Image();
}

juce::Image StickyNoteWiring::getDroppedImage() const
{
    return processor.droppedImage.isValid() ? processor.droppedImage.createCopy() : juce::Image();
}

void StickyNoteWiring::detachNotes()
{
    stickyNotes::detachAll (processor.stickers);
}
