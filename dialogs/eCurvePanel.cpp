#include "dialogs/eCurvePanel.h"

eCurvePanel::eCurvePanel()
{
    setSize (300, 370);

    for (int i = 0; i < curveSize; ++i)
        curve.add ((float) i / (float) curveSize);
}

eCurvePanel::~eCurvePanel() = default;
