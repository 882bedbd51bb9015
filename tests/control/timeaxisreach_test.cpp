// The time axis reaches the last date the chart knows in the long time modes: the right arrow
// of the Gantt scroll bar goes on until the axis shows it, every position of the bar stands for
// the next unit after the one before it and maps back to itself, and at the end of a range that
// reaches the last bar that bar is on screen.

#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "platform/clock.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace vantrel;

namespace {

struct ReachCase {
    const char* name;
    TVantrelTimeMode mode;
    int cellWidth;
    int clicks;
};

struct TimeAxisReach : ::testing::Test, ::testing::WithParamInterface<ReachCase> {
    TFixedClock clock{EncodeDate(2026, 6, 1)};
    TVantrel control;
};

TEST_P(TimeAxisReach, TheRightArrowGoesOnToTheLastDate)
{
    const ReachCase& c = GetParam();
    control.resize(900, 300);
    control.VantrelView()->SetTimeMode(c.mode);
    control.VantrelView()->SetGanttCellWidth(c.cellWidth);
    control.Paint();
    TDateTime last = control.VantrelView()->StartDate();
    for (int i = 0; i < c.clicks; ++i) {
        control.OnGanttScrollBarRightArrowClicked(nullptr);
        EXPECT_GE(control.VantrelView()->StartDate(), last) << "click " << i;
        last = control.VantrelView()->StartDate();
    }
    // The last date on screen: the axis ends at or after the last date a bar may have.
    const int right = control.width() - 1 - 17;
    EXPECT_GE(control.VantrelView()->GetDate(right) + 1, MaxBarDate - 366)
        << "start " << YearOf(control.VantrelView()->StartDate());
}

INSTANTIATE_TEST_SUITE_P(Modes, TimeAxisReach,
                         ::testing::Values(ReachCase{"Years", tmYear, 60, 120}, ReachCase{"Quarters", tmQuarter, 30, 320}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A plan that runs for decades: a bar in 2026 and one in 2099, on a range from 2026 to the last bar.

std::string Day(TDateTime ADate)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(ADate, year, month, day);
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " +" +
           std::to_string(ADate - std::floor(ADate));
}

struct FarPlanCase {
    const char* name;
    TVantrelTimeMode mode;
    int cellWidth;
};

struct FarPlan : ::testing::Test, ::testing::WithParamInterface<FarPlanCase> {
    TFixedClock clock{EncodeDate(2026, 6, 1)};
    TVantrel control;
    TVantrelView* view = control.VantrelView();
    TDateTime lastStart = EncodeDate(2099, 5, 11);
    TDateTime lastEnd = EncodeDate(2099, 5, 15);

    void SetUp() override
    {
        control.resize(900, 300);
        view->SetSmoothScrolling(false);
        view->SetTimeMode(GetParam().mode);
        view->SetGanttCellWidth(GetParam().cellWidth);
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        dc->AddTaskBar(EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 5), dc->AddRow());
        dc->AddTaskBar(lastStart, lastEnd, dc->AddRow());
        control.EndUpdate();
        // The range runs as far as the bars go.
        view->SetScrollRangeEnd(view->GetLastBarEnd());
        control.Paint();
    }
};

TEST_P(FarPlan, EveryPositionIsTheNextUnitAndMapsBackToItself)
{
    const TDateTime origin = view->GanttScrollDate(0);
    EXPECT_LE(origin, view->ScrollRangeStart());
    const std::int64_t units = view->GanttScrollUnits();
    ASSERT_GT(units, 0);
    // Hours and days are many; every unit of the long modes and a sample of the short ones.
    const std::int64_t stride = std::max<std::int64_t>(1, units / 5000);
    for (std::int64_t p = 0; p <= units; p += stride) {
        const int position = static_cast<int>(p);
        const TDateTime date = view->GanttScrollDate(position);
        ASSERT_EQ(view->GanttScrollPosition(date), position) << Day(date);
        ASSERT_NEAR(view->GanttScrollDate(position + 1), view->GetNextTime(date), 1e-7)
            << "position " << position << " at " << Day(date);
    }
    // The last position's unit holds the range end.
    const TDateTime last = view->GanttScrollDate(static_cast<int>(units));
    EXPECT_LE(last, view->ScrollRangeEnd());
    EXPECT_GT(view->GetNextTime(last), view->ScrollRangeEnd());
}

TEST_P(FarPlan, TheLastBarScrollsIntoView)
{
    TGanttScrollBar* bar = control.GanttScrollBar();
    bar->SetPosition(bar->Max());
    control.Paint();
    const int endX = view->GetXFromDate2(lastEnd);
    EXPECT_GE(endX, 0) << "start " << Day(view->StartDate());
    EXPECT_LE(endX, control.TableWidth()) << "start " << Day(view->StartDate());
    EXPECT_EQ(view->GanttScrollPosition(view->StartDate()), bar->Position()) << "the thumb shows the start date";
}

INSTANTIATE_TEST_SUITE_P(Modes, FarPlan,
                         ::testing::Values(FarPlanCase{"Hours", tmHour, 20}, FarPlanCase{"Days", tmDay, 20},
                                           FarPlanCase{"Weeks", tmWeek, 20}, FarPlanCase{"Months", tmMonth, 20},
                                           FarPlanCase{"Quarters", tmQuarter, 30}, FarPlanCase{"Years", tmYear, 60}),
                         [](const ::testing::TestParamInfo<FarPlanCase>& info) { return std::string(info.param.name); });

} // namespace
