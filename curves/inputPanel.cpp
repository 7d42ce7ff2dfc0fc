/*
 * Collects a name and passes it on together with the points and image its owner stored beforehand.
 * The two buttons are wired to confirm and cancel, and confirm closes the box only if onConfirm
 * reports success. Checks, saving and error display are all callbacks, so the box itself touches
 * no files.
 */
#include "curves/inputPanel.h"

#include "core/InterfaceText.h"

namespace
{
constexpr int fieldHeightPx = 40;
constexpr int confirmWidthPx = 100;
}

inputPanel::inputPanel (config::Languge* language)
{
    lang = language;
    // Listening to itself with nested children included makes mouseEnter fire over the field and
    // the buttons as well, not just over the bare panel.
    addMouseListener (this, true);

    textEditor.setMultiLine (false);
    addAndMakeVisible (textEditor);
    addAndMakeVisible (confirmButton);
    addAndMakeVisible (cancelButton);

    confirmButton.setButtonText (config::utils::interfaceText (lang, "46"));
    cancelButton.setButtonText (config::utils::interfaceText (lang, "47"));
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };

    showError = [this] (const juce::String& titleId, const juce::String& messageId)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon,
                                                config::utils::interfaceText (lang, titleId),
                                                config::utils::interfaceText (lang, messageId),
                                                config::utils::interfaceText (lang, "46"));
    };
}

inputPanel::~inputPanel()
{
    removeMouseListener (this);
}

void inputPanel::confirm()
{
    const auto text = textEditor.getText();

    // Returns silently and leaves the box open. The empty check comes first, so acceptsName is not
    // asked about an empty text.
    if (text.isEmpty() || (acceptsName && ! acceptsName (text)) || ! onConfirm)
        return;

    // The payload goes by reference. After a failure it stays in the box with the name, so Confirm
    // can be pressed again.
    if (onConfirm (text, points, image) != 0)
    {
        if (showError)
            showError ("121", "70");

        return;
    }

    setVisible (false);
}

void inputPanel::cancel()
{
    setVisible (false);
}

void inputPanel::mouseEnter (const juce::MouseEvent&)
{
    // Typing goes to the name as soon as the pointer is over the box.
    if (textEditor.isShowing())
        textEditor.grabKeyboardFocus();
}

void inputPanel::paint (juce::Graphics& g)
{
    // Falls back to black when the look-and-feel defines no window background.
    g.fillAll (getLookAndFeel().isColourSpecified (juce::ResizableWindow::backgroundColourId)
                   ? findColour (juce::ResizableWindow::backgroundColourId)
                   : juce::Colours::black);
}

void inputPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // At 200 × 120 the field is 200 × 40 and each button 100 × 80. At a height of 40 or less the
    // field takes it all and the buttons get none.
    const auto t = juce::jmin (fieldHeightPx, h);
    const auto c = juce::jmin (confirmWidthPx, w);

    textEditor.setBounds (0, 0, w, t);
    confirmButton.setBounds (0, t, c, h - t);
    cancelButton.setBounds (c, t, w - c, h - t);
}
