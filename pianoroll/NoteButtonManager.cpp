/*
 * Manages the grid's note buttons: hands out note identifiers, removes, selects and clones
 * buttons, and copies notes out of them or into the tone and rhythm lists. The buttons array owns
 * the NoteButton objects while userSelectedArray merely points at them, so a button must leave the
 * selection before it is deleted. Note copies get their identifiers from getMaxID, whereas clones
 * of edited pieces keep the piece's identifier.
 */
#include "pianoroll/NoteButtonManager.h"

#include "core/safeCountor.h"

#include <unordered_set>

namespace config::utils
{
namespace
{
// The grid's note identifiers: one counter for every grid in the process, apart from the
// parser's and the recorder's, so identifiers are unique only among the grid's own notes.
safeCountor m_safeCountor;
} // namespace
} // namespace config::utils

//==============================================================================
int noteButtonComparator::compareElements (const NoteButton* a, const NoteButton* b) noexcept
{
    if (a->note.dStartTime < b->note.dStartTime)
        return -1;

    if (b->note.dStartTime < a->note.dStartTime)
        return 1;

    return 0;
}

int noteButtonComparatorKey::compareElements (const NoteButton* a, const NoteButton* b) noexcept
{
    // MIDI keys are small, so the difference cannot overflow and its sign gives the order.
    return a->note.nKey - b->note.nKey;
}

namespace
{
/** Start tick first, then note identifier: a fixed order that never depends on addresses. */
struct StartThenIdComparator
{
    static int compareElements (const NoteButton* a, const NoteButton* b) noexcept
    {
        if (const auto byStart = noteButtonComparator::compareElements (a, b); byStart != 0)
            return byStart;

        // Without this tie-break, notes starting together could come out in differing orders, as
        // the sort need not keep equal elements in place.
        return a->noteId < b->noteId ? -1 : (b->noteId < a->noteId ? 1 : 0);
    }
};
} // namespace

//==============================================================================
NoteButtonManager::NoteButtonManager() = default;

NoteButtonManager::~NoteButtonManager()
{
    // Drops the plain pointers first, so none of them outlives the buttons deleted next.
    userSelectedArray.clear();
    buttons.clear (true);
}

//==============================================================================
int NoteButtonManager::getMaxID()
{
    // A std::mutex is not recursive, so getMaxID must not be called by a thread already holding
    // it.
    const std::lock_guard<std::mutex> lock (mutex);

    std::unordered_set<int> heldIds;
    heldIds.reserve (static_cast<size_t> (buttons.size()));

    for (const auto* button : buttons)
        if (button != nullptr)
            heldIds.insert (button->noteId);

    auto id = config::utils::m_safeCountor.takeNextId();

    // Returns the first counter value that no button here holds, not a maximum. Buttons can carry
    // identifiers that did not come from this counter, so a drawn value may be taken: with 7 and 8
    // held, drawing 7 leads on to 9 if the counter goes up by one.
    while (heldIds.count (id) != 0)
        id = config::utils::m_safeCountor.takeNextId();

    return id;
}

void NoteButtonManager::removeByIndex (int noteIdToRemove)
{
    // The argument is a note identifier, not an array index. Walking backwards keeps the unvisited
    // indices valid after a removal, and the loop runs on so that every button with this
    // identifier goes.
    for (int i = buttons.size(); --i >= 0;)
    {
        auto* button = buttons.getUnchecked (i);

        if (button != nullptr && button->noteId == noteIdToRemove)
        {
            userSelectedArray.removeAllInstancesOf (button);
            buttons.remove (i, true);
        }
    }
}

void NoteButtonManager::SelectAllButtons()
{
    for (auto* button : buttons)
    {
        if (button == nullptr || button->isFilteredOut)
            continue;

        button->isSelected = true;
        button->repaint();
        // The flag and the list are set together. The list is added to, not rebuilt, so entries
        // already in it stay.
        userSelectedArray.add (button);
    }
}

void NoteButtonManager::cloneEditedArrayToUserSelectedArray (juce::Component* grid)
{
    for (auto* piece : editedArray)
    {
        if (piece == nullptr)
            continue;

        // buttons takes ownership and returns the plain pointer that the selection and the grid
        // then use. The piece itself stays in editedArray.
        auto* clone = buttons.add (std::make_unique<NoteButton> (piece->noteId, piece->note, piece->noteRect));
        clone->noteId = piece->noteId;
        clone->tickScale = piece->tickScale;
        userSelectedArray.add (clone);
        clone->setVisible (true);

        // With a null grid the clone is still stored and selected, but gets no parent here.
        if (grid != nullptr)
            grid->addAndMakeVisible (clone);

        clone->isSelected = true;
        clone->setBounds (piece->noteRect);
    }
}

//==============================================================================
void NoteButtonManager::storeCopiesWithFreshIds (int ticksPerQuarter,
                                                 const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                                                 juce::OwnedArray<ltMidi::ltMidiNote>& outNotes)
{
    // Built aside and swapped in, so a caller may pass the very list being replaced.
    juce::OwnedArray<ltMidi::ltMidiNote> copies;
    copies.ensureStorageAllocated (notes.size());

    for (const auto* source : notes)
    {
        if (source == nullptr)
            continue;

        auto* copy = copies.add (new ltMidi::ltMidiNote (*source));
        // Replaces the identifier copied from the source. Each call scans all the buttons, so the
        // cost grows with notes times buttons.
        copy->id = getMaxID();
    }

    // Tones and rhythm share this one value, so it holds the resolution of whichever list was
    // stored last.
    sourceTicksPerQuarter = ticksPerQuarter;
    // The previous notes end up in copies and are deleted when it goes out of scope, so pointers
    // into the old list become invalid.
    outNotes.swapWith (copies);
}

void NoteButtonManager::CopyUseTones (int ticksPerQuarter, const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    storeCopiesWithFreshIds (ticksPerQuarter, notes, toneNotes);
}

void NoteButtonManager::CopyUseRhythm (int ticksPerQuarter, const juce::OwnedArray<ltMidi::ltMidiNote>& notes)
{
    storeCopiesWithFreshIds (ticksPerQuarter, notes, rhythmNotes);
}

void NoteButtonManager::CopyNoteButtons2pLtNoteArray (juce::Array<ltMidi::ltMidiNote*>& outNotes,
                                                      const juce::Array<NoteButton*>& sourceButtons)
{
    // Forgets the pointers without deleting their notes, so the caller must have dealt with any
    // earlier copies it owns.
    outNotes.clearQuick();

    for (const auto* button : sourceButtons)
    {
        if (button == nullptr)
            continue;

        auto copy = std::make_unique<ltMidi::ltMidiNote> (button->note);
        copy->id = getMaxID();
        outNotes.add (copy.release()); // the caller owns the copies
    }
}

// Sorts in place. The comparator dereferences its arguments, so the list must hold no null
// pointers.
void NoteButtonManager::sortByStartThenId (juce::Array<NoteButton*>& list)
{
    StartThenIdComparator comparator;
    list.sort (comparator);
}
