/*
 * Answers the lookups of the timer, state and grid-view contexts by reaching through the panel
 * references given at construction. Panel state is not cached here, so each answer reflects the
 * panels at the time of the call. The track numbers and the file path are handed out as
 * references: a caller that assigns to them changes the panel's own state.
 */
#include "editor/EditorPanelsContext.h"

#include "core/ConfigUtils.h"
#include "slicer/EditPianoRoll.h"
#include "slicer/MidiClipButton.h"
#include "slicer/RigthSideBar.h"
#include "core/ComponentIds.h"
#include "editor/FileLoading.h"
#include "editor/PadPlayback.h"
#include "slicer/xFileBrowser.h"

EditorPanelsContext::EditorPanelsContext (Panels panelsToUse)
    : panels (panelsToUse)
{
}

NoteGrid* EditorPanelsContext::findNoteGrid()
{
    return &panels.page.contentsArea.grid;
}

juce::Array<MidiClipButton*> EditorPanelsContext::allPads()
{
    // A fresh list on each call; the pointers in it still belong to the panel.
    juce::Array<MidiClipButton*> pads;
    for (auto* pad : panels.page.settingsPanel.padArea.padsPanel.pads)
        pads.add (pad);

    return pads;
}

MidiClipButton* EditorPanelsContext::findPad (int padIndex)
{
    return config::utils::findComponentWithIDAs<MidiClipButton> (&panels.editor,
                                                                 config::componentIds::padPrefix + juce::String (padIndex));
}

bool EditorPanelsContext::isGridShowing (NoteGrid& grid)
{
    return grid.isShowing();
}

PianoSrollSettingPanelBottomArea* EditorPanelsContext::findSlicerBar()
{
    return &panels.page.settingsPanel.bottomArea;
}

juce::String& EditorPanelsContext::browserFilePath()
{
    return panels.fileBrowser.currentFilePath;
}

int& EditorPanelsContext::selectedTrack()
{
    return panels.trackList.selectedTrack;
}

int& EditorPanelsContext::browserTrack()
{
    return panels.fileBrowser.midiFile.selectedTrack;
}

void EditorPanelsContext::snapshotPadsLocked()
{
    panels.padPlayback.snapshotPadsToCacheLocked();
}

void EditorPanelsContext::savePadContexts()
{
    panels.fileLoading.savePadsContext2();
}

void EditorPanelsContext::setGridZoomX (float zoomX)
{
    panels.page.contentsArea.restoreHorizontalZoom (zoomX);
    // Read back from the grid after the restore instead of copied from the argument, so the
    // editor's copy matches the zoom the grid really holds.
    panels.editorZoom.zoomX = panels.page.contentsArea.grid.zoomX;
}

ContentsArea* EditorPanelsContext::findContentsArea()
{
    return &panels.page.contentsArea;
}
