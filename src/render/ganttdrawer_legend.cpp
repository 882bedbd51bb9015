/*
 * Paints the control's legend in two passes over one area: first the cells row by row, then the
 * borders that span blocks of cells. Row rectangles are derived from the area and cell rectangles
 * from their row, and the border pass asks for the same rectangles again, so both passes line up.
 * A host handler can replace a cell's text and picture, while background and frame are drawn in
 * either case. Text lines go through a list shared with other drawers.
 */
#include "render/ganttdrawer_legend.h"

#include "control/ganttlegend.h"
#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "platform/canvas.h"
#include "platform/graphic.h"
#include "render/ganttdrawer.h"

namespace vantrel {

void TGanttLegendDrawer::Draw(const TRect& ARect, TCanvas& ACanvas)
{
    const TGanttLegend* legend = FOwner->Legend();
    if (!legend)
        return;
    // Pen, brush and font go back as they were, the pen width among them.
    TCanvasStateSaver saver(ACanvas);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(legend->Color());
    ACanvas.FillRect(ARect);

    for (int r = 0; r < legend->RowCount(); ++r) {
        const TGanttLegendRow* row = legend->GetRow(r);
        const TRect rowRect = legend->GetRowRect(ARect, r);
        for (int c = 0; c < row->CellCount(); ++c) {
            // A slot without a cell is skipped and shows the legend's background.
            if (TGanttLegendCell* cell = row->GetCell(c))
                DrawCell(ACanvas, *legend, *cell, row->GetCellRect(c, rowRect));
        }
    }
    // Borders come after all cells, since the fill of a later cell would otherwise paint over
    // them.
    for (int b = 0; b < legend->BorderCount(); ++b)
        DrawBorder(ACanvas, *legend, *legend->GetBorder(b), ARect);
}

void TGanttLegendDrawer::DrawCell(TCanvas& ACanvas, const TGanttLegend& ALegend, TGanttLegendCell& ACell,
                                  const TRect& ACellRect)
{
    ACanvas.Font().Assign(ACell.Font());
    ACanvas.Pen().SetColor(clBlack);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(ACell.Color());
    ACanvas.FillRect(ACellRect);

    bool done = false;
    if (ALegend.OnCustomDrawLegendeCell) {
        // The host may leave clips pushed; the layers after it must not paint under them.
        const int depth = FGanttDrawer->ClipDepth();
        // The background is already filled at this point, so the handler paints on top of it.
        // Leaving done false adds the standard text and picture over whatever it drew.
        ALegend.OnCustomDrawLegendeCell(&ACell, &ACanvas, ACellRect, done);
        FGanttDrawer->RestoreClipDepth(ACanvas, depth);
    }
    if (!done) {
        if (!ACell.Text().isEmpty()) {
            // The list is refilled for each cell, so its lines must be drawn before anything else
            // breaks text into it.
            TStringList& lines = FGanttDrawer->LinesHelper();
            getCellTextBreaks(ACanvas, ACellRect, ACell.Text(), lines, ACell.WordWrap(), false);
            FGanttDrawer->drawCellText(ACanvas, ACellRect, ACell.HorzAlignment(), ACell.VertAlignment(), lines, true);
        }
        const TGraphic* graphic = ACell.Picture().Graphic();
        // The picture is stretched over the whole cell without keeping its proportions, and it
        // lands on top of the text.
        if (graphic && !graphic->Empty())
            ACanvas.StretchDraw(ACellRect, *graphic);
    }

    if (ALegend.BorderWidth() > 0) {
        ACanvas.Pen().SetWidth(ALegend.BorderWidth());
        ACanvas.Pen().SetColor(ALegend.BorderColor());
        DrawCellFrame(ACanvas, ACellRect);
    }
}

// Uses the pen as the caller has set it. The second move is needed because the first stroke ends
// at the top right, while the other one starts again from the bottom left.
void TGanttLegendDrawer::DrawCellFrame(TCanvas& ACanvas, const TRect& ACellRect)
{
    ACanvas.MoveTo(ACellRect.Left, ACellRect.Bottom);
    ACanvas.LineTo(ACellRect.Left, ACellRect.Top);
    ACanvas.LineTo(ACellRect.Right, ACellRect.Top);
    ACanvas.MoveTo(ACellRect.Left, ACellRect.Bottom);
    ACanvas.LineTo(ACellRect.Right, ACellRect.Bottom);
    ACanvas.LineTo(ACellRect.Right, ACellRect.Top);
}

void TGanttLegendDrawer::DrawBorder(TCanvas& ACanvas, const TGanttLegend& ALegend, const TGanttLegendBorder& ABorder,
                                    const TRect& ARect)
{
    // Borders name rows and cells by index as the host set them; one that names a row or cell
    // the legend does not have frames nothing.
    const TGanttLegendRow* startRow = ALegend.GetRow(ABorder.StartRow());
    const TGanttLegendRow* endRow = ALegend.GetRow(ABorder.EndRow());
    // The rows are tested first, so no cell is looked up through a null row.
    if (!startRow || !endRow || !startRow->GetCell(ABorder.StartCell()) || !endRow->GetCell(ABorder.EndCell()))
        return;
    const TRect startRowRect = ALegend.GetRowRect(ARect, ABorder.StartRow());
    const TRect endRowRect = ALegend.GetRowRect(ARect, ABorder.EndRow());
    // Left and top come from the start cell, right and bottom from the end cell. A start cell
    // spanning 40 to 80 in a row from 0 to 20 and an end cell spanning 90 to 150 in a row from 40
    // to 60 give a frame from (40, 0) to (150, 60).
    const int left = startRow->GetCellRect(ABorder.StartCell(), startRowRect).Left;
    const int right = endRow->GetCellRect(ABorder.EndCell(), endRowRect).Right;
    const int top = startRowRect.Top;
    const int bottom = endRowRect.Bottom;

    ACanvas.Pen().SetColor(ABorder.Color());
    ACanvas.Pen().SetWidth(ABorder.Thickness());
    // A polyline does not close itself, so the first corner is repeated at the end.
    ACanvas.Polyline({TPoint(left, top), TPoint(right, top), TPoint(right, bottom), TPoint(left, bottom), TPoint(left, top)});
}

} // namespace vantrel
