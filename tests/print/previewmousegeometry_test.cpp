// The geometry behind the mouse on the preview page, without a window: where the margin lines
// and hot sections stand, what a drop stores, the neighbour limits, the hit-test order, and the
// overlay pictures' handles, outlines, stored moves and resizes and anchors.

#include "print/dlgganttprintpreview_poc2_mouse.h"
#include "print/dlgganttprintpreview_poc2_overlay.h"
#include "print/ganttoverlaygeometry.h"
#include "print/ganttprintpreview.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/picture.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// Landscape A4 drawn at 2 pixels per millimetre, 100 pixels from the left and 50 from the top.
constexpr TPoint kPaper(297, 210);
// Millimetre x of the paper stands at pixel 100 + 2x and millimetre y at 50 + 2y, so the page ends
// at (694, 470). The two offsets differ, so a mix-up of the axes or a forgotten page origin shows
// up in the expected pixels.
const TRect kPage(100, 50, 100 + 594, 50 + 420);

// AReal is not a rectangle on the paper: its four fields are distances in millimetres from the
// left, top, right and bottom edge. Header and title are measured from the top and the footer from
// the bottom. Changing a default shifts the expected numbers of the tests that call this without
// arguments.
TPrepareValues Values(TPoint APaper = kPaper, TRect AReal = TRect(10, 50, 10, 20), int AHeader = 10, int ATitle = 30,
                      int AFooter = 10)
{
    TPrepareValues v;
    v.FullPageMM = APaper;
    v.RealMargins = AReal;
    v.RealMarginHeader = AHeader;
    v.RealMarginTitle = ATitle;
    v.RealMarginFooter = AFooter;
    return v;
}

// The check is non-fatal, so a refused placement is reported but the caller still gets the array,
// then holding zeros from the initialisation. Use it only with a paper and page that can be laid
// out; the refusal itself is tested by calling PlaceMarginLines directly.
TMarginLines Lines(const TPrepareValues& AValues = Values(), const TRect& APage = kPage)
{
    TMarginLines lines{};
    EXPECT_TRUE(PlaceMarginLines(lines, APage, AValues));
    return lines;
}

// ---- lines ----

TEST(PreviewMarginLines, StandAtTheLaidOutMarginsOfThePage)
{
    const TMarginLines lines = Lines();
    // Top lines count down from the page's upper edge, 50 + 2 * 50 = 150. Bottom and footer count
    // up from the lower edge, 470 - 2 * 20 = 430 and 470 - 2 * 10 = 450, and the right line counts
    // back from 694.
    EXPECT_EQ(lines[miTop].PosPX, 150);
    EXPECT_EQ(lines[miHeader].PosPX, 70);
    EXPECT_EQ(lines[miTitle].PosPX, 110);
    EXPECT_EQ(lines[miBottom].PosPX, 430);
    EXPECT_EQ(lines[miFooter].PosPX, 450);
    EXPECT_EQ(lines[miLeft].PosPX, 120);
    EXPECT_EQ(lines[miRight].PosPX, 674);
    // This relies on the horizontal ids forming one unbroken run from miTop to miFooter. A
    // vertical id inserted between them would fail here.
    for (int id = miTop; id <= miFooter; ++id)
        EXPECT_EQ(lines[id].Direction, tmdHorizontal) << id;
    EXPECT_EQ(lines[miLeft].Direction, tmdVertical);
    EXPECT_EQ(lines[miRight].Direction, tmdVertical);
}

struct RoundingRow {
    int MarginMM;
    int ExpectedPX;
    const char* name;
};

class PreviewMarginLineRounding : public ::testing::TestWithParam<RoundingRow> {};

// The page is 105 pixels high for 210 mm, so 5 mm gives 2.5 and must become 2, while 7 mm gives
// 3.5 and must become 4. Rounding halves up would fail the first row and truncating would fail the
// second.
TEST_P(PreviewMarginLineRounding, RoundsHalvesToEven)
{
    // Half a pixel per millimetre: odd millimetres fall on a half pixel.
    const TRect page(0, 0, 297, 105);
    // The title stays at 30 mm, pixel 15, so these top lines lie above it. That they are still
    // expected at 2 and 4 shows that placement does not apply the neighbour limits; those belong
    // to LimitByNeighbours and to drops.
    const TMarginLines lines = Lines(Values(kPaper, TRect(10, GetParam().MarginMM, 10, 20)), page);
    EXPECT_EQ(lines[miTop].PosPX, GetParam().ExpectedPX);
}

// The third argument supplies the case names. Googletest wants them unique within a suite and
// without spaces or punctuation, hence the run-together words.
INSTANTIATE_TEST_SUITE_P(PreviewMarginLines, PreviewMarginLineRounding,
                         ::testing::Values(RoundingRow{5, 2, "TwoAndAHalfGoesDown"}, RoundingRow{7, 4, "ThreeAndAHalfGoesUp"},
                                           RoundingRow{8, 4, "Whole"}),
                         NameOfRow());

TEST(PreviewMarginLines, NoPaperOrNoPageLeavesTheLinesAndDividesByNothing)
{
    // Starting from lines that are already placed lets the test tell "left as they were" from
    // "reset to zero".
    TMarginLines lines = Lines();
    lines[miTop].Hottracked = true;
    EXPECT_FALSE(PlaceMarginLines(lines, kPage, Values(TPoint(0, 0))));
    // The page is 290 pixels high but has no width; one missing extent is enough for a refusal.
    EXPECT_FALSE(PlaceMarginLines(lines, TRect(10, 10, 10, 300), Values()));
    EXPECT_EQ(lines[miTop].PosPX, 150);
    // A refused call keeps the positions but still clears the hot-tracking mark, so a caller can't
    // count on the array being wholly untouched after false.
    EXPECT_FALSE(lines[miTop].Hottracked);
}

// ---- sections ----

TEST(PreviewHotSections, AreTheThirdsOfHeaderAndFooterAndTheTitleBand)
{
    // Sections are numbered from 1: header 1 to 3, footer 4 to 6, title 7. Each band reaches one
    // pixel past its lower line, so the header runs from 70 to 111 with the title line at 110, and
    // a point on that line still belongs to the band.
    const THotSections s = PlaceHotSections(Lines());
    // Between the left (120) and the right line (674): thirds of 554 pixels are 184 wide.
    EXPECT_EQ(s[1].ARect, TRect(120, 70, 304, 111));
    EXPECT_EQ(s[2].ARect, TRect(304, 70, 488, 111));
    // The last third takes the remainder of the division: 120 + 2 * 184 = 488, and from there to
    // 674 it is 186 pixels wide rather than 184. Without that, two pixels beside the right line
    // would belong to no section.
    EXPECT_EQ(s[3].ARect, TRect(488, 70, 674, 111));
    EXPECT_EQ(s[4].ARect, TRect(120, 430, 304, 451));
    EXPECT_EQ(s[5].ARect, TRect(304, 430, 488, 451));
    EXPECT_EQ(s[6].ARect, TRect(488, 430, 674, 451));
    EXPECT_EQ(s[7].ARect, TRect(120, 110, 674, 151));
}

TEST(PreviewHotSections, ABandWithoutHeightHasNoSection)
{
    // A title below the top margin (the unprintable edge is taken off the top, never the title).
    const THotSections s = PlaceHotSections(Lines(Values(kPaper, TRect(10, 20, 10, 20), 10, 30)));
    // The title line is at 110 and the top line at 50 + 2 * 20 = 90, so the band would end above
    // its start. It must come out empty, not as an upside-down rectangle that a hit test might
    // match.
    EXPECT_TRUE(s[HotSectionTitle].ARect.IsEmpty());
    EXPECT_EQ(HotSectionAt(s, TPoint(400, 100)), 2) << "the header band itself is there";
    // A header below the title line: no header sections.
    const THotSections h = PlaceHotSections(Lines(Values(kPaper, TRect(10, 50, 10, 20), 40, 30)));
    // The header line is now at 50 + 2 * 40 = 130, below the title line at 110. The title band
    // still runs from 110 to 151, which is why a point at height 133 gives section 7.
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(h[id].ARect.IsEmpty()) << id;
    EXPECT_EQ(HotSectionAt(h, TPoint(300, 133)), 7);
}

struct SectionRow {
    TPoint Point;
    int Expected;
    const char* name;
};

class PreviewHotSectionAt : public ::testing::TestWithParam<SectionRow> {};

// The header and title bands share pixel row 110, so the search order matters: (200, 110) must
// give header section 1, not 7. A point in no section gives -1.
TEST_P(PreviewHotSectionAt, FindsTheFirstSectionHolding)
{
    EXPECT_EQ(HotSectionAt(PlaceHotSections(Lines()), GetParam().Point), GetParam().Expected);
}

// The rows probe both sides of each border, right and bottom being exclusive: x 303 is still
// section 1 and 304 is section 2, x 674 is outside, and y 150 is the title's last row.
INSTANTIATE_TEST_SUITE_P(PreviewHotSections, PreviewHotSectionAt,
                         ::testing::Values(SectionRow{{120, 70}, 1, "HeaderLeftCorner"}, SectionRow{{303, 100}, 1, "HeaderLeftEdge"},
                                           SectionRow{{304, 100}, 2, "HeaderCentre"}, SectionRow{{673, 80}, 3, "HeaderRight"},
                                           SectionRow{{674, 80}, -1, "RightLineIsOutside"},
                                           SectionRow{{200, 110}, 1, "HeaderBeforeTitle"}, SectionRow{{200, 150}, 7, "Title"},
                                           SectionRow{{200, 151}, -1, "BelowTheTitleBand"}, SectionRow{{200, 430}, 4, "FooterLeft"},
                                           SectionRow{{400, 440}, 5, "FooterCentre"}, SectionRow{{500, 450}, 6, "FooterRight"},
                                           SectionRow{{119, 100}, -1, "LeftOfTheLeftLine"}),
                         NameOfRow());

// The side is the smallest of width, height and 250. For 600 x 100 it is 100, placed at (600 -
// 100) / 2 = 250; for 1000 x 400 the limit of 250 applies; for 30 x 60 the width decides and the
// square moves down by 15.
TEST(PreviewHotSections, TheEditSymbolIsACentredSquareOfAtMost250Pixels)
{
    EXPECT_EQ(HotSectionSymbolRect(TRect(0, 0, 600, 100)), TRect(250, 0, 350, 100));
    EXPECT_EQ(HotSectionSymbolRect(TRect(0, 0, 1000, 400)), TRect(375, 75, 625, 325));
    EXPECT_EQ(HotSectionSymbolRect(TRect(0, 0, 30, 60)), TRect(0, 15, 30, 45));
}

TEST(PreviewHotSections, TheEditSymbolIsDrawnForThisLibrary)
{
    const TPicture& symbol = Image4();
    ASSERT_FALSE(symbol.Empty());
    EXPECT_EQ(symbol.Width(), 105);
    EXPECT_EQ(symbol.Height(), 105);
}

// ---- hit test ----

struct LineHitRow {
    TPoint Point;
    int Expected;
    const char* name;
};

class PreviewMarginLineAt : public ::testing::TestWithParam<LineHitRow> {};

// With the top line at 150, heights 148 and 152 hit and 153 misses. Along the line the reach goes
// a little beyond the paper: x 96 is 4 pixels left of the page and still hits, while 94, 6 pixels
// away, does not.
TEST_P(PreviewMarginLineAt, HitsWithinTwoPixelsNearThePage)
{
    // The array holds line ids in the order they are tried. The ids start at index 1; index 0 is a
    // filler that MarginSetTop leaves in place.
    const TMarginsOrder order{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(MarginLineAt(Lines(), order, kPage, GetParam().Point), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(PreviewMarginLines, PreviewMarginLineAt,
                         ::testing::Values(LineHitRow{{300, 152}, miTop, "TwoBelowTheTop"}, LineHitRow{{300, 148}, miTop, "TwoAbove"},
                                           LineHitRow{{300, 153}, -1, "ThreeBelow"}, LineHitRow{{121, 300}, miLeft, "Left"},
                                           LineHitRow{{676, 300}, miRight, "Right"}, LineHitRow{{96, 150}, miTop, "JustOutsideThePage"},
                                           LineHitRow{{94, 150}, -1, "FarOutsideThePage"}, LineHitRow{{300, 450}, miFooter, "Footer"}),
                         NameOfRow());

TEST(PreviewMarginLines, TheLineDroppedLastIsPickedFirst)
{
    TMarginLines lines = Lines();
    lines[miTitle].PosPX = 151;  // one pixel below the top line
    TMarginsOrder order{0, 1, 2, 3, 4, 5, 6, 7};
    // Height 150 is within two pixels of both lines, so only the order decides. After MarginSetTop
    // the title wins although it is one pixel off and the top line is hit exactly: the first match
    // counts, not the nearest.
    EXPECT_EQ(MarginLineAt(lines, order, kPage, TPoint(300, 150)), miTop);
    MarginSetTop(order, miTitle);
    EXPECT_EQ(MarginLineAt(lines, order, kPage, TPoint(300, 150)), miTitle);
}

// The front is index 1. The ids that stood before the moved one each shift back one place and
// those behind it stay, so the array remains a permutation and no line drops out of the hit test.
TEST(PreviewMarginLines, SetTopMovesOneIdToTheFront)
{
    TMarginsOrder order{0, 1, 2, 3, 4, 5, 6, 7};
    MarginSetTop(order, 5);
    EXPECT_EQ(order, (TMarginsOrder{0, 5, 1, 2, 3, 4, 6, 7}));
    MarginSetTop(order, 7);
    EXPECT_EQ(order, (TMarginsOrder{0, 7, 5, 1, 2, 3, 4, 6}));
    // Moving the id that is already in front changes nothing.
    MarginSetTop(order, 7);
    EXPECT_EQ(order, (TMarginsOrder{0, 7, 5, 1, 2, 3, 4, 6}));
    // An id that isn't in the list must leave the order alone; shifting without finding it would
    // push a real line out.
    MarginSetTop(order, 9);
    EXPECT_EQ(order, (TMarginsOrder{0, 7, 5, 1, 2, 3, 4, 6}));
}

// ---- neighbour limits ----

struct LimitRow {
    // Value is the position to be limited. Offset is added to it before the comparison with the
    // lines and taken off the result again, for positions counted from a scrolled view.
    int ID;
    int Value;
    int Offset;
    int Expected;
    const char* name;
};

class PreviewMarginLimit : public ::testing::TestWithParam<LimitRow> {};

// With an offset of 30, value 100 means 130, which lies below the title at 110 and passes
// unchanged. Value 70 means 100, is raised to 110, and comes back as 110 - 30 = 80.
TEST_P(PreviewMarginLimit, KeepsAHorizontalLineBetweenItsNeighbours)
{
    // header 70, title 110, top 150, bottom 430, footer 450
    const LimitRow& row = GetParam();
    EXPECT_EQ(LimitByNeighbours(Lines(), row.Value, row.ID, row.Offset), row.Expected);
}

// The outer lines have a neighbour on one side only: the header stops at zero, while the footer
// may go to 1000, far past the page's end at 470. Vertical lines pass through unchanged, even when
// negative.
INSTANTIATE_TEST_SUITE_P(
    PreviewMarginLines, PreviewMarginLimit,
    ::testing::Values(LimitRow{miTop, 100, 0, 110, "TopNotAboveTitle"}, LimitRow{miTop, 440, 0, 430, "TopNotBelowBottom"},
                      LimitRow{miTop, 200, 0, 200, "TopFree"}, LimitRow{miTop, 100, 30, 100, "TopInViewport"},
                      LimitRow{miTop, 70, 30, 80, "TopInViewportStopsAtTheTitle"}, LimitRow{miHeader, -5, 0, 0, "HeaderNotAboveZero"},
                      LimitRow{miHeader, 120, 0, 110, "HeaderNotBelowTitle"}, LimitRow{miTitle, 60, 0, 70, "TitleNotAboveHeader"},
                      LimitRow{miTitle, 160, 0, 150, "TitleNotBelowTop"}, LimitRow{miBottom, 140, 0, 150, "BottomNotAboveTop"},
                      LimitRow{miBottom, 460, 0, 450, "BottomNotBelowFooter"}, LimitRow{miFooter, 420, 0, 430, "FooterNotAboveBottom"},
                      LimitRow{miFooter, 1000, 0, 1000, "FooterBelowUnlimited"}, LimitRow{miLeft, -50, 0, -50, "VerticalFree"}),
    NameOfRow());

// ---- drops ----

struct DropRow {
    // Only the coordinate across the line counts, so the rows leave the other at 0 even though
    // that lies off the page. Unprintable holds left, top, right and bottom in millimetres.
    int ID;
    TPoint Point;
    TRect Unprintable;
    int Expected;
    const char* name;
};

class PreviewMarginDrop : public ::testing::TestWithParam<DropRow> {};

// The right margin is read by the default branch, so an id outside the list would also return it.
// A new margin id needs its own case here, or its rows would compare the wrong value.
int StoredMargin(const TPrintPreviewOptions& o, int AID)
{
    switch (AID) {
    case miTop: return o.MarginTopMM();
    case miHeader: return o.MarginHeaderMM();
    case miTitle: return o.MarginTitleMM();
    case miBottom: return o.MarginBottomMM();
    case miFooter: return o.MarginFooterMM();
    case miLeft: return o.MarginLeftMM();
    default: return o.MarginRightMM();
    }
}

// A drop is turned back into millimetres from the line's own edge, then the unprintable edge is
// added for left, right, top, bottom and header, but not for title and footer. For the top, (160 -
// 50) / 2 = 55, plus 4 gives 59; for the bottom, (470 - 400) / 2 = 35, plus 6 gives 41.
TEST_P(PreviewMarginDrop, StoresMillimetresWithTheUnprintableEdgeWhereTheLayoutTakesItOff)
{
    const DropRow& row = GetParam();
    TPrepareValues v = Values();
    v.NonPrintableMargin = row.Unprintable;
    TPrintPreviewOptions options;
    ASSERT_TRUE(StoreDroppedMargin(options, Lines(v), row.ID, row.Point, kPage, v));
    EXPECT_EQ(StoredMargin(options, row.ID), row.Expected);
}

// Four different widths, so an expected value also shows which edge was added.
const TRect kEdges(3, 4, 5, 6);

INSTANTIATE_TEST_SUITE_P(
    PreviewMarginLines, PreviewMarginDrop,
    ::testing::Values(DropRow{miLeft, {140, 0}, {}, 20, "Left"}, DropRow{miLeft, {140, 0}, kEdges, 23, "LeftWithEdge"},
                      DropRow{miLeft, {800, 0}, {}, 297, "LeftBeyondThePage"}, DropRow{miRight, {654, 0}, kEdges, 25, "RightWithEdge"},
                      DropRow{miTop, {0, 160}, {}, 55, "Top"}, DropRow{miTop, {0, 160}, kEdges, 59, "TopWithEdge"},
                      DropRow{miTop, {0, 10}, {}, 30, "TopStopsAtTheTitle"}, DropRow{miHeader, {0, 80}, kEdges, 19, "HeaderWithEdge"},
                      DropRow{miTitle, {0, 120}, kEdges, 35, "TitleWithoutEdge"}, DropRow{miBottom, {0, 400}, kEdges, 41, "BottomWithEdge"},
                      DropRow{miFooter, {0, 460}, kEdges, 5, "FooterWithoutEdge"}),
    NameOfRow());

TEST(PreviewMarginLines, TheTopLineDroppedOnTheBottomLineOfA4Stores248)
{
    // Portrait A4 at 2 pixels per millimetre; bottom margin 20 mm.
    const TRect page(0, 0, 420, 594);
    const TPrepareValues v = Values(TPoint(210, 297));
    const TMarginLines lines = Lines(v, page);
    TPrintPreviewOptions options;
    // The untouched options and the prepared values both hold a bottom margin of 20 mm, and the
    // 248 below depends on it.
    ASSERT_EQ(options.MarginBottomMM(), 20);
    // The bottom line is at 594 - 40 = 554 pixels, so the drop asks for 277 mm. Keeping a tenth of
    // 297, cut to 29, free above the 20 mm bottom margin leaves 297 - 20 - 29 = 248.
    ASSERT_TRUE(StoreDroppedMargin(options, lines, miTop, TPoint(100, lines[miBottom].PosPX), page, v));
    EXPECT_EQ(options.MarginTopMM(), 248);
    // The lines were not placed again, so the top line is still at pixel 100 and the drop asks for
    // a bottom margin of 247 mm. The limit uses the top margin of 248 stored just before, which
    // leaves 20.
    ASSERT_TRUE(StoreDroppedMargin(options, lines, miBottom, TPoint(100, lines[miTop].PosPX), page, v));
    EXPECT_EQ(options.MarginBottomMM(), 297 - 248 - 29) << "a tenth of the paper stays between them";
}

TEST(PreviewMarginLines, ADropWithoutPageOrPaperStoresNothing)
{
    TPrintPreviewOptions options;
    EXPECT_FALSE(StoreDroppedMargin(options, Lines(), miTop, TPoint(0, 200), TRect(0, 0, 0, 0), Values()));
    EXPECT_FALSE(StoreDroppedMargin(options, Lines(), miLeft, TPoint(200, 0), kPage, Values(TPoint(0, 0))));
    // These are the values of fresh options. On a valid page and paper the two points would give
    // 75 mm and 50 mm, so an accidental store would be noticed.
    EXPECT_EQ(options.MarginTopMM(), 50);
    EXPECT_EQ(options.MarginLeftMM(), 10);
}

// ---- overlay geometry ----

TEST(PreviewOverlayGeometry, HandlesGoClockwiseFromTheTopLeftCorner)
{
    // Handles are numbered from 1 and each point is the upper left corner of a handle square. The
    // far ones are pulled in by the handle size, 110 - 5 = 105 and 80 - 5 = 75, so they stay
    // inside the picture. The middle ones start at the centre, (10 + 110) / 2 = 60, without being
    // shifted by half a handle.
    TOverlayEdges edges;
    CreateEdges(edges, TRect(10, 20, 110, 80), 5);
    EXPECT_EQ(edges[1], TPoint(10, 20));
    EXPECT_EQ(edges[2], TPoint(60, 20));
    EXPECT_EQ(edges[3], TPoint(105, 20));
    EXPECT_EQ(edges[4], TPoint(105, 50));
    EXPECT_EQ(edges[5], TPoint(105, 75));
    EXPECT_EQ(edges[6], TPoint(60, 75));
    EXPECT_EQ(edges[7], TPoint(10, 75));
    EXPECT_EQ(edges[8], TPoint(10, 50));
}

struct EdgeRow {
    TPoint Point;
    bool Stretched;
    int Expected;
    TCursor Cursor;
    const char* name;
};

class PreviewOverlayEdgeAt : public ::testing::TestWithParam<EdgeRow> {};

// Handles 2 and 6 change only the height, so they exist only for a stretched picture; 4 and 8 are
// found either way. No handle gives -1, which maps to the move cursor, also for a point outside
// such as x 110 on the exclusive right edge.
TEST_P(PreviewOverlayEdgeAt, FindsTheHandleAndItsCursor)
{
    const EdgeRow& row = GetParam();
    const int edge = OverlayEdgeAt(row.Stretched, TRect(10, 20, 110, 80), row.Point);
    EXPECT_EQ(edge, row.Expected);
    EXPECT_EQ(OverlayEdgeCursor(edge), row.Cursor);
}

INSTANTIATE_TEST_SUITE_P(
    PreviewOverlayGeometry, PreviewOverlayEdgeAt,
    ::testing::Values(EdgeRow{{12, 22}, false, 1, crSizeNWSE, "TopLeft"}, EdgeRow{{62, 22}, true, 2, crSizeNS, "TopMiddleStretched"},
                      EdgeRow{{62, 22}, false, -1, crSizeAll, "TopMiddleOnlyWhenStretched"},
                      EdgeRow{{109, 20}, false, 3, crSizeNESW, "TopRight"}, EdgeRow{{107, 52}, false, 4, crSizeWE, "RightMiddle"},
                      EdgeRow{{109, 79}, false, 5, crSizeNWSE, "BottomRight"}, EdgeRow{{64, 79}, true, 6, crSizeNS, "BottomMiddle"},
                      EdgeRow{{10, 79}, false, 7, crSizeNESW, "BottomLeft"}, EdgeRow{{14, 54}, false, 8, crSizeWE, "LeftMiddle"},
                      EdgeRow{{50, 50}, false, -1, crSizeAll, "Inside"}, EdgeRow{{110, 50}, false, -1, crSizeAll, "RightEdgeIsOutside"}),
    NameOfRow());

// When a picture is wider than the area both sides can't fit, and the right edge wins: 200 pixels
// in 100 run from -100 to 100. ClampedInside, by contrast, cuts the rectangle off and so changes
// its size.
TEST(PreviewOverlayGeometry, MovingInsideKeepsTheSize)
{
    const TRect G(0, 0, 100, 100);
    EXPECT_EQ(MovedInside(TRect(-10, 5, 40, 25), G), TRect(0, 5, 50, 25));
    EXPECT_EQ(MovedInside(TRect(80, 90, 110, 120), G), TRect(70, 70, 100, 100));
    EXPECT_EQ(MovedInside(TRect(0, 0, 200, 50), G), TRect(-100, 0, 100, 50)) << "ends at the right edge";
    EXPECT_EQ(ClampedInside(TRect(-10, 5, 140, 125), G), TRect(0, 5, 100, 100));
}

/// A stretched 30 x 20 mm picture 10 mm from the top-left corner, without auto-scaling, on
/// kPaper drawn at 2 pixels per millimetre from (0, 0).
struct OverlayBench {
    TOverlayImageEntity e;
    // Unlike kPage this page starts at (0, 0), so a pixel is simply twice the millimetre.
    const TRect page{0, 0, 594, 420};
    OverlayBench(bool AStretched = true)
    {
        e.SetWidthMM(30);
        e.SetHeightMM(20);
        e.SetStretched(AStretched);
        e.SetDistanceX_MM(10);
        e.SetDistanceY_MM(10);
        e.SetAutoAlignTo(false);
        e.AutoScaleOptions()->SetAutoScale(false);
    }
    // Computed afresh from the entity on each call, so after a store it shows the new values. Keep
    // a copy of the old rectangle where a test has to compare.
    TRect Rect() { return GetOverlayImageRect(e, kPaper, page); }
    // Left and Top are always measured from the paper's left and top edge, whereas the entity's
    // own distances depend on its anchor. That lets rows with different anchors share the same
    // expected numbers.
    int Left() const { return OverlayGetLEFTMM(e, kPaper); }
    int Top() const { return OverlayGetTOPMM(e, kPaper); }
};

struct MoveRow {
    TPoint Delta;
    TOverlayAlignToMode Align;
    int Left;
    int Top;
    const char* name;
};

class PreviewOverlayMove : public ::testing::TestWithParam<MoveRow> {};

TEST_P(PreviewOverlayMove, StoresTheNewEdgesOnThePaper)
{
    const MoveRow& row = GetParam();
    OverlayBench b;
    // The anchor is set before the position because the stored distances count from the anchored
    // side. Set the other way round, the rows might not start from the same rectangle, which the
    // assertion below requires.
    b.e.SetAlignTo(row.Align);
    OverlaySetLEFTMM(b.e, kPaper, 10);
    OverlaySetTOPMM(b.e, kPaper, 10);
    ASSERT_EQ(b.Rect(), TRect(20, 20, 80, 60));
    // The delta is in pixels: (40, 20) is 20 and 10 mm, so the picture goes from 10, 10 to 30, 20.
    // A move beyond the paper stops with the full size kept, at 297 - 30 = 267 on the right and at
    // 0 on top.
    StoreOverlayMove(b.e, kPaper, b.page, b.Rect(), row.Delta);
    EXPECT_EQ(b.Left(), row.Left);
    EXPECT_EQ(b.Top(), row.Top);
    EXPECT_EQ(b.e.AlignTo(), row.Align);
}

INSTANTIATE_TEST_SUITE_P(PreviewOverlayGeometry, PreviewOverlayMove,
                         ::testing::Values(MoveRow{{40, 20}, atTopLeft, 30, 20, "TopLeft"},
                                           MoveRow{{40, 20}, atBottomRight, 30, 20, "BottomRight"},
                                           MoveRow{{1000, 0}, atTopLeft, 267, 10, "BeyondTheRightEdge"},
                                           MoveRow{{0, -100}, atTopRight, 10, 0, "BeyondTheTop"}),
                         NameOfRow());

struct SizeRow {
    int Edge;
    TPoint Delta;
    int Width;
    int Height;
    int Left;
    int Top;
    const char* name;
};

class PreviewOverlayResize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(PreviewOverlayResize, StoresTheSizeAndTheEdgesTheHandleMoves)
{
    const SizeRow& row = GetParam();
    OverlayBench b;
    const TRect image = b.Rect();
    // The dragged outline is computed in pixels first and then stored in millimetres, the edge
    // number telling which sides moved. Handle 1 dragged by (20, 10) gives the outline (40, 30,
    // 80, 60), hence 20 x 15 mm at 20, 15. With handle 5 the size stops at 2 mm, or at the paper's
    // end: 297 - 10 = 287 and 210 - 10 = 200.
    const TRect outline = ResizedOverlayRect(b.e, row.Edge, image, row.Delta);
    StoreOverlaySize(b.e, kPaper, b.page, image, outline, row.Edge);
    EXPECT_EQ(b.e.WidthMM(), row.Width);
    EXPECT_EQ(b.e.HeightMM(), row.Height);
    EXPECT_EQ(b.Left(), row.Left);
    EXPECT_EQ(b.Top(), row.Top);
}

// The picture is (20, 20, 80, 60) in pixels; every handle is dragged by (+20, +10).
INSTANTIATE_TEST_SUITE_P(
    PreviewOverlayGeometry, PreviewOverlayResize,
    ::testing::Values(SizeRow{1, {20, 10}, 20, 15, 20, 15, "TopLeft"}, SizeRow{2, {20, 10}, 30, 15, 10, 15, "TopMiddle"},
                      SizeRow{3, {20, 10}, 40, 15, 10, 15, "TopRight"}, SizeRow{4, {20, 10}, 40, 20, 10, 10, "RightMiddle"},
                      SizeRow{5, {20, 10}, 40, 25, 10, 10, "BottomRight"}, SizeRow{6, {20, 10}, 30, 25, 10, 10, "BottomMiddle"},
                      SizeRow{7, {20, 10}, 20, 25, 20, 10, "BottomLeft"}, SizeRow{8, {20, 10}, 20, 20, 20, 10, "LeftMiddle"},
                      SizeRow{5, {-1000, -1000}, 2, 2, 10, 10, "NeverBelowTwoMillimetres"},
                      SizeRow{5, {2000, 2000}, 287, 200, 10, 10, "NeverBeyondThePaper"}),
    NameOfRow());

// A picture anchored right stores its distance from the right side, first 297 - 10 - 30 = 257.
// Growing to 40 mm must lower that to 247; keeping 257 would slide the left edge to 0 although
// only the lower right handle was dragged.
TEST(PreviewOverlayGeometry, AResizeKeepsAPictureAnchoredRightInPlace)
{
    OverlayBench b;
    b.e.SetAlignTo(atTopRight);
    OverlaySetLEFTMM(b.e, kPaper, 10);
    const TRect image = b.Rect();
    StoreOverlaySize(b.e, kPaper, b.page, image, ResizedOverlayRect(b.e, 5, image, TPoint(20, 10)), 5);
    EXPECT_EQ(b.e.WidthMM(), 40);
    EXPECT_EQ(b.Left(), 10);
    EXPECT_EQ(b.e.DistanceX_MM(), 297 - 10 - 40);
}

TEST(PreviewOverlayGeometry, AnUnstretchedPictureKeepsItsAspectWhileResized)
{
    OverlayBench b(false);
    // The 2:1 bitmap decides the height of an unstretched picture, so the bench's 20 mm height has
    // no effect here.
    b.e.Picture().Bitmap().SetSize(200, 100);
    const TRect image = b.Rect();
    ASSERT_EQ(image, TRect(20, 20, 80, 50)) << "30 mm wide, 15 mm high by the aspect";
    // The width leads and the height follows: 60 + 20 = 80 wide gives 40 high, and the vertical
    // drag of 90 is ignored. Handles 5 and 8 keep the top edge; the upper handles 1 and 3 keep the
    // bottom at 50 and move the top to 10.
    EXPECT_EQ(ResizedOverlayRect(b.e, 5, image, TPoint(20, 90)), TRect(20, 20, 100, 60));
    EXPECT_EQ(ResizedOverlayRect(b.e, 8, image, TPoint(20, 0)), TRect(40, 20, 80, 40));
    EXPECT_EQ(ResizedOverlayRect(b.e, 3, image, TPoint(20, 0)), TRect(20, 10, 100, 50));
    EXPECT_EQ(ResizedOverlayRect(b.e, 1, image, TPoint(-20, 0)), TRect(0, 10, 80, 50));
}

TEST(PreviewOverlayGeometry, APictureWithoutSizeOnThePageIsNotResized)
{
    OverlayBench b;
    b.e.SetWidthMM(0);
    // The calls in this test each lack one extent: here the picture's width, then the paper, then
    // the page, and last the page for a move. Each must return without storing anything.
    StoreOverlaySize(b.e, kPaper, b.page, b.Rect(), TRect(0, 0, 50, 50), 5);
    EXPECT_EQ(b.e.WidthMM(), 0);
    EXPECT_EQ(b.e.HeightMM(), 20);
    StoreOverlaySize(b.e, TPoint(0, 0), b.page, TRect(0, 0, 10, 10), TRect(0, 0, 50, 50), 5);
    StoreOverlaySize(b.e, kPaper, TRect(), TRect(0, 0, 10, 10), TRect(0, 0, 50, 50), 5);
    StoreOverlayMove(b.e, kPaper, TRect(), TRect(0, 0, 10, 10), TPoint(5, 5));
    EXPECT_EQ(b.e.WidthMM(), 0);
    EXPECT_EQ(b.Left(), 10);
}

TEST(PreviewOverlayGeometry, AFlatPictureIsStillOneMillimetreHigh)
{
    OverlayBench b(false);
    b.e.Picture().Bitmap().SetSize(3000, 1);
    // At 30 mm wide, a 3000 x 1 bitmap would be 0.01 mm high and round to nothing. The minimum of
    // 1 mm keeps it visible and within reach of the mouse.
    EXPECT_EQ(Overlay_GetRealHeight(b.e, kPaper), 1);
    const TRect image = b.Rect();
    EXPECT_EQ(image.Height(), 2) << "one millimetre at two pixels each";
    int edge = 0;
    TOverlayImages images;
    // The list gets its own entity filled by Assign, so the bench's picture stays separate. The 0
    // expected below is the index of this only entry, not a failure.
    images.Add()->Assign(&b.e);
    EXPECT_EQ(OverlayImageAt(images, kPaper, b.page, TPoint(image.Left + 10, image.Top), edge), 0) << "and can be taken";
}

struct AnchorRow {
    int Left;
    int Top;
    TOverlayAlignToMode Expected;
    const char* name;
};

class PreviewOverlayNearestAnchor : public ::testing::TestWithParam<AnchorRow> {};

TEST_P(PreviewOverlayNearestAnchor, IsTheCornerOfTheCentresQuarterAndThePictureStays)
{
    const AnchorRow& row = GetParam();
    OverlayBench b;
    OverlaySetLEFTMM(b.e, kPaper, row.Left);
    OverlaySetTOPMM(b.e, kPaper, row.Top);
    const TRect before = b.Rect();
    // The anchor changes but the rectangle must not, so the distances have to be converted to the
    // new corner. In the last row the picture spans 268 to 328 and 190 to 230, centre (298, 210),
    // against page halves of (297, 210): just right of the middle, and exactly on the middle row,
    // which counts as the lower half.
    SetNearestAlignTo(b.e, kPaper, b.page);
    EXPECT_EQ(b.e.AlignTo(), row.Expected);
    EXPECT_EQ(b.Rect(), before);
}

INSTANTIATE_TEST_SUITE_P(PreviewOverlayGeometry, PreviewOverlayNearestAnchor,
                         ::testing::Values(AnchorRow{10, 10, atTopLeft, "UpperLeft"}, AnchorRow{200, 10, atTopRight, "UpperRight"},
                                           AnchorRow{200, 150, atBottomRight, "LowerRight"}, AnchorRow{10, 150, atBottomLeft, "LowerLeft"},
                                           // centre (148, 105) against the page's (297, 210) halves
                                           AnchorRow{134, 95, atBottomRight, "TheCentreRowCountsBelow"}),
                         NameOfRow());

// ---- painting ----

QImage Painted(const TOverlayImageEntity& AOverlay, const TRect& ARect)
{
    QImage image = NewImage(200, 200, clWhite);
    TCanvas canvas(&image);
    PaintOverlayImage(canvas, AOverlay, ARect, TRect(0, 0, 200, 200), true, true);
    return image;
}

TEST(PreviewOverlayPainting, FrameAnchorAndHandlesInTheirColours)
{
    // The bench's picture has no bitmap, so the marks can be checked against plain white.
    OverlayBench b;
    const QImage image = Painted(b.e, TRect(50, 50, 150, 120));
    SaveImageOnFailure keep(image, QStringLiteral("overlay-marks"));
    // $9F9FD5 is RGB(213, 159, 159): the framework's colours are $00BBGGRR.
    EXPECT_EQ(QColor(image.pixel(48, 80)), QColor(213, 159, 159));
    // The frame is two pixels wide and lies outside the picture's rectangle, which starts at 50.
    // The four strips don't meet, so the 2 x 2 corner squares keep the background.
    EXPECT_TRUE(AreaIs(image, TRect(48, 50, 50, 120), clOverlayFrame)) << "left strip";
    EXPECT_TRUE(AreaIs(image, TRect(50, 48, 150, 50), clOverlayFrame)) << "top strip";
    EXPECT_TRUE(AreaIs(image, TRect(150, 50, 152, 120), clOverlayFrame)) << "right strip";
    EXPECT_TRUE(AreaIs(image, TRect(50, 120, 150, 122), clOverlayFrame)) << "bottom strip";
    EXPECT_TRUE(PixelIs(image, 48, 48, clWhite)) << "the corners stay";
    // The handle in this corner covers 50 to 54, so the triangle has to be probed beyond it, at x
    // 57.
    EXPECT_TRUE(PixelIs(image, 57, 51, clOverlayFrame)) << "the anchor triangle";
    EXPECT_TRUE(AreaIs(image, TRect(50, 50, 55, 55), clOverlayHandle));
    // Handle 4 starts at 150 - 5 = 145 and at the middle height (50 + 120) / 2 = 85, the same
    // placing CreateEdges gives.
    EXPECT_TRUE(AreaIs(image, TRect(145, 85, 150, 90), clOverlayHandle));
    EXPECT_TRUE(AreaIs(image, TRect(100, 50, 105, 55), clOverlayHandle)) << "stretched: the middle handles too";
}

TEST(PreviewOverlayPainting, TheAnchorTriangleOnlyAbove20Pixels)
{
    OverlayBench b(false);
    b.e.SetAlignTo(atBottomRight);
    // This rectangle is exactly 20 pixels high and must have no triangle; the one below, at 21,
    // must have it. The probe at x 140 lies left of the corner handle, which starts at 145, so it
    // can't pick up the handle's colour.
    const QImage low = Painted(b.e, TRect(50, 50, 150, 70));
    EXPECT_TRUE(PixelIs(low, 140, 69, clWhite));
    // The point (102, 52) would lie inside handle 2, which for this width starts at (100, 50).
    EXPECT_TRUE(PixelIs(low, 102, 52, clWhite)) << "no middle handles on an unstretched picture";
    const QImage high = Painted(b.e, TRect(50, 50, 150, 71));
    EXPECT_TRUE(PixelIs(high, 140, 69, clOverlayFrame));
}

} // namespace
} // namespace vantrel::test
