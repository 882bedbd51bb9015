// The day cache and the working-time arithmetic: the window, the cached queries, the three
// operations on the usual calendar shapes, the walk limits, and a comparison with a plain
// hour-by-hour walk on many random inputs.

#include "foundation/ganttcalendar.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <functional>
#include <random>

using namespace vantrel;

namespace {

// Dates are day counts with the time as fraction, so the other days follow by adding whole
// numbers. The Monday anchor matters: the expected weekend results depend on kSat and kSun being
// days 6 and 7 of the week.
const TDateTime kMon = EncodeDate(2024, 1, 1); // a Monday
const TDateTime kFri = kMon + 4;
const TDateTime kSat = kMon + 5;
const TDateTime kSun = kMon + 6;
const TDateTime kNextMon = kMon + 7;
const TDateTime kNextTue = kMon + 8;

// Comparisons of sums of hour fractions allow far less than a millisecond.
constexpr double kTolerance = 1e-9;

// Seconds and milliseconds are added as a fraction of the 86400000 ms of a day, which lets rows
// sit right beside a limit: At(kMon, 8, 4, 59, 999) is one millisecond before 8:05.
TDateTime At(TDateTime day, int hour, int minute = 0, int second = 0, int ms = 0)
{
    return day + EncodeTime(hour, minute, 0, 0) + (second * 1000 + ms) / 86400000.0;
}

QString S(const char16_t* text) { return QString::fromUtf16(text); }

// Plain has no exceptions, so 24 hours work each day. Weekends takes out days 6 and 7, Lunch takes
// out hour 12 and leaves 23 working hours a day.
enum Shape { Plain, Weekends, Lunch };

std::unique_ptr<TGanttCalendar> MakeCalendar(Shape shape)
{
    auto cal = std::make_unique<TGanttCalendar>();
    if (shape == Weekends)
        cal->Add()->AddWeekException()->DeclareDayOfTheWeek(S(u"Weekend"), 6, 7, false);
    // Both ends of an hour range are included, so 12 to 12 blocks the one hour from 12:00 to
    // 13:00.
    if (shape == Lunch)
        cal->Add()->AddDayException()->DeclareHour(S(u"Lunch"), 12, 12, false);
    return cal;
}

// ---- the operations as plain hour-by-hour walks, for comparison ----

std::int64_t TotalHours(double duration)
{
    // Rounding to milliseconds comes before the cut to whole hours. Otherwise a duration such as 5
    // / 24.0 that is stored a trifle too small could lose an hour.
    const std::int64_t ms = std::llround(duration * 86400000.0);
    // Minutes are dropped, not rounded: 1 h 59 min is 7140000 ms, which gives 0 days and 1 hour.
    return (ms / 86400000) * 24 + (ms % 86400000) / 3600000;
}

bool HourWorks(TBaseGanttCalendar& cal, std::int64_t day, int hour)
{
    TDayExWorkingInfoArr flags{};
    bool full = false, none = false;
    cal.GetHoursCached(static_cast<double>(day), flags, full, none);
    // A set flag marks an hour that does not work, hence the negation.
    return !flags[static_cast<size_t>(hour)];
}

// Returns false when the walk would run past the date limits.
bool ReferenceAdd(TBaseGanttCalendar& cal, TDateTime start, double duration, TDateTime& result)
{
    const std::int64_t total = TotalHours(duration);
    std::int64_t day = DayNumber(start);
    // Only the hour of the start is kept, so a walk from 8:30 begins with the whole hour from
    // 8:00.
    int h = HourOf(start);
    std::int64_t counted = 0;
    while (counted < total) {
        // Day 73405 itself is still walked. The check is also what ends the loop on a calendar
        // that has no working hour left.
        if (day > 73405)
            return false;
        if (HourWorks(cal, day, h))
            ++counted;
        // The step follows the count, so the result is the end of the last counted hour: one hour
        // from 8:00 counts hour 8 and returns 9:00. With a total of zero the loop is skipped and
        // the start hour comes back.
        if (++h == 24) {
            h = 0;
            ++day;
        }
    }
    result = static_cast<double>(day) + h / 24.0;
    return true;
}

bool ReferenceSubt(TBaseGanttCalendar& cal, TDateTime start, double duration, TDateTime& result)
{
    const std::int64_t total = TotalHours(duration);
    std::int64_t day = DayNumber(start);
    int pos = HourOf(start);
    std::int64_t counted = 0;
    while (counted < total) {
        // Here the step precedes the count, because the hour before the start is the first
        // candidate. From 14:00 with lunch off, two hours count 13, skip 12 and count 11, which
        // gives 11:00.
        if (--pos == -1) {
            pos = 23;
            --day;
        }
        // This must stand after the step, which is where the day can drop below zero, and before
        // the hour is queried.
        if (day < 0)
            return false;
        if (HourWorks(cal, day, pos))
            ++counted;
    }
    result = static_cast<double>(day) + pos / 24.0;
    return true;
}

double ReferenceWorkingTime(TBaseGanttCalendar& cal, TDateTime from, TDateTime to)
{
    // The parameters are copies, so swapping them does not touch the caller's dates.
    if (from > to)
        std::swap(from, to);
    std::int64_t counted = 0;
    for (std::int64_t day = DayNumber(from); day <= DayNumber(to); ++day) {
        for (int h = 0; h < 24; ++h) {
            // Each hour is represented by the point five minutes into it, and it counts as a whole
            // or not at all.
            const TDateTime probe = static_cast<double>(day) + h / 24.0 + 5.0 / 1440.0;
            // The margin of 1e-10 days is about 9 microseconds. It keeps a bound that equals the
            // probe outside despite rounding, while a bound one millisecond away is still told
            // apart.
            if (probe > from + 1e-10 && probe < to - 1e-10 && HourWorks(cal, day, h))
                ++counted;
        }
    }
    // Whole days are divided off as integers first, so 25 hours give 1 + 1 / 24.0 and long spans
    // gather no rounding error from their days.
    return counted / 24 + (counted % 24) / 24.0;
}

} // namespace

// ---- window ------------------------------------------------------------------------------------

TEST(CalendarCache, WindowStartsOnFirstJanuaryOfTheYear356DaysBack)
{
    TGanttCalendar cal;
    // 356 days before 25 Dec 2024 is 4 Jan 2024 (365 days back would be in 2023).
    EXPECT_TRUE(cal.IsWorking(EncodeDate(2024, 12, 25)));
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(2024, 1, 1));
    // The window holds 3650 days, and its end is the date of the last one, index 3649.
    EXPECT_EQ(cal.CalendarCacheEnd(), EncodeDate(2024, 1, 1) + 3649);
    EXPECT_FALSE(cal.RequireUpdate());

    const TDateTime later = EncodeDate(2044, 12, 25);
    cal.IsWorking(later);
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(2044, 1, 1)) << "20 years later the window moves";
    // Day 3648 is the last one answered from this window. Day 3649 has a place in the array, yet a
    // query for it makes the window move.
    cal.IsWorking(EncodeDate(2044, 1, 1) + 3648);
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(2044, 1, 1)) << "the last usable day stays inside";
    cal.IsWorking(EncodeDate(2044, 1, 1) + 3649);
    EXPECT_NE(cal.CalendarCacheStart(), EncodeDate(2044, 1, 1)) << "the window end is excluded";
    EXPECT_TRUE(cal.CheckConsistency());
}

TEST(CalendarCache, WindowsOfEarlierYearsAreKeptAndUsedAgain)
{
    TGanttCalendar cal;
    cal.IsWorking(EncodeDate(2024, 12, 25));
    // This date lies far outside the ten years from 2024, so the current window is put aside and
    // becomes the one kept.
    cal.IsWorking(EncodeDate(2080, 6, 1));
    EXPECT_EQ(cal.KeptWindowCount(), 1);
    // A window built for this date would start in 2032; the kept one from 2024 holds it.
    cal.IsWorking(EncodeDate(2033, 6, 1));
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(cal.KeptWindowCount(), 1) << "the window of 2080 is kept in its place";
    EXPECT_TRUE(cal.CheckConsistency());

    // The same date as before now gets a window of its own, starting in 2032, because the kept
    // window from 2024 no longer describes the changed calendar.
    cal.SetModified();
    cal.IsWorking(EncodeDate(2033, 6, 1));
    EXPECT_EQ(cal.KeptWindowCount(), 0) << "a changed calendar keeps nothing";
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(2032, 1, 1));
}

TEST(CalendarCache, KeptWindowsAreBoundedAndTheLeastRecentlyUsedGoesFirst)
{
    TGanttCalendar cal;
    const int windows = TBaseGanttCalendar::KeptWindowsLimit + 8;
    // Steps of 20 years are longer than a window of about ten, so each query needs a new one. The
    // window in use is not among the kept ones.
    for (int i = 0; i < windows; ++i)
        cal.IsWorking(EncodeDate(1900 + 20 * i, 6, 1));
    EXPECT_EQ(cal.KeptWindowCount(), TBaseGanttCalendar::KeptWindowsLimit);
    // A window asked about in June of year Y starts on 1 January of Y - 1 and holds Y + 8; a
    // new window for June of Y + 8 would start in Y + 7. The newest windows are kept, the
    // oldest are gone.
    const int newest = 1900 + 20 * (windows - 2);
    cal.IsWorking(EncodeDate(newest + 8, 6, 1));
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(newest - 1, 1, 1));
    // The window first built for 1900 started in 1899 and would have held June 1908. A start in
    // 1907 shows that it was dropped and a new one built.
    cal.IsWorking(EncodeDate(1908, 6, 1));
    EXPECT_EQ(cal.CalendarCacheStart(), EncodeDate(1907, 1, 1));
    EXPECT_EQ(cal.KeptWindowCount(), TBaseGanttCalendar::KeptWindowsLimit);
    EXPECT_TRUE(cal.CheckConsistency());
}

TEST(CalendarCache, KeptWindowsGoWhenAnExceptionLeftTheRegister)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto a = cat->AddWeekException();
    auto b = cat->AddWeekException();
    b->DeclareDayOfTheWeek(S(u"sun"), 7, 7, false);
    cal.IsWorking(kMon);
    // Fifty years on lies outside the first window, which is now kept. It was built while b still
    // had number 2.
    cal.IsWorking(kMon + 50 * 365);
    ASSERT_EQ(cal.KeptWindowCount(), 1);
    a->ReleaseFromObserver();
    cal.IsWorking(kMon + 100 * 365); // renumbers b from 2 to 1
    EXPECT_EQ(cal.KeptWindowCount(), 0);
    // After the renumbering an hour of that Sunday must still lead to b, the exception that
    // declares it.
    EXPECT_EQ(cal.GetException(kSun, 4), b.get());
}

TEST(CalendarCache, DatesFarApartGiveTheAnswersOfAFreshCalendar)
{
    auto cal = MakeCalendar(Weekends);
    cal->Add()->AddDayException()->DeclareHour(S(u"Lunch"), 12, 12, false);
    // The seed is fixed, so a failing index i can be reproduced with the same library.
    std::mt19937 random(53);
    std::uniform_int_distribution<int> decade(0, 15);
    std::uniform_int_distribution<int> day(0, 3650);
    std::uniform_int_distribution<int> hours(0, 24 * 40);
    for (int i = 0; i < 200; ++i) {
        // Sixteen decades from 1920, each with a random day and hour, make the long-lived calendar
        // jump between windows and come back to earlier ones.
        const TDateTime a = EncodeDate(1920, 1, 1) + 3652.5 * decade(random) + day(random) + hours(random) / 24.0;
        const TDateTime b = a + hours(random) / 6.0;
        const double duration = hours(random) / 24.0;
        auto fresh = MakeCalendar(Weekends);
        fresh->Add()->AddDayException()->DeclareHour(S(u"Lunch"), 12, 12, false);
        ASSERT_EQ(cal->AddEffective2(a, duration), fresh->AddEffective2(a, duration)) << i;
        // SetModified drops the windows of the comparison calendar, so each of its answers starts
        // from an empty cache. The long-lived calendar keeps its own, and the answers must be
        // exactly equal.
        fresh->SetModified();
        ASSERT_EQ(cal->SubtEffective2(b, duration), fresh->SubtEffective2(b, duration)) << i;
        fresh->SetModified();
        ASSERT_EQ(cal->GetWorkingTime2(a, b), fresh->GetWorkingTime2(a, b)) << i;
        fresh->SetModified();
        ASSERT_EQ(cal->IsWorking(b), fresh->IsWorking(b)) << i;
    }
    // This makes sure the loop really went through several kept windows; otherwise the comparisons
    // above would prove little.
    EXPECT_GT(cal->KeptWindowCount(), 4);
    EXPECT_TRUE(cal->CheckConsistency());
}

struct IndexRow {
    const char* name;
    // Days counted from the start of the cache window, so the valid values are 0 to 3649.
    int offset;
    bool raises;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
inline void PrintTo(const IndexRow& row, std::ostream* os) { *os << row.name; }

class CalendarCacheIndex : public ::testing::TestWithParam<IndexRow> {};

TEST_P(CalendarCacheIndex, RaisesOutsideTheArray)
{
    TGanttCalendar cal;
    // A query has to come first, because the cache and its start date exist only after one.
    cal.IsWorking(EncodeDate(2024, 6, 1));
    const TDateTime d = cal.CalendarCacheStart() + GetParam().offset;
    if (GetParam().raises) {
        try {
            cal.GetCacheIndex(d);
            FAIL() << "expected the overflow error";
        } catch (const EVantrelError& e) {
            EXPECT_EQ(e.Message(), S(u"GetCacheIndex Overflow Error"));
        }
    } else {
        EXPECT_EQ(cal.GetCacheIndex(d), GetParam().offset);
    }
}

// The rows pair each end of the array with its neighbour outside: -1 and 0, then 3649 and 3650.
// The lambda turns the names into test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Offsets, CalendarCacheIndex,
                         ::testing::Values(IndexRow{"MinusOne", -1, true}, IndexRow{"First", 0, false},
                                           IndexRow{"Last", 3649, false}, IndexRow{"Count", 3650, true},
                                           IndexRow{"Huge", 1 << 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarCache, StructuralChangesMarkStaleDisplayAttributesDoNot)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto week = cat->AddWeekException();
    // The query rebuilds the cache and clears the stale mark. The ASSERT inside only leaves the
    // lambda, not the test.
    const auto fresh = [&] {
        cal.IsWorking(kMon);
        ASSERT_FALSE(cal.RequireUpdate());
    };
    fresh();
    week->SetColor(clRed);
    week->Font().SetSize(20);
    week->SetShowCaption(false);
    week->SetVisible(false);
    cat->SetName(S(u"x"));
    cat->SetWorking(false);
    cat->SetTag(3);
    cat->SetColor(clBlue);
    cat->SetVisible(false);
    EXPECT_FALSE(cal.RequireUpdate());

    // The changes run in this order on one calendar, and some build on earlier ones: "delete"
    // removes the category at index 1 that "add category" has appended, and "clear" comes last.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"declare", [&] { week->DeclareDayOfTheWeek(S(u"we"), 6, 7, false); }},
        {"add exception", [&] { cat->AddDayException(); }},
        {"add category", [&] { cal.Add(); }},
        {"exception clear", [&] { week->Clear(); }},
        {"delete", [&] { cal.Delete(1, false); }},
        {"set modified", [&] { cal.SetModified(); }},
        {"assign", [&] { TGanttCalendar other; cal.Assign(&other); }},
        {"clear", [&] { cal.Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        // Each change starts from a current cache, so the mark checked afterwards can only come
        // from that change.
        fresh();
        change();
        EXPECT_TRUE(cal.RequireUpdate()) << name;
    }
}

TEST(CalendarCache, AssignFreesTheCacheAndTheNextQueryRebuildsIt)
{
    TGanttCalendar source;
    source.Add()->AddWeekException()->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    TGanttCalendar cal;
    // This builds a cache before the assignment. Without it the error expected below would not
    // show that Assign had freed anything.
    cal.IsWorking(kMon);
    cal.Assign(&source);
    EXPECT_THROW(cal.GetCacheIndex(kMon), EVantrelError) << "no cache until the next query";
    EXPECT_FALSE(cal.IsWorking(At(kSat, 10)));
    EXPECT_TRUE(cal.CheckConsistency());
}

// ---- cached queries ----------------------------------------------------------------------------

TEST(CalendarCache, WorkingRangeAfterNonWorkingOneIsWorkingForEveryReader)
{
    // A make-up Saturday: the weekend is off, but Saturday 6 Jan 2024 works 8..15.
    TGanttCalendar cal;
    auto cat = cal.Add();
    cat->AddWeekException()->DeclareDayOfTheWeek(S(u"Weekend"), 6, 7, false);
    // The year exception is added after the week exception, since the later declaration has to win
    // the hours of that Saturday.
    auto year = cat->AddYearException();
    auto makeUp = TDayException::Create(&cal);
    makeUp->DeclareHour(S(u"make-up"), 8, 15, true);
    year->DeclareDate(S(u"Saturday shift"), kSat, kSat, makeUp);

    // All 24 bits are set, so this query reports even hours 8 to 15 as not working, in contrast to
    // the cached readers below.
    EXPECT_EQ(cal.GetHours(0, kSat), 0xFFFFFFu) << "the uncached hour query keeps accumulating";
    EXPECT_TRUE(cal.IsWorking(At(kSat, 9)));
    EXPECT_FALSE(cal.IsWorking(At(kSat, 7)));
    EXPECT_FALSE(cal.IsWorkingFullDay(kSat));
    EXPECT_NEAR(cal.GetWorkingTime2(kSat, kSun), 8 / 24.0, kTolerance);
    // From midnight the hours 0 to 7 are skipped and hour 8 is counted, so the result is its end,
    // 9:00.
    EXPECT_EQ(cal.AddEffective2(kSat, 1 / 24.0), At(kSat, 9));
    EXPECT_EQ(cal.GetException(kSat, 9), makeUp.get());
    EXPECT_TRUE(cal.CheckConsistency());
}

TEST(CalendarCache, ExceptionOfTheDayComesFromTheMaskAndOfTheHourFromTheArrays)
{
    TGanttCalendar cal;
    // The order of the two exceptions matters: lunch is added after the weekend, so it is the one
    // reported for Saturday and the one that owns hour 12 there.
    auto cat = cal.Add();
    auto week = cat->AddWeekException();
    week->DeclareDayOfTheWeek(S(u"Weekend"), 6, 7, false);
    auto lunch = cat->AddDayException();
    lunch->DeclareHour(S(u"Lunch"), 12, 12, false);

    TBaseDateException* e = nullptr;
    EXPECT_FALSE(cal.IsWorking(At(kSat, 10), e));
    EXPECT_EQ(e, lunch.get()) << "the last exception the hour query reported for the day";
    EXPECT_FALSE(cal.IsWorking(At(kMon, 12, 30), e));
    EXPECT_EQ(e, lunch.get());
    // 11:59 still belongs to hour 11, so the break has not begun.
    EXPECT_TRUE(cal.IsWorking(At(kMon, 11, 59), e));
    EXPECT_FALSE(cal.IsWorkingFullDay(kMon, e));
    EXPECT_EQ(cal.GetException(kMon, 12), lunch.get());
    EXPECT_EQ(cal.GetException(kMon, 11), nullptr);
    EXPECT_EQ(cal.GetException(kSat, 11), week.get());
    EXPECT_EQ(cal.GetException(kSat, 12), lunch.get()) << "the later writer wins the hour";
    // Hours outside 0 to 23 give null here and raise no error, unlike a date outside the window in
    // GetCacheIndex.
    for (int bad : {-1, 24, 1 << 30})
        EXPECT_EQ(cal.GetException(kSat, bad), nullptr);
    EXPECT_TRUE(cal.DayHasException(kMon));

    TGanttCalendar plain;
    EXPECT_TRUE(plain.IsWorkingFullDay(kMon, e));
    EXPECT_EQ(e, nullptr);
    EXPECT_FALSE(plain.DayHasException(kMon));
}

TEST(CalendarCache, GetHoursCachedSummarisesTheDay)
{
    auto cal = MakeCalendar(Weekends);
    cal->Category(0)->AddDayException()->DeclareHour(S(u"night"), 0, 5, false);
    TDayExWorkingInfoArr flags{};
    // Both start as true, so a false below has to come from the call.
    bool full = true, none = true;
    cal->GetHoursCached(kSat, flags, full, none);
    EXPECT_FALSE(full);
    EXPECT_TRUE(none);
    cal->GetHoursCached(kMon, flags, full, none);
    // Monday is mixed: hours 0 to 5 are off and the rest work, so neither summary holds.
    EXPECT_FALSE(full);
    EXPECT_FALSE(none);
    EXPECT_TRUE(flags[5]);
    EXPECT_FALSE(flags[6]);
    TGanttCalendar plain;
    plain.GetHoursCached(kMon, flags, full, none);
    EXPECT_TRUE(full);
    EXPECT_FALSE(none);
}

TEST(CalendarCache, RebuildRenumbersIdsInRegisterOrder)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto a = cat->AddWeekException();
    auto b = cat->AddWeekException();
    auto c = cat->AddWeekException();
    c->DeclareDayOfTheWeek(S(u"sun"), 7, 7, false);
    b->ReleaseFromObserver();
    auto d = cat->AddWeekException();
    // Releasing b leaves a and c registered, so the next count is 3, the number c already has. The
    // two share it until the next rebuild.
    EXPECT_EQ(d->ID(), 3) << "the count gives the id at creation";
    EXPECT_EQ(c->ID(), 3);
    // The query triggers the rebuild, which numbers a, c and d as 1, 2 and 3 and makes the numbers
    // unique again.
    cal.IsWorking(kMon);
    EXPECT_EQ(a->ID(), 1);
    EXPECT_EQ(c->ID(), 2);
    EXPECT_EQ(d->ID(), 3);
    EXPECT_EQ(cal.GetException(kSun, 4), c.get());
}

// ---- the operations on three calendar shapes ---------------------------------------------------

struct AddRow {
    const char* name;
    Shape shape;
    TDateTime start;
    // In days, so one hour is 1 / 24.0. A negative value turns the operation round.
    double duration;
    TDateTime expected;
};
inline void PrintTo(const AddRow& row, std::ostream* os) { *os << row.name; }

class CalendarAdd : public ::testing::TestWithParam<AddRow> {};

TEST_P(CalendarAdd, GivesTheEndOfTheLastCountedHour)
{
    auto cal = MakeCalendar(GetParam().shape);
    const TDateTime result = cal->AddEffective2(GetParam().start, GetParam().duration);
    EXPECT_NEAR(result, GetParam().expected, kTolerance);
    EXPECT_TRUE(SameDateTime(result, GetParam().expected));
}

// Two days from Friday count Friday and Monday and end on Tuesday at 0:00. In the year row, 52
// weeks hold 260 working days, and the 261st is Monday 30 December, which ends at the start of the
// 31st. With lunch off, 24 hours take 23 from Monday and one from Tuesday, hence 1:00.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CalendarAdd,
    ::testing::Values(
        AddRow{"PlainMinutesDropped", Plain, At(kMon, 8, 30), 1.0, At(kMon + 1, 8)},
        AddRow{"PlainThreeQuarters", Plain, At(kMon, 6), 0.75, At(kMon + 1, 0)},
        AddRow{"PlainOneHourFromHalfPast", Plain, At(kMon, 8, 30), 1 / 24.0, At(kMon, 9)},
        AddRow{"PlainZeroCutsToTheHour", Plain, At(kMon, 8, 30), 0.0, At(kMon, 8)},
        AddRow{"PlainTwentySixHours", Plain, kMon, 26 / 24.0, At(kMon + 1, 2)},
        AddRow{"PlainMinutesOfDurationDropped", Plain, kMon, 1 / 24.0 + 59 / 1440.0, At(kMon, 1)},
        AddRow{"PlainNegativeSubtracts", Plain, At(kMon, 10), -2 / 24.0, At(kMon, 8)},
        AddRow{"WeekendsFridayTwoDays", Weekends, kFri, 2.0, kNextTue},
        AddRow{"WeekendsFromSaturday", Weekends, At(kSat, 13), 1 / 24.0, At(kNextMon, 1)},
        AddRow{"WeekendsFridayEvening", Weekends, At(kFri, 20), 5 / 24.0, At(kNextMon, 1)},
        AddRow{"WeekendsAYear", Weekends, kMon, 261.0, EncodeDate(2024, 12, 31)},
        AddRow{"LunchOneDay", Lunch, kMon, 1.0, At(kMon + 1, 1)},
        AddRow{"LunchEndsBeforeTheBreak", Lunch, At(kMon, 8), 4 / 24.0, At(kMon, 12)},
        AddRow{"LunchSkipsTheBreak", Lunch, At(kMon, 8), 5 / 24.0, At(kMon, 14)},
        AddRow{"LunchTwentyThreeHoursIsTheDay", Lunch, kMon, 23 / 24.0, kMon + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows have the same form as for adding; only the direction of the walk differs.
class CalendarSubt : public ::testing::TestWithParam<AddRow> {};

TEST_P(CalendarSubt, GivesTheStartOfTheLastCountedHour)
{
    auto cal = MakeCalendar(GetParam().shape);
    const TDateTime result = cal->SubtEffective2(GetParam().start, GetParam().duration);
    EXPECT_TRUE(SameDateTime(result, GetParam().expected)) << result << " vs " << GetParam().expected;
}

// Three hours back from Monday 2:00 count hours 1 and 0, jump over the weekend and count Friday's
// hour 23, so the result is 23:00. With lunch off, one day back from Tuesday 0:00 uses Monday's 23
// hours and one more from Sunday evening.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CalendarSubt,
    ::testing::Values(
        AddRow{"PlainOneDay", Plain, At(kMon, 8), 1.0, At(kMon - 1, 8)},
        AddRow{"PlainMinutesDropped", Plain, At(kMon, 8, 45), 1 / 24.0, At(kMon, 7)},
        AddRow{"PlainZero", Plain, At(kMon, 8, 45), 0.0, At(kMon, 8)},
        AddRow{"PlainNegativeAdds", Plain, At(kMon, 8), -1 / 24.0, At(kMon, 9)},
        AddRow{"WeekendsTuesdayTwoDays", Weekends, kNextTue, 2.0, kFri},
        AddRow{"WeekendsFromMondayMorning", Weekends, At(kNextMon, 2), 3 / 24.0, At(kFri, 23)},
        AddRow{"LunchOneDay", Lunch, kMon + 1, 1.0, At(kMon - 1, 23)},
        AddRow{"LunchSkipsTheBreak", Lunch, At(kMon, 14), 2 / 24.0, At(kMon, 11)}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpanRow {
    const char* name;
    Shape shape;
    TDateTime from;
    TDateTime to;
    // In days of 24 working hours, so nine hours are 9 / 24.0 whatever the calendar's own day
    // length.
    double expected;
};
inline void PrintTo(const SpanRow& row, std::ostream* os) { *os << row.name; }

class CalendarWorkingTime : public ::testing::TestWithParam<SpanRow> {};

TEST_P(CalendarWorkingTime, CountsHoursWhoseFiveMinutePointLiesStrictlyBetween)
{
    auto cal = MakeCalendar(GetParam().shape);
    EXPECT_NEAR(cal->GetWorkingTime2(GetParam().from, GetParam().to), GetParam().expected, kTolerance);
    EXPECT_NEAR(cal->GetWorkingTime2(GetParam().to, GetParam().from), GetParam().expected, kTolerance) << "order does not matter";
}

// Hour 8 is represented by 8:05. A start at 8:10 or exactly 8:05 loses it and leaves hours 9 to
// 16, which is 8; a start one millisecond earlier keeps it and gives 9. The end follows the same
// rule at 16:05. The row of 3653 days is longer than one cache window of 3650.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CalendarWorkingTime,
    ::testing::Values(
        SpanRow{"PlainOfficeDay", Plain, At(kMon, 8), At(kMon, 17), 9 / 24.0},
        SpanRow{"PlainStartAfterTheFiveMinutePoint", Plain, At(kMon, 8, 10), At(kMon, 17), 8 / 24.0},
        SpanRow{"PlainStartExactlyOnTheFiveMinutePoint", Plain, At(kMon, 8, 5), At(kMon, 17), 8 / 24.0},
        SpanRow{"PlainStartJustBeforeTheFiveMinutePoint", Plain, At(kMon, 8, 4, 59, 999), At(kMon, 17), 9 / 24.0},
        SpanRow{"PlainEndExactlyOnTheFiveMinutePoint", Plain, At(kMon, 8), At(kMon, 16, 5), 8 / 24.0},
        SpanRow{"PlainEndJustAfterTheFiveMinutePoint", Plain, At(kMon, 8), At(kMon, 16, 5, 0, 1), 9 / 24.0},
        SpanRow{"PlainMidnightToMidnight", Plain, kMon, kMon + 1, 1.0},
        SpanRow{"PlainEqualDates", Plain, At(kMon, 9), At(kMon, 9), 0.0},
        SpanRow{"PlainTenYears", Plain, kMon, kMon + 3653, 3653.0},
        SpanRow{"WeekendsFridayToTuesday", Weekends, kFri, kNextTue, 2.0},
        SpanRow{"WeekendsWithinTheWeekend", Weekends, At(kSat, 3), At(kSun, 20), 0.0},
        SpanRow{"LunchOneDay", Lunch, kMon, kMon + 1, 23 / 24.0},
        SpanRow{"LunchOneWeek", Lunch, kMon, kMon + 7, 7 * 23 / 24.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarArithmetic, LunchHourIsNotWorkingInTheCache)
{
    auto cal = MakeCalendar(Lunch);
    EXPECT_FALSE(cal->IsWorking(At(kMon, 12, 30)));
    EXPECT_FALSE(cal->IsWorkingFullDay(kMon));
    EXPECT_TRUE(cal->IsWorking(At(kMon, 13)));
}

// ---- walks with no working hour ahead ----------------------------------------------------------

TEST(CalendarArithmetic, WalksWithoutWorkingHoursStopAtTheDateLimits)
{
    TGanttCalendar never;
    // Days 1 to 7 cover the whole week, so a walk can end only at a date limit: 73405 going
    // forward, 0 going back.
    never.Add()->AddWeekException()->DeclareDayOfTheWeek(S(u"never"), 1, 7, false);
    EXPECT_EQ(never.AddEffective2(kMon, 1.0), 73405.0);
    EXPECT_EQ(never.SubtEffective2(kMon, 1.0), 0.0);
    EXPECT_EQ(never.AddEffective2(kMon, 0.0), kMon) << "nothing to count";
    EXPECT_EQ(never.GetWorkingTime2(kMon, kMon + 400), 0.0);
    EXPECT_TRUE(never.CheckConsistency());

    TGanttCalendar closing;
    // The closed range runs to 80000, beyond the limit of 73405, so no working hour follows 31
    // December 2029.
    closing.Add()->AddYearException()->DeclareDate(S(u"closed"), EncodeDate(2030, 1, 1), 80000, false);
    const TDateTime end = closing.AddEffective2(EncodeDate(2029, 12, 31), 3.0);
    EXPECT_EQ(end, 73405.0) << "one working day, then nothing until the limit";
    EXPECT_EQ(closing.AddEffective2(EncodeDate(2029, 12, 31), 1.0), EncodeDate(2030, 1, 1));
}

TEST(CalendarArithmetic, StartsOutsideTheTimeAxisDoNotMoveBack)
{
    TGanttCalendar never;
    never.Add()->AddWeekException()->DeclareDayOfTheWeek(S(u"never"), 1, 7, false);
    // The start is already past the upper limit. Cutting the result to 73405 would make an
    // addition go backwards, so the start is returned unchanged, and the subtraction below zero
    // does the same.
    EXPECT_EQ(never.AddEffective2(80000.5, 1.0), 80000.5);
    EXPECT_EQ(never.SubtEffective2(-5.0, 1.0), -5.0);
    TGanttCalendar plain;
    EXPECT_EQ(plain.AddEffective2(80000.0, 1.0), 80001.0) << "with working hours the walk is not cut";
}

TEST(CalendarArithmetic, NegativeDatesDoNotCrash)
{
    auto cal = MakeCalendar(Weekends);
    // Only finiteness is checked here, not a particular date.
    const TDateTime r = cal->AddEffective2(-3.25, 2.0);
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_TRUE(std::isfinite(cal->SubtEffective2(-3.25, 2.0)));
    EXPECT_GE(cal->GetWorkingTime2(-10.5, 3.0), 0.0);
    EXPECT_TRUE(std::isfinite(cal->AddEffective2(std::nan(""), 1.0)));
    EXPECT_TRUE(cal->CheckConsistency());
}

// ---- the fast walk agrees with the hour-by-hour walk -------------------------------------------

namespace {

std::unique_ptr<TGanttCalendar> MixedCalendar(std::mt19937& rng)
{
    auto cal = std::make_unique<TGanttCalendar>();
    auto cat = cal->Add();
    std::uniform_int_distribution<int> hour(0, 23);
    std::uniform_int_distribution<int> dow(1, 7);
    const int h1 = hour(rng);
    // The length varies from one to four hours, and min keeps the last hour within the day.
    cat->AddDayException()->DeclareHour(S(u"a"), h1, std::min(23, h1 + hour(rng) % 4), false);
    const int d = dow(rng);
    cat->AddWeekException()->DeclareDayOfTheWeek(S(u"b"), d, std::min(7, d + 1), false);
    auto week = cat->AddWeekException();
    // This day pattern is nested in a week exception and applies from a random weekday through day
    // 7.
    auto day = week->AddDayException_DayOfTheWeek(S(u"c"), dow(rng), 7);
    const int h2 = hour(rng);
    day->DeclareHour(S(u"c"), h2, std::min(23, h2 + 6), false);
    // Declared after the longer range, this sets its first hour back to working, so the cache
    // meets a working range on top of a non-working one.
    day->DeclareHour(S(u"c2"), h2, h2, true);
    // The holiday lies inside the span of random starts below, so walks can begin before, within
    // or after it.
    cat->AddYearException()->DeclareDate(S(u"holiday"), EncodeDate(2025, 3, 3), EncodeDate(2025, 3, 20), false);
    return cal;
}

} // namespace

TEST(CalendarArithmetic, AgreesWithTheHourByHourWalkOnRandomInputs)
{
    std::mt19937 rng(20240101);
    for (int c = 0; c < 6; ++c) {
        auto cal = MixedCalendar(rng);
        // Real-valued starts fall at odd minutes and seconds, which both sides must drop in the
        // same way.
        std::uniform_real_distribution<double> startDist(EncodeDate(2023, 6, 1), EncodeDate(2027, 6, 1));
        std::uniform_int_distribution<int> hoursDist(0, 24 * 500);
        for (int i = 0; i < 150; ++i) {
            const TDateTime start = startDist(rng);
            // The extra 0, 17 or 34 minutes stay below an hour and must not change the result.
            const double duration = hoursDist(rng) / 24.0 + (i % 3) * 17.0 / 1440.0;
            TDateTime expected = 0;
            // The assertion makes sure the reference walk stayed within the date limits; otherwise
            // expected would still hold its old value.
            ASSERT_TRUE(ReferenceAdd(*cal, start, duration, expected));
            EXPECT_TRUE(SameDateTime(cal->AddEffective2(start, duration), expected)) << "add " << start << " " << duration;
            ASSERT_TRUE(ReferenceSubt(*cal, start, duration, expected));
            EXPECT_TRUE(SameDateTime(cal->SubtEffective2(start, duration), expected)) << "subt " << start << " " << duration;
            // Dividing by 97 instead of 24 puts the end at uneven times, so the five-minute rule
            // is tried at both ends.
            const TDateTime end = start + hoursDist(rng) / 97.0;
            EXPECT_NEAR(cal->GetWorkingTime2(start, end), ReferenceWorkingTime(*cal, start, end), kTolerance)
                << start << " .. " << end;
        }
        EXPECT_TRUE(cal->CheckConsistency());
    }
}

TEST(CalendarArithmetic, AddingKHoursAndMeasuringGivesKBack)
{
    std::mt19937 rng(7);
    for (Shape shape : {Plain, Weekends, Lunch}) {
        auto cal = MakeCalendar(shape);
        std::uniform_int_distribution<int> dayDist(0, 3000);
        std::uniform_int_distribution<int> hourDist(0, 23);
        // The step 37 shares no factor with 24, so k runs through all remainders of a day and not
        // just a few.
        for (int k = 0; k <= 24 * 400; k += 37) {
            // Starts lie on whole hours. With minutes the sum would not give k back, since adding
            // drops them while measuring takes the dates as they are.
            const TDateTime start = EncodeDate(2022, 1, 1) + dayDist(rng) + hourDist(rng) / 24.0;
            const TDateTime end = cal->AddEffective2(start, k / 24.0);
            EXPECT_NEAR(cal->GetWorkingTime2(start, end), k / 24.0, kTolerance) << "shape " << shape << " k " << k;
            const TDateTime back = cal->SubtEffective2(end, k / 24.0);
            EXPECT_NEAR(cal->GetWorkingTime2(back, end), k / 24.0, kTolerance);
            // Going back need not reach the start itself: from Saturday 13:00 with weekends off,
            // one hour ends on Monday 1:00, and the way back stops at Monday 0:00.
            EXPECT_GE(back, start - kTolerance) << "the first counted hour lies at or after the start";
        }
    }
}

TEST(CalendarArithmetic, LongWalksCrossTheCacheWindow)
{
    auto cal = MakeCalendar(Lunch);
    const TDateTime start = EncodeDate(2024, 3, 1);
    // 4000 days of 23 hours are 92000 working hours, and dividing by 24 turns them into the unit
    // of a duration. The walk covers more than the 3650 days of one window, so it cannot be
    // answered from a single one.
    const TDateTime end = cal->AddEffective2(start, 23.0 * 4000 / 24.0 * 1.0);
    EXPECT_TRUE(SameDateTime(end, start + 4000)) << "4000 days of 23 hours";
    EXPECT_TRUE(SameDateTime(cal->SubtEffective2(end, 23.0 * 4000 / 24.0), start));
    EXPECT_NEAR(cal->GetWorkingTime2(start, end), 23.0 * 4000 / 24.0, kTolerance);
    EXPECT_TRUE(cal->CheckConsistency());
}
