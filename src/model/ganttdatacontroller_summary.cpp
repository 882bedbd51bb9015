// TGanttDataController: the summary roll-up. Every group row's summary bar spans the bars of its
// children, and its op summary bar the children's op bars while an operation runs.

#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "model/ganttsummarybar.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

/// The bars a group spans: a nested group counts through its own summary bar.
const TGanttBarTypeSet kRollUpBars{btTaskBar, btSummaryBar, btProgressBar, btMileStoneBar};

struct TSpan {
    TDateTime Start = 0;
    TDateTime End = 0;
    bool IsEmpty() const { return Start == 0 || End == 0; }
};

/// The smallest start and the largest end of the children's spans (bars or op bars); a child
/// whose span does not lie after day 0 counts for nothing.
TSpan ChildrenSpan(const TGanttRow* AGroup, bool AOpBars)
{
    TSpan span;
    bool first = true;
    for (const TGanttRow* child : AGroup->Childs()) {
        const TDateTime start = AOpBars ? child->GetOpStartDate(kRollUpBars) : child->GetStartDate(kRollUpBars);
        const TDateTime end = AOpBars ? child->GetOpEndDate(kRollUpBars) : child->GetEndDate(kRollUpBars);
        if (start <= 0 || end <= 0)
            continue;
        if (first) {
            span = {start, end};
            first = false;
        } else {
            span.Start = std::min(span.Start, start);
            span.End = std::max(span.End, end);
        }
    }
    return span;
}

/// Moves a summary bar onto the span. A bar already there is left untouched, so that a roll-up
/// that changes nothing marks nothing as changed (undo snapshots then keep sharing its row).
void SpanSummaryBar(TGanttSummaryBar* ASummary, const TSpan& ASpan)
{
    if (ASummary->StartDate() != ASpan.Start)
        ASummary->SetStartDate(ASpan.Start);
    if (ASummary->EndDate() != ASpan.End)
        ASummary->SetEndDate(ASpan.End);
}

/// The op summary bar follows the children's op bars; it is never removed here.
void RollUpOpBars(TGanttRow* AGroup)
{
    const TSpan span = ChildrenSpan(AGroup, true);
    if (span.IsEmpty())
        return;
    if (TGanttSummaryBar* summary = AGroup->GetOpSummaryBar())
        SpanSummaryBar(summary, span);
    else
        AGroup->CreateSummaryOpBar(span.Start, span.End);
}

} // namespace

int TGanttDataController::RebuildSummaryBars()
{
    // A host handler that rebuilds the row lists while a roll-up reports its changes would start
    // a second one over the same rows; the running one goes on over the rebuilt list instead.
    if (FRollingUp)
        return 0;
    // Only a group whose bars or children changed can come out differently, so the marked ones
    // are all that need it, unless the tree was put together without the marks.
    return std::exchange(FRollUpEverything, false) ? RollUpEveryGroup() : RollUpMarkedGroups();
}

int TGanttDataController::RollUpEveryGroup()
{
    int created = 0;
    {
        const QScopedValueRollback<bool> rollingUp(FRollingUp, true);
        // Deriving summary bars is no edit of the user's: it never takes an undo step (a PERT bar
        // made for a new summary bar would push one).
        const TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
        // Groups below come after their ancestors in the absolute list, so walking it backwards
        // spans every nested summary bar before the one around it. The list is asked for anew at
        // each step: the reports of a created or removed bar run host code that may change the
        // tree, and the list is then rebuilt when next asked for.
        for (int i = FOwner->GetAbsoluteRowCount() - 1; i >= 0; --i) {
            const TGanttRowList& rows = FOwner->AbsoluteRows();
            TGanttRow* row = rows.Items(std::min(i, rows.Count() - 1));
            if (row && row->IsGroupRow())
                RollUpGroupRow(row, created);
        }
    }
    // Every group is spanned now: nothing is left for a roll-up of what changed.
    ClearRollUpMarks();
    // The bars created and removed asked for the critical path; it is computed once for all.
    if (std::exchange(FCriticalPathDue, false))
        RefreshCriticalPath();
    return created;
}

void TGanttDataController::RollUpGroupRow(TGanttRow* ARow, int& ACreated)
{
    // The op bars first: the real bars' step may run host code, after which the row is not used.
    RollUpOpBars(ARow);

    const TSpan span = ChildrenSpan(ARow, false);
    TGanttSummaryBar* summary = ARow->GetSummaryBar();
    if (!span.IsEmpty()) {
        if (summary) {
            SpanSummaryBar(summary, span);
            return;
        }
        const TEventSilenceScope silence(this);
        if (ARow->CreateSummaryBar(span.Start, span.End))
            ++ACreated;
    } else if (summary) {
        const TEventSilenceScope silence(this);
        const QScopedValueRollback<bool> alone(FRemoveSummaryBarAlone, true);
        RemoveBar(summary, false);
    }
}

} // namespace vantrel
