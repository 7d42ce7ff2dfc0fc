#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

namespace ltPhrase
{
/**
    The small confirmation the phrase panel shows before it deletes a phrase: "Submit",
    "Cancel" and a "Dont show again." toggle, 300 by 180 pixels.

    It only asks: the panel that opens it acts on the answers, hides and deletes it.
    "Cancel" hides the dialog and then raises onClose; "Submit" hides it and raises
    onSubmit; each click on the toggle raises onDontShowAgainChanged with its new state and
    the dialog stays open. Every callback is optional. Message thread only.
*/
class PhraseDeleteConfirm final : public juce::Component,
                                  public config::Languge3
{
public:
    static constexpr int widthPx = 300;
    static constexpr int heightPx = 180;

    /** `language` may be null (built-in texts). */
    explicit PhraseDeleteConfirm (config::Languge* language);
    ~PhraseDeleteConfirm() override;

    /** Ids of the items the question is about; the panel appends the phrase's id. */
    juce::Array<int> itemIds;

    std::function<void()> onClose;
    std::function<void()> onSubmit;
    std::function<void (bool)> onDontShowAgainChanged;

    juce::TextButton submitButton;
    juce::TextButton cancelButton;
    juce::ToggleButton dontShowAgainToggle;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void answer (const std::function<void()>& callback);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseDeleteConfirm)
};
} // namespace ltPhrase
