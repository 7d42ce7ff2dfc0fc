#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The labelled pad-count control at the left end of the slicer bar: items "4 x 1" to
    "4 x 8" (ids 1 to 8), starting at id 4 with an asynchronous notification so the first
    choice reaches the editor after it has bound the slots. A choice raises
    onSliceCountChanged with the id.

    Its tooltip comes from the language service its bar hands down. Message thread only.
*/
class myCombo final : public juce::Component,
                      public NoteGridEventModel,
                      public config::Languge3
{
public:
    /** `labelText` is shown beside the box; `language` gives the tooltip's text (the
        built-in texts when null). */
    myCombo (const juce::String& labelText, config::Languge* language);

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::Label label;
    juce::ComboBox combo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myCombo)
};
