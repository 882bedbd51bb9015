#pragma once
// Working-time calendars. A calendar holds categories, a category holds exceptions, and an
// exception holds ranges in one encoded date space (time of day, day of week, day or week of
// month, day, week or month of year, date). Each range is working, not working, or hands the
// decision to a nested exception. Every hour is working unless an exception says otherwise.
//
// Ownership: exceptions and categories are shared objects (std::shared_ptr). A calendar's
// exception register lists every exception created with that calendar, in creation order, and
// gives them their ids; ranges and categories hold shared references, so an exception lives as
// long as anything still uses it. Queries hand out plain pointers that stay valid while the
// calendar is not changed.
//
// Scheduling asks a calendar through a day cache: windows of ten years of days, each day with
// an hour mask (for IsWorking) and per-hour ids and flags (for the arithmetic and the shading).
// One window answers the queries; a date outside it is answered from a window kept from
// before, or a new window is built around it and the one in use is kept. A few dozen windows
// are kept at most, the least recently used going first; all go when the calendar changes.
// Durations are days of 24 working hours; the arithmetic counts whole working hours.

#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/font.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

class TBaseGanttCalendar;
class TGanttCalendarRepository;

// ---- hour masks --------------------------------------------------------------------------------

/// One day: bit h (0..23) set = hour h is not working; the top byte may carry an exception id.
using THourMask = std::uint32_t;

constexpr THourMask AllHoursMask = 0x00FFFFFFu;

/// The mask with bit h set to the flag (hours outside 0..23 leave the mask unchanged).
VANTREL_EXPORT THourMask SetHour(THourMask AMask, int AHour, bool AFlag);
/// Whether bit h is set (false for hours outside 0..23).
VANTREL_EXPORT bool GetHour(THourMask AMask, int AHour);
/// True when all 24 hour bits are set, whatever the top byte holds.
VANTREL_EXPORT bool AllHours_Set(THourMask AMask);
/// True when none of the 24 hour bits is set (the top byte is ignored).
VANTREL_EXPORT bool NoHours_Set(THourMask AMask);

/// Per hour: the id of the exception that decided the hour (0 = none).
using TDayExeptionInfoArr = std::array<std::uint8_t, 24>;
/// Per hour: true when the hour is NOT working.
using TDayExWorkingInfoArr = std::array<bool, 24>;

struct TDayCalendarCacheElement {
    TDayExeptionInfoArr ExceptionInfo{};
    TDayExWorkingInfoArr WorkingInfo{};
};

// ---- enumerations and records ------------------------------------------------------------------

/// The unit of a recurrence distance.
enum TDistanceMode : std::uint8_t { dmDay, dmWeek, dmYear };

/// How a date-time is turned into the number a range is compared with.
enum TExceptionEncodingScheme : std::uint8_t {
    encDate,
    encTime,
    encDayOfTheWeek,
    encDayOfTheMonth,
    encWeekOfTheMonth,
    encDayOfTheYear,
    encWeekOfTheYear,
    encMonthOfTheYear,
    encRecurring,
    encDateDay
};

struct TRecurringInfo {
    std::int32_t FRepetition = -1;
    std::int32_t FDistanceToPrior = 0;
    TDistanceMode FDistanceUnit = dmDay;
};

class TBaseDateException;

/// One range of an exception: inclusive bounds in the encoded space of its scheme.
struct TExceptionListElement {
    double AStart = 0;
    double AEnd = 0;
    bool AWorking = false;
    std::shared_ptr<TBaseDateException> AException;
    TRecurringInfo RecInfo;
    TExceptionEncodingScheme AEncodingScheme = encDate;
    QString ACaption;
};

/// The number a range of the given scheme compares with the date-time.
VANTREL_EXPORT double DecodeDate(TDateTime ADateTime, TExceptionEncodingScheme AScheme);
/// Week of the month: weeks start on Monday and belong to the month that holds their Thursday,
/// so the days before a month's first such week count as the previous month's last week.
VANTREL_EXPORT int WeekOfTheMonth(TDateTime ADateTime);

/// The message raised when a calendar's register is full.
VANTREL_EXPORT QString CalendarExceptionLimitMessage();

/// The link of exceptions and categories back to their calendar; cleared when the calendar
/// goes, so a surviving exception sees no calendar rather than a freed one.
struct TCalendarLink {
    TBaseGanttCalendar* Calendar = nullptr;
};

// ---- display attributes ------------------------------------------------------------------------

/// Display attributes shared by all exceptions, read by the table drawer and the time-scale hint.
class VANTREL_EXPORT TBaseDateEx : public TObject {
public:
    TBaseDateEx();
    ~TBaseDateEx() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor AColor) { FColor = AColor; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AFont) { FFont.Assign(AFont); }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValue) { FShowCaption = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }

private:
    TColor FColor;
    TFont FFont;
    bool FShowCaption = true;
    bool FVisible = true;
};

// ---- exceptions --------------------------------------------------------------------------------

class VANTREL_EXPORT TBaseDateException : public TBaseDateEx, public std::enable_shared_from_this<TBaseDateException> {
public:
    ~TBaseDateException() override;
    TBaseDateException(const TBaseDateException&) = delete;
    TBaseDateException& operator=(const TBaseDateException&) = delete;

    /// A new empty exception of the same kind, created with (and registered in) the calendar.
    virtual std::shared_ptr<TBaseDateException> Clone(TBaseGanttCalendar* ACalendar) const = 0;
    /// Copies display attributes (not Visible), id and ranges; nested exceptions are deep-copied
    /// into this exception's calendar. Takes this exception out of its register first.
    virtual void Assign(const TBaseDateException* AException);

    /// Non-working hours of the day added to AHours (bits only accumulate); the three-argument
    /// form answers it, so kinds override only that one.
    virtual THourMask GetHours(THourMask AHours, TDateTime ADay);
    /// The same; AException becomes the exception whose range held the day last.
    virtual THourMask GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException);
    /// Writes id and not-working flag of every hour a range decides (later writers win).
    virtual void GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                           TDayExWorkingInfoArr& ADayExWorkingInfoArr);
    /// ADefault unless a holding range answers otherwise (the first differing answer wins); the
    /// three-argument form answers it, so kinds override only that one.
    virtual bool IsWorking(TDateTime ADateTime, bool ADefault);
    virtual bool IsWorking(TDateTime ADateTime, bool ADefault, TBaseDateException*& AException);
    /// The exception that decides the date: this one for a plain range, else the nested answer.
    virtual TBaseDateException* GetException(TDateTime ADateTime);
    /// The caption of the last range that holds the date (nested answers included, even empty).
    QString GetCaption(TDateTime ADateTime);

    /// Empties the range list and marks the calendar modified.
    void Clear();
    int ExceptionListCount() const { return static_cast<int>(FExceptionList.size()); }
    /// A copy of range ID (an empty range for a bad index).
    TExceptionListElement ExceptionList(int ID) const;

    /// The id in the calendar's register (0 = none).
    std::uint8_t ID() const { return FID; }
    /// The calendar this exception was created with (null without one or when it is gone).
    TBaseGanttCalendar* Calendar() const { return FCalendar ? FCalendar->Calendar : nullptr; }

    /// Takes the nested exceptions (recursively) and then this one out of the register, unless
    /// the calendar blocks releases.
    void ReleaseFromObserver();
    /// True when the exception is this one or nested in it at any depth.
    bool Reaches(const TBaseDateException* AException) const;
    /// True when a range of this exception holds the date (its own ranges only).
    bool HoldsDate(TDateTime ADateTime) const;

protected:
    TBaseDateException() = default;

    /// Puts a new exception into the calendar's register with the next id; raises when full.
    static void Register(const std::shared_ptr<TBaseDateException>& AException, TBaseGanttCalendar* ACalendar);

    /// Appends a range; refuses (false) a nested exception that would close a nesting cycle.
    bool AddRange(const QString& ACaption, double AStart, double AEnd, bool AWorking,
                  const std::shared_ptr<TBaseDateException>& ANested, TExceptionEncodingScheme AScheme,
                  const TRecurringInfo& ARecInfo = TRecurringInfo());
    /// Called after the range list changed.
    virtual void RangesChanged();
    void MarkCalendarModified();

    static bool RangeHolds(const TExceptionListElement& ARange, TDateTime ADateTime);

    std::vector<TExceptionListElement> FExceptionList;

private:
    friend class TBaseGanttCalendar;
    std::shared_ptr<TCalendarLink> FCalendar;
    std::uint8_t FID = 0;
};

/// Ranges in hours of the day; applies to whatever day it is asked about.
class VANTREL_EXPORT TDayException : public TBaseDateException {
public:
    /// A day exception registered in the calendar (which may be null).
    static std::shared_ptr<TDayException> Create(TBaseGanttCalendar* ACalendar);
    std::shared_ptr<TBaseDateException> Clone(TBaseGanttCalendar* ACalendar) const override;

    /// Hours AHourStart:00 to AHourEnd:00, both clamped to 0..23 and inclusive.
    bool DeclareHour(const QString& ACaption, int AHourStart, int AHourEnd, bool AWorking);
    /// Times of day; an end at or after 24:00 stands for hour 23.
    bool DeclareTime(const QString& ACaption, TDateTime AStartTime, TDateTime AEndTime, bool AWorking);

    using TBaseDateException::GetHours;
    THourMask GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException) override;
    void GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                   TDayExWorkingInfoArr& ADayExWorkingInfoArr) override;

protected:
    TDayException() = default;

private:
    static bool HourSpan(const TExceptionListElement& ARange, int& AFirst, int& ALast);
};

/// Ranges in days of the week (1 = Monday .. 7 = Sunday).
class VANTREL_EXPORT TWeekException : public TBaseDateException {
public:
    static std::shared_ptr<TWeekException> Create(TBaseGanttCalendar* ACalendar);
    std::shared_ptr<TBaseDateException> Clone(TBaseGanttCalendar* ACalendar) const override;

    bool DeclareDayOfTheWeek(const QString& ACaption, int AFrom, int ATo, bool AWorking);
    bool DeclareDayOfTheWeek(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TDayException>& ADayException);
    /// A new day exception of the same calendar that decides the days AFrom..ATo.
    std::shared_ptr<TDayException> AddDayException_DayOfTheWeek(const QString& ACaption, int AFrom, int ATo);

protected:
    TWeekException() = default;
};

/// Ranges in days (1..31) or weeks of the month.
class VANTREL_EXPORT TMonthException : public TBaseDateException {
public:
    static std::shared_ptr<TMonthException> Create(TBaseGanttCalendar* ACalendar);
    std::shared_ptr<TBaseDateException> Clone(TBaseGanttCalendar* ACalendar) const override;

    bool DeclareDayOfTheMonth(const QString& ACaption, int AFrom, int ATo, bool AWorking);
    bool DeclareDayOfTheMonth(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TDayException>& ADayException);
    bool DeclareWeekOfTheMonth(const QString& ACaption, int AFrom, int ATo, bool AWorking);
    bool DeclareWeekOfTheMonth(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TDayException>& ADayException);
    std::shared_ptr<TDayException> AddDayException_DayOfTheMonth(const QString& ACaption, int AFrom, int ATo);
    std::shared_ptr<TDayException> AddDayException_WeekOfTheMonth(const QString& ACaption, int AFrom, int ATo);

protected:
    TMonthException() = default;
};

/// Ranges in dates, days (1..366), ISO weeks (1..53) or months (1..12) of the year.
class VANTREL_EXPORT TYearException : public TBaseDateException {
public:
    static std::shared_ptr<TYearException> Create(TBaseGanttCalendar* ACalendar);
    std::shared_ptr<TBaseDateException> Clone(TBaseGanttCalendar* ACalendar) const override;

    /// Whole days AFromDate..AToDate (times dropped).
    bool DeclareDate(const QString& ACaption, TDateTime AFromDate, TDateTime AToDate, bool AWorking);
    bool DeclareDate(const QString& ACaption, TDateTime AFromDate, TDateTime AToDate, const std::shared_ptr<TDayException>& ADayException);
    bool DeclareDate(const QString& ACaption, TDateTime AFromDate, TDateTime AToDate, const std::shared_ptr<TWeekException>& AWeekException);
    bool DeclareDayOfTheYear(const QString& ACaption, int AFrom, int ATo, bool AWorking);
    bool DeclareDayOfTheYear(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TDayException>& ADayException);
    bool DeclareWeekOfTheYear(const QString& ACaption, int AFrom, int ATo, bool AWorking);
    bool DeclareWeekOfTheYear(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TDayException>& ADayException);
    bool DeclareWeekOfTheYear(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TWeekException>& AWeekException);
    std::shared_ptr<TDayException> AddDayException_WeekOfTheYear(const QString& ACaption, int AFrom, int ATo);
    std::shared_ptr<TWeekException> AddWeekException_WeekOfTheYear(const QString& ACaption, int AFrom, int ATo);
    bool DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo, bool AWorking);
    bool DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TDayException>& ADayException);
    bool DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TWeekException>& AWeekException);
    bool DeclareMonthOfTheYear(const QString& ACaption, int AFrom, int ATo, const std::shared_ptr<TMonthException>& AMonthException);
    std::shared_ptr<TDayException> AddDayException_MonthOfTheYear(const QString& ACaption, int AFrom, int ATo);
    std::shared_ptr<TWeekException> AddWeekException_MonthOfTheYear(const QString& ACaption, int AFrom, int ATo);
    std::shared_ptr<TMonthException> AddMonthException_MonthOfTheYear(const QString& ACaption, int AFrom, int ATo);

protected:
    TYearException() = default;
};

// ---- recurring exceptions ----------------------------------------------------------------------

/// Repeats other exceptions along the calendar: from its start date it lays out windows, each
/// belonging to one declared exception, and answers a query by asking the exception whose window
/// holds the date.
class VANTREL_EXPORT TRecurringException : public TBaseDateException {
public:
    static std::shared_ptr<TRecurringException> Create(TBaseGanttCalendar* ACalendar, TDateTime ARecurringStartDate);
    static std::shared_ptr<TRecurringException> Create(TBaseGanttCalendar* ACalendar, TDateTime ARecurringStartDate,
                                                       TDateTime ARangeStartDate, TDateTime ARangeEndDate);
    /// An empty recurring exception with every field 0 or false (Assign fills them).
    std::shared_ptr<TBaseDateException> Clone(TBaseGanttCalendar* ACalendar) const override;
    void Assign(const TBaseDateException* AException) override;

    /// One window of the exception, no gap. False (nothing declared) when it would close a cycle.
    bool Declare(const std::shared_ptr<TBaseDateException>& AException);
    bool Declare(const std::shared_ptr<TBaseDateException>& AException, const TRecurringInfo& ARecInfo);
    /// ARepetition consecutive windows after a gap of ADistanceToPrior units.
    bool Declare(const std::shared_ptr<TBaseDateException>& AException, std::int32_t ARepetition,
                 std::int32_t ADistanceToPrior, TDistanceMode ADistanceUnit);

    using TBaseDateException::GetHours;
    using TBaseDateException::IsWorking;
    THourMask GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException) override;
    void GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr,
                   TDayExWorkingInfoArr& ADayExWorkingInfoArr) override;
    bool IsWorking(TDateTime ADateTime, bool ADefault, TBaseDateException*& AException) override;
    /// The declared exception whose window holds the date, or null.
    TBaseDateException* GetException(TDateTime ADateTime) override;

    /// Origin of the sequence; 0 = not set (the walk then starts at the week of 1 January).
    TDateTime RecurringStartDate() const { return FRecurringStartDate; }
    void SetRecurringStartDate(TDateTime AValue);
    TDateTime RangeEndDate() const { return FRangeEndDate; }
    /// Sets the date and its assigned flag.
    void SetRangeEndDate(TDateTime AValue);
    bool RangeEndDateAssigned() const { return FRangeEndDateAssigned; }
    void SetRangeEndDateAssigned(bool AValue);
    TDateTime RangeStartDate() const { return FRangeStartDate; }
    void SetRangeStartDate(TDateTime AValue);
    bool RangeStartDateAssigned() const { return FRangeStartDateAssigned; }
    void SetRangeStartDateAssigned(bool AValue);
    /// Kept with the object; the queries do not read it.
    int Repetition() const { return FRepetition; }
    void SetRepetition(int AValue) { FRepetition = AValue; }
    /// Whether a measured period may be used to jump ahead (results are the same either way).
    bool UsePeriodPreCalc() const { return FUsePeriodPreCalc; }
    void SetUsePeriodPreCalc(bool AValue) { FUsePeriodPreCalc = AValue; }

    /// The measured length of one cycle in days (0 = not measured).
    int RecPeriodLength() const { return FRecPeriodLength; }
    /// Length in days of every cycle when all of them are equally long (day windows, distances
    /// in days or weeks), else 0.
    std::int64_t FixedCycleLength() const;
    /// Cycles walked by all queries so far: the work the walks cost (answers never depend on it).
    std::int64_t WalkedCycles() const { return FWalkedCycles; }

protected:
    explicit TRecurringException(TDateTime ARecurringStartDate);
    void RangesChanged() override;

private:
    enum TWindowKind : std::uint8_t { wkDay, wkWeek, wkMonth, wkYear };
    static TWindowKind WindowKindOf(const TBaseDateException* AException);
    static TDateTime WindowEnd(TDateTime AStart, TWindowKind AKind, int ADirection);
    bool InRange(TDateTime ADate) const;
    void SequenceChanged();
    /// Forgets what earlier walks learnt (their trails and the last answer).
    void ForgetWalks();

    /// Cycle starts that walks from one start in one direction have reached, kept at least a
    /// few days apart, and the last one reached. The cycles before a cycle start do not depend
    /// on the date asked, so a later walk from the same start resumes at the reached start
    /// nearest to its date.
    class TWalkTrail {
    public:
        void Clear();
        /// Makes the trail belong to walks from AStart in ADirection (dropping another one's).
        void Follow(TDateTime AStart, int ADirection);
        void Reached(TDateTime ACycleStart);
        /// The reached cycle start nearest to the date on this side of it; false when none.
        bool Nearest(TDateTime ADate, TDateTime& ACycleStart) const;

    private:
        TDateTime FStart = 0;
        int FDirection = 0; // 0: follows no walk
        std::vector<TDateTime> FCycleStarts; // in walk order
        bool FHasLatest = false;
        TDateTime FLatest = 0; // the cycle start the last walk reached last
    };

    TBaseDateException* FindException(TDateTime ADateTime);
    TBaseDateException* Walk(TDateTime ADate, TDateTime AStart, int ADirection, bool ASkipFirstDistance,
                             TWalkTrail* ATrail);

    TDateTime FRecurringStartDate = 0;
    TDateTime FRangeEndDate = 0;
    bool FRangeEndDateAssigned = false;
    TDateTime FRangeStartDate = 0;
    bool FRangeStartDateAssigned = false;
    int FRepetition = 0;
    int FRecPeriodLength = 0;
    bool FModified = true;
    bool FUsePeriodPreCalc = true;
    std::int64_t FWalkedCycles = 0;
    TWalkTrail FForwardTrail;
    TWalkTrail FBackwardTrail;
    // The day cache asks each day twice (hours and per-hour flags): the last answer is kept.
    bool FLastAnswerValid = false;
    TDateTime FLastAnswerDate = 0;
    TBaseDateException* FLastAnswer = nullptr;
};

// ---- categories --------------------------------------------------------------------------------

/// A named group of exceptions of one calendar.
class VANTREL_EXPORT TBaseDateCategory : public TObject {
public:
    explicit TBaseDateCategory(TBaseGanttCalendar* ACalendar);
    ~TBaseDateCategory() override;
    TBaseDateCategory(const TBaseDateCategory&) = delete;
    TBaseDateCategory& operator=(const TBaseDateCategory&) = delete;

    /// Appends any exception and marks the calendar modified; false for a null exception.
    bool AddException(const std::shared_ptr<TBaseDateException>& E);
    /// Takes every exception (and its nested ones) out of the register, then empties the list.
    void ReleaseExceptions();
    /// Copies Working and Name, then deep copies of the source's exceptions into this calendar.
    void Assign(const TBaseDateCategory* ASource);

    int Count() const { return static_cast<int>(FExceptionList.size()); }
    /// The exception at Index, null for a bad index.
    std::shared_ptr<TBaseDateException> Exception(int Index) const;

    THourMask GetHours(THourMask AHours, TDateTime ADay);
    THourMask GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException);
    void GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr, TDayExWorkingInfoArr& ADayExWorkingInfoArr);
    /// Working unless an exception answers differently from the category's Working.
    bool IsWorking(TDateTime ADateTime);
    virtual bool IsWorking(TDateTime ADateTime, TBaseDateException*& AException);
    /// The answer of the last exception only (null for an empty category).
    TBaseDateException* GetException(TDateTime ADateTime);
    /// The caption of the last exception that holds the date, even when it is empty.
    QString GetCaption(TDateTime ADateTime);

    bool Working() const { return FWorking; }
    void SetWorking(bool AValue) { FWorking = AValue; }
    QString Name() const { return FName; }
    void SetName(const QString& AName) { FName = AName; }
    int Tag() const { return FTag; }
    void SetTag(int ATag) { FTag = ATag; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AColor) { FColor = AColor; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    TBaseGanttCalendar* Calendar() const { return FCalendar ? FCalendar->Calendar : nullptr; }

protected:
    void MarkCalendarModified();

    std::vector<std::shared_ptr<TBaseDateException>> FExceptionList;

private:
    bool FWorking = true;
    std::shared_ptr<TCalendarLink> FCalendar;
    QString FName;
    int FTag = 0;
    TColor FColor;
    bool FVisible = true;
};

class VANTREL_EXPORT TDateCategory : public TBaseDateCategory {
public:
    explicit TDateCategory(TBaseGanttCalendar* ACalendar);

    std::shared_ptr<TDayException> AddDayException();
    std::shared_ptr<TWeekException> AddWeekException();
    std::shared_ptr<TMonthException> AddMonthException();
    std::shared_ptr<TYearException> AddYearException();
};

/// Working hours per cached day with prefix sums, so that runs of days are counted and searched
/// without walking them hour by hour.
class VANTREL_EXPORT TWorkingHourIndex {
public:
    void Build(const std::vector<TDayCalendarCacheElement>& ADays);
    void Clear() { FPrefix.clear(); }
    void Swap(TWorkingHourIndex& AOther) noexcept { FPrefix.swap(AOther.FPrefix); }
    bool IsEmpty() const { return FPrefix.empty(); }
    /// Working hours of day p.
    int HoursOfDay(int p) const { return FPrefix[p + 1] - FPrefix[p]; }
    /// Working hours of the days AFirst..ALast (inclusive; 0 when ALast < AFirst).
    std::int64_t HoursBetween(int AFirst, int ALast) const;
    /// The first day q in AFirst..ALast by which the days from AFirst hold ANeed working hours,
    /// -1 when they hold fewer.
    int FirstDayReaching(int AFirst, int ALast, std::int64_t ANeed) const;
    /// The last day q in AFirst..ALast from which the days up to ALast hold ANeed working hours,
    /// -1 when they hold fewer.
    int LastDayReaching(int AFirst, int ALast, std::int64_t ANeed) const;

private:
    std::vector<std::int32_t> FPrefix; // FPrefix[p] = working hours of days 0..p-1
};

// ---- calendars ---------------------------------------------------------------------------------

/// A calendar: categories, the exception register, and the day cache with the working-time
/// arithmetic built on it.
class VANTREL_EXPORT TBaseGanttCalendar : public TObject, public std::enable_shared_from_this<TBaseGanttCalendar> {
public:
    /// A calendar that belongs to no collection.
    TBaseGanttCalendar();
    ~TBaseGanttCalendar() override;
    TBaseGanttCalendar(const TBaseGanttCalendar&) = delete;
    TBaseGanttCalendar& operator=(const TBaseGanttCalendar&) = delete;

    /// Drops every category, empties the register and marks the calendar modified.
    void Clear();
    /// Number of categories.
    int Count() const { return static_cast<int>(FCategorieArray.size()); }
    /// Marks the day cache stale.
    void SetModified() { FRequireUpdate = true; }
    bool RequireUpdate() const { return FRequireUpdate; }

    /// Non-working hours of the day over all categories (uncached; bits accumulate).
    THourMask GetHours(THourMask AHours, TDateTime ADay);
    THourMask GetHours(THourMask AHours, TDateTime ADay, TBaseDateException*& AException);
    /// Per-hour ids and flags of the day over all categories (uncached; later writers win).
    void GetHours2(TDateTime ADay, TDayExeptionInfoArr& ADayExeptionInfoArr, TDayExWorkingInfoArr& ADayExWorkingInfoArr);

    /// The exception register, in creation order.
    const std::vector<std::shared_ptr<TBaseDateException>>& ExceptionObserver() const { return FExceptionObserver; }
    /// The first registered exception with that id; null for 0 or when none has it.
    TBaseDateException* FindException(std::uint8_t AID) const;
    bool BlockRelease() const { return FBLOCKRELEASE; }

    // ---- day cache and working-time arithmetic (every query may rebuild the cache) ----

    /// Days held by the cache window.
    static constexpr int CacheDays = 3650;
    /// Rebuilds the window around the date when it lies outside or the calendar changed.
    void CheckCache(TDateTime d);
    /// Builds the window from 1 January of the year of AFrom; the window in use is kept for
    /// later queries unless the calendar changed.
    void SpanCalendar(TDateTime AFrom);
    /// Most windows kept besides the one in use.
    static constexpr int KeptWindowsLimit = 32;
    /// Windows kept besides the one in use.
    int KeptWindowCount() const { return static_cast<int>(FKeptWindows.size()); }
    /// Index of the date's day in the window; raises "GetCacheIndex Overflow Error" outside it.
    int GetCacheIndex(TDateTime d) const;
    /// 1 January 00:00 of the first cached year.
    TDateTime CalendarCacheStart() const { return FCalendarCacheStart; }
    /// CalendarCacheStart + 3649; cached queries use dates before it.
    TDateTime CalendarCacheEnd() const { return FCalendarCacheEnd; }

    /// Whether the hour of the date is working.
    bool IsWorking(TDateTime ADate);
    /// The same, and the exception the day's mask names (null for a plain day).
    bool IsWorking(TDateTime ADate, TBaseDateException*& AException);
    /// Whether every hour of the day is working.
    bool IsWorkingFullDay(TDateTime ADate);
    bool IsWorkingFullDay(TDateTime ADate, TBaseDateException*& AException);
    /// The day's not-working flags and whether it is fully working or fully not working.
    void GetHoursCached(TDateTime ADay, TDayExWorkingInfoArr& ADayExWorkingInfoArr, bool& DayFullWorking,
                        bool& DayFullNotWorking);
    /// Whether an exception decides any hour of the day.
    bool DayHasException(TDateTime ADay);
    /// The exception that decides that hour of the day (null for none or a bad hour).
    TBaseDateException* GetException(TDateTime ADay, int AHour);
    /// Working time between two dates in days of 24 working hours (never negative).
    double GetWorkingTime2(TDateTime AFrom, TDateTime ATo);
    /// The end of the last working hour counted when AEffDuration of working time is added.
    TDateTime AddEffective2(TDateTime AStart, double AEffDuration);
    /// The start of the last working hour counted when AEffDuration is taken off.
    TDateTime SubtEffective2(TDateTime AStart, double AEffDuration);

    /// Verifies the cache's invariants (masks agree with the per-hour arrays, the hour counts
    /// with the flags); false with a message on the first violation.
    bool CheckConsistency(QString* AMessage = nullptr) const;

    // collection item
    TGanttCalendarRepository* Collection() const { return FCollection; }
    /// Position in the collection, -1 without one.
    int Index() const;
    /// "Calendar n" with the index.
    QString GetDisplayName() const;

protected:
    std::vector<std::shared_ptr<TDateCategory>> FCategorieArray;

private:
    friend class TBaseDateException;
    friend class TBaseDateCategory;
    friend class TGanttCalendar;
    friend class TGanttCalendarRepository;

    /// Removes the last occurrence of the exception from the register.
    void RemoveFromObserver(const TBaseDateException* AException);
    void ReleaseAllExceptions();
    void FreeCache();
    /// Working hours of the whole days AFirstDay..ALastDay (window moves included).
    std::int64_t CountWorkingHours(std::int64_t AFirstDay, std::int64_t ALastDay);
    /// Cache index of a day known to lie in the window.
    int IndexOfDay(std::int64_t ADay) const { return static_cast<int>(ADay - FCacheStartDay); }
    /// Whether the window is up to date and holds the day for the cached queries.
    bool CacheHoldsDay(std::int64_t ADay) const;
    /// Puts a kept window that holds the day in use (keeping the one in use); false when none.
    bool TakeKeptWindow(std::int64_t ADay);
    /// Keeps the window in use among the kept ones, dropping the least recently used beyond the
    /// limit.
    void KeepWindowInUse();
    void DropKeptWindows();
    void CheckCacheDay(std::int64_t ADay);
    /// As CheckCacheDay, but a new window holds mostly the days before ADay.
    void CheckCacheDayBehind(std::int64_t ADay);

    std::shared_ptr<TCalendarLink> FLink;
    bool FRequireUpdate = true;
    bool FBLOCKRELEASE = false;
    std::vector<std::shared_ptr<TBaseDateException>> FExceptionObserver;
    TGanttCalendarRepository* FCollection = nullptr;

    TDateTime FCalendarCacheStart = 0;
    TDateTime FCalendarCacheEnd = 0;
    std::int64_t FCacheStartDay = 0;
    std::vector<THourMask> CalendarCache;
    std::vector<TDayCalendarCacheElement> CalendarCache2;
    TWorkingHourIndex FWorkingHours;

    /// A window not in use, with the time it was last in use.
    struct TKeptWindow {
        TDateTime Start = 0;
        std::int64_t StartDay = 0;
        std::vector<THourMask> Masks;
        std::vector<TDayCalendarCacheElement> Days;
        TWorkingHourIndex WorkingHours;
        std::uint64_t LastUse = 0;
    };
    std::vector<TKeptWindow> FKeptWindows;
    std::uint64_t FWindowUses = 0;
};

/// A calendar with category management.
class VANTREL_EXPORT TGanttCalendar : public TBaseGanttCalendar {
public:
    TGanttCalendar() = default;

    /// Appends a new category ("Category n", n = count before) and marks the calendar modified.
    std::shared_ptr<TDateCategory> Add();
    std::shared_ptr<TDateCategory> Add(const QString& Name);
    /// Removes category I (releasing its exceptions first when asked) and returns it to the
    /// caller; a bad index does nothing and returns null.
    std::shared_ptr<TDateCategory> Delete(int I, bool AReleaseExceptions);
    /// The first category with exactly that name, else null.
    std::shared_ptr<TDateCategory> CategoryByName(const QString& AName) const;
    /// Category I, null for a bad index.
    std::shared_ptr<TDateCategory> GetCategory(int I) const;
    std::shared_ptr<TDateCategory> Category(int I) const { return GetCategory(I); }
    /// Replaces everything by a deep copy of the source (a self-copy does nothing).
    void Assign(const TGanttCalendar* ACalendar);
};

} // namespace vantrel
