/*
 * Checks the play-time text and the monitor that draws it beside a pulsing REC label. The
 * formatting test compares strings; the pixel tests paint the monitor into an image and search
 * regions of it by colour. While recording, each paint moves blinkAlpha one step, so paints have
 * to be counted, and an extra call to paintOnce shifts the expected phase.
 */
#include "slicer/PlayTimeText.h"
#include "slicer/RunTimeMonitor.h"
#include "tests/RealWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace
{
TEST (RunTimeMonitorTest, PlayTimeReadsMinutesSecondsMilliseconds)
{
    struct Case
    {
        const char* why;
        double seconds;
        const char* text;
    };

    // The time is read as whole milliseconds: 75.5 s is 75500 ms, or 1 min, 15 s and 500 ms. Too
    // large a value stops at the largest int, 2147483647 ms, which reads 35791 min, 23 s and 647
    // ms.
    const std::array cases {
        Case { "start", 0.0, "00:00:000" },
        Case { "75.5 s", 75.5, "01:15:500" },
        Case { "an hour is not wrapped into hours", 3600.0, "60:00:000" },
        Case { "below a millisecond", 0.0005, "00:00:000" },
        Case { "milliseconds truncated", 1.9999, "00:01:999" },
        Case { "over 100 minutes", 6000.25, "100:00:250" },
        Case { "negative reads as 0", -3.0, "00:00:000" },
        Case { "NaN reads as 0", std::numeric_limits<double>::quiet_NaN(), "00:00:000" },
        Case { "beyond an int of ms", 1.0e12, "35791:23:647" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (playTimeText::formatPlayTime (c.seconds), c.text);
    }

    // The first number is padded to three digits and the last to two, while the middle one stays
    // as it is.
    EXPECT_EQ (playTimeText::formatPlayPosition (12, 3, 7), "012:3:07");
    EXPECT_EQ (juce::String (playTimeText::initialTimeText), playTimeText::formatPlayTime (0.0));
}

//==============================================================================
/** A monitor 600 × 30 rendered on a dark background, as the top panel shows it. */
class MonitorPixels : public ::testing::Test
{
protected:
    MonitorPixels() { monitor.setBounds (0, 0, 600, 30); }

    juce::Image paintOnce()
    {
        juce::Image image (juce::Image::ARGB, monitor.getWidth(), monitor.getHeight(), true);
        juce::Graphics g (image);
        // On black, a label drawn with less opacity gives a weaker red, which is what recRed
        // measures.
        g.fillAll (juce::Colours::black);
        monitor.paintEntireComponent (g, false);
        return image;
    }

    /** The strongest red among the pixels where only the REC label can be. */
    static int recRed (const juce::Image& image)
    {
        auto strongest = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 2; x < RunTimeMonitor::positionTextX - 2; ++x)
                if (const auto p = image.getPixelAt (x, y); p.getGreen() < 40 && p.getBlue() < 40)
                    strongest = std::max (strongest, (int) p.getRed());
        return strongest;
    }

    // Looks at columns from fromX up to but not including toX, cut off at the image width.
    static bool hasInk (const juce::Image& image, int fromX, int toX, std::function<bool (juce::Colour)> isInk)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = fromX; x < std::min (toX, image.getWidth()); ++x)
                if (isInk (image.getPixelAt (x, y)))
                    return true;
        return false;
    }

    RunTimeMonitor monitor;
};

TEST_F (MonitorPixels, RecPulsesOneStepPerPaintWhileRecording)
{
    auto recording = true;
    monitor.isRecRecording = [&recording] { return recording; };

    monitor.timeText = playTimeText::formatPlayTime (75.5);
    monitor.positionText = playTimeText::formatPlayPosition (12, 3, 7);

    std::vector<float> alphas;
    std::vector<int> reds;
    for (int i = 0; i < 32; ++i)
    {
        // The step is taken during the paint, before blinkAlpha is read: from 0.6 the first paint
        // gives 0.63 and paint 12 gives 0.99.
        const auto image = paintOnce();
        alphas.push_back (monitor.blinkAlpha);
        reds.push_back (recRed (image));

        if (i == 13)
            RealWindow::savePng (image, "/tmp/korvanta-run-time-monitor.png");
    }

    // Up from 0.63 by 0.03 to 1.0, down to just under 0.6, then up again.
    for (int i = 0; i < 13; ++i)
        EXPECT_NEAR (alphas[(size_t) i], 0.63f + 0.03f * (float) i, 1.0e-4f) << "paint " << i;
    // 0.99 + 0.03 would pass 1, so the value stops at 1.0 and turns.
    EXPECT_FLOAT_EQ (alphas[13], 1.0f);
    for (int i = 14; i < 28; ++i)
        EXPECT_NEAR (alphas[(size_t) i], 1.0f - 0.03f * (float) (i - 13), 1.0e-4f) << "paint " << i;
    // Fourteen steps down from 1.0 give 0.58, the first value under 0.6, and there it turns again.
    EXPECT_LT (alphas[27], 0.6f);
    EXPECT_NEAR (alphas[28], alphas[27] + 0.03f, 1.0e-4f) << "rising again";
    EXPECT_GT (alphas[29], alphas[28]);

    EXPECT_GT (reds[13], reds[0]) << "the label is brightest at full opacity";
    EXPECT_GT (reds[13], reds[27]);
    EXPECT_GT (reds[27], 100) << "and always visible";

    // Stopping keeps the phase; nothing red is drawn meanwhile.
    recording = false;
    // After 32 paints the value stands near 0.70 and is rising, so the next recording paint gives
    // about 0.73.
    const auto kept = monitor.blinkAlpha;
    EXPECT_EQ (recRed (paintOnce()), 0);
    EXPECT_EQ (monitor.blinkAlpha, kept);

    recording = true;
    paintOnce();
    EXPECT_NEAR (monitor.blinkAlpha, kept + 0.03f, 1.0e-4f) << "resumes where it stopped";
}

TEST_F (MonitorPixels, UnboundRecorderCountsAsNotRecording)
{
    // isRecRecording is left empty here, and painting has to cope with that.
    EXPECT_EQ (recRed (paintOnce()), 0);
    EXPECT_EQ (monitor.blinkAlpha, 0.6f);
}

TEST_F (MonitorPixels, TextsStandAtTheirColumnsAndVanishOnANarrowMonitor)
{
    // Both inks are matched by thresholds, since antialiased glyph edges blend with the black
    // behind them.
    const auto white = [] (juce::Colour c) { return c.getBrightness() > 0.8f && c.getSaturation() < 0.1f; };
    const auto green = [] (juce::Colour c) { return c.getGreen() > 60 && c.getRed() < 30 && c.getBlue() < 30; };

    auto image = paintOnce();
    EXPECT_FALSE (hasInk (image, 0, RunTimeMonitor::positionTextX, white)) << "nothing left of the position";
    EXPECT_TRUE (hasInk (image, RunTimeMonitor::positionTextX, RunTimeMonitor::timeTextX, white));
    EXPECT_TRUE (hasInk (image, RunTimeMonitor::timeTextX, 600, green));

    monitor.setBounds (0, 0, 330, 30);
    image = paintOnce();
    EXPECT_FALSE (hasInk (image, 0, 330, white));
    EXPECT_FALSE (hasInk (image, 0, 330, green));
}
} // namespace
