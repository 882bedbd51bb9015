// The data controller's column operations: adding, inserting, deleting, moving and clearing
// columns with the rows' cells kept in step, sorting by a column, and the column look-ups.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/rowtree.h"
#include "platform/stringlist.h"
#include "platform/textcompare.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vantrel {

// ---------------------------------------------------------------------------------------------
// Columns

QString TGanttDataController::ColumnActionCaption(const TResourceString& AAction, const TGanttColumn* AColumn)
{
    return AAction.Text() + QStringLiteral(" `") + AColumn->Caption() + QLatin1Char('`');
}

TGanttColumn* TGanttDataController::AddColumn()
{
    TGanttColumns* columns = FOwner->Columns();
    PostTreeEditor();
    PushUndo(_grs_addcolumn.Text());
    return columns->Add();
}

TGanttColumn* TGanttDataController::AddColumn(TGanttColumnEditorType AColumnType)
{
    TGanttColumn* column = AddColumn();
    column->SetPropertySelector(AColumnType);
    return column;
}

TGanttColumn* TGanttDataController::InsertColumn(int Index)
{
    PostTreeEditor();
    PushUndo(_grs_insertcolumn.Text());
    return FOwner->Columns()->Insert(Index);
}

void TGanttDataController::DeleteColumn(int Index)
{
    TGanttColumns* columns = FOwner->Columns();
    // Without columns there is nothing to clamp the index to and nothing to delete.
    if (columns->Count() == 0)
        return;
    const int index = std::clamp(Index, 0, columns->Count() - 1);
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_deletecolumn, columns->Items(index)));
    const bool sorted = columns->Items(index)->SortOrder() != csNone;
    columns->Delete(index);
    // Without its sort column the table shows the tree order again, at once rather than at
    // whatever rebuilds the lists next.
    if (sorted)
        RebuildAbsoluteRows();
}

void TGanttDataController::MoveColumn(int IndexFrom, int IndexTo)
{
    TGanttColumns* columns = FOwner->Columns();
    TGanttColumn* column = columns->Items(IndexFrom);
    if (!column)
        return;
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_movecolumn, column));
    TUpdateScope update(FOwner);
    // The column's SetIndex moves every row's cell along (MoveCellInRows) before the column.
    column->SetIndex(IndexTo);
}

void TGanttDataController::ClearColumns()
{
    PostTreeEditor();
    PushUndo(_grs_clearallcolumns.Text());
    FOwner->Columns()->Clear();
    RebuildAbsoluteRows();
}

void TGanttDataController::ClearColumnFixation()
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        if (columns->Items(i)->FixedTillHere())
            columns->Items(i)->SetFixedTillHere(false);
    }
}

TGanttColumn* TGanttDataController::GetFixedColumn() const
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        if (columns->Items(i)->FixedTillHere())
            return columns->Items(i);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Cells in step with the columns

void TGanttDataController::AddCellToRows()
{
    ForEachRowInTree(FOwner->Rows(), [](TGanttRow* row) { row->AddCell(); });
}

void TGanttDataController::InsertCellToRows(int AColumn)
{
    const TGanttColumn* column = FOwner->Columns()->Items(AColumn);
    // The alignment setters would repaint once per cell.
    TUpdateBlockScope block(FOwner);
    ForEachRowInTree(FOwner->Rows(), [&](TGanttRow* row) {
        TGanttCell* cell = row->InsertCell(AColumn);
        if (column) {
            cell->SetVertAlignment(column->DefaultCellVerticalAlignment());
            cell->SetHorzAlignment(column->DefaultCellHorizontalAlignment());
        }
    });
}

void TGanttDataController::DeleteCellFromRows(int AColumn)
{
    ForEachRowInTree(FOwner->Rows(), [AColumn](TGanttRow* row) { row->DeleteCell(AColumn); });
}

void TGanttDataController::MoveCellInRows(int IndexFrom, int IndexTo)
{
    ForEachRowInTree(FOwner->Rows(), [=](TGanttRow* row) { row->MoveCell(IndexFrom, IndexTo); });
}

void TGanttDataController::ClearCellsFromRows()
{
    ForEachRowInTree(FOwner->Rows(), [](TGanttRow* row) { row->ClearCells(); });
}

// ---------------------------------------------------------------------------------------------
// Sorting

void TGanttDataController::SortColumn(int AColumnID, TColumnSortOrder ASortOrder)
{
    TGanttColumn* column = FOwner->Columns()->Items(AColumnID);
    if (!column)
        return;
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_sort, column));
    // The field directly: the setter would sort again.
    column->Touch();
    column->FSortOrder = ASortOrder;
    if (ASortOrder != csNone) {
        std::unique_ptr<TEditorProperties> fallback;
        const TEditorProperties* editor = column->CellEditor();
        if (!editor) {
            fallback = CreateEditorProperties(etSingleLineText, nullptr, nullptr);
            editor = fallback.get();
        }
        double counter = 0;
        SortRows(FOwner->Rows().Vector(), AColumnID, *editor, ASortOrder == csAsc, counter);
    }
    RebuildAbsoluteRows();
    if (FOwner->OnColumnSort)
        FOwner->OnColumnSort(column, ASortOrder);
    FOwner->SetModified(column, _grs_sort.Text());
}

void TGanttDataController::SortRows(const std::vector<TGanttRow*>& ARows, int AColumn, const TEditorProperties& AEditor,
                                    bool AAscending, double& ACounter)
{
    // One counter for the whole sort, reset when a list begins: a list's keys start after the
    // last key its sub-lists gave. Only the order among siblings matters to the display.
    ACounter = 0;
    for (TGanttRow* row : ARows) {
        if (row->ChildCount() > 0)
            SortRows(row->Childs(), AColumn, AEditor, AAscending, ACounter);
    }
    std::vector<QString> texts;
    texts.reserve(ARows.size());
    for (const TGanttRow* row : ARows) {
        const TGanttCell* cell = CellOrNull(row, AColumn);
        texts.push_back(cell ? cell->Text() : QString());
    }
    for (const int index : SortPickOrder(AEditor, texts, AAscending)) {
        ACounter += 1000;
        ARows[static_cast<size_t>(index)]->SetOrder(ACounter);
    }
}

void TGanttDataController::CancelSort()
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i)
        columns->Items(i)->ClearSortOrder();
    RebuildAbsoluteRows();
}

// ---------------------------------------------------------------------------------------------
// Look-ups

TGanttColumn* TGanttDataController::ColumnOfCell(const TGanttCell* ACell) const
{
    const int index = GetCellProperties(ACell).ColumnIndex;
    return index < 0 ? nullptr : FOwner->Columns()->Items(index);
}

void TGanttDataController::GetLookUpItemsFromColumn(int AColumn, TStringList& AList) const
{
    AList.Clear();
    // The list's own IndexOf would compare each text with every one before it.
    TTextSet seen;
    for (const TGanttRow* row : FOwner->AbsoluteRows()) {
        const TGanttCell* cell = CellOrNull(row, AColumn);
        if (cell && seen.Add(cell->Text()))
            AList.Add(cell->Text());
    }
}

} // namespace vantrel
