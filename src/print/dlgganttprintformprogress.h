#pragma once
// The window that shows how far a print job has come while it sends more than one page.

#include "vantrel_export.h"

#include <QtWidgets/QDialog>

class QProgressBar;

namespace vantrel {

class VANTREL_EXPORT TfrmPrintProgress : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPrintProgress(QWidget* AOwner = nullptr);
    ~TfrmPrintProgress() override;

    QProgressBar* ProgressBar1 = nullptr;

    void FormCreate();
    /// Moves the bar one page on and paints it at once (the job keeps the event loop waiting).
    void StepIt();
    /// Puts the bar at its end and paints it at once.
    void Finish();

private:
    void LocalizeDlg();
};

} // namespace vantrel
