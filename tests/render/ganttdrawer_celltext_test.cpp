// Cell text drawing and measuring: placement by margins and alignments, the inline markup,
// pictures in cells, font shrinking and the measures of best fit.

#include "ganttdrawertestsupport.h"

#include "foundation/ganttdrawutils.h"
#include "model/ganttcelleditors.h"
#include "platform/bitmap.h"
#include "platform/imagelist.h"

namespace vantrel::test {
namespace {

constexpr TColor kInk = RGB(0, 0, 200);
constexpr TColor kCellBrush = RGB(250, 200, 0);

struct CellText : DrawerChart {
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);

    void SetUp() override
    {
        DrawerChart::SetUp();
        UseDrawerTestFont(canvas->Font());
        canvas->Font().SetColor(kInk);
    }

    // Call after the last drawing and before the first pixel check, since the canvas holds the
    // image until its handle is released. The canvas can still measure text afterwards, and the
    // colour code test does so.
    const QImage& Done()
    {
        canvas->ReleaseHandle();
        return image;
    }

    /// A second canvas of the same size with the same font, for an expected picture.
    struct Reference {
        // Declared before the canvas, which takes its address. Members are initialised in
        // declaration order, so swapping the two would hand the canvas an image that does not
        // exist yet.
        QImage image = NewImage(600, 300, clWhite);
        TCanvas canvas{&image};
        Reference()
        {
            UseDrawerTestFont(canvas.Font());
            canvas.Font().SetColor(kInk);
            // With a clear brush TextOut paints only the glyphs. A filled character cell behind
            // them would spoil a pixel-by-pixel comparison.
            canvas.Brush().SetStyle(bsClear);
        }
        const QImage& Done()
        {
            canvas.ReleaseHandle();
            return image;
        }
    };
};

// ---- placement ----

struct PlaceCase {
    const char* name;
    TCellHorzAlign horz;
    TCellVerticalAlign vert;
};

class CellTextPlacement : public CellText, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CellTextPlacement, OneTextSitsByTheMarginsInsideTheShrunkCell)
{
    const PlaceCase& c = GetParam();
    // 200 by 100 pixels, so a short text leaves room on all sides and the three choices of each
    // axis give clearly different positions.
    const TRect cell(10, 20, 210, 120);
    const QString text = QStringLiteral("Wg");
    const int w = canvas->TextWidth(text);
    const int h = canvas->TextHeight(text);
    // A solid brush paints the text's whole character cell: its box is the placed block.
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(kCellBrush);
    drawer->drawCellText(*canvas, cell, c.horz, c.vert, text);
    Done();
    SaveImageOnFailure keep(image, QStringLiteral("celltext_place_") + QString::fromLatin1(c.name));
    // The cell loses one pixel at its left and top but none at its right and bottom, which leaves
    // 199 by 99.
    const TRect r(11, 21, 210, 120);
    // With a text 20 wide, left gives 14, right gives 210 - 20 - 3 = 187 and centre gives (199 -
    // 20 - 6) / 2 + 14 = 100, the half pixel being dropped by integer division.
    const int x = c.horz == chaLeft    ? r.Left + 3
                  : c.horz == chaRight ? r.Right - w - 3
                                       : (r.Width() - w - 6) / 2 + r.Left + 3;
    // The same rule downwards: with a height of 13, top gives 24, bottom gives 120 - 13 - 3 = 104
    // and centre gives (99 - 13 - 6) / 2 + 24 = 64.
    const int y = c.vert == cvaTop      ? r.Top + 3
                  : c.vert == cvaBottom ? r.Bottom - h - 3
                                        : (r.Height() - h - 6) / 2 + r.Top + 3;
    EXPECT_EQ(InkBounds(image, clWhite), TRect(x, y, x + w, y + h));
    // Drawing pushes a clip for the cell. A depth other than zero would mean that it was left in
    // force for whatever is drawn next.
    EXPECT_EQ(drawer->ClipDepth(), 0);
}

// Five pairs instead of all nine: the axes are computed independently, and each horizontal and
// each vertical choice occurs at least once. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(CellText, CellTextPlacement,
                         ::testing::Values(PlaceCase{"LeftTop", chaLeft, cvaTop},
                                           PlaceCase{"RightBottom", chaRight, cvaBottom},
                                           PlaceCase{"CenterCenter", chaCenter, cvaCenter},
                                           PlaceCase{"LeftBottom", chaLeft, cvaBottom},
                                           PlaceCase{"RightCenter", chaRight, cvaCenter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellText, OneTextIsClippedToTheShrunkCell)
{
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(kCellBrush);
    // The cell is only 30 wide, far less than the text, and the solid brush makes the overflow
    // visible even between the letters.
    drawer->drawCellText(*canvas, TRect(10, 20, 40, 40), chaLeft, cvaTop, QStringLiteral("A long text that overflows"));
    Done();
    const TRect ink = InkBounds(image, clWhite);
    EXPECT_GE(ink.Left, 11);
    EXPECT_GE(ink.Top, 21);
    // The right and bottom of a rectangle are exclusive, so 40 means that the last painted column
    // or row is 39.
    EXPECT_LE(ink.Right, 40);
    EXPECT_LE(ink.Bottom, 40);
}

TEST_F(CellText, ThreeLinesAtTheBottomStartTheirBlockHeightAndAMarginAboveTheBottom)
{
    TStringList lines;
    lines.SetText(QStringLiteral("a\nb\nc"));
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(kCellBrush);
    // The height of one line is taken from a capital A, the same measure the block height is built
    // from.
    const int h = canvas->TextHeight(QStringLiteral("A"));
    drawer->drawCellText(*canvas, TRect(10, 100, 200, 150 + 3 * h), chaLeft, cvaBottom, lines, true);
    Done();
    const TRect ink = InkBounds(image, clWhite);
    // The cell ends at 150 + 3h, so the block must start at 147 whatever the font height is. With
    // h = 13 the cell ends at 189 and the block covers 147 to 186.
    EXPECT_EQ(ink.Top, 150 + 3 * h - 3 * h - 3);
    EXPECT_EQ(ink.Bottom, 150 + 3 * h - 3);
}

TEST_F(CellText, AnEmptyLineListDrawsNothing)
{
    TStringList lines;
    // The solid brush would reveal even an empty text box, so an untouched image shows that no
    // drawing took place.
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(kCellBrush);
    drawer->drawCellText(*canvas, TRect(10, 10, 200, 100), chaCenter, cvaCenter, lines, true);
    Done();
    EXPECT_EQ(CountPixels(image, clWhite), 600 * 300);
    EXPECT_EQ(drawer->ClipDepth(), 0);
}

TEST_F(CellText, LinesOfAnUnknownAlignmentKeepThePreviousLinesX)
{
    TStringList lines;
    lines.SetText(QStringLiteral("xx\ny"));
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(kCellBrush);
    // 7 is none of the three alignments, so no case sets x. The first line has no line before it
    // and starts at the left margin, and the second line keeps that x.
    drawer->drawCellText(*canvas, TRect(10, 10, 200, 100), static_cast<TCellHorzAlign>(7), cvaTop, lines, true);
    Done();
    // The leftmost ink of both lines together: had the second line fallen back to a smaller x, the
    // bounds would start left of 14.
    EXPECT_EQ(InkBounds(image, clWhite).Left, 11 + 3);
}

// ---- markup ----

TEST_F(CellText, AMarkupLineDrawsEachPartInItsStyleAndMeasuresThemSo)
{
    TStringList lines;
    // The leading @@ switches the markup on for the line and @b makes what follows bold, so only
    // abcd is visible.
    lines.SetText(QStringLiteral("@@ab@bcd"));
    const TRect cell(10, 10, 300, 60);
    // Solid at first, so that the check for a clear brush below proves a change. White on white
    // keeps any filled box out of the picture comparison.
    canvas->Brush().SetStyle(bsSolid);
    canvas->Brush().SetColor(clWhite);
    drawer->drawCellText(*canvas, cell, chaRight, cvaTop, lines, true);
    Done();

    Reference ref;
    // Widths are added character by character because the parts are placed that way. Measuring
    // "ab" as one string could give another sum where the font kerns.
    const int regular = ref.canvas.TextWidth(QStringLiteral("a")) + ref.canvas.TextWidth(QStringLiteral("b"));
    ref.canvas.Font().SetStyle({fsBold});
    const int bold = ref.canvas.TextWidth(QStringLiteral("c")) + ref.canvas.TextWidth(QStringLiteral("d"));
    // Back to regular, because a and b are drawn first and the measuring above left the font bold.
    ref.canvas.Font().SetStyle({});
    // Right-aligned: the code takes no room.
    int x = cell.Right - regular - bold - 3;
    const int y = cell.Top + 1 + 3;
    for (const char* ch : {"a", "b"}) {
        ref.canvas.TextOut(x, y, QString::fromLatin1(ch));
        x += ref.canvas.TextWidth(QString::fromLatin1(ch));
    }
    ref.canvas.Font().SetStyle({fsBold});
    for (const char* ch : {"c", "d"}) {
        ref.canvas.TextOut(x, y, QString::fromLatin1(ch));
        x += ref.canvas.TextWidth(QString::fromLatin1(ch));
    }
    SaveImageOnFailure keep(image, QStringLiteral("celltext_markup_styles"));
    EXPECT_TRUE(SameImage(image, ref.Done()));
    // The brush is left clear and the bold style stays for the lines after it.
    EXPECT_EQ(canvas->Brush().Style(), bsClear);
    EXPECT_TRUE(canvas->Font().Style().Contains(fsBold));
}

TEST_F(CellText, ColourCodesSwitchToRedGreenAndBackToTheLinesStartingColour)
{
    TStringList lines;
    // Four equal pairs of letters, one for each state: starting colour, red, green and starting
    // colour again. The codes take no width, so the pairs stand side by side.
    lines.SetText(QStringLiteral("@@MM@1MM@2MM@0MM"));
    drawer->drawCellText(*canvas, TRect(10, 10, 400, 60), chaLeft, cvaTop, lines, true);
    Done();
    SaveImageOnFailure keep(image, QStringLiteral("celltext_markup_colours"));
    const int w = canvas->TextWidth(QStringLiteral("MM"));
    const int x0 = 11 + 3;
    const TRect band(0, 10, 600, 60);
    // The slot of the i-th pair. With w = 20, slot 2 runs from 14 + 40 = 54 to 74.
    auto part = [&](int i) { return TRect(x0 + i * w, band.Top, x0 + (i + 1) * w, band.Bottom); };
    // More than zero is enough: smoothed letter edges mix with the background, so the number of
    // pixels in the pure colour depends on the font rendering.
    EXPECT_GT(CountPixels(image, kInk, part(0)), 0);
    EXPECT_GT(CountPixels(image, RGB(229, 20, 0), part(1)), 0);
    // The old colour must be gone from the new slot, which shows that the switch happens exactly
    // at the code and not a letter later.
    EXPECT_EQ(CountPixels(image, kInk, part(1)), 0);
    EXPECT_GT(CountPixels(image, RGB(51, 153, 51), part(2)), 0);
    EXPECT_GT(CountPixels(image, kInk, part(3)), 0);
    EXPECT_EQ(CountPixels(image, RGB(51, 153, 51), part(3)), 0);
}

TEST_F(CellText, ATrailingAtSignIsAnOrdinaryCharacter)
{
    TStringList lines;
    // The last @ has no character after it that could form a code, so it is drawn and takes its
    // width like a letter.
    lines.SetText(QStringLiteral("@@ab@"));
    drawer->drawCellText(*canvas, TRect(10, 10, 300, 60), chaLeft, cvaTop, lines, true);
    Done();
    Reference ref;
    int x = 14;
    for (const char* ch : {"a", "b", "@"}) {
        ref.canvas.TextOut(x, 14, QString::fromLatin1(ch));
        x += ref.canvas.TextWidth(QString::fromLatin1(ch));
    }
    SaveImageOnFailure keep(image, QStringLiteral("celltext_markup_trailing_at"));
    EXPECT_TRUE(SameImage(image, ref.Done()));
}

struct PlainCase {
    const char* name;
    const char* text;
    bool drawsSomething;
};

class CellTextShortLines : public CellText, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(CellTextShortLines, OnlyAMarkupLineOfNothingDrawsNothing)
{
    const PlainCase& c = GetParam();
    TStringList lines;
    lines.SetText(QString::fromUtf8(c.text));
    drawer->drawCellText(*canvas, TRect(10, 10, 300, 60), chaLeft, cvaTop, lines, true);
    Done();
    // Compares two truths: whether any pixel differs from white, and whether the case expects
    // that.
    EXPECT_EQ(CountPixels(image, clWhite) < 600 * 300, c.drawsSomething);
}

// "@" is too short for the prefix and is drawn as it stands. In "@@@b" the prefix takes two signs
// and the rest is a complete code, which leaves no text.
INSTANTIATE_TEST_SUITE_P(CellText, CellTextShortLines,
                         ::testing::Values(PlainCase{"OnlyTheMarkupPrefix", "@@", false},
                                           PlainCase{"SingleAtIsPlain", "@", true},
                                           PlainCase{"OnlyACode", "@@@b", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellText, ACombiningMarkStaysWithItsLetter)
{
    TStringList lines;
    // The letter and its accent are two code units but one visible character. Splitting them would
    // place the accent one letter width further on. The escape takes exactly four hex digits, so
    // the x after it is a letter of its own.
    lines.SetText(QStringLiteral("@@e\u0301x"));
    drawer->drawCellText(*canvas, TRect(10, 10, 300, 60), chaLeft, cvaTop, lines, true);
    Done();
    Reference ref;
    ref.canvas.TextOut(14, 14, QStringLiteral("e\u0301"));
    // The next letter follows the width of the pair measured together, not the sum of two separate
    // widths.
    ref.canvas.TextOut(14 + ref.canvas.TextWidth(QStringLiteral("e\u0301")), 14, QStringLiteral("x"));
    SaveImageOnFailure keep(image, QStringLiteral("celltext_markup_combining"));
    EXPECT_TRUE(SameImage(image, ref.Done()));
}

// ---- pictures ----

TEST_F(CellText, AGlyphIsPlacedByTheRuleAndClippedToTheCell)
{
    auto glyph = OneColourPicture(8, 6, clRed);
    drawer->drawCellGlyph(*canvas, TRect(10, 10, 60, 40), chaRight, cvaBottom, glyph->Graphic());
    // Larger than its 30 by 20 cell, so the picture starts at the left and top margins and is cut
    // at the right and bottom edges.
    auto big = OneColourPicture(80, 80, clGreen);
    drawer->drawCellGlyph(*canvas, TRect(100, 100, 130, 120), chaLeft, cvaTop, big->Graphic());
    Done();
    // The two pictures lie in separate regions, so each can be measured without the other. This
    // one covers 49 to 57 across and 31 to 37 down.
    EXPECT_EQ(InkBounds(image, clWhite, TRect(0, 0, 90, 90)), TRect(60 - 8 - 3, 40 - 6 - 3, 60 - 3, 40 - 3));
    EXPECT_EQ(InkBounds(image, clWhite, TRect(90, 90, 600, 300)), TRect(104, 104, 130, 120));
    EXPECT_EQ(drawer->ClipDepth(), 0);
}

TEST_F(CellText, ABitmapGlyphShowsTransparentWithoutChangingThePicture)
{
    QImage pixels(6, 6, QImage::Format_RGB32);
    // Magenta everywhere except one pixel, so it must vanish completely while the black pixel
    // stays, at 10 + 1 + 3 + 2 = 16 on both axes.
    pixels.fill(QColor(255, 0, 255));
    pixels.setPixel(2, 2, qRgb(0, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(pixels);
    drawer->drawCellGlyph(*canvas, TRect(10, 10, 60, 40), chaLeft, cvaTop, &bitmap);
    Done();
    EXPECT_EQ(CountPixels(image, RGB(255, 0, 255)), 0);
    EXPECT_TRUE(PixelIs(image, 11 + 3 + 2, 11 + 3 + 2, clBlack));
    // The transparency is for this drawing only. The flag of the caller's bitmap must be as it was
    // before.
    EXPECT_FALSE(bitmap.Transparent());
}

struct CellImage : CellText {
    TImageList images;
    TGanttColumn* column = nullptr;
    TGanttRow* row = nullptr;

    void SetUp() override
    {
        CellText::SetUp();
        control.BeginUpdate();
        column = dc->AddColumn(etImageComboBox);
        row = AddRow();
        images.SetWidth(10);
        images.SetHeight(10);
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(Qt::green);
        // The order matters: red gets index 0 and green index 1, matching the positions of Alpha
        // and Beta in the item list.
        images.AddImage(red);
        images.AddImage(green);
    }

    // Null if the column's editor is of another type, which the first test rules out before using
    // it.
    TImageComboBoxEditorProperties* Editor() { return dynamic_cast<TImageComboBoxEditorProperties*>(column->CellEditor()); }
};

TEST_F(CellImage, TheItemsPictureSitsLeftAndTheTextRightOfIt)
{
    ASSERT_NE(Editor(), nullptr);
    Editor()->SetImages(&images);
    TStringList items;
    items.SetText(QStringLiteral("Alpha\nBeta"));
    Editor()->SetItems(items);
    TGanttCell* cell = row->GetGanttCell(control.Columns()->IndexOf(column));
    // The cell's text is looked up among the items. Beta is item 1, so the second picture, the
    // green one, is expected.
    cell->SetText(QStringLiteral("Beta"));
    UseDrawerTestFont(cell->Font());
    canvas->Font().Assign(cell->Font());
    drawer->drawCellImageAndText(*canvas, TRect(10, 10, 200, 40), chaLeft, cvaCenter, cell, column);
    Done();
    SaveImageOnFailure keep(image, QStringLiteral("celltext_image_combo"));
    // Vertically centred in the cell as it stands (not shrunk): (30 - 10 - 6) / 2 + 10 + 3 = 20.
    EXPECT_EQ(InkBounds(image, clWhite, TRect(0, 0, 23, 300)), TRect(13, 20, 23, 30));
    // Qt's green is pure (0, 255, 0), which is clLime here; clGreen is a darker colour.
    EXPECT_TRUE(PixelIs(image, 15, 22, clLime));
    // The text starts after the picture: shrunk left 24, margin 3.
    const TRect text = InkBounds(image, clWhite, TRect(23, 0, 600, 300));
    // Two pixels of tolerance, because the first letter may leave a little empty space at its
    // left.
    EXPECT_GE(text.Left, 27);
    EXPECT_LE(text.Left, 29);
}

TEST_F(CellImage, WithoutAnImageListTheTextKeepsTheWholeCell)
{
    TGanttCell* cell = row->GetGanttCell(control.Columns()->IndexOf(column));
    cell->SetText(QStringLiteral("Beta"));
    canvas->Font().Assign(cell->Font());
    drawer->drawCellImageAndText(*canvas, TRect(10, 10, 200, 40), chaLeft, cvaTop, cell, column);
    Done();
    const TRect text = InkBounds(image, clWhite);
    // The text starts at 10 + 1 + 3 = 14, with no room set aside for a picture, and the same
    // tolerance for the first letter applies.
    EXPECT_GE(text.Left, 14);
    EXPECT_LE(text.Left, 16);
}

TEST_F(CellImage, ATextThatIsNoItemDrawsNoPicture)
{
    Editor()->SetImages(&images);
    TStringList items;
    items.SetText(QStringLiteral("Alpha"));
    Editor()->SetItems(items);
    TGanttCell* cell = row->GetGanttCell(control.Columns()->IndexOf(column));
    // The image list is set, but no item has this text, so there is no index to take a picture
    // from.
    cell->SetText(QStringLiteral("Gamma"));
    drawer->drawCellImageAndText(*canvas, TRect(10, 10, 200, 40), chaLeft, cvaTop, cell, column);
    Done();
    // Neither count can be negative, so a sum of zero means that both colours are absent.
    EXPECT_EQ(CountPixels(image, clRed) + CountPixels(image, clLime), 0);
}

// ---- font shrinking ----

struct ScaleCase {
    const char* name;
    int initial;
    int maxWidth;
    int maxHeight;
};

class CellTextScaledFont : public CellText, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CellTextScaledFont, EndsAtTheFirstHeightThatFitsOrAtTwo)
{
    const ScaleCase& c = GetParam();
    const QString text = QStringLiteral("Januar");
    drawer->SetScaledFontSize(*canvas, text, c.maxWidth, c.maxHeight, c.initial);
    // The result is left in the canvas font. Read it before fits() runs, because that overwrites
    // the height.
    const int height = canvas->Font().Height();
    auto fits = [&](int h) {
        canvas->Font().SetHeight(h);
        // Both limits are strict: a text exactly as wide as the room does not fit. The height is
        // judged by a capital A, not by the text itself.
        return canvas->TextWidth(text) < c.maxWidth && canvas->TextHeight(QStringLiteral("A")) < c.maxHeight;
    };
    ASSERT_GE(height, 2);
    ASSERT_LE(height, c.initial);
    // 2 is the floor, accepted even when the text is still too large, as with the room of 1 by 1.
    EXPECT_TRUE(fits(height) || height == 2);
    // No larger height up to the initial one may fit, otherwise the shrinking went further than
    // needed.
    for (int h = height + 1; h <= c.initial; ++h)
        EXPECT_FALSE(fits(h)) << "a larger height " << h << " fits";
}

INSTANTIATE_TEST_SUITE_P(CellText, CellTextScaledFont,
                         ::testing::Values(ScaleCase{"RoomEnough", 14, 500, 100}, ScaleCase{"LowRoom", 20, 500, 5},
                                           ScaleCase{"NarrowRoom", 20, 30, 100}, ScaleCase{"NothingFits", 20, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- word wrap ----

TEST_F(CellText, ALongTextBreaksIntoLinesThatFitAndLoseNothing)
{
    // A long text of words of slightly different lengths, word0 to word96 over and over, so the
    // breaks do not fall at the same place in each line.
    QStringList words;
    for (int i = 0; i < 3000; ++i)
        words << QStringLiteral("word%1").arg(i % 97);
    const QString text = words.join(QLatin1Char(' '));
    const TRect cell(0, 0, 120, 20);
    getCellTextBreaks(*canvas, cell, text, drawer->LinesHelper(), true, false);
    const TStringList& lines = drawer->LinesHelper();
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GT(lines.Count(), 100);
    for (const QString& line : lines.Lines())
        EXPECT_LE(canvas->TextWidth(line), 120 - 6) << line.toStdString();
    // Joining the lines with single spaces restores the text only if each break swallowed exactly
    // one space and no word was lost, doubled or split.
    EXPECT_EQ(lines.Lines().join(QLatin1Char(' ')), text);
    // Each line is as long as it can be: the next word would not fit.
    for (int i = 0; i + 1 < lines.Count(); ++i) {
        // Adds the first word of the next line: "word0 word1" followed by "word2 word3" gives
        // "word0 word1 word2". The last line has no successor, so the loop stops before it.
        const QString longer = lines[i] + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0);
        EXPECT_GT(canvas->TextWidth(longer), 120 - 6) << i;
    }
}

// ---- measuring ----

TEST_F(CellText, AnEmptyCellNeedsNoHeightAndAFilledOneItsLinesAndTwoMargins)
{
    control.BeginUpdate();
    TGanttRow* row = AddRow({QString(), QStringLiteral("one two three four five six seven")});
    const TGanttCell* empty = row->GetGanttCell(0);
    const TGanttCell* full = row->GetGanttCell(1);
    // Zero and not 6: without text the two margins are not counted either.
    EXPECT_EQ(drawer->GetCelltxHeight(*canvas, TRect(0, 0, 100, 20), empty), 0);
    const int lineHeight = canvas->TextHeight(QStringLiteral("A"));
    // 1000 pixels hold the text in one line, so the height is that line and a margin of 3 above
    // and below. With a line of 13 this is 19.
    EXPECT_EQ(drawer->GetCelltxHeight(*canvas, TRect(0, 0, 1000, 20), full), 6 + lineHeight);
    // Narrow: the text wraps into several lines.
    EXPECT_GT(drawer->GetCelltxHeight(*canvas, TRect(0, 0, 60, 20), full), 6 + 2 * lineHeight);
    EXPECT_EQ(drawer->GetCelltxHeight(*canvas, TRect(0, 0, 60, 20), nullptr), 0);
}

TEST_F(CellText, WidthsFollowTheirFonts)
{
    control.BeginUpdate();
    TGanttRow* row = AddRow({QStringLiteral("abc")});
    TFont font;
    UseDrawerTestFont(font);
    const QString text = QStringLiteral("Wide text");
    canvas->Font().Assign(font);
    const int regular = canvas->TextWidth(text);
    // The text passed in is measured, not the cell's own "abc".
    EXPECT_EQ(drawer->GetCellTxWidth(*canvas, row->GetGanttCell(0), text), regular);
    EXPECT_GT(drawer->GetTxWidth(*canvas, &font, text), regular) << "made bold";
    EXPECT_EQ(drawer->GetTxWidth(*canvas, nullptr, text), 0);
    EXPECT_EQ(drawer->GetCellTxWidth(*canvas, nullptr, text), 0);
}

TEST_F(CellText, AColumnHeaderNeedsItsBoldCaptionItsGlyphAndTheMenuButton)
{
    TGanttColumn* column = Column(0);
    column->SetCaption(QStringLiteral("Caption"));
    const int bold = drawer->GetTxWidth(*canvas, &column->Font(), column->Caption());
    // Both options must be off for the menu button to need no room. Sorting alone brings it back
    // below.
    column->ColumnMenueOptions()->SetSorting(false);
    column->ColumnMenueOptions()->SetFiltering(false);
    EXPECT_EQ(drawer->GetColumnTxWidth(*canvas, column), bold);
    column->ColumnMenueOptions()->SetSorting(true);
    EXPECT_EQ(drawer->GetColumnTxWidth(*canvas, column), bold + 20);
    column->SetHeaderGlyph(*OneColourPicture(13, 7, clRed));
    // The glyph adds exactly its own width, without a gap. A caption of 50 grows to 70 with the
    // button and to 83 with the glyph.
    EXPECT_EQ(drawer->GetColumnTxWidth(*canvas, column), bold + 20 + 13);
    EXPECT_EQ(drawer->GetColumnTxWidth(*canvas, nullptr), 0);
}

TEST_F(CellText, ARowNumberNeedsItsBoldHeightAndTwoMargins)
{
    control.BeginUpdate();
    TGanttRow* row = AddRow();
    TFont bold;
    // The expected height starts from the row font of the indicator column and makes a bold copy,
    // which leaves the column's own font unchanged.
    bold.Assign(*control.IndicatorColumn()->FontRow());
    bold.SetStyle({fsBold});
    canvas->Font().Assign(bold);
    EXPECT_EQ(drawer->GetIndicatorRowTxHeight(*canvas, row), canvas->TextHeight(row->Number()) + 6);
    EXPECT_EQ(drawer->GetIndicatorRowTxHeight(*canvas, nullptr), 0);
}

} // namespace
} // namespace vantrel::test
