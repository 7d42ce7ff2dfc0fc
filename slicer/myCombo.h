#pragma once

#include "core/Languge.h"
#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The labelled pad-count control at the left end of the slicer bar: items "4 x 1" to
    "4 x 8" (ids 1 to 8), starting at id 4 with an asynchronous notification so the first
    choice reaches the editor after it has bound the slots. A choice raises
    onSliceCountChanged with the id.

    It owns a language service of its own for its tooltip. Message thread only.
*/
class myCombo final : public juce::Component,
                      public NoteGridEventModel,
                      public config::Languge
{
public:
    /** `labelText` is shown beside the box; the integer is not used. */
    myCombo (const juce::String& labelText, int unused);

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::Label label;
    juce::ComboBox combo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myCombo)
};
