// Laying a chart out for print should cost the same per row at every size: the layout measures
// the chart once and finds each page's last row by searching the rows' summed heights.
//
// - BM_PreparePreview/<rows>/<break|nobreak>/<header|noheader>: one screen layout of the chart of
//   renderscale_chart.h scaled to rows/250 pages high (250 rows a page at every size), with or
//   without row breaks and a column header repeated on every page row. Counter `pages`.

#include "renderscale_chart.h"

#include "print/ganttpagelayout.h"
#include "print/ganttprintpreview.h"
#include "print/vantrelprintsource.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace vantrel;
using namespace renderscale;

namespace {

void PreparePreview(benchmark::State& state, int ATasks, bool APageBreak, bool AHeaderOnEachPage)
{
    ScaleChart& chart = ChartFor(ATasks);
    chart.Place(tmDay, ScaleChart::posTop, gtGantt);
    TVantrelPrintSource source(chart.control.get());
    TPrintPreviewOptions options;
    options.SetPageBreak(APageBreak);
    options.SetHeaderOnEachPage(AHeaderOnEachPage);
    options.SetScaleToPagesHeight(true);
    options.SetScaleToPageHeightCount(std::max(chart.control->GetVisibleRowCount() / 250, 1));
    TGanttPageLayout layout;
    layout.SetSource(&source);
    layout.SetPrintPreviewOptions(&options);
    const TDeviceCaps printer = TestDeviceCaps(10, 210, 297);
    layout.SetPrinterCaps([printer] { return printer; });
    layout.Panels().PreviewImageSize = TPoint(800, 1100);
    for (auto _ : state) {
        const TPrepareResult result =
            layout.PreparePreview(ScreenDeviceCaps(), false, layout.PrepValues_Preview, false, false);
        benchmark::DoNotOptimize(result);
    }
    state.counters["pages"] = layout.PageCount;
}

void Register()
{
    for (int pageBreak : {1, 0})
        for (int header : {1, 0})
            for (int tasks : {1000, 10000, 100000}) {
                const std::string name = "BM_PreparePreview/" + std::to_string(tasks) + (pageBreak ? "/break" : "/nobreak")
                                         + (header ? "/header" : "/noheader");
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                    PreparePreview(state, tasks, pageBreak != 0, header != 0);
                })->Unit(benchmark::kMicrosecond);
            }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
