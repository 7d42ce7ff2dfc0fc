/*
 * Turns the state of a mouse release into at most one action, at most one range and the clean-up
 * that goes before them. decideRelease settles the clean-up first, because actionFor must know
 * whether a selection was just dropped; the range is worked out separately from the action. No
 * state is kept between calls.
 */
#include "phrase/PadGestures.h"

namespace ltPhrase::PadGestures
{
namespace
{
Action actionFor (const Release& r, bool deselected) noexcept
{
    const bool dragged = r.isRightDragging || r.isTripletDragging || r.isLegatoDragging;

    if (r.leftButton && ! dragged && ! r.command && ! r.alt)
        return deselected ? Action::none : Action::preview;

    // Command with Alt is tested before Command alone, otherwise such a release would count as an
    // insertion.
    if (r.leftButton && r.command && r.alt)
        return r.isEditable ? Action::none : Action::extractTones;

    if (r.leftButton && r.command)
        return r.isEditable ? Action::none : Action::insert;

    if (r.rightButton && r.isRightDragging)
        return r.isEditable ? Action::bandSelect : Action::none;

    if (r.popupMenuClick && ! r.isRightDragging)
        return r.isEditable ? Action::passToParent : Action::showMenu;

    return Action::none;
}

Range rangeFor (const Release& r) noexcept
{
    if (! r.isEditable)
        return Range::none;

    // Legato wins when both range drags are flagged.
    if (r.isLegatoDragging)
        return Range::legato;

    return r.isTripletDragging ? Range::triplet : Range::none;
}
} // namespace

Outcome decideRelease (const Release& r) noexcept
{
    Outcome out;
    bool deselected = false;

    // A plain left release on the maker pad first drops the band it missed and the
    // selection: the click that clears a selection does not also preview.
    if (r.leftButton && ! r.shift && r.isEditable)
    {
        out.hideBand = ! r.insideBand;

        if (r.hasSelection)
            out.clearSelection = deselected = true;
    }

    if (! r.shift && r.isRightDragging && r.isEditable && r.hasSelection)
        out.clearSelection = deselected = true;

    out.action = actionFor (r, deselected);
    out.range = rangeFor (r);
    return out;
}
} // namespace ltPhrase::PadGestures
