// Dragging linked bars again and again with the control painting in between: the links of the
// operation, freed at each release and made anew at the next press, are never read after they
// are gone (run under the address sanitizer, a read of a freed link stops the test).

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

struct LinkedDrags : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* first = nullptr;
    TGanttRow* second = nullptr;
    TGanttTaskBar* from = nullptr;
    TGanttTaskBar* to = nullptr;

    void SetUp() override
    {
        control.resize(900, 300);
        control.SetTreeWidth(200);
        first = dc->AddRow();
        second = dc->AddRow();
        control.VantrelView()->SetStartDate(kMon - 2);
        from = dc->AddTaskBar(kMon, kTue, first);
        to = dc->AddTaskBar(kWed, kWed + 2, second);
        dc->AddConnection(from, to, bcFinishToStart, false);
        control.Paint();
    }

    /// Presses the bar in its middle, drags it sideways and lets go, painting as a window would.
    void Drag(TGanttBaseBar* ABar, int ADx)
    {
        const TRect r = ABar->DrawedRect();
        ASSERT_FALSE(r.IsEmpty()) << "the bar was painted";
        const int x = (r.Left + r.Right) / 2;
        const int y = (r.Top + r.Bottom) / 2;
        control.MouseMove(TShiftState(), x, y);
        control.MouseDown(mbLeft, TShiftState{ssLeft}, x, y);
        control.Paint();
        for (int step = 1; step <= 3; ++step) {
            control.MouseMove(TShiftState{ssLeft}, x + ADx * step / 3, y);
            control.Paint();
        }
        control.MouseUp(mbLeft, TShiftState(), x + ADx, y);
        control.Paint();
    }
};

TEST_F(LinkedDrags, EveryDragOfALinkedBarPaintsItsLinkFromLiveData)
{
    for (int round = 0; round < 4; ++round) {
        Drag(round % 2 ? to : from, round % 2 ? 40 : -40);
        // A drag may replace the bars; they are found again by the link.
        ASSERT_EQ(dc->ConnectionsCount(), 1);
        const TBarConnection* link = dc->Connections().front();
        from = static_cast<TGanttTaskBar*>(control.GetBarByGUID(link->BarFromGUID()));
        to = static_cast<TGanttTaskBar*>(control.GetBarByGUID(link->BarToGUID()));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
    }
    EXPECT_EQ(dc->OpConnectionsCount(), 0) << "no operation links outlive the gesture";
}

TEST_F(LinkedDrags, TheOperationListCountsEveryRefill)
{
    const TBarConnectionArr& ops = dc->OpConnections();
    const std::uint64_t before = dc->ChangeCountOf(ops);
    dc->CreateOpConnections();
    const std::uint64_t made = dc->ChangeCountOf(ops);
    dc->ReleaseOpConnections();
    const std::uint64_t released = dc->ChangeCountOf(ops);
    dc->CreateOpConnections();
    EXPECT_LT(before, made);
    EXPECT_LT(made, released);
    EXPECT_LT(released, dc->ChangeCountOf(ops));
    EXPECT_EQ(dc->ChangeCountOf(dc->Connections()), dc->ConnectionsChangeCount());
    dc->ReleaseOpConnections();
}

} // namespace
} // namespace vantrel::test
