// Removing bars through the data controller: single bars, summary and PERT bars with what they
// take along, bars of a row by kind, and clearing a row.

#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel;
using namespace vantrel::test;

TEST_F(BarChart, RemoveBarFreesTheBarAndReports)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    TGanttTaskBar* keep = dc->AddTaskBar(kWed, kWed + 1, row);
    // Copied out while the bar still exists, because RemoveBar frees it and the pointer may not be
    // read afterwards.
    const QUuid guid = bar->GUID();
    EventRecorder<TGanttBaseBar*, bool&> before;
    EventRecorder<TObject*> after;
    EventRecorder<TObject*, const QString&> modified;
    control.OnBeforeBarDelete = before.Callback();
    control.OnAfterBarDelete = after.Callback();
    control.OnDataModified = modified.Callback();
    // The control remembers this bar for a later mouse-up. Removal has to clear that reference, or
    // it would point to freed memory.
    control.SetMouseUpEventObject(bar);

    EXPECT_TRUE(dc->RemoveBar(bar, false));
    EXPECT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), keep);
    EXPECT_EQ(control.GetBarByGUID(guid), nullptr);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
    ASSERT_EQ(before.Count(), 1u);
    ASSERT_EQ(after.Count(), 1u);
    // After the removal the bar is gone, so both later events report the row that held it.
    EXPECT_EQ(std::get<0>(after.Calls()[0]), row);
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), row);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Balken löschen"));
}

TEST_F(BarChart, CancelledRemovalKeepsTheBar)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    EventRecorder<TObject*> after;
    control.OnAfterBarDelete = after.Callback();
    // The handler answers through the reference. A veto here must stop the removal before the
    // list, the after event or the modified flag is touched.
    control.OnBeforeBarDelete = [](TGanttBaseBar*, bool& cancel) { cancel = true; };
    // Cleared after the bar was added, so that just the removal could set it again.
    control.Modified = false;
    EXPECT_FALSE(dc->RemoveBar(bar, false));
    EXPECT_EQ(row->GetBar(0), bar);
    EXPECT_EQ(after.Count(), 0u);
    EXPECT_FALSE(control.Modified);
}

TEST_F(BarChart, SilencedRemovalFiresNoEventsButReportsTheChange)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    EventRecorder<TGanttBaseBar*, bool&> before;
    control.OnBeforeBarDelete = before.Callback();
    control.Modified = false;
    // Silence holds back the before event, and with it the chance to cancel, but not the modified
    // flag. The call to events_loud ends it again.
    dc->events_silence();
    EXPECT_TRUE(dc->RemoveBar(bar, false));
    dc->events_loud();
    EXPECT_EQ(before.Count(), 0u);
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_TRUE(control.Modified);
}

TEST_F(BarChart, OnlyBarsThatARowHoldsAreRemoved)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    row->CreateOpBars();
    // Copies live in the separate op-bar list. RemoveBar looks among the real bars, so it answers
    // false and frees nothing.
    TGanttBaseBar* copy = row->OpBars()[0];
    EXPECT_FALSE(dc->RemoveBar(nullptr, false));
    EXPECT_FALSE(dc->RemoveBar(copy, false));
    EXPECT_EQ(row->OpBars().size(), 1u);
    // This bar knows the row, yet the row does not list it. Freeing it would destroy a stack
    // object, so the row's list decides, not the bar's own reference.
    TGanttTaskBar loose(kMon, kTue, row);
    EXPECT_FALSE(dc->RemoveBar(&loose, false));
    EXPECT_EQ(row->GetBar(0), bar);
}

// The removal goes down through the rows below, here two levels deep, and takes the task bar and
// the milestone. Text bars are no schedule bars and stay, as do bars in rows outside the group.
TEST_F(BarChart, RemovingASummaryBarRemovesTheScheduleBarsBelow)
{
    TGanttRow* child = row->AddChild();
    TGanttRow* grandchild = child->AddChild();
    dc->AddTaskBar(kMon, kWed, child);
    dc->AddMileStoneBar(kTue, kTue, grandchild);
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, grandchild);
    TGanttTaskBar* outside = dc->AddTaskBar(kMon, kWed, other);
    TGanttSummaryBar* summary = dc->AddSummaryBar(kMon, kWed, row);
    EXPECT_TRUE(dc->RemoveBar(summary, false));
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_EQ(child->BarCount(), 0);
    ASSERT_EQ(grandchild->BarCount(), 1);
    EXPECT_EQ(grandchild->GetBar(0), text);
    EXPECT_EQ(other->GetBar(0), outside);
}

// For a PERT bar the cascade covers its own row: task and progress bar go, the text bar stays.
TEST_F(BarChart, RemovingAPertBarTakesTheRowsScheduleBars)
{
    dc->AddTaskBar(kMon, kWed, row);
    dc->AddProgressBar(kMon, kTue, row);
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, row);
    TPertBar* pert = row->CreatePertBar();
    ASSERT_NE(pert, nullptr);
    EXPECT_TRUE(dc->RemoveBar(pert, false));
    EXPECT_EQ(row->PertBar(), nullptr);
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), text);
}

TEST_F(BarChart, RemoveBarsFromRowByKind)
{
    dc->AddTaskBar(kMon, kWed, row);
    TGanttProgressBar* progress = dc->AddProgressBar(kMon, kTue, row);
    dc->AddTaskBar(kWed, kWed + 1, row);
    // The task bars lie on both sides of the progress bar, so removing the first one shifts the
    // positions of those after it. Both still have to be found.
    EXPECT_TRUE(dc->RemoveBarsFromRow(row, TGanttBarTypeSet{btTaskBar}, false));
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), progress);
    // False means that nothing was removed, either because no bar matches or because there is no
    // row.
    EXPECT_FALSE(dc->RemoveBarsFromRow(row, TGanttBarTypeSet{btTaskBar}, false));
    EXPECT_FALSE(dc->RemoveBarsFromRow(nullptr, false));
}

TEST_F(BarChart, RemoveBarsFromRowLeavesSummaryBars)
{
    TGanttRow* child = row->AddChild();
    TGanttTaskBar* below = dc->AddTaskBar(kMon, kWed, child);
    TGanttSummaryBar* summary = dc->AddSummaryBar(kMon, kWed, row);
    dc->AddTextBar(kMon, kWed, row);
    // Without a set of kinds the text bar goes but the summary bar is left out. That also protects
    // the child row, since removing the summary bar would have emptied it.
    EXPECT_TRUE(dc->RemoveBarsFromRow(row, false));
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), summary);
    EXPECT_EQ(child->GetBar(0), below);
}

TEST_F(BarChart, ClearingAGroupRowKeepsItsSummaryBarAndTheRowsBelow)
{
    TGanttRow* child = row->AddChild();
    TGanttTaskBar* below = dc->AddTaskBar(kMon, kWed, child);
    TGanttSummaryBar* summary = dc->AddSummaryBar(kMon, kWed, row);
    dc->AddTaskBar(kMon, kWed, row);
    // Clear follows the same rule as RemoveBarsFromRow and spares the summary bar.
    row->Clear();
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), summary);
    EXPECT_EQ(child->GetBar(0), below);
}

// ---------------------------------------------------------------------------------------------
// Connections

TEST_F(BarChart, RemovingABarRemovesItsConnections)
{
    TGanttRow* third = dc->AddRow();
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kTue, row);
    TGanttTaskBar* before = dc->AddTaskBar(kMon, kTue, other);
    TGanttTaskBar* after = dc->AddTaskBar(kWed, kWed + 1, other);
    TGanttTaskBar* apart = dc->AddTaskBar(kMon, kTue, third);
    // The bar is the target of the first connection and the source of the next two, so both
    // directions are covered. The fourth joins two of its former neighbours and must survive,
    // leaving one out of four.
    ASSERT_NE(dc->AddConnection(before, bar, bcStartToStart, false), nullptr);
    ASSERT_NE(dc->AddConnection(bar, after, bcFinishToStart, false), nullptr);
    ASSERT_NE(dc->AddConnection(bar, apart, bcStartToStart, false), nullptr);
    TBarConnection* unrelated = dc->AddConnection(before, apart, bcFinishToFinish, false);
    ASSERT_NE(unrelated, nullptr);
    EXPECT_TRUE(dc->RemoveBar(bar, false));
    ASSERT_EQ(dc->ConnectionsCount(), 1);
    EXPECT_EQ(dc->GetConnection(0), unrelated);
}

TEST_F(BarChart, RemovingABarCanKeepItsConnections)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kTue, row);
    TGanttTaskBar* after = dc->AddTaskBar(kWed, kWed + 1, other);
    ASSERT_NE(dc->AddConnection(bar, after, bcFinishToStart, false), nullptr);
    // With true the connection stays in the list although one of its bars is gone, so the test
    // reads the count and does not follow the connection to its ends.
    EXPECT_TRUE(dc->RemoveBar(bar, true));
    EXPECT_EQ(dc->ConnectionsCount(), 1);
}
