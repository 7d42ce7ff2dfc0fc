#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace config { class Languge; }

/**
    The look and the drag behaviour shared by the small floating dialogs: a white rounded
    rim around a black body, a window-coloured content area between a title band and a
    bottom band, the three-frame close picture, and left-button dragging that follows the
    mouse exactly, without a limit to the parent's area.

    Plain functions so each frame class keeps only its own fields and layout. Message
    thread only.
*/
namespace dialogFrame
{
/** Rounded corner of the rim and of the body. */
inline constexpr float cornerSize = 9.0f;

/** Gives `button` the close picture: the middle third of "Close_Image_png" as normal image
    (and at 0.7 opacity under the mouse), the right third while pressed. The button takes
    the picture's size. Leaves the button as it is when the resource is missing. */
void setCloseImages (juce::ImageButton& button);

/** Paints the rim, the black body and the content area between a title band of
    min(titleHeight, height) and a bottom band of bottomHeight, in the look-and-feel's
    window background colour of `component`. */
void paintFrame (juce::Graphics& g, const juce::Component& component, int titleHeight, int bottomHeight);

/** The language service behind an editor (a cross-cast); null for a null editor or an
    editor that is not one. */
config::Languge* languageOf (juce::Component* editor);

/** A press with the left button stores where inside `dialog` it went down (both points in
    top-level coordinates) and returns true; any other press changes nothing. */
bool startDrag (const juce::Component& dialog, const juce::MouseEvent& event, juce::Point<int>& dragOffset);

/** A drag with the left button moves `dialog` so the pressed point stays under the mouse
    and returns its new top-left corner in the parent's coordinates; any other drag
    changes nothing and returns the current position. */
juce::Point<int> continueDrag (juce::Component& dialog, const juce::MouseEvent& event, juce::Point<int> dragOffset);
} // namespace dialogFrame
