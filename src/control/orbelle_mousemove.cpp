// The mouse move and release of the main control: hot tracking, cursors and hints while the
// mouse rests, the drags of every operation mode, and what a release commits. A drag of bars
// works on operation copies ("op bars") that the release adopts into the real bars or throws away.

#include "control/orbelle.h"

#include "control/ganttbarbuttons.h"
#include "control/ganttcellautofill.h"
#include "control/gantthint.h"
#include "control/ganttindicator.h"
#include "control/ganttresizer.h"
#include "control/ganttscrollbar.h"
#include "control/ganttsplitter.h"
#include "control/gantttimescale.h"
#include "control/gantttreeeditor.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttsummarybar.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/clock.h"
#include "platform/cursors.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel {

namespace {

/// Modes whose release changes bars, rows, columns or the layout (anything a hint describes).
bool ChangesObjectsAtRelease(TOperationMode AMode)
{
    // The default answers true, so a mode missing from this list counts as changing objects.
    // MouseUp then withdraws the hint, which costs a hint at worst, while a wrong false would
    // leave one describing a state that is gone.
    switch (AMode) {
    case omNothing:
    case omSelecting:
    case omCellMouseDown:
    case omColumnMouseDown:
    case omRowMouseDown:
    case omBarMouseDown:
    case omColumnDropDown:
    case omClickEmptyPertChart: return false;
    default: return true;
    }
}

// How far the mouse must travel along X before a press on a bar's inner part becomes a move.
constexpr int kMoveSensitivity = 2;
// A press on a row's chart area turns into a new-bar drag after this many pixels.
constexpr int kNewBarSensitivity = 5;
// The band along the edges in which a drag scrolls the chart.
constexpr int kAutoScrollBand = 20;

// Exact comparison with no tolerance, dates included: a copy that was dragged away and brought
// back counts as unmoved only if its values are identical again.
bool SameAsBar(const TGanttBaseBar* ACopy, const TGanttBaseBar* ABar)
{
    return ACopy->BarType() == ABar->BarType() && ACopy->StartDate() == ABar->StartDate()
        && ACopy->GetEndDate() == ABar->GetEndDate() && ACopy->Height() == ABar->Height()
        && ACopy->BarWidth() == ABar->BarWidth() && ACopy->VerticalRowOffset() == ABar->VerticalRowOffset();
}

// Whether adopting the row's copies would change it: a copy whose dates, size or place differ
// from its bar, a bar without a copy or a copy without a bar, or a PERT copy moved elsewhere.
// Copies are matched by GUID: they may have come from other rows or from the roll-up.
bool CopiesDifferFromBars(const TGanttRow* ARow)
{
    // A row without copies took no part in the operation, so it must not count as changed merely
    // because its bars have no partner.
    if (!ARow->HasOpCopies())
        return false;
    const std::vector<TGanttBaseBar*>& ops = ARow->OpBars();
    const std::vector<TGanttBaseBar*>& bars = ARow->Bars();
    // With equal counts, finding each copy's GUID among the bars is enough. If a row holds bars A
    // and B and its copies are A and C, the counts match, but C finds no partner and the row
    // counts as changed.
    if (ops.size() != bars.size())
        return true;
    for (const TGanttBaseBar* op : ops) {
        const auto bar = std::find_if(bars.begin(), bars.end(), [op](const TGanttBaseBar* ABar) { return ABar->GUID() == op->GUID(); });
        if (bar == bars.end() || !SameAsBar(op, *bar))
            return true;
    }
    // The PERT boxes are compared by position only, and only when both the copy and the real box
    // exist. A drag in the PERT chart moves boxes without touching dates, so the loop above would
    // miss it.
    const TPertBar* box = ARow->PertOpBar();
    return box && ARow->PertBar() && (box->X() != ARow->PertBar()->X() || box->Y() != ARow->PertBar()->Y());
}
// How long the mouse must rest before a hint shows.
constexpr int kHintDelay = 1000;

// One auto-scroll step: the bar moves and its change handler scrolls the chart, so that the bar
// always shows where the chart stands. Near an end the step is cut short.
void StepScrollBar(TGanttScrollBar* ABar, int ADelta)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a range of 0 to 10, a position of 9 and a step of 5, the result is 10. A
    // further step gives 10 again, and then the position is not set, so no change handler runs.
    const int position = std::clamp(ABar->Position() + ADelta, ABar->Min(), std::max(ABar->Min(), ABar->Max()));
    if (position != ABar->Position())
        ABar->SetPosition(position);
}

// Visits all descendants depth first, each parent before its own children. The result tells only
// whether the row has direct children; what the recursive calls return is not needed, since a
// child with children has already made it true.
bool HasChildRowsBars(const TGanttRow* ARow, const std::function<void(TGanttRow*)>& AVisit)
{
    bool any = false;
    for (TGanttRow* child : ARow->Childs()) {
        AVisit(child);
        any = true;
        HasChildRowsBars(child, AVisit);
    }
    return any;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The move

void TVantrel::MouseMove(TShiftState Shift, int X, int Y)
{
    // The host's handler runs before any state of the move is touched, so it sees the hot object
    // and the cursor that the previous move left.
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);

    THintInfo hint;
    bool forcePaint = false;
    bool blockPaint = false;
    // Each move starts from the default cursor and the branches below overwrite it. The widget's
    // cursor is set once, at the end, and only if it differs from the current one.
    mmcCursor = crDefault;
    // Must come before the new lookup: it clears the marks through FLastHotTracked and
    // FHottracked, and the second of these is about to be overwritten.
    ResetHotMarks();

    // Set to true before the lookup and read after it by HoverSelecting and MoveRowMouseDown, to
    // tell the table part of a row from its chart part. It has to be set again before a lookup
    // whose answer depends on it.
    FHottrackedLeft = true;
    FHottracked = GetObjectUnderCursor(X, Y, hint);
    // The frame is hidden on every move, and MoveSelectionRect shows it again while a range is
    // being dragged over a row. Leaving that mode therefore needs no code of its own to hide it.
    FVantrelView->GanttSelectorRect()->SetVisible(false);
    // Leaving a bar only starts the slow close, so the mouse can still travel from the bar to its
    // buttons. If it reaches one, HoverSelecting calls SetActive. In the modes other than
    // omSelecting the buttons are closed fast further below.
    if (!As<TGanttBaseBar>(FHottracked)) {
        FBarButtonManager->ClearHotTracked();
        FBarButtonManager->SlowClose();
    }

    const bool leftDown = Shift.Contains(ssLeft);
    // The shared condition for stretching a selection by dragging: left button held, no Ctrl, and
    // multiple selection allowed. HoverSelecting works out the same condition for itself.
    const bool extendsSelection = leftDown && !Shift.Contains(ssCtrl) && FOptionsSelection->MultiSelect();

    switch (FOperationMode) {
    case omSelecting: HoverSelecting(Shift, X, Y, hint, forcePaint, blockPaint); break;
    case omSplitterMoving:
        FSplitter->SetDragging(true);
        // At least 25 pixels stay free on the right: a control 800 wide allows 0 to 775. A control
        // narrower than 25 would give a negative bound, which the inner max turns into 0. MouseUp
        // applies the same limits again before it sets the tree width.
        FSplitter->SetHorzDragPosition(std::clamp(X, 0, std::max(0, width() - 25)));
        forcePaint = true;
        break;
    case omResizing:
        FResizer->SetPos(TPoint(X, Y));
        FResizer->SetDragging(true);
        forcePaint = true;
        break;
    case omCellMouseDown:
        if (leftDown)
            ScrollTableWhilePerform(X, Y, spoAll);
        // Looked up a second time because the auto-scroll above may have moved other content under
        // a mouse that stands still. With the first result the selection would end at a cell that
        // has already scrolled away.
        FHottracked = GetObjectUnderCursor(X, Y, hint);
        if (auto* cell = As<TGanttCell>(FHottracked)) {
            mmcCursor = crCross;
            if (extendsSelection)
                FSelection->SpanRangeFromStoredSelection(cell);
        }
        break;
    case omColumnMouseDown:
        if (leftDown)
            ScrollTreeWhilePerform(X, Y, spoXAxis);
        FHottracked = GetObjectUnderCursor(X, Y, hint);
        if (auto* column = As<TGanttColumn>(FHottracked);
            column && FOptionsSelection->HeaderColumnQuickSelect() && extendsSelection)
            FSelection->SpanRangeFromStoredSelection(column);
        break;
    case omRowMouseDown: MoveRowMouseDown(Shift, X, Y, hint); break;
    case omBarMouseDown: MoveBarMouseDown(Shift, X, Y, hint); break;
    case omRangePickerMove: {
        if (leftDown)
            ScrollTableWhilePerform(X, Y, spoAll);
        THintInfo cellHint;
        TObject* under = GetObjectUnderCursor(X, Y, cellHint);
        // An indicator glyph covers part of its cell and is found in the cell's place. It is
        // translated back to that cell, otherwise the range would stop growing whenever the mouse
        // crosses a glyph.
        TGanttCell* cell = As<TGanttCell>(under);
        if (auto* selector = As<TIndicatorSelector>(under))
            cell = CellOrNull(GetAbsoluteGanttRow(selector->FAbsoluteRowID), selector->FColumnID);
        if (cell) {
            if (FOptionsSelection->CellSelect())
                FSelection->SpanRangeFromStoredSelection(cell);
            else if (cell->Row())
                FSelection->SpanRangeFromStoredSelection(cell->Row());
        }
        forcePaint = true;
        break;
    }
    case omStartDragNewBar:
        ScrollTableWhilePerform(X, Y, spoXAxis);
        // Leaving the pressed row turns the new-bar drag into a range selection. MoveSelectionRect
        // makes the opposite switch when the mouse comes back to that row, so one gesture can
        // change between the two several times.
        if (FHottracked != FInitialHottracked_MouseDown
            && CanSwitchToSelectMode(FInitialHottracked_MouseDown, FHottracked, Y)) {
            FOperationMode = omSelectionRect;
        } else {
            Update_NewDraftBar(X, Y, nullptr);
            forcePaint = true;
        }
        UpdateDraftInfoPanel();
        break;
    case omStartDragNewMultiRowBar:
        ScrollTableWhilePerform(X, Y, spoXAxis);
        Update_NewDraftBar(X, Y, nullptr);
        forcePaint = true;
        break;
    case omStartDragStartConnection:
    case omStartDragEndConnection:
        ScrollTableWhilePerform(X, Y, spoAll);
        if (FDraftConnection)
            mmcCursor = FDraftConnection->Valid() ? crConnection : crConnectionInvalid;
        if (auto* from = As<TGanttBaseBar>(FInitialBar))
            MakeDraftConnection(from, As<TGanttBaseBar>(FHottracked), FConnectionFromLeft, TPoint(X, Y));
        if (auto* bar = As<TGanttBaseBar>(FHottracked))
            bar->SetHotTracked(true);
        forcePaint = true;
        break;
    case omClickEmptyPertChart:
        // With Shift the press becomes a range frame on the first move, whatever the distance.
        // Without it, the mouse must travel more than 5 pixels along either axis from a press to
        // the right of the tree, so 5 pixels are still a click and 6 start a new box.
        if (Shift.Contains(ssShift)) {
            FOperationMode = omSelectionRectPert;
        } else if (FOptionsBehavior->AddBars() && FMouseClickPt.X > GetTreeWidth()
                   && (std::abs(X - FMouseClickPt.X) > kNewBarSensitivity
                       || std::abs(Y - FMouseClickPt.Y) > kNewBarSensitivity)) {
            FOperationMode = omDragNewPertBar;
        }
        break;
    case omDragNewPertBar:
        // The box appears where the press was and stays there; the release makes it a PERT bar.
        if (!FDraftPertBar) {
            const TPoint at = ToPertCanvas(FMouseClickPt);
            CreateDraftPertBar(at.X, at.Y);
        }
        forcePaint = true;
        break;
    case omSelectionRectPert: {
        ScrollTableWhilePerform(X, Y, spoAll);
        TPertRangeSelector* frame = FPertChartView->PertSelectorRect();
        // The frame's visibility tells the first move from the later ones. The first move anchors
        // the frame at the press, and later ones change only the right and bottom edges. These may
        // come to lie left of or above the anchor, so SelectBarsFrom_FPertSelectorRect puts the
        // edges in order.
        if (!frame->Visible()) {
            const TPoint start = ToPertCanvas(FMouseClickPt);
            frame->SetLeft(start.X);
            frame->SetTop(start.Y);
            frame->SetVisible(true);
        }
        const TPoint now = ToPertCanvas(TPoint(X, Y));
        frame->SetRight(now.X);
        frame->SetBottom(now.Y);
        forcePaint = true;
        break;
    }
    case omMoveBar:
    case omResizeBarLeft:
    case omResizeBarRight: MoveBarOperation(X, forcePaint); break;
    case omMovePertBar:
        ScrollTableWhilePerform(X, Y, spoAll);
        if (auto* bar = As<TGanttBaseBar>(FInitialHottracked_MouseDown))
            FDataController->DragOpPertBars_(bar, X, Y);
        forcePaint = true;
        break;
    case omMoveBarMultiRowBar:
        ScrollTableWhilePerform(X, Y, spoAll);
        if (auto* bar = As<TGanttBaseBar>(FInitialHottracked_MouseDown))
            FDataController->DragMultiRowBarObject_(bar, X, Y);
        forcePaint = true;
        break;
    case omResizeBarMultiRowBar:
        ScrollTableWhilePerform(X, Y, spoXAxis);
        if (auto* bar = As<TGanttBaseBar>(FInitialHottracked_MouseDown))
            FDataController->ResizeMultiRowBarObject_(bar, X, Y, aBarMouseRegion);
        forcePaint = true;
        break;
    case omSelectionRect: MoveSelectionRect(X, Y, forcePaint); break;
    case omBarChangeRow:
        ScrollTableWhilePerform(X, Y, spoYAxis);
        if (auto* bar = As<TGanttBaseBar>(FInitialHottracked_MouseDown))
            FDataController->ChangeRow_(bar, Y);
        forcePaint = true;
        break;
    case omRowDrag:
        ScrollTableWhilePerform(X, Y, spoYAxis);
        if (auto* row = As<TGanttRow>(FHottracked))
            row->FRowDraggedHot = true;
        mmcCursor = crSizeWE;
        break;
    default: break;
    }

    // Compared with the object of the previous move: while the mouse travels within one object and
    // no mode forces a paint, the hint's delay keeps running and nothing is redrawn.
    const bool hotChanged = FHottracked != FLastHotTracked;
    if ((hotChanged || forcePaint) && !FTreeCellEditor_Active()) {
        FHintController->HideHint(true);
        FHintController->SetUpHint(FHottracked, hint, kHintDelay);
    }
    if (FOperationMode != omSelecting)
        FBarButtonManager->FastClose();
    // Through Update, so that an update bracket of the host holds the paint back.
    if ((hotChanged || forcePaint) && !blockPaint)
        Update();

    // Kept for the next move, which compares against it and clears its marks in ResetHotMarks. It
    // therefore has to be stored on each move, including those that skip the paint.
    FLastHotTracked = FHottracked;
    if (mmcCursor != FCursor) {
        FCursor = mmcCursor;
        setCursor(CursorFromId(FCursor));
    }
    // Taken last, after the move's own repaint, which lays out what the press will act on.
    FHottrackedPaint = FPaintCount;
}

bool TVantrel::FTreeCellEditor_Active() const
{
    // The editor may not exist yet, which counts as not active.
    return FTreeCellEditor && FTreeCellEditor->Active();
}

void TVantrel::ResetHotMarks()
{
    // The marks a move sets are all on the objects it found, so clearing the last two of them
    // clears every mark, whatever the size of the chart.
    for (TObject* object : {FLastHotTracked, FHottracked}) {
        ClearHotMark(object);
        if (auto* bar = As<TGanttBaseBar>(object)) {
            bar->SetHotCollision(false);
            bar->SetResizerArrow(0);
        }
        // A selector names its row by index and the row itself holds the hot glyph, so the mark is
        // cleared through the row. The index may lead to no row, hence the null check. The pair
        // -1, -1 means that no glyph is hot.
        if (auto* selector = As<TIndicatorSelector>(object)) {
            if (TGanttRow* row = GetAbsoluteGanttRow(selector->FAbsoluteRowID)) {
                row->FIndicatorHotDrawItem = TIndicatorHotDrawItem{-1, -1};
                row->SetHot(false);
            }
        }
        if (auto* collapser = As<TRowCollapser>(object))
            if (TGanttRow* row = GetAbsoluteGanttRow(collapser->FRowIndex))
                row->SetHot(false);
    }
    if (FHotRow) {
        FHotRow->SetHot(false);
        FHotRow->RowCollapser()->FHot = false;
        // In a row drag the dragged row keeps its highlight while the mouse passes over other
        // rows. The row that was merely the drop target of the last move loses it.
        FHotRow->FRowDraggedHot = FHotRow == FRowMouseDownObj && FOperationMode == omRowDrag;
        FHotRow = nullptr;
    }
    if (FHotColumn) {
        FHotColumn->SetHot(false);
        FHotColumn->DropDown()->FHot = false;
        FHotColumn = nullptr;
    }
    FIndicatorColumn->SetHot(false);
    FSplitter->SetHot(false);
    FSelection->FHot = false;
    // The hot rectangle belongs to the scale and not to the hovered unit, so it is cleared on
    // every scale without asking which one held it.
    for (int s = 0; s < FTimeScales->Count(); ++s)
        FTimeScales->Items(s)->SetHotTimeScaleUnitRect(TRect());
}

// Handles a move with no operation running. The blocks are mostly independent tests of the same
// hot object, and where several set the cursor the last one wins, so their order matters. In
// MouseMove, ABlockPaint outweighs both AForcePaint and a changed hot object.
void TVantrel::HoverSelecting(TShiftState Shift, int X, int Y, THintInfo& AHint, bool& AForcePaint, bool& ABlockPaint)
{
    const TPoint pt(X, Y);
    const bool extendsSelection = Shift.Contains(ssLeft) && !Shift.Contains(ssCtrl) && FOptionsSelection->MultiSelect();

    if (FHottrackedLeft)
        SetRowHotTracked(FHottracked);
    SetColHotTracked(FHottracked);
    if (FHottracked == FSplitter.get()) {
        FSplitter->SetHot(true);
        FSplitter->SetDragging(false);
        mmcCursor = crHSplit;
    }
    if (auto* connection = As<TBarConnection>(FHottracked))
        connection->SetHotTracked(true);
    if (auto* pertBar = As<TPertBar>(FHottracked))
        pertBar->SetHotTracked(true);

    if (auto* button = As<TGanttBarButton>(FHottracked)) {
        AHint.Position = TPoint(button->DrawedRect.Left, button->DrawedRect.Top + 20);
        AHint.Title = button->FHint;
        AHint.Description = button->FHintTitle;
        FBarButtonManager->SetActive();
        button->isHotTracked = true;
    }

    if (auto* unit = As<TGanttTimeScaleTimeUnit>(FHottracked); unit && unit->FTimeScale) {
        TGanttTimeScale* scale = unit->FTimeScale;
        scale->SetHotTimeScaleUnitRect(unit->Rect());
        if (scale->ShowHint()) {
            // A unit that is partly scrolled under the tree would put its hint over the tree, so
            // the hint is moved right to the chart's edge. With a unit starting at 150, a tree 200
            // wide and a splitter of 4, it appears at 204 and not at 152.
            AHint.Position = TPoint(std::max(unit->Rect().Left + 2, GetTreeWidth() + FSplitter->Width()),
                                    unit->Rect().Bottom - 2);
            scale->GetDateHint(unit->Date(), AHint.Title, AHint.RessourceICON, AHint.Description);
        }
    }

    TObject* resized = GetResizerObject(X, Y);
    // Stored on every hover, also when null. ReleaseResizing takes the object to resize from here,
    // so a stale value would resize something the mouse has left.
    FResizer->FResizerObject = resized;
    FResizer->SetDragging(false);
    if (resized) {
        // Rows change their height, so they resize vertically. Everything else that can be
        // resized, such as a column or the indicator column, changes its width.
        const bool row = As<TGanttRow>(resized) != nullptr;
        FResizer->SetResizeMode(row ? rmVertical : rmHorizontal);
        mmcCursor = row ? crVSplit : crHSplit;
    } else {
        FResizer->SetResizeMode(rmNone);
    }

    if (FHottracked == FSelection.get()) {
        FSelection->FHot = true;
        mmcCursor = crCross;
    }

    if (auto* cell = As<TGanttCell>(FHottracked)) {
        mmcCursor = crCross;
        // Moving from cell to cell changes nothing that is drawn.
        if (As<TGanttCell>(FLastHotTracked))
            ABlockPaint = true;
        if (extendsSelection)
            FSelection->SpanRangeFromStoredSelection(cell);
    }

    if (auto* bar = As<TGanttBaseBar>(FHottracked)) {
        FBarButtonManager->CreateButtonsAtBar(bar);
        bar->SetHotTracked(true);
        if (FOptionsBehavior->ModifyBars()) {
            bar->SetCursor(pt);
            // Kept in a member because the region outlives this call: MoveBarMouseDown works it
            // out again from the press point, and the resize of a multi-row bar passes it on to
            // the data controller.
            aBarMouseRegion = bar->GetRegion(pt);
            const int arrow = ResizerArrowOfRegion(aBarMouseRegion);
            if (arrow != bar->ResizerArrow())
                AForcePaint = true;
            bar->SetResizerArrow(arrow);
        }
    }

    if (As<TRowCollapser>(FHottracked))
        mmcCursor = crHandPoint;

    if (auto* selector = As<TIndicatorSelector>(FHottracked))
        HoverIndicatorSelector(selector, extendsSelection, AHint, AForcePaint);
}

void TVantrel::HoverIndicatorSelector(TIndicatorSelector* ASelector, bool AExtendsSelection, THintInfo& AHint,
                                      bool& AForcePaint)
{
    if (ASelector->FIndicatorID != FLastIndicatorId) {
        AForcePaint = true;
        FLastIndicatorId = ASelector->FIndicatorID;
    }
    TGanttRow* row = GetAbsoluteGanttRow(ASelector->FAbsoluteRowID);
    TGanttColumn* column = GetGanttColumn(ASelector->FColumnID);
    // The mark sits on the row together with the column, because the same indicator id may appear
    // in several columns of one row.
    if (row)
        row->FIndicatorHotDrawItem = TIndicatorHotDrawItem{ASelector->FIndicatorID, ASelector->FColumnID};
    if (ASelector->FGlyphShown && row && column) {
        // A host's handler that throws must not break the mouse handling: the hint is dropped.
        try {
            // The column may have an editor of another kind, or the editor may not know the id.
            // The item is then null and both texts start empty, but the host's handler is still
            // called and can supply them.
            auto* editor = dynamic_cast<TIndicatorEditorProperties*>(column->CellEditor());
            TIndicatorItem* item = editor ? editor->GetItem(ASelector->FIndicatorID) : nullptr;
            QString title = item ? item->Caption() : QString();
            QString description = item ? item->HintDescription() : QString();
            // The order of the steps sets the precedence for a note item: the row's own note
            // replaces the item's description, then the host may change either text, and the
            // built-in text steps in only if the row has no note and the description is still
            // empty.
            const bool noteItem = item && item->AutoBehaviour() == giaNote;
            if (noteItem && !row->Note().isEmpty())
                description = row->Note();
            if (OnIndicatorItemGetHint)
                OnIndicatorItemGetHint(item, row, column, title, description);
            if (noteItem && row->Note().isEmpty() && description.isEmpty())
                description = _grs_hintinfodesc.Text();
            if (!title.isEmpty() || !description.isEmpty()) {
                AHint.Position = TPoint(ASelector->FLeft, ASelector->FTop);
                AHint.Title = title;
                AHint.Description = description;
            }
        } catch (...) {
            // The whole hint is reset, not just the texts set here, so no half-filled hint can
            // reach the hint controller.
            AHint = THintInfo();
        }
    }
    if (AExtendsSelection && row) {
        if (TGanttCell* cell = CellOrNull(row, ASelector->FColumnID)) {
            FSelection->SpanRangeFromStoredSelection(cell);
            mmcCursor = crCross;
        }
    }
}

// Accepts a row or the collapser of a row. A row hit directly becomes hot itself, while a hit on
// the collapser lights only the collapser. The row is remembered in FHotRow either way, so
// ResetHotMarks can clear both marks.
void TVantrel::SetRowHotTracked(TObject* AObject)
{
    TGanttRow* row = As<TGanttRow>(AObject);
    auto* collapser = As<TRowCollapser>(AObject);
    if (collapser)
        row = GetAbsoluteGanttRow(collapser->FRowIndex);
    if (!row)
        return;
    row->FIndicatorHotDrawItem = TIndicatorHotDrawItem{-1, -1};
    row->SetHot(As<TGanttRow>(AObject) != nullptr);
    row->RowCollapser()->FHot = collapser != nullptr;
    FHotRow = row;
}

void TVantrel::SetColHotTracked(TObject* AObject)
{
    if (AObject == FIndicatorColumn.get())
        FIndicatorColumn->SetHot(true);
    TGanttColumn* column = As<TGanttColumn>(AObject);
    auto* dropDown = As<TColumnDropDown>(AObject);
    // A drop-down button makes its column hot as well, in contrast to a row's collapser, which
    // leaves its row unlit.
    if (dropDown)
        column = GetGanttColumn(dropDown->FColIndex);
    if (!column)
        return;
    column->SetHot(true);
    if (dropDown)
        dropDown->FHot = true;
    FHotColumn = column;
}

// Keeps a slightly slanted new-bar drag from turning into a range selection: a neighbouring row
// must be entered past its middle. If the pressed row has visible index 5 and row 4 is drawn from
// 100 to 120, the switch comes when Y is below 110. A row further away, or anything that is not a
// row, switches at once. The caller has already ruled out the pressed row itself.
bool TVantrel::CanSwitchToSelectMode(TObject* AInitial, TObject* AHot, int Y) const
{
    auto* initial = As<TGanttRow>(AInitial);
    auto* hot = As<TGanttRow>(AHot);
    if (!initial || !hot)
        return true;
    const TRect& rect = hot->FDrawedRectTable;
    const int middle = rect.Top + rect.Height() / 2;
    if (hot->VisibleIndex() == initial->VisibleIndex() - 1)
        return Y < middle;
    if (hot->VisibleIndex() == initial->VisibleIndex() + 1)
        return Y > middle;
    return true;
}

// Decides what a press on a row becomes. In the table part it stretches the row selection and
// stays in its mode. In the chart part it turns into a range selection or a new-bar drag.
void TVantrel::MoveRowMouseDown(TShiftState Shift, int X, int Y, THintInfo& AHint)
{
    const bool leftDown = Shift.Contains(ssLeft);
    if (leftDown)
        ScrollTableWhilePerform(X, Y, spoYAxis);
    FHottrackedLeft = true;
    FHottracked = GetObjectUnderCursor(X, Y, AHint);
    auto* row = As<TGanttRow>(FHottracked);
    if (!row)
        return;
    if (FHottrackedLeft) {
        if (FOptionsSelection->IndicatorRowQuickSelect() && leftDown && !Shift.Contains(ssCtrl)
            && FOptionsSelection->MultiSelect())
            FSelection->SpanRangeFromStoredSelection(row);
        return;
    }
    auto* pressed = As<TGanttRow>(FInitialHottracked_MouseDown);
    if (!pressed)
        return;
    // An old draft must go first: Update_NewDraftBar changes an existing draft and creates one
    // only when there is none, so a leftover would be dragged in place of a new bar in the pressed
    // row.
    ReleaseDraftBars();
    if (pressed->IsGroupRow()) {
        FOperationMode = omSelectionRect;
        return;
    }
    // A press in the table part of the row lies left of the chart: a bar dragged from there
    // would start at the chart's left edge.
    if (std::abs(X - FMouseClickPt.X) <= kNewBarSensitivity || !FOptionsBehavior->AddBars()
        || FMouseClickPt.X < GetTreeWidth() + FSplitter->Width())
        return;
    // Text and image bars get the multi-row mode, which shows no information panel and does not
    // switch to a range selection when the mouse leaves the row.
    const TCreateNewBarType type = FVantrelView->DragNewBarType();
    if (type == nbTextBar || type == nbImageBar) {
        FOperationMode = omStartDragNewMultiRowBar;
    } else {
        ShowInfoPanel(TPoint(X, Y));
        FOperationMode = omStartDragNewBar;
    }
    // The draft is created at the press point, not at the present position, so the pixels spent on
    // passing the threshold are not lost. Later moves pass no row and only shift the draft's end.
    Update_NewDraftBar(FMouseClickPt.X, FMouseClickPt.Y, pressed);
}

// Turns a press on a bar into one of three operations, tried in this order: a move along X, a
// resize from an edge, a change of row. Until one of them is chosen the mode stays omBarMouseDown,
// and a release is then a plain click.
void TVantrel::MoveBarMouseDown(TShiftState Shift, int X, int Y, THintInfo& AHint)
{
    if (Shift.Contains(ssLeft))
        ScrollTableWhilePerform(X, Y, spoYAxis);
    FHottracked = GetObjectUnderCursor(X, Y, AHint);
    auto* bar = As<TGanttBaseBar>(FInitialHottracked_MouseDown);
    if (!bar)
        return;
    // Region, date and PERT position are taken from the press point. The mouse may have left the
    // bar by now, and the part that was grabbed decides what the drag does.
    aBarMouseRegion = bar->GetRegion(FMouseClickPt);
    FInitDragStartDate = FVantrelView->GetDateAbs(FMouseClickPt.X);
    FInitPertDragPosition = ToPertCanvas(FMouseClickPt);
    const bool modify = FOptionsBehavior->ModifyBars();

    // One move starts at most one operation: a second one would push an undo entry for nothing
    // and replace the op bars the first one made.
    const int sensitivity = bar->AllowMultiRow() ? 0 : kMoveSensitivity;
    // With a press at X 100, an ordinary bar starts to move at 103 or 97, while a bar that may
    // span rows starts with the first pixel. A purely vertical drag does not pass this test and
    // can go on to become a change of row.
    if (aBarMouseRegion == bmrInner && std::abs(X - FMouseClickPt.X) > sensitivity && modify) {
        // The undo entry waits for the release: until then only the copies move.
        if (FireBeforeBarEvent(OnBeforeBarMove, bar)) {
            if (As<TPertBar>(bar)) {
                FOperationMode = omMovePertBar;
            } else if (btNonScheduleBars.Contains(bar->BarType())) {
                FOperationMode = omMoveBarMultiRowBar;
            } else {
                ShowInfoPanel(TPoint(X, Y));
                FOperationMode = omMoveBar;
            }
            // Called after the mode is set, because CreateOp reads it to decide whether the bars
            // below a pressed summary bar take part.
            CreateOp();
        }
        return;
    }

    if (bar->AllowResize() && modify) {
        TOperationMode mode = omBarMouseDown;
        // A bar that may span rows can be resized from every region except the inner and the outer
        // one, and aBarMouseRegion tells the controller which was grabbed. Other bars have only a
        // left and a right edge.
        if (bar->AllowMultiRow()) {
            if (aBarMouseRegion != bmrInner && aBarMouseRegion != bmrOuter)
                mode = omResizeBarMultiRowBar;
        } else if (aBarMouseRegion == bmrLeft) {
            mode = omResizeBarLeft;
        } else if (aBarMouseRegion == bmrRight) {
            mode = omResizeBarRight;
        }
        if (mode != omBarMouseDown) {
            if (FireBeforeBarEvent(OnBeforeBarResize, bar)) {
                if (mode != omResizeBarMultiRowBar)
                    ShowInfoPanel(TPoint(X, Y));
                FOperationMode = mode;
                CreateOp();
            }
            return;
        }
    }

    auto* hotRow = As<TGanttRow>(FHottracked);
    if (hotRow && hotRow != FInitialHottracked_MouseDown && modify && bar->Row() && hotRow->ID() != bar->Row()->ID()) {
        FInitialBar = bar;
        // Only a schedule bar of the Gantt chart can change rows: the copy a PERT bar or any
        // other kind would need does not exist, and the release would lose the bar.
        const bool canChangeRow = FGraphType == gtGantt && btScheduleBars.Contains(bar->BarType())
                                  && bar->AllowVerticalDrag() && !bar->AllowMultiRow() && !bar->Locked();
        if (!canChangeRow)
            return;
        if (!FireBeforeBarEvent(OnBeforeBarChangeRow, bar)) {
            // Without a pressed object, the moves that follow find no bar to work on, so the host
            // is not asked again during the same gesture.
            FInitialHottracked_MouseDown = nullptr;
            return;
        }
        // The pair -1, -1 stands for no stored position. A position is kept only if this bar is
        // the row's single schedule bar and the row has a PERT box: with two schedule bars in the
        // row, one stays behind and nothing is stored.
        FStoreBarChangeRowPertRowPos = TPoint(-1, -1);
        TGanttRow* from = bar->Row();
        if (from->PertBar() && CountScheduleBars(from) == 1)
            FStoreBarChangeRowPertRowPos = TPoint(from->PertBar()->X(), from->PertBar()->Y());
        FOperationMode = omBarChangeRow;
        SetCollisionFlagOnBars_Current(bar);
        FDataController->CreateOpConnections();
        for (TGanttRow* row : AbsoluteRows())
            row->CreateOpBar_IFEQUAL(bar);
    }
}

// Asks the host whether an operation may start. Without a handler the answer is yes. A refusal
// also ends the press by returning to omSelecting, so the caller must not set its own mode before
// it has the answer.
bool TVantrel::FireBeforeBarEvent(const TBaseBarCancelEvent& AEvent, TGanttBaseBar* ABar)
{
    bool cancel = false;
    if (AEvent)
        AEvent(ABar, cancel);
    if (cancel)
        FOperationMode = omSelecting;
    return !cancel;
}

int TVantrel::CountScheduleBars(const TGanttRow* ARow)
{
    return static_cast<int>(std::count_if(ARow->Bars().begin(), ARow->Bars().end(), [](const TGanttBaseBar* bar) {
        return btScheduleBars.Contains(bar->BarType());
    }));
}

// Shared step of the horizontal drags of schedule bars. Only the operation copies are changed
// here, and the real bars stay as they are until ReleaseBarOperation adopts the copies.
void TVantrel::MoveBarOperation(int X, bool& AForcePaint)
{
    auto* bar = As<TGanttBaseBar>(FInitialHottracked_MouseDown);
    if (!bar)
        return;
    if (FOperationMode == omMoveBar) {
        mmcCursor = bar->Locked() ? crDragBarInvalid : crDragBar;
        ScrollTableWhilePerform(X, FMouseClickPt.Y, spoXAxis);
        FDataController->DragOpBars_(bar, X);
    } else {
        mmcCursor = crSizeWE;
        ScrollTableWhilePerform(X, FMouseClickPt.Y, spoXAxis);
        FDataController->ResizeBars_(bar, X, FOperationMode == omResizeBarLeft);
    }
    // The panel shows where the drag step just put the bar, not where the last one left it.
    FTempBar = GetOpBarByGUID(bar->GUID());
    // There may be no copy with this GUID. The panel then keeps its old text, but the repaint is
    // still requested.
    if (FTempBar) {
        const QString caption = FOperationMode == omMoveBar        ? _grs_movetask.Text()
                                : FOperationMode == omResizeBarLeft ? _grs_RescheduleStart.Text()
                                                                    : _grs_RescheduleFinish.Text();
        UpdateInfoPanel(caption, FTempBar->StartDate(), FTempBar->EndDate(), FTempBar->GetEffectiveDuration(),
                        QString(), QStringLiteral("ESCAPE"));
    }
    AForcePaint = true;
}

void TVantrel::MoveSelectionRect(int X, int Y, bool& AForcePaint)
{
    mmcCursor = crCross;
    HideInfoPanel();
    if (FHottracked != FInitialHottracked_MouseDown) {
        ScrollTableWhilePerform(X, Y, spoAll);
        // The drafts are hidden and not freed. If the mouse returns to the pressed row, the mode
        // goes back to omStartDragNewBar, and Update_NewDraftBar shows the same draft again with
        // its original start.
        HideDraftBars();
        if (auto* row = As<TGanttRow>(FHottracked)) {
            TGanttRangeSelector* frame = FVantrelView->GanttSelectorRect();
            // Only the end row and end date are set here; the start must already be in the frame.
            // The end may lie above or before the start, which SelectBarsFrom_FGanttSelectorRect
            // allows for.
            frame->SetEndRow(row->AbsoluteIndex());
            frame->SetEndDate(FVantrelView->GetDateAbs(X));
            frame->SetVisible(true);
            AForcePaint = true;
        }
    }
    else if (FOptionsBehavior->AddBars() && As<TGanttRow>(FHottracked)) {
        FOperationMode = omStartDragNewBar;
    }
    if (OnSelectionChanged)
        OnSelectionChanged(this, FSelection->SelectedCells(), FSelection->SelectedRows());
}

TPoint TVantrel::ToPertCanvas(TPoint APoint) const
{
    // Turns a point of the control into a point of the scrolled PERT canvas: the scroll offset is
    // added and what lies left of or above the chart is taken off. For X 500, an offset of 100, a
    // tree of 200 and a splitter of 4, the result is 396.
    return TPoint(APoint.X + FLeftPertPos - GetTreeWidth() - FSplitter->Width(),
                  APoint.Y + FTopPertPos - GetHeaderHeight());
}

// ---------------------------------------------------------------------------------------------
// Auto-scroll

void TVantrel::ScrollTreeWhilePerform(int X, int Y, TScrollPerformOptions AOptions)
{
    // One call makes one step per axis, and the bands are 20 pixels wide: at a height of 600, Y
    // above 580 scrolls down and Y below 20 scrolls up. In a control so low that the bands
    // overlap, the lower one wins because it is tested first.
    if (AOptions == spoYAxis || AOptions == spoAll) {
        if (Y > height() - kAutoScrollBand)
            StepScrollBar(FVerticalScrollBar, 1);
        else if (Y < kAutoScrollBand)
            StepScrollBar(FVerticalScrollBar, -1);
    }
    if (AOptions == spoXAxis || AOptions == spoAll) {
        // The right band ends at the tree's edge and not at the control's, since this variant
        // scrolls the columns inside the tree. ScrollTableWhilePerform does the same for the chart
        // beside it.
        if (X > GetTreeWidth() - kAutoScrollBand)
            StepScrollBar(FTreeScrollBar, 1);
        else if (X < kAutoScrollBand)
            StepScrollBar(FTreeScrollBar, -1);
    }
}

void TVantrel::ScrollTableWhilePerform(int X, int Y, TScrollPerformOptions AOptions)
{
    const bool vertical = AOptions == spoYAxis || AOptions == spoAll;
    const bool horizontal = AOptions == spoXAxis || AOptions == spoAll;
    const bool pert = FGraphType == gtPert;
    if (vertical) {
        TGanttScrollBar* bar = pert ? FPertVertScrollBar : FVerticalScrollBar;
        // The PERT bars move by their large change, the Gantt bars by 1. The tree's rows share the
        // Gantt chart's vertical bar, so both scroll together.
        const int step = pert ? bar->LargeChange() : 1;
        if (Y > height() - kAutoScrollBand)
            StepScrollBar(bar, step);
        else if (Y < kAutoScrollBand)
            StepScrollBar(bar, -step);
    }
    if (horizontal) {
        TGanttScrollBar* bar = pert ? FPertHorzScrollBar : FGanttScrollBar;
        const int step = pert ? bar->LargeChange() : 1;
        if (X > width() - kAutoScrollBand)
            StepScrollBar(bar, step);
        else if (X < GetTreeWidth() + kAutoScrollBand)
            StepScrollBar(bar, -step);
    }
}

// ---------------------------------------------------------------------------------------------
// Operation copies

void TVantrel::CreateOp()
{
    // Each row gets its copies before the marking starts, because the later steps look up copies
    // in other rows by GUID, by parent or by link. In a single combined pass they would miss the
    // rows not yet reached.
    for (TGanttRow* row : AbsoluteRows())
        row->CreateOpBars();
    FDataController->CreateOpConnections();

    for (TGanttRow* row : AbsoluteRows()) {
        bool anyActive = false;
        for (TGanttBaseBar* op : row->OpBars()) {
            op->SetOpActiveConn(false);
            op->SetOpActiveSumBar(false);
            // Only copies of selected bars are active at first. The steps below bring in further
            // bars, some as active and some merely as linked.
            op->SetOpActive(op->Selected());
            anyActive = anyActive || op->OpActive();
        }
        if (anyActive) {
            // Climbs to the topmost parent, as a moved bar can shift the span of every summary
            // above it. A parent without a summary copy is skipped and the climb goes on. The
            // start and end at this moment are stored with each summary copy as its values before
            // the drag.
            for (TGanttRow* parent = row->Parent(); parent; parent = parent->Parent()) {
                if (TGanttSummaryBar* summary = parent->GetOpSummaryBar()) {
                    summary->SetOpActive(true);
                    summary->SetSelected(true);
                    summary->SetOpStart(summary->StartDate());
                    summary->SetOpEnd(summary->EndDate());
                }
            }
        }
        if (row->PertOpBar() && row->PertBar())
            row->PertOpBar()->SetOpActive(row->PertBar()->Selected());
    }

    auto* pressed = As<TGanttBaseBar>(FInitialHottracked_MouseDown);
    if (pressed && pressed->BarType() == btSummaryBar && pressed->Row()
        && (FOperationMode == omMoveBar || FOperationMode == omResizeBarLeft || FOperationMode == omResizeBarRight)) {
        // Dragging a summary bar takes along the schedule bars of all rows below it, at any depth,
        // even if they were not selected. The test on the mode keeps this out of PERT drags, where
        // only the boxes move.
        HasChildRowsBars(pressed->Row(), [](TGanttRow* child) {
            for (TGanttBaseBar* op : child->OpBars()) {
                if (btScheduleBars.Contains(op->BarType())) {
                    op->SetSelected(true);
                    op->SetOpActive(true);
                }
            }
        });
    }

    for (const auto& connection : FDataController->Connections()) {
        // Both ends of every connection are marked, whether or not they are selected. A GUID
        // without a copy is passed over.
        for (const QUuid& guid : {connection->BarFromGUID(), connection->BarToGUID()})
            if (TGanttBaseBar* op = GetOpBarByGUID(guid))
                op->SetOpActiveConn(true);
    }

    auto markChildrenOfSummary = [](TGanttBaseBar* ASummary) {
        if (!ASummary->Row())
            return;
        HasChildRowsBars(ASummary->Row(), [](TGanttRow* child) {
            for (TGanttBaseBar* op : child->OpBars())
                if (btScheduleBars.Contains(op->BarType()))
                    op->SetShowAsChildOfSummary(true);
        });
    };
    for (TGanttRow* row : AbsoluteRows()) {
        for (TGanttBaseBar* op : row->OpBars()) {
            if (!op->Selected())
                continue;
            // A linked summary bar stands for the rows below it, so their schedule bars are marked
            // along with it. Successors are marked whatever their type, but among the predecessors
            // only the summary bars are handled here.
            for (TGanttBaseBar* predecessor : FDataController->GetLinkedBars(op, false)) {
                if (predecessor->BarType() != btSummaryBar)
                    continue;
                predecessor->SetOpActiveConn(true);
                markChildrenOfSummary(predecessor);
            }
            for (TGanttBaseBar* successor : FDataController->GetLinkedBars(op, true)) {
                successor->SetOpActiveConn(true);
                if (successor->BarType() == btSummaryBar)
                    markChildrenOfSummary(successor);
            }
        }
    }
    SetCollisionFlagOnBars_Selected();
}

// Sets the flag on every real bar in both directions, so nothing is left over from an earlier
// operation. Bars that are selected or linked into the operation are left out of the collision
// test. The two methods below work the same way with a different choice of bars.
void TVantrel::SetCollisionFlagOnBars_Selected()
{
    for (TGanttRow* row : AbsoluteRows())
        for (TGanttBaseBar* bar : row->Bars())
            bar->SetCheckCollision(!(bar->Selected() || bar->OpActiveConn()));
}

void TVantrel::SetCollisionFlagOnBars_Row(TGanttRow* ARow)
{
    // Only bars in the row of the new draft can be hit by it, so the test is switched off for
    // those of the other rows.
    for (TGanttRow* row : AbsoluteRows())
        for (TGanttBaseBar* bar : row->Bars())
            bar->SetCheckCollision(row == ARow);
}

void TVantrel::SetCollisionFlagOnBars_Current(TGanttBaseBar* ABar)
{
    // A bar that changes rows is tested against all others but not against itself, since its real
    // bar still stands in the old row during the drag.
    for (TGanttRow* row : AbsoluteRows())
        for (TGanttBaseBar* bar : row->Bars())
            bar->SetCheckCollision(bar != ABar);
}

// ---------------------------------------------------------------------------------------------
// The release

void TVantrel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    mmcCursor = crDefault;
    if (FCursor != crDefault) {
        FCursor = crDefault;
        setCursor(CursorFromId(FCursor));
    }
    if (ScreenCursor() != crDefault)
        SetScreenCursor(crDefault);
    const bool left = Button == mbLeft;
    FVantrelView->GanttSelectorRect()->SetVisible(false);
    // Saved before the member is cleared, because the change of row still needs the pressed bar.
    // The member is cleared for all modes here, so no branch below has to do it.
    TObject* pressed = FInitialHottracked_MouseDown;
    FInitialHottracked_MouseDown = nullptr;
    // A hint taken during a drag describes the objects as they were before the release.
    if (ChangesObjectsAtRelease(FOperationMode))
        FHintController->WithdrawHint(false);

    // Each branch commits its own mode and returns to omSelecting; an unfinished connection is the
    // exception. What the modes have in common, such as dropping the copies, the panel and the
    // drafts, follows after the switch, so a branch must adopt what it wants to keep before it
    // ends.
    switch (FOperationMode) {
    case omSplitterMoving: {
        // The position is read before EndDrag closes the drag, and clamped against the width at
        // this moment.
        const int position = std::clamp(FSplitter->HorzDragPosition(), 0, std::max(0, width() - 25));
        FSplitter->EndDrag();
        FOperationMode = omSelecting;
        SetTreeWidth(position);
        if (OnSplitterMoved)
            OnSplitterMoved(FSplitter.get());
        SetViewModified(FSplitter.get(), _grs_splittermoved.Text());
        break;
    }
    case omResizing: ReleaseResizing(X, Y); break;
    case omCellMouseDown:
    case omColumnMouseDown:
    case omRowMouseDown:
    case omColumnDropDown:
    case omClickEmptyPertChart: FOperationMode = omSelecting; break;
    case omBarMouseDown: ReleaseBarClick(left, Shift); break;
    case omRangePickerMove:
        // Filling needs exactly one target range, which is filled from the range stored when the
        // selection began. With several ranges there would be no single target, and nothing is
        // filled.
        if (isEnabled() && FOptionsBehavior->AutoFillCells() && FSelection->SelectedRanges.size() == 1)
            FGanttRangeAutoFill->AutoFill(FSelection->StoreSelectionRange, FSelection->SelectedRanges.front());
        FOperationMode = omSelecting;
        break;
    case omStartDragNewBar:
    case omStartDragNewMultiRowBar: {
        FOperationMode = omSelecting;
        // Over a group row the panel says that no bar can be made there: none is.
        auto* hotRow = As<TGanttRow>(FHottracked);
        if (!(hotRow && hotRow->IsGroupRow()))
            CreateNewFromDraftBar();
        ReleaseDraftBars();
        const TCreateNewBarType type = FVantrelView->DragNewBarType();
        // Text and image bars are chosen for one drag only: afterwards the type falls back to the
        // task bar. The other types stay selected for the next drag.
        if (type == nbTextBar || type == nbImageBar)
            FVantrelView->SetDragNewBarType(nbTaskBar);
        break;
    }
    case omDragNewPertBar:
        FOperationMode = omSelecting;
        CreateNewFromDraftBar();
        ReleaseDraftBars();
        break;
    case omStartDragStartConnection:
    case omStartDragEndConnection:
        // A link that is not valid yet stays: a later press completes or drops it.
        if (FDraftConnection && FDraftConnection->Valid()) {
            // If the press was on a bar button, the object for the mouse-up events is dropped
            // before the link is accepted, so FireMouseUpEvents does not touch it afterwards.
            if (As<TGanttBarButton>(FMouseUpEventObject))
                FMouseUpEventObject = nullptr;
            FOperationMode = omSelecting;
            AcceptDraftConnection();
            ReleaseDraftConnection();
        }
        break;
    case omSelectionRectPert:
        // Hiding the frame leaves its coordinates in place, and the selection on the next line
        // still reads them. The Gantt frame, hidden at the top of this method, is used in the same
        // way.
        FPertChartView->PertSelectorRect()->SetVisible(false);
        SelectBarsFrom_FPertSelectorRect();
        FOperationMode = omSelecting;
        break;
    case omMoveBar:
    case omMovePertBar:
    case omResizeBarLeft:
    case omResizeBarRight:
    case omResizeBarMultiRowBar:
    case omMoveBarMultiRowBar: ReleaseBarOperation(left); break;
    case omSelectionRect:
        SelectBarsFrom_FGanttSelectorRect();
        FClearBarSelectionOnRightClick = false;
        FOperationMode = omSelecting;
        if (OnSelectionChanged)
            OnSelectionChanged(this, FSelection->SelectedCells(), FSelection->SelectedRows());
        break;
    case omBarChangeRow: ReleaseBarChangeRow(left, As<TGanttBaseBar>(pressed)); break;
    case omRowDrag: {
        FOperationMode = omSelecting;
        TGanttRow* from = FRowMouseDownObj;
        if (from)
            from->FRowDraggedHot = false;
        if (auto* to = As<TGanttRow>(FHottracked); to && from) {
            to->FRowDraggedHot = false;
            // The dragged row goes behind the one it is dropped on: a drop on the row with index 3
            // passes 4. A release over anything that is not a row moves nothing.
            FDataController->DragRow_(from->AbsoluteIndex(), to->AbsoluteIndex() + 1);
        }
        break;
    }
    default: FOperationMode = omSelecting; break;
    }

    // This runs for every mode. Copies that a branch has not adopted are thrown away here, which
    // is all that cancelling a drag with another button takes.
    FDataController->ReleaseOpCopies();
    HideInfoPanel();
    ReleaseDraftBars();
    // The host's mouse-up handlers come after the commit and the clean-up, so they see the final
    // bars and no leftover copies or drafts.
    FireMouseUpEvents(Button, Shift, X, Y);
    Update();
}

void TVantrel::ReleaseResizing(int X, int Y)
{
    TObject* resized = FResizer->FResizerObject;
    bool changed = false;
    // Any difference from the press point counts as a drag. The position is set once more, because
    // the release may come at a point for which no move was reported.
    if (resized && TPoint(X, Y) != FMouseClickPt) {
        FResizer->SetPos(TPoint(X, Y));
        FResizer->UpdateResizedObject();
        changed = true;
    }
    // A press on a border without a drag changed nothing and reports nothing.
    if (changed) {
        if (auto* column = As<TGanttColumn>(resized)) {
            if (OnColumnResized)
                OnColumnResized(column);
            SetModified(column, _grs_columnwidth.Text());
        } else if (resized == FIndicatorColumn.get()) {
            if (OnIndicatorColumnResized)
                OnIndicatorColumnResized(resized);
            SetModified(resized, _grs_columnwidth.Text());
        } else if (As<TGanttRow>(resized)) {
            SetModified(resized, _grs_rowheight.Text());
        }
    }
    // Reset only after the reports, and also when nothing was dragged, so the resizer does not
    // keep an object beyond the gesture.
    FResizer->Reset();
    FOperationMode = omSelecting;
}

void TVantrel::ReleaseBarClick(bool ALeft, TShiftState Shift)
{
    // A click selects the bar under the mouse at the release. Without Shift it replaces the
    // selection of bars and rows, with Shift it adds to both. FClearBarSelectionOnRightClick
    // records which of the two it was.
    FOperationMode = omSelecting;
    auto* bar = As<TGanttBaseBar>(FHottracked);
    if (!bar || !ALeft)
        return;
    const bool shift = Shift.Contains(ssShift);
    if (!shift)
        DeselectAllBars(true);
    bar->SetSelected(true);
    bar->SetSelectedDR(true);
    TGanttRow* row = bar->Row();
    if (!row)
        return;
    if (shift) {
        FSelection->SelectRow(row->VisibleIndex(), omAddToSelection);
        FClearBarSelectionOnRightClick = false;
    } else {
        FSelection->SelectRow(row->VisibleIndex());
        FClearBarSelectionOnRightClick = true;
    }
}

void TVantrel::ReleaseBarOperation(bool ALeft)
{
    // The mode is saved and reset first, so the host's handlers called below find the control idle
    // and may start something new.
    const TOperationMode mode = FOperationMode;
    FOperationMode = omSelecting;
    // A release by another button throws the copies away: the bar did not move, so nothing is
    // reported as moved. Copies that end where their bars are change nothing either: such a
    // gesture, like one cancelled by Escape, leaves no undo entry and no report.
    const TGanttRowList& rows = AbsoluteRows();
    const bool changes = std::any_of(rows.begin(), rows.end(), CopiesDifferFromBars);
    if (!ALeft || !changes)
        return;
    const bool moved = mode == omMoveBar || mode == omMovePertBar || mode == omMoveBarMultiRowBar;
    // The real bars are still as they were when the drag began.
    FUndoRedoStack->PushUndo(moved ? _grs_movebar.Text() : _grs_resizebar.Text());
    for (TGanttRow* row : rows)
        row->AdoptOpBars();
    // Moving a bar of a non-schedule type changes no task dates, so neither the summary bars nor
    // the critical path need to be worked out again.
    if (mode != omMoveBarMultiRowBar) {
        FDataController->RebuildSummaryBars();
        FDataController->RefreshCriticalPath();
    }
    // Found again by GUID because the adoption may have replaced the bar object, in which case an
    // older pointer would no longer be valid.
    FBarForEvent = GetBarByGUID(FBarForEventGUID);
    if (!FBarForEvent)
        return;
    if (moved) {
        if (OnAfterBarMove)
            OnAfterBarMove(FBarForEvent);
        SetModified(FBarForEvent, _grs_movebar.Text());
    } else {
        if (OnAfterBarResize)
            OnAfterBarResize(FBarForEvent);
        SetModified(FBarForEvent, _grs_resizebar.Text());
    }
}

void TVantrel::ReleaseBarChangeRow(bool ALeft, TGanttBaseBar* APressed)
{
    FOperationMode = omSelecting;
    if (!ALeft || !APressed)
        return;
    const QUuid guid = APressed->GUID();
    // The drag has placed the copy in the row under the mouse, so the copy's row is the target.
    // The real bar still sits in its old row and has the same GUID.
    TGanttBaseBar* op = GetOpBarByGUID(guid);
    TGanttRow* target = op ? op->Row() : nullptr;
    // The copy that stayed in its own row changes nothing.
    if (!target || target == APressed->Row())
        return;
    FUndoRedoStack->PushUndo(_grs_movebar.Text());
    // Adding the new bar and removing the old one must form a single undo step: with the stack
    // blocked after the push above, they make no entries of their own. The value returned here
    // goes back to EndBlockUndo at the end, so an outer block remains in force.
    const bool blocked = FUndoRedoStack->BlockUndo();
    FBarForEventCreateOpBar = nullptr;
    target->CreateNewFromOpBar();
    TGanttBaseBar* created = nullptr;
    // For a moment two bars carry the same GUID, the old one and its replacement. The pointer
    // comparison makes sure that the old one is not mistaken for the new.
    for (TGanttBaseBar* bar : target->Bars())
        if (bar != APressed && bar->GUID() == guid)
            created = bar;
    if (created) {
        // Removed only once its replacement exists, so that a refused add loses no bar.
        const bool silenced = FDataController->EventsSilenced();
        // The removal is a technical step of the move, so the host gets no event for it. Events
        // are switched on again only if they were on before, which lets an outer silence last.
        FDataController->events_silence();
        FDataController->RemoveBar(APressed, true);
        FDataController->InvalidConnectionCheckAfterbarChangeRow(guid);
        if (!silenced)
            FDataController->events_loud();
        FDataController->ReBuildPertConnections();
        FDataController->RebuildSummaryBars();
        // Looked up again, since rebuilding the connections and summaries may have changed the
        // row's bars. The old bar is removed by now, so the GUID is unique again.
        created = GetBarByGUID(guid);
    }
    if (OnAfterBarChangeRow)
        OnAfterBarChangeRow(created);
    FUndoRedoStack->EndBlockUndo(blocked);
}

// At most one handler runs. A handler that is not set makes its test fail, and the next kind is
// tried, which simply does not match an object of another kind.
void TVantrel::FireMouseUpEvents(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TObject* object = FMouseUpEventObject;
    if (!object)
        return;
    if (As<TGanttColumn>(object) && OnColumnHeaderMouseUp)
        OnColumnHeaderMouseUp(object, Button, Shift, X, Y);
    else if (As<TGanttBaseBar>(object) && OnBarMouseUp)
        OnBarMouseUp(object, Button, Shift, X, Y);
    else if (As<TGanttCell>(object) && OnCellMouseUp)
        OnCellMouseUp(object, Button, Shift, X, Y);
}

// ---------------------------------------------------------------------------------------------
// New bars dragged out of a row

namespace {

// Only the combined type depends on where in the row the press was: inside the progress band it
// gives a progress bar, elsewhere a task bar. Types not listed also become task bars.
TGanttBarType DraftBarType(TCreateNewBarType AType, bool AInProgressBand)
{
    switch (AType) {
    case nbProgressBar: return btProgressBar;
    case nbMileStoneBar: return btMileStoneBar;
    case nbTextBar: return btTextBar;
    case nbImageBar: return btImageBar;
    case nbTaskBarOrProgressBar: return AInProgressBand ? btProgressBar : btTaskBar;
    default: return btTaskBar;
    }
}

bool MovesInCalendarTime(TGanttBarType AType)
{
    // These two types keep the exact date under the mouse. The dates of the others are first
    // passed through the controller's GetSSDate and GetESDate. CreateNewFromDraftBar also uses
    // this test to keep the height and offset from the drag.
    return AType == btTextBar || AType == btImageBar;
}

} // namespace

// Works in two phases. The first call names a row and creates the draft there, with start and end
// at the same point. Later calls pass null and change only the end. A null row without a draft
// does nothing.
void TVantrel::Update_NewDraftBar(int X, int Y, TGanttRow* ARow)
{
    const TDateTime date = FVantrelView->GetDateAbs(X);
    if (!FDraftBars.empty()) {
        TDraftGanttBar* draft = FDraftBars.front().get();
        const bool exact = MovesInCalendarTime(draft->BarType());
        draft->SetEndDate(exact ? date : FDataController->GetESDate(date));
        draft->SetVisible(true);
        if (TGanttRow* row = draft->Row()) {
            // Dragged leftwards the end lies before the start; the test needs them in order.
            std::vector<TGanttBaseBar*> hits;
            const TDateTime from = std::min(draft->StartDate(), draft->EndDate());
            const TDateTime to = std::max(draft->StartDate(), draft->EndDate());
            // A collision is only recorded here and the drag goes on. It shows as an error in the
            // panel, and CreateNewFromDraftBar leaves out a draft that still collides at the
            // release.
            draft->SetCollision(row->CollisionInTimeRange_BAR(from, to, hits, nullptr, draft->BarType()));
        }
        if (draft->AllowMultiRow())
            draft->CalculateHeight(Y);
        return;
    }
    if (!ARow)
        return;
    int bandTop = ARow->FDrawedRectTable.Top;
    int bandBottom = ARow->FDrawedRectTable.Bottom;
    const bool inProgressBand = FVantrelView->ProgressBarView()->HitTestProgress(Y, bandTop, bandBottom);
    const TGanttBarType type = DraftBarType(FVantrelView->DragNewBarType(), inProgressBand);
    const bool exact = MovesInCalendarTime(type);
    // One date under the mouse can give two different values, because the start goes through
    // GetSSDate and the end through GetESDate.
    auto draft = std::make_unique<TDraftGanttBar>(ARow, exact ? date : FDataController->GetSSDate(date),
                                                  exact ? date : FDataController->GetESDate(date));
    draft->SetBarType(type);
    if (exact)
        draft->GetVerticalRowOffset(Y);
    FDraftBars.push_back(std::move(draft));
    // Needed before the next move tests the draft for collisions, as the flags may still be those
    // of an earlier operation.
    SetCollisionFlagOnBars_Row(ARow);
}

void TVantrel::UpdateDraftInfoPanel()
{
    if (!FDraftBars.empty()) {
        const TDraftGanttBar* draft = FDraftBars.front().get();
        UpdateInfoPanel(_grs_create_new_task.Text(), draft->StartDate(), draft->EndDate(),
                        draft->EffectiveDuration(), QString(), QStringLiteral("ESCAPE"));
        if (draft->Collision() && draft->Row())
            UpdateInfoPanelErr(true, FormatRessource(_grs_cannotcreatetask, draft->Row()->Number()));
    }
    // Comes last so that it replaces the draft's text: over a group row no bar can be made, and
    // MouseUp tests the same condition before it creates one. The panel moves to the press point,
    // and the screen cursor stays changed until the release resets it.
    if (auto* row = As<TGanttRow>(FHottracked); row && row->IsGroupRow()) {
        SetScreenCursor(crNo);
        ShowInfoPanel(FMouseClickPt);
        UpdateInfoPanel(QStringLiteral("Information"), _grs_nobaronsummrow.Text(), QStringLiteral("Smallhint"),
                        QString());
    }
}

void TVantrel::CreateNewFromDraftBar()
{
    // The adds run host events, which may cancel the operation and free the drafts: work on
    // what the drafts hold, taken first.
    struct Draft {
        TGanttRow* row;
        TGanttBarType type;
        TDateTime start;
        TDateTime end;
        int height;
        int offset;
    };
    std::vector<Draft> drafts;
    for (const auto& draft : FDraftBars) {
        // A draft without a row or with a collision is dropped silently; the panel has already
        // given the reason during the drag.
        if (!draft->Row() || draft->Collision())
            continue;
        drafts.push_back(Draft{draft->Row(), draft->BarType(), draft->StartDate(), draft->EndDate(),
                               draft->Height(), draft->VerticalRowOffset()});
    }
    for (const Draft& d : drafts) {
        TGanttBaseBar* bar = nullptr;
        const TGanttDefaultBarOptions* options = nullptr;
        switch (d.type) {
        case btProgressBar:
            bar = FDataController->AddProgressBar(d.start, d.end, d.row);
            options = FOptionsView->DefaultProgressBarOptions();
            break;
        case btMileStoneBar:
            bar = FDataController->AddMileStoneBar(d.start, d.end, d.row);
            options = FOptionsView->DefaultMileStoneBarOptions();
            break;
        case btTextBar:
            bar = FDataController->AddTextBar(d.start, d.end, d.row);
            options = FOptionsView->DefaultTextBarOptions();
            break;
        case btImageBar:
            bar = FDataController->AddImageBar(d.start, d.end, d.row);
            options = FOptionsView->DefaultImageBarOptions();
            break;
        default:
            bar = FDataController->AddTaskBar(d.start, d.end, d.row);
            options = FOptionsView->DefaultTaskBarOptions();
            break;
        }
        // A cancelled add gives no bar: nothing to dress and nothing to report.
        if (!bar)
            continue;
        // The defaults are applied before the size from the drag, because they could otherwise
        // overwrite the height and offset the user has just drawn.
        ApplyDefaultBarOptions(bar, options);
        if (MovesInCalendarTime(d.type)) {
            bar->SetHeight(d.height);
            bar->SetVerticalRowOffset(d.offset);
        }
        if (OnAfterDragNewBar)
            OnAfterDragNewBar(bar);
    }

    // The PERT box is handled separately from the drafts above. This test also covers the case
    // that an event of the adds has freed the draft in the meantime.
    if (!FDraftPertBar || !FDraftPertBar->Row())
        return;
    // Taken before the add, whose events may free the draft.
    TGanttRow* row = FDraftPertBar->Row();
    const TPertBarType type = FDraftPertBar->PertBarType();
    const TPoint at(FDraftPertBar->X(), FDraftPertBar->Y());
    const int width = FDraftPertBar->Width();
    const int height = FDraftPertBar->Height();
    TPertBar* pert = row->CreatePertBar();
    // A cancelled add gives no box: nothing to place and nothing to report.
    if (!pert)
        return;
    pert->SetPertBarType(type);
    pert->SetX(at.X);
    pert->SetY(at.Y);
    pert->SetWidth(width);
    pert->SetHeight(height);
    if (OnAfterDragNewBar)
        OnAfterDragNewBar(pert);
}

void TVantrel::ReleaseDraftBars()
{
    FDraftBars.clear();
    FDraftPertBar.reset();
}

// Puts the box into the first row that has none. If all rows are taken, a new row is added,
// provided the chart allows it. Otherwise no draft is made, and omDragNewPertBar tries again on
// its next move.
void TVantrel::CreateDraftPertBar(int X, int Y)
{
    TGanttRow* target = nullptr;
    for (TGanttRow* row : AbsoluteRows()) {
        if (!row->PertBar()) {
            target = row;
            break;
        }
    }
    if (!target && FPertChartView->AutoCreateNewRow()) {
        const TGanttRowList& rows = AbsoluteRows();
        // The last row is fetched before the add, since afterwards the last row could be the new
        // one and it would copy its look from itself. In an empty chart there is no model, and the
        // new row keeps its defaults.
        TGanttRow* above = rows.Count() > 0 ? rows.Items(rows.Count() - 1) : nullptr;
        target = FDataController->AddRow();
        if (target && above)
            target->ApplyVisualFrom(above);
    }
    if (!target)
        return;
    const TDateTime today = Today();
    FDraftPertBar = std::make_unique<TDraftPertBar>(target, today, today + 1);
    FDraftPertBar->SetPertBarType(FPertChartView->DragPertBarType() == nbPertBarNoTimeSpan ? pbtNoTimeSpan
                                                                                           : pbtTimeSpan);
    // With both coordinates at zero or below, the box keeps the position it was constructed with.
    // One positive coordinate is enough for both to be set.
    if (X > 0 || Y > 0) {
        FDraftPertBar->SetX(X);
        FDraftPertBar->SetY(Y);
    }
}

void TVantrel::HideDraftBars()
{
    for (const auto& draft : FDraftBars)
        draft->SetVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Range selections

void TVantrel::SelectBarsFrom_FGanttSelectorRect()
{
    const TGanttRangeSelector* frame = FVantrelView->GanttSelectorRect();
    // A row of -1 or a date of 0 means that this side of the frame was not set, for example when
    // the mode ended before a row was reached. Nothing is selected then.
    if (frame->StartRow() == -1 || frame->EndRow() == -1 || frame->StartDate() == 0 || frame->EndDate() == 0)
        return;
    // The frame may have been drawn in any direction: from row 7 up to row 3 gives 3 to 7, and the
    // dates are put in order in the same way.
    const int first = std::min(frame->StartRow(), frame->EndRow());
    const int last = std::max(frame->StartRow(), frame->EndRow());
    const TDateTime start = std::min(frame->StartDate(), frame->EndDate());
    const TDateTime end = std::max(frame->StartDate(), frame->EndDate());
    for (int i = first; i <= last; ++i) {
        TGanttRow* row = GetAbsoluteGanttRow(i);
        if (!row)
            continue;
        for (TGanttBaseBar* bar : row->Bars()) {
            // A bar must lie completely within the dates; one that only reaches into the range is
            // not selected. Bars selected earlier keep their selection, so the range adds to it.
            if (bar->StartDate() >= start && bar->EndDate() <= end) {
                bar->SetSelected(true);
                bar->SetSelectedDR(true);
            }
        }
    }
}

void TVantrel::SelectBarsFrom_FPertSelectorRect()
{
    const TPertRangeSelector* frame = FPertChartView->PertSelectorRect();
    // Puts the edges in order, because the frame is anchored at the press and may extend to the
    // left or upwards from it.
    const TRect rect(std::min(frame->Left(), frame->Right()), std::min(frame->Top(), frame->Bottom()),
                     std::max(frame->Left(), frame->Right()), std::max(frame->Top(), frame->Bottom()));
    for (TGanttRow* row : AbsoluteRows()) {
        TPertBar* bar = row->PertBar();
        if (!bar)
            continue;
        // The whole box must lie inside the frame, with touching edges allowed. The height is the
        // visible one, so a box drawn lower than its full height need only be enclosed as it is
        // seen.
        if (bar->X() >= rect.Left && bar->Y() >= rect.Top && bar->X() + bar->Width() <= rect.Right
            && bar->Y() + bar->VisibleHeight() <= rect.Bottom)
            bar->SetSelected(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Cancelling

void TVantrel::CancelOperation()
{
    // Drops a running operation without committing it. The drags have changed only copies and
    // drafts, and their undo entry is pushed at the release, so throwing these away restores
    // everything and there is nothing to undo.
    FOperationMode = omSelecting;
    FDataController->ReleaseOpCopies();
    HideInfoPanel();
    ReleaseDraftConnection();
    ReleaseDraftBars();
    // Ends the splitter's drag without passing its position to SetTreeWidth, so the tree keeps its
    // width.
    FSplitter->EndDrag();
    FResizer->Reset();
    if (FRowMouseDownObj) {
        FRowMouseDownObj->FRowDraggedHot = false;
        FRowMouseDownObj = nullptr;
    }
    mmcCursor = crDefault;
    if (FCursor != crDefault) {
        FCursor = crDefault;
        setCursor(CursorFromId(FCursor));
    }
    // A release that follows the cancel finds the mode omSelecting and no pressed object, so
    // MouseUp commits nothing and only cleans up.
    FInitialHottracked_MouseDown = nullptr;
    Update();
}

} // namespace vantrel
