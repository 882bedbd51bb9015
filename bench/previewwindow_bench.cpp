// The preview window's page display at 10,000 rows.
//
// - BM_ThumbnailChain/<pages>: the thumbnail strip of a 10,000-row chart laid out to 50 or 500
//   pages (two weeks on landscape A4, one page wide), filled by the chain one page per event-loop turn until it ends. The time per page
//   should not grow with the pages; counter `renders_per_page` (each page is rendered once).
// - BM_PageThrough/<pages>/<zoomPercent>: every page of a 30-page layout shown in turn at a
//   preview zoom of 100 % or 400 %; counter `peak_bitmap_bytes` (the page bitmaps held at most
//   at a time) and `page_bitmap_bytes` (one page bitmap), whatever the pages visited.

#include "renderscale_chart.h"

#include "platform/bitmap.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <string>

using namespace vantrel;
using namespace renderscale;

namespace {

struct PreviewBench {
    TPrinterBackendScope printers{std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Recorder"))};
    TPrintPreviewOptions options;
    TfrmGanttPrintPreview_2 window;
    ScaleChart& chart;

    PreviewBench(int APages, double APreviewZoom) : chart(ChartFor(10000))
    {
        chart.Place(tmDay, ScaleChart::posTop, gtGantt);
        options.SetGanttRangeAuto(false);
        options.SetGanttRangeStart(PlanStart() - 7);
        // Two weeks on landscape paper: even 500 pages high the chart is one page wide.
        options.SetGanttRangeEnd(PlanStart() + 7);
        Printer().SetOrientation(poLandscape);
        options.SetScaleToPagesHeight(true);
        options.SetScaleToPageHeightCount(APages);
        window.Initialize(&options, chart.control.get(), true, true, tgp24bit);
        window.Preparer().PrepareVantrel();
        options.SetPreviewZoom(window.CheckMaxZoom(APreviewZoom));
        window.resize(1000, 800);
        window.show();
        QCoreApplication::processEvents();
    }
    ~PreviewBench()
    {
        window.Finalize();
        window.Preparer().UnprepareVantrel();
    }
    void RunChains()
    {
        while (window.ThreadsRunning > 0)
            QCoreApplication::processEvents();
    }
};

void ThumbnailChain(benchmark::State& state, int APages)
{
    PreviewBench bench(APages, 1);
    bench.window.RefreshPreview(false, false);
    bench.window.StopRunningThreads();
    int pages = 0;
    for (auto _ : state) {
        bench.window.RefreshThumbnails(false);
        bench.RunChains();
        pages = bench.window.Layout().PageCount;
    }
    if (bench.window.Layout().FPrepareResult != rsOK || pages == 0) {
        state.SkipWithError("the layout needs too many pages");
        return;
    }
    int renders = 0;
    for (int id = 0; id < pages; ++id)
        renders += bench.window.RenderCount(id, tmThumbnail);
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["pages"] = pages;
    state.counters["renders_per_page"] = static_cast<double>(renders) / pages;
    state.counters["us_per_page"] = benchmark::Counter(static_cast<double>(pages),
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::OneK::kIs1000);
}

void PageThrough(benchmark::State& state, int APages, int AZoomPercent)
{
    PreviewBench bench(APages, AZoomPercent / 100.0);
    bench.window.ShowThumbnails = false;
    bench.window.RefreshPreview(false, false);
    if (bench.window.Layout().FPrepareResult != rsOK) {
        state.SkipWithError("the layout needs too many pages");
        return;
    }
    const int pages = bench.window.Layout().PageCount;
    for (auto _ : state) {
        for (int id = 0; id < pages; ++id)
            bench.window.ShowPageID(id);
    }
    const TPoint size = bench.window.Layout().PrepValues_Preview.ResPageSize;
    state.counters["pages"] = pages;
    state.counters["peak_bitmap_bytes"] = static_cast<double>(bench.window.PeakPreviewBitmapBytes());
    state.counters["page_bitmap_bytes"] = 4.0 * std::max(size.X, 20) * std::max(size.Y, 20);
}

void Register()
{
    for (int pages : {50, 500}) {
        const std::string name = "BM_ThumbnailChain/" + std::to_string(pages);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { ThumbnailChain(state, pages); })
            ->Unit(benchmark::kMillisecond);
    }
    for (int zoom : {100, 400}) {
        const std::string name = "BM_PageThrough/30/" + std::to_string(zoom);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { PageThrough(state, 30, zoom); })
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
