/*
 * Shows one clip's notes as buttons and keeps three things in step: the clip's own note list,
 * which is edited in place, the buttons owned by noteButtonManager, and the grid's child
 * components. Loading a clip keeps a pointer to its list, copies its parameters and rebuilds the
 * buttons; the note id links a button to its note from then on. Input, menu, playback and split
 * preview are handled by helper objects, which are handed the grid's state and callbacks through
 * the access functions. A button retired during an edit leaves the grid at once but is deleted by
 * a later message. Painting is left to frameLayer unless a slash is showing or it declines.
 */
#include "pianoroll/NoteGrid.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/Languge.h"
#include "core/NoteListUtils.h"
#include "core/ltUndoManager.h"
#include "core/InterfaceText.h"
#include "pianoroll/GridFileDrop.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/GridPaintHook.h"
#include "pianoroll/GridRectangles.h"
#include "pianoroll/KeyMatch.h"
#include "pianoroll/QuantizeButtons.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace
{
constexpr int highlightCursorWidthPx = 22;
// A tick every 16 ms is about 60 a second.
constexpr int highlightCursorTimerMs = 16;
constexpr int keyMatchKeyCode = 0x4B; // 'K' operates the slicer bar's key-match button

constexpr float slashOuterRadius = 10.0f;
constexpr float slashInnerRadius = 6.0f;
constexpr float slashAngleStep = 0.05f;
constexpr float slashOutlineThickness = 4.0f;
constexpr float slashLineThickness = 3.6f;

using config::gridLayout::playCursorWidthPx;
using config::utils::ancestorOf;
using pianoroll::ClipParam;
using pianoroll::paramIndex;
namespace depth = config::treeDepth;
} // namespace

//==============================================================================
NoteGridMouseEditing::GridAccess NoteGrid::mouseEditingAccess()
{
    // The values are matched by position, so their order has to follow the struct. The lambdas
    // capture this, so whoever keeps the result must not use it after the grid is gone.
    return { *this, *this, noteButtonManager, currentNotes, params, zoomX, zoomY, rowHeight, barsPerClip,
             quantizeFraction, speedFactor, gridSnap, mouseDownPoint, drawPreviewActive, slashChanged,
             highlightCursor, playCursorLine, playCursorPosition, noteTool, lang,
             [this] { return getMapping(); },
             [this] (NoteButton* button) { bindLamda (button); },
             [this] (const juce::KeyPress& key) { return keyPressed (key); } };
}

NoteGridEditCommands::GridAccess NoteGrid::editCommandsAccess()
{
    return { *this, *this, noteButtonManager, currentNotes, params, quantizeFraction, playCursorLine, isPlaying,
             [this] { return getMapping(); },
             [this] (NoteButton* button) { bindLamda (button); },
             [this] (NoteButton* button) { retireButton (button); },
             [this] (int noteId) { removeLtNoteByIndex (noteId); },
             [this] (ltMidi::ltMidiNote note) { return add_New_LtNote (note); },
             [this] { clear_Pre_Edit(); },
             [this] (int tickScale, int targetX) { copySelectedNoteToPLtNotesAndButtons (tickScale, targetX); } };
}

NoteGridEditCommands::GridOperations NoteGrid::editOperations()
{
    NoteGridEditCommands::GridOperations operations;
    // The buttons arrive by value, so a change of the grid's selection during the call does not
    // alter the list being worked on.
    operations.quantifyNote = [this] (juce::Array<NoteButton*> buttons, float fraction) { quantifyNote (buttons, fraction); };
    operations.getNoteTool = [this]() -> juce::Component* { return &noteTool; };
    // Takes the same path as typing in the count field; the handler ignores its argument and shows
    // the preview.
    operations.previewSplit = [this] { textEditorTextChanged (noteTool.countField); };
    operations.confirmNoteTool = [this] { noteTool.confirm(); };
    return operations;
}

NoteGridKeyCommands::GridAccess NoteGrid::keyCommandsAccess()
{
    return { *this, *this, noteButtonManager, currentNotes, quantizeFraction, lastKeyCode, lastKeyTimeMs,
             ccSourceButton, lang, screenMousePosition, [this] { showCurrentQuartfyBeat(); },
             [this] { rewindPlayCursor(); } };
}

NoteGridContextMenu::GridAccess NoteGrid::contextMenuAccess()
{
    return { *this, *this, noteButtonManager, currentNotes, quantizeFraction, lang };
}

PlaybackStarter::GridAccess NoteGrid::playbackAccess()
{
    return { *this, *this, noteButtonManager, currentNotes, params, speedFactor, playCursorLine, playCursorPosition,
             playPosition, isPlaying, stateMutex, isClosing, playStartTime };
}

NoteGridButtonHandlers::GridAccess NoteGrid::buttonHandlersAccess()
{
    return { *this, *this, noteButtonManager, currentNotes, params, zoomY, rowHeight, barsPerClip,
             [this] { return getMapping(); },
             [this] (NoteButton* button) { bindLamda (button); },
             [this] (NoteButton* button) { retireButton (button); },
             [this] (int noteId) { removeLtNoteByIndex (noteId); } };
}

//==============================================================================
NoteGrid::NoteGrid (juce::AudioProcessorEditor*, config::Languge* language)
    : noteTool (language)
{
    lang = language;
    drawButton.lang = language;
    lastKeyTimeMs = juce::Time::currentTimeMillis();
    // The manager keeps its own copy of the zoom for the buttons to read, so it has to start equal
    // to the grid's.
    noteButtonManager.zoomX = zoomX;
    noteButtonManager.zoomY = zoomY;
    // A replaceable source for the mouse position, used by the start check and handed to the key
    // commands.
    screenMousePosition = [] { return juce::Desktop::getMousePosition(); };
    highlightCursor.startTimer (highlightCursorTimerMs);

    loadNotesIntoGrid = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& clipParams)
    { handleLoadNotes (notes, clipParams); };
    toggleQuantizeSnap = [this] { toggleSnap(); };
    mouseEditing.showContextMenu = [this] (juce::Array<NoteButton*> selection, juce::Point<int> releasePoint)
    { getPopNoteButtonMenu (selection, releasePoint); };

    addChildComponent (selectionBand);
    addChildComponent (noteTool);
    noteTool.countField.addListener (this);
    addAndMakeVisible (playCursorLine);
    addChildComponent (highlightCursor);

    // Paints within the parent without visiting the notes the frame holds.
    setCachedComponentImage (new GridPaintHook (*this, frameLayer));

    speedFactor = 1.0f;
    isPlaying = false;
    setWantsKeyboardFocus (true);
}

NoteGrid::~NoteGrid()
{
    noteTool.countField.removeListener (this);
    highlightCursor.stopTimer();

    // Loops over a copy because retireButton takes each piece out of editedArray. The flush it
    // queues finds the grid gone and does nothing, so the pieces are deleted together with
    // retiredButtons.
    for (auto* piece : juce::Array<NoteButton*> (noteButtonManager.editedArray))
        retireButton (piece);

    // Taking the buttons off in one pass keeps closing a large clip linear; the manager
    // then deletes them without touching the grid.
    detachButtonsFromGrid();
}

//==============================================================================
pianoroll::GridMapping NoteGrid::getMapping() const noexcept
{
    // Built anew on each call from the current zoom and clip length, so a mapping kept across a
    // zoom step or a clip change is out of date.
    return pianoroll::GridMapping::forClip (params[paramIndex (ClipParam::clipTicks)], zoomX, zoomY);
}

juce::Array<int> NoteGrid::getKeyModeScale (int modeIndex)
{
    return config::getKeyModeScale (modeIndex);
}

void NoteGrid::quantifyNote (const juce::Array<NoteButton*>& buttons, float wholeNoteFraction)
{
    pianoroll::quantifyNoteButtons (buttons, wholeNoteFraction, params[paramIndex (ClipParam::tickResolution)], getMapping(), currentNotes, *this);
}

void NoteGrid::showCurrentQuartfyBeat()
{
    static const std::array<std::pair<float, const char*>, 7> steps { {
        { 1.0f, "1/1" }, { 0.5f, "1/2" }, { 0.25f, "1/4" }, { 0.125f, "1/8" },
        { 0.0625f, "1/16" }, { 0.03125f, "1/32" }, { 0.015625f, "1/64" } } };

    // Comparing floats for equality works here because the steps are powers of two, which a float
    // holds exactly. A fraction that is not in the table shows no message.
    const auto* step = std::find_if (steps.begin(), steps.end(),
                                     [this] (const auto& s) { return s.first == quantizeFraction; });

    if (step == steps.end() || ! showBubbleMessage)
        return;

    const auto intro = config::utils::interfaceText (lang, "145");
    // The message is attached to the viewport, or to the grid itself when no such ancestor is
    // found.
    auto* target = ancestorOf (this, depth::gridToViewport);
    showBubbleMessage (target != nullptr ? target : this, intro + step->second + "  [Hot key(B)]");
}

//==============================================================================
void NoteGrid::handleLoadNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& clipParams)
{
    // Both paths below start with the view at the left end, even when the clip is already shown.
    callIfBound (setHorizontalScrollPosition, 0);

    if (isClipAlreadyShown (notes, clipParams))
    {
        // The same clip again: its parameters up to the tick resolution are taken over, the
        // tempo comes from the editor and a missing start flag counts as 0.
        for (auto i = paramIndex (ClipParam::clipIndex); i <= paramIndex (ClipParam::tickResolution); ++i)
            params[i] = clipParams[(int) i];

        params[paramIndex (ClipParam::tempo)] = raiseRequired (getTempo);
        params[paramIndex (ClipParam::startFlag)] = clipParams[(int) paramIndex (ClipParam::startFlag)];

        if (params[paramIndex (ClipParam::startFlag)] == 1)
            runStartCheck (ancestorOf (this, depth::gridToPage));
    }
    else
    {
        // The history is restarted before the buttons are rebuilt, so undo cannot step back from
        // this clip into the previous one.
        resetUndoHistoryWith (notes);
        renderNotes (notes, clipParams);
        raiseRequired (gridCommandT);
    }

    for (auto* button : noteButtonManager.buttons)
    {
        callIfBound (showComponentForNote, params[paramIndex (ClipParam::clipIndex)], button);
        callIfBound (onNoteButtonExit, button, false);
    }

    if (keyMatchEnabled)
    {
        // Applies key match by sending the key a user would press. Resetting the history
        // afterwards drops whatever the key press recorded and makes the notes as they now stand
        // the oldest state.
        keyPressed (juce::KeyPress (keyMatchKeyCode, juce::ModifierKeys(), 0));
        resetUndoHistoryWith (notes);
    }
}

bool NoteGrid::isClipAlreadyShown (const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                                   const juce::Array<int>& clipParams) const
{
    // The grid writes every edit into the shown pad's own list, so that list pressed again is
    // the same clip however the user changed it; rebuilding it would throw the edits' undo
    // steps away. Whatever replaces a pad's clip (a new deal, a pad drop, a restore) first
    // lets go of the shown clip (emptyShownClip(), or the clip index set to -1).
    const auto clipIndex = paramIndex (ClipParam::clipIndex);
    // Lists are compared by address, not by content: another list with equal notes counts as a new
    // clip.
    return currentNotes == &notes && params[clipIndex] != -1 && clipParams[(int) clipIndex] == params[clipIndex];
}

void NoteGrid::resetUndoHistoryWith (juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    // The history may be null, but the notes are pushed either way.
    if (auto* history = raiseRequired (getUndoManager))
        history->clear();

    raiseRequired (pushUndoNotes, notes, 0);
}

// Marks playback as running only while the mouse is within `area` on the screen; a null area does
// nothing. The two callers pass different ancestors, so the region that counts depends on whether
// the clip is new.
void NoteGrid::runStartCheck (juce::Component* area)
{
    if (area == nullptr)
        return;

    const auto mouse = screenMousePosition != nullptr ? screenMousePosition()
                                                      : juce::Desktop::getMousePosition();

    if (! area->getScreenBounds().contains (mouse))
        return;

    playback.markPlaying();
}

void NoteGrid::toggleSnap()
{
    gridSnap = ! gridSnap;
    callIfBound (setQuantizeSnapFlag, gridSnap);

    if (gridSnap)
        showCurrentQuartfyBeat();
}

//==============================================================================
void NoteGrid::renderNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& clipParams)
{
    const juce::MessageManagerLock messageLock;

    // Without the lock nothing has been changed yet, so the grid goes on showing the previous
    // clip.
    if (! messageLock.lockWasGained())
        return;

    // Only the pointer is kept, so edits land directly in the caller's list. The list must stay
    // alive until another is loaded or emptyShownClip() lets go of it.
    currentNotes = &notes;
    ltMidi::copyNotes (notes, loadedNotes);

    // juce::Array returns 0 for an index past its end, so a short parameter list fills the
    // remaining values with zeros.
    for (std::size_t i = 0; i < pianoroll::numClipParams; ++i)
        params[i] = clipParams[(int) i];

    raiseRequired (onGridNotesRendered, juce::Array<int> (clipParams));

    // The tempo travels as a 16-bit signed value.
    const auto tempo = static_cast<juce::int16> (raiseRequired (getTempo));
    callIfBound (setGridTickScale, static_cast<double> (params[paramIndex (ClipParam::clipTicks)]));
    callIfBound (setGridClipIndex, params[paramIndex (ClipParam::clipIndex)]);

    const auto tickResolution = params[paramIndex (ClipParam::tickResolution)];

    // 60 / tempo is the length of a beat: tempo 120 with 96 ticks gives 0.5 / 96, about 0.0052
    // seconds. A tempo or resolution of zero or less would make no sense as a divisor, so the
    // previous value stays.
    if (tempo > 0 && tickResolution > 0)
        secondsPerTick = static_cast<double> (60.0f / static_cast<float> (tempo) / static_cast<float> (tickResolution));

    if (params[paramIndex (ClipParam::startFlag)] == 1)
        runStartCheck (ancestorOf (this, depth::gridToViewport)); // a new clip checks against the grandparent

    {
        // isClosing is also handed to playback, so it is read under the shared mutex. The lock
        // ends with this block and is not held while buttons are built.
        const std::lock_guard<std::mutex> lock (stateMutex);

        if (isClosing)
            return;
    }

    // An empty clip still clears the previous clip's buttons, so the grid never shows
    // notes that are not in the list it now edits.
    removeAllButtons();

    if (notes.isEmpty())
        return;

    buildButtons (notes);

    callIfBound (setVerticalScrollProportion, pianoroll::verticalScrollProportion (params[paramIndex (ClipParam::highestKey)], params[paramIndex (ClipParam::lowestKey)]));

    for (auto* button : noteButtonManager.buttons)
        callIfBound (showComponentForNote, params[paramIndex (ClipParam::clipIndex)], button);
}

void NoteGrid::rewindPlayCursor()
{
    // The pixel position, the play position and the line's own counters are separate values. All
    // go back to zero together, or the cursor and the shown position would disagree.
    playCursorPosition.x = 0;
    playPosition = 0.0;
    playCursorLine.cursorX = 0.0f;
    playCursorLine.cursorXInt = 0;
    playCursorLine.pageScroll = 0.0;
    playCursorLine.stepSeconds = 0.0;
    playCursorLine.setSize (playCursorWidthPx, playCursorLine.getHeight());
    playCursorLine.setTopLeftPosition (0, playCursorLine.getY());
    callIfBound (setHorizontalScrollPosition, 0);

    // The tempo travels as a 16-bit signed value.
    const auto tempo = static_cast<juce::int16> (callIfBoundOr (getTempo, params[paramIndex (ClipParam::tempo)]));
    callIfBound (showPlayPosition, 0.0, params[paramIndex (ClipParam::beatsPerBar)], params[paramIndex (ClipParam::beatUnit)],
                 (int) tempo);
}

void NoteGrid::emptyShownClip()
{
    // The index -1 and the null list both make isClipAlreadyShown() fail, so even the same list is
    // rebuilt when it is loaded next. The notes are not touched; until then, edits that need
    // currentNotes do nothing.
    removeAllButtons();
    params[paramIndex (ClipParam::clipIndex)] = -1;
    currentNotes = nullptr;
}

void NoteGrid::removeAllButtons()
{
    // The selection holds plain pointers to the buttons deleted below, so it is emptied first.
    // Unlike retireButton, this function deletes the buttons immediately and must not be called
    // from a handler of one of them.
    noteButtonManager.userSelectedArray.clear();

    // retireButton moves a piece that also stands in `buttons` out of that array, so the clear
    // below does not delete it a second time.
    for (auto* piece : juce::Array<NoteButton*> (noteButtonManager.editedArray))
        retireButton (piece);

    noteButtonManager.editedArray.clear();
    detachButtonsFromGrid();
    noteButtonManager.buttons.clear (true);
}

void NoteGrid::detachButtonsFromGrid()
{
    // The set makes each child a single lookup. Room is kept for two entries per button, the
    // button and its ghost.
    std::unordered_set<juce::Component*> toDetach;
    toDetach.reserve ((size_t) noteButtonManager.buttons.size() * 2);

    for (auto* button : noteButtonManager.buttons)
    {
        if (button == nullptr)
            continue;

        toDetach.insert (button);

        // A ghost that sits in another parent is left where it is.
        if (auto* ghost = button->findGhost(); ghost != nullptr && ghost->getParentComponent() == this)
            toDetach.insert (ghost);
    }

    // Removing by index from the end keeps this linear: removing by pointer searches the
    // child list from the front for every child.
    for (int i = getNumChildComponents(); --i >= 0;)
        if (toDetach.count (getChildComponent (i)) != 0)
            removeChildComponent (i);
}

void NoteGrid::buildButtons (const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    // Appends without clearing, so `buttons` has to be empty already; renderNotes() sees to that.
    const auto mapping = getMapping();
    auto& buttons = noteButtonManager.buttons;
    buttons.ensureStorageAllocated (notes.size());

    for (const auto* note : notes)
    {
        if (note == nullptr)
            continue;

        const auto rect = pianoroll::toRectangle (mapping.noteBox (note->dStartTime, note->dEndTime, note->nKey));
        // The button takes the note's id, by which reBoundsButtons() and note removal later find
        // the note again.
        auto* button = buttons.add (new NoteButton (note->id, *note, rect));
        button->tickScale = params[paramIndex (ClipParam::clipTicks)];
        button->isMuted = note->isMute;
        addAndMakeVisible (button);
    }

    for (auto* button : buttons)
    {
        button->setBounds (button->noteRect);
        bindLamda (button);
    }
}

void NoteGrid::reBoundsButtons()
{
    // The buttons and the note list belong to the message thread: a caller on another
    // thread may look at them only once it holds the lock.
    const juce::MessageManagerLock messageLock;

    if (! messageLock.lockWasGained() || noteButtonManager.buttons.isEmpty() || currentNotes == nullptr
        || currentNotes->isEmpty())
        return;

    // First note per id, as a linear search from the front would find it.
    std::unordered_map<int, const ltMidi::ltMidiNote*> notesById;
    notesById.reserve ((size_t) currentNotes->size());

    for (const auto* note : *currentNotes)
        if (note != nullptr)
            notesById.emplace (note->id, note);

    const auto mapping = getMapping();

    for (auto* button : noteButtonManager.buttons)
    {
        const auto found = notesById.find (button->noteId);

        // A button whose id is not in the list keeps its old rectangle.
        if (found == notesById.end())
            continue;

        const auto* note = found->second;
        // The box comes from the note in the list, not from the button's own copy, and noteRect is
        // updated along with the bounds so the two stay equal.
        button->noteRect = pianoroll::toRectangle (mapping.noteBox (note->dStartTime, note->dEndTime, note->nKey));
        button->setBounds (button->noteRect);
    }
}

//==============================================================================
void NoteGrid::bindLamda (NoteButton* button)
{
    if (button != nullptr)
        buttonHandlers.bind (*button);
}

void NoteGrid::handleConnectedButton (NoteButton* editedButton, juce::Rectangle<int> newRect)
{
    if (editedButton != nullptr)
        buttonHandlers.connect (*editedButton, newRect);
}

// Takes a button out of the grid, the selection and the preview at once but deletes it later,
// because the call can come from one of that button's own handlers. A second call for the same
// button changes nothing more.
void NoteGrid::retireButton (NoteButton* button)
{
    if (button == nullptr)
        return;

    button->setVisible (false);

    // The ghost is removed from whatever parent holds it, which need not be this grid.
    if (auto* ghost = button->findGhost())
        if (auto* ghostParent = ghost->getParentComponent())
            ghostParent->removeChildComponent (ghost);

    removeChildComponent (button);
    noteButtonManager.userSelectedArray.removeAllInstancesOf (button);

    // Read before the removal below: a preview piece that is not in `buttons` is recognised only
    // by this, and would otherwise be taken for a foreign button and never deleted.
    const auto wasPreEdit = noteButtonManager.editedArray.contains (button);
    noteButtonManager.editedArray.removeAllInstancesOf (button);

    // Passing false gives up ownership without deleting, since retiredButtons takes the button
    // over.
    if (noteButtonManager.buttons.contains (button))
        noteButtonManager.buttons.removeObject (button, false);
    else if (! wasPreEdit)
        return; // not ours to delete

    // A second entry would lead to a second delete.
    if (retiredButtons.contains (button))
        return;

    // Read before adding: a list that already has entries has a flush on its way. Retiring five
    // buttons in one handler therefore posts one message.
    const auto flushPending = ! retiredButtons.isEmpty();
    retiredButtons.add (button);

    if (! flushPending)
        juce::MessageManager::callAsync ([safeGrid = juce::Component::SafePointer<NoteGrid> (this)]
                                         {
                                             // The grid may have been deleted before the message
                                             // arrives.
                                             if (safeGrid != nullptr)
                                                 safeGrid->flushRetiredButtons();
                                         });
}

void NoteGrid::flushRetiredButtons()
{
    // Runs as its own message, after the handler that retired the buttons has returned; true
    // deletes them.
    retiredButtons.clear (true);
}

//==============================================================================
ltMidi::ltMidiNote* NoteGrid::add_New_LtNote (ltMidi::ltMidiNote note)
{
    if (currentNotes == nullptr)
        return nullptr;

    // The copy gets a fresh id, whatever id was passed in, so it can be told apart from its
    // source. The list owns it, and the returned pointer holds until the note is removed.
    return currentNotes->add (new ltMidi::ltMidiNote (pianoroll::copyWithId (note, noteButtonManager.getMaxID())));
}

void NoteGrid::removeLtNoteByIndex (int noteId)
{
    // Only the note goes; its button stays on the grid until it is retired separately.
    if (currentNotes != nullptr)
        pianoroll::removeNoteById (*currentNotes, noteId);
}

void NoteGrid::clear_Pre_Edit()
{
    // A copy, because retireButton shortens editedArray while the loops below run.
    const auto pieces = noteButtonManager.editedArray;

    if (currentNotes != nullptr)
        for (const auto* piece : pieces)
            if (piece != nullptr)
                removeLtNoteByIndex (piece->noteId);

    for (auto* piece : pieces)
        retireButton (piece);

    // retireButton ignores null entries, so this removes those that are left.
    noteButtonManager.editedArray.clear();
}

// Adds a copy of each selected note to the list and the grid, placed from the tick at `targetX`
// on, and leaves the copies selected instead of their sources.
void NoteGrid::copySelectedNoteToPLtNotesAndButtons (int buttonTickScale, int targetX)
{
    if (currentNotes == nullptr)
        return;

    // Has to come before the selection is read: it also takes the preview pieces out of the
    // selection, so their notes, which it removes, are not copied.
    clear_Pre_Edit();

    auto& manager = noteButtonManager;
    const auto mapping = getMapping();
    const auto sources = manager.userSelectedArray;

    std::vector<double> sourceStarts;
    sourceStarts.reserve ((size_t) sources.size());

    // A null source still contributes a start of 0, so that starts[i] below belongs to sources[i].
    for (const auto* source : sources)
        sourceStarts.push_back (source != nullptr ? source->note.dStartTime : 0.0);

    const auto starts = pianoroll::spacedCopyStarts (sourceStarts, mapping.xToTick (targetX));
    juce::Array<NoteButton*> copies;
    double lastEndTick = 0.0;

    for (int i = 0; i < sources.size(); ++i)
    {
        auto* source = sources.getUnchecked (i);

        if (source == nullptr)
            continue;

        source->isSelected = false;
        source->repaint();

        // Null is returned only when no clip is shown, which was ruled out at the top.
        auto* copy = add_New_LtNote (source->note);
        copy->dStartTime = starts[(size_t) i];
        // The end is counted from the new start, so the copy's length does not depend on where it
        // lands.
        copy->dEndTime = copy->dStartTime + pianoroll::copyLengthTicks (source->note);
        copy->channel = source->note.channel;
        // Reported after the times and channel are set, so a listener sees the finished note.
        callIfBound (onGridNoteEdited, copy, 2);

        // Only x is worked out anew, from the start cut to a whole tick (480.9 becomes 480). Row,
        // width and height are taken from the source button.
        const juce::Rectangle<int> rect (mapping.tickToX (std::trunc (copy->dStartTime)), source->getY(),
                                         source->getWidth(), source->getHeight());
        auto* button = manager.buttons.add (new NoteButton (copy->id, *copy, rect));
        button->tickScale = buttonTickScale;
        addAndMakeVisible (button);
        bindLamda (button);
        button->isSelected = true;
        button->setBounds (rect);

        copies.add (button);
        // Ends up as the end of the copy made last, in selection order, which need not be the
        // latest end. The play cursor is moved there below.
        lastEndTick = copy->dEndTime;
    }

    if (manager.buttons.size() >= 2)
    {
        // Sorting moves only the pointers within the array, so those in `copies` stay valid.
        noteButtonComparator comparator;
        manager.buttons.sort (comparator);
    }

    manager.userSelectedArray = copies;

    if (! copies.isEmpty())
    {
        playCursorLine.setTopLeftPosition (mapping.tickToX (std::trunc (lastEndTick)), playCursorLine.getY());
        playCursorLine.toFront (false);
    }

    // Both are reported even when the selection was empty and nothing was copied.
    callIfBound (onClipNoteRangeChanged, params[paramIndex (ClipParam::clipIndex)]);
    callIfBound (onClipNotesChanged, params[paramIndex (ClipParam::clipIndex)]);
}

//==============================================================================
juce::Rectangle<int> NoteGrid::getVisibleArea() const
{
    // Each ancestor's bounds are converted to grid coordinates and cut in turn. A viewport showing
    // x 500 to 1300 of a grid 5000 wide leaves 500 to 1300; without a parent the whole grid
    // remains.
    auto area = getLocalBounds();

    for (auto* ancestor = getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
        area = area.getIntersection (getLocalArea (ancestor, ancestor->getLocalBounds()));

    return area;
}

void NoteGrid::paint (juce::Graphics& g)
{
    const auto visibleArea = getVisibleArea();
    auto pictureDrawn = false;
    paintBackgroundPicture (g, visibleArea, pictureDrawn);

    GridBackgroundPainter::State state;
    state.zoomX = zoomX;
    state.zoomY = zoomY;
    state.numerator = params[paramIndex (ClipParam::beatsPerBar)];
    state.barsPerClip = barsPerClip;
    state.quantizeFraction = quantizeFraction;
    state.gridWidth = getWidth();
    state.keyMatchEnabled = keyMatchEnabled;
    state.keyMatchKeyId = keyMatchKeyId;
    state.keyMatchModeId = keyMatchModeId;
    state.blackKeyClasses = blackKeyClasses;
    state.hasBackgroundPicture = pictureDrawn;

    // The ids count from 1 with 0 for no choice, while the scales are indexed from 0: mode id 3
    // asks for index 2.
    if (keyMatchEnabled && keyMatchKeyId != 0 && keyMatchModeId != 0)
        state.scale = getKeyModeScale (keyMatchModeId - 1);

    // A part for which isScaleNote says no keeps the default range of `state`.
    for (int part = 0; part < GridBackgroundPainter::numVoiceParts; ++part)
        if (raiseRequired (isScaleNote, part))
            state.voiceRanges[(size_t) part] = raiseRequired (getVoiceRange, part);

    // The slash is drawn between the background and the notes, so a frame with it is painted
    // piece by piece.
    const auto showsSlash = slashStart != slashEnd && raiseRequired (isSlashModeOn);

    // When frameLayer returns true the frame is done; when it returns false the background is
    // painted directly below.
    if (! showsSlash && frameLayer.paint (g, *this, backgroundPainter, state))
        return;

    // Everything the clip region asks for is painted, even beyond the viewport's view, so a
    // snapshot of the whole grid comes out complete; the viewport's clip keeps it small.
    backgroundPainter.paint (g, state, getLocalBounds());
    paintSlash (g);
}

void NoteGrid::paintOverChildren (juce::Graphics&)
{
    frameLayer.endPass();
}

void NoteGrid::paintBackgroundPicture (juce::Graphics& g, juce::Rectangle<int> visibleArea, bool& outDrawn)
{
    // Cleared first, so each early return below reports that no picture was drawn.
    outDrawn = false;

    if (! getDroppedImage || isReceivingImage)
        return;

    const auto picture = getDroppedImage();

    if (! picture.isValid())
        return;

    // Gives the transparent parts of a picture a white ground.
    g.fillAll (juce::Colours::white);

    // Width and height are scaled separately to fill the visible area: a 400 x 300 picture over an
    // 800 x 300 view at x 500 is stretched by 2 and 1, then moved to 500. As it is placed by the
    // visible area, it stays put while the grid scrolls.
    auto transform = juce::AffineTransform();

    if (picture.getWidth() >= 1 && picture.getHeight() >= 1)
        transform = juce::AffineTransform::scale ((float) visibleArea.getWidth() / (float) picture.getWidth(),
                                                  (float) visibleArea.getHeight() / (float) picture.getHeight())
                        .translated ((float) visibleArea.getX(), (float) visibleArea.getY());

    g.drawImageTransformed (picture, transform);
    outDrawn = true;
}

void NoteGrid::paintSlash (juce::Graphics& g)
{
    if (! raiseRequired (isSlashModeOn) || slashStart == slashEnd)
        return;

    juce::Path path;
    path.startNewSubPath (slashStart.toFloat());
    path.lineTo (slashEnd.toFloat());

    const auto centre = slashEnd.toFloat();
    // Angle 0 points straight up and grows clockwise, because y grows downwards: radius 10 at pi /
    // 2 lies 10 pixels to the right of the centre.
    const auto pointAt = [centre] (float radius, float angle)
    { return juce::Point<float> (centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)); };

    const auto a = slashAngle;
    // The star at the slash's end has eight points, so its outline takes sixteen steps of pi / 8,
    // outer and inner radius in turn.
    const auto eighth = juce::MathConstants<float>::pi / 8.0f;
    path.startNewSubPath (pointAt (slashOuterRadius, a));
    path.lineTo (pointAt (slashInnerRadius, a + eighth));

    // The first outer and inner pair is already in the path; these are the other seven.
    for (int i = 1; i <= 7; ++i)
    {
        path.lineTo (pointAt (slashOuterRadius, a + (float) i * 2.0f * eighth));
        path.lineTo (pointAt (slashInnerRadius, a + (float) i * 2.0f * eighth + eighth));
    }

    path.closeSubPath();
    // The star turns because it is painted: each call adds 0.05 radians. Its points are pi / 4
    // apart, so it looks the same again after about 16 calls.
    slashAngle += slashAngleStep;

    const auto stroke = [&g, &path] (juce::Colour colour, float thickness)
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };

    // Black goes first and green over it; the widths 4.0 and 3.6 leave a dark rim of 0.2 pixels on
    // each side.
    stroke (juce::Colours::black, slashOutlineThickness);
    stroke (juce::Colours::green, slashLineThickness);
}

void NoteGrid::resized()
{
    // The highlight cursor keeps its place but follows the grid's height, which would otherwise be
    // too short or too long after a resize.
    highlightCursor.setBounds (highlightCursor.getX(), highlightCursor.getY(), highlightCursorWidthPx, getHeight());
}

// The mouse on the empty grid (and what the play cursor and note buttons hand back).
void NoteGrid::mouseMove (const juce::MouseEvent& e)        { mouseEditing.mouseMove (e); }
void NoteGrid::mouseEnter (const juce::MouseEvent& e)       { mouseEditing.mouseEnter (e); }
void NoteGrid::mouseDown (const juce::MouseEvent& e)        { mouseEditing.mouseDown (e); }
void NoteGrid::mouseDrag (const juce::MouseEvent& e)        { mouseEditing.mouseDrag (e); }
void NoteGrid::mouseUp (const juce::MouseEvent& e)          { mouseEditing.mouseUp (e); }
void NoteGrid::mouseDoubleClick (const juce::MouseEvent& e) { mouseEditing.mouseDoubleClick (e); }

bool NoteGrid::keyPressed (const juce::KeyPress& key)
{
    // Also reached from code: handleLoadNotes() sends the key-match key this way, and the mouse
    // editing gets it as a callback. Returning false lets JUCE offer the key to the parent.
    return keyCommands.handleKey (key, juce::Time::currentTimeMillis());
}

juce::PopupMenu NoteGrid::getPopNoteButtonMenu (juce::Array<NoteButton*>, juce::Point<int> releasePoint)
{
    // The selection argument is not used; only the release point is passed on.
    return contextMenu.show (releasePoint);
}

//==============================================================================
void NoteGrid::textEditorTextChanged (juce::TextEditor&)
{
    splitPreview.showPreview();
}

bool NoteGrid::isInterestedInFileDrag (const juce::StringArray& files)
{
    // JUCE asks this first and delivers the files to filesDropped() only after a yes.
    return pianoroll::acceptsFileDrag (files);
}

void NoteGrid::filesDropped (const juce::StringArray& files, int, int)
{
    // The drop position is ignored. isReceivingImage is handed on, and while it is set
    // paintBackgroundPicture() draws no picture.
    pianoroll::dropFilesOnGrid (files, *this, *this, lang, isReceivingImage);
}
