#pragma once
// The print dialog: which printer prints (shown, not chosen here), which pages (all, the current
// one or a typed range such as "1-4" or "1,4") and how many copies.

#include "vantrel_export.h"

#include <QtWidgets/QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vantrel {

class TGanttFlatButton;

/// Page ids, 0-based.
using TPPIntArray = std::vector<int>;

class VANTREL_EXPORT TfrmGanttPrintForm : public QDialog {
    Q_OBJECT

public:
    explicit TfrmGanttPrintForm(QWidget* AOwner = nullptr);
    ~TfrmGanttPrintForm() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* lbPrinterName = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* cbPrintAll = nullptr;
    QRadioButton* cbPrintCurrent = nullptr;
    QRadioButton* cbPrintRange = nullptr;
    QLineEdit* edPageNumbers = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* seCopies = nullptr;
    TGanttFlatButton* bnOkBtn = nullptr;
    TGanttFlatButton* bnCancelBtn = nullptr;

    /// The page ids of the range text, in input order, each once.
    TPPIntArray lPrintRange;

    /// Fills lPrintRange from a range text: items separated by commas (one trailing comma
    /// allowed), each a page number or two joined by '-', blanks (U+0020) around numbers, '-' and
    /// commas. Page n gives id max(0, n - 1). False for a text that does not parse (the ids read
    /// before the fault stay). Pages past MaxRangeIds all give the one id MaxRangeIds, so that
    /// no text gives more than MaxRangeIds + 1 ids, and a range past every page prints nothing.
    bool ParsePrintRange(const QString& S);

    /// No printout has more pages than this; the print job drops ids beyond its page count.
    static constexpr int MaxRangeIds = 500;

    void FormCreate();
    void FormShow();
    void edPageNumbersEnter();
    /// Closes with OK; a range text that does not parse keeps the dialog open with a message.
    void bnOkBtnClick();
    void bnCancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The captions in the current language.
    void LocalizeDlg();
};

} // namespace vantrel
