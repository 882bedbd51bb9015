/*
 * Checks how the rows of a Gantt control behave as a tree: numbering, folding, collecting children
 * and bars, date aggregates, copying, filtering and calendar fallback. Each fixture test starts
 * with a fresh control whose six rows SetUp builds through the data controller, and then changes
 * rows directly. Results are read back from the row, from the control or from recorded events. The
 * row pointers are borrowed from the control's tree, so they last no longer than the fixture.
 */
#include "control/orbelle.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcell.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttsummarybar.h"
#include "model/pertbars.h"
#include "platform/exceptions.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// A control with a small tree:
//   1        (a)
//   1.1      (a1)
//   1.1.1    (a11)
//   1.1.1.1  (a111)
//   1.2      (a2)
//   2        (b)
struct TreeFixture : ::testing::Test {
    TVantrel control;
    // Members initialise in declaration order, so this must stay below control.
    TGanttDataController* dc = control.DataController();
    TGanttRow* a = nullptr;
    TGanttRow* a1 = nullptr;
    TGanttRow* a11 = nullptr;
    TGanttRow* a111 = nullptr;
    TGanttRow* a2 = nullptr;
    TGanttRow* b = nullptr;

    void SetUp() override
    {
        // Creation order differs from tree order on purpose: b is made second but comes last when
        // the tree is walked depth first.
        a = dc->AddRow();
        b = dc->AddRow();
        a1 = a->AddChild();
        a2 = a->AddChild();
        a11 = a1->AddChild();
        a111 = a11->AddChild();
    }

    // Passing the row to the constructor is followed by an explicit attach. A bar has to be
    // detached again before a test may delete it.
    TGanttSummaryBar* AddBar(TGanttRow* row, TDateTime start, TDateTime end)
    {
        auto* bar = new TGanttSummaryBar(start, end, row);
        row->AttachBar(bar);
        return bar;
    }
};

} // namespace

TEST_F(TreeFixture, TreeShapeAndNumbers)
{
    EXPECT_EQ(control.GetRowCount(), 2);
    EXPECT_EQ(control.GetAbsoluteRowCount(), 6);
    const std::vector<TGanttRow*> expected{a, a1, a11, a111, a2, b};
    // Indexes count from 0 and continuous numbers from 1, so a2 has index 4 and number "5".
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(control.GetAbsoluteGanttRow(i), expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(expected[static_cast<size_t>(i)]->AbsoluteIndex(), i);
        EXPECT_EQ(expected[static_cast<size_t>(i)]->ContinuousNumber(), QString::number(i + 1));
    }
    EXPECT_EQ(a111->HierarchicalNumber(), QStringLiteral("1.1.1.1"));
    EXPECT_EQ(a2->HierarchicalNumber(), QStringLiteral("1.2"));
    // ID is the one-based place among siblings, while Level counts from 0 at the top: a111 is four
    // deep and has level 3.
    EXPECT_EQ(a2->ID(), 2);
    EXPECT_EQ(a111->Level(), 3);
    EXPECT_EQ(a11->Parent(), a1);
    EXPECT_TRUE(a->IsGroupRow());
    EXPECT_FALSE(b->IsGroupRow());
    EXPECT_EQ(a->GetFirstChild(), a1);
    EXPECT_EQ(a->GetLastChild(), a2);
    EXPECT_EQ(b->GetFirstChild(), nullptr);
    // Row a has two children, so 2 is the first index past the end; bad indexes give null instead
    // of raising.
    for (int i : {-1, 2, 99})
        EXPECT_EQ(a->GetChild(i), nullptr) << i;
}

TEST_F(TreeFixture, NumberFollowsTheNumerationSetting)
{
    control.IndicatorColumn()->SetNumeration(rnHierarchical);
    EXPECT_EQ(a2->GetNumber(), QStringLiteral("1.2"));
    control.IndicatorColumn()->SetNumeration(rnContinuous);
    EXPECT_EQ(a2->GetNumber(), QStringLiteral("5"));
    control.IndicatorColumn()->SetNumeration(rnNone);
    EXPECT_EQ(a2->GetNumber(), QString());
}

TEST_F(TreeFixture, CollapseAndExpandKeepCollapsedDescendantsFolded)
{
    test::EventRecorder<TGanttRow*> collapsed;
    test::EventRecorder<TGanttRow*> expanded;
    control.OnRowCollapse = collapsed.Callback();
    control.OnRowExpand = expanded.Callback();

    // The inner row is collapsed first, so that expanding a later meets a descendant that must
    // stay closed.
    a11->Collapse();
    EXPECT_TRUE(a111->Folded());
    a->Collapse();
    for (TGanttRow* r : {a1, a11, a111, a2})
        EXPECT_TRUE(r->Folded());
    EXPECT_EQ(a1->GetVisibleHeight(), 0);
    a->Expand();
    EXPECT_FALSE(a1->Folded());
    EXPECT_FALSE(a11->Folded());
    EXPECT_FALSE(a2->Folded());
    EXPECT_TRUE(a111->Folded()) << "its own parent is still collapsed";
    EXPECT_TRUE(a11->Collapsed());
    // Two Collapse calls give two events, although the second one folded several rows; folding a
    // descendant raises none.
    EXPECT_EQ(collapsed.Count(), 2u);
    ASSERT_EQ(expanded.Count(), 1u);
    EXPECT_EQ(std::get<0>(expanded.Calls()[0]), a);
    EXPECT_EQ(control.VisibleRows().Count(), 6) << "folded rows stay in the visible list";
}

TEST_F(TreeFixture, CollapsedPropertyAloneFoldsNothing)
{
    // The setter only stores the flag. Folding the children takes Collapse, so code that sets the
    // property alone leaves their heights unchanged.
    a->SetCollapsed(true);
    EXPECT_TRUE(a->Collapsed());
    EXPECT_FALSE(a1->Folded());
    EXPECT_EQ(a1->GetVisibleHeight(), a1->Height());
}

TEST_F(TreeFixture, RecursiveChildRowsClearButChildBarsAppend)
{
    // The list starts with b to show that the call empties it before filling it in depth-first
    // order.
    std::vector<TGanttRow*> rows{b};
    EXPECT_EQ(a->GetRecursivChildRows(&rows), 4);
    EXPECT_EQ(rows, (std::vector<TGanttRow*>{a1, a11, a111, a2}));
    EXPECT_EQ(a->GetRecursivChildRows(nullptr), 0);

    TGanttBaseBar* bar1 = AddBar(a11, 45292, 45294);
    TGanttBaseBar* bar2 = AddBar(a2, 45300, 45301);
    // The preloaded bar2 stays and is appended again. The returned 3 is the size of the whole
    // list, not the two bars found.
    std::vector<TGanttBaseBar*> bars{bar2};
    EXPECT_EQ(a->GetRecursivChildBars(&bars, false), 3);
    EXPECT_EQ(bars, (std::vector<TGanttBaseBar*>{bar2, bar1, bar2}));
    EXPECT_EQ(a->GetRecursivChildBars(nullptr, false), 0);
}

TEST_F(TreeFixture, DateAggregatesIgnoreStartsAtOrBelowZero)
{
    EXPECT_EQ(b->GetStartDate(), 0);
    EXPECT_EQ(b->GetEndDate(), 0);
    AddBar(b, 0, 45293);
    EXPECT_EQ(b->GetStartDate(), 0) << "a bar starting at 0 does not count";
    EXPECT_EQ(b->GetEndDate(), 45293);
    // The dates come out of order: the earliest start, 45294, belongs to the last bar and the
    // latest end, 45298, to the one before it.
    AddBar(b, 45295, 45298);
    AddBar(b, 45294, 45296);
    EXPECT_EQ(b->GetStartDate(), 45294);
    EXPECT_EQ(b->GetEndDate(), 45298);
    EXPECT_EQ(b->GetEndDate(btScheduleBars), 0) << "a set matching no bar gives 0";
    EXPECT_EQ(b->BarCount(TGanttBarTypeSet{btSummaryBar}), 3);
    EXPECT_EQ(b->GetSummaryBar(), b->GetBar(0));
    EXPECT_FALSE(b->HasMultiRowBarObjects());
    EXPECT_EQ(b->GetBar(-1), nullptr);
    EXPECT_EQ(b->GetBar(3), nullptr);
}

TEST_F(TreeFixture, BarFactoryRefusesTheAbstractBase)
{
    // The message is checked as well as the type, so the exception has to be caught by hand.
    try {
        b->CreateBar(btBaseBar, b, 1, 2);
        FAIL() << "the abstract base must not be created";
    } catch (const EVantrelError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Objects of the abstract GanttBaseBar class could not be created."));
    }
    // An unsupported type gives null, unlike the abstract base, which raises.
    EXPECT_EQ(b->CreateBar(btPertBar, b, 1, 2), nullptr);
    // The new bar belongs to the caller because no row holds it, hence the unique_ptr.
    std::unique_ptr<TGanttBaseBar> summary(b->CreateBar(btSummaryBar, b, 1, 2));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->BarType(), btSummaryBar);
    EXPECT_EQ(b->BarCount(), 0) << "the factory attaches nothing";
}

TEST_F(TreeFixture, NextFocusedBarDateCyclesThroughTheBars)
{
    EXPECT_EQ(b->GetNextFocusedBarDate(), 0);
    AddBar(b, 45292, 45293);
    AddBar(b, 45300, 45301);
    // The row remembers its place between calls, so each read moves on one bar and wraps after the
    // last.
    EXPECT_EQ(b->GetNextFocusedBarDate(), 45292);
    EXPECT_EQ(b->GetNextFocusedBarDate(), 45300);
    EXPECT_EQ(b->GetNextFocusedBarDate(), 45292);
    EXPECT_EQ(b->GetNextFocusedBarDate(), 45300);
    // Removing bars behind the cursor starts the cycle again instead of reading past the end.
    TGanttBaseBar* last = b->GetBar(1);
    // This call wraps to the first bar and leaves index 1 next in turn, which no longer exists
    // once the second bar is gone.
    b->GetNextFocusedBarDate();
    // The assertion ends the test before the delete if the row still holds the bar.
    ASSERT_TRUE(b->DetachBar(last));
    delete last;
    EXPECT_EQ(b->GetNextFocusedBarDate(), 45292);
}

TEST_F(TreeFixture, AssignCopiesDeeplyWithTheSameGuids)
{
    TGanttBaseBar* bar = AddBar(a1, 45292, 45294);
    a1->SetNote(QStringLiteral("note"));
    a1->SetColor(clYellow);
    a1->SetTag3(7);
    a1->SetDurationDisplayMode(dmWeeks);
    auto* pert = new TPertBar(45292, 45293, a1);
    a1->SetPertBar(pert);

    // This row lives on the stack and is not in the control's tree, although it refers to the
    // control.
    TGanttRow copy(&control);
    copy.Assign(a1);
    EXPECT_EQ(copy.Note(), QStringLiteral("note"));
    EXPECT_EQ(copy.Color(), clYellow);
    EXPECT_EQ(copy.Tag3(), 7);
    EXPECT_EQ(copy.DurationDisplayMode(), dmWeeks);
    EXPECT_EQ(copy.Parent(), a) << "the parent reference is copied";
    ASSERT_EQ(copy.ChildCount(), 1);
    // Only the top copy keeps the source's parent. Copied children are new rows that point to the
    // copy.
    EXPECT_EQ(copy.GetChild(0)->Parent(), &copy);
    EXPECT_EQ(copy.GetChild(0)->ID(), 1);
    EXPECT_EQ(copy.GetChild(0)->Level(), copy.Level() + 1);
    ASSERT_EQ(copy.GetChild(0)->ChildCount(), 1);
    ASSERT_EQ(copy.BarCount(), 1);
    EXPECT_NE(copy.GetBar(0), bar);
    EXPECT_EQ(copy.GetBar(0)->GUID(), bar->GUID());
    EXPECT_EQ(copy.GetBar(0)->Row(), &copy);
    ASSERT_NE(copy.PertBar(), nullptr);
    EXPECT_EQ(copy.PertBar()->GUID(), pert->GUID());
    EXPECT_EQ(copy.CellCount(), a1->CellCount());
    // Two bars now share one GUID, so the lookup has to prefer the one in the tree.
    EXPECT_EQ(control.GetBarByGUID(bar->GUID()), bar) << "the chart's bar wins over a copy outside the tree";
}

TEST_F(TreeFixture, ApplyVisualFromCopiesHeightAndColour)
{
    a2->SetHeight(40);
    a2->SetColor(clAqua);
    b->ApplyVisualFrom(a2);
    EXPECT_EQ(b->Height(), 40);
    EXPECT_EQ(b->Color(), clAqua);
    // Null and the row itself are accepted and change nothing.
    b->ApplyVisualFrom(nullptr);
    b->ApplyVisualFrom(b);
    EXPECT_EQ(b->Height(), 40);
}

TEST_F(TreeFixture, FilterClearsAncestors)
{
    // The whole branch is filtered first, to show that clearing goes upwards from a11 and does not
    // reach its child.
    for (TGanttRow* r : {a, a1, a11, a111})
        r->SetFiltered(true);
    a11->SetFilterHierarchParentFalse();
    EXPECT_FALSE(a->Filtered());
    EXPECT_FALSE(a1->Filtered());
    EXPECT_FALSE(a11->Filtered());
    EXPECT_TRUE(a111->Filtered());
}

TEST_F(TreeFixture, RowsFallBackToTheBaseCalendar)
{
    EXPECT_EQ(b->GetCalendar(), control.BaseCalendar());
}

TEST_F(TreeFixture, NewRowTakesTheDefaultHeight)
{
    control.OptionsView()->SetDefaultRowHeight(31);
    TGanttRow* row = dc->AddRow();
    // The default is taken when a row is created; rows from SetUp keep their 24.
    EXPECT_EQ(row->Height(), 31);
    EXPECT_EQ(a->Height(), 24);
}

TEST_F(TreeFixture, ARowCalendarFreedByTheRepositoryFallsBackToTheBaseCalendar)
{
    TGanttRowCalendar* calendar = control.RowCalendarRepository()->Add();
    b->SetRowCalendar(calendar);
    a->SetRowCalendar(calendar);
    EXPECT_EQ(b->GetCalendar(), calendar);
    // The snapshot is taken while b still has the calendar, so it holds a third reference to the
    // same object.
    TGanttRow snapshot(&control);
    snapshot.Assign(b);
    // This frees the calendar, so the local pointer must not be used afterwards and every row that
    // held it has to let go.
    control.RowCalendarRepository()->Delete(0);
    EXPECT_EQ(b->RowCalendar(), nullptr);
    EXPECT_EQ(b->GetCalendar(), control.BaseCalendar());
    EXPECT_EQ(a->GetCalendar(), control.BaseCalendar());
    EXPECT_EQ(snapshot.GetCalendar(), control.BaseCalendar()) << "copies outside the tree forget it too";
}
