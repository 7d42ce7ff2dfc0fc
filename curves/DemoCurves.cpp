/*
 * Supplies the marker positions of ready-made curves, looked up by the id of a demo button.
 * demoCurvePoints compares the given id with those demoButtonId builds for each row and index, and
 * the index found picks the list from topRow or bottomRow. The lists are fixed chains in the form
 * sampleChain reads, with anchors at even indexes; toArray copies the chosen one, so the caller
 * gets an array of its own.
 */
#include "curves/DemoCurves.h"

#include "core/ConfigMidi.h"

#include <array>
#include <initializer_list>

namespace curves
{
namespace
{
using Points = std::initializer_list<juce::Point<int>>;

// Like the other lists here, this one has an odd number of points and ends with three equal ones.
// sampleChain stops just short of the chain's end, so a last segment that is a single spot lets
// the curve still reach its end point. With an even count the last point would be left out.
const Points flatLine { { -5, 121 }, { 43, 121 }, { 80, 121 }, { 120, 121 }, { 379, 121 }, { 379, 121 }, { 379, 121 } };

const Points flatLineForVolume { { -5, 70 }, { 30, 70 }, { 60, 70 }, { 90, 70 }, { 379, 70 }, { 379, 70 }, { 379, 70 } };

// The place in the array is the index in the button id, so moving an entry gives its curve to
// another button. Too few entries would still compile and leave empty lists at the end.
const std::array<Points, demoButtonsPerRow> topRow {
    flatLine,
    // rise, fall, dip and hold, release
    Points { { -5, 121 }, { 4, 6 }, { 43, -5 }, { 64, 5 }, { 72, 26 }, { 91, 58 }, { 235, 47 }, { 349, 58 },
             { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // rise, decay, hold, release
    Points { { -5, 121 }, { 19, 58 }, { 43, -5 }, { 76, 16 }, { 91, 26 }, { 170, 26 }, { 235, 26 }, { 316, 79 },
             { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // one peak, then flat
    Points { { -5, 121 }, { 19, 58 }, { 43, -5 }, { 66, 58 }, { 91, 121 }, { 187, 121 }, { 379, 121 },
             { 379, 121 }, { 379, 121 } },
    // rise and hold at the top
    Points { { -5, 121 }, { 19, 58 }, { 43, -5 }, { 91, -5 }, { 379, -5 }, { 379, 58 }, { 379, 121 },
             { 379, 121 }, { 379, 121 } },
    // three bumps from the top
    Points { { -5, 121 }, { 16, -5 }, { 43, -5 }, { 60, -5 }, { 66, 26 }, { 69, 47 }, { 91, 58 }, { 107, 58 },
             { 108, 16 }, { 130, -5 }, { 139, 37 }, { 139, 58 }, { 153, 58 }, { 165, 58 }, { 173, 37 },
             { 175, 16 }, { 187, 17 }, { 201, 16 }, { 202, 37 }, { 205, 58 }, { 224, 58 }, { 235, 58 },
             { 235, 37 }, { 250, -5 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // rising staircase
    Points { { -5, 121 }, { 22, 121 }, { 43, 121 }, { 43, 100 }, { 43, 100 }, { 71, 100 }, { 91, 100 },
             { 91, 100 }, { 91, 79 }, { 92, 79 }, { 139, 79 }, { 139, 79 }, { 139, 68 }, { 161, 68 },
             { 187, 68 }, { 187, 68 }, { 187, 47 }, { 187, 47 }, { 235, 47 }, { 235, 47 }, { 235, 26 },
             { 235, 26 }, { 283, 26 }, { 283, 26 }, { 283, 5 }, { 283, 5 }, { 331, 5 }, { 331, 5 },
             { 331, -5 }, { 331, -5 }, { 379, -5 }, { 379, -5 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
};

// A jump is a segment whose three points share one x: in the sawtooth (91, 121) (91, 121) (91, -5)
// goes straight up, and (91, -5) (91, -5) (187, 121) is the ramp after it.
const std::array<Points, demoButtonsPerRow> bottomRow {
    // sawtooth, four falling ramps
    Points { { -5, 121 }, { -5, -5 }, { -5, -5 }, { -5, -5 }, { 91, 121 }, { 91, 121 }, { 91, -5 }, { 91, -5 },
             { 187, 121 }, { 187, 121 }, { 187, -5 }, { 187, -5 }, { 283, 121 }, { 283, 121 }, { 283, -5 },
             { 283, -5 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // square wave, two periods
    Points { { -5, 121 }, { -5, -5 }, { -5, -5 }, { -5, -5 }, { 91, -5 }, { 91, -5 }, { 91, 121 }, { 91, 121 },
             { 187, 121 }, { 187, 121 }, { 187, -5 }, { 187, -5 }, { 283, -5 }, { 283, -5 }, { 283, 121 },
             { 283, 121 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // one sine period
    Points { { -5, 121 }, { 43, -5 }, { 91, -5 }, { 139, -5 }, { 188, 117 }, { 235, 247 }, { 283, 247 },
             { 331, 247 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // up, smooth fall to the bottom, back to the middle
    Points { { -5, 121 }, { -5, 121 }, { 91, -5 }, { 283, 247 }, { 283, 247 }, { 379, 121 }, { 379, 121 },
             { 379, 121 }, { 379, 121 } },
    // vibrato around the middle, four periods
    Points { { -5, 121 }, { 7, 110 }, { 20, 110 }, { 34, 110 }, { 43, 119 }, { 54, 131 }, { 66, 132 },
             { 79, 132 }, { 90, 118 }, { 102, 109 }, { 115, 109 }, { 129, 109 }, { 138, 118 }, { 149, 130 },
             { 161, 131 }, { 174, 131 }, { 185, 120 }, { 197, 111 }, { 210, 111 }, { 224, 111 }, { 233, 120 },
             { 244, 132 }, { 256, 133 }, { 269, 133 }, { 283, 117 }, { 295, 108 }, { 308, 108 }, { 322, 108 },
             { 331, 117 }, { 342, 129 }, { 354, 130 }, { 367, 130 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // jump to the top, straight fall to the middle
    Points { { -5, 121 }, { -5, 121 }, { -5, -5 }, { -5, -5 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
    // straight rise to the top, drop at the end
    Points { { -5, 121 }, { -5, 121 }, { 379, -5 }, { 379, 121 }, { 379, 121 }, { 379, 121 }, { 379, 121 } },
};

juce::Array<juce::Point<int>> toArray (const Points& points)
{
    juce::Array<juce::Point<int>> result;
    result.ensureStorageAllocated ((int) points.size());

    for (const auto& p : points)
        result.add (p);

    return result;
}
} // namespace

// The rows differ by one underscore: index 3 gives splineDemoImgButtom_3 at the top and
// splineDemoImgButtom__3 at the bottom. demoCurvePoints matches these strings exactly.
juce::String demoButtonId (bool bottomRow, int index)
{
    return juce::String (bottomRow ? "splineDemoImgButtom__" : "splineDemoImgButtom_") + juce::String (index);
}

juce::Array<juce::Point<int>> demoCurvePoints (const juce::String& buttonId, int controlType)
{
    for (int i = 0; i < demoButtonsPerRow; ++i)
    {
        if (buttonId == demoButtonId (false, i))
        {
            // Only the first top button depends on the controller: for volume its flat line lies
            // at y = 70 instead of 121, higher on the panel.
            if (i == 0 && controlType == config::midi::Volume)
                return toArray (flatLineForVolume);

            return toArray (topRow[(size_t) i]);
        }

        if (buttonId == demoButtonId (true, i))
            return toArray (bottomRow[(size_t) i]);
    }

    // An id of neither row gives no points, from which sampleChain makes no samples.
    return {};
}
} // namespace curves
