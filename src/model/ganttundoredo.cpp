#include "model/ganttundoredo.h"

#include "control/gantttreeeditor.h"
#include "control/orbelle.h"
#include "model/editscopes.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "foundation/ganttresources.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <climits>

namespace vantrel {

namespace {

// Window redrawing stays off while a snapshot is taken and comes back as it was, also when the
// copy throws.
class RedrawOffScope {
public:
    explicit RedrawOffScope(QWidget* AWidget) : m_widget(AWidget), m_wasEnabled(AWidget && AWidget->updatesEnabled())
    {
        if (m_wasEnabled)
            m_widget->setUpdatesEnabled(false);
    }
    ~RedrawOffScope()
    {
        if (m_wasEnabled)
            m_widget->setUpdatesEnabled(true);
    }
    RedrawOffScope(const RedrawOffScope&) = delete;
    RedrawOffScope& operator=(const RedrawOffScope&) = delete;

private:
    QWidget* m_widget;
    bool m_wasEnabled;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Entries

std::vector<std::unique_ptr<TGanttRow>> TUndoRedoStackEntry::Rows() const
{
    return Chart ? Chart->CopyRows() : std::vector<std::unique_ptr<TGanttRow>>();
}

const std::vector<std::unique_ptr<TGanttColumn>>& TUndoRedoStackEntry::Cols() const
{
    static const std::vector<std::unique_ptr<TGanttColumn>> none;
    return Chart && Chart->Cols ? Chart->Cols->Cols : none;
}

std::vector<std::unique_ptr<TBarConnection>> TUndoRedoStackEntry::Connections() const
{
    return Chart ? Chart->CopyConnections() : std::vector<std::unique_ptr<TBarConnection>>();
}

// ---------------------------------------------------------------------------------------------
// Construction

TGanttUndoRedoStack::TGanttUndoRedoStack(TVantrel* AOwner)
    : FOwner(AOwner)
    , FTracker(std::make_unique<TUndoChartTracker>(AOwner))
{
}

TGanttUndoRedoStack::~TGanttUndoRedoStack()
{
    UndoStack.clear();
    RedoStack.clear();
    FTracker.reset();
}

// ---------------------------------------------------------------------------------------------
// Blocking and groups

bool TGanttUndoRedoStack::BlockUndo()
{
    FBlockUndoPREValue = FBlockUndo;
    FBlockUndo = true;
    return FBlockUndoPREValue;
}

void TGanttUndoRedoStack::EndBlockUndo()
{
    FBlockUndo = false;
}

void TGanttUndoRedoStack::EndBlockUndo(bool AValue)
{
    FBlockUndo = AValue;
}

void TGanttUndoRedoStack::EndBlockUndoRestoreOldValue()
{
    FBlockUndo = FBlockUndoPREValue;
}

bool TGanttUndoRedoStack::CanDoUndo() const
{
    return FEnabled && !FBlockUndo && FMaxStackSize >= 1;
}

void TGanttUndoRedoStack::BeginGroup()
{
    // Each outermost group gets a number of its own, so that two groups in a row make two
    // entries; inner groups share the outer one's.
    if (FGroupDepth++ == 0) {
        FLastGroupNumber = FLastGroupNumber == INT_MAX ? 1 : FLastGroupNumber + 1;
        FGroupIndex = FLastGroupNumber;
    }
}

void TGanttUndoRedoStack::EndGroup()
{
    if (FGroupDepth > 0 && --FGroupDepth == 0)
        FGroupIndex = 0;
}

// ---------------------------------------------------------------------------------------------
// Events

void TGanttUndoRedoStack::Notify(const std::function<void(TObject*)>& AEvent)
{
    if (AEvent)
        AEvent(FOwner);
}

void TGanttUndoRedoStack::DoChanged()
{
    if (!FEventBlock)
        Notify(FOwner->OnUndoRedoStackChanged);
}

// ---------------------------------------------------------------------------------------------
// Snapshots

TUndoRedoStackEntry TGanttUndoRedoStack::TakeSnapshot(const QString& ACaption)
{
    TUndoRedoStackEntry entry;
    entry.Caption = ACaption;
    entry.GroupIndex = FGroupIndex;
    entry.ID = ++FID;
    entry.Chart = FTracker->Capture();
    // As stored: reading it through the row lists would rebuild them at every step of a bulk
    // edit. The restore holds it inside the lists as their rebuild would have.
    entry.Visual.TopRowIndex = FOwner->StoredTopRowIndex();
    entry.Visual.LeftColIndex = FOwner->LeftColumnIndex();
    entry.Visual.IndicatorColWidth = FOwner->IndicatorColumn()->StoredWidth();
    entry.Visual.IndicatorColFitDue = FOwner->IndicatorColumn()->BestFitDue();
    if (const TGanttSelection* selection = FOwner->Selection())
        entry.Selection = selection->SelectedRanges;
    return entry;
}

bool TGanttUndoRedoStack::Push(TUndoRedoStackArray& AStack, const QString& ACaption, bool ClearRedoStack,
                               bool AAlwaysNewEntry)
{
    bool made = false;
    if (AAlwaysNewEntry || FGroupIndex == 0 || AStack.empty() || AStack.back().GroupIndex != FGroupIndex) {
        // One entry per push: a full stack frees its oldest entry, also after the limit was
        // lowered, so that lowering the limit takes hold step by step.
        if (FMaxStackSize > 0 && AStack.size() >= static_cast<size_t>(FMaxStackSize))
            AStack.erase(AStack.begin());
        AStack.push_back(TakeSnapshot(ACaption));
        made = true;
    }
    // The redo stack is emptied before anyone is told, so that handlers see the final state.
    bool redoCleared = false;
    if (ClearRedoStack && !RedoStack.empty()) {
        RedoStack.clear();
        redoCleared = true;
    }
    if (made)
        Notify(&AStack == &RedoStack ? FOwner->OnPushRedo : FOwner->OnPushUndo);
    if (made || redoCleared)
        DoChanged();
    return made;
}

void TGanttUndoRedoStack::StopTrackingWhenEmpty()
{
    if (UndoStack.empty() && RedoStack.empty())
        FTracker->Stop();
}

bool TGanttUndoRedoStack::CheckSnapshotConsistency(QString* AMessage)
{
    return FTracker->CheckConsistency(AMessage);
}

void TGanttUndoRedoStack::PushUndo(const QString& ACaption)
{
    TUpdateBlockScope block(FOwner);
    if (!CanDoUndo())
        return;
    RedrawOffScope redraw(FOwner);
    Push(UndoStack, ACaption, true);
}

void TGanttUndoRedoStack::PushRedo(const QString& ACaption)
{
    TUpdateBlockScope block(FOwner);
    if (!CanDoUndo())
        return;
    RedrawOffScope redraw(FOwner);
    Push(UndoStack, ACaption, false);
}

// ---------------------------------------------------------------------------------------------
// Restoring

bool TGanttUndoRedoStack::OperationRunning() const
{
    const TOperationMode mode = FOwner->OperationMode();
    return mode != omSelecting && mode != omNothing;
}

void TGanttUndoRedoStack::SwapGanttState(TUndoRedoStackArray& AStack, int AIndex)
{
    if (AIndex < 0 || AIndex >= static_cast<int>(AStack.size()))
        return;
    TGanttDataController* dc = FOwner->DataController();
    if (!dc)
        return;
    // A copy of the entry keeps its chart alive even if a handler empties the stacks.
    const TUndoRedoStackEntry entry = AStack[static_cast<size_t>(AIndex)];
    // Undo stays blocked through the whole restore: rebuilding the derived state may add bars,
    // and a snapshot pushed then would empty the redo stack that was just filled.
    TUndoBlockScope undoBlock(this);
    // A cell edit still open belongs to the chart being left: it is dropped unwritten. Posting
    // it into the restored chart (the scroll setters below post) would make it no undo step.
    if (TGanttTreeCellEditor* cellEditor = FOwner->TreeCellEditor(); cellEditor && cellEditor->Cell())
        cellEditor->CancelEditor();
    // The chart's content is replaced, as clearing it reports.
    if (!dc->EventsSilenced())
        FOwner->SetModified(FOwner, _grs_clearcontent.Text());

    // Only what differs from the chart is rebuilt, and only the derived state that depends on it.
    const TUndoChartTracker::TRestored restored = FTracker->Restore(entry.Chart);
    if (restored.Tree)
        dc->RefreshRowIDs();
    if (restored.Tree || restored.Own || restored.Columns)
        dc->RebuildAbsoluteRows();
    if (restored.Tree || restored.Bars || restored.Connections)
        dc->ReBuildPertConnections();

    const int visibleRows = FOwner->VisibleRows().Count();
    FOwner->SetTopRowIndex(std::min(entry.Visual.TopRowIndex, std::max(0, visibleRows - 1)));
    FOwner->SetLeftColumnIndex(entry.Visual.LeftColIndex);
    FOwner->IndicatorColumn()->RestoreWidth(entry.Visual.IndicatorColWidth, entry.Visual.IndicatorColFitDue);
    if (TGanttSelection* selection = FOwner->Selection())
        selection->SelectedRanges = entry.Selection;
}

void TGanttUndoRedoStack::RestoreTop(bool AFromUndo)
{
    TUndoRedoStackArray& source = AFromUndo ? UndoStack : RedoStack;
    TUndoRedoStackArray& target = AFromUndo ? RedoStack : UndoStack;
    if (source.empty())
        return;
    const std::int32_t id = source.back().ID;
    const QString caption = source.back().Caption;
    // The state being left always makes an entry of its own, also inside a group: merged into
    // the group's entry it could never be restored again.
    Push(target, caption, false, true);

    const auto byId = [id](const TUndoRedoStackEntry& e) { return e.ID == id; };
    auto it = std::find_if(source.rbegin(), source.rend(), byId);
    if (it == source.rend())
        return;
    SwapGanttState(source, static_cast<int>(source.rend() - it) - 1);
    // Removed by identity: whatever the restore or its handlers did to the stack, the entry
    // that was restored is the one that goes.
    const auto restored = std::find_if(source.begin(), source.end(), byId);
    if (restored != source.end())
        source.erase(restored);
    Notify(AFromUndo ? FOwner->OnUndo : FOwner->OnRedo);
}

void TGanttUndoRedoStack::Step(bool AFromUndo)
{
    if (!CanDoUndo() || OperationRunning())
        return;
    {
        TUpdateScope update(FOwner);
        TUpdateBlockScope block(FOwner);
        RestoreTop(AFromUndo);
    }
    DoChanged();
}

void TGanttUndoRedoStack::Undo()
{
    Step(true);
}

void TGanttUndoRedoStack::Redo()
{
    Step(false);
}

void TGanttUndoRedoStack::Steps(bool AFromUndo, int AIndex)
{
    if (!CanDoUndo() || OperationRunning())
        return;
    {
        TUpdateScope update(FOwner);
        const QScopedValueRollback<bool> eventBlock(FEventBlock, true);
        const TUndoRedoStackArray& source = AFromUndo ? UndoStack : RedoStack;
        const int steps = static_cast<int>(source.size()) - std::max(AIndex, 0);
        for (int i = 0; i < steps && !source.empty(); ++i)
            Step(AFromUndo);
    }
    DoChanged();
}

void TGanttUndoRedoStack::Undo(int AIndex)
{
    Steps(true, AIndex);
}

void TGanttUndoRedoStack::Redo(int AIndex)
{
    Steps(false, AIndex);
}

void TGanttUndoRedoStack::Clear()
{
    UndoStack.clear();
    RedoStack.clear();
    StopTrackingWhenEmpty();
    DoChanged();
}

} // namespace vantrel
