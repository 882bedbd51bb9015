// Undo snapshots at 1,000, 10,000 and 100,000 rows: a chart in groups of ten rows (a parent and
// nine children), five columns with texts, a task bar per child, a summary bar per parent and a
// finish-to-start link between neighbouring children.
//
// - BM_UndoPush: one edit's snapshot with the stack at its default limit of 20, so that every
//   push drops the oldest entry and copies over its objects (what each edit costs in steady use).
// - BM_UndoSnapshot: the copy alone, onto an empty stack (every object made anew).
// - BM_Undo: one undo (the current state goes onto the redo stack, the chart is cleared and
//   rebuilt from the snapshot).
// - BM_RebuildAbsoluteRows: the row-list rebuild in tree order and in key order.
//
// Counters: "snapshot_bytes" is the heap a snapshot keeps (measured with mallinfo2 around one
// push onto an empty stack), "chart_bytes" the heap of the chart itself, for comparison.

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <malloc.h>

#include <memory>

using namespace vantrel;

namespace {

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Builds the chart straight into the lists: adding rows one by one renumbers the table each time.
std::unique_ptr<TVantrel> MakeChart(int rows)
{
    auto control = std::make_unique<TVantrel>();
    TGanttDataController* dc = control->DataController();
    for (int c = 0; c < 5; ++c)
        control->Columns()->Add()->SetCaption(QStringLiteral("Spalte %1").arg(c));
    const TDateTime start = EncodeDate(2024, 1, 1);
    TGanttRow* parent = nullptr;
    TGanttBaseBar* previous = nullptr;
    for (int i = 0; i < rows; ++i) {
        auto* row = new TGanttRow(control.get());
        for (int c = 0; c < 5; ++c)
            row->GetGanttCell(c)->SetText(QStringLiteral("Vorgang %1/%2").arg(i).arg(c));
        const TDateTime s = start + (i % 300);
        if (i % 10 == 0) {
            control->Rows().Add(row);
            row->SetOrder((i / 10 + 1) * 1000.0);
            row->AttachBar(row->CreateBar(btSummaryBar, row, s, s + 10));
            parent = row;
            previous = nullptr;
        } else {
            parent->InsertChildRow_(parent->ChildCount(), row);
            row->SetOrder((i % 10) * 1000.0);
            TGanttBaseBar* bar = row->CreateBar(btTaskBar, row, s, s + 3);
            row->AttachBar(bar);
            if (previous)
                dc->AppendConnection(new TBarConnection(control.get(), previous, bar, bcFinishToStart));
            previous = bar;
        }
    }
    dc->RefreshRowIDs();
    dc->RebuildAbsoluteRows();
    return control;
}

void BM_UndoPush(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto control = MakeChart(rows);
    TGanttUndoRedoStack* stack = control->UndoRedoStack();
    for (int i = 0; i < stack->MaxStackSize(); ++i)
        stack->PushUndo(QStringLiteral("fill"));
    for (auto _ : state)
        stack->PushUndo(QStringLiteral("edit"));
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_UndoSnapshot(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const size_t before = HeapInUse();
    auto control = MakeChart(rows);
    const size_t chart = HeapInUse() - before;
    TGanttUndoRedoStack* stack = control->UndoRedoStack();
    size_t snapshot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stack->Clear();
        const size_t empty = HeapInUse();
        state.ResumeTiming();
        stack->PushUndo(QStringLiteral("edit"));
        state.PauseTiming();
        snapshot = HeapInUse() - empty;
        state.ResumeTiming();
    }
    state.counters["snapshot_bytes"] = static_cast<double>(snapshot);
    state.counters["chart_bytes"] = static_cast<double>(chart);
    state.counters["bytes_per_row"] = static_cast<double>(snapshot) / rows;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Undo(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto control = MakeChart(rows);
    TGanttUndoRedoStack* stack = control->UndoRedoStack();
    control->DataController()->AddRow();
    for (auto _ : state) {
        stack->Undo();
        state.PauseTiming();
        stack->Redo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_RebuildAbsoluteRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const bool sorted = state.range(1) != 0;
    auto control = MakeChart(rows);
    if (sorted) {
        control->BeginLoading();
        control->Columns()->Items(0)->SetSortOrder(csAsc);
        control->Loaded();
    }
    for (auto _ : state)
        control->DataController()->RebuildAbsoluteRows();
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_UndoPush)->Arg(1000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoSnapshot)->Arg(1000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Arg(1000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAbsoluteRows)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"rows", "sorted"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
