/*
 * Paints the header strip from left to right and, in the same pass, records on the indicator and
 * the columns the rectangles that mouse handling relies on. A running x carries the right edge of
 * one cell to the next as its left edge. Old column geometry is wiped first, then filled in again
 * for the shown columns only. A host handler may take over the look of a column's cell, but not
 * its recorded geometry. Hover and selection colours are left out when printing.
 */
#include "render/ganttdrawer_header.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttselection.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_gridlines.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr TRect NotDrawn(-1, -1, -1, -1);
const QString ColumnPrintBadge = QStringLiteral("COLUMNPRINT");

/// The printable-column badge: 16 x 16, centred horizontally at the top of the rectangle.
void DrawPrintBadge(TCanvas& ACanvas, const TRect& ARect)
{
    // In a cell 80 pixels wide the badge starts 32 pixels in; in one narrower than 16 it starts
    // left of the cell.
    drawPNGRessource(ACanvas, ColumnPrintBadge, ARect.Left + (ARect.Width() - 16) / 2, ARect.Top, 16, 16);
}

// Runs for every column before the shown ones are laid out, so a column that is no longer shown
// keeps no rectangle from an earlier paint.
void ResetColumn(TGanttColumn* AColumn)
{
    AColumn->FDrawedRect = NotDrawn;
    AColumn->FResizerRect = NotDrawn;
    AColumn->DropDown()->FRect = NotDrawn;
    AColumn->DropDown()->FColIndex = -1;
    AColumn->FSelectorX1 = -1;
    AColumn->FSelectorX2 = -1;
}

/// The alignment a header caption is drawn with: its own while it fits the cell; a caption
/// wider than the cell (a selected column's bold one) starts at the left margin, so that its
/// first letters show and only its end is cut ("Duration", not "Ouration").
TCellHorzAlign CaptionAlignment(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AAlign, const QString& ACaption)
{
    // The text's room: the cell less its left grid pixel and the two margins.
    const int room = ARect.Width() - 1 - CellMarginLeft - CellMarginRight;
    // The width is measured with the canvas font as it stands, so the caller must set the font,
    // bold included, before asking. A caption exactly as wide as the room keeps its own alignment.
    return ACanvas.TextWidth(ACaption) > room ? chaLeft : AAlign;
}

} // namespace

void THeaderDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    const TGanttOptionsView& view = *FOwner->OptionsView();
    TGanttIndicatorColumn* indicator = FOwner->IndicatorColumn();
    const int HH = FOwner->GetHeaderHeight();
    int x = ARect.Left;
    const int y = ARect.Top;

    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);
    ACanvas.Font().Assign(*indicator->Font());
    ACanvas.Pen().SetColor(view.GridLineColor());

    if (indicator->Visible()) {
        const int xn = x + indicator->Width();
        const TRect cell(x, y, xn, y + HH);
        ACanvas.Brush().SetColor(!APrint && indicator->IsHotTracked() ? view.ColorHot() : indicator->HeaderColor());
        ACanvas.FillRect(cell);
        if (FOwner->IsDesigning() && indicator->Printable())
            DrawPrintBadge(ACanvas, cell);
        indicator->SetDrawedRect(cell);
        // The resize zone reaches 5 pixels to both sides of the edge: with xn at 100 it spans 95
        // to 105 and so overlaps the next cell.
        indicator->SetResizerRect(TRect(xn - 5, y, xn + 5, y + HH));
        DrawGridLineV(ACanvas, view, xn, y, y + HH);
        FGanttDrawer->drawCellText(ACanvas, cell,
                                   CaptionAlignment(ACanvas, cell, indicator->HorzAlignment(), indicator->Caption()),
                                   indicator->VertAlignment(), indicator->Caption());
        // With the indicator hidden, x stays at ARect.Left and the first shown column starts
        // there.
        x = xn;
    } else {
        // A hidden column keeps no header of the last paint that a click could still hit.
        indicator->SetDrawedRect(NotDrawn);
        indicator->SetResizerRect(NotDrawn);
    }

    TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i)
        ResetColumn(columns->Items(i));

    const int fixed = FOwner->GetFixedColumnID();
    for (int i : FGanttDrawer->ShownColumnIndexes()) {
        TGanttColumn* column = columns->Items(i);
        const int xn = x + column->Width();
        const TRect cell(x, y, xn, y + HH);
        const bool menu = column->ColumnMenueOptions()->Visible();
        TColumnDropDown* dropDown = column->DropDown();
        // Geometry is stored before any painting, so it is in place even when the host's handler
        // draws the cell itself.
        column->FSelectorX1 = x;
        column->FSelectorX2 = xn;
        column->FDrawedRect = cell;
        // Without a menu the rectangle keeps the not-drawn value set by the reset, and the code
        // below uses it only when there is a menu.
        if (menu)
            dropDown->FRect = TRect(xn - 20, y, xn, y + HH);
        column->FResizerRect = TRect(xn - 5, y, xn + 5, y + HH);

        ACanvas.Brush().SetStyle(bsSolid);
        ACanvas.Brush().SetColor(column->Color());
        ACanvas.Font().Assign(column->Font());
        // Order matters here: selection overrides the column's colour and font, and hover then
        // overrides only the brush. A selected column under the mouse therefore has the hot
        // background but keeps its bold caption in the selection colour.
        if (!APrint && FOwner->Selection()->SelectedPartial(column)) {
            ACanvas.Brush().SetColor(view.ColorSelected());
            ACanvas.Font().SetStyle(ACanvas.Font().Style() + TFontStyles{fsBold});
            ACanvas.Font().SetColor(view.SelectionRangeColor());
        }
        if (!APrint && column->IsHotTracked())
            ACanvas.Brush().SetColor(view.ColorHot());

        bool done = false;
        if (FOwner->OnCustomDrawHeader) {
            // The handler may leave clips pushed; going back to the depth noted here keeps them
            // from cutting off the cells that follow.
            const int depth = FGanttDrawer->ClipDepth();
            FOwner->OnCustomDrawHeader(column, &ACanvas, cell, done);
            FGanttDrawer->RestoreClipDepth(ACanvas, depth);
        }
        if (!done) {
            // Read after the handler, so a brush colour it set without reporting the cell as done
            // is used for the fill. It is kept because the marker below changes the brush.
            const TColor cellColor = ACanvas.Brush().Color();
            ACanvas.FillRect(cell);
            const TRect dropRect = dropDown->FRect;
            const bool dropHot = !APrint && menu && dropDown->FHot;
            if (!APrint && menu) {
                // The marker's area goes back to the column's own colour, which sets it apart from
                // the hot background of the cell.
                if (dropHot) {
                    ACanvas.Brush().SetColor(column->Color());
                    ACanvas.FillRect(dropRect);
                }
                QString mark;
                // There is room for one mark only, so a filter hides the sort direction.
                if (!column->FilteredItems().IsEmpty())
                    mark = QStringLiteral("FILTER2");
                else if (column->SortOrder() == csAsc)
                    mark = QStringLiteral("AZ1GREY");
                else if (column->SortOrder() == csDesc)
                    mark = QStringLiteral("AZ2GREY");
                if (!mark.isEmpty())
                    drawPNGRessource(ACanvas, mark, dropRect.Left + 1, dropRect.Top + 1, 15, 15);
                ACanvas.Brush().SetColor(ACanvas.Font().Color());
                ACanvas.Pen().SetColor(ACanvas.Font().Color());
                drawArrowDown(ACanvas, TPoint(dropRect.Left + 5, y + HH - 10));
                ACanvas.Brush().SetColor(cellColor);
            }
            // The right line lies on xn, the first pixel column of the next cell, whose fill
            // covers it. That is why each cell draws its left line again after filling.
            DrawGridLineV(ACanvas, view, x, y, y + HH);
            DrawGridLineV(ACanvas, view, xn, y, y + HH);
            if (dropHot)
                DrawGridLineV(ACanvas, view, dropRect.Left, dropRect.Top, dropRect.Bottom - 1);
            TRect captionRect = cell;
            // The caption gives up the 20 pixels of the menu marker. In a cell 15 pixels wide the
            // right edge would fall 5 pixels left of the left edge, so it is held there and the
            // width becomes 0.
            if (menu)
                captionRect.Right = std::max(captionRect.Left, captionRect.Right - 20);
            if (i == fixed && !APrint)
                DrawFixationLine(ACanvas, view.GridLineBorderColor(), xn - 1, y, y + HH);
            const TPicture& glyph = column->HeaderGlyph();
            if (!glyph.Empty()) {
                // The caption makes way only when it is aligned to the same side as the glyph: a
                // left glyph 16 pixels wide moves a left-aligned caption 16 pixels in. In other
                // combinations the caption rectangle stays as it is.
                if (column->HeaderGlyphHorzAlignmnet() == chaLeft && column->HorzAlignment() == chaLeft)
                    captionRect.Left += glyph.Width();
                else if (column->HeaderGlyphHorzAlignmnet() == chaRight && column->HorzAlignment() == chaRight)
                    captionRect.Right -= glyph.Width();
            }
            FGanttDrawer->drawCellText(ACanvas, captionRect,
                                       CaptionAlignment(ACanvas, captionRect, column->HorzAlignment(), column->Caption()),
                                       column->VertAlignment(), column->Caption());
            if (!glyph.Empty())
                FGanttDrawer->drawCellGlyph(ACanvas, cell, column->HeaderGlyphHorzAlignmnet(),
                                            column->HeaderGlyphVertAlignmnet(), glyph.Graphic());
            if (FOwner->IsDesigning()) {
                if (column->Printable())
                    DrawPrintBadge(ACanvas, captionRect);
                bool selected = false;
                // The hook is optional; when none is set, no column gets a focus frame.
                if (_ISelectedObject) {
                    _ISelectedObject(column, selected);
                    if (selected)
                        ACanvas.DrawFocusRect(column->FDrawedRect);
                }
            }
        }
        x = xn;
    }
}

} // namespace vantrel
