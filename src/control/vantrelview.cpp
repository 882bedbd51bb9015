#include "control/vantrelview.h"

#include "control/ganttlegend.h"
#include "control/ganttscrollbar.h"
#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbasebars.h"
#include "model/ganttcolumns.h"
#include "model/rowtree.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "render/ganttdrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {

int SaturatedInt(std::int64_t AValue)
{
    return static_cast<int>(std::clamp<std::int64_t>(AValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Hours, days and weeks are stepped in whole milliseconds, so that adding a twenty-fourth of a
// day again and again never drifts away from the hour.
TDateTime ShiftMilliseconds(TDateTime ADate, std::int64_t AMilliseconds)
{
    const double day = static_cast<double>(MSecsPerDay);
    return static_cast<double>(Round(ADate * day) + AMilliseconds) / day;
}

constexpr std::int64_t kHourMs = 3600000;

// x of a date from unit k-1 and unit k of a walk: k whole units, then the part of the last unit
// that lies after the date taken back (negative), or the part beyond it added.
// Saturated at the ends of the 64-bit range: a date far off the axis lies far off, never wraps.
std::int64_t InterpolatedX(std::int64_t k, int W, TDateTime ADate, TDateTime AUnitStart, TDateTime AOtherEnd)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t whole = 0;
    if (__builtin_mul_overflow(k, static_cast<std::int64_t>(W), &whole))
        return (k < 0) == (W < 0) ? kMax : kMin;
    const std::int64_t part = Round(W * (ADate - AUnitStart) / std::abs(AUnitStart - AOtherEnd));
    std::int64_t x = 0;
    if (__builtin_add_overflow(whole, part, &x))
        return part > 0 ? kMax : kMin;
    return x;
}

} // namespace

// =============================================================================================
// Progress band

TProgressBarView::TProgressBarView(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

int TProgressBarView::BandHeight(int ARowHeight) const
{
    if (FHeightMode == pbmRatioRowHeight)
        return SaturatedInt(Round(std::clamp(FRatioRowHeight, 0, 100) * static_cast<double>(ARowHeight) / 100.0));
    return FHeight;
}

void TProgressBarView::CentreBar(int& AResYStart, int& AResYEnd, int ABarHeight) const
{
    AResYStart = std::max((AResYEnd - AResYStart) / 2 + AResYStart - ABarHeight / 2, AResYStart);
    AResYEnd = std::min(ABarHeight + AResYStart, AResYEnd);
}

void TProgressBarView::GetProgressBarBounding(int& AResYStart, int& AResYEnd, int AProgBarHeight) const
{
    const int row = AResYEnd - AResYStart;
    const int band = BandHeight(row);
    if (FShowProgressBars && band < row) {
        if (FAlignment == pbaBottom)
            AResYStart = AResYEnd - band;
        else
            AResYEnd = AResYStart + band;
    }
    const TGanttOptionsView* options = FOwner ? FOwner->OptionsView() : nullptr;
    if (!(options && options->ProgressBarMaxHeight()) && AProgBarHeight > 0)
        CentreBar(AResYStart, AResYEnd, AProgBarHeight);
}

void TProgressBarView::GetTaskBarBounding(int& AResYStart, int& AResYEnd, int ATaskBarHeight) const
{
    GetProgressBarBoundingY(AResYStart, AResYEnd);
    const TGanttOptionsView* options = FOwner ? FOwner->OptionsView() : nullptr;
    if (!(options && options->TaskBarMaxHeight()) && ATaskBarHeight > 0)
        CentreBar(AResYStart, AResYEnd, ATaskBarHeight);
}

int TProgressBarView::GetProgressBarBoundingY(int& AResYStart, int& AResYEnd) const
{
    const int row = AResYEnd - AResYStart;
    const int band = BandHeight(row);
    if (FShowProgressBars && band < row) {
        if (FAlignment == pbaBottom)
            AResYEnd = AResYStart + (row - band);
        else
            AResYStart = AResYEnd - (row - band);
    }
    return FAlignment == pbaBottom ? AResYEnd : AResYStart;
}

bool TProgressBarView::HitTestProgress(int Y, int& AResYStart, int& AResYEnd) const
{
    if (!FShowProgressBars)
        return false;
    GetProgressBarBounding(AResYStart, AResYEnd, 0);
    return Y >= AResYStart && Y <= AResYEnd;
}

// =============================================================================================
// Time axis

TVantrelView::TVantrelView(TVantrel* AOwner)
    : FOwner(AOwner)
    , FProgressBarView(std::make_unique<TProgressBarView>(AOwner))
    , FGanttSelectorRect(std::make_unique<TGanttRangeSelector>())
{
    // The range is the current year, up to its last millisecond, and the axis starts at it.
    FScrollRangeStart = StartOfTheYear(Today());
    const TDateTime nextYear = EncodeDate(YearOf(FScrollRangeStart) + 1, 1, 1);
    FScrollRangeEnd = ShiftMilliseconds(nextYear, -1);
    FStartDate = FScrollRangeStart;
}

TVantrelView::~TVantrelView()
{
    FGanttSelectorRect.reset();
    FProgressBarView.reset();
}

// ---------------------------------------------------------------------------------------------
// Owner services

void TVantrelView::ClearTimeScaleUnits() const
{
    if (FOwner)
        FOwner->ClearTimeScaleUnits();
}

void TVantrelView::OwnerUpdate() const
{
    if (FOwner)
        FOwner->Update();
}

void TVantrelView::UpdateGanttScrollRange() const
{
    // The scroll bars are made after the view.
    if (FOwner && FOwner->GanttScrollBar())
        FOwner->UpdateGanttScroller();
}

void TVantrelView::PositionGanttScrollBar() const
{
    // A position before the range is left alone; one past the bar's Max the bar ignores, and the
    // next paint ranges it again.
    const int position = GanttScrollPosition(FStartDate);
    if (position >= 0 && FOwner && FOwner->GanttScrollBar())
        FOwner->SetScrollBarPositionQuietly(FOwner->GanttScrollBar(), position);
}

int TVantrelView::TableWidth() const
{
    return FOwner ? FOwner->TableWidth() : 0;
}

int TVantrelView::IndicatorWidthShown() const
{
    return FOwner && FOwner->IndicatorColumn() ? FOwner->IndicatorColumn()->VisibleWidth() : 0;
}

int TVantrelView::VisibleColumnsWidth() const
{
    const TGanttColumns* columns = FOwner ? FOwner->Columns() : nullptr;
    return columns ? columns->VisibleColumnWidth() : 0;
}

int TVantrelView::DisplayableRowsHeight() const
{
    if (!FOwner)
        return 0;
    std::int64_t height = 0;
    for (const TGanttRow* row : FOwner->VisibleRows().Vector())
        height += row->GetVisibleHeight();
    return SaturatedInt(height);
}

int TVantrelView::PrintBorderWidth() const
{
    // The frame round a printed chart belongs to the drawer; the print preview sets it there.
    const TGanttDrawer* drawer = FOwner ? FOwner->Drawer() : nullptr;
    return drawer ? drawer->PrintBorderWidth() : 0;
}

TPoint TVantrelView::PertCanvasSize() const
{
    const TPertChartView* pert = FOwner ? FOwner->PertChartView() : nullptr;
    return pert ? TPoint(pert->MaxWidth(), pert->MaxHeight()) : TPoint();
}

// ---------------------------------------------------------------------------------------------
// Properties

void TVantrelView::SetStartDate(TDateTime Value)
{
    ClearTimeScaleUnits();
    FStartDate = CheckHardBorders(Value);
    if (FUseFixScrollRange) {
        if (Value < FScrollRangeStart)
            FStartDate = FScrollRangeStart;
        else if (Value > FScrollRangeEnd)
            FStartDate = FScrollRangeEnd;
    }
    // The start of the unit; here a week starts on its Monday even in the previous month.
    FStartDate = FTimeMode == tmWeek ? StartOfTheWeek(FStartDate) : GetTruncStart(FStartDate, FTimeMode);
    if (!FUseFixScrollRange) {
        if (FStartDate < FScrollRangeStart)
            FScrollRangeStart = FStartDate;
        if (FStartDate > FScrollRangeEnd)
            FScrollRangeEnd = FStartDate;
    }
    FStartDate = CheckHardBorders(FStartDate);
    PositionGanttScrollBar();
    OwnerUpdate();
}

void TVantrelView::SetProtStartDate(TDateTime Value)
{
    FStartDate = CheckHardBorders(Value);
}

void TVantrelView::SetTimeMode(TVantrelTimeMode Value)
{
    if (Value > tmYear)
        Value = tmYear;
    ClearTimeScaleUnits();
    FTimeMode = Value;
    // Unlike SetStartDate, a week start in the previous month moves on to the next Monday.
    FStartDate = CheckHardBorders(GetTruncStart(FStartDate, Value));
    if (FOwner && FOwner->TimeScales()) {
        TGanttTimeScales* scales = FOwner->TimeScales();
        for (int i = 0; i < scales->Count(); ++i)
            scales->Items(i)->ShiftVisibleTimeMode(Value);
    }
    OwnerUpdate();
    UpdateGanttScrollRange();
    PositionGanttScrollBar();
}

void TVantrelView::SetGanttCellWidth(std::int32_t Value)
{
    // A unit narrower than one pixel would leave no pixel to any date (and divide by zero).
    FGanttCellWidth = std::max<std::int32_t>(Value, 1);
    ClearTimeScaleUnits();
    UpdateGanttScrollRange();
    OwnerUpdate();
}

void TVantrelView::SetScrollRangeStart(TDateTime Value)
{
    FScrollRangeStart = CheckHardBorders(Value);
    UpdateGanttScrollRange();
}

void TVantrelView::SetScrollRangeEnd(TDateTime Value)
{
    FScrollRangeEnd = CheckHardBorders(Value);
    UpdateGanttScrollRange();
}

void TVantrelView::SetShowTimeScaleUnder(bool Value)
{
    FShowTimeScaleAtBottom = Value;
    OwnerUpdate();
}

// ---------------------------------------------------------------------------------------------
// Units

TDateTime TVantrelView::GetNextTime(TDateTime ADateTime, TVantrelTimeMode ATimeMode) const
{
    int year = 0;
    int month = 0;
    int day = 0;
    switch (ATimeMode) {
    case tmHour: return ShiftMilliseconds(ADateTime, kHourMs);
    case tmDay: return ShiftMilliseconds(ADateTime, MSecsPerDay);
    case tmWeek: return ShiftMilliseconds(ADateTime, 7 * MSecsPerDay);
    default: break;
    }
    DecodeDate(ADateTime, year, month, day);
    switch (ATimeMode) {
    case tmMonth: return month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
    case tmQuarter: return month + 3 > 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 3, 1);
    default: return EncodeDate(year + 1, 1, 1);
    }
}

TDateTime TVantrelView::GetPrevTime(TDateTime ADateTime, TVantrelTimeMode ATimeMode) const
{
    int year = 0;
    int month = 0;
    int day = 0;
    switch (ATimeMode) {
    case tmHour: return ShiftMilliseconds(ADateTime, -kHourMs);
    case tmDay: return ShiftMilliseconds(ADateTime, -MSecsPerDay);
    case tmWeek: return ShiftMilliseconds(ADateTime, -7 * MSecsPerDay);
    default: break;
    }
    DecodeDate(ADateTime, year, month, day);
    switch (ATimeMode) {
    case tmMonth: return month == 1 ? EncodeDate(year - 1, 12, 1) : EncodeDate(year, month - 1, 1);
    case tmQuarter: return month - 3 < 1 ? EncodeDate(year - 1, 10, 1) : EncodeDate(year, month - 3, 1);
    default: return EncodeDate(year - 1, 1, 1);
    }
}

TDateTime TVantrelView::GetTruncStart(TDateTime ADateTime, TVantrelTimeMode ATimeMode) const
{
    switch (ATimeMode) {
    case tmHour: return StartOfTheHour(ADateTime);
    case tmDay: return DateOf(ADateTime);
    case tmWeek: {
        const TDateTime monday = StartOfTheWeek(ADateTime);
        return MonthOf(monday) != MonthOf(ADateTime) ? monday + 7 : monday;
    }
    case tmMonth: return StartOfTheMonth(ADateTime);
    case tmQuarter: return StartOfTheQuarter(ADateTime);
    default: return StartOfTheYear(ADateTime);
    }
}

double TVantrelView::TimeInUnit(TDateTime AValue) const
{
    switch (FTimeMode) {
    case tmHour: return 1.0 / 24.0;
    case tmDay: return 1.0;
    case tmWeek: return 7.0;
    case tmMonth: return DaysInMonth(AValue);
    case tmQuarter: return DaysInQuarter(AValue);
    default: return DaysInAYear(YearOf(AValue));
    }
}

double TVantrelView::DurationTimeMode() const
{
    switch (FTimeMode) {
    case tmHour: return 1.0 / 24.0;
    case tmDay: return 1.0;
    case tmWeek: return 7.0;
    case tmMonth: return 31.0;
    case tmQuarter: return 91.0;
    default: return 365.0;
    }
}

// ---------------------------------------------------------------------------------------------
// Dates and x positions

TDateTime TVantrelView::GetDate(int AX) const
{
    // At or left of the edge the start date, also when it is day 0 (whose previous unit would
    // lie before the axis).
    if (AX <= 0)
        return FStartDate;
    const int W = FGanttCellWidth;
    // Whole units up to the x or the table's right edge; beyond it the last unit is extrapolated.
    const int reach = std::min(TableWidth(), AX);
    const std::int64_t units = reach > 0 ? (static_cast<std::int64_t>(reach) + W - 1) / W : 0;
    const TDateTime d = TTimeAxisSteps(FStartDate, FTimeMode).At(units);
    const TDateTime p = GetPrevTime(d);
    const double rest = static_cast<double>(AX) - static_cast<double>(units) * W;
    return p + TimeInUnit(p) * (rest + W) / W;
}

TDateTime TVantrelView::GetDateAbs(int Ax) const
{
    const int left = FOwner ? FOwner->GetTreeWidth() + FOwner->Splitter()->Width() : 0;
    return GetDate(Ax - left);
}

TDateTime TVantrelView::GetEndDate() const
{
    if (!FOwner)
        return GetDateAbs(0);
    // The bar is laid out ScrollBarSize wide at every paint.
    const TGanttScrollBar* vertical = FOwner->VerticalScrollBar();
    const bool barShown = vertical && !vertical->isHidden();
    return GetDateAbs(FOwner->width() - (barShown ? ScrollBarSize : 0));
}

int TVantrelView::GetXFromDate(TDateTime ADateTime, TGetXFromDateResultState& AResultState, int AMaxWidth,
                               TDateTime aStartDate) const
{
    AResultState = rsNoResultLeft;
    const bool limited = AMaxWidth != -1;
    const std::int64_t limit = AMaxWidth == 0 ? TableWidth() : AMaxWidth;
    const int W = FGanttCellWidth;
    const TTimeAxisSteps steps(aStartDate == 0 ? FStartDate : aStartDate, FTimeMode);

    std::int64_t units = steps.StepsForwardTo(ADateTime);
    // The walk stops at the first unit that reaches the limit.
    if (limited)
        units = std::min(units, limit > 0 ? (limit + W - 1) / W : 0);
    std::int64_t x = 0;
    if (units > 0) {
        AResultState = rsValid;
        x = InterpolatedX(units, W, ADateTime, steps.At(units), steps.At(units - 1));
    }
    if (limited && x > limit)
        AResultState = rsNoResultRight;
    return SaturatedInt(x);
}

int TVantrelView::GetXFromDate(TDateTime ADateTime) const
{
    TGetXFromDateResultState state = rsNoResultLeft;
    return GetXFromDate(ADateTime, state, 0, 0);
}

int TVantrelView::GetXFromDate2(TDateTime ADateTime) const
{
    const int W = FGanttCellWidth;
    const TTimeAxisSteps steps(FStartDate, FTimeMode);
    if (ADateTime > FStartDate) {
        const std::int64_t units = steps.StepsForwardTo(ADateTime);
        return SaturatedInt(InterpolatedX(units, W, ADateTime, steps.At(units), steps.At(units - 1)));
    }
    if (ADateTime < FStartDate) {
        const std::int64_t units = steps.StepsBackTo(ADateTime);
        return SaturatedInt(InterpolatedX(-units, W, ADateTime, steps.At(-units), steps.At(-units + 1)));
    }
    return 0;
}

// The scroll bar counts units from the start of the unit that holds the range start, by the same
// steps as the axis. Counted by nominal lengths of 31, 91 and 366 days, a position drifts away
// from the unit it stands for over a long range (a month skipped every few years, two positions
// on one quarter, a range of years that ends early in a year counted one unit short), and weeks
// counted from a range start late in its week map back one short.
TTimeAxisSteps TVantrelView::ScrollSteps() const
{
    // A week starts on its Monday here, as the start date's does.
    const TDateTime origin
        = FTimeMode == tmWeek ? StartOfTheWeek(FScrollRangeStart) : GetTruncStart(FScrollRangeStart, FTimeMode);
    return TTimeAxisSteps(origin, FTimeMode);
}

std::int64_t TVantrelView::ScrollUnitHolding(const TTimeAxisSteps& ASteps, TDateTime ADate)
{
    const std::int64_t steps = ASteps.StepsForwardTo(ADate);
    return steps > 0 && ASteps.At(steps) > ADate ? steps - 1 : steps;
}

int TVantrelView::GanttScrollPosition(TDateTime AStartDate) const
{
    const TTimeAxisSteps steps = ScrollSteps();
    if (!(AStartDate >= steps.Origin()))
        return -1;
    // The nearest unit start; start dates lie on one.
    const std::int64_t unit = ScrollUnitHolding(steps, AStartDate);
    const TDateTime from = steps.At(unit);
    const TDateTime to = steps.At(unit + 1);
    return SaturatedInt(AStartDate - from > to - AStartDate ? unit + 1 : unit);
}

TDateTime TVantrelView::GanttScrollDate(int APosition) const
{
    return ScrollSteps().At(APosition);
}

std::int64_t TVantrelView::GanttScrollUnits() const
{
    return ScrollUnitHolding(ScrollSteps(), FScrollRangeEnd);
}

// ---------------------------------------------------------------------------------------------
// Rows and printing

void TVantrelView::SetSplitterPrint()
{
    if (FOwner)
        FOwner->SetTreeWidth(IndicatorWidthShown() + VisibleColumnsWidth());
}

TDateTime TVantrelView::GetFirstBarStart() const
{
    TDateTime first = 0;
    if (FOwner) {
        ForEachRowInTree(FOwner->Rows(), [&first](const TGanttRow* row) {
            const TDateTime start = row->GetStartDate();
            if (start > 0 && (first == 0 || start < first))
                first = start;
        });
    }
    return first;
}

TDateTime TVantrelView::GetLastBarEnd() const
{
    TDateTime last = 0;
    if (FOwner)
        ForEachRowInTree(FOwner->Rows(), [&last](const TGanttRow* row) { last = std::max(last, row->GetEndDate()); });
    return last;
}

TPoint TVantrelView::GetGraphSize(TDateTime AStartDate, TDateTime AEndDate, bool ATree, bool ATable, bool ALegend) const
{
    if (!FOwner)
        return TPoint();
    const int header = FOwner->GetHeaderHeight();
    const bool pert = FOwner->GraphType() == gtPert;
    std::int64_t y = static_cast<std::int64_t>(header) + DisplayableRowsHeight();
    if (FShowTimeScaleAtBottom)
        y += header;
    if (pert)
        y = std::max<std::int64_t>(y, static_cast<std::int64_t>(header) + PertCanvasSize().Y);
    std::int64_t x = 0;
    if (ATree)
        x = static_cast<std::int64_t>(IndicatorWidthShown()) + VisibleColumnsWidth() + FOwner->Splitter()->Width();
    x += 2 * PrintBorderWidth();
    y += 2 * PrintBorderWidth();

    const TGanttLegend* legend = FOwner->Legend();
    const bool legendShown = ALegend && legend && legend->Visible();
    const TPoint legendSize = legendShown ? legend->GetExtension() : TPoint();
    if (ATable) {
        std::int64_t chart = 0;
        if (pert) {
            chart = std::max<std::int64_t>(FOwner->width() - FOwner->GetTreeWidth() - FOwner->Splitter()->Width(),
                                           static_cast<std::int64_t>(PertCanvasSize().X) + ScrollBarSize);
        } else if (AEndDate > AStartDate) {
            TGetXFromDateResultState state = rsNoResultLeft;
            chart = GetXFromDate(AEndDate, state, -1, AStartDate);
        }
        if (legendShown && legend->Position() == glposBelow)
            chart = std::max<std::int64_t>(chart, legendSize.X);
        x += chart;
    }
    if (legendShown) {
        if (legend->Position() == glposRight) {
            x += legendSize.X;
            y = std::max<std::int64_t>(y, legendSize.Y);
        } else {
            y += legendSize.Y;
        }
    }
    return TPoint(SaturatedInt(x), SaturatedInt(y));
}

int TVantrelView::PP_CountColumnUnits(TDateTime AStartDate, TDateTime AEndDate) const
{
    const TTimeAxisSteps steps(GetTruncStart(AStartDate, FTimeMode), FTimeMode);
    return SaturatedInt(steps.StepsForwardTo(AEndDate));
}

int TVantrelView::PP_GetColumnTotalWidth() const
{
    return IndicatorWidthShown() + VisibleColumnsWidth() + PrintBorderWidth();
}

int TVantrelView::PP_GetRowsTotalHeight() const
{
    int height = DisplayableRowsHeight();
    if (FShowTimeScaleAtBottom && FOwner)
        height += FOwner->GetHeaderHeight();
    return height + PrintBorderWidth();
}

} // namespace vantrel
