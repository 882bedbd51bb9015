// The page setup dialog's frame, its mapping between controls and settings, and its printer,
// chart and background pages: what is stored shows, what is changed comes back, and nothing
// else is touched.

#include "pagesetuptestsupport.h"

#include "print/ganttprintpreviewutils.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "model/ganttcolumns.h"
#include "platform/combobox.h"
#include "platform/datetime.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

/// Settings where every field the dialog edits differs from its constructor value.
void FillEveryField(TPrintPreviewOptions& S)
{
    // The seven margins all differ, so two of them swapped on the way in or out would show up.
    S.SetMarginLeftMM(12);
    S.SetMarginRightMM(14);
    S.SetMarginHeaderMM(5);
    S.SetMarginTitleMM(150);  // beyond Qt's default spin range of 0..99
    S.SetMarginTopMM(160);
    S.SetMarginBottomMM(25);
    S.SetMarginFooterMM(8);
    // The page shows one scaling choice at a time. Just the page widths are switched on here,
    // because a second flag could not come back as it was.
    S.SetFitToPage(false);
    S.SetZoom(1.5);
    S.SetScaleToPagesWidth(true);
    S.SetScaleToPagesHeight(false);
    S.SetScaleToPageWidthCount(3);
    S.SetScaleToPageHeightCount(4);
    // The line break is stored as CR LF and has to survive the memo, which works with LF.
    S.Header()->LeftSection()->SetText(QStringLiteral("Projekt\r\n[Date]"));
    S.Header()->RightSection()->SetHorzAlignment(taRightJustify);
    S.Footer()->CenterSection()->SetIsImage(true);
    S.Footer()->CenterSection()->SetPicture(PictureOf(TinyBmp(1, 2, 3)));
    S.Title()->SetText(QStringLiteral("Bauplan"));
    S.Title()->SetTitleOnEachPage(false);
    // The two pictures each set another property, so the test sees both their order and their
    // contents.
    S.OverlayImages()->Add()->SetCaption(QStringLiteral("Logo"));
    S.OverlayImages()->Add()->SetWidthMM(40);
    S.Background()->SetUseColor(true);
    S.Background()->SetColor(ColorFromBits(0x00FF00));
    S.SetPageBreak(true);
    S.SetColumnBreak(true);
    S.SetShowTimeScaleAtBottom(true);
    S.SetHeaderOnEachPage(true);
    // The start and end dates belong to the fixed range, so the automatic one is switched off to
    // match them.
    S.SetGanttRangeAuto(false);
    S.SetGanttRangeAutoDaysLeft(7);
    S.SetGanttRangeAutoDaysRight(9);
    S.SetGanttRangeStart(EncodeDate(2026, 3, 2));
    S.SetGanttRangeEnd(EncodeDate(2026, 9, 30));
    S.SetBorderVisible(false);
    S.SetBorderWidth(4);
    S.SetBorderColor(ColorFromBits(0x123456));
}

} // namespace

// ---- frame and lifecycle ----

TEST_F(PageSetupBench, OpensOnTheFirstPageWithItsFrameAndCaptions)
{
    TPageSetupDlg& d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Seite einrichten"));
    // The screenshot test at the end relies on this same size.
    EXPECT_EQ(d.size(), QSize(655, 514));
    ASSERT_EQ(d.PageControl1->count(), 6);
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    const QStringList tabs = {QStringLiteral("Druckeinstellungen"), QStringLiteral("Kopf- und Fußzeile"), QStringLiteral("Titel"),
                              QStringLiteral("Ganttdiagramm"), QStringLiteral("Legende/Bilder"), QStringLiteral("Rahmen/Hintergrund")};
    // Checks the order of the pages as well as their names, since other tests open pages by index.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.PageControl1->tabText(i), tabs[i]);
    // The captions come from the text table: the German "Portrait" replaces the design's "Hochformat".
    EXPECT_EQ(d.chkPortrait->text(), _grs_ps_portrait.Text());
    EXPECT_EQ(d.GanttFlatButton1->Caption(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(d.CurImgID, -1) << "no overlay image to show";
    // Must be off once the dialog is open. If it stayed on, the handlers would ignore what the
    // person enters.
    EXPECT_FALSE(d.ISLoadingValues);
    ASSERT_NE(d.HeaderLocal(), nullptr);
    EXPECT_NE(d.HeaderLocal(), Options.Header()) << "the dialog edits a copy";
}

TEST_F(PageSetupBench, CaptionsFollowTheTextTableLanguage)
{
    // Has to run before Open: the dialog takes its captions from the text table when it is
    // created.
    CreateDefaultRessources_ENG();
    TPageSetupDlg& d = Open();
    EXPECT_EQ(d.windowTitle(), _grs_pagesetupdlg.Text());
    EXPECT_EQ(d.cbTimeRangeAuto->text(), _grs_ps_timerangeall.Text());
    // The entries of a list need translating too, and their order has to stay, because the index
    // chosen stands for the image mode.
    EXPECT_EQ(d.cbHdrFtrImageMode->Items(),
              (QStringList{_grs_ps_cbHdrFtrImageMode1.Text(), _grs_ps_cbHdrFtrImageMode2.Text(), _grs_ps_cbHdrFtrImageMode3.Text()}));
    // One entry for each alignment an overlay picture can be given.
    EXPECT_EQ(d.cbOverlayAlignTo->Count(), 4);
}

// ---- mapping ----

TEST_F(PageSetupBench, EveryFieldRoundTrips)
{
    FillEveryField(Options);
    // Stored on purpose although no chart is passed to Open. The last check shows what becomes of
    // it.
    Options.ColumnsOnEachPage().Add(QStringLiteral("Name"));
    Open();
    // Nothing is edited in between, so any difference comes from showing or reading a value.
    const auto out = ReadBack();
    EXPECT_EQ(out->MarginLeftMM(), 12);
    EXPECT_EQ(out->MarginRightMM(), 14);
    EXPECT_EQ(out->MarginHeaderMM(), 5);
    EXPECT_EQ(out->MarginTitleMM(), 150) << "a stored margin above 99 mm shows and returns as it was";
    EXPECT_EQ(out->MarginTopMM(), 160);
    EXPECT_EQ(out->MarginBottomMM(), 25);
    EXPECT_EQ(out->MarginFooterMM(), 8);
    EXPECT_FALSE(out->FitToPage());
    EXPECT_DOUBLE_EQ(out->Zoom(), 1.5);
    EXPECT_TRUE(out->ScaleToPagesWidth());
    EXPECT_FALSE(out->ScaleToPagesHeight());
    EXPECT_EQ(out->ScaleToPageWidthCount(), 3);
    EXPECT_EQ(out->ScaleToPageHeightCount(), 4);
    EXPECT_EQ(out->Header()->LeftSection()->Text(), QStringLiteral("Projekt\r\n[Date]"));
    EXPECT_EQ(out->Header()->RightSection()->HorzAlignment(), taRightJustify);
    EXPECT_TRUE(out->Footer()->CenterSection()->IsImage());
    // The saved bytes are compared, which covers the picture's contents and not just its size.
    EXPECT_EQ(out->Footer()->CenterSection()->Picture().SaveToData(), Options.Footer()->CenterSection()->Picture().SaveToData());
    EXPECT_EQ(out->Title()->Text(), QStringLiteral("Bauplan"));
    EXPECT_FALSE(out->Title()->TitleOnEachPage());
    ASSERT_EQ(out->OverlayImages()->Count(), 2);
    EXPECT_EQ(out->OverlayImages()->Items(0)->Caption(), QStringLiteral("Logo"));
    EXPECT_EQ(out->OverlayImages()->Items(1)->WidthMM(), 40);
    EXPECT_TRUE(out->Background()->UseColor());
    // Colour and picture are alternatives on the background page, so a stored colour must not
    // return with the picture flag set.
    EXPECT_FALSE(out->Background()->UsePicture());
    EXPECT_EQ(out->Background()->Color(), ColorFromBits(0x00FF00));
    EXPECT_TRUE(out->PageBreak());
    EXPECT_TRUE(out->ColumnBreak());
    EXPECT_TRUE(out->ShowTimeScaleAtBottom());
    EXPECT_TRUE(out->HeaderOnEachPage());
    EXPECT_FALSE(out->GanttRangeAuto());
    EXPECT_EQ(out->GanttRangeAutoDaysLeft(), 7);
    EXPECT_EQ(out->GanttRangeAutoDaysRight(), 9);
    EXPECT_EQ(out->GanttRangeStart(), EncodeDate(2026, 3, 2));
    EXPECT_EQ(out->GanttRangeEnd(), EncodeDate(2026, 9, 30));
    EXPECT_FALSE(out->BorderVisible());
    EXPECT_EQ(out->BorderWidth(), 4);
    EXPECT_EQ(out->BorderColor(), ColorFromBits(0x123456));
    EXPECT_EQ(out->ColumnsOnEachPage().Count(), 0) << "without a chart no column is offered, so none comes back";
}

TEST_F(PageSetupBench, SpinEditsShowStoredValuesBeyondQtsDefaultRange)
{
    Options.SetGanttRangeAutoDaysLeft(120);
    // Negative values count as stored values as well: a minimum of 0 in the spin edit would turn
    // -2 into 0.
    Options.SetGanttRangeAutoDaysRight(-2);
    Options.SetScaleToPageWidthCount(150);
    Options.SetMarginBottomMM(-5);
    Open();
    const auto out = ReadBack();
    EXPECT_EQ(out->GanttRangeAutoDaysLeft(), 120);
    EXPECT_EQ(out->GanttRangeAutoDaysRight(), -2);
    EXPECT_EQ(out->ScaleToPageWidthCount(), 150);
    EXPECT_EQ(out->MarginBottomMM(), -5) << "margins are open until the first change";
}

TEST_F(PageSetupBench, DatePickersHoldDayNumbersFromTheLastDayOf1899)
{
    Options.SetGanttRangeAuto(false);
    // Day 45292 counted from 30 December 1899 is 1 January 2024. The fraction 0.75 is three
    // quarters of a day, hence 18:00.
    Options.SetGanttRangeStart(45292.75);  // 1 Jan 2024, 18:00
    Open();
    EXPECT_EQ(Dialog->deTimeRangeStart->date(), QDate(2024, 1, 1));
    // The picker holds a date without a time, so the .75 is gone after a round trip.
    EXPECT_EQ(ReadBack()->GanttRangeStart(), 45292.0);
}

TEST_F(PageSetupBench, FieldsTheDialogDoesNotEditKeepTheirValues)
{
    Open();
    // Separate settings, filled with values the dialog has never seen. If reading back wrote more
    // than the dialog's own fields, these would be overwritten.
    TPrintPreviewOptions target(&Preview);
    target.SetPreviewZoom(2.5);
    target.SetPreviewZoomMode(pzmMultiplePages);
    target.SetProjectName(QStringLiteral("P"));
    target.SetProjectNr(QStringLiteral("42"));
    target.SetDate(QStringLiteral("heute"));
    target.SetSaveProfileOnPreviewClose(false);
    target.SetIgnoreTitleSettings(true);
    Dialog->GetPrintPreviewOptions(&target);
    EXPECT_DOUBLE_EQ(target.PreviewZoom(), 2.5);
    EXPECT_EQ(target.PreviewZoomMode(), pzmMultiplePages);
    EXPECT_EQ(target.ProjectName(), QStringLiteral("P"));
    EXPECT_EQ(target.ProjectNr(), QStringLiteral("42"));
    EXPECT_EQ(target.Date(), QStringLiteral("heute"));
    EXPECT_FALSE(target.SaveProfileOnPreviewClose());
    EXPECT_TRUE(target.IgnoreTitleSettings());
}

// Three stored flags and the one radio button they lead to. The flags can contradict each other,
// the buttons cannot.
struct ScalingCase {
    bool fit, widths, heights;
    const char* shown;  // the radio button shown selected
    const char* name;
};

class PageSetupScaling : public PageSetupBench, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(PageSetupScaling, ShowsOneChoiceAndReadsItBack)
{
    const ScalingCase& c = GetParam();
    Options.SetFitToPage(c.fit);
    Options.SetScaleToPagesWidth(c.widths);
    Options.SetScaleToPagesHeight(c.heights);
    Open();
    // Finds the button by its object name, which therefore has to match the text in the table.
    const QRadioButton* shown = Dialog->findChild<QRadioButton*>(QString::fromLatin1(c.shown));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isChecked());
    const auto out = ReadBack();
    // Whatever flags were stored, the flag of the button shown comes back true and the other two
    // false.
    EXPECT_EQ(out->FitToPage(), QString::fromLatin1(c.shown) == QStringLiteral("chkFitToPage"));
    EXPECT_EQ(out->ScaleToPagesWidth(), QString::fromLatin1(c.shown) == QStringLiteral("chkFitToPageWidths"));
    EXPECT_EQ(out->ScaleToPagesHeight(), QString::fromLatin1(c.shown) == QStringLiteral("chkFitToPageHeights"));
}

// With no flag set the zoom applies. In widthsOverFit both flags are stored, the page widths win,
// and the fit flag comes back false.
INSTANTIATE_TEST_SUITE_P(Choices, PageSetupScaling,
                         ::testing::Values(ScalingCase{false, false, false, "chkZoom", "zoom"},
                                           ScalingCase{true, false, false, "chkFitToPage", "fitToPage"},
                                           ScalingCase{true, true, false, "chkFitToPageWidths", "widthsOverFit"},
                                           ScalingCase{false, false, true, "chkFitToPageHeights", "heights"}),
                         NameOfRow());

// The text is a percentage as typed, while the zoom is the factor stored: 150 becomes 1.5.
struct ZoomCase {
    const char* text;
    double zoom;
    const char* name;
};

class PageSetupPrintZoom : public PageSetupBench, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(PageSetupPrintZoom, IsReadStrictlyAndKeptInBounds)
{
    Open();
    // The text is only put into the field here; reading back does the parsing and the limiting.
    Dialog->edPrintZoom->setText(QString::fromUtf8(GetParam().text));
    EXPECT_DOUBLE_EQ(ReadBack()->Zoom(), GetParam().zoom);
}

// With a decimal comma, 87,5 is 87.5 / 100 = 0.875. Text that isn't entirely a number gives 1.0,
// even "150 %". Numbers are kept between 0.0025 and 5.0: 0 and -50 rise to the lower bound, 1000
// would be 10.0 and drops to the upper one.
INSTANTIATE_TEST_SUITE_P(Texts, PageSetupPrintZoom,
                         ::testing::Values(ZoomCase{"150", 1.5, "plain"},
                                           ZoomCase{"87,5", 0.875, "decimalComma"},
                                           ZoomCase{"150 %", 1.0, "percentSignIsNoNumber"},
                                           ZoomCase{"viel", 1.0, "word"},
                                           ZoomCase{"", 1.0, "empty"},
                                           ZoomCase{"0", 0.0025, "zeroClampedUp"},
                                           ZoomCase{"-50", 0.0025, "negativeClampedUp"},
                                           ZoomCase{"1000", 5.0, "hugeClampedDown"}),
                         NameOfRow());

TEST_F(PageSetupBench, PrintZoomShowsInTheShortestNotationWithoutPercent)
{
    // 0.875 * 100 is 87.5, shown with the German decimal comma, without trailing zeros and without
    // a percent sign.
    Options.SetZoom(0.875);
    Open();
    EXPECT_EQ(Dialog->edPrintZoom->text(), QStringLiteral("87,5"));
}

TEST_F(PageSetupBench, PageCountsStayAtLeastOne)
{
    // Unlike the margins, page counts have a lower bound from the start: 0 and -3 both show as 1
    // and come back as 1.
    Options.SetScaleToPageWidthCount(0);
    Options.SetScaleToPageHeightCount(-3);
    Open();
    EXPECT_EQ(Dialog->edPagesWidth->value(), 1);
    const auto out = ReadBack();
    EXPECT_EQ(out->ScaleToPageWidthCount(), 1);
    EXPECT_EQ(out->ScaleToPageHeightCount(), 1);
}

// ---- running it: OK and Cancel ----

TEST_F(PageSetupBench, CancelChangesNoSettingButThePrinterKeepsItsPaper)
{
    FillEveryField(Options);
    // The callback plays the person while the modal dialog runs, and its return value is the
    // dialog's result.
    TScriptedModalForms person([](QDialog& form) {
        auto& d = static_cast<TPageSetupDlg&>(form);
        d.cbPaperformats->SetItemIndex(1);  // A5
        // The paper goes to the printer at once and is no part of the options, which is why Cancel
        // does not take it back.
        d.cbPaperformatsChange();
        d.seLeftMargin->setValue(33);
        d.cbRowPageBreak->setChecked(false);
        d.Memo2->setPlainText(QStringLiteral("anders"));
        return mrCancel;
    });
    EXPECT_EQ(ExecutePageSetupDlg(nullptr, nullptr, Options), mrCancel);
    // The values are those of FillEveryField, not the 33, the cleared tick and the new title
    // entered before Cancel.
    EXPECT_EQ(Options.MarginLeftMM(), 12);
    EXPECT_TRUE(Options.PageBreak());
    EXPECT_EQ(Options.Title()->Text(), QStringLiteral("Bauplan"));
    EXPECT_EQ(Printer().PaperId(), 11) << "the paper chosen in the dialog stays on the printer";
}

TEST_F(PageSetupBench, OkWritesTheChangesBack)
{
    TScriptedModalForms person([](QDialog& form) {
        auto& d = static_cast<TPageSetupDlg&>(form);
        d.seLeftMargin->setValue(33);
        d.cbColumnPageBreak->setChecked(true);
        // This is the OK button. Its handler sets the dialog's result, which is returned below so
        // that the real outcome counts.
        d.GanttFlatButton2Click();
        return static_cast<TModalResult>(d.result());
    });
    EXPECT_EQ(ExecutePageSetupDlg(nullptr, nullptr, Options), mrOk);
    EXPECT_EQ(Options.MarginLeftMM(), 33);
    EXPECT_TRUE(Options.ColumnBreak());
}

TEST_F(PageSetupBench, TheEntryFocusesTheSectionItIsGiven)
{
    int page = -1;
    // The page has to be noted while the dialog is running, because it is gone once the call
    // returns.
    TScriptedModalForms person([&page](QDialog& form) {
        page = static_cast<TPageSetupDlg&>(form).PageControl1->currentIndex();
        return mrCancel;
    });
    // Section 7 is the title, which is on page 2. The call does the focusing before the person
    // sees the dialog.
    ExecutePageSetupDlg(nullptr, nullptr, Options, 7, -1);
    EXPECT_EQ(page, 2);
}

// ---- page 0: printer, paper, orientation ----

TEST_F(PageSetupBench, PrinterAndPaperListsShowTheCurrentPrinter)
{
    Open();
    // The fixture's two printers in the printer's own order, which matters because the list index
    // is used as the printer index.
    EXPECT_EQ(Dialog->cbPrinters->Items(), (QStringList{QStringLiteral("Laser"), QStringLiteral("Plotter")}));
    EXPECT_EQ(Dialog->cbPrinters->ItemIndex(), 0);
    EXPECT_EQ(Dialog->cbPaperformats->Items(), (QStringList{QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3")}));
    EXPECT_EQ(Dialog->cbPaperformats->ItemIndex(), 0);
}

TEST_F(PageSetupBench, ChoosingAPrinterActsAtOnceAndRefillsThePapers)
{
    Open();
    Dialog->cbPrinters->SetItemIndex(1);
    // The choice applies to the printer straight away and must reload the papers: the plotter has
    // A3 alone, and A4 or A5 left in the list would be papers it lacks.
    Dialog->cbPrintersChange();
    EXPECT_EQ(Printer().PrinterIndex(), 1);
    EXPECT_EQ(Dialog->cbPaperformats->Items(), QStringList{QStringLiteral("A3")});
    EXPECT_TRUE(Dialog->chkPortrait->isChecked());
}

TEST_F(PageSetupBench, OrientationButtonsTurnThePrinter)
{
    Open();
    // Setting the button from code is enough to turn the printer; no handler is called by hand.
    Dialog->chkLandscape->setChecked(true);
    EXPECT_EQ(Printer().Orientation(), poLandscape);
    Dialog->chkPortrait->setChecked(true);
    EXPECT_EQ(Printer().Orientation(), poPortrait);
}

TEST_F(PageSetupBench, OpeningShowsThePrintersOrientation)
{
    // Turned before the dialog opens, so the dialog must read the orientation and not start with
    // portrait.
    Printer().SetOrientation(poLandscape);
    Open();
    EXPECT_TRUE(Dialog->chkLandscape->isChecked());
}

TEST_F(PageSetupBench, PrinterSetupRefillsTheListsOnOkOnly)
{
    Open();
    // The two setups run in this order: the first is cancelled, the second changes printer and
    // orientation and confirms.
    Choosers.AddPrinterSetup([] { return false; });
    Choosers.AddPrinterSetup([] {
        Printer().SetPrinterIndex(1);
        Printer().SetOrientation(poLandscape);
        return true;
    });
    Dialog->lbPrinterSetupClick();
    // After a Cancel the lists aren't refilled, so the first printer is still selected.
    EXPECT_EQ(Dialog->cbPrinters->ItemIndex(), 0) << "Cancel changes nothing";
    Dialog->lbPrinterSetupClick();
    EXPECT_EQ(Choosers.PrinterSetupRequests(), 2);
    EXPECT_EQ(Dialog->cbPrinters->ItemIndex(), 1);
    EXPECT_EQ(Dialog->cbPaperformats->Items(), QStringList{QStringLiteral("A3")});
    // The orientation set in the printer's own dialog has to reach the buttons as well as the
    // lists.
    EXPECT_TRUE(Dialog->chkLandscape->isChecked());
}

TEST(PageSetupWithoutPrinter, ShowsEmptyListsNoLimitsAndNoSketch)
{
    // A backend to which no printer is added. The scope comes first so that it is in force before
    // the dialog is built.
    TPrinterBackendScope none(std::make_unique<TRecordingPrinterBackend>());
    TScriptedChoosers choosers;
    TPrintPreviewOptions options;
    options.SetMarginLeftMM(250);
    TPageSetupDlg dialog(nullptr, nullptr);
    dialog.ShowPrintPreviewOptions(&options);
    EXPECT_EQ(dialog.cbPrinters->Count(), 0);
    EXPECT_EQ(dialog.cbPaperformats->Count(), 0);
    // The sketch needs a paper size, and without a printer there is none, so the image is null.
    EXPECT_TRUE(dialog.PageSketchImage().isNull());
    // A change would normally set the limits. 400 mm is more than an A4 sheet measures and is
    // still accepted here.
    dialog.seRightMargin->setValue(400);
    EXPECT_EQ(dialog.seLeftMargin->maximum(), 9999) << "no paper, no limits";
    EXPECT_TRUE(dialog.seLeftMargin->isEnabled());
    // Both handlers must cope with empty lists that have no entry selected.
    dialog.cbPrintersChange();
    dialog.cbPaperformatsChange();
    TPrintPreviewOptions out;
    dialog.GetPrintPreviewOptions(&out);
    EXPECT_EQ(out.MarginLeftMM(), 250);
    EXPECT_EQ(out.MarginRightMM(), 400);
}

TEST(PageSetupWithBrokenDriver, OpensAndSwitchesPrintersWithoutRaising)
{
    auto backend = LaserPrinter();
    backend->Printers()[1].ExtraPaperNames = 2;  // the plotter's driver names more papers than it has
    // The faulty printer is the default, so the dialog meets it while it is being built and not
    // only when it is chosen.
    backend->SetDefaultPrinter(1);
    TPrinterBackendScope printers(std::move(backend));
    TScriptedChoosers choosers;
    TPrintPreviewOptions options;
    std::unique_ptr<TPageSetupDlg> dialog;
    ASSERT_NO_THROW(dialog = std::make_unique<TPageSetupDlg>(nullptr, nullptr));
    dialog->ShowPrintPreviewOptions(&options);
    EXPECT_EQ(dialog->cbPrinters->Count(), 2);
    dialog->cbPrinters->SetItemIndex(0);
    // Moving to the sound printer must work after the failure and show its three papers.
    EXPECT_NO_THROW(dialog->cbPrintersChange());
    EXPECT_EQ(dialog->cbPaperformats->Count(), 3);
    dialog->cbPrinters->SetItemIndex(1);
    EXPECT_NO_THROW(dialog->cbPrintersChange());
    // If the event stayed detached after a failed refill, later paper choices would have no
    // effect.
    ASSERT_TRUE(dialog->cbPaperformats->OnChange) << "the change event is attached again";
}

// ---- page 0: margin limits ----

TEST_F(PageSetupBench, MarginsHaveNoLimitsUntilTheFirstChange)
{
    Options.SetMarginLeftMM(10);
    Options.SetMarginRightMM(10);
    Open();
    // Before a change the range is wide open, so that stored values which break the rules are
    // still shown as they are.
    EXPECT_LT(Dialog->seLeftMargin->minimum(), 0);
    EXPECT_GT(Dialog->seLeftMargin->maximum(), 1000);
    Dialog->seLeftMargin->setValue(11);
    // Left and right must leave at least 1 mm of the 210 mm: the left one may reach 210 - 10 - 1 =
    // 199, the right one 210 - 11 - 1 = 198.
    EXPECT_EQ(Dialog->seLeftMargin->maximum(), 199);
    EXPECT_EQ(Dialog->seRightMargin->maximum(), 198);
    EXPECT_EQ(Dialog->seLeftMargin->minimum(), 0);
}

TEST_F(PageSetupBench, AMarginWithoutRoomIsDisabledAtItsMinimum)
{
    Options.SetMarginHeaderMM(0);
    Options.SetMarginTitleMM(0);
    Options.SetMarginTopMM(40);
    Open();
    // Changing any margin settles the limits of them all, the header's and title's included.
    Dialog->seBottomMargin->setValue(21);
    // The header margin lies between 0 and the title's margin. With the title at 0 that leaves a
    // single value, so the field is disabled.
    EXPECT_FALSE(Dialog->seHeaderMargin->isEnabled());
    EXPECT_EQ(Dialog->seHeaderMargin->value(), 0);
    EXPECT_TRUE(Dialog->seTitleMargin->isEnabled()) << "title 0 .. top 40";
    EXPECT_EQ(Dialog->seTitleMargin->maximum(), 40);
    EXPECT_EQ(Dialog->seTopMargin->minimum(), 0);
    // The paper's height less the bottom margin and the 1 mm that must remain: 275.
    EXPECT_EQ(Dialog->seTopMargin->maximum(), 297 - 21 - 1);
}

TEST_F(PageSetupBench, LimitsAreSettledOnceWhenAValueMovesToItsMinimum)
{
    // Header 30 above a title of 20: the header is pushed down to its only value, which fires the
    // change again while the limits are being set.
    Options.SetMarginHeaderMM(30);
    Options.SetMarginTitleMM(20);
    Options.SetMarginTopMM(20);
    Open();
    // The left margin has no part in the conflict. It merely triggers the settling.
    Dialog->seLeftMargin->setValue(11);
    EXPECT_EQ(Dialog->seHeaderMargin->maximum(), 20);
    EXPECT_EQ(Dialog->seHeaderMargin->value(), 20);
    EXPECT_FALSE(Dialog->seTitleMargin->isEnabled()) << "title from header 30 to top 20 has no room";
    // The title's minimum comes from the header's 30 as it was before the header moved. If the
    // nested change settled the limits again, the title would land on the header's new 20 instead.
    EXPECT_EQ(Dialog->seTitleMargin->value(), 30);
}

// ---- page 0: the two drawings ----

TEST_F(PageSetupBench, MarginSchematicHighlightsTheEnteredMargin)
{
    Open();
    // 1 stands for the header margin, whose line is painted maroon while the others stay silver.
    // -1, used further down, highlights none.
    Dialog->PaintBorderGRID(1);
    const QImage image = Dialog->MarginSchematicImage();
    SaveImageOnFailure keep(image, QStringLiteral("pagesetup-schematic"));
    // Places in the picture, which stands below the group's caption.
    const int dx = Dialog->Image4->x();
    // Picture and spin edits share a parent, so subtracting the picture's position turns their
    // coordinates into pixels of the image.
    const int dy = Dialog->Image4->y();
    const int y1 = Dialog->seHeaderMargin->y() - 5 - dy;
    const int y2 = Dialog->seTitleMargin->y() - 5 - dy;
    const int y3 = Dialog->seTopMargin->y() - 5 - dy;
    // The vertical lines run through the middle of the left and right spin edits.
    const int xl = Dialog->seLeftMargin->x() + Dialog->seLeftMargin->width() / 2 - dx;
    const int xr = Dialog->seRightMargin->x() + Dialog->seRightMargin->width() / 2 - dx;
    const int hx = Dialog->seHeaderMargin->x() - dx;
    const int hw = Dialog->seHeaderMargin->width();
    // Dotted with the canvas's dot pen: the header line is maroon with gaps, left of the spin edit
    // and right of its "mm".
    const std::string dots = RowPattern(image, y1, clMaroon, xl, xl + 12);
    // The twelve pixels must hold both line and gap. An exact pattern would tie the test to the
    // point at which the dots begin.
    EXPECT_NE(dots.find('#'), std::string::npos) << dots;
    EXPECT_NE(dots.find('.'), std::string::npos) << dots;
    EXPECT_FALSE(PixelIs(image, hx, y1, clMaroon)) << "the spin edit stands in the gap";
    // Starts 20 pixels after the spin edit, which leaves room for the unit beside it.
    EXPECT_GT(CountPixels(image, clMaroon, TRect(hx + hw + 20, y1, xr, y1 + 1)), 0);
    EXPECT_GT(CountPixels(image, clSilver, TRect(xl, y2, hx - 5, y2 + 1)), 0);
    EXPECT_EQ(CountPixels(image, clSilver, TRect(0, y3, image.width(), y3 + 1)), 0) << "the top margin has no line";
    // The left and right lines run vertically above and below their spin edits.
    EXPECT_GT(CountPixels(image, clSilver, TRect(xl, y1, xl + 1, y3 - 10)), 0);
    EXPECT_GT(CountPixels(image, clSilver, TRect(xr, y1, xr + 1, y3 - 10)), 0);

    Dialog->PaintBorderGRID(-1);
    EXPECT_EQ(CountPixels(Dialog->MarginSchematicImage(), clMaroon), 0);
    // One enter handler serves the margin fields and is told which field was entered. For the
    // right margin it must highlight the vertical line at xr.
    Dialog->seHeaderMarginEnter(Dialog->seRightMargin);
    EXPECT_GT(CountPixels(Dialog->MarginSchematicImage(), clMaroon, TRect(xr, y1, xr + 1, y3)), 0);
    // Leaving a field takes the highlight away without painting another.
    Dialog->seHeaderMarginExit();
    EXPECT_EQ(CountPixels(Dialog->MarginSchematicImage(), clMaroon), 0);
}

TEST_F(PageSetupBench, PageSketchDrawsThePaperAndItsPrintableArea)
{
    // Four different margins, so that a swapped pair would move the outline away from the places
    // checked.
    Options.SetMarginLeftMM(20);
    Options.SetMarginRightMM(30);
    Options.SetMarginTopMM(40);
    Options.SetMarginBottomMM(50);
    Open();
    const QImage image = Dialog->PageSketchImage();
    SaveImageOnFailure keep(image, QStringLiteral("pagesetup-sketch"));
    ASSERT_FALSE(image.isNull());
    const int W = image.width();
    const int H = image.height();
    // Pixels per millimetre: the long side of 297 mm fits the smaller side of the image with 20
    // pixels to spare, 10 at each end.
    const double s = double(std::min(W - 20, H - 20)) / 297.0;
    // Half the page is rounded and then laid off from the centre on both sides. Rounding the full
    // width instead could put an edge one pixel off.
    const int halfW = int(std::nearbyint(s * 210 / 2));
    const int halfH = int(std::nearbyint(s * 297 / 2));
    const TRect page(W / 2 - halfW, H / 2 - halfH, W / 2 + halfW, H / 2 + halfH);
    const TColor ink = ColorFromBits(0x282860);
    EXPECT_TRUE(PixelIs(image, page.Left, page.Top + 3, ink)) << "the page's outline";
    EXPECT_TRUE(PixelIs(image, page.Right - 1, page.Top + 3, ink));
    EXPECT_TRUE(PixelIs(image, page.Left + 3, page.Bottom - 1, ink));
    // Right is the first column outside the page. The outline's last column is therefore Right -
    // 1, and the shadow starts at Right.
    EXPECT_TRUE(PixelIs(image, page.Right, page.Top + 5, ColorFromBits(0xA2ACCC))) << "the shadow on the right";
    // The area starts one pixel inside the rounded left and top margins. On the right and at the
    // bottom the rounded margins are subtracted without that pixel.
    const TRect area(page.Left + int(std::nearbyint(s * 20)) + 1, page.Top + int(std::nearbyint(s * 40)) + 1,
                     page.Right - int(std::nearbyint(s * 30)), page.Bottom - int(std::nearbyint(s * 50)));
    EXPECT_TRUE(PixelIs(image, area.Left, area.Top + 4, clMaroon)) << "the printable area's outline";
    EXPECT_TRUE(PixelIs(image, area.Right - 1, area.Top + 4, clMaroon));
    EXPECT_TRUE(PixelIs(image, area.Left + 4, area.Bottom - 1, clMaroon));
    // Hatch and text are merely counted, since their exact pixels depend on the pattern and on the
    // font.
    EXPECT_GT(CountPixels(image, ColorFromBits(0xB0B0DF), area), 20) << "the hatch";
    // Leaves out the area's own border, so that just what is drawn inside it is counted.
    EXPECT_GT(CountPixels(image, ink, TRect(area.Left + 1, area.Top + 1, area.Right - 1, area.Bottom - 1)), 10)
        << "the paper size text";
    EXPECT_TRUE(PixelIs(image, page.Left + 3, page.Bottom + 3, ColorFromBits(0xC8CEDF))) << "the reflection";
    EXPECT_TRUE(PixelIs(image, 1, 1, clWhite)) << "the background starts white";

    // A margin change redraws the sketch.
    Dialog->seLeftMargin->setValue(60);
    // At 60 mm instead of 20 the left outline has moved to the right, so its old column is no
    // longer maroon.
    EXPECT_FALSE(PixelIs(Dialog->PageSketchImage(), area.Left, area.Top + 4, clMaroon));
}

TEST_F(PageSetupBench, PageSketchFollowsThePaper)
{
    Open();
    const QImage a4 = Dialog->PageSketchImage();
    Dialog->cbPaperformats->SetItemIndex(1);
    // Sets the printer to A5 and must redraw the sketch as well, as a margin change does.
    Dialog->cbPaperformatsChange();
    EXPECT_EQ(Printer().PaperId(), 11);
    EXPECT_FALSE(SameImage(Dialog->PageSketchImage(), a4));
}

// ---- page 3: time range and columns ----

TEST_F(PageSetupBench, TheTimeRangeGroupFollowsTheChoiceAlsoFromCode)
{
    Options.SetGanttRangeAuto(true);
    Open();
    // The dialog isn't shown here, and in Qt a child of a window that isn't shown never counts as
    // visible. The tests therefore ask isHidden, which reports the group's own state.
    EXPECT_FALSE(Dialog->gbTimeRangeAuto->isHidden());
    EXPECT_TRUE(Dialog->gbTimeRangeDefined->isHidden());
    // The groups follow the button itself, so setting it from code has to swap them without a
    // click.
    Dialog->cbTimeRangeDefined->setChecked(true);
    EXPECT_TRUE(Dialog->gbTimeRangeAuto->isHidden());
    EXPECT_FALSE(Dialog->gbTimeRangeDefined->isHidden());
    EXPECT_FALSE(ReadBack()->GanttRangeAuto());
}

namespace {

/// A chart with the columns "Name", "Start", "Hidden" (not visible) and "Ende".
std::unique_ptr<TVantrel> ChartWithColumns()
{
    auto chart = std::make_unique<TVantrel>();
    for (const char* caption : {"Name", "Start", "Hidden", "Ende"}) {
        TGanttColumn* column = chart->Columns()->Add();
        column->SetCaption(QString::fromLatin1(caption));
    }
    // Index 2 is "Hidden". It lies between visible columns, so positions in the dialog's list and
    // in the chart's columns differ from there on.
    chart->Columns()->Items(2)->SetVisible(false);
    return chart;
}

// Returns the texts in list order, ticked or not.
QStringList Captions(const QListWidget* AList)
{
    QStringList captions;
    for (int i = 0; i < AList->count(); ++i)
        captions << AList->item(i)->text();
    return captions;
}

} // namespace

TEST_F(PageSetupBench, ColumnsListTheIndicatorAndTheVisibleColumns)
{
    const auto chart = ChartWithColumns();
    Open(chart.get());
    QStringList expected;
    // Whether the indicator column shows by default is up to the chart, so the test asks it. If it
    // is visible it comes first.
    if (chart->IndicatorColumn()->Visible())
        expected << chart->IndicatorColumn()->Caption();
    expected << QStringLiteral("Name") << QStringLiteral("Start") << QStringLiteral("Ende");
    EXPECT_EQ(Captions(Dialog->clbColumns), expected);
}

TEST_F(PageSetupBench, RepeatedColumnsAreTickedAsPaginationFindsThemAndReadBackExactly)
{
    const auto chart = ChartWithColumns();
    // Switched off so that the list is exactly the three visible columns and the item indexes
    // below are fixed.
    chart->IndicatorColumn()->SetVisible(false);
    Options.ColumnsOnEachPage().Add(QStringLiteral("name"));    // another case: repeated in print, so ticked
    Options.ColumnsOnEachPage().Add(QStringLiteral("Hidden"));  // no longer visible: not offered, dropped
    Options.ColumnsOnEachPage().Add(QStringLiteral("Ende"));
    Open(chart.get());
    ASSERT_EQ(Captions(Dialog->clbColumns), (QStringList{QStringLiteral("Name"), QStringLiteral("Start"), QStringLiteral("Ende")}));
    EXPECT_EQ(Dialog->clbColumns->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Dialog->clbColumns->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Dialog->clbColumns->item(2)->checkState(), Qt::Checked);
    // One tick is added and one removed, to show that the result follows the list on the page and
    // not the stored names.
    Dialog->clbColumns->item(1)->setCheckState(Qt::Checked);
    Dialog->clbColumns->item(2)->setCheckState(Qt::Unchecked);
    const auto out = ReadBack();
    ASSERT_EQ(out->ColumnsOnEachPage().Count(), 2);
    // The stored "name" comes back in the chart's spelling, because the caption is read from the
    // list.
    EXPECT_EQ(out->ColumnsOnEachPage()[0], QStringLiteral("Name"));
    EXPECT_EQ(out->ColumnsOnEachPage()[1], QStringLiteral("Start"));
}

// ---- page 5: border and background ----

TEST_F(PageSetupBench, BorderControlsFollowTheBoxAlsoWhenSetFromCode)
{
    Options.SetBorderVisible(false);
    Open();
    EXPECT_FALSE(Dialog->seBorderWidth->isEnabled());
    EXPECT_FALSE(Dialog->bnChangeBorderColor->Enabled());
    // Ticked from code, without a click: width and colour must become usable all the same.
    Dialog->cbShowBorder->setChecked(true);
    EXPECT_TRUE(Dialog->seBorderWidth->isEnabled());
    EXPECT_TRUE(Dialog->bnChangeBorderColor->Enabled());
}

TEST_F(PageSetupBench, BorderWidthKeepsValuesAboveNinetyNine)
{
    // A spin edit left at Qt's default maximum of 99 would cut this value down.
    Options.SetBorderWidth(250);
    Open();
    EXPECT_EQ(ReadBack()->BorderWidth(), 250);
}

TEST_F(PageSetupBench, ColourChoosersArePresetAndTakeTheChoiceOnOkOnly)
{
    Options.SetBorderColor(ColorFromBits(0x111111));
    Options.Background()->SetColor(ColorFromBits(0x222222));
    Open();
    // The three clicks below take these answers in order. The empty one stands for a cancelled
    // colour chooser.
    Choosers.AddColor(std::nullopt);
    Choosers.AddColor(ColorFromBits(0x0000FF));
    Choosers.AddColor(ColorFromBits(0x00FF00));
    Dialog->bnChangeBorderColorClick();
    EXPECT_EQ(Dialog->spBorderColor->BrushColor(), ColorFromBits(0x111111));
    // Pressing the colour field opens the same chooser as the button beside it.
    Dialog->spBorderColor->OnMouseDown();
    EXPECT_EQ(Dialog->spBorderColor->BrushColor(), ColorFromBits(0x0000FF));
    EXPECT_TRUE(Dialog->cbNoBackground->isChecked());
    // Choosing a colour also selects the filled background, since the colour would otherwise have
    // no effect.
    Dialog->bnChangeBackgroundColorClick();
    EXPECT_TRUE(Dialog->cbFillBackground->isChecked());
    ASSERT_EQ(Choosers.ColorPresets().size(), 3u);
    // Each chooser opens with the colour currently set: the border's own for the first request,
    // the background's for the third.
    EXPECT_EQ(Choosers.ColorPresets()[0], ColorFromBits(0x111111));
    EXPECT_EQ(Choosers.ColorPresets()[2], ColorFromBits(0x222222));
    const auto out = ReadBack();
    EXPECT_EQ(out->BorderColor(), ColorFromBits(0x0000FF));
    EXPECT_TRUE(out->Background()->UseColor());
    EXPECT_EQ(out->Background()->Color(), ColorFromBits(0x00FF00));
}

TEST_F(PageSetupBench, BackgroundPictureLoadsAndAnUnreadableOneKeepsThePrevious)
{
    Open();
    const QString good = PictureFile(Files, QStringLiteral("wall.png"), 30, 20);
    const QString bad = Files.filePath(QStringLiteral("broken.png"));
    WriteFile(bad, QByteArray("no picture"));
    Choosers.AddPicture(good);
    // The unreadable file is queued second, so there is already a picture that could be lost.
    Choosers.AddPicture(bad);
    Dialog->bnChangeBackgroundImageClick();
    // As with the colour, a successful choice selects the matching background option.
    EXPECT_TRUE(Dialog->cbFillPicture->isChecked());
    EXPECT_EQ(Dialog->BackgroundPicture().Width(), 30);
    {
        TScriptedMessages messages({mrOk});
        Dialog->bnChangeBackgroundImageClick();
        ASSERT_EQ(messages.Requests().size(), 1u);
        EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    }
    // Still the 30 pixels of the first file, and the picture option has to stay selected too, as
    // the settings read back show.
    EXPECT_EQ(Dialog->BackgroundPicture().Width(), 30);
    const auto out = ReadBack();
    EXPECT_TRUE(out->Background()->UsePicture());
    EXPECT_EQ(out->Background()->Picture().Width(), 30);
}

// ---- a picture of the first page, for the documentation ----

TEST_F(PageSetupBench, FirstPageScreenshot)
{
    Options.Header()->LeftSection()->SetText(QStringLiteral("Neubau Halle 3\r\n[Date]"));
    // The section is given its alignment and text before Open, so the screenshot shows a filled
    // dialog.
    Options.Header()->CenterSection()->SetHorzAlignment(taCenter);
    Options.Header()->CenterSection()->SetText(QStringLiteral("Bauzeitenplan"));
    Options.Footer()->RightSection()->SetHorzAlignment(taRightJustify);
    Options.Footer()->RightSection()->SetText(QStringLiteral("Seite [PageFromPages]"));
    Options.Title()->SetText(QStringLiteral("Bauzeitenplan Neubau Halle 3"));
    TOverlayImageEntity* logo = Options.OverlayImages()->Add();
    logo->SetCaption(QStringLiteral("Logo"));
    logo->SetWidthMM(40);
    logo->SetHeightMM(20);
    // The picture is written to the test's folder and then loaded from there, so the test needs no
    // file of its own.
    logo->Picture().LoadFromFile(PictureFile(Files, QStringLiteral("logo.png"), 80, 40, QColor(40, 90, 160)));
    Open();
    Dialog->show();
    // Lets the pending show and layout events run before the window is captured.
    QApplication::processEvents();
    const QImage shot = Dialog->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(655, 514));
    const QString path = TestOutputDir() + QStringLiteral("/pagesetup-page0.png");
    EXPECT_TRUE(shot.save(path));
    // Guards against saving an empty picture: maroon is the colour of the printable area's
    // outline.
    EXPECT_GT(CountPixels(shot, clMaroon), 50) << "the sketch's printable area shows";
    // The other pages beside it, for a person to look at.
    for (int page = 1; page < 6; ++page) {
        // Each page is given its events before it is captured, otherwise the picture could show it
        // before its layout is done.
        Dialog->PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        Dialog->grab().toImage().save(TestOutputDir() + QStringLiteral("/pagesetup-page") + QString::number(page) +
                                      QStringLiteral(".png"));
    }
    Dialog->hide();
}

// ---- papers that share a number ----

TEST(PageSetupPapers, APaperOfNumberZeroChosenInTheDialogIsShownAgainWhenItOpens)
{
    auto backend = std::make_unique<TRecordingPrinterBackend>();
    TRecordingPrinterBackend::PrinterEntry entry;
    entry.Name = QStringLiteral("Plotter");
    // Sizes are in tenths of a millimetre. A0 and A1 share the number 0, so that number alone
    // cannot tell which of the two was chosen.
    entry.Papers = {{QStringLiteral("A4"), 9, {2100, 2970}},
                    {QStringLiteral("A0"), 0, {8410, 11890}},
                    {QStringLiteral("A1"), 0, {5940, 8410}}};
    entry.DefaultPaperId = 9;
    backend->AddPrinter(entry);
    backend->SetDpi(25);
    TPrinterBackendScope printers(std::move(backend));
    FakePrintPreview preview;
    TPrintPreviewOptions options{&preview};
    {
        // The first dialog is gone before the second is built, so the choice can reach the second
        // one only through the printer.
        TPageSetupDlg dialog(nullptr, nullptr);
        dialog.ShowPrintPreviewOptions(&options);
        dialog.cbPaperformats->SetItemIndex(2);  // A1, the second paper of number 0
        dialog.cbPaperformatsChange();
    }
    EXPECT_EQ(Printer().PaperIndex(), 2);
    // 5940 x 8410 tenths are 594 x 841 mm. The device really uses A1 and not A0, the other paper
    // with that number.
    EXPECT_EQ(GetPaperSizeMM(Printer().DeviceCaps()), TPoint(594, 841));
    TPageSetupDlg dialog(nullptr, nullptr);
    dialog.ShowPrintPreviewOptions(&options);
    // A search for number 0 would stop at A0, index 1. The dialog has to go by the printer's paper
    // index instead.
    EXPECT_EQ(dialog.cbPaperformats->ItemIndex(), 2);
    EXPECT_EQ(dialog.cbPaperformats->currentText(), QStringLiteral("A1"));
}
