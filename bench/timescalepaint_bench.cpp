// One paint of the time-scale header, 1280 pixels wide, in each time mode: the unit walk, the
// recorded unit cells (found again on every repaint), the separators and the captions. The cost
// follows the units shown; the rows of the chart (1,000 to 100,000) do not enter it. A stack of
// three bands with an hour band under a day axis (24 units per cell) is the heavy case.

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttrows.h"
#include "platform/canvas.h"
#include "platform/datetime.h"
#include "render/ganttdrawer.h"
#include "render/ganttdrawer_timescale.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>

#include <memory>

using namespace vantrel;

namespace {

constexpr int kScaleWidth = 1280;

const char* ModeName(TVantrelTimeMode m)
{
    static const char* const names[] = {"hour", "day", "week", "month", "quarter", "year"};
    return names[m];
}

struct ScaleCase {
    ScaleCase(TVantrelTimeMode AMode, int ARows)
    {
        control->resize(kScaleWidth + 300, 600);
        control->BeginUpdate();
        // Rows go straight into the tree: adding them one by one renumbers the table every time.
        for (int i = 0; i < ARows; ++i)
            control->Rows().Add(new TGanttRow(control.get()));
        TVantrelView* view = control->VantrelView();
        view->SetTimeMode(AMode);
        view->SetGanttCellWidth(20);
        view->SetStartDate(EncodeDate(2024, 3, 13) + 0.5);
        control->TimeScales()->Items(0)->SetTimeMode(AMode);
    }
    std::unique_ptr<TVantrel> control = std::make_unique<TVantrel>();
    QImage image = QImage(kScaleWidth, 60, QImage::Format_RGB32);
};

void PaintScale(benchmark::State& state, ScaleCase& scale, const TRect& ARect)
{
    TCanvas canvas(&scale.image);
    TTimeScaleDrawer* drawer = scale.control->Drawer()->TimeScaleDrawer();
    for (auto _ : state)
        drawer->Draw(ARect, canvas, false, false);
    canvas.ReleaseHandle();
    int units = 0;
    for (int i = 0; i < scale.control->TimeScales()->Count(); ++i)
        units += scale.control->TimeScales()->Items(i)->VisibleTimeUnits();
    state.counters["units"] = units;
}

void BM_TimeScalePaint(benchmark::State& state)
{
    const auto mode = static_cast<TVantrelTimeMode>(state.range(0));
    ScaleCase scale(mode, static_cast<int>(state.range(1)));
    PaintScale(state, scale, TRect(0, 0, kScaleWidth, 20));
    state.SetLabel(ModeName(mode));
}

void BM_TimeScalePaintHoursDaysWeeks(benchmark::State& state)
{
    ScaleCase scale(tmDay, static_cast<int>(state.range(0)));
    TGanttTimeScales* scales = scale.control->TimeScales();
    scales->Items(0)->SetTimeMode(tmHour);
    scales->Add()->SetTimeMode(tmDay);
    scales->Add()->SetTimeMode(tmWeek);
    PaintScale(state, scale, TRect(0, 0, kScaleWidth, 60));
}

} // namespace

BENCHMARK(BM_TimeScalePaint)
    ->ArgsProduct({{tmHour, tmDay, tmWeek, tmMonth, tmQuarter, tmYear}, {1000}})
    ->ArgNames({"mode", "rows"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimeScalePaint)
    ->ArgsProduct({{tmDay}, {10000, 100000}})
    ->ArgNames({"mode", "rows"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimeScalePaintHoursDaysWeeks)->Arg(1000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);

VANTREL_BENCHMARK_MAIN()
