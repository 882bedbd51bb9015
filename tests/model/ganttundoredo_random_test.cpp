// Long seeded sequences of random edits through the public operations. After every step: each
// schedule bar ends at or after its start, each connection's bars exist, what the undo snapshots
// know agrees with the chart, and undo then redo give back the whole chart exactly, the visible
// row order included. Each step is one undo step, so undo also gives back the chart before it.

#include "model/ganttundoredo.h"

#include "model/ganttbasebars.h"
#include "model/ganttselection.h"

#include "common/testsupport.h"
#include "model/chartstate.h"
#include "model/undotestsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>

using namespace vantrel;
using vantrel::test::ChartState;
using vantrel::test::SnapshotsAgree;
using vantrel::test::UndoDay;

namespace {

// Owns one chart and the one generator that drives it. Step applies a random edit, the Any helpers
// choose its targets, and the two check methods inspect the chart afterwards. Step neither undoes
// nor compares anything; that is left to the tests, which also draw their own choices from the
// same generator, so an extra draw anywhere shifts every later edit of a seed.
class RandomEdits {
public:
    // The chart is built without the generator, so the seed only decides which edits follow.
    explicit RandomEdits(std::uint32_t ASeed) : FRandom(ASeed) { vantrel::test::BuildUndoChart(FControl, 3); }

    TVantrel& Control() { return FControl; }

    // Own helpers instead of the standard distributions, whose results differ between libraries.
    int Pick(int ACount) { return ACount <= 0 ? 0 : static_cast<int>(FRandom() % static_cast<std::uint32_t>(ACount)); }
    // Pick(100) yields 0 to 99, so Chance(30) holds for the 30 values 0 to 29; Chance(0) is never
    // true and Chance(100) always is.
    bool Chance(int APercent) { return Pick(100) < APercent; }

    // Null on a chart without rows, which is why the edits test the result before using it.
    TGanttRow* AnyRow()
    {
        const int count = FControl.AbsoluteRowCount();
        return count ? FControl.GetAbsoluteGanttRow(Pick(count)) : nullptr;
    }

    // Gathers the candidates afresh on each call, because earlier edits may have removed bars, and
    // then draws once, so a bar in a full row is as likely as one alone in its row. Null when
    // nothing qualifies.
    TGanttBaseBar* AnyBar(bool AScheduleOnly)
    {
        std::vector<TGanttBaseBar*> bars;
        for (const TGanttRow* row : FControl.AbsoluteRows()) {
            for (TGanttBaseBar* bar : row->Bars()) {
                if (!AScheduleOnly || btScheduleBars.Contains(bar->BarType()))
                    bars.push_back(bar);
            }
        }
        return bars.empty() ? nullptr : bars[static_cast<size_t>(Pick(static_cast<int>(bars.size())))];
    }

    // A day offset from 0 to 59; in 30 of 100 cases a whole hour is added as a fraction of a day,
    // so hour 6 adds 6 / 24.0 = 0.25.
    TDateTime AnyDate() { return UndoDay(Pick(60)) + (Chance(30) ? Pick(24) / 24.0 : 0.0); }

    // One random edit through the public operations.
    void Step()
    {
        TGanttDataController* dc = FControl.DataController();
        // Above 40 rows the edits that add or group rows do nothing, which keeps long runs from
        // growing the chart without end.
        const bool crowded = FControl.AbsoluteRowCount() > 40;
        // Stored before the edit runs, so a failing check can name it. The draw gives 0 to 23, and
        // 23 lands in the default branch.
        LastEdit = Pick(24);
        switch (LastEdit) {
        case 0:
            if (TGanttRow* row = AnyRow())
                if (TGanttCell* cell = CellOrNull(row, Pick(row->CellCount())))
                    cell->SetText(QStringLiteral("T%1").arg(Pick(50)));
            break;
        case 1:
            if (TGanttRow* row = AnyRow())
                if (TGanttCell* cell = CellOrNull(row, Pick(row->CellCount())))
                    cell->SetValue(TVariant(Pick(1000)));
            break;
        case 2:
            if (TGanttRow* row = AnyRow()) {
                // Small pools of values make repeats likely, so a row is sometimes given the note
                // it already has.
                row->SetNote(QStringLiteral("N%1").arg(Pick(9)));
                row->SetHeight(20 + Pick(20));
            }
            break;
        case 3:
            if (TGanttRow* row = AnyRow())
                Chance(50) ? row->Collapse() : row->Expand();
            break;
        case 4:
            if (!crowded)
                Chance(50) ? dc->AddRow() : dc->InsertRow(Pick(FControl.RowCount()));
            break;
        case 5:
            // The insert position may equal the child count: with 3 children it runs from 0 to 3,
            // where 3 is behind the last child.
            if (!crowded)
                if (TGanttRow* row = AnyRow())
                    Chance(50) ? dc->AddChildRow(row) : dc->InsertChildRow(row, Pick(row->ChildCount() + 1));
            break;
        case 6:
            // A small chart is spared here so that later edits still find rows to work on.
            if (FControl.AbsoluteRowCount() > 4)
                dc->DeleteAbsoluteRow(Pick(FControl.AbsoluteRowCount()));
            break;
        case 7:
            if (TGanttRow* row = AnyRow()) {
                // The two dates are drawn independently, so the end passed in can lie before the
                // start. BarEndingBeforeItStarts checks what the chart made of it.
                const TDateTime a = AnyDate();
                const TDateTime b = AnyDate();
                switch (Pick(4)) {
                case 0: dc->AddTaskBar(a, b, row); break;
                case 1: dc->AddProgressBar(a, b, row); break;
                case 2: dc->AddMileStoneBar(a, a, row); break;
                default: dc->AddTextBar(a, b, row); break;
                }
            }
            break;
        case 8:
            // Passing false lets bars outside the schedule types be removed too.
            if (TGanttBaseBar* bar = AnyBar(false))
                dc->RemoveBar(bar, false);
            break;
        case 9:
            if (TGanttRow* row = AnyRow())
                dc->AssignStartDate(row, AnyDate(), Chance(70));
            break;
        case 10:
            if (TGanttRow* row = AnyRow())
                dc->AssignEndDate(row, AnyDate(), Chance(70));
            break;
        case 11:
            if (TGanttRow* row = AnyRow())
                dc->AssignEffDur(row, 0.5 + Pick(8), Chance(70));
            break;
        case 12:
            // Both ends come from separate draws, so they may be the same bar, or a pair that is
            // already linked.
            if (TGanttBaseBar* from = AnyBar(true))
                if (TGanttBaseBar* to = AnyBar(true))
                    dc->AddConnection(from, to, static_cast<TBarConnectionType>(Pick(4)), Chance(50));
            break;
        case 13:
            // Without this test Pick(0) would return 0 and ask an empty list for its first
            // connection.
            if (dc->ConnectionsCount() > 0)
                dc->RemoveConnection(dc->GetConnection(Pick(dc->ConnectionsCount())));
            break;
        case 14:
            if (TGanttBaseBar* bar = AnyBar(true))
                dc->ResolveConnections(bar, false, Chance(50));
            break;
        case 15:
            if (FControl.Columns()->Count() > 0)
                dc->SortColumn(Pick(FControl.Columns()->Count()), static_cast<TColumnSortOrder>(Pick(3)));
            break;
        case 16:
            switch (Pick(4)) {
            case 0:
                // Columns are added only below five and deleted only above one, so this edit never
                // removes the last column.
                if (FControl.Columns()->Count() < 5)
                    dc->AddColumn();
                break;
            case 1:
                if (FControl.Columns()->Count() < 5)
                    dc->InsertColumn(Pick(FControl.Columns()->Count() + 1));
                break;
            case 2:
                if (FControl.Columns()->Count() > 1)
                    dc->DeleteColumn(Pick(FControl.Columns()->Count()));
                break;
            default: dc->MoveColumn(Pick(FControl.Columns()->Count()), Pick(FControl.Columns()->Count())); break;
            }
            break;
        case 17:
            switch (Pick(4)) {
            case 0:
                if (TGanttRow* row = AnyRow()) {
                    // A null parent stands for the top level, where the position is drawn from the
                    // top row count instead of a child count. The parent may also be the moved row
                    // itself or one of its descendants.
                    TGanttRow* parent = Chance(30) ? nullptr : AnyRow();
                    vantrel::test::MoveRow(FControl, row, parent, Pick((parent ? parent->ChildCount() : FControl.RowCount()) + 1));
                }
                break;
            case 1: {
                const int first = Pick(FControl.AbsoluteRowCount());
                // The range covers one to three rows and may reach past the last one: with 5 rows,
                // first 4 can go with last 6.
                dc->RowsChangeParent(first, first + Pick(3), Chance(30) ? nullptr : AnyRow());
                break;
            }
            case 2:
                if (!crowded) {
                    const int first = Pick(FControl.AbsoluteRowCount());
                    dc->RowsGroup(first, first + Pick(3));
                }
                break;
            default:
                if (TGanttRow* row = AnyRow()) {
                    // RowsUpgrade takes no row, so the selection has to be set first. It is set by
                    // visible index, not by absolute index.
                    FControl.Selection()->SelectRow(row->VisibleIndex());
                    dc->RowsUpgrade();
                }
                break;
            }
            break;
        case 18:
            if (TGanttRow* row = AnyRow()) {
                row->SetFiltered(Chance(30));
                dc->RebuildAbsoluteRows();
            }
            break;
        case 19:
            if (TGanttRow* row = AnyRow())
                if (Chance(30))
                    row->CreatePertBar();
            break;
        case 20: {
            // A drag that moves or resizes one bar by a day, as the mouse release adopts it,
            // then the links follow.
            TGanttBaseBar* bar = AnyBar(true);
            if (!bar)
                break;
            TGanttRow* owner = bar->Row();
            // The position is kept because it links the bar to its working copy in OpBars, and it
            // finds the bar again after the drag is adopted.
            const int index = static_cast<int>(std::find(owner->Bars().begin(), owner->Bars().end(), bar) - owner->Bars().begin());
            // Working copies are made for all rows, not just the dragged one, since the loop below
            // adopts and releases them on every row.
            for (TGanttRow* row : FControl.AbsoluteRows())
                row->CreateOpBars();
            TGanttBaseBar* op = owner->OpBars()[static_cast<size_t>(index)];
            const double shift = Chance(50) ? 1 : -1;
            // A move, or a resize of one end that leaves at least a day, as the drag allows.
            const int kind = op->GetEndDate() - op->StartDate() >= 2 ? Pick(3) : 0;
            if (kind != 2)
                op->SetStartDate(op->StartDate() + shift);
            if (kind != 1)
                op->SetEndDate(op->GetEndDate() + shift);
            for (TGanttRow* row : FControl.AbsoluteRows()) {
                // Adopting has to come before releasing, because the dragged dates exist only in
                // the working copies until then.
                row->AdoptOpBars();
                row->ReleaseOpBars();
                row->ReleasePertOpBar();
            }
            // Fetched anew by position instead of through the pointer from before the adoption.
            if (TGanttBaseBar* moved = owner->GetBar(index))
                dc->ResolveConnections(moved, false, shift > 0);
            break;
        }
        case 21:
            FControl.Selection()->SelectRow(Pick(std::max(1, FControl.VisibleRowCount())));
            break;
        case 22:
            // Cutting the chart to 1 to 4 rows is drastic, so it is rare: 1 in 24 times 1 in 20,
            // about one step in 480.
            if (Chance(5))
                dc->SetRowCount(Pick(4) + 1);
            break;
        default:
            if (TGanttRow* row = AnyRow())
                row->SetColor(static_cast<TColor>(Pick(0xFFFFFF)));
            break;
        }
    }

    // A schedule bar that ends before it starts; empty when there is none.
    std::string BarEndingBeforeItStarts()
    {
        for (const TGanttRow* row : FControl.AbsoluteRows()) {
            for (const TGanttBaseBar* bar : row->Bars()) {
                // Equal dates pass, so a bar without duration, such as a milestone, is not
                // reported.
                if (btScheduleBars.Contains(bar->BarType()) && bar->GetEndDate() < bar->StartDate())
                    return QStringLiteral("bar %1 of row %2: %3 .. %4")
                        .arg(static_cast<int>(bar->BarType()))
                        .arg(row->HierarchicalNumber())
                        .arg(bar->StartDate(), 0, 'f', 4)
                        .arg(bar->GetEndDate(), 0, 'f', 4)
                        .toStdString();
            }
        }
        return std::string();
    }

    // A connection names its bars by GUID, so looking both up in the chart shows whether a removed
    // bar left a link behind.
    bool EveryConnectionHasItsBars()
    {
        for (const TBarConnection* link : FControl.DataController()->Connections()) {
            if (!FControl.GetBarByGUID(link->BarFromGUID()) || !FControl.GetBarByGUID(link->BarToGUID()))
                return false;
        }
        return true;
    }

    int LastEdit = -1;

private:
    TVantrel FControl;
    std::mt19937 FRandom;
};

struct RandomRun {
    std::uint32_t seed;
    int steps;
};

// Failure messages name the run.
[[maybe_unused]] void PrintTo(const RandomRun& ARun, std::ostream* AStream)
{
    *AStream << "seed " << ARun.seed << ", " << ARun.steps << " steps";
}

class RandomUndo : public ::testing::TestWithParam<RandomRun> {};

} // namespace

// Each edit is checked in both directions: the state before it must return on undo and the state
// after it on redo. The final redo leaves the edit in place, so the next step builds on it and the
// chart keeps drifting from its start.
TEST_P(RandomUndo, EveryStepIsUndoneAndRedoneExactly)
{
    RandomEdits edits(GetParam().seed);
    TVantrel& control = edits.Control();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    // Far fewer than the steps of a run, so the stack also works at its limit.
    stack->SetMaxStackSize(8);
    for (int step = 0; step < GetParam().steps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        if (edits.Chance(10)) {
            // Now and then the user steps back and forth through the history.
            const std::string before = ChartState(control);
            // Either one step or a jump with an argument from 0 to the stack size. This leaves the
            // chart in the middle of its history, so the next edit may start while redo entries
            // exist.
            if (edits.Chance(50))
                edits.Chance(50) ? stack->Undo() : stack->Undo(edits.Pick(static_cast<int>(stack->UndoStack.size()) + 1));
            else
                edits.Chance(50) ? stack->Redo() : stack->Redo(edits.Pick(static_cast<int>(stack->RedoStack.size()) + 1));
            ASSERT_TRUE(SnapshotsAgree(control));
            continue;
        }
        const std::string before = ChartState(control);
        stack->BeginGroup();
        // Pushed by the test itself, so even an edit that does nothing, such as removing a
        // connection when there are none, has an undo step. Otherwise the undo below would take
        // back an earlier edit.
        stack->PushUndo(QStringLiteral("Schritt"));
        edits.Step();
        stack->EndGroup();
        // The summary bars follow the edit, as the next paint makes them.
        control.DataController()->RebuildSummaryBars();
        // Taken only after the summary bars are rebuilt, as this is the state that redo is
        // compared with.
        const std::string after = ChartState(control);
        ASSERT_EQ(edits.BarEndingBeforeItStarts(), "") << "edit " << edits.LastEdit;
        ASSERT_TRUE(edits.EveryConnectionHasItsBars()) << "edit " << edits.LastEdit;
        ASSERT_TRUE(SnapshotsAgree(control));

        stack->Undo();
        ASSERT_EQ(ChartState(control), before) << "undo of edit " << edits.LastEdit;
        stack->Redo();
        ASSERT_EQ(ChartState(control), after) << "redo of edit " << edits.LastEdit;
        ASSERT_TRUE(SnapshotsAgree(control));
    }
}

// The same edits without a surrounding group or any undo by the test, so the links must hold up
// through the edits alone.
TEST_P(RandomUndo, EveryConnectionKeepsBothBars)
{
    RandomEdits edits(GetParam().seed);
    for (int step = 0; step < GetParam().steps; ++step) {
        edits.Step();
        ASSERT_TRUE(edits.EveryConnectionHasItsBars()) << "edit " << edits.LastEdit << " at step " << step;
    }
}

// The test name is built from the seed alone, for example Seed2024, so each run needs its own seed
// to keep the names unique.
INSTANTIATE_TEST_SUITE_P(Undo, RandomUndo,
                         ::testing::Values(RandomRun{1, 1000}, RandomRun{2024, 1000}, RandomRun{777, 1000}),
                         [](const ::testing::TestParamInfo<RandomRun>& info) { return "Seed" + std::to_string(info.param.seed); });
