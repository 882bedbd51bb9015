// The chart legend drawer: rows stacked from the top, cell backgrounds, texts and pictures, the
// custom-draw event, cell frames and the borders round blocks of cells.

#include "control/ganttlegend.h"
#include "control/orbelle.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_legend.h"

#include "bardrawtestsupport.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

constexpr TColor kLegendBack = RGB(230, 230, 230);
constexpr TColor kFrame = RGB(200, 0, 0);
constexpr TColor kBorder = RGB(0, 0, 200);
constexpr TColor kInk = RGB(0, 120, 0);
constexpr TColor kPicture = RGB(250, 150, 0);
// Handed out in turn by cell index, so the fifth cell of a row has the colour of the first again.
// Neighbouring cells differ, which makes a misplaced edge show.
const TColor kCellColours[] = {RGB(255, 255, 180), RGB(180, 255, 255), RGB(255, 180, 255), RGB(200, 200, 255)};

/// A legend painted at (10, 10) into a white image of 400 x 200: row 0 with cells of 40, row 1
/// with cells of 60, 20 pixels high each unless a test changes it.
struct LegendCanvas : ::testing::Test {
    // Must stay the first member: the legend and drawer pointers below are fetched from it while
    // the fixture is being built.
    TVantrel control;
    TGanttLegend* legend = control.Legend();
    TGanttDrawer* drawer = control.Drawer();
    QImage image = NewImage(400, 200, clWhite);
    const TRect area{10, 10, 390, 190};

    // Sets colours only. The border width keeps its default, with which no cell frame appears, so
    // tests that want frames set a width themselves.
    void SetUp() override
    {
        control.BeginUpdate();
        legend->SetColor(kLegendBack);
        legend->SetBorderColor(kFrame);
    }

    TGanttLegendRow* AddRow(int ACells, int AWidth, int AHeight = 20)
    {
        TGanttLegendRow* row = legend->AddRow();
        row->SetHeight(AHeight);
        for (int i = 0; i < ACells; ++i) {
            TGanttLegendCell* cell = row->AddCell();
            cell->SetWidth(AWidth);
            cell->SetColor(kCellColours[i % 4]);
            TFont font;
            font.SetName(QStringLiteral("DejaVu Sans"));
            font.SetHeight(-11);
            font.SetColor(kInk);
            cell->SetFont(font);
        }
        return row;
    }

    // Start and end are both inclusive: cells 1 to 3 means that the right edge of cell 3 is
    // enclosed. The indexes are passed on unchecked, which the tests with bad borders rely on.
    TGanttLegendBorder* AddBorder(int AStartRow, int AStartCell, int AEndRow, int AEndCell, int AThickness = 1)
    {
        TGanttLegendBorder* border = legend->AddBorder();
        border->SetStartRow(AStartRow);
        border->SetStartCell(AStartCell);
        border->SetEndRow(AEndRow);
        border->SetEndCell(AEndCell);
        border->SetColor(kBorder);
        border->SetThickness(AThickness);
        return border;
    }

    const QImage& Paint()
    {
        // A fresh image for each call, so nothing from an earlier painting is counted. The canvas
        // is created after it and lets go of it before the caller reads pixels.
        image = NewImage(400, 200, clWhite);
        TCanvas canvas(&image);
        drawer->LegendDrawer()->Draw(area, canvas);
        canvas.ReleaseHandle();
        return image;
    }
};

TEST_F(LegendCanvas, RowsStackFromTheTopAndCellsFillTheirRectangles)
{
    AddRow(2, 40);
    AddRow(3, 60, 30);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("legendrows"));

    EXPECT_TRUE(AreaIs(image, TRect(10, 10, 50, 30), kCellColours[0]));
    EXPECT_TRUE(AreaIs(image, TRect(50, 10, 90, 30), kCellColours[1]));
    // The second row starts at 10 + 20 = 30 and ends at 60. Its cells are placed by their own
    // width, so the third one begins at 10 + 2 * 60 = 130, whatever the row above does.
    EXPECT_TRUE(AreaIs(image, TRect(10, 30, 70, 60), kCellColours[0]));
    EXPECT_TRUE(AreaIs(image, TRect(130, 30, 190, 60), kCellColours[2]));
    // The rest of the legend rectangle keeps the legend's colour; outside it nothing is painted.
    EXPECT_TRUE(AreaIs(image, TRect(90, 10, 390, 30), kLegendBack));
    EXPECT_TRUE(AreaIs(image, TRect(10, 60, 390, 190), kLegendBack));
    EXPECT_TRUE(AreaIs(image, TRect(0, 0, 400, 10), clWhite));
}

TEST_F(LegendCanvas, WithoutBorderWidthNoCellIsFramed)
{
    AddRow(2, 40);
    Paint();
    EXPECT_EQ(CountPixels(image, kFrame), 0);
    EXPECT_TRUE(AreaIs(image, TRect(10, 10, 50, 30), kCellColours[0]));
    EXPECT_TRUE(AreaIs(image, TRect(50, 10, 90, 30), kCellColours[1]));
}

TEST_F(LegendCanvas, FramesRunAlongTheLeftTopBottomAndRightEdgesSoNeighboursShareThem)
{
    legend->SetBorderWidth(1);
    AddRow(2, 40);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("legendframes"));

    // Left edges at 10 and 50, the second cell's right edge at 90; top at 10, bottom at 30.
    EXPECT_EQ(RowPattern(image, 10, kFrame, 8, 92), ".." + std::string(80, '#') + "..");
    EXPECT_EQ(RowPattern(image, 30, kFrame, 8, 92), ".." + std::string(81, '#') + ".");
    for (int x : {10, 50, 90})
        EXPECT_TRUE(AreaIs(image, TRect(x, 11, x + 1, 30), kFrame)) << x;
    EXPECT_TRUE(PixelIs(image, 30, 20, kCellColours[0]));
}

TEST_F(LegendCanvas, TextIsDrawnInTheCellsFontAndAPictureIsStretchedOverIt)
{
    AddRow(2, 100, 40);
    legend->GetRow(0)->GetCell(0)->SetText(QStringLiteral("Ab"));
    TGanttLegendCell* both = legend->GetRow(0)->GetCell(1);
    both->SetText(QStringLiteral("Ab"));
    both->SetPicture(*SolidPicture(7, 5, kPicture));
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("legendtext"));

    EXPECT_GT(CountPixels(image, kInk, TRect(10, 10, 110, 50)), 0);
    // The 7 by 5 picture fills the whole 100 by 40 cell and no text pixel shows through, so the
    // picture has to be drawn after the text.
    EXPECT_TRUE(AreaIs(image, TRect(110, 10, 210, 50), kPicture));
}

TEST_F(LegendCanvas, AHandlerThatPaintsTheCellKeepsBackgroundAndFrameButNoTextOrPicture)
{
    legend->SetBorderWidth(1);
    AddRow(2, 100, 40);
    for (int i = 0; i < 2; ++i) {
        legend->GetRow(0)->GetCell(i)->SetText(QStringLiteral("Ab"));
        legend->GetRow(0)->GetCell(i)->SetPicture(*SolidPicture(7, 5, kPicture));
    }
    EventRecorder<TObject*, TCanvas*, TRect, bool&> calls;
    legend->OnCustomDrawLegendeCell = [&](TObject* Sender, TCanvas* ACanvas, TRect ARect, bool& ADone) {
        EXPECT_FALSE(ADone);
        // Only the first cell is painted by the host; the host may leave a clip pushed.
        ADone = Sender == legend->GetRow(0)->GetCell(0);
        // If this clip of one pixel were still in force after the handler returns, the frames and
        // the whole second cell would be cut away.
        drawer->SetClipRect(TRect(0, 0, 1, 1), *ACanvas);
        calls.Callback()(Sender, ACanvas, ARect, ADone);
    };
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("legenddone"));

    // An assertion that stops the test, because the lines below index into the recorded calls.
    ASSERT_EQ(calls.Count(), 2u);
    EXPECT_EQ(std::get<0>(calls.Calls()[0]), legend->GetRow(0)->GetCell(0));
    // The handler gets the full cell, 10 + 100 = 110 to 210, not reduced by the frame.
    EXPECT_EQ(std::get<2>(calls.Calls()[1]), TRect(110, 10, 210, 50));
    EXPECT_EQ(drawer->ClipDepth(), 0);
    // Handled cell: its colour, its frame, no text, no picture.
    EXPECT_EQ(CountPixels(image, kInk, TRect(10, 10, 110, 50)), 0);
    EXPECT_EQ(CountPixels(image, kPicture, TRect(10, 10, 110, 50)), 0);
    // Starts at 11 because the frame takes column and row 10, and ends before 110, where the next
    // cell's frame begins.
    EXPECT_TRUE(AreaIs(image, TRect(11, 11, 110, 50), kCellColours[0]));
    EXPECT_TRUE(AreaIs(image, TRect(10, 11, 11, 50), kFrame));
    // The other cell: its picture, under the frame.
    EXPECT_TRUE(AreaIs(image, TRect(111, 11, 210, 50), kPicture));
}

TEST_F(LegendCanvas, ABorderEnclosesItsBlockEvenWhenRowsHaveDifferentCellWidths)
{
    AddRow(5, 40);
    AddRow(5, 50);
    AddRow(5, 60);
    // The left edge comes from the start row and the right edge from the end row. Row 1 has its
    // own cells 1 to 3 at 60 to 210, which has no influence on the border.
    AddBorder(0, 1, 2, 3);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("legendborder"));

    // Left of cell 1 in row 0 (x 50), right of cell 3 in row 2 (x 250), top of row 0, bottom of
    // row 2 (y 70).
    EXPECT_TRUE(AreaIs(image, TRect(50, 10, 51, 71), kBorder));
    EXPECT_TRUE(AreaIs(image, TRect(250, 10, 251, 71), kBorder));
    EXPECT_TRUE(AreaIs(image, TRect(50, 10, 251, 11), kBorder));
    EXPECT_TRUE(AreaIs(image, TRect(50, 70, 251, 71), kBorder));
    // The two sides are 61 high, y 10 to 70 with both ends. Top and bottom add the 199 columns
    // from 51 to 249, so that no corner is counted twice: 520 pixels.
    EXPECT_EQ(CountPixels(image, kBorder), 2 * 61 + 2 * 199);
}

TEST_F(LegendCanvas, AThickBorderIsDrawnWithItsThickness)
{
    AddRow(2, 40);
    AddBorder(0, 0, 0, 1, 3);
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("legendthick"));
    // A pen three pixels wide, centred on the top edge.
    EXPECT_TRUE(AreaIs(image, TRect(50, 9, 51, 12), kBorder));
    EXPECT_TRUE(PixelIs(image, 50, 13, kCellColours[1]));
}

struct BadBorderCase {
    const char* name;
    int startRow, startCell, endRow, endCell;
};

// Lets the test framework print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const BadBorderCase& c)
{
    return os << c.name;
}

struct LegendBadBorder : LegendCanvas, ::testing::WithParamInterface<BadBorderCase> {};

TEST_P(LegendBadBorder, ABorderNamingAMissingRowOrCellFramesNothing)
{
    const BadBorderCase& c = GetParam();
    AddRow(2, 40);
    AddRow(2, 40);
    AddBorder(c.startRow, c.startCell, c.endRow, c.endCell);
    AddBorder(0, 0, 1, 1); // a sound one still draws
    Paint();
    // One border round both rows, 10 to 90 across and 10 to 50 down: sides of 41 and 79 columns
    // between them, 240 pixels. A further frame elsewhere would raise the number.
    EXPECT_EQ(CountPixels(image, kBorder), 2 * 41 + 2 * 79);
}

// Measured against two rows of two cells, where only 0 and 1 are valid. The first four cases break
// one index each. 1 << 30 still fits an int and lies far beyond any list.
const BadBorderCase kBadBorders[] = {
    {"EndRowPastTheLast", 0, 0, 2, 1},
    {"NegativeStartRow", -1, 0, 1, 1},
    {"EndCellPastTheLast", 0, 0, 1, 2},
    {"NegativeStartCell", 0, -1, 1, 1},
    {"HugeIndexes", 0, 0, 1 << 30, 1 << 30},
};

INSTANTIATE_TEST_SUITE_P(Borders, LegendBadBorder, ::testing::ValuesIn(kBadBorders),
                         [](const ::testing::TestParamInfo<BadBorderCase>& info) { return std::string(info.param.name); });

TEST_F(LegendCanvas, ThePenWidthInForceIsGivenBack)
{
    legend->SetBorderWidth(2);
    AddRow(2, 40);
    AddBorder(0, 0, 0, 1, 4);
    // A canvas of its own, because the one in Paint() is gone when that returns and its pen could
    // not be examined.
    TCanvas canvas(&image);
    // Differs from the frame width of 2 and the border thickness of 4, so a width left over from
    // either would be noticed.
    canvas.Pen().SetWidth(3);
    drawer->LegendDrawer()->Draw(area, canvas);
    EXPECT_EQ(canvas.Pen().Width(), 3);
}

TEST_F(LegendCanvas, AnEmptyLegendOnlyFillsItsRectangle)
{
    Paint();
    EXPECT_TRUE(AreaIs(image, area, kLegendBack));
    // 380 * 180 = 68400 pixels. The count over the whole image shows that the fill does not reach
    // beyond the rectangle.
    EXPECT_EQ(CountPixels(image, kLegendBack), area.Width() * area.Height());
}

} // namespace
