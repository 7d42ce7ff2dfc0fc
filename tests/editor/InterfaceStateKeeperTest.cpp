/*
 * Checks that what a user leaves in the editor window survives closing it and comes back in the
 * next window. Destroying the editor hands its state to the processor, which outlives it: settings
 * go to lastParms, pad notes to padNotes and padArrays, per-pad details to padContexts and the
 * chosen clip's notes to selectedClipNotes. openEditor then builds a window that takes these back.
 * The tests therefore set up widgets or pads, reset the editor, look at the processor, reopen and
 * look at the new window; the snapshot matrix instead calls the keeper directly on an open editor.
 */
#include "core/ConfigFile.h"
#include "tests/editor/EditorFixture.h"

#include "pianoroll/ContentsArea.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "slicer/PianoSrollSettingPanelBottomArea.h"
#include "tests/TestNotes.h"

#include <gtest/gtest.h>

namespace
{
namespace keys = config::file;

// The accessors go through `editor` at each call, so after openEditor they reach the new window. A
// reference taken from them before editor.reset() dangles afterwards, and calling them between
// reset and openEditor dereferences a null pointer.
class InterfaceStateKeeperTest : public EditorFixture
{
protected:
    PianoSrollSettingPanelBottomArea& bar() { return editor->getSlicerBar(); }
    NoteGrid& grid() { return editor->getNoteGrid(); }

    // Fills an empty panel through reSetButtons (0) first, so tests can index pads without loading
    // a file.
    juce::OwnedArray<MidiClipButton>& pads()
    {
        auto& panel = editor->getPadPanel();
        if (panel.pads.isEmpty())
            panel.reSetButtons (0);
        return panel.pads;
    }

    /** A muted note of channel 3 at velocity 90 on `pad`. */
    static void addNote (MidiClipButton& pad, int id, int key, double start, double end)
    {
        testNotes::add (pad.notes, { id, key, start, end, 3, 90, true });
    }

    // Puts a list with one default note into the processor's cache, under the mutex that guards
    // it. The map holds a raw pointer, so call this only for an index without an entry: the
    // assignment would drop an existing list without deleting it.
    void fillCache (int padIndex)
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        auto* old = new juce::OwnedArray<ltMidi::ltMidiNote>();
        old->add (new ltMidi::ltMidiNote());
        processor->padNotes[padIndex] = old;
    }

    int flushAsyncCalls()
    {
        // The combo boxes' asynchronous notifications are posted messages.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        return 0;
    }
};

//==============================================================================
TEST_F (InterfaceStateKeeperTest, ClosingAFreshWindowKeepsTheSettingsAndOneContextPerPad)
{
    // Counted before the reset, because pads() needs a living editor.
    const auto numPads = pads().size();
    ASSERT_GT (numPads, 0);
    editor.reset();

    const auto& kept = processor->lastParms;
    ASSERT_TRUE (kept.isValid());
    EXPECT_EQ (kept.getType().toString(), "lastParms");
    EXPECT_EQ (kept.getNumProperties(), 13);
    EXPECT_EQ (kept[keys::last_MidiFileName].toString(), "");
    // With no clip chosen the index is kept as -1, and with no file open the name is kept as an
    // empty string, so the tree has its 13 properties even for an untouched window.
    EXPECT_EQ ((int) kept[keys::last_UserSelectedClipIndex], -1);

    // No pad holds a note and the cache is empty, so there is nothing to snapshot; the pad
    // contexts below are kept all the same.
    EXPECT_TRUE (processor->padNotes.empty());
    EXPECT_FALSE (processor->isPadSnapshotPending);
    EXPECT_TRUE (processor->selectedClipNotes.isEmpty());
    EXPECT_EQ (processor->padContexts.size(), numPads);
    // The processor holds a plain pointer to the window's event model. It must be null once the
    // window is gone, or the processor could call into a destroyed object.
    EXPECT_EQ (processor->editorEventModel, nullptr);
}

TEST_F (InterfaceStateKeeperTest, SettingsPadsAndClipSurviveClosingAndAreRestoredOnce)
{
    // The slicer bar, the toolbar and the grid as a user leaves them.
    bar().padCountBox.combo.setSelectedId (6, juce::dontSendNotification);
    // The false here and dontSendNotification around it keep the change callbacks from running, so
    // the values found after closing must have been read from the widgets themselves.
    bar().offsetBox.setText ("8", false);
    bar().speedCombo.setSelectedId (5, juce::dontSendNotification);
    bar().keyCombo.setSelectedId (3, juce::dontSendNotification);
    bar().modeCombo.setSelectedId (7, juce::dontSendNotification);
    bar().onlySelectedToggle.setToggleState (true, juce::dontSendNotification);
    bar().pedalButton.setToggleState (true, juce::dontSendNotification);
    editor->getToolbar().gridButton.setToggleState (true, juce::dontSendNotification);
    editor->getToolbar().padClickNoSoundButton.setToggleState (true, juce::dontSendNotification);
    // 0.125 is exact in binary, so the float compares equal after being kept as a double.
    grid().quantizeFraction = 0.125f;
    editor->getTrackList().selectedTrack = 2;
    editor->getFileBrowser().currentFilePath = "/songs/tune.mid";

    // Processor flags the next window shows.
    processor->isLoopEnabled = true;
    processor->isArpEnabled = true;
    processor->isHostPlaySync = true;
    processor->isMidiChannelEnabled = true;
    // This flag and playCursorMode are set to false among flags set to true, so a restore that
    // merely switched everything on would fail.
    processor->isMidiEnable = false;
    processor->isListening = true;
    processor->playCursorMode = false;
    processor->padTranspose = -3;
    processor->horizontalZoom = 4.0f;

    // A loaded file: the cache holds entries, two pads hold notes, one was edited.
    fillCache (0);
    // Pad 0 already has a cache entry with one note. Two notes on the pad must give a kept list of
    // two, not three: the entry is replaced, not extended.
    addNote (*pads()[0], 11, 60, 0.0, 96.0);
    addNote (*pads()[0], 12, 64, 96.0, 192.0);
    addNote (*pads()[2], 21, 67, 0.0, 48.0);
    pads()[2]->notes[0]->dEndTime = 72.0; // the edit
    pads()[2]->lengthTicks = 768;
    pads()[2]->key = -2;
    pads()[2]->isMajor = false;
    pads()[2]->isLocked = true;
    pads()[2]->filePath = "/songs/own.mid";
    pads()[2]->isCurrentPad = true;
    pads()[2]->loopStart = 24.0;
    pads()[2]->loopEnd = 48.0;
    // The counterpart of pad 2: it has a path too but is not locked, so its context must come back
    // with an empty path.
    pads()[3]->filePath = "/songs/unlocked.mid";
    processor->selectedClipIndex = 2;
    const auto numPads = pads().size();

    editor.reset();

    // What was kept.
    const auto& kept = processor->lastParms;
    EXPECT_EQ (kept.getNumProperties(), 13);
    EXPECT_EQ (kept[keys::last_MidiFileName].toString(), "/songs/tune.mid");
    EXPECT_EQ ((int) kept[keys::last_UserSelectedClipIndex], 2);
    EXPECT_EQ ((int) kept[keys::last_UserSetPads], 6);
    EXPECT_EQ (kept[keys::last_UserSetOffsets].toString(), "8");
    EXPECT_EQ ((int) kept[keys::last_UserSetSpeed], 5);
    EXPECT_EQ ((int) kept[keys::last_UserSetKey], 3);
    EXPECT_EQ ((int) kept[keys::last_UserSetMode], 7);
    EXPECT_TRUE ((bool) kept[keys::last_UserSetOnly]);
    EXPECT_TRUE ((bool) kept[keys::last_UserSetPedal]);
    EXPECT_TRUE ((bool) kept[keys::last_UserSetGridEnable]);
    EXPECT_DOUBLE_EQ ((double) kept[keys::last_UserSetGridQuantifyRate], 0.125);
    EXPECT_EQ ((int) kept[keys::last_UserSelectedTrackIndex], 2);
    EXPECT_TRUE ((bool) kept[keys::last_UserSetPadClickNoSoundEnable]);

    {
        // The braces end the lock before openEditor runs. A std::mutex is not recursive, so this
        // thread must not still hold it if opening the window locks it again.
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        ASSERT_EQ (processor->padNotes.size(), 2u);
        // Asserted before the entry is read, because operator[] on a map adds a null pointer for a
        // missing key and the next line would dereference it.
        ASSERT_EQ (processor->padNotes.count (0), 1u);
        EXPECT_EQ (processor->padNotes[0]->size(), 2);
        EXPECT_EQ ((*processor->padNotes[0])[1]->id, 12);
        // The note was added with its end at 48 and then moved to 72, so 72 shows that the pad's
        // edited note was kept.
        EXPECT_EQ ((*processor->padNotes[2])[0]->dEndTime, 72.0);
        EXPECT_EQ ((*processor->padNotes[2])[0]->channel, 3);
        EXPECT_TRUE ((*processor->padNotes[2])[0]->isMute);
    }
    EXPECT_TRUE (processor->isPadSnapshotPending);
    // The first value is the pad's lengthTicks and the last its key. The extra parentheses keep
    // the macro from splitting the braced list at its commas.
    EXPECT_EQ (processor->padArrays[2], (juce::Array<int> { 768, 4, 4, 96, 0, -2 }));
    ASSERT_EQ (processor->padContexts.size(), numPads);
    const auto& locked = *processor->padContexts[2];
    EXPECT_EQ (locked.padIndex, 2);
    EXPECT_TRUE (locked.isLocked);
    EXPECT_EQ (locked.filePath, "/songs/own.mid");
    // The pad's isCurrentPad is kept as isActive, and its loopStart and loopEnd as rangeStart and
    // rangeEnd.
    EXPECT_TRUE (locked.isActive);
    EXPECT_EQ (locked.rangeStart, 24.0);
    EXPECT_EQ (locked.rangeEnd, 48.0);
    EXPECT_EQ (locked.lengthTicks, 768);
    EXPECT_TRUE (processor->padContexts[3]->filePath.isEmpty()); // not locked: no path kept
    // Clip 2 was chosen, so the single note with id 21 is pad 2's, with its edited end.
    ASSERT_EQ (processor->selectedClipNotes.size(), 1);
    EXPECT_EQ (processor->selectedClipNotes[0]->id, 21);
    EXPECT_EQ (processor->selectedClipNotes[0]->dEndTime, 72.0);

    // A new window of the same instance.
    openEditor();
    // Lets posted combo box notifications run before the checks, so a late callback that overwrote
    // a restored value would show up here.
    flushAsyncCalls();

    EXPECT_EQ (processor->editorEventModel, static_cast<NoteGridEventModel*> (editor.get()));
    EXPECT_TRUE (editor->getStateKeeper().hasRestored());
    EXPECT_EQ (editor->getFileBrowser().currentFilePath, "/songs/tune.mid");
    // The one kept horizontalZoom has to reach the grid, its note buttons and the timeline alike;
    // otherwise notes and time marks would be drawn at different scales.
    EXPECT_EQ (grid().zoomX, 4.0f);
    EXPECT_EQ (grid().noteButtonManager.zoomX, 4.0f);
    EXPECT_EQ (editor->getTimeline().zoomX, 4.0f);
    EXPECT_EQ (bar().padCountBox.combo.getSelectedId(), 6);
    EXPECT_EQ (bar().speedCombo.getSelectedId(), 5);
    EXPECT_EQ (bar().keyCombo.getSelectedId(), 3);
    EXPECT_EQ (bar().modeCombo.getSelectedId(), 7);
    EXPECT_TRUE (bar().onlySelectedToggle.getToggleState());
    EXPECT_TRUE (bar().pedalButton.getToggleState());
    // The test set only the button, without a notification, so restoring has to carry its state
    // into the processor as well.
    EXPECT_TRUE (processor->isPedalEnabled.load());
    EXPECT_EQ (bar().transposeCombo.getText(), "-3");

    auto& header = editor->getToolbar();
    EXPECT_TRUE (header.gridButton.getToggleState());
    EXPECT_TRUE (grid().gridSnap);
    EXPECT_TRUE (header.loopButton.getToggleState());
    EXPECT_TRUE (grid().isLoopEnabled);
    EXPECT_FALSE (header.midiTriggerButton.getToggleState());
    EXPECT_TRUE (header.arpButton.getToggleState());
    EXPECT_TRUE (header.padClickNoSoundButton.getToggleState());
    EXPECT_TRUE (processor->isPadClickNoSound.load());
    EXPECT_TRUE (grid().isPadClickNoSound);
    EXPECT_TRUE (header.hostSyncButton.getToggleState());
    EXPECT_EQ (grid().quantizeFraction, 0.125f);
    EXPECT_EQ (editor->getTrackList().selectedTrack, 2);
    EXPECT_FALSE (editor->hasHandledFirstFile());
    EXPECT_TRUE (header.midiChannelButton.getToggleState());
    EXPECT_FALSE (header.recordButton.getToggleState());
    EXPECT_TRUE (header.listeningButton.getToggleState());
    EXPECT_FALSE (header.playCursorStyleButton.getToggleState());

    // Restored once: a resize keeps what the user changed in the new window.
    bar().speedCombo.setSelectedId (2, juce::dontSendNotification);
    grid().quantizeFraction = 0.5f;
    // A new size makes JUCE lay the window out again. If that restored a second time, the speed
    // would return from 2 to 5 and the fraction from 0.5 to 0.125.
    editor->setSize (editor->getWidth() + 40, editor->getHeight() + 30);
    EXPECT_EQ (bar().speedCombo.getSelectedId(), 2);
    EXPECT_EQ (grid().quantizeFraction, 0.5f);
}

TEST_F (InterfaceStateKeeperTest, RestoreNeverTurnsThePedalOffAndLoadsTheKeptPicture)
{
    // A picture dropped on the grid earlier, still on disk.
    const auto picture = home.getChildFile ("background.png");
    {
        juce::Image image (juce::Image::RGB, 6, 4, true);
        // The stream must go out of scope before the picture is read, since its destructor writes
        // the buffered bytes to disk.
        juce::FileOutputStream out (picture);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
    processor->droppedImagePath = picture.getFullPathName();

    editor.reset(); // keeps the pedal off and no chosen clip
    // Set only after closing, so the kept toggle says off while the processor says on. Reopening
    // must leave the processor on, although the button shows the kept off.
    processor->isPedalEnabled = true;
    // Clears the image in memory, so a valid one after reopening can only have been loaded from
    // droppedImagePath; its width of 6 identifies it.
    processor->droppedImage = {};
    openEditor();

    EXPECT_TRUE (editor->getStateKeeper().hasRestored());
    EXPECT_TRUE (processor->isPedalEnabled.load());
    EXPECT_FALSE (editor->getSlicerBar().pedalButton.getToggleState());
    EXPECT_FALSE (editor->hasHandledFirstFile()); // kept clip -1: the flag keeps its value
    ASSERT_TRUE (processor->droppedImage.isValid());
    EXPECT_EQ (processor->droppedImage.getWidth(), 6);
}

// The kept picture is a user's file read again at every reopen: damaged since, it must
// neither take the window down nor come back as a picture.
TEST_F (InterfaceStateKeeperTest, KeptPictureDamagedSinceIsLeftOut)
{
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (juce::Image (juce::Image::RGB, 60, 40, true), png));
    const auto picture = home.getChildFile ("background.png");
    // Writes only the first half of the bytes, so the file starts as a PNG but ends early.
    ASSERT_TRUE (picture.replaceWithData (png.getData(), png.getDataSize() / 2));
    processor->droppedImagePath = picture.getFullPathName();

    editor.reset();
    processor->droppedImage = {};
    openEditor();

    // The rest of the restore must complete even though the picture could not be used.
    EXPECT_TRUE (editor->getStateKeeper().hasRestored());
    EXPECT_FALSE (processor->droppedImage.isValid());
}

// Runs the keeper over combinations of cached entries, pad notes, lock and a waiting snapshot. All
// cases share one editor and processor, so each first resets the state the one before it left.
TEST_F (InterfaceStateKeeperTest, PadSnapshotMatrix)
{
    struct Case
    {
        bool cacheFilled, padsHaveNotes, locked, waitingForRestore;
    };

    // The last case: a window closed before the earlier snapshot was restored into its
    // pads, which still hold freshly dealt clips. The earlier snapshot must survive.
    for (const auto& c : { Case { false, false, false, false }, Case { false, true, false, false },
                           Case { true, false, false, false }, Case { true, true, false, false },
                           Case { true, true, true, false }, Case { false, true, true, false },
                           Case { true, true, false, true } })
    {
        // Four digits in the order of the Case fields: the last case, for example, reports as
        // 1101.
        const auto label = juce::String ((int) c.cacheFilled) + juce::String ((int) c.padsHaveNotes)
                           + juce::String ((int) c.locked) + juce::String ((int) c.waitingForRestore);
        // Must come before fillCache, which would otherwise overwrite the pointer left at index 7
        // by an earlier case.
        processor->releaseCache();
        processor->padArrays.clear();
        processor->isPadSnapshotPending = c.waitingForRestore;

        for (auto* pad : pads())
            pad->notes.clear();

        // The cached entry sits at index 7 while the note goes on pad 1, so the key found
        // afterwards tells which way the keeper went: 7 means the old entry stayed, 1 means the
        // cache was rebuilt.
        if (c.cacheFilled)
            fillCache (7);

        if (c.padsHaveNotes)
            addNote (*pads()[1], 31, 50, 0.0, 24.0);

        pads()[1]->isLocked = c.locked;
        pads()[1]->filePath = "/songs/pad1.mid";

        editor->getStateKeeper().keepInterfaceState();

        // Locked only after keepInterfaceState has returned, and released at the end of the pass,
        // before the next one changes the cache.
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        // The flag follows the cache alone: notes on a pad without a cache (0100) leave it false,
        // while a cache without pad notes (1000) sets it.
        EXPECT_EQ (processor->isPadSnapshotPending, c.cacheFilled) << label;

        if (c.cacheFilled && c.padsHaveNotes && ! c.waitingForRestore)
        {
            // The cache is rebuilt from the pads: the old entry goes.
            EXPECT_EQ (processor->padNotes.size(), 1u) << label;
            EXPECT_EQ (processor->padNotes.count (1), 1u) << label;
            EXPECT_EQ (processor->padArrays.count (1), 1u) << label;
        }
        else if (c.cacheFilled)
        {
            // No pad holds a note, or the earlier snapshot waits: the old entries stay.
            EXPECT_EQ (processor->padNotes.size(), 1u) << label;
            EXPECT_EQ (processor->padNotes.count (7), 1u) << label;
            EXPECT_TRUE (processor->padArrays.empty()) << label;
        }
        else
        {
            EXPECT_TRUE (processor->padNotes.empty()) << label;
            EXPECT_TRUE (processor->padArrays.empty()) << label;
        }

        // Contexts are kept in every case.
        ASSERT_EQ (processor->padContexts.size(), pads().size()) << label;
        EXPECT_EQ (processor->padContexts[1]->isLocked, c.locked) << label;
        // The path is set in every case, so whether it is kept depends on the lock alone.
        EXPECT_EQ (processor->padContexts[1]->filePath, c.locked ? "/songs/pad1.mid" : "") << label;
    }
}

TEST_F (InterfaceStateKeeperTest, ZoomedGridComesBackAtTheWidthItsZoomGaveIt)
{
    // A function rather than a reference, because the editor is replaced twice in this test.
    const auto area = [this]() -> ContentsArea& { return editor->getContentsArea(); };

    // Never zoomed: the next window keeps the first width.
    editor.reset();
    openEditor();
    EXPECT_EQ (grid().getWidth(), 1920);
    EXPECT_EQ (grid().zoomX, 2.0f);

    for (int step = 0; step < 3; ++step)
        area().gridViewport.zoomGridStepA (true);

    const auto zoom = grid().zoomX;
    const auto width = grid().getWidth();
    const auto timelineWidth = area().timeline.getWidth();
    ASSERT_GT (width, 1920);
    // Zooming writes the value to the processor at once, before the window closes, which is where
    // the next window finds it.
    ASSERT_EQ (processor->horizontalZoom.load(), zoom);

    editor.reset();
    openEditor();

    EXPECT_EQ (grid().zoomX, zoom);
    EXPECT_EQ (area().gridViewport.zoomX, zoom);
    EXPECT_EQ (editor->zoomX, zoom);
    // Compared exactly with the width the three steps produced, so the restored zoom must also
    // resize the grid and not just set zoomX.
    EXPECT_EQ (grid().getWidth(), width);
    EXPECT_EQ (area().timeline.getWidth(), timelineWidth);

    // Later layouts keep it.
    editor->setSize (editor->getWidth() + 40, editor->getHeight() + 30);
    // The window grew by 40 pixels, but the grid's width depends on its zoom and must not follow.
    EXPECT_EQ (grid().getWidth(), width);
}

TEST_F (InterfaceStateKeeperTest, SecondClosingReplacesTheKeptTreeAsAWhole)
{
    editor.reset();
    // Planted while no window is open. Had the second closing only updated the existing tree, this
    // property would remain and the count would be 14 instead of 13.
    processor->lastParms.setProperty ("stale", 1, nullptr);
    openEditor();
    editor.reset();
    EXPECT_FALSE (processor->lastParms.hasProperty ("stale"));
    EXPECT_EQ (processor->lastParms.getNumProperties(), 13);
}
} // namespace
