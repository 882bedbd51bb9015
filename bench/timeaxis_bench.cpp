// The time axis: x of a date at 1 to 100,000 units from the start date in every time mode, the
// date of an x, and, for comparison, the unit-by-unit walk that the mapping replaces. Paint and
// mouse moves map every bar's dates, so the cost must not grow with the distance.
//
// The start date is 1 January 1900; dates beyond 31 December 9999 (100,000 months, quarters or
// years) are held at that day.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "platform/rounding.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace vantrel;

namespace {

const char* ModeName(TVantrelTimeMode m)
{
    static const char* const names[] = {"hour", "day", "week", "month", "quarter", "year"};
    return names[m];
}

std::unique_ptr<TVantrel> MakeAxis(TVantrelTimeMode AMode)
{
    auto control = std::make_unique<TVantrel>();
    control->resize(1600, 600);
    TVantrelView* view = control->VantrelView();
    view->SetTimeMode(AMode);
    view->SetScrollRangeStart(EncodeDate(1900, 1, 1));
    view->SetStartDate(EncodeDate(1900, 1, 1));
    return control;
}

// An axis in the mode of the benchmark's first argument and a date half a unit into the unit
// that lies the second argument's number of units away.
struct AxisCase {
    explicit AxisCase(const benchmark::State& state)
        : mode(static_cast<TVantrelTimeMode>(state.range(0)))
        , control(MakeAxis(mode))
        , view(*control->VantrelView())
        , date(std::min(view.StartDate() + (static_cast<double>(state.range(1)) + 0.5) * view.DurationTimeMode(), MaxDateTime))
    {
    }
    TVantrelTimeMode mode;
    std::unique_ptr<TVantrel> control;
    const TVantrelView& view;
    TDateTime date;
};

void BM_XFromDate(benchmark::State& state)
{
    const AxisCase axis(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(axis.view.GetXFromDate2(axis.date));
    state.SetLabel(ModeName(axis.mode));
}

void BM_XFromDateLimited(benchmark::State& state)
{
    // The paint's form: limited to the Gantt area, with the result state.
    const AxisCase axis(state);
    for (auto _ : state) {
        TGetXFromDateResultState result = rsValid;
        benchmark::DoNotOptimize(axis.view.GetXFromDate(axis.date, result, 0, 0));
    }
    state.SetLabel(ModeName(axis.mode));
}

void BM_DateFromX(benchmark::State& state)
{
    const auto mode = static_cast<TVantrelTimeMode>(state.range(0));
    auto control = MakeAxis(mode);
    const TVantrelView& view = *control->VantrelView();
    const int width = control->TableWidth();
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.GetDate(x));
        x = x >= width ? 1 : x + 7;
    }
    state.SetLabel(ModeName(mode));
}

void BM_UnitWalk(benchmark::State& state)
{
    // What the mapping costs when it steps unit by unit from the start date.
    const AxisCase axis(state);
    const int W = axis.view.GanttCellWidth();
    for (auto _ : state) {
        std::int64_t x = 0;
        TDateTime u = axis.view.StartDate();
        TDateTime prev = u;
        while (axis.date > u) {
            prev = u;
            x += W;
            u = axis.view.GetNextTime(u);
        }
        benchmark::DoNotOptimize(x + Round(W * (axis.date - u) / (u - prev)));
    }
    state.SetLabel(ModeName(axis.mode));
}

} // namespace

BENCHMARK(BM_XFromDate)
    ->ArgsProduct({{tmHour, tmDay, tmWeek, tmMonth, tmQuarter, tmYear}, {1, 10, 100, 1000, 10000, 100000}})
    ->ArgNames({"mode", "units"});
BENCHMARK(BM_XFromDateLimited)
    ->ArgsProduct({{tmHour, tmDay, tmMonth, tmQuarter}, {1, 100, 100000}})
    ->ArgNames({"mode", "units"});
BENCHMARK(BM_DateFromX)->DenseRange(tmHour, tmYear)->ArgName("mode");
// The walk stops only when a unit start passes the date, so it is run on dates the calendar holds.
BENCHMARK(BM_UnitWalk)->ArgsProduct({{tmHour, tmDay}, {1, 100, 10000, 100000}})->ArgNames({"mode", "units"});
BENCHMARK(BM_UnitWalk)->ArgsProduct({{tmMonth, tmQuarter}, {1, 100, 10000}})->ArgNames({"mode", "units"});

VANTREL_BENCHMARK_MAIN()
