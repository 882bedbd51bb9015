#pragma once
// The time axis of the Gantt chart: the unit of one column (hour .. year), the pixel width of a
// unit, the date at the left edge and the scroll range, and the mapping between dates and x
// positions both ways. Every drawer, every mouse operation and the automatic cells read it, for
// every bar on every paint and mouse move, so a date maps to x in constant time in every mode:
// the unit starts are computed, never walked to one by one.
//
// The same unit holds the split of a row into a task band and a progress band, and the record
// in which the time-scale drawer lays out one unit.

#include "foundation/ganttconsts.h"
#include "platform/datetime.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace vantrel {

class TGanttRangeSelector;
class TVantrel;

/// Earliest and latest date the time axis shows (30 Dec 1899 and 21 Dec 2100).
constexpr TDateTime kTimeAxisFirstDate = 0;
constexpr TDateTime kTimeAxisLastDate = 73405;

/// A date held within the time axis' hard borders (not-a-number counts as the first date).
VANTREL_EXPORT TDateTime CheckHardBorders(TDateTime ADate);

/// The unit starts that stepping from an origin reaches, forward as the view's GetNextTime steps
/// and backward as its GetPrevTime steps, each found in constant time: hours, days and weeks
/// are counted in whole milliseconds (so a year of hour steps lands exactly on midnight), months,
/// quarters and years by month arithmetic.
class VANTREL_EXPORT TTimeAxisSteps {
public:
    TTimeAxisSteps(TDateTime AOrigin, TVantrelTimeMode AMode);

    TDateTime Origin() const { return FOrigin; }
    /// The unit start after k steps: forward for k > 0, backward for k < 0, the origin for 0.
    TDateTime At(std::int64_t k) const;
    /// The fewest forward steps after which the unit start reaches or passes the date; 0 when
    /// the date lies at or before the origin.
    std::int64_t StepsForwardTo(TDateTime ADate) const;
    /// The fewest backward steps after which the unit start lies at or before the date; 0 when
    /// the date lies at or after the origin.
    std::int64_t StepsBackTo(TDateTime ADate) const;

private:
    bool FixedLength() const { return FMode <= tmWeek; }
    std::int64_t UnitMilliseconds() const;
    /// Month index (year * 12 + month - 1) of the unit start k steps away, k != 0.
    std::int64_t MonthIndexAt(std::int64_t k) const;
    /// A guess of StepsForwardTo / StepsBackTo, off by at most one or two steps.
    std::int64_t EstimateForward(TDateTime ADate) const;
    std::int64_t EstimateBack(TDateTime ADate) const;

    TDateTime FOrigin;
    TVantrelTimeMode FMode;
    std::int64_t FOriginMs = 0;    // fixed-length modes
    std::int64_t FOriginMonth = 0; // calendar modes: year * 12 + month - 1
};

/// How high the progress band of a row is: a fixed number of pixels or a share of the row.
enum TProgressBarHeightMode : std::uint8_t { pbmFixedHeight, pbmRatioRowHeight };
/// Whether the progress band lies at the top or the bottom of a row.
enum TProgressBarRowAlignment : std::uint8_t { pbaTop, pbaBottom };

/// Splits a row's height into a task band and a progress band for the bar drawers.
class VANTREL_EXPORT TProgressBarView : public TObject {
public:
    explicit TProgressBarView(TVantrel* AOwner);

    TVantrel* Owner() const { return FOwner; }
    bool ShowProgressBars() const { return FShowProgressBars; }
    void SetShowProgressBars(bool AValue) { FShowProgressBars = AValue; }
    TProgressBarHeightMode HeightMode() const { return FHeightMode; }
    void SetHeightMode(TProgressBarHeightMode AValue) { FHeightMode = AValue; }
    /// Pixels of the band in pbmFixedHeight mode.
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t AValue) { FHeight = AValue; }
    /// Percent of the row in pbmRatioRowHeight mode.
    std::int32_t RatioRowHeight() const { return FRatioRowHeight; }
    void SetRatioRowHeight(std::int32_t AValue) { FRatioRowHeight = AValue; }
    TProgressBarRowAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TProgressBarRowAlignment AValue) { FAlignment = AValue; }
    bool ShowGridProgressSplitLine() const { return FShowGridProgressSplitLine; }
    void SetShowGridProgressSplitLine(bool AValue) { FShowGridProgressSplitLine = AValue; }

    /// The progress band of the row band [AResYStart, AResYEnd), with a bar of AProgBarHeight
    /// centred in it unless the view options let progress bars take the whole band.
    void GetProgressBarBounding(int& AResYStart, int& AResYEnd, int AProgBarHeight) const;
    /// The task band of the row band, with a bar of ATaskBarHeight centred in it unless the view
    /// options let task bars take the whole band.
    void GetTaskBarBounding(int& AResYStart, int& AResYEnd, int ATaskBarHeight) const;
    /// The task band without centring; returns the line between the two bands.
    int GetProgressBarBoundingY(int& AResYStart, int& AResYEnd) const;
    /// Whether Y lies in the progress band (ends included); the band goes to the two variables.
    bool HitTestProgress(int Y, int& AResYStart, int& AResYEnd) const;

private:
    /// Height of the progress band of a row band of the given height.
    int BandHeight(int ARowHeight) const;
    void CentreBar(int& AResYStart, int& AResYEnd, int ABarHeight) const;

    TVantrel* FOwner;
    bool FShowProgressBars = true;
    TProgressBarHeightMode FHeightMode = pbmRatioRowHeight;
    std::int32_t FHeight = 5;
    std::int32_t FRatioRowHeight = 30;
    TProgressBarRowAlignment FAlignment = pbaBottom;
    bool FShowGridProgressSplitLine = true;
};

/// One unit of a time-scale band as the time-scale drawer lays it out.
struct TimeScaleDrawElement {
    std::int32_t XLeft = 0;
    std::int32_t XRight = 0;
    QString ACaption;
};

/// The time axis of the Gantt chart.
class VANTREL_EXPORT TVantrelView : public TObject {
public:
    explicit TVantrelView(TVantrel* AOwner);
    ~TVantrelView() override;
    TVantrelView(const TVantrelView&) = delete;
    TVantrelView& operator=(const TVantrelView&) = delete;

    TVantrel* Owner() const { return FOwner; }

    // ---- properties ----
    TVantrelTimeMode TimeMode() const { return FTimeMode; }
    /// Stores the mode, moves the start date to the start of its unit and shifts every time
    /// scale's shown mode by the same number of steps.
    void SetTimeMode(TVantrelTimeMode Value);
    /// Pixels per unit; never below 1.
    std::int32_t GanttCellWidth() const { return FGanttCellWidth; }
    /// Stores the width (at least 1) and forgets the recorded time-scale units.
    void SetGanttCellWidth(std::int32_t Value);
    /// The date at the left edge of the Gantt area.
    TDateTime StartDate() const { return FStartDate; }
    /// Stores the date held in the hard borders (and in a fixed range), moved to the start of
    /// its unit; a range that is not fixed widens to hold it.
    void SetStartDate(TDateTime Value);
    /// Stores the date held in the hard borders and nothing else (animated scrolling).
    void SetProtStartDate(TDateTime Value);
    /// The date at the right edge of the Gantt area.
    TDateTime EndDate() const { return GetEndDate(); }
    TDateTime GetEndDate() const;
    TDateTime ScrollRangeStart() const { return FScrollRangeStart; }
    void SetScrollRangeStart(TDateTime Value);
    TDateTime ScrollRangeEnd() const { return FScrollRangeEnd; }
    void SetScrollRangeEnd(TDateTime Value);
    bool UseFixScrollRange() const { return FUseFixScrollRange; }
    void SetUseFixScrollRange(bool AValue) { FUseFixScrollRange = AValue; }
    bool SmoothScrolling() const { return FSmoothScrolling; }
    void SetSmoothScrolling(bool AValue) { FSmoothScrolling = AValue; }
    bool ShowTimeScaleAtBottom() const { return FShowTimeScaleAtBottom; }
    void SetShowTimeScaleUnder(bool Value);
    void SetShowTimeScaleAtBottom(bool Value) { SetShowTimeScaleUnder(Value); }
    TProgressBarView* ProgressBarView() const { return FProgressBarView.get(); }
    TCreateNewBarType DragNewBarType() const { return FDragNewBarType; }
    void SetDragNewBarType(TCreateNewBarType AValue) { FDragNewBarType = AValue; }
    /// The Gantt area's selection frame.
    TGanttRangeSelector* GanttSelectorRect() const { return FGanttSelectorRect.get(); }

    // ---- units ----
    /// The next unit start after the date in the mode (see TTimeAxisSteps for the rules).
    TDateTime GetNextTime(TDateTime ADateTime, TVantrelTimeMode ATimeMode) const;
    TDateTime GetNextTime(TDateTime ADateTime) const { return GetNextTime(ADateTime, FTimeMode); }
    /// The previous unit start before the date in the mode.
    TDateTime GetPrevTime(TDateTime ADateTime, TVantrelTimeMode ATimeMode) const;
    TDateTime GetPrevTime(TDateTime ADateTime) const { return GetPrevTime(ADateTime, FTimeMode); }
    /// The start of the unit that holds the date; in week mode a Monday of the previous month
    /// gives way to the Monday a week later.
    TDateTime GetTruncStart(TDateTime ADateTime, TVantrelTimeMode ATimeMode) const;
    /// The real length in days of the unit of the view's mode that holds the value.
    double TimeInUnit(TDateTime AValue) const;
    /// The nominal length in days of one unit of the view's mode.
    double DurationTimeMode() const;

    // ---- dates and x positions ----
    /// The date at AX pixels from the left edge of the Gantt area.
    TDateTime GetDate(int AX) const;
    /// The date at an x of the control.
    TDateTime GetDateAbs(int Ax) const;
    /// x of a date counted from aStartDate (StartDate for 0), limited to AMaxWidth (the table
    /// width for 0, no limit for -1); AResultState tells left of, inside or right of the limit.
    int GetXFromDate(TDateTime ADateTime, TGetXFromDateResultState& AResultState, int AMaxWidth, TDateTime aStartDate) const;
    int GetXFromDate(TDateTime ADateTime) const;
    /// x of a date relative to StartDate, negative before it, without limit.
    int GetXFromDate2(TDateTime ADateTime) const;

    /// The Gantt scroll bar's position for a start date: the units from the start of the unit
    /// that holds the range start to the date's nearest unit start; -1 for a date before that.
    int GanttScrollPosition(TDateTime AStartDate) const;
    /// The start date a position of the Gantt scroll bar stands for; GanttScrollPosition maps it
    /// back to the same position, and the next position is the next unit.
    TDateTime GanttScrollDate(int APosition) const;
    /// The whole units in the scroll range: the position of the unit that holds its end (0 for an
    /// end before its start).
    std::int64_t GanttScrollUnits() const;

    // ---- rows and printing ----
    /// The main control's tree width becomes what the indicator and the visible columns need.
    void SetSplitterPrint();
    /// Earliest positive start of any row; 0 when none.
    TDateTime GetFirstBarStart() const;
    /// Latest end of any row; 0 when none.
    TDateTime GetLastBarEnd() const;
    /// The rightmost unit start that the last paint drew.
    TDateTime GetRightMostVisibleDate() const { return FCurrentRightMistVisibleDate; }
    /// Written by the chart-area drawer while it walks the units.
    void SetCurrentRightMistVisibleDate(TDateTime ADate) { FCurrentRightMistVisibleDate = ADate; }
    /// The full pixel size of the chart for printing.
    TPoint GetGraphSize(TDateTime AStartDate, TDateTime AEndDate, bool ATree, bool ATable, bool ALegend) const;
    /// Number of units from the start of AStartDate's unit until a unit start reaches AEndDate.
    int PP_CountColumnUnits(TDateTime AStartDate, TDateTime AEndDate) const;
    /// Indicator, visible columns and print border.
    int PP_GetColumnTotalWidth() const;
    /// Displayable rows, the bottom time scale and the print border.
    int PP_GetRowsTotalHeight() const;

private:
    /// Calendar units from the start of the scroll range's first unit.
    TTimeAxisSteps ScrollSteps() const;
    /// The number of the unit that holds the date; 0 at or before the origin.
    static std::int64_t ScrollUnitHolding(const TTimeAxisSteps& ASteps, TDateTime ADate);
    void ClearTimeScaleUnits() const;
    void OwnerUpdate() const;
    /// Positions the Gantt scroll bar on the start date with its change handler detached.
    void PositionGanttScrollBar() const;
    void UpdateGanttScrollRange() const;
    int TableWidth() const;
    int IndicatorWidthShown() const;
    int VisibleColumnsWidth() const;
    int DisplayableRowsHeight() const;
    int PrintBorderWidth() const;
    TPoint PertCanvasSize() const;

    TVantrel* FOwner;
    TVantrelTimeMode FTimeMode = tmDay;
    std::int32_t FGanttCellWidth = 20;
    TDateTime FStartDate = 0;
    TDateTime FScrollRangeStart = 0;
    TDateTime FScrollRangeEnd = 0;
    bool FUseFixScrollRange = false;
    bool FSmoothScrolling = true;
    bool FShowTimeScaleAtBottom = false;
    std::unique_ptr<TProgressBarView> FProgressBarView;
    TCreateNewBarType FDragNewBarType = nbTaskBar;
    std::unique_ptr<TGanttRangeSelector> FGanttSelectorRect;
    TDateTime FCurrentRightMistVisibleDate = 0;
};

} // namespace vantrel
