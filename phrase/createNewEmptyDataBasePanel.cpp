#include "phrase/createNewEmptyDataBasePanel.h"

#include "phrase/PhraseTexts.h"

namespace ltPhrase
{
createNewEmptyDataBasePanel::createNewEmptyDataBasePanel (config::Languge* languageToUse)
    : language (languageToUse)
{
    title = textOf (language, "178");
    nameLabel.setText (textOf (language, "179"), juce::dontSendNotification);
    createButton.setButtonText (textOf (language, "178"));
    createButton.onClick = [this]
    {
        if (onCreate)
            onCreate (nameEditor.getText().trim());
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (createButton);
    nameLabel.attachToComponent (&nameEditor, true);
}

void createNewEmptyDataBasePanel::paint (juce::Graphics& g)
{
    PhraseDialogFrame::paint (g);
}

void createNewEmptyDataBasePanel::resized()
{
    PhraseDialogFrame::resized();

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (titleHeight, h);
    const int rest = juce::jmax (0, h - top - bottomHeight);
    const int half = rest / 2;
    const int fifth = w / 5;

    nameEditor.setBounds (fifth, top + 20, juce::jmax (0, w - 2 * fifth), juce::jmax (0, half - 40));
    createButton.setBounds (fifth, top + half + 15, juce::jmax (0, w - 2 * fifth), juce::jmax (0, rest - half - 30));
}
} // namespace ltPhrase
