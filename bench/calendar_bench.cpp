// Working-time arithmetic and the day cache.
//
// AddEffective2 and GetWorkingTime2 over spans of 1, 30, 365 and 3650 calendar days on three
// calendars: no exceptions, weekends off, and a lunch hour off every day (every day mixed). The
// durations are chosen so that each walk covers the span in calendar days. Also: rebuilding the
// cache ten years after the origin of a weekly recurring exception, and queries alternating ten
// years apart. AddEffective2 alternating between dates 50 years apart against the same calls on
// dates within one year.

#include "foundation/ganttcalendar.h"

#include <benchmark/benchmark.h>

#include <QtCore/QString>

#include <memory>

using namespace vantrel;

namespace {

enum Shape { Plain, Weekends, Lunch };

std::unique_ptr<TGanttCalendar> MakeCalendar(int shape)
{
    auto cal = std::make_unique<TGanttCalendar>();
    if (shape == Weekends)
        cal->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
    if (shape == Lunch)
        cal->Add()->AddDayException()->DeclareHour(QStringLiteral("Lunch"), 12, 12, false);
    return cal;
}

const char* ShapeName(int shape)
{
    return shape == Plain ? "plain" : shape == Weekends ? "weekends" : "lunch";
}

const TDateTime kStart = EncodeDate(2024, 3, 4) + 8.0 / 24; // Monday 08:00

void BM_AddEffective2(benchmark::State& state)
{
    auto cal = MakeCalendar(static_cast<int>(state.range(0)));
    const double span = static_cast<double>(state.range(1));
    const double duration = cal->GetWorkingTime2(kStart, kStart + span);
    cal->AddEffective2(kStart, duration); // build the cache outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(cal->AddEffective2(kStart, duration));
    state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
}

void BM_SubtEffective2(benchmark::State& state)
{
    auto cal = MakeCalendar(static_cast<int>(state.range(0)));
    const double span = static_cast<double>(state.range(1));
    const TDateTime end = kStart + span;
    const double duration = cal->GetWorkingTime2(kStart, end);
    cal->SubtEffective2(end, duration);
    for (auto _ : state)
        benchmark::DoNotOptimize(cal->SubtEffective2(end, duration));
    state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
}

void BM_GetWorkingTime2(benchmark::State& state)
{
    auto cal = MakeCalendar(static_cast<int>(state.range(0)));
    const TDateTime end = kStart + static_cast<double>(state.range(1)) + 3.0 / 24;
    cal->GetWorkingTime2(kStart, end);
    for (auto _ : state)
        benchmark::DoNotOptimize(cal->GetWorkingTime2(kStart, end));
    state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
}

void ShapesAndSpans(benchmark::internal::Benchmark* b)
{
    for (int shape : {Plain, Weekends, Lunch})
        for (int span : {1, 30, 365, 3650})
            b->Args({shape, span});
}

BENCHMARK(BM_AddEffective2)->Apply(ShapesAndSpans);
BENCHMARK(BM_SubtEffective2)->Apply(ShapesAndSpans);
BENCHMARK(BM_GetWorkingTime2)->Apply(ShapesAndSpans);

// Rebuild of the whole window ten years after the origin of a weekly recurrence: range 0 uses
// day windows (a day off every week), range 1 week windows (every second week off at weekends).
void BM_CacheRebuildWeeklyRecurrence(benchmark::State& state)
{
    TGanttCalendar cal;
    const TDateTime origin = EncodeDate(2014, 1, 6);
    auto day = TDayException::Create(&cal);
    day->DeclareHour(QStringLiteral("off"), 0, 23, false);
    auto week = TWeekException::Create(&cal);
    week->DeclareDayOfTheWeek(QStringLiteral("weekend"), 6, 7, false);
    auto recurring = TRecurringException::Create(&cal, origin);
    if (state.range(0) == 0)
        recurring->Declare(day, 1, 6, dmDay);
    else
        recurring->Declare(week, 1, 1, dmWeek);
    cal.Add()->AddException(recurring);
    const TDateTime query = origin + 3653;
    for (auto _ : state) {
        cal.SetModified();
        benchmark::DoNotOptimize(cal.IsWorking(query));
    }
    state.SetLabel(state.range(0) == 0 ? "day windows" : "week windows");
}
BENCHMARK(BM_CacheRebuildWeeklyRecurrence)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Two dates ten years apart asked in turn: every query takes the other window into use.
void BM_WindowThrash(benchmark::State& state)
{
    auto cal = MakeCalendar(static_cast<int>(state.range(0)));
    const TDateTime a = EncodeDate(2024, 3, 4);
    const TDateTime b = a + 3653;
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cal->IsWorking(flip ? a : b));
        flip = !flip;
    }
    state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WindowThrash)->Arg(Plain)->Arg(Weekends)->Arg(Lunch)->Unit(benchmark::kMillisecond);

// A week of working time added in turn from two dates: 50 years apart (FarApart), as a plan
// spanning decades asks, and 200 days apart (WithinOneYear), the reference the far-apart calls
// are measured against. Weekend calendar.
void AlternateAddEffective(benchmark::State& state, double ADaysApart)
{
    auto cal = MakeCalendar(Weekends);
    const TDateTime a = kStart;
    const TDateTime b = kStart + ADaysApart;
    cal->AddEffective2(a, 5.0);
    cal->AddEffective2(b, 5.0);
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cal->AddEffective2(flip ? a : b, 5.0));
        flip = !flip;
    }
}

void BM_WorkingTimeFarApart(benchmark::State& state)
{
    AlternateAddEffective(state, 50 * 365.25);
}
BENCHMARK(BM_WorkingTimeFarApart);

void BM_WorkingTimeWithinOneYear(benchmark::State& state)
{
    AlternateAddEffective(state, 200);
}
BENCHMARK(BM_WorkingTimeWithinOneYear);

} // namespace

BENCHMARK_MAIN();
