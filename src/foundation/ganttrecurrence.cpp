// The recurring exception: a walk from the origin through cycles of declared windows.
//
// Two shortcuts keep the walk short without changing a single answer:
// - the measured period jump, used only when every cycle is equally long (day windows, gaps in
//   days or weeks) and the origin is set; windows of weeks, months or years and gaps in years
//   vary in length, and a jump by a measured period would misalign them;
// - a resume point: the start of the latest cycle a forward walk reached before its date. The
//   cycles before it do not depend on the date asked, so a later walk for a date at or after it
//   starts there. The day cache asks for consecutive days, so a rebuild costs about one walk.
//
// Dates before the origin: with equally long cycles the sequence simply continues backward
// (the forward walk from a whole number of cycles before the origin); otherwise the walk runs
// backward and answers every hour of a day as it answers the day's midnight, so the day cache
// and the queries at other hours agree.

#include "foundation/ganttcalendar.h"

#include <cmath>
#include <cstdlib>

namespace vantrel {

namespace {

double UnitDays(TDistanceMode AUnit, TDateTime APosition)
{
    switch (AUnit) {
    case dmDay:
        return 1;
    case dmWeek:
        return 7;
    case dmYear:
        return DaysInAYear(YearOf(APosition));
    }
    return 1;
}

} // namespace

TRecurringException::TRecurringException(TDateTime ARecurringStartDate)
    : FRecurringStartDate(ARecurringStartDate)
{
}

std::shared_ptr<TRecurringException> TRecurringException::Create(TBaseGanttCalendar* ACalendar, TDateTime ARecurringStartDate)
{
    std::shared_ptr<TRecurringException> e(new TRecurringException(ARecurringStartDate));
    Register(e, ACalendar);
    return e;
}

std::shared_ptr<TRecurringException> TRecurringException::Create(TBaseGanttCalendar* ACalendar, TDateTime ARecurringStartDate,
                                                                 TDateTime ARangeStartDate, TDateTime ARangeEndDate)
{
    auto e = Create(ACalendar, ARecurringStartDate);
    e->FRangeStartDate = ARangeStartDate;
    e->FRangeStartDateAssigned = true;
    e->FRangeEndDate = ARangeEndDate;
    e->FRangeEndDateAssigned = true;
    return e;
}

std::shared_ptr<TBaseDateException> TRecurringException::Clone(TBaseGanttCalendar* ACalendar) const
{
    std::shared_ptr<TRecurringException> e(new TRecurringException(0));
    e->FModified = false;
    e->FUsePeriodPreCalc = false;
    Register(e, ACalendar);
    return e;
}

void TRecurringException::Assign(const TBaseDateException* AException)
{
    if (!AException || AException == this)
        return;
    TBaseDateException::Assign(AException);
    if (const auto* source = dynamic_cast<const TRecurringException*>(AException)) {
        FRecurringStartDate = source->FRecurringStartDate;
        FRangeEndDate = source->FRangeEndDate;
        FRangeEndDateAssigned = source->FRangeEndDateAssigned;
        FRangeStartDate = source->FRangeStartDate;
        FRangeStartDateAssigned = source->FRangeStartDateAssigned;
        FRepetition = source->FRepetition;
        FRecPeriodLength = source->FRecPeriodLength;
        FModified = source->FModified;
        FUsePeriodPreCalc = source->FUsePeriodPreCalc;
    }
    FHasResumePoint = false;
}

bool TRecurringException::Declare(const std::shared_ptr<TBaseDateException>& AException)
{
    return Declare(AException, 1, 0, dmDay);
}

bool TRecurringException::Declare(const std::shared_ptr<TBaseDateException>& AException, const TRecurringInfo& ARecInfo)
{
    return AddRange(QString(), 0, 0, false, AException, encRecurring, ARecInfo);
}

bool TRecurringException::Declare(const std::shared_ptr<TBaseDateException>& AException, std::int32_t ARepetition,
                                  std::int32_t ADistanceToPrior, TDistanceMode ADistanceUnit)
{
    TRecurringInfo info;
    info.FRepetition = ARepetition;
    info.FDistanceToPrior = ADistanceToPrior;
    info.FDistanceUnit = ADistanceUnit;
    return Declare(AException, info);
}

void TRecurringException::RangesChanged()
{
    FModified = true;
    FRecPeriodLength = 0;
    FHasResumePoint = false;
}

void TRecurringException::SequenceChanged()
{
    // The cycles (and where the walk stops) depend on these dates: forget the resume point and
    // let the calendar rebuild its cache.
    FHasResumePoint = false;
    MarkCalendarModified();
}

void TRecurringException::SetRecurringStartDate(TDateTime AValue)
{
    FRecurringStartDate = AValue;
    SequenceChanged();
}

void TRecurringException::SetRangeEndDate(TDateTime AValue)
{
    FRangeEndDate = AValue;
    FRangeEndDateAssigned = true;
    SequenceChanged();
}

void TRecurringException::SetRangeEndDateAssigned(bool AValue)
{
    FRangeEndDateAssigned = AValue;
    SequenceChanged();
}

void TRecurringException::SetRangeStartDate(TDateTime AValue)
{
    FRangeStartDate = AValue;
    FRangeStartDateAssigned = true;
    SequenceChanged();
}

void TRecurringException::SetRangeStartDateAssigned(bool AValue)
{
    FRangeStartDateAssigned = AValue;
    SequenceChanged();
}

// ---- queries -----------------------------------------------------------------------------------

THourMask TRecurringException::GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException)
{
    TBaseDateException* active = GetException(ADay);
    return active ? active->GetHours(AHours, ADay, AException) : AHours;
}

void TRecurringException::GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                                    TDayExWorkingInfoArr& ADayExWorkingInfoArr)
{
    if (TBaseDateException* active = GetException(ADay))
        active->GetHours2(ADay, ADayExeptionInfoArr, ADayExWorkingInfoArr);
}

bool TRecurringException::IsWorking(TDateTime ADateTime, bool ADefault, TBaseDateException*& AException)
{
    AException = nullptr;
    TBaseDateException* active = GetException(ADateTime);
    return active ? active->IsWorking(ADateTime, ADefault, AException) : ADefault;
}

// ---- the walk ----------------------------------------------------------------------------------

TRecurringException::TWindowKind TRecurringException::WindowKindOf(const TBaseDateException* AException)
{
    if (dynamic_cast<const TYearException*>(AException))
        return wkYear;
    if (dynamic_cast<const TMonthException*>(AException))
        return wkMonth;
    if (dynamic_cast<const TWeekException*>(AException))
        return wkWeek;
    return wkDay;
}

TDateTime TRecurringException::WindowEnd(TDateTime AStart, TWindowKind AKind, int ADirection)
{
    TDateTime first = 0; // first day of the period that holds the start
    TDateTime next = 0;  // the day after its last day
    switch (AKind) {
    case wkDay:
        return AStart + ADirection;
    case wkWeek:
        first = StartOfTheWeek(AStart);
        next = first + 7;
        break;
    case wkMonth:
        first = StartOfTheMonth(AStart);
        next = first + DaysInMonth(AStart);
        break;
    case wkYear:
        first = StartOfTheYear(AStart);
        next = first + DaysInAYear(YearOf(AStart));
        break;
    }
    // Dates beyond the framework's calendar decode clamped; the walk must still move.
    if (ADirection > 0)
        return next > AStart ? next : AStart + 1;
    const TDateTime before = first - 1;
    return before < AStart ? before : AStart - 1;
}

bool TRecurringException::InRange(TDateTime ADate) const
{
    return (!FRangeStartDateAssigned || ADate >= FRangeStartDate) && (!FRangeEndDateAssigned || ADate <= FRangeEndDate);
}

std::int64_t TRecurringException::FixedCycleLength() const
{
    std::int64_t length = 0;
    for (const TExceptionListElement& declaration : FExceptionList) {
        const TRecurringInfo& info = declaration.RecInfo;
        if (info.FRepetition > 0) {
            if (WindowKindOf(declaration.AException.get()) != wkDay)
                return 0;
            length += info.FRepetition;
        }
        if (info.FDistanceToPrior > 0) {
            if (info.FDistanceUnit == dmYear)
                return 0;
            length += static_cast<std::int64_t>(info.FDistanceToPrior) * (info.FDistanceUnit == dmWeek ? 7 : 1);
        }
    }
    return length;
}

TBaseDateException* TRecurringException::GetException(TDateTime ADateTime)
{
    if (FModified || !FUsePeriodPreCalc)
        FRecPeriodLength = 0;
    if (FExceptionList.empty())
        return nullptr;

    const TDateTime origin = FRecurringStartDate;
    if (origin == 0) {
        // No origin: each year's walk starts at the week that holds its 1 January. The start
        // depends on the date, so neither the period jump nor a resume point applies.
        const TDateTime start = StartOfTheWeek(StartOfTheYear(ADateTime));
        return Walk(ADateTime, start, ADateTime >= origin ? 1 : -1, true, false);
    }

    if (ADateTime >= origin) {
        const std::int64_t period = std::llabs(FRecPeriodLength);
        if (!FModified && FUsePeriodPreCalc && period != 0 && FixedCycleLength() == period) {
            const std::int64_t diff = DayNumber(ADateTime) - DayNumber(origin);
            if (std::llabs(diff) > period) {
                const std::int64_t n = std::llabs(diff) / period - 1;
                return Walk(ADateTime, origin + static_cast<double>(n * period), 1, true, true);
            }
        }
        if (FHasResumePoint && FResumePoint <= ADateTime)
            return Walk(ADateTime, FResumePoint, 1, false, true);
        return Walk(ADateTime, origin, 1, true, true);
    }

    // Before the origin.
    const std::int64_t cycle = FixedCycleLength();
    if (cycle > 0) {
        const std::int64_t cycles = static_cast<std::int64_t>(std::floor((origin - ADateTime) / static_cast<double>(cycle))) + 1;
        return Walk(ADateTime, origin - static_cast<double>(cycles * cycle), 1, true, false);
    }
    return Walk(DateOf(ADateTime), origin, -1, true, false);
}

TBaseDateException* TRecurringException::Walk(TDateTime ADate, TDateTime AStart, int ADirection, bool ASkipFirstDistance,
                                              bool ARecordResumePoint)
{
    const bool forward = ADirection > 0;
    const auto passed = [forward, ADate](TDateTime position) { return forward ? position > ADate : position < ADate; };

    TBaseDateException* answer = nullptr;
    TDateTime position = AStart;
    int countedCycles = 0;
    std::int64_t notedDay = 0;
    bool firstCycle = true;
    for (;;) {
        const TDateTime cycleStart = position;
        const bool skipping = firstCycle && ASkipFirstDistance;
        if (ARecordResumePoint && forward && !skipping && position <= ADate) {
            FResumePoint = position;
            FHasResumePoint = true;
        }
        for (size_t i = 0; i < FExceptionList.size(); ++i) {
            const TExceptionListElement& declaration = FExceptionList[i];
            const TRecurringInfo& info = declaration.RecInfo;
            if (!(skipping && i == 0) && info.FDistanceToPrior > 0)
                position += ADirection * static_cast<double>(info.FDistanceToPrior) * UnitDays(info.FDistanceUnit, position);
            if (i == 0 && FRecPeriodLength == 0 && FUsePeriodPreCalc && countedCycles < 4) {
                ++countedCycles;
                if (countedCycles == 2) {
                    notedDay = DayNumber(position);
                } else if (countedCycles == 3) {
                    FRecPeriodLength = static_cast<int>(DayNumber(position) - notedDay);
                    FModified = false;
                }
            }
            // Past the date no later window can hold it, and the walk stops after this cycle.
            if (passed(position))
                return answer;
            if (info.FRepetition <= 0)
                continue;
            TBaseDateException* declared = declaration.AException.get();
            const TWindowKind kind = WindowKindOf(declared);
            if (kind == wkDay) {
                // Day windows [l, l+1) forward or (l-1, l] backward: the one holding the date
                // follows from the distance, whatever the repetition.
                const double distance = forward ? ADate - position : position - ADate;
                if (distance >= 0) {
                    const double j = std::floor(distance);
                    if (j < info.FRepetition) {
                        const TDateTime filterDate = forward ? position + j : position - j - 1;
                        if (declared && InRange(filterDate))
                            answer = declared;
                    }
                }
                position += ADirection * static_cast<double>(info.FRepetition);
                if (passed(position))
                    return answer;
                continue;
            }
            for (std::int32_t r = 0; r < info.FRepetition; ++r) {
                const TDateTime l = position;
                const TDateTime o = WindowEnd(l, kind, ADirection);
                const bool holds = forward ? (l <= ADate && ADate < o) : (o < ADate && ADate <= l);
                if (holds && declared && InRange(forward ? l : o))
                    answer = declared;
                position = o;
                if (passed(position))
                    return answer;
            }
        }
        firstCycle = false;
        if (passed(position) || position == cycleStart)
            break;
        if (forward && FRangeEndDateAssigned && position > FRangeEndDate)
            break;
        if (!forward && FRangeStartDateAssigned && position < FRangeStartDate)
            break;
    }
    return answer;
}

} // namespace vantrel
