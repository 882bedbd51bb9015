// The recurring exception: a walk from the origin through cycles of declared windows.
//
// Three shortcuts keep the walks short without changing a single answer:
// - the measured period jump, used only when every cycle is equally long (day windows, gaps in
//   days or weeks) and the origin is set; windows of weeks, months or years and gaps in years
//   vary in length, and a jump by a measured period would misalign them;
// - walk trails: the cycle starts that walks from the origin (forward, or backward for dates
//   before it) have reached. The cycles before a cycle start do not depend on the date asked, so
//   a later walk resumes at the reached start nearest to its date. The day cache asks for
//   consecutive days, so a rebuild costs about one walk, in either direction and also when no
//   origin is set (the trail then follows the walks of one year);
// - the last answer, since the day cache asks every day twice.
//
// Dates before the origin: with equally long cycles the sequence simply continues backward
// (the forward walk from a whole number of cycles before the origin); otherwise the walk runs
// backward and answers every hour of a day as it answers the day's midnight, so the day cache
// and the queries at other hours agree.

#include "foundation/ganttcalendar.h"

#include <algorithm>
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

/// Trails keep cycle starts at least this many days apart: a resumed walk covers at most these
/// days and one cycle before it reaches its date.
constexpr double kTrailStride = 7;
/// Enough for cycle starts over the time axis and far beyond; later cycle starts are not kept.
constexpr size_t kTrailCapacity = 65536;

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
    ForgetWalks();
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
    ForgetWalks();
}

void TRecurringException::SequenceChanged()
{
    // The cycles (and where the walk stops) depend on these dates: forget the trails and let the
    // calendar rebuild its cache.
    ForgetWalks();
    MarkCalendarModified();
}

void TRecurringException::ForgetWalks()
{
    FForwardTrail.Clear();
    FBackwardTrail.Clear();
    FLastAnswerValid = false;
    FLastAnswer = nullptr;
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

// ---- windows -------------------------------------------------------------------------------------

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

// ---- walk trails -------------------------------------------------------------------------------

void TRecurringException::TWalkTrail::Clear()
{
    FDirection = 0;
    FCycleStarts.clear();
    FHasLatest = false;
}

void TRecurringException::TWalkTrail::Follow(TDateTime AStart, int ADirection)
{
    if (FDirection == ADirection && FStart == AStart)
        return;
    FStart = AStart;
    FDirection = ADirection;
    FCycleStarts.clear();
    FHasLatest = false;
}

void TRecurringException::TWalkTrail::Reached(TDateTime ACycleStart)
{
    // The day cache asks day after day: the next walk mostly resumes where this one got to.
    FLatest = ACycleStart;
    FHasLatest = true;
    if (FCycleStarts.size() >= kTrailCapacity)
        return;
    // Walks resumed inside the trail reach starts it holds already; only new ground is kept.
    if (!FCycleStarts.empty() && FDirection * (ACycleStart - FCycleStarts.back()) < kTrailStride)
        return;
    FCycleStarts.push_back(ACycleStart);
}

bool TRecurringException::TWalkTrail::Nearest(TDateTime ADate, TDateTime& ACycleStart) const
{
    // The starts run in walk order; the last one not beyond the date is wanted.
    const int direction = FDirection;
    const auto beyond = [direction](TDateTime date, TDateTime start) { return direction * (start - date) > 0; };
    const auto it = std::upper_bound(FCycleStarts.begin(), FCycleStarts.end(), ADate, beyond);
    bool found = it != FCycleStarts.begin();
    if (found)
        ACycleStart = *(it - 1);
    if (FHasLatest && !beyond(ADate, FLatest) && (!found || direction * (FLatest - ACycleStart) > 0)) {
        ACycleStart = FLatest;
        found = true;
    }
    return found;
}

// ---- the walk ----------------------------------------------------------------------------------

TBaseDateException* TRecurringException::GetException(TDateTime ADateTime)
{
    if (FModified || !FUsePeriodPreCalc)
        FRecPeriodLength = 0;
    if (FExceptionList.empty())
        return nullptr;
    if (FLastAnswerValid && FLastAnswerDate == ADateTime)
        return FLastAnswer;
    TBaseDateException* answer = FindException(ADateTime);
    FLastAnswerDate = ADateTime;
    FLastAnswer = answer;
    FLastAnswerValid = true;
    return answer;
}

TBaseDateException* TRecurringException::FindException(TDateTime ADateTime)
{
    const TDateTime origin = FRecurringStartDate;
    if (origin == 0) {
        // No origin: each year's walk starts at the week that holds its 1 January. The start
        // depends on the date, so the period jump does not apply; the trail follows one year.
        const TDateTime start = StartOfTheWeek(StartOfTheYear(ADateTime));
        const int direction = ADateTime >= origin ? 1 : -1;
        return Walk(ADateTime, start, direction, true, direction > 0 ? &FForwardTrail : &FBackwardTrail);
    }

    if (ADateTime >= origin) {
        const std::int64_t period = std::llabs(FRecPeriodLength);
        if (!FModified && FUsePeriodPreCalc && period != 0 && FixedCycleLength() == period) {
            const std::int64_t diff = DayNumber(ADateTime) - DayNumber(origin);
            if (std::llabs(diff) > period) {
                const std::int64_t n = std::llabs(diff) / period - 1;
                return Walk(ADateTime, origin + static_cast<double>(n * period), 1, true, nullptr);
            }
        }
        return Walk(ADateTime, origin, 1, true, &FForwardTrail);
    }

    // Before the origin.
    const std::int64_t cycle = FixedCycleLength();
    if (cycle > 0) {
        const std::int64_t cycles = static_cast<std::int64_t>(std::floor((origin - ADateTime) / static_cast<double>(cycle))) + 1;
        return Walk(ADateTime, origin - static_cast<double>(cycles * cycle), 1, true, nullptr);
    }
    return Walk(DateOf(ADateTime), origin, -1, true, &FBackwardTrail);
}

TBaseDateException* TRecurringException::Walk(TDateTime ADate, TDateTime AStart, int ADirection, bool ASkipFirstDistance,
                                              TWalkTrail* ATrail)
{
    const bool forward = ADirection > 0;
    const auto passed = [forward, ADate](TDateTime position) { return forward ? position > ADate : position < ADate; };

    TBaseDateException* answer = nullptr;
    TDateTime position = AStart;
    bool skipping = ASkipFirstDistance;
    if (ATrail) {
        ATrail->Follow(AStart, ADirection);
        // A reached cycle start is entered as any later cycle is: with its first distance.
        if (ATrail->Nearest(ADate, position))
            skipping = false;
    }
    int countedCycles = 0;
    std::int64_t notedDay = 0;
    for (;;) {
        const TDateTime cycleStart = position;
        ++FWalkedCycles;
        if (ATrail && !skipping)
            ATrail->Reached(position);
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
        skipping = false;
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
