#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace config
{
class Languge;
struct PhraseFilterContext;
}

namespace ltPhrase
{
class createNewEmptyDataBasePanel;
class pageDownUp;
class phraseDbPanel;
class sqliteManager;
class tagFlgure;
class userTagPanel;

/**
    What the package flows need of the phrase window beyond the panels they are given: the
    phrase grid, the window's own layout and its callbacks to the editor.
*/
class PackageFlowContext
{
public:
    virtual ~PackageFlowContext() = default;

    /** The phrase grid reloads its phrase and figure lists from the store. */
    virtual void reloadPhraseData() = 0;

    /** Number of phrases plus figures now in the grid's lists. */
    virtual int getPhraseAndFigureCount() = 0;

    /** The phrase grid shows phrases (not figures). */
    virtual void showPhrasesInGrid() = 0;

    /** The phrase grid lays its pads out again. */
    virtual void layOutPhraseGrid() = 0;

    /** The window lays itself out again. */
    virtual void layOutWindow() = 0;

    /** Another package is open and shown (the window's onUserTagsChanged). */
    virtual void packageLoaded() = 0;

    /** Shows a message pointing at `target` (the window's onShowMessage). */
    virtual void showMessage (juce::Component* target, const juce::String& text) = 0;
};

/**
    Opening and creating phrase packages from the phrase window.

    Loading switches the window's store to another package and refreshes everything the
    window shows from it: phrases, tag bars, user tags, the filter (reset, except for the
    favourites switch) and the page strip (page 1 of 8). When the package cannot be opened
    the built-in package is opened and shown instead and the failure names the file (text
    64 followed by the path), so the window never shows rows of a package that is no longer
    open.

    Creating takes the name typed by the user only as a file name directly in the phrase
    folder. An empty name (text 181), an existing package (text 182) or a failed creation
    (text 70) is reported at the name field and leaves the dialog open; a created package is
    listed, selected and loaded by a posted click on "Load package" (text 183).

    Holds references to the window's parts, which must outlive it. Message thread only.
*/
class PackageFlows final
{
public:
    PackageFlows (PackageFlowContext& window, sqliteManager& store, config::Languge* language,
                  config::PhraseFilterContext* filter, phraseDbPanel& packageList,
                  createNewEmptyDataBasePanel& createDialog, tagFlgure& typeBar,
                  userTagPanel& userTags, pageDownUp& pager);

    /** "New": sizes the create dialog 500 × 200, centres it in its parent and shows it
        (in front, with the keyboard focus) when hidden, hides it when shown. */
    void toggleCreateDialog();

    /** The create dialog's button, with the trimmed name. */
    void createPackage (const juce::String& typedName);

    /** "Load package": opens the package at `path` and refreshes the window. */
    void loadPackage (const juce::String& path, const juce::String& name);

private:
    void refreshFromStore();

    PackageFlowContext& window;
    sqliteManager& store;
    config::Languge* language;
    config::PhraseFilterContext* filter;
    phraseDbPanel& packageList;
    createNewEmptyDataBasePanel& createDialog;
    tagFlgure& typeBar;
    userTagPanel& userTags;
    pageDownUp& pager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PackageFlows)
};
} // namespace ltPhrase
