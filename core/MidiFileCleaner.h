#pragma once

#include <juce_core/juce_core.h>

/**
    Takes out of a Standard MIDI File the events juce::MidiFile would misread, before it
    reads the file.

    - An escape event (status F7, a length, then that many raw bytes: a SysEx sent in
      packets, or real-time messages) is valid in a file, but JUCE's reader does not know
      it: it asserts, reads the status as a one-byte message and then the length and raw
      bytes as running-status data, so stray notes or controllers appear in the track.
    - A SysEx that does not end with F7 (the first packet of a SysEx sent in packets, or a
      damaged one): JUCE ignores its length and ends it at the next byte with its top bit
      set, so where it ends depends on how the next delta time is written.
    - A channel message with a data byte of 128 or more (a damaged file) is read with that
      byte as its data: a note 133, a velocity 200, which no key or grid row has.

    The plug-in uses none of those bytes, so each such event is removed, its delta time
    added to the next event's, its running status kept for the events after it, and the
    track's length written anew. Everything else stays byte for byte, and the chunks are
    walked exactly as JUCE walks them (the same header, the same event lengths), so JUCE
    reads the rest of the file as it would have.

    Pure function; any thread.
*/
namespace MidiFileCleaner
{
    /** The file without those events; bytes whose header JUCE would refuse come back
        unchanged. A track that ends inside an escape event ends before it. */
    juce::MemoryBlock clean (const void* data, size_t numBytes);
} // namespace MidiFileCleaner
