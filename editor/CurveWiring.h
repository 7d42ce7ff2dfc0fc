#pragma once

#include "core/NoteGridEventModel.h"
#include "core/PadCurveStore.h"
#include "editor/EditorLookups.h"
#include "pianoroll/NoteButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class NoteGrid;
class PalvestrumAudioProcessor;
class SplineComponent;

/**
    What the curve handlers reach besides the processor: the grid and the curve editor's
    state. A lookup answers nullptr (or nothing) while its panel is not built.
*/
class CurveWiringContext : public virtual EditorLookups
{
public:
    /** The note the curve editor shows, or nullptr. */
    virtual NoteButton* curveEditorNote() = 0;

    /** The note the curve editor's drawing panel last marked as its own, or nullptr. */
    virtual NoteButton* curveEditorMarkedNote() = 0;

    /** The curve type the curve editor shows (config::midi::MidiControlType). */
    virtual int curveEditorType() = 0;

    /** Whether the curve editor's drawing panel has selected markers. */
    virtual bool hasSelectedCurveMarkers() = 0;

    /** Waits for an update of the curve editor that is in progress, when the editor is
        visible, so that a restore never overlaps it. */
    virtual void waitForCurveEditorUpdate() = 0;

    /** Deletes every marker of the curve editor's drawing panel. */
    virtual void emptyCurveEditorPanel() = 0;
};

/**
    Makes the curves drawn on notes sound and keeps them.

    - Applying a note's curves turns its four sampled curves into controller events in the
      processor's queue (`previewNotes`), after marking the note's earlier events
      `StopNow`, and with `store` also writes them into the per-pad curve store
      (HostVars::padPitchBends) under the pad the grid shows, and has the processor make
      the spare records a start of that pad by MIDI takes (reservePadStarts). The queue is
      changed under the processor's `offlineNotesMutex`, the store under its
      `padPitchBendsMutex`, taken in that order; storing happens under both.
    - Restoring puts a note button's curves back from the store whenever the grid shows
      its clip; looking up reads the store.
    - The copy commands take one note's curves as the copy source and copy them, all four
      or the one shown in the curve editor, onto the selected notes; clearing empties the
      selected notes' curves.

    Every handler runs on the message thread and does nothing once the grid is detaching
    (NoteGrid::isClosing). The handlers capture this object, which the editor owns and which
    outlives every record it binds.
*/
class CurveWiring final
{
public:
    CurveWiring (PalvestrumAudioProcessor& processor, CurveWiringContext& context);
    ~CurveWiring();

    /** The grid's curve slots: touchPadPitchBends, applyCcCurvePoints, showComponentForNote,
        onNoteButtonEnter, onNoteButtonExit, gridCommandA, B, C and D. */
    void bindGridRecord (NoteGridEventModel& grid);

    /** The curve editor's two apply callbacks. */
    void bindCurveEditor (SplineComponent& curveEditor);

    //==============================================================================
    /** Applies the curves of `button` (null does nothing); takes `offlineNotesMutex`. */
    void applyNoteCurves (NoteButton* button, bool store);

    /** The same for a caller that holds `offlineNotesMutex` already. */
    void applyNoteCurvesLocked (NoteButton* button, bool store);

    /** Applies the curves of several notes at once, in list order: the same result as one
        applyNoteCurves each, with one pass over the queue and one over the store. */
    void applyNoteCurves (const juce::Array<NoteButton*>& buttons, bool store);

    /** The same for a caller that holds `offlineNotesMutex` already. */
    void applyNoteCurvesLocked (const juce::Array<NoteButton*>& buttons, bool store);

    /** Appends the stored lists of (pad, note id, type) to the two out-lists. */
    void lookUpStoredCurve (int pad, int noteId, int type, juce::Array<juce::Point<int>>& outPoints,
                            juce::Array<juce::Point<float>>& outValues);

    /** Puts the stored curves of pad `pad` back into a note button (other components are
        ignored); a type the store holds nothing for keeps the button's lists. */
    void restoreNoteCurves (int pad, juce::Component* component);

    /** Notes of pad `pad` took new ids: their stored curves are stored again under the
        new ids (the old records stay, for an undo that brings the old ids back), and the
        processor makes the spare records a start of the pad by MIDI then takes. Takes
        `offlineNotesMutex`. The buttons keep their lists: they are the same notes. */
    void carryCurvesToNewIds (int pad, const std::vector<ltMidi::PadCurveStore::IdChange>& changes);

    //==============================================================================
    /** With exactly one note selected, copies its eight curve lists as the copy source. */
    void takeCcCopySource();

    /** Replaces the four curves of every selected note but the grid's remembered source note
        by the copy source, then applies them; nothing until a source was taken. */
    void copyAllCcToSelected();

    /** Replaces the curve of the type the curve editor shows on every selected note but the
        editor's own by the copy source's, then applies them; only while the editor has
        marked a note and has selected markers. */
    void copyCcCurveToSelected();

    /** Empties the eight curve lists of every selected note, applies and stores the empty
        curves (which stops what was queued), and empties the curve editor's panel. */
    void clearCcCurves();

    /** The copy source: the eight lists of the note last taken (extra lists unused). */
    NoteButton::CurveLists ccCopySource;

    /** A source has been taken in this editor; copying all curves waits for it. */
    bool hasCcCopySource = false;

private:
    bool isGridClosing();
    void queueCurvesLocked (const juce::Array<NoteButton*>& buttons);
    void storeCurves (const juce::Array<NoteButton*>& buttons);
    juce::Array<NoteButton*> selectedNotes();
    void replaceCurve (NoteButton& button, int type);

    PalvestrumAudioProcessor& processor;
    CurveWiringContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveWiring)
};
