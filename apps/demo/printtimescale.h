#pragma once
// The time scale a printout of the demo shows: at least weeks. A plan fitted to one page wide in
// hours or days would shrink its rows and texts below what can be read.

#include "platform/datetime.h"

namespace vantrel {
class TVantrel;
}

namespace demo {

class TimeAxis;

/// Gives the chart the printout's time scale for its lifetime, then the axis's own mode, zoom
/// step and first date back. Coarser scales than weeks are printed as shown.
class PrintTimeScale {
public:
    PrintTimeScale(vantrel::TVantrel* AChart, const TimeAxis& AAxis);
    ~PrintTimeScale();
    PrintTimeScale(const PrintTimeScale&) = delete;
    PrintTimeScale& operator=(const PrintTimeScale&) = delete;

    /// Whether the chart prints at another scale than it shows.
    bool Changed() const { return m_changed; }

private:
    vantrel::TVantrel* m_chart;
    const TimeAxis& m_axis;
    vantrel::TDateTime m_startDate = 0;
    bool m_changed = false;
};

} // namespace demo
