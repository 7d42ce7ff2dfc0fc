#pragma once

#include "core/Languge3.h"
#include "core/NoteGridEventModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
class AudioProcessorEditor;
}

/**
    The status line along the bottom of the editor window: the version at the left and,
    filling the rest, the last message any panel reported through showFooterMessage (the
    editor forwards its own slot of that name here). A message stays until the next one.

    Message thread only.
*/
class Footer final : public juce::Component,
                     public NoteGridEventModel,
                     public config::Languge3
{
public:
    /** `editor` is the language service (as config::Languge). Binds the footer's own
        showFooterMessage; the message starts as text 20. */
    explicit Footer (juce::AudioProcessorEditor* editor);
    ~Footer() override;

    static constexpr const char* versionText = "   v 2.0.22";
    static constexpr const char* firstMessageTextId = "20";

    /** Width of the version label; the message label takes the rest. */
    static constexpr int versionWidthPx = 80;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    juce::Label versionLabel, messageLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Footer)
};
