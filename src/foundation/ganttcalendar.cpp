/*
 * Answers whether a moment is working time from layers of exceptions. A calendar holds categories,
 * a category holds exceptions, and an exception holds ranges that either decide themselves or hand
 * the query to a nested exception; each range decodes the date by its own scheme. Exceptions are
 * shared pointers listed in the calendar's register, which gives them their id, and they reach the
 * calendar through a shared link that is nulled when the calendar dies. Adding or clearing ranges
 * marks the calendar as modified.
 */
#include "foundation/ganttcalendar.h"

#include "foundation/ganttcalendars.h"
#include "platform/exceptions.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr TColor kExceptionColor = ColorFromBits(0xDBDFE8);

// A hour-of-day bound of a time range: minutes dropped; 24:00 (or later) stands for the last
// hour, so that a range up to midnight marks the evening hours instead of nothing.
int HourOfTimeBound(double ATime)
{
    // Times are fractions of a day: 18:00 is 0.75 and goes on to HourOf, while 1.0 is the midnight
    // that ends the day.
    if (ATime >= 1.0)
        return 23;
    if (ATime <= 0.0)
        return 0;
    return HourOf(ATime);
}

// Leaves the nested exception and the recurrence at their defaults; AddRange fills them in.
TExceptionListElement PlainRange(const QString& ACaption, double AStart, double AEnd, bool AWorking,
                                 TExceptionEncodingScheme AScheme)
{
    TExceptionListElement range;
    range.ACaption = ACaption;
    range.AStart = AStart;
    range.AEnd = AEnd;
    range.AWorking = AWorking;
    range.AEncodingScheme = AScheme;
    return range;
}

} // namespace

// ---- hour masks --------------------------------------------------------------------------------

THourMask SetHour(THourMask AMask, int AHour, bool AFlag)
{
    // An hour outside 0 to 23 changes nothing; without this test the shift could reach the top
    // byte.
    if (AHour < 0 || AHour > 23)
        return AMask;
    // Hour 8 is bit 8, so its value is 256. In the masks that the exceptions fill, a set bit marks
    // an hour that is not working.
    const THourMask bit = THourMask(1) << AHour;
    return AFlag ? (AMask | bit) : (AMask & ~bit);
}

bool GetHour(THourMask AMask, int AHour)
{
    if (AHour < 0 || AHour > 23)
        return false;
    return (AMask >> AHour) & 1u;
}

bool AllHours_Set(THourMask AMask)
{
    // Only the hour bits count: the top byte carries an exception id in the day cache.
    return (AMask & AllHoursMask) == AllHoursMask;
}

bool NoHours_Set(THourMask AMask)
{
    // The top byte is masked off here too, so a mask that carries only an exception id still
    // counts as having no hours.
    return (AMask & AllHoursMask) == 0;
}

// ---- decoding ----------------------------------------------------------------------------------

int WeekOfTheMonth(TDateTime ADateTime)
{
    const std::int64_t day = DayNumber(ADateTime);
    // A week belongs to the month that holds its Thursday, with Monday counted as day 1. For
    // Friday, 1 March 2024, the day number minus 5 plus 4 is Thursday, 29 February, and (29 - 1) /
    // 7 + 1 gives week 5.
    const std::int64_t thursday = day - DayOfTheWeek(static_cast<double>(day)) + 4;
    return (DayOf(static_cast<double>(thursday)) - 1) / 7 + 1;
}

double DecodeDate(TDateTime ADateTime, TExceptionEncodingScheme AScheme)
{
    // Turns the moment into the unit of the range's bounds, so that one comparison in RangeHolds
    // serves every scheme. 15 March becomes 15 for encDayOfTheMonth and 3 for encMonthOfTheYear.
    switch (AScheme) {
    case encDate:
    case encRecurring:
        return ADateTime;
    case encTime:
        // Minutes are dropped, so 17:45 becomes 17:00 and is still held by a range that ends at
        // 17:00.
        return EncodeTime(HourOf(ADateTime), 0, 0, 0);
    case encDayOfTheWeek:
        return DayOfTheWeek(ADateTime);
    case encDayOfTheMonth:
        return DayOf(ADateTime);
    case encWeekOfTheMonth:
        return WeekOfTheMonth(ADateTime);
    case encDayOfTheYear:
        return DayOfTheYear(ADateTime);
    case encWeekOfTheYear:
        return WeekOfTheYear(ADateTime);
    case encMonthOfTheYear:
        return MonthOf(ADateTime);
    case encDateDay:
        return DateOf(ADateTime);
    }
    return ADateTime;
}

QString CalendarExceptionLimitMessage()
{
    return QStringLiteral("The Calendar cannot hold more than 255 Exceptions.");
}

// ---- TBaseDateEx -------------------------------------------------------------------------------

TBaseDateEx::TBaseDateEx()
    : FColor(kExceptionColor)
{
    FFont.SetColor(clWhite);
}

TBaseDateEx::~TBaseDateEx() = default;

// ---- TBaseDateException ------------------------------------------------------------------------

TBaseDateException::~TBaseDateException() = default;

// Gives the exception its id and its link and adds a shared reference to the calendar's register.
// With a null calendar the exception stays unregistered, and when the limit is reached it throws
// before anything is changed.
void TBaseDateException::Register(const std::shared_ptr<TBaseDateException>& AException, TBaseGanttCalendar* ACalendar)
{
    if (!ACalendar)
        return;
    // The first exception gets 1, because FindException takes 0 to mean no exception.
    const auto id = static_cast<std::uint8_t>(ACalendar->FExceptionObserver.size() + 1);
    if (id == 255)
        throw EVantrelError(CalendarExceptionLimitMessage());
    AException->FID = id;
    AException->FCalendar = ACalendar->FLink;
    ACalendar->FExceptionObserver.push_back(AException);
}

bool TBaseDateException::RangeHolds(const TExceptionListElement& ARange, TDateTime ADateTime)
{
    const double value = DecodeDate(ADateTime, ARange.AEncodingScheme);
    // Both bounds are included. A range whose start lies above its end holds nothing, so days 6 to
    // 1 of the week match no day and such a span takes two ranges.
    return ARange.AStart <= value && value <= ARange.AEnd;
}

bool TBaseDateException::HoldsDate(TDateTime ADateTime) const
{
    // Looks at this exception's own ranges only; a nested exception may still have nothing to say
    // about the date.
    return std::any_of(FExceptionList.begin(), FExceptionList.end(),
                       [ADateTime](const TExceptionListElement& r) { return RangeHolds(r, ADateTime); });
}

// Walks the nested exceptions depth first and is true when AException is this one or lies anywhere
// below it. AddRange uses it to keep out the cycles that would also stop this walk from ending.
bool TBaseDateException::Reaches(const TBaseDateException* AException) const
{
    if (AException == this)
        return true;
    for (const TExceptionListElement& range : FExceptionList) {
        if (range.AException && range.AException->Reaches(AException))
            return true;
    }
    return false;
}

bool TBaseDateException::AddRange(const QString& ACaption, double AStart, double AEnd, bool AWorking,
                                  const std::shared_ptr<TBaseDateException>& ANested,
                                  TExceptionEncodingScheme AScheme, const TRecurringInfo& ARecInfo)
{
    // A nested exception that reaches this one would make every query recurse without end.
    if (ANested && ANested->Reaches(this))
        return false;
    // With a nested exception the caller's AWorking is dropped, as the queries of this class ask
    // the nested one instead.
    TExceptionListElement range = PlainRange(ACaption, AStart, AEnd, ANested ? false : AWorking, AScheme);
    range.AException = ANested;
    range.RecInfo = ARecInfo;
    FExceptionList.push_back(std::move(range));
    RangesChanged();
    MarkCalendarModified();
    return true;
}

// Does nothing in this class. AddRange, Clear and Assign call it after they have changed
// FExceptionList and before they mark the calendar.
void TBaseDateException::RangesChanged()
{
}

void TBaseDateException::MarkCalendarModified()
{
    // An exception created without a calendar, or one that has outlived it, has nobody to tell.
    if (TBaseGanttCalendar* calendar = Calendar())
        calendar->SetModified();
}

void TBaseDateException::Clear()
{
    // Nested exceptions stay in the register; the ranges' references are simply dropped.
    FExceptionList.clear();
    RangesChanged();
    MarkCalendarModified();
}

TExceptionListElement TBaseDateException::ExceptionList(int ID) const
{
    // An index out of range gives a default element instead of failing. The result is a copy, so
    // changing it does not change the exception.
    if (ID < 0 || ID >= ExceptionListCount())
        return TExceptionListElement();
    return FExceptionList[static_cast<size_t>(ID)];
}

// Takes everything nested below this exception out of the calendar's register, and then the
// exception itself. The ranges keep their references, so the nested exceptions stay alive.
void TBaseDateException::ReleaseFromObserver()
{
    // The register may hold the last reference to this exception.
    const std::shared_ptr<TBaseDateException> self = weak_from_this().lock();
    TBaseGanttCalendar* calendar = Calendar();
    // TGanttCalendar::Assign sets FBLOCKRELEASE while it copies; the return comes before the loop,
    // so the nested exceptions stay registered as well.
    if (calendar && calendar->FBLOCKRELEASE)
        return;
    for (const TExceptionListElement& range : FExceptionList) {
        if (range.AException)
            range.AException->ReleaseFromObserver();
    }
    if (calendar)
        calendar->RemoveFromObserver(this);
}

// Makes this exception a deep copy: nested exceptions are cloned for this one's calendar and
// assigned in turn, so the source and the copy share none of them.
void TBaseDateException::Assign(const TBaseDateException* AException)
{
    if (!AException || AException == this)
        return;
    const std::shared_ptr<TBaseDateException> self = weak_from_this().lock();
    ReleaseFromObserver();
    FID = AException->FID;
    SetColor(AException->Color());
    Font().Assign(AException->Font());
    SetShowCaption(AException->ShowCaption());
    // The old ranges stay referenced until the copy is done: the source may be one of them.
    const std::vector<TExceptionListElement> previous = std::move(FExceptionList);
    FExceptionList.clear();
    for (const TExceptionListElement& source : AException->FExceptionList) {
        // The element copy brings the caption, the bounds and the scheme along, but also the
        // source's nested pointer. That one must be replaced: Clone makes an empty exception of
        // the same class and Assign fills it.
        TExceptionListElement range = source;
        if (source.AException) {
            range.AException = source.AException->Clone(Calendar());
            range.AException->Assign(source.AException.get());
        }
        FExceptionList.push_back(std::move(range));
    }
    RangesChanged();
    MarkCalendarModified();
}

THourMask TBaseDateException::GetHours(THourMask AHours, TDateTime ADay)
{
    TBaseDateException* decided = nullptr;
    return GetHours(AHours, ADay, decided);
}

// Passes the mask through the matching ranges in order. A non-working range sets the bits of the
// whole day, a nested exception adds its own, and a working range leaves the mask as it is.
// AException ends as the last exception that set it and keeps the caller's value when none did.
THourMask TBaseDateException::GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException)
{
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        const TExceptionListElement& range = FExceptionList[i];
        if (!RangeHolds(range, ADay))
            continue;
        if (range.AException) {
            AHours = range.AException->GetHours(AHours, ADay, AException);
        } else {
            AException = this;
            if (!range.AWorking)
                AHours |= AllHoursMask;
        }
    }
    return AHours;
}

void TBaseDateException::GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                                   TDayExWorkingInfoArr& ADayExWorkingInfoArr)
{
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        const TExceptionListElement& range = FExceptionList[i];
        if (!RangeHolds(range, ADay))
            continue;
        if (range.AException) {
            range.AException->GetHours2(ADay, ADayExeptionInfoArr, ADayExWorkingInfoArr);
        } else {
            // The second array holds the negated AWorking, so true means not working. Both arrays
            // are written for the whole day and a later matching range overwrites an earlier one;
            // unlike in GetHours, a working range writes its answer too.
            ADayExeptionInfoArr.fill(FID);
            ADayExWorkingInfoArr.fill(!range.AWorking);
        }
    }
}

bool TBaseDateException::IsWorking(TDateTime ADateTime, bool ADefault)
{
    TBaseDateException* decided = nullptr;
    return IsWorking(ADateTime, ADefault, decided);
}

bool TBaseDateException::IsWorking(TDateTime ADateTime, bool ADefault, TBaseDateException*& AException)
{
    // Cleared first, so null on return means that no range held the moment.
    AException = nullptr;
    bool result = ADefault;
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        const TExceptionListElement& range = FExceptionList[i];
        if (!RangeHolds(range, ADateTime))
            continue;
        if (range.AException) {
            // The nested exception's own decider is dropped: AException names the direct child,
            // even when the answer came from deeper down.
            result = range.AException->IsWorking(ADateTime, ADefault);
            AException = range.AException.get();
        } else {
            result = range.AWorking;
            AException = this;
        }
        // The first answer that differs from the default ends the search. With ADefault true, a
        // working range followed by a non-working one gives false; when all of them agree, the
        // default comes back.
        if (result != ADefault)
            break;
    }
    return result;
}

// A plain range that holds the moment ends the search with this exception. Among nested ranges the
// last match counts, and its answer may be null when nothing below it holds the moment.
TBaseDateException* TBaseDateException::GetException(TDateTime ADateTime)
{
    TBaseDateException* answer = nullptr;
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        const TExceptionListElement& range = FExceptionList[i];
        if (!RangeHolds(range, ADateTime))
            continue;
        if (!range.AException)
            return this;
        answer = range.AException->GetException(ADateTime);
    }
    return answer;
}

QString TBaseDateException::GetCaption(TDateTime ADateTime)
{
    QString caption;
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        const TExceptionListElement& range = FExceptionList[i];
        // The last matching range gives the caption, even when that caption is empty.
        if (RangeHolds(range, ADateTime))
            caption = range.AException ? range.AException->GetCaption(ADateTime) : range.ACaption;
    }
    return caption;
}

// ---- TDayException -----------------------------------------------------------------------------

std::shared_ptr<TDayException> TDayException::Create(TBaseGanttCalendar* ACalendar)
{
    std::shared_ptr<TDayException> e(new TDayException());
    // The register keeps a second reference, so the exception lives on when the caller drops the
    // returned one. Without a calendar the returned reference is the only one.
    Register(e, ACalendar);
    return e;
}

std::shared_ptr<TBaseDateException> TDayException::Clone(TBaseGanttCalendar* ACalendar) const
{
    return Create(ACalendar);
}

bool TDayException::DeclareHour(const QString& ACaption, int AHourStart, int AHourEnd, bool AWorking)
{
    // Hours outside the day are pulled to its nearest end, so 8 to 24 becomes 8 to 23. The last
    // hour is included: 8 to 11 covers the four hours 8, 9, 10 and 11.
    const int first = std::clamp(AHourStart, 0, 23);
    const int last = std::clamp(AHourEnd, 0, 23);
    return AddRange(ACaption, EncodeTime(first, 0, 0, 0), EncodeTime(last, 0, 0, 0), AWorking, nullptr, encTime);
}

// The bounds keep their minutes, but the hour masks built from them count whole hours with both
// ends included: 8:30 to 12:15 marks hours 8 to 12.
bool TDayException::DeclareTime(const QString& ACaption, TDateTime AStartTime, TDateTime AEndTime, bool AWorking)
{
    return AddRange(ACaption, AStartTime, AEndTime, AWorking, nullptr, encTime);
}

// False means that the end hour lies before the start hour. Both results are set either way, but
// then they span no hours.
bool TDayException::HourSpan(const TExceptionListElement& ARange, int& AFirst, int& ALast)
{
    AFirst = HourOfTimeBound(ARange.AStart);
    ALast = HourOfTimeBound(ARange.AEnd);
    return ALast >= AFirst;
}

// Sets one bit for each hour of each non-working range and skips the working ones. The day is
// ignored, because the ranges hold only times of day; whoever nests this exception has already
// chosen the days.
THourMask TDayException::GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException)
{
    Q_UNUSED(ADay);
    for (const TExceptionListElement& range : FExceptionList) {
        if (range.AWorking)
            continue;
        AException = this;
        int first = 0, last = 0;
        if (!HourSpan(range, first, last))
            continue;
        for (int h = first; h <= last; ++h)
            AHours = SetHour(AHours, h, true);
    }
    return AHours;
}

// Later ranges win hour by hour: non-working 8 to 17 followed by working 12 to 12 leaves hour 12
// as working. Hours that no range covers keep what the arrays held before.
void TDayException::GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                              TDayExWorkingInfoArr& ADayExWorkingInfoArr)
{
    Q_UNUSED(ADay);
    for (const TExceptionListElement& range : FExceptionList) {
        int first = 0, last = 0;
        if (!HourSpan(range, first, last))
            continue;
        for (int h = first; h <= last; ++h) {
            ADayExeptionInfoArr[static_cast<size_t>(h)] = ID();
            ADayExWorkingInfoArr[static_cast<size_t>(h)] = !range.AWorking;
        }
    }
}

// ---- TWeekException ----------------------------------------------------------------------------

std::shared_ptr<TWeekException> TWeekException::Create(TBaseGanttCalendar* ACalendar)
{
    std::shared_ptr<TWeekException> e(new TWeekException());
    Register(e, ACalendar);
    return e;
}

std::shared_ptr<TBaseDateException> TWeekException::Clone(TBaseGanttCalendar* ACalendar) const
{
    return Create(ACalendar);
}

// The numbers are compared with what DayOfTheWeek returns, both ends included, so 6 to 7 covers
// the last two days of a week.
bool TWeekException::DeclareDayOfTheWeek(const QString& ACaption, int AFrom, int ATo, bool AWorking)
{
    return AddRange(ACaption, AFrom, ATo, AWorking, nullptr, encDayOfTheWeek);
}

bool TWeekException::DeclareDayOfTheWeek(const QString& ACaption, int AFrom, int ATo,
                                         const std::shared_ptr<TDayException>& ADayException)
{
    // The false has no effect beside a day exception; with a null pointer the range becomes a
    // plain non-working one. The other overloads that take an exception work the same way.
    return AddRange(ACaption, AFrom, ATo, false, ADayException, encDayOfTheWeek);
}

std::shared_ptr<TDayException> TWeekException::AddDayException_DayOfTheWeek(const QString& ACaption, int AFrom, int ATo)
{
    // Created for the same calendar as this week exception, so both stand in one register and the
    // new one gets an id of its own.
    auto day = TDayException::Create(Calendar());
    DeclareDayOfTheWeek(ACaption, AFrom, ATo, day);
    return day;
}

// ---- TMonthException ---------------------------------------------------------------------------

std::shared_ptr<TMonthException> TMonthException::Create(TBaseGanttCalendar* ACalendar)
{
    std::shared_ptr<TMonthException> e(new TMonthException());
    Register(e, ACalendar);
    return e;
}

std::shared_ptr<TBaseDateException> TMonthException::Clone(TBaseGanttCalendar* ACalendar) const
{
    return Create(ACalendar);
}

// The bounds are day numbers within any month. A range from 31 to 31 therefore matches nothing in
// a month of 30 days.
bool TMonthException::DeclareDayOfTheMonth(const QString& ACaption, int AFrom, int ATo, bool AWorking)
{
    return AddRange(ACaption, AFrom, ATo, AWorking, nullptr, encDayOfTheMonth);
}

bool TMonthException::DeclareDayOfTheMonth(const QString& ACaption, int AFrom, int ATo,
                                           const std::shared_ptr<TDayException>& ADayException)
{
    return AddRange(ACaption, AFrom, ATo, false, ADayException, encDayOfTheMonth);
}

// Weeks are numbered by WeekOfTheMonth, so the first days of a month can still count as the last
// week of the month before.
bool TMonthException::DeclareWeekOfTheMonth(const QString& ACaption, int AFrom, int ATo, bool AWorking)
{
    return AddRange(ACaption, AFrom, ATo, AWorking, nullptr, encWeekOfTheMonth);
}

bool TMonthException::DeclareWeekOfTheMonth(const QString& ACaption, int AFrom, int ATo,
                                            const std::shared_ptr<TDayException>& ADayException)
{
    return AddRange(ACaption, AFrom, ATo, false, ADayException, encWeekOfTheMonth);
}

std::shared_ptr<TDayException> TMonthException::AddDayException_DayOfTheMonth(const QString& ACaption, int AFrom, int ATo)
{
    // The caller gets the exception without hours and declares them afterwards; each declaration
    // marks the calendar as modified again.
    auto day = TDayException::Create(Calendar());
    DeclareDayOfTheMonth(ACaption, AFrom, ATo, day);
    return day;
}

std::shared_ptr<TDayException> TMonthException::AddDayException_WeekOfTheMonth(const QString& ACaption, int AFrom, int ATo)
{
    auto day = TDayException::Create(Calendar());
    DeclareWeekOfTheMonth(ACaption, AFrom, ATo, day);
    return day;
}

// ---- TYearException ----------------------------------------------------------------------------

std::shared_ptr<TYearException> TYearException::Create(TBaseGanttCalendar* ACalendar)
{
    std::shared_ptr<TYearException> e(new TYearException());
    Register(e, ACalendar);
    return e;
}

std::shared_ptr<TBaseDateException> TYearException::Clone(TBaseGanttCalendar* ACalendar) const
{
    return Create(ACalendar);
}

bool TYearException::DeclareDate(const QString& ACaption, TDateTime AFromDate, TDateTime AToDate, bool AWorking)
{
    // The time is cut from both bounds, and encDateDay cuts it from the queried moment, so the
    // last day is included in full. If the moment kept its time, 10:00 on the last day would lie
    // above the bound.
    return AddRange(ACaption, DateOf(AFromDate), DateOf(AToDate), AWorking, nullptr, encDateDay);
}

bool TYearException::DeclareDate(const QString& ACaption, TDateTime AFromDate, TDateTime AToDate,
                                 const std::shared_ptr<TDayException>& ADayException)
{
    return AddRange(ACaption, DateOf(AFromDate), DateOf(AToDate), false, ADayException, encDateDay);
}

// The week exception narrows the dates further: with days 6 to 7 declared in it, a range over July
// affects only the weekends of that July.
bool TYearException::DeclareDate(const QString& ACaption, TDateTime AFromDate, TDateTime AToDate,
                                 const std::shared_ptr<TWeekException>& AWeekException)
{
    return AddRange(ACaption, DateOf(AFromDate), DateOf(AToDate), false, AWeekException, encDateDay);
}

// Day numbers move with leap years: day 60 is 1 March in a common year and 29 February in a leap
// year.
bool TYearException::DeclareDayOfTheYear(const QString& ACaption, int AFrom, int ATo, bool AWorking)
{
    return AddRange(ACaption, AFrom, ATo, AWorking, nullptr, encDayOfTheYear);
}

bool TYearException::DeclareDayOfTheYear(const QString& ACaption, int AFrom, int ATo,
                                         const std::shared_ptr<TDayException>& ADayException)
{
    return AddRange(ACaption, AFrom, ATo, false, ADayException, encDayOfTheYear);
}

// A span over the turn of the year, such as week 52 to week 1, holds nothing as one range and has
// to be declared as two.
bool TYearException::DeclareWeekOfTheYear(const QString& ACaption, int AFrom, int ATo, bool AWorking)
{
    return AddRange(ACaption, AFrom, ATo, AWorking, nullptr, encWeekOfTheYear);
}

bool TYearException::DeclareWeekOfTheYear(const QString& ACaption, int AFrom, int ATo,
                                          const std::shared_ptr<TDayException>& ADayException)
{
    return AddRange(ACaption, AFrom, ATo, false, ADayException, encWeekOfTheYear);
}

bool TYearException::DeclareWeekOfTheYear(const QString& ACaption, int AFrom, int ATo,
                                          const std::shared_ptr<TWeekException>& AWeekException)
{
    return AddRange(ACaption, AFrom, ATo, false, AWeekException, encWeekOfTheYear);
}

std::shared_ptr<TDayException> TYearException::AddDayException_WeekOfTheYear(const QString& ACaption, int AFrom, int ATo)
{
    auto day = TDayException::Create(Calendar());
    DeclareWeekOfTheYear(ACaption, AFrom, ATo, day);
    return day;
}

std::shared_ptr<TWeekException> TYearException::AddWeekException_WeekOfTheYear(const QString& ACaption, int AFrom, int ATo)
{
    auto week = TWeekException::Create(Calendar());
    DeclareWeekOfTheYear(ACaption, AFrom, ATo, week);
    return week;
}

// The year is not part of the compared value, so 7 to 8 covers July and August of every year.
bool TYearException::DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo, bool AWorking)
{
    return AddRange(ACaption, AFrom, ATo, AWorking, nullptr, encMonthOfTheYear);
}

bool TYearException::DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo,
                                           const std::shared_ptr<TDayException>& ADayException)
{
    return AddRange(ACaption, AFrom, ATo, false, ADayException, encMonthOfTheYear);
}

bool TYearException::DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo,
                                           const std::shared_ptr<TWeekException>& AWeekException)
{
    return AddRange(ACaption, AFrom, ATo, false, AWeekException, encMonthOfTheYear);
}

// A month exception can hold day exceptions in turn, so a query may pass through a year, a month
// and a day exception before it is decided.
bool TYearException::DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo,
                                           const std::shared_ptr<TMonthException>& AMonthException)
{
    return AddRange(ACaption, AFrom, ATo, false, AMonthException, encMonthOfTheYear);
}

std::shared_ptr<TDayException> TYearException::AddDayException_MonthOfTheYear(const QString& ACaption, int AFrom, int ATo)
{
    auto day = TDayException::Create(Calendar());
    DeclareMonthOfTheYear(ACaption, AFrom, ATo, day);
    return day;
}

std::shared_ptr<TWeekException> TYearException::AddWeekException_MonthOfTheYear(const QString& ACaption, int AFrom, int ATo)
{
    auto week = TWeekException::Create(Calendar());
    DeclareMonthOfTheYear(ACaption, AFrom, ATo, week);
    return week;
}

// The month exception comes back without ranges. Until the caller declares some, IsWorking gets
// the default back from it and the hour masks stay unchanged.
std::shared_ptr<TMonthException> TYearException::AddMonthException_MonthOfTheYear(const QString& ACaption, int AFrom, int ATo)
{
    auto month = TMonthException::Create(Calendar());
    DeclareMonthOfTheYear(ACaption, AFrom, ATo, month);
    return month;
}

// ---- categories --------------------------------------------------------------------------------

TBaseDateCategory::TBaseDateCategory(TBaseGanttCalendar* ACalendar)
    : FCalendar(ACalendar ? ACalendar->FLink : nullptr)
    , FName(QStringLiteral("Category ") + QString::number(ACalendar ? ACalendar->Count() : 0))
    , FColor(kExceptionColor)
{
}

TBaseDateCategory::~TBaseDateCategory()
{
    // Dropping these references destroys only the exceptions that neither the register nor another
    // holder still has.
    while (!FExceptionList.empty())
        FExceptionList.pop_back();
}

void TBaseDateCategory::MarkCalendarModified()
{
    if (TBaseGanttCalendar* calendar = Calendar())
        calendar->SetModified();
}

// Only the category's list grows here; the register entry was made when the exception was created.
// Duplicates are not checked, so an exception added twice is asked twice.
bool TBaseDateCategory::AddException(const std::shared_ptr<TBaseDateException>& E)
{
    if (!E)
        return false;
    FExceptionList.push_back(E);
    MarkCalendarModified();
    return true;
}

void TBaseDateCategory::ReleaseExceptions()
{
    // The register is cleaned while the list still names the exceptions; emptied first, it could
    // no longer say which ones to release.
    for (size_t i = 0; i < FExceptionList.size(); ++i)
        FExceptionList[i]->ReleaseFromObserver();
    while (!FExceptionList.empty())
        FExceptionList.pop_back();
    // The calendar's answers change with the exceptions gone.
    MarkCalendarModified();
}

void TBaseDateCategory::Assign(const TBaseDateCategory* ASource)
{
    if (!ASource || ASource == this)
        return;
    FWorking = ASource->FWorking;
    FName = ASource->FName;
    ReleaseExceptions();
    for (const std::shared_ptr<TBaseDateException>& source : ASource->FExceptionList) {
        // Clone creates an empty exception of the same class for this category's calendar, and
        // Assign then fills it from the source.
        std::shared_ptr<TBaseDateException> copy = source->Clone(Calendar());
        copy->Assign(source.get());
        FExceptionList.push_back(std::move(copy));
    }
    MarkCalendarModified();
}

std::shared_ptr<TBaseDateException> TBaseDateCategory::Exception(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FExceptionList[static_cast<size_t>(Index)];
}

THourMask TBaseDateCategory::GetHours(THourMask AHours, TDateTime ADay)
{
    TBaseDateException* decided = nullptr;
    return GetHours(AHours, ADay, decided);
}

// Each exception gets the mask that the one before it returned. They only set bits, so the marked
// hours add up, and the order matters only for AException.
THourMask TBaseDateCategory::GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException)
{
    for (size_t i = 0; i < FExceptionList.size(); ++i)
        AHours = FExceptionList[i]->GetHours(AHours, ADay, AException);
    return AHours;
}

void TBaseDateCategory::GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                                  TDayExWorkingInfoArr& ADayExWorkingInfoArr)
{
    // Here the order does matter: a later exception overwrites the hours that an earlier one
    // wrote.
    for (size_t i = 0; i < FExceptionList.size(); ++i)
        FExceptionList[i]->GetHours2(ADay, ADayExeptionInfoArr, ADayExWorkingInfoArr);
}

bool TBaseDateCategory::IsWorking(TDateTime ADateTime)
{
    TBaseDateException* decided = nullptr;
    return IsWorking(ADateTime, decided);
}

bool TBaseDateCategory::IsWorking(TDateTime ADateTime, TBaseDateException*& AException)
{
    AException = nullptr;
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        // FWorking is the answer as long as no exception disagrees, and the first that does ends
        // the search. Each call resets AException, so when all agree it tells only about the last
        // exception asked.
        const bool answer = FExceptionList[i]->IsWorking(ADateTime, FWorking, AException);
        if (answer != FWorking)
            return answer;
    }
    return FWorking;
}

TBaseDateException* TBaseDateCategory::GetException(TDateTime ADateTime)
{
    if (FExceptionList.empty())
        return nullptr;
    return FExceptionList.back()->GetException(ADateTime);
}

QString TBaseDateCategory::GetCaption(TDateTime ADateTime)
{
    QString caption;
    for (size_t i = 0; i < FExceptionList.size(); ++i) {
        // Without this test, an exception that does not cover the date would blank the caption
        // found before it.
        if (FExceptionList[i]->HoldsDate(ADateTime))
            caption = FExceptionList[i]->GetCaption(ADateTime);
    }
    return caption;
}

TDateCategory::TDateCategory(TBaseGanttCalendar* ACalendar)
    : TBaseDateCategory(ACalendar)
{
}

std::shared_ptr<TDayException> TDateCategory::AddDayException()
{
    // Create puts the exception into the calendar's register and AddException into this category.
    // The register is searched by id, and the category's list is what the queries walk.
    auto e = TDayException::Create(Calendar());
    AddException(e);
    return e;
}

std::shared_ptr<TWeekException> TDateCategory::AddWeekException()
{
    auto e = TWeekException::Create(Calendar());
    AddException(e);
    return e;
}

std::shared_ptr<TMonthException> TDateCategory::AddMonthException()
{
    auto e = TMonthException::Create(Calendar());
    AddException(e);
    return e;
}

std::shared_ptr<TYearException> TDateCategory::AddYearException()
{
    auto e = TYearException::Create(Calendar());
    AddException(e);
    return e;
}

// ---- TBaseGanttCalendar ------------------------------------------------------------------------

TBaseGanttCalendar::TBaseGanttCalendar()
    : FLink(std::make_shared<TCalendarLink>())
    , CalendarCache(CacheDays, 0)
{
    FLink->Calendar = this;
}

TBaseGanttCalendar::~TBaseGanttCalendar()
{
    // Exceptions and categories that outlive the calendar see no calendar from here on.
    FLink->Calendar = nullptr;
    FCollection = nullptr;
    // With the link already null, nothing that is destroyed below can find its way back to this
    // half-destroyed calendar.
    while (!FExceptionObserver.empty())
        FExceptionObserver.pop_back();
    while (!FCategorieArray.empty())
        FCategorieArray.pop_back();
}

// Empties the register only. Exceptions that a category or a caller still holds live on, but
// FindException no longer finds them.
void TBaseGanttCalendar::ReleaseAllExceptions()
{
    while (!FExceptionObserver.empty())
        FExceptionObserver.pop_back();
}

void TBaseGanttCalendar::Clear()
{
    while (!FCategorieArray.empty())
        FCategorieArray.pop_back();
    ReleaseAllExceptions();
    SetModified();
}

void TBaseGanttCalendar::RemoveFromObserver(const TBaseDateException* AException)
{
    for (size_t i = FExceptionObserver.size(); i-- > 0;) {
        if (FExceptionObserver[i].get() == AException) {
            // This may drop the last reference to the exception, so AException must not be
            // followed afterwards; ReleaseFromObserver holds a reference of its own for that
            // reason.
            FExceptionObserver.erase(FExceptionObserver.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// The result is a plain pointer that owns nothing, so it lasts only as long as some shared
// reference to the exception does.
TBaseDateException* TBaseGanttCalendar::FindException(std::uint8_t AID) const
{
    if (AID == 0)
        return nullptr;
    for (const std::shared_ptr<TBaseDateException>& e : FExceptionObserver) {
        if (e->FID == AID)
            return e.get();
    }
    return nullptr;
}

THourMask TBaseGanttCalendar::GetHours(THourMask AHours, TDateTime ADay)
{
    TBaseDateException* decided = nullptr;
    return GetHours(AHours, ADay, decided);
}

// Every category adds its marked hours to the same mask, in list order. The categories' default
// working flag plays no part here, only in IsWorking.
THourMask TBaseGanttCalendar::GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException)
{
    for (size_t i = 0; i < FCategorieArray.size(); ++i)
        AHours = FCategorieArray[i]->GetHours(AHours, ADay, AException);
    return AHours;
}

void TBaseGanttCalendar::GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                                   TDayExWorkingInfoArr& ADayExWorkingInfoArr)
{
    // Where two categories write the same hour, the later one in the list wins.
    for (size_t i = 0; i < FCategorieArray.size(); ++i)
        FCategorieArray[i]->GetHours2(ADay, ADayExeptionInfoArr, ADayExWorkingInfoArr);
}

int TBaseGanttCalendar::Index() const
{
    // A calendar outside a collection has the index -1.
    return FCollection ? FCollection->IndexOf(this) : -1;
}

QString TBaseGanttCalendar::GetDisplayName() const
{
    // The name follows the position, so it changes when the calendar's place in its collection
    // does.
    return QStringLiteral("Calendar ") + QString::number(Index());
}

// ---- TGanttCalendar ----------------------------------------------------------------------------

std::shared_ptr<TDateCategory> TGanttCalendar::Add()
{
    // The category is built before it joins the list, so its default name uses the count without
    // it and the first one is called "Category 0".
    auto category = std::make_shared<TDateCategory>(this);
    FCategorieArray.push_back(category);
    SetModified();
    return category;
}

std::shared_ptr<TDateCategory> TGanttCalendar::Add(const QString& Name)
{
    auto category = Add();
    category->SetName(Name);
    return category;
}

std::shared_ptr<TDateCategory> TGanttCalendar::Delete(int I, bool AReleaseExceptions)
{
    if (I < 0 || I >= Count())
        return nullptr;
    std::shared_ptr<TDateCategory> category = FCategorieArray[static_cast<size_t>(I)];
    // With AReleaseExceptions the category is returned empty. Without it the category keeps its
    // exceptions, and they stay in the register although this calendar no longer asks them.
    if (AReleaseExceptions)
        category->ReleaseExceptions();
    FCategorieArray.erase(FCategorieArray.begin() + I);
    SetModified();
    return category;
}

std::shared_ptr<TDateCategory> TGanttCalendar::CategoryByName(const QString& AName) const
{
    // The comparison respects case, and when several categories share a name the first one is
    // returned.
    for (const std::shared_ptr<TDateCategory>& category : FCategorieArray) {
        if (category->Name() == AName)
            return category;
    }
    return nullptr;
}

std::shared_ptr<TDateCategory> TGanttCalendar::GetCategory(int I) const
{
    if (I < 0 || I >= Count())
        return nullptr;
    return FCategorieArray[static_cast<size_t>(I)];
}

// Throws away this calendar's categories and register and rebuilds both from deep copies, so the
// two calendars share no category and no exception afterwards. A null source, or the calendar
// itself, changes nothing.
void TGanttCalendar::Assign(const TGanttCalendar* ACalendar)
{
    if (!ACalendar || ACalendar == this)
        return;
    SetModified();
    FreeCache();
    ReleaseAllExceptions();
    while (!FCategorieArray.empty())
        FCategorieArray.pop_back();
    for (const std::shared_ptr<TDateCategory>& source : ACalendar->FCategorieArray) {
        auto category = std::make_shared<TDateCategory>(this);
        FCategorieArray.push_back(category);
        // The copies must stay in this calendar's register while they are assigned.
        struct BlockRelease {
            bool& flag;
            explicit BlockRelease(bool& f) : flag(f) { flag = true; }
            // The destructor resets the flag even when registering a copy throws, so that later
            // releases reach the register again.
            ~BlockRelease() { flag = false; }
        } block(FBLOCKRELEASE);
        category->Assign(source.get());
    }
    SetModified();
}

} // namespace vantrel
