// Bars at the end of the time axis: whatever pushes a bar towards the last date the chart knows
// (a typed start, a link, a drag, a new bar), the bar keeps its start before its end and its
// working time, or it stays where it was and the info panel says why.

#include "control/ganttbarinfopanel.h"
#include "control/ganttsplitter.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "model/ganttbarconnections.h"
#include "model/gantttaskbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Monday 6 December 2100: two weeks before the last date of the time axis.
const TDateTime kLastWeeks = EncodeDate(2100, 12, 6);
constexpr double kFiveDays = 5;

struct EndOfAxis : BarChart {
    TGanttTaskBar* first = nullptr;
    TGanttTaskBar* second = nullptr;

    // Two tasks of five working days each, the second linked after the first (without moving).
    void TwoTasks(TDateTime AStart, bool ALinked)
    {
        first = dc->AddTaskBar(AStart, AStart + 1, row);
        first->SetEffectiveDuration(kFiveDays);
        const TDateTime next = first->EndDate();
        second = dc->AddTaskBar(next, next + 1, other);
        second->SetEffectiveDuration(kFiveDays);
        if (ALinked)
            ASSERT_NE(dc->AddConnection(first, second, bcFinishToStart, false), nullptr);
        control.BarInfoPanel()->SetErrorMsg(QString());
    }

    TGanttBaseBar* BarOf(const TGanttRow* ARow) const { return ARow->Bars().empty() ? nullptr : ARow->Bars().front(); }
};

struct EndCase {
    const char* name;
    bool hourGrid;
    std::function<void(EndOfAxis&)> push;
    double firstDays = kFiveDays; // the first task's working time after the push
};

struct PushedToTheEnd : EndOfAxis, ::testing::WithParamInterface<EndCase> {};

// A bar keeps its working time inside the axis, or it did not move and the panel names it.
void ExpectKeptOrRefused(EndOfAxis& t, const TGanttRow* ARow, TDateTime AStartBefore, TDateTime AEndBefore,
                         double AWorking = kFiveDays)
{
    const TGanttBaseBar* bar = t.BarOf(ARow);
    ASSERT_NE(bar, nullptr);
    SCOPED_TRACE("row " + ARow->Number().toStdString());
    EXPECT_LE(bar->StartDate(), bar->EndDate());
    EXPECT_LE(bar->EndDate(), MaxBarDate);
    EXPECT_NEAR(bar->GetEffectiveDuration(), AWorking, 1e-6) << "placed at " << bar->StartDate() << " .. "
                                                              << bar->EndDate() << ", before " << AStartBefore
                                                              << " .. " << AEndBefore;
}

TEST_P(PushedToTheEnd, KeepsItsWorkingTimeOrStays)
{
    const EndCase& c = GetParam();
    if (c.hourGrid)
        SnapToHours();
    TwoTasks(kLastWeeks - 21, true);
    const TDateTime firstStart = first->StartDate();
    const TDateTime firstEnd = first->EndDate();
    const TDateTime secondStart = second->StartDate();
    const TDateTime secondEnd = second->EndDate();
    // The first task ends where the second starts: pushed on, it pushes the second on.
    c.push(*this);
    ExpectKeptOrRefused(*this, row, firstStart, firstEnd, c.firstDays);
    ExpectKeptOrRefused(*this, other, secondStart, secondEnd);
    const bool secondStayed = BarOf(other)->StartDate() == secondStart;
    const bool firstMovedOn = BarOf(row)->StartDate() > firstStart;
    if (firstMovedOn && secondStayed && BarOf(other)->StartDate() < BarOf(row)->EndDate()) {
        // The link could not be kept: the panel says which task stayed.
        EXPECT_EQ(control.BarInfoPanel()->ErrorMsg(), QStringLiteral("Vorgang in Zeile 2 kann nicht verschoben werden."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PushedToTheEnd,
    ::testing::Values(
        EndCase{"StartTypedOnTheLastDate", false, [](EndOfAxis& t) { t.dc->AssignStartDate(t.row, MaxBarDate, true); }},
        EndCase{"StartTypedPastTheLastDate", false, [](EndOfAxis& t) { t.dc->AssignStartDate(t.row, MaxBarDate + 400, true); }},
        EndCase{"StartTypedTwoDaysBefore", false, [](EndOfAxis& t) { t.dc->AssignStartDate(t.row, MaxBarDate - 2, true); }},
        EndCase{"StartTypedOnTheLastDateHours", true, [](EndOfAxis& t) { t.dc->AssignStartDate(t.row, MaxBarDate, true); }},
        EndCase{"SuccessorPushedByTheLink", false, [](EndOfAxis& t) { t.dc->AssignStartDate(t.row, kLastWeeks + 4, true); }},
        EndCase{"SuccessorPushedByTheLinkHours", true,
                [](EndOfAxis& t) { t.dc->AssignStartDate(t.row, kLastWeeks + 4, true); }},
        EndCase{"SuccessorPushedByALongerPredecessor", false, [](EndOfAxis& t) { t.dc->AssignEffDur(t.row, 24, true); }, 24}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(EndOfAxis, ALinkAddedNearTheEndKeepsTheSuccessorsWorkingTimeOrLeavesIt)
{
    TwoTasks(kLastWeeks + 5, false);
    // The second task back before the first, so that the new link pushes it past the end.
    second->SetStartDate(kLastWeeks - 14);
    second->SetEndDate(kLastWeeks - 7);
    const TDateTime start = second->StartDate();
    const TDateTime end = second->EndDate();
    const double working = second->GetEffectiveDuration();
    dc->AddConnection(first, second, bcFinishToStart, true);
    EXPECT_LE(second->StartDate(), second->EndDate());
    if (second->StartDate() != start || second->EndDate() != end)
        EXPECT_NEAR(second->GetEffectiveDuration(), working, 1e-6);
}

TEST_F(EndOfAxis, ANewBarPastTheEndKeepsItsLengthInsideTheAxis)
{
    TGanttTaskBar* bar = dc->AddTaskBar(MaxBarDate + 10, MaxBarDate + 17, row);
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(bar->EndDate(), MaxBarDate);
    EXPECT_NEAR(bar->EndDate() - bar->StartDate(), 7.0, 1e-9);
}

// A drag of a bar over the last date: the copy stops where its working time still fits.
TEST_F(EndOfAxis, ADraggedCopyStopsWhereItsWorkingTimeStillFits)
{
    TwoTasks(kLastWeeks - 21, false);
    first->SetSelected(true);
    control.resize(1600, 800);
    control.VantrelView()->SetTimeMode(tmDay);
    control.VantrelView()->SetGanttCellWidth(24);
    control.VantrelView()->SetStartDate(kLastWeeks - 30);
    control.SetInitDragStartDate(first->StartDate());
    for (TGanttRow* r : control.AbsoluteRows()) {
        r->CreateOpBars();
        for (TGanttBaseBar* op : r->OpBars())
            op->SetOpActive(op->Selected());
    }
    const int left = control.GetTreeWidth() + control.Splitter()->Width();
    for (const double days : {10.0, 25.0, 40.0, 400.0}) {
        const TDateTime mouse = first->StartDate() + days;
        const int x = left + static_cast<int>(std::lround((mouse - control.VantrelView()->StartDate()) * 24));
        dc->DragOpBars_(first, x);
        const TGanttBaseBar* op = control.GetOpBarByGUID(first->GUID());
        ASSERT_NE(op, nullptr);
        EXPECT_LE(op->StartDate(), op->EndDate()) << days;
        EXPECT_LE(op->EndDate(), MaxBarDate) << days;
        EXPECT_NEAR(op->GetEffectiveDuration(), kFiveDays, 1e-6) << days;
    }
    for (TGanttRow* r : control.AbsoluteRows())
        r->ReleaseOpBars();
}

} // namespace
