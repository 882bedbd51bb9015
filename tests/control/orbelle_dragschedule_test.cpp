// Bars dragged with the mouse on a calendar with days off: after every kind of drag each bar
// starts and ends on working time, every link holds, and the critical path with the PERT boxes'
// figures is what a fresh calculation on a copy of the plan gives. Gestures that change nothing
// leave no undo step.

#include "control/dragschedule.h"

#include "control/ganttbarinfopanel.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttmilestonebars.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <ostream>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---------------------------------------------------------------------------------------------
// Drag kinds by calendars

struct DragKind {
    const char* name;
    std::function<void(DragScheduleChart&, int)> drag;
};

const std::vector<DragKind>& DragKinds()
{
    static const std::vector<DragKind> kinds = {
        // A bar without successors.
        {"move", [](DragScheduleChart& c, int days) { c.Drag(c.Middle(E), days); }},
        // The head of the chain A -> B -> M -> C.
        {"moveWithSuccessors", [](DragScheduleChart& c, int days) { c.Drag(c.Middle(A), days); }},
        // C's start dragged back pulls its predecessors along to the left.
        {"leftEdge", [](DragScheduleChart& c, int days) { c.Drag(c.LeftEdge(C), -days); }},
        {"rightEdge", [](DragScheduleChart& c, int days) { c.Drag(c.RightEdge(A), days); }},
        // A and D selected by clicks, then both moved by dragging D.
        {"multiBar",
         [](DragScheduleChart& c, int days) {
             c.Click(c.Middle(A));
             c.Click(c.Middle(D), Qt::ShiftModifier);
             c.Drag(c.Middle(D), days);
         }},
        // B's direct successor is the milestone.
        {"milestoneSuccessor", [](DragScheduleChart& c, int days) { c.Drag(c.Middle(B), days); }},
    };
    return kinds;
}

struct DragCase {
    size_t kind;
    size_t calendar;
};

void PrintTo(const DragCase& ACase, std::ostream* AOut)
{
    *AOut << DragKinds()[ACase.kind].name << " on " << CalendarsWithDaysOff()[ACase.calendar].name;
}

std::string CaseName(const ::testing::TestParamInfo<DragCase>& AInfo)
{
    return std::string(DragKinds()[AInfo.param.kind].name) + "_" + CalendarsWithDaysOff()[AInfo.param.calendar].name;
}

std::vector<DragCase> AllDragCases()
{
    std::vector<DragCase> cases;
    for (size_t k = 0; k < DragKinds().size(); ++k)
        for (size_t c = 0; c < CalendarsWithDaysOff().size(); ++c)
            cases.push_back({k, c});
    return cases;
}

class DragOnWorkingTime : public ::testing::TestWithParam<DragCase> {
protected:
    const DragKind& Kind() const { return DragKinds()[GetParam().kind]; }
    const DaysOff& Calendar() const { return CalendarsWithDaysOff()[GetParam().calendar]; }
};

// Every distance from one day to a week lands some bar on each day of the week before
// working-time placement.
TEST_P(DragOnWorkingTime, EveryDateIsOnWorkingTimeAndTheCriticalPathIsCurrent)
{
    for (int days = 1; days <= 7; ++days) {
        SCOPED_TRACE("dragged " + std::to_string(days) + " days");
        DragScheduleChart chart(Calendar());
        ASSERT_EQ(chart.OffWorkingTime(), "") << "the plan before the drag";
        ASSERT_EQ(chart.CriticalPathDifferences(Calendar()), "") << "the plan before the drag";
        int changes = 0;
        chart.control.OnAfterBarMove = [&](TGanttBaseBar*) { ++changes; };
        chart.control.OnAfterBarResize = [&](TGanttBaseBar*) { ++changes; };
        Kind().drag(chart, days);
        ASSERT_EQ(chart.control.OperationMode(), omSelecting);
        // A drag that puts the bars back where they were (an edge pulled onto the days off
        // before it) reports nothing; any other is one undo step.
        EXPECT_LE(changes, 1);
        EXPECT_EQ(chart.control.UndoRedoStack()->UndoStack.size(), static_cast<size_t>(changes));
        EXPECT_EQ(chart.OffWorkingTime(), "");
        EXPECT_EQ(chart.BrokenLinks(), "");
        EXPECT_EQ(chart.CriticalPathDifferences(Calendar()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(KindsAndCalendars, DragOnWorkingTime, ::testing::ValuesIn(AllDragCases()), CaseName);

// ---------------------------------------------------------------------------------------------
// Single faults, on the calendar with the weekend off

class DragSchedule : public ::testing::Test {
protected:
    const DaysOff& weekend = CalendarsWithDaysOff().front();
    DragScheduleChart chart{weekend};
    TVantrel& control = chart.control;
};

// B ends on Thursday night; with A moved one day it ends on Friday night, and the milestone
// after it would fall on the Saturday: it goes to the next working day, as after a typed edit.
TEST_F(DragSchedule, AMilestoneAfterAMovedTaskLandsOnAWorkingDay)
{
    const TDateTime friday = EncodeDate(2024, 1, 12);
    ASSERT_EQ(chart.Bar(B)->GetEndDate(), friday) << Day(chart.Bar(B)->GetEndDate());
    chart.Drag(chart.Middle(A), 1);
    ASSERT_EQ(chart.Bar(B)->GetEndDate(), friday + 1) << Day(chart.Bar(B)->GetEndDate());
    EXPECT_EQ(chart.Bar(M)->StartDate(), friday + 3) << Day(chart.Bar(M)->StartDate());
}

// The right end dragged onto Sunday: the bar ends with the Friday, and the info panel says so
// while the mouse is still down.
TEST_F(DragSchedule, ARightEndDraggedOntoAWeekendEndsOnTheWorkingDayBefore)
{
    TGanttBaseBar* e = chart.Bar(E);
    const TDateTime friday = EncodeDate(2024, 1, 19);
    ASSERT_LT(e->GetEndDate(), friday);
    // From its end to the Sunday after that Friday: shown as ending on the Saturday.
    const int days = static_cast<int>(std::lround(friday + 2 - e->GetEndDate()));
    chart.PressAndDrag(chart.RightEdge(E), days);
    ASSERT_EQ(control.OperationMode(), omResizeBarRight);
    const TGanttBaseBar* op = control.GetOpBarByGUID(e->GUID());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetEndDate(), friday + 1) << Day(op->GetEndDate());
    EXPECT_TRUE(control.BarInfoPanel()->Subtext().contains(DayToStr(friday))) << control.BarInfoPanel()->Subtext().toStdString();
    chart.SendRelease(TPoint(chart.RightEdge(E).X + days * DragScheduleChart::kDayWidth, chart.RightEdge(E).Y));
    EXPECT_EQ(chart.Bar(E)->GetEndDate(), friday + 1) << Day(chart.Bar(E)->GetEndDate());
}

// A left end dragged back onto a Saturday starts the bar on the Monday after it, where it
// started.
TEST_F(DragSchedule, ALeftEndDraggedOntoAWeekendStartsOnTheNextWorkingDay)
{
    TGanttBaseBar* e = chart.Bar(E);
    const TDateTime saturday = EncodeDate(2024, 1, 13);
    const int days = static_cast<int>(std::lround(saturday - e->StartDate()));
    ASSERT_LT(days, 0);
    chart.Drag(chart.LeftEdge(E), days);
    EXPECT_EQ(chart.Bar(E)->StartDate(), saturday + 2) << Day(chart.Bar(E)->StartDate());
}

// A bar moved so that it would start on a Saturday starts on the Monday and keeps its working
// days.
TEST_F(DragSchedule, ABarMovedOntoAWeekendStartsOnTheNextWorkingDay)
{
    TGanttBaseBar* e = chart.Bar(E);
    const double working = e->GetEffectiveDuration();
    const TDateTime saturday = EncodeDate(2024, 1, 20);
    const int days = static_cast<int>(std::lround(saturday - e->StartDate()));
    chart.Drag(chart.Middle(E), days);
    EXPECT_EQ(chart.Bar(E)->StartDate(), saturday + 2) << Day(chart.Bar(E)->StartDate());
    EXPECT_NEAR(chart.Bar(E)->GetEffectiveDuration(), working, 1e-9);
}

// The critical path stays drawn after a drag: the chain's bars are still critical after one
// of them moved.
TEST_F(DragSchedule, TheCriticalPathIsCurrentAfterAMove)
{
    ASSERT_TRUE(chart.Bar(C)->IsPartOfCriticalPath());
    chart.Drag(chart.Middle(A), 3);
    EXPECT_TRUE(chart.Bar(A)->IsPartOfCriticalPath());
    EXPECT_TRUE(chart.Bar(C)->IsPartOfCriticalPath());
    EXPECT_EQ(chart.CriticalPathDifferences(weekend), "");
}

// Two bars selected by clicks (the second with Shift) move together when one is dragged.
TEST_F(DragSchedule, TwoSelectedBarsMoveTogether)
{
    const TDateTime aStart = chart.Bar(A)->StartDate();
    const TDateTime dStart = chart.Bar(D)->StartDate();
    chart.Click(chart.Middle(A));
    chart.Click(chart.Middle(D), Qt::ShiftModifier);
    chart.Drag(chart.Middle(D), 7);
    EXPECT_EQ(chart.Bar(A)->StartDate(), aStart + 7) << Day(chart.Bar(A)->StartDate());
    EXPECT_EQ(chart.Bar(D)->StartDate(), dStart + 7) << Day(chart.Bar(D)->StartDate());
}

// A link drawn with the mouse is kept by its bars on working time and
// leaves the critical path and the PERT figures current.
TEST_F(DragSchedule, ANewLinkByMouseKeepsTheScheduleAndTheCriticalPathCurrent)
{
    const size_t links = chart.dc->Connections().size();
    chart.DrawLink(E, C);
    ASSERT_EQ(chart.dc->Connections().size(), links + 1);
    EXPECT_EQ(chart.OffWorkingTime(), "");
    EXPECT_EQ(chart.BrokenLinks(), "");
    EXPECT_EQ(chart.CriticalPathDifferences(weekend), "");
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Gestures that change nothing

// A link drawn again where one already runs makes nothing, and so no undo step.
TEST_F(DragSchedule, ALinkDrawnAgainLeavesNoUndoStep)
{
    const size_t links = chart.dc->Connections().size();
    chart.DrawLink(A, B);
    EXPECT_EQ(chart.dc->Connections().size(), links);
    EXPECT_TRUE(control.UndoRedoStack()->UndoStack.empty());
}

TEST_F(DragSchedule, EscapeDuringAMoveLeavesNoUndoStep)
{
    chart.PressAndDrag(chart.Middle(A), 2);
    ASSERT_EQ(control.OperationMode(), omMoveBar);
    QTest::keyClick(&control, Qt::Key_Escape);
    EXPECT_EQ(control.OperationMode(), omSelecting);
    chart.SendRelease(chart.Middle(A));
    EXPECT_TRUE(control.UndoRedoStack()->UndoStack.empty());
    EXPECT_FALSE(control.Modified);
}

TEST_F(DragSchedule, EscapeDuringAResizeLeavesNoUndoStep)
{
    chart.PressAndDrag(chart.RightEdge(A), 2);
    ASSERT_EQ(control.OperationMode(), omResizeBarRight);
    QTest::keyClick(&control, Qt::Key_Escape);
    chart.SendRelease(chart.RightEdge(A));
    EXPECT_TRUE(control.UndoRedoStack()->UndoStack.empty());
}

// Dragged away and back to where it was: nothing changed, so nothing to undo.
TEST_F(DragSchedule, ABarDraggedBackToItsPlaceLeavesNoUndoStep)
{
    const TPoint from = chart.Middle(A);
    chart.PressAndDrag(from, 3);
    ASSERT_EQ(control.OperationMode(), omMoveBar);
    chart.SendMove(from);
    chart.SendRelease(from);
    EXPECT_TRUE(control.UndoRedoStack()->UndoStack.empty());
    EXPECT_FALSE(control.Modified);
}

// A real move is one undo step, and undoing it brings the whole chain back.
TEST_F(DragSchedule, AMoveIsOneUndoStepThatRestoresTheChain)
{
    const TDateTime cStart = chart.Bar(C)->StartDate();
    chart.Drag(chart.Middle(A), 3);
    ASSERT_NE(chart.Bar(C)->StartDate(), cStart);
    ASSERT_EQ(control.UndoRedoStack()->UndoStack.size(), 1u);
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(chart.Bar(C)->StartDate(), cStart);
}

} // namespace
