#include "dialogs/eCurvePanel.h"

eCurvePanel::eCurvePanel()
{
    setSize (300, 370);
}

eCurvePanel::~eCurvePanel() = default;
