// TGanttDataController: setting a row's start, end and working duration from its automatic cells,
// and removing single op bars during a drag.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/baraxisfit.h"
#include "model/ganttbasebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttrows.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/rowtree.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// The time axis knows no dates outside its range; typed dates are held inside it.
TDateTime HoldOnAxis(TDateTime ADate)
{
    HoldBarDate(ADate);
    return ADate;
}

bool MayChangeDates(const TGanttBaseBar* ABar)
{
    return ABar->AllowHorizontalDrag() && !ABar->Locked();
}

// Working-time arithmetic in the row's calendar; without a calendar every hour works.
TDateTime AddWorkingTime(const TGanttRow* ARow, TDateTime AStart, double ADuration)
{
    TGanttCalendar* calendar = ARow->GetCalendar();
    return calendar ? calendar->AddEffective2(AStart, ADuration) : AStart + ADuration;
}

TDateTime SubtractWorkingTime(const TGanttRow* ARow, TDateTime AEnd, double ADuration)
{
    TGanttCalendar* calendar = ARow->GetCalendar();
    return calendar ? calendar->SubtEffective2(AEnd, ADuration) : AEnd - ADuration;
}

} // namespace

std::vector<TGanttBaseBar*> TGanttDataController::BarsForDateEdit(const TGanttRow* ARow, bool ATaskBar) const
{
    std::vector<TGanttBaseBar*> result;
    for (TGanttBaseBar* bar : ARow->Bars()) {
        if (ATaskBar ? dynamic_cast<TGanttTaskBar*>(bar) != nullptr : dynamic_cast<TGanttProgressBar*>(bar) != nullptr)
            result.push_back(bar);
    }
    return result;
}

TGanttBaseBar* TGanttDataController::AddBarForDateEdit(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate, bool ATaskBar)
{
    if (ATaskBar)
        return AddTaskBar(AStartDate, AEndDate, ARow);
    return AddProgressBar(AStartDate, AEndDate, ARow);
}

TDateTime TGanttDataController::ViewStartDate() const
{
    const TVantrelView* view = FOwner->VantrelView();
    return view ? view->StartDate() : kTimeAxisFirstDate;
}

void TGanttDataController::AssignStartDate(TGanttRow* ARow, TDateTime AStartDate, bool ATaskBar)
{
    if (!ARow || !std::isfinite(AStartDate))
        return;
    AStartDate = HoldOnAxis(AStartDate);

    if (ARow->IsGroupRow()) {
        TGanttSummaryBar* summary = ARow->GetSummaryBar();
        if (!summary)
            return;
        const TDateTime delta = AStartDate - summary->StartDate();
        summary->RescheduleChilds(summary->StartDate() + delta, summary->GetEndDate() + delta, false);
        ResolveConnections(summary, false, delta > 0);
        return;
    }

    const std::vector<TGanttBaseBar*> bars = BarsForDateEdit(ARow, ATaskBar);
    if (bars.empty()) {
        TDateTime start = GetSSDate(AStartDate);
        TDateTime end = AddWorkingTime(ARow, AStartDate, GetMinEF());
        // On the last date the new bar ends there instead, with its working time before it.
        if (!FitsOnTimeAxis(ARow, start, end, GetMinEF()))
            LatestPlacementOnTimeAxis(ARow, GetMinEF(), start, end);
        AddBarForDateEdit(ARow, start, end, ATaskBar);
        return;
    }

    TDateTime earliest = bars.front()->StartDate();
    for (const TGanttBaseBar* bar : bars)
        earliest = std::min(earliest, bar->StartDate());
    const TDateTime delta = AStartDate - earliest;
    for (TGanttBaseBar* bar : bars) {
        if (!MayChangeDates(bar))
            continue;
        const double effective = bar->GetEffectiveDuration();
        TDateTime start = GetSSDate(bar->StartDate() + delta);
        TDateTime end = GetESDate(bar->GetNewEndDate2(start, effective));
        // Towards the last date the bar goes as far as its working time still fits.
        if (!FitsOnTimeAxis(ARow, start, end, effective))
            LatestPlacementOnTimeAxis(ARow, effective, start, end);
        bar->SetStartDate(start);
        bar->SetEndDate(end);
        ResolveConnections(bar, false, delta > 0);
    }
}

void TGanttDataController::AssignEndDate(TGanttRow* ARow, TDateTime AEndDate, bool ATaskBar)
{
    if (!ARow || !std::isfinite(AEndDate) || ARow->IsGroupRow())
        return;
    // The typed end is the last day of work on the day grid (the bar ends at the next midnight)
    // and the end itself on the hour grid, as the automatic end cell shows it.
    const TDateTime shown = FOwner->OptionsSchedule()->SnapToTime() == sttDays ? 1.0 : 0.0;
    const TDateTime target = HoldOnAxis(HoldOnAxis(AEndDate) + shown);

    const std::vector<TGanttBaseBar*> bars = BarsForDateEdit(ARow, ATaskBar);
    if (bars.empty()) {
        const TDateTime end = GetESDate(target);
        AddBarForDateEdit(ARow, GetSSDate(SubtractWorkingTime(ARow, end, GetMinEF())), end, ATaskBar);
        return;
    }

    TGanttBaseBar* latest = bars.front();
    for (TGanttBaseBar* bar : bars) {
        if (bar->GetEndDate() > latest->GetEndDate())
            latest = bar;
    }
    if (!MayChangeDates(latest))
        return;
    const TDateTime formerEnd = latest->GetEndDate();
    const TDateTime shortest = latest->GetNewEndDate2(latest->StartDate(), GetMinEF());
    latest->SetEndDate(std::max(GetESDate(target), GetESDate(shortest)));
    ResolveConnections(latest, false, target > formerEnd);
}

void TGanttDataController::AssignEffDur(TGanttRow* ARow, double AEffDur, bool ATaskBar)
{
    if (!ARow || !std::isfinite(AEffDur) || ARow->IsGroupRow())
        return;
    // A duration can never carry a bar past the end of the time axis, so none is walked further.
    const auto bounded = [&](TDateTime AStart) {
        return std::clamp(AEffDur, GetMinEF(), std::max(GetMinEF(), MaxBarDate - AStart));
    };

    if (BarsForDateEdit(ARow, ATaskBar).empty()) {
        const TDateTime start = GetSSDate(HoldOnAxis(ViewStartDate() + 2));
        AddBarForDateEdit(ARow, start, GetESDate(AddWorkingTime(ARow, start, bounded(start))), ATaskBar);
    }
    const std::vector<TGanttBaseBar*> bars = BarsForDateEdit(ARow, ATaskBar);
    if (bars.size() != 1)
        return;
    TGanttBaseBar* bar = bars.front();
    const TDateTime formerEnd = bar->GetEndDate();
    const TDateTime end = GetESDate(AddWorkingTime(ARow, bar->StartDate(), bounded(bar->StartDate())));
    bar->SetEndDate(end);
    ResolveConnections(bar, false, end > formerEnd);
}

// ---------------------------------------------------------------------------------------------
// Op bars

bool TGanttDataController::RemoveOpBar(TGanttBaseBar* AOpBar)
{
    if (!AOpBar)
        return true;
    TGanttRow* row = AOpBar->Row();
    if (row && row->ExtractOpBar(AOpBar)) {
        delete AOpBar;
        return true;
    }
    // A copy handed to another row keeps the row it was made for; look for its holder. A bar
    // that no row holds is not freed: it is not ours.
    if (FindRowInTree(FOwner->Rows(), [AOpBar](TGanttRow* candidate) { return candidate->ExtractOpBar(AOpBar); }))
        delete AOpBar;
    return true;
}

} // namespace vantrel
