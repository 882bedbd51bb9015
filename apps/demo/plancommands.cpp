/*
 * Edits the plan of a chart through its data controller: tasks are inserted, deleted, moved in the
 * outline and linked. The task commands take their rows from TargetRows, which turns the current
 * selection into a sorted list without duplicates; the commands on an existing link first look it
 * up with IsLinkOf. Preconditions are tested before a OneUndoStep opens, so a refused command
 * leaves no undo group behind. Inserting selects the new row afterwards, which makes it the target
 * of the next command.
 */
#include "plancommands.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"

#include <algorithm>
#include <cmath>

using namespace vantrel;

namespace demo {

namespace {

/// Everything done while it lives is one undo step and one repaint.
class OneUndoStep {
public:
    // The chart is not owned and must outlive the step. As the destructor closes the group, early
    // returns and exceptions in a command end it too.
    explicit OneUndoStep(TVantrel* AChart)
        : m_chart(AChart)
    {
        m_chart->BeginUpdate();
        m_chart->UndoRedoStack()->BeginGroup();
    }
    ~OneUndoStep()
    {
        // Closed in the reverse order of opening, so the undo group ends while updates are still
        // held back.
        m_chart->UndoRedoStack()->EndGroup();
        m_chart->EndUpdate();
    }
    OneUndoStep(const OneUndoStep&) = delete;
    OneUndoStep& operator=(const OneUndoStep&) = delete;

private:
    TVantrel* m_chart;
};

// Takes the first bar in the row's own bar order whose type is in btScheduleBars; null for a row
// without one, which callers use as the test for a row with work.
TGanttBaseBar* FirstScheduleBar(const TGanttRow* ARow)
{
    for (TGanttBaseBar* bar : ARow->Bars()) {
        if (btScheduleBars.Contains(bar->BarType()))
            return bar;
    }
    return nullptr;
}

// The name goes into the first cell; a row without cells stays unnamed.
void SetTaskName(TGanttRow* ARow, const QString& AName)
{
    if (ARow->CellCount() > 0)
        ARow->GetGanttCell(0)->SetText(AName);
}

/// The first working day at or after the date in the row's calendar.
TDateTime WorkingDayFrom(TGanttRow* ARow, TDateTime ADate)
{
    // The small addition keeps a date just under midnight through rounding from falling back a
    // day: 99.9999999999 gives 100, not 99. Each day is then tested at noon, for at most 366
    // steps, so a calendar without working days cannot loop forever.
    TDateTime day = std::floor(ADate + 1e-9);
    TGanttCalendar* calendar = ARow->GetCalendar();
    for (int guard = 0; calendar && guard < 366 && !calendar->IsWorking(day + 0.5); ++guard)
        day += 1;
    return day;
}

/// Gives the row a task of the duration in working days from the first working day at or
/// after the date.
void AddTask(TVantrel* AChart, TGanttRow* ARow, TDateTime AFrom, double ADays)
{
    // A date of 0 or less means none is known, and the chart's start date takes its place.
    const TDateTime start = WorkingDayFrom(ARow, AFrom > 0 ? AFrom : AChart->VantrelView()->StartDate());
    TGanttCalendar* calendar = ARow->GetCalendar();
    // Without a calendar the duration counts in calendar days.
    const TDateTime end = calendar ? calendar->AddEffective2(start, ADays) : start + ADays;
    AChart->DataController()->AddTaskBar(start, end, ARow);
}

/// Selects exactly the rows, whole.
void SelectRows(TVantrel* AChart, const std::vector<TGanttRow*>& ARows)
{
    TGanttSelection* selection = AChart->Selection();
    selection->Deselect();
    for (TGanttRow* row : ARows) {
        // The selection is addressed by visible index, so rows with a negative one are left out.
        if (row->VisibleIndex() >= 0)
            selection->SelectRow(row->VisibleIndex(), omAddToSelection);
    }
}

} // namespace

std::vector<TGanttRow*> TargetRows(TVantrel* AChart)
{
    TGanttSelection* selection = AChart->Selection();
    std::vector<TGanttRow*> rows = selection->SelectedRowsPartial();
    for (TGanttBaseBar* bar : selection->SelectedBars()) {
        if (bar->Row())
            rows.push_back(bar->Row());
    }
    // Sorted from top to bottom: the insert commands rely on the first row being the topmost,
    // LinkTasks on the order for its chain. Sorting also puts duplicates side by side, as unique
    // needs, when a row is selected together with its bar.
    std::sort(
        rows.begin(), rows.end(), [](const TGanttRow* a, const TGanttRow* b) { return a->AbsoluteIndex() < b->AbsoluteIndex(); });
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

TGanttRow* InsertTask(TVantrel* AChart, const QString& AName)
{
    const std::vector<TGanttRow*> targets = TargetRows(AChart);
    TGanttRow* before = targets.empty() ? nullptr : targets.front();
    TGanttDataController* dc = AChart->DataController();
    TGanttRow* row = nullptr;
    {
        OneUndoStep step(AChart);
        // The new row goes in above the topmost target, or is added by AddRow when nothing is
        // selected.
        row = before ? dc->InsertAbsoluteRow(before->AbsoluteIndex()) : dc->AddRow();
        if (!row)
            return nullptr;
        SetTaskName(row, AName);
        AddTask(AChart, row, before ? before->GetStartDate() : 0, 1.0);
    }
    SelectRows(AChart, { row });
    return row;
}

TGanttRow* InsertSubTask(TVantrel* AChart, const QString& AName)
{
    const std::vector<TGanttRow*> targets = TargetRows(AChart);
    if (targets.empty())
        return nullptr;
    TGanttRow* parent = targets.front();
    TGanttDataController* dc = AChart->DataController();
    TGanttRow* child = nullptr;
    {
        OneUndoStep step(AChart);
        // A task that gets a sub-task becomes a group: the group's bar sums up its children, so
        // its own work passes to the sub-task.
        const bool hadWork = FirstScheduleBar(parent) != nullptr;
        // Dates are read before the parent's bars are removed below, since they come from those
        // bars.
        const TDateTime start = parent->GetStartDate();
        const TDateTime end = parent->GetEndDate(TGanttBarTypeSet { btTaskBar, btProgressBar });
        TGanttCalendar* calendar = parent->GetCalendar();
        // The sub-task takes over the parent's working time, but at least one day: 3.5 days stay
        // 3.5, 0.25 becomes 1. A parent without work, span or calendar gives 1.
        const double days = hadWork && end > start && calendar ? std::max(1.0, calendar->GetWorkingTime2(start, end)) : 1.0;
        if (hadWork)
            dc->RemoveBarsFromRow(parent, btScheduleBars, false);
        child = dc->AddChildRow(parent);
        if (!child)
            return nullptr;
        SetTaskName(child, AName);
        AddTask(AChart, child, start, days);
        parent->Expand();
    }
    SelectRows(AChart, { child });
    return child;
}

bool DeleteTasks(TVantrel* AChart)
{
    const std::vector<TGanttRow*> targets = TargetRows(AChart);
    if (targets.empty())
        return false;
    OneUndoStep step(AChart);
    // DeleteSelectedRows works on the selection, so targets known only through a bar or a part of
    // the row are first selected whole.
    SelectRows(AChart, targets);
    AChart->DataController()->DeleteSelectedRows(false);
    return true;
}

bool IndentTasks(TVantrel* AChart)
{
    const std::vector<TGanttRow*> targets = TargetRows(AChart);
    if (targets.empty())
        return false;
    OneUndoStep step(AChart);
    // As in DeleteTasks, the selection is rebuilt because the controller call takes no rows.
    SelectRows(AChart, targets);
    AChart->DataController()->RowsDowngrade();
    return true;
}

bool OutdentTasks(TVantrel* AChart)
{
    const std::vector<TGanttRow*> targets = TargetRows(AChart);
    if (targets.empty())
        return false;
    OneUndoStep step(AChart);
    SelectRows(AChart, targets);
    AChart->DataController()->RowsUpgrade();
    return true;
}

bool LinkTasks(TVantrel* AChart, TBarConnectionType AType)
{
    std::vector<TGanttBaseBar*> tasks;
    for (TGanttRow* row : TargetRows(AChart)) {
        // Rows without a schedule bar drop out, and the chain closes over them: of rows A, B and C
        // with B empty, A is linked to C.
        if (TGanttBaseBar* bar = FirstScheduleBar(row))
            tasks.push_back(bar);
    }
    if (tasks.size() < 2)
        return false;
    TGanttDataController* dc = AChart->DataController();
    OneUndoStep step(AChart);
    // The link itself takes no snapshot: the step is taken before the first one.
    AChart->UndoRedoStack()->PushUndo(_grs_connectionadd.Text());
    // Links neighbours, so three tasks give two links. Going from top to bottom, each pair is
    // resolved before the next link is added; a pair whose link is not added is passed over.
    for (std::size_t i = 1; i < tasks.size(); ++i) {
        if (dc->AddConnection(tasks[i - 1], tasks[i], AType, false))
            dc->ResolveConnections(tasks[i - 1], false, true);
    }
    // Once after the whole chain, not per link.
    dc->RefreshCriticalPath();
    return true;
}

bool SetLinkType(TVantrel* AChart, TBarConnection* AConnection, TBarConnectionType AType)
{
    // The lookup must come first: only a link found in the chart is dereferenced for its type.
    // Choosing the type it already has changes nothing and adds no undo entry.
    if (!IsLinkOf(AChart, AConnection) || AConnection->ConnectionType() == AType)
        return false;
    TGanttDataController* dc = AChart->DataController();
    OneUndoStep step(AChart);
    // Taken before the type changes, so that undo has the old type to return to.
    AChart->UndoRedoStack()->PushUndo(_grs_connectionadd.Text());
    AConnection->SetConnectionType(AType);
    if (TGanttBaseBar* from = AConnection->BarFrom())
        dc->ResolveConnections(from, false, true);
    dc->RefreshCriticalPath();
    AChart->SetModified(AChart, _grs_connectionadd.Text());
    return true;
}

bool DeleteLink(TVantrel* AChart, TBarConnection* AConnection)
{
    if (!IsLinkOf(AChart, AConnection))
        return false;
    OneUndoStep step(AChart);
    return AChart->DataController()->RemoveConnection(AConnection);
}

bool IsLinkOf(const TVantrel* AChart, const TBarConnection* AConnection)
{
    // Compares addresses only and never reads the link, so a pointer kept from earlier can be
    // tested here; null gives false.
    const auto& links = AChart->DataController()->Connections();
    return AConnection && std::find(links.begin(), links.end(), AConnection) != links.end();
}

} // namespace demo
