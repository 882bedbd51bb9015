/*
 * Keeps one row of the tree: it owns its child rows, cells and bars and frees them with itself. A
 * change is announced through Changing, with flags for the parts concerned, before the lists are
 * touched, so that undo can still read the old state. Child rows and bars are added through the
 * data controller, while the attach, insert and extract methods do the plain list work. A changed
 * bar set marks the row and its parent for the next summary roll-up. The getters for numbers,
 * level and indexes first let the control bring its row lists up to date.
 */
#include "model/ganttrows.h"

#include "control/orbelle.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttoptions.h"
#include "model/barsetchanges.h"
#include "model/editscopes.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"
#include "model/rowtree.h"
#include "foundation/ganttresources.h"
#include "platform/exceptions.h"
#include "platform/formatsettings.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vantrel {

// ---------------------------------------------------------------------------------------------
// TGanttRowList

int TGanttRowList::IndexOf(const TGanttRow* row) const
{
    // A linear search, so the cost grows with the list; -1 means the row is not in it.
    const auto it = std::find(FItems.begin(), FItems.end(), row);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TGanttRowList::Add(TGanttRow* row)
{
    // The watcher is told before the list changes: it still sees the old content, with the index
    // the new row will take.
    if (FWatcher)
        FWatcher->RowInserting(Count(), row);
    ++FChangeCount;
    FItems.push_back(row);
    return Count() - 1;
}

void TGanttRowList::Insert(int index, TGanttRow* row)
{
    // An index outside the list moves to the nearer end: with 3 rows, -2 inserts at 0 and 9
    // appends at 3.
    index = std::clamp(index, 0, Count());
    if (FWatcher)
        FWatcher->RowInserting(index, row);
    ++FChangeCount;
    FItems.insert(FItems.begin() + index, row);
}

void TGanttRowList::Delete(int index)
{
    // An index out of range is ignored, including the -1 that Remove passes for an absent row. The
    // row itself is not freed.
    if (index >= 0 && index < Count()) {
        if (FWatcher)
            FWatcher->RowErasing(index, FItems[static_cast<size_t>(index)]);
        ++FChangeCount;
        FItems.erase(FItems.begin() + index);
    }
}

int TGanttRowList::Remove(const TGanttRow* row)
{
    const int index = IndexOf(row);
    Delete(index);
    return index;
}

// ---------------------------------------------------------------------------------------------
// TGanttRow: construction and destruction

TGanttRow::TGanttRow(TVantrel* AOwner)
    : TGanttRow(AOwner, TNoCells{})
{
    // The other constructor has finished by now, so if making a cell throws, the destructor runs
    // and frees the cells made so far.
    CreateCells();
}

TGanttRow::TGanttRow(TVantrel* AOwner, TNoCells)
    : FOwner(AOwner)
{
    if (FOwner && FOwner->OptionsView())
        FHeight = FOwner->OptionsView()->DefaultRowHeight();
    FIndicatorHotDrawItem = {-1, -1};
}

TGanttRow::THitParts& TGanttRow::HitParts() const
{
    // Made at first use, even from const code, so a row that is never asked for these parts does
    // not pay for them.
    if (!FHitParts)
        FHitParts = std::make_unique<THitParts>();
    return *FHitParts;
}

TGanttRow* TGanttRow::NewCopy(TVantrel* AOwner, const TGanttRow* ASource)
{
    // Held by the smart pointer until Assign is done, so an exception there does not leak the row.
    // The caller owns the result; a null source gives a row without cells.
    std::unique_ptr<TGanttRow> row(new TGanttRow(AOwner, TNoCells{}));
    row->Assign(ASource);
    return row.release();
}

TGanttRow::~TGanttRow()
{
    // A row made later at this address is not the row whose automatic cells were made last.
    AutoCellInputsChanged();
    // A row being freed is rolled up by nobody; the marks its freeing would set stop at it.
    if (TGanttDataController* dc = FRollUpSlot >= 0 && FOwner ? FOwner->DataController() : nullptr)
        dc->RollUpMarkGone(FRollUpSlot);
    // Marked but without a slot is the state RollUpInputChanging takes for a row being freed. With
    // the flag clear, the row could be entered in the controller's list again while it dies.
    FRollUpMarked = true;
    FRollUpSlot = -1;
    // Snapshots that still show the row keep a copy of it from here on.
    if (FUndoKey != 0 && FOwner && FOwner->UndoRedoStack())
        FOwner->UndoRedoStack()->Tracker().RowDestroyed(this);
    // From here on the row's parts go, so the undo tracker had to be told above, while there was
    // still a whole row to copy.
    FreeChilds();
    FreeCells();
    FreeBars(FBars);
    if (FRare) {
        // These bars live in the optional block, which the row may never have allocated.
        FreeBars(FRare->OpBars);
        delete FRare->PertOpBar;
        FRare->PertOpBar = nullptr;
    }
    FIndicatorState.clear();
    ReleasePertBar();
    if (FOwner)
        FOwner->DestroyObject(this);
}

void TGanttRow::FreeChilds()
{
    if (!FChilds.empty())
        Changing(rupChilds);
    while (!FChilds.empty()) {
        // Each child leaves the list before it is deleted, so code run by its destructor does not
        // find it here. The child frees its own children in turn, so the call depth follows the
        // tree's depth.
        TGanttRow* child = FChilds.back();
        FChilds.pop_back();
        delete child;
    }
}

void TGanttRow::FreeCells()
{
    if (!FCells.empty())
        Changing(rupCells);
    while (!FCells.empty()) {
        TGanttCell* cell = FCells.back();
        FCells.pop_back();
        delete cell;
    }
}

void TGanttRow::FreeBars(std::vector<TGanttBaseBar*>& bars)
{
    if (bars.empty())
        return;
    // The op bar list is freed through here too, but undo does not keep it, so only the real bars
    // announce a change.
    if (&bars == &FBars)
        Changing(rupBars);
    // Each freed bar takes itself out of the control's GUID index.
    while (!bars.empty()) {
        TGanttBaseBar* bar = bars.back();
        bars.pop_back();
        delete bar;
    }
}

void TGanttRow::BarsChanged()
{
    // Op bars are not kept by undo, but the op summary bars follow them.
    RollUpInputChanging();
    BarSetChanged();
    if (FOwner)
        FOwner->InvalidateBarIndex();
}

void TGanttRow::RollUpInputChanging()
{
    // The op bars changed (or the bars or children): what the automatic cells show with them.
    AutoCellInputsChanged();
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    // A row being freed (marked, with no place in the list) reports to no parent: the parent
    // may be freed already.
    if (!dc || (FRollUpMarked && FRollUpSlot < 0))
        return;
    // The row's span feeds its parent's summary bar, and its children feed its own. The rows
    // above come out differently only when the parent's summary bar changes, which marks them
    // then: an edit deep in a tree costs what it changes, not the depth of the tree.
    for (TGanttRow* row : {this, FParent}) {
        // A row already marked has its place in the controller's list and must not be entered
        // twice. The parent is null for a row at the top.
        if (row && !row->FRollUpMarked) {
            row->FRollUpMarked = true;
            // The slot is kept because the destructor needs it to withdraw the mark.
            row->FRollUpSlot = dc->RollUpMarked(row);
        }
    }
}

void TGanttRow::CreateCells()
{
    // The old cells go first, so a second call replaces the cells instead of doubling them.
    // Without columns the row is left with none.
    FreeCells();
    if (!FOwner || !FOwner->Columns())
        return;
    TGanttColumns* columns = FOwner->Columns();
    // No repaint per cell: the block is restored even if a cell constructor throws.
    const TUpdateBlockScope blocked(FOwner);
    // One allocation of the right size instead of a list that doubles as it grows.
    FCells.reserve(static_cast<size_t>(columns->Count()));
    for (int i = 0; i < columns->Count(); ++i) {
        TGanttCell* cell = AddCell();
        // A null column still gets its cell, so that cell and column indexes stay in step; it just
        // keeps the cell's own alignment.
        if (const TGanttColumn* column = columns->Items(i)) {
            cell->SetVertAlignment(column->DefaultCellVerticalAlignment());
            cell->SetHorzAlignment(column->DefaultCellHorizontalAlignment());
        }
    }
}

TGanttCell* TGanttRow::CreateCell()
{
    return new TGanttCell(FOwner, this);
}

TGanttCell* TGanttRow::AddCell()
{
    Changing(rupCells);
    TGanttCell* cell = CreateCell();
    FCells.push_back(cell);
    return cell;
}

TGanttCell* TGanttRow::InsertCell(int Index)
{
    Changing(rupCells);
    TGanttCell* cell = CreateCell();
    // The cell count itself is a valid index and appends: with 4 cells, 4 and anything above put
    // the new cell last.
    Index = std::clamp(Index, 0, CellCount());
    FCells.insert(FCells.begin() + Index, cell);
    return cell;
}

void TGanttRow::DeleteCell(int Index)
{
    if (Index < 0 || Index >= CellCount())
        return;
    Changing(rupCells);
    TGanttCell* cell = FCells[static_cast<size_t>(Index)];
    // Out of the list before it is freed, so the list never holds a dead cell.
    FCells.erase(FCells.begin() + Index);
    delete cell;
}

void TGanttRow::MoveCell(int IndexFrom, int IndexTo)
{
    if (IndexFrom == IndexTo || IndexFrom < 0 || IndexFrom >= CellCount() || IndexTo < 0 || IndexTo >= CellCount())
        return;
    Changing(rupCells);
    TGanttCell* cell = FCells[static_cast<size_t>(IndexFrom)];
    FCells.erase(FCells.begin() + IndexFrom);
    // The target index counts in the list without the moved cell, so the cell ends exactly there:
    // moving 0 to 2 in A B C D gives B C A D.
    FCells.insert(FCells.begin() + IndexTo, cell);
}

// ---------------------------------------------------------------------------------------------
// Properties with side effects

void TGanttRow::SetVisible(bool v)
{
    // The lists as the last edit left them are built before the flag changes (as SetOrder).
    EnsureRowLists();
    SetOwnValue(FVisible, v);
    if (FOwner)
        FOwner->RowLayoutChanged();
    Refresh();
}

void TGanttRow::SetFiltered(bool AValue)
{
    // This method only stores the flag; unlike SetVisible it neither reports a changed layout nor
    // asks for a repaint.
    EnsureRowLists();
    SetOwnValue(FFiltered, AValue);
}

void TGanttRow::SetOrder(double v)
{
    // A list build still due from an earlier edit must see the old order value, so it runs before
    // the new one is stored.
    EnsureRowLists();
    SetOwnValue(FOrder, v);
}

void TGanttRow::EnsureRowLists() const
{
    // A row without a control has no lists to build; its number, level and indexes then read as
    // last stored.
    if (FOwner)
        FOwner->EnsureRowLists();
}

std::int32_t TGanttRow::ID() const
{
    // The number is a plain field that may be out of date after a tree edit, so the lists are
    // brought up to date first. The getters for level and indexes do the same.
    EnsureRowLists();
    return FID;
}

std::int32_t TGanttRow::Level() const
{
    EnsureRowLists();
    return FLevel;
}

std::int32_t TGanttRow::AbsoluteIndex() const
{
    EnsureRowLists();
    return FAbsoluteIndex;
}

std::int32_t TGanttRow::VisibleIndex() const
{
    EnsureRowLists();
    return FVisibleIndex;
}

QString TGanttRow::HierarchicalNumber() const
{
    EnsureRowLists();
    // Made when asked for: a row's number is read for the rows shown, never for the whole tree.
    QString number = QString::number(FID);
    // Each ancestor puts its number in front: row 3 under row 2 under top row 1 grows from 3 to
    // 2.3 and then 1.2.3. The fields are read directly, as the lists were made current above.
    for (const TGanttRow* p = FParent; p; p = p->FParent)
        number = QString::number(p->FID) + QLatin1Char('.') + number;
    return number;
}

QString TGanttRow::ContinuousNumber() const
{
    EnsureRowLists();
    // The index counts from 0, the number shown from 1.
    return QString::number(FAbsoluteIndex + 1);
}

void TGanttRow::SetHeight(std::int32_t v)
{
    SetOwnValue(FHeight, v);
    if (FOwner)
        FOwner->RowLayoutChanged();
    Refresh();
}

void TGanttRow::Refresh()
{
    // While the control loads, each property set would otherwise ask for a repaint of its own.
    if (FOwner && !FOwner->IsLoading())
        FOwner->Update();
}

// ---------------------------------------------------------------------------------------------
// Tree and lookup

TGanttRow* TGanttRow::GetChild(int I) const
{
    // Gives null for an index out of range, as GetBar does; GetGanttCell raises an error instead.
    return I >= 0 && I < ChildCount() ? FChilds[static_cast<size_t>(I)] : nullptr;
}

TGanttCell* TGanttRow::GetGanttCell(int C) const
{
    if (C < 0 || C >= CellCount())
        RaiseListIndexError(C);
    // The automatic cells must be up to date before one is handed out; code that reads FCells
    // directly skips this step.
    EnsureAutoCells(C);
    return FCells[static_cast<size_t>(C)];
}

TGanttBaseBar* TGanttRow::GetBar(int I) const
{
    return I >= 0 && I < BarCount() ? FBars[static_cast<size_t>(I)] : nullptr;
}

namespace {

TGanttSummaryBar* FirstSummaryBar(const std::vector<TGanttBaseBar*>& bars)
{
    // The first match in list order counts, judged by the object's class and not by its stored
    // kind; null when there is none.
    for (TGanttBaseBar* bar : bars) {
        if (auto* summary = dynamic_cast<TGanttSummaryBar*>(bar))
            return summary;
    }
    return nullptr;
}

} // namespace

TGanttSummaryBar* TGanttRow::GetSummaryBar() const
{
    return FirstSummaryBar(FBars);
}

bool TGanttRow::HasMultiRowBarObjects() const
{
    // The bar's kind decides here; AllowMultiRow is not asked. A row without bars gives false.
    return std::any_of(FBars.begin(), FBars.end(), [](const TGanttBaseBar* b) { return btNonScheduleBars.Contains(b->BarType()); });
}

TGanttRowCalendar* TGanttRow::RowCalendar() const
{
    // A tracked calendar that has been freed reads as none, although the plain pointer still holds
    // its old address. An untracked one is returned as stored.
    if (!FRare || (FRowCalendarTracked && FRare->RowCalendarRef.expired()))
        return nullptr;
    return FRare->RowCalendar;
}

const TGanttRow::TRareParts& TGanttRow::NoRareParts()
{
    // One constant block serves the rows that have none of their own, so that reading needs no
    // allocation.
    static const TRareParts none;
    return none;
}

TGanttRow::TRareParts& TGanttRow::Rare()
{
    if (!FRare)
        FRare = std::make_unique<TRareParts>();
    return *FRare;
}

void TGanttRow::SetRowCalendar(TGanttRowCalendar* v)
{
    Changing(rupOwn);
    FRowCalendarTracked = false;
    // Clearing the calendar of a row without the block changes nothing, so no block is made for
    // it.
    if (!v && !FRare)
        return;
    TRareParts& rare = Rare();
    rare.RowCalendar = v;
    rare.RowCalendarRef.reset();
    if (v) {
        // Calendars of the repository are shared objects and can be tracked; a calendar the
        // host keeps elsewhere is its own responsibility.
        rare.RowCalendarRef = v->weak_from_this();
        // For an object that no shared pointer holds, weak_from_this gives an empty reference,
        // which counts as expired. The calendar is then used through the plain pointer, untracked.
        FRowCalendarTracked = !rare.RowCalendarRef.expired();
    }
}

TGanttCalendar* TGanttRow::GetCalendar() const
{
    // A row whose tracked calendar was freed falls back to the control's base calendar as well.
    // The result is null when there is neither a calendar nor a control.
    if (TGanttRowCalendar* calendar = RowCalendar())
        return calendar;
    return FOwner ? FOwner->BaseCalendar() : nullptr;
}

int TGanttRow::GetVisibleHeight() const
{
    // The test covers folding and visibility together; the filter flag plays no part in the
    // height.
    return FFolded || !FVisible ? 0 : FHeight;
}

void TGanttRow::MakeVisible()
{
    if (FOwner && FOwner->DataController())
        FOwner->DataController()->MakeVisible(this);
}

QString TGanttRow::GetNumber() const
{
    const TGanttIndicatorColumn* indicator = FOwner ? FOwner->IndicatorColumn() : nullptr;
    // Without an indicator column the row is numbered hierarchically.
    switch (indicator ? indicator->Numeration() : rnHierarchical) {
    case rnHierarchical: return HierarchicalNumber();
    case rnContinuous: return ContinuousNumber();
    default: return QString();
    }
}

int TGanttRow::GetRecursivChildRows(std::vector<TGanttRow*>* AChildRows) const
{
    if (!AChildRows)
        return 0;
    AChildRows->clear();
    // The walk starts at the children, so this row itself is not in the result.
    ForEachRowInTree(FChilds, [AChildRows](TGanttRow* row) { AChildRows->push_back(row); });
    return static_cast<int>(AChildRows->size());
}

int TGanttRow::GetRecursivChildBars(std::vector<TGanttBaseBar*>* AChildBars, bool AOpBars) const
{
    if (!AChildBars)
        return 0;
    std::vector<TGanttRow*> rows;
    GetRecursivChildRows(&rows);
    // The bars of this row itself are not included, nor are PERT bars, which are held outside both
    // lists.
    for (const TGanttRow* row : rows) {
        const auto& bars = AOpBars ? row->OpBars() : row->FBars;
        AChildBars->insert(AChildBars->end(), bars.begin(), bars.end());
    }
    return static_cast<int>(AChildBars->size());
}

// ---------------------------------------------------------------------------------------------
// Editing through the data controller

TGanttRow* TGanttRow::AddChild()
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    // The controller does the edit; without one nothing is changed and the caller gets null. The
    // other methods of this section work the same way.
    return dc ? dc->AddChildRow(this) : nullptr;
}

TGanttRow* TGanttRow::InsertChild(int APos)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->InsertChildRow(this, APos) : nullptr;
}

bool TGanttRow::DeleteChildRow(int AIndex)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->DeleteChildRow(this, AIndex) : false;
}

void TGanttRow::DeleteChilds()
{
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr)
        dc->DeleteChilds(this);
}

TGanttTaskBar* TGanttRow::AddTaskBar(TDateTime AStartDate, TDateTime AEndDate)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    TGanttTaskBar* bar = dc ? dc->AddTaskBar(AStartDate, AEndDate, this) : nullptr;
    // Checked once the controller has made the bar. Progress bars and milestones get the same
    // check, text and image bars do not.
    if (bar)
        bar->CheckMinEffDuration(true);
    return bar;
}

TGanttProgressBar* TGanttRow::AddProgressBar(TDateTime AStartDate, TDateTime AEndDate)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    TGanttProgressBar* bar = dc ? dc->AddProgressBar(AStartDate, AEndDate, this) : nullptr;
    if (bar)
        bar->CheckMinEffDuration(true);
    return bar;
}

TGanttMileStoneBar* TGanttRow::AddMileStoneBar(TDateTime AStartDate, TDateTime AEndDate)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    TGanttMileStoneBar* bar = dc ? dc->AddMileStoneBar(AStartDate, AEndDate, this) : nullptr;
    if (bar)
        bar->CheckMinEffDuration(true);
    return bar;
}

TGanttTextBar* TGanttRow::AddTextBar(TDateTime AStartDate, TDateTime AEndDate)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->AddTextBar(AStartDate, AEndDate, this) : nullptr;
}

TGanttImageBar* TGanttRow::AddImageBar(TDateTime AStartDate, TDateTime AEndDate)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->AddImageBar(AStartDate, AEndDate, this) : nullptr;
}

TPertBar* TGanttRow::CreatePertBar(TPertBar* AFromPertBar)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->AddPertbar(this, AFromPertBar) : nullptr;
}

TGanttSummaryBar* TGanttRow::CreateSummaryBar(TDateTime AStartDate, TDateTime AEndDate)
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    return dc ? dc->AddSummaryBar(AStartDate, AEndDate, this) : nullptr;
}

void TGanttRow::GetEffDur_Value(double ADays, double& AValue, QString& AText) const
{
    double value = ADays;
    const TResourceString* singular = &_grs_lc_day;
    const TResourceString* plural = &_grs_lc_days;
    // The input is in days: 1.5 becomes 36 in hours mode and 0.21 in weeks mode, after the
    // rounding below. A mode not listed keeps the days.
    switch (FDurationDisplayMode) {
    case dmHours:
        value = ADays * 24;
        singular = &_grs_lc_hour;
        plural = &_grs_lc_hours;
        break;
    case dmDays:
        break;
    case dmWeeks:
        value = ADays / 7;
        singular = &_grs_lc_week;
        plural = &_grs_lc_weeks;
        break;
    }
    // Two decimals, halves to even (0.125 gives 0.12).
    AValue = static_cast<double>(Round(value * 100)) / 100;
    // The word is chosen by the rounded value: 1.004 has become 1 and takes the singular, and so
    // do fractions such as 0.5.
    AText = FloatToStr(AValue) + QLatin1Char(' ') + (AValue <= 1 ? singular : plural)->Text();
}

// ---------------------------------------------------------------------------------------------
// Folding

void TGanttRow::FoldChild(TGanttRow* ARow)
{
    // A stack of its own instead of recursion keeps deep trees off the call stack. The order of
    // visits does not matter, as each row gets the same value.
    std::vector<TGanttRow*> stack{ARow};
    while (!stack.empty()) {
        TGanttRow* row = stack.back();
        stack.pop_back();
        row->SetOwnValue(row->FFolded, true);
        stack.insert(stack.end(), row->FChilds.begin(), row->FChilds.end());
    }
}

void TGanttRow::UnFoldChild(TGanttRow* ARow, bool AFolded)
{
    struct Item {
        TGanttRow* row;
        bool folded;
    };
    // Each entry carries the value its row is to get, because that depends on the rows above it.
    std::vector<Item> stack{{ARow, AFolded}};
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        // Must come before the next step, which reads the flag just written.
        item.row->SetOwnValue(item.row->FFolded, item.folded);
        // A row below stays folded when anything between it and the expanded row is collapsed.
        const bool childrenFolded = item.row->FFolded || item.row->FCollapsed;
        // Expanding A over B over C, with B collapsed, unfolds B but leaves C folded.
        for (TGanttRow* child : item.row->FChilds)
            stack.push_back({child, childrenFolded});
    }
}

void TGanttRow::Collapse()
{
    // Only the folded flags change: a child's own collapsed flag stays, so Expand can bring the
    // subtree back as it was.
    for (TGanttRow* child : FChilds)
        FoldChild(child);
    SetOwnValue(FCollapsed, true);
    if (FOwner)
        FOwner->RowLayoutChanged();
    // The handler runs after the flags and the layout are set and before the repaint, so it sees
    // the new state.
    if (FOwner && FOwner->OnRowCollapse)
        FOwner->OnRowCollapse(this);
    if (FOwner)
        FOwner->Update();
}

void TGanttRow::Expand()
{
    for (TGanttRow* child : FChilds)
        UnFoldChild(child, false);
    SetOwnValue(FCollapsed, false);
    if (FOwner)
        FOwner->RowLayoutChanged();
    // As in Collapse, the handler finds the row expanded already.
    if (FOwner && FOwner->OnRowExpand)
        FOwner->OnRowExpand(this);
    if (FOwner)
        FOwner->Update();
}

// ---------------------------------------------------------------------------------------------
// Copying

void TGanttRow::AssignOwnFields(const TGanttRow* Source)
{
    Changing(rupOwn);
    // The source's place is copied too, its parent included; for child rows Assign corrects
    // parent, number and level afterwards. The source must not be null, which Assign has checked.
    FID = Source->FID;
    FLevel = Source->FLevel;
    FParent = Source->FParent;
    FAbsoluteIndex = Source->FAbsoluteIndex;
    FVisibleIndex = Source->FVisibleIndex;
    TGanttRowOwnValues values;
    Source->SaveOwnValues(values);
    LoadOwnValues(values);
}

void TGanttRow::SaveOwnValues(TGanttRowOwnValues& AValues) const
{
    // The fields here and in LoadOwnValues must match: AssignOwnFields copies through this pair,
    // so a field missing from either is not carried over.
    AValues.Visible = FVisible;
    AValues.Height = FHeight;
    AValues.Collapsed = FCollapsed;
    AValues.Filtered = FFiltered;
    AValues.Color = FColor;
    AValues.Note = Note();
    AValues.AutomaticScheduling = FAutomaticScheduling;
    // The plain pointer is saved with its reference and the tracked flag, so a calendar freed in
    // the meantime still reads as gone after loading.
    AValues.RowCalendar = FRare ? FRare->RowCalendar : nullptr;
    AValues.RowCalendarRef = FRare ? FRare->RowCalendarRef : std::weak_ptr<TBaseGanttCalendar>();
    AValues.RowCalendarTracked = FRowCalendarTracked;
    AValues.DurationDisplayMode = FDurationDisplayMode;
    AValues.Order = FOrder;
    AValues.TempID1 = FTempID1;
    AValues.SelectionMark = FSelectionMark;
    AValues.AllowResize = FAllowResize;
    AValues.Tag = FTag;
    AValues.Tag2 = FTag2;
    AValues.Tag3 = FTag3;
    AValues.Tag4 = FTag4;
    AValues.Data = Data;
    AValues.GoToBarID = FGoToBarID;
    AValues.Folded = FFolded;
}

void TGanttRow::LoadOwnValues(const TGanttRowOwnValues& AValues)
{
    Changing(rupOwn);
    FVisible = AValues.Visible;
    FHeight = AValues.Height;
    FCollapsed = AValues.Collapsed;
    FFiltered = AValues.Filtered;
    FColor = AValues.Color;
    // The change was announced above for all the fields, so the callback passed here has nothing
    // to do.
    FNote.Set(&TNote::Text, AValues.Note, [] {});
    FAutomaticScheduling = AValues.AutomaticScheduling;
    // No calendar is the absent block's own value: a row without one stays without block.
    if (FRare || AValues.RowCalendar) {
        TRareParts& rare = Rare();
        rare.RowCalendar = AValues.RowCalendar;
        rare.RowCalendarRef = AValues.RowCalendarRef;
    }
    FRowCalendarTracked = AValues.RowCalendarTracked;
    FDurationDisplayMode = AValues.DurationDisplayMode;
    FOrder = AValues.Order;
    FTempID1 = AValues.TempID1;
    FSelectionMark = AValues.SelectionMark;
    FAllowResize = AValues.AllowResize;
    FTag = AValues.Tag;
    FTag2 = AValues.Tag2;
    FTag3 = AValues.Tag3;
    FTag4 = AValues.Tag4;
    Data = AValues.Data;
    FGoToBarID = AValues.GoToBarID;
    FFolded = AValues.Folded;
    // Heights, visibility and folding decide which rows show where.
    if (FOwner)
        FOwner->RowLayoutChanged();
}

void TGanttRow::AssignBars(const TGanttRow* Source)
{
    if (!Source || Source == this)
        return;
    Changing(rupBars);
    // The bars made below are copies: Assign gives them the source's GUIDs.
    const TBarCopyScope copying;
    ReleasePertBar();
    if (Source->FPertBar) {
        // The PERT bar is held outside FBars and CreateBar makes none, so it is copied on its own.
        FPertBar = new TPertBar(Source->FPertBar->StartDate(), Source->FPertBar->GetEndDate(), this);
        FPertBar->Assign(Source->FPertBar);
    }
    FreeBars(FBars);
    FBars.reserve(Source->FBars.size());
    for (const TGanttBaseBar* sourceBar : Source->FBars) {
        // A kind that CreateBar makes no object for gives null and is left out.
        if (TGanttBaseBar* bar = NewBarCopy(sourceBar))
            FBars.push_back(bar);
    }
    // The copies went into the list without AttachBar, so the change is reported once here for all
    // of them.
    BarsChanged();
}

void TGanttRow::AssignCells(const TGanttRow* Source)
{
    if (!Source || Source == this)
        return;
    Changing(rupCells);
    FreeCells();
    FCells.reserve(Source->FCells.size());
    // The row ends with as many cells as the source has, whatever the number of columns.
    for (const TGanttCell* sourceCell : Source->FCells) {
        TGanttCell* cell = AddCell();
        cell->Assign(sourceCell);
    }
}

void TGanttRow::Assign(const TGanttRow* Source)
{
    if (!Source || Source == this)
        return;
    // All the parts are announced together, before the first of them changes.
    Changing(rupOwn | rupCells | rupBars | rupChilds);
    // The copy takes the source's subtree and the source's place in the lists; the control's
    // lists are built anew from the tree at the next read.
    if (TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr)
        dc->RowTreeChanged();
    AssignOwnFields(Source);

    FreeChilds();
    FChilds.reserve(Source->FChilds.size());
    for (size_t i = 0; i < Source->FChilds.size(); ++i) {
        // No cells for the columns first: the child takes the source child's cells.
        auto* child = new TGanttRow(FOwner, TNoCells{});
        // Linked in before it is filled: if copying throws, the child is still freed with this
        // row.
        FChilds.push_back(child);
        child->Assign(Source->FChilds[i]);
        // The child's Assign has just copied the source child's parent, number and level, so these
        // are set after it. This row's own level is the source's by now.
        child->FParent = this;
        child->FID = static_cast<std::int32_t>(i) + 1;
        child->FLevel = FLevel + 1;
    }

    AssignBars(Source);
    AssignCells(Source);
}

void TGanttRow::ApplyVisualFrom(const TGanttRow* AGanttRow)
{
    if (!AGanttRow || AGanttRow == this)
        return;
    // The height and cell setters may each ask for a repaint, so they run inside one update block.
    if (FOwner)
        FOwner->BeginUpdate();
    SetHeight(AGanttRow->Height());
    SetOwnValue(FColor, AGanttRow->FColor);
    // Cells are paired by index, so with different counts only the height and colour are taken
    // over.
    if (CellCount() == AGanttRow->CellCount()) {
        for (int i = 0; i < CellCount(); ++i) {
            TGanttCell* target = FCells[static_cast<size_t>(i)];
            const TGanttCell* source = AGanttRow->FCells[static_cast<size_t>(i)];
            target->SetColor(source->Color());
            target->SetFont(source->Font());
            target->SetWordWrap(source->WordWrap());
            target->SetVertAlignment(source->VertAlignment());
            target->SetHorzAlignment(source->HorzAlignment());
        }
    }
    if (FOwner)
        FOwner->EndUpdate();
}

// ---------------------------------------------------------------------------------------------
// Bars

TGanttBaseBar* TGanttRow::CreateBar(TGanttBarType BarType, TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate) const
{
    // Only makes the object; entering it into a row's list is left to the caller.
    switch (BarType) {
    case btBaseBar:
        throw EVantrelError(QStringLiteral("Objects of the abstract GanttBaseBar class could not be created."));
    case btTaskBar:
        return new TGanttTaskBar(AStartDate, AEndDate, ARow);
    case btSummaryBar:
        return new TGanttSummaryBar(AStartDate, AEndDate, ARow);
    case btProgressBar:
        return new TGanttProgressBar(AStartDate, AEndDate, ARow);
    case btMileStoneBar:
        return new TGanttMileStoneBar(AStartDate, AEndDate, ARow);
    case btTextBar:
        return new TGanttTextBar(AStartDate, AEndDate, ARow);
    case btImageBar:
        return new TGanttImageBar(AStartDate, AEndDate, ARow);
    case btShadowTaskBar:
        return new TGanttShadowTaskBar(AStartDate, AEndDate, ARow);
    case btShadowProgressBar:
        return new TGanttShadowProgressBar(AStartDate, AEndDate, ARow);
    case btPertBar:
        // NewBarCopy passes this null on, and AssignBars makes its PERT bar directly.
        return nullptr;
    }
    // A value outside the enumeration (a corrupt stored kind) makes no bar.
    return nullptr;
}

TGanttBaseBar* TGanttRow::NewBarCopy(const TGanttBaseBar* ASource)
{
    // A copy takes its identity from Assign; making a random GUID first would be wasted.
    const TBarCopyScope copying;
    std::unique_ptr<TGanttBaseBar> copy(CreateBar(ASource->BarType(), this, ASource->StartDate(), ASource->GetEndDate()));
    // The smart pointer holds the copy until this is done, so an exception frees it. The caller
    // owns what is returned.
    if (copy)
        copy->Assign(ASource);
    return copy.release();
}

TGanttSummaryBar* TGanttRow::GetOpSummaryBar() const
{
    return FirstSummaryBar(OpBars());
}

void TGanttRow::AttachBar(TGanttBaseBar* ABar)
{
    // A bar already held is ignored: listed twice, it would be freed twice.
    if (!ABar || std::find(FBars.begin(), FBars.end(), ABar) != FBars.end())
        return;
    Changing(rupBars);
    FBars.push_back(ABar);
    if (FOwner)
        FOwner->NoteBarAdded(ABar, false);
}

void TGanttRow::AttachOpBar(TGanttBaseBar* ABar)
{
    const std::vector<TGanttBaseBar*>& held = OpBars();
    if (!ABar || std::find(held.begin(), held.end(), ABar) != held.end())
        return;
    // Rare makes the optional block only now, when there is a bar to store; the check above does
    // not need it.
    Rare().OpBars.push_back(ABar);
    // The op summary bars follow the op bars.
    RollUpInputChanging();
    if (FOwner)
        FOwner->NoteBarAdded(ABar, true);
}

bool TGanttRow::DetachBar(TGanttBaseBar* ABar)
{
    const auto it = std::find(FBars.begin(), FBars.end(), ABar);
    if (it == FBars.end())
        return false;
    // Announced only once the bar is found, so a failed search reports no change. The bar is not
    // freed: the caller has to take care of it.
    Changing(rupBars);
    FBars.erase(it);
    if (FOwner)
        FOwner->NoteBarRemoved(ABar);
    return true;
}

void TGanttRow::DeselectBars()
{
    // Op bars keep their selection.
    for (TGanttBaseBar* bar : FBars)
        bar->SetSelected(false);
    if (FPertBar)
        FPertBar->SetSelected(false);
}

TDateTime TGanttRow::GetNextFocusedBarDate()
{
    // A date of 0 tells the caller that the row has no bars.
    if (FBars.empty()) {
        FGoToBarID = 0;
        return 0;
    }
    // Bars may have been removed since the last call: start again once the index has passed the end.
    if (FGoToBarID >= BarCount() || FGoToBarID < 0) {
        FGoToBarID = 1;
        return FBars.front()->StartDate();
    }
    // With three bars and the index at 0, three calls give bars 0, 1 and 2. The fourth finds the
    // index at 3, starts again with bar 0 and leaves 1 for the next call.
    const TDateTime result = FBars[static_cast<size_t>(FGoToBarID)]->StartDate();
    ++FGoToBarID;
    return result;
}

void TGanttRow::SetFilterHierarchParentFalse()
{
    // Starts with the row itself and goes up to the top, because a filtered ancestor could keep
    // the row hidden.
    for (TGanttRow* row = this; row; row = row->FParent)
        row->SetOwnValue(row->FFiltered, false);
}

void TGanttRow::SetPertBar(TPertBar* v)
{
    if (FPertBar == v)
        return;
    Changing(rupBars);
    // The previous bar is only reported as removed, not freed; ReleasePertBar is the method that
    // deletes.
    if (FPertBar && FOwner)
        FOwner->NoteBarRemoved(FPertBar);
    FPertBar = v;
    if (FPertBar && FOwner)
        FOwner->NoteBarAdded(FPertBar, false);
}

void TGanttRow::ReleasePertBar()
{
    if (FPertBar)
        Changing(rupBars);
    // The freed bar takes itself out of the control's GUID index.
    TPertBar* bar = FPertBar;
    // Cleared before the delete, so that code run by the bar's destructor does not reach it
    // through this row.
    FPertBar = nullptr;
    delete bar;
}

// ---------------------------------------------------------------------------------------------
// Tree bookkeeping for the data controller

void TGanttRow::InsertChildRow_(int APos, TGanttRow* AChild)
{
    if (!AChild)
        return;
    // A position out of range goes to the nearer end, so -1 inserts the child first.
    APos = std::clamp(APos, 0, ChildCount());
    Changing(rupChilds);
    FChilds.insert(FChilds.begin() + APos, AChild);
    AChild->FParent = this;
    // Only the child's own level is set, not those of the rows below it; its number is left to
    // RenumberChildIDs.
    AChild->FLevel = FLevel + 1;
}

TGanttRow* TGanttRow::ExtractChild(int AIndex)
{
    if (AIndex < 0 || AIndex >= ChildCount())
        return nullptr;
    Changing(rupChilds);
    TGanttRow* child = FChilds[static_cast<size_t>(AIndex)];
    FChilds.erase(FChilds.begin() + AIndex);
    // The child is handed over, not freed, and its parent pointer still names this row until
    // someone sets it anew.
    return child;
}

void TGanttRow::RenumberChildIDs()
{
    // Numbers count from 1 under each parent: after the second of three children is taken out, 1
    // and 3 become 1 and 2.
    for (size_t i = 0; i < FChilds.size(); ++i)
        FChilds[i]->FID = static_cast<std::int32_t>(i) + 1;
}

// ---------------------------------------------------------------------------------------------
// Undo marks

void TGanttRow::UndoChanging(std::uint8_t AParts)
{
    // The parts are flags that may be combined, as in Assign. Without a control or an undo stack
    // the change goes unrecorded.
    if (TGanttUndoRedoStack* stack = FOwner ? FOwner->UndoRedoStack() : nullptr)
        stack->Tracker().RowChanging(this, AParts);
}

void TGanttRow::FontChanging(const TFont& AFont)
{
    Q_UNUSED(AFont);
    // Whichever font it is, the change is announced as one of the cells.
    Changing(rupCells);
}

} // namespace vantrel
