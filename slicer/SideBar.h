#pragma once

#include "core/NoteGridEventModel.h"
#include "pianoroll/CustomViewport.h"
#include "slicer/KeyBoardPanel.h"
#include "slicer/SideBarTop.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The column at the left of the note grid: the logo box on top, as tall as the grid's
    timeline strip, and below it the keyboard in a viewport without scroll bars, so every
    key sits level with its grid row.

    The keyboard follows the grid only through this record's two slots, which the page
    raises with the grid's values: setKeyboardViewPosition (x, y in content pixels) moves
    the keyboard's view, syncKeyboardZoom (horizontal, vertical) gives the keyboard the
    grid's zoom and height (128 rows of 20 · vertical pixels). A layout keeps the keyboard's
    current zoom and view position; only the very first one shows the keyboard from its top
    row. Where the grid scrolls beyond its lowest row (the room of its horizontal scroll
    bar), the keyboard grows blank room below its lowest key to follow.

    The viewport takes no mouse clicks, so mouse actions over the keyboard reach the
    column itself. Message thread only.
*/
class SideBar final : public juce::Component,
                      public NoteGridEventModel
{
public:
    /** Builds the logo box, the keyboard and the viewport and binds the two slots above. */
    SideBar();
    ~SideBar() override;

    /** Height of the logo box, equal to the grid's timeline strip, in pixels. */
    static constexpr int topBoxHeightPx = 50;

    //==============================================================================
    /** The logo box. */
    SideBarTop topBox;

    /** The keyboard; shown by the viewport, which does not own it. Declared before the
        viewport so it outlives it. */
    KeyBoardPanel keyboard;

    /** Shows the keyboard; never scrolls by itself. */
    CustomViewport viewport;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void moveKeyboardView (int x, int y);
    void applyKeyboardZoom (float horizontal, float vertical);

    /** The keyboard's view position: how far its top lies above the view. */
    int currentViewY() const noexcept;

    /** Shows the keyboard from `viewY` down, at its current zoom, as wide as the column. */
    void placeKeyboard (int viewY);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideBar)
};
