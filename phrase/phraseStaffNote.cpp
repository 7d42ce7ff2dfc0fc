/*
 * Draws one note or rest of a phrase with its articulation signs and handles presses on it. What
 * it shows comes from the note it points to and from values the pad sets after construction: the
 * rest image, the shortest and total length, and the clipping function. A valid rest image means a
 * rest is drawn instead of a head with its duration bar. A left press on an editable pad toggles
 * the selection here; other releases go up to the pad or its parent.
 */
#include "phrase/phraseStaffNote.h"

#include "phrase/MidiNote_Phrase.h"
#include "phrase/Phrase.h"
#include "phrase/PhraseModel.h"
#include "phrase/StaffLayout.h"

namespace ltPhrase
{
namespace
{
constexpr float barCornerPx = 2.0f;
constexpr float dotSizePx = 2.0f;
constexpr int signWidthPx = 10;
constexpr int signHeightPx = 12;
constexpr int signAbovePx = 2;
constexpr int secondSignBelowPx = 4;

const juce::Colour barColour = juce::Colours::grey.brighter (0.1f);

void drawSign (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    if (image.isValid())
        g.drawImage (image, { (float) x, (float) y, (float) signWidthPx, (float) signHeightPx });
}
} // namespace

phraseStaffNote::phraseStaffNote (MidiNote_Phrase* shownNote, PhraseModel* padRow, bool editable)
    : note (shownNote), model (padRow), isEditable (editable)
{
    // The duration bar, the rest's dot and the articulation signs reach outside the bounds and
    // would be cut off with clipping on.
    setPaintingIsUnclipped (true);
}

phraseStaffNote::~phraseStaffNote() = default;

//==============================================================================
void phraseStaffNote::paint (juce::Graphics& g)
{
    if (note == nullptr)
        return;

    if (restImage.isValid())
        paintRest (g);
    else
        paintNote (g);

    paintArticulation (g);
}

void phraseStaffNote::paintRest (juce::Graphics& g)
{
    if (note->length < StaffLayout::shortestDrawnRest)
        return;

    g.drawImage (restImage, getLocalBounds().toFloat());

    if (isDotted)
        g.fillEllipse ((float) getWidth(), (float) (getHeight() / 2), dotSizePx, dotSizePx);
}

void phraseStaffNote::paintNote (juce::Graphics& g)
{
    const int modelID = model != nullptr ? model->modelID : 0;
    const int padWidth = getParentComponent() != nullptr ? getParentComponent()->getWidth() : 0;
    int barWidth = StaffLayout::durationBarWidth (padWidth, modelID, note->length, minLength, totalLength);

    if (barWidth > 0)
    {
        juce::Rectangle<int> bar (0, 0, barWidth, getHeight());

        if (clipToPad && clipToPad (bar, barWidth))
        {
            // A negative width after clipping must not turn into a bar. With `barWidth` -10, x
            // moves from 0 to -10 and the width becomes 0, so nothing is filled.
            bar.setX (juce::jmin (bar.getX(), barWidth));
            bar.setWidth (barWidth - bar.getX());
        }

        if (bar.getWidth() > 0)
        {
            g.setColour (barColour);
            g.fillRoundedRectangle (bar.toFloat(), barCornerPx);
        }
    }

    g.setColour (isSelected ? juce::Colour (selectedColour) : colour);
    g.fillEllipse (getLocalBounds().toFloat());
}

void phraseStaffNote::paintArticulation (juce::Graphics& g)
{
    const int status = note->status;

    if (status == MidiNote_Phrase::Normal || status == MidiNote_Phrase::Rest)
        return;

    juce::Image second;
    juce::Image main;
    bool fromToken8 = false;

    if (status == MidiNote_Phrase::Triplet)
    {
        main = Phrase::getArcImg2 (note->token8, second);
        // Remembers which token gave the main sign, so that `token9` is not drawn a second time
        // below when it already stands in for `token8`.
        fromToken8 = main.isValid();

        if (! fromToken8)
            main = Phrase::getArcImg2 (note->token9, second);
    }
    else
    {
        main = Phrase::getArcImg2 (status, second);
    }

    if (! main.isValid())
        return;

    const int h = getHeight();
    // On a head 4 px high the main sign starts at y 2, and a second one stacked below it at y 8.
    drawSign (g, main, 0, h - signAbovePx);

    juce::Image unused;

    switch (status)
    {
        case MidiNote_Phrase::Accent:
            if (note->groupMark != 0)
                drawSign (g, Phrase::getArcImg2 (note->groupMark, unused), 0, h + secondSignBelowPx);
            break;

        case MidiNote_Phrase::Triplet:
            if (fromToken8 && note->token9 != 0)
                drawSign (g, Phrase::getArcImg2 (note->token9, unused), 0, h + secondSignBelowPx);
            break;

        case MidiNote_Phrase::glissIn:
            // A paired image goes beside the main sign, not below it: here to the left, at x -10,
            // and for the next group to the right, at x 10.
            drawSign (g, second, -signWidthPx, h - signAbovePx);
            break;

        case MidiNote_Phrase::glissOut:
        case MidiNote_Phrase::CresDecres:
        case MidiNote_Phrase::DecresCres:
            drawSign (g, second, signWidthPx, h - signAbovePx);
            break;

        default:
            break;
    }
}

//==============================================================================
void phraseStaffNote::mouseDown (const juce::MouseEvent& e)
{
    if (! isEditable || ! e.mods.isLeftButtonDown())
        return;

    isSelected = ! isSelected;
    // Tells mouseUp() that this press was used up here, so that its release does not reach the pad
    // as a gesture.
    wasClicked = true;

    if (onSelectionChanged)
        onSelectionChanged (this, isSelected);

    repaint();
}

void phraseStaffNote::mouseUp (const juce::MouseEvent& e)
{
    auto* pad = getParentComponent();

    if (pad == nullptr)
        return;

    if (! isEditable)
    {
        // On a library tile a click on a note counts as a click on the pad. The pad's callbacks
        // may delete it together with this staff note, so no member may be used afterwards.
        pad->mouseUp (e.getEventRelativeTo (pad));
        return;
    }

    if (e.mods.isPopupMenu())
    {
        wasClicked = false;

        // Goes straight to the pad's parent, in that component's coordinates, without passing
        // through the pad's own mouseUp().
        if (auto* maker = pad->getParentComponent())
            maker->mouseUp (e.getEventRelativeTo (maker));

        return;
    }

    if (wasClicked)
        wasClicked = false;
    else
        pad->mouseUp (e.getEventRelativeTo (pad));
}
} // namespace ltPhrase
