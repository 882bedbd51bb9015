// The sample plan as the chart's own scheduling gives it: resolving its links or posting a
// task's start unchanged moves nothing, edits keep bars on working days, and milestones show
// their dates in the start and end columns.

#include "common/testsupport.h"

#include "demoactions.h"
#include "mainwindow.h"
#include "plancommands.h"
#include "sampleplan.h"

#include "control/ganttbarbuttons.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/formatsettings.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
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

    /// The window at its size, shown and painted, so that the bars lie where a user sees them.
    void ShowPainted()
    {
        m_window.resize(demo::kWindowSize);
        m_window.show();
        m_window.PaintNow();
    }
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

void SendMouse(TVantrel* AChart, QEvent::Type AType, QPoint AAt, Qt::MouseButton AButton, Qt::MouseButtons AButtons)
{
    QMouseEvent event(AType, QPointF(AAt), QPointF(AChart->mapToGlobal(AAt)), AButton, AButtons, Qt::NoModifier);
    QApplication::sendEvent(AChart, &event);
}

/// A press, moves in small steps as a hand makes them, and the release, through Qt's events.
void DragWithMouse(TVantrel* AChart, QPoint AFrom, QPoint ATo)
{
    SendMouse(AChart, QEvent::MouseMove, AFrom, Qt::NoButton, Qt::NoButton);
    SendMouse(AChart, QEvent::MouseButtonPress, AFrom, Qt::LeftButton, Qt::LeftButton);
    const QPoint step = (ATo - AFrom) / 8;
    for (int i = 1; i < 8; ++i)
        SendMouse(AChart, QEvent::MouseMove, AFrom + step * i, Qt::NoButton, Qt::LeftButton);
    SendMouse(AChart, QEvent::MouseMove, ATo, Qt::NoButton, Qt::LeftButton);
    SendMouse(AChart, QEvent::MouseButtonRelease, ATo, Qt::LeftButton, Qt::NoButton);
}

QPoint Middle(const TRect& ARect)
{
    return QPoint((ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2);
}

/// The row's task bar as painted; fails when it is out of view.
TRect PaintedBar(TGanttRow* ARow)
{
    const TGanttBaseBar* bar = ScheduleBar(ARow);
    const TRect r = bar ? bar->DrawedRect() : TRect();
    EXPECT_GT(r.Right, r.Left) << "the bar of row " << ARow->GetNumber().toStdString() << " is not in view";
    return r;
}

int PixelsPerDay(const TVantrel* AChart)
{
    const TDateTime day = AChart->VantrelView()->StartDate();
    return AChart->VantrelView()->GetXFromDate2(day + 1) - AChart->VantrelView()->GetXFromDate2(day);
}

/// A mouse drag of the row's task bar by so many days.
void DragTask(demo::MainWindow& AWindow, TGanttRow* ARow, int ADays)
{
    const QPoint from = Middle(PaintedBar(ARow));
    DragWithMouse(AWindow.Chart(), from, from + QPoint(ADays * PixelsPerDay(AWindow.Chart()), 0));
    AWindow.PaintNow();
}

/// Where the chart's critical path (bars' figures and flags, PERT boxes' figures, links' flags)
/// differs from a calculation made now, as "row n ..." lines.
std::string StaleCriticalPath(TVantrel* AChart)
{
    struct Shown {
        TCPMData figures;
        bool critical;
    };
    QHash<const void*, Shown> shown;
    for (const TGanttRow* row : AChart->AbsoluteRows()) {
        for (const TGanttBaseBar* bar : row->Bars())
            shown.insert(bar, {bar->CPMData, bar->IsPartOfCriticalPath()});
        if (const TPertBar* box = row->PertBar())
            shown.insert(box, {box->CPMData, false});
    }
    QHash<const void*, bool> links;
    for (const TBarConnection* link : AChart->DataController()->Connections())
        links.insert(link, link->IsPartOfCriticalPath());
    AChart->DataController()->CalcCriticalPath();

    std::string stale;
    const auto differ = [](const TCPMData& a, const TCPMData& b) {
        return std::abs(a.EarliestStart - b.EarliestStart) > 1e-6 || std::abs(a.EarliestFinish - b.EarliestFinish) > 1e-6
            || std::abs(a.LatestStart - b.LatestStart) > 1e-6 || std::abs(a.LatestFinish - b.LatestFinish) > 1e-6
            || std::abs(a.LocalBuffer - b.LocalBuffer) > 1e-6 || std::abs(a.GlobalBuffer - b.GlobalBuffer) > 1e-6;
    };
    for (const TGanttRow* row : AChart->AbsoluteRows()) {
        const std::string name = "row " + row->GetNumber().toStdString();
        for (const TGanttBaseBar* bar : row->Bars()) {
            const Shown was = shown.value(bar);
            if (differ(was.figures, bar->CPMData))
                stale += name + " bar figures\n";
            if (was.critical != bar->IsPartOfCriticalPath())
                stale += name + (was.critical ? " shown critical\n" : " not shown critical\n");
        }
        if (const TPertBar* box = row->PertBar(); box && differ(shown.value(box).figures, box->CPMData))
            stale += name + " PERT box figures\n";
    }
    for (const TBarConnection* link : AChart->DataController()->Connections())
        if (links.value(link) != link->IsPartOfCriticalPath())
            stale += "link into row " + link->BarTo()->Row()->GetNumber().toStdString() + "\n";
    return stale;
}

// "Market analysis" moved three days to the right with the mouse: every task and milestone
// after it stays on working days, the links hold and the critical path is still drawn.
TEST_F(DemoSchedule, AMouseDragKeepsSuccessorsAndMilestonesOnWorkingDays)
{
    ShowPainted();
    TGanttRow* market = RowNamed(m_chart, QStringLiteral("Market analysis"));
    ASSERT_NE(market, nullptr);
    const TDateTime signedOffBefore = ScheduleBar(RowNamed(m_chart, QStringLiteral("Requirements signed off")))->StartDate();
    DragTask(m_window, market, 3);
    m_window.PaintNow();
    EXPECT_GT(ScheduleBar(RowNamed(m_chart, QStringLiteral("Requirements signed off")))->StartDate(), signedOffBefore);
    EXPECT_EQ(OffWorkingTime(m_chart), "");
    for (const TBarConnection* link : m_chart->DataController()->Connections())
        EXPECT_TRUE(link->Valid()) << "link into row " << link->BarTo()->Row()->GetNumber().toStdString();
    EXPECT_TRUE(ScheduleBar(RowNamed(m_chart, QStringLiteral("Market launch")))->IsPartOfCriticalPath());
    EXPECT_EQ(StaleCriticalPath(m_chart), "");
}

// "Design review" stretched two days with the mouse, then a link drawn with the mouse from
// "Market analysis" to "Regulatory review": after each the chart and the PERT boxes show the
// critical path as calculated afresh, and every date is on a working day.
TEST_F(DemoSchedule, AfterAStretchAndANewLinkByMouseTheCriticalPathIsCurrent)
{
    ShowPainted();
    TGanttRow* review = RowNamed(m_chart, QStringLiteral("Design review"));
    ASSERT_NE(review, nullptr);
    const TRect bar = PaintedBar(review);
    const QPoint edge(bar.Right - 1, Middle(bar).y());
    DragWithMouse(m_chart, edge, edge + QPoint(2 * PixelsPerDay(m_chart), 0));
    m_window.PaintNow();
    EXPECT_EQ(OffWorkingTime(m_chart), "");
    EXPECT_EQ(StaleCriticalPath(m_chart), "");

    TGanttRow* from = RowNamed(m_chart, QStringLiteral("Market analysis"));
    TGanttRow* to = RowNamed(m_chart, QStringLiteral("Regulatory review (CE, RED)"));
    ASSERT_TRUE(from && to);
    const size_t links = m_chart->DataController()->Connections().size();
    const QPoint onFrom = Middle(PaintedBar(from));
    SendMouse(m_chart, QEvent::MouseMove, onFrom, Qt::NoButton, Qt::NoButton);
    m_window.PaintNow();
    ASSERT_GE(m_chart->BarButtonManager()->Buttons().size(), 2u);
    const QPoint onButton = Middle(m_chart->BarButtonManager()->Buttons().at(1)->DrawedRect);
    DragWithMouse(m_chart, onButton, Middle(PaintedBar(to)));
    m_window.PaintNow();
    ASSERT_EQ(m_chart->DataController()->Connections().size(), links + 1);
    EXPECT_EQ(OffWorkingTime(m_chart), "");
    EXPECT_EQ(StaleCriticalPath(m_chart), "");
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
    demo::test::DemoAction(window, "pertChart")->trigger();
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
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Plan aus 20.000 Vorgängen")))
        << window.statusBar()->currentMessage().toStdString();
    window.SetEnglish(true);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Building a plan of 20,000 tasks")))
        << window.statusBar()->currentMessage().toStdString();
    window.LoadPendingPlan();
    EXPECT_EQ(window.Chart()->AbsoluteRowCount(), demo::kRowsBuiltAfterShow + demo::kRowsBuiltAfterShow / 10);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("22,000 rows")))
        << window.statusBar()->currentMessage().toStdString();
    window.SetEnglish(false);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("22.000 Zeilen")))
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
