#include "phrase/createNewEmptyDataBasePanel.h"

#include "phrase/PhraseTexts.h"

namespace ltPhrase
{
namespace
{
constexpr int sideDivisor = 5;
constexpr int fieldGap = 20;
} // namespace

createNewEmptyDataBasePanel::createNewEmptyDataBasePanel (config::Languge* languageToUse)
    : NameEntryDialog (textOf (languageToUse, "179")), language (languageToUse)
{
    title = textOf (language, "178");
    createButton.setButtonText (textOf (language, "178"));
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
