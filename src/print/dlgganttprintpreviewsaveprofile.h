#pragma once
// Asks under which profile the shown page settings are saved: the current one or a new name.

#include "vantrel_export.h"

#include <QtWidgets/QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace vantrel {

class TGanttFlatButton;

class VANTREL_EXPORT TfrmSaveProfil : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSaveProfil(QWidget* AOwner = nullptr);
    ~TfrmSaveProfil() override;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* cbCurProfile = nullptr;
    QLineEdit* edCurProfile = nullptr;
    QRadioButton* cbNewProfile = nullptr;
    QLineEdit* edNewProfile = nullptr;
    /// OK, disabled until a name can be saved.
    TGanttFlatButton* GanttFlatButton2 = nullptr;
    /// Cancel.
    TGanttFlatButton* GanttFlatButton1 = nullptr;

    /// The name chosen: the current profile's or the new one as typed.
    QString ChosenName() const;

    void FormCreate();
    /// OK is enabled when the current profile is chosen or the new name can be stored.
    void edNewProfileChange();
    void edNewProfileEnter();
    void GanttFlatButton2Click();
    void GanttFlatButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LocalizeDlg();
};

} // namespace vantrel
