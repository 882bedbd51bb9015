/*
 * Edits the columns of a chart live: each change goes to the chart at once, and cancelling puts
 * back the column text saved on opening. The selection is kept in TDesignerColumnSelection; the
 * list writes to it when its rows are selected, and FillList and ShowSelection read it back into
 * the list and the fields. Adding, deleting and moving change the columns first, then refill the
 * list, then call ColumnsChanged to repaint the chart and tell the host. FFilling is set while
 * code fills the widgets, so that their signals are not taken for input.
 */
#include "ganttregister_columnsdialog.h"

#include "ganttregister_hooks.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace vantrel::design {

// The original text is read before anything can change a column, as reject compares with it. A
// null chart is accepted and gives an empty list with the fields disabled.
TGanttColumnsDialog::TGanttColumnsDialog(TVantrel* AChart, QWidget* AParent)
    : QDialog(AParent)
    , FChart(AChart)
    , FEditor(AChart)
    , FOriginalColumns(AChart ? AChart->ColumnsText() : QString())
{
    setWindowTitle(QStringLiteral("Edit Columns - %1").arg(AChart ? AChart->objectName() : QString()));
    BuildLayout();
    FEditor.OnModified = [this] { ColumnsChanged(); };
    // Open on what the designer has selected, else on the first column.
    if (FChart && TDesignerColumnSelection::Instance().Columns(FChart).empty() && FChart->Columns()->Count() > 0)
        TDesignerColumnSelection::Instance().Select(FChart->Columns()->Items(0));
    // Comes last because it needs the widgets from BuildLayout and the selection made just above.
    FillList();
}

TGanttColumnsDialog::~TGanttColumnsDialog()
{
    // The form stops framing the columns once their editor is gone.
    if (FChart) {
        TDesignerColumnSelection::Instance().Clear(FChart);
        FChart->Update();
    }
}

void TGanttColumnsDialog::BuildLayout()
{
    FList = new QListWidget(this);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setMinimumWidth(220);
    FAdd = new QPushButton(QStringLiteral("&Add"), this);
    FDelete = new QPushButton(QStringLiteral("&Delete"), this);
    FUp = new QPushButton(QStringLiteral("Move &Up"), this);
    FDown = new QPushButton(QStringLiteral("Move Do&wn"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {FAdd, FDelete, FUp, FDown})
        buttons->addWidget(button);
    auto* left = new QVBoxLayout;
    left->addWidget(FList);
    left->addLayout(buttons);

    FCaption = new QLineEdit(this);
    FWidth = new QSpinBox(this);
    // A wider column is shown as 10000, but keeps its own width until the user edits the field,
    // because ShowSelection fills it under FFilling.
    FWidth->setRange(0, 10000);
    FKind = new QComboBox(this);
    FKind->addItems(TGanttColumnPropertyEditor::GetSortedValues());
    auto* group = new QGroupBox(QStringLiteral("Selected columns"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("&Caption:"), FCaption);
    form->addRow(QStringLiteral("&Width:"), FWidth);
    form->addRow(QStringLiteral("Cell &editor:"), FKind);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(group, 1, Qt::AlignTop);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);

    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The list's selection signal and the spin box's valueChanged also fire when code changes the
    // widgets, so their slots depend on FFilling. The signals textActivated and textEdited come
    // from the user alone.
    connect(FList, &QListWidget::itemSelectionChanged, this, &TGanttColumnsDialog::ListSelectionChanged);
    connect(FKind, &QComboBox::textActivated, this, &TGanttColumnsDialog::KindChosen);
    connect(FCaption, &QLineEdit::textEdited, this, &TGanttColumnsDialog::CaptionEdited);
    connect(FWidth, &QSpinBox::valueChanged, this, &TGanttColumnsDialog::WidthEdited);
    connect(FAdd, &QPushButton::clicked, this, &TGanttColumnsDialog::AddColumn);
    connect(FDelete, &QPushButton::clicked, this, &TGanttColumnsDialog::DeleteColumns);
    connect(FUp, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
    connect(FDown, &QPushButton::clicked, this, [this] { MoveColumn(1); });
}

// Rebuilds the list in column order, so that a row number equals a column index.
// ListSelectionChanged and CaptionEdited rely on that.
void TGanttColumnsDialog::FillList()
{
    FFilling = true;
    FList->clear();
    if (FChart) {
        const std::vector<TGanttColumn*> selected = TDesignerColumnSelection::Instance().Columns(FChart);
        TGanttColumns* columns = FChart->Columns();
        for (int i = 0; i < columns->Count(); ++i) {
            TGanttColumn* column = columns->Items(i);
            auto* item = new QListWidgetItem(column->GetDisplayName(), FList);
            if (std::find(selected.begin(), selected.end(), column) != selected.end()) {
                item->setSelected(true);
                // NoUpdate moves the current item without touching the selection; the plain call
                // would deselect the rows marked before it. With several columns selected, the
                // last of them becomes current.
                FList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
            }
        }
    }
    // ShowSelection clears the flag itself when it ends, so it is called after the filling and not
    // within it.
    FFilling = false;
    ShowSelection();
}

std::vector<TGanttColumn*> TGanttColumnsDialog::SelectedColumns() const
{
    return FChart ? TDesignerColumnSelection::Instance().Columns(FChart) : std::vector<TGanttColumn*>{};
}

// FFilling stays unset here on purpose: the list's signals carry the new rows through
// ListSelectionChanged to the shared selection. An index without a row is skipped.
void TGanttColumnsDialog::SelectColumns(const std::vector<int>& AIndexes)
{
    FList->clearSelection();
    for (int index : AIndexes)
        if (QListWidgetItem* item = FList->item(index))
            item->setSelected(true);
}

void TGanttColumnsDialog::ListSelectionChanged()
{
    if (FFilling || !FChart)
        return;
    TDesignerColumnSelection& selection = TDesignerColumnSelection::Instance();
    selection.Clear(FChart);
    for (int row = 0; row < FList->count(); ++row)
        if (FList->item(row)->isSelected())
            selection.Select(FChart->Columns()->Items(row));
    FChart->Update();
    ShowSelection();
}

void TGanttColumnsDialog::ShowSelection()
{
    const std::vector<TGanttColumn*> columns = SelectedColumns();
    const bool one = columns.size() == 1;
    FFilling = true;
    FKind->setEnabled(!columns.empty());
    // With mixed kinds the first selected column decides what is shown. An empty kind name is not
    // found, and the resulting -1 leaves the box blank.
    FKind->setCurrentIndex(FKind->findText(FEditor.GetValue()));
    FCaption->setEnabled(one);
    FCaption->setText(one ? columns.front()->Caption() : QString());
    FWidth->setEnabled(one);
    FWidth->setValue(one ? columns.front()->Width() : 0);
    FDelete->setEnabled(!columns.empty());
    // Moving needs exactly one column. Of three columns, index 0 can only go down, index 2 only
    // up, and index 1 both ways.
    const int index = one ? columns.front()->Index() : -1;
    FUp->setEnabled(one && index > 0);
    // The test of one comes first, so the chart is not reached when it is null.
    FDown->setEnabled(one && index + 1 < FChart->Columns()->Count());
    FFilling = false;
}

void TGanttColumnsDialog::KindChosen(const QString& AName)
{
    // SetValue has already reported the change through OnModified. The refill is needed because it
    // leaves only the first column selected.
    if (!FFilling && FEditor.SetValue(AName))
        FillList();
}

void TGanttColumnsDialog::CaptionEdited(const QString& AText)
{
    const std::vector<TGanttColumn*> columns = SelectedColumns();
    if (FFilling || columns.size() != 1)
        return;
    columns.front()->SetCaption(AText);
    // Only this row is renamed. FillList would set the caption field again and throw the cursor to
    // its end while the user types.
    if (QListWidgetItem* item = FList->item(columns.front()->Index()))
        item->setText(columns.front()->GetDisplayName());
    ColumnsChanged();
}

void TGanttColumnsDialog::WidthEdited(int AValue)
{
    const std::vector<TGanttColumn*> columns = SelectedColumns();
    // Without the flag, merely selecting another column would write its width back and report a
    // change.
    if (FFilling || columns.size() != 1)
        return;
    columns.front()->SetWidth(AValue);
    ColumnsChanged();
}

void TGanttColumnsDialog::AddColumn()
{
    if (!FChart)
        return;
    TGanttColumn* column = FChart->Columns()->Add();
    TDesignerColumnSelection& selection = TDesignerColumnSelection::Instance();
    // The new column becomes the only selected one, so the refill marks it and opens the fields on
    // it.
    selection.Clear(FChart);
    selection.Select(column);
    FillList();
    ColumnsChanged();
}

void TGanttColumnsDialog::DeleteColumns()
{
    const std::vector<TGanttColumn*> columns = SelectedColumns();
    if (columns.empty())
        return;
    // Taken now, since the column cannot be asked after its deletion.
    const int first = columns.front()->Index();
    TDesignerColumnSelection& selection = TDesignerColumnSelection::Instance();
    // Forget them before they go: a later column could be given the same address.
    selection.Clear(FChart);
    // Each index is read just before its deletion, so the shifts caused by earlier deletions do no
    // harm.
    for (auto it = columns.rbegin(); it != columns.rend(); ++it)
        FChart->Columns()->Delete((*it)->Index());
    // Selects the column that moved into the gap, or the last one. Deleting index 1 of five gives
    // min(1, 3) = 1; deleting index 4 gives min(4, 3) = 3. With no column left the index is -1,
    // and a null result selects nothing.
    if (TGanttColumn* next = FChart->Columns()->Items(std::min(first, FChart->Columns()->Count() - 1)))
        selection.Select(next);
    FillList();
    ColumnsChanged();
}

void TGanttColumnsDialog::MoveColumn(int ADelta)
{
    const std::vector<TGanttColumn*> columns = SelectedColumns();
    if (columns.size() != 1)
        return;
    const int target = columns.front()->Index() + ADelta;
    if (target < 0 || target >= FChart->Columns()->Count())
        return;
    // The selection holds the column itself and not its index, so the refill finds it again in its
    // new row.
    columns.front()->SetIndex(target);
    FillList();
    ColumnsChanged();
}

void TGanttColumnsDialog::ColumnsChanged()
{
    if (FChart)
        FChart->Update();
    if (OnColumnsChanged)
        OnColumnsChanged();
}

void TGanttColumnsDialog::reject()
{
    // Comparing the texts means that cancelling without a net change neither rebuilds the columns
    // nor reports anything. Escape and closing the window come through here too.
    if (FChart && FChart->ColumnsText() != FOriginalColumns) {
        // Cleared first, so that the selection holds no column that the restored text may replace.
        TDesignerColumnSelection::Instance().Clear(FChart);
        FChart->SetColumnsText(FOriginalColumns);
        ColumnsChanged();
    }
    QDialog::reject();
}

} // namespace vantrel::design
