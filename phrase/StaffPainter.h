#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ltPhrase
{
struct MidiNote_Phrase;

/**
    Draws the notation around the heads of a phrase pad's staff: the staff lines and the
    bar line under the heads, and the glissando arcs, slurs, triplet brackets, ledger lines
    and accidentals over them. Stateless apart from the scratch path its caller lends;
    positions come from StaffLayout. Message thread only (it paints).
*/
class StaffPainter final
{
public:
    /** One staff note as the painter sees it: its bounds on the pad and its note. */
    struct Head
    {
        juce::Rectangle<int> bounds;
        const MidiNote_Phrase* note = nullptr;
        bool isRest = false;   /**< the staff note shows a rest glyph */
    };

    /** What the painter needs of the pad. */
    struct Staff
    {
        int widthPx = 0;
        int heightPx = 0;
        int modelID = 0;
        int lineCount = 5;
        int firstLineY = 13;
        float totalLength = 1.0f;   /**< the phrase's note values summed, in whole notes */
    };

    /** The staff lines, then the grey bar line between the columns of a phrase longer
        than a bar. */
    static void drawStaffAndBarLines (juce::Graphics& g, const Staff& staff);

    /** Arcs, slurs, brackets with their counts, ledger lines and accidentals, in black.
        `scratch` is emptied and refilled for each kind of curve. A range end with no
        start of its kind before it draws nothing. */
    static void drawNotation (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch);

    /** The number a triplet bracket shows: the heads from `startIndex` to `endIndex`
        (inclusive) that are not rests; 0 when the end lies before the start. */
    static int bracketCount (const juce::Array<Head>& heads, int startIndex, int endIndex);

private:
    static void drawGlissandi (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch);
    static void drawSlurs (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch);
    static void drawBrackets (juce::Graphics& g, const juce::Array<Head>& heads, juce::Path& scratch);
    static void drawLedgersAndAccidentals (juce::Graphics& g, const juce::Array<Head>& heads);

    /** Calls onStart at each start marker of a range kind and onEnd (start, end) at each
        end marker that has a start before it; an end consumes its start. */
    static void walkRanges (const juce::Array<Head>& heads, int status, int startMark, int endMark,
                            const std::function<void (int)>& onStart, const std::function<void (int, int)>& onEnd);

    StaffPainter() = delete;
};
} // namespace ltPhrase
