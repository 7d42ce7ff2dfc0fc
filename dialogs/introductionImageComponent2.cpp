/*
 * Supplies helpPanel with text ids for the title and main text; layout and behaviour come from the
 * base.
 */
#include "dialogs/introductionImageComponent2.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

// The language is looked up again here because the base's language member does not exist yet while
// its arguments are evaluated.
introductionImageComponent2::introductionImageComponent2 (juce::Component* editor)
    : helpPanel (editor, config::utils::interfaceText (dialogFrame::languageOf (editor), "197"), "196")
{
}

introductionImageComponent2::~introductionImageComponent2() = default;
