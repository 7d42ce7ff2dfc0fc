/*
 * Drives a bar of tag buttons with direct presses and checks what reaches the phrase filter. A
 * press goes from the button to onTagToggled, whose handler records the report and hands it to
 * applyTagClick, so one click can be checked in the report, in the lit buttons and in the filter.
 * Layouts create the buttons, and work posted for later, such as marking them from the filter or
 * deleting replaced ones, shows after pump(). The last two tests call the filter rules on a bare
 * filter context, without a bar.
 */
#include "tests/phrase/PhraseLibraryFixture.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include "phrase/TagFilterRules.h"
#include "phrase/tagFlgure.h"

#include <tuple>
#include <vector>

namespace
{
using Report = std::tuple<int, int, bool>;

// Returns the ids in row order, so an empty result means the whole bar is off and two ids would
// show that an earlier tag was not put out.
std::vector<int> litIds (const juce::OwnedArray<ltPhrase::tagTextButton>& row)
{
    std::vector<int> ids;

    for (const auto* button : row)
        if (button->isOn)
            ids.push_back (button->tag.id);

    return ids;
}

// Calls the handler directly, so its callbacks have run when this returns and no pump() is needed
// before checking the reports or the filter.
void click (ltPhrase::tagTextButton& button)
{
    const juce::Point<float> centre { 5.0f, 5.0f };
    button.mouseDown (ViewTestEvents::mouseAt (button, centre, centre));
}
} // namespace

/** The type bar with the window's tag handler bound as the window binds it. */
class tagFlgureTest : public PhraseLibraryFixture
{
protected:
    void SetUp() override
    {
        PhraseLibraryFixture::SetUp();
        bar = std::make_unique<ltPhrase::tagFlgure> (&store, language.get(), &filter);
        bar->onTagToggled = [this] (int model, int id, bool off)
        {
            // Recorded before the rule runs, so the report shows what the bar sent whether or not
            // the filter changes.
            reports.emplace_back (model, id, off);
            ltPhrase::tagFilter::applyTagClick (filter, model, id, off);
        };
        bar->onModelChanged = [this] (ltPhrase::sqliteManager::tagModel model) { models.push_back (model); };
        // Comes after the handlers because the first layout creates the buttons; until then
        // typeButtons is empty and the tests would have nothing to click.
        bar->setSize (300, 400);
    }

    void TearDown() override
    {
        // The bar was built on pointers to the fixture's store, language and filter, so it goes
        // before the base class tears down.
        bar.reset();
        PhraseLibraryFixture::TearDown();
    }

    juce::OwnedArray<ltPhrase::tagTextButton>& row (char which)
    {
        // A letter other than 't' or 'f' selects the meter row. The array is looked up anew for
        // each use because a layout replaces the buttons in it.
        return which == 't' ? bar->typeButtons : which == 'f' ? bar->feelMeter.feelButtons : bar->feelMeter.meterButtons;
    }

    std::unique_ptr<ltPhrase::tagFlgure> bar;
    std::vector<Report> reports;
    // Kinds as plain numbers: 0 for phrases, 1 for figures. Going to figures and back leaves { 1,
    // 0 }.
    std::vector<int> models;
};

TEST_F (tagFlgureTest, BarsShowTheStandardTagsOfEachKind)
{
    // The sizes are asserted, not just expected, because the lines below dereference the first
    // button of each row.
    ASSERT_EQ (bar->typeButtons.size(), 7);
    ASSERT_EQ (bar->feelMeter.feelButtons.size(), 4);
    ASSERT_EQ (bar->feelMeter.meterButtons.size(), 5);
    EXPECT_EQ (bar->typeButtons[0]->tag.id, 1);
    EXPECT_EQ (bar->feelMeter.feelButtons[0]->tag.id, 15);
    EXPECT_EQ (bar->feelMeter.meterButtons[0]->tag.id, 19);
    EXPECT_TRUE (bar->phraseButton.getToggleState());
    EXPECT_FALSE (bar->figureButton.getToggleState());
    EXPECT_EQ (bar->phraseButton.getButtonText(), text ("176"));

    // Buttons stay inside their columns: types left of the feel and meter third.
    EXPECT_LE (bar->typeButtons.getLast()->getRight(), 200);
    EXPECT_GE (bar->feelMeter.getX(), 200);
}

// The cases run in order on one bar and one filter, so each row expects what the rows before it
// left behind. Feel 16 is lit while type 3 stays from the second row; inserting or moving a row
// changes the expectations of those after it.
TEST_F (tagFlgureTest, EachClickLightsOneTagPerBarAndWritesTheFilter)
{
    struct Case
    {
        const char* why;
        char row;
        int index;
        Report report;
        std::vector<int> litTypes, litFeels, litMeters;
        // Here -1 stands for no choice in that bar, the value a field returns to when its lit tag
        // is clicked again.
        int phraseType, feel, meter;
    };

    const std::vector<Case> cases {
        { "first type tag lights", 't', 0, { 0, 1, false }, { 1 }, {}, {}, 1, -1, -1 },
        { "another type tag replaces it", 't', 2, { 0, 3, false }, { 3 }, {}, {}, 3, -1, -1 },
        { "a feel tag lights its own bar only", 'f', 1, { 0, 16, false }, { 3 }, { 16 }, {}, 3, 16, -1 },
        { "a meter tag reports kind 0 too", 'm', 0, { 0, 19, false }, { 3 }, { 16 }, { 19 }, 3, 16, 19 },
        { "another meter tag", 'm', 4, { 0, 23, false }, { 3 }, { 16 }, { 23 }, 3, 16, 23 },
        { "the lit type tag again turns the bar off", 't', 2, { 0, 3, true }, {}, { 16 }, { 23 }, -1, 16, 23 },
        { "the lit feel tag again: any feel", 'f', 1, { 0, 16, true }, {}, {}, { 23 }, -1, -1, 23 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // Cleared per case so that the single report checked below belongs to this click.
        reports.clear();
        click (*row (c.row)[c.index]);

        // Replacing a tag must still give one report: going from type 1 to type 3 puts out button
        // 1 silently and sends just { 0, 3, false }.
        ASSERT_EQ (reports.size(), 1u);
        EXPECT_EQ (reports.front(), c.report);
        EXPECT_EQ (litIds (bar->typeButtons), c.litTypes);
        EXPECT_EQ (litIds (bar->feelMeter.feelButtons), c.litFeels);
        EXPECT_EQ (litIds (bar->feelMeter.meterButtons), c.litMeters);
        EXPECT_EQ (filter.phraseTypeTagID, c.phraseType);
        EXPECT_EQ (filter.feelTagID, c.feel);
        EXPECT_EQ (filter.meterTagID, c.meter);
        EXPECT_EQ (filter.figureTypeTagID, -1);
    }
}

TEST_F (tagFlgureTest, SwitchingToFiguresShowsFigureTypesAndKeepsThePhraseChoice)
{
    // Sets up the phrase choice that must survive the visit to figures and be marked again at the
    // end.
    click (*bar->typeButtons[1]);
    ASSERT_EQ (filter.phraseTypeTagID, 2);

    bar->showPhrases();
    EXPECT_TRUE (models.empty()) << "phrases are shown already";

    bar->figureButton.triggerClick();
    // triggerClick() posts the click, so the switch has not happened until the messages are
    // pumped.
    pump();
    ASSERT_EQ (models, std::vector<int> { 1 });
    EXPECT_FALSE (bar->feelMeter.isVisible());
    EXPECT_TRUE (bar->figureButton.getToggleState());
    EXPECT_FALSE (bar->phraseButton.getToggleState());
    ASSERT_EQ (bar->typeButtons.size(), 7);
    // The same typeButtons array now holds the figure types, whose ids start at 8 where the phrase
    // types started at 1.
    EXPECT_EQ (bar->typeButtons[0]->tag.id, 8);

    reports.clear();
    click (*bar->typeButtons[0]);
    EXPECT_EQ (reports, (std::vector<Report> { { 1, 8, false } }));
    EXPECT_EQ (filter.figureTypeTagID, 8);
    // Report kind 1 sends id 8 to the figure field, so the phrase type keeps its 2.
    EXPECT_EQ (filter.phraseTypeTagID, 2);

    // Back to phrases: the buttons were rebuilt off; the posted marking shows type 2 again.
    bar->showPhrases();
    pump();
    EXPECT_EQ (models, (std::vector<int> { 1, 0 }));
    EXPECT_TRUE (bar->feelMeter.isVisible());
    EXPECT_EQ (litIds (bar->typeButtons), std::vector<int> { 2 });
}

TEST_F (tagFlgureTest, MarkingPostedBeforeTheFirstLayoutHappensAtThatLayout)
{
    filter.phraseTypeTagID = 4;
    filter.feelTagID = 17;
    filter.meterTagID = 21;

    ltPhrase::tagFlgure fresh (&store, language.get(), &filter);
    // Records without applying the rule, so a marking that passed itself off as a click would show
    // up in reports.
    fresh.onTagToggled = [this] (int m, int id, bool off) { reports.emplace_back (m, id, off); };
    fresh.bindFilter (&filter);
    // Lets the marking posted by bindFilter run while there are no buttons; it has to be
    // remembered for the layout below.
    pump();
    EXPECT_TRUE (fresh.typeButtons.isEmpty()) << "no layout yet: nothing to mark, and no waiting";

    fresh.setSize (300, 400);
    pump();
    EXPECT_EQ (litIds (fresh.typeButtons), std::vector<int> { 4 });
    EXPECT_EQ (litIds (fresh.feelMeter.feelButtons), std::vector<int> { 17 });
    EXPECT_EQ (litIds (fresh.feelMeter.meterButtons), std::vector<int> { 21 });
    EXPECT_TRUE (reports.empty()) << "marking raises nothing";

    // A later layout rebuilds the buttons off and leaves the filter alone.
    fresh.setSize (320, 400);
    // Checked straight after the layout, with no pump() between.
    EXPECT_TRUE (litIds (fresh.typeButtons).empty());
    EXPECT_EQ (filter.phraseTypeTagID, 4);
}

TEST_F (tagFlgureTest, ALayoutInsideAClickDeletesTheClickedButtonOnlyAfterTheClick)
{
    // The window lays itself out again from inside the click.
    juce::Component::SafePointer<ltPhrase::tagTextButton> clicked (bar->typeButtons[0]);
    // Replaces the handler from SetUp, so the filter is not written in this test. The layout it
    // starts replaces the very button whose mouseDown is still running.
    bar->onTagToggled = [this] (int, int, bool) { bar->resized(); };
    click (*clicked);

    EXPECT_NE (clicked.getComponent(), nullptr) << "still alive when its press returns";
    // The button has left the array but still exists, so something else keeps it until a later
    // message. Deleting it at once would destroy an object in the middle of its own method.
    EXPECT_FALSE (bar->typeButtons.contains (clicked.getComponent()));
    pump();
    EXPECT_EQ (clicked.getComponent(), nullptr) << "deleted on a later turn";
}

TEST_F (tagFlgureTest, ALitTagIsDrawnWhiteWithItsOutline)
{
    click (*bar->typeButtons[1]);
    const auto image = PanelImages::render (*bar, "tagFlgure");
    // Button bounds serve as image coordinates, which relies on the type buttons lying directly in
    // the rendered bar.
    const auto lit = bar->typeButtons[1]->getBounds();
    const auto unlit = bar->typeButtons[3]->getBounds();

    // Counts pixels brighter than 0.3. Grey 0x80 text has a brightness of about 0.5 and would
    // count too, so a zero in the edge strip also shows that the text starts further in.
    const auto lightPixels = [&image] (juce::Rectangle<int> area)
    {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getBrightness() > 0.3f ? 1 : 0;

        return n;
    };

    EXPECT_GT (lightPixels (lit.withWidth (6)), 10) << "outline at the left edge";
    EXPECT_EQ (lightPixels (unlit.withWidth (6)), 0);
    EXPECT_GT (PanelImages::countPixels (image, lit, juce::Colours::white), 0) << "white text";
    EXPECT_EQ (PanelImages::countPixels (image, unlit, juce::Colours::white), 0);
    EXPECT_GT (PanelImages::countPixels (image, unlit, juce::Colour (0xFF808080)), 0) << "grey text";
}

// Unlike the click sequence above, each case gets its own filter starting from type 3, feel 2 and
// figure type 9, with the meter left at its default of -1. Fields that keep those values prove
// that the click touched nothing else.
TEST (TagFilterRulesTest, ClicksWriteTheFieldOfTheirKindAndRange)
{
    struct Case
    {
        const char* why;
        int model, id;
        bool off;
        // The expected return value: true when the filter changed. Selecting type 3 while 3 is
        // held gives false, while switching it off gives true and -1.
        bool written;
        int phraseType, feel, meter, figureType;
    };

    const Case cases[] {
        { "phrase type", 0, 5, false, true, 5, 2, -1, 9 },
        { "feel", 0, 18, false, true, 3, 18, -1, 9 },
        { "meter", 0, 22, false, true, 3, 2, 22, 9 },
        { "figure type by kind", 1, 12, false, true, 3, 2, -1, 12 },
        { "kind 0 id outside the standard ranges", 0, 10, false, false, 3, 2, -1, 9 },
        { "selecting the id already held", 0, 3, false, false, 3, 2, -1, 9 },
        { "switching the held id off", 0, 3, true, true, -1, 2, -1, 9 },
        { "switching a figure type off", 1, 9, true, true, 3, 2, -1, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        config::PhraseFilterContext filter;
        filter.phraseTypeTagID = 3;
        filter.feelTagID = 2;
        filter.figureTypeTagID = 9;

        EXPECT_EQ (ltPhrase::tagFilter::applyTagClick (filter, c.model, c.id, c.off), c.written);
        EXPECT_EQ (filter.phraseTypeTagID, c.phraseType);
        EXPECT_EQ (filter.feelTagID, c.feel);
        EXPECT_EQ (filter.meterTagID, c.meter);
        EXPECT_EQ (filter.figureTypeTagID, c.figureType);
    }
}

// The return value again tells whether the list changed, so a repeated add or remove gives false.
// Ids keep the order in which they were added: 30, then 31.
TEST (TagFilterRulesTest, UserTagsAreAddedOnceAndRemovedOnce)
{
    config::PhraseFilterContext filter;
    EXPECT_TRUE (ltPhrase::tagFilter::applyUserTagToggle (filter, 30, true));
    EXPECT_FALSE (ltPhrase::tagFilter::applyUserTagToggle (filter, 30, true));
    EXPECT_TRUE (ltPhrase::tagFilter::applyUserTagToggle (filter, 31, true));
    EXPECT_EQ (filter.userTagIDs, (juce::Array<int> { 30, 31 }));
    EXPECT_TRUE (ltPhrase::tagFilter::applyUserTagToggle (filter, 30, false));
    EXPECT_FALSE (ltPhrase::tagFilter::applyUserTagToggle (filter, 30, false));
    EXPECT_EQ (filter.userTagIDs, juce::Array<int> { 31 });
}
