// The sample plan as the chart's own scheduling gives it: resolving its links or posting a
// task's start unchanged moves nothing, edits keep bars on working days, and milestones show
// their dates in the start and end columns.

#include "common/testsupport.h"

#include "mainwindow.h"
#include "plancommands.h"
#include "sampleplan.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtWidgets/QStatusBar>

#include <cmath>
#include <utility>

using namespace vantrel;
using namespace vantrel::test;

namespace {

/// Start and end of every bar of the chart, by GUID.
using BarDates = QHash<QUuid, std::pair<TDateTime, TDateTime>>;

BarDates DatesOf(const TVantrel* AChart)
{
    BarDates dates;
    for (const TGanttRow* row : AChart->AbsoluteRows()) {
        for (const TGanttBaseBar* bar : row->Bars())
            dates.insert(bar->GUID(), { bar->StartDate(), bar->GetEndDate() });
    }
    return dates;
}

/// The bars whose dates differ, as "row n: start a -> b" lines; empty when none moved.
std::string Moved(const TVantrel* AChart, const BarDates& ABefore)
{
    std::string moved;
    for (const TGanttRow* row : AChart->AbsoluteRows()) {
        for (const TGanttBaseBar* bar : row->Bars()) {
            const auto was = ABefore.value(bar->GUID());
            if (std::abs(was.first - bar->StartDate()) > 1e-6 || std::abs(was.second - bar->GetEndDate()) > 1e-6) {
                moved += "row " + row->GetNumber().toStdString() + ": " + DateToStr(was.first).toStdString() + ".."
                    + DateToStr(was.second).toStdString() + " -> " + DateToStr(bar->StartDate()).toStdString() + ".."
                    + DateToStr(bar->GetEndDate()).toStdString() + "\n";
            }
        }
    }
    return moved;
}

TGanttRow* RowNamed(const TVantrel* AChart, const QString& AName)
{
    for (TGanttRow* row : AChart->AbsoluteRows()) {
        if (row->CellCount() > 0 && row->GetGanttCell(0)->Text() == AName)
            return row;
    }
    ADD_FAILURE() << "no row " << AName.toStdString();
    return nullptr;
}

TGanttBaseBar* ScheduleBar(const TGanttRow* ARow)
{
    for (TGanttBaseBar* bar : ARow->Bars()) {
        if (btScheduleBars.Contains(bar->BarType()))
            return bar;
    }
    return nullptr;
}

/// Rows whose schedule bars start or end outside working time, as "row n" lines.
std::string OffWorkingTime(const TVantrel* AChart)
{
    std::string off;
    for (const TGanttRow* row : AChart->AbsoluteRows()) {
        TGanttCalendar* calendar = row->GetCalendar();
        for (const TGanttBaseBar* bar : row->Bars()) {
            if (!btScheduleBars.Contains(bar->BarType()) || !calendar)
                continue;
            // The first hour of the bar and the last one before its end are working hours.
            if (!calendar->IsWorking(bar->StartDate() + 0.5 / 24) || !calendar->IsWorking(bar->GetEndDate() - 0.5 / 24))
                off += "row " + row->GetNumber().toStdString() + " " + DateToStr(bar->StartDate()).toStdString() + ".."
                    + DateToStr(bar->GetEndDate()).toStdString() + "\n";
        }
    }
    return off;
}

class DemoSchedule : public ::testing::Test {
protected:
    demo::MainWindow m_window { demo::DemoOptions {} };
    TVantrel* m_chart = m_window.Chart();
};

TEST_F(DemoSchedule, ResolvingEveryLinkMovesNothing)
{
    const BarDates before = DatesOf(m_chart);
    TGanttDataController* dc = m_chart->DataController();
    const TBarConnectionArr links = dc->Connections();
    ASSERT_GT(links.size(), 50u);
    for (TBarConnection* link : links) {
        dc->ResolveConnections(link->BarFrom(), false, true);
        dc->ResolveConnections(link->BarTo(), false, false);
    }
    EXPECT_EQ(Moved(m_chart, before), "");
}

TEST_F(DemoSchedule, PostingAnyTasksStartUnchangedChangesNoDate)
{
    const BarDates before = DatesOf(m_chart);
    int posted = 0;
    for (TGanttRow* row : m_chart->AbsoluteRows()) {
        if (row->ChildCount() > 0 || row->BarCount(TGanttBarTypeSet { btTaskBar }) == 0)
            continue;
        row->AssignAutoStartValue(row->GetStartDate(TGanttBarTypeSet { btTaskBar }), true);
        EXPECT_EQ(Moved(m_chart, before), "") << "after posting the start of row " << row->GetNumber().toStdString();
        ++posted;
    }
    EXPECT_GE(posted, 40);
}

TEST_F(DemoSchedule, EveryTaskStartsAndEndsOnWorkingTime)
{
    EXPECT_EQ(OffWorkingTime(m_chart), "");
}

// A longer task pushes its successors over the weekend onto the next working day, not onto
// a Saturday.
TEST_F(DemoSchedule, ALongerTaskPushesItsSuccessorsOntoWorkingDays)
{
    TGanttRow* businessCase = RowNamed(m_chart, QStringLiteral("Business case"));
    ASSERT_NE(businessCase, nullptr);
    const TDateTime requirementsBefore = RowNamed(m_chart, QStringLiteral("Market analysis"))->GetStartDate();
    m_chart->DataController()->AssignEffDur(businessCase, 8, true);
    const TDateTime requirements = RowNamed(m_chart, QStringLiteral("Market analysis"))->GetStartDate();
    EXPECT_GT(requirements, requirementsBefore);
    EXPECT_EQ(DayOfTheWeek(requirements), 1) << DateToStr(requirements).toStdString();
    EXPECT_EQ(OffWorkingTime(m_chart), "");
}

// Linking two tasks keeps a critical path through the plan.
TEST_F(DemoSchedule, LinkingTwoTasksKeepsTheCriticalPath)
{
    TGanttRow* from = RowNamed(m_chart, QStringLiteral("Market analysis"));
    TGanttRow* to = RowNamed(m_chart, QStringLiteral("Regulatory review (CE, RED)"));
    ASSERT_TRUE(from && to);
    m_chart->Selection()->SelectRow(from->VisibleIndex());
    m_chart->Selection()->SelectRow(to->VisibleIndex(), omAddToSelection);
    ASSERT_TRUE(demo::LinkTasks(m_chart, bcFinishToStart));
    int critical = 0;
    for (const TGanttRow* row : m_chart->AbsoluteRows()) {
        const TGanttBaseBar* bar = ScheduleBar(row);
        critical += bar && bar->IsPartOfCriticalPath() ? 1 : 0;
    }
    EXPECT_GE(critical, 10);
    EXPECT_TRUE(ScheduleBar(RowNamed(m_chart, QStringLiteral("Market launch")))->IsPartOfCriticalPath());
}

// Milestones show their date in the start and end columns, as tasks do.
TEST_F(DemoSchedule, MilestonesShowTheirDateInStartAndEnd)
{
    m_window.resize(demo::kWindowSize);
    m_window.show();
    m_window.PaintNow();
    int milestones = 0;
    for (TGanttRow* row : m_chart->AbsoluteRows()) {
        const TGanttBaseBar* bar = ScheduleBar(row);
        if (!bar || bar->BarType() != btMileStoneBar)
            continue;
        row->RefreshAutoValues();
        const QString date = FormatDateTime(QStringLiteral("dd.mm.yy"), bar->StartDate());
        EXPECT_TRUE(row->GetGanttCell(1)->Text().contains(date)) << "start of row " << row->GetNumber().toStdString();
        EXPECT_EQ(row->GetGanttCell(2)->Text(), row->GetGanttCell(1)->Text()) << "end of row " << row->GetNumber().toStdString();
        ++milestones;
    }
    EXPECT_EQ(milestones, 7);
}

} // namespace

namespace {

// The generated plan: packages of ten chained tasks spread over about two years, with a few
// links between packages, all already resolved and every date inside the calendar's years.
TEST(DemoGeneratedPlan, IsResolvedAndStaysWithinItsYears)
{
    demo::MainWindow window(demo::DemoOptions { 300, false, false });
    TVantrel* chart = window.Chart();
    EXPECT_EQ(chart->AbsoluteRowCount(), 300 + 30);
    TGanttDataController* dc = chart->DataController();
    const std::size_t inside = 30 * 9;
    ASSERT_GT(dc->Connections().size(), inside);
    EXPECT_LE(dc->Connections().size(), inside + 2);

    TDateTime first = 1e9;
    TDateTime last = 0;
    for (const TGanttRow* row : chart->AbsoluteRows()) {
        for (const TGanttBaseBar* bar : row->Bars()) {
            first = std::min(first, bar->StartDate());
            last = std::max(last, bar->GetEndDate());
        }
    }
    EXPECT_GE(first, demo::PlanStart());
    EXPECT_GT(last - first, 600);
    EXPECT_LT(last - first, 800);
    EXPECT_LE(YearOf(last), 2029);
    EXPECT_EQ(OffWorkingTime(chart), "");

    const BarDates before = DatesOf(chart);
    for (TBarConnection* link : TBarConnectionArr(dc->Connections()))
        dc->ResolveConnections(link->BarFrom(), false, true);
    EXPECT_EQ(Moved(chart, before), "");
}

} // namespace

namespace {

// The PERT chart of a generated plan is laid out when it is first shown: a box for every task,
// joined along the links, with no undo step and no change reported.
TEST(DemoGeneratedPlan, LaysOutItsNetworkWhenThePertChartIsFirstShown)
{
    demo::MainWindow window(demo::DemoOptions { 300, false, false });
    TVantrel* chart = window.Chart();
    EXPECT_EQ(chart->DataController()->PertConnections().size(), 0u);
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&PERT chart"))
            action->trigger();
    }
    ASSERT_EQ(chart->GraphType(), gtPert);
    int boxes = 0;
    for (const TGanttRow* row : chart->AbsoluteRows())
        boxes += row->PertBar() ? 1 : 0;
    EXPECT_EQ(boxes, 300);
    EXPECT_EQ(chart->DataController()->PertConnections().size(), chart->DataController()->Connections().size());
    EXPECT_TRUE(chart->UndoRedoStack()->UndoStack.empty());
    EXPECT_FALSE(chart->Modified);
}

// A plan that takes a while to build is built after the window shows, which says meanwhile
// what it is doing.
TEST(DemoGeneratedPlan, ALargePlanIsBuiltAfterTheWindowShowsWithAWordInTheStatusBar)
{
    demo::MainWindow window(demo::DemoOptions { demo::kRowsBuiltAfterShow, false, false });
    EXPECT_EQ(window.Chart()->AbsoluteRowCount(), 0);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Building a plan of 20,000 tasks")))
        << window.statusBar()->currentMessage().toStdString();
    window.LoadPendingPlan();
    EXPECT_EQ(window.Chart()->AbsoluteRowCount(), demo::kRowsBuiltAfterShow + demo::kRowsBuiltAfterShow / 10);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("22,000 rows")))
        << window.statusBar()->currentMessage().toStdString();
}

} // namespace

namespace {

// A milestone's dates are changed by moving it: its start, end and duration cells cannot be
// edited (a date typed there would give the row a task bar besides the milestone); a task's can.
TEST(DemoMilestoneCells, AreNotEditedInPlaceButATasksAre)
{
    demo::MainWindow window { demo::DemoOptions {} };
    TVantrel* chart = window.Chart();
    ASSERT_TRUE(chart->OnCellAllowEdit);
    for (const char* name : { "Project charter approved", "Business case" }) {
        TGanttRow* row = RowNamed(chart, QString::fromUtf8(name));
        ASSERT_NE(row, nullptr);
        const bool milestone = ScheduleBar(row)->BarType() == btMileStoneBar;
        for (int column = 0; column < 4; ++column) {
            bool canEdit = true;
            chart->OnCellAllowEdit(row->GetGanttCell(column), canEdit);
            EXPECT_EQ(canEdit, !milestone || column == 0) << name << ", column " << column;
        }
    }
}

} // namespace
