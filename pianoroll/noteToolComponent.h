#pragma once

#include "core/Languge3.h"
#include "pianoroll/MyTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

/**
    The note tool strip: a small floating panel on the grid in which the user types how many
    equal pieces the selected notes are split into.

    While it is shown, the grid listens to `countField` and previews the split at every
    change; Confirm makes the pieces the clip's notes, Cancel brings back the notes that were
    being split, and the close picture cancels and hides the strip. The strip knows nothing
    of the grid's notes: the preview's grid-side steps are the callbacks below, which the
    grid binds once (the constructor of NoteSplitPreview does it). The left button drags the strip
    anywhere over its parent.

    The grid adds the strip as a hidden child and gives it its position and size (180 × 100).
    Message thread only.
*/
class noteToolComponent final : public juce::Component,
                                public config::Languge3
{
public:
    /** Builds the strip and binds the three click actions. `language` (not owned, may be
        null) gives the caption and button texts. */
    explicit noteToolComponent (config::Languge* language);

    /** Takes the children off, last to first, before the members go. */
    ~noteToolComponent() override;

    //==============================================================================
    // Click actions (also reachable without a click, e.g. by the grid's Enter key)

    /** Hides the strip and discards the preview (runs the cancel action). */
    void close();

    /** Ends the preview by keeping its pieces: with a count of 0 in the field acts as
        close(); otherwise runs `onConfirmPieces`, hides the strip, puts "0" back into the
        field without telling its listeners, then runs `onConfirmed`. */
    void confirm();

    /** Discards the preview (`onCancelPreview`) and puts "0" back into the field without
        telling its listeners; the strip stays shown. */
    void cancel();

    //==============================================================================
    // Grid-side steps, bound by the grid. An unbound callback is skipped.

    /** Makes the preview's pieces the selected notes of the clip and removes the notes that
        were split. */
    std::function<void ()> onConfirmPieces;

    /** Runs after the strip has been hidden by confirm(): focus back to the grid, undo
        snapshot of the clip. */
    std::function<void ()> onConfirmed;

    /** Restores the notes that were being split and deletes the preview's pieces. */
    std::function<void ()> onCancelPreview;

    //==============================================================================
    // Children, in the order they are added.

    juce::Label splitLabel;
    MyTextEditor countField;
    juce::ImageButton closeButton;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;

    /** Where the strip was grabbed, relative to its top-left corner. */
    juce::Point<int> dragOffset;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::String textFor (const char* textId) const;
    void loadCloseImages();
    void resetCountSilently();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (noteToolComponent)
};
