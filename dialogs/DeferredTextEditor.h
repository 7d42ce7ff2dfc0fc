#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/**
    A text editor whose text is known when it is built but inserted and laid out only when
    it is about to be seen: measuring and wrapping a long help text costs more than painting
    the whole window, and most windows never show it.

    setTextWhenShown() keeps the text aside; showPendingText() puts it in, and the first
    paint does so too. Until then getText() answers the kept text, so what the editor holds
    reads right from construction. Every other query of juce::TextEditor (the number of
    characters, the text's height, the caret) sees an empty editor until the text is in, and
    juce::TextEditor::setText called on the base meanwhile is replaced by the kept text.

    Message thread only.
*/
class DeferredTextEditor final : public juce::TextEditor
{
public:
    DeferredTextEditor();
    ~DeferredTextEditor() override;

    /** Keeps `text` to be put in by showPendingText() or the next paint, in place of
        whatever the editor holds then. */
    void setTextWhenShown (const juce::String& text);

    /** Puts the kept text in (without a change message) and lays it out at the current
        size; does nothing when no text is waiting. */
    void showPendingText();

    /** True while a text given to setTextWhenShown() has not been put in yet. */
    bool hasPendingText() const noexcept { return pendingText.has_value(); }

    /** The kept text while one is waiting, otherwise juce::TextEditor::getText(). Hides
        the base's function: a caller holding a juce::TextEditor& sees the base's. */
    juce::String getText() const;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;

private:
    std::optional<juce::String> pendingText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredTextEditor)
};
