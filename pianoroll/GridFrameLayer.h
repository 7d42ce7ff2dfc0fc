#pragma once

#include "pianoroll/GridBackgroundPainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class NoteButton;

/**
    Paints the note grid's background and its note buttons as one frame.

    JUCE paints every child through its own clip and a blit that builds an edge table,
    which for a whole clip of ten thousand notes costs more than the pixels. Here the
    grid's paint writes its rows and time lines straight into a frame image, copies each
    note's stored picture into it row by row, and draws the frame once; the buttons whose
    pictures went in are marked so that their own paint in the same pass draws nothing.

    The result is the same pixels as painting the background and then every child in
    order: a note goes into the frame only when no earlier child left to JUCE (another
    kind of child, a transformed or translucent button) overlaps it, so nothing that was
    painted under a note ends up over it.

    Used only where it paints the same pixels: an unscaled context and an opaque
    background; otherwise paint() returns false and the grid paints as before.
    Message thread only.
*/
class GridFrameLayer final
{
public:
    GridFrameLayer() = default;

    /** Paints `grid`'s background and what it can of its note buttons into `g`. False,
        with nothing painted and no button marked, when it cannot paint the same pixels. */
    bool paint (juce::Graphics& g, juce::Component& grid, GridBackgroundPainter& background,
                const GridBackgroundPainter::State& state);

    /** Clears the marks of buttons whose paint did not run in this pass. Call once the
        grid's children are painted. */
    void endPass();

    /** The buttons whose pictures are in the frame of the pass under way, in child order;
        empty before the grid's paint, when it painted without the frame, and after endPass(). */
    const std::vector<NoteButton*>& getNotesInFrame() const noexcept { return notesInFrame; }

    /** Frames larger than this (a snapshot of a whole large grid) are painted as before, so
        the kept frame image stays small. */
    static constexpr int maxFramePixels = 2560 * 1600;

private:
    /** Collects the buttons that can go into the frame, in child order. False when a visible
        child has a transform (its painted area is not its bounds). */
    bool collectNotes (juce::Component& grid, juce::Rectangle<int> area);

    void copyPicture (juce::Image::BitmapData& frame, juce::Rectangle<int> area, NoteButton& button);

    juce::Image frameImage;
    juce::Image unstored;
    std::vector<NoteButton*> notesInFrame;
    std::vector<juce::Rectangle<int>> leftToJuce;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridFrameLayer)
};
