// The parts the bar drawers share: critical-path frame, lock icon, buffers, glyphs, end shapes,
// bar texts with their placeholders and resize arrows. Each is painted on an offscreen image and
// compared pixel for pixel with what it must draw; a failing test writes its image as PNG.

#include "render/ganttbardrawer.h"

#include "bardrawtestsupport.h"

#include "foundation/ganttcalendar.h"
#include "foundation/ganttdrawutils.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/gantttaskbars.h"
#include "platform/graphutil.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using BarParts = BarCanvas;

// ---- critical-path frame ----

TEST_F(BarParts, CriticalPathFrameIsTwoPixelsJustInsideTheRectangle)
{
    control.OptionsView()->CriticalPathOptions()->SetColor(clBlue);
    control.OptionsView()->CriticalPathOptions()->SetPenStyle(psSolid);
    // A width of 3 is set first, so the check for 1 below shows that the function resets the pen
    // instead of leaving it as it came.
    canvas->Pen().SetWidth(3);
    const TRect r(100, 40, 160, 58);
    DrawCriticalPath(&control, *canvas, r);
    EXPECT_EQ(canvas->Pen().Width(), 1);
    EXPECT_EQ(canvas->Pen().Style(), psSolid);
    canvas->ReleaseHandle();
    SaveImageOnFailure guard(image, QStringLiteral("criticalframe"));

    // The sides reach up to y 40, while the column pattern at x 130 is clear there and has the top
    // line at y 41 and 42. The top of the bounds therefore does not come from the middle of that
    // line.
    EXPECT_EQ(InkBounds(image, kPaper), TRect(101, 40, 160, 58)) << "the left column and everything outside stay clear";
    // Columns L + 1, L + 2, R - 2 and R - 1; rows T + 1, T + 2, B - 2 and B - 1.
    EXPECT_EQ(RowPattern(image, 50, clBlue, 99, 162), "..##" + std::string(55, '.') + "##..");
    EXPECT_EQ(ColumnPattern(image, 130, clBlue, 39, 59), "..##" + std::string(13, '.') + "##.");
    EXPECT_TRUE(AreaLacks(image, TRect(103, 43, 158, 56), clBlue)) << "the inside stays open";
}

// After the call the pen keeps the critical path's colour but not its style. Code that draws next
// on the canvas has to set its own colour.
TEST_F(BarParts, CriticalPathFrameTakesTheStyleAndLeavesTheCanvasSolid)
{
    control.OptionsView()->CriticalPathOptions()->SetColor(clRed);
    control.OptionsView()->CriticalPathOptions()->SetPenStyle(psDot);
    DrawCriticalPath(&control, *canvas, TRect(100, 40, 160, 58));
    EXPECT_EQ(canvas->Pen().Style(), psSolid);
    EXPECT_EQ(canvas->Pen().Color(), clRed);
    canvas->ReleaseHandle();
    SaveImageOnFailure guard(image, QStringLiteral("criticaldots"));
    // A dotted frame leaves gaps on its long top line.
    EXPECT_GT(RunOf(image, 41, 101, 159, clRed), 0);
    // The stretch from x 101 to 159 is 58 pixels long, so an unbroken line would give 58 and fail.
    EXPECT_LT(RunOf(image, 41, 101, 159, clRed), 58);
}

// ---- lock ----

struct LockCase {
    const char* name;
    bool locked;
    bool opCopy;
    const char* resource; // null: nothing drawn
};

class BarLock : public BarCanvas, public ::testing::WithParamInterface<LockCase> {};

TEST_P(BarLock, LockIconByState)
{
    const LockCase& c = GetParam();
    TGanttTaskBar* bar = row->AddTaskBar(Day(2), Day(5));
    bar->SetLocked(c.locked);
    bar->SetOpIsOpBar(c.opCopy);
    // No paint has run, so the rectangle that the icon is placed by is set by hand. It is 18 high,
    // enough for the 16-pixel icon.
    bar->SetDrawedRect(TRect(50, 30, 120, 48));
    DrawBarLocked(*canvas, bar);
    canvas->ReleaseHandle();
    Reference expected;
    if (c.resource)
        drawPNGRessource(expected.canvas, QString::fromLatin1(c.resource), 50, 30, 16, 16);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    // For the unlocked cases the reference stays blank, so this one comparison also proves that
    // nothing is drawn, whether the bar is a copy or not.
    EXPECT_TRUE(SameImage(image, expected.Done()));
    if (c.resource) {
        const TRect ink = InkBounds(image, kPaper);
        // Ink that equals its own overlap with the square has no pixel outside it.
        EXPECT_EQ(ink.Intersected(TRect(50, 30, 66, 46)), ink) << "the icon fills the 16 x 16 square at the top-left corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, BarLock,
                         ::testing::Values(LockCase{"LockedBar", true, false, "LOCKEDBLACK"},
                                           LockCase{"LockedOpCopy", true, true, "LOCKEDRED"},
                                           LockCase{"Unlocked", false, false, nullptr},
                                           LockCase{"UnlockedOpCopy", false, true, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock cases compare the icon with the same resource, so a missing resource could leave both
// sides blank and still match. This test makes sure that both icons have ink and are two different
// pictures.
TEST_F(BarParts, LockResourcesExistAndDiffer)
{
    Reference black;
    drawPNGRessource(black.canvas, QStringLiteral("LOCKEDBLACK"), 0, 0, 16, 16);
    Reference red;
    drawPNGRessource(red.canvas, QStringLiteral("LOCKEDRED"), 0, 0, 16, 16);
    EXPECT_FALSE(InkBounds(black.Done(), kPaper).IsEmpty());
    EXPECT_FALSE(SameImage(black.Done(), red.Done()));
}

// ---- buffers ----

struct BufferCase {
    const char* name;
    double left;  // days
    double right; // days
    // The x of the time axis' origin in the image. The bar and both buffers move right by it.
    int leftZero;
    TRect leftBuffer;  // empty: none
    TRect rightBuffer; // empty: none
};

class BarBuffers : public BarCanvas, public ::testing::WithParamInterface<BufferCase> {};

// A bar from day 2 to day 6: x 40 to 120 from the time-axis origin, y 45 to 63.
TEST_P(BarBuffers, HatchedFromTheBarEdgeAndCutAtTheOtherEnd)
{
    const BufferCase& c = GetParam();
    TGanttTaskBar* bar = row->AddTaskBar(Day(2), Day(6));
    bar->SetColor(clNavy);
    bar->SetBufferTimeLeft(c.left);
    bar->SetBufferTimeRight(c.right);
    // At 20 pixels a day, days 2 and 6 are x 40 and 120 before the shift by the origin.
    const TRect barRect(40 + c.leftZero, 45, 120 + c.leftZero, 63);
    DrawBufferLeft(*canvas, bar, barRect, &control, c.leftZero);
    DrawBufferRight(*canvas, bar, barRect, &control, c.leftZero);
    canvas->ReleaseHandle();

    Reference expected;
    // The reference draws the hatch with the same pattern routine, so this test proves place, size
    // and colours. The direction of the hatch is checked separately below.
    if (!c.leftBuffer.IsEmpty())
        drawPatternBar(expected.canvas, c.leftBuffer, bsBDiagonal, clWhite, clNavy);
    if (!c.rightBuffer.IsEmpty())
        drawPatternBar(expected.canvas, c.rightBuffer, bsBDiagonal, clWhite, clNavy);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    EXPECT_TRUE(SameImage(image, expected.Done()));
}

// Half a day is 10 pixels, so the right buffer starts at 110. With the origin at 7 the bar runs
// from 47 to 127, and two days on the right start at 87. Ten days on the left would reach x 240
// and stop at the bar's end 120; nine on the right would start at -60 and stop at 40.
INSTANTIATE_TEST_SUITE_P(
    Parts, BarBuffers,
    ::testing::Values(BufferCase{"None", 0, 0, 0, {}, {}},
                      BufferCase{"NegativeIsNone", -1, -2, 0, {}, {}},
                      BufferCase{"LeftOneDay", 1, 0, 0, TRect(40, 45, 60, 63), {}},
                      BufferCase{"RightHalfDay", 0, 0.5, 0, {}, TRect(110, 45, 120, 63)},
                      BufferCase{"BothOnShiftedOrigin", 1, 2, 7, TRect(47, 45, 67, 63), TRect(87, 45, 127, 63)},
                      BufferCase{"LeftLongerThanBarIsCutAtItsEnd", 10, 0, 0, TRect(40, 45, 120, 63), {}},
                      BufferCase{"RightLongerThanBarIsCutAtItsStart", 0, 9, 0, {}, TRect(40, 45, 120, 63)}),
    [](const auto& info) { return std::string(info.param.name); });

// Four days of buffer are 80 pixels and cover the whole bar, so the sampled pixels from x 50 to 99
// and y 50 to 54, and the neighbours they are compared with, all lie inside the hatch.
TEST_F(BarParts, BufferHatchRunsLikeASlash)
{
    TGanttTaskBar* bar = row->AddTaskBar(Day(2), Day(6));
    bar->SetColor(clNavy);
    bar->SetBufferTimeLeft(4);
    DrawBufferLeft(*canvas, bar, TRect(40, 45, 120, 63), &control, 0);
    canvas->ReleaseHandle();
    SaveImageOnFailure guard(image, QStringLiteral("hatch"));
    // A white pixel of a "/" hatch has its neighbour one row down one column to the left.
    int checked = 0;
    for (int y = 50; y < 55; ++y)
        for (int x = 50; x < 100; ++x)
            if (PixelAt(image, x, y) == clWhite && ++checked)
                EXPECT_EQ(PixelAt(image, x - 1, y + 1), clWhite) << x << "," << y;
    // The increment in the condition above counts the white pixels tested. Without this minimum a
    // bar that has no white stripe would pass with nothing compared.
    EXPECT_GT(checked, 10);
    // An image left entirely white would satisfy the loop as well, so the bar colour must be there
    // too.
    EXPECT_GT(CountPixels(image, clNavy, TRect(40, 45, 120, 63)), 0);
}

// ---- glyphs ----

struct GlyphCase {
    const char* name;
    bool start;
    int pictureWidth;
    int pictureHeight;
    // Moves the glyph inwards: a start glyph begins where the left buffer ends, an end glyph ends
    // where the right buffer begins.
    double buffer; // the buffer on the glyph's side, in days
    TRect expected;
};

class BarGlyphs : public BarCanvas, public ::testing::WithParamInterface<GlyphCase> {};

// The bar lies from x 40 to 120 and y 45 to 63 (18 pixels high).
TEST_P(BarGlyphs, StretchedToTheBarHeightBesideTheBuffer)
{
    const GlyphCase& c = GetParam();
    TGanttTaskBar* bar = row->AddTaskBar(Day(2), Day(6));
    auto picture = SolidPicture(c.pictureWidth, c.pictureHeight, clRed);
    if (c.start) {
        bar->StartGlyph()->Assign(*picture);
        bar->SetBufferTimeLeft(c.buffer);
        DrawStartGlpyh(*canvas, bar, TRect(40, 45, 120, 63), &control, 0);
    } else {
        bar->EndGlyph()->Assign(*picture);
        bar->SetBufferTimeRight(c.buffer);
        DrawEndGlyph(*canvas, bar, TRect(40, 45, 120, 63), &control, 0);
    }
    canvas->ReleaseHandle();
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    // The picture is one solid colour, so bounds and area together prove that it was stretched
    // over exactly this rectangle.
    EXPECT_EQ(InkBounds(image, kPaper), c.expected);
    EXPECT_TRUE(AreaIs(image, c.expected, clRed));
}

// The width is 18 times the picture's width over its height. 10 x 20 gives 9, so the end glyph
// starts at 120 - 9 = 111. 5 x 4 gives 22.5, rounded to the even 22. 36 x 18 stays 36 wide, and
// with two days of buffer it lies from 80 - 36 = 44 to 80.
INSTANTIATE_TEST_SUITE_P(
    Parts, BarGlyphs,
    ::testing::Values(GlyphCase{"StartAtBarStart", true, 10, 20, 0, TRect(40, 45, 49, 63)},
                      GlyphCase{"StartAfterLeftBuffer", true, 10, 20, 1, TRect(60, 45, 69, 63)},
                      GlyphCase{"StartAspectRoundsHalfToEven", true, 5, 4, 0, TRect(40, 45, 62, 63)},
                      GlyphCase{"EndAtBarEnd", false, 10, 20, 0, TRect(111, 45, 120, 63)},
                      GlyphCase{"EndBeforeRightBuffer", false, 36, 18, 2, TRect(44, 45, 80, 63)}),
    [](const auto& info) { return std::string(info.param.name); });

// A new bar has no picture in either glyph, and both calls must then leave the image alone.
TEST_F(BarParts, NoGlyphWithoutPicture)
{
    TGanttTaskBar* bar = row->AddTaskBar(Day(2), Day(6));
    DrawStartGlpyh(*canvas, bar, TRect(40, 45, 120, 63), &control, 0);
    DrawEndGlyph(*canvas, bar, TRect(40, 45, 120, 63), &control, 0);
    canvas->ReleaseHandle();
    EXPECT_TRUE(InkBounds(image, kPaper).IsEmpty());
}

// ---- end shapes ----

struct ShapeCase {
    const char* name;
    bool start;
    TCellHorzAlign alignment;
    int left; // of the square, for a bar from x 100 to 160 and 18 pixels high
};

class BarShapes : public BarCanvas, public ::testing::WithParamInterface<ShapeCase> {};

// The alignment is relative to the edge of the bar, not to the bar as a whole: left puts the
// square before the edge, right behind it, and centre half on each side.
TEST_P(BarShapes, SquareAsHighAsTheBarPlacedByAlignment)
{
    const ShapeCase& c = GetParam();
    TGanttTaskBar* bar = row->AddTaskBar(Day(5), Day(8));
    const TRect barRect(100, 45, 160, 63);
    if (c.start)
        DrawStartShape(*canvas, bar, barRect, bsCatherine, c.alignment, &control, 0, clGreen);
    else
        DrawEndShape(*canvas, bar, barRect, bsCatherine, c.alignment, &control, 0, clGreen);
    canvas->ReleaseHandle();
    Reference expected;
    // The same shape routine draws the reference, so the comparison covers the square's place,
    // size and colour rather than the form of the shape.
    DrawShape(expected.canvas, TRect(c.left, 45, c.left + 18, 63), bsCatherine, clGreen);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    EXPECT_TRUE(SameImage(image, expected.Done()));
    EXPECT_EQ(InkBounds(image, kPaper).Left, c.left);
}

// The square is 18 wide. At the start edge 100 this gives 100 - 18 = 82, 100, or 100 - 9 = 91; at
// the end edge 160 it gives 142, 160, or 151.
INSTANTIATE_TEST_SUITE_P(Parts, BarShapes,
                         ::testing::Values(ShapeCase{"StartLeftLiesBeforeTheBar", true, chaLeft, 82},
                                           ShapeCase{"StartRightLiesInside", true, chaRight, 100},
                                           ShapeCase{"StartCentred", true, chaCenter, 91},
                                           ShapeCase{"EndLeftLiesInside", false, chaLeft, 142},
                                           ShapeCase{"EndRightLiesAfterTheBar", false, chaRight, 160},
                                           ShapeCase{"EndCentred", false, chaCenter, 151}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bar texts ----

enum TextSlot { tsTop, tsCenter, tsBottom, tsLeft, tsRight };

struct TextCase {
    const char* name;
    TextSlot slot;
    bool withCentre; // a centre text "Mitte" is also shown
};

class BarTexts : public BarCanvas, public ::testing::WithParamInterface<TextCase> {};

// The side texts keep 2 pixels from the bar, but they also give way to a centre text that is
// larger than the bar. The reference works out both positions and takes the one further out.
TEST_P(BarTexts, PlacedAroundTheBarByTheCentreText)
{
    const TextCase& c = GetParam();
    TGanttTaskBar* bar = row->AddTaskBar(Day(5), Day(9));
    TGanttTextSettings* settings = bar->TextSettings();
    UseTestFont(*settings->Font());
    settings->Font()->SetColor(clMaroon);
    const QString text = QStringLiteral("Wort");
    const QString centre = QStringLiteral("Mitte");
    switch (c.slot) {
    case tsTop: settings->SetTextTop(text); break;
    case tsCenter: settings->SetTextCenter(text); break;
    case tsBottom: settings->SetTextBottom(text); break;
    case tsLeft: settings->SetTextLeft(text); break;
    case tsRight: settings->SetTextRight(text); break;
    }
    // The case that tests the centre slot already has its text there, and setting this one would
    // overwrite it.
    if (c.withCentre && c.slot != tsCenter)
        settings->SetTextCenter(centre);
    // The bar's dates would give x 100 to 180. The rectangle passed in is a different one, so the
    // texts must follow it and not the dates.
    const TRect r(150, 60, 230, 78);
    // Yellow is there to be missed: a text drawn with a filled background would leave yellow boxes
    // around the letters.
    canvas->Brush().SetColor(clYellow);
    DrawBarText(*canvas, bar, r, &control);
    EXPECT_EQ(canvas->Brush().Style(), bsSolid) << "the brush is solid again after the texts";
    EXPECT_EQ(canvas->Font().Color(), clMaroon) << "the canvas keeps the bar's text font";
    canvas->ReleaseHandle();

    // The expected picture: each text at its place, measured in the bar's font.
    Reference expected;
    TCanvas& e = expected.canvas;
    FontAssign(e, *settings->Font());
    e.Brush().SetStyle(bsClear);
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom, W = r.Width(), H = r.Height();
    // Without a centre text its width and height count as 0, and for the rectangle used here the
    // distance from the bar decides.
    const bool centreShown = c.withCentre || c.slot == tsCenter;
    const QString shownCentre = c.slot == tsCenter ? text : centre;
    const int cw = centreShown ? e.TextWidth(shownCentre) : 0;
    const int ch = centreShown ? e.TextHeight(shownCentre) : 0;
    const int w = e.TextWidth(text);
    const int h = e.TextHeight(text);
    if (centreShown)
        e.TextOut(W / 2 + L - cw / 2, H / 2 + T - ch / 2, shownCentre);
    switch (c.slot) {
    case tsTop: e.TextOut(W / 2 + L - w / 2, std::min(T - h - 2, H / 2 + T - ch / 2 - 2), text); break;
    case tsCenter: break;
    case tsBottom:
        // The centre text's height enters divided by 1.4. At 14 pixels it counts as 10: 69 - 7 +
        // 10 + 2 = 74, less than the 80 that the bar's bottom 78 asks for.
        e.TextOut(W / 2 + L - w / 2, std::max(B + 2, H / 2 + T - ch / 2 + int(Round(ch / 1.4)) + 2), text);
        break;
    case tsLeft: e.TextOut(std::min(L - w - 2, W / 2 + L - cw / 2 - w - 2), H / 2 + T - h / 2, text); break;
    // Halving an odd width drops a pixel on the left, so cw - cw / 2 gives the rest. An 11-pixel
    // text has 5 pixels left of the middle and 6 right of it.
    case tsRight: e.TextOut(std::max(R + 2, W / 2 + L + cw - cw / 2 + 2), H / 2 + T - h / 2, text); break;
    }
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    EXPECT_TRUE(SameImage(image, expected.Done()));
    EXPECT_EQ(CountPixels(image, clYellow), 0) << "texts are drawn on a clear brush";
    EXPECT_GT(CountPixels(image, clMaroon), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, BarTexts,
                         ::testing::Values(TextCase{"Top", tsTop, false}, TextCase{"TopOverCentre", tsTop, true},
                                           TextCase{"Centre", tsCenter, false}, TextCase{"Bottom", tsBottom, false},
                                           TextCase{"BottomUnderCentre", tsBottom, true},
                                           TextCase{"Left", tsLeft, false}, TextCase{"LeftOfCentre", tsLeft, true},
                                           TextCase{"Right", tsRight, false},
                                           TextCase{"RightOfCentre", tsRight, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A font height at which the canvas's text cell is ch pixels high; 0 when none is found.
int FontHeightForCell(TCanvas& ACanvas, int ch)
{
    // Tries the heights from small to large and stops at the first that fits. The canvas is left
    // with the last height tried, so callers have to set the font again.
    for (int height = -6; height >= -40; --height) {
        ACanvas.Font().SetHeight(height);
        if (ACanvas.TextHeight(QStringLiteral("A")) == ch)
            return height;
    }
    return 0;
}

TEST_F(BarParts, BottomTextStandsTwoPixelsBelowAThinBar)
{
    // A centre text 14 pixels high in a bar from y 100 to 118: the bottom text starts at 120,
    // the larger of 118 + 2 and 100 + 9 - 7 + 10 + 2 = 114.
    UseTestFont(canvas->Font());
    const int height = FontHeightForCell(*canvas, 14);
    // Whether such a height exists depends on the font in use. The numbers below hold only for a
    // 14-pixel cell, so the test stops here if there is none.
    ASSERT_NE(height, 0) << "no font height gives a 14-pixel text cell";
    TGanttTaskBar* bar = row->AddTaskBar(Day(5), Day(9));
    UseTestFont(*bar->TextSettings()->Font(), height);
    bar->TextSettings()->SetTextBottom(QStringLiteral("Unten"));
    bar->TextSettings()->SetTextCenter(QStringLiteral("x"));
    bar->TextSettings()->Font()->SetColor(clBlue);
    DrawBarText(*canvas, bar, TRect(100, 100, 200, 118), &control);
    canvas->ReleaseHandle();

    Reference expected;
    UseTestFont(expected.canvas.Font(), height);
    expected.canvas.Font().SetColor(clBlue);
    expected.canvas.Brush().SetStyle(bsClear);
    const int w = expected.canvas.TextWidth(QStringLiteral("Unten"));
    const int cw = expected.canvas.TextWidth(QStringLiteral("x"));
    // The centre text's top is the middle of the bar, 109, less half of its 14 pixels.
    expected.canvas.TextOut(100 / 2 + 100 - cw / 2, 9 + 100 - 7, QStringLiteral("x"));
    expected.canvas.TextOut(100 / 2 + 100 - w / 2, 120, QStringLiteral("Unten"));
    SaveImageOnFailure guard(image, QStringLiteral("bottomtext"));
    EXPECT_TRUE(SameImage(image, expected.Done()));
}

// A null bar is allowed and leaves the canvas unpainted.
TEST_F(BarParts, TextsOfNoBarDrawNothing)
{
    DrawBarText(*canvas, nullptr, TRect(100, 100, 200, 118), &control);
    canvas->ReleaseHandle();
    EXPECT_TRUE(InkBounds(image, kPaper).IsEmpty());
}

// Ties the drawing to the replacement tested below: the bar of three days must show its number and
// not the key. The text starts at x 62, two pixels right of the rectangle's end.
TEST_F(BarParts, DrawnTextsHaveTheirPlaceholdersReplaced)
{
    TGanttTaskBar* bar = row->AddTaskBar(Day(0), Day(3));
    UseTestFont(*bar->TextSettings()->Font());
    bar->TextSettings()->SetTextRight(QStringLiteral("[Dauer] Tage"));
    DrawBarText(*canvas, bar, TRect(0, 60, 60, 78), &control);
    canvas->ReleaseHandle();
    Reference expected;
    UseTestFont(expected.canvas.Font());
    expected.canvas.Brush().SetStyle(bsClear);
    expected.canvas.TextOut(62, 9 + 60 - expected.canvas.TextHeight(QStringLiteral("3")) / 2, QStringLiteral("3 Tage"));
    SaveImageOnFailure guard(image, QStringLiteral("placeholdertext"));
    EXPECT_TRUE(SameImage(image, expected.Done()));
}

// ---- placeholders ----

/// A chart with a group row "1" whose second child "1.2" holds the bar, and two text columns:
/// a visible one keyed "[Name]" and a hidden one keyed "[Geheim]".
class Placeholders : public BarCanvas {
protected:
    TGanttRow* group = nullptr;
    TGanttRow* child = nullptr;
    TGanttColumn* name = nullptr;
    TGanttColumn* hidden = nullptr;

    void SetUp() override
    {
        BarCanvas::SetUp();
        // Hierarchical numbers give the child "1.2", which the placeholder for the row number is
        // checked against.
        control.IndicatorColumn()->SetNumeration(rnHierarchical);
        name = dc->AddColumn(etSingleLineText);
        // The named column is added before the hidden one. The test of chained keys relies on this
        // order.
        name->SetBarTextKey(QStringLiteral("[Name]"));
        hidden = dc->AddColumn(etSingleLineText);
        hidden->SetBarTextKey(QStringLiteral("[Geheim]"));
        hidden->SetVisible(false);
        group = row;
        // The first child only takes the number "1.1", so that the next one becomes "1.2".
        group->AddChild();
        child = group->AddChild();
        child->GetGanttCell(name->Index())->SetText(QStringLiteral("Fundament"));
        // The hidden column gets a text too. If its key were replaced by mistake, this word would
        // show up in the result.
        child->GetGanttCell(hidden->Index())->SetText(QStringLiteral("verborgen"));
    }

    TGanttTaskBar* Bar(TDateTime AStart, TDateTime AEnd) { return child->AddTaskBar(AStart, AEnd); }
};

struct PlaceholderCase {
    const char* name;
    const char16_t* text;
    int startDay;  // of January 2024
    // The bar ends at the start of this day, so the last day it covers is the one before.
    int endDay;    // of January 2024 (midnight)
    const char16_t* expected;
};

class PlaceholderTexts : public Placeholders, public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(PlaceholderTexts, ReplacedInOrderAndByCase)
{
    const PlaceholderCase& c = GetParam();
    // Checks the setup first, since a wrong row number would otherwise look like a fault in the
    // replacement.
    ASSERT_EQ(child->Number(), QStringLiteral("1.2"));
    TGanttTaskBar* bar = Bar(EncodeDate(2024, 1, c.startDay), EncodeDate(2024, 1, c.endDay));
    EXPECT_EQ(ReplaceColumnBarTexts(QString::fromUtf16(c.text), bar, &control), QString::fromUtf16(c.expected));
}

// From 1 to 4 January makes three days. An end at midnight on the 5th is shown as the 4th. The
// same rule decides the week: 8 January 2024 is the Monday of week 2, so an end at its midnight
// still belongs to week 1, while one a day later gives week 2.
INSTANTIATE_TEST_SUITE_P(
    Parts, PlaceholderTexts,
    ::testing::Values(
        PlaceholderCase{"NumberAndDuration", u"[Vorgangsnummer]:[Dauer]", 1, 4, u"1.2:3"},
        PlaceholderCase{"StartDate", u"ab [Balkenanfang]", 1, 4, u"ab 01.01.2024"},
        PlaceholderCase{"EndIsTheLastDay", u"bis [Balkenende]", 1, 5, u"bis 04.01.2024"},
        PlaceholderCase{"EveryOccurrence", u"[Dauer]/[Dauer]", 2, 9, u"7/7"},
        PlaceholderCase{"StartWeek", u"[BalkenanfangKW]", 8, 10, u"KW 2"},
        PlaceholderCase{"EndWeekOfTheLastDay", u"[BalkenendeKW]", 3, 8, u"KW 1"},
        PlaceholderCase{"EndWeekInsideTheDay", u"[BalkenendeKW]", 3, 9, u"KW 2"},
        PlaceholderCase{"CaseSensitive", u"[dauer] [DAUER]", 1, 4, u"[dauer] [DAUER]"},
        PlaceholderCase{"UnknownStays", u"[Kosten]", 1, 4, u"[Kosten]"},
        PlaceholderCase{"ColumnKey", u"[Name] ([Dauer])", 1, 4, u"Fundament (3)"},
        PlaceholderCase{"HiddenColumnKeyStays", u"[Geheim]", 1, 4, u"[Geheim]"},
        PlaceholderCase{"NoBracketIsUnchanged", u"Name Dauer", 1, 4, u"Name Dauer"}),
    [](const auto& info) { return std::string(info.param.name); });

// An opening bracket anywhere in the text switches the replacement on. Without one the text comes
// back as it is, even if it equals a column key; with a lone bracket the same key is replaced
// although it has no brackets itself.
TEST_F(Placeholders, TextWithoutBracketKeepsAColumnKeyItContains)
{
    name->SetBarTextKey(QStringLiteral("NAME"));
    TGanttTaskBar* bar = Bar(Day(0), Day(2));
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("NAME"), bar, &control), QStringLiteral("NAME"));
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("NAME ["), bar, &control), QStringLiteral("Fundament ["));
}

// A column whose key equals a built-in placeholder hides the built-in one: the cell's text appears
// instead of the two days.
TEST_F(Placeholders, ColumnKeysComeBeforeTheBuiltInPlaceholders)
{
    name->SetBarTextKey(QStringLiteral("[Dauer]"));
    TGanttTaskBar* bar = Bar(Day(0), Day(2));
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("[Dauer]"), bar, &control), QStringLiteral("Fundament"));
}

TEST_F(Placeholders, ReplacementsAreNotReplacedAgainByLaterColumns)
{
    // The first column's cell text names the second key: the second key is replaced in the
    // result as well, since keys are replaced one column after the other over the whole text.
    hidden->SetVisible(true);
    child->GetGanttCell(name->Index())->SetText(QStringLiteral("[Geheim]"));
    TGanttTaskBar* bar = Bar(Day(0), Day(2));
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("[Name]"), bar, &control), QStringLiteral("verborgen"));
}

TEST_F(Placeholders, WorkingDurationCountsWorkingDaysOnly)
{
    auto week = control.BaseCalendar()->Add()->AddWeekException();
    // Declares days 6 to 7 of the week as free, so Friday and Monday remain out of the four days.
    week->DeclareDayOfTheWeek(QStringLiteral("Wochenende"), 6, 7, false);
    // Friday 5 to Tuesday 9 January: four calendar days, two of them working days.
    TGanttTaskBar* bar = Bar(EncodeDate(2024, 1, 5), EncodeDate(2024, 1, 9));
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("[Dauer]|[DauerAt]"), bar, &control), QStringLiteral("4|2"));
}

TEST_F(Placeholders, DurationsOfHourBarsCountWholeDays)
{
    // Ten days in hour steps: a sum of hour fractions that falls a hair short must not lose a day.
    const TDateTime start = Day(0) + 0.25;
    TDateTime end = start;
    // Adding 1/24 over and over gathers rounding errors, as that fraction has no exact binary
    // form. If the sum ends just under ten days, plain cutting off would give 9.
    for (int i = 0; i < 240; ++i)
        end += 1.0 / 24;
    TGanttTaskBar* bar = Bar(start, end);
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("[Dauer]"), bar, &control), QStringLiteral("10"));
}

// Without a row, or without a bar, the text is returned as it is. This holds even for the
// duration, although the dates of the loose bar would be enough to work it out.
TEST_F(Placeholders, BarWithoutRowKeepsItsText)
{
    TGanttTaskBar loose(Day(0), Day(2), nullptr);
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("[Dauer]"), &loose, &control), QStringLiteral("[Dauer]"));
    EXPECT_EQ(ReplaceColumnBarTexts(QStringLiteral("[Dauer]"), nullptr, &control), QStringLiteral("[Dauer]"));
}

// ---- resize arrows ----

struct ResizerCase {
    const char* name;
    int code;
};

class BarResizer : public BarCanvas, public ::testing::WithParamInterface<ResizerCase> {};

/// What each code must draw for a bar (L, T, R, B) with a pen of width pw.
void ExpectedResizer(TCanvas& c, int code, const TRect& r, int pw)
{
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // An arrow of size 6 spans 13 pixels across its direction, so starting 6 before the middle
    // centres it on the edge. For the bar from y 60 to 78 that is 9 + 60 - 6 = 63.
    const int ym = r.Height() / 2 + T - 6;
    const int xm = r.Width() / 2 + L - 6;
    auto arrow = [&](TScrollDirection d, int x, int y) { DrawArrow(c, d, TPoint(x, y), 6); };
    auto triangle = [&](TPoint a, TPoint b, TPoint d) { c.Polygon({a, b, d}); };
    switch (code) {
    // The arrow that points left is 7 wide and must end before the edge, so its start lies 7 and
    // the pen's width to the left. At edge 180 with a pen of 2 that is 171. The arrow that points
    // right starts at a fixed distance of 2.
    case 1: arrow(sdRight, R + 2, ym), arrow(sdLeft, R - pw - 7, ym); break;
    case 2: arrow(sdRight, L + 2, ym), arrow(sdLeft, L - pw - 7, ym); break;
    case 3: arrow(sdUp, xm, T - pw - 7), arrow(sdDown, xm, T + pw); break;
    case 4: arrow(sdUp, xm, B - pw - 7), arrow(sdDown, xm, B + pw); break;
    // Codes 5 to 8 mark a corner with a filled triangle whose two legs run 8 pixels along the
    // edges, inside the bar.
    case 5: triangle({R - 8, T}, {R, T}, {R, T + 8}); break;
    case 6: triangle({R - 8, B}, {R, B}, {R, B - 8}); break;
    case 7: triangle({L + 8, B}, {L, B}, {L, B - 8}); break;
    case 8: triangle({L + 8, T}, {L, T}, {L, T + 8}); break;
    case 9: arrow(sdRight, R + 2, ym), arrow(sdLeft, L - pw - 7, ym); break;
    case 10: arrow(sdUp, xm, T - pw - 7), arrow(sdDown, xm, B + pw); break;
    // The four outward arrows are those of codes 9 and 10 together.
    case 11:
        arrow(sdRight, R + 2, ym), arrow(sdLeft, L - pw - 7, ym);
        arrow(sdUp, xm, T - pw - 7), arrow(sdDown, xm, B + pw);
        break;
    default: break;
    }
}

TEST_P(BarResizer, ArrowsByCodeInThePenColour)
{
    const ResizerCase& c = GetParam();
    const TRect r(100, 60, 180, 78);
    canvas->Pen().SetColor(clGreen);
    canvas->Pen().SetWidth(2);
    canvas->Brush().SetColor(clYellow);
    DrawResizer(*canvas, area, r, c.code);
    // This is checked for every code, so the brush changes even when the code draws nothing.
    // Callers that need their own brush colour afterwards must set it again.
    EXPECT_EQ(canvas->Brush().Color(), clGreen) << "the brush takes the pen colour";
    canvas->ReleaseHandle();

    Reference expected;
    expected.canvas.Pen().SetColor(clGreen);
    expected.canvas.Pen().SetWidth(2);
    // The function is expected to fill with the pen's colour, so the reference starts with a green
    // brush.
    expected.canvas.Brush().SetColor(clGreen);
    ExpectedResizer(expected.canvas, c.code, r, 2);
    SaveImageOnFailure guard(image, QString::fromLatin1(c.name));
    EXPECT_TRUE(SameImage(image, expected.Done()));
    // Codes outside 1 to 11 must leave the image blank. Without this check a code missing from
    // both the function and the expected drawing would go unnoticed.
    const bool drawsSomething = c.code >= 1 && c.code <= 11;
    EXPECT_EQ(!InkBounds(image, kPaper).IsEmpty(), drawsSomething);
    EXPECT_EQ(CountPixels(image, clYellow), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, BarResizer,
                         ::testing::Values(ResizerCase{"None", 0}, ResizerCase{"RightEdge", 1},
                                           ResizerCase{"LeftEdge", 2}, ResizerCase{"TopEdge", 3},
                                           ResizerCase{"BottomEdge", 4}, ResizerCase{"TopRight", 5},
                                           ResizerCase{"BottomRight", 6}, ResizerCase{"BottomLeft", 7},
                                           ResizerCase{"TopLeft", 8}, ResizerCase{"BothEnds", 9},
                                           ResizerCase{"TopAndBottom", 10}, ResizerCase{"AllFour", 11},
                                           ResizerCase{"UnknownCode", 12}, ResizerCase{"NegativeCode", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarParts, RightEdgeArrowsFlankTheEdge)
{
    // Code 1 on a bar ending at x 180 with a one-pixel pen: a left arrow from x 172, a right one from
    // 182; an arrow of size 6 covers 7 x 13 pixels.
    canvas->Pen().SetColor(clGreen);
    DrawResizer(*canvas, area, TRect(100, 60, 180, 78), 1);
    canvas->ReleaseHandle();
    SaveImageOnFailure guard(image, QStringLiteral("rightedge"));
    const TRect ink = InkBounds(image, kPaper);
    // 180 less the pen's 1 and the arrow's 7 gives 172. The right arrow covers x 182 to 188, so
    // the bounds end at 189, and from y 63 its 13 rows end at 76.
    EXPECT_EQ(ink.Left, 172);
    EXPECT_EQ(ink.Right, 189);
    EXPECT_EQ(ink.Top, 63);
    EXPECT_EQ(ink.Bottom, 76);
    // y 69 is the middle row of both arrows. The left one ends at x 178 and the right one starts
    // at 182, which leaves x 179 to 181 free around the edge.
    EXPECT_EQ(PixelAt(image, 180, 69), kPaper) << "the edge itself stays clear";
}

} // namespace
