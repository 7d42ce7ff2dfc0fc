#include "core/PlayingListPlayer.h"

#include "core/ConfigMidi.h"
#include "core/MidiBufferOrder.h"
#include "core/MidiRange.h"
#include "core/TuningBends.h"

#include <algorithm>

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

/** Spare records kept from collected controller events: about 20 MB, a pad of a thousand
    notes with four curves each. */
constexpr int maxKeptSpareRecords = 262144;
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

} // namespace

//==============================================================================
PlayingListPlayer::PlayingListPlayer (Lists listsToPlay)
    : lists (listsToPlay)
{
}

void PlayingListPlayer::reserve (int maxNumNotes, int numSpareRecords)
{
    const auto scratchSize = (size_t) juce::jmax (0, maxNumNotes);
    reservedListSize = juce::jmax (reservedListSize, maxNumNotes);
    survivors.reserve (scratchSize);
    keptChannelChanges.reserve (scratchSize);
    isChannelChangeUsed.reserve (scratchSize);
    notesBeforeLoopEnd.reserve (scratchSize);
    deferredNoteOffs.reserve (scratchSize);
    lists.offlineNotes.ensureStorageAllocated (maxNumNotes);
    lists.previewNotes.ensureStorageAllocated (maxNumNotes);
    queueCapacity = juce::jmax (queueCapacity, maxNumNotes);
    lists.arpSourceNotes.ensureStorageAllocated (maxNumNotes);
    schedule.reserve (maxNumNotes);
    curveExpansion.reserve (maxNumNotes, maxNumNotes);
    reservedSpareRecords = juce::jmax (reservedSpareRecords, numSpareRecords);
    pool.reserve (numSpareRecords + padStartSize.getNumRecords());
}

PlayingListPlayer::PadStartSize PlayingListPlayer::measurePadStart (const juce::OwnedArray<ltMidi::ltMidiNote>& padNotes,
                                                                    const juce::OwnedArray<notePitchBendCache>* curves)
{
    PadStartSize size;
    size.numNotes = padNotes.size();

    if (curves != nullptr)
    {
        const auto ofCurves = PadCurveExpansion::measure (padNotes, *curves);
        size.numCurves = ofCurves.numCurves;
        size.numEvents = ofCurves.numEvents;
        size.numRuns = ofCurves.numRuns;
    }

    return size;
}

void PlayingListPlayer::reservePadStart (const PadStartSize& size)
{
    padStartSize = size;

    // The notes a start stops stay listed until the next block has sent their note-offs.
    if (2 * size.numNotes > reservedListSize)
        reserve (2 * size.numNotes, reservedSpareRecords);

    curveExpansion.reserve (size.numNotes, size.numCurves);
    keepQueueRoom();
    pool.reserve (reservedSpareRecords + size.getNumRecords());
}

void PlayingListPlayer::indexControllerEvents()
{
    schedule.indexAppended();
}

bool PlayingListPlayer::hasStoppedEventsToCollect() const noexcept
{
    // Collected once a quarter of the queue is known to be done with, or once it has more
    // than doubled (a restart from the editor stops every earlier event and appends as many).
    const auto size = lists.previewNotes.size();
    constexpr int smallQueue = 1024;

    return (numStoppedEventsSeen > 0 && numStoppedEventsSeen * 4 >= size)
        || size > 2 * juce::jmax (smallQueue, queueSizeAfterCollecting);
}

void PlayingListPlayer::tidyControllerEvents()
{
    if (hasStoppedEventsToCollect())
        collectStoppedEvents();

    keepQueueRoom();
}

void PlayingListPlayer::keepQueueRoom()
{
    // Room for the queue to double before blocks would have to grow it, and for one more
    // start of the largest pad: a pad started by MIDI adds its curves' events a few notes
    // at a time, but a chord's all at once.
    const auto size = lists.previewNotes.size();
    const auto forStart = padStartSize.numEvents;

    if (queueCapacity < juce::jmax (reservedListSize, 2 * size, size + forStart))
    {
        queueCapacity = juce::jmax (reservedListSize, 4 * size, size + 2 * forStart);
        lists.previewNotes.ensureStorageAllocated (queueCapacity);
    }

    // The runs of the events already queued stay until the next collection.
    schedule.reserve (schedule.getNumRuns() + padStartSize.numRuns);
}

void PlayingListPlayer::copyLiveControllerEvents (juce::OwnedArray<ltMidi::ltMidiNote>& out)
{
    schedule.syncRecordFlags();
    out.clear();

    for (const auto* event : lists.previewNotes)
        if (event->extraFlag && ! event->StopNow)
            out.add (new ltMidi::ltMidiNote (*event));
}

void PlayingListPlayer::collectStoppedEvents()
{
    auto& queue = lists.previewNotes;
    schedule.syncRecordFlags();

    // The last start's events still end the queue after the collection, fewer and further
    // forward by what is collected.
    if (padEventsBegin >= 0 && queue.size() == padEventsBegin + numPadEvents)
    {
        const auto isCollected = [] (const ltMidi::ltMidiNote* n) { return n->StopNow; };
        auto* const first = queue.begin() + padEventsBegin;
        padEventsBegin -= (int) std::count_if (queue.begin(), first, isCollected);
        numPadEvents -= (int) std::count_if (first, queue.end(), isCollected);
    }
    else
    {
        padEventsBegin = -1;
    }

    // The records collected are kept as spares, up to a limit: the same pad started again
    // by MIDI needs as many, and freeing and making them anew would churn the heap under
    // the audio thread.
    pool.allowSpares (juce::jmin (pool.getNumSpare() + queue.size(), maxKeptSpareRecords));
    removeAndRecycle (queue, [] (const ltMidi::ltMidiNote& n) { return n.StopNow; });

    schedule.invalidate();
    schedule.indexAppended();
    numStoppedEventsSeen = 0;
    queueSizeAfterCollecting = queue.size();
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
    schedule.indexAppended();
    schedule.rearm();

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
    removeAndRecycle (lists.offlineNotes, [] (const ltMidi::ltMidiNote& n) { return n.StopNow; });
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
    schedule.indexAppended();

    const auto result = schedule.sendDue (playPositionSeconds, secondsPerTick, ! options.isLoopEnabled,
                                          [&out, &options] (const ltMidi::ltMidiNote& event)
    {
        const auto channel = getOutputChannel (event, options.isMidiChannelEnabled);

        switch (event.nVelocity)
        {
            case config::midi::Modulation:
            case config::midi::Volume:
            case config::midi::Pan:
                addController (out, channel, event.nVelocity, event.nKey);
                break;
            case config::midi::PitchBend:
                addPitchBend (out, channel, event.nKey);
                break;
            default:
                break;
        }
    });

    numStoppedEventsSeen += result.numPassedStopped;

    if (options.isLoopEnabled)
        return;

    numStoppedEventsSeen += result.numSentBends;
    removeAndRecycle (lists.offlineNotes, [] (const ltMidi::ltMidiNote& n) { return n.isFinished; });

    // The bend is centred once, after the last sent bend event is gone and nothing else is
    // queued, on that event's channel: centring in every block would cancel bends the
    // user plays.
    if (result.numSentBends > 0 && schedule.areAllBendsPassed() && ! schedule.hasLiveEvents())
    {
        ltMidi::ltMidiNote lastBend;
        lastBend.channel = result.lastBendChannel;
        addPitchBend (out, getOutputChannel (lastBend, options.isMidiChannelEnabled), options.pitchBendCentre);
    }
}

void PlayingListPlayer::stopEverything (const PlaybackOptions& options, bool& isSustainDown, juce::MidiBuffer& out)
{
    curveExpansion.cancel();
    recycleAll (lists.previewNotes);
    schedule.clear();
    padEventsBegin = -1;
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

    // Pending controller events never go out (until a wrap arms them again).
    schedule.indexAppended();
    schedule.silenceAll();
    curveExpansion.cancel();
}

void PlayingListPlayer::startPad (int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& padNotes,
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

    // The controller events of earlier starts are dropped unsent.
    reclaimPadEvents();
    numStoppedEventsSeen += schedule.stopAll();
    curveExpansion.cancel();

    if (lists.offlineNotes.isEmpty() || curves == nullptr)
        return;

    curveExpansion.start (padIndex, lists.offlineNotes, firstNewIndex, *curves);
    padEventsBegin = lists.previewNotes.size();
    numPadEvents = 0;
}

void PlayingListPlayer::reclaimPadEvents()
{
    auto& queue = lists.previewNotes;
    const auto begin = padEventsBegin;
    padEventsBegin = -1;

    if (begin < 0 || queue.size() != begin + numPadEvents || numPadEvents == 0)
        return;

    // Dropped unsent anyway (the schedule forgets them next): back to the spares. The queue
    // keeps its storage: OwnedArray's own removal gives storage back once less than half of
    // it is used, so the records before them are put back into the slots they occupy.
    auto** slots = queue.getRawDataPointer();

    for (int i = begin; i < queue.size(); ++i)
        pool.recycle (slots[i]);

    queue.clearQuick (false);

    for (int i = 0; i < begin; ++i)
        queue.add (slots[i]);

    numPadEvents = 0;
}

void PlayingListPlayer::expandPadCurves (const juce::OwnedArray<notePitchBendCache>* padCurves, double horizonSeconds,
                                         double secondsPerTick)
{
    if (padCurves == nullptr)
        curveExpansion.cancel();
    else
        numPadEvents += curveExpansion.expandUntil (*padCurves, horizonSeconds, secondsPerTick);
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
