// A repaint of the whole 1280 x 800 control at 1,000 / 10,000 / 100,000 tasks should cost the
// same at every size: only what is on screen is painted.
//
// - BM_Repaint/<tasks>/<day|hour>/<top|middle|bottom>/<gantt|pert>: one paint of the control
//   scrolled to the first row, the middle row or the last page (in the PERT chart: the top, the
//   middle or the bottom of the box canvas).
// - BM_ScrollStep/<tasks>/<vertical|horizontal>: the Gantt chart in day mode at its middle row,
//   scrolled one row down and back, or one time unit right and back, each step a paint.
// - BM_PertSelectAndRepaint/<tasks>: a PERT box in the middle selected or deselected, then a
//   paint; a changed box makes the next paint file the chart's boxes and links anew.
//
// The chart (renderscale_chart.h) is built once per task count for the whole run.

#include "renderscale_chart.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace vantrel;
using namespace renderscale;

namespace {

using Position = ScaleChart::Position;

void Repaint(benchmark::State& state, int ATasks, TVantrelTimeMode AMode, Position APosition, TGraphType AGraph)
{
    ScaleChart& chart = ChartFor(ATasks);
    chart.Place(AMode, APosition, AGraph);
    chart.Paint(); // settles what the first paint after a change builds
    for (auto _ : state)
        chart.Paint();
}

void ScrollStep(benchmark::State& state, int ATasks, bool AVertical)
{
    ScaleChart& chart = ChartFor(ATasks);
    chart.Place(tmDay, ScaleChart::posMiddle, gtGantt);
    chart.Paint();
    TVantrel* c = chart.control.get();
    bool forward = true;
    for (auto _ : state) {
        c->BeginUpdate();
        if (AVertical) {
            c->SetTopRowIndex(c->TopRowIndex() + (forward ? 1 : -1));
        } else {
            TVantrelView* view = c->VantrelView();
            view->SetStartDate(forward ? view->GetNextTime(view->StartDate()) : view->GetPrevTime(view->StartDate()));
        }
        c->EndUpdate(); // paints once
        forward = !forward;
    }
}

void SelectAndRepaint(benchmark::State& state, int ATasks)
{
    ScaleChart& chart = ChartFor(ATasks);
    chart.Place(tmDay, ScaleChart::posMiddle, gtPert);
    chart.Paint();
    TVantrel* c = chart.control.get();
    const TGanttRowList& rows = c->AbsoluteRows();
    TPertBar* box = nullptr;
    for (int i = rows.Count() / 2; !box && i < rows.Count(); ++i)
        box = rows[i]->PertBar(); // group rows have none
    for (auto _ : state) {
        c->BeginUpdate();
        box->SetSelected(!box->Selected());
        c->EndUpdate(); // paints once
    }
    if (box->Selected())
        box->SetSelected(false);
}

// The arguments read as words in the benchmark names: BM_Repaint/100000/hour/middle/pert.
void Register()
{
    static const std::array<const char*, 2> modes{"day", "hour"};
    static const std::array<const char*, 3> positions{"top", "middle", "bottom"};
    static const std::array<const char*, 2> graphs{"gantt", "pert"};
    static const std::array<const char*, 2> directions{"vertical", "horizontal"};
    for (int graph : {0, 1})
        for (int mode : {0, 1})
            for (int position : {0, 1, 2})
                for (int tasks : {1000, 10000, 100000}) {
                    const std::string name = "BM_Repaint/" + std::to_string(tasks) + "/" + modes[mode] + "/"
                                             + positions[position] + "/" + graphs[graph];
                    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                        Repaint(state, tasks, mode == 0 ? tmDay : tmHour, static_cast<Position>(position),
                                graph == 0 ? gtGantt : gtPert);
                    })->Unit(benchmark::kMillisecond);
                }
    for (int tasks : {1000, 10000, 100000}) {
        const std::string name = "BM_PertSelectAndRepaint/" + std::to_string(tasks);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
            SelectAndRepaint(state, tasks);
        })->Unit(benchmark::kMillisecond);
    }
    for (int direction : {0, 1})
        for (int tasks : {1000, 10000, 100000}) {
            const std::string name = "BM_ScrollStep/" + std::to_string(tasks) + "/" + directions[direction];
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                ScrollStep(state, tasks, direction == 0);
            })->Unit(benchmark::kMillisecond);
        }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
