// The print legend model: positions, queries, editing operations, auto texts and picture ids.

#include "print/gantt20legendestruktur.h"

#include "legendtestsupport.h"

#include "common/testsupport.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// One row of cells 50, 30 and 20 pixels wide, drawn in a 1000-pixel area shifted by 10.
TLegendHandler RowOfThree(TRowAlignment alignment)
{
    TLegendHandler h;
    h.LeftOffset = 10;
    // The two numbers after the alignment are the highest row and cell index, not counts, so 0 and
    // 2 give one row of three cells. The cell width of 0 is only a filler that the next lines
    // overwrite.
    h.CreateNewLegend(alignment, 0, 2, 40, 0);
    // Three different widths, 100 in total, make a sum that starts or stops at the wrong cell show
    // up as a wrong position.
    CellOf(h, 0, 0).Width = 50;
    CellOf(h, 0, 1).Width = 30;
    CellOf(h, 0, 2).Width = 20;
    return h;
}

} // namespace

// The values of DefaultSettings matter beyond this test: AddRow and AddCell fill new entries from
// them, for instance height 40 and width 100.
TEST(LegendHandler, StartsEmptyWithTheDefaults)
{
    const TLegendHandler h;
    EXPECT_EQ(h.DrawWidth, 1000);
    EXPECT_EQ(h.DrawHeight, 1000);
    EXPECT_EQ(h.LeftOffset, 0);
    EXPECT_EQ(h.TopOffset, 1);
    EXPECT_TRUE(h.CompressImages);
    EXPECT_EQ(h.RowCount(), 0);
    EXPECT_EQ(h.BorderCount(), 0);
    EXPECT_EQ(h.Legende.BackgroundColor, RGB(240, 248, 255));
    EXPECT_EQ(h.Legende.BorderColor, 0);
    EXPECT_EQ(h.Legende.BorderWidth, 0);
    const TDefaultSettings& d = h.DefaultSettings;
    EXPECT_EQ(d.RowHeight, 40);
    EXPECT_EQ(d.RulerColor, ColorFromBits(0xEFEFEF));
    EXPECT_EQ(d.RowAlignment, TRowAlignment::raLeft);
    EXPECT_EQ(d.NormalRowColor, ColorFromBits(0xD6D6D6));
    EXPECT_EQ(d.FocusedRowColor, ColorFromBits(0xFFC1C1));
    EXPECT_EQ(d.CellWidth, 100);
    EXPECT_EQ(d.CellColor, RGB(255, 255, 210));
    EXPECT_EQ(d.CellHorzAlignment, TCellHorzAlignment::chaCenter);
    EXPECT_EQ(d.CellVertAlignment, TCellVertAlignment::cvaCenter);
    EXPECT_EQ(d.CellFont, QStringLiteral("Arial"));
    EXPECT_EQ(d.CellFontSize, 11);
    EXPECT_EQ(d.CellFontColor, clBlack);
    EXPECT_EQ(d.LegendBorderColor, 0);
    EXPECT_EQ(d.LegendBorderWidth, 5);
    // With no rows at all, index 0 is already out of range, and the queries answer 0 instead of
    // reading a row.
    EXPECT_EQ(h.GetLegendWidth(), 0);
    EXPECT_EQ(h.RowWidth(0), 0);
    EXPECT_EQ(h.CellCount(0), 0);
}

// ---- positions ----

struct LeftCase {
    const char* name;
    TRowAlignment alignment;
    // May lie outside the row on purpose: -1 and 3 are tested against a row with cells 0 to 2.
    int cell;
    int left;
};

// GoogleTest finds this overload through the argument's type and prints the case name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class LegendCellLeft : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LegendCellLeft, FollowsTheRowAlignment)
{
    const LeftCase& c = GetParam();
    const TLegendHandler h = RowOfThree(c.alignment);
    // Left rows do not add LeftOffset: the third cell is at 50 + 30 = 80, not 90. Index 3 adds up
    // the whole row and gives 100, the right end of the last cell, while -1 has no widths before
    // it and gives 0.
    EXPECT_EQ(h.CellLeftPosition(0, c.cell), c.left);
}

// Right: 1000 - 10 - 1 - the widths from the cell on. Centre: (1000 - 10 - 100 - 1) / 2 = 444.5,
// rounded to the even 444, plus the widths before the cell. Stretch rows put every cell at 0.
INSTANTIATE_TEST_SUITE_P(Legend, LegendCellLeft,
                         ::testing::Values(LeftCase{"LeftFirst", TRowAlignment::raLeft, 0, 0},
                                           LeftCase{"LeftThird", TRowAlignment::raLeft, 2, 80},
                                           LeftCase{"LeftBeyond", TRowAlignment::raLeft, 3, 100},
                                           LeftCase{"LeftNegative", TRowAlignment::raLeft, -1, 0},
                                           LeftCase{"RightFirst", TRowAlignment::raRight, 0, 889},
                                           LeftCase{"RightSecond", TRowAlignment::raRight, 1, 939},
                                           LeftCase{"RightLast", TRowAlignment::raRight, 2, 969},
                                           LeftCase{"CenterFirst", TRowAlignment::raCenter, 0, 444},
                                           LeftCase{"CenterLast", TRowAlignment::raCenter, 2, 524},
                                           LeftCase{"StretchFirst", TRowAlignment::raStretch, 0, 0},
                                           LeftCase{"StretchLast", TRowAlignment::raStretch, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegendHandler, EmptyAndInvalidRowsPlaceCellsAtZeroExceptCentredOnes)
{
    TLegendHandler h;
    // A highest cell index of -1 creates the row but leaves it without cells.
    h.CreateNewLegend(TRowAlignment::raLeft, 0, -1, 40, 100);
    ASSERT_EQ(h.CellCount(0), 0);
    EXPECT_EQ(h.CellLeftPosition(0, 0), 0);
    // The alignment is changed directly in the structure, so the position has to be worked out
    // from the current value at each call.
    h.Legende.LegendRow[0].Alignment = TRowAlignment::raRight;
    EXPECT_EQ(h.CellLeftPosition(0, 0), 0);
    h.Legende.LegendRow[0].Alignment = TRowAlignment::raCenter;
    EXPECT_EQ(h.CellLeftPosition(0, 0), 500) << "(1000 - 0 - 0 - 1) / 2 = 499.5, rounded to the even 500";
    // Row 1 is the first index past the single row. That row is still centred here, so a result of
    // 0 instead of 500 shows that an invalid row never reaches the centring formula.
    for (int row : {-1, 1, INT_MAX})
        EXPECT_EQ(h.CellLeftPosition(row, 0), 0) << row;
}

TEST(LegendHandler, CellRectanglesAreShrunkByTheFrameWidth)
{
    TLegendHandler h;
    // Two rows of two cells, each 50 wide. The changes below make the second row 50 + 30 wide and
    // 30 high, so its numbers differ from those of the first.
    h.CreateNewLegend(TRowAlignment::raLeft, 1, 1, 40, 50);
    h.Legende.LegendRow[1].Height = 30;
    CellOf(h, 1, 1).Width = 30;
    h.Legende.BorderWidth = 2;
    // Row tops are sums of the heights above and leave out TopOffset, which is 1 by default. Any
    // index past the last row gives the full height, 40 + 30 = 70.
    EXPECT_EQ(h.RowTopPosition(0), 0);
    EXPECT_EQ(h.RowTopPosition(1), 40);
    EXPECT_EQ(h.RowTopPosition(2), 70);
    EXPECT_EQ(h.RowTopPosition(99), 70);
    EXPECT_EQ(h.RowWidth(1), 80);
    // The widest row decides: 50 + 50 = 100 in row 0 against 80 in row 1.
    EXPECT_EQ(h.GetLegendWidth(), 100);
    // The raw cell spans 50 to 80 across and 40 to 70 down; the frame width of 2 is then taken off
    // at all four sides.
    EXPECT_EQ(h.GetCellRect(1, 1), TRect(52, 42, 78, 68));
    EXPECT_EQ(h.GetCellRect(1, 2), TRect(2, 42, -2, 68)) << "a cell beyond the row leaves left and right at 0";
    // An invalid row leaves all four edges at 0 before the shrinking, so the result is inverted,
    // with right below left. Callers can't rely on a normalised rectangle.
    EXPECT_EQ(h.GetCellRect(-1, 0), TRect(2, 2, -2, -2));
}

// ---- editing ----

TEST(LegendHandler, AddRowAndAddCellTakeTheDefaultsAndFocus)
{
    TLegendHandler h;
    h.AddRow();
    h.AddRow();
    ASSERT_EQ(h.RowCount(), 2);
    // Each added row takes the focus from the one before it, so just one row is focused.
    EXPECT_EQ(h.GetFocusedRow(), 1);
    EXPECT_FALSE(h.Legende.LegendRow[0].Focused);
    const TLegendRow& row = h.Legende.LegendRow[1];
    EXPECT_EQ(row.Height, 40);
    EXPECT_EQ(row.Alignment, TRowAlignment::raLeft);
    EXPECT_EQ(row.SplitAt, 1);
    EXPECT_TRUE(row.Cells.empty());

    h.AddCell(0);
    h.AddCell(0);
    // Adding a cell also moves the row focus to the row that receives it, here from row 1 back to
    // row 0.
    EXPECT_EQ(h.GetFocusedRow(), 0);
    EXPECT_EQ(h.GetFocusedCell(), 1);
    EXPECT_FALSE(CellOf(h, 0, 0).Focused);
    const TLegendCell& cell = CellOf(h, 0, 1);
    EXPECT_EQ(cell.Width, 100);
    EXPECT_EQ(cell.Color, RGB(255, 255, 210));
    EXPECT_EQ(cell.HorzAlignment, TCellHorzAlignment::chaCenter);
    EXPECT_EQ(cell.VertAlignment, TCellVertAlignment::cvaCenter);
    EXPECT_EQ(cell.Font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(cell.Font.Size(), 11);
    EXPECT_EQ(cell.Font.Color(), clBlack);
    EXPECT_TRUE(cell.Text.isEmpty());
    EXPECT_FALSE(cell.Marked);
    EXPECT_FALSE(cell.UseImage);
    EXPECT_EQ(cell.CellImage, nullptr);

    // Row 2 is the first index past the two existing rows; these calls must neither add a cell nor
    // create a row.
    for (int row : {-1, 2, INT_MAX})
        h.AddCell(row);
    EXPECT_EQ(h.CellCount(0) + h.CellCount(1), 2) << "cells go only to existing rows";
}

TEST(LegendHandler, InsertingAndDeletingRowsCarryTheBordersAlong)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 3, 0, 40, 100); // rows 0..3
    // The arguments are start row, start cell, end row, end cell, colour and width.
    h.CreateNewBorder(0, 0, 0, 0, clRed, 1); // above the insertion point
    h.CreateNewBorder(1, 0, 2, 0, clRed, 1); // starts at it
    h.CreateNewBorder(0, 0, 3, 0, clRed, 1); // reaches over it
    h.CreateNewBorder(-1, 0, -1, 0, clRed, 1); // disabled
    h.FocusRow(1);
    // The new row goes in front of the focused one and takes over its index and the focus. Every
    // border row index from 1 up then grows by one: 1..2 becomes 2..3 and 0..3 becomes 0..4, while
    // 0 and -1 stay.
    h.InsertRow();
    ASSERT_EQ(h.RowCount(), 5);
    EXPECT_EQ(h.GetFocusedRow(), 1);
    EXPECT_TRUE(h.Legende.LegendRow[1].Cells.empty()) << "the new row";
    EXPECT_EQ((std::pair{h.Borders[0].StartRow, h.Borders[0].EndRow}), (std::pair{0, 0}));
    EXPECT_EQ((std::pair{h.Borders[1].StartRow, h.Borders[1].EndRow}), (std::pair{2, 3}));
    EXPECT_EQ((std::pair{h.Borders[2].StartRow, h.Borders[2].EndRow}), (std::pair{0, 4}));
    EXPECT_EQ((std::pair{h.Borders[3].StartRow, h.Borders[3].EndRow}), (std::pair{-1, -1}));

    h.FocusRow(4);
    h.DeleteRow();
    ASSERT_EQ(h.RowCount(), 4);
    // Deleting clears the row focus instead of passing it to a neighbour, so a second DeleteRow
    // needs a new FocusRow first.
    EXPECT_EQ(h.GetFocusedRow(), -1);
    ASSERT_EQ(h.BorderCount(), 3) << "the border ending on the deleted last row is obsolete";
    EXPECT_EQ(h.Borders[1].EndRow, 3);

    h.FocusRow(0);
    h.DeleteRow();
    // The border is still found at index 1, so the one that lay on the deleted row 0 has kept its
    // place in the list.
    EXPECT_EQ((std::pair{h.Borders[1].StartRow, h.Borders[1].EndRow}), (std::pair{1, 2})) << "rows below move up";

    h.FocusRow(-1);
    h.DeleteRow();
    EXPECT_EQ(h.RowCount(), 3) << "nothing without a focused row";
    h.InsertRow();
    EXPECT_EQ(h.RowCount(), 4);
    EXPECT_EQ(h.GetFocusedRow(), 3) << "without a focused row the new row is appended";
}

TEST(LegendHandler, MarksAndFocusOfCells)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 1, 2, 40, 50); // 2 rows of 3 cells
    h.FocusRow(1);
    // Marking works on the focused row and flips the state. The second argument is not the new
    // state: this call with false leaves cell 0 marked, and the later calls with true do not take
    // that mark away.
    h.MarkCell(0, false);
    h.MarkCell(2, true);
    h.MarkCell(2, true);
    // The row has cells 0 to 2, so index 7 is ignored.
    h.MarkCell(7, true);
    EXPECT_TRUE(CellOf(h, 1, 0).Marked);
    EXPECT_FALSE(CellOf(h, 1, 2).Marked) << "flipped twice";
    // Marking everything first gives row 1 marks to lose; after the next two calls only those of
    // row 0 may be left.
    h.MarkAll();
    h.FocusRow(0);
    h.MarkCellsOfRow();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(CellOf(h, 0, c).Marked);
        EXPECT_FALSE(CellOf(h, 1, c).Marked);
    }
    // Only the cells go. Row 0 stays as an empty row, which is why the other row is still
    // addressed as row 1 below.
    h.DeleteMarkedCells();
    EXPECT_EQ(h.CellCount(0), 0);
    EXPECT_EQ(h.CellCount(1), 3);

    h.FocusRow(1);
    h.FocusCell(1);
    EXPECT_EQ(h.GetFocusedCell(), 1);
    h.FocusCell(2);
    EXPECT_FALSE(CellOf(h, 1, 1).Focused) << "one focused cell";
    // Without arguments the focused cell of the focused row is deleted, and no other cell inherits
    // the focus.
    h.DeleteCell();
    EXPECT_EQ(h.CellCount(1), 2);
    EXPECT_EQ(h.GetFocusedCell(), -1);
    h.DeleteCell(1, -1);
    h.DeleteCell(-1, 0);
    // Two cells are left, so index 2 is just past the end. Like the negative indexes above, it
    // deletes nothing.
    h.DeleteCell(1, 2);
    EXPECT_EQ(h.CellCount(1), 2);
    h.DeleteCell(1, 0);
    EXPECT_EQ(h.CellCount(1), 1);
    h.FocusCell(0);
    h.ClearFocusedCell();
    EXPECT_EQ(h.GetFocusedCell(), -1);
    h.MarkAll();
    h.ClearAllMarkedCells();
    EXPECT_FALSE(CellOf(h, 1, 0).Marked);
}

TEST(LegendHandler, NewLegendsAndBorders)
{
    TLegendHandler h;
    h.CreateNewBorder(0, 0, 0, 0, clRed, 1);
    h.CreateNewLegend(TRowAlignment::raCenter, 2, 3, 25, 60);
    EXPECT_EQ(h.BorderCount(), 0) << "replaced";
    ASSERT_EQ(h.RowCount(), 3);
    for (const TLegendRow& row : h.Legende.LegendRow) {
        EXPECT_EQ(row.Height, 25);
        EXPECT_EQ(row.Alignment, TRowAlignment::raCenter);
        EXPECT_EQ(row.SplitAt, 1);
        ASSERT_EQ(row.Cells.size(), 4u);
        EXPECT_EQ(row.Cells[3].Width, 60);
    }
    h.CreateNewBorder(0, 1, 2, 3, clBlue, 3);
    // A border may be created for a row that does not exist, here row 3 of rows 0 to 2. It stays
    // in the list until DeleteObsoletBorders removes it.
    h.CreateNewBorder(0, 0, 3, 0, clBlue, 3);
    h.CreateNewBorder(0, 0, 1, 0, clBlue, 3);
    // With three borders, -1 and 3 are both out of range and ignored, so only the call with 2
    // removes one.
    h.DeleteBorder(-1);
    h.DeleteBorder(3);
    h.DeleteBorder(2);
    ASSERT_EQ(h.BorderCount(), 2);
    EXPECT_EQ(h.Borders[0].Color, clBlue);
    EXPECT_EQ(h.Borders[0].Width, 3);
    h.DeleteObsoletBorders();
    ASSERT_EQ(h.BorderCount(), 1) << "end row 3 is not below the row count";
    EXPECT_EQ(h.Borders[0].EndCell, 3);

    // A host's absurd sizes are bounded instead of allocated.
    h.CreateNewLegend(TRowAlignment::raLeft, INT_MAX, INT_MAX, 10, 10);
    // The row count is normally the highest index plus one, which would overflow an int for
    // INT_MAX, so the limit has to take effect before that addition.
    EXPECT_EQ(h.RowCount(), TLegendHandler::MaxRows);
    int cells = 0;
    for (const TLegendRow& row : h.Legende.LegendRow)
        cells += static_cast<int>(row.Cells.size());
    // This limit holds for the whole legend, not for a single row, hence the sum over all rows.
    EXPECT_LE(cells, TLegendHandler::MaxCells);
    h.CreateNewLegend(TRowAlignment::raLeft, -5, 2, 10, 10);
    EXPECT_EQ(h.RowCount(), 0);
}

// ---- texts ----

struct BlanksCase {
    const char* name;
    const char* text;
    int blanks;
};

void PrintTo(const BlanksCase& c, std::ostream* os) { *os << c.name; }

class LegendLeadingBlanks : public ::testing::TestWithParam<BlanksCase> {};

TEST_P(LegendLeadingBlanks, AreCounted)
{
    // Strings shorter than two characters count as 0 even if they are blank: one blank gives 0,
    // two blanks give 2.
    EXPECT_EQ(TLegendHandler::getFirstEmptyChars(QString::fromUtf8(GetParam().text)), GetParam().blanks);
}

INSTANTIATE_TEST_SUITE_P(Legend, LegendLeadingBlanks,
                         ::testing::Values(BlanksCase{"Empty", "", 0}, BlanksCase{"OneBlank", " ", 0},
                                           BlanksCase{"OneChar", "a", 0}, BlanksCase{"BlankAndChar", " a", 1},
                                           BlanksCase{"TwoBlanks", "  ", 2}, BlanksCase{"TwoThenText", "  a b", 2},
                                           BlanksCase{"NoneLeading", "a  ", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegendHandler, MakesBlankStrings)
{
    EXPECT_EQ(TLegendHandler::MakeEmptyCharString(3), QStringLiteral("   "));
    EXPECT_EQ(TLegendHandler::MakeEmptyCharString(0), QString());
    // A negative length is treated like 0. QString compares null and empty strings as equal, so
    // the test leaves open which of them is returned.
    EXPECT_EQ(TLegendHandler::MakeEmptyCharString(-4), QString());
}

TEST(LegendHandler, AutoTextsReplaceTheirKeysIgnoringCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("auto.ini"));
    // Only the AUTO section is read, so x=y must not turn up. Keys are stored in upper case within
    // brackets, and the marker <ZUMB_> in a value becomes a line break.
    ASSERT_TRUE(WriteFile(path, "[AUTO]\r\nProjekt=Neubau<ZUMB_>Halle 3\r\nchef=Frau Ott\r\n[Other]\r\nx=y\r\n"));
    TLegendHandler h;
    h.AutoTextLaden(path);
    ASSERT_EQ(h.AutoTexts.size(), 2u);
    EXPECT_EQ(h.AutoTexts[0].AMatchCriteria, QStringLiteral("[PROJEKT]"));
    EXPECT_EQ(h.AutoTexts[0].AValue, QStringLiteral("Neubau\r\nHalle 3"));
    EXPECT_EQ(h.AutoTexts[1].AMatchCriteria, QStringLiteral("[CHEF]"));
    // Each occurrence is replaced, not just the first, and the text around the keys is kept as it
    // is.
    EXPECT_EQ(h.GetAutoText(QStringLiteral("[projekt] / [Chef] / [Chef]")),
              QStringLiteral("Neubau\r\nHalle 3 / Frau Ott / Frau Ott"));
    EXPECT_EQ(h.GetAutoText(QStringLiteral("[x]")), QStringLiteral("[x]")) << "three characters or less stay";

    // Loading replaces the list instead of adding to it, so a missing file also drops the texts
    // loaded before. Keys without a text then stay in the result unchanged.
    h.AutoTextLaden(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_TRUE(h.AutoTexts.empty());
    EXPECT_EQ(h.GetAutoText(QStringLiteral("[PROJEKT]")), QStringLiteral("[PROJEKT]"));
}

// ---- pictures ----

TEST(LegendHandler, PictureIdsOfNewCellsNeverCollide)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 1, 1, 40, 50);
    h.AddCell(0);
    QSet<int> ids;
    for (const TLegendRow& row : h.Legende.LegendRow)
        for (const TLegendCell& cell : row.Cells)
            ids.insert(cell.CellImagePOSID);
    // Two rows of two cells plus the added one make five. The set swallows duplicates, so a
    // smaller size would mean a shared id.
    EXPECT_EQ(ids.size(), 5);

    // A cell whose id another cell already carries gets a free one with its picture.
    CellOf(h, 1, 1).CellImagePOSID = CellOf(h, 0, 0).CellImagePOSID;
    h.AddBitmapToCell(1, 1, SolidBitmap(2, 2, clRed));
    EXPECT_NE(CellOf(h, 1, 1).CellImagePOSID, CellOf(h, 0, 0).CellImagePOSID);
    EXPECT_GE(CellOf(h, 1, 1).CellImagePOSID, 0);
    const int kept = CellOf(h, 1, 1).CellImagePOSID;
    h.AddBitmapToCell(1, 1, SolidBitmap(3, 3, clBlue));
    EXPECT_EQ(CellOf(h, 1, 1).CellImagePOSID, kept) << "an id of its own stays";
    ASSERT_NE(h.GetImageCell(1, 1), nullptr);
    EXPECT_EQ(h.GetImageCell(1, 1)->Width(), 3);

    // Clearing drops the picture and also switches UseImage off, so the cell no longer claims a
    // picture it does not have.
    h.ClearImageCell(1, 1);
    EXPECT_EQ(h.GetImageCell(1, 1), nullptr);
    EXPECT_FALSE(CellOf(h, 1, 1).UseImage);
    EXPECT_EQ(h.GetImageCell(5, 5), nullptr);
    // There is no result to compare for these two calls; outside the legend they simply have to
    // return without reaching for a cell.
    h.AddBitmapToCell(5, 5, SolidBitmap(1, 1, clRed));
    h.ClearImageCell(-1, 0);
}

TEST(LegendHandler, AddsJpegAndBitmapFilesOnly)
{
    QTemporaryDir dir;
    const TBitmap bitmap = SolidBitmap(4, 3, clRed);
    // The mixed case of this name and the next one checks that extensions are compared without
    // regard to case.
    const QString bmp = dir.filePath(QStringLiteral("logo.Bmp"));
    const QString jpg = dir.filePath(QStringLiteral("foto.JPG"));
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    ASSERT_TRUE(bitmap.Image().save(bmp, "BMP"));
    ASSERT_TRUE(bitmap.Image().save(jpg, "JPEG"));
    // This is a valid picture, so its refusal below can only come from the extension.
    ASSERT_TRUE(bitmap.Image().save(png, "PNG"));

    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 3, 40, 50);
    QString error;
    ASSERT_TRUE(h.AddImageToCell(0, 0, bmp, &error)) << error.toStdString();
    ASSERT_TRUE(h.AddImageToCell(0, 1, jpg, &error)) << error.toStdString();
    EXPECT_FALSE(h.AddImageToCell(0, 2, png, &error)) << "other extensions are ignored";
    // Here the extension is accepted but there is no file, while the next call has a good file and
    // a cell index past the four cells. Both report failure through the return value.
    EXPECT_FALSE(h.AddImageToCell(0, 3, dir.filePath(QStringLiteral("none.bmp")), &error));
    EXPECT_FALSE(h.AddImageToCell(0, 9, bmp, &error));

    const TLegendCell& fromBmp = CellOf(h, 0, 0);
    ASSERT_NE(fromBmp.CellImage, nullptr);
    EXPECT_TRUE(fromBmp.UseImage);
    EXPECT_TRUE(fromBmp.CellImage->Transparent());
    EXPECT_EQ(fromBmp.CellImage->Width(), 4);
    EXPECT_EQ(fromBmp.CellImage->Height(), 3);
    EXPECT_GE(fromBmp.CellImagePOSID, 0);
    EXPECT_LT(fromBmp.CellImagePOSID, 50000);
    EXPECT_NE(fromBmp.CellImagePOSID, CellOf(h, 0, 1).CellImagePOSID);
    EXPECT_TRUE(CellOf(h, 0, 1).UseImage);
    // A refused file leaves the cell as it was, without a half-set picture flag.
    EXPECT_FALSE(CellOf(h, 0, 2).UseImage);

    // A file that says it is a bitmap but is not one, or a PNG named .bmp, stores nothing.
    const QString fake = dir.filePath(QStringLiteral("fake.bmp"));
    // The content counts as well as the name: PNG data under an accepted extension must be
    // refused, although Qt could recognise and load it.
    ASSERT_TRUE(bitmap.Image().save(fake, "PNG"));
    EXPECT_FALSE(h.AddImageToCell(0, 3, fake, &error));
    EXPECT_FALSE(CellOf(h, 0, 3).UseImage);
}

TEST(LegendHandler, CopiesOfCellsOwnTheirPictures)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 0, 40, 50);
    h.AddBitmapToCell(0, 0, SolidBitmap(2, 2, clRed));
    // Copying the handler has to duplicate each picture. If both cells pointed to the same one, a
    // change through one legend would show in the other.
    TLegendHandler copy = h;
    ASSERT_NE(CellOf(copy, 0, 0).CellImage, nullptr);
    EXPECT_NE(CellOf(copy, 0, 0).CellImage.get(), CellOf(h, 0, 0).CellImage.get());
    h.ClearImageCell(0, 0);
    // The picture in the copy must outlive the clearing of the original and keep its width of 2.
    EXPECT_EQ(CellOf(copy, 0, 0).CellImage->Width(), 2);
}
