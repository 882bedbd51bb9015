/*
 * Frames the selected cell ranges with a coloured line and a white line inside it, and puts a
 * small square at the bottom right corner. Row positions come from the tree drawer and column
 * positions from the columns' FSelectorX1 and FSelectorX2, so those must be up to date first.
 * Ranges that no longer fit the rows or columns are skipped. The square's place is left in the
 * selection's FPickerRect.
 */
#include "render/ganttdrawer_rangeselector.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_tree.h"

#include <algorithm>

namespace vantrel {

namespace {

void Line(TCanvas& ACanvas, int x1, int y1, int x2, int y2)
{
    ACanvas.MoveTo(x1, y1);
    ACanvas.LineTo(x2, y2);
}

} // namespace

void TRangeSelectorDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    (void)APrint; // the frame is a screen overlay; the pipeline skips it on paper
    TGanttSelection* selection = FOwner->Selection();
    // Cleared before the early return, so a selection that has gone or is out of view leaves no
    // old square behind. With several ranges, the last one whose square is drawn sets the value.
    selection->FPickerRect = TRect(-1, -1, -1, -1);
    if (!selection->HasSelectionRange())
        return;

    const TGanttIndicatorColumn* indicator = FOwner->IndicatorColumn();
    const int IW = indicator && indicator->Visible() ? indicator->Width() : 0;
    const int HH = FOwner->GetHeaderHeight();
    const TColor frameColor =
        selection->FHot ? FOwner->OptionsView()->ColorHot() : FOwner->OptionsView()->SelectionRangeColor();
    const int absoluteRows = FOwner->GetAbsoluteRowCount();
    const int visibleRows = FOwner->GetVisibleRowCount();
    const TGanttColumns* columns = FOwner->Columns();
    const TGanttRowList& rows = FOwner->VisibleRows();

    for (const TSelectionRange& range : selection->SelectedRanges) {
        // A range dragged upwards or leftwards keeps its corners reversed, and a cleared bound is
        // -1: both are ordered or skipped here rather than indexing a row or column that is not there.
        const int fromRow = std::min(range.FFromRow, range.FToRow);
        const int toRow = std::max(range.FFromRow, range.FToRow);
        const int fromColumn = std::min(range.FFromColumn, range.FToColumn);
        const int toColumn = std::max(range.FFromColumn, range.FToColumn);
        if (fromRow < 0 || fromColumn < 0)
            continue;
        // Checking the larger index is enough, because the smaller one is neither negative nor
        // above it.
        if (toRow >= absoluteRows || toRow >= visibleRows || toColumn >= columns->Count())
            continue;

        int top = 0, unused = 0, bottom = 0;
        FGanttDrawer->TreeDrawer()->GetSelectorYCoords(rows[fromRow], top, unused);
        FGanttDrawer->TreeDrawer()->GetSelectorYCoords(rows[toRow], unused, bottom);
        // Cutting an edge at the area's right side also turns its upright line off: with
        // ARect.Right at 600, a column ending at 900 gives right = 600, and 600 < 600 is false, so
        // the frame stays open there.
        int left = std::min(columns->Items(fromColumn)->FSelectorX1, ARect.Right);
        int right = std::min(columns->Items(toColumn)->FSelectorX2, ARect.Right);

        // Dropped when both edges lie past the same side: behind the indicator column or the
        // header, or beyond the right or bottom of the area.
        if ((left <= IW && right <= IW) || (left >= ARect.Right && right >= ARect.Right) || (top <= HH && bottom <= HH) ||
            (top >= ARect.Bottom && bottom >= ARect.Bottom))
            continue;

        // Each edge is tested on its own, so a range that is partly scrolled away keeps the sides
        // still in view.
        const bool topEdge = HH - 1 < top && top < ARect.Bottom;
        const bool rightEdge = right < ARect.Right && IW - 2 < right;
        const bool bottomEdge = HH - 2 < bottom && bottom < ARect.Bottom;
        const bool leftEdge = left < ARect.Right && IW - 2 < left;

        ACanvas.Pen().SetStyle(psSolid);
        ACanvas.Pen().SetMode(pmCopy);
        ACanvas.Pen().SetWidth(2);
        ACanvas.Pen().SetColor(frameColor);
        if (topEdge)
            Line(ACanvas, std::max(left, IW), top, right, top);
        if (rightEdge)
            Line(ACanvas, right, std::max(top, HH), right, bottom);
        if (bottomEdge)
            Line(ACanvas, right, bottom, std::max(left, IW), bottom);
        if (leftEdge)
            Line(ACanvas, left, bottom, left, std::max(top - 1, HH));

        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetColor(clWhite);
        if (topEdge)
            Line(ACanvas, std::max(left + 1, IW + 1), top + 1, right - 1, top + 1);
        if (rightEdge)
            Line(ACanvas, right - 2, std::max(top + 1, HH + 1), right - 2, bottom - 1);
        if (bottomEdge)
            Line(ACanvas, right - 2, bottom - 2, std::max(left + 2, IW + 2), bottom - 2);
        if (leftEdge)
            Line(ACanvas, left + 1, bottom - 2, left + 1, std::max(top + 1, HH + 1));

        if (bottom > 38 && bottom < ARect.Bottom && right < ARect.Right && IW - 2 < right) {
            const TPoint p(right - 2, bottom - 2);
            ACanvas.Brush().SetStyle(bsSolid);
            ACanvas.Brush().SetColor(clWhite);
            // The white square is 7 by 7 and the coloured one on it 5 by 5, which leaves a
            // one-pixel rim. FPickerRect takes the coloured square: with right at 200 it runs from
            // 198 to 203.
            ACanvas.FillRect(TRect(p.X - 1, p.Y - 1, p.X + 6, p.Y + 6));
            ACanvas.Brush().SetColor(frameColor);
            ACanvas.FillRect(TRect(p.X, p.Y, p.X + 5, p.Y + 5));
            selection->FPickerRect = TRect(right - 2, bottom - 2, right + 3, bottom + 3);
        }
    }
}

} // namespace vantrel
