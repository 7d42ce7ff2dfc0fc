#include "core/NoteListUtils.h"

namespace ltMidi
{
void appendNoteCopies (const juce::OwnedArray<ltMidiNote>& from, juce::OwnedArray<ltMidiNote>& to)
{
    const auto count = from.size(); // fixed first: `to` may be `from`
    to.ensureStorageAllocated (to.size() + count);

    for (int i = 0; i < count; ++i)
        if (const auto* note = from.getUnchecked (i))
            to.add (new ltMidiNote (*note));
}

void copyNotes (const juce::OwnedArray<ltMidiNote>& from, juce::OwnedArray<ltMidiNote>& to)
{
    if (&from == &to)
        return;

    // Built aside and swapped in, so `to` is never left half-filled.
    juce::OwnedArray<ltMidiNote> copies;
    appendNoteCopies (from, copies);
    to.swapWith (copies);
}
} // namespace ltMidi
