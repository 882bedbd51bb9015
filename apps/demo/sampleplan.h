#pragma once
// The plans the demo shows: a product launch a real team could have, or a generated plan of any
// size to try the control at scale.

#include "platform/color.h"
#include "platform/datetime.h"

#include <QtCore/QString>

namespace vantrel {
class TGanttCalendar;
class TVantrel;
}

namespace demo {

/// The day the sample plan's progress is reported at: tasks that end before it are done, the
/// ones it falls into are partly done. Fixed, so that the demo looks the same on every day.
vantrel::TDateTime StatusDate();

/// The years a plan's calendars cover.
struct PlanYears {
    int first = 0;
    int last = 0;
};

/// Marks Saturdays, Sundays and the public holidays of Bavaria of the years as not working,
/// named in German or English.
void DeclareBavarianWorkingTime(vantrel::TGanttCalendar* ACalendar, PlanYears AYears, bool AEnglish);

/// Declares the plan's calendars anew, named in the language: the chart's base calendar and
/// the part-time calendar of the technical writer (the first row calendar).
void DeclarePlanCalendars(vantrel::TVantrel* AChart, PlanYears AYears, bool AEnglish);

/// Names the plan's columns in the language.
void NamePlanColumns(vantrel::TVantrel* AChart, bool AEnglish);

/// Replaces the chart's content with the sample product-launch plan: phases with summary bars,
/// tasks, milestones, links of all four kinds, progress, a part-time row calendar, and the
/// columns task, start, end, duration, resource and note. The dates are those the chart's own
/// scheduling gives: resolving the links moves nothing.
PlanYears BuildSamplePlan(vantrel::TVantrel* AChart, bool AEnglish = false);

/// Replaces the chart's content with a generated plan of ATasks tasks: work packages of ten
/// tasks linked one after the other, the packages spread over about two years, a few links
/// from one package to a later one. The PERT boxes are left to AddMissingPertBoxes.
PlanYears BuildGeneratedPlan(vantrel::TVantrel* AChart, int ATasks, bool AEnglish = false);

/// The name of a plan, as its printouts are titled: the sample plan's (ATasks 0) or a generated
/// plan's with its number of tasks.
QString PlanName(int ATasks, bool AEnglish);

/// Gives every task row without a PERT box one, in a grid in the order of the rows, and joins
/// the boxes along the links (the generated plans lay out their network when it is first
/// shown). False when every task row had a box.
bool AddMissingPertBoxes(vantrel::TVantrel* AChart);

/// Colours the PERT boxes of rows on the critical path, the others white.
void TintCriticalPertBoxes(vantrel::TVantrel* AChart);

/// The fill of a PERT box on the critical path.
vantrel::TColor CriticalBoxColor();

/// The width of the table beside the Gantt chart: the task columns in view.
int PlanTreeWidth();

/// The date the chart's plans start on (a Monday).
vantrel::TDateTime PlanStart();

/// The date the chart shows first: the first of the month the plans start in, so that the top
/// band names the month in full.
vantrel::TDateTime PlanViewStart();

} // namespace demo
