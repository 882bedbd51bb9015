#include "model/baraxisfit.h"

#include "foundation/ganttcalendar.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"

#include <algorithm>

namespace vantrel {

namespace {

// Working time is a sum of hour fractions: compared well below a millisecond.
constexpr double kWorkingTimeTolerance = 1e-9;

} // namespace

bool FitsOnTimeAxis(const TGanttRow* ARow, TDateTime AStart, TDateTime AEnd, double AEffective)
{
    if (AStart > AEnd || AStart < 0 || AEnd > MaxBarDate)
        return false;
    // Away from the ends no walk was stopped short: the walks stop only there.
    if (AStart > 0 && AEnd < MaxBarDate)
        return true;
    TGanttCalendar* calendar = ARow ? ARow->GetCalendar() : nullptr;
    const double working = calendar ? calendar->GetWorkingTime2(AStart, AEnd) : AEnd - AStart;
    return working >= AEffective - kWorkingTimeTolerance;
}

void LatestPlacementOnTimeAxis(const TGanttRow* ARow, double AEffective, TDateTime& AStart, TDateTime& AEnd)
{
    AEnd = MaxBarDate;
    TGanttCalendar* calendar = ARow ? ARow->GetCalendar() : nullptr;
    const TDateTime start = calendar ? calendar->SubtEffective2(AEnd, AEffective) : AEnd - AEffective;
    AStart = std::clamp(start, 0.0, AEnd);
}

} // namespace vantrel
