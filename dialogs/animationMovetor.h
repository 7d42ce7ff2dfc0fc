#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    Slides a component from a start position to a target on a 30 ms timer, without
    blocking the message thread. Each tick closes the fraction t = elapsed / 2000 ms of
    the remaining distance, so the component starts slowly, then closes in fast and lands
    exactly on the target no later than the first tick after two seconds.

    The position changes are posted to the message loop and do nothing when the mover or
    the moved component no longer exists. The mover is never added to a parent; its
    creator keeps it in an owned list and purges finished movers from a posted call, never
    inside `onFinished` (which may be raised from the mover's own timer callback).

    Message thread only.
*/
class animationMovetor : public juce::Component,
                         private juce::Timer
{
public:
    /** Milliseconds of wall-clock time; the default reads juce::Time. Tests inject one. */
    using Clock = std::function<juce::int64()>;

    /** Starts the move at once. Positions are in the moved component's parent
        coordinates; `moved` is not owned. */
    animationMovetor (juce::Component* moved, juce::Point<float> start, juce::Point<float> target,
                      Clock clock = {});
    ~animationMovetor() override;

    void paint (juce::Graphics&) override {}

    /** One step of the move; what the timer runs every `tickMs`. */
    void tick();

    /** True while the timer runs. */
    bool isMoving() const { return isTimerRunning(); }

    //==============================================================================
    /** Raised once, when the move has ended. */
    std::function<void()> onFinished;

    int tickMs = 30;
    juce::Point<float> current;
    juce::Point<float> target;
    int durationMs = 2000;
    juce::int64 startTimeMs = 0;
    juce::Component* movedComponent = nullptr;
    bool finished = false;

private:
    void timerCallback() override { tick(); }
    void postMove (bool isLastStep);
    void finish();

    Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (animationMovetor)
};
