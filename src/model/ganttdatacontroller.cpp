#include "model/ganttdatacontroller.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "foundation/ganttoptions.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"
#include "model/rowtree.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

TGanttDataController::TGanttDataController(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttDataController::~TGanttDataController()
{
    // The connections go last to first; each tells the control, which forgets hot references.
    ReleaseConnections();
    ReleaseOpConnections();
}

// ---------------------------------------------------------------------------------------------
// Edit pattern seams

void TGanttDataController::PushUndo(const QString& ACaption)
{
    // A snapshot with this caption before the data changes (nothing while undo is blocked).
    if (TGanttUndoRedoStack* stack = FOwner->UndoRedoStack())
        stack->PushUndo(ACaption);
}

void TGanttDataController::PostTreeEditor()
{
    // A pending cell edit lands before the structure changes.
    FOwner->PostTreeEditor();
}

void TGanttDataController::RefreshCriticalPath()
{
    if (FOwner->IsInUpdateMode())
        return;
    const TGanttOptionsSchedule* schedule = FOwner->OptionsSchedule();
    if (!schedule || !schedule->UpdateCriticalPath())
        return;
    if (FRollingUp) {
        FCriticalPathDue = true;
        return;
    }
    CalcCriticalPath();
}

bool TGanttDataController::AutoCreatesPertBars() const
{
    const TPertChartView* view = FOwner->PertChartView();
    return view && view->AutoCreatePertBars();
}

// ---------------------------------------------------------------------------------------------
// Row count

int TGanttDataController::RowCount() const
{
    return FOwner->Rows().Count();
}

int TGanttDataController::ColCount() const
{
    return FOwner->Columns() ? FOwner->Columns()->Count() : 0;
}

// ---------------------------------------------------------------------------------------------
// Adding rows

TGanttRow* TGanttDataController::NewRow()
{
    return new TGanttRow(FOwner);
}

TGanttRow* TGanttDataController::AddRow()
{
    PushUndo(_grs_inserttask.Text());
    // The new row is appended to every list as they stand (they are not rebuilt, so in a sorted
    // view it comes last too); they must be up to date first.
    EnsureRowLists();
    TGanttRowList& absolute = FOwner->AbsoluteRows_();
    TGanttRow* row = NewRow();
    row->SetAbsoluteIndex_(absolute.Count());
    row->SetVisibleIndex_(FOwner->VisibleRows_().Count());
    // The row is appended to the visible list without a rebuild, so in a sorted view its key
    // must also follow the last top-level row shown: a smaller one (rows were deleted, or keys
    // came from elsewhere) would put it elsewhere at the next rebuild, and an undo, which
    // rebuilds, would show another order than the one it gives back.
    double order = absolute.Count() * 1000.0 + 1000.0;
    const TGanttRowList& visible = FOwner->VisibleRows_();
    for (int i = visible.Count() - 1; i >= 0; --i) {
        if (!visible[i]->Parent()) {
            order = std::max(order, visible[i]->Order() + 1000.0);
            break;
        }
    }
    row->SetOrder_(order);
    FOwner->Rows().Add(row);
    absolute.Add(row);
    FOwner->VisibleRows_().Add(row);
    // The numbers a renumbering gives the last top-level row; no other row's change.
    row->SetID(FOwner->Rows().Count());
    row->SetLevel_(0);
    if (FListedKeysValid) {
        FListedLevels.push_back(0);
        FListedIDs.push_back(row->ID_());
    }
    RowsRenumbered();
    FOwner->Update();
    if (!FEventsSilenced) {
        if (FOwner->OnRowAdd)
            FOwner->OnRowAdd(row);
        FOwner->SetModified(FOwner, _grs_addrow.Text());
    }
    return row;
}

TGanttRow* TGanttDataController::InsertRow(int AIndex)
{
    // Inserting into an empty table appends, as inserting at an absolute index does.
    if (FOwner->Rows().IsEmpty())
        return AddRow();
    PushUndo(_grs_inserttask.Text());
    TGanttRow* row = NewRow();
    AIndex = std::clamp(AIndex, 0, FOwner->Rows().Count() - 1);
    row->SetOrder_(GetOrderForNewRow(nullptr, AIndex));
    FOwner->Rows().Insert(AIndex, row);
    row->SetParent_(nullptr);
    RowInserted(row, nullptr, AIndex);
    RebuildSummaryBars();
    if (!FEventsSilenced) {
        if (FOwner->OnRowAdd)
            FOwner->OnRowAdd(row);
        FOwner->SetModified(FOwner, _grs_addrow.Text());
    }
    FOwner->Update();
    return row;
}

TGanttRow* TGanttDataController::InsertRow(TGanttRow* AParentRow, int AIndex)
{
    return AParentRow ? InsertChildRow(AParentRow, AIndex) : InsertRow(AIndex);
}

TGanttRow* TGanttDataController::InsertAbsoluteRow(int AAbsoluteIndex)
{
    const TGanttRowList& absolute = FOwner->AbsoluteRows();
    AAbsoluteIndex = std::clamp(AAbsoluteIndex, 0, std::max(absolute.Count() - 1, 0));
    TGanttRow* result = nullptr;
    TGanttRow* row = absolute.Items(AAbsoluteIndex);
    if (row && row->Parent()) {
        const int position = static_cast<int>(std::find(row->Parent()->Childs().begin(), row->Parent()->Childs().end(), row)
                                              - row->Parent()->Childs().begin());
        result = InsertChildRow(row->Parent(), position);
    } else if (row && FOwner->Rows().IndexOf(row) >= 0) {
        result = InsertRow(FOwner->Rows().IndexOf(row));
    } else {
        result = AddRow();
    }
    RebuildAbsoluteRows();
    return result;
}

TGanttRow* TGanttDataController::AddChildRow(TGanttRow* AParentRow)
{
    if (!AParentRow)
        return nullptr;
    // A pending cell edit lands before the snapshot, so undo does not take it back with the row.
    PostTreeEditor();
    PushUndo(_grs_addchildrow.Text());
    TGanttRow* row = NewRow();
    // After the children's keys; a sort may have given them keys far above count x 1000.
    double order = (AParentRow->ChildCount() + 1) * 1000.0;
    for (const TGanttRow* sibling : AParentRow->Childs())
        order = std::max(order, sibling->Order() + 1000.0);
    row->SetOrder_(order);
    AParentRow->InsertChildRow_(AParentRow->ChildCount(), row);
    RowInserted(row, AParentRow, AParentRow->ChildCount() - 1);
    RebuildSummaryBars();
    FOwner->Update();
    return row;
}

TGanttRow* TGanttDataController::InsertChildRow(TGanttRow* AParentRow, int AInsertPos)
{
    if (!AParentRow)
        return nullptr;
    PostTreeEditor();
    if (AInsertPos < 0)
        AInsertPos = 0;
    if (AInsertPos >= AParentRow->ChildCount())
        return AddChildRow(AParentRow);
    PushUndo(_grs_inserttask.Text());
    TGanttRow* row = NewRow();
    const double order = GetOrderForNewRow(AParentRow, AInsertPos);
    row->SetOrder_(order);
    AParentRow->InsertChildRow_(AInsertPos, row);
    RowInserted(row, AParentRow, AInsertPos);
    RebuildSummaryBars();
    FOwner->Update();
    return row;
}

double TGanttDataController::GetOrderForNewRow(TGanttRow* AParentRow, int AIndex) const
{
    const TGanttRowList& visible = FOwner->VisibleRows();
    const TGanttRow* atPlace = AParentRow ? AParentRow->GetChild(AIndex) : FOwner->Rows().Items(AIndex);
    const int v = atPlace ? atPlace->VisibleIndex() : visible.Count();
    if (v >= visible.Count()) {
        const TGanttRow* last = visible.Last();
        return (last ? last->Order() : 0.0) + 1000.0;
    }
    const TGanttRow* current = visible.Items(v);
    if (v <= 0)
        return current->Order() - 1000.0;
    const TGanttRow* previous = visible.Items(v - 1);
    if (AParentRow && previous->Level() != current->Level())
        return current->Order() - 1000.0;
    return (previous->Order() + current->Order()) / 2.0;
}

// ---------------------------------------------------------------------------------------------
// Deleting rows

bool TGanttDataController::DeleteRow(int ARowIndex)
{
    TGanttRowList& rows = FOwner->Rows();
    if (ARowIndex < 0 || ARowIndex >= rows.Count())
        return false;
    TGanttRow* row = rows.Items(ARowIndex);
    return DeleteTopRowAt(ARowIndex, row->AbsoluteIndex());
}

bool TGanttDataController::DeleteTopRowAt(int ARowIndex, int AAbsoluteIndex)
{
    TGanttRowList& rows = FOwner->Rows();
    try {
        PostTreeEditor();
        PushUndo(_grs_deleterow.Text());
        TGanttRow* row = rows.Items(ARowIndex);
        // The lists must not keep the freed subtree, even for a moment.
        RowRemoving(row);
        NoteLinkedBarsOfSubtree(row);
        rows.Delete(ARowIndex);
        delete row;
        // The links of the freed bars go with them, before any handler sees the chart.
        DropLinksOfGoneBars();
        RebuildSummaryBars();
        FOwner->Update();
        if (FOwner->OnRowDelete)
            FOwner->OnRowDelete(FOwner, AAbsoluteIndex);
        if (!FEventsSilenced)
            FOwner->SetModified(FOwner, _grs_deleterow.Text());
        return true;
    } catch (...) {
        return false;
    }
}

bool TGanttDataController::DeleteRow(TGanttRow* ARow)
{
    if (!ARow)
        return false;
    return DeleteRowAt(ARow, ARow->AbsoluteIndex());
}

bool TGanttDataController::DeleteRowAt(TGanttRow* ARow, int AAbsoluteIndex)
{
    PostTreeEditor();
    // The stored ID names the row's place when it is current (it is unless a host changed the
    // tree behind the controller's back); else the siblings are searched.
    const auto placeOf = [ARow](const std::vector<TGanttRow*>& siblings, bool fromLast) {
        const int guess = ARow->ID_() - 1;
        if (guess >= 0 && guess < static_cast<int>(siblings.size()) && siblings[static_cast<size_t>(guess)] == ARow)
            return guess;
        if (fromLast) {
            for (int i = static_cast<int>(siblings.size()) - 1; i >= 0; --i) {
                if (siblings[static_cast<size_t>(i)] == ARow)
                    return i;
            }
            return -1;
        }
        const auto it = std::find(siblings.begin(), siblings.end(), ARow);
        return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
    };
    if (!ARow->Parent()) {
        const int index = placeOf(FOwner->Rows().Vector(), true);
        if (index >= 0)
            return DeleteTopRowAt(index, AAbsoluteIndex);
    }
    if (TGanttRow* parent = ARow->Parent()) {
        // The position in the parent's children, not the stored ID, names the row to delete.
        const int index = placeOf(parent->Childs(), false);
        if (index >= 0)
            return DeleteChildRowAt(parent, index, AAbsoluteIndex);
    }
    return false;
}

bool TGanttDataController::DeleteAbsoluteRow(int AAbsoluteIndex)
{
    TGanttRow* row = FOwner->AbsoluteRows().Items(AAbsoluteIndex);
    return row ? DeleteRow(row) : false;
}

bool TGanttDataController::DeleteChildRow(TGanttRow* AParentRow, int AIndex)
{
    // Nothing to delete takes no snapshot.
    if (!AParentRow || AParentRow->ChildCount() == 0)
        return false;
    AIndex = std::clamp(AIndex, 0, AParentRow->ChildCount() - 1);
    return DeleteChildRowAt(AParentRow, AIndex, AParentRow->GetChild(AIndex)->AbsoluteIndex());
}

bool TGanttDataController::DeleteChildRowAt(TGanttRow* AParentRow, int AIndex, int AAbsoluteIndex)
{
    PostTreeEditor();
    PushUndo(_grs_deleterow.Text());
    TGanttRow* child = AParentRow->GetChild(AIndex);
    RowRemoving(child);
    NoteLinkedBarsOfSubtree(child);
    AParentRow->ExtractChild(AIndex);
    delete child;
    DropLinksOfGoneBars();
    RebuildSummaryBars();
    FOwner->Update();
    FOwner->SetModified(FOwner, _grs_deleterow.Text());
    if (FOwner->OnRowDelete)
        FOwner->OnRowDelete(FOwner, AAbsoluteIndex);
    return true;
}

void TGanttDataController::DeleteChilds(TGanttRow* AParentRow)
{
    if (!AParentRow)
        return;
    PostTreeEditor();
    PushUndo(AParentRow->ChildCount() < 2 ? _grs_deleterow.Text() : _grs_deleterows.Text());
    RowTreeChanged();
    for (TGanttRow* child : AParentRow->Childs())
        NoteLinkedBarsOfSubtree(child);
    while (AParentRow->ChildCount() > 0)
        delete AParentRow->ExtractChild(AParentRow->ChildCount() - 1);
    DropLinksOfGoneBars();
    // The parent's group (and the groups above it) span what is left.
    RebuildSummaryBars();
    FOwner->Update();
}

bool TGanttDataController::DeleteSelectedRows(bool AllowPartialSelectedRows)
{
    TGanttSelection* selection = FOwner->Selection();
    if (!selection)
        return true;
    int smallest = -1;
    {
        TUpdateScope update(FOwner);
        // One user operation, one undo step: only the first deletion's snapshot is kept.
        TUndoGroupScope group(FOwner->UndoRedoStack());
        // The rows are collected before anything is deleted: the selection names visible indexes,
        // and in a sorted view every deletion moves rows that were never selected under them.
        // The selection lists cost what is selected; a row partly selected includes one fully.
        std::vector<TGanttRow*> doomed =
            AllowPartialSelectedRows ? selection->SelectedRowsPartial() : selection->SelectedRows();
        std::vector<std::pair<int, TGanttRow*>> byIndex;
        byIndex.reserve(doomed.size());
        for (TGanttRow* row : doomed)
            byIndex.emplace_back(row->AbsoluteIndex(), row);
        std::sort(byIndex.begin(), byIndex.end());
        // The links of the freed bars are dropped once, after the last deletion.
        const TLinkDropsDeferred deferred(this);
        // From the last to the first in tree order: a row's descendants go before it, so that
        // every collected row still exists when its turn comes, and a row's absolute index is not
        // changed by the deletions after it. The lists are brought up to date once, at the end.
        for (auto it = byIndex.rbegin(); it != byIndex.rend(); ++it) {
            if (DeleteRowAt(it->second, it->first))
                smallest = it->first;
        }
        if (smallest >= 0)
            selection->SelectRow(smallest);
    }
    return true;
}

void TGanttDataController::Clear()
{
    // A pending cell edit lands before the snapshot, so undo does not take it back with the rows.
    PostTreeEditor();
    PushUndo(_grs_clearcontent.Text());
    {
        TUpdateScope update(FOwner);
        // The ranges would name rows that are gone.
        if (TGanttSelection* selection = FOwner->Selection())
            selection->Deselect();
        TGanttRowList& rows = FOwner->Rows();
        RowTreeChanged();
        while (!rows.IsEmpty()) {
            TGanttRow* row = rows.Last();
            rows.Delete(rows.Count() - 1);
            delete row;
        }
        FOwner->SetTopRowIndex(0);
        ReleaseConnections();
    }
    if (!FEventsSilenced)
        FOwner->SetModified(FOwner, _grs_clearcontent.Text());
}

void TGanttDataController::SetRowCount(int Value)
{
    const int target = std::max(0, Value);
    const auto report = [this] { FOwner->SetModified(FOwner, _grs_rowcount.Text()); };
    try {
        // No snapshot for this operation. The undo block, the update count and the silence
        // return to what they were, so that a host's own bulk edit around it stays intact.
        TUndoBlockScope undoBlock(FOwner->UndoRedoStack());
        PostTreeEditor();
        TUpdateScope update(FOwner);
        TEventSilenceScope silence(this);
        const TLinkDropsDeferred deferred(this);
        while (FOwner->Rows().Count() < target)
            AddRow();
        // A deletion whose handler raises still removed its row (its result is false then);
        // only a deletion that removed nothing ends the loop.
        while (FOwner->Rows().Count() > target) {
            const int before = FOwner->Rows().Count();
            DeleteRow(before - 1);
            if (FOwner->Rows().Count() >= before)
                break;
        }
        RebuildAbsoluteRows();
    } catch (...) {
        report();
        throw;
    }
    report();
}

bool TGanttDataController::IsRowChildOfParent(const TGanttRow* ARow, const TGanttRow* AParent)
{
    if (!ARow || !AParent)
        return false;
    for (const TGanttRow* p = ARow->Parent(); p; p = p->Parent()) {
        if (p == AParent)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Cell look-ups

TCellProperties TGanttDataController::GetCellProperties(const TGanttCell* ACell) const
{
    TCellProperties result;
    const TGanttRow* row = ACell ? ACell->Row() : nullptr;
    if (!row)
        return result;
    result.AbsoluteRowIndex = row->AbsoluteIndex();
    result.VisibleRowIndex = row->VisibleIndex();
    const auto& cells = row->Cells();
    const auto it = std::find(cells.begin(), cells.end(), ACell);
    result.ColumnIndex = it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
    return result;
}

TGanttRow* TGanttDataController::RowOfCell(const TGanttCell* ACell) const
{
    return ACell ? ACell->Row() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Date snapping

TDateTime TGanttDataController::GetSSDate(TDateTime ADateTime) const
{
    switch (FOwner->OptionsSchedule()->SnapToTime()) {
    case sttHours: return StartOfTheHour(ADateTime);
    case sttDays: return DateOf(ADateTime);
    }
    return ADateTime;
}

TDateTime TGanttDataController::GetESDate(TDateTime ADateTime) const
{
    switch (FOwner->OptionsSchedule()->SnapToTime()) {
    case sttHours: return StartOfTheHour(ADateTime);
    case sttDays:
        // The nearest midnight; exactly noon stays on the same day. Counted in milliseconds so
        // that 12:00 written as a fraction is exactly half a day.
        return MillisecondOfTheDay(ADateTime) > MSecsPerDay / 2 ? DateOf(ADateTime) + 1 : DateOf(ADateTime);
    }
    return ADateTime;
}

double TGanttDataController::GetMinEF() const
{
    return FOwner->OptionsSchedule()->SnapToTime() == sttHours ? 1.0 / 24.0 : 1.0;
}

// ---------------------------------------------------------------------------------------------
// Adding bars

struct TGanttDataController::TBarAddRule {
    const TResourceString& Caption;
    bool Snapped;
    bool PushesUndo;
    bool BlocksUndo;
    bool PertStep;
    TCriticalPathStep CriticalPath;
    bool AppliesSummaryOptions = false;
    bool WidthFromDates = false;
};

TGanttBaseBar* TGanttDataController::AddBar_(TGanttBarType AKind, TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow,
                                             const TBarAddRule& ARule)
{
    if (AStartDate > AEndDate)
        std::swap(AStartDate, AEndDate);
    if (!ARow)
        return nullptr;
    // A date that is no number refuses the add; a bar off the time axis is moved onto it whole,
    // keeping its length, as far as the axis is long.
    if (!std::isfinite(AStartDate) || !std::isfinite(AEndDate))
        return nullptr;
    if (AEndDate > MaxBarDate) {
        AStartDate -= AEndDate - MaxBarDate;
        AEndDate = MaxBarDate;
    } else if (AStartDate < 0) {
        AEndDate -= AStartDate;
        AStartDate = 0;
    }
    if (!HoldBarDate(AStartDate) || !HoldBarDate(AEndDate))
        return nullptr;
    if (ARule.Snapped) {
        AStartDate = GetSSDate(AStartDate);
        AEndDate = GetESDate(AEndDate);
    }
    std::unique_ptr<TGanttBaseBar> bar;
    bool cancel = false;
    {
        // The handler runs as part of the add: what it does takes no snapshot of its own.
        const TUndoBlockScope eventBlock(ARule.BlocksUndo ? FOwner->UndoRedoStack() : nullptr);
        bar.reset(ARow->CreateBar(AKind, ARow, AStartDate, AEndDate));
        if (!bar)
            return nullptr;
        if (ARule.AppliesSummaryOptions)
            FOwner->ApplyDefaultBarOptions(bar.get(), FOwner->OptionsView()->DefaultSummaryBarOptions());
        if (!FEventsSilenced && FOwner->OnBeforeBarAdd)
            FOwner->OnBeforeBarAdd(bar.get(), cancel);
    }
    // A cancelled bar would belong to no row; it is freed so nothing is left dangling. Nothing
    // changed, so no snapshot is taken either: one would empty the redo stack.
    if (cancel)
        return nullptr;
    if (ARule.PushesUndo)
        PushUndo(ARule.Caption.Text());
    // The block ends with the add, also when a handler throws, at the state it had before.
    const TUndoBlockScope undoBlock(ARule.BlocksUndo ? FOwner->UndoRedoStack() : nullptr);

    TGanttBaseBar* added = bar.release();
    ARow->AttachBar(added);
    if (ARule.WidthFromDates) {
        added->SetWidthByDate();
        added->SetWidthMode(bwmByWidth);
    }
    if (!FEventsSilenced && FOwner->OnAfterBarAdd)
        FOwner->OnAfterBarAdd(added);
    if (ARule.PertStep && AutoCreatesPertBars())
        AutoCreatePertBar(ARow);
    if (ARule.CriticalPath == cpsBeforeModified)
        RefreshCriticalPath();
    FOwner->SetModified(added, ARule.Caption.Text());
    if (ARule.CriticalPath == cpsAfterModified)
        RefreshCriticalPath();
    return added;
}

TGanttTaskBar* TGanttDataController::AddTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    const TBarAddRule rule{_grs_addtaskbar, true, true, true, true, cpsBeforeModified};
    return dynamic_cast<TGanttTaskBar*>(AddBar_(btTaskBar, AStartDate, AEndDate, ARow, rule));
}

TGanttProgressBar* TGanttDataController::AddProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    const TBarAddRule rule{_grs_addprogressbar, true, true, true, true, cpsAfterModified};
    return dynamic_cast<TGanttProgressBar*>(AddBar_(btProgressBar, AStartDate, AEndDate, ARow, rule));
}

TGanttMileStoneBar* TGanttDataController::AddMileStoneBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    const TBarAddRule rule{_grs_addmilestonebar, true, true, true, true, cpsAfterModified};
    return dynamic_cast<TGanttMileStoneBar*>(AddBar_(btMileStoneBar, AStartDate, AEndDate, ARow, rule));
}

TGanttSummaryBar* TGanttDataController::AddSummaryBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    TBarAddRule rule{_grs_addsummarybar, true, false, false, true, cpsAfterModified};
    rule.AppliesSummaryOptions = true;
    return dynamic_cast<TGanttSummaryBar*>(AddBar_(btSummaryBar, AStartDate, AEndDate, ARow, rule));
}

TGanttTextBar* TGanttDataController::AddTextBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    TBarAddRule rule{_grs_addtextbar, false, true, false, false, cpsNone};
    rule.WidthFromDates = true;
    return dynamic_cast<TGanttTextBar*>(AddBar_(btTextBar, AStartDate, AEndDate, ARow, rule));
}

TGanttImageBar* TGanttDataController::AddImageBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    TBarAddRule rule{_grs_addimagebar, false, true, false, false, cpsNone};
    rule.WidthFromDates = true;
    return dynamic_cast<TGanttImageBar*>(AddBar_(btImageBar, AStartDate, AEndDate, ARow, rule));
}

TGanttShadowTaskBar* TGanttDataController::AddShadowTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    const TBarAddRule rule{_grs_addtaskbar, true, true, false, false, cpsNone};
    return dynamic_cast<TGanttShadowTaskBar*>(AddBar_(btShadowTaskBar, AStartDate, AEndDate, ARow, rule));
}

TGanttShadowProgressBar* TGanttDataController::AddShadowProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow)
{
    const TBarAddRule rule{_grs_addprogressbar, true, true, false, false, cpsNone};
    return dynamic_cast<TGanttShadowProgressBar*>(AddBar_(btShadowProgressBar, AStartDate, AEndDate, ARow, rule));
}

} // namespace vantrel
