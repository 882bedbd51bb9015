/*
 * Holds a grid selection as ranges of visible-row and column indices in SelectedRanges, and
 * derives from them which rows, columns and cells are selected. The selecting methods replace,
 * append or widen ranges; the queries and result lists read the ranges afresh on each call. Bar
 * selection is separate: it is a flag on each bar, and the ranges have no part in it. Keyboard
 * moves start from a corner of the selection, look for the next cell that can be shown, scroll to
 * it and select it through the same methods. As ranges hold positions and not rows,
 * SaveSelectionRowState must run before rows move and LoadSelectionRowState after.
 */
#include "model/ganttselection.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"

#include <algorithm>

namespace vantrel {

namespace {

// A bound of -1 is unset. A dimension covers an index when both bounds are set and the index
// lies between them, whichever of the two is the larger: ranges are kept with the bounds as the
// caller passed them, and a range dragged backwards covers what it spans.
bool Covers(std::int32_t a, std::int32_t b, int x)
{
    // Tested before the bounds are ordered, as -1 would otherwise act as a low end: the pair -1, 5
    // would cover 0 to 5.
    if (a == -1 || b == -1)
        return false;
    // A pair of 7 and 3 covers 5, as 3 <= 5 <= 7.
    return std::min(a, b) <= x && x <= std::max(a, b);
}

// Whether a dimension spans every index of a list of ACount entries. An empty list is spanned by
// any range, as a range to "count - 1" = -1 over it is what selecting rows of a table without
// columns gives.
bool SpansAll(std::int32_t a, std::int32_t b, int ACount)
{
    // Has to come before the test for unset bounds: without columns SelectRow stores 0 .. -1, and
    // that -1 would be taken for an unset bound.
    if (ACount <= 0)
        return true;
    if (a == -1 || b == -1)
        return false;
    // Bounds past the end still span the list: 0 .. 9 spans six entries. A range stored as 0 .. 5
    // no longer spans it once a seventh entry is added.
    return std::min(a, b) <= 0 && std::max(a, b) >= ACount - 1;
}

// Widens the bounds so that they take in the index, ignoring unset bounds; the result runs
// forwards.
void Widen(std::int32_t& AFrom, std::int32_t& ATo, int AIndex)
{
    // Starting from the index alone lets a fully unset pair become that one index: -1, -1 with 5
    // gives 5 .. 5, while 7, 3 with 5 gives 3 .. 7. An index of -1 would become the low bound and
    // then read as unset, which is why MergeSingleRange tests for it first.
    std::int32_t lo = AIndex;
    std::int32_t hi = AIndex;
    for (const std::int32_t bound : {AFrom, ATo}) {
        if (bound == -1)
            continue;
        lo = std::min(lo, bound);
        hi = std::max(hi, bound);
    }
    AFrom = lo;
    ATo = hi;
}

// The displayable rows: visible and not folded away under a collapsed parent.
bool Displayable(const TGanttRow* ARow)
{
    return ARow && ARow->Visible() && !ARow->Folded();
}

// One edge of -1 is enough: such a rectangle has no usable position to compare with the edges of
// the view.
bool NotDrawn(const TRect& r)
{
    return r.Left == -1 || r.Top == -1 || r.Right == -1 || r.Bottom == -1;
}

} // namespace

// The owner is kept as a plain pointer and used without a null test, so it must be given and must
// outlive any use of the selection.
TGanttSelection::TGanttSelection(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttSelection::~TGanttSelection()
{
    // Clearing drops pointers; no cell, row or bar is deleted here.
    FSelectedCells.clear();
    FSelectedRows.clear();
    FSelectedRowsPartial.clear();
    FSelectedBars.clear();
}

// ---------------------------------------------------------------------------------------------
// Positions

int TGanttSelection::ColumnCount() const
{
    // Without a column list the count is 0, so a whole-row range gets a last column of -1, a case
    // SpansAll allows for.
    return FOwner->Columns() ? FOwner->Columns()->Count() : 0;
}

int TGanttSelection::VisibleRowCount() const
{
    return FOwner->VisibleRows().Count();
}

TGanttRow* TGanttSelection::VisibleRow(int AIndex) const
{
    return FOwner->VisibleRows().Items(AIndex);
}

// Checks the index the row carries by looking up which row stands there, so the list is not
// searched. Gives -1 for null and for a row that is not at its place.
int TGanttSelection::VisibleIndexOf(const TGanttRow* ARow) const
{
    // A row outside the visible list (filtered, hidden) may keep a stale index.
    if (!ARow || VisibleRow(ARow->VisibleIndex()) != ARow)
        return -1;
    return ARow->VisibleIndex();
}

int TGanttSelection::ColumnIndexOf(const TGanttColumn* AColumn) const
{
    return AColumn && FOwner->Columns() ? FOwner->Columns()->IndexOf(AColumn) : -1;
}

// Finds the visible index and the place of the cell in its row's own cell list, which is then
// compared with column indices. On failure the outputs may be half filled, such as row -1 with
// column 2, or untouched for a null cell, so callers must go by the result.
bool TGanttSelection::CellPosition(const TGanttCell* ACell, int& ARow, int& AColumn) const
{
    if (!ACell || !ACell->Row())
        return false;
    ARow = VisibleIndexOf(ACell->Row());
    const auto& cells = ACell->Row()->Cells();
    const auto it = std::find(cells.begin(), cells.end(), ACell);
    AColumn = it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
    return ARow >= 0 && AColumn >= 0;
}

// ---------------------------------------------------------------------------------------------
// Derived states

bool TGanttSelection::RowFullySelected(int AVisibleIndex) const
{
    // One range has to do it alone: with six columns, ranges over columns 0 .. 2 and 3 .. 5 select
    // each cell of the row, yet the row does not count as fully selected.
    const int columns = ColumnCount();
    return std::any_of(SelectedRanges.begin(), SelectedRanges.end(), [&](const TSelectionRange& r) {
        return Covers(r.FFromRow, r.FToRow, AVisibleIndex) && SpansAll(r.FFromColumn, r.FToColumn, columns);
    });
}

bool TGanttSelection::RowPartlySelected(int AVisibleIndex) const
{
    // Columns are not looked at, so a fully selected row also passes as partly selected.
    return std::any_of(SelectedRanges.begin(), SelectedRanges.end(),
                       [&](const TSelectionRange& r) { return Covers(r.FFromRow, r.FToRow, AVisibleIndex); });
}

bool TGanttSelection::ColumnFullySelected(int AColumn) const
{
    // Measured against the present number of visible rows: a column range of 0 .. 9 is full for
    // ten rows and only partial once an eleventh is shown.
    const int rows = VisibleRowCount();
    return std::any_of(SelectedRanges.begin(), SelectedRanges.end(), [&](const TSelectionRange& r) {
        return Covers(r.FFromColumn, r.FToColumn, AColumn) && SpansAll(r.FFromRow, r.FToRow, rows);
    });
}

bool TGanttSelection::ColumnPartlySelected(int AColumn) const
{
    return std::any_of(SelectedRanges.begin(), SelectedRanges.end(),
                       [&](const TSelectionRange& r) { return Covers(r.FFromColumn, r.FToColumn, AColumn); });
}

bool TGanttSelection::CellSelected(int AVisibleIndex, int AColumn) const
{
    return std::any_of(SelectedRanges.begin(), SelectedRanges.end(), [&](const TSelectionRange& r) {
        // Both tests must hold for the same range. Ranges on cell (1, 1) and cell (3, 3) do not
        // select cell (1, 3).
        return Covers(r.FFromRow, r.FToRow, AVisibleIndex) && Covers(r.FFromColumn, r.FToColumn, AColumn);
    });
}

bool TGanttSelection::Selected(const TGanttRow* ARow) const
{
    // A row outside the visible list has no position that a range could cover, so it counts as not
    // selected.
    const int index = VisibleIndexOf(ARow);
    return index >= 0 && RowFullySelected(index);
}

bool TGanttSelection::Selected(const TGanttCell* ACell) const
{
    int row = -1;
    int column = -1;
    return CellPosition(ACell, row, column) && CellSelected(row, column);
}

bool TGanttSelection::Selected(const TGanttColumn* AColumn) const
{
    const int index = ColumnIndexOf(AColumn);
    return index >= 0 && ColumnFullySelected(index);
}

bool TGanttSelection::SelectedPartial(const TGanttRow* ARow) const
{
    const int index = VisibleIndexOf(ARow);
    return index >= 0 && RowPartlySelected(index);
}

bool TGanttSelection::SelectedPartial(const TGanttColumn* AColumn) const
{
    const int index = ColumnIndexOf(AColumn);
    return index >= 0 && ColumnPartlySelected(index);
}

bool TGanttSelection::HasSelectionRange() const
{
    return std::any_of(SelectedRanges.begin(), SelectedRanges.end(), [](const TSelectionRange& r) { return r.IsSelection(); });
}

std::vector<int> TGanttSelection::CoveredRows() const
{
    // The union of the ranges' row spans, limited to the visible list: selected lists cost what
    // is selected, not the whole table.
    const int count = VisibleRowCount();
    std::vector<std::pair<int, int>> spans;
    for (const TSelectionRange& r : SelectedRanges) {
        // A range with one row bound unset covers no row, in line with Covers.
        if (r.FFromRow == -1 || r.FToRow == -1)
            continue;
        // Ranges may reach past the list, for instance after rows were hidden: 5 .. 50 over 20
        // rows is cut to 5 .. 19. With no visible rows the high end is -1, below any low end, and
        // the span is dropped.
        const int lo = std::max(0, std::min(r.FFromRow, r.FToRow));
        const int hi = std::min(count - 1, std::max(r.FFromRow, r.FToRow));
        if (lo <= hi)
            spans.emplace_back(lo, hi);
    }
    // Ordered by their low ends, the spans can be joined in a single pass.
    std::sort(spans.begin(), spans.end());
    std::vector<int> rows;
    int next = 0;
    for (const auto& [lo, hi] : spans) {
        // next is the first index not yet passed, which keeps overlaps from giving a row twice.
        // Spans 2 .. 5 and 4 .. 8 give 2 to 5, then start again at 6 and give 6 to 8; a span 3 ..
        // 4 after 2 .. 5 adds nothing. The result is ascending and free of duplicates, which
        // GetFirstSelectedRow relies on.
        for (int i = std::max(lo, next); i <= hi; ++i)
            rows.push_back(i);
        next = std::max(next, hi + 1);
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Result lists

const std::vector<TGanttCell*>& TGanttSelection::SelectedCells()
{
    // The list is a member that is refilled on each call, so a reference kept from an earlier call
    // shows the new contents. Cells come row by row, from left to right.
    FSelectedCells.clear();
    for (const int index : CoveredRows()) {
        const TGanttRow* row = VisibleRow(index);
        // Bounded by the cells the row has, so a range to column 9 over a row of six cells yields
        // six.
        for (int c = 0; c < row->CellCount(); ++c) {
            if (CellSelected(index, c))
                FSelectedCells.push_back(row->GetGanttCell(c));
        }
    }
    return FSelectedCells;
}

const std::vector<TGanttRow*>& TGanttSelection::SelectedRows()
{
    FSelectedRows.clear();
    for (const int index : CoveredRows()) {
        // Rows covered in some columns only are left out; SelectedRowsPartial returns those as
        // well.
        if (RowFullySelected(index))
            FSelectedRows.push_back(VisibleRow(index));
    }
    return FSelectedRows;
}

const std::vector<TGanttRow*>& TGanttSelection::SelectedRowsPartial()
{
    FSelectedRowsPartial.clear();
    for (const int index : CoveredRows())
        FSelectedRowsPartial.push_back(VisibleRow(index));
    return FSelectedRowsPartial;
}

const std::vector<TGanttBaseBar*>& TGanttSelection::SelectedBars()
{
    return SelectedBarsBarType(btAllBars);
}

const std::vector<TGanttBaseBar*>& TGanttSelection::SelectedBarsAndPertBars()
{
    // The four bar queries share FSelectedBars, so the result of one is overwritten by the next;
    // copy it if both are needed.
    FSelectedBars.clear();
    // Walks the visible rows, whereas SelectAllBars sets flags through AbsoluteRows. A bar can
    // therefore be selected and still be missing from this list while its row is not visible.
    for (const TGanttRow* row : FOwner->VisibleRows()) {
        for (TGanttBaseBar* bar : row->Bars()) {
            if (bar->Selected())
                FSelectedBars.push_back(bar);
        }
        if (row->PertBar() && row->PertBar()->Selected())
            FSelectedBars.push_back(row->PertBar());
    }
    return FSelectedBars;
}

const std::vector<TGanttBaseBar*>& TGanttSelection::SelectedPertBars()
{
    FSelectedBars.clear();
    for (const TGanttRow* row : FOwner->VisibleRows()) {
        if (row->PertBar() && row->PertBar()->Selected())
            FSelectedBars.push_back(row->PertBar());
    }
    return FSelectedBars;
}

const std::vector<TGanttBaseBar*>& TGanttSelection::SelectedBarsBarType(TGanttBarTypeSet ABarType)
{
    // Only Bars() is searched; the row's PertBar() is not visited, whatever kinds are asked for.
    FSelectedBars.clear();
    for (const TGanttRow* row : FOwner->VisibleRows()) {
        for (TGanttBaseBar* bar : row->Bars()) {
            if (bar->Selected() && ABarType.Contains(bar->BarType()))
                FSelectedBars.push_back(bar);
        }
    }
    return FSelectedBars;
}

// ---------------------------------------------------------------------------------------------
// Selecting

void TGanttSelection::Update() const
{
    FOwner->Update();
}

void TGanttSelection::DoSelectionChanged()
{
    // Without a handler the lists are not built, which spares a walk over each covered cell.
    if (!FOwner->OnSelectionChanged)
        return;
    // Copies: a handler that asks for the lists again must not change what it is reading.
    const std::vector<TGanttCell*> cells = SelectedCells();
    const std::vector<TGanttRow*> rows = SelectedRows();
    FOwner->OnSelectionChanged(FOwner, cells, rows);
}

void TGanttSelection::Deselect()
{
    // Leaves the bars' flags alone and tells no handler; a caller that selects something next gets
    // its notice from there.
    SelectedRanges.clear();
    Update();
}

void TGanttSelection::DeselectBars()
{
    for (TGanttRow* row : FOwner->AbsoluteRows())
        row->DeselectBars();
}

void TGanttSelection::SelectAll()
{
    // The bounds are fixed at the time of the call: 20 rows and 6 columns give rows 0 .. 19 and
    // columns 0 .. 5, and rows shown later are not taken in.
    SelectedRanges.assign(1, TSelectionRange{0, VisibleRowCount() - 1, 0, ColumnCount() - 1});
    Update();
    DoSelectionChanged();
}

void TGanttSelection::SelectAllBars(TGanttBarTypeSet ABarType)
{
    {
        TUpdateScope update(FOwner);
        for (TGanttRow* row : FOwner->AbsoluteRows()) {
            // Kinds outside the set are deselected by the same call, so this replaces the bar
            // selection instead of adding to it.
            for (TGanttBaseBar* bar : row->Bars())
                bar->SetSelected(ABarType.Contains(bar->BarType()));
        }
    }
    FOwner->SetClearBarSelectionOnRightClick(false);
}

void TGanttSelection::SelectCell(TGanttCell* AGanttCell, TSelectionAddMode AddSelectionMode)
{
    int row = -1;
    int column = -1;
    if (!CellPosition(AGanttCell, row, column))
        return;
    // Merging changes something only while there is exactly one range. The handler is told below
    // in either case, even when the ranges stay as they were.
    if (AddSelectionMode == omMergeSelection) {
        MergeSelectCell(AGanttCell);
    } else if (AddSelectionMode == omDefaultSelect || !CellSelected(row, column)) {
        if (AddSelectionMode == omDefaultSelect)
            SelectedRanges.clear();
        // When adding, a cell that is already selected does not get here, so repeated adds do not
        // pile up ranges.
        SelectedRanges.push_back(TSelectionRange{row, row, column, column});
        Update();
    }
    DoSelectionChanged();
}

void TGanttSelection::SelectRow(int Index, TSelectionAddMode AddSelectionMode)
{
    // Unlike a cell merge, a row merge with no range or several falls through to the next branch,
    // where the row gets a range of its own unless it is already fully selected.
    if (AddSelectionMode == omMergeSelection && SelectedRanges.size() == 1) {
        MergeSelectRow(Index);
    } else if (AddSelectionMode == omDefaultSelect || !RowFullySelected(Index)) {
        if (AddSelectionMode == omDefaultSelect)
            SelectedRanges.clear();
        SelectedRanges.push_back(TSelectionRange{Index, Index, 0, ColumnCount() - 1});
        Update();
    }
    DoSelectionChanged();
}

void TGanttSelection::SelectRow(TGanttCell* ACell, TSelectionAddMode AddSelectionMode)
{
    int row = -1;
    int column = -1;
    // A null cell or one without a visible position selects nothing and tells no handler.
    if (CellPosition(ACell, row, column))
        SelectRow(row, AddSelectionMode);
}

void TGanttSelection::SelectColumn(int Index, TSelectionAddMode AddSelectionMode)
{
    if (AddSelectionMode == omMergeSelection) {
        MergeSelectColumn(Index);
    } else if (AddSelectionMode == omDefaultSelect || !ColumnFullySelected(Index)) {
        if (AddSelectionMode == omDefaultSelect)
            SelectedRanges.clear();
        SelectedRanges.push_back(TSelectionRange{0, VisibleRowCount() - 1, Index, Index});
    }
    // The column selection tells its handler before it repaints.
    DoSelectionChanged();
    Update();
}

void TGanttSelection::SelectRange(int AFromRow, int AFromColumn, int AToRow, int AToColumn, TSelectionAddMode AddSelectionMode)
{
    if (AddSelectionMode == omDefaultSelect)
        SelectedRanges.clear();
    // The parameters go corner by corner, the fields of the range go rows first and then columns,
    // hence the changed order. The bounds are stored unsorted and unchecked; the readers order
    // them, and CoveredRows cuts them to the list.
    SelectedRanges.push_back(TSelectionRange{AFromRow, AToRow, AFromColumn, AToColumn});
    DoSelectionChanged();
    Update();
}

void TGanttSelection::SelectRange(int AFromRow, int AToRow, TSelectionAddMode AddSelectionMode)
{
    SelectRange(AFromRow, 0, AToRow, ColumnCount() - 1, AddSelectionMode);
}

void TGanttSelection::MergeSingleRange(int ARow, int AColumn)
{
    // With several ranges there is no single one to grow, and with none there is nothing to start
    // from, so both are left alone.
    if (SelectedRanges.size() != 1)
        return;
    TSelectionRange& range = SelectedRanges.front();
    // -1 means that this dimension stays as it is. Widening never shrinks: rows 2 .. 4 merged with
    // row 7 become 2 .. 7, and merged with row 3 they stay 2 .. 4.
    if (ARow != -1)
        Widen(range.FFromRow, range.FToRow, ARow);
    if (AColumn != -1)
        Widen(range.FFromColumn, range.FToColumn, AColumn);
}

void TGanttSelection::MergeSelectCell(TGanttCell* ACell)
{
    int row = -1;
    int column = -1;
    if (CellPosition(ACell, row, column))
        MergeSingleRange(row, column);
    Update();
}

void TGanttSelection::MergeSelectRow(int Index)
{
    if (Index != -1)
        MergeSingleRange(Index, -1);
    Update();
}

void TGanttSelection::MergeSelectColumn(int AIndex)
{
    // The rows of the range are kept: rows 2 .. 4 in column 1, merged with column 3, become rows 2
    // .. 4 in columns 1 .. 3, not whole columns.
    if (AIndex != -1)
        MergeSingleRange(-1, AIndex);
    Update();
}

// ---------------------------------------------------------------------------------------------
// The anchor

void TGanttSelection::StoreCurrentSelectionRange()
{
    // Only the first range is kept, and as a copy, so the anchor stays put while the spans below
    // replace SelectedRanges.
    StoreSelectionRange = SelectedRanges.empty() ? TSelectionRange{} : SelectedRanges.front();
}

void TGanttSelection::SpanRangeFromStoredSelection(TGanttCell* ACell)
{
    int row = -1;
    int column = -1;
    if (!CellPosition(ACell, row, column))
        return;
    // Built from the target and the anchor, not from the current selection, so a span can shrink
    // again: with the anchor on row 3, a target on row 8 gives 3 .. 8 and a later one on row 5
    // gives 3 .. 5.
    TSelectionRange range{row, row, column, column};
    const TSelectionRange& anchor = StoreSelectionRange;
    if (anchor.IsSelection()) {
        // Both anchor bounds are taken in because the anchor may be stored backwards.
        Widen(range.FFromRow, range.FToRow, anchor.FFromRow);
        Widen(range.FFromRow, range.FToRow, anchor.FToRow);
        Widen(range.FFromColumn, range.FToColumn, anchor.FFromColumn);
        Widen(range.FFromColumn, range.FToColumn, anchor.FToColumn);
    }
    SelectedRanges.assign(1, range);
    DoSelectionChanged();
    Update();
}

void TGanttSelection::SpanRangeFromStoredSelection(TGanttRow* ARow)
{
    const int row = VisibleIndexOf(ARow);
    if (row < 0)
        return;
    TSelectionRange range{row, row, 0, ColumnCount() - 1};
    const TSelectionRange& anchor = StoreSelectionRange;
    if (anchor.IsSelection()) {
        Widen(range.FFromRow, range.FToRow, anchor.FFromRow);
        Widen(range.FFromRow, range.FToRow, anchor.FToRow);
        // The columns are stretched to the full width so that the rows count as fully selected: an
        // anchor on columns 2 .. 3 of six gives 0 .. 5.
        range.FFromColumn = std::min(0, std::min(anchor.FFromColumn, anchor.FToColumn));
        range.FToColumn = std::max(ColumnCount() - 1, std::max(anchor.FFromColumn, anchor.FToColumn));
    }
    SelectedRanges.assign(1, range);
    // Spanning rows repaints but tells no handler.
    Update();
}

void TGanttSelection::SpanRangeFromStoredSelection(TGanttColumn* AColumn)
{
    const int column = ColumnIndexOf(AColumn);
    if (column < 0)
        return;
    TSelectionRange range{0, VisibleRowCount() - 1, column, column};
    const TSelectionRange& anchor = StoreSelectionRange;
    if (anchor.IsSelection()) {
        // Likewise stretched over the visible rows: an anchor on row 4 of 20 gives 0 .. 19, which
        // makes the columns fully selected.
        range.FFromRow = std::min(0, std::min(anchor.FFromRow, anchor.FToRow));
        range.FToRow = std::max(VisibleRowCount() - 1, std::max(anchor.FFromRow, anchor.FToRow));
        Widen(range.FFromColumn, range.FToColumn, anchor.FFromColumn);
        Widen(range.FFromColumn, range.FToColumn, anchor.FToColumn);
    }
    SelectedRanges.assign(1, range);
    DoSelectionChanged();
    Update();
}

// ---------------------------------------------------------------------------------------------
// Queries

TGanttRow* TGanttSelection::GetFirstSelectedRow(bool AAllowPartial) const
{
    for (const int index : CoveredRows()) {
        // The indices ascend, so the first match is the topmost. With partial rows allowed, the
        // first covered row is taken at once.
        if (AAllowPartial || RowFullySelected(index))
            return VisibleRow(index);
    }
    return nullptr;
}

TGanttCell* TGanttSelection::CornerSelectedCell(bool ATopLeft) const
{
    // Takes the extreme row and the extreme column independently over the ranges, giving a corner
    // of the box around them. That cell need not be selected: ranges on (1, 4) and (5, 0) have (1,
    // 0) as top left.
    const auto extreme = [ATopLeft](int a, int b) { return ATopLeft ? std::min(a, b) : std::max(a, b); };
    bool found = false;
    int row = 0;
    int column = 0;
    for (const TSelectionRange& r : SelectedRanges) {
        if (!r.IsSelection())
            continue;
        const int rangeRow = extreme(r.FFromRow, r.FToRow);
        const int rangeColumn = extreme(r.FFromColumn, r.FToColumn);
        // The first range sets the values, since the initial 0 would otherwise win each minimum.
        row = found ? extreme(row, rangeRow) : rangeRow;
        column = found ? extreme(column, rangeColumn) : rangeColumn;
        found = true;
    }
    return found ? CellOrNull(VisibleRow(row), column) : nullptr;
}

TGanttCell* TGanttSelection::GetTopLeftSelectedCell() const
{
    return CornerSelectedCell(true);
}

TGanttCell* TGanttSelection::GetBottomRightSelectedCell() const
{
    return CornerSelectedCell(false);
}

TGanttBaseBar* TGanttSelection::GetFirstSelectedBar() const
{
    for (const TGanttRow* row : FOwner->VisibleRows()) {
        // The PERT bar goes before the row's other bars here, while SelectedBarsAndPertBars lists
        // it after them, so this bar may differ from the first of that list.
        if (row->PertBar() && row->PertBar()->Selected())
            return row->PertBar();
        for (TGanttBaseBar* bar : row->Bars()) {
            if (bar->Selected())
                return bar;
        }
    }
    return nullptr;
}

TGanttCell* TGanttSelection::GetNextVisibleCell(TGanttCell* ACell, TDirection ADirection) const
{
    if (!ACell)
        return nullptr;
    int row = -1;
    int column = -1;
    // There is no position to move from, so the cell itself is returned, as it is when no further
    // cell is found.
    if (!CellPosition(ACell, row, column))
        return ACell;
    const TGanttColumns* columns = FOwner->Columns();
    const auto columnVisible = [&](int c) { return columns && columns->Items(c) && columns->Items(c)->Visible(); };
    const auto cellOf = [&](int r, int c) { return CellOrNull(VisibleRow(r), c); };
    switch (ADirection) {
    case drUp:
        for (int r = row - 1; r >= 0; --r) {
            // Rows folded under a collapsed parent are stepped over: from row 5, with 4 and 3
            // folded, the move goes to row 2.
            if (Displayable(VisibleRow(r)))
                return cellOf(r, column);
        }
        break;
    case drDown:
        for (int r = row + 1; r < VisibleRowCount(); ++r) {
            if (Displayable(VisibleRow(r)))
                return cellOf(r, column);
        }
        break;
    case drLeft:
        for (int c = column - 1; c >= 0; --c) {
            if (columnVisible(c))
                return cellOf(row, c);
        }
        break;
    case drRight:
        for (int c = column + 1; c < ColumnCount(); ++c) {
            if (columnVisible(c))
                return cellOf(row, c);
        }
        break;
    case drFirstColumn:
        // Searches from the outer edge inwards, not from the current column, so hidden leading
        // columns are passed over.
        for (int c = 0; c < ColumnCount(); ++c) {
            if (columnVisible(c))
                return cellOf(row, c);
        }
        break;
    case drLastColumn:
        for (int c = ColumnCount() - 1; c >= 0; --c) {
            if (columnVisible(c))
                return cellOf(row, c);
        }
        break;
    case drLastRow:
        for (int r = VisibleRowCount() - 1; r >= 0; --r) {
            if (Displayable(VisibleRow(r)))
                return cellOf(r, column);
        }
        break;
    case drFirstRow:
        break;
    }
    // At the edge of the table the given cell comes back, so a keyboard move there selects the
    // same cell again.
    return ACell;
}

// ---------------------------------------------------------------------------------------------
// Keyboard moves

void TGanttSelection::ScrollToTarget(TGanttCell* ATarget, TDirection ADirection) const
{
    const TRect& r = ATarget->FDrawedRect;
    const bool notDrawn = NotDrawn(r);
    bool scroll = false;
    switch (ADirection) {
    case drDown:
        // The strip of the horizontal scroll bar is taken off the height: a row whose bottom edge
        // lies in it counts as out of view.
        scroll = notDrawn || r.Bottom > FOwner->height() - ScrollBarSize;
        break;
    case drUp:
        scroll = notDrawn;
        break;
    case drLeft:
    case drFirstColumn:
        // A cell that was drawn but begins under the indicator column still needs scrolling.
        scroll = notDrawn || r.Left < FOwner->IndicatorColumn()->VisibleWidth();
        break;
    case drRight:
    case drLastColumn:
        scroll = notDrawn || r.Right > FOwner->GetTreeWidth();
        break;
    case drFirstRow:
    case drLastRow:
        break;
    }
    if (scroll)
        MakeCellVisible(ATarget);
}

void TGanttSelection::MoveSelection(TDirection ADirection, bool AddToSelection, bool AFromBottomRight)
{
    TGanttCell* from = AFromBottomRight ? GetBottomRightSelectedCell() : GetFirstSelectedCell();
    if (!from)
        return;
    TGanttCell* target = GetNextVisibleCell(from, ADirection);
    if (!target)
        return;
    ScrollToTarget(target, ADirection);
    const TGanttOptionsSelection* options = FOwner->OptionsSelection();
    // Without multi-selection a request to extend becomes a plain select that replaces the
    // selection.
    const bool merge = AddToSelection && options->MultiSelect();
    const TSelectionAddMode mode = merge ? omMergeSelection : omDefaultSelect;
    if (options->CellSelect())
        SelectCell(target, mode);
    else
        SelectRow(target, mode);
}

void TGanttSelection::SelectionMoveUp(bool AddToSelection)
{
    MoveSelection(drUp, AddToSelection, false);
}

void TGanttSelection::SelectionMoveDown(bool AddToSelection)
{
    // Growing downwards moves on from the bottom edge of the selection.
    MoveSelection(drDown, AddToSelection, AddToSelection);
}

void TGanttSelection::SelectionMoveLeft(bool AddToSelection)
{
    MoveSelection(drLeft, AddToSelection, false);
}

void TGanttSelection::SelectionMoveRight(bool AddToSelection)
{
    // To extend, the move starts at the bottom-right corner: with columns 1 .. 3 selected it
    // reaches 4 and widens the range, whereas from column 1 it would reach 2, which is already
    // inside.
    MoveSelection(drRight, AddToSelection, AddToSelection);
}

void TGanttSelection::SelectionMoveFirstColumn()
{
    TGanttCell* from = GetFirstSelectedCell();
    // With nothing selected the start cell is null and so is the target, so the one test below
    // covers both cases.
    TGanttCell* target = GetNextVisibleCell(from, drFirstColumn);
    if (!target)
        return;
    ScrollToTarget(target, drFirstColumn);
    SelectCell(target);
}

void TGanttSelection::SelectionMoveLastColumn()
{
    TGanttCell* from = GetFirstSelectedCell();
    TGanttCell* target = GetNextVisibleCell(from, drLastColumn);
    if (!target)
        return;
    ScrollToTarget(target, drLastColumn);
    SelectCell(target);
}

void TGanttSelection::SelectionMovePageDown()
{
    TGanttCell* first = GetFirstSelectedCell();
    int row = -1;
    int column = -1;
    // The position is taken before the scroll, and the view scrolls even when no cell is selected.
    const bool hasCell = CellPosition(first, row, column);
    ScrollPageDown();
    if (!hasCell)
        return;
    const int top = FOwner->TopRowIndex();
    TGanttCell* target = nullptr;
    // At the end of the scroll range the top row cannot advance further, so the last displayable
    // row is chosen. With a largest top index of 80, a page ending at 80 goes to the last row, and
    // one ending at 60 selects row 60 in the same column.
    if (top == VerticalScrollMax()) {
        target = GetNextVisibleCell(first, drLastRow);
    } else {
        target = CellOrNull(VisibleRow(top), column);
    }
    if (target)
        SelectCell(target);
}

void TGanttSelection::SelectionMovePageUp()
{
    TGanttCell* first = GetFirstSelectedCell();
    int row = -1;
    int column = -1;
    const bool hasCell = CellPosition(first, row, column);
    ScrollPageUp();
    if (!hasCell)
        return;
    // Paging up needs no case for the end: the row at the top of the view is the one to select
    // there too.
    if (TGanttCell* target = CellOrNull(VisibleRow(FOwner->TopRowIndex()), column))
        SelectCell(target);
}

// ---------------------------------------------------------------------------------------------
// View helpers of the data controller

void TGanttSelection::MakeCellVisible(TGanttCell* ACell) const
{
    FOwner->DataController()->MakeVisible(ACell);
}

void TGanttSelection::ScrollPageDown() const
{
    FOwner->DataController()->ScrollPageDown();
}

void TGanttSelection::ScrollPageUp() const
{
    FOwner->DataController()->ScrollPageUp();
}

int TGanttSelection::VerticalScrollMax() const
{
    // Compared with the top row index, so as an index into the visible-row list.
    return FOwner->VerticalScrollMaxRowIndex();
}

void TGanttSelection::ForgetObject(const TObject* AObject)
{
    if (!AObject)
        return;
    // The lists are emptied whatever the object is, without searching for it; the next query fills
    // them again. SelectedRanges holds indices, not pointers, and is left as it is.
    FSelectedCells.clear();
    FSelectedRows.clear();
    FSelectedRowsPartial.clear();
    FSelectedBars.clear();
}

// ---------------------------------------------------------------------------------------------
// Carrying the row selection across row moves

void TGanttSelection::SaveSelectionRowState()
{
    // Writes false as well as true, which wipes marks from an earlier save. Only fully selected
    // visible rows are marked, so selections of single cells are not carried across the move.
    for (TGanttRow* row : FOwner->AbsoluteRows())
        row->SetSelectionMark(Selected(row));
}

void TGanttSelection::LoadSelectionRowState()
{
    Deselect();
    // Each run of adjacent marked rows becomes a range of its own: one range from the first to
    // the last marked row would select the unmarked rows that moves put between them.
    bool first = true;
    const int count = VisibleRowCount();
    for (int i = 0; i < count;) {
        if (!VisibleRow(i)->SelectionMark()) {
            ++i;
            continue;
        }
        int end = i;
        // Extends the run to its last marked row: marks on rows 2, 3 and 6 give the ranges 2 .. 3
        // and 6 .. 6.
        while (end + 1 < count && VisibleRow(end + 1)->SelectionMark())
            ++end;
        // The first run replaces and the later ones add. SelectRange tells the handler each time,
        // so it runs once per run and sees the selection grow; with no marked row it is not
        // called.
        SelectRange(i, end, first ? omDefaultSelect : omAddToSelection);
        first = false;
        i = end + 1;
    }
}

} // namespace vantrel
