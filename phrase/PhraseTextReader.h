#pragma once

#include "phrase/MidiNote_Phrase.h"

#include <juce_core/juce_core.h>

/**
    The reader of the phrase text (the format is described at ltPhrase::Phrase), apart from
    the phrase's pictures so that it needs nothing but the text: the text comes from
    packages anyone may share, and this reader is fuzzed on its own.
*/
namespace ltPhrase::PhraseTextReader
{
/** What Phrase::getPhrase2 returns: one new record per item, owned by the caller. Never
    fails, whatever the text (see Phrase::getPhrase2). Any thread. */
juce::Array<MidiNote_Phrase*> read (const juce::String& phraseText);
} // namespace ltPhrase::PhraseTextReader
