/*
 * Runs the window that edits one note's controller curves: it wires the child controls together,
 * turns box and marker edits into note data, and reports them to its owner. Curves from the demo
 * strip, the panel's own apply callback and a controller switch meet in loadCurvePoints, which
 * rebuilds the markers and then calls updateNoteButton to store points and samples in the note.
 * The panel's mutex is shared with the spline and the rubber band and is not recursive, so each
 * locked block must end before a call that locks again. During a controller switch the selector
 * already shows the new kind while controlType still holds the old one.
 */
#include "curves/SplineComponent.h"

#include "core/ComponentIds.h"
#include "core/InterfaceText.h"
#include "core/ConfigMidi.h"
#include "curves/SplineWindowRules.h"
#include "dialogs/DialogFrame.h"
#include "pianoroll/NoteButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr int windowWidthPx = 480;
constexpr int windowHeightPx = 300;
constexpr int channelEditKind = 10;
constexpr const char* boxCharacters = "0123456789";
constexpr juce::uint32 columnColour = 0xffd9dde3; // light: the labels are black
constexpr juce::uint32 stripColour = 0xff1d2026;  // the demo pictures' own dark
constexpr float labelSqueeze = 0.6f;

/** The note's marker and sample lists of a kind, or nulls for another value. */
std::pair<juce::Array<juce::Point<int>>*, juce::Array<juce::Point<float>>*> noteListsOf (NoteButton& note, int kind)
{
    auto& lists = note.curves();

    switch (kind)
    {
        case config::midi::PitchBend:  return { &lists.pitchBendPoints, &lists.pitchBendCurve };
        case config::midi::Modulation: return { &lists.modulationPoints, &lists.modulationCurve };
        case config::midi::Volume:     return { &lists.volumePoints, &lists.volumeCurve };
        case config::midi::Pan:        return { &lists.panPoints, &lists.panCurve };
        // updateNoteButton tests for these nulls and then leaves the note's four curves alone.
        default:                       return { nullptr, nullptr };
    }
}
} // namespace

SplineComponent::SplineComponent (juce::AudioProcessorEditor* editor)
    : splinePanel (editor)
{
    lang = dialogFrame::languageOf (editor);

    // Clicks on the window's own backdrop fall through to what lies beneath it; the child controls
    // still receive theirs.
    setInterceptsMouseClicks (false, true);
    splinePanel.curveStep = sampleStep;

    for (auto* child : std::initializer_list<juce::Component*> { &splinePanel, &pitchRangeLabel, &pitchRangeEditor,
                                                                 &gridLabel, &gridEditor, &channelLabel, &channelEditor,
                                                                 &saveButton, &presetsButton, &closeButton, &demoPanel,
                                                                 &controlTypeBox })
        addAndMakeVisible (child);

    // The spline and the rubber band get a pointer to the panel's mutex, so that all three lock
    // the same one.
    splinePanel.spline.mutex = &splinePanel.mutex;
    splinePanel.selectionRectangle.mutex = &splinePanel.mutex;

    using namespace config::midi;
    controlTypeBox.setTooltip ("(B)");
    controlTypeBox.addItem (config::utils::interfaceText (lang, "114"), PitchBend);
    controlTypeBox.addItem (config::utils::interfaceText (lang, "115"), Modulation);
    controlTypeBox.addItem (config::utils::interfaceText (lang, "125"), Volume);
    controlTypeBox.addItem (config::utils::interfaceText (lang, "116"), Pan);
    controlTypeBox.onChange = [this] { controlTypeChanged(); };
    // Selected without notification and mirrored by hand in controlType, because
    // controlTypeChanged would return early while no note is set.
    controlTypeBox.setSelectedId (PitchBend, juce::dontSendNotification);
    controlType = PitchBend;

    for (auto [label, textId] : { std::pair<juce::Label*, const char*> { &pitchRangeLabel, "107" },
                                  { &gridLabel, "108" }, { &channelLabel, "109" } })
    {
        label->setText (config::utils::interfaceText (lang, textId), juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setMinimumHorizontalScale (labelSqueeze);
    }

    saveButton.setTooltip ("(Ctrl[Cmd] + S)");
    saveButton.setButtonText (config::utils::interfaceText (lang, "112"));
    presetsButton.setTooltip ("(P)");
    presetsButton.setButtonText (config::utils::interfaceText (lang, "113"));
    closeButton.setTooltip ("(H)");
    closeButton.setButtonText (config::utils::interfaceText (lang, "110"));

    for (auto [box, text] : { std::pair<juce::TextEditor*, const char*> { &pitchRangeEditor, "12" },
                              { &gridEditor, "8" }, { &channelEditor, "1" } })
    {
        // No change message is sent, so filling in the defaults does not count as an edit.
        box->setText (text, false);
        box->setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
        box->setSelectAllWhenFocused (true);
        // Zero means no length limit. Only digits can be typed, but the number may still be out of
        // range, which is why each handler checks the value again.
        box->setInputRestrictions (0, boxCharacters);
    }

    // The owner's callback is looked up at click time, so it may be bound or replaced after
    // construction.
    saveButton.onClick = [this] { if (onSaveCurve) onSaveCurve(); };
    presetsButton.onClick = [this] { if (onTogglePresets) onTogglePresets(); };
    closeButton.onClick = [this] { closeWindow(); };
    pitchRangeEditor.onTextChange = [this] { pitchRangeChanged(); };
    gridEditor.onTextChange = [this] { gridChanged(); };
    channelEditor.onTextChange = [this] { channelChanged(); };

    // demo strip
    demoPanel.onApplyPoints = [this] (juce::Array<juce::Point<int>>& positions) { loadCurvePoints (positions); };
    // The strip reads the kind through this callback, so during a switch it still gets the old
    // kind until controlTypeChanged finishes.
    demoPanel.getControllerType = [this] { return controlType; };

    // drawing panel
    splinePanel.onApplyPoints = [this] (juce::Array<juce::Point<int>>& positions)
    { if (demoPanel.onApplyPoints) demoPanel.onApplyPoints (positions); };
    splinePanel.onControllerKey = [this] { stepControlType(); };
    splinePanel.onPresetsKey = [this] { if (onTogglePresets) onTogglePresets(); };
    // Unlike the Close button, the key does not hide the window here; it only raises onClose.
    splinePanel.onCloseKey = [this] { if (onClose) onClose(); };
    // The key presses the button, so both ways of saving go through the same click handler.
    splinePanel.onSaveKey = [this] { saveButton.triggerClick(); };
    splinePanel.onPointsCopied = [this] { copySourceNote = currentNote; };
    // The spline must raise this with the mutex released, since updateNoteButton locks it and a
    // second lock on the same thread would hang.
    splinePanel.spline.onChanged = [this] { updateNoteButton(); };

    // rubber band
    auto& band = splinePanel.selectionRectangle;
    band.onDragStep = [this] (int dx, int dy, int mode) { moveSelection (dx, dy, mode); };
    // Dragging a selection only moves markers; the note receives the result once, when the
    // rectangle is released.
    band.onRectangleReleased = [this] { updateNoteButton(); };
    band.onCopyDragState = [this] (juce::Rectangle<int> area, bool start) { showCopySnapshot (area, start); };
    band.onCopyDragMoved = [this] (juce::Point<int> topLeft) { moveCopySnapshot (topLeft); };
    band.onCopyDrop = [this] (juce::Point<int> offset) { dropCopies (offset); };
    // After a copy drag the rubber band takes the place of the dragged picture, whose bounds
    // remain valid even when it is hidden.
    band.onCopyDragFinished = [this] { splinePanel.selectionRectangle.setBounds (splinePanel.dragImage.getBounds()); };

    // Setting the size calls resized() at once, so it comes after the children have been added.
    setSize (windowWidthPx, windowHeightPx);
    setComponentID (config::componentIds::curveEditor);
}

SplineComponent::~SplineComponent() = default;

void SplineComponent::paint (juce::Graphics& g)
{
    // Uses the same layout function as resized(), so the painted backdrop always lines up with the
    // children.
    const auto layout = curves::layoutSplineWindow (getWidth(), getHeight());
    const auto column = juce::Rectangle<int> (0, 0, layout.splinePanel.getX(), layout.splinePanel.getHeight());

    g.setColour (juce::Colour (columnColour));
    g.fillRect (column);
    g.setColour (juce::Colour (stripColour));
    g.fillRect (layout.demoPanel);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawRect (getLocalBounds(), 1);
}

void SplineComponent::resized()
{
    const auto layout = curves::layoutSplineWindow (getWidth(), getHeight());
    splinePanel.setBounds (layout.splinePanel);
    demoPanel.setBounds (layout.demoPanel);
    pitchRangeLabel.setBounds (layout.pitchRangeLabel);
    pitchRangeEditor.setBounds (layout.pitchRangeEditor);
    gridLabel.setBounds (layout.gridLabel);
    gridEditor.setBounds (layout.gridEditor);
    channelLabel.setBounds (layout.channelLabel);
    channelEditor.setBounds (layout.channelEditor);
    controlTypeBox.setBounds (layout.controlTypeBox);
    presetsButton.setBounds (layout.presetsButton);
    saveButton.setBounds (layout.saveButton);
    closeButton.setBounds (layout.closeButton);
}

//==============================================================================
bool SplineComponent::hasEditableNote() const
{
    return currentNote != nullptr && currentNote->note.id >= 0;
}

void SplineComponent::updateNoteButton()
{
    if (! hasEditableNote())
        return;

    auto* note = currentNote;

    {
        // The block limits the lock to the writes into the note; it must be released before
        // onApplyNoteCurves is raised below.
        const std::lock_guard<std::mutex> lock (splinePanel.mutex);
        auto& lists = note->curves();
        lists.extraPoints.clearQuick();
        lists.extraCurve.clearQuick();

        // Read from the selector and not from controlType, which is still the old kind when a
        // controller switch reaches this point. Using the field would store the new curve under
        // the old controller.
        const auto kind = controlTypeBox.getSelectedId();
        note->curveType = kind;

        auto [points, samples] = noteListsOf (*note, kind);

        if (points != nullptr && samples != nullptr)
        {
            *points = splinePanel.spline.markerPositions();
            // The samples are computed from the points just stored, so the two lists of a kind
            // stay in step.
            auto area = splinePanel.getLocalBounds();
            *samples = splinePanel.spline.getNormalizeBezier (*points, area, sampleStep, pointSize);
        }

        // A box whose value is not accepted leaves the note's setting as it was; the same holds
        // for the channel and the grid.
        if (const auto range = curves::acceptedPitchRange (curves::readBoxValue (pitchRangeEditor.getText())))
            note->curveSettingA = *range;

        if (const auto channel = curves::acceptedChannel (curves::readBoxValue (channelEditor.getText())))
            note->note.channel = *channel;

        // The accepted grid depends on the panel's width, so the panel must have its bounds before
        // this check means anything.
        if (const auto columns = curves::acceptedGrid (curves::readBoxValue (gridEditor.getText()), splinePanel.getWidth()))
            note->curveSettingB = *columns;
    }

    if (onApplyNoteCurves)
        onApplyNoteCurves (note, true);
}

void SplineComponent::loadCurvePoints (juce::Array<juce::Point<int>>& positions)
{
    if (controlTypeBox.getSelectedId() == config::midi::Modulation)
    {
        // The default line is put in before the shift, so it goes through the same
        // middle-to-bottom step as a supplied curve.
        if (positions.isEmpty())
            positions = curves::defaultModulationLine();

        // Modulation has no centre: a curve drawn around the middle starts from zero.
        curves::moveMiddleLineToBottom (positions);
    }

    {
        // createPath runs under the lock, but updateNoteButton takes the same mutex itself, so the
        // block has to close between them.
        const std::lock_guard<std::mutex> lock (splinePanel.mutex);
        splinePanel.createPath (0, 0, pointSize, positions);
    }

    updateNoteButton();
}

//==============================================================================
void SplineComponent::applyPanelGrid (int pitchRange, int grid)
{
    // The panel and its spline each keep a copy of both values; they are set together so that the
    // grid and the curve agree.
    splinePanel.pitchRange = splinePanel.spline.pitchRange = pitchRange;
    splinePanel.grid = splinePanel.spline.grid = grid;

    if (currentNote != nullptr)
    {
        // The values go straight into the note without raising onApplyNoteCurves; a later
        // updateNoteButton reports them.
        currentNote->curveSettingA = pitchRange;
        currentNote->curveSettingB = grid;
    }

    splinePanel.repaint();
}

void SplineComponent::pitchRangeChanged()
{
    const auto range = curves::acceptedPitchRange (curves::readBoxValue (pitchRangeEditor.getText()));

    // This runs on every text change, so a half-typed or rejected value is ignored and the last
    // accepted range stays in force.
    if (! range.has_value())
        return;

    const auto columns = curves::acceptedGrid (curves::readBoxValue (gridEditor.getText()), splinePanel.getWidth());
    // If the Grid box holds a rejected value, the panel keeps the grid it has, so one bad box does
    // not block the other.
    applyPanelGrid (*range, columns.value_or (splinePanel.grid));
}

void SplineComponent::gridChanged()
{
    const auto columns = curves::acceptedGrid (curves::readBoxValue (gridEditor.getText()), splinePanel.getWidth());

    if (! columns.has_value())
        return;

    const auto range = curves::acceptedPitchRange (curves::readBoxValue (pitchRangeEditor.getText()));
    applyPanelGrid (range.value_or (splinePanel.pitchRange), *columns);
}

void SplineComponent::channelChanged()
{
    const auto text = channelEditor.getText().trim();

    if (text.isEmpty() || currentNote == nullptr)
        return;

    const auto channel = curves::acceptedChannel (curves::readBoxValue (text));

    if (! channel.has_value())
        return;

    // Stored before the two callbacks, so handlers that look at the note already see the new
    // channel.
    currentNote->note.channel = *channel;

    if (currentNote->onGroupEdit)
        currentNote->onGroupEdit (currentNote->note.id, channelEditKind, (double) *channel);

    // Reported as an edited note, so its sounding copy and the pads a MIDI trigger plays
    // take the channel too.
    if (currentNote->onNoteButtonEdited)
        currentNote->onNoteButtonEdited (&currentNote->note);
}

void SplineComponent::closeWindow()
{
    // Hidden before onClose, so the handler finds the window already invisible.
    setVisible (false);

    if (onClose)
        onClose();
}

//==============================================================================
void SplineComponent::controlTypeChanged()
{
    if (! hasEditableNote())
        return;

    {
        const std::lock_guard<std::mutex> lock (splinePanel.mutex);

        // controlType still names the kind whose markers are on the panel. They must be saved to
        // that kind's list before clearMarkers, or the edits to the outgoing curve would be lost.
        if (auto* stored = splinePanel.spline.storedPoints (controlType))
        {
            *stored = splinePanel.spline.markerPositions();
            splinePanel.clearMarkers();
        }
    }

    const auto newKind = controlTypeBox.getSelectedId();

    if (auto* stored = splinePanel.spline.storedPoints (newKind); stored != nullptr && ! stored->isEmpty())
    {
        // Drops the samples of the previous kind before the new curve is built.
        splinePanel.spline.curveSamples.clearQuick();

        // This leads to loadCurvePoints, which locks the mutex, so the block above had to end
        // first. The stored list is passed by reference: for modulation, its points on the middle
        // line are moved within the list itself.
        if (demoPanel.onApplyPoints)
            demoPanel.onApplyPoints (*stored);
    }

    // Set last, because the saving step above needs the old kind.
    controlType = newKind;
}

void SplineComponent::stepControlType()
{
    if (! isVisible())
        return;

    // The notification is asynchronous, so controlTypeChanged runs from the message loop after the
    // key handler has returned.
    controlTypeBox.setSelectedId (curves::nextControlType (controlTypeBox.getSelectedId()), juce::sendNotificationAsync);
}

//==============================================================================
void SplineComponent::moveSelection (int dx, int dy, int mode)
{
    // Each marker's new position is worked out on its own from the panel and marker sizes; nothing
    // is written to the note until the rectangle is released.
    for (auto* marker : splinePanel.spline.selection)
        marker->setTopLeftPosition (curves::moveByDragStep (marker->getPosition(), dx, dy, mode, splinePanel.getWidth(),
                                                            splinePanel.getHeight(), pointSize));
}

void SplineComponent::showCopySnapshot (juce::Rectangle<int> area, bool start)
{
    auto& image = splinePanel.dragImage;

    if (! start)
    {
        // Hiding keeps the picture's bounds, which onCopyDragFinished reads.
        if (image.isVisible())
            image.setVisible (false);

        return;
    }

    image.setImage (splinePanel.createComponentSnapshot (area, true, 1.0f));
    image.setAlpha (0.5f);
    image.setBounds (area);
    image.setVisible (true);
    image.toFront (false);
}

void SplineComponent::moveCopySnapshot (juce::Point<int> topLeft)
{
    auto& image = splinePanel.dragImage;

    // Moves are ignored unless a copy drag has put the picture on show.
    if (! image.isVisible())
        return;

    image.setTopLeftPosition (topLeft);
    image.toFront (false);
}

void SplineComponent::dropCopies (juce::Point<int> offset)
{
    // Held for the whole drop, so nothing in here may call updateNoteButton, which takes the same
    // mutex.
    const std::lock_guard<std::mutex> lock (splinePanel.mutex);
    auto& spline = splinePanel.spline;
    juce::Array<sPointButton*> copies;

    // Loops over a copy of the selection, so changes to the original list while markers are added
    // cannot disturb the loop.
    for (auto* marker : juce::Array<sPointButton*> (spline.selection))
    {
        const auto position = curves::copyDropPosition (marker->getPosition(), offset, splinePanel.getWidth(),
                                                        splinePanel.getHeight(), pointSize);
        // The original stays in place but loses its selection, which passes to its copy.
        marker->isSelected = false;
        marker->repaint();
        auto* copy = splinePanel.addsPointButton2 (position);
        copy->isSelected = true;
        copy->repaint();
        copies.add (copy);
    }

    // Replaced only after the loop, so the next drag moves the copies and not the originals.
    spline.selection = copies;
}
