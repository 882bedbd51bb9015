/*
 * Draws text, pictures, bar-end shapes, glyphs and bar fills on a canvas supplied by the caller.
 * Markup text goes through a single walker for both measuring and drawing, so the two see the same
 * codes and characters, while multi-line cell text is first broken into lines and then placed line
 * by line. Widths come from the font selected on the canvas at that moment, so the font has to be
 * set before text is measured, broken or drawn. The canvas's pen, brush and font are the shared
 * state: some routines put back part of what they change, others leave their settings behind, so a
 * caller sets what it needs before its own next drawing step.
 */
#include "foundation/ganttdrawutils.h"

#include "platform/graphic.h"
#include "platform/graphutil.h"
#include "platform/resources.h"
#include "platform/rounding.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace vantrel {

// ---------------------------------------------------------------------------------------------
// Inline markup

namespace {

/// Walks a markup line from its third character, reporting codes and characters in order. A
/// character is a whole grapheme (a letter with its combining marks, or a surrogate pair), so
/// that drawing character by character never splits what belongs together; an "@" ends it
/// early, since it always starts a code.
template <typename OnCode, typename OnChar>
void WalkMarkup(const QString& line, OnCode onCode, OnChar onChar)
{
    // The walk starts at index 2 without looking at the first two characters, so the caller must
    // have tested for the "@@" marker. For "@@@bHi" it reports code b, then H, then i. An "@" at
    // the very end has no code after it and is reported as a character.
    const qsizetype n = line.size();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    qsizetype i = 2;
    while (i < n) {
        if (line.at(i) == QLatin1Char('@') && i + 1 < n) {
            onCode(line.at(i + 1));
            i += 2;
            continue;
        }
        // The boundary finder can return -1 or a position that does not advance; stepping one unit
        // instead guarantees that the loop ends.
        graphemes.setPosition(i);
        qsizetype next = graphemes.toNextBoundary();
        if (next <= i || next > n)
            next = i + 1;
        // The search begins one past the current position, so a lone "@" at the end of the line
        // does not cut itself down to an empty piece.
        const qsizetype at = line.indexOf(QLatin1Char('@'), i + 1);
        if (at >= 0 && at < next)
            next = at;
        onChar(line.mid(i, next - i));
        i = next;
    }
}

/// Applies a style code to a style set; false for codes that are no style code.
bool ApplyStyleCode(QChar code, TFontStyles& style)
{
    // Styles add up: b followed by u gives bold underlined text, and only d takes styles away, all
    // of them at once. Codes are case-sensitive. The false result lets the drawing code try the
    // same character as a colour code.
    switch (code.unicode()) {
    case u'd': style = TFontStyles(); return true;
    case u'b': style.Include(fsBold); return true;
    case u'u': style.Include(fsUnderline); return true;
    case u'i': style.Include(fsItalic); return true;
    default: return false;
    }
}

} // namespace

bool IsMarkupLine(const QString& ALine)
{
    return ALine.size() >= 2 && ALine.at(0) == QLatin1Char('@') && ALine.at(1) == QLatin1Char('@');
}

// Adds up the widths of the characters with each style in force where it applies. The canvas font
// is left in the last style reached, so the caller has to restore it, as Ltextwidth does.
int MeasureMarkupCharacters(TCanvas& ACanvas, const QString& ALine)
{
    TFont& font = ACanvas.Font();
    TFontStyles style = font.Style();
    int width = 0;
    WalkMarkup(
        ALine,
        [&](QChar code) {
            // The style must reach the canvas font before the next character is measured, because
            // TextWidth uses the current font. Colour codes fail this test and add no width.
            if (ApplyStyleCode(code, style))
                font.SetStyle(style);
        },
        [&](const QString& ch) { width += ACanvas.TextWidth(ch); });
    return width;
}

// Returns the distance advanced from X, not the end position. Style and colour of the canvas font
// stay as the last codes left them; DrawMarkupLine wraps this call to restore both.
int DrawMarkupCharacters(TCanvas& ACanvas, int X, int Y, const QString& ALine)
{
    TFont& font = ACanvas.Font();
    const TColor startColor = font.Color();
    TFontStyles style = font.Style();
    int x = X;
    WalkMarkup(
        ALine,
        [&](QChar code) {
            if (ApplyStyleCode(code, style)) {
                font.SetStyle(style);
                return;
            }
            switch (code.unicode()) {
            // Code 0 goes back to the colour the font had on entry, not to a fixed one. An unknown
            // code falls through to the default: it is swallowed, neither drawn nor given any
            // width.
            case u'0': font.SetColor(startColor); break;
            case u'1': font.SetColor(MarkupRedColor); break;
            case u'2': font.SetColor(MarkupGreenColor); break;
            default: break;
            }
        },
        [&](const QString& ch) {
            ACanvas.TextOut(x, Y, ch);
            x += ACanvas.TextWidth(ch);
        });
    return x - X;
}

int Ltextwidth(TCanvas& ACanvas, const QString& ALine)
{
    if (!IsMarkupLine(ALine))
        return ACanvas.TextWidth(ALine);
    // Measuring changes only the style of the font, so only the style is saved here, whereas
    // DrawMarkupLine has to save the colour too.
    const TFontStyles startStyle = ACanvas.Font().Style();
    const int width = MeasureMarkupCharacters(ACanvas, ALine);
    ACanvas.Font().SetStyle(startStyle);
    return width;
}

int DrawMarkupLine(TCanvas& ACanvas, int X, int Y, const QString& ALine)
{
    if (!IsMarkupLine(ALine)) {
        ACanvas.TextOut(X, Y, ALine);
        return ACanvas.TextWidth(ALine);
    }
    // The clear brush stays on the canvas after the call; only font style and colour are put back.
    // A plain line returns earlier and leaves the brush alone.
    ACanvas.Brush().SetStyle(bsClear);
    const TFontStyles startStyle = ACanvas.Font().Style();
    const TColor startColor = ACanvas.Font().Color();
    const int width = DrawMarkupCharacters(ACanvas, X, Y, ALine);
    ACanvas.Font().SetStyle(startStyle);
    ACanvas.Font().SetColor(startColor);
    return width;
}

// ---------------------------------------------------------------------------------------------
// Line breaking

namespace {

/// Where a line breaks: the last blank before the first character that overflows the width,
/// or, without one, the first blank after it; -1 when the line fits or has no blank to break at.
qsizetype BreakPosition(TCanvas& canvas, QStringView line, int textWidth)
{
    // The first prefix wider than the cell, measured with the plain width (markup codes count
    // as characters here). Prefix widths never shrink, so a binary search finds it. The range
    // is first narrowed by doubling the prefix, so that a long text measures prefixes about as
    // long as the lines it breaks into, not the whole rest of the text at every break.
    const qsizetype size = line.size();
    // The answer, the shortest prefix length that is too wide, lies between low and high; high =
    // size + 1 stands for "everything fits". With 20 characters of which 5 fit, the probes 1, 2
    // and 4 raise low to 5, probe 8 sets high to 8, and the search below ends at 6.
    qsizetype low = 1;
    qsizetype high = size + 1;
    for (qsizetype probe = 1; probe < size; probe *= 2) {
        if (canvas.TextWidth(line.left(probe).toString()) > textWidth) {
            high = probe;
            break;
        }
        low = probe + 1;
    }
    // As mid stays below high, it is at most size, so the prefix taken is always within the line.
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (canvas.TextWidth(line.left(mid).toString()) > textWidth)
            high = mid;
        else
            low = mid + 1;
    }
    // No prefix was too wide. An empty line ends here as well, since low starts at 1.
    if (low > size)
        return -1;
    // Search back from the overflowing character for a blank; without one the word stays whole
    // and the prefix keeps growing, so the break falls on the next blank after it.
    const qsizetype blank = line.left(low).lastIndexOf(QLatin1Char(' '));
    // low is a length, so the overflowing character sits at index low - 1 and is part of the
    // backward search; a blank that itself overflows is still a valid break. The forward search
    // from low then covers exactly the characters not yet looked at. For "aaaa bbb" with room for
    // 6 characters, low is 7 and the break is at index 4.
    return blank >= 0 ? blank : line.indexOf(QLatin1Char(' '), low);
}

} // namespace

void getCellTextBreaks(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TStringList& ALines,
                       bool AutoWordWrap, bool AForceAddAddLineWordWrap)
{
    ALines.Clear();
    // With a cell narrower than its margins this is zero or negative; every prefix then overflows
    // and the text breaks at each blank, one word to a line.
    const int textWidth = ARect.Width() - CellMarginLeft - CellMarginRight;
    // Markup lines keep their length unless forced; that holds for what remains of a broken
    // line too, when it happens to start like one.
    auto keepsWhole = [&](QStringView line) {
        // Without AutoWordWrap nothing is broken and the result is just the source lines.
        return !AutoWordWrap
               || (line.size() > 2 && line.startsWith(QLatin1String("@@")) && !AForceAddAddLineWordWrap);
    };
    for (const QString& line : SplitLines(AText)) {
        // The rest of the line is walked by position, so that no break copies what follows it.
        QStringView rest(line);
        // Each pass removes at least the blank from the rest, so the loop ends. A leading blank
        // followed by an overlong word yields an empty line first.
        while (!keepsWhole(rest)) {
            const qsizetype blank = BreakPosition(ACanvas, rest, textWidth);
            if (blank < 0)
                break;
            ALines.Add(rest.left(blank).toString());
            // The blank at the break belongs to neither line; further blanks next to it are kept.
            rest = rest.mid(blank + 1);
        }
        // The remainder is added even when it is empty, so an empty source line still takes up one
        // line of height.
        ALines.Add(rest.toString());
    }
}

void drawmultilinetext(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TCellHorzAlign AHorzAlign,
                       TCellVerticalAlign AVertAlign)
{
    TStringList lines;
    // The breaks are computed from the full rectangle, before the one-pixel inset below, and
    // wrapping is always on here.
    getCellTextBreaks(ACanvas, ARect, AText, lines, true, false);
    TRect r = ARect;
    r.Left += 1;
    r.Top += 1;
    // One height, taken from "A", serves for all lines, so the block height is a plain multiple of
    // the line count.
    const int lineHeight = ACanvas.TextHeight(QStringLiteral("A"));
    const int blockHeight = lineHeight * lines.Count();
    int y = r.Top + CellMarginTop;
    switch (AVertAlign) {
    case cvaTop: y = r.Top + CellMarginTop; break;
    case cvaBottom: y = r.Bottom - blockHeight - CellMarginBottom; break;
    case cvaCenter:
        // Centres the block in the room between the margins. With a rectangle from 0 to 41,
        // margins of 2 and two lines of 10, this gives 1 + 2 + (40 - 20 - 4) / 2 = 11. A block
        // taller than the room makes the term negative and moves the start above the margin.
        y = r.Top + CellMarginTop + (r.Height() - blockHeight - CellMarginTop - CellMarginBottom) / 2;
        break;
    }
    for (const QString& line : lines.Lines()) {
        const int width = ACanvas.TextWidth(line);
        int x = r.Left;
        switch (AHorzAlign) {
        case chaLeft: x = r.Left; break;
        case chaRight: x = r.Right - width; break;
        case chaCenter: x = r.Left + (r.Width() - width - CellMarginRight) / 2; break;
        }
        ACanvas.TextOut(x, y, line);
        y += lineHeight;
    }
}

// ---------------------------------------------------------------------------------------------
// Pictures

void putImage(TCanvas& ACanvas, const TGraphic* AGraphic, const TRect& ARect, int AMode,
              TVerticalAlignment AVertAlign, TAlignment AHorzAlign, bool AProportional)
{
    // AMode 0 scales the picture, 1 places it at natural size, and other values tile it. The white
    // background is painted before the picture is tested, so a null or empty graphic still clears
    // the rectangle. The brush is left solid white.
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(clWhite);
    ACanvas.FillRect(ARect);
    if (!AGraphic || AGraphic->Empty())
        return;
    // The picture at its natural size, transparent parts on white.
    const QImage image = AGraphic->ToImage(clWhite);
    const int W = image.width();
    const int H = image.height();
    // The scale ratios and tile counts below divide by these sizes, so zero must not get past this
    // point.
    if (W <= 0 || H <= 0)
        return;
    const TRect whole(0, 0, W, H);

    if (AMode == 0) {
        TRect target = ARect;
        if (AProportional) {
            // The side that is tighter relative to the rectangle sets the scale; the + 1 keeps the
            // divisor from being zero for a rectangle without extent. A 200 x 100 picture in a 100
            // x 100 rectangle compares 0.99 with 1.98, so the width decides: ratio 0.5, drawn 100
            // x 50.
            const double ratio = static_cast<double>(H) / (ARect.Height() + 1) > static_cast<double>(W) / (ARect.Width() + 1)
                                     ? static_cast<double>(ARect.Height()) / H
                                     : static_cast<double>(ARect.Width()) / W;
            target = Bounds(ARect.Left, ARect.Top, static_cast<int>(Round(W * ratio)), static_cast<int>(Round(H * ratio)));
            const int roomRight = ARect.Right - target.Right;
            const int roomBottom = ARect.Bottom - target.Bottom;
            // Spare height is split evenly whatever AVertAlign says, so the 100 x 50 picture moves
            // down by 25. Only spare width follows the caller's alignment.
            if (roomRight < roomBottom) {
                target = target.Offsetted(0, roomBottom / 2);
            } else {
                switch (AHorzAlign) {
                case taLeftJustify: break;
                case taRightJustify: target = target.Offsetted(roomRight, 0); break;
                case taCenter: target = target.Offsetted(roomRight / 2, 0); break;
                }
            }
        }
        ACanvas.DrawImage(target, image, whole);
        return;
    }

    if (AMode == 1) {
        int x = ARect.Left;
        switch (AHorzAlign) {
        case taLeftJustify: x = ARect.Left; break;
        case taRightJustify: x = ARect.Right - W; break;
        // Each half is truncated by itself, so odd values can shift the result by a pixel compared
        // with halving the sum.
        case taCenter: x = ARect.Left / 2 + ARect.Right / 2 - W / 2; break;
        }
        int y = ARect.Top;
        switch (AVertAlign) {
        case taAlignTop: y = ARect.Top; break;
        case taAlignBottom: y = ARect.Bottom - H; break;
        case taVerticalCenter: y = ARect.Top / 2 + ARect.Bottom / 2 - H / 2; break;
        }
        TRect source = whole;
        TRect target = Bounds(x, y, W, H);
        // A picture that starts before the rectangle loses the part outside (for centring the
        // same amount at the far side too) and spans the rectangle; overflow at the far side
        // of a left- or top-aligned picture is not cut.
        if (x < ARect.Left) {
            // For a rectangle from 10 to 60 and a centred picture 90 wide, x is -10 and the cut is
            // 20: the source runs from 20 to 70 and fills the 50 pixels unscaled. Right-aligned, x
            // is -30 and the source runs from 40 to 90.
            const int cut = ARect.Left - x;
            source.Left = cut;
            if (AHorzAlign == taCenter)
                source.Right = W - cut;
            target.Left = ARect.Left;
            target.Right = ARect.Right;
        }
        if (y < ARect.Top) {
            const int cut = ARect.Top - y;
            source.Top = cut;
            if (AVertAlign == taVerticalCenter)
                source.Bottom = H - cut;
            target.Top = ARect.Top;
            target.Bottom = ARect.Bottom;
        }
        ACanvas.DrawImage(target, image, source);
        return;
    }

    // Tiles from the top-left corner; those that cross the far edges are cut to the rectangle.
    const int columns = ARect.Width() / W + 1;
    // The extra row covers a partial tile at the far edge. At height 100 with tiles of 40 the
    // third row is 20 high; at height 80 the third row has height 0 and is skipped in the loop.
    const int rows = ARect.Height() / H + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int left = ARect.Left + column * W;
            const int top = ARect.Top + row * H;
            const int w = std::min(W, ARect.Right - left);
            const int h = std::min(H, ARect.Bottom - top);
            if (w <= 0 || h <= 0)
                continue;
            // Source and target have the same cut size, so edge tiles are cropped and not
            // squeezed.
            ACanvas.DrawImage(Bounds(left, top, w, h), image, TRect(0, 0, w, h));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bar-end shapes

namespace {

// A grid position, not a pixel: i counts columns from the left and j rows from the top, both 0 to
// 4. DrawShape uses them as indexes into its five-element arrays without a check, so larger values
// must not enter the table.
struct GridPoint {
    std::uint8_t i;
    std::uint8_t j;
};

// The polygons of the shapes on the 5 x 5 grid, in the order of TBarShape (none for
// bsNothing and for the ellipse bsAbbie).
const std::vector<GridPoint>& ShapePoints(TBarShape shape)
{
    // The row is found by the ordinal of the shape, so a new enumeration value needs its row at
    // the same place. Points are listed in outline order: {0, 4}, {2, 0}, {4, 4} is a triangle
    // standing on its base with the tip at the top centre.
    static const std::vector<std::vector<GridPoint>> table = {
        {},                                                             // bsNothing
        {},                                                             // bsAbbie
        {{0, 4}, {2, 0}, {4, 4}},                                       // bsAdrienne
        {{0, 0}, {4, 0}, {2, 4}},                                       // bsAgatha
        {{0, 0}, {4, 2}, {0, 4}},                                       // bsAlexandra
        {{0, 2}, {4, 0}, {4, 4}},                                       // bsAmanda
        {{0, 4}, {0, 2}, {2, 0}, {4, 2}, {4, 4}},                       // bsAmy
        {{0, 0}, {4, 0}, {4, 2}, {2, 4}, {0, 2}},                       // bsAnastasia
        {{0, 0}, {2, 0}, {4, 2}, {2, 4}, {0, 4}},                       // bsAndrea
        {{2, 0}, {4, 0}, {4, 4}, {2, 4}, {0, 2}},                       // bsAnne
        {{1, 4}, {1, 2}, {0, 2}, {2, 0}, {4, 2}, {3, 2}, {3, 4}},       // bsAntonia
        {{1, 0}, {3, 0}, {3, 2}, {4, 2}, {2, 4}, {0, 2}, {1, 2}},       // bsAshley
        {{0, 1}, {2, 1}, {2, 0}, {4, 2}, {2, 4}, {2, 3}, {0, 3}},       // bsAurora
        {{0, 2}, {2, 0}, {2, 1}, {4, 1}, {4, 3}, {2, 3}, {2, 4}},       // bsBabette
        {{0, 4}, {2, 0}, {4, 4}, {2, 3}},                               // bsBetty
        {{0, 0}, {2, 1}, {4, 0}, {2, 4}},                               // bsBeverly
        {{0, 0}, {4, 2}, {0, 4}, {1, 2}},                               // bsBridget
        {{0, 2}, {4, 0}, {3, 2}, {4, 4}},                               // bsCarla
        {{1, 1}, {3, 1}, {3, 3}, {1, 3}},                               // bsCarlotta
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}},                               // bsCarol
        {{1, 2}, {2, 1}, {3, 2}, {2, 3}},                               // bsCaroline
        {{0, 2}, {2, 0}, {4, 2}, {2, 4}},                               // bsCatherine
        {{0, 2}, {2, 3}, {4, 0}, {2, 4}},                               // bsCharlotte
        {{1, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 3}, {3, 3}, {3, 1}, {1, 1}}, // bsChristine
        {{3, 0}, {3, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 4}, {0, 4}, {0, 0}}, // bsClara
        {{3, 0}, {4, 0}, {4, 4}, {3, 4}},                               // bsConstance
        {{0, 0}, {1, 0}, {1, 4}, {0, 4}},                               // bsCordelia
    };
    static const std::vector<GridPoint> none;
    // A value beyond the table gets the empty list, for which DrawShape draws nothing.
    const size_t index = static_cast<size_t>(shape);
    return index < table.size() ? table[index] : none;
}

} // namespace

void DrawShape(TCanvas& ACanvas, const TRect& ARect, TBarShape AShape, TColor AColor)
{
    // Brush and pen are set before the shape is tested, so they change even for bsNothing. Both
    // take the same colour, so a shape has no distinct outline.
    ACanvas.Brush().SetColor(AColor);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Pen().SetColor(AColor);
    if (AShape == bsNothing)
        return;
    if (AShape == bsAbbie) {
        ACanvas.Ellipse(ARect);
        return;
    }
    const int w = ARect.Width();
    const int h = ARect.Height();
    // The last grid line is twice the truncated half, which keeps the middle point exactly between
    // the outer ones. Widths 10 and 11 both give the offsets 0, 2, 5, 7 and 10.
    const int xs[5] = {ARect.Left, ARect.Left + w / 4, ARect.Left + w / 2, ARect.Left + w / 2 + w / 4,
                       ARect.Left + 2 * (w / 2)};
    const int ys[5] = {ARect.Top, ARect.Top + h / 4, ARect.Top + h / 2, ARect.Top + h / 2 + h / 4,
                       ARect.Top + 2 * (h / 2)};
    const std::vector<GridPoint>& grid = ShapePoints(AShape);
    if (grid.empty())
        return;
    std::vector<TPoint> points;
    points.reserve(grid.size());
    for (const GridPoint& g : grid)
        points.emplace_back(xs[g.i], ys[g.j]);
    ACanvas.Polygon(points);
}

// ---------------------------------------------------------------------------------------------
// Fonts and embedded pictures

void FontAssign(TCanvas& ACanvas, const TFont& AFont)
{
    // The height is set after Assign, so the height of the source font is the value that holds in
    // the end.
    ACanvas.Font().Assign(AFont);
    ACanvas.Font().SetHeight(AFont.Height());
}

void FontAssign(TCanvas& ACanvas, const QString& AName, TColor AColor, int ASize, TFontStyles AStyle)
{
    TFont& font = ACanvas.Font();
    font.SetName(AName);
    font.SetColor(AColor);
    // ASize becomes a negative height, which by the usual font convention means the character
    // height without internal leading; it is not a size in points.
    font.SetHeight(-ASize);
    font.SetStyle(AStyle);
}

void drawPNGRessource(TCanvas& ACanvas, const QString& AName, int ALeft, int ATop, int AWidth, int AHeight)
{
    // An unknown name draws nothing and reports nothing. A picture that is found is stretched to
    // the given width and height without regard to its proportions.
    const QImage image = ResourceImage(rkPng, AName);
    if (image.isNull())
        return;
    ACanvas.DrawImage(Bounds(ALeft, ATop, AWidth, AHeight), image, TRect(0, 0, image.width(), image.height()));
}

void drawPNGRessource(TCanvas& ACanvas, const QString& AName, int ALeft, int ATop, int AWidth, int AHeight,
                      TAlignment AHorzAlign, TVerticalAlignment AVertAlign, int ASquareSize)
{
    // Places a square of ASquareSize in the box. For a left of 10, a width of 30 and a square of
    // 16, x is 10, 24 or 17 for left, right and centre. A square larger than the box sticks out of
    // it, since nothing is cut.
    int x = ALeft;
    switch (AHorzAlign) {
    case taLeftJustify: x = ALeft; break;
    case taRightJustify: x = ALeft + AWidth - ASquareSize; break;
    case taCenter: x = ALeft + (AWidth - ASquareSize) / 2; break;
    }
    int y = ATop;
    switch (AVertAlign) {
    case taAlignTop: y = ATop; break;
    case taAlignBottom: y = ATop + AHeight - ASquareSize; break;
    case taVerticalCenter: y = ATop + (AHeight - ASquareSize) / 2; break;
    }
    drawPNGRessource(ACanvas, AName, x, y, ASquareSize, ASquareSize);
}

void drawBMPRessource(TCanvas& ACanvas, const QString& AName, int ALeft, int ATop, int, int)
{
    // The picture keeps its natural size; the last two parameters are accepted but have no effect.
    const QImage image = ResourceImage(rkBitmap, AName);
    if (image.isNull())
        return;
    ACanvas.DrawImage(Bounds(ALeft, ATop, image.width(), image.height()), image,
                      TRect(0, 0, image.width(), image.height()));
}

// ---------------------------------------------------------------------------------------------
// Lines and glyphs

int MarginLineArrowSize(const TRect& APageRect)
{
    // One unit of arrow size for every 100 pixels of the longer page side, within 1 to 5: a side
    // of 260 gives 2.6 and so 3, a side of 500 or more gives 5, and an empty page still gives 1.
    const int extent = std::min(std::max(APageRect.Width(), APageRect.Height()), 500);
    const int scaled = static_cast<int>(Round(extent / 500.0 * 5));
    return std::min(5, std::max(1, scaled));
}

void drawMarginLine(TCanvas& ACanvas, TColor AColor, TPenMode APenMode, const TRect& APageRect, int APosition,
                    bool AHorizontal)
{
    // Pen style and mode are restored at the end, but the colour is not, so the pen keeps AColor.
    TPen& pen = ACanvas.Pen();
    const TPenStyle oldStyle = pen.Style();
    const TPenMode oldMode = pen.Mode();
    const int size = MarginLineArrowSize(APageRect);
    pen.SetColor(AColor);
    pen.SetStyle(psDot);
    pen.SetMode(APenMode);
    if (AHorizontal) {
        ACanvas.MoveTo(APageRect.Left, APosition);
        ACanvas.LineTo(APageRect.Right, APosition);
        // The arrows sit at both page edges and point inwards. Starting size pixels before the
        // line puts the middle of the arrow on it.
        DrawArrow(ACanvas, sdRight, TPoint(APageRect.Left, APosition - size), size);
        DrawArrow(ACanvas, sdLeft, TPoint(APageRect.Right - size - 1, APosition - size), size);
    } else {
        ACanvas.MoveTo(APosition, APageRect.Top);
        ACanvas.LineTo(APosition, APageRect.Bottom);
        DrawArrow(ACanvas, sdDown, TPoint(APosition - size, APageRect.Top), size);
        DrawArrow(ACanvas, sdUp, TPoint(APosition - size, APageRect.Bottom - size - 1), size);
    }
    pen.SetStyle(oldStyle);
    pen.SetMode(oldMode);
}

void drawArrowDown(TCanvas& ACanvas, TPoint APoint)
{
    // The point is the top left corner of a triangle 8 wide and 4 high. Outline and fill come from
    // whatever pen and brush the caller has set.
    const int x = APoint.X;
    const int y = APoint.Y;
    ACanvas.Polygon({TPoint(x, y), TPoint(x + 8, y), TPoint(x + 4, y + 4)});
}

void drawCollapser(TCanvas& ACanvas, TPoint APoint, bool ACollapsed)
{
    const int x = APoint.X;
    const int y = APoint.Y;
    // Only the outline: the caller may have filled the box in a hot colour.
    const TBrushStyle brushStyle = ACanvas.Brush().Style();
    // Only the style is switched and put back, so the caller's brush colour is never touched.
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.Rectangle(x, y, x + 10, y + 10);
    ACanvas.Brush().SetStyle(brushStyle);
    ACanvas.MoveTo(x + 2, y + 5);
    ACanvas.LineTo(x + 9, y + 5);
    // The horizontal stroke alone reads as a minus for an open node; the vertical one turns it
    // into a plus for a collapsed node.
    if (ACollapsed) {
        ACanvas.MoveTo(x + 5, y + 2);
        ACanvas.LineTo(x + 5, y + 9);
    }
}

void TextOutOriented(TCanvas& ACanvas, int X, int Y, const QString& AText, int AAngle)
{
    TFont& font = ACanvas.Font();
    const int oldOrientation = font.Orientation();
    // Font orientation counts in tenths of a degree, so an angle of 90 is stored as 900. The old
    // orientation is put back after drawing, while the brush stays clear.
    font.SetOrientation(AAngle * 10);
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.TextOut(X, Y, AText);
    font.SetOrientation(oldOrientation);
}

// ---------------------------------------------------------------------------------------------
// Bars

void gradientFill(TCanvas& ACanvas, const TRect& ARect, TColor AStartColor, TColor AEndColor, bool AHorizontal)
{
    GradientFillCanvas(ACanvas, AStartColor, AEndColor, ARect, AHorizontal ? gdHorizontal : gdVertical);
}

void drawPatternBar(TCanvas& ACanvas, const TRect& ARect, TBrushStyle ABrushStyle, TColor APatternColor,
                    TColor AColor)
{
    TBrush& brush = ACanvas.Brush();
    // Style and colour are saved here because the two passes below overwrite both; they are
    // written back at the end.
    const TBrushStyle oldStyle = brush.Style();
    const TColor oldColor = brush.Color();
    brush.SetStyle(bsSolid);
    brush.SetColor(AColor);
    ACanvas.FillRect(ARect);
    switch (ABrushStyle) {
    case bsHorizontal:
    case bsVertical:
    case bsFDiagonal:
    case bsBDiagonal:
    case bsCross:
    case bsDiagCross:
        // The hatch goes over the background already filled with AColor. Styles not listed, such
        // as bsSolid, end with that plain fill.
        brush.SetStyle(ABrushStyle);
        brush.SetColor(APatternColor);
        ACanvas.FillRect(ARect);
        break;
    default:
        break;
    }
    brush.SetStyle(oldStyle);
    brush.SetColor(oldColor);
}

void draw3DBar(TCanvas& ACanvas, const TRect& ARect, TColor AColor)
{
    // The layers depend on their order: base fill, border, top and bottom gradients, then the side
    // bevels over the ends of the gradients. Pen and brush keep the bevel settings afterwards.
    const int L = ARect.Left;
    const int T = ARect.Top;
    const int R = ARect.Right;
    const int B = ARect.Bottom;
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(AColor);
    ACanvas.FillRect(ARect);
    // A third of the height, at most 8, keeps the top and bottom bands from meeting: a height of
    // 18 gives 6, and a height of 30 gives 8.
    const int indent = std::min(8, ARect.Height() / 3);

    ACanvas.Pen().SetColor(ColorAdjustLuma(AColor, -20));
    // Without the clear brush the rectangle would paint over the base fill and not just add the
    // border.
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.Rectangle(ARect);

    // The bands start one pixel inside so that the border survives. The top runs from a lighter
    // tone to AColor and the bottom from AColor to a darker one, so both blend into the middle.
    gradientFill(ACanvas, TRect(L + 1, T + 1, R - 1, T + indent), ColorAdjustLuma(AColor, 80), AColor, false);
    gradientFill(ACanvas, TRect(L + 1, B - indent, R - 1, B - 1), AColor, ColorAdjustLuma(AColor, -20), false);

    const TColor side = ColorAdjustLuma(AColor, -4);
    ACanvas.Pen().SetColor(side);
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(side);
    // The slanted ends give mitred corners. For a bar from 0, 0 to 100, 30 the indent is 8 and the
    // left bevel is (1, 1), (9, 9), (9, 20), (1, 28); the right one mirrors it from x = 99 to 91.
    ACanvas.Polygon({TPoint(L + 1, T + 1), TPoint(L + indent + 1, T + indent + 1), TPoint(L + indent + 1, B - indent - 2),
                     TPoint(L + 1, B - 2)});
    ACanvas.Polygon({TPoint(R - 1, T + 1), TPoint(R - indent - 1, T + indent + 1), TPoint(R - indent - 1, B - indent - 2),
                     TPoint(R - 1, B - 2)});
}

} // namespace vantrel
