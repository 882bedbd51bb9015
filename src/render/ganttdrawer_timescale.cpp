#include "render/ganttdrawer_timescale.h"

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "platform/canvas.h"
#include "platform/graphutil.h"
#include "render/ganttdrawer.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vantrel {

namespace {

/// Room between the chart area's edge and a caption pushed inside it; the edge arrow sits there.
constexpr int kCaptionEdgeGap = 8;
/// Room between a unit's edge and a caption that hugs it.
constexpr int kCaptionUnitGap = 3;
constexpr int kEdgeArrowSize = 3;
/// Starting height of the automatic caption font.
constexpr int kAutoFontStartHeight = 20;

int ClampToInt(std::int64_t AValue)
{
    return static_cast<int>(std::clamp<std::int64_t>(AValue, INT32_MIN / 2, INT32_MAX / 2));
}

} // namespace

TDateTime TTimeScaleDrawer::UnitStart(TDateTime ADate, TVantrelTimeMode ATimeMode)
{
    switch (ATimeMode) {
    case tmHour: return ADate;
    case tmDay: return StartOfTheDay(ADate);
    case tmWeek: return StartOfTheWeek(ADate);
    case tmMonth: return StartOfTheMonth(ADate);
    case tmQuarter: return StartOfTheQuarter(ADate);
    default: return StartOfTheYear(ADate);
    }
}

int TTimeScaleDrawer::XOfDate(TDateTime ADate, int ALeft) const
{
    const std::int64_t x = static_cast<std::int64_t>(FOwner->VantrelView()->GetXFromDate2(ADate)) + ALeft
        - FGanttDrawer->SMOOTHSCROLLOFFSET();
    return ClampToInt(x);
}

void TTimeScaleDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint, bool AReverse)
{
    TCanvasStateSaver saver(ACanvas);
    TGanttTimeScales* scales = FOwner->TimeScales();
    // The band below the rows is drawn with the screen flag even on paper; the drawer's own
    // flag keeps hover shading off the page and bounds its captions by the page.
    const bool printing = APrint || FGanttDrawer->Printing();

    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetMode(pmCopy);

    const int count = scales->Count();
    for (int i = 0; i < count; ++i)
        scales->Items(i)->ClearXpos();

    // The chart area's left edge is the band's own left edge: on screen that is the tree's
    // width plus the splitter, and a page printed without the table starts there too.
    // On screen captions keep clear of the vertical scroll bar at the control's right edge.
    const TCaptionBounds bounds{ARect.Left, printing ? ARect.Right : FOwner->width() - ScrollBarSize};
    const int cellWidth = std::max(1, FOwner->VantrelView()->GanttCellWidth());
    TimeScaleDrawArr.reserve(static_cast<size_t>(ARect.Width() < 1 ? 0 : ARect.Width() / cellWidth + 1));

    const TRect clip = printing ? ACanvas.ClipRect() : ARect;
    const int from = std::max(ARect.Left, clip.Left);
    const int to = std::min(ARect.Right, clip.Right);

    int y2 = ARect.Bottom;
    TGanttTimeScale* lastDrawn = nullptr;
    for (int n = 0; n < count; ++n) {
        TGanttTimeScale* scale = scales->Items(AReverse ? count - 1 - n : n);
        if (!scale->Visible()) {
            scale->SetVisibleTimeUnits(0);
            continue;
        }
        const TRect band(ARect.Left, y2 - scale->Height(), ARect.Right, y2);
        ACanvas.Font().Assign(scale->Font());
        ACanvas.Brush().SetStyle(bsSolid);
        ACanvas.Brush().SetColor(scale->Color());
        ACanvas.FillRect(band);
        if (scale->HotTracked() && !printing && !scale->HotTimeScaleUnitRect().IsEmpty()) {
            ACanvas.Brush().SetColor(FOwner->OptionsView()->ColorHot());
            ACanvas.FillRect(scale->HotTimeScaleUnitRect());
        }

        // On paper only the units on the page are walked (the page's clip); the caption font
        // is still fitted to all of them, so that every page prints it alike.
        const bool bandShows = !printing || (band.Bottom > clip.Top && band.Top < clip.Bottom);
        const int units = WalkUnits(*scale, ARect, band, from, bandShows ? to : from);
        if (scale->FontAutoSize() && units > 0)
            FitFont(ACanvas, *scale, printing ? WholeFontFit(*scale, ARect) : WalkedFontFit());
        DrawUnits(ACanvas, *scale, band, lastDrawn, bounds);

        scale->SetVisibleTimeUnits(units);
        y2 = band.Top;
        lastDrawn = scale;
    }
}

TDateTime TTimeScaleDrawer::FirstUnitAt(TVantrelTimeMode AMode, const TRect& ARect, int AX) const
{
    const TVantrelView* view = FOwner->VantrelView();
    const TDateTime first = UnitStart(view->StartDate(), AMode);
    const std::int64_t x = static_cast<std::int64_t>(AX) - ARect.Left + FGanttDrawer->SMOOTHSCROLLOFFSET();
    const int cellWidth = std::max(1, view->GanttCellWidth());
    if (AX <= ARect.Left || x <= cellWidth)
        return first;
    // The axis places a unit start of its own mode every cell width; the one at or left of the
    // x, and the scale's unit that holds it, start at or left of the x too.
    const TDateTime axisUnit = TTimeAxisSteps(view->StartDate(), view->TimeMode()).At(x / cellWidth - 1);
    TDateTime date = AMode == tmHour ? StartOfTheHour(axisUnit) : UnitStart(axisUnit, AMode);
    // Rounding can put it a step to the right; step back while it is.
    for (int i = 0; i < 4 && date > first && XOfDate(date, ARect.Left) > AX; ++i)
        date = view->GetPrevTime(date, AMode);
    return std::max(date, first);
}

int TTimeScaleDrawer::WalkUnits(TGanttTimeScale& AScale, const TRect& ARect, const TRect& ABand, int AFrom, int ATo)
{
    const TVantrelView* view = FOwner->VantrelView();
    const TVantrelTimeMode mode = AScale.VisibleTimeMode();
    TimeScaleDrawArr.clear();
    if (AFrom >= ATo)
        return 0;

    // The walk starts at the unit that holds the first x shown and steps unit by unit, each x
    // found directly from its date, so it costs the units shown.
    TDateTime date = FirstUnitAt(mode, ARect, AFrom);
    int x = XOfDate(date, ARect.Left);
    int units = 0;
    while (x < ATo) {
        ++units;
        date = StartOfTheHour(date);
        const TDateTime next = view->GetNextTime(date, mode);
        const int nextX = XOfDate(next, ARect.Left);
        AScale.AddTimeScaleUnit(date, TRect(x, ABand.Top, nextX, ABand.Bottom));
        TimeScaleDrawArr.push_back(TimeScaleDrawElement{x, nextX, AScale.GetDateLabel(date, mode)});
        // At the end of the calendar the next unit start stays put; nothing lies beyond it.
        if (!(next > date))
            break;
        date = next;
        x = nextX;
    }
    return units;
}

TTimeScaleDrawer::TFontFit TTimeScaleDrawer::WalkedFontFit() const
{
    TFontFit fit{TimeScaleDrawArr.front().ACaption, TimeScaleDrawArr.front().XRight - TimeScaleDrawArr.front().XLeft};
    for (const TimeScaleDrawElement& unit : TimeScaleDrawArr) {
        if (unit.ACaption.size() > fit.Longest.size())
            fit.Longest = unit.ACaption;
        fit.Narrowest = std::min(fit.Narrowest, unit.XRight - unit.XLeft);
    }
    return fit;
}

TTimeScaleDrawer::TFontFit TTimeScaleDrawer::WholeFontFit(const TGanttTimeScale& AScale, const TRect& ARect) const
{
    // Units enough for every caption length and width the formats give: more than the hours
    // of a month, the days of two years, the weeks of the years between two 53-week years.
    constexpr int kSampleUnits = 1000;
    const TVantrelView* view = FOwner->VantrelView();
    const TVantrelTimeMode mode = AScale.VisibleTimeMode();
    std::optional<TFontFit> fit;
    // Walks at most kSampleUnits units from the date on; false when ARect ends before that.
    const auto sample = [&](TDateTime date) {
        int x = XOfDate(date, ARect.Left);
        for (int n = 0; n < kSampleUnits; ++n) {
            if (x >= ARect.Right)
                return false;
            date = StartOfTheHour(date);
            const TDateTime next = view->GetNextTime(date, mode);
            const int nextX = XOfDate(next, ARect.Left);
            const QString caption = AScale.GetDateLabel(date, mode);
            if (!fit)
                fit = TFontFit{caption, nextX - x};
            if (caption.size() > fit->Longest.size())
                fit->Longest = caption;
            fit->Narrowest = std::min(fit->Narrowest, nextX - x);
            if (!(next > date))
                return false;
            date = next;
            x = nextX;
        }
        return x < ARect.Right;
    };
    if (sample(FirstUnitAt(mode, ARect, ARect.Left))) {
        // A long range: its last units too.
        TDateTime date = FirstUnitAt(mode, ARect, ARect.Right - 1);
        for (int n = 0; n < kSampleUnits && date > view->StartDate(); ++n)
            date = view->GetPrevTime(date, mode);
        sample(date);
    }
    return fit.value_or(TFontFit{});
}

void TTimeScaleDrawer::FitFont(TCanvas& ACanvas, const TGanttTimeScale& AScale, const TFontFit& AFit)
{
    FGanttDrawer->SetScaledFontSize(ACanvas, AFit.Longest + QStringLiteral("."), AFit.Narrowest, AScale.Height(),
                                    kAutoFontStartHeight);
}

void TTimeScaleDrawer::DrawUnits(TCanvas& ACanvas, TGanttTimeScale& AScale, const TRect& ABand,
                                 const TGanttTimeScale* ALowerScale, const TCaptionBounds& ABounds)
{
    const TGanttOptionsView* options = FOwner->OptionsView();
    ACanvas.Brush().SetStyle(bsClear);
    for (const TimeScaleDrawElement& unit : TimeScaleDrawArr) {
        ACanvas.Pen().SetColor(options->GridLineColor());
        if (AScale.DrawVertLine()) {
            ACanvas.MoveTo(unit.XLeft, ABand.Bottom);
            ACanvas.LineTo(unit.XLeft, ABand.Top);
            // A boundary the band below shares runs on through it as one line.
            if (ALowerScale && ALowerScale->HasXpos(unit.XLeft)) {
                ACanvas.MoveTo(unit.XLeft, ABand.Top);
                ACanvas.LineTo(unit.XLeft, ABand.Bottom + ALowerScale->Height());
            }
            if (options->DrawGridLinesSoft()) {
                gradientFill(ACanvas, TRect(unit.XLeft, ABand.Top, unit.XLeft + 1, ABand.Bottom),
                             options->GridLineSoftColor(), options->GridLineColor(), false);
                ACanvas.Brush().SetStyle(bsClear);
            }
        }
        AScale.AddXPos(unit.XLeft);
        if (AScale.DrawHorzLine()) {
            ACanvas.MoveTo(unit.XLeft, ABand.Bottom - 1);
            ACanvas.LineTo(unit.XRight, ABand.Bottom - 1);
        }
        DrawCaption(ACanvas, unit, ABand, ABounds);
    }
}

void TTimeScaleDrawer::DrawCaption(TCanvas& ACanvas, const TimeScaleDrawElement& AUnit, const TRect& ABand,
                                   const TCaptionBounds& ABounds)
{
    const int textWidth = ACanvas.TextWidth(AUnit.ACaption);
    int xc = (AUnit.XRight - AUnit.XLeft) / 2 + AUnit.XLeft - textWidth / 2;
    const int yc = (ABand.Height() - ACanvas.TextHeight(QStringLiteral("A"))) / 2 + ABand.Top;

    // A unit cut by an edge keeps its caption readable inside the area, with an arrow that
    // points to where the unit goes on; a unit too narrow for that hugs its caption instead.
    if (xc < ABounds.Left) {
        xc = ABounds.Left + kCaptionEdgeGap;
        if (AUnit.XRight < ABounds.Left + kCaptionEdgeGap + textWidth) {
            xc = AUnit.XRight - textWidth - kCaptionUnitGap;
        } else {
            ACanvas.Pen().SetColor(ACanvas.Font().Color());
            DrawArrow(ACanvas, sdLeft, TPoint(ABounds.Left + 1, yc + 3), kEdgeArrowSize);
        }
    }
    if (xc + textWidth > ABounds.Right) {
        xc = ABounds.Right - textWidth - kCaptionEdgeGap;
        if (xc < AUnit.XLeft) {
            xc = AUnit.XLeft + kCaptionUnitGap;
        } else {
            ACanvas.Pen().SetColor(ACanvas.Font().Color());
            DrawArrow(ACanvas, sdRight, TPoint(ABounds.Right - 5, yc + 3), kEdgeArrowSize);
        }
    }
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.TextOut(xc, yc, AUnit.ACaption);
}

} // namespace vantrel
