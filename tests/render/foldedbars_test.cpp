// Rows folded under the last row a paint shows: their bars take the band of their shown
// ancestor and count as hidden, whatever an earlier paint left on them.

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::test {
namespace {

struct FoldCase {
    const char* name;
    int rowsBefore; // top-level rows above the group
    int depth;      // 1: children of the group; 2: grandchildren under a collapsed child too
};

class FoldedAfterTheLastRow : public ::testing::TestWithParam<FoldCase> {
protected:
    TVantrel control;
    TGanttDataController* dc = control.DataController();
};

TEST_P(FoldedAfterTheLastRow, BarsTakeTheGroupsBandHidden)
{
    const FoldCase& c = GetParam();
    control.resize(700, 300);
    control.SetTreeWidth(200);
    control.VantrelView()->SetStartDate(kMon - 1);
    control.BeginUpdate();
    for (int i = 0; i < c.rowsBefore; ++i)
        dc->AddTaskBar(kMon, kTue, dc->AddRow());
    TGanttRow* group = dc->AddRow();
    TGanttRow* child = group->AddChild();
    TGanttTaskBar* childBar = dc->AddTaskBar(kMon, kWed, child);
    TGanttTaskBar* deepBar = nullptr;
    TGanttRow* grandChild = nullptr;
    if (c.depth > 1) {
        grandChild = child->AddChild();
        deepBar = dc->AddTaskBar(kTue, kWed, grandChild);
    }
    control.EndUpdate();
    // With every row unfolded, the group's rows are shown at the top.
    control.Paint();
    ASSERT_TRUE(childBar->DrawBarInfo.AVisible);

    // The group, the last row on screen, folds.
    if (grandChild)
        child->Collapse();
    group->Collapse();
    control.Paint();
    ASSERT_FALSE(group->FDrawedRectTable.IsEmpty()) << "the group shows";
    const TRect band = group->FDrawedRectTable;
    for (TGanttTaskBar* bar : {childBar, deepBar}) {
        if (!bar)
            continue;
        EXPECT_FALSE(bar->DrawBarInfo.AVisible);
        EXPECT_EQ(bar->DrawBarInfo.ARect.Top, band.Top);
        EXPECT_EQ(bar->DrawBarInfo.ARect.Bottom, band.Bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, FoldedAfterTheLastRow,
                         ::testing::Values(FoldCase{"lastRow", 2, 1}, FoldCase{"lastRowDeep", 2, 2},
                                           FoldCase{"onlyRow", 0, 2}),
                         [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantrel::test
