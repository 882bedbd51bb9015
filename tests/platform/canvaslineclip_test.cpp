// Straight lines under a clip paint inside it exactly what the whole line paints there, dashes
// included, however far the line runs outside.

#include "platform/canvas.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

struct LineRow {
    const char* name;
    TPoint from;
    TPoint to;
    TPenStyle style;
};

class ClippedLines : public ::testing::TestWithParam<LineRow> {};

QImage Lines(const LineRow& row, const TRect* clip)
{
    QImage image = NewImage(120, 120, clWhite);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetStyle(row.style);
    if (clip)
        canvas.SelectClipRect(*clip);
    // A polyline that starts and ends far outside, and a second line after it that carries on
    // the pattern.
    canvas.Polyline({row.from, row.to, TPoint(row.to.X + 40, row.to.Y + 17)});
    return image;
}

TEST_P(ClippedLines, InsideTheClipAsTheWholeLine)
{
    const TRect clip(20, 25, 90, 100);
    const QImage whole = Lines(GetParam(), nullptr);
    const QImage clipped = Lines(GetParam(), &clip);
    SaveImageOnFailure keep(clipped, QStringLiteral("clipped_line"));
    EXPECT_TRUE(SameArea(clipped, whole, clip));
    EXPECT_TRUE(AreaIs(clipped, TRect(0, 0, 120, 25), clWhite));
    EXPECT_GT(CountPixels(clipped, clBlack, clip), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, ClippedLines,
                         ::testing::Values(LineRow{"VerticalDown", {50, -5000}, {50, 5000}, psSolid},
                                           LineRow{"VerticalUpDotted", {51, 5000}, {51, -5003}, psDot},
                                           LineRow{"HorizontalDashed", {-7001, 60}, {3000, 60}, psDash},
                                           LineRow{"HorizontalLeftDotted", {400, 61}, {-9, 61}, psDot},
                                           LineRow{"AlongTheClipEdge", {20, -100}, {20, 200}, psDot}),
                         NameOfRow());

} // namespace
} // namespace vantrel::test
