#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

namespace ltPhrase
{
class sqliteManager;
struct MidiNote_Phrase;

/**
    What the phrase maker decides without its window: whether and how a new phrase is
    saved into a package, what an articulation chosen from its menu does to the selected
    notes, and where its controls go.

    Plain functions without state. savePhrase runs on the thread that owns the store (the
    message thread); the others on any thread.
*/
namespace makerRules
{
/** The combo ids of the maker: they equal the ids of the standard tags every package is
    created with, so they are stored as tag ids unchanged. */
inline constexpr int firstPhraseTypeId = 1;
inline constexpr int firstFigureTypeId = 8;
inline constexpr int firstFeelId = 15;
inline constexpr int firstMeterId = 19;
inline constexpr int phraseKindId = 1;
inline constexpr int figureKindId = 2;

//==============================================================================
/** One new phrase as the maker asks to save it. */
struct SaveRequest
{
    juce::String phraseText;      /**< the phrase text (written by phraseTextWriter::fromPhraseNotes) */
    juce::String name;            /**< the name field's text, untrimmed */
    juce::String namePrompt;      /**< the field's prompt text, which is no name */
    int modelId = 0;              /**< 0 a phrase, 1 a figure */
    int typeTagId = 0;
    int feelTagId = 0;
    int meterTagId = 0;
    int ex1 = 0;                  /**< ticks per quarter note of the text's tick values */
    juce::Array<int> userTagIds;  /**< the user tags to link, in order */
};

/** How a save ended; each refusal leaves the package as it was. */
enum class SaveOutcome
{
    nameMissing,   /**< the trimmed name is empty or the prompt itself */
    nameTaken,     /**< a phrase of the same kind already has this name */
    phraseExists,  /**< a phrase of either kind already has this text (by its digest) */
    failed,        /**< the package could not be written; nothing of the phrase was kept */
    saved
};

/**
    Saves a new phrase, checking in this order: the name (trimmed) is given; no phrase of
    the same kind carries it (one counting query, the name bound); no phrase holds the same
    text (its SHA-256 digest); then the row and its user-tag links are written in one
    transaction, so a failure anywhere leaves no row and no link. A phrase and a figure
    may share a name. `outNewId` receives the new row's id when saved, -1 otherwise.
*/
SaveOutcome savePhrase (sqliteManager& store, const SaveRequest& request, int& outNewId);

//==============================================================================
/** Menu item ids of the articulation menu whose items only explain how to draw a slur
    or a triplet bracket; choosing them changes nothing. */
inline constexpr int legatoHintItem = 7;
inline constexpr int tripletHintItem = 8;

/**
    Gives the selected notes (in selection order) the articulation of a menu item, whose
    status is its id - 1. Rests are never changed; the hint items change nothing.
    - "Normal" (1) clears status, group mark and both triplet values.
    - A note of a triplet bracket keeps its status: from the bracket's first note (group
      mark 3) to its last (4) "Accent" (2) sets its accent value (token 8) and any other
      item its second articulation (token 9).
    - On an accented note any item but "Normal" and "Accent" becomes the second
      articulation (its group mark); "Accent" clears that.
    - Any other note takes the status, with group mark and triplet values cleared.
*/
void applyArticulation (const juce::Array<MidiNote_Phrase*>& selectedNotes, int menuItemId);

/**
    When the note at `index` ends a slur or a triplet bracket (either end), the other end
    becomes a plain note, so that no half range stays behind once this end takes another
    articulation. A range of the same kind that starts or ends first means there is no
    partner; nothing changes then.
*/
void releasePartner (const juce::Array<MidiNote_Phrase*>& notes, int index);

//==============================================================================
/** Where the maker's parts go in a maker of a given size. */
struct Layout
{
    juce::Rectangle<int> kindBox, typeBox, feelBox, meterBox;
    juce::Rectangle<int> pad, userTags, tagCreator;
    juce::Point<int> createButton, closeButton;
    juce::Rectangle<int> nameEditor;
    juce::Rectangle<int> frameClose;
};

/**
    The layout of a `width` x `height` maker whose two buttons are `buttonSize`: the four
    boxes stacked in the left fifth of the upper part, the user tags and the tag creator
    beside them, the pad below, the buttons and the name field along the bottom. No size
    is ever negative.
*/
Layout layOut (int width, int height, juce::Point<int> buttonSize);
} // namespace makerRules
} // namespace ltPhrase
