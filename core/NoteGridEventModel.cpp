#include "core/NoteGridEventModel.h"

// Every slot once, in slot order: the one list from which the name table and isSlotBound
// are made. A name that is not a member fails to compile, and the count is checked below.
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

#define KORVANTA_COUNT_SLOT(name) +1
static_assert (0 KORVANTA_NOTE_GRID_SLOTS (KORVANTA_COUNT_SLOT) == NoteGridEventModel::numSlots,
               "every slot must be listed exactly once");
#undef KORVANTA_COUNT_SLOT

static_assert (static_cast<int> (NoteGridEventModel::Slot::count) == NoteGridEventModel::numSlots,
               "the slot names by index cover every slot");

namespace
{
#define KORVANTA_SLOT_ENUMERATOR(name) NoteGridEventModel::Slot::name,
constexpr NoteGridEventModel::Slot slotsInOrder[] { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_ENUMERATOR) };
#undef KORVANTA_SLOT_ENUMERATOR

constexpr bool slotEnumFollowsSlotOrder()
{
    for (int i = 0; i < NoteGridEventModel::numSlots; ++i)
        if (static_cast<int> (slotsInOrder[i]) != i)
            return false;

    return true;
}

static_assert (slotEnumFollowsSlotOrder(), "NoteGridEventModel::Slot lists the slots in slot order");
} // namespace

#define KORVANTA_SLOT_NAME(name) #name,
const std::array<const char*, NoteGridEventModel::numSlots> NoteGridEventModel::slotNames {
    { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_NAME) }
};
#undef KORVANTA_SLOT_NAME

NoteGridEventModel::NoteGridEventModel() = default;
NoteGridEventModel::~NoteGridEventModel() = default;

bool NoteGridEventModel::isSlotBound (int index) const noexcept
{
    if (! juce::isPositiveAndBelow (index, numSlots))
        return false;

#define KORVANTA_SLOT_IS_BOUND(name) static_cast<bool> (name),
    const bool bound[] { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_IS_BOUND) };
#undef KORVANTA_SLOT_IS_BOUND

    return bound[index];
}

#undef KORVANTA_NOTE_GRID_SLOTS
