#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/GridBackgroundPainter.h"
#include "pianoroll/GridFrameLayer.h"
#include "pianoroll/GridGeometry.h"
#include "pianoroll/NoteButtonManager.h"
#include "pianoroll/NoteGridButtonHandlers.h"
#include "pianoroll/NoteGridContextMenu.h"
#include "pianoroll/NoteGridKeyCommands.h"
#include "pianoroll/NoteGridMouseEditing.h"
#include "pianoroll/NoteSplitPreview.h"
#include "pianoroll/PlaybackStarter.h"
#include "pianoroll/TempDrawButton.h"
#include "pianoroll/WorldCoordinate.h"
#include "pianoroll/UserSelectRectangle.h"
#include "pianoroll/highLineCursor.h"
#include "pianoroll/noteToolComponent.h"
#include "pianoroll/playCursor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

namespace config
{
class Languge;
}

/**
    The piano-roll surface on which the notes of one clip are shown and edited.

    128 key rows (key 127 on top, 20 pixels each at vertical zoom 1); one clip length spans
    240 pixels at horizontal zoom 1. Every note of the shown clip is one NoteButton child,
    placed from its start, length and key. The grid receives a clip through its slot
    loadNotesIntoGrid, keeps a pointer to the pad's note list (`currentNotes`) and writes
    every edit into it; it rebuilds its buttons in renderNotes() and re-places them after a
    zoom step in reBoundsButtons().

    The grid talks to the rest of the system only through its own NoteGridEventModel
    record: it raises slots on itself, and the content area and the editor bind them.
    Other components find it by the component ID config::componentIds::noteGrid.

    Concerns kept outside this file pair: the tick/pixel mapping and the time-line layout
    (GridGeometry.h), the painting of rows and lines (GridBackgroundPainter), the callbacks
    bound on each note button and the group edits (NoteGridButtonHandlers, with the
    arithmetic in GroupEdits.h), and the note-list operations (GridNoteListOps.h). Mouse
    editing, the note edits, key commands, the context menu, the start of playback and
    dropped files live in their own pairs. Each of those helpers reaches the grid only
    through its GridAccess record, which the grid builds over its own members and which
    lists what the helper reads and changes.

    Threads: message thread, except renderNotes() and reBoundsButtons(), which take a
    juce::MessageManagerLock and may be called from any thread. `isPlaying` and
    `playPosition` are atomics shared with the editor's play clock.
*/
class NoteGrid final : public juce::Component,
                       public NoteGridEventModel,
                       public WorldCoordinate,
                       public juce::TextEditor::Listener,
                       public juce::FileDragAndDropTarget,
                       public config::Languge3
{
public:
    /** Builds the grid with no clip shown. The editor pointer is not kept; the language
        service (not owned) answers the grid's interface texts. */
    NoteGrid (juce::AudioProcessorEditor* editor, config::Languge* language);

    /** Deletes the pre-edit buttons still on the grid; the manager deletes the others. */
    ~NoteGrid() override;

    //==============================================================================
    // Clip

    /** Makes `notes` the shown clip (`currentNotes`, not owned) and rebuilds every note
        button from it, with `clipParams` as the clip parameter list (missing entries 0).

        An empty list removes the previous clip's buttons and builds none; while the editor
        is detaching (`isClosing`) no buttons are built or removed. Any thread: holds a
        juce::MessageManagerLock for the whole call.
    */
    void renderNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& clipParams);

    /** Removes and deletes every note button (the pre-edit pieces too), empties the
        selection and shows no clip (clip index -1, `currentNotes` null, so no edit can
        reach a list the grid no longer shows). The clip's notes are not touched. */
    void emptyShownClip();

    /** Re-places every note button from its clip note at the current zoom. A button whose
        note is no longer in the clip stays where it is. Any thread (message-manager lock). */
    void reBoundsButtons();

    /** Puts the play cursor back at the clip's start: the line, the position the editor's
        play clock advances from (a running cursor goes on from there), the view and the
        time display, which is shown the start's time. Whether playback runs is left as it
        is. Message thread. */
    void rewindPlayCursor();

    /** The tick/pixel mapping of the shown clip at the grid's current zoom. */
    pianoroll::GridMapping getMapping() const noexcept;

    /** The interval list of the key-match scale with this mode index (0..29, 99, 100); a new
        copy, empty for any other index. */
    static juce::Array<int> getKeyModeScale (int modeIndex);

    /** Quantizes these buttons' notes to a step of `wholeNoteFraction` of a whole note and
        reports each change; the caller commits the edit. */
    void quantifyNote (const juce::Array<NoteButton*>& buttons, float wholeNoteFraction);

    /** Tells the user the current quantize step in a bubble at the grid's viewport (when the
        step is one of 1 … 1/64 and showBubbleMessage is bound). */
    void showCurrentQuartfyBeat();

    /** Opens the right-click menu of note commands at the mouse, for a release at
        `releasePoint` (grid pixels), and returns it at once; the chosen item acts on the
        selection of that moment, not on `selection`. Message thread only. */
    juce::PopupMenu getPopNoteButtonMenu (juce::Array<NoteButton*> selection, juce::Point<int> releasePoint);

    //==============================================================================
    // Note buttons

    /** Binds the callbacks and slots of a button the grid adopts; call before the button
        receives mouse events. */
    void bindLamda (NoteButton* button);

    /** Trims or removes the unselected note of the same key and channel that an edited
        button's new rectangle (grid pixels) overlaps. */
    void handleConnectedButton (NoteButton* editedButton, juce::Rectangle<int> newRect);

    /** Takes a button out of the grid at once (hidden, out of `buttons`, the selection and
        the pre-edit list) and deletes it from a posted call, so a button may be removed
        while one of its own handlers runs. */
    void retireButton (NoteButton* button);

    //==============================================================================
    // Note-list operations

    /** Appends a copy of `note` with a fresh id to the shown clip and returns it; nullptr
        (nothing added) when no clip is shown. */
    ltMidi::ltMidiNote* add_New_LtNote (ltMidi::ltMidiNote note);

    /** Removes the clip note with this id nearest the end of the list. The argument is a note
        id, not an index. Nothing when no clip is shown or the id is not there. */
    void removeLtNoteByIndex (int noteId);

    /** Discards the pre-edit buttons (`editedArray`) and their clip notes. */
    void clear_Pre_Edit();

    /** Copies the selected notes to a place starting at pixel `targetX`, keeping their
        spacing; the copies get buttons with `buttonTickScale` and become the selection, and
        the play cursor moves to the end of the last copy. Nothing when no clip is shown. */
    void copySelectedNoteToPLtNotesAndButtons (int buttonTickScale, int targetX);

    //==============================================================================
    // State

    NoteButtonManager noteButtonManager;

    /** The shown clip's notes, owned by its pad; nullptr until a clip arrives. */
    juce::OwnedArray<ltMidi::ltMidiNote>* currentNotes = nullptr;

    /** Copies of the notes as renderNotes() last received them. */
    juce::OwnedArray<ltMidi::ltMidiNote> loadedNotes;

    juce::int32 rowHeight = config::gridLayout::rowHeight;         /**< pixels per row at zoom 1 */
    juce::int32 pixelsPerClip = config::gridLayout::pixelsPerClip; /**< pixels per clip at zoom 1 */

    /** Clip parameters, indexed by pianoroll::ClipParam. */
    std::array<juce::int32, pianoroll::numClipParams> params { -1, 4, 4, 240, 0, 0, 96, 120, 1 };

    /** Seconds per tick, 60 / (tempo · ticks per quarter); kept when either is ≤ 0. */
    double secondsPerTick = 0.0;

    juce::Point<int> mouseDownPoint;
    double originTick = 0.0;

    /** Playback speed factor, written by the content area's speed choice. */
    float speedFactor = 1.0f;

    /** Snap and quantize step as a fraction of a whole note. */
    float quantizeFraction = 0.0625f;

    bool gridSnap = false;
    bool keyMatchEnabled = false;
    juce::int32 keyMatchKeyId = 0;   /**< 1 = C … 12 = B; 0 none */
    juce::int32 keyMatchModeId = 0;  /**< mode combo id; the scale is getKeyModeScale (id − 1) */

    playCursor playCursorLine;
    juce::Point<int> playCursorPosition;

    /** Play position in seconds, advanced by the editor's timer while `isPlaying`. */
    std::atomic<double> playPosition { 0.0 };

    /** Set (under `stateMutex`) while the editor detaches; renderNotes then builds nothing. */
    bool isClosing = false;

    /** Playback of the shown clip runs; set by the start check, cleared by the editor. */
    std::atomic<bool> isPlaying { false };

    /** Guards `isClosing` and the start of playback (`isPlaying`, `playStartTime`). */
    std::mutex stateMutex;

    std::chrono::steady_clock::time_point playStartTime {};

    /** Bars per clip chosen in the slicer (≥ 1 in use; 0 or below count as 1). */
    juce::int32 barsPerClip = 1;

    /** The note tool strip (hidden until a split is asked for); the grid listens to its
        number field. */
    noteToolComponent noteTool;

    /** The note chosen as source of controller-curve copies; null once it is destroyed. */
    juce::Component::SafePointer<NoteButton> ccSourceButton;

    juce::int32 lastKeyCode = -1;
    juce::int64 lastKeyTimeMs = 0;

    /** A dropped picture is being handed over; paint then skips the picture. */
    bool isReceivingImage = false;

    highLineCursor highlightCursor;

    float slashAngle = 0.0f;
    bool slashChanged = false;
    juce::Point<int> slashStart, slashEnd;
    juce::Point<int> slashLastPoint;
    juce::int32 slashStepCounter = 0;

    bool drawPreviewActive = false;

    /** The rubber band of the selection gesture, hidden while unused. */
    config::UserSelectRectangle selectionBand;

    /** The preview of a note being drawn with the mouse, hidden while unused. */
    TempDrawButton drawButton { "tmp draw", nullptr };

    //==============================================================================
    // What the grid's helpers may read and change, each built fresh over the grid's members.
    NoteGridMouseEditing::GridAccess mouseEditingAccess();
    NoteGridEditCommands::GridAccess editCommandsAccess();
    NoteGridEditCommands::GridOperations editOperations();
    NoteGridKeyCommands::GridAccess keyCommandsAccess();
    NoteGridContextMenu::GridAccess contextMenuAccess();
    PlaybackStarter::GridAccess playbackAccess();
    NoteGridButtonHandlers::GridAccess buttonHandlersAccess();

    /** What the mouse does on the empty grid; the mouse callbacks below hand over to it. */
    NoteGridMouseEditing mouseEditing { mouseEditingAccess(), drawButton, selectionBand };

    /** Pitch classes painted as black-key rows. */
    juce::Array<int> blackKeyClasses { 1, 3, 6, 8, 10 };

    /** Mirrors of the toolbar's loop and pad-click-no-sound toggles. */
    bool isLoopEnabled = false;
    bool isPadClickNoSound = false;

    /** The mouse position on the screen used by the playback start check; the desktop's by
        default, replaceable so the check can run without a pointer. */
    std::function<juce::Point<int> ()> screenMousePosition;

    /** The split preview of the tool strip; declared after every member it reads. */
    NoteSplitPreview splitPreview { { *this, *this, noteButtonManager, *this, currentNotes, params, lang,
                                      playCursorLine, [this] (NoteButton* b) { bindLamda (b); },
                                      [this] { clear_Pre_Edit(); } },
                                    noteTool };

    /** Starts and stops playback, with the count-in; the start check uses it too. */
    PlaybackStarter playback { playbackAccess() };

    /** The note edits of the key commands and the right-click menu. */
    NoteGridEditCommands noteEdits { editCommandsAccess(), editOperations() };

    /** The key commands (every key press goes there) and the right-click menu; declared
        after the public members they use, so they go before them. */
    NoteGridKeyCommands keyCommands { keyCommandsAccess(), noteEdits, playback };
    NoteGridContextMenu contextMenu { contextMenuAccess(), keyCommands };

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    /** Runs the key's command; every key press counts as handled. */
    bool keyPressed (const juce::KeyPress& key) override;

    // juce::TextEditor::Listener
    void textEditorTextChanged (juce::TextEditor&) override;

    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    //==============================================================================
    // Loading
    void handleLoadNotes (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& clipParams);
    bool isClipAlreadyShown (const juce::OwnedArray<ltMidi::ltMidiNote>& notes, const juce::Array<int>& clipParams) const;
    void resetUndoHistoryWith (juce::OwnedArray<ltMidi::ltMidiNote>& notes);
    void runStartCheck (juce::Component* area);
    void toggleSnap();
    void removeAllButtons();
    void detachButtonsFromGrid();
    void buildButtons (const juce::OwnedArray<ltMidi::ltMidiNote>& notes);

    //==============================================================================
    // Painting
    juce::Rectangle<int> getVisibleArea() const;
    void paintBackgroundPicture (juce::Graphics& g, juce::Rectangle<int> visibleArea, bool& outDrawn);
    void paintSlash (juce::Graphics& g);

    GridBackgroundPainter backgroundPainter;
    GridFrameLayer frameLayer;

    //==============================================================================
    // Buttons taken out while their own handler may still run, deleted from a posted call.
    void flushRetiredButtons();
    juce::OwnedArray<NoteButton> retiredButtons;

    NoteGridButtonHandlers buttonHandlers { buttonHandlersAccess() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGrid)
};
