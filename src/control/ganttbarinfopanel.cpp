#include "control/ganttbarinfopanel.h"

#include "foundation/ganttdrawutils.h"
#include "foundation/ganttresources.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/rounding.h"

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 120;
constexpr int kCancelLineHeight = 20;
constexpr int kPivotDistance = 40;
constexpr int kEdgeDistance = 40;
constexpr int kErrorStripHeight = 35;

/// The sizes are meant for a 96-dpi screen and scaled back by the screen's resolution, so that
/// the box keeps its pixel size. Fonts here convert points at a fixed resolution, which is
/// therefore the screen's as far as they are concerned.
int ScreenIndependentSize(int APoints)
{
    return MulDiv(APoints, 96, FontPixelsPerInch);
}

constexpr int kKeyLeft = 75;
constexpr int kKeySize = 16;

/// Where the gap for the key's picture lies in the cancel line: the first run of two or more
/// blanks after its first word, as [start, end) in characters; (-1, -1) when there is none.
std::pair<qsizetype, qsizetype> KeyGap(const QString& AText)
{
    qsizetype i = 0;
    while (i < AText.size() && AText[i] == QLatin1Char(' '))
        ++i;
    while (i < AText.size()) {
        if (AText[i] != QLatin1Char(' ')) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < AText.size() && AText[end] == QLatin1Char(' '))
            ++end;
        if (end - i >= 2)
            return {i, end};
        i = end;
    }
    return {-1, -1};
}

} // namespace

int TBarInfoPanel::CancelKeyLeft(TCanvas& ACanvas, int ATextLeft, const QString& AText)
{
    // The key goes at its usual place while that lies in the text's gap; a text of another
    // language has its gap elsewhere (English leads with blanks), and the key follows it there
    // rather than cover a word.
    const auto [start, end] = KeyGap(AText);
    if (start < 0)
        return ATextLeft - 10 + kKeyLeft;
    const int gapLeft = ATextLeft + ACanvas.TextWidth(AText.left(start));
    const int gapRight = ATextLeft + ACanvas.TextWidth(AText.left(end));
    const int usual = ATextLeft - 10 + kKeyLeft;
    if (usual >= gapLeft && usual + kKeySize <= gapRight)
        return usual;
    return gapLeft + std::max(0, (gapRight - gapLeft - kKeySize) / 2);
}

TBarInfoPanel::TBarInfoPanel(TVantrel* AOwner)
    : FOwner(AOwner)
{
}

TBarInfoPanel::~TBarInfoPanel() = default;

TRect TBarInfoPanel::GetDrawRect(const TRect& AClientRect) const
{
    const int height = kBoxHeight + (FSUBLABELRES.isEmpty() ? 0 : kCancelLineHeight);
    TRect r(FPivotPoint.X - kBoxWidth / 2, FPivotPoint.Y, FPivotPoint.X + kBoxWidth / 2, FPivotPoint.Y + height);
    // The upper third is measured exactly, not in whole pixels.
    const double upperThird = AClientRect.Top + AClientRect.Height() / 3.0;
    if (FPivotPoint.Y < upperThird)
        r = Bounds(r.Left, FPivotPoint.Y + kPivotDistance, kBoxWidth, height);
    else
        r = Bounds(r.Left, FPivotPoint.Y - height - kPivotDistance, kBoxWidth, height);
    // Right edge first, then left: in a client too narrow for the box its left part stays seen.
    if (r.Right > AClientRect.Right)
        r = r.Offsetted(AClientRect.Right - kEdgeDistance - r.Right, 0);
    if (r.Left < AClientRect.Left)
        r = r.Offsetted(AClientRect.Left + kEdgeDistance - r.Left, 0);
    return r;
}

void TBarInfoPanel::Draw(TCanvas* ACanvas, const TRect& AClientRect) const
{
    if (!ACanvas)
        return;
    TCanvas& canvas = *ACanvas;
    const TCanvasStateSaver saved(canvas);
    const TRect r = GetDrawRect(AClientRect);

    // The text cells are painted in the brush colour, which is always the fill under them.
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(InfoPanelColor);
    canvas.FillRect(r);

    TFont& font = canvas.Font();
    font.SetName(QStringLiteral("Segoe UI"));
    font.SetStyle(TFontStyles());
    font.SetColor(clWhite);
    font.SetSize(ScreenIndependentSize(18));
    canvas.TextOut(r.Left + 10, r.Top + 7, FCaption);

    font.SetSize(ScreenIndependentSize(12));
    if (!FSubtext.isEmpty())
        drawmultilinetext(canvas, TRect(r.Left + 10, r.Top + 40, r.Right, r.Bottom), FSubtext, chaLeft, cvaTop);

    if (FSUBLABELRES == InfoPanelEscapeRessource()) {
        font.SetSize(ScreenIndependentSize(8));
        // The text leaves a gap of blanks where the key's picture goes.
        const QString text = _grs_ganttbarinfopanel_cancelaction.Text();
        canvas.TextOut(r.Left + 10, r.Bottom - 22, text);
        drawPNGRessource(canvas, FSUBLABELRES, CancelKeyLeft(canvas, r.Left + 10, text), r.Bottom - 23, kKeySize, kKeySize);
    }

    if (FErrorSection) {
        const TRect strip(r.Left, r.Bottom, r.Right, r.Bottom + kErrorStripHeight);
        canvas.Brush().SetColor(InfoPanelErrorColor);
        canvas.FillRect(strip);
        font.SetSize(8);
        canvas.TextOut(r.Left + 10, strip.Top + 8, FErrorMsg);
    }
}

} // namespace vantrel
