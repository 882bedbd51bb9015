// TGanttDataController: the row lists (absolute and visible), the rows' indexes in them and the
// rows' numbers. They are derived from the row tree. An edit that appends at the end of the tree
// or removes its last subtree updates them in place; any other edit only marks them stale, and
// the first read through an accessor rebuilds them once. A bulk edit of many rows therefore pays
// one rebuild, and a single edit pays nothing for the rows it does not touch.

#include "model/ganttdatacontroller.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "model/editscopes.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace vantrel {

void TGanttDataController::RebuildAbsoluteRows()
{
    RowListsStale();
    // The roll-up adds and removes bars and reports them, so it runs at this call, not inside a
    // read of the lists.
    RebuildSummaryBars();
}

// ---------------------------------------------------------------------------------------------
// The roll-up of what changed. A group's summary bar follows its children's bars, so only a
// group whose bars or children (or a descendant's) changed since the last roll-up can come out
// differently; a row marks itself and its ancestors whenever its bars, op bars or children
// change. Rolling up the marked groups in the order the whole roll-up takes them (reverse
// pre-order: deepest first, later siblings first) changes what rolling up every group changes.

std::int32_t TGanttDataController::RollUpMarked(TGanttRow* ARow)
{
    FRollUpMarks.push_back(ARow);
    return static_cast<std::int32_t>(FRollUpMarks.size()) - 1;
}

void TGanttDataController::RollUpMarkGone(std::int32_t ASlot)
{
    if (ASlot >= 0 && ASlot < static_cast<std::int32_t>(FRollUpMarks.size()))
        FRollUpMarks[static_cast<size_t>(ASlot)] = nullptr;
}

void TGanttDataController::ClearRollUpMarks()
{
    for (TGanttRow* row : FRollUpMarks) {
        if (row)
            row->ClearRollUpMark_();
    }
    FRollUpMarks.clear();
}

int TGanttDataController::RollUpMarkedGroups()
{
    if (FRollUpMarks.empty())
        return 0;
    // A row's place in pre-order, as the positions among the siblings from the top down; empty
    // for a row outside the tree, which no roll-up reaches.
    const std::vector<TGanttRow*>& top = FOwner->Rows().Vector();
    const auto placeOf = [&top](const TGanttRow* ARow) {
        std::vector<int> path;
        for (const TGanttRow* row = ARow; row; row = row->Parent()) {
            const std::vector<TGanttRow*>& siblings = row->Parent() ? row->Parent()->Childs() : top;
            const int hint = row->ID_() - 1;
            int position = -1;
            if (hint >= 0 && hint < static_cast<int>(siblings.size()) && siblings[static_cast<size_t>(hint)] == row) {
                position = hint;
            } else {
                const auto it = std::find(siblings.begin(), siblings.end(), row);
                if (it == siblings.end())
                    return std::vector<int>();
                position = static_cast<int>(it - siblings.begin());
            }
            path.push_back(position);
        }
        std::reverse(path.begin(), path.end());
        return path;
    };
    struct Marked {
        std::vector<int> place;
        size_t slot;
    };
    std::vector<Marked> groups;
    // With the lists up to date a row's place is its absolute index.
    const TGanttRowList& absolute = FOwner->AbsoluteRows_();
    const bool indexed = !FAbsoluteStale;
    for (size_t slot = 0; slot < FRollUpMarks.size(); ++slot) {
        const TGanttRow* row = FRollUpMarks[slot];
        if (!row || !row->IsGroupRow())
            continue;
        if (indexed) {
            if (absolute.Items(row->AbsoluteIndex_()) == row)
                groups.push_back({{row->AbsoluteIndex_()}, slot});
        } else if (std::vector<int> place = placeOf(row); !place.empty()) {
            groups.push_back({std::move(place), slot});
        }
    }
    // Reverse pre-order: a descendant's place extends its ancestor's and sorts after it.
    std::sort(groups.begin(), groups.end(), [](const Marked& a, const Marked& b) { return b.place < a.place; });

    int created = 0;
    {
        const QScopedValueRollback<bool> rollingUp(FRollingUp, true);
        const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
        // Read from the list at each step: a host handler run by a report may free marked rows.
        for (const Marked& group : groups) {
            if (TGanttRow* row = FRollUpMarks[group.slot]; row && row->IsGroupRow())
                RollUpGroupRow(row, created);
        }
        ClearRollUpMarks();
    }
    if (std::exchange(FCriticalPathDue, false))
        RefreshCriticalPath();
    return created;
}

void TGanttDataController::RefreshRowIDs()
{
    // The numbers are made by the walk that builds the absolute list.
    FAbsoluteStale = true;
    // A tree put together or relinked as a whole (loaded, restored) carries no marks of what
    // changed in it.
    FRollUpEverything = true;
    RowsRenumbered();
}

void TGanttDataController::RowsRenumbered()
{
    // The indicator column fits its width to the longest number, at its next read.
    if (TGanttIndicatorColumn* indicator = FOwner->IndicatorColumn())
        indicator->RowNumbersChanged();
}

void TGanttDataController::RowTreeChanged()
{
    RowListsStale();
    RowsRenumbered();
}

void TGanttDataController::RowListsStale()
{
    FAbsoluteStale = true;
    FVisibleStale = true;
    FOwner->AbsoluteRows_().Clear();
    FOwner->VisibleRows_().Clear();
    FOwner->RowLayoutChanged();
}

void TGanttDataController::EnsureRowLists()
{
    // A read during the rebuild (the top row below) sees the lists being built.
    if (FRebuildingRowLists || (!FAbsoluteStale && !FVisibleStale))
        return;
    FRebuildingRowLists = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FRebuildingRowLists};
    if (FAbsoluteStale) {
        // In tree order both lists come from one walk, which touches each row once.
        const bool bothAtOnce = FVisibleStale && !VisibleListSorted();
        RebuildAbsoluteList(bothAtOnce);
        FAbsoluteStale = false;
        if (bothAtOnce) {
            FVisibleStale = false;
            HoldTopRowInVisibleList();
        }
    }
    if (FVisibleStale) {
        RebuildVisibleList();
        FVisibleStale = false;
        HoldTopRowInVisibleList();
    }
    // The rows on screen are indexed again from the new lists.
    FOwner->RowLayoutChanged();
}

void TGanttDataController::HoldTopRowInVisibleList()
{
    // A top row at or past the end of the list becomes the last row (0 for an empty list).
    const int count = FOwner->VisibleRows_().Count();
    if (FOwner->TopRowIndex() >= count)
        FOwner->SetTopRowIndex_(std::max(0, count - 1));
}

void TGanttDataController::RebuildAbsoluteList(bool AVisibleToo)
{
    // One walk in pre-order gives the list, every row's index, its position among its siblings
    // (ID) and its depth. The numbers shown (hierarchical and continuous) follow from these. In
    // tree order the visible list is the same walk, leaving out hidden and filtered subtrees.
    std::vector<TGanttRow*>& list = FOwner->AbsoluteRows_().Vector();
    std::vector<TGanttRow*>& shownList = FOwner->VisibleRows_().Vector();
    list.clear();
    if (AVisibleToo)
        shownList.clear();
    struct Item {
        TGanttRow* row;
        std::int32_t id;
        std::int32_t level;
        bool shown;
    };
    std::vector<Item> stack;
    const auto push = [&stack](const std::vector<TGanttRow*>& siblings, std::int32_t level, bool shown) {
        for (size_t i = siblings.size(); i-- > 0;)
            stack.push_back({siblings[i], static_cast<std::int32_t>(i) + 1, level, shown});
    };
    push(FOwner->Rows().Vector(), 0, AVisibleToo);
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        TGanttRow* row = item.row;
        row->SetAbsoluteIndex_(static_cast<std::int32_t>(list.size()));
        list.push_back(row);
        row->SetID(item.id);
        row->SetLevel_(item.level);
        const bool shown = item.shown && row->Visible() && !row->Filtered();
        if (shown) {
            row->SetVisibleIndex_(static_cast<std::int32_t>(shownList.size()));
            shownList.push_back(row);
        }
        if (row->ChildCount() > 0)
            push(row->Childs(), item.level + 1, shown);
    }
}

bool TGanttDataController::VisibleListSorted() const
{
    // The last visible column with a sort order decides; its keys are already in the rows.
    if (const TGanttColumns* columns = FOwner->Columns()) {
        for (int i = columns->Count() - 1; i >= 0; --i) {
            const TGanttColumn* column = columns->Items(i);
            if (column->Visible() && column->SortOrder() != csNone)
                return true;
        }
    }
    return false;
}

void TGanttDataController::RebuildVisibleList()
{
    TGanttRowList& visible = FOwner->VisibleRows_();
    visible.Clear();
    const std::vector<TGanttRow*>& rows = FOwner->Rows().Vector();
    if (VisibleListSorted()) {
        RebuildSortedVisibleRows(rows);
        return;
    }
    // An invisible or filtered row is left out together with its subtree.
    std::vector<TGanttRow*> pending(rows.rbegin(), rows.rend());
    while (!pending.empty()) {
        TGanttRow* row = pending.back();
        pending.pop_back();
        if (!row->Visible() || row->Filtered())
            continue;
        row->SetVisibleIndex_(visible.Add(row));
        const auto& childs = row->Childs();
        pending.insert(pending.end(), childs.rbegin(), childs.rend());
    }
}

void TGanttDataController::RebuildSortedVisibleRows(const std::vector<TGanttRow*>& siblings)
{
    // Siblings are taken by their order keys, smallest first; equal keys keep the list order.
    std::vector<TGanttRow*> ordered(siblings);
    for (TGanttRow* row : ordered)
        row->SetTempID1(0);
    std::stable_sort(ordered.begin(), ordered.end(), [](const TGanttRow* a, const TGanttRow* b) { return a->Order() < b->Order(); });
    TGanttRowList& visible = FOwner->VisibleRows_();
    for (TGanttRow* row : ordered) {
        row->SetTempID1(1);
        if (!row->Visible() || row->Filtered())
            continue;
        row->SetVisibleIndex_(visible.Add(row));
        if (row->ChildCount() > 0)
            RebuildSortedVisibleRows(row->Childs());
    }
}

TGanttRow* TGanttDataController::LastInSubtree(TGanttRow* ARow)
{
    while (ARow && ARow->ChildCount() > 0)
        ARow = ARow->GetLastChild();
    return ARow;
}

void TGanttDataController::RowAppended(TGanttRow* ARow, TGanttRow* AParent)
{
    if (FAbsoluteStale) {
        RowTreeChanged();
        return;
    }
    // The row that now comes before the new one in pre-order: the end of the previous sibling's
    // subtree, else the parent. The new row ends the tree exactly when that row ended the list.
    const std::vector<TGanttRow*>& siblings = AParent ? AParent->Childs() : FOwner->Rows().Vector();
    const size_t count = siblings.size();
    TGanttRow* before = count > 1 ? LastInSubtree(siblings[count - 2]) : AParent;
    TGanttRowList& absolute = FOwner->AbsoluteRows_();
    if (count == 0 || siblings.back() != ARow || absolute.Last() != before) {
        RowTreeChanged();
        return;
    }
    ARow->SetAbsoluteIndex_(absolute.Add(ARow));
    ARow->SetID(static_cast<std::int32_t>(count));
    ARow->SetLevel_(AParent ? AParent->Level_() + 1 : 0);
    RowsRenumbered();

    if (FVisibleStale)
        return;
    TGanttRowList& visible = FOwner->VisibleRows_();
    if (VisibleListSorted()) {
        // The row's place follows from the keys; the list is sorted again at the next read.
        FVisibleStale = true;
        visible.Clear();
        return;
    }
    // In tree order a shown row ends the visible list too. Its parent is shown when the list
    // holds it (a rebuild leaves out the subtree of a row it leaves out).
    const bool parentShown = !AParent || visible.Items(AParent->VisibleIndex_()) == AParent;
    if (parentShown && ARow->Visible() && !ARow->Filtered())
        ARow->SetVisibleIndex_(visible.Add(ARow));
}

void TGanttDataController::RowRemoving(TGanttRow* ARow)
{
    TGanttRowList& absolute = FOwner->AbsoluteRows_();
    const int index = ARow->AbsoluteIndex_();
    if (FAbsoluteStale || absolute.Items(index) != ARow || LastInSubtree(ARow) != absolute.Last()) {
        RowTreeChanged();
        return;
    }
    // The subtree ends the tree: the rows before it keep their indexes and numbers.
    absolute.Vector().resize(static_cast<size_t>(index));
    RowsRenumbered();
    TGanttRowList& visible = FOwner->VisibleRows_();
    if (FVisibleStale || VisibleListSorted()) {
        FVisibleStale = true;
        visible.Clear();
        return;
    }
    // In tree order the shown rows of the subtree end the list; a row the list leaves out has no
    // shown rows below it.
    const int shown = ARow->VisibleIndex_();
    if (visible.Items(shown) == ARow)
        visible.Vector().resize(static_cast<size_t>(shown));
    HoldTopRowInVisibleList();
}

} // namespace vantrel
