#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace juce { class AudioProcessorEditor; }

/**
    The settings panel: language, MIDI library folder and clearing the temporary files.

    For now the window holds the panel as an empty, hidden component of the size it is laid
    out at, so the editor's members, child order and layout are in place; the panel's
    controls come with its own class.
*/
class MyConfig final : public juce::Component
{
public:
    explicit MyConfig (juce::AudioProcessorEditor* editor);
    ~MyConfig() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyConfig)
};
