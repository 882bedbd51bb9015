// A chain of nested rows: every row is the only child of the one before it.
//
// - BM_BuildDeepTree/<depth>: the chain built as a host builds it, inside BeginUpdate and
//   EndUpdate, one AddChildRow under the row added last, then a task bar on the deepest row (every row above it then carries a
//   summary bar spanning it) and the row lists read once, ready for use. Every edit rolls the
//   summary bars up; a tree this deep must cost what its rows cost, not their square.

#include "control/orbelle.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vantrel;

namespace {

void BM_BuildDeepTree(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto control = std::make_unique<TVantrel>();
        control->UndoRedoStack()->SetEnabled(false);
        control->Columns()->Add()->SetCaption(QStringLiteral("Vorgang"));
        TGanttDataController* dc = control->DataController();
        state.ResumeTiming();
        control->BeginUpdate();
        TGanttRow* row = dc->AddRow();
        for (int level = 1; level < depth; ++level)
            row = dc->AddChildRow(row);
        dc->AddTaskBar(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 9), row);
        control->EndUpdate();
        benchmark::DoNotOptimize(control->AbsoluteRows().Count());
        state.PauseTiming();
        control.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = depth;
}

BENCHMARK(BM_BuildDeepTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

VANTREL_BENCHMARK_MAIN()
