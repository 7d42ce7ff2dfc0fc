#pragma once

#include "core/NoteGridEventModel.h"
#include "dialogs/animationMovetor.h"
#include "editor/EditorLookups.h"
#include "editor/ShowWaiter.h"

#include <juce_gui_basics/juce_gui_basics.h>

class NoteButton;
class SplineComponent;
class presetComponent;

/**
    What the curve editor's window handlers reach: the window, its preset panel, the
    editor's record (its bubble) and the interface texts.
*/
class CurveEditorWiringContext : public virtual EditorLookups
{
public:
    /** The controller-curve window; a child of the editor. */
    virtual SplineComponent& curveEditorWindow() = 0;

    /** The preset panel beside it; a child of the editor. */
    virtual presetComponent& curvePresetPanel() = 0;

    /** The editor's own record, whose bubble asks for a selection. */
    virtual NoteGridEventModel& editorRecord() = 0;

    /** The interface text of an id, in the editor's language. */
    virtual juce::String text (const char* textId) = 0;
};

/**
    Opens, closes and fills the curve window, and connects its Save, User Presets and
    Close actions to the preset panel.

    - Opening (the grid's H key, its menu item, a press on a note while the window shows)
      needs exactly one selected note, else the bubble asks for one. The window takes the
      note's pitch range, grid, channel and its four marker lists, and shows the markers
      of the selected controller kind. The first opening in an editor window slides the
      window from where it waits (beside the editor's right edge) to the editor's centre:
      the three boxes are disabled while it moves, and then the grid has the keyboard focus
      and the Pitch Range box reads "12". Later openings only focus the grid. The slide
      waits for the window to show without blocking; when it never shows within 5 s the
      window is placed at the centre at once.
    - The preset panel opens with the thumbnails of the first 50 presets of the preset
      folder, its width 576 and the editor's height; a chosen preset becomes the curve of
      the selected kind. Opening it again hides it; closing the window hides it too.
    - Saving asks for a name over the drawing panel, with the markers and a picture of it.

    The handlers capture this object, which the editor owns and which outlives the
    window, the panel and every record it binds. Message thread only.
*/
class CurveEditorWiring final
{
public:
    explicit CurveEditorWiring (CurveEditorWiringContext& context);
    ~CurveEditorWiring();

    /** The grid's openCcCurveEditor, closeCcCurveEditor and isCcCurveEditorVisible. */
    void bindGridRecord (NoteGridEventModel& grid);

    /** The window's Save, User Presets and Close callbacks and the panel's choice. */
    void bindCurveEditor (SplineComponent& window, presetComponent& presets);

    //==============================================================================
    void openCcCurveEditor();
    void closeCcCurveEditor();
    bool isCcCurveEditorVisible();

    void savePreset();
    void togglePresets();
    void hidePresets();

    //==============================================================================
    /** The first-opening slide has been started (or placed) in this editor window. */
    bool isIntroShown() const noexcept { return ccEditorIntroShown; }

    /** The first opening waits for the window to show. */
    bool isWaitingToSlide() const noexcept { return introWait.isWaiting(); }

    /** The slide's mover while it runs, else nullptr. */
    animationMovetor* runningMover() const;

    static constexpr int presetPanelWidthPx = 576;
    static constexpr int slideDurationMs = 2000;
    int showWaitStepMs = 50;
    int showWaitLimitMs = 5000;

private:
    void fillWindow (NoteButton& note);
    void slideIn (bool showed);
    void finishSlide();
    void purgeFinishedMovers();

    CurveEditorWiringContext& context;
    bool ccEditorIntroShown = false;
    juce::OwnedArray<animationMovetor> animationMovers;
    ShowWaiter introWait;

    JUCE_DECLARE_WEAK_REFERENCEABLE (CurveEditorWiring)
    JUCE_DECLARE_NON_COPYABLE (CurveEditorWiring)
};
