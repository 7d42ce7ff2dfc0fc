#pragma once

#include "core/audioDetection.h"
#include "core/ltMidiNote.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <type_traits>
#include <utility>

namespace ltMidi
{
class MidiFile;
}

class ltUndoManager;

// Every slot once, in slot order: the one list from which the slot enumeration, the name
// table and isSlotBound are made. A name that is not a member fails to compile, and the
// count is checked beside the name table.
#define KORVANTA_NOTE_GRID_SLOTS(X) \
    X (onViewPositionChanged) X (requestAutoScroll) X (setHorizontalScrollProportion) \
    X (setHorizontalScrollPosition) X (setVerticalScrollProportion) X (setKeyboardViewPosition) \
    X (onSliceCountChanged) X (unusedSlot7) X (onClipOffsetChanged) \
    X (onSpeedChoiceChanged) X (applyKeyMatchScale) X (onBarsPerClipChanged) \
    X (getBarsPerClip) X (toggleQuantizeSnap) X (onPadClicked) \
    X (onClipNotesChanged) X (onClipNoteRangeChanged) X (queryGridEditable) \
    X (showFooterMessage) X (onBrowserFileSelected) X (openMidiFile) \
    X (openMidiFileFromRoot) X (openMidiFileFromRoot2) X (onMidiFileLoaded) \
    X (setMidiFile) X (onTrackPadClicked) X (onTrackPadToggled) \
    X (zoomGridStepA) X (zoomGridStepB) X (showPlayTime) \
    X (showPlayPosition) X (syncKeyboardZoom) X (loadNotesIntoGrid) \
    X (onNoteButtonDeleted) X (onNoteButtonChanged) X (onNoteButtonEdited) \
    X (setTimeLineMarks) X (requestGridRepaint) X (playPadNotes) \
    X (stopPlayback) X (resetPlayPosition) X (syncHostTempo) \
    X (getTempo) X (setPlaybackSpeedFactor) X (setPedalEnabled) \
    X (setPadButtonState) X (setSampleRate) X (getSampleRate) \
    X (setTicksPerQuarter) X (setGridTickScale) X (getTicksPerQuarter) \
    X (showBubbleMessage) X (showBubbleMessageAt) X (showHelpPanel) \
    X (getEditorFlagA) X (copyProcessorNotes) X (getCurrentClipIndex) \
    X (highlightPad) X (setGridClipIndex) X (setLoopEnabled) \
    X (setPlayCursorX) X (getGridZoom) X (onGridZoomChanged) \
    X (isLoopOn) X (unusedSlot64) X (setMidiTriggerEnabled) \
    X (isPadClickSilent) X (setPadClickNoSound) X (getEditorFlagB) \
    X (setEditorFlagB) X (onGridNotesRendered) X (copyClipNotesA) \
    X (loadClipIntoGrid) X (setKeyMatchEnabled) X (unusedSlot74) \
    X (unusedSlot75) X (insertGeneratedNotes) X (setProcessorString) \
    X (setBrowserLocation) X (unusedSlot79) X (showConfigPanel) \
    X (getBrowserRootFolder) X (toggleHostPlaySync) X (onHostPlayPosition) \
    X (openCcCurveEditor) X (closeCcCurveEditor) X (isCcCurveEditorVisible) \
    X (slotIntFromGridA) X (onGridNoteEdited) X (touchPadPitchBends) \
    X (applyCcCurvePoints) X (showComponentForNote) X (getPreviewNoteArray) \
    X (onNoteButtonEnter) X (onNoteButtonExit) X (setOfflinePlaying) \
    X (getEditorFlagC) X (requestEditorDetach) X (rebuildPadNoteCache) \
    X (syncPadNoteCache) X (gridCommandA) X (gridCommandB) \
    X (gridCommandC) X (canTriggerPads) X (gridCommandD) \
    X (isHostPlaying) X (getSlicerFlagF) X (openChordLookup) \
    X (detectNotesFromAudio) X (setGridFlagG) X (deleteSelectedNotes) \
    X (undoRedoNotes) X (getUndoManager) X (pushUndoNotes) \
    X (pushUndoSnapshot) X (commitNoteEdit) X (isSanFenSunYiOn) \
    X (setSanFenSunYiEnabled) X (getRootKey) X (setRootKey) \
    X (showSanFenSunYiPanel) X (toggleSanFenSunYiPanel) X (unusedSlot122) \
    X (requestShowPanel) X (onArpToggled) X (sendPadNotesToEditor) \
    X (togglePhraseLibrary) X (setMidiChannelEnabled) X (isMidiChannelOn) \
    X (setNoteChannel) X (getPlayPosition) X (cycleSpeedChoice) \
    X (getPadIntByIndex) X (setSlicerValueK) X (getSlicerValueK) \
    X (pushPendingNoteChange) X (copyRhythmToClip) X (copyTonesToClip) \
    X (unusedSlot138) X (unusedSlot139) X (onPadsRebuilt) \
    X (onPadLockChanged) X (isPadFlagA) X (resetPadRestoreState) \
    X (snapshotPadsToCache) X (savePadsContext) X (setActivePadIndex) \
    X (isPadFlagB) X (setDroppedImage) X (getDroppedImage) \
    X (resetPadSelection) X (getPadSelection) X (setPadValueL) \
    X (requestPlayPad) X (onPhraseAction) X (getGridIntM) \
    X (setRecordArmed) X (playMetronomeClick) X (isRecRecording) \
    X (finishRecording) X (setReturnCursorX) X (getReturnCursorX) \
    X (recomputeTickDuration) X (getTickDuration) X (setGridFlagQ) \
    X (isRecordMetronomeOn) X (toggleRecordMetronome) X (setQuantizeSnapFlag) \
    X (isQuantizeSnapFlag) X (layoutViewportZoom) X (getEditorIntR) \
    X (getEditorIntS) X (isListeningOn) X (getPlayCursorMode) \
    X (isRazorModeOn) X (isSlashModeOn) X (onNoteDrawPreview) \
    X (addDrawnNote) X (selectNotesByRubberBand) X (showNoteHint) \
    X (applyWheelZoom) X (gridCommandT) X (isScaleNote) \
    X (getVoiceRange) X (importPhrasePackage) X (isLoopAreaEnabled) \
    X (getLoopAreaValue) X (setLoopRange) X (getPlayPositionParts) \
    X (isLoopRangeOn) X (setStepInputEnabled)

/**
    The record of callback slots through which every interface component reports its events.

    Components never call their siblings. Each one inherits this record and raises one of
    its own slots for every event; whoever owns the component decides, by binding that
    slot, where the event goes. A slot index carries the same event at every level of the
    component tree, so an event climbs from a leaf to the editor through small forwarding
    handlers (a parent binds the child's slot k to a handler that raises its own slot k),
    and a command descends the same way. A parent may also copy its own bound handler into
    a child's slot so the child reaches the final handler directly.

    Every slot is empty when the record is built. Raise a slot through callIfBound() (or
    callIfBoundOr() for a getter whose empty answer matters): a component may run before
    its owners have finished binding, or without an editor at all. A handler must not
    rebind the slot it is running in.

    Threads: slots are raised and handled on the message thread, except onHostPlayPosition,
    which the processor raises on the audio thread; its handler only stores a value.

    A plain record: no base class, no virtual functions. Components inherit it beside
    juce::Component and find one another's records by casting (dynamic_cast) a component
    found by ID or an ancestor.
*/
class NoteGridEventModel
{
public:
    /** The floating panels of the editor, the first argument of requestShowPanel.
        requestEditorDetach takes the value 1, which has no enumerator. Other values have no
        handler.

        Unscoped, so that a panel is named either way, `NoteGridEventModel::MessagePanel` or
        `NoteGridEventModel::ComponentName::MessagePanel`. */
    enum ComponentName : int
    {
        MessagePanel = 3,     /**< show the message panel with the given text */
        MakePhrasePanel = 4,  /**< open the phrase maker for the current notes */
        ZoomHorizontal = 5,   /**< show (true) or hide (false) the horizontal zoom control */
        NoteChannelPanel = 6, /**< toggle the note-channel panel */
        ChannelMapPanel = 7,  /**< toggle the phrase channel-map panel */
        ECurvePanel = 8       /**< toggle the offset-curve panel */
    };

    /** The phrase commands of onPhraseAction. */
    enum class enum_phraseAction : int
    {
        CopyRhythm = 0,
        CopyTones = 1,
        PasteRhythm = 2,
        PasteTones = 3,
        CopyPhrase = 4,
        PastePhrase = 5
    };

    /** The slots by name, valued as their indices, for code that refers to a slot as a
        number (isSlotBound, slotNames, a test's record of raised slots). Scoped, so its
        names stand beside the slot members of the same names. */
    enum class Slot : int
    {
#define KORVANTA_SLOT_ENUMERATOR(name) name,
        KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_ENUMERATOR)
#undef KORVANTA_SLOT_ENUMERATOR
        count
    };

    /** Builds the record with every slot empty. */
    NoteGridEventModel();

    /** Destroys the slots, and whatever their handlers captured, in reverse order. */
    ~NoteGridEventModel();

    //==============================================================================
    /** The number of slots; indices run from 0 to numSlots - 1. */
    static constexpr int numSlots = 191;

    /** The slot names, in slot order (the unused slots are named unusedSlotN). */
    static const std::array<const char*, numSlots> slotNames;

    /** True when the slot at `index` has a handler; false for an empty slot or an index
        outside 0 .. numSlots - 1. */
    bool isSlotBound (int index) const noexcept;

    /** isSlotBound for a slot given by name. */
    bool isSlotBound (Slot slot) const noexcept { return isSlotBound (static_cast<int> (slot)); }

    /** The index of a slot given by name. */
    static constexpr int indexOf (Slot slot) noexcept { return static_cast<int> (slot); }

    //==============================================================================
    /** Raises `slot` with `args` when it is bound; otherwise does nothing and, for a slot
        that returns a value, returns a value-initialised one (0, false, nullptr, an empty
        string, a null image).

        @code
        callIfBound (showFooterMessage, text);
        const auto tempo = callIfBound (getTempo);
        @endcode
    */
    template <typename Result, typename... Params, typename... Args>
    static Result callIfBound (const std::function<Result (Params...)>& slot, Args&&... args)
    {
        if (slot)
            return slot (std::forward<Args> (args)...);

        if constexpr (! std::is_void_v<Result>)
            return Result {};
    }

    /** Raises a slot the editor always binds. An empty one is a wiring fault, caught by the
        assertion in debug builds and skipped (value-initialised result) in release builds. */
    template <typename Result, typename... Params, typename... Args>
    static Result raiseRequired (const std::function<Result (Params...)>& slot, Args&&... args)
    {
        jassert (slot != nullptr);
        return callIfBound (slot, std::forward<Args> (args)...);
    }

    /** Raises a getter slot when it is bound and returns its answer; returns `fallback`
        when it is empty. */
    template <typename Result, typename... Params, typename... Args>
    static Result callIfBoundOr (const std::function<Result (Params...)>& slot,
                                 Result fallback, Args&&... args)
    {
        if (slot)
            return slot (std::forward<Args> (args)...);

        return fallback;
    }

    //==============================================================================
    // Slots 0..31: View, slicer, pads, file browser and top panel

    /** [0] the grid viewport moved to (x, y) pixels; the keyboard side bar scrolls with it */
    std::function<void (int, int)> onViewPositionChanged;
    /** [1] a dragged note button asks the grid view to follow it (point in grid pixels, dx, dy) */
    std::function<void (juce::Point<int>, float, float)> requestAutoScroll;
    /** [2] put the grid view's horizontal position at a proportion 0..1 */
    std::function<void (float)> setHorizontalScrollProportion;
    /** [3] put the grid view's left edge at x pixels, keeping its vertical position */
    std::function<void (int)> setHorizontalScrollPosition;
    /** [4] put the grid view's vertical position at a proportion 0..1 */
    std::function<void (float)> setVerticalScrollProportion;
    /** [5] the keyboard side bar moves its keyboard view to (x, y) pixels */
    std::function<void (int, int)> setKeyboardViewPosition;
    /** [6] the slicer bar's slice count changed; the pad panel rebuilds its pads */
    std::function<void (int)> onSliceCountChanged;
    /** [7] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot7;
    /** [8] the slicer bar's first-clip offset changed; the browser announces its file again */
    std::function<void (int)> onClipOffsetChanged;
    /** [9] the playback-speed choice (1..7) changed; mapped to a speed factor for slot 43 */
    std::function<void (int)> onSpeedChoiceChanged;
    /** [10] match notes to a scale: [all-notes flag, key 0..11, mode index] */
    std::function<void (juce::Array<int>&)> applyKeyMatchScale;
    /** [11] the bars-per-clip choice changed; the browser re-parses its file */
    std::function<void (int)> onBarsPerClipChanged;
    /** [12] the bars-per-clip number stored by slot 11 */
    std::function<int ()> getBarsPerClip;
    /** [13] toggle quantize snapping on the grid */
    std::function<void ()> toggleQuantizeSnap;
    /** [14] a clip pad was pressed (pad index) */
    std::function<void (int)> onPadClicked;
    /** [15] the notes of the shown clip were edited (clip index); the pads repaint */
    std::function<void (int)> onClipNotesChanged;
    /** [16] a clip's notes changed (pad index); the pad panel recomputes its note range */
    std::function<void (int)> onClipNoteRangeChanged;
    /** [17] may the pads send notes to the grid now (false while the split tool shows) */
    std::function<bool ()> queryGridEditable;
    /** [18] show a status text in the footer; forwarded up to the editor */
    std::function<void (juce::String)> showFooterMessage;
    /** [19] a file was selected in the file browser */
    std::function<void (const juce::File&)> onBrowserFileSelected;
    /** [20] open a MIDI file: parse it, report a failure, else announce it through slot 23 */
    std::function<void (const juce::File&)> openMidiFile;
    /** [21] as slot 20, after the browser's root folder was restored */
    std::function<void (const juce::File&)> openMidiFileFromRoot;
    /** [22] as slot 21, from the second restore path */
    std::function<void (const juce::File&)> openMidiFileFromRoot2;
    /** [23] the browser parsed a file; the editor hands it on through slot 24 */
    std::function<void (const ltMidi::MidiFile&)> onMidiFileLoaded;
    /** [24] hand a parsed file down to the pads and the track list */
    std::function<void (const ltMidi::MidiFile&)> setMidiFile;
    /** [25] a track pad was pressed (track index); forwarded to the file browser */
    std::function<void (int)> onTrackPadClicked;
    /** [26] second track-pad event (track index), handled inside the track list */
    std::function<void (int)> onTrackPadToggled;
    /** [27] one horizontal zoom step, in (true) or out (false) */
    std::function<void (bool)> zoomGridStepA;
    /** [28] one vertical zoom step, in (true) or out (false) */
    std::function<void (bool)> zoomGridStepB;
    /** [29] show the play time (seconds) in the top panel */
    std::function<void (double)> showPlayTime;
    /** [30] show a play position from (seconds, numerator, denominator, tempo) */
    std::function<void (double, int, int, int)> showPlayPosition;
    /** [31] hand the grid's zoom (horizontal, vertical) to the keyboard side bar */
    std::function<void (float, float)> syncKeyboardZoom;

    //==============================================================================
    // Slots 32..53: Grid notes, playback and processor settings

    /** [32] a clip's notes (owned by the pad) and its nine clip parameters go to the grid */
    std::function<void (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&)> loadNotesIntoGrid;
    /** [33] note button to grid: note id now spans these start and end ticks; end <= start deletes it */
    std::function<void (int, double, double)> onNoteButtonDeleted;
    /** [34] note button to grid: note id now has this key */
    std::function<void (int, int)> onNoteButtonChanged;
    /** [35] note button to grid: the note record was edited */
    std::function<void (ltMidi::ltMidiNote*)> onNoteButtonEdited;
    /** [36] a pad's clip parameter list travels to the timeline, which repaints its ruler */
    std::function<void (juce::Array<int>&)> setTimeLineMarks;
    /** [37] repaint the grid's play cursor */
    std::function<void ()> requestGridRepaint;
    /** [38] ask the editor to play notes, with the clip's parameter list */
    std::function<void (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&)> playPadNotes;
    /** [39] mark every playing note StopNow and clear the playing flag (takes the playback mutex) */
    std::function<void ()> stopPlayback;
    /** [40] set the processor's play position to 0 */
    std::function<void ()> resetPlayPosition;
    /** [41] store the host's tempo in the processor, when the play head reports one */
    std::function<void ()> syncHostTempo;
    /** [42] the processor's tempo in beats per minute, truncated */
    std::function<int ()> getTempo;
    /** [43] store the playback speed factor (0.125..8) in the processor */
    std::function<void (float)> setPlaybackSpeedFactor;
    /** [44] the slicer bar's pedal toggle, stored in the processor */
    std::function<void (bool)> setPedalEnabled;
    /** [45] set a pad's button state (pad found by component ID, under the message-manager lock) */
    std::function<void (int, unsigned char, bool)> setPadButtonState;
    /** [46] store the sample rate the preview transport uses */
    std::function<void (int)> setSampleRate;
    /** [47] that sample rate, truncated */
    std::function<int ()> getSampleRate;
    /** [48] store the ticks per quarter note in the processor */
    std::function<void (int)> setTicksPerQuarter;
    /** [49] store the shown clip's length in ticks in the processor */
    std::function<void (double)> setGridTickScale;
    /** [50] the processor's ticks per quarter note, truncated */
    std::function<int ()> getTicksPerQuarter;
    /** [51] show a bubble message pointing at a component */
    std::function<void (juce::Component*, juce::String)> showBubbleMessage;
    /** [52] show a bubble message at a rectangle */
    std::function<void (juce::Rectangle<int>, juce::String)> showBubbleMessageAt;
    /** [53] true: show the shortcut panel instead of the introduction image; false: the reverse */
    std::function<void (bool)> showHelpPanel;

    //==============================================================================
    // Slots 54..94: Editor flags, clip restore and controller curves

    /** [54] an editor flag that is always false; not raised */
    std::function<bool ()> getEditorFlagA;
    /** [55] append copies of a note list kept by the processor; not raised */
    std::function<void (juce::OwnedArray<ltMidi::ltMidiNote>&)> copyProcessorNotes;
    /** [56] the current clip index kept by the processor */
    std::function<int ()> getCurrentClipIndex;
    /** [57] highlight a pad (found by component ID, under the message-manager lock) */
    std::function<void (int)> highlightPad;
    /** [58] store the index of the clip the grid shows in the processor */
    std::function<void (int)> setGridClipIndex;
    /** [59] the toolbar's loop toggle */
    std::function<void (bool)> setLoopEnabled;
    /** [60] the play cursor's x in grid pixels, stored in the processor */
    std::function<void (int)> setPlayCursorX;
    /** [61] the grid's zoom factor, horizontal (true) or vertical (false) */
    std::function<float (bool)> getGridZoom;
    /** [62] a zoom step happened; the editor copies the grid's zoom (argument unused) */
    std::function<void (float)> onGridZoomChanged;
    /** [63] the processor's loop toggle */
    std::function<bool ()> isLoopOn;
    /** [64] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot64;
    /** [65] the toolbar's MIDI-trigger toggle (notes 24..47 start pads) */
    std::function<void (bool)> setMidiTriggerEnabled;
    /** [66] the grid's mirror of the pad-click-no-sound toggle */
    std::function<bool ()> isPadClickSilent;
    /** [67] the toolbar's pad-click-no-sound toggle */
    std::function<void (bool)> setPadClickNoSound;
    /** [68] an editor flag written by slot 69 (true at start); not raised */
    std::function<bool ()> getEditorFlagB;
    /** [69] writes the flag of slot 68; not raised */
    std::function<void (bool)> setEditorFlagB;
    /** [70] the clip parameter list the grid rendered; the processor keeps it */
    std::function<void (juce::Array<int>)> onGridNotesRendered;
    /** [71] put the notes of clip N back as they were sliced */
    std::function<void (int)> copyClipNotesA;
    /** [72] take back the restore of clip N */
    std::function<void (int)> loadClipIntoGrid;
    /** [73] the slicer bar's key-match toggle */
    std::function<void (bool)> setKeyMatchEnabled;
    /** [74] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot74;
    /** [75] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot75;
    /** [76] swap the selected notes up and down (0) or left and right (1), with new ids */
    std::function<void (int)> insertGeneratedNotes;
    /** [77] a text the editor stores in the processor (the dropped picture's path) */
    std::function<void (juce::String&)> setProcessorString;
    /** [78] the file browser's root folder and current file, kept for the next opening */
    std::function<void (const juce::String&, const juce::String&)> setBrowserLocation;
    /** [79] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot79;
    /** [80] show the settings panel */
    std::function<void ()> showConfigPanel;
    /** [81] the kept browser root folder */
    std::function<juce::String ()> getBrowserRootFolder;
    /** [82] the toolbar's host-sync toggle */
    std::function<void (bool)> toggleHostPlaySync;
    /** [83] the host play position in seconds; raised on the AUDIO thread, the handler only stores it */
    std::function<void (double)> onHostPlayPosition;
    /** [84] open the controller-curve editor for the selected notes */
    std::function<void ()> openCcCurveEditor;
    /** [85] hide the controller-curve editor */
    std::function<void ()> closeCcCurveEditor;
    /** [86] whether the controller-curve editor is shown */
    std::function<bool ()> isCcCurveEditorVisible;
    /** [87] bound to a handler that does nothing; not raised */
    std::function<void (int)> slotIntFromGridA;
    /** [88] one note edited, with its kind: 0 changed, 1 deleted, 2 added, 3 mute toggled; the note may be null */
    std::function<void (ltMidi::ltMidiNote*, int)> onGridNoteEdited;
    /** [89] looks a pad up in the per-pad curve map and does nothing else; not raised */
    std::function<void (int, int)> touchPadPitchBends;
    /** [90] the stored controller-curve points of (pad, note id, control type), appended to the two lists */
    std::function<void (int, int, int, juce::Array<juce::Point<int>>&, juce::Array<juce::Point<float>>&)> applyCcCurvePoints;
    /** [91] attach the stored controller curves of a note to its button (clip index, button) */
    std::function<void (int, juce::Component*)> showComponentForNote;
    /** [92] the processor's preview note list (not owned by the caller) */
    std::function<juce::OwnedArray<ltMidi::ltMidiNote>* ()> getPreviewNoteArray;
    /** [93] apply a hovered note button's stored curves */
    std::function<void (juce::Component*, bool)> onNoteButtonEnter;
    /** [94] apply a left note button's stored curves */
    std::function<void (juce::Component*, bool)> onNoteButtonExit;

    //==============================================================================
    // Slots 95..115: Pad cache, grid commands and undo

    /** [95] the processor's flag that pad or phrase playback runs */
    std::function<void (bool)> setOfflinePlaying;
    /** [96] an editor flag that is always false; not raised */
    std::function<bool ()> getEditorFlagC;
    /** [97] with ComponentName (1) only: the editor detaches itself from the processor; not raised */
    std::function<void (ComponentName)> requestEditorDetach;
    /** [98] refill the processor's per-pad note cache from the pads; not raised */
    std::function<void ()> rebuildPadNoteCache;
    /** [99] as slot 98, under the playback mutex and unless a pad snapshot is pending */
    std::function<void ()> syncPadNoteCache;
    /** [100] paste the copied controller curve onto the selected notes */
    std::function<void ()> gridCommandA;
    /** [101] paste all copied controller curves onto the selected notes, except their source */
    std::function<void ()> gridCommandB;
    /** [102] with exactly one selected note, copy its controller curves */
    std::function<void ()> gridCommandC;
    /** [103] whether pad triggering is active */
    std::function<bool ()> canTriggerPads;
    /** [104] clear the controller curves of the selected notes */
    std::function<void ()> gridCommandD;
    /** [105] whether the host transport is playing */
    std::function<bool ()> isHostPlaying;
    /** [106] whether any pad's notes differ from the notes it was sliced with */
    std::function<bool ()> getSlicerFlagF;
    /** [107] look the selected notes up on the external chord-identification page */
    std::function<void ()> openChordLookup;
    /** [108] a dropped audio file with the detection settings; the handler does nothing */
    std::function<void (juce::String, config::audioDetection)> detectNotesFromAudio;
    /** [109] bound to a handler that does nothing; not raised */
    std::function<void (bool)> setGridFlagG;
    /** [110] delete every shown note of the grid */
    std::function<void ()> deleteSelectedNotes;
    /** [111] one step of whole-clip undo (true) or redo (false) */
    std::function<void (bool)> undoRedoNotes;
    /** [112] the processor's undo history; never owned by the caller */
    std::function<ltUndoManager* ()> getUndoManager;
    /** [113] commit a snapshot, time-gated by the given interval in milliseconds */
    std::function<void (juce::OwnedArray<ltMidi::ltMidiNote>&, int)> pushUndoNotes;
    /** [114] push a snapshot of the grid's clip notes, without the time gate */
    std::function<void ()> pushUndoSnapshot;
    /** [115] the grid commits an edit: notes and the gate interval (ms) go to slot 113 */
    std::function<void (juce::OwnedArray<ltMidi::ltMidiNote>&, int, int, juce::String)> commitNoteEdit;

    //==============================================================================
    // Slots 116..154: Tuning, panels, pads and phrase commands

    /** [116] the processor's tuning-mode flag */
    std::function<bool ()> isSanFenSunYiOn;
    /** [117] the toolbar's tuning toggle */
    std::function<void (bool)> setSanFenSunYiEnabled;
    /** [118] the tuning root key id, 1 (C) .. 12 (B) */
    std::function<int ()> getRootKey;
    /** [119] store the tuning root key id, 1 (C) .. 12 (B) */
    std::function<void (int)> setRootKey;
    /** [120] show or hide the tuning panel */
    std::function<void (bool)> showSanFenSunYiPanel;
    /** [121] toggle the tuning panel through slot 120 */
    std::function<void ()> toggleSanFenSunYiPanel;
    /** [122] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot122;
    /** [123] show or hide a floating panel, with a flag and a text */
    std::function<void (ComponentName, bool, juce::String)> requestShowPanel;
    /** [124] the toolbar's arpeggio toggle */
    std::function<void ()> onArpToggled;
    /** [125] a pad hands its notes to the editor, which copies them */
    std::function<void (juce::OwnedArray<ltMidi::ltMidiNote>&)> sendPadNotesToEditor;
    /** [126] show or hide the phrase window */
    std::function<void ()> togglePhraseLibrary;
    /** [127] the toolbar's MIDI-channel toggle */
    std::function<void (bool)> setMidiChannelEnabled;
    /** [128] the processor's MIDI-channel flag */
    std::function<bool ()> isMidiChannelOn;
    /** [129] record a channel for a note's id in the processor's note-channel map */
    std::function<void (ltMidi::ltMidiNote*, int)> setNoteChannel;
    /** [130] the processor's play position */
    std::function<double ()> getPlayPosition;
    /** [131] step the transposition choice one item on, turning back at either end */
    std::function<void ()> cycleSpeedChoice;
    /** [132] a pad's transposed key, asked by the pads */
    std::function<int (int)> getPadIntByIndex;
    /** [133] store the slicer bar's transposition in the processor */
    std::function<void (int)> setSlicerValueK;
    /** [134] the transposition of slot 133 */
    std::function<int ()> getSlicerValueK;
    /** [135] queue new values of an edited note for its sounding copy */
    std::function<void (ltMidi::ltMidiNote*)> pushPendingNoteChange;
    /** [136] copy the stored rhythm onto notes (their ticks per quarter note, the notes) */
    std::function<void (int, juce::OwnedArray<ltMidi::ltMidiNote>&)> copyRhythmToClip;
    /** [137] copy the stored pitches onto notes (their ticks per quarter note, the notes) */
    std::function<void (int, juce::OwnedArray<ltMidi::ltMidiNote>&)> copyTonesToClip;
    /** [138] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot138;
    /** [139] not used; declared so every other slot keeps its index */
    std::function<void ()> unusedSlot139;
    /** [140] the pad panel's new pad count */
    std::function<void (int)> onPadsRebuilt;
    /** [141] a pad's lock changed; the editor saves every pad's context */
    std::function<void (int, bool)> onPadLockChanged;
    /** [142] a flag of pad N's saved context */
    std::function<bool (int)> isPadFlagA;
    /** [143] the next loaded file restores the pads from the pad snapshot */
    std::function<void ()> resetPadRestoreState;
    /** [144] copy every pad's notes into the processor's per-pad maps (takes the playback mutex) */
    std::function<void ()> snapshotPadsToCache;
    /** [145] save every pad's context */
    std::function<void ()> savePadsContext;
    /** [146] store the selected clip index in the processor */
    std::function<void (int)> setActivePadIndex;
    /** [147] a second flag of pad N's saved context */
    std::function<bool (int)> isPadFlagB;
    /** [148] store a copy of an image in the processor */
    std::function<void (const juce::Image&)> setDroppedImage;
    /** [149] that image; a null image when none was stored */
    std::function<juce::Image ()> getDroppedImage;
    /** [150] set the editor's pad selection to -1 */
    std::function<void ()> resetPadSelection;
    /** [151] the pad selection of slot 150 */
    std::function<int ()> getPadSelection;
    /** [152] a pad passes an integer to the editor */
    std::function<void (int)> setPadValueL;
    /** [153] refresh pad N's entry of the pad note cache */
    std::function<void (int)> requestPlayPad;
    /** [154] a phrase command on the grid's notes */
    std::function<void (enum_phraseAction)> onPhraseAction;

    //==============================================================================
    // Slots 155..190: Recording, play cursor, tools and loop range

    /** [155] the MIDI channel (1..16) for notes the grid draws or adds */
    std::function<int ()> getGridIntM;
    /** [156] arm (true) or disarm (false) the REC recorder */
    std::function<void (bool)> setRecordArmed;
    /** [157] play one metronome click (beat, beats per bar, -, -, ms into the beat) */
    std::function<void (int, int, int, int, int)> playMetronomeClick;
    /** [158] whether the REC recorder is recording */
    std::function<bool ()> isRecRecording;
    /** [159] disarm the REC recorder and commit the grid's notes */
    std::function<void ()> finishRecording;
    /** [160] store the x position to which playback returns */
    std::function<void (int)> setReturnCursorX;
    /** [161] that x position */
    std::function<int ()> getReturnCursorX;
    /** [162] recompute the duration of one tick from tempo, speed and ticks per quarter note */
    std::function<void ()> recomputeTickDuration;
    /** [163] that duration in seconds, computed first when it is 0 */
    std::function<double ()> getTickDuration;
    /** [164] step the channel filter's channel up (true) or down (false), wrapping 16 <-> 1 */
    std::function<void (bool)> setGridFlagQ;
    /** [165] the REC recorder's metronome flag */
    std::function<bool ()> isRecordMetronomeOn;
    /** [166] flip that flag */
    std::function<void ()> toggleRecordMetronome;
    /** [167] store the quantize-snap flag in the processor */
    std::function<void (bool)> setQuantizeSnapFlag;
    /** [168] the quantize-snap flag */
    std::function<bool ()> isQuantizeSnapFlag;
    /** [169] move the play cursor after a horizontal wheel zoom (previous zoom, 0, 0) */
    std::function<void (float, int, int)> layoutViewportZoom;
    /** [170] the play cursor's x in grid pixels */
    std::function<int ()> getEditorIntR;
    /** [171] the grid's width in pixels */
    std::function<int ()> getEditorIntS;
    /** [172] the toolbar's listening tool toggle */
    std::function<bool ()> isListeningOn;
    /** [173] the toolbar's play-cursor style toggle */
    std::function<bool ()> getPlayCursorMode;
    /** [174] the toolbar's razor tool toggle */
    std::function<bool ()> isRazorModeOn;
    /** [175] the toolbar's slash tool toggle */
    std::function<bool ()> isSlashModeOn;
    /** [176] listening tool: true and a line start the audition under it, false stops it */
    std::function<void (bool, juce::Rectangle<int>)> onNoteDrawPreview;
    /** [177] razor tool: cut every note the line crosses at its x */
    std::function<void (juce::Rectangle<int>)> addDrawnNote;
    /** [178] slash tool: (start point?, point, Shift held) reshapes the selected notes */
    std::function<void (bool, juce::Point<int>, bool)> selectNotesByRubberBand;
    /** [179] when the grid shows no clip, show a hint bubble */
    std::function<void (juce::Component*)> showNoteHint;
    /** [180] after a wheel zoom (horizontal?, previous zoom) move the shown sticky notes */
    std::function<void (bool, float)> applyWheelZoom;
    /** [181] put back on the grid the sticky notes of the current pad */
    std::function<void ()> gridCommandT;
    /** [182] whether the range of voice part 0..3 is shown */
    std::function<bool (int)> isScaleNote;
    /** [183] the note range of voice part N (end exclusive) */
    std::function<juce::Range<int> (int)> getVoiceRange;
    /** [184] import a phrase package dropped on the grid */
    std::function<void (juce::File&)> importPhrasePackage;
    /** [185] the grid-snap flag, read by the timeline */
    std::function<bool ()> isLoopAreaEnabled;
    /** [186] the grid-snap step, read by the timeline */
    std::function<float ()> getLoopAreaValue;
    /** [187] store the loop range (pad, start tick, end tick) in the processor */
    std::function<void (int, double, double)> setLoopRange;
    /** [188] fill the loop range parts for the editor's timer */
    std::function<void (double&, double&, int&, int&)> getPlayPositionParts;
    /** [189] the processor's loop-range flag written by slot 187 */
    std::function<bool ()> isLoopRangeOn;
    /** [190] the toolbar's step-input toggle */
    std::function<void (bool)> setStepInputEnabled;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridEventModel)
};
