/*
 * Builds, lays out and paints the panel for splitting notes, and turns its buttons and the Return
 * key into calls of the bound callbacks. The count lives only in countField, whose text confirm
 * parses. A count of 0 sends confirm to close, which hides the panel and runs the cancel button's
 * action. Both confirm and cancel end the use of the count by putting "0" back silently.
 */
#include "pianoroll/noteToolComponent.h"

#include "core/Languge.h"
#include "pianoroll/NoteSplitting.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceText.h"

namespace
{
    const juce::Colour panelControlColour { 0xff2f4f4f };

    constexpr float cornerSize = 9.0f;
    constexpr int rimPx = 2;
    constexpr int maxBandTopPx = 30;
    constexpr int bandBottomMarginPx = 36;
}

noteToolComponent::noteToolComponent (config::Languge* language)
{
    lang = language;

    splitLabel.setText (textFor ("45") + ":", juce::dontSendNotification);
    splitLabel.setJustificationType (juce::Justification::centred);
    splitLabel.setColour (juce::Label::textColourId, juce::Colours::white);

    countField.setText ("0", false);
    // A length of 0 means no limit; the digit list keeps out signs, spaces and decimal points.
    countField.setInputRestrictions (0, "0123456789");
    countField.setColour (juce::TextEditor::backgroundColourId, panelControlColour);

    loadCloseImages();

    confirmButton.setButtonText (textFor ("46"));
    confirmButton.setColour (juce::TextButton::buttonColourId, panelControlColour);

    cancelButton.setButtonText (textFor ("47"));
    cancelButton.setColour (juce::TextButton::buttonColourId, panelControlColour);

    // The list names its element type because the children are of different classes and share only
    // the Component base.
    for (auto* child : std::initializer_list<juce::Component*> { &splitLabel, &countField, &closeButton,
                                                                 &confirmButton, &cancelButton })
        addAndMakeVisible (child);

    closeButton.onClick = [this] { close(); };
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };

    // Typing the count and pressing Return is the natural way to finish a split; the field
    // has the keyboard focus then, so the grid never sees that key.
    countField.onReturnKey = [this] { confirm(); };
}

noteToolComponent::~noteToolComponent()
{
    removeAllChildren();
}

//==============================================================================
void noteToolComponent::close()
{
    setVisible (false);

    // Goes through the button's handler rather than cancel(), so an action assigned to onClick
    // later is run here too.
    if (cancelButton.onClick != nullptr)
        cancelButton.onClick();
}

void noteToolComponent::confirm()
{
    if (pianoroll::parseSplitCount (countField.getText()) == 0)
    {
        close();
        return;
    }

    // Must come before the reset below, while the field still holds the count that was confirmed.
    if (onConfirmPieces != nullptr)
        onConfirmPieces();

    setVisible (false);
    resetCountSilently();

    // Runs last, so the handler finds the strip hidden and the field back at "0".
    if (onConfirmed != nullptr)
        onConfirmed();
}

void noteToolComponent::cancel()
{
    if (onCancelPreview != nullptr)
        onCancelPreview();

    resetCountSilently();
}

void noteToolComponent::resetCountSilently()
{
    // The false holds back the change message; otherwise listeners would take the "0" for a newly
    // typed count.
    countField.setText ("0", false);
}

//==============================================================================
void noteToolComponent::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    // White over the whole area, then black inset by 2 pixels, leaves a white rim.
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, cornerSize);

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle ((float) rimPx, (float) rimPx, (float) juce::jmax (w - 2 * rimPx, 0),
                            (float) juce::jmax (h - 2 * rimPx, 0), cornerSize);

    // At 180 × 100 the band is 176 wide and runs from y 30 to 64, leaving 36 pixels below it.
    const int bandTop = juce::jmin (h, maxBandTopPx);
    g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRect (rimPx, bandTop, juce::jmax (w - 2 * rimPx, 0), juce::jmax (h - bandTop - bandBottomMarginPx, 0));
}

void noteToolComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    const int topRow = h / 4;
    const int bottomRow = (h - topRow) / 2;
    // Takes the rounding remainder, so the rows always add up to the height: 100 gives 25, 38 and
    // 37.
    const int middleRow = h - topRow - bottomRow;

    // The jmax calls here and below stop a small panel from producing negative sizes. At 180 × 100
    // this button is 20 × 15 at (155, 5).
    closeButton.setBounds (w - w / 6 + 5, 5, juce::jmax (w / 6 - 10, 0), juce::jmax (topRow - 10, 0));
    splitLabel.setBounds (0, topRow, w / 3, middleRow);
    countField.setBounds (w / 3 + 6, topRow + 10, juce::jmax (w - w / 3 - 12, 0), juce::jmax (middleRow - 20, 0));
    cancelButton.setBounds (12, h - bottomRow + 7, juce::jmax (w / 2 - 24, 0), juce::jmax (bottomRow - 14, 0));
    confirmButton.setBounds (w / 2 + 12, h - bottomRow + 7, juce::jmax (w - w / 2 - 24, 0), juce::jmax (bottomRow - 14, 0));
}

//==============================================================================
void noteToolComponent::mouseDown (const juce::MouseEvent& e)
{
    // Difference of two screen positions, which is the grabbed point inside the strip.
    if (e.mods.isLeftButtonDown())
        dragOffset = e.getScreenPosition() - getScreenPosition();
}

void noteToolComponent::mouseDrag (const juce::MouseEvent& e)
{
    auto* parent = getParentComponent();

    if (parent == nullptr || ! e.mods.isLeftButtonDown())
        return;

    // Measured in the parent, which stays still while the strip moves. A mouse at (100, 50) with
    // an offset of (20, 5) puts the corner at (80, 45).
    setTopLeftPosition (e.getEventRelativeTo (parent).getPosition() - dragOffset);
}

//==============================================================================
juce::String noteToolComponent::textFor (const char* textId) const
{
    return config::utils::interfaceText (lang, textId);
}

void noteToolComponent::loadCloseImages()
{
    dialogFrame::setCloseImages (closeButton);
}
