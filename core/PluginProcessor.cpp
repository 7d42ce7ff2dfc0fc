#include "core/PluginProcessor.h"

#include "core/InterfaceText.h"
#include "core/VoiceRanges.h"

#include "core/ConfigSanFengSunYi.h"
#include "core/ConfigValueTreeParmeterName.h"
#include "core/MidiBufferOrder.h"
#include "core/NoteGridEventModel.h"
#include "core/PadTrigger.h"
#include "core/PlaybackClock.h"
#include "core/TuningBends.h"
#include "core/SavedState.h"
#include "core/notePitchBendCache.h"
#include "editor/PluginEditor.h"

#include <algorithm>

namespace
{
constexpr const char* pluginName = "Korvanta";
constexpr const char* outputBusName = "Output";
constexpr const char* metronomeFile1 = "Metronome-001.mp3";
constexpr const char* metronomeFile2 = "Metronome-002.mp3";
constexpr int maxNoteMessageBytes = 3;
constexpr int recorderTopUpMilliseconds = 100;

/** How far ahead of the clock a started pad's curves become events: a block whose curve
    store is busy leaves the next block this much time to catch up. */
constexpr double curveLookaheadSeconds = 0.05;

juce::String textOf (const config::Languge& texts, const char* id)
{
    return config::utils::interfaceText (&texts, id);
}
} // namespace

//==============================================================================
PalvestrumAudioProcessor::PalvestrumAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput (outputBusName, juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr,
                  juce::Identifier (config::ValueTreeParmeterName::AudioProcessorValueTreeStateName),
                  createParameterLayout (*this))
{
    recMidiRecorder = std::make_unique<MidiRecorder>();
    midiRecorder2 = std::make_unique<MidiRecorder>();

    addListener (this);
    formatManager.registerBasicFormats();
    initConfigFile();
    browserRootFolder = getLocationDirPath();
    loadMetronomeSounds();
    fourPartRanges = config::voiceRanges::defaults;

    recMidiRecorder->onNoteClosed = [this] (ltMidi::ltMidiNote* note)
    {
        if (note != nullptr)
            handleRecordedNoteClosed (*note);
    };

    startTimer (recorderTopUpMilliseconds);
}

PalvestrumAudioProcessor::~PalvestrumAudioProcessor()
{
    stopTimer();

    // A host may destroy the processor on a thread other than the plug-in's message thread
    // (a Linux host does before it opens an editor), while the parameters' own timer, which
    // copies parameter changes into their value tree, is running there. Stopping it first,
    // which any thread may do, keeps a new callback from starting on parameters being
    // destroyed. The timer is a private base of juce::AudioProcessorValueTreeState, which
    // only the C-style cast reaches.
    ((juce::Timer&) parameters).stopTimer();
    removeListener (this);
    transportSource.setSource (nullptr);

    // The one place the pads' note lists are deleted.
    releaseCache();
}

juce::AudioProcessorValueTreeState::ParameterLayout
    PalvestrumAudioProcessor::createParameterLayout (const config::Languge& texts)
{
    // The detector's models, in the language this instance was built with.
    return SavedState::createParameterLayout ({ textOf (texts, "134"), textOf (texts, "135"), textOf (texts, "140") });
}

void PalvestrumAudioProcessor::loadMetronomeSounds()
{
    const void* data = nullptr;
    size_t numBytes = 0;

    if (findEmbeddedFile (metronomeFile1, data, numBytes))
        readAudioFile (metronomeSound1, data, numBytes);

    if (findEmbeddedFile (metronomeFile2, data, numBytes))
        readAudioFile (metronomeSound2, data, numBytes);
}

void PalvestrumAudioProcessor::readAudioFile (std::unique_ptr<juce::AudioFormatReaderSource>& target,
                                              const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return;

    juce::MP3AudioFormat mp3;
    auto* reader = mp3.createReaderFor (new juce::MemoryInputStream (data, numBytes, false), true);

    if (reader == nullptr)
        return;

    sampleRate = reader->sampleRate;
    target = std::make_unique<juce::AudioFormatReaderSource> (reader, true);
}

//==============================================================================
const juce::String PalvestrumAudioProcessor::getName() const
{
    return pluginName;
}

void PalvestrumAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    transportSource.prepareToPlay (samplesPerBlock, newSampleRate);

    recMidiRecorder->reserve (reservedRecordedNotes);
    midiRecorder2->reserve (reservedRecordedNotes);

    // Time that waited for a busy lock was counted at the old rate: drop it.
    deferredSamples = 0;

    const std::lock_guard<std::mutex> lock (offlineNotesMutex);
    takeGrownMidiBuffers();
    blockBuffer.ensureSize (reservedMidiBytes);

    for (auto* reserved : { &playedEvents, &outgoingEvents, &spareEvents })
        reserved->ensureSize ((size_t) eventBytes);

    reservedStorage = { outgoingEvents.data.begin(), spareEvents.data.begin() };
    player.reserve (reservedNotes, reservedSpareRecords);
}

void PalvestrumAudioProcessor::releaseResources()
{
    transportSource.releaseResources();
}

bool PalvestrumAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* PalvestrumAudioProcessor::createEditor()
{
    return new PalvestrumAudioProcessorEditor (*this);
}

//==============================================================================
void PalvestrumAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    SavedState::write (parameters, destData);
}

void PalvestrumAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    SavedState::restore (parameters, data, sizeInBytes);
}

//==============================================================================
void PalvestrumAudioProcessor::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    if (parameterIndex == -1)
        refreshHostValues();
}

void PalvestrumAudioProcessor::audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&)
{
    refreshHostValues();
}

void PalvestrumAudioProcessor::refreshHostValues()
{
    syncHostTempo();
    sampleRate = getSampleRate();
}

bool PalvestrumAudioProcessor::syncHostTempo()
{
    if (! hostHasTempo.load())
        return false;

    bpm = hostTempo.load();
    return true;
}

void PalvestrumAudioProcessor::timerCallback()
{
    recMidiRecorder->topUpSpareRecords();
    midiRecorder2->topUpSpareRecords();

    tidyPlayingLists();
}

void PalvestrumAudioProcessor::indexControllerEvents()
{
    player.indexControllerEvents();
}

void PalvestrumAudioProcessor::tidyPlayingLists()
{
    const std::lock_guard<std::mutex> lock (offlineNotesMutex);

    player.tidyControllerEvents();

    // A pad started by MIDI takes its copies and its curves' events from the spares: the
    // next start of the largest pad finds them again.
    if (player.getNumSpareRecords() < reservedSpareRecords / 2 + player.getPadStartSize().getNumRecords())
        player.reserve (reservedNotes, reservedSpareRecords);

    // The storage a block replaced with larger buffers is freed here.
    if (! areGrownEventsWaiting)
        for (auto& replaced : grownEvents)
            replaced = juce::MidiBuffer();
}

void PalvestrumAudioProcessor::reservePadStarts()
{
    PlayingListPlayer::PadStartSize largest;

    {
        const std::lock_guard<std::mutex> lock (padPitchBendsMutex);

        for (const auto& [pad, notes] : padNotes)
        {
            if (notes == nullptr)
                continue;

            const auto curves = padPitchBends.find (pad);
            const auto size = PlayingListPlayer::measurePadStart (*notes, curves != padPitchBends.end() ? &curves->second
                                                                                                         : nullptr);
            largest.numNotes = juce::jmax (largest.numNotes, size.numNotes);
            largest.numCurves = juce::jmax (largest.numCurves, size.numCurves);
            largest.numEvents = juce::jmax (largest.numEvents, size.numEvents);
            largest.numRuns = juce::jmax (largest.numRuns, size.numRuns);
        }
    }

    // The records are made after the curve store is free again; only the lists wait.
    player.reservePadStart (largest);

    // The block that starts the pad sends all of it that falls due in the block (for a
    // chord of short notes, every event of its curves), besides the note-offs of the start
    // before it and what any block sends. The block's buffers belong to the audio thread:
    // larger ones are made here and exchanged by the next block.
    const auto wanted = reservedMidiBytes + ltMidi::MidiBufferOrder::bytesPerShortMessage * largest.getNumBlockEvents();

    if (wanted <= eventBytes)
        return;

    for (auto& grown : grownEvents)
    {
        grown = juce::MidiBuffer();
        grown.ensureSize ((size_t) wanted);
    }

    eventBytes = wanted;
    areGrownEventsWaiting = true;
}

void PalvestrumAudioProcessor::takeGrownMidiBuffers() noexcept
{
    if (! areGrownEventsWaiting)
        return;

    // The played events are empty here, and the outgoing ones are written afresh in the
    // hand-over; the host keeps the reserved storage it holds until the hand-over parks it.
    playedEvents.swapWith (grownEvents[0]);
    outgoingEvents.swapWith (grownEvents[1]);
    spareEvents.swapWith (grownEvents[2]);
    reservedStorage = { outgoingEvents.data.begin(), spareEvents.data.begin() };
    areGrownEventsWaiting = false;
}

int PalvestrumAudioProcessor::getNumSpareRecords()
{
    const std::lock_guard<std::mutex> lock (offlineNotesMutex);
    return player.getNumSpareRecords();
}

void PalvestrumAudioProcessor::copyControllerEvents (juce::OwnedArray<ltMidi::ltMidiNote>& out)
{
    const std::lock_guard<std::mutex> lock (offlineNotesMutex);
    player.copyLiveControllerEvents (out);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> PalvestrumAudioProcessor::readPlayHead()
{
    const auto* head = getPlayHead();
    const auto position = head != nullptr ? head->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo>();
    const auto tempo = position.hasValue() ? position->getBpm() : juce::Optional<double>();

    // The tempo before the flag, so a reader that sees the flag sees this tempo or a later one.
    // A tempo no host can mean (infinite, 10^12) is ignored: the last usable one stays.
    if (tempo.hasValue() && ltMidi::PlaybackClock::isUsableTempo (*tempo))
    {
        hostTempo = *tempo;
        hostHasTempo = true;
    }
    else if (! tempo.hasValue())
    {
        hostHasTempo = false;
    }
    hostIsPlaying = position.hasValue() && position->getIsPlaying();
    return position;
}

//==============================================================================
void PalvestrumAudioProcessor::handleRecordedNoteClosed (const ltMidi::ltMidiNote& note)
{
    if (! isLoopEnabled.load())
        return;

    ListAction action;
    action.kind = ListAction::Kind::recordedNote;
    action.note = note;
    runListAction (action);
}

void PalvestrumAudioProcessor::setSendNoteFormOfflineNotesByIndex (juce::int32 note, bool on)
{
    ListAction action;
    action.kind = on ? ListAction::Kind::padStart : ListAction::Kind::padStop;
    action.value = note;
    action.isTrigger = false;

    if (isAudioThreadHoldingLists || isBlockOffline)
    {
        runListAction (action);
        return;
    }

    std::unique_lock<std::mutex> lock (offlineNotesMutex, std::try_to_lock);

    if (lock.owns_lock() && deferredActions.isEmpty() && applyPadStartStop (note, on))
        return;

    deferredActions.push (action);
}

void PalvestrumAudioProcessor::runListAction (const ListAction& action)
{
    // Changes keep their order: once one waits, the later ones wait behind it.
    if (isAudioThreadHoldingLists)
    {
        if (deferredActions.isEmpty() && applyListAction (action))
            return;
    }
    else if (isBlockOffline)
    {
        // Not real time: the lists are waited for instead (the recorders hand over their
        // closed notes before the block has taken them).
        const std::lock_guard<std::mutex> lock (offlineNotesMutex);
        applyDeferredListActions();

        if (deferredActions.isEmpty() && applyListAction (action))
            return;
    }

    const auto queued = deferredActions.push (action);
    jassert (queued);
    juce::ignoreUnused (queued);
}

std::unique_lock<std::mutex> PalvestrumAudioProcessor::lockForBlock (std::mutex& mutex) const
{
    if (isBlockOffline)
        return std::unique_lock<std::mutex> (mutex);

    return std::unique_lock<std::mutex> (mutex, std::try_to_lock);
}

void PalvestrumAudioProcessor::applyDeferredListActions()
{
    while (! deferredActions.isEmpty())
    {
        if (! applyListAction (deferredActions.front()))
            return;

        deferredActions.pop();
    }
}

bool PalvestrumAudioProcessor::applyListAction (const ListAction& action)
{
    switch (action.kind)
    {
        case ListAction::Kind::padStart:
        {
            if (! action.isTrigger)
                return applyPadStartStop (action.value, true);

            if (padNotes.empty())
                return true;

            if (! applyPadStartStop (action.value, true))
                return false;

            applyTicksPerQuarterOfPad (ltMidi::PadTrigger::getPadIndex (action.value));
            playPosition = 0.0;
            isOfflinePlaying = true;
            return true;
        }

        case ListAction::Kind::padStop:
        {
            if (! action.isTrigger)
                return applyPadStartStop (action.value, false);

            if (padNotes.empty() || isLoopEnabled.load())
                return true;

            applyPadStartStop (action.value, false);
            isOfflinePlaying = false;
            return true;
        }

        case ListAction::Kind::arpReplay:
        {
            transpose = action.value;

            if (! isLoopEnabled.load())
                playPosition = 0.0;

            isOfflinePlaying = true;
            player.replayArpeggio (action.value);
            return true;
        }

        case ListAction::Kind::arpRestart:
            player.markAllStopNow();
            return true;

        case ListAction::Kind::arpRelease:
            if (! isLoopEnabled.load())
                player.markAllStopNow();

            return true;

        case ListAction::Kind::recordedNote:
            player.appendRecordedNote (action.note);
            return true;
    }

    return true;
}

bool PalvestrumAudioProcessor::applyPadStartStop (int key, bool on)
{
    const auto found = padNotes.find (ltMidi::PadTrigger::getPadIndex (key));

    if (found == padNotes.end() || found->second == nullptr)
        return true;

    if (! on)
    {
        player.stopPad();
        return true;
    }

    const auto curvesLock = lockForBlock (padPitchBendsMutex);

    if (! curvesLock.owns_lock())
        return false;

    const auto curves = padPitchBends.find (found->first);
    auto firstKey = padFirstKey.load();
    player.startPad (found->first, *found->second, curves != padPitchBends.end() ? &curves->second : nullptr,
                     padTranspose.load(), firstKey);
    padFirstKey = firstKey;
    return true;
}

void PalvestrumAudioProcessor::applyTicksPerQuarterOfPad (int padIndex)
{
    if (padIndex < 0 || padIndex >= padContexts.size())
        return;

    for (auto* context : padContexts)
    {
        if (context->padIndex == padIndex && (! context->isLocked || context->filePath.isNotEmpty()))
        {
            ticksPerQuarter = (double) context->ticksPerQuarter;
            return;
        }
    }
}

//==============================================================================
PlaybackOptions PalvestrumAudioProcessor::makePlaybackOptions() const noexcept
{
    PlaybackOptions options;
    options.isTuningOn = isSanFenSunYiEnabled.load();
    options.tuningRoot = sanFenSunYiRoot.load();
    options.tuningRatios = config::SanFengSunYi::SanFengSunYiByFiveFactor.data();
    options.isMidiChannelEnabled = isMidiChannelEnabled.load();
    options.isLoopEnabled = isLoopEnabled.load();
    options.isPedalEnabled = isPedalEnabled.load();
    options.pitchBendCentre = pitchBendCentre;
    return options;
}

void PalvestrumAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    buffer.clear();

    if (isTransportOutputOn.load() && numSamples > 0)
    {
        const juce::AudioSourceChannelInfo info (&buffer, 0, numSamples);
        transportSource.getNextAudioBlock (info);
    }

    blockBuffer.clear();
    playedEvents.clear();

    const auto position = readPlayHead();

    // A block that is not real time (a host rendering a bounce) waits for the locks the
    // editor holds instead of deferring its changes and playback: nothing the editor does
    // on the message thread waits for a block while it holds them.
    isBlockOffline = isNonRealtime();

    // The recorders come first and outside the lists' lock: the editor may hold a
    // recorder's lock while it waits for the lists' one.
    feedRecorders (midiMessages);

    auto listsLock = lockForBlock (offlineNotesMutex);
    isAudioThreadHoldingLists = listsLock.owns_lock();

    if (isAudioThreadHoldingLists)
    {
        takeGrownMidiBuffers();
        applyDeferredListActions();
    }

    const auto options = makePlaybackOptions();
    const auto isArp = isArpEnabled.load();
    const auto root = sanFenSunYiRoot.load();

    // Incoming events: the recorders, the pad triggers, the tuning bends, pass-through.
    for (const auto metadata : midiMessages)
    {
        const auto* data = metadata.data;
        const auto numBytes = metadata.numBytes;
        const auto samplePosition = metadata.samplePosition;

        const auto trigger = ltMidi::PadTrigger::classify (data, numBytes);

        if (trigger != ltMidi::PadTrigger::Kind::none && isMidiEnable.load()
            && recMidiRecorder->state.load() == MidiRecorder::idleState)
        {
            const auto key = (int) data[1];
            keySwitchNote = key;
            isKeySwitchHeld = trigger == ltMidi::PadTrigger::Kind::start;

            ListAction action;
            action.kind = trigger == ltMidi::PadTrigger::Kind::start ? ListAction::Kind::padStart
                                                                      : ListAction::Kind::padStop;
            action.value = key;
            runListAction (action);
            continue;
        }

        if (numBytes <= 0)
            continue;

        const auto status = data[0] & 0xf0;
        const auto isNoteOn = numBytes >= 3 && status == 0x90 && data[2] > 0;
        const auto isNoteOff = numBytes >= 3 && (status == 0x80 || (status == 0x90 && data[2] == 0));
        const auto channel = (data[0] & 0x0f) + 1;

        if (options.isTuningOn && isNoteOn)
        {
            juce::uint8 bend[3];
            ltMidi::TuningBends::writePitchBend (bend, channel,
                                                 ltMidi::TuningBends::getBendValue (data[1], root, options.tuningRatios));
            ltMidi::MidiBufferOrder::append (blockBuffer, bend, 3, samplePosition);
        }

        if (! isArp)
            ltMidi::MidiBufferOrder::append (blockBuffer, data, numBytes, samplePosition);

        if (options.isTuningOn && isNoteOff)
        {
            juce::uint8 bend[3];
            ltMidi::TuningBends::writePitchBend (bend, channel, options.pitchBendCentre);
            ltMidi::MidiBufferOrder::append (blockBuffer, bend, 3, samplePosition);
        }
    }

    // Hand-over: which buffer the host gets, and the arpeggio's replays.
    auto hostGetsBlockBuffer = true;
    auto shouldPlay = true;

    if (! isArp)
    {
        isOfflinePlaying = true;
    }
    else
    {
        hostGetsBlockBuffer = false;

        if (padFirstKey.load() != -1)
        {
            for (const auto metadata : midiMessages)
            {
                const auto* data = metadata.data;

                if (metadata.numBytes < 3)
                    continue;

                const auto status = data[0] & 0xf0;
                const auto key = (int) data[1];
                ListAction action;

                if (status == 0x90 && data[2] > 0)
                {
                    if (ltMidi::PadTrigger::isPadKey (key))
                    {
                        action.kind = ListAction::Kind::arpRestart;
                        hostGetsBlockBuffer = ! hostGetsBlockBuffer;
                    }
                    else
                    {
                        action.kind = ListAction::Kind::arpReplay;
                        action.value = key - padFirstKey.load();
                    }
                }
                else if (status == 0x80 || status == 0x90)
                {
                    action.kind = ListAction::Kind::arpRelease;
                }
                else
                {
                    continue;
                }

                runListAction (action);
            }
        }

        shouldPlay = isOfflinePlaying.load();
    }

    if (isAudioThreadHoldingLists)
    {
        if (shouldPlay)
            runPlayback (numSamples, position, options);
        else
        {
            player.stopEverything (options, isSustainDown, playedEvents);
            isHostSyncLatched = false;
        }
    }
    else if (shouldPlay)
    {
        // The editor holds the lists: this block's time is played by the next one.
        deferredSamples += numSamples;
    }

    isAudioThreadHoldingLists = false;
    listsLock = {};

    handOver (hostGetsBlockBuffer ? blockBuffer : midiMessages, midiMessages);
}

void PalvestrumAudioProcessor::feedRecorders (const juce::MidiBuffer& incoming)
{
    const auto clock = playPosition.load();
    const auto tempo = (juce::int32) bpm.load();
    const auto resolution = (juce::int32) ticksPerQuarter.load();
    const auto speed = playSpeed.load();

    const auto feed = [&] (MidiRecorder& recorder, bool second)
    {
        if (recorder.state.load() != MidiRecorder::recordingState)
        {
            recorder.discardWaitingEvents();
            return;
        }

        recorder.setWaitsForLock (isBlockOffline);
        recorder.recordWaitingEvents();

        for (const auto metadata : incoming)
        {
            // The recorders take notes only; a longer message (a SysEx) would cost an
            // allocation to wrap in a juce::MidiMessage, and they would ignore it anyway.
            if (metadata.numBytes > maxNoteMessageBytes)
                continue;

            auto message = metadata.getMessage();
            recorder.handleNote (message, clock, tempo, resolution, speed, second);
        }
    };

    feed (*recMidiRecorder, false);
    feed (*midiRecorder2, true);
}

void PalvestrumAudioProcessor::handOver (const juce::MidiBuffer& timed, juce::MidiBuffer& hostBuffer)
{
    // Events the block produced go at position 0 after the incoming ones there, in the
    // order produced; built in one pass, since the host buffer's addEvent would search
    // from the start for every event.
    ltMidi::MidiBufferOrder::mergeAtStart (timed, playedEvents, outgoingEvents);
    outgoingEvents.swapWith (hostBuffer);

    // The host's storage came back: park it and write the next block into the reserved
    // storage the host returned a block ago (or the spare, the first time).
    const auto isReserved = [this] (const juce::MidiBuffer& b)
    {
        return std::find (reservedStorage.begin(), reservedStorage.end(), b.data.begin()) != reservedStorage.end();
    };

    if (! isReserved (outgoingEvents) && isReserved (spareEvents))
        outgoingEvents.swapWith (spareEvents);
}

void PalvestrumAudioProcessor::runPlayback (int numSamples, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                            const PlaybackOptions& options)
{
    // Clock.
    if (position.hasValue())
        if (const auto tempo = position->getBpm())
            if (ltMidi::PlaybackClock::isUsableTempo (*tempo))
                bpm = *tempo;

    if (const auto rate = getSampleRate(); rate > 0.0)
        sampleRate = rate;

    if (const auto seconds = ltMidi::PlaybackClock::getSecondsPerTick (ticksPerQuarter.load(), bpm.load(), playSpeed.load());
        seconds > 0.0)
        lastSecondsPerTick = seconds;

    const auto secondsPerTick = lastSecondsPerTick;
    const auto blockSeconds = ltMidi::PlaybackClock::getBlockSeconds (numSamples + deferredSamples, sampleRate.load());
    deferredSamples = 0;

    if (! isStartPositionSet.load())
    {
        if (const auto cursorX = playCursorX.load(); cursorX != 0)
        {
            if (const auto start = ltMidi::PlaybackClock::getCursorStartSeconds (cursorX, horizontalZoom.load(),
                                                                                  clipLengthTicks.load(), secondsPerTick))
            {
                playPosition = *start;

                for (auto* note : offlineNotes)
                    if (note->dStartTime * secondsPerTick <= *start)
                        note->isFinished = true;
            }
        }

        isStartPositionSet = true;
    }

    // Notes that start and end within this advance are sent all the same (see playNotes);
    // a jump below moves the start of the advance to its target.
    auto advanceStart = playPosition.load();
    playPosition = advanceStart + blockSeconds;

    // Edits waiting for silent notes, and stop requests.
    player.sendDeferredNoteOffs (playedEvents);
    player.applyChannelChanges();
    player.applyPendingChanges();
    player.sendStopRequests (options, playedEvents);

    // Host synchronisation: aligned once each time the host starts playing.
    const auto loopSeconds = ltMidi::PlaybackClock::getLoopSeconds (clipLengthTicks.load(), secondsPerTick);
    const auto isHostPlaying = position.hasValue() && position->getIsPlaying();

    if (! isHostPlaying)
    {
        isHostSyncLatched = false;
    }
    else if (isHostPlaySync.load() && ! isHostSyncLatched.load())
    {
        const auto hostSeconds = position->getTimeInSeconds();
        playPosition = ltMidi::PlaybackClock::getHostAlignedPosition (hostSeconds ? std::optional<double> (*hostSeconds)
                                                                                  : std::nullopt,
                                                                      loopSeconds);

        if (editorEventModel != nullptr && editorEventModel->onHostPlayPosition)
            editorEventModel->onHostPlayPosition (playPosition.load());

        isHostSyncLatched = true;
        advanceStart = playPosition.load();
        player.markStartedBefore (advanceStart, secondsPerTick);
    }

    // Loop.
    if (options.isLoopEnabled)
    {
        const auto isRangeOn = isLoopRangeOn.load();
        const auto rangeEnd = loopRangeEnd.load();

        if (const auto target = ltMidi::PlaybackClock::getLoopWrapTarget (playPosition.load(), isRangeOn,
                                                                           loopRangeStart.load(), rangeEnd,
                                                                           secondsPerTick, loopSeconds))
        {
            const auto loopEnd = ltMidi::PlaybackClock::getLoopEndSeconds (isRangeOn, rangeEnd, secondsPerTick, loopSeconds);
            player.wrapLoop (options, advanceStart, loopEnd, secondsPerTick, isSustainDown, playedEvents);
            playPosition = *target;
            advanceStart = *target;
        }
    }
    else
    {
        noteChannelMap.clearQuick();
        player.dropStopRequests();
    }

    // Notes and controller events; the curves of a pad started by MIDI become events a
    // little ahead of their notes, when the curve store is free.
    if (player.hasPendingPadCurves())
    {
        const auto curvesLock = lockForBlock (padPitchBendsMutex);

        if (curvesLock.owns_lock())
        {
            const auto found = padPitchBends.find (player.getPendingCurvesPad());
            player.expandPadCurves (found != padPitchBends.end() ? &found->second : nullptr,
                                    playPosition.load() + curveLookaheadSeconds, secondsPerTick);
        }
    }

    player.playNotes (options, advanceStart, playPosition.load(), secondsPerTick, isSustainDown, playedEvents);
    player.sendControllerEvents (options, playPosition.load(), secondsPerTick, playedEvents);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PalvestrumAudioProcessor();
}
