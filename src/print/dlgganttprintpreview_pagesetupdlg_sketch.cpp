// The page setup dialog's two drawings: the margin schematic behind the margin spin edits and the
// sketch of the current printer's page with its margins.

#include "print/dlgganttprintpreview_pagesetupdlg.h"

#include "foundation/ganttdrawutils.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "print/ganttprintpreviewutils.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

constexpr TColor kSketchInk = ColorFromBits(0x282860);
constexpr TColor kSketchLine = ColorFromBits(0xA2ACCC);

// Converts millimetres to sketch pixels and rounds to the nearest; under the default rounding mode
// a half goes to the even number, so 25 mm at a scale of 0.5 is 12.5 and gives 12.
int Scaled(double s, int AMillimetres)
{
    return static_cast<int>(std::nearbyint(s * AMillimetres));
}

void HLine(TCanvas& C, int x1, int x2, int y)
{
    C.MoveTo(x1, y);
    C.LineTo(x2, y);
}

void VLine(TCanvas& C, int x, int y1, int y2)
{
    C.MoveTo(x, y1);
    C.LineTo(x, y2);
}

} // namespace

// Draws the dotted guide lines between the margin spin edits, with the lines of the margin
// numbered AHighlight in maroon and the others in silver. An AHighlight of 0 matches no line. Each
// call paints the whole picture anew, so no earlier highlight has to be erased.
void TPageSetupDlg::PaintBorderGRID(int AHighlight)
{
    // A picture label without any extent still gets a bitmap of at least 1 x 1.
    const int w = std::max(1, Image4->width());
    const int h = std::max(1, Image4->height());
    TBitmap bitmap(w, h);
    TCanvas& C = bitmap.Canvas();
    C.Brush().SetStyle(bsSolid);
    // The dialog's own window colour makes the schematic blend into the page around it.
    C.Brush().SetColor(FromQColor(palette().color(QPalette::Window)));
    C.FillRect(TRect(0, 0, w, h));
    C.Pen().SetStyle(psDot);
    C.Pen().SetWidth(1);
    C.Brush().SetStyle(bsClear);

    // The spin edits' places, seen from the picture.
    const int dx = Image4->x();
    const int dy = Image4->y();
    // Gives a spin edit's middle in picture coordinates: x 200 and width 60 with the picture at 50
    // give 180. Widget positions are relative to the parent, so this works as long as the spin
    // edits and the picture share one.
    const auto centreX = [dx](const QWidget* AWidget) { return AWidget->x() + AWidget->width() / 2 - dx; };
    const int xl = centreX(seLeftMargin);
    const int xr = centreX(seRightMargin);
    const int hx = seHeaderMargin->x() - dx;
    const int hw = seHeaderMargin->width();
    // The position in this array is the margin's number, as used by AHighlight and the loops
    // below. Slot 0 is a placeholder and must not be passed to y, which does not test for null.
    TPageSetupSpinEdit* const byId[] = {nullptr, seHeaderMargin, seTitleMargin, seTopMargin,
                                        seBottomMargin, seFooterMargin, seLeftMargin, seRightMargin};
    const auto y = [&byId, dy](int id) { return byId[id]->y() - 5 - dy; };
    const auto pen = [&C, AHighlight](int id) { C.Pen().SetColor(id == AHighlight ? clMaroon : clSilver); };

    for (int id : {1, 2, 4, 5}) {
        pen(id);
        // Each horizontal line leaves a gap for the column of the header spin edit. With hx 100
        // and hw 60 it stops at 95 and goes on at 180. The same gap is used for every row, so the
        // spin edits in that column have to stay aligned.
        HLine(C, xl, hx - 5, y(id));
        HLine(C, hx + hw + 20, xr, y(id));
    }
    for (int id : {6, 7}) {
        pen(id);
        const int x = id == 6 ? xl : xr;
        // Each side line is drawn in two pieces, open between the top and bottom margin rows.
        VLine(C, x, y(1), y(3) - 10);
        VLine(C, x, y(4) - 10, y(5));
    }
    FMarginSchematic = bitmap.Image();
    Image4->setPixmap(QPixmap::fromImage(FMarginSchematic));
}

void TPageSetupDlg::ShowPreview()
{
    // Without a printer there is no paper to show.
    if (!HasPrinters()) {
        // The kept image is dropped together with the shown one, so PageSketchImage does not
        // return the page of an earlier printer.
        FPageSketch = QImage();
        Image12->setPixmap(QPixmap());
        return;
    }
    const TPoint P = GetPaperSizeMM(Printer().DeviceCaps());
    const int W = Image12->width();
    const int H = Image12->height();
    // The sketch keeps 20 pixels free in each direction. A smaller label would make the scale zero
    // or negative, and a paper size of 0 x 0 would divide by zero.
    if (P.X <= 0 || P.Y <= 0 || W <= 20 || H <= 20) {
        FPageSketch = QImage();
        Image12->setPixmap(QPixmap());
        return;
    }
    TBitmap bitmap(W, H);
    TCanvas& C = bitmap.Canvas();
    const TRect client(0, 0, W, H);
    // The longer paper side sets the scale, so portrait and landscape appear equally large. A
    // label of 220 x 320 and paper of 210 x 297 mm give 200 / 297, about 0.67 pixels per
    // millimetre.
    const double s = double(std::min(W - 20, H - 20)) / double(std::max(P.X, P.Y));
    const int cx = (client.Left + client.Right) / 2;
    const int cy = (client.Top + client.Bottom) / 2;
    const int halfW = static_cast<int>(std::nearbyint(s * P.X / 2));
    const int halfH = static_cast<int>(std::nearbyint(s * P.Y / 2));
    // Built from rounded halves around the centre, so it is symmetrical. In the example halfW is
    // 71 and halfH is 100, and the page spans 39 to 181 across and 60 to 260 down.
    const TRect page(cx - halfW, cy - halfH, cx + halfW, cy + halfH);

    // Background, and a floor the page stands on that fades out to both sides.
    gradientFill(C, client, clWhite, ColorFromBits(0xDAE0E7), false);
    // The floor lies 5 pixels above the page's lower edge. The white page is painted over it
    // later, so it seems to stand on the floor.
    const int floorY = page.Bottom - 5;
    gradientFill(C, TRect(client.Left, floorY, page.Left, floorY + 1), ColorFromBits(0xE1E6EC), ColorFromBits(0xC8D0DB), true);
    C.Pen().SetStyle(psSolid);
    C.Pen().SetWidth(1);
    C.Pen().SetColor(ColorFromBits(0xC8D0DB));
    HLine(C, page.Left, page.Right, floorY);
    gradientFill(C, TRect(page.Right, floorY, client.Right, floorY + 1), ColorFromBits(0xC8D0DB), ColorFromBits(0xE1E6EC), true);
    const QImage printer = Image13->pixmap().toImage();
    if (!printer.isNull())
        C.DrawImage(TRect(client.Left, page.Bottom - 87, client.Left + printer.width(), page.Bottom - 87 + printer.height()),
                    printer, TRect(0, 0, printer.width(), printer.height()));

    // The page with its shadow.
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clWhite);
    C.Pen().SetColor(kSketchInk);
    C.Rectangle(page);
    C.Pen().SetColor(kSketchLine);
    // One pixel beyond the right and lower edges, which gives the page its thin shadow.
    HLine(C, page.Left + 1, page.Right + 1, page.Bottom);
    VLine(C, page.Right, page.Top + 1, page.Bottom);

    // Margin lines.
    const int headerY = page.Top + Scaled(s, seHeaderMargin->value());
    const int titleY = page.Top + Scaled(s, seTitleMargin->value());
    const int topY = page.Top + Scaled(s, seTopMargin->value());
    // Bottom and footer margins are measured upwards from the lower edge: 20 mm at a scale of 0.67
    // is 13 pixels, so a page ending at 260 gets its line at 247.
    const int bottomY = page.Bottom - Scaled(s, seBottomMargin->value());
    const int footerY = page.Bottom - Scaled(s, seFooterMargin->value());
    const int leftX = page.Left + Scaled(s, seLeftMargin->value());
    const int rightX = page.Right - Scaled(s, seRightMargin->value());
    for (int lineY : {headerY, titleY, topY, bottomY, footerY})
        HLine(C, page.Left + 1, page.Right - 1, lineY);
    // With a left margin of 0 the line would fall on the page's own outline.
    if (seLeftMargin->value() > 0)
        VLine(C, leftX, page.Top + 1, page.Bottom - 1);
    VLine(C, rightX, page.Top + 1, page.Bottom - 1);

    // The printable area: shaded, hatched and outlined.
    const TRect area(leftX + 1, topY + 1, rightX, bottomY);
    // Margins that meet or overlap leave no area between them, and the shading is then left out.
    if (area.Right > area.Left && area.Bottom > area.Top) {
        gradientFill(C, area, ColorFromBits(0xD1D7E7), ColorFromBits(0xB3BCD7), false);
        C.Brush().SetStyle(bsDiagCross);
        C.Brush().SetColor(ColorFromBits(0xB0B0DF));
        C.FillRect(area);
        // The brush has to be cleared before the outline, or the rectangle would cover the shading
        // with its own fill.
        C.Brush().SetStyle(bsClear);
        C.Pen().SetColor(clMaroon);
        C.Rectangle(area);
    }

    // The page mirrored on the floor.
    if (page.Bottom + 1 < client.Bottom - 1) {
        C.Brush().SetStyle(bsSolid);
        C.Brush().SetColor(ColorFromBits(0xC8CEDF));
        C.FillRect(TRect(page.Left, page.Bottom + 1, page.Right, client.Bottom - 1));
        C.Pen().SetColor(ColorFromBits(0xB5BDD7));
        for (int x : {page.Left, page.Right, leftX, rightX})
            VLine(C, x, page.Bottom + 1, client.Bottom - 1);
        // Mirrors the lower edge of the printable area at the page bottom: with the page ending at
        // 260 and the area at 240, the line is at 280, just as far below.
        HLine(C, page.Left, page.Right, 2 * page.Bottom - area.Bottom);
        HLine(C, page.Left, page.Right, page.Bottom + Scaled(s, seFooterMargin->value()));
    }

    // The paper size in the middle of the printable area.
    C.Brush().SetStyle(bsClear);
    C.Font().SetName(QStringLiteral("Arial"));
    C.Font().SetSize(7);
    C.Font().SetStyle({});
    C.Font().SetColor(kSketchInk);
    const QString size = QString::number(P.X) + QStringLiteral(" x ") + QString::number(P.Y) + QStringLiteral(" mm");
    // The text is measured after the font is set, because the centring depends on the width and
    // height in that very font.
    const int textW = C.TextWidth(size);
    const int textH = C.TextHeight(size);
    C.TextOut((area.Left + area.Right - textW) / 2, (area.Top + area.Bottom - textH) / 2, size);

    // The same image is kept for PageSketchImage and shown in the label, so both agree.
    FPageSketch = bitmap.Image();
    Image12->setPixmap(QPixmap::fromImage(FPageSketch));
}

QImage TPageSetupDlg::MarginSchematicImage() const
{
    // Holds what the last PaintBorderGRID call drew.
    return FMarginSchematic;
}

QImage TPageSetupDlg::PageSketchImage() const
{
    // A null image when the last ShowPreview found no printer, no usable paper size or too small a
    // label.
    return FPageSketch;
}

} // namespace vantrel
