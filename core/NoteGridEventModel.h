#pragma once

#include "core/audioDetection.h"
#include "core/SlotTable.h"
#include "core/ltMidiNote.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstddef>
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
    which the processor raises on the audio thread; its handler only stores a value. All the
    slots of a record share one handler table, so a record that the audio thread reads is
    bound completely before it is handed to the processor, and any later binding of it
    holds the lock under which the processor reads it.

    A plain record: no base class, no virtual functions. Components inherit it beside
    juce::Component and find one another's records by casting (dynamic_cast) a component
    found by ID or an ancestor.

    Storage: every note button of a grid is a record, and a clip has thousands of them, so
    an empty slot costs one byte. The slots are empty members (SlotHandler) that keep their
    handlers in a table the record points to (SlotTable), holding the bound slots only.
    A slot behaves as a std::function of its signature: it is assigned a callable or
    nullptr, tested with `if (slot)` or `== nullptr`, called, converted to std::function
    (get()), and copied (with its record, or slot to slot) as an independent handler. A
    slot is not an object of its own: it cannot be copied out of its record into a
    variable; take a std::function from it with get() instead.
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

    /** A record whose slots hold copies of the other's handlers. */
    NoteGridEventModel (const NoteGridEventModel& other);

    /** Replaces every slot's handler with a copy of the other record's. */
    NoteGridEventModel& operator= (const NoteGridEventModel& other);

    /** Destroys the handlers, and whatever they captured. */
    ~NoteGridEventModel();

    //==============================================================================
    /** A slot: an empty member that behaves as a std::function<Signature>, its handler
        kept in its record's table under `Index`. */
    template <typename Signature, int Index>
    class SlotHandler;

    template <typename Result, typename... Params, int Index>
    class SlotHandler<Result (Params...), Index>
    {
    public:
        using Function = std::function<Result (Params...)>;

        SlotHandler() noexcept = default;
        SlotHandler (const SlotHandler&) = delete;

        /** Binds a callable (a null or empty one empties the slot). */
        template <typename Callable,
                  typename = std::enable_if_t<! std::is_same_v<std::decay_t<Callable>, SlotHandler>>>
        SlotHandler& operator= (Callable&& callable)
        {
            bind (Function (std::forward<Callable> (callable)));
            return *this;
        }

        /** Empties the slot. */
        SlotHandler& operator= (std::nullptr_t) { bind (nullptr); return *this; }

        /** Binds a copy of the same slot's handler of another record. */
        SlotHandler& operator= (const SlotHandler& other)
        {
            if (&other != this)
                bind (other.get());

            return *this;
        }

        /** Calls the handler; an empty slot throws std::bad_function_call, as an empty
            std::function does. */
        Result operator() (Params... args) const
        {
            if (const auto* handler = find())
                return (*handler) (std::forward<Params> (args)...);

            throw std::bad_function_call();
        }

        /** True when a handler is bound. */
        explicit operator bool() const noexcept { return find() != nullptr; }

        /** The handler as a std::function of the slot's signature (a copy), empty when
            none is bound. The conversion is spelled out: std::function would otherwise
            try to wrap the slot itself, which exists only inside its record. */
        Function get() const
        {
            const auto* handler = find();
            return handler != nullptr ? *handler : Function();
        }

        friend bool operator== (const SlotHandler& s, std::nullptr_t) noexcept { return ! s; }
        friend bool operator== (std::nullptr_t, const SlotHandler& s) noexcept { return ! s; }
        friend bool operator!= (const SlotHandler& s, std::nullptr_t) noexcept { return static_cast<bool> (s); }
        friend bool operator!= (std::nullptr_t, const SlotHandler& s) noexcept { return static_cast<bool> (s); }

    private:
        const NoteGridEventModel& record() const noexcept;
        NoteGridEventModel& record() noexcept;

        const Function* find() const noexcept
        {
            const auto* table = record().boundSlots;
            return table != nullptr ? table->template find<Result (Params...)> (Index) : nullptr;
        }

        void bind (Function function) { record().bindSlot (Index, std::move (function)); }
    };

    /** Raises a slot as callIfBound does for a std::function. */
    template <typename Result, typename... Params, int Index, typename... Args>
    static Result callIfBound (const SlotHandler<Result (Params...), Index>& slot, Args&&... args)
    {
        if (slot)
            return slot (std::forward<Args> (args)...);

        if constexpr (! std::is_void_v<Result>)
            return Result {};
    }

    /** Raises a getter slot as callIfBoundOr does for a std::function. */
    template <typename Result, typename... Params, int Index, typename... Args>
    static Result callIfBoundOr (const SlotHandler<Result (Params...), Index>& slot, Result fallback, Args&&... args)
    {
        if (slot)
            return slot (std::forward<Args> (args)...);

        return fallback;
    }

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
    template <typename SlotType, typename... Args>
    static auto raiseRequired (const SlotType& slot, Args&&... args)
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
    SlotHandler<void (int, int), 0> onViewPositionChanged;
    /** [1] a dragged note button asks the grid view to follow it (point in grid pixels, dx, dy) */
    SlotHandler<void (juce::Point<int>, float, float), 1> requestAutoScroll;
    /** [2] put the grid view's horizontal position at a proportion 0..1 */
    SlotHandler<void (float), 2> setHorizontalScrollProportion;
    /** [3] put the grid view's left edge at x pixels, keeping its vertical position */
    SlotHandler<void (int), 3> setHorizontalScrollPosition;
    /** [4] put the grid view's vertical position at a proportion 0..1 */
    SlotHandler<void (float), 4> setVerticalScrollProportion;
    /** [5] the keyboard side bar moves its keyboard view to (x, y) pixels */
    SlotHandler<void (int, int), 5> setKeyboardViewPosition;
    /** [6] the slicer bar's slice count changed; the pad panel rebuilds its pads */
    SlotHandler<void (int), 6> onSliceCountChanged;
    /** [7] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 7> unusedSlot7;
    /** [8] the slicer bar's first-clip offset changed; the browser announces its file again */
    SlotHandler<void (int), 8> onClipOffsetChanged;
    /** [9] the playback-speed choice (1..7) changed; mapped to a speed factor for slot 43 */
    SlotHandler<void (int), 9> onSpeedChoiceChanged;
    /** [10] match notes to a scale: [all-notes flag, key 0..11, mode index] */
    SlotHandler<void (juce::Array<int>&), 10> applyKeyMatchScale;
    /** [11] the bars-per-clip choice changed; the browser re-parses its file */
    SlotHandler<void (int), 11> onBarsPerClipChanged;
    /** [12] the bars-per-clip number stored by slot 11 */
    SlotHandler<int (), 12> getBarsPerClip;
    /** [13] toggle quantize snapping on the grid */
    SlotHandler<void (), 13> toggleQuantizeSnap;
    /** [14] a clip pad was pressed (pad index) */
    SlotHandler<void (int), 14> onPadClicked;
    /** [15] the notes of the shown clip were edited (clip index); the pads repaint */
    SlotHandler<void (int), 15> onClipNotesChanged;
    /** [16] a clip's notes changed (pad index); the pad panel recomputes its note range */
    SlotHandler<void (int), 16> onClipNoteRangeChanged;
    /** [17] may the pads send notes to the grid now (false while the split tool shows) */
    SlotHandler<bool (), 17> queryGridEditable;
    /** [18] show a status text in the footer; forwarded up to the editor */
    SlotHandler<void (juce::String), 18> showFooterMessage;
    /** [19] a file was selected in the file browser */
    SlotHandler<void (const juce::File&), 19> onBrowserFileSelected;
    /** [20] open a MIDI file: parse it, report a failure, else announce it through slot 23 */
    SlotHandler<void (const juce::File&), 20> openMidiFile;
    /** [21] as slot 20, after the browser's root folder was restored */
    SlotHandler<void (const juce::File&), 21> openMidiFileFromRoot;
    /** [22] as slot 21, from the second restore path */
    SlotHandler<void (const juce::File&), 22> openMidiFileFromRoot2;
    /** [23] the browser parsed a file; the editor hands it on through slot 24 */
    SlotHandler<void (const ltMidi::MidiFile&), 23> onMidiFileLoaded;
    /** [24] hand a parsed file down to the pads and the track list */
    SlotHandler<void (const ltMidi::MidiFile&), 24> setMidiFile;
    /** [25] a track pad was pressed (track index); forwarded to the file browser */
    SlotHandler<void (int), 25> onTrackPadClicked;
    /** [26] second track-pad event (track index), handled inside the track list */
    SlotHandler<void (int), 26> onTrackPadToggled;
    /** [27] one horizontal zoom step, in (true) or out (false) */
    SlotHandler<void (bool), 27> zoomGridStepA;
    /** [28] one vertical zoom step, in (true) or out (false) */
    SlotHandler<void (bool), 28> zoomGridStepB;
    /** [29] show the play time (seconds) in the top panel */
    SlotHandler<void (double), 29> showPlayTime;
    /** [30] show a play position from (seconds, numerator, denominator, tempo) */
    SlotHandler<void (double, int, int, int), 30> showPlayPosition;
    /** [31] hand the grid's zoom (horizontal, vertical) to the keyboard side bar */
    SlotHandler<void (float, float), 31> syncKeyboardZoom;

    //==============================================================================
    // Slots 32..53: Grid notes, playback and processor settings

    /** [32] a clip's notes (owned by the pad) and its nine clip parameters go to the grid */
    SlotHandler<void (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&), 32> loadNotesIntoGrid;
    /** [33] note button to grid: note id now spans these start and end ticks; end <= start deletes it */
    SlotHandler<void (int, double, double), 33> onNoteButtonDeleted;
    /** [34] note button to grid: note id now has this key */
    SlotHandler<void (int, int), 34> onNoteButtonChanged;
    /** [35] note button to grid: the note record was edited */
    SlotHandler<void (ltMidi::ltMidiNote*), 35> onNoteButtonEdited;
    /** [36] a pad's clip parameter list travels to the timeline, which repaints its ruler */
    SlotHandler<void (juce::Array<int>&), 36> setTimeLineMarks;
    /** [37] repaint the grid's play cursor */
    SlotHandler<void (), 37> requestGridRepaint;
    /** [38] ask the editor to play notes, with the clip's parameter list */
    SlotHandler<void (juce::OwnedArray<ltMidi::ltMidiNote>&, juce::Array<int>&), 38> playPadNotes;
    /** [39] mark every playing note StopNow and clear the playing flag (takes the playback mutex) */
    SlotHandler<void (), 39> stopPlayback;
    /** [40] set the processor's play position to 0 */
    SlotHandler<void (), 40> resetPlayPosition;
    /** [41] store the host's tempo in the processor, when the play head reports one */
    SlotHandler<void (), 41> syncHostTempo;
    /** [42] the processor's tempo in beats per minute, truncated */
    SlotHandler<int (), 42> getTempo;
    /** [43] store the playback speed factor (0.125..8) in the processor */
    SlotHandler<void (float), 43> setPlaybackSpeedFactor;
    /** [44] the slicer bar's pedal toggle, stored in the processor */
    SlotHandler<void (bool), 44> setPedalEnabled;
    /** [45] set a pad's button state (pad found by component ID, under the message-manager lock) */
    SlotHandler<void (int, unsigned char, bool), 45> setPadButtonState;
    /** [46] store the sample rate the preview transport uses */
    SlotHandler<void (int), 46> setSampleRate;
    /** [47] that sample rate, truncated */
    SlotHandler<int (), 47> getSampleRate;
    /** [48] store the ticks per quarter note in the processor */
    SlotHandler<void (int), 48> setTicksPerQuarter;
    /** [49] store the shown clip's length in ticks in the processor */
    SlotHandler<void (double), 49> setGridTickScale;
    /** [50] the processor's ticks per quarter note, truncated */
    SlotHandler<int (), 50> getTicksPerQuarter;
    /** [51] show a bubble message pointing at a component */
    SlotHandler<void (juce::Component*, juce::String), 51> showBubbleMessage;
    /** [52] show a bubble message at a rectangle */
    SlotHandler<void (juce::Rectangle<int>, juce::String), 52> showBubbleMessageAt;
    /** [53] true: show the shortcut panel instead of the introduction image; false: the reverse */
    SlotHandler<void (bool), 53> showHelpPanel;

    //==============================================================================
    // Slots 54..94: Editor flags, clip restore and controller curves

    /** [54] an editor flag that is always false; not raised */
    SlotHandler<bool (), 54> getEditorFlagA;
    /** [55] append copies of a note list kept by the processor; not raised */
    SlotHandler<void (juce::OwnedArray<ltMidi::ltMidiNote>&), 55> copyProcessorNotes;
    /** [56] the current clip index kept by the processor */
    SlotHandler<int (), 56> getCurrentClipIndex;
    /** [57] highlight a pad (found by component ID, under the message-manager lock) */
    SlotHandler<void (int), 57> highlightPad;
    /** [58] store the index of the clip the grid shows in the processor */
    SlotHandler<void (int), 58> setGridClipIndex;
    /** [59] the toolbar's loop toggle */
    SlotHandler<void (bool), 59> setLoopEnabled;
    /** [60] the play cursor's x in grid pixels, stored in the processor */
    SlotHandler<void (int), 60> setPlayCursorX;
    /** [61] the grid's zoom factor, horizontal (true) or vertical (false) */
    SlotHandler<float (bool), 61> getGridZoom;
    /** [62] a zoom step happened; the editor copies the grid's zoom (argument unused) */
    SlotHandler<void (float), 62> onGridZoomChanged;
    /** [63] the processor's loop toggle */
    SlotHandler<bool (), 63> isLoopOn;
    /** [64] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 64> unusedSlot64;
    /** [65] the toolbar's MIDI-trigger toggle (notes 24..47 start pads) */
    SlotHandler<void (bool), 65> setMidiTriggerEnabled;
    /** [66] the grid's mirror of the pad-click-no-sound toggle */
    SlotHandler<bool (), 66> isPadClickSilent;
    /** [67] the toolbar's pad-click-no-sound toggle */
    SlotHandler<void (bool), 67> setPadClickNoSound;
    /** [68] an editor flag written by slot 69 (true at start); not raised */
    SlotHandler<bool (), 68> getEditorFlagB;
    /** [69] writes the flag of slot 68; not raised */
    SlotHandler<void (bool), 69> setEditorFlagB;
    /** [70] the clip parameter list the grid rendered; the processor keeps it */
    SlotHandler<void (juce::Array<int>), 70> onGridNotesRendered;
    /** [71] put the notes of clip N back as they were sliced */
    SlotHandler<void (int), 71> copyClipNotesA;
    /** [72] take back the restore of clip N */
    SlotHandler<void (int), 72> loadClipIntoGrid;
    /** [73] the slicer bar's key-match toggle */
    SlotHandler<void (bool), 73> setKeyMatchEnabled;
    /** [74] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 74> unusedSlot74;
    /** [75] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 75> unusedSlot75;
    /** [76] swap the selected notes up and down (0) or left and right (1), with new ids */
    SlotHandler<void (int), 76> insertGeneratedNotes;
    /** [77] a text the editor stores in the processor (the dropped picture's path) */
    SlotHandler<void (juce::String&), 77> setProcessorString;
    /** [78] the file browser's root folder and current file, kept for the next opening */
    SlotHandler<void (const juce::String&, const juce::String&), 78> setBrowserLocation;
    /** [79] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 79> unusedSlot79;
    /** [80] show the settings panel */
    SlotHandler<void (), 80> showConfigPanel;
    /** [81] the kept browser root folder */
    SlotHandler<juce::String (), 81> getBrowserRootFolder;
    /** [82] the toolbar's host-sync toggle */
    SlotHandler<void (bool), 82> toggleHostPlaySync;
    /** [83] the host play position in seconds; raised on the AUDIO thread, the handler only stores it */
    SlotHandler<void (double), 83> onHostPlayPosition;
    /** [84] open the controller-curve editor for the selected notes */
    SlotHandler<void (), 84> openCcCurveEditor;
    /** [85] hide the controller-curve editor */
    SlotHandler<void (), 85> closeCcCurveEditor;
    /** [86] whether the controller-curve editor is shown */
    SlotHandler<bool (), 86> isCcCurveEditorVisible;
    /** [87] bound to a handler that does nothing; not raised */
    SlotHandler<void (int), 87> slotIntFromGridA;
    /** [88] one note edited, with its kind: 0 changed, 1 deleted, 2 added, 3 mute toggled; the note may be null */
    SlotHandler<void (ltMidi::ltMidiNote*, int), 88> onGridNoteEdited;
    /** [89] looks a pad up in the per-pad curve map and does nothing else; not raised */
    SlotHandler<void (int, int), 89> touchPadPitchBends;
    /** [90] the stored controller-curve points of (pad, note id, control type), appended to the two lists */
    SlotHandler<void (int, int, int, juce::Array<juce::Point<int>>&, juce::Array<juce::Point<float>>&), 90> applyCcCurvePoints;
    /** [91] attach the stored controller curves of a note to its button (clip index, button) */
    SlotHandler<void (int, juce::Component*), 91> showComponentForNote;
    /** [92] the processor's preview note list (not owned by the caller) */
    SlotHandler<juce::OwnedArray<ltMidi::ltMidiNote>* (), 92> getPreviewNoteArray;
    /** [93] apply a hovered note button's stored curves */
    SlotHandler<void (juce::Component*, bool), 93> onNoteButtonEnter;
    /** [94] apply a left note button's stored curves */
    SlotHandler<void (juce::Component*, bool), 94> onNoteButtonExit;

    //==============================================================================
    // Slots 95..115: Pad cache, grid commands and undo

    /** [95] the processor's flag that pad or phrase playback runs */
    SlotHandler<void (bool), 95> setOfflinePlaying;
    /** [96] an editor flag that is always false; not raised */
    SlotHandler<bool (), 96> getEditorFlagC;
    /** [97] with ComponentName (1) only: the editor detaches itself from the processor; not raised */
    SlotHandler<void (ComponentName), 97> requestEditorDetach;
    /** [98] refill the processor's per-pad note cache from the pads; not raised */
    SlotHandler<void (), 98> rebuildPadNoteCache;
    /** [99] as slot 98, under the playback mutex and unless a pad snapshot is pending */
    SlotHandler<void (), 99> syncPadNoteCache;
    /** [100] paste the copied controller curve onto the selected notes */
    SlotHandler<void (), 100> gridCommandA;
    /** [101] paste all copied controller curves onto the selected notes, except their source */
    SlotHandler<void (), 101> gridCommandB;
    /** [102] with exactly one selected note, copy its controller curves */
    SlotHandler<void (), 102> gridCommandC;
    /** [103] whether pad triggering is active */
    SlotHandler<bool (), 103> canTriggerPads;
    /** [104] clear the controller curves of the selected notes */
    SlotHandler<void (), 104> gridCommandD;
    /** [105] whether the host transport is playing */
    SlotHandler<bool (), 105> isHostPlaying;
    /** [106] whether any pad's notes differ from the notes it was sliced with */
    SlotHandler<bool (), 106> getSlicerFlagF;
    /** [107] look the selected notes up on the external chord-identification page */
    SlotHandler<void (), 107> openChordLookup;
    /** [108] a dropped audio file with the detection settings; the handler does nothing */
    SlotHandler<void (juce::String, config::audioDetection), 108> detectNotesFromAudio;
    /** [109] bound to a handler that does nothing; not raised */
    SlotHandler<void (bool), 109> setGridFlagG;
    /** [110] delete every shown note of the grid */
    SlotHandler<void (), 110> deleteSelectedNotes;
    /** [111] one step of whole-clip undo (true) or redo (false) */
    SlotHandler<void (bool), 111> undoRedoNotes;
    /** [112] the processor's undo history; never owned by the caller */
    SlotHandler<ltUndoManager* (), 112> getUndoManager;
    /** [113] commit a snapshot, time-gated by the given interval in milliseconds */
    SlotHandler<void (juce::OwnedArray<ltMidi::ltMidiNote>&, int), 113> pushUndoNotes;
    /** [114] push a snapshot of the grid's clip notes, without the time gate */
    SlotHandler<void (), 114> pushUndoSnapshot;
    /** [115] the grid commits an edit: notes and the gate interval (ms) go to slot 113 */
    SlotHandler<void (juce::OwnedArray<ltMidi::ltMidiNote>&, int, int, juce::String), 115> commitNoteEdit;

    //==============================================================================
    // Slots 116..154: Tuning, panels, pads and phrase commands

    /** [116] the processor's tuning-mode flag */
    SlotHandler<bool (), 116> isSanFenSunYiOn;
    /** [117] the toolbar's tuning toggle */
    SlotHandler<void (bool), 117> setSanFenSunYiEnabled;
    /** [118] the tuning root key id, 1 (C) .. 12 (B) */
    SlotHandler<int (), 118> getRootKey;
    /** [119] store the tuning root key id, 1 (C) .. 12 (B) */
    SlotHandler<void (int), 119> setRootKey;
    /** [120] show or hide the tuning panel */
    SlotHandler<void (bool), 120> showSanFenSunYiPanel;
    /** [121] toggle the tuning panel through slot 120 */
    SlotHandler<void (), 121> toggleSanFenSunYiPanel;
    /** [122] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 122> unusedSlot122;
    /** [123] show or hide a floating panel, with a flag and a text */
    SlotHandler<void (ComponentName, bool, juce::String), 123> requestShowPanel;
    /** [124] the toolbar's arpeggio toggle */
    SlotHandler<void (), 124> onArpToggled;
    /** [125] a pad hands its notes to the editor, which copies them */
    SlotHandler<void (juce::OwnedArray<ltMidi::ltMidiNote>&), 125> sendPadNotesToEditor;
    /** [126] show or hide the phrase window */
    SlotHandler<void (), 126> togglePhraseLibrary;
    /** [127] the toolbar's MIDI-channel toggle */
    SlotHandler<void (bool), 127> setMidiChannelEnabled;
    /** [128] the processor's MIDI-channel flag */
    SlotHandler<bool (), 128> isMidiChannelOn;
    /** [129] record a channel for a note's id in the processor's note-channel map */
    SlotHandler<void (ltMidi::ltMidiNote*, int), 129> setNoteChannel;
    /** [130] the processor's play position */
    SlotHandler<double (), 130> getPlayPosition;
    /** [131] step the transposition choice one item on, turning back at either end */
    SlotHandler<void (), 131> cycleSpeedChoice;
    /** [132] a pad's transposed key, asked by the pads */
    SlotHandler<int (int), 132> getPadIntByIndex;
    /** [133] store the slicer bar's transposition in the processor */
    SlotHandler<void (int), 133> setSlicerValueK;
    /** [134] the transposition of slot 133 */
    SlotHandler<int (), 134> getSlicerValueK;
    /** [135] queue new values of an edited note for its sounding copy */
    SlotHandler<void (ltMidi::ltMidiNote*), 135> pushPendingNoteChange;
    /** [136] copy the stored rhythm onto notes (their ticks per quarter note, the notes) */
    SlotHandler<void (int, juce::OwnedArray<ltMidi::ltMidiNote>&), 136> copyRhythmToClip;
    /** [137] copy the stored pitches onto notes (their ticks per quarter note, the notes) */
    SlotHandler<void (int, juce::OwnedArray<ltMidi::ltMidiNote>&), 137> copyTonesToClip;
    /** [138] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 138> unusedSlot138;
    /** [139] not used; declared so every other slot keeps its index */
    SlotHandler<void (), 139> unusedSlot139;
    /** [140] the pad panel's new pad count */
    SlotHandler<void (int), 140> onPadsRebuilt;
    /** [141] a pad's lock changed; the editor saves every pad's context */
    SlotHandler<void (int, bool), 141> onPadLockChanged;
    /** [142] a flag of pad N's saved context */
    SlotHandler<bool (int), 142> isPadFlagA;
    /** [143] the next loaded file restores the pads from the pad snapshot */
    SlotHandler<void (), 143> resetPadRestoreState;
    /** [144] copy every pad's notes into the processor's per-pad maps (takes the playback mutex) */
    SlotHandler<void (), 144> snapshotPadsToCache;
    /** [145] save every pad's context */
    SlotHandler<void (), 145> savePadsContext;
    /** [146] store the selected clip index in the processor */
    SlotHandler<void (int), 146> setActivePadIndex;
    /** [147] a second flag of pad N's saved context */
    SlotHandler<bool (int), 147> isPadFlagB;
    /** [148] store a copy of an image in the processor */
    SlotHandler<void (const juce::Image&), 148> setDroppedImage;
    /** [149] that image; a null image when none was stored */
    SlotHandler<juce::Image (), 149> getDroppedImage;
    /** [150] set the editor's pad selection to -1 */
    SlotHandler<void (), 150> resetPadSelection;
    /** [151] the pad selection of slot 150 */
    SlotHandler<int (), 151> getPadSelection;
    /** [152] a pad passes an integer to the editor */
    SlotHandler<void (int), 152> setPadValueL;
    /** [153] refresh pad N's entry of the pad note cache */
    SlotHandler<void (int), 153> requestPlayPad;
    /** [154] a phrase command on the grid's notes */
    SlotHandler<void (enum_phraseAction), 154> onPhraseAction;

    //==============================================================================
    // Slots 155..190: Recording, play cursor, tools and loop range

    /** [155] the MIDI channel (1..16) for notes the grid draws or adds */
    SlotHandler<int (), 155> getGridIntM;
    /** [156] arm (true) or disarm (false) the REC recorder */
    SlotHandler<void (bool), 156> setRecordArmed;
    /** [157] play one metronome click (beat, beats per bar, -, -, ms into the beat) */
    SlotHandler<void (int, int, int, int, int), 157> playMetronomeClick;
    /** [158] whether the REC recorder is recording */
    SlotHandler<bool (), 158> isRecRecording;
    /** [159] disarm the REC recorder and commit the grid's notes */
    SlotHandler<void (), 159> finishRecording;
    /** [160] store the x position to which playback returns */
    SlotHandler<void (int), 160> setReturnCursorX;
    /** [161] that x position */
    SlotHandler<int (), 161> getReturnCursorX;
    /** [162] recompute the duration of one tick from tempo, speed and ticks per quarter note */
    SlotHandler<void (), 162> recomputeTickDuration;
    /** [163] that duration in seconds, computed first when it is 0 */
    SlotHandler<double (), 163> getTickDuration;
    /** [164] step the channel filter's channel up (true) or down (false), wrapping 16 <-> 1 */
    SlotHandler<void (bool), 164> setGridFlagQ;
    /** [165] the REC recorder's metronome flag */
    SlotHandler<bool (), 165> isRecordMetronomeOn;
    /** [166] flip that flag */
    SlotHandler<void (), 166> toggleRecordMetronome;
    /** [167] store the quantize-snap flag in the processor */
    SlotHandler<void (bool), 167> setQuantizeSnapFlag;
    /** [168] the quantize-snap flag */
    SlotHandler<bool (), 168> isQuantizeSnapFlag;
    /** [169] move the play cursor after a horizontal wheel zoom (previous zoom, 0, 0) */
    SlotHandler<void (float, int, int), 169> layoutViewportZoom;
    /** [170] the play cursor's x in grid pixels */
    SlotHandler<int (), 170> getEditorIntR;
    /** [171] the grid's width in pixels */
    SlotHandler<int (), 171> getEditorIntS;
    /** [172] the toolbar's listening tool toggle */
    SlotHandler<bool (), 172> isListeningOn;
    /** [173] the toolbar's play-cursor style toggle */
    SlotHandler<bool (), 173> getPlayCursorMode;
    /** [174] the toolbar's razor tool toggle */
    SlotHandler<bool (), 174> isRazorModeOn;
    /** [175] the toolbar's slash tool toggle */
    SlotHandler<bool (), 175> isSlashModeOn;
    /** [176] listening tool: true and a line start the audition under it, false stops it */
    SlotHandler<void (bool, juce::Rectangle<int>), 176> onNoteDrawPreview;
    /** [177] razor tool: cut every note the line crosses at its x */
    SlotHandler<void (juce::Rectangle<int>), 177> addDrawnNote;
    /** [178] slash tool: (start point?, point, Shift held) reshapes the selected notes */
    SlotHandler<void (bool, juce::Point<int>, bool), 178> selectNotesByRubberBand;
    /** [179] when the grid shows no clip, show a hint bubble */
    SlotHandler<void (juce::Component*), 179> showNoteHint;
    /** [180] after a wheel zoom (horizontal?, previous zoom) move the shown sticky notes */
    SlotHandler<void (bool, float), 180> applyWheelZoom;
    /** [181] put back on the grid the sticky notes of the current pad */
    SlotHandler<void (), 181> gridCommandT;
    /** [182] whether the range of voice part 0..3 is shown */
    SlotHandler<bool (int), 182> isScaleNote;
    /** [183] the note range of voice part N (end exclusive) */
    SlotHandler<juce::Range<int> (int), 183> getVoiceRange;
    /** [184] import a phrase package dropped on the grid */
    SlotHandler<void (juce::File&), 184> importPhrasePackage;
    /** [185] the grid-snap flag, read by the timeline */
    SlotHandler<bool (), 185> isLoopAreaEnabled;
    /** [186] the grid-snap step, read by the timeline */
    SlotHandler<float (), 186> getLoopAreaValue;
    /** [187] store the loop range (pad, start tick, end tick) in the processor */
    SlotHandler<void (int, double, double), 187> setLoopRange;
    /** [188] fill the loop range parts for the editor's timer */
    SlotHandler<void (double&, double&, int&, int&), 188> getPlayPositionParts;
    /** [189] the processor's loop-range flag written by slot 187 */
    SlotHandler<bool (), 189> isLoopRangeOn;
    /** [190] the toolbar's step-input toggle */
    SlotHandler<void (bool), 190> setStepInputEnabled;

    //==============================================================================
    /** The bound handlers, or null while none is; reached through the slots only. Public
        so that the record stays standard-layout: a slot finds its record from its own
        address and index. */
    SlotTable* boundSlots = nullptr;

private:
    template <typename Signature>
    void bindSlot (int index, std::function<Signature> function)
    {
        if (boundSlots == nullptr)
        {
            if (! function)
                return;

            boundSlots = new SlotTable();
        }

        boundSlots->set (index, std::move (function));
    }

    /** Where slot 0 sits in the record; slot k sits k bytes after it. */
    static constexpr std::size_t firstSlotOffset() noexcept;
};

constexpr std::size_t NoteGridEventModel::firstSlotOffset() noexcept
{
    return offsetof (NoteGridEventModel, onViewPositionChanged);
}

//==============================================================================
template <typename Result, typename... Params, int Index>
const NoteGridEventModel& NoteGridEventModel::SlotHandler<Result (Params...), Index>::record() const noexcept
{
    const auto* bytes = reinterpret_cast<const char*> (this) - Index - NoteGridEventModel::firstSlotOffset();
    return *reinterpret_cast<const NoteGridEventModel*> (bytes);
}

template <typename Result, typename... Params, int Index>
NoteGridEventModel& NoteGridEventModel::SlotHandler<Result (Params...), Index>::record() noexcept
{
    auto* bytes = reinterpret_cast<char*> (this) - Index - NoteGridEventModel::firstSlotOffset();
    return *reinterpret_cast<NoteGridEventModel*> (bytes);
}
