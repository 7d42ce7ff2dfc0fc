#pragma once

#include <juce_core/juce_core.h>

namespace config::utils
{
/**
    The kept settings of one clip pad, so the pads can be rebuilt as they were when the
    editor window is opened again. The processor owns one record per pad, in pad order.

    A plain value, copied freely. The defaults are those of a new, empty pad.
*/
struct padContext
{
    juce::int32 padIndex = 0;          /**< the pad's 0-based position in the pad grid */
    juce::int32 lengthTicks = 384;     /**< clip length in ticks */
    juce::int32 numerator = 4;         /**< time-signature numerator */
    juce::int32 denominator = 4;       /**< time-signature denominator */
    juce::int32 ticksPerQuarter = 96;  /**< the clip's ticks per quarter note */
    bool isMajor = true;               /**< major (true) or minor mode */
    juce::int32 key = 0;               /**< key signature: sharps positive, flats negative */
    juce::int32 highestKey = 64;       /**< highest note number of the clip */
    juce::int32 lowestKey = 64;        /**< lowest note number of the clip */
    juce::int32 bpm = 120;             /**< the clip's tempo in beats per minute */
    juce::int32 auxValue = 1;          /**< a pad integer that is only kept and restored */
    bool isLocked = false;             /**< the pad keeps a MIDI file of its own */
    juce::String filePath;             /**< that file's path; empty unless isLocked */
    juce::int32 clipIndex = 0;         /**< which clip of the pad's own file it shows */
    juce::int32 barsPerClip = 1;       /**< bars per clip used to cut the pad's own file */
    bool isActive = false;             /**< the pad is marked as the current pad */
    double rangeStart = 0.0;           /**< start of the pad's tick range, in ticks */
    double rangeEnd = 0.0;             /**< end of the tick range; set when it differs from the start in whole ticks */
};
} // namespace config::utils
