/*
 * Keeps curve records per pad and matches them by one 64-bit key made of note id and type. All
 * writing goes through store(), which indexes the pad's records once and then refreshes or appends
 * for each curve. copyToNewIds() first gathers the old curves into lists of its own and then hands
 * them to store(), while appendStored() only reads.
 */
#include "core/PadCurveStore.h"

#include <unordered_map>
#include <vector>

namespace ltMidi
{
namespace PadCurveStore
{
namespace
{
/** Note id and type in one key. */
juce::int64 keyOf (int noteId, int type) noexcept
{
    // The type passes through an unsigned 32-bit value so that a negative one cannot spread its
    // sign into the id's half. Note 2 with type 14 gives 2 * 4294967296 + 14 = 8589934606.
    return ((juce::int64) noteId << 32) | (juce::int64) (juce::uint32) type;
}

// Overwrites everything but the note id, which store() sets itself on a new record before calling
// this.
void refresh (notePitchBendCache& record, const CurveToStore& curve)
{
    record.controlType = curve.type;
    record.pitchRange = curve.settings.pitchRange;
    record.grid = curve.settings.grid;
    record.channel = curve.settings.channel;

    // Emptied with their storage: a curve redrawn shorter keeps nothing of the longer one.
    record.points.clear();
    record.values.clear();

    if (curve.points != nullptr)
    {
        record.points.ensureStorageAllocated (curve.points->size());

        for (const auto& point : *curve.points)
            record.points.add (new juce::Point<int> (point));
    }

    if (curve.values != nullptr)
    {
        record.values.ensureStorageAllocated (curve.values->size());

        for (const auto& value : *curve.values)
            record.values.add (new juce::Point<float> (value));
    }
}

} // namespace

void store (Store& store, int pad, const std::vector<CurveToStore>& curves)
{
    // Leaving before the lookup matters: operator[] below would create an entry for the pad.
    if (curves.empty())
        return;

    auto& records = store[pad];

    // Storing a thousand notes' curves at once matches each against the pad's records through
    // one index, instead of a search of the whole pad per curve.
    std::unordered_multimap<juce::int64, notePitchBendCache*> byKey;
    byKey.reserve ((size_t) records.size() + curves.size());

    for (auto* record : records)
        if (record != nullptr)
            byKey.emplace (keyOf (record->noteId, record->controlType), record);

    for (const auto& curve : curves)
    {
        const auto key = keyOf (curve.noteId, curve.type);
        const auto matches = byKey.equal_range (key);

        if (matches.first != matches.second)
        {
            // A pad may hold several records with one key, hence the multimap. All of them are
            // rewritten, and since the type written equals the type in the key, the index stays
            // correct.
            for (auto match = matches.first; match != matches.second; ++match)
                refresh (*match->second, curve);

            continue;
        }

        auto* record = records.add (new notePitchBendCache());
        record->noteId = curve.noteId;
        refresh (*record, curve);
        // Indexing the new record lets a later curve in the same call find it. The pointers stay
        // valid while `records` grows, because an OwnedArray moves its pointers and not the
        // objects.
        byKey.emplace (key, record);
    }
}

void copyToNewIds (Store& store, int pad, const std::vector<IdChange>& changes)
{
    const auto found = store.find (pad);

    if (found == store.end() || changes.empty())
        return;

    std::unordered_map<int, std::vector<int>> newIdsByOldId;

    // One old id may lead to several new ids, each of which receives the curves. A change to the
    // same id is dropped, as its curves are already in place.
    for (const auto& change : changes)
        if (change.oldId != change.newId)
            newIdsByOldId[change.oldId].push_back (change.newId);

    // The joined lists of each old id and type, in the order they are first met.
    struct Joined
    {
        int oldId = -1;
        int type = 14;
        NoteSettings settings;
        juce::Array<juce::Point<int>> points;
        juce::Array<juce::Point<float>> values;
    };

    std::vector<Joined> joined;
    std::unordered_map<juce::int64, size_t> joinedByKey;

    for (const auto* record : found->second)
    {
        if (record == nullptr || newIdsByOldId.count (record->noteId) == 0)
            continue;

        const auto key = keyOf (record->noteId, record->controlType);
        // The size of `joined` is the index the next element will get, and it is stored only when
        // the key is new. A second record with that key gets the earlier index back and adds to
        // the same lists.
        auto [place, isNew] = joinedByKey.emplace (key, joined.size());

        if (isNew)
            joined.push_back ({ record->noteId, record->controlType, {}, {}, {} });

        auto& lists = joined[place->second];
        // Assigned for every record, so the last one joined decides the settings.
        lists.settings = { record->pitchRange, record->grid, record->channel };

        for (const auto* point : record->points)
            lists.points.add (*point);

        for (const auto* value : record->values)
            lists.values.add (*value);
    }

    // Pointers into `joined` are taken only now that it has stopped growing, since growth would
    // move its elements.
    std::vector<CurveToStore> curves;

    for (const auto& lists : joined)
        for (const auto newId : newIdsByOldId[lists.oldId])
            curves.push_back ({ newId, lists.type, lists.settings, &lists.points, &lists.values });

    // Every source was copied before this first write, so changes may cross: with 3 to 4 and 4 to
    // 3, each id receives what the other held before the call. The name is qualified because the
    // parameter `store` hides the function.
    PadCurveStore::store (store, pad, curves);
}

void appendStored (const Store& store, int pad, int noteId, int type,
                   juce::Array<juce::Point<int>>& outPoints, juce::Array<juce::Point<float>>& outValues)
{
    const auto found = store.find (pad);

    if (found == store.end())
        return;

    // The scan does not stop at the first match, since several records may share the id and type.
    for (const auto* record : found->second)
    {
        if (record == nullptr || record->noteId != noteId || record->controlType != type)
            continue;

        for (const auto* point : record->points)
            outPoints.add (*point);

        for (const auto* value : record->values)
            outValues.add (*value);
    }
}
} // namespace PadCurveStore
} // namespace ltMidi
