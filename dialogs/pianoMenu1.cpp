/*
 * Stacks five icon buttons in a narrow column and hides itself when the pointer leaves. The icons
 * are cut from one strip, which is loaded before the constructor body uses it. Clicks are not
 * handled here: the owner reaches the voice buttons through voiceButton() and binds their
 * callbacks.
 */
#include "dialogs/pianoMenu1.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceImages.h"

namespace
{
    constexpr int iconPx = 20;
    constexpr int topMarginPx = 3;
    constexpr int sideMarginPx = 4;

    void setIcons (juce::ImageButton& button, const juce::Image& strip, int normalX, int downX)
    {
        // A strip that failed to load gives empty icons instead of a clip of an invalid image.
        const auto cell = [&strip] (int x) { return strip.isValid() ? strip.getClippedImage ({ x, 0, iconPx, iconPx }) : juce::Image(); };
        const auto normal = cell (normalX);
        const auto down = cell (downX);

        // Hover and pressed share the second cell and differ only in opacity, 0.8 against 1.0. The
        // icon is rescaled with the button but keeps its proportions.
        button.setImages (false, true, true,
                          normal, 1.0f, juce::Colours::transparentBlack,
                          down, 0.8f, juce::Colours::transparentBlack,
                          down, 1.0f, juce::Colours::transparentBlack);
    }
}

pianoMenu1::pianoMenu1 (config::Languge* languageService)
    : language (languageService),
      toolbarImage (config::utils::loadEmbeddedImage ("toolbar_image_png")),
      violinButton (languageService),
      violaButton (languageService),
      celloButton (languageService),
      contrabassButton (languageService)
{
    struct Item { juce::ImageButton& button; const char* tooltip; int normalX; int downX; };

    // The two numbers are the x offsets of the normal and the active icon in the strip. The erase
    // button uses the same cell for both, so only the hover opacity changes its look.
    const Item items[] = {
        { violinButton, "Violin Area", 240, 260 },
        { violaButton, "Viola Area", 280, 300 },
        { celloButton, "Cello Area", 320, 340 },
        { contrabassButton, "Contrabasso Area", 360, 380 },
        { eraseButton, "Erase background", 400, 400 },
    };

    for (const auto& item : items)
    {
        setIcons (item.button, toolbarImage, item.normalX, item.downX);
        item.button.setTooltip (item.tooltip);
        addAndMakeVisible (item.button);
    }
}

pianoMenu1::~pianoMenu1() = default;

imageButtonWithMenu* pianoMenu1::voiceButton (int voice)
{
    // The voice numbers follow the order of the buttons from top to bottom; callers must check for
    // null when the number may be out of range.
    switch (voice)
    {
        case 0: return &violinButton;
        case 1: return &violaButton;
        case 2: return &celloButton;
        case 3: return &contrabassButton;
        default: return nullptr;
    }
}

void pianoMenu1::paint (juce::Graphics& g)
{
    // The lighter fill stays visible as a border around the black inner area.
    g.fillAll (juce::Colours::black.brighter (0.3f));
    g.setColour (juce::Colours::black);
    g.fillRect (sideMarginPx, topMarginPx, juce::jmax (getWidth() - 2 * sideMarginPx, 0),
                juce::jmax (getHeight() - 2 * topMarginPx, 0));
}

void pianoMenu1::resized()
{
    auto area = getLocalBounds().withTrimmedTop (topMarginPx);
    juce::Component* rows[] = { &violinButton, &violaButton, &celloButton, &contrabassButton, &eraseButton };

    for (auto* row : rows)
    {
        // Each row takes 20 px off the remaining area, so the rows start at 3, 23, 43, 63 and 83
        // and end at 103, which leaves 3 px below at a height of 106. On a shorter menu the last
        // rows shrink, down to nothing.
        const auto cell = area.removeFromTop (iconPx);
        row->setBounds (sideMarginPx, cell.getY(), juce::jmax (getWidth() - 2 * sideMarginPx, 0), cell.getHeight());
    }
}

void pianoMenu1::mouseExit (const juce::MouseEvent& event)
{
    // Moving onto a button also sends an exit, but its position is still inside.
    const auto p = event.getEventRelativeTo (this).getPosition();

    // The right and bottom edges count as outside: at a width of 28, x = 27 is still inside and 28
    // hides the menu.
    if (p.x < 0 || p.y < 0 || p.x >= getWidth() || p.y >= getHeight())
        setVisible (false);
}
