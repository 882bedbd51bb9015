// One drawer per Gantt bar kind, and the outline of a bar being dragged out.

#include "render/ganttbardrawer.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbasebars.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttrows.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/graphutil.h"
#include "platform/picture.h"
#include "platform/rounding.h"
#include "render/ganttbardrawer_drawercore.h"

#include <algorithm>

namespace vantrel {

namespace {

// ---- the steps of the skeleton every drawer follows ----

/// The border of an operation copy that the running operation moves.
constexpr TColor OpBarBorderColor = RGB(100, 118, 135);
/// The outline of a bar being dragged out.
constexpr TColor DraftBarColor = RGB(0, 64, 128);

/// Which bars a paint draws on screen: those of the rows drawn in it, or, for bars that may span
/// rows, those the chart area placed (so that a bar of a row above the top still draws).
enum TBarGate : std::uint8_t { bgRowDrawn, bgPlacementVisible };

/// Step 1. When printing every row's bars draw.
bool PassesGate(const TGanttBaseBar* ABar, bool APrinting, TBarGate AGate)
{
    const TGanttRow* row = ABar ? ABar->Row() : nullptr;
    if (!row)
        return false;
    if (APrinting)
        return true;
    return AGate == bgRowDrawn ? row->FDrawed : ABar->DrawBarInfo.AVisible;
}

/// The row's band in the chart area, one pixel in from its top and bottom.
void RowBand(const TGanttRow* ARow, int& ATop, int& ABottom)
{
    ATop = ARow->FDrawedRectTable.Top + 1;
    ABottom = ARow->FDrawedRectTable.Bottom - 1;
}

/// The bar's placement in x, moved from the time-axis origin onto the canvas.
TRect PlacedRect(const TGanttBaseBar* ABar, int ALeftZero, int ATop, int ABottom)
{
    const TRect& placed = ABar->DrawBarInfo.ARect;
    return TRect(placed.Left + ALeftZero, ATop, placed.Right + ALeftZero, ABottom);
}

/// The two bands a row is split into for task and progress bars.
enum TBarBand : std::uint8_t { bbTaskBand, bbProgressBand };

/// The bar's rectangle in its band of the row, a bar of AHeight centred in the band.
TRect BandRect(const TGanttBaseBar* ABar, TVantrel* AOwner, int ALeftZero, TBarBand ABand, int AHeight)
{
    int top = 0;
    int bottom = 0;
    RowBand(ABar->Row(), top, bottom);
    const TVantrelView* view = AOwner ? AOwner->VantrelView() : nullptr;
    if (const TProgressBarView* bands = view ? view->ProgressBarView() : nullptr) {
        if (ABand == bbTaskBand)
            bands->GetTaskBarBounding(top, bottom, AHeight);
        else
            bands->GetProgressBarBounding(top, bottom, AHeight);
    }
    return PlacedRect(ABar, ALeftZero, top, bottom);
}

/// Steps 2 and 3: the rectangle is recorded before culling, so the hit test finds the bar also
/// where it is not painted. True when the rectangle reaches into the chart area.
bool RecordAndCull(TGanttBaseBar* ABar, const TRect& ABarRect, const TRect& AArea)
{
    ABar->SetDrawedRect(ABarRect);
    return !(ABarRect.Right < AArea.Left || ABarRect.Left > AArea.Right);
}

/// Step 5: the solid brush in the bar's colour, darker for an operation copy where the kind
/// darkens copies.
TColor TakeFillBrush(TCanvas& ACanvas, const TGanttBaseBar* ABar, bool ADarkenCopies)
{
    const TColor fill = ADarkenCopies && ABar->OpIsOpBar() ? ColorAdjustLuma(ABar->Color(), -25, false) : ABar->Color();
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(fill);
    return fill;
}

/// Which of the screen-only border rules a kind follows.
struct TBorderRules {
    bool Collision = true; ///< red while the bar is in the way of the dragged one
    bool AnyOpCopy = false; ///< every operation copy gets the operation border, not only moved ones
};

/// Step 6: the border pen by its fixed priority (each later rule wins); true when a border shows.
/// The selection, hot-tracking and operation rules are screen-only.
bool TakeBorderPen(TCanvas& ACanvas, const TGanttBaseBar* ABar, TVantrel* AOwner, bool APrinting,
                   TBorderRules ARules = {})
{
    TPen& pen = ACanvas.Pen();
    pen.SetStyle(psSolid);
    pen.SetColor(ABar->BorderColor());
    pen.SetWidth(ABar->BorderWidth());
    bool shown = ABar->Border();
    if (APrinting)
        return shown;
    auto rule = [&](bool applies, TColor color) {
        if (!applies)
            return;
        pen.SetColor(color);
        pen.SetWidth(2);
        shown = true;
    };
    const TGanttOptionsView* options = AOwner ? AOwner->OptionsView() : nullptr;
    rule(ABar->Selected() && options, options ? options->ColorHot() : clNone);
    rule(ABar->HotTracked() && options, options ? options->ColorHotDarker() : clNone);
    rule(ARules.Collision && ABar->HotCollision(), clRed);
    const bool moved = ABar->OpIsOpBar() && (ARules.AnyOpCopy || ABar->OpActive() || ABar->OpActiveConn());
    rule(moved, OpBarBorderColor);
    return shown;
}

/// A closed line through the rectangle's four corners with the pen in force.
void DrawOutline(TCanvas& ACanvas, const TRect& ARect)
{
    ACanvas.Polyline({TPoint(ARect.Left, ARect.Top), TPoint(ARect.Right, ARect.Top),
                      TPoint(ARect.Right, ARect.Bottom), TPoint(ARect.Left, ARect.Bottom),
                      TPoint(ARect.Left, ARect.Top)});
}

bool ShowsCriticalPath(const TGanttBaseBar* ABar, TVantrel* AOwner)
{
    const TGanttOptionsView* options = AOwner ? AOwner->OptionsView() : nullptr;
    return options && options->CriticalPathOptions()->Visible() && ABar->IsPartOfCriticalPath();
}

/// Steps 7 to 10: the critical-path frame (where the kind shows it), the texts, the lock or the
/// resize arrows, and a pen of width 1 for whatever paints next. The resize arrows follow the
/// pointer, so like every hover mark they stay off printed pages.
void FinishBar(TCanvas& ACanvas, const TGanttBaseBar* ABar, TVantrel* AOwner, const TRect& ABarRect,
               const TRect& AArea, bool APrinting, bool ACriticalPathFrame)
{
    if (ACriticalPathFrame && ShowsCriticalPath(ABar, AOwner))
        DrawCriticalPath(AOwner, ACanvas, ABarRect);
    DrawBarText(ACanvas, ABar, ABarRect, AOwner);
    DrawBarLocked(ACanvas, ABar);
    if (!ABar->Locked() && !APrinting)
        DrawResizer(ACanvas, AArea, ABarRect, ABar->ResizerArrow());
    ACanvas.Pen().SetWidth(1);
}

/// The rectangle of a bar that may span rows: from its offset below its row's top, Height high;
/// in width mode bwmByWidth as wide as its Width.
TRect MultiRowRect(const TGanttBaseBar* ABar, int ALeftZero, int AHeight)
{
    const int top = ABar->Row()->FDrawedRectTable.Top + ABar->VerticalRowOffset() + 1;
    TRect r = PlacedRect(ABar, ALeftZero, top, top + AHeight);
    if (ABar->WidthMode() == bwmByWidth)
        r.Right = r.Left + ABar->BarWidth();
    return r;
}

} // namespace

// =============================================================================================
// Task bar

void TTaskBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgRowDrawn))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect r = BandRect(FBar, FOwner, ALeftZero, bbTaskBand, FBar->Height());
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    DrawBody(canvas, r, ALeftZero);
    if (TakeBorderPen(canvas, FBar, FOwner, Printing))
        DrawOutline(canvas, r);
    FinishBar(canvas, FBar, FOwner, r, ARect, Printing, true);
}

void TTaskBarDrawer::DrawBody(TCanvas& ACanvas, const TRect& ABarRect, int ALeftZero)
{
    const TBarDrawOptions& options = FBar->DrawOptions;
    // The gradient keeps its own colours, also on an operation copy.
    const TColor fill = TakeFillBrush(ACanvas, FBar, true);
    switch (options.DrawStyle) {
    case dsSolid: ACanvas.FillRect(ABarRect); break;
    case dsGradient:
        GradientFillCanvas(ACanvas, options.GradientStartColor, options.GradientEndColor, ABarRect,
                           options.GradientDirection);
        break;
    case dsPattern: drawPatternBar(ACanvas, ABarRect, options.BrushStyle, options.PatternColor, fill); break;
    case ds3D: draw3DBar(ACanvas, ABarRect, fill); break;
    }
    DrawBufferLeft(ACanvas, FBar, ABarRect, FOwner, ALeftZero);
    DrawBufferRight(ACanvas, FBar, ABarRect, FOwner, ALeftZero);
    DrawStartGlpyh(ACanvas, FBar, ABarRect, FOwner, ALeftZero);
    DrawEndGlyph(ACanvas, FBar, ABarRect, FOwner, ALeftZero);
    if (FBar->StartShape() != bsNothing)
        DrawStartShape(ACanvas, FBar, ABarRect, FBar->StartShape(), FBar->StartShapeAlignment(), FOwner, ALeftZero,
                       FBar->StartShapeColor());
    if (FBar->EndShape() != bsNothing)
        DrawEndShape(ACanvas, FBar, ABarRect, FBar->EndShape(), FBar->EndShapeAlignment(), FOwner, ALeftZero,
                     FBar->EndShapeColor());
    if (FBar->Progress() > 0) {
        // The middle third, as far as the share done.
        const int percent = std::clamp<int>(FBar->Progress(), 0, 100);
        const int third = ABarRect.Height() / 3;
        const int width = static_cast<int>(Round(percent * ABarRect.Width() / 100.0));
        ACanvas.Brush().SetStyle(bsSolid);
        ACanvas.Brush().SetColor(options.ProgressColor);
        ACanvas.FillRect(
            TRect(ABarRect.Left, ABarRect.Top + third, ABarRect.Left + width, ABarRect.Bottom - third));
    }
}

// =============================================================================================
// Progress bar

void TProgressBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgRowDrawn))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect r = BandRect(FBar, FOwner, ALeftZero, bbProgressBand, FBar->Height());
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    TakeFillBrush(canvas, FBar, true);
    canvas.FillRect(r);
    if (TakeBorderPen(canvas, FBar, FOwner, Printing))
        DrawOutline(canvas, r);
    FinishBar(canvas, FBar, FOwner, r, ARect, Printing, true);
}

// =============================================================================================
// Milestone

void TMileStoneBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgRowDrawn))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect& rowRect = FBar->Row()->FDrawedRectTable;
    int top = 0;
    int bottom = 0;
    RowBand(FBar->Row(), top, bottom);
    const int left = FBar->DrawBarInfo.ARect.Left + ALeftZero;
    const TRect r(left, top, left + 16, bottom);
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    const TColor fill = TakeFillBrush(canvas, FBar, true);
    TPen& pen = canvas.Pen();
    if (!TakeBorderPen(canvas, FBar, FOwner, Printing)) {
        pen.SetColor(fill);
        pen.SetWidth(1);
    }
    // On the critical path the outline itself is the mark (no frame).
    if (ShowsCriticalPath(FBar, FOwner)) {
        const TCriticalPathOptions* critical = FOwner->OptionsView()->CriticalPathOptions();
        pen.SetColor(critical->Color());
        pen.SetStyle(critical->PenStyle());
        pen.SetWidth(2);
    }
    const TPicture* picture = FBar->Picture();
    if (picture && picture->Graphic() && !picture->Empty()) {
        const int half = std::min(r.Width(), r.Height()) / 2;
        const int cx = r.Left + r.Width() / 2;
        const int cy = r.Top + r.Height() / 2;
        canvas.StretchDraw(TRect(cx - half, cy - half, cx + half, cy + half), *picture->Graphic());
    } else {
        // As wide as the row is high, at most the 16 pixels of the drawn rectangle.
        const int RH = std::min(rowRect.Height(), 16);
        const int ym = r.Top + r.Height() / 2;
        canvas.Polygon({TPoint(r.Left, ym), TPoint(r.Left + RH / 2, ym - RH / 2), TPoint(r.Left + RH, ym),
                        TPoint(r.Left + RH / 2, ym + RH / 2)});
    }
    pen.SetStyle(psSolid);
    FinishBar(canvas, FBar, FOwner, r, ARect, Printing, false);
}

// =============================================================================================
// Summary bar

void TSummaryBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgRowDrawn))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect& rowRect = FBar->Row()->FDrawedRectTable;
    const TRect r = PlacedRect(FBar, ALeftZero, rowRect.Top + 2, rowRect.Top + 7);
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    const TColor fill = TakeFillBrush(canvas, FBar, false);
    canvas.FillRect(r);
    TBorderRules rules;
    rules.Collision = false;
    rules.AnyOpCopy = true;
    if (!TakeBorderPen(canvas, FBar, FOwner, Printing, rules)) {
        canvas.Pen().SetColor(fill);
        canvas.Pen().SetWidth(1);
    }
    const int L = r.Left;
    const int R = r.Right;
    const int T = r.Top;
    canvas.Polygon({TPoint(L, T), TPoint(R, T), TPoint(R, T + 10), TPoint(R - 5, T + 5), TPoint(L + 5, T + 5),
                    TPoint(L, T + 10)});
    // The texts stand around the whole row, not the thin body.
    DrawBarText(canvas, FBar, TRect(L, rowRect.Top, R, rowRect.Bottom), FOwner);
    canvas.Pen().SetWidth(1);
}

// =============================================================================================
// Text bar

void TTextBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgPlacementVisible))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect r = MultiRowRect(FBar, ALeftZero, FBar->Height());
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    TakeFillBrush(canvas, FBar, true);
    if (!FBar->Transparent())
        canvas.FillRect(r);
    DrawTextBar(canvas, r);
    if (TakeBorderPen(canvas, FBar, FOwner, Printing))
        DrawOutline(canvas, r);
    FinishBar(canvas, FBar, FOwner, r, ARect, Printing, false);
}

void TTextBarDrawer::DrawTextBar(TCanvas& ACanvas, const TRect& ABarRect)
{
    TBarClipScope clip(FOwner, ACanvas, ABarRect);
    if (FBar->Transparent())
        ACanvas.Brush().SetStyle(bsClear);
    int textTop = 0;
    if (FBar->ShowTitle()) {
        FontAssign(ACanvas, *FBar->TitleFont());
        ACanvas.TextOut(ABarRect.Left + 8, ABarRect.Top + 8, FBar->Title());
        ACanvas.Pen().SetColor(FBar->TitleFont()->Color());
        textTop = ACanvas.TextHeight(QStringLiteral("A")) + 8;
    }
    FontAssign(ACanvas, *FBar->Font());
    drawmultilinetext(ACanvas,
                      TRect(ABarRect.Left + 8, ABarRect.Top + textTop, ABarRect.Right - 8, ABarRect.Bottom - 8),
                      FBar->Text(), chaLeft, cvaTop);
}

// =============================================================================================
// Image bar

void TImageBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgPlacementVisible))
        return;
    TCanvas& canvas = *ACanvas;
    TRect r = MultiRowRect(FBar, ALeftZero, FBar->Height());
    const TPicture* picture = FBar->Picture();
    if (FBar->Proportional() && picture && picture->Width() > 0)
        r.Bottom = r.Top + static_cast<int>(Round(static_cast<double>(r.Width()) * picture->Height() / picture->Width()));
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    if (picture && picture->Graphic())
        canvas.StretchDraw(r, *picture->Graphic());
    if (TakeBorderPen(canvas, FBar, FOwner, Printing))
        DrawOutline(canvas, r);
    FinishBar(canvas, FBar, FOwner, r, ARect, Printing, false);
}

// =============================================================================================
// Shadow bars

void TShadowTaskBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgRowDrawn))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect r = BandRect(FBar, FOwner, ALeftZero, bbTaskBand, FBar->Row()->Height());
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    TakeFillBrush(canvas, FBar, false);
    canvas.FillRect(r);
    // The outline takes the bar's own border colour rather than whatever pen the bar painted
    // before left behind, so a shadow looks the same wherever it stands in the paint order.
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(FBar->BorderColor());
    canvas.Pen().SetWidth(1);
    DrawOutline(canvas, r);
}

void TShadowProgressBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, int ALeftZero, bool Printing)
{
    if (!ACanvas || !PassesGate(FBar, Printing, bgRowDrawn))
        return;
    TCanvas& canvas = *ACanvas;
    const TRect r = BandRect(FBar, FOwner, ALeftZero, bbProgressBand, FBar->Row()->Height());
    if (!RecordAndCull(FBar, r, ARect) || CustomDrawDone(FOwner, FBar, canvas, r))
        return;
    TakeFillBrush(canvas, FBar, false);
    canvas.FillRect(r);
    canvas.Pen().SetWidth(1);
}

// =============================================================================================
// Draft bar

void TDraftBarDrawer::Draw(TCanvas* ACanvas, int ALeftZero, const TDraftGanttBar* ABar)
{
    const TGanttRow* row = ABar ? ABar->Row() : nullptr;
    if (!ACanvas || !row || !row->FDrawed)
        return;
    const TVantrelView* view = FOwner ? FOwner->VantrelView() : nullptr;
    if (!view)
        return;
    TCanvas& canvas = *ACanvas;
    int top = row->FDrawedRectTable.Top + ABar->VerticalRowOffset() + 1;
    int bottom = ABar->AllowMultiRow() ? top + ABar->Height() : row->FDrawedRectTable.Bottom - 1;
    TGetXFromDateResultState state = rsValid;
    const int left = view->GetXFromDate(ABar->StartDate(), state, 0, 0) + ALeftZero;
    const int right = view->GetXFromDate(ABar->EndDate()) + ALeftZero;
    if (ABar->BarType() == btTaskBar)
        view->ProgressBarView()->GetTaskBarBounding(top, bottom, 18);
    else if (ABar->BarType() == btProgressBar)
        view->ProgressBarView()->GetProgressBarBounding(top, bottom, 10);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(ABar->Collision() ? clRed : DraftBarColor);
    canvas.Pen().SetWidth(3);
    DrawOutline(canvas, TRect(left, top, right, bottom));
    canvas.Pen().SetWidth(1);
}

} // namespace vantrel
