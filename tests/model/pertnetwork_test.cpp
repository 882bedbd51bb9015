// The PERT chart derived from a schedule: with automatic PERT bars every row with planned work
// gets a box at the next free place of the PERT canvas, and the links between the rows' bars give
// one PERT connection per pair of rows, with a knot at each end that a link points to.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/pertbars.h"
#include "platform/clock.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace vantrel;

namespace {

TDateTime Day(int day)
{
    return EncodeDate(2024, 3, day);
}

TPoint TopLeft(const TPertBar* box)
{
    return TPoint(box->X(), box->Y());
}

struct PertNetwork : ::testing::Test {
    TFixedClock clock{EncodeDate(2024, 3, 1) + 0.4};
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TPertChartView* view = control.PertChartView();
    std::map<const TGanttRow*, std::string> names;

    TGanttRow* Row(const char* name, TGanttRow* parent = nullptr)
    {
        TGanttRow* row = parent ? parent->AddChild() : dc->AddRow();
        names[row] = name;
        return row;
    }

    std::string NameOfBox(const QUuid& guid) const
    {
        const TGanttBaseBar* bar = control.GetBarByGUID(guid);
        return bar && bar->Row() ? names.at(bar->Row()) : "?";
    }

    // "R1->R2" with "<" when the start has a knot and ">" when the end has one.
    std::vector<std::string> PertLinks() const
    {
        std::vector<std::string> result;
        for (const TPertBarConnection* link : dc->PertConnections()) {
            result.push_back(NameOfBox(link->BarFromGUID()) + (link->StartKnot ? "<" : "") + "-" + (link->EndKnot ? ">" : "")
                             + NameOfBox(link->BarToGUID()));
            EXPECT_EQ(link->ConnectionType(), bcFinishToStart);
        }
        return result;
    }

    std::vector<TPoint> Boxes() const
    {
        std::vector<TPoint> result;
        for (const TGanttRow* row : control.AbsoluteRows()) {
            if (const TPertBar* box = row->PertBar())
                result.push_back(TopLeft(box));
        }
        return result;
    }
};

} // namespace

TEST_F(PertNetwork, BoxesAndLinksOfASmallNetwork)
{
    // R1 holds two linked bars; R2 and R4 are linked both ways; G is a group with a summary bar.
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    TGanttRow* r3 = Row("R3");
    TGanttRow* r4 = Row("R4");
    TGanttRow* g = Row("G");
    TGanttRow* r5 = Row("R5", g);
    Row("R6"); // no planned work, so no box
    TGanttBaseBar* t1a = r1->AddTaskBar(Day(2), Day(3));
    TGanttBaseBar* t1b = r1->AddTaskBar(Day(3), Day(4));
    TGanttBaseBar* t2 = r2->AddTaskBar(Day(5), Day(6));
    TGanttBaseBar* t3 = r3->AddTaskBar(Day(5), Day(7));
    TGanttBaseBar* t4 = r4->AddTaskBar(Day(8), Day(9));
    TGanttBaseBar* t5 = r5->AddTaskBar(Day(10), Day(12));
    g->CreateSummaryBar(Day(10), Day(12));
    for (auto [from, to, type] : {std::tuple{t1a, t1b, bcFinishToStart}, std::tuple{t1b, t2, bcFinishToStart},
                                  std::tuple{t1a, t3, bcStartToStart}, std::tuple{t2, t4, bcFinishToStart},
                                  std::tuple{t3, t4, bcFinishToStart}, std::tuple{t4, t2, bcFinishToFinish},
                                  std::tuple{t4, t5, bcFinishToStart}})
        ASSERT_NE(dc->AddConnection(from, to, type, false), nullptr);
    EXPECT_EQ(dc->PertConnectionsCount(), 0) << "links between schedule bars give none while PERT bars are not automatic";

    view->SetAutoCreatePertBars(true);
    view->SetMaxWidth(700); // room for two boxes in a line, so that the boxes wrap
    dc->RebuildPertBars();

    // Boxes are 200 x 150 at a 10-pixel spacing. A line takes two: the third would end at
    // 10 + 630 + 200 > 700. Each new line starts below the lowest box, then boxes in the way
    // push the suggestion right.
    EXPECT_EQ(Boxes(), (std::vector<TPoint>{{10, 10}, {220, 10}, {10, 170}, {220, 170}, {430, 170}, {10, 330}}));
    EXPECT_EQ(TopLeft(r1->PertBar()), TPoint(10, 10));
    EXPECT_EQ(TopLeft(g->PertBar()), TPoint(430, 170));
    EXPECT_EQ(TopLeft(r5->PertBar()), TPoint(10, 330));
    for (const TGanttRow* row : {r1, r2, r3, r4, g, r5}) {
        EXPECT_EQ(row->PertBar()->StartDate(), Day(1));
        EXPECT_EQ(row->PertBar()->EndDate(), Day(2));
    }
    EXPECT_EQ(PertLinks(), (std::vector<std::string>{"R1->R1", "R1->R2", "R1->R3", "R2<->R4", "R3->R4", "R4->R5"}));
    EXPECT_EQ(view->MaxHeight(), 1000);

    // Rebuilding again finds every row with its box and gives the same links.
    dc->RebuildPertBars();
    EXPECT_EQ(Boxes().size(), 6u);
    EXPECT_EQ(PertLinks().size(), 6u);
}

TEST_F(PertNetwork, WithoutAutomaticPertBarsOnlyLinksBetweenBoxesCount)
{
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    TGanttBaseBar* t1 = r1->AddTaskBar(Day(2), Day(3));
    TGanttBaseBar* t2 = r2->AddTaskBar(Day(4), Day(5));
    dc->AddConnection(t1, t2, bcFinishToStart, false);
    dc->RebuildPertBars();
    EXPECT_TRUE(Boxes().empty());
    TPertBar* p1 = r1->CreatePertBar();
    TPertBar* p2 = r2->CreatePertBar();
    dc->AddConnection(p2, p1, bcFinishToStart, false);
    EXPECT_EQ(PertLinks(), (std::vector<std::string>{"R2->R1"}));
    EXPECT_EQ(dc->ConnectionsCount(), 2) << "without automatic PERT bars the task bars are not linked too";
}

TEST_F(PertNetwork, LinkingTwoBoxesLinksTheirRowsLastTaskBarsAndMovesTheTarget)
{
    view->SetAutoCreatePertBars(true);
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    r1->AddTaskBar(Day(2), Day(3));
    TGanttBaseBar* t1 = r1->AddTaskBar(Day(4), Day(6));
    TGanttBaseBar* t2 = r2->AddTaskBar(Day(5), Day(7));
    ASSERT_NE(r1->PertBar(), nullptr) << "a task bar gives its row a box";
    ASSERT_NE(r2->PertBar(), nullptr);
    EXPECT_EQ(TopLeft(r2->PertBar()), TPoint(220, 10));

    ASSERT_NE(dc->AddConnection(r1->PertBar(), r2->PertBar(), bcStartToStart, false), nullptr);
    ASSERT_EQ(dc->ConnectionsCount(), 2);
    const TBarConnection* tasks = dc->GetConnection(1);
    EXPECT_EQ(tasks->BarFrom(), t1);
    EXPECT_EQ(tasks->BarTo(), t2);
    EXPECT_EQ(tasks->ConnectionType(), bcFinishToStart);
    EXPECT_EQ(t2->StartDate(), Day(6));
    EXPECT_EQ(t2->EndDate(), Day(8));
    EXPECT_EQ(PertLinks(), (std::vector<std::string>{"R1->R2"})) << "two links between two rows give one PERT link";
}

TEST_F(PertNetwork, AutomaticBoxesFollowTheRowsPlannedWork)
{
    view->SetAutoCreatePertBars(true);
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    TGanttBaseBar* t1 = r1->AddTaskBar(Day(2), Day(3));
    TGanttBaseBar* t2 = r2->AddTaskBar(Day(4), Day(5));
    dc->AddConnection(t1, t2, bcFinishToStart, false);
    ASSERT_EQ(PertLinks(), (std::vector<std::string>{"R1->R2"}));
    // The last task bar of R2 goes, and its box with it; no PERT link keeps pointing there.
    dc->RemoveBar(t2, true);
    EXPECT_EQ(r2->PertBar(), nullptr);
    EXPECT_EQ(dc->ConnectionsCount(), 1);
    EXPECT_TRUE(PertLinks().empty());
    // Removing a box takes the row's schedule bars and the PERT links at once.
    r2->AddTaskBar(Day(4), Day(5));
    dc->AddConnection(t1, r2->GetBar(0), bcFinishToStart, false);
    ASSERT_EQ(PertLinks().size(), 1u);
    dc->RemoveBar(r1->PertBar(), false);
    EXPECT_EQ(r1->BarCount(), 0);
    EXPECT_TRUE(PertLinks().empty());
}

TEST_F(PertNetwork, ANewLineGrowsTheCanvasWhenItWouldNotFit)
{
    view->SetMaxWidth(300);
    view->SetMaxHeight(100);
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    r1->CreatePertBar();
    TPertBar* second = r2->CreatePertBar();
    // Below the first box (bottom 160): the canvas grows from 100 to 10 + 100 + 2 x 10.
    EXPECT_EQ(TopLeft(second), TPoint(10, 170));
    EXPECT_EQ(view->MaxHeight(), 130);
}

TEST_F(PertNetwork, ANegativeSpacingStillFindsAPlace)
{
    view->SetSpacingX(-20);
    view->SetSpacingY(-20);
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    TGanttRow* r3 = Row("R3");
    r1->CreatePertBar();
    r2->CreatePertBar();
    TPertBar* third = r3->CreatePertBar();
    EXPECT_EQ(TopLeft(third), TPoint(400, 0));
}

TEST_F(PertNetwork, AFreedPertLinkIsNeverTouchedAgain)
{
    // The PERT link between two rows stands for three links; removing it removes them, and every
    // removal rebuilds the PERT links, which frees the one passed in at the first of them. The
    // sanitizer build catches any later touch.
    TGanttRow* r1 = Row("R1");
    TGanttRow* r2 = Row("R2");
    TPertBar* p1 = r1->CreatePertBar();
    TPertBar* p2 = r2->CreatePertBar();
    dc->AddConnection(p1, p2, bcFinishToStart, false);
    dc->AddConnection(p2, p1, bcFinishToStart, false);
    view->SetAutoCreatePertBars(true);
    dc->AddConnection(r1->AddTaskBar(Day(2), Day(3)), r2->AddTaskBar(Day(4), Day(5)), bcFinishToStart, false);
    ASSERT_EQ(dc->PertConnectionsCount(), 1);
    TPertBarConnection* pert = dc->GetPertConnection(0);
    control.SetLastHotTracked(pert);
    control.SetInitialHottracked_MouseDown(pert);
    int before = 0;
    int after = 0;
    control.OnBeforeConnectionDelete = [&](TBarConnection* link, bool&) {
        ++before;
        EXPECT_FALSE(link->BarFromGUID().isNull());
    };
    control.OnAfterConnectionDelete = [&](TObject*) {
        ++after;
        EXPECT_EQ(control.LastHotTracked(), nullptr);
    };
    EXPECT_TRUE(dc->RemoveConnection(pert));
    EXPECT_EQ(before, 4) << "the PERT link, then each of the three links";
    EXPECT_EQ(after, 3);
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_EQ(dc->PertConnectionsCount(), 0);
    EXPECT_EQ(control.InitialHottracked_MouseDown(), nullptr);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Verknüpfung entfernen"));
}
