#pragma once
// The time scale a printout of the demo shows, chosen for the plan and the paper (see
// ChooseReadablePrintout): a plan fitted to one page wide in hours or days would shrink its rows
// and texts below what can be read.

#include "foundation/ganttconsts.h"
#include "platform/datetime.h"

namespace vantrel {
class TVantrel;
}

namespace demo {

class TimeAxis;

/// Lets the chart show other time scales for its lifetime (the printout's, and those measured to
/// choose it), then gives it the axis's own mode, zoom step and first date back.
class PrintTimeScale {
public:
    PrintTimeScale(vantrel::TVantrel* AChart, const TimeAxis& AAxis);
    ~PrintTimeScale();
    /// Shows the time mode at one of its zoom steps.
    void Show(vantrel::TVantrelTimeMode AMode, int AStep);
    PrintTimeScale(const PrintTimeScale&) = delete;
    PrintTimeScale& operator=(const PrintTimeScale&) = delete;

private:
    vantrel::TVantrel* m_chart;
    const TimeAxis& m_axis;
    vantrel::TDateTime m_startDate = 0;
};

} // namespace demo
