/*
 * Checks a waiter that polls for a component to show and reports the outcome once, true when it
 * shows and false when the time limit passes. The first test supplies its own clock and calls
 * check() by hand, so no real time has to pass.
 */
#include <gtest/gtest.h>

#include "editor/ShowWaiter.h"
#include "tests/RealWindow.h"

#include <memory>
#include <optional>

TEST (ShowWaiterTest, RunsOnceWhenTheTargetShowsOrGivesUpAtTheLimit)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    juce::Component target;
    bool targetBuilt = false;
    juce::int64 nowMs = 1000;
    std::optional<bool> result;
    int runs = 0;

    // The target is looked up through a function, so it may still be null when the wait starts.
    ShowWaiter waiter ([&]() -> juce::Component* { return targetBuilt ? &target : nullptr; },
                       [&] (bool showed)
                       {
                           result = showed;
                           ++runs;
                       });

    waiter.start (50, 5000, [&] { return nowMs; });
    EXPECT_TRUE (waiter.isWaiting());

    // The wait began at 1000 with a limit of 5000: at 5999 it still waits, at 6000 it gives up.
    nowMs += 4999;
    waiter.check();
    EXPECT_FALSE (result.has_value()) << "not built yet, within the limit";

    nowMs += 1;
    waiter.check();
    ASSERT_TRUE (result.has_value());
    EXPECT_FALSE (*result) << "gave up at the limit";
    EXPECT_FALSE (waiter.isWaiting());

    // A check after the end must not report again.
    waiter.check();
    EXPECT_EQ (runs, 1);

    // A second wait: the target shows (on the desktop) before the limit.
    result.reset();
    targetBuilt = true;
    target.setVisible (true);
    waiter.start (50, 5000, [&] { return nowMs; });
    waiter.check();
    EXPECT_FALSE (result.has_value()) << "visible but on no desktop: not showing";

    target.addToDesktop (0);
    waiter.check();
    ASSERT_TRUE (result.has_value());
    EXPECT_TRUE (*result);
    target.removeFromDesktop();
}

TEST (ShowWaiterTest, NothingRunsOnceTheWaiterIsGone)
{
    int runs = 0;
    auto waiter = std::make_unique<ShowWaiter> ([]() -> juce::Component* { return nullptr; }, [&runs] (bool) { ++runs; });
    // With a limit of 0 the first timer tick would already give up and count a run, so runs
    // staying 0 shows that destruction cancels the wait.
    waiter->start (1, 0);
    waiter.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (runs, 0);
}
