// The keyboard side of the main control: selection moves, Insert and Delete on the object under
// the mouse, opening the cell editor by typing, the indicator items' actions and the note form.

#include "control/orbelle.h"

#include "control/dlgeditrownote.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/editscopes.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/dialogs.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

namespace vantrel {

namespace {

// The characters that start typing into a cell. Deliberately a fixed set: brackets, the
// backslash, the tilde and the like stay free for the host's shortcuts.
bool StartsTyping(QChar AChar)
{
    static const QString kMarks = QStringLiteral("!\"\u00A7$%&/()=?`*_:;\u00B4+#-.,@ \u00DF\u00E4\u00F6\u00FC\u00C4\u00D6\u00DC");
    const char16_t c = AChar.unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return kMarks.contains(AChar);
}

// The line-end style of a note: the memo speaks "\n" only, the stored note keeps its own.
QString LineEndOf(const QString& ANote)
{
    if (ANote.contains(QLatin1String("\r\n")))
        return QStringLiteral("\r\n");
    if (ANote.contains(QLatin1Char('\n')))
        return QStringLiteral("\n");
    if (ANote.contains(QLatin1Char('\r')))
        return QStringLiteral("\r");
    // A note without breaks takes the line ends the stored files use.
    return QStringLiteral("\r\n");
}

QString ToMemoText(QString ANote)
{
    ANote.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ANote.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ANote;
}

// A chart without a parent window hosts the in-place editors and the title edit itself, so a
// key such an edit leaves unhandled (Insert, Page Down, ...) travels on to the chart. It was
// meant for the edit: the chart must not insert rows or move the selection under it.
bool KeyLeftByAChildEdit(const QWidget* AControl)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != AControl && AControl->isAncestorOf(focus);
}

} // namespace

void TVantrel::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (KeyLeftByAChildEdit(this))
        return;
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    const bool extend = Shift.Contains(ssShift);
    switch (Key) {
    case VK_UP: FSelection->SelectionMoveUp(extend); break;
    case VK_DOWN: FSelection->SelectionMoveDown(extend); break;
    case VK_LEFT: FSelection->SelectionMoveLeft(extend); break;
    case VK_RIGHT: FSelection->SelectionMoveRight(extend); break;
    case VK_HOME: FSelection->SelectionMoveFirstColumn(); break;
    case VK_END: FSelection->SelectionMoveLastColumn(); break;
    case VK_NEXT: FSelection->SelectionMovePageDown(); break;
    case VK_PRIOR: FSelection->SelectionMovePageUp(); break;
    case VK_ESCAPE: CancelOperationByKey(); break;
    // While a mouse operation runs, the object under the mouse takes part in it (a bar being
    // moved, a row being dragged): removing or inserting beside it would pull it from under the
    // operation. Only a resting mouse points at something to act on.
    case VK_INSERT:
        if (FOperationMode == omSelecting)
            KeyInsert();
        break;
    case VK_DELETE:
        if (FOperationMode == omSelecting)
            KeyDelete();
        break;
    default: break;
    }
}

void TVantrel::KeyPress(QChar& Key)
{
    if (KeyLeftByAChildEdit(this))
        return;
    if (OnKeyPress)
        OnKeyPress(this, Key);
    if (Key == QChar(u'\r')) {
        if (FOptionsBehavior->TreeCellEditOnEnter())
            KeyInvokeTreeEditor();
        return;
    }
    if (!Key.isNull() && StartsTyping(Key))
        KeyInvokeTreeEditor(Key);
}

void TVantrel::CancelOperationByKey()
{
    CancelOperation();
}

void TVantrel::KeyInsert()
{
    if (!FOptionsBehavior->InsertRows())
        return;
    TGanttRow* source = nullptr;
    if (!FLastHotTracked) {
        FDataController->AddRow();
        return;
    }
    if (auto* row = As<TGanttRow>(FLastHotTracked)) {
        source = row;
    } else if (auto* cell = As<TGanttCell>(FLastHotTracked)) {
        // A child row's absolute index may exceed the number of top-level rows.
        const int index = cell->AbsoluteRowIndex();
        if (index < 0 || index >= AbsoluteRowCount())
            return;
        source = GetAbsoluteGanttRow(index);
    }
    if (!source)
        return;
    const TUpdateScope update(this);
    if (TGanttRow* inserted = FDataController->InsertAbsoluteRow(source->AbsoluteIndex()))
        inserted->ApplyVisualFrom(source);
}

void TVantrel::KeyDelete()
{
    if (FOptionsBehavior->DeleteBars()) {
        if (auto* bar = As<TGanttBaseBar>(FLastHotTracked)) {
            if (!btShadowBars.Contains(bar->BarType())) {
                FUndoRedoStack->PushUndo(_grs_deletebar.Text());
                const TUndoBlockScope undoBlock(FUndoRedoStack.get());
                FDataController->RemoveBar(bar, false);
            }
            FLastHotTracked = nullptr;
            Update();
            return;
        }
    }
    if (FOptionsBehavior->DeleteConnections()) {
        if (auto* connection = As<TBarConnection>(FLastHotTracked)) {
            FDataController->RemoveConnection(connection);
            FLastHotTracked = nullptr;
            Update();
            return;
        }
    }
    if (FOptionsBehavior->DeleteCellContent() && As<TGanttCell>(FLastHotTracked)) {
        ClearSelectedCellContents();
        return;
    }
    if (FOptionsBehavior->DeleteRows() && As<TGanttRow>(FLastHotTracked)) {
        const TUpdateScope update(this);
        FDataController->DeleteSelectedRows(false);
    }
}

void TVantrel::ClearSelectedCellContents()
{
    FUndoRedoStack->PushUndo(_grs_cellcontentremove.Text());
    // Declared in this order, the scopes end as the edit pattern asks: the undo block, the
    // report, then the update bracket, also when a host handler throws.
    struct TReportScope {
        TVantrel* owner;
        ~TReportScope() { owner->SetModified(owner->Selection(), _grs_cellcontentremove.Text()); }
    };
    const TUpdateScope update(this);
    const TReportScope report{this};
    const TUndoBlockScope undoBlock(FUndoRedoStack.get());
    // A copy: clearing a cell may let the selection's cached lists be rebuilt.
    const std::vector<TGanttCell*> cells = FSelection->SelectedCells();
    for (TGanttCell* cell : cells) {
        bool allowed = true;
        if (OnCellAllowEdit)
            OnCellAllowEdit(cell, allowed);
        const TGanttColumn* column = FDataController->ColumnOfCell(cell);
        if (column && column->ReadOnly())
            allowed = false;
        if (allowed)
            cell->ClearContent();
    }
}

bool TVantrel::KeyInvokeTreeEditor(QChar AChar)
{
    if (!FOptionsBehavior->TreeCellEditOnTyping())
        return false;
    return OpenTreeCellEditor(FSelection->GetFirstSelectedCell(), AChar);
}

bool TVantrel::KeyInvokeTreeEditor()
{
    return OpenTreeCellEditor(FSelection->GetFirstSelectedCell());
}

bool TVantrel::KeyInvokeTreeEditor(TGanttCell* ACell)
{
    return OpenTreeCellEditor(ACell);
}

void TVantrel::HandleIndicatorItemAutoClick(TGanttColumn* AColumn, TGanttRow* ARow, TIndicatorItem* AItem)
{
    if (!AItem || !ARow)
        return;
    const bool readOnly = AColumn && AColumn->ReadOnly();
    switch (AItem->AutoBehaviour()) {
    case giaGoToBar:
        if (ARow->GetStartDate(btScheduleBars) > 0)
            FVantrelView->SetStartDate(ARow->GetNextFocusedBarDate());
        if (OnIndicatorActionGoToBar)
            OnIndicatorActionGoToBar(ARow);
        break;
    case giaAutoSchedule:
        if (readOnly)
            return;
        ARow->SetAutomaticScheduling(!ARow->AutomaticScheduling());
        if (OnIndicatorActionAutoSchedule)
            OnIndicatorActionAutoSchedule(ARow);
        SetModified(ARow, _grs_rowautoschedulemode.Text());
        break;
    case giaNote:
        if (readOnly)
            return;
        if (EditRowNote(ARow)) {
            if (OnIndicatorActionEditNote)
                OnIndicatorActionEditNote(ARow);
            SetModified(ARow, _grs_rownoteedit.Text());
        }
        break;
    case giaNothing: break;
    }
}

bool TVantrel::EditRowNote(TGanttRow* ARow)
{
    if (!ARow)
        return false;
    const QString note = ARow->Note();
    const QString shown = ToMemoText(note);
    TfrmEditRowNote form(this);
    form.edRowNote->setPlainText(shown);
    if (ShowModalForm(form) != mrOk)
        return false;
    // The form runs an event loop of its own, in which host code may have removed the row.
    if (AbsoluteRows().IndexOf(ARow) < 0)
        return false;
    const QString edited = form.edRowNote->toPlainText();
    // An OK without an edit stores nothing: the memo's line ends would rewrite the note.
    if (edited == shown)
        return false;
    QString stored = edited;
    stored.replace(QLatin1Char('\n'), LineEndOf(note));
    ARow->SetNote(stored);
    return true;
}

} // namespace vantrel
