#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include "core/HostVars.h"
#include "core/Languge.h"
#include "core/ListActionQueue.h"
#include "core/MidiRecorder.h"
#include "core/PhraseFilterContext.h"
#include "core/PlayingListPlayer.h"
#include "core/ltMidiNote.h"
#include "core/ltUndoManager.h"
#include "core/padContext.h"
#include "core/stickerManager.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class NoteGridEventModel;

/**
    The plug-in object the host loads: one per plug-in instance.

    It moves MIDI between the host, the two recorders and the playing lists of pads and
    phrases, adds tuning pitch bends, renders the metronome into its one stereo output and
    keeps the five saved parameters. It also keeps, for the editor, everything that must
    outlive the editor window (the bases HostVars and config::Languge, and the members
    below); the host's project stores the parameter state only.

    Threads and locks:
    - processBlock, and through it the recorders and the pad start and stop, run on the
      host's audio thread; everything else on the message thread.
    - `offlineNotesMutex` guards `offlineNotes`, `previewNotes`, `arpSourceNotes`,
      `pendingNoteChanges`, `noteChannelMap`, `padContexts`, HostVars::padNotes and
      `editorEventModel`. `padPitchBendsMutex` guards HostVars::padPitchBends. Lock order:
      `offlineNotesMutex`, then `padPitchBendsMutex`.
    - Lock order with the recorders: the block feeds them before it takes
      `offlineNotesMutex`, so the audio thread never holds the lists' lock while it
      tries a recorder's `notesLock`, which it only try-locks too (MidiRecorder).
    - The host's play head is read in processBlock only, where hosts guarantee it; the
      block copies what it says into atomics that the listener refresh and the editor's
      tempo and host-playing queries read.
    - In real time the audio thread never waits: it only try-locks. When the editor holds
      a lock, the block's playback (the clock included) waits for the next block, which
      covers the time of both, and the block's list changes (pad starts and stops,
      arpeggio replays, recorded loop notes) wait in a small queue applied at the start of
      the next block. A block that is not real time (isNonRealtime(): a host rendering
      faster than real time, which could fill that queue) waits for the locks instead, so
      a bounce loses nothing and plays everything on time. That is safe because no code
      that holds one of these locks on the message thread waits for a block.
    - Scalars shared by the two threads are std::atomic and read and written whole.
    - Once prepareToPlay has run, a block neither allocates nor frees memory: records
      for new notes come from spare records made there (and, for pads started by MIDI, by
      reservePadStarts(), which also sizes the block's MIDI buffers for their events), and
      records the block removes are kept for reuse. Editor code
      that empties a list the audio thread appends to should use clearQuick, so the room
      reserved by prepareToPlay is kept.
*/
class PalvestrumAudioProcessor final : public juce::AudioProcessor,
                                       public juce::AudioProcessorListener,
                                       public HostVars,
                                       public config::Languge,
                                       private juce::Timer   // tops up spare records, collects stopped events
{
public:
    /** Builds the processor, sets up the data folder and loads the metronome sounds.
        Message thread. */
    PalvestrumAudioProcessor();

    /** Releases the pads' note lists, then the members in reverse order. */
    ~PalvestrumAudioProcessor() override;

    //==============================================================================
    /** Starts (on = true) or stops (on = false) the pad addressed by a key 24..47.

        Start: what plays is stopped, copies of the pad's notes join the playing list and
        become the arpeggio source, and their drawn curves become controller events. Stop:
        everything playing gets its note-off at the next block. A key whose pad has no
        entry in HostVars::padNotes does nothing.

        Audio thread, not holding `offlineNotesMutex`: it try-locks, and when the lock is
        busy the change waits for the next block; after a block that is not real time it
        waits for the lock.
    */
    void setSendNoteFormOfflineNotesByIndex (juce::int32 note, bool on);

    /** Decodes MP3 data held in memory into `target`.

        On success the previous source is deleted, `target` owns the new reader and
        HostVars::sampleRate takes the sound's rate. Data that is not MP3 leaves `target`
        unchanged. The bytes are not copied: they must outlive the source (embedded data).
    */
    void readAudioFile (std::unique_ptr<juce::AudioFormatReaderSource>& target, const void* data, size_t numBytes);

    //==============================================================================
    // juce::AudioProcessor
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    /** Appends the parameter state, in the value-tree stream format, to `destData`. */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /** Replaces the parameter state with a saved one. Bytes that do not hold a complete
        value tree of the parameter state's type change nothing. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** True when the main output is mono or stereo; inputs are not looked at. */
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Stores the host's tempo in HostVars::bpm when the play head reported one in the
        last block; otherwise changes nothing. Returns whether it stored one. Any thread;
        the editor's tempo query. */
    bool syncHostTempo();

    /** Whether the play head said the host was playing in the last block (false before
        the first block, or without a play head). Any thread. */
    bool isHostPlaying() const noexcept { return hostIsPlaying.load(); }

    //==============================================================================
    /** Takes note of the controller events just appended to `previewNotes`, so that the
        next block finds them without a walk of its own. Message thread, holding
        `offlineNotesMutex`; it may allocate. */
    void indexControllerEvents();

    /** Deletes the records of `previewNotes` that are done with (cancelled, dropped by a pad
        start, or sent bends with the loop off) once enough of them have gathered to be
        worth a walk of the queue, and tops up the spare records that blocks take new
        records from. Blocks leave done records in place (freeing is not for the audio
        thread, and a block cannot afford to walk a large queue); the processor's timer
        calls this every 100 ms. Message thread; takes `offlineNotesMutex`. */
    void tidyPlayingLists();

    /** Makes the spare records, the list room and the room in the block's MIDI buffers that
        starting any cached pad by its MIDI note takes: copies of its notes and the events
        of its stored curves, which for a chord all come in the block that starts it. The
        largest pad of HostVars::padNotes with its curves in HostVars::padPitchBends counts,
        and the processor's timer makes the spares again after a start has used them, so
        that no block allocates for a pad start. Larger MIDI buffers are made here and taken
        in by the next block that holds the lists. The editor calls it whenever it has
        cached a pad's notes or stored its curves. Message thread, holding
        `offlineNotesMutex` but not `padPitchBendsMutex`, which it takes to read the
        curves; it allocates. */
    void reservePadStarts();

    /** The spare note records that blocks take new records from. Message thread; takes
        `offlineNotesMutex`. */
    int getNumSpareRecords();

    /** Replaces `out` with copies of the controller events of `previewNotes` that are not
        done with, as the clock left them (a drag-out writes them into its file). Message
        thread; takes `offlineNotesMutex`. */
    void copyControllerEvents (juce::OwnedArray<ltMidi::ltMidiNote>& out);

    //==============================================================================
    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override;

    //==============================================================================
    /** The playing list: owned copies of the notes being played, in the order added. */
    juce::OwnedArray<ltMidi::ltMidiNote> offlineNotes;

    /** Controller-event records (`extraFlag` on) sent on the playback clock. Code outside
        the processor only appends records and marks them `StopNow` (never removes or
        reorders them), then calls indexControllerEvents(). A record marked `StopNow` is
        done with: it is never sent and stays until tidyPlayingLists() collects it. */
    juce::OwnedArray<ltMidi::ltMidiNote> previewNotes;

    /** A note list the editor sets aside here and reads back (message thread). */
    juce::OwnedArray<ltMidi::ltMidiNote> clipNotesCopy;

    /** Per-pad contexts, replaced as a whole by the editor under `offlineNotesMutex`. */
    juce::OwnedArray<config::utils::padContext> padContexts;

    /** (note id, channel 1..16) changes waiting for that playing note to fall silent. */
    juce::Array<std::pair<int, int>> noteChannelMap;

    /** Note records whose key, times, velocity and channel wait for the playing note of
        the same id to fall silent. */
    juce::OwnedArray<ltMidi::ltMidiNote> pendingNoteChanges;

    /** Playback runs; in arpeggio mode clearing it stops everything at the next block. */
    std::atomic<bool> isOfflinePlaying { true };

    /** A sustain-on has been sent (audio thread only). */
    bool isSustainDown = false;

    /** Play each note on its own channel instead of channel 1. */
    std::atomic<bool> isMidiChannelEnabled { false };

    /** Filter state of the phrase window, handed to it by pointer (message thread). */
    config::PhraseFilterContext phraseFilterContext;

    /** Guards the playing lists; see the class notes. Not recursive. */
    std::mutex offlineNotesMutex;

    /** Guards HostVars::padPitchBends; taken after `offlineNotesMutex`. */
    std::mutex padPitchBendsMutex;

    /** The playback clock, in seconds. */
    std::atomic<double> playPosition { 0.0 };

    /** Playback has taken its start from the play cursor; the editor clears it when it
        hands a pad's notes to the playing list. */
    std::atomic<bool> isStartPositionSet { false };

    /** The clock has been aligned to the host's since the host started playing. */
    std::atomic<bool> isHostSyncLatched { false };

    /** The editor has detached from this processor. */
    std::atomic<bool> isEditorClosing { false };

    /** The open editor's callback record, or null; written by the editor under
        `offlineNotesMutex`. The audio thread raises its play-position slot. */
    NoteGridEventModel* editorEventModel = nullptr;

    /** The kind of host; read by the editor. */
    juce::PluginHostType hostType;

    /** The five saved parameters (value-tree type "1"). */
    juce::AudioProcessorValueTreeState parameters;

    /** The metronome sounds: the first beat of a bar, and the other beats. */
    std::unique_ptr<juce::AudioFormatReaderSource> metronomeSound1, metronomeSound2;

    /** Audio readers (the framework's basic formats). */
    juce::AudioFormatManager formatManager;

    /** Plays a metronome sound into the output; the editor chooses the sound and starts it. */
    juce::AudioTransportSource transportSource;

    /** Thumbnail cache for the editor (5 entries). */
    juce::AudioThumbnailCache thumbnailCache { 5 };

    /** Thumbnail for the editor. */
    juce::AudioThumbnail thumbnail { 512, formatManager, thumbnailCache };

    /** The transport is rendered in every block. */
    std::atomic<bool> isTransportOutputOn { true };

    /** Whole-clip undo store, reached by the editor (message thread). */
    ltUndoManager undoManager;

    /** Just-intonation tuning mode. */
    std::atomic<bool> isSanFenSunYiEnabled { false };

    /** Tuning root, 1 (C) to 12 (B). */
    std::atomic<juce::int32> sanFenSunYiRoot { 1 };

    /** The last pad-trigger key, -1 before the first. */
    std::atomic<juce::int32> keySwitchNote { -1 };

    /** Whether that key is held. */
    std::atomic<bool> isKeySwitchHeld { true };

    /** Arpeggio mode. */
    std::atomic<bool> isArpEnabled { false };

    /** Key of the first note of the pad last started, -1 before any. */
    std::atomic<juce::int32> padFirstKey { -1 };

    /** Distance in semitones of the last arpeggio key from `padFirstKey`. */
    std::atomic<juce::int32> transpose { -999 };

    /** Copies of the notes of the pad last started: the arpeggio source. */
    juce::OwnedArray<ltMidi::ltMidiNote> arpSourceNotes;

    /** Semitones added to the notes of a started pad; set by the editor. */
    std::atomic<juce::int32> padTranspose { 0 };

    /** An image kept for the editor (message thread). */
    juce::Image droppedImage;

    /** The recorder of the toolbar's record button, and the second recorder. */
    std::unique_ptr<MidiRecorder> recMidiRecorder, midiRecorder2;

    /** Seconds per tick computed by the editor (message thread). */
    double tickDuration = 0.0;

    /** The sticky-note comments (message thread). */
    stickerManager stickers;

    /** {low, high} note ranges of the four voices. */
    std::array<std::pair<juce::int32, juce::int32>, 4> fourPartRanges {};

    /** The grid shows one channel's notes only. */
    bool isChannelFilterOn = false;

    /** Loop range inside the clip, in ticks; on when start and end differ. */
    std::atomic<bool> isLoopRangeOn { false };
    std::atomic<double> loopRangeStart { 0.0 }, loopRangeEnd { 0.0 };

    bool applyPhraseRhythm = false;           /**< phrase insertion applies the phrase's rhythm */
    bool isStepInputOn = false;               /**< step input toggle of the toolbar */
    juce::int32 editorWidth = 1200;           /**< editor window width, kept between openings */
    juce::int32 editorHeight = 700;           /**< editor window height, kept between openings */
    bool playCursorMode = true;               /**< play-cursor style button of the toolbar */
    bool isListening = false;                 /**< listening tool of the toolbar */
    bool isRazorMode = false;                 /**< razor tool of the toolbar */
    bool isSlashMode = false;                 /**< slash tool of the toolbar */
    bool isFirstEditorOpening = true;         /**< cleared by the first editor of the instance */
    std::array<bool, 4> voiceRangeShown {};   /**< the four voice-range buttons */

    // Toolbar and panel states that only the editor reads and writes.
    bool isPadSnapshotPending = false;
    juce::int32 returnCursorX = 0;
    juce::int32 clipOffset = 0;
    bool isDemoFileScheduled = false;
    std::atomic<double> playPositionSamples { 0.0 };
    bool skipPhraseDeleteConfirm = false;
    bool isQuantizeSnap = false;
    bool useArcNamesForChannel = false;

    //==============================================================================
    /** Room reserved in prepareToPlay: notes in each playing list, spare note records
        for the lists, records (and spare records) in each recorder, and bytes in each
        MIDI scratch buffer. Past these sizes the audio thread allocates rather than
        dropping anything. The spares and bytes hold a pad start of a 4,000-note chord
        (its copies, its arpeggio source and 2,048 curve records; a note-on and a tuning
        bend per note in one block). */
    static constexpr int reservedNotes = 16384;
    static constexpr int reservedSpareRecords = 12288;
    static constexpr int reservedRecordedNotes = 4096;
    static constexpr int reservedMidiBytes = 131072;

private:
    //==============================================================================
    void timerCallback() override;

    /** Reads the play head (audio thread) and keeps what it says for the other threads. */
    juce::Optional<juce::AudioPlayHead::PositionInfo> readPlayHead();

    /** Hands every incoming event to the recorders that record; before the lists' lock. */
    void feedRecorders (const juce::MidiBuffer& incoming);

    /** Puts the block's outgoing events into the host's buffer by exchanging storage, and
        keeps one of the buffers reserved in prepareToPlay for the next block. */
    void handOver (const juce::MidiBuffer& timed, juce::MidiBuffer& hostBuffer);

    /** Audio thread, holding `offlineNotesMutex`: exchanges the MIDI buffers the block writes
        its events into for the larger ones reservePadStarts() made, if it made any. */
    void takeGrownMidiBuffers() noexcept;
    //==============================================================================
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const config::Languge& texts);
    void refreshHostValues();
    void loadMetronomeSounds();
    void handleRecordedNoteClosed (const ltMidi::ltMidiNote& note);

    //==============================================================================
    // List changes of the audio thread; apply* require `offlineNotesMutex` to be held.
    std::unique_lock<std::mutex> lockForBlock (std::mutex& mutex) const;
    void runListAction (const ListAction& action);
    bool applyListAction (const ListAction& action);
    void applyDeferredListActions();
    bool applyPadStartStop (int key, bool on);
    void applyTicksPerQuarterOfPad (int padIndex);

    //==============================================================================
    // Playback steps of one block, under `offlineNotesMutex`.
    PlaybackOptions makePlaybackOptions() const noexcept;
    void runPlayback (int numSamples, const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                      const PlaybackOptions& options);

    PlayingListPlayer player { { offlineNotes, previewNotes, arpSourceNotes, pendingNoteChanges, noteChannelMap } };
    ListActionQueue deferredActions;
    bool isAudioThreadHoldingLists = false;
    bool isBlockOffline = false;   // the block (or the last one) is not real time: it waits for locks
    int deferredSamples = 0;
    double lastSecondsPerTick = 60.0 / (960.0 * 120.0);
    juce::MidiBuffer blockBuffer, playedEvents;

    // The outgoing events are written into a reserved buffer whose storage is exchanged
    // with the host's; the host's own storage, which may be small, is parked in the spare.
    juce::MidiBuffer outgoingEvents, spareEvents;
    std::array<const juce::uint8*, 2> reservedStorage {};

    // Larger buffers for the played, outgoing and spare events, made by reservePadStarts()
    // on the message thread for the next block to take (under `offlineNotesMutex`); after
    // the exchange they hold the replaced storage, which the message thread frees.
    std::array<juce::MidiBuffer, 3> grownEvents;
    bool areGrownEventsWaiting = false;
    int eventBytes = reservedMidiBytes;   // what the buffers hold, or will once taken; under the lock

    // What the play head said in the last block.
    std::atomic<bool> hostHasTempo { false }, hostIsPlaying { false };
    std::atomic<double> hostTempo { 120.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PalvestrumAudioProcessor)
};
