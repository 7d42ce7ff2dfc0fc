/*
 * Turns pad requests into note copies in the processor's lists, and keeps the pad cache, the pad
 * buttons and the time display up to date. The bind functions put the handlers into the records of
 * the editor, pads, slicer bar and grid; bindPadsRecord copies slots from the editor's record, so
 * bindEditorRecord has to run first. The processor's note lists and pad cache are changed under
 * offlineNotesMutex. lastPlayedNotes carries state from one play request to the next, so that a
 * repeated press can be told from a new one.
 */
#include "editor/PadPlayback.h"

#include "core/MidiRecorder.h"
#include "core/PluginProcessor.h"
#include "pianoroll/KeyMatch.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "slicer/PianoSrollSettingPanelBottomArea.h"
#include "slicer/RunTimeMonitor.h"

#include <chrono>
#include <unordered_map>
#include <cmath>

namespace
{
using pianoroll::ClipParam;
using pianoroll::clipParam;
/** Notes 24 upwards press pads 0 upwards. */
constexpr int firstPadNote = 24;

// Only marks the notes and leaves them in the list; the callers here hold offlineNotesMutex.
void stopAll (juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    for (auto* note : notes)
        note->StopNow = true;
}

// Makes deep copies that the target owns. Clearing deletes the old notes first, so source and
// target must not be the same array.
void replaceWithCopies (juce::OwnedArray<ltMidi::ltMidiNote>& target, const juce::OwnedArray<ltMidi::ltMidiNote>& source)
{
    target.clear();

    for (const auto* note : source)
        target.add (new ltMidi::ltMidiNote (*note));
}

bool holdsId (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, int id)
{
    for (const auto* note : notes)
        if (note->id == id)
            return true;

    return false;
}
} // namespace

PadPlayback::PadPlayback (PalvestrumAudioProcessor& processorToUse, PadPlaybackContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

PadPlayback::~PadPlayback() = default;

//==============================================================================
bool PadPlayback::isRepeatRequest (int shownPad, int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& last,
                                   const juce::OwnedArray<ltMidi::ltMidiNote>& requested) noexcept
{
    // A repeat needs the same pad, the same count and the same keys in the same order; ids and
    // timing are not compared. Keys 60, 64, 67 after 60, 67, 64 count as a new request, and an
    // empty previous request never matches.
    if (shownPad != padIndex || last.isEmpty() || last.size() != requested.size())
        return false;

    for (int i = 0; i < last.size(); ++i)
        if (last.getUnchecked (i)->nKey != requested.getUnchecked (i)->nKey)
            return false;

    return true;
}

int PadPlayback::transposeKey (int key, int semitones) noexcept
{
    // The sum is formed in 64 bits, so extreme inputs cannot overflow before the clamp.
    return (int) juce::jlimit ((juce::int64) config::midiRange::lowestKey, (juce::int64) config::midiRange::highestKey, (juce::int64) key + semitones);
}

std::optional<PadPlayback::PlayTimeTexts> PadPlayback::playTimeTexts (double seconds, int numerator, int denominator,
                                                                      int bpm, float speed) noexcept
{
    // Example: 2.75 s in 4/4 at bpm 120 and speed 1 gives beats of 500 ms, so 5 beats have passed
    // and 250 ms of the next. The texts are 00:02:750 and 002:2:24, with bars and beats counted
    // from 1.
    const auto beatsPerMinute = (int) ((float) bpm * speed);

    if (beatsPerMinute <= 0 || numerator <= 0 || denominator <= 0)
        return std::nullopt;

    // The tempo counts quarter notes, so the denominator scales the beat: at 120 a quarter lasts
    // 500 ms and an eighth 250 ms.
    const auto beatMs = 60000.0 / beatsPerMinute * 4.0 / denominator;

    // A beat shorter than 1 ms would truncate to 0 and make the modulo below divide by zero.
    if ((int) beatMs <= 0)
        return std::nullopt;

    const auto ms = (int) (seconds * 1000.0);
    const auto beats = (int) (seconds * 1000.0 / beatMs);

    PlayTimeTexts texts;
    texts.msIntoBeat = ms % (int) beatMs;
    texts.beatInBar = beats % numerator;
    texts.time = juce::String::formatted ("%02d:%02d:%03d", ms / 60000, (ms / 1000) % 60, ms % 1000);
    texts.bar = juce::String::formatted ("%03d:%1d:%02d", beats / numerator + 1, texts.beatInBar + 1,
                                         texts.msIntoBeat * 99 / 999);
    return texts;
}

//==============================================================================
void PadPlayback::playPadNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& indices,
                                NoteGridEventModel& editorRecord)
{
    auto* grid = context.findNoteGrid();
    // A request without indices counts as pad 0.
    const auto padIndex = indices.isEmpty() ? 0 : indices.getFirst();
    const auto shownPad = grid != nullptr ? clipParam (grid->params, ClipParam::clipIndex) : -1;
    const auto loopOn = grid != nullptr && grid->isLoopEnabled;
    const auto semitones = (int) processor.padTranspose.load();
    const auto keySnap = keySnapOfNewClip (grid, padIndex, shownPad);
    bool restarted = false;

    {
        // Held from the repeat test to the clock restart, so another holder of this mutex never
        // sees the lists half changed.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        const auto repeats = isRepeatRequest (shownPad, padIndex, lastPlayedNotes, notes);

        // A repeat lets the sounding notes go on; any other request marks both the offline and the
        // preview notes to stop.
        if (! repeats)
        {
            stopAll (processor.offlineNotes);
            stopAll (processor.previewNotes);
        }

        // An empty request keeps the previous arpeggio source and first key; it also has no first
        // note to read.
        if (! notes.isEmpty())
        {
            replaceWithCopies (processor.arpSourceNotes, notes);
            processor.padFirstKey = notes.getFirst()->nKey;
        }

        NoteGridEventModel::callIfBound (editorRecord.recomputeTickDuration);

        // The notes shown in the grid carry their drawn curves: those start with them.
        std::unordered_map<int, NoteButton*> shownById;

        if (grid != nullptr)
            for (auto* button : grid->noteButtonManager.buttons)
                if (button != nullptr)
                    shownById.emplace (button->noteId, button);

        juce::Array<NoteButton*> withCurves;

        for (const auto* note : notes)
        {
            // While looping, a repeated press adds only the notes whose id is no longer in the
            // list, so running notes are not doubled. Without the loop, each press adds a full set
            // of copies.
            if (loopOn && repeats && holdsId (processor.offlineNotes, note->id))
                continue;

            auto* copy = processor.offlineNotes.add (new ltMidi::ltMidiNote (*note));

            // Snapping comes before transposing, so the semitones shift the snapped key. A key for
            // which there is no match keeps its value, and the pad's own note is untouched because
            // only the copy changes.
            if (keySnap.has_value())
                copy->nKey = pianoroll::matchKeyToScale (copy->nKey, keySnap->keyPitchClass, keySnap->scale).value_or (copy->nKey);

            copy->nKey = transposeKey (copy->nKey, semitones);

            if (const auto shown = shownById.find (note->id); shown != shownById.end())
                withCurves.add (shown->second);
        }

        if (! withCurves.isEmpty())
            context.queueNoteCurvesLocked (withCurves);

        // Keeps the keys as requested, before snap and transpose; storing the altered ones would
        // make the next identical press look new in isRepeatRequest.
        replaceWithCopies (lastPlayedNotes, notes);

        if (grid != nullptr && ! processor.isHostPlaySync.load())
        {
            restartPlayClock (*grid);
            restarted = true;
        }
    }

    // Raised once the lock is released: the grid's handler is not bound to stay off it.
    if (restarted && grid != nullptr)
        NoteGridEventModel::callIfBound (grid->setHorizontalScrollPosition, 0);
}

std::optional<PadPlayback::KeySnap> PadPlayback::keySnapOfNewClip (const NoteGrid* grid, int padIndex, int shownPad)
{
    // The grid snaps a clip it newly shows while key match is on for all clips, and a pad
    // shows its clip right after it asks to play it; the copies sound as the grid will show
    // them. A clip the grid shows already plays as it stands there.
    if (grid == nullptr || ! grid->keyMatchEnabled || padIndex == shownPad || grid->keyMatchKeyId <= 0)
        return std::nullopt;

    // With "only selected notes" on, the snap of a new clip touches nothing.
    if (auto* slicerBar = context.findSlicerBar(); slicerBar != nullptr && slicerBar->onlySelectedToggle.getToggleState())
        return std::nullopt;

    // Both ids count from 1: key id 1 becomes pitch class 0, and mode id 1 becomes scale index 0.
    auto scale = NoteGrid::getKeyModeScale (grid->keyMatchModeId - 1);

    if (scale.isEmpty())
        return std::nullopt;

    return KeySnap { grid->keyMatchKeyId - 1, std::move (scale) };
}

void PadPlayback::restartPlayClock (NoteGrid& grid)
{
    auto& cursor = grid.playCursorLine;
    // Lowered while the cursor, the grid and the processor positions are reset, and raised again
    // as the last step, so the flag is not set over half-reset values.
    grid.isPlaying = false;
    cursor.elapsedSeconds = cursor.stepSeconds = cursor.totalSeconds = 0.0;
    grid.playStartTime = std::chrono::steady_clock::now();
    cursor.isStarted = false;
    grid.playPosition = 0.0;
    processor.playPositionSamples = 0.0;
    processor.playPosition = 0.0;
    processor.isStartPositionSet = false;
    grid.isPlaying = true;
}

void PadPlayback::stopPlayback()
{
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    // Preview notes are not marked here, unlike in playPadNotes.
    stopAll (processor.offlineNotes);
    processor.isOfflinePlaying = false;
}

void PadPlayback::sendPadNotesToEditor (juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    if (notes.isEmpty())
        return;

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    // Follows the processor's loop flag, where playPadNotes reads the grid's. With the loop off,
    // the notes already playing run on.
    if (processor.isLoopEnabled.load())
        stopAll (processor.offlineNotes);

    replaceWithCopies (processor.arpSourceNotes, notes);
    processor.padFirstKey = notes.getFirst()->nKey;
}

void PadPlayback::setPadButtonState (int note, bool down)
{
    if (processor.isEditorClosing.load())
        return;

    {
        // The inner block releases this mutex before the message lock is requested. Holding both
        // could deadlock with a message thread that waits for the mutex.
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

        if (processor.editorEventModel == nullptr)
            return;
    }

    const juce::MessageManagerLock mmLock;

    // Note 24 is pad 0 and note 36 is pad 12.
    if (auto* pad = context.findPad (note - firstPadNote))
        pad->setState (down ? juce::Button::buttonDown : juce::Button::buttonNormal);
}

void PadPlayback::highlightPad (int padIndex)
{
    if (auto* pad = context.findPad (padIndex))
    {
        const juce::MessageManagerLock mmLock;
        // Sets the pressed look only; a later state change has to lift it.
        pad->setState (juce::Button::buttonDown);
    }
}

//==============================================================================
void PadPlayback::storeCacheEntry (int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    // The map holds raw pointers that it owns, so an old entry is deleted before its slot is
    // filled again. The caller must hold offlineNotesMutex, as both callers here do.
    auto& cache = processor.padNotes;

    if (const auto found = cache.find (padIndex); found != cache.end())
    {
        delete found->second;
        cache.erase (found);
    }

    auto* copies = new juce::OwnedArray<ltMidi::ltMidiNote>();
    copies->addCopiesOf (notes);
    cache[padIndex] = copies;
}

void PadPlayback::refreshPadNoteCache (int padIndex)
{
    const auto pads = context.findPads();

    // An empty pad leaves its earlier cache entry in place.
    if (! juce::isPositiveAndBelow (padIndex, pads.size()) || pads.getUnchecked (padIndex)->notes.isEmpty())
        return;

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    storeCacheEntry (padIndex, pads.getUnchecked (padIndex)->notes);
    processor.reservePadStarts();
}

void PadPlayback::snapshotPadsToCache()
{
    // Lock order is padSnapshotMutex first, then offlineNotesMutex; code that needs both has to
    // keep to it.
    const std::lock_guard<std::mutex> snapshotLock (padSnapshotMutex);
    snapshotPadsToCacheLocked();
}

void PadPlayback::snapshotPadsToCacheLocked()
{
    // The caller must hold padSnapshotMutex but not offlineNotesMutex, which is not recursive and
    // is taken here.
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    // A snapshot still waiting for its restore is kept: until the restore has run, the
    // pads hold freshly dealt clips, not what the user had.
    if (processor.padNotes.empty() || processor.isPadSnapshotPending)
        return;

    // Raised before the pads are checked, so when all of them are empty the existing cache stays
    // and counts as the pending snapshot.
    processor.isPadSnapshotPending = true;

    const auto pads = context.findPads();
    const auto anyPadHasNotes = std::any_of (pads.begin(), pads.end(), [] (auto* pad) { return ! pad->notes.isEmpty(); });

    if (! anyPadHasNotes)
        return;

    processor.releaseCache();

    for (auto* pad : pads)
    {
        if (pad->notes.isEmpty())
            continue;

        storeCacheEntry (pad->padIndex, pad->notes);

        // The six values are told apart by position alone, so code reading padArrays depends on
        // this order; major is stored as 1, otherwise 0.
        auto& values = processor.padArrays[pad->padIndex];
        values.clearQuick();
        values.addArray ({ (int) pad->lengthTicks, (int) pad->numerator, (int) pad->denominator,
                           (int) pad->ticksPerQuarter, pad->isMajor ? 1 : 0, (int) pad->key });
    }

    processor.reservePadStarts();
}

void PadPlayback::setPadValueL (int padIndex)
{
    auto* grid = context.findNoteGrid();

    // Acts only while the grid shows this very pad; a clip of another pad is left alone.
    if (grid != nullptr && clipParam (grid->params, ClipParam::clipIndex) == padIndex)
        grid->emptyShownClip();
}

void PadPlayback::setNoteChannel (ltMidi::ltMidiNote* note, int channel)
{
    if (note == nullptr)
        return;

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
    // The channel is recorded against the note's id; the note itself is not changed.
    processor.noteChannelMap.add ({ note->id, channel });
}

//==============================================================================
void PadPlayback::showPlayPosition (double seconds, int numerator, int denominator, int bpm, NoteGridEventModel& ed)
{
    const juce::MessageManagerLock mmLock;
    // The play speed scales the tempo here: bpm 120 at speed 0.5 is counted as 60.
    const auto texts = playTimeTexts (seconds, numerator, denominator, bpm, processor.playSpeed.load());

    if (! texts.has_value())
        return;

    // Every update while REC records offers a click; the handler keeps it to one per beat.
    if (auto* recorder = processor.recMidiRecorder.get();
        recorder != nullptr && recorder->isMetronomeOn.load() && recorder->state.load() == MidiRecorder::recordingState)
        NoteGridEventModel::callIfBound (ed.playMetronomeClick, texts->beatInBar, numerator, denominator, bpm,
                                         texts->msIntoBeat);

    if (auto* monitor = context.findRunTimeMonitor())
    {
        monitor->timeText = texts->time;
        monitor->positionText = texts->bar;
        monitor->repaint();
    }
}

//==============================================================================
void PadPlayback::bindEditorRecord (NoteGridEventModel& ed)
{
    // ed is captured by reference, so the record must outlive the slots bound with it.
    ed.playPadNotes = [this, &ed] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& indices)
    { playPadNotes (notes, indices, ed); };
    ed.stopPlayback = [this] { stopPlayback(); };
    ed.sendPadNotesToEditor = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes) { sendPadNotesToEditor (notes); };
    ed.setPadButtonState = [this] (int note, unsigned char, bool down) { setPadButtonState (note, down); };
    ed.highlightPad = [this] (int padIndex) { highlightPad (padIndex); };
    ed.setPadValueL = [this] (int padIndex) { setPadValueL (padIndex); };
    ed.setNoteChannel = [this] (ltMidi::ltMidiNote* note, int channel) { setNoteChannel (note, channel); };
}

void PadPlayback::bindPadsRecord (NoteGridEventModel& pads, NoteGridEventModel& ed)
{
    // These copies are taken now: a slot still empty in ed stays empty here, and rebinding ed
    // later does not reach the pads.
    pads.playPadNotes = ed.playPadNotes;
    pads.sendPadNotesToEditor = ed.sendPadNotesToEditor;
    pads.setPadValueL = ed.setPadValueL;
    // Bound to a cache refresh alone; the notes are started through playPadNotes.
    pads.requestPlayPad = [this] (int padIndex) { refreshPadNoteCache (padIndex); };
    pads.copyRhythmToClip = [this] (int ticksPerQuarter, juce::OwnedArray<ltMidi::ltMidiNote>& notes)
    {
        // Looked up on each call, so a grid built after binding is found too.
        if (auto* grid = context.findNoteGrid())
            grid->noteButtonManager.CopyUseRhythm (ticksPerQuarter, notes);
    };
    pads.copyTonesToClip = [this] (int ticksPerQuarter, juce::OwnedArray<ltMidi::ltMidiNote>& notes)
    {
        if (auto* grid = context.findNoteGrid())
            grid->noteButtonManager.CopyUseTones (ticksPerQuarter, notes);
    };
}

void PadPlayback::bindSlicerBarRecord (NoteGridEventModel& slicerBar)
{
    slicerBar.snapshotPadsToCache = [this] { snapshotPadsToCache(); };
}

void PadPlayback::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    // Passes the editor's record along, so the metronome click is raised there and not on the
    // grid's record.
    grid.showPlayPosition = [this, &ed] (double seconds, int numerator, int denominator, int bpm)
    { showPlayPosition (seconds, numerator, denominator, bpm, ed); };
}
