/*
 * Checks date arithmetic on values that count days from 30 December 1899, with the time of day as
 * the fraction. The tests go from calendar parts to numbers and back, then through ISO weeks,
 * period starts and month steps, including values before the epoch and at both ends of the
 * calendar. Results are compared exactly, without a tolerance, so a change in rounding shows up as
 * a failure. The clock test replaces the current time for one block only, and the last test holds
 * the quick day split against the clamped one.
 */
#include "platform/clock.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace vantrel;

// Day 0 is 30 December, so 31 December is 1 and 1 January 1900 is 2. The value 45292, which is 1
// January 2024, serves as a base in later tests.
TEST(DateTime, TheEpochIsThirtiethOfDecember1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 1, 1), 45292.0);
    const TDateTimeParts p = DecodeDateTime(45292.0);
    EXPECT_EQ(p.Year, 2024);
    EXPECT_EQ(p.Month, 1);
    EXPECT_EQ(p.Day, 1);
}

TEST(DateTime, WholeHoursDecodeExactlyOverAWideRange)
{
    // floor(frac * 24) gets many of these wrong: the decode goes through rounded milliseconds.
    for (int day = 0; day < 73405; day += 97) {
        for (int hour = 0; hour < 24; ++hour) {
            // Most hours have no exact binary fraction, and adding a large day number drops
            // further low bits. The sum can land a hair below the hour, where plain truncation
            // would read 14:00 as 13:59; hence the minute is checked along with the hour.
            const TDateTime value = day + hour / 24.0;
            ASSERT_EQ(HourOf(value), hour) << "day " << day << " hour " << hour;
            ASSERT_EQ(MinuteOf(value), 0) << "day " << day << " hour " << hour;
            ASSERT_EQ(DayNumber(value), day) << "day " << day << " hour " << hour;
        }
    }
}

TEST(DateTime, KnownTrapsOfTheHourSplit)
{
    EXPECT_EQ(HourOf(45292.0 + 1.0 / 24.0), 1);
    const TDateTime twentySixHours = 26.0 / 24.0;
    EXPECT_EQ(DayNumber(twentySixHours), 1);
    EXPECT_EQ(HourOf(twentySixHours), 2);
    // Just below midnight rounds into the next day, consistently for day and hour.
    const TDateTimeParts p = DecodeDateTime(45292.0 - 1e-10);
    // 1e-10 of a day is about 8.6 microseconds, so the time rounds to a full 86,400,000 ms. That
    // has to carry into 1 January at hour 0, not stay on 31 December.
    EXPECT_EQ(p.Day, 1);
    EXPECT_EQ(p.Hour, 0);
}

TEST(DateTime, NegativeValuesKeepTheFrameworkSignConvention)
{
    // -1.25 is 29 Dec 1899 06:00: the day is truncated, the time is the absolute fraction.
    const TDateTimeParts p = DecodeDateTime(-1.25);
    EXPECT_EQ(p.Year, 1899);
    EXPECT_EQ(p.Month, 12);
    EXPECT_EQ(p.Day, 29);
    EXPECT_EQ(p.Hour, 6);
    // Encoding mirrors the decode: 29 December is day -1, and the quarter day is subtracted,
    // giving -1.25 instead of -0.75.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
}

// Before the epoch the time must be subtracted from the day. Plain addition would turn -1.0 and
// 0.25 into -0.75, which reads as day 0 at 18:00, and noon on 1 January 1800 would fall on 2
// January.
TEST(DateTime, ComposedValuesStayWithinTheirDay)
{
    EXPECT_EQ(ComposeDateTime(45292.0, 0.25), 45292.25);
    EXPECT_EQ(ComposeDateTime(-1.0, 0.25), -1.25);
    EXPECT_EQ(DayOf(ComposeDateTime(EncodeDate(1800, 1, 1), 0.5)), 1);
    EXPECT_EQ(ComposeDateTime(0.0, 0.5), 0.5);
}

TEST(DateTime, OutOfRangeValuesAreClampedNotRaised)
{
    EXPECT_EQ(YearOf(1e12), 9999);
    EXPECT_EQ(YearOf(-1e12), 1);
    // NaN gives 1899, the year of value 0.
    EXPECT_EQ(YearOf(std::nan("")), 1899);
    EXPECT_EQ(EncodeDate(2023, 2, 31), EncodeDate(2023, 2, 28));
    TDateTime untouched = 7;
    // EncodeDate pulls 31 February back to the month's last day, whereas TryEncodeDate refuses an
    // impossible date and leaves its output as it was.
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, untouched));
    EXPECT_EQ(untouched, 7);
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, untouched));
}

struct WeekCase {
    const char* name;
    int year, month, day;
    // The two day numbers differ: isoDay runs from Monday 1 to Sunday 7, dayOfWeek from Sunday 1
    // to Saturday 7.
    int isoWeek, isoWeekYear, isoDay, dayOfWeek;
};

class IsoWeekTable : public ::testing::TestWithParam<WeekCase> {};

TEST_P(IsoWeekTable, WeekAndWeekYearFollowTheThursdayRule)
{
    const WeekCase c = GetParam();
    // The added 18 hours must not change week or weekday.
    const TDateTime d = EncodeDate(c.year, c.month, c.day) + 0.75;
    int weekYear = 0;
    EXPECT_EQ(WeekOfTheYear(d, weekYear), c.isoWeek);
    EXPECT_EQ(weekYear, c.isoWeekYear);
    EXPECT_EQ(DayOfTheWeek(d), c.isoDay);
    EXPECT_EQ(DayOfWeek(d), c.dayOfWeek);
}

// A week belongs to the year that holds its Thursday. Friday 1 January 2021 follows Thursday 31
// December 2020, so it lies in week 53 of 2020.
INSTANTIATE_TEST_SUITE_P(Dates, IsoWeekTable,
                         ::testing::Values(WeekCase{"MondayInWeekOneOfTheNextYear", 2024, 12, 30, 1, 2025, 1, 2},
                                           WeekCase{"FridayInWeek53OfThePreviousYear", 2021, 1, 1, 53, 2020, 5, 6},
                                           WeekCase{"MondayFirstOfJanuary", 2024, 1, 1, 1, 2024, 1, 2},
                                           WeekCase{"SundayInWeek52OfThePreviousYear", 2023, 1, 1, 52, 2022, 7, 1},
                                           WeekCase{"ThursdayInWeek53", 2026, 12, 31, 53, 2026, 4, 5},
                                           WeekCase{"SaturdayDayZero", 1899, 12, 30, 52, 1899, 6, 7}),
                         test::NameOfRow());

TEST(DateTime, CalendarHelpers)
{
    const TDateTime d = EncodeDateTime(2024, 5, 17, 13, 45, 0, 0); // Friday
    EXPECT_EQ(StartOfTheWeek(d), EncodeDate(2024, 5, 13));
    EXPECT_EQ(StartOfTheMonth(d), EncodeDate(2024, 5, 1));
    EXPECT_EQ(StartOfTheQuarter(d), EncodeDate(2024, 4, 1));
    EXPECT_EQ(StartOfTheYear(d), EncodeDate(2024, 1, 1));
    EXPECT_EQ(DayOfTheYear(d), 31 + 29 + 31 + 30 + 17);
    EXPECT_EQ(DaysInMonth(EncodeDate(2024, 2, 10)), 29);
    EXPECT_EQ(DaysInMonth(EncodeDate(2023, 2, 10)), 28);
    EXPECT_EQ(WeeksInAYear(2020), 53);
    EXPECT_EQ(WeeksInAYear(2021), 52);
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    // A day the target month lacks becomes that month's last day: 31 January plus one month is 29
    // February 2024. The time of day is kept.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(EncodeDateTime(2024, 3, 31, 6, 0, 0, 0), -1), EncodeDateTime(2024, 2, 29, 6, 0, 0, 0));
    EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
}

TEST(DateTime, MonthStepsStopAtTheEndsOfTheCalendar)
{
    // Past either end the month stays the first or the last one; it never wraps within the year.
    EXPECT_EQ(IncMonth(EncodeDateTime(9999, 12, 15, 6, 0, 0, 0), 1), EncodeDateTime(9999, 12, 15, 6, 0, 0, 0));
    EXPECT_EQ(IncMonth(EncodeDate(1, 1, 15), -1), EncodeDate(1, 1, 15));
    // 30001 months are 2500 years and one month, well past year 1. Wrapping within the year would
    // give December; the result has to be January.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), -30001), EncodeDate(1, 1, 15));
    // The extreme int steps must not overflow when added to the starting month.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), std::numeric_limits<int>::max()), EncodeDate(9999, 12, 15));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), std::numeric_limits<int>::min()), EncodeDate(1, 1, 15));
    // Past the end IncYear also lands in the calendar's last month, not the starting one: 31
    // January becomes 31 December 9999, with the day kept.
    EXPECT_EQ(IncYear(EncodeDate(2024, 1, 31), std::numeric_limits<int>::max()), EncodeDate(9999, 12, 31));
    EXPECT_EQ(IncYear(EncodeDate(2024, 1, 31), std::numeric_limits<int>::min()), EncodeDate(1, 1, 31));
    EXPECT_EQ(IncMonth(EncodeDateTime(1800, 3, 31, 18, 0, 0, 0), -1), EncodeDateTime(1800, 2, 28, 18, 0, 0, 0));
}

TEST(Clock, FixedClockOverridesAndRestores)
{
    {
        TFixedClock clock(EncodeDateTime(2024, 3, 5, 10, 30, 0, 0));
        EXPECT_EQ(Today(), EncodeDate(2024, 3, 5));
        clock.Set(EncodeDate(2030, 1, 1));
        EXPECT_EQ(Now(), EncodeDate(2030, 1, 1));
    }
    // Once the block ends, Now() follows the system clock again.
    EXPECT_GT(YearOf(Now()), 2020);
}

TEST(DateTime, PlainDatesSplitInlineAsEveryOtherValueDoes)
{
    // The fixed seed repeats the same series on each run, so a failure can be reproduced.
    std::mt19937_64 random(1899);
    std::uniform_real_distribution<double> date(0.0, MaxDateTime);
    // The edges come first: half a millisecond on either side of a day boundary, where rounding
    // decides the result, and both ends of the plain range.
    std::vector<double> values{0.0, OneMillisecond / 2, 1.0 - OneMillisecond / 2, 45292.0 + 1.0 / 24, MaxDateTime};
    for (int i = 0; i < 20000; ++i)
        values.push_back(i % 2 ? date(random) : std::floor(date(random)) + (i % 48) / 48.0);
    for (const double value : values) {
        const TDaySplit fast = SplitDay(value);
        const TDaySplit clamped = SplitDayClamped(value);
        ASSERT_EQ(fast.Day, clamped.Day) << value;
        ASSERT_EQ(fast.Ms, clamped.Ms) << value;
    }
    // Outside the plain range the clamped split answers.
    EXPECT_EQ(DayNumber(-1.25), SplitDayClamped(-1.25).Day);
    // The quarter day counts forward from midnight even for a negative value, giving 21,600,000
    // ms.
    EXPECT_EQ(MillisecondOfTheDay(-1.25), 6 * 3600000);
    EXPECT_EQ(DayNumber(MaxDateTime + 10), SplitDayClamped(MaxDateTime).Day);
}
