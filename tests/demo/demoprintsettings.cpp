// The demo's page settings on every paper: its stamp stands inside the title band whatever the
// paper's size, so that it never covers the time scale below the band.

#include "common/testsupport.h"

#include "printsettings.h"

#include "print/ganttoverlaygeometry.h"
#include "print/ganttprintpreview.h"

#include <QtGui/QPageSize>

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;
using namespace vantrel::test;

namespace {

struct PaperRow {
    QPageSize::PageSizeId paper;
    // QPageSize gives these sizes upright, so a landscape row has its two sides swapped in the
    // test.
    bool landscape;
    const char* name;
};

class DemoStamp : public ::testing::TestWithParam<PaperRow> {};

TEST_P(DemoStamp, StandsInsideTheTitleBand)
{
    TPrintPreviewOptions settings;
    demo::ApplyDemoPageSettings(settings, QStringLiteral("Plan"));
    // Items(0) is read next, so the test stops here unless the settings hold exactly one overlay
    // image.
    ASSERT_EQ(settings.OverlayImages()->Count(), 1);
    TOverlayImageEntity& stamp = *settings.OverlayImages()->Items(0);

    const QSizeF mm = QPageSize(GetParam().paper).size(QPageSize::Millimeter);
    // Whole millimetres: Letter's 215.9 x 279.4 becomes 216 x 279, and the swap below makes that
    // 279 x 216 for landscape.
    TPoint paper(static_cast<int>(std::lround(mm.width())), static_cast<int>(std::lround(mm.height())));
    if (GetParam().landscape)
        paper = TPoint(paper.Y, paper.X);
    // A page of a tenth of a millimetre per pixel.
    const TRect page(0, 0, paper.X * 10, paper.Y * 10);
    const TRect at = GetOverlayImageRect(stamp, paper, page);
    // An empty rectangle lying within the limits would pass the four comparisons below, so it has
    // to fail first.
    ASSERT_FALSE(at.IsEmpty());
    EXPECT_GE(at.Top, demo::kTitleTopMM * 10);
    EXPECT_LE(at.Bottom, (demo::kTitleTopMM + demo::kTitleBandMM) * 10) << "the stamp ends inside the title band";
    EXPECT_GE(at.Left, demo::kSideMarginMM * 10);
    // Of the four limits only this one moves with the paper: at ten pixels per millimetre, A4
    // landscape puts it at (297 - margin) * 10.
    EXPECT_LE(at.Right, (paper.X - demo::kSideMarginMM) * 10);
}

// The narrowest pages here are 210 mm across, A4 upright and A5 on its side, and leave the stamp
// the least width.
INSTANTIATE_TEST_SUITE_P(DemoPrintSettings, DemoStamp,
                         ::testing::Values(PaperRow{QPageSize::A4, true, "A4Landscape"},
                                           PaperRow{QPageSize::A4, false, "A4Portrait"},
                                           PaperRow{QPageSize::A3, true, "A3Landscape"},
                                           PaperRow{QPageSize::A3, false, "A3Portrait"},
                                           PaperRow{QPageSize::A5, true, "A5Landscape"},
                                           PaperRow{QPageSize::Letter, true, "LetterLandscape"},
                                           PaperRow{QPageSize::Tabloid, true, "TabloidLandscape"}),
                         NameOfRow());

} // namespace
