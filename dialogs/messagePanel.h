#pragma once

#include "dialogs/model_canDrag_appleStyle.h"

namespace config { class Languge; }

/**
    A large draggable message box showing one long text, 700 x 500. The editor puts the
    text in and toggles the panel (showMessage).

    Message thread only.
*/
class messagePanel : public model_canDrag_appleStyle
{
public:
    /** `editor` is only seen as the language service; it may be null. */
    explicit messagePanel (juce::Component* editor);
    ~messagePanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Puts `message` into the box (with change notification), then toggles the panel's
        visibility and brings it to the front when it is now shown. A second request while
        the panel is shown therefore hides it, with the new text already in place. */
    void showMessage (const juce::String& message);

    //==============================================================================
    config::Languge* language = nullptr;

    int panelWidth = 700;
    int panelHeight = 500;

    /** Multi-line with word wrap; the user may edit it, nothing is kept. */
    juce::TextEditor textBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (messagePanel)
};
