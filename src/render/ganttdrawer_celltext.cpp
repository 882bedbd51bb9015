// Cell text drawing and measuring of the drawer: placement by the cell margins and alignments,
// the inline markup, pictures in cells, font shrinking and the measures best fit uses.

#include "render/ganttdrawer.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/graphic.h"
#include "platform/imagelist.h"

#include <algorithm>

namespace vantrel {

namespace {

/// Every cell text starts one pixel inside the cell's left and top edges (the grid line).
TRect Shrunk(const TRect& ARect)
{
    return TRect(ARect.Left + 1, ARect.Top + 1, ARect.Right, ARect.Bottom);
}

/// Top of a block of height h in the rectangle by the vertical alignment and the margins.
int PlaceY(const TRect& r, TCellVerticalAlign AVertAlign, int h)
{
    switch (AVertAlign) {
    case cvaBottom: return r.Bottom - h - CellMarginBottom;
    case cvaCenter: return (r.Height() - h - CellMarginTop - CellMarginBottom) / 2 + r.Top + CellMarginTop;
    case cvaTop:
    default: return r.Top + CellMarginTop;
    }
}

/// Left of a block of width w in the rectangle by the horizontal alignment and the margins;
/// AOther for an alignment that is none of the three.
int PlaceX(const TRect& r, TCellHorzAlign AHorzAlign, int w, int AOther)
{
    switch (AHorzAlign) {
    case chaLeft: return r.Left + CellMarginLeft;
    case chaRight: return r.Right - w - CellMarginRight;
    case chaCenter: return (r.Width() - w - CellMarginLeft - CellMarginRight) / 2 + r.Left + CellMarginLeft;
    default: return AOther;
    }
}

/// Width of a line: plain lines as one text, markup lines per character in the style the codes
/// give. Measuring leaves the font style cleared.
int LineWidth(TCanvas& ACanvas, const QString& ALine)
{
    if (!IsMarkupLine(ALine))
        return ACanvas.TextWidth(ALine);
    const int width = MeasureMarkupCharacters(ACanvas, ALine);
    ACanvas.Font().SetStyle(TFontStyles());
    return width;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Drawing

void TGanttDrawer::drawCellText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                TCellVerticalAlign AVertAlign, const QString& AText)
{
    const TRect r = Shrunk(ARect);
    TDrawerClipScope clip(*this, ACanvas, r);
    const int h = ACanvas.TextHeight(AText);
    const int w = ACanvas.TextWidth(AText);
    const int y = PlaceY(r, AVertAlign, h);
    const int x = PlaceX(r, AHorzAlign, w, r.Left + CellMarginLeft);
    ACanvas.TextOut(x, y, AText);
}

void TGanttDrawer::drawCellText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                TCellVerticalAlign AVertAlign, const TStringList& ALines, bool DoClipping)
{
    const TRect r = Shrunk(ARect);
    const int depth = ClipDepth();
    if (DoClipping)
        SetClipRect(r, ACanvas);
    try {
        const int lineHeight = ACanvas.TextHeight(QStringLiteral("A"));
        const int count = ALines.Count();
        int y = PlaceY(r, AVertAlign, lineHeight * count);
        int x = r.Left + CellMarginLeft;
        for (int i = 0; i < count; ++i) {
            const QString& line = ALines[i];
            x = PlaceX(r, AHorzAlign, LineWidth(ACanvas, line), x);
            if (IsMarkupLine(line)) {
                // The style and colour a markup line ends with carry over to the next lines,
                // and the brush stays clear.
                ACanvas.Brush().SetStyle(bsClear);
                DrawMarkupCharacters(ACanvas, x, y, line);
            } else {
                ACanvas.TextOut(x, y, line);
            }
            y += lineHeight;
        }
    } catch (...) {
        RestoreClipDepth(ACanvas, depth);
        throw;
    }
    RestoreClipDepth(ACanvas, depth);
}

void TGanttDrawer::drawCellGlyph(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                 TCellVerticalAlign AVertAlign, const TGraphic* AGraphic)
{
    if (!AGraphic || AGraphic->Empty())
        return;
    const TRect r = Shrunk(ARect);
    TDrawerClipScope clip(*this, ACanvas, r);
    const int y = PlaceY(r, AVertAlign, AGraphic->Height());
    const int x = PlaceX(r, AHorzAlign, AGraphic->Width(), r.Left + CellMarginLeft);
    // A bitmap shows transparent; a copy is made so that painting never changes the picture
    // (a picture that changes asks for another paint).
    if (dynamic_cast<const TBitmap*>(AGraphic) && !AGraphic->Transparent()) {
        std::unique_ptr<TGraphic> transparent = AGraphic->Clone();
        transparent->SetTransparent(true);
        ACanvas.Draw(x, y, *transparent);
        return;
    }
    ACanvas.Draw(x, y, *AGraphic);
}

void TGanttDrawer::drawCellImageAndText(TCanvas& ACanvas, const TRect& ARect, TCellHorzAlign AHorzAlign,
                                        TCellVerticalAlign AVertAlign, TGanttCell* ACell, TGanttColumn* AColumn)
{
    if (!ACell)
        return;
    TRect textRect = ARect;
    const auto* editor = AColumn ? dynamic_cast<const TImageComboBoxEditorProperties*>(AColumn->CellEditor()) : nullptr;
    const TImageList* images = editor ? editor->Images() : nullptr;
    const int imageHeight = images ? images->Height() : 0;
    const int imageWidth = images ? images->Width() : 0;
    if (imageHeight > 0 && imageWidth > 0) {
        const int top = PlaceY(ARect, AVertAlign, imageHeight);
        const TRect imageRect(ARect.Left + CellMarginLeft, top, ARect.Left + CellMarginLeft + imageWidth, top + imageHeight);
        const int index = editor->Items().IndexOf(ACell->Text());
        if (index >= 0 && index < images->Count()) {
            TBitmap bitmap;
            if (images->GetBitmap(index, bitmap)) {
                TDrawerClipScope clip(*this, ACanvas, ARect);
                ACanvas.Draw(imageRect.Left, imageRect.Top, bitmap);
            }
        }
        textRect.Left = std::min(textRect.Right, imageRect.Right);
    }
    // Without an image list the text keeps the whole cell instead of vanishing behind a picture
    // that is not there.
    getCellTextBreaks(ACanvas, textRect, ACell->Text(), FLinesHelper, ACell->WordWrap(), false);
    drawCellText(ACanvas, textRect, AHorzAlign, AVertAlign, FLinesHelper, true);
}

void TGanttDrawer::SetScaledFontSize(TCanvas& ACanvas, const QString& AText, int AMaxWidth, int AMaxHeight,
                                     int AInitialFontSize)
{
    ACanvas.Font().SetHeight(AInitialFontSize);
    for (int height = AInitialFontSize; height > 1; --height) {
        ACanvas.Font().SetHeight(height);
        if (ACanvas.TextWidth(AText) < AMaxWidth && ACanvas.TextHeight(QStringLiteral("A")) < AMaxHeight)
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Measuring

int TGanttDrawer::GetCelltxHeight(TCanvas& ACanvas, const TRect& ARect, const TGanttCell* ACell)
{
    if (!ACell || ACell->Text().isEmpty())
        return 0;
    ACanvas.Font().Assign(ACell->Font());
    // Most cells hold one line that fits: one measurement instead of a search for breaks (the
    // breaking gives that same single line).
    const QString& text = ACell->Text();
    const bool oneLine = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (oneLine && ACanvas.TextWidth(text) <= ARect.Width() - CellMarginLeft - CellMarginRight)
        return 2 * CellMarginTop + ACanvas.TextHeight(text);
    TStringList lines;
    getCellTextBreaks(ACanvas, ARect, text, lines, true, false);
    int height = 2 * CellMarginTop;
    for (const QString& line : lines.Lines())
        height += ACanvas.TextHeight(line);
    return height;
}

int TGanttDrawer::GetCellTxWidth(TCanvas& ACanvas, const TGanttCell* ACell, const QString& ATx)
{
    if (!ACell)
        return 0;
    ACanvas.Font().Assign(ACell->Font());
    return ACanvas.TextWidth(ATx);
}

int TGanttDrawer::GetTxWidth(TCanvas& ACanvas, const TFont* AFont, const QString& ATx)
{
    if (!AFont)
        return 0;
    ACanvas.Font().Assign(*AFont);
    ACanvas.Font().SetStyle(ACanvas.Font().Style() + TFontStyles{fsBold});
    return ACanvas.TextWidth(ATx);
}

int TGanttDrawer::GetColumnTxWidth(TCanvas& ACanvas, const TGanttColumn* AColumn)
{
    if (!AColumn)
        return 0;
    int width = GetTxWidth(ACanvas, &AColumn->Font(), AColumn->Caption()) + AColumn->HeaderGlyph().Width();
    if (AColumn->ColumnMenueOptions()->Visible())
        width += 20;
    return width;
}

int TGanttDrawer::GetIndicatorRowTxHeight(TCanvas& ACanvas, const TGanttRow* ARow)
{
    if (!ARow)
        return 0;
    ACanvas.Font().Assign(*FOwner->IndicatorColumn()->FontRow());
    ACanvas.Font().SetStyle(ACanvas.Font().Style() + TFontStyles{fsBold});
    return ACanvas.TextHeight(ARow->Number()) + 2 * CellMarginTop;
}

} // namespace vantrel
