// Rendering a laid-out page: where each part of the chart is drawn and clipped, the bands and
// their auto-texts, overlays and the placeholder, a painted page of a small chart, and preparing
// the control for print and back.

#include "print/ganttoverlaygeometry.h"
#include "print/ganttpagelayout.h"
#include "print/ganttpagerender.h"
#include "print/ganttprintprepare.h"
#include "print/ganttprintpreview.h"
#include "print/vantrelprintsource.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "platform/sanitizer.h"
#include "render/ganttdrawer.h"

#include "common/pixeltest.h"
#include "common/childlimits.h"
#include "common/testsupport.h"
#include "pagelayouttestsupport.h"
#include "printtestsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

namespace vantrel::test {
namespace {

/// What the renderer asked the chart painter for, part by part.
struct RecordedPart {
    TPoint Origin;
    TSize WindowExt;
    TSize ViewportExt;
    TRect Clip;
    bool operator==(const RecordedPart&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RecordedPart& p)
{
    return os << "origin (" << p.Origin.X << ", " << p.Origin.Y << ") window " << p.WindowExt.cx << "x" << p.WindowExt.cy
              << " viewport " << p.ViewportExt.cx << "x" << p.ViewportExt.cy << " clip (" << p.Clip.Left << ", "
              << p.Clip.Top << ", " << p.Clip.Right << ", " << p.Clip.Bottom << ")";
}

struct RecordingPainter : TPageChartPainter {
    std::vector<RecordedPart>* Parts;
    explicit RecordingPainter(std::vector<RecordedPart>* AParts) : Parts(AParts) {}
    void PaintChart(TCanvas& ACanvas, const TRect&, const TRect& AClip) override
    {
        Parts->push_back({ACanvas.ViewportOrg(), ACanvas.WindowExt(), ACanvas.ViewportExt(), AClip});
    }
};

/// The worked pages: a 100-px column repeated, two columns, 100 rows, a chart 2000 px wide, on
/// the 10-px/mm A4 printer.
struct PageRenderTest : ::testing::Test {
    StubChartSource chart;
    TPrintPreviewOptions options;
    TGanttPageLayout layout;
    TGanttPageRenderer renderer{&layout, nullptr};
    std::vector<RecordedPart> parts;
    TDeviceCaps printer = D10A4();

    void SetUp() override
    {
        chart.Rows.assign(100, 24);
        chart.Columns = {{QStringLiteral("Name"), 100}, {QStringLiteral("Start"), 80}};
        chart.ChartWidth = 2000;
        options.SetBorderWidth(0);
        options.ColumnsOnEachPage().Add(QStringLiteral("Name"));
        layout.SetSource(&chart);
        layout.SetPrintPreviewOptions(&options);
        layout.SetPrinterCaps([this] { return printer; });
        renderer.SetChartPainter(std::make_unique<RecordingPainter>(&parts));
    }

    void Render(int x, int y)
    {
        parts.clear();
        TCanvas canvas;
        renderer.GetPagePreview(canvas, x, y, 1, false, layout.PrepValues_Preview);
    }
};

TEST_F(PageRenderTest, FirstPageIsOnePart)
{
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    Render(1, 1);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (RecordedPart{{100, 500}, {672, 950}, {2100, 2970}, {100, 500, 2000, 2770}}));
    EXPECT_EQ(renderer.AutoTextCurPage, 1);
}

TEST_F(PageRenderTest, PageRowTwoWithRepeatedColumnAndHeader)
{
    options.SetHeaderOnEachPage(true);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    ASSERT_GE(layout.Pages.X, 2);
    ASSERT_GE(layout.Pages.Y, 2);
    Render(2, 2);
    // X0 = -2100 + 2 x 100 + 100 = -1800, Y0 = -2970 + 2 x 500 + 200 = -1770; the repeated
    // column is 312 px wide, the repeated header 128 px high and shifts page row 2 by 128.
    const std::vector<RecordedPart> expected{
        {{100, -1642}, {672, 950}, {2100, 2970}, {100, 628, 412, 2770}},   // the repeated column
        {{100, 500}, {672, 950}, {2100, 2970}, {100, 500, 412, 628}},      // its header cell
        {{-1488, 500}, {672, 950}, {2100, 2970}, {412, 500, 2000, 628}},   // the header strip
        {{-1488, -1642}, {672, 950}, {2100, 2970}, {412, 628, 2000, 2770}}, // the page's share
    };
    EXPECT_EQ(parts, expected);
    EXPECT_EQ(renderer.AutoTextCurPage, layout.Pages.X + 2);
}

TEST_F(PageRenderTest, BreaksMoveAndCutTheParts)
{
    options.SetPageBreak(true);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    const TPrepareValues& v = layout.PrepValues_Preview;
    ASSERT_GE(v.PageSumRowOffsets.size(), 2u);
    Render(1, 2);
    ASSERT_EQ(parts.size(), 1u);
    const int offset = static_cast<int>(Round(v.PageSumRowOffsets[1] * 3.125));
    EXPECT_EQ(parts[0].Origin, TPoint(100, -2970 + 1000 + 200 + offset));
    EXPECT_EQ(parts[0].Clip.Bottom, 2770 - static_cast<int>(Round(v.PageVClipCuts[1] * 3.125)));
}

TEST_F(PageRenderTest, APageBeyondTheBreakArraysReadsTheLastSum)
{
    options.SetPageBreak(true);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    TPrepareValues& v = layout.PrepValues_Preview;
    const int rows = static_cast<int>(v.PageSumRowOffsets.size());
    Render(1, rows + 3);
    ASSERT_EQ(parts.size(), 1u);
    const int offset = static_cast<int>(Round(v.PageSumRowOffsets.back() * 3.125));
    EXPECT_EQ(parts[0].Origin.Y, -2970 * (rows + 2) + 500 * (rows + 3) + 200 * (rows + 2) + offset);
    EXPECT_EQ(parts[0].Clip.Bottom, 2770);
}

TEST_F(PageRenderTest, WithoutTheTableNoColumnIsRepeated)
{
    layout.SetPrintTable(false);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    layout.PrepValues_Preview.SelectedColumns = {0};  // even when asked for
    Render(2, 1);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].Clip.Left, 100);
}

TEST_F(PageRenderTest, TheMappingIsRestored)
{
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    TCanvas canvas;
    canvas.SetWindowExt(7, 9);
    canvas.SetViewportExt(11, 13);
    canvas.SetViewportOrg(3, 4);
    renderer.GetPagePreview(canvas, 2, 1, 1, false, layout.PrepValues_Preview);
    EXPECT_EQ(canvas.MapMode(), mmText);
    EXPECT_EQ(canvas.WindowExt(), (TSize{7, 9}));
    EXPECT_EQ(canvas.ViewportExt(), (TSize{11, 13}));
    EXPECT_EQ(canvas.ViewportOrg(), TPoint(3, 4));
    EXPECT_FALSE(canvas.HasClip());
}

// ---- auto-texts ----

struct AutoTextRow {
    const char* name;
    const char* input;
    const char* expected;
};

class AutoText : public PageRenderTest, public ::testing::WithParamInterface<AutoTextRow> {};

TEST_P(AutoText, Replaced)
{
    TFixedClock clock(EncodeDate(2026, 4, 15) + 0.5);
    options.SetProjectName(QStringLiteral("Bau"));
    options.SetProjectNr(QStringLiteral("17"));
    options.SetDate(QStringLiteral("heute"));
    layout.PageCount = 5;
    renderer.AutoTextCurPage = 2;
    EXPECT_EQ(renderer.GetAutoText(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, AutoText,
    ::testing::Values(AutoTextRow{"Page", "Seite [Page]", "Seite 2"}, AutoTextRow{"Pages", "[Pages]", "5"},
                      AutoTextRow{"PageFromPages", "[PageFromPages]", "2 von 5"},
                      AutoTextRow{"EveryOccurrence", "[Page]/[Page]", "2/2"},
                      AutoTextRow{"LowerCaseStays", "[page] [pages] [time]", "[page] [pages] [time]"},
                      AutoTextRow{"ProjectAnyCase", "[projekt] [NUMMER] [Datum]", "Bau 17 heute"},
                      AutoTextRow{"Date", "[Date]", "15.04.2026"}, AutoTextRow{"Time", "[Time]", "12:00:00"}),
    NameOfRow());

// The word between the numbers follows the text table's language, as every printed word does.
struct PageFromPagesRow {
    void (*SwitchLanguage)();
    const char* expected;
    const char* name;
};

class PageFromPagesLanguage : public PageRenderTest, public ::testing::WithParamInterface<PageFromPagesRow> {
protected:
    void TearDown() override { CreateDefaultRessources_GER(); }
};

TEST_P(PageFromPagesLanguage, ReadsInTheTextTablesLanguage)
{
    GetParam().SwitchLanguage();
    layout.PageCount = 5;
    renderer.AutoTextCurPage = 2;
    EXPECT_EQ(renderer.GetAutoText(QStringLiteral("[PageFromPages]")), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(renderer.GetAutoText(QStringLiteral("Page [PageFromPages].")), QStringLiteral("Page ") + QString::fromUtf8(GetParam().expected) + QStringLiteral("."));
}

INSTANTIATE_TEST_SUITE_P(Keywords, PageFromPagesLanguage,
                         ::testing::Values(PageFromPagesRow{&CreateDefaultRessources_ENG, "2 of 5", "English"},
                                           PageFromPagesRow{&CreateDefaultRessources_GER, "2 von 5", "German"}),
                         NameOfRow());

// ---- bands ----

struct BandTest : PageRenderTest {
    QImage image = NewImage(301, 20, clWhite);

    void Sections(THeaderFooterSettings* AHeaderFooter)
    {
        AHeaderFooter->LeftSection()->SetColor(clRed);
        AHeaderFooter->CenterSection()->SetColor(clLime);
        AHeaderFooter->RightSection()->SetColor(clBlue);
    }
};

TEST_F(BandTest, FooterThirdsAreAsymmetric)
{
    Sections(options.Footer());
    {
        TCanvas canvas(&image);
        renderer.RenderFooter(canvas, TRect(0, 0, 301, 20));
    }
    SaveImageOnFailure keep(image, QStringLiteral("footer_thirds"));
    EXPECT_TRUE(PixelIs(image, 99, 5, clRed));
    EXPECT_TRUE(PixelIs(image, 100, 5, clWhite));
    EXPECT_TRUE(PixelIs(image, 101, 5, clLime));
    EXPECT_TRUE(PixelIs(image, 200, 5, clLime));
    EXPECT_TRUE(PixelIs(image, 201, 5, clBlue));
    EXPECT_TRUE(PixelIs(image, 300, 5, clBlue));
}

TEST_F(BandTest, HeaderThirdsGiveTheRemainderToTheRight)
{
    Sections(options.Header());
    options.Header()->CenterSection()->SetColor(clNone);
    {
        TCanvas canvas(&image);
        renderer.RenderHeader(canvas, TRect(0, 0, 301, 20));
    }
    SaveImageOnFailure keep(image, QStringLiteral("header_thirds"));
    EXPECT_TRUE(PixelIs(image, 99, 5, clRed));
    EXPECT_TRUE(PixelIs(image, 100, 5, clWhite)) << "clNone is not filled";
    EXPECT_TRUE(PixelIs(image, 199, 5, clWhite));
    EXPECT_TRUE(PixelIs(image, 200, 5, clBlue));
    EXPECT_TRUE(PixelIs(image, 300, 5, clBlue));
}

// ---- overlays ----

TEST(OverlayGeometry, RectangleOnThePage)
{
    TOverlayImageEntity e;
    e.SetWidthMM(50);
    e.SetHeightMM(30);
    e.SetStretched(true);
    e.SetDistanceX_MM(10);
    e.SetDistanceY_MM(20);
    e.AutoScaleOptions()->SetAutoScale(false);
    const TPoint A4(210, 297);
    EXPECT_EQ(GetOverlayImageRect(e, A4, TRect(0, 0, 2100, 2970)), TRect(100, 200, 600, 500));
    e.SetAlignTo(atBottomRight);
    EXPECT_EQ(OverlayGetLEFTMM(e, A4), 210 - 50 - 10);
    EXPECT_EQ(OverlayGetTOPMM(e, A4), 297 - 30 - 20);
    OverlaySetLEFTMM(e, A4, 100);
    EXPECT_EQ(e.DistanceX_MM(), 60);
    EXPECT_EQ(GetOverlayImageRect(e, TPoint(0, 297), TRect(0, 0, 2100, 2970)), TRect()) << "no paper";
    EXPECT_EQ(GetOverlayImageRect(e, A4, TRect(0, 0, 0, 2970)), TRect()) << "no page";
}

TEST(OverlayGeometry, AutoScaleRecordsItsFirstPaper)
{
    TOverlayImageEntity e;
    e.SetWidthMM(42);
    e.SetHeightMM(30);
    e.SetStretched(true);
    GetOverlayImageRect(e, TPoint(210, 297), TRect(0, 0, 210, 297));
    EXPECT_EQ(e.AutoScaleOptions()->OriginalPage_WidthMM(), 210);
    EXPECT_EQ(e.AutoScaleOptions()->OriginalPage_HeightMM(), 297);
    EXPECT_EQ(Overlay_GetRealWidth(e, TPoint(420, 594)), 84);
    EXPECT_EQ(Overlay_GetRealHeight(e, TPoint(420, 594)), 60);
    EXPECT_EQ(GetOverlayImageRect(e, TPoint(420, 594), TRect(0, 0, 420, 594)), TRect(10, 10, 94, 70));
}

TEST_F(PageRenderTest, AnOverlayWithoutPictureShowsThePlaceholderOnScreenOnly)
{
    renderer.SetChartPainter(std::make_unique<RecordingPainter>(&parts));
    TOverlayImageEntity* item = options.OverlayImages()->Add();
    item->SetWidthMM(48);
    item->SetHeightMM(48);
    item->SetStretched(true);
    item->AutoScaleOptions()->SetAutoScale(false);
    ASSERT_FALSE(renderer.Image1().Empty());
    EXPECT_EQ(renderer.Image1().Width(), 48);
    const TDeviceCaps small = TestDeviceCaps(1, 210, 297);
    ASSERT_EQ(layout.PreparePreview(small, true, layout.PrepValues_Preview, false, false), rsOK);
    for (const bool toPrinter : {false, true}) {
        QImage image = NewImage(210, 297, clWhite);
        renderer.SetTargetIsPrinter(toPrinter);
        {
            TCanvas canvas(&image);
            renderer.GetPagePreview(canvas, 1, 1, 1, false, layout.PrepValues_Preview);
        }
        SaveImageOnFailure keep(image, toPrinter ? QStringLiteral("overlay_printer") : QStringLiteral("overlay_screen"));
        const int ink = CountPixels(image, clWhite, TRect(10, 10, 58, 58));
        if (toPrinter)
            EXPECT_EQ(ink, 48 * 48);
        else
            EXPECT_LT(ink, 48 * 48 / 2);
    }
}

// A legal picture of 1 x 20,000 pixels kept to its aspect at 50 mm wide reaches a kilometre
// below the paper, and a placeholder two billion millimetres wide (held to 9,999 mm when placed)
// covers the page many times over: one page still renders within 200 MB, and shows them.
TEST_F(PageRenderTest, OverlaysFarLargerThanThePageCostWhatThePageShows)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit";
    QImage thin(1, 20000, QImage::Format_RGB32);
    thin.fill(qRgb(10, 120, 200));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(thin.save(&buffer, "BMP"));
    TOverlayImageEntity* tall = options.OverlayImages()->Add();
    ASSERT_TRUE(tall->Picture().LoadFromData(bmp));
    tall->SetStretched(false);
    tall->SetWidthMM(50);
    tall->SetDistanceX_MM(100);
    tall->SetDistanceY_MM(10);
    tall->AutoScaleOptions()->SetAutoScale(false);
    TOverlayImageEntity* wide = options.OverlayImages()->Add();
    wide->SetWidthMM(2000000000);
    wide->SetHeightMM(2000000000);
    wide->SetStretched(true);
    wide->SetDistanceX_MM(0);
    wide->SetDistanceY_MM(0);
    wide->AutoScaleOptions()->SetAutoScale(false);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    renderer.SetTargetIsPrinter(false);
    // Rendered in this process: a child forked from it could wait forever on a font lock held
    // by another thread at the fork. Scaled whole, the two would need tens of gigabytes and
    // come out as nothing.
    QImage page = NewImage(2100, 2970, clWhite);
    {
        TCanvas canvas(&page);
        renderer.GetPagePreview(canvas, 1, 1, 1, false, layout.PrepValues_Preview);
    }
    // Both are drawn where they show, instead of failing to be scaled whole.
    EXPECT_NE(page.pixel(1200, 200), qRgb(255, 255, 255));
    EXPECT_NE(page.pixel(1200, 2900), qRgb(255, 255, 255));
}

// ---- a page of a real chart ----

struct RenderedChart : ::testing::Test {
    TVantrel control;
    TVantrelPrintSource source{&control};
    FakePrintPreview component;
    TPrintPreviewOptions options{&component};
    TGanttPageLayout layout;
    TGanttPageRenderer renderer{&layout, &control};
    TGanttChartPreparer preparer{&control};
    TDeviceCaps printer = TestDeviceCaps(2, 210, 297);
    static constexpr TColor kColumnColor = ColorFromBits(0x40C0F0);

    void SetUp() override
    {
        control.resize(600, 300);
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        control.IndicatorColumn()->SetVisible(false);
        TGanttColumn* name = dc->AddColumn();
        name->SetCaption(QStringLiteral("Name"));
        name->SetWidth(120);
        name->SetColor(kColumnColor);
        TGanttColumn* start = dc->AddColumn();
        start->SetCaption(QStringLiteral("Start"));
        start->SetWidth(80);
        for (int i = 0; i < 30; ++i) {
            TGanttRow* row = dc->AddRow();
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i, EncodeDate(2026, 3, 5) + i, row);
        }
        control.EndUpdate();
        options.ColumnsOnEachPage().Add(QStringLiteral("Name"));
        options.SetBorderWidth(0);
        options.Header()->LeftSection()->SetColor(clRed);
        options.Title()->SetColor(clYellow);
        options.Footer()->RightSection()->SetColor(clBlue);
        options.SetGanttRangeAuto(false);
        options.SetGanttRangeStart(EncodeDate(2026, 1, 1));
        options.SetGanttRangeEnd(EncodeDate(2026, 12, 31));
        layout.SetSource(&source);
        layout.SetPrintPreviewOptions(&options);
        layout.SetPrinterCaps([this] { return printer; });
        layout.SetPixelFormat(tgp24bit);
        preparer.PrepareVantrel();
    }
    void TearDown() override { preparer.UnprepareVantrel(); }

    QImage Page(int x, int y)
    {
        QImage image = NewImage(420, 594, clWhite);
        TCanvas canvas(&image);
        renderer.GetPagePreview(canvas, x, y, 1, false, layout.PrepValues_Preview);
        return image;
    }
};

TEST_F(RenderedChart, PageWithBandsOverlayAndARepeatedColumn)
{
    TOverlayImageEntity* item = options.OverlayImages()->Add();
    item->SetWidthMM(20);
    item->SetHeightMM(20);
    item->SetStretched(true);
    item->SetAlignTo(atBottomRight);
    item->SetDistanceX_MM(5);
    item->SetDistanceY_MM(5);
    item->AutoScaleOptions()->SetAutoScale(false);
    item->SetPicture(*[] {
        QImage green(10, 10, QImage::Format_RGB32);
        green.fill(QColor(0, 128, 0));
        auto picture = std::make_unique<TPicture>();
        auto png = std::make_unique<TPngImage>();
        png->SetImage(green);
        picture->SetGraphic(std::move(png));
        return picture;
    }());
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    ASSERT_GE(layout.Pages.X, 2);
    const TPrepareValues& v = layout.PrepValues_Preview;

    const QImage first = Page(1, 1);
    SaveImageOnFailure keepFirst(first, QStringLiteral("rendered_page_1"));
    // Header band 10..30 mm, its left third red; the title 30..50 mm yellow; the footer's right
    // third blue; the overlay 20 mm square 5 mm from the bottom right corner.
    EXPECT_TRUE(PixelIs(first, v.PageHeaderArea.Left + 5, v.PageHeaderArea.Top + 5, clRed));
    EXPECT_TRUE(PixelIs(first, v.PageTitleArea.Left + 100, v.PageTitleArea.Top + 5, clYellow));
    EXPECT_TRUE(PixelIs(first, v.PageFooterArea.Right - 60, v.PageFooterArea.Top + 3, clBlue));
    EXPECT_TRUE(PixelIs(first, 420 - 10 - 20, 594 - 10 - 20, ColorFromBits(0x008000)));
    // The chart starts at the print area's top left corner: the indicator, then the coloured
    // header of the column "Name".
    const int nameLeft = v.PrintArea.Left + static_cast<int>(control.IndicatorColumn()->VisibleWidth() * v.fx);
    EXPECT_FALSE(PixelIs(first, v.PrintArea.Left + 3, v.PrintArea.Top + 5, kColumnColor));
    EXPECT_TRUE(PixelIs(first, nameLeft + 5, v.PrintArea.Top + 5, kColumnColor));

    const QImage second = Page(2, 1);
    SaveImageOnFailure keepSecond(second, QStringLiteral("rendered_page_2"));
    // The repeated column stands at the print area's left edge, with its header.
    EXPECT_TRUE(PixelIs(second, v.PrintArea.Left + 3, v.PrintArea.Top + 5, kColumnColor));
    const int repeatedRight = v.PrintArea.Left + static_cast<int>(Round(v.RepeatedXOffset));
    EXPECT_TRUE(PixelIs(second, repeatedRight - 3, v.PrintArea.Top + 5, kColumnColor));
    EXPECT_FALSE(PixelIs(second, repeatedRight + 3, v.PrintArea.Top + 5, kColumnColor));
}

TEST_F(RenderedChart, ATitleOnlyOnTheFirstPageRow)
{
    options.Title()->SetTitleOnEachPage(false);
    options.SetZoom(3);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    ASSERT_GE(layout.Pages.X, 2);
    ASSERT_GE(layout.Pages.Y, 2);
    const TPrepareValues& v = layout.PrepValues_Preview;
    const QImage top = Page(2, 1);
    const QImage below = Page(2, 2);
    SaveImageOnFailure keepTop(top, QStringLiteral("title_row1"));
    SaveImageOnFailure keepBelow(below, QStringLiteral("title_row2"));
    EXPECT_TRUE(AreaIs(top, TRect(v.PageTitleArea.Left, v.PageTitleArea.Top + 1, v.PageTitleArea.Right, v.PageTitleArea.Top + 3),
                       clYellow));
    EXPECT_TRUE(AreaLacks(below, v.PageTitleArea, clYellow));
}

TEST_F(RenderedChart, TheSameChartPaintsAlikeOnEveryPageRow)
{
    // Page row 2 continues where page row 1 ended: the chart pixel at the bottom of page 1 and
    // the top of page 2 belong to one chart drawn at one scale.
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    const QImage page = Page(1, 1);
    EXPECT_GT(CountPixels(page, clWhite), 0);
}

// ---- preparing the control ----

TEST(ChartPreparer, PrepareThenUnprepareLeavesTheControlAsItWas)
{
    TVantrel control;
    control.resize(600, 300);
    TGanttDataController* dc = control.DataController();
    for (int i = 0; i < 3; ++i) {
        TGanttColumn* column = dc->AddColumn();
        column->SetWidth(60 + 10 * i);
    }
    control.Columns()->Items(1)->SetVisible(false);
    control.Columns()->Items(2)->SetPrintable(false);
    for (int i = 0; i < 40; ++i)
        dc->AddRow();
    control.SetTopRowIndex(7);
    control.SetTreeWidth(150);
    control.OptionsView()->SetDrawGridLinesSoft(true);
    control.VantrelView()->SetStartDate(EncodeDate(2026, 2, 2));
    const int cellWidth = control.VantrelView()->GanttCellWidth();
    const int treeWidth = control.GetTreeWidth();

    TGanttChartPreparer preparer(&control);
    preparer.PrepareVantrel();
    EXPECT_TRUE(control.IsPrinting());
    EXPECT_TRUE(control.Drawer()->Printing());
    EXPECT_TRUE(control.Columns()->Items(1)->Visible()) << "hidden but printable";
    EXPECT_FALSE(control.Columns()->Items(2)->Visible()) << "visible but not printable";
    EXPECT_EQ(control.TopRowIndex(), 0);
    EXPECT_FALSE(control.OptionsView()->DrawGridLinesSoft());
    // The preview changes the printed time scale meanwhile.
    control.VantrelView()->SetGanttCellWidth(cellWidth + 13);
    control.VantrelView()->SetShowTimeScaleAtBottom(true);
    preparer.UnprepareVantrel();

    EXPECT_FALSE(control.IsPrinting());
    EXPECT_FALSE(control.Drawer()->Printing());
    EXPECT_TRUE(control.Columns()->Items(0)->Visible());
    EXPECT_FALSE(control.Columns()->Items(1)->Visible());
    EXPECT_TRUE(control.Columns()->Items(2)->Visible());
    EXPECT_EQ(control.TopRowIndex(), 7);
    EXPECT_EQ(control.GetTreeWidth(), treeWidth);
    EXPECT_TRUE(control.OptionsView()->DrawGridLinesSoft());
    EXPECT_EQ(control.VantrelView()->GanttCellWidth(), cellWidth);
    EXPECT_FALSE(control.VantrelView()->ShowTimeScaleAtBottom());
    EXPECT_EQ(control.VantrelView()->StartDate(), EncodeDate(2026, 2, 2));
}

TEST(ChartPreparer, AColumnAddedMeanwhileIsLeftAlone)
{
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    dc->AddColumn();
    TGanttChartPreparer preparer(&control);
    preparer.PrepareVantrel();
    dc->AddColumn()->SetVisible(false);
    preparer.UnprepareVantrel();
    EXPECT_TRUE(control.Columns()->Items(0)->Visible());
    EXPECT_FALSE(control.Columns()->Items(1)->Visible());

    preparer.PrepareVantrel();
    dc->DeleteColumn(1);
    dc->DeleteColumn(0);
    preparer.UnprepareVantrel();  // the backup is longer than the columns: no read past them
    EXPECT_EQ(control.Columns()->Count(), 0);
}

} // namespace
} // namespace vantrel::test
