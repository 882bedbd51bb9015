// Overlay pictures from workbooks through LibreOffice: the used range of the active sheet as the
// program prints it, the failures the person is told about, and the bounds of a large sheet.
// Each test starts the program at most once; where it is not installed they skip.

#include "print/dlgganttprintpreview_pagesetupdlg_import.h"
#include "print/ganttspreadsheetimporter.h"

#include "pagesetuptestsupport.h"
#include "workbooktestsupport.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include "platform/dialogs.h"
#include "platform/outsideprogram.h"
#include "platform/picture.h"
#include "foundation/ganttuicomps.h"
#include "print/ganttprintpreview.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vantrel;
using namespace vantrel::test;

namespace {

constexpr double kPixelsPerMM = 96.0 / 25.4;
// Pixels next to a cell edge that its frame line may cover.
constexpr int kFrame = 5;
// How far the ink of a printed word may be from Qt's drawing of it (each places its glyphs a
// little differently); a digit more or less is 8 pixels.
constexpr int kTextSlack = 5;

/// Skips the test where LibreOffice Calc or the PDF converter is missing.
#define REQUIRE_SPREADSHEET_PROGRAM()                                                                           \
    do {                                                                                                        \
        const TSpreadsheetPrograms programs;                                                                    \
        if (FindOutsideProgram(programs.Office).isEmpty() || FindOutsideProgram(programs.PdfToSvg).isEmpty())   \
            GTEST_SKIP() << "LibreOffice Calc or pdftocairo is not installed here (scripts/setup installs "     \
                            "libreoffice-calc-nogui and poppler-utils)";                                       \
    } while (false)

/// The installed programs with room for a slow test machine: a start of the office program takes
/// seconds alone and many times that when every core is busy.
std::unique_ptr<TSpreadsheetImporter> PatientImporter()
{
    TSpreadsheetPrograms programs;
    programs.TimeLimitMs = 300000;
    return std::make_unique<TLibreOfficeSpreadsheetImporter>(programs);
}

/// A test that runs the installed spreadsheet program (once at most).
class SpreadsheetProgram : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_SPREADSHEET_PROGRAM(); }
    SpreadsheetImporterScope Importer{PatientImporter()};
};

/// The first sheet holds one cell; the second, active one the range B3:C5: a framed table of two
/// columns 30 and 15 characters wide and three rows of 20 pt, a yellow number "0.00"-formatted in
/// C4, and the last row merged across both columns.
TestWorkbook PlanWorkbook()
{
    TestWorkbook workbook;
    workbook.AddSheet(QStringLiteral("Erstes"), QStringLiteral("<sheetData>%1</sheetData>")
                                                     .arg(SheetRow(1, TextCell(QStringLiteral("A1"), QStringLiteral("Erstes Blatt")))));
    const QString rows = SheetRow(3, TextCell(QStringLiteral("B3"), QStringLiteral("Aufgabe"), csFramed)
                                         + TextCell(QStringLiteral("C3"), QStringLiteral("Tage"), csFramed),
                                  20)
                         + SheetRow(4, TextCell(QStringLiteral("B4"), QStringLiteral("Planung"), csFramed)
                                           + NumberCell(QStringLiteral("C4"), 3.5, csFramedYellow),
                                    20)
                         + SheetRow(5, TextCell(QStringLiteral("B5"), QStringLiteral("Zusammen"), csFramed)
                                           + StyledCell(QStringLiteral("C5"), csFramed),
                                    20);
    workbook.AddSheet(QStringLiteral("Plan"),
                      QStringLiteral("<cols><col min=\"2\" max=\"2\" width=\"30\" customWidth=\"1\"/>"
                                     "<col min=\"3\" max=\"3\" width=\"15\" customWidth=\"1\"/></cols>"
                                     "<sheetData>%1</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B5:C5\"/></mergeCells>")
                          .arg(rows));
    workbook.SetActiveSheet(1);
    return workbook;
}

/// The picture as pixels over white, at its own size.
QImage PixelsOf(const TPicture& APicture)
{
    return APicture.Graphic() ? APicture.Graphic()->ToImage(clWhite) : QImage();
}

bool IsInk(const QImage& AImage, int x, int y)
{
    return qGray(AImage.pixel(x, y)) < 128;
}

/// How many pixels of the row (between the two x) are ink.
int InkInRow(const QImage& AImage, int y, int x0, int x1)
{
    int count = 0;
    for (int x = x0; x < x1; ++x)
        count += IsInk(AImage, x, y) ? 1 : 0;
    return count;
}

/// The first and last column holding ink inside the rectangle; (-1, -1) when none does.
std::pair<int, int> InkColumns(const QImage& AImage, const TRect& AArea)
{
    int first = -1;
    int last = -1;
    for (int x = AArea.Left; x < AArea.Right; ++x)
        for (int y = AArea.Top; y < AArea.Bottom; ++y)
            if (IsInk(AImage, x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

/// The rows (from the top) where a frame line runs across the whole picture.
std::vector<int> FrameRows(const QImage& AImage)
{
    std::vector<int> rows;
    for (int y = 0; y < AImage.height(); ++y)
        if (InkInRow(AImage, y, 0, AImage.width()) >= AImage.width() * 9 / 10)
            rows.push_back(y);
    return rows;
}

/// The workbook's font, Liberation Sans 11 pt, at 96 dpi.
QFont WorkbookFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(11);
    return font;
}

/// How wide the ink of the text is when Qt draws it in the workbook's font.
int TextInkWidth(const QString& AText)
{
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(WorkbookFont());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 30), AText);
    }
    const auto [first, last] = InkColumns(image, TRect(0, 0, image.width(), image.height()));
    return first < 0 ? 0 : last - first + 1;
}

/// Yellow as an antialiasing renderer leaves it.
int YellowPixels(const QImage& AImage, const TRect& AArea)
{
    int count = 0;
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
        for (int x = AArea.Left; x < AArea.Right; ++x) {
            const QRgb p = AImage.pixel(x, y);
            count += qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) < 16 ? 1 : 0;
        }
    return count;
}

/// TMPDIR pointed at a folder of the test's own for its lifetime, so that the test sees every
/// temporary file the import leaves.
class TemporaryFolderScope {
public:
    explicit TemporaryFolderScope(const QString& AFolder) : FPrevious(qgetenv("TMPDIR")) { qputenv("TMPDIR", AFolder.toLocal8Bit()); }
    ~TemporaryFolderScope()
    {
        if (FPrevious.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", FPrevious);
    }

private:
    QByteArray FPrevious;
};

QStringList FolderEntries(const QString& AFolder)
{
    return QDir(AFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

/// Expects the import to fail with the message for the reason and to add nothing.
void ExpectFailedImport(const QString& APath, const QString& AReason)
{
    TOverlayImages images;
    TScriptedMessages messages({mrOk});
    EXPECT_EQ(AddOverlayImage(images, APath), nullptr);
    EXPECT_EQ(images.Count(), 0);
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("Beim Starten von Excel trat ein Fehler auf: \"") + AReason
                                               + QStringLiteral("\" \nExcel wird auf Ihrem System benötigt."));
}

} // namespace

// ---- the used range of the active sheet ----

TEST_F(SpreadsheetProgram, TheActiveSheetsUsedRangeIsDrawnAsPrintedAtItsSize)
{
    QTemporaryDir dir;
    const QString path = PlanWorkbook().Save(dir.path(), QStringLiteral("Plan.xlsx"));
    TemporaryFolderScope temporary(dir.path());
    TPicture picture;
    ASSERT_TRUE(ImportFromExcel(path, picture));
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("Plan.xlsx")}) << "the import leaves no file behind";

    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->FormatName(), QStringLiteral("SVG")) << "a scalable picture";
    // Three rows of 20 pt are 21.2 mm; the columns of 30 and 15 characters are about as wide as
    // that many digits of the workbook's font (97 mm; the program and Qt round a digit apart).
    EXPECT_NEAR(picture.Height() / kPixelsPerMM, 3 * 20 * 25.4 / 72, 0.5);
    const double digitMM = QFontMetricsF(WorkbookFont()).horizontalAdvance(QLatin1Char('0')) / kPixelsPerMM;
    EXPECT_NEAR(picture.Width() / kPixelsPerMM, 45 * digitMM, 3.0);

    const QImage image = PixelsOf(picture);
    SaveImageOnFailure guard(image, QStringLiteral("spreadsheet-plan"));
    const int rowHeight = image.height() / 3;
    // The frames of the three rows: four lines across, one at each row edge.
    const std::vector<int> frames = FrameRows(image);
    ASSERT_FALSE(frames.empty());
    for (int edge = 0; edge <= 3; ++edge)
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](int y) { return std::abs(y - edge * rowHeight) <= 2; }))
            << "no frame line at the edge of row " << edge;

    // The line between the columns runs through the first two rows but not the merged third.
    const int right = image.width() - kFrame;
    const auto [inkLeft, inkRight] = InkColumns(image, TRect(image.width() / 2, rowHeight / 2, right, rowHeight / 2 + 1));
    ASSERT_GT(inkLeft, 0) << "no line between the columns";
    const int between = inkLeft;
    EXPECT_NEAR(between / double(image.width()), 30.0 / 45.0, 0.03);
    EXPECT_TRUE(IsInk(image, between, rowHeight + rowHeight / 2));
    EXPECT_EQ(InkInRow(image, 2 * rowHeight + rowHeight / 2, between - 3, between + 4), 0) << "the last row is merged";

    // The texts, each in its cell: left-aligned words, the number right-aligned as "3.50", on yellow.
    const auto textColumns = [&](int AColumnLeft, int AColumnRight, int ARow) {
        return InkColumns(image, TRect(AColumnLeft + kFrame, ARow * rowHeight + kFrame, AColumnRight - kFrame,
                                       (ARow + 1) * rowHeight - kFrame));
    };
    struct Expected {
        const char* text;
        int left, right, row;
    };
    for (const Expected& e : {Expected{"Aufgabe", 0, between, 0}, Expected{"Tage", between, image.width(), 0},
                              Expected{"Planung", 0, between, 1}, Expected{"Zusammen", 0, image.width(), 2}}) {
        const auto [first, last] = textColumns(e.left, e.right, e.row);
        ASSERT_GE(first, 0) << e.text << " is missing";
        EXPECT_LT(first - e.left, 10) << e.text << " starts at its cell's left edge";
        EXPECT_NEAR(last - first + 1, TextInkWidth(QString::fromLatin1(e.text)), kTextSlack) << e.text;
    }
    const auto [numberFirst, numberLast] = textColumns(between, image.width(), 1);
    ASSERT_GE(numberFirst, 0) << "the number is missing";
    EXPECT_GT(numberLast, right - 10) << "a number is right-aligned";
    EXPECT_NEAR(numberLast - numberFirst + 1, TextInkWidth(QStringLiteral("3.50")), kTextSlack) << "the cell's number format";
    EXPECT_GT(YellowPixels(image, TRect(between + kFrame, rowHeight + kFrame, numberFirst - 2, 2 * rowHeight - kFrame)), 500)
        << "the cell's fill";
    EXPECT_EQ(YellowPixels(image, TRect(0, 0, between - 2, image.height())), 0);
}

TEST_F(SpreadsheetProgram, AnEmptyActiveSheetAddsNothingAndSaysNothing)
{
    QTemporaryDir dir;
    TestWorkbook workbook;
    workbook.AddSheet(QStringLiteral("Daten"), QStringLiteral("<sheetData>%1</sheetData>")
                                                    .arg(SheetRow(2, TextCell(QStringLiteral("B2"), QStringLiteral("voll")))));
    workbook.AddSheet(QStringLiteral("Leer"), QStringLiteral("<sheetData/>")).SetActiveSheet(1);
    TOverlayImages images;
    TScriptedMessages messages;
    EXPECT_EQ(AddOverlayImage(images, workbook.Save(dir.path(), QStringLiteral("Leer.xlsx"))), nullptr);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_TRUE(messages.Requests().empty());
}

TEST_F(SpreadsheetProgram, ALargeSheetIsCutToTheLargestOverlay)
{
    // 10,000 rows of 50 numbers: about 1.1 m wide and 45 m long as printed.
    QString rows;
    rows.reserve(10000 * 50 * 24);
    for (int r = 1; r <= 10000; ++r) {
        QString cells;
        for (int c = 0; c < 50; ++c) {
            const QString column = c < 26 ? QString(QChar(u'A' + c)) : QStringLiteral("A") + QChar(u'A' + c - 26);
            cells += QStringLiteral("<c r=\"%1%2\"><v>%3</v></c>").arg(column).arg(r).arg(r * 100 + c);
        }
        rows += SheetRow(r, cells);
    }
    QTemporaryDir dir;
    TestWorkbook workbook;
    workbook.AddSheet(QStringLiteral("Zahlen"), QStringLiteral("<sheetData>%1</sheetData>").arg(rows));
    const QString path = workbook.Save(dir.path(), QStringLiteral("Gross.xlsx"));
    TPicture picture;
    ASSERT_TRUE(ImportFromExcel(path, picture));
    const double widthMM = picture.Width() / kPixelsPerMM;
    const double heightMM = picture.Height() / kPixelsPerMM;
    EXPECT_LE(widthMM, OverlayImportMaxMM + 0.5);
    EXPECT_LE(heightMM, OverlayImportMaxMM + 0.5);
    // As many whole columns and rows as fit: less than one column or row short of the bound.
    EXPECT_GT(widthMM, OverlayImportMaxMM - 25);
    EXPECT_GT(heightMM, OverlayImportMaxMM - 6);
}

// ---- failures ----

TEST(SpreadsheetImport, AMissingProgramIsReportedAndAddsNothing)
{
    QTemporaryDir dir;
    TSpreadsheetPrograms programs;
    programs.Office = dir.filePath(QStringLiteral("keinoffice/soffice"));
    SpreadsheetImporterScope scope(std::make_unique<TLibreOfficeSpreadsheetImporter>(programs));
    ExpectFailedImport(PlanWorkbook().Save(dir.path(), QStringLiteral("Plan.xlsx")),
                       QStringLiteral("Das Programm %1 wurde nicht gefunden.").arg(programs.Office));
}

TEST(SpreadsheetImport, AMissingWorkbookIsReportedWithoutStartingTheProgram)
{
    SpreadsheetImporterScope scope(std::make_unique<TLibreOfficeSpreadsheetImporter>());
    QTemporaryDir dir;
    ExpectFailedImport(dir.filePath(QStringLiteral("Fehlt.xlsx")), QStringLiteral("Die Datei Fehlt.xlsx kann nicht gelesen werden."));
}

/// A stand-in for the program that never ends, and has started a child that would not end either.
TEST(SpreadsheetImport, AProgramThatTakesTooLongIsEndedWithEverythingItStarted)
{
    QTemporaryDir dir;
    const QString childPid = dir.filePath(QStringLiteral("child.pid"));
    const QString stall = dir.filePath(QStringLiteral("stall"));
    {
        QFile script(stall);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nsleep 120 &\necho $! > '%1'\nwait\n").arg(childPid).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TSpreadsheetPrograms programs;
    programs.Office = stall;
    programs.PdfToSvg = QStringLiteral("sh");
    programs.TimeLimitMs = 1000;
    SpreadsheetImporterScope scope(std::make_unique<TLibreOfficeSpreadsheetImporter>(programs));
    QTemporaryDir temporary;
    const QString path = PlanWorkbook().Save(dir.path(), QStringLiteral("Plan.xlsx"));
    {
        TemporaryFolderScope folder(temporary.path());
        ExpectFailedImport(path, QStringLiteral("%1 wurde nach 1 s beendet, bevor es die Arbeitsmappe verarbeitet hatte.").arg(stall));
    }
    EXPECT_TRUE(FolderEntries(temporary.path()).isEmpty()) << "the import's folder is removed";
    QFile pidFile(childPid);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const QByteArray pid = pidFile.readAll().trimmed();
    // Gone, or ended and waiting to be collected by the system.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    const bool running = stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
    EXPECT_FALSE(running) << "the child " << pid.toStdString() << " still runs";
}

struct UnopenableCase {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    const char* reason;
};

class SpreadsheetUnopenable : public SpreadsheetProgram, public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(SpreadsheetUnopenable, IsReportedAndAddsNothing)
{
    const UnopenableCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(c.fileName));
    WriteFile(path, c.bytes);
    ExpectFailedImport(path, QString::fromUtf8(c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    SpreadsheetImport, SpreadsheetUnopenable,
    ::testing::Values(
        UnopenableCase{"CorruptZip", "Kaputt.xlsx", StoredZip({{QStringLiteral("xl/workbook.xml"), QByteArrayLiteral("<workbook")}}).left(60),
                       "Die Datei Kaputt.xlsx kann nicht geöffnet werden: sie ist beschädigt, geschützt oder keine Arbeitsmappe."},
        UnopenableCase{"PlainText", "Notiz.xls", QByteArrayLiteral("Nur eine Notiz;\nkeine Tabelle\n"),
                       "Die Datei Notiz.xls ist keine Arbeitsmappe."}),
    [](const ::testing::TestParamInfo<UnopenableCase>& info) { return std::string(info.param.name); });

// ---- the page setup dialog ----

/// The page setup bench with the installed spreadsheet program.
class SpreadsheetPageSetup : public PageSetupBench {
protected:
    void SetUp() override { REQUIRE_SPREADSHEET_PROGRAM(); }
    SpreadsheetImporterScope Importer{PatientImporter()};
};

TEST_F(SpreadsheetPageSetup, AddingAWorkbookMakesItsUsedRangeTheCurrentOverlay)
{
    Open();
    TScriptedOpenFiles files({PlanWorkbook().Save(Files.path(), QStringLiteral("Plan.xlsx"))});
    ASSERT_TRUE(Dialog->bnOverlayImageAdd->OnClick);
    Dialog->bnOverlayImageAdd->OnClick(nullptr);
    ASSERT_EQ(Dialog->OverlayImagesLocal()->Count(), 1);
    const TOverlayImageEntity* item = Dialog->OverlayImagesLocal()->Items(0);
    EXPECT_EQ(item->Caption(), QStringLiteral("Plan.xlsx"));
    EXPECT_EQ(item->Picture().Graphic()->FormatName(), QStringLiteral("SVG"));
    EXPECT_EQ(item->WidthMM(), 30);
    EXPECT_EQ(item->HeightMM(), 7) << "30 mm x 21.2 / 97";
    EXPECT_EQ(Dialog->CurImgID, 0);
    EXPECT_EQ(Dialog->lbOverlayImages->item(0)->text(), QStringLiteral("Plan.xlsx"));
    EXPECT_FALSE(Dialog->prOverlayImagePreview->pixmap().isNull());
}
