/*
 * Copies the window's settings into a value tree held by the processor when the editor closes, and
 * puts them back into the controls of a later editor. Closing runs under the pad-snapshot lock and
 * takes the note-list lock just to detach the editor's record. Restoring draws on two sources: the
 * kept tree, and the processor's own flags, which outlive the window by themselves. Controls set
 * quietly do not run their handlers, so the matching processor or grid value is written beside
 * them where it is needed.
 */
#include "editor/InterfaceStateKeeper.h"

#include "core/ConfigFile.h"
#include "core/MidiRecorder.h"
#include "core/PluginProcessor.h"
#include "core/UserPictureDecoder.h"
#include "editor/Header.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/MidiClipButton.h"
#include "slicer/PianoSrollSettingPanelBottomArea.h"

namespace keys = config::file;

namespace
{
/** Sets a toggle so that its click handler runs when the state changes. */
void setWithClick (juce::Button& button, bool on)
{
    button.setToggleState (on, juce::sendNotification);
}

void setQuietly (juce::Button& button, bool on)
{
    button.setToggleState (on, juce::dontSendNotification);
}
} // namespace

InterfaceStateKeeper::InterfaceStateKeeper (PalvestrumAudioProcessor& processorToUse, InterfaceStateKeeperContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
}

//==============================================================================
void InterfaceStateKeeper::keepInterfaceState()
{
    // This mutex is the outer one and offlineNotesMutex is taken inside it; keep that order. A
    // std::mutex is not recursive, so the context calls below must not lock it again.
    const std::lock_guard<std::mutex> lock (context.padSnapshotMutex());

    writeKeptSettings();
    context.snapshotPadsLocked();
    context.savePadContexts();

    {
        const std::lock_guard<std::mutex> listLock (processor.offlineNotesMutex);
        // Detaches this editor's own record only; a pointer that already names another record is
        // left alone.
        if (processor.editorEventModel == &context.editorRecord())
            processor.editorEventModel = nullptr;
    }

    keepSelectedClipNotes();
}

void InterfaceStateKeeper::writeKeptSettings()
{
    juce::ValueTree kept (keys::lastParms);
    auto* bar = context.findSlicerBar();
    auto& header = context.toolbar();
    auto* grid = context.findNoteGrid();

    const auto idOf = [] (const juce::ComboBox& box) { return box.getSelectedId(); };

    kept.setProperty (keys::last_MidiFileName, context.browserFilePath(), nullptr);
    kept.setProperty (keys::last_UserSelectedClipIndex, (int) processor.selectedClipIndex, nullptr);
    // Without a slicer bar the entry is 0, which a JUCE combo box treats as no selection, so
    // restoring it selects nothing.
    kept.setProperty (keys::last_UserSetPads, bar != nullptr ? idOf (bar->padCountBox.combo) : 0, nullptr);
    kept.setProperty (keys::last_UserSetOffsets, bar != nullptr ? bar->offsetBox.getText() : juce::String(), nullptr);
    kept.setProperty (keys::last_UserSetSpeed, bar != nullptr ? idOf (bar->speedCombo) : 0, nullptr);
    kept.setProperty (keys::last_UserSetKey, bar != nullptr ? idOf (bar->keyCombo) : 0, nullptr);
    kept.setProperty (keys::last_UserSetMode, bar != nullptr ? idOf (bar->modeCombo) : 0, nullptr);
    kept.setProperty (keys::last_UserSetOnly, bar != nullptr && bar->onlySelectedToggle.getToggleState(), nullptr);
    kept.setProperty (keys::last_UserSetPedal, bar != nullptr && bar->pedalButton.getToggleState(), nullptr);
    kept.setProperty (keys::last_UserSetGridEnable, header.gridButton.getToggleState(), nullptr);
    // juce::var has no float type, so the fraction is widened to double here and narrowed again in
    // restoreToolbar(), which gives back the same float.
    kept.setProperty (keys::last_UserSetGridQuantifyRate, grid != nullptr ? (double) grid->quantizeFraction : 0.0, nullptr);
    kept.setProperty (keys::last_UserSelectedTrackIndex, context.selectedTrack(), nullptr);
    kept.setProperty (keys::last_UserSetPadClickNoSoundEnable, header.padClickNoSoundButton.getToggleState(), nullptr);

    // Replaces the whole tree, so no property of an earlier closing survives. Its validity is what
    // restoreOnce() tests for.
    processor.lastParms = kept;
}

void InterfaceStateKeeper::keepSelectedClipNotes()
{
    for (auto* pad : context.findPads())
    {
        if (pad->padIndex != processor.selectedClipIndex)
            continue;

        // The list is emptied only once the matching pad is found: without a match the earlier
        // notes stay. Each note is copied, so the kept list does not depend on the pad's own
        // objects.
        processor.selectedClipNotes.clear();
        for (auto* note : pad->notes)
            processor.selectedClipNotes.add (new ltMidi::ltMidiNote (*note));
    }
}

//==============================================================================
void InterfaceStateKeeper::restoreOnce()
{
    const juce::MessageManagerLock lock;

    // Without a kept tree nothing is touched, not even `restored`, so a later layout can still do
    // the restore.
    if (! processor.lastParms.isValid())
        return;

    {
        // The record is handed to the audio thread only once the constructor has bound it
        // (the first layout runs inside the constructor): until then it stays unpublished.
        const std::lock_guard<std::mutex> listLock (processor.offlineNotesMutex);
        if (processor.editorEventModel != nullptr)
            processor.editorEventModel = &context.editorRecord();

        processor.isEditorClosing = false;
    }

    if (restored)
        return;

    // Set before the controls are touched, because their notifications could cause another layout,
    // which would otherwise start a second restore.
    restored = true;
    restoreControls (processor.lastParms);

    const juce::File picture (processor.droppedImagePath);
    // A relative path is refused, since the file it names would depend on the working directory.
    if (processor.droppedImagePath.isNotEmpty() && juce::File::isAbsolutePath (processor.droppedImagePath)
        && picture.existsAsFile())
    {
        // The kept path names a user's file, which may have changed since: it goes
        // through the same decoder as a drop, and a file that no longer decodes is left out.
        const auto decoded = UserPictureDecoder::load (picture);
        if (decoded.isValid())
            processor.droppedImage = decoded.image;
    }
}

void InterfaceStateKeeper::restoreControls (const juce::ValueTree& kept)
{
    context.browserFilePath() = kept[keys::last_MidiFileName].toString();
    context.setGridZoomX (processor.horizontalZoom.load());

    restoreSlicerBar (kept);
    restoreToolbar (kept);
}

void InterfaceStateKeeper::restoreSlicerBar (const juce::ValueTree& kept)
{
    auto* bar = context.findSlicerBar();
    if (bar == nullptr)
        return;

    // The value comes from the processor's flag, not from the kept tree.
    setWithClick (bar->allClipsToggle, processor.isKeyMatchEnabled.load());
    // The pad count notifies synchronously, so its listeners have run before the next setting is
    // applied. The three combo boxes after it notify from the message loop, once the whole restore
    // has returned.
    bar->padCountBox.combo.setSelectedId ((int) kept[keys::last_UserSetPads], juce::sendNotification);
    bar->speedCombo.setSelectedId ((int) kept[keys::last_UserSetSpeed], juce::sendNotificationAsync);
    bar->keyCombo.setSelectedId ((int) kept[keys::last_UserSetKey], juce::sendNotificationAsync);
    bar->modeCombo.setSelectedId ((int) kept[keys::last_UserSetMode], juce::sendNotificationAsync);
    setWithClick (bar->onlySelectedToggle, (bool) kept[keys::last_UserSetOnly]);

    // The pedal and the grid snap are only ever turned on by a restore, never off.
    if ((bool) kept[keys::last_UserSetPedal])
    {
        // The handler does not run for a quiet change, so the processor's flag is set by hand on
        // the next line.
        setQuietly (bar->pedalButton, true);
        processor.isPedalEnabled = true;
    }
}

void InterfaceStateKeeper::restoreToolbar (const juce::ValueTree& kept)
{
    auto& header = context.toolbar();
    auto* grid = context.findNoteGrid();
    auto* bar = context.findSlicerBar();

    if ((bool) kept[keys::last_UserSetGridEnable])
    {
        setQuietly (header.gridButton, true);
        if (grid != nullptr)
            grid->gridSnap = true;
    }

    setQuietly (header.loopButton, processor.isLoopEnabled.load());
    // The grid holds its own copy of the loop flag, which the quiet button change above does not
    // reach.
    if (grid != nullptr)
        grid->isLoopEnabled = processor.isLoopEnabled.load();

    setQuietly (header.midiTriggerButton, processor.isMidiEnable.load());
    setQuietly (header.arpButton, processor.isArpEnabled.load());

    const bool silentPads = kept[keys::last_UserSetPadClickNoSoundEnable];
    setQuietly (header.padClickNoSoundButton, silentPads);
    // Button, processor and grid each hold this setting; all three are written together so that
    // they agree.
    processor.isPadClickNoSound = silentPads;
    if (grid != nullptr)
        grid->isPadClickNoSound = silentPads;

    setQuietly (header.hostSyncButton, processor.isHostPlaySync.load());

    if (grid != nullptr)
        grid->quantizeFraction = (float) (double) kept[keys::last_UserSetGridQuantifyRate];

    // The browser reopens the kept file with this track (when the file still has it), so
    // the pads and the track list show the track the user had chosen.
    context.selectedTrack() = (int) kept[keys::last_UserSelectedTrackIndex];
    context.browserTrack() = context.selectedTrack();

    // An index of -1 leaves the flag as it is; any other kept index lets the first announced file
    // bring the pads back.
    if ((int) kept[keys::last_UserSelectedClipIndex] != -1)
        context.firstFileHandled() = false;

    // Unlike the other toolbar buttons here, this toggle notifies, so its click handler runs if
    // the state changes.
    setWithClick (header.sanFenSunYiToggle, processor.isSanFenSunYiEnabled.load());

    // Quiet, because the processor already holds the transpose and only the display has to catch
    // up.
    if (bar != nullptr)
        bar->transposeCombo.setText (juce::String (processor.padTranspose.load()), juce::dontSendNotification);

    setQuietly (header.midiChannelButton, processor.isMidiChannelEnabled.load());
    // The button lights for the recording state alone; a missing recorder or another state leaves
    // it off.
    setQuietly (header.recordButton, processor.recMidiRecorder != nullptr
                                         && processor.recMidiRecorder->state.load() == MidiRecorder::recordingState);
    setQuietly (header.listeningButton, processor.isListening);
    setQuietly (header.playCursorStyleButton, processor.playCursorMode);
}
