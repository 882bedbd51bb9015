// The print dialog: the page-range parser, the captions, the printer shown, and OK with a range
// that cannot be read.

#include "print/dlgganttprintform.h"

#include "foundation/ganttresources.h"
#include "foundation/ganttuicomps.h"
#include "platform/dialogs.h"
#include "platform/printerbackends.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <chrono>
#include <functional>

using namespace vantrel;

namespace {

struct RangeCase {
    const char* name;
    const char16_t* text;
    bool result;
    // Checked for failing rows as well, where it holds what was collected before the fault.
    std::vector<int> ids;
};

// Lets GoogleTest show the row's name instead of its bytes when a test fails.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrintRangeParser : public ::testing::TestWithParam<RangeCase> {};

} // namespace

// Parsing stops at the first fault and keeps the ids of the items completed before it, so "1,2,x"
// fails but leaves 0 and 1. An item counts as completed only when a comma or the end follows,
// which is why "1;2" and "1-" leave nothing. Callers must go by the result, not by whether the
// list is empty.
TEST_P(PrintRangeParser, GivesTheIdsInFirstSeenOrder)
{
    const RangeCase& c = GetParam();
    TfrmGanttPrintForm form;
    EXPECT_EQ(form.ParsePrintRange(QString::fromUtf16(c.text)), c.result);
    EXPECT_EQ(form.lPrintRange, c.ids);
}

// Pages are typed from 1 and ids count from 0, so "1-4" gives 0 to 3. Page 0 is taken as page 1,
// so "0-2" gives 0 and 1. Repeats are skipped and the order of first mention stays: "2,2,1-3"
// gives 1, then 0, then 2. One trailing comma is allowed, two are not. Blanks may stand around
// numbers and hyphens, but control characters only at the ends of the whole text. Numbers above
// 2147483647 fail, while that one itself is held down to id 500.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintRangeParser,
    ::testing::Values(
        RangeCase{"Range", u"1-4", true, {0, 1, 2, 3}},
        RangeCase{"List", u"1,4", true, {0, 3}},
        RangeCase{"BlanksEverywhere", u" 2 - 3 , 5 ,", true, {1, 2, 4}},
        RangeCase{"NoDuplicates", u"2,2,1-3", true, {1, 0, 2}},
        RangeCase{"ZeroIsFirstPage", u"0", true, {0}},
        RangeCase{"ZeroAndOneAreOnePage", u"0-2", true, {0, 1}},
        RangeCase{"SinglePageRange", u"3-3", true, {2}},
        RangeCase{"ControlCharsAtEnds", u"\t\r\n1-2\n\x01", true, {0, 1}},
        RangeCase{"LargestNumber", u"2147483647", true, {500}},
        RangeCase{"LeadingZeros", u"007", true, {6}},
        RangeCase{"Backwards", u"3-1", false, {}},
        RangeCase{"OpenEnd", u"1-", false, {}},
        RangeCase{"OpenEndWithBlank", u"1- ", false, {}},
        RangeCase{"LeadingHyphen", u"-2", false, {}},
        RangeCase{"Semicolon", u"1;2", false, {}},
        RangeCase{"DoubleComma", u"1,,2", false, {0}},
        RangeCase{"Letter", u"a", false, {}},
        RangeCase{"Empty", u"", false, {}},
        RangeCase{"OnlyBlanks", u"   ", false, {}},
        RangeCase{"LeadingComma", u",1", false, {}},
        RangeCase{"TwoTrailingCommas", u"1,,", false, {0}},
        RangeCase{"ElevenDigits", u"12345678901", false, {}},
        RangeCase{"Overflow32Bit", u"2147483648", false, {}},
        RangeCase{"OverflowAfterHyphen", u"1-2147483648", false, {}},
        RangeCase{"TabIsNoBlank", u"1\t,2", false, {}},
        RangeCase{"ControlCharInside", u"1,\x01" u"2", false, {0}},
        RangeCase{"NoBlankBetweenNumbers", u"1 2", false, {}},
        RangeCase{"FaultKeepsIdsBefore", u"1,2,x", false, {0, 1}},
        RangeCase{"FullWidthDigit", u"\xFF11", false, {}},
        RangeCase{"TextAfterRange", u"1-2 3", false, {}}),
    vantrel::test::NameOfRow());

TEST(PrintRangeParser, HugeRangeStopsAtFiveHundredIdsAtOnce)
{
    TfrmGanttPrintForm form;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(form.ParsePrintRange(QStringLiteral("1-2000000000")));
    // The range has to be cut to the limit before it is expanded. Counting through two billion
    // pages would break this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Ids 0 to 499 stand for pages 1 to 500, and the single id 500 stands for all pages after
    // them, which makes 501.
    ASSERT_EQ(form.lPrintRange.size(), 501u);
    EXPECT_EQ(form.lPrintRange.front(), 0);
    EXPECT_EQ(form.lPrintRange[499], 499);
    EXPECT_EQ(form.lPrintRange.back(), 500) << "every page beyond the largest printout";

    // The text as a whole stops at the largest printout; ids beyond it are dropped when printing.
    EXPECT_TRUE(form.ParsePrintRange(QStringLiteral("600-700,1-2000000000,1999999999-2000000000")));
    EXPECT_EQ(form.lPrintRange.size(), 501u);
    // The first item, 600-700, falls wholly past the limit and gives id 500 once. The next range
    // then adds 0 to 499. A front of 500 also shows that the second parse replaced the ids of the
    // first.
    EXPECT_EQ(form.lPrintRange.front(), 500);
}

struct ManyRangesRow {
    const char* name;
    // A function rather than a text, so a long text is built only when its row runs and not when
    // the table is set up.
    std::function<QString()> text;
};

class PrintRangeTexts : public ::testing::TestWithParam<ManyRangesRow> {};

// However the text names pages, the parser never holds more ids than the largest printout has
// pages (and the one id standing for all pages past it).
TEST_P(PrintRangeTexts, NeverGiveMoreIdsThanTheLargestPrintout)
{
    TfrmGanttPrintForm form;
    EXPECT_TRUE(form.ParsePrintRange(GetParam().text()));
    EXPECT_LE(form.lPrintRange.size(), 501u);
    EXPECT_FALSE(form.lPrintRange.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintRangeTexts,
    ::testing::Values(ManyRangesRow{"OneRangeOfTenMillion", [] { return QStringLiteral("1-10000000"); }},
                      ManyRangesRow{"RangesEachStartingFurtherOn",
                                    [] {
                                        QString text;
                                        // Gives 20,000 ranges that all run to the same last page.
                                        // The first already yields all 501 ids, so the rest add
                                        // nothing, and expanding each in full would take around a
                                        // hundred billion steps.
                                        for (int from = 1; from < 10000000; from += 500)
                                            text += QString::number(from) + QStringLiteral("-10000000,");
                                        return text;
                                    }},
                      ManyRangesRow{"SinglePagesFarBeyond",
                                    [] {
                                        QString text;
                                        // All of these pages lie beyond page 500, so tens of
                                        // thousands of items come down to the one id 500. The
                                        // comma after the last page is the single trailing one the
                                        // parser allows.
                                        for (int page = 1000; page < 200000; page += 3)
                                            text += QString::number(page) + QLatin1Char(',');
                                        return text;
                                    }},
                      ManyRangesRow{"OnlyPastEveryPrintout", [] { return QStringLiteral("600"); }}),
    vantrel::test::NameOfRow());

TEST(PrintRangeParser, ManyHugeRangesStayQuick)
{
    // Every repeat names the same 501 ids. Even with each range cut to the limit there are about a
    // million checks for duplicates, so that check must be cheap.
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("1-2000000000,");
    TfrmGanttPrintForm form;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(form.ParsePrintRange(text));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(form.lPrintRange.size(), 501u);
}

// ---------------------------------------------------------------------------------------------

TEST(PrintDialog, CaptionsFromTheTextTable)
{
    // This form shows the German texts because nothing has switched the table yet.
    TfrmGanttPrintForm german;
    EXPECT_EQ(german.windowTitle(), QStringLiteral("Drucker"));
    EXPECT_EQ(german.GroupBox1->title(), QStringLiteral("Drucker:"));
    EXPECT_EQ(german.GroupBox2->title(), QStringLiteral("Druckbereich:"));
    EXPECT_EQ(german.cbPrintAll->text(), QStringLiteral("Alles"));
    EXPECT_EQ(german.cbPrintCurrent->text(), QStringLiteral("Aktuelle Seite"));
    EXPECT_EQ(german.cbPrintRange->text(), QStringLiteral("Seiten:"));
    EXPECT_EQ(german.Label1->text(), QStringLiteral("(z.B. 1-4 oder 1,4)"));
    EXPECT_EQ(german.GroupBox3->title(), QStringLiteral("Einstellungen:"));
    EXPECT_EQ(german.Label2->text(), QStringLiteral("Kopien"));
    EXPECT_EQ(german.size(), QSize(459, 262));
    EXPECT_TRUE(german.cbPrintAll->isChecked());
    EXPECT_TRUE(german.edPageNumbers->text().isEmpty());
    EXPECT_TRUE(german.lPrintRange.empty());

    // The second form is built after the switch, so its captions come from the English table.
    CreateDefaultRessources_ENG();
    TfrmGanttPrintForm english;
    EXPECT_EQ(english.windowTitle(), QStringLiteral("Printer"));
    EXPECT_EQ(english.GroupBox2->title(), QStringLiteral("Print range:"));
    EXPECT_EQ(english.Label1->text(), QStringLiteral("(e.g. 1-4 or 1,4)"));
    EXPECT_EQ(english.Label2->text(), QStringLiteral("Copies"));
}

TEST(PrintDialog, CopiesFromOneToOneHundred)
{
    TfrmGanttPrintForm form;
    EXPECT_EQ(form.seCopies->value(), 1);
    // The spin box holds values to its range: 0 becomes 1, and 101 below becomes 100.
    form.seCopies->setValue(0);
    EXPECT_EQ(form.seCopies->value(), 1);
    form.seCopies->setValue(100);
    EXPECT_EQ(form.seCopies->value(), 100);
    form.seCopies->setValue(101);
    EXPECT_EQ(form.seCopies->value(), 100);
}

TEST(PrintDialog, ShowsTheCurrentPrinter)
{
    TRecordingPrinterBackend::PrinterEntry second;
    second.Name = QStringLiteral("Zweiter");
    second.Papers = StandardPrinterPapers();
    auto backend = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Erster"));
    backend->AddPrinter(second);
    // Index 1 is the printer added last, so the form must follow the default rather than take the
    // first in the list. This has to be set up before the backend is moved into the scope.
    backend->SetDefaultPrinter(1);
    TPrinterBackendScope scope(std::move(backend));
    TfrmGanttPrintForm form;
    // Called directly, so the label is filled without a window being shown.
    form.FormShow();
    EXPECT_EQ(form.lbPrinterName->text(), QStringLiteral("Zweiter"));
    EXPECT_TRUE(form.lbPrinterName->font().bold());
    // The selection changes behind the form's back, so only showing it can bring the label up to
    // date.
    Printer().SetPrinterIndex(0);
    form.show();
    EXPECT_EQ(form.lbPrinterName->text(), QStringLiteral("Erster")) << "showing the window fills it";
}

TEST(PrintDialog, WithoutPrinterSaysSo)
{
    // A backend made without a printer name has no printers, and the label then carries a message
    // in place of a name.
    TPrinterBackendScope scope(std::make_unique<TRecordingPrinterBackend>());
    TfrmGanttPrintForm form;
    form.FormShow();
    EXPECT_EQ(form.lbPrinterName->text(), QStringLiteral("kein Drucker verfügbar"));
}

TEST(PrintDialog, EnteringThePageEditChoosesTheRange)
{
    TfrmGanttPrintForm form;
    form.show();
    form.activateWindow();
    // The focus event only arrives in an active window and once events are processed, hence the
    // steps around this line.
    form.edPageNumbers->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.cbPrintRange->isChecked());

    TfrmGanttPrintForm direct;
    // Calls the handler itself, which checks the switch to the range without relying on the window
    // system to grant focus.
    direct.edPageNumbersEnter();
    EXPECT_TRUE(direct.cbPrintRange->isChecked());
    EXPECT_FALSE(direct.cbPrintAll->isChecked());
}

TEST(PrintDialog, OkWithAReadableRangeCloses)
{
    TfrmGanttPrintForm form;
    form.cbPrintRange->setChecked(true);
    form.edPageNumbers->setText(QStringLiteral("3,1"));
    form.bnOkBtnClick();
    EXPECT_EQ(form.result(), mrOk);
    // The ids stay in the order typed: page 3 is id 2 and page 1 is id 0.
    EXPECT_EQ(form.lPrintRange, (TPPIntArray{2, 0}));
}

TEST(PrintDialog, OkWithAnUnreadableRangeStaysOpenWithAMessage)
{
    // Answers the message box that the first click brings up, and keeps its text for the checks
    // below.
    TScriptedMessages messages({mrOk});
    TfrmGanttPrintForm form;
    form.show();
    form.cbPrintRange->setChecked(true);
    form.edPageNumbers->setText(QStringLiteral("1;2"));
    form.bnOkBtnClick();
    EXPECT_TRUE(form.isVisible());
    // A result of 0 shows that the click did not end the dialog.
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(form.cbPrintRange->isChecked()) << "the range is not turned into all pages";
    ASSERT_EQ(messages.Requests().size(), 1u);
    // The message joins the caption of the range button, the text as typed and, on a new line, the
    // hint with the examples.
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Seiten: 1;2\n(z.B. 1-4 oder 1,4)"));

    // The same form accepts a corrected text, so the failed attempt must leave nothing that blocks
    // the next one.
    form.edPageNumbers->setText(QStringLiteral("1-2"));
    form.bnOkBtnClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
}

TEST(PrintDialog, OkIgnoresTheRangeTextUnlessTheRangeIsChosen)
{
    TfrmGanttPrintForm form;
    // The parser would refuse this text, but all pages is the choice a new form starts with, so OK
    // must not look at it.
    form.edPageNumbers->setText(QStringLiteral("kaputt"));
    form.bnOkBtnClick();
    EXPECT_EQ(form.result(), mrOk);
}

TEST(PrintDialog, CancelCloses)
{
    TfrmGanttPrintForm form;
    form.show();
    form.bnCancelBtnClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrCancel);
}

TEST(PrintDialog, EveryControlLiesInsideItsBoxAndTheBoxesDoNotOverlap)
{
    TfrmGanttPrintForm form;
    form.show();
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage();
    vantrel::test::SaveImageOnFailure keep(shot, QStringLiteral("printdialog"));
    // The search goes through all levels. A child's geometry is given in its parent's coordinates,
    // so it has to be compared with the parent's rect and not with the form's.
    for (QWidget* child : form.findChildren<QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        EXPECT_TRUE(parent->rect().contains(child->geometry()))
            << child->objectName().toStdString() << " leaves " << parent->objectName().toStdString();
    }
    EXPECT_FALSE(form.GroupBox1->geometry().intersects(form.GroupBox2->geometry()));
    EXPECT_FALSE(form.GroupBox2->geometry().intersects(form.GroupBox3->geometry()));
    EXPECT_FALSE(form.GroupBox3->geometry().intersects(form.bnOkBtn->geometry()));
    EXPECT_FALSE(form.bnOkBtn->geometry().intersects(form.bnCancelBtn->geometry()));
    EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 255, 255)) << "white";
}

TEST(PrintDialog, RunsModallyAndClosesWithTheButtonPressed)
{
    TPrinterBackendScope scope(std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Büro")));
    // A new form for each button, so the result of the first run cannot pass for that of the
    // second.
    for (const TModalResult pressed : {mrOk, mrCancel}) {
        TfrmGanttPrintForm form;
        QString shownPrinter;
        // Must be set before the modal call, which does not return until a button is pressed; the
        // timer then fires inside that call. Capturing by reference is fine because the locals
        // outlive it.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<TfrmGanttPrintForm*>(QApplication::activeModalWidget());
            ASSERT_EQ(shown, &form);
            // Copied while the window is up, and compared only after the dialog has closed.
            shownPrinter = shown->lbPrinterName->text();
            if (pressed == mrOk)
                shown->bnOkBtnClick();
            else
                shown->bnCancelBtnClick();
        });
        // The value returned is that of the button pressed, so the caller can tell OK from Cancel
        // without asking the form.
        EXPECT_EQ(ShowModalForm(form), pressed);
        EXPECT_EQ(shownPrinter, QStringLiteral("Büro")) << "showing fills in the printer";
    }
}
