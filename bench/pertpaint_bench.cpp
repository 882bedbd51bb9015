// One paint of the PERT area with 1,000 to 100,000 boxes laid out on a grid, of which a screenful
// lies in the area; the rest are only laid out and recorded.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/pertbars.h"
#include "platform/canvas.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_pert.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>

using namespace vantrel;

namespace {

void BM_PaintPertArea(benchmark::State& state)
{
    TVantrel control;
    control.SetGraphType(gtPert);
    const int boxes = static_cast<int>(state.range(0));
    TGanttDataController* dc = control.DataController();
    for (int i = 0; i < boxes; ++i) {
        TPertBar* bar = dc->AddRow()->CreatePertBar();
        bar->SetX((i % 100) * 250);
        bar->SetY((i / 100) * 150);
    }
    QImage image(1200, 800, QImage::Format_RGB32);
    TCanvas canvas(&image);
    const TRect area(0, 0, 1200, 800);
    TPertDrawer& drawer = *control.Drawer()->PertDrawer();
    for (auto _ : state) {
        drawer.Draw(area, canvas, false);
        benchmark::ClobberMemory();
    }
    state.counters["boxes"] = boxes;
}

} // namespace

BENCHMARK(BM_PaintPertArea)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

VANTREL_BENCHMARK_MAIN()
