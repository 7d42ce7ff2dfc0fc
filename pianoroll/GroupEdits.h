#pragma once

#include "pianoroll/GridGeometry.h"

#include <vector>

namespace pianoroll
{
/**
    The arithmetic of the grid's group edits: one gesture step of the note a user drags is
    repeated on every other selected note. Each function decides the new values of one
    note and returns them; the grid applies them to the button and the clip note, reports
    them and takes the undo snapshot in one place.

    Pixel values are grid pixels; ticks are the clip's ticks; q and the zoom come from the
    grid's GridMapping.
*/

/** The kinds of group-edit step a note button reports. */
enum class GroupEditKind
{
    keyStep = 1,        /**< semitones */
    leftEdgeStep = 2,   /**< previous mouse x − current, pixels */
    rightEdgeStep = 3,  /**< previous mouse x − current, pixels */
    moveStep = 4,       /**< previous mouse x − current, pixels */
    velocityStep = 5,   /**< sender's old velocity − new velocity */
    ghostKeyStep = 6,   /**< +1, 0 or −1 */
    ghostXStep = 7,     /**< mouse distance from the press point, pixels */
    release = 8,
    copyDrop = 9,
    channel = 10        /**< a MIDI channel for the sender's note */
};

/** True for the kinds a grid acts on (1 to 10). */
bool isGroupEditKind (int kind) noexcept;

/** One selected note as a group-edit step sees it. */
struct GroupMember
{
    int noteId = 0;
    PixelBox bounds;          /**< the button's bounds in the grid */
    double startTick = 0.0;   /**< the button's own note */
    double endTick = 0.0;
    int key = 60;
    int velocity = 100;       /**< the button's shown velocity */
};

/** New values for one note; `changed` is false when the step leaves the note alone. */
struct GroupMemberEdit
{
    bool changed = false;
    PixelBox bounds;
    double startTick = 0.0;
    double endTick = 0.0;
    int key = 60;
    int velocity = 100;
};

/** Key step: key + semitones, limited to 0..127; y moves to the new row (x and size kept).
    A step of 0 changes nothing. */
GroupMemberEdit applyKeyStep (const GroupMember& member, double semitones,
                              const GridMapping& mapping, int rowHeight);

/** The smallest width an edge step may leave, in pixels at zoom 1: 1/128 of a whole note,
    ⌊ticksPerQuarter · 0.03125⌋ / q; 0 for an invalid mapping. */
float minimumEdgeWidth (int ticksPerQuarter, const GridMapping& mapping) noexcept;

/** Left-edge step: the right end stays, the width grows by `deltaPx`; applied only while the
    new width stays above the minimum width at the current zoom. */
GroupMemberEdit applyLeftEdgeStep (const GroupMember& member, double deltaPx,
                                   const GridMapping& mapping, int ticksPerQuarter);

/** Right-edge step: the left end stays, the width shrinks by `deltaPx`; applied only while
    the new width is at least the minimum width at the current zoom. */
GroupMemberEdit applyRightEdgeStep (const GroupMember& member, double deltaPx,
                                    const GridMapping& mapping, int ticksPerQuarter);

/** The tick change of a move step of `deltaPx` pixels (previous mouse x − current), as the
    dragged note applies it to itself: −deltaPx · q / zX. 0 for an invalid mapping. */
double moveStepTicks (double deltaPx, const GridMapping& mapping) noexcept;

/** Move step: the note moves by `tickChange` ticks (moveStepTicks, computed once for the
    whole group) and keeps its length; its box goes to the new start's x, keeping its size.
    Times are never re-derived from pixels, which at coarse zooms would move notes a tick
    less than the dragged one and shorten them. A note that would start before tick 0 is
    put at tick 0 keeping its length, so a group dragged left stops where its notes reach
    the start of the clip instead of getting negative times. */
GroupMemberEdit applyMoveStep (const GroupMember& member, double tickChange, const GridMapping& mapping);

/** Velocity step: velocity − `delta`, limited to 0..127. */
GroupMemberEdit applyVelocityStep (const GroupMember& member, double delta);

/** Copy-drag key step of a ghost: the new ghost key (limited to 0..127) and its row's y. */
struct GhostKeyResult
{
    int ghostKey = 60;
    int y = 0;
};
GhostKeyResult applyGhostKeyStep (int ghostKey, double step, float zoomY) noexcept;

/** Copy-drag x step of a ghost: max(button x + distance, 0). */
int ghostXForStep (int buttonX, double distancePx) noexcept;

/** The width in pixels at horizontal zoom 1 of 1/128 of a bar: 240 / barsPerClip · 1/128.
    Bars per clip below 1 count as 1. */
float minimumWidthFactor (int barsPerClip) noexcept;

//==============================================================================
/** A note button as the overlap search sees it. */
struct OverlapCandidate
{
    int key = 0;
    int channel = 1;
    PixelBox bounds;
};

/** Result of the overlap search. */
struct OverlapMatch
{
    int index = -1;              /**< index into the candidates, −1 when nothing overlaps */
    int overlapStart = 0;        /**< the overlapping pixel span */
    int overlapEnd = 0;
    bool otherEndsInside = true; /**< false when the found note reaches past the area's right end */
};

/** Tests one candidate: true when `other` has the same channel and key as `self` and its
    horizontal extent overlaps `area`; fills the span and the end flag of `outMatch` (not its
    index). Negative widths count as 0. */
bool matchOverlap (const OverlapCandidate& self, const PixelBox& area, const OverlapCandidate& other,
                   OverlapMatch& outMatch) noexcept;

/**
    The first candidate (list order) other than `selfIndex` with the same channel and key as
    `self` whose horizontal extent overlaps `area` (negative widths count as 0).
*/
OverlapMatch findOverlap (const std::vector<OverlapCandidate>& candidates, int selfIndex,
                          const OverlapCandidate& self, const PixelBox& area);

/** What an edited note's new rectangle does to an overlapped note of the same key. */
struct ConnectedTrim
{
    bool covered = false;  /**< the other note lies within the area: delete it */
    PixelBox bounds;       /**< otherwise its trimmed rectangle */
    double startTick = 0.0;
    double endTick = 0.0;
};

/** Trims `other` so it no longer overlaps `area`: the area covering its left part moves its
    start to the area's end, covering its right part moves its end to the area's start. */
ConnectedTrim computeConnectedTrim (const PixelBox& area, const PixelBox& other, const GridMapping& mapping);

/** Ticks of a copy dropped at a ghost's rectangle: start = x · q / zX, end = right · q / zX. */
struct TickSpan
{
    double startTick = 0.0;
    double endTick = 0.0;
};
TickSpan ticksForBox (const PixelBox& box, const GridMapping& mapping) noexcept;

/** Ticks of the copy a copy-drag drops at a ghost's rectangle (ticksForBox). A ghost of no
    width (its note is narrower than a pixel at this zoom) would give a copy of no length;
    the copy then keeps its source's length instead. Either way the copy is at least one
    tick long, so it always sounds. */
TickSpan copyDropTicks (const PixelBox& ghostBox, const GridMapping& mapping, double sourceLengthTicks) noexcept;

} // namespace pianoroll
