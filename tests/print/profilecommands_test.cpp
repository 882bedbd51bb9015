// The preview window's profile commands against a profile folder in a temporary directory: the
// profile list, a new profile, saving, renaming and deleting, what happens when the file cannot be
// written, and the printable-columns command on a chart.

#include "print/dlgganttprintpreview_poc2_profiles.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcolumns.h"
#include "platform/combobox.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "print/dlgganttprintpreview_columnsselect.h"
#include "print/dlgganttprintpreviewrenameprofile.h"
#include "print/dlgganttprintpreviewsaveprofile.h"
#include "print/ganttprintpreview.h"

#include "common/testsupport.h"
#include "printtestsupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

/// Presses a flat button as a person would: nothing happens while it is disabled.
void Press(TGanttFlatButton* AButton)
{
    // The handlers are called directly, so no shown window or event loop is needed. Press and
    // release are at the same point, as in a real click.
    AButton->MouseDown(mbLeft, {}, 2, 2);
    AButton->MouseUp(mbLeft, {}, 2, 2);
}

/// The dialog's answer after the script acted on it: what its buttons set, or none.
TModalResult Answer(const QDialog& AForm)
{
    // If Press met a disabled button, the form's result is still unset, and the command under test
    // sees a dialog that was not confirmed.
    return static_cast<TModalResult>(AForm.result());
}

class ProfileCommands : public ::testing::Test {
protected:
    ProfileCommands()
        : Commands(nullptr, &Options, Preview.Storage(), &Combo)
    {
        // The counter lets a test tell a command that loaded or changed something from one that
        // only refilled the list.
        Commands.OnRefresh = [this] { ++Refreshes; };
    }

    /// Stores a profile whose left margin tells it apart.
    void StoreProfile(const QString& AName, int AMarginLeft)
    {
        // A separate options object does the saving, so the margin in Options, the settings shown,
        // stays untouched. Tests rely on the two values differing to tell shown settings from
        // stored ones.
        TPrintPreviewOptions other(&Preview);
        other.SetMarginLeftMM(AMarginLeft);
        ASSERT_TRUE(other.SaveAsProfile(AName));
    }

    /// The left margin stored under a profile; -1 when the file has no such section.
    int StoredMargin(const QString& AName) const
    {
        // The section is looked up before loading, so a missing profile gives a clear -1 and not
        // whatever margin a fresh options object holds. Case is ignored, so the spelling of a
        // section has to be checked through Sections().
        if (!Sections().contains(AName, Qt::CaseInsensitive))
            return -1;
        TPrintPreviewOptions other(const_cast<FakePrintPreview*>(&Preview));
        other.LoadFromProfile(AName);
        return other.MarginLeftMM();
    }

    // Reads the file from disk on every call, so it shows what was really written and not what the
    // commands hold in memory.
    QStringList Sections() const
    {
        TIniFile ini;
        ini.LoadFromFile(Preview.ProfileFile());
        return ini.ReadSections();
    }

    /// Runs the save dialog: chooses the current or a new profile, types the new name, presses OK.
    std::function<TModalResult(QDialog&)> SaveAs(const QString& ANewName, bool AIntoCurrent = false)
    {
        // The name and the flag are captured by copy because the script runs later, inside the
        // command, when the arguments of SaveAs may be gone. The fixture is reached through this,
        // where the observations are stored.
        return [=, this](QDialog& form) {
            // A cast to a reference throws std::bad_cast if the command opens some other dialog,
            // so a script cannot silently act on the wrong form.
            auto& dialog = dynamic_cast<TfrmSaveProfil&>(form);
            // The four observations come before any change, so they show how the dialog opened and
            // not what the script did to it.
            SeenSaveDialog.CurrentOffered = dialog.cbCurProfile->isEnabled();
            SeenSaveDialog.CurrentChosen = dialog.cbCurProfile->isChecked();
            SeenSaveDialog.CurrentName = dialog.edCurProfile->text();
            SeenSaveDialog.NewName = dialog.edNewProfile->text();
            if (AIntoCurrent) {
                dialog.cbCurProfile->setChecked(true);
            } else {
                // setText brings no focus event, so the handler for entering the field is called
                // by hand before the name is typed.
                dialog.edNewProfileEnter();
                dialog.edNewProfile->setText(ANewName);
            }
            Press(dialog.GanttFlatButton2);
            return Answer(form);
        };
    }

    std::function<TModalResult(QDialog&)> RenameTo(const QString& ANewName)
    {
        return [=, this](QDialog& form) {
            auto& dialog = dynamic_cast<TfrmRenameProfile&>(form);
            // The proposed name is recorded before it is overwritten, so that a test can check
            // what the dialog opened with.
            SeenRenameName = dialog.edProfil->text();
            dialog.edProfil->setText(ANewName);
            Press(dialog.GanttFlatButton2);
            return Answer(form);
        };
    }

    // Holds what the save dialog showed, since a test can look at it only after the command has
    // returned.
    struct SaveDialogSeen {
        bool CurrentOffered = false;
        bool CurrentChosen = false;
        QString CurrentName;
        QString NewName;
    };

    // The order of these members matters: the constructor hands Preview.Storage() and the
    // addresses of Options and Combo to Commands, so they have to be built before it and are
    // destroyed after it.
    FakePrintPreview Preview;
    TPrintPreviewOptions Options { &Preview };
    TComboBox Combo;
    TPrintProfileCommands Commands;
    int Refreshes = 0;
    SaveDialogSeen SeenSaveDialog;
    QString SeenRenameName;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The list

TEST_F(ProfileCommands, ListShowsTheStoredProfilesAndSelectsTheCurrentOne)
{
    StoreProfile(QStringLiteral("Plan A"), 11);
    StoreProfile(QStringLiteral("Plan B"), 12);
    // Written in lower case on purpose: the match with the stored "Plan B" must ignore case, and
    // the stored spelling must then replace this one.
    Commands.ACurProfile = QStringLiteral("plan b");
    Commands.UpdateUI_Profiles(false);
    // "Standard" is in the list although no such section was stored.
    EXPECT_EQ(Combo.Items(), (QStringList{QStringLiteral("Plan A"), QStringLiteral("Plan B"), QStringLiteral("Standard")}));
    EXPECT_EQ(Combo.Text(), QStringLiteral("Plan B"));
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Plan B")) << "takes the stored spelling";
    EXPECT_EQ(Refreshes, 0) << "nothing is loaded";
}

TEST_F(ProfileCommands, AnUnlistedCurrentProfileFallsBackToTheFirst)
{
    StoreProfile(QStringLiteral("Plan A"), 11);
    Commands.ACurProfile = QStringLiteral("Weg");
    Commands.UpdateUI_Profiles(false);
    EXPECT_EQ(Combo.ItemIndex(), 0);
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Plan A"));
}

TEST_F(ProfileCommands, LoadingTheStandardSelectsTheDefaultProfile)
{
    StoreProfile(QStringLiteral("Plan A"), 11);
    Commands.ACurProfile = QStringLiteral("Plan A");
    // The argument true selects the default profile even though the current one is valid and
    // listed; with false, "Plan A" would have stayed.
    Commands.UpdateUI_Profiles(true);
    EXPECT_EQ(Combo.Text(), QStringLiteral("Standard"));
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Standard"));
}

TEST_F(ProfileCommands, AnEmptyListClearsTheCurrentProfile)
{
    // Without storage there are no profiles at all.
    TPrintProfileCommands bare(nullptr, &Options, nullptr, &Combo);
    // A name is set first, so that the empty result shows it was cleared and not merely never
    // filled.
    bare.ACurProfile = QStringLiteral("Plan A");
    bare.UpdateUI_Profiles(false);
    EXPECT_EQ(Combo.Count(), 0);
    EXPECT_TRUE(bare.ACurProfile.isEmpty());
}

TEST_F(ProfileCommands, PickingAProfileLoadsItAndRefreshes)
{
    StoreProfile(QStringLiteral("Plan A"), 11);
    StoreProfile(QStringLiteral("Plan B"), 12);
    Commands.UpdateUI_Profiles(false);
    // Setting the index from code does not count as a choice by the user, so the activated signal
    // is emitted by hand. Index 1 is "Plan B" in the list "Plan A", "Plan B", "Standard".
    Combo.SetItemIndex(1);
    emit Combo.activated(1);
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Plan B"));
    EXPECT_EQ(Options.MarginLeftMM(), 12);
    EXPECT_EQ(Refreshes, 1);
}

TEST_F(ProfileCommands, APickedProfileThatCannotBeReadSaysSo)
{
    StoreProfile(QStringLiteral("Plan A"), 11);
    Commands.UpdateUI_Profiles(false);
    // The file turns into something that cannot be read.
    ASSERT_TRUE(QFile::remove(Preview.ProfileFile()));
    // A directory at the file's path makes reading fail whatever rights the test runs with, which
    // removing read permission would not do for an administrator.
    ASSERT_TRUE(QDir().mkpath(Preview.ProfileFile()));
    TScriptedMessages messages;
    Combo.SetItemIndex(0);
    emit Combo.activated(0);
    // Asserted rather than expected, because the next line indexes the first request and must not
    // run on an empty list.
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_EQ(Options.MarginLeftMM(), 10) << "the shown settings stay";
}

TEST_F(ProfileCommands, RefillingTheListFromCodeLoadsNothing)
{
    StoreProfile(QStringLiteral("Plan A"), 11);
    Commands.UpdateUI_Profiles(false);
    // Runs both forms of the refill, as selecting "Standard" could otherwise be mistaken for
    // picking it. The margin of 10 is that of fresh options, while the stored profile has 11, so a
    // load would show.
    Commands.UpdateUI_Profiles(true);
    EXPECT_EQ(Refreshes, 0);
    EXPECT_EQ(Options.MarginLeftMM(), 10) << "the shown settings stay";
}

// ---------------------------------------------------------------------------------------------
// New profile and save

TEST_F(ProfileCommands, NewProfileWithTheDefaultCurrentProposesAnEmptyName)
{
    Commands.ACurProfile = QStringLiteral("Standard");
    TScriptedModalForms person(SaveAs(QString()));
    // With an empty name the OK button is disabled, Press does nothing and the dialog ends without
    // a result, which the command treats as not confirmed.
    EXPECT_FALSE(Commands.bnSaveNewProfileUI(0)) << "OK cannot be pressed on an empty name";
    EXPECT_FALSE(SeenSaveDialog.CurrentOffered);
    EXPECT_FALSE(SeenSaveDialog.CurrentChosen);
    EXPECT_EQ(SeenSaveDialog.CurrentName, QStringLiteral("Standard"));
    EXPECT_EQ(SeenSaveDialog.NewName, QString());
    EXPECT_TRUE(Sections().isEmpty()) << "nothing written";
}

TEST_F(ProfileCommands, NewProfileProposesACopyOfTheCurrentOneAndSavesTheShownSettings)
{
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    Commands.UpdateUI_Profiles(false);
    // 33 exists only in the shown settings and 11 only in the file, so the margins at the end tell
    // which settings were written under which name.
    Options.SetMarginLeftMM(33);
    // This script presses OK without typing, unlike SaveAs, so the proposed name itself is what
    // gets saved.
    TScriptedModalForms person([this](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmSaveProfil&>(form);
        SeenSaveDialog.NewName = dialog.edNewProfile->text();
        SeenSaveDialog.CurrentOffered = dialog.cbCurProfile->isEnabled();
        Press(dialog.GanttFlatButton2);
        return Answer(form);
    });
    EXPECT_TRUE(Commands.bnSaveNewProfileUI(0));
    EXPECT_EQ(SeenSaveDialog.NewName, QStringLiteral("Kopie von A"));
    EXPECT_FALSE(SeenSaveDialog.CurrentOffered) << "\"Bestehendem Profil:\" is disabled";
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Kopie von A"));
    EXPECT_EQ(Combo.Text(), QStringLiteral("Kopie von A"));
    EXPECT_EQ(StoredMargin(QStringLiteral("Kopie von A")), 33);
    EXPECT_EQ(StoredMargin(QStringLiteral("A")), 11) << "the original stays";
}

TEST_F(ProfileCommands, SaveOpensOnTheCurrentProfileAndOkSavesIntoIt)
{
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    Options.SetMarginLeftMM(44);
    TScriptedMessages messages;
    TScriptedModalForms person([this](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmSaveProfil&>(form);
        SeenSaveDialog.CurrentChosen = dialog.cbCurProfile->isChecked();
        Press(dialog.GanttFlatButton2);
        return Answer(form);
    });
    // The argument 1 opens the dialog with the current profile already chosen, where 0 opens it
    // for a new name. The script only presses OK, so the choice seen comes from the command.
    EXPECT_TRUE(Commands.bnSaveNewProfileUI(1));
    EXPECT_TRUE(SeenSaveDialog.CurrentChosen);
    EXPECT_EQ(StoredMargin(QStringLiteral("A")), 44);
    EXPECT_TRUE(messages.Requests().empty()) << "an intended overwrite is not questioned";
}

TEST_F(ProfileCommands, ATypedNameIsStoredWithoutSurroundingBlanksAndStaysCurrent)
{
    StoreProfile(QStringLiteral("Z"), 11);
    Commands.ACurProfile = QStringLiteral("Z");
    Options.SetMarginLeftMM(21);
    // The blanks must be removed from the current name as well as from the section. A name kept
    // with its blanks would match no list entry, and the refill would fall back to the first
    // profile.
    TScriptedModalForms person(SaveAs(QStringLiteral("  Neu  ")));
    EXPECT_TRUE(Commands.bnSaveNewProfileUI(0));
    EXPECT_TRUE(Sections().contains(QStringLiteral("Neu")));
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Neu"));
    EXPECT_EQ(Combo.Text(), QStringLiteral("Neu")) << "found in the list, not the first profile";
}

TEST_F(ProfileCommands, ANewNameThatIsTakenIsOverwrittenOnlyAfterYes)
{
    StoreProfile(QStringLiteral("A"), 11);
    StoreProfile(QStringLiteral("B"), 12);
    Commands.ACurProfile = QStringLiteral("A");
    Options.SetMarginLeftMM(55);
    {
        TScriptedMessages messages({mrNo});
        // Typed in lower case against the stored "B": a name counts as taken regardless of case,
        // and the question quotes the spelling that was typed.
        TScriptedModalForms person(SaveAs(QStringLiteral("b")));
        EXPECT_FALSE(Commands.bnSaveNewProfileUI(0));
        ASSERT_EQ(messages.Requests().size(), 1u);
        EXPECT_EQ(messages.Requests()[0].DlgType, mtConfirmation);
        EXPECT_TRUE(messages.Requests()[0].Text.contains(QStringLiteral("\"b\""))) << messages.Requests()[0].Text.toStdString();
        // After No, both the file and the current profile must be as before; 12 is the margin
        // stored at the start, 55 the one that would have been written.
        EXPECT_EQ(StoredMargin(QStringLiteral("B")), 12);
        EXPECT_EQ(Commands.ACurProfile, QStringLiteral("A"));
    }
    {
        // A fresh pair of scripts in its own scope, so the answer No and the requests from the
        // first half do not carry over.
        TScriptedMessages messages({mrYes});
        TScriptedModalForms person(SaveAs(QStringLiteral("B")));
        EXPECT_TRUE(Commands.bnSaveNewProfileUI(0));
        EXPECT_EQ(StoredMargin(QStringLiteral("B")), 55);
        EXPECT_EQ(Commands.ACurProfile, QStringLiteral("B"));
    }
}

TEST_F(ProfileCommands, CancelSavesNothing)
{
    Commands.ACurProfile = QStringLiteral("Standard");
    TScriptedModalForms person([](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmSaveProfil&>(form);
        // The typed name is valid and could be saved, so the empty file afterwards is due to
        // Cancel alone.
        dialog.edNewProfile->setText(QStringLiteral("Neu"));
        Press(dialog.GanttFlatButton1);
        return Answer(form);
    });
    EXPECT_FALSE(Commands.bnSaveNewProfileUI(0));
    EXPECT_TRUE(Sections().isEmpty());
}

TEST_F(ProfileCommands, ANameOkCouldNotBePressedForIsRefusedEvenWhenTheFormSaysOk)
{
    TScriptedMessages messages;
    TScriptedModalForms person([](QDialog& form) {
        dynamic_cast<TfrmSaveProfil&>(form).edNewProfile->setText(QStringLiteral("a]b"));
        // Returns OK without pressing the button, which bypasses the dialog's own check. The
        // command has to test the name again, since a closing bracket would end the section header
        // early in the file.
        return mrOk;
    });
    EXPECT_FALSE(Commands.bnSaveNewProfileUI(0));
    EXPECT_TRUE(Sections().isEmpty());
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text, TPrintPreviewOptions::InvalidProfileNameMessage(QStringLiteral("a]b")));
}

TEST_F(ProfileCommands, AFailedSaveSaysWhyAndKeepsTheCurrentProfile)
{
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    const QByteArray before = ReadFile(Preview.ProfileFile());
    TScriptedMessages messages;
    TScriptedModalForms person(SaveAs(QStringLiteral("Neu")));
    // The size limit makes the write fail inside the command. Comparing the file's bytes with the
    // copy taken before shows that a failed save does not leave a shortened or partly written
    // file.
    const bool saved = WithFileSizeLimit(256, [&] { return Commands.bnSaveNewProfileUI(0); });
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_TRUE(messages.Requests()[0].Text.contains(QStringLiteral("Neu"))) << messages.Requests()[0].Text.toStdString();
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("A"));
    EXPECT_EQ(ReadFile(Preview.ProfileFile()), before);
}

// ---------------------------------------------------------------------------------------------
// Rename

TEST_F(ProfileCommands, RenameLeavesNoOldSectionAndStoresTheShownSettingsUnderTheNewName)
{
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    Options.SetMarginLeftMM(66);
    // Covers two rules at once: the blanks around the name are dropped, and the shown margin of 66
    // is stored, not the 11 from the old section.
    TScriptedModalForms person(RenameTo(QStringLiteral(" B ")));
    EXPECT_TRUE(Commands.bnRenameProfileUI());
    EXPECT_EQ(SeenRenameName, QStringLiteral("A"));
    EXPECT_EQ(Sections(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(StoredMargin(QStringLiteral("B")), 66);
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("B"));
    EXPECT_EQ(Combo.Text(), QStringLiteral("B"));
}

TEST_F(ProfileCommands, RenamingToAnotherCaseKeepsTheProfile)
{
    StoreProfile(QStringLiteral("plan"), 11);
    Commands.ACurProfile = QStringLiteral("plan");
    Options.SetMarginLeftMM(77);
    TScriptedModalForms person(RenameTo(QStringLiteral("Plan")));
    EXPECT_TRUE(Commands.bnRenameProfileUI());
    // Only the number of sections is checked, not the spelling. Old and new name address the same
    // section here, so a rename that wrote the new name and then erased the old one would leave
    // none.
    ASSERT_EQ(Sections().size(), 1);
    EXPECT_EQ(StoredMargin(QStringLiteral("Plan")), 77) << "written into the one section, not erased after";
}

TEST_F(ProfileCommands, RenamingOntoAnotherProfileAsksFirst)
{
    StoreProfile(QStringLiteral("A"), 11);
    StoreProfile(QStringLiteral("C"), 13);
    Commands.ACurProfile = QStringLiteral("A");
    Options.SetMarginLeftMM(88);
    {
        TScriptedMessages messages({mrNo});
        TScriptedModalForms person(RenameTo(QStringLiteral("C")));
        EXPECT_FALSE(Commands.bnRenameProfileUI());
        EXPECT_EQ(messages.Requests().size(), 1u);
        // A refused rename must leave both profiles alone: A keeps 11, C keeps 13, and the shown
        // 88 is found in neither.
        EXPECT_EQ(StoredMargin(QStringLiteral("A")), 11);
        EXPECT_EQ(StoredMargin(QStringLiteral("C")), 13);
    }
    {
        TScriptedMessages messages({mrYes});
        TScriptedModalForms person(RenameTo(QStringLiteral("C")));
        EXPECT_TRUE(Commands.bnRenameProfileUI());
        // After Yes the target is overwritten and the old section is gone, so two profiles become
        // one.
        EXPECT_EQ(Sections(), QStringList{QStringLiteral("C")});
        EXPECT_EQ(StoredMargin(QStringLiteral("C")), 88);
    }
}

TEST_F(ProfileCommands, AFailedRenameKeepsTheOldProfile)
{
    // Two hundred names of 23 characters add at least 4,600 characters to the profile, so its size
    // is far larger than the small margin allowed by the limit below.
    Options.SetColumnsOnEachPage(TStringList(QStringList(200, QStringLiteral("Spalte mit langem Namen"))));
    ASSERT_TRUE(Options.SaveAsProfile(QStringLiteral("A")));
    Commands.ACurProfile = QStringLiteral("A");
    const QByteArray before = ReadFile(Preview.ProfileFile());
    TScriptedMessages messages;
    TScriptedModalForms person(RenameTo(QStringLiteral("B")));
    // The limit leaves 64 bytes above the present size. That is enough to write the file once
    // more, but not to hold a second profile of this length beside A, so the rename fails while
    // the old section still exists.
    const bool renamed = WithFileSizeLimit(before.size() + 64, [&] { return Commands.bnRenameProfileUI(); });
    EXPECT_FALSE(renamed);
    EXPECT_EQ(ReadFile(Preview.ProfileFile()), before) << "profile A is still there";
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("A"));
}

TEST_F(ProfileCommands, TheDefaultProfileIsNeitherRenamedNorDeleted)
{
    StoreProfile(QStringLiteral("Standard"), 11);
    Commands.ACurProfile = QStringLiteral("Standard");
    // Every answer is prepared as consent, Yes for messages and OK for forms. Only a refusal by
    // the commands themselves, before they ask anything, can keep the profile.
    TScriptedMessages messages({mrYes});
    int dialogs = 0;
    TScriptedModalForms person([&](QDialog&) {
        ++dialogs;
        return mrOk;
    });
    EXPECT_FALSE(Commands.bnRenameProfileUI());
    EXPECT_FALSE(Commands.bnDeleteProfileUI());
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages.Requests().empty());
    EXPECT_EQ(StoredMargin(QStringLiteral("Standard")), 11);
}

// ---------------------------------------------------------------------------------------------
// Delete

TEST_F(ProfileCommands, DeleteAsksAndOnlyYesDeletes)
{
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    // The answers are used up in order: the first delete gets No, the second Cancel, and both must
    // count as a refusal.
    TScriptedMessages messages({mrNo, mrCancel});
    EXPECT_FALSE(Commands.bnDeleteProfileUI());
    EXPECT_FALSE(Commands.bnDeleteProfileUI());
    ASSERT_EQ(messages.Requests().size(), 2u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Wollen Sie wirklich das Profil A löschen?"));
    EXPECT_EQ(messages.Requests()[0].DlgType, mtConfirmation);
    EXPECT_EQ(messages.Requests()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(StoredMargin(QStringLiteral("A")), 11);
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("A"));
    EXPECT_EQ(Refreshes, 0);
}

TEST_F(ProfileCommands, AfterDeletingTheDefaultProfileIsSelectedAndLoaded)
{
    StoreProfile(QStringLiteral("Standard"), 15);
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    Commands.UpdateUI_Profiles(false);
    // The shown margin is set to 11 so that the 15 at the end can only come from loading the
    // stored "Standard" profile.
    Options.SetMarginLeftMM(11);
    TScriptedMessages messages({mrYes});
    EXPECT_TRUE(Commands.bnDeleteProfileUI());
    EXPECT_EQ(Sections(), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("Standard"));
    EXPECT_EQ(Combo.Items(), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(Combo.Text(), QStringLiteral("Standard"));
    EXPECT_EQ(Options.MarginLeftMM(), 15);
    // The single refresh belongs to the delete, because refilling the list with false does not
    // load or refresh.
    EXPECT_EQ(Refreshes, 1);
}

TEST_F(ProfileCommands, ADeleteTheFileRefusesIsReportedAndChangesNothing)
{
    Options.SetColumnsOnEachPage(TStringList(QStringList(200, QStringLiteral("Spalte mit langem Namen"))));
    // This large profile is not the one being deleted. It remains in the file, so even the shorter
    // text without "A" needs more than the 256 bytes allowed, and the delete cannot be written.
    ASSERT_TRUE(Options.SaveAsProfile(QStringLiteral("Gross")));
    ASSERT_TRUE(Options.SaveAsProfile(QStringLiteral("A")));
    Commands.ACurProfile = QStringLiteral("A");
    const QByteArray before = ReadFile(Preview.ProfileFile());
    TScriptedMessages messages({mrYes});
    const bool deleted = WithFileSizeLimit(256, [&] { return Commands.bnDeleteProfileUI(); });
    EXPECT_FALSE(deleted);
    // The first request is the question answered with Yes, the second the error, so the write was
    // attempted only after consent.
    ASSERT_EQ(messages.Requests().size(), 2u);
    EXPECT_EQ(messages.Requests()[1].DlgType, mtError);
    EXPECT_EQ(messages.Requests()[1].Text, QStringLiteral("Unable to write to ") + Preview.ProfileFile());
    EXPECT_EQ(ReadFile(Preview.ProfileFile()), before);
    EXPECT_EQ(Commands.ACurProfile, QStringLiteral("A"));
}

// ---------------------------------------------------------------------------------------------
// Commands do not run inside one another

TEST_F(ProfileCommands, ACommandStartedWhileAnotherRunsDoesNothing)
{
    StoreProfile(QStringLiteral("A"), 11);
    Commands.ACurProfile = QStringLiteral("A");
    // Yes is prepared so that a delete that did get through would really remove the profile, and
    // the margin check at the end would notice.
    TScriptedMessages messages({mrYes});
    // Starts as true, so that the false checked later must come from the nested call.
    bool innerRan = true;
    TScriptedModalForms person([&](QDialog& form) {
        EXPECT_TRUE(Commands.Busy());
        innerRan = Commands.bnDeleteProfileUI();
        // Calls the button's click handler directly to end the rename without a result of OK, so
        // the outer command also returns false.
        dynamic_cast<TfrmRenameProfile&>(form).GanttFlatButton1Click();
        return Answer(form);
    });
    EXPECT_FALSE(Commands.bnRenameProfileUI());
    EXPECT_FALSE(innerRan);
    EXPECT_TRUE(messages.Requests().empty());
    EXPECT_EQ(StoredMargin(QStringLiteral("A")), 11);
    // The busy state has to be released when the outer command ends, or each later command would
    // be refused.
    EXPECT_FALSE(Commands.Busy());
}

TEST_F(ProfileCommands, AFailingDialogIsReportedNotPassedOn)
{
    TScriptedMessages messages;
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void.
    TScriptedModalForms person([](QDialog&) -> TModalResult { throw std::runtime_error("Fenster kaputt"); });
    // The exception must be caught inside the command and its text shown as the message. Busy() is
    // checked afterwards because the state has to be released on this path too.
    EXPECT_NO_THROW(EXPECT_FALSE(Commands.bnSaveNewProfileUI(0)));
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Fenster kaputt"));
    EXPECT_FALSE(Commands.Busy());
}

// ---------------------------------------------------------------------------------------------
// Printable columns

namespace {

// The captions give the column indexes used by the tests: 0 "Name", 1 "Start", 2 "Ende", 3
// "Dauer". The indicator is a separate column and not part of this count.
std::unique_ptr<TVantrel> FourColumns()
{
    auto chart = std::make_unique<TVantrel>();
    for (const char* caption : {"Name", "Start", "Ende", "Dauer"})
        chart->Columns()->Add()->SetCaption(QString::fromLatin1(caption));
    return chart;
}

/// What the preview window does when the printable columns change: shows exactly those.
void ShowPrintableColumns(TVantrel& AChart)
{
    // Visibility is overwritten from the printable flag in both directions, so columns hidden
    // before appear if they are printable.
    AChart.IndicatorColumn()->SetVisible(AChart.IndicatorColumn()->Printable());
    for (int i = 0; i < AChart.Columns()->Count(); ++i)
        AChart.Columns()->Items(i)->SetVisible(AChart.Columns()->Items(i)->Printable());
}

} // namespace

TEST_F(ProfileCommands, ColumnsHiddenOnScreenAreNotOfferedAndNotPrinted)
{
    const auto chart = FourColumns();
    // One entry for each column by index, without the indicator: only "Start" and "Dauer" were
    // shown on screen.
    const std::vector<bool> shownBefore {false, true, false, true};
    int visibilityCalls = 0;
    // Stands in for the preview window. The checks on Visible() at the end hold only if this runs
    // after the new printable flags have been stored.
    Commands.OnSetColumnVisibilities = [&] {
        ++visibilityCalls;
        ShowPrintableColumns(*chart);
    };
    QStringList offered;
    TScriptedModalForms person([&](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmColumnsSelect&>(form);
        // The rows of the dialog are not column indexes. The indicator is row 0 and hidden columns
        // are left out, so row 1 is column 1 and row 2 is column 3.
        for (int i = 0; i < dialog.clbColumns->count(); ++i)
            offered << dialog.clbColumns->item(i)->text();
        dialog.clbColumns->item(2)->setCheckState(Qt::Unchecked); // "Dauer"
        Press(dialog.bnOkBtn);
        return Answer(form);
    });
    EXPECT_TRUE(Commands.bnColumnsSelect(chart.get(), shownBefore));
    EXPECT_EQ(offered, (QStringList{chart->IndicatorColumn()->Caption(), QStringLiteral("Start"), QStringLiteral("Dauer")}));
    // Columns 0 and 2 were never offered, yet they end up not printable, because being hidden on
    // screen excludes them. Column 3 is off because the script unchecked it.
    EXPECT_FALSE(chart->Columns()->Items(0)->Printable());
    EXPECT_TRUE(chart->Columns()->Items(1)->Printable());
    EXPECT_FALSE(chart->Columns()->Items(2)->Printable());
    EXPECT_FALSE(chart->Columns()->Items(3)->Printable());
    EXPECT_EQ(visibilityCalls, 1);
    EXPECT_TRUE(chart->Columns()->Items(1)->Visible());
    EXPECT_FALSE(chart->Columns()->Items(3)->Visible());
    EXPECT_EQ(Refreshes, 1);
}

TEST_F(ProfileCommands, CancelledColumnsChoiceChangesNothing)
{
    const auto chart = FourColumns();
    TScriptedModalForms person([](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmColumnsSelect&>(form);
        // Row 1 is "Name" here, since the indicator takes row 0. The change is made in the dialog
        // only and must not reach the column after Cancel.
        dialog.clbColumns->item(1)->setCheckState(Qt::Unchecked);
        Press(dialog.bnCancelBtn);
        return Answer(form);
    });
    EXPECT_FALSE(Commands.bnColumnsSelect(chart.get(), {true, true, true, true}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(chart->Columns()->Items(i)->Printable());
    EXPECT_EQ(Refreshes, 0);
}

TEST_F(ProfileCommands, AColumnAddedSinceTheBackupIsLeftAlone)
{
    const auto chart = FourColumns();
    chart->Columns()->Add()->SetCaption(QStringLiteral("Neu"));
    TScriptedModalForms person([](QDialog& form) {
        auto& dialog = dynamic_cast<TfrmColumnsSelect&>(form);
        // Unchecks every row the dialog offers, so a column that is still printable afterwards was
        // left out by the command and not by the script.
        for (int i = 0; i < dialog.clbColumns->count(); ++i)
            dialog.clbColumns->item(i)->setCheckState(Qt::Unchecked);
        Press(dialog.bnOkBtn);
        return Answer(form);
    });
    // The backup has four entries for five columns. The new column at index 4 lies past its end,
    // so the command must neither read an entry for it nor change its flag.
    EXPECT_TRUE(Commands.bnColumnsSelect(chart.get(), {true, true, true, true}));
    EXPECT_FALSE(chart->IndicatorColumn()->Printable());
    EXPECT_FALSE(chart->Columns()->Items(3)->Printable());
    EXPECT_TRUE(chart->Columns()->Items(4)->Printable()) << "the backup does not know it";
}
