#include "RealWindow.h"
#include "TestMidiFiles.h"
#include "editor/EditorFixture.h"
#include "pianoroll/NoteGrid.h"

#include <gtest/gtest.h>

#include <map>

/**
    The user's main road in the real editor in a real window: a multi-track file chosen in
    the browser fills the pads and the track list; a pad pressed with the mouse shows its
    clip in the grid and the processor plays it; another track is chosen in the track list.
    Screenshots of each stage are saved under /tmp for a person to look at.
*/
class MainRoadTest : public EditorFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    /** The multi-track song the user opens, and its folder. */
    static juce::File songFolder() { return TestMidiFiles::folder(); }
    static juce::File songFile() { return TestMidiFiles::song(); }

    void snapshot (juce::Component& window, const char* path)
    {
        RealWindow::savePng (window.createComponentSnapshot (window.getLocalBounds()), path);
    }

    /** Runs `count` audio blocks and returns each note-on as (block, key), checking that
        it comes at sample 0. */
    std::multimap<int, int> runBlocks (int count, int& noteOffs)
    {
        std::multimap<int, int> noteOns;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int block = 0; block < count; ++block)
        {
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                const auto message = metadata.getMessage();

                if (message.isNoteOn())
                {
                    EXPECT_EQ (metadata.samplePosition, 0);
                    noteOns.emplace (block, message.getNoteNumber());
                }
                else if (message.isNoteOff())
                {
                    ++noteOffs;
                }
            }
        }

        return noteOns;
    }
};

TEST_F (MainRoadTest, FileToPadsToGridToMidiAndAnotherTrack)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    const auto folder = songFolder();
    const auto song = songFile();
    ASSERT_TRUE (song.existsAsFile());

    processor->prepareToPlay (sampleRate, blockSize);
    RealWindow::TestWindow window ("Korvanta", *editor, 1200, 700);
    ASSERT_NE (window.getPeer(), nullptr);
    RealWindow::PeerMouse mouse (window);

    // 0. The piano-menu button sits in the grid viewport's top right-hand corner from the
    // first layout on, not over the page's top panel.
    const auto menuButton = editor->getToolMenuButton().getScreenBounds();
    const auto viewportArea = editor->getGridViewport().getScreenBounds();
    EXPECT_TRUE (viewportArea.contains (menuButton));
    EXPECT_EQ (menuButton.getY(), viewportArea.getY() + 5);
    RealWindow::pump (100);
    snapshot (window, "/tmp/korvanta-main-road-0-opened.png");

    // The instance's first window opens the demo file from the data folder.
    auto& browser = editor->getFileBrowser();
    const auto demo = HostVars::getDataFolder().getChildFile ("demo.mid");
    ASSERT_TRUE (demo.existsAsFile());

    // The start-up work (demo file, then the pad restore it posts) is over before the user acts.
    for (int attempt = 0; attempt < 100 && (browser.currentFilePath != demo.getFullPathName()
                                            || editor->getFileLoading().isPadRestorePending());
         ++attempt)
        RealWindow::pump (50);

    EXPECT_EQ (browser.currentFilePath, demo.getFullPathName());
    EXPECT_TRUE (processor->isDemoFileScheduled);

    // 1. The browser's list, a double-click on the song.
    browser.fileComponent->setRoot (folder);
    juce::Component* row = nullptr;

    for (int attempt = 0; attempt < 100 && row == nullptr; ++attempt)
    {
        RealWindow::pump (50);
        row = RealWindow::rowFor (*browser.fileComponent, song);
    }

    ASSERT_NE (row, nullptr) << "the song is listed";
    RealWindow::pump (100);
    mouse.doubleClick (*row, { 20, row->getHeight() / 2 });
    RealWindow::pump (200);

    ASSERT_EQ (browser.currentFilePath, song.getFullPathName());
    EXPECT_EQ (editor->getFooter().messageLabel.getText(), text ("41"));
    const auto& tracks = browser.midiFile.trackClips;
    ASSERT_GE (tracks.size(), 2) << "a multi-track file";

    auto& pads = editor->getPadPanel().pads;
    const auto& firstTrack = *tracks.getFirst();
    ASSERT_GE (firstTrack.size(), 2);
    EXPECT_EQ (pads[0]->notes.size(), firstTrack[0]->notes.size());
    EXPECT_EQ (pads[1]->notes.size(), firstTrack[1]->notes.size());
    EXPECT_EQ (editor->getTrackList().panel.pads.size(), tracks.size());
    EXPECT_FALSE (editor->isPadTriggerHeld());
    snapshot (window, "/tmp/korvanta-main-road-1-file.png");

    // 2. A press on pad 1: its clip in the grid, its notes played.
    auto& pad = *pads[1];
    const auto centre = pad.getLocalBounds().getCentre();
    mouse.send (pad, centre, {});
    mouse.send (pad, centre, juce::ModifierKeys::leftButtonModifier);

    auto& grid = editor->getNoteGrid();
    EXPECT_EQ (grid.params[0], 1);
    EXPECT_EQ (processor->selectedClipIndex, 1);
    ASSERT_EQ (grid.noteButtonManager.buttons.size(), pad.notes.size());

    for (auto* button : grid.noteButtonManager.buttons)
        EXPECT_TRUE (button->isShowing());

    snapshot (window, "/tmp/korvanta-main-road-2-pad.png");

    const auto secondsPerTick = 60.0 / (processor->bpm.load() * pad.ticksPerQuarter) / processor->playSpeed.load();
    const auto blockSeconds = blockSize / sampleRate;
    std::multimap<int, int> expected;
    double lastStart = 0.0;

    for (const auto* note : pad.notes)
    {
        if (note->isMute)
            continue;

        const auto start = note->dStartTime * secondsPerTick;
        lastStart = juce::jmax (lastStart, start);
        // The first block whose end reaches the note's start.
        expected.emplace (juce::jmax (0, (int) std::ceil (start / blockSeconds - 1.0e-9) - 1), note->nKey);
    }

    int noteOffs = 0;
    const auto playing = processor->offlineNotes.size();
    const auto cursorX = processor->playCursorX.load();
    const auto noteOns = runBlocks ((int) std::ceil (lastStart / blockSeconds) + 2, noteOffs);
    EXPECT_EQ (noteOns, expected) << "playing " << playing << ", cursor x " << cursorX << ", clip length "
                                  << processor->clipLengthTicks.load() << ", ticks per quarter "
                                  << processor->ticksPerQuarter.load() << ", sample rate " << processor->sampleRate.load();

    // Letting go stops the pad: every note still sounding gets its note-off.
    mouse.send (pad, centre, {});
    runBlocks (2, noteOffs);
    EXPECT_EQ (noteOffs, (int) expected.size());

    // 3. Another track from the track list: the pads take its clips.
    auto& trackPads = editor->getTrackList().panel.pads;
    ASSERT_GE (trackPads.size(), 2);
    mouse.send (*trackPads[1], trackPads[1]->getLocalBounds().getCentre(), {});
    mouse.send (*trackPads[1], trackPads[1]->getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    mouse.send (*trackPads[1], trackPads[1]->getLocalBounds().getCentre(), {});
    RealWindow::pump (200);

    EXPECT_EQ (browser.midiFile.selectedTrack, 1);
    EXPECT_EQ (editor->getTrackList().selectedTrack, 1);
    const auto& secondTrack = *tracks[1];
    ASSERT_FALSE (secondTrack.isEmpty());
    EXPECT_EQ (pads[0]->notes.size(), secondTrack[0]->notes.size());
    EXPECT_EQ (pads[0]->notes.getFirst()->nKey, secondTrack[0]->notes.getFirst()->nKey);

    // The grid still shows pad 1, now with the other track's clip.
    EXPECT_EQ (grid.currentNotes, pad.notes.isEmpty() ? nullptr : &pad.notes);
    EXPECT_EQ (grid.noteButtonManager.buttons.size(), pad.notes.size());
    snapshot (window, "/tmp/korvanta-main-road-3-track.png");

    processor->releaseResources();
}

/** The demo file is for an empty browser: a file opened before the window's start-up work
    ran (here before the window is on screen at all) stays open. */
TEST_F (MainRoadTest, AFileOpenedWhileTheWindowComesUpIsNotReplacedByTheDemo)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    const auto song = songFile();
    ASSERT_TRUE (song.existsAsFile());
    ASSERT_TRUE (HostVars::getDataFolder().getChildFile ("demo.mid").existsAsFile());

    auto& browser = editor->getFileBrowser();
    browser.openMidiFile (song);
    ASSERT_EQ (browser.currentFilePath, song.getFullPathName());
    RealWindow::TestWindow window ("Korvanta", *editor, 1200, 700);

    for (int attempt = 0; attempt < 200 && (! processor->isDemoFileScheduled || editor->getFileLoading().isStartUpPending());
         ++attempt)
        RealWindow::pump (50);

    ASSERT_TRUE (processor->isDemoFileScheduled);
    ASSERT_FALSE (editor->getFileLoading().isStartUpPending());

    EXPECT_EQ (browser.currentFilePath, song.getFullPathName());
    const auto& firstClip = *browser.midiFile.trackClips.getFirst()->getFirst();
    EXPECT_EQ (editor->getPadPanel().pads[0]->notes.size(), firstClip.notes.size());
}

/** A broken file: the footer says so and the loaded file stays. */
TEST_F (MainRoadTest, BrokenFileIsReportedAndLosesNothing)
{
    const auto song = songFile();
    const auto broken = TestMidiFiles::badHeaderChunk();
    ASSERT_TRUE (broken.existsAsFile());

    auto& browser = editor->getFileBrowser();
    browser.openMidiFile (song);
    auto& pads = editor->getPadPanel().pads;
    const auto notesBefore = pads[0]->notes.size();
    ASSERT_GT (notesBefore, 0);

    browser.openMidiFile (broken);
    EXPECT_EQ (editor->getFooter().messageLabel.getText(), text ("64") + broken.getFullPathName());
    EXPECT_EQ (browser.currentFilePath, song.getFullPathName());
    EXPECT_EQ (pads[0]->notes.size(), notesBefore);
}

/**
    A later window of the same plug-in instance: it points the browser at the folder of the
    last file, opens that file again and, since the user did not open it, refills the pads
    from what the processor kept and shows the kept pad in the grid.
*/
TEST_F (MainRoadTest, LaterWindowReopensTheKeptFileAndRestoresThePads)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    const auto folder = songFolder();
    const auto song = songFile();

    editor->getFileBrowser().openMidiFile (song);
    EXPECT_EQ (processor->browserSelectedFile, song.getFullPathName());
    EXPECT_EQ (processor->browserRootFolder, folder.getFullPathName());

    // What the closing window kept: pad 0's notes and the pad shown in the grid. The demo
    // file belongs to the instance's first window only.
    editor.reset();
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->releaseCache();
        auto* kept = new juce::OwnedArray<ltMidi::ltMidiNote>();
        auto* note = kept->add (new ltMidi::ltMidiNote());
        note->nKey = 99;
        note->dEndTime = 96.0;
        processor->padNotes[0] = kept;
    }
    processor->isPadSnapshotPending = true;
    processor->selectedClipIndex = 0;
    processor->gridClipParams = { 0, 4, 4, 384, 99, 99, 96, 120, 0 };
    processor->isDemoFileScheduled = true;

    openEditor();
    RealWindow::TestWindow window ("Korvanta", *editor, 1200, 700);

    for (int attempt = 0; attempt < 60 && processor->isPadSnapshotPending; ++attempt)
        RealWindow::pump (50);

    auto& browser = editor->getFileBrowser();
    EXPECT_EQ (browser.currentFilePath, song.getFullPathName());
    EXPECT_EQ (browser.fileComponent->getRoot(), folder);
    EXPECT_FALSE (browser.openedByUser);
    EXPECT_TRUE (editor->hasHandledFirstFile());
    EXPECT_FALSE (processor->isPadSnapshotPending);

    auto& pads = editor->getPadPanel().pads;
    ASSERT_EQ (pads[0]->notes.size(), 1);
    EXPECT_EQ (pads[0]->notes[0]->nKey, 99);
    EXPECT_TRUE (pads[0]->isCurrentPad);
    EXPECT_FALSE (pads[1]->notes.isEmpty()) << "pads the snapshot does not hold keep the file's clips";

    auto& grid = editor->getNoteGrid();
    EXPECT_EQ (grid.params[0], 0);
    EXPECT_EQ (grid.noteButtonManager.buttons.size(), 1);
    RealWindow::savePng (window.createComponentSnapshot (window.getLocalBounds()), "/tmp/korvanta-main-road-4-reopened.png");
}

/** The track chosen in the track list comes back with the window: the browser reopens the
    kept file on that track, the track list highlights it and later dealing uses it. */
TEST_F (MainRoadTest, LaterWindowShowsTheTrackTheUserHadChosen)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    const auto song = songFile();

    editor->getFileBrowser().openMidiFile (song);
    // What a click on the second track pad raises.
    NoteGridEventModel::callIfBound (editor->getTrackList().onTrackPadToggled, 1);
    NoteGridEventModel::callIfBound (editor->getTrackList().onTrackPadClicked, 1);
    ASSERT_EQ (editor->getFileBrowser().midiFile.selectedTrack, 1);
    ASSERT_EQ (editor->getTrackList().selectedTrack, 1);

    editor.reset();
    processor->isDemoFileScheduled = true; // the demo file belongs to the instance's first window only
    openEditor();
    RealWindow::TestWindow window ("Korvanta", *editor, 1200, 700);
    auto& browser = editor->getFileBrowser();

    for (int attempt = 0; attempt < 100 && (browser.midiFile.trackClips.isEmpty() || editor->getFileLoading().isPadRestorePending());
         ++attempt)
        RealWindow::pump (50);

    EXPECT_EQ (browser.currentFilePath, song.getFullPathName());
    EXPECT_EQ (browser.midiFile.selectedTrack, 1);
    EXPECT_EQ (editor->getTrackList().selectedTrack, 1);
    auto& trackPads = editor->getTrackList().panel.pads;
    ASSERT_GE (trackPads.size(), 2);
    EXPECT_FALSE (trackPads[0]->isSelected);
    EXPECT_TRUE (trackPads[1]->isSelected);

    // A new bar count deals the clips again: from the chosen track.
    NoteGridEventModel::callIfBound (browser.onBarsPerClipChanged, 1);
    const auto& secondTrack = *browser.midiFile.trackClips[1];
    auto& pads = editor->getPadPanel().pads;
    ASSERT_FALSE (pads[0]->notes.isEmpty());
    EXPECT_EQ (pads[0]->notes.getFirst()->nKey, secondTrack[0]->notes.getFirst()->nKey);
    snapshot (window, "/tmp/korvanta-main-road-5-track-kept.png");
}
