// TGanttDataController: reshaping the row tree. Rows are indented under their previous sibling,
// outdented to their parent's level, grouped under a new row, or moved under another parent, and
// a row's content is cleared. A move copies the row with its subtree and deletes the original,
// so that every list, number and event follows from the adds and deletes it is made of.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttsummarybar.h"
#include "platform/dialogs.h"

#include <QtCore/QScopeGuard>

#include <algorithm>
#include <exception>
#include <unordered_set>
#include <vector>

namespace vantrel {

namespace {

// The bars whose span a row hands to its new parent as the parent's first summary bar.
const TGanttBarTypeSet kSummarySpanBars{btTaskBar, btSummaryBar, btProgressBar, btMileStoneBar};

const std::vector<TGanttRow*>& SiblingsOf(const TGanttRow* ARow, const TGanttRowList& ATopRows)
{
    return ARow->Parent() ? ARow->Parent()->Childs() : ATopRows.Vector();
}

// The position of a row among its siblings; its ID names it after every renumbering.
int PositionAmongSiblings(const TGanttRow* ARow, const std::vector<TGanttRow*>& ASiblings)
{
    const int hint = ARow->ID() - 1;
    if (hint >= 0 && hint < static_cast<int>(ASiblings.size()) && ASiblings[static_cast<size_t>(hint)] == ARow)
        return hint;
    const auto it = std::find(ASiblings.begin(), ASiblings.end(), ARow);
    return it == ASiblings.end() ? -1 : static_cast<int>(it - ASiblings.begin());
}

TGanttRow* PreviousSibling(const TGanttRow* ARow, const TGanttRowList& ATopRows)
{
    const auto& siblings = SiblingsOf(ARow, ATopRows);
    const int position = PositionAmongSiblings(ARow, siblings);
    return position > 0 ? siblings[static_cast<size_t>(position - 1)] : nullptr;
}

TGanttRow* NextSibling(const TGanttRow* ARow, const TGanttRowList& ATopRows)
{
    const auto& siblings = SiblingsOf(ARow, ATopRows);
    const int position = PositionAmongSiblings(ARow, siblings);
    return position >= 0 && position + 1 < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(position + 1)]
                                                                                : nullptr;
}

// The row that follows a row's subtree in tree order; null at the end of the tree.
TGanttRow* NextAfterSubtree(const TGanttRow* ARow, const TGanttRowList& ATopRows)
{
    for (const TGanttRow* row = ARow; row; row = row->Parent()) {
        if (TGanttRow* next = NextSibling(row, ATopRows))
            return next;
    }
    return nullptr;
}

// The first row after ARow in tree order whose parent is AParent (null: a top-level row). The new
// parent never lies in ARow's own subtree, and a subtree that does not hold AParent holds none of
// its children, so such subtrees are passed over whole instead of row by row.
TGanttRow* FirstRowBelowWithParent(const TGanttRow* ARow, const TGanttRow* AParent, const TGanttRowList& ATopRows)
{
    TGanttRow* row = NextAfterSubtree(ARow, ATopRows);
    while (row) {
        if (row->Parent() == AParent)
            return row;
        if (AParent && TGanttDataController::IsRowChildOfParent(AParent, row))
            row = row->GetFirstChild();
        else
            row = NextAfterSubtree(row, ATopRows);
    }
    return nullptr;
}

// The run that holds an absolute index; null when none does. The runs are in tree order and do
// not overlap.
const TRowGroupInfo* RunHolding(const TRowsGroupArr& ARuns, int AAbsoluteIndex)
{
    const auto after = std::upper_bound(ARuns.begin(), ARuns.end(), AAbsoluteIndex,
                                        [](int index, const TRowGroupInfo& run) { return index < run.AStartRowID; });
    if (after == ARuns.begin())
        return nullptr;
    const TRowGroupInfo& run = *(after - 1);
    return AAbsoluteIndex <= run.AEndRowID ? &run : nullptr;
}

QString ErrorText(const std::exception_ptr& AError)
{
    try {
        std::rethrow_exception(AError);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Clearing a row

void TGanttDataController::ClearRow(TGanttRow* ARow)
{
    if (!ARow)
        return;
    PostTreeEditor();
    PushUndo(_grs_clearcontent.Text());
    // The bar removals inside are part of this one step.
    const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
    ARow->Clear();
}

// ---------------------------------------------------------------------------------------------
// Runs of selected rows

void TGanttDataController::FindGroups(TRowsGroupArr& ARowsGroupArr) const
{
    ARowsGroupArr.clear();
    const TGanttSelection* selection = FOwner->Selection();
    if (!selection)
        return;
    const TGanttRowList& rows = FOwner->AbsoluteRows();

    // A run is keyed by its parent's absolute index (-1 at the top level): a selected row with
    // another parent, or a row that is not fully selected, ends it.
    bool open = false;
    int runParent = -1;
    TRowGroupInfo run;
    const auto close = [&] {
        if (open)
            ARowsGroupArr.push_back(run);
        open = false;
    };
    for (int i = 0; i < rows.Count(); ++i) {
        const TGanttRow* row = rows.Items(i);
        if (!selection->Selected(row)) {
            close();
            continue;
        }
        const int parent = row->Parent() ? row->Parent()->AbsoluteIndex() : -1;
        if (open && parent == runParent) {
            run.AEndRowID = i;
            continue;
        }
        close();
        run = TRowGroupInfo{i, i, -1, -1};
        runParent = parent;
        open = true;
    }
    close();

    for (TRowGroupInfo& group : ARowsGroupArr) {
        const TGanttRow* first = rows.Items(group.AStartRowID);
        // Indented under the previous sibling; when that sibling is indented itself, under the
        // row it goes under. Runs before this one have their target already, so one look-up
        // follows the whole chain.
        if (const TGanttRow* previous = PreviousSibling(first, FOwner->Rows())) {
            const int index = previous->AbsoluteIndex();
            const TRowGroupInfo* holder = RunHolding(ARowsGroupArr, index);
            group.ANewParentID_Eingliedern = holder ? holder->ANewParentID_Eingliedern : index;
        }
        // A run whose parent moves itself moves with it, not out of it.
        if (const TGanttRow* parent = first->Parent()) {
            const int index = parent->AbsoluteIndex();
            group.ANewParentID_Ausgliedern = RunHolding(ARowsGroupArr, index) ? -1 : index;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Indent and outdent

void TGanttDataController::RowsDowngrade()
{
    TRowsGroupArr runs;
    FindGroups(runs);
    const TMsgDlgButtons buttons = runs.size() > 1 ? TMsgDlgButtons{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}
                                                   : TMsgDlgButtons{mbYes, mbNo, mbCancel};
    {
        const TUpdateBlockScope updateBlock(FOwner);
        // One undo step for the whole indent: the first change pushes the snapshot inside the
        // group, before any target loses its bars, so that undo brings those back too.
        const TUndoGroupScope group(FOwner->UndoRedoStack());
        bool pushed = false;
        bool yesToAll = false;
        bool noToAll = false;
        for (const TRowGroupInfo& run : runs) {
            if (run.ANewParentID_Eingliedern < 0)
                continue;
            try {
                TGanttRow* target = FOwner->AbsoluteRows().Items(run.ANewParentID_Eingliedern);
                if (!target)
                    continue;
                const bool plannedWork = target->BarCount(btScheduleBars) > 0;
                if (plannedWork && !yesToAll) {
                    if (noToAll)
                        continue;
                    const TModalResult answer =
                        MessageDlg(FormatRessource(_grs_warn_downgrade, target->Number()), mtConfirmation, buttons);
                    if (answer == mrNo)
                        continue;
                    if (answer == mrNoToAll) {
                        noToAll = true;
                        continue;
                    }
                    if (answer == mrYesToAll)
                        yesToAll = true;
                    else if (answer != mrYes)
                        break;
                }
                if (!pushed) {
                    PushUndo(_grs_rowchangeparent.Text());
                    pushed = true;
                }
                if (plannedWork)
                    RemoveBarsFromRow(target, true);
                RowsChangeParent(run.AStartRowID, run.AEndRowID, target);
            } catch (...) {
                ShowMessage(QStringLiteral("Fehler beim Eingliedern: ") + ErrorText(std::current_exception()));
            }
        }
    }
    FOwner->Repaint();
}

void TGanttDataController::RowsUpgrade()
{
    TRowsGroupArr runs;
    FindGroups(runs);
    TGanttSelection* selection = FOwner->Selection();
    {
        const TUpdateBlockScope updateBlock(FOwner);
        const TUndoGroupScope group(FOwner->UndoRedoStack());
        if (selection)
            selection->SaveSelectionRowState();
        // The moved rows come back selected, also when a move fails half way.
        const auto restoreSelection = qScopeGuard([selection] {
            if (selection)
                selection->LoadSelectionRowState();
        });
        // Last run first: an outdented row lands after its former parent's subtree, below every
        // run still to come, so their indexes stay as found.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            if (run->ANewParentID_Ausgliedern < 0)
                continue;
            if (TGanttRow* parent = FOwner->AbsoluteRows().Items(run->ANewParentID_Ausgliedern))
                RowsChangeParent(run->AStartRowID, run->AEndRowID, parent->Parent());
        }
    }
    FOwner->Repaint();
}

// ---------------------------------------------------------------------------------------------
// Moving rows

TGanttRow* TGanttDataController::RowsChangeParent(int AbsoluteStartIndex, int AbsoluteEndIndex, TGanttRow* ANewParent)
{
    const TGanttRowList& absolute = FOwner->AbsoluteRows();
    if (AbsoluteStartIndex < 0 || AbsoluteEndIndex >= absolute.Count() || AbsoluteStartIndex > AbsoluteEndIndex)
        return nullptr;
    // Only a parent above the range, or the top level.
    if (ANewParent && (ANewParent->AbsoluteIndex() >= AbsoluteStartIndex || absolute.Items(ANewParent->AbsoluteIndex()) != ANewParent))
        return nullptr;

    TGanttUndoRedoStack* stack = FOwner->UndoRedoStack();
    if (stack)
        stack->BeginGroup();
    // Every move of one indent or outdent is one undo step.
    const auto finish = qScopeGuard([this, stack] {
        RefreshRowIDs();
        RebuildAbsoluteRows();
        if (stack)
            stack->EndGroup();
        FOwner->Update();
    });
    PushUndo(_grs_rowchangeparent.Text());
    PostTreeEditor();

    std::vector<TGanttRow*> collected(absolute.begin() + AbsoluteStartIndex, absolute.begin() + AbsoluteEndIndex + 1);
    const bool circular = std::any_of(collected.begin(), collected.end(), [ANewParent](const TGanttRow* row) {
        return ANewParent == row || IsRowChildOfParent(ANewParent, row);
    });
    // A row below another collected row moves with it.
    const std::unordered_set<const TGanttRow*> inRange(collected.begin(), collected.end());
    const auto movesWithAncestor = [&inRange](const TGanttRow* row) {
        for (const TGanttRow* p = row->Parent(); p; p = p->Parent()) {
            if (inRange.count(p))
                return true;
        }
        return false;
    };
    const bool indent = ANewParent && ANewParent->Level() >= collected.front()->Level();
    collected.erase(std::remove_if(collected.begin(), collected.end(), movesWithAncestor), collected.end());
    if (circular)
        return nullptr;

    if (indent) {
        for (TGanttRow* row : collected)
            RowChangeParent(row, ANewParent);
    } else {
        for (auto it = collected.rbegin(); it != collected.rend(); ++it)
            RowChangeParent(*it, ANewParent);
    }
    return ANewParent;
}

void TGanttDataController::CopyRowInto(TGanttRow* ACopy, const TGanttRow* ASource, TGanttRow* AParent)
{
    // The copy keeps its own ID, and its place in the tree rather than the source's.
    const std::int32_t id = ACopy->ID();
    ACopy->Assign(ASource);
    ACopy->SetID(id);
    ACopy->SetParent_(AParent);
    ACopy->SetLevel_(AParent ? AParent->Level() + 1 : 0);
}

bool TGanttDataController::RowChangeParent(TGanttRow* ARow, TGanttRow* ANewParent)
{
    if (!ARow)
        return false;
    // Under itself or its own descendant the row would copy into the subtree it is copied
    // from, and deleting the original would take the copy with it.
    if (ANewParent == ARow || IsRowChildOfParent(ANewParent, ARow))
        return false;
    TGanttRow* oldParent = ARow->Parent();
    // The copy, the delete and the summary bars are one undo step (inside an indent or outdent,
    // part of its step).
    const TUndoGroupScope group(FOwner->UndoRedoStack());
    PushUndo(_grs_rowchangeparent.Text());

    TGanttRow* copy = nullptr;
    bool appended = false;
    if (ANewParent && ANewParent->Level() >= ARow->Level()) {
        copy = ANewParent->AddChild();
        appended = true;
    } else if (const TGanttRow* next = FirstRowBelowWithParent(ARow, ANewParent, FOwner->Rows())) {
        // An outdented row follows its former parent's subtree.
        copy = InsertAbsoluteRow(next->AbsoluteIndex());
    } else if (ANewParent) {
        copy = ANewParent->AddChild();
        appended = true;
    } else {
        copy = AddRow();
    }
    if (!copy)
        return false;

    CopyRowInto(copy, ARow, ANewParent);

    if (appended && !ANewParent->GetSummaryBar()) {
        const TDateTime start = copy->GetStartDate(kSummarySpanBars);
        const TDateTime end = copy->GetEndDate(kSummarySpanBars);
        if (start != 0 && end != 0)
            ANewParent->CreateSummaryBar(start, end);
        if (AutoCreatesPertBars())
            AutoCreatePertBar(ANewParent);
    }

    DeleteRow(ARow);

    if (oldParent && !oldParent->IsGroupRow()) {
        if (TGanttSummaryBar* summary = oldParent->GetSummaryBar())
            RemoveBar(summary, false);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Grouping

TGanttRow* TGanttDataController::RowsGroup(int AbsoluteStartIndex, int AbsoluteEndIndex)
{
    const int count = FOwner->AbsoluteRows().Count();
    if (AbsoluteStartIndex < 0 || AbsoluteEndIndex >= count || AbsoluteStartIndex > AbsoluteEndIndex)
        return nullptr;
    PushUndo(_grs_rowsgroup.Text());
    const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
    PostTreeEditor();
    const TUpdateScope update(FOwner);
    TGanttRow* group = InsertAbsoluteRow(AbsoluteStartIndex);
    if (!group)
        return nullptr;
    TGanttRow* result = RowsChangeParent(AbsoluteStartIndex + 1, AbsoluteEndIndex + 1, group);
    RefreshRowIDs();
    RebuildAbsoluteRows();
    FOwner->Update();
    return result;
}

} // namespace vantrel
