#pragma once
// The edit service of one chart. Every edit of rows, bars, connections and columns goes through
// it: an undo snapshot with a caption, a cancellable before event, the change, an after event, a
// modification report, and the rebuild of the derived state (row lists, numbers, ...).

#include "foundation/ganttconsts.h"
#include "model/connectionindex.h"
#include "model/linknetwork.h"
#include "platform/hugepages.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <vector>

namespace vantrel {

class TBarConnection;
class TCanvas;
class TEditorProperties;
class TPertBarConnection;
class TGanttBaseBar;
class TGanttCell;
class TGanttDrawer;
class TGanttColumn;
class TGanttImageBar;
class TGanttIndicatorColumn;
class TGanttMileStoneBar;
class TGanttProgressBar;
class TGanttRow;
class TGanttShadowProgressBar;
class TGanttShadowTaskBar;
class TGanttSummaryBar;
class TGanttTaskBar;
class TGanttTextBar;
class TPertBar;
class TResourceString;
class TStringList;
class TVantrel;
struct TCriticalPathScratch;
struct TResolveScratch;

// ---- connection records ----

/// The connections of a chart, in creation order; the data controller owns them.
using TBarConnectionArr = std::vector<TBarConnection*>;
/// The PERT connections derived from the connections; the data controller owns them.
using TPertBarConnectionArr = std::vector<TPertBarConnection*>;

/// One connection whose dependent bar may have to move when a bar moved.
struct TConnectionResolveEntry {
    /// The bar that was reached (moved, or a seed).
    TGanttBaseBar* AFrom = nullptr;
    /// The bar at the connection's other end.
    TGanttBaseBar* ATo = nullptr;
    TBarConnection* AConn = nullptr;
    /// 1 when ATo is the successor of AFrom, 2 when it is the predecessor.
    std::uint8_t CType = 1;
};
using TConnectionResolveList = TLargeArray<TConnectionResolveEntry>;

/// One run of selected rows that is indented or outdented as a unit; all values are absolute
/// row indexes.
struct TRowGroupInfo {
    /// The first and the last row of the run.
    std::int32_t AStartRowID = -1;
    std::int32_t AEndRowID = -1;
    /// The row the run goes under when indented; -1 when it cannot be indented.
    std::int32_t ANewParentID_Eingliedern = -1;
    /// The run's parent, whose level the run takes when outdented; -1 when it cannot be outdented.
    std::int32_t ANewParentID_Ausgliedern = -1;
    bool operator==(const TRowGroupInfo&) const = default;
};
using TRowsGroupArr = std::vector<TRowGroupInfo>;

class VANTREL_EXPORT TGanttDataController : public TObject {
public:
    explicit TGanttDataController(TVantrel* AOwner);
    ~TGanttDataController() override;
    TGanttDataController(const TGanttDataController&) = delete;
    TGanttDataController& operator=(const TGanttDataController&) = delete;

    TVantrel* Owner() const { return FOwner; }

    // ---- event silencing (a plain flag: an inner events_loud ends an outer silence) ----
    void events_silence() { FEventsSilenced = true; }
    void events_loud() { FEventsSilenced = false; }
    bool EventsSilenced() const { return FEventsSilenced; }

    // ---- row lists ----
    // The absolute and visible lists, the rows' indexes in them and the rows' numbers are derived
    // from the tree. Edits keep them up to date where that costs what the edit touches (a row
    // appended at the end) and otherwise mark them stale; the first read after that rebuilds them
    // once. Every reader goes through an accessor that does so (TVantrel::AbsoluteRows,
    // TGanttRow::AbsoluteIndex, ...), so they always read what a rebuild after each edit gives.
    /// Rebuilds the absolute (pre-order) and visible (display order) row lists (at the next read).
    void RebuildAbsoluteRows();
    /// Renumbers the whole tree: IDs, levels, hierarchical and continuous numbers (at the next read).
    void RefreshRowIDs();
    /// Runs the rebuilds that edits left pending; nothing when there are none.
    void EnsureRowLists();
    /// The level and the ID of every row of the absolute list, in its order (brought up to date).
    void ListedLevelsAndIDs(const std::vector<std::int32_t>*& ALevels, const std::vector<std::int32_t>*& AIDs) const;
    /// The tree changed shape (a row's subtree copied over it, rows moved): lists, indexes and
    /// numbers are stale. The lists are emptied at once, so that nothing reads freed rows from
    /// them before the rebuild at the next read.
    void RowTreeChanged();
    /// The row lists and indexes are stale, the numbers are not (a sort or filter changed).
    void RowListsStale();
    /// The rows' numbers changed: tells the indicator column, which fits its width to them.
    void RowsRenumbered();

    /// Number of top-level rows; setting it adds or deletes rows at the end.
    int RowCount() const;
    void SetRowCount(int Value);
    int ColCount() const;

    // ---- rows and the row tree ----
    TGanttRow* AddRow();
    TGanttRow* InsertRow(int AIndex);
    TGanttRow* InsertRow(TGanttRow* AParentRow, int AIndex);
    TGanttRow* InsertAbsoluteRow(int AAbsoluteIndex);
    TGanttRow* AddChildRow(TGanttRow* AParentRow);
    TGanttRow* InsertChildRow(TGanttRow* AParentRow, int AInsertPos);
    double GetOrderForNewRow(TGanttRow* AParentRow, int AIndex) const;
    bool DeleteRow(int ARowIndex);
    bool DeleteRow(TGanttRow* ARow);
    bool DeleteAbsoluteRow(int AAbsoluteIndex);
    bool DeleteChildRow(TGanttRow* AParentRow, int AIndex);
    void DeleteChilds(TGanttRow* AParentRow);
    /// Frees every row and every connection, and clears the selection.
    void Clear();
    /// Deletes every fully (or, when allowed, partly) selected row with its subtree, then selects
    /// the row now at the smallest index deleted. Always true.
    bool DeleteSelectedRows(bool AllowPartialSelectedRows);
    /// True when the row lies below the parent at any depth (a row is not its own descendant).
    static bool IsRowChildOfParent(const TGanttRow* ARow, const TGanttRow* AParent);

    // ==== view helpers (ganttdatacontroller_view.cpp) ====
    // They read the rectangles the last paint recorded and the control's scroll state. None of
    // them fires a scroll event or marks the view modified; all but the two look-ups and
    // EditCaptionTitle post a running cell edit first.
    /// The row whose recorded table rectangle holds Y (top inclusive, bottom exclusive); null
    /// on the header, below the last row and for a row not drawn.
    TGanttRow* GetRowAt(int Y) const;
    /// The cell of the row at Y in the column whose recorded header spans X; null when none.
    TGanttCell* GetCellAt(int X, int Y) const;
    /// Opens the column title editor on the column.
    void EditCaptionTitle(TGanttColumn* AColumn);
    /// Scrolls so that the first row that does not fit any more comes to the top.
    void ScrollPageDown();
    /// Scrolls so that the row above the top row becomes the last one that fits.
    void ScrollPageUp();
    /// Scrolls the rows so that the row shows.
    void MakeVisible(TGanttRow* ARow);
    /// Scrolls the table so that the column shows.
    void MakeVisible(TGanttColumn* AColumn);
    /// Scrolls to the cell's row, then to its column.
    void MakeVisible(TGanttCell* Cell);
    /// Scrolls to the bar's row, then moves the time axis to TimeUnitGaps units before the bar
    /// unless its start or its end shows already.
    void MakeVisible(TGanttBaseBar* ABar, int TimeUnitGaps = 0);
    // ==== end of view helpers ====

    // ==== reshaping the row tree (ganttdatacontroller_rowtree.cpp) ====
    // Rows move by copy and delete: the copy takes the row with its subtree, cells and bars (the
    // bars keep their GUIDs, so their links hold), then the row itself is deleted.
    /// Removes the row's bars except summary bars and empties its cells (one undo step).
    void ClearRow(TGanttRow* ARow);
    /// The runs of fully selected rows in tree order, each of rows with one parent, with the
    /// targets of an indent and an outdent.
    void FindGroups(TRowsGroupArr& ARowsGroupArr) const;
    /// Indents each run under its previous sibling (one undo step). A target that holds schedule
    /// bars asks first whether they may go.
    void RowsDowngrade();
    /// Outdents each run to its parent's level, last run first (one undo step); the row
    /// selection stays on the moved rows.
    void RowsUpgrade();
    /// Puts a new row before the row at the start index and moves the range under it (one undo
    /// step); the new row, or null when nothing moved.
    TGanttRow* RowsGroup(int AbsoluteStartIndex, int AbsoluteEndIndex);
    /// Moves the rows of a range (with their subtrees) under a parent above the range, or to the
    /// top level for null (one undo step). Null when refused; else the new parent.
    TGanttRow* RowsChangeParent(int AbsoluteStartIndex, int AbsoluteEndIndex, TGanttRow* ANewParent);
    /// Moves a row with its subtree under a new parent (null: the top level): appended as last
    /// child under a parent at least as deep, else right after its former parent's subtree. False
    /// for a move under the row itself or one of its descendants.
    bool RowChangeParent(TGanttRow* ARow, TGanttRow* ANewParent);
    // ==== end of reshaping the row tree ====

    // ---- bars ----
    // Each add swaps a start after the end, snaps the dates of the schedule kinds to the grid,
    // creates the bar for the row, fires OnBeforeBarAdd and, unless cancelled, attaches it,
    // fires OnAfterBarAdd and reports the change. A cancelled add frees the bar and gives null,
    // so the row stays unchanged; a null row, or a date that is no number, gives null. Dates off
    // the time axis are held at its ends.
    TGanttTaskBar* AddTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    TGanttProgressBar* AddProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    TGanttMileStoneBar* AddMileStoneBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    /// Also applies the view's default summary-bar options before the before-event.
    TGanttSummaryBar* AddSummaryBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    /// Keeps the exact dates; the width follows the dates and the width mode becomes bwmByWidth.
    TGanttTextBar* AddTextBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    TGanttImageBar* AddImageBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    TGanttShadowTaskBar* AddShadowTaskBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    TGanttShadowProgressBar* AddShadowProgressBar(TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow);
    /// Replaces the row's PERT bar by a new one spanning today, a copy of AFromPertBar when given,
    /// else placed at the next free position. Null when cancelled (the row then has no PERT bar)
    /// or when anything fails.
    TPertBar* AddPertbar(TGanttRow* ARow, TPertBar* AFromPertBar);
    /// Keeps a row's PERT bar and its schedule bars in step; always false.
    bool AutoCreatePertBar(TGanttRow* ARow);
    /// With automatic PERT bars, keeps every row's PERT bar in step; then rebuilds the PERT links.
    void RebuildPertBars();

    // ---- date snapping ----
    /// A start on the grid: the start of its hour, or its midnight.
    TDateTime GetSSDate(TDateTime ADateTime) const;
    /// An end on the grid: the start of its hour, or the nearest midnight (a half day rounds down).
    TDateTime GetESDate(TDateTime ADateTime) const;
    /// The minimum effective duration: one working hour on the hour grid, else one working day.
    double GetMinEF() const;

    /// The next free place for a PERT box, right of the last box or on a new line; always true.
    bool GetNextFreePertBarPos(TPoint& APoint);

    /// Recomputes the critical path unless updates are pending or critical-path updating is off.
    void RefreshCriticalPath();

    // ==== summary roll-up and critical path (ganttdatacontroller_summary.cpp, _criticalpath.cpp) ====
    /// Spans each group row's summary bar, and its op summary bar, over the bars of its children,
    /// deepest groups first, so one call carries a change up the whole tree. A missing summary bar
    /// is created, one with nothing left to span is removed (alone, never the bars below it). No
    /// undo step, no before or after event; the silence is restored. The number created.
    /// It costs what changed: only the groups whose bars or children (or a descendant's) changed
    /// since the last roll-up can come out differently, and only they are visited.
    int RebuildSummaryBars();
    /// Earliest and latest dates, buffers and critical flags of every schedule bar and connection,
    /// and the PERT bars' figures, in one pass over the links in topological order. Links on a
    /// cycle are left out, and the schedule bars on one are flagged and never critical. The
    /// number of bars found on link cycles.
    int CalcCriticalPath();
    /// The slack a connection leaves its source and its target (0 for a fixed distance or when a
    /// bar is missing), and its two bars (null when missing).
    void GetCPMData(const TBarConnection* AConnection, TDateTime& ABufferBarFrom, TDateTime& ABufferBarTo,
                    TGanttBaseBar*& BarFrom, TGanttBaseBar*& BarTo) const;
    // ==== end of summary roll-up and critical path ====

    // ==== dates from the automatic cells, op bars (ganttdatacontroller_bardates.cpp) ====
    // Typed input: a value that is not a finite number is refused, dates are held inside the
    // time axis (0 .. 73405). A group row is left alone, except that a new start moves its summary
    // bar with all its children. ATaskBar chooses task bars, else progress bars.
    /// Moves the row's bars so that the earliest starts at the date (adds one when none).
    void AssignStartDate(TGanttRow* ARow, TDateTime AStartDate, bool ATaskBar);
    /// Ends the row's latest bar on the date, taken as the last day (hour) of work; adds one when none.
    void AssignEndDate(TGanttRow* ARow, TDateTime AEndDate, bool ATaskBar);
    /// Gives the row's only bar the working duration (at least the minimum); adds one when none.
    void AssignEffDur(TGanttRow* ARow, double AEffDur, bool ATaskBar);
    /// Frees an op bar and takes it out of its row's op bars; true also when no row holds it.
    bool RemoveOpBar(TGanttBaseBar* AOpBar);

    // ==== drag operations on op bars (ganttdatacontroller_drag.cpp) ====
    // Called on every mouse move of an operation with the real bar pressed (AHottracked) and the
    // mouse position in control coordinates. Each call starts again from the values the op bars
    // had when the operation started, so the same position always gives the same result.
    /// Moves the active op bars in time by the mouse's distance in days from the press date,
    /// then along the op connections and up the summary bars. False when a collision kept a bar
    /// in place (shown in the info panel).
    bool DragOpBars_(TGanttBaseBar* AHottracked, int AX);
    /// Moves the left or the right edge of the active op bars, never below the minimum working
    /// duration. The answer of the last bar handled: false when a collision kept it.
    bool ResizeBars_(TGanttBaseBar* AHottracked, int AX, bool ALeft);
    /// Moves the op copy of a text or image bar in calendar time and into the row under the
    /// mouse. Always true.
    bool DragMultiRowBarObject_(TGanttBaseBar* AHottracked, int AX, int AY);
    /// Moves the edges of a text or image bar's op copy that the region names. Always true.
    bool ResizeMultiRowBarObject_(TGanttBaseBar* AHottracked, int AX, int AY, TBarMouseRegion ARegion);
    /// Moves the active PERT op bars with the mouse on the PERT canvas, snapped to its grid and
    /// kept inside it. Always true.
    bool DragOpPertBars_(TGanttBaseBar* AHottracked, int AX, int AY);
    /// Moves the pressed bar's op copy into the row under the mouse, keeping its working
    /// duration in that row's calendar. True when it moved.
    bool ChangeRow_(TGanttBaseBar* AHottracked, int AY);
    /// Moves a row with its subtree before the row at ARowIndexTo (absolute indexes; past the
    /// last row: to the end of the top level), as one undo step. Dropping a row where it stands
    /// or into its own subtree changes nothing. Always false.
    bool DragRow_(int ARowIndexFrom, int ARowIndexTo);
    /// Frees every row's op bars and PERT op bar and the op connections: what an operation that
    /// ends without adopting them (cancelled or left) needs.
    void ReleaseOpCopies();
    // ==== end of drag operations ====

    // ==== removing bars, automatic cells (ganttdatacontroller_barremoval.cpp) ====
    /// Removes a bar of a row (its connections too, unless kept). A summary bar first removes
    /// the schedule bars of every descendant row; a PERT bar takes its row's schedule bars with
    /// it. False when cancelled, and for a bar that no row holds.
    bool RemoveBar(TGanttBaseBar* ABar, bool AKeepConnection);
    /// Removes, from the last to the first, every bar of the row of a kind in the set; the result
    /// of the last removal (false when there was none).
    bool RemoveBarsFromRow(TGanttRow* ARow, TGanttBarTypeSet BarsToRemove, bool AKeepConnection);
    /// The same for every bar except summary bars.
    bool RemoveBarsFromRow(TGanttRow* ARow, bool AKeepConnection);
    /// Removes the bars of the kinds from every row below the summary bar's row.
    bool RemoveChildBars(TGanttBaseBar* ABar, TGanttBarTypeSet ABarType);
    /// Frees the PERT bar of the bar's row.
    bool RemovePertBar(TGanttBaseBar* ABar);
    /// Lets every row rewrite its automatic cells.
    void RebuildRowAutoValues();
    // ==== end of bar dates and removal ====

    // ==== connections ===========================================================================
    /// Number of connections.
    int ConnectionsCount() const { return static_cast<int>(FConnections.size()); }
    /// The connection at an index; null outside 0 .. ConnectionsCount - 1.
    TBarConnection* GetConnection(int I) const;
    /// The connections in creation order.
    const TBarConnectionArr& Connections() const { return FConnections; }
    /// The PERT connections; an edit marks them stale and the first read after it rebuilds them.
    int PertConnectionsCount() const { return static_cast<int>(PertConnections().size()); }
    TPertBarConnection* GetPertConnection(int I) const;
    const TPertBarConnectionArr& PertConnections() const;
    /// The copies of the connections while an operation on op bars runs.
    int OpConnectionsCount() const { return static_cast<int>(FOpConnections.size()); }
    TBarConnection* GetOpConnection(int I) const;
    const TBarConnectionArr& OpConnections() const { return FOpConnections; }

    /// Whether a link from one bar to the other may be made: both bars exist and allow
    /// connections, they differ, and no link runs between them in this direction yet. A link
    /// that closes a cycle is allowed (only the interactive drag refuses one).
    bool CanConnect(const TGanttBaseBar* ABarFrom, const TGanttBaseBar* ABarTo) const;
    /// Links two bars (null when CanConnect refuses or a handler cancels). With AAutoResolve a
    /// link the bars already violate is kept with the bars where they are, as a negative
    /// distance. Pushes no snapshot and leaves the critical path to the caller.
    TBarConnection* AddConnection(TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTo, TBarConnectionType AConnectionType,
                                  bool AAutoResolve);
    /// Removes and frees a connection; a PERT connection removes every connection between its
    /// two rows. False only when a handler cancels.
    bool RemoveConnection(TBarConnection* AConnection);
    /// Removes every connection between the two rows of a PERT connection.
    void RemovePertConnection(TPertBarConnection* AConnection);
    /// After a bar changed row: removes its connections to bars of an ancestor or descendant row.
    void InvalidConnectionCheckAfterbarChangeRow(const QUuid& ABarGUID);
    /// Rebuilds the PERT connections from the connections (at the next read of them).
    void ReBuildPertConnections();
    /// Appends a connection restored from a snapshot, without events or checks; it is owned here.
    void AppendConnection(TBarConnection* AConnection);
    /// Hands the connections over to the caller, who owns them from then on; the list is empty.
    TBarConnectionArr TakeConnections();
    /// A row whose bars or children changed was marked for the next roll-up; its place in the list.
    std::int32_t RollUpMarked(TGanttRow* ARow);
    /// A marked row is being freed.
    void RollUpMarkGone(std::int32_t ASlot);

    /// Counts the changes of the list of connections (added, removed, taken), so that the undo
    /// stack can tell whether it changed since its last snapshot.
    std::uint64_t ConnectionsChangeCount() const { return FConnectionsChangeCount; }
    /// Counts the changes of either list of links, the connections or the op connections (every
    /// add, remove and clear): whatever indexes a list by its entries compares this, since a list
    /// emptied and filled again can keep its storage and its size.
    std::uint64_t ChangeCountOf(const TBarConnectionArr& AList) const
    {
        return &AList == &FOpConnections ? FOpConnectionsChangeCount : FConnectionsChangeCount;
    }
    /// Frees every connection and every PERT connection (each array from its last entry).
    void ReleaseConnections();
    /// Replaces the op connections by inactive copies of the connections, at the same indexes.
    void CreateOpConnections();
    /// Frees every op connection.
    void ReleaseOpConnections();
    /// A connection's bar GUIDs changed; the lookups are refreshed.
    void ConnectionEndsChanged();

    /// Propagates a move along the connections (the op connections with OpBars), then refreshes
    /// the critical path.
    void ResolveConnections(TGanttBaseBar* AFromBar, bool OpBars, bool AToRight);
    /// Every connection whose dependent bar may have to move, in the order they are resolved.
    /// Without OpBars each bar first records its effective duration in OpEffective.
    void BuildConnectionResolveList(TGanttBaseBar* AFromBar, TConnectionResolveList& AConnectionResolve, bool AToRight,
                                    bool OpBars);
    /// All direct and indirect predecessors of a bar, each once, depth first.
    void GetAllPredecessorsOfABar(TGanttBaseBar* ABar, std::vector<TGanttBaseBar*>& APredecessors) const;
    /// All direct and indirect successors of a bar, each once, depth first.
    void GetAllSucessorsOfABar(TGanttBaseBar* ABar, std::vector<TGanttBaseBar*>& ASuccessors) const;
    /// The bars linked to a bar (its successors or its predecessors) in connection order; an op
    /// bar is linked through the op connections. A bar linked twice is listed twice.
    std::vector<TGanttBaseBar*> GetLinkedBars(const TGanttBaseBar* ABar, bool ASuccessors) const;
    /// Whether a chain of one or more links runs from AStart to AGoal (searched from both ends,
    /// each bar visited at most once).
    bool LinkPathExists(const TGanttBaseBar* AStart, const TGanttBaseBar* AGoal) const;
    /// Verifies the connection lookups against the arrays; false with a message on a violation.
    bool CheckConnectionConsistency(QString* AMessage = nullptr) const;
    /// A bar was marked (or unmarked) as moved through a summary bar.
    void NoteOpActiveSumBar(bool AMarked) { FOpActiveSumBars += AMarked ? 1 : -1; }
    // ==== end of connections ====================================================================

    // ---- cell look-ups ----
    TCellProperties GetCellProperties(const TGanttCell* ACell) const;
    TGanttRow* RowOfCell(const TGanttCell* ACell) const;

    // ==== columns, cell bookkeeping and sorting (ganttdatacontroller_columns.cpp) ====
    /// A new single-line column at the end (undo step); every row gets a cell for it.
    TGanttColumn* AddColumn();
    /// A new column of the kind at the end (undo step).
    TGanttColumn* AddColumn(TGanttColumnEditorType AColumnType);
    /// A new column at the index, limited to 0 .. count (undo step).
    TGanttColumn* InsertColumn(int Index);
    /// Deletes the column at the index, limited to the columns (undo step); nothing without columns.
    void DeleteColumn(int Index);
    /// Moves a column and every row's cell of it (undo step); the target is limited to the
    /// columns, a source outside them does nothing.
    void MoveColumn(int IndexFrom, int IndexTo);
    /// Deletes every column and every cell (undo step).
    void ClearColumns();
    /// No column stays fixed.
    void ClearColumnFixation();
    /// The first column with FixedTillHere, or null.
    TGanttColumn* GetFixedColumn() const;

    // Cell bookkeeping over every row of the tree; called by the column collection.
    void AddCellToRows();
    /// Inserts a cell at the column index, with the column's default cell alignments.
    void InsertCellToRows(int AColumn);
    void DeleteCellFromRows(int AColumn);
    void MoveCellInRows(int IndexFrom, int IndexTo);
    void ClearCellsFromRows();

    /// Sorts every sibling list by the column's cell texts (undo step, OnColumnSort); csNone
    /// only clears the column's order. A column index outside the columns does nothing.
    void SortColumn(int AColumnID, TColumnSortOrder ASortOrder);
    /// Clears every column's sort order; the rows show in tree order again (no undo step, no
    /// event).
    void CancelSort();

    /// Gives a column the filter texts (a copy; an empty list clears its filter) and shows the
    /// rows whose texts every filtered column accepts, with their ancestors; the table starts at
    /// its top again (undo step, OnColumnFiltered). A column index outside the columns does
    /// nothing.
    void ApplyFilter(int AColumnID, const TStringList& AFilteredItems);
    /// Empties every column's filter and clears every row's filtered flag; the rows show once the
    /// caller rebuilds the lists (no undo step, no event).
    void CancelAllFilter();
    /// The text a filter compares for a row's cell in a column: the cell's text, or "(leer)"
    /// (in the current language) when it is empty or missing.
    static QString FilterTextOf(const TGanttRow* ARow, int AColumn);

    /// The column of a cell, or null when the cell has no position.
    TGanttColumn* ColumnOfCell(const TGanttCell* ACell) const;
    /// Fills the list with the distinct texts of a column over all rows, in row order; texts equal
    /// by SameText count once, in the first spelling met.
    void GetLookUpItemsFromColumn(int AColumn, TStringList& AList) const;
    /// Fits a row's height to its number and to its cells' texts in the visible columns (at
    /// least 2).
    void ApplyBestFit(TGanttRow* AGanttRow);
    /// Fits every fully selected row (one undo step, one repaint).
    void Apply_BestFitForSelectedRows();
    /// Fits a column's width to its caption and its cells' texts, within MinWidth and MaxWidth.
    void ApplyBestFit(TGanttColumn* AColumn);
    /// Fits the indicator column's width to its caption and the row numbers (at most 300).
    void ApplyBestFit(TGanttIndicatorColumn* AIndicatorColumn);
    /// The width that fit gives, measured without storing it.
    int IndicatorColumnBestFitWidth(const TGanttIndicatorColumn* AIndicatorColumn) const;
    /// The height the row fit gives, measured on the canvas without storing it.
    int RowBestFitHeight(TGanttDrawer& ADrawer, TCanvas& ACanvas, const TGanttRow* ARow) const;

private:
    enum TCriticalPathStep : std::uint8_t { cpsNone, cpsBeforeModified, cpsAfterModified };
    struct TBarAddRule;
    TGanttBaseBar* AddBar_(TGanttBarType AKind, TDateTime AStartDate, TDateTime AEndDate, TGanttRow* ARow,
                           const TBarAddRule& ARule);
    /// Whether the PERT view creates PERT bars and their links by itself.
    bool AutoCreatesPertBars() const;

    TGanttRow* NewRow();
    /// Makes a new row a copy of a row with its subtree, cells and bars, placed under the parent
    /// (null: the top level); the last step of moving rows by copy and delete.
    void CopyRowInto(TGanttRow* ACopy, const TGanttRow* ASource, TGanttRow* AParent);
    void PushUndo(const QString& ACaption);
    void PostTreeEditor();

    // ==== row-list bookkeeping (ganttdatacontroller_rowlists.cpp) ====
    /// A visible column sorts the visible list by the order keys.
    bool VisibleListSorted() const;
    /// The deepest last descendant of a row (the row itself when it has no children).
    static TGanttRow* LastInSubtree(TGanttRow* ARow);
    /// Puts a new row without children, just placed at APosition among the children of AParent
    /// (or at the top level when null), into the lists in place; the lists go stale when they
    /// are stale already or the row is not where it is said to be.
    void RowInserted(TGanttRow* ARow, TGanttRow* AParent, int APosition);
    /// Takes a row with its subtree out of the lists in place before it is freed (it must still
    /// be in the tree), and gives the siblings after it their places after its removal.
    void RowRemoving(TGanttRow* ARow);
    /// Whether an in-place edit would move the rows of the absolute list from AFrom on (of
    /// ACount) inside an update, where edits come many at a time.
    bool MovesRowsInBulk(int AFrom, size_t ACount) const;
    /// Whether the visible list holds the row (the lists must be up to date).
    bool ShownInList(const TGanttRow* ARow) const;
    /// The last row in tree order of a shown row's subtree that the visible list holds.
    const TGanttRow* LastShownInSubtree(const TGanttRow* ARow) const;
    /// After a rebuild or a removal at the end: a top row past the visible list becomes its last.
    void HoldTopRowInVisibleList();
    /// DeleteRow(ARow) for a row whose absolute index is known (the lists may be stale).
    bool DeleteRowAt(TGanttRow* ARow, int AAbsoluteIndex);
    bool DeleteTopRowAt(int ARowIndex, int AAbsoluteIndex);
    bool DeleteChildRowAt(TGanttRow* AParentRow, int AIndex, int AAbsoluteIndex);
    void RebuildAbsoluteList(bool AVisibleToo);
    void RebuildVisibleList();
    void RebuildSortedVisibleRows(const std::vector<TGanttRow*>& siblings);
    bool FAbsoluteStale = false;
    bool FVisibleStale = false;
    bool FRebuildingRowLists = false;
    /// The level and the ID of each row of the absolute list, side by side with it, so that a
    /// walk over every row's number (the indicator column's fit) reads two packed arrays
    /// instead of every row. Kept by the edits that keep the list in place.
    mutable std::vector<std::int32_t> FListedLevels;
    mutable std::vector<std::int32_t> FListedIDs;
    mutable bool FListedKeysValid = false;
    /// Writes each row's index in the list (through ASetIndex) from AFrom to the end.
    static void IndexFrom(std::vector<TGanttRow*>& AList, size_t AFrom, void (TGanttRow::*ASetIndex)(std::int32_t));
    /// The absolute list (with the level and ID arrays) takes a row at AIndex, or loses the
    /// rows from AFrom up to ATo; the rows after are indexed anew.
    void InsertListed(int AIndex, TGanttRow* ARow);
    void EraseListed(int AFrom, int ATo);
    /// Gives the siblings from AFrom on the IDs from AID up.
    void NumberSiblingsFrom(const std::vector<TGanttRow*>& ASiblings, size_t AFrom, std::int32_t AID);
    /// The visible list goes stale alone (a sorted view places a row by its key).
    void VisibleListStale();
    // ==== end of row-list bookkeeping ====

    // ==== bar dates and removal ====
    std::vector<TGanttBaseBar*> BarsForDateEdit(const TGanttRow* ARow, bool ATaskBar) const;
    TGanttBaseBar* AddBarForDateEdit(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate, bool ATaskBar);
    /// The date at the left edge of the time axis.
    TDateTime ViewStartDate() const;
    /// Hides the bar buttons at once.
    void CloseBarButtons();
    // ==== end of bar dates and removal ====

    // ==== connections ====
    /// Removes every connection that has the bar at one of its ends.
    void RemoveConnectionsOfBar(const TGanttBaseBar* ABar);
    const TConnectionIndex& IndexFor(bool AOpConnections) const;
    /// Removes, from the last in array order to the first, every connection with the GUID at an
    /// end for which AMatch holds.
    template <typename Match>
    void RemoveConnectionsTouching(const QUuid& AGUID, Match AMatch);
    void RebuildPertConnectionsNow() const;
    friend struct TResolveScratch;
    /// The order in which the resolve list's links are enforced (see ResolveConnections).
    struct TResolveStep {
        TBarConnection* Conn;
        std::uint8_t CType;
        TGanttBaseBar* Placed;
        TGanttBaseBar* Moved;
    };
    /// The steps of the list BuildResolveList left in AScratch (its bars ranked as it grew) into
    /// ASteps; the working arrays come from AScratch too.
    static void ResolveOrder(bool AToRight, TResolveScratch& AScratch, TLargeArray<TResolveStep>& ASteps);
    void BuildResolveList(TGanttBaseBar* AFromBar, TConnectionResolveList& AConnectionResolve, bool AToRight, bool OpBars,
                          TResolveScratch& AScratch);
    std::vector<TGanttBaseBar*> ResolveSeeds(TGanttBaseBar* AFromBar, bool OpBars) const;
    TGanttBaseBar* FindBar(const QUuid& AGUID, bool AOpBars) const;
    /// The network of the connections or of the op connections, built anew after a change.
    const TLinkNetwork& NetworkFor(bool AOpBars) const;
    void CollectLinkedBars(TGanttBaseBar* ABar, bool ASuccessors, std::vector<TGanttBaseBar*>& AResult) const;
    /// Notes the GUIDs of the linked bars (and PERT bar) of a row and its subtree before the row
    /// is freed, for DropLinksOfGoneBars.
    void NoteLinkedBarsOfSubtree(TGanttRow* ARow);
    /// Frees the connections of the noted bars that no row holds any more (a row moved by copy
    /// and delete still holds them); no events, as part of the row deletion that freed the bars.
    /// Nothing while a bulk deletion defers it to its end.
    void DropLinksOfGoneBars();
    /// GUIDs noted by NoteLinkedBarsOfSubtree and not yet dropped.
    std::vector<QUuid> FGoneBarGUIDs;
    /// While positive, DropLinksOfGoneBars waits: a bulk deletion drops once, at its end.
    int FDeferLinkDrops = 0;
    /// Holds the link drops of the row deletions inside its life back and drops them at its end.
    class TLinkDropsDeferred {
    public:
        explicit TLinkDropsDeferred(TGanttDataController* AController) : FController(AController)
        {
            ++FController->FDeferLinkDrops;
        }
        ~TLinkDropsDeferred()
        {
            if (--FController->FDeferLinkDrops == 0)
                FController->DropLinksOfGoneBars();
        }
        TLinkDropsDeferred(const TLinkDropsDeferred&) = delete;
        TLinkDropsDeferred& operator=(const TLinkDropsDeferred&) = delete;

    private:
        TGanttDataController* FController;
    };
    TBarConnectionArr FConnections;
    std::uint64_t FConnectionsChangeCount = 0;
    std::uint64_t FOpConnectionsChangeCount = 0;
    mutable TPertBarConnectionArr FPertConnections;
    mutable bool FPertConnectionsStale = false;
    std::int32_t FOpActiveSumBars = 0;
    TBarConnectionArr FOpConnections;
    TConnectionIndex FConnectionIndex{&FConnections};
    TConnectionIndex FOpConnectionIndex{&FOpConnections};
    mutable TLinkNetwork FLinkNetwork;
    mutable TLinkNetwork FOpLinkNetwork;
    // Working memory of resolving and of the critical path, kept from one call to the next: both
    // run after every edit, and at a hundred thousand bars filling fresh memory cost more than
    // the calculation itself. A call made while another runs (from a handler) takes its own.
    std::shared_ptr<TResolveScratch> FResolveScratch;
    std::shared_ptr<TCriticalPathScratch> FCriticalPathScratch;
    // ==== end of connections ====

    // ==== columns ====
    void SortRows(const std::vector<TGanttRow*>& ARows, int AColumn, const TEditorProperties& AEditor, bool AAscending,
                  double& ACounter);
    /// Sets every row's filtered flag from the columns' filters.
    void FilterRows();
    /// An undo caption that names the column: the action, then the caption in backquotes.
    static QString ColumnActionCaption(const TResourceString& AAction, const TGanttColumn* AColumn);

    TVantrel* FOwner;
    bool FEventsSilenced = false;

    // ==== summary roll-up and critical path ====
    /// While a roll-up runs, the critical path is refreshed once at its end instead of per bar.
    bool FRollingUp = false;
    bool FCriticalPathDue = false;
    /// The next RemoveBar of a summary bar leaves the bars of the rows below it alone.
    bool FRemoveSummaryBarAlone = false;
    /// The rows marked for the roll-up since the last one (null where a marked row was freed).
    std::vector<TGanttRow*> FRollUpMarks;
    /// The next roll-up spans every group: the tree changed in ways the marks do not follow.
    bool FRollUpEverything = true;
    int RollUpEveryGroup();
    /// The groups among the marked rows, in the order of a roll-up of every group.
    int RollUpMarkedGroups();
    void ClearRollUpMarks();
    void RollUpGroupRow(TGanttRow* ARow, int& ACreated);
};

} // namespace vantrel
