// Fitting the indicator column's width to the row numbers: 1,000, 10,000 and 100,000 rows, flat
// (continuous numbers, every row is of the deepest level) and as groups of ten children under
// each top-level row (hierarchical numbers, the children are the deepest level). The fit runs
// once per batch of renumberings, so its cost is what one edit followed by a paint pays at most.

#include "control/ganttindicator.h"
#include "control/orbelle.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

using namespace vantrel;

namespace {

void BuildRows(TVantrel& control, int rows, bool grouped)
{
    // Rows go straight into the tree: adding them one by one renumbers the table every time.
    if (!grouped) {
        for (int i = 0; i < rows; ++i)
            control.Rows().Add(new TGanttRow(&control));
    } else {
        for (int i = 0; i < rows / 11; ++i) {
            auto* parent = new TGanttRow(&control);
            for (int c = 0; c < 10; ++c)
                parent->InsertChildRow_(c, new TGanttRow(&control));
            control.Rows().Add(parent);
        }
    }
    control.DataController()->RefreshRowIDs();
    control.DataController()->RebuildAbsoluteRows();
}

void BM_IndicatorBestFit(benchmark::State& state)
{
    const bool grouped = state.range(0) != 0;
    const int rows = static_cast<int>(state.range(1));
    TVantrel control;
    control.IndicatorColumn()->SetNumeration(grouped ? rnHierarchical : rnContinuous);
    BuildRows(control, rows, grouped);
    for (auto _ : state)
        benchmark::DoNotOptimize(control.DataController()->IndicatorColumnBestFitWidth(control.IndicatorColumn()));
    state.SetItemsProcessed(state.iterations() * control.AbsoluteRowCount());
}

} // namespace

BENCHMARK(BM_IndicatorBestFit)
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->ArgNames({"grouped", "rows"})
    ->Unit(benchmark::kMillisecond);

VANTREL_BENCHMARK_MAIN()
