#pragma once
// The preview window's profile commands and its printable-columns command, kept apart from the
// window so that they work over what they need only: the page settings, where the profiles are
// stored, the window's profile combo box and the main control. The window stops its page
// rendering before it calls a command and shows the new state when the command asks for it
// (OnRefresh).

#include "vantrel_export.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QWidget;

namespace vantrel {

class TComboBox;
class TPrintPreviewOptions;
class TPrintPreviewStorageOptions;
class TVantrel;

/// A typed profile name as it is stored: without surrounding blanks (the profile file drops them
/// from section names, so a name kept with them would not be found again).
VANTREL_EXPORT QString NormalizedProfileName(const QString& ATyped);
/// Whether a typed name can be stored as a profile: not empty after trimming, no '[' or ']', no
/// line break or other control character, and not the file's reserved section "defaultsection"
/// (in any case), which the profile list never shows.
VANTREL_EXPORT bool IsValidProfileName(const QString& ATyped);

class VANTREL_EXPORT TPrintProfileCommands {
public:
    /// AOwner owns the dialogs the commands open (may be null). The combo box lists the profiles;
    /// the commands attach its OnChange.
    TPrintProfileCommands(
        QWidget* AOwner, TPrintPreviewOptions* APrintPreviewOptions, TPrintPreviewStorageOptions* AStorage, TComboBox* ACombo);

    /// The profile whose settings are shown and which the window saves under.
    QString ACurProfile;

    /// Called when the page settings changed and the pages must be laid out again.
    std::function<void()> OnRefresh;
    /// Makes the printable columns of the main control the visible ones.
    std::function<void()> OnSetColumnVisibilities;

    /// Fills the combo box with the stored profiles and selects ACurProfile (found in any case;
    /// it then takes the listed spelling), else the first profile, else none. With
    /// ALoadStandard the default profile is selected and made current when it is listed. The
    /// settings are not loaded here. The combo box's OnChange is detached meanwhile and then
    /// attached to cbPrintProfilesSelect.
    void UpdateUI_Profiles(bool ALoadStandard);
    /// The user picked a profile in the combo box: it becomes current and is loaded.
    void cbPrintProfilesSelect();
    /// Saves the shown settings under a profile chosen in the save dialog: AMode 1 offers the
    /// current profile first, AMode 0 only a new name. True when something was saved.
    bool bnSaveNewProfileUI(int AMode);
    /// Stores the shown settings under a new name and removes the current profile's old name.
    /// True when the rename took place.
    bool bnRenameProfileUI();
    /// After a confirmation, deletes the current profile and loads the default one. True when
    /// the profile was deleted.
    bool bnDeleteProfileUI();
    /// Lets the user choose the printed columns among the columns visible on screen before
    /// printing (AColumnVisibleStates, by column index) and applies the choice to the control.
    /// True on OK.
    bool bnColumnsSelect(TVantrel* AVantrel, const std::vector<bool>& AColumnVisibleStates);

    /// A command is running (another one started meanwhile does nothing).
    bool Busy() const { return FBusy; }

private:
    bool IsDefaultProfile(const QString& AName) const;
    /// Whether a profile of this name is listed (in any case).
    bool ProfileListed(const QString& AName) const;
    /// Asks before a command writes over another stored profile; true to go on.
    bool ConfirmOverwrite(const QString& AName) const;
    /// Saves the shown settings under the name; says why when that failed.
    bool SaveShownSettings(const QString& AName);
    void LoadShownSettings(const QString& AName);
    void Refresh();

    QWidget* FOwner;
    TPrintPreviewOptions* FPrintPreviewOptions;
    TPrintPreviewStorageOptions* FStorage;
    TComboBox* FCombo;
    bool FBusy = false;
};

} // namespace vantrel
