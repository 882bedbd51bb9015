// Operation copies at the start and end of a drag over 1,000, 10,000 and 100,000 rows with one
// task bar each: every row copies its bars when the drag starts (CreateOpBars), adopts them at the
// release (AdoptOpBars) and frees them (ReleaseOpBars); the first GUID lookup after the start
// rebuilds the index of op bars. Also the collision test of one row against its bars.

#include "control/orbelle.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vantrel;

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 4);

// A chart with the given number of top-level rows, each holding one task bar. The rows are put
// in place directly, as a loaded chart gets them.
std::unique_ptr<TVantrel> MakeChart(int rows, int barsPerRow = 1)
{
    auto chart = std::make_unique<TVantrel>();
    chart->BeginUpdate();
    for (int i = 0; i < rows; ++i) {
        auto* row = new TGanttRow(chart.get());
        chart->Rows().Add(row);
        for (int b = 0; b < barsPerRow; ++b) {
            const TDateTime start = kStart + (i % 200) + 3 * b;
            row->AttachBar(new TGanttTaskBar(start, start + 2, row));
        }
    }
    chart->DataController()->RebuildAbsoluteRows();
    return chart;
}

void ForEachRow(TVantrel& chart, void (TGanttRow::*action)())
{
    for (TGanttRow* row : chart.AbsoluteRows())
        (row->*action)();
}

void BM_CreateOpBars(benchmark::State& state)
{
    auto chart = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ForEachRow(*chart, &TGanttRow::CreateOpBars);
        state.PauseTiming();
        ForEachRow(*chart, static_cast<void (TGanttRow::*)()>(&TGanttRow::ReleaseOpBars));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AdoptOpBars(benchmark::State& state)
{
    auto chart = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        ForEachRow(*chart, &TGanttRow::CreateOpBars);
        state.ResumeTiming();
        ForEachRow(*chart, &TGanttRow::AdoptOpBars);
        ForEachRow(*chart, static_cast<void (TGanttRow::*)()>(&TGanttRow::ReleaseOpBars));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FirstOpBarLookupAfterTheStart(benchmark::State& state)
{
    auto chart = MakeChart(static_cast<int>(state.range(0)));
    const QUuid last = chart->AbsoluteRows().Last()->GetBar(0)->GUID();
    for (auto _ : state) {
        state.PauseTiming();
        ForEachRow(*chart, &TGanttRow::CreateOpBars);
        state.ResumeTiming();
        benchmark::DoNotOptimize(chart->GetOpBarByGUID(last));
    }
}

void BM_CollisionInARow(benchmark::State& state)
{
    auto chart = MakeChart(1, static_cast<int>(state.range(0)));
    TGanttRow* row = chart->AbsoluteRows().First();
    for (TGanttBaseBar* bar : row->Bars())
        bar->SetCheckCollision(true);
    std::vector<TGanttBaseBar*> found;
    for (auto _ : state)
        benchmark::DoNotOptimize(row->CollisionInTimeRange_BAR(kStart + 10, kStart + 11, found, nullptr, btTaskBar));
}

} // namespace

BENCHMARK(BM_CreateOpBars)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdoptOpBars)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpBarLookupAfterTheStart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollisionInARow)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

VANTREL_BENCHMARK_MAIN()
