/*
 * Holds the phrase maker's decisions apart from its controls: whether a phrase may be stored, how
 * a chosen articulation changes the selected notes, which note loses its mark when a legato or
 * triplet end is released, and where the parts go. Notes are edited in place through the caller's
 * pointers, and storing goes through the store passed in. Nothing is kept between calls.
 */
#include "phrase/PhraseMakerRules.h"

#include "phrase/MidiNote_Phrase.h"
#include "phrase/PackageSchema.h"
#include "phrase/sqliteManager.h"

namespace ltPhrase::makerRules
{
namespace
{
// The 20-pixel close button placed 25 pixels from the right edge leaves a 5-pixel gap there, equal
// to the gap above it.
constexpr int frameCloseInsetPx = 25;
constexpr int frameCloseTopPx = 5;
constexpr int frameCloseSidePx = 20;
constexpr int createButtonX = 15;
constexpr int closeButtonX = 80;
constexpr float buttonRowShare = 0.85f;
constexpr int nameFieldGapPx = 40;
constexpr int nameFieldRaisePx = 5;
constexpr int smallestTagCreatorSide = 3;

/** A size less the 2-pixel gap between parts, never negative. */
int inset (int size) noexcept
{
    return juce::jmax (size - 2, 0);
}

/** The tag creator's sides shrink to nothing rather than to a sliver. */
int creatorSide (int size) noexcept
{
    return size < smallestTagCreatorSide ? 0 : size - 2;
}
} // namespace

// Checks run in order and the first failure decides the outcome, so a phrase with both a taken
// name and known notes reports nameTaken. Nothing is inserted before all of them pass, and
// outNewId stays -1 on those early returns.
SaveOutcome savePhrase (sqliteManager& store, const SaveRequest& request, int& outNewId)
{
    outNewId = -1;
    const auto name = request.name.trim();

    // A field still showing its prompt counts as having no name.
    if (name.isEmpty() || name == request.namePrompt)
        return SaveOutcome::nameMissing;

    // Names are compared within one model id, whereas the phrase text check below is given no
    // model id.
    if (store.countPhrasesNamed (name, request.modelId) > 0)
        return SaveOutcome::nameTaken;

    if (store.findStringInTable (schema::phrasesTable, schema::hashColumn, sqliteManager::phraseHash (request.phraseText)) > 0)
        return SaveOutcome::phraseExists;

    outNewId = store.insertPhraseWithUserTags (request.phraseText, name, request.modelId, request.typeTagId,
                                               request.feelTagId, request.meterTagId, request.ex1, request.userTagIds);
    return outNewId >= 0 ? SaveOutcome::saved : SaveOutcome::failed;
}

//==============================================================================
void applyArticulation (const juce::Array<MidiNote_Phrase*>& selectedNotes, int menuItemId)
{
    // Item ids are the status plus one, so id 1 would be status 0. Ids below 1 include the 0 a
    // JUCE menu returns when dismissed.
    if (menuItemId == legatoHintItem || menuItemId == tripletHintItem || menuItemId < 1)
        return;

    const int status = menuItemId - 1;

    // Inside a triplet bracket an articulation belongs to the notes from its first note
    // (mark 3) to its last (mark 4), and is carried from one selected note to the next.
    bool inBracket = false;

    for (auto* p : selectedNotes)
    {
        // Rests keep their status, and skipping one leaves an open bracket open.
        if (p == nullptr || p->status == MidiNote_Phrase::Rest)
            continue;

        // Tested before the triplet case, so choosing Normal also strips a triplet note of its
        // marks.
        if (status == MidiNote_Phrase::Normal)
        {
            p->status = MidiNote_Phrase::Normal;
            p->groupMark = p->token8 = p->token9 = 0;
            continue;
        }

        if (p->status == MidiNote_Phrase::Triplet)
        {
            // For selected triplet notes marked 3, 0, 4, the first opens the bracket, the second
            // is covered by the carried flag, and the last is changed before the flag clears. A
            // selection starting at the middle note changes nothing there.
            const bool marked = p->groupMark == MidiNote_Phrase::tripletFirst || inBracket;

            if (marked)
            {
                // A triplet note keeps its status and bracket mark, so the accent and the other
                // articulation sit in separate fields and can both be present.
                if (status == MidiNote_Phrase::Accent)
                    p->token8 = 1;
                else
                    p->token9 = status;
            }

            inBracket = p->groupMark == MidiNote_Phrase::tripletLast ? false : marked;
            continue;
        }

        // An accented note stays accented and holds the second articulation in groupMark. Choosing
        // Accent again falls through to the reset below, which drops that second articulation.
        if (p->status == MidiNote_Phrase::Accent && status != MidiNote_Phrase::Accent)
        {
            p->groupMark = status;
            continue;
        }

        p->status = status;
        p->groupMark = p->token8 = p->token9 = 0;
    }
}

// Finds the other end of the bracket whose end is at `index` and makes it a normal note; the note
// at `index` itself is left unchanged. An index out of range yields null from the JUCE array and
// ends the call.
void releasePartner (const juce::Array<MidiNote_Phrase*>& notes, int index)
{
    const auto* end = notes[index];

    if (end == nullptr || (end->status != MidiNote_Phrase::Legato && end->status != MidiNote_Phrase::Triplet))
        return;

    const bool legato = end->status == MidiNote_Phrase::Legato;
    const int startMark = legato ? MidiNote_Phrase::legatoFirst : MidiNote_Phrase::tripletFirst;
    const int endMark = legato ? MidiNote_Phrase::legatoLast : MidiNote_Phrase::tripletLast;

    if (end->groupMark != startMark && end->groupMark != endMark)
        return;

    const bool atStart = end->groupMark == startMark;
    const int partnerMark = atStart ? endMark : startMark;

    // Searches forwards from a first mark and backwards from a last one. Notes of another status
    // are stepped over.
    for (int i = index + (atStart ? 1 : -1); juce::isPositiveAndBelow (i, notes.size()); i += atStart ? 1 : -1)
    {
        auto* other = notes.getUnchecked (i);

        if (other == nullptr || other->status != end->status)
            continue;

        if (other->groupMark == partnerMark)
        {
            other->status = MidiNote_Phrase::Normal;
            other->groupMark = MidiNote_Phrase::noGroup;
            return;
        }

        // Meeting the same kind of end first means another bracket has begun, so the search stops
        // rather than release a note belonging to that one.
        if (other->groupMark == end->groupMark)
            return;
    }
}

//==============================================================================
Layout layOut (int width, int height, juce::Point<int> buttonSize)
{
    // Sizes are truncated to whole pixels and capped by the space left. For 1006 by 506: a is
    // 1000, b 500, b8 400, f 278, c 200 and g 69.
    const int a = juce::jmax (width - 6, 0);
    const int b = juce::jmax (height - 6, 0);
    const int b8 = juce::jmin (b, (int) (b * 0.8));
    const int f = juce::jmin (b8, (int) (b8 * 0.697));
    const int c = juce::jmin ((int) (0.2 * a), a);
    const int g = (int) (0.25 * f);
    const int meter = juce::jmin (g, f);
    const int aboveMeter = f - meter;
    const int feel = juce::jmin (aboveMeter, g);
    const int aboveFeel = aboveMeter - feel;
    const int type = juce::jmin (aboveFeel, g);
    const int creatorWidth = juce::jmin (a - c, (int) (a * 0.15));

    Layout layout;
    // The left column is stacked from the bottom up, and this top box takes what remains,
    // including the rounding loss: 278 less three times 69 gives 71 before the gap.
    layout.kindBox = { 4, 4, inset (c), inset (f - meter - feel - type) };
    layout.typeBox = { 4, aboveFeel - type + 4, inset (c), inset (type) };
    layout.feelBox = { 4, aboveMeter - feel + 4, inset (c), inset (feel) };
    layout.meterBox = { 4, aboveMeter + 4, inset (c), inset (meter) };
    layout.pad = { 3, f + 3, a, b8 - f };
    layout.userTags = { c + 4, 4, inset (a - c - creatorWidth), inset (f) };
    layout.tagCreator = { a - creatorWidth + 4, 4, creatorSide (creatorWidth), creatorSide ((int) (f * 0.6)) };

    // The button row follows the full height, not the areas above: at height 506 it starts at y
    // 430, below the pad's end at 403.
    const int buttonY = (int) (height * buttonRowShare);
    layout.createButton = { createButtonX, buttonY };
    layout.closeButton = { closeButtonX, buttonY };
    layout.nameEditor = { closeButtonX + buttonSize.x + nameFieldGapPx, buttonY - nameFieldRaisePx,
                          juce::jmax (width / 3, 0), buttonSize.y };
    layout.frameClose = { width - frameCloseInsetPx, frameCloseTopPx, frameCloseSidePx, frameCloseSidePx };
    return layout;
}
} // namespace ltPhrase::makerRules
