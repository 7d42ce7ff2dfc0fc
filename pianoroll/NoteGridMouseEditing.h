#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/ClipParam.h"
#include "pianoroll/GridGeometry.h"
#include "pianoroll/GridMouseLogic.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class NoteButton;
class NoteButtonManager;
class TempDrawButton;
class highLineCursor;

namespace config
{
class Languge;
class UserSelectRectangle;
}

/**
    What the mouse does on the empty area of the note grid.

    The grid hands each of its mouse callbacks here. A left drag draws a note (previewed by
    the grid's TempDrawButton, made a clip note on release); a right drag pulls the rubber
    band, whose release selects the note buttons under it; a double click or an Alt+click
    adds a note, or splits the note under the mouse through the grid's key command 'C';
    a right-button release opens the right-click menu over a selection; Cmd+click (Ctrl on
    Linux and Windows) places the play cursor; a plain left release clears the selection.

    The toolbar's listening, razor and slash tools change this: their flags are read from the
    grid's slots isListeningOn, isRazorModeOn and isSlashModeOn on every event, and the work
    of each tool is left to the editor's handlers of onNoteDrawPreview, addDrawnNote and
    selectNotesByRubberBand. While razor mode is on, drags neither draw nor pull the band, so
    the razor release never leaves a stale preview behind.

    Everything the gestures change lives on the grid (its notes, buttons, selection, play
    cursor and flags) and every report goes through the grid's own NoteGridEventModel slots.
    The arithmetic is in GridMouseLogic.h. Owned by the grid (or whoever drives it), which,
    with the preview and the band, must outlive this object. Message thread only.
*/
class NoteGridMouseEditing final
{
public:
    /** What the gestures read and change on the grid. */
    struct GridAccess
    {
        juce::Component& component;                               /**< the grid: focus, children, repaints */
        NoteGridEventModel& slots;                                /**< tool flags, the tools' work and the reports */
        NoteButtonManager& noteButtonManager;                     /**< the buttons and the selection */
        juce::OwnedArray<ltMidi::ltMidiNote>* const& currentNotes; /**< the shown clip, added to; null while none is */
        const std::array<juce::int32, pianoroll::numClipParams>& params;
        const float& zoomX;
        const float& zoomY;
        const juce::int32& rowHeight;
        const juce::int32& barsPerClip;
        const float& quantizeFraction;
        const float& speedFactor;
        const bool& gridSnap;
        juce::Point<int>& mouseDownPoint;                         /**< where the last press was */
        bool& drawPreviewActive;                                  /**< a drawn note is being previewed */
        bool& slashChanged;                                       /**< the slash tool moved since the press */
        highLineCursor& highlightCursor;                          /**< the listening and razor line */
        juce::Component& playCursorLine;
        juce::Point<int>& playCursorPosition;
        juce::Component& noteTool;                                /**< placed under the menu's point */
        config::Languge* const& lang;                             /**< interface texts; may be null */
        std::function<pianoroll::GridMapping ()> getMapping;
        std::function<void (NoteButton*)> bindLamda;
        std::function<bool (const juce::KeyPress&)> keyPressed;  /**< the grid's key commands (split) */
    };

    /** Serves the grid, drawing the preview into `drawButton` and the rubber band into
        `selectionBand`; either is added to the grid as a hidden child here unless it is a
        child already. None is owned. */
    NoteGridMouseEditing (GridAccess gridAccess, TempDrawButton& drawButton, config::UserSelectRectangle& selectionBand);

    /** Takes the preview and the band off the grid. */
    ~NoteGridMouseEditing();

    //==============================================================================
    // The grid's mouse callbacks, each given the grid's own event (grid coordinates).

    /** Takes the keyboard focus back for the grid when it is elsewhere (a text box excepted,
        see pianoroll::keepKeysOnGrid) and makes the highlight line follow the mouse while
        listening or razor mode is on. */
    void mouseMove (const juce::MouseEvent& e);

    /** Gives the grid the keyboard focus, so its key commands work under the mouse. */
    void mouseEnter (const juce::MouseEvent& e);

    /** Starts the listening and slash tools, places the play cursor on Cmd+click, asks for
        the hint of an empty grid and remembers the press point. */
    void mouseDown (const juce::MouseEvent& e);

    /** Moves the slash end, updates the drawing preview (left button) or the rubber band
        (right button). */
    void mouseDrag (const juce::MouseEvent& e);

    /** Ends the gesture: Alt+release acts as a double click; listening, razor and slash
        releases; commits a drawn note; applies the band; opens the menu or clears the
        selection. */
    void mouseUp (const juce::MouseEvent& e);

    /** Adds a note at the point, or splits the note under it; nothing in razor mode or
        without a clip. May run inside a note button's own handler: the button is then
        replaced by the split and must not be touched after the call. */
    void mouseDoubleClick (const juce::MouseEvent& e);

    //==============================================================================
    /** True while a right drag has the rubber band out. */
    bool isBandActive() const noexcept { return bandActive; }

    /**
        Opens the grid's right-click menu for `selection` (a copy of the user selection, not
        empty) opened at `point` (grid pixels); the hidden note tool strip is then placed at
        that point. Bound by whoever owns the menu; an unbound one is skipped.
    */
    std::function<void (juce::Array<NoteButton*> selection, juce::Point<int> point)> showContextMenu;

private:
    //==============================================================================
    bool isListening() const;
    bool isRazor() const;
    bool isSlash() const;

    pianoroll::GridMouseContext currentContext() const;
    juce::Rectangle<int> toolLine() const;
    void centreHighlightOn (int mouseX);

    void placePlayCursor (int x);
    void drawTo (const juce::MouseEvent& e);
    void stretchBandTo (juce::Point<int> point);
    void commitDrawnNote();
    void applyBand (bool extendSelection);

    /** Empties the selection and clears the selected look of every button. */
    void clearSelection();

    /** A clip note made from a plan: a fresh id, velocity 100, the channel from slot 155. */
    ltMidi::ltMidiNote makeNote (int key, double startTick, double endTick);

    /** Appends a copy of `note` to the clip, reports it (slot 88) and commits it. Returns
        the clip's copy. */
    ltMidi::ltMidiNote* addClipNote (const ltMidi::ltMidiNote& note);

    /** Gives a clip note its selected, bound button at `rect`. */
    NoteButton* addButtonFor (const ltMidi::ltMidiNote& clipNote, juce::Rectangle<int> rect);

    void reportClipChanged();

    /** Hides a preview or band left over by a gesture that ended without using them. */
    void dropPendingGestures();

    //==============================================================================
    GridAccess grid;
    TempDrawButton& drawButton;
    config::UserSelectRectangle& selectionBand;

    bool bandActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteGridMouseEditing)
};
