#include "phrase/updateTagNamePanel.h"

#include "phrase/PhraseTexts.h"

namespace ltPhrase
{
updateTagNamePanel::updateTagNamePanel (config::Languge* languageToUse)
    : language (languageToUse)
{
    nameLabel.setText (textOf (language, "190") + ":", juce::dontSendNotification);
    updateButton.setButtonText (textOf (language, "191"));
    updateButton.onClick = [this]
    {
        if (onRename)
            onRename (nameEditor.getText().trim());
    };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (updateButton);
    nameLabel.attachToComponent (&nameEditor, true);
}

void updateTagNamePanel::paint (juce::Graphics& g)
{
    PhraseDialogFrame::paint (g);
}

void updateTagNamePanel::resized()
{
    PhraseDialogFrame::resized();

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (titleHeight, h);
    const int rest = juce::jmax (0, h - top - bottomHeight);
    const int half = rest / 2;
    const int quarter = w / 4;

    nameEditor.setBounds (quarter, top + 15, juce::jmax (0, w - 2 * quarter), juce::jmax (0, half - 30));
    updateButton.setBounds (quarter, top + half + 15, juce::jmax (0, w - 2 * quarter), juce::jmax (0, rest - half - 30));
}
} // namespace ltPhrase
