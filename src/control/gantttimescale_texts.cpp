// The label and the hint of a time-scale unit.

#include "control/gantttimescale.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttresources.h"
#include "platform/formatsettings.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

// Turns a date into the text of one time-scale cell and into the title, icon name and description
// of its hint. Both public methods start from the scale's own fields: GetDateLabel hands the date
// to one label helper per time unit, while GetDateHint also asks the owner control's base calendar
// about exceptions. Day hints with an exception go on to DescribeDay, which condenses 24 hourly
// flags into text. Nothing is stored, so each call depends only on its arguments, the scale's
// settings, the calendar and the resource texts.
QString Picture(const char* APicture, TDateTime ADate)
{
    return FormatDateTime(QLatin1String(APicture), ADate);
}

// Pads with a leading zero, so 7 becomes "07" and the hour ranges of DescribeDay line up.
QString TwoDigits(int AValue)
{
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

QString WorkText(bool ANotWorking)
{
    return ANotWorking ? _grs_nonworktime.Text() : _grs_worktime.Text();
}

QString IconOf(bool ANotWorking)
{
    return ANotWorking ? QStringLiteral("NONWORKING") : QStringLiteral("WORKING");
}

QString HourLabel(TGanttTimeFormat AFormat, TDateTime ADate)
{
    switch (AFormat) {
    case tmfHourStandard: return Picture("h", ADate);
    case tmfHourAMPM: return Picture("h AM/PM", ADate);
    // The minutes are a fixed "00" and not taken from the date: 14:35 is labelled "14:00".
    default: return Picture("hh:", ADate) + QStringLiteral("00");
    }
}

QString DayLabel(TGanttTimeFormat AFormat, TDateTime ADate)
{
    switch (AFormat) {
    case tmfDayFull: return Picture("dddd", ADate);
    case tmfDayShort: return Picture("ddd", ADate).left(1);
    case tmfDayOfYear: return QString::number(DayOfTheYear(ADate));
    case tmfDayOfMonth: return Picture("d", ADate);
    case tmfDayOfWeek: return QString::number(DayOfTheWeek(ADate));
    // A short day name "Mon" on the 4th gives "Mo 4". Formats that belong to another unit end up
    // here too.
    default: return Picture("ddd", ADate).left(2) + QLatin1Char(' ') + Picture("d", ADate);
    }
}

QString WeekLabel(TGanttTimeFormat AFormat, TDateTime ADate)
{
    switch (AFormat) {
    case tmfWeekYear: return QString::number(WeekOfTheYear(ADate)) + QStringLiteral(". ") + _grs_calendarweekshort.Text();
    case tmfWeekYearNr: return QString::number(WeekOfTheYear(ADate));
    case tmfWeekMonth: return QString::number(WeekOfTheMonth(ADate)) + QStringLiteral(". ") + _grs_weekshort.Text();
    case tmfWeekMonthNr: return QString::number(WeekOfTheMonth(ADate));
    // Shows the date on which the week starts, so every date within one week gets the same label.
    default: return DateToStr(StartOfTheWeek(ADate));
    }
}

QString MonthLabel(TGanttTimeFormat AFormat, TDateTime ADate)
{
    switch (AFormat) {
    case tmfMonthFull: return Picture("mmmm", ADate);
    case tmfMonthMedium: return Picture("mmm", ADate);
    case tmfMonthShort: return Picture("mmm", ADate).left(1);
    case tmfMonthFullYear: return Picture("mmmm yyyy", ADate);
    case tmfMonthMediumYear: return Picture("mmm yyyy", ADate);
    case tmfMonthShortYear: return Picture("mmm", ADate).left(1) + Picture("yyyy", ADate);
    case tmfMonthNumber: return Picture("m", ADate);
    default: return Picture("m yyyy", ADate);
    }
}

QString QuarterLabel(TGanttTimeFormat AFormat, TDateTime ADate)
{
    static const std::array<const char*, 4> kRoman = {"I", "II", "III", "IV"};
    // Integer division groups the months by three: May gives (5 - 1) / 3 + 1 = 2, December 11 / 3
    // + 1 = 4. The result stays within 1 to 4, which keeps the kRoman index below in range.
    const int quarter = (MonthOf(ADate) - 1) / 3 + 1;
    const QString number = QString::number(quarter) + QStringLiteral(". ");
    switch (AFormat) {
    case tmfQuarterFull: return number + _grs_quarter.Text();
    case tmfQuarterShort: return number + _grs_quartershort.Text();
    case tmfQuarterShortYear: return number + _grs_quartershort.Text() + QLatin1Char(' ') + Picture("yyyy", ADate);
    case tmfQuarterRoman: return QLatin1String(kRoman[static_cast<size_t>(quarter - 1)]);
    default: return number + _grs_quarter.Text() + QLatin1Char(' ') + Picture("yyyy", ADate);
    }
}

// The description of a day with exceptions: the runs of working and non-working hours, one line
// each; a day of one kind only says which, after the exception's caption.
void DescribeDay(const TDayExWorkingInfoArr& ANotWorking, const QString& ACaption, QString& ADescription, QString& AIconName)
{
    const QString prefix =
        ACaption.isEmpty() ? QString() : QStringLiteral(" '") + ACaption + QStringLiteral("'") + QLatin1Char(' ');
    const bool allFree = std::all_of(ANotWorking.begin(), ANotWorking.end(), [](bool f) { return f; });
    const bool allWorking = std::none_of(ANotWorking.begin(), ANotWorking.end(), [](bool f) { return f; });
    // GetDateHint has already set the working icon; without this a mixed day would keep it.
    AIconName.clear();

    QStringList lines;
    int runStart = 0;
    // A run is closed when the flag changes, and its line is written from the hour before. With
    // hours 8 to 16 working and the rest free, k = 8 writes 00:00 - 07:59 as free and k = 17
    // writes 08:00 - 16:59 as working.
    for (int k = 1; k < 24; ++k) {
        if (ANotWorking[static_cast<size_t>(k)] == ANotWorking[static_cast<size_t>(k - 1)])
            continue;
        lines << TwoDigits(runStart) + QStringLiteral(":00 - ") + TwoDigits(k - 1) + QStringLiteral(":59 ")
                     + WorkText(ANotWorking[static_cast<size_t>(k - 1)]);
        runStart = k;
    }
    // The loop never closes the last run, so it is added here (17:00 - 23:59 in the example). No
    // lines means that the flag never changed, and hour 0 then speaks for the whole day.
    if (!lines.isEmpty()) {
        lines << TwoDigits(runStart) + QStringLiteral(":00 - 23:59 ") + WorkText(ANotWorking[23]);
        ADescription = lines.join(QStringLiteral("\r\n"));
    } else {
        ADescription = prefix + WorkText(ANotWorking[0]);
    }
    // A mixed day matches neither case and keeps the empty icon name.
    if (allFree)
        AIconName = IconOf(true);
    else if (allWorking)
        AIconName = IconOf(false);
}

} // namespace

QString TGanttTimeScale::GetDateLabel(TDateTime ADate, TVantrelTimeMode ATimeMode) const
{
    // A display format of the scale's own wins over both the time mode and FTimeFormat.
    if (!FDisplayFormat.isEmpty())
        return FormatDateTime(FDisplayFormat, ADate);
    // The unit comes from the argument but the format from the field, and the two need not match.
    // A day format with tmMonth falls to MonthLabel's default, which labels March 2024 as "3
    // 2024".
    switch (ATimeMode) {
    case tmHour: return HourLabel(FTimeFormat, ADate);
    case tmDay: return DayLabel(FTimeFormat, ADate);
    case tmWeek: return WeekLabel(FTimeFormat, ADate);
    case tmMonth: return MonthLabel(FTimeFormat, ADate);
    case tmQuarter: return QuarterLabel(FTimeFormat, ADate);
    default: return FTimeFormat == tmfYearShort ? Picture("yy", ADate) : Picture("yyyy", ADate);
    }
}

void TGanttTimeScale::GetDateHint(TDateTime ADateTime, QString& ATitle, QString& AIconName, QString& ADescription) const
{
    // Cleared first, so that a scale without an owner, or a unit that sets only a title, leaves no
    // text from an earlier hint.
    ATitle.clear();
    AIconName.clear();
    ADescription.clear();
    const TVantrel* owner = OwnerControl();
    if (!owner)
        return;
    TGanttCalendar* calendar = owner->BaseCalendar();
    switch (FVisibleTimeMode) {
    case tmHour: {
        ATitle = _grs_hour.Text() + QLatin1Char(' ') + DateTimeToStr(ADateTime);
        const TDateTime hour = StartOfTheHour(ADateTime);
        // Working time is the assumption; it stands when there is no calendar or no exception
        // covers the hour.
        ADescription = _grs_worktime.Text();
        AIconName = IconOf(false);
        TBaseDateException* exception = calendar ? calendar->GetException(DateOf(hour), HourOf(hour)) : nullptr;
        if (exception) {
            TDayExeptionInfoArr ids{};
            TDayExWorkingInfoArr notWorking{};
            calendar->GetHours2(DateOf(hour), ids, notWorking);
            // An exception does not by itself mean free time: it can also declare the hour
            // working, so the flag decides the wording and the icon.
            const bool free = notWorking[static_cast<size_t>(HourOf(hour))];
            ADescription = QStringLiteral("'") + exception->GetCaption(hour) + QStringLiteral("'") + QLatin1Char(' ')
                           + WorkText(free);
            AIconName = IconOf(free);
        }
        break;
    }
    case tmDay: {
        ATitle = Picture("dddd", ADateTime) + QLatin1Char(' ') + DateToStr(ADateTime);
        const TDateTime day = DateOf(ADateTime);
        ADescription = _grs_worktime.Text();
        AIconName = IconOf(false);
        // Leaves the working-time text and icon set just above in place.
        if (!calendar || !calendar->DayHasException(day))
            break;
        // The first hour an exception decides gives the caption: a day whose exception leaves
        // midnight alone (a lunch break) is described too.
        for (int hour = 0; hour < 24; ++hour) {
            if (TBaseDateException* exception = calendar->GetException(day, hour)) {
                TDayExeptionInfoArr ids{};
                TDayExWorkingInfoArr notWorking{};
                calendar->GetHours2(day, ids, notWorking);
                // Hours are fractions of a day in a TDateTime: hour 6 asks for the caption at day
                // + 0.25.
                DescribeDay(notWorking, exception->GetCaption(day + hour / 24.0), ADescription, AIconName);
                break;
            }
        }
        break;
    }
    case tmWeek: {
        // Adding 6 gives the last day of the week, not the first of the next: a week starting on
        // the 4th ends on the 10th.
        const TDateTime weekEnd = StartOfTheWeek(ADateTime) + 6;
        ATitle = _grs_week.Text() + QLatin1Char(' ') + Picture("ddd", ADateTime) + QLatin1Char(' ') + DateToStr(ADateTime)
                 + _grs_fbb_till.Text() + Picture("ddd", weekEnd) + QLatin1Char(' ') + DateToStr(weekEnd);
        break;
    }
    case tmMonth:
        ATitle = _grs_month.Text() + QLatin1Char(' ') + Picture("mmmm yyyy", ADateTime);
        break;
    case tmQuarter: {
        const TDateTime start = StartOfTheQuarter(ADateTime);
        const int month = MonthOf(start);
        // The start of a quarter falls in month 1, 4, 7 or 10, so January takes the final 1. A
        // date in November has its start in month 10 and gives 4.
        const int number = month == 4 ? 2 : month == 7 ? 3 : month == 10 ? 4 : 1;
        ATitle = QString::number(number) + QStringLiteral(". ") + _grs_quarter.Text() + QLatin1Char(' ') + Picture("yyyy", start);
        break;
    }
    default:
        ATitle = _grs_year.Text();
        break;
    }
}

} // namespace vantrel
