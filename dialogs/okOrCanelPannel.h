#pragma once

#include "dialogs/canDragComment.h"

namespace config
{
class Languge;

/**
    A confirmation dialog on the draggable frame: Submit, Cancel and a switch that stops
    the question from being asked again. The creator fills `itemIds` with what the
    confirmation is about and binds the callbacks; Cancel closes exactly as the close
    button does.

    Message thread only.
*/
class okOrCanelPannel : public canDragComment
{
public:
    /** Builds the buttons with their texts in the language of `language` (not owned; may
        be null, which leaves the texts empty) and sets the size to 300 x 180. */
    explicit okOrCanelPannel (Languge* language);
    ~okOrCanelPannel() override;

    void resized() override;

    //==============================================================================
    Languge* language = nullptr;

    /** The ids the confirmation is about; filled by the creator. */
    juce::Array<int> itemIds;

    juce::TextButton submitButton;
    juce::TextButton cancelButton;
    juce::ToggleButton dontShowAgainToggle;

    /** Raised by the submit button. The dialog stays shown; the handler decides. */
    std::function<void()> onSubmit;

    /** Raised by the toggle with its new state. */
    std::function<void (bool)> onDontShowAgainChanged;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (okOrCanelPannel)
};
} // namespace config
