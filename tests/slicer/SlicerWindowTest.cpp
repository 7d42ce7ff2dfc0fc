#include "slicer/SlicerHarness.h"
#include "RealWindow.h"
#include "TestMidiFiles.h"
#include "tests/slicer/SlicerPixels.h"

#include <gtest/gtest.h>

/**
    The browser and the pad grid in a real window: a double-click on a song in the
    browser's list deals its first track's clips onto the unlocked pads, whose miniatures
    show their notes.
*/
TEST (SlicerWindowTest, DoubleClickedFileFillsThePadsInARealWindow)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    const auto folder = TestMidiFiles::folder();
    const auto song = TestMidiFiles::song();
    ASSERT_TRUE (song.existsAsFile());

    SlicerHarness h;
    h.editor.setSize (1400, 760);
    h.browser->setBounds (0, 0, 1400, 560);
    h.page.setBounds (0, 560, 1400, 200);
    h.settings.setBounds (0, 0, 1400, 200);

    // Pad 2 is locked with a clip of its own.
    ltMidi::MidiClip own;
    auto* ownNote = own.notes.add (new ltMidi::ltMidiNote());
    ownNote->nKey = 100;
    ownNote->dEndTime = 96;
    h.pad (2)->setMidiClip (&own);
    h.pad (2)->isLocked = true;

    juce::DocumentWindow window ("Clip slicer", juce::Colours::darkgrey, 0, true);
    window.setUsingNativeTitleBar (false);
    window.setContentNonOwned (&h.editor, true);
    window.setTopLeftPosition (10, 10);
    window.setVisible (true);
    RealWindow::pump (300);
    ASSERT_NE (window.getPeer(), nullptr);

    h.browser->fileComponent->setRoot (folder);
    juce::Component* row = nullptr;

    for (int attempt = 0; attempt < 100 && row == nullptr; ++attempt)
    {
        RealWindow::pump (50);
        row = RealWindow::rowFor (*h.browser->fileComponent, song);
    }

    ASSERT_NE (row, nullptr) << "the song is listed";
    RealWindow::pump (100);

    RealWindow::PeerMouse mouse (window);
    mouse.doubleClick (*row, { 20, row->getHeight() / 2 });
    RealWindow::pump (200);

    ASSERT_EQ (h.browser->currentFilePath, song.getFullPathName());
    EXPECT_TRUE (h.browser->openedByUser);
    const auto& clips = *h.browser->midiFile.trackClips.getFirst();
    ASSERT_GT (clips.size(), 2);

    int clip = 0;
    const auto snapshot = window.createComponentSnapshot (window.getLocalBounds());
    RealWindow::savePng (snapshot, "/tmp/korvanta-slicer-window.png");

    for (auto* pad : h.settings.padArea.padsPanel.pads)
    {
        SCOPED_TRACE (pad->padIndex);

        if (pad->isLocked)
        {
            EXPECT_EQ (pad->notes[0]->nKey, 100);
            continue;
        }

        if (clip >= clips.size())
        {
            EXPECT_TRUE (pad->notes.isEmpty());
            continue;
        }

        const auto* expected = clips[clip++];
        ASSERT_EQ (pad->notes.size(), expected->notes.size());
        EXPECT_EQ (pad->notes[0]->nKey, expected->notes[0]->nKey);
        EXPECT_EQ (pad->lengthTicks, expected->lengthTicks);

        const auto image = pad->createComponentSnapshot (pad->getLocalBounds(), true, 1.0f);
        EXPECT_TRUE (SlicerPixels::miniatureShowsNotes (*pad, image));
    }

    window.clearContentComponent();
}

/**
    A pad held by its number key plays and shows its clip, and the release stops it; the
    pad answers its key only while its window is on the desktop.
*/
TEST (SlicerWindowTest, HeldNumberKeyPlaysAndReleaseStops)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    SlicerHarness h;
    ltMidi::MidiClip clip;
    auto* note = clip.notes.add (new ltMidi::ltMidiNote());
    note->nKey = 64;
    note->dEndTime = 96;
    auto& pad = *h.pad (4);
    pad.setMidiClip (&clip);

    // Off the desktop the key does nothing.
    pad.setState (juce::Button::buttonDown);
    pad.setState (juce::Button::buttonNormal);
    EXPECT_TRUE (h.log.empty());

    struct Case { bool silent; juce::StringArray press; };
    const Case cases[] {
        { false, { "queryGridEditable", "setActivePadIndex", "syncHostTempo", "setTicksPerQuarter", "isPadClickSilent",
                   "setPlayCursorX", "playPadNotes", "loadNotesIntoGrid", "setTimeLineMarks", "setLoopRange", "isPadClickSilent" } },
        { true, { "queryGridEditable", "setActivePadIndex", "syncHostTempo", "setTicksPerQuarter", "isPadClickSilent",
                  "loadNotesIntoGrid", "setTimeLineMarks", "setLoopRange", "isPadClickSilent", "setPlayCursorX", "sendPadNotesToEditor" } },
    };

    h.editor.addToDesktop (0);
    h.editor.setVisible (true);
    RealWindow::pump (100);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.silent ? "silent" : "sounding");
        h.clickSilent = c.silent;
        h.log.clear();

        pad.setState (juce::Button::buttonDown);
        EXPECT_EQ (h.slotNames(), c.press);
        EXPECT_TRUE (pad.isKeyPressed);
        EXPECT_TRUE (pad.isCurrentPad);

        h.log.clear();
        pad.setState (juce::Button::buttonNormal);
        EXPECT_EQ (h.slotNames(), (juce::StringArray { "queryGridEditable", "canTriggerPads", "stopPlayback", "requestGridRepaint" }));
        EXPECT_FALSE (pad.isKeyPressed);
    }

    h.editor.removeFromDesktop();
}

/**
    The pad's menu shown on the desktop and chosen from the keyboard: "Lock pad" locks the
    pad; the same choice made after the pads were rebuilt under the open menu does nothing
    to the new pads, and never reaches the deleted one (the sanitized build would stop on
    any use of it).
*/
TEST (SlicerWindowTest, PadMenuChoiceAfterThePadsWereRebuiltDoesNothing)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;
    const RealWindow::DismissMenusOnExit dismissMenus;
    SlicerHarness h;
    RealWindow::TestWindow window ("Pad menu", h.editor, 1600, 900);
    ASSERT_NE (window.getPeer(), nullptr);
    RealWindow::PeerMouse mouse (window);

    const auto steps = RealWindow::downPressesTo (h.pad (0)->buildMenu(), MidiClipButton::lockPadItem);
    ASSERT_GT (steps, 0);

    // Opens pad 0's menu with a right click, runs `meanwhile`, then chooses "Lock pad".
    const auto lockThroughMenu = [&] (const std::function<void()>& meanwhile)
    {
        auto* pad = h.pad (0);
        mouse.drag (*pad, pad->getLocalBounds().getCentre(), {}, juce::ModifierKeys::rightButtonModifier);
        RealWindow::pump (400);   // a menu ignores releases in its first 250 ms

        auto* menuWindow = RealWindow::findOpenMenuWindow();
        ASSERT_NE (menuWindow, nullptr) << "the right click opened the pad's menu";
        meanwhile();

        for (int i = 0; i < steps; ++i)
            menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));

        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        RealWindow::pump (300);
        EXPECT_EQ (RealWindow::findOpenMenuWindow(), nullptr);
    };

    lockThroughMenu ([] {});
    EXPECT_TRUE (h.pad (0)->isLocked) << "the keys choose the lock item";
    h.pad (0)->isLocked = false;

    juce::Component::SafePointer<MidiClipButton> shownFor (h.pad (0));
    lockThroughMenu ([&] { h.settings.bottomArea.padCountBox.combo.setSelectedId (1, juce::sendNotificationSync); });
    EXPECT_EQ (shownFor, nullptr) << "the pads were rebuilt while the menu was open";

    for (auto* pad : h.settings.padArea.padsPanel.pads)
        EXPECT_FALSE (pad->isLocked);
}
