// Drawing helpers and the inline text markup, pinned on small images.

#include "foundation/ganttdrawutils.h"
#include "platform/bitmap.h"
#include "platform/graphutil.h"
#include "platform/picture.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtGui/QFont>

#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Test target that owns an image and a canvas drawing on it. The canvas keeps working on the
// address of m_image, so the image must be declared first: it is then built before the canvas and
// destroyed after it.
class Surface {
public:
    Surface(int w, int h, TColor fill = clWhite)
        : m_image(NewImage(w, h, fill))
        , m_canvas(std::make_unique<TCanvas>(&m_image))
    {
        // Name, height, colour and style are fixed so that measured and drawn widths within a test
        // come from the same font. A negative height is the character height in pixels, here 13.
        m_canvas->Font().SetName(QStringLiteral("DejaVu Sans"));
        m_canvas->Font().SetHeight(-13);
        m_canvas->Font().SetColor(clBlack);
        m_canvas->Font().SetStyle({});
    }
    TCanvas& C() { return *m_canvas; }
    const QImage& Image()
    {
        // The canvas gives up its handle before the pixels are read. The reference is to the live
        // image, so a test that draws again calls Image() again before it looks at the result.
        m_canvas->ReleaseHandle();
        return m_image;
    }

private:
    QImage m_image;
    std::unique_ptr<TCanvas> m_canvas;
};

int WidthIn(TCanvas& c, const QString& text, TFontStyles style)
{
    // The old style is put back so that adding up several pieces does not change the font the code
    // under test starts from.
    const TFontStyles old = c.Font().Style();
    c.Font().SetStyle(style);
    const int w = c.TextWidth(text);
    c.Font().SetStyle(old);
    return w;
}

} // namespace

// ---- measuring markup ----

struct WidthCase {
    const char* name;
    const char16_t* line;
    std::vector<std::pair<const char16_t*, TFontStyles>> parts; // what is measured, in which style
};
inline void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class MarkupWidth : public ::testing::TestWithParam<WidthCase> {};

// The expected width is the sum of the visible pieces, each measured as plain text in the style
// its codes should give. Measuring needs no room, so a 10 x 10 surface is enough.
TEST_P(MarkupWidth, CountsCharactersInTheirStyleAndCodesNot)
{
    const WidthCase& c = GetParam();
    Surface s(10, 10);
    int expected = 0;
    for (const auto& [text, style] : c.parts)
        expected += WidthIn(s.C(), QString::fromUtf16(text), style);
    EXPECT_EQ(Ltextwidth(s.C(), QString::fromUtf16(c.line)), expected);
    EXPECT_TRUE(s.C().Font().Style().IsEmpty()) << "the caller's style comes back";
}

// A line is markup only when it starts with "@@"; after that an "@" and the next character form a
// code that takes no room, even an unknown one. In "@@@b@ix@dy" the marker is followed by @b and
// @i, so x is bold and italic, and @d brings y back to regular. An "@" at the very end has no
// partner and is measured as a character.
INSTANTIATE_TEST_SUITE_P(
    Lines, MarkupWidth,
    ::testing::Values(
        WidthCase{"bold_after_code", u"@@@bAB", {{u"A", {fsBold}}, {u"B", {fsBold}}}},
        WidthCase{"only_marker", u"@@", {}},
        WidthCase{"trailing_at_is_a_character", u"@@A@", {{u"A", {}}, {u"@", {}}}},
        WidthCase{"two_regular_two_bold", u"@@ab@bcd", {{u"ab", {}}, {u"c", {fsBold}}, {u"d", {fsBold}}}},
        WidthCase{"styles_add_up_until_d", u"@@@b@ix@dy", {{u"x", {fsBold, fsItalic}}, {u"y", {}}}},
        WidthCase{"colour_codes_take_no_room", u"@@a@1b@2c@0d", {{u"abcd", {}}}},
        WidthCase{"unknown_code_changes_nothing", u"@@a@xb", {{u"ab", {}}}},
        WidthCase{"plain_line_is_measured_whole", u"a @b line", {{u"a @b line", {}}}},
        WidthCase{"single_at_is_plain", u"@", {{u"@", {}}}},
        WidthCase{"one_at_then_text_is_plain", u"@x@b", {{u"@x@b", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Markup, MeasuringStartsFromAndRestoresTheCallersFont)
{
    Surface s(10, 10);
    s.C().Font().SetStyle({fsItalic});
    const int italicA = s.C().TextWidth(QStringLiteral("A"));
    // The code @b adds bold to the italic the caller had set, so B is measured in both styles, and
    // afterwards only italic is left.
    EXPECT_EQ(Ltextwidth(s.C(), QStringLiteral("@@A@bB")), italicA + WidthIn(s.C(), QStringLiteral("B"), {fsItalic, fsBold}));
    EXPECT_EQ(s.C().Font().Style(), TFontStyles({fsItalic}));
}

// ---- drawing markup ----

TEST(Markup, DrawnLineMatchesPlainTextDrawnPieceByPieceAndItsMeasuredWidth)
{
    Surface markup(120, 30);
    markup.C().Brush().SetColor(clYellow);
    // Yellow is set before the call so that any opaque text background would show up as a
    // difference from the second surface, which is drawn on a clear brush.
    const int drawn = DrawMarkupLine(markup.C(), 4, 6, QStringLiteral("@@AB@bCD@dE@"));
    EXPECT_EQ(drawn, Ltextwidth(markup.C(), QStringLiteral("@@AB@bCD@dE@")));
    EXPECT_EQ(markup.C().Brush().Style(), bsClear) << "markup lines are drawn on a clear brush";

    Surface pieces(120, 30);
    pieces.C().Brush().SetStyle(bsClear);
    // The reference draws three plain pieces side by side. The width of a piece has to be read
    // before the style changes, because bold letters are wider and the next piece would start at
    // the wrong place.
    int x = 4;
    pieces.C().TextOut(x, 6, QStringLiteral("AB"));
    x += pieces.C().TextWidth(QStringLiteral("AB"));
    pieces.C().Font().SetStyle({fsBold});
    pieces.C().TextOut(x, 6, QStringLiteral("CD"));
    x += pieces.C().TextWidth(QStringLiteral("CD"));
    pieces.C().Font().SetStyle({});
    pieces.C().TextOut(x, 6, QStringLiteral("E@"));
    x += pieces.C().TextWidth(QStringLiteral("E@"));
    EXPECT_EQ(drawn, x - 4);

    // The guards are set up before the comparisons, so the images are at hand for the report if
    // one of those fails.
    SaveImageOnFailure guard(markup.Image(), QStringLiteral("markup"));
    SaveImageOnFailure guard2(pieces.Image(), QStringLiteral("pieces"));
    EXPECT_EQ(markup.Image(), pieces.Image());
    // No glyph may reach beyond the width the function returned, as callers place things by it.
    EXPECT_LE(InkBounds(markup.Image(), clWhite).Right, 4 + drawn);
}

TEST(Markup, ColourCodesPaintRedGreenAndTheStartColour)
{
    Surface s(140, 30);
    s.C().Font().SetColor(clNavy);
    const QString line = QStringLiteral("@@@1HH@0HH@2HH");
    const int w = s.C().TextWidth(QStringLiteral("HH"));
    DrawMarkupLine(s.C(), 2, 4, line);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("colours"));
    // Three bands of the width of "HH", in the order of the codes: @1 red, @0 the colour the font
    // had at the start, @2 green.
    const TRect red(2, 0, 2 + w, 30), start(2 + w, 0, 2 + 2 * w, 30), green(2 + 2 * w, 0, 2 + 3 * w, 30);
    EXPECT_GT(CountPixels(img, MarkupRedColor, red), 5);
    // The count over the whole image equals the count within the band, so no red lies outside it.
    // The lower bound is small because smoothed glyph edges are blends and do not match the exact
    // colour.
    EXPECT_EQ(CountPixels(img, MarkupRedColor), CountPixels(img, MarkupRedColor, red));
    EXPECT_GT(CountPixels(img, clNavy, start), 5);
    EXPECT_EQ(CountPixels(img, clNavy), CountPixels(img, clNavy, start));
    EXPECT_GT(CountPixels(img, MarkupGreenColor, green), 5);
    EXPECT_EQ(CountPixels(img, MarkupGreenColor), CountPixels(img, MarkupGreenColor, green));
    EXPECT_EQ(MarkupRedColor, RGB(229, 20, 0));
    EXPECT_EQ(MarkupGreenColor, RGB(51, 153, 51));
}

TEST(Markup, StyleAndColourDoNotLeakIntoTheNextLine)
{
    Surface s(100, 40);
    // Bold, red and @u are set and not ended by the line itself, so the function has to restore
    // style and colour on its own.
    DrawMarkupLine(s.C(), 2, 2, QStringLiteral("@@@b@1@uAB"));
    EXPECT_TRUE(s.C().Font().Style().IsEmpty());
    EXPECT_EQ(s.C().Font().Color(), clBlack);
    // The next plain line is drawn as measured: regular and black.
    const int w = Ltextwidth(s.C(), QStringLiteral("AB"));
    EXPECT_EQ(DrawMarkupLine(s.C(), 2, 20, QStringLiteral("AB")), w);
    const QImage& img = s.Image();
    EXPECT_EQ(CountPixels(img, MarkupRedColor, TRect(0, 20, 100, 40)), 0);
    EXPECT_GT(CountPixels(img, clBlack, TRect(0, 20, 100, 40)), 5);
}

TEST(Markup, AMarkerOnlyLineDrawsNothingAndASingleAtIsPlainText)
{
    Surface s(40, 20);
    EXPECT_EQ(DrawMarkupLine(s.C(), 2, 2, QStringLiteral("@@")), 0);
    // Without ink the bounds are the empty rectangle, so not even a background was painted.
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect());
    s.C().Brush().SetColor(clYellow);
    // The markup line before has left the brush clear, so it must be made solid again for the
    // yellow background of the plain line to appear.
    s.C().Brush().SetStyle(bsSolid);
    EXPECT_EQ(DrawMarkupLine(s.C(), 2, 2, QStringLiteral("@")), s.C().TextWidth(QStringLiteral("@")));
    EXPECT_GT(CountPixels(s.Image(), clYellow), 0) << "a plain line keeps the caller's opaque brush";
}

// ---- line breaking ----

struct BreakCase {
    const char* name;
    const char16_t* text;
    const char16_t* fitsExactly; // the cell is as wide as this text plus the margins
    bool wrap;
    bool force;
    std::vector<const char16_t*> lines;
};
inline void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class CellTextBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(CellTextBreaks, SplitsAtLineBreaksAndBlanks)
{
    const BreakCase& c = GetParam();
    Surface s(10, 10);
    // Both margins are added because the function takes them off the cell again. The text then
    // fits to the pixel, which tests that an exact fit does not wrap.
    const int width = s.C().TextWidth(QString::fromUtf16(c.fitsExactly)) + CellMarginLeft + CellMarginRight;
    TStringList lines;
    // The old entry must be gone from the result: the function replaces the contents of the list
    // and does not append.
    lines.Add(QStringLiteral("left over from before"));
    // The cell starts at x = 100, so code that took the right edge for the width would find 100
    // pixels too many and not wrap.
    getCellTextBreaks(s.C(), Bounds(100, 0, width, 40), QString::fromUtf16(c.text), lines, c.wrap, c.force);
    QStringList expected;
    for (const char16_t* l : c.lines)
        expected << QString::fromUtf16(l);
    EXPECT_EQ(lines.Lines(), expected);
}

// For "aaa  aaa" the prefix with the first blank is too wide, so the line breaks there and leaves
// " aaa". That overflows at its last letter, and the only blank is at the front, which gives an
// empty line and then "aaa". A word without a blank stays whole however narrow the cell is, and a
// line break at the end of the text adds no empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellTextBreaks,
    ::testing::Values(
        BreakCase{"two_words", u"aaa bbb", u"aaa", true, false, {u"aaa", u"bbb"}},
        BreakCase{"long_word_stays_whole", u"aaaaaaaaaaaa", u"aaa", true, false, {u"aaaaaaaaaaaa"}},
        BreakCase{"break_after_long_word", u"aaaaaaaaaa aa aa", u"aaa", true, false, {u"aaaaaaaaaa", u"aa", u"aa"}},
        BreakCase{"fits", u"aaa aaa", u"aaa aaa", true, false, {u"aaa aaa"}},
        BreakCase{"line_breaks_first", u"a\r\nb\nc\r", u"aaa", true, false, {u"a", u"b", u"c"}},
        BreakCase{"no_wrap_only_splits_lines", u"aaa aaa aaa\naaa aaa", u"a", false, false, {u"aaa aaa aaa", u"aaa aaa"}},
        BreakCase{"markup_line_not_wrapped", u"@@aaa aaa aaa", u"aaa", true, false, {u"@@aaa aaa aaa"}},
        BreakCase{"markup_line_wrapped_when_forced", u"@@a aaa", u"@@a", true, true, {u"@@a", u"aaa"}},
        BreakCase{"plain_lines_next_to_markup_wrap", u"@@b x\naaa aaa", u"aaa", true, false, {u"@@b x", u"aaa", u"aaa"}},
        BreakCase{"only_the_blank_at_the_break_is_dropped", u"aaa  aaa", u"aaa", true, false, {u"aaa", u"", u"aaa"}},
        BreakCase{"zero_width_cell", u"a b c", u"", true, false, {u"a", u"b", u"c"}},
        BreakCase{"empty_text", u"", u"aaa", true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellTextBreaksWidth, CodesCountAsCharactersWhenMarkupIsWrapped)
{
    Surface s(10, 10);
    // "@@" is wider than nothing: a cell that fits "aaa" only must break "@@aaa aaa" before
    // the second word although the markup would measure just "aaa".
    const int width = Ltextwidth(s.C(), QStringLiteral("@@aaa")) + CellMarginLeft + CellMarginRight;
    TStringList lines;
    // The last argument lets a markup line be wrapped at all. The first piece keeps "@@" and has
    // no blank to break at; the second has lost the marker and is a plain line from then on.
    getCellTextBreaks(s.C(), Bounds(0, 0, width, 20), QStringLiteral("@@aaa aaa"), lines, true, true);
    EXPECT_EQ(lines.Lines(), QStringList({QStringLiteral("@@aaa"), QStringLiteral("aaa")}));
}

namespace {

// The breaking rule written out plainly: grow the prefix one character at a time.
QStringList ReferenceBreaks(TCanvas& c, const QString& text, int textWidth)
{
    QStringList lines = SplitLines(text);
    // The size is read again in each round because the rest of a broken line is inserted behind
    // the current one and is examined next. The loop ends because a rest is at least one character
    // shorter than its line.
    for (int k = 0; k < lines.size(); ++k) {
        const QString line = lines[k];
        for (qsizetype i = 1; i <= line.size(); ++i) {
            if (c.TextWidth(line.left(i)) <= textWidth)
                continue;
            // The search goes back from the character that made the prefix too wide, so a blank
            // that itself overflows is already a place to break.
            qsizetype j = i - 1;
            while (j >= 0 && line.at(j) != QLatin1Char(' '))
                --j;
            // Without a blank so far the prefix keeps growing; a word that is too long is
            // therefore broken off at the first blank after it.
            if (j >= 0) {
                // Only the blank at position j is dropped. Further blanks stay at the end of the
                // left part or at the start of the rest.
                lines[k] = line.left(j);
                lines.insert(k + 1, line.mid(j + 1));
                break;
            }
        }
    }
    return lines;
}

} // namespace

TEST(CellTextBreaksWidth, AgreesWithTheCharacterByCharacterRuleOnManyTexts)
{
    Surface s(10, 10);
    // Narrow and wide letters are mixed, and two of the eight characters are blanks, so about one
    // in four is a place to break. There is no "@", which keeps markup out of the comparison.
    const QString alphabet = QStringLiteral("aiWm  .l");
    std::uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int length = 1 + round % 60;
        for (int i = 0; i < length; ++i) {
            // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same texts on
            // each run, so a failing case can be repeated. The upper bits are used because the low
            // bits of such a generator have short periods.
            seed = seed * 1103515245u + 12345u;
            text += alphabet.at((seed >> 16) % alphabet.size());
        }
        // Text lengths run from 1 to 60 and cell widths from 10 to 129 pixels, so very narrow
        // cells and cells wider than the whole text both occur.
        const int cell = 10 + (round * 7) % 120;
        TStringList lines;
        getCellTextBreaks(s.C(), Bounds(0, 0, cell, 20), text, lines, true, false);
        ASSERT_EQ(lines.Lines(), ReferenceBreaks(s.C(), text, cell - CellMarginLeft - CellMarginRight))
            << "text \"" << text.toStdString() << "\" in a cell of " << cell;
    }
}

// ---- multi-line text ----

struct MultiLineCase {
    const char* name;
    TCellHorzAlign horz;
    TCellVerticalAlign vert;
};
inline void PrintTo(const MultiLineCase& c, std::ostream* os) { *os << c.name; }

class MultiLineText : public ::testing::TestWithParam<MultiLineCase> {};

TEST_P(MultiLineText, PlacesEveryLineByTheAlignmentRules)
{
    const MultiLineCase& c = GetParam();
    Surface s(200, 120);
    s.C().Brush().SetColor(clYellow); // the opaque cells show where each line went
    const TRect rect(10, 20, 110, 100);
    const QString first = QStringLiteral("aaaa");
    const QString second = QStringLiteral("bb");
    // Both lines are as tall as the letter "A" measures, and this height is also the step from the
    // first line to the second.
    const int h = s.C().TextHeight(QStringLiteral("A"));
    const int w1 = s.C().TextWidth(first);
    const int w2 = s.C().TextWidth(second);
    drawmultilinetext(s.C(), rect, first + QStringLiteral("\n") + second, c.horz, c.vert);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));

    const TRect r(11, 21, 110, 100); // left and top move in by 1
    // Top and bottom keep a distance of 3, and the centred block halves what remains. With a line
    // height of 15, for instance, the rectangle is 79 high, so the block starts at 24 for top, at
    // 100 - 30 - 3 = 67 for bottom and at 24 + (79 - 30 - 6) / 2 = 45 for centre.
    int y = 0;
    switch (c.vert) {
    case cvaTop: y = r.Top + 3; break;
    case cvaBottom: y = r.Bottom - 2 * h - 3; break;
    case cvaCenter: y = r.Top + 3 + (r.Height() - 2 * h - 6) / 2; break;
    }
    // Horizontally the lines are placed one by one from their own width. Right alignment touches
    // the edge without a margin, while centring first takes 3 off the free room.
    auto xFor = [&](int w) {
        switch (c.horz) {
        case chaLeft: return r.Left;
        case chaRight: return r.Right - w;
        case chaCenter: return r.Left + (r.Width() - w - 3) / 2;
        }
        return 0;
    };
    // The yellow background fills the full text cell, so the bounds are exactly width by height
    // and do not depend on the shape of the letters.
    EXPECT_EQ(InkBounds(img, clWhite, TRect(0, y, 200, y + h)), Bounds(xFor(w1), y, w1, h));
    EXPECT_EQ(InkBounds(img, clWhite, TRect(0, y + h, 200, y + 2 * h)), Bounds(xFor(w2), y + h, w2, h));
    // The bounds over the whole image rule out anything drawn besides the two lines.
    EXPECT_EQ(InkBounds(img, clWhite), TRect(std::min(xFor(w1), xFor(w2)), y, std::max(xFor(w1) + w1, xFor(w2) + w2), y + 2 * h));
}

INSTANTIATE_TEST_SUITE_P(Alignments, MultiLineText,
                         ::testing::Values(MultiLineCase{"left_top", chaLeft, cvaTop},
                                           MultiLineCase{"right_top", chaRight, cvaTop},
                                           MultiLineCase{"center_top", chaCenter, cvaTop},
                                           MultiLineCase{"left_bottom", chaLeft, cvaBottom},
                                           MultiLineCase{"right_center", chaRight, cvaCenter},
                                           MultiLineCase{"center_center", chaCenter, cvaCenter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultiLineTextMarkup, MarkupCharactersAreDrawnAsTheyAre)
{
    Surface a(200, 40);
    a.C().Brush().SetStyle(bsClear);
    drawmultilinetext(a.C(), TRect(0, 0, 200, 40), QStringLiteral("@@@bAB"), chaLeft, cvaTop);
    Surface b(200, 40);
    b.C().Brush().SetStyle(bsClear);
    // The plain text goes to x = 1 because the left edge moves in by 1, and to y = 4, that inset
    // plus the top distance of 3.
    b.C().TextOut(1, 4, QStringLiteral("@@@bAB"));
    EXPECT_EQ(a.Image(), b.Image());
}

// ---- pictures in rectangles ----

namespace {

// A picture of w x h pixels in one colour, with its top-left pixel in another.
std::unique_ptr<TBitmap> Picture(int w, int h, TColor colour, TColor corner)
{
    // The odd pixel marks where the top-left corner of the picture lands, which shows position,
    // scaling and the start of a tile. The caller owns the bitmap and hands putImage a plain
    // pointer to it.
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas().Brush().SetColor(colour);
    b->Canvas().FillRect(TRect(0, 0, w, h));
    b->Canvas().SetPixel(0, 0, corner);
    return b;
}

// A colour that is neither white nor used in a picture, so that the white that putImage lays under
// a picture stands out from untouched ground.
const TColor kGround = RGB(0, 200, 0);

} // namespace

TEST(PutImage, AnEmptyOrAbsentGraphicLeavesAWhiteRectangle)
{
    Surface s(40, 40, kGround);
    TBitmap empty;
    putImage(s.C(), &empty, TRect(5, 5, 25, 20), 0, taAlignTop, taLeftJustify, true);
    putImage(s.C(), nullptr, TRect(25, 25, 35, 35), 2, taAlignTop, taLeftJustify, false);
    const QImage& img = s.Image();
    EXPECT_TRUE(AreaIs(img, TRect(5, 5, 25, 20), clWhite));
    EXPECT_TRUE(AreaIs(img, TRect(25, 25, 35, 35), clWhite));
    // The two rectangles cover 20 x 15 and 10 x 10 pixels. An equal total means that no white was
    // painted outside them.
    EXPECT_EQ(CountPixels(img, clWhite), 15 * 20 + 10 * 10);
}

TEST(PutImage, FittedWithoutProportionsFillsTheRectangle)
{
    Surface s(40, 40, kGround);
    // In this mode pixels are copied when stretched and not blended, so the result has hard edges
    // and exact colours to compare.
    s.C().SetStretchBltMode(sbmColorOnColor);
    auto pic = Picture(2, 2, clBlue, clRed);
    putImage(s.C(), pic.get(), TRect(10, 10, 30, 20), 0, taAlignBottom, taRightJustify, false);
    const QImage& img = s.Image();
    // Mode 0 fits the picture. The 2 x 2 pixels are spread over 20 x 10, so one source pixel
    // becomes a block of 10 x 5; the alignments have no effect as no room is left over.
    EXPECT_TRUE(AreaIs(img, TRect(10, 10, 20, 15), clRed));
    EXPECT_TRUE(AreaIs(img, TRect(20, 15, 30, 20), clBlue));
    EXPECT_EQ(InkBounds(img, kGround), TRect(10, 10, 30, 20));
}

struct FitCase {
    const char* name;
    int w;
    int h;
    TAlignment horz;
    TRect picture; // where the picture lands in the rectangle (10, 10, 30, 30)
};
inline void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PutImageProportional : public ::testing::TestWithParam<FitCase> {};

TEST_P(PutImageProportional, KeepsTheAspectAndPlacesTheRest)
{
    const FitCase& c = GetParam();
    Surface s(40, 40, kGround);
    s.C().SetStretchBltMode(sbmColorOnColor);
    auto pic = Picture(c.w, c.h, clBlue, clBlue);
    putImage(s.C(), pic.get(), TRect(10, 10, 30, 30), 0, taAlignBottom, c.horz, true);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QString::fromLatin1(c.name));
    // Inside the rectangle the part not covered by the picture must be white, so the bounds
    // against white are those of the picture.
    EXPECT_EQ(InkBounds(img, clWhite, TRect(10, 10, 30, 30)), c.picture);
    // The count over the whole image shows that the picture is a full block and that nothing of it
    // lies outside the rectangle.
    EXPECT_EQ(CountPixels(img, clBlue), c.picture.Width() * c.picture.Height());
}

// A picture of 4 x 2 in 20 x 20 is scaled by 5 to 20 x 10; half of the 10 rows left over moves its
// top from 10 to 15. One of 2 x 4 becomes 10 x 20, and the 10 spare columns are given out by the
// horizontal alignment: the left edge is at 10, 15 or 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, PutImageProportional,
    ::testing::Values(
        // Wide picture: width fills, the target moves down by half the room below
        // (the vertical alignment is not used).
        FitCase{"wide_centred_vertically", 4, 2, taLeftJustify, TRect(10, 15, 30, 25)},
        FitCase{"wide_ignores_horizontal", 4, 2, taRightJustify, TRect(10, 15, 30, 25)},
        // Tall picture: height fills, the horizontal alignment places it.
        FitCase{"tall_left", 2, 4, taLeftJustify, TRect(10, 10, 20, 30)},
        FitCase{"tall_right", 2, 4, taRightJustify, TRect(20, 10, 30, 30)},
        FitCase{"tall_centre", 2, 4, taCenter, TRect(15, 10, 25, 30)},
        // 3 x 7 into 20 x 20: ratio 20/7, 8.57 rounds to 9 wide.
        FitCase{"rounded", 3, 7, taLeftJustify, TRect(10, 10, 19, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

struct NaturalCase {
    const char* name;
    TAlignment horz;
    TVerticalAlignment vert;
    TRect picture;
};
inline void PrintTo(const NaturalCase& c, std::ostream* os) { *os << c.name; }

class PutImageNatural : public ::testing::TestWithParam<NaturalCase> {};

TEST_P(PutImageNatural, PlacesThePictureAtItsSize)
{
    const NaturalCase& c = GetParam();
    Surface s(40, 40, kGround);
    auto pic = Picture(4, 2, clBlue, clRed);
    // Mode 1 keeps the natural size of 4 x 2, so both alignments count here, unlike in the fitted
    // mode.
    putImage(s.C(), pic.get(), TRect(10, 10, 30, 30), 1, c.vert, c.horz, true);
    const QImage& img = s.Image();
    EXPECT_EQ(InkBounds(img, clWhite, TRect(10, 10, 30, 30)), c.picture);
    EXPECT_TRUE(PixelIs(img, c.picture.Left, c.picture.Top, clRed));
}

INSTANTIATE_TEST_SUITE_P(Alignments, PutImageNatural,
                         ::testing::Values(NaturalCase{"left_top", taLeftJustify, taAlignTop, TRect(10, 10, 14, 12)},
                                           NaturalCase{"right_bottom", taRightJustify, taAlignBottom, TRect(26, 28, 30, 30)},
                                           // 10 div 2 + 30 div 2 - 4 div 2 = 18; 5 + 15 - 1 = 19
                                           NaturalCase{"centre", taCenter, taVerticalCenter, TRect(18, 19, 22, 21)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PutImage, NaturalSizeCutsWhatStartsBeforeTheRectangle)
{
    // 40 wide: left half red, right half blue, in a rectangle 20 wide.
    auto pic = std::make_unique<TBitmap>(40, 4);
    pic->Canvas().Brush().SetColor(clRed);
    pic->Canvas().FillRect(TRect(0, 0, 20, 4));
    pic->Canvas().Brush().SetColor(clBlue);
    pic->Canvas().FillRect(TRect(20, 0, 40, 4));
    {
        Surface s(60, 40, kGround);
        // Aligned to the right edge at 30, the 40 pixels would start at -10. The 20 in front of
        // the rectangle are cut, and these are the red half.
        putImage(s.C(), pic.get(), TRect(10, 10, 30, 30), 1, taAlignTop, taRightJustify, false);
        EXPECT_TRUE(AreaIs(s.Image(), TRect(10, 10, 30, 14), clBlue)) << "only the right part shows";
        EXPECT_EQ(CountPixels(s.Image(), clRed), 0);
    }
    {
        Surface s(60, 40, kGround);
        // Centred, the picture would start at 5 + 15 - 20 = 0. Its first 10 columns are cut, so 10
        // red ones remain, followed by blue up to the edge at 30.
        putImage(s.C(), pic.get(), TRect(10, 10, 30, 30), 1, taAlignTop, taCenter, false);
        EXPECT_TRUE(AreaIs(s.Image(), TRect(10, 10, 20, 14), clRed));
        EXPECT_TRUE(AreaIs(s.Image(), TRect(20, 10, 30, 14), clBlue));
        EXPECT_EQ(InkBounds(s.Image(), kGround), TRect(10, 10, 30, 30));
    }
    {
        Surface s(60, 40, kGround);
        // A left-aligned picture starts at the edge itself, so nothing lies before the rectangle.
        // It runs on to x = 50, and the pixel at 45 is already outside.
        putImage(s.C(), pic.get(), TRect(10, 10, 30, 30), 1, taAlignTop, taLeftJustify, false);
        EXPECT_TRUE(PixelIs(s.Image(), 45, 11, clBlue)) << "overflow at the right of a left-aligned picture stays";
    }
}

TEST(PutImage, TilesRepeatFromTheTopLeftAndAreCutAtTheEdges)
{
    Surface s(40, 40, kGround);
    auto pic = Picture(4, 3, clBlue, clRed);
    // Mode 2 tiles. Columns start at 10, 14 and 18 and rows at 10, 13 and 16, so the last column
    // keeps 2 of its 4 pixels and the last row 1 of its 3.
    putImage(s.C(), pic.get(), TRect(10, 10, 20, 17), 2, taAlignTop, taLeftJustify, false);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("tiles"));
    EXPECT_EQ(InkBounds(img, kGround), TRect(10, 10, 20, 17));
    std::vector<TPoint> corners;
    // The points are listed row by row, because the comparison with PixelsOf depends on the order
    // as well.
    for (int y : {10, 13, 16})
        for (int x : {10, 14, 18})
            corners.emplace_back(x, y);
    EXPECT_EQ(PixelsOf(img, clRed), corners);
    EXPECT_EQ(CountPixels(img, clWhite), 0);
}

TEST(PutImage, TransparentPixelsBecomeWhite)
{
    Surface s(20, 20, kGround);
    TPngImage png;
    QImage argb(2, 2, QImage::Format_ARGB32);
    // Everything but the pixel at (0, 0) has alpha 0. Those pixels must show the white laid under
    // the picture and not the green ground.
    argb.fill(Qt::transparent);
    argb.setPixelColor(0, 0, Qt::blue);
    png.SetImage(argb);
    putImage(s.C(), &png, TRect(0, 0, 2, 2), 1, taAlignTop, taLeftJustify, false);
    EXPECT_TRUE(PixelIs(s.Image(), 0, 0, clBlue));
    EXPECT_TRUE(PixelIs(s.Image(), 1, 1, clWhite));
}

// ---- bar-end shapes ----

struct ShapeCase {
    TBarShape shape;
    std::vector<std::pair<int, int>> grid; // grid points; empty for none and the ellipse
};
inline void PrintTo(const ShapeCase& c, std::ostream* os) { *os << test::EnumName(c.shape); }

class DrawShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DrawShapes, PutsTheFigureOnTheGridOfTheRectangle)
{
    const ShapeCase& c = GetParam();
    Surface s(30, 30);
    s.C().Brush().SetStyle(bsClear);
    // 9 x 9: w div 4 = 2 and w div 2 = 4, so the grid is 10, 12, 14, 16, 18 both ways.
    DrawShape(s.C(), TRect(10, 10, 19, 19), c.shape, clRed);
    // Pen and brush keep the shape colour after the call. That holds even for bsNothing, since the
    // check comes before the early return.
    EXPECT_EQ(s.C().Brush().Color(), clRed);
    EXPECT_EQ(s.C().Pen().Color(), clRed);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("shape"));
    const int grid[5] = {10, 12, 14, 16, 18};
    if (c.shape == bsNothing) {
        EXPECT_EQ(InkBounds(img, clWhite), TRect());
        return;
    }
    const TRect ink = InkBounds(img, clWhite);
    EXPECT_TRUE(TRect(10, 10, 19, 19).Intersected(ink) == ink) << "within the first 9 pixels: " << ink;
    // Red and white together make up the 30 x 30 = 900 pixels, so the edges are not smoothed and
    // no blended colour occurs.
    EXPECT_EQ(CountPixels(img, clRed) + CountPixels(img, clWhite), 900);
    if (c.grid.empty()) // the ellipse
        return;
    // The expected bounds are collected from the corner points. Right and bottom are exclusive,
    // hence the + 1: a corner at 18 gives the edge 19.
    int l = 99, t = 99, r = -1, b = -1;
    for (const auto& [i, j] : c.grid) {
        EXPECT_TRUE(PixelIs(img, grid[i], grid[j], clRed)) << "corner (" << i << "," << j << ")";
        l = std::min(l, grid[i]);
        t = std::min(t, grid[j]);
        r = std::max(r, grid[i] + 1);
        b = std::max(b, grid[j] + 1);
    }
    EXPECT_EQ(ink, TRect(l, t, r, b));
}

// A pair is column and row on the five-step grid. For bsAdrienne the corners {0, 4}, {2, 0} and
// {4, 4} are the pixels (10, 18), (14, 10) and (18, 18), a triangle with its tip at the top. The
// test checks the corners and the outer bounds, not the order in which the points are joined.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, DrawShapes,
    ::testing::Values(
        ShapeCase{bsNothing, {}}, ShapeCase{bsAbbie, {}},
        ShapeCase{bsAdrienne, {{0, 4}, {2, 0}, {4, 4}}}, ShapeCase{bsAgatha, {{0, 0}, {4, 0}, {2, 4}}},
        ShapeCase{bsAlexandra, {{0, 0}, {4, 2}, {0, 4}}}, ShapeCase{bsAmanda, {{0, 2}, {4, 0}, {4, 4}}},
        ShapeCase{bsAmy, {{0, 4}, {0, 2}, {2, 0}, {4, 2}, {4, 4}}},
        ShapeCase{bsAnastasia, {{0, 0}, {4, 0}, {4, 2}, {2, 4}, {0, 2}}},
        ShapeCase{bsAndrea, {{0, 0}, {2, 0}, {4, 2}, {2, 4}, {0, 4}}},
        ShapeCase{bsAnne, {{2, 0}, {4, 0}, {4, 4}, {2, 4}, {0, 2}}},
        ShapeCase{bsAntonia, {{1, 4}, {1, 2}, {0, 2}, {2, 0}, {4, 2}, {3, 2}, {3, 4}}},
        ShapeCase{bsAshley, {{1, 0}, {3, 0}, {3, 2}, {4, 2}, {2, 4}, {0, 2}, {1, 2}}},
        ShapeCase{bsAurora, {{0, 1}, {2, 1}, {2, 0}, {4, 2}, {2, 4}, {2, 3}, {0, 3}}},
        ShapeCase{bsBabette, {{0, 2}, {2, 0}, {2, 1}, {4, 1}, {4, 3}, {2, 3}, {2, 4}}},
        ShapeCase{bsBetty, {{0, 4}, {2, 0}, {4, 4}, {2, 3}}}, ShapeCase{bsBeverly, {{0, 0}, {2, 1}, {4, 0}, {2, 4}}},
        ShapeCase{bsBridget, {{0, 0}, {4, 2}, {0, 4}, {1, 2}}}, ShapeCase{bsCarla, {{0, 2}, {4, 0}, {3, 2}, {4, 4}}},
        ShapeCase{bsCarlotta, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, ShapeCase{bsCarol, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        ShapeCase{bsCaroline, {{1, 2}, {2, 1}, {3, 2}, {2, 3}}}, ShapeCase{bsCatherine, {{0, 2}, {2, 0}, {4, 2}, {2, 4}}},
        ShapeCase{bsCharlotte, {{0, 2}, {2, 3}, {4, 0}, {2, 4}}},
        ShapeCase{bsChristine, {{1, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 3}, {3, 3}, {3, 1}, {1, 1}}},
        ShapeCase{bsClara, {{3, 0}, {3, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 4}, {0, 4}, {0, 0}}},
        ShapeCase{bsConstance, {{3, 0}, {4, 0}, {4, 4}, {3, 4}}}, ShapeCase{bsCordelia, {{0, 0}, {1, 0}, {1, 4}, {0, 4}}}),
    [](const auto& info) { return test::EnumName(info.param.shape); });

TEST(DrawShape, FiguresAreFilledAndTheEllipseFillsItsRectangle)
{
    Surface s(40, 40);
    DrawShape(s.C(), TRect(2, 2, 11, 11), bsCarol, clRed);
    DrawShape(s.C(), TRect(20, 20, 31, 31), bsAbbie, clBlue);
    const QImage& img = s.Image();
    // An 11 x 11 rectangle and a looser check follow for the ellipse, whose outermost pixels may
    // differ by one; its centre must be filled.
    EXPECT_TRUE(AreaIs(img, TRect(2, 2, 11, 11), clRed)) << "the full square covers the 9 x 9 rectangle";
    const TRect ellipse = InkBounds(img, clWhite, TRect(15, 15, 40, 40));
    EXPECT_NEAR(ellipse.Left, 20, 1);
    EXPECT_NEAR(ellipse.Right, 30, 1);
    EXPECT_TRUE(PixelIs(img, 25, 25, clBlue));
}

// ---- fonts ----

TEST(FontAssign, CopiesTheFontWithItsHeight)
{
    TCanvas c;
    TFont f;
    f.SetName(QStringLiteral("Carlito"));
    // A positive height is chosen on purpose to differ from the pixel sizes used elsewhere; the
    // copy must keep the sign and not turn it into a character height.
    f.SetHeight(17);
    f.SetColor(clRed);
    f.SetStyle({fsUnderline});
    FontAssign(c, f);
    EXPECT_TRUE(c.Font().SameAs(f));
    EXPECT_EQ(c.Font().Height(), 17);
}

TEST(FontAssign, TheSizeIsACharacterHeightInPixels)
{
    TCanvas c;
    FontAssign(c, QStringLiteral("Liberation Sans"), clBlue, 14, {fsBold});
    EXPECT_EQ(c.Font().Name(), QStringLiteral("Liberation Sans"));
    // The size is negated into a character height, so 14 arrives as 14 pixels in the Qt font and
    // is not converted from points.
    EXPECT_EQ(c.Font().Height(), -14);
    EXPECT_EQ(c.Font().Color(), clBlue);
    EXPECT_EQ(c.Font().Style(), TFontStyles({fsBold}));
    EXPECT_EQ(c.CurrentQFont().pixelSize(), 14);
}

// ---- embedded pictures ----

TEST(Ressources, PngIsStretchedIntoTheRectangle)
{
    Surface s(40, 40);
    drawPNGRessource(s.C(), QStringLiteral("ESCAPE"), 4, 6, 32, 32);
    const TRect ink = InkBounds(s.Image(), clWhite);
    // The box runs from (4, 6) to (36, 38). Ink has to stay inside it but need not touch the edges
    // because of transparent pixels.
    EXPECT_TRUE(TRect(4, 6, 36, 38).Intersected(ink) == ink);
    EXPECT_GE(ink.Width(), 26) << "twice the picture's natural 16 pixels, less its transparent border";
}

TEST(Ressources, AlignedPngIsASquareInsideTheBox)
{
    struct {
        TAlignment h;
        TVerticalAlignment v;
        TRect square;
    } cases[] = {{taLeftJustify, taAlignTop, TRect(0, 0, 8, 8)},
                 {taRightJustify, taAlignBottom, TRect(32, 12, 40, 20)},
                 {taCenter, taVerticalCenter, TRect(16, 6, 24, 14)}};
    // The last argument is the side of the square, 8 in a box of 40 x 20. Right and bottom give 40
    // - 8 = 32 and 20 - 8 = 12; centring gives half of that, 16 and 6.
    for (const auto& c : cases) {
        Surface s(50, 30);
        drawPNGRessource(s.C(), QStringLiteral("INFO"), 0, 0, 40, 20, c.h, c.v, 8);
        const TRect ink = InkBounds(s.Image(), clWhite);
        EXPECT_FALSE(ink.IsEmpty());
        EXPECT_TRUE(c.square.Intersected(ink) == ink) << ink << " not inside " << c.square;
    }
}

TEST(Ressources, BitmapIsDrawnAtItsNaturalSize)
{
    Surface s(60, 60);
    drawBMPRessource(s.C(), QStringLiteral("GANTT"), 3, 4, 50, 50);
    // The requested 50 x 50 is not used for scaling: 27 - 3 and 28 - 4 show the 24 x 24 pixels of
    // the picture itself.
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(3, 4, 27, 28));
}

TEST(Ressources, UnknownNamesDrawNothing)
{
    Surface s(30, 30);
    // A name counts only for its own kind of picture, and one that is not found, including an
    // empty name or a file path, is passed over without an error.
    drawPNGRessource(s.C(), QStringLiteral("GANTT"), 0, 0, 30, 30);   // a bitmap, not a PNG
    drawPNGRessource(s.C(), QStringLiteral("/etc/passwd"), 0, 0, 30, 30);
    drawBMPRessource(s.C(), QStringLiteral("INFO"), 0, 0, 0, 0);
    drawPNGRessource(s.C(), QString(), 0, 0, 30, 30, taCenter, taVerticalCenter, 16);
    EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect());
}

// ---- margin lines and glyphs ----

TEST(MarginLine, ArrowSizeGrowsWithThePageUpToFive)
{
    // The size is the extent divided by 100, rounded with halves to even and held between 1 and 5:
    // 150 gives 1.5 and so 2, 250 gives 2.5 and also 2, 350 gives 3.5 and so 4. Small, empty and
    // negative pages still get an arrow of size 1.
    struct {
        int extent;
        int size;
    } cases[] = {{2000, 5}, {500, 5}, {150, 2}, {250, 2}, {350, 4}, {50, 1}, {0, 1}, {-20, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MarginLineArrowSize(TRect(0, 0, c.extent, c.extent / 2)), c.size) << c.extent;
}

TEST(MarginLine, HorizontalLineIsDottedWithArrowsAtBothEnds)
{
    Surface s(180, 120);
    // A style other than the dotted one is set first, so the check after the call proves that it
    // was restored. The pen colour is not restored and stays red.
    s.C().Pen().SetStyle(psDash);
    s.C().Pen().SetMode(pmCopy);
    const TRect page(10, 10, 160, 110); // 150 wide: arrows of size 2
    drawMarginLine(s.C(), clRed, pmCopy, page, 50, true);
    EXPECT_EQ(s.C().Pen().Style(), psDash);
    EXPECT_EQ(s.C().Pen().Mode(), pmCopy);
    EXPECT_EQ(s.C().Pen().Color(), clRed);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("marginh"));
    // The dots run from the page's left edge (pixels 10..12 on, 13..15 off, ...).
    EXPECT_EQ(RowPattern(img, 50, clRed, 13, 31), "...###...###...###");
    // An arrow of size 2 is 3 pixels deep and 2 * 2 + 1 = 5 high, centred on the line at 50, so it
    // covers columns 10 to 12 and rows 48 to 52.
    EXPECT_EQ(InkBounds(img, clWhite, TRect(0, 0, 15, 120)), TRect(10, 48, 13, 53)) << "right-pointing head at the left";
    EXPECT_EQ(InkBounds(img, clWhite, TRect(157, 0, 180, 120)), TRect(157, 48, 160, 53));
    EXPECT_TRUE(PixelIs(img, 12, 50, clRed)) << "tip of the left head";
    EXPECT_TRUE(PixelIs(img, 157, 50, clRed)) << "tip of the right head";
}

TEST(MarginLine, VerticalLineHasArrowsPointingIntoThePage)
{
    Surface s(120, 180);
    const TRect page(10, 10, 110, 160);
    drawMarginLine(s.C(), clBlue, pmCopy, page, 40, false);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("marginv"));
    // The page is 100 wide and 150 high, and the heads have size 2 as on the page 150 wide; they
    // lie across the line at x = 40, from 38 to 42.
    EXPECT_EQ(InkBounds(img, clWhite, TRect(0, 0, 120, 13)), TRect(38, 10, 43, 13));
    EXPECT_EQ(InkBounds(img, clWhite, TRect(0, 157, 120, 180)), TRect(38, 157, 43, 160));
    EXPECT_EQ(InkBounds(img, clWhite, TRect(0, 20, 120, 150)).Left, 40);
}

TEST(MarginLine, ThePenModeIsUsedOnRasterTargets)
{
    Surface s(60, 60, clBlack);
    drawMarginLine(s.C(), RGB(0, 0, 0), pmMergePenNot, TRect(0, 0, 60, 60), 30, true);
    // The dots are 3 on and 3 off from the left edge, so the pixel at 20 belongs to the dot from
    // 18 to 20.
    EXPECT_TRUE(PixelIs(s.Image(), 20, 30, clWhite)) << "pen | not target on black is white";
}

TEST(Glyphs, ArrowDownIsTheDropDownTriangle)
{
    Surface s(20, 20);
    s.C().Brush().SetColor(clRed);
    s.C().Pen().SetColor(clRed);
    drawArrowDown(s.C(), TPoint(3, 5));
    const QImage& img = s.Image();
    // The triangle starts at the given point, is 9 wide at the top and loses one pixel on either
    // side per row, so after 5 rows it ends in the single pixel (7, 9).
    EXPECT_EQ(InkBounds(img, clWhite), TRect(3, 5, 12, 10));
    EXPECT_EQ(RowPattern(img, 5, clRed, 3, 12), "#########");
    EXPECT_TRUE(PixelIs(img, 7, 9, clRed));
    EXPECT_TRUE(PixelIs(img, 3, 6, clWhite));
}

TEST(Glyphs, CollapserShowsMinusOrPlusInAnOutlineBox)
{
    for (bool collapsed : {false, true}) {
        Surface s(20, 20);
        // The yellow brush would show if the box were filled. The call leaves the brush solid, so
        // a clear brush used for the outline does not remain with the caller.
        s.C().Brush().SetColor(clYellow);
        drawCollapser(s.C(), TPoint(2, 3), collapsed);
        EXPECT_EQ(s.C().Brush().Style(), bsSolid);
        const QImage& img = s.Image();
        EXPECT_EQ(InkBounds(img, clWhite), TRect(2, 3, 12, 13));
        EXPECT_EQ(CountPixels(img, clYellow), 0) << "only the outline";
        // Box x 2..11; the minus runs from x + 2 to x + 8, the bar from y + 2 to y + 8.
        EXPECT_EQ(RowPattern(img, 8, clBlack, 2, 12), "#.########");
        // Column 7 is the middle of the box. When collapsed, the bar of the plus covers rows 5 to
        // 11; when expanded, only the minus at row 8 lies between the two outline pixels.
        EXPECT_EQ(ColumnPattern(img, 7, clBlack, 3, 13), collapsed ? "#.########" : "#....#...#");
    }
}

TEST(Glyphs, RotatedTextReadsUpwardsOnAClearBrush)
{
    Surface s(60, 100, clAqua);
    s.C().Brush().SetColor(clYellow);
    const int w = s.C().TextWidth(QStringLiteral("Label"));
    TextOutOriented(s.C(), 20, 80, QStringLiteral("Label"), 90);
    EXPECT_EQ(s.C().Brush().Style(), bsClear);
    EXPECT_EQ(s.C().Font().Orientation(), 0) << "the font comes back unturned";
    const QImage& img = s.Image();
    EXPECT_EQ(CountPixels(img, clYellow), 0);
    const TRect ink = InkBounds(img, clAqua);
    // Text turned by 90 degrees runs upwards from its anchor at y = 80, so its top lies about one
    // text width higher. One pixel of tolerance allows for the edges of the glyphs.
    EXPECT_GE(ink.Top, 80 - w - 1);
    EXPECT_LE(ink.Bottom, 81);
    EXPECT_GT(ink.Height(), ink.Width());
}

// ---- gradients and bars ----

TEST(Gradient, OnePixelRectangleTakesTheStartColour)
{
    // With a single line the distance from first to last is 0, so there is no step to divide the
    // colours by; the start colour has to be used as it is.
    for (bool horizontal : {true, false}) {
        Surface s(5, 5);
        gradientFill(s.C(), TRect(2, 2, 3, 3), clRed, clBlue, horizontal);
        EXPECT_TRUE(PixelIs(s.Image(), 2, 2, clRed));
        EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(2, 2, 3, 3));
    }
}

TEST(Gradient, LinesRunFromStartToEndWithHalvesToEven)
{
    Surface s(20, 20);
    // Eleven rows make ten steps. Row 5 is halfway, so blue is 51 * 5 / 10 = 25.5, and row 1 has
    // 51 / 10 = 5.1. The first and last rows carry the two colours exactly.
    gradientFill(s.C(), TRect(0, 0, 5, 11), RGB(0, 0, 0), RGB(10, 20, 51), false);
    const QImage& img = s.Image();
    EXPECT_TRUE(AreaIs(img, TRect(0, 0, 5, 1), RGB(0, 0, 0)));
    EXPECT_TRUE(AreaIs(img, TRect(0, 10, 5, 11), RGB(10, 20, 51)));
    EXPECT_TRUE(PixelIs(img, 4, 5, RGB(5, 10, 26))) << "25.5 goes to 26";
    EXPECT_TRUE(PixelIs(img, 0, 1, RGB(1, 2, 5))) << "5.1 goes to 5";
    EXPECT_EQ(InkBounds(img, clWhite), TRect(0, 0, 5, 11));
    gradientFill(s.C(), TRect(10, 0, 15, 5), RGB(0, 0, 0), RGB(100, 100, 100), true);
    EXPECT_TRUE(PixelIs(s.Image(), 10, 4, RGB(0, 0, 0)));
    EXPECT_TRUE(PixelIs(s.Image(), 14, 0, RGB(100, 100, 100)));
    // Five columns make four steps, and x = 12 is the second of them: 100 * 2 / 4 = 50.
    EXPECT_TRUE(PixelIs(s.Image(), 12, 2, RGB(50, 50, 50)));
}

TEST(PatternBar, HatchInThePatternColourOverTheSolidBar)
{
    Surface s(20, 20);
    // Colour and style are both different from what the hatch needs, so the checks after the call
    // show that the whole brush comes back.
    s.C().Brush().SetColor(clYellow);
    s.C().Brush().SetStyle(bsCross);
    drawPatternBar(s.C(), TRect(2, 2, 18, 18), bsBDiagonal, clWhite, clRed);
    EXPECT_EQ(s.C().Brush().Color(), clYellow);
    EXPECT_EQ(s.C().Brush().Style(), bsCross);
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("patternbar"));
    const int red = CountPixels(img, clRed);
    EXPECT_GT(red, 150);
    // Red and white must add up to the 16 x 16 = 256 pixels of the bar, so the hatch is drawn
    // without blended pixels, and both colours have to occur.
    EXPECT_EQ(red + CountPixels(img, clWhite, TRect(2, 2, 18, 18)), 256);
    EXPECT_LT(red, 256);
}

TEST(PatternBar, NonHatchStylesDrawOnlyTheBar)
{
    // Solid and clear are no hatches. Blue, the pattern colour, must then not appear at all, and
    // the bar stays in its own colour.
    for (TBrushStyle style : {bsSolid, bsClear}) {
        Surface s(20, 20);
        drawPatternBar(s.C(), TRect(2, 2, 18, 18), style, clBlue, clRed);
        EXPECT_TRUE(AreaIs(s.Image(), TRect(2, 2, 18, 18), clRed));
        EXPECT_EQ(CountPixels(s.Image(), clBlue), 0);
    }
}

TEST(Bar3D, BandsOutlineAndBevelsFollowTheColour)
{
    const TColor c = RGB(100, 118, 135);
    Surface s(50, 30);
    draw3DBar(s.C(), TRect(0, 0, 40, 21), c); // indent = min(8, 21 div 3) = 7
    const QImage& img = s.Image();
    SaveImageOnFailure guard(img, QStringLiteral("bar3d"));
    // The three shades are computed with the same function and offsets as expected of the bar, so
    // the pixel checks hold for the chosen colour without fixed numbers.
    const TColor dark = ColorAdjustLuma(c, -20);
    const TColor light = ColorAdjustLuma(c, 80);
    const TColor side = ColorAdjustLuma(c, -4);
    EXPECT_TRUE(PixelIs(img, 20, 0, dark)) << "outline";
    EXPECT_TRUE(PixelIs(img, 0, 10, dark));
    EXPECT_TRUE(PixelIs(img, 20, 20, dark));
    // With the indent of 7 the upper band covers rows 1 to 6 and the lower one rows 14 to 19. Rows
    // 0 and 20 belong to the outline.
    EXPECT_TRUE(PixelIs(img, 20, 1, light)) << "upper band starts light";
    EXPECT_TRUE(PixelIs(img, 20, 6, c)) << "and ends in the colour at top + indent - 1";
    EXPECT_TRUE(PixelIs(img, 20, 14, c)) << "lower band starts at bottom - indent";
    EXPECT_TRUE(PixelIs(img, 20, 19, dark)) << "and ends dark at bottom - 2";
    EXPECT_TRUE(PixelIs(img, 20, 10, c)) << "the middle keeps the colour";
    EXPECT_TRUE(PixelIs(img, 1, 10, side)) << "left bevel";
    EXPECT_TRUE(PixelIs(img, 8, 10, side)) << "left bevel reaches left + indent + 1";
    EXPECT_TRUE(PixelIs(img, 9, 10, c));
    // The right bevel starts at 40 - 7 - 1 = 32, so column 31 is the last one in the plain colour.
    EXPECT_TRUE(PixelIs(img, 32, 10, side)) << "right bevel reaches right - indent - 1";
    EXPECT_TRUE(PixelIs(img, 31, 10, c));
    EXPECT_EQ(InkBounds(img, clWhite), TRect(0, 0, 40, 21));
}

TEST(Bar3D, IndentIsAtMostEightAndAThirdOfTheHeight)
{
    const TColor c = RGB(200, 60, 60);
    {
        Surface s(50, 50);
        // A third of 45 would be 15, so the limit of 8 applies. The band reaches the bar colour in
        // row 7 and is still lighter in row 6.
        draw3DBar(s.C(), TRect(0, 0, 40, 45), c); // indent 8: band rows 1..7
        EXPECT_TRUE(PixelIs(s.Image(), 20, 7, c));
        EXPECT_FALSE(PixelIs(s.Image(), 20, 6, c));
        EXPECT_TRUE(PixelIs(s.Image(), 20, 8, c));
    }
    {
        Surface s(50, 50);
        // 2 div 3 is 0, so there is no room for bands or bevels; the call must still draw within
        // the two rows.
        draw3DBar(s.C(), TRect(0, 0, 40, 2), c); // indent 0: outline only
        EXPECT_EQ(InkBounds(s.Image(), clWhite), TRect(0, 0, 40, 2));
    }
}
