// The print legend drawer: cell frames and colours, pictures, word-wrapped and aligned texts,
// borders, and the designer aids. Pixels are asserted on an offscreen image; a failing test writes
// its image as PNG.

#include "print/gantt20legendedrawer.h"

#include "legendtestsupport.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"
#include "platform/rounding.h"

#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const TColor kYellow = clYellow;
const TColor kAqua = clAqua;
// clLime is the full-intensity green; the darker clGreen is a different colour.
const TColor kGreen = clLime;

// ---- word wrap ----

/// Widths of a fixed table: 'i' 3, 'W' 13, blank 4, line breaks 0, everything else 5 pixels.
int FixedWidth(QStringView text)
{
    // The width of a text is the plain sum of its characters, without kerning, so appending a
    // character can't make a text narrower and expected widths can be added up by hand: "Wi " is
    // 13 + 3 + 4 = 20.
    int width = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('i'))
            width += 3;
        else if (c == QLatin1Char('W'))
            width += 13;
        else if (c == QLatin1Char(' '))
            width += 4;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            width += 0;
        else
            width += 5;
    }
    return width;
}

/// The word wrap exactly as the character loop of the legend's design states it, line breaks
/// being CR LF: the reference the fast one must match.
QStringList ReferenceWrap(QString s, int width)
{
    QStringList lines;
    // Each CR at the head of the remaining text becomes a line holding one blank, and two
    // characters go, so every CR must be followed by its LF; after a lone CR the next letter would
    // be lost.
    auto dropBreaks = [&] {
        while (s.startsWith(QLatin1Char('\r'))) {
            lines.append(QStringLiteral(" "));
            s.remove(0, 2);
        }
    };
    // A break before the first text gives a blank line as well: "\r\nx" becomes " ", "x".
    dropBreaks();
    while (!s.isEmpty()) {
        // The first character is taken whatever its width, so each pass has something to emit.
        QString line = s.left(1);
        int k = 1; // characters in line (1-based positions 1..k)
        // Position of the last blank that has another character after it in the line; 0 means
        // there is no place to break.
        int lastBlank = 0;
        // The width is tested before the next character is added, so a line that doesn't fit ends
        // with exactly one character too many. The branches below rely on that.
        while (k + 1 <= s.size() && s[k] != QLatin1Char('\r') && FixedWidth(line) < width) {
            // s[k - 1] is the character added last. It is looked at only when another one follows,
            // so a blank that itself fills the line is no break: "abc de" at 19 stops on the blank
            // (15 + 4) with lastBlank still 0 and gives "abc", " de".
            if (s[k - 1] == QLatin1Char(' '))
                lastBlank = k;
            line += s[k];
            ++k;
        }
        if (FixedWidth(line) < width || k == 1) {
            // The whole line is taken, together with the one break that ends it. A single
            // character lands here even when it is too wide ("W" at width 10); the next branch
            // would remove nothing for k == 1 and the loop would not end.
            s.remove(0, k);
            if (s.startsWith(QLatin1Char('\r')))
                s.remove(0, 2);
        } else if (lastBlank == 0) {
            // No blank to break at: the character that overflowed goes to the next line.
            // "abcdefgh" at 17 reaches 20 with the d, so "abc" is emitted and "defgh" remains.
            line.chop(1);
            s.remove(0, k - 1);
        } else {
            // "ab cd" at 20 is read up to the d (24) with lastBlank 3, which gives "ab " and
            // leaves "cd".
            line = line.left(lastBlank);
            s.remove(0, lastBlank);
        }
        lines.append(line);
        // Only a line that ended at a break can leave another CR at the head here. In "a\r\n\r\nb"
        // the first break ends the line "a" and the second becomes the line " ".
        dropBreaks();
    }
    return lines;
}

// The code under test with the fixed width table, so the results don't depend on installed fonts.
QStringList Wrap(const QString& text, int width)
{
    return BreakLegendText(text, width, FixedWidth);
}

// One text with the lines expected from it. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique in its list.
struct WrapCase {
    const char* name;
    const char* text;
    int width;
    QStringList lines;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrapCase. Without it a failure would print the bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// The instantiated cases run in the suite Legend/LegendWordWrap, which is why the plain TESTs
// below can use the name LegendWordWrap without this fixture.
class LegendWordWrap : public ::testing::TestWithParam<WrapCase> {};

} // namespace

// The lines are compared exactly, including the blank kept at a line's end and the " " that stands
// for an empty line.
TEST_P(LegendWordWrap, BreaksAsTheLegendDoes)
{
    const WrapCase& c = GetParam();
    EXPECT_EQ(Wrap(QString::fromUtf8(c.text), c.width), c.lines);
}

// "ab cd" is 5+5+4+5+5 = 24 wide: with 20 the line breaks after the blank, which stays on it.
INSTANTIATE_TEST_SUITE_P(
    Legend, LegendWordWrap,
    ::testing::Values(WrapCase{"Empty", "", 50, {}},
                      WrapCase{"Fits", "ab cd", 25, {"ab cd"}},
                      WrapCase{"ExactWidthDoesNotFit", "abc", 15, {"ab", "c"}},
                      WrapCase{"AfterTheBlank", "ab cd", 20, {"ab ", "cd"}},
                      WrapCase{"LongWordBetweenCharacters", "abcdefgh", 17, {"abc", "def", "gh"}},
                      WrapCase{"EmptyLineBetweenBreaks", "a\r\n\r\nb", 50, {"a", " ", "b"}},
                      WrapCase{"LeadingBreak", "\r\nx", 50, {" ", "x"}},
                      WrapCase{"TrailingBreak", "a\r\n", 50, {"a"}},
                      WrapCase{"TwoTrailingBreaks", "a\r\n\r\n", 50, {"a", " "}},
                      WrapCase{"LoneLineFeeds", "a\nb\rc", 50, {"a", "b", "c"}},
                      WrapCase{"ZeroWidth", "abc", 0, {"a", "b", "c"}},
                      WrapCase{"WideFirstCharacter", "Wa", 10, {"W", "a"}},
                      WrapCase{"BlankThatOverflowsIsNoBreak", "abc de", 19, {"abc", " de"}},
                      WrapCase{"LeadingBlanksStay", "  ab", 50, {"  ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LegendWordWrap, MatchesTheCharacterLoopOnRandomTexts)
{
    // The fixed seed yields the same texts in every run, so a failing round can be repeated.
    QRandomGenerator random(4711);
    // The single blank is listed twice to be drawn more often. CR and LF occur only as a pair,
    // because the reference removes two characters per CR.
    const char* pieces[] = {"a", "i", "W", " ", " ", "\r\n", "ab", "  "};
    // With -5 and 0 no character fits and each gets its own line. A text has at most 39 pieces of
    // at most 13 pixels, 507 in all, so at 1000 only the line breaks split it.
    const int widths[] = {-5, 0, 1, 4, 9, 13, 20, 37, 80, 1000};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int count = static_cast<int>(random.bounded(40));
        for (int i = 0; i < count; ++i)
            text += QString::fromLatin1(pieces[random.bounded(8)]);
        const int width = widths[random.bounded(10)];
        ASSERT_EQ(Wrap(text, width), ReferenceWrap(text, width))
            << "text \"" << text.toStdString() << "\" width " << width;
    }
}

TEST(LegendWordWrap, CostGrowsWithTheTextNotWithItsSquare)
{
    // The cost is the number of characters handed to the measuring function, not time, so the
    // result doesn't depend on the machine. The limit is given per character of the text.
    struct Case {
        const char* name;
        QString text;
        int width;
        qint64 maxMeasuredPerCharacter;
    };
    // Measuring every prefix of a single line this long would take about n * n / 2 =
    // 20,000,000,000 characters, far beyond any of the limits below.
    const int n = 200000;
    QString words;
    while (words.size() < n)
        words += QStringLiteral("Bauabschnitt 12 ");
    QString shortThenLong; // a short word and a word that fills the rest of the line, again and again
    while (shortThenLong.size() < n)
        shortThenLong += QStringLiteral("x ") + QString(60, QLatin1Char('y')) + QLatin1Char(' ');
    // The first text is 1,000,000 pixels wide and stays on one line. In the narrow cell 39 letters
    // (195 pixels) fit below 200. The words come to 76 pixels per 16 characters, so a line of 5000
    // holds about 1000 characters. In the last text the word of 60 y's is 300 pixels wide, more
    // than the 250 of the cell, so a line overflows inside the word and falls back to the blank
    // before it, leaving those letters to the next line.
    const Case cases[] = {
        {"OneLongLine", QString(n, QLatin1Char('a')), 1000000000, 4},
        {"OneLongWordInANarrowCell", QString(n, QLatin1Char('a')), 200, 40},
        {"WordsInAWideCell", words, 5000, 40},
        {"ShortThenLongWords", shortThenLong, 250, 40},
    };
    for (const Case& c : cases) {
        qint64 measured = 0;
        // Every piece counts with its full length, so measuring the same characters again adds to
        // the cost.
        const QStringList lines = BreakLegendText(c.text, c.width, [&](QStringView piece) {
            measured += piece.size();
            return FixedWidth(piece);
        });
        // A wrap that returned nothing without measuring would meet the limit below.
        EXPECT_FALSE(lines.isEmpty()) << c.name;
        EXPECT_LE(measured, c.maxMeasuredPerCharacter * c.text.size())
            << c.name << ": " << measured << " characters measured for " << c.text.size();
    }
}

// ---- painting ----

namespace {

// Holds a 300 x 200 white image and a legend whose drawing area is just as large. The tests set up
// the legend, call Draw and then read pixels. Cell rectangles from the legend have to be shifted
// by (10, 1), the left and top offsets, to become image coordinates.
class LegendPaint : public ::testing::Test {
protected:
    LegendPaint()
        : image(NewImage(300, 200, clWhite))
        , guard(image, QStringLiteral("legend"))
    {
        // Not zero, so that a drawer which ignored the offset would miss the expected positions.
        legend.LeftOffset = 10;
        legend.DrawWidth = 300;
        legend.DrawHeight = 200;
    }

    // Canvas and drawer end with this call, before a test reads the image. Tests that keep a
    // canvas of their own call ReleaseHandle first.
    void Draw()
    {
        TCanvas canvas(&image);
        TLegendDrawer drawer(&canvas, &legend, legend.DefaultSettings);
        drawer.DrawLegende();
    }

    /// A canvas with the cell's font, to compute expected positions.
    static TCanvas& Measure(const TLegendCell& cell)
    {
        // One canvas serves all calls, so a reference obtained earlier measures with the font of
        // the cell passed last.
        static TCanvas canvas;
        canvas.Font().Assign(cell.Font);
        return canvas;
    }

    TLegendHandler legend;
    QImage image;
    // Declared after the image, so it is destroyed first, while the image still exists.
    SaveImageOnFailure guard;
};

} // namespace

TEST_F(LegendPaint, TheLegendFrameSurroundsEveryCell)
{
    // The counts are given as highest indices: 0 and 1 mean one row of two cells, each 40 high and
    // 60 wide.
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 40, 60);
    legend.Legende.BorderWidth = 2;
    legend.Legende.BorderColor = clBlack;
    CellOf(legend, 0, 0).Color = kYellow;
    CellOf(legend, 0, 1).Color = kAqua;
    Draw();
    // Cell 0 lies at x 10 (left offset) and y 1 (top offset); its frame starts one row above it.
    EXPECT_EQ(RowPattern(image, 20, clBlack, 8, 133),
              std::string("..##") + std::string(57, '.') + "###" + std::string(57, '.') + "##..");
    // From y 0: frame in rows 0 and 1, 37 rows of cell colour, frame in rows 39 and 40.
    EXPECT_EQ(ColumnPattern(image, 40, clBlack, 0, 43), std::string("##") + std::string(37, '.') + "##..");
    // The right and bottom edges of a TRect are exclusive, so this is exactly the area between the
    // frame lines.
    EXPECT_TRUE(AreaIs(image, TRect(12, 2, 69, 39), kYellow));
    EXPECT_TRUE(AreaIs(image, TRect(72, 2, 129, 39), kAqua));
    EXPECT_TRUE(AreaIs(image, TRect(131, 0, 300, 200), clWhite));
}

TEST_F(LegendPaint, WithoutAFrameWidthNoFrameShows)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 40, 60);
    legend.Legende.BorderColor = clBlack;
    CellOf(legend, 0, 0).Color = kYellow;
    CellOf(legend, 0, 1).Color = kAqua;
    Draw();
    // The colour is set but the width is left at its default of 0, and that alone keeps the frame
    // away.
    EXPECT_EQ(CountPixels(image, clBlack), 0);
    // A 60 x 40 cell fills 61 x 41 pixels. Column 70 belongs to both fills and shows the colour of
    // cell 1, which is painted later.
    EXPECT_TRUE(AreaIs(image, TRect(10, 0, 70, 41), kYellow));
    EXPECT_TRUE(AreaIs(image, TRect(70, 0, 131, 41), kAqua));
    EXPECT_EQ(InkBounds(image, clWhite), TRect(10, 0, 131, 41));
}

TEST_F(LegendPaint, RowsFollowTheirAlignment)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 2, 0, 20, 50);
    legend.Legende.LegendRow[1].Alignment = TRowAlignment::raRight;
    legend.Legende.LegendRow[2].Alignment = TRowAlignment::raCenter;
    for (int r = 0; r < 3; ++r)
        CellOf(legend, r, 0).Color = kAqua;
    // The strips searched below leave out rows 20 and 40, where the fills of neighbouring legend
    // rows overlap; otherwise the bounds of two rows would mix.
    Draw();
    // Right: 300 - 10 - 1 - 50 = 239 (+10); centre: (300 - 10 - 50 - 1) / 2 = 119.5, even 120 (+10).
    EXPECT_EQ(InkBounds(image, clWhite, TRect(0, 0, 300, 20)), TRect(10, 0, 61, 20));
    EXPECT_EQ(InkBounds(image, clWhite, TRect(0, 22, 300, 40)), TRect(249, 22, 300, 40));
    EXPECT_EQ(InkBounds(image, clWhite, TRect(0, 42, 300, 60)), TRect(130, 42, 181, 60));
}

namespace {

struct AlignCase {
    const char* name;
    TCellHorzAlignment horz;
    TCellVertAlignment vert;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

// LegendPaint already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LegendTextAlignment : public LegendPaint, public ::testing::WithParamInterface<AlignCase> {};

} // namespace

// A green picture under the text shows each line's rectangle: the line paints its rectangle in the
// cell colour before its text.
TEST_P(LegendTextAlignment, PlacesTheLineInTheCell)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, 0, 62, 120);
    legend.Legende.BorderWidth = 1;
    TLegendCell& cell = CellOf(legend, 0, 0);
    cell.Color = kYellow;
    cell.Text = QStringLiteral("Ab");
    cell.HorzAlignment = GetParam().horz;
    cell.VertAlignment = GetParam().vert;
    legend.AddBitmapToCell(0, 0, SolidBitmap(4, 4, kGreen));
    Draw();

    const TRect r = legend.GetCellRect(0, 0).Offsetted(10, 1);
    // The frame of width 1 leaves 118 x 60 pixels. This is an ASSERT because all positions below
    // are computed from r.
    ASSERT_EQ(r, TRect(11, 2, 129, 62));
    TCanvas& measure = Measure(cell);
    const int h = measure.TextHeight(QStringLiteral("A"));
    const int w = measure.TextWidth(QStringLiteral("Ab"));
    // The expected left edge of the line. For a text 18 pixels wide the centre case gives 11 +
    // (118 - 18) / 2 = 61.
    const int x = GetParam().horz == TCellHorzAlignment::chaLeft     ? r.Left
                  : GetParam().horz == TCellHorzAlignment::chaCenter ? r.Left + static_cast<int>(Round((r.Width() - w) / 2.0))
                                                                     : r.Right - w;
    const int y = GetParam().vert == TCellVertAlignment::cvaTop      ? r.Top
                  : GetParam().vert == TCellVertAlignment::cvaCenter ? r.Top + static_cast<int>(Round((r.Height() - h) / 2.0))
                                                                     : r.Bottom - h;
    // Everything that isn't green is the line's rectangle. It starts at the text but runs to the
    // right edge of the cell in all three alignments, so only its left edge depends on the text's
    // width.
    EXPECT_EQ(InkBounds(image, kGreen, r), TRect(x, y, r.Right, y + h));
    // The bounds above would also be met by the filled rectangle without any text in it.
    EXPECT_GT(CountPixels(image, clBlack, TRect(x, y, r.Right, y + h)), 0) << "the text itself";
    // One pixel outside the line's rectangle: left of it where there is room, otherwise in the
    // last column, and in the top or bottom row, whichever the line doesn't touch. It must still
    // show the picture.
    EXPECT_TRUE(PixelIs(image, x - 1 >= r.Left ? x - 1 : r.Right - 1, y == r.Top ? r.Bottom - 1 : r.Top, kGreen));
}

// All nine combinations of the three horizontal and three vertical alignments.
INSTANTIATE_TEST_SUITE_P(Legend, LegendTextAlignment,
                         ::testing::Values(AlignCase{"LeftTop", TCellHorzAlignment::chaLeft, TCellVertAlignment::cvaTop},
                                           AlignCase{"LeftCenter", TCellHorzAlignment::chaLeft, TCellVertAlignment::cvaCenter},
                                           AlignCase{"LeftBottom", TCellHorzAlignment::chaLeft, TCellVertAlignment::cvaBottom},
                                           AlignCase{"CenterTop", TCellHorzAlignment::chaCenter, TCellVertAlignment::cvaTop},
                                           AlignCase{"CenterCenter", TCellHorzAlignment::chaCenter, TCellVertAlignment::cvaCenter},
                                           AlignCase{"CenterBottom", TCellHorzAlignment::chaCenter, TCellVertAlignment::cvaBottom},
                                           AlignCase{"RightTop", TCellHorzAlignment::chaRight, TCellVertAlignment::cvaTop},
                                           AlignCase{"RightCenter", TCellHorzAlignment::chaRight, TCellVertAlignment::cvaCenter},
                                           AlignCase{"RightBottom", TCellHorzAlignment::chaRight, TCellVertAlignment::cvaBottom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegendPaint, ThreeCentredLinesInARowForFiveStartOneLineDown)
{
    // The height of 10 is provisional; it is replaced once the text height is known.
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, 0, 10, 150);
    TLegendCell& cell = CellOf(legend, 0, 0);
    const int h = Measure(cell).TextHeight(QStringLiteral("A"));
    // The frame takes 2 pixels, which leaves exactly five text heights. Three lines then have 2 *
    // h spare, one h above and one below: with h = 17 the inner height is 85, the text 51, and 17
    // remain on top.
    legend.Legende.LegendRow[0].Height = 5 * h + 2;
    legend.Legende.BorderWidth = 1;
    cell.Color = kYellow;
    cell.Text = QStringLiteral("A\r\nBBBB\r\nC");
    cell.HorzAlignment = TCellHorzAlignment::chaCenter;
    cell.VertAlignment = TCellVertAlignment::cvaCenter;
    legend.AddBitmapToCell(0, 0, SolidBitmap(4, 4, kGreen));
    Draw();

    // Draw stores the wrapped lines in the cell; the loop below reads them from there.
    ASSERT_EQ(cell.Lines.Lines(), (QStringList{QStringLiteral("A"), QStringLiteral("BBBB"), QStringLiteral("C")}));
    const TRect r = legend.GetCellRect(0, 0).Offsetted(10, 1);
    EXPECT_EQ(InkBounds(image, kGreen, r).Top, r.Top + h);
    EXPECT_EQ(InkBounds(image, kGreen, r).Bottom, r.Top + 4 * h);
    for (int k = 0; k < 3; ++k) {
        const int w = Measure(cell).TextWidth(cell.Lines[k]);
        // The middle pixel row of line k. A strip one pixel high can't touch the neighbouring
        // lines, so its bounds belong to this line alone.
        const int y = r.Top + (k + 1) * h + h / 2;
        const TRect line = InkBounds(image, kGreen, TRect(r.Left, y, r.Right, y + 1));
        // Each line is centred by its own width, not by that of the widest line.
        EXPECT_EQ(line.Left, r.Left + static_cast<int>(Round((r.Width() - w) / 2.0))) << "line " << k;
        EXPECT_EQ(line.Right, r.Right) << "line " << k;
    }
}

TEST_F(LegendPaint, LongTextsWrapInsideTheCell)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 120, 60);
    TLegendCell& words = CellOf(legend, 0, 0);
    TLegendCell& longWord = CellOf(legend, 0, 1);
    words.HorzAlignment = longWord.HorzAlignment = TCellHorzAlignment::chaLeft;
    words.VertAlignment = longWord.VertAlignment = TCellVertAlignment::cvaTop;
    TCanvas& measure = Measure(words);
    // Each word fits, both together do not.
    words.Width = measure.TextWidth(QStringLiteral("Woche 1")) + 1;
    words.Text = QStringLiteral("Woche Woche");
    longWord.Text = QStringLiteral("Vorgangsverknüpfung");
    // Exactly the width of the first seven letters. A line has to stay below the cell's width, so
    // not even those seven fit on one line.
    longWord.Width = measure.TextWidth(QStringLiteral("Vorgang"));
    Draw();

    EXPECT_EQ(words.Lines.Lines(), (QStringList{QStringLiteral("Woche "), QStringLiteral("Woche")}));
    ASSERT_GE(longWord.Lines.Count(), 3);
    EXPECT_EQ(longWord.Lines.Lines().join(QString()), longWord.Text) << "broken between characters, nothing lost";
    for (const QString& line : longWord.Lines.Lines())
        EXPECT_LT(measure.TextWidth(line), longWord.Width) << line.toStdString();
    // The second line of the first cell is drawn one text height below the first.
    const int h = measure.TextHeight(QStringLiteral("A"));
    const TRect first = legend.GetCellRect(0, 0).Offsetted(10, 1);
    EXPECT_GT(CountPixels(image, clBlack, TRect(first.Left, first.Top + h, first.Right, first.Top + 2 * h)), 0);
    // Together with the check above this shows that there are exactly two lines: there is text in
    // the second height and none below it. No frame can disturb the count, since the border width
    // is 0.
    EXPECT_EQ(CountPixels(image, clBlack, TRect(first.Left, first.Top + 2 * h, first.Right, first.Bottom)), 0);
}

TEST_F(LegendPaint, PicturesAreStretchedOverTheCellOnlyWhenUsed)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 40, 60);
    legend.Legende.BorderWidth = 1;
    // The picture's size doesn't divide the cell's evenly, so a picture that is only tiled or
    // centred would not fill the area.
    legend.AddBitmapToCell(0, 0, SolidBitmap(3, 2, kGreen));
    legend.AddBitmapToCell(0, 1, SolidBitmap(3, 2, kGreen));
    // Adding a picture also switches its use on, as cell 0 shows; here it is switched off again
    // while the picture stays in the cell.
    CellOf(legend, 0, 1).UseImage = false;
    Draw();
    const TRect used = legend.GetCellRect(0, 0).Offsetted(10, 1);
    EXPECT_TRUE(AreaIs(image, used, kGreen));
    // The pixel beside the inner rectangle belongs to the frame, which the picture must not cover.
    EXPECT_FALSE(PixelIs(image, used.Left - 1, used.Top, kGreen));
    EXPECT_TRUE(AreaLacks(image, legend.GetCellRect(0, 1).Offsetted(10, 1), kGreen));
}

TEST_F(LegendPaint, BordersFrameTheShrunkCellRectangles)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 2, 2, 30, 50);
    legend.Legende.BorderWidth = 2;
    // The arguments are start row, start cell, end row, end cell, colour and width.
    legend.CreateNewBorder(0, 0, 1, 1, clRed, 1);
    legend.CreateNewBorder(-1, 0, 2, 2, clRed, 1); // disabled
    legend.CreateNewBorder(0, 0, 7, 2, clRed, 1);  // no such end row
    legend.CreateNewBorder(2, 2, 2, 2, clBlue, 3);
    // Borders keep the order of their creation and undrawable ones stay in the list, so the blue
    // border has the index 3.
    legend.Borders[3].Focused = true;
    Draw();

    const TRect s = legend.GetCellRect(0, 0).Offsetted(10, 1);
    const TRect e = legend.GetCellRect(1, 1).Offsetted(10, 1);
    ASSERT_EQ(s, TRect(12, 3, 58, 29));
    ASSERT_EQ(e, TRect(62, 33, 108, 59));
    // The frame runs from the inner corner of the first cell to that of the last one: x 12 to 108
    // and y 3 to 59, so 96 x 56 pixels.
    const TRect frame(s.Left, s.Top, e.Right, e.Bottom);
    EXPECT_EQ(InkBounds(image, clRed == 0 ? clWhite : clWhite, frame).IsEmpty(), false);
    // Counted over the whole image: 2 * 96 + 2 * 54 = 300 pixels, the corners once. A pixel drawn
    // by the disabled border or by the one without an end row would raise the number.
    EXPECT_EQ(PixelsOf(image, clRed).size(), static_cast<size_t>(2 * frame.Width() + 2 * (frame.Height() - 2)));
    // One pixel more on both sides shows that the line ends at the corners.
    EXPECT_EQ(RowPattern(image, frame.Top, clRed, frame.Left - 1, frame.Right + 1),
              "." + std::string(frame.Width(), '#') + ".");
    EXPECT_EQ(ColumnPattern(image, frame.Right - 1, clRed, frame.Top - 1, frame.Bottom + 1),
              "." + std::string(frame.Height(), '#') + ".");

    // The focused border is hatched in silver inside its frame.
    const TRect focused = legend.GetCellRect(2, 2).Offsetted(10, 1);
    EXPECT_GT(CountPixels(image, clSilver, focused.Inflated(-2, -2)), 0);
    EXPECT_GT(CountPixels(image, clBlue, focused), 0);
}

// ---- designer aids ----

TEST_F(LegendPaint, RulersHaveTicksAndNumbers)
{
    TCanvas canvas(&image);
    TLegendDrawer drawer(&canvas, &legend, legend.DefaultSettings);
    drawer.DrawRulers(300, 200);
    // Ends the drawing on the image before its pixels are read, since this canvas lives until the
    // end of the test.
    canvas.ReleaseHandle();
    const TColor ruler = legend.DefaultSettings.RulerColor;
    // A tick is five pixels long, starting at the image edge. The number 20 stands at x 40, so the
    // upper ruler counts from x 20 and this tick marks 5.
    EXPECT_EQ(ColumnPattern(image, 25, clBlack, 0, 6), "#####.");
    EXPECT_EQ(RowPattern(image, 105, clBlack, 0, 6), "#####.");
    // Between the ticks the band shows its own colour.
    EXPECT_TRUE(PixelIs(image, 27, 2, ruler));
    EXPECT_TRUE(PixelIs(image, 2, 107, ruler));
    EXPECT_TRUE(PixelIs(image, 150, 25, clWhite)) << "the top band is 20 pixels high";
    EXPECT_GT(CountPixels(image, clBlack, TRect(40, 6, 52, 19)), 0) << "the number 20 at x 40";
}

TEST_F(LegendPaint, FocusMarksTheRowTheCellAndTheMarkedCells)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 1, 1, 40, 60);
    legend.FocusRow(1);
    // Takes no row: the cell belongs to the row focused just before, so the order of the two calls
    // matters.
    legend.FocusCell(1);
    CellOf(legend, 0, 0).Marked = true;
    TCanvas canvas(&image);
    TLegendDrawer drawer(&canvas, &legend, legend.DefaultSettings);
    // The legend itself isn't drawn, so everything on the white image comes from the focus marks.
    drawer.DrawLegendFocus();
    canvas.ReleaseHandle();

    const TColor focus = legend.DefaultSettings.FocusedRowColor;
    // The top offset of 1 plus the height of row 0.
    const int top = 1 + 40;
    EXPECT_TRUE(PixelIs(image, 10 + 14, top + 14, focus)) << "the row number box";
    const TRect cell = legend.GetCellRect(1, 1).Offsetted(10, 1);
    // The bands run across the drawing width; the focused cell's hatch lies over them.
    for (const TRect& band : {TRect(10 + 15, top, cell.Left, top + 3), TRect(cell.Right, top, 300, top + 3),
                              TRect(10, top + 37, cell.Left, top + 40), TRect(cell.Right, top + 37, 300, top + 40)})
        EXPECT_TRUE(AreaIs(image, band, focus)) << band;
    EXPECT_TRUE(AreaIs(image, TRect(cell.Left, 1, cell.Left + 1, top), focus)) << "the line at the left edge";
    EXPECT_TRUE(AreaIs(image, TRect(cell.Right, top + 40, cell.Right + 1, 200), focus));
    EXPECT_GT(CountPixels(image, clSilver, TRect(cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Top + 4)), 0);
    EXPECT_TRUE(AreaLacks(image, cell.Inflated(-4, -4), clSilver)) << "the hatch is a frame";
    const TRect marked = legend.GetCellRect(0, 0).Offsetted(10, 1);
    // A marked cell is hatched even though it lies outside the focused row; its neighbour, neither
    // marked nor focused, must stay without silver.
    EXPECT_GT(CountPixels(image, clSilver, TRect(marked.Left + 2, marked.Top + 2, marked.Left + 4, marked.Bottom - 2)), 0);
    EXPECT_TRUE(AreaLacks(image, legend.GetCellRect(0, 1).Offsetted(10, 1), clSilver));
}

TEST_F(LegendPaint, DragLinesPutBackThePixelsTheyCovered)
{
    legend.CreateNewLegend(TRowAlignment::raLeft, 1, 2, 40, 60);
    CellOf(legend, 0, 1).Color = kAqua;
    Draw();
    // A deep copy that later painting can't change.
    const QImage before = image.copy();
    {
        TCanvas canvas(&image);
        TLegendDrawer drawer(&canvas, &legend, legend.DefaultSettings);
        // Restoring before anything was saved must leave the image as it is; the final comparison
        // covers this too.
        drawer.SetHorzDragger(); // nothing saved yet
        // Saves row 20 and then column 100. Both are saved before anything is drawn, so the pixel
        // where they cross is held unchanged by both and the order of restoring doesn't matter.
        drawer.GetHorzDragger(20);
        drawer.GetVertDragger(100);
        EXPECT_EQ(drawer.HorzDragger.Line.size(), 300u);
        EXPECT_EQ(drawer.VertDragger.Line.size(), 200u);
        canvas.Pen().SetColor(clRed);
        canvas.MoveTo(0, 20);
        canvas.LineTo(300, 20);
        canvas.MoveTo(100, 0);
        canvas.LineTo(100, 200);
        drawer.SetHorzDragger();
        drawer.SetVertDragger();
    }
    EXPECT_EQ(image, before);
}

TEST(LegendScale, WithoutTextsTheRatioIsFixed)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 0, 40, 100);
    // Scaling changes only the legend's values, so the drawer needs no canvas here.
    TLegendDrawer drawer(nullptr, &h, h.DefaultSettings);
    // Up by the factor 1.1: 100 becomes 110 and 40 becomes 44. The font grows by one point, from
    // 11 to 12.
    drawer.ScaleUp();
    EXPECT_EQ(CellOf(h, 0, 0).Width, 110);
    EXPECT_EQ(h.Legende.LegendRow[0].Height, 44);
    EXPECT_EQ(CellOf(h, 0, 0).Font.Size(), 12);
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 40, 100);
    CellOf(h, 0, 1).Font.SetSize(3);
    // Down by the factor 0.8: 100 becomes 80 and 40 becomes 32. The drawer points to the same
    // handler and works on the legend created anew above.
    drawer.ScaleDown();
    EXPECT_EQ(CellOf(h, 0, 0).Width, 80);
    EXPECT_EQ(h.Legende.LegendRow[0].Height, 32);
    EXPECT_EQ(CellOf(h, 0, 0).Font.Size(), 10);
    EXPECT_EQ(CellOf(h, 0, 1).Font.Size(), 3) << "3 points or less stay";
}

TEST(LegendScale, TheWidestTextSetsTheRatio)
{
    TLegendHandler h;
    h.CreateNewLegend(TRowAlignment::raLeft, 0, 1, 40, 100);
    CellOf(h, 0, 0).Text = QStringLiteral("Meilenstein");
    CellOf(h, 0, 1).Text = QStringLiteral("ii");
    CellOf(h, 0, 1).Font.SetSize(20);
    double largest = 0;
    for (int c = 0; c < 2; ++c) {
        TCanvas measure;
        measure.Font().Assign(CellOf(h, 0, c).Font);
        const int before = measure.TextWidth(CellOf(h, 0, c).Text);
        measure.Font().SetSize(CellOf(h, 0, c).Font.Size() + 1);
        // A text's ratio is its width at one point more divided by its present width, and the
        // largest ratio counts, not the longest text. If a text grew from 60 to 66 pixels, the
        // ratio would be 1.1 and a cell of 100 would become 110.
        largest = std::max(largest, static_cast<double>(measure.TextWidth(CellOf(h, 0, c).Text)) / before);
    }
    TLegendDrawer drawer(nullptr, &h, h.DefaultSettings);
    drawer.ScaleUp();
    // One ratio serves the whole legend, row heights included, while each font simply grows by one
    // point.
    EXPECT_EQ(CellOf(h, 0, 0).Width, Round(100 * largest));
    EXPECT_EQ(h.Legende.LegendRow[0].Height, Round(40 * largest));
    EXPECT_EQ(CellOf(h, 0, 1).Font.Size(), 21);
}

TEST(LegendDrawer, PrepareSetsThePointerState)
{
    TLegendHandler h;
    TLegendDrawer drawer(nullptr, &h, h.DefaultSettings);
    // These are the values set by the constructor, before Prepare has run.
    EXPECT_EQ(drawer.HorzDragger.Y, -1);
    EXPECT_EQ(drawer.BorderDragger.StartRow, -1);
    EXPECT_EQ(drawer.BorderDragger.EndCell, -1);
    EXPECT_FALSE(drawer.CurrentlyDragging);
    EXPECT_EQ(drawer.DragStartX, -1);
    EXPECT_EQ(drawer.DragStartY, -1);
    drawer.Prepare();
    EXPECT_EQ(drawer.pointedRow, 1);
    EXPECT_EQ(drawer.pointedCell, 1);
    EXPECT_EQ(drawer.pointedCellRow, -1);
    drawer.DrawLegende(); // no canvas: nothing happens
    drawer.WordWrapText(5, 5);
}
