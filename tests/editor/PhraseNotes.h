#pragma once

#include "phrase/MidiNote_Phrase.h"

#include <juce_core/juce_core.h>

#include <vector>

/** One phrase note of a test table; what a row leaves out is a quarter note (480 ticks) at
    offset 0, velocity 90, no articulation. */
struct PhraseItem
{
    int offset = 0;
    int start = 0;
    int duration = 480;
    int velocity = 90;
    int status = 0;
    int mark = 0;
    int groupArticulation = 0;
};

/** Owns the phrase notes a test hands over as raw pointers, as a phrase pad owns its own. */
class PhraseNotes
{
public:
    juce::Array<ltPhrase::MidiNote_Phrase*> add (const std::vector<PhraseItem>& items)
    {
        juce::Array<ltPhrase::MidiNote_Phrase*> notes;

        for (const auto& item : items)
        {
            auto* p = owned.add (new ltPhrase::MidiNote_Phrase());
            p->pitchOffset = item.offset;
            p->startTick = item.start;
            p->durationTicks = item.duration;
            p->velocity = (juce::uint8) item.velocity;
            p->status = item.status;
            p->groupMark = item.mark;
            p->token9 = item.groupArticulation;
            notes.add (p);
        }

        return notes;
    }

private:
    juce::OwnedArray<ltPhrase::MidiNote_Phrase> owned;
};
