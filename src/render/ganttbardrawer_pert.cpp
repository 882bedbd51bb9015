#include "render/pertbardrawer.h"

#include "control/orbelle.h"
#include "foundation/ganttconsts.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/pertbars.h"
#include "model/shownenddate.h"
#include "platform/canvas.h"
#include "platform/formatsettings.h"
#include "platform/rounding.h"
#include "render/ganttbardrawer.h"
#include "render/ganttbardrawer_drawercore.h"

#include <algorithm>

namespace vantrel {

namespace {

/// The border of a box that the running operation moves.
constexpr TColor OpMovedBorderColor = ColorFromBits(0x877664);
/// The outline of a PERT box being dragged out.
constexpr TColor DraftOutlineColor = ColorFromBits(0x804000);
/// Height of the detail grid under a time-span box.
constexpr int DetailHeight = 50;
/// Height of the progress strip at the bottom of a time-span box's main band.
constexpr int ProgressStripHeight = 10;
/// How far a box's drawing reaches beyond its rectangle besides its pen: the resize arrows.
constexpr int ResizerReach = 8;

// ---- helpers of the layouts ----

void Line(TCanvas& ACanvas, int x1, int y1, int x2, int y2)
{
    ACanvas.MoveTo(x1, y1);
    ACanvas.LineTo(x2, y2);
}

TCellHorzAlign ToCellAlign(TAlignment AAlignment)
{
    switch (AAlignment) {
    case taLeftJustify: return chaLeft;
    case taRightJustify: return chaRight;
    case taCenter: return chaCenter;
    }
    return chaLeft;
}

/// Left edge of a section of the given width in the box by its alignment.
int SectionLeft(const TRect& ABox, TAlignment AAlignment, int AWidth)
{
    switch (AAlignment) {
    case taLeftJustify: return ABox.Left;
    case taRightJustify: return ABox.Right - AWidth;
    case taCenter: return std::max(ABox.Left, (ABox.Width() - AWidth) / 2 + ABox.Left);
    }
    return ABox.Left;
}

/// The text of the row's cell in the linked column when that column exists (empty when the row
/// has no such cell), else the own text.
QString LinkedText(const TGanttRow* ARow, const TGanttColumn* AColumn, const QString& AOwnText)
{
    if (!AColumn)
        return AOwnText;
    const TGanttCell* cell = CellOrNull(ARow, AColumn->Index());
    return cell ? cell->Text() : QString();
}

QString DayMonth(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("dd.mm"), ADate);
}

/// "--", or the start of the row's schedule bars as day and month, followed by " - " and their
/// last day when that differs from the start.
QString DateSpanLabel(const TGanttRow* ARow)
{
    QString label = QStringLiteral("--");
    if (!ARow)
        return label;
    const TDateTime start = ARow->GetStartDate(btScheduleBars);
    if (start > 0)
        label = DayMonth(start);
    const TDateTime lastDay = ARow->GetEndDate(btScheduleBars) - 1;
    if (lastDay > 0 && lastDay != start)
        label += QStringLiteral(" - ") + DayMonth(lastDay);
    return label;
}

/// What the row's task bars add up to: their average progress and their working time (days).
struct TTaskFigures {
    double Progress = 0;
    double WorkTime = 0;
};

TTaskFigures TaskFigures(const TGanttRow* ARow)
{
    TTaskFigures figures;
    if (!ARow)
        return figures;
    double progressSum = 0;
    int count = 0;
    for (const TGanttBaseBar* bar : ARow->Bars()) {
        if (bar->BarType() != btTaskBar)
            continue;
        progressSum += static_cast<const TGanttTaskBar*>(bar)->Progress();
        figures.WorkTime += bar->GetEffectiveDuration();
        ++count;
    }
    // A row without task bars has no progress (and no detail grid); nothing to average.
    if (count > 0)
        figures.Progress = progressSum / count;
    return figures;
}

/// Wrapped text in a rectangle, kept inside its cell: a text with more lines than the cell has
/// room for, or a cell without room at all, must not paint over the bands and boxes around it.
void DrawBoxText(TVantrel* AOwner, TCanvas& ACanvas, const TRect& ARect, const QString& AText,
                 TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign, const TRect& ACell)
{
    if (AText.isEmpty() || ARect.IsEmpty() || ACell.IsEmpty())
        return;
    const TBarClipScope clip(AOwner, ACanvas, ACell);
    drawmultilinetext(ACanvas, ARect, AText, AHorzAlign, AVertAlign);
}

/// Wrapped text filling its cell.
void DrawBoxText(TVantrel* AOwner, TCanvas& ACanvas, const TRect& ACell, const QString& AText,
                 TCellHorzAlign AHorzAlign, TCellVerticalAlign AVertAlign)
{
    DrawBoxText(AOwner, ACanvas, ACell, AText, AHorzAlign, AVertAlign, ACell);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPertBarDrawer

void TPertBarDrawer::TakeBoxPen(TCanvas& ACanvas, TColor AColor, int AWidth, bool Printing) const
{
    TPen& pen = ACanvas.Pen();
    pen.SetStyle(psSolid);
    pen.SetColor(AColor);
    pen.SetWidth(AWidth);
    const TGanttOptionsView* view = FOwner ? FOwner->OptionsView() : nullptr;
    auto take = [&pen](TColor AStateColor) {
        pen.SetColor(AStateColor);
        pen.SetWidth(2);
    };
    if (!Printing && view && FBar->Selected())
        take(view->ColorHot());
    if (!Printing && view && FBar->HotTracked())
        take(view->ColorHotDarker());
    // Collisions and the moved copy show on printed pages too.
    if (FBar->HotCollision())
        take(clRed);
    if (FBar->OpIsOpBar() && (FBar->OpActive() || FBar->OpActiveConn()))
        take(OpMovedBorderColor);
}

void TPertBarDrawer::Draw(TCanvas* ACanvas, TRect ARect, TPoint APivot, bool Printing)
{
    if (!FBar || !ACanvas)
        return;
    TCanvas& canvas = *ACanvas;
    const bool timeSpan = FBar->PertBarType() == pbtTimeSpan;
    TRect box;
    box.Left = FBar->X() + APivot.X;
    box.Top = FBar->Y() + APivot.Y;
    box.Right = box.Left + FBar->Width();
    box.Bottom = box.Top + (timeSpan ? FBar->Height() : FBar->VisibleHeight());
    // Only the time-span layout has the detail grid that this room is for.
    if (timeSpan && FBar->CanDrawDetailed())
        box.Bottom += DetailHeight;
    FBar->SetDrawedRect(box);
    if (timeSpan)
        FBar->DrawBarInfo.ARect = box;

    // Recorded above for the hit test; painting stops here for a box without room or outside the
    // PERT area (with its pen and resize arrows), which keeps a paint O(visible boxes).
    if (box.IsEmpty())
        return;
    const int reach = std::max(2, FBar->BorderWidth()) + ResizerReach;
    if (!box.Inflated(reach, reach).Intersects(ARect))
        return;

    // The pen does not shape the box, so it is taken only for boxes that are painted.
    TakeBoxPen(canvas, clBlack, 2, Printing);

    if (CustomDrawDone(FOwner, FBar, canvas, box))
        return;

    if (timeSpan)
        DrawTimeSpanPertBar(canvas, ARect, Printing);
    else
        DrawNoTimeSpanPertBar(canvas, ARect, Printing);

    DrawBarLocked(canvas, FBar);
    if (!FBar->Locked() && FBar->OpIsOpBar() && FBar->OpActive())
        DrawResizer(canvas, ARect, box, FBar->ResizerArrow());
}

void TPertBarDrawer::DrawSection(TCanvas& ACanvas, const TPertBarSection& ASection, const TRect& ABox, int& y,
                                 bool ALast) const
{
    const int height = ASection.Height();
    TRect r;
    r.Top = y;
    // The upper sections reach over the next one's top border, so neighbours share one line.
    r.Bottom = ALast ? y + height : y + height + ACanvas.Pen().Width() + 1;
    r.Left = SectionLeft(ABox, ASection.Alignment(), ASection.Width());
    r.Right = r.Left + ASection.Width();
    y += height;
    // A section without room (a width or height at or below nothing) draws nothing.
    if (r.IsEmpty())
        return;

    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(ASection.Color());
    ACanvas.Rectangle(r);
    const QString text = LinkedText(FBar->Row(), ASection.GetLinkedColumn(), ASection.Text());
    if (text.isEmpty())
        return;
    FontAssign(ACanvas, *ASection.Settings()->Font());
    const TRect inner(r.Left + 2, r.Top, r.Right - 2, r.Bottom);
    DrawBoxText(FOwner, ACanvas, inner, text, ToCellAlign(ASection.TextAlignment()), cvaTop, r);
}

void TPertBarDrawer::DrawListSection(TCanvas& ACanvas, const TRect& ABox, const TRect& AArea, int y) const
{
    const TPertBarListSection& list = *FBar->AdditionalSection();
    const TStringList& items = list.Items();
    const int itemHeight = list.ItemHeight();
    const int x = SectionLeft(ABox, list.Alignment(), list.Width());
    const int right = x + list.Width() - 1;
    // Items without height, or without width, have no room for anything.
    if (items.Count() < 1 || !FBar->Detailed() || itemHeight <= 0 || right <= x)
        return;
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(list.Color());
    FontAssign(ACanvas, *list.Settings()->Font());
    ACanvas.Pen().SetWidth(1);

    // Only the items that reach into the PERT area are drawn (the bottom line of the item above
    // the area's top lies on the first visible item's top).
    const qint64 firstTop = y;
    qint64 first = 0;
    if (AArea.Top > firstTop)
        first = std::max<qint64>(0, (AArea.Top - firstTop) / itemHeight - 1);
    for (qint64 i = first; i < items.Count(); ++i) {
        const qint64 top = firstTop + i * itemHeight;
        if (top >= AArea.Bottom)
            break;
        const TRect item(x, static_cast<int>(top), right, static_cast<int>(top + itemHeight));
        ACanvas.FillRect(i == 0 ? item : TRect(item.Left + 1, item.Top + 1, item.Right, item.Bottom));
        const TRect inner(item.Left + 2, item.Top, item.Right - 2, item.Bottom);
        DrawBoxText(FOwner, ACanvas, inner, items[static_cast<int>(i)], chaLeft, cvaTop, item);
        ACanvas.MoveTo(item.Left, item.Top);
        ACanvas.LineTo(item.Left, item.Bottom);
        ACanvas.LineTo(item.Right, item.Bottom);
        ACanvas.LineTo(item.Right, item.Top - 1);
    }
}

void TPertBarDrawer::DrawNoTimeSpanPertBar(TCanvas& ACanvas, TRect ARect, bool Printing)
{
    const TRect box = FBar->DrawedRect();
    TakeBoxPen(ACanvas, FBar->BorderColor(), FBar->BorderWidth(), Printing);
    int y = box.Top;
    DrawSection(ACanvas, *FBar->TopSection(), box, y, false);
    DrawSection(ACanvas, *FBar->MainSection(), box, y, false);
    DrawSection(ACanvas, *FBar->BottomSection(), box, y, true);
    DrawListSection(ACanvas, box, ARect, y);
}

void TPertBarDrawer::DrawTimeSpanPertBar(TCanvas& ACanvas, TRect, bool)
{
    const TRect box = FBar->DrawedRect();
    const int L = box.Left;
    const int T = box.Top;
    const int Rt = box.Right;
    const int B = box.Bottom;
    const int W = box.Width();
    const int pw = ACanvas.Pen().Width();
    // Horizontal lines end one pixel further for a thin pen, so that they meet the right border.
    const int pc = 1 - pw;
    const bool details = FBar->CanDrawDetailed();
    const TGanttRow* row = FBar->Row();
    // Left open by the layout: the box's texts take the text-bar font, not whatever the canvas
    // was left with by the drawing before.
    if (dfTextBarFont)
        FontAssign(ACanvas, *dfTextBarFont);

    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FBar->Color());
    FBar->DrawBarInfo.ARect = box;
    ACanvas.Rectangle(box);

    // Bands. A box with less room than the bands ask for keeps them inside it, so none of them
    // turns inside out: the top band is never negative, the strip never leaves the main band.
    const int q = std::max(0, (details ? box.Height() - DetailHeight : box.Height()) / 4);
    const int topBottom = T + q;
    const int mainBottom = details ? B - DetailHeight : B;
    const int stripTop = std::max(topBottom, mainBottom - ProgressStripHeight);

    Line(ACanvas, L, topBottom, Rt + pc, topBottom);

    const int leftPart = L + W / 4;
    const int rightPart = Rt - W / 4;
    Line(ACanvas, leftPart, T, leftPart, topBottom + pc);
    Line(ACanvas, rightPart, T, rightPart, topBottom + pc);
    auto centred = [&](const TRect& ACell, const QString& AText) {
        DrawBoxText(FOwner, ACanvas, ACell, AText, chaCenter, cvaCenter);
    };
    const TGanttRow* parent = row ? row->Parent() : nullptr;
    centred(TRect(L, T, leftPart, topBottom), row ? row->GetNumber() : QString());
    centred(TRect(rightPart, T, Rt, topBottom), parent ? parent->GetNumber() : QStringLiteral("--"));
    centred(TRect(leftPart, T, rightPart, topBottom), DateSpanLabel(row));

    Line(ACanvas, L, stripTop, Rt + pc, stripTop);
    centred(TRect(L, topBottom, Rt, stripTop), LinkedText(row, FBar->GetLinkedColumn(), FBar->Text()));

    const TTaskFigures figures = TaskFigures(row);
    const int innerLeft = L + pw;
    const int progressWidth =
        static_cast<int>(Round((W - 2.0 * pw) / 100.0 * std::min(100.0, figures.Progress)));
    const TRect strip(innerLeft, stripTop + pw, std::min(Rt - pw - 1, innerLeft + progressWidth), mainBottom - pw);
    ACanvas.Brush().SetColor(clRed);
    ACanvas.FillRect(strip);

    if (!details)
        return;
    const int D = B - DetailHeight;
    const int half = D + DetailHeight / 2;
    Line(ACanvas, L, D, Rt + pc, D);
    const int x1 = L + W / 4;
    const int x2 = L + W / 2;
    const int x3 = x2 + W / 4;
    ACanvas.Brush().SetStyle(bsClear);
    const int columns[5] = {L, x1, x2, x3, Rt};
    // A finish is an end: it shows the day the table shows for the bar's end, the last day of
    // work rather than the midnight after it.
    const auto finish = [this](TDateTime AFinish) { return DayMonth(ShownEndDate(FOwner, AFinish)); };
    const QString cells[2][4] = {
        {FloatToStr(figures.WorkTime), DayMonth(FBar->CPMData.EarliestStart), finish(FBar->CPMData.EarliestFinish),
         FloatToStr(FBar->CPMData.LocalBuffer)},
        {QString::number(Round(figures.Progress)) + QLatin1Char('%'), DayMonth(FBar->CPMData.LatestStart),
         finish(FBar->CPMData.LatestFinish), FloatToStr(FBar->CPMData.GlobalBuffer)},
    };
    const int rows[3] = {D, half, B};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            centred(TRect(columns[c], rows[r], columns[c + 1], rows[r + 1]), cells[r][c]);
    // The first column stays undivided: the work time over the progress.
    Line(ACanvas, x1, half, Rt, half);
    Line(ACanvas, x1, D, x1, B);
    Line(ACanvas, x2, D, x2, B);
    Line(ACanvas, x3, D, x3, B);
    ACanvas.Brush().SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------
// TDraftPertBarDrawer

void TDraftPertBarDrawer::Draw(TCanvas* ACanvas, TPoint APivot, const TDraftPertBar* ABar)
{
    if (!ACanvas || !ABar)
        return;
    TCanvas& canvas = *ACanvas;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWhite);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(DraftOutlineColor);
    canvas.Pen().SetWidth(3);

    const int L = ABar->X() + APivot.X;
    const int T = ABar->Y() + APivot.Y;
    const int R = L + ABar->Width();
    int B = T + ABar->Height();

    if (ABar->PertBarType() == pbtNoTimeSpan) {
        canvas.Rectangle(L, T, R, B);
        // The default borders of the top, main and bottom sections.
        Line(canvas, L, T + 25, R, T + 25);
        Line(canvas, L, T + 75, R, T + 75);
        return;
    }

    const TGanttRow* row = ABar->Row();
    if (!row)
        return;
    // The box of a group row is drawn without the detail grid.
    const bool group = row->IsGroupRow();
    if (!group)
        B += DetailHeight;
    const int H = B - T;
    const int W = R - L;
    const int q = group ? H / 4 : (H - DetailHeight) / 4;
    canvas.Rectangle(L, T, R, B);
    canvas.Rectangle(L, T, R, T + q);
    Line(canvas, L + W / 4, T, L + W / 4, T + q);
    Line(canvas, R - W / 4, T, R - W / 4, T + q);
    if (group) {
        Line(canvas, L, B - ProgressStripHeight, R, B - ProgressStripHeight);
        return;
    }
    const int D = B - DetailHeight;
    Line(canvas, L, D - ProgressStripHeight, R, D - ProgressStripHeight);
    Line(canvas, L, D, R, D);
    Line(canvas, L + W / 4, D, L + W / 4, B);
    Line(canvas, L + W / 2, D, L + W / 2, B);
    Line(canvas, R - W / 4, D, R - W / 4, B);
    Line(canvas, L + W / 4, D + DetailHeight / 2, R, D + DetailHeight / 2);
}

} // namespace vantrel
