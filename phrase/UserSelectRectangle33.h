#pragma once

#include "pianoroll/UserSelectRectangle.h"

namespace ltPhrase
{
/**
    The phrase maker pad's rubber band: the grid's translucent rectangle whose colour turns
    slowly round the colour circle while its timer runs, so the band stands out on any
    staff. The timer starts with the rectangle and keeps running while it is hidden; its
    owner stops it when it hides the band after a selection. Message thread only.
*/
class UserSelectRectangle33 final : public config::UserSelectRectangle,
                                    private juce::Timer
{
public:
    /** Period of the colour turn, in milliseconds. */
    static constexpr int huePeriodMs = 41;

    /** Hue turned per tick, as a fraction of the colour circle. */
    static constexpr float hueStep = 0.01f;

    /** Starts the colour turn. */
    UserSelectRectangle33();
    ~UserSelectRectangle33() override;

    /** Starts the colour turn again (after stopColourCycle). */
    void startColourCycle();

    /** Stops the colour turn. */
    void stopColourCycle();

    /** True while the colour turns. */
    bool isColourCycling() const { return isTimerRunning(); }

    /** One step of the colour turn; the timer calls it. */
    void turnHue();

private:
    // juce::Timer
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSelectRectangle33)
};
} // namespace ltPhrase
