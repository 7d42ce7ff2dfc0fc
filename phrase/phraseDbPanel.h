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
    The package strip of the phrase window: the packages of the phrase folder in a combo
    box, "New" (show or hide the create dialog), "Load package" and "More" (the package
    market page in the web browser).

    The strip opens nothing itself: "Load package" raises `onLoadRequested` with the chosen
    package's path and name and "New" raises `onNewRequested`; the window's package flows
    do the rest. The list changes only through loadPhraseNames(). Message thread only.
*/
class phraseDbPanel final : public juce::Component
{
public:
    /** Fills the list and, when it is not empty, shows "factory" (the package the store
        opens at start). Neither pointer is owned. */
    phraseDbPanel (sqliteManager* store, config::Languge* language);
    ~phraseDbPanel() override = default;

    /**
        Refills the list from the phrase folder: one item per ".pfs" file directly in it
        (folders and hidden files left out), named without the extension, with ids 1, 2, 3
        ... in the order the folder lists them. A missing folder leaves the list as it is.
    */
    void loadPhraseNames();

    /** What "Load package" does: raises `onLoadRequested` with the phrase folder + "/" +
        the chosen name + ".pfs" and the name; nothing when the list is empty. */
    void requestLoad();

    /** What "More" does: opens the market page through `openWebPage`. */
    void openMarketPage();

    /** The market page: a secure address on the product web site. */
    static juce::URL getMarketPageUrl();

    config::Languge* language = nullptr;
    juce::ComboBox packageBox;
    juce::TextButton newButton { "New" };
    juce::TextButton loadButton;
    juce::TextButton moreButton;
    sqliteManager* store = nullptr;

    /** Raised by "Load package": (path of the package file, package name). */
    std::function<void (juce::String path, juce::String name)> onLoadRequested;

    /** Raised by "New". */
    std::function<void()> onNewRequested;

    /** Opens a page in the web browser; true when a browser was started. Tests replace it. */
    std::function<bool (const juce::URL& page)> openWebPage;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (phraseDbPanel)
};
} // namespace ltPhrase
