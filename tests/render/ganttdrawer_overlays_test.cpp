// The overlays over the layers: cell range frames with the fill handle, the splitter, the resize
// ghost and the hint box.

#include "control/gantthint.h"
#include "control/ganttindicator.h"
#include "control/ganttresizer.h"
#include "control/ganttsplitter.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_hint.h"
#include "render/ganttdrawer_rangeselector.h"
#include "render/ganttdrawer_resizer.h"
#include "render/ganttdrawer_splitter.h"
#include "render/ganttdrawer_tree.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace vantrel::test {
namespace {

// Calls single overlay drawers on a 400 by 400 white image and judges them by pixel colours and by
// the rectangles they leave in the control's objects. The fixtures share Overlay, whose control
// supplies the drawers and whose canvas paints on image. A test sets the control's state, draws on
// canvas and then calls Shot, which ends the canvas before the pixels are read. Drawing after Shot
// needs a new canvas, as the hint fixture makes for repeated draws.
constexpr TColor kPaper = RGB(255, 255, 255);

struct Overlay : ::testing::Test {
    TVantrel control;
    QImage image = NewImage(400, 400, kPaper);
    // Declared after image, because it takes the address of that member and must be destroyed
    // before it.
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);
    QImage Shot()
    {
        canvas.reset();
        return image;
    }
};

// ---- range frames ----

struct RangeCase {
    const char* name;
    // Read as first row, last row, first column, last column, with both ends included: {1, 3, 0,
    // 1} covers three rows and two columns.
    TSelectionRange range;
    bool drawn;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

struct RangeFrames : Overlay, ::testing::WithParamInterface<RangeCase> {
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i)
            control.DataController()->AddRow();
        for (int i = 0; i < 3; ++i)
            control.Columns()->Add();
        // The range drawer runs without a full paint, so the column edges are set by hand:
        // 60..120, 120..180 and 180..240.
        int x = 60;
        for (int i = 0; i < 3; ++i) {
            control.Columns()->Items(i)->FSelectorX1 = x;
            control.Columns()->Items(i)->FSelectorX2 = x + 60;
            x += 60;
        }
    }
    // Takes the row's bounds from the tree drawer, so that the expected values follow the real row
    // heights. The index counts within VisibleRows.
    void Coords(int row, int& y1, int& y2)
    {
        control.Drawer()->TreeDrawer()->GetSelectorYCoords(control.VisibleRows()[row], y1, y2);
    }
};

TEST_P(RangeFrames, OrdersTheBoundsAndSkipsMissingCells)
{
    const RangeCase& c = GetParam();
    control.Selection()->SelectedRanges = {c.range};
    control.Drawer()->RangeSelectorDrawer()->Draw(TRect(0, 0, 300, 300), *canvas, false);
    const TColor frame = control.OptionsView()->SelectionRangeColor();
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, QString::fromLatin1("rangeframe_") + QString::fromLatin1(c.name));
    if (!c.drawn) {
        EXPECT_EQ(CountPixels(shot, frame), 0);
        // The handle's rectangle is -1 in all four fields when no frame is drawn.
        EXPECT_EQ(control.Selection()->FPickerRect, TRect(-1, -1, -1, -1));
        return;
    }
    // Rows 1..3 and columns 0..1, whichever way round they were stored.
    int top = 0, bottom = 0, unused = 0;
    // Each call keeps one bound: the upper edge of row 1, then the lower edge of row 3.
    Coords(1, top, unused);
    Coords(3, unused, bottom);
    const int left = 60, right = 180;
    EXPECT_TRUE(PixelIs(shot, 80, top, frame));
    // The frame colour is one pixel thick: the line under the top edge is white.
    EXPECT_TRUE(PixelIs(shot, 80, top + 1, clWhite));
    EXPECT_TRUE(PixelIs(shot, right, (top + bottom) / 2, frame));
    EXPECT_TRUE(PixelIs(shot, left, (top + bottom) / 2, frame));
    // The handle is 5 by 5 pixels, centred on the lower right corner: across, it runs from 178 up
    // to but not including 183.
    EXPECT_EQ(control.Selection()->FPickerRect, TRect(right - 2, bottom - 2, right + 3, bottom + 3));
    EXPECT_TRUE(PixelIs(shot, right, bottom, frame)); // the fill handle
}

// Reversed must give the same pixels as Forward. The other four push one bound out of range: with
// six rows and three columns, the indices -1, 9 and 5 name no cell. The names become part of the
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RangeFrames,
                         ::testing::Values(RangeCase{"Forward", {1, 3, 0, 1}, true},
                                           RangeCase{"Reversed", {3, 1, 1, 0}, true},
                                           RangeCase{"NegativeRow", {-1, 3, 0, 1}, false},
                                           RangeCase{"NegativeColumn", {1, 3, -1, 1}, false},
                                           RangeCase{"RowBeyondCount", {1, 9, 0, 1}, false},
                                           RangeCase{"ColumnBeyondCount", {1, 3, 0, 5}, false}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(Overlay, NoFillHandleNearTheTop)
{
    control.DataController()->AddRow();
    control.Columns()->Add();
    control.Columns()->Items(0)->FSelectorX1 = 60;
    control.Columns()->Items(0)->FSelectorX2 = 120;
    control.Selection()->SelectedRanges = {{0, 0, 0, 0}};
    int y1 = 0, y2 = 0;
    // Read before drawing, because y2 also serves as the bottom of the area.
    control.Drawer()->TreeDrawer()->GetSelectorYCoords(control.VisibleRows()[0], y1, y2);
    // The range ends within the header's height, or is cut off at the bottom.
    control.Drawer()->RangeSelectorDrawer()->Draw(TRect(0, 0, 300, y2), *canvas, false);
    EXPECT_EQ(control.Selection()->FPickerRect, TRect(-1, -1, -1, -1));
}

// ---- splitter ----

struct SplitterCase {
    const char* name;
    // Width of the rectangle handed to Draw; the splitter's own width is left alone.
    int width;
    bool fixed;
    int squares;
};

void PrintTo(const SplitterCase& c, std::ostream* os)
{
    *os << c.name;
}

struct SplitterGrip : Overlay, ::testing::WithParamInterface<SplitterCase> {};

TEST_P(SplitterGrip, ShowsSixSquaresWhenMovableAndWideEnough)
{
    const SplitterCase& c = GetParam();
    TGanttSplitter* splitter = control.Splitter();
    // Two different colours, so that counting the dot colour counts the squares and nothing of the
    // ground.
    splitter->SetColor(RGB(200, 200, 200));
    splitter->SetDotColor(RGB(10, 10, 10));
    splitter->SetFixed(c.fixed);
    const TRect r(100, 0, 100 + c.width, 200);
    control.Drawer()->SplitterDrawer()->Draw(r, *canvas, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, QString::fromLatin1("splitter_") + QString::fromLatin1(c.name));
    // A square is 4 by 4 pixels, so six give 96 and a splitter without a grip gives 0.
    EXPECT_EQ(CountPixels(shot, RGB(10, 10, 10)), c.squares * 16);
    // The rectangle is recorded whether or not the grip is shown.
    EXPECT_EQ(splitter->DrawedRect(), r);
    if (c.squares) {
        // Centres a 4-pixel square in the width: (10 - 4) / 2 + 100 = 103.
        const int x = (c.width - 4) / 2 + 100;
        EXPECT_TRUE(PixelIs(shot, x, 100 - 25 + 2, RGB(10, 10, 10)));
        // The first square begins at y = 77. The last begins 40 lower, at 117, so (106, 120) is
        // its bottom right pixel.
        EXPECT_TRUE(PixelIs(shot, x + 3, 100 - 25 + 2 + 40 + 3, RGB(10, 10, 10)));
    }
}

// A movable splitter shows the grip at 10 pixels but not at 7, and a fixed one does not show it
// even at 10.
INSTANTIATE_TEST_SUITE_P(Cases, SplitterGrip,
                         ::testing::Values(SplitterCase{"Wide", 10, false, 6}, SplitterCase{"Fixed", 10, true, 0},
                                           SplitterCase{"SevenPixels", 7, false, 0}),
                         [](const ::testing::TestParamInfo<SplitterCase>& info) { return std::string(info.param.name); });

TEST_F(Overlay, SplitterGhostFollowsTheDrag)
{
    TGanttSplitter* splitter = control.Splitter();
    splitter->SetWidth(5);
    splitter->SetDragging(true);
    splitter->SetHorzDragPosition(250);
    control.Drawer()->SplitterDrawer()->Draw(TRect(100, 0, 105, 200), *canvas, false);
    const QImage shot = Shot();
    // silver OR the inverted white ground
    EXPECT_TRUE(PixelIs(shot, 250, 100, clSilver));
    // Inverted white is 0, and silver OR 0 stays silver. The ghost is 5 wide like the splitter, so
    // it covers x = 250 to 254 and leaves 255 untouched.
    EXPECT_TRUE(PixelIs(shot, 254, 100, clSilver));
    EXPECT_TRUE(PixelIs(shot, 255, 100, kPaper));
}

// ---- resize ghost ----

TEST_F(Overlay, ResizeGhostOnlyWhileDragging)
{
    TGanttResizer* resizer = control.Resizer();
    resizer->SetResizeMode(rmHorizontal);
    resizer->SetPos(TPoint(120, 40));
    // Not dragging yet: this draw must leave nothing, or a vertical line would show at x = 120 in
    // the image both draws share.
    control.Drawer()->ResizerDrawer()->Draw(TRect(0, 0, 400, 300), *canvas, false);
    resizer->SetDragging(true);
    resizer->SetResizeMode(rmVertical);
    control.Drawer()->ResizerDrawer()->Draw(TRect(0, 0, 400, 300), *canvas, false);
    const QImage shot = Shot();
    EXPECT_TRUE(PixelIs(shot, 120, 100, kPaper));
    // Vertical mode gives a horizontal line across the area at y = 40, with paper again at y = 41.
    EXPECT_TRUE(PixelIs(shot, 0, 40, clSilver));
    EXPECT_TRUE(PixelIs(shot, 398, 40, clSilver));
    EXPECT_TRUE(PixelIs(shot, 0, 41, kPaper));
}

// ---- hint box ----

struct HintBox : Overlay {
    TGanttHintController& hint = *control.HintController();
    // Draws the hint at (10, 10) and returns the bounds of the pixels that differ from the paper.
    // The image is not cleared between calls, so a second call measures both boxes together.
    TRect DrawAndMeasure()
    {
        hint.FHintPos = TPoint(10, 10);
        control.Drawer()->HintDrawer()->Draw(*canvas, false);
        const QImage shot = Shot();
        canvas = std::make_unique<TCanvas>(&image);
        return InkBounds(shot, kPaper);
    }
};

TEST_F(HintBox, LongTitleWithoutDescriptionIsTwentyHigh)
{
    // Sixty wide letters need more than 200 pixels, so the box grows with the title.
    hint.FMessage = QString(60, QLatin1Char('W'));
    const TRect box = DrawAndMeasure();
    EXPECT_EQ(box.Left, 10);
    EXPECT_EQ(box.Top, 10);
    EXPECT_EQ(box.Height(), 20);
    EXPECT_GT(box.Width(), 200);
}

TEST_F(HintBox, ShortHintIsTwoHundredWide)
{
    // Both texts are far shorter than 200 pixels, so the width expected below is the box's minimum
    // here.
    hint.FMessage = QStringLiteral("Vorgang");
    hint.FDescription = QStringLiteral("kurz");
    const TRect box = DrawAndMeasure();
    EXPECT_EQ(box.Width(), 200);
    EXPECT_GT(box.Height(), 30);
}

TEST_F(HintBox, TallDescriptionIsCutAtThreeHundred)
{
    // Forty lines exceed the limit of 300 for the description; with the 20 of the title that makes
    // the 320 expected below.
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    hint.FMessage = QStringLiteral("Titel");
    hint.FDescription = lines.join(QLatin1Char('\n'));
    // The text that does not fit stays inside the box.
    EXPECT_EQ(DrawAndMeasure().Height(), 320);
}

TEST_F(HintBox, IconRoomIsAddedToACopyOnly)
{
    hint.FMessage = QStringLiteral("Titel");
    hint.FDescription = QStringLiteral("Text");
    hint.FRessourcICON = QStringLiteral("INFO");
    const TRect first = DrawAndMeasure();
    // If the room for the icon were written back to FDescription, it would add up and this second
    // box would come out larger.
    const TRect second = DrawAndMeasure();
    EXPECT_EQ(hint.FDescription, QStringLiteral("Text"));
    EXPECT_EQ(first, second);
}

TEST_F(HintBox, AnIconNameIsNeverReadAsAFile)
{
    hint.FMessage = QStringLiteral("Titel");
    hint.FDescription = QStringLiteral("Text");
    // A name shaped like a path still gives a hint box at FHintPos.
    hint.FRessourcICON = QStringLiteral("/etc/passwd");
    const TRect box = DrawAndMeasure();
    EXPECT_EQ(box.Left, 10);
}

} // namespace
} // namespace vantrel::test
