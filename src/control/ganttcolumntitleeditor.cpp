#include "control/ganttcolumntitleeditor.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "model/ganttundoredo.h"
#include "platform/controlevents.h"
#include "platform/font.h"
#include "platform/keydownfilter.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>

namespace vantrel {

namespace {

Qt::Alignment EditAlignment(TCellHorzAlign AAlign)
{
    switch (AAlign) {
    case chaRight: return Qt::AlignRight | Qt::AlignVCenter;
    case chaCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case chaLeft:
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The filter that hands the edit's keys to the title editor.
TKeyDownFilter* KeyFilterOf(QLineEdit* AEdit)
{
    if (AEdit) {
        for (QObject* child : AEdit->children()) {
            if (auto* filter = dynamic_cast<TKeyDownFilter*>(child))
                return filter;
        }
    }
    return nullptr;
}

} // namespace

TGanttColumnTitleEditor::TGanttColumnTitleEditor(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TGanttColumnTitleEditor::~TGanttColumnTitleEditor()
{
    if (TKeyDownFilter* filter = KeyFilterOf(FEdit.data()))
        filter->Detach();
}

bool TGanttColumnTitleEditor::Active() const
{
    return FEdit && !FEdit->isHidden();
}

void TGanttColumnTitleEditor::Show(TGanttColumn* AColumn)
{
    FColumn = AColumn;
    if (QLineEdit* previous = FEdit.data()) {
        // Later, not at once: a host event run by the previous edit's own key may open this.
        if (TKeyDownFilter* filter = KeyFilterOf(previous))
            filter->Detach();
        previous->hide();
        previous->deleteLater();
    }
    FEdit = nullptr;
    if (!AColumn || !FOwner)
        return;
    // Created inside the control, hidden until it is placed.
    auto* edit = new QLineEdit(FOwner);
    edit->hide();
    FEdit = edit;

    const TRect header = AColumn->FDrawedRect;
    const bool drawn = header.Left != -1 && header.Top != -1 && header.Right != -1 && header.Bottom != -1;
    int left = header.Left + 1;
    const int top = header.Top;
    int width = header.Width() - 1;
    const int height = header.Height();
    if (AColumn->ColumnMenueOptions() && AColumn->ColumnMenueOptions()->Visible())
        width -= 20;

    edit->setText(AColumn->Caption());
    TFont font(AColumn->Font());
    TFontStyles style = font.Style();
    style.Include(fsBold);
    font.SetStyle(style);
    if (FOwner->OptionsView())
        font.SetColor(FOwner->OptionsView()->SelectionRangeColor());
    edit->setFont(font.ToQFont());

    // A header scrolled out of the table (or never drawn) shows no edit and keeps no column.
    const int treeWidth = FOwner->GetTreeWidth();
    if (!drawn || left >= treeWidth) {
        FColumn = nullptr;
        return;
    }
    if (left + width > treeWidth)
        width = treeWidth - left;
    edit->setGeometry(left, top, std::max(0, width), std::max(0, height));

    edit->setAlignment(EditAlignment(AColumn->HorzAlignment()));
    edit->setFrame(false);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, ToQColor(font.Color()));
    if (FOwner->OptionsView())
        palette.setColor(QPalette::Base, ToQColor(FOwner->OptionsView()->ColorHot()));
    edit->setPalette(palette);
    edit->setAutoFillBackground(true);
    // A filter sees Tab before the edit's own event handling passes it along the focus chain.
    edit->installEventFilter(new TKeyDownFilter(edit, [this](QObject* Sender, TVirtualKey& Key, TShiftState Shift) {
        KeyDown(Sender, Key, Shift);
    }));
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
}

void TGanttColumnTitleEditor::KeyDown(QObject* Sender, TVirtualKey& Key, TShiftState Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    switch (Key) {
    case VK_ESCAPE:
        Key = 0;
        Hide(false);
        break;
    case VK_RETURN:
    case VK_TAB:
        Key = 0;
        Hide(true);
        break;
    default:
        break;
    }
}

void TGanttColumnTitleEditor::Hide(bool Accept)
{
    if (!Active() || FHiding)
        return;
    const QScopedValueRollback<bool> hiding(FHiding, true);
    TGanttColumn* const column = FColumn;
    if (Accept && column) {
        QString newTitle = FEdit->text();
        const QString oldTitle = column->Caption();
        if (FOwner->OnColumnTitleEdited)
            FOwner->OnColumnTitleEdited(column, newTitle, oldTitle);
        // The handler may have freed the column (ForgetObject cleared it then).
        if (FColumn == column && newTitle != column->Caption()) {
            if (TGanttUndoRedoStack* stack = FOwner->UndoRedoStack())
                stack->PushUndo(_grs_columntitleedited.Text());
            if (FColumn == column) {
                column->SetCaption(newTitle);
                FOwner->SetModified(column, _grs_columntitleedited.Text());
            }
        }
    }
    FColumn = nullptr;
    // The control takes the focus first, so that hiding the edit does not pass it along the
    // focus chain to some other widget of the window.
    if (!FOwner->IsDestroying())
        FOwner->setFocus(Qt::OtherFocusReason);
    if (FEdit)
        FEdit->hide();
}

void TGanttColumnTitleEditor::ForgetObject(const TObject* AObject)
{
    if (!AObject || AObject != static_cast<const TObject*>(FColumn))
        return;
    FColumn = nullptr;
    // Nothing is left to write the text into.
    if (FEdit)
        FEdit->hide();
}

} // namespace vantrel
