#pragma once

#include "core/NoteGridEventModel.h"
#include "pianoroll/ViewportZoom.h"
#include "pianoroll/WorldCoordinate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The viewport of the piano roll: it shows the note grid (and, elsewhere, the timeline
    and the keyboard column) and turns the mouse wheel into scrolling and zooming.

    The wheel scrolls vertically, with Alt horizontally; with the command key it zooms
    vertically, and with Shift (or command and Alt together) it zooms horizontally around
    the pointer. The zoom steps themselves are the handlers of this record's zoomGridStepA
    and zoomGridStepB slots, which the content area binds; the current zoom comes from
    getGridZoom and every wheel zoom is announced through applyWheelZoom, both bound by
    the editor. Without those two the wheel does not zoom.

    The viewport never owns what it shows. Message thread only.
*/
class CustomViewport final : public juce::Viewport,
                             public NoteGridEventModel,
                             public WorldCoordinate
{
public:
    /** Builds the viewport with grey scroll-bar thumbs. */
    CustomViewport();
    ~CustomViewport() override;

    /** Raised with the view position (x, y) in content pixels whenever the view moves.
        Empty until the owner binds it. */
    std::function<void (int, int)> onViewMoved;

    /** The view position last seen by resized() or visibleAreaChanged(), in content pixels. */
    juce::Point<int> lastViewPosition;

    /** What the wheel does with exactly these modifier keys and mouse buttons held. Any
        combination not listed scrolls vertically. */
    static ViewportZoom::WheelAction wheelActionFor (const juce::ModifierKeys& mods) noexcept;

    //==============================================================================
    // juce::Viewport
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

private:
    void zoomVertically (float deltaY);
    void zoomHorizontally (const juce::MouseEvent& e, float deltaY);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomViewport)
};
