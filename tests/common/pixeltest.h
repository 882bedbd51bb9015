#pragma once
// Pixel assertions for rendering tests. Combine with SaveImageOnFailure so that a failing test
// leaves its image in the test output folder.

#include "platform/color.h"
#include "platform/types.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <string>
#include <vector>

namespace vantrel::test {

/// A 32-bit image filled with one colour.
QImage NewImage(int width, int height, TColor fill = clWhite);

/// The colour of a pixel ($00BBGGRR); CLR_INVALID-like 0xFFFFFFFF outside the image.
TColor PixelAt(const QImage& image, int x, int y);

/// The smallest rectangle (right and bottom exclusive) holding every pixel that differs from
/// the background; an all-zero rectangle when there is none.
TRect InkBounds(const QImage& image, TColor background, const TRect& area = TRect(0, 0, 0, 0));

/// Number of pixels of exactly that colour inside the area (the whole image for an empty area).
int CountPixels(const QImage& image, TColor color, const TRect& area = TRect(0, 0, 0, 0));

/// Every pixel of exactly that colour, row by row.
std::vector<TPoint> PixelsOf(const QImage& image, TColor color);

/// One row as text: '#' for the colour, '.' for anything else (readable failure messages).
std::string RowPattern(const QImage& image, int y, TColor color, int fromX = 0, int toX = -1);
std::string ColumnPattern(const QImage& image, int x, TColor color, int fromY = 0, int toY = -1);

/// Success when the pixel has the colour; the message names both colours.
::testing::AssertionResult PixelIs(const QImage& image, int x, int y, TColor expected);
/// Success when every pixel of the area has the colour; the message names the first that does not.
::testing::AssertionResult AreaIs(const QImage& image, const TRect& area, TColor expected);
/// Success when no pixel of the area has the colour.
::testing::AssertionResult AreaLacks(const QImage& image, const TRect& area, TColor colour);

std::string ColorText(TColor color);

/// True when both images have the same pixels inside the area.
inline ::testing::AssertionResult SameArea(const QImage& AActual, const QImage& AExpected, const TRect& AArea)
{
    for (int y = AArea.Top; y < AArea.Bottom; ++y)
        for (int x = AArea.Left; x < AArea.Right; ++x)
            if (PixelAt(AActual, x, y) != PixelAt(AExpected, x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): "
                                                     << ColorText(PixelAt(AActual, x, y)) << " instead of "
                                                     << ColorText(PixelAt(AExpected, x, y));
    return ::testing::AssertionSuccess();
}

/// True when both images have the same pixels.
inline ::testing::AssertionResult SameImage(const QImage& AActual, const QImage& AExpected)
{
    return SameArea(AActual, AExpected, TRect(0, 0, AExpected.width(), AExpected.height()));
}

} // namespace vantrel::test
