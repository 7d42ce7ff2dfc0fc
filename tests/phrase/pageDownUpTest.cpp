/*
 * Checks a paging strip that turns button clicks and typed numbers into page requests. The two
 * text fields, the shared filter and the onPageChanged callback have to agree after each step, so
 * the tests set the fields, trigger an action, run the message loop and compare all three. Buttons
 * and typing follow different rules: a button raises a small size to 8, while typing keeps any
 * size from 1 up. The layout, the total label and the jump back to page 1 are checked as well.
 */
#include "tests/JuceTestMain.h"
#include "tests/RealWindow.h"

#include "phrase/pageDownUp.h"

#include <limits>
#include <tuple>
#include <vector>

namespace
{
using Change = std::tuple<bool, int, int>;
// The ceiling that oversized typed numbers are expected to be held to.
constexpr int intMax = std::numeric_limits<int>::max();

} // namespace

class pageDownUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records direction, size and page for each request, in order; an empty list means nothing
        // was raised.
        pager.onPageChanged = [this] (bool forward, int size, int page) { changes.emplace_back (forward, size, page); };
        pager.setSize (400, 25);
    }

    // Declared before the pager, which keeps working on it through a pointer.
    config::PhraseFilterContext filter;
    ltPhrase::pageDownUp pager { &filter };
    std::vector<Change> changes;
};

TEST_F (pageDownUpTest, FieldsStartFromTheFilter)
{
    // A filter of its own, filled before construction, because the fields take their text from it
    // in the constructor.
    config::PhraseFilterContext kept;
    kept.pageNumber = 5;
    kept.pageSize = 24;
    ltPhrase::pageDownUp reopened (&kept);
    EXPECT_EQ (reopened.pageSizeEditor.getText(), "24");
    EXPECT_EQ (reopened.pageEditor.getText(), "5");
}

TEST_F (pageDownUpTest, PageButtonsStepThroughPages)
{
    // An empty raised list goes with an unchanged page field and an untouched filter page.
    struct Case
    {
        const char* why;
        juce::String sizeText, pageText;
        bool forward;
        std::vector<Change> raised;
        juce::String sizeField, pageField;
        int filterSize, filterPage;
    };

    // Buttons first bring both numbers into range, then step. Size 3 with page 1 gives 8 and 2. At
    // the largest int, next stays put instead of overflowing, while previous still steps down. A
    // huge size is capped in the request, but its field keeps the typed text.
    const std::vector<Case> cases {
        { "previous on page 1 changes nothing", "8", "1", false, {}, "8", "1", 8, 7 },
        { "next on page 1", "8", "1", true, { { true, 8, 2 } }, "8", "2", 8, 2 },
        { "previous from page 3", "8", "3", false, { { false, 8, 2 } }, "8", "2", 8, 2 },
        { "a typed size of 12 is used", "12", "1", true, { { true, 12, 2 } }, "12", "2", 12, 2 },
        { "a typed size of 3 is raised to 8", "3", "1", true, { { true, 8, 2 } }, "8", "2", 8, 2 },
        { "a size of 0 is raised to 8", "0", "4", false, { { false, 8, 3 } }, "8", "3", 8, 3 },
        { "page 0 counts as page 1", "8", "0", true, { { true, 8, 2 } }, "8", "2", 8, 2 },
        { "previous on page 0 changes nothing", "8", "0", false, {}, "8", "0", 8, 7 },
        { "an empty page counts as page 1", "8", "", true, { { true, 8, 2 } }, "8", "2", 8, 2 },
        { "a page past int range stays at the largest", "8", "99999999999999999999", true,
          { { true, 8, intMax } }, "8", juce::String (intMax), 8, intMax },
        { "back from the largest page", "8", juce::String (intMax), false,
          { { false, 8, intMax - 1 } }, "8", juce::String (intMax - 1), 8, intMax - 1 },
        { "a huge size is kept within int range", "99999999999", "1", true,
          { { true, intMax, 2 } }, "99999999999", "2", intMax, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        changes.clear();
        // No case leads to page 7, so finding 7 afterwards proves the filter's page was not
        // written.
        filter.pageNumber = 7;
        // Set silently, so that the typing path does not raise requests of its own.
        pager.pageSizeEditor.setText (c.sizeText, false);
        pager.pageEditor.setText (c.pageText, false);

        (c.forward ? pager.nextButton : pager.previousButton).triggerClick();
        // triggerClick is asynchronous; the click is handled while the loop runs.
        RealWindow::pump (20);

        EXPECT_EQ (changes, c.raised);
        EXPECT_EQ (pager.pageSizeEditor.getText(), c.sizeField);
        EXPECT_EQ (pager.pageEditor.getText(), c.pageField);
        EXPECT_EQ (filter.pageSize, c.filterSize);
        EXPECT_EQ (filter.pageNumber, c.filterPage);
    }
}

// With no listener the step is dropped whole: neither the field nor the filter moves, so they
// cannot drift from what is displayed.
TEST_F (pageDownUpTest, UnboundStripDoesNothing)
{
    pager.onPageChanged = nullptr;
    pager.pageEditor.setText ("3", false);
    pager.pageFan (true);
    EXPECT_EQ (pager.pageEditor.getText(), "3");
    EXPECT_EQ (filter.pageNumber, 1);
}

TEST_F (pageDownUpTest, TypingAPageJumpsThereWithTheFilterSize)
{
    // This time the change is announced, which takes the typing path once the loop runs.
    pager.pageSizeEditor.setText ("5", true);
    RealWindow::pump (20);
    EXPECT_EQ (filter.pageSize, 5) << "a typed size is stored as typed";
    EXPECT_TRUE (changes.empty()) << "and raises nothing";

    pager.pageEditor.setText ("3", true);
    RealWindow::pump (20);
    // The request takes the filter's size, 5, not a size raised to 8, and typed jumps carry true
    // as direction.
    EXPECT_EQ (changes, (std::vector<Change> { { true, 5, 3 } }));
    EXPECT_EQ (filter.pageNumber, 3);

    changes.clear();
    pager.pageEditor.setText ("0", true);
    RealWindow::pump (20);
    EXPECT_EQ (changes, (std::vector<Change> { { true, 5, 1 } })) << "the grid is never asked for page 0";

    pager.pageSizeEditor.setText ("0", true);
    RealWindow::pump (20);
    EXPECT_EQ (filter.pageSize, 8) << "a typed size below 1 counts as 8";
}

TEST_F (pageDownUpTest, StripNeverUsesMoreThan130Pixels)
{
    // Below 130 the strip has to shrink with the component; width 0 checks that no child gets a
    // negative width.
    for (const int width : { 400, 130, 90, 0 })
    {
        SCOPED_TRACE (width);
        pager.setSize (width, 25);

        for (auto* child : { static_cast<juce::Component*> (&pager.pageSizeEditor), static_cast<juce::Component*> (&pager.previousButton),
                             static_cast<juce::Component*> (&pager.pageEditor), static_cast<juce::Component*> (&pager.nextButton) })
        {
            EXPECT_LE (child->getRight(), juce::jmin (width, 130));
            EXPECT_GE (child->getWidth(), 0);
        }
    }

    // Units of 130 / 7: the next-page button is as wide as the previous-page one.
    pager.setSize (400, 25);
    // 130 / 7 in whole numbers is 18. The first field starts after two units (36); fields are one
    // and a half units wide (27) and buttons one (18), so the strip ends at 126.
    EXPECT_EQ (pager.pageSizeEditor.getBounds(), juce::Rectangle<int> (36, 0, 27, 22));
    EXPECT_EQ (pager.previousButton.getBounds(), juce::Rectangle<int> (63, 0, 18, 22));
    EXPECT_EQ (pager.pageEditor.getBounds(), juce::Rectangle<int> (81, 0, 27, 22));
    EXPECT_EQ (pager.nextButton.getBounds(), juce::Rectangle<int> (108, 0, 18, 22));
}

TEST_F (pageDownUpTest, TotalIsShownInTheLabel)
{
    pager.setTotal (137);
    EXPECT_EQ (pager.total, 137);
    EXPECT_EQ (pager.totalLabel.getText(), "137");
}

TEST_F (pageDownUpTest, ReturningToTheFirstPageUsesTheNewSize)
{
    // Starts away from page 1 so that the return is visible. It raises a single backward request
    // and updates both fields and the filter.
    pager.pageEditor.setText ("6", false);
    pager.returnToFirstPage (24);
    EXPECT_EQ (changes, (std::vector<Change> { { false, 24, 1 } }));
    EXPECT_EQ (filter.pageSize, 24);
    EXPECT_EQ (filter.pageNumber, 1);
    EXPECT_EQ (pager.pageSizeEditor.getText(), "24");
    EXPECT_EQ (pager.pageEditor.getText(), "1");
}
