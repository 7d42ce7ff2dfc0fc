/*
 * Sets up a labelled name field and places it above a button that the derived dialog supplies,
 * with the sizes clamped so that a frame too small for its bands gives empty bounds instead of
 * negative ones.
 */
#include "phrase/NameEntryDialog.h"

namespace ltPhrase
{
namespace
{
constexpr int buttonGap = 15;
} // namespace

NameEntryDialog::NameEntryDialog (const juce::String& labelText)
{
    nameLabel.setText (labelText, juce::dontSendNotification);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (nameEditor);
    nameLabel.attachToComponent (&nameEditor, true);
}

void NameEntryDialog::layOutNameAndButton (juce::Button& button, int sideDivisor, int fieldGap)
{
    canDragComment::resized();

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (titleHeight, h);
    // An odd remainder goes to the lower half: rest 101 gives half 50, leaving 51 for the button.
    const int rest = juce::jmax (0, h - top - bottomHeight);
    const int half = rest / 2;
    const int side = sideDivisor > 0 ? w / sideDivisor : 0;

    nameEditor.setBounds (side, top + fieldGap, juce::jmax (0, w - 2 * side), juce::jmax (0, half - 2 * fieldGap));
    button.setBounds (side, top + half + buttonGap, juce::jmax (0, w - 2 * side), juce::jmax (0, rest - half - 2 * buttonGap));
}
} // namespace ltPhrase
