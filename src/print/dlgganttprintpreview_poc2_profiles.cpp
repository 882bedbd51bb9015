/*
 * Runs the print preview's profile commands (pick, save, rename, delete) and the choice of printed
 * columns. Each of these commands returns at once while FBusy is set, holds FBusy for its
 * duration, and does its work inside RunGuarded, so an error ends as a message and a false result.
 * ACurProfile is the state they share: a command that changes it does so before UpdateUI_Profiles
 * rebuilds the combo box, because the rebuild selects by that name and then writes the listed
 * spelling back. Storing and loading go through the page settings, while the list of names comes
 * from the storage options.
 */
#include "print/dlgganttprintpreview_poc2_profiles.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "platform/combobox.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "platform/stringlist.h"
#include "print/dlgganttprintpreview_columnsselect.h"
#include "print/dlgganttprintpreviewrenameprofile.h"
#include "print/dlgganttprintpreviewsaveprofile.h"
#include "print/ganttprintpreview.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <exception>
#include <utility>

#include <QtCore/QScopedValueRollback>

namespace vantrel {

namespace {

/// The profile file's own section, which the profile list never shows.
const QString kReservedSection = QStringLiteral("defaultsection");

bool SameProfileName(const QString& A, const QString& B)
{
    // Section names of the profile file compare without regard to case.
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// An ordinary space is in category Separator_Space and so passes, which lets names have blanks
// between words.
bool IsBreakOrControl(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString OverwriteQuestion(const QString& AName)
{
    return QStringLiteral("Das Druckprofil \"%1\" besteht bereits. Wollen Sie es überschreiben?").arg(AName);
}

/// Closes an update bracket of the main control however the block is left.
class TUpdateScope {
public:
    explicit TUpdateScope(TVantrel& AVantrel)
        : FVantrel(AVantrel)
    {
        // The bracket opens in the constructor and closes in the destructor, so copying is
        // deleted: a copy would call EndUpdate a second time for one BeginUpdate.
        FVantrel.BeginUpdate();
    }
    ~TUpdateScope() { FVantrel.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TVantrel& FVantrel;
};

void ShowError(const QString& AMessage)
{
    MessageDlg(AMessage, mtError, {mbOK});
}

/// Runs a command's body so that nothing it raises leaves the event handler: the error is shown
/// and the command counts as not done.
template <typename Body>
bool RunGuarded(Body ABody)
{
    try {
        return ABody();
    } catch (const EVantrelError& e) {
        ShowError(e.Message());
    } catch (const std::exception& e) {
        // what() gives plain bytes, which are read as UTF-8 here; EVantrelError is caught first
        // and supplies its own message.
        ShowError(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace

QString NormalizedProfileName(const QString& ATyped)
{
    return ATyped.trimmed();
}

bool IsValidProfileName(const QString& ATyped)
{
    // Trimming comes before the checks, so " DefaultSection " is compared as "DefaultSection" and
    // refused like the reserved name itself.
    const QString name = NormalizedProfileName(ATyped);
    if (!TIniFile::IsValidSectionName(name) || SameProfileName(name, kReservedSection))
        return false;
    return std::none_of(name.cbegin(), name.cend(), IsBreakOrControl);
}

TPrintProfileCommands::TPrintProfileCommands(
    QWidget* AOwner, TPrintPreviewOptions* APrintPreviewOptions, TPrintPreviewStorageOptions* AStorage, TComboBox* ACombo)
    : FOwner(AOwner)
    , FPrintPreviewOptions(APrintPreviewOptions)
    , FStorage(AStorage)
    , FCombo(ACombo)
{
}

bool TPrintProfileCommands::IsDefaultProfile(const QString& AName) const
{
    // Without a storage no name counts as the default, and the name is not looked up at all.
    return FStorage && SameProfileName(AName, FStorage->DefaultPrintProfileName());
}

bool TPrintProfileCommands::ProfileListed(const QString& AName) const
{
    if (!FStorage)
        return false;
    TStringList profiles;
    // The list is read from the storage on each call and not taken from the combo box, whose
    // entries date from the last UpdateUI_Profiles.
    FStorage->GetProfiles(profiles);
    const QStringList& names = profiles.Lines();
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& listed) { return SameProfileName(listed, AName); });
}

bool TPrintProfileCommands::ConfirmOverwrite(const QString& AName) const
{
    // The current profile is no foreign one, so writing to it needs no question; with "Plan"
    // current, "PLAN" passes here without a dialog.
    if (SameProfileName(AName, ACurProfile) || !ProfileListed(AName))
        return true;
    return MessageDlg(OverwriteQuestion(AName), mtConfirmation, {mbYes, mbNo}) == mrYes;
}

bool TPrintProfileCommands::SaveShownSettings(const QString& AName)
{
    QString error;
    if (FPrintPreviewOptions && FPrintPreviewOptions->SaveAsProfile(AName, &error))
        return true;
    // A failure that brings no text of its own is reported as an invalid name, so the user never
    // gets an empty message box.
    ShowError(error.isEmpty() ? TPrintPreviewOptions::InvalidProfileNameMessage(AName) : error);
    return false;
}

void TPrintProfileCommands::LoadShownSettings(const QString& AName)
{
    // A failed load is only shown, not passed on: the caller continues, and ACurProfile keeps the
    // name it has.
    QString error;
    if (FPrintPreviewOptions && !FPrintPreviewOptions->LoadFromProfile(AName, &error))
        ShowError(error);
}

void TPrintProfileCommands::Refresh()
{
    if (OnRefresh)
        OnRefresh();
}

void TPrintProfileCommands::UpdateUI_Profiles(bool ALoadStandard)
{
    if (!FCombo)
        return;
    // The list is rebuilt from code: the user's pick must not be reported meanwhile.
    FCombo->OnChange = nullptr;
    FCombo->ClearItems();
    TStringList profiles;
    if (FStorage)
        FStorage->GetProfiles(profiles);
    for (const QString& name : profiles.Lines())
        FCombo->AddItem(name);

    // With "Alpha" and "Plan" listed and ACurProfile "plan", the loop stops at index 1 and
    // ACurProfile becomes "Plan" below. An empty list leaves -1 and an empty ACurProfile, which
    // makes rename and delete return at once.
    int selected = -1;
    for (int i = 0; i < FCombo->Count() && selected < 0; ++i) {
        if (SameProfileName(FCombo->itemText(i), ACurProfile))
            selected = i;
    }
    if (selected < 0 && FCombo->Count() > 0)
        selected = 0;
    if (ALoadStandard && FStorage) {
        // MatchFixedString without MatchCaseSensitive ignores case, in line with SameProfileName.
        // A result of -1 keeps the selection found above.
        const int standard = FCombo->findText(FStorage->DefaultPrintProfileName(), Qt::MatchFixedString);
        if (standard >= 0)
            selected = standard;
    }
    FCombo->SetItemIndex(selected);
    ACurProfile = selected >= 0 ? FCombo->itemText(selected) : QString();
    // The handler captures this, so the command object must still exist whenever the combo box
    // reports a change.
    FCombo->OnChange = [this](TObject*) { cbPrintProfilesSelect(); };
}

void TPrintProfileCommands::cbPrintProfilesSelect()
{
    if (FBusy || !FCombo)
        return;
    // The rollback puts FBusy back on every way out, early returns and exceptions included;
    // otherwise one cancelled dialog would block all later commands.
    const QScopedValueRollback<bool> busy(FBusy, true);
    RunGuarded([this] {
        ACurProfile = FCombo->Text();
        LoadShownSettings(ACurProfile);
        Refresh();
        return true;
    });
}

bool TPrintProfileCommands::bnSaveNewProfileUI(int AMode)
{
    if (FBusy)
        return false;
    const QScopedValueRollback<bool> busy(FBusy, true);
    return RunGuarded([this, AMode] {
        TfrmSaveProfil dialog(FOwner);
        dialog.edCurProfile->setText(ACurProfile);
        // The default profile gets no suggested name; any other is offered as the copy prefix
        // followed by its own name.
        dialog.edNewProfile->setText(IsDefaultProfile(ACurProfile) ? QString() : _grs_ppv_copyof.Text() + ACurProfile);
        if (AMode == 1) {
            dialog.cbCurProfile->setChecked(true);
        } else {
            dialog.cbCurProfile->setEnabled(false);
            dialog.cbNewProfile->setChecked(true);
        }
        dialog.edNewProfileChange();
        if (ShowModalForm(dialog) != mrOk)
            return false;
        const bool intoCurrent = dialog.cbCurProfile->isChecked();
        // The chosen name is normalized and checked whichever option was taken, so the current
        // profile's name passes the same test as a new one.
        const QString name = NormalizedProfileName(dialog.ChosenName());
        if (!IsValidProfileName(name)) {
            ShowError(TPrintPreviewOptions::InvalidProfileNameMessage(name));
            return false;
        }
        // Saving into the current profile is what the person chose; a new name that is taken
        // would replace someone's profile.
        if (!intoCurrent && !ConfirmOverwrite(name))
            return false;
        if (!SaveShownSettings(name))
            return false;
        // Set only after a successful save and before the list is rebuilt: in the other order the
        // rebuild would select the old profile and make it current again. No Refresh is needed,
        // since the shown settings are the ones just stored.
        ACurProfile = name;
        UpdateUI_Profiles(false);
        return true;
    });
}

bool TPrintProfileCommands::bnRenameProfileUI()
{
    if (FBusy || ACurProfile.isEmpty() || IsDefaultProfile(ACurProfile) || !FPrintPreviewOptions)
        return false;
    const QScopedValueRollback<bool> busy(FBusy, true);
    return RunGuarded([this] {
        TfrmRenameProfile dialog(FOwner);
        dialog.edProfil->setText(ACurProfile);
        if (ShowModalForm(dialog) != mrOk)
            return false;
        const QString newName = NormalizedProfileName(dialog.edProfil->text());
        if (!IsValidProfileName(newName)) {
            ShowError(TPrintPreviewOptions::InvalidProfileNameMessage(newName));
            return false;
        }
        if (!ConfirmOverwrite(newName))
            return false;
        // The new name is written first: when that fails the old profile is still there. When
        // the names differ only in case they are one section, which must stay.
        if (!SaveShownSettings(newName))
            return false;
        // The new name becomes current before the erase, so the rebuilt list selects it even if
        // the old entry could not be removed.
        const QString oldName = std::exchange(ACurProfile, newName);
        // A failed erase leaves the profile under both names, which the list then shows.
        const bool oldErased = SameProfileName(oldName, newName) || RunGuarded([&] {
            // The inner guard keeps an exception from here from skipping the list update below.
            FPrintPreviewOptions->DeleteProfile(oldName);
            return true;
        });
        UpdateUI_Profiles(false);
        return oldErased;
    });
}

bool TPrintProfileCommands::bnDeleteProfileUI()
{
    if (FBusy || ACurProfile.isEmpty() || IsDefaultProfile(ACurProfile) || !FPrintPreviewOptions)
        return false;
    const QScopedValueRollback<bool> busy(FBusy, true);
    const QString question = _grs_ppv_deleteprintprofilecnf_pr.Text() + ACurProfile + _grs_ppv_deleteprintprofilecnf_sf.Text();
    // Only Yes deletes; No, Cancel and a closed dialog all leave the profile alone.
    if (MessageDlg(question, mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return false;
    // When the file cannot be written the profile is still there and stays current.
    if (!RunGuarded([this] {
            FPrintPreviewOptions->DeleteProfile(ACurProfile);
            return true;
        }))
        return false;
    // A separate guard whose result is ignored: the profile is already gone, so an error while
    // showing the default one must not turn the command's result into false.
    RunGuarded([this] {
        UpdateUI_Profiles(true);
        // UpdateUI_Profiles only changes the selection, with OnChange detached, so the settings
        // have to be loaded explicitly.
        if (FStorage)
            LoadShownSettings(FStorage->DefaultPrintProfileName());
        Refresh();
        return true;
    });
    return true;
}

bool TPrintProfileCommands::bnColumnsSelect(TVantrel* AVantrel, const std::vector<bool>& AColumnVisibleStates)
{
    if (FBusy || !AVantrel)
        return false;
    const QScopedValueRollback<bool> busy(FBusy, true);
    return RunGuarded([&] {
        TfrmColumnsSelect dialog(FOwner);
        dialog.SetUp_Columns(AVantrel, AColumnVisibleStates);
        if (ShowModalForm(dialog) != mrOk)
            return false;
        dialog.GetColStates(AColumnVisibleStates);
        {
            // The inner block ends the update bracket before Refresh has the pages laid out again.
            TUpdateScope update(*AVantrel);
            AVantrel->IndicatorColumn()->SetPrintable(dialog.AIndicatorState);
            TGanttColumns* columns = AVantrel->Columns();
            // The control may have gained or lost columns since the states were taken.
            const int count = std::min(columns->Count(), static_cast<int>(dialog.APrintableCols.size()));
            // Only indexes present on both sides are touched: with 12 columns and 10 states,
            // columns 0 to 9 are set and the last two keep their setting.
            for (int i = 0; i < count; ++i)
                columns->Items(i)->SetPrintable(dialog.APrintableCols[i]);
            // This must follow the loop, because the callback derives the visible columns from the
            // printable flags just set.
            if (OnSetColumnVisibilities)
                OnSetColumnVisibilities();
            AVantrel->VantrelView()->SetSplitterPrint();
        }
        Refresh();
        return true;
    });
}

} // namespace vantrel
