#pragma once

#include "core/NoteGridEventModel.h"
#include "core/ltMidiNote.h"
#include "pianoroll/WorldCoordinate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/**
    One note of the grid, drawn and edited as a child component of the grid.

    The button keeps its own copy of the note, paints it (colour by MIDI channel, the
    selected, muted and filtered-out looks, the velocity line and text, the note name and a
    marker for a controller curve) and turns mouse gestures into edits: click selection,
    moving with key changes, resizing at either edge, dragging the velocity and
    copy-dragging a ghost picture.

    The button never changes the clip. Each step of a gesture is reported through the
    callback members below and through the slots of its own NoteGridEventModel record
    (requestAutoScroll, onNoteButtonDeleted, onNoteButtonChanged), which the grid binds
    when it adopts the button; the grid then writes the clip note, repeats the step on the
    other selected notes and takes the undo snapshot. The arithmetic of every step lives in
    NoteButtonLogic.h; the handlers here gather input, call it and apply the result.

    Bases: juce::TextButton for the component and its name (the note name of the key),
    WorldCoordinate for the zoom a copy-drag lays the ghost out with, and NoteGridEventModel
    for the slots the grid binds on each button.

    Painting: a grid holds thousands of buttons, so a button paints unclipped
    (juce::Component::setPaintingIsUnclipped) and never draws outside its bounds. At scale 1
    it paints into a picture kept in NotePictureCache and copies that picture while its look
    (size, channel, key, velocity, selection, mute, filter, curve marker) is unchanged; the
    fonts and text layouts come from NoteButtonTextCache.

    Ownership: the grid's NoteButtonManager owns the button in its `buttons` list (the
    pieces of a split preview stand in its `editedArray` instead). The button owns its
    callbacks, its ghost and its curve lists. Message thread only.
*/
class NoteButton final : public juce::TextButton,
                         public WorldCoordinate,
                         public NoteGridEventModel
{
public:
    /** Builds the button for a copy of `sourceNote`, with `rect` (grid pixels) as its
        stored rectangle. The int is not used: the identifier is the note's `id`.

        The creator then sets `tickScale` (and `isMuted` where it shows clip notes), places
        the button at `noteRect`, adds it to the grid and has the grid bind it.
    */
    NoteButton (int unusedId, const ltMidi::ltMidiNote& sourceNote, const juce::Rectangle<int>& rect);

    /** Removes the ghost from the grid; the owner deletes the button. */
    ~NoteButton() override;

    /** A transparent ARGB picture of the button and its children, of size
        ⌊width · scaleX⌋ × ⌊height · scaleY⌋; a null image when either side is 0. */
    juce::Image getButtonThumbnail (float scaleX, float scaleY);

    //==============================================================================
    /** The identifier of the note; the grid finds the clip note by it. */
    juce::int32 noteId = 0;

    //==============================================================================
    // Callback members, bound by the grid before the button receives mouse events.

    /** The first other button of the same channel and key whose horizontal extent
        overlaps `area` (grid pixels), or null. Fills `overlap` with the overlapping pixel
        span and sets `otherEndsInside` to false when that button reaches past the right
        end of `area`; the caller sets it to true before the call. */
    std::function<NoteButton* (NoteButton* self, juce::Rectangle<int> area,
                               juce::Range<int>& overlap, bool& otherEndsInside)> findOverlappingButton;

    /** Deletes that button and its clip note. When the button asks for itself it must
        not be destroyed before the handler that asked has returned. */
    std::function<void (NoteButton*)> deleteButton;

    /** Clears `isSelected` of every button but the one with this identifier, and repaints. */
    std::function<void (int noteId)> deselectOthers;

    /** Appends the button to the user selection unless it is there. */
    std::function<void (NoteButton*)> addToSelection;

    /** Empties the user selection list; the buttons' looks are untouched. */
    std::function<void ()> clearSelection;

    /** A move or edit gesture ended: the grid stores an undo snapshot. */
    std::function<void ()> onEditFinished;

    /** One step of a gesture, which the grid repeats on the other selected notes.
        Kinds: 1 key step (±1 semitone), 2 left-edge step, 3 right-edge step and 4 move
        step (previous mouse x − current mouse x, grid pixels), 5 velocity step (old − new
        velocity), 6 ghost key step (+1, 0, −1), 7 ghost x step (pixels from the press
        point), 8 release (0), 9 copy drop (0), 10 set the channel (the channel). */
    std::function<void (int noteId, int kind, double value)> onGroupEdit;

    /** True when more than one button is selected. */
    std::function<bool ()> hasMultipleSelection;

    /** True when the button is in the user selection. */
    std::function<bool (NoteButton*)> isButtonSelected;

    /** True when a button with this identifier is in the user selection. */
    std::function<bool (int noteId)> isIdSelected;

    /** The grid's horizontal (true) or vertical (false) zoom. */
    std::function<float (bool horizontal)> getGridZoom;

    /** The minimum width of an edited note at horizontal zoom 1, in pixels. */
    std::function<float ()> getMinimumWidthFactor;

    //==============================================================================
    /** The button's stored rectangle in grid pixels. */
    juce::Rectangle<int> noteRect;

    /** The button's own copy of the note (the per-list playback fields at defaults). */
    ltMidi::ltMidiNote note;

    /** The button shows the selected look. */
    bool isSelected = false;

    /** The velocity shown and edited, 0..127. */
    juce::int32 velocity = 0;

    /** The clip length in ticks: ticks per 240 pixels at horizontal zoom 1. Copied from
        the grid right after construction; 0 leaves every tick conversion undone. */
    juce::int32 tickScale = 0;

    /** The muted look; the creator sets it from the note's `isMute`. */
    bool isMuted = false;

    /** Set by the grid when it has put this note's picture into its own frame: the
        button's next paint, in the same pass, then draws nothing. */
    bool isPaintedByGrid = false;

    /** The picture moved by a copy-drag; a child of the grid while shown. Made on first
        use (a grid holds thousands of buttons and few are ever copy-dragged), at the
        button's bounds. */
    juce::ImageComponent& ghost();

    /** The copy-drag picture if it has been made, else null. */
    juce::ImageComponent* findGhost() const noexcept { return dragGhost.get(); }

    /** The key (0..127) at which the ghost lies. */
    juce::int32 ghostKey = 0;

    /** A copy-drag step happened since the last mouse-down. */
    bool isCopyDragged = false;

    /** The lists of the curve editor, kept with the note. */
    struct CurveLists
    {
        /** Control points (curve-editor panel pixels, the markers' top-left corners) of the
            note's pitch-bend (14), modulation (1), pan (10) and volume (7) curves. */
        juce::Array<juce::Point<int>> pitchBendPoints, modulationPoints, panPoints, volumePoints;

        /** The normalised curves (x and y 0..1) computed from those points by the curve editor. */
        juce::Array<juce::Point<float>> pitchBendCurve, modulationCurve, panCurve, volumeCurve;

        /** Lists kept for the curve editor, which empties them on every apply. */
        juce::Array<juce::Point<int>> extraPoints;
        juce::Array<juce::Point<float>> extraCurve;

        /** The control points of a curve type (config::midi::MidiControlType), or null
            for a value that is not one. */
        juce::Array<juce::Point<int>>* pointsOf (int type) noexcept;
        const juce::Array<juce::Point<int>>* pointsOf (int type) const noexcept;

        /** The sampled curve of a curve type, or null for a value that is not one. */
        juce::Array<juce::Point<float>>* curveOf (int type) noexcept;
        const juce::Array<juce::Point<float>>* curveOf (int type) const noexcept;
    };

    /** The curve lists, made empty on first use: most notes never get a curve. */
    CurveLists& curves();

    /** The curve lists if they have been made, else null. */
    const CurveLists* findCurves() const noexcept { return curveLists.get(); }

    /** Controller type last edited in the curve editor. */
    juce::int32 curveType = 14;

    /** The curve editor's pitch range kept with the note. */
    juce::int32 curveSettingA = 12;

    /** The curve editor's grid setting kept with the note. */
    juce::int32 curveSettingB = 8;


    /** The channel filter hides this note's channel: grey look, every mouse event ignored. */
    bool isFilteredOut = false;

    /** The current drag edits an edge or the velocity. */
    bool isEditDrag = false;

    /** The current drag moves (or copy-drags) the note. */
    bool isMoveDrag = false;

    /** Minimum width of an edited note at horizontal zoom 1, in pixels; refreshed from the
        grid at each edge or velocity step. */
    float minimumWidthFactor = 3.75f;

    /** Mouse position in grid pixels at the previous mouse-down or drag step. */
    juce::Point<int> lastDragPoint;

    /** Mouse position in grid pixels at the current drag step. */
    juce::Point<int> currentDragPoint;

    /** The drag chosen by mouse-down: 0 velocity, 1 left edge, 2 right edge, 3 move. */
    juce::int32 dragMode = 3;

    /** The cursor zone shown: 0 velocity, 1 edge, 3 elsewhere; starts at none (−1). */
    juce::int32 hoverZone = -1;

    //==============================================================================
    // juce::Component
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void resized() override;

    // juce::Button
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    //==============================================================================
    /** The note's finished picture at its size: the stored one, or painted now and stored
        when the picture budget allows (else kept in `unstored`). Valid until the next
        picture is stored or this button is destroyed. */
    const juce::Image& getPicture (juce::Image& unstored);

    /** Paints the note into `g`, within the local bounds, glyph by glyph: paintButton's
        work without the stored picture, and the pixels every stored picture holds. */
    void paintNote (juce::Graphics& g);

private:
    /** Where NotePictureCache last found this button's picture. Declared right after
        `hoverZone`, where the layout had room: a grid holds thousands of buttons. */
    int pictureSlot = -1;

    //==============================================================================
    // Drag steps
    void moveStep (const juce::MouseEvent& e, juce::Point<int> p, int dx, int dy, double ticksPerPixel);
    void copyDragStep (const juce::MouseEvent& e, juce::Point<int> p, int dx, int dy);
    void editStep (const juce::MouseEvent& e, juce::Point<int> p, int dx, double ticksPerPixel);

    /** Trims or deletes one unselected button of the same channel and key that `area`
        overlaps. `storeRect` also stores the other button's new rectangle as its `noteRect`. */
    void resolveOverlap (juce::Rectangle<int> area, double ticksPerPixel, bool storeRect);

    /** Ends a gesture without reporting: drag flags cleared, ghost hidden on the button. */
    void resetGesture();

    juce::Point<int> toGridPoint (const juce::MouseEvent& e) const;
    juce::Rectangle<int> gridBounds() const;
    float horizontalZoom() const;
    float verticalZoom() const;

    //==============================================================================
    std::unique_ptr<juce::ImageComponent> dragGhost;
    std::unique_ptr<CurveLists> curveLists;

    // Painting
    bool hasCurveMarker() const;


    /** Paints the note into `picture` (the note's size, RGB) without drawing glyphs: the
        shapes are written as pixels and the name is copied from NoteNameStamps. False,
        with `picture` untouched, for a note this cannot paint the same as paintNote (a
        curve marker, a velocity text, a cut name that ends with an ellipsis). */
    bool paintWithStamps (juce::Image& picture);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteButton)
};
