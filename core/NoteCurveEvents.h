#pragma once

#include "core/ltMidiNote.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ltMidi
{
/**
    The controller events a note's drawn curves become, in the processor's controller-event
    queue (`previewNotes`).

    A curve is a list of samples (x, y): x the place within the note as a fraction of its
    length, y the level as a fraction of the curve's range. Each sample becomes one record
    with `extraFlag` set, the curve type in `nVelocity` (config::midi::MidiControlType) and
    the value in `nKey`, sent when the clock reaches its `dStartTime`: x = 0 at the
    note-on's tick, x = 1 at the note-off's.

    The queue functions change a list the audio thread plays: the caller holds the
    processor's `offlineNotesMutex`. The others are pure and safe on any thread.
*/
namespace NoteCurveEvents
{
    /** The value a level 0..1 sends: truncated toward zero, limited to 0..16383 for a bend
        and to 0..127 for a controller; levels outside 0..1 (or not a number) are clamped. */
    int valueOf (int type, float level) noexcept;

    /** Makes `event` the controller event of one sample of `note`'s curve of `type`: the
        note's id and channel, start = note start + x × length, end = note start +
        2 × x × length, every other field at its default. */
    void fill (ltMidiNote& event, const ltMidiNote& note, int type, juce::Point<float> sample) noexcept;

    /** Marks `StopNow` on every event of the note `noteId`, from the last to the first, so
        the audio thread drops them unsent. Returns how many it marked. */
    int cancel (juce::OwnedArray<ltMidiNote>& queue, int noteId) noexcept;

    /** The same for every note whose id is in `sortedIds` (ascending), in one pass. */
    int cancel (juce::OwnedArray<ltMidiNote>& queue, const std::vector<int>& sortedIds) noexcept;

    /** Appends one new event per sample of `samples`, in list order. Allocates: message
        thread. */
    void append (juce::OwnedArray<ltMidiNote>& queue, const ltMidiNote& note, int type,
                 const juce::Array<juce::Point<float>>& samples);
} // namespace NoteCurveEvents
} // namespace ltMidi
