#include "phrase/updateTagNamePanel.h"

#include "phrase/UiText.h"

namespace ltPhrase
{
namespace
{
constexpr int sideDivisor = 4;
constexpr int fieldGap = 15;
} // namespace

updateTagNamePanel::updateTagNamePanel (config::Languge* languageToUse)
    : NameEntryDialog (uiText (languageToUse, "190") + ":"), language (languageToUse)
{
    updateButton.setButtonText (uiText (language, "191"));
    updateButton.onClick = [this]
    {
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
