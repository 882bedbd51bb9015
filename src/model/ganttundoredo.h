#pragma once
// Undo and redo by whole snapshots. Before a change, the state of all rows (with their subtrees,
// cells and bars), all columns and all connections is pushed together with a few view settings,
// the selection and a caption for the user; undoing puts the current state on the redo stack and
// restores the snapshot. Consecutive snapshots share what did not change between them, so a
// step costs and keeps what it changed (ganttundoredo_snapshot.h).

#include "foundation/ganttconsts.h"
#include "model/ganttundoredo_snapshot.h"
#include "platform/object.h"

#include <QtCore/QObject>

#include <functional>

namespace vantrel {

/// The view settings kept with a snapshot.
struct TViusalSettings {
    std::int32_t TopRowIndex = 0;
    std::int32_t LeftColIndex = 0;
    std::int32_t IndicatorColWidth = 0;
    /// The indicator column was to fit its width to the rows of the snapshot when it was taken.
    bool IndicatorColFitDue = false;
    bool operator==(const TViusalSettings&) const = default;
};

/// One entry of the undo or redo stack.
struct VANTREL_EXPORT TUndoRedoStackEntry {
    QString Caption;
    /// The group current when the entry was made; 0 outside groups.
    std::int32_t GroupIndex = 0;
    /// Running number of the entry.
    std::int32_t ID = 0;
    /// The chart as the entry keeps it (null: an empty chart). Entries share what did not change
    /// between them, and an entry being restored stays alive even when a handler clears the
    /// stacks meanwhile.
    std::shared_ptr<const TUndoChartImage> Chart;
    TViusalSettings Visual;
    std::vector<TSelectionRange> Selection;

    /// Copies of the top-level rows as the entry keeps them, each with its subtree, cells and
    /// bars, belonging to no control (made anew on every call).
    std::vector<std::unique_ptr<TGanttRow>> Rows() const;
    /// The copied columns.
    const std::vector<std::unique_ptr<TGanttColumn>>& Cols() const;
    /// Copies of the connections, belonging to no control (made anew on every call).
    std::vector<std::unique_ptr<TBarConnection>> Connections() const;
};
using TUndoRedoStackArray = std::vector<TUndoRedoStackEntry>;

class VANTREL_EXPORT TGanttUndoRedoStack : public QObject, public TObject {
    Q_OBJECT
    Q_PROPERTY(int MaxStackSize READ MaxStackSize WRITE SetMaxStackSize)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit TGanttUndoRedoStack(TVantrel* AOwner);
    ~TGanttUndoRedoStack() override;
    TGanttUndoRedoStack(const TGanttUndoRedoStack&) = delete;
    TGanttUndoRedoStack& operator=(const TGanttUndoRedoStack&) = delete;

    TVantrel* Owner() const { return FOwner; }

    // ---- published properties ----
    /// Entries kept per stack (default 20); below 1 no snapshot is taken.
    int MaxStackSize() const { return FMaxStackSize; }
    /// Stores the value and trims nothing: a push that finds the stack full frees its oldest
    /// entry, one per push.
    void SetMaxStackSize(int AValue) { FMaxStackSize = AValue; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }

    // ---- snapshots ----
    /// Takes a snapshot of the chart onto the undo stack and empties the redo stack (nothing
    /// while undo is refused). Inside a group only the first push makes an entry.
    void PushUndo(const QString& ACaption);
    /// The same, but the redo stack stays.
    void PushRedo(const QString& ACaption);
    /// Restores the last undo entry; the state before goes onto the redo stack.
    void Undo();
    /// Restores the last redo entry; the state before goes onto the undo stack.
    void Redo();
    /// Undoes until AIndex entries remain on the undo stack (Undo(0) undoes everything).
    void Undo(int AIndex);
    /// Redoes until AIndex entries remain on the redo stack.
    void Redo(int AIndex);
    /// Frees both stacks.
    void Clear();

    // ---- groups ----
    /// Opens a group; groups nest, and every push inside the outermost group up to its end
    /// makes one entry at most.
    void BeginGroup();
    /// Closes the innermost group.
    void EndGroup();
    /// 0 outside groups; inside, the number of the outermost group (each group gets a new one).
    int GroupIndex() const { return FGroupIndex; }

    // ---- blocking ----
    /// Refuses pushes, undo and redo until the block ends; returns the block flag as it was.
    bool BlockUndo();
    /// Clears the block flag.
    void EndBlockUndo();
    /// Sets the block flag to the value given (normally what BlockUndo returned).
    void EndBlockUndo(bool AValue);
    /// Sets the block flag to what it was before the last BlockUndo.
    void EndBlockUndoRestoreOldValue();
    bool IsUndoBlocked() const { return FBlockUndo; }
    /// Enabled, not blocked, and a stack size of at least 1.
    bool CanDoUndo() const;

    /// The stacks; the last entry is the top.
    TUndoRedoStackArray UndoStack;
    TUndoRedoStackArray RedoStack;

    /// Follows the chart's changes between snapshots; the model tells it before it changes.
    TUndoChartTracker& Tracker() { return *FTracker; }
    /// Compares what the snapshots know of the chart with the chart; false with the first
    /// difference. For tests.
    bool CheckSnapshotConsistency(QString* AMessage = nullptr);

private:
    /// Copies the chart onto the stack (or, inside the current group, leaves the stack as it is);
    /// true when an entry was made.
    bool Push(TUndoRedoStackArray& AStack, const QString& ACaption, bool ClearRedoStack, bool AAlwaysNewEntry = false);
    /// Takes a snapshot of the chart as it is now.
    TUndoRedoStackEntry TakeSnapshot(const QString& ACaption);
    /// With no entry left, nothing needs the chart's past: changes are no longer followed.
    void StopTrackingWhenEmpty();
    /// Puts the chart back to the entry at AIndex of the stack; nothing for an index out of range.
    void SwapGanttState(TUndoRedoStackArray& AStack, int AIndex);
    /// One step of Undo (AFromUndo) or Redo, unless refused: the restore in an update bracket,
    /// then the change event.
    void Step(bool AFromUndo);
    /// Pushes the state being left onto the other stack and restores the top entry of this one.
    void RestoreTop(bool AFromUndo);
    void Steps(bool AFromUndo, int AIndex);
    /// Undo and redo free the rows and bars the control may be holding during a mouse
    /// operation; they are refused until the operation has ended.
    bool OperationRunning() const;
    void DoChanged();
    void Notify(const std::function<void(TObject*)>& AEvent);

    TVantrel* FOwner;
    bool FEventBlock = false;
    std::int32_t FMaxStackSize = 20;
    bool FEnabled = true;
    bool FBlockUndo = false;
    std::int32_t FGroupIndex = 0;
    std::int32_t FID = 0;
    bool FBlockUndoPREValue = false;
    // Nesting depth of the open groups and the last group number given.
    std::int32_t FGroupDepth = 0;
    std::int32_t FLastGroupNumber = 0;
    std::unique_ptr<TUndoChartTracker> FTracker;
};

} // namespace vantrel
