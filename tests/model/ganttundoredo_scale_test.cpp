// Undo and redo of structural edits on large charts. A seeded sequence of row, bar and link edits
// (adds, inserts, deletes of one row and of selections, indents, outdents, row drags, bar and link
// adds and deletes, sorting) runs on a chart of phases, work packages and linked tasks; after
// every edit the chart is undone and redone, now and then several steps at once, and each state
// reached is compared with a full copy of the chart taken when it was left.

#include "model/ganttundoredo.h"

#include "model/ganttbasebars.h"
#include "model/ganttselection.h"
#include "model/pertbars.h"
#include "platform/dialogs.h"

#include "model/undotestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace vantrel;
using vantrel::test::SnapshotsAgree;
using vantrel::test::UndoDay;

namespace {

// A full copy of what undo restores, as bytes: rows in tree order with their cells, bars and
// PERT bar, the connections in order, the row lists, the view settings and the selection.
class ChartCopy {
public:
    explicit ChartCopy(const TVantrel& AControl)
    {
        for (const TGanttRow* row : AControl.Rows())
            AddRow(AControl, row);
        Number(AControl.DataController()->ConnectionsCount());
        for (const TBarConnection* link : AControl.DataController()->Connections()) {
            Guid(link->BarFromGUID());
            Guid(link->BarToGUID());
            Number(static_cast<int>(link->ConnectionType()));
            Date(link->MinDistance());
        }
        Number(AControl.VisibleRowCount());
        for (const TGanttRow* row : AControl.VisibleRows())
            Number(row->AbsoluteIndex());
        Number(AControl.TopRowIndex());
        Number(AControl.LeftColumnIndex());
        for (const TSelectionRange& range : AControl.Selection()->SelectedRanges) {
            Number(range.FFromRow);
            Number(range.FToRow);
            Number(range.FFromColumn);
            Number(range.FToColumn);
        }
    }
    const std::string& Bytes() const { return FBytes; }

private:
    void Raw(const void* AData, size_t ASize) { FBytes.append(static_cast<const char*>(AData), ASize); }
    void Number(std::int64_t AValue) { Raw(&AValue, sizeof AValue); }
    void Date(double AValue) { Raw(&AValue, sizeof AValue); }
    void Guid(const QUuid& AGuid) { Raw(&AGuid, sizeof AGuid); }
    void Text(const QString& AText)
    {
        Number(AText.size());
        Raw(AText.constData(), static_cast<size_t>(AText.size()) * sizeof(QChar));
    }
    void Bar(const TGanttBaseBar* ABar)
    {
        Number(static_cast<int>(ABar->BarType()));
        Guid(ABar->GUID());
        Date(ABar->StartDate());
        Date(ABar->GetEndDate());
    }
    void AddRow(const TVantrel& AControl, const TGanttRow* ARow)
    {
        // A row out of step with the lists or its parent shows as a different copy.
        const bool listed = AControl.AbsoluteRows().Items(ARow->AbsoluteIndex()) == ARow;
        Number(listed ? ARow->AbsoluteIndex() : -1);
        Number(ARow->Level());
        Number(ARow->ID());
        Number(ARow->Filtered() ? 1 : 0);
        Date(ARow->Order());
        for (const TGanttCell* cell : ARow->Cells())
            Text(cell->Text());
        Number(static_cast<std::int64_t>(ARow->Bars().size()));
        for (const TGanttBaseBar* bar : ARow->Bars())
            Bar(bar);
        if (const TGanttBaseBar* pert = ARow->PertBar())
            Bar(pert);
        Number(ARow->ChildCount());
        for (const TGanttRow* child : ARow->Childs()) {
            if (child->Parent() != ARow)
                Number(-2);
            AddRow(AControl, child);
        }
    }

    std::string FBytes;
};

// Phases at the top, ten work packages in each, nine tasks in each package with a task bar;
// eight of the nine tasks of a package are linked into one chain through the plan.
void BuildPlan(TVantrel& AControl, int ARows)
{
    TGanttDataController* dc = AControl.DataController();
    dc->AddColumn()->SetCaption(QStringLiteral("Vorgang"));
    TGanttRow* phase = nullptr;
    TGanttRow* package = nullptr;
    TGanttBaseBar* previous = nullptr;
    for (int i = 0; i < ARows; ++i) {
        auto* row = new TGanttRow(&AControl);
        const int inPhase = i % 101;
        if (inPhase == 0) {
            AControl.Rows().Add(row);
            phase = row;
        } else if ((inPhase - 1) % 10 == 0) {
            phase->InsertChildRow_(phase->ChildCount(), row);
            package = row;
        } else {
            package->InsertChildRow_(package->ChildCount(), row);
            const int task = (inPhase - 1) % 10 - 1;
            TGanttBaseBar* bar = row->CreateBar(btTaskBar, row, UndoDay(i % 200), UndoDay(i % 200 + 2));
            row->AttachBar(bar);
            if (task != 8) {
                if (previous)
                    dc->AppendConnection(new TBarConnection(&AControl, previous, bar, bcFinishToStart));
                previous = bar;
            }
        }
        row->SetOrder_(i * 1000.0);
        row->GetGanttCell(0)->SetText(QStringLiteral("Zeile %1").arg(i));
    }
    dc->RefreshRowIDs();
    dc->RebuildAbsoluteRows();
}

class StructuralEdits {
public:
    StructuralEdits(TVantrel& AControl, std::uint32_t ASeed) : FControl(AControl), FRandom(ASeed) {}

    int Pick(int ACount) { return ACount <= 0 ? 0 : static_cast<int>(FRandom() % static_cast<std::uint32_t>(ACount)); }
    bool Chance(int APercent) { return Pick(100) < APercent; }

    TGanttRow* AnyRow() { return FControl.GetAbsoluteGanttRow(Pick(FControl.AbsoluteRowCount())); }
    // A row near another (the selections and drags of a user stay in one screenful).
    int Near(int AIndex, int ASpread)
    {
        const int count = FControl.AbsoluteRowCount();
        return std::clamp(AIndex + Pick(2 * ASpread + 1) - ASpread, 0, std::max(0, count - 1));
    }
    TGanttBaseBar* AnyBar()
    {
        for (int tries = 0; tries < 20; ++tries) {
            TGanttRow* row = AnyRow();
            if (row && !row->Bars().empty())
                return row->Bars()[static_cast<size_t>(Pick(static_cast<int>(row->Bars().size())))];
        }
        return nullptr;
    }
    void SelectRowsNear(int AIndex, int ARuns)
    {
        TGanttSelection* selection = FControl.Selection();
        for (int r = 0; r < ARuns; ++r) {
            const TGanttRow* row = FControl.GetAbsoluteGanttRow(Near(AIndex, 30));
            if (row && row->VisibleIndex() >= 0) {
                const int first = row->VisibleIndex();
                selection->SelectRange(first, std::min(first + Pick(4), FControl.VisibleRowCount() - 1),
                                       r == 0 ? omDefaultSelect : omAddToSelection);
            }
        }
    }

    // One structural edit through the public operations; the name of the edit.
    const char* Step()
    {
        TGanttDataController* dc = FControl.DataController();
        const int count = FControl.AbsoluteRowCount();
        switch (Pick(14)) {
        case 0: dc->AddRow(); return "AddRow";
        case 1: dc->InsertRow(Pick(FControl.RowCount())); return "InsertRow";
        case 2: dc->AddChildRow(AnyRow()); return "AddChildRow";
        case 3: {
            TGanttRow* row = AnyRow();
            dc->InsertChildRow(row, Pick(row->ChildCount() + 1));
            return "InsertChildRow";
        }
        case 4:
            if (count > 20)
                dc->DeleteAbsoluteRow(Pick(count));
            return "DeleteRow";
        case 5:
            if (count > 50) {
                SelectRowsNear(Pick(count), 1 + Pick(3));
                dc->DeleteSelectedRows(Chance(30));
            }
            return "DeleteSelectedRows";
        case 6:
            SelectRowsNear(Pick(count), 1 + Pick(2));
            dc->RowsDowngrade();
            return "Indent";
        case 7:
            SelectRowsNear(Pick(count), 1 + Pick(2));
            dc->RowsUpgrade();
            return "Outdent";
        case 8: {
            const int from = Pick(count);
            dc->DragRow_(from, Chance(5) ? count : Near(from, 40));
            return "MoveRow";
        }
        case 9: {
            const TDateTime start = UndoDay(Pick(200));
            dc->AddTaskBar(start, start + 1 + Pick(3), AnyRow());
            return "AddTaskBar";
        }
        case 10:
            if (TGanttBaseBar* bar = AnyBar())
                dc->RemoveBar(bar, false);
            return "RemoveBar";
        case 11: {
            TGanttBaseBar* from = AnyBar();
            TGanttBaseBar* to = AnyBar();
            if (from && to)
                dc->AddConnection(from, to, static_cast<TBarConnectionType>(Pick(4)), Chance(50));
            return "AddConnection";
        }
        case 12:
            if (dc->ConnectionsCount() > 0)
                dc->RemoveConnection(dc->GetConnection(Pick(dc->ConnectionsCount())));
            return "RemoveConnection";
        default:
            if (Chance(20))
                dc->SortColumn(0, static_cast<TColumnSortOrder>(Pick(3)));
            return "SortColumn";
        }
    }

private:
    TVantrel& FControl;
    std::mt19937 FRandom;
};

struct ScaleRun {
    int rows;
    std::uint32_t seed;
    int steps;
};

[[maybe_unused]] void PrintTo(const ScaleRun& ARun, std::ostream* AStream)
{
    *AStream << ARun.rows << " rows, seed " << ARun.seed << ", " << ARun.steps << " steps";
}

class UndoAtScale : public ::testing::TestWithParam<ScaleRun> {};

} // namespace

TEST_P(UndoAtScale, EveryStructuralEditIsUndoneAndRedoneAsAFullCopyShowsIt)
{
    TVantrel control;
    BuildPlan(control, GetParam().rows);
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    ASSERT_EQ(stack->MaxStackSize(), 20);
    // Indents under rows with planned work are confirmed.
    const TMessageAnswerer previous = SetMessageAnswerer([](const TMessageRequest&) { return mrYes; });
    StructuralEdits edits(control, GetParam().seed);
    // The full copies of the states the undo stack leads back to, the current one last.
    std::vector<std::string> states{ChartCopy(control).Bytes()};
    for (int step = 0; step < GetParam().steps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // One undo step per edit, whatever the edit pushes.
        stack->BeginGroup();
        stack->PushUndo(QStringLiteral("Schritt"));
        const char* edit = edits.Step();
        stack->EndGroup();
        SCOPED_TRACE(edit);
        control.DataController()->RebuildSummaryBars();
        ASSERT_TRUE(SnapshotsAgree(control));
        states.push_back(ChartCopy(control).Bytes());
        if (states.size() > static_cast<size_t>(stack->MaxStackSize()) + 1)
            states.erase(states.begin());

        // Back and forth through the last steps, one at a time or several at once.
        const int back = std::min<int>(1 + (edits.Chance(25) ? edits.Pick(4) : 0), static_cast<int>(states.size()) - 1);
        if (edits.Chance(50)) {
            stack->Undo(static_cast<int>(stack->UndoStack.size()) - back);
            ASSERT_TRUE(ChartCopy(control).Bytes() == states[states.size() - 1 - static_cast<size_t>(back)])
                << "undo of " << back << " steps";
        } else {
            for (int i = 1; i <= back; ++i) {
                stack->Undo();
                ASSERT_TRUE(ChartCopy(control).Bytes() == states[states.size() - 1 - static_cast<size_t>(i)]) << "undo " << i;
            }
        }
        ASSERT_TRUE(SnapshotsAgree(control));
        for (int i = back - 1; i >= 0; --i) {
            stack->Redo();
            ASSERT_TRUE(ChartCopy(control).Bytes() == states[states.size() - 1 - static_cast<size_t>(i)]) << "redo to " << i;
        }
        ASSERT_TRUE(SnapshotsAgree(control));
    }
    SetMessageAnswerer(previous);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoAtScale,
                         ::testing::Values(ScaleRun{1000, 1, 150}, ScaleRun{1000, 62, 150}, ScaleRun{100000, 7, 10}),
                         [](const ::testing::TestParamInfo<ScaleRun>& info) {
                             return "Rows" + std::to_string(info.param.rows) + "Seed" + std::to_string(info.param.seed);
                         });
