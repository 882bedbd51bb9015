// Resolving a move along the links: the bars downstream of the moved bar are placed in
// topological order, so every link among them holds afterwards; only the bars the move reaches
// are visited; and a bar pulled back to an end off the grid never ends before it starts.

#include "model/ganttprogressbars.h"

#include "common/testsupport.h"
#include "model/connectiontestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Tue 2 .. Thu 4 and a later T5; the weekend of the 6th and 7th does not work.
struct SlackChain : ConnectionChart {
    TGanttTaskBar* t2 = nullptr;
    TGanttTaskBar* t3 = nullptr;
    TGanttTaskBar* t4 = nullptr;
    TGanttTaskBar* t5 = nullptr;
    std::vector<TBarConnection*> links;

    void SetUp() override
    {
        ConnectionChart::SetUp();
        t2 = Task(0, Jan(2), Jan(3));
        t3 = Task(1, Jan(3), Jan(4));
        t4 = Task(2, Jan(4), Jan(5));
        t5 = Task(3, Jan(10), Jan(11)); // slack after T4 and after T2
        links = {dc->AddConnection(t2, t3, bcFinishToStart, false), dc->AddConnection(t3, t4, bcFinishToStart, false),
                 dc->AddConnection(t4, t5, bcFinishToStart, false), dc->AddConnection(t2, t5, bcFinishToStart, false)};
        for (TBarConnection* link : links)
            ASSERT_NE(link, nullptr);
    }

    void ExpectEveryLinkHolds() const
    {
        for (const TBarConnection* link : links)
            EXPECT_TRUE(link->Valid()) << DayText(link->BarFrom()->GetEndDate()) << " -> "
                                       << DayText(link->BarTo()->StartDate());
    }
};

TEST_F(SlackChain, MovingTheHeadRightByAWeekLeavesNoLinkViolated)
{
    dc->AssignStartDate(rows[0], Jan(9), true);
    EXPECT_TRUE(SameDate(t2->StartDate(), Jan(9)));
    EXPECT_TRUE(SameDate(t3->StartDate(), Jan(10)));
    EXPECT_TRUE(SameDate(t4->StartDate(), Jan(11)));
    // After T4, not merely after T2: one working day from Friday the 12th.
    EXPECT_TRUE(SameDate(t5->StartDate(), Jan(12)));
    EXPECT_TRUE(SameDate(t5->GetEndDate(), Jan(13)));
    ExpectEveryLinkHolds();
}

TEST_F(SlackChain, MovingTheTailLeftByAWeekLeavesNoLinkViolated)
{
    // The chain is pulled back from its end: T4, T3 and T2 all end before their successors.
    t5->SetStartDate(Jan(3));
    t5->SetEndDate(Jan(4));
    dc->ResolveConnections(t5, false, false);
    EXPECT_TRUE(SameDate(t4->GetEndDate(), Jan(3)));
    EXPECT_TRUE(SameDate(t3->GetEndDate(), Jan(2)));
    EXPECT_TRUE(SameDate(t2->GetEndDate(), Jan(1)));
    ExpectEveryLinkHolds();
}

TEST_F(SlackChain, TheListKeepsTheOrderInWhichTheLinksAreReached)
{
    // The order of enforcement is not the list's: the list still names each pair once, as reached.
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(t2, list, true, false);
    ASSERT_EQ(list.size(), 4u);
    const std::vector<std::pair<TGanttBaseBar*, TGanttBaseBar*>> expected = {{t2, t3}, {t2, t5}, {t3, t4}, {t5, t4}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].AFrom, expected[i].first) << i;
        EXPECT_EQ(list[i].ATo, expected[i].second) << i;
    }
    EXPECT_EQ(list[3].CType, 2) << "T4 is reached from T5 as its predecessor";
}

TEST_F(ConnectionChart, EachPairEntersOnceAsReachedThoughBarsAreReachedTwice)
{
    // D is reached from B and from C; B from A and from C. F leads into C, and D and E are
    // joined twice, once either way round.
    TGanttRow* more[2] = {dc->AddRow(), dc->AddRow()};
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(3), Jan(4));
    TGanttTaskBar* d = Task(3, Jan(4), Jan(5));
    TGanttTaskBar* e = dc->AddTaskBar(Jan(5), Jan(8), more[0]);
    TGanttTaskBar* f = dc->AddTaskBar(Jan(2), Jan(3), more[1]);
    TBarConnection* ab = dc->AddConnection(a, b, bcFinishToStart, false);
    TBarConnection* ac = dc->AddConnection(a, c, bcFinishToStart, false);
    TBarConnection* bd = dc->AddConnection(b, d, bcFinishToStart, false);
    TBarConnection* cd = dc->AddConnection(c, d, bcFinishToStart, false);
    TBarConnection* de = dc->AddConnection(d, e, bcFinishToStart, false);
    TBarConnection* ed = dc->AddConnection(e, d, bcStartToStart, false);
    TBarConnection* cb = dc->AddConnection(c, b, bcStartToStart, false);
    TBarConnection* fc = dc->AddConnection(f, c, bcFinishToStart, false);
    ASSERT_TRUE(ab && ac && bd && cd && de && ed && cb && fc);

    struct Entry {
        TGanttBaseBar* from;
        TGanttBaseBar* to;
        TBarConnection* link;
        int type;
    };
    // Pass by pass: the seed's links; then B's and C's successors, then their predecessors;
    // then those of D (once, though reached twice), of B again (nothing new) and of F.
    const std::vector<Entry> expected = {{a, b, ab, 1}, {a, c, ac, 1}, {b, d, bd, 1}, {c, d, cd, 1},
                                         {c, b, cb, 1}, {c, f, fc, 2}, {d, e, de, 1}};
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(a, list, true, false);
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].AFrom, expected[i].from) << i;
        EXPECT_EQ(list[i].ATo, expected[i].to) << i;
        EXPECT_EQ(list[i].AConn, expected[i].link) << i;
        EXPECT_EQ(list[i].CType, expected[i].type) << i;
    }

    // Moving left from E: the pair D-E enters once, through E's own link to D, which comes
    // first (a seed's successors before its predecessors).
    dc->BuildConnectionResolveList(e, list, false, false);
    ASSERT_EQ(list.size(), 7u) << "every link but one of the two between D and E";
    EXPECT_EQ(list[0].AConn, ed);
    EXPECT_EQ(list[0].ATo, d);
    EXPECT_EQ(list[0].CType, 1);
}

TEST_F(ConnectionChart, EveryResolveFollowsTheLinksAfresh)
{
    // The walk notes which bars' links it followed and clears the notes when the next walk
    // begins: those of a few bars one by one, those of many all at once. Either way the same
    // move reaches the same links again.
    std::vector<TGanttTaskBar*> heads;
    for (int pair = 0; pair < 40; ++pair) {
        TGanttTaskBar* head = Task(0, Jan(2) + pair * 7, Jan(3) + pair * 7);
        TGanttTaskBar* tail = Task(1, Jan(3) + pair * 7, Jan(4) + pair * 7);
        ASSERT_NE(dc->AddConnection(head, tail, bcFinishToStart, false), nullptr);
        heads.push_back(head);
    }
    // A chain over the first ten pairs: a walk from its head follows many bars.
    for (int pair = 0; pair + 1 < 10; ++pair)
        ASSERT_NE(dc->AddConnection(heads[static_cast<size_t>(pair)], heads[static_cast<size_t>(pair) + 1], bcStartToStart, false),
                  nullptr);
    TConnectionResolveList list;
    for (TGanttTaskBar* seed : {heads[20], heads[20], heads[0], heads[0], heads[20]}) {
        dc->BuildConnectionResolveList(seed, list, true, false);
        EXPECT_EQ(list.size(), seed == heads[0] ? 19u : 1u);
    }
}

TEST_F(ConnectionChart, OnlyTheBarsTheMoveReachesRecordTheirWorkingTime)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(5));
    TGanttTaskBar* elsewhere = Task(2, Jan(2), Jan(4));
    TGanttTaskBar* linkedElsewhere = Task(3, Jan(4), Jan(5));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->AddConnection(elsewhere, linkedElsewhere, bcFinishToStart, false);
    for (TGanttBaseBar* bar : {static_cast<TGanttBaseBar*>(a), static_cast<TGanttBaseBar*>(b),
                               static_cast<TGanttBaseBar*>(elsewhere), static_cast<TGanttBaseBar*>(linkedElsewhere)})
        bar->SetOpEffective(-1);
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(a, list, true, false);
    EXPECT_DOUBLE_EQ(a->OpEffective(), 1.0);
    EXPECT_DOUBLE_EQ(b->OpEffective(), 2.0);
    EXPECT_DOUBLE_EQ(elsewhere->OpEffective(), -1.0) << "not reached, not asked";
    EXPECT_DOUBLE_EQ(linkedElsewhere->OpEffective(), -1.0);
}

TEST_F(ConnectionChart, AResolveAfterALargerOneReachesOnlyItsOwnBars)
{
    // Resolving keeps its working memory from one call to the next: the bars and links the
    // call before reached must neither be skipped nor moved by the next one.
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(4), Jan(5));
    TGanttTaskBar* x = Task(3, Jan(2), Jan(3));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->AddConnection(b, c, bcFinishToStart, false);
    dc->AddConnection(x, b, bcStartToStart, false);
    dc->AssignStartDate(rows[0], Jan(3), true);
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(4)));
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(5)));

    TConnectionResolveList list;
    dc->BuildConnectionResolveList(x, list, true, false);
    ASSERT_EQ(list.size(), 3u) << "x -> b, then b's links: b -> c and a -> b";
    EXPECT_EQ(list[0].ATo, b);
    EXPECT_EQ(list[1].ATo, c);
    EXPECT_EQ(list[2].ATo, a);
    EXPECT_EQ(list[2].CType, 2);

    // The same pair again, the other way round, still enters once.
    dc->BuildConnectionResolveList(b, list, false, false);
    ASSERT_EQ(list.size(), 3u);

    dc->AssignStartDate(rows[3], Jan(8), true);
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(8)));
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(9)));
    EXPECT_TRUE(SameDate(a->StartDate(), Jan(3))) << "a predecessor pushed left stays where it can";
}

// ---------------------------------------------------------------------------------------------
// A bar pulled back to an end off the grid

struct PulledBackCase {
    const char* name;
    bool byAssignStartDate; // else: the successor is resized and the move resolved
};

class PulledBackToAnEndOffTheGrid : public ConnectionChart, public ::testing::WithParamInterface<PulledBackCase> {};

TEST_P(PulledBackToAnEndOffTheGrid, EndsNoEarlierThanItStarts)
{
    // A progress bar over the weekend has no working time. Finish-to-finish with one working
    // hour, it must end an hour before its successor: at 23:00, off the day grid. Snapping its
    // start to the nearest midnight would put the start an hour after the end.
    TGanttProgressBar* predecessor = dc->AddProgressBar(Jan(6), Jan(8), rows[0]);
    TGanttProgressBar* successor = dc->AddProgressBar(Jan(15), Jan(16), rows[1]);
    ASSERT_DOUBLE_EQ(predecessor->GetEffectiveDuration(), 0.0);
    TBarConnection* link = dc->AddConnection(predecessor, successor, bcFinishToFinish, false);
    link->SetMinDistance(1.0 / 24);
    if (GetParam().byAssignStartDate) {
        dc->AssignStartDate(rows[1], Jan(4), false); // Thu 4 .. Fri 5
    } else {
        successor->SetStartDate(Jan(4));
        successor->SetEndDate(Jan(5));
        dc->ResolveConnections(successor, false, false);
    }
    EXPECT_TRUE(SameDate(predecessor->GetEndDate(), Jan(4, 23))) << "an hour before the successor's end";
    EXPECT_LE(predecessor->StartDate(), predecessor->GetEndDate());
    EXPECT_TRUE(SameDate(predecessor->StartDate(), Jan(4))) << "the grid point before the end";
    EXPECT_TRUE(link->Valid());
}

INSTANTIATE_TEST_SUITE_P(Paths, PulledBackToAnEndOffTheGrid,
                         ::testing::Values(PulledBackCase{"assignStartDate", true}, PulledBackCase{"resizeThenResolve", false}),
                         [](const ::testing::TestParamInfo<PulledBackCase>& info) { return std::string(info.param.name); });

} // namespace
