// Unit starts of the time axis in constant time. Stepping unit by unit from the start date would
// cost as many steps as units lie between it and a bar, for every bar on every paint; instead the
// k-th unit start is computed directly, and the number of units up to a date is estimated from
// the date's month (or milliseconds) and then corrected by a step or two.

#include "control/vantrelview.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

constexpr std::int64_t kHourMs = 3600000;
constexpr std::int64_t kDayMs = MSecsPerDay;
constexpr std::int64_t kWeekMs = 7 * MSecsPerDay;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 30 Dec 1899 of a proleptic Gregorian date, for any year: the platform's encoding
// clamps to the calendar, which would stall the steps at its ends.
std::int64_t DayCount(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr std::int64_t kUnixEpochToBase = 25569; // 1 Jan 1970 counted from 30 Dec 1899
    return era * 146097 + doe - 719468 + kUnixEpochToBase;
}

TDateTime MonthStart(std::int64_t AMonthIndex)
{
    const std::int64_t year = FloorDiv(AMonthIndex, 12);
    return static_cast<TDateTime>(DayCount(year, static_cast<int>(AMonthIndex - year * 12) + 1, 1));
}

std::int64_t MonthIndexOf(TDateTime ADate)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(ADate, year, month, day);
    return static_cast<std::int64_t>(year) * 12 + (month - 1);
}

// The walks only look at dates the calendar knows; further out they would count beyond any use.
TDateTime WithinCalendar(TDateTime ADate)
{
    if (std::isnan(ADate))
        return 0;
    return std::clamp(ADate, MinDateTime, MaxDateTime);
}

std::int64_t CeilDiv(double a, double b)
{
    return static_cast<std::int64_t>(std::ceil(a / b));
}

} // namespace

TDateTime CheckHardBorders(TDateTime ADate)
{
    if (std::isnan(ADate))
        return kTimeAxisFirstDate;
    return std::clamp(ADate, kTimeAxisFirstDate, kTimeAxisLastDate);
}

TTimeAxisSteps::TTimeAxisSteps(TDateTime AOrigin, TVantrelTimeMode AMode)
    : FOrigin(WithinCalendar(AOrigin))
    , FMode(AMode <= tmYear ? AMode : tmYear)
{
    if (FixedLength())
        FOriginMs = Round(FOrigin * static_cast<double>(MSecsPerDay));
    else
        FOriginMonth = MonthIndexOf(FOrigin);
}

std::int64_t TTimeAxisSteps::UnitMilliseconds() const
{
    switch (FMode) {
    case tmHour: return kHourMs;
    case tmDay: return kDayMs;
    default: return kWeekMs;
    }
}

std::int64_t TTimeAxisSteps::MonthIndexAt(std::int64_t k) const
{
    const std::int64_t originYear = FloorDiv(FOriginMonth, 12);
    const std::int64_t originMonth = FOriginMonth - originYear * 12 + 1; // 1 .. 12
    switch (FMode) {
    case tmMonth:
        // A step goes to the first of the next (or previous) month, whatever day it starts on.
        return FOriginMonth + k;
    case tmQuarter:
        if (k > 0) {
            // Three months at a time while the year lasts, then 1 January and calendar quarters.
            const std::int64_t inYear = (12 - originMonth) / 3;
            if (k <= inYear)
                return FOriginMonth + 3 * k;
            return (originYear + 1) * 12 + 3 * (k - inYear - 1);
        } else {
            // Back three months while the year lasts, then 1 October of the previous year and
            // calendar quarters.
            const std::int64_t inYear = (originMonth - 1) / 3;
            if (-k <= inYear)
                return FOriginMonth + 3 * k;
            return (originYear - 1) * 12 + 9 - 3 * (-k - inYear - 1);
        }
    default:
        return (originYear + k) * 12;
    }
}

TDateTime TTimeAxisSteps::At(std::int64_t k) const
{
    if (k == 0)
        return FOrigin;
    if (FixedLength())
        return static_cast<double>(FOriginMs + k * UnitMilliseconds()) / static_cast<double>(MSecsPerDay);
    return MonthStart(MonthIndexAt(k));
}

std::int64_t TTimeAxisSteps::EstimateForward(TDateTime ADate) const
{
    if (FixedLength())
        return CeilDiv(ADate * static_cast<double>(MSecsPerDay) - static_cast<double>(FOriginMs),
                       static_cast<double>(UnitMilliseconds()));
    const std::int64_t month = MonthIndexOf(ADate);
    const std::int64_t originYear = FloorDiv(FOriginMonth, 12);
    switch (FMode) {
    case tmMonth:
        return month - FOriginMonth + 1;
    case tmQuarter: {
        const std::int64_t inYear = (12 - (FOriginMonth - originYear * 12 + 1)) / 3;
        const std::int64_t nextYear = (originYear + 1) * 12;
        if (month < nextYear)
            return std::min((month - FOriginMonth) / 3, inYear) + 1;
        return inYear + 1 + (month - nextYear) / 3 + 1;
    }
    default:
        return FloorDiv(month, 12) - originYear + 1;
    }
}

std::int64_t TTimeAxisSteps::EstimateBack(TDateTime ADate) const
{
    if (FixedLength())
        return CeilDiv(static_cast<double>(FOriginMs) - ADate * static_cast<double>(MSecsPerDay),
                       static_cast<double>(UnitMilliseconds()));
    const std::int64_t month = MonthIndexOf(ADate);
    const std::int64_t originYear = FloorDiv(FOriginMonth, 12);
    switch (FMode) {
    case tmMonth:
        return FOriginMonth - month;
    case tmQuarter: {
        const std::int64_t inYear = (FOriginMonth - originYear * 12) / 3;
        const std::int64_t lastOctober = (originYear - 1) * 12 + 9;
        if (month >= FOriginMonth - 3 * inYear)
            return (FOriginMonth - month + 2) / 3;
        return inYear + 1 + std::max<std::int64_t>(0, (lastOctober - month + 2) / 3);
    }
    default:
        return originYear - FloorDiv(month, 12);
    }
}

std::int64_t TTimeAxisSteps::StepsForwardTo(TDateTime ADate) const
{
    if (!(ADate > FOrigin))
        return 0;
    ADate = WithinCalendar(ADate);
    // The estimate is off by a step or two at most; the unit starts rise strictly with k.
    std::int64_t n = std::max<std::int64_t>(EstimateForward(ADate), 1);
    while (At(n) < ADate)
        ++n;
    while (n > 1 && At(n - 1) >= ADate)
        --n;
    return n;
}

std::int64_t TTimeAxisSteps::StepsBackTo(TDateTime ADate) const
{
    if (!(ADate < FOrigin))
        return 0;
    ADate = WithinCalendar(ADate);
    std::int64_t n = std::max<std::int64_t>(EstimateBack(ADate), 1);
    while (At(-n) > ADate)
        ++n;
    while (n > 1 && At(-(n - 1)) <= ADate)
        --n;
    return n;
}

} // namespace vantrel
