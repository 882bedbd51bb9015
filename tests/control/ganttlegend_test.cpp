// The chart legend model: rows, cells, borders and their geometry.

#include "control/ganttlegend.h"
#include "control/orbelle.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vantrel;

TEST(Legend, Defaults)
{
    TVantrel control;
    const TGanttLegend* legend = control.Legend();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Owner(), &control);
    EXPECT_EQ(legend->Position(), glposBelow);
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(legend->Color(), clWhite);
    EXPECT_EQ(legend->BorderColor(), 0);
    EXPECT_EQ(legend->BorderWidth(), 0);
    EXPECT_EQ(legend->RowCount(), 0);
    EXPECT_EQ(legend->BorderCount(), 0);
    EXPECT_EQ(legend->GetExtension(), TPoint(0, 0));
}

TEST(Legend, RowsAndCellsKnowTheirIndexes)
{
    TVantrel control;
    TGanttLegend* legend = control.Legend();
    // The first row is filler: it pushes the row under test to index 1, which a row index left at
    // 0 could not imitate. The two AddCell calls below do the same for the cell index.
    legend->AddRow();
    TGanttLegendRow* row = legend->AddRow();
    EXPECT_EQ(row->RowIndex(), 1);
    EXPECT_EQ(row->Height(), 20);
    EXPECT_EQ(row->Alignment(), tgRALeft);
    EXPECT_EQ(row->SplitAt(), 0);
    row->AddCell();
    TGanttLegendCell* cell = row->AddCell();
    EXPECT_EQ(cell->RowIndex(), 1);
    EXPECT_EQ(cell->CellIndex(), 1);
    EXPECT_EQ(cell->Row(), row);
    EXPECT_EQ(cell->Width(), 50);
    EXPECT_EQ(cell->Tag(), 0);
    EXPECT_EQ(cell->VertAlignment(), cvaTop);
    EXPECT_EQ(cell->HorzAlignment(), chaLeft);
    EXPECT_TRUE(cell->WordWrap());
    EXPECT_TRUE(cell->Text().isEmpty());
    EXPECT_TRUE(cell->Picture().Empty());
    EXPECT_EQ(row->GetCell(1), cell);
    // The row has two cells, so 2 is the first index past the end. Lookups outside the list,
    // negative ones included, return nullptr, so a caller has to test the result before using it.
    EXPECT_EQ(row->GetCell(2), nullptr);
    EXPECT_EQ(row->GetCell(-1), nullptr);
    EXPECT_EQ(legend->GetRow(1), row);
    EXPECT_EQ(legend->GetRow(5), nullptr);
    EXPECT_EQ(legend->GetRow(-1), nullptr);
    EXPECT_EQ(legend->GetBorder(0), nullptr);
}

TEST(Legend, NewCellsTakeTheLegendsColourAtTheirCreation)
{
    TVantrel control;
    TGanttLegend* legend = control.Legend();
    TGanttLegendRow* row = legend->AddRow();
    TGanttLegendCell* before = row->AddCell();
    // The colour changes between the two AddCell calls. The cell copies the legend's colour at
    // that moment, so the earlier one stays white and only the later one is red.
    legend->SetColor(clRed);
    TGanttLegendCell* after = row->AddCell();
    EXPECT_EQ(before->Color(), clWhite);
    EXPECT_EQ(after->Color(), clRed);
}

TEST(Legend, ExtensionIsTheWidestRowAndAllHeights)
{
    TVantrel control;
    TGanttLegend* legend = control.Legend();
    TGanttLegendRow* first = legend->AddRow();
    first->AddCell();
    first->AddCell();
    // The second row is 30 wide against 2 x 50 = 100 in the first, so the extension's x is the
    // maximum, 100, and not the sum, 130. Its y adds the two default heights: 20 + 20 = 40.
    legend->AddRow()->AddCell()->SetWidth(30);
    EXPECT_EQ(first->Width(), 100);
    EXPECT_EQ(legend->GetExtension(), TPoint(100, 40));
}

TEST(Legend, RowRectanglesStackFromTheTop)
{
    TVantrel control;
    TGanttLegend* legend = control.Legend();
    legend->AddRow();
    legend->AddRow()->SetHeight(30);
    // Rows take left, right and top from the area. The first ends at 100 + 20 = 120 and the second
    // at 120 + 30 = 150; the area's bottom of 300 does not stretch them.
    const TRect area(10, 100, 410, 300);
    EXPECT_EQ(legend->GetRowRect(area, 0), TRect(10, 100, 410, 120));
    EXPECT_EQ(legend->GetRowRect(area, 1), TRect(10, 120, 410, 150));
    EXPECT_EQ(legend->GetRowRect(area, 2), TRect(10, 150, 410, 150)) << "the empty band below the last row";
    // A negative index gets the same zero-height band as an index past the end.
    EXPECT_EQ(legend->GetRowRect(area, -1), TRect(10, 150, 410, 150));
}

namespace {

struct CellPlaceCase {
    const char* name;
    TGanttRowAlignment alignment;
    std::vector<int> widths;
    int splitAt;
    std::vector<std::pair<int, int>> places; // left and right of each cell in a 400-pixel row at 0
};

std::ostream& operator<<(std::ostream& os, const CellPlaceCase& c)
{
    return os << c.name;
}

class LegendCellPlace : public ::testing::TestWithParam<CellPlaceCase> {};

} // namespace

TEST_P(LegendCellPlace, ByTheRowsAlignment)
{
    const CellPlaceCase& c = GetParam();
    TVantrel control;
    TGanttLegendRow* row = control.Legend()->AddRow();
    row->SetAlignment(c.alignment);
    row->SetSplitAt(c.splitAt);
    for (const int width : c.widths)
        row->AddCell()->SetWidth(width);
    const TRect area(0, 5, 400, 25);
    // The loop runs over the expected places, not the widths, so a case has to list a place for
    // each cell it wants checked.
    for (size_t i = 0; i < c.places.size(); ++i)
        EXPECT_EQ(row->GetCellRect(static_cast<int>(i), area), TRect(c.places[i].first, 5, c.places[i].second, 25)) << "cell " << i;
}

// Worked in the 400-pixel row: right starts at 400 - 80 = 320, and center at (400 - 100) / 2 =
// 150. With the odd width 51 the half of 349 is 174.5 and the cell starts at 175. Stretch with a
// split at 1 keeps cells 0 and 1 at the left and sets cells 2 and 3 against the right edge, from
// 400 - 100 = 300.
INSTANTIATE_TEST_SUITE_P(
    , LegendCellPlace,
    ::testing::Values(CellPlaceCase{"left", tgRALeft, {50, 30}, 0, {{0, 50}, {50, 80}}},
                      CellPlaceCase{"right", tgRARight, {50, 30}, 0, {{320, 370}, {370, 400}}},
                      CellPlaceCase{"center", tgRACenter, {50, 50}, 0, {{150, 200}, {200, 250}}},
                      CellPlaceCase{"centerOddWidths", tgRACenter, {51}, 0, {{175, 226}}},
                      CellPlaceCase{"stretch", tgRAStretch, {50, 50, 50, 50}, 1, {{0, 50}, {50, 100}, {300, 350}, {350, 400}}}),
    [](const ::testing::TestParamInfo<CellPlaceCase>& info) { return std::string(info.param.name); });

TEST(Legend, ACellThatIsNotThereHasNoPlace)
{
    TVantrel control;
    TGanttLegendRow* row = control.Legend()->AddRow();
    row->AddCell();
    // With one cell in the row, 1 is the first index past the end. The answer is an empty
    // rectangle, not an error.
    for (const int id : {-1, 1, 99})
        EXPECT_TRUE(row->GetCellRect(id, TRect(0, 0, 400, 20)).IsEmpty()) << id;
}

TEST(Legend, BordersAndClearing)
{
    TVantrel control;
    TGanttLegend* legend = control.Legend();
    TGanttLegendBorder* border = legend->AddBorder();
    EXPECT_EQ(border->StartRow(), 0);
    EXPECT_EQ(border->EndRow(), 0);
    EXPECT_EQ(border->StartCell(), 0);
    EXPECT_EQ(border->EndCell(), 0);
    EXPECT_EQ(border->Color(), 0);
    EXPECT_EQ(border->Thickness(), 1);
    EXPECT_EQ(legend->GetBorder(0), border);
    // The legend now holds a row as well as a border, so Clear has to empty both lists.
    legend->AddRow()->AddCell();
    legend->Clear();
    EXPECT_EQ(legend->RowCount(), 0);
    EXPECT_EQ(legend->BorderCount(), 0);
}

TEST(Legend, CellsCopyFontAndPictureAndNothingRepaints)
{
    TVantrel control;
    TGanttLegendCell* cell = control.Legend()->AddRow()->AddCell();
    // The count is taken after the row and the cell were added, so the comparison at the end
    // covers just the setters.
    const auto paints = control.PaintCount();
    TFont font;
    font.SetSize(13);
    cell->SetFont(font);
    // Changing the source font after SetFont shows that the cell holds a copy: it keeps 13 while
    // the local font goes to 6.
    font.SetSize(6);
    EXPECT_EQ(cell->Font().Size(), 13);
    TPicture picture;
    cell->SetPicture(picture);
    cell->SetText(QStringLiteral("Meilenstein"));
    cell->SetHorzAlignment(chaCenter);
    control.Legend()->SetPosition(glposRight);
    EXPECT_EQ(control.PaintCount(), paints);
}
