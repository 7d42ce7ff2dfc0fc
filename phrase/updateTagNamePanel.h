#pragma once

#include "phrase/NameEntryDialog.h"
#include "phrase/userTagPad.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

namespace ltPhrase
{
/**
    The phrase maker's dialog that asks for a user tag's new name. "Update" raises
    `onRename` with the trimmed text (possibly empty); the maker checks the name, renames
    the tag in the package and updates `pad`. Message thread only.
*/
class updateTagNamePanel final : public NameEntryDialog
{
public:
    explicit updateTagNamePanel (config::Languge* language);
    ~updateTagNamePanel() override = default;

    config::Languge* language = nullptr;
    juce::TextButton updateButton;

    /** The chip being renamed, set by the owner each time the dialog opens. Null before,
        and again once the panel that held the chip has rebuilt its chips. */
    juce::Component::SafePointer<userTagPad> pad;

    /** Raised by "Update" with the trimmed new name. */
    std::function<void (juce::String newName)> onRename;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (updateTagNamePanel)
};
} // namespace ltPhrase
