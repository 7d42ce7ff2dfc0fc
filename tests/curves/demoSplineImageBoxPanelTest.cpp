/*
 * Checks a strip of demo-curve buttons: the two picture rows, and the point list that a click
 * hands to onApplyPoints. Buttons are looked up by component id and clicked by calling onClick
 * directly, so no message loop has to run. A list goes out once getControllerType is bound as
 * well.
 */
#include "curves/demoSplineImageBoxPanel.h"

#include "core/ConfigMidi.h"
#include "curves/DemoCurves.h"

#include <gtest/gtest.h>

TEST (demoSplineImageBoxPanelTest, TwoRowsOfSevenPictureButtons)
{
    demoSplineImageBoxPanel strip;
    strip.setSize (480, 49);

    for (const auto bottomRow : { false, true })
    {
        for (int i = 0; i < 7; ++i)
        {
            const auto id = curves::demoButtonId (bottomRow, i);
            auto* button = dynamic_cast<juce::ImageButton*> (strip.findChildWithID (id));
            ASSERT_NE (button, nullptr) << id;
            EXPECT_TRUE (button->isVisible());
            EXPECT_TRUE (button->getNormalImage().isValid()) << "each shows its part of the picture";
            EXPECT_EQ (button->getNormalImage().getWidth(), 50);

            // An odd height gives the top row the smaller half.
            const auto rowArea = bottomRow ? juce::Range<int> (24, 49) : juce::Range<int> (0, 24);
            EXPECT_TRUE (rowArea.contains (button->getBounds().getCentreY())) << id;
        }
    }
}

TEST (demoSplineImageBoxPanelTest, ClickSendsAFreshListForTheController)
{
    demoSplineImageBoxPanel strip;
    juce::Array<juce::Array<juce::Point<int>>> sent;
    strip.onApplyPoints = [&] (juce::Array<juce::Point<int>>& points)
    {
        sent.add (points);
        // Emptying the argument after copying it imitates a handler that consumes its list; the
        // third send must still equal the second.
        points.clear();
    };

    auto* first = dynamic_cast<juce::Button*> (strip.findChildWithID ("splineDemoImgButtom_0"));
    ASSERT_NE (first, nullptr);
    first->onClick();
    EXPECT_TRUE (sent.isEmpty()) << "the first button needs the controller";

    auto controller = (int) config::midi::Volume;
    // Captures controller by reference, so changing the variable below changes what the next click
    // reads.
    strip.getControllerType = [&] { return controller; };
    first->onClick();
    controller = config::midi::Pan;
    first->onClick();
    first->onClick();
    // An unknown id sends nothing, which keeps the count at three.
    strip.applyDemo ("somethingElse");

    ASSERT_EQ (sent.size(), 3);
    EXPECT_EQ (sent[0].getFirst().y, 70);
    EXPECT_EQ (sent[1].getFirst().y, 121);
    EXPECT_EQ (sent[2], sent[1]) << "a handler that changes its list does not change the demo";
}
