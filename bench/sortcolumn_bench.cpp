// Sorting the rows by a column: 1,000, 10,000 and 100,000 top-level rows with random cell texts,
// for a text column (collation), a spin column and a date column (texts that do not convert
// compare equal to everything, so their order is computed by keys). Each run sorts ascending
// and rebuilds the row lists. Undo is off: the sort's snapshot is the undo benchmark's subject.

#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace vantrel;

namespace {

QString RandomText(TGanttColumnEditorType kind, std::mt19937& random)
{
    const unsigned r = random();
    switch (kind) {
    case etSpinEdit:
        return r % 20 == 0 ? QString() : r % 25 == 0 ? QStringLiteral("n/a") : QString::number(static_cast<int>(r % 100000) - 50000);
    case etDateTime:
        return r % 20 == 0 ? QStringLiteral("0")
                           : r % 25 == 0 ? QStringLiteral("offen") : DateToStr(EncodeDate(2000, 1, 1) + static_cast<double>(r % 9000));
    default:
        return QStringLiteral("Vorgang %1").arg(r % 100000);
    }
}

void BM_SortColumn(benchmark::State& state)
{
    const auto kind = static_cast<TGanttColumnEditorType>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    TVantrel control;
    control.UndoRedoStack()->SetEnabled(false);
    control.Columns()->Add(kind);
    std::mt19937 random(7);
    // Rows go straight into the list, as a loaded chart gets them.
    for (int i = 0; i < rows; ++i) {
        auto* row = new TGanttRow(&control);
        row->SetOrder((i + 1) * 1000.0);
        row->GetGanttCell(0)->SetText(RandomText(kind, random));
        control.Rows().Add(row);
    }
    control.DataController()->RebuildAbsoluteRows();
    for (auto _ : state) {
        control.DataController()->SortColumn(0, csAsc);
        // The sorted list is built at its first read.
        benchmark::DoNotOptimize(control.GetVisibleRowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_SortColumn)
    ->ArgsProduct({{etSingleLineText, etSpinEdit, etDateTime}, {1000, 10000, 100000}})
    ->ArgNames({"kind", "rows"})
    ->Unit(benchmark::kMillisecond);

VANTREL_BENCHMARK_MAIN()
