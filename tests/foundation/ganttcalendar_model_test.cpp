// The calendar model: masks, range decoding, the three query families, ids and the register,
// copying and lifetimes.

#include "foundation/ganttcalendar.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

using namespace vantrel;

namespace {

// Monday 1 Jan 2024 and the days after it.
const TDateTime kMon = EncodeDate(2024, 1, 1);
// A TDateTime counts days, so whole numbers move the date and leave the time of day alone: adding
// 5 gives Saturday 6 January and adding 6 gives Sunday 7 January.
const TDateTime kTue = kMon + 1;
const TDateTime kSat = kMon + 5;
const TDateTime kSun = kMon + 6;

TDateTime At(TDateTime day, int hour, int minute = 0)
{
    return day + EncodeTime(hour, minute, 0, 0);
}

QString S(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A host-defined exception kind that may nest any exception in a date range.
class TAnyNestingException : public TYearException {
public:
    static std::shared_ptr<TAnyNestingException> Create(TBaseGanttCalendar* ACalendar)
    {
        std::shared_ptr<TAnyNestingException> e(new TAnyNestingException());
        // Register takes the shared pointer itself, so the object has to be owned by one before it
        // can be registered. This is why creation goes through a factory and not a bare
        // constructor call.
        Register(e, ACalendar);
        return e;
    }
    // Hands the nested exception straight to AddRange with the day scheme, so both ends count as
    // whole days. The result is false when the nesting would close a cycle, and no range is stored
    // then.
    bool Nest(TDateTime from, TDateTime to, const std::shared_ptr<TBaseDateException>& nested)
    {
        return AddRange(S(u"nest"), from, to, false, nested, encDateDay);
    }
};

} // namespace

// ---- masks -------------------------------------------------------------------------------------

TEST(CalendarMask, SetAndGetHourIgnoreHoursOutsideTheDay)
{
    THourMask m = SetHour(0, 0, true);
    m = SetHour(m, 23, true);
    // Hour h sits in bit h, so hours 0 and 23 give 0x000001 + 0x800000 = 0x800001.
    EXPECT_EQ(m, 0x00800001u);
    EXPECT_TRUE(GetHour(m, 23));
    EXPECT_FALSE(GetHour(m, 5));
    EXPECT_EQ(SetHour(m, 23, false), 1u);
    // An hour outside 0..23 leaves the mask as it was. Bit 24 and above must stay untouched
    // because the top byte can carry an exception id.
    EXPECT_EQ(SetHour(m, -1, true), m);
    EXPECT_EQ(SetHour(m, 24, true), m);
    // Bit 24 is set in this mask, so the false answer comes from the range check on the hour and
    // not from the bit.
    EXPECT_FALSE(GetHour(0xFFFFFFFFu, 24));
    EXPECT_FALSE(GetHour(0xFFFFFFFFu, -1));
}

TEST(CalendarMask, AllHoursSetLooksOnlyAtTheHourBits)
{
    EXPECT_TRUE(AllHours_Set(0x00FFFFFFu));
    // The low 24 bits are all set and the top byte holds 7, so the id must be masked off before
    // the comparison.
    EXPECT_TRUE(AllHours_Set(0x07FFFFFFu));
    // An exception id in the top byte alone does not make all hours non-working.
    EXPECT_FALSE(AllHours_Set(0x07000000u));
    // Bit 24 is set but bit 0 is clear, so hour 0 is still free. Counting set bits over the whole
    // word would find 24 of them and wrongly answer true.
    EXPECT_FALSE(AllHours_Set(0x01FFFFFEu));
    EXPECT_TRUE(NoHours_Set(0x05000000u));
    EXPECT_FALSE(NoHours_Set(0x05000001u));
}

// ---- decoding ----------------------------------------------------------------------------------

struct DecodeRow {
    // Also becomes the suffix of the generated test name, so it must be unique among the rows and
    // hold only letters, digits and underscores.
    const char* name;
    TDateTime value;
    TExceptionEncodingScheme scheme;
    // A double for every scheme, because the decoded value may be a full date, a fraction of a day
    // such as 10:00, or a small whole number such as weekday 7.
    double expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// failures instead of its raw bytes.
inline void PrintTo(const DecodeRow& row, std::ostream* os) { *os << row.name; }

class CalendarDecode : public ::testing::TestWithParam<DecodeRow> {};

TEST_P(CalendarDecode, GivesTheNumberARangeIsComparedWith)
{
    const DecodeRow& row = GetParam();
    EXPECT_DOUBLE_EQ(DecodeDate(row.value, row.scheme), row.expected) << row.name;
}

// The week rows follow the Thursday rule: a week belongs to the month or year that holds its
// Thursday. Friday 1 March 2024 lies in the week of Thursday 29 February, so it is week 5 of
// February. Monday 30 December 2024 lies in the week of Thursday 2 January 2025, so it is week 1.
// Friday 1 January 2021 lies in the week of Thursday 31 December 2020, so it is week 53.
INSTANTIATE_TEST_SUITE_P(
    Schemes, CalendarDecode,
    ::testing::Values(
        DecodeRow{"DateUnchanged", At(kMon, 10, 30), encDate, At(kMon, 10, 30)},
        DecodeRow{"RecurringUnchanged", At(kMon, 10, 30), encRecurring, At(kMon, 10, 30)},
        DecodeRow{"TimeCutToTheHour", At(kMon, 10, 59), encTime, EncodeTime(10, 0, 0, 0)},
        // 1/24 after midnight is hour 1 through the millisecond rounding, not hour 0.
        DecodeRow{"TimeThroughMillisecondRounding", kMon + 1.0 / 24.0, encTime, EncodeTime(1, 0, 0, 0)},
        DecodeRow{"DayOfWeekMonday", kMon, encDayOfTheWeek, 1},
        DecodeRow{"DayOfWeekSunday", kSun, encDayOfTheWeek, 7},
        DecodeRow{"DayOfMonth", EncodeDate(2024, 2, 29), encDayOfTheMonth, 29},
        DecodeRow{"WeekOfMonthFirstThursdayRule", EncodeDate(2024, 3, 1), encWeekOfTheMonth, 5},
        DecodeRow{"WeekOfMonthFirstFullWeek", EncodeDate(2024, 3, 4), encWeekOfTheMonth, 1},
        DecodeRow{"WeekOfMonthMonthStartingThursday", EncodeDate(2024, 2, 1), encWeekOfTheMonth, 1},
        DecodeRow{"DayOfYearLeap", EncodeDate(2024, 12, 31), encDayOfTheYear, 366},
        DecodeRow{"IsoWeekOfYear", EncodeDate(2024, 12, 30), encWeekOfTheYear, 1},
        DecodeRow{"IsoWeek53", EncodeDate(2021, 1, 1), encWeekOfTheYear, 53},
        DecodeRow{"Month", EncodeDate(2024, 7, 15), encMonthOfTheYear, 7},
        DecodeRow{"DateDayDropsTheTime", At(kMon, 23, 59), encDateDay, kMon}),
    [](const ::testing::TestParamInfo<DecodeRow>& info) { return std::string(info.param.name); });

// ---- queries -----------------------------------------------------------------------------------

TEST(CalendarModel, CalendarWithoutCategoriesHasNoNonWorkingHour)
{
    TGanttCalendar cal;
    TBaseDateException* e = nullptr;
    EXPECT_EQ(cal.GetHours(0, kSat), 0u);
    EXPECT_EQ(cal.GetHours(0, kSat, e), 0u);
    EXPECT_EQ(e, nullptr);
    // Value-initialised to zero. GetHours2 fills one id and one flag per hour, and id 0 with a
    // false flag stands for an hour that no exception marks.
    TDayExeptionInfoArr ids{};
    TDayExWorkingInfoArr flags{};
    cal.GetHours2(kSat, ids, flags);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(ids[h], 0);
        EXPECT_FALSE(flags[h]);
    }
}

TEST(CalendarModel, WeekendExceptionMarksWholeDays)
{
    TGanttCalendar cal;
    auto week = cal.Add()->AddWeekException();
    // Days run from 1 for Monday to 7 for Sunday, both ends included. The last argument is the
    // working flag, so false makes the days non-working and sets all 24 hour bits.
    ASSERT_TRUE(week->DeclareDayOfTheWeek(S(u"Weekend"), 6, 7, false));
    TBaseDateException* e = nullptr;
    EXPECT_EQ(cal.GetHours(0, kSat), 0xFFFFFFu);
    EXPECT_EQ(cal.GetHours(0, kSun, e), 0xFFFFFFu);
    // The out argument names the exception whose range held the day, as the same object the host
    // got from AddWeekException.
    EXPECT_EQ(e, week.get());
    EXPECT_EQ(cal.GetHours(0, kMon), 0u);
    TDayExeptionInfoArr ids{};
    TDayExWorkingInfoArr flags{};
    cal.GetHours2(kSat, ids, flags);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(ids[h], week->ID());
        // A true flag means the hour is non-working, the opposite of what the array type's name
        // suggests. It agrees with the mask, where a set bit is also a non-working hour.
        EXPECT_TRUE(flags[h]);
    }
    EXPECT_EQ(week->GetCaption(At(kSat, 9)), S(u"Weekend"));
    EXPECT_EQ(week->GetCaption(At(kMon, 9)), QString());
}

TEST(CalendarModel, DayExceptionHoursAreInclusiveAndClamped)
{
    TGanttCalendar cal;
    auto day = cal.Add()->AddDayException();
    // Both ends are hours that belong to the range, so 12..12 marks the one hour from 12:00 to
    // 13:00, which is bit 12.
    day->DeclareHour(S(u"Lunch"), 12, 12, false);
    EXPECT_EQ(cal.GetHours(0, kMon), 1u << 12);
    EXPECT_EQ(cal.GetHours(0, kSat), 1u << 12) << "a day exception in a category applies to every day";

    // Create registers the exception with the calendar but puts it in no category. The calendar's
    // own queries go through the categories, so this exception has to be asked directly.
    auto office = TDayException::Create(&cal);
    office->DeclareHour(S(u"Office"), 8, 17, false);
    int bits = 0;
    const THourMask m = office->GetHours(0, kMon);
    for (int h = 0; h < 24; ++h)
        bits += GetHour(m, h) ? 1 : 0;
    EXPECT_EQ(bits, 10) << "8..17 is ten hours";
    EXPECT_TRUE(GetHour(m, 17));
    EXPECT_FALSE(GetHour(m, 18));

    auto clamped = TDayException::Create(&cal);
    // The start is raised to 0 and the end lowered to 23 before they are stored as times of day.
    // The range therefore reads 0.0 to 23:00, not 0.0 to 1.0, and covers the whole day because the
    // end hour is included.
    clamped->DeclareHour(QString(), -5, 30, false);
    EXPECT_EQ(clamped->GetHours(0, kMon), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(clamped->ExceptionList(0).AStart, 0.0);
    EXPECT_DOUBLE_EQ(clamped->ExceptionList(0).AEnd, EncodeTime(23, 0, 0, 0));
}

TEST(CalendarModel, TimeRangeEndingAtMidnightMarksTheEveningHours)
{
    TGanttCalendar cal;
    auto day = TDayException::Create(&cal);
    // An end of 1.0 is the midnight that closes the day. Its time of day alone reads as 00:00,
    // which lies before the 20:00 start, so it needs its own treatment or the range would hold no
    // hour. The expected mask 0xF00000 has bits 20 to 23 set.
    day->DeclareTime(S(u"Evening"), EncodeTime(20, 0, 0, 0), 1.0, false);
    EXPECT_EQ(day->GetHours(0, kMon), 0xF00000u);
    // The second argument is the answer given when no range holds the time. Passing true shows
    // that the false comes from the range.
    EXPECT_FALSE(day->IsWorking(At(kMon, 22), true));
    TDayExeptionInfoArr ids{};
    TDayExWorkingInfoArr flags{};
    day->GetHours2(kMon, ids, flags);
    EXPECT_TRUE(flags[23]);
    EXPECT_FALSE(flags[19]);
}

TEST(CalendarModel, MasksAccumulateWhileTheLastWriterWinsPerHour)
{
    TGanttCalendar cal;
    auto week = cal.Add()->AddWeekException();
    // Both ranges hold Monday and only this one holds Saturday. The mask only gathers non-working
    // bits, so Monday stays full, while the per-hour arrays are overwritten in declaration order
    // and show Monday as working.
    week->DeclareDayOfTheWeek(S(u"off"), 1, 7, false);
    week->DeclareDayOfTheWeek(S(u"on"), 1, 5, true);
    EXPECT_EQ(cal.GetHours(0, kMon), 0xFFFFFFu) << "a working range never clears a bit";
    TDayExeptionInfoArr ids{};
    TDayExWorkingInfoArr flags{};
    cal.GetHours2(kMon, ids, flags);
    EXPECT_FALSE(flags[9]) << "the later working range wins in the per-hour arrays";
    cal.GetHours2(kSat, ids, flags);
    EXPECT_TRUE(flags[9]);
}

TEST(CalendarModel, IsWorkingStopsAtTheFirstDifferingAnswer)
{
    TGanttCalendar cal;
    auto week = TWeekException::Create(&cal);
    week->DeclareDayOfTheWeek(S(u"a"), 1, 1, true);
    week->DeclareDayOfTheWeek(S(u"b"), 1, 1, false);
    // The scan compares each holding range with the fallback and ends at the first that differs.
    // With true, range a agrees and is passed over, then b answers false. With false, a already
    // differs, so b is never reached. The order of declaration therefore decides the result.
    EXPECT_FALSE(week->IsWorking(kMon, true));
    EXPECT_TRUE(week->IsWorking(kMon, false)) << "the first holding range already differs from false";
    // A deliberately odd non-null pointer that is never dereferenced. It shows that the query
    // writes null itself when nothing holds the day, so callers need not clear the variable first.
    TBaseDateException* e = reinterpret_cast<TBaseDateException*>(0x1);
    EXPECT_TRUE(week->IsWorking(kTue, true, e));
    EXPECT_EQ(e, nullptr) << "nothing holds Tuesday";
    EXPECT_FALSE(week->IsWorking(kMon, true, e));
    EXPECT_EQ(e, week.get());
}

TEST(CalendarModel, IsWorkingThroughANestedExceptionReportsTheNestedObject)
{
    TGanttCalendar cal;
    auto week = TWeekException::Create(&cal);
    auto day = week->AddDayException_DayOfTheWeek(S(u"short"), 5, 5);
    // 5 January 2024 is a Friday, day 5, so the week range holds it and passes the question on. At
    // 9:00 the nested exception has no range and returns the fallback true; at 14:00 its 13..23
    // range answers false.
    day->DeclareHour(S(u"afternoon"), 13, 23, false);
    TBaseDateException* e = nullptr;
    EXPECT_TRUE(week->IsWorking(At(EncodeDate(2024, 1, 5), 9), true, e));
    EXPECT_EQ(e, day.get()) << "the nested object, whatever it answered";
    EXPECT_FALSE(week->IsWorking(At(EncodeDate(2024, 1, 5), 14), true, e));
    // The range that carries a nested exception has a false working flag, yet 9:00 came out as
    // working above. With a nested exception present, its answer counts and the range's own flag
    // does not.
    EXPECT_EQ(week->ExceptionList(0).AWorking, false);
    EXPECT_EQ(week->ExceptionList(0).AException, day);
}

TEST(CalendarModel, GetExceptionEndsAtThePlainRangeAndLetsLaterNestedAnswersReplace)
{
    TGanttCalendar cal;
    auto year = TYearException::Create(&cal);
    auto w1 = year->AddWeekException_MonthOfTheYear(S(u"jan"), 1, 1);
    w1->DeclareDayOfTheWeek(S(u"sat"), 6, 6, false);
    // 6 January 2024 is in both January and ISO week 1, so both nested ranges hold it. The second
    // exception is still empty here, and its null answer overwrites the one found through the
    // first.
    auto w2 = year->AddWeekException_WeekOfTheYear(S(u"wk1"), 1, 1);
    EXPECT_EQ(year->GetException(kSat), nullptr) << "the later nested range answers null and replaces w1";
    // A working range counts as an answer too: GetException reports who holds the day, whether or
    // not that makes it non-working.
    w2->DeclareDayOfTheWeek(S(u"all"), 1, 7, true);
    EXPECT_EQ(year->GetException(kSat), w2.get());
    // A range without a nested exception makes the year exception itself the answer, replacing
    // what the nested ranges before it gave.
    year->DeclareDate(S(u"plain"), kSat, kSat, false);
    year->DeclareMonthOfTheYear(S(u"later"), 1, 1, false);
    EXPECT_EQ(year->GetException(kSat), year.get()) << "the plain range ends the scan";
}

TEST(CalendarModel, CategoryGetExceptionIsTheLastExceptionsAnswer)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto first = cat->AddWeekException();
    first->DeclareDayOfTheWeek(S(u"sat"), 6, 6, false);
    auto second = cat->AddWeekException();
    second->DeclareDayOfTheWeek(S(u"sun"), 7, 7, false);
    // Each exception's answer overwrites the one before, null included. On Saturday the first
    // exception answers with itself and the second then answers null, so the order of exceptions
    // in a category matters.
    EXPECT_EQ(cat->GetException(kSat), nullptr) << "only the first holds Saturday";
    EXPECT_EQ(cat->GetException(kSun), second.get());
    // A new category has no exceptions, so the answer keeps its initial null.
    EXPECT_EQ(cal.Add()->GetException(kSun), nullptr);
}

TEST(CalendarModel, CaptionOfTheLastHoldingRangeWinsEvenWhenEmpty)
{
    TGanttCalendar cal;
    auto week = TWeekException::Create(&cal);
    week->DeclareDayOfTheWeek(S(u"Weekend"), 6, 7, false);
    auto day = week->AddDayException_DayOfTheWeek(S(u"Saturday morning"), 6, 6);
    day->DeclareHour(S(u"Morning"), 8, 11, false);
    EXPECT_EQ(week->GetCaption(At(kSat, 9)), S(u"Morning"));
    // Both ranges hold Saturday. The first gives Weekend and the nested one then replaces it, even
    // with an empty caption, so the text does not fall back to the earlier range.
    EXPECT_EQ(week->GetCaption(At(kSat, 15)), QString()) << "the nested exception holds no range at 15:00";
    EXPECT_EQ(week->GetCaption(At(kSun, 15)), S(u"Weekend"));

    auto cat = cal.Add();
    // Adds an exception that already exists and is registered, so the category shares the host's
    // object instead of creating one.
    cat->AddException(week);
    auto other = cat->AddWeekException();
    other->DeclareDayOfTheWeek(QString(), 7, 7, false);
    EXPECT_EQ(cat->GetCaption(At(kSun, 15)), QString()) << "the last holding exception answers empty";
    // The second exception does not hold Saturday and leaves the caption alone. This differs from
    // GetException, where an exception that does not hold the day still overwrites the answer with
    // null.
    EXPECT_EQ(cat->GetCaption(At(kSat, 9)), S(u"Morning"));
}

TEST(CalendarModel, CategoryIsWorkingStartsFromItsWorkingFlag)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto week = cat->AddWeekException();
    week->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    EXPECT_FALSE(cat->IsWorking(kSat));
    EXPECT_TRUE(cat->IsWorking(kMon));
    cat->SetWorking(false);
    // No range holds Monday yet, so the category's own flag is the answer. It plays the part that
    // the fallback argument plays for a single exception.
    EXPECT_FALSE(cat->IsWorking(kMon));
    // Monday is now declared working. That differs from the category's false flag, so the range
    // decides the answer and its exception is reported.
    week->DeclareDayOfTheWeek(S(u"mon"), 1, 1, true);
    TBaseDateException* e = nullptr;
    EXPECT_TRUE(cat->IsWorking(kMon, e));
    EXPECT_EQ(e, week.get());
    EXPECT_EQ(cal.GetHours(0, kMon), 0u) << "the cache's hour queries ignore Working";
}

TEST(CalendarModel, TheQueriesWithoutAnExceptionArgumentAnswerAsThoseWithOne)
{
    TGanttCalendar cal;
    // Builds a mix in which the two forms of each query could drift apart: plain and nested
    // ranges, working and non-working ones, a make-up day inside a weekend, and a recurring
    // exception around a day exception.
    auto cat = cal.Add();
    cat->SetWorking(false);
    auto weekends = cat->AddWeekException();
    weekends->DeclareDayOfTheWeek(S(u"weekend"), 6, 7, false);
    auto lunch = weekends->AddDayException_DayOfTheWeek(S(u"lunch"), 1, 5);
    lunch->DeclareHour(S(u"lunch"), 12, 12, false);
    lunch->DeclareHour(S(u"evening"), 18, 23, true);
    auto year = cat->AddYearException();
    year->DeclareDate(S(u"holiday"), kMon + 2, kMon + 2, false);
    year->DeclareDate(S(u"make-up"), kSat, kSat, true);
    auto night = TDayException::Create(&cal);
    night->DeclareHour(S(u"night"), 0, 5, false);
    auto recurring = TRecurringException::Create(&cal, kMon);
    recurring->Declare(night, 2, 1, dmDay);
    cat->AddException(recurring);
    // Plain pointers are enough because the shared pointers above live until the end of the test.
    // The nested exceptions are listed as well, so they are also asked directly and not only
    // through their parents.
    const std::vector<TBaseDateException*> exceptions{weekends.get(), lunch.get(), year.get(), night.get(), recurring.get()};

    // Runs from 29 December 2023 to 17 January 2024. This crosses the turn of the year and takes
    // in several weekends, the holiday on 3 January and the make-up Saturday on 6 January.
    for (int day = -3; day < 17; ++day) {
        const TDateTime d = kMon + day;
        TBaseDateException* e = nullptr;
        // The first argument has bit 8 set here instead of the usual zero, so the two forms must
        // also agree when they are given a mask that is not empty.
        EXPECT_EQ(cal.GetHours(0x100u, d), cal.GetHours(0x100u, d, e)) << day;
        EXPECT_EQ(cat->GetHours(0, d), cat->GetHours(0, d, e)) << day;
        for (TBaseDateException* x : exceptions)
            EXPECT_EQ(x->GetHours(0, d), x->GetHours(0, d, e)) << day;
        // The hours sit on the edges of the declared ranges: 5 is the last night hour and 6 the
        // first after it, 12 is lunch and 13 the hour after, and 18 and 23 are the ends of the
        // evening.
        for (int hour : {0, 5, 6, 12, 13, 18, 23}) {
            const TDateTime t = At(d, hour);
            EXPECT_EQ(cat->IsWorking(t), cat->IsWorking(t, e)) << day << " " << hour;
            for (TBaseDateException* x : exceptions) {
                // Both fallbacks are needed because the scan ends at the first answer that differs
                // from the fallback, so each value can take a different path through the same
                // ranges.
                for (bool fallback : {false, true})
                    EXPECT_EQ(x->IsWorking(t, fallback), x->IsWorking(t, fallback, e)) << day << " " << hour;
            }
        }
    }
}

TEST(CalendarModel, MonthAndYearSchemes)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto month = cat->AddMonthException();
    month->DeclareDayOfTheMonth(S(u"first"), 1, 1, false);
    // May 2024 starts on a Wednesday. The week of Thursday 2 May is week 1, so week 5 runs from
    // Monday 27 May and holds the 29th. 2 May is neither the first day nor in week 5, so it stays
    // free.
    month->DeclareWeekOfTheMonth(S(u"fifth"), 5, 5, false);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 5, 1)), 0xFFFFFFu);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 5, 2)), 0u);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 5, 29)), 0xFFFFFFu) << "week 5 of May 2024";

    auto year = cat->AddYearException();
    year->DeclareDate(S(u"holiday"), At(EncodeDate(2024, 12, 24), 13), At(EncodeDate(2024, 12, 26), 8), false);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 12, 24)), 0xFFFFFFu) << "whole days, times dropped";
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 12, 26)), 0xFFFFFFu);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 12, 27)), 0u);
    year->DeclareDayOfTheYear(S(u"d100"), 100, 100, false);
    // 2024 is a leap year, so 9 April is day 31 + 29 + 31 + 9 = 100.
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 4, 9)), 0xFFFFFFu);
    // The outer range lets only August through and the nested exception then picks the 15th. 15
    // September matches the inner range but not the outer one, so its mask stays empty.
    auto aug = year->AddMonthException_MonthOfTheYear(S(u"aug"), 8, 8);
    aug->DeclareDayOfTheMonth(S(u"15th"), 15, 15, false);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 8, 15)), 0xFFFFFFu);
    EXPECT_EQ(cal.GetHours(0, EncodeDate(2024, 9, 15)), 0u);
}

TEST(CalendarModel, EveryDeclaredRangeCarriesTheNeutralRecurrenceRecord)
{
    TGanttCalendar cal;
    auto year = TYearException::Create(&cal);
    year->DeclareWeekOfTheYear(S(u"w"), 3, 9, true);
    const TExceptionListElement r = year->ExceptionList(0);
    EXPECT_EQ(r.ACaption, S(u"w"));
    EXPECT_DOUBLE_EQ(r.AStart, 3.0);
    EXPECT_DOUBLE_EQ(r.AEnd, 9.0);
    EXPECT_TRUE(r.AWorking);
    EXPECT_EQ(r.AEncodingScheme, encWeekOfTheYear);
    // A range that does not recur still carries a recurrence record, with these fixed values. Code
    // that reads the record can rely on them instead of finding uninitialised fields.
    EXPECT_EQ(r.RecInfo.FRepetition, -1);
    EXPECT_EQ(r.RecInfo.FDistanceToPrior, 0);
    EXPECT_EQ(r.RecInfo.FDistanceUnit, dmDay);
}

TEST(CalendarModel, BadRangeAndCategoryIndexesGiveNothing)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto week = cat->AddWeekException();
    week->DeclareDayOfTheWeek(S(u"x"), 1, 1, false);
    // There is one range, one exception and one category, so -1 lies just below the valid indexes,
    // 1 equals the count, and 1 << 30 is far past the end. Each lookup returns an empty result
    // instead of throwing.
    for (int bad : {-1, 1, 1 << 30}) {
        EXPECT_EQ(week->ExceptionList(bad).AException, nullptr);
        EXPECT_EQ(week->ExceptionList(bad).ACaption, QString());
        EXPECT_EQ(cat->Exception(bad), nullptr);
        EXPECT_EQ(cal.GetCategory(bad), nullptr);
        EXPECT_EQ(cal.Delete(bad, true), nullptr);
    }
    EXPECT_EQ(cal.Count(), 1);
    EXPECT_EQ(week->ExceptionListCount(), 1);
}

// ---- categories --------------------------------------------------------------------------------

TEST(CalendarModel, CategoriesAreNamedAfterTheCountAtCreation)
{
    TGanttCalendar cal;
    EXPECT_EQ(cal.Add()->Name(), S(u"Category 0"));
    EXPECT_EQ(cal.Add(S(u"Holidays"))->Name(), S(u"Holidays"));
    // The number is the count of all categories at that moment, including those with a name of
    // their own. Two exist here, so Category 1 is skipped.
    EXPECT_EQ(cal.Add()->Name(), S(u"Category 2"));
    auto removed = cal.Delete(0, false);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Name(), S(u"Category 0"));
    EXPECT_EQ(cal.Add()->Name(), S(u"Category 2")) << "names repeat after a delete";
    // Two categories now bear this name. The lookup goes from the front and returns the first, at
    // index 1, so a default name is no reliable key once categories have been deleted.
    EXPECT_EQ(cal.CategoryByName(S(u"Category 2")), cal.GetCategory(1));
    EXPECT_EQ(cal.CategoryByName(S(u"holidays")), nullptr) << "case-sensitive";
    EXPECT_EQ(cal.CategoryByName(S(u"Holidays")), cal.Category(0));
    const auto fresh = cal.Add();
    EXPECT_TRUE(fresh->Working());
    EXPECT_EQ(fresh->Tag(), 0);
    EXPECT_EQ(fresh->Color(), ColorFromBits(0xDBDFE8));
    EXPECT_TRUE(fresh->Visible());
}

TEST(CalendarModel, ExceptionDisplayDefaults)
{
    TGanttCalendar cal;
    auto e = TDayException::Create(&cal);
    // In hex the parts are E8, DF and DB, the same three bytes as the category default 0xDBDFE8
    // read from the low end.
    EXPECT_EQ(e->Color(), RGB(232, 223, 219));
    EXPECT_EQ(e->Font().Color(), clWhite);
    EXPECT_TRUE(e->ShowCaption());
    EXPECT_TRUE(e->Visible());
    EXPECT_EQ(e->Calendar(), &cal);
}

// ---- register and ids --------------------------------------------------------------------------

TEST(CalendarRegister, IdsFollowTheRegisterAndStopAt254)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    for (int i = 1; i <= 254; ++i) {
        auto e = cat->AddDayException();
        // Ids start at 1 and rise by one with each registration. The assertion stops the test at
        // the first gap, since every later id would be off as well.
        ASSERT_EQ(e->ID(), i);
    }
    EXPECT_EQ(cal.ExceptionObserver().size(), 254u);
    // A plain try block is used because the message is checked too. FAIL is reached only if the
    // call returns, and it leaves the test at once.
    try {
        cat->AddWeekException();
        FAIL() << "the 255th exception must be refused";
    } catch (const EVantrelError& error) {
        EXPECT_EQ(error.Message(), S(u"The Calendar cannot hold more than 255 Exceptions."));
    }
    EXPECT_EQ(cal.ExceptionObserver().size(), 254u) << "the calendar is unchanged";
    EXPECT_EQ(cat->Count(), 254);
    // The limit belongs to the calendar's register, not to a category or to one kind of exception,
    // so creating one outside every category is refused as well.
    EXPECT_THROW(TYearException::Create(&cal), EVantrelError);
    // Without a calendar there is no register and no limit.
    EXPECT_EQ(TDayException::Create(nullptr)->ID(), 0);
}

TEST(CalendarRegister, FindExceptionTakesTheFirstWithTheId)
{
    TGanttCalendar cal;
    auto a = TDayException::Create(&cal);
    auto b = TWeekException::Create(&cal);
    // Registered ids start at 1, so 0 never names an exception. The per-hour arrays use the same 0
    // for an hour without one.
    EXPECT_EQ(cal.FindException(0), nullptr);
    EXPECT_EQ(cal.FindException(1), a.get());
    EXPECT_EQ(cal.FindException(2), b.get());
    EXPECT_EQ(cal.FindException(3), nullptr);
}

TEST(CalendarRegister, ReleaseTakesNestedExceptionsOutFromTheEnd)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto week = cat->AddWeekException();
    auto day = week->AddDayException_DayOfTheWeek(S(u"d"), 1, 5);
    auto other = cat->AddDayException();
    ASSERT_EQ(cal.ExceptionObserver().size(), 3u);
    // Releasing an exception also releases those nested in its ranges, so the week and its day
    // exception both leave, while the unrelated third entry stays.
    week->ReleaseFromObserver();
    ASSERT_EQ(cal.ExceptionObserver().size(), 1u);
    EXPECT_EQ(cal.ExceptionObserver()[0], other);
    EXPECT_EQ(week->ExceptionList(0).AException, day) << "released, not freed";
}

TEST(CalendarRegister, CategoryReleaseExceptionsEmptiesTheCategoryAndKeepsSharedOnesAlive)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto week = cat->AddWeekException();
    auto day = week->AddDayException_DayOfTheWeek(S(u"d"), 1, 5);
    day->DeclareHour(S(u"h"), 8, 9, false);
    std::weak_ptr<TWeekException> weakWeek = week;
    // Drops the test's own reference, so only the calendar side still holds the week exception.
    // The weak pointer can then show whether the release let go of the last one.
    week.reset();
    cat->ReleaseExceptions();
    EXPECT_EQ(cat->Count(), 0);
    EXPECT_TRUE(cal.ExceptionObserver().empty());
    EXPECT_TRUE(weakWeek.expired()) << "nobody holds the week exception any more";
    // 0x300 has bits 8 and 9 set, the two hours of the declared 8..9 range.
    EXPECT_EQ(day->GetHours(0, kMon), 0x300u) << "the day exception the host still holds stays usable";
    EXPECT_TRUE(cal.RequireUpdate());
}

// ---- copying -----------------------------------------------------------------------------------

TEST(CalendarCopy, ExceptionAssignCopiesIdAttributesAndRangesButNotVisible)
{
    TGanttCalendar cal;
    auto source = TWeekException::Create(&cal);
    source->SetColor(clRed);
    source->Font().SetSize(14);
    source->SetShowCaption(false);
    source->SetVisible(false);
    source->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    auto nested = source->AddDayException_DayOfTheWeek(S(u"mon"), 1, 1);
    nested->DeclareHour(S(u"early"), 0, 5, false);

    auto target = TWeekException::Create(&cal);
    ASSERT_EQ(cal.ExceptionObserver().size(), 3u);
    target->Assign(source.get());
    // The target takes over the source's id, so two objects now share one. Ids in the register
    // stay distinct because the target no longer stands in it.
    EXPECT_EQ(target->ID(), source->ID());
    EXPECT_EQ(target->Color(), clRed);
    EXPECT_EQ(target->Font().Size(), 14);
    EXPECT_FALSE(target->ShowCaption());
    EXPECT_TRUE(target->Visible()) << "Visible is not copied";
    ASSERT_EQ(target->ExceptionListCount(), 2);
    const TExceptionListElement copied = target->ExceptionList(1);
    ASSERT_NE(copied.AException, nullptr);
    EXPECT_NE(copied.AException, nested) << "nested exceptions are deep copies";
    // Bits 0 to 5 are set, which gives 0x3F for the hours 0..5 of the nested range.
    EXPECT_EQ(copied.AException->GetHours(0, kMon), 0x3Fu);
    EXPECT_EQ(copied.AException->Calendar(), &cal);
    // The target left the register; its nested copy was registered and released again.
    const auto& reg = cal.ExceptionObserver();
    EXPECT_EQ(std::count(reg.begin(), reg.end(), target), 0);
    EXPECT_EQ(reg.size(), 2u) << "only the source and its nested exception remain";
    nested->DeclareHour(S(u"late"), 20, 23, false);
    EXPECT_EQ(copied.AException->GetHours(0, kMon), 0x3Fu) << "copies are independent";
}

TEST(CalendarCopy, AssigningANestedExceptionOfItselfIsSafe)
{
    TGanttCalendar cal;
    auto week = TWeekException::Create(&cal);
    auto nested = week->AddDayException_DayOfTheWeek(S(u"mon"), 1, 1);
    nested->DeclareHour(S(u"x"), 3, 4, false);
    TBaseDateException* raw = nested.get();
    nested.reset(); // only the range holds it now
    // The source is owned only by a range of the target, and replacing the target's ranges drops
    // that range. Assign has to keep the source alive until the copy is done, or it would read
    // freed memory.
    week->Assign(raw);
    ASSERT_EQ(week->ExceptionListCount(), 1);
    EXPECT_EQ(week->ExceptionList(0).AEncodingScheme, encTime);
    EXPECT_EQ(week->GetHours(0, kMon), 0u) << "a week exception ignores time ranges in its own hour query";
}

TEST(CalendarCopy, SelfAssignmentDoesNothing)
{
    TGanttCalendar cal;
    auto cat = cal.Add(S(u"c"));
    auto week = cat->AddWeekException();
    auto day = week->AddDayException_DayOfTheWeek(S(u"d"), 1, 5);
    day->DeclareHour(S(u"h"), 8, 9, false);
    const size_t registered = cal.ExceptionObserver().size();

    // Assigning clears the target before it fills it, so copying an object onto itself without an
    // early exit would lose the contents. The unchanged nested pointer below shows that nothing
    // was rebuilt.
    week->Assign(week.get());
    cat->Assign(cat.get());
    cal.Assign(&cal);
    EXPECT_EQ(cal.ExceptionObserver().size(), registered);
    EXPECT_EQ(cat->Count(), 1);
    EXPECT_EQ(week->ExceptionList(0).AException, day);
    EXPECT_EQ(cal.GetHours(0, kMon), 0x300u);
}

TEST(CalendarCopy, CalendarAssignMakesAnIndependentDeepCopyWithTheSourceIds)
{
    TGanttCalendar source;
    auto holidays = source.Add(S(u"Holidays"));
    holidays->SetWorking(false);
    holidays->SetTag(7);
    holidays->SetColor(clBlue);
    auto week = holidays->AddWeekException();
    week->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    auto day = week->AddDayException_DayOfTheWeek(S(u"fri"), 5, 5);
    day->DeclareHour(S(u"pm"), 14, 23, false);
    source.Add(S(u"Empty"));

    TGanttCalendar copy;
    // Gives the target old contents that make every day of the year non-working. If any of it
    // survived the copy, 1 February below would not come out as an empty mask.
    copy.Add(S(u"old"))->AddYearException()->DeclareMonthOfTheYear(S(u"m"), 1, 12, false);
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Category(0)->Name(), S(u"Holidays"));
    EXPECT_FALSE(copy.Category(0)->Working());
    EXPECT_EQ(copy.Category(0)->Tag(), 0) << "tag, colour and visibility are not copied";
    EXPECT_NE(copy.Category(0)->Color(), clBlue);
    EXPECT_EQ(copy.Category(1)->Name(), S(u"Empty"));
    EXPECT_TRUE(copy.RequireUpdate());

    const auto& reg = copy.ExceptionObserver();
    ASSERT_EQ(reg.size(), 2u) << "the old exceptions are gone, both copies registered";
    auto copiedWeek = copy.Category(0)->Exception(0);
    EXPECT_EQ(copiedWeek->ID(), week->ID());
    EXPECT_EQ(copiedWeek->Calendar(), &copy);
    EXPECT_EQ(copy.GetHours(0, EncodeDate(2024, 1, 5)), source.GetHours(0, EncodeDate(2024, 1, 5)));
    EXPECT_EQ(copy.GetHours(0, kSat), 0xFFFFFFu);
    // 1 February 2024 is a Thursday, outside both the weekend range and the Friday range of the
    // source.
    EXPECT_EQ(copy.GetHours(0, EncodeDate(2024, 2, 1)), 0u);
    EXPECT_FALSE(copy.BlockRelease());

    source.Clear();
    EXPECT_EQ(copy.GetHours(0, kSat), 0xFFFFFFu) << "the copy does not share the source's objects";
}

TEST(CalendarCopy, CategoryAssignCopiesWorkingAndName)
{
    TGanttCalendar cal;
    auto a = cal.Add(S(u"A"));
    a->SetWorking(false);
    a->AddWeekException()->DeclareDayOfTheWeek(S(u"x"), 1, 1, false);
    auto b = cal.Add(S(u"B"));
    // The target starts with an exception of its own. The count of 1 after the copy shows that it
    // was replaced and not joined by the new one.
    b->AddDayException();
    b->Assign(a.get());
    EXPECT_EQ(b->Name(), S(u"A"));
    EXPECT_FALSE(b->Working());
    ASSERT_EQ(b->Count(), 1);
    EXPECT_NE(b->Exception(0), a->Exception(0));
    EXPECT_EQ(b->Exception(0)->GetHours(0, kMon), 0xFFFFFFu);
}

// ---- lifetimes ---------------------------------------------------------------------------------

TEST(CalendarLifetime, ExceptionsThatOutliveTheirCalendarSeeNoCalendar)
{
    std::shared_ptr<TWeekException> week;
    std::shared_ptr<TDateCategory> cat;
    {
        TGanttCalendar cal;
        cat = cal.Add();
        week = cat->AddWeekException();
    }
    // The calendar is gone while the test still holds both objects. Their link back must be
    // cleared by then, or the calls below would reach into a destroyed calendar.
    EXPECT_EQ(week->Calendar(), nullptr);
    EXPECT_EQ(cat->Calendar(), nullptr);
    EXPECT_TRUE(week->DeclareDayOfTheWeek(S(u"x"), 1, 1, false));
    EXPECT_NE(cat->AddDayException(), nullptr);
    EXPECT_EQ(week->GetHours(0, kMon), 0xFFFFFFu);
}

TEST(CalendarLifetime, ANestedExceptionSharedByTwoParentsSurvivesCopiesAndClears)
{
    TGanttCalendar cal;
    auto cat = cal.Add();
    auto shared = TDayException::Create(&cal);
    shared->DeclareHour(S(u"night"), 0, 5, false);
    auto a = cat->AddWeekException();
    auto b = cat->AddWeekException();
    // Here the last argument is the nested exception instead of a working flag. The same object
    // ends up in two ranges of one parent and one range of another, so no parent may treat it as
    // its own to destroy.
    a->DeclareDayOfTheWeek(S(u"a"), 1, 1, shared);
    a->DeclareDayOfTheWeek(S(u"a2"), 2, 2, shared);
    b->DeclareDayOfTheWeek(S(u"b"), 3, 3, shared);
    a->Assign(b.get()); // used to free the nested exceptions of the target
    EXPECT_EQ(b->GetHours(0, kMon + 2), 0x3Fu);
    a->Clear();
    b->Clear();
    EXPECT_EQ(shared->GetHours(0, kMon), 0x3Fu);
    cal.Clear();
    EXPECT_EQ(shared->GetHours(0, kMon), 0x3Fu);
}

TEST(CalendarLifetime, DeletedCategoryStaysWithTheCaller)
{
    TGanttCalendar cal;
    cal.Add();
    auto week = cal.Category(0)->AddWeekException();
    week->DeclareDayOfTheWeek(S(u"we"), 6, 7, false);
    std::shared_ptr<TDateCategory> kept = cal.Delete(0, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cal.Count(), 0);
    EXPECT_EQ(cal.GetHours(0, kSat), 0u);
    EXPECT_EQ(kept->GetHours(0, kSat), 0xFFFFFFu);
    EXPECT_EQ(cal.ExceptionObserver().size(), 1u) << "without release the exception stays registered";
    // The comma operator runs its left side first, so the emptied calendar has a category at index
    // 0 again when Delete is called.
    std::shared_ptr<TDateCategory> released = (cal.Add(), cal.Delete(0, true));
    EXPECT_EQ(released->Count(), 0);
}

TEST(CalendarLifetime, ExceptionClearKeepsNestedOnesRegistered)
{
    TGanttCalendar cal;
    auto week = TWeekException::Create(&cal);
    week->AddDayException_DayOfTheWeek(S(u"d"), 1, 1);
    ASSERT_EQ(cal.ExceptionObserver().size(), 2u);
    // Clear drops the ranges but does not touch the register, unlike ReleaseFromObserver, which
    // takes nested exceptions out as well. The nested exception therefore still uses up one of the
    // limited ids.
    week->Clear();
    EXPECT_EQ(week->ExceptionListCount(), 0);
    EXPECT_EQ(cal.ExceptionObserver().size(), 2u);
    EXPECT_TRUE(cal.RequireUpdate());
}

// ---- nesting cycles ----------------------------------------------------------------------------

TEST(CalendarCycles, ADeclarationThatWouldCloseACycleIsRefused)
{
    TGanttCalendar cal;
    auto a = TAnyNestingException::Create(&cal);
    auto b = TAnyNestingException::Create(&cal);
    auto c = TAnyNestingException::Create(&cal);
    EXPECT_FALSE(a->Nest(kMon, kSun, a)) << "directly";
    EXPECT_TRUE(a->Nest(kMon, kSun, b));
    EXPECT_TRUE(b->Nest(kMon, kSun, c));
    // The nesting so far runs from a to b to c. Adding a under c would close the loop, so the
    // check must follow the whole chain and not just compare the two ends. A refused range is not
    // stored, as the count shows.
    EXPECT_FALSE(c->Nest(kMon, kSun, a)) << "through a chain";
    EXPECT_EQ(c->ExceptionListCount(), 0);
    EXPECT_TRUE(c->Nest(kMon, kSun, TDayException::Create(&cal)));
    // This gives a second path from a to c beside the one through b. Only a path back to the start
    // is refused, so an exception may be reached more than once.
    EXPECT_TRUE(a->Nest(kMon, kSun, c)) << "sharing without a cycle is fine";
    EXPECT_TRUE(a->Reaches(c.get()));
    EXPECT_FALSE(c->Reaches(a.get()));
    // Queries, copies and releases terminate.
    EXPECT_EQ(a->GetException(kTue), nullptr);
    auto copy = TAnyNestingException::Create(&cal);
    copy->Assign(a.get());
    EXPECT_EQ(copy->ExceptionListCount(), 2);
    a->ReleaseFromObserver();
}

// ---- collection item ---------------------------------------------------------------------------

TEST(CalendarModel, CalendarWithoutCollection)
{
    TGanttCalendar cal;
    EXPECT_EQ(cal.Collection(), nullptr);
    EXPECT_EQ(cal.Index(), -1);
    // The name is built from the index, and without a collection the index is -1.
    EXPECT_EQ(cal.GetDisplayName(), S(u"Calendar -1"));
    // No change has been made yet, so the flag is already true for a newly built calendar.
    EXPECT_TRUE(cal.RequireUpdate());
}
