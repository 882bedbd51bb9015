/*
 * Checks how the data controller changes the row tree of a real control: adding, inserting,
 * deleting, numbering, hiding and clearing rows, and removing an operation bar. Each test builds a
 * small tree through the controller or the rows, performs one kind of change and compares the
 * control's top-level, absolute and visible lists with the expected rows. Recorders on the
 * control's events show what is reported, and are attached late where building the tree should not
 * count. Flags set directly on rows are followed by RebuildAbsoluteRows before the visible list is
 * read.
 */
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttbasebars.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttsummarybar.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

struct ControllerFixture : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();

    // Returned as row pointers in display order, so a comparison checks identity and sequence
    // together.
    std::vector<TGanttRow*> Visible() const { return control.VisibleRows().Vector(); }
};

} // namespace

// Order values grow in steps of 1000, while ID is the place among the siblings counted from 1.
// After events_silence a third row is added, yet both counters stay at 2.
TEST_F(ControllerFixture, AddRowAppendsToEveryListAndReports)
{
    test::EventRecorder<TGanttRow*> added;
    test::EventRecorder<TObject*, QString> modified;
    control.OnRowAdd = added.Callback();
    control.OnDataModified = modified.Callback();
    TGanttRow* first = dc->AddRow();
    TGanttRow* second = dc->AddRow();
    EXPECT_EQ(second->AbsoluteIndex(), 1);
    EXPECT_EQ(second->VisibleIndex(), 1);
    EXPECT_EQ(first->Order(), 1000.0);
    EXPECT_EQ(second->Order(), 2000.0);
    EXPECT_EQ(second->ID(), 2);
    EXPECT_EQ(added.Count(), 2u);
    ASSERT_EQ(modified.Count(), 2u);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Vorgang hinzufügen"));
    dc->events_silence();
    dc->AddRow();
    EXPECT_EQ(added.Count(), 2u) << "silenced";
    EXPECT_EQ(modified.Count(), 2u);
}

// The index is limited to the existing rows and the new row goes before the one found there. With
// three rows 5 becomes 2, so the row lands before r3 and not at the end; appending needs AddRow.
// -4 becomes 0. The new row's order value must fall strictly between its neighbours' values.
TEST_F(ControllerFixture, InsertRowClampsItsIndexBeforeTheLastRow)
{
    TGanttRow* r1 = dc->AddRow();
    TGanttRow* r2 = dc->AddRow();
    TGanttRow* r3 = dc->AddRow();
    TGanttRow* inserted = dc->InsertRow(5);
    EXPECT_EQ(control.Rows().Vector(), (std::vector<TGanttRow*>{r1, r2, inserted, r3}));
    TGanttRow* front = dc->InsertRow(-4);
    EXPECT_EQ(control.GetGanttRow(0), front);
    EXPECT_LT(front->Order(), r1->Order());
    EXPECT_GT(inserted->Order(), r2->Order());
    EXPECT_LT(inserted->Order(), r3->Order());
}

// With no row to insert before, the row is appended. The second insert then finds one row, and -2
// is limited to 0.
TEST_F(ControllerFixture, InsertRowIntoAnEmptyTableAppends)
{
    TGanttRow* row = dc->InsertRow(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(control.GetRowCount(), 1);
    EXPECT_EQ(dc->InsertAbsoluteRow(-2)->AbsoluteIndex(), 0);
}

// Unlike InsertRow, a position past the end appends: 99 puts the child behind c1. -3 puts it in
// front, and the siblings are renumbered 1 to 3 in their new order.
TEST_F(ControllerFixture, InsertChildRowClampsThePosition)
{
    TGanttRow* parent = dc->AddRow();
    TGanttRow* c1 = parent->AddChild();
    TGanttRow* last = parent->InsertChild(99);
    TGanttRow* first = parent->InsertChild(-3);
    EXPECT_EQ(parent->Childs(), (std::vector<TGanttRow*>{first, c1, last}));
    EXPECT_EQ(first->ID(), 1);
    EXPECT_EQ(c1->ID(), 2);
    EXPECT_EQ(last->ID(), 3);
    EXPECT_EQ(first->Level(), 1);
}

// The absolute index picks a row anywhere in the tree, and the new row takes that row's parent and
// place. Here c2 has index 2, so the new row becomes a child between c1 and c2; index 0 is a
// top-level row, so its new sibling has no parent.
TEST_F(ControllerFixture, InsertAbsoluteRowInsertsASibling)
{
    TGanttRow* parent = dc->AddRow();
    TGanttRow* c1 = parent->AddChild();
    TGanttRow* c2 = parent->AddChild();
    TGanttRow* row = dc->InsertAbsoluteRow(c2->AbsoluteIndex());
    EXPECT_EQ(row->Parent(), parent);
    EXPECT_EQ(parent->Childs(), (std::vector<TGanttRow*>{c1, row, c2}));
    TGanttRow* top = dc->InsertAbsoluteRow(0);
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(control.GetGanttRow(0), top);
}

// Three rows go, the parent and its two children, but one event is fired, for the row that was
// asked for. Out-of-range indexes are refused with false here instead of being limited as they are
// for inserting.
TEST_F(ControllerFixture, DeletingARowWithChildrenReportsOnce)
{
    TGanttRow* keep = dc->AddRow();
    TGanttRow* parent = dc->AddRow();
    parent->AddChild();
    parent->AddChild();
    test::EventRecorder<TObject*, int> deleted;
    control.OnRowDelete = deleted.Callback();
    ASSERT_TRUE(dc->DeleteRow(1));
    ASSERT_EQ(deleted.Count(), 1u);
    EXPECT_EQ(std::get<1>(deleted.Calls()[0]), 1) << "the absolute index the row had";
    EXPECT_EQ(control.GetAbsoluteRowCount(), 1);
    EXPECT_EQ(control.GetAbsoluteGanttRow(0), keep);
    EXPECT_FALSE(dc->DeleteRow(5));
    EXPECT_FALSE(dc->DeleteRow(-1));
    EXPECT_FALSE(dc->DeleteAbsoluteRow(3));
}

// The row is found by its pointer although it is not at top level. The remaining sibling moves up:
// c2 becomes number 1 and "1.1".
TEST_F(ControllerFixture, DeleteRowByObjectFindsChildren)
{
    TGanttRow* parent = dc->AddRow();
    TGanttRow* c1 = parent->AddChild();
    TGanttRow* c2 = parent->AddChild();
    test::EventRecorder<TObject*, int> deleted;
    control.OnRowDelete = deleted.Callback();
    dc->events_silence();
    ASSERT_TRUE(dc->DeleteRow(c1));
    EXPECT_EQ(deleted.Count(), 1u) << "row deletion is reported even while silenced";
    EXPECT_EQ(parent->Childs(), (std::vector<TGanttRow*>{c2}));
    EXPECT_EQ(c2->ID(), 1);
    EXPECT_EQ(c2->HierarchicalNumber(), QStringLiteral("1.1"));
    EXPECT_FALSE(dc->DeleteRow(static_cast<TGanttRow*>(nullptr)));
}

// Without children the call returns false. With three, -5 is limited to the first and 99 to the
// last, which leaves c2. DeleteChilds then removes it and the parent stays as the one row.
TEST_F(ControllerFixture, DeleteChildRowClampsAndDeleteChildsEmpties)
{
    TGanttRow* parent = dc->AddRow();
    EXPECT_FALSE(dc->DeleteChildRow(parent, 0));
    parent->AddChild();
    TGanttRow* c2 = parent->AddChild();
    parent->AddChild();
    ASSERT_TRUE(parent->DeleteChildRow(-5));
    EXPECT_EQ(parent->GetChild(0), c2);
    ASSERT_TRUE(parent->DeleteChildRow(99));
    EXPECT_EQ(parent->ChildCount(), 1);
    parent->DeleteChilds();
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(control.GetAbsoluteRowCount(), 1);
}

// Counted through the whole tree the rows are 1, 1.1, 2, 2.1, 2.2 and 2.3, so the last has the
// continuous number 6, while its ID counts within its parent and its level starts from 0 at the
// top.
TEST_F(ControllerFixture, NumbersOfTheThirdChildOfTheSecondRow)
{
    dc->AddRow()->AddChild();
    TGanttRow* second = dc->AddRow();
    second->AddChild();
    second->AddChild();
    TGanttRow* third = second->AddChild();
    EXPECT_EQ(third->ID(), 3);
    EXPECT_EQ(third->Level(), 1);
    EXPECT_EQ(third->HierarchicalNumber(), QStringLiteral("2.3"));
    EXPECT_EQ(third->ContinuousNumber(), QStringLiteral("6"));
}

// a1 and b1 have neither flag set themselves; they disappear because their parents do.
TEST_F(ControllerFixture, InvisibleAndFilteredRowsHideTheirSubtree)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* a1 = a->AddChild();
    TGanttRow* b = dc->AddRow();
    TGanttRow* b1 = b->AddChild();
    TGanttRow* c = dc->AddRow();
    a->SetFiltered(true);
    b->SetVisible(false);
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(Visible(), (std::vector<TGanttRow*>{c}));
    EXPECT_EQ(c->VisibleIndex(), 0);
    EXPECT_EQ(control.GetAbsoluteRowCount(), 5) << "the absolute list keeps every row";
    Q_UNUSED(a1);
    Q_UNUSED(b1);
}

// With five rows the top row is the last one. Each deletion takes away the row at the top index,
// which follows from 4 to 3 to 2.
TEST_F(ControllerFixture, TopRowFollowsTheShrinkingVisibleList)
{
    // One row per page, so that the last row may come to the top.
    control.resize(450, 100);
    for (int i = 0; i < 5; ++i)
        dc->AddRow();
    control.SetTopRowIndex(4);
    dc->DeleteRow(4);
    dc->DeleteRow(3);
    EXPECT_EQ(control.TopRowIndex(), 2) << "the last visible row becomes the top";
}

// A negative count is treated as 0. Growing fires no add event, but shrinking fires one delete
// event per row. The last change reported names the whole operation, and the controller is not
// left silenced afterwards.
TEST_F(ControllerFixture, SetRowCountAddsAndDeletesWithoutRowAddEvents)
{
    test::EventRecorder<TGanttRow*> added;
    test::EventRecorder<TObject*, int> deleted;
    test::EventRecorder<TObject*, QString> modified;
    control.OnRowAdd = added.Callback();
    control.OnRowDelete = deleted.Callback();
    control.OnDataModified = modified.Callback();
    dc->SetRowCount(3);
    EXPECT_EQ(dc->RowCount(), 3);
    EXPECT_EQ(added.Count(), 0u);
    dc->SetRowCount(-1);
    EXPECT_EQ(dc->RowCount(), 0);
    EXPECT_EQ(deleted.Count(), 3u);
    EXPECT_FALSE(dc->EventsSilenced());
    ASSERT_FALSE(modified.Calls().empty());
    EXPECT_EQ(std::get<1>(modified.Calls().back()), QStringLiteral("Zeileinanzahl setzen"));
}

// The control holds a pointer to the row under the mouse, which would dangle once the rows are
// freed, so Clear has to reset it.
TEST_F(ControllerFixture, ClearFreesEveryRow)
{
    TGanttRow* parent = dc->AddRow();
    parent->AddChild();
    dc->AddRow();
    control.SetHottracked(parent);
    dc->Clear();
    EXPECT_EQ(control.GetRowCount(), 0);
    EXPECT_EQ(control.GetAbsoluteRowCount(), 0);
    EXPECT_EQ(control.GetVisibleRowCount(), 0);
    EXPECT_EQ(control.Hottracked(), nullptr);
}

// Any depth counts, so the grandchild qualifies, but a row is not its own child and null is
// nobody's.
TEST_F(ControllerFixture, RowChildTest)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* a1 = a->AddChild();
    TGanttRow* a11 = a1->AddChild();
    EXPECT_TRUE(TGanttDataController::IsRowChildOfParent(a11, a));
    EXPECT_FALSE(TGanttDataController::IsRowChildOfParent(a, a11));
    EXPECT_FALSE(TGanttDataController::IsRowChildOfParent(a, a));
    EXPECT_FALSE(TGanttDataController::IsRowChildOfParent(nullptr, a));
}

// The bar is taken out of first and attached two levels down, while its Row() still names first.
// RemoveOpBar therefore has to find the list that really holds it; looking only in op->Row() would
// miss it. op is not read again after the removal.
TEST_F(ControllerFixture, RemoveOpBarFreesACopyHandedToARowDeeperInTheTree)
{
    TGanttRow* first = dc->AddRow();
    TGanttRow* second = dc->AddRow();
    second->AddChild();
    TGanttRow* grandchild = second->GetChild(0)->AddChild();
    dc->AddTaskBar(EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 10), first);
    first->CreateOpBars();
    TGanttBaseBar* op = first->OpBars()[0];
    ASSERT_TRUE(first->ExtractOpBar(op));
    // Handed on, the copy still names the row it was made for.
    grandchild->AttachOpBar(op);
    ASSERT_EQ(op->Row(), first);
    EXPECT_TRUE(dc->RemoveOpBar(op));
    EXPECT_TRUE(grandchild->OpBars().empty());
    EXPECT_TRUE(first->OpBars().empty());
}
