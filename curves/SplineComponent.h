#pragma once

#include "core/Languge3.h"
#include "curves/demoSplineImageBoxPanel.h"
#include "curves/sSplinePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce { class AudioProcessorEditor; }
class NoteButton;

/**
    The controller-curve window: one note's pitch-bend, modulation, volume or pan curve,
    drawn as a chain of Bezier segments in the drawing panel, with the demo strip below and
    a left column of boxes (Pitch Range, Grid, Channel), the controller selector and the
    Save, User Presets and Close buttons. The window floats over the piano roll, so it
    paints a backdrop of its own behind the left column and the demo strip; the drawing
    panel paints itself.

    The editor builds the window once, hidden, at 480 × 300 (it moves it, never resizes
    it), and fills it with one selected note: it sets `currentNote`, the three boxes (without
    notification), the panel's pitch range and grid, the spline's four stored lists from
    the note's lists, and the markers of the selected kind (sSplinePanel::createPath under
    the panel's mutex). From then on every finished edit (double click, drag release,
    delete, rubber-band release, demo, paste, preset, controller switch) writes the
    markers and their samples into the note (`updateNoteButton`) and raises
    `onApplyNoteCurves (note, true)`.

    Locking: the panel's mutex guards the markers and the window's writes into the note;
    the window releases it before it raises `onApplyNoteCurves`, which takes the
    processor's note lock, so the two are never held together.

    The window binds all its children's callbacks; the editor binds the five below.
    Unbound callbacks are skipped. Message thread only.
*/
class SplineComponent final : public juce::Component,
                              public config::Languge3
{
public:
    /** `editor` gives the language service (cross-cast); it may be null in tests. */
    explicit SplineComponent (juce::AudioProcessorEditor* editor);
    ~SplineComponent() override;

    /** Writes the panel's markers and their samples for the selected kind, the three box
        values and the kind into `currentNote`, then raises `onApplyNoteCurves (note, true)`
        with the panel's mutex released. Does nothing without a note or for a note whose
        record id is negative. Takes the panel's mutex itself. */
    void updateNoteButton();

    /** Replaces the drawn curve by `positions` and applies it. For modulation an empty list
        becomes the default line, and every point on the middle line (y 121) moves to the
        bottom (y 247), in the caller's list too. An empty list otherwise keeps the markers.
        Takes the panel's mutex itself; the caller must not hold it. */
    void loadCurvePoints (juce::Array<juce::Point<int>>& positions);

    //==============================================================================
    demoSplineImageBoxPanel demoPanel;
    sSplinePanel splinePanel;
    juce::Label pitchRangeLabel;
    juce::TextEditor pitchRangeEditor;
    juce::Label gridLabel;
    juce::TextEditor gridEditor;
    juce::Label channelLabel;
    juce::TextEditor channelEditor;

    /** Controller selector; item ids are config::midi::MidiControlType (14, 1, 7, 10). */
    juce::ComboBox controlTypeBox;
    juce::TextButton saveButton;
    juce::TextButton presetsButton;
    juce::TextButton closeButton;

    /** Parameter step and marker size of the samples written into notes. */
    float sampleStep = 0.011f;
    float pointSize = 10.0f;

    /** The kind whose curve the panel shows (config::midi::MidiControlType). */
    int controlType = 14;

    /** The note being edited; set by the editor; not owned. */
    NoteButton* currentNote = nullptr;

    /** The note that was current at the last Cmd+A in the panel (the copy commands'
        source); not owned. */
    NoteButton* copySourceNote = nullptr;

    //==============================================================================
    /** Rebuild the processor's controller events of the note from its four sample lists
        and, when the bool is true, keep its curves in the current pad's curve store. The
        handler takes the processor's note lock itself; the window calls it with its own
        mutex released. */
    std::function<void (NoteButton*, bool)> onApplyNoteCurves;

    /** The same for callers that already hold the processor's note lock; the window never
        raises it. */
    std::function<void (NoteButton*, bool)> onApplyNoteCurvesNoLock;

    /** Save: open the save-preset box for the current markers and a picture of the panel. */
    std::function<void()> onSaveCurve;

    /** User Presets and key P: show the preset panel, or hide it when shown. */
    std::function<void()> onTogglePresets;

    /** Close and key H (after the window hid or toggled): hide the preset panel. */
    std::function<void()> onClose;

    //==============================================================================
    // juce::Component
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    //==============================================================================
    // boxes and buttons
    void pitchRangeChanged();
    void gridChanged();
    void channelChanged();
    void applyPanelGrid (int pitchRange, int grid);
    void closeWindow();

    //==============================================================================
    // controller kind
    void controlTypeChanged();
    void stepControlType();

    //==============================================================================
    // rubber band
    void moveSelection (int dx, int dy, int mode);
    void showCopySnapshot (juce::Rectangle<int> area, bool start);
    void moveCopySnapshot (juce::Point<int> topLeft);
    void dropCopies (juce::Point<int> offset);

    bool hasEditableNote() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplineComponent)
};
