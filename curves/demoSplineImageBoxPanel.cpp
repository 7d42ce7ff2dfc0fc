/*
 * Cuts two embedded picture sheets into buttons and turns a click on one into a list of curve
 * points. The constructor sets up both flex rows before addRow fills them, and each button gets a
 * component ID that applyDemo later uses to look up its curve. resized only lays out the rows
 * again; the buttons stay the same for the panel's lifetime.
 */
#include "curves/demoSplineImageBoxPanel.h"

#include "core/InterfaceImages.h"
#include "curves/DemoCurves.h"

namespace
{
constexpr float minimumHeightOfIcon = 0.8f;
}

demoSplineImageBoxPanel::demoSplineImageBoxPanel()
{
    for (auto* row : { &topRow, &bottomRow })
    {
        row->flexDirection = juce::FlexBox::Direction::row;
        row->flexWrap = juce::FlexBox::Wrap::wrap;
        row->alignContent = juce::FlexBox::AlignContent::stretch;
        row->alignItems = juce::FlexBox::AlignItems::center;
        row->justifyContent = juce::FlexBox::JustifyContent::center;
    }

    addRow (false, "demoSpline_3_png");
    addRow (true, "demoSpline_4_png");
}

demoSplineImageBoxPanel::~demoSplineImageBoxPanel() = default;

void demoSplineImageBoxPanel::addRow (bool isBottomRow, const char* sheetName)
{
    const auto sheet = config::utils::loadEmbeddedImage (sheetName);
    // Whole-pixel division: a sheet 705 pixels wide with seven icons gives 100 each, and the last
    // 5 pixels are not shown.
    const auto iconWidth = sheet.getWidth() / curves::demoButtonsPerRow;
    const auto iconHeight = sheet.getHeight();
    auto& buttons = isBottomRow ? bottomButtons : topButtons;
    auto& row = isBottomRow ? bottomRow : topRow;

    for (int i = 0; i < curves::demoButtonsPerRow; ++i)
    {
        const auto icon = config::utils::cutImage (sheet, { i * iconWidth, 0, iconWidth, iconHeight });
        // The array owns the button; the flex item added below only refers to it.
        auto* button = buttons.add (new juce::ImageButton());
        button->setImages (true, true, true,
                           icon, 1.0f, {},
                           icon, 1.0f, {},
                           icon, 1.0f, {});
        const auto id = curves::demoButtonId (isBottomRow, i);
        button->setComponentID (id);
        // The ID is captured by value because the local variable is gone by the time of a click.
        button->onClick = [this, id] { applyDemo (id); };
        addAndMakeVisible (button);
        // Buttons share the row's width equally but do not go below one icon's width; when they no
        // longer fit, the row wraps.
        row.items.add (juce::FlexItem (*button)
                           .withFlex (1.0f)
                           .withMinWidth ((float) iconWidth)
                           .withMinHeight (minimumHeightOfIcon * (float) iconHeight));
    }
}

void demoSplineImageBoxPanel::applyDemo (const juce::String& buttonId)
{
    // This curve depends on the controller, so it is not built without one. The other buttons go
    // on with 0 when the callback is unbound.
    if (buttonId == curves::demoButtonId (false, 0) && ! getControllerType)
        return;

    const auto controlType = getControllerType ? getControllerType() : 0;
    auto points = curves::demoCurvePoints (buttonId, controlType);

    if (points.isEmpty())
        return;

    if (onApplyPoints)
        onApplyPoints (points);
}

void demoSplineImageBoxPanel::resized()
{
    // The bottom row takes the odd pixel: a height of 49 splits into 24 and 25.
    const auto half = getHeight() / 2;
    topRow.performLayout (juce::Rectangle<int> (0, 0, getWidth(), half));
    bottomRow.performLayout (juce::Rectangle<int> (0, half, getWidth(), getHeight() - half));
}
