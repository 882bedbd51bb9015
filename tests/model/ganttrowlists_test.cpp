// The row lists of the data controller: tree order, key order with its tie rule, rows left out
// with their subtree, the pre-order numbering and the top row that follows a shrinking list.

#include "control/orbelle.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// The control is declared before dc, because dc is initialised from it and members are built in
// the order of declaration.
struct RowLists : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();

    std::vector<TGanttRow*> Visible() const { return control.VisibleRows().Vector(); }
    // Only switches the list to key order. Tests set their keys and then call RebuildAbsoluteRows
    // before they read the lists.
    void SortByKeys()
    {
        // A visible sorted column switches the visible list to key order. While loading, the
        // sort order is stored without sorting, so the keys stay the test's.
        TGanttColumn* column = dc->AddColumn();
        control.BeginLoading();
        column->SetSortOrder(csAsc);
        control.Loaded();
    }
};

} // namespace

TEST_F(RowLists, KeyOrderTakesTheSmallestKeyAndTheEarlierRowOnATie)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* b = dc->AddRow();
    TGanttRow* c = dc->AddRow();
    TGanttRow* d = dc->AddRow();
    TGanttRow* b1 = b->AddChild();
    TGanttRow* b2 = b->AddChild();
    a->SetOrder(3000);
    b->SetOrder(1000);
    c->SetOrder(3000);
    d->SetOrder(2000);
    // Keys are compared among siblings only: 100 and 500 are the smallest of all, yet both
    // children stay below b, with b2 ahead of b1.
    b1->SetOrder(500);
    b2->SetOrder(100);
    SortByKeys();
    dc->RebuildAbsoluteRows();
    // The top level runs b (1000), d (2000), then a and c, which share 3000. On the tie a comes
    // first because it was added first.
    EXPECT_EQ(Visible(), (std::vector<TGanttRow*>{b, b2, b1, d, a, c}));
    for (int i = 0; i < static_cast<int>(Visible().size()); ++i)
        EXPECT_EQ(Visible()[static_cast<size_t>(i)]->VisibleIndex(), i);
    EXPECT_EQ(control.AbsoluteRows().Vector(), (std::vector<TGanttRow*>{a, b, b1, b2, c, d})) << "the absolute list keeps tree order";
}

TEST_F(RowLists, KeyOrderLeavesOutFilteredAndHiddenRowsWithTheirSubtree)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* a1 = a->AddChild();
    TGanttRow* b = dc->AddRow();
    b->AddChild();
    TGanttRow* c = dc->AddRow();
    a->SetOrder(2000);
    b->SetOrder(1000);
    c->SetOrder(3000);
    // The child of b is not filtered itself but goes with its parent. Although b has the smallest
    // key, the list starts with a.
    b->SetFiltered(true);
    SortByKeys();
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(Visible(), (std::vector<TGanttRow*>{a, a1, c}));
    a1->SetVisible(false);
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(Visible(), (std::vector<TGanttRow*>{a, c}));
}

TEST_F(RowLists, AFilteredParentHidesChildrenThatMatch)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* a1 = a->AddChild();
    a->SetFiltered(true);
    a1->SetFiltered(false);
    TGanttRow* b = dc->AddRow();
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(Visible(), (std::vector<TGanttRow*>{b}));
}

TEST_F(RowLists, CollapsedRowsKeepTheirDescendantsInTheVisibleList)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* a1 = a->AddChild();
    TGanttRow* a11 = a1->AddChild();
    a->Collapse();
    dc->RebuildAbsoluteRows();
    // Collapsing does not shorten the list. Rows below a collapsed one stay in it, marked as
    // folded and with a height of 0, so a list index is not a screen position.
    EXPECT_EQ(Visible(), (std::vector<TGanttRow*>{a, a1, a11}));
    EXPECT_TRUE(a11->Folded());
    EXPECT_EQ(a11->GetVisibleHeight(), 0);
}

TEST_F(RowLists, ContinuousNumbersRunOverTheWholeTreeInPreOrder)
{
    TGanttRow* a = dc->AddRow();
    TGanttRow* a1 = a->AddChild();
    TGanttRow* a11 = a1->AddChild();
    TGanttRow* a2 = a->AddChild();
    TGanttRow* b = dc->AddRow();
    const std::vector<std::pair<TGanttRow*, const char*>> expected = {
        {a, "1"}, {a1, "1.1"}, {a11, "1.1.1"}, {a2, "1.2"}, {b, "2"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Expected rows are listed in pre-order, so the number is the index plus one: a2 comes
        // fourth, after a11, although it is the second child of a.
        EXPECT_EQ(expected[i].first->ContinuousNumber(), QString::number(static_cast<int>(i) + 1));
        EXPECT_EQ(expected[i].first->HierarchicalNumber(), QString::fromLatin1(expected[i].second));
    }
    // Levels count from 0 at the top, so 1.1.1 lies on level 2.
    EXPECT_EQ(a11->Level(), 2);
    EXPECT_EQ(a2->ID(), 2);
}

TEST_F(RowLists, TheTopRowIsNeverPastTheEndNorBelowZero)
{
    // One row per page, so that the scroll range reaches the last row.
    control.resize(450, 100);
    for (int i = 0; i < 3; ++i)
        dc->AddRow();
    // Stored as the drawer stores it (a value equal to the count stays), past the scroll range.
    control.StoreTopRowIndex(3);
    dc->RebuildAbsoluteRows();
    // Three rows have the indexes 0 to 2, so the stored 3 is pulled back to the last row.
    EXPECT_EQ(control.TopRowIndex(), 2) << "a top row equal to the count is past the end too";
    dc->Clear();
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(control.TopRowIndex(), 0);
    control.SetTopRowIndex(5);
    dc->RebuildAbsoluteRows();
    EXPECT_EQ(control.TopRowIndex(), 0) << "an empty list gives 0, not -1";
}

TEST_F(RowLists, RowDeletionsAndSortsAreReportedAlsoWhileSilenced)
{
    // The column is there for SortColumn(0) below. Rows made before the handlers are attached do
    // not count.
    dc->AddColumn();
    dc->AddRow();
    TGanttRow* parent = dc->AddRow();
    parent->AddChild();
    test::EventRecorder<TObject*, int> deleted;
    test::EventRecorder<TGanttColumn*, TColumnSortOrder> sorted;
    test::EventRecorder<TGanttRow*> added;
    control.OnRowDelete = deleted.Callback();
    control.OnColumnSort = sorted.Callback();
    control.OnRowAdd = added.Callback();
    dc->events_silence();
    dc->AddRow();
    // Removes the plain row in front of parent, so the parent pointer stays valid for the next
    // call.
    dc->DeleteRow(0);
    parent->DeleteChildRow(0);
    dc->SortColumn(0, csDesc);
    EXPECT_EQ(added.Count(), 0u);
    // One for the top row and one for the child row. Silencing holds back the report of an added
    // row but not these, nor the sort.
    EXPECT_EQ(deleted.Count(), 2u);
    EXPECT_EQ(sorted.Count(), 1u);
}

TEST_F(RowLists, TheUndoBlockOfABarAddIsWhatItFound)
{
    TGanttRow* row = dc->AddRow();
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    // Stands for a host that groups several changes under its own block; the add inside must leave
    // that block as it found it.
    stack->BlockUndo();
    row->AddTaskBar(EncodeDate(2024, 1, 2), EncodeDate(2024, 1, 4));
    EXPECT_TRUE(stack->IsUndoBlocked()) << "a nested add must not end the host's block";
    stack->EndBlockUndo(false);
    // Counted after the block has ended, so the comparison below sees only the unblocked add,
    // which must push exactly one entry.
    const size_t entries = stack->UndoStack.size();
    row->AddTaskBar(EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 9));
    EXPECT_EQ(stack->UndoStack.size(), entries + 1);
    // Without a block beforehand there must be none afterwards, or later changes would not reach
    // the undo stack.
    EXPECT_FALSE(stack->IsUndoBlocked());
}
