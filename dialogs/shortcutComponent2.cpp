#include "dialogs/shortcutComponent2.h"

// The title is not translated.
shortcutComponent2::shortcutComponent2 (juce::Component* editor)
    : helpPanel (editor, "Hot key", "164")
{
}

shortcutComponent2::~shortcutComponent2() = default;
