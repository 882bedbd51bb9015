#include "timeaxis.h"

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"

#include <algorithm>
#include <array>

using namespace vantrel;

namespace demo {

namespace {

// The bands that name month and year above the finer units.
const TimeBand kMonthYear { tmMonth, tmfMonthFullYear, "mmmm yyyy" };
const TimeBand kShortMonthYear { tmMonth, tmfMonthMediumYear, "mmm yyyy" };
const TimeBand kYear { tmYear, tmfYearFull };
const TimeBand kLongDate { tmDay, tmfDayFull, "dddddd" };

// Widths were chosen so that the longest label of each band (German and English, in the bands' font) fits
// its narrowest unit with room to spare; the demo's test renders every step to hold them to it.
const std::array<std::vector<ZoomStep>, 6>& Steps()
{
    static const std::array<std::vector<ZoomStep>, 6> steps = { {
        // hours: the day with its full date above the hours
        {
            { 20, { kLongDate, { tmHour, tmfHourStandard } } },
            { 28, { kLongDate, { tmHour, tmfHourStandard } } },
            { 40, { kLongDate, { tmHour, tmfHourTime } } },
            { 56, { kLongDate, { tmHour, tmfHourTime } } },
        },
        // days: month and year, the calendar week, the day
        {
            { 15, { kMonthYear, { tmWeek, tmfWeekYear }, { tmDay, tmfDayShort } } },
            { 20, { kMonthYear, { tmWeek, tmfWeekYear }, { tmDay, tmfDayOfMonth } } },
            { 28, { kMonthYear, { tmWeek, tmfWeekYear }, { tmDay, tmfDayOfMonth } } },
            { 40, { kMonthYear, { tmWeek, tmfWeekYear }, { tmDay, tmfDayShortDayNumber } } },
            { 52, { kMonthYear, { tmWeek, tmfWeekYear }, { tmDay, tmfDayShortDayNumber } } },
            { 64, { kMonthYear, { tmWeek, tmfWeekYear }, { tmDay, tmfDayShortDayNumber } } },
        },
        // weeks: month and year above the calendar weeks
        {
            { 16, { kShortMonthYear, { tmWeek, tmfWeekMonthNr } } },
            { 24, { kMonthYear, { tmWeek, tmfWeekYearNr } } },
            { 36, { kMonthYear, { tmWeek, tmfWeekYearNr } } },
            { 50, { kMonthYear, { tmWeek, tmfWeekYear } } },
            { 70, { kMonthYear, { tmWeek, tmfWeekYear } } },
        },
        // months: the year, the quarter, the month
        {
            { 16, { kYear, { tmQuarter, tmfQuarterRoman }, { tmMonth, tmfMonthShort } } },
            { 28, { kYear, { tmQuarter, tmfQuarterFull }, { tmMonth, tmfMonthMedium } } },
            { 40, { kYear, { tmQuarter, tmfQuarterFull }, { tmMonth, tmfMonthMedium } } },
            { 60, { kYear, { tmQuarter, tmfQuarterFull }, { tmMonth, tmfMonthMedium } } },
            { 80, { kYear, { tmQuarter, tmfQuarterFull }, { tmMonth, tmfMonthFull } } },
        },
        // quarters: the year above its quarters
        {
            { 20, { kYear, { tmQuarter, tmfQuarterRoman } } },
            { 32, { kYear, { tmQuarter, tmfQuarterShort } } },
            { 48, { kYear, { tmQuarter, tmfQuarterShort } } },
            { 72, { kYear, { tmQuarter, tmfQuarterFull } } },
        },
        // years: the years above their quarters
        {
            { 60, { kYear, { tmQuarter, tmfQuarterRoman } } },
            { 80, { kYear, { tmQuarter, tmfQuarterRoman } } },
            { 120, { kYear, { tmQuarter, tmfQuarterShort } } },
            { 160, { kYear, { tmQuarter, tmfQuarterShort } } },
        },
    } };
    return steps;
}

constexpr std::array<int, 6> kDefaultSteps = { 2, 1, 2, 2, 2, 1 };

} // namespace

const std::vector<ZoomStep>& ZoomSteps(TVantrelTimeMode AMode)
{
    return Steps()[static_cast<size_t>(std::clamp<int>(AMode, tmHour, tmYear))];
}

int DefaultZoomStep(TVantrelTimeMode AMode)
{
    return kDefaultSteps[static_cast<size_t>(std::clamp<int>(AMode, tmHour, tmYear))];
}

void ApplyZoomStep(TVantrel* AChart, TVantrelTimeMode AMode, int AStep)
{
    const std::vector<ZoomStep>& steps = ZoomSteps(AMode);
    const ZoomStep& step = steps[static_cast<size_t>(std::clamp<int>(AStep, 0, static_cast<int>(steps.size()) - 1))];
    TVantrelView* view = AChart->VantrelView();
    // Blocked rather than bracketed: the end of an update bracket would compute the critical
    // path again, which costs a large plan a noticeable moment.
    const bool wasBlocked = AChart->BlockUpdate();
    if (view->TimeMode() != AMode)
        view->SetTimeMode(AMode);
    view->SetGanttCellWidth(step.cellWidth);
    // The bands are laid out for the chart's mode set above, so none of them is shifted. The
    // first scale lies next to the rows: the bottom band comes first.
    TGanttTimeScales* scales = AChart->TimeScales();
    scales->Clear();
    for (auto band = step.bands.rbegin(); band != step.bands.rend(); ++band) {
        TGanttTimeScale* scale = scales->Add();
        scale->SetTimeMode(band->mode);
        scale->SetTimeFormat(band->format);
        scale->SetDisplayFormat(QString::fromLatin1(band->picture));
    }
    AChart->EndBlockUpdate(wasBlocked);
    AChart->Update();
}

bool TimeAxis::CanZoomIn() const
{
    return m_step + 1 < static_cast<int>(ZoomSteps(m_mode).size());
}

bool TimeAxis::CanZoomOut() const
{
    return m_step > 0;
}

void TimeAxis::SetMode(TVantrelTimeMode AMode)
{
    TVantrelView* view = m_chart->VantrelView();
    const TDateTime shown = view->StartDate();
    // The first unit shown still holds the remembered date: the user has not scrolled since.
    const bool stayed
        = m_anchor > 0 && m_anchor >= shown - view->DurationTimeMode() && m_anchor < view->GetNextTime(shown, m_mode);
    if (!stayed)
        m_anchor = shown;
    m_mode = AMode;
    m_step = DefaultZoomStep(AMode);
    Apply();
    view->SetStartDate(m_anchor);
}

void TimeAxis::ShowFrom(TDateTime ADate)
{
    m_anchor = ADate;
    Apply();
    m_chart->VantrelView()->SetStartDate(ADate);
}

bool TimeAxis::ZoomIn()
{
    if (!CanZoomIn())
        return false;
    SetStep(m_step + 1);
    return true;
}

bool TimeAxis::ZoomOut()
{
    if (!CanZoomOut())
        return false;
    SetStep(m_step - 1);
    return true;
}

void TimeAxis::SetStep(int AStep)
{
    m_step = std::clamp(AStep, 0, static_cast<int>(ZoomSteps(m_mode).size()) - 1);
    Apply();
}

void TimeAxis::Apply()
{
    ApplyZoomStep(m_chart, m_mode, m_step);
}

} // namespace demo
