// The page layout over a real chart control: what it reads, what it sets, row breaks on the
// control's own rows, and screen and printer layouts that agree on the pages.

#include "print/ganttpagelayout.h"
#include "print/ganttprintpreview.h"
#include "print/vantrelprintsource.h"

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/printerbackends.h"
#include "render/ganttdrawer.h"

#include "common/testsupport.h"
#include "pagelayouttestsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

// Members stand in dependency order: source points at control, and SetUp hands layout pointers to
// source and options. Layout is therefore destroyed first and control last; another order could
// leave a dangling pointer during destruction.
struct VantrelPageLayout : ::testing::Test {
    TVantrel control;
    TVantrelPrintSource source{&control};
    TPrintPreviewOptions options;
    TGanttPageLayout layout;
    TDeviceCaps printer = D10A4();

    void SetUp() override
    {
        control.resize(800, 400);
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        control.IndicatorColumn()->SetCaption(QStringLiteral("Nr"));
        for (const auto& [caption, width, visible] :
             {std::tuple{QStringLiteral("Name"), 100, true}, std::tuple{QStringLiteral("Secret"), 50, false},
              std::tuple{QStringLiteral("Start"), 80, true}}) {
            TGanttColumn* column = dc->AddColumn();
            column->SetCaption(caption);
            column->SetWidth(width);
            column->SetVisible(visible);
        }
        // Multiples of 7 up to 119 give 18 rows of height 37 and 102 of height 24, so a row border
        // cannot be found by dividing by one height. Task starts cycle through 2 to 21 March, and
        // the latest end is 23 March.
        for (int i = 0; i < 120; ++i) {
            TGanttRow* row = dc->AddRow();
            row->SetHeight(i % 7 == 0 ? 37 : 24);
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i % 20, EncodeDate(2026, 3, 4) + i % 20, row);
        }
        control.EndUpdate();
        layout.SetSource(&source);
        layout.SetPrintPreviewOptions(&options);
        // The callback reads printer when it is called, not when it is set, so a test may change
        // the member after SetUp.
        layout.SetPrinterCaps([this] { return printer; });
    }
};

TEST_F(VantrelPageLayout, ReadsTheControlAndSetsItsPrintShape)
{
    options.SetBorderWidth(2);
    options.SetShowTimeScaleAtBottom(true);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    const TPrepareValues& v = layout.PrepValues_Preview;
    EXPECT_EQ(control.Drawer()->PrintBorderWidth(), 2);
    EXPECT_TRUE(control.VantrelView()->ShowTimeScaleAtBottom());
    TDateTime start = 0;
    TDateTime ende = 0;
    layout.GetGraphPrintStartEnd(start, ende);
    EXPECT_EQ(start, EncodeDate(2026, 2, 27));
    EXPECT_EQ(control.VantrelView()->StartDate(), start);
    EXPECT_EQ(v.GanttSize, control.GetGraphSize(start, ende, true, true, true));
    const int indicator = control.IndicatorColumn()->VisibleWidth();
    // 180 is the visible 100 + 80 without the hidden 50, and 2 is the border width set above. With
    // an indicator of 20 and a splitter of 3 the position would be 205.
    EXPECT_EQ(v.SplitterXPos, indicator + 180 + 2 + control.Splitter()->Width());
    EXPECT_EQ(v.PixelColumnWidths, (TPPIntArray{indicator, 100, 80}));
}

TEST_F(VantrelPageLayout, HiddenColumnsAreNotRepeated)
{
    options.ColumnsOnEachPage().Add(QStringLiteral("Nr"));
    options.ColumnsOnEachPage().Add(QStringLiteral("Secret"));
    options.ColumnsOnEachPage().Add(QStringLiteral("START"));
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    // Secret is dropped as hidden, and START finds the column captioned Start despite its case.
    // The indices match the positions in PixelColumnWidths, with the indicator first: Nr is 0,
    // Name 1 and Start 2.
    EXPECT_EQ(layout.PrepValues_Preview.SelectedColumns, (TPPIntArray{0, 2}));
    EXPECT_EQ(layout.PrepValues_Preview.RepeatedOffsetHeaderPX, control.GetHeaderHeight() + 1);
}

TEST_F(VantrelPageLayout, PageBreaksFallOnRowBorders)
{
    options.SetPageBreak(true);
    options.SetZoom(1.5);
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    const TPrepareValues& v = layout.PrepValues_Preview;
    ASSERT_GE(layout.Pages.Y, 2);
    EXPECT_EQ(static_cast<size_t>(layout.Pages.Y), v.PageSumRowOffsets.size());
    // Borders are summed from the control's own row heights, starting below the print border and
    // the header. No zoom enters the sum, so the page ends must come out in the same units even at
    // zoom 1.5.
    std::vector<int> borders{control.Drawer()->PrintBorderWidth() + control.GetHeaderHeight()};
    for (int i = 0; i < control.GetVisibleRowCount(); ++i)
        borders.push_back(borders.back() + control.GetVisibleGanttRow(i)->GetVisibleHeight());
    const int A = v.GraphPrintAreaSize.Y;
    for (size_t r = 0; r + 1 < v.PageSumRowOffsets.size(); ++r) {
        // The end of page row r is the full page heights so far, less the page's offset and its
        // cut. For A = 500, r = 1, an offset of 12 and a cut of 5 it is 1000 - 12 - 5 = 983. The
        // last page row is left out because no break follows it.
        const int bottom = static_cast<int>(r + 1) * A - v.PageSumRowOffsets[r] - v.PageVClipCuts[r];
        EXPECT_TRUE(std::find(borders.begin(), borders.end(), bottom) != borders.end())
            << "page row " << r + 1 << " ends at " << bottom;
    }
}

TEST_F(VantrelPageLayout, ColumnBreaksFallOnTimeCellBorders)
{
    options.SetColumnBreak(true);
    options.SetGanttRangeAuto(false);
    options.SetGanttRangeStart(EncodeDate(2026, 1, 1));
    options.SetGanttRangeEnd(EncodeDate(2026, 6, 30));
    ASSERT_EQ(layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false), rsOK);
    const TPrepareValues& v = layout.PrepValues_Preview;
    ASSERT_GE(layout.Pages.X, 2);
    const int A = v.GraphPrintAreaSize.X;
    const int cell = control.VantrelView()->GanttCellWidth();
    for (size_t c = 0; c + 1 < v.PageSumColumnOffsets.size(); ++c) {
        const int right = static_cast<int>(c + 1) * A - v.PageSumColumnOffsets[c] - v.PageHClipCuts[c];
        // Breaks at or left of the splitter lie in the table, which has no time cells. Right of it
        // the distance must be a whole number of cells: with a cell of 20 and the splitter at 300,
        // an end at 700 passes and 710 fails.
        if (right > v.SplitterXPos)
            EXPECT_EQ((right - v.SplitterXPos) % cell, 0) << "page column " << c + 1 << " ends at " << right;
    }
}

struct PaperRow {
    const char* name;
    std::int16_t paper;
    TPrinterOrientation orientation;
};

// WithParamInterface is used because the fixture already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class ScreenAndPrinter : public VantrelPageLayout, public ::testing::WithParamInterface<PaperRow> {};

TEST_P(ScreenAndPrinter, AgreeOnThePages)
{
    auto backend = std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Recorder"));
    TPrinterBackendScope scope(std::move(backend));
    TDevMode mode;
    mode.dmFields = DM_PAPERSIZE;
    mode.dmPaperSize = GetParam().paper;
    Printer().SetDeviceSettings(mode);
    Printer().SetOrientation(GetParam().orientation);
    // Replaces the fixture's fixed caps, so that the layout's callback and the printer pass below
    // describe the same paper and orientation.
    layout.SetPrinterCaps([] { return Printer().DeviceCaps(); });
    for (const double zoom : {0.5, 1.0, 1.7}) {
        for (const bool breaks : {false, true}) {
            options.SetZoom(zoom);
            options.SetPageBreak(breaks);
            options.SetHeaderOnEachPage(breaks);
            ASSERT_EQ(layout.PreparePreview(ScreenDeviceCaps(), false, layout.PrepValues_Preview, false, false), rsOK);
            // Copied, because the second PreparePreview writes its result into the same
            // layout.Pages.
            const TPoint screen = layout.Pages;
            ASSERT_EQ(layout.PreparePreview(Printer().DeviceCaps(), true, layout.PrepValues_Preview, false, false), rsOK);
            EXPECT_EQ(layout.Pages.X, screen.X) << "zoom " << zoom << (breaks ? " with breaks" : "");
            EXPECT_EQ(layout.Pages.Y, screen.Y) << "zoom " << zoom << (breaks ? " with breaks" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, ScreenAndPrinter,
                         ::testing::Values(PaperRow{"A4Portrait", 9, poPortrait},
                                           PaperRow{"A4Landscape", 9, poLandscape},
                                           PaperRow{"LetterPortrait", 1, poPortrait},
                                           PaperRow{"LetterLandscape", 1, poLandscape}),
                         NameOfRow());

} // namespace
} // namespace vantrel::test
