#pragma once
// A small plan on a painted chart for the tests that drag its bars with Qt mouse events: a chain
// of links through a task, a milestone and more tasks, an unlinked pair, PERT boxes, the day
// grid, working-time scheduling and the critical path on, and a calendar with days off. Its
// checks tell which bars lie off working time and where the critical path differs from one
// calculated afresh on a copy of the plan.

#include "control/ganttbarbuttons.h"
#include "control/ganttsplitter.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttmilestonebars.h"
#include "model/gantttaskbars.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <QtCore/QPointF>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::test {

/// Days off of a calendar, declared on its first category.
struct DaysOff {
    const char* name;
    std::function<void(TGanttCalendar*)> declare;
};

inline void DeclareWeekend(TGanttCalendar* ACalendar, int AFirstDayOff)
{
    ACalendar->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Off"), AFirstDayOff, 7, false);
}

inline const std::vector<DaysOff>& CalendarsWithDaysOff()
{
    static const std::vector<DaysOff> calendars = {
        {"weekend", [](TGanttCalendar* c) { DeclareWeekend(c, 6); }},
        {"weekendAndHolidays",
         [](TGanttCalendar* c) {
             DeclareWeekend(c, 6);
             auto holidays = c->Add()->AddYearException();
             for (const TDateTime day : {EncodeDate(2024, 1, 17), EncodeDate(2024, 1, 22), EncodeDate(2024, 1, 23)})
                 holidays->DeclareDate(QStringLiteral("Holiday"), day, day, false);
         }},
        {"fourDayWeek", [](TGanttCalendar* c) { DeclareWeekend(c, 5); }},
    };
    return calendars;
}

inline std::string Day(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("ddd dd.mm. hh:nn"), ADate).toStdString();
}

/// The plan's bars, one per row: A -> B -> milestone M -> C, and D -> E.
enum PlanBar { A, B, M, C, D, E };

/// The calendar and the scheduling options of the plan.
inline void ConfigurePlanChart(TVantrel& AChart, const DaysOff& ADaysOff)
{
    ADaysOff.declare(AChart.BaseCalendar());
    TGanttOptionsSchedule* schedule = AChart.OptionsSchedule();
    schedule->SetSnapToTime(sttDays);
    schedule->SetScheduleBarsToWorkingTimes(true);
    schedule->SetUpdateCriticalPath(true);
}

/// The painted chart the mouse drags on.
class DragScheduleChart {
public:
    static constexpr int kDayWidth = 24;

    explicit DragScheduleChart(const DaysOff& ADaysOff)
    {
        control.resize(1400, 500);
        control.BeginUpdate();
        ConfigurePlanChart(control, ADaysOff);
        control.VantrelView()->SetTimeMode(tmDay);
        control.VantrelView()->SetGanttCellWidth(kDayWidth);
        control.VantrelView()->SetStartDate(EncodeDate(2024, 1, 1));
        control.SetTreeWidth(120);
        for (int i = 0; i < 6; ++i)
            dc->AddRow();
        const auto row = [&](int i) { return control.AbsoluteRows().Items(i); };
        // Monday 8 January 2024 on; each bar placed on working days by the links resolved below.
        const TDateTime monday = EncodeDate(2024, 1, 8);
        std::vector<TGanttBaseBar*> bars;
        bars.push_back(dc->AddTaskBar(monday, monday + 2, row(0)));      // A
        bars.push_back(dc->AddTaskBar(monday + 2, monday + 4, row(1)));  // B
        bars.push_back(dc->AddMileStoneBar(monday + 4, monday + 4, row(2))); // M
        bars.push_back(dc->AddTaskBar(monday + 7, monday + 9, row(3)));  // C
        bars.push_back(dc->AddTaskBar(monday, monday + 3, row(4)));      // D
        bars.push_back(dc->AddTaskBar(monday + 7, monday + 9, row(5)));  // E
        dc->AddConnection(bars[A], bars[B], bcFinishToStart, false);
        dc->AddConnection(bars[B], bars[M], bcFinishToStart, false);
        dc->AddConnection(bars[M], bars[C], bcFinishToStart, false);
        dc->AddConnection(bars[D], bars[E], bcFinishToStart, false);
        for (int i : {0, 1, 3})
            dc->AddPertbar(row(i), nullptr);
        for (const TGanttBaseBar* bar : bars)
            FGuids.push_back(bar->GUID());
        control.EndUpdate();
        // Every start of the plan on a working day, and every link kept.
        for (TGanttBaseBar* bar : Bars())
            SettleOnWorkingTime(bar);
        dc->ResolveConnections(bars[A], false, true);
        dc->ResolveConnections(bars[D], false, true);
        dc->RefreshCriticalPath();
        control.UndoRedoStack()->Clear();
        control.Modified = false;
        control.Paint();
    }

    /// The plan's schedule bars as the chart holds them now (a release makes them anew).
    std::vector<TGanttBaseBar*> Bars() const
    {
        std::vector<TGanttBaseBar*> result;
        for (TGanttRow* row : control.AbsoluteRows())
            for (TGanttBaseBar* bar : row->Bars())
                if (btScheduleBars.Contains(bar->BarType()))
                    result.push_back(bar);
        return result;
    }
    TGanttBaseBar* Bar(PlanBar ABar) const { return control.GetBarByGUID(FGuids.at(ABar)); }

    // ---- the mouse, through Qt's events ----
    void SendMove(TPoint APoint, Qt::MouseButtons AButtons = Qt::LeftButton, Qt::KeyboardModifiers AModifiers = {})
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(APoint.X, APoint.Y), QPointF(APoint.X, APoint.Y), Qt::NoButton,
                          AButtons, AModifiers);
        QApplication::sendEvent(&control, &event);
    }
    void SendPress(TPoint APoint, Qt::KeyboardModifiers AModifiers = {})
    {
        SendMove(APoint, Qt::NoButton, AModifiers);
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(APoint.X, APoint.Y), QPointF(APoint.X, APoint.Y),
                          Qt::LeftButton, Qt::LeftButton, AModifiers);
        QApplication::sendEvent(&control, &event);
    }
    void SendRelease(TPoint APoint, Qt::KeyboardModifiers AModifiers = {})
    {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(APoint.X, APoint.Y), QPointF(APoint.X, APoint.Y),
                          Qt::LeftButton, Qt::NoButton, AModifiers);
        QApplication::sendEvent(&control, &event);
    }
    void Click(TPoint APoint, Qt::KeyboardModifiers AModifiers = {})
    {
        SendPress(APoint, AModifiers);
        SendRelease(APoint, AModifiers);
        control.Paint();
    }
    /// Presses at the point and moves the mouse by whole days in steps, as a hand does.
    void PressAndDrag(TPoint AFrom, int ADays)
    {
        SendPress(AFrom);
        const int distance = ADays * kDayWidth;
        const int step = distance >= 0 ? 5 : -5;
        for (int dx = step; std::abs(dx) < std::abs(distance); dx += step)
            SendMove(TPoint(AFrom.X + dx, AFrom.Y));
        SendMove(TPoint(AFrom.X + distance, AFrom.Y));
    }
    void Drag(TPoint AFrom, int ADays)
    {
        PressAndDrag(AFrom, ADays);
        SendRelease(TPoint(AFrom.X + ADays * kDayWidth, AFrom.Y));
        control.Paint();
    }

    /// A link drawn with the mouse from the end of one bar (its bar button) onto another.
    void DrawLink(PlanBar AFrom, PlanBar ATo)
    {
        SendMove(Middle(AFrom), Qt::NoButton);
        control.Paint();
        const auto& buttons = control.BarButtonManager()->Buttons();
        ASSERT_GE(buttons.size(), 2u);
        const TRect r = buttons.at(1)->DrawedRect;
        const TPoint button((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        SendPress(button);
        const TPoint target = Middle(ATo);
        SendMove(TPoint((button.X + target.X) / 2, (button.Y + target.Y) / 2));
        SendMove(target);
        SendRelease(target);
        control.Paint();
    }

    /// Points on a bar as painted: its middle, a little inside its left and right edges.
    TPoint Middle(PlanBar ABar) const
    {
        const TRect r = Bar(ABar)->DrawedRect();
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    TPoint LeftEdge(PlanBar ABar) const
    {
        const TRect r = Bar(ABar)->DrawedRect();
        return TPoint(r.Left + 1, (r.Top + r.Bottom) / 2);
    }
    TPoint RightEdge(PlanBar ABar) const
    {
        const TRect r = Bar(ABar)->DrawedRect();
        return TPoint(r.Right - 1, (r.Top + r.Bottom) / 2);
    }

    /// Bars whose first or last working hour is not one, as "row n: dates" lines.
    std::string OffWorkingTime() const
    {
        std::string off;
        for (const TGanttBaseBar* bar : Bars()) {
            TGanttCalendar* calendar = bar->Row()->GetCalendar();
            if (!calendar->IsWorking(bar->StartDate() + 0.5 / 24) || !calendar->IsWorking(bar->GetEndDate() - 0.5 / 24))
                off += "row " + std::to_string(bar->Row()->AbsoluteIndex()) + ": " + Day(bar->StartDate()) + " .. "
                    + Day(bar->GetEndDate()) + "\n";
        }
        return off;
    }

    /// Links the bars do not keep, as "from -> to" lines.
    std::string BrokenLinks() const
    {
        std::string broken;
        for (const auto& link : dc->Connections())
            if (!link->Valid())
                broken += std::to_string(link->BarFrom()->Row()->AbsoluteIndex()) + " -> "
                    + std::to_string(link->BarTo()->Row()->AbsoluteIndex()) + "\n";
        return broken;
    }

    /// Where the critical path of the chart differs from one calculated afresh on a copy of
    /// the plan: bars' figures and flags, PERT boxes' figures, links' flags.
    std::string CriticalPathDifferences(const DaysOff& ADaysOff) const
    {
        TVantrel copy;
        copy.BeginUpdate();
        ConfigurePlanChart(copy, ADaysOff);
        for (const TGanttRow* row : control.Rows())
            copy.DataController()->AddRow()->Assign(row);
        for (const auto& link : dc->Connections()) {
            auto* twin = new TBarConnection(&copy, nullptr, nullptr, link->ConnectionType());
            twin->Assign(link);
            copy.DataController()->AppendConnection(twin);
        }
        copy.DataController()->RebuildAbsoluteRows();
        copy.EndUpdate();
        copy.DataController()->CalcCriticalPath();

        std::string differences;
        const auto compare = [&](const std::string& AWhat, const TCPMData& AShown, const TCPMData& AFresh) {
            const auto field = [&](const char* name, double shown, double fresh) {
                if (std::abs(shown - fresh) > 1e-6)
                    differences += AWhat + " " + name + " " + std::to_string(shown) + " instead of " + std::to_string(fresh) + "\n";
            };
            field("EarliestStart", AShown.EarliestStart, AFresh.EarliestStart);
            field("EarliestFinish", AShown.EarliestFinish, AFresh.EarliestFinish);
            field("LatestStart", AShown.LatestStart, AFresh.LatestStart);
            field("LatestFinish", AShown.LatestFinish, AFresh.LatestFinish);
            field("LocalBuffer", AShown.LocalBuffer, AFresh.LocalBuffer);
            field("GlobalBuffer", AShown.GlobalBuffer, AFresh.GlobalBuffer);
        };
        for (const TGanttRow* row : control.AbsoluteRows()) {
            const std::string name = "row " + std::to_string(row->AbsoluteIndex());
            for (const TGanttBaseBar* bar : row->Bars()) {
                const TGanttBaseBar* twin = copy.GetBarByGUID(bar->GUID());
                if (!twin) {
                    differences += name + " bar missing in the copy\n";
                    continue;
                }
                compare(name, bar->CPMData, twin->CPMData);
                if (bar->IsPartOfCriticalPath() != twin->IsPartOfCriticalPath())
                    differences += name + (twin->IsPartOfCriticalPath() ? " not critical\n" : " critical\n");
            }
            if (const TPertBar* box = row->PertBar()) {
                const TPertBar* twin = copy.AbsoluteRows().Items(row->AbsoluteIndex())->PertBar();
                if (twin)
                    compare(name + " PERT box", box->CPMData, twin->CPMData);
            }
        }
        const auto& links = dc->Connections();
        const auto& twins = copy.DataController()->Connections();
        for (size_t i = 0; i < links.size() && i < twins.size(); ++i)
            if (links[i]->IsPartOfCriticalPath() != twins[i]->IsPartOfCriticalPath())
                differences += "link " + std::to_string(i) + (twins[i]->IsPartOfCriticalPath() ? " not critical\n" : " critical\n");
        return differences;
    }

    TVantrel control;
    TGanttDataController* dc = control.DataController();

private:
    void SettleOnWorkingTime(TGanttBaseBar* ABar)
    {
        TGanttCalendar* calendar = ABar->Row()->GetCalendar();
        const double working = ABar->GetEffectiveDuration();
        TDateTime start = ABar->StartDate();
        while (!calendar->IsWorking(start + 0.5 / 24))
            start += 1;
        ABar->SetStartDate(start);
        if (ABar->BarType() != btMileStoneBar)
            ABar->SetEndDate(calendar->AddEffective2(start, working));
    }
    std::vector<QUuid> FGuids;
};

} // namespace vantrel::test
