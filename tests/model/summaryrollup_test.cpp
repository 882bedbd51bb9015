// The summary roll-up: group rows span their children's bars, deepest groups first; summary
// bars are created and removed without events or undo steps; op summary bars follow the op bars.

#include "foundation/ganttresources.h"
#include "model/ganttimagebars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/ganttundoredo.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

TDateTime Mar(int day)
{
    return EncodeDate(2024, 3, day);
}

/// A group row with two children, none of them with bars yet.
struct RollUp : BarChart {
    TGanttRow* group = nullptr;
    TGanttRow* first = nullptr;
    TGanttRow* second = nullptr;

    void SetUp() override
    {
        BarChart::SetUp();
        group = row;
        first = group->AddChild();
        second = group->AddChild();
    }

    static ::testing::AssertionResult Spans(const TGanttBaseBar* bar, TDateTime start, TDateTime end)
    {
        if (!bar)
            return ::testing::AssertionFailure() << "no summary bar";
        if (bar->StartDate() == start && bar->GetEndDate() == end)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "spans " << bar->StartDate() << " .. " << bar->GetEndDate();
    }
};

TEST_F(RollUp, AGroupSpansTheBarsOfItsChildren)
{
    dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->AddTaskBar(Mar(3), Mar(9), second);
    EXPECT_EQ(dc->RebuildSummaryBars(), 1);
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(1), Mar(9)));
    EXPECT_EQ(dc->RebuildSummaryBars(), 0) << "an existing summary bar is only spanned anew";
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(1), Mar(9)));
}

TEST_F(RollUp, AnExistingSummaryBarFollowsItsChildren)
{
    TGanttTaskBar* bar = dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->RebuildSummaryBars();
    TGanttSummaryBar* summary = group->GetSummaryBar();
    bar->SetStartDate(Mar(11));
    bar->SetEndDate(Mar(13));
    EXPECT_EQ(dc->RebuildSummaryBars(), 0);
    EXPECT_EQ(group->GetSummaryBar(), summary) << "the same bar, not a new one";
    EXPECT_TRUE(Spans(summary, Mar(11), Mar(13)));
}

TEST_F(RollUp, GrandchildBarsReachEveryLevelInOneCall)
{
    TGanttRow* leaf = second->AddChild();
    dc->AddTaskBar(Mar(4), Mar(6), leaf);
    EXPECT_EQ(dc->RebuildSummaryBars(), 2);
    EXPECT_TRUE(Spans(second->GetSummaryBar(), Mar(4), Mar(6)));
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(4), Mar(6)));
}

TEST_F(RollUp, AChildWhoseBarsStartAtZeroCountsForNothing)
{
    dc->AddTaskBar(0, Mar(5), first);
    dc->AddTaskBar(Mar(3), Mar(9), second);
    dc->RebuildSummaryBars();
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(3), Mar(9)));
}

TEST_F(RollUp, TextAndImageBarsCountForNothing)
{
    dc->AddTextBar(Mar(1), Mar(5), first);
    dc->AddImageBar(Mar(3), Mar(9), second);
    EXPECT_EQ(dc->RebuildSummaryBars(), 0);
    EXPECT_EQ(group->GetSummaryBar(), nullptr);
}

TEST_F(RollUp, RemovingTheLastBarRemovesTheSummaryBarAtTheNextRollUp)
{
    TGanttTaskBar* bar = dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->RebuildSummaryBars();
    ASSERT_NE(group->GetSummaryBar(), nullptr);
    dc->RemoveBar(bar, false);
    EXPECT_NE(group->GetSummaryBar(), nullptr) << "until the next roll-up";
    EXPECT_EQ(dc->RebuildSummaryBars(), 0);
    EXPECT_EQ(group->GetSummaryBar(), nullptr);
}

TEST_F(RollUp, ARemovedSummaryBarLeavesTheBarsBelowItAlone)
{
    // The bar from day 0 is not counted, so the group has nothing left to span once the other
    // bar goes. Removing its summary bar must not take the uncounted bar with it, as an
    // explicit removal of a summary bar would.
    TGanttTaskBar* uncounted = dc->AddTaskBar(0, Mar(5), first);
    TGanttTaskBar* counted = dc->AddTaskBar(Mar(3), Mar(9), second);
    dc->RebuildSummaryBars();
    ASSERT_NE(group->GetSummaryBar(), nullptr);
    dc->RemoveBar(counted, false);
    dc->RebuildSummaryBars();
    EXPECT_EQ(group->GetSummaryBar(), nullptr);
    ASSERT_EQ(first->BarCount(), 1);
    EXPECT_EQ(first->GetBar(0), uncounted);

    // An explicit removal still takes the bars below with it.
    dc->AddTaskBar(Mar(3), Mar(9), second);
    dc->RebuildSummaryBars();
    ASSERT_NE(group->GetSummaryBar(), nullptr);
    dc->RemoveBar(group->GetSummaryBar(), false);
    EXPECT_EQ(first->BarCount(), 0);
    EXPECT_EQ(second->BarCount(), 0);
}

TEST_F(RollUp, TheRowListRebuildRollsUp)
{
    dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->RebuildAbsoluteRows();
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(1), Mar(5)));
}

TEST_F(RollUp, CreatingFiresNoBarEventsButReportsTheChange)
{
    dc->AddTaskBar(Mar(1), Mar(5), first);
    int barEvents = 0;
    control.OnBeforeBarAdd = [&](TGanttBaseBar*, bool&) { ++barEvents; };
    control.OnAfterBarAdd = [&](TGanttBaseBar*) { ++barEvents; };
    control.OnBeforeBarDelete = [&](TGanttBaseBar*, bool&) { ++barEvents; };
    control.OnAfterBarDelete = [&](TObject*) { ++barEvents; };
    EventRecorder<TObject*, QString> modified;
    control.OnDataModified = modified.Callback();

    dc->RebuildSummaryBars();
    EXPECT_EQ(barEvents, 0);
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), group->GetSummaryBar());
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), _grs_addsummarybar.Text());
    EXPECT_FALSE(dc->EventsSilenced()) << "loud again";

    dc->RemoveBar(first->GetBar(0), false);
    barEvents = 0;
    dc->RebuildSummaryBars();
    EXPECT_EQ(group->GetSummaryBar(), nullptr);
    EXPECT_EQ(barEvents, 0);
    EXPECT_FALSE(dc->EventsSilenced());
}

TEST_F(RollUp, AnOuterSilenceStays)
{
    dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->events_silence();
    dc->RebuildSummaryBars();
    EXPECT_NE(group->GetSummaryBar(), nullptr);
    EXPECT_TRUE(dc->EventsSilenced());
}

TEST_F(RollUp, NeverTakesAnUndoStep)
{
    TGanttUndoRedoStack* stack = control.UndoRedoStack();
    TGanttTaskBar* bar = dc->AddTaskBar(Mar(1), Mar(5), first);
    const size_t undoSteps = stack->UndoStack.size();
    int pushes = 0;
    control.OnPushUndo = [&](TObject*) { ++pushes; };

    dc->RebuildSummaryBars(); // creates one
    ASSERT_NE(group->GetSummaryBar(), nullptr);
    first->DetachBar(bar);
    delete bar;
    dc->RebuildSummaryBars(); // removes it
    EXPECT_EQ(group->GetSummaryBar(), nullptr);

    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(stack->UndoStack.size(), undoSteps);
    EXPECT_FALSE(stack->IsUndoBlocked()) << "the block is lifted again";
}

TEST_F(RollUp, OpSummaryBarsFollowTheOpBarsAndStay)
{
    TGanttTaskBar* bar = dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->RebuildSummaryBars();
    for (TGanttRow* r : {group, first, second})
        r->CreateOpBars();
    TGanttBaseBar* copy = first->OpBars().at(0);
    copy->SetStartDate(Mar(11));
    copy->SetEndDate(Mar(15));

    dc->RebuildSummaryBars();
    EXPECT_TRUE(Spans(group->GetOpSummaryBar(), Mar(11), Mar(15)));
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(1), Mar(5))) << "the real summary bar follows the real bar";
    ASSERT_EQ(bar, first->GetBar(0));

    // Without op bars below there is nothing to span, but the op summary bar is not removed.
    first->ReleaseOpBars();
    dc->RebuildSummaryBars();
    EXPECT_TRUE(Spans(group->GetOpSummaryBar(), Mar(11), Mar(15)));
    for (TGanttRow* r : {group, first, second})
        r->ReleaseOpBars();
}

TEST_F(RollUp, AGroupWithoutOpSummaryBarGetsOne)
{
    // Op bars below a group that had no summary bar when the operation began.
    dc->AddTaskBar(Mar(1), Mar(5), first);
    first->CreateOpBars();
    dc->RebuildSummaryBars();
    ASSERT_NE(group->GetSummaryBar(), nullptr);
    EXPECT_TRUE(Spans(group->GetOpSummaryBar(), Mar(1), Mar(5)));
    EXPECT_TRUE(group->GetOpSummaryBar()->OpIsOpBar());
    first->ReleaseOpBars();
    group->ReleaseOpBars();
}

TEST_F(RollUp, AHandlerThatRebuildsTheRowsMeanwhileDoesNoHarm)
{
    // The report of a new summary bar runs host code; rebuilding the lists from there must
    // neither start a second roll-up over the same rows nor stop this one.
    TGanttRow* group2 = dc->AddRow();
    TGanttRow* child2 = group2->AddChild();
    dc->AddTaskBar(Mar(1), Mar(5), first);
    dc->AddTaskBar(Mar(6), Mar(8), child2);
    int reports = 0;
    control.OnDataModified = [&](TObject*, const QString&) {
        if (++reports == 1)
            dc->InsertRow(0);
    };
    EXPECT_EQ(dc->RebuildSummaryBars(), 2);
    EXPECT_TRUE(Spans(group->GetSummaryBar(), Mar(1), Mar(5)));
    EXPECT_TRUE(Spans(group2->GetSummaryBar(), Mar(6), Mar(8)));
}

} // namespace
