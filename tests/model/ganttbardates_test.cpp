// Setting a row's start, end and working duration as the automatic cells do.

#include "control/vantrelview.h"
#include "model/ganttbarconnections.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The days after kWed (kThu and kFri lie in the week before).
const TDateTime kThu11 = kWed + 1;
const TDateTime kFri12 = kWed + 2;
// Bar ends are exclusive: a bar whose last day of work is Friday the 12th ends at kSat13, the
// midnight that follows.
const TDateTime kSat13 = kWed + 3;
const TDateTime kTue16 = kWed + 6;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// ---------------------------------------------------------------------------------------------
// Start

TEST_F(BarChart, AssignStartDateMovesEveryTaskBarKeepingItsWorkingTime)
{
    TGanttTaskBar* first = dc->AddTaskBar(kMon, kWed, row);
    TGanttTaskBar* second = dc->AddTaskBar(kWed, kSat13, row);
    TGanttProgressBar* progress = dc->AddProgressBar(kMon, kTue, row);
    // The last argument picks the kind: true acts on task bars, so the progress bar has to stay on
    // Monday. The first bar moves one day and the second by that same day; both then get their
    // ends from their working time, two and three days, not from a calendar shift.
    dc->AssignStartDate(row, kTue, true);
    EXPECT_DOUBLE_EQ(first->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(first->GetEndDate(), kThu11);
    // Three working days from Thursday run over the weekend.
    EXPECT_DOUBLE_EQ(second->StartDate(), kThu11);
    EXPECT_DOUBLE_EQ(second->GetEndDate(), kTue16);
    EXPECT_DOUBLE_EQ(progress->StartDate(), kMon);
}

TEST_F(BarChart, AssignStartDateSnapsOnTheGrid)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    // A typed start drops to midnight even in the afternoon. An end at 15:00 goes up to the next
    // midnight on the day grid, so using the end's rounding here would give Wednesday.
    dc->AssignStartDate(row, At(kTue, 15), true);
    EXPECT_DOUBLE_EQ(bar->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kThu11);
}

TEST_F(BarChart, AssignStartDateLeavesLockedBarsAndActsOnProgressBarsWhenAsked)
{
    TGanttTaskBar* locked = dc->AddTaskBar(kMon, kWed, row);
    locked->SetLocked(true);
    TGanttProgressBar* progress = dc->AddProgressBar(kMon, kTue, row);
    dc->AssignStartDate(row, kWed, true);
    EXPECT_DOUBLE_EQ(locked->StartDate(), kMon);
    // False turns the same call to progress bars: Monday to Tuesday becomes Wednesday to Thursday,
    // with the one working day kept.
    dc->AssignStartDate(row, kWed, false);
    EXPECT_DOUBLE_EQ(progress->StartDate(), kWed);
    EXPECT_DOUBLE_EQ(progress->GetEndDate(), kThu11);
}

TEST_F(BarChart, AssignStartDateAddsABarOfTheMinimumWhenNoneIsThere)
{
    dc->AssignStartDate(row, kTue, true);
    ASSERT_EQ(row->BarCount(), 1);
    // The kind of the new bar follows the last argument as well, so the class is checked and not
    // just the count: a task bar for true, a progress bar for false further down.
    EXPECT_NE(dynamic_cast<TGanttTaskBar*>(row->GetBar(0)), nullptr);
    EXPECT_DOUBLE_EQ(row->GetBar(0)->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(row->GetBar(0)->GetEndDate(), kWed);

    dc->AssignStartDate(other, At(kTue, 9), false);
    ASSERT_EQ(other->BarCount(), 1);
    EXPECT_NE(dynamic_cast<TGanttProgressBar*>(other->GetBar(0)), nullptr);
    EXPECT_DOUBLE_EQ(other->GetBar(0)->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(other->GetBar(0)->GetEndDate(), kWed);
}

TEST_F(BarChart, AssignStartDateOnAGroupRowMovesItsSummaryBarWithTheChildren)
{
    TGanttRow* child = row->AddChild();
    TGanttTaskBar* task = dc->AddTaskBar(kMon, kWed, child);
    TGanttSummaryBar* summary = dc->AddSummaryBar(kMon, kWed, row);
    dc->AssignStartDate(row, kWed, true);
    EXPECT_DOUBLE_EQ(summary->StartDate(), kWed);
    EXPECT_DOUBLE_EQ(summary->GetEndDate(), kFri12);
    EXPECT_DOUBLE_EQ(task->StartDate(), kWed);
    EXPECT_DOUBLE_EQ(task->GetEndDate(), kFri12);
    // The summary bar is the bar to move here. No task bar may be added to the group row, although
    // true asks for task bars.
    EXPECT_EQ(row->BarCount(), 1);
}

TEST_F(BarChart, GroupRowsWithoutSummaryBarAreLeftAlone)
{
    TGanttRow* child = row->AddChild();
    TGanttTaskBar* task = dc->AddTaskBar(kMon, kWed, child);
    // On an empty leaf row each of these three calls would add a bar. On a group row they must do
    // nothing: neither add a bar to the row nor change the child's task.
    dc->AssignStartDate(row, kWed, true);
    dc->AssignEndDate(row, kWed, true);
    dc->AssignEffDur(row, 4, true);
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_DOUBLE_EQ(task->StartDate(), kMon);
    EXPECT_DOUBLE_EQ(task->GetEndDate(), kWed);
}

// ---------------------------------------------------------------------------------------------
// End

TEST_F(BarChart, AssignEndDateTakesTheLastDayOfWorkOnTheDayGrid)
{
    TGanttTaskBar* early = dc->AddTaskBar(kMon, kTue, row);
    TGanttTaskBar* late = dc->AddTaskBar(kMon, kWed, row);
    // The typed day is the last day of work, so the stored end is the midnight after it: Thursday
    // gives Friday. Only the bar with the latest end is changed, and the early one keeps Tuesday.
    dc->AssignEndDate(row, kThu11, true);
    EXPECT_DOUBLE_EQ(late->GetEndDate(), kFri12);
    EXPECT_DOUBLE_EQ(early->GetEndDate(), kTue);
}

TEST_F(BarChart, AssignEndDateBeforeTheStartGivesOneWorkingDay)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    // kFri is the Friday before kMon, so the typed end lies before the start. The start stays
    // fixed and the end becomes the start plus the minimum: Monday to Tuesday.
    dc->AssignEndDate(row, kFri, true);
    EXPECT_DOUBLE_EQ(bar->StartDate(), kMon);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kTue);
}

TEST_F(BarChart, AssignEndDateOnTiesChangesTheFirstBar)
{
    TGanttTaskBar* first = dc->AddTaskBar(kMon, kWed, row);
    TGanttTaskBar* second = dc->AddTaskBar(kTue, kWed, row);
    // Both bars end on Wednesday. The one added first is extended, although the second starts
    // later; a search that replaced its candidate on equal ends would pick the second.
    dc->AssignEndDate(row, kThu11, true);
    EXPECT_DOUBLE_EQ(first->GetEndDate(), kFri12);
    EXPECT_DOUBLE_EQ(second->GetEndDate(), kWed);
}

TEST_F(BarChart, AssignEndDateAddsABarEndingAfterTheDayWhenNoneIsThere)
{
    dc->AssignEndDate(row, kWed, true);
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_DOUBLE_EQ(row->GetBar(0)->StartDate(), kWed);
    EXPECT_DOUBLE_EQ(row->GetBar(0)->GetEndDate(), kThu11);
}

TEST_F(BarChart, Issue12_AutomaticEndOnTheHourGridIsTheEndItself)
{
    // The cell shows the end itself on the hour grid; posting it back must not add a day.
    SnapToHours();
    TGanttTaskBar* bar = dc->AddTaskBar(At(kMon, 8), At(kMon, 16), row);
    dc->AssignEndDate(row, At(kMon, 18), true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), At(kMon, 18));
    // An end on the hour grid drops to the full hour, so 18:40 gives 18:00 again and not 19:00.
    dc->AssignEndDate(row, At(kMon, 18, 40), true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), At(kMon, 18));
    // Before the start: one working hour.
    dc->AssignEndDate(row, At(kMon, 3), true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), At(kMon, 9));
}

// ---------------------------------------------------------------------------------------------
// Working duration

TEST_F(BarChart, AssignEffDurSetsTheEndOfTheOnlyBar)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kTue, row);
    dc->AssignEffDur(row, 3, true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kThu11);
    // Less than the minimum gives the minimum.
    dc->AssignEffDur(row, 0.2, true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kTue);
    dc->AssignEffDur(row, -4, true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kTue);
    // Over the weekend in working time.
    dc->AssignEffDur(row, 6, true);
    // Five of the six days run from Monday to Friday the 12th and the sixth is Monday the 15th, so
    // the end is the midnight that opens Tuesday the 16th.
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kTue16);
}

TEST_F(BarChart, AssignEffDurChangesNothingWithTwoBars)
{
    TGanttTaskBar* first = dc->AddTaskBar(kMon, kTue, row);
    TGanttTaskBar* second = dc->AddTaskBar(kWed, kThu11, row);
    dc->AssignEffDur(row, 3, true);
    EXPECT_DOUBLE_EQ(first->GetEndDate(), kTue);
    EXPECT_DOUBLE_EQ(second->GetEndDate(), kThu11);
}

TEST_F(BarChart, AssignEffDurAddsABarTwoDaysAfterTheViewStart)
{
    // The time axis starts on Monday 1 January 2024.
    control.VantrelView()->SetStartDate(EncodeDate(2024, 1, 1));
    // The new bar starts two days after the view start, on 3 January, and its two working days
    // lead to 5 January. With the axis starting on a Monday, no weekend falls in between.
    dc->AssignEffDur(row, 2, true);
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_DOUBLE_EQ(row->GetBar(0)->StartDate(), EncodeDate(2024, 1, 3));
    EXPECT_DOUBLE_EQ(row->GetBar(0)->GetEndDate(), EncodeDate(2024, 1, 5));
}

// ---------------------------------------------------------------------------------------------
// Typed values that are not dates or durations

namespace {

struct BadValueCase {
    const char* name;
    double value;
};

class BadTypedValue : public BarChart, public ::testing::WithParamInterface<BadValueCase> {};

} // namespace

// The filled row shows that an existing bar keeps its dates, the empty one that no bar is added.
// Both are needed, since a valid value adds a bar only where there is none.
TEST_P(BadTypedValue, IsRefusedWithoutTouchingTheBars)
{
    const double value = GetParam().value;
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    dc->AssignStartDate(row, value, true);
    dc->AssignEndDate(row, value, true);
    dc->AssignEffDur(row, value, true);
    EXPECT_DOUBLE_EQ(bar->StartDate(), kMon);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kWed);
    dc->AssignStartDate(other, value, true);
    dc->AssignEndDate(other, value, true);
    dc->AssignEffDur(other, value, true);
    EXPECT_EQ(other->BarCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bars, BadTypedValue,
                         ::testing::Values(BadValueCase{"nan", kNaN}, BadValueCase{"plusInfinity", kInf},
                                           BadValueCase{"minusInfinity", -kInf}),
                         [](const ::testing::TestParamInfo<BadValueCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, TypedDatesAreHeldOnTheTimeAxis)
{
    dc->AssignStartDate(row, 1e9, true);
    ASSERT_EQ(row->BarCount(), 1);
    // Held at the last date, the new bar ends there, its working time (the minimum, a day)
    // before it: it never starts on the last date with no working time at all.
    EXPECT_DOUBLE_EQ(row->GetBar(0)->GetEndDate(), 73405);
    // Day 73405 is a Tuesday, so the day before it is a full working day and satisfies the
    // minimum. Next to a weekend the start would have to lie further back.
    EXPECT_DOUBLE_EQ(row->GetBar(0)->StartDate(), 73404);
    EXPECT_NEAR(row->GetBar(0)->GetEffectiveDuration(), dc->GetMinEF(), 1e-9);

    dc->AssignStartDate(other, -50, true);
    ASSERT_EQ(other->BarCount(), 1);
    EXPECT_DOUBLE_EQ(other->GetBar(0)->StartDate(), 0);

    dc->AssignEndDate(other, 1e12, true);
    EXPECT_DOUBLE_EQ(other->GetBar(0)->GetEndDate(), 73405);
}

TEST_F(BarChart, HugeDurationsEndOnTheTimeAxis)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kTue, row);
    dc->AssignEffDur(row, 1e12, true);
    EXPECT_GT(bar->GetEndDate(), kTue);
    EXPECT_LE(bar->GetEndDate(), 73406);
}

TEST_F(BarChart, NoRowIsNoEdit)
{
    // The three calls must accept a null row without a crash. The fixture's own row is then
    // checked to have stayed empty.
    dc->AssignStartDate(nullptr, kMon, true);
    dc->AssignEndDate(nullptr, kMon, true);
    dc->AssignEffDur(nullptr, 1, true);
    EXPECT_EQ(row->BarCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Linked bars follow

TEST_F(BarChart, AssignedDatesPushLinkedBars)
{
    TGanttTaskBar* first = dc->AddTaskBar(kMon, kTue, row);
    TGanttTaskBar* next = dc->AddTaskBar(kTue, kWed, other);
    // The link ties the start of next to the end of first. The checks on next below depend on it,
    // hence the ASSERT.
    ASSERT_NE(dc->AddConnection(first, next, bcFinishToStart, false), nullptr);
    dc->AssignStartDate(row, kWed, true);
    EXPECT_DOUBLE_EQ(first->StartDate(), kWed);
    EXPECT_DOUBLE_EQ(next->StartDate(), kThu11);
    EXPECT_DOUBLE_EQ(next->GetEndDate(), kFri12);

    dc->AssignEndDate(row, kThu11, true);
    EXPECT_DOUBLE_EQ(first->GetEndDate(), kFri12);
    EXPECT_DOUBLE_EQ(next->StartDate(), kFri12);

    // Wednesday to Friday: the work ends with Friday, the link follows it.
    dc->AssignEffDur(row, 3, true);
    EXPECT_DOUBLE_EQ(first->GetEndDate(), kSat13);
    // The link takes the end of first as it is: the start lands on Saturday and is not carried on
    // to Monday.
    EXPECT_DOUBLE_EQ(next->StartDate(), kSat13);
}
