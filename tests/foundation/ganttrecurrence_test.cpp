// Recurring exceptions: the windows and distances of the walk, where it stops, the period jump
// (same answers with it and without it, in any query order), dates before the origin, copies and
// cycles.

#include "foundation/ganttcalendar.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <algorithm>
#include <random>

using namespace vantrel;

namespace {

// Midnight on a Monday in a leap year. Whole numbers added to it are later midnights, week windows
// starting here are full weeks, and a yearly step from here covers 366 days.
const TDateTime kMon = EncodeDate(2024, 1, 1); // a Monday

// The text must end with a zero character, because no length is passed and the conversion reads up
// to the terminator.
QString S(const char16_t* text) { return QString::fromUtf16(text); }

// The calendar is declared first because members are built in order and each exception takes its
// address. Nothing here adds the exceptions to the calendar; tests that need the calendar to ask a
// sequence add it themselves with Add()->AddException.
struct Fixture {
    TGanttCalendar cal;
    std::shared_ptr<TDayException> X = TDayException::Create(&cal);
    std::shared_ptr<TDayException> Y = TDayException::Create(&cal);
    std::shared_ptr<TWeekException> W = TWeekException::Create(&cal);
    std::shared_ptr<TMonthException> A = TMonthException::Create(&cal);
    std::shared_ptr<TMonthException> B = TMonthException::Create(&cal);
};

/// Answers of the walk for each day of a range, as a string ("X", "-" for none).
std::string Pattern(TRecurringException& r, TDateTime from, int days, const std::vector<std::pair<TBaseDateException*, char>>& names,
                    int hour = 0)
{
    std::string out;
    for (int i = 0; i < days; ++i) {
        // A date counts days, so i moves whole days and hour / 24.0 sets the time of day. The
        // divisor must stay floating point: 15 / 24 in integers would be 0 and would ask midnight
        // again.
        TBaseDateException* e = r.GetException(from + i + hour / 24.0);
        char c = '-';
        for (const auto& [ex, name] : names) {
            // Matching is by address. An answer that is not in names also leaves '-', so a dash
            // alone does not prove that the walk returned null.
            if (ex == e)
                c = name;
        }
        out += c;
    }
    return out;
}

} // namespace

TEST(RecurringException, SingleDeclarationAnswersEveryDayBothWays)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    ASSERT_TRUE(r->Declare(f.X));
    EXPECT_EQ(r->ExceptionList(0).AEncodingScheme, encRecurring);
    EXPECT_EQ(r->ExceptionList(0).RecInfo.FRepetition, 1);
    EXPECT_EQ(r->ExceptionList(0).ACaption, QString());
    // The 0.4 puts each question inside the day instead of at midnight, and the negative offsets
    // ask for days before the origin.
    for (int d : {0, 1, 17, 400, -1, -30})
        EXPECT_EQ(r->GetException(kMon + d + 0.4), f.X.get()) << d;
}

TEST(RecurringException, EverySecondWeek)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    // One week window and a distance of one week make a 14-day cycle. The window comes first
    // because the distance of the first declaration is skipped in the first cycle, so 35 days show
    // W on days 0-6, 14-20 and 28-34.
    r->Declare(f.W, 1, 1, dmWeek);
    EXPECT_EQ(Pattern(*r, kMon, 35, {{f.W.get(), 'W'}}), "WWWWWWW-------WWWWWWW-------WWWWWWW");
}

TEST(RecurringException, ThreeOnFourOff)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    // Within a cycle the distance comes before the windows. Only the first one is skipped: X
    // covers days 0-2, then the 4-day distance leads to day 7, where the next three windows begin.
    r->Declare(f.X, 3, 4, dmDay);
    EXPECT_EQ(Pattern(*r, kMon, 21, {{f.X.get(), 'X'}}), "XXX----XXX----XXX----") << "the first distance is skipped";
    EXPECT_EQ(Pattern(*r, kMon, 21, {{f.X.get(), 'X'}}, 15), "XXX----XXX----XXX----");
}

TEST(RecurringException, RepetitionZeroContributesOnlyItsDistance)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    // A null exception is allowed when it only carries a distance. The first cycle skips those 2
    // days and lays X on day 0; the second starts at day 1, adds 2 and lays X on day 3.
    r->Declare(nullptr, 0, 2, dmDay);
    r->Declare(f.X, 1, 0, dmDay);
    EXPECT_EQ(Pattern(*r, kMon, 9, {{f.X.get(), 'X'}}), "X--X--X--");
}

TEST(RecurringException, ACycleThatDoesNotMoveAnswersAfterOneCycle)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    // Neither a window nor a distance advances the position, so the walk has to notice the
    // standstill and give up, in both directions, instead of looping.
    r->Declare(f.X, 0, 0, dmDay);
    EXPECT_EQ(r->GetException(kMon + 100), nullptr);
    EXPECT_EQ(r->GetException(kMon - 100), nullptr);
    auto onlyFirstDistance = TRecurringException::Create(&f.cal, kMon);
    // The first cycle skips the 5-day distance and lays no window, so it moves 0 days even though
    // the declared distance is not zero.
    onlyFirstDistance->Declare(f.X, 0, 5, dmDay);
    EXPECT_EQ(onlyFirstDistance->GetException(kMon + 100), nullptr);
}

TEST(RecurringException, YearlyDistanceFromALeapYearMoves366Days)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    r->Declare(f.X, 1, 0, dmDay);
    // The year is counted from the position reached, not from the origin. X takes 1 Jan 2024,
    // which leaves the position on 2 Jan; one year from there is 2 Jan 2025, and the window after
    // that slips to 3 Jan 2026.
    r->Declare(nullptr, 0, 1, dmYear);
    EXPECT_EQ(r->GetException(kMon), f.X.get());
    EXPECT_EQ(r->GetException(EncodeDate(2025, 1, 1)), nullptr);
    EXPECT_EQ(r->GetException(EncodeDate(2025, 1, 2)), f.X.get()) << "2 Jan 2024 + 366 days";
    EXPECT_EQ(r->GetException(EncodeDate(2026, 1, 2)), nullptr);
    EXPECT_EQ(r->GetException(EncodeDate(2026, 1, 3)), f.X.get()) << "3 Jan 2025 + 365 days";
}

TEST(RecurringException, RangeEndStopsTheWalkUnlessAWindowStartedInsideReachesTheDate)
{
    Fixture f;
    // The third argument is the range start and the fourth the range end. A start of 0 passed here
    // still counts as assigned.
    auto r = TRecurringException::Create(&f.cal, kMon, 0, kMon + 2);
    EXPECT_TRUE(r->RangeStartDateAssigned());
    r->Declare(f.W);
    EXPECT_EQ(r->GetException(kMon + 5), f.W.get()) << "the week window started on Monday, within the range";
    // The second week window would start on kMon + 7, past the range end, so it is not laid.
    EXPECT_EQ(r->GetException(kMon + 8), nullptr);
    auto days = TRecurringException::Create(&f.cal, kMon, 0, kMon + 2);
    days->Declare(f.X);
    // The range end is inclusive: a day window that starts exactly on it still counts, the next
    // one does not.
    EXPECT_EQ(days->GetException(kMon + 2), f.X.get());
    EXPECT_EQ(days->GetException(kMon + 3), nullptr);
}

TEST(RecurringException, RangeStartFiltersWindows)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    // The origin stays on kMon, so windows are still counted from there; those before the range
    // start are only withheld. The start day itself is inside the range.
    r->SetRangeStartDate(kMon + 3);
    r->Declare(f.X);
    EXPECT_EQ(r->GetException(kMon + 2), nullptr);
    EXPECT_EQ(r->GetException(kMon + 3), f.X.get());
    // Clearing the flag switches the filter off, so the window of kMon + 2 answers again.
    r->SetRangeStartDateAssigned(false);
    EXPECT_EQ(r->GetException(kMon + 2), f.X.get());
}

TEST(RecurringException, OriginZeroStartsAtTheWeekOfFirstJanuary)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, 0);
    r->Declare(f.X, 1, 1, dmDay); // every other day from the Monday of the week of 1 January
    // 1 Jan 2025 is a Wednesday: the walk starts Monday 30 Dec 2024.
    EXPECT_EQ(r->GetException(EncodeDate(2025, 1, 1)), f.X.get());
    // Counted from Monday 30 Dec, 1 Jan is day 2 and has a window, while 2 Jan is day 3 and falls
    // into the one-day distance.
    EXPECT_EQ(r->GetException(EncodeDate(2025, 1, 2)), nullptr);
    // These queries give the object a history, so that the checks below run on one that has
    // already walked and not on a fresh one.
    for (int i = 0; i < 30; ++i)
        r->GetException(EncodeDate(2025, 1, 1) + i);
    EXPECT_EQ(r->GetException(EncodeDate(2025, 6, 2)), r->GetException(EncodeDate(2025, 6, 2))) << "stable";
    r->SetUsePeriodPreCalc(false);
    const TBaseDateException* without = r->GetException(EncodeDate(2025, 6, 3));
    r->SetUsePeriodPreCalc(true);
    EXPECT_EQ(r->GetException(EncodeDate(2025, 6, 3)), without);
}

TEST(RecurringException, QueriesAskTheActiveException)
{
    Fixture f;
    f.X->DeclareHour(S(u"morning"), 6, 9, false);
    auto r = TRecurringException::Create(&f.cal, kMon);
    r->Declare(f.X, 1, 1, dmDay);
    // A set bit in the mask is an hour declared as not working. Hours 6 to 9 are bits 6 to 9: 0x40
    // + 0x80 + 0x100 + 0x200 = 0x3C0.
    EXPECT_EQ(r->GetHours(0, kMon), 0x3C0u);
    EXPECT_EQ(r->GetHours(0x1u, kMon + 1), 0x1u) << "no active exception: the mask comes back";
    TBaseDateException* e = nullptr;
    EXPECT_EQ(r->GetHours(0, kMon, e), 0x3C0u);
    EXPECT_EQ(e, f.X.get());
    EXPECT_FALSE(r->IsWorking(kMon + 7.0 / 24, true));
    // On a day without a window the second argument comes back unchanged as the answer; on kMon
    // the exception overrides it with false.
    EXPECT_TRUE(r->IsWorking(kMon + 1 + 7.0 / 24, true));
    // Preset to an unrelated exception, so that the null expected below can only come from the
    // call resetting it.
    e = f.W.get();
    EXPECT_TRUE(r->IsWorking(kMon + 1 + 7.0 / 24, true, e));
    EXPECT_EQ(e, nullptr) << "cleared first";
    EXPECT_FALSE(r->IsWorking(kMon + 7.0 / 24, true, e));
    EXPECT_EQ(e, f.X.get());
    TDayExeptionInfoArr ids{};
    TDayExWorkingInfoArr flags{};
    // The day without a window is asked first because both calls share the arrays. In the other
    // order an ID left over from kMon could hide whether this call writes anything.
    r->GetHours2(kMon + 1, ids, flags);
    EXPECT_EQ(ids[7], 0);
    r->GetHours2(kMon, ids, flags);
    EXPECT_EQ(ids[7], f.X->ID());
    EXPECT_TRUE(flags[7]);
}

TEST(RecurringException, DeclarationsThatWouldCloseACycleAreRefused)
{
    Fixture f;
    auto r1 = TRecurringException::Create(&f.cal, kMon);
    auto r2 = TRecurringException::Create(&f.cal, kMon);
    EXPECT_FALSE(r1->Declare(r1));
    EXPECT_TRUE(r1->Declare(r2));
    // r1 already holds r2, so accepting r1 here would make each walk lead into the other without
    // end. The refusal must also leave the list of r2 empty, and a later harmless declaration must
    // still succeed.
    EXPECT_FALSE(r2->Declare(r1, 1, 0, dmDay));
    EXPECT_EQ(r2->ExceptionListCount(), 0);
    EXPECT_TRUE(r2->Declare(f.X));
    EXPECT_EQ(r1->GetException(kMon + 3), r2.get()) << "the declared exception is the answer";
    f.X->DeclareHour(S(u"x"), 1, 1, false);
    // Only hour 1 is declared as not working, which is bit 1, value 2. The mask passes from X
    // through r2 to r1, although GetException of r1 names only r2.
    EXPECT_EQ(r1->GetHours(0, kMon + 3), 2u) << "its queries go through the nested walk";
}

TEST(RecurringException, CloneIsEmptyWithZeroFieldsAndAssignCopiesThemAll)
{
    Fixture f;
    // All arguments differ from the defaults and from each other, so a field that Assign missed or
    // mixed up shows in the checks below.
    auto r = TRecurringException::Create(&f.cal, kMon + 0.5, kMon - 10, kMon + 50);
    r->SetRepetition(9);
    r->SetUsePeriodPreCalc(true);
    r->Declare(f.X, 3, 4, dmDay);
    r->GetException(kMon + 40); // a walk over at least three cycles measures the period
    // Three windows of one day plus the 4-day distance. This must hold before the copy, or the
    // later check that Assign carries the measured period would prove nothing.
    ASSERT_EQ(r->RecPeriodLength(), 7);

    // Clone hands back a base type, so the cast also verifies that the copy has the same dynamic
    // type.
    auto clone = std::dynamic_pointer_cast<TRecurringException>(r->Clone(&f.cal));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ExceptionListCount(), 0);
    EXPECT_EQ(clone->RecurringStartDate(), 0.0);
    EXPECT_FALSE(clone->UsePeriodPreCalc());
    EXPECT_FALSE(clone->RangeEndDateAssigned());

    clone->Assign(r.get());
    EXPECT_EQ(clone->RecurringStartDate(), kMon + 0.5);
    EXPECT_EQ(clone->RangeStartDate(), kMon - 10);
    EXPECT_TRUE(clone->RangeStartDateAssigned());
    EXPECT_EQ(clone->RangeEndDate(), kMon + 50);
    EXPECT_TRUE(clone->RangeEndDateAssigned());
    EXPECT_EQ(clone->Repetition(), 9);
    EXPECT_TRUE(clone->UsePeriodPreCalc());
    EXPECT_EQ(clone->RecPeriodLength(), 7);
    ASSERT_EQ(clone->ExceptionListCount(), 1);
    EXPECT_NE(clone->ExceptionList(0).AException, f.X) << "the declared exception is copied";
    // The days run from before the range start (kMon - 10) to past the range end (kMon + 50), so
    // both limits are compared as well as the pattern. Only null against non-null can be compared,
    // because the copy answers with its own exception object.
    for (int i = -20; i < 60; ++i) {
        const bool original = r->GetException(kMon + i + 0.6) != nullptr;
        const bool copied = clone->GetException(kMon + i + 0.6) != nullptr;
        EXPECT_EQ(original, copied) << i;
    }
}

TEST(RecurringException, SettersOfTheSequenceMarkTheCalendarModified)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    f.cal.Add()->AddException(r);
    // A query brings the calendar up to date and clears the pending state, so each later check
    // sees the effect of just one setter. ASSERT_FALSE needs a function returning void, and its
    // failure leaves only this lambda, not the whole test.
    const auto fresh = [&] {
        f.cal.IsWorking(kMon);
        ASSERT_FALSE(f.cal.RequireUpdate());
    };
    fresh();
    r->SetRecurringStartDate(kMon + 1);
    EXPECT_TRUE(f.cal.RequireUpdate());
    fresh();
    r->SetRangeEndDate(kMon + 40);
    EXPECT_TRUE(f.cal.RequireUpdate());
    EXPECT_TRUE(r->RangeEndDateAssigned());
    fresh();
    r->SetRangeStartDate(kMon);
    EXPECT_TRUE(f.cal.RequireUpdate());
    fresh();
    r->Declare(f.X);
    EXPECT_TRUE(f.cal.RequireUpdate());
}

TEST(RecurringException, TheCacheFollowsAChangedOrigin)
{
    Fixture f;
    f.X->DeclareHour(S(u"all"), 0, 23, false);
    auto r = TRecurringException::Create(&f.cal, kMon);
    // One day off and a distance of 6 days give a 7-day cycle: windows on kMon, kMon + 7 and so
    // on.
    r->Declare(f.X, 1, 6, dmDay);
    f.cal.Add()->AddException(r);
    // These two queries come before the origin changes, so that answers for both days already
    // exist and would be wrong if they were kept.
    EXPECT_FALSE(f.cal.IsWorking(kMon + 7.5));
    EXPECT_TRUE(f.cal.IsWorking(kMon + 8.5));
    // Windows now fall on kMon + 1 and kMon + 8, so the two days swap their answers.
    r->SetRecurringStartDate(kMon + 1);
    EXPECT_TRUE(f.cal.IsWorking(kMon + 7.5));
    EXPECT_FALSE(f.cal.IsWorking(kMon + 8.5));
}

// ---- before the origin -------------------------------------------------------------------------

TEST(RecurringException, EqualCyclesContinueBeforeTheOrigin)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    r->Declare(f.X, 3, 4, dmDay);
    // 25-27 Dec 2023 continue the three-on four-off pattern of 1-3 Jan 2024.
    const TDateTime from = EncodeDate(2023, 12, 18);
    // The 14 days before the origin are exactly two 7-day cycles, so the string must begin at the
    // start of a cycle.
    EXPECT_EQ(Pattern(*r, from, 14, {{f.X.get(), 'X'}}), "XXX----XXX----");
    EXPECT_EQ(Pattern(*r, from, 14, {{f.X.get(), 'X'}}, 10), "XXX----XXX----") << "every hour of a day agrees";
}

TEST(RecurringException, OtherCyclesAnswerEachDayBeforeTheOriginAsItsMidnight)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    r->Declare(f.W, 1, 1, dmWeek);
    // A Monday exactly six weeks before the origin. The loop below relies on this when it cuts the
    // string into blocks of 7; which weeks carry W is left open, only that each week is uniform.
    const TDateTime from = EncodeDate(2023, 11, 20);
    const std::string midnight = Pattern(*r, from, 42, {{f.W.get(), 'W'}});
    EXPECT_EQ(Pattern(*r, from, 42, {{f.W.get(), 'W'}}, 13), midnight);
    EXPECT_EQ(Pattern(*r, from, 42, {{f.W.get(), 'W'}}, 23), midnight);
    // The backward windows are whole ISO weeks.
    for (size_t i = 0; i < midnight.size(); i += 7)
        EXPECT_EQ(midnight.substr(i, 7), std::string(7, midnight[i])) << midnight;
}

// ---- the period jump changes no answer ---------------------------------------------------------

namespace {

// One sequence to compare. The declarations take their exceptions from the fixture, so separate
// sequences built from one fixture return the same addresses and can be compared by pointer.
struct JumpCase {
    const char* name;
    TDateTime origin;
    std::function<void(TRecurringException&, Fixture&)> declare;
};
// GoogleTest finds this through the argument's namespace and prints the row's name instead of its
// raw bytes.
inline void PrintTo(const JumpCase& row, std::ostream* os) { *os << row.name; }

// The offsets reach 900 days before the origin and 4000 after it, with random times of day. Dates
// are kept at 1 or later, which matters for the case with origin 0: there the negative offsets all
// become 1. The generator is passed by reference, so the caller's later shuffles continue its
// sequence.
std::vector<TDateTime> SampleDates(TDateTime origin, std::mt19937& rng)
{
    std::uniform_real_distribution<double> offset(-900, 4000);
    std::vector<TDateTime> dates;
    for (int i = 0; i < 300; ++i)
        dates.push_back(std::max(1.0, origin + offset(rng)));
    return dates;
}

} // namespace

class RecurringJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(RecurringJump, AnswersAreTheSameWithAndWithoutItInAnyQueryOrder)
{
    Fixture f;
    // A fixed seed lets a failing date or order be repeated with the same standard library.
    std::mt19937 rng(42);
    const std::vector<TDateTime> dates = SampleDates(GetParam().origin, rng);
    // The reference walks every date from the origin with a fresh object: no measured period,
    // no resume point.
    std::vector<TBaseDateException*> expected;
    // The stored pointers outlive each short-lived reference object because they point to
    // exceptions owned by the fixture.
    for (TDateTime d : dates) {
        auto reference = TRecurringException::Create(nullptr, GetParam().origin);
        GetParam().declare(*reference, f);
        reference->SetUsePeriodPreCalc(false);
        expected.push_back(reference->GetException(d));
    }

    // Order 0 asks the dates as generated, 1 in reverse, 2 and 3 shuffled. Orders 0 to 2 use the
    // period jump; order 3 runs without it, which leaves only what the object remembers between
    // queries.
    for (int order = 0; order < 4; ++order) {
        auto r = TRecurringException::Create(&f.cal, GetParam().origin);
        GetParam().declare(*r, f);
        r->SetUsePeriodPreCalc(order != 3);
        std::vector<size_t> idx(dates.size());
        for (size_t i = 0; i < idx.size(); ++i)
            idx[i] = i;
        if (order == 1)
            std::reverse(idx.begin(), idx.end());
        if (order >= 2)
            std::shuffle(idx.begin(), idx.end(), rng);
        // One object answers all 300 dates, so a period or resume point left by one query affects
        // the next. A wrong one shows up as a mismatch with the reference.
        for (size_t i : idx)
            EXPECT_EQ(r->GetException(dates[i]), expected[i]) << GetParam().name << " order " << order << " date " << dates[i];
    }
}

// The rows mix cycles of equal length with cycles whose length depends on the date, since months
// have 28 to 31 days and years 365 or 366. The last argument turns row names into test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RecurringJump,
    ::testing::Values(
        JumpCase{"ThreeOnFourOff", kMon, [](TRecurringException& r, Fixture& f) { r.Declare(f.X, 3, 4, dmDay); }},
        JumpCase{"TwoKindsAndWeeks", kMon + 0.25,
                 [](TRecurringException& r, Fixture& f) {
                     // The cycle is 7 + 2 + 3 + 1 = 13 days, and the origin at 06:00 checks a
                     // start that is not midnight.
                     r.Declare(f.X, 2, 1, dmWeek);
                     r.Declare(f.Y, 1, 3, dmDay);
                 }},
        JumpCase{"EveryOtherMonth", EncodeDate(2023, 3, 1),
                 [](TRecurringException& r, Fixture& f) {
                     r.Declare(f.A, 1, 0, dmDay);
                     r.Declare(f.B, 1, 0, dmDay);
                 }},
        JumpCase{"WeeksWithYearlyGaps", EncodeDate(2023, 5, 17),
                 [](TRecurringException& r, Fixture& f) {
                     r.Declare(f.W, 2, 0, dmDay);
                     r.Declare(f.X, 1, 1, dmYear);
                 }},
        JumpCase{"NoOrigin", 0,
                 [](TRecurringException& r, Fixture& f) {
                     // Two days of X, a 2-day distance and one day of Y make a 5-day cycle.
                     r.Declare(f.X, 2, 0, dmDay);
                     r.Declare(f.Y, 1, 2, dmDay);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecurringException, EveryOtherMonthKeepsItsMonthsAfterManyQueries)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, EncodeDate(2023, 3, 1));
    // With no distance the month windows follow each other: A takes March, B April, and so on, so
    // odd months belong to A and even months to B.
    r->Declare(f.A, 1, 0, dmDay);
    r->Declare(f.B, 1, 0, dmDay);
    // The queries run on to 3 April 2024, so the two checks below go back behind the last date
    // asked and must not continue from there.
    for (int i = 0; i < 400; ++i)
        r->GetException(EncodeDate(2023, 3, 1) + i);
    EXPECT_EQ(r->GetException(EncodeDate(2023, 11, 15)), f.A.get());
    EXPECT_EQ(r->GetException(EncodeDate(2023, 12, 15)), f.B.get());
    EXPECT_EQ(r->FixedCycleLength(), 0) << "month windows vary in length";
}

TEST(RecurringException, EqualCyclesMeasureTheirPeriod)
{
    Fixture f;
    auto r = TRecurringException::Create(&f.cal, kMon);
    r->Declare(f.X, 2, 1, dmWeek);
    r->Declare(f.Y, 1, 3, dmDay);
    // This length comes from the declarations alone, 7 + 2 + 3 + 1, and is known before any walk.
    // RecPeriodLength stays 0 until a walk has measured it; 200 days cover 15 full cycles, which
    // is enough.
    EXPECT_EQ(r->FixedCycleLength(), 13);
    EXPECT_EQ(r->RecPeriodLength(), 0);
    r->GetException(kMon + 200);
    EXPECT_EQ(r->RecPeriodLength(), 13);
    r->Declare(f.X);
    // The origin itself lies in the first window, so this query passes too few cycles to measure
    // the new sequence.
    r->GetException(kMon);
    EXPECT_EQ(r->RecPeriodLength(), 0) << "a declaration starts the measurement over";
}

// ---- in the day cache --------------------------------------------------------------------------

TEST(RecurringException, TenYearsFromTheOriginTheCacheMatchesTheUncachedAnswers)
{
    Fixture f;
    f.X->DeclareHour(S(u"all"), 0, 23, false);
    auto week = TWeekException::Create(&f.cal);
    week->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    auto r = TRecurringException::Create(&f.cal, EncodeDate(2014, 1, 6));
    r->Declare(week, 1, 1, dmWeek);
    r->Declare(f.X, 1, 2, dmDay);
    f.cal.Add()->AddException(r);
    const TDateTime from = EncodeDate(2024, 2, 1);
    for (int i = 0; i < 200; ++i) {
        const TDateTime d = from + i;
        // The left side is the calendar's answer for the whole day, the right side is worked out
        // from the hour mask: a day works fully exactly when no hour is marked as not working.
        EXPECT_EQ(f.cal.IsWorkingFullDay(d), NoHours_Set(f.cal.GetHours(0, d))) << i;
    }
    EXPECT_TRUE(f.cal.CheckConsistency());
}

// ---- walks over calendars with few or no working hours ----------------------------------------

namespace {

const TDateTime kWalkStart = EncodeDate(2024, 3, 4) + 8.0 / 24; // Monday 08:00
// The date a forward search returns when it finds no working hour; a backward search ends at 0
// instead.
const TDateTime kLastAxisDay = 73405;

/// A week exception under which no hour of any day works.
std::shared_ptr<TWeekException> WeekOff(TGanttCalendar& cal)
{
    auto week = TWeekException::Create(&cal);
    week->DeclareDayOfTheWeek(S(u"off"), 1, 7, false);
    return week;
}

std::shared_ptr<TMonthException> MonthOff(TGanttCalendar& cal)
{
    auto month = TMonthException::Create(&cal);
    // Day 31 as the upper end covers months of any length.
    month->DeclareDayOfTheMonth(S(u"off"), 1, 31, false);
    return month;
}

// One search without a result. The declaration builds its exceptions for the calendar it is given,
// because each test makes a calendar of its own instead of using the fixture.
struct NoHoursCase {
    const char* name;
    TDateTime origin;
    std::function<void(TRecurringException&, TGanttCalendar&)> declare;
    bool backward; // SubtEffective2 instead of AddEffective2
    double duration;
};

} // namespace

class RecurringWalkWithoutWorkingHours : public ::testing::TestWithParam<NoHoursCase> {};

// With no working hour ahead the walk stops at the limit of the time axis, and each day the
// cache asks costs a few cycles of the sequence, wherever the origin lies.
TEST_P(RecurringWalkWithoutWorkingHours, StopsAtTheAxisLimitWalkingFewCyclesPerDay)
{
    const NoHoursCase& c = GetParam();
    TGanttCalendar cal;
    auto r = TRecurringException::Create(&cal, c.origin);
    c.declare(*r, cal);
    cal.Add()->AddException(r);
    const TDateTime reached = c.backward ? cal.SubtEffective2(kWalkStart, c.duration) : cal.AddEffective2(kWalkStart, c.duration);
    EXPECT_EQ(reached, c.backward ? 0.0 : kLastAxisDay);
    // About one cycle per day of the axis; a walk from the origin for every day would take
    // millions.
    EXPECT_LE(r->WalkedCycles(), 2 * static_cast<std::int64_t>(kLastAxisDay));
}

// The rows cover both directions, week, month and day windows, and origins behind, ahead of or
// missing from the search. OriginAheadForward starts in 2024 with an origin in 2060, so it first
// answers dates before the origin and then crosses it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RecurringWalkWithoutWorkingHours,
    ::testing::Values(
        NoHoursCase{"WeeksForward", kMon, [](TRecurringException& r, TGanttCalendar& cal) { r.Declare(WeekOff(cal)); }, false, 12},
        NoHoursCase{"WeeksBackward", kMon, [](TRecurringException& r, TGanttCalendar& cal) { r.Declare(WeekOff(cal)); }, true, 1.5},
        NoHoursCase{"MonthsBackward", kMon, [](TRecurringException& r, TGanttCalendar& cal) { r.Declare(MonthOff(cal)); }, true, 12},
        NoHoursCase{"WeeksThenAMonthBackward", kMon,
                    [](TRecurringException& r, TGanttCalendar& cal) {
                        r.Declare(WeekOff(cal), 2, 0, dmDay);
                        r.Declare(MonthOff(cal), 1, 0, dmDay);
                    },
                    true, 1.5},
        NoHoursCase{"NoOriginForward", 0, [](TRecurringException& r, TGanttCalendar& cal) { r.Declare(WeekOff(cal)); }, false, 1.5},
        NoHoursCase{"NoOriginBackward", 0, [](TRecurringException& r, TGanttCalendar& cal) { r.Declare(WeekOff(cal)); }, true, 12},
        NoHoursCase{"OriginAheadForward", EncodeDate(2060, 1, 5),
                    [](TRecurringException& r, TGanttCalendar& cal) { r.Declare(WeekOff(cal)); }, false, 12},
        NoHoursCase{"DaysWithoutPeriodJumpBackward", kMon,
                    [](TRecurringException& r, TGanttCalendar& cal) {
                        auto day = TDayException::Create(&cal);
                        day->DeclareHour(S(u"off"), 0, 23, false);
                        // With the jump switched off the limit on walked cycles must still hold,
                        // so the low count cannot depend on a measured period.
                        r.SetUsePeriodPreCalc(false);
                        r.Declare(day, 3, 0, dmDay);
                    },
                    true, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// A week in which only Monday 23:00 works, repeated every week, reaches the dates a calendar
// holding that week directly reaches.
TEST(RecurringException, FewWorkingHoursReachWhatThePlainCalendarReaches)
{
    // Builds a new week for the calendar passed in, so the two calendars share no exception. Hours
    // 0 to 22 of Monday and all of days 2 to 7 are off, which leaves one working hour a week.
    const auto lateMonday = [](TGanttCalendar& cal) {
        auto week = TWeekException::Create(&cal);
        week->AddDayException_DayOfTheWeek(S(u"mo"), 1, 1)->DeclareHour(S(u"day"), 0, 22, false);
        week->DeclareDayOfTheWeek(S(u"rest"), 2, 7, false);
        return week;
    };
    TGanttCalendar plain;
    plain.Add()->AddException(lateMonday(plain));
    TGanttCalendar recurring;
    // The origin is a Monday 30 weeks after kMon and lies after the start of the search, so the
    // backward search runs entirely before it. A Monday keeps the repeated windows in line with
    // calendar weeks.
    auto r = TRecurringException::Create(&recurring, kMon + 7 * 30);
    r->Declare(lateMonday(recurring));
    recurring.Add()->AddException(r);
    for (double duration : {1.5, 12.0}) {
        // The results are compared exactly, without tolerance: the repeated week has to lead to
        // the very same date value as the week held directly.
        EXPECT_EQ(recurring.AddEffective2(kWalkStart, duration), plain.AddEffective2(kWalkStart, duration)) << duration;
        EXPECT_EQ(recurring.SubtEffective2(kWalkStart, duration), plain.SubtEffective2(kWalkStart, duration)) << duration;
    }
}
