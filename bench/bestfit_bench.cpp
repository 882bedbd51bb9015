// Best fit at 1,000, 10,000 and 100,000 rows, in groups of one parent and nine children, with
// three kinds of cell text: one line that fits the column, one line that wraps into several, and
// three lines. Rows: every row selected and fitted (one undo step, undo off here: the snapshot is
// what the undo benchmarks measure). Columns: a text column and a memo column fitted to their
// widest texts. And the height of a single cell measured through the drawer against breaking the
// same text into lines, which is what a one-line text cost before it had its shortcut.

#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/canvas.h"
#include "platform/stringlist.h"
#include "render/ganttdrawer.h"

#include "benchmain.h"
#include "groupedchart.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vantrel;

namespace {

constexpr int ColumnWidth = 120;

enum TTextKind : int { tkOneLine, tkWrapped, tkThreeLines };

QString TextOf(TTextKind kind, int index)
{
    switch (kind) {
    case tkOneLine:
        return QStringLiteral("Vorgang %1").arg(index);
    case tkWrapped:
        return QStringLiteral("Vorgang %1 mit einer längeren Beschreibung der Arbeit").arg(index);
    case tkThreeLines:
        return QStringLiteral("Vorgang %1\r\nPrüfung\r\nAbnahme durch den Bauherrn").arg(index);
    }
    return QString();
}

/// A chart of one column of the kind, as wide as ColumnWidth.
std::unique_ptr<TVantrel> MakeChart(int rows, TTextKind kind, TGanttColumnEditorType editor = etSingleLineText)
{
    std::unique_ptr<TVantrel> control = bench::MakeGroupedChart(rows, editor, [kind](int index) { return TextOf(kind, index); });
    TGanttColumn* column = control->Columns()->Items(0);
    column->SetWidth(ColumnWidth);
    column->SetMaxWidth(1000);
    return control;
}

void BM_RowBestFitSelected(benchmark::State& state)
{
    const auto kind = static_cast<TTextKind>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const std::unique_ptr<TVantrel> control = MakeChart(rows, kind);
    control->Selection()->SelectAll();
    int fitted = 0;
    for (auto _ : state) {
        control->DataController()->Apply_BestFitForSelectedRows();
        state.PauseTiming();
        fitted = control->AbsoluteRows()[0]->Height();
        // The next fit must set every height again; one repaint for all.
        control->BeginUpdate();
        for (TGanttRow* row : control->AbsoluteRows())
            row->SetHeight(24);
        control->EndUpdate();
        state.ResumeTiming();
    }
    state.counters["height"] = fitted;
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ColumnBestFit(benchmark::State& state)
{
    const auto kind = static_cast<TTextKind>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const std::unique_ptr<TVantrel> control =
        MakeChart(rows, kind, kind == tkThreeLines ? etMultiLineText : etSingleLineText);
    TGanttColumn* column = control->Columns()->Items(0);
    for (auto _ : state)
        column->ApplyBestFit();
    state.counters["width"] = column->Width();
    state.SetItemsProcessed(state.iterations() * rows);
}

/// One cell's height through the drawer (range(1) = 1), or the same text broken into lines as
/// the drawer did for every text before (range(1) = 0).
void BM_CellHeight(benchmark::State& state)
{
    const auto kind = static_cast<TTextKind>(state.range(0));
    const bool drawer = state.range(1) != 0;
    const std::unique_ptr<TVantrel> control = MakeChart(bench::GroupSize, kind);
    const TGanttCell* cell = control->AbsoluteRows()[0]->GetGanttCell(0);
    const TRect rect(0, 0, ColumnWidth, 24);
    TCanvas canvas;
    canvas.Font().Assign(cell->Font());
    TStringList lines;
    for (auto _ : state) {
        if (drawer) {
            benchmark::DoNotOptimize(control->Drawer()->GetCelltxHeight(canvas, rect, cell));
        } else {
            getCellTextBreaks(canvas, rect, cell->Text(), lines, true, false);
            benchmark::DoNotOptimize(lines.Count());
        }
    }
}

// range(0): the text kind (0 one line, 1 wrapped, 2 three lines).
void RowArgs(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{tkOneLine, tkWrapped, tkThreeLines}, {1000, 10000, 100000}})
        ->ArgNames({"text", "rows"})
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_RowBestFitSelected)->Apply(RowArgs);
BENCHMARK(BM_ColumnBestFit)->Apply(RowArgs);
BENCHMARK(BM_CellHeight)
    ->ArgsProduct({{tkOneLine, tkWrapped, tkThreeLines}, {0, 1}})
    ->ArgNames({"text", "drawer"})
    ->Unit(benchmark::kMicrosecond);

VANTREL_BENCHMARK_MAIN()
