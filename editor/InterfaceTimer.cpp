/*
 * Advances the running parts of the piano roll once per tick: a pending key switch, then the play
 * cursor, then either the growing recorded notes while playing or the step-input notes while
 * stopped, and finally the host's tempo. The key switch comes first so that playback it starts
 * reaches the cursor in the same tick. The cursor and note steps compute in clip ticks and share
 * one ClipTiming. Position and play state live in the grid and its cursor line, while the timer
 * remembers which recorded notes are already shown and the time span of the current step chord.
 */
#include "editor/InterfaceTimer.h"

#include "core/MidiRecorder.h"
#include "core/PluginProcessor.h"
#include "editor/ProcessorBindings.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/GridGeometry.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"

#include <cmath>

using pianoroll::ClipParam;
using pianoroll::clipParam;
using pianoroll::paramIndex;

namespace
{
/** Key switches are notes 24 and up; pad p is note 24 + p. */
constexpr int firstPadKey = 24;

using config::gridLayout::playCursorWidthPx;

/** Page mode turns the page this many pixels (at zoom 1) before the view's right edge. */
constexpr double pageTurnMarginPx = 50.0;

/** A recorded note grows in steps of no less than an eighth of its quarter. */
constexpr double shortestGrowthQuarters = 0.125;

// At least one bar, because the count is used as a divisor.
int barsOf (const NoteGrid& grid)
{
    return std::max (1, (int) grid.barsPerClip);
}
} // namespace

/** The quantities every step of a tick shares, taken from the grid at the start of it. */
struct InterfaceTimer::ClipTiming
{
    // Members are initialised in declaration order, so lengthTicks and bars must stay declared
    // before the values computed from them. With 7680 ticks, 4 bars and 480 pixels, ticksPerPixel
    // is 7680 / 4 / 480 = 4; a quantize fraction of 0.25 gives a step of 7680 * 0.25 / 4 = 480
    // ticks.
    explicit ClipTiming (const NoteGrid& grid)
        : lengthTicks ((double) clipParam (grid.params, ClipParam::clipTicks)),
          bars (barsOf (grid)),
          ticksPerPixel (grid.pixelsPerClip > 0 ? (float) lengthTicks / (float) bars / (float) grid.pixelsPerClip : 0.0f),
          ticksPerPixelAtZoomOne ((float) lengthTicks / (float) config::gridLayout::pixelsPerClip),
          step ((float) lengthTicks * grid.quantizeFraction / (float) bars)
    {
    }

    double lengthTicks;
    int bars;
    float ticksPerPixel;           // q_px: ticks per pixel of one bar's share of the clip
    float ticksPerPixelAtZoomOne;  // f: ticks per grid pixel at zoom 1
    float step;                    // the quantize step in ticks
};

//==============================================================================
InterfaceTimer::InterfaceTimer (PalvestrumAudioProcessor& processorToUse, InterfaceTimerContext& contextToUse)
    : now ([] { return std::chrono::steady_clock::now(); }),
      processor (processorToUse),
      context (contextToUse)
{
}

// Rounds to the nearest multiple of the step, with halves going up. For a step of 480, 700 ticks
// leave a remainder of 220 and go down to 480, while 720 leave 240 and go up to 960. A step below
// one tick returns the value unchanged, which also keeps the modulo from dividing by zero.
double InterfaceTimer::roundToStep (double ticks, double step) noexcept
{
    const auto wholeStep = (juce::int64) step;
    if (wholeStep < 1 || step <= 0.0)
        return ticks;

    const auto remainder = (juce::int64) ticks % wholeStep;
    const auto k = ticks / step;
    const auto count = (2 * remainder >= (juce::int64) step) ? std::ceil (k) : std::floor (k);
    return count * step;
}

void InterfaceTimer::tick()
{
    auto* grid = context.findNoteGrid();

    // -1 means that no key switch is waiting. This runs even without a grid, so that the waiting
    // note is still consumed.
    if (processor.keySwitchNote.load() != -1)
        runKeySwitch (grid);

    if (grid == nullptr)
        return;

    // Taken after the key switch, which may have loaded a clip of another length.
    const ClipTiming timing (*grid);
    runPlayCursor (*grid, timing);

    // Read after the cursor has run, because reaching the end of a clip that does not loop stops
    // playback.
    if (grid->isPlaying.load())
        showRecordedNotes (*grid, timing);
    else
        placeStepInputNotes (*grid, timing);

    // Last, so that the steps above work with one secondsPerTick throughout the tick.
    takeOverTempo (*grid);
}

//==============================================================================
void InterfaceTimer::runKeySwitch (NoteGrid* grid)
{
    const juce::MessageManagerLock lock;
    // Note 27, for example, selects pad 27 - 24 = 3. The note and the held flag are each read
    // once, so the whole method acts on one press or release even if they change meanwhile.
    const auto padIndex = processor.keySwitchNote.load() - firstPadKey;
    const auto held = processor.isKeySwitchHeld.load();

    // Clips are switched by a press while the grid is showing; the playback part further down does
    // not need a matching pad.
    if (auto* pad = context.findPad (padIndex); pad != nullptr && held && grid != nullptr && context.isGridShowing (*grid))
    {
        for (auto* other : context.findPads())
        {
            const auto shouldBeActive = other->padIndex == padIndex;
            if (other->isCurrentPad != shouldBeActive)
            {
                other->isCurrentPad = shouldBeActive;
                other->repaint();
            }
        }

        bool hasCachedNotes = false;
        {
            // The lock covers the lookup alone. It is released before the callbacks below, which
            // could otherwise deadlock if they took the same mutex.
            const std::lock_guard<std::mutex> listLock (processor.offlineNotesMutex);
            hasCachedNotes = processor.padNotes.count (padIndex) > 0;
        }

        // A clip the grid already shows is not loaded again: loading starts its undo
        // history afresh, which would lose the user's edits' undo steps.
        const auto alreadyShown = clipParam (grid->params, ClipParam::clipIndex) == padIndex;

        if (hasCachedNotes && ! processor.gridClipParams.isEmpty() && ! alreadyShown)
        {
            // The selection holds pointers to the shown clip's note buttons, so it is emptied
            // before another clip is loaded.
            grid->noteButtonManager.userSelectedArray.clear();
            auto values = pad->getParms (false);
            NoteGridEventModel::callIfBound (pad->resetPadSelection);
            NoteGridEventModel::callIfBound (pad->loadNotesIntoGrid, pad->notes, values);
            NoteGridEventModel::callIfBound (pad->setTimeLineMarks, values);
        }
    }

    // Applies only while the host plays. With host sync, a press starts a stopped grid and leaves
    // a running one alone. Without sync, each press restarts from the beginning. A release stops
    // the grid unless looping is on.
    if (grid != nullptr && context.editorRecord().isHostPlaying)
    {
        if (held && processor.isHostPlaySync.load())
        {
            if (! grid->isPlaying.load())
            {
                restartCursor (*grid);
                grid->isPlaying = true;
            }
        }
        else if (held)
        {
            grid->isPlaying = false;
            restartCursor (*grid);
            grid->isPlaying = true;
        }
        else if (! processor.isLoopEnabled.load())
        {
            grid->isPlaying = false;
        }
    }

    processor.keySwitchNote = -1;
}

void InterfaceTimer::restartCursor (NoteGrid& grid)
{
    auto& cursor = grid.playCursorLine;
    cursor.pageScroll = 0.0;
    cursor.stepSeconds = 0.0;
    cursor.totalSeconds = 0.0;
    // Without this the next tick would count time from before the restart as played.
    grid.playStartTime = now();
    cursor.cursorX = 0.0f;
    NoteGridEventModel::callIfBound (grid.setHorizontalScrollPosition, 0);
}

//==============================================================================
void InterfaceTimer::runPlayCursor (NoteGrid& grid, const ClipTiming& timing)
{
    auto& cursor = grid.playCursorLine;
    const auto tempo = NoteGridEventModel::callIfBoundOr (grid.getTempo, clipParam (grid.params, ClipParam::tempo));
    const auto ticksPerQuarter = clipParam (grid.params, ClipParam::tickResolution);
    const auto hostSecondsPerTick = ProcessorBindings::computeTickDuration (tempo, ticksPerQuarter, grid.speedFactor);
    const auto speed = grid.speedFactor > 0.0f ? (double) grid.speedFactor : 1.0;
    // The playing time the cursor must gather before it moves: at 4 ticks per pixel, 0.001 seconds
    // per tick and double speed it is 4 * 0.001 / 2 = 0.002 seconds. A pixel scale of 0 counts as
    // 1, and so does a speed factor that is not positive.
    const auto stepLength = (timing.ticksPerPixel != 0.0f ? (double) timing.ticksPerPixel : 1.0) * grid.secondsPerTick / speed;

    // The start time is refreshed on every stopped tick, so the first playing tick does not count
    // the pause. Clearing isStarted makes the next start take its position from the cursor.
    if (! grid.isPlaying.load())
    {
        cursor.pageScroll = 0.0;
        cursor.stepSeconds = 0.0;
        cursor.totalSeconds = 0.0;
        cursor.isStarted = false;
        grid.playStartTime = now();
        return;
    }

    const juce::MessageManagerLock lock;
    const auto time = now();
    // Time is measured rather than assumed from the timer's interval, so a late tick makes up for
    // its delay.
    const auto elapsed = (double) std::chrono::duration_cast<std::chrono::nanoseconds> (time - grid.playStartTime).count() / 1e9;
    grid.playStartTime = time;
    cursor.elapsedSeconds = elapsed;

    const auto zoomX = (double) grid.zoomX;

    if (! cursor.isStarted)
    {
        // Playback starts where the cursor stands, by turning pixels into ticks and ticks into
        // seconds. At 4 ticks per pixel, zoom 2 and 4 bars, x = 240 gives 4 / 2 * 4 * 240 = 1920
        // ticks. A cursor at 0 leaves playPosition as it is.
        if (cursor.cursorX.load() != 0.0f && zoomX > 0.0)
            grid.playPosition = timing.ticksPerPixel / zoomX * timing.bars * cursor.cursorX.load() * hostSecondsPerTick;

        cursor.isStarted = true;
    }

    grid.playPosition = grid.playPosition.load() + elapsed;
    cursor.stepSeconds += elapsed;
    cursor.totalSeconds += elapsed;

    // A clip that does not loop plays once, and nothing sounds past its end: the cursor
    // stops and goes back to the clip's start with the view and the time display, rather
    // than run on into bars the clip does not have (where the next note put at the cursor
    // would land outside the clip).
    if (! grid.isLoopEnabled && timing.lengthTicks > 0.0 && hostSecondsPerTick > 0.0
        && grid.playPosition.load() > timing.lengthTicks * hostSecondsPerTick)
    {
        grid.isPlaying = false;
        grid.rewindPlayCursor();
        return;
    }

    // The play position advances on every playing tick, but the cursor waits until a full step has
    // gathered; shorter times stay in stepSeconds for the next tick.
    if (cursor.stepSeconds < stepLength || ! grid.isPlaying.load())
        return;

    // All the gathered time is converted, so a tick that spans several steps moves the cursor by
    // all of them.
    const auto ticks = grid.secondsPerTick > 0.0 ? cursor.stepSeconds / grid.secondsPerTick : 0.0;
    cursor.stepSeconds = 0.0;
    NoteGridEventModel::callIfBound (grid.showPlayPosition, grid.playPosition.load(), clipParam (grid.params, ClipParam::beatsPerBar),
                                     clipParam (grid.params, ClipParam::beatUnit), tempo);

    // A clip of no length has no pixel scale: the cursor stays where it is.
    if (timing.ticksPerPixel > 0.0f)
        cursor.cursorX = cursor.cursorX.load() + (float) (speed * zoomX * (ticks / timing.ticksPerPixel) / timing.bars);

    // The line is drawn at whole pixels, while cursorX keeps the fraction so that small movements
    // add up.
    cursor.cursorXInt = (int) cursor.cursorX.load();

    if (grid.isLoopEnabled)
    {
        double loopStartTicks = 0.0, loopEndTicks = 0.0;
        int loopStartX = 0, unused = 0;
        // The slot fills its arguments by reference; the fourth value is not needed here. An
        // unbound slot leaves them all at 0.
        NoteGridEventModel::callIfBound (grid.getPlayPositionParts, loopStartTicks, loopEndTicks, loopStartX, unused);

        if (NoteGridEventModel::callIfBoundOr (grid.isLoopRangeOn, false))
        {
            // Only passing the end causes a jump, so playback that begins before the loop range
            // runs on into it.
            if (grid.playPosition.load() > loopEndTicks * hostSecondsPerTick)
            {
                grid.playPosition = loopStartTicks * hostSecondsPerTick;
                cursor.cursorXInt = loopStartX;
                cursor.cursorX = (float) loopStartX;
                cursor.setTopLeftPosition (loopStartX, cursor.getY());
            }
        }
        else if (grid.playPosition.load() > timing.lengthTicks * hostSecondsPerTick)
        {
            // Without a loop range the whole clip repeats, so the view goes back to the start
            // along with the cursor.
            grid.playPosition = 0.0;
            cursor.cursorX = 0.0f;
            cursor.cursorXInt = 0;
            cursor.pageScroll = 0.0;
            cursor.setTopLeftPosition (0, cursor.getY());
            NoteGridEventModel::callIfBound (grid.setHorizontalScrollPosition, 0);
        }
    }

    followCursor (grid, zoomX);
    placeCursorLine (grid, cursor.cursorXInt);
}

// In page mode the view stands still until the cursor nears its right edge, then jumps: with a
// view of 800 pixels at zoom 1, the first turn comes at x = 750 and scrolls to 700. Otherwise the
// cursor is held in the middle once it has passed it, so x = 500 scrolls to 100.
void InterfaceTimer::followCursor (NoteGrid& grid, double zoomX)
{
    auto& cursor = grid.playCursorLine;
    const auto* shownArea = grid.getParentComponent();
    const auto viewWidth = shownArea != nullptr ? shownArea->getWidth() : grid.getWidth();
    const auto x = cursor.cursorXInt;
    // The margin shrinks as the zoom grows, to 25 pixels at zoom 2; a zoom of 0 uses the full 50
    // instead of dividing by zero.
    const auto margin = zoomX > 0.0 ? pageTurnMarginPx / zoomX : pageTurnMarginPx;

    if (NoteGridEventModel::callIfBoundOr (grid.getPlayCursorMode, true))
    {
        if (x >= cursor.pageScroll + viewWidth - margin)
        {
            NoteGridEventModel::callIfBound (grid.setHorizontalScrollPosition, (int) (x - margin));
            cursor.pageScroll += viewWidth;
        }
    }
    else if (x >= viewWidth / 2)
    {
        NoteGridEventModel::callIfBound (grid.setHorizontalScrollPosition, (int) (x - viewWidth / 2));
    }
}

void InterfaceTimer::placeCursorLine (NoteGrid& grid, int x)
{
    grid.playCursorLine.setBounds (x, 0, playCursorWidthPx, grid.getHeight());
    // Note buttons added later are stacked above the line, so it is raised again; false leaves the
    // keyboard focus where it is.
    grid.playCursorLine.toFront (false);
}

//==============================================================================
std::vector<std::pair<const ltMidi::ltMidiNote*, ltMidi::ltMidiNote>> InterfaceTimer::copyRecords (MidiRecorder& recorder,
                                                                                                     bool openOnly)
{
    std::vector<std::pair<const ltMidi::ltMidiNote*, ltMidi::ltMidiNote>> copies;
    // Held only while copying, so the callers can build components without blocking the recorder.
    // Each copy is paired with its record's address, which placeStepInputNotes() hands back to
    // removeRecords().
    const juce::SpinLock::ScopedLockType lock (recorder.notesLock);
    copies.reserve ((size_t) recorder.recordedNotes.size());

    for (auto* record : recorder.recordedNotes)
        if (! openOnly || record->recordState != MidiRecorder::closedRecordState)
        {
            copies.emplace_back (record, *record);
            // Set explicitly, so the copy carries the state whatever the note's copy constructor
            // does with it.
            copies.back().second.recordState = record->recordState;
        }

    return copies;
}

namespace
{
// Answers nullptr when no button carries the id, for example after the note was removed from the
// grid.
NoteButton* findButtonOfNote (NoteGrid& grid, int noteId)
{
    for (auto* button : grid.noteButtonManager.buttons)
        if (button->note.id == noteId)
            return button;

    return nullptr;
}

ltMidi::ltMidiNote* findClipNote (NoteGrid& grid, int noteId)
{
    if (grid.currentNotes != nullptr)
        for (auto* note : *grid.currentNotes)
            if (note->id == noteId)
                return note;

    return nullptr;
}
} // namespace

int InterfaceTimer::channelForNewNote (NoteGrid& grid)
{
    return NoteGridEventModel::callIfBoundOr (grid.getGridIntM, 1);
}

void InterfaceTimer::announceClipChange (NoteGrid& grid)
{
    const auto shown = clipParam (grid.params, ClipParam::clipIndex);
    NoteGridEventModel::callIfBound (grid.onClipNoteRangeChanged, shown);
    NoteGridEventModel::callIfBound (grid.onClipNotesChanged, shown);
}

// Adds a note to the clip and its button to the grid, or neither: both conditions are tested
// before anything is created, and nullptr reports the refusal. The clip and the button hold
// separate copies of the note linked by its id, so a later change of length has to be written to
// both.
NoteButton* InterfaceTimer::addNoteButton (NoteGrid& grid, const ltMidi::ltMidiNote& note, const ClipTiming& timing)
{
    if (grid.currentNotes == nullptr || timing.ticksPerPixelAtZoomOne <= 0.0f)
        return nullptr;

    grid.currentNotes->add (new ltMidi::ltMidiNote (note));

    const auto& zoom = context.editorZoom();
    const auto f = (double) timing.ticksPerPixelAtZoomOne;
    // Ticks become pixels by dividing by f and multiplying by the zoom: with f = 4 and zoom 2, a
    // note from 960 to 1440 starts at x = 480 and is 240 pixels wide.
    const juce::Rectangle<int> rect ((int) (note.dStartTime / f * zoom.zoomX),
                                     pianoroll::keyRowTop (note.nKey, zoom.zoomY),
                                     (int) ((double) (juce::int64) (note.dEndTime - note.dStartTime) / f * zoom.zoomX),
                                     (int) ((float) config::gridLayout::rowHeight * zoom.zoomY));

    auto* button = new NoteButton (note.id, note, rect);
    button->tickScale = clipParam (grid.params, ClipParam::clipTicks);
    grid.noteButtonManager.buttons.add (button);
    // addChildComponent() does not change visibility, so the button is made visible here.
    button->setVisible (true);
    grid.addChildComponent (button);
    button->setBounds (rect);
    grid.bindLamda (button);
    // The button's flag and the grid's selection list describe the same selection and are changed
    // together.
    button->isSelected = true;
    grid.noteButtonManager.userSelectedArray.add (button);
    return button;
}

void InterfaceTimer::showRecordedNotes (NoteGrid& grid, const ClipTiming& timing)
{
    auto* recorder = processor.recMidiRecorder.get();
    if (recorder == nullptr)
        return;

    // Only open records are followed, so a note keeps the last end it was given here once its
    // record closes.
    const auto records = copyRecords (*recorder, true);
    if (records.empty())
    {
        // With no record open the links from record ids to clip ids are dropped, so a later record
        // cannot be matched to an old button.
        shownRecords.clear();
        return;
    }

    const juce::MessageManagerLock lock;
    const auto f = (double) timing.ticksPerPixelAtZoomOne;
    const auto& zoom = context.editorZoom();

    for (const auto& entry : records)
    {
        auto note = entry.second;
        const auto shown = shownRecords.find (note.id);
        // A record whose button is gone is handled as a new one and gets another button.
        auto* button = shown != shownRecords.end() ? findButtonOfNote (grid, shown->second) : nullptr;

        if (button != nullptr)
        {
            auto* clipNote = findClipNote (grid, shown->second);
            if (clipNote == nullptr || processor.tickDuration <= 0.0)
                continue;

            // Both values come from the processor: seconds played divided by seconds per tick.
            const auto nowTicks = processor.playPosition.load() / processor.tickDuration;
            auto end = grid.gridSnap ? roundToStep (nowTicks, timing.step) : nowTicks;
            // Rounding can land on the note's own start: with a start and a step of 480, a
            // position of 600 rounds to 480, so the unrounded 600 is used.
            if (end <= clipNote->dStartTime)
                end = nowTicks;

            // A note only ever grows here, so a position that jumps back in a loop does not
            // shorten it.
            if (end <= clipNote->dEndTime || f <= 0.0)
                continue;

            clipNote->dEndTime = end;
            button->note.dEndTime = end;
            const auto shortest = clipParam (grid.params, ClipParam::tickResolution) * shortestGrowthQuarters;
            // The minimum applies to the drawn width alone: at 480 ticks per quarter the button
            // covers at least 60 ticks, while the stored end stays exact.
            const auto length = (double) (juce::int64) std::max (shortest, end - clipNote->dStartTime);
            button->setSize ((int) (length / f * zoom.zoomX), button->getHeight());
            announceClipChange (grid);
            continue;
        }

        // Recorded notes count their ids apart from the clip's: the grid's copy gets an id
        // no shown note holds, so a recorded note can never be taken for a clip note.
        const auto recordId = note.id;
        note.id = grid.noteButtonManager.getMaxID();
        note.channel = channelForNewNote (grid);
        if (grid.gridSnap)
        {
            note.dStartTime = roundToStep (note.dStartTime, timing.step);
            note.dEndTime = roundToStep (note.dEndTime, timing.step);
        }
        else
        {
            note.dStartTime = (float) note.dStartTime;
            note.dEndTime = (float) note.dEndTime;
        }

        // The link is stored only when the note was placed, so a refused record is tried again on
        // the next tick.
        if (addNoteButton (grid, note, timing) != nullptr)
        {
            shownRecords[recordId] = note.id;
            announceClipChange (grid);
        }
    }
}

void InterfaceTimer::placeStepInputNotes (NoteGrid& grid, const ClipTiming& timing)
{
    auto* recorder = processor.midiRecorder2.get();
    if (recorder == nullptr || ! processor.isStepInputOn || grid.currentNotes == nullptr)
        return;

    // Closed records are taken as well, since a short key press may have ended before this tick.
    const auto records = copyRecords (*recorder, false);
    if (records.empty())
        return;

    const juce::MessageManagerLock lock;
    auto& cursor = grid.playCursorLine;
    const auto f = (double) timing.ticksPerPixelAtZoomOne;
    std::vector<const ltMidi::ltMidiNote*> consumed;

    // Newest first, as the notes of a chord arrive together.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
    {
        const auto& recorded = it->second;
        const auto isFirst = isFirstStepNote;
        if (isFirst)
        {
            // The first step takes its span from the oldest waiting record although the loop
            // begins with the newest. min and max keep the span in order whichever of the two
            // times is larger.
            const auto& oldest = records.front().second;
            stepSpanStart = std::min (oldest.dStartTime, oldest.dEndTime);
            stepSpanEnd = std::max (oldest.dStartTime, oldest.dEndTime);
        }

        // The end is exclusive. With a span of 100 to 200, a note from 150 to 260 joins the chord,
        // while one from 200 to 300 begins a new step.
        const auto inSpan = [this] (double t) { return t >= stepSpanStart && t < stepSpanEnd; };
        const auto isChordNote = ! isFirst && (inSpan (recorded.dStartTime) || inSpan (recorded.dEndTime));

        auto note = recorded;
        note.id = grid.noteButtonManager.getMaxID();
        note.channel = channelForNewNote (grid);

        // A chord's notes share the start of the step note they sound with, so the chord
        // stays one column however many of its notes arrive.
        const auto cursorTick = grid.zoomX > 0.0f ? (double) (juce::int64) (cursor.getX() / grid.zoomX) * f : 0.0;
        note.dStartTime = isChordNote ? lastStepStartTick : roundToStep (cursorTick, timing.step);
        // Each note lasts one quantize step, so a start at 960 with a step of 480 ends at 1440.
        note.dEndTime = roundToStep (note.dStartTime + timing.step, timing.step);

        auto* button = addNoteButton (grid, note, timing);
        // Counted as consumed even if it could not be placed, so it does not come back on every
        // tick.
        consumed.push_back (it->first);
        if (button == nullptr)
            continue;

        // Only a note that begins a step moves the cursor, to the right edge of its button, where
        // the next step goes. Chord notes leave the cursor and the span alone.
        if (! isChordNote)
        {
            lastStepStartTick = note.dStartTime;
            // The first note keeps the span taken from the oldest record above.
            if (! isFirst)
            {
                stepSpanStart = recorded.dStartTime;
                stepSpanEnd = recorded.dEndTime;
            }

            isFirstStepNote = false;
            cursor.cursorXInt = button->getRight();
            cursor.setBounds (cursor.cursorXInt, 0, playCursorWidthPx, grid.getHeight());
        }

        announceClipChange (grid);
    }

    // Only the copied records are named, so those that arrived since the copy wait for the next
    // tick.
    recorder->removeRecords (consumed);

    // A placed note is an edit of the clip like any other: the pads a MIDI trigger plays
    // take it too.
    if (! consumed.empty())
        NoteGridEventModel::callIfBound (grid.syncPadNoteCache);
}

//==============================================================================
void InterfaceTimer::takeOverTempo (NoteGrid& grid)
{
    const auto hostTempo = processor.bpm.load();
    // A reference, so the assignment below changes the grid's own clip values.
    auto& tempo = grid.params[paramIndex (ClipParam::tempo)];

    if (hostTempo == (double) tempo || hostTempo <= 0.0)
        return;

    // The clip's tempo is a whole number: 120.7 is stored as 120.
    tempo = (int) hostTempo;
    const auto ticksPerQuarter = clipParam (grid.params, ClipParam::tickResolution);
    // A host tempo below 1 truncates to 0, so the divisors are checked. At 120 bpm and 480 ticks
    // per quarter, a tick lasts 60 / 120 / 480, about 0.00104 seconds.
    if (tempo > 0 && ticksPerQuarter > 0)
        grid.secondsPerTick = 60.0 / tempo / ticksPerQuarter;
}
