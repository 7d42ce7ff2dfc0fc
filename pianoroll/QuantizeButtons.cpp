/*
 * Gathers the times of all buttons, quantizes them in one call, then writes each result to its
 * button and the clip and announces the edit. Results and buttons are matched by index alone.
 */
#include "pianoroll/QuantizeButtons.h"

#include "core/NoteEditKind.h"
#include "pianoroll/GridNoteListOps.h"
#include "pianoroll/NoteButton.h"
#include "pianoroll/Quantize.h"

#include <vector>

namespace pianoroll
{
using config::noteEditKind::noteChanged;

void quantifyNoteButtons (const juce::Array<NoteButton*>& buttons, float wholeNoteFraction, int ticksPerQuarter,
                          const GridMapping& mapping, juce::OwnedArray<ltMidi::ltMidiNote>* clipNotes,
                          NoteGridEventModel& gridSlots)
{
    std::vector<TickSpan> spans;
    spans.reserve ((size_t) buttons.size());

    // A null button still contributes an empty span, so results[i] keeps belonging to buttons[i];
    // skipping it here would shift later results onto the wrong buttons.
    for (const auto* button : buttons)
        spans.push_back (button != nullptr ? TickSpan { button->note.dStartTime, button->note.dEndTime } : TickSpan {});

    const auto results = quantizeSpans (spans, ticksPerQuarter, wholeNoteFraction, mapping);

    // The loop is bounded by the results, not the buttons, so an empty result list leaves every
    // button and clip note untouched.
    for (size_t i = 0; i < results.size(); ++i)
    {
        auto* button = buttons[(int) i];

        if (button == nullptr)
            continue;

        const auto& result = results[i];
        button->note.dStartTime = result.span.startTick;
        button->note.dEndTime = result.span.endTick;

        if (clipNotes != nullptr)
            applySpanToNotes (*clipNotes, button->note.id, result.span);

        if (result.xPx.has_value())
            button->setBounds (*result.xPx, button->getY(), button->getWidth(), button->getHeight());

        auto* clipNote = clipNotes != nullptr ? findNoteById (*clipNotes, button->noteId) : nullptr;
        NoteGridEventModel::callIfBound (gridSlots.onGridNoteEdited, clipNote, noteChanged);
    }
}
} // namespace pianoroll
