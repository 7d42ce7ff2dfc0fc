#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    One stored controller curve of one note of a pad, kept by the processor per pad so that
    pads started by MIDI send the curves drawn in the editor.

    The processor reads `noteId`, `controlType` and `values`; the curve editor writes the
    whole record. Guarded by the processor's curve-store mutex wherever it is shared with
    the audio thread.
*/
struct notePitchBendCache
{
    notePitchBendCache() = default;

    juce::int32 noteId = -1;        /**< `id` of the note the curve belongs to */
    juce::int32 controlType = 14;   /**< 14 pitch bend, 1 modulation, 10 pan, 7 volume; other values are ignored */
    juce::int32 pitchRange = 12;    /**< the note's pitch-bend range in semitones when stored */
    juce::int32 grid = 8;           /**< the curve editor's grid when stored */
    juce::int32 channel = 1;        /**< the note's MIDI channel 1..16 when stored */

    /** The drawn control points, in curve-editor pixels. */
    juce::OwnedArray<juce::Point<int>> points;

    /** The sampled curve: x is a fraction 0..1 of the note's length, y the level 0..1. */
    juce::OwnedArray<juce::Point<float>> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (notePitchBendCache)
};
