#pragma once
// Walks over the row tree in pre-order (a row, then its children in order). They read the tree
// itself, not the flat row lists, which are stale while the tree is being changed, and they use
// an explicit stack, so that deep trees cannot exhaust the call stack.

#include "model/ganttrows.h"

#include <utility>
#include <vector>

namespace vantrel {

/// The first row of the tree, in pre-order, for which APredicate holds; null when none.
template <typename Predicate>
TGanttRow* FindRowInTree(const std::vector<TGanttRow*>& ATopRows, Predicate&& APredicate)
{
    std::vector<TGanttRow*> pending(ATopRows.rbegin(), ATopRows.rend());
    while (!pending.empty()) {
        TGanttRow* row = pending.back();
        pending.pop_back();
        if (APredicate(row))
            return row;
        const auto& childs = row->Childs();
        pending.insert(pending.end(), childs.rbegin(), childs.rend());
    }
    return nullptr;
}

template <typename Predicate>
TGanttRow* FindRowInTree(const TGanttRowList& ATopRows, Predicate&& APredicate)
{
    return FindRowInTree(ATopRows.Vector(), std::forward<Predicate>(APredicate));
}

/// Calls AVisit for every row of the tree (or of the subtrees below the given rows), in pre-order.
template <typename Visit>
void ForEachRowInTree(const std::vector<TGanttRow*>& ATopRows, Visit&& AVisit)
{
    FindRowInTree(ATopRows, [&AVisit](TGanttRow* row) {
        AVisit(row);
        return false;
    });
}

template <typename Visit>
void ForEachRowInTree(const TGanttRowList& ATopRows, Visit&& AVisit)
{
    ForEachRowInTree(ATopRows.Vector(), std::forward<Visit>(AVisit));
}

} // namespace vantrel
