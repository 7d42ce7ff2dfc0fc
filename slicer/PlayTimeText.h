#pragma once

#include <juce_core/juce_core.h>

/**
    The texts and the blink of the play-time display (RunTimeMonitor), as plain functions so
    they are tested without a window.
*/
namespace playTimeText
{
/** The text shown before anything has played. */
inline constexpr const char* initialTimeText = "00:00:000";

/** The position text shown before anything has played (bar:beat:fraction). */
inline constexpr const char* initialPositionText = "00:0:00";

/**
    A play time as minutes:seconds:milliseconds ("%02d:%02d:%03d"), from the seconds truncated
    to whole milliseconds. Minutes are not wrapped into hours (3600 s reads "60:00:000").
    Negative and NaN times read as 0 and times beyond what an int of milliseconds holds as
    that largest int, so the text never shows signs or wrapped values.
*/
juce::String formatPlayTime (double seconds);

/** A play position as bar:beat:fraction ("%03d:%1d:%02d"); the caller counts the parts. */
juce::String formatPlayPosition (int bar, int beat, int fraction);

//==============================================================================
/**
    The REC label's pulse: its opacity moves by `step` on every paint, between about 0.6 and
    1.0. Values start at 0.6 rising by 0.03.
*/
struct Blink
{
    float alpha = 0.6f;  /**< current opacity of the label */
    float step = 0.03f;  /**< change per paint, +0.03 or −0.03 */
};

/** The pulse after one more paint: alpha += step; above 1 it becomes 1 and starts falling,
    below 0.6 it starts rising (that paint still shows the value just under 0.6). */
Blink nextBlink (Blink blink) noexcept;
} // namespace playTimeText
