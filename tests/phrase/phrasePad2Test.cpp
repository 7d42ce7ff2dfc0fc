/*
 * Tests a pad that shows a phrase on a staff, in its two roles: a library pad, where clicks
 * preview, insert or extract, and an editable maker pad, where they select notes and drags draw
 * slurs, triplets or a selection band. Most tests hand made-up mouse events straight to the pad or
 * a note head, so no window is needed, and read the result from recorded callbacks, the notes'
 * marks or the selection. Others paint the pad into an image and probe pixels. The fixture owns
 * the notes and the row, which must outlive the pad using them.
 */
#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "core/InterfaceText.h"
#include "phrase/StaffPainter.h"
#include "phrase/phrasePad2.h"
#include "tests/RealWindow.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>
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
    // Builds the pad in the order the tests depend on: notes owned, row filled, bounds set so that
    // heads have positions, callbacks bound. It appends to owned, so a test making a second pad
    // must reset the pad and clear owned first, or marks() would list both phrases.
    phrasePad2& makePad (bool editable, const juce::String& text = fourQuarters, int modelID = 0)
    {
        auto parsed = Phrase::getPhrase2 (text);

        for (auto* n : parsed)
            owned.add (n);

        // An arbitrary id that the delete and favourite recorders report back, showing that the
        // pad passed on this row.
        row.id = 42;
        row.ex1 = 960;
        row.modelID = modelID;
        row.phraseName = "Walking line";
        pad = std::make_unique<phrasePad2> (parsed, &row, editable, nullptr);
        pad->setBounds (0, 0, 240, 45);
        bindRecorders();
        return *pad;
    }

    // Each callback copies plain values into a list, so tests can compare counts and flags after
    // the event. makePad calls this, so a test that wants a callback empty must clear it
    // afterwards.
    void bindRecorders()
    {
        pad->onPhraseClicked = [this] (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)
        { clicks.push_back ({ notes.size(), insert, apply, ex1 }); };
        pad->onExtractPhrase = [this] (int part, juce::Array<MidiNote_Phrase*> notes, int ex1)
        { extracts.push_back ({ part, notes.size(), ex1 }); };
        pad->onDeletePhrase = [this] (PhraseModel* m) { deleted.push_back (m->id); };
        pad->onToggleFavorite = [this] (PhraseModel* m) { favourites.push_back (m->id); return true; };
    }

    // In the pad's coordinates, ready for click and drag; valid once the pad has its bounds.
    juce::Point<float> headCentre (int index) const
    {
        return pad->staffNotes[index]->getBounds().toFloat().getCentre();
    }

    // Press and release at one point, so the pad sees a click and not a drag.
    void click (juce::Point<float> at, juce::ModifierKeys mods)
    {
        pad->mouseDown (mouseAt (*pad, at, at, mods));
        pad->mouseUp (mouseAt (*pad, at, at, mods));
    }

    // Sends two moves, to the midpoint and then to the end, with the press point kept as the
    // origin. With the release, that makes three cursor reports.
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
    {
        pad->mouseDown (mouseAt (*pad, from, from, mods));
        pad->mouseDrag (mouseAt (*pad, (from + to) / 2.0f, from, mods));
        pad->mouseDrag (mouseAt (*pad, to, from, mods));
        pad->mouseUp (mouseAt (*pad, to, from, mods));
    }

    // Writes status/groupMark for each note in phrase order, so a slur from the first to the last
    // of four notes reads "6/1 0/0 0/0 6/2".
    juce::String marks() const
    {
        juce::StringArray items;

        for (const auto* n : owned)
            items.add (juce::String (n->status) + "/" + juce::String (n->groupMark));

        return items.joinIntoString (" ");
    }

    struct Click { int noteCount; bool insert; bool apply; int ex1; };
    struct Extract { int part; int noteCount; int ex1; };

    // Members are destroyed in reverse order, so the pad goes before the notes and the row it
    // points to.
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
        // Separators have no id of their own here and are noted as -1, which lets one array check
        // both grouping and order.
        ids.add (item.isSeparator ? -1 : item.itemID);
        texts.add (item.text);
        EXPECT_TRUE (item.isSeparator || (item.isEnabled && ! item.isTicked));
    }

    // Ids 5 to 7 are the usage hints at the top; 1 to 4 are the actions. Code that handles results
    // must go by id, since the display order differs.
    EXPECT_EQ (ids, juce::Array<int> ({ 5, 6, 7, -1, 1, 2, -1, 3, 4 }));
    EXPECT_EQ (texts[0], config::utils::interfaceText (nullptr, "253"));
    EXPECT_EQ (texts[2], "Ctrl[Cmd] + Alt[Option] + MouseClick: " + config::utils::interfaceText (nullptr, "231"));
    EXPECT_EQ (texts[4], config::utils::interfaceText (nullptr, "202"));
    EXPECT_EQ (texts[8], config::utils::interfaceText (nullptr, "230"));
}

TEST_F (PadFixture, MenuResultsRaiseTheirCallbacks)
{
    makePad (false);

    // 0 is what a menu dismissed without a choice returns; the hints are enabled entries but must
    // have no effect either.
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
    // The menu sends part 1 for the rhythm and 0 for the tones; part 2 belongs to the click with
    // both modifier keys.
    EXPECT_EQ (extracts[0].part, 1);
    EXPECT_EQ (extracts[1].part, 0) << "the tones, not the apply-rhythm command";
    EXPECT_EQ (extracts[1].noteCount, 4);
    EXPECT_EQ (extracts[1].ex1, 960);
}

TEST_F (PadFixture, LibraryPadClicksPreviewInsertAndExtract)
{
    makePad (false);
    // A spot away from the heads, so the pad itself takes these clicks.
    const juce::Point<float> empty { 200.0f, 40.0f };
    // Means Ctrl on Windows and Linux and Cmd on macOS, so the test holds on each of them.
    const auto command = juce::ModifierKeys::commandModifier;

    click (empty, leftButton);
    click (empty, juce::ModifierKeys (leftButton | command));
    click (empty, juce::ModifierKeys (leftButton | command | juce::ModifierKeys::altModifier));

    // Three clicks but two entries: with Alt added, the third goes to the extract callback instead
    // of inserting.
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
    // A head expects positions in its own coordinates, not the pad's.
    const auto local = head->getLocalBounds().toFloat().getCentre();
    head->mouseDown (mouseAt (*head, local, local, leftButton));
    head->mouseUp (mouseAt (*head, local, local, leftButton));
    EXPECT_EQ (clicks.size(), 3u);
}

TEST_F (PadFixture, LibraryPadWithoutCallbacksStillHighlights)
{
    makePad (false);
    // Cleared after makePad, which binds them. The clicks below then have nobody to call and must
    // pass quietly, while hovering still works.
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
    // Slurs use status 6 with marks 1 and 2, triplets status 7 with marks 3 and 4. The opening
    // mark goes to the earlier note whichever way the drag ran.
    const Case cases[] {
        { "left to right draws a slur", 0, 3, leftButton, "6/1 0/0 0/0 6/2" },
        { "right to left draws the same slur", 3, 0, leftButton, "6/1 0/0 0/0 6/2" },
        { "with Shift a triplet bracket", 1, 3, juce::ModifierKeys (leftButton | juce::ModifierKeys::shiftModifier), "0/0 7/3 0/0 7/4" },
        { "both ends nearest one note draw nothing", 2, 2, leftButton, "0/0 0/0 0/0 0/0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // The pad holds pointers to the notes, so it has to go before they are deleted.
        pad.reset();
        owned.clear();
        clicks.clear();
        makePad (true);
        // When both ends are the same head, 2 pixels make it a real drag that still ends nearest
        // that head; neighbouring heads are 60 pixels apart.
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
    // With nothing left to clear, the same click now counts as a preview.
    click ({ 230, 40 }, leftButton);
    EXPECT_EQ (clicks.size(), 1u);

    // A right drag over the last two heads selects them in time order.
    const auto lastTwo = pad->staffNotes[2]->getBounds().getUnion (pad->staffNotes[3]->getBounds()).expanded (1);
    // Runs from bottom right to top left, so the band has to cope with a negative width and
    // height; the selection still comes out in time order.
    drag (lastTwo.getBottomRight().toFloat(), lastTwo.getTopLeft().toFloat(), rightButton);
    EXPECT_EQ (pad->selectedStaffNotes, juce::Array<phraseStaffNote*> ({ pad->staffNotes[2], pad->staffNotes[3] }));
    EXPECT_FALSE (pad->selectRect.isVisible());

    // With Shift a band adds to the selection; without it replaces it.
    const auto first = pad->staffNotes[0]->getBounds().expanded (1);
    drag (first.getTopLeft().toFloat(), first.getBottomRight().toFloat(), juce::ModifierKeys (rightButton | juce::ModifierKeys::shiftModifier));
    // The first head is added to the two already selected, and it moves to the front because the
    // selection is kept sorted by time.
    EXPECT_EQ (pad->selectedStaffNotes.size(), 3);
    EXPECT_EQ (pad->selectedStaffNotes.getFirst(), pad->staffNotes[0]);
    drag (first.getTopLeft().toFloat(), first.getBottomRight().toFloat(), rightButton);
    EXPECT_EQ (pad->selectedStaffNotes, juce::Array<phraseStaffNote*> ({ pad->staffNotes[0] }));
    EXPECT_TRUE (clicks.size() == 1u && extracts.empty());
}

TEST_F (PadFixture, RestsGetTheirGlyphAndTheRangeBookkeeping)
{
    // Status 8 marks a rest. The lengths 0.75, 0.25 and 0.125 add up to the expected 1.125, the
    // offsets reach from -12 to 3, and 0.75 is a dotted half.
    makePad (false, "0,90,0.75,8,0,0,2880;-12,90,0.25,0,0,2880,960;3,80,0.125,0,0,3840,480");
    ASSERT_EQ (pad->staffNotes.size(), 3);
    EXPECT_TRUE (pad->staffNotes[0]->restImage.isValid());
    EXPECT_TRUE (pad->staffNotes[0]->isDotted);
    EXPECT_FALSE (pad->staffNotes[1]->restImage.isValid());
    EXPECT_EQ (pad->minPitchOffset, -12);
    EXPECT_EQ (pad->maxPitchOffset, 3);
    EXPECT_FLOAT_EQ (pad->totalLength, 1.125f);
    // The shortest length in the phrase, found here on the last head.
    EXPECT_FLOAT_EQ (pad->staffNotes[2]->minLength, 0.125f);
}

TEST_F (PadFixture, RenderedPadShowsStaffLinesAndANoteHead)
{
    // The ticks end at 5760 + 1920 = 7680, which is eight quarters at 960 or two bars of four. An
    // accent and a slur are included so that their painting runs too.
    makePad (false, "0,90,0.25,0,0,0,960;4,90,0.25,1,0,960,960;7,90,0.25,0,0,1920,960;"
                    "12,90,0.25,0,0,2880,960;2,90,0.5,6,1,3840,1920;-3,90,0.5,6,2,5760,1920");
    pad->setBounds (0, 0, 240, 45);
    const auto image = pad->createComponentSnapshot (pad->getLocalBounds(), true, 1.0f);

    // The two limits leave a gap between 0.3 and 0.6, so a half-blended pixel passes as neither
    // line nor pad.
    auto isDark = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness() < 0.3f; };
    auto isPadColour = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.6f; };

    // Five staff lines from y 13, 5 pixels apart, across the pad; pad colour between them.
    for (int line = 0; line < 5; ++line)
        EXPECT_TRUE (isDark (100, 13 + line * 5)) << "line " << line;

    // y 15 lies between the lines at 13 and 18.
    EXPECT_TRUE (isPadColour (100, 15));

    // The first head: 7 × 4 at (0, 24); its middle is filled black on the pad.
    const auto head = pad->staffNotes[0]->getBounds();
    EXPECT_EQ (head, juce::Rectangle<int> (0, 24, 7, 4));
    EXPECT_TRUE (isDark (head.getCentreX(), head.getCentreY()));
    // This is the point (11, 31), right of and below the head and between the lines at 28 and 33.
    EXPECT_TRUE (isPadColour (head.getCentreX() + 8, head.getBottom() + 3));

    // A phrase longer than a bar shows a grey bar line in the middle.
    EXPECT_EQ (image.getPixelAt (120, 20), juce::Colours::grey);

    // Enlarged three times for viewing by eye; no check depends on the picture.
    RealWindow::savePng (image.rescaled (image.getWidth() * 3, image.getHeight() * 3), "/tmp/korvanta_phrase_pad.png");
}

TEST_F (PadFixture, ClickingHeadsOnTheMakerPadSelectsOneAtATime)
{
    makePad (true);
    auto press = [] (phraseStaffNote& head)
    {
        const auto local = head.getLocalBounds().toFloat().getCentre();
        head.mouseDown (mouseAt (head, local, local, leftButton));
        head.mouseUp (mouseAt (head, local, local, leftButton));
    };

    // The second press replaces the first selection instead of adding to it, and a press on an
    // already selected head clears it.
    press (*pad->staffNotes[0]);
    press (*pad->staffNotes[2]);
    EXPECT_EQ (pad->selectedStaffNotes, juce::Array<phraseStaffNote*> ({ pad->staffNotes[2] }));
    EXPECT_FALSE (pad->staffNotes[0]->isSelected);

    press (*pad->staffNotes[2]);
    EXPECT_TRUE (pad->selectedStaffNotes.isEmpty());
    EXPECT_FALSE (pad->staffNotes[2]->isSelected);
    // On a maker pad a head takes the click for selecting, so no preview starts.
    EXPECT_TRUE (clicks.empty());
}

TEST_F (PadFixture, MakerPadHandsPopupClicksToItsParentAndReportsItsCursor)
{
    // Stands in for the parent and records where releases arrive, in its own coordinates.
    struct Maker : juce::Component
    {
        void mouseUp (const juce::MouseEvent& e) override { releases.add (e.getPosition()); }
        juce::Array<juce::Point<int>> releases;
    } maker;

    makePad (true);
    maker.addAndMakeVisible (*pad);
    // An offset from the origin, so a position passed on without conversion would show: (50, 5) on
    // the pad must arrive as (60, 25).
    pad->setTopLeftPosition (10, 20);

    std::vector<std::tuple<bool, bool, juce::Point<int>>> cursor;
    pad->onDrawCursor = [&] (bool rightwards, bool hide, juce::Point<int> at) { cursor.emplace_back (rightwards, hide, at); };

    click ({ 50, 5 }, juce::ModifierKeys (rightButton));
    ASSERT_EQ (maker.releases.size(), 1);
    EXPECT_EQ (maker.releases[0], juce::Point<int> (60, 25));

    // A press on a head of the maker pad: the head's popup click also reaches the maker.
    auto* head = pad->staffNotes[1];
    head->mouseUp (mouseAt (*head, { 1, 1 }, { 1, 1 }, juce::ModifierKeys (rightButton)));
    EXPECT_EQ (maker.releases.size(), 2);

    // Drops whatever the clicks above reported, so the count below covers the drag alone.
    cursor.clear();
    drag (headCentre (0), headCentre (1), leftButton);
    ASSERT_EQ (cursor.size(), 3u);
    // The second report is the end of the drag, shifted into the parent's coordinates; the release
    // then asks to hide the cursor and sends an empty point.
    EXPECT_EQ (cursor[1], std::make_tuple (true, false, headCentre (1).roundToInt() + juce::Point<int> (10, 20)));
    EXPECT_EQ (cursor[2], std::make_tuple (true, true, juce::Point<int>()));
    // The maker is local and ends before the fixture's pad, so the pad is taken out of it first.
    maker.removeChildComponent (pad.get());
}

TEST_F (PadFixture, RightPressOnTheMakerPadRestartsTheBandsColourTurn)
{
    makePad (true);
    // The colour already turns on a fresh pad. A release stops it and the next right press starts
    // it again.
    EXPECT_TRUE (pad->selectRect.isColourCycling());
    drag ({ 1, 1 }, { 239, 44 }, rightButton);
    EXPECT_FALSE (pad->selectRect.isColourCycling());
    pad->mouseDown (mouseAt (*pad, { 3, 3 }, { 3, 3 }, rightButton));
    EXPECT_TRUE (pad->selectRect.isColourCycling());

    const auto before = pad->selectRect.bandColour;
    pad->selectRect.turnHue();
    // fmod wraps the hue past 1.0 back to 0. The tolerance allows for rounding, because a colour
    // stores 8-bit channels rather than the hue itself.
    EXPECT_NEAR (pad->selectRect.bandColour.getHue(), std::fmod (before.getHue() + UserSelectRectangle33::hueStep, 1.0f), 0.005f);
}

TEST_F (PadFixture, RightClickOnALibraryPadOpensItsBlackMenu)
{
    // Needs real windows on screen, so it is skipped where no X display is set.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";

    const RealWindow::TolerantXErrors tolerantXErrors;

    // A scope object, so its cleanup also runs when a failed ASSERT leaves the test early.
    const RealWindow::DismissMenusOnExit menuCloser;

    // A menu closes at once unless a window of this process has the focus.
    makePad (false);
    juce::DocumentWindow window ("Phrase pad", juce::Colours::darkgrey, 0, true);
    window.setUsingNativeTitleBar (false);
    // The fixture keeps ownership of the pad; the window merely shows it and takes its size.
    window.setContentNonOwned (pad.get(), true);
    window.setTopLeftPosition (20, 20);
    window.setVisible (true);
    window.toFront (true);
    // Gives the window time to appear and take the focus before the menu is asked for.
    RealWindow::pump (300);

    click ({ 20, 20 }, juce::ModifierKeys (rightButton));
    RealWindow::pump (300);

    auto* menuWindow = RealWindow::findOpenMenuWindow();
    // The menu is used through this pointer next, so the test has to end here if none is open.
    ASSERT_NE (menuWindow, nullptr);
    const auto image = menuWindow->createComponentSnapshot (menuWindow->getLocalBounds());
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (image.getWidth() - 2, image.getHeight() - 2), juce::Colours::black);

    RealWindow::savePng (image, "/tmp/korvanta_phrase_pad_menu.png");

    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    RealWindow::pump (50);
    // Dismissing the menu must not be taken for a choice.
    EXPECT_TRUE (deleted.empty() && favourites.empty());
    window.clearContentComponent();
}

TEST_F (PadFixture, TripletBracketsCountTheirNotesNotTheirRests)
{
    using Head = StaffPainter::Head;
    // The last field of a head tells whether it is a rest; here the middle one is.
    const juce::Array<Head> heads { Head { {}, nullptr, false }, Head { {}, nullptr, true }, Head { {}, nullptr, false } };
    // Heads 0 to 2 are three, less one rest, which gives 2. A reversed range or a single head
    // gives no bracket, hence 0.
    EXPECT_EQ (StaffPainter::bracketCount (heads, 0, 2), 2);
    EXPECT_EQ (StaffPainter::bracketCount (heads, 2, 0), 0);
    EXPECT_EQ (StaffPainter::bracketCount (heads, 1, 1), 0);
}

TEST_F (PadFixture, DurationBarsStopAtThePadsRightEdgeAndShortRestsDrawNothing)
{
    // A whole note in the last quarter of the pad: its bar is cut at the edge, not dropped.
    makePad (false, "0,90,0.125,0,0,0,480;5,90,0.125,0,0,480,480;5,90,0.125,0,0,960,480;5,90,1.0,0,0,1440,480");
    const auto image = pad->createComponentSnapshot (pad->getLocalBounds(), true, 1.0f);
    const auto last = pad->staffNotes[3]->getBounds();
    // The last of four heads on a 240-pixel pad starts at 3 × 60 = 180. That leaves 60 pixels for
    // the bar of a whole note, which is eight times as long as the others.
    EXPECT_EQ (last.getX(), 180);
    EXPECT_EQ (image.getPixelAt (236, last.getCentreY()), juce::Colour (0xFF8B8B8B));

    // The first note is the shortest: no bar right of its head.
    const auto first = pad->staffNotes[0]->getBounds();
    EXPECT_NE (image.getPixelAt (first.getRight() + 3, first.getCentreY()), juce::Colour (0xFF8B8B8B));

    // A thirty-second rest draws nothing of its own.
    pad.reset();
    // Follows the pad's reset, since the old pad still pointed at these notes.
    owned.clear();
    makePad (false, "0,90,0.25,0,0,0,960;0,90,0.03125,8,0,960,120");
    auto rest = juce::Image (juce::Image::ARGB, 11, 22, true);
    {
        // The inner block ends the graphics context before the pixels are read.
        juce::Graphics g (rest);
        pad->staffNotes[1]->paint (g);
    }
    // The image started fully transparent, so any alpha above 0 would come from the rest's
    // painting.
    for (int y = 0; y < rest.getHeight(); ++y)
        for (int x = 0; x < rest.getWidth(); ++x)
            ASSERT_EQ (rest.getPixelAt (x, y).getAlpha(), 0);
}

TEST (CustomLookAndFeel_MenuTest, MenusHaveAPlainBlackSquareBackground)
{
    CustomLookAndFeel_Menu look;
    EXPECT_EQ (look.findColour (juce::ScrollBar::thumbColourId), juce::Colours::grey);

    juce::Image image (juce::Image::ARGB, 60, 40, true);
    {
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 60, 40);
    }

    // The corners would show a rounded or inset background; the middle point checks the fill.
    for (const auto corner : { juce::Point<int> (0, 0), { 59, 0 }, { 0, 39 }, { 59, 39 }, { 30, 20 } })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y), juce::Colours::black) << corner.toString();
}
