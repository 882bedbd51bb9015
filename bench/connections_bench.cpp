// Connection resolving and the cycle test at 1,000 / 10,000 / 100,000 rows.
//
// The chart: one task bar per row (two working days, a weekend calendar), each linked
// finish-to-start to the bar of the next row, so one chain runs through the whole chart.
// - ResolveChain: the first bar grows by a day and the move is propagated along the chain: every
//   bar of the chart moves (list building, working-time recording and resolving).
// - BuildResolveList: only the list, with nothing to move.
// - CycleTestChain: whether a link from the chain's last bar to its first would close a cycle
//   (it would; found by the two-sided search) and whether one from the first to the last would
//   (it would not).
// - AddConnectionAtChainEnd: one link added to and removed from the chart (the PERT
//   connections are marked for a rebuild both times, as the edit pattern asks).
// Undo is off: these measure the links, and removing a link would otherwise take a snapshot of
// the whole chart (the undo benchmark measures those).

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vantrel;

namespace {

const TDateTime kMonday = EncodeDate(2024, 3, 4);

struct ChainChart {
    std::unique_ptr<TVantrel> control = std::make_unique<TVantrel>();
    std::vector<TGanttTaskBar*> bars;

    explicit ChainChart(int rows)
    {
        TGanttDataController* dc = control->DataController();
        control->BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        control->UndoRedoStack()->SetEnabled(false);
        control->BeginUpdate();
        // Rows are made directly, as a loaded chart gets them.
        for (int i = 0; i < rows; ++i)
            control->Rows().Add(new TGanttRow(control.get()));
        dc->RefreshRowIDs();
        dc->RebuildAbsoluteRows();
        bars.reserve(static_cast<size_t>(rows));
        for (TGanttRow* row : control->AbsoluteRows()) {
            auto* bar = new TGanttTaskBar(kMonday, kMonday + 2, row);
            row->AttachBar(bar);
            bars.push_back(bar);
        }
        // Restored links, as a loaded chart gets them.
        for (size_t i = 0; i + 1 < bars.size(); ++i)
            dc->AppendConnection(new TBarConnection(control.get(), bars[i], bars[i + 1], bcFinishToStart));
    }

    void ResetDates()
    {
        for (TGanttTaskBar* bar : bars) {
            bar->SetStartDate(kMonday);
            bar->SetEndDate(kMonday + 2);
        }
    }
};

void BM_ResolveChain(benchmark::State& state)
{
    ChainChart chart(static_cast<int>(state.range(0)));
    TGanttDataController* dc = chart.control->DataController();
    for (auto _ : state) {
        state.PauseTiming();
        chart.ResetDates();
        chart.bars.front()->SetEndDate(kMonday + 3);
        state.ResumeTiming();
        dc->ResolveConnections(chart.bars.front(), false, true);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResolveChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_BuildResolveList(benchmark::State& state)
{
    ChainChart chart(static_cast<int>(state.range(0)));
    TGanttDataController* dc = chart.control->DataController();
    TConnectionResolveList list;
    for (auto _ : state) {
        dc->BuildConnectionResolveList(chart.bars.front(), list, true, false);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildResolveList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CycleTestChain(benchmark::State& state)
{
    ChainChart chart(static_cast<int>(state.range(0)));
    TGanttDataController* dc = chart.control->DataController();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dc->CanConnect(chart.bars.back(), chart.bars.front()));
        benchmark::DoNotOptimize(dc->CanConnect(chart.bars.front(), chart.bars.back()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CycleTestChain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_AddConnectionAtChainEnd(benchmark::State& state)
{
    ChainChart chart(static_cast<int>(state.range(0)));
    TGanttDataController* dc = chart.control->DataController();
    TGanttRow* row = chart.control->AbsoluteRows().Last();
    auto* extra = new TGanttTaskBar(kMonday + 7, kMonday + 8, row);
    row->AttachBar(extra);
    for (auto _ : state) {
        TBarConnection* link = dc->AddConnection(chart.bars.back(), extra, bcFinishToStart, false);
        dc->RemoveConnection(link);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddConnectionAtChainEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

VANTREL_BENCHMARK_MAIN()
