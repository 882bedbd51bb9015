#include "model/workingtimeplacement.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "platform/datetime.h"

#include <algorithm>

namespace vantrel {

TWorkingTimePlacement::TWorkingTimePlacement(const TVantrel* AOwner, const TGanttRow* ARow)
{
    const TGanttOptionsSchedule* schedule = AOwner ? AOwner->OptionsSchedule() : nullptr;
    if (!schedule || !schedule->ScheduleBarsToWorkingTimes() || !ARow)
        return;
    FCalendar = ARow->GetCalendar();
    FByDays = schedule->SnapToTime() == sttDays;
}

TDateTime TWorkingTimePlacement::Start(TDateTime AStart, TDateTime ALatest) const
{
    if (!FCalendar)
        return AStart;
    // The calendar's walk finds the first working hour at or after the date (it ends at the last
    // day of the time axis when there is none); a day holding that hour is a working day. The
    // hour is read at its middle, away from the rounding of its bounds.
    const TDateTime middle = FCalendar->AddEffective2(AStart, OneHour) - OneHour / 2;
    if (!FCalendar->IsWorking(middle))
        return AStart;
    const TDateTime unit = FByDays ? DateOf(middle) : StartOfTheHour(middle);
    return std::min(std::max(AStart, unit), std::max(AStart, ALatest));
}

TDateTime TWorkingTimePlacement::End(TDateTime AEnd, TDateTime AEarliest) const
{
    if (!FCalendar)
        return AEnd;
    const TDateTime middle = FCalendar->SubtEffective2(AEnd, OneHour) + OneHour / 2;
    if (!FCalendar->IsWorking(middle))
        return AEnd;
    const TDateTime unit = FByDays ? DateOf(middle) + 1 : StartOfTheHour(middle + OneHour);
    return std::max(std::min(AEnd, unit), std::min(AEnd, AEarliest));
}

void TWorkingTimePlacement::Place(TGanttBaseBar* ABar) const
{
    if (!FCalendar || !ABar)
        return;
    if (ABar->BarType() == btMileStoneBar) {
        // Its end is its start plus the grid's minimum: no end of its own bounds the walk.
        ABar->SetStartDate(Start(ABar->StartDate(), MaxDateTime));
        return;
    }
    ABar->SetStartDate(Start(ABar->StartDate(), ABar->GetEndDate()));
    ABar->SetEndDate(End(ABar->GetEndDate(), ABar->StartDate()));
}

} // namespace vantrel
