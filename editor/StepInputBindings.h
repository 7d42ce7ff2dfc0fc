#pragma once

#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Header;
class MidiRecorder;

/**
    What the step-input handlers reach: the toolbar, the grid, the shown pad's lock, the
    interface timer's restart flag, and the processor's step-input flag and the recorder
    that records the steps.
*/
class StepInputBindingsContext : public virtual EditorLookups
{
public:
    virtual Header& toolbar() = 0;

    /** Locks and repaints the pad of the clip the grid shows, if there is one. */
    virtual void lockShownPad() = 0;

    /** The editor's flag that makes the interface timer start a new step run. */
    virtual bool& stepInputRestart() = 0;

    /** The processor's step-input flag, kept for the next window. */
    virtual bool& stepInputFlag() = 0;

    /** The recorder that records the steps (the processor's second recorder). */
    virtual MidiRecorder& stepRecorder() = 0;
};

/**
    The step-input toggle of the toolbar.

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
    explicit StepInputBindings (StepInputBindingsContext& context);
    ~StepInputBindings();

    /** Sets the step-input button's click handler. */
    void bind();

    //==============================================================================
    void stepInputClicked();

    /** The bubble text for a step length in whole notes: "1/1" to "1/64" with the hot-key
        hint; empty for any other length. */
    static juce::String stepLengthBubble (float quantizeFraction);

private:
    StepInputBindingsContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepInputBindings)
};
