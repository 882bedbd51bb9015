#pragma once
// A chart for the connection tests: four top-level rows, a base calendar whose weekends do not
// work, and dates in January 2024, whose 6th and 7th are a Saturday and a Sunday.

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

namespace vantrel::test {

/// Midnight at the start of a day of January 2024 (Mon 1, ... Sat 6, Sun 7, Mon 8, ... Sat 13).
inline TDateTime Jan(int day, int hour = 0)
{
    return EncodeDate(2024, 1, day) + EncodeTime(hour, 0, 0, 0);
}

/// A date as "Jan 6 10:00" for failure messages.
inline std::string DayText(TDateTime value)
{
    const TDateTimeParts p = DecodeDateTime(value);
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(p.Year)
        .arg(p.Month, 2, 10, QLatin1Char('0'))
        .arg(p.Day, 2, 10, QLatin1Char('0'))
        .arg(p.Hour, 2, 10, QLatin1Char('0'))
        .arg(p.Minute, 2, 10, QLatin1Char('0'))
        .toStdString();
}

/// Two dates are the same millisecond.
inline ::testing::AssertionResult SameDate(TDateTime actual, TDateTime expected)
{
    if (SameDateTime(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << DayText(actual) << " is not " << DayText(expected);
}

struct ConnectionChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* rows[4] = {};

    void SetUp() override
    {
        for (TGanttRow*& row : rows)
            row = dc->AddRow();
        control.BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
    }

    void TearDown() override
    {
        QString message;
        EXPECT_TRUE(dc->CheckConnectionConsistency(&message)) << message.toStdString();
    }

    /// A task bar added through the data controller.
    TGanttTaskBar* Task(int row, TDateTime start, TDateTime end) { return dc->AddTaskBar(start, end, rows[row]); }

    /// Working time of a bar in its row's calendar.
    static double Working(const TGanttBaseBar* bar) { return bar->GetEffectiveDuration(); }
};

} // namespace vantrel::test

namespace {

// Parameter rows print as their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}

} // namespace
