#include "render/ganttdrawer_pert.h"

#include "control/ganttbarbuttons.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "platform/graphutil.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"

#include <algorithm>

namespace vantrel {

namespace {

/// Height of the detail grid under a time-span box.
constexpr int DetailSectionHeight = 50;
/// How far a box's pen and resize arrows reach past its rectangle.
constexpr int BoxInkReach = 16;
constexpr int KnotSize = 5;

/// The rectangle a box is painted in: time-span boxes without the detail grid are as high as
/// the box itself, the grid adds its band below.
TRect PaintedBoxRect(const TPertBar* ABar, TPoint APivot)
{
    const bool timeSpan = ABar->PertBarType() == pbtTimeSpan;
    TRect box;
    box.Left = ABar->X() + APivot.X;
    box.Top = ABar->Y() + APivot.Y;
    box.Right = box.Left + ABar->Width();
    box.Bottom = box.Top + (timeSpan ? ABar->Height() : ABar->VisibleHeight());
    if (timeSpan && ABar->CanDrawDetailed())
        box.Bottom += DetailSectionHeight;
    return box;
}

} // namespace

void TPertDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);

    const TPoint pivot(ARect.Left - FGanttDrawer->LeftPertPos(), ARect.Top - FGanttDrawer->TopPertPos());
    SetUp_BarRects(pivot);
    if (!FGanttDrawer->Printing())
        DrawRaster(ACanvas, ARect);
    DrawConnections(ACanvas, FOwner->DataController()->PertConnections(), ARect, pivot);

    const TGanttRowList& rows = FOwner->AbsoluteRows();
    int barCount = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        if (TPertBar* bar = rows[i]->PertBar()) {
            ++barCount;
            DrawBox(bar, ACanvas, ARect, pivot, APrint);
        }
    }
    // Copies are painted over every real box, as a drag shows them.
    for (int i = 0; i < rows.Count(); ++i) {
        if (TPertBar* copy = rows[i]->PertOpBar())
            DrawBox(copy, ACanvas, ARect, pivot, APrint);
    }
    if (barCount == 0)
        DrawNoPertBarMessage(ACanvas, ARect, FGanttDrawer->Printing());

    ACanvas.Pen().SetWidth(1);
    FGanttDrawer->DrawDraftConnections(ACanvas, ARect, false, 0);
    if (FOwner->OptionsView()->ShowBarButtons())
        DrawBarButtons(ACanvas, ARect, pivot, APrint);
    if (FOwner->PertChartView()->PertSelectorRect()->Visible())
        DrawPertRangeSelector(ACanvas, ARect, pivot);
}

void TPertDrawer::DrawBox(TPertBar* ABar, TCanvas& ACanvas, const TRect& ARect, TPoint APivot, bool APrint)
{
    // A box far outside the area is only recorded where the hit test will look for it, so that a
    // paint costs the visible boxes rather than a full paint call per row.
    const TRect box = PaintedBoxRect(ABar, APivot);
    if (!box.Inflated(BoxInkReach, BoxInkReach).Intersects(ARect)) {
        ABar->SetDrawedRect(box);
        if (ABar->PertBarType() == pbtTimeSpan)
            ABar->DrawBarInfo.ARect = box;
        return;
    }
    ABar->DrawPert(&ACanvas, ARect, APivot, APrint);
}

void TPertDrawer::SetUp_BarRects(TPoint APivot)
{
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    for (int i = 0; i < rows.Count(); ++i) {
        TGanttRow* row = rows[i];
        TPertBar* bar = row->PertBar();
        if (!bar)
            continue;
        TRect r;
        r.Left = bar->X() + APivot.X;
        r.Top = bar->Y() + APivot.Y;
        r.Right = r.Left + bar->Width();
        r.Bottom = r.Top + bar->VisibleHeight();
        const bool timeSpan = bar->PertBarType() == pbtTimeSpan;
        bar->SetCanDrawDetailed(bar->Detailed() && row->BarCount(TGanttBarTypeSet{btTaskBar}) > 0 && timeSpan);
        if (timeSpan && !bar->CanDrawDetailed())
            r.Bottom -= DetailSectionHeight;
        bar->DrawBarInfo.ARect = r;
    }
}

void TPertDrawer::DrawRaster(TCanvas& ACanvas, const TRect& ARect)
{
    const TPertChartView* view = FOwner->PertChartView();
    // Without a spacing there is no grid to show (the snap treats it the same way).
    if (!view->ShowPertGrid() || view->SpacingX() < 1 || view->SpacingY() < 1)
        return;
    const TColor color = view->PertGridColor();
    const int sx = view->SpacingX();
    const int sy = view->SpacingY();
    // Only the dots inside the clip are set; the rest of the lattice would be thrown away.
    const TRect clip = ACanvas.ClipRect();
    const int columns = ARect.Width() / sx;
    const int lines = ARect.Height() / sy;
    int aFirst = 0, aLast = columns, bFirst = 0, bLast = lines;
    if (ACanvas.HasClip() && !clip.IsEmpty()) {
        aFirst = std::max(0, (clip.Left - ARect.Left) / sx - 1);
        aLast = std::min(columns, (clip.Right - ARect.Left) / sx);
        bFirst = std::max(0, (clip.Top - ARect.Top) / sy - 1);
        bLast = std::min(lines, (clip.Bottom - ARect.Top) / sy);
    }
    for (int b = bFirst; b <= bLast; ++b)
        for (int a = aFirst; a <= aLast; ++a)
            ACanvas.SetPixel(ARect.Left + sx * (a + 1), ARect.Top + sy * (b + 1), color);
}

void TPertDrawer::DrawConnections(TCanvas& ACanvas, const TPertBarConnectionArr& ConnectionArr, const TRect& ARect,
                                  TPoint APivot)
{
    const TGanttOptionsView* options = FOwner->OptionsView();
    for (TPertBarConnection* conn : ConnectionArr) {
        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetColor(conn->Color());
        TGanttBaseBar* from = FOwner->GetBarByGUID(conn->BarFromGUID());
        TGanttBaseBar* to = FOwner->GetBarByGUID(conn->BarToGUID());
        if (!from || !to)
            continue;
        // Hover shows on the screen only.
        if (conn->HotTracked() && !conn->IsOpConnection() && !FGanttDrawer->Printing()) {
            ACanvas.Pen().SetColor(options->ColorHotDarker());
            ACanvas.Pen().SetWidth(2);
        }
        TPtsArray& points = conn->Points();
        SetUpPertConnectionPoints2(FOwner, ARect, APivot, points, from->DrawBarInfo.ARect, to->DrawBarInfo.ARect);
        ACanvas.Polyline(points);
        if (!points.empty()) {
            const TPoint end = points.back();
            if (conn->EndKnot) {
                if (end.Y < to->DrawBarInfo.ARect.Bottom)
                    DrawArrow(ACanvas, sdDown, TPoint(end.X - KnotSize, end.Y - 7), KnotSize);
                else
                    DrawArrow(ACanvas, sdUp, TPoint(end.X - KnotSize, end.Y), KnotSize);
            }
            if (conn->StartKnot)
                DrawArrow(ACanvas, sdUp, TPoint(points.front().X - KnotSize, points.front().Y), KnotSize);
        }
        ACanvas.Pen().SetStyle(psSolid);
    }
    ACanvas.Pen().SetWidth(1);
}

void TPertDrawer::DrawNoPertBarMessage(TCanvas& ACanvas, const TRect& ARect, bool APrinting)
{
    if (APrinting)
        return;
    const TColor textColor = RGB(111, 111, 111);
    TFont& font = ACanvas.Font();
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-12);
    font.SetStyle(TFontStyles{});
    font.SetColor(textColor);
    const int cx = (ARect.Left + ARect.Right) / 2;
    const int cy = (ARect.Top + ARect.Bottom) / 2;
    const int s = font.Size();
    const QString text1 = _grs_nopertbarmsg1.Text();
    const QString text2 = _grs_nopertbarmsg2.Text();
    const int w1 = ACanvas.TextWidth(text1);
    const int w2 = ACanvas.TextWidth(text2);

    TPngImage info;
    if (info.LoadFromResourceName(QStringLiteral("INFO")))
        ACanvas.StretchDraw(TRect(cx - w1 / 2 - 20, cy - s, cx - w1 / 2 - 4, cy - s + 16), info);
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.TextOut(cx - w1 / 2, cy - s, text1);
    ACanvas.TextOut(cx - w2 / 2, cy + s, text2);

    ACanvas.Pen().SetColor(textColor);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetStyle(psSolid);
    const TPoint topLeft(cx - w1 / 2 - 35, cy - s - 10);
    ACanvas.Polyline({topLeft, TPoint(cx + w1 / 2 + 15, cy - s - 10), TPoint(cx + w1 / 2 + 15, cy + s + 24),
                      TPoint(cx - w1 / 2 - 35, cy + s + 24), topLeft});
    ACanvas.Brush().SetStyle(bsSolid);
}

void TPertDrawer::DrawBarButtons(TCanvas& ACanvas, const TRect& ARect, TPoint APivot, bool APrint)
{
    (void)APivot; // the buttons keep the places the hit test gave them
    TBarButtonManager* manager = FOwner->BarButtonManager();
    if (!manager)
        return;
    for (const auto& button : manager->Buttons())
        button->Draw(&ACanvas, ARect, ARect.Left, APrint);
}

void TPertDrawer::DrawPertRangeSelector(TCanvas& ACanvas, const TRect& ARect, TPoint APivot)
{
    const TPertRangeSelector* sel = FOwner->PertChartView()->PertSelectorRect();
    // A frame dragged up or to the left is stored with its corners reversed.
    const int left = std::min(sel->Left(), sel->Right()) + APivot.X;
    const int right = std::max(sel->Left(), sel->Right()) + APivot.X;
    const int top = std::min(sel->Top(), sel->Bottom()) + APivot.Y;
    const int bottom = std::max(sel->Top(), sel->Bottom()) + APivot.Y;

    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetWidth(2);
    ACanvas.Pen().SetColor(FOwner->OptionsView()->SelectionRangeColor());
    std::vector<TPoint> frame{TPoint(left, top), TPoint(right, top), TPoint(right, bottom), TPoint(left, bottom)};
    if (left > ARect.Left)
        frame.emplace_back(left, top - 1);
    ACanvas.Polyline(frame);

    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(clWhite);
    ACanvas.Polyline({TPoint(left + 1, top + 1), TPoint(right - 2, top + 1), TPoint(right - 2, bottom - 2),
                      TPoint(left + 1, bottom - 2), TPoint(left + 1, top + 1)});
}

} // namespace vantrel
