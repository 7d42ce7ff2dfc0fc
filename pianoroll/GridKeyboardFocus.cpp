#include "pianoroll/GridKeyboardFocus.h"

namespace pianoroll
{
void keepKeysOnGrid (juce::Component& grid, bool isPress)
{
    // hasKeyboardFocus (true) also answers true when a child of the grid has the focus.
    if (! grid.getWantsKeyboardFocus() || ! grid.isShowing() || grid.hasKeyboardFocus (! isPress))
        return;

    if (! isPress && dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()) != nullptr)
        return;

    grid.grabKeyboardFocus();
}
} // namespace pianoroll
