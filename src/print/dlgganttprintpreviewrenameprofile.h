#pragma once
// Asks for the new name of the current print profile.

#include "vantrel_export.h"

#include <QtWidgets/QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace vantrel {

class TGanttFlatButton;

class VANTREL_EXPORT TfrmRenameProfile : public QDialog {
    Q_OBJECT

public:
    explicit TfrmRenameProfile(QWidget* AOwner = nullptr);
    ~TfrmRenameProfile() override;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edProfil = nullptr;
    /// OK, disabled until the name can be stored.
    TGanttFlatButton* GanttFlatButton2 = nullptr;
    /// Cancel.
    TGanttFlatButton* GanttFlatButton1 = nullptr;

    void FormCreate();
    /// OK is enabled when the typed name can be stored.
    void edProfilChange();
    void GanttFlatButton2Click();
    void GanttFlatButton1Click();

private:
    void LocalizeDlg();
};

} // namespace vantrel
