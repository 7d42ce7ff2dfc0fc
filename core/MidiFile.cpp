#include "core/MidiFile.h"

#include "core/MidiFileCleaner.h"
#include "core/safeCountor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

namespace config::utils
{
namespace
{
/** Identifiers of parsed notes and of the notes the clip pads make. */
safeCountor m_safeCountor;
} // namespace
} // namespace config::utils

namespace ltMidi
{
namespace
{
constexpr int defaultMeterValue = 4;            // 4/4 where no time signature applies yet
constexpr int quartersPerWhole = 4;
constexpr int maxDenominatorExponent = 16;      // 2^16: anything finer is not music, and 1 << 31 is undefined
constexpr int defaultBpm = 120;
constexpr double secondsPerMinute = 60.0;
constexpr double microsecondsPerSecond = 1000000.0;
constexpr juce::int64 maxClipLengthTicks = std::numeric_limits<juce::int32>::max();

struct MeterChange
{
    double tick;
    int numerator;
    int denominator;
};

struct TempoChange
{
    double tick;
    juce::int32 bpm;
};

struct KeyChange
{
    double tick;
    juce::int32 key;
    bool isMajor;
};

/** The song-wide facts every track is cut against, read once per parse. */
struct SliceTimeline
{
    int timeFormat;
    int barsPerClip;
    std::vector<MeterChange> meters;
    std::vector<TempoChange> tempos;
    std::vector<KeyChange> keys;
};

/** The last change at or before `tick` in a time-ordered list, or nullptr. */
template <typename Change>
const Change* findLastAtOrBefore (const std::vector<Change>& changes, double tick) noexcept
{
    const auto after = std::upper_bound (changes.begin(), changes.end(), tick,
                                         [] (double t, const Change& c) { return t < c.tick; });
    return after == changes.begin() ? nullptr : &*std::prev (after);
}

/** Ticks per bar in 32-bit arithmetic with truncating division; denominator >= 1. */
juce::int32 ticksPerBarFor (int timeFormat, int numerator, int denominator) noexcept
{
    return timeFormat * quartersPerWhole / denominator * numerator;
}

/** A clip length must be a positive 32-bit tick count, or the cut would never advance. */
bool isClipLengthUsable (int timeFormat, int numerator, int denominator, int barsPerClip) noexcept
{
    const auto length = (juce::int64) ticksPerBarFor (timeFormat, numerator, denominator) * barsPerClip;
    return length > 0 && length <= maxClipLengthTicks;
}

/** Reads the time signatures, or nothing when one of them (or the 4/4 used before the
    first) cannot give a usable clip length. Time signatures are rejected rather than
    skipped so that a damaged file is reported instead of being cut in a wrong meter.
*/
std::optional<std::vector<MeterChange>> readMeters (const juce::MidiMessageSequence& timeSigEvents,
                                                    int timeFormat, int barsPerClip)
{
    std::vector<MeterChange> meters;
    meters.reserve ((size_t) timeSigEvents.getNumEvents());

    for (const auto* holder : timeSigEvents)
    {
        const auto& message = holder->message;

        if (message.getMetaEventLength() < 2)
            return std::nullopt;

        const auto* data = message.getMetaEventData();
        const int numerator = data[0];
        const int exponent = data[1];

        if (numerator < 1 || exponent > maxDenominatorExponent)
            return std::nullopt;

        const int denominator = 1 << exponent;

        if (! isClipLengthUsable (timeFormat, numerator, denominator, barsPerClip))
            return std::nullopt;

        meters.push_back ({ message.getTimeStamp(), numerator, denominator });
    }

    const auto defaultMeterCanApply = meters.empty() || meters.front().tick > 0.0;

    if (defaultMeterCanApply
        && ! isClipLengthUsable (timeFormat, defaultMeterValue, defaultMeterValue, barsPerClip))
        return std::nullopt;

    return meters;
}

/** Tempo events as whole beats per minute. Events too short to hold a tempo, or with a
    zero tempo (an infinite bpm), change nothing.
*/
std::vector<TempoChange> readTempos (const juce::MidiMessageSequence& tempoEvents)
{
    std::vector<TempoChange> tempos;
    tempos.reserve ((size_t) tempoEvents.getNumEvents());

    for (const auto* holder : tempoEvents)
    {
        const auto& message = holder->message;

        if (message.getMetaEventLength() < 3)
            continue;

        const auto* data = message.getMetaEventData();
        const auto microsecondsPerQuarter = ((juce::uint32) data[0] << 16)
                                          | ((juce::uint32) data[1] << 8)
                                          | (juce::uint32) data[2];

        if (microsecondsPerQuarter == 0)
            continue;

        const auto bpm = secondsPerMinute / (microsecondsPerQuarter / microsecondsPerSecond);
        tempos.push_back ({ message.getTimeStamp(), (juce::int32) bpm });
    }

    return tempos;
}

/** Key signatures; events too short to hold sharps/flats and mode change nothing. */
std::vector<KeyChange> readKeys (const juce::MidiMessageSequence& keySigEvents)
{
    std::vector<KeyChange> keys;
    keys.reserve ((size_t) keySigEvents.getNumEvents());

    for (const auto* holder : keySigEvents)
    {
        const auto& message = holder->message;

        if (message.getMetaEventLength() < 2)
            continue;

        const auto* data = message.getMetaEventData();
        keys.push_back ({ message.getTimeStamp(), (juce::int32) (juce::int8) data[0], data[1] == 0 });
    }

    return keys;
}

/** The text of a meta event read as UTF-8. Bytes that are not valid UTF-8 (old files
    often carry Latin-1 names) are taken one character per byte instead of being dropped.
*/
juce::String readMetaText (const juce::MidiMessage& message)
{
    const auto length = message.getMetaEventLength();
    const auto* bytes = reinterpret_cast<const char*> (message.getMetaEventData());

    if (juce::CharPointer_UTF8::isValidString (bytes, length))
        return juce::String::fromUTF8 (bytes, length);

    std::vector<juce::juce_wchar> characters;
    characters.reserve ((size_t) length + 1);

    for (int i = 0; i < length && bytes[i] != 0; ++i)
        characters.push_back ((juce::juce_wchar) (juce::uint8) bytes[i]);

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

struct TrackSummary
{
    bool hasNotes = false;
    const juce::MidiMessage* nameEvent = nullptr;
};

TrackSummary summariseTrack (const juce::MidiMessageSequence& track)
{
    TrackSummary summary;

    for (const auto* holder : track)
    {
        const auto& message = holder->message;

        if (! summary.hasNotes && message.isNoteOn())
            summary.hasNotes = true;

        if (summary.nameEvent == nullptr && message.isTrackNameEvent())
            summary.nameEvent = &message;

        if (summary.hasNotes && summary.nameEvent != nullptr)
            break;
    }

    return summary;
}

/** Cuts one track into clips and appends those that receive notes to `outClips`.

    Walks the track's (time-ordered) events once: `next` only moves forward as the clip
    start does. Leaves in `songInfo` the meter of the last clip cut.
*/
void cutTrack (const juce::MidiMessageSequence& track, const juce::String& name,
               const SliceTimeline& timeline, SongInfo& songInfo, juce::OwnedArray<MidiClip>& outClips)
{
    const auto* const* events = track.begin();
    const int numEvents = track.getNumEvents();
    int next = 0;
    double clipStart = 0.0;
    juce::int32 clipIndex = 0;

    for (;;)
    {
        while (next < numEvents && events[next]->message.getTimeStamp() < clipStart)
            ++next;

        if (next == numEvents)
            return;

        // The meter of a clip is the one in force at its first event.
        const auto firstEventTick = events[next]->message.getTimeStamp();
        const auto* meter = findLastAtOrBefore (timeline.meters, firstEventTick);
        songInfo.numerator = meter != nullptr ? meter->numerator : defaultMeterValue;
        songInfo.denominator = meter != nullptr ? meter->denominator : defaultMeterValue;
        songInfo.ticksPerBar = ticksPerBarFor (timeline.timeFormat, songInfo.numerator, songInfo.denominator);

        const auto clipLength = (double) ((juce::int64) songInfo.ticksPerBar * timeline.barsPerClip);

        // Every clip between here and the next event would be dropped as empty, and all of
        // them would take the meter just found: step over them in one go so that a long
        // silence (or a hostile delta time) costs nothing.
        const auto emptyClips = std::floor ((firstEventTick - clipStart) / clipLength);

        if (emptyClips >= 1.0)
        {
            auto skippedStart = clipStart + emptyClips * clipLength;

            if (skippedStart > firstEventTick)
                skippedStart -= clipLength;

            if (skippedStart > clipStart)
                clipStart = skippedStart;
        }

        const auto clipEnd = clipStart + clipLength;

        // Beyond double precision the start could no longer advance.
        if (! (clipEnd > clipStart))
            return;

        auto clip = std::make_unique<MidiClip>();
        clip->name = name;
        clip->clipIndex = clipIndex;
        clip->startTick = clipStart;
        clip->endTick = clipEnd;
        clip->numerator = songInfo.numerator;
        clip->denominator = songInfo.denominator;
        clip->ticksPerQuarter = timeline.timeFormat;

        const auto* tempo = findLastAtOrBefore (timeline.tempos, clipStart);
        clip->bpm = tempo != nullptr ? tempo->bpm : defaultBpm;

        if (const auto* keySignature = findLastAtOrBefore (timeline.keys, clipStart))
        {
            clip->key = keySignature->key;
            clip->isMajor = keySignature->isMajor;
        }

        for (; next < numEvents; ++next)
        {
            const auto& holder = *events[next];
            const auto& message = holder.message;

            if (message.getTimeStamp() >= clipEnd)
                break;

            // A note-on without a note-off has no length to play; it is left out.
            if (! message.isNoteOn() || holder.noteOffObject == nullptr)
                continue;

            auto* note = clip->notes.add (new ltMidiNote());
            note->id = MidiFile::takeNoteId();
            note->nKey = message.getNoteNumber();
            note->nVelocity = message.getVelocity();
            note->dStartTime = message.getTimeStamp();
            note->dEndTime = holder.noteOffObject->message.getTimeStamp();
            note->channel = message.getChannel();

            clip->highestKey = (juce::uint8) juce::jmax ((int) clip->highestKey, note->nKey);
            clip->lowestKey = (juce::uint8) juce::jmin ((int) clip->lowestKey, note->nKey);
        }

        if (! clip->notes.isEmpty())
        {
            clip->lengthTicks = (juce::int32) clipLength;
            outClips.add (clip.release());
            ++clipIndex;
        }

        clipStart = clipEnd;
    }
}
} // namespace

//==============================================================================
MidiFile::MidiFile() = default;

MidiFile::~MidiFile()
{
    Clear();
}

bool MidiFile::ParseFileByJUCE (const juce::String& path, int barsPerClip)
{
    juce::MidiFile::clear();

    // Callers pass full paths from choosers and drops; a relative one would be resolved
    // against whatever the host's working folder happens to be.
    if (! juce::File::isAbsolutePath (path))
        return false;

    juce::FileInputStream stream { juce::File (path) };

    if (! stream.openedOk())
        return false;

    return ParseStream (stream, barsPerClip);
}

bool MidiFile::ParseStream (juce::InputStream& stream, int barsPerClip)
{
    juce::MidiFile::clear();

    // Read as JUCE's reader reads it: at most 200 MB, since MIDI files are small.
    constexpr juce::int64 maxFileBytes = 200 * 1024 * 1024;
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes, maxFileBytes);

    // JUCE's reader takes the bytes of escape events and damaged channel messages for
    // notes; those events go first.
    const auto cleaned = MidiFileCleaner::clean (bytes.getData(), bytes.getSize());
    juce::MemoryInputStream cleanedStream (cleaned, false);

    const auto parsed = readFrom (cleanedStream, true) && cutIntoClips (juce::jmax (1, barsPerClip));

    // The raw tracks are only needed while cutting.
    juce::MidiFile::clear();
    return parsed;
}

void MidiFile::Clear()
{
    trackClips.clear();
    juce::MidiFile::clear();
}

juce::int32 MidiFile::takeNoteId() noexcept
{
    return config::utils::m_safeCountor.takeNextId();
}

bool MidiFile::cutIntoClips (int barsPerClip)
{
    // Checked before anything is replaced, so a file we cannot cut leaves the previous
    // parse in place.
    const int ticksPerQuarter = getTimeFormat();

    if (ticksPerQuarter <= 0)
        return false;

    juce::MidiMessageSequence timeSigEvents;
    findAllTimeSigEvents (timeSigEvents);

    auto meters = readMeters (timeSigEvents, ticksPerQuarter, barsPerClip);

    if (! meters.has_value())
        return false;

    trackClips.clear();
    songInfo.numTracks = getNumTracks();
    songInfo.timeFormat = (juce::int16) ticksPerQuarter;
    songInfo.timeSigEvents.swapWith (timeSigEvents);
    songInfo.tempoEvents.clear();
    findAllTempoEvents (songInfo.tempoEvents);
    songInfo.keySigEvents.clear();
    findAllKeySigEvents (songInfo.keySigEvents);

    const SliceTimeline timeline { ticksPerQuarter, barsPerClip, std::move (*meters),
                                   readTempos (songInfo.tempoEvents), readKeys (songInfo.keySigEvents) };

    for (int trackIndex = 0; trackIndex < getNumTracks(); ++trackIndex)
    {
        const auto& track = *getTrack (trackIndex);
        const auto summary = summariseTrack (track);

        if (! summary.hasNotes)
            continue;

        const auto name = summary.nameEvent != nullptr ? readMetaText (*summary.nameEvent) : juce::String();
        auto* clips = trackClips.add (new juce::OwnedArray<MidiClip>());
        cutTrack (track, name, timeline, songInfo, *clips);
    }

    return true;
}
} // namespace ltMidi
