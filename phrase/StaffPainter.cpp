/*
 * Paints the staff of a phrase pad and the notation around its heads, from data the caller passes
 * in on each call. drawStaffAndBarLines works from the pad's measurements alone, while
 * drawNotation runs four passes over the list of heads. The three curve passes share the caller's
 * path and each empties it first, so its former content is lost. Slurs and brackets find their
 * groups through walkRanges, whose callbacks open a subpath at the first head and complete it at
 * the last. Ranges and glissandi look forward by index, so the order of the heads decides what is
 * joined.
 */
#include "phrase/StaffPainter.h"

#include "core/ConfigDefaultTypeface.h"
#include "phrase/MidiNote_Phrase.h"
#include "phrase/StaffLayout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ltPhrase
{
namespace
{
constexpr int glissLiftPx = 13;
constexpr int slurLiftPx = 9;
constexpr int slurExtraLiftPx = 4;
constexpr int arcThicknessPx = 3;
constexpr int bracketLiftPx = 5;
constexpr int bracketCountBoxPx = 10;
constexpr float bracketFontHeight = 14.0f;
constexpr float accidentalFontHeight = 12.0f;
constexpr int barLineTopGapPx = 2;
constexpr int barLineBottomGapPx = 7;
// A total of 1.0 whole note stays under this, with room for float rounding, so it gets no bar
// line.
constexpr float tiedLengthThreshold = 1.1f;

using Head = StaffPainter::Head;

/** Index of the highest head (smallest y, first of equal ones) between two indices. */
int highestBetween (const juce::Array<Head>& heads, int a, int b)
{
    const int from = juce::jmin (a, b);
    const int to = juce::jmax (a, b);
    int best = from;

    // Both indices must lie in the array. The strict comparison keeps the earlier head on a tie:
    // tops at 40, 32 and 32 give the second head.
    for (int i = from + 1; i <= to; ++i)
        if (heads.getReference (i).bounds.getY() < heads.getReference (best).bounds.getY())
            best = i;

    return best;
}

/** A closed lens between two anchors: out along one curve and back along another, so
    filling it gives a curve a few pixels thick in the middle and pointed at the ends. */
void addLens (juce::Path& path, juce::Point<int> from, juce::Point<int> to, juce::Point<int> control)
{
    // The caller must already have started a subpath at `from`, because the first curve continues
    // from the path's current point. The two controls lie 3 px apart and the middle of a quadratic
    // curve moves half as far as its control, so the lens is 1.5 px thick at its widest.
    path.quadraticTo ((float) control.x, (float) (control.y - arcThicknessPx), (float) to.x, (float) to.y);
    path.quadraticTo ((float) control.x, (float) control.y, (float) from.x, (float) from.y);
}

int midpointX (juce::Point<int> start, juce::Point<int> end)
{
    // Holds for an end at or to the right of the start. Halving rounds down, so an odd distance
    // lands nearer the end: 10 and 31 give 31 - 10 = 21.
    return end.x - std::abs (end.x - start.x) / 2;
}

juce::Font notationFont (float height)
{
    return juce::Font (config::str_DefaultSansSerifTypefaceName, height, juce::Font::bold);
}

bool hasStatus (const Head& head, int status)
{
    // A head without a note matches no status, which lets walkRanges read the note's groupMark
    // once this returns true.
    return head.note != nullptr && head.note->status == status;
}
} // namespace

void StaffPainter::drawStaffAndBarLines (juce::Graphics& g, const Staff& staff)
{
    const int spacing = StaffLayout::lineSpacingFor (staff.heightPx, staff.lineCount);
    g.setColour (juce::Colours::black);

    if (staff.widthPx > 0)
        for (int i = 0; i < staff.lineCount; ++i)
            g.fillRect (0, staff.firstLineY + i * spacing, staff.widthPx, 1);

    const int columns = StaffLayout::columnsFor (staff.modelID);

    // Only model 0 gets bar lines; the staff lines above are drawn for every model.
    if (staff.modelID != 0 || staff.totalLength < tiedLengthThreshold)
        return;

    // With five lines, the first at 13 and a spacing of 8, the bar line fills y 15 up to 47, while
    // the last staff line lies at 45.
    const int top = staff.firstLineY + barLineTopGapPx;
    const int bottom = staff.lineCount * spacing + barLineBottomGapPx;
    // The column count divides the width, so it must not be 0. Bar lines fall between columns
    // only: two columns on 401 px give one line at x 200, and a single column gives none.
    const int columnWidth = staff.widthPx / columns;
    g.setColour (juce::Colours::grey);

    if (bottom > top)
        for (int i = 1; i < columns; ++i)
            g.fillRect (columnWidth * i, top, 1, bottom - top);
}

void StaffPainter::drawNotation (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch)
{
    // Set once for all four passes, since none of them chooses a colour of its own.
    g.setColour (juce::Colours::black);
    drawGlissandi (g, heads, scratch);
    drawSlurs (g, heads, scratch);
    drawBrackets (g, heads, scratch);
    drawLedgersAndAccidentals (g, heads);
}

void StaffPainter::drawGlissandi (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch)
{
    scratch.clear();

    for (int i = 0; i + 1 < heads.size(); ++i)
    {
        if (! hasStatus (heads.getReference (i), MidiNote_Phrase::glissTo))
            continue;

        // Joins the head to the next one that is not a rest, however many rests lie between. When
        // only rests follow, nothing is added.
        for (int j = i + 1; j < heads.size(); ++j)
        {
            if (heads.getReference (j).isRest)
                continue;

            const auto p1 = StaffLayout::arcAnchor (heads.getReference (i).bounds);
            const auto p2 = StaffLayout::arcAnchor (heads.getReference (j).bounds);
            // y grows downwards, so jmax picks the lower anchor: anchors at 40 and 30 put the
            // control at 40 - 13 = 27.
            const juce::Point<int> control { midpointX (p1, p2), juce::jmax (p1.y, p2.y) - glissLiftPx };
            scratch.startNewSubPath (p1.toFloat());
            addLens (scratch, p1, p2, control);
            break;
        }
    }

    if (! scratch.isEmpty())
        g.fillPath (scratch);
}

void StaffPainter::drawSlurs (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch)
{
    scratch.clear();

    walkRanges (heads, MidiNote_Phrase::Legato, MidiNote_Phrase::legatoFirst, MidiNote_Phrase::legatoLast,
                [&] (int first)
                { scratch.startNewSubPath (StaffLayout::arcAnchor (heads.getReference (first).bounds).toFloat()); },
                [&] (int first, int last)
                {
                    const auto start = StaffLayout::arcAnchor (heads.getReference (first).bounds);
                    const auto end = StaffLayout::arcAnchor (heads.getReference (last).bounds);
                    const int highest = highestBetween (heads, first, last);
                    juce::Point<int> control { midpointX (start, end), juce::jmax (start.y, end.y) - slurLiftPx };

                    // Only a head strictly inside the range moves the control, so that the slur
                    // bends towards the peak. Rests count as heads here, and an inner head level
                    // with the first one does not win, because ties go to the earlier index.
                    if (highest != first && highest != last)
                    {
                        const auto& top = heads.getReference (highest).bounds;
                        control = { top.getX() + top.getWidth() / 2, top.getY() - slurLiftPx };
                    }

                    // Applies to both cases. Without an inner peak, anchors at 40 and 44 give 44 -
                    // 9 - 4 = 31.
                    control.y -= slurExtraLiftPx;
                    addLens (scratch, start, end, control);
                });

    // A start that never met its end leaves only a move in the path, which isEmpty does not count,
    // so nothing is filled for it.
    if (! scratch.isEmpty())
        g.fillPath (scratch);
}

void StaffPainter::drawBrackets (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch)
{
    scratch.clear();

    walkRanges (heads, MidiNote_Phrase::Triplet, MidiNote_Phrase::tripletFirst, MidiNote_Phrase::tripletLast,
                [&] (int first)
                { scratch.startNewSubPath (StaffLayout::bracketAnchor (heads.getReference (first).bounds).toFloat()); },
                [&] (int first, int last)
                {
                    const auto start = StaffLayout::bracketAnchor (heads.getReference (first).bounds);
                    const auto end = StaffLayout::bracketAnchor (heads.getReference (last).bounds);
                    const int highest = highestBetween (heads, first, last);
                    // The horizontal stroke is placed from the higher anchor, or from the top of
                    // an inner head that rises above both end heads.
                    int top = juce::jmin (start.y, end.y);

                    if (highest != first && highest != last)
                        top = heads.getReference (highest).bounds.getY();

                    // Continues from the point onStart set at the first anchor: up, across, then
                    // down to the last anchor.
                    scratch.lineTo ((float) start.x, (float) (top - bracketLiftPx));
                    scratch.lineTo ((float) end.x, (float) (top - bracketLiftPx));
                    scratch.lineTo ((float) end.x, (float) end.y);
                    g.strokePath (scratch, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                    // Each bracket is stroked as soon as it ends, so the path is emptied here or
                    // the next bracket would stroke this one again.
                    scratch.clear();

                    g.setFont (notationFont (bracketFontHeight));
                    // The number is centred on the horizontal stroke: with top at 40 the stroke
                    // lies at y 35 and the box spans 30 to 40.
                    g.drawText (juce::String (bracketCount (heads, first, last)),
                                juce::Rectangle<int> (midpointX (start, end) - bracketCountBoxPx / 2, top - bracketCountBoxPx,
                                                      bracketCountBoxPx, bracketCountBoxPx),
                                juce::Justification::centred, false);
                });
}

void StaffPainter::walkRanges (const juce::Array<Head>& heads, int status, int startMark, int endMark,
                               const std::function<void (int)>& onStart, const std::function<void (int, int)>& onEnd)
{
    std::optional<int> startIndex;

    for (int i = 0; i < heads.size(); ++i)
    {
        const auto& head = heads.getReference (i);

        // Heads of another status inside a range are passed over and do not end it.
        if (! hasStatus (head, status))
            continue;

        if (head.note->groupMark == startMark)
        {
            onStart (i);
            // A second start before an end replaces the first. Starts at 1 and 3 with ends at 5
            // and 7 give one onEnd (3, 5); the end at 7 finds no start and is ignored.
            startIndex = i;
        }
        else if (head.note->groupMark == endMark && startIndex.has_value())
        {
            onEnd (*startIndex, i);
            startIndex.reset();
        }
    }
}

int StaffPainter::bracketCount (const juce::Array<Head>& heads, int startIndex, int endIndex)
{
    int count = 0;

    // Both bounds are clamped to the array, so outside callers may pass indices beyond it. A range
    // from 2 to 5 with one rest counts 3.
    for (int k = std::max (startIndex, 0); k <= endIndex && k < heads.size(); ++k)
        if (! heads.getReference (k).isRest)
            ++count;

    return count;
}

void StaffPainter::drawLedgersAndAccidentals (juce::Graphics& g, const juce::Array<Head>& heads)
{
    for (const auto& head : heads)
    {
        if (head.isRest || head.note == nullptr)
            continue;

        const auto& b = head.bounds;

        switch (StaffLayout::ledgerFor (head.note->pitchOffset))
        {
            case StaffLayout::Ledger::belowHead:
                // The line overhangs the head by 1 px on each side and sits on the first pixel row
                // beneath it.
                g.fillRect (b.getX() - 1, b.getBottom(), b.getWidth() + 2, 1);
                break;
            case StaffLayout::Ledger::throughHead:
                g.fillRect (b.getX() - 1, b.getY() + b.getHeight() - b.getHeight() / 2, b.getWidth() + 2, 1);
                break;
            case StaffLayout::Ledger::none:
                break;
        }
    }

    g.setFont (notationFont (accidentalFontHeight));

    for (const auto& head : heads)
    {
        if (head.isRest || head.note == nullptr)
            continue;

        const auto sign = StaffLayout::accidentalFor (head.note->pitchOffset);

        if (sign.isEmpty())
            continue;

        const auto& b = head.bounds;
        // The box ends at the head's centre and 1 px above its top, and the sign is aligned to its
        // right edge. For a head at (50, 40) sized 8 by 8 it spans x 44 to 54 and y 29 to 39.
        g.drawText (sign, juce::Rectangle<int> (b.getX() - (b.getWidth() + 2) / 2 - 1, b.getY() - b.getHeight() - 3,
                                                b.getWidth() + 2, b.getHeight() + 2),
                    juce::Justification::centredRight, false);
    }
}
} // namespace ltPhrase
