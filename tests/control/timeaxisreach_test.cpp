// The time axis reaches the last date the chart knows in the long time modes: the right arrow
// of the Gantt scroll bar goes on until the axis shows it.

#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttbasebars.h"
#include "platform/clock.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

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

} // namespace
