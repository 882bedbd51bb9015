// The preview window's commands, driven offscreen with scripted dialogs: paging and the page
// edit, UpdateUI's texts and enabling, printer, paper and orientation, the page setup's cancel,
// the wheel, the resize handlers, the thumbnails toggle, the all-pages view's mouse, and the
// profile the window shows and saves on close (profiles in a temporary folder).

#include "print/dlgganttprintpreview_columnsselect.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/dlgganttprintpreview_poc2_profiles.h"
#include "print/dlgganttprintpreview_poc2_zoom.h"
#include "print/dlgganttprintpreviewsaveprofile.h"
#include "print/ganttprintpreview.h"

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/combobox.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"
#include "platform/stringlist.h"

#include "common/testsupport.h"
#include "printtestsupport.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

/// Two printers: "Laser" (the default, standard papers) and "Plotter" (A3 and A4 only).
std::unique_ptr<TRecordingPrinterBackend> TwoPrinters()
{
    // The order of the two AddPrinter calls fixes the printer indexes the tests use: 0 is "Laser",
    // 1 is "Plotter".
    auto backend = std::make_unique<TRecordingPrinterBackend>();
    TRecordingPrinterBackend::PrinterEntry laser;
    laser.Name = QStringLiteral("Laser");
    laser.Papers = StandardPrinterPapers();
    backend->AddPrinter(laser);
    TRecordingPrinterBackend::PrinterEntry plotter;
    plotter.Name = QStringLiteral("Plotter");
    // Sizes are in tenths of a millimetre, so 2970 by 4200 is the 297 x 420 mm of A3. Two papers
    // only, so that the paper list visibly changes when this printer is chosen.
    plotter.Papers = { { QStringLiteral("A3"), 8, { 2970, 4200 } }, { QStringLiteral("A4"), 9, { 2100, 2970 } } };
    backend->AddPrinter(plotter);
    return backend;
}

// Members are built from top to bottom and destroyed in reverse. The printer scope therefore comes
// first and outlives everything that may ask for a printer, and the owner stands before the
// options that keep its address. The window is left empty here: each test sets its options first
// and then calls Open.
struct WindowCommands : ::testing::Test {
    TPrinterBackendScope printers { TwoPrinters() };
    FakePrintPreview owner;
    TPrintPreviewOptions options { &owner };
    TVantrel control;
    std::unique_ptr<TfrmGanttPrintPreview_2> window;

    void SetUp() override
    {
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        for (int i = 0; i < 200; ++i) {
            TGanttRow* row = dc->AddRow();
            // The remainder keeps all bars within the same weeks: row 29 starts on 31 March and
            // row 30 is back on 2 March. More rows thus make the chart longer downwards but not
            // wider.
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 30, EncodeDate(2026, 3, 4) + i % 30, row);
        }
        control.EndUpdate();
        // Printer and orientation are set outright, because the tests expect texts such as "210 x
        // 297 mm Laser" right after Open.
        Printer().SetPrinterIndex(0);
        Printer().SetOrientation(poPortrait);
        // Several pages are the normal case. A test that needs a single page calls UseOnePage
        // before Open.
        UseManyPages();
        options.SetPreviewZoom(0.5);
    }
    // Close does nothing when no window is left, so tests that never called Open, or closed by
    // themselves, pass through here as well.
    void TearDown() override { Close(); }

    /// The chart at twice its size on the paper: several pages.
    void UseManyPages()
    {
        // The free zoom is the mode in force only while all three flags are off (see the FreeZoom
        // row of ScalingShown), so each is cleared before the zoom is set.
        options.SetFitToPage(false);
        options.SetScaleToPagesWidth(false);
        options.SetScaleToPagesHeight(false);
        options.SetZoom(2);
    }
    /// The whole chart on one page.
    void UseOnePage()
    {
        options.SetFitToPage(true);
        // Page widths win over fit to page when both flags are set (see the PageWidthsOverFit
        // row), so switching on the fit alone would not be enough.
        options.SetScaleToPagesWidth(false);
        options.SetScaleToPagesHeight(false);
    }

    /// Makes and shows the window as the component does, on the profile named (empty: none),
    /// and runs the event loop until the first activation has run.
    void Open(const QString& AProfile = QString())
    {
        window = std::make_unique<TfrmGanttPrintPreview_2>();
        // The profile name is handed over before Initialize, and both come before the window is
        // shown, since the first activation already works with them.
        window->SetPrintPreview(nullptr, AProfile);
        window->Initialize(&options, &control, true, true, tgp24bit);
        window->Preparer().PrepareVantrel();
        window->resize(1200, 800);
        window->show();
        // The first activation arrives through the event loop. The limit of 50 rounds turns an
        // activation that never comes into a failed assertion instead of an endless wait.
        for (int i = 0; i < 50 && !window->FormShown; ++i)
            QCoreApplication::processEvents();
        // A fatal assertion returns from the function it stands in, which is why Open has to be
        // void. It ends Open only, not the test that called it.
        ASSERT_TRUE(window->FormShown);
    }
    void Close()
    {
        if (!window)
            return;
        // Order matters: rendering is stopped first, so that no chain is still at work when the
        // preparation is undone and the window destroyed.
        window->StopRunningThreads();
        window->Preparer().UnprepareVantrel();
        window.reset();
    }
    void RunChains()
    {
        // The count of running chains falls only while events are processed, so the loop must pump
        // them. After 2000 rounds it gives up without a failure, and the caller's own checks have
        // to notice unfinished work.
        for (int i = 0; i < 2000 && window->ThreadsRunning > 0; ++i)
            QCoreApplication::processEvents();
    }
    // Pages counts from 1 while Current is an index from 0, so the last page is Pages() - 1. The
    // page edit shows Current() + 1.
    int Pages() const { return window->Layout().PageCount; }
    int Current() const { return window->Layout().CurPageID; }
};

// ---- paging ----

TEST_F(WindowCommands, PagesForwardAndBackAndStopsAtTheEnds)
{
    Open();
    // Three pages are the least that give a page with neighbours on both sides, which the check of
    // both buttons being enabled needs.
    ASSERT_GE(Pages(), 3);
    EXPECT_EQ(Current(), 0);
    EXPECT_FALSE(window->bnPrevPage->isEnabled());
    EXPECT_FALSE(window->ErsteSeite1->isEnabled());
    EXPECT_TRUE(window->bnNextPage->isEnabled());
    EXPECT_TRUE(window->LetzteSeite1->isEnabled());

    window->bnNextPageClick();
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(window->edCurrentPage->text(), QStringLiteral("2"));
    EXPECT_TRUE(window->bnPrevPage->isEnabled() && window->bnNextPage->isEnabled());

    window->LetzteSeite1Click();
    EXPECT_EQ(Current(), Pages() - 1);
    EXPECT_FALSE(window->bnNextPage->isEnabled());
    EXPECT_FALSE(window->NchsteSeite1->isEnabled());
    EXPECT_FALSE(window->LetzteSeite1->isEnabled());
    // The handler is called directly because click() on a disabled button does nothing. Only this
    // way does the test reach the limit inside the handler itself.
    window->bnNextPageClick();
    EXPECT_EQ(Current(), Pages() - 1) << "past the last page shows the last page again";

    window->bnPrevPageClick();
    EXPECT_EQ(Current(), Pages() - 2);
    window->ErsteSeite1Click();
    EXPECT_EQ(Current(), 0);
    // The same at the other end: the index must stay 0 and not become -1.
    window->bnPrevPageClick();
    EXPECT_EQ(Current(), 0);
}

TEST_F(WindowCommands, OnePageDisablesAllFourPagingCommands)
{
    // This has to come before Open, as the window lays out its pages from the options while it
    // opens.
    UseOnePage();
    Open();
    ASSERT_EQ(Pages(), 1);
    EXPECT_FALSE(window->bnNextPage->isEnabled());
    EXPECT_FALSE(window->NchsteSeite1->isEnabled());
    EXPECT_FALSE(window->LetzteSeite1->isEnabled());
    EXPECT_FALSE(window->bnPrevPage->isEnabled());
    EXPECT_FALSE(window->VorherigeSeite1->isEnabled());
    EXPECT_FALSE(window->ErsteSeite1->isEnabled());
    EXPECT_EQ(window->edMaxPages->text(), QStringLiteral("1"));
    EXPECT_EQ(window->edCurrentPage->text(), QStringLiteral("1"));
}

struct PageEditRow {
    const char* name;
    const char* typed;
    int expected; ///< the page shown, from 1; 0: the last page; -1: the edit shows the current page again
};

class PageEdit : public WindowCommands, public ::testing::WithParamInterface<PageEditRow> { };

TEST_P(PageEdit, ShowsTheClampedPageOrPutsTheCurrentOneBack)
{
    Open();
    ASSERT_GE(Pages(), 3);
    // Starting from page 2 keeps the outcomes apart: a number clamped to the first page gives 1,
    // while a refused text leaves page 2 in place.
    window->bnNextPageClick(); // page 2 is current
    // Setting the text only fills the edit. The command on the next line is what reads and judges
    // it.
    window->edCurrentPage->setText(QString::fromUtf8(GetParam().typed));
    window->bnCurrentPageChangeUI();
    const int expected = GetParam().expected;
    if (expected < 0) {
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(window->edCurrentPage->text(), QStringLiteral("2"));
    } else {
        // The row counts pages from 1 and the layout from 0. For " 3 " the index must be 2, and
        // for "999" the index plus one must equal the number of pages.
        EXPECT_EQ(Current() + 1, expected == 0 ? Pages() : expected);
        // The edit is written back in clean form: " 3 " becomes "3" and "999" becomes the number
        // of the last page.
        EXPECT_EQ(window->edCurrentPage->text(), QString::number(Current() + 1));
    }
}

// Numbers out of range are pulled to the nearest page, so 0 and -4 give page 1. Text that holds no
// number, the empty text included, is no request for a page and changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PageEdit,
    ::testing::Values(PageEditRow { "Zero", "0", 1 }, PageEditRow { "Negative", "-4", 1 }, PageEditRow { "First", "1", 1 },
        PageEditRow { "Third", " 3 ", 3 }, PageEditRow { "BeyondTheLast", "999", 0 }, PageEditRow { "Letters", "abc", -1 },
        PageEditRow { "Empty", "", -1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommands, TooManyPagesLeavesNothingToPageThrough)
{
    // A long plan at the largest print scale needs more pages than the preview lays out (a fit
    // to more pages is held to that scale, so a short plan cannot get there).
    TGanttDataController* dc = control.DataController();
    control.BeginUpdate();
    // These rows come on top of the 200 from SetUp, 3200 in all, again spread over the same 30
    // start days so that only the height grows.
    for (int i = 0; i < 3000; ++i)
        dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 30, EncodeDate(2026, 3, 4) + i % 30, dc->AddRow());
    control.EndUpdate();
    Open();
    // Moving to page 2 first enables the commands that lead back. Without this step they would be
    // disabled anyway on page 1 and the checks below would prove nothing about them.
    window->bnNextPageClick();
    // The scale is raised only now, after a layout that worked, and takes effect with the Refresh
    // that follows.
    options.SetZoom(5);
    window->Refresh();
    ASSERT_EQ(window->Layout().FPrepareResult, rsToManyPages);
    EXPECT_EQ(window->edMaxPages->text(), QString::number(Pages()));
    // The object name goes into the failure message, since the loop's line number alone would not
    // tell which button failed.
    for (const QToolButton* button : { window->bnNextPage, window->bnPrevPage })
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    for (const QAction* item : { window->ErsteSeite1, window->VorherigeSeite1, window->NchsteSeite1, window->LetzteSeite1 })
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
}

// ---- UpdateUI ----

TEST_F(WindowCommands, UpdateUIWritesCountsPaperAndPrinter)
{
    Open();
    EXPECT_EQ(window->edMaxPages->text(), QString::number(Pages()));
    EXPECT_EQ(window->edCurrentPage->text(), QStringLiteral("1"));
    EXPECT_EQ(window->lbFormatInfo->text(), QStringLiteral("210 x 297 mm Laser"));
    EXPECT_TRUE(window->edGanttColumnZoom->text().endsWith(QStringLiteral(" %")));
    EXPECT_TRUE(window->bnZoomModeSinglePage->isChecked());
    EXPECT_FALSE(window->bnZoomModePageWidth->isChecked());
    EXPECT_FALSE(window->bnZoomModeAllPages->isChecked());
    // The mode is changed in the options alone, with no command run, so the buttons can only
    // follow through the UpdateUI call below.
    options.SetPreviewZoomMode(pzmMultiplePages);
    window->UpdateUI();
    EXPECT_TRUE(window->bnZoomModeAllPages->isChecked());
    EXPECT_FALSE(window->bnZoomModeSinglePage->isChecked());
}

struct ScalingRow {
    const char* name;
    bool fit;
    bool widths;
    bool heights;
    int checked; ///< 0 fit to page, 1 free zoom, 2 page widths, 3 page heights
};

class ScalingShown : public WindowCommands, public ::testing::WithParamInterface<ScalingRow> { };

TEST_P(ScalingShown, TheRadioOfTheModeIsSelectedAndTheCountsShown)
{
    Open();
    const ScalingRow& row = GetParam();
    options.SetFitToPage(row.fit);
    options.SetScaleToPagesWidth(row.widths);
    options.SetScaleToPagesHeight(row.heights);
    // Two different counts, so that a mix-up of the two spin edits would show. Both are expected
    // in every mode, even in those that use neither.
    options.SetScaleToPageWidthCount(3);
    options.SetScaleToPageHeightCount(4);
    window->UpdateUI();
    // The order of this array gives the meaning of ScalingRow::checked: index 2, for example, is
    // the page widths button.
    const QRadioButton* radios[]
        = { window->chkFitToPage, window->chkZoom, window->chkFitToPageWidths, window->chkFitToPageHeights };
    // Comparing with i == row.checked tests the selected button and also that the three others are
    // not selected.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(radios[i]->isChecked(), i == row.checked) << radios[i]->objectName().toStdString();
    EXPECT_EQ(window->edPagesWidth->value(), 3);
    EXPECT_EQ(window->edPagesHeight->value(), 4);
    EXPECT_EQ(options.ScaleToPageWidthCount(), 3) << "writing the spin edits runs no command";
}

// The flags can overlap. With both fit and widths set, the row PageWidthsOverFit expects index 2,
// the page widths, and not 0.
INSTANTIATE_TEST_SUITE_P(Modes, ScalingShown,
    ::testing::Values(ScalingRow { "FitToPage", true, false, false, 0 }, ScalingRow { "FreeZoom", false, false, false, 1 },
        ScalingRow { "PageWidths", false, true, false, 2 }, ScalingRow { "PageWidthsOverFit", true, true, false, 2 },
        ScalingRow { "PageHeights", false, false, true, 3 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommands, TheDefaultProfileCanBeNeitherRenamedNorDeleted)
{
    // Saved before Open, so that the window finds the profile when it fills its list.
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    Open();
    EXPECT_EQ(window->cbPrintProfiles->Text(), QStringLiteral("Standard"));
    EXPECT_FALSE(window->bnRenameProfile->isEnabled());
    EXPECT_FALSE(window->bnDeleteProfile->isEnabled());
    // Only the selection in the list is changed here; no profile is loaded. UpdateUI must derive
    // the two buttons from the selected name alone.
    window->cbPrintProfiles->SetItemIndex(window->cbPrintProfiles->findText(QStringLiteral("Plan A")));
    window->UpdateUI();
    EXPECT_TRUE(window->bnRenameProfile->isEnabled());
    EXPECT_TRUE(window->bnDeleteProfile->isEnabled());
}

TEST_F(WindowCommands, TheNewProfileButtonSavesListsAndSelectsTheProfile)
{
    Open();
    // While this object lives, the function given to it plays the person in each modal dialog, and
    // its return value becomes the dialog's result.
    const TScriptedModalForms person([](QDialog& AForm) {
        // A cast to a reference throws when the dialog is of another type, so a wrong dialog fails
        // the test instead of being filled in.
        auto& dialog = dynamic_cast<TfrmSaveProfil&>(AForm);
        dialog.edNewProfile->setText(QStringLiteral("Plan X"));
        return mrOk;
    });
    // A real click is used instead of the handler, because the UpdateUI that follows a command is
    // part of what is tested.
    window->bnSaveNewProfile->click();
    EXPECT_EQ(window->cbPrintProfiles->Text(), QStringLiteral("Plan X"));
    EXPECT_EQ(window->ACurProfile(), QStringLiteral("Plan X"));
    EXPECT_TRUE(window->bnDeleteProfile->isEnabled()) << "UpdateUI ran after the command";
    TStringList stored;
    // The list is read from the storage, which shows that the profile was really stored and not
    // just added to the combo box.
    owner.Storage()->GetProfiles(stored);
    EXPECT_GE(stored.IndexOf(QStringLiteral("Plan X")), 0);
}

TEST_F(WindowCommands, PickingAProfileLoadsIt)
{
    options.SetZoom(1.5);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    // The live zoom is moved away from the 1.5 just saved. Otherwise the check after picking the
    // profile would hold even if nothing was loaded.
    options.SetZoom(2);
    Open();
    window->cbPrintProfiles->SetItemIndex(window->cbPrintProfiles->findText(QStringLiteral("Plan A")));
    ASSERT_TRUE(window->cbPrintProfiles->OnChange);
    // Calling OnChange stands for the person's pick, after SetItemIndex has put the entry in
    // place.
    window->cbPrintProfiles->OnChange(window->cbPrintProfiles);
    EXPECT_EQ(options.Zoom(), 1.5);
    EXPECT_EQ(window->ACurProfile(), QStringLiteral("Plan A"));
    EXPECT_TRUE(window->bnRenameProfile->isEnabled());
}

TEST_F(WindowCommands, ThePrintableColumnsButtonOpensTheColumnsDialog)
{
    Open();
    // The counter guards the checks inside the function: if no dialog opened they would never run,
    // and the test would pass without having tested anything.
    int shown = 0;
    const TScriptedModalForms person([&](QDialog& AForm) {
        ++shown;
        auto& dialog = dynamic_cast<TfrmColumnsSelect&>(AForm);
        EXPECT_EQ(dialog.clbColumns->count(), 2) << "the indicator column and the one column";
        return mrCancel;
    });
    ASSERT_TRUE(window->bnSetPrintableColumns->OnClick);
    window->bnSetPrintableColumns->OnClick(window->bnSetPrintableColumns);
    EXPECT_EQ(shown, 1);
}

// ---- printer, paper, orientation ----

TEST_F(WindowCommands, ChoosingAPrinterForcesLandscape)
{
    Open();
    ASSERT_EQ(window->cbPrinters->Count(), 2);
    EXPECT_EQ(window->cbPrinters->Text(), QStringLiteral("Laser"));
    // The start in portrait is checked because the landscape expected below would mean little if
    // it had been set all along.
    EXPECT_TRUE(window->bnHochformat->Down());
    ASSERT_TRUE(window->cbPrinters->OnChange) << "attached after filling";
    window->cbPrinters->SetItemIndex(1);
    window->cbPrinters->OnChange(window->cbPrinters);
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(Printer().Orientation(), poLandscape);
    EXPECT_TRUE(window->bnQuerformat->Down());
    EXPECT_FALSE(window->bnHochformat->Down());
    EXPECT_EQ(window->cbPaperformats->Items(), (QStringList { QStringLiteral("A3"), QStringLiteral("A4") }));
    EXPECT_TRUE(window->cbPaperformats->OnChange) << "the paper list is filled and attached again";
    // Only the end of the text is compared, as this test is about the printer and not about which
    // paper it comes up with.
    EXPECT_TRUE(window->lbFormatInfo->text().endsWith(QStringLiteral(" mm Plotter")));
}

TEST_F(WindowCommands, OrientationButtonsSetThePrinterAndTheLayout)
{
    Open();
    window->bnQuerformatClick();
    EXPECT_EQ(Printer().Orientation(), poLandscape);
    EXPECT_TRUE(window->bnQuerformat->Down());
    EXPECT_FALSE(window->bnHochformat->Down());
    // The width stands first, so turning the A4 sheet swaps the numbers from 210 x 297 to 297 x
    // 210.
    EXPECT_EQ(window->lbFormatInfo->text(), QStringLiteral("297 x 210 mm Laser"));
    window->bnHochformatClick();
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    EXPECT_TRUE(window->bnHochformat->Down());
    EXPECT_FALSE(window->bnQuerformat->Down());
    EXPECT_EQ(window->lbFormatInfo->text(), QStringLiteral("210 x 297 mm Laser"));
}

TEST_F(WindowCommands, ChoosingAPaperSetsItOnThePrinter)
{
    Open();
    const int a3 = window->cbPaperformats->findText(QStringLiteral("A3"));
    // A text that is not found gives -1, which must not be passed on as an item index.
    ASSERT_GE(a3, 0);
    window->cbPaperformats->SetItemIndex(a3);
    window->cbPaperformats->OnChange(window->cbPaperformats);
    EXPECT_EQ(Printer().PaperId(), 8);
    EXPECT_EQ(window->lbFormatInfo->text(), QStringLiteral("297 x 420 mm Laser"));
}

TEST_F(WindowCommands, ACancelledPageSetupKeepsItsPrinterChanges)
{
    Open();
    // Page count and zoom are noted before the dialog opens, to show that the cancel leaves both
    // as they were.
    const int pagesBefore = Pages();
    const double zoomBefore = options.Zoom();
    const TScriptedModalForms person([](QDialog&) {
        // Inside the dialog the person turns the paper and then cancels.
        Printer().SetOrientation(poLandscape);
        return mrCancel;
    });
    window->bnPageSetupClickUI(-1, -1);
    EXPECT_EQ(Printer().Orientation(), poLandscape) << "the printer keeps what was chosen inside";
    EXPECT_EQ(options.Zoom(), zoomBefore);
    EXPECT_EQ(Pages(), pagesBefore) << "the preview keeps its pages";
    EXPECT_EQ(window->lbFormatInfo->text(), QStringLiteral("210 x 297 mm Laser"));
    EXPECT_TRUE(window->bnHochformat->Down()) << "until the next refresh";
    // The printer already stands in landscape here. What changes the text is the refresh this
    // command brings, which makes the preview catch up with the printer.
    window->bnQuerformatClick();
    EXPECT_EQ(window->lbFormatInfo->text(), QStringLiteral("297 x 210 mm Laser"));
}

TEST_F(WindowCommands, PageSetupOpensOnTheSectionAsked)
{
    Open();
    int shown = 0;
    const TScriptedModalForms person([&](QDialog& AForm) {
        ++shown;
        EXPECT_EQ(AForm.objectName(), QStringLiteral("PageSetupDlg"));
        return mrOk;
    });
    window->bnPageSetupClickUI(8, -1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->cbPrinters->Text(), QStringLiteral("Laser"));
    // The handler is detached while the printer list is being filled. After the dialog it has to
    // be attached again, or later picks would go unnoticed.
    EXPECT_TRUE(window->cbPrinters->OnChange);
}

TEST_F(WindowCommands, NoOtherCommandAndNoCloseRunInsideACommand)
{
    Open();
    ASSERT_GE(Pages(), 3);
    int shown = 0;
    const TScriptedModalForms person([&](QDialog&) {
        // The page setup dialog is open: whatever reaches the window meanwhile waits its turn.
        ++shown;
        // Both calls run inside the click on bnPageSetup further down, which has not returned yet.
        // Neither may take effect: the page stays at index 0 and the window stays visible.
        window->bnNextPage->click();
        window->reject();
        return mrCancel;
    });
    window->bnPageSetup->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(window->isVisible());
    window->bnNextPage->click();
    // Index 1 and not 2: the click made while the dialog was open is not counted on top of this
    // one.
    EXPECT_EQ(Current(), 1) << "after the command the buttons work again";
}

// ---- the wheel ----

struct WheelRow {
    const char* name;
    TShiftState shift;
    int delta;
    // What FormMouseWheel must return. With false the window does not use the wheel, and the row
    // then expects both scroll bars to stay put.
    bool handled;
    int down; ///< steps the vertical scroll bar moves
    int across; ///< steps the horizontal scroll bar moves
};

class Wheel : public WindowCommands, public ::testing::WithParamInterface<WheelRow> { };

TEST_P(Wheel, ScrollsZoomsOrLetsThroughByModifiers)
{
    // The large zoom, set before Open, makes the page exceed the viewport both ways. Without that
    // the scroll bars would have no range to move in.
    options.SetPreviewZoom(3);
    Open();
    QScrollBar* v = window->ScrollBox1->verticalScrollBar();
    QScrollBar* h = window->ScrollBox1->horizontalScrollBar();
    // The test starts five steps from the top and moves by two steps at most. A range of more than
    // ten steps ensures that neither end cuts a movement short.
    ASSERT_GT(v->maximum(), 10 * v->singleStep());
    ASSERT_GT(h->maximum(), 10 * h->singleStep());
    v->setValue(5 * v->singleStep());
    h->setValue(5 * h->singleStep());
    const int v0 = v->value();
    const int h0 = h->value();
    const WheelRow& row = GetParam();
    EXPECT_EQ(window->FormMouseWheel(row.shift, row.delta), row.handled);
    // Only a handled Ctrl wheel leaves here. Ctrl with Shift is not handled, so that row goes on
    // and proves that nothing scrolled.
    if (row.shift.Contains(ssCtrl) && row.handled)
        return; // a zoom: the scroll positions follow the new layout
    // A notch is 120 units and a negative delta scrolls down: -240 is two notches, so the bar must
    // stand two single steps below v0.
    EXPECT_EQ(v->value(), v0 + row.down * v->singleStep());
    EXPECT_EQ(h->value(), h0 + row.across * h->singleStep());
}

// The delta of -40 is a third of a notch. It counts as handled although nothing moves yet, because
// the window keeps the remainder.
INSTANTIATE_TEST_SUITE_P(Table, Wheel,
    ::testing::Values(WheelRow { "BackScrollsDown", {}, -120, true, 1, 0 }, WheelRow { "ForwardScrollsUp", {}, 120, true, -1, 0 },
        WheelRow { "TwoNotches", {}, -240, true, 2, 0 }, WheelRow { "ShiftScrollsRight", { ssShift }, -120, true, 0, 1 },
        WheelRow { "ShiftForwardScrollsLeft", { ssShift }, 120, true, 0, -1 },
        WheelRow { "CtrlZooms", { ssCtrl }, 120, true, 0, 0 },
        WheelRow { "CtrlShiftPasses", { ssCtrl, ssShift }, -120, false, 0, 0 },
        WheelRow { "AltPasses", { ssAlt }, -120, false, 0, 0 }, WheelRow { "HeldButtonPasses", { ssLeft }, -120, false, 0, 0 },
        WheelRow { "ShiftWithHeldButtonPasses", { ssShift, ssRight }, -120, false, 0, 0 },
        WheelRow { "TouchpadStepBelowANotch", {}, -40, true, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommands, TouchpadDeltasAddUpToANotch)
{
    options.SetPreviewZoom(3);
    Open();
    QScrollBar* v = window->ScrollBox1->verticalScrollBar();
    v->setValue(0);
    // Three deltas of -30 add up to -90, short of the 120 of a notch, so the bar must not move.
    // The fourth one after the loop reaches -120 and moves it one step.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(window->FormMouseWheel({}, -30));
        EXPECT_EQ(v->value(), 0) << "after " << i + 1 << " small steps";
    }
    EXPECT_TRUE(window->FormMouseWheel({}, -30));
    EXPECT_EQ(v->value(), v->singleStep());
}

TEST_F(WindowCommands, TheWheelOverAComboBoxScrollsThePagesAndLeavesThePrinter)
{
    options.SetPreviewZoom(3);
    Open();
    QScrollBar* v = window->ScrollBox1->verticalScrollBar();
    v->setValue(0);
    const QPointF at(5, 5);
    // The event carries a whole notch as its angle delta and leaves the pixel delta empty, as a
    // plain mouse wheel does.
    QWheelEvent wheel(at, window->cbPrinters->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window->cbPrinters, &wheel);
    // A plain QComboBox would take this notch as a step to the next entry and so choose the second
    // printer. Here the notch has to reach the pages instead.
    EXPECT_EQ(window->cbPrinters->ItemIndex(), 0);
    EXPECT_EQ(Printer().PrinterIndex(), 0);
    EXPECT_EQ(v->value(), v->singleStep());
}

// ---- lifecycle ----

TEST_F(WindowCommands, ResizeHandlersWaitForTheFirstActivation)
{
    // This window is built by hand because Open returns only after the first activation, and the
    // test is about the time before it.
    TfrmGanttPrintPreview_2 fresh;
    fresh.Initialize(&options, &control, true, true, tgp24bit);
    EXPECT_FALSE(fresh.ResizeHandlersAttached());
    // The form, the page panel and the thumbnails panel are each resized while still hidden, so a
    // handler attached too early would have its chance to lay out pages.
    fresh.resize(900, 600);
    fresh.ScrollBox1->resize(500, 400);
    fresh.ThumbnailsScrollBox->resize(100, 400);
    QCoreApplication::processEvents();
    EXPECT_FALSE(fresh.Layout().Prepared) << "no layout while the form is being built";
    EXPECT_EQ(fresh.Layout().PageCount, 0);
    EXPECT_FALSE(fresh.FormShown);

    fresh.show();
    for (int i = 0; i < 50 && !fresh.FormShown; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(fresh.FormShown);
    EXPECT_TRUE(fresh.ResizeHandlersAttached());
    EXPECT_GT(fresh.Layout().PageCount, 0);

    // From now on a wider panel lays the page-width view out again.
    options.SetPreviewZoomMode(pzmFitToPageWidth);
    // The refresh takes up the new mode, so that the width noted next already belongs to the
    // page-width view.
    fresh.Refresh();
    const int width = fresh.Layout().PrepValues_Preview.ResPageSize.X;
    // No Refresh follows this time: the wider page must come from the resize handlers alone.
    fresh.resize(1300, 700);
    QCoreApplication::processEvents();
    EXPECT_GT(fresh.Layout().PrepValues_Preview.ResPageSize.X, width);
    // The fixture's Close does not know this window, so its rendering is stopped here before it
    // goes out of scope.
    fresh.StopRunningThreads();
}

TEST_F(WindowCommands, ThumbnailsToggleHidesAndShowsThePane)
{
    Open();
    // The first rendering is run to its end, so that the counts checked below come from the toggle
    // alone.
    RunChains();
    EXPECT_TRUE(window->humbnails1->isChecked());
    window->humbnails1Click();
    EXPECT_FALSE(window->ShowThumbnails);
    EXPECT_FALSE(window->pnThumbnails->isVisible());
    EXPECT_FALSE(window->humbnails1->isChecked());
    EXPECT_EQ(window->ThreadsRunning, 0) << "hidden thumbnails are not rendered";
    window->humbnails1Click();
    EXPECT_TRUE(window->ShowThumbnails);
    EXPECT_TRUE(window->pnThumbnails->isVisible());
    EXPECT_TRUE(window->humbnails1->isChecked());
    // Checked before any event is processed, while the chains just started are still counted as
    // running.
    EXPECT_GT(window->ThreadsRunning, 0) << "the thumbnails are laid out and rendered again";
    RunChains();
    EXPECT_EQ(window->Layout().PreviewPages[0].thumbBitmapState, bpsReady);
}

TEST_F(WindowCommands, CaptionsComeFromTheTextTable)
{
    Open();
    // Comparing with the table's entry ties the control to that entry, whatever text the table
    // holds for it.
    EXPECT_EQ(window->windowTitle(), _grs_ppv_printpreview.Text());
    EXPECT_EQ(window->bnHochformat->Caption(), QStringLiteral("Portrait")) << "the table's own German text";
    EXPECT_EQ(window->bnQuerformat->Caption(), _grs_ps_landscape.Text());
    EXPECT_EQ(window->Label2->text(), QStringLiteral("Druckprofile:"));
    EXPECT_EQ(window->bnPrintPlan->toolTip(), _grs_ppv_menu_print2.Text());
    EXPECT_EQ(window->bnSaveProfile->toolTip(), _grs_ppv_saveasnewprofile.Text());
    EXPECT_EQ(window->humbnails1->text(), _grs_ppv_menu_thumbnails.Text());
    EXPECT_EQ(window->GanttFlatButton1->Caption(), _grs_ppv_menu_print.Text());
}

TEST_F(WindowCommands, ZoomControlsAreBoundToTheZoomCommands)
{
    Open();
    ASSERT_NE(window->ZoomCommands(), nullptr);
    EXPECT_EQ(window->ToolButton8->menu(), window->zoomDropDownMenu);
    EXPECT_NE(window->ganttzoomDropDown, nullptr);
    // A dynamic property that was never set reads as 0, so a missing tag fails these checks as
    // well as a wrong one.
    EXPECT_EQ(window->bnGanttTimeScaleDays->property("Tag").toInt(), 1);
    EXPECT_EQ(window->bnGanttTimeScaleWeeks->property("Tag").toInt(), 2);
    EXPECT_EQ(window->bnGanttTimeScaleMonths->property("Tag").toInt(), 3);
    EXPECT_EQ(window->bnGanttTimeScaleYears->property("Tag").toInt(), 5);
    ASSERT_TRUE(window->GanttFlatButton5->OnMouseDown);
    window->GanttFlatButton5->OnMouseDown(window->GanttFlatButton5, mbLeft, {}, 2, 2);
    EXPECT_TRUE(window->ganttzoomDropDown->isVisible()) << "a press opens the time-scale zoom menu";
    // The open menu is closed before Initialize replaces the commands and their menus.
    window->ganttzoomDropDown->hide();
    // A new link makes new commands and menus for them.
    window->Initialize(&options, &control, true, true, tgp24bit);
    EXPECT_EQ(window->ToolButton8->menu(), window->zoomDropDownMenu);
}

// ---- the zoom modes ----

// "Single page" is the view of one page at the free zoom that the zoom buttons, the percent
// items and the zoom edit set; fitting the page is the page-width view's job. Pressed while that
// view shows, at 150 %, it keeps the zoom and the page as they are.
TEST_F(WindowCommands, SinglePageKeepsTheFreeZoomItShows)
{
    Open();
    ASSERT_NE(window->ZoomCommands(), nullptr);
    window->ZoomCommands()->bnSetZoomPercentageUI(150);
    ASSERT_EQ(options.PreviewZoomMode(), pzmOnePage);
    ASSERT_DOUBLE_EQ(options.PreviewZoom(), 1.5);
    // Page size and position are noted as the reference for both halves of the test: the click
    // that must change nothing and the way back from the page-width view.
    const TPoint page = window->Layout().PrepValues_Preview.ResPageSize;
    const TRect place = window->ADrawRectPage;

    window->bnZoomModeSinglePage->click();
    EXPECT_EQ(options.PreviewZoomMode(), pzmOnePage);
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1.5);
    EXPECT_TRUE(window->bnZoomModeSinglePage->isChecked()) << "the mode's button stays down";
    EXPECT_EQ(window->Layout().PrepValues_Preview.ResPageSize, page);
    EXPECT_EQ(window->ADrawRectPage, place);
    EXPECT_TRUE(window->edZoomFactorPrintPreview->text().startsWith(QStringLiteral("150"))) << window->edZoomFactorPrintPreview->text().toStdString();

    // From the page-width view it comes back to one page at that zoom.
    window->bnZoomModePageWidth->click();
    EXPECT_EQ(options.PreviewZoomMode(), pzmFitToPageWidth);
    // The page-width view must really differ in size, or the return to the old size below would
    // prove nothing.
    EXPECT_NE(window->Layout().PrepValues_Preview.ResPageSize, page);
    window->bnZoomModeSinglePage->click();
    EXPECT_EQ(options.PreviewZoomMode(), pzmOnePage);
    EXPECT_EQ(window->Layout().PrepValues_Preview.ResPageSize, page);
    EXPECT_TRUE(window->bnZoomModeSinglePage->isChecked());
}

// ---- the mouse on thumbnails and on the all-pages view ----

TEST_F(WindowCommands, AThumbnailPickedInTheAllPagesViewShowsThatPageAcrossTheWidth)
{
    options.SetPreviewZoomMode(pzmMultiplePages);
    Open();
    RunChains();
    ASSERT_GE(Pages(), 3);
    // The list of pages counts from 0, so index 2 is the third page. The rectangle is copied,
    // because picking the page changes the view.
    const TRect third = window->Layout().PreviewPages[2].thmbRect;
    window->MouseDownThumbnails(third.Left + 2, third.Top + 2);
    EXPECT_EQ(options.PreviewZoomMode(), pzmFitToPageWidth);
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(window->bnZoomModePageWidth->isChecked());
    window->MouseDownThumbnails(-5, -5);
    EXPECT_EQ(Current(), 2) << "beside every thumbnail nothing happens";
}

TEST_F(WindowCommands, TheAllPagesViewShowsTheHandOverAPageAndPicksIt)
{
    options.SetPreviewZoomMode(pzmMultiplePages);
    options.SetPreviewZoom(0.3);
    Open();
    RunChains();
    ASSERT_GE(Pages(), 2);
    const TRect second = window->Layout().PreviewPages[1].whpDrawRect;
    // An empty rectangle would mean that the page has no place in the view, and the point three
    // pixels inside it would then lie on no page.
    ASSERT_GT(second.Width(), 0);
    window->PreviewSetCursorMultiplayPages(second.Left + 3, second.Top + 3);
    EXPECT_EQ(window->Preview->cursor().shape(), Qt::PointingHandCursor);
    // The point in the corner lies beside the pages, so the cursor has to go back to the arrow and
    // not keep the hand.
    window->PreviewSetCursorMultiplayPages(1, 1);
    EXPECT_EQ(window->Preview->cursor().shape(), Qt::ArrowCursor);
    window->MouseClickMultiplePages(second.Left + 3, second.Top + 3);
    EXPECT_EQ(options.PreviewZoomMode(), pzmFitToPageWidth);
    EXPECT_EQ(Current(), 1);
}

// ---- the profile shown and saved on close ----

struct WindowProfiles : WindowCommands {
    /// A second options object on the same folder reads what the file holds.
    double StoredZoom(const QString& AProfile)
    {
        // The reader starts with its own values and gets the zoom from the stored profile only.
        // Changes that exist just in the fixture's options cannot slip into the result.
        TPrintPreviewOptions reader(&owner);
        // The function returns a value, which rules out the fatal ASSERT macros, so a profile that
        // cannot be loaded is reported with EXPECT.
        EXPECT_TRUE(reader.LoadFromProfile(AProfile));
        return reader.Zoom();
    }
};

TEST_F(WindowProfiles, ANamedProfileIsSelectedAndSavedOnClose)
{
    options.SetZoom(1.25);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Standard")));
    options.SetZoom(3);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    // Loading the default profile at the start is switched on deliberately: it would bring 1.25,
    // and the named profile with its 3 has to win.
    owner.Storage()->SetLoadDefaultProfileFromIniOnStart(true);
    Open(QStringLiteral("Plan A"));
    EXPECT_EQ(window->cbPrintProfiles->Text(), QStringLiteral("Plan A"));
    EXPECT_EQ(window->ACurProfile(), QStringLiteral("Plan A"));
    EXPECT_EQ(options.Zoom(), 3) << "the default profile is not loaded over the named one";
    // This value exists in memory only until reject closes the window and saves it under the
    // current profile.
    options.SetZoom(2.5);
    window->reject();
    EXPECT_EQ(StoredZoom(QStringLiteral("Plan A")), 2.5);
    EXPECT_EQ(StoredZoom(QStringLiteral("Standard")), 1.25) << "the default profile is left alone";
}

TEST_F(WindowProfiles, WithoutANameTheDefaultProfileIsShownAndSaved)
{
    options.SetZoom(1.25);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Standard")));
    // The options are left at 3, so the 1.25 seen after Open can only have come from loading the
    // default profile.
    options.SetZoom(3);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    owner.Storage()->SetLoadDefaultProfileFromIniOnStart(true);
    Open();
    EXPECT_EQ(window->cbPrintProfiles->Text(), QStringLiteral("Standard"));
    EXPECT_EQ(options.Zoom(), 1.25) << "loaded at the first activation";
    options.SetZoom(1.75);
    window->reject();
    EXPECT_EQ(StoredZoom(QStringLiteral("Standard")), 1.75);
    EXPECT_EQ(StoredZoom(QStringLiteral("Plan A")), 3);
}

TEST_F(WindowProfiles, ANamedProfileNotStoredYetIsListedAndCreatedOnClose)
{
    options.SetZoom(3);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    Open(QStringLiteral("Plan B"));
    // "Plan B" is in no storage yet. The window has to add it to the list, because otherwise "Plan
    // A", the one stored profile, could end up selected and be overwritten on close.
    EXPECT_EQ(window->cbPrintProfiles->Text(), QStringLiteral("Plan B"));
    options.SetZoom(1.5);
    window->reject();
    EXPECT_EQ(StoredZoom(QStringLiteral("Plan B")), 1.5);
    EXPECT_EQ(StoredZoom(QStringLiteral("Plan A")), 3) << "the first listed profile is not overwritten";
}

TEST_F(WindowProfiles, ClosedBeforeTheFirstActivationTheNamedProfileIsSaved)
{
    options.SetZoom(1.25);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Standard")));
    options.SetZoom(3);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    // This window is never shown, so no activation selects a profile in its list. The save can
    // only go by the name given to SetPrintPreview.
    TfrmGanttPrintPreview_2 unseen;
    unseen.SetPrintPreview(nullptr, QStringLiteral("Plan A"));
    unseen.Initialize(&options, &control, true, true, tgp24bit);
    options.SetZoom(2);
    unseen.reject();
    EXPECT_EQ(StoredZoom(QStringLiteral("Plan A")), 2);
    EXPECT_EQ(StoredZoom(QStringLiteral("Standard")), 1.25);
}

TEST_F(WindowProfiles, NoSaveOnCloseWhenSwitchedOff)
{
    options.SetZoom(3);
    ASSERT_TRUE(options.SaveAsProfile(QStringLiteral("Plan A")));
    options.SetSaveProfileOnPreviewClose(false);
    Open(QStringLiteral("Plan A"));
    // The change stays in the options. The 3 expected below is what the explicit save at the top
    // stored.
    options.SetZoom(1.5);
    window->reject();
    EXPECT_EQ(StoredZoom(QStringLiteral("Plan A")), 3);
}

TEST_F(WindowProfiles, AFailedSaveOnCloseWarnsOnce)
{
    // The profile folder lies below a plain file: nothing can be written there, not even by root.
    QFile blocker(owner.Folder() + QStringLiteral("/notafolder"));
    // The file has to exist, for it is what makes a folder below its path impossible.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    owner.Storage()->SetIniFileDataDir(owner.Folder() + QStringLiteral("/notafolder/profiles"));
    // Two answers are prepared although one warning is expected, so that a second warning would be
    // recorded and caught by the count below.
    const TScriptedMessages person({ mrOk, mrOk });
    // Each round makes a new window on the same options and storage, so the rule of one warning
    // must hold beyond the life of a single window.
    for (int i = 0; i < 2; ++i) {
        Open();
        window->reject();
        Close();
    }
    // The assertion is fatal because the next lines read the first request, which must exist.
    ASSERT_EQ(person.Requests().size(), 1u) << "one warning, not one per close";
    EXPECT_EQ(person.Requests()[0].DlgType, mtWarning);
    EXPECT_FALSE(person.Requests()[0].Text.isEmpty());
}

} // namespace
} // namespace vantrel::test
