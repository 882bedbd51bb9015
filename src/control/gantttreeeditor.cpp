#include "control/gantttreeeditor.h"

#include "control/gantthint.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/editscopes.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"

#include <QtCore/QScopedValueRollback>

namespace vantrel {

namespace {

bool IsAutomaticKind(TGanttColumnEditorType AType)
{
    return AType == etAutoStart || AType == etAutoEnd || AType == etAutoDuration;
}

// What the host reads from the edit control before any host event runs: the events may open
// another editor, and the control may then be on its way out.
struct TEditorReading {
    QString Text;
    TVariant Value;
    bool HasDurationMode = false;
    TSpinDurationMode DurationMode = dmDays;
};

TEditorReading ReadEditor(TEditorProperties* AKind, QWidget* AEditor)
{
    TEditorReading reading;
    reading.Text = AKind->Text(AEditor);
    reading.Value = AKind->GetValue(reading.Text);
    // The number kinds give their control's number, not the parsed display text.
    if (auto* duration = dynamic_cast<TAutoDurationEditorProperties*>(AKind))
        reading.Value = TVariant(duration->DblValue(AEditor));
    else if (auto* currency = dynamic_cast<TCurrencyEditorProperties*>(AKind))
        reading.Value = TVariant(currency->DblValue(AEditor));
    if (const auto* spin = qobject_cast<const TGanttDurationSpin*>(AEditor)) {
        reading.HasDurationMode = true;
        reading.DurationMode = spin->DurationMode();
    }
    return reading;
}

} // namespace

TGanttTreeCellEditor::TGanttTreeCellEditor(TVantrel* AOwner)
    : FOwner(AOwner)
    , FSelf(std::make_shared<TGanttTreeCellEditor*>(this))
{
}

TGanttTreeCellEditor::~TGanttTreeCellEditor()
{
    FSelf.reset();
    DestroyEditor();
}

bool TGanttTreeCellEditor::Active() const
{
    // The control's own visibility: a table on a window that is not shown still has an open editor.
    return CellEditor && !CellEditor->isHidden();
}

TGanttColumn* TGanttTreeCellEditor::EditedColumn(const TGanttCell* ACell) const
{
    TGanttDataController* dc = FOwner ? FOwner->DataController() : nullptr;
    TGanttColumn* column = ACell && dc ? dc->ColumnOfCell(ACell) : nullptr;
    if (!column || !column->CellEditor())
        return nullptr;
    // Another kind would read the control as an empty text and wipe the cell.
    if (CellEditor && column->CellEditor()->EditorType() != FEditorType)
        return nullptr;
    return column;
}

// ---------------------------------------------------------------------------------------------
// Opening

void TGanttTreeCellEditor::CreateEditor(TGanttCell* ACell, QChar AChar)
{
    if (Active())
        PostEditor(0);
    if (TGanttHintController* hints = FOwner->HintController())
        hints->HideHint(true);
    if (ACell) {
        // The host's handlers may free the cell; DestroyObjCheck then clears FOpening.
        FOpening = ACell;
        if (FOwner->OnCellAllowEdit) {
            bool canEdit = true;
            FOwner->OnCellAllowEdit(ACell, canEdit);
            if (!canEdit || FOpening != ACell) {
                FOpening = nullptr;
                return;
            }
        }
        if (FOwner->OnCellStartEditing) {
            FOwner->OnCellStartEditing(ACell);
            if (FOpening != ACell)
                return;
        }
        FOpening = nullptr;
    }
    FCell = ACell;
    DestroyEditor();
    TGanttColumn* column = ACell ? FOwner->DataController()->ColumnOfCell(ACell) : nullptr;
    TEditorProperties* kind = column ? column->CellEditor() : nullptr;
    if (!kind) {
        FCell = nullptr;
        return;
    }
    QWidget* editor = nullptr;
    QWidget* button = nullptr;
    TCellEditorKeyReactions reactions;
    if (auto* buttonKind = dynamic_cast<TButtonEditEditorProperties*>(kind))
        buttonKind->CreateEditor(editor, button, reactions, AChar, ACell);
    else
        kind->CreateEditor(editor, reactions, AChar, ACell);
    FKeyReactions = reactions;
    FEditorType = kind->EditorType();
    CellEditor = editor;
    ButtonEditor = button;
    FOpenedText.reset();
    if (!editor) {
        // Not on screen, or a kind without a control: no editor is open.
        FCell = nullptr;
        return;
    }
    // A date picker or a duration spin words the cell's value its own way ("04.03.2024" for
    // "Mo, 04.03.24"); what it showed at opening tells an untouched post from an edit.
    if (AChar.isNull())
        FOpenedText = kind->Text(editor);
    // The control may outlive this host for a moment (it is freed later); its keys then go nowhere.
    const std::weak_ptr<TGanttTreeCellEditor*> self = FSelf;
    kind->BindEventsKeyDown(editor, [self](QObject* Sender, TVirtualKey& Key, TShiftState Shift) {
        if (const auto host = self.lock())
            (*host)->KeyDown(Sender, Key, Shift);
    });
}

// ---------------------------------------------------------------------------------------------
// Keys

void TGanttTreeCellEditor::KeyDown(QObject* Sender, TVirtualKey& Key, TShiftState Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    const TVirtualKey key = Key;
    // A handled key is taken before the post runs: Enter must not go on to the control (which
    // would open the editor again), nor Escape to a dialog around it.
    if (key == VK_ESCAPE && FKeyReactions.Contains(cekrEscape)) {
        Key = 0;
        CancelEditor();
    }
    if (key == VK_RETURN && FKeyReactions.Contains(cekrEnter)) {
        Key = 0;
        PostEditor(0);
    }
    if (key == VK_UP && FKeyReactions.Contains(cekrMoveUp)) {
        Key = 0;
        PostEditor(2);
    }
    if (key == VK_DOWN && FKeyReactions.Contains(cekrMoveDown)) {
        Key = 0;
        PostEditor(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Posting

void TGanttTreeCellEditor::PostEditor(int AMoveSelectionAfterPost)
{
    // Host events below may run row operations or scroll, which post again: that nested post
    // must not fire the events once more.
    if (FPosting)
        return;
    TGanttCell* const cell = FCell;
    TGanttColumn* const column = EditedColumn(cell);
    if (!cell || !column) {
        // Nothing to write; a control still shown over nothing must not stay.
        if (Active())
            HideEditor();
        return;
    }
    const QScopedValueRollback<bool> posting(FPosting, true);
    TGanttDataController* dc = FOwner->DataController();
    // The host's events may free the cell (DestroyObjCheck then forgets it) or open another edit.
    const auto alive = [this, cell] { return FCell == cell; };
    QWidget* const editor = CellEditor.data();
    if (editor) {
        const TEditorReading reading = ReadEditor(column->CellEditor(), editor);
        // Posting what the control showed when it opened changes nothing, even where the control
        // words the value otherwise than the cell: no undo step, no report, no bar written.
        const bool untouched = FOpenedText && reading.Text == *FOpenedText;
        const bool changed = !untouched && reading.Text != cell->Text();
        if (changed) {
            if (TGanttUndoRedoStack* stack = FOwner->UndoRedoStack())
                stack->PushUndo(_grs_input.Text() + QStringLiteral(" `") + reading.Text + QStringLiteral("`"));
        }
        if (alive()) {
            const TUpdateBlockScope block(FOwner);
            cell->SetValue(reading.Value);
            cell->SetText(reading.Text);
            // A validator that changes the value or the text makes an untouched post an edit of
            // the host's, which the automatic columns write into the bars.
            bool validatorChanged = false;
            if (FOwner->OnCellValidate) {
                TVariant value = cell->Value();
                QString text = cell->Text();
                FOwner->OnCellValidate(cell, value, text);
                if (alive()) {
                    validatorChanged = !(value.Type() == cell->Value().Type() && value == cell->Value()) || text != cell->Text();
                    cell->SetValue(value);
                    cell->SetText(text);
                }
            }
            TEditorProperties* kind = alive() ? column->CellEditor() : nullptr;
            // Dates show as the kind formats them; the automatic kinds keep the picker's text.
            if (dynamic_cast<TDateTimeEditorProperties*>(kind) && !dynamic_cast<TAutoStartEndEditProperties*>(kind))
                cell->SetText(kind->GetCellText(cell->Value()));
            TGanttRow* row = kind && IsAutomaticKind(kind->EditorType()) && !cell->Value().IsNull() ? dc->RowOfCell(cell)
                                                                                                   : nullptr;
            if (row && (changed || validatorChanged)) {
                const TVariant value = cell->Value();
                // Only a date or a number moves bars: an Empty value (text that did not convert)
                // would move them to day 0. The texts are then rebuilt from the unchanged bars.
                TDateTime date = 0;
                if (auto* startEnd = dynamic_cast<TAutoStartEndEditProperties*>(kind)) {
                    if (TAutoStartEndEditProperties::ValueToDate(value, date)) {
                        if (kind->EditorType() == etAutoStart)
                            row->AssignAutoStartValue(date, startEnd->HandleTaskBars());
                        else
                            row->AssignAutoEndValue(date, startEnd->HandleTaskBars());
                    }
                } else if (auto* duration = dynamic_cast<TAutoDurationEditorProperties*>(kind)) {
                    if (reading.HasDurationMode)
                        row->SetDurationDisplayMode(reading.DurationMode);
                    bool ok = TEditorProperties::IsWritableDateValue(value);
                    const double days = ok ? value.ToDouble(&ok) : 0.0;
                    if (ok)
                        row->AssignAutoDurationValue(days, duration->HandleTaskBars());
                }
            }
            // The texts are rebuilt from the bars, written or not.
            if (row && alive())
                row->Update_AutoTextValues();
            if (alive() && column->AutoWidth())
                dc->ApplyBestFit(column);
        }
        FOwner->Update();
        if (alive() && FOwner->OnCellFinishEditing)
            FOwner->OnCellFinishEditing(cell);
        if (changed)
            FOwner->SetModified(alive() ? cell : nullptr, _grs_input.Text());
    }
    // A host event that opened another edit keeps it open and the selection where it put it.
    if (FCell && (FCell != cell || CellEditor.data() != editor))
        return;
    HideEditor();
    MoveSelection(AMoveSelectionAfterPost);
}

void TGanttTreeCellEditor::MoveSelection(int AMoveSelectionAfterPost) const
{
    TGanttSelection* selection = FOwner->Selection();
    if (!selection)
        return;
    if (AMoveSelectionAfterPost == 1)
        selection->SelectionMoveDown(false);
    else if (AMoveSelectionAfterPost == 2)
        selection->SelectionMoveUp(false);
}

// ---------------------------------------------------------------------------------------------
// Closing

void TGanttTreeCellEditor::CancelEditor()
{
    HideEditor();
}

void TGanttTreeCellEditor::HideEditor()
{
    FCell = nullptr;
    // The control first takes the focus, so that hiding the editor does not pass it along the
    // focus chain to some other widget of the window.
    if (FOwner && !FOwner->IsDestroying())
        FOwner->setFocus(Qt::OtherFocusReason);
    if (CellEditor)
        CellEditor->hide();
    if (ButtonEditor)
        ButtonEditor->hide();
}

void TGanttTreeCellEditor::DestroyEditor()
{
    // Freed later, not at once: this may run inside the control's own key event (a host event
    // of a post that opens the next cell), whose handler goes on using the control.
    for (QPointer<QWidget>* control : {&CellEditor, &ButtonEditor}) {
        if (QWidget* widget = control->data()) {
            widget->hide();
            widget->deleteLater();
        }
        *control = nullptr;
    }
}

void TGanttTreeCellEditor::DestroyObjCheck(TObject* AObject)
{
    if (!AObject)
        return;
    if (AObject == static_cast<TObject*>(FOpening))
        FOpening = nullptr;
    if (AObject != static_cast<TObject*>(FCell))
        return;
    FCell = nullptr;
    // The edit is dropped unwritten; the control must not stay over the table with nothing
    // behind it.
    if (FOwner && !FOwner->IsDestroying())
        HideEditor();
}

} // namespace vantrel
