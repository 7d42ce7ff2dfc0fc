/*
 * Creates, opens and shows phrase packages on behalf of the phrase window. Creating a package does
 * not load it directly: it selects the new name in the list and posts a click on the load button.
 * Loading switches the store first and then runs refreshFromStore, which re-reads the data, resets
 * the view to phrases and only then lays the parts out.
 */
#include "phrase/PackageFlows.h"

#include "core/PhraseFilterContext.h"
#include "phrase/PageStep.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "phrase/TagFilterRules.h"
#include "phrase/createNewEmptyDataBasePanel.h"
#include "phrase/pageDownUp.h"
#include "phrase/phraseDbPanel.h"
#include "phrase/sqliteManager.h"
#include "phrase/tagFlgure.h"
#include "phrase/userTagPanel.h"

namespace ltPhrase
{
namespace
{
constexpr int createDialogWidth = 500;
constexpr int createDialogHeight = 200;
} // namespace

PackageFlows::PackageFlows (PackageFlowContext& windowToUse, sqliteManager& storeToUse, config::Languge* languageToUse,
                            config::PhraseFilterContext* filterToUse, phraseDbPanel& packageListToUse,
                            createNewEmptyDataBasePanel& createDialogToUse, tagFlgure& typeBarToUse,
                            userTagPanel& userTagsToUse, pageDownUp& pagerToUse)
    : window (windowToUse), store (storeToUse), language (languageToUse), filter (filterToUse),
      packageList (packageListToUse), createDialog (createDialogToUse), typeBar (typeBarToUse),
      userTags (userTagsToUse), pager (pagerToUse)
{
}

void PackageFlows::toggleCreateDialog()
{
    // The size is set first because setCentrePosition works out the top-left corner from the
    // current size.
    createDialog.setSize (createDialogWidth, createDialogHeight);

    if (auto* parent = createDialog.getParentComponent())
        createDialog.setCentrePosition (parent->getWidth() / 2, parent->getHeight() / 2);

    createDialog.setVisible (! createDialog.isVisible());

    if (createDialog.isVisible())
    {
        createDialog.toFront (true);

        // Only a field on the screen can take the keyboard: the window may not be shown yet.
        if (createDialog.nameEditor.isShowing())
            createDialog.nameEditor.grabKeyboardFocus();
    }
}

void PackageFlows::createPackage (const juce::String& typedName)
{
    auto* nameField = &createDialog.nameEditor;
    const juce::File folder (sqliteManager::getPhraseDbFolderPath());
    const auto file = sqliteManager::getPackageFile (folder, typedName);

    // A null File means the typed name gave no usable path, so this is tested before the disk or
    // the store is touched.
    if (file == juce::File())
    {
        window.showMessage (nameField, config::utils::interfaceText (language, "181"));
        return;
    }

    if (file.existsAsFile())
    {
        window.showMessage (nameField, config::utils::interfaceText (language, "182"));
        return;
    }

    // Taken back from the file instead of typedName, so that the name given to the store and the
    // one selected in the list agree with the file on disk.
    const auto name = file.getFileNameWithoutExtension();

    if (! store.createPackage (file.getFullPathName(), name))
    {
        window.showMessage (nameField, config::utils::interfaceText (language, "70"));
        return;
    }

    packageList.loadPhraseNames();

    // With nothing listed there is no entry to select or load, so the flow ends before the dialog
    // is hidden.
    if (packageList.packageBox.getNumItems() == 0)
        return;

    createDialog.setVisible (false);
    packageList.packageBox.setText (name, juce::sendNotificationAsync);

    // The load runs on a later turn, after the list has taken the new name.
    packageList.loadButton.triggerClick();
    window.showMessage (&packageList.packageBox, config::utils::interfaceText (language, "183"));
}

void PackageFlows::loadPackage (const juce::String& path, const juce::String& name)
{
    const bool opened = store.openPackage (path, name);

    if (! opened)
        store.openFactoryPackage();

    refreshFromStore();

    const auto message = opened ? "[" + name + "]" + config::utils::interfaceText (language, "200") + "!"
                                : config::utils::interfaceText (language, "64") + path;
    window.showMessage (&packageList.packageBox, message);
}

void PackageFlows::refreshFromStore()
{
    window.reloadPhraseData();
    typeBar.updateData();
    typeBar.feelMeter.updateTagData (&store);
    // The array still holds the former package's tags, so they are dropped before the new ones are
    // read into it.
    userTags.userTags.clear();
    store.getTags (sqliteManager::userTag, userTags.userTags);

    typeBar.shownModel = sqliteManager::phraseType;
    typeBar.feelMeter.setVisible (true);
    window.showPhrasesInGrid();

    if (filter != nullptr)
        tagFilter::resetForNewPackage (*filter);

    // Set silently, because the grid and the type bar were already switched to phrases above and
    // no change needs reporting.
    typeBar.phraseButton.setToggleState (true, juce::dontSendNotification);
    typeBar.figureButton.setToggleState (false, juce::dontSendNotification);
    // The count comes from the grid's lists, so reloadPhraseData must have run before this.
    pager.setTotal (window.getPhraseAndFigureCount());

    window.layOutPhraseGrid();
    typeBar.feelMeter.resized();
    typeBar.resized();
    userTags.resized();
    window.layOutWindow();

    pager.returnToFirstPage (paging::phrasePageSize);
    window.packageLoaded();
}
} // namespace ltPhrase
