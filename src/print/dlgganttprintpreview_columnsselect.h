#pragma once
// Lets the user choose which of the columns shown on screen are printed, and the indicator
// column.

#include "vantrel_export.h"

#include <QtWidgets/QDialog>

#include <vector>

class QLabel;
class QListWidget;

namespace vantrel {

class TGanttFlatButton;
class TVantrel;

class VANTREL_EXPORT TfrmColumnsSelect : public QDialog {
    Q_OBJECT

public:
    explicit TfrmColumnsSelect(QWidget* AOwner = nullptr);
    ~TfrmColumnsSelect() override;

    QWidget* Panel1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* clbColumns = nullptr;
    TGanttFlatButton* bnOkBtn = nullptr;
    TGanttFlatButton* bnCancelBtn = nullptr;

    /// The indicator column is to be printed.
    bool AIndicatorState = false;
    /// Whether each column of the main control is to be printed, by column index.
    std::vector<bool> APrintableCols;

    /// Lists the indicator column, ticked when it is visible, and each column visible on screen
    /// before printing (AInitialVisibleStates, by column index), ticked when it is printable.
    /// Columns beyond either the control's columns or the states are not listed.
    void SetUp_Columns(const TVantrel* AVantrel, const std::vector<bool>& AInitialVisibleStates);
    /// Reads the ticks back: APrintableCols gets the states' length, each listed column its tick,
    /// every other column false; AIndicatorState the indicator column's tick.
    void GetColStates(const std::vector<bool>& AInitialVisibleStates);

    void FormCreate();
    void bnOkBtnClick();
    void bnCancelBtnClick();

    /// The column index an item of the list stands for; -1 for the indicator column.
    static constexpr int ColumnRole = Qt::UserRole;

private:
    void LocalizeDlg();
};

} // namespace vantrel
