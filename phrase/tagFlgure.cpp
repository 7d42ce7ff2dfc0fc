/*
 * Lays out two mode switches, a column of toggle buttons made from one of two in-memory tag lists,
 * and a nested bar on the right. Each layout retires the old column and builds a new one with
 * nothing lit, so the lit choice has to be put back from the filter afterwards through `marking`.
 * Switching mode runs in a fixed order: set the mode, lay out, tell the owner, then post the
 * marking. Clicks in the column and in the nested bar leave through the same `onTagToggled`.
 */
#include "phrase/tagFlgure.h"

#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace ltPhrase
{
namespace
{
constexpr int switchBandHeight = 25;
constexpr int switchInset = 3;
constexpr int typeButtonHeight = 25;
const juce::Colour greyText { 0xFF808080 };

} // namespace

tagFlgure::tagFlgure (sqliteManager* storeToUse, config::Languge* languageToUse, config::PhraseFilterContext* context)
    : language (languageToUse), filterContext (context), store (storeToUse)
{
    phraseButton.setButtonText (config::utils::interfaceText (language, "176"));
    figureButton.setButtonText (config::utils::interfaceText (language, "177"));

    addAndMakeVisible (phraseButton);
    addAndMakeVisible (figureButton);
    addAndMakeVisible (feelMeter);

    feelMeter.updateTagData (store);
    phraseButton.setToggleState (shownModel == 0, juce::dontSendNotification);
    figureButton.setToggleState (shownModel != 0, juce::dontSendNotification);
    updateData();

    phraseButton.onClick = [this] { showPhrases(); };
    figureButton.onClick = [this] { showFigures(); };
    // `onTagToggled` is looked up at each click, so the owner may assign it after construction.
    feelMeter.onTagToggled = [this] (int modelID, int tagId, bool switchedOff)
    {
        if (onTagToggled)
            onTagToggled (modelID, tagId, switchedOff);
    };
}

void tagFlgure::updateData()
{
    // Clearing comes before the null check, so without a store both lists end up empty rather than
    // stale. Existing buttons are unaffected because each holds its own copy of its tag.
    phraseTypeTags.clear();
    figureTypeTags.clear();

    if (store == nullptr)
        return;

    store->getTags (sqliteManager::phraseType, phraseTypeTags);
    store->getTags (sqliteManager::figureType, figureTypeTags);
}

void tagFlgure::bindLambda (tagTextButton* button)
{
    button->onSelected = [this] (int tagId) { tagTextButton::switchOffOthers (typeButtons, tagId); };
    button->onToggled = [this] (int modelID, int tagId, bool switchedOff)
    {
        if (onTagToggled)
            onTagToggled (modelID, tagId, switchedOff);
    };
}

void tagFlgure::bindFilter (config::PhraseFilterContext* context)
{
    filterContext = context;
    marking.post();
}

void tagFlgure::markFilter()
{
    if (filterContext == nullptr)
        return;

    // With `shownModel` 1 and a `figureTypeTagID` of 7, the button whose tag id is 7 is lit. An id
    // that matches no button lights nothing.
    const int wanted = shownModel == 0 ? filterContext->phraseTypeTagID : filterContext->figureTypeTagID;

    for (auto* button : typeButtons)
    {
        if (button->tag.id == wanted)
        {
            button->setOn (true);
            break;
        }
    }

    feelMeter.bindFilter (filterContext);
}

void tagFlgure::showPhrases()
{
    switchTo (sqliteManager::phraseType);
}

void tagFlgure::showFigures()
{
    switchTo (sqliteManager::figureType);
}

void tagFlgure::switchTo (int model)
{
    // Leaving early keeps the lit button, since going on would rebuild the column and raise
    // `onModelChanged` for no change.
    if (shownModel == model)
        return;

    const bool phrases = model == sqliteManager::phraseType;
    feelMeter.setVisible (phrases);
    phraseButton.setToggleState (phrases, juce::dontSendNotification);
    figureButton.setToggleState (! phrases, juce::dontSendNotification);
    // Must be set before resized(), which picks the tag list by it.
    shownModel = model;
    resized();

    // The handler may delete this bar. The pointer then turns null, and testing it first below
    // keeps `filterContext` from being read through a dead object.
    const juce::Component::SafePointer<tagFlgure> safeThis (this);

    if (onModelChanged)
        onModelChanged (static_cast<sqliteManager::tagModel> (model));

    if (safeThis != nullptr && filterContext != nullptr)
        bindFilter (filterContext);
}

void tagFlgure::resized()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (h, switchBandHeight);
    // For a 300 by 200 bar, each switch is 144 wide and 23 high, the column takes the left 200
    // pixels below y = 25, and the nested bar the remaining 100.
    const int half = w / 2;
    const int third = w / 3;

    phraseButton.setBounds (switchInset, switchInset, juce::jmax (0, half - 2 * switchInset), juce::jmax (0, top - 2));
    figureButton.setBounds (half + switchInset, switchInset, juce::jmax (0, w - half - 2 * switchInset), juce::jmax (0, top - 2));
    feelMeter.setBounds (w - third, top, third, h - top);

    shownTags = shownModel == 0 ? &phraseTypeTags : &figureTypeTags;
    isBuilt = false;
    // The old buttons are handed over instead of deleted on the spot, because a layout can be
    // started from inside one of their own mouse handlers.
    retired.retire (*this, typeButtons);

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;

    for (const auto* shown : *shownTags)
    {
        auto* button = typeButtons.add (new tagTextButton (*shown, greyText));
        // Without this flag a press would skip `onSelected`, and the previously lit button would
        // stay lit.
        button->notifiesSelection = true;
        addAndMakeVisible (button);
        bindLambda (button);
        column.items.add (juce::FlexItem (*button).withWidth ((float) (w - third)).withHeight ((float) typeButtonHeight));
    }

    column.performLayout (juce::Rectangle<int> (0, top, w - third, h - top));
    isBuilt = true;

    marking.layoutFinished();
}
} // namespace ltPhrase
