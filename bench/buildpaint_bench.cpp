// Building a chart through the data controller and painting it for the first time, and folding
// and unfolding all of its groups, at 1,000 / 10,000 / 100,000 task rows.
//
// The chart: a 1280 x 800 control on the offscreen platform; a weekend in the base calendar;
// columns for the task, its start, end and duration (filled from the bars) and a resource; the
// tasks in groups of ten under a group row each (so the groups carry summary bars); one task bar
// per task row, two working days long, each linked finish-to-start to the one before. The build
// runs inside one update bracket with undo blocked, as a host loads its data; the bracket's end
// paints the chart.
// - BuildAndPaint: the build and its first paint. The counter bytes_per_row is the resident
//   memory the chart added (after minus before, read from /proc/self/statm in a process that
//   has built and freed a small chart before, so that fonts and caches do not count; the heap's
//   free pages are given back before both readings) divided by the task rows. It is measured in
//   the first iteration, where the heap holds nothing freed.
//   heap_per_row is the part of it the heap handed out (the rest is the heap's own overhead and
//   the pages of the back buffer).
// - ExpandAll / CollapseAll: every group row unfolded (folded) in one update bracket, and the
//   paint at its end; the chart starts the other way round.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

using namespace vantrel;

namespace {

const TDateTime kPlanStart = EncodeDate(2026, 10, 5);

/// Resident memory of the process in bytes; 0 when it cannot be read.
long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

/// Bytes handed out by the heap and not yet freed.
long HeapBytes()
{
    return static_cast<long>(mallinfo2().uordblks);
}

/// Gives the heap's free pages back, so that the next reading counts only what is alive.
void TrimHeap()
{
    malloc_trim(0);
}

void SetText(TGanttRow* ARow, int AColumn, const QString& AText)
{
    ARow->GetGanttCell(AColumn)->SetText(AText);
}

/// The first working day at or after the date.
TDateTime NextWorkingDay(TGanttCalendar* ACalendar, TDateTime ADate)
{
    TDateTime day = std::floor(ADate + 1e-9);
    for (int guard = 0; guard < 366 && !ACalendar->IsWorking(day + 0.5); ++guard)
        day += 1;
    return day;
}

/// A control with the chart of ATasks task rows, built and painted once.
std::unique_ptr<TVantrel> BuildChart(int ATasks)
{
    auto control = std::make_unique<TVantrel>();
    control->resize(1280, 800);
    TGanttDataController* dc = control->DataController();
    control->BeginUpdate();
    const bool undoWasBlocked = control->UndoRedoStack()->BlockUndo();
    TGanttCalendar* base = control->BaseCalendar();
    base->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Wochenende"), 6, 7, false);
    dc->AddColumn(etSingleLineText)->SetWidth(200);
    dc->AddColumn(etAutoStart)->SetWidth(100);
    dc->AddColumn(etAutoEnd)->SetWidth(100);
    dc->AddColumn(etAutoDuration)->SetWidth(70);
    dc->AddColumn(etSingleLineText)->SetWidth(100);
    const QString resources[] = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Carla")};

    TGanttBaseBar* previous = nullptr;
    TGanttRow* group = nullptr;
    TDateTime start = kPlanStart;
    for (int i = 0; i < ATasks; ++i) {
        if (i % 10 == 0) {
            group = dc->AddRow();
            SetText(group, 0, QStringLiteral("Work package %1").arg(i / 10 + 1));
        }
        TGanttRow* row = dc->AddChildRow(group);
        SetText(row, 0, QStringLiteral("Task %1").arg(i + 1));
        SetText(row, 4, resources[i % 3]);
        start = NextWorkingDay(base, start);
        const TDateTime end = base->AddEffective2(start, 2);
        TGanttTaskBar* bar = dc->AddTaskBar(start, end, row);
        if (bar && previous)
            dc->AddConnection(previous, bar, bcFinishToStart, false);
        previous = bar;
        start = end;
    }
    control->VantrelView()->SetTimeMode(tmDay);
    control->VantrelView()->SetStartDate(kPlanStart - 7);
    control->UndoRedoStack()->EndBlockUndo(undoWasBlocked);
    control->EndUpdate(); // paints
    return control;
}

void BM_BuildAndPaint(benchmark::State& state)
{
    const int tasks = static_cast<int>(state.range(0));
    // Fonts, glyph caches and the like are made once per process: a small chart pays for them
    // before anything is measured.
    static const bool warmedUp = [] {
        BuildChart(100).reset();
        return true;
    }();
    (void)warmedUp;
    bool measured = false;
    for (auto _ : state) {
        state.PauseTiming();
        TrimHeap();
        const long before = ResidentBytes();
        const long heapBefore = HeapBytes();
        state.ResumeTiming();
        std::unique_ptr<TVantrel> control = BuildChart(tasks);
        state.PauseTiming();
        if (!measured) {
            // What the heap keeps of the blocks freed while building (lists that grew) is no
            // memory of the chart: it goes back before the reading, as it did before the build.
            TrimHeap();
            const long after = ResidentBytes();
            state.counters["bytes_per_row"] = static_cast<double>(after - before) / tasks;
            state.counters["heap_per_row"] = static_cast<double>(HeapBytes() - heapBefore) / tasks;
            measured = true;
        }
        control.reset();
        state.ResumeTiming();
    }
    TrimHeap();
}
BENCHMARK(BM_BuildAndPaint)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildAndPaint)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// One chart per row count, built once and kept for the fold benchmarks.
TVantrel* SharedChart(int ATasks)
{
    static std::map<int, std::unique_ptr<TVantrel>> charts;
    auto& chart = charts[ATasks];
    if (!chart)
        chart = BuildChart(ATasks);
    return chart.get();
}

/// Folds (ACollapse) or unfolds every group row in one update bracket; its end paints.
void FoldAll(TVantrel* AControl, bool ACollapse)
{
    AControl->BeginUpdate();
    for (TGanttRow* row : AControl->Rows()) {
        if (!row->IsGroupRow())
            continue;
        if (ACollapse)
            row->Collapse();
        else
            row->Expand();
    }
    AControl->EndUpdate();
}

void RunFold(benchmark::State& state, bool ACollapse)
{
    TVantrel* control = SharedChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FoldAll(control, !ACollapse);
        state.ResumeTiming();
        FoldAll(control, ACollapse);
    }
    FoldAll(control, false);
}

void BM_ExpandAll(benchmark::State& state)
{
    RunFold(state, false);
}
BENCHMARK(BM_ExpandAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CollapseAll(benchmark::State& state)
{
    RunFold(state, true);
}
BENCHMARK(BM_CollapseAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

VANTREL_BENCHMARK_MAIN()
