#include "tests/MidiBufferText.h"
#include "tests/RealWindow.h"
#include "tests/TestMidiFiles.h"
#include "tests/editor/EditorFixture.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/InterfaceText.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/createTagPanel.h"
#include "phrase/phrasePad2.h"
#include "phrase/tagTextButton.h"
#include "phrase/sqliteManager.h"
#include "phrase/userTagPanel.h"
#include "pianoroll/NoteGrid.h"
#include "pianoroll/NoteGridContextMenu.h"
#include "slicer/MidiClipButton.h"

#include <set>

/**
    The phrase maker on the real editor in a real window, driven by the mouse: notes of a
    song's clip become a new figure with a feel, a meter and a user tag; the phrase window
    then finds it by those tags and its title, previews it as MIDI from the audio block and
    inserts it onto another note, which Ctrl+Z takes back.
*/
class PhraseMakerRoadTest : public EditorFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        EditorFixture::SetUp();
        prepareProcessor (sampleRate, blockSize);
        window = std::make_unique<RealWindow::TestWindow> ("phrase maker road", *editor, 1200, 700);
        mouse = std::make_unique<RealWindow::PeerMouse> (*window);
        grid = config::utils::findComponentWithIDAs<NoteGrid> (editor.get(), config::componentIds::noteGrid);
        ASSERT_NE (grid, nullptr);
        editor->showBubbleMessage = [this] (juce::Component*, juce::String message) { bubbles.add (message); };
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        mouse.reset();
        window.reset();
        processor->releaseResources();
        EditorFixture::TearDown();
    }

    void click (juce::Component& target, juce::ModifierKeys held = {}, juce::Point<int> at = { -1, -1 })
    {
        if (at.x < 0)
            at = target.getLocalBounds().getCentre();

        // Keys held during the click are the keyboard's state, as JUCE reads it; each click
        // stands alone, never the second half of a double click.
        juce::ModifierKeys::currentModifiers = held;
        mouse->drag (target, at, {}, held.withFlags (juce::ModifierKeys::leftButtonModifier));
        juce::ModifierKeys::currentModifiers = {};
        RealWindow::pump (30);
    }

    /** Opens a combo box's list with the mouse and picks the item from the keyboard. */
    void choose (juce::ComboBox& box, int itemId)
    {
        click (box);
        RealWindow::pump (300);
        auto* menuWindow = RealWindow::findOpenMenuWindow();
        ASSERT_NE (menuWindow, nullptr) << "the box's list opened";

        const auto current = box.getSelectedItemIndex();
        const auto wanted = box.indexOfItemId (itemId);

        for (int i = current; i < wanted; ++i)
            menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        for (int i = current; i > wanted; --i)
            menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::upKey));

        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        RealWindow::pump (300);
        ASSERT_EQ (box.getSelectedId(), itemId);
    }

    void typeInto (juce::TextEditor& field, const juce::String& text)
    {
        click (field);
        field.selectAll();

        for (auto c : text)
            field.keyPressed (juce::KeyPress (0, {}, c));

        RealWindow::pump (50);
    }

    void snapshot (const char* name)
    {
        RealWindow::pump (100);
        RealWindow::savePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                             (juce::String ("/tmp/korvanta_maker_road_") + name + ".png").toRawUTF8());
    }

    NoteButton* visibleButton (int index)
    {
        auto* button = grid->noteButtonManager.buttons[index];

        if (auto* view = grid->findParentComponentOfClass<juce::Viewport>(); view != nullptr && button != nullptr)
        {
            view->setViewPosition (juce::jmax (0, button->getX() - 40), juce::jmax (0, button->getY() - 100));
            RealWindow::pump (50);
        }

        return button;
    }

    static ltPhrase::tagTextButton* tagButton (const juce::OwnedArray<ltPhrase::tagTextButton>& buttons, int tagId)
    {
        for (auto* b : buttons)
            if (b->tag.id == tagId)
                return b;

        return nullptr;
    }

    /** A place in the grid's visible area where no note lies; (-1, -1) when none is found. */
    juce::Point<int> emptyGridPoint()
    {
        auto* view = grid->findParentComponentOfClass<juce::Viewport>();

        if (view == nullptr)
            return { -1, -1 };

        const auto area = view->getViewArea().reduced (10);

        for (int y = area.getY(); y < area.getBottom(); y += 7)
            for (int x = area.getX(); x < area.getRight(); x += 13)
                if (grid->getComponentAt (juce::Point<int> (x, y)) == grid)
                    return { x, y };

        return { -1, -1 };
    }

    std::set<int> noteOnKeysOfNextBlocks (int blocks)
    {
        std::set<int> keys;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int i = 0; i < blocks; ++i)
        {
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            for (const auto event : midi)
                if (const auto message = event.getMessage(); message.isNoteOn())
                    keys.insert (message.getNoteNumber());
        }

        return keys;
    }

    RealWindow::TolerantXErrors xErrors;
    std::unique_ptr<RealWindow::TestWindow> window;
    std::unique_ptr<RealWindow::PeerMouse> mouse;
    NoteGrid* grid = nullptr;
    juce::StringArray bubbles;
};

TEST_F (PhraseMakerRoadTest, MakeAFigureFindItPreviewItAndInsertIt)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::DismissMenusOnExit menuCloser;

    // A song's clip on the grid: the file opened, its fullest pad pressed.
    const auto song = TestMidiFiles::song();
    ASSERT_TRUE (song.existsAsFile());
    editor->getFileBrowser().openMidiFile (song);
    RealWindow::pump (200);
    auto& pads = editor->getPadPanel().pads;
    ASSERT_GE (pads.size(), 2);
    auto* fullest = pads[0];
    for (auto* candidate : pads)
        if (candidate->isShowing() && candidate->notes.size() > fullest->notes.size())
            fullest = candidate;
    click (*fullest);
    auto& buttons = grid->noteButtonManager.buttons;
    ASSERT_GE (buttons.size(), 5);
    auto& clip = *grid->currentNotes;
    const auto clipSize = clip.size();

    // Four notes selected with the mouse: a click, then Shift+clicks.
    juce::Array<NoteButton*> chosen;

    for (int i = 0; i < 4; ++i)
    {
        auto* button = visibleButton (i);
        ASSERT_NE (button, nullptr);
        click (*button, i == 0 ? juce::ModifierKeys() : juce::ModifierKeys (juce::ModifierKeys::shiftModifier), { 3, button->getHeight() / 2 });
        chosen.add (button);
    }

    ASSERT_EQ (grid->noteButtonManager.userSelectedArray.size(), 4);

    // The grid's right-click menu, opened on an empty place of the grid, opens the maker.
    const auto empty = emptyGridPoint();
    ASSERT_GE (empty.x, 0);
    mouse->drag (*grid, empty, {}, juce::ModifierKeys::rightButtonModifier);
    RealWindow::pump (400);
    auto* menuWindow = RealWindow::findOpenMenuWindow();
    ASSERT_NE (menuWindow, nullptr);
    const auto steps = RealWindow::downPressesTo (NoteGridContextMenu::buildMenu ([] (const juce::String&) { return juce::String ("x"); }),
                                                  NoteGridContextMenu::createPhrase);
    ASSERT_GT (steps, 0);
    for (int i = 0; i < steps; ++i)
        menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menuWindow->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    RealWindow::pump (300);

    auto& maker = editor->getPhraseMaker();
    ASSERT_TRUE (maker.isVisible());
    ASSERT_NE (maker.previewPad, nullptr);

    // A name, Figure, a feel, a meter and a new user tag, all with the mouse.
    typeInto (maker.tagCreator->nameEditor, "Road tag");
    click (maker.tagCreator->createButton);
    RealWindow::pump (50);
    ltPhrase::userTagPad* tagChip = nullptr;
    for (auto* chip : maker.userTags->pads)
        if (chip->tag.tagName == "Road tag")
            tagChip = chip;
    ASSERT_NE (tagChip, nullptr);
    click (*tagChip);
    EXPECT_TRUE (tagChip->isSelected);

    choose (maker.kindBox, 2);
    RealWindow::pump (100);
    EXPECT_EQ (maker.typeBox.getSelectedId(), 8);
    choose (maker.feelBox, 16);
    choose (maker.meterBox, 21);
    typeInto (maker.nameEditor, "Road figure");
    EXPECT_EQ (maker.previewPad->phraseName, "Road figure");
    snapshot ("1_maker");
    RealWindow::savePng (maker.createComponentSnapshot (maker.getLocalBounds()), "/tmp/korvanta_maker_road_maker.png");

    click (maker.createButton);
    EXPECT_EQ (bubbles[bubbles.size() - 1], config::utils::interfaceText (editor.get(), "185"));
    click (maker.closeTextButton);
    EXPECT_FALSE (maker.isVisible());

    // The phrase window: the feel, chosen while phrases show (the feel and meter bar
    // hides with them), then figures, the figure's type and the tag; the new figure by
    // its title.
    auto& phrases = editor->getPhraseWindow();
    const auto& filter = processor->phraseFilterContext;
    click (editor->getToolbar().phraseButton);
    RealWindow::pump (2400);

    auto* feel = tagButton (phrases.tagBar.feelMeter.feelButtons, 16);
    ASSERT_NE (feel, nullptr);
    ASSERT_TRUE (feel->isShowing());
    click (*feel);
    EXPECT_EQ (filter.feelTagID, 16);

    click (phrases.tagBar.figureButton);
    EXPECT_FALSE (phrases.tagBar.feelMeter.isShowing());

    auto* figureType = tagButton (phrases.tagBar.typeButtons, 8);
    ASSERT_NE (figureType, nullptr);
    ASSERT_TRUE (figureType->isShowing());
    click (*figureType);
    EXPECT_EQ (filter.figureTypeTagID, 8);

    ltPhrase::userTagPad* barChip = nullptr;
    for (auto* chip : phrases.userTagBar.pads)
        if (chip->tag.tagName == "Road tag")
            barChip = chip;
    ASSERT_NE (barChip, nullptr);
    ASSERT_TRUE (barChip->isShowing());
    click (*barChip);
    RealWindow::pump (100);
    EXPECT_EQ (filter.userTagIDs, juce::Array<int> (barChip->tag.id));

    ASSERT_EQ (phrases.phrasePanel.pads.size(), 1) << "only the new figure carries that tag";
    auto* pad = phrases.phrasePanel.pads[0];
    EXPECT_EQ (pad->phraseName, "Road figure");
    EXPECT_EQ (pad->model->modelID, 1);
    EXPECT_EQ (pad->model->FeelTagID, 16);
    EXPECT_EQ (pad->model->MeterTagID, 21);
    snapshot ("2_listed");

    // A preview: the selection is still the four notes, so it plays from the first's key.
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->offlineNotes.clear();
    }
    processor->playPosition = 0.0;
    phrases.phrasePanel.resized();
    pad = phrases.phrasePanel.pads[0];
    click (*pad, {}, { 20, pad->getHeight() - 6 });

    std::set<int> expectedKeys;
    const auto base = grid->noteButtonManager.userSelectedArray[0]->note.nKey;
    for (const auto* p : pad->notes)
        if (p->status != ltPhrase::MidiNote_Phrase::Rest)
            expectedKeys.insert (juce::jlimit (1, 127, base + p->pitchOffset));

    const auto heard = noteOnKeysOfNextBlocks (400);
    EXPECT_EQ (heard, expectedKeys) << "the figure's keys, from the selected note's";

    // Ctrl+click inserts it onto another selected note; Ctrl+Z takes it back.
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->offlineNotes.clear();
    }
    auto* target = visibleButton (4);
    ASSERT_NE (target, nullptr);
    click (*target, {}, { 3, target->getHeight() / 2 });
    ASSERT_EQ (grid->noteButtonManager.userSelectedArray.size(), 1);
    const auto targetKey = target->note.nKey;
    click (*pad, juce::ModifierKeys::commandModifier, { 20, pad->getHeight() - 6 });

    int sounding = 0;
    for (const auto* p : pad->notes)
        sounding += p->status != ltPhrase::MidiNote_Phrase::Rest ? 1 : 0;

    EXPECT_EQ (clip.size(), clipSize + sounding - 1) << "the figure's other notes behind the target";
    std::set<int> added;
    for (int i = clipSize; i < clip.size(); ++i)
        added.insert (clip[i]->nKey - targetKey);
    std::set<int> offsets;
    for (const auto* p : pad->notes)
        if (p->status != ltPhrase::MidiNote_Phrase::Rest && p != pad->notes[0])
            offsets.insert (p->pitchOffset);
    EXPECT_EQ (added, offsets);
    snapshot ("3_inserted");

    grid->keyPressed (juce::KeyPress ('Z', juce::ModifierKeys::commandModifier, 0));
    RealWindow::pump (100);
    EXPECT_EQ (grid->currentNotes->size(), clipSize) << "undone";
}
