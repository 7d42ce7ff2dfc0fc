/*
 * Lists the package files of one folder in a combo box and turns button clicks into calls to
 * replaceable functions. The constructor wires the buttons, fills the list and shows a start name
 * without raising a load. After that the shown text is the link between list and disk:
 * requestLoad() rebuilds the file path from it, with the same folder and extension the listing
 * used.
 */
#include "phrase/phraseDbPanel.h"

#include "core/ConfigWebSite.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "phrase/sqliteManager.h"

namespace ltPhrase
{
namespace
{
const juce::String packageExtension { ".pfs" };
const juce::String factoryName { "factory" };
} // namespace

phraseDbPanel::phraseDbPanel (sqliteManager* storeToUse, config::Languge* languageToUse)
    : language (languageToUse), store (storeToUse)
{
    newButton.setTooltip (config::utils::interfaceText (language, "178"));
    newButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    newButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    loadButton.setButtonText (config::utils::interfaceText (language, "175"));
    moreButton.setButtonText (config::utils::interfaceText (language, "195"));
    moreButton.setTooltip (config::web::siteHost);

    openWebPage = [] (const juce::URL& page) { return page.launchInDefaultBrowser(); };
    newButton.onClick = [this]
    {
        if (onNewRequested)
            onNewRequested();
    };
    loadButton.onClick = [this] { requestLoad(); };
    moreButton.onClick = [this] { openMarketPage(); };

    addAndMakeVisible (packageBox);
    addAndMakeVisible (newButton);
    addAndMakeVisible (loadButton);
    addAndMakeVisible (moreButton);

    loadPhraseNames();

    // setText() selects the item with this name if the list has one; otherwise it just shows the
    // text.
    if (packageBox.getNumItems() > 0)
        packageBox.setText (factoryName, juce::sendNotificationAsync);
}

void phraseDbPanel::loadPhraseNames()
{
    const auto folderPath = sqliteManager::getPhraseDbFolderPath();
    const juce::File folder (folderPath);

    // Stays ahead of clear(), so that an unavailable folder does not wipe the names already
    // listed.
    if (folderPath.isEmpty() || ! folder.isDirectory())
        return;

    packageBox.clear (juce::sendNotificationAsync);
    // A combo box reserves id 0 for "nothing selected", so ids start at 1. They advance only when
    // an item is added, so skipped entries leave no gaps.
    int id = 1;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*" + packageExtension, juce::File::findFiles))
    {
        const auto& file = entry.getFile();

        if (entry.isDirectory() || entry.isHidden())
            continue;

        packageBox.addItem (file.getFileNameWithoutExtension(), id++);
    }
}

void phraseDbPanel::requestLoad()
{
    if (! onLoadRequested || packageBox.getNumItems() == 0)
        return;

    const auto name = packageBox.getText();
    onLoadRequested (sqliteManager::getPhraseDbFolderPath() + "/" + name + packageExtension, name);
}

void phraseDbPanel::openMarketPage()
{
    if (openWebPage)
        openWebPage (getMarketPageUrl());
}

juce::URL phraseDbPanel::getMarketPageUrl()
{
    return juce::URL (juce::String ("https://") + config::web::siteHost + "/" + config::web::marketPage);
}

void phraseDbPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // For a panel of 205 x 52, top is 20, the left column is 141 wide, and the buttons start at
    // 143 and are 62 wide. The lower row runs from y 23 to 49, which leaves 3 px below it. The
    // limits at 0 keep a very small panel from giving negative sizes.
    const int top = juce::jmin (h, (int) (0.4 * h));
    const int boxWidth = juce::jmax (0, (int) (0.69 * w));
    const int buttonX = (int) (0.7 * w);
    // The buttons reach the panel's right edge: at the editor's smallest width a fifth of the
    // phrase window is too narrow for "New" and "More" in a sixth of it.
    const int buttonWidth = juce::jmax (0, w - buttonX);
    const int lowerHeight = juce::jmax (0, h - top - 6);

    packageBox.setBounds (0, 1, boxWidth, top);
    newButton.setBounds (buttonX, 1, buttonWidth, top);
    loadButton.setBounds (0, top + 3, boxWidth, lowerHeight);
    moreButton.setBounds (buttonX, top + 3, buttonWidth, lowerHeight);
}
} // namespace ltPhrase
