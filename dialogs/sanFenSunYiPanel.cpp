/*
 * Shows a full-size picture with a key selector, a help button and a close button on top. The
 * selector mirrors a key kept elsewhere: selectRootKey() reads it in silently, and a user's choice
 * goes out through tonicChosen() to another combo box found under searchRoot. The help button asks
 * the owner, through a callback, to show a message.
 */
#include "dialogs/sanFenSunYiPanel.h"

#include "core/ComponentIds.h"
#include "core/ConfigUtils.h"
#include "core/InterfaceImages.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"
#include "core/SongInfo.h"

namespace
{
constexpr int pitchClasses = 12;
// Ids start at 1 because a combo box uses 0 for no selection.
constexpr int firstRootId = 1;

/** The close button keeps this far from the right edge (less on a narrower panel). */
constexpr int closeFromRightPx = 43;
constexpr int closeTopPx = 2;
constexpr int closeSidePx = 20;

/** The help word sits right above the help button. */
constexpr const char* helpWord = "Help";
const juce::Rectangle<int> helpWordArea { 25, 465, 50, 48 };
const juce::Rectangle<int> helpButtonArea { 25, 496, 50, 48 };
const juce::Rectangle<int> rootKeyBoxArea { 278, 337, 75, 20 };

constexpr const char* helpTooltipTextId = "153";

void setPictures (juce::ImageButton& button, const juce::Image& picture)
{
    // A fully transparent overlay leaves the picture's colours unchanged, so hovering shows only
    // as 0.7 opacity. The final threshold of 0 makes transparent pixels clickable too.
    const juce::Colour noOverlay (0);
    button.setImages (false, true, true, picture, 1.0f, noOverlay, picture, 0.7f, noOverlay, picture, 1.0f, noOverlay, 0.0f);
}
} // namespace

sanFenSunYiPanel::sanFenSunYiPanel (juce::Component* parent)
    : searchRoot (parent),
      picture (config::utils::loadEmbeddedImage ("SanFenSunYiPanel_png"))
{
    // Stays null when the parent is null or does not provide the language service.
    lang = dynamic_cast<config::Languge*> (parent);

    addAndMakeVisible (closeButton);
    addAndMakeVisible (helpButton);
    addAndMakeVisible (rootKeyBox);

    setPictures (closeButton, config::utils::loadEmbeddedImage ("Close_Image_1_png"));
    closeButton.onClick = [this] { setVisible (false); };

    setPictures (helpButton, config::utils::leftHalf (config::utils::loadEmbeddedImage ("book_png")));
    helpButton.setTooltip (config::utils::interfaceText (lang, helpTooltipTextId));
    helpButton.setBounds (helpButtonArea);
    helpButton.onClick = [this]
    { callIfBound (requestShowPanel, MessagePanel, true, config::utils::interfaceText (lang, helpTextId)); };

    // The names and ids of the slicer bar's key box: "C" 1 … "B" 12.
    for (int pitchClass = 0; pitchClass < pitchClasses; ++pitchClass)
        rootKeyBox.addItem (ltMidi::SongInfo::getNoteName (pitchClass), pitchClass + firstRootId);

    // Selected without notification and before onChange is bound, so building the panel does not
    // change the stored key.
    rootKeyBox.setSelectedId (firstRootId, juce::dontSendNotification);
    rootKeyBox.setBounds (rootKeyBoxArea);
    rootKeyBox.onChange = [this] { tonicChosen(); };

    // Runs resized(), which places the close button; the other children already have fixed bounds.
    setSize (600, 600);
}

sanFenSunYiPanel::~sanFenSunYiPanel() = default;

//==============================================================================
void sanFenSunYiPanel::selectRootKey()
{
    // Without notification, since a change message would run tonicChosen() and send the key just
    // read back to its source.
    rootKeyBox.setSelectedId (callIfBoundOr (getRootKey, firstRootId), juce::dontSendNotification);
}

void sanFenSunYiPanel::tonicChosen()
{
    // The slicer bar's own change handler stores the key, so the tonic has one keeper.
    if (auto* keyBox = config::utils::findComponentWithIDAs<juce::ComboBox> (searchRoot, config::componentIds::keyMatchKey))
        keyBox->setSelectedId (rootKeyBox.getSelectedId(), juce::sendNotificationAsync);
}

//==============================================================================
void sanFenSunYiPanel::paint (juce::Graphics& g)
{
    // The picture stretches with the panel regardless of its proportions, while the help word,
    // help button and key box keep fixed pixel positions. They therefore fit the picture only at
    // the size set in the constructor.
    g.drawImage (picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    g.setColour (juce::Colours::black);
    g.drawText (helpWord, helpWordArea, juce::Justification::centred);
}

void sanFenSunYiPanel::resized()
{
    // At a width of 600 the button starts at x = 557; on a panel narrower than 43 px it starts at
    // 0 instead of a negative position.
    closeButton.setBounds (getWidth() - juce::jmin (getWidth(), closeFromRightPx), closeTopPx, closeSidePx, closeSidePx);
}
