/*
 * Runs the play key's three-way decision: cancel a waiting count-in, stop, or start. When recorder
 * and metronome are both on, a start first goes through a timed count-in, whose timer clicks until
 * the time is up and then enters the same start routine as an immediate start. That routine places
 * the cursor, hands the notes to the editor's slots and last raises the playing flag under the
 * grid's mutex. The stored count-in values have meaning only while the count-in is active.
 */
#include "pianoroll/PlaybackStarter.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "pianoroll/NoteButtonManager.h"

#include <cmath>

namespace
{
using pianoroll::ClipParam;
using pianoroll::paramIndex;
} // namespace

//==============================================================================
PlaybackStarter::PlaybackStarter (GridAccess gridAccess)
    : grid (gridAccess)
{
    steadyClockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

PlaybackStarter::~PlaybackStarter()
{
    stopTimer();
}

// Gives null when the grid has no such ancestor or it is of another type, so callers test the
// result before using its slots.
NoteGridEventModel* PlaybackStarter::editorRecord() const
{
    return dynamic_cast<NoteGridEventModel*> (config::utils::ancestorOf (&grid.component, config::treeDepth::gridToEditor));
}

//==============================================================================
void PlaybackStarter::playOrStop (bool fromCursor)
{
    if (countInActive)
    {
        cancelCountIn();
        return;
    }

    auto& slots = grid.slots;

    if (grid.isPlaying)
    {
        if (auto* editor = editorRecord())
            NoteGridEventModel::callIfBound (editor->stopPlayback);

        NoteGridEventModel::callIfBound (slots.requestGridRepaint);

        if (NoteGridEventModel::callIfBound (slots.isRecRecording))
            NoteGridEventModel::callIfBound (slots.finishRecording);

        return;
    }

    if (NoteGridEventModel::raiseRequired (slots.isRecordMetronomeOn) && NoteGridEventModel::raiseRequired (slots.isRecRecording))
    {
        const auto tempo = NoteGridEventModel::raiseRequired (slots.getTempo);
        const auto secondsPerTick = NoteGridEventModel::raiseRequired (slots.getTickDuration);
        const auto seconds = static_cast<double> (grid.params[paramIndex (ClipParam::clipTicks)]) * secondsPerTick;

        // A clip of 1920 ticks at 0.001 seconds per tick counts in for 1.92 seconds; a zero,
        // negative or non-finite length skips the count-in and playback starts at once.
        if (std::isfinite (seconds) && seconds > 0.0)
        {
            countInSeconds = juce::jmin (seconds, maxCountInSeconds);
            countInTempo = tempo;
            countInFromCursor = fromCursor;
            countInStartMs = steadyClockMs();
            countInActive = true;
            startTimer (countInTickMs);
            return;
        }
    }

    startPlayback (fromCursor);
}

void PlaybackStarter::countInStep()
{
    if (! countInActive)
        return;

    const auto elapsedMs = steadyClockMs() - countInStartMs;

    if (elapsedMs >= countInSeconds * 1000.0)
    {
        // The timer is stopped and the flag lowered before any start slot runs, so a key press
        // from then on is not taken as a cancel.
        cancelCountIn();

        // The clip may have gone away during the count-in; then nothing starts.
        if (grid.currentNotes != nullptr)
            startPlayback (countInFromCursor);

        return;
    }

    const auto beatsPerMinute = static_cast<int> (grid.speedFactor * static_cast<float> (countInTempo));
    const auto beatsPerBar = grid.params[paramIndex (ClipParam::beatsPerBar)];
    const auto beatUnit = grid.params[paramIndex (ClipParam::beatUnit)];

    // No click can be timed from these values, but the count-in goes on and still ends at its set
    // time.
    if (beatsPerMinute <= 0 || beatsPerBar <= 0 || beatUnit <= 0)
        return;

    const auto beatMs = 60000.0 / beatsPerMinute * 4.0 / beatUnit;
    const auto wholeBeatMs = static_cast<int> (beatMs);

    if (wholeBeatMs <= 0)
        return;

    // At 120 beats per minute with beat unit 8 a beat lasts 250 ms; 1100 ms in, with 3 beats per
    // bar, the click gets beat index 4 % 3 = 1 and 100 ms into that beat.
    NoteGridEventModel::raiseRequired (grid.slots.playMetronomeClick,
                                       static_cast<int> (elapsedMs / beatMs) % beatsPerBar, beatsPerBar, beatUnit,
                                       countInTempo, static_cast<int> (elapsedMs) % wholeBeatMs);
}

void PlaybackStarter::timerCallback()
{
    countInStep();
}

void PlaybackStarter::cancelCountIn()
{
    stopTimer();
    countInActive = false;
}

void PlaybackStarter::startPlayback (bool fromCursor)
{
    auto& slots = grid.slots;

    if (fromCursor)
    {
        grid.playPosition = static_cast<double> (grid.playCursorPosition.x);
        NoteGridEventModel::callIfBound (slots.setPlayCursorX, static_cast<int> (grid.playPosition.load()));
    }
    else
    {
        const auto x = NoteGridEventModel::callIfBoundOr (slots.getReturnCursorX, 0);
        grid.playCursorLine.setTopLeftPosition (x, grid.playCursorLine.getY());
        grid.playCursorLine.toFront (false);
        NoteGridEventModel::callIfBound (slots.setPlayCursorX, x);
    }

    if (auto* editor = editorRecord())
    {
        const auto clipIndex = static_cast<int> (grid.params[paramIndex (ClipParam::clipIndex)]);
        // Tempo and tick resolution reach the editor before it is given the notes to play.
        NoteGridEventModel::callIfBound (editor->syncHostTempo);
        NoteGridEventModel::callIfBound (editor->setTicksPerQuarter, static_cast<int> (grid.params[paramIndex (ClipParam::tickResolution)]));

        for (auto* button : grid.noteButtonManager.buttons)
        {
            NoteGridEventModel::callIfBound (slots.showComponentForNote, clipIndex, button);
            NoteGridEventModel::callIfBound (slots.onNoteButtonExit, button, false);
        }

        if (grid.currentNotes != nullptr)
        {
            juce::Array<int> clipIndexList { clipIndex };
            NoteGridEventModel::callIfBound (editor->playPadNotes, *grid.currentNotes, clipIndexList);
        }
    }

    markPlaying();
}

void PlaybackStarter::markPlaying()
{
    // The lock makes the closing test and the start one step for any thread that changes isClosing
    // under the same mutex. The start time is written before the flag, so whoever sees isPlaying
    // set finds the new time.
    const std::lock_guard<std::mutex> lock (grid.stateMutex);

    if (grid.isClosing)
        return;

    grid.playStartTime = std::chrono::steady_clock::now();
    grid.isPlaying = true;
}
