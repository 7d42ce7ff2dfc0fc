#pragma once

#include "dialogs/helpPanel.h"

/** The introduction: an overview of the plug-in's functions. */
class introductionImageComponent2 : public helpPanel
{
public:
    explicit introductionImageComponent2 (juce::Component* editor);
    ~introductionImageComponent2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (introductionImageComponent2)
};
