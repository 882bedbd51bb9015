// The skeleton every bar drawer follows, pinned on task and progress bars: the visibility gate,
// the recorded rectangle (also for bars that are culled or drawn by the host), the fill looks,
// the border by its priority and its suppression on printed pages, the critical-path frame, the
// progress strip, the lock and the resize arrows.
//
// The row lies from y 40 to 80. Its task band is y 41 to 68 and a task bar of 18 pixels is
// centred in it (45 to 63); its progress band is y 68 to 79, a progress bar of 10 pixels lies at
// 68 to 78. A day is 20 pixels wide from the time-axis origin.

#include "render/ganttbardrawer.h"

#include "bardrawtestsupport.h"

#include "foundation/ganttdrawutils.h"
#include "model/ganttprogressbars.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "platform/graphutil.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using TaskBars = BarCanvas;

// Right and bottom are exclusive: 2 days * 20 = 40 and 6 days * 20 = 120 give 80 columns, 40 to
// 119, and the 18 rows run from 45 to 62. A border line is drawn at 120 and 63, just outside the
// fill.
constexpr TRect kTaskRect(40, 45, 120, 63);  // a task bar from day 2 to day 6
constexpr int kMidY = 54;

// ---- rectangle, fill and plain border ----

TEST_F(TaskBars, FillsItsTaskBandAndRecordsItsRectangle)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("task"));
    EXPECT_EQ(bar->DrawedRect(), kTaskRect);
    // Starts one pixel in because the left border line covers column 40 and the top line row 45.
    // It may run up to 120 and 63, since those exclusive edges end the fill at 119 and 62.
    EXPECT_TRUE(AreaIs(img, TRect(41, 46, 120, 63), kBarColor));
    // The border runs through the four corners: the right and bottom line lie on the exclusive edges.
    EXPECT_TRUE(PixelIs(img, 40, kMidY, clBlack));
    EXPECT_TRUE(PixelIs(img, 120, kMidY, clBlack));
    EXPECT_TRUE(PixelIs(img, 80, 45, clBlack));
    EXPECT_TRUE(PixelIs(img, 80, 63, clBlack));
    // The bounds are exclusive too, so the border lines at 120 and 63 push them to 121 and 64, one
    // more than the recorded rectangle.
    EXPECT_EQ(InkBounds(img, kPaper), TRect(40, 45, 121, 64));
    EXPECT_EQ(canvas->Pen().Width(), 1);
}

TEST_F(TaskBars, TimeAxisOriginShiftsTheBar)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // The last argument is the time-axis origin. It is added to both horizontal edges: 40 + 30 =
    // 70, and 120 + 30 = 150, plus one for the border line, gives 151. The vertical position must
    // not move.
    const QImage& img = Paint(bar, false, 30);
    SaveImageOnFailure guard(img, QStringLiteral("shifted"));
    EXPECT_EQ(bar->DrawedRect(), kTaskRect.Offsetted(30, 0));
    EXPECT_EQ(InkBounds(img, kPaper), TRect(70, 45, 151, 64));
}

TEST_F(TaskBars, ProgressBarFillsItsProgressBand)
{
    TGanttProgressBar* bar = Placed(row->AddProgressBar(Day(2), Day(6)));
    bar->SetColor(clTeal);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("progressbar"));
    EXPECT_EQ(bar->DrawedRect(), TRect(40, 68, 120, 78));
    EXPECT_TRUE(AreaIs(img, TRect(41, 69, 120, 78), clTeal));
    EXPECT_TRUE(PixelIs(img, 40, 73, clBlack));
    // Looks for the fill colour alone above y 68: the top border line may lie on the seam between
    // the bands, but the body must not reach into the task band.
    EXPECT_TRUE(AreaLacks(img, TRect(0, 0, 400, 68), clTeal));
}

// ---- border priority ----

struct BorderCase {
    const char* name;
    // The defaults describe a resting bar with a black one-pixel border on screen, so a case names
    // just the flags and results that differ from it.
    bool border = true;
    bool selected = false;
    bool hot = false;
    bool collision = false;
    bool opCopy = false;
    bool opActive = false;
    bool opActiveConn = false;
    bool printing = false;
    TColor expected = clBlack; // clNone: no border
    int width = 1;
};

class BarBorder : public BarCanvas, public ::testing::WithParamInterface<BorderCase> {};

// Writes every flag, the false ones as well, so that a case doesn't depend on the state a new bar
// starts with. It has to run before Paint, which is where the flags take effect.
void ApplyState(TGanttBaseBar* bar, const BorderCase& c)
{
    bar->SetBorder(c.border);
    bar->SetSelected(c.selected);
    bar->SetHotTracked(c.hot);
    bar->SetHotCollision(c.collision);
    bar->SetOpIsOpBar(c.opCopy);
    bar->SetOpActive(c.opActive);
    bar->SetOpActiveConn(c.opActiveConn);
}

TEST_P(BarBorder, TaskBarBorderFollowsThePriority)
{
    const BorderCase& c = GetParam();
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    bar->SetColor(clNavy); // the operation border colour must stand out from the fill
    ApplyState(bar, c);
    const QImage& img = Paint(bar, c.printing);
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    // clNone is a marker here and not a colour to look for. Without border lines the ink ends at
    // the exclusive edges of the fill, 120 and 63, so it equals the rectangle exactly instead of
    // reaching 121 and 64.
    if (c.expected == clNone) {
        EXPECT_EQ(InkBounds(img, kPaper), kTaskRect) << "no outline around the fill";
        return;
    }
    // The window from 36 to 45 straddles the edge at 40, so a wide pen is measured in full on
    // whichever side of the edge its pixels fall.
    EXPECT_EQ(RunOf(img, kMidY, 36, 45, c.expected), c.width) << "left edge";
    EXPECT_EQ(RunOf(img, kMidY, 116, 125, c.expected), c.width) << "right edge";
    // The area is a single column, x 80, crossing the top edge at y 45. With one column the number
    // of matching pixels is the thickness of the line.
    EXPECT_EQ(CountPixels(img, c.expected, TRect(80, 41, 81, 50)), c.width) << "top edge";
    EXPECT_EQ(canvas->Pen().Width(), 1) << "the pen is one pixel wide again after the bar";
}

// Read together, the cases give the order: a moved operation copy wins over a collision, a
// collision over hot tracking, hot tracking over selection, and selection over the bar's own
// border. An operation copy that isn't active keeps the plain border. Printing drops all these
// states and leaves what the border flag says: black and one pixel wide, or nothing, even for a
// selected bar.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BarBorder,
    ::testing::Values(BorderCase{.name = "Plain"}, BorderCase{.name = "NoBorder", .border = false, .expected = clNone},
                      BorderCase{.name = "SelectedShowsABorderEvenWithoutOne", .border = false, .selected = true,
                                 .expected = kHot, .width = 2},
                      BorderCase{.name = "Selected", .selected = true, .expected = kHot, .width = 2},
                      BorderCase{.name = "HotTracked", .hot = true, .expected = kHotDarker, .width = 2},
                      BorderCase{.name = "HotBeatsSelected", .selected = true, .hot = true, .expected = kHotDarker,
                                 .width = 2},
                      BorderCase{.name = "Collision", .collision = true, .expected = clRed, .width = 2},
                      BorderCase{.name = "CollisionBeatsSelectedAndHot", .selected = true, .hot = true,
                                 .collision = true, .expected = clRed, .width = 2},
                      BorderCase{.name = "MovedOpCopy", .opCopy = true, .opActive = true, .expected = kOpMoved,
                                 .width = 2},
                      BorderCase{.name = "OpCopyMovedByConnection", .opCopy = true, .opActiveConn = true,
                                 .expected = kOpMoved, .width = 2},
                      BorderCase{.name = "MovedOpCopyBeatsCollision", .collision = true, .opCopy = true,
                                 .opActive = true, .expected = kOpMoved, .width = 2},
                      BorderCase{.name = "RestingOpCopyKeepsItsBorder", .opCopy = true},
                      BorderCase{.name = "PrintedSelectedInCollisionKeepsItsBorder", .selected = true,
                                 .collision = true, .printing = true},
                      BorderCase{.name = "PrintedSelectedWithoutBorderHasNone", .border = false, .selected = true,
                                 .printing = true, .expected = clNone},
                      BorderCase{.name = "PrintedMovedOpCopyKeepsItsBorder", .opCopy = true, .opActive = true,
                                 .printing = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskBars, BorderTakesTheBarsColourAndWidth)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    bar->SetBorderColor(clGreen);
    bar->SetBorderWidth(3);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("ownborder"));
    EXPECT_EQ(RunOf(img, kMidY, 36, 45, clGreen), 3);
}

TEST_F(TaskBars, ProgressBarFollowsTheSameBorderRules)
{
    TGanttProgressBar* bar = Placed(row->AddProgressBar(Day(2), Day(6)));
    bar->SetSelected(true);
    bar->SetHotCollision(true);
    const QImage& screen = Paint(bar);
    // Row 73 is the middle of the progress bar, which lies from 68 to 78. Selected and in
    // collision, it shows the red of the higher priority at two pixels.
    EXPECT_EQ(RunOf(screen, 73, 36, 45, clRed), 2);
    // Paint adds to what the image already holds, so the red border from the screen pass must be
    // wiped before the printed pass is checked for having none. The checks on the first picture
    // have to come before this.
    image.fill(Qt::white);
    const QImage& printed = Paint(bar, true);
    SaveImageOnFailure guard(printed, QStringLiteral("progressprinted"));
    EXPECT_EQ(RunOf(printed, 73, 36, 45, clRed), 0);
    EXPECT_EQ(RunOf(printed, 73, 36, 45, clBlack), 1);
}

// ---- fill looks ----

struct LookCase {
    const char* name;
    TGanttBarDrawStyle style;
    bool opCopy;
};

class BarLook : public BarCanvas, public ::testing::WithParamInterface<LookCase> {};

// The expected picture is built with the same drawing helpers that the library offers. The test
// therefore pins which helper a style uses and with which colours and rectangle, not what the
// helper itself paints.
TEST_P(BarLook, BodyByDrawStyleDarkerForCopiesExceptTheGradient)
{
    const LookCase& c = GetParam();
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // The border must be off because the whole image is compared with a reference that contains
    // nothing but the body.
    bar->SetBorder(false);
    bar->SetColor(RGB(40, 160, 90));
    bar->SetOpIsOpBar(c.opCopy);
    bar->DrawOptions.DrawStyle = c.style;
    // Gradient and pattern settings are filled in for each style, so a solid or bevelled bar that
    // picked up one of them would differ from its reference.
    bar->DrawOptions.GradientStartColor = clYellow;
    bar->DrawOptions.GradientEndColor = clBlue;
    bar->DrawOptions.GradientDirection = gdHorizontal;
    bar->DrawOptions.BrushStyle = bsCross;
    bar->DrawOptions.PatternColor = clWhite;
    const QImage& img = Paint(bar);

    // A copy darkens the bar's own colour by 25 luminance steps. The gradient below doesn't use
    // this value, and the pattern case darkens the background while the pattern colour stays
    // white.
    const TColor fill = c.opCopy ? ColorAdjustLuma(RGB(40, 160, 90), -25) : RGB(40, 160, 90);
    Reference expected;
    expected.canvas.Brush().SetColor(fill);
    switch (c.style) {
    case dsSolid: expected.canvas.FillRect(kTaskRect); break;
    case dsGradient: GradientFillCanvas(expected.canvas, clYellow, clBlue, kTaskRect, gdHorizontal); break;
    case dsPattern: drawPatternBar(expected.canvas, kTaskRect, bsCross, clWhite, fill); break;
    case ds3D: draw3DBar(expected.canvas, kTaskRect, fill); break;
    }
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    EXPECT_TRUE(SameImage(img, expected.Done()));
    if (c.style == dsGradient) {
        // Column 40 is the first and 119 the last one filled. Finding the pure start and end
        // colours there shows that the gradient spans the full bar and that a copy leaves both
        // colours as they are.
        EXPECT_EQ(PixelAt(img, 40, kMidY), clYellow);
        EXPECT_EQ(PixelAt(img, 119, kMidY), clBlue);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BarLook,
                         ::testing::Values(LookCase{"Solid", dsSolid, false}, LookCase{"SolidCopy", dsSolid, true},
                                           LookCase{"Gradient", dsGradient, false},
                                           LookCase{"GradientCopyKeepsItsColours", dsGradient, true},
                                           LookCase{"Pattern", dsPattern, false},
                                           LookCase{"PatternCopy", dsPattern, true}, LookCase{"Bevel", ds3D, false},
                                           LookCase{"BevelCopy", ds3D, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Measures the luminance of a painted pixel rather than comparing with ColorAdjustLuma, so a wrong
// step inside that function would show up here. The tolerance of 1 allows for rounding when
// converting between RGB and HLS.
TEST_F(TaskBars, OpCopyIsDarkerByTwentyFiveLuminanceSteps)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    bar->SetOpIsOpBar(true);
    const QImage& img = Paint(bar);
    int h0 = 0, l0 = 0, s0 = 0, h1 = 0, l1 = 0, s1 = 0;
    ColorRGBToHLS(kBarColor, h0, l0, s0);
    ColorRGBToHLS(PixelAt(img, 80, kMidY), h1, l1, s1);
    EXPECT_NEAR(l1, l0 - 25, 1);
}

// ---- progress strip ----

struct StripCase {
    const char* name;
    int pixels; // bar width
    int progress;
    int width; // of the strip
};

class ProgressStrip : public BarCanvas, public ::testing::WithParamInterface<StripCase> {};

// The strip's width is the bar width times the progress clamped to 0 to 100, divided by 100 and
// rounded, ties going to the even number. A bar of 10 pixels at 25 percent gives 2.5 and so 2; at
// 35 percent it gives 3.5 and so 4. At 80 pixels, 1 percent is 0.8 and still shows one pixel.
TEST_P(ProgressStrip, MiddleThirdRoundedHalfToEvenAndClamped)
{
    const StripCase& c = GetParam();
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // Sets the width directly in the placed rectangle, after Placed, because 10 pixels would be
    // half a day on this axis. The bar's dates stay at day 2 and day 6; drawing follows the
    // rectangle.
    bar->DrawBarInfo.ARect.Right = bar->DrawBarInfo.ARect.Left + c.pixels;
    bar->SetBorder(false);
    bar->SetProgress(c.progress);
    bar->DrawOptions.ProgressColor = clLime;
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    // Counting over the whole image also catches strip pixels outside the expected place. The
    // height comes from 45 + 6 = 51 to 63 - 6 = 57.
    EXPECT_EQ(CountPixels(img, clLime), c.width * 6) << "a strip 6 pixels high (18 div 3 from each side)";
    // With a width of 0 there is no area to look at, and the count above has already shown that no
    // strip was painted.
    if (c.width > 0)
        EXPECT_TRUE(AreaIs(img, TRect(40, 51, 40 + c.width, 57), clLime)) << "from the bar's left edge";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProgressStrip,
                         ::testing::Values(StripCase{"None", 80, 0, 0}, StripCase{"NegativeIsNone", 80, -5, 0},
                                           StripCase{"Half", 80, 50, 40}, StripCase{"Full", 80, 100, 80},
                                           StripCase{"AboveHundredIsFull", 80, 150, 80},
                                           StripCase{"HalfPixelRoundsDownToEven", 10, 25, 2},
                                           StripCase{"HalfPixelRoundsUpToEven", 10, 35, 4},
                                           StripCase{"OnePercent", 80, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskBars, PartsStackInPaintingOrder)
{
    // Body, then buffers, glyphs and shapes, then the progress strip, then the border.
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // Two days are 40 pixels, so the buffer covers x 40 to 80 of the bar.
    bar->SetBufferTimeLeft(2);
    bar->SetEndShape(bsCarol);
    // This alignment lays the end shape over the bar, covering x 110, ten pixels before the end at
    // 120. The overlap is needed to see which part is painted on top.
    bar->SetEndShapeAlignment(chaLeft);
    bar->SetEndShapeColor(clPurple);
    bar->SetProgress(100);
    bar->DrawOptions.ProgressColor = clLime;
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("stack"));
    // Limited to rows 46 to 50, above the strip: at full progress the strip hides the hatch from y
    // 51 to 56. A hatch has gaps, so the check asks for some white and not for a filled area.
    EXPECT_GT(CountPixels(img, clWhite, TRect(41, 46, 80, 51)), 0) << "buffer hatch, two days long";
    EXPECT_EQ(CountPixels(img, clWhite, TRect(82, 46, 100, 63)), 0) << "no hatch after the buffer";
    // The same column is probed twice: y 48 lies above the strip and shows the shape, y 54 lies
    // within the strip and shows the lime that covers it.
    EXPECT_TRUE(PixelIs(img, 110, 48, clPurple)) << "the end shape over the body";
    EXPECT_TRUE(PixelIs(img, 110, kMidY, clLime)) << "the strip over the shape";
    EXPECT_TRUE(PixelIs(img, 50, kMidY, clLime)) << "the strip over the buffer";
    EXPECT_TRUE(PixelIs(img, 120, kMidY, clBlack)) << "the border over everything";
}

// ---- visibility gate and culling ----

TEST_F(TaskBars, RowNotDrawnPaintsNothingOnScreenButPrints)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    row->FDrawed = false;
    // A marker no real bar would have. If it is still there after painting, the gate was closed
    // before the rectangle was recorded.
    bar->SetDrawedRect(TRect(-1, -1, -1, -1));
    const QImage& screen = Paint(bar);
    EXPECT_TRUE(InkBounds(screen, kPaper).IsEmpty());
    EXPECT_EQ(bar->DrawedRect(), TRect(-1, -1, -1, -1)) << "a bar not drawn records nothing";
    // No clearing is needed before this pass, since the screen pass left the paper blank. Printing
    // ignores the row's drawn state.
    const QImage& printed = Paint(bar, true);
    SaveImageOnFailure guard(printed, QStringLiteral("printedrow"));
    EXPECT_EQ(InkBounds(printed, kPaper), TRect(40, 45, 121, 64));
}

struct CullCase {
    const char* name;
    TRect area;
    bool painted;
};

class BarCulling : public BarCanvas, public ::testing::WithParamInterface<CullCase> {};

// The recorded rectangle and the hit test must give the same answer in each case; just the ink
// depends on the area.
TEST_P(BarCulling, RectangleIsRecordedBeforeCulling)
{
    const CullCase& c = GetParam();
    // Has to be set before Paint, which hands the fixture's area to the drawer.
    area = c.area;
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    EXPECT_EQ(bar->DrawedRect(), kTaskRect);
    EXPECT_EQ(bar->GetRegion(TPoint(80, kMidY)), bmrInner) << "the hit test finds the bar wherever it lies";
    EXPECT_EQ(!InkBounds(img, kPaper).IsEmpty(), c.painted);
}

// The bar spans x 40 to 120. An area ending at 39 or starting at 121 misses it, while one that
// merely touches 40 or 120 counts as a hit. Touching must count on the right: the border's right
// line lies on column 120, outside the half-open rectangle.
INSTANTIATE_TEST_SUITE_P(Kinds, BarCulling,
                         ::testing::Values(CullCase{"Inside", TRect(0, 0, 400, 160), true},
                                           CullCase{"RightOfTheArea", TRect(0, 0, 39, 160), false},
                                           CullCase{"LeftOfTheArea", TRect(121, 0, 400, 160), false},
                                           CullCase{"TouchingTheLeftEdge", TRect(120, 0, 400, 160), true},
                                           CullCase{"TouchingTheRightEdge", TRect(0, 0, 40, 160), true},
                                           CullCase{"PartlyInside", TRect(100, 0, 400, 160), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the host's custom drawing ----

TEST_F(TaskBars, CustomDrawThatIsDoneSuppressesTheBarButKeepsItsHitRectangle)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // The copy state, the lock and the text give the bar further parts to paint, so the blank
    // paper below shows that the handler's done flag suppresses these as well as the body.
    bar->SetOpIsOpBar(true);
    bar->SetLocked(true);
    bar->TextSettings()->SetTextCenter(QStringLiteral("Text"));
    EventRecorder<TGanttBaseBar*, bool, TCanvas*, TRect> calls;
    auto record = calls.Callback();
    control.OnCustomDrawBar = [&](TGanttBaseBar* b, bool op, TCanvas* c, TRect r, bool& done) {
        record(b, op, c, r);
        done = true;
    };
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("customdone"));
    // Must stop the test on a mismatch, because the lines below read the first recorded call.
    ASSERT_EQ(calls.Count(), 1u);
    EXPECT_EQ(std::get<0>(calls.Calls()[0]), bar);
    EXPECT_TRUE(std::get<1>(calls.Calls()[0])) << "the handler learns that the bar is an operation copy";
    EXPECT_EQ(std::get<2>(calls.Calls()[0]), canvas.get());
    EXPECT_EQ(std::get<3>(calls.Calls()[0]), kTaskRect);
    EXPECT_TRUE(InkBounds(img, kPaper).IsEmpty());
    EXPECT_EQ(bar->DrawedRect(), kTaskRect);
    EXPECT_EQ(bar->GetRegion(TPoint(80, kMidY)), bmrInner);
}

TEST_F(TaskBars, CustomDrawThatIsNotDoneIsPaintedOver)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // This handler leaves the done flag untouched, so normal drawing follows. Its red rectangle, 4
    // pixels larger on each side, runs from x 36 to 124 and from y 41 to 67, leaving a ring
    // visible around the bar.
    control.OnCustomDrawBar = [](TGanttBaseBar*, bool op, TCanvas* c, TRect r, bool&) {
        EXPECT_FALSE(op);
        c->Brush().SetColor(clRed);
        c->FillRect(r.Inflated(4, 4));
        // A handler that leaves a clip behind must not clip what follows.
        c->PushClipRect(TRect(0, 0, 1, 1));
    };
    // Taken before painting, to compare with the depth afterwards. Had the handler's one-pixel
    // clip stayed in force, the body would be missing as well.
    const int depth = canvas->ClipStackDepth();
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("customover"));
    EXPECT_EQ(canvas->ClipStackDepth(), depth);
    EXPECT_TRUE(AreaIs(img, TRect(41, 46, 120, 63), kBarColor));
    EXPECT_TRUE(PixelIs(img, 37, kMidY, clRed)) << "what the handler drew around the bar stays";
}

// ---- critical path, lock and resize arrows ----

class CriticalPath : public BarCanvas {
protected:
    void SetUp() override
    {
        BarCanvas::SetUp();
        control.OptionsSchedule()->SetUpdateCriticalPath(true);
        control.OptionsView()->CriticalPathOptions()->SetVisible(true);
        // Blue differs from the black border and from the bar's fill, so blue pixels can be
        // counted as frame. The solid pen below matters too: gaps in a dashed line could fall on
        // the row that is probed.
        control.OptionsView()->CriticalPathOptions()->SetColor(clBlue);
        control.OptionsView()->CriticalPathOptions()->SetPenStyle(psSolid);
    }
};

TEST_F(CriticalPath, FrameInsideABarOnThePath)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // A new bar without a buffer counts as critical. If that didn't hold, the pixels checked below
    // would say nothing about how the frame is drawn.
    ASSERT_TRUE(bar->IsPartOfCriticalPath());
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("critical"));
    // The pattern covers the 83 columns from 39 to 121. The paper at 39 and the border at 40 come
    // first, then two frame columns, 41 and 42, then 75 of fill up to 117, then the frame again at
    // 118 and 119. The frame thus lies inside the border and leaves it visible.
    EXPECT_EQ(RowPattern(img, kMidY, clBlue, 39, 122), "..##" + std::string(75, '.') + "##..");
}

TEST_F(CriticalPath, NoFrameOffThePathOrWhenHidden)
{
    TGanttTaskBar* buffered = Placed(row->AddTaskBar(Day(2), Day(6)));
    // A global buffer other than zero takes the bar off the critical path, although the frame is
    // still switched on at this point.
    buffered->CPMData.GlobalBuffer = 1;
    EXPECT_EQ(CountPixels(Paint(buffered), clBlue), 0);
    control.OptionsView()->CriticalPathOptions()->SetVisible(false);
    // Placed at x 160 to 200, clear of the first bar, since both are painted into the same image.
    // This one has no buffer, so hiding the option is what removes its frame.
    TGanttTaskBar* hidden = Placed(row->AddTaskBar(Day(8), Day(10)));
    EXPECT_EQ(CountPixels(Paint(hidden), clBlue), 0);
}

TEST_F(CriticalPath, ProgressBarsShowTheFrameToo)
{
    TGanttProgressBar* bar = Placed(row->AddProgressBar(Day(2), Day(6)));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("criticalprogress"));
    EXPECT_TRUE(PixelIs(img, 41, 73, clBlue));
    EXPECT_TRUE(PixelIs(img, 118, 73, clBlue));
}

TEST_F(TaskBars, LockedBarShowsTheLockAndNoResizeArrows)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // The expected picture: the same bar unlocked and not hovered, with the icon on top.
    Reference expected;
    // Must run before the lock and the arrow are set below, because the bar paints its current
    // state. The reference would otherwise already contain what the test wants to compare.
    bar->Draw(&expected.canvas, area, 0, false);
    drawPNGRessource(expected.canvas, QStringLiteral("LOCKEDBLACK"), 40, 45, 16, 16);
    bar->SetLocked(true);
    // Asks for the same arrow that the hovered bar shows in the next test, so its absence here is
    // due to the lock.
    bar->SetResizerArrow(1);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("locked"));
    EXPECT_TRUE(SameImage(img, expected.Done())) << "the lock at the top-left corner, no arrows";
}

TEST_F(TaskBars, HoveredBarShowsResizeArrowsOnScreenOnly)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    bar->SetResizerArrow(1);
    const QImage& screen = Paint(bar);
    // Starts at 122 to leave out the right border line at 120, which is black as well and would
    // otherwise be counted as part of the arrow.
    EXPECT_GT(CountPixels(screen, clBlack, TRect(122, 40, 200, 80)), 20) << "an arrow right of the bar's end";
    image.fill(Qt::white);
    const QImage& printed = Paint(bar, true);
    SaveImageOnFailure guard(printed, QStringLiteral("printedarrows"));
    EXPECT_TRUE(AreaLacks(printed, TRect(122, 40, 200, 80), clBlack));
}

TEST_F(TaskBars, ResizeArrowsTakeTheBorderPen)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    // The value 2 asks for the arrow at the left end, where 1 gave the one at the right.
    bar->SetResizerArrow(2);
    bar->SetSelected(true);
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("selectedarrows"));
    // The area stops before column 39, so the two-pixel selection border around x 40 isn't counted
    // and the pixels found belong to the arrow.
    EXPECT_GT(CountPixels(img, kHot, TRect(20, 40, 39, 80)), 20) << "the left arrow in the selection colour";
}

TEST_F(TaskBars, TextsAreDrawnAroundTheBar)
{
    TGanttTaskBar* bar = Placed(row->AddTaskBar(Day(2), Day(6)));
    UseTestFont(*bar->TextSettings()->Font());
    bar->TextSettings()->Font()->SetColor(clPurple);
    bar->TextSettings()->SetTextRight(QStringLiteral("rechts"));
    const QImage& img = Paint(bar);
    SaveImageOnFailure guard(img, QStringLiteral("righttext"));
    // Starts just past the border line at 120, so the first ink found is the text. The gap is
    // tested by its left edge being at least 122: text that began right at the border would give
    // 121.
    const TRect ink = InkBounds(img, kPaper, TRect(121, 0, 400, 160));
    EXPECT_GE(ink.Left, 122);
    EXPECT_GT(CountPixels(img, clPurple), 10);
}

// ---- bars that span rows are gated by their placement ----

TEST_F(TaskBars, TextBarOfARowAboveTheTopStillDrawsButItsTaskBarDoesNot)
{
    // The row lies above the shown rows: not drawn, its band recorded above the top.
    LayRow(row, -30, -6, false);
    TGanttTextBar* text = Placed(row->AddTextBar(Day(2), Day(6)));
    // A height of 60 from the top of the task band, -30 + 1 = -29, reaches down to 31, so the
    // lower part of the bar is within view although its row is not.
    text->SetHeight(60);
    // Days 8 to 12 are x 160 to 240, well to the right of the text bar, so the two halves of the
    // image tell which of the bars was painted.
    TGanttTaskBar* task = Placed(row->AddTaskBar(Day(8), Day(12)));
    task->SetDrawedRect(TRect(-1, -1, -1, -1));
    Paint(text);
    const QImage& img = Paint(task);
    SaveImageOnFailure guard(img, QStringLiteral("multirowgate"));
    EXPECT_EQ(text->DrawedRect(), TRect(40, -29, 120, 31));
    EXPECT_FALSE(InkBounds(img, kPaper, TRect(0, 0, 130, 40)).IsEmpty()) << "the text bar reaches into view";
    EXPECT_TRUE(InkBounds(img, kPaper, TRect(130, 0, 400, 160)).IsEmpty()) << "no task bar";
    EXPECT_EQ(task->DrawedRect(), TRect(-1, -1, -1, -1));

    // The row stays undrawn as before, so the placement flag is the one thing that changes between
    // the text bar showing and not showing.
    text->DrawBarInfo.AVisible = false;
    image.fill(Qt::white);
    EXPECT_TRUE(InkBounds(Paint(text), kPaper).IsEmpty()) << "a text bar the chart area did not place draws nothing";
}

} // namespace
