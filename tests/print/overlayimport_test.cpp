// Adding overlay pictures from files: picture files, legend files drawn into a scalable picture
// (also after the profile stored and read them), and spreadsheets through their importer.

#include "print/dlgganttprintpreview_pagesetupdlg_import.h"

#include "legendtestsupport.h"
#include "pagesetuptestsupport.h"
#include "printtestsupport.h"
#include "workbooktestsupport.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include "platform/dialogs.h"
#include "platform/picture.h"
#include "print/gantt20legendestruktur.h"
#include "print/ganttprintpreview.h"
#include "foundation/ganttuicomps.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QString kPlan = QStringLiteral("Plan");

/// A spreadsheet importer that hands out a fixed picture and records what it was asked for.
class FakeSpreadsheetImporter : public TSpreadsheetImporter {
public:
    // The list belongs to the test and must outlive the importer. The test hands the importer
    // itself away, so it reads the requests through its own list.
    explicit FakeSpreadsheetImporter(QStringList* AAsked) : FAsked(AAsked) {}
    // Succeeds without opening the file, so the path need not exist. The picture is one pixel
    // wide, which the tests use to recognise it.
    bool UsedRangePicture(const QString& AFileName, TPicture& APicture, QString& /*AError*/) override
    {
        FAsked->append(AFileName);
        APicture.Assign(PictureOf(TinyBmp(1, 2, 3)));
        return true;
    }

private:
    QStringList* FAsked;
};

// Builds a row from pairs of width and colour. An empty list gives a row that has a height but no
// cells, which is what the legend tests mean by an empty row.
TLegendRow LegendRow(int AHeight, std::vector<std::pair<int, TColor>> ACells, TRowAlignment AAlignment = TRowAlignment::raLeft)
{
    TLegendRow row;
    row.Height = AHeight;
    row.Alignment = AAlignment;
    for (const auto& [width, colour] : ACells) {
        TLegendCell cell;
        cell.Width = width;
        cell.Color = colour;
        row.Cells.push_back(std::move(cell));
    }
    return row;
}

/// Two empty rows, a right-aligned row of 60 + 40 px, an empty row of 10 px between, a row of
/// 80 px and an empty row at the end: the picture is 100 + 1 wide and 20 + 10 + 20 + 1 high.
QString WriteLegendFile(const QTemporaryDir& ADir, const QString& AName = QStringLiteral("legende.leg"))
{
    TLegendHandler legend;
    legend.Legende.LegendRow.push_back(LegendRow(20, {}));
    legend.Legende.LegendRow.push_back(LegendRow(30, {}));
    legend.Legende.LegendRow.push_back(LegendRow(20, {{60, clYellow}, {40, clAqua}}, TRowAlignment::raRight));
    legend.Legende.LegendRow.push_back(LegendRow(10, {}));
    legend.Legende.LegendRow.push_back(LegendRow(20, {{80, clRed}}, TRowAlignment::raCenter));
    legend.Legende.LegendRow.push_back(LegendRow(25, {}));
    // The focus mark and the right and centred alignments are things a finished overlay must not
    // show: PrepareLegendForOverlay is expected to leave rows left-aligned and unfocused.
    legend.Legende.LegendRow[2].Focused = true;
    const QString path = ADir.filePath(AName);
    QString error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a QString.
    EXPECT_TRUE(legend.SaveToIniFile(path, &error)) << error.toStdString();
    return path;
}

// Adds an overlay without a picture. The dialog tests call it before opening the dialog, so it
// takes index 0 and a newly added file would get index 1.
void AddOverlay(TPrintPreviewOptions& AOptions)
{
    TOverlayImageEntity* image = AOptions.OverlayImages()->Add();
    image->SetCaption(QStringLiteral("Bild 1"));
    image->SetWidthMM(20);
    image->SetHeightMM(10);
}

/// The picture as pixels over white.
QImage PixelsOf(const TPicture& APicture)
{
    // A picture without a graphic gives a null image instead of a null dereference.
    return APicture.Graphic() ? APicture.Graphic()->ToImage(clWhite) : QImage();
}

/// The drawn legend of WriteLegendFile: both filled rows start at the left edge, one pixel down.
void ExpectLegendDrawing(const TPicture& APicture)
{
    // The lines below dereference the graphic, so a missing one ends the helper here.
    ASSERT_NE(APicture.Graphic(), nullptr);
    EXPECT_EQ(APicture.Graphic()->FormatName(), QStringLiteral("SVG"));
    EXPECT_EQ(APicture.Width(), 101);
    EXPECT_EQ(APicture.Height(), 51);
    const QImage image = PixelsOf(APicture);
    SaveImageOnFailure guard(image, QStringLiteral("overlay-legend"));
    // The areas lie a few pixels inside the cells, so edge pixels do not decide the result. The
    // first filled row is 20 high and its cells meet at x = 60, so yellow is checked up to 57 and
    // aqua from 63.
    EXPECT_TRUE(AreaIs(image, TRect(3, 4, 57, 18), clYellow));
    EXPECT_TRUE(AreaIs(image, TRect(63, 4, 97, 18), clAqua));
    EXPECT_TRUE(AreaIs(image, TRect(3, 24, 97, 29), clWhite)) << "the empty row between keeps its height";
    EXPECT_TRUE(AreaIs(image, TRect(3, 34, 77, 48), clRed));
    // Shows that the centred row moved to the left edge. Centred in 100 pixels, the 80 pixel row
    // would run from 10 to 90 and colour part of this area, which starts at 83.
    EXPECT_TRUE(AreaIs(image, TRect(83, 34, 101, 51), clWhite));
}

} // namespace

// ---- the chooser ----

TEST(OverlayImport, TheChooserOffersTheImportableFilesInQtsForm)
{
    // The lists are compared entry by entry, so the order, the exact wording and the combined
    // first entry all count.
    const QStringList expected = {
        QStringLiteral("Alle Dateien (*.bmp *.jpg *.jpeg *.png *.xls *.xlsx *.leg)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("JPEG-Grafikdatei (*.jpg)"),
        QStringLiteral("JPEG-Grafikdatei (*.jpeg)"),
        QStringLiteral("Portable Network Graphis (*.png)"),
        QStringLiteral("Excel-Dateien (*.xls *.xlsx)"),
        QStringLiteral("Legenden-Datei (*.leg)"),
    };
    EXPECT_EQ(QtNameFilters(OverlayImageAddFilter()), expected);
}

TEST(OverlayImport, ACancelledChooserAddsNothing)
{
    TOverlayImages images;
    // The null string is the scripted answer that stands for a cancelled chooser.
    TScriptedOpenFiles files({QString()});
    EXPECT_EQ(AddOverlayImageFromFile(images), nullptr);
    // Has to be an ASSERT, since the next lines read request 0.
    ASSERT_EQ(files.Requests().size(), 1u);
    EXPECT_EQ(files.Requests()[0].Title, QStringLiteral("Hinzufügen"));
    EXPECT_EQ(files.Requests()[0].DefaultExt, QStringLiteral("*.bmp;*.jpg;*.jpeg;*.png"));
    EXPECT_EQ(files.Requests()[0].Filter, OverlayImageAddFilter());
    EXPECT_EQ(images.Count(), 0);
}

// ---- picture files ----

struct PictureFileCase {
    // Becomes the suffix of the gtest name, so it must be unique in the list and consist of
    // letters, digits or underscores.
    const char* name;
    const char* fileName;
    int width;
    int height;
    // Expected result of 30 x height / width, rounded to whole millimetres and at least 1. For 300
    // x 150 pixels that is 15.
    int heightMM;
};

class OverlayPictureFile : public ::testing::TestWithParam<PictureFileCase> {};

TEST_P(OverlayPictureFile, IsAdded30MillimetresWideAndAsHighAsItsAspect)
{
    const PictureFileCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = PictureFile(dir, QString::fromLatin1(c.fileName), c.width, c.height);
    TOverlayImages images;
    TScriptedOpenFiles files({path});
    TOverlayImageEntity* item = AddOverlayImageFromFile(images);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(images.Count(), 1);
    // The returned pointer is the entry held by the list, not a copy, so callers can go on editing
    // it.
    EXPECT_EQ(images.Items(0), item);
    EXPECT_EQ(item->Caption(), QString::fromLatin1(c.fileName)) << "the name without its folder";
    // The picture keeps its own pixel size; the 30 mm rule affects just the size on the page.
    EXPECT_EQ(item->Picture().Width(), c.width);
    EXPECT_EQ(item->Picture().Height(), c.height);
    EXPECT_EQ(item->WidthMM(), 30);
    EXPECT_EQ(item->HeightMM(), c.heightMM);
    EXPECT_TRUE(item->AutoScaleOptions()->AutoScale());
    EXPECT_EQ(item->AutoScaleOptions()->OriginalPage_WidthMM(), 0) << "recorded at the first layout";
}

// A tall picture may exceed the width: 100 x 200 gives 60 mm. The last case would round to 0, so
// it is the one that needs the lower bound of 1 mm.
INSTANTIATE_TEST_SUITE_P(
    OverlayImport, OverlayPictureFile,
    ::testing::Values(PictureFileCase{"Wide", "logo.png", 300, 150, 15},
                      PictureFileCase{"UpperCaseExtension", "LOGO.PNG", 100, 200, 60},
                      PictureFileCase{"AspectRoundsToEven", "band.png", 400, 10, 1},  // 0.75 mm
                      PictureFileCase{"NeverBelowOneMillimetre", "strich.png", 600, 1, 1}),  // 0.05 mm
    [](const ::testing::TestParamInfo<PictureFileCase>& info) { return std::string(info.param.name); });

TEST(OverlayImport, AnUnreadablePictureIsReportedAndAddsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kaputt.png"));
    // The extension selects the picture path, while the plain text content makes the loading fail.
    WriteFile(path, QByteArrayLiteral("kein Bild"));
    TOverlayImages images;
    // Supplies the answer to the error box, so the test does not wait for a user.
    TScriptedMessages messages({mrOk});
    EXPECT_EQ(AddOverlayImage(images, path), nullptr);
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_EQ(images.Count(), 0);
}

// ---- spreadsheets ----

TEST(OverlayImport, AFailedSpreadsheetImportShowsTheMessageAndAddsNothing)
{
    // Kept in a local variable so that this importer is in place for the whole call below.
    SpreadsheetImporterScope scope(std::make_unique<TUnavailableSpreadsheetImporter>());
    TOverlayImages images;
    TScriptedMessages messages({mrOk});
    // A known text is put on the clipboard first, so the last check can tell whether the failed
    // import touched it.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher kopiert"));
    EXPECT_EQ(AddOverlayImage(images, QStringLiteral("/nirgends/Plan.xlsx")), nullptr);
    ASSERT_EQ(messages.Requests().size(), 1u);
    // The importer's reason stands between the quotes, followed by a space and a line break. The
    // comparison covers these characters too.
    EXPECT_EQ(messages.Requests()[0].Text,
              QStringLiteral("Beim Starten von Excel trat ein Fehler auf: \"excel.application ist auf diesem System "
                             "nicht verfügbar.\" \nExcel wird auf Ihrem System benötigt."));
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher kopiert")) << "the clipboard is left alone";
}

TEST(OverlayImport, TheMessageQuotesTheImportersReason)
{
    // Uses a different reason from the test above, which shows that the quoted part comes from the
    // argument and is not fixed text.
    EXPECT_EQ(SpreadsheetImportErrorText(QStringLiteral("Zugriff verweigert")),
              QStringLiteral("Beim Starten von Excel trat ein Fehler auf: \"Zugriff verweigert\" \nExcel wird auf Ihrem "
                             "System benötigt."));
}

class OverlaySpreadsheetName : public ::testing::TestWithParam<const char*> {};

TEST_P(OverlaySpreadsheetName, GoesThroughTheSpreadsheetImporterWhateverItsCase)
{
    QStringList asked;
    SpreadsheetImporterScope scope(std::make_unique<FakeSpreadsheetImporter>(&asked));
    TOverlayImages images;
    const QString path = QStringLiteral("/daten/") + QString::fromLatin1(GetParam());
    TOverlayImageEntity* item = AddOverlayImage(images, path);
    ASSERT_NE(item, nullptr);
    // Comparing the whole list proves two things: the importer was asked exactly once, and it got
    // the full path with its case unchanged. The caption, by contrast, drops the folder.
    EXPECT_EQ(asked, QStringList{path});
    EXPECT_EQ(item->Caption(), QString::fromLatin1(GetParam()));
    EXPECT_EQ(item->Picture().Width(), 1);
    EXPECT_EQ(item->WidthMM(), 30);
    // A square picture of one pixel is scaled like a picture file, so 30 mm of width gives 30 mm
    // of height.
    EXPECT_EQ(item->HeightMM(), 30);
}

INSTANTIATE_TEST_SUITE_P(OverlayImport, OverlaySpreadsheetName,
                         ::testing::Values("Plan.XLSX", "Plan.xlsx", "Plan.Xlsx", "alt.xls", "ALT.XLS"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // gtest does not accept a dot in a test name, so "Plan.XLSX" becomes
                             // "Plan_XLSX". The case is kept because it is all that tells the
                             // three Plan names apart.
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

// ---- legends ----

TEST(OverlayImport, ALegendIsDrawnLeftAlignedWithoutItsEmptyEndRows)
{
    QTemporaryDir dir;
    const QString path = WriteLegendFile(dir);
    TOverlayImages images;
    TScriptedOpenFiles files({path});
    TOverlayImageEntity* item = AddOverlayImageFromFile(images);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption(), QStringLiteral("legende.leg"));
    // Checks format, size and colours together. The 101 x 51 pixels found there are the basis for
    // the height in millimetres below.
    ExpectLegendDrawing(item->Picture());
    EXPECT_EQ(item->WidthMM(), 30);
    EXPECT_EQ(item->HeightMM(), 15);  // 51 / 101 x 30 = 15.1
    EXPECT_TRUE(item->AutoScaleOptions()->AutoScale());
}

TEST(OverlayImport, PreparingALegendZeroesOnlyTheEmptyEndRows)
{
    QTemporaryDir dir;
    TLegendHandler legend;
    ASSERT_TRUE(legend.LoadFromIniFile(WriteLegendFile(dir)));
    // The widest row is 100, and the heights that remain are 20 + 10 + 20; one more pixel is added
    // in both directions.
    EXPECT_EQ(PrepareLegendForOverlay(legend), QSize(101, 51));
    std::vector<int> heights;
    for (const TLegendRow& row : legend.Legende.LegendRow) {
        heights.push_back(row.Height);
        EXPECT_EQ(row.Alignment, TRowAlignment::raLeft);
        EXPECT_FALSE(row.Focused);
    }
    // Rows are emptied by setting their height to 0 and not removed, so row indexes stay valid.
    // Leading 20 and 30 and trailing 25 become 0, while the cell-less row of 10 stays because it
    // lies between filled rows.
    EXPECT_EQ(heights, (std::vector<int>{0, 0, 20, 10, 20, 0}));
}

TEST(OverlayImport, ALegendPictureIsNoLargerThanTheDrawingArea)
{
    TLegendHandler legend;
    // The widest row is 1500 and the heights add up to 1300, so both directions exceed the limit
    // and come back as 1000.
    legend.Legende.LegendRow.push_back(LegendRow(900, {{1500, clRed}}));
    legend.Legende.LegendRow.push_back(LegendRow(400, {{10, clRed}}));
    EXPECT_EQ(PrepareLegendForOverlay(legend), QSize(1000, 1000));
    // With no rows at all, just the extra pixel in both directions remains, so the size does not
    // drop to zero.
    TLegendHandler empty;
    EXPECT_EQ(PrepareLegendForOverlay(empty), QSize(1, 1));
}

TEST(OverlayImport, AMissingLegendFileAddsNothing)
{
    QTemporaryDir dir;
    TOverlayImages images;
    // No answers are scripted, because a missing legend is expected to fail silently, unlike an
    // unreadable picture, which shows an error box.
    TScriptedMessages messages;
    EXPECT_EQ(AddOverlayImage(images, dir.filePath(QStringLiteral("fehlt.leg"))), nullptr);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_TRUE(messages.Requests().empty());
}

TEST(OverlayImport, AnImportedLegendSurvivesTheProfile)
{
    QTemporaryDir dir;
    FakePrintPreview owner;
    TPrintPreviewOptions written(&owner);
    TOverlayImageEntity* item = AddOverlayImage(*written.OverlayImages(), WriteLegendFile(dir));
    ASSERT_NE(item, nullptr);
    // Taken before saving, so the comparison at the end is against the picture as imported.
    const QImage before = PixelsOf(item->Picture());
    QString error;
    ASSERT_TRUE(written.SaveAsProfile(kPlan, &error)) << error.toStdString();

    // A second options object with the same owner starts without the overlay, so whatever it holds
    // afterwards came from the stored profile.
    TPrintPreviewOptions read(&owner);
    ASSERT_TRUE(read.LoadFromProfile(kPlan, &error)) << error.toStdString();
    ASSERT_EQ(read.OverlayImages()->Count(), 1);
    const TOverlayImageEntity* loaded = read.OverlayImages()->Items(0);
    EXPECT_EQ(loaded->Caption(), QStringLiteral("legende.leg"));
    EXPECT_EQ(loaded->WidthMM(), 30);
    EXPECT_EQ(loaded->HeightMM(), 15);
    EXPECT_TRUE(loaded->AutoScaleOptions()->AutoScale());
    // Repeats the SVG check on the loaded picture, so a profile that stored mere pixels would fail
    // even if they looked the same.
    ExpectLegendDrawing(loaded->Picture());
    EXPECT_TRUE(SameImage(PixelsOf(loaded->Picture()), before));
}

// ---- the page setup dialog ----

TEST_F(PageSetupBench, AddingAnOverlayMakesItTheCurrentOne)
{
    // Must come before Open(), so that the dialog starts with one overlay and the added file
    // becomes the second.
    AddOverlay(Options);
    Open();
    TScriptedOpenFiles files({PictureFile(Files, QStringLiteral("logo.png"), 300, 150)});
    // The handler is called directly in the next line, so an unassigned one has to end the test
    // here.
    ASSERT_TRUE(Dialog->bnOverlayImageAdd->OnClick);
    Dialog->bnOverlayImageAdd->OnClick(nullptr);
    ASSERT_EQ(Dialog->OverlayImagesLocal()->Count(), 2);
    // Indexes start at 0, so 1 is the new overlay. The list box row and the size fields below must
    // follow the same index.
    EXPECT_EQ(Dialog->CurImgID, 1);
    ASSERT_EQ(Dialog->lbOverlayImages->count(), 2);
    EXPECT_EQ(Dialog->lbOverlayImages->currentRow(), 1);
    EXPECT_EQ(Dialog->lbOverlayImages->item(1)->text(), QStringLiteral("logo.png"));
    EXPECT_EQ(Dialog->seOverlayWidth->value(), 30);
    EXPECT_EQ(Dialog->seOverlayHeight->value(), 15);
    EXPECT_FALSE(Dialog->prOverlayImagePreview->pixmap().isNull());
    EXPECT_EQ(Options.OverlayImages()->Count(), 1) << "the settings wait for OK";
    // ReadBack gives the dialog's current state with both overlays, while the options the dialog
    // was opened with still hold one.
    EXPECT_EQ(ReadBack()->OverlayImages()->Count(), 2);
}

TEST_F(PageSetupBench, AFailedAddKeepsTheListAndTheCurrentOverlay)
{
    AddOverlay(Options);
    Open();
    // The file does not exist, so the chooser succeeds and the import behind it fails. A missing
    // legend shows no message, so none is scripted here.
    TScriptedOpenFiles files({Files.filePath(QStringLiteral("fehlt.leg"))});
    ASSERT_TRUE(Dialog->bnOverlayImageAdd->OnClick);
    Dialog->bnOverlayImageAdd->OnClick(nullptr);
    EXPECT_EQ(Dialog->OverlayImagesLocal()->Count(), 1);
    EXPECT_EQ(Dialog->lbOverlayImages->count(), 1);
    // The overlay that was current before the failed attempt stays current; an index of 1 would
    // point past the single entry.
    EXPECT_EQ(Dialog->CurImgID, 0);
}
