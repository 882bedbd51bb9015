/*
 * Converts colours between RGB and integer hue, luminance and saturation, and draws arrows and
 * gradients on a canvas. ColorAdjustLuma runs both conversions in turn, so their rounding can
 * shift a channel slightly even when the luminance stays put. The two drawing functions borrow the
 * canvas's brush, and DrawArrow also its pen style, and put them back before returning.
 */
#include "platform/graphutil.h"

#include "platform/canvas.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int RGBMAX = 255;

// One channel as a function of hue: it climbs from n1 to n2 over the first sixth, holds n2 up to
// the half, falls back by two thirds and then stays at n1. Hue is wrapped by one turn only. With
// n1 = 0 and n2 = 240, hue 20 gives (4800 + 20) / 40 = 120.
int HueToRGB(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += HLSMAX;
    if (hue > HLSMAX)
        hue -= HLSMAX;
    if (hue < HLSMAX / 6)
        return n1 + (((n2 - n1) * hue + HLSMAX / 12) / (HLSMAX / 6));
    if (hue < HLSMAX / 2)
        return n2;
    if (hue < (HLSMAX * 2) / 3)
        return n1 + (((n2 - n1) * (((HLSMAX * 2) / 3) - hue) + HLSMAX / 12) / (HLSMAX / 6));
    return n1;
}

} // namespace

// The integer conversion the operating system documents for its colour dialog, on the
// 0..240 scale.
void ColorRGBToHLS(TColor color, int& hue, int& luminance, int& saturation)
{
    const TColor rgb = ColorToRGB(color);
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    luminance = (((cMax + cMin) * HLSMAX) + RGBMAX) / (2 * RGBMAX);
    // Greys must leave here, as delta would be a zero divisor below.
    if (cMax == cMin) {
        saturation = 0;
        hue = (HLSMAX * 2) / 3; // undefined hue of a grey
        return;
    }
    // Neither divisor can be zero, since black and white are greys and have already returned.
    if (luminance <= HLSMAX / 2)
        saturation = (((cMax - cMin) * HLSMAX) + ((cMax + cMin) / 2)) / (cMax + cMin);
    else
        saturation = (((cMax - cMin) * HLSMAX) + ((2 * RGBMAX - cMax - cMin) / 2)) / (2 * RGBMAX - cMax - cMin);
    // Each distance from the maximum is scaled to a sixth of the circle, 40 steps. For (255, 0,
    // 128) gDelta is 40 and bDelta 20, so hue is -20 and wraps to 220.
    const int delta = cMax - cMin;
    const int rDelta = (((cMax - r) * (HLSMAX / 6)) + (delta / 2)) / delta;
    const int gDelta = (((cMax - g) * (HLSMAX / 6)) + (delta / 2)) / delta;
    const int bDelta = (((cMax - b) * (HLSMAX / 6)) + (delta / 2)) / delta;
    if (r == cMax)
        hue = bDelta - gDelta;
    else if (g == cMax)
        hue = (HLSMAX / 3) + rDelta - bDelta;
    else
        hue = ((2 * HLSMAX) / 3) + gDelta - rDelta;
    if (hue < 0)
        hue += HLSMAX;
    if (hue > HLSMAX)
        hue -= HLSMAX;
}

TColor ColorHLSToRGB(int hue, int luminance, int saturation)
{
    luminance = std::clamp(luminance, 0, HLSMAX);
    saturation = std::clamp(saturation, 0, HLSMAX);
    if (saturation == 0) {
        const int v = (luminance * RGBMAX) / HLSMAX;
        return RGB(v, v, v);
    }
    int magic2;
    if (luminance <= HLSMAX / 2)
        magic2 = (luminance * (HLSMAX + saturation) + (HLSMAX / 2)) / HLSMAX;
    else
        magic2 = luminance + saturation - ((luminance * saturation) + (HLSMAX / 2)) / HLSMAX;
    // The two levels lie equally far from the luminance: luminance 120 at saturation 240 gives 240
    // and 0.
    const int magic1 = 2 * luminance - magic2;
    auto channel = [&](int h) {
        return std::clamp((HueToRGB(magic1, magic2, h) * RGBMAX + (HLSMAX / 2)) / HLSMAX, 0, RGBMAX);
    };
    // Red is read a third of a turn ahead and blue a third behind. Hue is not clamped, so it
    // should be within 0..HLSMAX for the single wrap to suffice.
    return RGB(channel(hue + HLSMAX / 3), channel(hue), channel(hue - HLSMAX / 3));
}

TColor ColorAdjustLuma(TColor color, int n, bool)
{
    int h = 0;
    int l = 0;
    int s = 0;
    ColorRGBToHLS(color, h, l, s);
    // Clamped at both ends: luminance 230 raised by 30 stops at 240, which is white whatever the
    // hue.
    return ColorHLSToRGB(h, std::clamp(l + n, 0, HLSMAX), s);
}

void DrawArrow(TCanvas& canvas, TScrollDirection direction, TPoint location, int size)
{
    // The location is the top left corner of the glyph's box, not its tip; the box is 2 * size
    // long across the pointing direction and size along it.
    const int x = location.X;
    const int y = location.Y;
    std::vector<TPoint> points;
    switch (direction) {
    case sdLeft: points = {TPoint(x + size, y), TPoint(x, y + size), TPoint(x + size, y + 2 * size)}; break;
    case sdRight: points = {TPoint(x, y), TPoint(x + size, y + size), TPoint(x, y + 2 * size)}; break;
    case sdUp: points = {TPoint(x, y + size), TPoint(x + size, y), TPoint(x + 2 * size, y + size)}; break;
    case sdDown: points = {TPoint(x, y), TPoint(x + 2 * size, y), TPoint(x + size, y + size)}; break;
    }
    const TBrush saved = canvas.Brush();
    const TPenStyle penStyle = canvas.Pen().Style();
    canvas.Brush().SetColor(canvas.Pen().Color());
    canvas.Brush().SetStyle(bsSolid);
    // A dotted pen (margin lines) would leave gaps in the glyph's edges.
    canvas.Pen().SetStyle(psSolid);
    canvas.Polygon(points);
    canvas.Pen().SetStyle(penStyle);
    canvas.Brush().Assign(saved);
}

void GradientFillCanvas(TCanvas& canvas, TColor startColor, TColor endColor, const TRect& r,
                        TGradientDirection direction)
{
    const bool horizontal = direction == gdHorizontal;
    const int n = horizontal ? r.Width() : r.Height();
    if (n <= 0 || r.IsEmpty())
        return;
    const TColor s = ColorToRGB(startColor);
    const TColor e = ColorToRGB(endColor);
    // Dividing by n - 1 gives the last strip exactly the end colour; a single strip gets the start
    // colour, and the minimum of 1 avoids dividing by zero.
    const int d = std::max(1, n - 1);
    const TBrush saved = canvas.Brush();
    canvas.Brush().SetStyle(bsSolid);
    for (int i = 0; i < n; ++i) {
        auto mix = [&](int a, int b) { return static_cast<int>(Round(a + static_cast<double>(i) * (b - a) / d)); };
        canvas.Brush().SetColor(RGB(mix(GetRValue(s), GetRValue(e)), mix(GetGValue(s), GetGValue(e)),
                                    mix(GetBValue(s), GetBValue(e))));
        if (horizontal)
            canvas.FillRect(TRect(r.Left + i, r.Top, r.Left + i + 1, r.Bottom));
        else
            canvas.FillRect(TRect(r.Left, r.Top + i, r.Right, r.Top + i + 1));
    }
    canvas.Brush().Assign(saved);
}

} // namespace vantrel
