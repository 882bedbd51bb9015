// The mouse press of the main control and the translation of Qt's input events into the
// control's own calls. A press works on the object the last mouse move found under the mouse,
// enters an operation mode, opens the host's popup menus and fires the mouse-down events.

#include "control/orbelle.h"

#include "control/ganttbarbuttons.h"
#include "control/ganttcolumntitleeditor.h"
#include "control/gantthint.h"
#include "control/gantthitcache.h"
#include "control/ganttindicator.h"
#include "control/ganttresizer.h"
#include "control/ganttsplitter.h"
#include "control/gantttimescale.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/controlevents.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace vantrel {

namespace {

bool IsConnectionDrag(TOperationMode AMode)
{
    return AMode == omStartDragStartConnection || AMode == omStartDragEndConnection;
}

// The events of the hot object's kind, in the order they are asked; the first assigned one
// fires.
const TMouseEvent* MouseDownEventFor(TVantrel& AOwner, TObject* AHot)
{
    if (As<TGanttRow>(AHot) && AOwner.HottrackedLeft() && AOwner.OperationMode() != omResizing
        && AOwner.OnIndicatorColumnMouseDown)
        return &AOwner.OnIndicatorColumnMouseDown;
    if (As<TGanttIndicatorColumn>(AHot) && AOwner.OnIndicatorColumnHeaderMouseDown)
        return &AOwner.OnIndicatorColumnHeaderMouseDown;
    if (As<TGanttColumn>(AHot) && AOwner.OnColumnHeaderMouseDown)
        return &AOwner.OnColumnHeaderMouseDown;
    if (As<TGanttBaseBar>(AHot) && AOwner.OnBarMouseDown)
        return &AOwner.OnBarMouseDown;
    if (As<TGanttCell>(AHot) && AOwner.OnCellMouseDown)
        return &AOwner.OnCellMouseDown;
    if (As<TGanttTimeScaleTimeUnit>(AHot) && AOwner.OnTimeScaleMouseDown)
        return &AOwner.OnTimeScaleMouseDown;
    if (As<TBarConnection>(AHot) && AOwner.OnConnectionMouseDown)
        return &AOwner.OnConnectionMouseDown;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The press

void TVantrel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    RefreshHottrackedForPress(X, Y);
    FStoreBarChangeRowPertRowPos = TPoint(-1, -1);
    FMouseClickPt = TPoint(X, Y);
    if (!FDesigning && isEnabled() && isVisible())
        setFocus(Qt::MouseFocusReason);
    if (!FInitialHottracked_MouseDown && FHottracked)
        FInitialHottracked_MouseDown = FHottracked;

    // A right press opens a context menu over the chart: a hint shown or still waiting for its
    // delay would stay under the menu, so it goes for good.
    if (Button == mbRight)
        FHintController->WithdrawHint(true);
    else
        FHintController->HideHint(false);
    CloseEditorsForPress();

    // Closing the bar buttons frees them. A pressed button closes only after the events below,
    // which name it as the object pressed; any other press closes them at once.
    bool closeBarButtons = false;
    TObject* pressObject = FInitialHottracked_MouseDown;
    auto* pressBar = As<TGanttBaseBar>(pressObject);
    if (!pressBar || !(pressBar->Selected() || Shift.Contains(ssShift)))
        DeselectAllBars(false);
    if (!pressBar && !As<TGanttBarButton>(pressObject)) {
        if (As<TGanttBarButton>(FHottracked))
            closeBarButtons = true;
        else
            FBarButtonManager->FastClose();
    }

    if (!IsConnectionDrag(FOperationMode))
        ReleaseDraftConnection();

    FMouseUpEventObject = FHottracked;
    // The press keeps its own reference: host handlers that run below may free the object
    // (the control then forgets this reference too).
    FMouseDownObject = FHottracked;

    if (Shift.Contains(ssLeft))
        LeftButtonDown(Button, Shift, X, Y, closeBarButtons);
    if (Button == mbRight && FMouseDownObject)
        RightButtonDown(X, Y);

    FireMouseDownEvents(Button, Shift, X, Y);
    FMouseDownObject = nullptr;
    if (closeBarButtons)
        FBarButtonManager->FastClose();
}

void TVantrel::LeftButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& ACloseBarButtons)
{
    if (IsConnectionDrag(FOperationMode)) {
        // A second press ends a link drag that the release did not complete.
        FOperationMode = omSelecting;
        AcceptDraftConnection();
        ReleaseDraftConnection();
        Update();
        return;
    }
    if (FOperationMode != omSelecting)
        return;

    TSelectionAddMode addMode = omDefaultSelect;
    if (FOptionsSelection->MultiSelect()) {
        if (Shift.Contains(ssShift))
            addMode = omMergeSelection;
        else if (Shift.Contains(ssCtrl))
            addMode = omAddToSelection;
    }
    FPertChartView->PertSelectorRect()->SetVisible(false);
    const bool doubleClick = Shift.Contains(ssDouble);

    if (auto* dropDown = As<TColumnDropDown>(FMouseDownObject)) {
        FOperationMode = omColumnDropDown;
        OpenColumnDropDownMenu(dropDown->FColIndex, TPoint(dropDown->FRect.Left, dropDown->FRect.Bottom));
    }

    if (As<TGanttSplitter>(FMouseDownObject) && FOperationMode == omSelecting) {
        FOperationMode = omSplitterMoving;
        FSplitter->SetHorzDragPosition(std::clamp(X, 0, std::max(0, width() - 25)));
    }

    if (FResizer->ResizeMode() != rmNone && FOperationMode == omSelecting) {
        if (TObject* resized = GetResizerObject(X, Y)) {
            FResizer->FResizerObject = resized;
            FResizer->SetPos(TPoint(X, Y));
            FResizer->SetPosInitial(TPoint(X, Y));
            FResizer->SetDragging(true);
            FOperationMode = omResizing;
            if (As<TGanttRow>(resized) && FHottrackedLeft && FResizer->ResizeMode() == rmVertical && doubleClick
                && FOptionsBehavior->ApplyRowBestFitOnIndicatorDoubleClick()) {
                ApplyBestFitForSelectedRows();
                FResizer->SetDragging(false);
            }
        } else {
            FResizer->SetDragging(false);
        }
    }

    if (auto* column = As<TGanttColumn>(FMouseDownObject); column && FOperationMode == omSelecting) {
        if (FDesigning && _ISelectObject)
            _ISelectObject(column);
        if (doubleClick) {
            if (!FDesigning && column->AllowCaptionEditing())
                OpenColumnTitleEditor(column);
        } else if (FOptionsSelection->CellSelect()) {
            FSelection->SelectColumn(column->Index(), addMode);
            FSelection->StoreCurrentSelectionRange();
            FOperationMode = omColumnMouseDown;
        }
    }

    if (auto* row = As<TGanttRow>(FMouseDownObject); row && FOperationMode == omSelecting) {
        FSelection->SelectRow(row->VisibleIndex(), addMode);
        FSelection->StoreCurrentSelectionRange();
        TGanttRangeSelector* frame = FVantrelView->GanttSelectorRect();
        frame->SetStartRow(row->AbsoluteIndex());
        frame->SetStartDate(FVantrelView->GetDateAbs(X));
        // A frame that never leaves the pressed row must not reach back to the last frame's end.
        frame->SetEndRow(-1);
        frame->SetEndDate(0);
        frame->SetVisible(false);
        FOperationMode = omRowMouseDown;
        if (FOptionsBehavior->RowDragging() && doubleClick) {
            FRowMouseDownObj = row;
            row->FRowDraggedHot = true;
            FOperationMode = omRowDrag;
            Update();
        }
    }

    if (auto* bar = As<TGanttBaseBar>(FMouseDownObject); bar && FOperationMode == omSelecting) {
        SetBarForEvent(bar);
        for (TGanttRow* row : FAbsoluteRows)
            row->SetOPState_Inactive();
        bar->SetSelected(true);
        bar->SetSelectedDR(true);
        bar->SetOpActive(true);
        FInitDragYOffset_TOP = Y - bar->DrawedRect().Top;
        FInitDragYOffset_BOTTOM = bar->DrawedRect().Bottom - Y;
        FOperationMode = omBarMouseDown;
        Update();
    }

    if (As<TGanttIndicatorColumn>(FMouseDownObject) && FOperationMode == omSelecting
        && FOptionsSelection->MultiSelect())
        FSelection->SelectAll();

    if (auto* cell = As<TGanttCell>(FMouseDownObject); cell && FOperationMode == omSelecting) {
        if (OnCellClick)
            OnCellClick(cell);
        // The host's handler may have freed the cell.
        cell = As<TGanttCell>(FMouseDownObject);
        if (cell && cell == FSelection->GetFirstSelectedCell()) {
            FSelection->SelectCell(cell);
            OpenTreeCellEditorOnPress(cell);
        } else if (cell) {
            omSelectingHandleClickCell(cell, addMode);
        }
    }

    if (auto* selector = As<TIndicatorSelector>(FMouseDownObject); selector && FOperationMode == omSelecting) {
        PressIndicatorItem(selector, Button, Shift, X, Y, addMode);
        FOperationMode = omSelecting;
    }

    if (As<TGanttSelection>(FMouseDownObject) && FOperationMode == omSelecting && FOptionsSelection->MultiSelect()
        && FSelection->HasSelectionRange() && !FSelection->SelectedRanges.empty()) {
        // The source of the fill: the range as it stands when the drag begins.
        FSelection->StoreSelectionRange = FSelection->SelectedRanges.front();
        FOperationMode = omRangePickerMove;
    }

    if (auto* collapser = As<TRowCollapser>(FMouseDownObject); collapser && FOperationMode == omSelecting) {
        if (TGanttRow* row = GetAbsoluteGanttRow(collapser->FRowIndex)) {
            if (row->Collapsed())
                row->Expand();
            else
                row->Collapse();
        }
    }

    if (auto* button = As<TGanttBarButton>(FMouseDownObject)) {
        FInitialBar = button->FBar;
        if (FOptionsBehavior->AddConnections()) {
            if (button->BarButtonOperation == bboConnectionFromStart) {
                FOperationMode = omStartDragStartConnection;
                FConnectionFromLeft = true;
            } else if (button->BarButtonOperation == bboConnectionFromEnd) {
                FOperationMode = omStartDragEndConnection;
                FConnectionFromLeft = false;
            }
        }
        ACloseBarButtons = true;
    }

    if (!FMouseDownObject && FGraphType == gtPert && FOperationMode == omSelecting)
        FOperationMode = omClickEmptyPertChart;
}

void TVantrel::PressIndicatorItem(TIndicatorSelector* ASelector, TMouseButton Button, TShiftState Shift, int X, int Y,
                                  TSelectionAddMode AAddMode)
{
    // Copied first: the selector belongs to its row, which a host handler may free.
    const int rowIndex = ASelector->FAbsoluteRowID;
    const int columnIndex = ASelector->FColumnID;
    const int itemIndex = ASelector->FIndicatorID;
    TGanttRow* row = GetAbsoluteGanttRow(rowIndex);
    TGanttColumn* column = GetGanttColumn(columnIndex);
    if (!row || !column)
        return;
    if (TGanttCell* cell = CellOrNull(row, columnIndex))
        omSelectingHandleClickCell(cell, AAddMode);
    auto* editor = dynamic_cast<TIndicatorEditorProperties*>(column->CellEditor());
    TIndicatorItem* item = editor ? editor->GetItem(itemIndex) : nullptr;
    HandleIndicatorItemAutoClick(column, row, item);
    // The action may have changed the rows and columns: look them up again.
    row = GetAbsoluteGanttRow(rowIndex);
    column = GetGanttColumn(columnIndex);
    editor = column ? dynamic_cast<TIndicatorEditorProperties*>(column->CellEditor()) : nullptr;
    item = editor ? editor->GetItem(itemIndex) : nullptr;
    if (OnIndicatorItemMouseDown && row && column)
        OnIndicatorItemMouseDown(item, row, column, Button, Shift, X, Y);
}

void TVantrel::RightButtonDown(int X, int Y)
{
    if (auto* bar = As<TGanttBaseBar>(FMouseDownObject)) {
        if (FClearBarSelectionOnRightClick)
            DeselectAllBars(false);
        bar->SetSelected(true);
        DoPopUp(FPopupMenuBar, X, Y);
    } else if (auto* row = As<TGanttRow>(FMouseDownObject)) {
        if (!FSelection->Selected(row)) {
            FSelection->Deselect();
            FSelection->SelectRow(row->VisibleIndex());
        }
        DoPopUp(FPopupMenuRow, X, Y);
    } else if (auto* cell = As<TGanttCell>(FMouseDownObject)) {
        if (!FSelection->Selected(cell)) {
            FSelection->Deselect();
            FSelection->SelectCell(cell);
        }
        DoPopUp(FPopupMenuCell, X, Y);
    } else if (auto* column = As<TGanttColumn>(FMouseDownObject)) {
        if (!FSelection->Selected(column)) {
            FSelection->Deselect();
            FSelection->SelectColumn(column->Index());
        }
        DoPopUp(FPopupMenuColumn, X, Y);
    }
    FInitialHottracked_MouseDown = nullptr;
}

void TVantrel::FireMouseDownEvents(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnGanttObjectMouseDown)
        OnGanttObjectMouseDown(FMouseDownObject ? FMouseDownObject : this, Button, Shift, X, Y);
    // The handler above may have freed the object (which the control then forgot).
    if (const TMouseEvent* event = MouseDownEventFor(*this, FMouseDownObject))
        (*event)(FMouseDownObject, Button, Shift, X, Y);
}

void TVantrel::RefreshHottrackedForPress(int X, int Y)
{
    // The press acts on what the last move found. When a paint ran since (scrolling by wheel
    // or keyboard, an edit by the host, a closing popup), that object may no longer be under
    // the mouse: look again at the layout the user sees.
    if (FHottrackedPaint == FPaintCount)
        return;
    THintInfo hint;
    FHottrackedLeft = true;
    FHottracked = GetObjectUnderCursor(X, Y, hint);
    FHottrackedPaint = FPaintCount;
}

bool TVantrel::omSelectingHandleClickCell(TGanttCell* ACell, TSelectionAddMode AAddMode)
{
    if (!ACell)
        return true;
    if (FOptionsSelection->CellSelect()) {
        FSelection->SelectCell(ACell, AAddMode);
        FOperationMode = omCellMouseDown;
    } else {
        FSelection->SelectRow(ACell->Row()->VisibleIndex(), AAddMode);
        FOperationMode = omRowMouseDown;
    }
    FSelection->StoreCurrentSelectionRange();
    return true;
}

void TVantrel::DoPopUp(QMenu* AMenu, int X, int Y)
{
    // Shown without a nested event loop, so that its commands run after the press has fired
    // its events, as they would after a framework popup returns.
    if (AMenu)
        AMenu->popup(mapToGlobal(QPoint(X, Y)));
}

void TVantrel::DeselectAllBars(bool ADrawn)
{
    for (TGanttRow* row : FAbsoluteRows) {
        row->DeselectBars();
        if (!ADrawn)
            continue;
        for (TGanttBaseBar* bar : row->Bars())
            bar->SetSelectedDR(false);
        if (row->PertBar())
            row->PertBar()->SetSelectedDR(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The link dragged out of a bar

void TVantrel::MakeDraftConnection(TGanttBaseBar* ABarFrom, TGanttBaseBar* ABarTarget, bool AFromStart, TPoint APoint)
{
    if (!FDraftConnection)
        FDraftConnection = std::make_unique<TDraftConnection>(this, ABarFrom, AFromStart);
    else
        FDraftConnection->PointTo(ABarTarget, APoint);
}

void TVantrel::ReleaseDraftConnection()
{
    FDraftConnection.reset();
}

void TVantrel::AcceptDraftConnection()
{
    if (!FDraftConnection || !FDraftConnection->Valid())
        return;
    TGanttBaseBar* from = FDraftConnection->BarFrom();
    TGanttBaseBar* to = FDraftConnection->BarTarget();
    if (!from || !to || from == to)
        return;
    // A link the data controller refuses (a duplicate, a bar without links) changes nothing and
    // leaves no undo entry.
    if (!FDataController->CanConnect(from, to))
        return;
    const QUuid fromGUID = from->GUID();
    const QUuid toGUID = to->GUID();
    FUndoRedoStack->PushUndo(_grs_connectionadd.Text());
    FConnectionType = FDraftConnection->ConnectionyType();
    bool create = true;
    bool autoResolve = false;
    if (OnAfterDragNewConnection)
        OnAfterDragNewConnection(this, from, to, FConnectionType, create, autoResolve);
    if (!create)
        return;
    // The host's handler may have rebuilt the bars: take them again by their GUIDs.
    from = GetBarByGUID(fromGUID);
    to = GetBarByGUID(toGUID);
    if (!from || !to)
        return;
    FDataController->AddConnection(from, to, FConnectionType, autoResolve);
    FDataController->ResolveConnections(from, false, true);
}

// ---------------------------------------------------------------------------------------------
// Keys and leaving

void TVantrel::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    // While a button is held the operation owns the mouse; its release ends it.
    if (FOperationMode != omSelecting)
        return;
    // The hint describes what the mouse left.
    FHintController->WithdrawHint(true);
    // Nothing is under the mouse any more: Insert and Delete must not act on what it left.
    const bool wasHot = FHottracked || FLastHotTracked;
    ClearHotMark(FHottracked);
    ClearHotMark(FLastHotTracked);
    FHottracked = nullptr;
    FLastHotTracked = nullptr;
    if (FResizer && !FResizer->Dragging())
        FResizer->Reset();
    if (wasHot)
        Update();
}

void TVantrel::ClearHotMark(TObject* AObject)
{
    if (!AObject)
        return;
    if (auto* row = As<TGanttRow>(AObject))
        row->SetHot(false);
    else if (auto* collapser = As<TRowCollapser>(AObject))
        collapser->FHot = false;
    else if (auto* column = As<TGanttColumn>(AObject))
        column->SetHot(false);
    else if (auto* dropDown = As<TColumnDropDown>(AObject))
        dropDown->FHot = false;
    else if (auto* indicator = As<TGanttIndicatorColumn>(AObject))
        indicator->SetHot(false);
    else if (auto* splitter = As<TGanttSplitter>(AObject))
        splitter->SetHot(false);
    else if (auto* bar = As<TGanttBaseBar>(AObject))
        bar->SetHotTracked(false);
    else if (auto* connection = As<TBarConnection>(AObject))
        connection->SetHotTracked(false);
    else if (auto* unit = As<TGanttTimeScaleTimeUnit>(AObject))
        unit->SetHot(false);
    else if (auto* selection = As<TGanttSelection>(AObject))
        selection->FHot = false;
    else if (auto* button = As<TGanttBarButton>(AObject))
        button->isHotTracked = false;
}

// ---------------------------------------------------------------------------------------------
// Qt's input

namespace {

TShiftState MouseShift(const QMouseEvent* event, bool doubleClick)
{
    return ShiftStateFromQt(event->modifiers(), event->buttons(), doubleClick);
}

QPoint Pos(const QMouseEvent* event)
{
    return event->position().toPoint();
}

// Calls the control with the button of a press or release the framework knows.
template <class Call>
void WithButton(QMouseEvent* event, Call ACall)
{
    TMouseButton button;
    if (MouseButtonFromQt(event->button(), button))
        ACall(button, Pos(event));
    event->accept();
}

} // namespace

void TVantrel::mousePressEvent(QMouseEvent* event)
{
    WithButton(event, [&](TMouseButton button, QPoint p) { MouseDown(button, MouseShift(event, false), p.x(), p.y()); });
}

void TVantrel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press with the double-click flag.
    WithButton(event, [&](TMouseButton button, QPoint p) { MouseDown(button, MouseShift(event, true), p.x(), p.y()); });
}

void TVantrel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = Pos(event);
    MouseMove(MouseShift(event, false), p.x(), p.y());
    event->accept();
}

void TVantrel::mouseReleaseEvent(QMouseEvent* event)
{
    // The released button is no longer among the buttons held.
    WithButton(event, [&](TMouseButton button, QPoint p) { MouseUp(button, MouseShift(event, false), p.x(), p.y()); });
}

void TVantrel::keyPressEvent(QKeyEvent* event)
{
    TVirtualKey key = KeyDownKey(event);
    KeyDown(key, KeyDownShift(event));
    QChar character;
    if (KeyPressChar(event, character))
        KeyPress(character);
    event->accept();
}

void TVantrel::leaveEvent(QEvent* event)
{
    MouseLeave();
    QWidget::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------------
// What the press asks of the editors and menus

void TVantrel::CloseEditorsForPress()
{
    HideTreeColumnDropDownMenu();
    if (FColumnTitleEditor)
        FColumnTitleEditor->Hide(true);
    PostTreeEditor();
}

void TVantrel::OpenColumnDropDownMenu(int AColumnIndex, TPoint AClientPos)
{
    ShowColumnDropDownMenu(AColumnIndex, AClientPos);
}

void TVantrel::OpenColumnTitleEditor(TGanttColumn* AColumn)
{
    if (FColumnTitleEditor)
        FColumnTitleEditor->Show(AColumn);
}

void TVantrel::OpenTreeCellEditorOnPress(TGanttCell* ACell)
{
    OpenTreeCellEditor(ACell);
}

void TVantrel::ApplyBestFitForSelectedRows()
{
    FDataController->Apply_BestFitForSelectedRows();
}

} // namespace vantrel
