// Working-time walks over calendars with a recurring exception and few or no working hours,
// against the same walks over a normal calendar.
//
// With no working hour ahead (or behind) a walk runs to the limit of the time axis (day 73405,
// or day 0) and the day cache builds every window on the way; with only one working hour a
// week a duration of 12 days is 288 weeks. Each iteration starts from a fresh calendar, so every
// window the walk needs is built: the worst case. The counter "xNormal" is the time of the walk
// divided by the time of the same walk over the normal calendar of the same hours (a week
// exception without recurrence); it stays below 10.
//
// BM_CalendarWalk asks the calendar directly (AddEffective2 for a duration, SubtEffective2 as
// the end-date assignment does); BM_RowDateEdit goes through the chart: a bar's
// SetEffectiveDuration and the data controller's AssignEndDate on a row without bars.

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace vantrel;

namespace {

const TDateTime kOrigin = EncodeDate(2024, 1, 1);
const TDateTime kStart = EncodeDate(2024, 3, 4) + 8.0 / 24; // Monday 08:00

enum Shape {
    NormalNoHours,  // a week exception: no hour works
    NormalFewHours, // a week exception: only Monday 23:00 works
    DaysNoHours,    // a day exception every day (equal cycles: the period jump applies)
    DaysNoJump,     // the same without the period jump
    WeeksNoHours,   // the no-hours week exception every week
    MonthsNoHours,  // a month exception every month
    NoOriginWeeks,  // the week exception every week, no origin set
    OriginAhead,    // the week exception every week from 2060 (the walks lie before the origin)
    WeeksFewHours,  // the few-hours week exception every week
};

const char* const kShapeNames[] = {"normal, no hours", "normal, few hours", "days, no hours", "days without jump, no hours",
                                   "weeks, no hours", "months, no hours", "weeks without origin, no hours",
                                   "weeks, origin ahead, no hours", "weeks, few hours"};

bool FewHours(int shape)
{
    return shape == NormalFewHours || shape == WeeksFewHours;
}

std::shared_ptr<TWeekException> Week(TBaseGanttCalendar* cal, bool fewHours)
{
    auto week = TWeekException::Create(cal);
    if (fewHours) {
        week->AddDayException_DayOfTheWeek(QStringLiteral("Monday"), 1, 1)->DeclareHour(QStringLiteral("day"), 0, 22, false);
        week->DeclareDayOfTheWeek(QStringLiteral("rest"), 2, 7, false);
    } else {
        week->DeclareDayOfTheWeek(QStringLiteral("off"), 1, 7, false);
    }
    return week;
}

/// Gives the calendar the hours of the shape (it must hold no category yet).
void Declare(TGanttCalendar& cal, int shape)
{
    auto category = cal.Add();
    if (shape == NormalNoHours || shape == NormalFewHours) {
        category->AddException(Week(&cal, FewHours(shape)));
        return;
    }
    const TDateTime origin = shape == NoOriginWeeks ? 0 : shape == OriginAhead ? EncodeDate(2060, 1, 5) : kOrigin;
    auto recurring = TRecurringException::Create(&cal, origin);
    switch (shape) {
    case DaysNoHours:
    case DaysNoJump: {
        auto day = TDayException::Create(&cal);
        day->DeclareHour(QStringLiteral("off"), 0, 23, false);
        recurring->SetUsePeriodPreCalc(shape == DaysNoHours);
        recurring->Declare(day);
        break;
    }
    case MonthsNoHours: {
        auto month = TMonthException::Create(&cal);
        month->DeclareDayOfTheMonth(QStringLiteral("off"), 1, 31, false);
        recurring->Declare(month);
        break;
    }
    default:
        recurring->Declare(Week(&cal, FewHours(shape)));
        break;
    }
    category->AddException(recurring);
}

enum Walk { Add1_5, Add12, Subtract1_5, Subtract12 };
const char* const kWalkNames[] = {"add 1.5 d", "add 12 d", "subtract 1.5 d", "subtract 12 d"};

TDateTime RunWalk(TGanttCalendar& cal, int walk)
{
    switch (walk) {
    case Add1_5: return cal.AddEffective2(kStart, 1.5);
    case Add12: return cal.AddEffective2(kStart, 12);
    case Subtract1_5: return cal.SubtEffective2(kStart, 1.5);
    default: return cal.SubtEffective2(kStart, 12);
    }
}

double Seconds(const std::function<void()>& action)
{
    const auto begin = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// Mean seconds of a cold walk (fresh calendar each time) over a few runs.
double MeanColdSeconds(const std::function<void()>& prepare, const std::function<void()>& walk, int runs = 5)
{
    double total = 0;
    for (int i = 0; i < runs; ++i) {
        prepare();
        total += Seconds(walk);
    }
    return total / runs;
}

int NormalOf(int shape)
{
    return FewHours(shape) ? NormalFewHours : NormalNoHours;
}

void BM_CalendarWalk(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const int walk = static_cast<int>(state.range(1));
    std::unique_ptr<TGanttCalendar> cal;
    const auto prepare = [&](int s) {
        cal = std::make_unique<TGanttCalendar>();
        Declare(*cal, s);
    };
    const double normal = MeanColdSeconds([&] { prepare(NormalOf(shape)); }, [&] { RunWalk(*cal, walk); });

    double measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(shape);
        state.ResumeTiming();
        measured += Seconds([&] { benchmark::DoNotOptimize(RunWalk(*cal, walk)); });
    }
    state.counters["xNormal"] = measured / static_cast<double>(state.iterations()) / normal;
    state.SetLabel(std::string(kShapeNames[shape]) + ", " + kWalkNames[walk]);
}

void CalendarShapesAndWalks(benchmark::internal::Benchmark* b)
{
    for (int shape = NormalNoHours; shape <= WeeksFewHours; ++shape)
        for (int walk : {Add1_5, Add12, Subtract1_5, Subtract12})
            b->Args({shape, walk});
}

BENCHMARK(BM_CalendarWalk)->Apply(CalendarShapesAndWalks)->Unit(benchmark::kMillisecond);

// ---- through the chart -------------------------------------------------------------------------

enum Edit { Duration1_5, Duration12, EndDate };
const char* const kEditNames[] = {"SetEffectiveDuration(1.5)", "SetEffectiveDuration(12)", "AssignEndDate"};

/// A chart whose base calendar has the shape's hours, and one row; for the duration edits the
/// row holds a task bar of one day from the start.
struct Chart {
    TVantrel control;
    TGanttRow* row = nullptr;
    TGanttTaskBar* bar = nullptr;

    Chart(int shape, int edit)
    {
        Declare(*control.BaseCalendar(), shape);
        row = control.DataController()->AddRow();
        if (edit != EndDate) {
            bar = new TGanttTaskBar(kStart, kStart + 1, row);
            row->AttachBar(bar);
        }
    }

    void Run(int edit)
    {
        switch (edit) {
        case Duration1_5: bar->SetEffectiveDuration(1.5); break;
        case Duration12: bar->SetEffectiveDuration(12); break;
        default: control.DataController()->AssignEndDate(row, kStart, true); break;
        }
    }
};

void BM_RowDateEdit(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const int edit = static_cast<int>(state.range(1));
    std::unique_ptr<Chart> chart;
    const double normal = MeanColdSeconds([&] { chart = std::make_unique<Chart>(NormalOf(shape), edit); },
                                          [&] { chart->Run(edit); });

    double measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart = std::make_unique<Chart>(shape, edit);
        state.ResumeTiming();
        measured += Seconds([&] { chart->Run(edit); });
    }
    state.counters["xNormal"] = measured / static_cast<double>(state.iterations()) / normal;
    state.SetLabel(std::string(kShapeNames[shape]) + ", " + kEditNames[edit]);
}

void ChartShapesAndEdits(benchmark::internal::Benchmark* b)
{
    for (int shape = NormalNoHours; shape <= WeeksFewHours; ++shape)
        for (int edit : {Duration1_5, Duration12, EndDate})
            b->Args({shape, edit});
}

BENCHMARK(BM_RowDateEdit)->Apply(ChartShapesAndEdits)->Unit(benchmark::kMillisecond);

} // namespace

VANTREL_BENCHMARK_MAIN()
