#pragma once
// A chart for the bar tests: one control, a few rows, dates in a known week and a base calendar
// whose weekends do not work.

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vantrel::test {

// Friday 5 January 2024 and the days around it.
inline const TDateTime kThu = EncodeDate(2024, 1, 4);
inline const TDateTime kFri = EncodeDate(2024, 1, 5);
inline const TDateTime kSat = EncodeDate(2024, 1, 6);
inline const TDateTime kSun = EncodeDate(2024, 1, 7);
inline const TDateTime kMon = EncodeDate(2024, 1, 8);
inline const TDateTime kTue = EncodeDate(2024, 1, 9);
inline const TDateTime kWed = EncodeDate(2024, 1, 10);

inline TDateTime At(TDateTime day, int hour, int minute = 0)
{
    return day + EncodeTime(hour, minute, 0, 0);
}

/// A control with two top-level rows; its base calendar has Saturday and Sunday off.
struct BarChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* row = nullptr;
    TGanttRow* other = nullptr;

    void SetUp() override
    {
        row = dc->AddRow();
        other = dc->AddRow();
        auto week = control.BaseCalendar()->Add()->AddWeekException();
        week->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
    }

    void SnapToHours() { control.OptionsSchedule()->SetSnapToTime(sttHours); }
};

} // namespace vantrel::test

namespace vantrel {

inline void PrintTo(TBarMouseRegion r, std::ostream* os)
{
    static const char* const names[] = {"bmrLeft", "bmrRight", "bmrTop", "bmrBottom", "bmrInner", "bmrOuter",
                                        "bmrTopRight", "bmrBottomRight", "bmrBottomLeft", "bmrTopLeft"};
    *os << (r < 10 ? names[r] : "?");
}

} // namespace vantrel

namespace {

// Parameter rows of the bar tests print as their name (the rows live in each file's unnamed
// namespace, which is this one).
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}

} // namespace
