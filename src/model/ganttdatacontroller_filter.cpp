// The data controller's row filter: the rows whose texts the columns' filters accept are shown,
// with their ancestors.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "platform/stringlist.h"
#include "platform/textcompare.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vantrel {

QString TGanttDataController::FilterTextOf(const TGanttRow* ARow, int AColumn)
{
    const TGanttCell* cell = CellOrNull(ARow, AColumn);
    if (!cell || cell->Text().isEmpty())
        return _grs_empty.Text();
    return cell->Text();
}

void TGanttDataController::ApplyFilter(int AColumnID, const TStringList& AFilteredItems)
{
    TGanttColumn* column = FOwner->Columns()->Items(AColumnID);
    if (!column)
        return;
    PostTreeEditor();
    PushUndo(ColumnActionCaption(_grs_filter, column));
    column->SetFilteredItems(AFilteredItems);
    FilterRows();
    {
        // The rows shown change under the view, so it starts at the top again; that is no scroll
        // of the user's, so no scroll event fires, and nothing paints before the lists are rebuilt.
        const TUpdateBlockScope block(FOwner);
        FOwner->SetTopRowIndex(0);
        FOwner->SetScrollBarPositionQuietly(FOwner->VerticalScrollBar(), 0);
    }
    RebuildAbsoluteRows();
    FOwner->Update();
    if (FOwner->OnColumnFiltered)
        FOwner->OnColumnFiltered(column);
    FOwner->SetModified(column, _grs_filter.Text());
}

void TGanttDataController::FilterRows()
{
    // A row passes when every filtered column accepts its text: filters on several columns narrow
    // the rows down together, as the user expects of them. (Letting the last filtered column
    // decide would show a row that an earlier column rejects.) With one filtered column this is
    // that column's filter.
    struct TColumnFilter {
        int Column;
        std::unique_ptr<TTextSet> Accepted;
    };
    std::vector<TColumnFilter> filters;
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        const TStringList& items = columns->Items(i)->FilteredItems();
        if (items.IsEmpty())
            continue;
        auto accepted = std::make_unique<TTextSet>();
        for (const QString& text : items.Lines())
            accepted->Add(text);
        filters.push_back({i, std::move(accepted)});
    }

    // Descendants come after their ancestors, so a passing row shows its ancestors before they
    // are written; the walk up stops at the first one shown already, so each row is marked once.
    const TGanttRowList& rows = FOwner->AbsoluteRows();
    std::vector<char> shown(static_cast<size_t>(rows.Count()), 0);
    for (const TGanttRow* row : rows) {
        const bool passes = std::all_of(filters.begin(), filters.end(), [row](const TColumnFilter& filter) {
            return filter.Accepted->Contains(FilterTextOf(row, filter.Column));
        });
        if (!passes)
            continue;
        for (const TGanttRow* r = row; r && !shown[static_cast<size_t>(r->AbsoluteIndex())]; r = r->Parent())
            shown[static_cast<size_t>(r->AbsoluteIndex())] = 1;
    }
    // Each flag is written once, so a row whose flag stays as it was is not marked as changed.
    for (TGanttRow* row : rows)
        row->SetFiltered(!shown[static_cast<size_t>(row->AbsoluteIndex())]);
}

void TGanttDataController::CancelAllFilter()
{
    const TGanttColumns* columns = FOwner->Columns();
    for (int i = 0; i < columns->Count(); ++i) {
        if (!columns->Items(i)->FilteredItems().IsEmpty())
            columns->Items(i)->SetFilteredItems(TStringList());
    }
    for (TGanttRow* row : FOwner->AbsoluteRows())
        row->SetFiltered(false);
}

} // namespace vantrel
