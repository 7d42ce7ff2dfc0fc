#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "phrase/UiText.h"
#include "phrase/phrasePad2.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using namespace ltPhrase;
using ViewTestEvents::mouseAt;

constexpr auto leftButton = juce::ModifierKeys::leftButtonModifier;
constexpr auto rightButton = juce::ModifierKeys::rightButtonModifier;

/** Four quarter notes at offsets 0, 4, 7 and 12 of a 960-tick phrase: staff layout, the
    heads spread evenly over a 240-pixel pad. */
constexpr const char* fourQuarters = "0,90,0.25,0,0,0,960;4,90,0.25,0,0,960,960;"
                                     "7,90,0.25,0,0,1920,960;12,90,0.25,0,0,2880,960";

/** A pad on its own notes, 240 by 45, as the phrase panel lays one out. */
class PadFixture : public ::testing::Test
{
protected:
    phrasePad2& makePad (bool editable, const juce::String& text = fourQuarters, int modelID = 0)
    {
        auto parsed = Phrase::getPhrase2 (text);

        for (auto* n : parsed)
            owned.add (n);

        row.id = 42;
        row.ex1 = 960;
        row.modelID = modelID;
        row.phraseName = "Walking line";
        pad = std::make_unique<phrasePad2> (parsed, &row, editable, nullptr);
        pad->setBounds (0, 0, 240, 45);
        bindRecorders();
        return *pad;
    }

    void bindRecorders()
    {
        pad->onPhraseClicked = [this] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)
        { clicks.push_back ({ notes.size(), insert, apply, ex1 }); };
        pad->onExtractPhrase = [this] (int part, juce::Array<MidiNote_Phrase*> notes, int ex1)
        { extracts.push_back ({ part, notes.size(), ex1 }); };
        pad->onDeletePhrase = [this] (PhraseModel* m) { deleted.push_back (m->id); };
        pad->onToggleFavorite = [this] (PhraseModel* m) { favourites.push_back (m->id); return true; };
    }

    juce::Point<float> headCentre (int index) const
    {
        return pad->staffNotes[index]->getBounds().toFloat().getCentre();
    }

    void click (juce::Point<float> at, juce::ModifierKeys mods)
    {
        pad->mouseDown (mouseAt (*pad, at, at, mods));
        pad->mouseUp (mouseAt (*pad, at, at, mods));
    }

    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
    {
        pad->mouseDown (mouseAt (*pad, from, from, mods));
        pad->mouseDrag (mouseAt (*pad, (from + to) / 2.0f, from, mods));
        pad->mouseDrag (mouseAt (*pad, to, from, mods));
        pad->mouseUp (mouseAt (*pad, to, from, mods));
    }

    juce::String marks() const
    {
        juce::StringArray items;

        for (const auto* n : owned)
            items.add (juce::String (n->status) + "/" + juce::String (n->groupMark));

        return items.joinIntoString (" ");
    }

    struct Click { int noteCount; bool insert; bool apply; int ex1; };
    struct Extract { int part; int noteCount; int ex1; };

    juce::OwnedArray<MidiNote_Phrase> owned;
    PhraseModel row;
    std::unique_ptr<phrasePad2> pad;
    std::vector<Click> clicks;
    std::vector<Extract> extracts;
    std::vector<int> deleted;
    std::vector<int> favourites;
};
} // namespace

TEST_F (PadFixture, MenuListsUsageHintsThenActions)
{
    auto menu = makePad (false).getMenu();
    juce::Array<int> ids;
    juce::StringArray texts;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        ids.add (item.isSeparator ? -1 : item.itemID);
        texts.add (item.text);
        EXPECT_TRUE (item.isSeparator || (item.isEnabled && ! item.isTicked));
    }

    EXPECT_EQ (ids, juce::Array<int> ({ 5, 6, 7, -1, 1, 2, -1, 3, 4 }));
    EXPECT_EQ (texts[0], uiText (nullptr, "253"));
    EXPECT_EQ (texts[2], "Ctrl[Cmd] + Alt[Option] + MouseClick: " + uiText (nullptr, "231"));
    EXPECT_EQ (texts[4], uiText (nullptr, "202"));
    EXPECT_EQ (texts[8], uiText (nullptr, "230"));
}

TEST_F (PadFixture, MenuResultsRaiseTheirCallbacks)
{
    makePad (false);

    for (const int result : { 0, 5, 6, 7 })
        pad->menuResult (result);

    EXPECT_TRUE (deleted.empty() && favourites.empty() && extracts.empty() && clicks.empty());

    pad->menuResult (phrasePad2::deleteItem);
    pad->menuResult (phrasePad2::favoriteItem);
    pad->menuResult (phrasePad2::extractRhythmItem);
    pad->menuResult (phrasePad2::extractTonesItem);

    EXPECT_EQ (deleted, std::vector<int> { 42 });
    EXPECT_EQ (favourites, std::vector<int> { 42 });
    ASSERT_EQ (extracts.size(), 2u);
    EXPECT_EQ (extracts[0].part, 1);
    EXPECT_EQ (extracts[1].part, 2);
    EXPECT_EQ (extracts[1].noteCount, 4);
    EXPECT_EQ (extracts[1].ex1, 960);
}

TEST_F (PadFixture, LibraryPadClicksPreviewInsertAndExtract)
{
    makePad (false);
    const juce::Point<float> empty { 200.0f, 40.0f };
    const auto command = juce::ModifierKeys::commandModifier;

    click (empty, leftButton);
    click (empty, juce::ModifierKeys (leftButton | command));
    click (empty, juce::ModifierKeys (leftButton | command | juce::ModifierKeys::altModifier));

    ASSERT_EQ (clicks.size(), 2u);
    EXPECT_FALSE (clicks[0].insert);
    EXPECT_TRUE (clicks[1].insert);
    EXPECT_TRUE (clicks[0].apply && clicks[1].apply);
    EXPECT_EQ (clicks[0].ex1, 960);
    EXPECT_EQ (clicks[0].noteCount, 4);
    ASSERT_EQ (extracts.size(), 1u);
    EXPECT_EQ (extracts[0].part, 2);

    // A click on a head of a library pad is a click on the pad.
    auto* head = pad->staffNotes[1];
    const auto local = head->getLocalBounds().toFloat().getCentre();
    head->mouseDown (mouseAt (*head, local, local, leftButton));
    head->mouseUp (mouseAt (*head, local, local, leftButton));
    EXPECT_EQ (clicks.size(), 3u);
}

TEST_F (PadFixture, LibraryPadWithoutCallbacksStillHighlights)
{
    makePad (false);
    pad->onPhraseClicked = nullptr;
    pad->onExtractPhrase = nullptr;
    pad->mouseEnter (mouseAt (*pad, { 5, 5 }, { 5, 5 }));
    EXPECT_TRUE (pad->isHovered);
    click ({ 5, 5 }, leftButton);
    click ({ 5, 5 }, juce::ModifierKeys (leftButton | juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier));
    pad->mouseExit (mouseAt (*pad, { 5, 5 }, { 5, 5 }));
    EXPECT_FALSE (pad->isHovered);
}

TEST_F (PadFixture, MakerPadDrawsSlursAndTripletsBetweenTheNearestNotes)
{
    struct Case { const char* why; int from; int to; juce::ModifierKeys mods; const char* marks; };
    const Case cases[] {
        { "left to right draws a slur", 0, 3, leftButton, "6/1 0/0 0/0 6/2" },
        { "right to left draws the same slur", 3, 0, leftButton, "6/1 0/0 0/0 6/2" },
        { "with Shift a triplet bracket", 1, 3, juce::ModifierKeys (leftButton | juce::ModifierKeys::shiftModifier), "0/0 7/3 0/0 7/4" },
        { "both ends nearest one note draw nothing", 2, 2, leftButton, "0/0 0/0 0/0 0/0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        owned.clear();
        clicks.clear();
        makePad (true);
        const auto offset = juce::Point<float> (c.from == c.to ? 2.0f : 0.0f, 0.0f);
        drag (headCentre (c.from), headCentre (c.to) + offset, c.mods);
        EXPECT_EQ (marks(), juce::String (c.marks));
        EXPECT_TRUE (clicks.empty());
        EXPECT_FALSE (pad->isLegatoDragging || pad->isTripletDragging);
    }
}

TEST_F (PadFixture, MakerPadSelectionByClickAndRubberBand)
{
    makePad (true);
    auto* second = pad->staffNotes[1];
    const auto local = second->getLocalBounds().toFloat().getCentre();

    second->mouseDown (mouseAt (*second, local, local, leftButton));
    second->mouseUp (mouseAt (*second, local, local, leftButton));
    EXPECT_EQ (pad->selectedStaffNotes, juce::Array<phraseStaffNote*> ({ second }));
    EXPECT_TRUE (second->isSelected);

    // A plain click on the pad only clears the selection; the next one previews.
    click ({ 230, 40 }, leftButton);
    EXPECT_TRUE (pad->selectedStaffNotes.isEmpty());
    EXPECT_FALSE (second->isSelected);
    EXPECT_TRUE (clicks.empty());
    click ({ 230, 40 }, leftButton);
    EXPECT_EQ (clicks.size(), 1u);

    // A right drag over the last two heads selects them in time order.
    const auto lastTwo = pad->staffNotes[2]->getBounds().getUnion (pad->staffNotes[3]->getBounds()).expanded (1);
    drag (lastTwo.getBottomRight().toFloat(), lastTwo.getTopLeft().toFloat(), rightButton);
    EXPECT_EQ (pad->selectedStaffNotes, juce::Array<phraseStaffNote*> ({ pad->staffNotes[2], pad->staffNotes[3] }));
    EXPECT_FALSE (pad->selectRect.isVisible());

    // With Shift a band adds to the selection; without it replaces it.
    const auto first = pad->staffNotes[0]->getBounds().expanded (1);
    drag (first.getTopLeft().toFloat(), first.getBottomRight().toFloat(), juce::ModifierKeys (rightButton | juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (pad->selectedStaffNotes.size(), 3);
    EXPECT_EQ (pad->selectedStaffNotes.getFirst(), pad->staffNotes[0]);
    drag (first.getTopLeft().toFloat(), first.getBottomRight().toFloat(), rightButton);
    EXPECT_EQ (pad->selectedStaffNotes, juce::Array<phraseStaffNote*> ({ pad->staffNotes[0] }));
    EXPECT_TRUE (clicks.size() == 1u && extracts.empty());
}

TEST_F (PadFixture, RestsGetTheirGlyphAndTheRangeBookkeeping)
{
    makePad (false, "0,90,0.75,8,0,0,2880;-12,90,0.25,0,0,2880,960;3,80,0.125,0,0,3840,480");
    ASSERT_EQ (pad->staffNotes.size(), 3);
    EXPECT_TRUE (pad->staffNotes[0]->restImage.isValid());
    EXPECT_TRUE (pad->staffNotes[0]->isDotted);
    EXPECT_FALSE (pad->staffNotes[1]->restImage.isValid());
    EXPECT_EQ (pad->minPitchOffset, -12);
    EXPECT_EQ (pad->maxPitchOffset, 3);
    EXPECT_FLOAT_EQ (pad->totalLength, 1.125f);
    EXPECT_FLOAT_EQ (pad->staffNotes[2]->minLength, 0.125f);
}

TEST_F (PadFixture, RenderedPadShowsStaffLinesAndANoteHead)
{
    makePad (false, "0,90,0.25,0,0,0,960;4,90,0.25,1,0,960,960;7,90,0.25,0,0,1920,960;"
                    "12,90,0.25,0,0,2880,960;2,90,0.5,6,1,3840,1920;-3,90,0.5,6,2,5760,1920");
    pad->setBounds (0, 0, 240, 45);
    const auto image = pad->createComponentSnapshot (pad->getLocalBounds(), true, 1.0f);

    auto isDark = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness() < 0.3f; };
    auto isPadColour = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.6f; };

    // Five staff lines from y 13, 5 pixels apart, across the pad; pad colour between them.
    for (int line = 0; line < 5; ++line)
        EXPECT_TRUE (isDark (100, 13 + line * 5)) << "line " << line;

    EXPECT_TRUE (isPadColour (100, 15));

    // The first head: 7 × 4 at (0, 24); its middle is filled black on the pad.
    const auto head = pad->staffNotes[0]->getBounds();
    EXPECT_EQ (head, juce::Rectangle<int> (0, 24, 7, 4));
    EXPECT_TRUE (isDark (head.getCentreX(), head.getCentreY()));
    EXPECT_TRUE (isPadColour (head.getCentreX() + 8, head.getBottom() + 3));

    // A phrase longer than a bar shows a grey bar line in the middle.
    EXPECT_EQ (image.getPixelAt (120, 20), juce::Colours::grey);

    juce::PNGImageFormat png;
    const juce::File file ("/tmp/korvanta_phrase_pad.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (png.writeImageToStream (image.rescaled (image.getWidth() * 3, image.getHeight() * 3), out));
}
