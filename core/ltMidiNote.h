#pragma once

#include <juce_core/juce_core.h>

namespace ltMidi
{
/**
    One note, the unit of exchange between the grid, the pads, undo, the recorders and
    the processor's playback. A plain record, copied by value.

    Times are ticks of the note's own time line (for parsed notes: file ticks counted
    from the start of the file). A record with `extraFlag` set carries a controller event
    instead of a note: `nKey` is then the controller value and `nVelocity` its type.

    Copying copies every field except `dAuxTime`, `StopNow`, `auxIndex` and
    `recordState`, which the copy takes at their defaults: those describe what one
    playing or recording list is doing with this particular record.
*/
struct ltMidiNote
{
    ltMidiNote() = default;
    /** A new record with every field of `other` except the per-list bookkeeping
        (`dAuxTime`, `StopNow`, `auxIndex`, `recordState`), which takes its defaults. */
    ltMidiNote (const ltMidiNote& other) noexcept;

    /** Takes the fields of `other` as the copy constructor does; the bookkeeping fields
        return to their defaults. Assigning a note to itself changes nothing. */
    ltMidiNote& operator= (const ltMidiNote& other) noexcept;

    juce::int32 id = 0;             /**< identifier from one of the note-id counters */
    juce::int32 nKey = 0;           /**< MIDI note number 0..127 (controller value in an event record) */
    juce::uint8 nVelocity = 0;      /**< note-on velocity (controller type in an event record) */
    double dStartTime = 0.0;        /**< start, in ticks */
    double dEndTime = 0.0;          /**< end, in ticks */
    double dAuxTime = 0.0;          /**< reset whenever a note is made; unused */
    juce::int32 channel = 1;        /**< MIDI channel 1..16; 0 for a non-channel message */
    bool isMute = false;            /**< muted in the grid: kept, but not played */
    bool isActived = false;         /**< playback: the note-on has been sent */
    bool isFinished = false;        /**< playback: the note-off has been sent */
    bool isStopped = false;         /**< playback: the note's pad was stopped */
    bool StopNow = false;           /**< playback: send the pending note-off now and drop the note */
    bool isSelected = false;        /**< selected in the grid */
    bool extraFlag = false;         /**< the record carries a controller event */
    juce::int32 auxIndex = -1;      /**< reserved; nothing changes it */
    juce::int32 recordState = -1;   /**< 1 once the recorder has closed the note */

    JUCE_LEAK_DETECTOR (ltMidiNote)
};
} // namespace ltMidi
