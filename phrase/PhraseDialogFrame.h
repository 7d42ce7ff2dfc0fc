#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
/**
    The frame of the phrase library's small floating dialogs: a dark panel with a white
    rounded rim, a title band of `titleHeight` pixels with the title text, a bottom band of
    `bottomHeight` pixels, a close button at the top right, and dragging with the left
    button anywhere on the frame.

    Closing only hides the dialog and then raises `onClose`; the owner decides when the
    dialog is deleted. Derived dialogs lay their controls out between the two bands and
    call this class's resized() first. Message thread only.
*/
class PhraseDialogFrame : public juce::Component
{
public:
    PhraseDialogFrame();
    ~PhraseDialogFrame() override = default;

    /** Height of the title band, in pixels. */
    static constexpr int titleHeight = 30;

    /** Height of the bottom band, in pixels. */
    static constexpr int bottomHeight = 40;

    /** Text drawn in the title band; empty draws nothing. */
    juce::String title;

    /** Raised after the close button has hidden the dialog; may delete the dialog. */
    std::function<void()> onClose;

    /** The close button (public so tests and owners can click it). */
    juce::TextButton closeButton { "x" };

    //==============================================================================
    // juce::Component
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Point<int> dragOffset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseDialogFrame)
};
} // namespace ltPhrase
