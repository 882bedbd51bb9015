// Scrolling and the view helpers at 1,000 to 100,000 rows (half of them folded away): a one-row scroll with its paint, the
// row under the mouse, a page down, a far row made visible, and, for comparison, the one-pass
// rebuild of the displayable-row index that a change of row heights or folding costs once. The
// first four must not grow with the row count, except for the summary roll-up that every paint
// runs over all group rows (the data controller's, measured here as part of the paint).

#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "model/displayablerows.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"

#include "benchmain.h"

#include <memory>

using namespace vantrel;

namespace {

/// A chart of n rows in groups of ten (a parent and nine children), every other group
/// collapsed, 1200 x 800 pixels. Built straight into the lists: adding rows one by one renumbers
/// the table each time.
std::unique_ptr<TVantrel> MakeChart(int n)
{
    auto control = std::make_unique<TVantrel>();
    control->resize(1200, 800);
    TGanttDataController* dc = control->DataController();
    control->BeginUpdate();
    std::vector<TGanttRow*> groups;
    TGanttRow* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        auto* row = new TGanttRow(control.get());
        if (i % 10 == 0) {
            control->Rows().Add(row);
            row->SetOrder((i / 10 + 1) * 1000.0);
            parent = row;
            groups.push_back(row);
        } else {
            parent->InsertChildRow_(parent->ChildCount(), row);
            row->SetOrder((i % 10) * 1000.0);
        }
    }
    dc->RefreshRowIDs();
    dc->RebuildAbsoluteRows();
    for (std::size_t g = 0; g < groups.size(); g += 2)
        groups[g]->Collapse();
    control->EndUpdate();
    return control;
}

/// Records the row rectangles as the table drawer would, from the top row down.
void LayOutRows(TVantrel& control)
{
    const TDisplayableRows& rows = control.DisplayableRows();
    int y = control.GetHeaderHeight();
    for (int k = rows.OrdinalAtOrAfter(control.TopRowIndex()); k < rows.Count() && y < control.height(); ++k) {
        TGanttRow* row = control.GetVisibleGanttRow(rows.IndexAt(k));
        row->FDrawed = true;
        row->FDrawedRectTree = TRect(0, y, control.GetTreeWidth(), y + row->Height());
        y += row->Height();
    }
}

void BM_ScrollOneRowAndPaint(benchmark::State& state)
{
    auto control = MakeChart(static_cast<int>(state.range(0)));
    TGanttScrollBar* bar = control->VerticalScrollBar();
    const int middle = bar->Max() / 2;
    int step = 0;
    for (auto _ : state) {
        bar->SetPosition(middle + (step++ & 1));
        benchmark::DoNotOptimize(control->TopRowIndex());
    }
}

void BM_RowUnderTheMouse(benchmark::State& state)
{
    auto control = MakeChart(static_cast<int>(state.range(0)));
    control->VerticalScrollBar()->SetPosition(control->VerticalScrollBar()->Max() / 2);
    LayOutRows(*control);
    TGanttDataController* dc = control->DataController();
    int y = control->GetHeaderHeight();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dc->GetRowAt(y));
        y = y + 37 < control->height() - 17 ? y + 37 : control->GetHeaderHeight();
    }
}

void BM_PageDown(benchmark::State& state)
{
    auto control = MakeChart(static_cast<int>(state.range(0)));
    TGanttDataController* dc = control->DataController();
    const int middle = control->VerticalScrollMax() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        control->StoreTopRowIndex(control->DisplayableRows().IndexAt(middle));
        state.ResumeTiming();
        dc->ScrollPageDown();
    }
}

void BM_MakeAFarRowVisible(benchmark::State& state)
{
    auto control = MakeChart(static_cast<int>(state.range(0)));
    TGanttRow* first = control->GetVisibleGanttRow(0);
    TGanttRow* last = control->GetVisibleGanttRow(control->GetVisibleRowCount() - 1);
    int step = 0;
    for (auto _ : state)
        (step++ & 1 ? first : last)->MakeVisible();
}

void BM_DisplayableIndexRebuild(benchmark::State& state)
{
    auto control = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        control->RowLayoutChanged();
        benchmark::DoNotOptimize(control->DisplayableRows().Count());
    }
}

} // namespace

BENCHMARK(BM_ScrollOneRowAndPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowUnderTheMouse)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PageDown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeAFarRowVisible)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayableIndexRebuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

VANTREL_BENCHMARK_MAIN()
