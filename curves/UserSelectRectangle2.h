#pragma once

#include "pianoroll/UserSelectRectangle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <mutex>

namespace juce { class AudioProcessorEditor; }
namespace config { class Languge; }

/**
    The rubber band of the curve panel. The panel shows and sizes it on a right-button
    drag and selects the markers it touches; once shown, the band itself can be dragged:
    plainly it moves horizontally, with Cmd vertically, with Shift freely, and with
    Shift+Cmd a snapshot of its area follows the mouse and the selected markers are copied
    to the drop place. Its colour slowly cycles through the hues.

    The band does not know the markers: every effect on them goes through the callbacks
    the curve window binds. Message thread only.
*/
class UserSelectRectangle2 final : public config::UserSelectRectangle,
                                   private juce::Timer
{
public:
    /** Fill opacity 0.3, the hue timer running. `editor` gives the language service of
        the context menu's text (it may be null in tests). */
    explicit UserSelectRectangle2 (juce::AudioProcessorEditor* editor);
    ~UserSelectRectangle2() override;

    /** Drag modes passed to `onDragStep`. */
    enum DragMode
    {
        horizontalOnly = 0,
        verticalOnly = 1,
        free = 2
    };

    /** The mouse-down position in the band's own coordinates. */
    juce::Point<int> grabPosition;

    /** The mouse-down position in the parent minus the band's top-left in the parent. */
    juce::Point<int> grabOffset;

    /** A Shift+Cmd copy-drag is under way. */
    bool isCopyDragging = false;

    /** The curve panel's mutex, held around `onDragStep`; not owned. */
    std::mutex* mutex = nullptr;

    /** One plain drag step (dx, dy, mode): dx and dy are the negated mouse movement of the
        step. Raised with `mutex` held: the handler must not lock it. */
    std::function<void (int, int, int)> onDragStep;

    /** Every mouse-up on the band, after the copy-drag callbacks. */
    std::function<void()> onRectangleReleased;

    /** End of a copy-drag: grab position − release position. */
    std::function<void (juce::Point<int>)> onCopyDrop;

    /** The copy-drag moved: the snapshot's new top-left in the parent. */
    std::function<void (juce::Point<int>)> onCopyDragMoved;

    /** A copy-drag started (the band's bounds, true) or ended ((0, 0, w, h), false). */
    std::function<void (juce::Rectangle<int>, bool)> onCopyDragState;

    /** Raised last when a copy-drag ends. */
    std::function<void()> onCopyDragFinished;

    /** Shows the band's context menu; by default a one-item pop-up menu ("Paste"), whose
        choice does nothing. Replaceable so tests need no display. */
    std::function<void (juce::PopupMenu)> showContextMenu;

    //==============================================================================
    // juce::Component
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** Hue step per tick, in turns, and the tick. */
    static constexpr float hueStepPerTick = 0.01f;
    static constexpr int hueTimerMs = 41;

    /** One tick of the colour cycle (public so a test can step it). */
    void timerCallback() override;

private:
    config::Languge* language = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSelectRectangle2)
};
