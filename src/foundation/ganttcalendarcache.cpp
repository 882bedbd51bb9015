// The day cache of a calendar and the working-time arithmetic built on it.
//
// The arithmetic's answers are defined hour by hour (count the working hours one after the
// other); it gets them from per-day working-hour counts with prefix sums, so a run of days costs
// a binary search whatever mix of working and non-working hours the days hold. Walks that find
// no working hour stop at the date limits of the time axis.

#include "foundation/ganttcalendar.h"

#include "platform/exceptions.h"
#include "platform/rounding.h"

#include <algorithm>
#include <bit>

namespace vantrel {

namespace {

/// The time axis knows no dates outside 0 .. 73405 (21 Dec 2100); scheduling walks stop there.
constexpr std::int64_t kFirstScheduleDay = 0;
constexpr std::int64_t kLastScheduleDay = 73405;

constexpr std::int64_t kMsPerHour = 3600000;
/// An hour counts as lying between two dates by its h:05 point.
constexpr std::int64_t kHourProbeMs = 5 * 60000;
/// The last index a cached query uses (the window ends one day before the array does).
constexpr int kLastUsableIndex = TBaseGanttCalendar::CacheDays - 2;
/// A window for a backward walk starts this many days (and up to a year more) before the day
/// it must hold, so the day lies 83 to 448 days before the window's end.
constexpr std::int64_t kBehindSpanDays = kLastUsableIndex - 448;

TDateTime DayHour(std::int64_t ADay, int AHour)
{
    return static_cast<double>(ADay) + static_cast<double>(AHour) / 24.0;
}

/// Whole working hours of a duration: days x 24 plus the hour of the fraction, through
/// milliseconds rounded (26/24 of a day is 26 hours, minutes are dropped).
std::int64_t DurationHours(double ADuration)
{
    const std::int64_t ms = Round(ADuration * static_cast<double>(MSecsPerDay));
    if (ms <= 0)
        return 0;
    return (ms / MSecsPerDay) * 24 + (ms % MSecsPerDay) / kMsPerHour;
}

/// The date on a linear millisecond scale (no sign convention), for exact comparisons.
std::int64_t LinearMs(TDateTime ADate)
{
    return Round(ADate * static_cast<double>(MSecsPerDay));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

/// A date's rounded milliseconds and its day, split once.
struct TSplitDate {
    std::int64_t Ms = 0;
    std::int64_t Day = 0;
    int Hour = 0;
};

TSplitDate SplitDate(TDateTime ADate)
{
    const TDaySplit split = SplitDay(ADate);
    // From day 0 on the linear scale is the split read back; before it the day counts toward
    // zero while the scale runs on.
    const std::int64_t ms = IsPlainDate(ADate) ? split.Day * MSecsPerDay + split.Ms : LinearMs(ADate);
    return {ms, split.Day, static_cast<int>(split.Ms / kMsPerHour)};
}

// A cached day's hours as bits, bit h for hour h: a day's walk or count takes a few bit
// operations instead of 24 steps.

/// The number of hours set (a sum of bit fields: the build targets processors without a
/// population-count instruction, where the library's routine is a call).
int HourCount(THourMask ABits)
{
    ABits = ABits - ((ABits >> 1) & 0x55555555u);
    ABits = (ABits & 0x33333333u) + ((ABits >> 2) & 0x33333333u);
    return static_cast<int>((((ABits + (ABits >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

/// The working hours of a day's mask.
THourMask WorkingBits(THourMask AMask)
{
    return ~AMask & AllHoursMask;
}

/// The hours AFirst .. ALast, cut to the day (none when the range is empty).
THourMask HourRange(std::int64_t AFirst, std::int64_t ALast)
{
    const int first = static_cast<int>(std::max<std::int64_t>(AFirst, 0));
    const int last = static_cast<int>(std::min<std::int64_t>(ALast, 23));
    if (first > last)
        return 0;
    return ((THourMask(2) << last) - 1) & ~((THourMask(1) << first) - 1);
}

/// The hour of the n-th (from 1) set bit counted from hour 0 upward; the bits hold at least n.
int NthHourUp(THourMask ABits, std::int64_t n)
{
    for (; n > 1; --n)
        ABits &= ABits - 1;
    return std::countr_zero(ABits);
}

/// The hour of the n-th (from 1) set bit counted from hour 23 downward; the bits hold at least n.
int NthHourDown(THourMask ABits, std::int64_t n)
{
    for (; n > 1; --n)
        ABits &= ~(THourMask(1) << (31 - std::countl_zero(ABits)));
    return 31 - std::countl_zero(ABits);
}

} // namespace

// ---- TWorkingHourIndex -------------------------------------------------------------------------

void TWorkingHourIndex::Build(const std::vector<TDayCalendarCacheElement>& ADays)
{
    FPrefix.assign(ADays.size() + 1, 0);
    for (size_t p = 0; p < ADays.size(); ++p) {
        const auto& flags = ADays[p].WorkingInfo;
        const int working = static_cast<int>(std::count(flags.begin(), flags.end(), false));
        FPrefix[p + 1] = FPrefix[p] + working;
    }
}

std::int64_t TWorkingHourIndex::HoursBetween(int AFirst, int ALast) const
{
    if (ALast < AFirst)
        return 0;
    return FPrefix[ALast + 1] - FPrefix[AFirst];
}

int TWorkingHourIndex::FirstDayReaching(int AFirst, int ALast, std::int64_t ANeed) const
{
    if (ALast < AFirst || HoursBetween(AFirst, ALast) < ANeed)
        return -1;
    const std::int64_t target = FPrefix[AFirst] + ANeed;
    const auto begin = FPrefix.begin() + AFirst + 1;
    const auto end = FPrefix.begin() + ALast + 2;
    const auto it = std::lower_bound(begin, end, target);
    return static_cast<int>(it - FPrefix.begin()) - 1;
}

int TWorkingHourIndex::LastDayReaching(int AFirst, int ALast, std::int64_t ANeed) const
{
    if (ALast < AFirst || HoursBetween(AFirst, ALast) < ANeed)
        return -1;
    // The largest q with FPrefix[ALast + 1] - FPrefix[q] >= ANeed.
    const std::int64_t target = FPrefix[ALast + 1] - ANeed;
    const auto begin = FPrefix.begin() + AFirst;
    const auto end = FPrefix.begin() + ALast + 1;
    const auto it = std::upper_bound(begin, end, target);
    return static_cast<int>(it - FPrefix.begin()) - 1;
}

// ---- the cache ---------------------------------------------------------------------------------

void TBaseGanttCalendar::FreeCache()
{
    CalendarCache.clear();
    CalendarCache.shrink_to_fit();
    CalendarCache2.clear();
    CalendarCache2.shrink_to_fit();
    FWorkingHours.Clear();
    DropKeptWindows();
}

void TBaseGanttCalendar::DropKeptWindows()
{
    FKeptWindows.clear();
    FKeptWindows.shrink_to_fit();
}

bool TBaseGanttCalendar::TakeKeptWindow(std::int64_t ADay)
{
    for (TKeptWindow& kept : FKeptWindows) {
        if (ADay < kept.StartDay || ADay >= kept.StartDay + (CacheDays - 1))
            continue;
        std::swap(FCalendarCacheStart, kept.Start);
        std::swap(FCacheStartDay, kept.StartDay);
        CalendarCache.swap(kept.Masks);
        CalendarCache2.swap(kept.Days);
        FWorkingHours.Swap(kept.WorkingHours);
        FCalendarCacheEnd = FCalendarCacheStart + (CacheDays - 1);
        kept.LastUse = ++FWindowUses;
        return true;
    }
    return false;
}

void TBaseGanttCalendar::KeepWindowInUse()
{
    TKeptWindow* slot = nullptr;
    if (FKeptWindows.size() < size_t(KeptWindowsLimit)) {
        slot = &FKeptWindows.emplace_back();
    } else {
        slot = &*std::min_element(FKeptWindows.begin(), FKeptWindows.end(),
                                  [](const TKeptWindow& a, const TKeptWindow& b) { return a.LastUse < b.LastUse; });
    }
    // The window dropped hands its arrays to the next build, which overwrites them.
    std::swap(FCalendarCacheStart, slot->Start);
    std::swap(FCacheStartDay, slot->StartDay);
    CalendarCache.swap(slot->Masks);
    CalendarCache2.swap(slot->Days);
    FWorkingHours.Swap(slot->WorkingHours);
    slot->LastUse = ++FWindowUses;
}

bool TBaseGanttCalendar::CacheHoldsDay(std::int64_t ADay) const
{
    return !FRequireUpdate && !FWorkingHours.IsEmpty() && ADay >= FCacheStartDay && ADay < FCacheStartDay + (CacheDays - 1);
}

void TBaseGanttCalendar::CheckCacheDay(std::int64_t ADay)
{
    if (CacheHoldsDay(ADay) || (!FRequireUpdate && TakeKeptWindow(ADay)))
        return;
    SpanCalendar(static_cast<double>(ADay - 356));
}

void TBaseGanttCalendar::CheckCacheDayBehind(std::int64_t ADay)
{
    if (CacheHoldsDay(ADay) || (!FRequireUpdate && TakeKeptWindow(ADay)))
        return;
    // A walk into the past needs the days before ADay: a window placed as for a query would
    // hold only about one year of them.
    SpanCalendar(static_cast<double>(ADay - kBehindSpanDays));
}

void TBaseGanttCalendar::CheckCache(TDateTime d)
{
    CheckCacheDay(DayNumber(d));
}

void TBaseGanttCalendar::SpanCalendar(TDateTime AFrom)
{
    // The windows built before stay valid while the calendar is unchanged.
    if (FRequireUpdate)
        DropKeptWindows();
    else if (!FWorkingHours.IsEmpty())
        KeepWindowInUse();
    CalendarCache.assign(CacheDays, 0);
    CalendarCache2.assign(CacheDays, TDayCalendarCacheElement());
    FCalendarCacheStart = StartOfTheYear(AFrom);
    FCacheStartDay = DayNumber(FCalendarCacheStart);
    FCalendarCacheEnd = FCalendarCacheStart + (CacheDays - 1);

    // Ids are renumbered by register position so that one byte per hour stays unique after
    // removals and copies (each exception is registered once, at its creation).
    // Kept windows name exceptions by the ids they had: when an id changes (an exception left
    // the register) they would name the wrong ones, and go.
    bool renumbered = false;
    for (size_t i = 0; i < FExceptionObserver.size(); ++i) {
        const auto id = static_cast<std::uint8_t>(i + 1);
        renumbered = renumbered || FExceptionObserver[i]->FID != id;
        FExceptionObserver[i]->FID = id;
    }
    if (renumbered)
        DropKeptWindows();

    for (int p = 0; p < CacheDays; ++p) {
        const TDateTime day = static_cast<double>(FCacheStartDay + p);
        TBaseDateException* reported = nullptr;
        GetHours(0, day, reported);
        TDayCalendarCacheElement& element = CalendarCache2[static_cast<size_t>(p)];
        GetHours2(day, element.ExceptionInfo, element.WorkingInfo);
        // One truth for every reader: the mask's hour bits are the per-hour flags, so IsWorking
        // agrees with the arithmetic and the shading even where a working range follows a
        // non-working one. The top byte names the exception the hour query reported last.
        THourMask mask = 0;
        for (int h = 0; h < 24; ++h) {
            if (element.WorkingInfo[static_cast<size_t>(h)])
                mask |= THourMask(1) << h;
        }
        if (reported)
            mask |= THourMask(reported->ID()) << 24;
        CalendarCache[static_cast<size_t>(p)] = mask;
    }
    FWorkingHours.Build(CalendarCache2);
    FRequireUpdate = false;
}

int TBaseGanttCalendar::GetCacheIndex(TDateTime d) const
{
    const std::int64_t index = DayNumber(d) - FCacheStartDay;
    if (index < 0 || index >= CacheDays || CalendarCache2.empty())
        throw EVantrelError(QStringLiteral("GetCacheIndex Overflow Error"));
    return static_cast<int>(index);
}

bool TBaseGanttCalendar::CheckConsistency(QString* AMessage) const
{
    const auto fail = [AMessage](const QString& text) {
        if (AMessage)
            *AMessage = text;
        return false;
    };
    if (CalendarCache2.empty())
        return CalendarCache.empty() || CalendarCache.size() == size_t(CacheDays) ? true : fail(QStringLiteral("mask array has a wrong size"));
    if (CalendarCache.size() != size_t(CacheDays) || CalendarCache2.size() != size_t(CacheDays))
        return fail(QStringLiteral("cache arrays have a wrong size"));
    if (FCalendarCacheEnd != FCalendarCacheStart + (CacheDays - 1) || StartOfTheYear(FCalendarCacheStart) != FCalendarCacheStart)
        return fail(QStringLiteral("window does not start on 1 January or has a wrong end"));
    for (int p = 0; p < CacheDays; ++p) {
        const TDayCalendarCacheElement& element = CalendarCache2[static_cast<size_t>(p)];
        const THourMask mask = CalendarCache[static_cast<size_t>(p)];
        int working = 0;
        for (int h = 0; h < 24; ++h) {
            const bool off = element.WorkingInfo[static_cast<size_t>(h)];
            working += off ? 0 : 1;
            if (GetHour(mask, h) != off)
                return fail(QStringLiteral("mask and per-hour flags disagree on day %1 hour %2").arg(p).arg(h));
        }
        if (FWorkingHours.IsEmpty() || FWorkingHours.HoursOfDay(p) != working)
            return fail(QStringLiteral("working-hour count of day %1 is wrong").arg(p));
    }
    return true;
}

// ---- cached queries ----------------------------------------------------------------------------

bool TBaseGanttCalendar::IsWorking(TDateTime ADate)
{
    CheckCache(ADate);
    const THourMask mask = CalendarCache[static_cast<size_t>(GetCacheIndex(ADate))];
    return mask == 0 || !GetHour(mask, HourOf(ADate));
}

bool TBaseGanttCalendar::IsWorking(TDateTime ADate, TBaseDateException*& AException)
{
    CheckCache(ADate);
    const THourMask mask = CalendarCache[static_cast<size_t>(GetCacheIndex(ADate))];
    AException = mask == 0 ? nullptr : FindException(static_cast<std::uint8_t>(mask >> 24));
    return mask == 0 || !GetHour(mask, HourOf(ADate));
}

bool TBaseGanttCalendar::IsWorkingFullDay(TDateTime ADate)
{
    CheckCache(ADate);
    const THourMask mask = CalendarCache[static_cast<size_t>(GetCacheIndex(ADate))];
    return mask == 0 || NoHours_Set(mask);
}

bool TBaseGanttCalendar::IsWorkingFullDay(TDateTime ADate, TBaseDateException*& AException)
{
    CheckCache(ADate);
    const THourMask mask = CalendarCache[static_cast<size_t>(GetCacheIndex(ADate))];
    AException = mask == 0 ? nullptr : FindException(static_cast<std::uint8_t>(mask >> 24));
    return mask == 0 || NoHours_Set(mask);
}

void TBaseGanttCalendar::GetHoursCached(TDateTime ADay, TDayExWorkingInfoArr& ADayExWorkingInfoArr,
                                        bool& DayFullWorking, bool& DayFullNotWorking)
{
    CheckCache(ADay);
    const int p = GetCacheIndex(ADay);
    ADayExWorkingInfoArr = CalendarCache2[static_cast<size_t>(p)].WorkingInfo;
    const int working = FWorkingHours.HoursOfDay(p);
    DayFullWorking = working == 24;
    DayFullNotWorking = working == 0;
}

bool TBaseGanttCalendar::DayHasException(TDateTime ADay)
{
    CheckCache(ADay);
    const auto& ids = CalendarCache2[static_cast<size_t>(GetCacheIndex(ADay))].ExceptionInfo;
    return std::any_of(ids.begin(), ids.end(), [](std::uint8_t id) { return id != 0; });
}

TBaseDateException* TBaseGanttCalendar::GetException(TDateTime ADay, int AHour)
{
    CheckCache(ADay);
    if (AHour < 0 || AHour > 23)
        return nullptr;
    const auto& ids = CalendarCache2[static_cast<size_t>(GetCacheIndex(ADay))].ExceptionInfo;
    return FindException(ids[static_cast<size_t>(AHour)]);
}

// ---- arithmetic --------------------------------------------------------------------------------

std::int64_t TBaseGanttCalendar::CountWorkingHours(std::int64_t AFirstDay, std::int64_t ALastDay)
{
    std::int64_t hours = 0;
    std::int64_t day = AFirstDay;
    while (day <= ALastDay) {
        CheckCacheDay(day);
        const int p = IndexOfDay(day);
        const int q = static_cast<int>(std::min<std::int64_t>(kLastUsableIndex, p + (ALastDay - day)));
        hours += FWorkingHours.HoursBetween(p, q);
        day += q - p + 1;
    }
    return hours;
}

double TBaseGanttCalendar::GetWorkingTime2(TDateTime AFrom, TDateTime ATo)
{
    if (AFrom > ATo)
        std::swap(AFrom, ATo);
    const TSplitDate from = SplitDate(AFrom);
    const TSplitDate to = SplitDate(ATo);
    const std::int64_t fromMs = from.Ms;
    const std::int64_t toMs = to.Ms;
    // Hour h of day D counts when D + h:05 lies strictly between the two dates (compared in
    // whole milliseconds, so sums of hour fractions never decide by rounding noise).
    const auto probe = [](std::int64_t day, int hour) { return day * MSecsPerDay + hour * kMsPerHour + kHourProbeMs; };
    // Days whose every probe lies strictly inside are taken whole.
    const std::int64_t lastWholeDay = FloorDiv(toMs - 1 - (23 * kMsPerHour + kHourProbeMs), MSecsPerDay);

    std::int64_t counted = 0;
    std::int64_t day = from.Day;
    while (day <= to.Day) {
        if (probe(day, 0) > fromMs && day <= lastWholeDay) {
            const std::int64_t last = std::min(to.Day, lastWholeDay);
            counted += CountWorkingHours(day, last);
            day = last + 1;
            continue;
        }
        CheckCacheDay(day);
        // The hours whose probes lie strictly between the two dates.
        const std::int64_t dayProbe = probe(day, 0);
        const THourMask inside = HourRange(FloorDiv(fromMs - dayProbe, kMsPerHour) + 1, FloorDiv(toMs - dayProbe - 1, kMsPerHour));
        counted += HourCount(WorkingBits(CalendarCache[static_cast<size_t>(IndexOfDay(day))]) & inside);
        ++day;
    }
    return static_cast<double>(counted / 24) + static_cast<double>(counted % 24) / 24.0;
}

TDateTime TBaseGanttCalendar::AddEffective2(TDateTime AStart, double AEffDuration)
{
    if (AEffDuration < 0)
        return SubtEffective2(AStart, -AEffDuration);
    const std::int64_t total = DurationHours(AEffDuration);
    const TSplitDate start = SplitDate(AStart);
    const std::int64_t startDay = start.Day;
    const int startHour = start.Hour;
    CheckCacheDay(startDay);
    if (total == 0)
        return DayHour(startDay, startHour);

    // With no working hour ahead the walk ends at the last day of the time axis.
    const std::int64_t limitDay = std::max(kLastScheduleDay, startDay);
    const TDateTime exhausted = std::max(DayHour(startDay, startHour), static_cast<double>(kLastScheduleDay));
    std::int64_t counted = 0;
    std::int64_t day = startDay;

    if (startHour > 0) {
        const THourMask ahead = WorkingBits(CalendarCache[static_cast<size_t>(IndexOfDay(day))]) & HourRange(startHour, 23);
        const int count = HourCount(ahead);
        if (count >= total)
            return DayHour(day, NthHourUp(ahead, total) + 1);
        counted = count;
        ++day;
    }
    for (;;) {
        if (day > limitDay)
            return exhausted;
        CheckCacheDay(day);
        const int p = IndexOfDay(day);
        const int last = static_cast<int>(std::min<std::int64_t>(kLastUsableIndex, p + (limitDay - day)));
        const std::int64_t need = total - counted;
        const int q = FWorkingHours.FirstDayReaching(p, last, need);
        if (q < 0) {
            counted += FWorkingHours.HoursBetween(p, last);
            day += last - p + 1;
            continue;
        }
        counted += FWorkingHours.HoursBetween(p, q - 1);
        day += q - p;
        const THourMask hours = WorkingBits(CalendarCache[static_cast<size_t>(q)]);
        // Day q holds the hours still needed.
        if (HourCount(hours) < total - counted)
            return DayHour(day + 1, 0);
        return DayHour(day, NthHourUp(hours, total - counted) + 1);
    }
}

TDateTime TBaseGanttCalendar::SubtEffective2(TDateTime AStart, double AEffDuration)
{
    if (AEffDuration < 0)
        return AddEffective2(AStart, -AEffDuration);
    const std::int64_t total = DurationHours(AEffDuration);
    const TSplitDate start = SplitDate(AStart);
    const std::int64_t startDay = start.Day;
    const int startHour = start.Hour;
    CheckCacheDay(startDay);
    if (total == 0)
        return DayHour(startDay, startHour);

    // With no working hour behind the walk ends at the first day of the time axis.
    const std::int64_t limitDay = std::min(kFirstScheduleDay, startDay);
    const TDateTime exhausted = std::min(DayHour(startDay, startHour), static_cast<double>(kFirstScheduleDay));
    std::int64_t counted = 0;
    std::int64_t day = startDay;

    if (startHour > 0) {
        const THourMask behind = WorkingBits(CalendarCache[static_cast<size_t>(IndexOfDay(day))]) & HourRange(0, startHour - 1);
        const int count = HourCount(behind);
        if (count >= total)
            return DayHour(day, NthHourDown(behind, total));
        counted = count;
    }
    --day;
    for (;;) {
        if (day < limitDay)
            return exhausted;
        CheckCacheDayBehind(day);
        const int p = IndexOfDay(day);
        const int first = static_cast<int>(std::max<std::int64_t>(0, p - (day - limitDay)));
        const std::int64_t need = total - counted;
        const int q = FWorkingHours.LastDayReaching(first, p, need);
        if (q < 0) {
            counted += FWorkingHours.HoursBetween(first, p);
            day -= p - first + 1;
            continue;
        }
        counted += FWorkingHours.HoursBetween(q + 1, p);
        day -= p - q;
        const THourMask hours = WorkingBits(CalendarCache[static_cast<size_t>(q)]);
        if (HourCount(hours) < total - counted)
            return DayHour(day, 0);
        return DayHour(day, NthHourDown(hours, total - counted));
    }
}

} // namespace vantrel
