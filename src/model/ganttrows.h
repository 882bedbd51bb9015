#pragma once
// A row of the task table and node of the row tree. A row owns its cells (one per column), its
// bars, the operation copies of its bars, its PERT bar and its children. Structural edits go
// through the data controller, which keeps the control's row lists and numbers up to date.

#include "foundation/ganttconsts.h"
#include "model/ganttundoredo_keymap.h"
#include "platform/font.h"
#include "platform/lazyblock.h"
#include "platform/object.h"
#include "platform/objectpool.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>
#include <vector>

namespace vantrel {

class TBaseGanttCalendar;
class TGanttBaseBar;
class TGanttCalendar;
class TGanttCell;
class TGanttRow;
class TGanttRowCalendar;
class TGanttImageBar;
class TGanttMileStoneBar;
class TGanttProgressBar;
class TGanttSummaryBar;
class TGanttTaskBar;
class TGanttTextBar;
class TPertBar;
class TVantrel;
class TUndoChartTracker;
struct TUndoRowState;

/// The parts of a row that undo snapshots keep apart, so that a change copies only its part.
enum TRowUndoPart : std::uint8_t {
    /// The row's own values (height, colour, note, order key, flags, ...).
    rupOwn = 1,
    /// The cells.
    rupCells = 2,
    /// The bars and the PERT bar.
    rupBars = 4,
    /// The list of children.
    rupChilds = 8,
};

/// A row's own values as an undo snapshot keeps them: what Assign copies, less the tree
/// position and the numbers, which follow from the tree.
struct TGanttRowOwnValues {
    bool Visible = true;
    std::int32_t Height = 24;
    bool Collapsed = false;
    bool Filtered = false;
    TColor Color = clWhite;
    QString Note;
    bool AutomaticScheduling = true;
    TGanttRowCalendar* RowCalendar = nullptr;
    std::weak_ptr<TBaseGanttCalendar> RowCalendarRef;
    bool RowCalendarTracked = false;
    TSpinDurationMode DurationDisplayMode = dmDays;
    double Order = 0;
    double TempID1 = 0;
    bool SelectionMark = false;
    bool AllowResize = true;
    std::int32_t Tag = 0;
    std::int32_t Tag2 = 0;
    std::int32_t Tag3 = 0;
    std::int32_t Tag4 = 0;
    void* Data = nullptr;
    std::int32_t GoToBarID = 0;
    bool Folded = false;
};

/// Hit state of a group row's expand/collapse box, recorded by the drawer.
class VANTREL_EXPORT TRowCollapser : public TObject {
public:
    std::int32_t FRowIndex = -1;
    TRect FRect{-1, -1, -1, -1};
    bool FHot = false;
};

/// The painted horizontal extent of one indicator glyph of a row.
struct TIndicatorStateItem {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    std::int32_t IndicatorID = 0;
    std::int32_t ColumnID = 0;
    bool AGlyphShown = false;
};
using TIndicatorStateItemArray = std::vector<TIndicatorStateItem>;

/// The hot indicator glyph of a row; -1/-1 for none.
struct TIndicatorHotDrawItem {
    std::int32_t IndicatorID = 0;
    std::int32_t ColumndID = 0;
};

/// The indicator glyph under the mouse.
class VANTREL_EXPORT TIndicatorSelector : public TObject {
public:
    std::int32_t FAbsoluteRowID = -1;
    std::int32_t FColumnID = -1;
    std::int32_t FIndicatorID = -1;
    std::int32_t FLeft = -1;
    std::int32_t FRight = -1;
    std::int32_t FTop = -1;
    bool FGlyphShown = false;
};

/// Told of each change of a row list, before it is made.
class VANTREL_EXPORT TRowListWatcher {
public:
    virtual ~TRowListWatcher() = default;
    virtual void RowInserting(int AIndex, TGanttRow* ARow) = 0;
    virtual void RowErasing(int AIndex, TGanttRow* ARow) = 0;
    virtual void RowsClearing() = 0;
};

/// A list of rows in a given order; it does not own them.
class VANTREL_EXPORT TGanttRowList {
public:
    /// The watcher is told of every change made through Add, Insert, Delete, Remove and Clear.
    void SetWatcher(TRowListWatcher* AWatcher) { FWatcher = AWatcher; }
    /// Counts the changes made through Add, Insert, Delete, Remove and Clear (not through
    /// Vector), so that a holder can tell whether the list changed since it last looked.
    std::uint64_t ChangeCount() const { return FChangeCount; }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    /// The row at an index; null outside 0 .. Count - 1.
    TGanttRow* Items(int index) const
    {
        return index >= 0 && index < Count() ? FItems[static_cast<size_t>(index)] : nullptr;
    }
    TGanttRow* operator[](int index) const { return Items(index); }
    int IndexOf(const TGanttRow* row) const;
    int Add(TGanttRow* row);
    /// Inserts before the index, which is clamped into 0 .. Count.
    void Insert(int index, TGanttRow* row);
    /// Removes the entry at the index (nothing outside the range).
    void Delete(int index);
    /// Removes the first entry that is the row; its index or -1.
    int Remove(const TGanttRow* row);
    void Clear()
    {
        if (FWatcher)
            FWatcher->RowsClearing();
        ++FChangeCount;
        FItems.clear();
    }
    TGanttRow* First() const { return Items(0); }
    TGanttRow* Last() const { return Items(Count() - 1); }

    std::vector<TGanttRow*>::const_iterator begin() const { return FItems.begin(); }
    std::vector<TGanttRow*>::const_iterator end() const { return FItems.end(); }
    std::vector<TGanttRow*>& Vector() { return FItems; }
    const std::vector<TGanttRow*>& Vector() const { return FItems; }

private:
    std::vector<TGanttRow*> FItems;
    std::uint64_t FChangeCount = 0;
    TRowListWatcher* FWatcher = nullptr;
};

class VANTREL_EXPORT TGanttRow : public TObject, public TFontChangeWatcher, public TPooled {
public:
    explicit TGanttRow(TVantrel* AOwner);
    /// Frees the subtree, cells, bars and op bars. It does not unlink the row from its parent or
    /// from the control's lists: only the data controller frees rows, and it does that first.
    ~TGanttRow() override;
    TGanttRow(const TGanttRow&) = delete;
    TGanttRow& operator=(const TGanttRow&) = delete;

    // ---- properties ----
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t v) { SetOwnValue(FTag, v); }
    std::int32_t Tag2() const { return FTag2; }
    void SetTag2(std::int32_t v) { SetOwnValue(FTag2, v); }
    std::int32_t Tag3() const { return FTag3; }
    void SetTag3(std::int32_t v) { SetOwnValue(FTag3, v); }
    std::int32_t Tag4() const { return FTag4; }
    void SetTag4(std::int32_t v) { SetOwnValue(FTag4, v); }
    /// The host's value; call Changing before writing it when the change should be undoable.
    void* Data = nullptr;

    // The position and numbers of a row are derived from the tree; an edit marks them stale and
    // the first of these reads after it brings every row up to date.
    /// The 1-based position among the siblings.
    std::int32_t ID() const;
    void SetID(std::int32_t v) { FID = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t v);
    /// The depth in the tree, 0 for top-level rows.
    std::int32_t Level() const;
    std::int32_t AbsoluteIndex() const;
    std::int32_t VisibleIndex() const;
    /// The parent's number, a "." and the ID ("2.3"); the ID alone at the top level.
    QString HierarchicalNumber() const;
    /// The 1-based position in pre-order over the whole tree.
    QString ContinuousNumber() const;
    bool Filtered() const { return FFiltered; }
    QString Number() const { return GetNumber(); }
    bool Collapsed() const { return FCollapsed; }
    /// Stores the flag only; Collapse and Expand fold the subtree.
    void SetCollapsed(bool v) { SetOwnValue(FCollapsed, v); }
    bool Folded() const { return FFolded; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { SetOwnValue(FColor, v); }
    /// The row's own calendar; null when it has none or the repository has freed it.
    TGanttRowCalendar* RowCalendar() const;
    void SetRowCalendar(TGanttRowCalendar* v);
    /// Unit in which the row's automatic duration cells show and take durations.
    TSpinDurationMode DurationDisplayMode() const { return FDurationDisplayMode; }
    void SetDurationDisplayMode(TSpinDurationMode v) { SetOwnValue(FDurationDisplayMode, v); }
    bool AutomaticScheduling() const { return FAutomaticScheduling; }
    void SetAutomaticScheduling(bool v) { SetOwnValue(FAutomaticScheduling, v); }
    const QString& Note() const { return FNote.Get().Text; }
    void SetNote(const QString& v)
    {
        FNote.Set(&TNote::Text, v, [this] { Changing(rupOwn); });
    }
    TPertBar* PertBar() const { return FPertBar; }
    /// Takes the PERT bar (the row owns it from now on); the one it held is not freed.
    void SetPertBar(TPertBar* v);
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool v) { SetOwnValue(FAllowResize, v); }
    TDateTime StartDate() const { return GetStartDate(); }
    TDateTime EndDate() const { return GetEndDate(); }
    bool IsGroupRow() const { return GetIsGroupRow(); }
    TGanttSummaryBar* SummaryBar() const { return GetSummaryBar(); }

    // ---- tree and lookup ----
    TGanttRow* Parent() const { return FParent; }
    int ChildCount() const { return static_cast<int>(FChilds.size()); }
    /// The child at an index; null outside 0 .. ChildCount - 1.
    TGanttRow* GetChild(int I) const;
    TGanttRow* GetFirstChild() const { return GetChild(0); }
    TGanttRow* GetLastChild() const { return GetChild(ChildCount() - 1); }
    bool GetIsGroupRow() const { return !FChilds.empty(); }

    int CellCount() const { return static_cast<int>(FCells.size()); }
    /// The cell of a column index; the list index error outside 0 .. CellCount - 1.
    TGanttCell* GetGanttCell(int C) const;

    int BarCount() const { return static_cast<int>(FBars.size()); }
    int BarCount(TGanttBarTypeSet ABarSet) const;
    /// The bar at an index; null outside 0 .. BarCount - 1.
    TGanttBaseBar* GetBar(int I) const;
    TGanttSummaryBar* GetSummaryBar() const;
    bool HasMultiRowBarObjects() const;

    /// The row's own calendar, or the control's base calendar.
    TGanttCalendar* GetCalendar() const;
    TVantrel* Vantrel() const { return FOwner; }
    bool IsHotTracked() const { return FHot; }
    void SetHot(bool v) { FHot = v; }
    /// 0 when the row is folded away or not visible, else its height.
    int GetVisibleHeight() const;
    QString GetNumber() const;
    /// Scrolls the rows so that this one shows.
    void MakeVisible();

    /// Clears the list and fills it with every descendant in pre-order; returns its count.
    int GetRecursivChildRows(std::vector<TGanttRow*>* AChildRows) const;
    /// Appends the bars (or op bars) of every descendant; returns the list's count.
    int GetRecursivChildBars(std::vector<TGanttBaseBar*>* AChildBars, bool AOpBars) const;

    /// Earliest start above 0 among the bars (of the kinds in the set); 0 when none.
    TDateTime GetStartDate() const { return GetStartDate(btAllBars); }
    TDateTime GetStartDate(TGanttBarTypeSet AIncludeBars) const;
    /// Latest end above 0 among the bars (of the kinds in the set); 0 when none.
    TDateTime GetEndDate() const { return GetEndDate(btAllBars); }
    TDateTime GetEndDate(TGanttBarTypeSet AIncludeBars) const;

    // ---- editing through the data controller ----
    TGanttRow* AddChild();
    TGanttRow* InsertChild(int APos);
    bool DeleteChildRow(int AIndex);
    void DeleteChilds();

    /// Adds a bar through the data controller; a bar shorter than the minimum effective duration
    /// then gets a later end. Null when the add is cancelled or the row has no control.
    TGanttTaskBar* AddTaskBar(TDateTime AStartDate, TDateTime AEndDate);
    TGanttProgressBar* AddProgressBar(TDateTime AStartDate, TDateTime AEndDate);
    TGanttMileStoneBar* AddMileStoneBar(TDateTime AStartDate, TDateTime AEndDate);
    /// Adds a text or image bar through the data controller; no minimum applies.
    TGanttTextBar* AddTextBar(TDateTime AStartDate, TDateTime AEndDate);
    TGanttImageBar* AddImageBar(TDateTime AStartDate, TDateTime AEndDate);
    /// Replaces the row's PERT bar by a new one (a copy of AFromPertBar when given).
    TPertBar* CreatePertBar(TPertBar* AFromPertBar = nullptr);
    TGanttSummaryBar* CreateSummaryBar(TDateTime AStartDate, TDateTime AEndDate);

    /// A duration in working days as the row's duration cells show it: the value in the row's
    /// unit rounded to two decimals, and the text with the unit word.
    void GetEffDur_Value(double ADays, double& AValue, QString& AText) const;

    // ---- own operations ----
    /// Deep copy: data, PERT bar, children, bars (same GUIDs) and cells.
    void Assign(const TGanttRow* Source);
    /// A new row that is a deep copy of the source (as Assign makes one) and belongs to AOwner;
    /// null makes a copy that belongs to no control, as undo snapshots keep. No cells are made
    /// for the columns first, since the copy takes the source's cells.
    static TGanttRow* NewCopy(TVantrel* AOwner, const TGanttRow* ASource);
    /// Copies height, colour and (for equal cell counts) the cells' look from another row.
    void ApplyVisualFrom(const TGanttRow* AGanttRow);
    /// The bar factory: a new, unattached bar of a kind. The abstract base raises; PERT bars are
    /// made by the data controller, so that kind gives null.
    TGanttBaseBar* CreateBar(TGanttBarType BarType, TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate) const;
    TGanttCell* AddCell();
    TGanttCell* InsertCell(int Index);
    /// Removes the cell at an index (the data controller's column bookkeeping).
    void DeleteCell(int Index);
    /// Moves the cell at one index to another (both must be cell indexes).
    void MoveCell(int IndexFrom, int IndexTo);
    /// Frees every cell, last first.
    void ClearCells() { FreeCells(); }
    void Collapse();
    void Expand();
    void DeselectBars();
    TDateTime GetNextFocusedBarDate();
    void Refresh();
    void SetFiltered(bool AValue);
    void SetFilterHierarchParentFalse();
    void ReleasePertBar();

    // ---- tree bookkeeping for the data controller ----
    /// Puts a row into the children at a position (clamped), making this row its parent.
    void InsertChildRow_(int APos, TGanttRow* AChild);
    /// Takes the child at an index out of the children without freeing it; null outside.
    TGanttRow* ExtractChild(int AIndex);
    /// Gives the children the IDs 1 .. n in order.
    void RenumberChildIDs();
    void SetParent_(TGanttRow* AParent) { FParent = AParent; }
    void SetLevel_(std::int32_t v) { FLevel = v; }
    void SetAbsoluteIndex_(std::int32_t v) { FAbsoluteIndex = v; }
    void SetVisibleIndex_(std::int32_t v) { FVisibleIndex = v; }
    /// The stored values as they stand, possibly stale: for the row-list bookkeeping.
    std::int32_t ID_() const { return FID; }
    std::int32_t Level_() const { return FLevel; }
    std::int32_t AbsoluteIndex_() const { return FAbsoluteIndex; }
    std::int32_t VisibleIndex_() const { return FVisibleIndex; }
    double Order() const { return FOrder; }
    /// The key of the sorted display order; a pending list rebuild runs first, so that it
    /// orders by the keys the rows had when the edit was made.
    void SetOrder(double v);
    /// Stores the key only: for a new row that no list holds yet.
    void SetOrder_(double v) { SetOwnValue(FOrder, v); }
    double TempID1() const { return FTempID1; }
    void SetTempID1(double v) { FTempID1 = v; }
    /// The saved-selection mark: whether the row was fully selected when the selection saved its
    /// rows. Kept apart from the sort and visited marks, and copied by Assign, so that it
    /// survives a rebuild of the sorted list and the copy-and-delete moves of rows.
    bool SelectionMark() const { return FSelectionMark; }
    void SetSelectionMark(bool v) { SetOwnValue(FSelectionMark, v); }
    const std::vector<TGanttRow*>& Childs() const { return FChilds; }
    const std::vector<TGanttCell*>& Cells() const { return FCells; }

    // ---- bars ----
    const std::vector<TGanttBaseBar*>& Bars() const { return FBars; }
    /// Asks the processor for what a bar's calendar and scheduling reads of its row.
    void Prefetch() const
    {
        // The first line, and the two ends of the flags, owner and rare parts.
        __builtin_prefetch(this);
        __builtin_prefetch(&FVisible);
        __builtin_prefetch(&FRare);
    }
    const std::vector<TGanttBaseBar*>& OpBars() const { return FRare ? FRare->OpBars : NoRareParts().OpBars; }
    /// Appends a bar that this row now owns.
    void AttachBar(TGanttBaseBar* ABar);
    /// Takes a bar out of the row's bars without freeing it; false when it is not there.
    bool DetachBar(TGanttBaseBar* ABar);
    /// Appends an op bar that this row now owns.
    void AttachOpBar(TGanttBaseBar* ABar);
    TPertBar* PertOpBar() const { return FRare ? FRare->PertOpBar : nullptr; }
    /// The first summary bar among the op bars; null when none.
    TGanttSummaryBar* GetOpSummaryBar() const;

    // ==== operation copies and collisions (ganttrows_opbars.cpp) ====
    // While the user drags, every row works on copies of its bars; the release adopts them or
    // throws them away. Copies carry the GUIDs of their bars and are matched by GUID.
    /// Copies every bar (op bar i copies bar i) and the PERT bar, after releasing the old copies.
    void CreateOpBars();
    /// Releases the op bars; when the bar is one of this row's bars, makes one copy of it.
    void CreateOpBar_IFEQUAL(TGanttBaseBar* ABar);
    /// Makes the op bars one copy of a bar from anywhere (also one of this row's own op bars).
    void CreateOpBar_SETTOBAR(TGanttBaseBar* ABar);
    /// Takes a copy of a bar into the op bars, or refreshes the op bar with the same GUID.
    void AddOpBar(TGanttBaseBar* ABar);
    /// Appends a new summary op bar over the two dates (in either order) and returns it.
    TGanttSummaryBar* CreateSummaryOpBar(TDateTime AStartDate, TDateTime AEndDate);
    /// Replaces the bars by new bars made from the op bars (same GUIDs). Only a row whose op
    /// bars stand for its bars in the running operation adopts them; any other row keeps its bars.
    void AdoptOpBars();
    /// Adds a real bar through the data controller for each op bar of a schedule, text or image kind.
    void CreateNewFromOpBar();
    /// Frees every op bar.
    void ReleaseOpBars();
    /// Removes the last op bar with the GUID through the data controller; nothing when none has it.
    void ReleaseOpBars(const QUuid& AGUID);
    /// Frees the PERT op bar.
    void ReleasePertOpBar();
    /// Clears the three op-active flags of the real bars.
    void SetOPState_Inactive();
    /// True while the op bars stand for this row's bars in the running operation: set by
    /// CreateOpBars and AddOpBar, cleared by ReleaseOpBars.
    bool HasOpCopies() const { return FHasOpCopies; }
    /// Takes an op bar out of the op bars without freeing it (or the PERT op bar); false when
    /// this row does not hold it. The data controller's RemoveOpBar frees it.
    bool ExtractOpBar(TGanttBaseBar* AOpBar);
    /// Verifies that bars and op bars are apart: no object in both arrays or twice in one, op bars
    /// (and only they) flagged as copies, all of this row. False with a description otherwise.
    bool CheckOpBarConsistency(QString* AMessage = nullptr) const;

    /// Number of op bars whose kind is in the set.
    int OpBarCount(TGanttBarTypeSet ABarSet) const;
    int OpBarCount() const { return static_cast<int>(OpBars().size()); }
    /// Earliest op-bar start above 0 (of the kinds in the set); 0 when none.
    TDateTime GetOpStartDate(TGanttBarTypeSet AIncludeBars) const;
    TDateTime GetOpStartDate() const { return GetOpStartDate(btAllBars); }
    /// Latest op-bar end above 0 (of the kinds in the set); 0 when none.
    TDateTime GetOpEndDate(TGanttBarTypeSet AIncludeBars) const;
    TDateTime GetOpEndDate() const { return GetOpEndDate(btAllBars); }
    /// Sum of the calendar durations (end field minus start field) of the op bars of the kinds.
    double GetOpDuration(TGanttBarTypeSet AIncludeBars) const;
    /// Sum of the working durations of the op bars of the kinds.
    double GetOpEffDuration(TGanttBarTypeSet AIncludeBars) const;
    /// Sum of the calendar durations of the bars of the kinds.
    double GetDuration(TGanttBarTypeSet AIncludeBars) const;
    /// Sum of the working durations of the bars of the kinds.
    double GetEffectiveDuration(TGanttBarTypeSet AIncludeBars) const;

    /// Whether a range meets a bar of the row that takes part in collision tests and may collide
    /// with the asking kind. Fills the list with the bars met (each once) and marks them hot;
    /// the bar to leave out is matched by GUID, so passing an op copy leaves out its real bar.
    bool CollisionInTimeRange_BAR(TDateTime AStartDate, TDateTime AEndDate, std::vector<TGanttBaseBar*>& ABars,
                                  const TGanttBaseBar* AExcludeBar, TGanttBarType ABarType);
    /// The same over the op-active op bars; the op bar to leave out is matched by identity, and
    /// no hot marks are changed.
    bool CollisionInTimeRange_OPBAR(TDateTime AStartDate, TDateTime AEndDate, std::vector<TGanttBaseBar*>& ABars,
                                    const TGanttBaseBar* AExcludeBar, TGanttBarType ABarType) const;
    /// Whether bars of the two kinds can be in each other's way.
    static bool CanCollide(TGanttBarType AType1, TGanttBarType AType2);

    // ==== automatic start, end and duration cells (ganttrows_autocells.cpp) ====
    // Their text and value are rewritten from the bars; while an operation runs they show the op
    // bars and, in coloured markup, how far they are from the real bars.
    /// Rewrites the automatic cells (the data controller's RebuildRowAutoValues calls it).
    void RefreshAutoValues() { Update_AutoTextValues(); }
    /// Rewrites the automatic cells of every visible automatic column, without repainting between.
    void Update_AutoTextValues();
    /// Something an automatic cell shows may have changed (a bar, an op bar, a column, an option):
    /// the automatic cells made last are made again when next read. Counted over all charts.
    static void AutoCellInputsChanged();
    /// The earliest start of the bars of the kinds, or of their op bars with the shift in days.
    void SetAutoStartCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars);
    /// The last day of work (the end itself on the hour grid), or of the op bars with the shift.
    void SetAutoEndCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars);
    /// The summed calendar duration in the row's unit, or of the op bars with the difference.
    void SetDurationCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars);
    /// The summed working duration in the row's unit, or of the op bars with the difference.
    void SetEffectiveDurationCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars);
    /// Moves the bars so that they start at the date (task bars, else progress bars).
    void AssignAutoStartValue(TDateTime AValue, bool AHandleTaskBars);
    /// Ends the bars on the date as the automatic end cell shows it.
    void AssignAutoEndValue(TDateTime AValue, bool AHandleTaskBars);
    /// Sets the working duration, given in the row's duration unit.
    void AssignAutoDurationValue(double AValue, bool AHandleTaskBars);
    /// Removes every bar except summary bars (with their connections), then empties every cell.
    /// The cells of automatic columns leave summary bars alone here, so clearing a group row
    /// never reaches the bars of the rows below it.
    void Clear();
    // ==== end of operation copies and automatic cells ====

    // ---- undo ----
    /// Call before changing a part of the row that undo snapshots keep (the setters, the cell,
    /// bar and tree operations do): the snapshots that still show the part as it is keep a copy
    /// of it. Needed only for changes made without them, such as writing Data.
    void Changing(std::uint8_t AParts = rupOwn)
    {
        // The cells' own changes (the automatic cells' rewriting among them) feed no automatic cell.
        if ((AParts & ~rupCells) != 0)
            AutoCellInputsChanged();
        if ((AParts & (rupBars | rupChilds)) != 0)
            RollUpInputChanging();
        if (FUndoKey != 0 && (FUndoMarks & AParts) != AParts)
            UndoChanging(AParts);
    }
    /// The row's bars, op bars or children change: the summary bars of the row and its parent
    /// are spanned anew at the next roll-up of what changed (and those above them when that
    /// changes a summary bar).
    void RollUpInputChanging();
    /// Marked for that roll-up; the data controller's bookkeeping.
    bool RollUpMarked_() const { return FRollUpMarked; }
    void ClearRollUpMark_()
    {
        FRollUpMarked = false;
        FRollUpSlot = -1;
    }
    /// Copies the cells (as Assign copies them) from another row, in place of this row's cells.
    void AssignCells(const TGanttRow* Source);
    /// Copies the bars and the PERT bar (same GUIDs) from another row, in place of this row's.
    void AssignBars(const TGanttRow* Source);
    void SaveOwnValues(TGanttRowOwnValues& AValues) const;
    void LoadOwnValues(const TGanttRowOwnValues& AValues);

    // ---- painted geometry (recorded by the drawer) ----
    // Ordered by size (here and in the private fields, which follow), so that a row carries no
    // padding between its fields.
    TIndicatorStateItemArray FIndicatorState;
    TRect FDrawedRectTree{-1, -1, -1, -1};
    TRect FDrawedRectTable{-1, -1, -1, -1};
    TRect FCollapserRect;
    TRect FResizerRect{-1, -1, -1, -1};
    std::int32_t FSelectorY1 = 0;
    std::int32_t FSelectorY2 = 0;
    TIndicatorHotDrawItem FIndicatorHotDrawItem;
    bool FDrawed = false;
    bool FRowDraggedHot = false;
    /// The collapser and the indicator selector are made at their first use: most rows of a large
    /// chart are never painted or hit.
    TRowCollapser* RowCollapser() const { return &HitParts().Collapser; }
    TIndicatorSelector* IndicatorSelector() const { return &HitParts().Selector; }

private:
    friend class TUndoChartTracker;
    friend struct TUndoRowState;
    /// A row without cells, filled by NewCopy.
    struct TNoCells {};
    struct THitParts {
        TRowCollapser Collapser;
        TIndicatorSelector Selector;
    };
    struct TNote {
        QString Text;
    };
    TGanttRow(TVantrel* AOwner, TNoCells);
    THitParts& HitParts() const;
    /// The row's own values of Assign (not its PERT bar, children, bars or cells).
    void AssignOwnFields(const TGanttRow* Source);
    template <class T>
    void SetOwnValue(T& AField, const T& AValue)
    {
        AssignChanged(AField, AValue, [this] { Changing(rupOwn); });
    }
    void UndoChanging(std::uint8_t AParts);
    void FontChanging(const TFont& AFont) override;
    void CreateCells();
    TGanttCell* CreateCell();
    void FoldChild(TGanttRow* ARow);
    void UnFoldChild(TGanttRow* ARow, bool AFolded);
    void FreeChilds();
    void FreeCells();
    void FreeBars(std::vector<TGanttBaseBar*>& bars);
    /// A new bar of the source's kind on this row, filled from it by Assign (so with its GUID);
    /// null for a kind the factory does not make. Not placed in any array.
    TGanttBaseBar* NewBarCopy(const TGanttBaseBar* ASource);
    /// The same, flagged as an op bar.
    TGanttBaseBar* NewOpCopy(const TGanttBaseBar* ASource);
    /// Appends op copies of the real bars with the op values of the operation's start.
    void CopyBarsIntoOpBars(bool AOnlyMissing);
    /// Date cell of an automatic start (AEnd false) or end column with the op-bar shift.
    void SetAutoDateCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars, bool AEnd);
    /// Duration cell over calendar or working time with the op-bar difference.
    void SetAutoDurationCellValue(TGanttCell* ACell, TGanttBarTypeSet AIncludeBars, bool AWorkingTime);
    void BarsChanged();
    void EnsureRowLists() const;
    /// Before a cell is read: an automatic cell is made again from the bars, so every reader
    /// sees what a paint would show, and pays only for the rows it reads.
    void EnsureAutoCells(int AColumn) const;

    // What a rebuild of the row lists reads and writes, side by side: a rebuild then touches one
    // or two cache lines of each row, not five.
    bool FVisible = true;
    bool FFiltered = false;
    bool FCollapsed = false;
    bool FFolded = false;
    bool FRowCalendarTracked = false;
    // Read with the calendar by every resolve step, so kept in the same cache line.
    bool FAutomaticScheduling = true;
    TVantrel* FOwner;
    // What few rows have (see TRareParts); its pointer sits by the owner, as the calendar reads
    // both.
    struct TRareParts;
    std::unique_ptr<TRareParts> FRare;
    std::vector<TGanttRow*> FChilds;
    TGanttRow* FParent = nullptr;
    std::int32_t FAbsoluteIndex = -1;
    std::int32_t FVisibleIndex = 0;
    std::int32_t FID = 0;
    std::int32_t FLevel = 0;
    double FOrder = 0;
    std::vector<TGanttCell*> FCells;
    std::vector<TGanttBaseBar*> FBars;
    // Few rows have a note.
    TLazyBlock<TNote> FNote;
    TPertBar* FPertBar = nullptr;
    // What few rows have, made at its first write: op bars while an operation runs on the row,
    // and a row calendar.
    struct TRareParts {
        std::vector<TGanttBaseBar*> OpBars;
        TPertBar* PertOpBar = nullptr;
        // A row calendar belongs to the repository; the weak reference notices when it is freed.
        TGanttRowCalendar* RowCalendar = nullptr;
        std::weak_ptr<TBaseGanttCalendar> RowCalendarRef;
    };
    static const TRareParts& NoRareParts();
    TRareParts& Rare();
    double FTempID1 = 0;
    mutable std::unique_ptr<THitParts> FHitParts;
    // Undo bookkeeping: the row's key in the snapshots (0 until a snapshot shows it), its newest
    // state there, the parts marked changed since the last snapshot, and its place in the list
    // of changed rows.
    TUndoRowState* FUndoState = nullptr;
    TUndoKey FUndoKey = 0;
    std::int32_t FUndoLogIndex = -1;
    std::int32_t FHeight = 24;
    TColor FColor = clWhite;
    std::int32_t FGoToBarID = 0;
    std::int32_t FTag = 0;
    std::int32_t FTag2 = 0;
    std::int32_t FTag3 = 0;
    std::int32_t FTag4 = 0;
    // The summary roll-up's mark: set on the row and its parent when the row's bars or children
    // change, with the row's place in the data controller's list of marked rows.
    std::int32_t FRollUpSlot = -1;
    bool FRollUpMarked = false;
    std::uint8_t FUndoMarks = 0;
    bool FHot = false;
    TSpinDurationMode FDurationDisplayMode = dmDays;
    bool FSelectionMark = false;
    bool FAllowResize = true;
    // The op bars stand for the bars in the running operation (so adopting them is safe).
    bool FHasOpCopies = false;
};

/// The row's cell at a column index, null for no row or an index outside 0 .. CellCount - 1:
/// for callers that probe (GetGanttCell raises the list index error there).
inline TGanttCell* CellOrNull(const TGanttRow* ARow, int AColumn)
{
    return ARow && AColumn >= 0 && AColumn < ARow->CellCount() ? ARow->GetGanttCell(AColumn) : nullptr;
}

} // namespace vantrel
