// The PERT area and its header: raster, box layout, the empty-chart instruction, the selection
// frame and the captions.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_pert.h"
#include "render/ganttdrawer_pertheader.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {
namespace {

constexpr TColor kGrid = RGB(10, 20, 30);
constexpr TColor kPaper = RGB(255, 255, 255);
constexpr TColor kMessage = RGB(111, 111, 111);

struct PertArea : ::testing::Test {
    TVantrel control;
    QImage image = NewImage(400, 300, kPaper);
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);
    TRect area{0, 0, 400, 300};
    TPertDrawer& pert = *control.Drawer()->PertDrawer();

    void SetUp() override
    {
        control.SetGraphType(gtPert);
        control.SetColor(kPaper);
        control.PertChartView()->SetPertGridColor(kGrid);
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
    EXPECT_TRUE(PixelIs(shot, 20, 25, kGrid));
    EXPECT_TRUE(PixelIs(shot, 40, 50, kGrid));
}

TEST_F(PertArea, NoRasterWithoutGridOrWithoutSpacing)
{
    control.PertChartView()->SetShowPertGrid(false);
    pert.DrawRaster(*canvas, area);
    control.PertChartView()->SetShowPertGrid(true);
    control.PertChartView()->SetSpacingX(0);
    pert.DrawRaster(*canvas, area);
    EXPECT_EQ(CountPixels(Shot(), kGrid), 0);
}

TEST_F(PertArea, EmptyChartShowsTheInstructionOnScreenOnly)
{
    pert.DrawNoPertBarMessage(*canvas, area, true);
    EXPECT_EQ(CountPixels(image, kMessage), 0);
    pert.DrawNoPertBarMessage(*canvas, area, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_nobars");
    // The frame's top edge runs 10 pixels above the first text line.
    EXPECT_GT(CountPixels(shot, kMessage), 100);
    const TRect ink = InkBounds(shot, kPaper);
    EXPECT_LT(ink.Left, 200);
    EXPECT_GT(ink.Right, 200);
}

TEST_F(PertArea, AreaWithABoxShowsNoInstruction)
{
    TGanttRow* row = control.DataController()->AddRow();
    TPertBar* bar = row->CreatePertBar();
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
    pert.SetUp_BarRects(TPoint(5, 7));
    EXPECT_FALSE(bar->CanDrawDetailed());
    EXPECT_EQ(bar->DrawBarInfo.ARect,
              TRect(45, 67, 45 + bar->Width(), 67 + bar->VisibleHeight() - 50));

    row->AddTaskBar(EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 10));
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
    pert.DrawPertRangeSelector(*canvas, area, TPoint(10, 10));
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_rangeselector");
    EXPECT_TRUE(PixelIs(shot, 100, 50, frame));  // top edge
    EXPECT_TRUE(PixelIs(shot, 160, 90, frame));  // right edge
    EXPECT_TRUE(PixelIs(shot, 100, 130, frame)); // bottom edge
    EXPECT_TRUE(PixelIs(shot, 60, 90, frame));   // left edge
    EXPECT_TRUE(PixelIs(shot, 100, 51, clWhite));
    EXPECT_TRUE(PixelIs(shot, 100, 90, kPaper));
}

TEST_F(PertArea, HeaderShowsCaptionAndSubCaption)
{
    control.SetColor(RGB(200, 200, 200));
    control.PertChartView()->SetPertCaption(QStringLiteral("Netz"));
    control.PertChartView()->SetPertSubCaption(QStringLiteral("Plan"));
    control.Drawer()->PertHeaderDrawer()->Draw(TRect(0, 0, 300, 60), *canvas, false);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_header");
    EXPECT_TRUE(PixelIs(shot, 299, 59, RGB(200, 200, 200)));
    EXPECT_TRUE(PixelIs(shot, 0, 60, kPaper));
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
    std::unique_ptr<TPertBarConnection> link;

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
    Place(TPoint(20, 200), TPoint(160, 10));
    const TPtsArray points = Route(TPoint(0, 0));
    ASSERT_FALSE(points.empty());
    const TPoint end = points.back();
    ASSERT_GE(end.Y, target->DrawBarInfo.ARect.Bottom);
    const QImage shot = Shot();
    SaveImageOnFailure keep(shot, "pert_knot_up");
    EXPECT_TRUE(PixelIs(shot, end.X - 3, end.Y + 4, kLink));
    EXPECT_TRUE(PixelIs(shot, end.X + 3, end.Y + 4, kLink));
}

TEST_F(PertLinks, ScrollingMovesTheRouteWithTheBoxes)
{
    Place(TPoint(20, 10), TPoint(60, 200));
    const TPtsArray still = Route(TPoint(0, 0));
    const TPtsArray scrolled = Route(TPoint(-30, -30));
    ASSERT_EQ(still.size(), scrolled.size());
    for (size_t i = 0; i < still.size(); ++i)
        EXPECT_EQ(scrolled[i], TPoint(still[i].X - 30, still[i].Y - 30));
}

TEST_F(PertLinks, LinkToAMissingBoxIsSkipped)
{
    Place(TPoint(20, 10), TPoint(60, 200));
    link->SetBarToGUID(QUuid::createUuid());
    Route(TPoint(0, 0));
    EXPECT_EQ(CountPixels(Shot(), kLink), 0);
}

} // namespace
} // namespace vantrel::test
