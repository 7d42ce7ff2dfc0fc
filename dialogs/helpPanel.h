#pragma once

#include "dialogs/DeferredTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace config { class Languge; }

/**
    A large help panel, 800 x 600: a title band, the help text in the left column, the
    contact lines and a close button in the right column, the logo behind the texts. It
    cannot be dragged; its close button hides it. The texts may be edited; nothing is
    kept. The two texts are laid out when the panel is first shown or painted, not when it
    is built, so a window that never shows its help does not pay for it.

    The two help panels of the toolbar differ only in their texts; see shortcutComponent2
    and introductionImageComponent2.

    Message thread only.
*/
class helpPanel : public juce::Component
{
public:
    ~helpPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

    //==============================================================================
    config::Languge* language = nullptr;

    juce::Label titleLabel;
    DeferredTextEditor mainText;
    DeferredTextEditor sideText;
    juce::TextButton closeButton;
    juce::Image logoImage;

protected:
    /** `editor` is seen only as the language service (may be null); `title` is shown as it
        stands; `mainTextId` names the help text. */
    helpPanel (juce::Component* editor, const juce::String& title, const char* mainTextId);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (helpPanel)
};
