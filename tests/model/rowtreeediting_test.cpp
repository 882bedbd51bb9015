// Reshaping the row tree: indent, outdent, grouping and moving rows under another parent, each
// with its bars and links, as one undo step that undo and redo take back and bring back exactly.

#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"

#include "common/testsupport.h"
#include "model/chartstate.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantrel;
using vantrel::test::ChartState;

namespace {

TDateTime Day(int day)
{
    return EncodeDate(2024, 1, day);
}

QString BarLetters(const TGanttRow* row)
{
    QString letters;
    for (const TGanttBaseBar* bar : row->Bars()) {
        switch (bar->BarType()) {
        case btTaskBar: letters += QLatin1Char('T'); break;
        case btSummaryBar: letters += QLatin1Char('S'); break;
        case btMileStoneBar: letters += QLatin1Char('M'); break;
        default: letters += QLatin1Char('?'); break;
        }
    }
    return letters;
}

// The tree as "name:bars[children]"; a row without a name is "_".
QString Shape(const std::vector<TGanttRow*>& rows)
{
    QStringList parts;
    for (const TGanttRow* row : rows) {
        QString part = row->GetGanttCell(0)->Text();
        if (part.isEmpty())
            part = QStringLiteral("_");
        const QString bars = BarLetters(row);
        if (!bars.isEmpty())
            part += QLatin1Char(':') + bars;
        if (row->ChildCount() > 0)
            part += QLatin1Char('[') + Shape(row->Childs()) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// A  task        (link A -> C1)
// B
// C  summary
//   C1 task
//   C2 task      (link C2 -> E)
// D
// E  task        (link E -> F)
// F  task
struct RowTree : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();

    void SetUp() override
    {
        dc->AddColumn()->SetCaption(QStringLiteral("Name"));
        TGanttRow* a = Named(dc->AddRow(), "A");
        Named(dc->AddRow(), "B");
        TGanttRow* c = Named(dc->AddRow(), "C");
        TGanttRow* c1 = Named(c->AddChild(), "C1");
        TGanttRow* c2 = Named(c->AddChild(), "C2");
        Named(dc->AddRow(), "D");
        TGanttRow* e = Named(dc->AddRow(), "E");
        TGanttRow* f = Named(dc->AddRow(), "F");
        TGanttBaseBar* barA = a->AddTaskBar(Day(2), Day(4));
        c->CreateSummaryBar(Day(8), Day(10));
        TGanttBaseBar* barC1 = c1->AddTaskBar(Day(8), Day(9));
        TGanttBaseBar* barC2 = c2->AddTaskBar(Day(9), Day(10));
        TGanttBaseBar* barE = e->AddTaskBar(Day(12), Day(13));
        TGanttBaseBar* barF = f->AddTaskBar(Day(14), Day(15));
        dc->AddConnection(barA, barC1, bcFinishToStart, false);
        dc->AddConnection(barC2, barE, bcFinishToStart, false);
        dc->AddConnection(barE, barF, bcFinishToStart, false);
        stack->Clear();
    }

    static TGanttRow* Named(TGanttRow* row, const char* name)
    {
        row->GetGanttCell(0)->SetText(QString::fromLatin1(name));
        return row;
    }

    TGanttRow* Abs(int index) const { return control.AbsoluteRows().Items(index); }
    QString Shape() const { return ::Shape(control.Rows().Vector()); }
    std::string State() const { return ChartState(control); }

    // Links whose two bars are both there.
    int LiveLinks() const
    {
        int count = 0;
        for (const TBarConnection* link : dc->Connections())
            count += link->BarFrom() && link->BarTo() ? 1 : 0;
        return count;
    }

    // Selects the rows (in ascending order), one range per run of adjacent rows, as the
    // selection itself keeps them.
    void Select(const std::vector<int>& rows)
    {
        control.Selection()->Deselect();
        for (size_t i = 0; i < rows.size();) {
            size_t end = i;
            while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
                ++end;
            control.Selection()->SelectRange(rows[i], rows[end], omAddToSelection);
            i = end + 1;
        }
    }
};

const char* const kUnchanged = "A:T B C:S[C1:T C2:T] D E:T F:T";

enum TreeOp { opIndent, opOutdent, opGroup, opChangeParent, opMoveRow };

struct TreeEdit {
    const char* name;
    TreeOp op;
    std::vector<int> selected;          // rows selected before an indent or outdent
    int first;                          // range start, or the row moved by opMoveRow
    int last;                           // range end
    int parent;                         // absolute index of the new parent; -1 for the top level
    std::vector<TModalResult> answers;  // to the confirmations, in order
    const char* shape;                  // the tree afterwards
    int liveLinks;                      // links whose bars are both there afterwards
    int questions;                      // confirmations asked
    bool oneUndoStep;                   // false: nothing changed and nothing was pushed
};

std::ostream& operator<<(std::ostream& os, const TreeEdit& edit)
{
    return os << edit.name;
}

struct TreeEdits : RowTree, ::testing::WithParamInterface<TreeEdit> {
    void Run(const TreeEdit& edit)
    {
        switch (edit.op) {
        case opIndent: dc->RowsDowngrade(); break;
        case opOutdent: dc->RowsUpgrade(); break;
        case opGroup: dc->RowsGroup(edit.first, edit.last); break;
        case opChangeParent: dc->RowsChangeParent(edit.first, edit.last, Abs(edit.parent)); break;
        case opMoveRow: dc->RowChangeParent(Abs(edit.first), Abs(edit.parent)); break;
        }
    }
};

} // namespace

TEST_P(TreeEdits, GiveTheTreeAndOneUndoStepThatUndoAndRedoReplayExactly)
{
    const TreeEdit& edit = GetParam();
    Select(edit.selected);
    const std::string before = State();
    ASSERT_EQ(Shape().toStdString(), kUnchanged);

    TScriptedMessages messages(edit.answers);
    Run(edit);
    const std::string after = State();
    EXPECT_EQ(Shape().toStdString(), edit.shape);
    EXPECT_EQ(LiveLinks(), edit.liveLinks);
    EXPECT_EQ(messages.Requests().size(), static_cast<size_t>(edit.questions));
    // Links to bars that a target gave up stay, by design, with a missing end; any other broken
    // link between the objects is a fault.
    QString broken = QString::fromStdString(after);
    broken.remove(QStringLiteral("! link ends"));
    EXPECT_FALSE(broken.contains(QLatin1Char('!'))) << after;

    if (!edit.oneUndoStep) {
        EXPECT_TRUE(stack->UndoStack.empty());
        EXPECT_EQ(after, before);
        return;
    }
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    EXPECT_EQ(stack->UndoStack.back().Caption,
              edit.op == opGroup ? _grs_rowsgroup.Text() : _grs_rowchangeparent.Text());
    stack->Undo();
    EXPECT_EQ(State(), before) << "after undo";
    EXPECT_EQ(LiveLinks(), 3);
    stack->Redo();
    EXPECT_EQ(State(), after) << "after redo";
}

INSTANTIATE_TEST_SUITE_P(
    RowTree, TreeEdits,
    ::testing::Values(
        TreeEdit{"IndentUnderARowWithoutBars", opIndent, {6}, 0, 0, 0, {}, "A:T B C:S[C1:T C2:T] D:S[E:T] F:T", 3, 0, true},
        TreeEdit{"IndentARunOfTwo", opIndent, {6, 7}, 0, 0, 0, {}, "A:T B C:S[C1:T C2:T] D:S[E:T F:T]", 3, 0, true},
        TreeEdit{"IndentUnderPlannedWorkAnsweredYes", opIndent, {1}, 0, 0, 0, {mrYes}, "A[B] C:S[C1:T C2:T] D E:T F:T", 2, 1, true},
        TreeEdit{"IndentUnderPlannedWorkAnsweredNo", opIndent, {1}, 0, 0, 0, {mrNo}, kUnchanged, 3, 1, false},
        TreeEdit{"CancelStopsEveryRun", opIndent, {1, 6}, 0, 0, 0, {mrCancel}, kUnchanged, 3, 1, false},
        TreeEdit{"NoToAllStillIndentsUnderARowWithoutBars", opIndent, {1, 6}, 0, 0, 0, {mrNoToAll},
                 "A:T B C:S[C1:T C2:T] D:S[E:T] F:T", 3, 1, true},
        TreeEdit{"YesToAllAsksOnce", opIndent, {1, 7}, 0, 0, 0, {mrYesToAll}, "A[B] C:S[C1:T C2:T] D E:S[F:T]", 0, 1, true},
        TreeEdit{"ARunAfterAnIndentedSiblingFollowsItsTarget", opIndent, {2, 5}, 0, 0, 0, {},
                 "A:T B:S[C:S[C1:T C2:T] D] E:T F:T", 3, 0, true},
        TreeEdit{"IndentAFirstChildDoesNothing", opIndent, {3}, 0, 0, 0, {}, kUnchanged, 3, 0, false},
        TreeEdit{"OutdentOneChild", opOutdent, {3}, 0, 0, 0, {}, "A:T B C:S[C2:T] C1:T D E:T F:T", 3, 0, true},
        TreeEdit{"OutdentEveryChildTakesTheSummaryBar", opOutdent, {3, 4}, 0, 0, 0, {}, "A:T B C C1:T C2:T D E:T F:T", 3, 0, true},
        TreeEdit{"OutdentUnderASelectedParentStays", opOutdent, {2, 3, 4}, 0, 0, 0, {}, kUnchanged, 3, 0, false},
        TreeEdit{"OutdentAtTheTopLevelDoesNothing", opOutdent, {0}, 0, 0, 0, {}, kUnchanged, 3, 0, false},
        TreeEdit{"GroupARange", opGroup, {}, 5, 7, 0, {}, "A:T B C:S[C1:T C2:T] _:S[D E:T F:T]", 3, 0, true},
        TreeEdit{"GroupChildRows", opGroup, {}, 3, 4, 0, {}, "A:T B C:S[_:S[C1:T C2:T]] D E:T F:T", 3, 0, true},
        TreeEdit{"MoveARangeUnderARowAbove", opChangeParent, {}, 5, 6, 0, {}, "A:TS[D E:T] B C:S[C1:T C2:T] F:T", 3, 0, true},
        TreeEdit{"MoveChildrenToTheTopLevel", opChangeParent, {}, 3, 4, -1, {}, "A:T B C C1:T C2:T D E:T F:T", 3, 0, true},
        TreeEdit{"MoveAChildUnderAShallowerRowAbove", opChangeParent, {}, 3, 3, 1, {}, "A:T B:S[C1:T] C:S[C2:T] D E:T F:T", 3, 0,
                 true},
        TreeEdit{"MoveARowWithItsSubtreeUnderARowBelow", opMoveRow, {}, 2, 0, 6, {}, "A:T B D E:TS[C:S[C1:T C2:T]] F:T", 3, 0, true},
        TreeEdit{"MoveUnderItsOwnChildIsRefused", opMoveRow, {}, 2, 0, 3, {}, kUnchanged, 3, 0, false},
        TreeEdit{"MoveUnderItselfIsRefused", opMoveRow, {}, 2, 0, 2, {}, kUnchanged, 3, 0, false},
        TreeEdit{"MoveARangeUnderARowBelowIsRefused", opChangeParent, {}, 5, 6, 7, {}, kUnchanged, 3, 0, false},
        TreeEdit{"MoveARangeUnderARowInsideItIsRefused", opChangeParent, {}, 2, 4, 3, {}, kUnchanged, 3, 0, false},
        TreeEdit{"MoveARangePastTheLastRowIsRefused", opChangeParent, {}, 5, 99, -1, {}, kUnchanged, 3, 0, false},
        TreeEdit{"GroupARangePastTheLastRowIsRefused", opGroup, {}, 5, 8, 0, {}, kUnchanged, 3, 0, false}),
    [](const ::testing::TestParamInfo<TreeEdit>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST_F(RowTree, RunsAreKeyedByTheParentAndCarryTheirTargets)
{
    // B and C run together (same parent); C1..C2 have another parent; E follows an unselected D.
    Select({1, 2, 3, 4, 6});
    TRowsGroupArr runs;
    dc->FindGroups(runs);
    const TRowsGroupArr expected = {
        {1, 2, 0, -1},  // B, C: indented under A; top-level rows are not outdented
        {3, 4, -1, -1}, // C1, C2: no previous sibling; their parent C is in a run
        {6, 6, 5, -1},  // E: under D
    };
    EXPECT_EQ(runs, expected);

    Select({3});
    dc->FindGroups(runs);
    EXPECT_EQ(runs, (TRowsGroupArr{{3, 3, -1, 2}})) << "a first child is outdented out of its parent";
    Select({});
    dc->FindGroups(runs);
    EXPECT_TRUE(runs.empty());
}

TEST_F(RowTree, IndentTargetsChainThroughEveryIndentedSibling)
{
    // C and E are separate runs, and E's previous sibling D is not selected: E goes under D.
    Select({2, 6});
    TRowsGroupArr runs;
    dc->FindGroups(runs);
    EXPECT_EQ(runs, (TRowsGroupArr{{2, 2, 1, -1}, {6, 6, 5, -1}}));
    // C, D and F in three runs over two gaps: F's sibling E is unselected, so F goes under E;
    // D's sibling C is indented, so D goes under C's target B.
    Select({2, 5, 7});
    dc->FindGroups(runs);
    EXPECT_EQ(runs, (TRowsGroupArr{{2, 2, 1, -1}, {5, 5, 1, -1}, {7, 7, 6, -1}}));
}

TEST_F(RowTree, TheConfirmationNamesTheTargetAndOffersFiveButtonsForSeveralRuns)
{
    Select({1});
    {
        TScriptedMessages messages({mrNo});
        dc->RowsDowngrade();
        ASSERT_EQ(messages.Requests().size(), 1u);
        const TMessageRequest& request = messages.Requests().front();
        EXPECT_EQ(request.Text, QStringLiteral("Durch das Eingliedern, wird die Zeile 1 in einen Sammelvorgang umgewandelt.  Diese "
                                               "Zeile beinhaltet aber bereits eine geplante Aktivität. Möchten Sie diese durch den "
                                               "Sammelvorgang ersetzen?"));
        EXPECT_EQ(request.DlgType, mtConfirmation);
        EXPECT_EQ(request.Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    }
    Select({1, 7});
    TScriptedMessages messages({mrNo, mrNo});
    dc->RowsDowngrade();
    ASSERT_EQ(messages.Requests().size(), 2u) << "No asks again for the next target with planned work";
    EXPECT_EQ(messages.Requests().back().Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}));
    EXPECT_TRUE(messages.Requests().back().Text.contains(QStringLiteral("Zeile 7 ")));
    EXPECT_EQ(Shape().toStdString(), kUnchanged);
}

TEST_F(RowTree, AFailedRunIsReportedAndTheNextRunStillIndents)
{
    // Removing A's bars fails in a host handler; the run under D goes ahead.
    control.OnBeforeBarDelete = [](TGanttBaseBar*, bool&) { throw std::runtime_error("kaputt"); };
    Select({1, 6});
    TScriptedMessages messages({mrYes});
    dc->RowsDowngrade();
    ASSERT_EQ(messages.Requests().size(), 2u);
    EXPECT_EQ(messages.Requests().back().Text, QStringLiteral("Fehler beim Eingliedern: kaputt"));
    EXPECT_EQ(Shape().toStdString(), "A:T B C:S[C1:T C2:T] D:S[E:T] F:T");
    EXPECT_EQ(stack->UndoStack.size(), 1u);
    EXPECT_FALSE(control.IsUpdateBlocked());
    EXPECT_EQ(stack->GroupIndex(), 0);
}

TEST_F(RowTree, AMovedRowKeepsItsBarsGuidsAndTheirLinks)
{
    TGanttRow* e = Abs(6);
    const QUuid guid = e->GetBar(0)->GUID();
    const TBarConnection* link = dc->GetConnection(1);
    ASSERT_EQ(link->BarToGUID(), guid);
    dc->RowChangeParent(e, Abs(5));
    TGanttRow* moved = Abs(6);
    ASSERT_EQ(moved->Parent(), Abs(5));
    EXPECT_EQ(moved->GetBar(0)->GUID(), guid);
    EXPECT_EQ(dc->GetConnection(1)->BarTo(), moved->GetBar(0));
    EXPECT_EQ(control.GetBarByGUID(guid), moved->GetBar(0));
    EXPECT_EQ(moved->Level(), 1);
    EXPECT_EQ(moved->HierarchicalNumber(), QStringLiteral("4.1"));
}

TEST_F(RowTree, TheNewParentsSummaryBarSpansTheMovedRowsBars)
{
    TGanttRow* b = Abs(1);
    dc->RowsChangeParent(3, 3, b); // C1 (task 8..9) under B
    const TGanttSummaryBar* summary = b->GetSummaryBar();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->StartDate(), Day(8));
    EXPECT_EQ(summary->GetEndDate(), Day(9));
    // A parent that has one keeps it: C2 joins without a new summary bar.
    dc->RowsChangeParent(4, 4, b);
    EXPECT_EQ(b->BarCount(TGanttBarTypeSet{btSummaryBar}), 1);
    EXPECT_EQ(b->GetSummaryBar(), summary);
}

TEST_F(RowTree, ClearRowRemovesBarsAndTextAsOneUndoStep)
{
    TGanttRow* e = Abs(6);
    const std::string before = State();
    dc->ClearRow(e);
    EXPECT_EQ(e->BarCount(), 0);
    EXPECT_TRUE(e->GetGanttCell(0)->Text().isEmpty());
    EXPECT_EQ(dc->ConnectionsCount(), 1) << "the links of its bar go with it";
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    EXPECT_EQ(stack->UndoStack.back().Caption, QStringLiteral("Inhalt löschen"));
    stack->Undo();
    EXPECT_EQ(State(), before);
    dc->ClearRow(nullptr);
    EXPECT_EQ(stack->UndoStack.size(), 0u);
}

TEST_F(RowTree, IndentAndOutdentAfterEachOtherAreTwoUndoSteps)
{
    Select({6});
    const std::string start = State();
    dc->RowsDowngrade();
    const std::string indented = State();
    dc->RowsUpgrade();
    EXPECT_EQ(Shape().toStdString(), "A:T B C:S[C1:T C2:T] D E:T F:T");
    ASSERT_EQ(stack->UndoStack.size(), 2u);
    stack->Undo();
    EXPECT_EQ(State(), indented);
    stack->Undo();
    EXPECT_EQ(State(), start);
}

TEST_F(RowTree, OutdentedRowsStaySelected)
{
    Select({3, 4});
    dc->RowsUpgrade();
    // C1 and C2 now sit after C at absolute 3 and 4 as before; C is at 2.
    EXPECT_TRUE(control.Selection()->Selected(Abs(3)));
    EXPECT_TRUE(control.Selection()->Selected(Abs(4)));
    EXPECT_FALSE(control.Selection()->Selected(Abs(2)));
    EXPECT_EQ(Abs(3)->GetGanttCell(0)->Text(), QStringLiteral("C1"));
}

TEST_F(RowTree, RowChangeParentIsOneUndoStepOfItsOwn)
{
    ASSERT_TRUE(dc->RowChangeParent(Abs(7), Abs(1)));
    ASSERT_EQ(stack->UndoStack.size(), 1u);
    EXPECT_EQ(stack->UndoStack.back().Caption, QStringLiteral("Hierarchie ändern"));
    EXPECT_FALSE(dc->RowChangeParent(nullptr, Abs(1)));
    EXPECT_EQ(stack->UndoStack.size(), 1u);
}

TEST_F(RowTree, AHostBulkEditKeepsItsUpdateBlock)
{
    const bool previous = control.BlockUpdate();
    Select({6});
    dc->RowsDowngrade();
    EXPECT_TRUE(control.IsUpdateBlocked());
    Select({6});
    dc->RowsUpgrade();
    EXPECT_TRUE(control.IsUpdateBlocked());
    control.EndBlockUpdate(previous);
}

TEST_F(RowTree, OnlyAnAppendedRowGivesItsNewParentASummaryBar)
{
    // X[X1[X1a] X2]: outdenting X1a puts it before X2 (inserted), so the move gives X no summary
    // bar; the roll-up at the end of the row-list rebuild spans X over X1a all the same (the
    // move's own summary bar would fire the bar-add events, the roll-up's fires none).
    TGanttRow* x = Named(dc->AddRow(), "X");
    TGanttRow* x1 = Named(x->AddChild(), "X1");
    Named(x1->AddChild(), "X1a")->AddTaskBar(Day(20), Day(22));
    Named(x->AddChild(), "X2");
    Select({10});
    int summaryAdds = 0;
    control.OnAfterBarAdd = [&](TGanttBaseBar* bar) { summaryAdds += bar->BarType() == btSummaryBar ? 1 : 0; };
    dc->RowsUpgrade();
    control.OnAfterBarAdd = nullptr;
    EXPECT_EQ(::Shape(x->Childs()).toStdString(), "X1 X1a:T X2");
    EXPECT_EQ(summaryAdds, 0);
    ASSERT_NE(x->GetSummaryBar(), nullptr);
    EXPECT_EQ(x->GetSummaryBar()->StartDate(), Day(20));
    EXPECT_EQ(x->GetSummaryBar()->GetEndDate(), Day(22));

    // Y[Y1[Y1a]]: without a later sibling Y1a is appended, and Y takes its span.
    TGanttRow* y = Named(dc->AddRow(), "Y");
    Named(Named(y->AddChild(), "Y1")->AddChild(), "Y1a")->AddTaskBar(Day(20), Day(22));
    Select({14});
    dc->RowsUpgrade();
    EXPECT_EQ(::Shape({y}).toStdString(), "Y:S[Y1 Y1a:T]");
    ASSERT_NE(y->GetSummaryBar(), nullptr);
    EXPECT_EQ(y->GetSummaryBar()->StartDate(), Day(20));
    EXPECT_EQ(y->GetSummaryBar()->GetEndDate(), Day(22));
}
