#pragma once
// The caption editor of the table header: an edit over a column's header cell that writes the
// new caption back with undo when it is closed accepting.

#include "platform/keys.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

namespace vantrel {

class TGanttColumn;
class TVantrel;

class VANTREL_EXPORT TGanttColumnTitleEditor : public TObject {
public:
    /// No column, no edit.
    explicit TGanttColumnTitleEditor(TVantrel* AOwner);
    /// Frees nothing: the edit lives in the control and goes with it.
    ~TGanttColumnTitleEditor() override;
    TGanttColumnTitleEditor(const TGanttColumnTitleEditor&) = delete;
    TGanttColumnTitleEditor& operator=(const TGanttColumnTitleEditor&) = delete;

    /// Opens the caption editor over the column's header cell as the last paint drew it; a
    /// column whose header lies right of the table (or was not drawn) shows nothing.
    void Show(TGanttColumn* AColumn);
    /// Closes an open editor; with Accept the edited text becomes the caption (with undo when
    /// it differs).
    void Hide(bool Accept);
    /// The edit exists and is shown.
    bool Active() const;
    /// Escape closes without accepting; Enter and Tab close accepting. A handled key is taken.
    void KeyDown(QObject* Sender, TVirtualKey& Key, TShiftState Shift);
    /// A model object is being freed: when it is the edited column, the editor closes unwritten.
    void ForgetObject(const TObject* AObject);

    TVantrel* Owner() const { return FOwner; }
    TGanttColumn* Column() const { return FColumn; }
    QLineEdit* Edit() const { return FEdit.data(); }

    TVantrel* FOwner;
    /// The column whose caption is being edited; null when none.
    TGanttColumn* FColumn = nullptr;
    /// The edit of the last use; stays hidden inside the control until the next Show.
    QPointer<QLineEdit> FEdit;
    /// Never created or used.
    QWidget* FPanel = nullptr;

private:
    /// Set while closing: host events that close again return at once.
    bool FHiding = false;
};

} // namespace vantrel
