#pragma once
// A chart whose rows are laid out by hand, as the chart-area drawer records them, and a canvas
// over an image, for painting single bars and asserting pixels and recorded rectangles.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbasebars.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "platform/picture.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace vantrel::test {

/// Monday 8 January 2024, the time axis' first day in these tests, and the days after it.
inline const TDateTime kAxisStart = EncodeDate(2024, 1, 8);
inline TDateTime Day(int n)
{
    return kAxisStart + n;
}

/// The chart's default colours as the tests expect them.
inline constexpr TColor kBarColor = RGB(100, 118, 135);
inline constexpr TColor kHot = RGB(213, 159, 159);
inline constexpr TColor kHotDarker = RGB(188, 103, 103);
inline constexpr TColor kOpMoved = RGB(100, 118, 135);
inline constexpr TColor kPaper = RGB(255, 255, 255);

/// A picture of one colour.
inline std::unique_ptr<TPicture> SolidPicture(int width, int height, TColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    auto png = std::make_unique<TPngImage>();
    png->SetImage(image);
    auto picture = std::make_unique<TPicture>();
    picture->SetGraphic(std::move(png));
    return picture;
}

/// One control in day mode (20 pixels a day from kAxisStart) with a row laid out from y 40 to 80
/// and a white image of 400 x 160 to paint on; the chart area is the whole image.
struct BarCanvas : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* row = nullptr;
    QImage image = NewImage(400, 160, kPaper);
    std::unique_ptr<TCanvas> canvas = std::make_unique<TCanvas>(&image);
    TRect area{0, 0, 400, 160};

    void SetUp() override
    {
        control.VantrelView()->SetStartDate(kAxisStart);
        row = dc->AddRow();
        LayRow(row, 40, 80);
    }

    /// Records the row as the chart-area drawer would: drawn, with its band from top to bottom.
    static void LayRow(TGanttRow* ARow, int ATop, int ABottom, bool ADrawn = true)
    {
        ARow->FDrawed = ADrawn;
        ARow->FDrawedRectTable = TRect(0, ATop, 400, ABottom);
    }

    int X(TDateTime ADate) const { return control.VantrelView()->GetXFromDate2(ADate); }

    /// Places the bar from its dates as the chart-area drawer would.
    template <typename Bar>
    Bar* Placed(Bar* ABar)
    {
        const TRect& band = ABar->Row()->FDrawedRectTable;
        ABar->DrawBarInfo.ARect = TRect(X(ABar->StartDate()), band.Top, X(ABar->GetEndDate()), band.Bottom);
        ABar->DrawBarInfo.AVisible = true;
        return ABar;
    }

    /// Paints the bar and hands back the image.
    const QImage& Paint(TGanttBaseBar* ABar, bool APrinting = false, int ALeftZero = 0)
    {
        ABar->Draw(canvas.get(), area, ALeftZero, APrinting);
        canvas->ReleaseHandle();
        return image;
    }

    /// A fresh white image of the same size to draw an expected picture on.
    struct Reference {
        QImage image = NewImage(400, 160, kPaper);
        TCanvas canvas{&image};
        const QImage& Done()
        {
            canvas.ReleaseHandle();
            return image;
        }
    };

    /// Fonts that exist on every machine the tests run on.
    static void UseTestFont(TFont& AFont, int AHeight = -12)
    {
        AFont.SetName(QStringLiteral("DejaVu Sans"));
        AFont.SetHeight(AHeight);
        AFont.SetColor(clBlack);
        AFont.SetStyle({});
    }
};

/// Number of pixels of the colour on the row y between x0 and x1 (exclusive).
inline int RunOf(const QImage& AImage, int y, int x0, int x1, TColor AColor)
{
    return CountPixels(AImage, AColor, TRect(x0, y, x1, y + 1));
}

} // namespace vantrel::test

namespace {

// Parameter rows print as their name.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.name, os)
{
    return os << c.name;
}

} // namespace
