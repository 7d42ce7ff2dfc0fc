#pragma once

// Every slot of NoteGridEventModel once, in slot order: the one list from which the name
// table, isSlotBound and the layout checks are made, and which tests walk. A name that is not a member fails to compile, and NoteGridEventModel.cpp checks
// the count and the layout.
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
