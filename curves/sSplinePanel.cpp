/*
 * Turns mouse and key input into changes of the spline's markers, and paints the grid and the
 * curve beneath them. New markers, whether from a stored list, a double click or a repeated
 * selection, go through makeMarker, which numbers, binds and shows them. Markers are taken off the
 * panel before the spline deletes them. createPath, clearMarkers and addsPointButton2 do not lock
 * the mutex themselves, while `onChanged` and `onApplyPoints` are called after it is released, so
 * their handlers may lock it.
 */
#include "curves/sSplinePanel.h"

#include "dialogs/DialogFrame.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr float backgroundOpacity = 0.8f;
constexpr float minorLineDarkening = 0.4f;
constexpr float majorLineBrightening = 0.2f;
constexpr float curveBrightening = 0.3f;
constexpr float curveThicknessPerMarker = 0.4f;

/** A colour brightened by `amount`: each component moved towards 255 by 1 / (1 + amount). */
juce::Colour brightenedBy (juce::Colour colour, float amount)
{
    // With an amount of 0.2, a component of 0 becomes 255 - 255 / 1.2 = 42 and one of 255 stays
    // 255.
    const auto lift = [amount] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float) c) / (1.0f + amount)); };
    return juce::Colour (lift (colour.getRed()), lift (colour.getGreen()), lift (colour.getBlue()), colour.getAlpha());
}

int upperKeyCode (const juce::KeyPress& key)
{
    // Makes 'a' and 'A' the same key, so keyPressed compares with capitals only.
    return (int) juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
}
} // namespace

sSplinePanel::sSplinePanel (juce::AudioProcessorEditor* editor)
    : selectionRectangle (editor),
      keyGuard (juce::Time::currentTimeMillis())
{
    lang = dialogFrame::languageOf (editor);
    nowMs = [] { return juce::Time::currentTimeMillis(); };

    addChildComponent (selectionRectangle);
    addChildComponent (dragImage);
    dragImage.setImagePlacement (juce::RectanglePlacement::centred);

    // The spline needs the mutex before the first marker is made, since bindLambda copies the
    // pointer into each marker.
    spline.selectionRectangle = &selectionRectangle;
    spline.dragImage = &dragImage;
    spline.mutex = &mutex;
    selectionRectangle.bandColour = juce::Colours::green;
    selectionRectangle.mutex = &mutex;

    setWantsKeyboardFocus (true);
}

sSplinePanel::~sSplinePanel()
{
    // The markers are children owned by the spline: take them off first.
    removeAllChildren();
}

//==============================================================================
int sSplinePanel::nextPointId() const
{
    // Starting at 0 gives the first marker id 1. An id can return after a deletion: with 1, 2 and
    // 3 present, deleting 3 makes 3 the next id again. Only markers present together need to
    // differ, as pressing and deleting tell them apart by id.
    auto largest = 0;

    for (auto* marker : spline.points)
        largest = juce::jmax (largest, marker->pointId);

    return largest + 1;
}

sPointButton* sSplinePanel::makeMarker (juce::Point<int> topLeft, float markerSize)
{
    // The id is worked out before the add, so the new marker does not count itself. The marker
    // lands at the end of `points` whatever its x; a caller that needs curve order sorts
    // afterwards.
    auto* marker = spline.points.add (new sPointButton (nextPointId(), markerSize));
    marker->pitchRange = spline.pitchRange;
    marker->grid = spline.grid;
    spline.bindLambda (marker);
    const auto size = (int) markerSize;
    marker->setBounds (topLeft.x, topLeft.y, size, size);
    addAndMakeVisible (marker);
    return marker;
}

void sSplinePanel::createPath (int, int, float markerSize, juce::Array<juce::Point<int>> positions)
{
    pointSize = markerSize;

    // An empty list changes the marker size only and leaves the present markers standing;
    // clearMarkers is the way to empty the panel.
    if (positions.isEmpty())
        return;

    clearMarkers();

    // The lists come from files (presets, saved notes): a coordinate far outside the panel
    // would overflow the component's rectangle arithmetic, so each lands where a drag
    // would have stopped it.
    for (int i = 0; i < positions.size(); ++i)
    {
        const auto topLeft = curves::clampMarkerToPanel (positions.getReference (i), getWidth(), getHeight(), markerSize);
        // No sort follows: the list is taken to be in curve order, with entry 0 an anchor and
        // entry 1 a control point.
        makeMarker (topLeft, markerSize)->isControlPoint = (i % 2) == 1;
    }

    repaint();
}

void sSplinePanel::clearMarkers()
{
    // This also takes off the rubber band and the snapshot image, which are members of the panel
    // and not markers, so both are put back.
    removeAllChildren();
    addChildComponent (selectionRectangle);
    addChildComponent (dragImage);

    // The selection holds only markers that exist.
    spline.selection.clearQuick();
    spline.points.clear();
    repaint();
}

sPointButton* sSplinePanel::addsPointButton2 (juce::Point<int> topLeft)
{
    auto* marker = makeMarker (topLeft, pointSize);

    if (spline.points.size() > 1)
        spline.sortPoints();

    // Still valid after the sort, which moves pointers within `points` and not the markers
    // themselves.
    return marker;
}

//==============================================================================
void sSplinePanel::mouseEnter (const juce::MouseEvent&)
{
    setWantsKeyboardFocus (true);

    // Taking the focus as the mouse enters lets the shortcuts work without a click.
    if (isShowing())
        grabKeyboardFocus();
}

void sSplinePanel::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown() && ! event.mods.isPopupMenu())
    {
        // The band is emptied as well as hidden because mouseUp goes by its height, not its
        // visibility; a leftover size would select markers again.
        if (! selectionRectangle.getBounds().contains (event.getPosition()))
        {
            selectionRectangle.setVisible (false);
            selectionRectangle.setBounds ({});
        }

        const std::lock_guard<std::mutex> lock (mutex);
        spline.clearSelection();
    }

    if (auto* window = getParentComponent())
        windowGrabOffset = event.getScreenPosition() - window->getScreenPosition();
}

void sSplinePanel::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        const auto start = event.getMouseDownPosition();
        const auto now = event.getPosition();
        // Sorting the corners gives a band of non-negative size whichever way the mouse is
        // dragged.
        auto band = juce::Rectangle<int>::leftTopRightBottom (juce::jmin (start.x, now.x), juce::jmin (start.y, now.y),
                                                              juce::jmax (start.x, now.x), juce::jmax (start.y, now.y));

        if (! selectionRectangle.isVisible())
        {
            selectionRectangle.setVisible (true);
            selectionRectangle.toFront (false);
        }

        if (event.mods.isCommandDown())
            band = curves::snapBandToColumns (band, getWidth(), getHeight(), grid, event.mods.isShiftDown());

        selectionRectangle.setBounds (band);
        return;
    }

    if (! event.mods.isLeftButtonDown())
        return;

    // The panel is the window's drag handle.
    auto* window = getParentComponent();
    auto* host = window != nullptr ? window->getParentComponent() : nullptr;

    // Keeps the window under the mouse at the point where it was grabbed: pressed 80 px right of
    // the window's corner and dragged to x = 510 in the host, the corner goes to 430.
    if (host != nullptr)
        window->setTopLeftPosition (host->getLocalPoint (nullptr, event.getScreenPosition()) - windowGrabOffset);
}

void sSplinePanel::mouseUp (const juce::MouseEvent& event)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);

        // With Shift the band adds to the selection; without it the selection is built anew from
        // the band.
        if (! event.mods.isShiftDown())
            spline.clearSelection();

        if (! spline.points.isEmpty() && selectionRectangle.getHeight() > 0)
        {
            const auto band = selectionRectangle.getBounds();

            for (auto* marker : spline.points)
            {
                // Overlap is enough: a marker covering x 40 to 50 is caught by a band that starts
                // at 49, but not by one that starts at 50, if their heights overlap.
                if (marker->getBounds().intersects (band))
                {
                    spline.selection.add (marker);
                    marker->isSelected = true;
                    marker->repaint();
                }
            }
        }
    }

    if (dragImage.isVisible())
        dragImage.setVisible (false);
}

void sSplinePanel::mouseDoubleClick (const juce::MouseEvent& event)
{
    auto position = event.position;
    position.y = curves::snapToGrid (position.y, curves::rowCellPx ((float) getHeight(), pitchRange), pointSize);
    position.x = curves::snapToGrid (position.x, curves::columnCellPx ((float) getWidth(), grid), pointSize);
    const juce::Point<int> topLeft ((int) position.x, (int) position.y);

    {
        const std::lock_guard<std::mutex> lock (mutex);

        // An anchor and the control point that bends the segment it starts.
        makeMarker (topLeft, pointSize);
        // Both markers have the same x and stay side by side in the sort, so those after them move
        // by two places and keep their roles. A single marker would turn every later anchor into a
        // control point and the reverse.
        makeMarker (topLeft, pointSize);
        spline.sortPoints();
    }

    // Called outside the block above because std::mutex cannot be locked twice by one thread.
    if (spline.onChanged)
        spline.onChanged();

    repaint();
}

//==============================================================================
bool sSplinePanel::keyPressed (const juce::KeyPress& key)
{
    const auto code = upperKeyCode (key);

    // A press the guard turns down still counts as handled, so it does not travel on to the
    // parent.
    if (! keyGuard.accept (code, nowMs ? nowMs() : juce::Time::currentTimeMillis()))
        return true;

    const auto command = key.getModifiers().isCommandDown();

    // A, D, S, V and Z need Cmd; B, H, P and the delete keys work with or without it.
    if (command && code == 'A')
    {
        copySelection();
    }
    else if (code == 'B')
    {
        if (onControllerKey)
            onControllerKey();
    }
    else if (command && code == 'D')
    {
        repeatSelectionRight();
    }
    else if (code == 'H')
    {
        if (auto* window = getParentComponent())
            window->setVisible (! window->isVisible());

        if (onCloseKey)
            onCloseKey();
    }
    else if (code == 'P')
    {
        if (onPresetsKey)
            onPresetsKey();
    }
    else if (command && code == 'S')
    {
        if (onSaveKey)
            onSaveKey();
    }
    else if (command && code == 'V')
    {
        pasteCopiedPoints();
    }
    else if (command && code == 'Z')
    {
        if (! pointsBeforePaste.isEmpty() && onApplyPoints)
        {
            // Hands over a copy, so the remembered positions stay and a second Cmd+Z applies them
            // again.
            auto positions = pointsBeforePaste;
            onApplyPoints (positions);
        }
    }
    else if (key.getKeyCode() == juce::KeyPress::backspaceKey || key.getKeyCode() == juce::KeyPress::deleteKey)
    {
        deleteSelection();
    }

    // Keys without a function are consumed here too; false would let JUCE offer them to the parent
    // components.
    return true;
}

void sSplinePanel::copySelection()
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (spline.selection.isEmpty())
    {
        for (auto* marker : spline.points)
        {
            spline.selection.add (marker);
            marker->isSelected = true;
            marker->repaint();
        }
    }

    // On a panel without markers the selection is still empty here, and the earlier copy is kept.
    if (! spline.selection.isEmpty())
    {
        copiedPoints.clearQuick();

        for (auto* marker : spline.selection)
            copiedPoints.add (marker->getPosition());
    }

    // The mutex is still held, so the handler must not lock it.
    if (onPointsCopied)
        onPointsCopied();
}

void sSplinePanel::repeatSelectionRight()
{
    if (! selectionRectangle.isVisible() || spline.selection.isEmpty())
        return;

    const std::lock_guard<std::mutex> lock (mutex);
    // The band's width is the step. With a band 80 px wide, markers at x = 10 and 40 get copies at
    // 90 and 120; as the copies become the selection and the band moves along, the next call adds
    // 170 and 200.
    const auto shift = selectionRectangle.getWidth();
    juce::Array<sPointButton*> copies;

    for (auto* marker : juce::Array<sPointButton*> (spline.selection))
    {
        auto* copy = addsPointButton2 (marker->getPosition() + juce::Point<int> (shift, 0));
        marker->isSelected = false;
        marker->repaint();
        copy->isSelected = true;
        copy->repaint();
        copies.add (copy);
    }

    spline.selection = copies;
    selectionRectangle.setTopLeftPosition (selectionRectangle.getPosition() + juce::Point<int> (shift, 0));
}

void sSplinePanel::pasteCopiedPoints()
{
    if (copiedPoints.isEmpty())
        return;

    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Recorded before the copied points are applied, because this is the state Cmd+Z goes back
        // to.
        pointsBeforePaste = spline.markerPositions();
    }

    if (onApplyPoints)
    {
        auto positions = copiedPoints;
        onApplyPoints (positions);
    }
}

void sSplinePanel::deleteSelection()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);

        for (auto* selected : juce::Array<sPointButton*> (spline.selection))
        {
            removeChildComponent (selected);

            for (int i = spline.points.size(); --i >= 0;)
            {
                if (spline.points.getUnchecked (i)->pointId == selected->pointId)
                {
                    spline.points.remove (i);
                    // The removal has deleted the marker, so `selected` must not be read again and
                    // the search has to stop here.
                    break;
                }
            }
        }

        spline.selection.clearQuick();
    }

    if (spline.onChanged)
        spline.onChanged();

    repaint();
}

//==============================================================================
void sSplinePanel::paint (juce::Graphics& g)
{
    // Held for the whole paint, since the curve is sampled from the markers and `curveSamples` is
    // written. The markers, being children, are painted afterwards, on top of the curve.
    const std::lock_guard<std::mutex> lock (mutex);

    g.fillAll (juce::Colours::black.withAlpha (backgroundOpacity));
    paintGrid (g);
    paintCurve (g);
}

void sSplinePanel::paintGrid (juce::Graphics& g) const
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto minor = juce::Colours::darkgreen.darker (minorLineDarkening);

    if (pitchRange > 0)
    {
        const auto rows = 2 * pitchRange;
        // A range of 12 gives 24 rows with a bright line every 6, and a range of 24 gives 48 rows,
        // also every 6. A range of 1 would give 0, and jmax keeps the remainder below from
        // dividing by zero.
        const auto majorEvery = juce::jmax (1, pitchRange > 23 ? pitchRange / 4 : pitchRange / 2);
        const auto major = brightenedBy (juce::Colours::darkgreen, majorLineBrightening);

        for (int i = 0; i < rows; ++i)
        {
            // Multiplying before dividing spreads the rounding over the rows: with 24 rows in 250
            // px, row 23 lies at 239, where a fixed step of 10 px would put it at 230. The 64-bit
            // product cannot overflow.
            const auto y = (int) ((juce::int64) i * h / rows);
            g.setColour (i % majorEvery == 0 ? major : minor);
            g.drawRect (0, y, w, 1, 1);
        }
    }

    if (grid > 0)
    {
        g.setColour (minor);

        for (int i = 0; i < grid; ++i)
            g.drawRect ((int) ((juce::int64) i * w / grid), 0, 1, h, 1);
    }
}

void sSplinePanel::paintCurve (juce::Graphics& g)
{
    const auto samples = curves::sampleChain (spline.markerPositions(), curveStep, pointSize);
    juce::Path path;
    auto started = false;

    for (const auto& s : samples)
    {
        // Each segment opens its own subpath, so no line is drawn to it from the last sample of
        // the one before.
        if (s.startsSegment || ! started)
            path.startNewSubPath (s.centrePx);
        else
            path.lineTo (s.centrePx);

        started = true;
    }

    // Painting also refreshes the spline's stored samples, so they match the curve last drawn.
    spline.curveSamples = curves::normaliseSamples (samples, (float) getWidth(), (float) getHeight());

    g.setColour (brightenedBy (juce::Colours::green, curveBrightening));
    // The line grows with the markers: a marker size of 10 gives a stroke of 4 px.
    g.strokePath (path, juce::PathStrokeType (pointSize * curveThicknessPerMarker, juce::PathStrokeType::curved,
                                              juce::PathStrokeType::rounded));
}
