#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A text field that selects its whole text when it gains the keyboard focus and on every
    plain left click, so a typed value replaces the old one instead of being added to it.

    Used for the note tool strip's piece count and for the slicer bar's bar count. Message
    thread only.
*/
class MyTextEditor final : public juce::TextEditor
{
public:
    /** An unnamed field without a password character, selecting all when focused. */
    MyTextEditor();

    //==============================================================================
    // juce::Component

    /** Selects the whole text when exactly the left button (no right button, no Ctrl) made
        the click, then lets the text editor finish the click as usual. */
    void mouseUp (const juce::MouseEvent& e) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyTextEditor)
};
