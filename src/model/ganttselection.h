#pragma once
// What is selected in one chart: rectangular ranges of table cells, addressed by visible row
// index and column index, from which the selected cells, rows and columns follow; and,
// separately, the bars' own Selected flags. The anchor for spanning with the shift key and the
// keyboard moves of the table live here too.

#include "foundation/ganttconsts.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <cstdint>
#include <vector>

namespace vantrel {

class TGanttBaseBar;
class TGanttCell;
class TGanttColumn;
class TGanttRow;
class TVantrel;

/// How a new selection combines with the old one.
enum TSelectionAddMode : std::uint8_t {
    /// Replaces the selection.
    omDefaultSelect,
    /// Adds a range.
    omAddToSelection,
    /// Widens the single existing range.
    omMergeSelection
};

/// A direction of the table's keyboard moves.
enum TDirection : std::uint8_t { drLeft, drUp, drRight, drDown, drFirstColumn, drLastColumn, drFirstRow, drLastRow };

class VANTREL_EXPORT TGanttSelection : public TObject {
public:
    explicit TGanttSelection(TVantrel* AOwner);
    ~TGanttSelection() override;
    TGanttSelection(const TGanttSelection&) = delete;
    TGanttSelection& operator=(const TGanttSelection&) = delete;

    TVantrel* Owner() const { return FOwner; }

    // ---- result lists (each call refills its list) ----
    /// The selected cells of the visible rows, row by row.
    const std::vector<TGanttCell*>& SelectedCells();
    /// The fully selected visible rows, in visible order.
    const std::vector<TGanttRow*>& SelectedRows();
    /// The visible rows that some range covers, in visible order.
    const std::vector<TGanttRow*>& SelectedRowsPartial();
    /// The selected bars of the visible rows.
    const std::vector<TGanttBaseBar*>& SelectedBars();
    /// The same, each row's selected PERT bar after its bars.
    const std::vector<TGanttBaseBar*>& SelectedBarsAndPertBars();
    /// The selected PERT bars of the visible rows.
    const std::vector<TGanttBaseBar*>& SelectedPertBars();
    /// The selected bars of the visible rows whose kind is in the set.
    const std::vector<TGanttBaseBar*>& SelectedBarsBarType(TGanttBarTypeSet ABarType);

    // ---- selecting ----
    /// Removes every range; no event.
    void Deselect();
    /// Clears the Selected flag of every bar of every row.
    void DeselectBars();
    /// One range over all visible rows and all columns.
    void SelectAll();
    /// Every bar of every row is selected exactly when its kind is in the set.
    void SelectAllBars(TGanttBarTypeSet ABarType);
    void SelectCell(TGanttCell* AGanttCell) { SelectCell(AGanttCell, omDefaultSelect); }
    void SelectCell(TGanttCell* AGanttCell, TSelectionAddMode AddSelectionMode);
    /// Selects a row by its visible index, over all columns.
    void SelectRow(int Index) { SelectRow(Index, omDefaultSelect); }
    void SelectRow(int Index, TSelectionAddMode AddSelectionMode);
    /// Selects the visible row of the cell.
    void SelectRow(TGanttCell* ACell) { SelectRow(ACell, omDefaultSelect); }
    void SelectRow(TGanttCell* ACell, TSelectionAddMode AddSelectionMode);
    /// Selects a column over all visible rows.
    void SelectColumn(int Index) { SelectColumn(Index, omDefaultSelect); }
    void SelectColumn(int Index, TSelectionAddMode AddSelectionMode);
    /// A range with the bounds as given (they may run backwards).
    void SelectRange(int AFromRow, int AFromColumn, int AToRow, int AToColumn)
    {
        SelectRange(AFromRow, AFromColumn, AToRow, AToColumn, omDefaultSelect);
    }
    void SelectRange(int AFromRow, int AFromColumn, int AToRow, int AToColumn, TSelectionAddMode AddSelectionMode);
    /// A range of rows over all columns.
    void SelectRange(int AFromRow, int AToRow) { SelectRange(AFromRow, AToRow, omDefaultSelect); }
    void SelectRange(int AFromRow, int AToRow, TSelectionAddMode AddSelectionMode);

    /// Widen the range, when there is exactly one, to the cell, row or column; nothing otherwise.
    void MergeSelectCell(TGanttCell* ACell);
    void MergeSelectRow(int Index);
    void MergeSelectColumn(int AIndex);

    // ---- the anchor ----
    /// The anchor becomes the first range, or all -1 when there is none.
    void StoreCurrentSelectionRange();
    /// Replaces the selection by one range from the anchor to the cell, row or column.
    void SpanRangeFromStoredSelection(TGanttCell* ACell);
    void SpanRangeFromStoredSelection(TGanttRow* ARow);
    void SpanRangeFromStoredSelection(TGanttColumn* AColumn);

    // ---- queries ----
    /// The first visible row that is fully (or, when allowed, partly) selected; null when none.
    TGanttRow* GetFirstSelectedRow(bool AAllowPartial) const;
    TGanttCell* GetFirstSelectedCell() const { return GetTopLeftSelectedCell(); }
    /// The cell at the smallest row and the smallest column of the ranges; null when none.
    TGanttCell* GetTopLeftSelectedCell() const;
    /// The cell at the largest row and the largest column of the ranges; null when none.
    TGanttCell* GetBottomRightSelectedCell() const;
    /// The first selected PERT bar or bar of the visible rows, row by row; null when none.
    TGanttBaseBar* GetFirstSelectedBar() const;
    /// The neighbouring cell in a direction, the cell itself when there is none; null for null.
    TGanttCell* GetNextVisibleCell(TGanttCell* ACell, TDirection ADirection) const;

    bool Selected(const TGanttRow* ARow) const;
    bool Selected(const TGanttCell* ACell) const;
    bool Selected(const TGanttColumn* AColumn) const;
    bool SelectedPartial(const TGanttRow* ARow) const;
    bool SelectedPartial(const TGanttColumn* AColumn) const;
    /// Some range has all four bounds set.
    bool HasSelectionRange() const;

    // ---- keyboard moves ----
    void SelectionMoveUp(bool AddToSelection);
    void SelectionMoveDown(bool AddToSelection);
    void SelectionMoveLeft(bool AddToSelection);
    void SelectionMoveRight(bool AddToSelection);
    void SelectionMoveFirstColumn();
    void SelectionMoveLastColumn();
    void SelectionMovePageUp();
    void SelectionMovePageDown();

    /// A model object is being freed: the result lists, which may hold it, are emptied (they are
    /// refilled whenever they are asked for).
    void ForgetObject(const TObject* AObject);

    // ---- carrying the row selection across row moves ----
    /// Marks every row with whether it is fully selected.
    void SaveSelectionRowState();
    /// Selects the marked visible rows again, one range per run of adjacent marked rows.
    void LoadSelectionRowState();

    /// The selection.
    std::vector<TSelectionRange> SelectedRanges;
    /// The anchor for spanning; all -1 when none.
    TSelectionRange StoreSelectionRange;
    /// Set and read by the main control for the selection's fill handle.
    bool FHot = false;
    /// Where the fill handle was drawn; tested by the main control's hit test.
    TRect FPickerRect{-1, -1, -1, -1};

private:
    int ColumnCount() const;
    int VisibleRowCount() const;
    TGanttRow* VisibleRow(int AIndex) const;
    /// The row's index in the visible list; -1 when it is not in the list.
    int VisibleIndexOf(const TGanttRow* ARow) const;
    int ColumnIndexOf(const TGanttColumn* AColumn) const;
    /// The visible indexes that some complete range covers, ascending, each once.
    std::vector<int> CoveredRows() const;
    /// The cell's visible row index and column index; false for a cell that stands nowhere.
    bool CellPosition(const TGanttCell* ACell, int& ARow, int& AColumn) const;
    bool RowFullySelected(int AVisibleIndex) const;
    bool RowPartlySelected(int AVisibleIndex) const;
    bool ColumnFullySelected(int AColumn) const;
    bool ColumnPartlySelected(int AColumn) const;
    bool CellSelected(int AVisibleIndex, int AColumn) const;
    /// The cell at the smallest (ATopLeft) or largest row and column of the ranges; null when none.
    TGanttCell* CornerSelectedCell(bool ATopLeft) const;
    /// Widens the single range in one dimension; nothing unless there is exactly one range.
    void MergeSingleRange(int ARow, int AColumn);
    void DoSelectionChanged();
    void Update() const;
    /// The keyboard move in a direction, from the bottom-right cell when AFromBottomRight.
    void MoveSelection(TDirection ADirection, bool AddToSelection, bool AFromBottomRight);
    /// Scrolls a target cell into view when it was not drawn or lies outside the given side.
    void ScrollToTarget(TGanttCell* ATarget, TDirection ADirection) const;
    // View helpers of the data controller this selection uses; see the .cpp.
    void MakeCellVisible(TGanttCell* ACell) const;
    void ScrollPageDown() const;
    void ScrollPageUp() const;
    int VerticalScrollMax() const;

    TVantrel* FOwner;
    std::vector<TGanttCell*> FSelectedCells;
    std::vector<TGanttRow*> FSelectedRows;
    std::vector<TGanttRow*> FSelectedRowsPartial;
    std::vector<TGanttBaseBar*> FSelectedBars;
};

} // namespace vantrel
