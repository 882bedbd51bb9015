// The legend file: INI text in a fixed key order, then the pictures as appended blocks; the reader
// keeps every default and fall-back, and stays within bounds on truncated and hostile files.

#include "print/gantt20legendestruktur.h"

#include "legendtestsupport.h"

#include "common/testsupport.h"
#include "platform/cursors.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>


using namespace vantrel;
using namespace vantrel::test;

namespace {

// A 2 x 2 bitmap, red with a blue pixel at the top right, as a 24-bit BMP file.
TBitmap TwoByTwo()
{
    // SetPixel takes x before y, and y 0 is the top row. A BMP stores its bottom row first, so the
    // blue pixel is in the last row of the file; the two different rows reveal a picture turned
    // upside down.
    TBitmap bitmap = SolidBitmap(2, 2, clRed);
    bitmap.Canvas().SetPixel(1, 0, clBlue);
    return bitmap;
}

// The expected file is spelled out instead of being produced by TBitmap, so a change in the bitmap
// writer shows up as well. It has 70 bytes, the size named in the block heads below.
const unsigned char kTwoByTwoBmp[] = {
    0x42, 0x4D, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, // file header
    0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, // info header
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0xC4, 0x0E, 0x00, 0x00, 0xC4, 0x0E, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                                 //
    0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, // bottom row: red, red, padding
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, // top row: red, blue, padding
};

QByteArray TwoByTwoBmp()
{
    // The length is passed explicitly because the data contain zero bytes, at which a plain C
    // string would end.
    return QByteArray(reinterpret_cast<const char*>(kTwoByTwoBmp), sizeof kTwoByTwoBmp);
}

/// The 51-byte block head: the header text's length, the text, zero padding to 50 bytes.
QByteArray BlockHead(const QByteArray& headerText)
{
    // The text may have at most 50 characters, or the head would outgrow its 51 bytes.
    // "IMGDATA2SIZE70<" has 15, so the length byte is 15 and 35 zeros follow.
    QByteArray head(1, static_cast<char>(headerText.size()));
    head += headerText;
    head += QByteArray(50 - headerText.size(), '\0');
    return head;
}

// States the true size of the image. Tests that need a wrong size build the head with BlockHead
// directly.
QByteArray Block(int id, const QByteArray& image)
{
    return BlockHead("IMGDATA" + QByteArray::number(id) + "SIZE" + QByteArray::number(image.size()) + "<") + image;
}

/// A legend built through the designer's operations, with every kind of value the file stores.
TLegendHandler FixtureLegend()
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 1, 1, 30, 80); // two rows of two cells, ids 0 to 3
    h.Legende.BorderColor = clNavy;
    h.Legende.BorderWidth = 1;
    h.FocusRow(1);
    h.AddCell(1); // id 4, the default width
    h.Legende.LegendRow[1].Alignment = TRowAlignment::raCenter;

    // Two leading blanks and a line break: the file stores the blanks as a number of their own and
    // the break as a marker inside the value.
    CellOf(h, 0, 0).Text = QStringLiteral("  a\r\nb");
    TLegendCell& styled = CellOf(h, 0, 1);
    // These characters lie outside ASCII, so the encoding of the file matters.
    styled.Text = QString::fromUtf8("Grüße €");
    styled.Color = clWhite;
    styled.HorzAlignment = TCellHorzAlignment::chaRight;
    styled.VertAlignment = TCellVertAlignment::cvaBottom;
    styled.Font.SetName(QStringLiteral("Courier New"));
    styled.Font.SetSize(9);
    styled.Font.SetColor(clMaroon);
    styled.Font.SetStyle(TFontStyles{fsBold, fsUnderline});

    // A picture takes over the id its cell got on creation. The cells were numbered row by row and
    // the added one came last, so the two pictures have the ids 2 and 4.
    h.AddBitmapToCell(1, 0, TwoByTwo());
    h.AddBitmapToCell(1, 2, SolidBitmap(1, 1, clBlue));
    h.CreateNewBorder(0, 0, 1, 1, clRed, 2);
    h.CreateNewBorder(1, 0, 2, 0, clRed, 1); // ends below the last row: not saved
    return h;
}

// Sets the keys of one cell in the order of the file. Alignments, styles, font colour and size,
// and image are passed as complete lines with their CR LF, the other arguments as bare values. The
// section starts with an empty line.
QByteArray CellKeys(const char* section, const char* width, const char* color, const char* text, const char* alignments,
                    const char* font, const char* blanks, const char* styles, const char* fontColorAndSize,
                    const char* image)
{
    return QByteArray("\r\n[") + section + "]\r\nWidth=" + width + "\r\nColor=" + color + "\r\nText=" + text + "\r\n"
           + alignments + "FontName=" + font + "\r\nFuehrendeLeerzeichen=" + blanks + "\r\n" + styles
           + fontColorAndSize + image;
}

// The complete file expected for FixtureLegend, written by hand. Every change to the fixture has
// to be repeated here, and a difference from the written file means that the format has changed.
QByteArray FixtureBytes()
{
    const char* centred = "HAlignment=1\r\nVAlignment=1\r\n";
    const char* plain = "FontBold=0\r\nFontItalic=0\r\nFontUnderline=0\r\n";
    const char* defaultFont = "FontColor=0\r\nFontSize=11\r\n";
    // Colours are decimal numbers with red in the lowest byte: 16775408 is RGB(240, 248, 255),
    // because 255 * 65536 + 248 * 256 + 240 gives that number. Borders is 1 although the fixture
    // creates two, since the one ending below the last row is dropped on saving.
    QByteArray ini = "[Legende]\r\nVersion=1.0\r\nBorderColor=8388608\r\nBorderWidth=1\r\nBackGroundColor=16775408\r\n"
                     "Rows=2\r\nBorders=1\r\n"
                     "\r\n[Row0]\r\nHeight=30\r\nAlignment=0\r\nCells=2\r\nSpliAt=1\r\n";
    // The text keeps its leading blanks and their number is stored as well; the reader needs the
    // number because the INI text drops blanks around a value.
    ini += CellKeys("Cell_R0_C0", "80", "13828095", "  a<ZUMB_>b", centred, "Arial", "2", plain, defaultFont,
                    "UseImage=0\r\n");
    // One byte per character, as in Windows-1252. The e is written as \x65 because a plain e after
    // \xDF would be read as another digit of that hexadecimal escape.
    ini += CellKeys("Cell_R0_C1", "80", "16777215", "Gr\xFC\xDF\x65 \x80", "HAlignment=2\r\nVAlignment=2\r\n",
                    "Courier New", "0", "FontBold=1\r\nFontItalic=0\r\nFontUnderline=1\r\n",
                    "FontColor=128\r\nFontSize=9\r\n", "UseImage=0\r\n");
    ini += "\r\n[Row1]\r\nHeight=30\r\nAlignment=2\r\nCells=3\r\nSpliAt=1\r\n";
    // CellImageID is written only for a cell that uses its picture; the others end with
    // UseImage=0.
    ini += CellKeys("Cell_R1_C0", "80", "13828095", "", centred, "Arial", "0", plain, defaultFont,
                    "UseImage=1\r\nCellImageID=2\r\n");
    ini += CellKeys("Cell_R1_C1", "80", "13828095", "", centred, "Arial", "0", plain, defaultFont, "UseImage=0\r\n");
    // The width of 100 is the default given to the cell that was added later.
    ini += CellKeys("Cell_R1_C2", "100", "13828095", "", centred, "Arial", "0", plain, defaultFont,
                    "UseImage=1\r\nCellImageID=4\r\n");
    ini += "\r\n[Border0]\r\nStartRow=0\r\nStartCell=0\r\nEndRow=1\r\nEndCell=1\r\nWidth=2\r\nColor=255\r\n";

    // 58 bytes: 54 bytes of headers and one row of 3 bytes padded to 4. Unlike the first picture,
    // this one comes from the bitmap writer itself.
    const QByteArray oneBlueBmp = SolidBitmap(1, 1, clBlue).SaveToStream();
    // The blocks follow directly after the text, in the order of their cells and with nothing
    // between them.
    return ini + BlockHead("IMGDATA2SIZE70<") + TwoByTwoBmp() + BlockHead("IMGDATA4SIZE58<") + oneBlueBmp;
}

// Doesn't check whether reading succeeded, so damaged files can go through it too; the tests judge
// the legend that results.
TLegendHandler Loaded(const QByteArray& bytes)
{
    TLegendHandler h;
    h.LoadFromBytes(bytes);
    return h;
}

/// A legend file with the given INI text and no pictures.
TLegendHandler LoadedIni(const char* ini)
{
    // The conversion ends at the first zero byte, which suits plain text; files with pictures have
    // to go through Loaded.
    return Loaded(QByteArray(ini));
}

} // namespace

TEST(LegendFile, FixturePinsKeysOrderAndPictureBlocks)
{
    TLegendHandler h = FixtureLegend();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legende.leg"));
    QString error;
    ASSERT_TRUE(h.SaveToIniFile(path, &error)) << error.toStdString();
    const QByteArray written = ReadFile(path);
    const QByteArray expected = FixtureBytes();
    // Compared separately, so that a difference in length is reported as two short numbers.
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(written, expected) << "written:\n" << written.toStdString();

    // Saving also changes the legend in memory: it removes the obsolete border and resets the id
    // of cells without a picture, here from 0 to -1.
    EXPECT_EQ(h.BorderCount(), 1) << "the obsolete border left the model too";
    EXPECT_EQ(CellOf(h, 0, 0).CellImagePOSID, -1) << "cells without a picture carry no id after saving";
    EXPECT_EQ(CellOf(h, 1, 0).CellImagePOSID, 2);
}

TEST(LegendFile, LoadsBackWhatWasSaved)
{
    TLegendHandler h = FixtureLegend();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legende.leg"));
    ASSERT_TRUE(h.SaveToIniFile(path));

    TLegendHandler back;
    // The target starts with six rows of six cells and a border of its own, so anything that
    // loading failed to replace would show up in the comparison.
    back.CreateNewLegend(TRowAlignment::raRight, 5, 5, 10, 10);
    back.CreateNewBorder(0, 0, 0, 0, clRed, 1);
    QString error;
    ASSERT_TRUE(back.LoadFromIniFile(path, &error)) << error.toStdString();
    // h is compared as saving left it, without the obsolete border; the fixture as first built
    // would have one border more than the file.
    ExpectSameLegend(h, back);
    EXPECT_EQ(CellOf(back, 0, 0).Text, QStringLiteral("  a\r\nb")) << "leading blanks and line breaks come back";
    EXPECT_EQ(CellOf(back, 0, 1).Text, QString::fromUtf8("Grüße €"));
    ASSERT_NE(back.GetImageCell(1, 0), nullptr);
    // The blue pixel is back at the top right, so the row order of the bitmap was kept.
    EXPECT_EQ(back.GetImageCell(1, 0)->Image().pixel(1, 0), qRgb(0, 0, 255));
    // Marks, focus and wrapped lines belong to the running program, not to the file, and must be
    // unset after loading.
    for (const TLegendRow& row : back.Legende.LegendRow)
        for (const TLegendCell& cell : row.Cells) {
            EXPECT_FALSE(cell.Marked);
            EXPECT_FALSE(cell.Focused);
            EXPECT_EQ(cell.Lines.Count(), 0);
        }
    EXPECT_EQ(ScreenCursor(), crDefault) << "the hourglass is gone";
}

// A text and what remains of it after saving and loading; the two differ where the format loses or
// changes something.
struct TextCase {
    const char* name;
    const char* text;
    const char* back;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class LegendFileText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LegendFileText, SurvivesTheFileAsTheFormatAllows)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 0, 30, 80);
    CellOf(h, 0, 0).Text = QString::fromUtf8(GetParam().text);
    // Goes through memory, so no file is needed for each case.
    const TLegendHandler back = Loaded(h.SaveToBytes());
    // " x" has two characters, so its leading blank is counted and comes back, while " " alone is
    // too short for the count and returns empty. "   " comes back from the count alone.
    EXPECT_EQ(back.Legende.LegendRow.at(0).Cells.at(0).Text, QString::fromUtf8(GetParam().back));
}

// The INI text drops blanks around a value: the leading ones are counted separately (from two
// characters on), the trailing ones are lost. Lone CR or LF would split the value; they come back
// as CR LF.
INSTANTIATE_TEST_SUITE_P(Legend, LegendFileText,
                         ::testing::Values(TextCase{"LeadingBlanksAndBreak", "  a\r\nb", "  a\r\nb"},
                                           TextCase{"OneLeadingBlank", " x", " x"},
                                           TextCase{"OnlyBlanks", "   ", "   "},
                                           TextCase{"SingleBlankIsLost", " ", ""},
                                           TextCase{"TrailingBlanksAreLost", "a  ", "a"},
                                           TextCase{"BreakFirst", "\r\nfoo", "\r\nfoo"},
                                           TextCase{"TwoBreaks", "a\r\n\r\nb", "a\r\n\r\nb"},
                                           TextCase{"LoneLineFeed", "a\nb", "a\r\nb"},
                                           TextCase{"LoneCarriageReturn", "a\rb", "a\r\nb"},
                                           TextCase{"Umlauts", "Bauzeit über 3 Wochen", "Bauzeit über 3 Wochen"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegendFile, EveryPictureCellGetsItsBlockAndAFileWithoutPicturesEndsWithItsText)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 2, 30, 80);
    // This first save isn't only for comparison: it resets the ids of all three cells to -1, and
    // the ids 0 and 1 expected below depend on that.
    const QByteArray plain = h.SaveToBytes();
    // Without pictures and borders, the last key of the last cell is also the end of the file.
    EXPECT_TRUE(plain.endsWith("UseImage=0\r\n"));
    EXPECT_FALSE(plain.contains("IMGDATA"));

    h.AddBitmapToCell(0, 0, TwoByTwo());
    h.AddBitmapToCell(0, 2, TwoByTwo());
    CellOf(h, 0, 1).UseImage = true; // a picture cell without a picture: no block
    const QByteArray bytes = h.SaveToBytes();
    const QByteArray first = BlockHead("IMGDATA0SIZE70<");
    // The first save took the ids of the cells without pictures; each picture got the smallest free one.
    const QByteArray second = BlockHead("IMGDATA1SIZE70<");
    const qsizetype at = bytes.indexOf(first);
    // The text comes first, so a position of 0 would be as wrong as -1, which means not found.
    ASSERT_GT(at, 0);
    // Compares everything up to the end of the file, so a third block for the cell without a
    // picture would be noticed. As hexadecimal text, a difference in binary data stays readable.
    EXPECT_EQ(bytes.mid(at).toHex().toStdString(), (first + TwoByTwoBmp() + second + TwoByTwoBmp()).toHex().toStdString());
    EXPECT_EQ(static_cast<int>(bytes[at]), 15) << "each 51-byte head starts with the header text's length";
}

TEST(LegendFile, SavingMakesCollidingPictureIdsUnique)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 30, 80);
    h.AddBitmapToCell(0, 0, SolidBitmap(1, 1, clRed));
    h.AddBitmapToCell(0, 1, SolidBitmap(1, 1, clBlue));
    CellOf(h, 0, 1).CellImagePOSID = CellOf(h, 0, 0).CellImagePOSID; // as a host or an old file may leave them
    // Had both blocks kept the same id, the last one would win for both cells and the first would
    // come back blue, as the next test shows.
    const TLegendHandler back = Loaded(h.SaveToBytes());
    ASSERT_NE(back.GetImageCell(0, 0), nullptr);
    ASSERT_NE(back.GetImageCell(0, 1), nullptr);
    EXPECT_EQ(back.GetImageCell(0, 0)->Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.GetImageCell(0, 1)->Image().pixel(0, 0), qRgb(0, 0, 255)) << "each cell keeps its own picture";
}

TEST(LegendFile, TwoCellsWithOneIdShowThePictureOfTheLastBlock)
{
    const QByteArray ini = "[Legende]\r\nRows=1\r\n[Row0]\r\nCells=3\r\n"
                           "[Cell_R0_C0]\r\nUseImage=1\r\nCellImageID=7\r\n"
                           "[Cell_R0_C1]\r\nUseImage=1\r\nCellImageID=7\r\n"
                           "[Cell_R0_C2]\r\nUseImage=0\r\nCellImageID=0\r\n";
    const QByteArray red = SolidBitmap(1, 1, clRed).SaveToStream();
    const QByteArray blue = SolidBitmap(1, 1, clBlue).SaveToStream();
    // Of the two blocks with id 7 the blue one comes last and wins. Block 0 names the id of a cell
    // with UseImage=0 and is passed over without ending the reading, since the blue block after it
    // still arrives. No cell has the id 99.
    const TLegendHandler h = Loaded(ini + Block(7, red) + Block(0, red) + Block(7, blue) + Block(99, red));
    ASSERT_EQ(h.CellCount(0), 3);
    for (int c : {0, 1}) {
        ASSERT_NE(h.GetImageCell(0, c), nullptr) << c;
        EXPECT_EQ(h.GetImageCell(0, c)->Image().pixel(0, 0), qRgb(0, 0, 255)) << c;
    }
    EXPECT_EQ(h.Legende.LegendRow[0].Cells[2].CellImage, nullptr) << "a cell without UseImage never gets a picture";
    // The 0 in the file isn't kept, because the cell doesn't use a picture.
    EXPECT_EQ(h.Legende.LegendRow[0].Cells[2].CellImagePOSID, -1);
}

TEST(LegendFile, MissingKeysTakeTheDefaults)
{
    // The values 7, 3 and -1 lie outside the range of their enumerations and must fall back just
    // like missing keys.
    const TLegendHandler h = LoadedIni("[Legende]\r\nRows=2\r\nBorders=1\r\n"
                                       "[Row0]\r\nCells=1\r\nAlignment=7\r\n"
                                       "[Cell_R0_C0]\r\nHAlignment=3\r\nVAlignment=-1\r\nText=x\r\n"
                                       "[Border0]\r\n");
    EXPECT_EQ(h.Legende.BorderColor, 0);
    EXPECT_EQ(h.Legende.BorderWidth, 0);
    EXPECT_EQ(h.Legende.BackgroundColor, RGB(240, 248, 255));
    ASSERT_EQ(h.RowCount(), 2);
    const TLegendRow& first = h.Legende.LegendRow[0];
    EXPECT_EQ(first.Alignment, TRowAlignment::raLeft) << "out of range";
    EXPECT_EQ(first.SplitAt, 0);
    const TLegendCell& cell = first.Cells.at(0);
    EXPECT_EQ(cell.Width, 100);
    EXPECT_EQ(cell.Color, RGB(255, 255, 210));
    // The reader falls back to left and top, whereas a newly created cell is centred both ways.
    EXPECT_EQ(cell.HorzAlignment, TCellHorzAlignment::chaLeft);
    EXPECT_EQ(cell.VertAlignment, TCellVertAlignment::cvaTop);
    EXPECT_EQ(cell.Font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(cell.Font.Size(), 7) << "the reader's own default, not the new cells' 11";
    EXPECT_EQ(cell.Font.Color(), 0);
    EXPECT_TRUE(cell.Font.Style().IsEmpty());
    EXPECT_FALSE(cell.UseImage);
    EXPECT_EQ(cell.CellImagePOSID, -1);
    // "Row1" is missing although "Rows" is 2.
    EXPECT_EQ(h.Legende.LegendRow[1].Height, 40);
    // A missing row section still counts as a row, with the default height and without cells.
    EXPECT_TRUE(h.Legende.LegendRow[1].Cells.empty());
    ASSERT_EQ(h.BorderCount(), 1);
    // A border without keys gets the width 5 and starts and ends at cell 0 of row 0.
    EXPECT_EQ(h.Borders[0].Width, 5);
    EXPECT_EQ(h.Borders[0].Color, 0);
    EXPECT_EQ(h.Borders[0].EndRow, 0);
}

TEST(LegendFile, AMissingFileChangesNothing)
{
    TLegendHandler h = FixtureLegend();
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(h.LoadFromIniFile(dir.filePath(QStringLiteral("none.leg")), &error));
    EXPECT_FALSE(error.isEmpty());
    // A path that exists but can't be read as a file must be refused in the same way.
    EXPECT_FALSE(h.LoadFromIniFile(dir.path(), &error)) << "a folder is no legend file";
    EXPECT_EQ(h.RowCount(), 2);
    // Still two: the border that a save would drop is there, so a failed load doesn't tidy up the
    // legend either.
    EXPECT_EQ(h.BorderCount(), 2);
}

TEST(LegendFile, AFailedSaveKeepsTheOldLegend)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legende.leg"));
    // The older file on disk, which the failed save must not damage.
    TLegendHandler small;
    small.CreateNewLegend(TRowAlignment::raLeft, 0, 0, 30, 80);
    ASSERT_TRUE(small.SaveToIniFile(path));
    const QByteArray before = ReadFile(path);

    TLegendHandler large = FixtureLegend();
    // 200 * 200 * 3 bytes of pixels are 120,000, far more than the 4096 allowed below, so writing
    // has to fail after it has begun.
    large.AddBitmapToCell(0, 0, SolidBitmap(200, 200, clGreen)); // about 120 KB

    QString error;
    // The limit applies only while the lambda runs, so the checks that follow read the file
    // normally.
    const bool saved = WithFileSizeLimit(4096, [&] { return large.SaveToIniFile(path, &error); });

    EXPECT_FALSE(saved) << "a failed save is reported";
    EXPECT_FALSE(error.isEmpty());
    // Byte for byte the older file: it was neither emptied nor written in part.
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("legende.leg")}) << "no temporary file left";
    // A second way to fail, now without the limit: the target folder doesn't exist, so the file
    // can't even be created.
    EXPECT_FALSE(large.SaveToIniFile(dir.filePath(QStringLiteral("no/such/folder/x.leg")), &error));
}

// ---- damaged and hostile files ----

namespace {

/// What any legend read from any bytes must satisfy.
void ExpectWithinBounds(const TLegendHandler& h)
{
    // Uses EXPECT throughout, so one damaged file reports all the limits it breaks. The limits
    // come from TLegendHandler and follow when they are changed there.
    EXPECT_LE(h.RowCount(), TLegendHandler::MaxRows);
    EXPECT_LE(h.BorderCount(), TLegendHandler::MaxBorders);
    int cells = 0;
    qint64 pixels = 0;
    for (const TLegendRow& row : h.Legende.LegendRow) {
        EXPECT_GE(row.Height, 0);
        EXPECT_LE(row.Height, TLegendHandler::MaxExtent);
        EXPECT_LE(static_cast<int>(row.Cells.size()), TLegendHandler::MaxCellsPerRow);
        cells += static_cast<int>(row.Cells.size());
        for (const TLegendCell& cell : row.Cells) {
            EXPECT_GE(cell.Width, 0);
            EXPECT_LE(cell.Width, TLegendHandler::MaxExtent);
            EXPECT_GE(cell.Font.Size(), TLegendHandler::MinFontSize);
            EXPECT_LE(cell.Font.Size(), TLegendHandler::MaxFontSize);
            EXPECT_LE(cell.Text.size(), TLegendHandler::MaxFileSize);
            // Adds up the memory of the decoded pictures in bytes, not their size in the file: a
            // small file can declare a huge picture.
            if (cell.CellImage)
                pixels += cell.CellImage->Image().sizeInBytes();
        }
    }
    EXPECT_LE(cells, TLegendHandler::MaxCells);
    EXPECT_LE(pixels, TLegendHandler::MaxAllImagesBytes);
}

/// A BMP header that declares a picture of the given size, followed by a few pixel bytes.
QByteArray HugeBmpHeader(int width, int height)
{
    // Starts from a valid bitmap and changes only some header fields. The data stay 70 bytes long,
    // however large the declared picture is.
    QByteArray bmp = TwoByTwoBmp();
    // Writes the number with its lowest byte first, as BMP requires: 60000 is 0xEA60 and becomes
    // 60 EA 00 00.
    auto put32 = [&](int offset, qint32 value) {
        for (int i = 0; i < 4; ++i)
            bmp[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // In a BMP file the width is at offset 18, the height at 22 and the size of the pixel data at
    // 34. The last is set to 0, so that width and height alone state the size.
    put32(18, width);
    put32(22, height);
    put32(34, 0);
    return bmp;
}

struct HostileCase {
    const char* name;
    QByteArray bytes;
};

/// The INI text of a legend with one picture cell, whose picture has the id 1.
QByteArray OneImageCell()
{
    // Also serves as a mark: the clamping test below picks its picture cases by this beginning.
    return "[Legende]\r\nRows=1\r\n[Row0]\r\nCells=1\r\n[Cell_R0_C0]\r\nUseImage=1\r\nCellImageID=1\r\n";
}

// The order matters: the clamping test takes the cases at index 0 and 2 by number, so new cases
// belong at the end.
std::vector<HostileCase> HostileCases()
{
    const QByteArray oneImageCell = OneImageCell();
    // 2147483647 is the largest 32-bit int, so a reader that calculates with such a count before
    // limiting it would overflow.
    QByteArray manyCells = "[Legende]\r\nRows=2147483647\r\nBorders=2147483647\r\n";
    for (int r = 0; r < 30; ++r)
        manyCells += "[Row" + QByteArray::number(r) + "]\r\nCells=2147483647\r\n";
    // The block cases come in several kinds. A size can reach past the end (999999 stated, 2 bytes
    // there), exceed 32 bits or be negative, and an id can exceed 32 bits. The data can be no
    // bitmap, be empty or declare a wrong size: 60000 x 60000 pixels of 3 bytes would need
    // 10,800,000,000 bytes, from a block of 70.
    return {
        {"HugeCounts", manyCells},
        {"NegativeCounts", "[Legende]\r\nRows=-5\r\nBorders=-1\r\n[Row0]\r\nCells=-3\r\n"},
        {"HugeSizes", "[Legende]\r\nRows=1\r\nBorderWidth=2000000000\r\n[Row0]\r\nCells=1\r\nHeight=-2147483648\r\n"
                      "[Cell_R0_C0]\r\nWidth=2147483647\r\nFontSize=100000\r\nFuehrendeLeerzeichen=2000000000\r\n"},
        {"TinyFont", "[Legende]\r\nRows=1\r\n[Row0]\r\nCells=1\r\n[Cell_R0_C0]\r\nFontSize=-40\r\nText=x\r\n"},
        {"BlockPastTheEnd", oneImageCell + BlockHead("IMGDATA1SIZE999999<") + "BM"},
        {"BlockSizeOverflows", oneImageCell + BlockHead("IMGDATA1SIZE999999999999999<") + "BM"},
        {"BlockIdOverflows", oneImageCell + BlockHead("IMGDATA99999999999SIZE2<") + "BM"},
        {"NegativeBlockSize", oneImageCell + BlockHead("IMGDATA1SIZE-2<") + "BM"},
        {"NotABitmap", oneImageCell + Block(1, "\x89PNG\r\n\x1a\nnot really")},
        {"PictureBomb", oneImageCell + Block(1, HugeBmpHeader(60000, 60000))},
        {"NegativePictureSize", oneImageCell + Block(1, HugeBmpHeader(-3, -70000))},
        {"EmptyPicture", oneImageCell + Block(1, QByteArray())},
        {"OnlyBlocks", Block(1, TwoByTwoBmp()) + Block(1, TwoByTwoBmp())},
        {"BinaryNoise", QByteArray(4096, '\x1f')},
        {"Empty", QByteArray()},
    };
}

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class LegendHostileFile : public ::testing::TestWithParam<HostileCase> {};

} // namespace

TEST_P(LegendHostileFile, ReadsWithinBounds)
{
    const TLegendHandler h = Loaded(GetParam().bytes);
    ExpectWithinBounds(h);
}

// ValuesIn copies the cases, so the temporary vector may go.
INSTANTIATE_TEST_SUITE_P(Legend, LegendHostileFile, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegendFile, HostileValuesAreClampedAndBadBlocksAreNoPictures)
{
    // Case 0, the huge counts: each is cut to its maximum and the legend is still built.
    TLegendHandler h = Loaded(HostileCases()[0].bytes);
    EXPECT_EQ(h.RowCount(), TLegendHandler::MaxRows);
    EXPECT_EQ(h.BorderCount(), TLegendHandler::MaxBorders);
    EXPECT_EQ(h.CellCount(0), TLegendHandler::MaxCellsPerRow);

    // Case 2, the huge sizes: values too large end at the upper limit, and the negative height
    // becomes 0.
    h = Loaded(HostileCases()[2].bytes);
    ASSERT_EQ(h.CellCount(0), 1);
    EXPECT_EQ(h.Legende.BorderWidth, TLegendHandler::MaxExtent);
    EXPECT_EQ(h.Legende.LegendRow[0].Height, 0);
    EXPECT_EQ(CellOf(h, 0, 0).Width, TLegendHandler::MaxExtent);
    EXPECT_EQ(CellOf(h, 0, 0).Font.Size(), TLegendHandler::MaxFontSize);
    // The file has no Text for this cell, so the text consists only of the leading blanks, whose
    // number of 2000000000 was cut to the maximum.
    EXPECT_EQ(CellOf(h, 0, 0).Text.size(), TLegendHandler::MaxLeadingBlanks);

    for (const HostileCase& c : HostileCases()) {
        // Selects the cases made of valid text and one bad block. A new case with the same
        // beginning is tested here without further work.
        if (c.bytes.startsWith(OneImageCell())) {
            h = Loaded(c.bytes);
            ASSERT_EQ(h.CellCount(0), 1) << c.name << ": the INI text before the bad block is read";
            EXPECT_EQ(CellOf(h, 0, 0).CellImage, nullptr) << c.name;
        }
    }
}

TEST(LegendFile, EveryTruncationOfAFileReadsWithinBounds)
{
    TLegendHandler full = FixtureLegend();
    // A row of five pixels has 15 bytes and is padded to 16, so the cuts also fall into padding
    // bytes.
    full.AddBitmapToCell(0, 0, SolidBitmap(5, 4, clGreen));
    const QByteArray bytes = full.SaveToBytes();
    // Runs from the empty file to the complete one, so a cut falls behind every byte of the text,
    // the block heads and the pictures.
    for (qsizetype length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const TLegendHandler h = Loaded(bytes.left(length));
        ExpectWithinBounds(h);
        // Stops at the first bad length; the lengths after it would probably fail too and flood
        // the output.
        if (::testing::Test::HasFailure())
            break;
    }
    // Reading the uncut file shows that the test data are valid; otherwise the loop could pass on
    // a file that no reader accepts.
    ExpectSameLegend(full, Loaded(bytes));
    // Lacks just the last byte of the last picture. That block is dropped as a whole, while the
    // earlier ones still reach their cells.
    const TLegendHandler cut = Loaded(bytes.left(bytes.size() - 1));
    ASSERT_EQ(cut.RowCount(), 2);
    EXPECT_NE(cut.GetImageCell(0, 0), nullptr) << "blocks before the cut are whole";
    EXPECT_EQ(cut.GetImageCell(1, 2), nullptr) << "the cut block is no picture";
}

TEST(LegendFile, RandomDamageNeverBreaksTheReader)
{
    TLegendHandler full = FixtureLegend();
    const QByteArray original = full.SaveToBytes();
    // The fixed seed repeats the same damage in every run, so the round number in the trace is
    // enough to find a failing file again.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 400; ++round) {
        // Each round starts from the undamaged file, so damage doesn't pile up and a round has at
        // most 12 edits.
        QByteArray bytes = original;
        const int edits = 1 + static_cast<int>(random.bounded(12));
        for (int e = 0; e < edits; ++e) {
            // Drawn from the present length, since earlier edits may have changed it.
            const qsizetype at = random.bounded(static_cast<int>(bytes.size()));
            // Four kinds of damage: overwrite a byte with any value, remove up to 39 bytes, insert
            // one to eight copies of a byte, or overwrite with one of 16 characters that have a
            // meaning in the file. The last kind yields changed numbers, keys and sections, which
            // purely random bytes rarely do.
            switch (random.bounded(4)) {
            case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
            case 1: bytes.remove(at, random.bounded(40)); break;
            case 2: bytes.insert(at, QByteArray(1 + random.bounded(8), static_cast<char>(random.bounded(256)))); break;
            default: bytes[at] = "0123456789-=\r\n[]"[random.bounded(16)]; break;
            }
            // Removal can use up the file, and the next edit needs at least one byte to choose a
            // position from.
            if (bytes.isEmpty())
                bytes = original;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectWithinBounds(Loaded(bytes));
        if (::testing::Test::HasFailure())
            break;
    }
    // Files of up to 1999 random bytes without any structure, in contrast to the rounds above,
    // where most of the file remains intact.
    for (int round = 0; round < 100; ++round) {
        QByteArray noise(static_cast<int>(random.bounded(2000)), '\0');
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        ExpectWithinBounds(Loaded(noise));
    }
}
