// Undo at 1,000, 10,000 and 100,000 rows: a chart in groups of ten rows (a parent and nine
// children), five columns with texts, a task bar per child, a summary bar per parent and a
// finish-to-start link between neighbouring children.
//
// - BM_UndoPush: one undoable edit of one cell (the snapshot, then the new text), with the stack
//   at its default limit of 20, so that every push also frees the oldest entry (steady use).
//   Counter "bytes_per_step": the heap one more entry keeps, measured (mallinfo2) over 100 such
//   edits onto a stack that frees nothing.
// - BM_UndoRestore: one undo and one redo of such an edit.
// - BM_UndoFirstSnapshot: the first snapshot of a chart, which takes every row and link once.
// - BM_UndoMemory: the resident memory after 50 single-cell edits at 100,000 rows (counters
//   "rss_chart_mb" after building the chart, "rss_added_mb" added by the 50 edits and their
//   snapshots, the first included; "heap_added_mb" the same measured on the heap).
// - BM_RebuildAbsoluteRows: the row-list rebuild in tree order and in key order.

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include "benchmain.h"
#include "benchmemory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vantrel;
using benchmemory::HeapInUse;
using benchmemory::ResidentBytes;

namespace {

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

// One undoable edit of one cell: the snapshot, then the change, on rows spread over the chart.
void EditOneCell(TVantrel& control, int step)
{
    control.UndoRedoStack()->PushUndo(QStringLiteral("Text"));
    const int rows = control.AbsoluteRowCount();
    TGanttRow* row = control.GetAbsoluteGanttRow(static_cast<int>((static_cast<long long>(step) * 7919) % rows));
    row->GetGanttCell(step % 5)->SetText(QStringLiteral("Bearbeitet %1").arg(step));
}

void BM_UndoPush(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto control = MakeChart(rows);
    TGanttUndoRedoStack* stack = control->UndoRedoStack();

    // What one more entry keeps: measured over edits onto a stack that frees nothing, after the
    // first snapshot (which takes the chart once).
    stack->SetMaxStackSize(1000);
    EditOneCell(*control, 0);
    constexpr int measured = 100;
    const size_t before = HeapInUse();
    for (int i = 1; i <= measured; ++i)
        EditOneCell(*control, i);
    const double bytesPerStep = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / measured;

    stack->Clear();
    stack->SetMaxStackSize(20);
    for (int i = 0; i < stack->MaxStackSize(); ++i)
        EditOneCell(*control, i);
    int step = 0;
    for (auto _ : state)
        EditOneCell(*control, ++step);
    state.counters["bytes_per_step"] = bytesPerStep;
}

void BM_UndoRestore(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto control = MakeChart(rows);
    TGanttUndoRedoStack* stack = control->UndoRedoStack();
    EditOneCell(*control, 1);
    for (auto _ : state) {
        stack->Undo();
        stack->Redo();
    }
}

void BM_UndoFirstSnapshot(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    auto control = MakeChart(rows);
    TGanttUndoRedoStack* stack = control->UndoRedoStack();
    size_t snapshot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stack->Clear();
        const size_t empty = HeapInUse();
        state.ResumeTiming();
        stack->PushUndo(QStringLiteral("Erster"));
        state.PauseTiming();
        snapshot = HeapInUse() - empty;
        state.ResumeTiming();
    }
    state.counters["snapshot_bytes"] = static_cast<double>(snapshot);
    state.counters["bytes_per_row"] = static_cast<double>(snapshot) / rows;
}

void BM_UndoMemory(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto control = MakeChart(rows);
        malloc_trim(0);
        const double rss = ResidentBytes();
        const size_t heap = HeapInUse();
        for (int i = 0; i < 50; ++i)
            EditOneCell(*control, i);
        state.counters["rss_chart_mb"] = rss / 1e6;
        state.counters["rss_added_mb"] = (ResidentBytes() - rss) / 1e6;
        state.counters["heap_added_mb"] = (static_cast<double>(HeapInUse()) - static_cast<double>(heap)) / 1e6;
    }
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

BENCHMARK(BM_UndoPush)->Arg(1000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRestore)->Arg(1000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoFirstSnapshot)->Arg(1000)->Arg(10000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMemory)->Arg(100000)->ArgNames({"rows"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAbsoluteRows)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"rows", "sorted"})
    ->Unit(benchmark::kMillisecond);

VANTREL_BENCHMARK_MAIN()
