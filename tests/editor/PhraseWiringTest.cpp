/*
 * Works the controls of the editor that EditorFixture builds and checks the state they should
 * change in the window, the processor, the editor's request slot or the config file. JUCE's
 * triggerClick only posts a message, so each such click is followed by a short run of the message
 * loop before its effect is checked; direct calls take effect at once. The phrase library opens
 * only over a shown clip, so the toggle test calls showClip first.
 */
#include "tests/editor/EditorFixture.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "pianoroll/NoteGrid.h"

/** How the editor wires the phrase window, the maker and the channel dialogs. */
class PhraseWiringTest : public EditorFixture
{
protected:
    NoteGrid& grid()
    {
        auto* found = config::utils::findComponentWithIDAs<NoteGrid> (editor.get(), config::componentIds::noteGrid);
        EXPECT_NE (found, nullptr);
        return *found;
    }

    void showClip()
    {
        // The slicer bar's posted start-up notification acts on the pads (and empties the
        // grid, as pad 0 holds nothing); it runs before the clip is shown, as in a window.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        auto* note = clip.add (new ltMidi::ltMidiNote());
        note->id = 7001;
        note->nKey = 60;
        note->dEndTime = 480.0;
        juce::Array<int> params { 0, 4, 4, 3840, 60, 60, 96, 120, 0 };
        grid().loadNotesIntoGrid (clip, params);
    }

    // The grid is handed this array itself, not a temporary, so the notes must outlive showClip.
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
};

TEST_F (PhraseWiringTest, TheLibraryToggleShowsAndHidesTheWindowAndSlidesItInOnce)
{
    auto& window = editor->getPhraseWindow();
    auto& toggle = editor->getToolbar().phraseButton;
    int hints = 0;
    // Counts hint calls over the whole test; the lambda refers to the local counter.
    grid().showNoteHint = [&hints] (juce::Component*) { ++hints; };

    // Without a clip the grid's hint is all that happens.
    grid().togglePhraseLibrary();
    EXPECT_EQ (hints, 1);
    EXPECT_FALSE (window.isVisible());

    showClip();
    toggle.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (toggle.getToggleState());
    // The pager counts phrases and figures together: 5 phrases and 2 figures would give a total of
    // 7.
    EXPECT_EQ (window.pager.total, window.phrasePanel.phrases.size() + window.phrasePanel.figures.size());
    EXPECT_TRUE (editor->getPhraseBindings().phraseWindowSlidIn);

    grid().togglePhraseLibrary();
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (toggle.getToggleState());

    grid().togglePhraseLibrary();
    EXPECT_TRUE (window.isVisible());
    // One hint before the clip plus one for each of the three toggles after it, so hiding counts
    // as well: 1 + 3 = 4.
    EXPECT_EQ (hints, 4);
}

TEST_F (PhraseWiringTest, WindowAndDialogTogglesReachTheProcessor)
{
    auto& window = editor->getPhraseWindow();

    struct Case { const char* why; std::function<void()> act; std::function<bool()> flag; };
    // Where a flag joins two conditions with &&, the processor and the panel or dialog must both
    // have changed. All cases share one editor, so no act may set the flag of a later case.
    const Case cases[] {
        { "the apply-rhythm button", [&] { window.applyRhythmButton.triggerClick(); }, [&] { return processor->applyPhraseRhythm; } },
        { "the delete question's \"Dont show again.\"", [&] { window.phrasePanel.onDontAskAgainChanged (true); },
          [&] { return processor->skipPhraseDeleteConfirm && window.phrasePanel.isDeleteConfirmSkipped(); } },
        { "the note-channel dialog's name switch",
          [&] { editor->getNoteChannelDialog().modeSwitch.setToggleState (true, juce::sendNotificationSync); },
          [&] { return processor->useArcNamesForChannel && editor->getNoteChannelDialog().isArcNameMode(); } },
        { "the toolbar's per-note channel toggle", [&] { editor->getToolbar().midiChannelButton.triggerClick(); },
          [&] { return processor->isMidiChannelEnabled.load(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FALSE (c.flag());
        c.act();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_TRUE (c.flag());
    }

    // The panel requests leave through the editor's own slot.
    juce::Array<std::pair<int, bool>> requests;
    // Records requests in order of arrival, with the panel as an int so that pairs compare simply;
    // the text argument is ignored.
    editor->requestShowPanel = [&requests] (NoteGridEventModel::ComponentName panel, bool shown, juce::String)
    { requests.add ({ (int) panel, shown }); };

    window.channelMapButton.triggerClick();
    // Delivers the first click before the second is posted, which keeps the indices below fixed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    editor->getNoteChannelDialog().mapButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    editor->getPhraseMaker().onClose();

    using Panel = NoteGridEventModel::ComponentName;
    ASSERT_EQ (requests.size(), 3);
    // The window's button asks for whatever its toggle state is after the click, while the
    // dialog's button asks to show and the maker's close asks to hide.
    EXPECT_EQ (requests[0], std::make_pair ((int) Panel::ChannelMapPanel, window.channelMapButton.getToggleState()));
    EXPECT_EQ (requests[1], std::make_pair ((int) Panel::ChannelMapPanel, true));
    EXPECT_EQ (requests[2], std::make_pair ((int) Panel::MakePhrasePanel, false));
}

TEST_F (PhraseWiringTest, ClosingAChangedChannelMapWritesConfigXml)
{
    auto& dialog = editor->getChannelMapDialog();
    const juce::File config (editor->configFilePath);
    ASSERT_TRUE (config.existsAsFile());
    const auto untouched = config.loadFileAsString();

    dialog.setVisible (true);
    dialog.closeButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (config.loadFileAsString(), untouched) << "an untouched map is not written";

    dialog.setVisible (true);
    // Box 7 belongs to Legato and its item ID is the channel itself. The synchronous notification
    // lets the change handler run before the close click.
    dialog.channelBoxes[7]->setSelectedId (9, juce::sendNotificationSync);
    dialog.closeButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (editor->getChannelMapByArc ("Legato"), 9);
    // Parses the file afresh, so this checks what reached the disk, not the editor's map in
    // memory.
    const auto written = juce::XmlDocument::parse (config);
    ASSERT_NE (written, nullptr);
    auto* map = written->getChildByName ("phraseChannelMap");
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->getChildByName ("Legato")->getIntAttribute ("channel"), 9);
}
