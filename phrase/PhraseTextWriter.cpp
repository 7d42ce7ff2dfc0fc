#include "phrase/PhraseTextWriter.h"

#include "phrase/MidiNote_Phrase.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace ltPhrase::phraseTextWriter
{
namespace
{
constexpr int farDistanceTicks = 99999;
constexpr int restStatus = MidiNote_Phrase::Rest;

/** Tick values from here on have more than six digits before the point. */
constexpr double largestShortTicks = 1.0e6;

juce::String item (std::initializer_list<juce::String> fields)
{
    juce::StringArray parts;

    for (const auto& field : fields)
        parts.add (field);

    return parts.joinIntoString (",");
}

int truncatedTicks (double ticks) noexcept
{
    if (! std::isfinite (ticks))
        return 0;

    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), ticks);
}
} // namespace

juce::String formatNumber (double value)
{
    // juce::String (double) streams through the global C++ locale, which a host may have
    // set to one with a decimal comma; the phrase text must read back everywhere.
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << value;
    return juce::String (stream.str());
}

juce::String formatTicks (double ticks)
{
    // Six significant digits would move a note past tick 999999 by up to five ticks; the
    // reader keeps whole ticks only, so those are written whole.
    if (std::abs (ticks) < largestShortTicks || ! std::isfinite (ticks))
        return formatNumber (ticks);

    return juce::String ((juce::int64) juce::jlimit (-9.0e18, 9.0e18, ticks));
}

float snapLength (double ticks, float barTicks) noexcept
{
    const auto t = (float) ticks;

    if (barTicks * shortestLength > t)
        return shortestLength;

    auto best = farDistanceTicks;
    auto result = 1.0f;

    for (const auto value : lengthTable)
    {
        const auto distance = (int) std::abs (t - value * barTicks);

        if (distance < best)
        {
            best = distance;
            result = value;
        }
    }

    return result;
}

juce::String fromNotes (const juce::Array<const ltMidi::ltMidiNote*>& sortedNotes, float barTicks)
{
    const ltMidi::ltMidiNote* first = nullptr;

    for (const auto* note : sortedNotes)
        if (note != nullptr && first == nullptr)
            first = note;

    if (first == nullptr)
        return {};

    const auto referenceKey = first->nKey;
    int previousEnd = 0;
    bool afterMutedNote = false;
    juce::StringArray items;

    for (const auto* n : sortedNotes)
    {
        if (n == nullptr)
            continue;

        const auto keyOffset = juce::String (n->nKey - referenceKey);
        const auto velocity = juce::String ((int) n->nVelocity);

        // Kept as the phrase texts of existing packages have it: a rest item before every
        // note after the first, never after a muted note.
        if (! afterMutedNote && previousEnd != 0)
        {
            const auto gap = truncatedTicks (n->dStartTime - previousEnd);
            const auto length = snapLength (gap, barTicks);

            if (length >= shortestLength && length <= 1.0f)
                items.add (item ({ keyOffset, velocity, formatNumber ((double) length), juce::String (restStatus), "0",
                                   juce::String (previousEnd), formatTicks (std::abs (n->dStartTime - previousEnd)) }));
        }

        const auto duration = n->dEndTime - n->dStartTime;
        const auto length = snapLength (truncatedTicks (duration), barTicks);
        items.add (item ({ keyOffset, velocity, formatNumber ((double) length), n->isMute ? juce::String (restStatus) : "0", "0",
                           formatTicks (n->dStartTime), formatTicks (std::abs (duration)) }));

        if (n->isMute)
            afterMutedNote = true;

        previousEnd = truncatedTicks (n->dEndTime);
    }

    return items.joinIntoString (";");
}

juce::String fromPhraseNotes (const juce::Array<MidiNote_Phrase*>& notes)
{
    juce::StringArray items;

    for (const auto* p : notes)
        if (p != nullptr)
            items.add (item ({ juce::String (p->pitchOffset), juce::String ((int) p->velocity), formatNumber ((double) p->length),
                               juce::String (p->status), juce::String (p->groupMark), juce::String (p->startTick),
                               juce::String (std::abs ((juce::int64) p->durationTicks)), juce::String (p->token8),
                               juce::String (p->token9) }));

    return items.joinIntoString (";");
}
} // namespace ltPhrase::phraseTextWriter
