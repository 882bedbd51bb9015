#pragma once
// A chart source of fixed numbers for the page layout tests: a header, rows of given heights,
// table columns, a splitter and a print border, with GetGraphSize computed the way the control
// computes it (and an extra block below for a legend).

#include "print/ganttpagelayout.h"
#include "print/ganttprintpreview.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vantrel::test {

struct StubChartSource : TPrintChartSource {
    int Header = 40;
    std::vector<int> Rows;
    std::optional<TPrintColumn> IndicatorColumn;
    std::vector<TPrintColumn> Columns;
    int Splitter = 10;
    int Border = 0;
    int CellWidth = 20;
    int ChartWidth = 0;   ///< the chart part's width whatever the range
    int LegendBelow = 0;  ///< height of a legend below the chart
    bool TimeScaleAtBottom = false;
    TVantrelTimeMode Mode = tmDay;
    TDateTime FirstStart = 0;
    TDateTime LastEnd = 0;
    int Updates = 0;
    TDateTime StartDate = 0;

    void BeginUpdate() override { ++Updates; }
    void EndUpdate() override { --Updates; }
    void SetPrintBorder(int AWidth, TColor) override { Border = AWidth; }
    void SetStartDate(TDateTime AValue) override { StartDate = AValue; }
    void SetShowTimeScaleAtBottom(bool AValue) override { TimeScaleAtBottom = AValue; }

    int TableWidth() const
    {
        int w = IndicatorColumn ? IndicatorColumn->Width : 0;
        for (const TPrintColumn& c : Columns)
            w += c.Width;
        return w;
    }
    int RowsSum() const { return std::accumulate(Rows.begin(), Rows.end(), 0); }

    TPoint GetGraphSize(TDateTime, TDateTime, bool ATree, bool ATable, bool ALegend) const override
    {
        int y = Header + RowsSum() + (TimeScaleAtBottom ? Header : 0) + 2 * Border;
        int x = (ATree ? TableWidth() + Splitter : 0) + 2 * Border + (ATable ? ChartWidth : 0);
        if (ALegend)
            y += LegendBelow;
        return TPoint(x, y);
    }
    int ColumnTotalWidth() const override { return TableWidth() + Border; }
    int RowsTotalHeight() const override { return RowsSum() + (TimeScaleAtBottom ? Header : 0) + Border; }
    int HeaderHeight() const override { return Header; }
    int SplitterWidth() const override { return Splitter; }
    int PrintBorderWidth() const override { return Border; }
    bool ShowTimeScaleAtBottom() const override { return TimeScaleAtBottom; }
    int GanttCellWidth() const override { return CellWidth; }
    TVantrelTimeMode TimeMode() const override { return Mode; }
    TDateTime FirstBarStart() const override { return FirstStart; }
    TDateTime LastBarEnd() const override { return LastEnd; }
    int RowCount() const override { return static_cast<int>(Rows.size()); }
    std::int64_t RowsHeight(int AFrom, int ATo) const override
    {
        std::int64_t h = 0;
        for (int i = std::max(AFrom, 0); i < std::min<int>(ATo, RowCount()); ++i)
            h += Rows[static_cast<size_t>(i)];
        return h;
    }
    int FirstRowExceeding(int AFrom, std::int64_t AHeight) const override
    {
        std::int64_t h = 0;
        for (int i = AFrom; i < RowCount(); ++i) {
            h += Rows[static_cast<size_t>(i)];
            if (h > AHeight)
                return i;
        }
        return RowCount();
    }
    std::optional<TPrintColumn> Indicator() const override { return IndicatorColumn; }
    std::vector<TPrintColumn> VisibleColumns() const override { return Columns; }
};

/// The test device of the worked layouts: 10 pixels per millimetre, A4 portrait.
inline TDeviceCaps D10A4() { return TestDeviceCaps(10, 210, 297); }

/// A layout of the stub chart (ten 24-px rows, a 100-px column, a chart part 300 px wide) on the
/// 10-pixels-per-millimetre A4 device, which is the printer too.
struct StubPageLayoutTest : ::testing::Test {
    StubChartSource chart;
    TPrintPreviewOptions options;
    TGanttPageLayout layout;
    TDeviceCaps printer = D10A4();

    void SetUp() override
    {
        chart.Rows.assign(10, 24);
        chart.Columns = {{QStringLiteral("Name"), 100}};
        chart.ChartWidth = 300;
        layout.SetSource(&chart);
        layout.SetPrintPreviewOptions(&options);
        layout.SetPrinterCaps([this] { return printer; });
        layout.Panels().ThumbnailPanelWidth = 140;
        layout.Panels().PreviewPanelSize = TPoint(1000, 800);
        layout.Panels().MainPanelWidth = 1000;
        options.SetBorderWidth(0);
    }

    TPrepareResult Print() { return layout.PreparePreview(printer, true, layout.PrepValues_Preview, false, false); }
    TPrepareValues& V() { return layout.PrepValues_Preview; }
};

} // namespace vantrel::test
