/*
 * Polls for a component on a timer and reports once: true when it is ready, false when the limit
 * passes first.
 */
#include "editor/ShowWaiter.h"

ShowWaiter::ShowWaiter (std::function<juce::Component*()> findTargetToUse, std::function<void (bool)> actionToRun,
                        std::function<bool (juce::Component&)> isReadyToUse)
    : findTarget (std::move (findTargetToUse)),
      action (std::move (actionToRun)),
      isReady (std::move (isReadyToUse))
{
}

ShowWaiter::~ShowWaiter()
{
    stopTimer();
}

void ShowWaiter::start (int stepMs, int limitMs, std::function<juce::int64()> nowMs)
{
    clock = std::move (nowMs);
    startMs = clock();
    limit = limitMs;
    finished = false;
    startTimer (juce::jmax (1, stepMs));
}

void ShowWaiter::check()
{
    if (finished)
        return;

    auto* target = findTarget != nullptr ? findTarget() : nullptr;
    const auto showed = target != nullptr && (isReady ? isReady (*target) : target->isShowing());

    // With a limit of 100, a check at 99 ms waits on and one at 100 gives up.
    if (! showed && clock() - startMs < limit)
        return;

    // Set before the action runs, so an action may call start() again.
    finished = true;
    stopTimer();

    if (action)
        action (showed);
}
