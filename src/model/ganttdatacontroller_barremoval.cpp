// TGanttDataController: removing bars, one at a time or by kind from a row, and the refresh of
// the rows' automatic cells.

#include "model/ganttdatacontroller.h"

#include "control/ganttbarbuttons.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

bool HoldsBar(const TGanttRow* ARow, const TGanttBaseBar* ABar)
{
    const auto& bars = ARow->Bars();
    return std::find(bars.begin(), bars.end(), ABar) != bars.end();
}

} // namespace

void TGanttDataController::CloseBarButtons()
{
    if (TBarButtonManager* buttons = FOwner->BarButtonManager())
        buttons->FastClose();
}

bool TGanttDataController::RemoveBar(TGanttBaseBar* ABar, bool AKeepConnection)
{
    TGanttRow* row = ABar ? ABar->Row() : nullptr;
    // Only a bar that its row holds is removed: anything else (an op copy, a detached bar) is
    // not the row's to free.
    if (!row)
        return false;
    const bool isPertBar = row->PertBar() == ABar;
    if (!isPertBar && !HoldsBar(row, ABar))
        return false;

    CloseBarButtons();
    if (FOwner->MouseUpEventObject() == ABar)
        FOwner->SetMouseUpEventObject(nullptr);

    bool cancel = false;
    if (!FEventsSilenced && FOwner->OnBeforeBarDelete)
        FOwner->OnBeforeBarDelete(ABar, cancel);
    // A cancelled removal takes no snapshot: it would clear the redo steps for nothing.
    if (cancel)
        return false;
    if (!FEventsSilenced)
        PushUndo(_grs_deletebar.Text());
    const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());

    if (isPertBar) {
        RemovePertBar(ABar);
        RemoveBarsFromRow(row, btScheduleBars, false);
        // No PERT link may keep running to the freed box.
        ReBuildPertConnections();
    } else {
        // The roll-up removes a summary bar that spans nothing; the bars below it that it did
        // not count (those starting at 0) are not its to take.
        if (ABar->BarType() == btSummaryBar && !std::exchange(FRemoveSummaryBarAlone, false))
            RemoveChildBars(ABar, btScheduleBars);
        if (!AKeepConnection)
            RemoveConnectionsOfBar(ABar);
        // The nested removals may have run host events; free the bar only while the row holds it.
        if (row->DetachBar(ABar))
            delete ABar;
        if (AutoCreatesPertBars() && row->PertBar() && row->BarCount(btScheduleBars) == 0) {
            row->ReleasePertBar();
            ReBuildPertConnections();
        }
    }

    if (!FEventsSilenced && FOwner->OnAfterBarDelete)
        FOwner->OnAfterBarDelete(row);
    FOwner->SetModified(row, _grs_deletebar.Text());
    RefreshCriticalPath();
    return true;
}

bool TGanttDataController::RemoveBarsFromRow(TGanttRow* ARow, TGanttBarTypeSet BarsToRemove, bool AKeepConnection)
{
    if (!ARow)
        return false;
    bool result = false;
    for (int i = ARow->BarCount() - 1; i >= 0; --i) {
        // A removal may take more than one bar (or a host handler may): the index is checked anew.
        TGanttBaseBar* bar = ARow->GetBar(std::min(i, ARow->BarCount() - 1));
        if (!bar || !BarsToRemove.Contains(bar->BarType()))
            continue;
        result = RemoveBar(bar, AKeepConnection);
    }
    return result;
}

bool TGanttDataController::RemoveBarsFromRow(TGanttRow* ARow, bool AKeepConnection)
{
    return RemoveBarsFromRow(ARow, btScheduleBars + btNonScheduleBars + btShadowBars, AKeepConnection);
}

bool TGanttDataController::RemoveChildBars(TGanttBaseBar* ABar, TGanttBarTypeSet ABarType)
{
    TGanttRow* row = ABar ? ABar->Row() : nullptr;
    if (!row)
        return false;
    std::vector<TGanttRow*> rows;
    row->GetRecursivChildRows(&rows);
    // Gathered first: each removal changes the bar arrays being walked.
    std::vector<std::pair<TGanttRow*, TGanttBaseBar*>> doomed;
    for (TGanttRow* child : rows) {
        for (TGanttBaseBar* bar : child->Bars()) {
            if (ABarType.Contains(bar->BarType()))
                doomed.emplace_back(child, bar);
        }
    }
    bool result = false;
    for (const auto& [child, bar] : doomed) {
        if (HoldsBar(child, bar))
            result = RemoveBar(bar, false);
    }
    return result;
}

bool TGanttDataController::RemovePertBar(TGanttBaseBar* ABar)
{
    if (TGanttRow* row = ABar ? ABar->Row() : nullptr)
        row->ReleasePertBar();
    return true;
}

void TGanttDataController::RebuildRowAutoValues()
{
    for (TGanttRow* row : FOwner->AbsoluteRows())
        row->RefreshAutoValues();
}

} // namespace vantrel
