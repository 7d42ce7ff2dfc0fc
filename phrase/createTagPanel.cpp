/*
 * Stores the typed name as a user tag and reports the outcome through one of three callbacks.
 * createTag checks for an empty name, then for a duplicate, and only then inserts, so a click
 * raises at most one callback.
 */
#include "phrase/createTagPanel.h"

#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "phrase/sqliteManager.h"

namespace ltPhrase
{
createTagPanel::createTagPanel (sqliteManager* storeToUse, config::Languge* languageToUse)
    : language (languageToUse), store (storeToUse)
{
    // Clicks beside the field and the button pass through to whatever lies beneath the panel.
    setInterceptsMouseClicks (false, true);
    createButton.setButtonText (config::utils::interfaceText (language, "180"));
    createButton.onClick = [this] { createTag(); };
    addAndMakeVisible (nameEditor);
    addAndMakeVisible (createButton);
}

void createTagPanel::createTag()
{
    const auto name = nameEditor.getText().trim();

    if (name.isEmpty() || store == nullptr)
        return;

    if (store->hasTag (name, sqliteManager::userTag))
    {
        if (onExists)
            onExists (&nameEditor, name);

        return;
    }

    store->InsertTagData (name, sqliteManager::userTag, 0);

    // The insert's result is read from the store's flag, so this test must directly follow the
    // call.
    if (! store->isOk)
    {
        if (onShowMessage)
            onShowMessage (&nameEditor, config::utils::interfaceText (language, "70"));

        return;
    }

    if (onCreated)
        onCreated();
}

void createTagPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (h, (int) (0.4 * h));

    // At a height of 100 the field spans y 2 to 38 and the button 45 to 95.
    nameEditor.setBounds (0, 2, juce::jmax (0, (int) (0.7 * w)), juce::jmax (0, top - 4));
    createButton.setBounds (0, top + 5, juce::jmax (0, (int) (0.9 * w)), juce::jmax (0, h - top - 10));
}
} // namespace ltPhrase
