#include "phrase/makePhrasePanel.h"

#include "core/Languge.h"
#include "phrase/PhraseCompent.h"

namespace ltPhrase
{
makePhrasePanel::makePhrasePanel (PhraseCompent* phraseWindow, juce::Component* editor)
    : userTags (phraseWindow != nullptr ? &phraseWindow->store : nullptr, dynamic_cast<config::Languge*> (editor),
                nullptr, true)
{
    addAndMakeVisible (userTags);
}

makePhrasePanel::~makePhrasePanel() = default;

void makePhrasePanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2b2b2b));
}

void makePhrasePanel::resized()
{
    userTags.setBounds (getLocalBounds().removeFromTop (juce::jmin (getHeight(), 60)));
}
} // namespace ltPhrase
