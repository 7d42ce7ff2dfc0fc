#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/**
    The arithmetic of the piano roll's pitch tools that the editor runs on the shown clip:
    turning notes upside down or back to front, and the address of the chord-finder page
    for a chord. (Snapping keys to a scale is pianoroll::matchKeyToScale.)

    Plain functions without state; the editor's pitch-tool handlers call them.
*/
namespace pitchToolRules
{
/** Mirrors keys inside their own range: each key k becomes lo + hi − k, lo and hi being the
    lowest and highest of `keys`. The lowest and highest swap; one key stays as it is. */
juce::Array<int> mirroredKeys (const juce::Array<int>& keys);

/** A note's time span in ticks. */
struct TickSpan
{
    double start = 0.0;
    double end = 0.0;

    bool operator== (const TickSpan& other) const noexcept { return start == other.start && end == other.end; }
};

/**
    Mirrors spans back to front inside [lo, hi]: a span keeps its length and starts at
    |hi − end| + lo.

    For a whole clip lo is 0 and hi the last end (at least 0), so leading silence becomes
    trailing silence; for a selection lo is the first start and hi the last end, so the
    selection stays where it is. One span of a selection stays where it was.
*/
std::vector<TickSpan> mirroredSpans (const std::vector<TickSpan>& spans, bool wholeClip);

/** The most notes the chord finder takes, and the fewest that make a chord. */
static constexpr int fewestChordNotes = 2;
static constexpr int mostChordNotes = 6;

/**
    The chord-finder page for these keys, in the order given:
    `pageBase` + "findnotes_en.php?n1=C&n2=E&…&strict=1", each value the key's pitch-class
    name with a sharp written after the letter and escaped ("#F" is sent as F%23).
    `pageBase` is the scheme and host with a trailing "/".
*/
juce::String chordFinderAddress (const juce::String& pageBase, const juce::Array<int>& keys);
} // namespace pitchToolRules
