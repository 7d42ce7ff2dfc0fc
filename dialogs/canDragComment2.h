#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include "dialogs/stickerButton.h"

#include <functional>

namespace config { class Languge; }

/**
    A sticky note pinned on the piano-roll grid: a title strip with the title, a fold
    button and a close button, and a body text below it. Both texts are edited in place by
    a single click; a press-and-drag anywhere on the note, its labels included, moves it.

    The note belongs to one clip (`clipIndex`) and is owned by the processor's
    stickerManager, so it outlives the editor that made it; the callbacks act on whatever
    grid holds the note at the time (see StickyNotes for the editor's side).

    Closing hides the note and raises `onClose`; the note must not be deleted inside that
    call (the click is still running), only from a posted call.

    Message thread only.
*/
class canDragComment2 : public juce::Component,
                        private juce::Label::Listener
{
public:
    /** `editor` is seen only as the language service (may be null). `position` is the
        top-left corner in grid coordinates. The two first colours are kept, not used;
        `frameColour` draws the border and the separator. Sets no size. */
    canDragComment2 (juce::AudioProcessorEditor* editor, int clipIndex, int noteIdMark, juce::Point<int> position,
                     const juce::String& title, const juce::String& text,
                     juce::Colour spareColour1, juce::Colour spareColour2, juce::Colour frameColour);
    ~canDragComment2() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Points the fold tooltip at another editor's language service (a reopened editor). */
    void setLanguage (config::Languge* newLanguage);

    /** The bounds the note has at `position` in its current fold state. */
    juce::Rectangle<int> boundsForFoldState() const;

    //==============================================================================
    config::Languge* language = nullptr;

    int clipIndex = 0;
    int noteIdMark = 0;
    int foldedHeight = 24;
    int openHeight = 80;
    int noteWidth = 100;

    /** Top-left corner in grid coordinates; follows dragging and zooming. */
    juce::Point<int> position;

    juce::String title;
    juce::String text;

    juce::ImageButton closeButton;
    stickerButton foldButton;
    juce::Label titleLabel;
    juce::Label textLabel;

    juce::Point<int> dragOffset;

    /** Height of the title strip. */
    int stripHeight = 24;

    juce::Colour frameColour;
    bool folded = false;

    /** Raised with the note after its close button hid it. */
    std::function<void (canDragComment2*)> onClose;

    /** Raised with the note after its fold button inverted `folded`. */
    std::function<void (canDragComment2*)> onFold;

private:
    void labelTextChanged (juce::Label* label) override;

    juce::Colour spare1, spare2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (canDragComment2)
};
