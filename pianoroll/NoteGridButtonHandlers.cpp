/*
 * Keeps the clip's notes, the buttons drawn for them and the selection in step while the user
 * edits a button. bind routes a button's callbacks to this class, where an edit finds its clip
 * note by id, writes to it and, for most edits, reports it through the grid's slots. Gesture steps
 * for a whole selection enter at groupEdit, which picks a handler by kind; the step handlers walk
 * the selection, skip the sender and store the same values in button and clip note. A copy drop
 * relies on the ghost steps before it, because it reads the position and key that they left on
 * each button.
 */
#include "pianoroll/NoteGridButtonHandlers.h"

#include "core/NoteEditKind.h"
#include "core/MidiRange.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/NoteButtonManager.h"

namespace
{
using pianoroll::ClipParam;
using pianoroll::paramIndex;

using namespace config::noteEditKind;
constexpr int copyDropCommitGapMs = 100;
using config::midiRange::highestChannel;
using config::midiRange::highestKey;
using config::midiRange::lowestChannel;
using pianoroll::toPixelBox;
using pianoroll::toRectangle;
} // namespace

//==============================================================================
void NoteGridButtonHandlers::bind (NoteButton& button)
{
    // The lambdas that capture manager refer to the grid's own manager object and not to this
    // local name, so they remain valid after bind returns for as long as that manager lives.
    auto& manager = grid.noteButtonManager;

    button.findOverlappingButton = [this] (NoteButton* self, juce::Rectangle<int> area,
                                           juce::Range<int>& overlap, bool& otherEndsInside)
    { return findOverlapping (self, area, overlap, otherEndsInside); };
    button.deleteButton = [this] (NoteButton* b) { deleteButton (b); };
    button.onNoteButtonDeleted = [this] (int id, double start, double end) { noteTimesChanged (id, start, end); };
    button.onNoteButtonChanged = [this] (int id, int key) { noteKeyChanged (id, key); };
    button.onNoteButtonEdited = [this] (ltMidi::ltMidiNote* n) { noteEdited (n); };
    // The zoom is read at the moment of the call, so a button gets the current value without being
    // bound again.
    button.getGridZoom = [&manager] (bool horizontal) { return horizontal ? manager.zoomX : manager.zoomY; };
    button.requestAutoScroll = [this] (juce::Point<int> p, float dx, float dy)
    { NoteGridEventModel::callIfBound (grid.slots.requestAutoScroll, p, dx, dy); };
    button.deselectOthers = [this] (int id) { deselectOthers (id); };
    button.addToSelection = [this] (NoteButton* b) { addToSelection (b); };
    button.clearSelection = [&manager] { manager.userSelectedArray.clear(); };
    button.hasMultipleSelection = [&manager] { return manager.userSelectedArray.size() > 1; };
    button.isButtonSelected = [&manager] (NoteButton* b) { return manager.userSelectedArray.contains (b); };
    button.onGroupEdit = [this] (int senderId, int kind, double value) { groupEdit (senderId, kind, value); };
    button.isIdSelected = [this] (int id) { return isIdSelected (id); };
    button.onEditFinished = [this] { NoteGridEventModel::raiseRequired (grid.slots.pushUndoSnapshot); };
    button.getMinimumWidthFactor = [this] { return pianoroll::minimumWidthFactor (grid.barsPerClip); };
}

//==============================================================================
NoteButton* NoteGridButtonHandlers::findOverlapping (NoteButton* self, juce::Rectangle<int> area,
                                                     juce::Range<int>& overlap, bool& otherEndsInside)
{
    if (self == nullptr)
        return nullptr;

    // The key and channel come from the button's note and the box from its present component
    // bounds, so a caller that moves or re-keys a button has to do that before searching.
    const pianoroll::OverlapCandidate selfCandidate { self->note.nKey, self->note.channel, toPixelBox (self->getBounds()) };
    const auto areaBox = toPixelBox (area);

    // The search stops at the first match, so the order of the button array decides which
    // neighbour is returned when several overlap.
    for (auto* other : grid.noteButtonManager.buttons)
    {
        if (other == nullptr || other == self)
            continue;

        pianoroll::OverlapMatch match;
        const pianoroll::OverlapCandidate candidate { other->note.nKey, other->note.channel, toPixelBox (other->getBounds()) };

        if (pianoroll::matchOverlap (selfCandidate, areaBox, candidate, match))
        {
            // Written only on a match; without one the caller's range keeps the value it came in
            // with.
            overlap = { match.overlapStart, match.overlapEnd };

            // The flag is only ever lowered here and never set to true, so the caller has to pass
            // it in as true for the result to mean anything.
            if (! match.otherEndsInside)
                otherEndsInside = false;

            return other;
        }
    }

    return nullptr;
}

// Deals with at most one neighbour per call, the first one findOverlapping returns. The edited
// button's own note and bounds are left as they are.
void NoteGridButtonHandlers::connect (NoteButton& edited, juce::Rectangle<int> newRect)
{
    if (grid.noteButtonManager.buttons.isEmpty())
        return;

    // Both values are needed only to call findOverlapping; the trim further down is worked out
    // afresh from the two rectangles.
    juce::Range<int> overlap;
    auto otherEndsInside = true;
    auto* other = findOverlapping (&edited, newRect, overlap, otherEndsInside);

    // Selected notes are never trimmed: they move with the gesture.
    if (other == nullptr || isIdSelected (other->noteId))
        return;

    const auto trim = pianoroll::computeConnectedTrim (toPixelBox (newRect), toPixelBox (other->getBounds()),
                                                       grid.getMapping());

    // A fully covered neighbour has nothing left to show, so its clip note and its button both go,
    // and the ticks and bounds of the trim are not used.
    if (trim.covered)
    {
        removeClipNote (other->noteId);
        grid.retireButton (other);
        return;
    }

    // The trimmed span lives in three places: the button's rectangle, the button's own note and
    // the clip note. All three take it from the same trim, so drawing and playback data agree.
    other->noteRect = toRectangle (trim.bounds);
    other->note.dStartTime = trim.startTick;
    other->note.dEndTime = trim.endTick;

    if (auto* clipNote = clipNoteFor (other->noteId))
    {
        clipNote->dStartTime = trim.startTick;
        clipNote->dEndTime = trim.endTick;
    }

    // The button's note is reported here and not the clip's, so the report carries the trimmed
    // times even when no clip note has this id.
    reportNote (&other->note, noteChanged);
    other->setBounds (other->noteRect);
}

// The clip note is removed first, then the change is raised, then the button is retired. A
// listener that reads the clip during the change therefore finds the note already gone, and the
// button is still there to supply its id.
void NoteGridButtonHandlers::deleteButton (NoteButton* button)
{
    if (button == nullptr)
        return;

    removeClipNote (button->noteId);
    NoteGridEventModel::raiseRequired (grid.slots.onClipNotesChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
    grid.retireButton (button);
}

void NoteGridButtonHandlers::noteTimesChanged (int noteId, double startTick, double endTick)
{
    // An empty or reversed span counts as a deletion: a start of 480 with an end of 480 removes
    // the note, while an end of 481 keeps it and stores the new times.
    if (endTick <= startTick)
    {
        // Only the clip note goes here. The loop below visits the buttons from last to first, so
        // taking one out of the array does not shift those still to be visited.
        removeClipNote (noteId);

        // The button reporting this may be the one removed: retire rather than delete.
        for (int i = grid.noteButtonManager.buttons.size(); --i >= 0;)
            if (auto* button = grid.noteButtonManager.buttons[i]; button != nullptr && button->noteId == noteId)
                grid.retireButton (button);

        return;
    }

    // Each clip note with this id receives the new times, but only the first one found is
    // reported.
    ltMidi::ltMidiNote* first = nullptr;

    if (grid.currentNotes != nullptr)
    {
        for (auto* clipNote : *grid.currentNotes)
        {
            if (clipNote != nullptr && clipNote->id == noteId)
            {
                clipNote->dStartTime = startTick;
                clipNote->dEndTime = endTick;

                if (first == nullptr)
                    first = clipNote;
            }
        }
    }

    // With no clip shown, or no note of this id, first is still null and is passed on like that,
    // so a handler of the slot has to accept a null note.
    reportNote (first, noteChanged);
    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
}

void NoteGridButtonHandlers::noteKeyChanged (int noteId, int key)
{
    auto* clipNote = clipNoteFor (noteId);

    // Keys from 0 to highestKey are accepted; another key leaves the clip note as it was, though
    // the report at the end still goes out. The null test also protects the use of currentNotes
    // below, because clipNoteFor returns null when no clip is shown.
    if (key >= 0 && key <= highestKey && clipNote != nullptr)
    {
        clipNote->nKey = key;
        // The key has to be written before this call, since the range is worked out from the
        // clip's notes together with the limits held so far.
        const auto range = pianoroll::widenKeyRange ({ grid.params[paramIndex (ClipParam::highestKey)], grid.params[paramIndex (ClipParam::lowestKey)] }, *grid.currentNotes);
        grid.params[paramIndex (ClipParam::highestKey)] = range.highest;
        grid.params[paramIndex (ClipParam::lowestKey)] = range.lowest;
        NoteGridEventModel::callIfBound (grid.slots.onClipNoteRangeChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
    }

    reportNote (clipNote, noteChanged);
}

void NoteGridButtonHandlers::noteEdited (ltMidi::ltMidiNote* note)
{
    if (note == nullptr)
        return;

    // Times, key and velocity are copied, the channel is not; a channel change reaches the clip
    // through its own kind in groupEdit.
    if (auto* clipNote = clipNoteFor (note->id))
    {
        clipNote->dStartTime = note->dStartTime;
        clipNote->dEndTime = note->dEndTime;
        clipNote->nKey = note->nKey;
        clipNote->nVelocity = note->nVelocity;
    }

    // Reported as the times and the key are, so the sounding copy and the notes a MIDI
    // trigger plays follow the edit.
    reportNote (clipNoteFor (note->id), noteChanged);
}

// Clears only the flag the buttons carry. The array of selected buttons is untouched and is
// emptied by the separate clearSelection callback.
void NoteGridButtonHandlers::deselectOthers (int noteId)
{
    for (auto* button : grid.noteButtonManager.buttons)
    {
        if (button != nullptr && button->noteId != noteId)
        {
            button->isSelected = false;
            button->repaint();
        }
    }
}

void NoteGridButtonHandlers::addToSelection (NoteButton* button)
{
    if (button == nullptr)
        return;

    auto& manager = grid.noteButtonManager;
    // Guards against a button being listed twice, which would make each group step act on it
    // twice.
    manager.userSelectedArray.addIfNotAlreadyThere (button);
    // The length is remembered in ticks even if the button was already selected: a note from 480
    // to 720 stores 240.
    manager.lastNoteLength = pianoroll::truncateToInt (button->note.dEndTime - button->note.dStartTime);
}

bool NoteGridButtonHandlers::isIdSelected (int noteId) const
{
    for (const auto* button : grid.noteButtonManager.userSelectedArray)
        if (button != nullptr && button->noteId == noteId)
            return true;

    return false;
}

//==============================================================================
void NoteGridButtonHandlers::groupEdit (int senderId, int kind, double value)
{
    // The number comes from the button as a plain int, so it is checked before the cast; the
    // switch has no default branch to catch a value outside the enum.
    if (! pianoroll::isGroupEditKind (kind))
        return;

    const auto editKind = static_cast<pianoroll::GroupEditKind> (kind);

    switch (editKind)
    {
        case pianoroll::GroupEditKind::keyStep:
        case pianoroll::GroupEditKind::leftEdgeStep:
        case pianoroll::GroupEditKind::rightEdgeStep:
        case pianoroll::GroupEditKind::moveStep:
            applyMemberSteps (senderId, editKind, value);
            break;

        case pianoroll::GroupEditKind::velocityStep:
            applyVelocityStep (senderId, value);
            break;

        case pianoroll::GroupEditKind::ghostKeyStep:
        case pianoroll::GroupEditKind::ghostXStep:
            applyGhostSteps (senderId, editKind, value);
            break;

        // Hides the ghosts without resetting their position or key. The sender is not skipped
        // here, and findGhost may return null for a button that has no ghost.
        case pianoroll::GroupEditKind::release:
            for (auto* button : grid.noteButtonManager.userSelectedArray)
                if (button != nullptr && button->noteId >= 0)
                    if (auto* ghost = button->findGhost())
                        ghost->setVisible (false);
            break;

        case pianoroll::GroupEditKind::copyDrop:
            applyCopyDrop();
            break;

        // Applies to the sender's clip note alone, not to the selection, and clamps a value beyond
        // the channel limits to the nearest one.
        case pianoroll::GroupEditKind::channel:
            if (auto* clipNote = clipNoteFor (senderId))
                clipNote->channel = juce::jlimit (lowestChannel, highestChannel, pianoroll::truncateToInt (value));
            break;
    }
}

void NoteGridButtonHandlers::applyMemberSteps (int senderId, pianoroll::GroupEditKind kind, double value)
{
    // A key step of zero would alter nothing, yet the loop at the end would still report every
    // selected note, so it is dropped early.
    if (grid.currentNotes == nullptr || (kind == pianoroll::GroupEditKind::keyStep && value == 0.0))
        return;

    const auto mapping = grid.getMapping();
    const auto ticksPerQuarter = grid.params[paramIndex (ClipParam::tickResolution)];
    // Works on a copy of the array, so a change to the live selection through connect or a report
    // cannot disturb the loop.
    const auto selection = grid.noteButtonManager.userSelectedArray;
    // Converted once for the whole group, so each member is given the same distance in ticks and
    // not one rounded separately per note.
    const auto moveTicks = pianoroll::moveStepTicks (value, mapping);

    for (auto* button : selection)
    {
        // The sender has already changed its own note, and repeating the step on it would apply it
        // twice.
        if (button == nullptr || button->noteId == senderId)
            continue;

        auto* clipNote = clipNoteFor (button->noteId);

        // A selection that no longer matches the clip ends the step here; what changed stays.
        if (clipNote == nullptr)
            return;

        // Taken before anything is written, so the step starts from the button's old bounds, times
        // and key.
        const auto member = memberOf (*button);
        pianoroll::GroupMemberEdit edit;

        if (kind == pianoroll::GroupEditKind::keyStep)
        {
            edit = pianoroll::applyKeyStep (member, value, mapping, grid.rowHeight);
            // Unlike the edge and move branches, this one stores the key without looking at
            // changed, so applyKeyStep has to return a usable key even when it reports no change.
            button->note.nKey = clipNote->nKey = edit.key;
        }
        else if (kind == pianoroll::GroupEditKind::leftEdgeStep)
        {
            edit = pianoroll::applyLeftEdgeStep (member, value, mapping, ticksPerQuarter);
            // The chained assignment gives button and clip note the same tick. Without a change
            // neither is touched, so edit.startTick is not relied on.
            if (edit.changed)
                button->note.dStartTime = clipNote->dStartTime = edit.startTick;
        }
        else if (kind == pianoroll::GroupEditKind::rightEdgeStep)
        {
            edit = pianoroll::applyRightEdgeStep (member, value, mapping, ticksPerQuarter);
            if (edit.changed)
                button->note.dEndTime = clipNote->dEndTime = edit.endTick;
        }
        else
        {
            edit = pianoroll::applyMoveStep (member, moveTicks, mapping);
            if (edit.changed)
            {
                button->note.dStartTime = clipNote->dStartTime = edit.startTick;
                button->note.dEndTime = clipNote->dEndTime = edit.endTick;
            }
        }

        if (! edit.changed)
            continue;

        // The order matters: connect searches with the button's current bounds and key, so both
        // must be updated before it looks for a neighbour to trim.
        const auto newRect = toRectangle (edit.bounds);
        button->setBounds (newRect);
        connect (*button, newRect);
    }

    if (kind == pianoroll::GroupEditKind::moveStep)
        return;

    // Includes the sender, and members whose edit changed nothing, so each selected note is
    // reported once per key or edge step.
    for (auto* button : grid.noteButtonManager.userSelectedArray)
        if (button != nullptr)
            reportNote (clipNoteFor (button->noteId), noteChanged);
}

void NoteGridButtonHandlers::applyVelocityStep (int senderId, double value)
{
    auto* sender = findButton (senderId);
    auto* senderClipNote = clipNoteFor (senderId);

    if (sender == nullptr || senderClipNote == nullptr)
        return;

    // The sender's button already holds its new velocity, which is simply copied to the clip;
    // value is applied only to the other members.
    senderClipNote->nVelocity = sender->note.nVelocity;
    const auto selection = grid.noteButtonManager.userSelectedArray;

    for (auto* button : selection)
    {
        if (button == nullptr || button->noteId == senderId)
            continue;

        auto* clipNote = clipNoteFor (button->noteId);

        if (clipNote == nullptr)
            return;

        const auto edit = pianoroll::applyVelocityStep (memberOf (*button), value);
        // The button keeps velocity twice. memberOf reads this field, so the next step builds on
        // it, while the note holds the eight-bit form.
        button->velocity = edit.velocity;
        // The cast keeps only the low eight bits, so 256 would be stored as 0; the step function
        // has to deliver a value that fits.
        button->note.nVelocity = clipNote->nVelocity = static_cast<juce::uint8> (edit.velocity);
        reportNote (clipNote, noteChanged);
        button->repaint();
    }
}

// Moves only the ghosts and the ghost key. Notes and clip stay unchanged until the copy drop, so a
// drag can end without leaving a trace in the clip.
void NoteGridButtonHandlers::applyGhostSteps (int senderId, pianoroll::GroupEditKind kind, double value)
{
    if (grid.currentNotes == nullptr)
        return;

    const auto selection = grid.noteButtonManager.userSelectedArray;

    for (auto* button : selection)
    {
        if (button == nullptr || button->noteId == senderId)
            continue;

        // The clip note is not needed for the ghost itself. The lookup only ends the step when the
        // selection no longer matches the clip, as in applyMemberSteps.
        if (clipNoteFor (button->noteId) == nullptr)
            return;

        auto& ghost = button->ghost();
        // Starts from the ghost's present bounds, so a key step changes only y, an x step only x,
        // and the size is kept.
        auto ghostBounds = ghost.getBounds();

        if (kind == pianoroll::GroupEditKind::ghostKeyStep)
        {
            // Each key step continues from the ghost key the previous one stored, so steps add up
            // over the drag.
            const auto step = pianoroll::applyGhostKeyStep (button->ghostKey, value, grid.zoomY);
            button->ghostKey = step.ghostKey;
            ghost.setImage (button->getButtonThumbnail (1.0f, 1.0f));
            ghostBounds.setY (step.y);
        }
        else
        {
            // Measured from the button and not from the ghost's last place, so x steps do not add
            // up: the same value gives the same position again.
            ghostBounds.setX (pianoroll::ghostXForStep (button->getX(), value));
        }

        // The ghost has to be a child of the grid, like the buttons, for its bounds to share their
        // coordinates. The test avoids adding it anew on every step.
        if (ghost.getParentComponent() != &grid.component)
            grid.component.addChildComponent (ghost);

        ghost.setVisible (true);
        ghost.setBounds (ghostBounds);
        // Passing false raises the ghost above its siblings without taking keyboard focus.
        ghost.toFront (false);
    }
}

// Works in two passes. The first adds the copied notes to the clip and puts the originals back to
// rest; the second creates buttons for the copies and makes them the new selection.
void NoteGridButtonHandlers::applyCopyDrop()
{
    if (grid.currentNotes == nullptr)
        return;

    auto& manager = grid.noteButtonManager;
    const auto mapping = grid.getMapping();
    const auto selection = manager.userSelectedArray;

    struct Pending
    {
        ltMidi::ltMidiNote note;
        juce::Rectangle<int> rect;
    };
    std::vector<Pending> pending;
    pending.reserve ((size_t) selection.size());

    for (auto* button : selection)
    {
        if (button == nullptr)
            continue;

        button->isSelected = false;
        button->repaint();

        const auto ghostRect = button->ghost().getBounds();
        // The place comes from the ghost's box, while the original's length is handed over in
        // ticks: a note from 480 to 720 passes 240, whatever the ghost's width in pixels.
        const auto span = pianoroll::copyDropTicks (toPixelBox (ghostRect), mapping,
                                                    button->note.dEndTime - button->note.dStartTime);

        ltMidi::ltMidiNote copy;
        copy.id = manager.getMaxID();
        copy.nKey = button->ghostKey;
        copy.nVelocity = button->note.nVelocity;
        copy.channel = button->note.channel;
        copy.dStartTime = span.startTick;
        copy.dEndTime = span.endTick;
        // The clip's array owns this allocated note. The pending entry holds a separate value, so
        // clip note and button are linked only by their shared id.
        grid.currentNotes->add (new ltMidi::ltMidiNote (copy));
        pending.push_back ({ copy, ghostRect });

        // The ghost returns to the original's key and bounds, so the next copy drag starts from
        // the note and not from the last drop.
        button->ghostKey = button->note.nKey;
        if (auto* ghost = button->findGhost())
            ghost->setBounds (button->getBounds());
    }

    manager.userSelectedArray.clear();

    for (const auto& item : pending)
    {
        auto* copyButton = manager.buttons.add (new NoteButton (item.note.id, item.note, item.rect));
        copyButton->tickScale = grid.params[paramIndex (ClipParam::clipTicks)];
        // Being selected means both being listed here and having the flag set; the originals lost
        // both above.
        manager.userSelectedArray.add (copyButton);
        copyButton->isSelected = true;
        grid.component.addAndMakeVisible (copyButton);
        // Until this call the new button has none of the callbacks that bind installs, so its
        // edits would not reach the clip.
        grid.bindLamda (copyButton);
        copyButton->setBounds (copyButton->noteRect);
        reportNote (&copyButton->note, noteAdded);
    }

    // Raised after the loop, when clip, buttons and selection are complete, so listeners do not
    // see a half-finished drop.
    reportSelectionChanged();
    NoteGridEventModel::raiseRequired (grid.slots.commitNoteEdit, *grid.currentNotes, copyDropCommitGapMs, -1, juce::String());
}

// Raises the clip's key range report and then its notes report. Both carry only the clip index;
// the selection is not passed.
void NoteGridButtonHandlers::reportSelectionChanged()
{
    NoteGridEventModel::callIfBound (grid.slots.onClipNoteRangeChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
    NoteGridEventModel::callIfBound (grid.slots.onClipNotesChanged, grid.params[paramIndex (ClipParam::clipIndex)]);
}

//==============================================================================
ltMidi::ltMidiNote* NoteGridButtonHandlers::clipNoteFor (int noteId) const
{
    // Having no clip and having no note of this id both give null, so callers need a single test.
    return grid.currentNotes != nullptr ? pianoroll::findNoteById (*grid.currentNotes, noteId) : nullptr;
}

// The selection is searched before the full list, so a selected button wins if an id occurs more
// than once.
NoteButton* NoteGridButtonHandlers::findButton (int noteId) const
{
    for (auto* button : grid.noteButtonManager.userSelectedArray)
        if (button != nullptr && button->noteId == noteId)
            return button;

    for (auto* button : grid.noteButtonManager.buttons)
        if (button != nullptr && button->noteId == noteId)
            return button;

    return nullptr;
}

// Takes the bounds from the component as it stands, not from noteRect, and the velocity from the
// button's own field, not from its note.
pianoroll::GroupMember NoteGridButtonHandlers::memberOf (const NoteButton& button) const
{
    pianoroll::GroupMember member;
    member.noteId = button.noteId;
    member.bounds = toPixelBox (button.getBounds());
    member.startTick = button.note.dStartTime;
    member.endTick = button.note.dEndTime;
    member.key = button.note.nKey;
    member.velocity = button.velocity;
    return member;
}

void NoteGridButtonHandlers::reportNote (ltMidi::ltMidiNote* note, int kind)
{
    NoteGridEventModel::callIfBound (grid.slots.onGridNoteEdited, note, kind);
}

void NoteGridButtonHandlers::removeClipNote (int noteId)
{
    // The deletion is reported while the note is still in the clip, where the report's
    // handler finds it; the pads' note cache is brought up to date once it is gone.
    reportNote (clipNoteFor (noteId), noteDeleted);
    grid.removeLtNoteByIndex (noteId);
    NoteGridEventModel::callIfBound (grid.slots.syncPadNoteCache);
}
