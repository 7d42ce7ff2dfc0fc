#include "phrase/createNewEmptyDataBasePanel.h"

#include "phrase/UiText.h"

namespace ltPhrase
{
namespace
{
constexpr int sideDivisor = 5;
constexpr int fieldGap = 20;
} // namespace

createNewEmptyDataBasePanel::createNewEmptyDataBasePanel (config::Languge* languageToUse)
    : NameEntryDialog (uiText (languageToUse, "179")), language (languageToUse)
{
    title = uiText (language, "178");
    createButton.setButtonText (uiText (language, "178"));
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
