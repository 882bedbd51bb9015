/*
 * Builds the form that lets the user save page settings under the current profile or under a new
 * name. Two radio buttons pick which of the two edits ChosenName reads, and a switch or a change
 * of the new name checks that result again to enable or disable OK. Focus entering the new-name
 * edit selects its radio button through an event filter. Nothing is saved here: the caller fills
 * edCurProfile beforehand and reads ChosenName after mrOk.
 */
#include "print/dlgganttprintpreviewsaveprofile.h"

#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/dialogs.h"
#include "print/dlgganttprintpreview_poc2_profiles.h"
#include "print/smalldialogframe.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace vantrel {

namespace {

constexpr int kClientWidth = 336;
constexpr int kClientHeight = 146;
/// The background of the edit that shows the current profile without letting it change.
constexpr TColor kReadOnlyEditColor = ColorFromBits(0xF2F2F2);

} // namespace

TfrmSaveProfil::TfrmSaveProfil(QWidget* AOwner)
    : QDialog(AOwner)
{
    smalldialog::SetUpForm(*this, "frmSaveProfil", kClientWidth, kClientHeight);

    GroupBox1 = smalldialog::NewGroupBox(*this);

    cbCurProfile = new QRadioButton(GroupBox1);
    cbCurProfile->setObjectName(QStringLiteral("cbCurProfile"));
    cbCurProfile->setGeometry(14, 28, 132, 19);
    edCurProfile = new QLineEdit(GroupBox1);
    edCurProfile->setObjectName(QStringLiteral("edCurProfile"));
    edCurProfile->setGeometry(150, 26, 154, 22);
    edCurProfile->setEnabled(false);
    QPalette readOnly = edCurProfile->palette();
    // The edit is disabled and so paints with the Disabled group; setting the other two as well
    // keeps the colour the same in whatever state it is shown.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        readOnly.setColor(group, QPalette::Base, ToQColor(kReadOnlyEditColor));
    edCurProfile->setPalette(readOnly);

    cbNewProfile = new QRadioButton(GroupBox1);
    cbNewProfile->setObjectName(QStringLiteral("cbNewProfile"));
    cbNewProfile->setGeometry(14, 58, 132, 19);
    // Set before the signals are connected, so no check runs yet. The two buttons share a parent
    // and are therefore exclusive: checking one clears the other.
    cbNewProfile->setChecked(true);
    edNewProfile = new QLineEdit(GroupBox1);
    edNewProfile->setObjectName(QStringLiteral("edNewProfile"));
    edNewProfile->setGeometry(150, 56, 154, 22);
    // QLineEdit has no signal for gaining focus, so the dialog watches the edit's events itself.
    edNewProfile->installEventFilter(this);

    QWidget* panel = smalldialog::NewButtonPanel(*this);
    GanttFlatButton1 = smalldialog::NewPanelButton(panel, "GanttFlatButton1", 0);
    GanttFlatButton2 = smalldialog::NewPanelButton(panel, "GanttFlatButton2", 1);
    // No signal has fired at this point and the new name is still empty, so OK has to start
    // disabled explicitly.
    GanttFlatButton2->SetEnabled(false);
    GanttFlatButton2->OnClick = [this](TObject*) { GanttFlatButton2Click(); };
    GanttFlatButton1->OnClick = [this](TObject*) { GanttFlatButton1Click(); };

    // Choosing either profile and typing the new name all decide whether OK can be pressed.
    connect(cbCurProfile, &QRadioButton::toggled, this, [this] { edNewProfileChange(); });
    // One switch toggles both buttons and runs the check twice, which does no harm because it only
    // reads the controls and sets the state of OK.
    connect(cbNewProfile, &QRadioButton::toggled, this, [this] { edNewProfileChange(); });
    connect(edNewProfile, &QLineEdit::textChanged, this, [this] { edNewProfileChange(); });

    FormCreate();
}

TfrmSaveProfil::~TfrmSaveProfil() = default;

void TfrmSaveProfil::FormCreate()
{
    LocalizeDlg();
}

void TfrmSaveProfil::LocalizeDlg()
{
    setWindowTitle(_grs_saveAsPrintprofile.Text());
    GroupBox1->setTitle(_grs_saveAsPrintprofile.Text() + QLatin1Char(':'));
    cbCurProfile->setText(_grs_existingprofile.Text() + QLatin1Char(':'));
    cbNewProfile->setText(_grs_newprofile.Text() + QLatin1Char(':'));
    GanttFlatButton2->SetCaption(_grs_btn_ok.Text());
    GanttFlatButton1->SetCaption(_grs_btn_cancel.Text());
}

QString TfrmSaveProfil::ChosenName() const
{
    // The text is returned exactly as it stands, with no trimming, and it is the same string the
    // OK check sees.
    return cbCurProfile->isChecked() ? edCurProfile->text() : edNewProfile->text();
}

void TfrmSaveProfil::edNewProfileChange()
{
    // A name that would damage the profile file, or never be listed again, cannot be chosen.
    GanttFlatButton2->SetEnabled(IsValidProfileName(ChosenName()));
}

void TfrmSaveProfil::edNewProfileEnter()
{
    // When this really switches the choice, toggled fires and the OK state follows the new name;
    // when the button is already checked, nothing happens.
    cbNewProfile->setChecked(true);
}

void TfrmSaveProfil::GanttFlatButton2Click()
{
    done(mrOk);
}

void TfrmSaveProfil::GanttFlatButton1Click()
{
    done(mrCancel);
}

bool TfrmSaveProfil::eventFilter(QObject* watched, QEvent* event)
{
    // The focus event is only observed. Handing it on to the base class instead of returning true
    // lets the edit still receive it and show its cursor.
    if (watched == edNewProfile && event->type() == QEvent::FocusIn)
        edNewProfileEnter();
    return QDialog::eventFilter(watched, event);
}

} // namespace vantrel
