#pragma once
// The dialog of the chart's task-menu entry "Edit columns…": the columns of a designed chart in
// a list, and for the selected ones the caption, the width and the cell editor kind. Columns are
// collection items the property editor cannot reach, so this dialog is where they are added,
// removed, ordered and given their kinds. It edits the chart in the form directly (the form shows
// every change and frames the selected columns) and restores the columns on Cancel.

#include "ganttregister_columneditor.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace vantrel::design {

class TGanttColumnsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TGanttColumnsDialog(TVantrel* AChart, QWidget* AParent = nullptr);
    ~TGanttColumnsDialog() override;

    /// Called after every change of the chart's columns (and after Cancel restored them).
    std::function<void()> OnColumnsChanged;

    // The parts, for tests that drive the dialog.
    QListWidget* ColumnList() const { return FList; }
    QComboBox* KindBox() const { return FKind; }
    QLineEdit* CaptionEdit() const { return FCaption; }
    QSpinBox* WidthSpin() const { return FWidth; }
    QPushButton* AddButton() const { return FAdd; }
    QPushButton* DeleteButton() const { return FDelete; }
    QPushButton* UpButton() const { return FUp; }
    QPushButton* DownButton() const { return FDown; }

    /// Selects the rows of the columns with these indexes in the list (and in the designer).
    void SelectColumns(const std::vector<int>& AIndexes);

    void reject() override;

private:
    void BuildLayout();
    /// Fills the list from the chart and selects the rows of the designer's selection.
    void FillList();
    /// The designer's selection follows the list's.
    void ListSelectionChanged();
    /// The kind, caption and width fields show the selection.
    void ShowSelection();
    void KindChosen(const QString& AName);
    void CaptionEdited(const QString& AText);
    void WidthEdited(int AValue);
    void AddColumn();
    void DeleteColumns();
    void MoveColumn(int ADelta);
    std::vector<TGanttColumn*> SelectedColumns() const;
    void ColumnsChanged();

    QPointer<TVantrel> FChart;
    TGanttColumnPropertyEditor FEditor;
    QString FOriginalColumns;
    bool FFilling = false;
    QListWidget* FList = nullptr;
    QComboBox* FKind = nullptr;
    QLineEdit* FCaption = nullptr;
    QSpinBox* FWidth = nullptr;
    QPushButton* FAdd = nullptr;
    QPushButton* FDelete = nullptr;
    QPushButton* FUp = nullptr;
    QPushButton* FDown = nullptr;
};

} // namespace vantrel::design
