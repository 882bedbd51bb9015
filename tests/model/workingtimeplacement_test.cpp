// Placing starts and ends on working time: on the day grid a start on a day off goes to the next
// working day and an end after one back to the last working day; on the hour grid the same by
// working hours; a milestone moves as a whole; nothing moves when the option is off or no
// working time lies ahead.

#include "model/workingtimeplacement.h"

#include "model/bartestsupport.h"
#include "model/ganttmilestonebars.h"
#include "model/gantttaskbars.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;
using namespace vantrel::test;

namespace {

struct PlacementCase {
    const char* name;
    TSnapToTimeMode grid;
    std::function<TDateTime(const TWorkingTimePlacement&)> place;
    TDateTime expected;
};

/// A chart whose base calendar works from 8 to 16 on Monday to Friday.
struct OfficeHoursChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* row = dc->AddRow();

    void SetUp() override
    {
        auto week = control.BaseCalendar()->Add()->AddWeekException();
        week->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        auto hours = week->AddDayException_DayOfTheWeek(QStringLiteral("Office hours"), 1, 5);
        hours->DeclareHour(QStringLiteral("Morning"), 0, 7, false);
        hours->DeclareHour(QStringLiteral("Evening"), 16, 23, false);
        ASSERT_TRUE(row->GetCalendar()->IsWorking(At(kFri, 8)));
        ASSERT_FALSE(row->GetCalendar()->IsWorking(At(kFri, 16)));
        ASSERT_FALSE(row->GetCalendar()->IsWorking(At(kSat, 10)));
        control.OptionsSchedule()->SetScheduleBarsToWorkingTimes(true);
    }
};

class WorkingTimePlacement : public OfficeHoursChart, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WorkingTimePlacement, PutsTheDateOnWorkingTime)
{
    control.OptionsSchedule()->SetSnapToTime(GetParam().grid);
    const TWorkingTimePlacement placement(&control, row);
    ASSERT_TRUE(placement.Active());
    const TDateTime placed = GetParam().place(placement);
    EXPECT_NEAR(placed, GetParam().expected, 1e-9) << DateTimeToStr(placed).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkingTimePlacement,
    ::testing::Values(
        // A working day with its first working hour at 8 counts from its midnight.
        PlacementCase{"dayStartOnWorkingDayStays", sttDays, [](auto& p) { return p.Start(kFri, kWed + 7); }, kFri},
        PlacementCase{"dayStartOnSaturdayGoesToMonday", sttDays, [](auto& p) { return p.Start(kSat, kWed + 7); }, kMon},
        PlacementCase{"dayStartStopsAtTheLatest", sttDays, [](auto& p) { return p.Start(kSat, kSun); }, kSun},
        PlacementCase{"dayEndAfterWorkingDayStays", sttDays, [](auto& p) { return p.End(kSat, kThu); }, kSat},
        PlacementCase{"dayEndOnMondayMidnightGoesToSaturday", sttDays, [](auto& p) { return p.End(kMon, kThu); }, kSat},
        PlacementCase{"dayEndStopsAtTheEarliest", sttDays, [](auto& p) { return p.End(kMon, kSun); }, kSun},
        PlacementCase{"hourStartAtNightGoesToEight", sttHours, [](auto& p) { return p.Start(At(kFri, 20), kWed + 7); }, At(kMon, 8)},
        PlacementCase{"hourStartInWorkingHourStays", sttHours, [](auto& p) { return p.Start(At(kFri, 9), kWed + 7); }, At(kFri, 9)},
        PlacementCase{"hourEndAtNightGoesToSixteen", sttHours, [](auto& p) { return p.End(At(kMon, 3), kThu); }, At(kFri, 16)},
        PlacementCase{"hourEndAfterWorkingHourStays", sttHours, [](auto& p) { return p.End(At(kFri, 12), kThu); }, At(kFri, 12)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class WorkingTimePlacementOfBars : public OfficeHoursChart {};

TEST_F(WorkingTimePlacementOfBars, AMilestoneOnASaturdayGoesToMonday)
{
    TGanttBaseBar* milestone = dc->AddMileStoneBar(kSat, kSat, row);
    TWorkingTimePlacement(&control, row).Place(milestone);
    EXPECT_EQ(milestone->StartDate(), kMon);
}

TEST_F(WorkingTimePlacementOfBars, ATaskOverTheWeekendKeepsItsWorkingEnds)
{
    TGanttBaseBar* task = dc->AddTaskBar(kSat, kWed + 4, row);
    TWorkingTimePlacement(&control, row).Place(task);
    EXPECT_EQ(task->StartDate(), kMon);
    // Sunday 14 January is a day off: the end goes back to the Saturday midnight.
    EXPECT_EQ(task->GetEndDate(), kWed + 3);
}

TEST_F(WorkingTimePlacementOfBars, NothingMovesWithTheOptionOff)
{
    control.OptionsSchedule()->SetScheduleBarsToWorkingTimes(false);
    TGanttBaseBar* milestone = dc->AddMileStoneBar(kSat, kSat, row);
    const TWorkingTimePlacement placement(&control, row);
    EXPECT_FALSE(placement.Active());
    placement.Place(milestone);
    EXPECT_EQ(milestone->StartDate(), kSat);
}

TEST(WorkingTimePlacementWithoutWork, MovesNothing)
{
    TVantrel control;
    TGanttRow* row = control.DataController()->AddRow();
    control.BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Closed"), 1, 7, false);
    control.OptionsSchedule()->SetScheduleBarsToWorkingTimes(true);
    const TWorkingTimePlacement placement(&control, row);
    EXPECT_EQ(placement.Start(kSat, kWed + 7), kSat);
    EXPECT_EQ(placement.End(kMon, kThu), kMon);
}

} // namespace
