#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace config
{
class Languge;
}

namespace ltPhrase
{
class sqliteManager;

/**
    A name field with a "Create tags" button that stores a new user tag in the open
    package.

    The name is trimmed; an empty name does nothing. A name that is already a user tag
    (compared exactly, case included) is not stored and raises `onExists`; a new one is
    stored and raises `onCreated`, after which the owner reloads its user-tag panels. A
    failed insert stores nothing and shows text 70 through `onShowMessage`. The field keeps
    its text. Message thread only.
*/
class createTagPanel final : public juce::Component
{
public:
    /** Neither pointer is owned. */
    createTagPanel (sqliteManager* store, config::Languge* language);
    ~createTagPanel() override = default;

    /** What the button does (public so owners and tests can run it directly). */
    void createTag();

    config::Languge* language = nullptr;
    juce::TextEditor nameEditor;
    juce::TextButton createButton;
    sqliteManager* store = nullptr;

    /** Raised after a new user tag was stored. */
    std::function<void()> onCreated;

    /** Raised when the name is already a user tag: the field to point at and the name. */
    std::function<void (juce::Component* target, juce::String name)> onExists;

    /** Shows a failure to the user: the component to point at and the text. */
    std::function<void (juce::Component* target, juce::String message)> onShowMessage;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (createTagPanel)
};
} // namespace ltPhrase
