// The model at 1,000 / 10,000 / 100,000 rows, edited through its public edit API.
//
// The plan: phases at the top level, ten work packages in each, nine tasks in each package (a
// 3-level tree); two text columns; every group row has a summary bar, every task a task bar,
// every third task a progress bar and every fifth a milestone (1 to 3 bars per row). Eight of
// the nine tasks of each package form one finish-to-start chain through the whole plan; the
// ninth is unlinked. The calendar has weekends and holidays off; bars snap to hours (tasks of 1
// to 4 working hours keep the whole chain inside the time axis). Undo is off except where a name
// says so: BM_EditUndo and BM_BuildEditPathUndo run with undo on, as hosts leave it.
//
// - BM_BuildEditPath: the plan built with AddRow / AddChildRow / Add...Bar / AddConnection inside
//   BeginUpdate / EndUpdate, until it is ready for use (the row lists, the GUID index and the
//   connection index read once). Counter bytes_per_row: the heap the chart holds per row
//   (mallinfo2 around the build).
// - BM_BuildBulkPath: the same chart put together directly (rows into the tree, bars attached,
//   connections appended, one rebuild), as a loaded chart is, until it is ready for use.
// - BM_DeleteTenPercent: DeleteSelectedRows with ten ranges selected that cover 10 % of the rows.
// - BM_Edit/<kind>: one edit of a built chart. The lists an edit leaves stale are rebuilt at the
//   next read (BM_RowListRebuild shows what that costs); the untimed part of each iteration
//   undoes the edit, reads the lists and then reads the rows on screen around the place of the
//   edit, as the repaint after an edit does, so that every edit starts on a chart that is up to
//   date and shown, as a user's next edit does.
//     MoveUnlinkedTask     AssignStartDate on a task without links, a day on and back again
//     MoveAndRollUp        the same, then the summary roll-up that the next paint runs
//     MoveChainHead        AssignStartDate on the first task of the chain, a day later each time:
//                          the whole chain moves
//     InsertRowAtTop       InsertRow(0)
//     AddChildRow          AddChildRow on a work package in the middle of the plan
//     DeleteRow            DeleteRow of a task row (with a task bar) in the middle of the plan
//     AddRemoveConnection  AddConnection between two unlinked tasks, then RemoveConnection
//     AddRemoveLinkedBar   AddTaskBar, AddConnection from a chain task (auto-resolved), RemoveBar
// - BM_RowListRebuild: the first read of the row lists after a structural edit.
// - BM_BuildEditPathUndo: BM_BuildEditPath with undo on (MaxStackSize 20): every row and bar add
//   pushes a step, and the stack frees its oldest entry once it holds 20.
// - BM_EditUndo/<kind>: one structural edit with undo on, the stack full (so that every step
//   also frees the oldest entry, as in steady use), inside the host's update bracket (the
//   repaint after an edit is the renderer's cost; the lists an edit leaves stale are read
//   again, untimed, after each edit). Kinds that change much of the chart are
//   undone after each edit, untimed. Counters: step_ms, the time of one edit with its undo step;
//   bytes_per_step, the heap one more entry keeps (the heap that the stack frees when it is
//   cleared, over a number of steps, less what the first snapshot alone keeps); rss_per_step,
//   the resident growth over those steps.
//     AddRow, AddChildRow (on a work package), DeleteRow (a task), DeleteTenPercent (ten selected
//     ranges covering 10 % of the rows), Indent (a work package under the one before it), Outdent
//     (a task out of its package), MoveRow (a task dragged into another package), AddTaskBar,
//     AddConnection (between two unlinked tasks, with the snapshot the mouse path pushes).

#include "control/orbelle.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"

#include "benchmain.h"
#include "benchmemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vantrel;
using benchmemory::HeapInUse;
using benchmemory::ResidentBytes;

namespace {

const TDateTime kPlanStart = EncodeDate(2024, 1, 8);

// ---------------------------------------------------------------------------------------------
// The plan, computed once per size outside every timing

struct BarSpec {
    TGanttBarType Type;
    TDateTime Start;
    TDateTime End;
};

struct RowSpec {
    int Parent = -1; // index of the parent row spec, -1 at the top level
    int Level = 0;
    QString Name;
    std::vector<BarSpec> Bars;
    bool Chained = false; // the task bar (the row's first bar) is a link of the chain
};

void SetUpCalendar(TVantrel& control)
{
    auto category = control.BaseCalendar()->Add();
    category->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Wochenende"), 6, 7, false);
    auto holidays = category->AddYearException();
    holidays->DeclareDayOfTheYear(QStringLiteral("Neujahr"), 1, 1, false);
    holidays->DeclareDayOfTheYear(QStringLiteral("Weihnachten"), 359, 360, false);
}

void SetUpControl(TVantrel& control, bool AUndo)
{
    SetUpCalendar(control);
    control.OptionsSchedule()->SetSnapToTime(sttHours);
    control.UndoRedoStack()->SetEnabled(AUndo);
    control.UndoRedoStack()->SetMaxStackSize(20);
    control.Columns()->Add()->SetCaption(QStringLiteral("Vorgang"));
    control.Columns()->Add()->SetCaption(QStringLiteral("Verantwortlich"));
}

std::vector<RowSpec> MakePlan(int rows)
{
    TVantrel scratch;
    SetUpCalendar(scratch);
    TGanttCalendar* calendar = scratch.BaseCalendar();
    std::vector<RowSpec> plan;
    plan.reserve(static_cast<size_t>(rows));
    TDateTime chainEnd = calendar->AddEffective2(kPlanStart, 0);
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    int phase = -1;
    int package = -1;
    for (int i = 0; i < rows; ++i) {
        RowSpec spec;
        const int inPhase = i % 101;
        if (inPhase == 0) {
            spec.Level = 0;
            spec.Name = QStringLiteral("Phase %1").arg(i / 101 + 1);
            phase = i;
        } else if ((inPhase - 1) % 10 == 0) {
            spec.Level = 1;
            spec.Parent = phase;
            spec.Name = QStringLiteral("Arbeitspaket %1").arg(i);
            package = i;
        } else {
            spec.Level = 2;
            spec.Parent = package;
            spec.Name = QStringLiteral("Vorgang %1").arg(i);
            const int task = (inPhase - 1) % 10 - 1; // 0 .. 8
            const double hours = 1 + next() % 4;
            spec.Chained = task != 8;
            const TDateTime start = spec.Chained ? chainEnd : calendar->AddEffective2(kPlanStart, (next() % 500) / 24.0);
            const TDateTime end = calendar->AddEffective2(start, hours / 24.0);
            if (spec.Chained)
                chainEnd = end;
            spec.Bars.push_back({btTaskBar, start, end});
            if (i % 3 == 0)
                spec.Bars.push_back({btProgressBar, start, calendar->AddEffective2(start, 1.0 / 24)});
            if (i % 5 == 0)
                spec.Bars.push_back({btMileStoneBar, end, end});
        }
        plan.push_back(std::move(spec));
    }
    // Group rows span what lies below them.
    std::vector<TDateTime> first(plan.size(), 0);
    std::vector<TDateTime> last(plan.size(), 0);
    for (int i = rows - 1; i >= 0; --i) {
        const RowSpec& spec = plan[static_cast<size_t>(i)];
        TDateTime s = first[static_cast<size_t>(i)];
        TDateTime e = last[static_cast<size_t>(i)];
        for (const BarSpec& bar : spec.Bars) {
            s = s == 0 ? bar.Start : std::min(s, bar.Start);
            e = std::max(e, bar.End);
        }
        first[static_cast<size_t>(i)] = s;
        last[static_cast<size_t>(i)] = e;
        if (spec.Parent >= 0) {
            TDateTime& ps = first[static_cast<size_t>(spec.Parent)];
            ps = ps == 0 ? s : std::min(ps, s);
            last[static_cast<size_t>(spec.Parent)] = std::max(last[static_cast<size_t>(spec.Parent)], e);
        }
    }
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].Level < 2 && first[i] > 0)
            plan[i].Bars.insert(plan[i].Bars.begin(), BarSpec{btSummaryBar, first[i], last[i]});
    }
    return plan;
}

const std::vector<RowSpec>& Plan(int rows)
{
    static std::map<int, std::vector<RowSpec>> plans;
    auto it = plans.find(rows);
    if (it == plans.end())
        it = plans.emplace(rows, MakePlan(rows)).first;
    return it->second;
}

// ---------------------------------------------------------------------------------------------
// Building a chart from the plan

struct Chart {
    std::unique_ptr<TVantrel> control = std::make_unique<TVantrel>();
    std::vector<TGanttRow*> rows;            // in plan order
    std::vector<TGanttBaseBar*> chain;       // the chained task bars in chain order
    std::vector<TGanttRow*> unlinkedTasks;   // rows whose task bar has no link
    std::vector<TGanttRow*> packages;

    TGanttDataController* dc() const { return control->DataController(); }
    int AbsoluteCount() const { return control->GetAbsoluteRowCount(); }
};

void Name(TGanttRow* row, const RowSpec& spec)
{
    row->GetGanttCell(0)->SetText(spec.Name);
    row->GetGanttCell(1)->SetText(spec.Level == 2 ? QStringLiteral("Team %1").arg(spec.Name.size() % 7) : QString());
}

void Remember(Chart& chart, TGanttRow* row, const RowSpec& spec)
{
    chart.rows.push_back(row);
    if (spec.Level == 1)
        chart.packages.push_back(row);
    if (spec.Level == 2) {
        if (spec.Chained)
            chart.chain.push_back(row->GetBar(0));
        else
            chart.unlinkedTasks.push_back(row);
    }
}

// What a chart needs before its first use, whichever way it was built: the row lists, the GUID
// index and the connection index (each built by its first read where a build left it stale).
void Ready(Chart& chart)
{
    benchmark::DoNotOptimize(chart.AbsoluteCount());
    TGanttBaseBar* bar = chart.chain.empty() ? nullptr : chart.chain.back();
    if (bar) {
        benchmark::DoNotOptimize(chart.control->GetBarByGUID(bar->GUID()));
        benchmark::DoNotOptimize(bar->GetPredecessor().size());
    }
}

// The plan's rows in order, each placed, given its bars and linked into the chain by the calls of
// one path (a struct with Row, Bar, Link and Finish).
template <typename Path>
std::unique_ptr<Chart> Build(int rows, Path APath, bool AUndo = false)
{
    const std::vector<RowSpec>& plan = Plan(rows);
    auto chart = std::make_unique<Chart>();
    SetUpControl(*chart->control, AUndo);
    chart->rows.reserve(plan.size());
    chart->control->BeginUpdate();
    TGanttBaseBar* previous = nullptr;
    for (const RowSpec& spec : plan) {
        TGanttRow* parent = spec.Parent < 0 ? nullptr : chart->rows[static_cast<size_t>(spec.Parent)];
        TGanttRow* row = APath.Row(*chart, parent);
        Name(row, spec);
        for (const BarSpec& bar : spec.Bars)
            APath.Bar(*chart, row, bar);
        if (spec.Chained) {
            if (previous)
                APath.Link(*chart, previous, row->GetBar(0));
            previous = row->GetBar(0);
        }
        Remember(*chart, row, spec);
    }
    APath.Finish(*chart);
    chart->control->EndUpdate();
    Ready(*chart);
    return chart;
}

// Through the data controller's edit operations.
struct EditPath {
    TGanttRow* Row(Chart& chart, TGanttRow* parent) const { return parent ? chart.dc()->AddChildRow(parent) : chart.dc()->AddRow(); }
    void Bar(Chart& chart, TGanttRow* row, const BarSpec& bar) const
    {
        switch (bar.Type) {
        case btSummaryBar: chart.dc()->AddSummaryBar(bar.Start, bar.End, row); break;
        case btTaskBar: chart.dc()->AddTaskBar(bar.Start, bar.End, row); break;
        case btProgressBar: chart.dc()->AddProgressBar(bar.Start, bar.End, row); break;
        case btMileStoneBar: chart.dc()->AddMileStoneBar(bar.Start, bar.End, row); break;
        default: break;
        }
    }
    void Link(Chart& chart, TGanttBaseBar* from, TGanttBaseBar* to) const
    {
        chart.dc()->AddConnection(from, to, bcFinishToStart, false);
    }
    void Finish(Chart&) const {}
};

// Straight into the tree, as a loaded chart is put together.
struct BulkPath {
    TGanttRow* Row(Chart& chart, TGanttRow* parent) const
    {
        auto* row = new TGanttRow(chart.control.get());
        if (parent)
            parent->InsertChildRow_(parent->ChildCount(), row);
        else
            chart.control->Rows().Add(row);
        row->SetOrder_((parent ? parent->ChildCount() : chart.control->Rows().Count()) * 1000.0);
        return row;
    }
    void Bar(Chart&, TGanttRow* row, const BarSpec& bar) const { row->AttachBar(row->CreateBar(bar.Type, row, bar.Start, bar.End)); }
    void Link(Chart& chart, TGanttBaseBar* from, TGanttBaseBar* to) const
    {
        chart.dc()->AppendConnection(new TBarConnection(chart.control.get(), from, to, bcFinishToStart));
    }
    void Finish(Chart& chart) const
    {
        chart.dc()->RefreshRowIDs();
        chart.dc()->RebuildAbsoluteRows();
    }
};

std::unique_ptr<Chart> BuildEditPath(int rows)
{
    return Build(rows, EditPath());
}

std::unique_ptr<Chart> BuildBulkPath(int rows)
{
    return Build(rows, BulkPath());
}

std::unique_ptr<Chart> BuildEditPathUndo(int rows)
{
    return Build(rows, EditPath(), true);
}

template <typename Build>
void RunBuild(benchmark::State& state, Build build)
{
    const int rows = static_cast<int>(state.range(0));
    Plan(rows);
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        std::unique_ptr<Chart> chart = build(rows);
        state.PauseTiming();
        bytes = HeapInUse() - before;
        chart.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = static_cast<double>(bytes) / rows;
}

void BM_BuildEditPath(benchmark::State& state)
{
    RunBuild(state, BuildEditPath);
}

void BM_BuildBulkPath(benchmark::State& state)
{
    RunBuild(state, BuildBulkPath);
}

void BM_BuildEditPathUndo(benchmark::State& state)
{
    RunBuild(state, BuildEditPathUndo);
}

// ---------------------------------------------------------------------------------------------
// Deleting a tenth of the rows

void BM_DeleteTenPercent(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Chart> chart = BuildBulkPath(rows);
        TGanttSelection* selection = chart->control->Selection();
        const int visible = chart->control->GetVisibleRowCount();
        const int span = visible / 100;
        for (int r = 0; r < 10; ++r) {
            const int from = r * (visible / 10) + visible / 20;
            selection->SelectRange(from, from + span - 1, r == 0 ? omDefaultSelect : omAddToSelection);
        }
        state.ResumeTiming();
        chart->dc()->DeleteSelectedRows(false);
        state.PauseTiming();
        if (chart->AbsoluteCount() > rows - rows / 10)
            state.SkipWithError("fewer rows were deleted than selected");
        chart.reset();
        state.ResumeTiming();
    }
}

// ---------------------------------------------------------------------------------------------
// Single edits

struct EditKind {
    const char* Name;
    std::function<void(Chart&, benchmark::State&)> Run;
    // The edit is undone and the lists read again after each iteration, untimed; the number of
    // iterations is fixed, since the untimed part is what takes long.
    bool UndoneEachTime = false;
};

// What a repaint reads of the rows on screen around a row: numbers, texts and bars.
void ShowAround(Chart& chart, const TGanttRow* ARow)
{
    const TGanttRowList& visible = chart.control->VisibleRows();
    const int first = std::max(0, ARow->VisibleIndex() - 20);
    const int last = std::min(visible.Count(), first + 40);
    qsizetype seen = 0;
    for (int i = first; i < last; ++i) {
        const TGanttRow* row = visible.Items(i);
        seen += row->GetNumber().size();
        for (const TGanttCell* cell : row->Cells())
            seen += cell->Text().size();
        for (const TGanttBaseBar* bar : row->Bars())
            seen += static_cast<qsizetype>(bar->StartDate() + bar->GetEndDate());
        if (const TGanttRow* parent = row->Parent())
            seen += parent->ChildCount();
    }
    benchmark::DoNotOptimize(seen);
}

// Runs AEdit timed; untimed, AUndo takes it back and the rows around APlace are shown.
template <typename Edit, typename Undo, typename Place>
void TimedEdit(Chart& chart, benchmark::State& state, Edit AEdit, Undo AUndo, Place APlace)
{
    ShowAround(chart, APlace());
    for (auto _ : state) {
        AEdit();
        state.PauseTiming();
        AUndo();
        ShowAround(chart, APlace());
        state.ResumeTiming();
    }
}

TGanttRow* Middle(const std::vector<TGanttRow*>& rows)
{
    return rows[rows.size() / 2];
}

// A task without links a day on and back again, each time followed by the roll-up if asked.
void MoveUnlinkedTask(Chart& chart, benchmark::State& state, bool ARollUp)
{
    TGanttRow* row = Middle(chart.unlinkedTasks);
    const TDateTime start = row->GetBar(0)->StartDate();
    bool later = false;
    for (auto _ : state) {
        later = !later;
        chart.dc()->AssignStartDate(row, later ? start + 1 : start, true);
        if (ARollUp)
            benchmark::DoNotOptimize(chart.dc()->RebuildSummaryBars());
    }
}

const EditKind kEdits[] = {
    {"MoveUnlinkedTask", [](Chart& chart, benchmark::State& state) { MoveUnlinkedTask(chart, state, false); }},
    {"MoveAndRollUp", [](Chart& chart, benchmark::State& state) { MoveUnlinkedTask(chart, state, true); }},
    {"MoveChainHead",
     [](Chart& chart, benchmark::State& state) {
         TGanttRow* row = chart.chain.front()->Row();
         TDateTime start = row->GetBar(0)->StartDate();
         for (auto _ : state) {
             start += 1;
             chart.dc()->AssignStartDate(row, start, true);
         }
     }},
    {"InsertRowAtTop",
     [](Chart& chart, benchmark::State& state) {
         TimedEdit(
             chart, state, [&] { chart.dc()->InsertRow(0); }, [&] { chart.dc()->DeleteRow(0); },
             [&] { return chart.control->GetGanttRow(0); });
     },
     true},
    {"AddChildRow",
     [](Chart& chart, benchmark::State& state) {
         TGanttRow* package = Middle(chart.packages);
         TGanttRow* added = nullptr;
         TimedEdit(
             chart, state, [&] { added = chart.dc()->AddChildRow(package); }, [&] { chart.dc()->DeleteRow(added); },
             [&] { return package; });
     },
     true},
    {"DeleteRow",
     [](Chart& chart, benchmark::State& state) {
         TGanttRow* package = Middle(chart.packages);
         const TGanttBaseBar* model = package->GetChild(0)->GetBar(0);
         const auto prepare = [&] {
             // A task row with a bar, in the middle of its package.
             TGanttRow* row = chart.dc()->InsertChildRow(package, 4);
             chart.dc()->AddTaskBar(model->StartDate(), model->GetEndDate(), row);
             return row;
         };
         TGanttRow* doomed = prepare();
         TimedEdit(
             chart, state, [&] { chart.dc()->DeleteRow(doomed); }, [&] { doomed = prepare(); }, [&] { return doomed; });
     },
     true},
    {"AddRemoveConnection",
     [](Chart& chart, benchmark::State& state) {
         TGanttBaseBar* from = Middle(chart.unlinkedTasks)->GetBar(0);
         TGanttBaseBar* to = chart.unlinkedTasks.back()->GetBar(0);
         for (auto _ : state) {
             TBarConnection* link = chart.dc()->AddConnection(from, to, bcFinishToStart, true);
             chart.dc()->RemoveConnection(link);
         }
     }},
    {"AddRemoveLinkedBar",
     [](Chart& chart, benchmark::State& state) {
         TGanttRow* row = Middle(chart.unlinkedTasks);
         TGanttBaseBar* from = chart.chain[chart.chain.size() / 2];
         const TDateTime start = from->GetEndDate() + 2;
         for (auto _ : state) {
             TGanttBaseBar* bar = chart.dc()->AddTaskBar(start, start + 1.0 / 24, row);
             chart.dc()->AddConnection(from, bar, bcFinishToStart, true);
             chart.dc()->RemoveBar(bar, false);
         }
     }},
};

void BM_Edit(benchmark::State& state, const EditKind* AKind)
{
    std::unique_ptr<Chart> chart = BuildBulkPath(static_cast<int>(state.range(0)));
    AKind->Run(*chart, state);
}

void BM_RowListRebuild(benchmark::State& state)
{
    std::unique_ptr<Chart> chart = BuildBulkPath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chart->dc()->RebuildAbsoluteRows();
        benchmark::DoNotOptimize(chart->AbsoluteCount());
        benchmark::DoNotOptimize(chart->control->GetVisibleRowCount());
    }
}

// ---------------------------------------------------------------------------------------------
// Structural edits with undo on

// What one edit works on, found untimed before it.
struct UndoTarget {
    TGanttRow* Row = nullptr;
    TGanttRow* Other = nullptr;
};

struct UndoEditKind {
    const char* Name;
    // Untimed: finds the place of the AStep-th edit and selects what the edit needs selected.
    std::function<UndoTarget(Chart&, int)> Prepare;
    // The edit with its undo step.
    std::function<void(Chart&, const UndoTarget&)> Edit;
    // Edits that change much of the chart are undone after each step (untimed).
    bool UndoneEachTime = false;
    // Steps over which the heap an entry keeps is measured.
    int MeasuredSteps = 19;
    int Iterations = 60;
};

// A row of the given level near the middle of the chart, a different one for each step; with
// AWithPrevious, one that has a sibling before it.
TGanttRow* RowNear(Chart& chart, int AStep, int ALevel, bool AWithPrevious = false)
{
    const TGanttRowList& rows = chart.control->AbsoluteRows();
    const int count = rows.Count();
    for (int i = 0; i < count; ++i) {
        TGanttRow* row = rows.Items((count / 2 + AStep * 37 + i) % count);
        if (row->Level() == ALevel && (!AWithPrevious || row->ID() > 1))
            return row;
    }
    return nullptr;
}

UndoTarget SelectRowNear(Chart& chart, int AStep, int ALevel, bool AWithPrevious)
{
    TGanttRow* row = RowNear(chart, AStep, ALevel, AWithPrevious);
    chart.control->Selection()->SelectRow(row->VisibleIndex());
    return {row, nullptr};
}

const UndoEditKind kUndoEdits[] = {
    {"AddRow", [](Chart&, int) { return UndoTarget(); }, [](Chart& chart, const UndoTarget&) { chart.dc()->AddRow(); }},
    {"AddChildRow", [](Chart& chart, int step) { return UndoTarget{RowNear(chart, step, 1), nullptr}; },
     [](Chart& chart, const UndoTarget& target) { chart.dc()->AddChildRow(target.Row); }},
    {"DeleteRow", [](Chart& chart, int step) { return UndoTarget{RowNear(chart, step, 2), nullptr}; },
     [](Chart& chart, const UndoTarget& target) { chart.dc()->DeleteRow(target.Row); }},
    {"DeleteTenPercent",
     [](Chart& chart, int) {
         TGanttSelection* selection = chart.control->Selection();
         const int visible = chart.control->GetVisibleRowCount();
         const int span = visible / 100;
         for (int r = 0; r < 10; ++r) {
             const int from = r * (visible / 10) + visible / 20;
             selection->SelectRange(from, from + span - 1, r == 0 ? omDefaultSelect : omAddToSelection);
         }
         return UndoTarget();
     },
     [](Chart& chart, const UndoTarget&) { chart.dc()->DeleteSelectedRows(false); }, true, 3, 20},
    {"Indent", [](Chart& chart, int step) { return SelectRowNear(chart, step, 1, true); },
     [](Chart& chart, const UndoTarget&) { chart.dc()->RowsDowngrade(); }, true},
    {"Outdent", [](Chart& chart, int step) { return SelectRowNear(chart, step, 2, false); },
     [](Chart& chart, const UndoTarget&) { chart.dc()->RowsUpgrade(); }, true},
    {"MoveRow",
     [](Chart& chart, int step) {
         // A task dragged before a task of a package further down.
         TGanttRow* row = RowNear(chart, step, 2);
         TGanttRow* before = row;
         const TGanttRowList& rows = chart.control->AbsoluteRows();
         for (int i = row->AbsoluteIndex() + 25; i < rows.Count() && before == row; ++i) {
             if (rows.Items(i)->Level() == 2)
                 before = rows.Items(i);
         }
         return UndoTarget{row, before};
     },
     [](Chart& chart, const UndoTarget& target) { chart.dc()->DragRow_(target.Row->AbsoluteIndex(), target.Other->AbsoluteIndex()); },
     true},
    {"AddTaskBar", [](Chart& chart, int step) { return UndoTarget{RowNear(chart, step, 2), nullptr}; },
     [](Chart& chart, const UndoTarget& target) {
         const TGanttBaseBar* model = target.Row->GetBar(0);
         chart.dc()->AddTaskBar(model->StartDate() + 1, model->GetEndDate() + 1, target.Row);
     }},
    {"AddConnection",
     [](Chart& chart, int step) {
         const size_t count = chart.unlinkedTasks.size();
         const size_t from = (count / 2 + static_cast<size_t>(step)) % count;
         return UndoTarget{chart.unlinkedTasks[from], chart.unlinkedTasks[(from + 1) % count]};
     },
     [](Chart& chart, const UndoTarget& target) {
         // As a connection drawn with the mouse: the snapshot, then the link.
         chart.control->UndoRedoStack()->PushUndo(_grs_connectionadd.Text());
         chart.dc()->AddConnection(target.Row->GetBar(0), target.Other->GetBar(0), bcFinishToStart, false);
     }},
};

void TurnUndoOn(Chart& chart, int AMaxStackSize)
{
    TGanttUndoRedoStack* stack = chart.control->UndoRedoStack();
    stack->SetEnabled(true);
    stack->SetMaxStackSize(AMaxStackSize);
}

// The heap that the undo stack keeps for the first snapshot alone.
size_t FirstSnapshotHeap(Chart& chart)
{
    TGanttUndoRedoStack* stack = chart.control->UndoRedoStack();
    stack->PushUndo(QStringLiteral("Erster"));
    const size_t kept = HeapInUse();
    stack->Clear();
    return kept - HeapInUse();
}

void MeasureUndoStepMemory(benchmark::State& state, const UndoEditKind& AKind, int rows)
{
    std::unique_ptr<Chart> chart = BuildBulkPath(rows);
    TurnUndoOn(*chart, 1000);
    const double first = static_cast<double>(FirstSnapshotHeap(*chart));
    TGanttUndoRedoStack* stack = chart->control->UndoRedoStack();
    stack->PushUndo(QStringLiteral("Erster"));
    const double residentBefore = ResidentBytes();
    chart->control->BeginUpdate();
    for (int step = 0; step < AKind.MeasuredSteps; ++step) {
        const UndoTarget target = AKind.Prepare(*chart, step);
        AKind.Edit(*chart, target);
        benchmark::DoNotOptimize(chart->AbsoluteCount());
    }
    const double resident = ResidentBytes() - residentBefore;
    chart->control->EndUpdate();
    const double kept = static_cast<double>(HeapInUse());
    stack->Clear();
    const double entries = kept - static_cast<double>(HeapInUse()) - first;
    state.counters["bytes_per_step"] = entries / AKind.MeasuredSteps;
    state.counters["rss_per_step"] = resident / AKind.MeasuredSteps;
}

void BM_EditUndo(benchmark::State& state, const UndoEditKind* AKind)
{
    const int rows = static_cast<int>(state.range(0));
    MeasureUndoStepMemory(state, *AKind, rows);

    std::unique_ptr<Chart> chart = BuildBulkPath(rows);
    TurnUndoOn(*chart, 20);
    TGanttUndoRedoStack* stack = chart->control->UndoRedoStack();
    // A full stack: every step below also frees the oldest entry.
    TGanttRow* named = chart->rows.front();
    for (int i = 0; i < stack->MaxStackSize(); ++i) {
        stack->PushUndo(QStringLiteral("Text"));
        named->GetGanttCell(0)->SetText(QStringLiteral("Phase %1").arg(i));
    }
    benchmark::DoNotOptimize(chart->AbsoluteCount());
    // Inside the host's update bracket: the repaint after each edit is the renderer's cost, which
    // the paint benchmarks measure.
    chart->control->BeginUpdate();
    int step = 0;
    const auto afterStep = [&] {
        if (AKind->UndoneEachTime)
            stack->Undo();
        // What the repaint after an edit or undo does first: the roll-up (after an undo, of every
        // group) and a read of the lists.
        benchmark::DoNotOptimize(chart->dc()->RebuildSummaryBars());
        benchmark::DoNotOptimize(chart->AbsoluteCount());
    };
    // One edit of the kind first: what the first edit after a build does once (indexes it
    // builds on first use) is not a cost of each step.
    AKind->Edit(*chart, AKind->Prepare(*chart, step++));
    afterStep();
    std::chrono::duration<double, std::milli> timed{0};
    int timedSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const UndoTarget target = AKind->Prepare(*chart, step++);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        AKind->Edit(*chart, target);
        timed += std::chrono::steady_clock::now() - start;
        ++timedSteps;
        state.PauseTiming();
        afterStep();
        state.ResumeTiming();
    }
    chart->control->EndUpdate();
    state.counters["step_ms"] = timedSteps > 0 ? timed.count() / timedSteps : 0.0;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

// Several builds at every size: the first one also pays for the heap the process grows by.
BENCHMARK(BM_BuildEditPath)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_BuildBulkPath)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_BuildEditPathUndo)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_DeleteTenPercent)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_RowListRebuild)->Apply(Sizes);

int main(int argc, char** argv)
{
    // An indent under a row with planned work asks first; no box may wait for a person here.
    SetMessageAnswerer([](const TMessageRequest&) { return mrYes; });
    return RunBenchmarks(argc, argv, [] {
        for (const EditKind& kind : kEdits) {
            auto* bench = benchmark::RegisterBenchmark((std::string("BM_Edit/") + kind.Name).c_str(), BM_Edit, &kind);
            bench->Apply(Sizes)->Unit(benchmark::kMicrosecond);
            if (kind.UndoneEachTime)
                bench->Iterations(200);
        }
        for (const UndoEditKind& kind : kUndoEdits) {
            auto* bench = benchmark::RegisterBenchmark((std::string("BM_EditUndo/") + kind.Name).c_str(), BM_EditUndo, &kind);
            bench->Apply(Sizes)->Unit(benchmark::kMicrosecond)->Iterations(kind.Iterations);
        }
    });
}
