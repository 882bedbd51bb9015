/*
 * Paints a legend, a table of rows and cells with text, pictures and borders, onto a canvas, and
 * adds the marks its designer needs. DrawLegende goes row by row: a row fills its cells, DrawCell
 * wraps the text anew and draws the lines, and the borders follow on top. The drawer changes the
 * legend it is given: wrapping rewrites the cells' Lines, and scaling rewrites fonts, widths and
 * heights. Canvas pen, brush and font are shared state that one step leaves behind for the next,
 * so the order of drawing matters.
 */
#include "print/gantt20legendedrawer.h"

#include "platform/rounding.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace vantrel {

namespace {

/// The most pixels a drag line saves (the drawing area's size comes from the host).
constexpr int kMaxDraggerPixels = 1 << 16;

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

/// The position after the line break at i (CR LF counts as one break).
qsizetype SkipLineBreak(const QString& text, qsizetype i)
{
    // The size test comes before the look at the next character, so a CR at the very end is not
    // read past. CR LF at positions 4 and 5 gives 6, while LF CR counts as two breaks.
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
        return i + 2;
    return i + 1;
}

/// The colours of the first count pixels of a line; pointAt gives the i-th pixel's position.
std::vector<TColor> SavePixels(TCanvas& canvas, int count, const std::function<TPoint(int)>& pointAt)
{
    // A negative count becomes 0 and gives an empty line, and a count above 65536 is cut off
    // there.
    std::vector<TColor> line(static_cast<size_t>(std::clamp(count, 0, kMaxDraggerPixels)));
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const TPoint p = pointAt(i);
        line[i] = canvas.Pixel(p.X, p.Y);
    }
    return line;
}

// pointAt has to describe the same line as it did for SavePixels, because the colours are stored
// by index without their positions.
void RestorePixels(TCanvas& canvas, const std::vector<TColor>& line, const std::function<TPoint(int)>& pointAt)
{
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        // Pixels that could not be read (outside the target) are not written.
        if (line[i] != CLR_INVALID) {
            const TPoint p = pointAt(i);
            canvas.SetPixel(p.X, p.Y, line[i]);
        }
    }
}

TFont FontOf(const QString& name, int points)
{
    TFont font;
    font.SetName(name);
    font.SetSize(points);
    font.SetColor(clBlack);
    return font;
}

} // namespace

// Splits text into lines for a cell of the given width; measure returns a piece's width in the
// same unit. With 10 units per character and width 50, "ab cd ef" becomes "ab ", "cd " and "ef":
// five characters measure 50, which is no longer narrower than the cell, so the line goes back to
// its last blank.
QStringList BreakLegendText(const QString& text, int width, const std::function<int(QStringView)>& measure)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    auto addEmptyLinesForBreaks = [&] {
        // The break that ends a paragraph has already been skipped when this runs, so only further
        // breaks give blank lines: "a", LF, LF, "b" yields "a", " " and "b". Breaks at the start
        // of the text each give one too.
        while (pos < n && IsLineBreak(text[pos])) {
            lines.append(QStringLiteral(" "));
            pos = SkipLineBreak(text, pos);
        }
    };
    addEmptyLinesForBreaks();
    qsizetype nextBreak = -1; // the first line break at or after pos, or n
    while (pos < n) {
        // The break found is kept while a long paragraph wraps over several lines, so the
        // paragraph is scanned for its end only once.
        if (nextBreak < pos) {
            nextBreak = pos;
            while (nextBreak < n && !IsLineBreak(text[nextBreak]))
                ++nextBreak;
        }
        // The line grows character by character while it is narrower than the cell and the
        // paragraph goes on; widths only grow with the length, so the first length that reaches
        // the width is searched for instead of measuring every length.
        const qsizetype room = nextBreak - pos;
        auto narrow = [&](qsizetype length) { return measure(QStringView(text).mid(pos, length)) < width; };
        qsizetype length = 1;
        bool fits = narrow(1);
        if (fits) {
            qsizetype lo = 1; // narrow
            qsizetype hi = 0; // not narrow, 0 while none is known
            // The probe doubles until a piece is too wide or the paragraph ends. With 10 units per
            // character, width 50 and 8 characters left, it tries 2, 4 and 8 and stops with lo 4
            // and hi 8.
            while (lo < room) {
                const qsizetype probe = std::min(lo * 2, room);
                if (!narrow(probe)) {
                    hi = probe;
                    break;
                }
                lo = probe;
            }
            if (hi == 0) {
                length = room;
            } else {
                // Halves the gap while keeping lo narrow and hi too wide. From 4 and 8 it tries 6
                // and then 5, both too wide, and ends with hi 5, the shortest length that reaches
                // the width.
                while (hi - lo > 1) {
                    const qsizetype mid = lo + (hi - lo) / 2;
                    (narrow(mid) ? lo : hi) = mid;
                }
                length = hi;
                fits = false;
            }
        }
        // A single character is taken even when it is wider than the cell. Otherwise the other
        // branch would take length - 1 = 0 characters and the loop would never advance.
        if (fits || length == 1) {
            lines.append(text.mid(pos, length));
            pos += length;
            if (pos < n && IsLineBreak(text[pos]))
                pos = SkipLineBreak(text, pos);
        } else {
            // The last blank before the character that made the line too wide.
            qsizetype lastBlank = length - 1;
            // lastBlank counts the characters up to and including the blank, so the blank stays at
            // the end of its line and the next line starts with the word. It ends at 0 when there
            // is no blank.
            while (lastBlank > 0 && text[pos + lastBlank - 1] != QLatin1Char(' '))
                --lastBlank;
            // Without a blank, a word wider than the cell breaks between characters.
            const qsizetype take = lastBlank > 0 ? lastBlank : length - 1;
            lines.append(text.mid(pos, take));
            pos += take;
        }
        addEmptyLinesForBreaks();
    }
    return lines;
}

TLegendDrawer::TLegendDrawer(TCanvas* ACanvas, TLegendHandler* ALegende, const TDefaultSettings& ADefaultSettings)
    : Legende(ALegende)
    , DefaultSettings(ADefaultSettings)
    , Canvas(ACanvas)
{
}

TLegendDrawer::~TLegendDrawer() = default;

void TLegendDrawer::DrawLegende()
{
    if (!Legende || !Canvas)
        return;
    for (int r = 0; r < Legende->RowCount(); ++r)
        DrawLegendRow(r);
    // Borders come after all rows, since the cell fills would paint over them.
    DrawBorders();
}

void TLegendDrawer::DrawLegendRow(int Row)
{
    if (!Legende || !Canvas || !Legende->HasRow(Row))
        return;
    const TLegendRow& row = Legende->Legende.LegendRow[Row];
    const int top = Legende->RowTopPosition(Row);
    const int h = row.Height;
    const int bw = Legende->Legende.BorderWidth;
    for (int i = 0; i < static_cast<int>(row.Cells.size()); ++i) {
        const TLegendCell& cell = row.Cells[i];
        const int w = cell.Width;
        const int a = Legende->LeftOffset + Legende->CellLeftPosition(Row, i);
        const int b = Legende->TopOffset + top;
        Canvas->Pen().SetColor(cell.Color);
        Canvas->Pen().SetStyle(psSolid);
        Canvas->Pen().SetWidth(1);
        // The frame colour first, then the cell colour inside it: what stays is a frame of the
        // legend's frame width.
        Canvas->Brush().SetStyle(bsSolid);
        Canvas->Brush().SetColor(Legende->Legende.BorderColor);
        // The fill reaches one pixel above the cell and one past its right edge. With a 10, b 30,
        // w 50, h 20 and bw 2 it covers (10, 29) to (61, 50) and the inner fill (12, 31) to (59,
        // 48), which leaves a frame of 2 pixels on all four sides.
        Canvas->FillRect(TRect(a, b - 1, a + w + 1, b + h));
        Canvas->Brush().SetColor(cell.Color);
        Canvas->FillRect(TRect(a + bw, b + bw - 1, a + w - bw + 1, b + h - bw));
        // Has to follow the inner fill: DrawCell sets no brush of its own and relies on the cell
        // colour left here.
        DrawCell(Row, i);
        // With no frame width the inner fill covers the outer one completely, and the two side
        // edges are drawn with the pen, which has the cell colour.
        if (bw == 0) {
            Canvas->MoveTo(a, b);
            Canvas->LineTo(a, b + h);
            Canvas->MoveTo(a + w, b);
            Canvas->LineTo(a + w, b + h);
        }
    }
}

void TLegendDrawer::DrawCell(int Row, int Cell)
{
    if (!Legende || !Canvas || !Legende->HasCell(Row, Cell))
        return;
    TRect r = Legende->GetCellRect(Row, Cell);
    // Lines is rebuilt on every draw, so a changed text, font or width shows without a separate
    // call; it must happen before Lines is counted below.
    WordWrapText(Row, Cell);
    r = r.Offsetted(Legende->LeftOffset, Legende->TopOffset);
    const TLegendCell& cell = Legende->Legende.LegendRow[Row].Cells[Cell];
    Canvas->Font().Assign(cell.Font);
    if (cell.UseImage && cell.CellImage)
        Canvas->StretchDraw(r, *cell.CellImage);

    const int n = cell.Lines.Count();
    if (n == 0)
        return;
    // One height, that of "A" in the cell's font, serves for all lines of the cell, so the font
    // has to be assigned before this.
    const int h = Canvas->TextHeight(QStringLiteral("A"));
    int first = r.Top;
    // For a cell 50 high with lines of 14, two centred lines start (50 - 28) / 2 = 11 below the
    // top. Five lines give -10, so the block starts above the cell and loses lines at both ends.
    switch (cell.VertAlignment) {
    case TCellVertAlignment::cvaTop: first = r.Top; break;
    case TCellVertAlignment::cvaCenter:
        first = r.Top + static_cast<int>(Round((r.Height() - static_cast<double>(n) * h) / 2));
        break;
    case TCellVertAlignment::cvaBottom: first = static_cast<int>(r.Bottom - static_cast<qint64>(n) * h); break;
    }
    for (int k = 0; k < n; ++k) {
        // Computed in 64 bits so that a very long text cannot overflow the position.
        const qint64 lineTop = first + static_cast<qint64>(k) * h;
        // Lines outside the cell would be clipped away entirely; they are not measured either.
        if (lineTop >= r.Bottom)
            break;
        if (lineTop + h <= r.Top)
            continue;
        const QString& line = cell.Lines[k];
        const int textWidth = Canvas->TextWidth(line);
        int x = r.Left;
        switch (cell.HorzAlignment) {
        case TCellHorzAlignment::chaLeft: x = r.Left; break;
        case TCellHorzAlignment::chaCenter:
            x = r.Left + static_cast<int>(Round((r.Width() - static_cast<double>(textWidth)) / 2));
            break;
        case TCellHorzAlignment::chaRight: x = r.Right - textWidth; break;
        }
        const int y = static_cast<int>(lineTop);
        TRect lineRect(x, y, r.Right, y + h);
        // Only the rectangle is cut to the cell; the text is still drawn at y, so a line that is
        // partly hidden keeps its place instead of moving.
        lineRect.Bottom = std::min(lineRect.Bottom, r.Bottom);
        lineRect.Top = std::max(lineRect.Top, r.Top);
        // The solid brush in the cell colour fills the line's rectangle first, so text lines paint
        // over a picture.
        Canvas->TextRect(lineRect, x, y, line);
    }
}

void TLegendDrawer::WordWrapText(int Row, int Cell)
{
    if (!Legende || !Legende->HasCell(Row, Cell))
        return;
    TLegendCell& cell = Legende->Legende.LegendRow[Row].Cells[Cell];
    // Measured as on the screen, whatever the target, so that a legend breaks the same everywhere.
    TCanvas measuring;
    measuring.Font().Assign(cell.Font);
    // The text is wrapped after GetAutoText has processed it, and only Lines receives the result;
    // cell.Text keeps its source form.
    const QStringList lines = BreakLegendText(Legende->GetAutoText(cell.Text), cell.Width,
                                              [&](QStringView piece) { return measuring.TextWidth(piece.toString()); });
    cell.Lines = TStringList(lines);
}

void TLegendDrawer::DrawBorders()
{
    if (!Legende || !Canvas)
        return;
    for (const TLegendBorder& border : Legende->Borders) {
        // An index of -1 marks a border whose start or end is not set.
        if (border.StartRow == -1 || border.StartCell == -1 || border.EndRow == -1 || border.EndCell == -1)
            continue;
        // Rows are looked up by index below, so a border naming a row the legend does not have is
        // skipped.
        if (!Legende->HasRow(border.StartRow) || !Legende->HasRow(border.EndRow))
            continue;
        const TRect s = Legende->GetCellRect(border.StartRow, border.StartCell);
        const TRect e = Legende->GetCellRect(border.EndRow, border.EndCell);
        Canvas->Pen().SetColor(border.Color);
        Canvas->Pen().SetWidth(border.Width);
        Canvas->Pen().SetStyle(psSolid);
        if (border.Focused) {
            Canvas->Brush().SetStyle(bsDiagCross);
            Canvas->Brush().SetColor(clSilver);
        } else {
            Canvas->Brush().SetStyle(bsClear);
        }
        const int dx = Legende->LeftOffset;
        const int dy = Legende->TopOffset;
        // One rectangle spans from the top left of the start cell to the bottom right of the end
        // cell, so a border over several cells is a single outline around the block.
        Canvas->Rectangle(s.Left + dx, s.Top + dy, e.Right + dx, e.Bottom + dy);
        Canvas->Brush().SetColor(clBlack);
    }
}

// ---------------------------------------------------------------------------------------------
// Designer aids

void TLegendDrawer::Prepare()
{
    // Resets only the pointed-at indices; the saved drag lines keep their contents.
    pointedRow = 1;
    pointedCell = 1;
    pointedCellRow = -1;
}

void TLegendDrawer::DrawRulers(int maxPixelX, int maxPixelY)
{
    if (!Canvas)
        return;
    Canvas->Brush().SetStyle(bsSolid);
    Canvas->Brush().SetColor(DefaultSettings.RulerColor);
    Canvas->FillRect(TRect(0, 0, maxPixelX, 20));
    Canvas->FillRect(TRect(0, 0, 20, maxPixelY));
    Canvas->Pen().SetColor(clBlack);
    Canvas->Pen().SetStyle(psSolid);
    Canvas->Pen().SetWidth(1);
    Canvas->Font().Assign(FontOf(QStringLiteral("Arial"), 4));
    // The rulers are 20 pixels thick and their zero lies at pixel 20. Ticks come every 5 pixels
    // and numbers every 20, so pixel 60 carries the label 40.
    for (int i = 20; i < maxPixelX; i += 5) {
        Canvas->MoveTo(i, 0);
        Canvas->LineTo(i, 5);
        if ((i - 20) % 20 == 0)
            Canvas->TextOut(i, 6, QString::number(i - 20));
    }
    for (int i = 20; i < maxPixelY; i += 5) {
        Canvas->MoveTo(0, i);
        Canvas->LineTo(5, i);
        if ((i - 20) % 20 == 0)
            Canvas->TextOut(6, i, QString::number(i - 20));
    }
}

void TLegendDrawer::DrawHatchedFrame(const TRect& cellRect)
{
    // Negative amounts shrink the rectangle, so the hatching is a ring 2 pixels wide lying 2
    // pixels inside the cell. A cell from (0, 0) to (40, 30) gives (2, 2) to (38, 28) outside and
    // (4, 4) to (36, 26) inside. The four fills meet without overlapping. Canvas is not checked
    // here, so callers must do it.
    const TRect outer = cellRect.Inflated(-2, -2);
    const TRect inner = cellRect.Inflated(-4, -4);
    Canvas->Brush().SetStyle(bsDiagCross);
    Canvas->Brush().SetColor(clSilver);
    Canvas->FillRect(TRect(outer.Left, outer.Top, outer.Right, inner.Top));
    Canvas->FillRect(TRect(outer.Left, inner.Bottom, outer.Right, outer.Bottom));
    Canvas->FillRect(TRect(outer.Left, inner.Top, inner.Left, inner.Bottom));
    Canvas->FillRect(TRect(inner.Right, inner.Top, outer.Right, inner.Bottom));
}

void TLegendDrawer::DrawLegendFocus()
{
    if (!Legende || !Canvas)
        return;
    const int dx = Legende->LeftOffset;
    const int dy = Legende->TopOffset;
    const int row = Legende->GetFocusedRow();
    if (Legende->HasRow(row)) {
        const int top = dy + Legende->RowTopPosition(row);
        const int bottom = top + Legende->Legende.LegendRow[row].Height;
        Canvas->Brush().SetStyle(bsSolid);
        Canvas->Brush().SetColor(DefaultSettings.FocusedRowColor);
        // A square of 15 pixels in the row's top left corner carries the row number counted from
        // 1; the two bands below mark the row's upper and lower edge.
        Canvas->FillRect(TRect(dx, top, dx + 15, top + 15));
        Canvas->Font().Assign(FontOf(QStringLiteral("Arial"), 7));
        Canvas->TextOut(dx + 2, top + 1, QString::number(row + 1));
        Canvas->Brush().SetStyle(bsSolid);
        Canvas->FillRect(TRect(dx + 15, top, Legende->DrawWidth, top + 3));
        Canvas->FillRect(TRect(dx, bottom - 3, Legende->DrawWidth, bottom));

        const std::vector<TLegendCell>& cells = Legende->Legende.LegendRow[row].Cells;
        int focused = -1;
        // If several cells of the row are focused, the last one wins.
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            if (cells[c].Focused)
                focused = c;
        }
        if (focused >= 0) {
            const TRect r = Legende->GetCellRect(row, focused).Offsetted(dx, dy);
            Canvas->Pen().SetColor(DefaultSettings.FocusedRowColor);
            Canvas->Pen().SetStyle(psSolid);
            Canvas->Pen().SetWidth(1);
            // Guide lines along both sides of the focused cell run over the whole drawing height,
            // not just its row.
            Canvas->MoveTo(r.Left, dy);
            Canvas->LineTo(r.Left, Legende->DrawHeight);
            Canvas->MoveTo(r.Right, dy);
            Canvas->LineTo(r.Right, Legende->DrawHeight);
            DrawHatchedFrame(r);
        }
    }
    // Marked cells are hatched in all rows, whether or not a row is focused.
    for (int r = 0; r < Legende->RowCount(); ++r) {
        const std::vector<TLegendCell>& cells = Legende->Legende.LegendRow[r].Cells;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            if (cells[c].Marked)
                DrawHatchedFrame(Legende->GetCellRect(r, c).Offsetted(dx, dy));
        }
    }
}

// Saves the pixels of row y so that SetHorzDragger can put them back. It has to run before the
// drag line is drawn, or the line itself would be saved.
void TLegendDrawer::GetHorzDragger(int y)
{
    if (!Canvas || !Legende)
        return;
    HorzDragger.Y = y;
    HorzDragger.Line = SavePixels(*Canvas, Legende->DrawWidth, [y](int x) { return TPoint(x, y); });
}

void TLegendDrawer::SetHorzDragger()
{
    // A Y of -1 means that no line has been saved. The saved pixels are kept after restoring, so a
    // second call writes the same ones again.
    if (Canvas && HorzDragger.Y != -1)
        RestorePixels(*Canvas, HorzDragger.Line, [y = HorzDragger.Y](int x) { return TPoint(x, y); });
}

void TLegendDrawer::GetVertDragger(int x)
{
    if (!Canvas || !Legende)
        return;
    VertDragger.X = x;
    // The column is saved over DrawHeight pixels, with the index running downwards; SetVertDragger
    // uses the same mapping.
    VertDragger.Line = SavePixels(*Canvas, Legende->DrawHeight, [x](int y) { return TPoint(x, y); });
}

void TLegendDrawer::SetVertDragger()
{
    if (Canvas && VertDragger.X != -1)
        RestorePixels(*Canvas, VertDragger.Line, [x = VertDragger.X](int y) { return TPoint(x, y); });
}

// Works in two passes. The first only measures how much the texts change in width at the new font
// size, and the second applies one common ratio to the whole legend. They cannot be merged,
// because the ratio has to be known before the first cell is resized.
void TLegendDrawer::Scale(int step, double fallbackRatio)
{
    if (!Legende)
        return;
    // Fonts of 3 points or less are not made smaller.
    auto scales = [step](const TLegendCell& cell) { return step > 0 || cell.Font.Size() > 3; };
    TCanvas measuring;
    std::optional<double> ratio;
    for (const TLegendRow& row : Legende->Legende.LegendRow) {
        for (const TLegendCell& cell : row.Cells) {
            if (cell.Text.isEmpty() || !scales(cell))
                continue;
            measuring.Font().Assign(cell.Font);
            const int before = measuring.TextWidth(cell.Text);
            // Only the measuring canvas gets the new size here; the cell's own font stays as it is
            // until the second pass.
            measuring.Font().SetSize(cell.Font.Size() + step);
            const int after = measuring.TextWidth(cell.Text);
            if (before <= 0)
                continue;
            const double r = static_cast<double>(after) / before;
            // Growing keeps the largest ratio, so the text that widens most sets the pace;
            // shrinking keeps the smallest. Texts going from 100 to 112 and from 50 to 54 give
            // 1.12, and a cell 80 wide becomes 90.
            ratio = !ratio ? r : step > 0 ? std::max(*ratio, r) : std::min(*ratio, r);
        }
    }
    // The fallback applies when no cell could be measured, for instance in a legend without text.
    const double r = ratio.value_or(fallbackRatio);
    for (TLegendRow& row : Legende->Legende.LegendRow) {
        for (TLegendCell& cell : row.Cells) {
            // A cell whose font is too small to shrink keeps its font, but its width still follows
            // the common ratio so that the columns stay in proportion.
            if (scales(cell))
                cell.Font.SetSize(cell.Font.Size() + step);
            cell.Width = static_cast<int>(std::clamp<std::int64_t>(Round(cell.Width * r), INT_MIN, INT_MAX));
        }
        row.Height = static_cast<int>(std::clamp<std::int64_t>(Round(row.Height * r), INT_MIN, INT_MAX));
    }
}

void TLegendDrawer::ScaleUp()
{
    // A legend without measurable text grows by a tenth, so a width of 100 becomes 110; ScaleDown
    // would make it 80.
    Scale(+1, 1.1);
}

void TLegendDrawer::ScaleDown()
{
    Scale(-1, 0.8);
}

} // namespace vantrel
