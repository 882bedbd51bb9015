// The print job: the pages it sends and their order, the title and copies, the progress window,
// the print dialog's choices, and every road on which it fails.

#include "print/ganttprintjob.h"

#include "platform/dialogs.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintform.h"
#include "print/dlgganttprintformprogress.h"
#include "printjobtestsupport.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

using namespace vantrel;
using vantrel::test::FakePageSource;

namespace {

// Runs TGanttPrintJob against a recording printer backend and a fake page source, then compares
// what reached the printer with what the source was asked to do. Tests either call DoPrint with
// zero-based page indexes or go through perform_PrintDialog with a scripted answer. The source
// logs its steps in Calls, and the expected order is stop, switch to the printer layout, render,
// and back to the screen layout, on failure as well. Scripted messages and forms have to exist
// before the job runs, since they answer the windows it opens.
class PrintJob : public ::testing::Test {
protected:
    PrintJob()
    {
        auto recording = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Aufzeichner"));
        // Small pages keep the recorded images small.
        recording->SetDpi(25);
        // Taken before the move, because the unique_ptr is empty afterwards.
        backend = recording.get();
        scope = std::make_unique<TPrinterBackendScope>(std::move(recording));
    }

    // Reads the page number back out of each recorded image, so the printed order can be compared
    // with the requested one. Both at() and the loop work on what the backend kept; a job that was
    // not recorded throws instead of reading past the end.
    std::vector<int> PrintedIds(size_t job = 0) const
    {
        std::vector<int> ids;
        for (const QImage& page : backend->Jobs().at(job).Pages)
            ids.push_back(FakePageSource::PageIdOf(page));
        return ids;
    }

    // Declared before source, which is built with its address; members are destroyed in reverse
    // order, so source goes first.
    QWidget owner;
    FakePageSource source{&owner};
    // Not owned: it points to the backend handed to scope and must not be used once that is gone.
    TRecordingPrinterBackend* backend = nullptr;
    std::unique_ptr<TPrinterBackendScope> scope;
};

} // namespace

TEST_F(PrintJob, SendsThePagesInTheGivenOrder)
{
    source.PrinterPages = 4;
    TGanttPrintJob job(source, &owner, QStringLiteral("Plan"));
    // The indexes are out of order on purpose. All of them are below the four printer pages, so
    // none is dropped and the order must survive as given.
    EXPECT_TRUE(job.DoPrint({2, 0, 3}, 1));
    ASSERT_EQ(backend->Jobs().size(), 1u);
    const auto& printed = backend->Jobs()[0];
    EXPECT_TRUE(printed.Ended);
    EXPECT_FALSE(printed.Aborted);
    EXPECT_EQ(PrintedIds(), (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(printed.NewPageCalls, 2) << "a new page before every page but the first";
    // The whole log is compared, so a second render or a repeated layout switch would fail here
    // too. The screen layout comes back after the last page.
    EXPECT_EQ(source.Calls, (std::vector<std::string>{"stop", "printer", "render 2", "render 0", "render 3", "screen"}));
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintJob, TitleAndCopies)
{
    TGanttPrintJob named(source, &owner, QStringLiteral("Plan"));
    EXPECT_TRUE(named.DoPrint({0}, 3));
    // An empty job name is replaced by the default title checked below.
    TGanttPrintJob unnamed(source, &owner, QString());
    EXPECT_TRUE(unnamed.DoPrint({0}, 1));
    // Both jobs went to the same backend, so index 0 is the named one and index 1 the unnamed one.
    ASSERT_EQ(backend->Jobs().size(), 2u);
    EXPECT_EQ(backend->Jobs()[0].Info.Title, QStringLiteral("Plan"));
    EXPECT_EQ(backend->Jobs()[0].Info.Copies, 3);
    EXPECT_EQ(backend->Jobs()[1].Info.Title, QStringLiteral("Marovin Document"));
    EXPECT_EQ(backend->Jobs()[1].Info.Copies, 1);
}

TEST_F(PrintJob, PagesBeyondThePrinterLayoutAreDropped)
{
    // Pages 5 to 9 of a six-page printout: pages 5 and 6 are printed.
    source.ScreenPages = 10;
    // Fewer pages than on screen: a list picked from the screen layout can point past the end of
    // the printed one.
    source.PrinterPages = 6;
    TGanttPrintJob job(source, &owner, QString());
    // Of the indexes 4 to 8, those below 6 remain, which are 4 and 5. Dropping the rest does not
    // count as a failure, so the result is still true.
    EXPECT_TRUE(job.DoPrint({4, 5, 6, 7, 8}, 1));
    EXPECT_EQ(PrintedIds(), (std::vector<int>{4, 5}));
}

TEST_F(PrintJob, NoPageLeftSendsNoDocument)
{
    TGanttPrintJob job(source, &owner, QString());
    // Both indexes lie beyond the printout, so the filtered list is empty. That counts as success,
    // and no document is opened, which keeps an empty job out of the queue.
    EXPECT_TRUE(job.DoPrint({7, 8}, 1));
    EXPECT_TRUE(backend->Jobs().empty());
    // The page count is known only in the printer layout, so the layout is switched, and must be
    // switched back, even when nothing is printed.
    EXPECT_EQ(source.Calls.back(), "screen");
}

TEST_F(PrintJob, OnePageShowsNoProgress)
{
    TGanttPrintJob job(source, &owner, QStringLiteral("Plan"));
    EXPECT_TRUE(job.DoPrint({1}, 1));
    ASSERT_EQ(source.RenderedPages.size(), 1u);
    // Noted by the source while it renders. After DoPrint returns the window would be gone in
    // either case, so checking then could not tell whether it was shown.
    EXPECT_FALSE(source.RenderedPages[0].ProgressShown);
    EXPECT_EQ(owner.findChild<TfrmPrintProgress*>(), nullptr) << "the window is gone after the job";
}

TEST_F(PrintJob, SeveralPagesShowTheProgress)
{
    TGanttPrintJob job(source, &owner, QStringLiteral("Plan"));
    EXPECT_TRUE(job.DoPrint({0, 1}, 1));
    ASSERT_EQ(source.RenderedPages.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(source.RenderedPages[i].ProgressShown);
        EXPECT_EQ(source.RenderedPages[i].ProgressMaximum, 2);
        // The value is sampled during rendering and counts the pages already finished: 0 of 2 on
        // the first page, 1 of 2 on the second.
        EXPECT_EQ(source.RenderedPages[i].ProgressValue, static_cast<int>(i));
    }
    EXPECT_EQ(source.RenderedPages[0].ProgressTitle, QStringLiteral("Drucken Fortschritt (Plan)"));
    EXPECT_EQ(owner.findChild<TfrmPrintProgress*>(), nullptr);
}

TEST_F(PrintJob, MoreThanFiveHundredPagesPrintNothingAndSaySo)
{
    source.TooManyPages = true;
    // The count has to reappear in the message text below.
    source.PrinterPages = 501;
    TScriptedMessages messages({mrOk});
    TGanttPrintJob job(source, &owner, QString());
    // Two pages are requested and still refused: the limit applies to the whole layout, not to the
    // length of the list.
    EXPECT_FALSE(job.DoPrint({0, 1}, 1));
    EXPECT_TRUE(backend->Jobs().empty());
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text,
              QStringLiteral("Zu viele Seiten\nMit den aktuellen Druckeinstellungen werden 501 Seiten erstellt.\n"
                             "Bitte wählen Sie ein größeres Papierformat aus, oder verkleinern Sie die Ränder."));
    EXPECT_EQ(source.Calls.back(), "screen");
}

TEST_F(PrintJob, ARenderingErrorAbortsTheJobAndNamesTheError)
{
    // A zero-based index: page 0 goes through first, so the error strikes in the middle of an open
    // document.
    source.FailOnPage = 1;
    TScriptedMessages messages({mrOk});
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_FALSE(job.DoPrint({0, 1, 2}, 1));
    ASSERT_EQ(backend->Jobs().size(), 1u);
    // Aborted and Ended are checked together, because ending the document would hand over an
    // incomplete printout as a finished one.
    EXPECT_TRUE(backend->Jobs()[0].Aborted);
    EXPECT_FALSE(backend->Jobs()[0].Ended);
    EXPECT_FALSE(Printer().Printing());
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Fehler beim Drucken des Dokumentes:Seite kaputt"));
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_EQ(owner.findChild<TfrmPrintProgress*>(), nullptr) << "the progress window is closed";
    EXPECT_EQ(source.Calls.back(), "screen") << "the screen layout is back";
    EXPECT_FALSE(source.InPrinterLayout);
}

TEST_F(PrintJob, AFailedNewPageAbortsTheOpenDocument)
{
    // The first page needs no new page call, so page 0 is rendered and the failure comes on the
    // way to page 1, which is not rendered any more.
    backend->SetNewPageFailure(true);
    TScriptedMessages messages({mrOk});
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_FALSE(job.DoPrint({0, 1, 2}, 1));
    ASSERT_EQ(backend->Jobs().size(), 1u);
    EXPECT_TRUE(backend->Jobs()[0].Aborted);
    EXPECT_EQ(backend->Jobs()[0].NewPageCalls, 1);
    EXPECT_FALSE(Printer().Printing());
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text,
              QStringLiteral("Fehler beim Drucken des Dokumentes:") + Printer().LastError());
    // Without this check an empty error text would let the comparison above pass on the bare
    // prefix.
    EXPECT_FALSE(Printer().LastError().isEmpty());
    EXPECT_EQ(source.Calls, (std::vector<std::string>{"stop", "printer", "render 0", "screen"}));
}

TEST_F(PrintJob, APrinterThatCannotStartGivesItsReason)
{
    // The failure occurs while the document is being opened, so no job is recorded for it.
    backend->SetBeginDocFailure(QStringLiteral("Kein Papier"));
    TScriptedMessages messages({mrOk});
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_FALSE(job.DoPrint({0}, 1));
    EXPECT_TRUE(backend->Jobs().empty());
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Fehler beim Drucken des Dokumentes:Kein Papier"));
    EXPECT_EQ(source.Calls.back(), "screen");
    // The printer is usable again afterwards.
    EXPECT_TRUE(job.DoPrint({0}, 1));
    // The same job object is used again, and the failure set above applied to one start. The count
    // is 1 because the failed start left no entry.
    EXPECT_EQ(backend->Jobs().size(), 1u);
}

TEST_F(PrintJob, ALayoutErrorIsReportedAndTheScreenRestored)
{
    source.FailLayout = true;
    TScriptedMessages messages({mrOk});
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_FALSE(job.DoPrint({0}, 1));
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Fehler beim Drucken des Dokumentes:Layout gescheitert"));
    // Nothing is rendered, yet the screen layout is restored although the switch to the printer
    // layout itself failed.
    EXPECT_EQ(source.Calls, (std::vector<std::string>{"stop", "printer", "screen"}));
}

TEST_F(PrintJob, WithoutPrinterTheErrorIsShown)
{
    // A backend made without a printer name plays a system without printers. It takes the place of
    // the fixture's backend for this test.
    TPrinterBackendScope none(std::make_unique<TRecordingPrinterBackend>());
    TScriptedMessages messages({mrOk});
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_FALSE(job.DoPrint({0}, 1));
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_TRUE(messages.Requests()[0].Text.startsWith(QStringLiteral("Fehler beim Drucken des Dokumentes:")));
    // The reason's wording is left open; the test asks just that something follows the prefix.
    EXPECT_GT(messages.Requests()[0].Text.size(), QStringLiteral("Fehler beim Drucken des Dokumentes:").size());
}

// ---------------------------------------------------------------------------------------------
// The print dialog's road

namespace {

// One row of the dialog test. The range text is one-based as typed, while the expected pages are
// zero-based and in printing order; the text is used for Range alone.
struct DialogCase {
    const char* name;
    enum { All, Current, Range } choice;
    const char* rangeText;
    int copies;
    std::vector<int> printed;
};

// Google Test finds this through the argument's namespace and names the row in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Uses WithParamInterface rather than TestWithParam because PrintJob already derives from
// testing::Test, and a second Test base would be ambiguous.
class PrintDialogRoad : public PrintJob, public ::testing::WithParamInterface<DialogCase> {};

// Answers the print dialog as a person would: choose, type, press OK.
TModalResult Answer(QDialog& AForm, const DialogCase& c)
{
    // Casting to a reference throws on any other dialog, so an unexpected window fails the test.
    auto& form = dynamic_cast<TfrmGanttPrintForm&>(AForm);
    // Called by hand before the fields are set, so nothing it does can overwrite the answer.
    form.FormShow();
    // All has no branch of its own: that row relies on the form starting with all pages chosen.
    if (c.choice == DialogCase::Current)
        form.cbPrintCurrent->setChecked(true);
    if (c.choice == DialogCase::Range) {
        // The range option is not checked here, so it has to follow from entering the field or
        // typing into it.
        form.edPageNumbersEnter();
        form.edPageNumbers->setText(QString::fromLatin1(c.rangeText));
    }
    form.seCopies->setValue(c.copies);
    form.bnOkBtnClick();
    return static_cast<TModalResult>(form.result());
}

} // namespace

TEST_P(PrintDialogRoad, PrintsThePagesChosen)
{
    const DialogCase& c = GetParam();
    // One page more on screen than on paper, so the AllPages row shows which count is used: it
    // expects 0 to 3, not 0 to 4.
    source.ScreenPages = 5;
    source.PrinterPages = 4;
    source.CurrentPage = 2;
    TScriptedModalForms forms([&c](QDialog& form) { return Answer(form, c); });
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_TRUE(job.perform_PrintDialog());
    ASSERT_EQ(backend->Jobs().size(), 1u);
    EXPECT_EQ(PrintedIds(), c.printed);
    EXPECT_EQ(backend->Jobs()[0].Info.Copies, c.copies);
    EXPECT_EQ(source.Calls.back(), "screen");
}

// The text "4,1-2" gives 3, 0, 1, so the typed order is kept rather than sorted. The text "3-9"
// gives 2 to 8, of which 2 and 3 are below the four printer pages.
INSTANTIATE_TEST_SUITE_P(Choices, PrintDialogRoad,
                         ::testing::Values(DialogCase{"AllPages", DialogCase::All, "", 1, {0, 1, 2, 3}},
                                           DialogCase{"CurrentPageBeforeTheLayout", DialogCase::Current, "", 2, {2}},
                                           DialogCase{"RangeInItsOrder", DialogCase::Range, "4,1-2", 1, {3, 0, 1}},
                                           DialogCase{"RangePartlyBeyond", DialogCase::Range, "3-9", 100, {2, 3}}),
                         vantrel::test::NameOfRow());

TEST_F(PrintJob, CancelInTheDialogPrintsNothing)
{
    TScriptedModalForms forms([](QDialog& form) {
        dynamic_cast<TfrmGanttPrintForm&>(form).bnCancelBtnClick();
        return static_cast<TModalResult>(form.result());
    });
    TGanttPrintJob job(source, &owner, QString());
    EXPECT_FALSE(job.perform_PrintDialog());
    EXPECT_TRUE(backend->Jobs().empty());
    EXPECT_TRUE(source.Calls.empty()) << "not even a layout";
}

TEST_F(PrintJob, DialogConfirmedButJobFailedIsStillTrue)
{
    // Even the first render fails, and an aborted job is still recorded below, so the document is
    // already open by then.
    source.FailOnPage = 0;
    TScriptedMessages messages({mrOk});
    TScriptedModalForms forms([](QDialog& form) {
        dynamic_cast<TfrmGanttPrintForm&>(form).bnOkBtnClick();
        return static_cast<TModalResult>(form.result());
    });
    TGanttPrintJob job(source, &owner, QString());
    // The result tells whether the dialog was confirmed, not whether pages came out; the failure
    // is reported by the message.
    EXPECT_TRUE(job.perform_PrintDialog());
    EXPECT_EQ(messages.Requests().size(), 1u);
    EXPECT_TRUE(backend->Jobs().at(0).Aborted);
}

TEST_F(PrintJob, AFirstLayoutErrorReachesTheCallerWithTheScreenRestored)
{
    source.FailLayout = true;
    TScriptedModalForms forms([](QDialog& form) {
        dynamic_cast<TfrmGanttPrintForm&>(form).bnOkBtnClick();
        return static_cast<TModalResult>(form.result());
    });
    TGanttPrintJob job(source, &owner, QString());
    // On this road the layout error leaves as an exception, whereas DoPrint turns the same error
    // into a message and returns false.
    EXPECT_THROW(job.perform_PrintDialog(), EVantrelError);
    EXPECT_EQ(source.Calls, (std::vector<std::string>{"stop", "printer", "screen"}));
    EXPECT_TRUE(backend->Jobs().empty());
}

TEST_F(PrintJob, TooManyPagesFromTheDialogSaySoAndConfirm)
{
    source.TooManyPages = true;
    source.PrinterPages = 600;
    TScriptedMessages messages({mrOk});
    TScriptedModalForms forms([](QDialog& form) {
        dynamic_cast<TfrmGanttPrintForm&>(form).bnOkBtnClick();
        return static_cast<TModalResult>(form.result());
    });
    TGanttPrintJob job(source, &owner, QString());
    // True again means that OK was pressed, although nothing was printed.
    EXPECT_TRUE(job.perform_PrintDialog());
    EXPECT_TRUE(backend->Jobs().empty());
    ASSERT_EQ(messages.Requests().size(), 1u);
    // The spaces keep a longer number such as 1600 from matching.
    EXPECT_TRUE(messages.Requests()[0].Text.contains(QStringLiteral(" 600 ")));
}

TEST(PrintJobToPdf, CancellingTheFileChooserPrintsNothingAndSaysNothing)
{
    // The queue side has no printer name, so the job goes to the PDF side, which has no file name
    // yet and has to ask for one.
    TPrinterBackendScope scope(std::make_unique<TQueueOrPdfPrinterBackend>(
        std::make_unique<TRecordingPrinterBackend>(), std::make_unique<TPdfPrinterBackend>(QString())));
    TScriptedSaveFiles chooser({QString()});
    // No answers are prepared, because cancelling must not raise a message.
    TScriptedMessages messages;
    QWidget owner;
    FakePageSource source(&owner);
    TGanttPrintJob job(source, &owner, QStringLiteral("Plan"));
    // False without a message: cancelling is told apart from a failure, which would be reported.
    EXPECT_FALSE(job.DoPrint({0, 1}, 1));
    EXPECT_EQ(chooser.Requests().size(), 1u);
    EXPECT_TRUE(messages.Requests().empty());
    EXPECT_FALSE(Printer().Printing());
    // The log has no render step, so the file is asked for before any page is drawn.
    EXPECT_EQ(source.Calls, (std::vector<std::string>{"stop", "printer", "screen"}));
    EXPECT_EQ(owner.findChild<TfrmPrintProgress*>(), nullptr);
}
