#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Header;
class NoteGrid;
class PalvestrumAudioProcessor;

/**
    The step-input toggle of the toolbar and the channel filter's stepping keys.

    Step input and REC exclude each other: switching step input on disarms REC first. On,
    it stops the grid's playback, puts the play cursor at the start, arms the second
    recorder, locks the shown pad and names the step length in a bubble; off, it disarms
    the second recorder and throws its notes away (the pad stays locked). The toggle does
    not flip itself on a click: the handler sets it and the processor's flag.
    Message thread only.
*/
class StepInputBindings final
{
public:
    /** What the handlers reach besides the processor. */
    struct Context
    {
        Header& toolbar;
        /** The note grid, or nullptr while none is built. */
        std::function<NoteGrid*()> findNoteGrid;
        /** Locks and repaints the pad of the clip the grid shows, if there is one. */
        std::function<void()> lockShownPad;
        /** The editor's flag that makes the interface timer start a new step run. */
        bool& stepInputRestart;
        /** The piano roll's channel-filter combo box (items "1" to "16"), or nullptr. */
        std::function<juce::ComboBox*()> findChannelFilterBox;
        /** Shows only the notes of the filter channel while the filter is on (may be empty). */
        std::function<void()> applyChannelFilter;
    };

    StepInputBindings (PalvestrumAudioProcessor& processor, Context context);
    ~StepInputBindings();

    /** Sets the step-input button's click handler and the grid's channel-stepping slot. */
    void bind (NoteGrid* grid);

    //==============================================================================
    void stepInputClicked();

    /** Moves the channel filter to the next channel (up) or the previous one, wrapping
        between 16 and 1. */
    void stepFilterChannel (bool up);

    /** The channel after `channel` going up or down; 0 (no number) counts as below 1. */
    static int nextFilterChannel (int channel, bool up) noexcept;

    /** The bubble text for a step length in whole notes: "1/1" to "1/64" with the hot-key
        hint; empty for any other length. */
    static juce::String stepLengthBubble (float quantizeFraction);

private:
    PalvestrumAudioProcessor& processor;
    Context context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepInputBindings)
};
