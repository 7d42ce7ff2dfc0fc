#include "core/NoteGridEventModel.h"

static_assert (static_cast<int> (NoteGridEventModel::Slot::count) == NoteGridEventModel::numSlots,
               "every slot must be listed exactly once");

#define KORVANTA_SLOT_NAME(name) #name,
const std::array<const char*, NoteGridEventModel::numSlots> NoteGridEventModel::slotNames {
    { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_NAME) }
};
#undef KORVANTA_SLOT_NAME

NoteGridEventModel::NoteGridEventModel() = default;
NoteGridEventModel::~NoteGridEventModel() = default;

bool NoteGridEventModel::isSlotBound (int index) const noexcept
{
    if (! juce::isPositiveAndBelow (index, numSlots))
        return false;

#define KORVANTA_SLOT_IS_BOUND(name) static_cast<bool> (name),
    const bool bound[] { KORVANTA_NOTE_GRID_SLOTS (KORVANTA_SLOT_IS_BOUND) };
#undef KORVANTA_SLOT_IS_BOUND

    return bound[index];
}

