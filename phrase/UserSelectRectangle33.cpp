/*
 * Shifts the band's hue by 0.01 of the colour circle every 41 ms and repaints, so a full turn
 * takes 100 ticks, about 4.1 seconds.
 */
#include "phrase/UserSelectRectangle33.h"

namespace ltPhrase
{
UserSelectRectangle33::UserSelectRectangle33()
{
    startColourCycle();
}

UserSelectRectangle33::~UserSelectRectangle33()
{
    stopTimer();
}

void UserSelectRectangle33::startColourCycle()
{
    startTimer (huePeriodMs);
}

void UserSelectRectangle33::stopColourCycle()
{
    stopTimer();
}

void UserSelectRectangle33::turnHue()
{
    bandColour = bandColour.withRotatedHue (hueStep);
    repaint();
}

void UserSelectRectangle33::timerCallback()
{
    turnHue();
}
} // namespace ltPhrase
