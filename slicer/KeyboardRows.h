#pragma once

#include "pianoroll/GridGeometry.h"

#include <juce_core/juce_core.h>

#include <vector>

/**
    Geometry of the keyboard column beside the note grid: one row per key, key 127 at the
    top, rows as high as the grid's rows so each key sits level with its grid row.

    Plain values in and out, so the layout is tested without a window; KeyBoardPanel paints
    what these return.
*/
namespace keyboardRows
{
/** Pitch classes of the black keys, in ascending order. */
juce::Array<int> blackKeyClasses();

/** How many voice parts (soprano, alto, tenor, bass) the four-part range setting has. */
static constexpr int numVoiceParts = 4;

/** The whole keyboard's height at a vertical zoom: trunc(zoomY · 2560), at least 0. */
int keyboardHeightForZoom (float zoomY) noexcept;

/** Font height of the octave labels: 8 up to zoom 0.3, 10 up to 0.5, else 14. */
float labelFontHeight (float zoomY) noexcept;

/** The octave label of a C, e.g. "C4 " for key 60 and "C-1 " for key 0 (trailing space
    kept so the right-aligned text stands off the edge); empty for every other key. */
juce::String octaveLabel (int key);

/** One key row as painted. */
struct KeyRow
{
    int key = 0;
    pianoroll::PixelBox row;        /**< the whole row, full keyboard width */
    bool isBlack = false;
    pianoroll::PixelBox face;       /**< the lighter face of a black key (empty for white keys) */
    bool hasSeparator = false;      /**< E and B rows: a line along their top edge */
    juce::String label;             /**< octave label of a C, else empty */
};

/** The row of one key on a keyboard `widthPx` wide: top trunc((127 − key) · 20 · zoomY) as
    the grid computes it, height trunc(20 · zoomY). A black key's face stands 3 px in from
    the left at y = trunc(((127 − key) · 20 + 3) · zoomY), 12 px narrower than the row and
    trunc(14 · zoomY) high. */
KeyRow rowForKey (int key, int widthPx, float zoomY);

/**
    The rows to paint for a view of the keyboard whose top is `visibleTopPx` (in keyboard
    pixels) and which is `visibleHeightPx` high, from key 127 down to key 0.

    A row is left out when it starts more than one row height above the view's top or ends
    more than one row height below its bottom, so only the rows in view plus a margin of
    about one row are painted, never all 128 at once on a zoomed-in keyboard.
*/
std::vector<KeyRow> visibleRows (int widthPx, float zoomY, int visibleTopPx, int visibleHeightPx);
} // namespace keyboardRows
