#include <gtest/gtest.h>

#include <limits>

#include "core/ConfigPhrase.h"
#include "phrase/MidiNote_Phrase.h"

using ltPhrase::MidiNote_Phrase;

TEST (MidiNote_PhraseTest, ArticulationNamesForEveryStatus)
{
    const char* const expected[] {
        "Normal", "Accent", "Staccato", "Marcato", "Tremolo", "Trill", "Legato", "Normal", "Normal",
        "Pizzicato", "glissIn", "glissOut", "Crescendo", "Decrescendo", "Cres-decres", "Decres-cres",
        "glissTo", "Sustain"
    };

    for (int status = 0; status < (int) std::size (expected); ++status)
        EXPECT_EQ (MidiNote_Phrase::getArcName (status), expected[status]) << status;

    for (const int outside : { -1, 18, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_EQ (MidiNote_Phrase::getArcName (outside), "Normal") << outside;
}

TEST (MidiNote_PhraseTest, EveryNamedArticulationHasAChannelMapEntry)
{
    // The channel map is keyed by these names, so a name it does not list would never
    // reach a channel of its own.
    for (int status = 0; status <= MidiNote_Phrase::Sustain; ++status)
    {
        const auto name = MidiNote_Phrase::getArcName (status);
        EXPECT_GE (config::phrase::ss.indexOf (name), 0) << name;
    }
}
