// The drawing rules of the canvas, one pixel test per rule.

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/imagescaling.h"
#include "platform/sanitizer.h"

#include "common/pixeltest.h"
#include "common/childlimits.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// An image and a canvas on it; Image() ends painting so the pixels can be read.
class Surface {
public:
    // The canvas gets a pointer to the image member, so a Surface has to keep its place in memory
    // for as long as the canvas lives.
    Surface(int w, int h, TColor fill = clWhite)
        : m_image(NewImage(w, h, fill))
        , m_canvas(std::make_unique<TCanvas>(&m_image))
    {
    }
    TCanvas& C() { return *m_canvas; }
    // Returns a reference to the live image, not a snapshot. A test that draws again after this
    // call sees the new pixels through an earlier reference and has to copy the image to keep the
    // old state.
    const QImage& Image()
    {
        // The painter has to let go of the image before the pixels are read. Drawing may go on
        // afterwards through the same canvas, as several tests here do.
        m_canvas->ReleaseHandle();
        return m_image;
    }

private:
    // The image has to be declared before the canvas: members are built in this order and
    // destroyed in reverse, so the canvas finds a finished image and is gone before the image is.
    QImage m_image;
    std::unique_ptr<TCanvas> m_canvas;
};

} // namespace

// ---- fills and outlines ----

TEST(Canvas, FillRectCoversLeftAndTopButNotRightAndBottom)
{
    Surface s(12, 12);
    s.C().Brush().SetColor(clRed);
    // Right and bottom are exclusive: columns 2 to 5 and rows 3 to 6 are filled, 16 pixels in all.
    s.C().FillRect(TRect(2, 3, 6, 7));
    SaveImageOnFailure guard(s.Image(), QStringLiteral("fill"));
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(2, 3, 6, 7));
    EXPECT_TRUE(AreaIs(s.Image(), TRect(2, 3, 6, 7), clRed));
}

TEST(Canvas, FillRectWithReversedOrEmptyRectangleDrawsNothing)
{
    Surface s(12, 12);
    s.C().Brush().SetColor(clRed);
    // Here the right edge 2 lies left of the left edge 6, and the rectangle is not normalised. The
    // next one has equal left and right edges, so its width is zero. Either way the bounds of the
    // ink stay the empty rectangle.
    s.C().FillRect(TRect(6, 3, 2, 7));
    s.C().FillRect(TRect(2, 3, 2, 7));
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect());
}

TEST(Canvas, RectangleOutlinesTheLastColumnAndRowInsideTheRectangle)
{
    Surface s(12, 12);
    s.C().Pen().SetColor(clBlack);
    s.C().Brush().SetColor(clRed);
    // The outline lies on columns 1 and 6 and rows 1 and 5, which leaves columns 2 to 5 and rows 2
    // to 4 to the brush.
    s.C().Rectangle(1, 1, 7, 6);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("rectangle"));
    EXPECT_EQ(InkBounds(img, clWhite), TRect(1, 1, 7, 6));
    EXPECT_EQ(RowPattern(img, 1, clBlack, 0, 9), ".######..");
    EXPECT_EQ(RowPattern(img, 5, clBlack, 0, 9), ".######..");
    EXPECT_EQ(ColumnPattern(img, 6, clBlack, 0, 8), ".#####..");
    EXPECT_TRUE(AreaIs(img, TRect(2, 2, 6, 5), clRed));
}

TEST(Canvas, RectangleWithClearBrushKeepsTheInside)
{
    Surface s(12, 12);
    s.C().Brush().SetStyle(bsClear);
    s.C().Rectangle(TRect(1, 1, 7, 6));
    EXPECT_TRUE(AreaIs(s.Image(), TRect(2, 2, 6, 5), clWhite));
    // The outline is 6 wide and 5 high: two rows of 6 pixels and, between them, two columns of 3,
    // which makes 18 with no corner counted twice.
    EXPECT_EQ(CountPixels(s.Image(), clBlack), 2 * 6 + 2 * 3);
}

TEST(Canvas, RectangleWithClearPenFillsOnePixelLessAtRightAndBottom)
{
    Surface s(12, 12);
    s.C().Pen().SetStyle(psClear);
    s.C().Brush().SetColor(clRed);
    // With no pen to cover the last column and row, the fill still stops short of them: it takes
    // columns 1 to 5 and rows 1 to 4, where the outlined rectangle reaches column 6 and row 5.
    s.C().Rectangle(1, 1, 7, 6);
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(1, 1, 6, 5));
    EXPECT_TRUE(AreaIs(s.Image(), TRect(1, 1, 6, 5), clRed));
}

TEST(Canvas, FrameRectDrawsTheEdgePixelsInTheBrushColour)
{
    Surface s(12, 12);
    s.C().Brush().SetColor(clBlue);
    s.C().FrameRect(TRect(2, 2, 8, 7));
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(2, 2, 8, 7));
    // The frame is one pixel thick on a rectangle 6 wide and 5 high, so it has 2 * 6 + 2 * 3 = 18
    // pixels and the inside stays untouched.
    EXPECT_EQ(CountPixels(s.Image(), clBlue), 2 * 6 + 2 * 3);
}

TEST(Canvas, FrameRectUsesTheWholeBrush)
{
    Surface clear(12, 12);
    clear.C().Brush().SetColor(clBlue);
    clear.C().Brush().SetStyle(bsClear);
    clear.C().FrameRect(TRect(2, 2, 8, 7));
    EXPECT_EQ(InkBounds(clear.Image(), clWhite), TRect()) << "a clear brush draws no frame";

    Surface hatched(12, 12);
    hatched.C().Brush().SetColor(clBlue);
    hatched.C().Brush().SetStyle(bsVertical);
    hatched.C().FrameRect(TRect(0, 0, 12, 12));
    // Vertical hatch lines cross the one-pixel top edge at single columns, so the count has to lie
    // strictly between none and the full 12.
    const int top = CountPixels(hatched.Image(), clBlue, TRect(0, 0, 12, 1));
    EXPECT_GT(top, 0);
    EXPECT_LT(top, 12) << "the top edge is hatched, not solid";
}

TEST(Canvas, BrushBitmapReplacesColourAndStyleAndTilesFromTheOrigin)
{
    // A two by two checkerboard: red where x + y is even, blue where it is odd. The expected
    // colour of a tiled pixel then follows from its coordinates alone.
    QImage pattern(2, 2, QImage::Format_RGB32);
    pattern.setPixelColor(0, 0, ToQColor(clRed));
    pattern.setPixelColor(1, 1, ToQColor(clRed));
    pattern.setPixelColor(1, 0, ToQColor(clBlue));
    pattern.setPixelColor(0, 1, ToQColor(clBlue));
    Surface s(12, 12);
    s.C().Brush().SetColor(clLime);
    // The clear style is set on purpose before the bitmap: the brush has to stop counting as clear
    // while the bitmap is there, and has to remember the style for the last check.
    s.C().Brush().SetStyle(bsClear);
    s.C().Brush().SetBitmap(pattern);
    EXPECT_FALSE(s.C().Brush().IsClear());
    s.C().FillRect(TRect(3, 3, 9, 9));
    s.C().FrameRect(TRect(0, 0, 12, 12));
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("brush_bitmap"));
    // The points come from the filled area and from the frame, so both calls have to use the same
    // tiling. For example (4, 3) sums to 7 and is blue, (8, 8) sums to 16 and is red.
    for (const TPoint p : {TPoint(3, 3), TPoint(4, 3), TPoint(8, 8), TPoint(0, 0), TPoint(11, 0), TPoint(0, 5)})
        EXPECT_TRUE(PixelIs(img, p.X, p.Y, (p.X + p.Y) % 2 == 0 ? clRed : clBlue)) << p;
    // Column 2 lies between the frame on the edge and the fill that starts at column 3, so neither
    // call may reach it.
    EXPECT_TRUE(PixelIs(img, 2, 5, clWhite));
    EXPECT_EQ(CountPixels(img, clLime), 0);
    // A null image takes the bitmap away again.
    s.C().Brush().SetBitmap(QImage());
    EXPECT_TRUE(s.C().Brush().IsClear()) << "without the bitmap the style counts again";
}

// ---- lines ----

struct LineCase {
    const char* name;
    TPoint from;
    TPoint to;
    std::vector<TPoint> drawn;   // every pixel drawn
};
// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of the raw bytes of the struct.
inline void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CanvasLineTo : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineTo, LeavesOutTheLastPixel)
{
    const LineCase& c = GetParam();
    Surface s(12, 12);
    s.C().MoveTo(c.from.X, c.from.Y);
    s.C().LineTo(c.to.X, c.to.Y);
    // The pen position moves on to the end point although that pixel is not drawn, so a following
    // LineTo starts with it and a chain of lines has no hole.
    EXPECT_EQ(s.C().PenPos(), c.to);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    EXPECT_EQ(PixelsOf(img, clBlack), c.drawn);
    // The end pixel is checked by itself as well. In the zero-length case start and end are the
    // same pixel, and it stays white.
    EXPECT_TRUE(PixelIs(img, c.to.X, c.to.Y, clWhite));
}

// The expected pixels are listed row by row from left to right, not in drawing order, because the
// vectors are compared element by element. The line drawn leftwards from 5 to 1 is therefore
// listed as 2, 3, 4, 5: its start is in, its end is out.
INSTANTIATE_TEST_SUITE_P(
    Rules, CanvasLineTo,
    ::testing::Values(LineCase{"right", {1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                      LineCase{"left", {5, 2}, {1, 2}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
                      LineCase{"down", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
                      LineCase{"up", {3, 4}, {3, 1}, {{3, 2}, {3, 3}, {3, 4}}},
                      LineCase{"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"antidiagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
                      LineCase{"zero", {3, 3}, {3, 3}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, PolylineDrawsEveryCornerAndLeavesOutOnlyTheLastPixel)
{
    Surface s(12, 12);
    // The first segment leaves out its end (5, 1), and the second segment draws it as its start.
    // Row 1 is thus inked from 1 to 5, and column 5 from row 1 to row 4.
    s.C().Polyline({TPoint(1, 1), TPoint(5, 1), TPoint(5, 5)});
    EXPECT_EQ(s.C().PenPos(), TPoint(5, 5));
    const QImage& img = s.Image();
    EXPECT_EQ(RowPattern(img, 1, clBlack, 0, 7), ".#####.");
    EXPECT_EQ(ColumnPattern(img, 5, clBlack, 0, 7), ".####..");
}

TEST(Canvas, DotPenIsThreeOnThreeOffAndRestartsAtEveryLineTo)
{
    Surface s(24, 6);
    s.C().Pen().SetStyle(psDot);
    s.C().MoveTo(0, 1);
    // The line has 21 pixels, three and a half periods of six, so it ends with three inked pixels
    // at 18 to 20, and pixel 21 is left out.
    s.C().LineTo(21, 1);
    s.C().MoveTo(2, 3);
    // This line starts at column 2 with three inked pixels again. If the pattern ran on from the
    // 21 pixels before, it would begin with a gap. Eight pixels give three on, three off, two on.
    s.C().LineTo(10, 3);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("dot"));
    EXPECT_EQ(RowPattern(img, 1, clBlack, 0, 22), "###...###...###...###.");
    EXPECT_EQ(RowPattern(img, 3, clBlack, 0, 11), "..###...##.");
}

TEST(Canvas, DashPatternsFollowTheSystemPens)
{
    Surface s(40, 8);
    s.C().Pen().SetStyle(psDash);
    s.C().MoveTo(0, 1);
    // The dash is 18 pixels on and 6 off, so a line of 30 pixels shows one full period and the
    // first 6 pixels of the next dash.
    s.C().LineTo(30, 1);
    s.C().Pen().SetStyle(psDashDot);
    s.C().MoveTo(0, 3);
    // Dash and dot repeat every 24 pixels: 9 on, 6 off, 3 on, 6 off. The last 6 of the 30 pixels
    // belong to the next long dash.
    s.C().LineTo(30, 3);
    const QImage& img = s.Image();
    EXPECT_EQ(RowPattern(img, 1, clBlack, 0, 30), std::string(18, '#') + std::string(6, '.') + std::string(6, '#'));
    EXPECT_EQ(RowPattern(img, 3, clBlack, 0, 30), "#########......###......######");
}

TEST(Canvas, DottedPolylineContinuesThePatternAroundCorners)
{
    Surface s(12, 12);
    s.C().Pen().SetStyle(psDot);
    // One call is one run of the pattern, in contrast to separate LineTo calls. The first segment
    // uses pixels 0 to 3, three on and one off, and the corner goes on with pixel 4.
    s.C().Polyline({TPoint(0, 0), TPoint(4, 0), TPoint(4, 8)});
    const QImage& img = s.Image();
    EXPECT_EQ(RowPattern(img, 0, clBlack, 0, 5), "###..");
    // Pixels 4..11 of the run are (4,0)..(4,7): off, off, on, on, on, off, off, off.
    EXPECT_EQ(ColumnPattern(img, 4, clBlack, 0, 8), "..###...");
}

TEST(Canvas, WidePenIsGeometricAndStyledWidePensDrawSolid)
{
    Surface s(20, 12);
    s.C().Pen().SetWidth(3);
    s.C().Pen().SetStyle(psDot);
    s.C().MoveTo(4, 5);
    s.C().LineTo(14, 5);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("widepen"));
    // The width of 3 is centred on row 5, so it covers rows 4, 5 and 6. Column 9 is the middle of
    // the line, away from its ends.
    EXPECT_EQ(ColumnPattern(img, 9, clBlack, 2, 9), "..###..");
    // The range from 5 up to 14 keeps clear of the start of the line, so the shape of the line's
    // end has no say here.
    EXPECT_EQ(RowPattern(img, 5, clBlack, 5, 14), "#########") << "no gaps: a styled wide pen draws solid";
}

TEST(Canvas, PenModeMergePenNotCombinesThePenWithTheInvertedTarget)
{
    const TColor ground = RGB(10, 200, 30);
    const TColor pen = RGB(0x0F, 0x00, 0xF0);
    Surface s(8, 4, ground);
    s.C().Pen().SetColor(pen);
    s.C().Pen().SetMode(pmMergePenNot);
    s.C().MoveTo(0, 1);
    s.C().LineTo(8, 1);
    // The mode yields pen OR NOT target for each channel. Red is 245 | 15 = 255, green is 55 | 0 =
    // 55 and blue is 225 | 240 = 241. The mask cuts the inverted int back to eight bits.
    const TColor expected = RGB((~10 & 0xFF) | 0x0F, (~200 & 0xFF) | 0x00, (~30 & 0xFF) | 0xF0);
    EXPECT_TRUE(PixelIs(s.Image(), 3, 1, expected));
    EXPECT_TRUE(PixelIs(s.Image(), 3, 2, ground));
}

TEST(Canvas, PenModeXorTwiceRestoresTheTarget)
{
    Surface s(10, 10, RGB(40, 50, 60));
    s.C().Pen().SetColor(RGB(255, 128, 1));
    s.C().Pen().SetMode(pmXor);
    // A second XOR with the same value undoes the first. The whole image is compared afterwards,
    // so whatever the brush fills inside has to be combined in the same way as the outline.
    for (int i = 0; i < 2; ++i)
        s.C().Rectangle(1, 1, 9, 9);
    EXPECT_TRUE(AreaIs(s.Image(), TRect(0, 0, 10, 10), RGB(40, 50, 60)));
}

TEST(Canvas, DrawFocusRectTwiceLeavesNoTrace)
{
    Surface s(12, 12, RGB(90, 20, 200));
    s.C().DrawFocusRect(TRect(1, 1, 10, 8));
    // The copy is needed because Image() returns a reference to the image that the second call
    // draws into.
    const QImage once = s.Image().copy();
    // Without this check, a DrawFocusRect that draws nothing at all would pass the test.
    EXPECT_NE(InkBounds(once, RGB(90, 20, 200)), TRect());
    s.C().DrawFocusRect(TRect(1, 1, 10, 8));
    EXPECT_TRUE(AreaIs(s.Image(), TRect(0, 0, 12, 12), RGB(90, 20, 200)));
}

// ---- shapes ----

TEST(Canvas, PolygonIsFilledAndOutlinedThroughItsCorners)
{
    Surface s(12, 12);
    s.C().Brush().SetColor(clRed);
    // The outline closes from the last corner back to the first and leaves no corner out. That is
    // why the ink reaches column 9 and row 9, and its exclusive bounds are 10.
    s.C().Polygon({TPoint(1, 1), TPoint(9, 1), TPoint(1, 9)});
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("polygon"));
    EXPECT_TRUE(PixelIs(img, 1, 1, clBlack));
    EXPECT_TRUE(PixelIs(img, 9, 1, clBlack));
    EXPECT_TRUE(PixelIs(img, 1, 9, clBlack));
    // The slanted edge runs where x + y is 10. This point sums to 6 and lies away from the other
    // two edges, so it shows the fill.
    EXPECT_TRUE(PixelIs(img, 3, 3, clRed));
    EXPECT_EQ(InkBounds(img, clWhite), TRect(1, 1, 10, 10));
}

TEST(Canvas, EllipseFitsInsideTheRectangle)
{
    Surface s(20, 20);
    s.C().Brush().SetColor(clRed);
    s.C().Ellipse(2, 3, 14, 11);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("ellipse"));
    const TRect ink = InkBounds(img, clWhite);
    // Left and top may be off by one pixel either way. Right and bottom may fall one pixel short
    // of the rectangle but may not pass it.
    EXPECT_NEAR(ink.Left, 2, 1);
    EXPECT_NEAR(ink.Top, 3, 1);
    EXPECT_LE(ink.Right, 14);
    EXPECT_LE(ink.Bottom, 11);
    EXPECT_GE(ink.Right, 13);
    EXPECT_GE(ink.Bottom, 10);
    EXPECT_TRUE(PixelIs(img, 8, 7, clRed));
}

TEST(Canvas, StyledThinPensOutlineShapesWithGaps)
{
    Surface solid(40, 40);
    // With a clear brush the black pixels are the outline alone, so the two counts can be
    // compared.
    solid.C().Brush().SetStyle(bsClear);
    solid.C().Ellipse(2, 2, 38, 38);
    Surface dotted(40, 40);
    dotted.C().Brush().SetStyle(bsClear);
    dotted.C().Pen().SetStyle(psDot);
    dotted.C().Ellipse(2, 2, 38, 38);
    const int solidInk = CountPixels(solid.Image(), clBlack);
    const int dottedInk = CountPixels(dotted.Image(), clBlack);
    SaveImageOnFailure guard(dotted.Image(), QStringLiteral("dottedellipse"));
    EXPECT_GT(dottedInk, 0);
    // The limit of two thirds leaves room for the rounding of a curved outline around the expected
    // half, and still fails for a solid one.
    EXPECT_LT(dottedInk, solidInk * 2 / 3) << "three on, three off leaves about half the outline";
}

TEST(Canvas, GeometryIsNeverAntialiased)
{
    Surface s(30, 30);
    s.C().Brush().SetColor(clRed);
    s.C().Ellipse(1, 1, 28, 20);
    // The slanted line and polygon edges, like the curve, are where antialiasing would leave mixed
    // colours.
    s.C().MoveTo(0, 29);
    s.C().LineTo(29, 3);
    s.C().Polygon({TPoint(3, 25), TPoint(27, 22), TPoint(9, 29)});
    const QImage& img = s.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const TColor c = PixelAt(img, x, y);
            // An assertion instead of an expectation stops at the first mixed pixel, so a failure
            // doesn't print a message for hundreds of them.
            ASSERT_TRUE(c == clWhite || c == clRed || c == clBlack) << x << "," << y << " " << ColorText(c);
        }
}

// ---- hatches ----

struct HatchCase {
    const char* name;
    TBrushStyle style;
    // A plain function pointer is enough because the lambdas in the table capture nothing. It
    // gives each style its own rule for a correct pattern.
    bool (*matches)(const QImage& img, TColor ink);
};
inline void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

namespace {

// Tells whether the pattern runs in the direction (dx, dy): each inked pixel away from the border
// needs an inked neighbour at that offset. The offsets have to stay within one pixel, since the
// border left out is one pixel wide.
bool EveryInkPixelContinues(const QImage& img, TColor ink, int dx, int dy)
{
    int inked = 0;
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (PixelAt(img, x, y) == ink) {
                ++inked;
                if (PixelAt(img, x + dx, y + dy) != ink)
                    return false;
            }
    // An image without ink gives false instead of passing for lack of pixels to check. A negated
    // call is therefore true on an empty image and needs a second condition beside it.
    return inked > 0;
}

} // namespace

class CanvasHatch : public ::testing::TestWithParam<HatchCase> {};

TEST_P(CanvasHatch, RunsInTheFrameworkDirectionWithTransparentGaps)
{
    const HatchCase& c = GetParam();
    // The ground is neither white nor the ink, so gaps painted white would show up as a third
    // colour.
    const TColor ground = RGB(0, 200, 0);
    Surface s(16, 16, ground);
    s.C().Brush().SetStyle(c.style);
    s.C().Brush().SetColor(clBlue);
    s.C().FillRect(TRect(0, 0, 16, 16));
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    EXPECT_TRUE(c.matches(img, clBlue));
    EXPECT_GT(CountPixels(img, ground), 100) << "the gaps keep the ground";
    // Ink and ground together make up all 16 * 16 = 256 pixels, which leaves no room for any other
    // colour.
    EXPECT_EQ(CountPixels(img, clBlue) + CountPixels(img, ground), 256);
}

// Rows count downwards, so the offset (1, 1) follows a backslash and (1, -1) a slash. The cross
// has one row and one column of 8 pixels in an 8 by 8 tile, which share one pixel: 8 + 8 - 1 = 15.
INSTANTIATE_TEST_SUITE_P(
    Rules, CanvasHatch,
    ::testing::Values(
        HatchCase{"horizontal", bsHorizontal, [](const QImage& i, TColor k) { return EveryInkPixelContinues(i, k, 1, 0) && !EveryInkPixelContinues(i, k, 0, 1); }},
        HatchCase{"vertical", bsVertical, [](const QImage& i, TColor k) { return EveryInkPixelContinues(i, k, 0, 1) && !EveryInkPixelContinues(i, k, 1, 0); }},
        HatchCase{"fdiagonal_backslash", bsFDiagonal, [](const QImage& i, TColor k) { return EveryInkPixelContinues(i, k, 1, 1); }},
        HatchCase{"bdiagonal_slash", bsBDiagonal, [](const QImage& i, TColor k) { return EveryInkPixelContinues(i, k, 1, -1); }},
        HatchCase{"cross", bsCross, [](const QImage& i, TColor k) { return CountPixels(i, k, TRect(0, 0, 8, 8)) == 15; }},
        HatchCase{"diagcross", bsDiagCross, [](const QImage& i, TColor k) {
                      // A pixel on one diagonal lacks a neighbour along the other, so neither
                      // direction may hold throughout. Two diagonals of 8 pixels make 16, or 14
                      // where they share two pixels in a tile, hence the range.
                      return !EveryInkPixelContinues(i, k, 1, 1) && !EveryInkPixelContinues(i, k, 1, 0)
                             && CountPixels(i, k, TRect(0, 0, 8, 8)) >= 14 && CountPixels(i, k, TRect(0, 0, 8, 8)) <= 16;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, DiagonalCrossIsTheSeventhBrushStyle)
{
    // These checks run when the test is compiled: a change in the order of the brush styles breaks
    // the build, and nothing is left to do at run time.
    static_assert(bsDiagCross == 7);
    static_assert(bsCross == 6);
}

// ---- text ----

namespace {

// Sets every font property that the text tests depend on, apart from orientation. The height is
// negative because that form gives the font's pixel size: a height of -12 is a 12-pixel font.
void UseFont(TCanvas& c, const QString& face, int pixels)
{
    c.Font().SetName(face);
    c.Font().SetHeight(-pixels);
    c.Font().SetColor(clBlack);
    c.Font().SetStyle({});
}

} // namespace

TEST(CanvasText, TextOutPlacesTheTopLeftOfTheCellAndPaintsItUnderASolidBrush)
{
    Surface s(80, 40);
    UseFont(s.C(), QStringLiteral("DejaVu Sans"), 12);
    s.C().Brush().SetColor(clYellow);
    // The expected cell comes from the canvas's own measure, so the test holds for whatever
    // metrics the font has. It ties TextOut to TextWidth and TextHeight.
    const int w = s.C().TextWidth(QStringLiteral("Hg"));
    const int h = s.C().TextHeight(QStringLiteral("Hg"));
    s.C().TextOut(5, 7, QStringLiteral("Hg"));
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("textout"));
    // Against white the yellow ground counts as ink too, so these bounds are those of the painted
    // cell, not of the glyphs.
    EXPECT_EQ(InkBounds(img, clWhite), TRect(5, 7, 5 + w, 7 + h));
    // Inside the cell the same search against yellow finds just the glyphs.
    const TRect ink = InkBounds(img, clYellow, TRect(5, 7, 5 + w, 7 + h));
    EXPECT_GT(ink.Top, 7) << "the glyphs start below the cell's top";
    EXPECT_LE(ink.Bottom, 7 + h);
}

TEST(CanvasText, TextOutWithAClearBrushLeavesTheBackground)
{
    Surface s(80, 40, clAqua);
    UseFont(s.C(), QStringLiteral("DejaVu Sans"), 12);
    s.C().Brush().SetStyle(bsClear);
    s.C().TextOut(5, 7, QStringLiteral("Hg"));
    const QImage& img = s.Image();
    // Ground and text colour add up to all 3,200 pixels. This also needs text without
    // antialiasing, which would bring in mixed colours.
    EXPECT_EQ(CountPixels(img, clAqua) + CountPixels(img, clBlack), 80 * 40);
    // The sum above would hold for an empty drawing as well, so some text pixels are asked for.
    EXPECT_GT(CountPixels(img, clBlack), 10);
}

TEST(CanvasText, TextOutPutsTheBaselineAtTopPlusAscent)
{
    Surface s(80, 40);
    UseFont(s.C(), QStringLiteral("Liberation Sans"), 15);
    s.C().Brush().SetStyle(bsClear);
    const int ascent = s.C().TextAscent();
    // Both letters have flat feet and no part below the baseline, so the exclusive bottom of the
    // ink is the baseline itself.
    s.C().TextOut(3, 10, QStringLiteral("HE"));
    const TRect ink = InkBounds(s.Image(), clWhite);
    EXPECT_EQ(ink.Bottom, 10 + ascent) << "capitals sit on the baseline";
}

TEST(CanvasText, TextIsNotAntialiasedUnlessAskedFor)
{
    for (bool antialias : {false, true}) {
        Surface s(120, 30);
        UseFont(s.C(), QStringLiteral("DejaVu Sans"), 13);
        s.C().SetTextAntialiasing(antialias);
        s.C().Brush().SetStyle(bsClear);
        s.C().TextOut(2, 2, QStringLiteral("Wagon oxbow"));
        const QImage& img = s.Image();
        // Smoothed edges are neither pure white nor pure black. Without antialiasing the two
        // colours have to account for all 3,600 pixels, with it for fewer.
        const int pure = CountPixels(img, clWhite) + CountPixels(img, clBlack);
        if (antialias)
            EXPECT_LT(pure, 120 * 30);
        else
            EXPECT_EQ(pure, 120 * 30);
    }
}

TEST(CanvasText, TextHeightIsAscentPlusDescentWhateverTheText)
{
    TCanvas c;
    UseFont(c, QStringLiteral("DejaVu Sans"), 12);
    const QFontMetrics fm(c.CurrentQFont());
    EXPECT_EQ(c.TextHeight(QStringLiteral("A")), fm.ascent() + fm.descent());
    // One text has a descender and a ring above its capital, the other has neither, and still the
    // heights are equal, so rows of text keep one height.
    EXPECT_EQ(c.TextHeight(QStringLiteral("gÅ")), c.TextHeight(QStringLiteral("A")));
    EXPECT_EQ(c.TextExtent(QStringLiteral("AB")).cx, c.TextWidth(QStringLiteral("AB")));
}

TEST(CanvasText, FontSizesArePixelsAtNinetySixPerInch)
{
    TCanvas c;
    // A size is in points of 1/72 inch: 9 * 96 / 72 = 12 pixels. Size 11 below gives 14.67, which
    // is rounded to 15.
    c.Font().SetSize(9);
    EXPECT_EQ(c.Font().Height(), -12);
    EXPECT_EQ(c.CurrentQFont().pixelSize(), 12);
    c.Font().SetSize(11);
    EXPECT_EQ(c.CurrentQFont().pixelSize(), 15);
}

class CanvasTextWidth : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(CanvasTextWidth, ALineIsAsWideAsTheSumOfItsCharacters)
{
    TCanvas c;
    UseFont(c, QString::fromUtf16(GetParam()), 14);
    // Qt quietly takes another family when the one asked for is absent, and the widths would then
    // be those of a different font.
    EXPECT_EQ(QFontInfo(c.CurrentQFont()).family(), QString::fromUtf16(GetParam())) << "font installed by the setup";
    // The texts hold pairs that fonts like to kern, such as AV and To, and letters that may join,
    // such as ffl. Either would make the line differ from the sum of its characters.
    for (const QString text : {QStringLiteral("AVAV To. Wa"), QStringLiteral("office fi ffl"), QStringLiteral("Täglich 12,5 %")}) {
        int sum = 0;
        for (const QChar ch : text)
            sum += c.TextWidth(QString(ch));
        EXPECT_EQ(c.TextWidth(text), sum) << text.toStdString();
        // The font stays bold from here on, so the first text is measured in the regular style and
        // the later two in bold.
        c.Font().SetStyle({fsBold});
    }
}

INSTANTIATE_TEST_SUITE_P(InstalledFonts, CanvasTextWidth,
                         ::testing::Values(u"DejaVu Sans", u"Liberation Sans", u"Carlito"),
                         [](const auto& info) {
                             std::string s = QString::fromUtf16(info.param).toStdString();
                             // GoogleTest allows letters, digits and underscores in the names of
                             // test instances, so the spaces have to go: "DejaVu Sans" becomes
                             // "DejaVuSans".
                             std::erase(s, ' ');
                             return s;
                         });

TEST(CanvasText, WellKnownFacesAreReplacedByInstalledOnes)
{
    TCanvas c;
    c.Font().SetName(QStringLiteral("Arial"));
    // QFontInfo names the family really in use, so the replacement has to be installed for the
    // check to pass.
    EXPECT_EQ(QFontInfo(c.CurrentQFont()).family(), QStringLiteral("Liberation Sans"));
    c.Font().SetName(QStringLiteral("Calibri"));
    EXPECT_EQ(QFontInfo(c.CurrentQFont()).family(), QStringLiteral("Carlito"));
    c.Font().SetName(QStringLiteral("Segoe UI"));
    EXPECT_EQ(QFontInfo(c.CurrentQFont()).family(), QStringLiteral("DejaVu Sans"));
}

TEST(CanvasText, OrientationTurnsTheTextCounterClockwiseAroundTheReferencePoint)
{
    Surface s(60, 100);
    UseFont(s.C(), QStringLiteral("DejaVu Sans"), 12);
    s.C().Brush().SetColor(clYellow);
    // The cell is measured before the font is turned, so w runs along the text and h across it.
    const int w = s.C().TextWidth(QStringLiteral("ABCD"));
    const int h = s.C().TextHeight(QStringLiteral("ABCD"));
    // The orientation counts in tenths of a degree, so 900 is a quarter turn and the text runs
    // upwards from the reference point.
    s.C().Font().SetOrientation(900);
    s.C().TextOut(20, 80, QStringLiteral("ABCD"));
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("rotated"));
    // The cell (w x h) now stands upright: x from 20 to 20 + h, y from 80 - w up to 80.
    const TRect ink = InkBounds(img, clWhite);
    EXPECT_NEAR(ink.Left, 20, 1);
    EXPECT_NEAR(ink.Right, 20 + h, 1);
    EXPECT_NEAR(ink.Top, 80 - w, 1);
    EXPECT_NEAR(ink.Bottom, 80, 1);
}

TEST(CanvasText, TextRectClipsTheText)
{
    Surface s(80, 30);
    UseFont(s.C(), QStringLiteral("DejaVu Sans"), 12);
    s.C().Brush().SetStyle(bsClear);
    // The text starts at column 5, left of the rectangle, and six wide letters run past its right
    // edge, so the ink has to be cut at exactly 10 and 20.
    s.C().TextRect(TRect(10, 0, 20, 30), 5, 5, QStringLiteral("WWWWWW"));
    EXPECT_EQ(InkBounds(s.Image(), clWhite).Left, 10);
    EXPECT_EQ(InkBounds(s.Image(), clWhite).Right, 20);
    // The clip that TextRect uses for itself must not stay behind for later drawing.
    EXPECT_FALSE(s.C().HasClip());
}

// ---- clipping and mapping ----

TEST(CanvasClip, NestedClipsIntersectAndPopInOrder)
{
    Surface s(220, 220);
    TCanvas& c = s.C();
    c.PushClipRect(TRect(0, 0, 100, 100));
    c.PushClipRect(TRect(50, 50, 200, 200));
    // The inner clip can narrow the outer one but not widen it: the larger of the left edges is
    // 50, the smaller of the right edges is 100.
    EXPECT_EQ(c.DeviceClipRect(), TRect(50, 50, 100, 100));
    c.Brush().SetColor(clRed);
    c.FillRect(TRect(0, 0, 220, 220));
    // Reading the image ends painting, but the clip stack has to survive it, as the pops that
    // follow show.
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(50, 50, 100, 100));
    c.PopClipRect();
    EXPECT_EQ(c.DeviceClipRect(), TRect(0, 0, 100, 100));
    c.PopClipRect();
    EXPECT_FALSE(c.HasClip());
    // With no clip left the whole surface is reported, not an empty rectangle.
    EXPECT_EQ(c.DeviceClipRect(), TRect(0, 0, 220, 220));
    c.PopClipRect(); // an empty stack is left alone
    EXPECT_EQ(c.ClipStackDepth(), 0);
}

TEST(CanvasClip, DisjointClipsClipEverything)
{
    Surface s(50, 50);
    s.C().PushClipRect(TRect(0, 0, 10, 10));
    // The two rectangles don't meet, so their intersection is empty. An empty clip has to block
    // all drawing and must not be taken for no clip.
    s.C().PushClipRect(TRect(20, 20, 30, 30));
    s.C().Brush().SetColor(clRed);
    s.C().FillRect(TRect(0, 0, 50, 50));
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect());
}

TEST(CanvasClip, AClipStaysInDevicePixelsWhenTheMappingChanges)
{
    Surface s(60, 60);
    TCanvas& c = s.C();
    // The clip is set while one logical unit is one pixel. The later doubling stretches the fill
    // to 60 pixels, but the clip stays at 10 to 20 and does not move to 20 to 40.
    c.SelectClipRect(TRect(10, 10, 20, 20));
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(1, 1);
    c.SetViewportExt(2, 2);
    c.Brush().SetColor(clRed);
    c.FillRect(TRect(0, 0, 30, 30));
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(10, 10, 20, 20));
}

TEST(CanvasMapping, AnisotropicMappingConvertsBothWays)
{
    TCanvas c;
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(100, 100);
    c.SetViewportExt(200, 50);
    c.SetWindowOrg(10, 0);
    c.SetViewportOrg(10, 5);
    // A coordinate loses the window origin, is scaled by viewport over window extent and gains the
    // viewport origin: x is (60 - 10) * 200 / 100 + 10 = 110, y is 50 * 50 / 100 + 5 = 30.
    EXPECT_EQ(c.LPtoDP(TPoint(60, 50)), TPoint(110, 30));
    EXPECT_EQ(c.DPtoLP(TPoint(110, 30)), TPoint(60, 50));
    EXPECT_EQ(c.LPtoDP(TRect(10, 0, 20, 20)), TRect(10, 5, 30, 15));
    c.SetMapMode(mmText);
    // The origins still count: x is 60 - 10 + 10 = 60 and y is 50 + 5 = 55.
    EXPECT_EQ(c.LPtoDP(TPoint(60, 50)), TPoint(60, 55)) << "text mode ignores the extents";
}

TEST(CanvasMapping, DrawingFollowsTheMapping)
{
    Surface s(80, 80);
    TCanvas& c = s.C();
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(10, 10);
    c.SetViewportExt(30, 20);
    c.SetViewportOrg(5, 6);
    c.Brush().SetColor(clRed);
    c.FillRect(TRect(0, 0, 10, 10));
    // One unit is 3 pixels across and 2 down, so ten units end at 5 + 30 = 35 and 6 + 20 = 26.
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(5, 6, 35, 26));
    c.PushClipRect(TRect(0, 0, 5, 5));
    // The clip is given in logical units and kept in device pixels: 5 + 5 * 3 = 20 and 6 + 5 * 2 =
    // 16. ClipRect() converts it back.
    EXPECT_EQ(c.DeviceClipRect(), TRect(5, 6, 20, 16));
    EXPECT_EQ(c.ClipRect(), TRect(0, 0, 5, 5));
}

TEST(CanvasMapping, TextScalesWithTheMappingAndIsMeasuredAsOnScreen)
{
    Surface s(200, 80);
    TCanvas& c = s.C();
    c.Font().SetName(QStringLiteral("DejaVu Sans"));
    c.Font().SetHeight(-12);
    EXPECT_EQ(c.CurrentQFont().hintingPreference(), QFont::PreferFullHinting);
    const int onScreen = c.TextWidth(QStringLiteral("HHHH"));
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(1, 1);
    c.SetViewportExt(2, 2);
    EXPECT_EQ(c.CurrentQFont().hintingPreference(), QFont::PreferFullHinting);
    const int w = c.TextWidth(QStringLiteral("HHHH"));
    // The width is in logical units and must not change with the scale, or a layout worked out on
    // screen would break at another size.
    EXPECT_EQ(w, onScreen);
    const int h = c.TextHeight(QStringLiteral("HHHH"));
    c.Brush().SetColor(clYellow);
    c.TextOut(5, 5, QStringLiteral("HHHH"));
    const TRect cell = InkBounds(s.Image(), clWhite);
    // The logical point (5, 5) is doubled, and so is the size of the cell, give or take a pixel of
    // rounding.
    EXPECT_EQ(cell.TopLeft(), TPoint(10, 10));
    EXPECT_NEAR(cell.Width(), 2 * w, 1);
    EXPECT_NEAR(cell.Height(), 2 * h, 1);
}

// A page measures a text in its logical units as the screen measures it at its own scale, and
// draws its glyphs where that measure puts them: a text that fits its cell on screen fits it on
// any page, larger or smaller.
struct MappedTextRow {
    const char* text;
    // The scale is viewport over window extent, the same in both directions: 3 over 10 shrinks to
    // 0.3, 100 over 32 enlarges to 3.125.
    int windowExt;
    int viewportExt;
    const char* name;
};

class CanvasMappedText : public ::testing::TestWithParam<MappedTextRow> {};

TEST_P(CanvasMappedText, MeasuresAsTheScreenAndDrawsWithinTheMeasure)
{
    const MappedTextRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    const auto useFont = [](TCanvas& c) {
        c.Font().SetName(QStringLiteral("DejaVu Sans"));
        c.Font().SetHeight(-15);
    };
    // This canvas has no target and no mapping, and serves as the reference for the screen's
    // measure.
    TCanvas screen;
    useFont(screen);
    const int onScreen = screen.TextWidth(text);

    const double scale = double(row.viewportExt) / row.windowExt;
    // The margins beyond the scaled text leave room for ink that runs too far, which would
    // otherwise be cut off at the image's edge and go unnoticed.
    Surface s(static_cast<int>(onScreen * scale) + 40, static_cast<int>(30 * scale) + 20);
    TCanvas& c = s.C();
    useFont(c);
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(row.windowExt, row.windowExt);
    c.SetViewportExt(row.viewportExt, row.viewportExt);
    EXPECT_EQ(c.TextWidth(text), onScreen);
    c.Brush().SetStyle(bsClear);
    c.TextOut(0, 0, text);
    SaveImageOnFailure guard(s.Image(), QStringLiteral("mappedtext"));
    const TRect ink = InkBounds(s.Image(), clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    // The last glyph may reach a logical pixel past its advance, as it does on screen.
    EXPECT_LE(ink.Right, static_cast<int>(std::ceil((onScreen + 1) * scale)) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    CanvasMapping, CanvasMappedText,
    ::testing::Values(MappedTextRow{"Hannah Vogel", 10, 3, "NameOnAThumbnail"},
                      MappedTextRow{"Hannah Vogel", 2146, 7017, "NameOnAPrinterPage"},
                      MappedTextRow{"Price point below 199 EUR", 10, 4, "NoteShrunk"},
                      MappedTextRow{"Price point below 199 EUR", 32, 100, "NoteEnlarged"},
                      MappedTextRow{"20 households, two regions", 3, 2, "NoteOnAPreview"},
                      MappedTextRow{"Mon, 05/10/26", 1, 5, "DateFiveTimes"}),
    NameOfRow());

TEST(CanvasMapping, StyledOneUnitPensKeepTheirGapsWhenEnlarged)
{
    Surface s(60, 30);
    TCanvas& c = s.C();
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(1, 1);
    c.SetViewportExt(2, 2);
    c.Pen().SetStyle(psDot);
    c.MoveTo(0, 5);
    c.LineTo(25, 5);
    // Logical row 5 is device row 10. The line ends at device column 50 and the pattern is read up
    // to 48, so an inked pixel followed by a blank one is a gap and not the end of the line.
    const std::string row = RowPattern(s.Image(), 10, clBlack, 0, 48);
    SaveImageOnFailure guard(s.Image(), QStringLiteral("dotenlarged"));
    EXPECT_NE(row.find('#'), std::string::npos) << row;
    EXPECT_NE(row.find("#."), std::string::npos) << "a dotted pen one unit wide draws with gaps: " << row;
}

TEST(CanvasMapping, ThinPensStayOneDevicePixelWideWhenShrunk)
{
    Surface s(40, 40);
    TCanvas& c = s.C();
    c.SetMapMode(mmAnisotropic);
    c.SetWindowExt(4, 4);
    c.SetViewportExt(1, 1);
    c.MoveTo(0, 40);
    c.LineTo(120, 40);
    // A quarter of a pixel would be the scaled width, but the pen keeps one whole pixel: row 40
    // becomes row 10, and the end 120 becomes the left-out column 30.
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(0, 10, 30, 11));
}

// ---- pixels and pictures ----

TEST(CanvasPixels, PixelReadsAndWritesThroughTheMapping)
{
    Surface s(10, 10);
    s.C().SetPixel(3, 4, clRed);
    EXPECT_EQ(s.C().Pixel(3, 4), clRed);
    EXPECT_EQ(s.C().Pixel(4, 4), clWhite);
    // Columns run from 0 to 9, so -1 and 10 lie just outside. Reading there, or without a target,
    // gives the invalid colour.
    EXPECT_EQ(s.C().Pixel(-1, 4), CLR_INVALID);
    EXPECT_EQ(s.C().Pixel(10, 0), CLR_INVALID);
    TCanvas none;
    EXPECT_EQ(none.Pixel(0, 0), CLR_INVALID);
}

TEST(CanvasPictures, CopyRectCopiesExactlyAtTheSameSize)
{
    Surface from(10, 10);
    from.C().SetPixel(2, 2, clRed);
    from.C().SetPixel(3, 2, clBlue);
    Surface to(10, 10);
    // Both rectangles are 2 by 1 pixels, so nothing is scaled: column 2 of the source lands in
    // column 5 and column 3 in column 6.
    to.C().CopyRect(TRect(5, 6, 7, 7), from.C(), TRect(2, 2, 4, 3));
    EXPECT_EQ(InkBounds(to.Image(), clWhite), TRect(5, 6, 7, 7));
    EXPECT_TRUE(PixelIs(to.Image(), 5, 6, clRed));
    EXPECT_TRUE(PixelIs(to.Image(), 6, 6, clBlue));
}

TEST(CanvasPictures, HalftoneStretchAveragesAndColourOnColourPicksPixels)
{
    // One black and one white pixel are stretched to 16 columns. Picking pixels gives eight of
    // each, while blending gives greys between them.
    QImage source = NewImage(2, 1, clBlack);
    source.setPixelColor(1, 0, Qt::white);
    for (TStretchBltMode mode : {sbmColorOnColor, sbmHalftone}) {
        // The red ground shows up any pixel that the stretched picture fails to cover.
        Surface s(16, 4, clRed);
        s.C().SetStretchBltMode(mode);
        s.C().DrawImage(TRect(0, 0, 16, 4), source, TRect(0, 0, 2, 1));
        const QImage& img = s.Image();
        const int pure = CountPixels(img, clBlack) + CountPixels(img, clWhite);
        if (mode == sbmColorOnColor) {
            EXPECT_EQ(pure, 64);
            EXPECT_EQ(RowPattern(img, 0, clBlack), "########........");
        } else {
            EXPECT_LT(pure, 64) << "halftone blends neighbouring pixels";
            EXPECT_EQ(CountPixels(img, clRed), 0);
        }
    }
}

// ---- targets ----

TEST(CanvasTarget, ACanvasWithoutTargetMeasuresAndIgnoresDrawing)
{
    TCanvas c;
    c.Font().SetName(QStringLiteral("DejaVu Sans"));
    EXPECT_GT(c.TextWidth(QStringLiteral("abc")), 0);
    // Drawing without a target has to be harmless, because such a canvas is used for measuring
    // text alone.
    c.FillRect(TRect(0, 0, 10, 10));
    c.LineTo(5, 5);
    c.TextOut(0, 0, QStringLiteral("x"));
    EXPECT_EQ(c.Handle(), nullptr);
    EXPECT_FALSE(c.IsRasterTarget());
}

TEST(CanvasTarget, ACanvasOverAForeignPainterRestoresItsState)
{
    QImage img = NewImage(20, 20);
    QPainter painter(&img);
    painter.setPen(QColor(1, 2, 3));
    // The painter's own shift has to stay in force beneath the canvas: the rectangle at column 0
    // is expected at columns 4 and 5.
    painter.translate(4, 0);
    {
        TCanvas c(&painter);
        EXPECT_TRUE(c.IsRasterTarget());
        c.Brush().SetColor(clRed);
        c.FillRect(TRect(0, 0, 2, 2));
        // The mapping is left changed when the canvas goes out of scope, so its destruction has
        // something to undo. The checks on the painter therefore stand after the block.
        c.SetMapMode(mmAnisotropic);
        c.SetViewportExt(3, 3);
    }
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(4, 0));
    painter.end();
    EXPECT_EQ(InkBounds(img, clWhite), TRect(4, 0, 6, 2));
}

TEST(CanvasTarget, StateSaverRestoresPenBrushAndFont)
{
    TCanvas c;
    c.Pen().SetColor(clRed);
    c.Brush().SetStyle(bsCross);
    c.Font().SetStyle({fsBold});
    {
        // The saver restores the state when the block ends, so the changes in between need no
        // undoing by hand.
        TCanvasStateSaver saver(c);
        c.Pen().SetColor(clBlue);
        c.Brush().SetStyle(bsSolid);
        c.Font().SetStyle({});
    }
    EXPECT_EQ(c.Pen().Color(), clRed);
    EXPECT_EQ(c.Brush().Style(), bsCross);
    EXPECT_TRUE(c.Font().Style().Contains(fsBold));
}

// ---- pictures stretched far beyond what shows ----

namespace {

/// A picture whose colour changes smoothly across and down, so that a resampled part can be
/// compared with the whole resampled within a few levels.
QImage SmoothPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(40 + 160 * x / std::max(w - 1, 1), 40 + 160 * y / std::max(h - 1, 1), 120));
    return image;
}

struct VisiblePartRow {
    const char* name;
    // The place of the whole stretched source in device pixels, which may lie far outside what
    // shows.
    TRect dest;
    TRect visible;
    TRect source;
};

class CanvasVisiblePart : public ::testing::TestWithParam<VisiblePartRow> {};

} // namespace

// Whatever the stretch, what is scaled is about the size of what shows, and it covers it.
TEST_P(CanvasVisiblePart, ScalesNoMoreThanWhatShows)
{
    const VisiblePartRow& row = GetParam();
    const TScaledPart part = VisiblePart(row.dest, row.visible, row.source);
    // For the thin picture 6,716 rows show, so at most 6,719 may be scaled instead of 23,622,047.
    EXPECT_LE(part.ScaledSize.width(), row.visible.Width() + 3);
    EXPECT_LE(part.ScaledSize.height(), row.visible.Height() + 3);
    // The target may reach beyond the visible part but not fall short of it, or a strip at the
    // edge would stay blank.
    EXPECT_LE(part.Target.left(), row.visible.Left);
    EXPECT_LE(part.Target.top(), row.visible.Top);
    EXPECT_GE(part.Target.right(), row.visible.Right);
    EXPECT_GE(part.Target.bottom(), row.visible.Bottom);
    EXPECT_TRUE(row.source.Contains(part.Source.Left, part.Source.Top));
    // Right and bottom are exclusive and may equal those of the given source. Pixels beside that
    // rectangle must not be drawn in.
    EXPECT_LE(part.Source.Right, row.source.Right);
    EXPECT_LE(part.Source.Bottom, row.source.Bottom);
}

// The placeholder's edges come close to the largest 32-bit int. In the last row the visible piece
// is the final hundredth of 100 source columns, which is column 109, so the source's own offset of
// 10 has to count.
INSTANTIATE_TEST_SUITE_P(
    Stretches, CanvasVisiblePart,
    ::testing::Values(
        // a 1 x 20,000 picture kept to its aspect at 50 mm wide on a 600-dpi page
        VisiblePartRow{"ThinPictureKeptToItsAspect", TRect(200, 300, 1381, 23622347), TRect(200, 300, 1381, 7016),
                       TRect(0, 0, 1, 20000)},
        VisiblePartRow{"PictureShrunkAndCutAtBothEdges", TRect(-5000, -5000, 5000, 5000), TRect(0, 0, 800, 600),
                       TRect(0, 0, 20000, 20000)},
        VisiblePartRow{"PlaceholderTwoBillionWide", TRect(100, 100, 2000000000, 2000000100), TRect(100, 100, 4960, 7016),
                       TRect(0, 0, 48, 48)},
        VisiblePartRow{"PartOfASourceRectangle", TRect(0, 0, 100000, 50), TRect(99000, 0, 100000, 50),
                       TRect(10, 0, 110, 5)}),
    NameOfRow());

TEST(Canvas, AStretchedPictureCutByTheClipShowsAsTheWholeWould)
{
    const QImage picture = SmoothPicture(40, 30);
    QImage whole(300, 200, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        TCanvas c(&whole);
        // The picture becomes 500 by 300 and sticks out of the image on all four sides, 12.5
        // pixels for a source column and 10 for a row.
        c.DrawImage(TRect(-100, -50, 400, 250), picture, TRect(0, 0, 40, 30));
    }
    QImage clipped(300, 200, QImage::Format_RGB32);
    clipped.fill(Qt::white);
    {
        TCanvas c(&clipped);
        c.PushClipRect(TRect(50, 40, 250, 160));
        c.DrawImage(TRect(-100, -50, 400, 250), picture, TRect(0, 0, 40, 30));
        c.PopClipRect();
    }
    SaveImageOnFailure guard(clipped, QStringLiteral("clipped"));
    int worst = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb a = clipped.pixel(x, y);
            // Outside the clip the image has to stay white, so a part scaled somewhat larger than
            // what shows must still be cut.
            if (x < 50 || x >= 250 || y < 40 || y >= 160) {
                ASSERT_EQ(a, qRgb(255, 255, 255)) << x << ", " << y;
                continue;
            }
            const QRgb b = whole.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    // Neighbouring source pixels differ by about 4 levels across and 5 or 6 down, so the limit
    // allows for a shift of roughly one source pixel in the resampling.
    EXPECT_LE(worst, 6);
}

// The thin picture of a page overlay, drawn where a page is 5,000 pixels high, in a child that
// has 200 MB to spend: it shows, in its colour, instead of failing to scale millions of rows.
TEST(Canvas, AThinPictureStretchedFarBeyondThePageCostsWhatThePageShows)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit";
    QImage thin(1, 20000, QImage::Format_RGB32);
    thin.fill(qRgb(10, 120, 200));
    // The page alone takes 3500 * 5000 * 4 = 70 million bytes of the limit. The whole stretched
    // picture would need about 112 GB, so it can't be scaled in one piece.
    const int result = RunWithAddressSpace(200LL << 20, [&] {
        QImage page(3500, 5000, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            TCanvas c(&page);
            c.DrawImage(TRect(200, 300, 1381, 23622347), thin, TRect(0, 0, 1, 20000));
        }
        // Column 700 lies within the picture, which spans columns 200 to 1380, and column 100 lies
        // to its left, where the page has to stay white.
        return page.pixel(700, 4000) == qRgb(10, 120, 200) && page.pixel(100, 4000) == qRgb(255, 255, 255);
    });
    // The value 1 is the lambda's true, which means that both pixels had the right colour.
    EXPECT_EQ(result, 1);
}
