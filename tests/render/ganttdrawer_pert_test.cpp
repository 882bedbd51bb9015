// The PERT area and its header: raster, box layout, the empty-chart instruction, the selection
// frame and the captions.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_pert.h"
#include "render/ganttdrawer_pertheader.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {
namespace {

// Paints the PERT chart into a 400 by 300 image and checks dots, boxes, links and captions by
// pixels, and the layout by the rectangles and routes the drawer records. PertArea calls the
// drawer's steps singly or through Draw. PertLinks routes a connection it builds and owns,
// PertChainArea has the data controller derive one, and PertControl paints a whole control and hit
// tests it. Layout comes before what depends on it: SetUp_BarRects or Draw fills ARect, and routes
// follow those rectangles. Pixels are read through Shot, which ends the canvas, or straight from
// image between two draws.
constexpr TColor kGrid = RGB(10, 20, 30);
constexpr TColor kPaper = RGB(255, 255, 255);
constexpr TColor kMessage = RGB(111, 111, 111);

struct PertArea : ::testing::Test {
    TVantrel control;
    QImage image = NewImage(400, 300, kPaper);
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);
    TRect area{0, 0, 400, 300};
    // Reached through control, which is declared first and so exists when this reference is bound.
    TPertDrawer& pert = *control.Drawer()->PertDrawer();

    void SetUp() override
    {
        control.SetGraphType(gtPert);
        control.SetColor(kPaper);
        control.PertChartView()->SetPertGridColor(kGrid);
        // The two spacings differ, so that mixing up the directions would move the dots.
        control.PertChartView()->SetSpacingX(20);
        control.PertChartView()->SetSpacingY(25);
    }
    QImage Shot()
    {
        canvas.reset();
        return image;
    }
};

TEST_F(PertArea, RasterSetsOneDotPerSpacingFromTheAreaCorner)
{
    control.PertChartView()->SetShowPertGrid(true);
    pert.DrawRaster(*canvas, TRect(10, 5, 110, 105));
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_raster");
    // The raster starts at the area's corner (10, 5), so the second dot each way lies at 10 + 20 =
    // 30 and 5 + 25 = 30, and the third at 50 and 55.
    EXPECT_TRUE(PixelIs(shot, 30, 30, kGrid));
    EXPECT_TRUE(PixelIs(shot, 50, 55, kGrid));
    EXPECT_TRUE(PixelIs(shot, 31, 30, kPaper));
    // a = 0 .. 100 div 20, b = 0 .. 100 div 25
    EXPECT_EQ(CountPixels(shot, kGrid), 6 * 5);
}

TEST_F(PertArea, RasterStaysInPlaceWhenTheCanvasScrolls)
{
    control.Drawer()->SetLeftPertPosition(30);
    control.Drawer()->SetTopPertPosition(30);
    pert.Draw(area, *canvas, false);
    const QImage shot = Shot();
    // Dots that scrolled along would sit at x = 10, 30, 50 and y = 20, 45, 70, and would miss both
    // points.
    EXPECT_TRUE(PixelIs(shot, 20, 25, kGrid));
    EXPECT_TRUE(PixelIs(shot, 40, 50, kGrid));
}

TEST_F(PertArea, NoRasterWithoutGridOrWithoutSpacing)
{
    control.PertChartView()->SetShowPertGrid(false);
    pert.DrawRaster(*canvas, area);
    control.PertChartView()->SetShowPertGrid(true);
    // Zero spacing gives no step from one dot to the next, so nothing may be drawn even with the
    // grid on.
    control.PertChartView()->SetSpacingX(0);
    pert.DrawRaster(*canvas, area);
    // Neither draw may leave a dot, so one count serves for both.
    EXPECT_EQ(CountPixels(Shot(), kGrid), 0);
}

TEST_F(PertArea, EmptyChartShowsTheInstructionOnScreenOnly)
{
    // The last argument tells whether this is a print. The printed draw must leave nothing; image
    // is read directly because the canvas is still needed.
    pert.DrawNoPertBarMessage(*canvas, area, true);
    EXPECT_EQ(CountPixels(image, kMessage), 0);
    pert.DrawNoPertBarMessage(*canvas, area, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_nobars");
    // The frame's top edge runs 10 pixels above the first text line.
    EXPECT_GT(CountPixels(shot, kMessage), 100);
    const TRect ink = InkBounds(shot, kPaper);
    // The message reaches to both sides of x = 200, the middle of the area.
    EXPECT_LT(ink.Left, 200);
    EXPECT_GT(ink.Right, 200);
}

TEST_F(PertArea, AreaWithABoxShowsNoInstruction)
{
    TGanttRow* row = control.DataController()->AddRow();
    TPertBar* bar = row->CreatePertBar();
    // The box lies outside the 400 by 300 area, but the chart is not empty, so the instruction
    // must stay away.
    bar->SetX(1000);
    bar->SetY(1000);
    control.PertChartView()->SetShowPertGrid(false);
    pert.Draw(area, *canvas, false);
    EXPECT_EQ(CountPixels(Shot(), kMessage), 0);
}

TEST_F(PertArea, DetailedTimeSpanBoxWithoutTaskBarsLosesTheDetailBand)
{
    TGanttRow* row = control.DataController()->AddRow();
    TPertBar* bar = row->CreatePertBar();
    bar->SetPertBarType(pbtTimeSpan);
    bar->SetDetailed(true);
    bar->SetX(40);
    bar->SetY(60);
    // Lays out without painting. The pivot is added to the box's position: 40 + 5 = 45 and 60 + 7
    // = 67.
    pert.SetUp_BarRects(TPoint(5, 7));
    // Being set to detailed is not enough: without a task bar on the row the box is laid out 50
    // pixels shorter than VisibleHeight.
    EXPECT_FALSE(bar->CanDrawDetailed());
    EXPECT_EQ(bar->DrawBarInfo.ARect,
              TRect(45, 67, 45 + bar->Width(), 67 + bar->VisibleHeight() - 50));

    row->AddTaskBar(EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 10));
    // The rectangle is worked out by this call, so it has to run again after the task bar is
    // added; then the full height is used.
    pert.SetUp_BarRects(TPoint(5, 7));
    EXPECT_TRUE(bar->CanDrawDetailed());
    EXPECT_EQ(bar->DrawBarInfo.ARect.Bottom, 67 + bar->VisibleHeight());
}

TEST_F(PertArea, BoxesOutsideTheAreaAreRecordedWhereTheyLie)
{
    TGanttRow* row = control.DataController()->AddRow();
    TPertBar* bar = row->CreatePertBar();
    bar->SetX(5000);
    bar->SetY(40);
    control.Drawer()->SetLeftPertPosition(0);
    pert.Draw(area, *canvas, false);
    // The record holds the real place although the area ends at x = 400 and nothing of the box
    // lies in it.
    EXPECT_EQ(bar->DrawedRect().Left, 5000);
    EXPECT_EQ(bar->DrawedRect().Top, 40);
}

TEST_F(PertArea, RangeSelectorFramesTheRectangleEvenWhenDraggedBackwards)
{
    const TColor frame = control.OptionsView()->SelectionRangeColor();
    TPertRangeSelector* sel = control.PertChartView()->PertSelectorRect();
    // Stored as dragged from bottom right to top left.
    sel->SetLeft(150);
    sel->SetTop(120);
    sel->SetRight(50);
    sel->SetBottom(40);
    // The pivot shifts the ordered rectangle, 50..150 across and 40..120 down, to 60..160 and
    // 50..130. The first four points below lie on its edges.
    pert.DrawPertRangeSelector(*canvas, area, TPoint(10, 10));
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_rangeselector");
    EXPECT_TRUE(PixelIs(shot, 100, 50, frame));  // top edge
    EXPECT_TRUE(PixelIs(shot, 160, 90, frame));  // right edge
    EXPECT_TRUE(PixelIs(shot, 100, 130, frame)); // bottom edge
    EXPECT_TRUE(PixelIs(shot, 60, 90, frame));   // left edge
    // The frame colour is one pixel thick with white next to it, and the inside is not filled.
    EXPECT_TRUE(PixelIs(shot, 100, 51, clWhite));
    EXPECT_TRUE(PixelIs(shot, 100, 90, kPaper));
}

TEST_F(PertArea, HeaderShowsCaptionAndSubCaption)
{
    // A ground other than the paper shows where the header ends: (299, 59) is its last pixel, and
    // row 60 lies below it.
    control.SetColor(RGB(200, 200, 200));
    control.PertChartView()->SetPertCaption(QStringLiteral("Netz"));
    control.PertChartView()->SetPertSubCaption(QStringLiteral("Plan"));
    control.Drawer()->PertHeaderDrawer()->Draw(TRect(0, 0, 300, 60), *canvas, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_header");
    EXPECT_TRUE(PixelIs(shot, 299, 59, RGB(200, 200, 200)));
    EXPECT_TRUE(PixelIs(shot, 0, 60, kPaper));
    // The two captions are measured apart, above and below y = 30. The left limits, 5 to 11 for
    // the caption, leave room for the gap before the first letter's ink.
    const TRect caption = InkBounds(shot, RGB(200, 200, 200), TRect(0, 0, 300, 29));
    const TRect sub = InkBounds(shot, RGB(200, 200, 200), TRect(0, 30, 300, 60));
    EXPECT_GE(caption.Left, 5);
    EXPECT_GE(caption.Top, 5);
    EXPECT_LT(caption.Left, 12);
    EXPECT_GE(sub.Top, 30);
    EXPECT_LT(sub.Left, 12);
}


struct PertLinks : PertArea {
    static constexpr TColor kLink = RGB(0, 0, 200);
    TPertBar* source = nullptr;
    TPertBar* target = nullptr;
    // Owned by the fixture. As a member of the derived struct it is destroyed before control,
    // which holds the boxes it links.
    std::unique_ptr<TPertBarConnection> link;

    // Puts two boxes at chart positions and links them without adding the link to the data
    // controller; it reaches the drawer through Route.
    void Place(TPoint ASource, TPoint ATarget)
    {
        source = control.DataController()->AddRow()->CreatePertBar();
        target = control.DataController()->AddRow()->CreatePertBar();
        source->SetX(ASource.X);
        source->SetY(ASource.Y);
        target->SetX(ATarget.X);
        target->SetY(ATarget.Y);
        link = std::make_unique<TPertBarConnection>(&control, source, target, bcFinishToStart);
        link->SetColor(kLink);
        link->EndKnot = true;
    }
    // Runs layout and then routing with the same pivot, since the route follows the boxes'
    // rectangles. The points are returned by value, so a later call does not change an earlier
    // result.
    TPtsArray Route(TPoint APivot)
    {
        pert.SetUp_BarRects(APivot);
        pert.DrawConnections(*canvas, {link.get()}, area, APivot);
        return link->Points();
    }
};

TEST_F(PertLinks, KnotOnTheTopEdgePointsDownAboveTheEnd)
{
    Place(TPoint(20, 10), TPoint(60, 200));
    const TPtsArray points = Route(TPoint(0, 0));
    ASSERT_FALSE(points.empty());
    const TPoint end = points.back();
    // An end above the target's bottom edge tells this case from a route that arrives from
    // beneath.
    ASSERT_LT(end.Y, target->DrawBarInfo.ARect.Bottom);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_knot_down");
    // The head spans x - 5 .. x + 5 in the five pixels above the line's end.
    EXPECT_TRUE(PixelIs(shot, end.X - 3, end.Y - 6, kLink));
    EXPECT_TRUE(PixelIs(shot, end.X + 3, end.Y - 6, kLink));
    EXPECT_TRUE(PixelIs(shot, end.X - 3, end.Y + 1, kPaper));
}

TEST_F(PertLinks, KnotBelowTheTargetPointsUpAtTheEnd)
{
    // The source is now below the target, so the route comes in from beneath and ends at or below
    // the box's bottom edge.
    Place(TPoint(20, 200), TPoint(160, 10));
    const TPtsArray points = Route(TPoint(0, 0));
    ASSERT_FALSE(points.empty());
    const TPoint end = points.back();
    ASSERT_GE(end.Y, target->DrawBarInfo.ARect.Bottom);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_knot_up");
    // The head widens downwards from the end, so both of its sides are found four pixels below it.
    EXPECT_TRUE(PixelIs(shot, end.X - 3, end.Y + 4, kLink));
    EXPECT_TRUE(PixelIs(shot, end.X + 3, end.Y + 4, kLink));
}

TEST_F(PertLinks, ScrollingMovesTheRouteWithTheBoxes)
{
    Place(TPoint(20, 10), TPoint(60, 200));
    const TPtsArray still = Route(TPoint(0, 0));
    const TPtsArray scrolled = Route(TPoint(-30, -30));
    // The sizes must match before the loop indexes both arrays with one counter. A point at (80,
    // 100), say, has to turn up at (50, 70).
    ASSERT_EQ(still.size(), scrolled.size());
    for (size_t i = 0; i < still.size(); ++i)
        EXPECT_EQ(scrolled[i], TPoint(still[i].X - 30, still[i].Y - 30));
}

TEST_F(PertLinks, LinkToAMissingBoxIsSkipped)
{
    Place(TPoint(20, 10), TPoint(60, 200));
    // A freshly created id belongs to no box, so the target cannot be found and nothing may be
    // drawn, although both boxes exist.
    link->SetBarToGUID(QUuid::createUuid());
    Route(TPoint(0, 0));
    EXPECT_EQ(CountPixels(Shot(), kLink), 0);
}

// ---- a paint visits what meets the area ----

TEST_F(PertArea, ABoxThatLeavesTheAreaIsRecordedWhereItNowLies)
{
    TPertBar* bar = control.DataController()->AddRow()->CreatePertBar();
    bar->SetX(40);
    bar->SetY(40);
    // With both scroll positions at 0, chart and image coordinates are the same.
    control.Drawer()->SetLeftPertPosition(0);
    control.Drawer()->SetTopPertPosition(0);
    pert.Draw(area, *canvas, false);
    ASSERT_EQ(bar->DrawedRect().Top, 40);
    // Scrolled far away: the box is no longer painted, and its record no longer lies on screen.
    control.Drawer()->SetTopPertPosition(5000);
    pert.Draw(area, *canvas, false);
    // 40 - 5000 = -4960: both rectangles follow the scroll position even for a box that is not
    // painted.
    EXPECT_EQ(bar->DrawedRect().Top, 40 - 5000);
    EXPECT_EQ(bar->DrawBarInfo.ARect.Top, 40 - 5000);
}

TEST_F(PertArea, ABoxMovedIntoTheAreaAfterAPaintIsPainted)
{
    TPertBar* bar = control.DataController()->AddRow()->CreatePertBar();
    bar->SetX(3000);
    bar->SetY(3000);
    control.PertChartView()->SetShowPertGrid(false);
    control.Drawer()->SetLeftPertPosition(0);
    control.Drawer()->SetTopPertPosition(0);
    pert.Draw(area, *canvas, false);
    // No black before the move, so the black corner found later must come from the second paint.
    EXPECT_EQ(CountPixels(image, clBlack, area), 0);
    bar->SetX(40);
    bar->SetY(40);
    pert.Draw(area, *canvas, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_box_moved_in");
    EXPECT_TRUE(PixelIs(shot, 40, 40, clBlack)) << "the box's top-left corner";
}

/// Two rows whose task bars are linked, each with a PERT box: the data controller derives the
/// PERT link from the task link.
struct PertChainArea : PertArea {
    static constexpr TColor kLink = RGB(0, 160, 0);
    TPertBar* first = nullptr;
    TPertBar* second = nullptr;

    // Builds the chain from the task side: the task link and both boxes are in place before
    // ReBuildPertConnections derives the PERT link from them.
    void Place(TPoint AFirst, TPoint ASecond)
    {
        TGanttDataController* dc = control.DataController();
        TGanttRow* a = dc->AddRow();
        TGanttRow* b = dc->AddRow();
        TGanttBaseBar* taskA = dc->AddTaskBar(EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 10), a);
        // Starts on the day the first task ends, so a finish-to-start link fits.
        TGanttBaseBar* taskB = dc->AddTaskBar(EncodeDate(2024, 1, 10), EncodeDate(2024, 1, 12), b);
        dc->AddConnection(taskA, taskB, bcFinishToStart, false);
        first = a->CreatePertBar();
        second = b->CreatePertBar();
        first->SetX(AFirst.X);
        first->SetY(AFirst.Y);
        second->SetX(ASecond.X);
        second->SetY(ASecond.Y);
        control.PertChartView()->SetAutoCreatePertBars(true);
        dc->ReBuildPertConnections();
        // front() below needs an entry. A failed ASSERT leaves this helper, but not the test that
        // called it.
        ASSERT_EQ(dc->PertConnections().size(), 1u);
        dc->PertConnections().front()->SetColor(kLink);
        control.PertChartView()->SetShowPertGrid(false);
        control.Drawer()->SetLeftPertPosition(0);
        control.Drawer()->SetTopPertPosition(0);
    }
};

TEST_F(PertChainArea, ALinkCrossingTheAreaBetweenBoxesOutsideItIsDrawn)
{
    // One box far above the area, the other far below: only the link's straight run shows.
    Place(TPoint(100, -3000), TPoint(100, 3000));
    pert.Draw(area, *canvas, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_link_between_far_boxes");
    // Both boxes have the same left edge, so the link runs straight down through the first one's
    // centre. It must fill that one-pixel column over all 300 rows.
    const int x = first->DrawBarInfo.ARect.Left + first->DrawBarInfo.ARect.Width() / 2;
    EXPECT_TRUE(AreaIs(shot, TRect(x, 0, x + 1, 300), kLink));
}

TEST_F(PertChainArea, ALinkFollowsItsBoxWhenTheBoxMovesAfterAPaint)
{
    Place(TPoint(40, 20), TPoint(40, 400));
    pert.Draw(area, *canvas, false);
    // The data controller keeps the link, and the same object is looked at again after each later
    // paint.
    TPertBarConnection* link = control.DataController()->PertConnections().front();
    ASSERT_FALSE(link->Points().empty());
    // The target moves far down; the link still crosses the area and ends at the new place.
    second->SetY(5000);
    // The link must be routed again here; points kept from the first paint would still end at y =
    // 400.
    pert.Draw(area, *canvas, false);
    ASSERT_FALSE(link->Points().empty());
    EXPECT_EQ(link->Points().back().Y, second->DrawBarInfo.ARect.Top);
    EXPECT_EQ(second->DrawedRect().Top, 5000);
    // Moved back into the area, below the first box: painted there, with its link.
    const int top = first->DrawBarInfo.ARect.Bottom + 40;
    second->SetY(top);
    pert.Draw(area, *canvas, false);
    EXPECT_EQ(link->Points().back().Y, top);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_link_follows_box");
    EXPECT_TRUE(PixelIs(shot, 40, top, clBlack)) << "the moved box's top-left corner";
}

TEST_F(PertChainArea, ALinkFarFromTheAreaIsNotRoutedAndLeavesNoRoute)
{
    Place(TPoint(40, 20), TPoint(40, 400));
    pert.Draw(area, *canvas, false);
    TPertBarConnection* link = control.DataController()->PertConnections().front();
    ASSERT_FALSE(link->Points().empty());
    // Scrolled by 10000, the boxes at x = 40 lie at -9960, and the link between them is just as
    // far away.
    control.Drawer()->SetLeftPertPosition(10000);
    pert.Draw(area, *canvas, false);
    EXPECT_TRUE(link->Points().empty()) << "a route from an earlier paint would still be hit";
}

/// A whole control in the PERT chart, painted as on screen, and the hit test after it.
struct PertControl : ::testing::Test {
    TVantrel control;
    TPertBar* box = nullptr;
    // A point ten pixels inside the corner of the box as first painted; the tests come back to
    // this same spot.
    TPoint inside;

    void SetUp() override
    {
        control.resize(700, 400);
        control.SetGraphType(gtPert);
        box = control.DataController()->AddRow()->CreatePertBar();
        box->SetX(100);
        box->SetY(100);
        control.SetLeftPertPos(0);
        control.SetTopPertPos(0);
        // The paint fills DrawedRect, so the rectangle cannot be read any earlier.
        control.Paint();
        const TRect r = box->DrawedRect();
        inside = TPoint(r.Left + 10, r.Top + 10);
    }
    // The hit test also takes a THintInfo, which these tests do not look at.
    TObject* HitAt(TPoint APoint)
    {
        THintInfo hint;
        return control.GetObjectUnderCursor(APoint.X, APoint.Y, hint);
    }
};

TEST_F(PertControl, ABoxScrolledAwayIsNoLongerHit)
{
    ASSERT_EQ(HitAt(inside), box);
    control.SetTopPertPos(3000);
    // This paint renews the box's record at its new place; the point tested stays where it was on
    // screen.
    control.Paint();
    // Something else may lie at this spot, so the test asks only that it is not the box.
    EXPECT_NE(HitAt(inside), box);
}

TEST_F(PertControl, ABoxFreedSinceThePaintIsNeverHit)
{
    ASSERT_EQ(HitAt(inside), box);
    // No paint between the removal and the hit test.
    control.BeginUpdate();
    // Fetched first, because box must not be used once its row has released it.
    TGanttRow* row = box->Row();
    row->ReleasePertBar();
    // The last paint put the box under this point, so the hit test has to notice that it is gone
    // and not return the old pointer.
    EXPECT_EQ(HitAt(inside), nullptr);
    control.EndUpdate();
}

} // namespace
} // namespace vantrel::test
