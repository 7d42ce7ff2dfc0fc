/*
 * Works in two stages joined by two sorted lists. start() fills curveOrder with the curves that
 * can be sent, ordered by note, type and place, and pending with copies of the started notes that
 * own any. Each expandUntil() call moves the cursor `next` along pending, looks up the note's
 * entries in curveOrder and adds pool records to the queue. Curve samples are not copied at the
 * start but read when a note is expanded. measure() stands apart from this state and reads only
 * its arguments.
 */
#include "core/PadCurveExpansion.h"

#include "core/ConfigMidi.h"
#include "core/NoteCurveEvents.h"
#include "core/notePitchBendCache.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <tuple>

namespace
{
// Gives the type's place in the sending order. An unlisted type gets the length of that list, one
// past the last rank, which is the value isSendable() rejects.
int typeRankOf (int type) noexcept
{
    const auto& order = config::midi::curveTypeOrder;
    return (int) (std::find (std::begin (order), std::end (order), type) - std::begin (order));
}

/** Whether a stored curve becomes events: a type that is sent, and samples to send. */
bool isSendable (const notePitchBendCache& curve) noexcept
{
    return typeRankOf (curve.controlType) < (int) std::size (config::midi::curveTypeOrder) && ! curve.values.isEmpty();
}
} // namespace

PadCurveExpansion::PadCurveExpansion (NoteRecordPool& poolToUse, juce::OwnedArray<ltMidi::ltMidiNote>& queueToFill)
    : pool (poolToUse),
      queue (queueToFill)
{
}

// Negative counts are taken as zero. A vector's reserve() never shrinks it, so a smaller later
// request keeps the larger room.
void PadCurveExpansion::reserve (int maxNotes, int maxCurves)
{
    pending.reserve ((size_t) juce::jmax (0, maxNotes));
    curveOrder.reserve ((size_t) juce::jmax (0, maxCurves));
}

PadCurveExpansion::Size PadCurveExpansion::measure (const juce::OwnedArray<ltMidi::ltMidiNote>& notes,
                                                    const juce::OwnedArray<notePitchBendCache>& curves)
{
    // The sendable curves sorted by note id: each note finds its own.
    std::vector<const notePitchBendCache*> sendable;
    sendable.reserve ((size_t) curves.size());

    for (const auto* curve : curves)
        if (isSendable (*curve))
            sendable.push_back (curve);

    const auto byNote = [] (const notePitchBendCache* a, const notePitchBendCache* b) { return a->noteId < b->noteId; };
    std::stable_sort (sendable.begin(), sendable.end(), byNote);

    Size size;
    size.numCurves = (int) sendable.size();
    notePitchBendCache key;

    for (const auto* note : notes)
    {
        // The probe carries only an id because byNote compares nothing else. Two notes with the
        // same id each count the full set of curves, as expandUntil() makes events for each of
        // them.
        key.noteId = note->id;
        const auto own = std::equal_range (sendable.begin(), sendable.end(), &key, byNote);

        for (auto entry = own.first; entry != own.second; ++entry)
        {
            const auto& curve = **entry;
            size.numEvents += curve.values.size();

            // The schedule starts a new run wherever a curve's events go back in time.
            ltMidi::ltMidiNote event;
            auto previousStart = std::numeric_limits<double>::lowest();

            for (const auto* point : curve.values)
            {
                ltMidi::NoteCurveEvents::fill (event, *note, curve.controlType, *point);

                if (! (event.dStartTime >= previousStart))
                    ++size.numRuns;

                previousStart = event.dStartTime;
            }
        }
    }

    return size;
}

// Clearing keeps the vectors' capacity, so the room made by reserve() survives for the next start.
// `pad` keeps its value, so getPad() still names the last pad started.
void PadCurveExpansion::cancel() noexcept
{
    pending.clear();
    curveOrder.clear();
    next = 0;
}

void PadCurveExpansion::start (int padIndex, const juce::OwnedArray<ltMidi::ltMidiNote>& startedNotes,
                               int firstStartedIndex, const juce::OwnedArray<notePitchBendCache>& curves)
{
    // Must come before the early return below: a start without sendable curves would otherwise
    // leave the previous start's notes waiting.
    cancel();
    pad = padIndex;

    // Matching every note against every curve would cost a thousand-note pad a million
    // comparisons: the curves are sorted once by note and sending order, and each note finds
    // its own by binary search.
    for (int i = 0; i < curves.size(); ++i)
    {
        const auto* curve = curves.getUnchecked (i);

        if (isSendable (*curve))
            curveOrder.push_back ({ curve->noteId, typeRankOf (curve->controlType), i });
    }

    if (curveOrder.empty())
        return;

    std::sort (curveOrder.begin(), curveOrder.end(), [] (const CurveEntry& a, const CurveEntry& b)
    {
        // The curve's place is the last key, so no two entries compare equal and std::sort yields
        // stored order within a type. std::stable_sort could give that too, but may allocate a
        // buffer.
        return std::tie (a.noteId, a.typeRank, a.curveIndex) < std::tie (b.noteId, b.typeRank, b.curveIndex);
    });

    // Entries before firstStartedIndex were in the list before this start and are passed over.
    for (int i = firstStartedIndex; i < startedNotes.size(); ++i)
    {
        const auto& note = *startedNotes.getUnchecked (i);

        // Only the id is compared, so the zeros in the probe have no effect. Notes without a
        // sendable curve are left out here, which keeps pending to notes that have something to
        // expand.
        if (std::binary_search (curveOrder.begin(), curveOrder.end(), CurveEntry { note.id, 0, 0 },
                                [] (const CurveEntry& a, const CurveEntry& b) { return a.noteId < b.noteId; }))
            pending.push_back ({ note, i });
    }

    // The order notes begin in; notes beginning together keep the pad's order.
    std::sort (pending.begin(), pending.end(), [] (const PendingNote& a, const PendingNote& b)
    {
        return std::tie (a.note.dStartTime, a.order) < std::tie (b.note.dStartTime, b.order);
    });
}

int PadCurveExpansion::expandUntil (const juce::OwnedArray<notePitchBendCache>& curves, double horizonSeconds,
                                    double secondsPerTick)
{
    const auto byNote = [] (const CurveEntry& a, const CurveEntry& b) { return a.noteId < b.noteId; };
    auto appended = 0;

    // Start times are in ticks and the tick length comes with each call, so a tempo change moves
    // the notes still waiting. As pending is sorted, the first note past the horizon ends the
    // loop. With 0.005 s per tick and a horizon of 1.2 s, notes at ticks 100, 200 and 300 begin at
    // 0.5, 1.0 and 1.5 s: two are expanded and `next` rests on the third.
    for (; next < pending.size() && pending[next].note.dStartTime * secondsPerTick <= horizonSeconds; ++next)
    {
        const auto& note = pending[next].note;
        const auto own = std::equal_range (curveOrder.begin(), curveOrder.end(), CurveEntry { note.id, 0, 0 }, byNote);

        for (auto entry = own.first; entry != own.second; ++entry)
        {
            if (! juce::isPositiveAndBelow (entry->curveIndex, curves.size()))
                continue;

            const auto& curve = *curves.getUnchecked (entry->curveIndex);

            // A different record may now stand at this place. Its curve is skipped rather than
            // searched for elsewhere, while a record that still matches is played with its present
            // samples, even if redrawn since the start.
            if (curve.noteId != note.id || typeRankOf (curve.controlType) != entry->typeRank)
                continue;

            for (const auto* point : curve.values)
            {
                auto* event = pool.take();
                ltMidi::NoteCurveEvents::fill (*event, note, curve.controlType, *point);
                // The queue owns the event from here on.
                queue.add (event);
                ++appended;
            }
        }
    }

    if (next == pending.size())
        cancel();

    return appended;
}
