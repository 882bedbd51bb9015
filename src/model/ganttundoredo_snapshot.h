#pragma once
// The chart as an undo snapshot keeps it, and the bookkeeping that makes snapshots cheap.
//
// A snapshot means the whole chart, but consecutive snapshots share everything that did not
// change between them. Rows and connections are named by keys; a snapshot maps each key to the
// state of its object, and a state refers to the live object for as long as the object does not
// change. The model tells the tracker before it changes an object ("Changing"); the tracker
// then copies the part about to change into the states that still show it, and notes the
// object, so that the next snapshot gives it a new state. A snapshot therefore costs what
// changed since the one before, and a restore compares two snapshots and rebuilds only what
// differs.

#include "model/ganttrows.h"
#include "model/ganttundoredo_keymap.h"
#include "platform/guid.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace vantrel {

class TBarConnection;
class TGanttColumn;
class TGanttRow;
class TVantrel;
struct TGanttRowOwnValues;

/// One row as snapshots show it, in three parts (own values, cells, bars). A part not copied
/// here is the same as in the row's next state (Newer) or, in the newest state, the live row.
struct VANTREL_EXPORT TUndoRowState : TUndoShared {
    explicit TUndoRowState(TGanttRow* ALive);
    ~TUndoRowState();
    /// The row, while this is its newest state.
    TGanttRow* Live;
    std::unique_ptr<TGanttRowOwnValues> Own;
    /// A row of no chart that holds the copied cells.
    std::unique_ptr<TGanttRow> Cells;
    /// A row of no chart that holds the copied bars and PERT bar.
    std::unique_ptr<TGanttRow> Bars;
    TUndoRef<TUndoRowState> Newer;
};

/// The keys of a list of rows or connections, in order.
struct TUndoKeyList : TUndoShared {
    std::vector<TUndoKey> Keys;
};

/// One connection as snapshots show it: the live connection until it changes, then a copy.
struct VANTREL_EXPORT TUndoConnectionState : TUndoShared {
    explicit TUndoConnectionState(TBarConnection* ALive);
    ~TUndoConnectionState();
    TBarConnection* Live;
    std::unique_ptr<TBarConnection> Frozen;
    const TBarConnection* Source() const;
};

/// Copies of the columns, taken again only when the columns changed.
struct VANTREL_EXPORT TUndoColumnsImage {
    TUndoColumnsImage();
    ~TUndoColumnsImage();
    std::vector<std::unique_ptr<TGanttColumn>> Cols;
    /// The column that fixed the columns up to it (copies of columns do not carry the flag);
    /// the empty GUID when none did.
    TGUID FixedColumnGUID;
};

/// The chart of one snapshot. Copying it is cheap: every part is shared.
struct VANTREL_EXPORT TUndoChartImage {
    TUndoKeyMap<TUndoRowState> Rows;
    /// The children of every row that has some.
    TUndoKeyMap<TUndoKeyList> Childs;
    /// The top-level rows.
    TUndoKeySeq Top;
    std::shared_ptr<const TUndoColumnsImage> Cols;
    /// The connections; their order in the chart is the order of their keys, as connections are
    /// only ever appended and a new one gets a key greater than every key given before.
    TUndoKeyMap<TUndoConnectionState> Connections;

    /// Deep copies of the top-level rows with their subtrees, belonging to no control.
    std::vector<std::unique_ptr<TGanttRow>> CopyRows() const;
    /// Copies of the connections in their order, belonging to no control.
    std::vector<std::unique_ptr<TBarConnection>> CopyConnections() const;
};

/// Follows the model's changes between snapshots and makes and restores them.
class VANTREL_EXPORT TUndoChartTracker : public TRowListWatcher {
public:
    /// What a restore changed, so that only the derived state that depends on it is rebuilt.
    struct TRestored {
        bool Tree = false;
        bool Own = false;
        bool Bars = false;
        bool Columns = false;
        bool Connections = false;
    };

    explicit TUndoChartTracker(TVantrel* AOwner);
    ~TUndoChartTracker() override;
    TUndoChartTracker(const TUndoChartTracker&) = delete;
    TUndoChartTracker& operator=(const TUndoChartTracker&) = delete;

    /// While a snapshot exists, changes are followed.
    bool Tracking() const { return FBaseline != nullptr; }

    // ---- told by the model, before the change ----
    void RowChanging(TGanttRow* ARow, std::uint8_t AParts);
    void RowDestroyed(TGanttRow* ARow);
    void ConnectionChanging(TBarConnection* AConnection);
    void ConnectionDestroyed(TBarConnection* AConnection);
    /// A connection joins the end of the chart's connections.
    void ConnectionAppended(TBarConnection* AConnection);
    // The top-level rows change (the control's row list tells).
    void RowInserting(int AIndex, TGanttRow* ARow) override;
    void RowErasing(int AIndex, TGanttRow* ARow) override;
    void RowsClearing() override;

    // ---- used by the undo stack ----
    /// The chart as it is now: the last snapshot with what changed since.
    std::shared_ptr<const TUndoChartImage> Capture();
    /// Makes the chart what the snapshot shows (null: an empty chart), changing only what
    /// differs. The derived state (row lists, numbers, PERT connections) is left to the caller.
    TRestored Restore(const std::shared_ptr<const TUndoChartImage>& ATarget);
    /// Forgets the snapshots' view of the chart; the next capture takes it whole.
    void Stop();
    /// Compares the last snapshot, brought up to date, with the chart; false with a description
    /// of the first difference. For tests.
    bool CheckConsistency(QString* AMessage);

private:
    TUndoChartImage FullImage();
    void UpdateTree(TUndoChartImage& AImage);
    void UpdateRowData(TUndoChartImage& AImage);
    void UpdateColumns(TUndoChartImage& AImage);
    void UpdateConnections(TUndoChartImage& AImage);
    /// Puts a row and every row below it that the image does not show yet into the image.
    void AddSubtree(TUndoChartImage& AImage, TGanttRow* ARow);
    void SetChilds(TUndoChartImage& AImage, TGanttRow* ARow);
    std::shared_ptr<const TUndoColumnsImage> CopyColumns() const;
    void RestoreColumns(const TUndoColumnsImage* AImage);
    bool HasChanges() const;
    void ClearLog();
    void RecordCounts();
    /// Changes are followed and told to the snapshots' view.
    bool Following() const;
    /// Notes a changed object (once) in its list of changes.
    template <class T>
    static void Note(std::vector<T*>& ALog, T* AObject, std::uint8_t AMarks);
    /// The object leaves the snapshots' view: no state, no key, no note.
    template <class T>
    static void Forget(std::vector<T*>& ALog, T* AObject);
    template <class T>
    static void ClearMarks(std::vector<T*>& ALog);
    /// Freezes the parts in the row's newest state.
    void Freeze(TGanttRow* ARow, std::uint8_t AParts);
    void Freeze(TBarConnection* AConnection);

    TVantrel* FOwner;
    std::shared_ptr<const TUndoChartImage> FBaseline;
    std::vector<TGanttRow*> FChangedRows;
    std::vector<TBarConnection*> FChangedConnections;
    // The top-level rows as they are now, kept in step with the control's list, and the keys
    // that left it since the last snapshot (a key may have come back since).
    TUndoKeySeq FTop;
    std::vector<TUndoKey> FTopLeft;
    bool FTopChanged = false;
    // The keys of the connections freed since the last snapshot.
    std::vector<TUndoKey> FConnectionsGone;
    // A restore rebuilds the lists itself and is told nothing of it.
    bool FRestoring = false;
    std::uint64_t FColumnsCount = 0;
    std::uint64_t FConnectionsCount = 0;
};

} // namespace vantrel
