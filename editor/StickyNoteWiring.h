#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ContentsArea;
class Header;
class stickerManager;

/**
    What the sticky-note handlers reach: the content area (grid and grid viewport), the
    toolbar's sticky-note button, the editor the notes are bound to, and the two things the
    processor keeps for every window: the notes and the dropped picture. A lookup answers
    nullptr while its panel is not built.
*/
class StickyNoteWiringContext
{
public:
    virtual ~StickyNoteWiringContext() = default;

    virtual ContentsArea* findContentsArea() = 0;
    virtual Header& toolbar() = 0;

    /** The editor, whose language a note speaks and which a shown note is bound to. */
    virtual juce::AudioProcessorEditor* editorForNotes() = 0;

    /** The processor's sticky notes, kept across windows. */
    virtual stickerManager& stickers() = 0;

    /** The processor's dropped picture, which the grid paints behind its notes. */
    virtual juce::Image& droppedImage() = 0;
};

/**
    The editor's handlers of the sticky notes and of the grid's dropped picture.

    Sticky notes and the picture belong to the plug-in instance (the processor), not to a
    window: a note made on a clip comes back whenever that clip is shown again, in this or
    a later window, and the grid paints the last dropped picture behind its notes. Every
    note the grid shows is rebound to the editor showing it, so a kept note never reaches a
    closed window.

    Message thread only.
*/
class StickyNoteWiring final
{
public:
    explicit StickyNoteWiring (StickyNoteWiringContext& context);

    /** Binds the toolbar's sticky-note button and the grid's sticker and picture slots. */
    void bind();

    /** Makes a note for the shown clip, cascaded from the top-left corner of the visible
        grid by the number of notes already kept (of any clip). */
    void addStickyNote();

    /** Shows on the grid the kept notes of the shown clip, bound to this editor. */
    void restorePadStickers();

    /** Keeps a deep copy of a valid picture, or forgets the picture for a null one. */
    void setDroppedImage (const juce::Image& image);

    /** A deep copy of the kept picture; a null picture when none is kept. */
    juce::Image getDroppedImage() const;

    /** Takes every note off the grid (the window is closing); the notes stay kept. */
    void detachNotes();

private:
    StickyNoteWiringContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StickyNoteWiring)
};
