// TGanttDataController: the row lists (absolute and visible), the rows' indexes in them and the
// rows' numbers. They are derived from the row tree. An edit that inserts one new row or removes
// one subtree updates them in place: the rows after the place keep their order and only their
// indexes are written again. Any other edit only marks them stale, and the first read through an
// accessor rebuilds them once, so a bulk edit of many rows pays one rebuild.

#include "model/ganttdatacontroller.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "model/displayablerows.h"
#include "model/editscopes.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <queue>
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
        // The queue's top is the last in pre-order.
        bool operator<(const Marked& AOther) const { return place < AOther.place; }
    };
    // With the lists up to date a row's place is its absolute index.
    const TGanttRowList& absolute = FOwner->AbsoluteRows_();
    const bool indexed = !FAbsoluteStale;
    // A summary bar that the roll-up changes marks its row's parent: the marks made meanwhile
    // join the queue, and as they are ancestors of the group rolled up they come after it.
    std::priority_queue<Marked> groups;
    size_t queued = 0;
    const auto queueNewMarks = [&] {
        for (; queued < FRollUpMarks.size(); ++queued) {
            const TGanttRow* row = FRollUpMarks[queued];
            if (!row || !row->IsGroupRow())
                continue;
            if (indexed) {
                if (absolute.Items(row->AbsoluteIndex_()) == row)
                    groups.push({{row->AbsoluteIndex_()}, queued});
            } else if (std::vector<int> place = placeOf(row); !place.empty()) {
                groups.push({std::move(place), queued});
            }
        }
    };

    int created = 0;
    {
        const QScopedValueRollback<bool> rollingUp(FRollingUp, true);
        const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
        queueNewMarks();
        // Read from the list at each step: a host handler run by a report may free marked rows.
        while (!groups.empty()) {
            const size_t slot = groups.top().slot;
            groups.pop();
            if (TGanttRow* row = FRollUpMarks[slot]; row && row->IsGroupRow())
                RollUpGroupRow(row, created);
            queueNewMarks();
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
    FListedKeysValid = false;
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
    FListedLevels.clear();
    FListedIDs.clear();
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
        FListedLevels.push_back(item.level);
        FListedIDs.push_back(item.id);
        const bool shown = item.shown && row->Visible() && !row->Filtered();
        if (shown) {
            row->SetVisibleIndex_(static_cast<std::int32_t>(shownList.size()));
            shownList.push_back(row);
        }
        if (row->ChildCount() > 0)
            push(row->Childs(), item.level + 1, shown);
    }
    FListedKeysValid = true;
}

void TGanttDataController::ListedLevelsAndIDs(const std::vector<std::int32_t>*& ALevels,
                                              const std::vector<std::int32_t>*& AIDs) const
{
    FOwner->EnsureRowLists();
    const std::vector<TGanttRow*>& list = FOwner->AbsoluteRows_().Vector();
    if (!FListedKeysValid || FListedLevels.size() != list.size()) {
        FListedLevels.clear();
        FListedIDs.clear();
        for (const TGanttRow* row : list) {
            FListedLevels.push_back(row->Level_());
            FListedIDs.push_back(row->ID_());
        }
        FListedKeysValid = true;
    }
    ALevels = &FListedLevels;
    AIDs = &FListedIDs;
}

void TGanttDataController::IndexFrom(std::vector<TGanttRow*>& AList, size_t AFrom,
                                     void (TGanttRow::*ASetIndex)(std::int32_t))
{
    for (size_t i = AFrom; i < AList.size(); ++i)
        (AList[i]->*ASetIndex)(static_cast<std::int32_t>(i));
}

void TGanttDataController::InsertListed(int AIndex, TGanttRow* ARow)
{
    std::vector<TGanttRow*>& list = FOwner->AbsoluteRows_().Vector();
    list.insert(list.begin() + AIndex, ARow);
    IndexFrom(list, static_cast<size_t>(AIndex), &TGanttRow::SetAbsoluteIndex_);
    if (FListedKeysValid) {
        FListedLevels.insert(FListedLevels.begin() + AIndex, ARow->Level_());
        FListedIDs.insert(FListedIDs.begin() + AIndex, ARow->ID_());
    }
}

void TGanttDataController::EraseListed(int AFrom, int ATo)
{
    std::vector<TGanttRow*>& list = FOwner->AbsoluteRows_().Vector();
    list.erase(list.begin() + AFrom, list.begin() + ATo);
    IndexFrom(list, static_cast<size_t>(AFrom), &TGanttRow::SetAbsoluteIndex_);
    if (FListedKeysValid) {
        FListedLevels.erase(FListedLevels.begin() + AFrom, FListedLevels.begin() + ATo);
        FListedIDs.erase(FListedIDs.begin() + AFrom, FListedIDs.begin() + ATo);
    }
}

void TGanttDataController::NumberSiblingsFrom(const std::vector<TGanttRow*>& ASiblings, size_t AFrom, std::int32_t AID)
{
    for (size_t i = AFrom; i < ASiblings.size(); ++i, ++AID) {
        TGanttRow* row = ASiblings[i];
        row->SetID(AID);
        const size_t index = static_cast<size_t>(row->AbsoluteIndex_());
        if (FListedKeysValid && index < FListedIDs.size())
            FListedIDs[index] = AID;
    }
}

void TGanttDataController::VisibleListStale()
{
    FVisibleStale = true;
    FOwner->VisibleRows_().Clear();
    FOwner->RowLayoutChanged();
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

void TGanttDataController::RowInserted(TGanttRow* ARow, TGanttRow* AParent, int APosition)
{
    const std::vector<TGanttRow*>& siblings = AParent ? AParent->Childs() : FOwner->Rows().Vector();
    if (FAbsoluteStale || APosition < 0 || APosition >= static_cast<int>(siblings.size())
        || siblings[static_cast<size_t>(APosition)] != ARow || ARow->ChildCount() > 0) {
        RowTreeChanged();
        return;
    }
    // The row that now comes before the new one in pre-order: the end of the previous sibling's
    // subtree, else the parent, else none (the new row starts the tree).
    TGanttRow* before = APosition > 0 ? LastInSubtree(siblings[static_cast<size_t>(APosition) - 1]) : AParent;
    TGanttRowList& absolute = FOwner->AbsoluteRows_();
    if (before && absolute.Items(before->AbsoluteIndex_()) != before) {
        RowTreeChanged();
        return;
    }
    // The rows after it keep their order and move on by one: their indexes are written again,
    // and the siblings after it take their new places as IDs.
    const int index = before ? before->AbsoluteIndex_() + 1 : 0;
    if (MovesRowsInBulk(index, static_cast<size_t>(absolute.Count()))) {
        RowTreeChanged();
        return;
    }
    ARow->SetLevel_(AParent ? AParent->Level_() + 1 : 0);
    InsertListed(index, ARow);
    NumberSiblingsFrom(siblings, static_cast<size_t>(APosition), APosition + 1);
    RowsRenumbered();

    if (FVisibleStale)
        return;
    TGanttRowList& visible = FOwner->VisibleRows_();
    if (VisibleListSorted()) {
        // The row's place follows from the keys; the list is sorted again at the next read.
        VisibleListStale();
        return;
    }
    // A row is shown when its parent is (the list leaves out the subtree of a row it leaves
    // out) and it is visible and not filtered itself.
    if ((AParent && !ShownInList(AParent)) || !ARow->Visible() || ARow->Filtered())
        return;
    // In tree order it follows the last shown row before it: the deepest last shown row of the
    // nearest shown sibling before it, else the parent.
    const TGanttRow* shownBefore = AParent;
    for (int i = APosition - 1; i >= 0; --i) {
        if (const TGanttRow* sibling = siblings[static_cast<size_t>(i)]; ShownInList(sibling)) {
            shownBefore = LastShownInSubtree(sibling);
            break;
        }
    }
    const int shownIndex = shownBefore ? shownBefore->VisibleIndex_() + 1 : 0;
    std::vector<TGanttRow*>& shownList = visible.Vector();
    shownList.insert(shownList.begin() + shownIndex, ARow);
    IndexFrom(shownList, static_cast<size_t>(shownIndex), &TGanttRow::SetVisibleIndex_);
    FOwner->DisplayableRows_().RowInserted(shownIndex);
}

bool TGanttDataController::MovesRowsInBulk(int AFrom, size_t ACount) const
{
    // Many edits in one update each moving the rows after their place would cost the rows times
    // the edits: there the lists go stale and are built once, at the first read after.
    return FOwner->IsInUpdateMode() && static_cast<size_t>(AFrom) < ACount;
}

bool TGanttDataController::ShownInList(const TGanttRow* ARow) const
{
    return FOwner->VisibleRows_().Items(ARow->VisibleIndex_()) == ARow;
}

const TGanttRow* TGanttDataController::LastShownInSubtree(const TGanttRow* ARow) const
{
    // A row the list leaves out has no shown rows below it.
    for (bool deeper = true; deeper;) {
        deeper = false;
        const std::vector<TGanttRow*>& childs = ARow->Childs();
        for (auto it = childs.rbegin(); it != childs.rend(); ++it) {
            if (ShownInList(*it)) {
                ARow = *it;
                deeper = true;
                break;
            }
        }
    }
    return ARow;
}

void TGanttDataController::RowRemoving(TGanttRow* ARow)
{
    TGanttRowList& absolute = FOwner->AbsoluteRows_();
    const int index = ARow->AbsoluteIndex_();
    const std::vector<TGanttRow*>& siblings = ARow->Parent() ? ARow->Parent()->Childs() : FOwner->Rows().Vector();
    const int position = ARow->ID_() - 1;
    const TGanttRow* last = LastInSubtree(ARow);
    if (FAbsoluteStale || absolute.Items(index) != ARow || absolute.Items(last->AbsoluteIndex_()) != last
        || position < 0 || position >= static_cast<int>(siblings.size()) || siblings[static_cast<size_t>(position)] != ARow) {
        RowTreeChanged();
        return;
    }
    // The rows after the subtree keep their order and move up by its size; the siblings after
    // the row take their places once it is out of the tree.
    const int end = last->AbsoluteIndex_() + 1;
    std::vector<TGanttRow*>& list = absolute.Vector();
    if (MovesRowsInBulk(end, list.size())) {
        RowTreeChanged();
        return;
    }
    // The subtree's shown rows follow each other in the visible list (in tree order).
    int shownFirst = -1;
    int shownCount = 0;
    for (int i = index; i < end; ++i) {
        if (ShownInList(list[static_cast<size_t>(i)])) {
            if (shownFirst < 0)
                shownFirst = list[static_cast<size_t>(i)]->VisibleIndex_();
            ++shownCount;
        }
    }
    EraseListed(index, end);
    // After the removal the sibling at position + 1 stands at position.
    NumberSiblingsFrom(siblings, static_cast<size_t>(position) + 1, position + 1);
    RowsRenumbered();

    if (FVisibleStale || VisibleListSorted()) {
        VisibleListStale();
        return;
    }
    if (shownCount > 0) {
        std::vector<TGanttRow*>& shownList = FOwner->VisibleRows_().Vector();
        shownList.erase(shownList.begin() + shownFirst, shownList.begin() + shownFirst + shownCount);
        IndexFrom(shownList, static_cast<size_t>(shownFirst), &TGanttRow::SetVisibleIndex_);
        FOwner->DisplayableRows_().RowsRemoved(shownFirst, shownCount);
        HoldTopRowInVisibleList();
    }
}

} // namespace vantrel
