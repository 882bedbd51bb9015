// One repaint of the whole control in hour mode with a link to a bar in the year 2099 (serial
// 73000), against the same repaint without the link, at cell widths 200, 1,000 and 5,000.
//
// The chart: 900 x 400 pixels, a tree of 200 pixels, 20 rows with a bar each near the view's
// start; "with" links the first of them to a bar in another row at serial 73000. The route runs
// billions of pixels beyond the chart, so the two must cost about the same: only what shows is
// stepped. BM_RepaintFarLink/<cellWidth>/with should stay within 1.2 times .../without.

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
#include <string>

using namespace vantrel;

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 4);
constexpr TDateTime kFarDay = 73000;

std::unique_ptr<TVantrel> FarLinkChart(int ACellWidth, bool ALink)
{
    auto control = std::make_unique<TVantrel>();
    control->resize(900, 400);
    control->SetTreeWidth(200);
    control->BeginUpdate();
    TVantrelView* view = control->VantrelView();
    view->SetTimeMode(tmHour);
    view->SetGanttCellWidth(ACellWidth);
    view->SetStartDate(kStart);
    TGanttDataController* dc = control->DataController();
    TGanttTaskBar* first = nullptr;
    for (int i = 0; i < 20; ++i) {
        TGanttTaskBar* bar = dc->AddTaskBar(kStart - 0.5, kStart + 0.1 / 24, dc->AddRow());
        if (!first)
            first = bar;
    }
    TGanttTaskBar* far = dc->AddTaskBar(kFarDay, kFarDay + 1, dc->AddRow());
    if (ALink)
        dc->AddConnection(first, far, bcFinishToStart, false);
    control->EndUpdate();
    return control;
}

void RepaintFarLink(benchmark::State& state, int ACellWidth, bool ALink)
{
    const std::unique_ptr<TVantrel> control = FarLinkChart(ACellWidth, ALink);
    control->Paint();
    for (auto _ : state)
        control->Paint();
}

void Register()
{
    for (const int width : {200, 1000, 5000}) {
        for (const bool link : {true, false}) {
            const std::string name = "BM_RepaintFarLink/" + std::to_string(width) + (link ? "/with" : "/without");
            benchmark::RegisterBenchmark(name.c_str(), [width, link](benchmark::State& state) {
                RepaintFarLink(state, width, link);
            })->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
