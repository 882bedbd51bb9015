#pragma once
// The modal form that edits a row's note: a memo above an OK and a Cancel button.

#include "vantrel_export.h"

#include <QtWidgets/QDialog>

class QPlainTextEdit;
class QWidget;

namespace vantrel {

class TGanttFlatButton;

class VANTREL_EXPORT TfrmEditRowNote : public QDialog {
    Q_OBJECT

public:
    explicit TfrmEditRowNote(QWidget* AOwner = nullptr);

    QWidget* Panel1 = nullptr;
    TGanttFlatButton* GanttFlatButton1 = nullptr;
    TGanttFlatButton* GanttFlatButton2 = nullptr;
    QWidget* Panel2 = nullptr;
    QPlainTextEdit* edRowNote = nullptr;

    void FormCreate();
    void GanttFlatButton1Click();
    void GanttFlatButton2Click();

private:
    /// The captions in the current language.
    void LocalizeDlg();
};

} // namespace vantrel
