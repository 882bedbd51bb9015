// Undo snapshots that share what did not change: every kind of edit is undone and redone to the
// exact whole-chart state, consecutive snapshots share every row, column and connection an
// edit did not touch, and a restore leaves the objects it does not need to change in place.

#include "model/ganttundoredo.h"

#include "model/ganttbasebars.h"
#include "model/ganttselection.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "model/chartstate.h"
#include "model/undotestsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;
using vantrel::test::ChartState;
using vantrel::test::SnapshotsAgree;
using vantrel::test::UndoDay;

namespace {

// Every member is public because the lambdas in Edits reach into the fixture from outside. The
// control is declared first, since the two pointers after it are initialised from it in
// declaration order.
struct SharedUndo : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();

    void SetUp() override { vantrel::test::BuildUndoChart(control); }
    std::string State() const { return ChartState(control); }
    // Rows, bars and links by position, wrapped around, so that edits in a row of edits still
    // find something to work on after earlier ones removed rows.
    TGanttRow* Row(int absoluteIndex) const
    {
        // In a chart of five rows Row(13) gives row 3. An empty chart gives null, and the edits
        // dereference the result unchecked, so edits that use it need at least one row left.
        const int count = control.AbsoluteRowCount();
        return count ? control.GetAbsoluteGanttRow(absoluteIndex % count) : nullptr;
    }
    TGanttRow* Top(int index) const
    {
        const int count = control.RowCount();
        return count ? control.GetGanttRow(index % count) : nullptr;
    }
    // Starts at the given row and goes once around the chart until a row holds a task bar, so two
    // different indexes can yield the same bar. Bars of other kinds are passed over. With no task
    // bar anywhere, or no rows at all, the result is null; in the second case the loop never runs
    // and Row's null is never dereferenced.
    TGanttBaseBar* Bar(int absoluteIndex) const
    {
        const int count = control.AbsoluteRowCount();
        for (int i = 0; i < count; ++i) {
            const TGanttRow* row = Row(absoluteIndex + i);
            for (TGanttBaseBar* bar : row->Bars()) {
                if (bar->BarType() == btTaskBar)
                    return bar;
            }
        }
        return nullptr;
    }

    void Move(TGanttRow* ARow, TGanttRow* ANewParent, int APosition)
    {
        vantrel::test::MoveRow(control, ARow, ANewParent, APosition);
    }
};

// The name serves as test name, undo caption and failure text, so it has to be unique and may hold
// only characters that GoogleTest accepts in a name. The fixture is passed in rather than
// captured, because two tests run the same table on different charts.
struct Edit {
    const char* name;
    std::function<void(SharedUndo&)> run;
};

// Every edit needs the chart of the fixture or one that still has rows, bars, links and columns.
const Edit Edits[] = {
    {"CellText", [](SharedUndo& t) { t.Row(1)->GetGanttCell(0)->SetText(QStringLiteral("neu")); }},
    {"CellValue", [](SharedUndo& t) { t.Row(2)->GetGanttCell(2)->SetValue(TVariant(42)); }},
    {"CellFontChangedInPlace", [](SharedUndo& t) { t.Row(3)->GetGanttCell(1)->Font().SetColor(clRed); }},
    {"CellTagAfterChanging",
     [](SharedUndo& t) {
         // Tag is assigned directly and not through a setter, so the edit announces itself with
         // Changing() first, while the cell still holds its old value.
         TGanttCell* cell = t.Row(3)->GetGanttCell(1);
         cell->Changing();
         cell->Tag = 7;
     }},
    {"RowOwnValues",
     [](SharedUndo& t) {
         t.Row(1)->SetNote(QStringLiteral("Notiz"));
         t.Row(1)->SetHeight(40);
         t.Row(5)->SetColor(clYellow);
     }},
    {"BarDates", [](SharedUndo& t) { t.dc->AssignStartDate(t.Bar(1)->Row(), UndoDay(9), true); }},
    {"BarLook",
     [](SharedUndo& t) {
         TGanttBaseBar* bar = t.Bar(1);
         bar->SetColor(clLime);
         bar->SetLocked(true);
         bar->TextSettings()->SetTextLeft(QStringLiteral("links"));
     }},
    {"AddBar", [](SharedUndo& t) { t.Row(4)->AddTaskBar(UndoDay(20), UndoDay(22)); }},
    {"RemoveBarWithItsLinks", [](SharedUndo& t) { t.dc->RemoveBar(t.Bar(2), false); }},
    {"AddPertBar", [](SharedUndo& t) { t.Row(6)->CreatePertBar(); }},
    {"IndentRow", [](SharedUndo& t) { t.Move(t.Top(2), t.Top(1), 3); }},
    {"OutdentRow", [](SharedUndo& t) { t.Move(t.Row(2), nullptr, 1); }},
    {"MoveSubtreeDeep", [](SharedUndo& t) { t.Move(t.Row(2), t.Row(13), 0); }},
    {"MoveByCopyAndDelete",
     [](SharedUndo& t) {
         // The source has to outlive Assign, which reads it, so it is deleted only after its copy
         // has joined the new parent. For a moment the chart holds both.
         TGanttRow* source = t.Row(2);
         auto* copy = new TGanttRow(&t.control);
         copy->Assign(source);
         t.Top(3)->InsertChildRow_(0, copy);
         t.dc->DeleteRow(source);
     }},
    {"IndentRunUnderPreviousSibling",
     [](SharedUndo& t) {
         // RowsDowngrade is given no row and works on the selection, which is addressed by visible
         // index. The row is therefore selected first, by its visible rather than its absolute
         // position.
         t.control.Selection()->SelectRow(t.Top(2)->VisibleIndex());
         t.dc->RowsDowngrade();
     }},
    {"OutdentRun",
     [](SharedUndo& t) {
         t.control.Selection()->SelectRow(t.Row(2)->VisibleIndex());
         t.dc->RowsUpgrade();
     }},
    {"ChangeParentOfARange", [](SharedUndo& t) { t.dc->RowsChangeParent(6, 9, t.Top(0)); }},
    {"GroupARange", [](SharedUndo& t) { t.dc->RowsGroup(1, 3); }},
    {"ClearRow", [](SharedUndo& t) { t.dc->ClearRow(t.Bar(1)->Row()); }},
    {"DeleteTopRow", [](SharedUndo& t) { t.dc->DeleteRow(1); }},
    {"DeleteChildRow", [](SharedUndo& t) { t.dc->DeleteChildRow(t.Top(0), 1); }},
    {"InsertRow", [](SharedUndo& t) { t.dc->InsertRow(1); }},
    {"AddChildRow", [](SharedUndo& t) { t.Row(3)->AddChild(); }},
    {"AddColumn", [](SharedUndo& t) { t.dc->AddColumn(etSpinEdit); }},
    {"InsertColumn", [](SharedUndo& t) { t.dc->InsertColumn(1); }},
    {"MoveColumn", [](SharedUndo& t) { t.dc->MoveColumn(0, 2); }},
    {"ColumnLook",
     [](SharedUndo& t) {
         t.control.Columns()->Items(1)->SetCaption(QStringLiteral("Anders"));
         t.control.Columns()->Items(1)->SetWidth(77);
     }},
    {"FixColumn", [](SharedUndo& t) { t.control.Columns()->Items(1)->SetFixedTillHere(true); }},
    {"Sort", [](SharedUndo& t) { t.dc->SortColumn(0, csDesc); }},
    {"Filter",
     [](SharedUndo& t) {
         t.Row(5)->SetFiltered(true);
         t.dc->RebuildAbsoluteRows();
     }},
    {"Collapse", [](SharedUndo& t) { t.Top(0)->Collapse(); }},
    {"AddLink", [](SharedUndo& t) { t.dc->AddConnection(t.Bar(1), t.Bar(7), bcStartToStart, false); }},
    {"RemoveLink", [](SharedUndo& t) { t.dc->RemoveConnection(t.dc->GetConnection(0)); }},
    {"LinkValues",
     [](SharedUndo& t) {
         // With no link left the index would be -1, so this edit has to stand where at least one
         // connection remains.
         TBarConnection* link = t.dc->GetConnection(t.dc->ConnectionsCount() - 1);
         link->SetMinDistance(2);
         link->SetConnectionType(bcFinishToFinish);
     }},
    {"DragAdopted",
     [](SharedUndo& t) {
         // Plays a whole drag without the mouse: working bars are made for every row, one is
         // shifted by a day, and the rows adopt them. Both ends move by one day, so the bar keeps
         // its length. Adopting comes before releasing, because the release gives up the bars that
         // carry the new dates.
         for (TGanttRow* row : t.control.AbsoluteRows())
             row->CreateOpBars();
         TGanttBaseBar* op = t.Bar(1)->Row()->OpBars()[0];
         op->SetStartDate(op->StartDate() + 1);
         op->SetEndDate(op->GetEndDate() + 1);
         for (TGanttRow* row : t.control.AbsoluteRows()) {
             row->AdoptOpBars();
             row->ReleaseOpBars();
             row->ReleasePertOpBar();
         }
     }},
    // Last, since they leave little to work on.
    {"DeleteChilds", [](SharedUndo& t) { t.dc->DeleteChilds(t.Top(2)); }},
    {"DeleteColumn", [](SharedUndo& t) { t.dc->DeleteColumn(1); }},
    {"SetRowCount", [](SharedUndo& t) { t.dc->SetRowCount(2); }},
    {"ClearChart", [](SharedUndo& t) { t.dc->Clear(); }},
    {"ClearColumns", [](SharedUndo& t) { t.dc->ClearColumns(); }},
};

// Failure messages name the edit.
[[maybe_unused]] void PrintTo(const Edit& AEdit, std::ostream* AStream)
{
    *AStream << AEdit.name;
}

// Each entry of Edits becomes a test with a freshly built chart, so a failure here points to the
// edit alone and not to what ran before it.
class EveryEdit : public SharedUndo, public ::testing::WithParamInterface<Edit> {};

} // namespace

TEST_P(EveryEdit, IsUndoneAndRedoneToTheExactChart)
{
    const std::string before = State();
    // One undo step whatever the edit pushes itself.
    stack->BeginGroup();
    // Some edits push nothing themselves, so the snapshot is taken here, before the edit runs.
    // Pushes made by the edit fall into the same group and add no further entry, which the size
    // check below relies on.
    stack->PushUndo(QStringLiteral("Bearbeiten"));
    GetParam().run(*this);
    stack->EndGroup();
    // The summary bars follow the edit, as the next paint makes them.
    dc->RebuildSummaryBars();
    const std::string after = State();
    // Without this check an edit without effect would pass even if undo did nothing at all.
    ASSERT_NE(before, after) << "the edit changed nothing";
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    EXPECT_TRUE(SnapshotsAgree(control));

    stack->Undo();
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(SnapshotsAgree(control));
    stack->Redo();
    EXPECT_EQ(State(), after);
    EXPECT_TRUE(SnapshotsAgree(control));
    // This undo restores the entry that Redo pushed, not the one pushed by the test, so it also
    // proves the snapshots taken during a redo.
    stack->Undo();
    EXPECT_EQ(State(), before) << "a second undo after the redo";
    EXPECT_TRUE(SnapshotsAgree(control));
}

// The generator replaces the running number by the name of the edit, so a single case can be run
// as Undo/EveryEdit.IsUndoneAndRedoneToTheExactChart/CellText.
INSTANTIATE_TEST_SUITE_P(Undo, EveryEdit, ::testing::ValuesIn(Edits),
                         [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST_F(SharedUndo, EditsInARowAreUndoneOneByOneAndRedoneAgain)
{
    // The table is longer than the default limit of twenty entries. Without more room the oldest
    // snapshots would be dropped and the first states could no longer be reached.
    stack->SetMaxStackSize(100);
    // Holds one state more than there are edits: index 0 is the untouched chart and index k the
    // chart after the k-th edit.
    std::vector<std::string> states{State()};
    for (const Edit& edit : Edits) {
        stack->BeginGroup();
        stack->PushUndo(QString::fromLatin1(edit.name));
        edit.run(*this);
        stack->EndGroup();
        dc->RebuildSummaryBars();
        states.push_back(State());
        ASSERT_TRUE(SnapshotsAgree(control)) << edit.name;
    }
    const int steps = static_cast<int>(stack->UndoStack.size());
    ASSERT_EQ(steps, static_cast<int>(std::size(Edits)));
    for (int i = 0; i < steps; ++i) {
        stack->Undo();
        // With 40 edits there are 41 states. Undo 0 takes back the last edit and must give state
        // 39, and undo 39 must give state 0.
        ASSERT_EQ(State(), states[states.size() - 2 - static_cast<size_t>(i)]) << "undo " << i;
    }
    // Counts down, so the first redo carries the highest number: with 40 edits i = 39 expects
    // state 1, and i = 0 expects state 40, the chart after the last edit.
    for (int i = steps - 1; i >= 0; --i) {
        stack->Redo();
        ASSERT_EQ(State(), states[states.size() - 1 - static_cast<size_t>(i)]) << "redo " << i;
    }
    EXPECT_TRUE(SnapshotsAgree(control));
}

TEST_F(SharedUndo, ACellEditKeepsOnlyTheRowItChanged)
{
    // The two pushes enclose the edit. SetText adds no entry of its own, so entry 0 shows the
    // chart before it and entry 1 the chart after it.
    stack->PushUndo(QStringLiteral("1"));
    Row(5)->GetGanttCell(0)->SetText(QStringLiteral("neu"));
    stack->PushUndo(QStringLiteral("2"));
    const TUndoChartImage& first = *stack->UndoStack[0].Chart;
    const TUndoChartImage& second = *stack->UndoStack[1].Chart;
    int rows = 0;
    // Diff calls back once for each key whose value differs between the two images, so counting
    // the calls gives the number of rows the second snapshot does not share.
    TUndoKeyMap<TUndoRowState>::Diff(first.Rows, second.Rows, [&](TUndoKey, TUndoRowState*, TUndoRowState*) { ++rows; });
    int lists = 0;
    TUndoKeyMap<TUndoKeyList>::Diff(first.Childs, second.Childs, [&](TUndoKey, TUndoKeyList*, TUndoKeyList*) { ++lists; });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(first.Top, second.Top);
    EXPECT_EQ(first.Cols, second.Cols);
    int connections = 0;
    TUndoKeyMap<TUndoConnectionState>::Diff(first.Connections, second.Connections,
                                            [&](TUndoKey, TUndoConnectionState*, TUndoConnectionState*) { ++connections; });
    EXPECT_EQ(connections, 0);
    // The first snapshot still shows the text the row had, the second the new one.
    EXPECT_EQ(stack->UndoStack[0].Rows()[1]->GetGanttCell(0)->Text(), QStringLiteral("Gruppe 1"));
    // Rows() lists only the top level while Row(5) counts every row. Both mean the same row here,
    // since the first top row has four rows beneath it: 0 to 4, then 5.
    EXPECT_EQ(stack->UndoStack[1].Rows()[1]->GetGanttCell(0)->Text(), QStringLiteral("neu"));
}

TEST_F(SharedUndo, AStructuralEditKeepsTheNewRowAndTheListItJoined)
{
    // AddChild pushes the state before it, so only the state after it has to be pushed by hand.
    // That makes the two entries asserted below.
    Row(4)->AddChild();
    stack->PushUndo(QStringLiteral("2"));
    ASSERT_EQ(stack->UndoStack.size(), 2u);
    const TUndoChartImage& first = *stack->UndoStack[0].Chart;
    const TUndoChartImage& second = *stack->UndoStack[1].Chart;
    int rows = 0;
    TUndoKeyMap<TUndoRowState>::Diff(first.Rows, second.Rows, [&](TUndoKey, TUndoRowState* a, TUndoRowState* b) {
        ++rows;
        // Null on the left means that the key is absent from the first image. The parent is not
        // reported, because its children are kept in a list apart from its own row state.
        EXPECT_EQ(a, nullptr) << "only the new row differs";
        EXPECT_NE(b, nullptr);
    });
    int lists = 0;
    TUndoKeyMap<TUndoKeyList>::Diff(first.Childs, second.Childs, [&](TUndoKey, TUndoKeyList*, TUndoKeyList*) { ++lists; });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(lists, 1);
    // The new row joined the child list of row 4, so the top list has no reason to differ.
    EXPECT_EQ(first.Top, second.Top);
}

TEST_F(SharedUndo, ADragThatMovesNothingChangesNoRow)
{
    stack->PushUndo(QStringLiteral("1"));
    // The same steps as a real drag, but no date is touched in between. Adopting equal values must
    // not count as a change, or every row of the chart would be stored anew after such a drag.
    for (TGanttRow* row : control.AbsoluteRows())
        row->CreateOpBars();
    for (TGanttRow* row : control.AbsoluteRows()) {
        row->AdoptOpBars();
        row->ReleaseOpBars();
        row->ReleasePertOpBar();
    }
    stack->PushUndo(QStringLiteral("2"));
    int rows = 0;
    TUndoKeyMap<TUndoRowState>::Diff(stack->UndoStack[0].Chart->Rows, stack->UndoStack[1].Chart->Rows,
                                     [&](TUndoKey, TUndoRowState*, TUndoRowState*) { ++rows; });
    EXPECT_EQ(rows, 0);
}

TEST_F(SharedUndo, ARestoreLeavesTheRowsItNeedNotChangeInPlace)
{
    // Addresses are noted before the edit and later only compared, never followed, so a row that
    // was replaced shows up as a failed comparison. The list includes row 5, so even the row whose
    // text is restored must keep its object.
    std::vector<TGanttRow*> rows(control.AbsoluteRows().begin(), control.AbsoluteRows().end());
    TGanttBaseBar* bar = Row(7)->GetBar(0);
    TBarConnection* link = dc->GetConnection(0);
    stack->PushUndo(QStringLiteral("Text"));
    Row(5)->GetGanttCell(0)->SetText(QStringLiteral("neu"));
    stack->Undo();
    stack->Redo();
    stack->Undo();
    EXPECT_EQ(std::vector<TGanttRow*>(control.AbsoluteRows().begin(), control.AbsoluteRows().end()), rows);
    EXPECT_EQ(Row(7)->GetBar(0), bar) << "bars of rows whose bars did not change stay";
    EXPECT_EQ(dc->GetConnection(0), link);
}

TEST_F(SharedUndo, ASnapshotKeepsTheRowAsItWasWhateverChangesItLater)
{
    stack->PushUndo(QStringLiteral("1"));
    TGanttRow* row = Row(1);
    const TUndoRedoStackEntry& entry = stack->UndoStack.back();
    // Changes through every path: own values, a cell font in place, bar text settings, bars
    // removed, the row freed at last.
    row->SetNote(QStringLiteral("später"));
    row->GetGanttCell(0)->Font().SetHeight(30);
    row->GetBar(0)->TextSettings()->Font()->SetColor(clRed);
    dc->RemoveBar(row->GetBar(0), true);
    dc->DeleteChildRow(control.GetGanttRow(0), 0);
    // The copies are made only now, after the live row has been deleted, so they can come from
    // nothing but the snapshot. They have to be kept in a variable, since the child examined below
    // belongs to the first of them.
    const auto copies = entry.Rows();
    const TGanttRow* copy = copies[0]->GetChild(0);
    EXPECT_EQ(copy->Note(), QString());
    EXPECT_NE(copy->GetGanttCell(0)->Font().Height(), 30);
    ASSERT_EQ(copy->BarCount(), 1);
    EXPECT_NE(copy->GetBar(0)->TextSettings()->Font()->Color(), clRed);
    EXPECT_EQ(copy->Vantrel(), nullptr);
}

TEST_F(SharedUndo, ClearingTheStacksStopsFollowingTheChart)
{
    stack->PushUndo(QStringLiteral("1"));
    ASSERT_TRUE(stack->Tracker().Tracking());
    stack->Clear();
    EXPECT_FALSE(stack->Tracker().Tracking()) << "no entry needs the chart's past";
    // This change happens while nobody follows the chart. The next push must still pick it up, so
    // the later undo has to return to "frei" and not to the empty note.
    Row(1)->SetNote(QStringLiteral("frei"));
    stack->PushUndo(QStringLiteral("2"));
    EXPECT_TRUE(SnapshotsAgree(control));
    const std::string after = State();
    Row(1)->SetNote(QStringLiteral("wieder"));
    stack->Undo();
    EXPECT_EQ(State(), after);
}

TEST_F(SharedUndo, AHandlerChangingTheChartWhileItIsRestoredKeepsItWhole)
{
    const std::string before = State();
    stack->PushUndo(QStringLiteral("1"));
    Row(5)->GetGanttCell(0)->SetText(QStringLiteral("neu"));
    // Installed after the push and the edit, so it acts during the restore. It changes row 6,
    // which the undone edit never touched: a restore that put back only row 5 would leave the
    // handler's note behind.
    control.OnDataModified = [&](TObject*, const QString&) { Row(6)->SetNote(QStringLiteral("Handler")); };
    stack->Undo();
    control.OnDataModified = nullptr;
    EXPECT_EQ(State(), before) << "the restore puts back what the handler changed too";
    EXPECT_TRUE(SnapshotsAgree(control));
}

// A chart of many top-level rows, each with a task bar, every neighbouring pair linked.
class WideChart : public ::testing::Test {
protected:
    // Large enough for the top list to fill several chunks; in a short list the count of unshared
    // chunks would prove little. The edits use positions up to 2000, which have to stay below it.
    static constexpr int kTopRows = 3000;
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();

    void SetUp() override
    {
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        TGanttBaseBar* previous = nullptr;
        for (int i = 0; i < kTopRows; ++i) {
            // Rows and links are put straight into their lists, so the row IDs and the absolute
            // list are brought up to date once after the loop.
            auto* row = new TGanttRow(&control);
            control.Rows().Add(row);
            TGanttBaseBar* bar = row->CreateBar(btTaskBar, row, UndoDay(i % 50), UndoDay(i % 50 + 1));
            row->AttachBar(bar);
            // The first row has no predecessor, which leaves 2999 links for 3000 rows. Each inner
            // row is the end of one link and the start of the next.
            if (previous)
                dc->AppendConnection(new TBarConnection(&control, previous, bar, bcFinishToStart));
            previous = bar;
        }
        dc->RefreshRowIDs();
        dc->RebuildAbsoluteRows();
        // Emptying the stacks first makes the entry pushed next the front one, which Before()
        // depends on.
        stack->Clear();
        stack->PushUndo(QStringLiteral("1"));
    }
    // The first entry shows the chart before the edit, the last one after it (an edit that
    // pushes its own snapshot adds one between them that shows the chart before it too).
    const TUndoChartImage& Before() const { return *stack->UndoStack.front().Chart; }
    const TUndoChartImage& After() const { return *stack->UndoStack.back().Chart; }
    int DifferingConnections() const
    {
        int count = 0;
        TUndoKeyMap<TUndoConnectionState>::Diff(Before().Connections, After().Connections,
                                                [&](TUndoKey, TUndoConnectionState*, TUndoConnectionState*) { ++count; });
        return count;
    }
};

// The two numbers are exact costs. Deleting an inner row, for example, changes one chunk of the
// top list and takes away two links, the one arriving at the row and the one leaving it.
struct WideEdit {
    const char* name;
    std::function<void(TVantrel&)> edit;
    // Chunks of the top list and connections that the second snapshot does not share.
    size_t topChunks;
    int connections;
};

class WideChartEdits : public WideChart, public ::testing::WithParamInterface<WideEdit> {};

TEST_P(WideChartEdits, KeepOnlyThePartsOfTheListsTheyChanged)
{
    const std::string before = ChartState(control);
    GetParam().edit(control);
    stack->PushUndo(QStringLiteral("2"));
    ASSERT_GE(stack->UndoStack.size(), 2u);
    const TUndoKeySeq& first = Before().Top;
    const TUndoKeySeq& second = After().Top;
    // Counts only chunks of the later list. A chunk that was replaced therefore counts once, and
    // one that merely disappeared would not count.
    EXPECT_EQ(second.ChunkCount() - second.ChunksSharedWith(first), GetParam().topChunks);
    EXPECT_EQ(DifferingConnections(), GetParam().connections);
    EXPECT_TRUE(SnapshotsAgree(control));
    const std::string after = ChartState(control);
    // Index 0 undoes until the stack is empty, so it does not matter whether the edit pushed a
    // snapshot of its own between the two taken here.
    stack->Undo(0);
    EXPECT_EQ(ChartState(control), before);
    stack->Redo(0);
    EXPECT_EQ(ChartState(control), after);
    EXPECT_TRUE(SnapshotsAgree(control));
}

INSTANTIATE_TEST_SUITE_P(
    Undo, WideChartEdits,
    ::testing::Values(
        WideEdit{"AddRowAtTheEnd", [](TVantrel& c) { c.DataController()->AddRow(); }, 1, 0},
        WideEdit{"InsertRowInTheMiddle", [](TVantrel& c) { c.DataController()->InsertRow(1500); }, 1, 0},
        WideEdit{"DeleteRowInTheMiddle", [](TVantrel& c) { c.DataController()->DeleteRow(1500); }, 1, 2},
        WideEdit{"AddConnection",
                 [](TVantrel& c) {
                     // The two rows lie far apart, yet the top list must stay wholly shared, since
                     // a link is stored apart from the rows it joins.
                     c.DataController()->AddConnection(c.GetGanttRow(10)->GetBar(0), c.GetGanttRow(2000)->GetBar(0),
                                                       bcStartToStart, false);
                 },
                 0, 1},
        WideEdit{"RemoveConnectionInTheMiddle",
                 [](TVantrel& c) { c.DataController()->RemoveConnection(c.DataController()->GetConnection(1500)); }, 0, 1}),
    [](const ::testing::TestParamInfo<WideEdit>& info) { return std::string(info.param.name); });
