/*
 * Pairs a label with a drop-down offering "4 x 1" to "4 x 8" and reports the chosen ID through
 * onSliceCountChanged.
 */
#include "slicer/myCombo.h"

#include "core/InterfaceText.h"

myCombo::myCombo (const juce::String& labelText, config::Languge* language)
{
    lang = language;
    label.setText (labelText, juce::dontSendNotification);
    addAndMakeVisible (label);
    addAndMakeVisible (combo);

    // IDs start at 1 because a ComboBox reserves 0 for no selection.
    for (int id = 1; id <= 8; ++id)
        combo.addItem ("4 x " + juce::String (id), id);

    // The asynchronous notification arrives after onChange is bound below.
    combo.setSelectedId (4, juce::sendNotificationAsync);
    combo.setTooltip (config::utils::interfaceText (lang, "16"));
    combo.onChange = [this] { callIfBound (onSliceCountChanged, combo.getSelectedId()); };
}

void myCombo::resized()
{
    const auto labelWidth = juce::jmin (getWidth(), 40);
    label.setBounds (0, 0, labelWidth, getHeight());
    combo.setBounds (labelWidth, 0, getWidth() - labelWidth, getHeight());
}
