#pragma once
// The plans the demo shows: a product launch a real team could have, or a generated plan of any
// size to try the control at scale.

#include "platform/color.h"
#include "platform/datetime.h"

namespace vantrel {
class TGanttCalendar;
class TVantrel;
}

namespace demo {

/// The day the sample plan's progress is reported at: tasks that end before it are done, the
/// ones it falls into are partly done. Fixed, so that the demo looks the same on every day.
vantrel::TDateTime StatusDate();

/// Marks Saturdays, Sundays and the public holidays of Bavaria of the years as not working.
void DeclareBavarianWorkingTime(vantrel::TGanttCalendar* ACalendar, int AFirstYear, int ALastYear);

/// Replaces the chart's content with the sample product-launch plan: phases with summary bars,
/// tasks, milestones, links of all four kinds, progress, a part-time row calendar, and the
/// columns task, start, end, duration, resource and note.
void BuildSamplePlan(vantrel::TVantrel* AChart);

/// Replaces the chart's content with a generated plan of ATasks tasks in groups of ten, each
/// task linked finish-to-start to the one before it.
void BuildGeneratedPlan(vantrel::TVantrel* AChart, int ATasks);

/// Colours the PERT boxes of rows on the critical path, the others white.
void TintCriticalPertBoxes(vantrel::TVantrel* AChart);

/// The fill of a PERT box on the critical path.
vantrel::TColor CriticalBoxColor();

/// The width of the table beside the Gantt chart: the task columns in view.
int PlanTreeWidth();

/// The date the chart's plans start on (a Monday).
vantrel::TDateTime PlanStart();

} // namespace demo
