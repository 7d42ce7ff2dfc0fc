#include "tests/MidiBufferText.h"
#include "tests/RealWindow.h"
#include "tests/TestNotes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/phrase/PackageQueries.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/sqliteManager.h"
#include "phrase/userTagPad.h"
#include "pianoroll/NoteGrid.h"

#include <cmath>
#include <typeinfo>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** The name a report gives a control: its text when it has one, else its type. */
juce::String describe (juce::Component& c)
{
    if (auto* chip = dynamic_cast<ltPhrase::userTagPad*> (&c))
        return "chip \"" + chip->tag.tagName + "\"";
    if (auto* button = dynamic_cast<juce::Button*> (&c); button != nullptr && button->getButtonText().isNotEmpty())
        return "button \"" + button->getButtonText() + "\"";
    return typeid (c).name() + juce::String (" ") + c.getComponentID();
}

/**
    Every showing control of the phrase window that the user cannot see whole: one that
    sticks out of the window or out of its parent (which clips it), and a chip or a text
    button too small for its text. A viewport's scrolled content is its own business and
    is not visited.
*/
void collectCutControls (juce::Component& window, juce::Component& parent, std::vector<juce::String>& out)
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isVisible())
            continue;

        const auto name = describe (*child) + " at " + window.getLocalArea (child, child->getLocalBounds()).toString();

        if (child->getWidth() <= 0 || child->getHeight() <= 0)
            out.push_back (name + " has no size");
        else if (! parent.getLocalBounds().contains (child->getBounds()))
            out.push_back (name + " sticks out of its parent");
        else if (! window.getLocalBounds().contains (window.getLocalArea (child, child->getLocalBounds())))
            out.push_back (name + " sticks out of the window");

        if (auto* chip = dynamic_cast<ltPhrase::userTagPad*> (child))
        {
            // The chip draws its name in its inner rectangle, 1 px in from each side.
            const auto font = ltPhrase::userTagPad::nameFont (chip->fontHeight);
            if (font.getStringWidthFloat (chip->tag.tagName) > (float) chip->getWidth() - 2.0f
                || font.getHeight() > (float) chip->getHeight() - 2.0f)
                out.push_back (name + " cuts its name");
        }
        else if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText().isNotEmpty())
        {
            // JUCE's look insets the text by up to 0.6 of its height plus the rounded corner
            // on each side, and squeezes it to 70 % at most before it cuts it.
            const auto font = button->getLookAndFeel().getTextButtonFont (*button, button->getHeight());
            const auto corner = juce::jmin (button->getHeight(), button->getWidth()) / 2;
            const auto indent = juce::jmin (juce::roundToInt (font.getHeight() * 0.6f), 2 + corner / 2);
            if (0.7f * font.getStringWidthFloat (button->getButtonText()) > (float) (button->getWidth() - 2 * indent))
                out.push_back (name + " cuts its text");
        }

        if (dynamic_cast<juce::Viewport*> (child) == nullptr)
            collectCutControls (window, *child, out);
    }
}

/** Every showing component of the window, in the order they are painted. */
void collectInPaintOrder (juce::Component& parent, juce::Array<juce::Component*>& out)
{
    for (auto* child : parent.getChildren())
        if (child->isVisible())
        {
            out.add (child);

            if (dynamic_cast<juce::Viewport*> (child) == nullptr)
                collectInPaintOrder (*child, out);
        }
}

/** Text controls (text buttons, chips) that something painted after them covers. */
void collectCoveredTexts (juce::Component& window, std::vector<juce::String>& out)
{
    juce::Array<juce::Component*> painted;
    collectInPaintOrder (window, painted);

    for (int i = 0; i < painted.size(); ++i)
    {
        auto* text = painted[i];

        if (dynamic_cast<juce::TextButton*> (text) == nullptr && dynamic_cast<ltPhrase::userTagPad*> (text) == nullptr)
            continue;

        // A shared border pixel hides nothing of the text.
        const auto area = window.getLocalArea (text, text->getLocalBounds()).reduced (1);

        for (int j = i + 1; j < painted.size(); ++j)
            if (auto* above = painted[j]; ! text->isParentOf (above)
                && window.getLocalArea (above, above->getLocalBounds()).intersects (area))
                out.push_back (describe (*text) + " is covered by " + describe (*above));
    }
}
} // namespace

/**
    The phrase window on the real editor in a real window: opened from the toolbar with the
    mouse, filtered, paged, a phrase previewed (heard as MIDI from the audio block) and
    inserted onto notes selected on the grid.
*/
class PhraseRoadTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        prepareProcessor (sampleRate, blockSize);
        window = std::make_unique<RealWindow::TestWindow> ("phrase road", *editor, 1200, 700);
        mouse = std::make_unique<RealWindow::PeerMouse> (*window);
        grid = config::utils::findComponentWithIDAs<NoteGrid> (editor.get(), config::componentIds::noteGrid);
        ASSERT_NE (grid, nullptr);
    }

    void TearDown() override
    {
        mouse.reset();
        window.reset();
        processor->releaseResources();
        EditorFixture::TearDown();
    }

    void click (juce::Component& target, juce::ModifierKeys extra = {})
    {
        const auto at = target.getLocalBounds().getCentre();
        mouse->send (target, at, extra);
        mouse->send (target, at, extra.withFlags (juce::ModifierKeys::leftButtonModifier));
        mouse->send (target, at, extra);
        RealWindow::pump (30);
    }

    /** Keys held during the click (Ctrl) are taken as the keyboard's state, as JUCE reads it
        for mouse events. */
    void clickAt (juce::Component& target, juce::Point<int> at, juce::ModifierKeys extra = {})
    {
        juce::ModifierKeys::currentModifiers = extra;
        mouse->send (target, at, extra);
        mouse->send (target, at, extra.withFlags (juce::ModifierKeys::leftButtonModifier));
        mouse->send (target, at, extra);
        juce::ModifierKeys::currentModifiers = {};
        RealWindow::pump (30);
    }

    juce::Image snapshot (const char* name)
    {
        auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        RealWindow::savePng (image, (juce::String ("/tmp/korvanta_phrase_road_") + name + ".png").toRawUTF8());
        return image;
    }

    std::vector<std::string> noteOnsOfNextBlocks (int blocks)
    {
        std::vector<std::string> ons;
        juce::AudioBuffer<float> audio (2, blockSize);

        for (int i = 0; i < blocks; ++i)
        {
            juce::MidiBuffer midi;
            processor->processBlock (audio, midi);

            for (const auto& event : describeMidiBuffer (midi))
                if (event.rfind ("9", 0) == 0 && event.find (" 00@") == std::string::npos)
                    ons.push_back (event);
        }

        return ons;
    }

    RealWindow::TolerantXErrors xErrors;
    std::unique_ptr<RealWindow::TestWindow> window;
    std::unique_ptr<RealWindow::PeerMouse> mouse;
    NoteGrid* grid = nullptr;
    juce::OwnedArray<ltMidi::ltMidiNote> clip;
};

TEST_F (PhraseRoadTest, OpenFilterPagePreviewAndInsertFromTheToolbar)
{
    // A clip of two notes, two bars of 4/4 at 960 ticks per quarter, shown on the grid.
    for (const auto& spec : std::vector<testNotes::NoteSpec> { { 9001, 84, 0.0, 960.0 }, { 9002, 86, 3840.0, 4800.0 } })
        testNotes::add (clip, spec);

    juce::Array<int> params { 0, 4, 4, 7680, 86, 84, 960, 120, 0 };
    grid->loadNotesIntoGrid (clip, params);
    RealWindow::pump (50);

    // The toolbar's phrase button opens the window, which slides up into view.
    auto& phrases = editor->getPhraseWindow();
    ASSERT_FALSE (phrases.isVisible());
    click (editor->getToolbar().phraseButton);
    EXPECT_TRUE (phrases.isVisible());
    EXPECT_TRUE (editor->getToolbar().phraseButton.getToggleState());
    RealWindow::pump (2400);
    EXPECT_EQ (phrases.getBottom(), editor->getHeight());
    snapshot ("1_open");

    // The factory package: filter by the first type and the "8th" feel with the mouse.
    const auto factory = juce::File (ltPhrase::sqliteManager::getFactorDbPath());
    ASSERT_GT (phrases.tagBar.typeButtons.size(), 0);
    auto& type = *phrases.tagBar.typeButtons[0];
    auto& feel = *phrases.tagBar.feelMeter.feelButtons[1];
    click (type);
    click (feel);
    const auto where = "modelID = 0 and typeTagID = " + juce::String (type.tag.id) + " and FeelTagID = " + juce::String (feel.tag.id);
    const auto matching = packageQueries::number (factory, "select count(*) from Phrases where " + where);
    ASSERT_GT (matching, 0);
    EXPECT_EQ (processor->phraseFilterContext.phraseTypeTagID, type.tag.id);
    EXPECT_EQ (processor->phraseFilterContext.feelTagID, feel.tag.id);
    EXPECT_EQ (phrases.phrasePanel.pads.size(), juce::jmin (8, matching));

    // Page forward and back with the pager's buttons.
    click (phrases.pager.nextButton);
    EXPECT_EQ (phrases.phrasePanel.currentPage, 2);
    EXPECT_EQ (phrases.phrasePanel.pads.size(), juce::jlimit (0, 8, matching - 8));
    click (phrases.pager.previousButton);
    EXPECT_EQ (phrases.phrasePanel.currentPage, 1);
    ASSERT_FALSE (phrases.phrasePanel.pads.isEmpty());
    const auto image = snapshot ("2_filtered");

    // The first pad shows a staff and a dark note head.
    auto* pad = phrases.phrasePanel.pads.getFirst();
    const auto padArea = editor->getLocalArea (pad, pad->getLocalBounds());
    auto brightness = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness(); };
    int staffColumns = 0;

    for (int x = padArea.getX() + 10; x < padArea.getRight() - 10; ++x)
    {
        auto lines = 0;
        for (int line = 0; line < 5; ++line)
            lines += (brightness (x, padArea.getY() + 13 + line * 5) < 0.3f && brightness (x, padArea.getY() + 15 + line * 5) > 0.6f) ? 1 : 0;
        staffColumns += lines == 5 ? 1 : 0;
    }

    EXPECT_GT (staffColumns, (padArea.getWidth() - 20) / 2);
    ASSERT_FALSE (pad->staffNotes.isEmpty());
    const auto head = editor->getLocalArea (pad->staffNotes[0], pad->staffNotes[0]->getLocalBounds()).getCentre();
    EXPECT_LT (brightness (head.x, head.y), 0.3f);

    // A plain click previews: nothing selected, so the phrase plays from key 69, 3 ticks
    // after the play position, and the notes come out of the next audio blocks.
    juce::Array<int> soundingKeys;
    const auto* firstSounding = [&]() -> const ltPhrase::MidiNote_Phrase*
    {
        for (const auto* p : pad->notes)
            if (p->status != ltPhrase::MidiNote_Phrase::Rest)
                return p;
        return nullptr;
    }();
    ASSERT_NE (firstSounding, nullptr);

    processor->playPosition = 0.0;
    clickAt (*pad, { 20, pad->getHeight() - 6 });
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        ASSERT_FALSE (processor->offlineNotes.isEmpty());
        EXPECT_EQ (processor->offlineNotes[0]->nKey, juce::jlimit (1, 127, 69 + firstSounding->pitchOffset));
    }

    const auto ons = noteOnsOfNextBlocks (2);
    ASSERT_FALSE (ons.empty());
    const auto expectedFirst = juce::String::toHexString (juce::jlimit (1, 127, 69 + firstSounding->pitchOffset)).paddedLeft ('0', 2);
    EXPECT_NE (ons[0].find (" " + expectedFirst.toStdString() + " "), std::string::npos) << ons[0];
    EXPECT_NE (ons[0].find ("@0"), std::string::npos) << "at the start of the block that reaches it";
    {
        const std::lock_guard<std::mutex> lock (processor->offlineNotesMutex);
        processor->offlineNotes.clear();
    }

    // Select the first clip note with the mouse, then Ctrl+click the pad: the phrase is laid
    // out behind it.
    auto* first = grid->noteButtonManager.buttons[0];
    ASSERT_NE (first, nullptr);

    if (auto* view = grid->findParentComponentOfClass<juce::Viewport>())
        view->setViewPosition (juce::jmax (0, first->getX() - 20), juce::jmax (0, first->getY() - 40));

    RealWindow::pump (50);
    click (*first);
    ASSERT_EQ (grid->noteButtonManager.userSelectedArray.size(), 1);
    snapshot ("3_selected");

    struct Added { int key; double start; };
    std::vector<Added> expected;
    const auto scale = 960.0 / pad->model->ex1;

    for (int i = 1; i < pad->notes.size(); ++i)
    {
        const auto* p = pad->notes[i];
        const auto key = 84 + p->pitchOffset;

        if (p->status != ltPhrase::MidiNote_Phrase::Rest && key >= 0 && key <= 127)
            expected.push_back ({ key, (double) (float) ((float) (p->startTick - pad->notes[0]->startTick) * (float) scale) });
    }

    clickAt (*pad, { 20, pad->getHeight() - 6 }, juce::ModifierKeys::commandModifier);

    ASSERT_EQ (clip.size(), 2 + (int) expected.size());
    EXPECT_EQ (grid->noteButtonManager.userSelectedArray.size(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (clip[2 + (int) i]->nKey, expected[i].key) << "transposed by the selected note's key";
        EXPECT_NEAR (clip[2 + (int) i]->dStartTime, expected[i].start, 0.01) << "behind the selected note at tick 0";
    }

    snapshot ("4_inserted");

    // The tag creator has its place in the top band: a typed name becomes a chip.
    auto& creator = phrases.tagCreator;
    ASSERT_FALSE (creator.getBounds().isEmpty());
    EXPECT_TRUE (phrases.getLocalBounds().contains (creator.getBounds()));
    click (creator.nameEditor);
    creator.nameEditor.setText ("road tag", juce::dontSendNotification);
    click (creator.createButton);
    auto chips = 0;
    for (const auto* chip : phrases.userTagBar.pads)
        chips += chip->tag.tagName == "road tag" ? 1 : 0;
    EXPECT_EQ (chips, 1);
    snapshot ("5_tag_created");
}

TEST_F (PhraseRoadTest, EveryControlOfThePhraseWindowIsWhollyVisibleAtTheDefaultAndTheSmallestSize)
{
    // The window opens over a shown clip.
    auto* note = clip.add (new ltMidi::ltMidiNote());
    note->id = 9001;
    note->nKey = 60;
    note->nVelocity = 100;
    note->dEndTime = 960.0;
    juce::Array<int> params { 0, 4, 4, 3840, 60, 60, 960, 120, 0 };
    grid->loadNotesIntoGrid (clip, params);
    RealWindow::pump (50);

    auto& phrases = editor->getPhraseWindow();
    click (editor->getToolbar().phraseButton);
    RealWindow::pump (2400);
    ASSERT_TRUE (phrases.isVisible());
    ASSERT_TRUE (phrases.isShowing());
    ASSERT_FALSE (phrases.userTagBar.pads.isEmpty()) << "the factory package's user tags";

    struct Case
    {
        int width, height;
        const char* picture;
    };

    for (const auto& c : { Case { 1200, 700, "6_window_1200" }, Case { 900, 600, "7_window_900" }, Case { 1200, 700, "8_window_1200_again" } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        window->setContentComponentSize (c.width, c.height);
        RealWindow::pump (300);
        ASSERT_EQ (editor->getWidth(), c.width);

        EXPECT_TRUE (editor->getLocalBounds().contains (phrases.getBounds())) << phrases.getBounds().toString();
        EXPECT_EQ (phrases.getWidth(), c.width);
        EXPECT_EQ (phrases.getBottom(), c.height);

        std::vector<juce::String> cut;
        collectCutControls (phrases, phrases, cut);
        collectCoveredTexts (phrases, cut);
        EXPECT_TRUE (cut.empty()) << juce::StringArray (cut.data(), (int) cut.size()).joinIntoString ("\n");
        snapshot (c.picture);
    }
}
