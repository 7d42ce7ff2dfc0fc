/*
 * Computes mirrored keys and times and assembles the chord page's address. Both mirror functions
 * return one result per input in input order, which the callers' index loops depend on. Nothing is
 * stored between calls.
 */
#include "editor/PitchToolRules.h"

#include "core/SongInfo.h"

#include <algorithm>
#include <cmath>

namespace pitchToolRules
{
namespace
{
constexpr const char* chordFinderPage = "findnotes_en.php";
constexpr const char* escapedSharp = "%23";

/** "#F" becomes "F%23": the page reads the sharp after the letter, and a bare "#" would
    end the query. */
juce::String chordFinderName (int key)
{
    const auto name = ltMidi::SongInfo::getNoteName (key);
    return name.containsChar ('#') ? name.removeCharacters ("#") + escapedSharp : name;
}
} // namespace

juce::Array<int> mirroredKeys (const juce::Array<int>& keys)
{
    if (keys.isEmpty())
        return {};

    const auto [lowest, highest] = std::minmax_element (keys.begin(), keys.end());
    // Subtracting from this sum swaps the extremes and keeps every key between them: 60, 64, 67
    // become 67, 63, 60.
    const auto sum = *lowest + *highest;

    juce::Array<int> mirrored;

    for (const auto key : keys)
        mirrored.add (sum - key);

    return mirrored;
}

std::vector<TickSpan> mirroredSpans (const std::vector<TickSpan>& spans, bool wholeClip)
{
    // For a selection the infinite start value gives way to the first span's start; for the whole
    // clip the range begins at 0.
    auto lo = wholeClip ? 0.0 : HUGE_VAL;
    auto hi = 0.0;

    for (const auto& span : spans)
    {
        if (! wholeClip)
            lo = std::min (lo, span.start);

        hi = std::max (hi, span.end);
    }

    std::vector<TickSpan> mirrored;
    mirrored.reserve (spans.size());

    for (const auto& span : spans)
    {
        // Selected spans 10 to 20 and 30 to 60 have the range 10 to 60 and become 50 to 60 and 10
        // to 40.
        const auto start = std::abs (hi - span.end) + lo;
        mirrored.push_back ({ start, start + (span.end - span.start) });
    }

    return mirrored;
}

juce::String chordFinderAddress (const juce::String& pageBase, const juce::Array<int>& keys)
{
    auto address = pageBase + chordFinderPage + "?";

    // Names are numbered from 1, and each ends with "&" so that the closing parameter can follow
    // directly.
    for (int i = 0; i < keys.size(); ++i)
        address << "n" << (i + 1) << "=" << chordFinderName (keys[i]) << "&";

    return address + "strict=1";
}
} // namespace pitchToolRules
