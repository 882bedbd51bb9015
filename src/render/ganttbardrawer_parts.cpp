// The parts every bar drawer shares: critical-path frame, lock icon, buffers, glyphs, end shapes,
// bar texts with their placeholders and resize arrows.

#include "render/ganttbardrawer.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/graphic.h"
#include "platform/graphutil.h"
#include "platform/picture.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vantrel {

namespace {

/// x of a date on the canvas: the time-axis origin plus the date's signed offset from the axis start.
int CanvasX(TVantrel* AOwner, int ALeftZero, TDateTime ADate)
{
    const TVantrelView* view = AOwner ? AOwner->VantrelView() : nullptr;
    // Held far beyond any target but far within int: a date decades away adds no overflow.
    constexpr std::int64_t kReach = std::int64_t(1) << 28;
    const std::int64_t x = static_cast<std::int64_t>(ALeftZero) + (view ? view->GetXFromDate2(ADate) : 0);
    return static_cast<int>(std::clamp(x, -kReach, kReach));
}

/// Where the left buffer ends (and the start glyph begins): start + left buffer, at most the end.
int LeftBufferEndX(const TGanttTaskBar* ABar, TVantrel* AOwner, int ALeftZero)
{
    return CanvasX(AOwner, ALeftZero, std::min(ABar->GetEndDate(), ABar->StartDate() + ABar->BufferTimeLeft()));
}

/// Where the right buffer begins (and the end glyph ends): end - right buffer, at least the start.
int RightBufferStartX(const TGanttTaskBar* ABar, TVantrel* AOwner, int ALeftZero)
{
    return CanvasX(AOwner, ALeftZero, std::max(ABar->StartDate(), ABar->GetEndDate() - ABar->BufferTimeRight()));
}

/// The glyph's graphic; null when the picture has none of some height.
const TGraphic* GlyphGraphic(const TPicture* APicture)
{
    return APicture && APicture->Graphic() && APicture->Height() > 0 ? APicture->Graphic() : nullptr;
}

/// A glyph's width at the bar's height, keeping the picture's aspect.
int GlyphWidth(const TGraphic& AGraphic, const TRect& ABarRect)
{
    return static_cast<int>(Round(static_cast<double>(ABarRect.Height()) * AGraphic.Width() / AGraphic.Height()));
}

/// The whole number of days in a span. Spans built from hour fractions can fall a hair short of
/// the whole day they stand for, which truncation would turn into a day less.
qint64 WholeDays(double ADays)
{
    constexpr double tolerance = 1e-9; // far below a millisecond
    return Trunc(ADays + (ADays < 0 ? -tolerance : tolerance));
}

void ReplaceAll(QString& AText, QStringView APlaceholder, const QString& AValue)
{
    AText.replace(APlaceholder.toString(), AValue, Qt::CaseSensitive);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Critical-path frame and lock

void DrawCriticalPath(TVantrel* FOwner, TCanvas& ACanvas, const TRect& ARect)
{
    const TCriticalPathOptions* options =
        FOwner && FOwner->OptionsView() ? FOwner->OptionsView()->CriticalPathOptions() : nullptr;
    TPen& pen = ACanvas.Pen();
    pen.SetWidth(1);
    if (options) {
        pen.SetColor(options->Color());
        pen.SetStyle(options->PenStyle());
    }
    const int L = ARect.Left;
    const int T = ARect.Top;
    const int R = ARect.Right;
    const int B = ARect.Bottom;
    auto line = [&](int x1, int y1, int x2, int y2) {
        ACanvas.MoveTo(x1, y1);
        ACanvas.LineTo(x2, y2);
    };
    line(L + 1, T + 1, R - 1, T + 1);
    line(L + 1, T + 2, R - 2, T + 2);
    line(R - 2, T, R - 2, B);
    line(R - 1, T, R - 1, B);
    line(L + 2, T, L + 2, B);
    line(L + 1, T, L + 1, B);
    line(L + 1, B - 1, R - 1, B - 1);
    line(L + 1, B - 2, R - 1, B - 2);
    pen.SetStyle(psSolid);
}

void DrawBarLocked(TCanvas& ACanvas, const TGanttBaseBar* ABar)
{
    if (!ABar || !ABar->Locked())
        return;
    const TRect& r = ABar->DrawedRect();
    drawPNGRessource(ACanvas, ABar->OpIsOpBar() ? QStringLiteral("LOCKEDRED") : QStringLiteral("LOCKEDBLACK"), r.Left,
                     r.Top, 16, 16);
}

// ---------------------------------------------------------------------------------------------
// Buffers, glyphs and shapes of task bars

void DrawBufferLeft(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TVantrel* FOwner, int ALeftZero)
{
    if (!ABar || ABar->BufferTimeLeft() <= 0)
        return;
    const TRect buffer(ABarRect.Left, ABarRect.Top, LeftBufferEndX(ABar, FOwner, ALeftZero), ABarRect.Bottom);
    drawPatternBar(ACanvas, buffer, bsBDiagonal, clWhite, ABar->Color());
}

void DrawBufferRight(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TVantrel* FOwner,
                     int ALeftZero)
{
    if (!ABar || ABar->BufferTimeRight() <= 0)
        return;
    const TRect buffer(RightBufferStartX(ABar, FOwner, ALeftZero), ABarRect.Top, ABarRect.Right, ABarRect.Bottom);
    drawPatternBar(ACanvas, buffer, bsBDiagonal, clWhite, ABar->Color());
}

void DrawStartGlpyh(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TVantrel* FOwner,
                    int ALeftZero)
{
    const TGraphic* glyph = ABar ? GlyphGraphic(ABar->StartGlyph()) : nullptr;
    if (!glyph)
        return;
    const int left = LeftBufferEndX(ABar, FOwner, ALeftZero);
    ACanvas.StretchDraw(TRect(left, ABarRect.Top, left + GlyphWidth(*glyph, ABarRect), ABarRect.Bottom), *glyph);
}

void DrawEndGlyph(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TVantrel* FOwner, int ALeftZero)
{
    const TGraphic* glyph = ABar ? GlyphGraphic(ABar->EndGlyph()) : nullptr;
    if (!glyph)
        return;
    const int right = RightBufferStartX(ABar, FOwner, ALeftZero);
    ACanvas.StretchDraw(TRect(right - GlyphWidth(*glyph, ABarRect), ABarRect.Top, right, ABarRect.Bottom), *glyph);
}

void DrawStartShape(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TBarShape AShape,
                    TCellHorzAlign AAlignment, TVantrel*, int, TColor AColor)
{
    if (!ABar)
        return;
    const int side = ABarRect.Height();
    int left = ABarRect.Left - side / 2;
    if (AAlignment == chaLeft)
        left = ABarRect.Left - side;
    else if (AAlignment == chaRight)
        left = ABarRect.Left;
    DrawShape(ACanvas, Bounds(left, ABarRect.Top, side, side), AShape, AColor);
}

void DrawEndShape(TCanvas& ACanvas, const TGanttTaskBar* ABar, const TRect& ABarRect, TBarShape AShape,
                  TCellHorzAlign AAlignment, TVantrel*, int, TColor AColor)
{
    if (!ABar)
        return;
    const int side = ABarRect.Height();
    int right = ABarRect.Right + side / 2;
    if (AAlignment == chaLeft)
        right = ABarRect.Right;
    else if (AAlignment == chaRight)
        right = ABarRect.Right + side;
    DrawShape(ACanvas, TRect(right - side, ABarRect.Top, right, ABarRect.Top + side), AShape, AColor);
}

// ---------------------------------------------------------------------------------------------
// Bar texts

QString ReplaceColumnBarTexts(const QString& AText, const TGanttBaseBar* ABar, TVantrel* AOwner)
{
    if (!ABar || !ABar->Row() || !AText.contains(QLatin1Char('[')))
        return AText;
    const TGanttRow* row = ABar->Row();
    TVantrel* owner = AOwner ? AOwner : ABar->Owner();
    QString text = AText;

    // Cells first, so a column may take a placeholder's name as its key.
    if (const TGanttColumns* columns = owner ? owner->Columns() : nullptr) {
        for (int i = 0; i < columns->Count(); ++i) {
            const TGanttColumn* column = columns->Items(i);
            if (!column->Visible() || column->BarTextKey().isEmpty())
                continue;
            const TGanttCell* cell = CellOrNull(row, i);
            text.replace(column->BarTextKey(), cell ? cell->Text() : QString(), Qt::CaseSensitive);
        }
    }

    // Each value is worked out only when its placeholder is there: the working-time duration
    // walks the calendar, and texts are replaced for every visible bar on every paint.
    const TDateTime start = ABar->StartDate();
    const TDateTime end = ABar->GetEndDate();
    auto replace = [&](QStringView placeholder, auto value) {
        if (text.contains(placeholder))
            ReplaceAll(text, placeholder, value());
    };
    replace(u"[Balkenanfang]", [&] { return DateToStr(start); });
    // The end is exclusive: the last day of the bar is the one before it.
    replace(u"[Balkenende]", [&] { return DateToStr(end - 1); });
    replace(u"[Vorgangsnummer]", [&] { return row->Number(); });
    replace(u"[Dauer]", [&] { return QString::number(WholeDays(end - start)); });
    replace(u"[DauerAt]", [&] { return QString::number(WholeDays(ABar->GetEffectiveDuration())); });
    replace(u"[BalkenanfangKW]", [&]() -> QString { return QStringLiteral("KW ") + QString::number(WeekOfTheYear(start)); });
    // A bar ending at midnight belongs to the week of its last day.
    replace(u"[BalkenendeKW]", [&]() -> QString { return QStringLiteral("KW ") + QString::number(WeekOfTheYear(end - 0.01)); });
    return text;
}

void DrawBarText(TCanvas& ACanvas, const TGanttBaseBar* ABar, const TRect& ABarRect, TVantrel* AOwner)
{
    if (!ABar)
        return;
    const TGanttTextSettings* settings = ABar->TextSettings();
    FontAssign(ACanvas, *settings->Font());
    const int L = ABarRect.Left;
    const int T = ABarRect.Top;
    const int R = ABarRect.Right;
    const int B = ABarRect.Bottom;
    const int W = ABarRect.Width();
    const int H = ABarRect.Height();

    int cw = 0;
    int ch = 0;
    if (!settings->TextCenter().isEmpty()) {
        const QString centre = ReplaceColumnBarTexts(settings->TextCenter(), ABar, AOwner);
        cw = ACanvas.TextWidth(centre);
        ch = ACanvas.TextHeight(centre);
    }

    // Each text is placed by its own measure; x and y get the text's width and height.
    auto draw = [&](const QString& raw, auto place) {
        if (raw.isEmpty())
            return;
        const QString text = ReplaceColumnBarTexts(raw, ABar, AOwner);
        const int w = ACanvas.TextWidth(text);
        const int h = ACanvas.TextHeight(text);
        const TPoint at = place(w, h);
        ACanvas.Brush().SetStyle(bsClear);
        ACanvas.TextOut(at.X, at.Y, text);
        ACanvas.Brush().SetStyle(bsSolid);
    };
    draw(settings->TextTop(),
         [&](int w, int h) { return TPoint(W / 2 + L - w / 2, std::min(T - h - 2, H / 2 + T - ch / 2 - 2)); });
    draw(settings->TextCenter(), [&](int w, int h) { return TPoint(W / 2 + L - w / 2, H / 2 + T - h / 2); });
    draw(settings->TextBottom(), [&](int w, int) {
        const int below = H / 2 + T - ch / 2 + static_cast<int>(Round(ch / 1.4)) + 2;
        return TPoint(W / 2 + L - w / 2, std::max(B + 2, below));
    });
    draw(settings->TextLeft(),
         [&](int w, int h) { return TPoint(std::min(L - w - 2, W / 2 + L - cw / 2 - w - 2), H / 2 + T - h / 2); });
    draw(settings->TextRight(),
         [&](int, int h) { return TPoint(std::max(R + 2, W / 2 + L + cw - cw / 2 + 2), H / 2 + T - h / 2); });
}

// ---------------------------------------------------------------------------------------------
// Resize arrows

void DrawResizer(TCanvas& ACanvas, const TRect&, const TRect& ABarRect, int AResizerArrow)
{
    ACanvas.Brush().SetColor(ACanvas.Pen().Color());
    ACanvas.Brush().SetStyle(bsSolid);
    constexpr int size = 6;
    const int pw = ACanvas.Pen().Width();
    const int L = ABarRect.Left;
    const int T = ABarRect.Top;
    const int R = ABarRect.Right;
    const int B = ABarRect.Bottom;
    const int ym = ABarRect.Height() / 2 + T - 6;
    const int xm = ABarRect.Width() / 2 + L - 6;
    auto arrow = [&](TScrollDirection direction, int x, int y) { DrawArrow(ACanvas, direction, TPoint(x, y), size); };
    auto bothEnds = [&] {
        arrow(sdRight, R + 2, ym);
        arrow(sdLeft, L - pw - 7, ym);
    };
    auto topAndBottom = [&] {
        arrow(sdUp, xm, T - pw - 7);
        arrow(sdDown, xm, B + pw);
    };
    switch (AResizerArrow) {
    case 1:
        arrow(sdRight, R + 2, ym);
        arrow(sdLeft, R - pw - 7, ym);
        break;
    case 2:
        arrow(sdRight, L + 2, ym);
        arrow(sdLeft, L - pw - 7, ym);
        break;
    case 3:
        arrow(sdUp, xm, T - pw - 7);
        arrow(sdDown, xm, T + pw);
        break;
    case 4:
        arrow(sdUp, xm, B - pw - 7);
        arrow(sdDown, xm, B + pw);
        break;
    case 5: ACanvas.Polygon({TPoint(R - 8, T), TPoint(R, T), TPoint(R, T + 8)}); break;
    case 6: ACanvas.Polygon({TPoint(R - 8, B), TPoint(R, B), TPoint(R, B - 8)}); break;
    case 7: ACanvas.Polygon({TPoint(L + 8, B), TPoint(L, B), TPoint(L, B - 8)}); break;
    case 8: ACanvas.Polygon({TPoint(L + 8, T), TPoint(L, T), TPoint(L, T + 8)}); break;
    case 9: bothEnds(); break;
    case 10: topAndBottom(); break;
    case 11:
        bothEnds();
        topAndBottom();
        break;
    default: break;
    }
}

} // namespace vantrel
