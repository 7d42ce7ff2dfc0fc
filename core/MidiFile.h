#pragma once

#include "core/MidiClip.h"
#include "core/MidiTrack.h"
#include "core/SongInfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace ltMidi
{
/**
    A parsed MIDI file: the song facts and, for every track that holds notes, the track cut
    into clips of a chosen number of bars.

    The juce::MidiFile base holds the raw tracks only while a parse runs; afterwards the
    content lives on in `trackClips` and in the three event lists of `songInfo`.

    Message thread only; an instance is never shared between threads. Each clip pad and
    the file browser own one.

    @see MidiClip, SongInfo
*/
class MidiFile final : public juce::MidiFile
{
public:
    /** An empty file: no tracks, default song facts, no clips, the name "Loading". */
    MidiFile();

    /** Calls Clear(), then destroys the members in reverse order. */
    ~MidiFile();

    //==============================================================================
    /** Reads the Standard MIDI File at `path` and cuts every track that holds a note-on
        into clips of `barsPerClip` bars (values below 1 count as 1).

        Returns false, leaving the clips and song facts of the previous parse as they
        were, when the file cannot be opened or read as a MIDI file (a relative path
        counts as unreadable: it would depend on the host's working folder), when its time format
        is not ticks per quarter note (zero or SMPTE), when a time signature has a zero
        numerator, a denominator above 2^16 or fewer than two data bytes, or when a
        bar length times `barsPerClip` is not a positive 32-bit tick count. A readable
        file without notes gives true with an empty `trackClips`.

        Does not touch `clipOffset`, `selectedTrack` or `fileName`. Each parsed note takes
        a fresh identifier from the parser's counter (see takeNoteId()).
    */
    bool ParseFileByJUCE (const juce::String& path, int barsPerClip);

    /** The same parse as ParseFileByJUCE(), reading the file's bytes from `stream`
        (read to its end; the caller keeps ownership).
    */
    bool ParseStream (juce::InputStream& stream, int barsPerClip);

    /** Deletes every clip list with its clips and notes, and the base's raw tracks.
        The song facts are left as they are.
    */
    void Clear();

    /** Takes the next identifier from the counter shared by the parser and the clip pads
        (lock, add 1, read). Identifiers from the grid's and the recorder's counters may
        equal these. Any thread.
    */
    static juce::int32 takeNoteId() noexcept;

    //==============================================================================
    SongInfo songInfo;                /**< song facts; the parse refreshes part of them (see SongInfo) */
    juce::String fileName { "Loading" };  /**< display name; set by the owner, not by the parser */
    juce::int32 clipOffset = 0;       /**< index of the first clip the pads show; not set by the parser */
    juce::int32 selectedTrack = 0;    /**< index into `trackClips` of the list the pads show */

    /** One clip list per track of the file that holds at least one note-on with a velocity
        above 0, in track order. Tracks without notes get no list, so a list's position is
        not the track's number in the file. A list may be empty when all its note-ons lack
        a note-off.
    */
    juce::OwnedArray<juce::OwnedArray<MidiClip>> trackClips;

    /** Track records; no operation adds to this list. */
    std::vector<MidiTrack> tracks;

private:
    bool cutIntoClips (int barsPerClip);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiFile)
};
} // namespace ltMidi
