// The demo's PDF mode, run as a user runs it: the built program prints the plan into a PDF file
// with no display and no printer queue and writes the number of pages; the PDF tools read the
// file back and render its pages, which show the title band at the top and the sample plan's
// task bars in its rows, placed by their dates.

#include "common/testsupport.h"
#include "pdftools.h"

#include "mainwindow.h"
#include "printsettings.h"

#include "control/orbelle.h"
#include "model/ganttbasebars.h"
#include "model/ganttrows.h"
#include "platform/color.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;
using demo::test::PdfInfoPages;
using demo::test::ProgramRun;
using demo::test::RunProgram;

namespace {

/// The pages of the sample plan on A4 landscape, fitted to one page wide.
constexpr int kSamplePlanPages = 2;
/// The pages of a generated plan of a thousand tasks (1,100 rows with their work packages): one
/// page wide in months, with rows at least 3 mm apart.
constexpr int kThousandTasksPages = 27;

/// A file of this test in the test output folder (CTest runs the tests side by side).
QString OutputFile(const QString& ASuffix)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("demo-%1-%2%3")
                             .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()), ASuffix)
                             .replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(TestOutputDir()).filePath(name);
}

/// Runs the demo in its PDF mode into the file.
ProgramRun PrintDemo(const QString& AFile, const QStringList& AOptions = {}, const QStringList& AEnvironment = {})
{
    QFile::remove(AFile);
    return RunProgram(
        QStringLiteral(VANTREL_DEMO_EXECUTABLE), QStringList { QStringLiteral("--print-pdf"), AFile } + AOptions, AEnvironment);
}

/// The number the demo wrote to standard output; nothing when it wrote something else.
std::optional<int> ReportedPages(const ProgramRun& ARun)
{
    bool ok = false;
    const int pages = ARun.out.trimmed().toInt(&ok);
    return ok ? std::optional<int>(pages) : std::nullopt;
}

constexpr int kDpi = 150;

int MMToPx(double AMM)
{
    return static_cast<int>(std::lround(AMM * kDpi / 25.4));
}

/// One page of the file as pdftoppm renders it at kDpi.
QImage RenderPage(const QString& AFile, int APage)
{
    const QString stem = AFile + QStringLiteral("-page%1").arg(APage);
    const ProgramRun render = RunProgram(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"), QString::number(APage),
            QStringLiteral("-l"), QString::number(APage), QStringLiteral("-singlefile"), AFile, stem });
    if (render.exitCode != 0) {
        ADD_FAILURE() << "pdftoppm failed (scripts/setup installs poppler-utils): " << render.err.toStdString();
        return {};
    }
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb APixel, TColor AColor, int ATolerance)
{
    const QColor c = ToQColor(ColorToRGB(AColor));
    return std::abs(qRed(APixel) - c.red()) <= ATolerance && std::abs(qGreen(APixel) - c.green()) <= ATolerance
        && std::abs(qBlue(APixel) - c.blue()) <= ATolerance;
}

/// The part of landscape A4 the chart is printed in: inside the side margins, between the title
/// band and the bottom margin.
QRect ChartArea()
{
    const int left = MMToPx(demo::kSideMarginMM);
    const int top = MMToPx(demo::kTitleTopMM + demo::kTitleBandMM);
    return QRect(QPoint(left, top), QPoint(MMToPx(297 - demo::kSideMarginMM) - 1, MMToPx(210 - demo::kBottomMarginMM) - 1));
}

/// A task bar as the page shows it: the rows of pixels its fill covers and its left edge.
struct PrintedBar {
    int top = 0;
    int bottom = 0;
    int left = 0;
};

/// The task bars on a page, top to bottom: runs of the bar's fill at least a few pixels long,
/// joined across the few pixel rows where the progress strip or a grid line interrupts them.
/// Each row of the plan has at most one task bar, and rows are further apart than that.
std::vector<PrintedBar> FindTaskBars(const QImage& APage, TColor AFill)
{
    const int minRun = 4;
    const int maxGap = MMToPx(1.0);
    const QRect area = ChartArea();
    std::vector<PrintedBar> bars;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(APage.constScanLine(y));
        int left = -1;
        for (int x = area.left(), run = 0; x <= area.right(); ++x) {
            run = Near(line[x], AFill, 12) ? run + 1 : 0;
            if (run == minRun) {
                left = x - minRun + 1;
                break;
            }
        }
        if (left < 0)
            continue;
        if (!bars.empty() && y - bars.back().bottom <= maxGap) {
            bars.back().bottom = y;
            bars.back().left = std::min(bars.back().left, left);
        } else {
            bars.push_back({ y, y, left });
        }
    }
    return bars;
}

/// The file's text as pdftotext lays it out, line by line.
QStringList PdfLines(const QString& AFile)
{
    const ProgramRun text = RunProgram(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), AFile, QStringLiteral("-") });
    if (text.exitCode != 0)
        ADD_FAILURE() << "pdftotext failed (scripts/setup installs poppler-utils): " << text.err.toStdString();
    return text.out.split(QLatin1Char('\n'));
}

class DemoPrintPdf : public ::testing::Test {
protected:
    static int TitleBandPixels(const QImage& APage)
    {
        // Along the middle of the band, left of the stamp at the right end.
        const int y = MMToPx(demo::kTitleTopMM + demo::kTitleBandMM / 2.0);
        int band = 0;
        for (int x = MMToPx(demo::kSideMarginMM + 1); x < MMToPx(200); ++x)
            band += Near(APage.pixel(x, y), demo::kTitleBandColor, 4) ? 1 : 0;
        return band;
    }
};

// The count the program reports is the count of pages in its file, and the count the sample
// plan has always printed on.
TEST_F(DemoPrintPdf, ReportsThePagesOfTheFileItWrote)
{
    const QString file = OutputFile(QStringLiteral(".pdf"));
    const ProgramRun run = PrintDemo(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::optional<int> reported = ReportedPages(run);
    ASSERT_TRUE(reported) << "standard output: " << run.out.toStdString();
    EXPECT_EQ(PdfInfoPages(file), *reported);
    EXPECT_EQ(*reported, kSamplePlanPages);
}

TEST_F(DemoPrintPdf, AThousandTasksPrintOnTheirPinnedPageCount)
{
    const QString file = OutputFile(QStringLiteral(".pdf"));
    const ProgramRun run = PrintDemo(file, { QStringLiteral("--rows"), QStringLiteral("1000") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::optional<int> reported = ReportedPages(run);
    ASSERT_TRUE(reported) << "standard output: " << run.out.toStdString();
    EXPECT_EQ(PdfInfoPages(file), *reported);
    EXPECT_EQ(*reported, kThousandTasksPages);
}

// Every page starts with the title band across the top, white paper above it.
TEST_F(DemoPrintPdf, TitleBandAtTheTopOfEveryPage)
{
    const QString file = OutputFile(QStringLiteral(".pdf"));
    const ProgramRun run = PrintDemo(file, { QStringLiteral("--english") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (int page = 1; page <= kSamplePlanPages; ++page) {
        const QImage image = RenderPage(file, page);
        ASSERT_FALSE(image.isNull());
        const SaveImageOnFailure keep(image, QStringLiteral("demo-pdf-title-page%1").arg(page));
        // The title's letters cover part of the band; most of it shows its fill.
        const int width = MMToPx(200) - MMToPx(demo::kSideMarginMM + 1);
        EXPECT_GT(TitleBandPixels(image), width / 2) << "page " << page;
        EXPECT_TRUE(Near(image.pixel(MMToPx(100), MMToPx(demo::kTitleTopMM / 2.0)), clWhite, 2)) << "page " << page;
        EXPECT_TRUE(Near(image.pixel(MMToPx(demo::kSideMarginMM / 2.0), MMToPx(demo::kTitleTopMM + 2)), clWhite, 2))
            << "page " << page;
    }
}

// Every task bar and milestone of the sample plan is printed once, in the order of its rows
// (both take the task colour), and each task bar at the place its dates give on the time axis:
// printed one page wide, the left edges lie on one line over the start dates on every page.
TEST_F(DemoPrintPdf, TaskBarsWhereTheSamplePlacesThem)
{
    const QString file = OutputFile(QStringLiteral(".pdf"));
    const ProgramRun run = PrintDemo(file);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // A bar of a single day is narrower on paper than the few pixels a run needs.
    const double kShortestFoundDays = 2;
    demo::MainWindow window(demo::DemoOptions {});
    const TGanttBaseBar* first = nullptr;
    std::vector<const TGanttBaseBar*> planned;
    for (const TGanttRow* row : window.Chart()->AbsoluteRows()) {
        for (const TGanttBaseBar* bar : row->Bars()) {
            if (bar->BarType() == btTaskBar && !first)
                first = bar;
            const bool wide = bar->BarType() == btTaskBar && bar->GetEndDate() - bar->StartDate() >= kShortestFoundDays;
            if (wide || bar->BarType() == btMileStoneBar)
                planned.push_back(bar);
        }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_GE(planned.size(), 20u);
    const TColor fill = first->Color();
    for (const TGanttBaseBar* bar : planned)
        ASSERT_EQ(bar->Color(), fill) << "the sample's task bars and milestones share one colour";

    std::vector<PrintedBar> printed;
    std::vector<size_t> firstOfPage;
    std::vector<QImage> pages;
    for (int page = 1; page <= kSamplePlanPages; ++page) {
        pages.push_back(RenderPage(file, page));
        ASSERT_FALSE(pages.back().isNull());
        firstOfPage.push_back(printed.size());
        const std::vector<PrintedBar> found = FindTaskBars(pages.back(), fill);
        EXPECT_FALSE(found.empty()) << "no task bar on page " << page;
        printed.insert(printed.end(), found.begin(), found.end());
    }
    const SaveImageOnFailure keep(pages.front(), QStringLiteral("demo-pdf-bars-page1"));
    ASSERT_EQ(printed.size(), planned.size());

    // The time axis: the line through the first and the last task bar's left edge over their
    // start dates. Each task bar's left edge lies on it within the printer's rounding.
    std::vector<size_t> tasks;
    for (size_t i = 0; i < planned.size(); ++i) {
        if (planned[i]->BarType() == btTaskBar)
            tasks.push_back(i);
    }
    const size_t a = tasks.front();
    const size_t b = tasks.back();
    const double d0 = planned[a]->StartDate();
    ASSERT_GT(planned[b]->StartDate(), d0);
    const double pxPerDay = (printed[b].left - printed[a].left) / (planned[b]->StartDate() - d0);
    EXPECT_GT(pxPerDay, 1.0) << "the bars do not move right with their dates";
    for (const size_t i : tasks) {
        const double expected = printed[a].left + (planned[i]->StartDate() - d0) * pxPerDay;
        EXPECT_NEAR(printed[i].left, expected, 3.0) << "task bar of row " << planned[i]->Row()->GetNumber().toStdString();
    }
    // Down each page in the order of the rows, each bar in a row of its own.
    for (size_t i = 1; i < printed.size(); ++i) {
        if (std::find(firstOfPage.begin(), firstOfPage.end(), i) == firstOfPage.end())
            EXPECT_GT(printed[i].top, printed[i - 1].bottom) << "bar of row " << planned[i]->Row()->GetNumber().toStdString();
    }
    // The chart's table comes first: no bar starts in the left third of the page.
    const auto leftmost = std::min_element(
        printed.begin(), printed.end(), [](const PrintedBar& x, const PrintedBar& y) { return x.left < y.left; });
    EXPECT_GT(leftmost->left, MMToPx(297 / 3.0));
}

// A file that cannot be written is reported, not counted as printed.
TEST_F(DemoPrintPdf, FailsWithAMessageWhenTheFileCannotBeWritten)
{
    const QString file = QDir(TestOutputDir()).filePath(QStringLiteral("no-such-folder/plan.pdf"));
    const ProgramRun run = PrintDemo(file);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(ReportedPages(run) == std::nullopt) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(file)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

// The PDF mode reads and writes no print profile: the per-user data folder stays as it was.
TEST_F(DemoPrintPdf, LeavesThePrintProfilesAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = OutputFile(QStringLiteral(".pdf"));
    const ProgramRun run = PrintDemo(file, {}, { QStringLiteral("XDG_DATA_HOME=") + home.path() });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
}

} // namespace

// A cell that shows one line on screen prints one line: the page measures its texts as the
// screen does, so a cell fitted to its text on screen is wide enough on paper too.
TEST_F(DemoPrintPdf, CellsPrintOnTheOneLineTheyShowOnScreen)
{
    const QString file = OutputFile(QStringLiteral(".pdf"));
    const ProgramRun run = PrintDemo(file, { QStringLiteral("--english") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = PdfLines(file).join(QLatin1Char('\n'));
    for (const char* cell : { "Hannah Vogel", "Price point below 199 EUR", "20 households, two regions",
                              "PID with learning schedule", "External penetration test" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(cell))) << cell << " printed on one line";
}

// "[PageFromPages]" of the footer reads in the plan's language.
TEST_F(DemoPrintPdf, PageOfPagesInThePlansLanguage)
{
    for (const bool english : { false, true }) {
        const QString file = OutputFile(english ? QStringLiteral("-en.pdf") : QStringLiteral("-de.pdf"));
        const ProgramRun run = PrintDemo(file, english ? QStringList { QStringLiteral("--english") } : QStringList {});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const std::optional<int> pages = ReportedPages(run);
        ASSERT_TRUE(pages.has_value());
        const QString expected = QStringLiteral("1 %1 %2").arg(english ? QStringLiteral("of") : QStringLiteral("von")).arg(*pages);
        const QStringList lines = PdfLines(file);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& ALine) { return ALine.trimmed().endsWith(expected); }))
            << expected.toStdString();
    }
}

// ---- readable at any size ----

/// A word of a page as pdftotext places it, in points from the page's top left.
struct PdfWord {
    double left = 0;
    double top = 0;
    double right = 0;
    QString text;
};

/// The words of the file's first page.
std::vector<PdfWord> FirstPageWords(const QString& AFile)
{
    const ProgramRun run = RunProgram(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), AFile,
            QStringLiteral("-") });
    if (run.exitCode != 0)
        ADD_FAILURE() << "pdftotext failed: " << run.err.toStdString();
    static const QRegularExpression word(
        QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto match = word.globalMatch(run.out); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        words.push_back({ m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4) });
    }
    return words;
}

constexpr double kPointsPerMM = 72 / 25.4;

/// The smallest distance between the tops of two rows that follow each other, read from the row
/// numbers at the left edge below the title band; 0 without two such rows.
double SmallestRowPitchMM(const std::vector<PdfWord>& AWords)
{
    std::map<int, double> rowTops;
    for (const PdfWord& w : AWords) {
        bool number = false;
        const int row = w.text.toInt(&number);
        if (number && w.left < (demo::kSideMarginMM + 10) * kPointsPerMM
            && w.top > (demo::kTitleTopMM + demo::kTitleBandMM) * kPointsPerMM)
            rowTops.emplace(row, w.top);
    }
    double smallest = 0;
    for (auto it = rowTops.begin(); it != rowTops.end(); ++it) {
        const auto next = rowTops.find(it->first + 1);
        if (next != rowTops.end()) {
            const double pitch = (next->second - it->second) / kPointsPerMM;
            smallest = smallest == 0 ? pitch : std::min(smallest, pitch);
        }
    }
    return smallest;
}

/// The width of a unit of the time scale's lowest band: the usual distance between the labels
/// of that band, right of the table's last column caption.
double TimeUnitMM(const std::vector<PdfWord>& AWords, const QString& ALastCaption, double AFirstRowTop)
{
    double tableRight = 0;
    for (const PdfWord& w : AWords)
        if (w.text == ALastCaption && w.top < AFirstRowTop)
            tableRight = std::max(tableRight, w.right);
    double lowestBand = 0;
    for (const PdfWord& w : AWords)
        if (w.left > tableRight && w.top < AFirstRowTop - 1)
            lowestBand = std::max(lowestBand, w.top);
    std::vector<double> centres;
    for (const PdfWord& w : AWords)
        if (w.left > tableRight && std::abs(w.top - lowestBand) < 0.5)
            centres.push_back((w.left + w.right) / 2);
    std::sort(centres.begin(), centres.end());
    std::vector<double> gaps;
    for (size_t i = 1; i < centres.size(); ++i)
        gaps.push_back(centres[i] - centres[i - 1]);
    if (gaps.empty())
        return 0;
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2] / kPointsPerMM;
}

struct ReadableRow {
    int rows;  ///< 0: the sample plan
    const char* name;
};

class DemoPrintReadable : public DemoPrintPdf, public ::testing::WithParamInterface<ReadableRow> {};

// Whatever the plan's size, the printout keeps a row pitch and time units that can be read: it
// chooses its time scale and its pages across for them.
TEST_P(DemoPrintReadable, KeepsRowsAndTimeUnitsReadable)
{
    const QString file = OutputFile(QStringLiteral(".pdf"));
    QStringList options { QStringLiteral("--english") };
    if (GetParam().rows > 0)
        options << QStringLiteral("--rows") << QString::number(GetParam().rows);
    const ProgramRun run = PrintDemo(file, options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<PdfWord> words = FirstPageWords(file);
    ASSERT_FALSE(words.empty());
    const double pitch = SmallestRowPitchMM(words);
    EXPECT_GE(pitch, demo::kMinRowPitchMM - 0.05);
    // The first row's number: the highest number at the left edge below the title band.
    double firstRowTop = 1e9;
    for (const PdfWord& w : words) {
        bool number = false;
        w.text.toInt(&number);
        if (number && w.left < (demo::kSideMarginMM + 10) * kPointsPerMM
            && w.top > (demo::kTitleTopMM + demo::kTitleBandMM) * kPointsPerMM)
            firstRowTop = std::min(firstRowTop, w.top);
    }
    const double unit = TimeUnitMM(words, QStringLiteral("Note"), firstRowTop);
    EXPECT_GE(unit, demo::kMinTimeUnitMM - 0.05);
    const QImage page = RenderPage(file, 1);
    const SaveImageOnFailure keep(page, QStringLiteral("demo-pdf-readable"));
}

INSTANTIATE_TEST_SUITE_P(DemoPrintPdf, DemoPrintReadable,
                         ::testing::Values(ReadableRow { 0, "SamplePlan" }, ReadableRow { 1000, "AThousandTasks" },
                             ReadableRow { 10000, "TenThousandTasks" }),
                         NameOfRow());
