/*
 * Keeps a page-size field, a page-number field and two step buttons in line with the shared
 * filter. Button steps go through pageFan, which lets paging::step work out the new values, while
 * typed text is read by the two handlers. Each path stores its values in the filter before raising
 * onPageChanged, so a listener finds the filter up to date. Typing a page size is the exception:
 * it is stored without raising the callback.
 */
#include "phrase/pageDownUp.h"

#include "core/ConfigDefaultTypeface.h"
#include "phrase/PageStep.h"

namespace ltPhrase
{
namespace
{
constexpr float labelFontHeight = 18.0f;
constexpr int bottomGap = 3;
const juce::String digits { "0123456789" };
} // namespace

pageDownUp::pageDownUp (config::PhraseFilterContext* context)
    : filterContext (context)
{
    totalLabel.setText (juce::String (total), juce::dontSendNotification);
    totalLabel.setColour (juce::Label::textColourId, juce::Colour (0xFF008000));
    totalLabel.setFont (juce::Font (juce::CharPointer_UTF8 (config::str_PanelTypefaceNameUtf8), labelFontHeight, juce::Font::bold));

    // A length of 0 means no limit; with digits only, no minus sign can be typed.
    for (auto* field : { &pageSizeEditor, &pageEditor })
        field->setInputRestrictions (0, digits);

    const config::PhraseFilterContext defaults;
    const auto& shown = filterContext != nullptr ? *filterContext : defaults;
    pageSizeEditor.setText (juce::String (shown.pageSize), false);
    pageEditor.setText (juce::String (shown.pageNumber), false);

    previousButton.setTooltip ("[<]");
    nextButton.setTooltip ("[>]");

    for (auto* button : { &previousButton, &nextButton })
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::black);

    addAndMakeVisible (totalLabel);
    addAndMakeVisible (pageSizeEditor);
    addAndMakeVisible (previousButton);
    addAndMakeVisible (pageEditor);
    addAndMakeVisible (nextButton);
    // The attached label follows the field and sits to its left, which is why resized() leaves two
    // units free there and never places the label.
    totalLabel.attachToComponent (&pageSizeEditor, true);

    previousButton.onClick = [this] { pageFan (false); };
    nextButton.onClick = [this] { pageFan (true); };
    pageSizeEditor.onTextChange = [this] { pageSizeTyped(); };
    pageEditor.onTextChange = [this] { pageTyped(); };
}

void pageDownUp::pageFan (bool forward)
{
    if (! onPageChanged)
        return;

    const auto step = paging::step (pageSizeEditor.getText(), pageEditor.getText(), forward, minPageSize);

    // Stored even if the page stays put: with 5 in the size field, going back from page 1 raises
    // the size to 8 but does not call onPageChanged.
    if (filterContext != nullptr)
        filterContext->pageSize = step.pageSize;

    if (step.sizeRaised)
        pageSizeEditor.setText (juce::String (step.pageSize), false);

    if (! step.pageMoved)
        return;

    if (filterContext != nullptr)
        filterContext->pageNumber = step.page;

    // Passing false suppresses the change message, so pageTyped() does not run and report the same
    // step twice.
    pageEditor.setText (juce::String (step.page), false);
    onPageChanged (forward, step.pageSize, step.page);
}

void pageDownUp::returnToFirstPage (int pageSize)
{
    pageSizeEditor.setText (juce::String (pageSize), false);
    // Starting from 2 makes the back step a real move to page 1, so the callback runs even if page
    // 1 was already shown.
    pageEditor.setText ("2", false);
    pageFan (false);
}

void pageDownUp::setTotal (int newTotal)
{
    total = newTotal;
    totalLabel.setText (juce::String (total), juce::dontSendNotification);
}

void pageDownUp::pageSizeTyped()
{
    // Takes effect at the next page change; minPageSize is not applied until a button is pressed.
    if (filterContext != nullptr)
        filterContext->pageSize = paging::readPageSize (pageSizeEditor.getText(), paging::phrasePageSize);
}

void pageDownUp::pageTyped()
{
    const int page = paging::readPageNumber (pageEditor.getText());
    const int pageSize = filterContext != nullptr ? filterContext->pageSize
                                                  : paging::readPageSize (pageSizeEditor.getText(), paging::phrasePageSize);

    if (filterContext != nullptr)
        filterContext->pageNumber = page;

    // A typed page is reported as a forward move, even when its number is lower than the last one.
    if (onPageChanged)
        onPageChanged (true, pageSize, page);
}

void pageDownUp::resized()
{
    const int stripWidth = juce::jmin (getWidth(), maxStripWidth);
    // Seven units: two for the total at the left, one and a half for each field and one for
    // each button, so the next-page button gets its whole unit too.
    const int unit = stripWidth / 7;
    const int fieldWidth = (int) (1.5 * unit);
    const int h = juce::jmax (0, getHeight() - bottomGap);

    // Each width is capped by what is left of the strip. At 130 pixels the unit is 18 and a field
    // 27: the size field spans 36 to 63, "<" to 81, the page field to 108 and ">" to 126, leaving
    // 4 pixels unused.
    int x = juce::jmin (stripWidth, 2 * unit);
    const int sizeWidth = juce::jmin (stripWidth - x, fieldWidth);
    pageSizeEditor.setBounds (x, 0, sizeWidth, h);
    x += sizeWidth;

    const int buttonWidth = juce::jmin (stripWidth - x, unit);
    previousButton.setBounds (x, 0, buttonWidth, h);
    x += buttonWidth;

    const int pageWidth = juce::jmin (stripWidth - x, fieldWidth);
    pageEditor.setBounds (x, 0, pageWidth, h);
    x += pageWidth;

    nextButton.setBounds (x, 0, juce::jmin (stripWidth - x, buttonWidth), h);
}
} // namespace ltPhrase
