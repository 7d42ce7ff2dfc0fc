/*
 * Draws the keyboard column from the geometry that keyboardRows computes. paint asks for the rows
 * in view and finishes each one before the next: key colour, black face, separator, voice tints,
 * label. That order matters, because each step covers part of the one before and the label has to
 * stay readable on top.
 */
#include "slicer/KeyBoardPanel.h"

#include "slicer/KeyboardRows.h"

#include <array>

namespace
{
constexpr float keyColourBrightening = 0.4f;

const std::array<juce::Colour, keyboardRows::numVoiceParts> voiceColours {
    juce::Colour (0xFFFF4500), juce::Colour (0xFF8470FF), juce::Colour (0xFF1E90FF), juce::Colour (0xFF66CD00)
};

juce::Rectangle<int> toRectangle (const pianoroll::PixelBox& box)
{
    return { box.x, box.y, box.width, box.height };
}
} // namespace

KeyBoardPanel::KeyBoardPanel() = default;
KeyBoardPanel::~KeyBoardPanel() = default;

juce::Colour KeyBoardPanel::voiceRangeColour (int part)
{
    // An out-of-range part takes the nearest colour instead of reading past the array.
    return voiceColours[(size_t) juce::jlimit (0, keyboardRows::numVoiceParts - 1, part)];
}

juce::Colour KeyBoardPanel::blackKeyFaceColour()
{
    return juce::Colours::black.brighter (keyColourBrightening);
}

juce::Colour KeyBoardPanel::separatorColour()
{
    return juce::Colours::grey.brighter (keyColourBrightening);
}

juce::Rectangle<int> KeyBoardPanel::visibleArea() const
{
    // Converts the parent's bounds into the keyboard's own pixels: with the keyboard at y = -200
    // in a parent 300 high, the result spans 200 to 500.
    if (auto* parent = getParentComponent())
        return getLocalArea (parent, parent->getLocalBounds());

    return getLocalBounds();
}

void KeyBoardPanel::paint (juce::Graphics& g)
{
    const auto view = visibleArea();
    const auto width = getWidth();

    for (const auto& key : keyboardRows::visibleRows (width, zoomY, view.getY(), view.getHeight()))
    {
        const auto row = toRectangle (key.row);

        if (key.isBlack)
        {
            g.setColour (juce::Colours::black);
            g.fillRect (row);
            g.setColour (blackKeyFaceColour());
            g.fillRect (toRectangle (key.face));
        }
        else
        {
            g.setColour (juce::Colours::white);
            g.fillRect (row);
        }

        // Painting one pixel into the row above works because visibleRows returns rows from top to
        // bottom, so that row is already finished and cannot cover the line again.
        if (key.hasSeparator)
        {
            // White over the last pixel of the row above, then the line on this row's top edge.
            g.setColour (juce::Colours::white);
            g.fillRect (row.translated (0, -1));
            g.setColour (separatorColour());
            g.fillRect (row.withHeight (1));
        }

        paintVoiceTints (g, key.key, row);

        if (key.label.isNotEmpty())
        {
            g.setColour (juce::Colours::black);
            g.setFont (juce::Font (keyboardRows::labelFontHeight (zoomY)));
            g.drawText (key.label, row, juce::Justification::centredRight, true);
        }
    }
}

void KeyBoardPanel::paintVoiceTints (juce::Graphics& g, int key, juce::Rectangle<int> row)
{
    if (! isScaleNote || ! getVoiceRange)
        return;

    for (int part = 0; part < keyboardRows::numVoiceParts; ++part)
    {
        // The range is requested just for parts that are shown. Where two ranges overlap, both
        // translucent tints are laid over the key, the higher part number last.
        if (isScaleNote (part) && getVoiceRange (part).contains (key))
        {
            g.setColour (voiceRangeColour (part).withAlpha (voiceTintOpacity));
            g.fillRect (row);
        }
    }
}

void KeyBoardPanel::resized() {}
