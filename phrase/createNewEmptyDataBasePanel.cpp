/*
 * Adds a create button to the name dialog and hands the entered name to `onCreate`, leaving checks
 * and creation to the handler.
 */
#include "phrase/createNewEmptyDataBasePanel.h"

#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace ltPhrase
{
namespace
{
constexpr int sideDivisor = 5;
constexpr int fieldGap = 20;
} // namespace

// The base is built before the `language` member is set, so its text must come from the parameter.
createNewEmptyDataBasePanel::createNewEmptyDataBasePanel (config::Languge* languageToUse)
    : NameEntryDialog (config::utils::interfaceText (languageToUse, "179")), language (languageToUse)
{
    title = config::utils::interfaceText (language, "178");
    createButton.setButtonText (config::utils::interfaceText (language, "178"));
    createButton.onClick = [this]
    {
        if (onCreate)
            onCreate (getEnteredName());
    };
    addAndMakeVisible (createButton);
}

void createNewEmptyDataBasePanel::resized()
{
    layOutNameAndButton (createButton, sideDivisor, fieldGap);
}
} // namespace ltPhrase
