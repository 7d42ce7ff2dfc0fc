#include "dialogs/introductionImageComponent2.h"

#include "dialogs/DialogFrame.h"
#include "phrase/UiText.h"

introductionImageComponent2::introductionImageComponent2 (juce::Component* editor)
    : helpPanel (editor, ltPhrase::uiText (dialogFrame::languageOf (editor), "197"), "196")
{
}

introductionImageComponent2::~introductionImageComponent2() = default;
