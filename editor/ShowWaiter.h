#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    Waits, without blocking the message thread, for a component to be ready (by default:
    showing), then runs an action once.

    It checks at once and then every `stepMs`, and gives up once `limitMs` have passed
    since start(); the action is told whether the component showed. The owner keeps the
    waiter as a member, so nothing runs once the owner is gone. The component is found
    anew at every check through `findTarget`, which may answer nullptr (not built yet).
    Message thread.
*/
class ShowWaiter final : private juce::Timer
{
public:
    /** `isReady` tells when the wait is over; empty means juce::Component::isShowing. */
    ShowWaiter (std::function<juce::Component*()> findTarget, std::function<void (bool showed)> action,
                std::function<bool (juce::Component&)> isReady = {});
    ~ShowWaiter() override;

    /** Starts waiting; the clock is injectable for tests. */
    void start (int stepMs, int limitMs, std::function<juce::int64()> nowMs = [] { return juce::Time::currentTimeMillis(); });

    bool isWaiting() const noexcept { return isTimerRunning(); }

    /** One check, as the timer makes it; public so tests need not wait for the timer. */
    void check();

private:
    void timerCallback() override { check(); }

    std::function<juce::Component*()> findTarget;
    std::function<void (bool)> action;
    std::function<bool (juce::Component&)> isReady;
    std::function<juce::int64()> clock;
    juce::int64 startMs = 0;
    int limit = 0;
    bool finished = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShowWaiter)
};
