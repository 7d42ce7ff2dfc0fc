#pragma once

#include <juce_core/juce_core.h>

/**
    Takes the escape events out of a Standard MIDI File before juce::MidiFile reads it.

    An escape event (status F7, a length, then that many raw bytes: a SysEx sent in
    packets, or real-time messages) is valid in a file, but JUCE's reader does not know it:
    it asserts, reads the status as a one-byte message and then the length and raw bytes
    as running-status data, so stray notes or controllers can appear in the track. The
    plug-in uses none of those bytes, so each such event is removed, its delta time added to
    the next event's, and the track's length written anew. Everything else stays byte for
    byte, and the chunks are walked exactly as JUCE walks them (the same header, the same
    event lengths), so JUCE reads the rest of the file as it would have.

    Pure function; any thread.
*/
namespace MidiEscapeEvents
{
    /** The file without its escape events; bytes whose header JUCE would refuse come back
        unchanged. A track that ends inside an escape event ends before it. */
    juce::MemoryBlock removeFrom (const void* data, size_t numBytes);
} // namespace MidiEscapeEvents
