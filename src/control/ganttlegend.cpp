/*
 * Holds the legend as rows that own their cells, plus a list of borders, and works out its
 * geometry on request. Rows and cells are appended and take their index from the count at that
 * moment. For layout, GetExtension gives the total size, GetRowRect gives a row's band, and that
 * band goes into the row's GetCellRect to place a cell. No size is cached, so a changed width or
 * height counts from the next call. Pointers handed out stay owned here and die with Clear.
 */
#include "control/ganttlegend.h"

#include <algorithm>

namespace vantrel {

// =============================================================================================
// Cells

TGanttLegendCell::TGanttLegendCell(TVantrel* AOwner, TGanttLegend* ALegend, TGanttLegendRow* ARow)
    : FOwner(AOwner)
    , FLegend(ALegend)
    , FRow(ARow)
    , FColor(ALegend ? ALegend->Color() : clWhite)
    , FPicture(std::make_unique<TPicture>())
    , FFont(std::make_unique<TFont>())
{
}

TGanttLegendCell::~TGanttLegendCell() = default;

// =============================================================================================
// Rows

TGanttLegendRow::TGanttLegendRow(TVantrel* AOwner, TGanttLegend* ALegend)
    : FOwner(AOwner)
    , FLegend(ALegend)
{
}

TGanttLegendRow::~TGanttLegendRow()
{
    Clear();
}

TGanttLegendCell* TGanttLegendRow::AddCell()
{
    auto cell = std::make_unique<TGanttLegendCell>(FOwner, FLegend, this);
    cell->FRowIndex = FRowIndex;
    // Read before the append, so the first cell gets index 0.
    cell->FCellIndex = CellCount();
    FCells.push_back(std::move(cell));
    return FCells.back().get();
}

TGanttLegendCell* TGanttLegendRow::GetCell(int I) const
{
    return I >= 0 && I < CellCount() ? FCells[static_cast<size_t>(I)].get() : nullptr;
}

void TGanttLegendRow::Clear()
{
    // Popping from the back destroys the cells last first, an order that clearing the vector would
    // not guarantee.
    while (!FCells.empty())
        FCells.pop_back();
}

int TGanttLegendRow::WidthOf(int AFrom, int ATo) const
{
    int width = 0;
    // Both ends are clamped, so a range past the last cell adds up to 0; fromRight relies on this
    // for the last cell.
    for (int i = std::max(AFrom, 0); i < std::min(ATo, CellCount()); ++i)
        width += FCells[static_cast<size_t>(i)]->FWidth;
    return width;
}

int TGanttLegendRow::Width() const
{
    return WidthOf(0, CellCount());
}

TRect TGanttLegendRow::GetCellRect(int ID, const TRect& ARect) const
{
    // Borders and hosts name cells by index without a check; a cell that is not there has no place.
    const TGanttLegendCell* cell = GetCell(ID);
    if (!cell)
        return TRect();
    // With cells 50, 30 and 20 wide and a start of 0, cell 1 spans 50 to 80.
    const auto fromLeft = [&](int AStart) {
        const int left = AStart + WidthOf(0, ID);
        return TRect(left, ARect.Top, left + cell->FWidth, ARect.Bottom);
    };
    // Counts back over the cells after this one: with the same widths in a row ending at 200, cell
    // 1 spans 150 to 180.
    const auto fromRight = [&]() {
        const int right = ARect.Right - WidthOf(ID + 1, CellCount());
        return TRect(right - cell->FWidth, ARect.Top, right, ARect.Bottom);
    };
    switch (FAlignment) {
    case tgRARight: return fromRight();
    // For a row from 0 to 200 and 100 of cells, the first starts at 100 - 50 = 50. Cells wider
    // than the row start left of it.
    case tgRACenter: return fromLeft(ARect.Left + ARect.Width() / 2 - Width() / 2);
    // With a split at 0, cell 0 stays at the left edge and the rest line up against the right,
    // leaving the spare width between the groups.
    case tgRAStretch: return ID <= FSplitAt ? fromLeft(ARect.Left) : fromRight();
    default: return fromLeft(ARect.Left);
    }
}

// =============================================================================================
// The legend

TGanttLegend::TGanttLegend(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttLegend::~TGanttLegend()
{
    Clear();
}

TGanttLegendRow* TGanttLegend::AddRow()
{
    auto row = std::make_unique<TGanttLegendRow>(FOwner, this);
    row->FRowIndex = RowCount();
    FRows.push_back(std::move(row));
    return FRows.back().get();
}

TGanttLegendBorder* TGanttLegend::AddBorder()
{
    FBorders.push_back(std::make_unique<TGanttLegendBorder>(FOwner));
    return FBorders.back().get();
}

TGanttLegendRow* TGanttLegend::GetRow(int I) const
{
    return I >= 0 && I < RowCount() ? FRows[static_cast<size_t>(I)].get() : nullptr;
}

TGanttLegendBorder* TGanttLegend::GetBorder(int I) const
{
    return I >= 0 && I < BorderCount() ? FBorders[static_cast<size_t>(I)].get() : nullptr;
}

void TGanttLegend::Clear()
{
    while (!FRows.empty())
        FRows.pop_back();
    FBorders.clear();
}

TPoint TGanttLegend::GetExtension() const
{
    TPoint extension;
    for (const auto& row : FRows) {
        extension.X = std::max(extension.X, row->Width());
        extension.Y += row->FHeight;
    }
    return extension;
}

TRect TGanttLegend::GetRowRect(const TRect& ARect, int ARowID) const
{
    int top = ARect.Top;
    // With a top of 10 and heights 20 and 30, row 1 spans 30 to 60, while index 2 or -1 runs
    // through the loop and gives the empty band at 60.
    for (int i = 0; i < RowCount(); ++i) {
        const int height = FRows[static_cast<size_t>(i)]->FHeight;
        if (i == ARowID)
            return TRect(ARect.Left, top, ARect.Right, top + height);
        top += height;
    }
    return TRect(ARect.Left, top, ARect.Right, top);
}

} // namespace vantrel
