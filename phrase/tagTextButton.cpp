/*
 * A text toggle that flips its own state on a press before telling anyone, so handlers see the new
 * state. The row rule lives in a static helper that the owner calls from `onSelected`; it runs
 * before `onToggled` reports the change.
 */
#include "phrase/tagTextButton.h"

#include "core/ConfigDefaultTypeface.h"

namespace ltPhrase
{
tagTextButton::tagTextButton (const ltPhrase::tag& shownTag, juce::Colour normalTextColour)
    : tag (shownTag), textColour (normalTextColour)
{
}

void tagTextButton::setOn (bool shouldBeOn)
{
    isOn = shouldBeOn;
    repaint();
}

void tagTextButton::switchOffOthers (juce::OwnedArray<tagTextButton>& row, int keptTagId)
{
    // With tags 3, 5 and 8 in the row and 3 lit, pressing 5 lights 5 and then turns off only 3.
    // Buttons already off are skipped, which saves their repaint.
    for (auto* button : row)
        if (button->isOn && button->tag.id != keptTagId)
            button->setOn (false);
}

void tagTextButton::paint (juce::Graphics& g)
{
    auto colour = isMouseOver ? juce::Colours::white : textColour;

    if (isOn)
    {
        colour = juce::Colours::white;
        g.setColour (colour);
        // An 80 by 25 button gets a 72 by 19 outline at (4, 3). The limits at zero keep a tiny
        // button from giving a negative size.
        g.drawRoundedRectangle (juce::Rectangle<int> (4, 3, juce::jmax (0, getWidth() - 8), juce::jmax (0, getHeight() - 6)).toFloat(),
                                3.0f, 1.0f);
    }

    g.setColour (colour);
    g.setFont (juce::Font (juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8), fontHeight, juce::Font::bold));
    g.drawText (tag.tagName, getLocalBounds(), juce::Justification::centred, true);
}

void tagTextButton::mouseEnter (const juce::MouseEvent&)
{
    isMouseOver = true;
    repaint();
}

void tagTextButton::mouseExit (const juce::MouseEvent&)
{
    isMouseOver = false;
    repaint();
}

void tagTextButton::mouseDown (const juce::MouseEvent&)
{
    isOn = ! isOn;
    repaint();

    // The handlers may make the bar rebuild its buttons; the bar then keeps this one alive
    // until the press is over, but nothing of it is read after the last call.
    const int tagId = tag.id;
    const int modelID = tag.modelID;
    // Taken after the flip: a lit button is off by now, so this is true.
    const bool switchedOff = ! isOn;

    if (notifiesSelection && onSelected)
        onSelected (tagId);

    if (onToggled)
        onToggled (modelID, tagId, switchedOff);
}
} // namespace ltPhrase
