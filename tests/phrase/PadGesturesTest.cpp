/*
 * Checks decideRelease(), which turns the state of a mouse release on a phrase pad into an action,
 * a range to draw and flags for hiding the band and clearing the selection. Each test starts from
 * left() or popup(), sets the few fields that matter and compares one part of the answer. No
 * component or mouse event is involved, so a rule is pinned by adding a row to the table or
 * changing one field of a Release.
 */
#include "phrase/PadGestures.h"

#include <gtest/gtest.h>

namespace
{
using namespace ltPhrase::PadGestures;

Release left (bool editable)
{
    Release r;
    r.leftButton = true;
    r.isEditable = editable;
    return r;
}

Release popup (bool editable)
{
    Release r;
    // The button and the popup state are set together; rightDrag in the table test adds
    // isRightDragging on top of both.
    r.rightButton = r.popupMenuClick = true;
    r.isEditable = editable;
    return r;
}
} // namespace

TEST (PadGesturesTest, ReleasesMapToOneAction)
{
    struct Case { const char* why; Release release; Action action; };

    auto commandClick = [] (bool editable) { auto r = left (editable); r.command = true; return r; };
    auto commandAltClick = [] (bool editable) { auto r = left (editable); r.command = r.alt = true; return r; };
    auto rightDrag = [] (bool editable) { auto r = popup (editable); r.isRightDragging = true; return r; };
    auto legatoDrag = [] { auto r = left (true); r.isLegatoDragging = true; return r; };
    auto clickWithSelection = [] { auto r = left (true); r.hasSelection = true; return r; };
    auto altClick = [] { auto r = left (false); r.alt = true; return r; };

    // The editable pad is the maker pad. Several rows form pairs that differ only in isEditable: a
    // command click gives insert on a library pad but none on the maker pad.
    const Case cases[] {
        { "plain click previews", left (false), Action::preview },
        { "plain click on the maker pad previews", left (true), Action::preview },
        { "a click that clears a selection only clears it", clickWithSelection(), Action::none },
        { "command click inserts", commandClick (false), Action::insert },
        { "command click on the maker pad does nothing", commandClick (true), Action::none },
        { "command alt click extracts the tones", commandAltClick (false), Action::extractTones },
        { "command alt click on the maker pad does nothing", commandAltClick (true), Action::none },
        { "alt alone does nothing", altClick(), Action::none },
        { "popup click opens the pad menu", popup (false), Action::showMenu },
        { "popup click on the maker pad goes to the maker", popup (true), Action::passToParent },
        { "right drag on the maker pad selects under the band", rightDrag (true), Action::bandSelect },
        { "right drag on a library pad does nothing", rightDrag (false), Action::none },
        { "a drawn slur does not preview", legatoDrag(), Action::none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (decideRelease (c.release).action, c.action);
    }
}

TEST (PadGesturesTest, SelectionAndBandBookkeeping)
{
    auto outside = left (true);
    outside.insideBand = false;
    EXPECT_TRUE (decideRelease (outside).hideBand);

    auto inside = left (true);
    inside.insideBand = true;
    EXPECT_FALSE (decideRelease (inside).hideBand);

    auto shiftClick = left (true);
    shiftClick.shift = true;
    shiftClick.hasSelection = true;
    EXPECT_FALSE (decideRelease (shiftClick).clearSelection);

    auto rightDragKeepsWithShift = popup (true);
    rightDragKeepsWithShift.isRightDragging = rightDragKeepsWithShift.shift = rightDragKeepsWithShift.hasSelection = true;
    EXPECT_FALSE (decideRelease (rightDragKeepsWithShift).clearSelection);

    // A copy of the case above with only shift changed, so the different answer is down to shift
    // alone: with it the selection is kept, without it the new band replaces it.
    auto rightDragReplaces = rightDragKeepsWithShift;
    rightDragReplaces.shift = false;
    EXPECT_TRUE (decideRelease (rightDragReplaces).clearSelection);

    // On a pad that is not editable a plain left release does not ask for the band to be hidden.
    EXPECT_FALSE (decideRelease (left (false)).hideBand);
}

TEST (PadGesturesTest, DragsDrawRangesOnlyOnTheMakerPad)
{
    auto legato = left (true);
    legato.isLegatoDragging = true;
    EXPECT_EQ (decideRelease (legato).range, Range::legato);

    auto triplet = left (true);
    triplet.shift = triplet.isTripletDragging = true;
    EXPECT_EQ (decideRelease (triplet).range, Range::triplet);

    // The same slur drag with only isEditable turned off: the range drops from legato to none.
    auto library = legato;
    library.isEditable = false;
    EXPECT_EQ (decideRelease (library).range, Range::none);
    EXPECT_EQ (decideRelease (left (true)).range, Range::none);
}
