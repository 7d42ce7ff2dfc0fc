/*
 * Names the slots, checks at compile time the layout by which a slot finds its record, and manages
 * the handler table each record owns. A null table pointer means that nothing has been bound yet,
 * and it copies as null.
 */
#include "core/NoteGridEventModel.h"

#include <memory>

static_assert (static_cast<int> (NoteGridEventModel::Slot::count) == NoteGridEventModel::numSlots,
               "every slot must be listed exactly once");

#define KORVANTA_SLOT_NAME(name) #name,
const std::array<const char*, NoteGridEventModel::numSlots> NoteGridEventModel::slotNames {
    { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_NAME) }
};
#undef KORVANTA_SLOT_NAME

// A slot finds its record by subtracting its index and the first slot's offset from its
// own address: the record must be standard-layout and its slots one byte each, in index
// order, with nothing between them.
static_assert (std::is_standard_layout_v<NoteGridEventModel>);

#define KORVANTA_SLOT_OFFSET(name) offsetof (NoteGridEventModel, name),
static constexpr std::size_t slotOffsets[] { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_OFFSET) };
#undef KORVANTA_SLOT_OFFSET

static constexpr bool slotsAreConsecutiveBytes()
{
    for (std::size_t i = 0; i < std::size (slotOffsets); ++i)
        if (slotOffsets[i] != slotOffsets[0] + i)
            return false;

    return true;
}

static_assert (slotsAreConsecutiveBytes(), "slot k must sit k bytes after slot 0");

NoteGridEventModel::NoteGridEventModel() = default;

// Copies the table, not the pointer: with a shared table, both destructors would delete it.
NoteGridEventModel::NoteGridEventModel (const NoteGridEventModel& other)
    : boundSlots (other.boundSlots != nullptr ? new SlotTable (*other.boundSlots) : nullptr)
{
}

NoteGridEventModel& NoteGridEventModel::operator= (const NoteGridEventModel& other)
{
    if (&other != this)
    {
        // The copy is made first, so an exception here leaves this record unchanged. The old table
        // dies at the end of the block, after boundSlots has moved to the new one.
        std::unique_ptr<SlotTable> copy (other.boundSlots != nullptr ? new SlotTable (*other.boundSlots) : nullptr);
        std::unique_ptr<SlotTable> old (boundSlots);
        boundSlots = copy.release();
    }

    return *this;
}

NoteGridEventModel::~NoteGridEventModel()
{
    delete boundSlots;
}

bool NoteGridEventModel::isSlotBound (int index) const noexcept
{
    // Must come before the array access below: -1 and 191 both return false.
    if (! juce::isPositiveAndBelow (index, numSlots))
        return false;

#define KORVANTA_SLOT_IS_BOUND(name) static_cast<bool> (name),
    // The list expands in index order, so bound[index] belongs to that slot; each call tests all
    // the slots to answer for one.
    const bool bound[] { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_IS_BOUND) };
#undef KORVANTA_SLOT_IS_BOUND

    return bound[index];
}

