#pragma once

namespace ltPhrase
{
/**
    What a mouse release on a phrase pad does, decided from the release's buttons and
    keys and from what happened since the press. phrasePad2::mouseUp gathers the input,
    asks decideRelease and carries the result out; the rules live here so that every
    gesture can be checked without a window.

    Command is the platform's command key (Ctrl off macOS); a popup-menu click is the
    right button (on macOS also a Control click).
*/
namespace PadGestures
{
/** The state of one release. */
struct Release
{
    bool leftButton = false;
    bool rightButton = false;
    bool popupMenuClick = false;
    bool shift = false;
    bool command = false;
    bool alt = false;
    bool isEditable = false;        /**< the phrase maker's pad, not a library tile */
    bool isRightDragging = false;
    bool isLegatoDragging = false;
    bool isTripletDragging = false;
    bool hasSelection = false;      /**< staff notes are selected */
    bool insideBand = false;        /**< the release lies inside the shown rubber band */
};

/** The one action a release takes. */
enum class Action
{
    none,
    preview,          /**< raise onPhraseClicked for a preview */
    insert,           /**< raise onPhraseClicked for an insertion */
    extractTones,     /**< raise onExtractPhrase with part 2 */
    bandSelect,       /**< select the staff notes under the rubber band */
    passToParent,     /**< hand the release to the phrase maker (its articulation menu) */
    showMenu          /**< open the pad menu */
};

/** The range a release draws on the maker's pad. */
enum class Range
{
    none,
    legato,
    triplet
};

struct Outcome
{
    bool hideBand = false;          /**< hide the rubber band before anything else */
    bool clearSelection = false;    /**< empty the selection before the action */
    Action action = Action::none;
    Range range = Range::none;
};

/** Decides a release. */
Outcome decideRelease (const Release& r) noexcept;
} // namespace PadGestures
} // namespace ltPhrase
