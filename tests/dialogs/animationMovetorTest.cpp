#include "tests/dialogs/DialogTestSupport.h"

#include "dialogs/animationMovetor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using DialogTestSupport::pumpBriefly;

struct FakeClock
{
    juce::int64 now = 1'000'000;
    animationMovetor::Clock clock() { return [this] { return now; }; }
};

/** A panel and a mover of it on a hand-driven clock, counting the finish reports. */
struct MoverRig
{
    MoverRig (juce::Rectangle<int> panelBounds, juce::Point<float> target)
    {
        panel.setBounds (panelBounds);
        mover = std::make_unique<animationMovetor> (&panel, panelBounds.getPosition().toFloat(), target, time.clock());
        mover->onFinished = [this] { ++finishedCount; };
    }

    FakeClock time;
    juce::Component panel;
    std::unique_ptr<animationMovetor> mover;
    int finishedCount = 0;
};

TEST (AnimationMovetorTest, StartEqualToTargetEndsOnTheFirstTickOnce)
{
    MoverRig rig ({ 40, 50, 100, 60 }, { 40, 50 });
    auto& mover = *rig.mover;
    auto& panel = rig.panel;
    auto& finishedCount = rig.finishedCount;
    EXPECT_TRUE (mover.isMoving());

    mover.tick();
    EXPECT_TRUE (mover.finished);
    EXPECT_FALSE (mover.isMoving());
    mover.tick();
    pumpBriefly();
    EXPECT_EQ (finishedCount, 1);
    EXPECT_EQ (panel.getPosition(), juce::Point<int> (40, 50));
}

TEST (AnimationMovetorTest, ClosesInFasterAndLandsExactlyOnTheTargetAfterTwoSeconds)
{
    MoverRig rig ({ 300, 400, 120, 80 }, { 300, 150 });
    auto& mover = *rig.mover;
    auto& panel = rig.panel;
    auto& time = rig.time;
    auto& finishedCount = rig.finishedCount;

    // Ticks are driven by hand with the message loop left alone, so the mover's own timer
    // does not add steps; the posted position changes run at the end.
    std::vector<float> ys;
    juce::int64 elapsed = 0;

    while (! mover.finished && elapsed <= 2100)
    {
        elapsed += mover.tickMs;
        time.now += mover.tickMs;
        mover.tick();
        ys.push_back (mover.current.y);

        if (elapsed > 2000)
            pumpBriefly();   // the last step lands and finishes from a posted call
    }

    ASSERT_TRUE (mover.finished);
    EXPECT_LE (elapsed, 2010) << "no later than the first tick after two seconds";
    EXPECT_EQ (mover.current, (juce::Point<float> (300.0f, 150.0f)));
    pumpBriefly();
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (300, 150, 120, 80));
    EXPECT_EQ (finishedCount, 1);
    EXPECT_FALSE (mover.isMoving());

    for (size_t i = 1; i < ys.size(); ++i)
        EXPECT_LE (ys[i], ys[i - 1]) << "always towards the target";

    // Slow start, then fast: after 600 ms it is about 97 % of the way.
    const auto after = [&] (int ms) { return 400.0f - ys[(size_t) (ms / mover.tickMs - 1)]; };
    EXPECT_LT (after (90), 25.0f);
    EXPECT_GT (after (600), 240.0f);

    mover.tick();
    pumpBriefly();
    EXPECT_EQ (finishedCount, 1) << "finishes once";
}

TEST (AnimationMovetorTest, RunsOnItsOwnTimerWithoutBlocking)
{
    juce::Component panel;
    panel.setBounds (0, 0, 10, 10);
    animationMovetor mover (&panel, { 0, 0 }, { 80, 0 });
    mover.durationMs = 200;

    bool finished = false;
    mover.onFinished = [&] { finished = true; };

    EXPECT_EQ (panel.getX(), 0) << "the constructor returns at once";
    EXPECT_TRUE (DialogTestSupport::pumpUntil ([&] { return finished; }));
    EXPECT_EQ (panel.getX(), 80);
}

TEST (AnimationMovetorTest, PostedStepsDoNothingOnceTheirTargetsAreGone)
{
    FakeClock time;

    {
        // The moved component goes away between a tick and its posted step.
        auto panel = std::make_unique<juce::Component>();
        animationMovetor mover (panel.get(), { 0, 0 }, { 0, 100 }, time.clock());
        time.now += 3000;
        mover.tick();
        panel.reset();
        pumpBriefly();
        EXPECT_TRUE (mover.finished) << "the move still ends";
    }

    {
        // The mover itself goes away (the editor closed) before its posted step runs.
        juce::Component panel;
        panel.setBounds (5, 5, 10, 10);
        auto mover = std::make_unique<animationMovetor> (&panel, juce::Point<float> (5, 5), juce::Point<float> (5, 100), time.clock());
        bool raised = false;
        mover->onFinished = [&] { raised = true; };
        time.now += 3000;
        mover->tick();
        mover.reset();
        pumpBriefly();
        EXPECT_EQ (panel.getPosition(), juce::Point<int> (5, 5));
        EXPECT_FALSE (raised);
    }
}
} // namespace
