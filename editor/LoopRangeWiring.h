#pragma once

#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class NoteGrid;
class NoteGridEventModel;
class PalvestrumAudioProcessor;
class TimeLineBar;

/**
    What the loop-range handlers reach besides the processor: the grid, the pads, the
    timeline with its loop-area flag and the pad panel's record, whose setLoopRange every
    pad raises when it is pressed.
*/
class LoopRangeWiringContext : public virtual EditorLookups
{
public:
    virtual TimeLineBar& timeline() = 0;
    virtual NoteGridEventModel& padPanelRecord() = 0;
};

/**
    The one owner of the loop range and its timeline flag. A range dragged on the
    timeline, or a flag dragged, becomes the processor's loop range (which playback wraps
    at) and the loop range of the pad the grid shows; a pressed pad hands its own range
    back, which is stored and placed as the flag; a zoom step places the flag again; a
    press on a flag moves the play cursor to it and shows the time there; the grid reads
    the range and the flag's pixel edges. Other units change the range only through this
    one (setLoopRange).

    Ranges are whole ticks: start and end are truncated, and the range is on only when
    they differ. The handlers capture this object, which the editor owns and which outlives
    the timeline, the pads and the grid it binds. Message thread only; the processor's
    range fields are atomics that the audio thread reads.
*/
class LoopRangeWiring final
{
public:
    LoopRangeWiring (PalvestrumAudioProcessor& processor, LoopRangeWiringContext& context);
    ~LoopRangeWiring();

    /** Binds the timeline's range and zoom callbacks and its setLoopRange slot, the flag's
        press and range callbacks (the range one a copy of the timeline's), the pad panel's
        setLoopRange (which the pads copy when they are bound), and the grid's
        isLoopRangeOn and getPlayPositionParts. */
    void bind();

    /** Stores a loop range in the processor: whole ticks, on when they differ. The flag is
        cleared first, so playback never pairs the new flag with an old end. */
    static void storeLoopRange (PalvestrumAudioProcessor& processor, double start, double end);

    /** The time, in seconds, at pixel `x` of a clip of `clipTicks` ticks spanning 240 px at
        zoom 1; nothing when the zoom, the tempo, the resolution or the speed is not
        positive. */
    static std::optional<double> secondsAtX (int x, float zoomX, int clipTicks, int ticksPerQuarter, int tempo,
                                             float speedFactor) noexcept;

    //==============================================================================
    // Handlers, named after their slots.

    /** A range chosen on the timeline or by a flag drag: the processor's range, then the
        grid's pad keeps it as its own. */
    void onLoopRangeSelected (double start, double end);

    /** The timeline's setLoopRange: pad `padIndex` keeps the range as its own. */
    void setPadLoopRange (int padIndex, double start, double end);

    /** The pads' setLoopRange: stores the range in the processor and shows the flag over
        it at the grid's zoom; a range of no length hides the flag. A timeline without a
        clip length keeps the flag where it is. */
    void setLoopRange (double start, double end);

    /** After a zoom step: the flag is placed again for the kept range. */
    void onZoomChanged();

    /** A flag pressed at timeline pixel `x`: the play cursor moves there, playback returns
        there, and the run-time display shows the time at `x`. */
    void onFlagPressed (int x);

    /** The processor's range and the flag's left and right pixel edge while the flag shows;
        all zero while it is hidden. */
    void getLoopRangeParts (double& start, double& end, int& x, int& right);

private:
    PalvestrumAudioProcessor& processor;
    LoopRangeWiringContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopRangeWiring)
};
