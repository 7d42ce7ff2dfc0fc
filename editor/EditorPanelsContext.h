#pragma once

#include "editor/GridViewContext.h"
#include "editor/InterfaceStateKeeper.h"
#include "editor/InterfaceTimer.h"

class EditPianoRoll;
class FileLoading;
class PadPlayback;
class RigthSideBar;
class xFileBrowser;

/**
    The editor's panels seen through the narrow contexts of its timer, its state keeping
    and its grid-view handlers. Each answer reaches the panel through the editor's own
    members, so it holds from the editor's first layout (inside its constructor, before
    the panels are added as children) to the start of its destructor.

    Message thread only.
*/
class EditorPanelsContext final : public InterfaceTimerContext,
                                  public InterfaceStateContext,
                                  public GridViewContext
{
public:
    /** The editor is handed in three roles: as the window (the notes' language service),
        as its callback record and as its own copy of the grid's zoom. */
    struct Panels
    {
        juce::AudioProcessorEditor& editor;
        NoteGridEventModel& editorRecord;
        WorldCoordinate& editorZoom;
        Header& toolbar;
        EditPianoRoll& page;
        xFileBrowser& fileBrowser;
        RigthSideBar& trackList;
        zoomHorizontal& stretchControl;
        bool& firstFileHandled;
        PadPlayback& padPlayback;
        FileLoading& fileLoading;
    };

    explicit EditorPanelsContext (Panels panels);

    // Shared
    NoteGrid* findNoteGrid() override;
    Header& toolbar() override { return panels.toolbar; }
    juce::Array<MidiClipButton*> allPads() override;

    // InterfaceTimerContext
    MidiClipButton* findPad (int padIndex) override;
    NoteGridEventModel& editorRecord() override { return panels.editorRecord; }
    WorldCoordinate& editorZoom() override { return panels.editorZoom; }
    bool isGridShowing (NoteGrid& grid) override;

    // InterfaceStateContext
    PianoSrollSettingPanelBottomArea* findSlicerBar() override;
    juce::String& browserFilePath() override;
    int& selectedTrack() override;
    int& browserTrack() override;
    bool& firstFileHandled() override { return panels.firstFileHandled; }
    void snapshotPadsLocked() override;
    void savePadContexts() override;
    void setGridZoomX (float zoomX) override;

    // GridViewContext
    ContentsArea* findContentsArea() override;
    zoomHorizontal& stretchControl() override { return panels.stretchControl; }
    juce::AudioProcessorEditor* editorForNotes() override { return &panels.editor; }

private:
    Panels panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanelsContext)
};
