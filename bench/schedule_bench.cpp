// Scheduling after an edit: the first task moves, the move is propagated along the links, and
// the critical path is computed anew (ResolveConnections ends with it). Weekend calendar, hour
// grid, critical-path updating on.
//
// - ScheduleChain: one chain of one-hour tasks linked finish-to-start, 1,000 to 1,000,000 tasks
//   (the longest runs 160 years from 1900, inside the time axis); the first task grows by an
//   hour, so every task moves.
// - ScheduleNetwork: a plan of work packages (fixed seed), 10,000 to 1,000,000 tasks. A package
//   is ten tasks of one to three working days chained finish-to-start; the packages start
//   spread over two years, and each package is also linked to tasks of packages that started
//   40 to 90 working days before it (about 1.5 links per task in all; 80 % finish-to-start,
//   10 % start-to-start, 10 % finish-to-finish), links its tasks already meet. The first task
//   moves two hours later.
// - ScheduleRandomNetwork: each task links to one or two of the 50 tasks before it (about 1.5
//   links per task, the same mix of kinds), lasting one to four hours, placed as early as its
//   links allow. The first task moves two hours later.
// - ScheduleDiamonds: 10,000 diamonds in a row (a task, two parallel tasks of different length,
//   a task joining them, then the next diamond).
// - ScheduleChainFirstEdit: the same move as the first edit after loading: the links' ends are
//   found and the working memory is taken then, and kept for the edits after it.
// - CriticalPath*: the critical path alone on the settled chart, to tell its share from the
//   resolving's.
// - VisitEveryBar: one read of every row and bar, the floor under any of the above.

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

using namespace vantrel;

namespace {

// Monday 1 January 1900; a week holds 5 x 24 working hours.
const TDateTime kStart = EncodeDate(1900, 1, 1);
constexpr std::int64_t kHoursPerWeek = 120;

/// The date at which working hour h (counted from kStart) begins.
TDateTime HourDate(std::int64_t h)
{
    const std::int64_t week = h / kHoursPerWeek;
    const std::int64_t rest = h % kHoursPerWeek;
    return kStart + static_cast<double>(week * 7 + rest / 24) + static_cast<double>(rest % 24) / 24.0;
}

struct Task {
    std::int64_t start = 0; // working hours from kStart
    std::int64_t hours = 1;
};

struct Link {
    int from;
    int to;
    TBarConnectionType type;
};

/// A chart of one task per row, filled as a loaded chart is (rows made directly, links restored).
struct ScheduleChart {
    std::unique_ptr<TVantrel> control = std::make_unique<TVantrel>();
    TGanttDataController* dc = control->DataController();
    std::vector<Task> tasks;
    std::vector<TGanttTaskBar*> bars;

    ScheduleChart(std::vector<Task> ATasks, const std::vector<Link>& ALinks)
        : tasks(std::move(ATasks))
    {
        control->BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        control->OptionsSchedule()->SetSnapToTime(sttHours);
        control->BeginUpdate();
        for (size_t i = 0; i < tasks.size(); ++i)
            control->Rows().Add(new TGanttRow(control.get()));
        dc->RefreshRowIDs();
        dc->RebuildAbsoluteRows();
        bars.reserve(tasks.size());
        for (TGanttRow* row : control->AbsoluteRows()) {
            auto* bar = new TGanttTaskBar(0, 0, row);
            row->AttachBar(bar);
            bars.push_back(bar);
        }
        ResetDates();
        for (const Link& link : ALinks) {
            dc->AppendConnection(new TBarConnection(control.get(), bars[static_cast<size_t>(link.from)],
                                                    bars[static_cast<size_t>(link.to)], link.type));
        }
        control->OptionsSchedule()->SetUpdateCriticalPath(true);
        control->EndUpdate();
    }

    void ResetDates()
    {
        for (size_t i = 0; i < tasks.size(); ++i) {
            bars[i]->SetStartDate(HourDate(tasks[i].start));
            bars[i]->SetEndDate(HourDate(tasks[i].start + tasks[i].hours));
        }
    }
};

std::unique_ptr<ScheduleChart> Chain(int ATasks)
{
    std::vector<Task> tasks(static_cast<size_t>(ATasks));
    std::vector<Link> links;
    links.reserve(tasks.size());
    for (int i = 0; i < ATasks; ++i) {
        tasks[static_cast<size_t>(i)].start = i;
        if (i > 0)
            links.push_back({i - 1, i, bcFinishToStart});
    }
    return std::make_unique<ScheduleChart>(std::move(tasks), links);
}

/// Each task as early as its links allow; the links run from earlier to later tasks.
void PlaceAsEarlyAsLinked(std::vector<Task>& ATasks, const std::vector<Link>& ALinks)
{
    for (const Link& link : ALinks) {
        const Task& from = ATasks[static_cast<size_t>(link.from)];
        Task& to = ATasks[static_cast<size_t>(link.to)];
        switch (link.type) {
        case bcFinishToStart: to.start = std::max(to.start, from.start + from.hours); break;
        case bcStartToStart: to.start = std::max(to.start, from.start); break;
        case bcFinishToFinish: to.start = std::max(to.start, from.start + from.hours - to.hours); break;
        case bcStartToFinish: break;
        }
    }
}

TBarConnectionType LinkKind(int APercent)
{
    return APercent < 80 ? bcFinishToStart : APercent < 90 ? bcStartToStart : bcFinishToFinish;
}

std::unique_ptr<ScheduleChart> Network(int ATasks)
{
    constexpr int kPackageSize = 10;
    constexpr std::int64_t kTwoYears = 2 * 52 * kHoursPerWeek;
    // A package lasts at most 30 working days; links into a package come from packages that
    // started 40 to 90 working days before it, so they are met as placed and the plan keeps
    // its two years.
    constexpr std::int64_t kNearest = 40 * 24;
    constexpr std::int64_t kFarthest = 90 * 24;
    constexpr int kCrossLinks = 6;
    std::mt19937 random(20240502);
    std::uniform_int_distribution<int> days(1, 3);
    std::uniform_int_distribution<std::int64_t> packageStart(0, kTwoYears - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> crossCount(kCrossLinks - 3, kCrossLinks + 3);
    std::uniform_int_distribution<int> member(0, kPackageSize - 1);

    const int packages = (ATasks + kPackageSize - 1) / kPackageSize;
    std::vector<std::int64_t> starts(static_cast<size_t>(packages));
    for (std::int64_t& start : starts)
        start = packageStart(random);
    // Packages in order of their start, so that links from earlier packages run forward.
    std::sort(starts.begin(), starts.end());

    std::vector<Task> tasks(static_cast<size_t>(ATasks));
    std::vector<Link> links;
    links.reserve(static_cast<size_t>(ATasks) * 3 / 2 + 16);
    for (int p = 0; p < packages; ++p) {
        const std::int64_t start = starts[static_cast<size_t>(p)];
        const int first = p * kPackageSize;
        const int last = std::min(ATasks, first + kPackageSize) - 1;
        std::int64_t at = start;
        for (int t = first; t <= last; ++t) {
            Task& task = tasks[static_cast<size_t>(t)];
            task.start = at;
            task.hours = 24 * days(random);
            at += task.hours;
            if (t > first)
                links.push_back({t - 1, t, bcFinishToStart});
        }
        const auto from = std::lower_bound(starts.begin(), starts.begin() + p, start - kFarthest) - starts.begin();
        const auto to = std::upper_bound(starts.begin(), starts.begin() + p, start - kNearest) - starts.begin();
        if (from >= to)
            continue;
        std::uniform_int_distribution<int> earlier(static_cast<int>(from), static_cast<int>(to) - 1);
        const int count = crossCount(random);
        for (int k = 0; k < count; ++k) {
            const int source = earlier(random) * kPackageSize + member(random);
            const int target = first + member(random);
            if (source < ATasks && target <= last)
                links.push_back({source, target, LinkKind(percent(random))});
        }
    }
    return std::make_unique<ScheduleChart>(std::move(tasks), links);
}

std::unique_ptr<ScheduleChart> RandomNetwork(int ATasks)
{
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> hours(1, 4);
    std::uniform_int_distribution<int> percent(0, 99);
    constexpr int kWindow = 50;
    std::vector<Task> tasks(static_cast<size_t>(ATasks));
    std::vector<Link> links;
    for (int i = 0; i < ATasks; ++i) {
        tasks[static_cast<size_t>(i)].hours = hours(random);
        if (i == 0)
            continue;
        const int first = std::max(0, i - kWindow);
        std::uniform_int_distribution<int> pick(first, i - 1);
        const int count = (percent(random) < 50 || i - first < 2) ? 1 : 2;
        int previous = -1;
        for (int k = 0; k < count; ++k) {
            int from = pick(random);
            while (from == previous)
                from = pick(random);
            previous = from;
            const int kind = percent(random);
            links.push_back({from, i, LinkKind(kind)});
        }
    }
    // Links are made in task order, so placing them in that order sees every predecessor placed.
    PlaceAsEarlyAsLinked(tasks, links);
    return std::make_unique<ScheduleChart>(std::move(tasks), links);
}

std::unique_ptr<ScheduleChart> Diamonds(int ADiamonds)
{
    // Per diamond: head (2 h), long branch (8 h), short branch (3 h), tail (2 h); the tail leads
    // to the next head.
    std::vector<Task> tasks;
    std::vector<Link> links;
    for (int d = 0; d < ADiamonds; ++d) {
        const int head = static_cast<int>(tasks.size());
        tasks.push_back({0, 2});
        tasks.push_back({0, 8});
        tasks.push_back({0, 3});
        tasks.push_back({0, 2});
        if (d > 0)
            links.push_back({head - 1, head, bcFinishToStart});
        links.push_back({head, head + 1, bcFinishToStart});
        links.push_back({head, head + 2, bcFinishToStart});
        links.push_back({head + 1, head + 3, bcFinishToStart});
        links.push_back({head + 2, head + 3, bcFinishToStart});
    }
    PlaceAsEarlyAsLinked(tasks, links);
    return std::make_unique<ScheduleChart>(std::move(tasks), links);
}

/// The move of the first task by the hours given (its end only when AGrow).
void PrepareMove(ScheduleChart& chart, std::int64_t AHours, bool AGrow)
{
    TGanttTaskBar* first = chart.bars.front();
    const Task& task = chart.tasks.front();
    chart.ResetDates();
    if (!AGrow)
        first->SetStartDate(HourDate(task.start + AHours));
    first->SetEndDate(HourDate(task.start + task.hours + AHours));
}

void CountChart(benchmark::State& state, const ScheduleChart& chart)
{
    state.counters["tasks"] = static_cast<double>(chart.tasks.size());
    state.counters["links"] = static_cast<double>(chart.dc->ConnectionsCount());
    state.SetComplexityN(static_cast<std::int64_t>(chart.tasks.size()));
}

/// Times the move of the first task, resolved and followed by the critical path, on a chart in
/// use: the first edit after loading, which finds the links' ends and takes working memory for
/// those that follow, is made before the timing (FirstEdit times it alone).
void MoveFirstTask(benchmark::State& state, ScheduleChart& chart, std::int64_t AHours, bool AGrow)
{
    PrepareMove(chart, AHours, AGrow);
    chart.dc->ResolveConnections(chart.bars.front(), false, true);
    for (auto _ : state) {
        state.PauseTiming();
        PrepareMove(chart, AHours, AGrow);
        state.ResumeTiming();
        chart.dc->ResolveConnections(chart.bars.front(), false, true);
    }
    CountChart(state, chart);
}

void TimeCriticalPath(benchmark::State& state, ScheduleChart& chart)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.dc->CalcCriticalPath());
    state.SetComplexityN(static_cast<std::int64_t>(chart.tasks.size()));
}

void BM_ScheduleChain(benchmark::State& state)
{
    auto chart = Chain(static_cast<int>(state.range(0)));
    MoveFirstTask(state, *chart, 1, true);
}
BENCHMARK(BM_ScheduleChain)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

// The first edit after loading, one chart per iteration.
void BM_ScheduleChainFirstEdit(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = Chain(static_cast<int>(state.range(0)));
        PrepareMove(*chart, 1, true);
        state.ResumeTiming();
        chart->dc->ResolveConnections(chart->bars.front(), false, true);
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScheduleChainFirstEdit)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CriticalPathChain(benchmark::State& state)
{
    auto chart = Chain(static_cast<int>(state.range(0)));
    TimeCriticalPath(state, *chart);
}
BENCHMARK(BM_CriticalPathChain)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ScheduleNetwork(benchmark::State& state)
{
    auto chart = Network(static_cast<int>(state.range(0)));
    MoveFirstTask(state, *chart, 2, false);
}
BENCHMARK(BM_ScheduleNetwork)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CriticalPathNetwork(benchmark::State& state)
{
    auto chart = Network(static_cast<int>(state.range(0)));
    TimeCriticalPath(state, *chart);
}
BENCHMARK(BM_CriticalPathNetwork)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ScheduleRandomNetwork(benchmark::State& state)
{
    auto chart = RandomNetwork(static_cast<int>(state.range(0)));
    MoveFirstTask(state, *chart, 2, false);
}
BENCHMARK(BM_ScheduleRandomNetwork)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ScheduleDiamonds(benchmark::State& state)
{
    auto chart = Diamonds(static_cast<int>(state.range(0)));
    MoveFirstTask(state, *chart, 1, true);
}
BENCHMARK(BM_ScheduleDiamonds)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CriticalPathDiamonds(benchmark::State& state)
{
    auto chart = Diamonds(static_cast<int>(state.range(0)));
    TimeCriticalPath(state, *chart);
}
BENCHMARK(BM_CriticalPathDiamonds)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor any pass over the chart stands on: one visit to every row and bar. From 10,000 to
// 100,000 bars the chart outgrows the processor's caches, and this visit alone grows far more
// than tenfold.
void BM_VisitEveryBar(benchmark::State& state)
{
    auto chart = RandomNetwork(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (TGanttRow* row : chart->control->AbsoluteRows()) {
            for (TGanttBaseBar* bar : row->Bars())
                sum += bar->StartDate() + bar->GetEndDate() + (row->GetCalendar() ? 1 : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VisitEveryBar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

VANTREL_BENCHMARK_MAIN()
