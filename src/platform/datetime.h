#pragma once
// Date-time values as the host framework counts them: days since 30 Dec 1899 as a double, the
// integral part the day and the fraction the time of day (for negative values the time is the
// absolute fraction). Every split of a value into fields goes through milliseconds rounded to
// the nearest, so 45292 + 1/24 is 01:00 and 26/24 is one day and two hours.

#include "platform/rounding.h"
#include "vantrel_export.h"

#include <cstdint>

namespace vantrel {

using TDateTime = double;

constexpr double HoursPerDay = 24.0;
constexpr double MinsPerDay = 24.0 * 60.0;
constexpr double SecsPerDay = 24.0 * 60.0 * 60.0;
constexpr std::int64_t MSecsPerDay = 24LL * 60 * 60 * 1000;
constexpr double OneHour = 1.0 / 24.0;
constexpr double OneMinute = 1.0 / MinsPerDay;
constexpr double OneSecond = 1.0 / SecsPerDay;
constexpr double OneMillisecond = 1.0 / static_cast<double>(MSecsPerDay);

/// Smallest and largest day the framework's calendar knows (1 Jan 0001, 31 Dec 9999).
constexpr double MinDateTime = -693593.0;
constexpr double MaxDateTime = 2958465.99999999;

struct TDateTimeParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
    bool operator==(const TDateTimeParts&) const = default;
};

VANTREL_EXPORT bool IsLeapYear(int year);
VANTREL_EXPORT int DaysInAMonth(int year, int month);
VANTREL_EXPORT int DaysInAYear(int year);

/// False for an impossible date; the value is then left unchanged.
VANTREL_EXPORT bool TryEncodeDate(int year, int month, int day, TDateTime& value);
VANTREL_EXPORT bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value);
VANTREL_EXPORT bool TryEncodeDateTime(const TDateTimeParts& parts, TDateTime& value);
/// Encodes with every field clamped into its valid range (never raises).
VANTREL_EXPORT TDateTime EncodeDate(int year, int month, int day);
VANTREL_EXPORT TDateTime EncodeTime(int hour, int minute, int second, int msec);
VANTREL_EXPORT TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
/// A day and a time of day joined into one value; before the epoch the time counts away from
/// zero, so that the value stays within its own day.
inline TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    return date < 0 ? date - time : date + time;
}

/// Splits a value into fields through rounded milliseconds; values outside the calendar are clamped.
VANTREL_EXPORT TDateTimeParts DecodeDateTime(TDateTime value);
VANTREL_EXPORT void DecodeDate(TDateTime value, int& year, int& month, int& day);
VANTREL_EXPORT void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

/// A value's whole day (signed, as the sign convention gives it) and the milliseconds of that
/// day (0 .. 86 399 999), both from the value's absolute amount of milliseconds rounded to the
/// nearest; values outside the calendar are clamped.
struct TDaySplit {
    std::int64_t Day = 0;
    std::int64_t Ms = 0;
};
VANTREL_EXPORT TDaySplit SplitDayClamped(TDateTime value);

/// Whether a value lies from day 0 to the calendar's last day, where every plan's dates lie: its
/// rounded milliseconds need no clamping and no sign convention.
inline bool IsPlainDate(TDateTime value)
{
    return value >= 0 && value <= MaxDateTime;
}
/// The rounded milliseconds since day 0 of a plain date.
inline std::int64_t PlainDateMs(TDateTime value)
{
    return Round(value * static_cast<double>(MSecsPerDay));
}
/// The split of any value; inline for plain dates, which scheduling splits millions of times.
inline TDaySplit SplitDay(TDateTime value)
{
    if (!IsPlainDate(value))
        return SplitDayClamped(value);
    const std::int64_t ms = PlainDateMs(value);
    return {ms / MSecsPerDay, ms % MSecsPerDay};
}

/// The whole day of a value (as the rounded milliseconds give it), as a day count.
inline std::int64_t DayNumber(TDateTime value)
{
    return SplitDay(value).Day;
}
/// The milliseconds since the start of the day (0 .. 86 399 999).
inline std::int64_t MillisecondOfTheDay(TDateTime value)
{
    return SplitDay(value).Ms;
}

VANTREL_EXPORT TDateTime DateOf(TDateTime value);
VANTREL_EXPORT TDateTime TimeOf(TDateTime value);
VANTREL_EXPORT int YearOf(TDateTime value);
VANTREL_EXPORT int MonthOf(TDateTime value);
VANTREL_EXPORT int DayOf(TDateTime value);
inline int HourOf(TDateTime value)
{
    return static_cast<int>(MillisecondOfTheDay(value) / 3600000);
}
VANTREL_EXPORT int MinuteOf(TDateTime value);
VANTREL_EXPORT int SecondOf(TDateTime value);
VANTREL_EXPORT int MilliSecondOf(TDateTime value);

/// 1 = Sunday .. 7 = Saturday.
VANTREL_EXPORT int DayOfWeek(TDateTime value);
/// ISO day of the week: 1 = Monday .. 7 = Sunday.
VANTREL_EXPORT int DayOfTheWeek(TDateTime value);
/// 1 .. 366.
VANTREL_EXPORT int DayOfTheYear(TDateTime value);
/// ISO 8601 week number (1 .. 53); the ISO week-numbering year goes to weekYear.
VANTREL_EXPORT int WeekOfTheYear(TDateTime value, int& weekYear);
VANTREL_EXPORT int WeekOfTheYear(TDateTime value);
/// Number of ISO weeks in a week-numbering year (52 or 53).
VANTREL_EXPORT int WeeksInAYear(int year);

VANTREL_EXPORT TDateTime StartOfTheDay(TDateTime value);
/// Monday 00:00 of the ISO week that holds the value.
VANTREL_EXPORT TDateTime StartOfTheWeek(TDateTime value);
VANTREL_EXPORT TDateTime StartOfTheMonth(TDateTime value);
/// First day of the quarter that holds the value, at 00:00.
VANTREL_EXPORT TDateTime StartOfTheQuarter(TDateTime value);
VANTREL_EXPORT TDateTime StartOfTheYear(TDateTime value);
VANTREL_EXPORT int DaysInMonth(TDateTime value);

VANTREL_EXPORT TDateTime IncDay(TDateTime value, double days = 1);
VANTREL_EXPORT TDateTime IncHour(TDateTime value, std::int64_t hours = 1);
VANTREL_EXPORT TDateTime IncWeek(TDateTime value, int weeks = 1);
/// Adds months keeping the time; the day is clamped to the length of the target month, and the
/// month to the calendar (1 Jan 0001 .. 31 Dec 9999).
VANTREL_EXPORT TDateTime IncMonth(TDateTime value, int months = 1);
VANTREL_EXPORT TDateTime IncYear(TDateTime value, int years = 1);

/// True when two values fall on the same millisecond.
VANTREL_EXPORT bool SameDateTime(TDateTime a, TDateTime b);

} // namespace vantrel
