#include "dialogs/DeferredTextEditor.h"

DeferredTextEditor::DeferredTextEditor() = default;

DeferredTextEditor::~DeferredTextEditor() = default;

void DeferredTextEditor::setTextWhenShown (const juce::String& text)
{
    pendingText = text;
}

void DeferredTextEditor::showPendingText()
{
    if (! pendingText.has_value())
        return;

    const auto text = std::move (*pendingText);
    pendingText.reset();
    juce::TextEditor::setText (text, false);
}

juce::String DeferredTextEditor::getText() const
{
    return pendingText.has_value() ? *pendingText : juce::TextEditor::getText();
}

void DeferredTextEditor::paint (juce::Graphics& g)
{
    // Painted before its panel said it is shown (an image of a panel never put on screen):
    // the text is laid out now, before the children that draw it are painted.
    showPendingText();
    juce::TextEditor::paint (g);
}
