#pragma once

#include "core/notePitchBendCache.h"

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>
#include <vector>

namespace ltMidi
{
/**
    The per-pad curve store (HostVars::padPitchBends): for each pad index, one
    notePitchBendCache record per note id and curve type, normally. The store outlives the
    editor, so curves drawn in the grid come back when their clip is shown again and play
    when the pad is started by a MIDI note.

    Records are matched by note id and curve type; a store never removes one (clearing a
    note's curves stores empty lists). Plain functions: the caller holds the processor's
    `padPitchBendsMutex` wherever the audio thread may read the store at the same time.
*/
namespace PadCurveStore
{
    using Store = std::unordered_map<int, juce::OwnedArray<notePitchBendCache>>;

    /** The note values kept with each stored curve. */
    struct NoteSettings
    {
        int pitchRange = 12;   /**< the note's pitch-bend range in semitones */
        int grid = 8;          /**< the curve editor's grid setting of the note */
        int channel = 1;       /**< the note's MIDI channel 1..16 */
    };

    /** One curve of one note to store: its lists are copied, not taken. */
    struct CurveToStore
    {
        int noteId = -1;
        int type = 14;
        NoteSettings settings;
        const juce::Array<juce::Point<int>>* points = nullptr;     /**< the drawn control points; null counts as empty */
        const juce::Array<juce::Point<float>>* values = nullptr;   /**< the sampled curve; null counts as empty */
    };

    /** Stores the curves on pad `pad`, in order: every record of the pad with the curve's
        note id and type is refreshed (lists replaced by copies, settings and type set);
        when there is none, a new record is appended (the pad's entry is made when
        missing), even for empty lists. A later curve of the same note and type refreshes
        the record an earlier one of the same call wrote. */
    void store (Store& store, int pad, const std::vector<CurveToStore>& curves);

    /** A note that took a new id, as the mirror gives one. */
    struct IdChange
    {
        int oldId = -1;
        int newId = -1;
    };

    /** Stores the curves pad `pad` holds under each change's old id again under its new id,
        as store() does (refreshing the new id's records of the same type, else appending).
        Records of one old id and type are joined in the pad's record order. The records
        under the old ids stay, so notes that take their old ids back (an undo) keep their
        curves. An old id without records stores nothing. */
    void copyToNewIds (Store& store, int pad, const std::vector<IdChange>& changes);

    /** Appends to the two out-lists the lists of every record of pad `pad` with this note id
        and type, in the pad's record order; appends nothing when there is none. The
        out-lists are not emptied first. */
    void appendStored (const Store& store, int pad, int noteId, int type,
                       juce::Array<juce::Point<int>>& outPoints, juce::Array<juce::Point<float>>& outValues);
} // namespace PadCurveStore
} // namespace ltMidi
