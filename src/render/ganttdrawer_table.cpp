/*
 * Paints the chart area in layers: row bands, calendar shading, grid, captions, bars, connections
 * and overlays. The background pass records the shown rows in FShownRows, and the later passes
 * work from that list. One walk over the time axis collects both the base calendar's blocks and
 * the x positions of the vertical lines. Bar rectangles are laid out for the shown rows first and
 * for other rows on demand, with FPlacedRows keeping each row to one layout per paint. The passes
 * share this state, so their order in Draw matters.
 */
#include "render/ganttdrawer_table.h"

#include "control/ganttbarbuttons.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/displayablerows.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/barsetchanges.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "platform/graphutil.h"
#include "platform/rounding.h"
#include "render/ganttbardrawer.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_tree.h"

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

// Stands for "no rectangle": the clip is compared with it to tell whether one is set.
constexpr TRect kNoRect{-1, -1, -1, -1};
/// Hour blocks of a day are 1/23 day wide so that neighbouring hours overlap by a fraction of a
/// pixel and merge into one block.
constexpr double kHourBlockDays = 1.0 / 23.0;
// Upper limit of a milestone's size; a lower row makes it smaller.
constexpr int kMilestoneSize = 16;
constexpr TColor kRowDragLineColor = RGB(111, 111, 111);

/// How far from the time-axis origin a bar is placed at most: far beyond any target and far
/// within int, so that offsets and sizes added later cannot overflow.
constexpr int kBarReach = 1 << 28;

/// x of a date on the time axis, held within the reach.
int AxisX(const TVantrelView* AView, TDateTime ADate)
{
    return std::clamp(AView->GetXFromDate2(ADate), -kBarReach, kBarReach);
}

// Drops minutes and seconds: a date of 3.52, which is about 12:29, becomes 3 + 12 / 24 = 3.5.
TDateTime WholeHour(TDateTime ADate)
{
    return DateOf(ADate) + HourOf(ADate) / 24.0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Paint

void TTableDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    (void)APrint; // the drawer's own printing flag decides, as for every layer of the chart area
    const bool printing = FGanttDrawer->Printing();
    const int shiftPX = FGanttDrawer->SMOOTHSCROLLOFFSET();
    const TRect clip = FGanttDrawer->GetClipRect();
    // Without a clip the area's own edges take the place of the clip's, so the bounds below hold
    // in both cases.
    const bool clipped = clip != kNoRect;
    const int clipRight = clipped ? clip.Right : ARect.Right;
    const int clipBottom = clipped ? clip.Bottom : ARect.Bottom;
    TGanttOptionsView* ov = FOwner->OptionsView();

    ACanvas.Pen().SetColor(ov->GridLineColor());
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);

    // The block and line lists are emptied before the passes that fill them; otherwise blocks of
    // the last paint would be drawn again.
    PrepareExceptionsDrawInfo();
    PrepareVertLinePosInfo();
    // The clip is handed on for printing alone. On screen the rows are walked from the top row
    // even if just a part of the area is being repainted.
    DrawRowBackgrounds(ACanvas, ARect, clipped && printing ? clip : kNoRect);

    const int rightBound = std::min(ARect.Right, clipRight);
    // The order of these four steps matters. Base blocks are filled before DrawRowShading, which
    // paints over them in rows that do not use the base calendar, and the row blocks come last so
    // that this repainting does not cover them.
    DrawBaseShading(ACanvas, ARect, rightBound);
    FillBlocks(ACanvas, false);
    DrawRowShading(ACanvas, ARect, rightBound);
    FillBlocks(ACanvas, true);
    DrawGrid(ACanvas, ARect, clipBottom);
    DrawExceptionCaptions(ACanvas);

    // RowBand measures from FTableTop, so it is set before any bar is laid out; rows laid out
    // later in the paint, while bars are drawn, use it too.
    FTableTop = ARect.Top;
    SetUp_BarRects();
    if (!printing)
        DrawDateLines(ACanvas, ARect, shiftPX);
    // Operation bars are drawn in a second pass after the connections, so they lie over the lines
    // while the ordinary bars lie under them.
    DrawBars(ACanvas, ARect, false, shiftPX);
    FGanttDrawer->DrawRowDragLine(ACanvas, false, true);
    TGanttDataController* dc = FOwner->DataController();
    DrawConnections(ACanvas, dc->Connections(), ARect, shiftPX);
    DrawConnections(ACanvas, dc->OpConnections(), ARect, shiftPX);
    FGanttDrawer->DrawDraftConnections(ACanvas, ARect, true, shiftPX);
    DrawBars(ACanvas, ARect, true, shiftPX);
    // The bars being dragged into existence, over every real one.
    for (const auto& draft : FOwner->DraftBars())
        if (draft->Visible())
            FGanttDrawer->DraftBarDrawer()->Draw(&ACanvas, ARect.Left - shiftPX, draft.get());
    if (ov->ShowBarButtons())
        DrawBarButtons(ACanvas, ARect, printing, shiftPX);
    // The selection frame is the user's, not the chart's: it stays off printed pages.
    TGanttRangeSelector* selector = FOwner->VantrelView()->GanttSelectorRect();
    if (selector && selector->Visible() && !printing)
        DrawGanttRangeSelector(ACanvas, ARect);
}

void TTableDrawer::PrepareExceptionsDrawInfo()
{
    // The list keeps its size from paint to paint to save allocations. ExcPtr is the index of the
    // last entry in use, and -1 means none, so loops run up to ExcPtr and not to size().
    if (ExceptionsDrawInfo.size() < 100)
        ExceptionsDrawInfo.resize(100);
    ExcPtr = -1;
}

void TTableDrawer::PrepareVertLinePosInfo()
{
    // Works like the block list, with VertPtr as the index of the last line in use.
    if (VertLinePos.size() < 300)
        VertLinePos.resize(300);
    VertPtr = -1;
}

TColor TTableDrawer::RowBandColor(const TGanttRow* ARow) const
{
    TColor color = ARow->Color();
    // A partly selected row is darkened on screen but not on paper. Colours of 0 or below keep
    // their value.
    if (!FGanttDrawer->Printing() && color > 0 && FOwner->Selection()->SelectedPartial(ARow))
        color = ColorAdjustLuma(color, -20, false);
    return color;
}

void TTableDrawer::DrawRowBackgrounds(TCanvas& ACanvas, const TRect& ARect, const TRect& AClip)
{
    // Starts a new paint: the rows placed last time are forgotten, so their bars are laid out
    // again at the current scroll position.
    FShownRows.clear();
    FPlacedRows.clear();
    FFirstShownIndex = -1;
    FLastShownIndex = -1;
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    // The top row index may name a row that is not displayable, so the paint starts at the next
    // one that is. Ordinals count displayable rows, while indices count visible rows including
    // folded ones.
    FTopOrdinal = rows.OrdinalAtOrAfter(FGanttDrawer->TopRowIndex());
    int firstOrdinal = FTopOrdinal;
    int y = ARect.Top;
    int bottom = ARect.Bottom;
    // A printed page part shows a slice of the whole chart: its rows start at the row under the
    // clip's top edge and end at its bottom edge.
    if (AClip != kNoRect) {
        if (AClip.Top > ARect.Top) {
            // The heights of the skipped rows are added up so that the first row keeps its true
            // place. With rows 20 high and a clip starting 50 below the area, the third row is the
            // first one painted and y starts at 40, above the clip's edge.
            firstOrdinal = rows.FirstExceeding(FTopOrdinal, AClip.Top - ARect.Top);
            y = ARect.Top + static_cast<int>(rows.HeightOf(FTopOrdinal, firstOrdinal));
        }
        bottom = std::min(bottom, AClip.Bottom);
    }
    FFirstShownOrdinal = firstOrdinal;
    // The test uses the row's top, so the last row may reach below the bottom edge.
    for (int ordinal = firstOrdinal; ordinal < rows.Count() && y < bottom; ++ordinal) {
        const int index = rows.IndexAt(ordinal);
        TGanttRow* row = FOwner->GetVisibleGanttRow(index);
        if (!row)
            break;
        const int yn = y + row->Height();
        ACanvas.Brush().SetColor(RowBandColor(row));
        // PlaceRowBars takes the milestone size from this rectangle, and DrawRowDragLine reads
        // from it whether the row was drawn.
        row->FDrawedRectTable = TRect(ARect.Left, y, ARect.Right, yn);
        FGanttDrawer->NoteRowDrawn(row);
        ACanvas.FillRect(row->FDrawedRectTable);
        FShownRows.push_back({row, y, yn});
        if (FFirstShownIndex < 0)
            FFirstShownIndex = index;
        FLastShownIndex = index;
        y = yn;
    }
}

// Calls AVisit with the left and right x and the start and end date of each time unit from the
// view's start to ARightBound. With ARecord it also notes the left edges as grid lines and keeps
// the view's right-most date current, so one walk per paint should record.
template <class Visit>
void TTableDrawer::WalkTimeUnits(const TRect& ARect, int ARightBound, bool ARecord, Visit&& AVisit)
{
    TVantrelView* view = FOwner->VantrelView();
    const int shiftPX = FGanttDrawer->SMOOTHSCROLLOFFSET();
    TDateTime date = view->StartDate();
    int x = ARect.Left - shiftPX;
    TGetXFromDateResultState state = rsValid;
    // A printed page part starts one unit left of the one under its clip's left edge (every
    // unit is a cell wide) instead of walking the units of the pages before it.
    const TRect clip = FGanttDrawer->GetClipRect();
    const int cellWidth = view->GanttCellWidth();
    if (FGanttDrawer->Printing() && clip != kNoRect && cellWidth > 0 && clip.Left > x) {
        // With 30-pixel cells, x at 0 and the clip at 1000, k is 1000 / 30 - 1 = 32. The walk then
        // starts around 960, one unit before the one at 990 that lies under the clip's edge.
        const std::int64_t k = (static_cast<std::int64_t>(clip.Left) - x) / cellWidth - 1;
        if (k > 0) {
            date = TTimeAxisSteps(date, view->TimeMode()).At(k);
            // The position is taken from the date rather than from k * cellWidth, so it agrees
            // with the positions the loop computes.
            x = view->GetXFromDate(date, state, ARect.Width(), 0) + ARect.Left - shiftPX;
        }
    }
    // Set before the loop as well, so the view has a date even if no unit fits.
    if (ARecord)
        view->SetCurrentRightMistVisibleDate(date);
    // A unit is at least a pixel wide once drawn, so the walk never takes more steps than the
    // area has pixels, whatever the cell width (a width of 0 would otherwise never advance).
    int steps = std::max(0, ARightBound - x) + 1;
    while (x < ARightBound && state == rsValid && steps-- > 0) {
        date = WholeHour(date);
        const int left = x;
        if (ARecord)
            view->SetCurrentRightMistVisibleDate(date);
        // The next unit's position also sets the state, so a date the view cannot place ends the
        // walk after the current unit has been visited.
        const TDateTime next = view->GetNextTime(date);
        x = view->GetXFromDate(next, state, ARect.Width(), 0) + ARect.Left - shiftPX;
        AVisit(left, x, date, next);
        if (ARecord) {
            if (VertPtr + 1 >= static_cast<int>(VertLinePos.size()))
                VertLinePos.resize(VertLinePos.size() + 300);
            // Just left edges are stored; the right edge of the last unit has no entry, which
            // DrawExceptionCaptions has to allow for.
            VertLinePos[static_cast<size_t>(++VertPtr)] = left;
        }
        // A next date that does not move forward would repeat the same unit.
        if (!(next > date))
            break;
        date = next;
    }
}

void TTableDrawer::DrawBaseShading(TCanvas& ACanvas, const TRect& ARect, int ARightBound)
{
    TBaseGanttCalendar* calendar = FOwner->BaseCalendar();
    // The walk runs even without a calendar, because it is the one that records the vertical lines
    // for DrawGrid and DrawExceptionCaptions.
    WalkTimeUnits(ARect, ARightBound, true, [&](int left, int right, TDateTime from, TDateTime to) {
        if (calendar)
            GetCalendarExceptions(ACanvas, calendar, 0, ARect, left, right, ARect.Top, ARect.Bottom, from, to, true);
    });
}

void TTableDrawer::DrawRowShading(TCanvas& ACanvas, const TRect& ARect, int ARightBound)
{
    // Rows sharing a calendar share its blocks: the calendar is walked once per paint and the
    // later rows copy the first row's blocks at their own height.
    struct TCalendarBlocks {
        // First and Last are inclusive indices into ExceptionsDrawInfo. A calendar without blocks
        // ends up with Last one below First, for instance 12 and 11, and the copying loop then
        // does nothing.
        int First;
        int Last;
        int Top;
    };
    // Keyed by the calendar object and local to this paint, since the stored indices mean nothing
    // once ExcPtr is reset.
    std::unordered_map<const TBaseGanttCalendar*, TCalendarBlocks> walked;
    for (const TShownRow& shown : FShownRows) {
        TGanttRowCalendar* calendar = shown.Row->RowCalendar();
        if (!calendar)
            continue;
        if (!calendar->UseBaseCalendar()) {
            // The row shows its own calendar only: its band loses the base calendar's shading.
            ACanvas.Brush().SetStyle(bsSolid);
            ACanvas.Brush().SetColor(RowBandColor(shown.Row));
            ACanvas.FillRect(TRect(ARect.Left, shown.Top, ARect.Right, shown.Bottom));
        }
        const auto found = walked.find(calendar);
        if (found != walked.end()) {
            const TCalendarBlocks blocks = found->second;
            for (int i = blocks.First; i <= blocks.Last; ++i) {
                // Copied by value, because CheckAddExceptionDrawInfo may enlarge the list and move
                // its elements while this entry is still being read.
                const TExceptionDrawInfoElement e = ExceptionsDrawInfo[static_cast<size_t>(i)];
                CheckAddExceptionDrawInfo(TRect(e.ARect.Left, shown.Top, e.ARect.Right, shown.Bottom), e.AColor,
                                          e.ACaption, e.AEx_weakref, true);
            }
            continue;
        }
        // Taken before the walk, so that First and the ExcPtr reached afterwards enclose the
        // blocks this calendar added.
        const int first = ExcPtr + 1;
        WalkTimeUnits(ARect, ARightBound, false, [&](int left, int right, TDateTime from, TDateTime to) {
            GetCalendarExceptions(ACanvas, calendar, 0, ARect, left, right, shown.Top, shown.Bottom, from, to, false);
        });
        walked.emplace(calendar, TCalendarBlocks{first, ExcPtr, shown.Top});
    }
}

void TTableDrawer::FillBlocks(TCanvas& ACanvas, bool ARowBlocks)
{
    ACanvas.Brush().SetStyle(bsSolid);
    // Base and row blocks share one list, so the entries of the other kind are passed over; the
    // base blocks are stored first.
    for (int i = 0; i <= ExcPtr; ++i) {
        const TExceptionDrawInfoElement& e = ExceptionsDrawInfo[static_cast<size_t>(i)];
        if (e.RowEx != ARowBlocks)
            continue;
        ACanvas.Brush().SetColor(e.AColor);
        ACanvas.FillRect(e.ARect);
    }
}

void TTableDrawer::DrawGrid(TCanvas& ACanvas, const TRect& ARect, int AClipBottom)
{
    TGanttOptionsView* ov = FOwner->OptionsView();
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    // The x positions come from the recording walk in DrawBaseShading; if that has not run,
    // VertPtr is -1 and no line is drawn.
    if (ov->ShowVerticalGridLines()) {
        ACanvas.Pen().SetColor(ov->GridLineColor());
        for (int i = 0; i <= VertPtr; ++i) {
            const int x = VertLinePos[static_cast<size_t>(i)];
            ACanvas.MoveTo(x, ARect.Top);
            ACanvas.LineTo(x, ARect.Bottom);
        }
    }
    TProgressBarView* progress = FOwner->VantrelView()->ProgressBarView();
    const bool splitLine = progress->ShowProgressBars() && progress->ShowGridProgressSplitLine();
    // The border line tops the chart's first row, not the first row a page part shows.
    bool first = FFirstShownOrdinal == FTopOrdinal;
    for (const TShownRow& shown : FShownRows) {
        if (shown.Top >= AClipBottom)
            break;
        // Each row draws its top line and leaves the bottom one to the row below it. The last row
        // has no such neighbour, so its bottom line is added after the loop.
        ACanvas.Pen().SetColor(first ? ov->GridLineBorderColor() : ov->GridLineColor());
        first = false;
        ACanvas.MoveTo(ARect.Left, shown.Top);
        ACanvas.LineTo(ARect.Right, shown.Top);
        if (splitLine) {
            int top = shown.Top;
            int bottom = shown.Bottom;
            const int y = progress->GetProgressBarBoundingY(top, bottom);
            ACanvas.Pen().SetColor(ov->GridProgressSplitLineColor());
            ACanvas.MoveTo(ARect.Left, y);
            ACanvas.LineTo(ARect.Right, y);
        }
    }
    if (!FShownRows.empty()) {
        ACanvas.Pen().SetColor(ov->GridLineBorderColor());
        const int bottom = FShownRows.back().Bottom;
        ACanvas.MoveTo(ARect.Left, bottom);
        ACanvas.LineTo(ARect.Right, bottom);
    }
}

// Writes the base calendar's captions turned by 90 degrees, in two passes. The first puts a
// caption into each time unit that a block covers fully, so a block over three units shows it
// three times. The second gives one caption to blocks that got none, such as those narrower than a
// unit. Row blocks get no captions.
void TTableDrawer::DrawExceptionCaptions(TCanvas& ACanvas)
{
    const int cellWidth = FOwner->VantrelView()->GanttCellWidth();
    FGanttDrawer->SetScaledFontSize(ACanvas, QStringLiteral("AyW"), 20000, cellWidth - 2, 20);
    ACanvas.Font().SetStyle(TFontStyles());
    // Takes name, colour and style from the exception but not the size, which has been scaled to
    // the space available.
    const auto applyFont = [&ACanvas](const TBaseDateEx* AEx) {
        ACanvas.Font().SetName(AEx->Font().Name());
        ACanvas.Font().SetColor(AEx->Font().Color());
        ACanvas.Font().SetStyle(AEx->Font().Style());
    };
    const auto captionShown = [](const TExceptionDrawInfoElement& e) {
        return !e.RowEx && !e.ACaption.isEmpty() && e.AEx_weakref && e.AEx_weakref->ShowCaption();
    };
    // Captions are drawn on a clear brush: the block's fill stays visible behind them.
    ACanvas.Brush().SetStyle(bsClear);
    // A unit needs two neighbouring edges, so the last recorded unit is not handled here; a block
    // lying in it can still get its caption in the second pass.
    if (VertPtr > 1) {
        for (int s = 1; s <= VertPtr; ++s) {
            const int unitLeft = VertLinePos[static_cast<size_t>(s - 1)];
            const int unitRight = VertLinePos[static_cast<size_t>(s)];
            for (int i = 0; i <= ExcPtr; ++i) {
                TExceptionDrawInfoElement& e = ExceptionsDrawInfo[static_cast<size_t>(i)];
                if (!captionShown(e) || e.ARect.Left > unitLeft || e.ARect.Right < unitRight)
                    continue;
                // Keeps the second pass from writing the same caption again.
                e.Drawn = true;
                applyFont(e.AEx_weakref);
                const int unitWidth = unitRight - unitLeft;
                // Turned text swaps its measures: its height counts across the unit and its width
                // along the block. For a unit from 100 to 140 and text 12 high, x is 20 + 100 - 2
                // - 6 = 112. For a block 400 high ending at 400 and text 100 wide, y is 400 - 150
                // = 250.
                const int x = unitWidth / 2 + unitLeft - 2 - ACanvas.TextHeight(QStringLiteral("A")) / 2;
                const int y = e.ARect.Bottom - (e.ARect.Height() - ACanvas.TextWidth(e.ACaption)) / 2;
                TextOutOriented(ACanvas, x, y, e.ACaption, 90);
                // One caption per unit: the first matching block wins, and others over the same
                // unit would be written on top of it.
                break;
            }
        }
    }
    ACanvas.Font().SetStyle(TFontStyles());
    for (int i = 0; i <= ExcPtr; ++i) {
        TExceptionDrawInfoElement& e = ExceptionsDrawInfo[static_cast<size_t>(i)];
        // Blocks up to 8 pixels wide stay without a caption.
        if (e.Drawn || !captionShown(e) || e.ARect.Width() <= 8)
            continue;
        applyFont(e.AEx_weakref);
        // Scaled after the exception's font is applied, so the width is measured with the font
        // that will be drawn.
        FGanttDrawer->SetScaledFontSize(ACanvas, QStringLiteral("AyW"), 20000, e.ARect.Width(), 10);
        const int x = e.ARect.Width() / 2 + e.ARect.Left - 2 - ACanvas.TextHeight(e.ACaption) / 2;
        const int y = e.ARect.Bottom - (e.ARect.Height() - ACanvas.TextWidth(e.ACaption)) / 2;
        TextOutOriented(ACanvas, x, y, e.ACaption, 90);
    }
    ACanvas.Brush().SetStyle(bsSolid);
}

void TTableDrawer::GetCalendarExceptions(TCanvas& ACanvas, TBaseGanttCalendar* ACalendar, int AOffset,
                                         const TRect& ARect, int AXStart, int AXEnd, int AYStart, int AYEnd,
                                         TDateTime ADateFrom, TDateTime ADateTo, bool AIsBaseCalendar)
{
    (void)ACanvas;
    (void)AOffset;
    (void)ARect;
    (void)AXEnd;
    // An empty or reversed span is refused here, since xOf divides by it.
    if (!ACalendar || !(ADateTo > ADateFrom))
        return;
    const double span = ADateTo - ADateFrom;
    const int cellWidth = FOwner->VantrelView()->GanttCellWidth();
    const auto xOf = [&](TDateTime t) {
        // Places a time within the unit in proportion to the cell width. For a one-day unit at x
        // 100 with a cell 24 wide, noon lands at 100 + 0.5 * 24 = 112.
        return static_cast<int>(Round(AXStart + (t - ADateFrom) / span * cellWidth));
    };
    // Hours without a visible exception add nothing and so leave a gap, which keeps the blocks on
    // either side of it apart.
    const auto add = [&](TBaseDateException* ex, TDateTime hourStart, double length) {
        if (!ex || !ex->Visible())
            return;
        CheckAddExceptionDrawInfo(TRect(xOf(hourStart), AYStart, xOf(hourStart + length), AYEnd), ex->Color(),
                                  ex->GetCaption(hourStart), ex, !AIsBaseCalendar);
    };
    // The time mode sets how finely the calendar is asked: once per unit for hours, and hour by
    // hour for days, weeks and months. Quarters and years get no shading.
    switch (FOwner->VantrelView()->TimeMode()) {
    case tmHour: {
        const TDateTime hourStart = WholeHour(ADateFrom);
        add(ACalendar->GetException(DateOf(hourStart), HourOf(hourStart)), hourStart, 1.0 / 24.0);
        break;
    }
    case tmDay:
    case tmWeek:
    case tmMonth:
        for (TDateTime day = DateOf(ADateFrom); day < ADateTo; day = IncDay(day)) {
            // Spares the hourly lookups on ordinary days: a month of 31 days would otherwise need
            // 744 of them for one unit.
            if (!ACalendar->DayHasException(day))
                continue;
            for (int hour = 0; hour < 24; ++hour)
                add(ACalendar->GetException(day, hour), day + hour / 24.0, kHourBlockDays);
        }
        break;
    case tmQuarter:
    case tmYear:
    default: break;
    }
}

void TTableDrawer::CheckAddExceptionDrawInfo(const TRect& ARect, TColor AColor, const QString& ALabel,
                                             const TBaseDateEx* AExRef, bool ARowException)
{
    // Joins a block to the previous one if they touch and agree in colour, caption, height and
    // kind: hours at 108 to 109 and 109 to 110 become one block from 108 to 110. Only the last
    // entry is compared, so blocks have to arrive from left to right.
    if (ExcPtr >= 0) {
        TExceptionDrawInfoElement& last = ExceptionsDrawInfo[static_cast<size_t>(ExcPtr)];
        if (last.ARect.Right >= ARect.Left && last.AColor == AColor && last.ACaption == ALabel &&
            last.ARect.Top == ARect.Top && last.ARect.Bottom == ARect.Bottom && last.RowEx == ARowException) {
            last.ARect.Right = ARect.Right;
            return;
        }
    }
    // Growing may move the elements, so callers must not hold a reference into the list across
    // this call.
    if (ExcPtr + 1 >= static_cast<int>(ExceptionsDrawInfo.size()))
        ExceptionsDrawInfo.resize(ExceptionsDrawInfo.size() + 100);
    // The whole entry is replaced, which also clears the Drawn mark that a reused slot may carry
    // from an earlier paint.
    ExceptionsDrawInfo[static_cast<size_t>(++ExcPtr)] = {ARect, AColor, ALabel, false, AExRef, ARowException};
}

// ---------------------------------------------------------------------------------------------
// Bar layout

void TTableDrawer::SetUp_BarRects()
{
    // The rows shown and the folded rows between them are laid out now; any other row is laid
    // out when something asks for it (a connection's far end), so that a paint costs what it
    // shows and not the whole chart.
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    // Height of the rows scrolled off above the top row; RowBand subtracts it. It is set even if
    // no row is shown, because rows can still be laid out on demand.
    FLayoutShift = rows.HeightOf(0, FTopOrdinal);
    if (FShownRows.empty())
        return;
    size_t next = 0;
    // Goes through the visible indices, which include folded rows, while next moves along
    // FShownRows in step. A row that matches takes its recorded band; the others go through
    // SetUp_RowBarRects.
    for (int index = FFirstShownIndex; index <= FLastShownIndex; ++index) {
        TGanttRow* row = FOwner->GetVisibleGanttRow(index);
        if (!row || !row->Visible())
            continue;
        if (next < FShownRows.size() && FShownRows[next].Row == row) {
            PlaceRowBars(row, FShownRows[next].Top, FShownRows[next].Bottom, true);
            ++next;
        } else {
            SetUp_RowBarRects(row);
        }
    }
    // The rows folded under the last row shown follow it: their bars take its band, hidden, and
    // keep no rectangle of a paint that showed them.
    const int nextOrdinal = rows.OrdinalAtOrAfter(FLastShownIndex) + 1;
    // The folded rows end just before the next displayable row, or at the end of the list when
    // there is none.
    const int end = nextOrdinal < rows.Count() ? rows.IndexAt(nextOrdinal) : FOwner->VisibleRowCount();
    for (int index = FLastShownIndex + 1; index < end; ++index)
        SetUp_RowBarRects(FOwner->GetVisibleGanttRow(index));
}

// Computes where a displayable row lies, shown or not, and returns false with ATop and ABottom
// untouched when the row has no band of its own.
bool TTableDrawer::RowBand(const TGanttRow* ARow, int& ATop, int& ABottom) const
{
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    const int index = ARow->VisibleIndex();
    // The index stored in the row is trusted only if the list has this same row there.
    if (FOwner->GetVisibleGanttRow(index) != ARow)
        return false;
    const int ordinal = rows.OrdinalAtOrAfter(index);
    // OrdinalAtOrAfter moves on to the next displayable row for a folded one, so a different index
    // means that this row has no band.
    if (rows.IndexAt(ordinal) != index)
        return false;
    // With the table at 60, 500 pixels of rows before this one and 400 scrolled off, the top is 60
    // + 500 - 400 = 160. Rows above the area come out below FTableTop's value. The sum is made in
    // 64 bits and held to half the int range, which leaves room for adding the height.
    const std::int64_t top = FTableTop + rows.HeightOf(0, ordinal) - FLayoutShift;
    const std::int64_t limit = std::numeric_limits<int>::max() / 2;
    ATop = static_cast<int>(std::clamp<std::int64_t>(top, -limit, limit));
    ABottom = ATop + ARow->Height();
    return true;
}

void TTableDrawer::SetUp_RowBarRects(TGanttRow* ARow)
{
    // A row placed earlier in this paint is left alone, so this can be called repeatedly at little
    // cost; null and invisible rows are accepted and ignored.
    if (!ARow || !ARow->Visible() || FPlacedRows.count(ARow))
        return;
    int top = -1;
    int bottom = -1;
    if (RowBand(ARow, top, bottom)) {
        PlaceRowBars(ARow, top, bottom, true);
        return;
    }
    if (!ARow->Folded())
        return;
    // A folded row's bars sit on its nearest unfolded ancestor and count as not shown.
    TGanttRow* ancestor = ARow->Parent();
    while (ancestor && ancestor->Folded())
        ancestor = ancestor->Parent();
    // If no unfolded ancestor has a band, the bars get -1 for top and bottom.
    if (ancestor && !RowBand(ancestor, top, bottom)) {
        top = -1;
        bottom = -1;
    }
    PlaceRowBars(ARow, top, bottom, false);
}

void TTableDrawer::PlaceRowBars(TGanttRow* ARow, int ATop, int ABottom, bool AVisible)
{
    FPlacedRows.insert(ARow);
    TVantrelView* view = FOwner->VantrelView();
    const auto place = [&](TGanttBaseBar* bar) {
        // The x values count from the origin of the time axis and not from the area; drawing adds
        // ARect.Left less the scroll shift. The y values are already canvas positions.
        bar->DrawBarInfo.ARect = TRect(AxisX(view, bar->StartDate()), ATop, AxisX(view, bar->GetEndDate()), ABottom);
        bar->DrawBarInfo.AVisible = AVisible;
    };
    // For a hidden row the ordinary bars just get a rectangle marked as not visible; operation
    // bars and the finer sizing by bar type are skipped.
    if (!AVisible) {
        for (TGanttBaseBar* bar : ARow->Bars())
            place(bar);
        return;
    }
    // The milestone follows the band the background pass painted: 0 for a row not painted.
    const TRect& painted = ARow->FDrawedRectTable;
    // Must be read before Top and Bottom are overwritten below. A painted row 12 high gives a
    // milestone size of 12, one 40 high gives 16.
    const int paintedHeight = painted.Left == -1 ? 0 : painted.Height();
    const int milestoneSize = std::min(paintedHeight, kMilestoneSize);
    // Left and Right are not touched, so a row that was laid out but not painted keeps Left at -1
    // and DrawRowDragLine still takes it as not drawn.
    ARow->FDrawedRectTable.Top = ATop;
    ARow->FDrawedRectTable.Bottom = ABottom;
    FGanttDrawer->NoteRowDrawn(ARow);
    for (TGanttBaseBar* bar : ARow->Bars()) {
        place(bar);
        RefineBarRect(bar, milestoneSize);
    }
    for (TGanttBaseBar* bar : ARow->OpBars()) {
        place(bar);
        RefineBarRect(bar, milestoneSize);
    }
}

void TTableDrawer::RefineBarRect(TGanttBaseBar* ABar, int AMilestoneSize) const
{
    // A reference, so the changes below narrow the full row band that PlaceRowBars has just
    // stored.
    TRect& r = ABar->DrawBarInfo.ARect;
    TProgressBarView* progress = FOwner->VantrelView()->ProgressBarView();
    switch (ABar->BarType()) {
    case btTaskBar: progress->GetTaskBarBounding(r.Top, r.Bottom, ABar->Height()); break;
    case btProgressBar: progress->GetProgressBarBounding(r.Top, r.Bottom, ABar->Height()); break;
    case btMileStoneBar:
        // When snapping to days, the milestone is centred on the middle of its day: with noon at
        // 112 and a size of 16 it runs from 104 to 120. Otherwise it begins at its start date.
        if (FOwner->OptionsSchedule()->SnapToTime() == sttDays)
            r.Left = AxisX(FOwner->VantrelView(), ABar->StartDate() + 0.5) - AMilestoneSize / 2;
        r.Right = r.Left + AMilestoneSize;
        break;
    case btTextBar:
    case btImageBar:
        // Bottom is derived from the moved Top, so the offset shifts the bar without changing its
        // height, and the bar may reach beyond its row.
        r.Top = r.Top + ABar->VerticalRowOffset();
        r.Bottom = r.Top + ABar->Height();
        if (ABar->WidthMode() == bwmByWidth)
            r.Right = r.Left + ABar->BarWidth();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Bars, buttons, the range selector

void TTableDrawer::DrawRowBars(TCanvas& ACanvas, const TRect& ARect, TGanttRow* ARow, bool AOpBars, int shiftPX,
                               bool AAboveOnly)
{
    const bool printing = FGanttDrawer->Printing();
    const bool showProgress = FOwner->VantrelView()->ProgressBarView()->ShowProgressBars();
    const int leftZero = ARect.Left - shiftPX;
    const auto draw = [&](TGanttBaseBar* bar) {
        // An operation bar is drawn if at least one of these three flags is set.
        if (AOpBars && !(bar->OpActive() || bar->ShowAsChildOfSummary() || bar->OpActiveConn()))
            return;
        if (bar->BarType() == btProgressBar && !showProgress)
            return;
        // A bar may leave clips behind when it returns; going back to the depth noted here keeps
        // them from cutting off the next bar.
        const int depth = FGanttDrawer->ClipDepth();
        bar->Draw(&ACanvas, ARect, leftZero, printing);
        FGanttDrawer->RestoreClipDepth(ACanvas, depth);
    };
    const std::vector<TGanttBaseBar*>& bars = AOpBars ? ARow->OpBars() : ARow->Bars();
    // Used for rows above the first shown one: of their bars, just the row-spanning kinds whose
    // bottom edge passes the area's top can be seen.
    if (AAboveOnly) {
        for (TGanttBaseBar* bar : bars)
            if (btNonScheduleBars.Contains(bar->BarType()) && bar->DrawBarInfo.ARect.Bottom > ARect.Top)
                draw(bar);
        return;
    }
    // Two passes over the same bars put the shadow kinds underneath, whatever their order in the
    // list.
    for (TGanttBaseBar* bar : bars)
        if (btShadowBars.Contains(bar->BarType()))
            draw(bar);
    for (TGanttBaseBar* bar : bars)
        if (!btShadowBars.Contains(bar->BarType()))
            draw(bar);
}

bool TTableDrawer::AnySpanningBars()
{
    // The answer is kept until the change count moves, so repeated paints of an unchanged chart do
    // not search all its rows.
    if (FSpanningBarsStamp == BarSetChangeCount())
        return FAnySpanningBars;
    FSpanningBarsStamp = BarSetChangeCount();
    // With no live spanning bar there is nothing to find. A count above zero does not settle the
    // matter, so the rows are searched.
    if (LiveSpanningBarCount() == 0) {
        FAnySpanningBars = false;
        return false;
    }
    const auto spans = [](const std::vector<TGanttBaseBar*>& ABars) {
        return std::any_of(ABars.begin(), ABars.end(),
                           [](const TGanttBaseBar* b) { return btNonScheduleBars.Contains(b->BarType()); });
    };
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    FAnySpanningBars = std::any_of(rows.begin(), rows.end(),
                                   [&](const TGanttRow* row) { return spans(row->Bars()) || spans(row->OpBars()); });
    return FAnySpanningBars;
}

void TTableDrawer::DrawBars(TCanvas& ACanvas, const TRect& ARect, bool AOpBars, int shiftPX)
{
    // Rows above the top row: only bars that span rows can reach into the area.
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    // Starting at -1 skips the loop altogether, which spares a chart without spanning bars the
    // walk over the rows above. On a printed page part, rows between the top row and the first
    // shown one count as above too.
    const int firstAbove = AnySpanningBars() ? FFirstShownOrdinal - 1 : -1;
    for (int ordinal = firstAbove; ordinal >= 0; --ordinal) {
        TGanttRow* row = FOwner->GetVisibleGanttRow(rows.IndexAt(ordinal));
        if (!row)
            continue;
        const std::vector<TGanttBaseBar*>& bars = AOpBars ? row->OpBars() : row->Bars();
        if (std::none_of(bars.begin(), bars.end(),
                         [](const TGanttBaseBar* b) { return btNonScheduleBars.Contains(b->BarType()); }))
            continue;
        // Layout waits until a spanning bar is found, since the other rows up here would be placed
        // for nothing.
        SetUp_RowBarRects(row);
        DrawRowBars(ACanvas, ARect, row, AOpBars, shiftPX, true);
    }
    for (const TShownRow& shown : FShownRows)
        DrawRowBars(ACanvas, ARect, shown.Row, AOpBars, shiftPX, false);
}

void TTableDrawer::DrawBarButtons(TCanvas& ACanvas, const TRect& ARect, bool APrint, int AOffset)
{
    TBarButtonManager* manager = FOwner->BarButtonManager();
    if (!manager)
        return;
    for (const auto& button : manager->Buttons())
        if (button)
            button->Draw(&ACanvas, ARect, AOffset, APrint);
}

void TTableDrawer::DrawGanttRangeSelector(TCanvas& ACanvas, const TRect& ARect)
{
    TGanttRangeSelector* selector = FOwner->VantrelView()->GanttSelectorRect();
    // A row of -1 or a date of 0 means that this end of the selection is not set.
    if (!selector || selector->StartRow() == -1 || selector->EndRow() == -1 || selector->StartDate() == 0 ||
        selector->EndDate() == 0)
        return;
    // The selection is stored as dragged: it may run upwards or to the left, and its rows may
    // have gone since.
    const TGanttRowList& absolute = FOwner->AbsoluteRows();
    const int rowFrom = std::min(selector->StartRow(), selector->EndRow());
    const int rowTo = std::max(selector->StartRow(), selector->EndRow());
    if (rowFrom < 0 || rowTo >= absolute.Count())
        return;
    // Each call yields both edges of a row; the top is kept from the first row and the bottom from
    // the last.
    int top = 0, unused = 0, bottom = 0;
    FGanttDrawer->TreeDrawer()->GetSelectorYCoords(absolute.Items(rowFrom), top, unused);
    FGanttDrawer->TreeDrawer()->GetSelectorYCoords(absolute.Items(rowTo), unused, bottom);
    TVantrelView* view = FOwner->VantrelView();
    const TDateTime dateFrom = std::min(selector->StartDate(), selector->EndDate());
    const TDateTime dateTo = std::max(selector->StartDate(), selector->EndDate());
    const int left = view->GetXFromDate(dateFrom) + ARect.Left;
    const int right = view->GetXFromDate(dateTo) + ARect.Left;

    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetWidth(2);
    ACanvas.Pen().SetColor(FOwner->OptionsView()->SelectionRangeColor());
    ACanvas.MoveTo(left, top);
    ACanvas.LineTo(right, top);
    ACanvas.LineTo(right, bottom);
    ACanvas.LineTo(left, bottom);
    // The left side is closed when it lies inside the area; a selection that starts further left
    // stays open there.
    if (left > ARect.Left)
        ACanvas.LineTo(left, top - 1);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(clWhite);
    // A thin white line just inside the coloured one; its right and bottom sides are set in by 2
    // pixels to clear the wider pen.
    ACanvas.Polyline({TPoint(left + 1, top + 1), TPoint(right - 2, top + 1), TPoint(right - 2, bottom - 2),
                      TPoint(left + 1, bottom - 2), TPoint(left + 1, top + 1)});
}

// ---------------------------------------------------------------------------------------------
// Row drag marker

void TGanttDrawer::DrawRowDragLine(TCanvas& ACanvas, bool drawATree, bool drawATable)
{
    (void)drawATable;
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    for (int ordinal = rows.OrdinalAtOrAfter(TopRowIndex()); ordinal < rows.Count(); ++ordinal) {
        TGanttRow* row = FOwner->GetVisibleGanttRow(rows.IndexAt(ordinal));
        if (!row)
            break;
        // The tree and the table keep separate rectangles, so the same walk serves whichever of
        // them is being drawn.
        const TRect& r = drawATree ? row->FDrawedRectTree : row->FDrawedRectTable;
        // The rows drawn are the first ones from the top row on; the first one not drawn ends them.
        if (r.Left == -1)
            break;
        if (!row->FRowDraggedHot)
            continue;
        ACanvas.Pen().SetStyle(psSolid);
        ACanvas.Pen().SetColor(kRowDragLineColor);
        ACanvas.Pen().SetWidth(3);
        // The marker lies along the lower edge of the first dragged-over row found, and the search
        // stops there.
        ACanvas.MoveTo(r.Left, r.Bottom);
        ACanvas.LineTo(r.Right, r.Bottom);
        // In the tree the line also gets an upright stroke at its left end, reaching 5 pixels
        // above and below it.
        if (drawATree) {
            ACanvas.MoveTo(r.Left, r.Bottom - 5);
            ACanvas.LineTo(r.Left, r.Bottom + 5);
        }
        ACanvas.Pen().SetWidth(1);
        return;
    }
}

} // namespace vantrel
