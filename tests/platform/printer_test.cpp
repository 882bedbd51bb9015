// The printer service: device capabilities, the process-wide printer over its backends, and the
// PDF printer laying its pages out like the recording printer does.

#include "platform/canvas.h"
#include "platform/printer.h"
#include "platform/printerbackends.h"

#include "common/childlimits.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPaintDevice>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Takes the first paper in the standard list with this number. An unknown number gives a
// default-constructed TPrinterPaper and no failure here, so a mistyped id only shows up later as
// wrong expected sizes.
TPrinterPaper PaperById(std::uint16_t id)
{
    for (const TPrinterPaper& paper : StandardPrinterPapers()) {
        if (paper.Id == id)
            return paper;
    }
    return TPrinterPaper();
}

constexpr std::uint16_t kA4 = 9;
constexpr std::uint16_t kA5 = 11;
constexpr std::uint16_t kLetter = 1;

// Two printers: "Laser" (A4 default) and "Plotter" with A3 as its default.
std::unique_ptr<TRecordingPrinterBackend> TwoPrinters()
{
    auto backend = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Laser"));
    TRecordingPrinterBackend::PrinterEntry plotter;
    plotter.Name = QStringLiteral("Plotter");
    plotter.Papers = StandardPrinterPapers();
    plotter.DefaultPaperId = 8;
    // Added second, so the Plotter has index 1 and the Laser stays at index 0. The tests below
    // rely on this order.
    backend->AddPrinter(plotter);
    return backend;
}

} // namespace

TEST(DeviceCaps, ScreenIsExactlyNinetySixDpi)
{
    const TDeviceCaps screen = ScreenDeviceCaps();
    // 635 mm is exactly 25 inches, and 25 x 96 = 2400 pixels, so this pair of whole numbers
    // expresses 96 dpi without rounding. A pair such as 1920 pixels over 508 mm would be equally
    // exact, but layouts that read the raw values would see different numbers.
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 2400);
    EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 635);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 2400);
    EXPECT_EQ(GetDeviceCaps(screen, VERTSIZE), 635);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, PHYSICALWIDTH), 0) << "the screen has no paper";
    // An index the function does not know answers 0, just like a value the device does not have.
    EXPECT_EQ(GetDeviceCaps(screen, 12345), 0);
    // A4 in pixels at 96 dpi: 210 x 2400 / 635 = 793.7, 297 x 2400 / 635 = 1122.5.
    EXPECT_NEAR(210.0 * screen.HorzRes / screen.HorzSize, 793.70, 0.01);
}

TEST(DeviceCaps, TestDeviceHasExactMetrics)
{
    // The arguments are pixels per millimetre, then width and height in millimetres: 10 x 210 =
    // 2100 pixels across, and 10 x 25.4 = 254 dpi. Unlike the printer pages below, nothing is
    // rounded to points here, so the width is 2100 and not 2099.
    const TDeviceCaps d10 = TestDeviceCaps(10, 210, 297);
    EXPECT_EQ(d10.HorzRes, 2100);
    EXPECT_EQ(d10.VertRes, 2970);
    EXPECT_EQ(d10.HorzSize, 210);
    EXPECT_EQ(d10.VertSize, 297);
    EXPECT_EQ(d10.LogPixelsX, 254);
    EXPECT_EQ(d10.PhysicalWidth, 2100);
    EXPECT_EQ(d10.PhysicalOffsetX, 0);
}

// One page layout and the capabilities it must give. The numbers in expected follow the field
// order of TDeviceCaps: printable pixels, printable millimetres, dpi, paper pixels, then the
// offset of the printable area, each as a horizontal and vertical pair.
struct PageCase {
    const char* name;
    std::uint16_t paper;
    TPrinterOrientation orientation;
    int dpi;
    TPrintEdges edges;
    TDeviceCaps expected;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages. Without it a failing case would be shown as a dump of raw bytes.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageGeometry : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageGeometry, PrintableAreaInsideTheEdges)
{
    const PageCase& c = GetParam();
    // The paper and each edge are rounded to pixels separately, and the printable area is the
    // difference. For A5 with edges of 5, 3, 2 and 7 mm (left, top, right, bottom), the paper is
    // 420 points or 1482 pixels wide, the left edge is 14 points or 49 pixels and the right one 6
    // points or 21 pixels, so 1482 - 49 - 21 = 1412. Converting the remaining 400 points in one go
    // would give 1411, so the order of rounding matters.
    EXPECT_EQ(PageDeviceCaps(PaperById(c.paper), c.orientation, c.dpi, c.edges), c.expected);
}

// Qt measures papers and edges in whole points (1/72 inch) before it turns them into pixels, so
// a page can be a pixel smaller than its millimetres say: A4 is 595 x 842 points, 2099 x 2970
// pixels at 10 pixels per millimetre. Every backend lays out its pages so, because that is what
// the printer's painter really gets.
INSTANTIATE_TEST_SUITE_P(
    Papers, PageGeometry,
    ::testing::Values(
        PageCase{"A4_portrait_254dpi", kA4, poPortrait, 254, {}, {2099, 2970, 210, 297, 254, 254, 2099, 2970, 0, 0}},
        PageCase{"A4_landscape_254dpi", kA4, poLandscape, 254, {}, {2970, 2099, 297, 210, 254, 254, 2970, 2099, 0, 0}},
        // 4 mm edges (11 points, 39 pixels): the printable area, not the paper, is what HORZSIZE
        // and HORZRES describe.
        PageCase{"A4_portrait_edges", kA4, poPortrait, 254, {4, 4, 4, 4}, {2021, 2892, 202, 289, 254, 254, 2099, 2970, 39, 39}},
        // Edges of 5, 3, 2 and 7 mm are 14, 9, 6 and 20 points.
        PageCase{"A5_uneven_edges", kA5, poPortrait, 254, {5, 3, 2, 7}, {1412, 1996, 141, 200, 254, 254, 1482, 2099, 49, 32}},
        // Letter is defined in inches: 8.5 x 11 at 600 dpi is exact.
        PageCase{"Letter_600dpi", kLetter, poPortrait, 600, {}, {5100, 6600, 216, 279, 600, 600, 5100, 6600, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardPapers, CarryWindowsNumbersAndSizesInTenthsOfMillimetres)
{
    const TPrinterPaper a4 = PaperById(kA4);
    EXPECT_EQ(a4.Size, TPoint(2100, 2970));
    EXPECT_FALSE(a4.Name.isEmpty());
    // 8.5 x 11 inches is 215.9 x 279.4 mm, which tenths of a millimetre hold exactly.
    EXPECT_EQ(PaperById(kLetter).Size, TPoint(2159, 2794));
}

// ---------------------------------------------------------------------------------------------

TEST(PrinterObject, WithoutPrintersNothingFailsAndNothingPrints)
{
    // A recording backend made without a name has no printers, while one made with a name starts
    // with that single printer.
    TPrinter printer(std::make_unique<TRecordingPrinterBackend>());
    EXPECT_TRUE(printer.Printers().isEmpty());
    EXPECT_EQ(printer.PrinterIndex(), -1);
    // With an empty list neither 0 nor -1 names a printer; both calls must be harmless and leave
    // the index at -1.
    printer.SetPrinterIndex(0);
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterIndex(), -1);
    EXPECT_EQ(printer.DeviceCaps(), TDeviceCaps());
    TDevMode settings;
    EXPECT_FALSE(printer.GetDeviceSettings(settings));
    EXPECT_EQ(printer.PaperId(), 0);
    EXPECT_FALSE(printer.BeginDoc());
    // A refused start has to leave a message, since BeginDoc itself only answers false.
    EXPECT_FALSE(printer.LastError().isEmpty());
    EXPECT_FALSE(printer.Printing());
}

TEST(PrinterObject, ChoosingAPrinterTakesItsDefaultsAndKeepsTheSameOnesSettings)
{
    TPrinter printer(TwoPrinters());
    EXPECT_EQ(printer.Printers(), (QStringList{QStringLiteral("Laser"), QStringLiteral("Plotter")}));
    EXPECT_EQ(printer.PrinterIndex(), 0) << "the default printer until one is chosen";
    EXPECT_EQ(printer.PaperId(), kA4);

    printer.SetOrientation(poLandscape);
    TDevMode settings;
    // The settings are read first and then changed, so dmFields already carries the flags that say
    // which fields count. Starting from an empty TDevMode would need those flags set by hand, as
    // the end of this test shows.
    ASSERT_TRUE(printer.GetDeviceSettings(settings));
    EXPECT_EQ(settings.dmFields & DM_PAPERSIZE, DM_PAPERSIZE);
    EXPECT_EQ(settings.dmPaperSize, kA4);
    EXPECT_EQ(settings.dmOrientation, DMORIENT_LANDSCAPE);
    settings.dmPaperSize = kA5;
    printer.SetDeviceSettings(settings);
    EXPECT_EQ(printer.PaperId(), kA5);
    // The orientation set before the round trip and the paper set through it must both reach the
    // page layout: an A5 page turned to landscape at 254 dpi.
    EXPECT_EQ(printer.DeviceCaps(), PageDeviceCaps(PaperById(kA5), poLandscape, 254, {}));

    printer.SetPrinterIndex(0);
    EXPECT_EQ(printer.PaperId(), kA5) << "making the current printer current again keeps its settings";
    EXPECT_EQ(printer.Orientation(), poLandscape);

    // A real change of printer drops both earlier choices: the paper goes from A5 to the Plotter's
    // own default and the orientation from landscape back to portrait.
    printer.SetPrinterIndex(1);
    EXPECT_EQ(printer.PrinterIndex(), 1);
    EXPECT_EQ(printer.PaperId(), 8) << "another printer starts with its own default paper";
    EXPECT_EQ(printer.Orientation(), poPortrait);

    // The list has two printers, so 2 is the first index past its end. Both bad indexes must leave
    // the Plotter chosen rather than fall back to the default printer.
    printer.SetPrinterIndex(2);
    printer.SetPrinterIndex(-7);
    EXPECT_EQ(printer.PrinterIndex(), 1) << "indexes that name no printer are ignored";

    TDevMode onlyOrientation;
    onlyOrientation.dmFields = DM_ORIENTATION;
    // Letter is filled in on purpose while DM_PAPERSIZE is missing from dmFields, so the paper has
    // to stay 8 and only the orientation may change.
    onlyOrientation.dmPaperSize = kLetter;
    onlyOrientation.dmOrientation = DMORIENT_LANDSCAPE;
    printer.SetDeviceSettings(onlyOrientation);
    EXPECT_EQ(printer.PaperId(), 8) << "a field without its flag is not taken";
    EXPECT_EQ(printer.Orientation(), poLandscape);
}

namespace {

// A printer whose papers share numbers: A4 (9, the default), two papers of number 0 and two
// custom sizes of number 256.
std::unique_ptr<TRecordingPrinterBackend> SharedNumberPrinter()
{
    auto backend = std::make_unique<TRecordingPrinterBackend>();
    TRecordingPrinterBackend::PrinterEntry entry;
    entry.Name = QStringLiteral("Plotter");
    // The places in this list matter: the tests below address the papers as 0 to 4, and the sizes
    // all differ so that page capabilities tell apart two papers with the same number.
    entry.Papers = {PaperById(kA4),
                    {QStringLiteral("A0"), 0, {8410, 11890}},
                    {QStringLiteral("A1"), 0, {5940, 8410}},
                    {QStringLiteral("Etikett"), 256, {1000, 1500}},
                    {QStringLiteral("Banner"), 256, {2000, 6000}}};
    entry.DefaultPaperId = kA4;
    backend->AddPrinter(entry);
    return backend;
}

// A place in the list of SharedNumberPrinter and the paper number found there. The two have to be
// kept in step with that list by hand.
struct IndexCase {
    const char* name;
    int index;
    std::uint16_t id;
};

class PaperByIndex : public ::testing::TestWithParam<IndexCase> {};

} // namespace

TEST_P(PaperByIndex, TellsApartPapersOfOneNumber)
{
    const IndexCase& c = GetParam();
    auto backend = SharedNumberPrinter();
    // Copied out before the backend is moved into the printer, because the local pointer is empty
    // after the move.
    const TPrinterPaper paper = backend->Printers()[0].Papers[static_cast<size_t>(c.index)];
    TPrinter printer(std::move(backend));
    EXPECT_EQ(printer.PaperIndex(), 0) << "the default paper's place";
    printer.SetPaperIndex(c.index);
    EXPECT_EQ(printer.PaperIndex(), c.index);
    EXPECT_EQ(printer.PaperId(), c.id);
    // The number alone cannot settle this: A0 and A1 both have number 0, and only the size of the
    // page shows that the right one was taken.
    EXPECT_EQ(printer.DeviceCaps(), PageDeviceCaps(paper, poPortrait, 254, {}));
    TDevMode settings;
    ASSERT_TRUE(printer.GetDeviceSettings(settings));
    // The device settings carry only the paper number, so the index is lost on the way out. For A1
    // the settings say 0, which would fit A0 as well.
    EXPECT_EQ(settings.dmPaperSize, c.id);
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    // Only the orientation was changed, so the printer sees its current paper number again and
    // must keep index 2 for A1 instead of searching for a paper by number.
    printer.SetDeviceSettings(settings);
    EXPECT_EQ(printer.PaperIndex(), c.index) << "its own number handed back keeps the paper";
    EXPECT_EQ(printer.DeviceCaps(), PageDeviceCaps(paper, poLandscape, 254, {}));
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperByIndex,
                         ::testing::Values(IndexCase{"A4", 0, kA4}, IndexCase{"A0", 1, 0}, IndexCase{"A1", 2, 0},
                                           IndexCase{"FirstCustom", 3, 256}, IndexCase{"SecondCustom", 4, 256}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterObject, PaperIndexesThatNameNoPaperAreIgnored)
{
    TPrinter printer(SharedNumberPrinter());
    printer.SetPaperIndex(2);
    // Five papers occupy indexes 0 to 4, so 5 is the first one past the end. Starting from index 2
    // and not 0 shows that a bad index leaves the choice alone instead of resetting it to the
    // default.
    for (int index : {-1, 5, 1000000}) {
        printer.SetPaperIndex(index);
        EXPECT_EQ(printer.PaperIndex(), 2) << index;
    }
    // With no printer there is no paper list, so even index 0 is ignored and the answer is -1.
    TPrinter none(std::make_unique<TRecordingPrinterBackend>());
    none.SetPaperIndex(0);
    EXPECT_EQ(none.PaperIndex(), -1);
}

TEST(PrinterObject, APaperListThatChangedFallsBackToTheNumber)
{
    auto backend = SharedNumberPrinter();
    // The printer takes ownership of the backend; this plain pointer keeps access to it for
    // changing the list later and is valid only as long as the printer holds that backend.
    TRecordingPrinterBackend* recording = backend.get();
    TPrinter printer(std::move(backend));
    // Index 4 is the Banner, the second paper of number 256.
    printer.SetPaperIndex(4);
    // The driver drops a paper: index 4 names nothing now, the first paper of 256 is taken.
    auto& papers = recording->Printers()[0].Papers;
    // Removing A0 at index 1 moves the rest down: A1 is now 1, Etikett 2 and Banner 3. The
    // remembered index 4 is past the end, so the search by number 256 stops at Etikett, index 2,
    // even though the Banner still exists at 3.
    papers.erase(papers.begin() + 1);
    EXPECT_EQ(printer.PaperIndex(), 2);
    EXPECT_EQ(printer.PaperId(), 256);
    // A number no paper has: none listed, and the printer prints on its default paper.
    TDevMode settings;
    ASSERT_TRUE(printer.GetDeviceSettings(settings));
    // No paper in this list has the number 70. The setting is still accepted, and the index
    // reports -1 while the page layout uses A4, the printer's default.
    settings.dmPaperSize = 70;
    printer.SetDeviceSettings(settings);
    EXPECT_EQ(printer.PaperIndex(), -1);
    EXPECT_EQ(printer.DeviceCaps(), PageDeviceCaps(PaperById(kA4), poPortrait, 254, {}));
}

TEST(PrinterObject, AnotherPrinterForgetsThePaperIndex)
{
    auto backend = SharedNumberPrinter();
    // The second printer is a copy of the first, so index 3 would be in range there too. The
    // expected 0 therefore comes from starting with the new printer's default paper, not from a
    // range check.
    backend->AddPrinter(backend->Printers()[0]);
    TPrinter printer(std::move(backend));
    printer.SetPaperIndex(3);
    printer.SetPrinterIndex(1);
    EXPECT_EQ(printer.PaperIndex(), 0) << "the new printer's default paper";
}

// Checks the lookup rule on its own, without a printer. The index wins if it is in range and the
// paper there still has the setup's number; otherwise the first paper with that number is taken.
// Number 0 is the exception: it is never searched for, since unrelated papers share it.
TEST(PrinterSetupPaper, IndexWhileItsNumberHoldsElseTheFirstWithTheNumber)
{
    const std::vector<std::uint16_t> ids{9, 0, 0, 256, 256};
    struct Row {
        int index;
        std::uint16_t id;
        int expected;
    };
    // Some rows traced: index 4 with number 256 matches and stays 4. Index 4 with number 0 does
    // not match, and 0 is not searched for, so the result is -1. Index 7 is out of range, so
    // number 9 is looked up and found at 0. Index -1 with 256 gives 3, the first of the two.
    for (const Row& r : {Row{2, 0, 2}, Row{4, 256, 4}, Row{4, 0, -1}, Row{-1, 256, 3}, Row{-1, 0, -1},
                         Row{7, 9, 0}, Row{-1, 70, -1}, Row{1, 0, 1}}) {
        TPrinterSetup setup;
        setup.PrinterIndex = 0;
        setup.PaperId = r.id;
        setup.PaperIndex = r.index;
        EXPECT_EQ(SetupPaperIndex(ids, setup), r.expected) << r.index << " " << r.id;
    }
}

TEST(PrinterObject, APrinterThatGoesAwayGivesWayToTheDefault)
{
    auto backend = TwoPrinters();
    TRecordingPrinterBackend* recording = backend.get();
    TPrinter printer(std::move(backend));
    printer.SetPrinterIndex(1);
    // The chosen Plotter disappears behind the printer's back. The next question must notice that
    // index 1 no longer exists and answer with the Laser and its A4, not with the Plotter's paper
    // 8.
    recording->Printers().pop_back();
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_EQ(printer.PaperId(), kA4);
}

TEST(PrinterObject, ADriverThatRefusesItsSettings)
{
    auto backend = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Laser"));
    // The printer exists and is the default, so the false below comes from the refusal alone and
    // not from an empty printer list.
    backend->Printers()[0].RefusesDeviceSettings = true;
    TPrinter printer(std::move(backend));
    TDevMode settings;
    EXPECT_FALSE(printer.GetDeviceSettings(settings));
}

TEST(PrinterObject, RecordsEveryPageOfTheDocument)
{
    auto backend = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Laser"));
    // Edges make the printable area smaller than the paper, so the page size checks below can tell
    // the two apart.
    backend->SetEdges({4, 4, 4, 4});
    TRecordingPrinterBackend* recording = backend.get();
    TPrinter printer(std::move(backend));
    printer.SetTitle(QStringLiteral("Plan"));
    printer.SetCopies(3);
    // Read before the document starts; the job must later report the same capabilities, so a
    // layout computed in advance fits the printed pages.
    const TDeviceCaps caps = printer.DeviceCaps();

    ASSERT_TRUE(printer.BeginDoc()) << printer.LastError().toStdString();
    EXPECT_TRUE(printer.Printing());
    // The refused second start must not disturb the running document: the page number stays 1, and
    // only one job is found at the end.
    EXPECT_FALSE(printer.BeginDoc()) << "one document at a time";
    EXPECT_EQ(printer.PageNumber(), 1);
    printer.Canvas().Brush().SetColor(clRed);
    printer.Canvas().FillRect(TRect(0, 0, 10, 10));
    ASSERT_TRUE(printer.NewPage());
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.Canvas().Brush().SetColor(clBlue);
    // The right and bottom sides of a rectangle are not painted, so this fills the last 10 x 10
    // pixels and ends exactly at the last printable one.
    printer.Canvas().FillRect(TRect(caps.HorzRes - 10, caps.VertRes - 10, caps.HorzRes, caps.VertRes));
    ASSERT_TRUE(printer.EndDoc());
    EXPECT_FALSE(printer.Printing());

    ASSERT_EQ(recording->Jobs().size(), 1u);
    const auto& job = recording->Jobs()[0];
    EXPECT_EQ(job.Info.Title, QStringLiteral("Plan"));
    EXPECT_EQ(job.Info.Copies, 3);
    EXPECT_EQ(job.Caps, caps);
    EXPECT_TRUE(job.Ended);
    ASSERT_EQ(job.Pages.size(), 2u);
    // The page origin is the printable area's top-left corner.
    EXPECT_EQ(job.Pages[0].size(), QSize(caps.HorzRes, caps.VertRes));
    EXPECT_EQ(job.Pages[0].pixel(0, 0), qRgb(255, 0, 0));
    // The red rectangle covers pixels 0 to 9 in both directions, so (10, 10) is the first pixel on
    // the diagonal that must still be white.
    EXPECT_EQ(job.Pages[0].pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(job.Pages[1].pixel(0, 0), qRgb(255, 255, 255)) << "each page starts blank";
    EXPECT_EQ(job.Pages[1].pixel(caps.HorzRes - 1, caps.VertRes - 1), qRgb(0, 0, 255));
}

TEST(PrinterObject, AbortAndFailedStart)
{
    auto backend = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Laser"));
    TRecordingPrinterBackend* recording = backend.get();
    TPrinter printer(std::move(backend));
    ASSERT_TRUE(printer.BeginDoc());
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(recording->Jobs().back().Aborted);
    // Aborting already closed the document, so there is nothing left for EndDoc to finish and it
    // answers false.
    EXPECT_FALSE(printer.EndDoc());

    // The failure applies to one start only: the first BeginDoc below uses it up and passes its
    // text on as LastError, and the second one succeeds.
    recording->SetBeginDocFailure(QStringLiteral("Paper jam"));
    EXPECT_FALSE(printer.BeginDoc());
    EXPECT_EQ(printer.LastError(), QStringLiteral("Paper jam"));
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(printer.BeginDoc()) << "the next start works again";
    printer.EndDoc();
}

TEST(PrinterObject, TheProcessWidePrinterTakesABackendForAScope)
{
    {
        // The scope swaps the backend of the process-wide printer and puts the previous one back
        // when it is destroyed, so scopes must end in the reverse order of their creation. Nested
        // blocks guarantee that.
        TPrinterBackendScope scope(TwoPrinters());
        EXPECT_EQ(Printer().Printers().size(), 2);
        Printer().SetPrinterIndex(1);
        EXPECT_EQ(Printer().PrinterIndex(), 1);
        {
            TPrinterBackendScope inner(std::make_unique<TRecordingPrinterBackend>());
            EXPECT_TRUE(Printer().Printers().isEmpty());
        }
        EXPECT_EQ(Printer().Printers().size(), 2);
        // Index 1 was chosen before the inner scope. Restoring the outer backend brings back its
        // two printers but not that choice.
        EXPECT_EQ(Printer().PrinterIndex(), 0) << "a new backend starts afresh";
    }
}

TEST(SystemPrinters, AskingTheSystemNeverFails)
{
    // This asks the machine the test runs on, which may have any number of printers or none. So
    // the checks compare answers with each other instead of expecting fixed names.
    TSystemPrinterBackend system;
    const QStringList names = system.PrinterNames();
    // There is a default printer exactly when there is at least one printer; an empty list must
    // give a negative index.
    EXPECT_EQ(system.DefaultPrinterIndex() >= 0, !names.isEmpty());
    // The number of printers is the first index past the end, which is invalid on every machine,
    // including one without printers.
    EXPECT_TRUE(system.PaperNames(static_cast<int>(names.size())).isEmpty());
    EXPECT_EQ(system.DeviceCaps(TPrinterSetup{static_cast<int>(names.size()), 0, poPortrait}), TDeviceCaps());
    QString error;
    EXPECT_FALSE(system.BeginDoc(TPrinterSetup{-1, 0, poPortrait}, TPrintJobInfo(), &error));
}

// ---------------------------------------------------------------------------------------------

namespace {

// The page boxes a PDF file declares, in points.
std::vector<QSizeF> MediaBoxes(const QByteArray& pdf)
{
    std::vector<QSizeF> boxes;
    // A box is written as two opposite corners, so the size is the third number less the first and
    // the fourth less the second: [0 0 595 842] gives 595 x 842. Signs and decimals are accepted
    // because corners need not be whole or start at zero.
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    // Latin-1 turns each byte into one character, so binary data elsewhere in the PDF cannot break
    // the conversion.
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        boxes.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return boxes;
}

} // namespace

// Like PageCase but without expected capabilities: here the recording printer, set up the same
// way, supplies them.
struct PdfCase {
    const char* name;
    std::uint16_t paper;
    TPrinterOrientation orientation;
    int dpi;
    TPrintEdges edges;
};

void PrintTo(const PdfCase& c, std::ostream* os)
{
    *os << c.name;
}

class PdfPrinter : public ::testing::TestWithParam<PdfCase> {};

TEST_P(PdfPrinter, WritesPagesWithTheRecordingPrintersGeometry)
{
    const PdfCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));

    auto recording = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("PDF"));
    recording->SetDpi(c.dpi);
    recording->SetEdges(c.edges);
    TPrinter reference(std::move(recording));
    TPrinter pdf(std::make_unique<TPdfPrinterBackend>(path, QStringLiteral("PDF"), c.dpi, c.edges));
    // Both printers get paper and orientation by the same route, through their device settings, so
    // a later difference can only come from the backends.
    for (TPrinter* p : {&reference, &pdf}) {
        TDevMode settings;
        ASSERT_TRUE(p->GetDeviceSettings(settings));
        settings.dmPaperSize = static_cast<std::int16_t>(c.paper);
        settings.dmOrientation = c.orientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        p->SetDeviceSettings(settings);
    }
    const TDeviceCaps caps = reference.DeviceCaps();
    // Stops the test here if the layouts differ, because all later checks measure the PDF against
    // these capabilities.
    ASSERT_EQ(pdf.DeviceCaps(), caps);

    ASSERT_TRUE(pdf.BeginDoc()) << pdf.LastError().toStdString();
    // The surface the canvas paints on has exactly the printable area the layout was given.
    const QPaintDevice* device = pdf.Canvas().Device();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->width(), caps.HorzRes);
    EXPECT_EQ(device->height(), caps.VertRes);
    pdf.Canvas().Brush().SetColor(clBlack);
    pdf.Canvas().FillRect(TRect(0, 0, caps.HorzRes, caps.VertRes));
    ASSERT_TRUE(pdf.NewPage());
    pdf.Canvas().FillRect(TRect(0, 0, 10, 10));
    ASSERT_TRUE(pdf.EndDoc()) << pdf.LastError().toStdString();

    // Each page is the whole paper, in points.
    const std::vector<QSizeF> boxes = MediaBoxes(ReadFile(path));
    // One box for each page: the one BeginDoc opened and the one NewPage added.
    ASSERT_EQ(boxes.size(), 2u);
    for (const QSizeF& box : boxes) {
        // Pixels are turned back into points: 2099 x 72 / 254 = 594.99 for A4, whose real width is
        // 595. The half point of tolerance absorbs the rounding to whole pixels but would still
        // catch a page that is one point off.
        EXPECT_NEAR(box.width(), caps.PhysicalWidth * 72.0 / c.dpi, 0.5);
        EXPECT_NEAR(box.height(), caps.PhysicalHeight * 72.0 / c.dpi, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, PdfPrinter,
                         ::testing::Values(PdfCase{"A4_portrait", kA4, poPortrait, 254, {}},
                                           PdfCase{"A4_landscape_edges", kA4, poLandscape, 300, {4, 5, 6, 7}},
                                           PdfCase{"Letter_portrait_600dpi", kLetter, poPortrait, 600, {6.35, 6.35, 6.35, 6.35}}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Prints two pages of noise (which compresses to nothing less than itself) into the file and
/// tells whether the printer reported the document finished.
bool PrintNoisePdf(const QString& path)
{
    TPrinter pdf(std::make_unique<TPdfPrinterBackend>(path, QStringLiteral("PDF"), 150));
    if (!pdf.BeginDoc())
        return false;
    QImage noise(300, 300, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run, so the file size does not vary between runs.
    // The generator relies on unsigned arithmetic wrapping at 32 bits.
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1103515245u + 12345u;
            // The shift drops the lowest eight bits, which repeat after short periods in this kind
            // of generator and would make the noise easier to compress.
            noise.setPixel(x, y, state >> 8);
        }
    for (int page = 0; page < 2; ++page) {
        // BeginDoc already opened the first page, so NewPage is called only before the second.
        // Running out of space may show up here or not until EndDoc; either way the function
        // answers false.
        if (page > 0 && !pdf.NewPage())
            return false;
        // The image holds 300 x 300 x 3 = 270,000 bytes of colour before compression, far more
        // than the 32,768 and 65,536 bytes the failure tests allow. Changing its size has to keep
        // that distance.
        pdf.Canvas().DrawImage(TRect(0, 0, 600, 600), noise, TRect(0, 0, 300, 300));
    }
    return pdf.EndDoc();
}

/// The old file and nothing else in the folder: no temporary file is left behind.
void ExpectOnlyTheOldFile(const QString& folder, const QString& path, const QByteArray& old)
{
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

// Compared byte for byte after each failed printout; it is much smaller than the limits below, so
// writing it succeeds by itself.
const QByteArray kOldPdf("%PDF-1.4 the old printout\n%%EOF\n");

TEST(PdfPrinterFailures, AFileSizeLimitLeavesTheOldFileAndFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    ASSERT_TRUE(WriteFile(path, kOldPdf));
    // The limit applies to a child process, so this process can still write the full file further
    // down. The expected 0 is the false from PrintNoisePdf, which means the printer noticed the
    // failed write and reported it.
    EXPECT_EQ(RunInChild(ChildLimit::FileSize, 32 * 1024, [&] { return PrintNoisePdf(path); }), 0);
    ExpectOnlyTheOldFile(dir.path(), path, kOldPdf);

    // Without the limit the same printout is written whole.
    ASSERT_TRUE(PrintNoisePdf(path));
    const QByteArray written = ReadFile(path);
    // Proves that the limit above was really too small for this printout; if the noise ever fitted
    // into 32 KB, the failure case would test nothing.
    EXPECT_GT(written.size(), 32 * 1024);
    EXPECT_TRUE(written.trimmed().endsWith("%%EOF"));
}

TEST(PdfPrinterFailures, AFullDiskLeavesTheOldFileAndFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    // The checks are made inside the callback, where the small disk is in place, and come back as
    // one number: 1 when everything held, -2 when such a disk cannot be set up here.
    const int result = RunOnSmallDisk(dir.path(), 64 * 1024, [&] {
        // On the small disk: the old printout, then a new one that does not fit beside it.
        if (!WriteFile(path, kOldPdf) || PrintNoisePdf(path))
            return false;
        return ReadFile(path) == kOldPdf && QDir(dir.path()).entryList(QDir::Files).size() == 1;
    });
    if (result == -2)
        GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(result, 1);
}

TEST(PdfPrinterFailures, AnAbortedDocumentLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    ASSERT_TRUE(WriteFile(path, kOldPdf));
    TPrinter pdf(std::make_unique<TPdfPrinterBackend>(path));
    ASSERT_TRUE(pdf.BeginDoc());
    pdf.Canvas().FillRect(TRect(0, 0, 10, 10));
    // Something was already painted when the document is given up, so this shows that an
    // unfinished printout does not replace the file at the target path.
    pdf.Abort();
    ExpectOnlyTheOldFile(dir.path(), path, kOldPdf);
}

TEST(PdfPrinterFailures, NoFileNoDocument)
{
    TPrinter pdf(std::make_unique<TPdfPrinterBackend>(QString()));
    // Without a file name the printer is still listed and can be asked about; only starting a
    // document fails.
    EXPECT_EQ(pdf.Printers(), QStringList{QStringLiteral("PDF")});
    EXPECT_FALSE(pdf.BeginDoc());
    EXPECT_FALSE(pdf.LastError().isEmpty());

    // A missing folder is reported by BeginDoc already, before any page is painted, and the
    // printer is not left in the printing state.
    TPrinter unwritable(std::make_unique<TPdfPrinterBackend>(QStringLiteral("/no/such/folder/out.pdf")));
    EXPECT_FALSE(unwritable.BeginDoc());
    EXPECT_FALSE(unwritable.Printing());
}
