#pragma once

#include <juce_core/juce_core.h>

class MidiClipButton;
class NoteGrid;

/**
    The editor's parts that most wiring units look up: the note grid and the clip pads.

    Each unit's context derives from this class virtually, so the editor answers every
    lookup once, under one name, whichever units ask. The pads come in pad order; pad n
    carries pad index n and the component ID config::componentIds::padPrefix + n.

    A lookup answers nullptr (or no pads) while its panel is not built; the asking handler
    then skips what needs it. Never keep a pad past the current call: a change of the pad
    count rebuilds them. Message thread only.
*/
class EditorLookups
{
public:
    virtual ~EditorLookups() = default;

    /** The note grid, or nullptr while the page holds none. */
    virtual NoteGrid* findNoteGrid() = 0;

    /** Every clip pad, in pad order; empty while the pad panel holds none. */
    virtual juce::Array<MidiClipButton*> findPads() = 0;

    /** The pad with this pad index, or nullptr. */
    MidiClipButton* findPad (int padIndex);
};
