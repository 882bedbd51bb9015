// The small profile dialogs: save under, rename, printable columns. Their captions, which names
// let OK be pressed, the column list and how it is read back, and how each dialog looks.

#include "print/dlgganttprintpreview_columnsselect.h"
#include "print/dlgganttprintpreview_poc2_profiles.h"
#include "print/dlgganttprintpreviewrenameprofile.h"
#include "print/dlgganttprintpreviewsaveprofile.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcolumns.h"
#include "platform/dialogs.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <memory>

using namespace vantrel;

namespace {

// Shows the dialog without running it modally and lets the pending events through, so that layout
// and styling are done before the picture is taken. The dialog stays visible afterwards, so
// geometry read after the call is the laid-out one that matches the picture.
QImage Shot(QDialog& ADialog, const QString& AName)
{
    ADialog.show();
    QCoreApplication::processEvents();
    const QImage shot = ADialog.grab().toImage();
    // The picture is written on passing runs too once the variable holds any non-empty text; unset
    // or empty leaves nothing behind from here.
    if (!qEnvironmentVariableIsEmpty("VANTREL_KEEP_DIALOG_SHOTS"))
        vantrel::test::SaveImage(shot, AName);
    return shot;
}

// The search for children is recursive, so a nested widget is held against its direct parent and
// not against the dialog. Both rectangles are in the parent's coordinates. The expectation is not
// fatal, so one run names each widget that sticks out.
void ExpectChildrenInsideParents(const QDialog& ADialog)
{
    for (const QWidget* child : ADialog.findChildren<QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        EXPECT_TRUE(parent->rect().contains(child->geometry()))
            << child->objectName().toStdString() << " leaves " << parent->objectName().toStdString();
    }
}

// One typed name and the verdict expected for it. The name field becomes the end of the test's
// name, so it must be unique within the suite and made of letters and digits only.
struct NameCase {
    const char* name;
    // UTF-16, so that umlauts and the line separator U+2028 reach QString without depending on a
    // narrow character encoding.
    const char16_t* typed;
    bool accepted;
};

// GoogleTest finds this by the argument's namespace and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileNameInput : public ::testing::TestWithParam<NameCase> {};

} // namespace

// The check function and the two dialogs have to agree on every case, so that no dialog lets a
// name through that the function refuses. For the empty case setText changes nothing and no change
// is signalled, so there OK must already be disabled from construction.
TEST_P(ProfileNameInput, OkIsEnabledOnlyForNamesTheProfileFileCanHold)
{
    const NameCase& c = GetParam();
    const QString typed = QString::fromUtf16(c.typed);
    EXPECT_EQ(IsValidProfileName(typed), c.accepted);

    TfrmSaveProfil save;
    save.edNewProfile->setText(typed);
    EXPECT_EQ(save.GanttFlatButton2->Enabled(), c.accepted) << "save under a new name";

    TfrmRenameProfile rename;
    rename.edProfil->setText(typed);
    EXPECT_EQ(rename.GanttFlatButton2->Enabled(), c.accepted) << "rename";
}

// Surrounding blanks don't count: "  Plan  " passes, while "   " is left with nothing and fails.
// The reserved section name is compared without regard to blanks around it or to case, so "
// DefaultSection " fails, but only as the whole name: "my defaultsection" passes.
INSTANTIATE_TEST_SUITE_P(Names, ProfileNameInput,
    ::testing::Values(NameCase {"Plain", u"Plan A", true}, NameCase {"Umlauts", u"Übersicht März", true},
        NameCase {"Blanks", u"  Plan  ", true}, NameCase {"Empty", u"", false}, NameCase {"OnlyBlanks", u"   ", false},
        NameCase {"OpeningBracket", u"Plan [1", false}, NameCase {"ClosingBracket", u"Plan 1]", false},
        NameCase {"LineFeed", u"Plan\nB", false}, NameCase {"CarriageReturn", u"Plan\rB", false},
        NameCase {"Tab", u"Plan\tB", false}, NameCase {"ControlCharacter", u"Plan\x01", false},
        NameCase {"LineSeparator", u"Plan\u2028B", false}, NameCase {"ReservedSection", u"defaultsection", false},
        NameCase {"ReservedSectionOtherCase", u" DefaultSection ", false},
        NameCase {"ReservedSectionInside", u"my defaultsection", true}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(ProfileNames, AreStoredWithoutSurroundingBlanks)
{
    // A tab at the end is stripped like a blank, whereas the one inside "Plan\tB" makes a name
    // invalid. The blank between the words stays.
    EXPECT_EQ(NormalizedProfileName(QStringLiteral("  Plan A \t")), QStringLiteral("Plan A"));
}

// ---------------------------------------------------------------------------------------------
// Save under

TEST(SaveProfileDialog, StartsWithANewNameToTypeAndOkDisabled)
{
    TfrmSaveProfil dialog;
    EXPECT_EQ(dialog.size(), QSize(336, 146));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckprofil speichern unter"));
    EXPECT_EQ(dialog.GroupBox1->title(), QStringLiteral("Druckprofil speichern unter:"));
    EXPECT_EQ(dialog.cbCurProfile->text(), QStringLiteral("Bestehendem Profil:"));
    EXPECT_EQ(dialog.cbNewProfile->text(), QStringLiteral("Neuem Profil:"));
    EXPECT_EQ(dialog.GanttFlatButton2->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.GanttFlatButton1->Caption(), QStringLiteral("Abbrechen"));
    // The new name is the choice at the start and its edit is empty, which is why OK is disabled
    // below while cancelling is possible at once.
    EXPECT_TRUE(dialog.cbNewProfile->isChecked());
    EXPECT_FALSE(dialog.edCurProfile->isEnabled());
    EXPECT_FALSE(dialog.GanttFlatButton2->Enabled());
    EXPECT_TRUE(dialog.GanttFlatButton1->Enabled());
}

TEST(SaveProfileDialog, ChoosingTheCurrentProfileEnablesOkWithoutANewName)
{
    TfrmSaveProfil dialog;
    // The edit is disabled for the person, but setText from code still works. The text has no
    // effect on OK until the current profile is chosen.
    dialog.edCurProfile->setText(QStringLiteral("Plan"));
    dialog.cbCurProfile->setChecked(true);
    EXPECT_TRUE(dialog.GanttFlatButton2->Enabled());
    EXPECT_EQ(dialog.ChosenName(), QStringLiteral("Plan"));
    // Going back must evaluate OK again for the other choice; a state kept from the current
    // profile would let an empty name through.
    dialog.cbNewProfile->setChecked(true);
    EXPECT_FALSE(dialog.GanttFlatButton2->Enabled()) << "the new name is still empty";
}

TEST(SaveProfileDialog, EnteringTheNewNameChoosesIt)
{
    TfrmSaveProfil dialog;
    // The new name is chosen by default, so the other choice is made first; otherwise the check at
    // the end would pass without the focus event doing anything.
    dialog.cbCurProfile->setChecked(true);
    // The dialog is never shown here, so the edit could not get real focus. The event is sent
    // directly, and sendEvent returns only after it has been handled.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(dialog.edNewProfile, &focusIn);
    EXPECT_TRUE(dialog.cbNewProfile->isChecked());
}

TEST(SaveProfileDialog, ButtonsCloseWithTheirResult)
{
    TfrmSaveProfil dialog;
    dialog.show();
    dialog.GanttFlatButton1Click();
    EXPECT_EQ(dialog.result(), mrCancel);
    // The same dialog is shown again because the first click closed it; the second result must
    // replace mrCancel.
    dialog.show();
    // The handler is called directly although the new name is empty and OK disabled. It still ends
    // with mrOk: the name is guarded by the button's enabled state, not by the handler.
    dialog.GanttFlatButton2Click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SaveProfileDialog, LooksLikeAWhiteFormWithItsButtonsBottomRight)
{
    TfrmSaveProfil dialog;
    dialog.edCurProfile->setText(QStringLiteral("Standard"));
    const QImage shot = Shot(dialog, QStringLiteral("saveprofile"));
    vantrel::test::SaveImageOnFailure keep(shot, QStringLiteral("saveprofile"));
    ExpectChildrenInsideParents(dialog);
    EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 255, 255));
    // A button's geometry is relative to the panel it sits on; adding the panel's position gives
    // dialog coordinates, provided the panel lies directly on the dialog.
    const QRect cancel = dialog.GanttFlatButton1->geometry().translated(dialog.GanttFlatButton1->parentWidget()->pos());
    const QRect ok = dialog.GanttFlatButton2->geometry().translated(dialog.GanttFlatButton2->parentWidget()->pos());
    EXPECT_EQ(cancel.size(), QSize(76, 26));
    // The sum is used because QRect::right() is one less than x plus width. With a width of 76 and
    // an edge at 328, the button starts at x = 252.
    EXPECT_EQ(cancel.x() + cancel.width(), 336 - 8) << "anchored right";
    EXPECT_LT(ok.x() + ok.width(), cancel.x());
    EXPECT_GE(ok.top(), 146 - 41) << "in the bottom panel";
    EXPECT_FALSE(dialog.GroupBox1->geometry().intersects(ok));
    // Four pixels in from the top right corner the sample misses the edit's border and the short
    // text "Standard", so it meets plain background.
    const QPoint inEdit = dialog.edCurProfile->mapTo(&dialog, QPoint(dialog.edCurProfile->width() - 4, 4));
    EXPECT_EQ(shot.pixel(inEdit), qRgb(0xF2, 0xF2, 0xF2)) << "the current profile's edit is greyed";
    // The bottom panel is 41 high and starts at y = 105, so this samples its topmost row.
    EXPECT_EQ(shot.pixel(20, 146 - 41), qRgb(0xDB, 0xD5, 0xD2)) << "a line above the buttons";
}

// ---------------------------------------------------------------------------------------------
// Rename

TEST(RenameProfileDialog, CaptionsAndOkDisabledUntilANameIsTyped)
{
    TfrmRenameProfile dialog;
    EXPECT_EQ(dialog.size(), QSize(363, 120));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckprofil umbenennen"));
    EXPECT_EQ(dialog.GroupBox1->title(), QStringLiteral("Druckprofil umbenennen:"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Druckprofil"));
    EXPECT_FALSE(dialog.GanttFlatButton2->Enabled());
    dialog.edProfil->setText(QStringLiteral("Plan"));
    EXPECT_TRUE(dialog.GanttFlatButton2->Enabled());
    // Blanks alone must disable OK again, so the check runs on each change of the text and not
    // just on the first.
    dialog.edProfil->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.GanttFlatButton2->Enabled());
}

TEST(RenameProfileDialog, CaptionsFollowTheLanguage)
{
    CreateDefaultRessources_ENG();
    TfrmRenameProfile dialog;
    // The texts are taken when the dialog is constructed, so it stays English after the switch.
    // The table is shared by all tests, hence German is put back before anything is checked.
    CreateDefaultRessources_GER();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Renamne print profile")) << "the table's text as it stands";
    EXPECT_EQ(dialog.GanttFlatButton1->Caption(), QStringLiteral("Cancel"));
}

TEST(RenameProfileDialog, Looks)
{
    TfrmRenameProfile dialog;
    dialog.edProfil->setText(QStringLiteral("Plan A"));
    const QImage shot = Shot(dialog, QStringLiteral("renameprofile"));
    vantrel::test::SaveImageOnFailure keep(shot, QStringLiteral("renameprofile"));
    ExpectChildrenInsideParents(dialog);
    EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_FALSE(dialog.Label1->geometry().intersects(dialog.edProfil->geometry()));
}

// ---------------------------------------------------------------------------------------------
// Printable columns

namespace {

/// A chart with the columns "Name", "Start", "Ende", "Dauer", all printable.
std::unique_ptr<TVantrel> FourColumns()
{
    auto chart = std::make_unique<TVantrel>();
    for (const char* caption : {"Name", "Start", "Ende", "Dauer"})
        chart->Columns()->Add()->SetCaption(QString::fromLatin1(caption));
    return chart;
}

QStringList Captions(const QListWidget* AList)
{
    QStringList captions;
    for (int i = 0; i < AList->count(); ++i)
        captions << AList->item(i)->text();
    return captions;
}

std::vector<bool> Ticks(const QListWidget* AList)
{
    std::vector<bool> ticks;
    // A partly checked item counts as not ticked.
    for (int i = 0; i < AList->count(); ++i)
        ticks.push_back(AList->item(i)->checkState() == Qt::Checked);
    return ticks;
}

} // namespace

TEST(ColumnsSelectDialog, Captions)
{
    TfrmColumnsSelect dialog;
    EXPECT_EQ(dialog.size(), QSize(342, 361));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Druckbare Spalten"));
    EXPECT_EQ(dialog.Label9->text(), QStringLiteral("Druckbare Spalten"));
    EXPECT_EQ(dialog.Label5->text(), QStringLiteral("Bitte wählen Sie die zu druckenden Spalten aus:"));
    EXPECT_EQ(dialog.bnOkBtn->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.bnCancelBtn->Caption(), QStringLiteral("Abbrechen"));
}

TEST(ColumnsSelectDialog, ListsTheIndicatorAndOnlyTheColumnsShownOnScreen)
{
    const auto chart = FourColumns();
    chart->Columns()->Items(3)->SetPrintable(false);
    chart->IndicatorColumn()->SetVisible(true);
    TfrmColumnsSelect dialog;
    // Flags go by chart column: 1 (Start) and 3 (Dauer) are shown, so the rows are the indicator,
    // Start, Dauer. Dauer is listed but unticked, as it was set not printable above.
    dialog.SetUp_Columns(chart.get(), {false, true, false, true});
    EXPECT_EQ(Captions(dialog.clbColumns),
        (QStringList{chart->IndicatorColumn()->Caption(), QStringLiteral("Start"), QStringLiteral("Dauer")}));
    EXPECT_EQ(Ticks(dialog.clbColumns), (std::vector<bool>{true, true, false}));
    // Unlike the list, this has one entry per chart column, hidden ones included, and none for the
    // indicator.
    EXPECT_EQ(dialog.APrintableCols, (std::vector<bool>{false, true, false, false}));
}

TEST(ColumnsSelectDialog, ReadsTheTicksBackOntoTheColumnsTheyStandFor)
{
    const auto chart = FourColumns();
    TfrmColumnsSelect dialog;
    const std::vector<bool> shown {false, true, false, true};
    dialog.SetUp_Columns(chart.get(), shown);
    dialog.clbColumns->item(0)->setCheckState(Qt::Unchecked);
    // Row 2 stands for column 3: row 0 is the indicator, row 1 is column 1, and the hidden column
    // 2 has no row. Reading back needs the same shown flags as the set-up to find that match.
    dialog.clbColumns->item(2)->setCheckState(Qt::Unchecked);
    dialog.GetColStates(shown);
    EXPECT_FALSE(dialog.AIndicatorState);
    EXPECT_EQ(dialog.APrintableCols, (std::vector<bool>{false, true, false, false}))
        << "columns hidden on screen are not printed";
}

TEST(ColumnsSelectDialog, AnEmptyListLeavesEveryColumnUnprinted)
{
    TfrmColumnsSelect dialog;
    dialog.AIndicatorState = true;
    // SetUp_Columns was not called, so there are no rows to read. The result still gets one entry
    // per flag, and without a row 0 the indicator's state is kept.
    dialog.GetColStates({true, true});
    EXPECT_EQ(dialog.APrintableCols, (std::vector<bool>{false, false}));
    EXPECT_TRUE(dialog.AIndicatorState) << "untouched";
}

TEST(ColumnsSelectDialog, StatesAndColumnsOfDifferentLengthsStayInBounds)
{
    const auto chart = FourColumns();
    TfrmColumnsSelect fewerStates;
    fewerStates.SetUp_Columns(chart.get(), {true, true});
    // Two flags for four columns give the indicator, Name and Start; columns without a flag are
    // not listed.
    EXPECT_EQ(fewerStates.clbColumns->count(), 3);
    fewerStates.GetColStates({true, true});
    EXPECT_EQ(fewerStates.APrintableCols, (std::vector<bool>{true, true}));

    TfrmColumnsSelect moreStates;
    moreStates.SetUp_Columns(chart.get(), std::vector<bool>(6, true));
    EXPECT_EQ(moreStates.clbColumns->count(), 5) << "the indicator and the four columns there are";
    // Six flags for four columns: the last two have no column behind them and stay false. The
    // result is as long as the flags, not the chart.
    EXPECT_EQ(moreStates.APrintableCols, (std::vector<bool>{true, true, true, true, false, false}));
    moreStates.GetColStates({true});
    EXPECT_EQ(moreStates.APrintableCols, (std::vector<bool>{true})) << "read back against a shorter backup";
}

TEST(ColumnsSelectDialog, Looks)
{
    const auto chart = FourColumns();
    TfrmColumnsSelect dialog;
    dialog.SetUp_Columns(chart.get(), {true, true, false, true});
    const QImage shot = Shot(dialog, QStringLiteral("columnsselect"));
    vantrel::test::SaveImageOnFailure keep(shot, QStringLiteral("columnsselect"));
    ExpectChildrenInsideParents(dialog);
    // Three pixels in from the label's top right corner, clear of the caption, so the sample is
    // the band's background.
    const QPoint title = dialog.Label9->mapTo(&dialog, QPoint(dialog.Label9->width() - 3, 3));
    EXPECT_EQ(shot.pixel(title), qRgb(0xFE, 0xF8, 0xF5)) << "the title band";
    EXPECT_EQ(dialog.Label9->palette().color(QPalette::WindowText), QColor(0x60, 0x28, 0x28));
    // At 96 dpi, 12 pt are 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(dialog.Label9->font().pixelSize(), 16) << "12 pt";
    EXPECT_EQ(shot.pixel(dialog.Panel1->pos()), qRgb(0xDB, 0xD5, 0xD2)) << "the panel's frame";
    EXPECT_FALSE(dialog.Panel1->geometry().intersects(dialog.bnOkBtn->parentWidget()->geometry()));
}
