#include "editor/RecordingBindings.h"

#include "core/MidiRecorder.h"
#include "core/PluginProcessor.h"
#include "editor/Header.h"
#include "pianoroll/NoteGrid.h"

namespace
{
/** A display update later than this into a beat is too late for its click. */
constexpr int latestClickMs = 99;

/** The commit interval a finished recording passes: a burst of edits just before counts
    as one undo step with it. */
constexpr int recordingCommitIntervalMs = 100;
} // namespace

RecordingBindings::RecordingBindings (PalvestrumAudioProcessor& processorToUse, RecordingBindingsContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

RecordingBindings::~RecordingBindings() = default;

//==============================================================================
void RecordingBindings::bindEditorRecord (NoteGridEventModel& ed)
{
    ed.playMetronomeClick = [this] (int beatInBar, int beatsPerBar, int beatUnit, int bpm, int msIntoBeat)
    { playMetronomeClick (beatInBar, beatsPerBar, beatUnit, bpm, msIntoBeat); };
}

void RecordingBindings::bindGridRecord (NoteGridEventModel& grid, NoteGridEventModel& ed)
{
    grid.playMetronomeClick = ed.playMetronomeClick;
    grid.finishRecording = [this] { finishRecording(); };
}

void RecordingBindings::bindRunTimeMonitor (NoteGridEventModel& monitor, NoteGridEventModel& grid)
{
    monitor.isRecRecording = grid.isRecRecording;
}

bool RecordingBindings::isClickDue (int beatInBar, int msIntoBeat, int lastClickedBeat) noexcept
{
    return msIntoBeat <= latestClickMs && beatInBar != lastClickedBeat;
}

//==============================================================================
void RecordingBindings::playMetronomeClick (int beatInBar, int beatsPerBar, int, int, int msIntoBeat)
{
    auto* recorder = processor.recMidiRecorder.get();

    if (recorder == nullptr || ! isClickDue (beatInBar, msIntoBeat, recorder->lastBeat.load()))
        return;

    recorder->lastBeat = beatInBar;

    // A bar of no beats has only its first.
    const auto isBarStart = beatsPerBar <= 0 || beatInBar % beatsPerBar == 0;
    auto* sound = (isBarStart ? processor.metronomeSound1 : processor.metronomeSound2).get();

    if (sound == nullptr)
        return;

    // The sound's own rate, so that it keeps its pitch and length at any host rate.
    const auto* reader = sound->getAudioFormatReader();
    const auto soundRate = reader != nullptr && reader->sampleRate > 0.0 ? reader->sampleRate : processor.sampleRate.load();

    // Setting the source rewinds it before the audio thread can see it; a rewind after that
    // would move the read position outside the transport's lock while the audio thread reads.
    auto& transport = processor.transportSource;
    transport.setSource (sound, 0, nullptr, soundRate);
    transport.start();
}

void RecordingBindings::finishRecording()
{
    auto& toolbar = context.toolbar();
    NoteGridEventModel::callIfBound (toolbar.setRecordArmed, false);
    toolbar.recordButton.setToggleState (false, juce::dontSendNotification);

    auto* grid = context.findNoteGrid();

    if (grid == nullptr || grid->currentNotes == nullptr)
        return;

    NoteGridEventModel::callIfBound (grid->commitNoteEdit, *grid->currentNotes, recordingCommitIntervalMs, -1, juce::String());

    // The take's notes went into the clip one by one as they were played; the pads a MIDI
    // trigger plays take them now.
    NoteGridEventModel::callIfBound (grid->syncPadNoteCache);
}
