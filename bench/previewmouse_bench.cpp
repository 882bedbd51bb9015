// The mouse on the preview page at growing preview zooms. The page image grows with the square of
// the zoom, but what the mouse touches must not: a hover change repaints the marks that went and
// came, a drag step copies the visible part of the page and draws the line on it.
//
// - BM_PreviewHover/<zoomPercent>: the mouse goes from one header third to the next and back (a
//   hot-section change each way, with the repaint of the window) at 100, 400 and 1000 %.
// - BM_MarginDrag/<zoomPercent>: one step of dragging the top margin line, with the repaint.
// At 1000 % either may cost at most twice what it costs at 100 %.

#include "renderscale_chart.h"

#include "platform/printer.h"
#include "platform/printerbackends.h"
#include "print/dlgganttprintpreview_poc2.h"
#include "print/ganttprintpreview.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <string>

using namespace vantrel;
using namespace renderscale;

namespace {

struct MouseBench {
    TPrinterBackendScope printers{std::make_unique<TRecordingPrinterBackend>(QStringLiteral("Recorder"))};
    TPrintPreviewOptions options;
    TfrmGanttPrintPreview_2 window;
    ScaleChart& chart;

    explicit MouseBench(int AZoomPercent) : chart(ChartFor(200))
    {
        chart.Place(tmDay, ScaleChart::posTop, gtGantt);
        Printer().SetOrientation(poLandscape);
        window.ShowThumbnails = false;
        window.Initialize(&options, chart.control.get(), true, true, tgp24bit);
        window.Preparer().PrepareVantrel();
        options.SetPreviewZoom(window.CheckMaxZoom(AZoomPercent / 100.0));
        window.resize(1000, 800);
        window.show();
        QCoreApplication::processEvents();
        window.Refresh();
        QCoreApplication::processEvents();
    }
    ~MouseBench()
    {
        window.Finalize();
        window.Preparer().UnprepareVantrel();
    }
    bool Ready() { return window.Layout().FPrepareResult == rsOK && !window.ADrawRectPage.IsEmpty(); }
    /// Scrolls so that the point is in the middle of the viewport.
    void ScrollTo(TPoint APoint)
    {
        QScrollArea* box = window.ScrollBox1;
        box->horizontalScrollBar()->setValue(APoint.X - box->viewport()->width() / 2);
        box->verticalScrollBar()->setValue(APoint.Y - box->viewport()->height() / 2);
        QCoreApplication::processEvents();
    }
    void Send(QEvent::Type AType, TPoint APoint, Qt::MouseButton AButton, Qt::MouseButtons AButtons)
    {
        const QPointF local(APoint.X, APoint.Y);
        QMouseEvent event(AType, local, window.Preview->mapToGlobal(local), AButton, AButtons, Qt::NoModifier);
        QCoreApplication::sendEvent(window.Preview, &event);
    }
    int Line(int AID) { return window.Mouse().Margins[AID].PosPX; }
};

void PreviewHover(benchmark::State& state, int AZoomPercent)
{
    MouseBench bench(AZoomPercent);
    if (!bench.Ready()) {
        state.SkipWithError("no page laid out");
        return;
    }
    // Ten pixels either side of the border between the left and the middle header third.
    const TRect left = bench.window.Mouse().HotTrackSection[1].ARect;
    const int y = (left.Top + left.Bottom) / 2;
    const TPoint a(left.Right - 10, y);
    const TPoint b(left.Right + 10, y);
    bench.ScrollTo(TPoint(left.Right, y));
    int changes = 0;
    for (auto _ : state) {
        bench.Send(QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        bench.Send(QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        changes += bench.window.Mouse().HotTrackID == 2 ? 2 : 0;
    }
    state.SetItemsProcessed(changes);
    state.counters["image_pixels"] = static_cast<double>(bench.window.PreviewBitmap().Width()) * bench.window.PreviewBitmap().Height();
}

void MarginDrag(benchmark::State& state, int AZoomPercent)
{
    MouseBench bench(AZoomPercent);
    if (!bench.Ready()) {
        state.SkipWithError("no page laid out");
        return;
    }
    const int x = (bench.Line(miLeft) + bench.Line(miRight)) / 2;
    const TPoint from(x, bench.Line(miTop));
    bench.ScrollTo(from);
    bench.Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    bench.Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        bench.Send(QEvent::MouseMove, TPoint(x, from.Y + 5 + (step++ % 2) * 5), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(step);
    state.counters["image_pixels"] = static_cast<double>(bench.window.PreviewBitmap().Width()) * bench.window.PreviewBitmap().Height();
    // Dropped where it was taken: nothing is stored, and the benchmark leaves the settings alone.
    bench.Send(QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
    bench.window.Mouse().PreviewOperationMode = tPreviewOperationMode::omNothing;
}

void Register()
{
    for (int zoom : {100, 400, 1000}) {
        const std::string hover = "BM_PreviewHover/" + std::to_string(zoom);
        benchmark::RegisterBenchmark(hover.c_str(), [=](benchmark::State& state) { PreviewHover(state, zoom); })
            ->Unit(benchmark::kMicrosecond);
        const std::string drag = "BM_MarginDrag/" + std::to_string(zoom);
        benchmark::RegisterBenchmark(drag.c_str(), [=](benchmark::State& state) { MarginDrag(state, zoom); })
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
