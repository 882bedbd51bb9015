// The data controller's connections: adding with its one validity predicate, removing, the PERT
// connections, the op copies, the resolve list and the walks over all predecessors and successors.

#include "foundation/ganttresources.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "model/connectiontestsupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using Bars = std::vector<TGanttBaseBar*>;

// ---------------------------------------------------------------------------------------------
// Arrays

TEST_F(ConnectionChart, IndexedAccessOutsideTheArraysGivesNull)
{
    // The two task bars stand in different rows and form the only link, so index 0 is the one
    // valid index of the connections.
    TBarConnection* c = dc->AddConnection(Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    ASSERT_EQ(dc->ConnectionsCount(), 1);
    EXPECT_EQ(dc->GetConnection(0), c);
    // Just below, just past the end, and both extremes of int, where a bounds check done by adding
    // or subtracting could overflow.
    for (int i : {-1, 1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(dc->GetConnection(i), nullptr) << i;
        EXPECT_EQ(dc->GetPertConnection(i), nullptr) << i;
        EXPECT_EQ(dc->GetOpConnection(i), nullptr) << i;
    }
    // Index 0 is outside too while an array is empty: a link between task bars gives no PERT
    // connection, and no op copies were made.
    EXPECT_EQ(dc->GetPertConnection(0), nullptr);
    EXPECT_EQ(dc->GetOpConnection(0), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Adding

TEST_F(ConnectionChart, AddingFiresBothEventsAndReportsTheChange)
{
    EventRecorder<TBarConnection*, bool> before;
    EventRecorder<TBarConnection*> after;
    EventRecorder<TObject*, QString> modified;
    // The recorder takes its arguments by value, so the lambda hands it the flag as it stands on
    // entry. That is how the test can see below that cancel comes in as false.
    control.OnBeforeConnectionAdd = [&](TBarConnection* c, bool& cancel) { before.Callback()(c, cancel); };
    control.OnAfterConnectionAdd = after.Callback();
    control.OnDataModified = modified.Callback();
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    // Drops whatever was reported while the two bars were added, so that the count below belongs
    // to the link alone.
    modified = {};

    // The type differs from the finish-to-start of most other tests, so a type replaced by a
    // default would be noticed. Without automatic resolving the distance stays 0.
    TBarConnection* c = dc->AddConnection(a, b, bcStartToFinish, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BarFrom(), a);
    EXPECT_EQ(c->BarTo(), b);
    EXPECT_EQ(c->ConnectionType(), bcStartToFinish);
    EXPECT_EQ(c->MinDistance(), 0.0);
    EXPECT_EQ(dc->ConnectionsCount(), 1);
    ASSERT_EQ(before.Count(), 1u);
    EXPECT_EQ(std::get<0>(before.Calls()[0]), c);
    EXPECT_FALSE(std::get<1>(before.Calls()[0]));
    ASSERT_EQ(after.Count(), 1u);
    EXPECT_EQ(std::get<0>(after.Calls()[0]), c);
    ASSERT_EQ(modified.Count(), 1u);
    // Adding reports the new link as the changed object, whereas removing reports the control.
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), c);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Verknüpfung erstellen"));
    // The bars are asked from both ends, as successors and predecessors are looked up through the
    // links.
    EXPECT_EQ(a->GetSuccessors(), Bars{b});
    EXPECT_EQ(b->GetPredecessor(), Bars{a});
}

// Silencing covers the before and after events but not OnDataModified, so listeners for changed
// data still learn of the link.
TEST_F(ConnectionChart, SilencedAddingFiresNoEventButStillReports)
{
    int events = 0;
    int modified = 0;
    control.OnBeforeConnectionAdd = [&](TBarConnection*, bool&) { ++events; };
    control.OnAfterConnectionAdd = [&](TBarConnection*) { ++events; };
    control.OnDataModified = [&](TObject*, const QString&) { ++modified; };
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    // Adding the bars may have reported too; from here on only the link is counted.
    modified = 0;
    dc->events_silence();
    EXPECT_NE(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(modified, 1);
}

// The before event is a veto: once it sets cancel, nothing is stored, the after event is left out
// and no change is reported.
TEST_F(ConnectionChart, ACancelledAddStoresNothingAndGivesNull)
{
    int after = 0;
    int modified = 0;
    control.OnBeforeConnectionAdd = [&](TBarConnection*, bool& cancel) { cancel = true; };
    control.OnAfterConnectionAdd = [&](TBarConnection*) { ++after; };
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    // Set only after both bars exist, so their creation cannot raise the count.
    control.OnDataModified = [&](TObject*, const QString&) { ++modified; };
    EXPECT_EQ(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(a->GetSuccessors().empty());
}

// One predicate refuses every link that may not be made; refused adds fire nothing.
struct RefusalCase {
    // Becomes the last part of the test name, so it may hold letters, digits and underscores only,
    // and must be unique within the suite.
    const char* name;
    int from;                         // index into the bars, -1 for none
    int to;
    // Pairs of source and target index, linked finish-to-start before the refused attempt.
    std::vector<std::pair<int, int>> existing;
};

// One instance for each RefusalCase, with a fresh chart each time.
class RefusedLinks : public ConnectionChart, public ::testing::WithParamInterface<RefusalCase> {};

// Asks CanConnect and AddConnection about the same pair, so the two cannot drift apart unnoticed.
TEST_P(RefusedLinks, GiveNullAndFireNothing)
{
    const RefusalCase& r = GetParam();
    // Indexes 0 to 2 are task bars that accept links; index 3 is a text bar, which accepts none at
    // either end.
    Bars bars{Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), Task(2, Jan(4), Jan(5)),
              dc->AddTextBar(Jan(2), Jan(5), rows[3])};
    // These links have to succeed, or the refusal below would be tested against the wrong starting
    // state.
    for (auto [f, t] : r.existing)
        ASSERT_NE(dc->AddConnection(bars[f], bars[t], bcFinishToStart, false), nullptr);
    const int count = dc->ConnectionsCount();
    int events = 0;
    // Handlers are set after the preparing links, whose own events would otherwise be counted. The
    // before event must stay silent too, so the refusal comes ahead of the veto.
    control.OnBeforeConnectionAdd = [&](TBarConnection*, bool&) { ++events; };
    control.OnDataModified = [&](TObject*, const QString&) { ++events; };
    TGanttBaseBar* from = r.from < 0 ? nullptr : bars[r.from];
    TGanttBaseBar* to = r.to < 0 ? nullptr : bars[r.to];
    EXPECT_FALSE(dc->CanConnect(from, to));
    // Start-to-start, while the existing links are finish-to-start. With {0, 1} already linked the
    // second 0 -> 1 is still refused, so the type plays no part in what counts as a duplicate.
    EXPECT_EQ(dc->AddConnection(from, to, bcStartToStart, true), nullptr);
    EXPECT_EQ(dc->ConnectionsCount(), count);
    EXPECT_EQ(events, 0);
}

INSTANTIATE_TEST_SUITE_P(Connections, RefusedLinks,
                         ::testing::Values(RefusalCase{"noSource", -1, 1, {}}, RefusalCase{"noTarget", 0, -1, {}},
                                           RefusalCase{"targetAllowsNoLinks", 0, 3, {}},
                                           RefusalCase{"sourceAllowsNoLinks", 3, 0, {}},
                                           RefusalCase{"selfLink", 1, 1, {}},
                                           RefusalCase{"duplicateOfAnotherType", 0, 1, {{0, 1}}}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The predicate looks at the pair of bars and not at the graph, so code that walks the links must
// cope with cycles by itself.
TEST_F(ConnectionChart, ReverseLinksAndCyclesAreAccepted)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(4), Jan(5));
    TGanttTaskBar* d = Task(3, Jan(5), Jan(6));
    // A diamond and a second path to its end.
    EXPECT_NE(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    EXPECT_NE(dc->AddConnection(a, c, bcFinishToStart, false), nullptr);
    EXPECT_NE(dc->AddConnection(b, d, bcFinishToStart, false), nullptr);
    EXPECT_NE(dc->AddConnection(c, d, bcFinishToStart, false), nullptr);
    EXPECT_NE(dc->AddConnection(a, d, bcFinishToFinish, false), nullptr);
    // A cross link between the two arms of the diamond, whose reverse is added further down.
    EXPECT_NE(dc->AddConnection(b, c, bcStartToStart, false), nullptr);
    EXPECT_EQ(dc->ConnectionsCount(), 6);
    // The reverse of a link and a link closing a longer cycle are no duplicates.
    EXPECT_NE(dc->AddConnection(c, b, bcFinishToStart, false), nullptr);
    EXPECT_NE(dc->AddConnection(d, a, bcFinishToStart, false), nullptr);
    EXPECT_EQ(dc->ConnectionsCount(), 8);
    // Reached from a are b, c and d, and through d -> a also a itself, which makes four. Each bar
    // is listed once although several paths lead to it.
    std::vector<TGanttBaseBar*> successors;
    dc->GetAllSucessorsOfABar(a, successors);
    EXPECT_EQ(successors.size(), 4u) << "the walk ends on the cycle";
}

// A pair of bars that may break the link, and the distance that makes it hold without moving
// either of them. The distance is in working days, negative for an overlap.
struct AutoResolveCase {
    const char* name;
    TBarConnectionType type;
    TDateTime fromStart, fromEnd, toStart, toEnd;
    double distance;
};

// One instance for each AutoResolveCase; both bars are placed exactly as the case gives them.
class AutoResolve : public ConnectionChart, public ::testing::WithParamInterface<AutoResolveCase> {};

TEST_P(AutoResolve, KeepsTheBarsAndStoresTheOverlapAsNegativeWorkingTime)
{
    const AutoResolveCase& r = GetParam();
    TGanttTaskBar* from = Task(0, r.fromStart, r.fromEnd);
    TGanttTaskBar* to = Task(1, r.toStart, r.toEnd);
    // The last argument asks for automatic resolving: the link's distance adapts to the bars
    // instead of the bars to the link.
    TBarConnection* c = dc->AddConnection(from, to, r.type, true);
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->MinDistance(), r.distance);
    // The link holds as stored, because the negative distance permits just the overlap that was
    // found.
    EXPECT_TRUE(c->Valid());
    EXPECT_EQ(from->StartDate(), r.fromStart);
    EXPECT_EQ(to->StartDate(), r.toStart);
    EXPECT_EQ(to->GetEndDate(), r.toEnd);
}

// The type picks the two dates that are compared. For startToFinish they are the source's start,
// the 5th, and the target's end, the 4th: one working day short, -1. For finishToFinish the ends
// are the 9th and the 4th; Thursday, Friday and Monday lie between them, which gives -3, as the
// weekend does not count.
INSTANTIATE_TEST_SUITE_P(
    Connections, AutoResolve,
    ::testing::Values(
        // The source ends one working day (Thursday) after the target starts.
        AutoResolveCase{"finishToStartOneDay", bcFinishToStart, Jan(2), Jan(5), Jan(4), Jan(9), -1.0},
        // Friday to Tuesday overlap: Friday and Monday, not four calendar days.
        AutoResolveCase{"finishToStartOverWeekend", bcFinishToStart, Jan(2), Jan(9), Jan(5), Jan(10), -2.0},
        AutoResolveCase{"finishToStartHolding", bcFinishToStart, Jan(2), Jan(4), Jan(4), Jan(5), 0.0},
        AutoResolveCase{"startToFinish", bcStartToFinish, Jan(5), Jan(9), Jan(2), Jan(4), -1.0},
        AutoResolveCase{"startToStart", bcStartToStart, Jan(5), Jan(9), Jan(3), Jan(4), -2.0},
        AutoResolveCase{"finishToFinish", bcFinishToFinish, Jan(2), Jan(9), Jan(2), Jan(4), -3.0}),
    [](const ::testing::TestParamInfo<AutoResolveCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Removing

TEST_F(ConnectionChart, RemovingFiresBothEventsForgetsHotReferencesAndReports)
{
    TBarConnection* c = dc->AddConnection(Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    EventRecorder<TBarConnection*> before;
    EventRecorder<TObject*> after;
    EventRecorder<TObject*, QString> modified;
    // The recorder keeps only the link, so the cancel flag is left alone and the removal goes
    // ahead.
    control.OnBeforeConnectionDelete = [&](TBarConnection* conn, bool&) { before.Callback()(conn); };
    control.OnAfterConnectionDelete = after.Callback();
    control.OnDataModified = modified.Callback();
    // All three hot references point at the link. Each has to be cleared when it is removed, or it
    // would keep pointing at a connection the chart no longer holds.
    control.SetLastHotTracked(c);
    control.SetInitialHottracked_MouseDown(c);
    control.SetHottracked(c);

    EXPECT_TRUE(dc->RemoveConnection(c));
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    ASSERT_EQ(before.Count(), 1u);
    EXPECT_EQ(std::get<0>(before.Calls()[0]), c);
    ASSERT_EQ(after.Count(), 1u);
    // The after event carries the control and not the link, so a handler that needs the link has
    // to take it from the before event.
    EXPECT_EQ(std::get<0>(after.Calls()[0]), &control);
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<0>(modified.Calls()[0]), &control);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Verknüpfung entfernen"));
    EXPECT_EQ(control.LastHotTracked(), nullptr);
    EXPECT_EQ(control.InitialHottracked_MouseDown(), nullptr);
    EXPECT_EQ(control.Hottracked(), nullptr);
}

// A veto makes RemoveConnection return false, and the link stays both in the array and in what the
// bars see.
TEST_F(ConnectionChart, ACancelledRemovalKeepsTheConnection)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TBarConnection* c = dc->AddConnection(a, Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    int after = 0;
    control.OnBeforeConnectionDelete = [](TBarConnection*, bool& cancel) { cancel = true; };
    control.OnAfterConnectionDelete = [&](TObject*) { ++after; };
    EXPECT_FALSE(dc->RemoveConnection(c));
    EXPECT_EQ(dc->GetConnection(0), c);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(a->GetSuccessors().size(), 1u);
}

// The handler would cancel, but silencing keeps it from being asked. A silenced removal therefore
// cannot be vetoed.
TEST_F(ConnectionChart, SilencedRemovalFiresNoEventButReports)
{
    TBarConnection* c = dc->AddConnection(Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    int events = 0;
    int modified = 0;
    control.OnBeforeConnectionDelete = [&](TBarConnection*, bool& cancel) {
        ++events;
        cancel = true;
    };
    control.OnAfterConnectionDelete = [&](TObject*) { ++events; };
    control.OnDataModified = [&](TObject*, const QString&) { ++modified; };
    dc->events_silence();
    EXPECT_TRUE(dc->RemoveConnection(c));
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(modified, 1);
}

TEST_F(ConnectionChart, RemovingAConnectionNotHeldChangesNothing)
{
    dc->AddConnection(Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    // Belongs to the same control but was not added to it, and lives on the stack, so the
    // controller must neither find it nor free it.
    TBarConnection stranger(&control, nullptr, nullptr, bcFinishToStart);
    int modified = 0;
    control.OnDataModified = [&](TObject*, const QString&) { ++modified; };
    // A link that is not held gives true and null gives false. A true result therefore means that
    // the link is not in the chart now, not that something was taken out.
    EXPECT_TRUE(dc->RemoveConnection(&stranger));
    EXPECT_FALSE(dc->RemoveConnection(nullptr));
    EXPECT_EQ(dc->ConnectionsCount(), 1);
    EXPECT_EQ(modified, 0);
}

TEST_F(ConnectionChart, ClearingTheChartFreesTheConnections)
{
    dc->AddConnection(Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    dc->Clear();
    EXPECT_EQ(dc->ConnectionsCount(), 0);
    EXPECT_EQ(dc->PertConnectionsCount(), 0);
}

// Uses no fixture, since the test itself has to destroy the control while links still exist.
TEST(ConnectionLifetime, TheControlFreesEveryConnectionWithItself)
{
    auto control = std::make_unique<TVantrel>();
    TGanttDataController* dc = control->DataController();
    TGanttRow* r0 = dc->AddRow();
    TGanttRow* r1 = dc->AddRow();
    TPertBar* p0 = dc->AddPertbar(r0, nullptr);
    TPertBar* p1 = dc->AddPertbar(r1, nullptr);
    TBarConnection* c = dc->AddConnection(dc->AddTaskBar(Jan(2), Jan(3), r0), dc->AddTaskBar(Jan(3), Jan(4), r1),
                                          bcFinishToStart, false);
    // The second link joins two PERT bars, so it also yields a derived PERT connection. With the
    // op copies made next, all three arrays hold something when the control goes.
    dc->AddConnection(p0, p1, bcFinishToStart, false);
    dc->CreateOpConnections();
    // Leaves a reference to a live link, so that the destruction also runs with one set.
    control->SetLastHotTracked(c);
    EXPECT_EQ(dc->PertConnectionsCount(), 1);
    // One op copy for each of the two links, the one between task bars and the one between PERT
    // bars.
    EXPECT_EQ(dc->OpConnectionsCount(), 2);
    control.reset();  // the sanitizer build reports any connection left or freed twice
}

// ---------------------------------------------------------------------------------------------
// PERT connections

struct PertChart : ConnectionChart {
    // Bars of rows 0 to 2, each at the index of its row; the fixture puts none into row 3.
    TPertBar* pert[3] = {};
    void SetUp() override
    {
        // Has to come first, as the rows that receive the PERT bars are used right after it.
        ConnectionChart::SetUp();
        for (int i = 0; i < 3; ++i)
            pert[i] = dc->AddPertbar(rows[i], nullptr);
    }
};

TEST_F(PertChart, LinkedPertBarsGiveOnePertConnection)
{
    // Start-to-start on purpose: the derived connection comes out as finish-to-start whatever the
    // type of the link behind it.
    TBarConnection* c = dc->AddConnection(pert[0], pert[1], bcStartToStart, false);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(dc->PertConnectionsCount(), 1);
    TPertBarConnection* p = dc->GetPertConnection(0);
    EXPECT_EQ(p->BarFromGUID(), pert[0]->GUID());
    EXPECT_EQ(p->BarToGUID(), pert[1]->GUID());
    EXPECT_EQ(p->ConnectionType(), bcFinishToStart);
    // EndKnot stands for a link running in the connection's own direction and StartKnot for one
    // running against it. Only the first exists here.
    EXPECT_TRUE(p->EndKnot);
    EXPECT_FALSE(p->StartKnot);
}

// PERT bars in both rows are not enough: links between their task bars are left out of the derived
// connections.
TEST_F(PertChart, LinksBetweenScheduleBarsGiveNoPertConnectionWithoutAutomaticPertBars)
{
    dc->AddConnection(Task(0, Jan(2), Jan(3)), Task(1, Jan(3), Jan(4)), bcFinishToStart, false);
    EXPECT_EQ(dc->PertConnectionsCount(), 0);
}

TEST_F(PertChart, LinksBothWaysBetweenTwoRowsGiveOneConnectionWithBothKnots)
{
    // Restored links (a snapshot may hold any); the rebuild joins the two rows once.
    dc->AppendConnection(new TBarConnection(&control, pert[0], pert[1], bcFinishToStart));
    // AppendConnection stores a link without asking the validity predicate. AddConnection would
    // refuse this second link from the same source to the same target.
    dc->AppendConnection(new TBarConnection(&control, pert[0], pert[1], bcStartToStart));
    dc->AppendConnection(new TBarConnection(&control, pert[1], pert[0], bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, pert[1], pert[2], bcFinishToStart));
    // Derives the PERT connections anew from the appended links. The first three join rows 0 and 1
    // and collapse into one connection, the fourth joins rows 1 and 2, so two remain.
    dc->ReBuildPertConnections();
    ASSERT_EQ(dc->PertConnectionsCount(), 2);
    TPertBarConnection* first = dc->GetPertConnection(0);
    EXPECT_EQ(first->BarFromGUID(), pert[0]->GUID());
    EXPECT_EQ(first->BarToGUID(), pert[1]->GUID());
    EXPECT_TRUE(first->EndKnot);
    // Set by the third link, which runs from row 1 back to row 0. The connection keeps the
    // direction of the first link found between the rows.
    EXPECT_TRUE(first->StartKnot);
    TPertBarConnection* second = dc->GetPertConnection(1);
    EXPECT_EQ(second->BarFromGUID(), pert[1]->GUID());
    EXPECT_TRUE(second->EndKnot);
    EXPECT_FALSE(second->StartKnot);
}

// A PERT connection stands for its two rows, so removing it also takes the link between their task
// bars, although that link did not help to create it.
TEST_F(PertChart, RemovingAPertConnectionRemovesEveryLinkBetweenItsRows)
{
    TGanttTaskBar* t0 = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* t1 = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* t2 = Task(2, Jan(3), Jan(4));
    dc->AppendConnection(new TBarConnection(&control, pert[0], pert[1], bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, pert[1], pert[0], bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, t0, t1, bcFinishToStart));
    // Leads from row 0 to row 2 and must survive. Adding it through AddConnection also brings the
    // PERT connections up to date after the appended links.
    TBarConnection* kept = dc->AddConnection(t0, t2, bcFinishToStart, false);
    ASSERT_EQ(dc->PertConnectionsCount(), 1);
    int after = 0;
    control.OnAfterConnectionDelete = [&](TObject*) { ++after; };

    EXPECT_TRUE(dc->RemoveConnection(dc->GetPertConnection(0)));
    EXPECT_EQ(dc->Connections(), TBarConnectionArr{kept});
    // Each underlying link goes through its own removal: two between the PERT bars and one between
    // the task bars.
    EXPECT_EQ(after, 3);
    EXPECT_EQ(dc->PertConnectionsCount(), 0);
}

TEST_F(PertChart, RemovingAPertConnectionDirectlyNeedsItsBars)
{
    dc->AddConnection(pert[0], pert[1], bcFinishToStart, false);
    // Without a source bar there is no pair of rows to clear, so the call leaves the links alone,
    // just as it does for null.
    TPertBarConnection loose(&control, nullptr, pert[1], bcFinishToStart);
    dc->RemovePertConnection(&loose);
    dc->RemovePertConnection(nullptr);
    EXPECT_EQ(dc->ConnectionsCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Row changes

TEST_F(ConnectionChart, ALinkIntoAnAncestorOrDescendantRowIsRemovedAfterARowChange)
{
    // The child and grandchild hang below row 1, so a bar in the grandchild row has row 1 as an
    // ancestor two levels up.
    TGanttRow* child = dc->AddChildRow(rows[1]);
    TGanttRow* grandChild = dc->AddChildRow(child);
    TGanttTaskBar* parentBar = Task(1, Jan(2), Jan(3));
    TGanttTaskBar* moved = dc->AddTaskBar(Jan(3), Jan(4), grandChild);
    TGanttTaskBar* elsewhere = Task(2, Jan(4), Jan(5));
    // Adding accepts a link between a row and its descendant. It is the check after a row change
    // that takes such links out.
    TBarConnection* toAncestor = dc->AddConnection(parentBar, moved, bcFinishToStart, false);
    TBarConnection* sideways = dc->AddConnection(moved, elsewhere, bcFinishToStart, false);
    TBarConnection* unrelated = dc->AddConnection(parentBar, elsewhere, bcStartToStart, false);
    ASSERT_NE(toAncestor, nullptr);

    // Looks at the links of the moved bar only. Its link to row 2 stays, since neither row is
    // above the other.
    dc->InvalidConnectionCheckAfterbarChangeRow(moved->GUID());
    EXPECT_EQ(dc->Connections(), (TBarConnectionArr{sideways, unrelated}));
    // A GUID that belongs to no bar is no error and changes nothing.
    dc->InvalidConnectionCheckAfterbarChangeRow(QUuid::createUuid());
    EXPECT_EQ(dc->ConnectionsCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// The resolve list

TEST_F(ConnectionChart, AChainMovedRightListsEachLinkOnceInOrder)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(4), Jan(5));
    // Starts on Friday and ends on Monday the 8th, so it holds one working day despite its three
    // calendar days.
    TGanttTaskBar* c = Task(2, Jan(5), Jan(8));
    TBarConnection* ab = dc->AddConnection(a, b, bcFinishToStart, false);
    TBarConnection* bc = dc->AddConnection(b, c, bcFinishToStart, false);
    // A wrong value on purpose, to show that building the list records the working time anew.
    b->SetOpEffective(0);
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(a, list, true, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].AFrom, a);
    EXPECT_EQ(list[0].ATo, b);
    EXPECT_EQ(list[0].AConn, ab);
    // Type 1 marks a link followed from its source to its target; type 2, seen in the next test,
    // marks one followed backwards.
    EXPECT_EQ(list[0].CType, 1);
    EXPECT_EQ(list[1].AFrom, b);
    EXPECT_EQ(list[1].ATo, c);
    EXPECT_EQ(list[1].AConn, bc);
    EXPECT_EQ(list[1].CType, 1);
    // Every bar recorded its working time first.
    EXPECT_DOUBLE_EQ(b->OpEffective(), 1.0);
    EXPECT_DOUBLE_EQ(c->OpEffective(), 1.0);
}

// Bar b has a second predecessor y and a successor z, so after x -> b the walk can go on either
// way. The third argument decides which comes first.
TEST_F(ConnectionChart, TheDirectionDecidesWhetherSuccessorsOrPredecessorsComeFirst)
{
    TGanttTaskBar* x = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* y = Task(2, Jan(2), Jan(3));
    TGanttTaskBar* z = Task(3, Jan(4), Jan(5));
    dc->AddConnection(x, b, bcFinishToStart, false);
    dc->AddConnection(y, b, bcFinishToStart, false);
    dc->AddConnection(b, z, bcFinishToStart, false);
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(x, list, true, false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].ATo, z);
    EXPECT_EQ(list[1].CType, 1);
    // ATo names the bar the walk arrives at, not the target of the link: y is the source of y -> b
    // and was reached against its direction.
    EXPECT_EQ(list[2].ATo, y);
    EXPECT_EQ(list[2].CType, 2);
    // The same list is passed again and still ends up with three entries, so building empties it
    // first.
    dc->BuildConnectionResolveList(x, list, false, false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].ATo, y);
    EXPECT_EQ(list[2].ATo, z);
}

TEST_F(ConnectionChart, SummaryMovedBarsAreSeedsToo)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(4), Jan(5));
    TGanttTaskBar* d = Task(3, Jan(5), Jan(8));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->AddConnection(c, d, bcFinishToStart, false);
    // Marks c as moved by its summary bar. No link leads from a or b to c, so only this mark can
    // bring c -> d into the list.
    c->SetOpActiveSumBar(true);
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(a, list, true, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].AFrom, c);
    EXPECT_EQ(list[1].ATo, d);
    // With no bar given, the marked bars alone start the walk, and a -> b drops out.
    dc->BuildConnectionResolveList(nullptr, list, true, false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].AFrom, c);
}

TEST_F(ConnectionChart, RestoredCyclesStillGiveAFiniteList)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(4), Jan(5));
    dc->AppendConnection(new TBarConnection(&control, a, b, bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, b, c, bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, c, a, bcFinishToStart));
    // A link from b to itself, which AddConnection would refuse. Four links are stored, but only
    // three entries are expected below.
    dc->AppendConnection(new TBarConnection(&control, b, b, bcFinishToStart));
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(a, list, true, false);
    EXPECT_EQ(list.size(), 3u);
    dc->ResolveConnections(a, false, true);  // ends; the bars land where the links push them
    // The tolerance allows for rounding when dates are computed as floating-point numbers.
    EXPECT_GE(b->StartDate(), a->GetEndDate() - ConnectionDateTolerance);
}

// While dragging, copies of bars and links are worked on so that the real ones stay put. The test
// makes both kinds of copy, lengthens the first bar and resolves among the copies.
TEST_F(ConnectionChart, OpConnectionsMoveOnlyTheOpBars)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(4), Jan(6));
    TBarConnection* link = dc->AddConnection(a, b, bcFinishToStart, false);
    link->SetMinDistance(0.5);
    link->SetColor(clRed);
    // Copies the links as they stand now, so distance and colour have to be set before this call.
    dc->CreateOpConnections();
    ASSERT_EQ(dc->OpConnectionsCount(), 1);
    TBarConnection* op = dc->GetOpConnection(0);
    EXPECT_NE(op, link);
    EXPECT_TRUE(op->IsOpConnection());
    EXPECT_FALSE(op->OpActive());
    // The copy names the GUIDs of the real bars. Even so, the successors asked for further down
    // are op bars.
    EXPECT_EQ(op->BarFromGUID(), a->GUID());
    EXPECT_EQ(op->BarToGUID(), b->GUID());
    EXPECT_EQ(op->MinDistance(), 0.5);
    EXPECT_EQ(op->Color(), clRed);

    TGanttBaseBar* opBars[2] = {};
    TGanttTaskBar* real[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        TGanttRow* row = rows[i];
        opBars[i] = row->CreateBar(btTaskBar, row, real[i]->StartDate(), real[i]->GetEndDate());
        opBars[i]->Assign(real[i]);
        opBars[i]->SetOpIsOpBar(true);
        // Two working days for either bar. Resolving needs this value to keep the length when it
        // moves the copy.
        opBars[i]->SetOpEffective(Working(real[i]));
        row->AttachOpBar(opBars[i]);
    }
    EXPECT_EQ(opBars[0]->GetSuccessors(), Bars{opBars[1]});
    // The calls below name no bar, and the list starts from this selected copy.
    opBars[0]->SetSelected(true);
    opBars[0]->SetEndDate(Jan(8));  // the user drags the copy's end to Monday

    TConnectionResolveList list;
    // The last argument switches the walk to op bars and op links, which is why the entry holds
    // the copy and not the real link.
    dc->BuildConnectionResolveList(nullptr, list, true, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].AFrom, opBars[0]);
    EXPECT_EQ(list[0].ATo, opBars[1]);
    EXPECT_EQ(list[0].AConn, op);

    dc->ResolveConnections(nullptr, true, true);
    // Half a working day after Monday's start, snapped to its day; two working days long.
    EXPECT_TRUE(SameDate(opBars[1]->StartDate(), Jan(8)));
    EXPECT_TRUE(SameDate(opBars[1]->GetEndDate(), Jan(10)));
    EXPECT_EQ(b->StartDate(), Jan(4));
    EXPECT_EQ(b->GetEndDate(), Jan(6));

    // Without the op links an op bar has no successors, even though the real link still exists.
    dc->ReleaseOpConnections();
    EXPECT_EQ(dc->OpConnectionsCount(), 0);
    EXPECT_TRUE(opBars[0]->GetSuccessors().empty());
}

// ---------------------------------------------------------------------------------------------
// Successors and predecessors

TEST_F(ConnectionChart, AllSuccessorsAndPredecessorsDepthFirst)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(3), Jan(4));
    TGanttTaskBar* d = Task(3, Jan(4), Jan(5));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->AddConnection(a, c, bcFinishToStart, false);
    dc->AddConnection(b, d, bcFinishToStart, false);
    dc->AddConnection(c, d, bcFinishToStart, false);
    Bars found;
    dc->GetAllSucessorsOfABar(a, found);
    // From a to b and on to d, then c. The second way to d, through c, adds nothing.
    EXPECT_EQ(found, (Bars{b, d, c}));
    found.clear();
    dc->GetAllPredecessorsOfABar(d, found);
    EXPECT_EQ(found, (Bars{b, a, c}));
    // Bars already in the list count as collected.
    found = {b};
    // The function appends to the list it is given. As b counts as done, the walk does not go
    // through it, and d is found through c, hence after c.
    dc->GetAllSucessorsOfABar(a, found);
    EXPECT_EQ(found, (Bars{b, c, d}));
    found.clear();
    // A null bar adds nothing and is no error.
    dc->GetAllSucessorsOfABar(nullptr, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(ConnectionChart, AllSuccessorsEndOnACycle)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    dc->AppendConnection(new TBarConnection(&control, a, b, bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, b, a, bcFinishToStart));
    Bars found;
    dc->GetAllSucessorsOfABar(a, found);
    // The start bar is not marked as collected beforehand, so it is listed once the cycle comes
    // back to it.
    EXPECT_EQ(found, (Bars{b, a}));
}

// Direct successors are given link by link without removing duplicates, unlike the walks over all
// successors.
TEST_F(ConnectionChart, ABarLinkedTwiceIsListedTwiceInConnectionOrder)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(3), Jan(4));
    dc->AddConnection(a, c, bcFinishToStart, false);
    dc->AppendConnection(new TBarConnection(&control, a, b, bcFinishToStart));
    // Appended, because AddConnection would refuse a second link from a to c.
    dc->AppendConnection(new TBarConnection(&control, a, c, bcStartToStart));
    EXPECT_EQ(a->GetSuccessors(), (Bars{c, b, c}));
    EXPECT_EQ(c->GetPredecessor(), (Bars{a, a}));
}

TEST_F(ConnectionChart, ChangedEndsAreFollowed)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(3), Jan(4));
    TBarConnection* link = dc->AddConnection(a, b, bcFinishToStart, false);
    // Asked before the change on purpose: an answer kept from here would be out of date after the
    // target changes.
    EXPECT_EQ(a->GetSuccessors(), Bars{b});
    // Changes the end on the link itself, without a call to the controller, and the lookups still
    // have to follow.
    link->SetBarToGUID(c->GUID());
    EXPECT_EQ(a->GetSuccessors(), Bars{c});
    EXPECT_TRUE(b->GetPredecessor().empty());
    EXPECT_FALSE(dc->CanConnect(a, c)) << "now a duplicate";
    // The pair a and b is free again, since the link that blocked it now ends at c.
    EXPECT_TRUE(dc->CanConnect(a, b));
}

TEST_F(ConnectionChart, LinksToFreedBarsAreSkipped)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(3), Jan(4));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->AddConnection(b, c, bcFinishToStart, false);
    // Detaching takes the bar out of its row, after which the test owns it and has to delete it.
    // The two links that name its GUID remain in the chart.
    ASSERT_TRUE(rows[1]->DetachBar(b));
    delete b;
    EXPECT_TRUE(a->GetSuccessors().empty());
    // The path from a to c led through the freed bar, so it ends there instead of touching freed
    // memory.
    EXPECT_FALSE(IsBarAPredecessor(a, c));
    TConnectionResolveList list;
    dc->BuildConnectionResolveList(a, list, true, false);
    EXPECT_TRUE(list.empty());
    // No link joins a and c directly, and the leftover links through b do not count against the
    // pair.
    EXPECT_TRUE(dc->CanConnect(c, a));
}

} // namespace
