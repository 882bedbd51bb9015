#pragma once
// The in-place cell editor host of the task table. It opens the edit control of a cell's
// column kind over the cell, reacts to the keys the kind reports, and on posting writes the
// typed value into the cell with validation, undo and the automatic columns' write-backs.

#include "foundation/ganttconsts.h"
#include "platform/keys.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QChar>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace vantrel {

class TGanttCell;
class TGanttColumn;
class TVantrel;

class VANTREL_EXPORT TGanttTreeCellEditor : public TObject {
public:
    /// No cell, no controls.
    explicit TGanttTreeCellEditor(TVantrel* AOwner);
    /// Frees the controls (DestroyEditor).
    ~TGanttTreeCellEditor() override;
    TGanttTreeCellEditor(const TGanttTreeCellEditor&) = delete;
    TGanttTreeCellEditor& operator=(const TGanttTreeCellEditor&) = delete;

    /// An edit control exists and is shown.
    bool Active() const;
    /// Opens the editor on the cell.
    void CreateEditor(TGanttCell* ACell) { CreateEditor(ACell, QChar()); }
    /// Opens the editor on the cell; a character (not null) is typed into the new control, as
    /// the key that opened the editor. A running edit is posted first.
    void CreateEditor(TGanttCell* ACell, QChar AChar);
    /// Commits the edit; afterwards 0 keeps the selection, 1 moves it one cell down, 2 one up.
    void PostEditor(int AMoveSelectionAfterPost);
    /// Hides the editor without writing anything.
    void CancelEditor();
    /// Forgets the cell, hides the controls and gives the focus back to the control.
    void HideEditor();
    /// Frees the edit control and the button control; both become null.
    void DestroyEditor();
    /// A model object is being freed: when it is the edited cell, the edit is dropped unwritten.
    void DestroyObjCheck(TObject* AObject);
    /// The key handler bound to the edit control: Escape cancels, Enter posts, Up and Down post
    /// and move the selection, each only when the editor kind reports it. A handled key is
    /// taken (set to 0), so that it reaches neither the control nor the chart.
    void KeyDown(QObject* Sender, TVirtualKey& Key, TShiftState Shift);

    TVantrel* Owner() const { return FOwner; }
    /// The cell being edited; null when none.
    TGanttCell* Cell() const { return FCell; }
    /// The keys the current edit control leaves to this host.
    TCellEditorKeyReactions KeyReactions() const { return FKeyReactions; }

    /// The edit control; null when none.
    QPointer<QWidget> CellEditor;
    /// The button beside the edit of a button-edit column; null otherwise.
    QPointer<QWidget> ButtonEditor;

private:
    /// The column of the edited cell whose kind is still the one that made the control; null
    /// when the cell stands nowhere or the column changed its kind meanwhile.
    TGanttColumn* EditedColumn(const TGanttCell* ACell) const;
    /// Moves the selection after a post: 1 down, 2 up, without extending it.
    void MoveSelection(int AMoveSelectionAfterPost) const;

    TVantrel* FOwner;
    TGanttCell* FCell = nullptr;
    TCellEditorKeyReactions FKeyReactions;
    /// The kind that made the control: a column that changed its kind cannot read it.
    TGanttColumnEditorType FEditorType = etSingleLineText;
    /// The cell being opened while the host's opening events run (they may free it).
    TGanttCell* FOpening = nullptr;
    /// What the control showed when it opened on the cell without a typed character: a post
    /// that still reads it is no edit, however the cell words the same value.
    std::optional<QString> FOpenedText;
    /// Set while posting: host events that post again (through row operations, scrolling or
    /// the tree width) return at once instead of recursing.
    bool FPosting = false;
    /// Lets the key handler of a control outliving this object find out that it is gone.
    std::shared_ptr<TGanttTreeCellEditor*> FSelf;
};

} // namespace vantrel
