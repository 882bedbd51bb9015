/*
 * Converts between day-count doubles and calendar fields, and builds the week, month and year
 * arithmetic on top. A value is first split into a signed whole day and the milliseconds of that
 * day; the day then goes through the civil-calendar conversions, shifted by the serial of 1 Jan
 * 1970. Results are joined again from a day serial and a time fraction, with the time counting
 * away from zero before day 0. The code keeps no state.
 */
#include "platform/datetime.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

// Serial day of 1 Jan 1970 in the framework's count.
constexpr std::int64_t kUnixEpochSerial = 25569;

// Days since 1 Jan 1970 for a proleptic Gregorian date (Howard Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so that a leap day is the last day of its year and January and
    // February belong to the year before. 1 Jan 1970 becomes year 1969, era 4, day 306 of that
    // year and day 135080 of the era: 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    // Undoes DaysFromCivil: the shift makes 1 March of year 0 day 0, and subtracting 146096 from a
    // negative day makes the division round down.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 0 to 9 are March to December, and 10 and 11 are January and
    // February of the next calendar year; hence the year added below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

std::int64_t SerialFromCivil(int year, int month, int day)
{
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochSerial;
}

double ClampToCalendar(double value)
{
    // NaN and the infinities become day 0, 30 Dec 1899, instead of reaching the clamp.
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, MinDateTime, MaxDateTime);
}

// Whole day (signed, as the framework's sign convention gives it) and the milliseconds of the
// day, both taken from the value's absolute amount of milliseconds rounded to the nearest.
void SplitValue(TDateTime value, std::int64_t& day, std::int64_t& msOfDay)
{
    // The time is the absolute fraction, so the split works on the absolute amount and the sign
    // goes back on the day alone: -1.25 gives 108000000 ms, that is day -1 and 21600000 ms, 06:00
    // on 29 Dec 1899.
    const double clamped = ClampToCalendar(value);
    const std::int64_t totalMs = Round(std::fabs(clamped) * static_cast<double>(MSecsPerDay));
    const std::int64_t wholeDays = totalMs / MSecsPerDay;
    msOfDay = totalMs % MSecsPerDay;
    day = clamped < 0 ? -wholeDays : wholeDays;
}

TDateTime JoinValue(std::int64_t day, std::int64_t msOfDay)
{
    return ComposeDateTime(static_cast<double>(day), static_cast<double>(msOfDay) / static_cast<double>(MSecsPerDay));
}

// Adds months keeping the time of day; the day is clamped to the length of the target month,
// and past either end of the calendar the month stops at the first or the last one.
TDateTime AddMonths(TDateTime value, std::int64_t months)
{
    std::int64_t day = 0;
    std::int64_t ms = 0;
    SplitValue(value, day, ms);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    CivilFromDays(day - kUnixEpochSerial, year, month, dayOfMonth);
    // Months are numbered through from year 0, so January of year 1 is 12 and December 9999 is
    // 119999. 31 Jan 2024 plus one month is index 24289, February 2024, and the day drops to 29.
    const std::int64_t monthIndex =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(year) * 12 + (month - 1) + months, 1 * 12, 9999 * 12 + 11);
    const int newYear = static_cast<int>(monthIndex / 12);
    const int newMonth = static_cast<int>(monthIndex % 12) + 1;
    return JoinValue(SerialFromCivil(newYear, newMonth, std::min(dayOfMonth, DaysInAMonth(newYear, newMonth))), ms);
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DaysInAYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    value = static_cast<double>(SerialFromCivil(year, month, day));
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& value)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    const std::int64_t ms = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    value = static_cast<double>(ms) / static_cast<double>(MSecsPerDay);
    return true;
}

bool TryEncodeDateTime(const TDateTimeParts& p, TDateTime& value)
{
    // Both parts go into locals first, so value stays untouched when the date is valid but the
    // time is not.
    TDateTime date = 0;
    TDateTime time = 0;
    if (!TryEncodeDate(p.Year, p.Month, p.Day, date) || !TryEncodeTime(p.Hour, p.Minute, p.Second, p.MilliSecond, time))
        return false;
    value = ComposeDateTime(date, time);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Needs the year and month already clamped: 31 Feb 2023 becomes 28 Feb 2023, and the encoding
    // below cannot fail.
    day = std::clamp(day, 1, DaysInAMonth(year, month));
    TDateTime value = 0;
    TryEncodeDate(year, month, day, value);
    return value;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime value = 0;
    TryEncodeTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59), std::clamp(msec, 0, 999), value);
    return value;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return ComposeDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, second, msec));
}

TDateTimeParts DecodeDateTime(TDateTime value)
{
    std::int64_t day = 0;
    std::int64_t ms = 0;
    SplitValue(value, day, ms);
    TDateTimeParts parts;
    CivilFromDays(day - kUnixEpochSerial, parts.Year, parts.Month, parts.Day);
    parts.MilliSecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    parts.Second = static_cast<int>(ms % 60);
    ms /= 60;
    parts.Minute = static_cast<int>(ms % 60);
    parts.Hour = static_cast<int>(ms / 60);
    return parts;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    const TDateTimeParts p = DecodeDateTime(value);
    year = p.Year;
    month = p.Month;
    day = p.Day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    const TDateTimeParts p = DecodeDateTime(value);
    hour = p.Hour;
    minute = p.Minute;
    second = p.Second;
    msec = p.MilliSecond;
}

TDaySplit SplitDayClamped(TDateTime value)
{
    TDaySplit split;
    SplitValue(value, split.Day, split.Ms);
    return split;
}

TDateTime DateOf(TDateTime value) { return static_cast<double>(DayNumber(value)); }
// The time is not negative for values before day 0 either: -1.25 gives 0.25, while DateOf gives
// -1.
TDateTime TimeOf(TDateTime value) { return static_cast<double>(MillisecondOfTheDay(value)) / static_cast<double>(MSecsPerDay); }
int YearOf(TDateTime value) { return DecodeDateTime(value).Year; }
int MonthOf(TDateTime value) { return DecodeDateTime(value).Month; }
int DayOf(TDateTime value) { return DecodeDateTime(value).Day; }
int MinuteOf(TDateTime value) { return static_cast<int>(MillisecondOfTheDay(value) / 60000 % 60); }
int SecondOf(TDateTime value) { return static_cast<int>(MillisecondOfTheDay(value) / 1000 % 60); }
int MilliSecondOf(TDateTime value) { return static_cast<int>(MillisecondOfTheDay(value) % 1000); }

int DayOfWeek(TDateTime value)
{
    // Day 0 (30 Dec 1899) was a Saturday.
    const std::int64_t day = DayNumber(value);
    // The remainder of a negative day lies from -6 to 0, so 7 is added before the second
    // remainder. Day 0 gives 13 % 7 + 1 = 7, Saturday.
    return static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
}

int DayOfTheWeek(TDateTime value)
{
    const std::int64_t day = DayNumber(value);
    // The same calculation with Monday as 1: day 2, 1 Jan 1900, gives 14 % 7 + 1 = 1.
    return static_cast<int>(((day % 7) + 7 + 5) % 7) + 1;
}

int DayOfTheYear(TDateTime value)
{
    const std::int64_t day = DayNumber(value);
    int y = 0, m = 0, d = 0;
    CivilFromDays(day - kUnixEpochSerial, y, m, d);
    return static_cast<int>(day - SerialFromCivil(y, 1, 1)) + 1;
}

int WeekOfTheYear(TDateTime value, int& weekYear)
{
    // The ISO week belongs to the year of its Thursday.
    const std::int64_t day = DayNumber(value);
    // 1 Jan 2023 is serial 44927, a Sunday; its Thursday is 44924, 29 Dec 2022, which is 362 days
    // after 1 Jan 2022, so the result is week 52 of 2022.
    const std::int64_t thursday = day - DayOfTheWeek(static_cast<double>(day)) + 4;
    int y = 0, m = 0, d = 0;
    CivilFromDays(thursday - kUnixEpochSerial, y, m, d);
    weekYear = y;
    return static_cast<int>((thursday - SerialFromCivil(y, 1, 1)) / 7) + 1;
}

int WeekOfTheYear(TDateTime value)
{
    int weekYear = 0;
    return WeekOfTheYear(value, weekYear);
}

int WeeksInAYear(int year)
{
    // A year has 53 ISO weeks when 28 Dec lies in week 53.
    int weekYear = 0;
    return WeekOfTheYear(static_cast<double>(SerialFromCivil(year, 12, 28)), weekYear);
}

TDateTime StartOfTheDay(TDateTime value) { return DateOf(value); }

TDateTime StartOfTheWeek(TDateTime value)
{
    const std::int64_t day = DayNumber(value);
    // Wednesday 45294 has ISO day 3, so 45294 - 3 + 1 gives Monday 45292, 1 Jan 2024.
    return static_cast<double>(day - DayOfTheWeek(static_cast<double>(day)) + 1);
}

TDateTime StartOfTheMonth(TDateTime value)
{
    const TDateTimeParts p = DecodeDateTime(value);
    return static_cast<double>(SerialFromCivil(p.Year, p.Month, 1));
}

TDateTime StartOfTheQuarter(TDateTime value)
{
    const TDateTimeParts p = DecodeDateTime(value);
    // Integer division groups the months in threes: August gives 7 / 3 * 3 + 1 = 7, July.
    return static_cast<double>(SerialFromCivil(p.Year, ((p.Month - 1) / 3) * 3 + 1, 1));
}

TDateTime StartOfTheYear(TDateTime value)
{
    return static_cast<double>(SerialFromCivil(YearOf(value), 1, 1));
}

int DaysInMonth(TDateTime value)
{
    const TDateTimeParts p = DecodeDateTime(value);
    return DaysInAMonth(p.Year, p.Month);
}

TDateTime IncDay(TDateTime value, double days) { return value + days; }

TDateTime IncHour(TDateTime value, std::int64_t hours)
{
    return value + static_cast<double>(hours) / HoursPerDay;
}

TDateTime IncWeek(TDateTime value, int weeks) { return value + 7.0 * weeks; }

TDateTime IncMonth(TDateTime value, int months) { return AddMonths(value, months); }

// The count is widened before multiplying, so a large number of years cannot overflow int. 29 Feb
// 2024 plus one year ends on 28 Feb 2025.
TDateTime IncYear(TDateTime value, int years) { return AddMonths(value, static_cast<std::int64_t>(years) * 12); }

bool SameDateTime(TDateTime a, TDateTime b)
{
    // Rounding hides floating-point noise, though two values less than a millisecond apart still
    // differ when a rounding boundary lies between them. Nothing is clamped here.
    return Round(a * static_cast<double>(MSecsPerDay)) == Round(b * static_cast<double>(MSecsPerDay));
}

} // namespace vantrel
