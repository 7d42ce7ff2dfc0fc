#pragma once

#include "core/ltMidiNote.h"

#include <juce_audio_basics/juce_audio_basics.h>

/**
    The Standard MIDI File a dragged-out clip pad writes: one track with the clip's key and
    time signatures, the processor's controller curves, an optional sustain pedal, the tuning
    bends when the tuning mode is on, and the notes, with every time divided by the playback
    speed factor.

    Pure functions of their arguments, so the bytes can be checked without a window. The pad
    gathers the settings from the slicer bar and the processor at drag time.
*/
namespace ClipMidiExport
{
    /** Everything besides the notes that shapes the file. */
    struct Settings
    {
        int numerator = 4;
        int denominator = 4;
        int ticksPerQuarter = 96;
        int key = 0;                /**< sharps (positive) or flats (negative) */
        bool isMajor = true;
        double speedFactor = 1.0;   /**< times are divided by it; values <= 0 count as 1 */
        bool pedal = false;         /**< sustain pedal down at the first note, up at the last end */
        bool tuningOn = false;      /**< a tuning pitch bend around every note */
        int tuningRoot = 1;         /**< 1 (C) .. 12 (B) */
        bool ownChannels = false;   /**< notes keep their channel; otherwise all on channel 1 */

        /** Controller events (extraFlag set; nVelocity the type 1, 7, 10 or 14, nKey the value);
            records marked StopNow are left out. Not owned, may be null. */
        const juce::OwnedArray<ltMidi::ltMidiNote>* controllerEvents = nullptr;
    };

    /** The latest tick an event of the file may take: the largest delta time the format
        stores (a variable-length number of four 7-bit bytes). Times beyond it, which a note
        held for hundreds of millions of ticks reaches at a slow speed, are moved to it, and
        times below 0 (or not a number) to 0, so every file can be written and read back. */
    static constexpr double latestFileTick = 0x0fffffff;

    /** `ticks` held within [0, latestFileTick]; not a number gives 0. */
    double toFileTicks (double ticks) noexcept;

    /** The speed factor of the slicer bar's speed choice: ids 1..7 give 0.125 .. 8; any other id 1. */
    double speedFactorForChoice (int speedId) noexcept;

    /** The exponent of the time signature's denominator as the file stores it: how many
        doublings of 1 reach or pass `denominator`; 0 below 2. */
    int denominatorPower (int denominator) noexcept;

    /** The events of the track, sorted by time (equal times keep the order they were made in),
        each time held within the file's range (toFileTicks). */
    juce::MidiMessageSequence buildSequence (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const Settings& settings);

    /** The events of a new pad's one-note file: key and time signature, then each note as a
        note-on and a note-on with velocity 0 on channel 1; no speed, pedal, tuning or controllers. */
    juce::MidiMessageSequence buildPlainSequence (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const Settings& settings);

    /** Writes `sequence` as a one-track format-1 file with the given ticks per quarter note.
        Returns false when the stream refused a write. */
    bool writeFile (const juce::MidiMessageSequence& sequence, int ticksPerQuarter, juce::OutputStream& out);

    /** The whole file in memory. */
    juce::MemoryBlock fileBytes (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const Settings& settings);

    /** The name of a drag file written at `time` (local): year_month_day_hour_minute_second_ms_
        followed by the temporary-file suffix, numbers without leading zeros. */
    juce::String fileNameFor (juce::Time time);
} // namespace ClipMidiExport
