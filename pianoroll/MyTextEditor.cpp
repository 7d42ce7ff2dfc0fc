/*
 * Selects the whole text before the base class handles a left click, and passes on every release.
 */
#include "pianoroll/MyTextEditor.h"

MyTextEditor::MyTextEditor()
    : juce::TextEditor (juce::String(), 0)
{
    setSelectAllWhenFocused (true);
}

void MyTextEditor::mouseUp (const juce::MouseEvent& e)
{
    const auto& mods = e.mods;

    if (mods.isLeftButtonDown() && ! mods.isRightButtonDown() && ! mods.isCtrlDown())
        selectAll();

    juce::TextEditor::mouseUp (e);
}
