#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

class Header;
class MidiClipButton;
class NoteGrid;
class PalvestrumAudioProcessor;
class PianoSrollSettingPanelBottomArea;

/**
    What keeping and restoring the interface state reaches besides the processor: the
    slicer bar, the toolbar, the grid with its viewport and timeline, the pads, the file
    browser's path, the track list's selection and the editor's own record and flag. A
    lookup answers nullptr while its panel is not built.
*/
class InterfaceStateKeeperContext : public virtual EditorLookups
{
public:
    virtual PianoSrollSettingPanelBottomArea* findSlicerBar() = 0;
    virtual Header& toolbar() = 0;

    /** The path of the MIDI file last opened in the file browser. */
    virtual juce::String& browserFilePath() = 0;

    /** The track list's selected track. */
    virtual int& selectedTrack() = 0;

    /** The track of the browser's parsed file that the pads show. */
    virtual int& browserTrack() = 0;

    /** The first file the browser announces restores the pads when this is false. */
    virtual bool& firstFileHandled() = 0;

    /** The pads' snapshot lock (PadPlayback::padSnapshotMutex), held through the whole
        closing. */
    virtual std::mutex& padSnapshotMutex() = 0;

    /** The pads' own snapshot into the processor's pad cache (a snapshot still waiting for
        its restore is kept); the caller holds padSnapshotMutex(). */
    virtual void snapshotPadsLocked() = 0;

    /** The pads' own save of one context per pad into the processor. */
    virtual void savePadContexts() = 0;

    /** Gives the grid, its viewport, the timeline and the editor's own copy this
        horizontal zoom, and the grid the width it is shown at. */
    virtual void setGridZoomX (float zoomX) = 0;

    /** The editor's own record, which the processor points at while the editor is open. */
    virtual NoteGridEventModel& editorRecord() = 0;
};

/**
    Keeps what the user set up in the window across closing and reopening it.

    A plug-in instance outlives its window: the host destroys the editor whenever the
    window closes. Before a single panel goes, keepInterfaceState() hands the processor the
    slicer bar's, the toolbar's and the grid's settings (HostVars::lastParms), the pads'
    notes and clip values (only when the pad cache already holds entries and no earlier
    snapshot still waits for its restore), one context per pad, and the notes of the
    selected clip, and detaches the editor's record from the processor. A later editor of the instance restores the settings once, at its first
    layout that finds a kept state (restoreOnce()); the pads come back from the snapshot
    and the contexts when the first file is loaded again.

    None of this is written to a file or to the host's project. Message thread only.
*/
class InterfaceStateKeeper final
{
public:
    InterfaceStateKeeper (PalvestrumAudioProcessor& processor, InterfaceStateKeeperContext& context);

    //==============================================================================
    /** The closing steps, in order: the kept settings replace HostVars::lastParms; the pad
        snapshot; the pad contexts; the processor forgets the editor's record (under its
        `offlineNotesMutex`); the selected clip's notes. Holds the editor's pad-snapshot
        lock throughout. Call before any panel is destroyed. */
    void keepInterfaceState();

    /** At every layout: when an earlier editor of the instance kept a state, points the
        processor at this editor's record and clears its closing flag; at the first such
        layout only, restores the kept settings and the processor's flags into the
        controls, and loads the dropped picture when its file still exists. */
    void restoreOnce();

    /** The kept settings have been restored into this editor. */
    bool hasRestored() const noexcept { return restored; }

private:
    void writeKeptSettings();
    void restoreControls (const juce::ValueTree& kept);
    void restoreSlicerBar (const juce::ValueTree& kept);
    void restoreToolbar (const juce::ValueTree& kept);
    void keepSelectedClipNotes();

    PalvestrumAudioProcessor& processor;
    InterfaceStateKeeperContext& context;
    bool restored = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InterfaceStateKeeper)
};
