#include "core/PlayingListPlayer.h"

#include "core/MidiBufferOrder.h"
#include "core/MidiRange.h"
#include "core/TuningBends.h"
#include "core/notePitchBendCache.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace
{
using config::midiRange::highestChannel;
using config::midiRange::highestKey;
using config::midiRange::highestVelocity;
using config::midiRange::lowestChannel;
using config::midiRange::lowestKey;
using config::midiRange::lowestVelocity;
constexpr int minArpeggioKey = 1;
constexpr int maxArpeggioKey = 126;
constexpr juce::uint8 noteOnStatus = 0x90;
constexpr juce::uint8 controllerStatus = 0xb0;
constexpr juce::uint8 sustainController = 0x40;
constexpr juce::uint8 allNotesOffController = 0x7b;
constexpr juce::uint8 sustainOnValue = 0x7f;

void addMessage (juce::MidiBuffer& out, juce::uint8 status, juce::uint8 data1, juce::uint8 data2)
{
    const juce::uint8 bytes[] = { status, data1, data2 };
    ltMidi::MidiBufferOrder::append (out, bytes, (int) sizeof (bytes), 0);
}

juce::uint8 channelBits (int channel) noexcept
{
    return (juce::uint8) (juce::jlimit (lowestChannel, highestChannel, channel) - 1);
}

void addNoteOn (juce::MidiBuffer& out, int channel, int key, int velocity)
{
    addMessage (out, (juce::uint8) (noteOnStatus | channelBits (channel)), (juce::uint8) (key & 0x7f),
                (juce::uint8) juce::jlimit (lowestVelocity, highestVelocity, velocity));
}

// Note-offs go out as note-ons with velocity 0, which every receiver treats alike.
void addNoteOff (juce::MidiBuffer& out, int channel, int key)
{
    addMessage (out, (juce::uint8) (noteOnStatus | channelBits (channel)), (juce::uint8) (key & 0x7f), 0);
}

void addPitchBend (juce::MidiBuffer& out, int channel, int value)
{
    juce::uint8 bytes[3];
    ltMidi::TuningBends::writePitchBend (bytes, channel, value);
    ltMidi::MidiBufferOrder::append (out, bytes, (int) sizeof (bytes), 0);
}

void addController (juce::MidiBuffer& out, int channel, int controller, int value)
{
    addMessage (out, (juce::uint8) (controllerStatus | channelBits (channel)), (juce::uint8) controller,
                (juce::uint8) (value & 0x7f));
}

void addSustain (juce::MidiBuffer& out, bool on)
{
    addMessage (out, controllerStatus, sustainController, on ? sustainOnValue : 0);
}

bool isSounding (const ltMidi::ltMidiNote& note) noexcept
{
    return note.isActived && ! note.isFinished;
}

int scaleCurveLevel (float level, int maxValue) noexcept
{
    const auto scaled = level * (float) maxValue;

    if (! (scaled > 0.0f))
        return 0;

    return scaled >= (float) maxValue ? maxValue : (int) scaled;
}
} // namespace

//==============================================================================
PlayingListPlayer::PlayingListPlayer (Lists listsToPlay)
    : lists (listsToPlay)
{
}

void PlayingListPlayer::reserve (int maxNumNotes, int numSpareRecords)
{
    const auto scratchSize = (size_t) juce::jmax (0, maxNumNotes);
    survivors.reserve (scratchSize);
    keptChannelChanges.reserve (scratchSize);
    isChannelChangeUsed.reserve (scratchSize);
    curveOrder.reserve (scratchSize);
    notesBeforeLoopEnd.reserve (scratchSize);
    deferredNoteOffs.reserve (scratchSize);
    lists.offlineNotes.ensureStorageAllocated (maxNumNotes);
    lists.previewNotes.ensureStorageAllocated (maxNumNotes);
    lists.arpSourceNotes.ensureStorageAllocated (maxNumNotes);
    pool.reserve (numSpareRecords);
}

int PlayingListPlayer::getOutputChannel (const ltMidi::ltMidiNote& note, bool isMidiChannelEnabled) noexcept
{
    return isMidiChannelEnabled ? juce::jlimit (lowestChannel, highestChannel, (int) note.channel) : 1;
}

template <typename Predicate>
void PlayingListPlayer::removeAndRecycle (juce::OwnedArray<ltMidi::ltMidiNote>& list, Predicate shouldRemove)
{
    // OwnedArray's own removal shrinks its storage, which would reallocate on the audio
    // thread; compacting through the reserved vector keeps the capacity and stays linear.
    // Null slots are records already taken out (see applyPendingChanges).
    survivors.clear();
    auto removedAny = false;

    for (auto* note : list)
    {
        if (note == nullptr || shouldRemove (*note))
        {
            pool.recycle (note);
            removedAny = true;
        }
        else
        {
            survivors.push_back (note);
        }
    }

    if (! removedAny)
        return;

    list.clearQuick (false);

    for (auto* note : survivors)
        list.add (note);
}

//==============================================================================
void PlayingListPlayer::recycleAll (juce::OwnedArray<ltMidi::ltMidiNote>& list)
{
    for (auto* note : list)
        pool.recycle (note);

    list.clearQuick (false);
}

void PlayingListPlayer::applyChannelChanges()
{
    auto& map = lists.noteChannelMap;

    if (lists.offlineNotes.isEmpty() || map.isEmpty())
    {
        map.clearQuick();
        return;
    }

    // Each silent note takes the first entry of its id that no earlier note took; used
    // entries are dropped afterwards in one pass, keeping the map's storage.
    const auto numEntries = map.size();
    isChannelChangeUsed.assign ((size_t) numEntries, 0);
    auto numUsed = 0;

    for (auto* note : lists.offlineNotes)
    {
        if (numUsed == numEntries)
            break;

        if (isSounding (*note))
            continue;

        for (int i = 0; i < numEntries; ++i)
        {
            if (isChannelChangeUsed[(size_t) i] == 0 && map.getReference (i).first == note->id)
            {
                note->channel = map.getReference (i).second;
                isChannelChangeUsed[(size_t) i] = 1;
                ++numUsed;
                break;
            }
        }
    }

    if (numUsed == 0)
        return;

    keptChannelChanges.clear();

    for (int i = 0; i < numEntries; ++i)
        if (isChannelChangeUsed[(size_t) i] == 0)
            keptChannelChanges.push_back (map.getReference (i));

    map.clearQuick();

    for (const auto& entry : keptChannelChanges)
        map.add (entry);
}

void PlayingListPlayer::applyPendingChanges()
{
    auto& pending = lists.pendingNoteChanges;

    if (lists.offlineNotes.isEmpty())
    {
        recycleAll (pending);
        return;
    }

    // A used record leaves a null slot behind, so later notes skip it; the slots are
    // closed up in one pass at the end.
    const auto numRecords = pending.size();
    auto numUsed = 0;

    for (auto* note : lists.offlineNotes)
    {
        if (numUsed == numRecords)
            break;

        if (isSounding (*note))
            continue;

        for (int i = 0; i < numRecords; ++i)
        {
            auto* change = pending.getUnchecked (i);

            if (change != nullptr && change->id == note->id)
            {
                note->nKey = change->nKey;
                note->dStartTime = change->dStartTime;
                note->dEndTime = change->dEndTime;
                note->nVelocity = change->nVelocity;
                note->channel = change->channel;
                pending.set (i, nullptr, false);
                pool.recycle (change);
                ++numUsed;
                break;
            }
        }
    }

    if (numUsed > 0)
        removeAndRecycle (pending, [] (const ltMidi::ltMidiNote&) { return false; });
}

void PlayingListPlayer::sendStopRequests (const PlaybackOptions& options, juce::MidiBuffer& out)
{
    for (auto* note : lists.offlineNotes)
    {
        if (! note->StopNow)
            continue;

        if (isSounding (*note))
        {
            const auto channel = getOutputChannel (*note, options.isMidiChannelEnabled);
            addNoteOff (out, channel, note->nKey);

            if (options.isTuningOn)
                addPitchBend (out, channel, options.pitchBendCentre);
        }

        note->isFinished = true;
    }

    dropStopRequests();
}

void PlayingListPlayer::markStartedBefore (double playPositionSeconds, double secondsPerTick)
{
    for (auto* note : lists.offlineNotes)
        if (note->dStartTime * secondsPerTick < playPositionSeconds)
            note->isActived = true;
}

void PlayingListPlayer::wrapLoop (const PlaybackOptions& options, double advanceStartSeconds, double loopEndSeconds,
                                  double secondsPerTick, bool& isSustainDown, juce::MidiBuffer& out)
{
    // The notes the advance passed before the loop's end, picked before the wrap makes
    // every note wait again. Muted and stopped notes and stop requests stay silent.
    notesBeforeLoopEnd.clear();

    for (auto* note : lists.offlineNotes)
    {
        const auto startSeconds = note->dStartTime * secondsPerTick;

        if (! (note->isMute || note->StopNow || note->isStopped || note->isActived || note->isFinished)
            && startSeconds > advanceStartSeconds && startSeconds < loopEndSeconds)
            notesBeforeLoopEnd.push_back (note);
    }

    addSustain (out, false);
    isSustainDown = false;

    for (auto* note : lists.offlineNotes)
    {
        if (isSounding (*note))
            addNoteOff (out, getOutputChannel (*note, options.isMidiChannelEnabled), note->nKey);

        note->isActived = false;
        note->isFinished = false;
        note->isStopped = false;
    }

    dropStopRequests();

    for (auto* record : lists.previewNotes)
        if (record->extraFlag)
            record->isActived = false;

    for (auto* note : notesBeforeLoopEnd)
    {
        const auto channel = getOutputChannel (*note, options.isMidiChannelEnabled);
        startNote (options, *note, channel, out);
        deferredNoteOffs.emplace_back (channel, note->nKey);
    }
}

void PlayingListPlayer::sendDeferredNoteOffs (juce::MidiBuffer& out)
{
    for (const auto& [channel, key] : deferredNoteOffs)
        addNoteOff (out, channel, key);

    deferredNoteOffs.clear();
}

void PlayingListPlayer::startNote (const PlaybackOptions& options, const ltMidi::ltMidiNote& note, int channel,
                                   juce::MidiBuffer& out)
{
    const auto sameKey = std::find (deferredNoteOffs.begin(), deferredNoteOffs.end(), std::make_pair (channel, note.nKey));

    if (sameKey != deferredNoteOffs.end())
    {
        addNoteOff (out, channel, note.nKey);
        deferredNoteOffs.erase (sameKey);
    }

    if (options.isTuningOn && options.tuningRatios != nullptr)
        addPitchBend (out, channel, ltMidi::TuningBends::getBendValue (note.nKey, options.tuningRoot, options.tuningRatios));

    addNoteOn (out, channel, note.nKey, note.nVelocity);
}

void PlayingListPlayer::dropStopRequests()
{
    const auto isStopRequest = [] (const ltMidi::ltMidiNote& n) { return n.StopNow; };
    removeAndRecycle (lists.offlineNotes, isStopRequest);
    removeAndRecycle (lists.previewNotes, isStopRequest);
}

void PlayingListPlayer::playNotes (const PlaybackOptions& options, double advanceStartSeconds, double playPositionSeconds,
                                   double secondsPerTick, bool& isSustainDown, juce::MidiBuffer& out)
{
    if (lists.offlineNotes.isEmpty())
    {
        if (options.isPedalEnabled && isSustainDown)
        {
            addSustain (out, false);
            isSustainDown = false;
        }

        return;
    }

    for (auto* note : lists.offlineNotes)
    {
        if (note->isMute || note->StopNow || note->isFinished)
            continue;

        const auto channel = getOutputChannel (*note, options.isMidiChannelEnabled);

        if (note->isStopped)
        {
            if (note->isActived)
                addNoteOff (out, channel, note->nKey);

            note->isFinished = true;

            if (options.isPedalEnabled && isSustainDown)
            {
                addSustain (out, false);
                isSustainDown = false;
            }
        }
        else if (note->isActived)
        {
            if (playPositionSeconds >= note->dEndTime * secondsPerTick)
            {
                addNoteOff (out, channel, note->nKey);
                note->isFinished = true;

                if (options.isTuningOn)
                    addPitchBend (out, channel, options.pitchBendCentre);
            }
        }
        else
        {
            if (options.isPedalEnabled && ! isSustainDown)
            {
                addSustain (out, true);
                isSustainDown = true;
            }

            const auto startSeconds = note->dStartTime * secondsPerTick;

            if (playPositionSeconds >= startSeconds)
            {
                // Passed whole by a jump of the clock: nothing of it falls in played time.
                if (playPositionSeconds >= note->dEndTime * secondsPerTick && startSeconds < advanceStartSeconds)
                {
                    note->isActived = true;
                    note->isFinished = true;
                }
                else
                {
                    // A note that also ends within this advance sounds until the next block.
                    startNote (options, *note, channel, out);
                    note->isActived = true;
                }
            }
        }
    }
}

void PlayingListPlayer::sendControllerEvents (const PlaybackOptions& options, double playPositionSeconds,
                                              double secondsPerTick, juce::MidiBuffer& out)
{
    for (auto* record : lists.previewNotes)
    {
        if (! record->extraFlag || record->isActived || record->StopNow
            || record->dStartTime * secondsPerTick > playPositionSeconds)
            continue;

        const auto channel = getOutputChannel (*record, options.isMidiChannelEnabled);

        switch (record->nVelocity)
        {
            case modulationType:
            case volumeType:
            case panType:
                addController (out, channel, record->nVelocity, record->nKey);
                break;
            case pitchBendType:
                addPitchBend (out, channel, record->nKey);
                break;
            default:
                break;
        }

        record->isActived = true;
    }

    if (options.isLoopEnabled)
        return;

    removeAndRecycle (lists.offlineNotes, [] (const ltMidi::ltMidiNote& n) { return n.isFinished; });

    // The bend is centred once, after the last sent bend event is gone, on that event's
    // channel: centring in every block would cancel bends the user plays.
    auto centreChannel = -1;
    removeAndRecycle (lists.previewNotes, [&] (const ltMidi::ltMidiNote& n)
    {
        if (n.extraFlag && n.nVelocity == pitchBendType && n.isActived)
        {
            centreChannel = getOutputChannel (n, options.isMidiChannelEnabled);
            return true;
        }

        return false;
    });

    if (centreChannel > 0 && lists.previewNotes.isEmpty())
        addPitchBend (out, centreChannel, options.pitchBendCentre);
}

void PlayingListPlayer::stopEverything (const PlaybackOptions& options, bool& isSustainDown, juce::MidiBuffer& out)
{
    recycleAll (lists.previewNotes);
    sendDeferredNoteOffs (out);

    addSustain (out, false);
    isSustainDown = false;

    for (auto* note : lists.offlineNotes)
        if (! note->isFinished)
            addNoteOff (out, getOutputChannel (*note, options.isMidiChannelEnabled), note->nKey);

    recycleAll (lists.offlineNotes);
    addMessage (out, controllerStatus, allNotesOffController, 0);
}

//==============================================================================
void PlayingListPlayer::stopPad()
{
    for (auto* note : lists.offlineNotes)
    {
        note->isStopped = true;
        note->StopNow = true;
        note->isActived = true;
    }

    for (auto* record : lists.previewNotes)
        record->isActived = true;
}

void PlayingListPlayer::startPad (const juce::OwnedArray<ltMidi::ltMidiNote>& padNotes,
                                  const juce::OwnedArray<notePitchBendCache>* curves,
                                  int padTranspose, int& padFirstKey)
{
    for (auto* note : lists.offlineNotes)
    {
        note->isStopped = true;
        note->StopNow = true;
    }

    if (! padNotes.isEmpty())
        padFirstKey = padNotes.getUnchecked (0)->nKey;

    const auto transposed = [this, padTranspose] (const ltMidi::ltMidiNote& source)
    {
        auto* copy = pool.takeCopyOf (source);
        copy->nKey = juce::jlimit (lowestKey, highestKey, copy->nKey + padTranspose);
        return copy;
    };

    recycleAll (lists.arpSourceNotes);

    for (auto* source : padNotes)
        lists.arpSourceNotes.add (transposed (*source));

    const auto firstNewIndex = lists.offlineNotes.size();

    for (auto* source : padNotes)
        lists.offlineNotes.add (transposed (*source));

    for (auto* record : lists.previewNotes)
    {
        record->StopNow = true;
        record->isActived = true;
    }

    if (lists.offlineNotes.isEmpty() || curves == nullptr)
        return;

    appendControllerEvents (firstNewIndex, *curves);
}

void PlayingListPlayer::appendControllerEvents (int firstNoteIndex, const juce::OwnedArray<notePitchBendCache>& curves)
{
    // Bends first, then modulation, pan and volume, whatever order the curves were drawn in;
    // curves of one type keep their stored order.
    static constexpr int typeOrder[] = { pitchBendType, modulationType, panType, volumeType };

    // A chord of a thousand notes with hundreds of curves: matching every note against every
    // curve would take the start's block past its time, so the curves are sorted once into
    // the order they are sent and each note finds its own by binary search.
    curveOrder.clear();

    for (int i = 0; i < curves.size(); ++i)
    {
        const auto* curve = curves.getUnchecked (i);
        const auto rank = std::find (std::begin (typeOrder), std::end (typeOrder), curve->controlType) - std::begin (typeOrder);

        if (rank < (int) std::size (typeOrder))
            curveOrder.push_back ({ curve->noteId, (int) rank, i });
    }

    const auto byNoteThenSending = [] (const CurveOrderEntry& a, const CurveOrderEntry& b)
    {
        return std::tie (a.noteId, a.typeRank, a.curveIndex) < std::tie (b.noteId, b.typeRank, b.curveIndex);
    };
    std::sort (curveOrder.begin(), curveOrder.end(), byNoteThenSending);

    const auto byNote = [] (const CurveOrderEntry& a, const CurveOrderEntry& b) { return a.noteId < b.noteId; };

    for (int i = firstNoteIndex; i < lists.offlineNotes.size(); ++i)
    {
        const auto& note = *lists.offlineNotes.getUnchecked (i);
        const auto own = std::equal_range (curveOrder.begin(), curveOrder.end(), CurveOrderEntry { note.id, 0, 0 }, byNote);

        for (auto entry = own.first; entry != own.second; ++entry)
            appendCurvePoints (note, *curves.getUnchecked (entry->curveIndex));
    }
}

void PlayingListPlayer::appendCurvePoints (const ltMidi::ltMidiNote& note, const notePitchBendCache& curve)
{
    const auto type = curve.controlType;
    const auto maxValue = type == pitchBendType ? ltMidi::TuningBends::maxValue : config::midiRange::highestDataValue;
    const auto length = note.dEndTime - note.dStartTime;

    for (auto* point : curve.values)
    {
        auto* record = pool.take();
        record->extraFlag = true;
        record->nVelocity = (juce::uint8) type;
        record->nKey = scaleCurveLevel (point->y, maxValue);
        record->id = note.id;
        record->channel = note.channel;
        record->dStartTime = note.dStartTime + length * (double) point->x;
        record->dEndTime = note.dStartTime + 2.0 * length * (double) point->x;
        lists.previewNotes.add (record);
    }
}

void PlayingListPlayer::appendRecordedNote (const ltMidi::ltMidiNote& note)
{
    lists.offlineNotes.add (pool.takeCopyOf (note));
    lists.arpSourceNotes.add (pool.takeCopyOf (note));
}

void PlayingListPlayer::markAllStopNow()
{
    for (auto* note : lists.offlineNotes)
        note->StopNow = true;
}

void PlayingListPlayer::replayArpeggio (int transpose)
{
    markAllStopNow();

    for (auto* source : lists.arpSourceNotes)
    {
        if (source->StopNow)
            continue;

        const auto key = source->nKey + transpose;

        if (key < minArpeggioKey || key > maxArpeggioKey)
            continue;

        auto* copy = pool.takeCopyOf (*source);
        copy->nKey = key;
        lists.offlineNotes.add (copy);
    }
}
