/*
 * Everything here rests on PixelAt, which turns one image pixel into a TColor and answers a fixed
 * value outside the image instead of failing. The measuring functions walk an area through it to
 * find bounds, counts or text patterns, and the assertions walk an area and stop at the first
 * pixel that decides the result. InkBounds and CountPixels clip their area to the image first;
 * AreaIs and AreaLacks take it as given.
 */
#include "pixeltest.h"

#include <cstdio>

namespace vantrel::test {

namespace {

// An empty area stands for the whole image; another is cut to the image, so that its loops visit
// real pixels.
TRect Area(const QImage& image, const TRect& area)
{
    const TRect whole(0, 0, image.width(), image.height());
    return area.IsEmpty() ? whole : area.Intersected(whole);
}

} // namespace

std::string ColorText(TColor color)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return buffer;
}

QImage NewImage(int width, int height, TColor fill)
{
    // The format stores no transparency and a new QImage holds undefined pixels, so the fill must
    // come before anything reads them.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(fill));
    return image;
}

TColor PixelAt(const QImage& image, int x, int y)
{
    // Tested first because QImage::pixel gives no usable colour for a point outside the image.
    if (!image.rect().contains(x, y))
        return ColorFromBits(0xFFFFFFFF);
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TRect InkBounds(const QImage& image, TColor background, const TRect& area)
{
    const TRect a = Area(image, area);
    // The bounds start inside out, so the first differing pixel sets all four. In a 10 by 10
    // image, l starts at 10 and r at -1; a single differing pixel at (3,4) makes l = r = 3 and t =
    // b = 4, returned as (3,4,4,5). Without one, r stays below l.
    int l = a.Right, t = a.Bottom, r = a.Left - 1, b = a.Top - 1;
    for (int y = a.Top; y < a.Bottom; ++y)
        for (int x = a.Left; x < a.Right; ++x)
            if (PixelAt(image, x, y) != background) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < l)
        return TRect();
    return TRect(l, t, r + 1, b + 1);
}

int CountPixels(const QImage& image, TColor color, const TRect& area)
{
    const TRect a = Area(image, area);
    int n = 0;
    for (int y = a.Top; y < a.Bottom; ++y)
        for (int x = a.Left; x < a.Right; ++x)
            if (PixelAt(image, x, y) == color)
                ++n;
    return n;
}

std::vector<TPoint> PixelsOf(const QImage& image, TColor color)
{
    std::vector<TPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == color)
                points.emplace_back(x, y);
    return points;
}

std::string RowPattern(const QImage& image, int y, TColor color, int fromX, int toX)
{
    // A negative end means the image's right edge. Character i of the text is column fromX + i, so
    // 2 to 6 gives four characters.
    if (toX < 0)
        toX = image.width();
    std::string s;
    for (int x = fromX; x < toX; ++x)
        s += PixelAt(image, x, y) == color ? '#' : '.';
    return s;
}

std::string ColumnPattern(const QImage& image, int x, TColor color, int fromY, int toY)
{
    if (toY < 0)
        toY = image.height();
    std::string s;
    for (int y = fromY; y < toY; ++y)
        s += PixelAt(image, x, y) == color ? '#' : '.';
    return s;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, TColor expected)
{
    const TColor actual = PixelAt(image, x, y);
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << ColorText(actual) << ", expected "
                                         << ColorText(expected);
}

::testing::AssertionResult AreaIs(const QImage& image, const TRect& area, TColor expected)
{
    // The area is not clipped: a part beyond the image reads as 0xFFFFFFFF and fails against an
    // ordinary colour. An empty area succeeds without reading a pixel.
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (PixelAt(image, x, y) != expected)
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") of " << area << " is "
                                                     << ColorText(PixelAt(image, x, y)) << ", expected "
                                                     << ColorText(expected);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AreaLacks(const QImage& image, const TRect& area, TColor colour)
{
    // The first match ends the scan, so the message names the topmost one, and the leftmost in its
    // row.
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (PixelAt(image, x, y) == colour)
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") of " << area << " is "
                                                     << ColorText(colour);
    return ::testing::AssertionSuccess();
}

} // namespace vantrel::test
