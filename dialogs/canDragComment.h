#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
/**
    The frame of the small floating dialogs: a dark panel with a white rounded rim, a
    title band with an optional title text, a bottom band with the logo in its right
    corner, and a close button at the top right. The whole panel follows a drag with the
    left mouse button, also beyond its parent's edges; presses on child controls go to the
    children.

    Derived dialogs lay out their controls in the content area between the two bands
    (`titleHeight` and `bottomHeight`). The owner makes, sizes, places and deletes the
    dialog; closing only hides it and then raises `onClose`.

    Message thread only.
*/
class canDragComment : public juce::Component
{
public:
    /** Builds the close button and the logo; sets no size. */
    canDragComment();
    ~canDragComment() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** What the close button does: hides the dialog, then raises `onClose` when bound. */
    void closeDialog();

    //==============================================================================
    /** Drawn in the title band; empty draws nothing. */
    juce::String title;

    juce::ImageButton closeButton;

    /** Drawn in the bottom right corner when the dialog is at least 4 pixels wider. */
    juce::Image logoImage;

    /** Where inside the dialog the left button last went down. */
    juce::Point<int> dragOffset;

    int titleHeight = 30;
    int bottomHeight = 40;

    /** Raised after the close button hid the dialog; may delete the dialog only through a
        posted call. */
    std::function<void()> onClose;

protected:
    /** Top of the content area: the title band's height, at most the dialog's. */
    int contentTop() const;

    /** Height of the content area between the bands; 0 when the bands fill the dialog. */
    int contentHeight() const;

    /** Half the width, truncated: the left column of two-column layouts. */
    int halfWidth() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (canDragComment)
};
} // namespace config
