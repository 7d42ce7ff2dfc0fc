#include "phrase/PhraseRanges.h"

#include "phrase/MidiNote_Phrase.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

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

/** When the nearest marker on the `lookStep` side of `index` passes `neighbourTest`,
    resets the first note from index + searchStep onwards (in `searchStep` direction) that
    passes `partnerTest`. */
void dropPartner (const juce::Array<Note*>& notes, int index, int lookStep, int searchStep,
                  const Test& neighbourTest, const Test& partnerTest)
{
    const auto* neighbour = nearestMarker (notes, index, lookStep);

    if (neighbour != nullptr && neighbourTest (*neighbour))
        reset (findFrom (notes, index + searchStep, searchStep, partnerTest));
}
/** A range marker of one kind at an index: its kind, the other kind, and which end it is. */
struct Marker
{
    RangeKind own;
    RangeKind other;
    bool atStart;
};

std::optional<Marker> markerAt (const juce::Array<Note*>& notes, int index, bool isLegato)
{
    const auto& own = isLegato ? legatoKind : tripletKind;
    const auto* n = at (notes, index);

    if (n == nullptr || n->status != own.status || (n->groupMark != own.startMark && n->groupMark != own.endMark))
        return std::nullopt;

    return Marker { own, isLegato ? tripletKind : legatoKind, n->groupMark == own.startMark };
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
    const auto marker = markerAt (notes, index, isLegato);

    if (! marker.has_value())
        return;

    // The new marker's older twin on the same side (a start before a start, an end after
    // an end) has lost its partner to the new range: it goes.
    const auto& own = marker->own;
    const auto& other = marker->other;
    const bool atStart = marker->atStart;
    const int ownMark = atStart ? own.startMark : own.endMark;
    const int otherMark = atStart ? other.startMark : other.endMark;
    const int step = atStart ? -1 : 1;

    dropPartner (notes, index, step, step,
                 [&] (const Note& m) { return m.groupMark == ownMark || (! isLegato && is (m, other.status, otherMark)); },
                 ownOrOther (own, other, otherMark));
}

void removeCorrelativeLegato2 (juce::Array<Note*>& notes, int index, bool isLegato)
{
    const auto marker = markerAt (notes, index, isLegato);

    if (! marker.has_value())
        return;

    // A marker about to become another articulation takes its partner on the other side
    // with it, so no half range is left behind.
    const auto& own = marker->own;
    const auto& other = marker->other;
    const bool atStart = marker->atStart;
    const int neighbourMark = atStart == isLegato ? own.endMark : own.startMark;
    const int otherMark = atStart ? other.endMark : other.startMark;
    const int look = atStart ? -1 : 1;

    dropPartner (notes, index, look, -look, [neighbourMark] (const Note& m) { return m.groupMark == neighbourMark; },
                 ownOrOther (own, other, otherMark));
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
