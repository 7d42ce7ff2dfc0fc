/*
 * Builds and lays out a two-column text window whose texts come from the interface text table. The
 * constructor hands both texts to deferred editors, and visibilityChanged() releases them once the
 * panel is shown. resized() derives every child's place from the current size, while the logo
 * keeps its place from the design size.
 */
#include "dialogs/helpPanel.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace
{
    constexpr int panelWidth = 800;
    constexpr int panelHeight = 600;
    constexpr int bandPx = 30;
    constexpr float titleFontHeight = 18.0f;
    constexpr float textFontHeight = 16.0f;

    void setUpText (DeferredTextEditor& editor, const juce::String& content)
    {
        editor.setMultiLine (true, true);
        editor.setFont (textFontHeight);
        // Only stores the text for later; showPendingText() puts it in.
        editor.setTextWhenShown (content);
    }
}

helpPanel::helpPanel (juce::Component* editor, const juce::String& title, const char* mainTextId)
    : language (dialogFrame::languageOf (editor))
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    titleLabel.setFont (titleFontHeight);

    setUpText (mainText, config::utils::interfaceText (language, mainTextId));
    setUpText (sideText, config::utils::interfaceText (language, "198"));

    closeButton.setButtonText (config::utils::interfaceText (language, "110"));
    // Hiding keeps the panel and its edited texts alive for the next showing.
    closeButton.onClick = [this] { setVisible (false); };

    logoImage = config::utils::loadEmbeddedImage ("OstrevyLogo_colorful_png");

    // Runs resized() at once, so the children already have their bounds when they are added.
    setSize (panelWidth, panelHeight);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (mainText);
    addAndMakeVisible (sideText);
    addAndMakeVisible (closeButton);
}

helpPanel::~helpPanel() = default;

void helpPanel::paint (juce::Graphics& g)
{
    dialogFrame::paintFrame (g, *this, bandPx, bandPx);

    // Placed from the design size; the text boxes cover it.
    if (logoImage.isValid())
        g.drawImageAt (logoImage, panelWidth - logoImage.getWidth() - 15, panelHeight - logoImage.getHeight() - bandPx);
}

void helpPanel::visibilityChanged()
{
    if (isVisible())
    {
        mainText.showPendingText();
        sideText.showPendingText();
    }
}

void helpPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (h, bandPx);
    const int content = juce::jmax (h - top - bandPx, 0);
    // At 800 x 600 this gives left = 560, right = 240, content = 540, upper = 330 and buttonArea =
    // 60. The main text becomes 540 x 520, and the close button 220 x 40 at (570, 370).
    const int left = juce::jmin (w, (int) (w * 0.7));
    const int right = w - left;
    const int upper = juce::jmin ((int) (h * 0.55), content);
    const int buttonArea = juce::jmin (content - upper, 60);

    titleLabel.setBounds (20, 0, w, top);
    // The lower limit of 0 keeps a very small panel from producing negative sizes.
    mainText.setBounds (10, top + 10, juce::jmax (left - 20, 0), juce::jmax (content - 20, 0));
    sideText.setBounds (left + 10, top + 10, juce::jmax (right - 20, 0), juce::jmax (upper - 20, 0));
    closeButton.setBounds (left + 10, top + upper + 10, juce::jmax (right - 20, 0), juce::jmax (buttonArea - 20, 0));
}
