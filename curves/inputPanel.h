#pragma once

#include "core/Languge3.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The small name box of a preset save: a one-line text field over "Confirm" and
    "Cancel". It carries a payload (the curve's points and a picture of the panel) that
    Confirm hands, with the typed name, to `onConfirm`.

    A plain child component placed over its parent by its owner, not a window. It hides
    itself after a successful confirm or on Cancel and keeps its text for the next
    opening. Its texts come from the language service its owner hands down.
    Message thread only.
*/
class inputPanel final : public juce::Component,
                         public config::Languge3
{
public:
    /** `language` gives the texts (the built-in ones when null). */
    explicit inputPanel (config::Languge* language);
    ~inputPanel() override;

    /** What Confirm does: nothing for an empty text or one `acceptsName` refuses, or
        when `onConfirm` is unbound; otherwise calls it, hides the box on 0 and shows the
        file error (texts 121 and 70) on any other result, keeping the box open. */
    void confirm();

    /** What Cancel does: hides the box; the text stays. */
    void cancel();

    juce::TextEditor textEditor;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;

    /** The payload, set by the owner before showing; never changed by the box. */
    juce::Array<juce::Point<int>> points;
    juce::Image image;

    /** Consumer of the name and the payload; 0 means done. */
    std::function<int (juce::String, juce::Array<juce::Point<int>>&, juce::Image&)> onConfirm;

    /** A name this refuses is ignored as an empty one is (the owner binds the preset
        store's name rule); unbound accepts every non-empty name. */
    std::function<bool (const juce::String&)> acceptsName;

    /** Shows an error box (title text id, message text id); by default an asynchronous
        message box. Replaceable so tests need no display. */
    std::function<void (const juce::String& titleId, const juce::String& messageId)> showError;

    //==============================================================================
    // juce::Component
    void mouseEnter (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (inputPanel)
};
