/*
 * Paints the tree part of the chart and, in the same pass, records on each row and cell where it
 * was painted. Draw clears the area, sets the selector coordinates and walks the displayable rows
 * downwards; DrawRow then lays the shown columns out from left to right through DrawCell and
 * paints the indicator column last. What is common to the rows of one paint travels in a
 * TTreePaint. Two numberings meet here: an ordinal counts displayable rows only, while an index is
 * a place in the visible-row list, and TDisplayableRows converts between them and sums row
 * heights.
 */
#include "render/ganttdrawer_tree.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/displayablerows.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "platform/canvas.h"
#include "platform/graphutil.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_gridlines.h"

#include <algorithm>

namespace vantrel {

namespace {

} // namespace

/// What every row of one paint shares.
struct TTreeDrawer::TTreePaint {
    TCanvas& Canvas;
    // A reference to the rectangle Draw was given, like the canvas and the options, so a
    // TTreePaint must not outlive that call.
    const TRect& Area;
    bool Print;
    const TGanttOptionsView& View;
    std::vector<int> Columns;
    int FixedColumn;
    int CellsLeft;
    // An index, not an ordinal: Draw compares it with the index of each row to find the one that
    // closes the tree with a border line.
    int LastRowIndex;
};

namespace {

/// The top of the collapse box in a row from y to yn, by the number's vertical alignment.
int GetCollapserYPosition(TCellVerticalAlign AAlign, int y, int yn, int ATextHeight)
{
    // The box is 10 pixels high, so d is what centres it on a line of text. With a text height of
    // 16, d is 3: in a row from 100 to 130 the box starts at 107 for top, 113 for bottom and 110
    // for centre, which leaves the same 7 pixels at the edge for top and bottom.
    const int d = (ATextHeight - 10) / 2;
    switch (AAlign) {
    case cvaBottom: return yn - d - 14;
    case cvaCenter: return y + (yn - y) / 2 - 5;
    case cvaTop:
    default: return y + d + 4;
    }
}

} // namespace

void TTreeDrawer::Draw(const TRect& ARect, TCanvas& ACanvas, bool APrint)
{
    // The clip in force bounds the rows painted; without one, the rectangle does.
    const TRect clip = FGanttDrawer->GetClipRect();
    // A rectangle of four -1 values means that no clip is set.
    const int clipBottom = clip == TRect(-1, -1, -1, -1) ? ARect.Bottom : clip.Bottom;
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(FOwner->Color());
    ACanvas.FillRect(ARect);
    ACanvas.Font().SetStyle(TFontStyles());
    ACanvas.Font().SetColor(clBlack);
    const int top = FGanttDrawer->TopRowIndex();
    SetSelectorYCoords(top);

    const TDisplayableRows& rows = FOwner->DisplayableRows();
    TGanttIndicatorColumn* indicator = FOwner->IndicatorColumn();
    TTreePaint paint{ACanvas,
                     ARect,
                     APrint,
                     *FOwner->OptionsView(),
                     FGanttDrawer->ShownColumnIndexes(),
                     FOwner->GetFixedColumnID(),
                     ARect.Left + indicator->VisibleWidth(),
                     rows.IndexAt(rows.Count() - 1)};

    // Only the displayable rows from the top row on, and only until the tree is full.
    int y = ARect.Top;
    // The top row itself may not be displayable; the walk then starts at the next one that is.
    const int firstOrdinal = rows.OrdinalAtOrAfter(top);
    int ordinal = firstOrdinal;
    int bottom = ARect.Bottom;
    // A printed page part shows a slice of the whole chart: its rows start at the row under the
    // clip's top edge and end at its bottom edge.
    if (FGanttDrawer->Printing() && clip != TRect(-1, -1, -1, -1)) {
        if (clip.Top > ARect.Top) {
            // Skips the rows above the slice without painting them and moves y down by their
            // summed height. With rows of 20 pixels and a clip that starts 50 below the area's
            // top, the walk begins at the third row with y 40 below the top.
            ordinal = rows.FirstExceeding(firstOrdinal, clip.Top - ARect.Top);
            y = ARect.Top + static_cast<int>(rows.HeightOf(firstOrdinal, ordinal));
        }
        bottom = std::min(bottom, clipBottom);
    }
    // A row that starts above the bottom is painted whole, even if it reaches past it. The top-row
    // flag below compares with firstOrdinal, not with the ordinal the walk began at, so a page
    // slice that starts further down gets no top border.
    for (; ordinal < rows.Count() && y < bottom; ++ordinal) {
        const int index = rows.IndexAt(ordinal);
        TGanttRow* row = FOwner->GetVisibleGanttRow(index);
        if (!row)
            break;
        const int yn = y + row->Height();
        // Rows that start below the clip are stepped over without DrawRow, so the rectangles
        // recorded for them by an earlier paint stay as they were.
        if (y < clipBottom)
            DrawRow(paint, row, y, yn, ordinal == firstOrdinal, index == paint.LastRowIndex);
        y = yn;
    }

    // Comes after the rows, whose background fills would otherwise cover the line.
    FGanttDrawer->DrawRowDragLine(ACanvas, true, false);
    if (!APrint && FOwner->VisibleRowCount() == 0)
        DrawNoDataToDisplayInfo(ACanvas, ARect);
}

void TTreeDrawer::DrawRow(TTreePaint& P, TGanttRow* ARow, int y, int yn, bool ATopRow, bool ALastRow)
{
    TCanvas& canvas = P.Canvas;
    // Has to run before the cells below read their text.
    ARow->Update_AutoTextValues();
    FGanttDrawer->NoteRowDrawn(ARow);
    ARow->FDrawed = true;
    ARow->FDrawedRectTree = TRect(P.Area.Left, y, P.Area.Right, yn);
    // A strip of 10 pixels around the row's bottom edge: for a bottom at 120 it spans 115 to 125,
    // and so reaches into the next row.
    ARow->FResizerRect = TRect(P.Area.Left, yn - 5, FOwner->IndicatorColumn()->Width(), yn + 5);
    // DrawIndicatorGlyphs appends to this list, so without the reset the glyph slots would pile up
    // from paint to paint.
    ARow->FIndicatorState.clear();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(FOwner->Color());
    canvas.FillRect(TRect(P.Area.Left, y, P.Area.Right, yn));
    canvas.Font().SetStyle(TFontStyles());
    canvas.Font().SetColor(clBlack);

    int x = P.CellsLeft;
    for (size_t k = 0; k < P.Columns.size(); ++k) {
        const int columnIndex = P.Columns[k];
        TGanttColumn* column = FOwner->GetGanttColumn(columnIndex);
        // Cells adjoin without a gap: the right edge of one is the left edge of the next.
        const TRect cell(x, y, x + column->Width(), yn);
        x = cell.Right;
        DrawCell(P, ARow, column, columnIndex, cell, ATopRow, ALastRow, k + 1 == P.Columns.size());
    }
    canvas.Pen().SetColor(clBlack);
    if (FOwner->IndicatorColumn()->Visible())
        DrawIndicatorCell(P, ARow, y, yn);
}

void TTreeDrawer::DrawCell(TTreePaint& P, TGanttRow* ARow, TGanttColumn* AColumn, int AColumnIndex, const TRect& ACell,
                           bool ATopRow, bool ALastRow, bool ALastCell)
{
    TCanvas& canvas = P.Canvas;
    TGanttCell* cell = ARow->GetGanttCell(AColumnIndex);
    // A row whose cells are not made yet for a new column shows the column empty.
    if (!cell)
        return;
    // Set before the custom draw handler runs, so the rectangle is also current for a cell that
    // the handler paints itself.
    cell->FDrawedRect = ACell;
    if (FOwner->OnCustomDrawCell) {
        bool done = false;
        // The handler may leave clips of its own in force; going back to the saved depth keeps
        // them from cutting off the cells that follow. If it sets done, the text, the glyphs and
        // the border lines of this cell are all left out.
        const int depth = FGanttDrawer->ClipDepth();
        FOwner->OnCustomDrawCell(cell, AColumnIndex, ARow->AbsoluteIndex(), &canvas, ACell, done);
        FGanttDrawer->RestoreClipDepth(canvas, depth);
        if (done)
            return;
    }

    canvas.Pen().SetColor(P.View.GridLineColor());
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(psSolid);
    TColor color = cell->Color();
    // Selected cells are darker on screen; system colours (below 0) stay as they are.
    if (!P.Print && static_cast<std::int32_t>(color) > 0 && FOwner->Selection()->Selected(cell))
        color = ColorAdjustLuma(color, -20);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(color);
    // One pixel larger than the cell to the right and below, so that the outlines of neighbours
    // overlap instead of lying side by side.
    canvas.Rectangle(ACell.Left, ACell.Top, ACell.Right + 1, ACell.Bottom + 1);

    canvas.Font().Assign(cell->Font());
    if (!cell->Text().isEmpty()) {
        if (AColumn->PropertySelector() == etImageComboBox) {
            FGanttDrawer->drawCellImageAndText(canvas, ACell, cell->HorzAlignment(), cell->VertAlignment(), cell,
                                               AColumn);
        } else {
            // The list is shared by the cells, so the line breaks have to be drawn before the next
            // cell fills it again.
            TStringList& lines = FGanttDrawer->LinesHelper();
            getCellTextBreaks(canvas, ACell, cell->Text(), lines, cell->WordWrap(), false);
            FGanttDrawer->drawCellText(canvas, ACell, cell->HorzAlignment(), cell->VertAlignment(), lines, true);
        }
    }
    if (AColumn->PropertySelector() == etIndicator) {
        if (auto* editor = dynamic_cast<TIndicatorEditorProperties*>(AColumn->CellEditor()))
            DrawIndicatorGlyphs(P, ARow, AColumn, AColumnIndex, *editor, *cell, ACell);
    }

    // The border lines come after the rectangle because its fill and outline would paint over
    // them. On screen the top line also shows, by its colour, whether the column holds part of the
    // selection.
    if (ATopRow) {
        TColor topColor = P.View.GridLineColor();
        if (!P.Print)
            topColor = FOwner->Selection()->SelectedPartial(AColumn) ? P.View.SelectionRangeColor()
                                                                      : P.View.GridLineBorderColor();
        DrawPlainLine(canvas, topColor, ACell.Left, ACell.Top, ACell.Right, ACell.Top);
    }
    if (ALastRow)
        DrawPlainLine(canvas, P.View.GridLineBorderColor(), ACell.Left, ACell.Bottom, ACell.Right, ACell.Bottom);
    if (ALastCell)
        DrawPlainLine(canvas, P.View.GridLineBorderColor(), ACell.Right, ACell.Top, ACell.Right, ACell.Bottom);
    // Drawn one pixel inside the cell, since the next column's rectangle begins at ACell.Right and
    // is painted later.
    if (AColumnIndex == P.FixedColumn && !P.Print)
        DrawFixationLine(canvas, P.View.GridLineBorderColor(), ACell.Right - 1, ACell.Top, ACell.Bottom);
    canvas.Pen().SetColor(clBlack);
}

// Lays the glyphs out in one of two ways. In the column style each item with a glyph keeps its
// slot, shown or not, so glyphs line up from row to row; otherwise only drawn glyphs take space.
// With slots of 20 pixels and the second of three items hidden, the third starts at 40 in the
// column style and at 20 in the other. Each slot taken is recorded in the row's FIndicatorState.
void TTreeDrawer::DrawIndicatorGlyphs(TTreePaint& P, TGanttRow* ARow, TGanttColumn* AColumn, int AColumnIndex,
                                      TIndicatorEditorProperties& AEditor, const TGanttCell& ACell, const TRect& ARect)
{
    TCanvas& canvas = P.Canvas;
    const TIndicatorSelector* selector = ARow->IndicatorSelector();
    const bool columnStyle = AEditor.DrawStyle() == idsColumn;
    int runningX = ARect.Left;
    bool drawnBefore = false;
    for (int i = 0; i < AEditor.Items()->Count(); ++i) {
        TIndicatorItem* item = AEditor.Items()->Items(i);
        if (item->Glpyh().Empty())
            continue;
        const TPicture& glyph = item->Glpyh();
        // The hot background goes in before the glyph so that the glyph lies on top of it.
        if (!P.Print && selector->FColumnID == AColumnIndex && selector->FIndicatorID == i) {
            canvas.Brush().SetStyle(bsSolid);
            canvas.Brush().SetColor(P.View.ColorHot());
            canvas.FillRect(TRect(selector->FLeft, ARect.Top, selector->FRight, ARect.Bottom));
        }
        // Three sources decide in turn, and the later one wins: the editor's default, the item's
        // automatic behaviour, then the event handler.
        bool shown = AEditor.DefaultVisible();
        GetIndicatorItemAutoVisibility(shown, AColumn, ARow, item);
        if (FOwner->OnShowIndicatorItem) {
            const int depth = FGanttDrawer->ClipDepth();
            FOwner->OnShowIndicatorItem(item, ARow, AColumn, shown);
            FGanttDrawer->RestoreClipDepth(canvas, depth);
        }
        const bool inactive = AEditor.ShowInactiveGlyph() && !shown;
        const int slotRight = runningX + glyph.Width() + CellMarginLeft;
        const TRect slot(runningX, ARect.Top, slotRight, ARect.Bottom);
        // In the packed layout a line only separates a shown glyph from one drawn before it, so
        // the first glyph has none at its left.
        if (AEditor.DrawVerticalLines() && (columnStyle || (drawnBefore && shown)))
            DrawPlainLine(canvas, P.View.GridLineColor(), runningX, ARect.Top, runningX, ARect.Bottom - 1);
        if (shown || inactive) {
            // An item without an inactive picture falls back to its normal glyph.
            const TPicture& picture = inactive && !item->GlyphInactive().Empty() ? item->GlyphInactive() : glyph;
            FGanttDrawer->drawCellGlyph(canvas, slot, chaCenter, ACell.VertAlignment(), picture.Graphic());
            drawnBefore = true;
            if (!columnStyle) {
                ARow->FIndicatorState.push_back({runningX, slotRight, i, AColumnIndex, true});
                runningX = slotRight;
            }
        }
        if (columnStyle) {
            ARow->FIndicatorState.push_back({runningX, slotRight, i, AColumnIndex, shown});
            runningX = slotRight;
        }
    }
    // Each slot draws only its left line, so the last one needs this line to close it.
    if (columnStyle && AEditor.DrawVerticalLines())
        DrawPlainLine(canvas, P.View.GridLineColor(), runningX, ARect.Top, runningX, ARect.Bottom - 1);
}

void TTreeDrawer::DrawIndicatorCell(TTreePaint& P, TGanttRow* ARow, int y, int yn)
{
    TCanvas& canvas = P.Canvas;
    TGanttIndicatorColumn* indicator = FOwner->IndicatorColumn();
    const int x = P.Area.Left;
    const int xn = x + indicator->Width();
    const bool partial = !P.Print && FOwner->Selection()->SelectedPartial(ARow);

    canvas.Brush().SetStyle(bsSolid);
    // Later rules replace this brush colour: a selection does, and hot tracking or dragging wins
    // over both. The font keeps its selected look even when the hot colour is used.
    canvas.Brush().SetColor(indicator->UseRowColorAsColor() ? ARow->Color() : indicator->Color());
    canvas.Font().SetStyle(TFontStyles());
    canvas.Font().Assign(*indicator->FontRow());
    if (partial) {
        canvas.Brush().SetColor(P.View.ColorSelected());
        canvas.Font().SetStyle(canvas.Font().Style() + TFontStyles{fsBold});
        canvas.Font().SetColor(P.View.SelectionRangeColor());
    }
    if (!P.Print && (ARow->IsHotTracked() || ARow->FRowDraggedHot))
        canvas.Brush().SetColor(P.View.ColorHot());
    canvas.FillRect(TRect(x, y, xn, yn));

    DrawGridLineH(canvas, P.View, y, x, xn);
    DrawGridLineH(canvas, P.View, yn, x, xn);
    const TColor rightColor = P.Print ? P.View.GridLineColor()
                              : partial ? P.View.SelectionRangeColor()
                                        : P.View.GridLineBorderColor();
    DrawPlainLine(canvas, rightColor, xn, y, xn, yn - 1);

    // Each level moves the content right by one indent: at level 2 with an indent of 15 it starts
    // 35 pixels from the area's left edge.
    const int ix = ARow->Level() * indicator->TreeNodeIndentWidth() + P.Area.Left + 5;
    const bool hasChildren = ARow->ChildCount() > 0;
    TRect numberRect(ix, y, xn, yn);
    int collapserX = ix;
    if (indicator->NodeCollapserAlign() == ncRight) {
        collapserX = xn - 14;
    } else {
        // Leaves the width of the box free whether or not the row has children, so the numbers of
        // one level stay aligned.
        numberRect.Left = ix + 10;
    }
    const QString number = ARow->Number();
    FGanttDrawer->drawCellText(canvas, numberRect, chaLeft, indicator->VertAlignment(), number);
    if (!hasChildren)
        return;

    const int textHeight = canvas.TextHeight(number);
    const int collapserY = GetCollapserYPosition(indicator->VertAlignment(), y, yn, textHeight);
    const TRect box(collapserX, collapserY, collapserX + 10, collapserY + 10);
    TRowCollapser* collapser = ARow->RowCollapser();
    if (!P.Print && collapser->FHot) {
        canvas.Brush().SetColor(P.View.ColorHot());
        canvas.FillRect(box);
        canvas.Pen().SetColor(P.View.SelectionRangeColor());
    }
    drawCollapser(canvas, box.TopLeft(), ARow->Collapsed());
    // Records where the box was painted, together with the row's absolute index rather than its
    // visible one.
    collapser->FRect = box;
    collapser->FRowIndex = ARow->AbsoluteIndex();
}

void TTreeDrawer::SetSelectorYCoords(int ATopRow)
{
    // The shown rows only; every other row is answered by GetSelectorYCoords when asked.
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    const int HH = FOwner->GetHeaderHeight();
    // Turns a height summed from the first displayable row into a y below the header. With a
    // header of 40, rows of 20 and the top row at ordinal 3, the shift is 40 - 60 = -20, so
    // ordinal 3 starts at 60 - 20 = 40, right at the header's bottom. The sums are 64-bit because
    // they cover the whole list, not just the screen.
    const std::int64_t shift = HH - rows.HeightOf(0, rows.OrdinalAtOrAfter(ATopRow));
    std::int64_t y = HH;
    const std::int64_t bottom = FOwner->height();
    for (int ordinal = rows.OrdinalAtOrAfter(ATopRow); ordinal < rows.Count() && y < bottom; ++ordinal) {
        TGanttRow* row = FOwner->GetVisibleGanttRow(rows.IndexAt(ordinal));
        if (!row)
            break;
        const std::int64_t y1 = rows.HeightOf(0, ordinal) + shift;
        y = y1 + row->Height();
        row->FSelectorY1 = static_cast<std::int32_t>(y1);
        row->FSelectorY2 = static_cast<std::int32_t>(y);
    }
}

void TTreeDrawer::GetSelectorYCoords(const TGanttRow* ARow, int& AY1, int& AY2) const
{
    AY1 = -1;
    AY2 = -1;
    if (!ARow)
        return;
    const TDisplayableRows& rows = FOwner->DisplayableRows();
    const int index = ARow->VisibleIndex();
    // A row that is not found at its own visible index leaves both results at -1, as a null row
    // does.
    if (FOwner->GetVisibleGanttRow(index) != ARow)
        return;
    const std::int64_t shift =
        FOwner->GetHeaderHeight() - rows.HeightOf(0, rows.OrdinalAtOrAfter(FGanttDrawer->TopRowIndex()));
    // For a folded row this is the next displayable one, whose top edge then serves as both Y1 and
    // Y2.
    const int ordinal = rows.OrdinalAtOrAfter(index);
    const std::int64_t y1 = rows.HeightOf(0, ordinal) + shift;
    const bool displayable = rows.IndexAt(ordinal) == index;
    AY1 = static_cast<int>(y1);
    AY2 = static_cast<int>(displayable ? y1 + ARow->Height() : y1);
}

// AVisible goes in as the default and comes out changed only if the item has an automatic rule;
// with giaNothing, or without a row or item, the caller's value stands.
void TTreeDrawer::GetIndicatorItemAutoVisibility(bool& AVisible, TGanttColumn* AColumn, TGanttRow* ARow,
                                                 TIndicatorItem* AIndicatorItem)
{
    if (!ARow || !AIndicatorItem)
        return;
    switch (AIndicatorItem->AutoBehaviour()) {
    case giaGoToBar: AVisible = ARow->BarCount(btScheduleBars) > 0; break;
    case giaNote: AVisible = !ARow->Note().isEmpty(); break;
    case giaAutoSchedule: AVisible = ARow->AutomaticScheduling(); break;
    case giaNothing:
    default: break;
    }
}

void TTreeDrawer::DrawNoDataToDisplayInfo(TCanvas& ACanvas, const TRect& ARect)
{
    // A clear brush keeps the text from getting a filled box behind it; the solid style is put
    // back at the end because the canvas is shared.
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.Font().SetName(QStringLiteral("Tahoma"));
    ACanvas.Font().SetHeight(11);
    ACanvas.Font().SetStyle(TFontStyles());
    ACanvas.Font().SetColor(RGB(111, 111, 111));
    const QString text = FOwner->OptionsView()->NoDataToDisplay();
    const int width = ACanvas.TextWidth(text);
    // In an area 400 wide, a text of 100 starts 150 from the left; a text wider than the area
    // sticks out equally on both sides.
    ACanvas.TextOut(ARect.Left + (ARect.Width() - width) / 2, (ARect.Height() - 17) / 2 + ARect.Top, text);
    ACanvas.Brush().SetStyle(bsSolid);
}

} // namespace vantrel
