#pragma once

#include "core/NoteGridEventModel.h"
#include "editor/EditorLookups.h"
#include "editor/ShowWaiter.h"

#include <juce_gui_basics/juce_gui_basics.h>

class EditPianoRoll;
class MidiClipButton;
class PalvestrumAudioProcessor;
class RigthSideBar;
class xFileBrowser;

namespace ltMidi
{
class MidiFile;
}

/**
    What the file-loading handlers reach besides the processor: the file browser, the
    piano-roll page (pads, slicer bar, grid, timeline), the track list, the editor's
    interface texts and its two load flags.
*/
class FileLoadingContext : public virtual EditorLookups
{
public:
    virtual xFileBrowser& browserPanel() = 0;
    virtual EditPianoRoll& pianoRollPanel() = 0;
    virtual RigthSideBar& trackListPanel() = 0;

    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;

    /** Pads may not be triggered by the loop yet (true until the first file loaded). */
    virtual bool& padTriggerHold() = 0;

    /** A file has been handled since the window opened or the pad count changed. */
    virtual bool& firstFileHandled() = 0;

    /** Turns the loop range off and hides its flag (LoopRangeWiring owns both). */
    virtual void clearLoopRange() = 0;
};

/**
    The editor's side of getting a MIDI file onto the pads: the handler of the browser's
    announcement (footer text, pages, tick values, then either keeping the pads' state or
    refilling them from what the processor kept), the start-up work that reopens the kept
    folder and file and, once per plug-in instance, the demo file; the handlers that slice
    or page the loaded file again (bars per clip, clip offset, track) and that keep the
    browser's location in the processor.

    The waits of the posted work poll every `stepMs` without blocking the message thread
    and stop with this object, which the editor owns. Message thread.
*/
class FileLoading final
{
public:
    FileLoading (PalvestrumAudioProcessor& processor, FileLoadingContext& context);
    ~FileLoading();

    //==============================================================================
    /** The browser's, the track list's, the page's and the pad panel's slots, and the copy
        of the pad panel's savePadsContext into the editor's record. */
    void bindRecords (NoteGridEventModel& editorRecord);

    //==============================================================================
    /** Start-up: once the browser shows (within `limitMs`), restores the bars per clip and
        the clip offset, points the browser at the kept folder and reopens the kept file;
        then, once per plug-in instance, opens the demo file unless a file is open by then. */
    void AsyncSetRootDir (int stepMs, int limitMs);

    /** The start-up work still waits for the browser to show. */
    bool isStartUpPending() const noexcept { return rootFolderWait.isWaiting() || demoFileWait.isWaiting(); }

    /** The file-loaded handler. */
    void onMidiFileLoaded (const ltMidi::MidiFile& file, NoteGridEventModel& editorRecord);

    /** Refills the pads from the processor's pad snapshot once the first pad and the play
        cursor show; clears the snapshot's pending flag and syncs the pad cache. */
    void AsyncWaitAndSetClipPadsByIndex (NoteGridEventModel& editorRecord);

    /** A pad restore has been posted and waits for the pads to show. */
    bool isPadRestorePending() const noexcept { return padRestoreWait.isWaiting(); }

    /** The pad restore itself, as it runs once the pads show. */
    void restorePadsFromSnapshot (NoteGridEventModel& editorRecord);

    void onClipOffsetChanged (int offset);
    void onBarsPerClipChanged (int bars);

    /** Rebuilds the processor's pad contexts from the pads, in pad order; a pad that is not
        locked keeps no file path. */
    void savePadsContext2();

    /** The pad the grid is to show after the offset or bars changed: the current pad when
        it has notes or its kept context is locked, else pad 0; -1 with no pads. */
    int choosePad() const;

    /** "last_UserSetOffsets" of the kept interface state read as C's atoi does. */
    int keptClipOffset() const;

    /** Where the demo file lives. */
    static juce::File demoFile();

    int waitStepMs = 50;
    int waitLimitMs = 5000;

private:
    void restoreBrowserLocation (bool browserShowed);
    void openDemoFile (bool browserShowed);
    void showChosenPad (int chosen);
    void followShownPad();
    void showRestoredPad (MidiClipButton& pad, NoteGridEventModel& editorRecord);
    void turnToAPageWithClips();

    PalvestrumAudioProcessor& processor;
    FileLoadingContext& context;
    NoteGridEventModel* editorRecordForRestore = nullptr;

    /** The path of the file last announced, to tell a newly opened file from a new track,
        offset or bar count of the same one. */
    juce::String announcedFilePath;

    ShowWaiter rootFolderWait, demoFileWait, padRestoreWait;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileLoading)
};
