#pragma once

#include "phrase/NameEntryDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

namespace ltPhrase
{
/**
    The dialog that asks for the name of a new, empty phrase package. Its button raises
    `onCreate` with the trimmed name, even when empty; the window's package flows check the
    name, make the package and report. Message thread only.
*/
class createNewEmptyDataBasePanel final : public NameEntryDialog
{
public:
    explicit createNewEmptyDataBasePanel (config::Languge* language);
    ~createNewEmptyDataBasePanel() override = default;

    config::Languge* language = nullptr;
    juce::TextButton createButton;

    /** Raised by the button with the name field's text trimmed at both ends. */
    std::function<void (juce::String name)> onCreate;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (createNewEmptyDataBasePanel)
};
} // namespace ltPhrase
