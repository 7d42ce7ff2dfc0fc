/*
 * Checks a panel that edits a curve by dragging, from its mathematics to its pixels. The fixture
 * puts the panel, hidden, inside a larger host, so position, visibility and mouse input can be
 * tested without a window. Where a drag starts decides its effect: inside the plot it changes the
 * curve value, in the title band it moves the panel. The last test paints one frame and looks for
 * the curve at the spot the same formula predicts.
 */
#include "dialogs/OffsetCurve.h"
#include "dialogs/eCurvePanel.h"

#include "tests/dialogs/DialogTestSupport.h"
#include "tests/pianoroll/ViewTestEvents.h"

#include <gtest/gtest.h>

using ViewTestEvents::mouseAt;

namespace
{
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
}

class eCurvePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.setSize (1000, 800);
        // addChildComponent leaves the panel hidden, which the timer test needs for its first
        // check.
        host.addChildComponent (panel);
        panel.setBounds (200, 100, 300, 370);
    }

    /** A press at `from` and one drag event at `to`, in the panel's pixels. */
    void dragOnce (juce::Point<float> from, juce::Point<float> to)
    {
        // The press position stays `from` in all three events, so the panel can measure the drag
        // from its start.
        panel.mouseDown (mouseAt (panel, from, from, left));
        panel.mouseDrag (mouseAt (panel, to, from, left));
        panel.mouseUp (mouseAt (panel, to, from, left));
    }

    juce::Component host;
    eCurvePanel panel;
};

TEST_F (eCurvePanelTest, StartsNearlyStraight)
{
    EXPECT_FLOAT_EQ (panel.curveValue, 0.01f);
    EXPECT_EQ (panel.sampleCount, 100);
    ASSERT_EQ (panel.samplePositions.size(), 100);
    // Positions are index / 100, so the last sample stops at 0.99 and does not reach 1.
    EXPECT_FLOAT_EQ (panel.samplePositions[99], 0.99f);

    // The exponent is the curve value divided by e: 0.01 / 2.718 = 0.0037.
    EXPECT_NEAR (offsetCurve::exponentOf (panel.curveValue, panel.curveMin, panel.curveMax), 0.0037, 0.0001);
    EXPECT_LT (offsetCurve::weight (0.5, panel.curveValue, panel.curveMin, panel.curveMax), 1.0);
    EXPECT_DOUBLE_EQ (offsetCurve::weight (0.5, 0.0f, -2.5f, 11.0f), 1.0);
    // 50 is limited to 11 before the division by e, so the exponent is about 4.05. The value 0
    // above gives exponent 0 and so weight 1.
    EXPECT_DOUBLE_EQ (offsetCurve::weight (0.5, 50.0f, -2.5f, 11.0f), std::pow (0.5, 11.0 / juce::MathConstants<double>::euler));
    EXPECT_EQ (offsetCurve::plotArea (300, 370, 30, 40), juce::Rectangle<int> (3, 33, 294, 294));
    // The height is 60 - 30 - 40 - 6 = -16, which is held at 0; at 370 the same sum gives 294.
    EXPECT_EQ (offsetCurve::plotArea (300, 60, 30, 40), juce::Rectangle<int> (3, 33, 294, 0));
}

TEST_F (eCurvePanelTest, DragInThePlotAdjustsAndNeverMovesThePanel)
{
    struct Case
    {
        float start, dx, dy, expected;
        const char* why;
    };

    // The step is the larger drag component / 294 * 0.1 for a positive value: -147 gives -0.05, so
    // 1.0 becomes 0.95. A value already outside the limits is not pulled back to them, it only
    // refuses to go further out.
    const Case cases[] {
        { 1.0f, 294.0f, 0.0f, 1.1f, "a plot width to the right adds 0.1 to a positive value" },
        { 0.0f, -294.0f, 0.0f, -0.05f, "to the left at 0 subtracts 0.05" },
        { 1.0f, 10.0f, -147.0f, 0.95f, "the larger component counts: up lowers" },
        { 11.5f, 294.0f, 0.0f, 11.5f, "past the upper limit, no further" },
        { 11.5f, -294.0f, 0.0f, 11.4f, "but back down" },
        { -2.6f, -294.0f, 0.0f, -2.6f, "past the lower limit, no further" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        panel.curveValue = c.start;
        dragOnce ({ 150.0f, 150.0f }, { 150.0f + c.dx, 150.0f + c.dy });
        EXPECT_NEAR (panel.curveValue, c.expected, 1e-5);
        EXPECT_EQ (panel.getPosition(), juce::Point<int> (200, 100));
        EXPECT_FALSE (panel.isAdjusting);
    }

    // A drag that begins in the title band moves the panel.
    const auto value = panel.curveValue;
    // y = 10 lies in the 30-pixel title band, and the panel moves by the drag's (20, 10).
    dragOnce ({ 150.0f, 10.0f }, { 170.0f, 20.0f });
    EXPECT_EQ (panel.getPosition(), juce::Point<int> (220, 110));
    EXPECT_FLOAT_EQ (panel.curveValue, value);
}

TEST_F (eCurvePanelTest, TimerRunsOnlyWhileShown)
{
    panel.startCurveTimer();
    EXPECT_FALSE (panel.isCurveTimerRunning()) << "a hidden panel does not animate";

    panel.setVisible (true);
    panel.startCurveTimer();
    EXPECT_TRUE (panel.isCurveTimerRunning());

    panel.setVisible (false);
    EXPECT_FALSE (panel.isCurveTimerRunning()) << "hiding by any path stops it";

    panel.setVisible (true);
    panel.startCurveTimer();
    panel.closeDialog();
    EXPECT_FALSE (panel.isCurveTimerRunning());
}

TEST_F (eCurvePanelTest, PlotShowsTheCurveBelowTheReference)
{
    panel.curveValue = 8.0f;
    panel.markerIndex = 10;
    const auto image = DialogTestSupport::render (panel);
    DialogTestSupport::saveScreenshot (image, "offset_curve");

    // Plot (3, 33, 294, 294): at x = 0.5 the reference line is at the middle and a curve
    // with exponent 8 / e lies far below it (y = H − W · 0.5 · 0.5^2.94).
    const auto plotX = 3 + 147;
    // The exponent is 8 / e = 2.94 and 0.5^2.94 = 0.13, so the curve is 294 * 0.5 * 0.13 = 19
    // pixels above the plot's bottom, at y = 308.
    const auto curveY = 33 + 294 - (int) (294 * 0.5 * std::pow (0.5, 8.0 / juce::MathConstants<double>::euler));
    const auto onCurve = image.getPixelAt (plotX, curveY);
    EXPECT_GT (onCurve.getRed(), 200);
    EXPECT_GT (onCurve.getGreen(), 100);
    EXPECT_LT (onCurve.getBlue(), 80);

    // On the straight line height equals distance from the left: x = 170 is 167 pixels into the
    // plot, so y = 327 - 167.
    const auto onReference = image.getPixelAt (plotX + 20, 33 + 294 - 167);
    EXPECT_NEAR (onReference.getRed(), onReference.getBlue(), 10) << "the grey straight line";
    EXPECT_GT (onReference.getRed(), 60);

    // The timer was not started here, so the single painting itself advances the marker.
    EXPECT_EQ (panel.markerIndex, 11) << "each frame moves the marker on";
}
