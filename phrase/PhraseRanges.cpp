#include "phrase/PhraseRanges.h"

#include "phrase/MidiNote_Phrase.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ltPhrase::PhraseRanges
{
namespace
{
using Note = MidiNote_Phrase;
using Test = std::function<bool (const Note&)>;

constexpr int legatoStatus = Note::Legato;
constexpr int tripletStatus = Note::Triplet;

/** The statuses and marks of one kind of range. */
struct RangeKind
{
    int status;
    int startMark;
    int endMark;
};

constexpr RangeKind legatoKind { legatoStatus, Note::legatoFirst, Note::legatoLast };
constexpr RangeKind tripletKind { tripletStatus, Note::tripletFirst, Note::tripletLast };

Note* at (const juce::Array<Note*>& notes, int index)
{
    return juce::isPositiveAndBelow (index, notes.size()) ? notes.getUnchecked (index) : nullptr;
}

bool is (const Note& n, int status, int mark) { return n.status == status && n.groupMark == mark; }

bool isMarker (const Note& n) { return n.status == legatoStatus || n.status == tripletStatus; }

/** The first note from `from` in `step` direction (+1 or -1) that passes `test`. */
Note* findFrom (const juce::Array<Note*>& notes, int from, int step, const Test& test)
{
    for (int i = from; juce::isPositiveAndBelow (i, notes.size()); i += step)
        if (auto* n = notes.getUnchecked (i); n != nullptr && test (*n))
            return n;

    return nullptr;
}

void reset (Note* n)
{
    if (n != nullptr)
        n->status = Note::Normal;
}

/** The nearest range marker before (step -1) or after (step +1) the note at `index`. */
Note* nearestMarker (const juce::Array<Note*>& notes, int index, int step)
{
    return findFrom (notes, index + step, step, isMarker);
}

/** The partner test: status of `own`, or the other kind's marker with `otherMark`. */
Test ownOrOther (const RangeKind& own, const RangeKind& other, int otherMark)
{
    return [own, other, otherMark] (const Note& n) { return n.status == own.status || is (n, other.status, otherMark); };
}
} // namespace

void setStaffNoteStatusByRange (juce::Array<Note*>& notes, int from, int to, int kind)
{
    const auto& own = kind != 0 ? legatoKind : tripletKind;
    const auto& other = kind != 0 ? tripletKind : legatoKind;

    if (std::abs ((juce::int64) from - to) >= 2)
    {
        for (int i = std::min (from, to); i < std::max (from, to); ++i)
        {
            auto* n = at (notes, i);

            if (n == nullptr || n->status == Note::Rest)
                continue;

            if (is (*n, own.status, own.startMark))
                reset (findFrom (notes, i + 1, 1, ownOrOther (own, other, other.endMark)));
            else if (is (*n, own.status, own.endMark))
                reset (findFrom (notes, i - 1, -1, ownOrOther (own, other, other.startMark)));

            n->status = Note::Normal;
        }
    }

    if (notes.isEmpty())
        return;

    // No range may end on the first note or start on the last one.
    if (auto* first = notes.getFirst(); first != nullptr
        && (is (*first, tripletStatus, Note::tripletLast) || is (*first, legatoStatus, Note::legatoLast)))
        first->status = Note::Normal;

    if (auto* last = notes.getLast(); last != nullptr
        && (is (*last, tripletStatus, Note::tripletFirst) || is (*last, legatoStatus, Note::legatoFirst)))
        last->status = Note::Normal;
}

void removeCorrelativeLegato (juce::Array<Note*>& notes, int index, bool isLegato)
{
    const auto& own = isLegato ? legatoKind : tripletKind;
    const auto& other = isLegato ? tripletKind : legatoKind;
    const auto* n = at (notes, index);

    if (n == nullptr || n->status != own.status)
        return;

    if (n->groupMark == own.startMark)
    {
        const auto* before = nearestMarker (notes, index, -1);
        const bool orphaned = before != nullptr
                              && (before->groupMark == own.startMark
                                  || (! isLegato && is (*before, other.status, other.startMark)));

        if (orphaned)
            reset (findFrom (notes, index - 1, -1, ownOrOther (own, other, other.startMark)));
    }
    else if (n->groupMark == own.endMark)
    {
        const auto* after = nearestMarker (notes, index, 1);
        const bool orphaned = after != nullptr
                              && (after->groupMark == own.endMark
                                  || (! isLegato && is (*after, other.status, other.endMark)));

        if (orphaned)
            reset (findFrom (notes, index + 1, 1, ownOrOther (own, other, other.endMark)));
    }
}

void removeCorrelativeLegato2 (juce::Array<Note*>& notes, int index, bool isLegato)
{
    const auto& own = isLegato ? legatoKind : tripletKind;
    const auto& other = isLegato ? tripletKind : legatoKind;
    const auto* n = at (notes, index);

    if (n == nullptr || n->status != own.status)
        return;

    if (n->groupMark == own.startMark)
    {
        // A start that follows a closed range opens its own: its partner lies ahead.
        const auto* before = nearestMarker (notes, index, -1);
        const int closingMark = isLegato ? own.endMark : own.startMark;

        if (before != nullptr && before->groupMark == closingMark && index + 1 < notes.size())
            reset (findFrom (notes, index + 1, 1, ownOrOther (own, other, other.endMark)));
    }
    else if (n->groupMark == own.endMark)
    {
        const auto* after = nearestMarker (notes, index, 1);
        const int openingMark = isLegato ? own.startMark : own.endMark;

        if (after != nullptr && after->groupMark == openingMark && index >= 1)
            reset (findFrom (notes, index - 1, -1, ownOrOther (own, other, other.startMark)));
    }
}

void markRange (juce::Array<Note*>& notes, Note& left, Note& right, int leftIndex, int rightIndex, bool isLegato)
{
    const auto& kind = isLegato ? legatoKind : tripletKind;
    const bool bothAbsent = leftIndex == -1 && rightIndex == -1;

    if (! bothAbsent)
        setStaffNoteStatusByRange (notes, leftIndex, rightIndex, isLegato ? 1 : 0);

    left.status = kind.status;
    left.groupMark = kind.startMark;
    right.status = kind.status;
    right.groupMark = kind.endMark;

    if (! bothAbsent)
    {
        removeCorrelativeLegato (notes, leftIndex, isLegato);
        removeCorrelativeLegato (notes, rightIndex, isLegato);
    }
}
} // namespace ltPhrase::PhraseRanges
