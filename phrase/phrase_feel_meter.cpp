/*
 * Shows two columns of tag buttons and forwards their clicks through one callback. updateTagData
 * only fills the two tag lists; resized turns them into buttons, so new tags need a layout before
 * they show. Each layout replaces the buttons, and the filter's choices are then lit again by
 * markFilter, which the pending mark runs once buttons exist.
 */
#include "phrase/phrase_feel_meter.h"

namespace ltPhrase
{
namespace
{
constexpr int buttonHeight = 20;
constexpr int lineInset = 5;
const juce::Colour greyText { 0xFF808080 };

tagTextButton* findButton (juce::OwnedArray<tagTextButton>& row, int tagId)
{
    for (auto* button : row)
        if (button->tag.id == tagId)
            return button;

    return nullptr;
}
} // namespace

void phrase_feel_meter::updateTagData (sqliteManager* store)
{
    feelTags.clear();
    meterTags.clear();

    if (store == nullptr)
        return;

    store->getTags (sqliteManager::feel, feelTags);
    store->getTags (sqliteManager::meter, meterTags);
}

void phrase_feel_meter::bindLambda1 (tagTextButton* button)
{
    bindExclusive (button, feelButtons);
}

void phrase_feel_meter::bindLambda2 (tagTextButton* button)
{
    bindExclusive (button, meterButtons);
}

void phrase_feel_meter::bindExclusive (tagTextButton* button, juce::OwnedArray<tagTextButton>& row)
{
    // The row is captured by reference and used at every click, so it must be one of the member
    // arrays, never a local one.
    button->onSelected = [&row] (int tagId) { tagTextButton::switchOffOthers (row, tagId); };
    button->onToggled = [this] (int, int tagId, bool switchedOff)
    {
        if (onTagToggled)
            onTagToggled (0, tagId, switchedOff);
    };
}

void phrase_feel_meter::bindFilter (config::PhraseFilterContext* context)
{
    filterContext = context;
    marking.post();
}

void phrase_feel_meter::markFilter()
{
    if (filterContext == nullptr)
        return;

    if (auto* feel = findButton (feelButtons, filterContext->feelTagID))
        feel->setOn (true);

    if (auto* meter = findButton (meterButtons, filterContext->meterTagID))
        meter->setOn (true);
}

void phrase_feel_meter::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour (greyText);

    // Draws only when at least one pixel is left between the insets: a height of 11 gives a line
    // of 1 pixel at y = 5, a height of 10 gives none.
    if (h >= 2 * lineInset + 1)
        g.fillRect (0, lineInset, 1, h - 2 * lineInset);

    if (w >= 2 * lineInset + 1)
        g.fillRect (lineInset, h / 2, w - 2 * lineInset, 1);
}

void phrase_feel_meter::resized()
{
    isBuilt = false;
    retired.retire (*this, feelButtons);
    retired.retire (*this, meterButtons);

    const int w = getWidth();
    const int h = getHeight();
    buildColumn (feelTags, feelButtons, { 0, 0, w, h / 2 }, true);
    // The lower column takes what the halving leaves over: a height of 101 gives 50 pixels above
    // and 51 below, with no gap.
    buildColumn (meterTags, meterButtons, { 0, h / 2, w, h - h / 2 }, false);

    isBuilt = true;

    marking.layoutFinished();
}

void phrase_feel_meter::buildColumn (const juce::OwnedArray<ltPhrase::tag>& tags, juce::OwnedArray<tagTextButton>& row,
                                     juce::Rectangle<int> area, bool isFeel)
{
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;

    for (const auto* shown : tags)
    {
        auto* button = row.add (new tagTextButton (*shown, greyText));
        button->notifiesSelection = true;
        addAndMakeVisible (button);

        if (isFeel)
            bindLambda1 (button);
        else
            bindLambda2 (button);

        column.items.add (juce::FlexItem (*button).withWidth ((float) area.getWidth()).withHeight ((float) buttonHeight));
    }

    column.performLayout (area);
}
} // namespace ltPhrase
