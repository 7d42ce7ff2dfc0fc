/*
 * Fills the editor's callback records with small handlers that read or write processor state, plus
 * matching grid, button and combo box state looked up through the context. Control panels are
 * looked up at each call and may be absent; such handlers then skip the control or answer a
 * neutral value. The editor's record comes first, because the grid and pad bindings take over
 * several of its slots, and its tick handler calls back into that same record. The tempo, selected
 * clip and root key live in the processor, so a value set through one record is what another
 * reads.
 */
#include "editor/ProcessorBindings.h"

#include "core/MidiRange.h"
#include "core/PlaybackClock.h"
#include "core/PluginProcessor.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/NoteGrid.h"

#include <cmath>

namespace
{
using pianoroll::ClipParam;
using pianoroll::clipParam;
using pianoroll::paramIndex;
using config::midiRange::highestKey;
using config::midiRange::lowestKey;
} // namespace

ProcessorBindings::ProcessorBindings (PalvestrumAudioProcessor& processorToUse, ProcessorBindingsContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

ProcessorBindings::~ProcessorBindings() = default;

//==============================================================================
double ProcessorBindings::computeTickDuration (double bpm, double ticksPerQuarter, double speed) noexcept
{
    return ltMidi::PlaybackClock::getTickDurationOrFallback (bpm, ticksPerQuarter, speed);
}

int ProcessorBindings::leadingInteger (const juce::String& text) noexcept
{
    // Only a number at the very start counts: "-12 st" takes the sign, collects 1 then 12, stops
    // at the space and gives -12, while " 5" gives 0.
    auto p = text.getCharPointer();
    bool negative = false;

    // Either sign is consumed here, so "+7" reaches the digit loop at the 7; only '-' sets the
    // flag.
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    // 64 bits leave room for one digit past the int range: the loop multiplies only while value is
    // at most 2147483647, so it ends no higher than 21474836479.
    juce::int64 value = 0;

    // Combo texts are short; the cap keeps a runaway digit string from overflowing.
    while (p.isDigit() && value <= std::numeric_limits<int>::max())
        value = value * 10 + (p.getAndAdvance() - '0');

    // Clamping before the sign is applied keeps both directions in int range, the lowest result
    // being -2147483647.
    value = juce::jmin (value, (juce::int64) std::numeric_limits<int>::max());
    return (int) (negative ? -value : value);
}

int ProcessorBindings::transposedKey (const juce::String& transposeText, int note) noexcept
{
    // Summed in 64 bits because the parsed number can be as large as an int holds. "+7" on note
    // 125 gives 132, which the clamp lowers to 127.
    const auto sum = (juce::int64) note + leadingInteger (transposeText);
    return (int) juce::jlimit ((juce::int64) lowestKey, (juce::int64) highestKey, sum);
}

int ProcessorBindings::nextTransposeIndex (int selectedIndex, int numItems, bool& stepsUp) noexcept
{
    // With 25 items, index 24 turns the direction down and gives 23; later calls keep stepping
    // down until index 0 turns it up again and gives 1. In between, stepsUp is left as the caller
    // passed it.
    if (selectedIndex >= numItems - 1)
        stepsUp = false;

    // Tested last so that up wins when both ends coincide: a single item at index 0 gives 1, and
    // no selection (-1) gives 0.
    if (selectedIndex <= 0)
        stepsUp = true;

    return stepsUp ? selectedIndex + 1 : selectedIndex - 1;
}

//==============================================================================
// A host's play head answers only inside the audio block (the host writes it there), so
// these read what the last block kept rather than asking it here.
void ProcessorBindings::syncHostTempo()
{
    processor.syncHostTempo();
}

bool ProcessorBindings::isHostPlaying() const
{
    return processor.isHostPlaying();
}

void ProcessorBindings::recomputeTickDuration()
{
    // The tempo, resolution and speed setters only store their values, so tickDuration keeps its
    // old value until this runs. At 120 bpm, 96 ticks per quarter and speed 1 it becomes 60 /
    // 11520, about 0.0052 seconds.
    processor.tickDuration = computeTickDuration (processor.bpm.load(), processor.ticksPerQuarter.load(),
                                                  (double) processor.playSpeed.load());
}

// Recomputes through the record's slot, not by a direct call, so whatever is bound there decides
// the value. If nothing is bound, the answer stays 0.
double ProcessorBindings::getTickDuration (NoteGridEventModel& editorRecord)
{
    // Exactly 0 means "not computed yet"; a value computed elsewhere is never replaced by a read.
    if (processor.tickDuration == 0.0)
        NoteGridEventModel::callIfBound (editorRecord.recomputeTickDuration);

    return processor.tickDuration;
}

void ProcessorBindings::setPlayCursorX (int x)
{
    processor.playCursorX = x;

    // While the host drives playback the on-screen cursor follows the host, not this call.
    if (! processor.isHostPlaySync.load())
        if (auto* grid = context.findNoteGrid())
            grid->playCursorLine.cursorX = (float) x;
}

int ProcessorBindings::getPlayCursorX()
{
    // Answers from the grid's cursor line, not from processor.playCursorX, so the two can differ
    // while the host drives playback.
    auto* grid = context.findNoteGrid();
    return grid != nullptr ? grid->playCursorLine.getX() : 0;
}

bool ProcessorBindings::isPadFlag (int padIndex, bool lockedFlag) const
{
    // Taken before the range check so that the size and the element read below belong to the same
    // state of the pad list.
    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    // getUnchecked does no range test of its own, so a negative or too large index has to be
    // turned away here; such a pad counts as neither locked nor active.
    if (! juce::isPositiveAndBelow (padIndex, processor.padContexts.size()))
        return false;

    const auto& pad = *processor.padContexts.getUnchecked (padIndex);
    return lockedFlag ? pad.isLocked : pad.isActive;
}

void ProcessorBindings::stepTransposeChoice()
{
    auto* box = context.findTransposeBox();

    if (box == nullptr)
        return;

    // The direction is passed by reference into the context, which is how it survives from one
    // step to the next.
    const auto next = nextTransposeIndex (box->getSelectedItemIndex(), box->getNumItems(), context.transposeStepsUp());
    // An index with no item has the id 0, which clears the selection; the next step then starts
    // from -1 and selects item 0. Listeners are told asynchronously, after this call has returned.
    box->setSelectedId (box->getItemId (next), juce::sendNotificationAsync);
}

int ProcessorBindings::getTransposedKey (int note)
{
    auto* box = context.findTransposeBox();
    // Without a box there is no number to add, so the note comes back only clamped to the key
    // range.
    return transposedKey (box != nullptr ? box->getText() : juce::String(), note);
}

//==============================================================================
void ProcessorBindings::bindEditorRecord (NoteGridEventModel& ed)
{
    // Capturing p by reference refers to the processor itself, not to this local name, so the
    // handlers stay valid after the function returns, for as long as the processor lives.
    auto& p = processor;

    ed.syncHostTempo = [this] { syncHostTempo(); };
    // The fraction is cut off, so 128.9 bpm reads as 128; recomputeTickDuration uses the full
    // value.
    ed.getTempo = [&p] { return (int) p.bpm.load(); };
    ed.setPlaybackSpeedFactor = [&p] (float factor) { p.playSpeed = factor; };
    ed.setSampleRate = [&p] (int rate) { p.sampleRate = (double) rate; };
    ed.getSampleRate = [&p] { return (int) p.sampleRate.load(); };
    ed.setTicksPerQuarter = [&p] (int ticks) { p.ticksPerQuarter = (double) ticks; };
    ed.getTicksPerQuarter = [&p] { return (int) p.ticksPerQuarter.load(); };
    ed.recomputeTickDuration = [this] { recomputeTickDuration(); };
    // Holds a reference to the editor's record, so that record must outlive this handler,
    // including where the grid's record takes it over.
    ed.getTickDuration = [this, &ed] { return getTickDuration (ed); };
    ed.isHostPlaying = [this] { return isHostPlaying(); };

    ed.resetPlayPosition = [&p]
    {
        p.playPosition = 0.0;
        p.playPositionSamples = 0.0;
    };
    ed.getPlayPosition = [&p] { return p.playPosition.load(); };
    {
        // The audio thread raises this slot while it holds the lock, so it is bound under it.
        const std::lock_guard<std::mutex> lock (p.offlineNotesMutex);
        ed.onHostPlayPosition = [this] (double seconds)
        {
            // Audio thread: one atomic store, nothing else.
            if (auto* target = playTimeTarget.load())
                target->store (seconds);
        };
    }
    ed.setPlayCursorX = [this] (int x) { setPlayCursorX (x); };
    ed.setReturnCursorX = [&p] (int x) { p.returnCursorX = x; };
    ed.getReturnCursorX = [&p] { return p.returnCursorX; };
    ed.getEditorIntR = [this] { return getPlayCursorX(); };

    ed.setOfflinePlaying = [&p] (bool playing) { p.isOfflinePlaying = playing; };
    ed.setPedalEnabled = [&p] (bool on) { p.isPedalEnabled = on; };
    ed.setActivePadIndex = [&p] (int index)
    {
        // -1 means no pad and leaves the last clip selected: after 3 and then -1,
        // selectedClipIndex is still 3.
        if (index != -1)
            p.selectedClipIndex = index;
    };
    ed.resetPadSelection = [this]
    {
        if (auto* grid = context.findNoteGrid())
            grid->params[paramIndex (ClipParam::clipIndex)] = -1;
    };
    ed.getPadSelection = [this]
    {
        auto* grid = context.findNoteGrid();
        // A missing grid answers -1, the same value that resetPadSelection writes, so callers see
        // "nothing selected" either way.
        return grid != nullptr ? clipParam (grid->params, ClipParam::clipIndex) : -1;
    };
    ed.getEditorFlagB = [this] { return editorFlagB; };
}

void ProcessorBindings::bindToolbarRecord (NoteGridEventModel& toolbar)
{
    auto& p = processor;

    // The argument is ignored and the stored flag is flipped, so two calls with the same value end
    // where they began.
    toolbar.toggleHostPlaySync = [&p] (bool) { p.isHostPlaySync = ! p.isHostPlaySync.load(); };
    toolbar.setLoopEnabled = [this] (bool on)
    {
        // The flag is kept in the processor and in the grid; the processor's is set even with no
        // grid, and it is the one the pads' loop handlers read.
        processor.isLoopEnabled = on;

        if (auto* grid = context.findNoteGrid())
            grid->isLoopEnabled = on;
    };
    toolbar.setMidiTriggerEnabled = [&p] (bool on) { p.isMidiEnable = on; };
    toolbar.setPadClickNoSound = [this] (bool on)
    {
        processor.isPadClickNoSound = on;

        if (auto* grid = context.findNoteGrid())
            grid->isPadClickNoSound = on;
    };
    toolbar.onArpToggled = [this]
    {
        // Takes the state from the button itself; without a button the processor keeps its
        // previous setting.
        if (auto* arp = context.findArpButton())
            processor.isArpEnabled = arp->getToggleState();
    };
    toolbar.isSanFenSunYiOn = [&p] { return p.isSanFenSunYiEnabled.load(); };
    toolbar.setSanFenSunYiEnabled = [&p] (bool on) { p.isSanFenSunYiEnabled = on; };
    toolbar.setRootKey = [&p] (int rootId) { p.sanFenSunYiRoot = rootId; };
    toolbar.setStepInputEnabled = [&p] (bool on) { p.isStepInputOn = on; };
    toolbar.toggleRecordMetronome = [&p]
    {
        if (p.recMidiRecorder != nullptr)
            p.recMidiRecorder->isMetronomeOn = ! p.recMidiRecorder->isMetronomeOn.load();
    };
}

void ProcessorBindings::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    auto& p = processor;

    // The same behaviour as on the editor's record, which bindEditorRecord has filled.
    grid.getTempo = ed.getTempo;
    // These assignments take what the editor's slots hold now, so bindEditorRecord has to run
    // before this.
    grid.getSampleRate = ed.getSampleRate;
    grid.recomputeTickDuration = ed.recomputeTickDuration;
    grid.getTickDuration = ed.getTickDuration;
    grid.getPlayPosition = ed.getPlayPosition;
    grid.setReturnCursorX = ed.setReturnCursorX;
    grid.getReturnCursorX = ed.getReturnCursorX;
    // Looks the editor's slot up at each call instead of taking it over, so a handler bound there
    // later is still reached.
    grid.setPlayCursorX = [&ed] (int x) { NoteGridEventModel::callIfBound (ed.setPlayCursorX, x); };
    grid.setGridTickScale = [&p] (double ticks) { p.clipLengthTicks = ticks; };
    grid.getCurrentClipIndex = [&p] { return p.selectedClipIndex; };
    // Stores any index, -1 included, unlike setActivePadIndex on the editor's record, which writes
    // the same field.
    grid.setGridClipIndex = [&p] (int index) { p.selectedClipIndex = index; };
    // Hands out the address of a processor member; ownership stays with the processor.
    grid.getUndoManager = [&p] { return &p.undoManager; };
    grid.setProcessorString = [&p] (juce::String& path) { p.droppedImagePath = path; };

    grid.isListeningOn = [&p] { return p.isListening; };
    grid.getPlayCursorMode = [&p] { return p.playCursorMode; };
    grid.isRazorModeOn = [&p] { return p.isRazorMode; };
    grid.isSlashModeOn = [&p] { return p.isSlashMode; };
    grid.setQuantizeSnapFlag = [&p] (bool on) { p.isQuantizeSnap = on; };
    grid.isQuantizeSnapFlag = [&p] { return p.isQuantizeSnap; };
    // The recorder may be absent, so the pointer is tested before its state is read; no recorder
    // counts as not recording.
    grid.isRecRecording = [&p] { return p.recMidiRecorder != nullptr && p.recMidiRecorder->state == MidiRecorder::recordingState; };
    grid.isRecordMetronomeOn = [&p] { return p.recMidiRecorder != nullptr && p.recMidiRecorder->isMetronomeOn.load(); };
    // Moves the slicer bar's transpose choice one item, through the same box that getTransposedKey
    // reads.
    grid.cycleSpeedChoice = [this] { stepTransposeChoice(); };
    // Flags A and C are fixed at false, and the two empty handlers below accept a value and drop
    // it.
    grid.getEditorFlagA = [] { return false; };
    grid.getEditorFlagC = [] { return false; };
    grid.setEditorFlagB = [this] (bool on) { editorFlagB = on; };
    grid.slotIntFromGridA = [] (int) {};
    grid.setGridFlagG = [] (bool) {};
}

void ProcessorBindings::bindPadsRecord (NoteGridEventModel& pads, NoteGridEventModel& ed)
{
    auto& p = processor;

    pads.syncHostTempo = ed.syncHostTempo;
    pads.setTicksPerQuarter = ed.setTicksPerQuarter;
    pads.setPlayCursorX = [&ed] (int x) { NoteGridEventModel::callIfBound (ed.setPlayCursorX, x); };
    pads.isLoopOn = [&p] { return p.isLoopEnabled.load(); };
    pads.isPadClickSilent = [this]
    {
        auto* grid = context.findNoteGrid();
        // Answers from the grid's copy of the flag, so it is false while there is no grid.
        return grid != nullptr && grid->isPadClickNoSound;
    };
    // The loop must be on, offline playback running and the hold released; any one of these
    // failing blocks the trigger.
    pads.canTriggerPads = [this]
    { return processor.isLoopEnabled.load() && processor.isOfflinePlaying.load() && ! context.padTriggerHold(); };
    pads.isMidiChannelOn = [&p] { return p.isMidiChannelEnabled.load(); };
    pads.isSanFenSunYiOn = [&p] { return p.isSanFenSunYiEnabled.load(); };
    pads.getRootKey = [&p] { return (int) p.sanFenSunYiRoot.load(); };
    pads.getSlicerValueK = [&p] { return (int) p.padTranspose.load(); };
    pads.getBarsPerClip = [&p] { return p.barsPerClip; };
    pads.isPadFlagA = [this] (int padIndex) { return isPadFlag (padIndex, true); };
    pads.isPadFlagB = [this] (int padIndex) { return isPadFlag (padIndex, false); };
    pads.onPadsRebuilt = [] (int) {};
    pads.getPreviewNoteArray = [this]
    {
        // Every call refills the same member array, which this object owns. Callers must not
        // delete its notes or keep pointers to them past the next call.
        processor.copyControllerEvents (controllerEventsCopy);
        return &controllerEventsCopy;
    };
    pads.resetPadSelection = ed.resetPadSelection;
    pads.getPadSelection = ed.getPadSelection;
}

void ProcessorBindings::bindSlicerBarRecord (NoteGridEventModel& slicerBar)
{
    auto& p = processor;

    slicerBar.getRootKey = [&p] { return (int) p.sanFenSunYiRoot.load(); };
    slicerBar.setRootKey = [&p] (int rootId) { p.sanFenSunYiRoot = rootId; };
    // This is the value the pads read back through getSlicerValueK.
    slicerBar.setSlicerValueK = [&p] (int semitones) { p.padTranspose = semitones; };
    slicerBar.getPadIntByIndex = [this] (int note) { return getTransposedKey (note); };
    bindRestoreResetRecord (slicerBar);
}

void ProcessorBindings::setKeyMatchEnabled (bool on)
{
    processor.isKeyMatchEnabled = on;

    if (auto* grid = context.findNoteGrid())
    {
        grid->keyMatchEnabled = on;

        // Key and mode are read afresh from their boxes, also when switching off; a missing box
        // leaves the grid's previous id in place.
        if (auto* keyBox = context.findKeyBox())
            grid->keyMatchKeyId = keyBox->getSelectedId();

        if (auto* modeBox = context.findModeBox())
            grid->keyMatchModeId = modeBox->getSelectedId();

        // Comes after the flag and both ids are set, so that the repaint shows them together.
        grid->repaint();
    }

    // Stands outside the grid check so the phrase window's button follows even without a grid.
    // Suppressing the notification keeps the button's listeners from reacting to this change.
    if (auto* phraseButton = context.findPhraseKeyMatchButton())
        phraseButton->setToggleState (on, juce::dontSendNotification);
}

void ProcessorBindings::bindSlicerBarToggles (NoteGridEventModel& slicerBar)
{
    slicerBar.setKeyMatchEnabled = [this] (bool on) { setKeyMatchEnabled (on); };
}

void ProcessorBindings::bindTimelineRecord (NoteGridEventModel& timeline)
{
    timeline.isLoopAreaEnabled = [this]
    {
        auto* grid = context.findNoteGrid();
        // The loop-area slots answer from the grid's snap settings: gridSnap here and
        // quantizeFraction below, with false and 0 when there is no grid.
        return grid != nullptr && grid->gridSnap;
    };
    timeline.getLoopAreaValue = [this]
    {
        auto* grid = context.findNoteGrid();
        return grid != nullptr ? grid->quantizeFraction : 0.0f;
    };
}

void ProcessorBindings::bindViewportRecord (NoteGridEventModel& viewport)
{
    viewport.getEditorIntR = [this] { return getPlayCursorX(); };
    viewport.getEditorIntS = [this]
    {
        auto* grid = context.findNoteGrid();
        return grid != nullptr ? grid->getWidth() : 0;
    };
}

void ProcessorBindings::bindTuningPanelRecord (NoteGridEventModel& tuningPanel)
{
    auto& p = processor;
    tuningPanel.getRootKey = [&p] { return (int) p.sanFenSunYiRoot.load(); };
}

void ProcessorBindings::bindRestoreResetRecord (NoteGridEventModel& record)
{
    record.resetPadRestoreState = [this]
    {
        // The context returns references, so these assignments change its own flags. Both are
        // cleared together because the refill depends on the pair.
        context.firstFileHandled() = false;
        context.browserOpenedByUser() = false;
    };
}
