#pragma once

#include "pianoroll/GridGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

/**
    Paints the note grid's rows (key shading, key-match scale rows, voice-part ranges, the
    E/B separators) and its bar, beat and step lines.

    Everything that depends only on the zoom and the settings (row spans, the ordered list
    of time lines, the row colours) is computed once and kept until one of them changes, so
    a paint only fills what falls inside the clip region. When nothing lies under the rows
    (no background picture), each row colour is pre-blended over white and filled opaque
    in one pass instead of white plus translucent layers.

    The note grid owns one. Message thread only.
*/
class GridBackgroundPainter final
{
public:
    /** Number of voice parts that can show their key range. */
    static constexpr int numVoiceParts = 4;

    /** What one paint draws; the grid fills it from its members and slots. */
    struct State
    {
        float zoomX = 2.0f;
        float zoomY = 1.0f;
        int numerator = 4;
        int barsPerClip = 1;
        float quantizeFraction = 0.0625f;
        int gridWidth = 0;                  /**< lines at or right of this never show */
        bool keyMatchEnabled = false;
        int keyMatchKeyId = 0;
        int keyMatchModeId = 0;
        juce::Array<int> scale;             /**< the key-match scale's intervals */
        juce::Array<int> blackKeyClasses;
        /** Key ranges (start inclusive, end exclusive) of the voice parts that are shown. */
        std::array<std::optional<juce::Range<int>>, numVoiceParts> voiceRanges;
        bool hasBackgroundPicture = false;  /**< something other than white lies under the rows */
    };

    GridBackgroundPainter() = default;

    /** Paints rows and time lines over `visibleArea` (grid pixels), touching only what lies
        inside the graphics context's clip region. */
    void paint (juce::Graphics& g, const State& state, juce::Rectangle<int> visibleArea);

    /** Writes what paint() would paint over `area` with no background picture straight
        into `pixels`, whose (0, 0) is the area's top-left and which is at least as large.
        Each distinct row colour's line (time lines included) is made once and copied to
        the other rows of that colour. False, with nothing written, when the rows do not
        reach the area's top (paint() would leave pixels there untouched). */
    bool renderOpaque (juce::Image::BitmapData& pixels, const State& state, juce::Rectangle<int> area);

    /** The colour of a time line kind. */
    static juce::Colour colourFor (pianoroll::TimeLineKind kind);

    /** The colour of a voice part's range (part 0..3), before its 0.5 opacity. */
    static juce::Colour voicePartColour (int part);

    /** Time lines currently cached (computed on demand for `state`). */
    const std::vector<pianoroll::TimeLine>& getTimeLines (const State& state);

private:
    void paintRows (juce::Graphics& g, const State& state, juce::Rectangle<int> area);
    void paintTimeLines (juce::Graphics& g, const State& state, juce::Rectangle<int> area);

    /** The opaque colours of one key's row: its fill and, for rows with a separator, the
        colour of the separator line at its top. */
    struct OpaqueRow
    {
        juce::Colour fill, separator;
    };

    OpaqueRow opaqueRowColours (const State& state, const std::array<pianoroll::RowShade, 12>& shades, int key) const;
    void updateRowSpans (float zoomY);

    // Scratch of renderOpaque, kept to avoid allocating per frame.
    std::vector<juce::Colour> rowColourAt;
    std::vector<std::optional<juce::Colour>> lineColourAt;
    std::vector<std::pair<juce::uint32, int>> writtenLines;

    // Row cache: spans for one vertical zoom.
    float cachedZoomY = -1.0f;
    std::array<pianoroll::RowSpan, config::gridLayout::numKeys> rowSpans {};

    // Time-line cache: one settings tuple.
    std::optional<pianoroll::TimeLineSettings> cachedLineSettings;
    std::vector<pianoroll::TimeLine> timeLines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridBackgroundPainter)
};
