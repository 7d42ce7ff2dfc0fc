/*
 * Creates sticky notes, binds their callbacks, and moves them on and off the grid. The list in
 * stickerManager owns the notes, while the grid only displays them, so taking a note off the grid
 * does not delete it. A note's visible flag tells open from closed: closing clears it, showing and
 * zooming skip notes without it, and deleteClosedNotes removes them. The flag is separate from
 * being on the grid, so open notes of other clips keep it while detached.
 */
#include "dialogs/StickyNotes.h"

#include "core/stickerManager.h"
#include "dialogs/DialogFrame.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "dialogs/canDragComment2.h"

#include <cmath>

namespace stickyNotes
{
namespace
{
    void detach (juce::Component& note)
    {
        if (auto* parent = note.getParentComponent())
            parent->removeChildComponent (&note);
    }

    int scaled (int coordinate, double factor, bool roundUp)
    {
        // 15 * 1.5 = 22.5 gives 22, or 23 when rounding up. The cast cuts towards zero, so a
        // negative coordinate gives the same result either way.
        const auto value = coordinate * factor;
        return (int) (roundUp ? std::ceil (value) : value);
    }
}

juce::Point<int> cascadePosition (juce::Point<int> origin, int notesInList)
{
    return origin + juce::Point<int> (cascadeStepX * notesInList, cascadeStepY * notesInList);
}

canDragComment2* createNote (stickerManager& stickers, juce::Component& grid, juce::AudioProcessorEditor* editor,
                             juce::Point<int> visibleOrigin, int clipIndex, int noteIdMark)
{
    // The list is counted before the new note joins it: the first note sits at the origin itself,
    // the third is 40 pixels right and 6 down.
    const auto position = cascadePosition (visibleOrigin, stickers.notes.size());
    const auto caption = config::utils::interfaceText (dialogFrame::languageOf (editor), "246");

    auto* note = new canDragComment2 (editor, clipIndex, noteIdMark, position, caption, caption,
                                      juce::Colours::white, juce::Colours::white, juce::Colours::black);
    stickers.notes.add (note);
    bindNote (stickers, *note, editor);
    grid.addAndMakeVisible (note);
    note->setBounds (note->boundsForFoldState());
    return note;
}

void bindNote (stickerManager& stickers, canDragComment2& note, juce::AudioProcessorEditor* editor)
{
    note.setLanguage (dialogFrame::languageOf (editor));

    // Captures nothing and works on the note passed in, so no editor or grid has to outlive the
    // binding. The bounds must be set here because the note only flips its fold state.
    note.onFold = [] (canDragComment2* folded)
    {
        folded->setBounds (folded->boundsForFoldState());
        folded->toFront (false);
    };

    // The close button's click is still running when this is raised: take the note off
    // the grid now, delete it later. The note is owned by `stickers`, so while the posted
    // call finds the note alive the list is alive too.
    note.onClose = [&stickers] (canDragComment2* closed)
    {
        detach (*closed);

        juce::Component::SafePointer<juce::Component> guard (closed);
        juce::MessageManager::callAsync ([guard, &stickers]
        {
            // One call deletes every hidden note. If two notes close before the message loop runs,
            // the first call deletes both and the second finds its guard null.
            if (guard != nullptr)
                deleteClosedNotes (stickers);
        });
    };
}

canDragComment2* noteAt (stickerManager& stickers, int index)
{
    // An index out of range yields null from the array, and the cast passes null through.
    return dynamic_cast<canDragComment2*> (stickers.notes[index]);
}

void showNotesOfClip (stickerManager& stickers, juce::Component& grid, int clipIndex)
{
    // Walks the owning list rather than the grid's children, so removing a child does not disturb
    // the loop, and other components on the grid stay.
    for (auto* note : stickers.notes)
        if (note->getParentComponent() == &grid)
            grid.removeChildComponent (note);

    for (int i = 0; i < stickers.notes.size(); ++i)
    {
        auto* note = noteAt (stickers, i);

        // A closed note that still waits for its posted deletion has its flag off and is not
        // brought back.
        if (note != nullptr && note->isVisible() && note->clipIndex == clipIndex)
        {
            grid.addAndMakeVisible (note);
            note->setBounds (note->boundsForFoldState());
        }
    }
}

void detachAll (stickerManager& stickers)
{
    for (auto* note : stickers.notes)
        detach (*note);
}

bool followZoom (stickerManager& stickers, bool horizontal, double factor, bool& roundUp)
{
    bool moved = false;

    for (int i = 0; i < stickers.notes.size(); ++i)
    {
        auto* note = noteAt (stickers, i);

        // Notes of other clips are scaled too, although they are off the grid, so they are in the
        // right place when their clip is shown again.
        if (note == nullptr || ! note->isVisible())
            continue;

        if (horizontal)
            note->position.x = scaled (note->position.x, factor, roundUp);
        else
            note->position.y = scaled (note->position.y, factor, roundUp);

        note->setBounds (note->position.x, note->position.y, note->getWidth(), note->getHeight());
        moved = true;
    }

    // Flipped once per pass, after the loop, so all notes in one zoom step round the same way.
    // Zooming 15 by 1.5 truncates to 22, and zooming back gives 14.67, which rounds up to 15;
    // truncating twice would lose a pixel.
    if (moved)
        roundUp = ! roundUp;

    return moved;
}

void deleteClosedNotes (stickerManager& stickers)
{
    // Runs backwards because a removal shifts the later entries down.
    for (int i = stickers.notes.size(); --i >= 0;)
        if (! stickers.notes.getUnchecked (i)->isVisible())
            stickers.notes.remove (i, true);
}
} // namespace stickyNotes
