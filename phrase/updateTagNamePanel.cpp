/*
 * Adds one button to the shared name-entry dialog and passes the entered name to the owner.
 */
#include "phrase/updateTagNamePanel.h"

#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace ltPhrase
{
namespace
{
constexpr int sideDivisor = 4;
constexpr int fieldGap = 15;
} // namespace

updateTagNamePanel::updateTagNamePanel (config::Languge* languageToUse)
    : NameEntryDialog (config::utils::interfaceText (languageToUse, "190") + ":"), language (languageToUse)
{
    updateButton.setButtonText (config::utils::interfaceText (language, "191"));
    updateButton.onClick = [this]
    {
        // The name is handed on unchecked, even when empty, and the dialog does not close itself
        // here.
        if (onRename)
            onRename (getEnteredName());
    };
    addAndMakeVisible (updateButton);
}

void updateTagNamePanel::resized()
{
    layOutNameAndButton (updateButton, sideDivisor, fieldGap);
}
} // namespace ltPhrase
