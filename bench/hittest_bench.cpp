// The hit test that runs on every mouse move, and the press, at 1,000, 10,000 and 100,000 rows.
// Every row has a task bar linked to the bar of the next row, laid out as a paint lays out the
// chart scrolled to the top: ten rows on screen, every connection routed. A move between two
// paints looks at what is on screen; the first move after a paint also gathers the routes on
// screen once (the cost of a paint that routes every connection anyway).

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/pertbars.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

using namespace vantrel;

namespace {

constexpr int kHeader = 40;
constexpr int kRowHeight = 24;
constexpr int kOnScreen = 10;

struct Chart {
    TVantrel control;

    explicit Chart(int rows, bool pert = false)
    {
        control.resize(800, kHeader + kRowHeight * kOnScreen + 17);
        control.Columns()->Add(etSingleLineText);
        control.Columns()->Add(etSingleLineText);
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        for (int i = 0; i < rows; ++i)
            control.Rows().Add(new TGanttRow(&control));
        dc->RefreshRowIDs();
        dc->RebuildAbsoluteRows();
        const TDateTime day = EncodeDate(2024, 1, 8);
        TGanttBaseBar* previous = nullptr;
        for (int i = 0; i < rows; ++i) {
            TGanttRow* row = control.GetAbsoluteGanttRow(i);
            // Made directly, as a loaded chart gets them; adding them one by one takes snapshots.
            auto* bar = new TGanttTaskBar(day + i % 20, day + i % 20 + 2, row);
            row->AttachBar(bar);
            const int top = kHeader + kRowHeight * i;
            const TRect rect(500 + (i % 20) * 10, top + 3, 540 + (i % 20) * 10, top + 21);
            bar->SetDrawedRect(rect);
            bar->DrawBarInfo.ARect = rect;
            bar->DrawBarInfo.AVisible = true;
            if (pert) {
                auto* box = new TPertBar(day, day + 1, row);
                row->SetPertBar(box);
                box->SetDrawedRect(TRect(320 + (i % 4) * 120, 60 + (i / 4) * 80, 420 + (i % 4) * 120, 120 + (i / 4) * 80));
            }
            if (previous) {
                auto* link = new TBarConnection(&control, previous, bar, bcFinishToStart);
                link->Points() = {TPoint(previous->DrawedRect().Right, top - 12), TPoint(rect.Left - 5, top - 12),
                                  TPoint(rect.Left - 5, top + 12), TPoint(rect.Left, top + 12)};
                dc->AppendConnection(link);
            }
            previous = bar;
        }
        // The rows on screen as the tree and table drawers record them.
        for (int i = 0; i < kOnScreen && i < rows; ++i) {
            TGanttRow* row = control.GetVisibleGanttRow(i);
            const int top = kHeader + kRowHeight * i;
            row->FDrawed = true;
            row->FDrawedRectTree = TRect(0, top, 300, top + kRowHeight);
            row->FDrawedRectTable = TRect(310, top, 783, top + kRowHeight);
            for (int c = 0; c < row->CellCount(); ++c)
                row->GetGanttCell(c)->FDrawedRect = TRect(30 + 100 * c, top, 130 + 100 * c, top + kRowHeight);
        }
        if (pert)
            control.SetGraphType(gtPert);
    }

    void Paint()
    {
        control.EndUpdate();
        control.BeginUpdate();
    }
};

// Moves over the table, the bars and the empty chart, without a paint in between.
void BM_HoverMove(benchmark::State& state)
{
    Chart chart(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const int y = kHeader + 5 + (i % (kRowHeight * kOnScreen));
        const int x = (i * 37) % 780;
        chart.control.MouseMove(TShiftState(), x, y);
        benchmark::DoNotOptimize(chart.control.Hottracked());
        ++i;
    }
}

// The first move after each paint.
void BM_HoverAfterPaint(benchmark::State& state)
{
    Chart chart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        chart.Paint();
        state.ResumeTiming();
        chart.control.MouseMove(TShiftState(), 700, kHeader + 30);
        benchmark::DoNotOptimize(chart.control.Hottracked());
    }
}

// Moves over the PERT area, without a paint in between.
void BM_PertHoverMove(benchmark::State& state)
{
    Chart chart(static_cast<int>(state.range(0)), true);
    int i = 0;
    for (auto _ : state) {
        chart.control.MouseMove(TShiftState(), 320 + (i * 13) % 460, kHeader + (i * 7) % 240);
        benchmark::DoNotOptimize(chart.control.Hottracked());
        ++i;
    }
}

// A press and release at a point.
void PressAt(benchmark::State& state, int x, int y)
{
    Chart chart(static_cast<int>(state.range(0)));
    chart.control.MouseMove(TShiftState(), x, y);
    for (auto _ : state) {
        chart.control.MouseDown(mbLeft, TShiftState{ssLeft}, x, y);
        chart.control.MouseUp(mbLeft, TShiftState(), x, y);
    }
}

// On a row in the chart area (the press deselects every bar of the chart).
void BM_PressRow(benchmark::State& state)
{
    PressAt(state, 320, kHeader + kRowHeight * 3 + 12);
}

// On a bar (the press also clears every bar's operation state).
void BM_PressBar(benchmark::State& state)
{
    PressAt(state, 525, kHeader + kRowHeight * 2 + 12);
}

} // namespace

BENCHMARK(BM_HoverMove)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverAfterPaint)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PertHoverMove)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressRow)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressBar)->Arg(1000)->Arg(10000)->Arg(100000)->ArgName("rows")->Unit(benchmark::kMicrosecond);

VANTREL_BENCHMARK_MAIN()
