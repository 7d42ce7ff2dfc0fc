#pragma once

#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/**
    The play cursor: a green line, two pixels wide and as tall as the grid, that the grid
    and the editor's play clock move along the time axis.

    The line takes no mouse events: a press on it reaches whatever lies beneath, a note or
    the grid itself, so a note under the resting line (at the clip's start) can still be
    clicked and dragged. Its record is not bound by anyone; it is inherited so that the line
    can be treated like the grid's other children.

    The line also carries the animation state of the editor's play clock, which is its only
    writer; whether playback runs, and its position in seconds, live on the grid. Message
    thread only, except `cursorX`, which the clock may read from elsewhere.
*/
class playCursor final : public juce::Component,
                         public NoteGridEventModel
{
public:
    playCursor();

    //==============================================================================
    // Animation state of the play clock

    /** Cursor position in grid pixels, written by the play clock. */
    std::atomic<float> cursorX { 0.0f };

    /** `cursorX` truncated; the line is drawn there. */
    juce::int32 cursorXInt = 0;

    /** Seconds between the last two ticks of the play clock. */
    double elapsedSeconds = 0.0;

    /** Seconds gathered since the cursor last moved. */
    double stepSeconds = 0.0;

    /** Seconds gathered since the cursor started. */
    double totalSeconds = 0.0;

    /** The play position has been derived from the cursor position since the last start. */
    bool isStarted = false;

    /** Right edge, in grid pixels, of the page the view was last turned to. */
    double pageScroll = 0.0;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (playCursor)
};
