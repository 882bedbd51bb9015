#pragma once
// The chart the rendering-at-scale benchmarks paint: a 1280 x 800 control with one task bar per
// row, the rows in groups of ten under a group row, every task linked finish-to-start to the next
// one, a weekend in the base calendar, and a PERT box per task laid out ten to a column, ten
// columns side by side, then the next ten columns below.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttcalendars.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/datetime.h"

#include <algorithm>
#include <map>
#include <memory>

namespace renderscale {

using namespace vantrel;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 150;
constexpr int kPitchX = 240;
constexpr int kPitchY = 200;

inline TDateTime PlanStart()
{
    return EncodeDate(2024, 3, 4); // a Monday
}

/// Top-left corner of the PERT box of task AIndex.
inline TPoint BoxPosition(int AIndex)
{
    const int group = AIndex / 10;
    const int band = group / 10;
    return TPoint(10 + (group % 10) * kPitchX, 10 + band * (10 * kPitchY + 50) + (AIndex % 10) * kPitchY);
}

struct ScaleChart {
    std::unique_ptr<TVantrel> control = std::make_unique<TVantrel>();
    int tasks = 0;

    /// AWithLinks false leaves the tasks unlinked.
    explicit ScaleChart(int ATasks, bool AWithLinks = true) : tasks(ATasks)
    {
        TVantrel* c = control.get();
        c->resize(kWidth, kHeight);
        TGanttDataController* dc = c->DataController();
        c->BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        c->BeginUpdate();
        const bool undoWasBlocked = c->UndoRedoStack()->BlockUndo();
        TGanttColumn* taskColumn = dc->AddColumn(etSingleLineText);
        taskColumn->SetCaption(QStringLiteral("Task"));
        taskColumn->SetWidth(200);
        dc->AddColumn(etAutoStart)->SetCaption(QStringLiteral("Start"));
        TGanttBaseBar* previous = nullptr;
        TGanttRow* group = nullptr;
        TPoint farCorner(0, 0);
        for (int i = 0; i < ATasks; ++i) {
            if (i % 10 == 0) {
                group = dc->AddRow();
                group->GetGanttCell(0)->SetText(QStringLiteral("Group %1").arg(i / 10 + 1));
            }
            TGanttRow* row = dc->AddChildRow(group);
            row->GetGanttCell(0)->SetText(QStringLiteral("Task %1").arg(i + 1));
            // Three working days each, one after the other, wrapping every quarter.
            const TDateTime start = PlanStart() + (i % 91);
            TGanttTaskBar* bar = dc->AddTaskBar(start, start + 3, row);
            if (previous && bar && AWithLinks)
                dc->AddConnection(previous, bar, bcFinishToStart, false);
            previous = bar;
            TPertBar model(0, 0, nullptr);
            const TPoint at = BoxPosition(i);
            model.SetX(at.X);
            model.SetY(at.Y);
            if (TPertBar* box = dc->AddPertbar(row, &model))
                box->SetLinkedColumn(taskColumn);
            farCorner = TPoint(std::max(farCorner.X, at.X + kBoxWidth), std::max(farCorner.Y, at.Y + kBoxHeight));
        }
        TPertChartView* view = c->PertChartView();
        view->SetMaxWidth(std::max(view->MaxWidth(), farCorner.X + view->SpacingX()));
        view->SetMaxHeight(std::max(view->MaxHeight(), farCorner.Y + view->SpacingY()));
        // From now on the links between the tasks also join their PERT boxes.
        view->SetAutoCreatePertBars(true);
        dc->ReBuildPertConnections();
        c->UndoRedoStack()->EndBlockUndo(undoWasBlocked);
        c->VantrelView()->SetStartDate(PlanStart() - 7);
        c->EndUpdate();
    }

    /// Rows the vertical scroll bar can reach (all rows are expanded).
    int RowCount() const { return control->DataController()->RowCount(); }

    void Paint() { control->Paint(); }

    enum Position { posTop, posMiddle, posBottom };

    /// Shows the chart in the mode, at the first row, the middle row or the last page (in the
    /// PERT chart: the top, the middle or the bottom of the box canvas), without painting.
    void Place(TVantrelTimeMode AMode, Position APosition, TGraphType AGraph)
    {
        TVantrel* c = control.get();
        c->BeginUpdate();
        c->SetGraphType(AGraph);
        c->VantrelView()->SetTimeMode(AMode);
        c->VantrelView()->SetStartDate(PlanStart() - (AMode == tmHour ? 1 : 7));
        c->SetLeftPertPos(0);
        const int rows = RowCount();
        const int pertBottom = std::max(0, c->PertChartView()->MaxHeight() - kHeight / 2);
        switch (APosition) {
        case posTop:
            c->SetTopRowIndex(0);
            c->SetTopPertPos(0);
            break;
        case posMiddle:
            c->SetTopRowIndex(rows / 2);
            c->SetTopPertPos(pertBottom / 2);
            break;
        case posBottom:
            c->SetTopRowIndex(rows); // held at the last full page
            c->SetTopPertPos(pertBottom);
            break;
        }
        // Nothing paints inside the bracket; the caller paints.
        const bool blocked = c->BlockUpdate();
        c->EndUpdate();
        c->EndBlockUpdate(blocked);
    }
};

/// One chart per task count for the whole run: building 100,000 rows takes seconds.
inline ScaleChart& ChartFor(int ATasks, bool AWithLinks = true)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<ScaleChart>> charts;
    auto& chart = charts[{ATasks, AWithLinks}];
    if (!chart)
        chart = std::make_unique<ScaleChart>(ATasks, AWithLinks);
    return *chart;
}

} // namespace renderscale
