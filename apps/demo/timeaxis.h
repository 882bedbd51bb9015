#pragma once
// The demo's time axis: for every time mode a few zoom steps, each a cell width with the header
// bands that can be read at that width (a coarse band naming month and year on top, finer bands
// below, label formats short enough for their units).

#include "foundation/ganttconsts.h"
#include "platform/datetime.h"

#include <vector>

namespace vantrel {
class TVantrel;
}

namespace demo {

/// One header band: the unit it divides the axis into and how it labels a unit.
struct TimeBand {
    vantrel::TVantrelTimeMode mode;
    vantrel::TGanttTimeFormat format;
    /// A date picture that replaces the format when not empty ("mmmm yyyy"; "dddddd" is the
    /// language's long date).
    const char* picture = "";
};

/// One zoom step of a time mode: the width of one unit and the bands, top band first.
struct ZoomStep {
    int cellWidth;
    std::vector<TimeBand> bands;
};

/// The zoom steps of a time mode, narrowest first.
const std::vector<ZoomStep>& ZoomSteps(vantrel::TVantrelTimeMode AMode);
/// The step a time mode opens with.
int DefaultZoomStep(vantrel::TVantrelTimeMode AMode);

/// Gives the chart the time mode, the step's cell width and its header bands.
void ApplyZoomStep(vantrel::TVantrel* AChart, vantrel::TVantrelTimeMode AMode, int AStep);

/// The time axis as the demo's menus drive it: time mode and zoom step, and the date the user
/// looks at, kept across changes of the time mode.
class TimeAxis {
public:
    explicit TimeAxis(vantrel::TVantrel* AChart)
        : m_chart(AChart)
    {
    }

    vantrel::TVantrelTimeMode Mode() const { return m_mode; }
    int Step() const { return m_step; }
    bool CanZoomIn() const;
    bool CanZoomOut() const;

    /// Switches to the time mode at its default step. The axis starts again at the date it
    /// started at before, unless the user scrolled away from it meanwhile: then at the date
    /// shown at the left edge.
    void SetMode(vantrel::TVantrelTimeMode AMode);
    /// Shows the plan from the date, at the time mode and step in force.
    void ShowFrom(vantrel::TDateTime ADate);
    /// Wider or narrower units within the time mode; false at the end of its steps.
    bool ZoomIn();
    bool ZoomOut();
    /// The zoom step of the time mode in force.
    void SetStep(int AStep);

private:
    void Apply();

    vantrel::TVantrel* m_chart;
    vantrel::TVantrelTimeMode m_mode = vantrel::tmDay;
    int m_step = 0;
    vantrel::TDateTime m_anchor = 0;
};

} // namespace demo
