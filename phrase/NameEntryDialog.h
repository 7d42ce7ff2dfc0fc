#pragma once

#include "dialogs/canDragComment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ltPhrase
{
/**
    A dialog frame that asks for one name: a labelled text field above one button, both
    between the title and bottom bands. The package creator and the tag-rename dialog are
    built on it; each adds its button and says what the name is for. Message thread only.
*/
class NameEntryDialog : public config::canDragComment
{
public:
    ~NameEntryDialog() override = default;

    juce::Label nameLabel;
    juce::TextEditor nameEditor;

    /** The field's text with white space trimmed at both ends (possibly empty). */
    juce::String getEnteredName() const { return nameEditor.getText().trim(); }

protected:
    /** Adds the label (attached left of the field) and the field. */
    explicit NameEntryDialog (const juce::String& labelText);

    /**
        Lays the frame out, then the field and `button` in the content area: both are
        inset from the sides by width / `sideDivisor`; the field starts `fieldGap` pixels
        below the title band and is `fieldGap` × 2 shorter than the upper half; the button
        fills the lower half less 15 pixels above and below.
    */
    void layOutNameAndButton (juce::Button& button, int sideDivisor, int fieldGap);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameEntryDialog)
};
} // namespace ltPhrase
