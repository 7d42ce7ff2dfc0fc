#pragma once

#include "dialogs/helpPanel.h"

/** The shortcut help: the list of shortcuts and mouse operations under the fixed title
    "Hot key". */
class shortcutComponent2 : public helpPanel
{
public:
    explicit shortcutComponent2 (juce::Component* editor);
    ~shortcutComponent2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (shortcutComponent2)
};
