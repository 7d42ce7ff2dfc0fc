#pragma once

#include "phrase/userTagPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
class PhraseCompent;
struct MidiNote_Phrase;

/**
    The phrase maker, which saves the notes selected in the grid as a new phrase of the
    open package. Until its pads and fields are built it is a hidden panel that holds its
    user-tag chips (on the phrase window's store, with menus) and the callbacks the editor
    binds.

    Message thread only.
*/
class makePhrasePanel final : public juce::Component
{
public:
    /** `phraseWindow` provides the open package (it must outlive this panel); `editor`
        is seen as the language service when it is one. Neither is owned. */
    makePhrasePanel (PhraseCompent* phraseWindow, juce::Component* editor);
    ~makePhrasePanel() override;

    /** The user tags of the phrase window's package. */
    userTagPanel userTags;

    /** The maker is dismissed. */
    std::function<void()> onDone;

    /** A pad of the maker was clicked; as the phrase window's. */
    std::function<void (juce::Array<MidiNote_Phrase*> notes, bool insert, bool apply, int ex1)> onPhraseClicked;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (makePhrasePanel)
};
} // namespace ltPhrase
