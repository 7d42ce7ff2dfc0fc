/*
 * Implements a foldable note with two editable labels, a fold button and a close button. The
 * buttons change only the note's own state and then raise a callback; resizing after a fold and
 * deleting after a close are up to the handler. position is the lasting record of where the note
 * is: dragging updates it and boundsForFoldState builds the bounds from it. The label texts are
 * mirrored in title and text.
 */
#include "dialogs/canDragComment2.h"

#include "dialogs/DialogFrame.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace
{
    constexpr int closeCellWidth = 24;
    constexpr int foldCellWidth = 20;
    constexpr int rimPx = 2;

    juce::Colour randomOpaqueColour()
    {
        auto& random = juce::Random::getSystemRandom();
        const auto red = (juce::uint8) random.nextInt (255);
        const auto green = (juce::uint8) random.nextInt (255);
        // nextInt excludes its limit, so each channel lies in 0 to 254.
        const auto blue = (juce::uint8) random.nextInt (255);
        return juce::Colour (red, green, blue);
    }

    void setUpLabel (juce::Label& label, const juce::String& content)
    {
        label.setText (content, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, juce::Colours::black);
        label.setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
        // A single click opens the editor, a double click is not needed, and losing focus keeps
        // the typed text.
        label.setEditable (true, false, false);
    }
}

canDragComment2::canDragComment2 (juce::AudioProcessorEditor* editor, int clip, int idMark, juce::Point<int> topLeft,
                                  const juce::String& titleText, const juce::String& bodyText,
                                  juce::Colour spareColour1, juce::Colour spareColour2, juce::Colour frame)
    : language (dialogFrame::languageOf (editor)),
      clipIndex (clip),
      noteIdMark (idMark),
      position (topLeft),
      title (titleText),
      text (bodyText),
      frameColour (frame),
      spare1 (spareColour1),
      spare2 (spareColour2)
{
    // The strip equals the folded height, so a folded note shows exactly its title strip.
    stripHeight = foldedHeight;

    setUpLabel (titleLabel, title);
    setUpLabel (textLabel, text);
    // Keeps long body text at full width instead of squeezing the letters to fit.
    textLabel.setMinimumHorizontalScale (1.0f);
    titleLabel.addListener (this);
    textLabel.addListener (this);

    // A press-and-drag on a label moves the note; a click without moving edits the label.
    titleLabel.addMouseListener (this, true);
    // The second argument includes the label's children, so presses inside an open text editor
    // arrive here too.
    textLabel.addMouseListener (this, true);

    dialogFrame::setCloseImages (closeButton);
    closeButton.onClick = [this]
    {
        setVisible (false);

        if (onClose)
            onClose (this);
    };

    foldButton.colour = randomOpaqueColour();
    foldButton.setTooltip (config::utils::interfaceText (language, "245"));
    foldButton.onClick = [this]
    {
        // Flipped before the callback, because the handler asks boundsForFoldState for the new
        // size. With no handler bound, the note keeps its old size and layout.
        folded = ! folded;

        if (onFold)
            onFold (this);
    };

    addAndMakeVisible (titleLabel);
    addAndMakeVisible (textLabel);
    addAndMakeVisible (closeButton);
    addAndMakeVisible (foldButton);
}

canDragComment2::~canDragComment2()
{
    titleLabel.removeMouseListener (this);
    textLabel.removeMouseListener (this);
}

void canDragComment2::setLanguage (config::Languge* newLanguage)
{
    language = newLanguage;
    // The tooltip holds a finished text, so it must be fetched again whenever the language
    // changes.
    foldButton.setTooltip (config::utils::interfaceText (language, "245"));
}

juce::Rectangle<int> canDragComment2::boundsForFoldState() const
{
    return { position.x, position.y, noteWidth, folded ? foldedHeight : openHeight };
}

void canDragComment2::labelTextChanged (juce::Label* label)
{
    // Runs after an edit. The copy in text also steers paint, which draws no separator or white
    // body once it is empty.
    if (label == &titleLabel)
        title = titleLabel.getText();
    else if (label == &textLabel)
        text = textLabel.getText();
}

void canDragComment2::mouseDown (const juce::MouseEvent& event)
{
    // Raises the note above its siblings without taking keyboard focus.
    if (dialogFrame::startDrag (*this, event, dragOffset))
        toFront (false);
}

void canDragComment2::mouseDrag (const juce::MouseEvent& event)
{
    // Storing the result keeps the dragged place: the next fold or zoom sets the bounds from
    // position and would otherwise throw the note back.
    if (event.mods.isLeftButtonDown())
        position = dialogFrame::continueDrag (*this, event, dragOffset);
}

void canDragComment2::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int innerW = juce::jmax (w - 2 * rimPx, 0);
    const int innerH = juce::jmax (h - 2 * rimPx, 0);

    g.fillAll (frameColour);
    g.setColour (juce::Colours::aliceblue);
    g.fillRect (rimPx, rimPx, innerW, innerH);

    if (folded || text.isEmpty())
        return;

    // For an open 100 x 80 note the inner height is 76 and the strip 20, so the separator covers y
    // 22 to 24 and the white body runs from 24 to 78. The body thus starts at stripHeight, where
    // resized puts the text label.
    const int strip = juce::jmin (stripHeight - 4, innerH);
    const int top = strip + rimPx;
    const int rest = innerH - strip;
    const int gap = juce::jmin (rest, 2);

    g.setColour (frameColour);
    g.fillRect (rimPx, top, innerW, gap);
    g.setColour (juce::Colours::white);
    g.fillRect (rimPx, top + gap, innerW, rest - gap);
}

void canDragComment2::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int stripH = folded ? h : juce::jmin (stripHeight, h);
    const int closeCell = juce::jmin (closeCellWidth, w);
    // The close cell takes its width first, then the fold cell, and the title gets the rest: 24,
    // 20 and 56 of 100 pixels.
    const int foldCell = juce::jmin (foldCellWidth, w - closeCell);
    const int titleWidth = w - closeCell - foldCell;

    titleLabel.setBounds (0, 0, titleWidth, stripH);

    // While folded, the text label keeps its old bounds, which start below the folded height and
    // are clipped away.
    if (! folded)
        textLabel.setBounds (0, stripHeight, w, h - stripHeight);

    // At 100 pixels wide with a 24-pixel strip, both buttons are 16 x 16, this one at x = 80 and
    // the fold button at x = 58.
    closeButton.setBounds (w - closeCell + 4, 4, juce::jmax (closeCell - 8, 0), juce::jmax (stripH - 8, 0));
    foldButton.setBounds (titleWidth + 2, 4, juce::jmax (foldCell - 4, 0), juce::jmax (stripH - 8, 0));
}
