/*
 * Builds the small modal form that asks for a new profile name and reports the answer through the
 * dialog result. The constructor creates the controls, wires them and sets the localized captions
 * last. From then on a change of the text decides whether OK can be pressed. The form renames
 * nothing itself: the caller reads the name from edProfil after mrOk.
 */
#include "print/dlgganttprintpreviewrenameprofile.h"

#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/dialogs.h"
#include "print/dlgganttprintpreview_poc2_profiles.h"
#include "print/smalldialogframe.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vantrel {

namespace {

constexpr int kClientWidth = 363;
constexpr int kClientHeight = 120;

} // namespace

TfrmRenameProfile::TfrmRenameProfile(QWidget* AOwner)
    : QDialog(AOwner)
{
    smalldialog::SetUpForm(*this, "frmRenameProfile", kClientWidth, kClientHeight);

    GroupBox1 = smalldialog::NewGroupBox(*this);
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(14, 30, 86, 16);
    edProfil = new QLineEdit(GroupBox1);
    edProfil->setObjectName(QStringLiteral("edProfil"));
    edProfil->setGeometry(104, 27, 227, 22);

    QWidget* panel = smalldialog::NewButtonPanel(*this);
    GanttFlatButton1 = smalldialog::NewPanelButton(panel, "GanttFlatButton1", 0);
    GanttFlatButton2 = smalldialog::NewPanelButton(panel, "GanttFlatButton2", 1);
    // The edit starts empty and textChanged fires only on a change, so the starting state of OK
    // has to be set by hand.
    GanttFlatButton2->SetEnabled(false);
    GanttFlatButton2->OnClick = [this](TObject*) { GanttFlatButton2Click(); };
    GanttFlatButton1->OnClick = [this](TObject*) { GanttFlatButton1Click(); };
    // textChanged also fires when code sets the text, so a name filled in by the caller is checked
    // like a typed one.
    connect(edProfil, &QLineEdit::textChanged, this, [this] { edProfilChange(); });

    // Comes last because LocalizeDlg dereferences the group box, the label and both buttons.
    FormCreate();
}

TfrmRenameProfile::~TfrmRenameProfile() = default;

void TfrmRenameProfile::FormCreate()
{
    LocalizeDlg();
}

void TfrmRenameProfile::LocalizeDlg()
{
    setWindowTitle(_grs_renameprintprofile.Text());
    GroupBox1->setTitle(_grs_renameprintprofile.Text() + QLatin1Char(':'));
    Label1->setText(_grs_printprofile.Text());
    GanttFlatButton2->SetCaption(_grs_btn_ok.Text());
    GanttFlatButton1->SetCaption(_grs_btn_cancel.Text());
}

void TfrmRenameProfile::edProfilChange()
{
    // A name that would damage the profile file, or never be listed again, cannot be chosen.
    GanttFlatButton2->SetEnabled(IsValidProfileName(edProfil->text()));
}

void TfrmRenameProfile::GanttFlatButton2Click()
{
    done(mrOk);
}

void TfrmRenameProfile::GanttFlatButton1Click()
{
    done(mrCancel);
}

} // namespace vantrel
