#include "model/ganttundoredo.h"

#include "control/orbelle.h"
#include "model/editscopes.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>
#include <climits>
#include <typeinfo>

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

const std::vector<std::unique_ptr<TGanttRow>> NoRows;
const std::vector<std::unique_ptr<TGanttColumn>> NoColumns;
const std::vector<std::unique_ptr<TBarConnection>> NoConnections;

} // namespace

// ---------------------------------------------------------------------------------------------
// Entries

TUndoChartCopy::TUndoChartCopy() = default;

TUndoChartCopy::~TUndoChartCopy()
{
    // Connections first, then rows (with their bars), then columns: the reverse of a restore.
    Connections.clear();
    while (!Rows.empty())
        Rows.pop_back();
    while (!Cols.empty())
        Cols.pop_back();
}

const std::vector<std::unique_ptr<TGanttRow>>& TUndoRedoStackEntry::Rows() const
{
    return Chart ? Chart->Rows : NoRows;
}

const std::vector<std::unique_ptr<TGanttColumn>>& TUndoRedoStackEntry::Cols() const
{
    return Chart ? Chart->Cols : NoColumns;
}

const std::vector<std::unique_ptr<TBarConnection>>& TUndoRedoStackEntry::Connections() const
{
    return Chart ? Chart->Connections : NoConnections;
}

// ---------------------------------------------------------------------------------------------
// Construction

TGanttUndoRedoStack::TGanttUndoRedoStack(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttUndoRedoStack::~TGanttUndoRedoStack()
{
    UndoStack.clear();
    RedoStack.clear();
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

TUndoRedoStackEntry TGanttUndoRedoStack::TakeSnapshot(const QString& ACaption, std::shared_ptr<TUndoChartCopy> ARecycled)
{
    std::shared_ptr<TUndoChartCopy> chart = ARecycled ? std::move(ARecycled) : std::make_shared<TUndoChartCopy>();
    const TGanttRowList& rows = FOwner->Rows();
    const size_t rowCount = static_cast<size_t>(rows.Count());
    while (chart->Rows.size() > rowCount)
        chart->Rows.pop_back();
    chart->Rows.reserve(rowCount);
    // The copies belong to no control: they are never painted, hot-tracked or found by GUID,
    // and freeing them reports to nobody. A dropped entry's copies are copied over rather than
    // freed and made anew: that is most of the cost of a snapshot.
    for (size_t i = 0; i < rowCount; ++i) {
        const TGanttRow* row = rows.Vector()[i];
        if (i < chart->Rows.size())
            chart->Rows[i]->AssignReusing(row);
        else
            chart->Rows.emplace_back(TGanttRow::NewCopy(nullptr, row));
    }

    chart->Cols.clear();
    chart->FixedColumnGUID = TGUID();
    if (const TGanttColumns* columns = FOwner->Columns()) {
        chart->Cols.reserve(static_cast<size_t>(columns->Count()));
        for (int i = 0; i < columns->Count(); ++i) {
            const TGanttColumn* column = columns->Items(i);
            auto copy = std::make_unique<TGanttColumn>();
            copy->Assign(column);
            chart->Cols.push_back(std::move(copy));
            if (column->FixedTillHere() && chart->FixedColumnGUID.isNull())
                chart->FixedColumnGUID = column->GUID();
        }
    }

    if (const TGanttDataController* dc = FOwner->DataController()) {
        const TBarConnectionArr& connections = dc->Connections();
        while (chart->Connections.size() > connections.size())
            chart->Connections.pop_back();
        chart->Connections.reserve(connections.size());
        for (size_t i = 0; i < connections.size(); ++i) {
            const TBarConnection* connection = connections[i];
            if (i < chart->Connections.size() && typeid(*chart->Connections[i]) == typeid(*connection)) {
                chart->Connections[i]->Assign(connection);
                continue;
            }
            std::unique_ptr<TBarConnection> copy(connection->NewInstance(nullptr));
            copy->Assign(connection);
            if (i < chart->Connections.size())
                chart->Connections[i] = std::move(copy);
            else
                chart->Connections.push_back(std::move(copy));
        }
    }

    TUndoRedoStackEntry entry;
    entry.Caption = ACaption;
    entry.GroupIndex = FGroupIndex;
    entry.ID = ++FID;
    entry.Chart = std::move(chart);
    entry.Visual.TopRowIndex = FOwner->TopRowIndex();
    entry.Visual.LeftColIndex = FOwner->LeftColumnIndex();
    entry.Visual.IndicatorColWidth = FOwner->IndicatorColumnWidth();
    if (const TGanttSelection* selection = FOwner->Selection())
        entry.Selection = selection->SelectedRanges;
    return entry;
}

bool TGanttUndoRedoStack::Push(TUndoRedoStackArray& AStack, const QString& ACaption, bool ClearRedoStack,
                               bool AAlwaysNewEntry)
{
    bool made = false;
    if (AAlwaysNewEntry || FGroupIndex == 0 || AStack.empty() || AStack.back().GroupIndex != FGroupIndex) {
        // Memory stays bounded by the current size limit, also after it was lowered. The newest
        // entry that goes is copied over by the new one, unless someone still holds it.
        std::shared_ptr<TUndoChartCopy> recycled;
        if (FMaxStackSize > 0) {
            const size_t keep = static_cast<size_t>(FMaxStackSize) - 1;
            if (AStack.size() > keep) {
                const size_t dropped = AStack.size() - keep;
                std::shared_ptr<TUndoChartCopy>& newestDropped = AStack[dropped - 1].Chart;
                if (newestDropped && newestDropped.use_count() == 1)
                    recycled = std::move(newestDropped);
                AStack.erase(AStack.begin(), AStack.begin() + static_cast<std::ptrdiff_t>(dropped));
            }
        }
        AStack.push_back(TakeSnapshot(ACaption, std::move(recycled)));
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
    // A copy of the entry keeps the copied chart alive even if a handler empties the stacks.
    const TUndoRedoStackEntry entry = AStack[static_cast<size_t>(AIndex)];
    // Undo stays blocked through the whole restore: rebuilding the derived state may add bars,
    // and a snapshot pushed then would empty the redo stack that was just filled.
    TUndoBlockScope undoBlock(this);

    dc->Clear();
    dc->ClearColumns();

    TGanttColumns* columns = FOwner->Columns();
    for (const auto& saved : entry.Cols()) {
        TGanttColumn* column = columns->Add();
        column->Assign(saved.get());
    }
    // Copies of columns do not carry the fixing; it comes back with the column that had it.
    if (entry.Chart && !entry.Chart->FixedColumnGUID.isNull()) {
        for (int i = 0; i < columns->Count(); ++i) {
            if (columns->Items(i)->GUID() == entry.Chart->FixedColumnGUID) {
                columns->Items(i)->SetFixedTillHere(true);
                break;
            }
        }
    }

    TGanttRowList& rows = FOwner->Rows();
    rows.Vector().reserve(entry.Rows().size());
    for (const auto& saved : entry.Rows())
        rows.Add(TGanttRow::NewCopy(FOwner, saved.get()));

    for (const auto& saved : entry.Connections()) {
        TBarConnection* connection = saved->NewInstance(FOwner);
        connection->Assign(saved.get());
        dc->AppendConnection(connection);
    }

    dc->RebuildAbsoluteRows();
    dc->ReBuildPertConnections();

    FOwner->SetTopRowIndex(entry.Visual.TopRowIndex);
    FOwner->SetLeftColumnIndex(entry.Visual.LeftColIndex);
    FOwner->SetIndicatorColumnWidth(entry.Visual.IndicatorColWidth);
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
    DoChanged();
}

} // namespace vantrel
