#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    Where the notes of a phrase sit on a phrase pad's small staff, and which signs go with
    them. Pure arithmetic on pixels and pitch offsets, so the notation rules can be checked
    without a window; phrasePad2 and phraseStaffNote call these when they lay out and paint.

    Pitch offsets count semitones from the phrase's reference note, which the staff treats
    as the note A. Two layouts exist: the staff layout for phrases whose offsets span fewer
    than `wideRangeSemitones`, and a free "wide" layout that scatters heads over the pad's
    height for wider phrases.
*/
namespace StaffLayout
{
//==============================================================================
/** Offsets spanning this many semitones or more use the wide layout. */
inline constexpr int wideRangeSemitones = 20;

/** Number of glyph cells in the embedded rest strip: whole down to sixty-fourth rest. */
inline constexpr int restGlyphCells = 7;

/** Rests shorter than this note value (a sixteenth) draw nothing. */
inline constexpr float shortestDrawnRest = 0.0625f;

/** Size of a rest's box on the staff. */
inline constexpr int restWidthPx = 11;
inline constexpr int restHeightPx = 22;

/** The rest strip's cell for a rest of that note value, and whether it carries a dot. */
struct RestGlyph
{
    int cell = 0;
    bool dotted = false;
};

/** The glyph for a rest of `length` whole notes. Lengths are compared for exact equality
    with the single-precision values the phrase text gives; any unlisted length gives the
    whole-rest cell without a dot. */
RestGlyph restGlyphFor (float length) noexcept;

//==============================================================================
/** Staff steps (lines and spaces) of a pitch offset from the reference: positive above,
    negative below. Above the reference a sharp shares the step of the letter below it;
    below, a flat shares the step of the letter above. */
int diatonicSteps (int pitchOffset) noexcept;

/** "#", "b" or an empty text: the accidental drawn before a head at that offset. */
juce::String accidentalFor (int pitchOffset);

/** The ledger line a head needs: none, one along its bottom edge or one through it. */
enum class Ledger
{
    none,
    belowHead,
    throughHead
};

Ledger ledgerFor (int pitchOffset) noexcept;

//==============================================================================
/** What the layout needs to know of a pad and of its phrase. */
struct PadGeometry
{
    int widthPx = 0;
    int heightPx = 0;
    int modelID = 0;               /**< 0 a phrase (two columns), else a figure (one) */
    int minPitchOffset = 0;
    int maxPitchOffset = 0;
    juce::int64 totalTicks = 0;    /**< start plus duration of the phrase's last item */
    bool hasStaffNotes = false;
    int lineCount = 5;
    int noteHeadWidth = 7;
    int noteHeadHeight = 4;
};

/** Pad columns: 2 for a phrase, 1 for a figure. */
int columnsFor (int modelID) noexcept;

/** Distance between staff lines for a pad of that height. */
int lineSpacingFor (int heightPx, int lineCount) noexcept;

/** True when the phrase's offsets span the wide layout's range. */
bool usesWideLayout (int minPitchOffset, int maxPitchOffset) noexcept;

/** The top of a head at offset 0 in the staff layout; phrases that reach an octave below
    the reference without going far above it move up four head heights. */
float referenceY (const PadGeometry& pad) noexcept;

/** The bounds of a staff note on its pad; nothing when the layout leaves its bounds as
    they are (a rest in the wide layout). A zero `totalTicks` places everything at x 0. */
std::optional<juce::Rectangle<int>> placeNote (const PadGeometry& pad, const MidiNote_Phrase& note);

//==============================================================================
/** Width of a note's duration bar in pixels, before it is clipped at the pad's edge; 0 when
    the note is no longer than the phrase's shortest note or nothing can be divided. */
int durationBarWidth (int padWidthPx, int modelID, float length, float minLength, float totalLength) noexcept;

/** Where a slur or glissando arc meets a head with these bounds. */
juce::Point<int> arcAnchor (juce::Rectangle<int> head) noexcept;

/** Where a triplet bracket meets a head with these bounds. */
juce::Point<int> bracketAnchor (juce::Rectangle<int> head) noexcept;
} // namespace StaffLayout
} // namespace ltPhrase
