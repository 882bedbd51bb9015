// One mouse move of a bar drag over 1,000, 10,000 and 100,000 rows with one task bar each: the
// dragged bar leads a chain of 1,000 finish-to-start successors, which every step pushes along
// (or lets go back); the step also rolls up the summary bars and refreshes the critical path, as
// a drag step does. Also one step of a row change.
//
// BM_DragMove/<successors> is the whole mouse move as the user makes it: through the control's
// mouse handlers on an offscreen 1280x800 control, including the repaint of the visible window,
// with 10, 100 and 1,000 successors behind the dragged bar. BM_PaintVisible is one paint of the
// same chart alone, the yardstick the move is measured against.

#include "control/ganttsplitter.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttbarconnections.h"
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
constexpr int kSuccessors = 1000;
constexpr int kDayWidth = 24;

struct DragChart {
    std::unique_ptr<TVantrel> chart = std::make_unique<TVantrel>();
    std::vector<TGanttBaseBar*> bars;

    // The rows are put in place directly: adding them one by one renumbers the tree each time.
    explicit DragChart(int rows, int successors = kSuccessors, QSize size = QSize(1600, 800))
    {
        chart->resize(size);
        chart->BeginUpdate();
        for (int i = 0; i < rows; ++i) {
            auto* row = new TGanttRow(chart.get());
            chart->Rows().Add(row);
            // The chain's bars follow each other day by day; the others lie anywhere.
            const TDateTime start = kStart + (i <= successors ? i : i % 200);
            bars.push_back(new TGanttTaskBar(start, start + 1, row));
            row->AttachBar(bars.back());
        }
        TGanttDataController* dc = chart->DataController();
        dc->RebuildAbsoluteRows();
        for (int i = 0; i < successors && i + 1 < rows; ++i) // 999 links with 1,000 rows
            dc->AddConnection(bars[static_cast<size_t>(i)], bars[static_cast<size_t>(i) + 1], bcFinishToStart, false);
        chart->EndUpdate();
        chart->VantrelView()->SetTimeMode(tmDay);
        chart->VantrelView()->SetGanttCellWidth(kDayWidth);
        chart->VantrelView()->SetStartDate(kStart - 10);
        chart->SetInitDragStartDate(kStart);
    }

    int XOf(TDateTime ADate) const
    {
        return chart->GetTreeWidth() + chart->Splitter()->Width()
               + static_cast<int>((ADate - chart->VantrelView()->StartDate()) * kDayWidth);
    }

    // A move as the control starts it: every row copies its bars, the links are copied, the
    // pressed bar's copy moves and every linked copy may follow.
    void StartMove()
    {
        bars.front()->SetSelected(true);
        for (TGanttRow* row : chart->AbsoluteRows())
            row->CreateOpBars();
        chart->DataController()->CreateOpConnections();
        for (TGanttRow* row : chart->AbsoluteRows()) {
            for (TGanttBaseBar* op : row->OpBars()) {
                op->SetOpActive(op->Selected());
                op->SetOpActiveConn(op->SucConCount() + op->PreConCount() > 0 || row->AbsoluteIndex() <= kSuccessors);
            }
        }
    }
};

void BM_DragStepWithSuccessors(benchmark::State& state)
{
    DragChart chart(static_cast<int>(state.range(0)));
    chart.StartMove();
    TGanttDataController* dc = chart.chart->DataController();
    // Two positions taken in turn: two days later pushes the whole chain, back to the press
    // lets it go back.
    const int x[] = {chart.XOf(kStart + 2), chart.XOf(kStart)};
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dc->DragOpBars_(chart.bars.front(), x[step++ & 1]));
    state.SetItemsProcessed(state.iterations());
}

void BM_ChangeRowStep(benchmark::State& state)
{
    DragChart chart(static_cast<int>(state.range(0)));
    TGanttRowList& rows = chart.chart->VisibleRows();
    // Two rows as a paint records them.
    for (int i = 0; i < 2; ++i) {
        rows.Items(i)->FDrawed = true;
        rows.Items(i)->FDrawedRectTree = TRect(0, 40 + 20 * i, 300, 60 + 20 * i);
    }
    TGanttBaseBar* pressed = chart.bars[static_cast<size_t>(state.range(0)) - 1];
    chart.chart->DataController()->CreateOpConnections();
    for (TGanttRow* row : chart.chart->AbsoluteRows())
        row->CreateOpBar_IFEQUAL(pressed);
    pressed->Row()->OpBars().front()->SetOpActive(true);
    TGanttDataController* dc = chart.chart->DataController();
    const int y[] = {45, 65};
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dc->ChangeRow_(pressed, y[step++ & 1]));
    state.SetItemsProcessed(state.iterations());
}

// The chart the mouse drags on: the pressed bar and its chain of successors, one per row, painted
// once so that the mouse finds what the screen shows.
struct MouseChart : DragChart {
    explicit MouseChart(int successors) : DragChart(successors + 1, successors, QSize(1280, 800))
    {
        chart->Paint();
    }
    TPoint BarPoint() const
    {
        const TRect r = bars.front()->DrawedRect();
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};

void BM_DragMove(benchmark::State& state)
{
    MouseChart chart(static_cast<int>(state.range(0)));
    TVantrel& control = *chart.chart;
    const TPoint press = chart.BarPoint();
    control.MouseMove(TShiftState(), press.X, press.Y);
    control.MouseDown(mbLeft, TShiftState{ssLeft}, press.X, press.Y);
    control.MouseMove(TShiftState{ssLeft}, press.X + 10, press.Y);
    if (control.OperationMode() != omMoveBar) {
        state.SkipWithError("the press did not start a move");
        return;
    }
    // Two days later pushes the whole chain, back near the press lets it go back.
    const int x[] = {press.X + 2 * kDayWidth, press.X + 4};
    int step = 0;
    for (auto _ : state)
        control.MouseMove(TShiftState{ssLeft}, x[step++ & 1], press.Y);
    state.SetItemsProcessed(state.iterations());
    control.CancelOperation();
}

void BM_PaintVisible(benchmark::State& state)
{
    MouseChart chart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        chart.chart->Paint();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DragMove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVisible)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepWithSuccessors)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeRowStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

VANTREL_BENCHMARK_MAIN()
