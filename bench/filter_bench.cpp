// Filtering the rows by a column at 1,000, 10,000 and 100,000 rows, in groups of one parent and
// nine children. The cell texts come from a pool: few distinct texts (100) or about one per row.
// Each run filters by one half of the pool, then by the other, so that every row's flag changes
// and the lists are rebuilt each time. Undo is off: the snapshot is what the undo benchmarks
// measure. Also: cancelling every filter with the rebuild that follows it, and opening the column
// drop-down menu, whose check list holds every distinct text over all rows.

#include "control/ganttcolumndropdownmenu.h"
#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/stringlist.h"

#include "benchmain.h"
#include "groupedchart.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <memory>
#include <random>

using namespace vantrel;

namespace {

QString PoolText(int index)
{
    return QStringLiteral("Vorgang %1").arg(index);
}

/// Texts drawn from the pool at random, the same in every run.
std::unique_ptr<TVantrel> MakeChart(int rows, int pool)
{
    std::mt19937 random(11);
    return bench::MakeGroupedChart(rows, etSingleLineText, [&](int) {
        return PoolText(static_cast<int>(random() % static_cast<unsigned>(pool)));
    });
}

int Pool(const benchmark::State& state)
{
    return state.range(0) == 0 ? 100 : static_cast<int>(state.range(1));
}

void BM_ApplyFilter(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(1));
    const int pool = Pool(state);
    const std::unique_ptr<TVantrel> control = MakeChart(rows, pool);
    TStringList halves[2];
    for (int i = 0; i < pool; ++i)
        halves[i % 2].Add(PoolText(i));
    int turn = 0;
    for (auto _ : state) {
        control->DataController()->ApplyFilter(0, halves[turn]);
        turn ^= 1;
    }
    state.counters["shown"] = control->VisibleRowCount();
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_CancelAllFilter(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(1));
    const int pool = Pool(state);
    const std::unique_ptr<TVantrel> control = MakeChart(rows, pool);
    TStringList half;
    for (int i = 0; i < pool; i += 2)
        half.Add(PoolText(i));
    for (auto _ : state) {
        state.PauseTiming();
        control->DataController()->ApplyFilter(0, half);
        state.ResumeTiming();
        control->DataController()->CancelAllFilter();
        control->DataController()->RebuildAbsoluteRows();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_OpenColumnMenu(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(1));
    const std::unique_ptr<TVantrel> control = MakeChart(rows, Pool(state));
    TGanttColumnDropDownMenu* menu = control->ColumnDropDownMenu();
    for (auto _ : state) {
        control->ShowColumnDropDownMenu(0, TPoint(0, 0));
        menu->HideMenu();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// range(0): 0 = 100 distinct texts, 1 = about one distinct text per row.
void Args(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{0, 1}, {1000, 10000, 100000}})->ArgNames({"distinct", "rows"})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ApplyFilter)->Apply(Args);
BENCHMARK(BM_CancelAllFilter)->Apply(Args);
BENCHMARK(BM_OpenColumnMenu)->Apply(Args);

VANTREL_BENCHMARK_MAIN()
