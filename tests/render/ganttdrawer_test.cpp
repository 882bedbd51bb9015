// The drawer core: ownership, the clip stack, the layout of a paint, setters with their clamps,
// PERT snapping and expansion, the design-time badge and the reset of recorded rectangles.

#include "ganttdrawertestsupport.h"

#include "control/ganttbarinfopanel.h"
#include "control/ganttlegend.h"
#include "control/ganttsplitter.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "platform/bitmap.h"
#include "render/ganttbardrawer.h"

#include <stdexcept>

namespace vantrel::test {
namespace {

using Drawer = DrawerChart;

// The control hands out the drawer's own panel, not a second one. A new drawer has an empty clip
// stack, for which GetClipRect reports kNotDrawn.
TEST_F(Drawer, TheControlOwnsOneDrawerThatOwnsThePanelAndTheDraftDrawers)
{
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->Owner(), &control);
    ASSERT_NE(drawer->BarInfoPanel(), nullptr);
    EXPECT_EQ(control.BarInfoPanel(), drawer->BarInfoPanel());
    EXPECT_NE(drawer->DraftBarDrawer(), nullptr);
    EXPECT_NE(drawer->DraftPertBarDrawer(), nullptr);
    EXPECT_NE(drawer->TreeDrawer(), nullptr);
    EXPECT_NE(drawer->HintDrawer(), nullptr);
    EXPECT_EQ(drawer->ClipDepth(), 0);
    EXPECT_EQ(drawer->GetClipRect(), kNotDrawn);
    EXPECT_EQ(drawer->PrintBorderWidth(), 0);
    EXPECT_EQ(drawer->PrintBorderColor(), clBlack);
    EXPECT_FALSE(drawer->Printing());
}

// ---- clip stack ----

TEST_F(Drawer, NestedClipsIntersectAndPopBackToNoClip)
{
    // SetClipRect returns the clip in force before the call and ResetClipRect the one in force
    // after it; kNotDrawn stands for no clip. The second rectangle reaches to 200 but is cut to
    // the first, giving 50 to 100.
    TCanvas canvas(&image);
    EXPECT_EQ(drawer->SetClipRect(TRect(0, 0, 100, 100), canvas), kNotDrawn);
    EXPECT_EQ(drawer->SetClipRect(TRect(50, 50, 200, 200), canvas), TRect(0, 0, 100, 100));
    EXPECT_EQ(drawer->GetClipRect(), TRect(50, 50, 100, 100));
    EXPECT_EQ(canvas.DeviceClipRect(), TRect(50, 50, 100, 100));
    EXPECT_EQ(drawer->ResetClipRect(canvas), TRect(0, 0, 100, 100));
    EXPECT_EQ(canvas.DeviceClipRect(), TRect(0, 0, 100, 100));
    EXPECT_EQ(drawer->ResetClipRect(canvas), kNotDrawn);
    EXPECT_FALSE(canvas.HasClip());
    EXPECT_EQ(drawer->ClipDepth(), 0);
    // Popping the bottom entry leaves it where it is.
    EXPECT_EQ(drawer->ResetClipRect(canvas), kNotDrawn);
    EXPECT_EQ(drawer->ClipDepth(), 0);
}

// The clip is given in logical units, but the canvas keeps it in device pixels. Window 100 to
// viewport 200 doubles every coordinate, so 10 to 20 becomes 20 to 40. The fill covers far more
// than that, so the ink shows the clip's real edges.
TEST_F(Drawer, ClipsAreSelectedInDevicePixelsUnderAPageMapping)
{
    TCanvas canvas(&image);
    canvas.SetMapMode(mmAnisotropic);
    canvas.SetWindowExt(100, 100);
    canvas.SetViewportExt(200, 200);
    drawer->SetClipRect(TRect(10, 10, 20, 20), canvas);
    EXPECT_EQ(canvas.DeviceClipRect(), TRect(20, 20, 40, 40));
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(TRect(0, 0, 100, 100));
    drawer->ResetClipRect(canvas);
    canvas.ReleaseHandle();
    SaveImageOnFailure keep(image, QStringLiteral("drawer_clip_mapping"));
    EXPECT_EQ(InkBounds(image, clWhite), TRect(20, 20, 40, 40));
}

// The two rectangles do not overlap. If their empty intersection were taken as no clip, the fill
// would turn the whole image red.
TEST_F(Drawer, AnEmptyIntersectionClipsEverythingInsteadOfNothing)
{
    TCanvas canvas(&image);
    drawer->SetClipRect(TRect(0, 0, 10, 10), canvas);
    drawer->SetClipRect(TRect(20, 20, 30, 30), canvas);
    canvas.Brush().SetColor(clRed);
    canvas.FillRect(TRect(0, 0, 600, 300));
    // One call drops both entries, so the caller need not count how many were pushed.
    drawer->RestoreClipDepth(canvas, 0);
    canvas.ReleaseHandle();
    EXPECT_EQ(CountPixels(image, clRed), 0);
}

// The scope's destructor runs while the stack unwinds, before the handler is entered, so the clip
// is already gone when the checks below run.
TEST_F(Drawer, TheClipScopePopsAlsoWhenAnExceptionPasses)
{
    TCanvas canvas(&image);
    try {
        TDrawerClipScope scope(*drawer, canvas, TRect(5, 5, 10, 10));
        EXPECT_EQ(drawer->ClipDepth(), 1);
        throw std::runtime_error("host");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(drawer->ClipDepth(), 0);
    EXPECT_FALSE(canvas.HasClip());
}

// The handler pushes a clip of one pixel for the cells it is called for and never pops it. The
// drawer has to return to its own depth before the next layer, or the header would be cut down to
// that pixel.
TEST_F(Drawer, AHostHandlerThatLeavesClipsPushedDoesNotClipTheLayersAfterIt)
{
    AddRow({QStringLiteral("a")});
    Column(0)->SetColor(RGB(0, 200, 0));
    control.OnCustomDrawCell = [&](TGanttCell*, int, int, TCanvas* c, TRect, bool&) {
        drawer->SetClipRect(TRect(0, 0, 1, 1), *c);
    };
    Paint();
    SaveImageOnFailure keep(image, QStringLiteral("drawer_host_clip"));
    EXPECT_EQ(drawer->ClipDepth(), 0);
    // The header, painted after the tree, is there.
    EXPECT_TRUE(PixelIs(image, 100, 30, RGB(0, 200, 0)));
}

// ---- layout ----

struct LayoutCase {
    // The name is used for the test's name in gtest, which accepts letters, digits and underscores
    // there.
    const char* name;
    bool tree;
    bool header;
    bool printing;
    bool pert;
    // The expected rectangles of the header and tree end in an underscore because the two flags
    // above already use the plain names.
    TRect header_;
    TRect tree_;
    TRect splitter;
    TRect table;
    TRect timeScale;
    TRect pertRect;
};

class DrawerLayout : public DrawerChart, public ::testing::WithParamInterface<LayoutCase> {};

// The client area is 600 by 300 with a tree of 200, a splitter of 10 and a header of 40. The
// splitter therefore runs from 200 to 210, the chart area starts at 210, and the rows start at 40.
TEST_P(DrawerLayout, PlacesEveryLayer)
{
    const LayoutCase& c = GetParam();
    control.SetTreeWidth(200);
    control.Splitter()->SetWidth(10);
    control.SetHeaderHeight(40);
    if (c.pert)
        control.SetGraphType(gtPert);
    // Printing is switched on just for the call to Layout, which reads it, and off again before
    // the checks.
    drawer->SetPrinting(c.printing);
    const TDrawerLayout L = drawer->Layout(TRect(0, 0, 600, 300), c.tree, c.header);
    drawer->SetPrinting(false);
    EXPECT_EQ(L.Header, c.header_);
    EXPECT_EQ(L.Tree, c.tree_);
    EXPECT_EQ(L.Splitter, c.splitter);
    EXPECT_EQ(L.Table, c.table);
    EXPECT_EQ(L.TimeScale, c.timeScale);
    // The PERT area ends at 583, 17 pixels short of the right edge, in the printed case as well.
    EXPECT_EQ(L.Pert, c.pertRect);
    // The range selector has no field of its own in the case: it spans the full height from the
    // left edge to the splitter, and so has no width when the tree is hidden.
    EXPECT_EQ(L.RangeSelector, TRect(0, 0, c.splitter.Left, 300));
}

// Without a header its rectangle loses its width but keeps its height of 40, and the tree and
// chart area still start below it. The two PERT cases differ in printing alone: 200 - 17 = 183 on
// screen, and the full 200 on paper.
INSTANTIATE_TEST_SUITE_P(
    Core, DrawerLayout,
    ::testing::Values(
        LayoutCase{"Screen", true, true, false, false, TRect(0, 0, 200, 40), TRect(0, 40, 200, 300),
                   TRect(200, 0, 210, 300), TRect(210, 40, 600, 300), TRect(210, 0, 600, 40), TRect(210, 40, 583, 300)},
        // Without the tree the splitter has no width and the chart area starts at the left edge.
        LayoutCase{"NoTree", false, true, false, false, TRect(0, 0, 200, 40), TRect(0, 40, 0, 300),
                   TRect(0, 0, 0, 300), TRect(0, 40, 600, 300), TRect(0, 0, 600, 40), TRect(0, 40, 583, 300)},
        LayoutCase{"NoHeader", true, false, false, false, TRect(0, 0, 0, 40), TRect(0, 40, 200, 300),
                   TRect(200, 0, 210, 300), TRect(210, 40, 600, 300), TRect(210, 0, 600, 40), TRect(210, 40, 583, 300)},
        // The PERT scroll bar takes 17 pixels from the tree on screen only.
        LayoutCase{"PertScreen", true, true, false, true, TRect(0, 0, 183, 40), TRect(0, 40, 183, 300),
                   TRect(200, 0, 210, 300), TRect(210, 40, 600, 300), TRect(210, 0, 600, 40), TRect(210, 40, 583, 300)},
        LayoutCase{"PertPrinted", true, true, true, true, TRect(0, 0, 200, 40), TRect(0, 40, 200, 300),
                   TRect(200, 0, 210, 300), TRect(210, 40, 600, 300), TRect(210, 0, 600, 40), TRect(210, 40, 583, 300)}),
    [](const auto& info) { return std::string(info.param.name); });

// A tree of 10 less the 17 pixels of the scroll bar would end at -7; the right edge stops at 0
// instead.
TEST_F(Drawer, ThePertCutNeverMovesTheTreeLeftOfItsLeftEdge)
{
    control.SetTreeWidth(10);
    control.SetGraphType(gtPert);
    const TDrawerLayout L = drawer->Layout(TRect(0, 0, 600, 300), true, true);
    EXPECT_EQ(L.Tree.Right, 0);
    EXPECT_EQ(L.Header.Right, 0);
}

// The tree, splitter and table all end where the legend begins, at 300 less its height. The legend
// itself starts at the table's left edge, not under the tree.
TEST_F(Drawer, ALegendBelowAPrintedChartTakesItsHeightFromTheTreeAndTable)
{
    control.Legend()->SetVisible(true);
    control.Legend()->SetPosition(glposBelow);
    control.Legend()->AddRow();
    control.Legend()->AddRow();
    const TPoint extension = control.Legend()->GetExtension();
    // With a legend of no height the comparisons below would hold even if the layout ignored it.
    ASSERT_GT(extension.Y, 0);
    drawer->SetPrinting(true);
    const TDrawerLayout L = drawer->Layout(TRect(0, 0, 600, 300), true, true);
    drawer->SetPrinting(false);
    EXPECT_EQ(L.Tree.Bottom, 300 - extension.Y);
    EXPECT_EQ(L.Table.Bottom, 300 - extension.Y);
    EXPECT_EQ(L.Splitter.Bottom, 300 - extension.Y);
    EXPECT_EQ(L.Legend, TRect(L.Table.Left, 300 - extension.Y, 600, 300));
    // On screen the legend takes nothing.
    EXPECT_EQ(drawer->Layout(TRect(0, 0, 600, 300), true, true).Tree.Bottom, 300);
}

// The legend takes the full height at the right, with its width measured back from 600.
TEST_F(Drawer, ALegendRightOfAPrintedChartTakesItsWidthAtTheRight)
{
    control.Legend()->SetVisible(true);
    control.Legend()->SetPosition(glposRight);
    control.Legend()->AddRow();
    const TPoint extension = control.Legend()->GetExtension();
    drawer->SetPrinting(true);
    const TDrawerLayout L = drawer->Layout(TRect(0, 0, 600, 300), true, true);
    const TDateTime start = control.VantrelView()->StartDate();
    // The two calls differ in the last argument alone, so the difference of their heights is what
    // the legend adds. If the chart needed 200 and the legend made it 260, the rows would end at
    // 300 - 60 = 240; a legend no taller than the chart gives 0 and leaves them at 300.
    const int with = control.GetGraphSize(start, start + 1, true, true, true).Y;
    const int without = control.GetGraphSize(start, start + 1, true, true, false).Y;
    drawer->SetPrinting(false);
    EXPECT_EQ(L.Legend, TRect(600 - extension.X, 0, 600, 300));
    // Only a legend taller than the chart lifts the rows' bottom.
    EXPECT_EQ(L.Tree.Bottom, 300 - std::max(0, with - without));
    EXPECT_EQ(L.Table.Bottom, L.Tree.Bottom);
}

// Green for the control and red for the border keep the two apart in the pixel checks.
TEST_F(Drawer, APrintBorderIsDrawnHalfItsWidthInsideAndTheLayersStartInsideIt)
{
    control.SetColor(RGB(0, 200, 0));
    drawer->SetPrintBorderWidth(4);
    drawer->SetPrintBorderColor(clRed);
    Paint(true);
    SaveImageOnFailure keep(image, QStringLiteral("drawer_print_border"));
    // The 4-pixel pen runs round the corners 2 pixels inside: pixels 0 .. 3 are red.
    EXPECT_TRUE(PixelIs(image, 2, 150, clRed));
    EXPECT_TRUE(PixelIs(image, 300, 2, clRed));
    // The image is 600 by 300, so the right band of the border is 596 to 599 and the bottom one
    // 296 to 299.
    EXPECT_TRUE(PixelIs(image, 597, 150, clRed));
    EXPECT_TRUE(PixelIs(image, 300, 297, clRed));
    EXPECT_EQ(control.IndicatorColumn()->DrawedRect().Left, 4);
    EXPECT_EQ(control.IndicatorColumn()->DrawedRect().Top, 4);
    // The tree keeps its whole width inside the border.
    const TDrawerLayout L = drawer->Layout(TRect(4, 4, 596, 296), true, true);
    // The rectangle passed in is the client area less 4 pixels on every side. The tree's right
    // edge moves by 4 along with its left edge, so the border takes nothing from its width.
    EXPECT_EQ(L.Tree.Right, 4 + control.GetTreeWidth());
}

// The same border settings as in the printed case must have no effect on screen: no red, and the
// first column at 0 instead of 4.
TEST_F(Drawer, NoBorderOnScreen)
{
    drawer->SetPrintBorderWidth(4);
    drawer->SetPrintBorderColor(clRed);
    Paint(false);
    EXPECT_EQ(CountPixels(image, clRed), 0);
    EXPECT_EQ(control.IndicatorColumn()->DrawedRect().Left, 0);
}

// The first paint gives the row and its cell real rectangles. Without it the checks for kNotDrawn
// at the end would hold even if the narrow paint reset nothing.
TEST_F(Drawer, AControlTooNarrowForItsChartAreaPaintsNothingAndForgetsTheLastPaint)
{
    TGanttRow* row = AddRow({QStringLiteral("a")});
    Paint();
    ASSERT_TRUE(row->FDrawed);
    ASSERT_NE(row->GetGanttCell(0)->FDrawedRect, kNotDrawn);
    control.resize(200, 300);
    control.Splitter()->SetWidth(40);
    // A fresh white image is needed because the first paint left its pixels in the old one;
    // afterwards all 600 * 300 pixels must still be white.
    image = NewImage(600, 300, clWhite);
    TCanvas canvas(&image);
    drawer->Draw(canvas, TRect(0, 0, 200, 300));
    canvas.ReleaseHandle();
    EXPECT_EQ(CountPixels(image, clWhite), 600 * 300);
    EXPECT_FALSE(row->FDrawed);
    EXPECT_EQ(row->FDrawedRectTree, kNotDrawn);
    EXPECT_EQ(row->GetGanttCell(0)->FDrawedRect, kNotDrawn);
}

// ---- setters ----

struct ClampCase {
    // Shared by the row and column tests: count is how many exist, value is what the setter gets
    // and stored is what it must keep.
    const char* name;
    int count;
    int value;
    int stored;
};

class DrawerTopRow : public DrawerChart, public ::testing::WithParamInterface<ClampCase> {};

// The value is read back from the drawer and from the control, which must agree.
TEST_P(DrawerTopRow, ClampsToTheVisibleRows)
{
    const ClampCase& c = GetParam();
    for (int i = 0; i < c.count; ++i)
        AddRow();
    drawer->SetTopRowIndex(c.value);
    EXPECT_EQ(drawer->TopRowIndex(), c.stored);
    EXPECT_EQ(control.TopRowIndex(), c.stored);
}

// An index equal to the count is kept, but one above it falls back to the last row: with 5 rows, 5
// stays 5 while 6 becomes 4. With no rows the last index would be -1, so 0 is stored.
INSTANTIATE_TEST_SUITE_P(Core, DrawerTopRow,
                         ::testing::Values(ClampCase{"NegativeIsZero", 5, -3, 0}, ClampCase{"Inside", 5, 2, 2},
                                           ClampCase{"CountStays", 5, 5, 5}, ClampCase{"AboveCountIsLast", 5, 6, 4},
                                           // With no rows nothing below 0 is stored.
                                           ClampCase{"NoRows", 0, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class DrawerLeftColumn : public DrawerChart, public ::testing::WithParamInterface<ClampCase> {};

// The loop can only remove columns, so the fixture must start with at least as many as the case
// asks for. It deletes from the end, which leaves the indexes of the others unchanged.
TEST_P(DrawerLeftColumn, ClampsToTheColumns)
{
    const ClampCase& c = GetParam();
    while (control.Columns()->Count() > c.count)
        dc->DeleteColumn(control.Columns()->Count() - 1);
    drawer->SetLeftColumnIndex(c.value);
    EXPECT_EQ(drawer->LeftColumnIndex(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Core, DrawerLeftColumn,
                         ::testing::Values(ClampCase{"NegativeIsZero", 3, -1, 0}, ClampCase{"CountStays", 3, 3, 3},
                                           ClampCase{"AboveCountIsLast", 3, 9, 2}, ClampCase{"NoColumns", 0, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the row and column indexes, these positions are not clamped, so even -5 comes back
// unchanged.
TEST_F(Drawer, PertPositionsAreStoredAsGiven)
{
    drawer->SetTopPertPosition(37);
    drawer->SetLeftPertPosition(-5);
    EXPECT_EQ(drawer->TopPertPos(), 37);
    EXPECT_EQ(drawer->LeftPertPos(), -5);
    EXPECT_EQ(control.TopPertPos(), 37);
}

// ---- PERT ----

struct SnapCase {
    // One spacing serves both axes, and the snapped point is expected in out.
    const char* name;
    bool grid;
    int spacing;
    TPoint in;
    TPoint out;
};

class DrawerPertSnap : public DrawerChart, public ::testing::WithParamInterface<SnapCase> {};

// Each axis snaps by itself. At a spacing of 10 an x of 25 goes back to 20, while a y of 5 is not
// beyond the first spacing and stays 5 instead of dropping to 0.
TEST_P(DrawerPertSnap, SnapsToTheGridLineAtOrBeforeThePoint)
{
    const SnapCase& c = GetParam();
    TPertChartView* view = control.PertChartView();
    view->SetShowPertGrid(c.grid);
    view->SetSpacingX(c.spacing);
    view->SetSpacingY(c.spacing);
    EXPECT_EQ(drawer->Get_PertSnapPointAt(c.in), c.out);
}

// The point (25, 37) would become (20, 30) at a spacing of 10, so getting it back unchanged shows
// that no snapping took place. A spacing of zero or less has the same effect as a hidden grid.
INSTANTIATE_TEST_SUITE_P(
    Core, DrawerPertSnap,
    ::testing::Values(SnapCase{"Example", true, 10, TPoint(25, 5), TPoint(20, 5)},
                      SnapCase{"NotBeyondOneSpacing", true, 10, TPoint(10, 3), TPoint(10, 3)},
                      // A point on a grid line stays there, so a box on the grid does not jump.
                      SnapCase{"OnTheGridStays", true, 10, TPoint(30, 40), TPoint(30, 40)},
                      SnapCase{"GridOff", false, 10, TPoint(25, 37), TPoint(25, 37)},
                      SnapCase{"NoSpacingNoSnap", true, 0, TPoint(25, 37), TPoint(25, 37)},
                      SnapCase{"NegativeSpacingNoSnap", true, -4, TPoint(25, 37), TPoint(25, 37)}),
    [](const auto& info) { return std::string(info.param.name); });

// The sizes are read first because the calls add to them. The second round asks for the same
// amounts with the automatic expansion off, so any growth would show as a difference from the
// first result.
TEST_F(Drawer, ThePertCanvasGrowsOnlyWhileItExpandsByItself)
{
    TPertChartView* view = control.PertChartView();
    view->SetAutoExpand(true);
    const int width = view->MaxWidth();
    const int height = view->MaxHeight();
    drawer->PertRange_HorzExpand(50);
    drawer->PertRange_VertExpand(30);
    EXPECT_EQ(view->MaxWidth(), width + 50);
    EXPECT_EQ(view->MaxHeight(), height + 30);
    view->SetAutoExpand(false);
    drawer->PertRange_HorzExpand(50);
    drawer->PertRange_VertExpand(30);
    EXPECT_EQ(view->MaxWidth(), width + 50);
    EXPECT_EQ(view->MaxHeight(), height + 30);
}

// ---- design-time badge ----

struct BadgeCase {
    // The size is that of the client rectangle, which the test places at (10, 10).
    const char* name;
    bool designing;
    int width;
    int height;
    bool shown;
};

class DrawerBadge : public DrawerChart, public ::testing::WithParamInterface<BadgeCase> {};

// The client rectangle does not start at the origin, so a badge placed from the image's corner
// would miss the sampled pixels. For a client of 101 by 51 the badge spans 12 to 130 across and 15
// to 43 down.
TEST_P(DrawerBadge, ShowsOnlyInTheDesignerOnALargeEnoughControl)
{
    const BadgeCase& c = GetParam();
    control.SetDesigning(c.designing);
    TCanvas canvas(&image);
    const TRect client(10, 10, 10 + c.width, 10 + c.height);
    drawer->DrawDesignTimeInfo(canvas, client);
    canvas.ReleaseHandle();
    SaveImageOnFailure keep(image, QStringLiteral("drawer_badge_") + QString::fromLatin1(c.name));
    const TRect badge(client.Left + 2, client.Bottom - 46, client.Left + 120, client.Bottom - 18);
    if (c.shown) {
        EXPECT_TRUE(PixelIs(image, badge.Left, badge.Top + 10, clMaroon));
        EXPECT_TRUE(PixelIs(image, badge.Right - 1, badge.Top + 10, clMaroon));
        // The search starts 30 pixels in and leaves out the outline on the other sides, so the
        // maroon it finds is the text and not the frame.
        EXPECT_GT(CountPixels(image, clMaroon, TRect(badge.Left + 30, badge.Top + 2, badge.Right - 1, badge.Bottom - 1)), 0)
            << "the badge's text";
    } else {
        // A badge that is not shown must leave the whole image untouched, not just its own place.
        EXPECT_EQ(CountPixels(image, clWhite), 600 * 300);
    }
}

// The cases sit right at the limits: 101 by 51 is shown, while a height of 50 or a width of 100 is
// already too small, however large the other side is.
INSTANTIATE_TEST_SUITE_P(Core, DrawerBadge,
                         ::testing::Values(BadgeCase{"Shown", true, 101, 51, true},
                                           BadgeCase{"TooLow", true, 300, 50, false},
                                           BadgeCase{"TooNarrow", true, 100, 200, false},
                                           BadgeCase{"NotInTheDesigner", false, 300, 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- recorded rectangles ----

TEST_F(Drawer, AScrolledAwayRowIsResetAndTheNewTopRowRecorded)
{
    // Thirty rows let the chart scroll ten down and still have a row at the top. Row 0 must first
    // be seen as drawn, or its reset could not be told from never having been painted.
    std::vector<TGanttRow*> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(AddRow({QString::number(i)}));
    Paint();
    ASSERT_TRUE(rows[0]->FDrawed);
    ASSERT_NE(rows[0]->FDrawedRectTree, kNotDrawn);
    drawer->SetTopRowIndex(10);
    Paint();
    EXPECT_FALSE(rows[0]->FDrawed);
    EXPECT_EQ(rows[0]->FDrawedRectTree, kNotDrawn);
    EXPECT_EQ(rows[0]->FResizerRect, kNotDrawn);
    EXPECT_EQ(rows[0]->GetGanttCell(0)->FDrawedRect, kNotDrawn);
    EXPECT_TRUE(rows[10]->FDrawed);
    // The new top row starts right under the header, where row 0 was before.
    EXPECT_EQ(rows[10]->FDrawedRectTree.Top, control.GetHeaderHeight());
}

// Code that reads these rectangles before the first paint must find kNotDrawn, and -1 for the
// collapser's row, rather than leftover values.
TEST_F(Drawer, RowsNeverPaintedStartAsNotDrawn)
{
    control.BeginUpdate();
    TGanttRow* row = AddRow();
    EXPECT_FALSE(row->FDrawed);
    EXPECT_EQ(row->FDrawedRectTree, kNotDrawn);
    EXPECT_EQ(row->FDrawedRectTable, kNotDrawn);
    EXPECT_EQ(row->FResizerRect, kNotDrawn);
    EXPECT_EQ(row->RowCollapser()->FRect, kNotDrawn);
    EXPECT_EQ(row->RowCollapser()->FRowIndex, -1);
    EXPECT_EQ(row->GetGanttCell(0)->FDrawedRect, kNotDrawn);
}

// A paint resets what the one before it recorded, as the scrolling test shows. The deleted row was
// part of that, so it must be forgotten by the time the next paint starts.
TEST_F(Drawer, ARowFreedAfterAPaintIsNotTouchedByTheNext)
{
    AddRow({QStringLiteral("a")});
    TGanttRow* second = AddRow({QStringLiteral("b")});
    Paint();
    ASSERT_TRUE(second->FDrawed);
    dc->DeleteRow(second);
    // Under the sanitizer a reset of the freed row would be caught here.
    Paint();
    EXPECT_TRUE(control.GetVisibleGanttRow(0)->FDrawed);
}

// The count must rise by exactly one: a paint that invalidated the control again would keep it
// repainting.
TEST_F(Drawer, TheControlPaintsThroughItsDrawer)
{
    control.SetColor(RGB(10, 200, 30));
    AddRow({QStringLiteral("a")});
    const auto paints = control.PaintCount();
    control.Paint();
    EXPECT_EQ(control.PaintCount(), paints + 1) << "painting asks for no second paint";
    const QImage& back = control.BackBitmap()->Image();
    SaveImageOnFailure keep(back, QStringLiteral("drawer_control_paint"));
    EXPECT_TRUE(control.GetVisibleGanttRow(0)->FDrawed);
    // Column 0 starts at 40 and is 100 wide. The pixel checked last, at x 100, therefore lies
    // inside it, and y 250 is well below the single row.
    EXPECT_EQ(Column(0)->FDrawedRect, TRect(40, 0, 140, control.GetHeaderHeight()));
    // Below the last row the tree shows the control's colour.
    EXPECT_TRUE(PixelIs(back, 100, 250, RGB(10, 200, 30)));
}

} // namespace
} // namespace vantrel::test
