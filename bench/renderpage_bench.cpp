// A printed page should cost what it shows, wherever it stands in the chart and however long
// the chart is: the drawers walk only the rows, bars and links the page's clips touch.
//
// - BM_RenderPage/<rows>/<first|last>/<links|nolinks>: one preview page (100 % zoom, screen
//   device, A4) of the chart of renderscale_chart.h over one quarter, scaled to rows/250 pages
//   high so that every size puts 250 rows on a page, the columns "Task" and "Start" repeated on
//   every page; the first or the last page row, with or without the links between the tasks.

#include "renderscale_chart.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "print/ganttpagelayout.h"
#include "print/ganttpagerender.h"
#include "print/ganttprintprepare.h"
#include "print/ganttprintpreview.h"
#include "print/vantrelprintsource.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace vantrel;
using namespace renderscale;

namespace {

void RenderPage(benchmark::State& state, int ATasks, bool ALastRow, bool ALinks)
{
    ScaleChart& chart = ChartFor(ATasks, ALinks);
    chart.Place(tmDay, ScaleChart::posTop, gtGantt);
    TVantrel* control = chart.control.get();
    TGanttChartPreparer preparer(control);
    preparer.PrepareVantrel();
    TVantrelPrintSource source(control);
    TPrintPreviewOptions options;
    options.SetGanttRangeAuto(false);
    options.SetGanttRangeStart(PlanStart() - 7);
    options.SetGanttRangeEnd(PlanStart() + 91);
    options.SetScaleToPagesHeight(true);
    options.SetScaleToPageHeightCount(std::max(chart.control->GetVisibleRowCount() / 250, 1));
    options.ColumnsOnEachPage().Add(QStringLiteral("Task"));
    options.ColumnsOnEachPage().Add(QStringLiteral("Start"));
    TGanttPageLayout layout;
    layout.SetSource(&source);
    layout.SetPrintPreviewOptions(&options);
    const TDeviceCaps printer = TestDeviceCaps(10, 210, 297);
    layout.SetPrinterCaps([printer] { return printer; });
    layout.SetPixelFormat(tgp24bit);
    if (layout.PreparePreview(ScreenDeviceCaps(), false, layout.PrepValues_Preview, false, false) != rsOK) {
        state.SkipWithError("the layout needs too many pages");
        preparer.UnprepareVantrel();
        return;
    }
    TGanttPageRenderer renderer(&layout, control);
    const TPrepareValues& v = layout.PrepValues_Preview;
    TBitmap page(std::max(v.ResPageSize.X, 1), std::max(v.ResPageSize.Y, 1));
    const int pageY = ALastRow ? layout.Pages.Y : 1;
    for (auto _ : state) {
        renderer.GetPagePreview(page.Canvas(), 1, pageY, v.zoomPreview, false, layout.PrepValues_Preview);
        page.Canvas().ReleaseHandle();
    }
    state.counters["pages_high"] = layout.Pages.Y;
    preparer.UnprepareVantrel();
}

void Register()
{
    for (int links : {1, 0})
        for (int last : {0, 1})
            for (int tasks : {1000, 10000, 100000}) {
                const std::string name = "BM_RenderPage/" + std::to_string(tasks) + (last ? "/last" : "/first")
                                         + (links ? "/links" : "/nolinks");
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                    RenderPage(state, tasks, last != 0, links != 0);
                })->Unit(benchmark::kMillisecond);
            }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
