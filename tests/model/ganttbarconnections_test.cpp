// The connection object: construction and copies, validity, resolving one link of each kind
// across non-working time, the working-time nudge, collisions, the hit test, the cycle test and
// the draft connection.

#include "control/ganttbarinfopanel.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttresources.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"

#include "common/testsupport.h"
#include "model/connectiontestsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---------------------------------------------------------------------------------------------
// Construction, copies, destruction

TEST_F(ConnectionChart, ConstructionTakesTheBarsGUIDsAndDefaults)
{
    // A date such as Jan(4) is the midnight at which that day begins. A bar from Jan(2) to Jan(4)
    // therefore works on the 2nd and the 3rd, and a second bar starting on Jan(4) touches it
    // without overlap.
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(4), Jan(5));
    // The connection is a local object that is not handed to the data controller, so the checks
    // below see the constructor's values and nothing that adding or resolving a link might change.
    TBarConnection c(&control, a, b, bcStartToStart);
    EXPECT_EQ(c.BarFromGUID(), a->GUID());
    EXPECT_EQ(c.BarToGUID(), b->GUID());
    EXPECT_EQ(c.ConnectionType(), bcStartToStart);
    EXPECT_EQ(c.MinDistance(), 0.0);
    EXPECT_FALSE(c.DistanceFixed());
    EXPECT_EQ(c.Color(), clBlack);
    EXPECT_FALSE(c.IsPartOfCriticalPath());
    EXPECT_TRUE(c.Points().empty());
    EXPECT_FALSE(c.OpActive());
    EXPECT_FALSE(c.IsOpConnection());
    EXPECT_FALSE(c.HotTracked());
    EXPECT_FALSE(c.DoNotRessolve());
    EXPECT_EQ(c.BarFrom(), a);
    EXPECT_EQ(c.BarTo(), b);

    // Null bars are accepted: both GUIDs stay null, the lookup yields no bar, and Valid has
    // nothing to compare.
    TBarConnection loose(&control, nullptr, nullptr, bcFinishToFinish);
    EXPECT_TRUE(loose.BarFromGUID().isNull());
    EXPECT_TRUE(loose.BarToGUID().isNull());
    EXPECT_EQ(loose.BarFrom(), nullptr);
    EXPECT_TRUE(loose.Valid()) << "a connection without bars counts as valid";
}

// The op flag does not change what BarFrom and BarTo return. It matters to Valid, which compares
// the op copies instead, as AnOpConnectionIsTestedOnTheOpBars shows, so code that needs the op
// bars cannot get them from these two getters.
TEST_F(ConnectionChart, EndsOfAnOpConnectionAreStillLookedUpAmongRealBars)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(4), Jan(5));
    TBarConnection c(&control, a, b, bcFinishToStart);
    c.SetIsOpConnection(true);
    EXPECT_EQ(c.BarFrom(), a);
    EXPECT_EQ(c.BarTo(), b);
}

TEST_F(ConnectionChart, AssignCopiesTheLinkButNotPointsOpFlagOrHotState)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(4), Jan(5));
    TBarConnection source(&control, a, b, bcStartToFinish);
    // Every property gets a value that differs from the constructor's default, so a field that
    // Assign missed would show up as a default in the target.
    source.SetMinDistance(-0.5);
    source.SetDistanceFixed(true);
    source.SetColor(clRed);
    source.SetIsPartOfCriticalPath(true);
    source.SetOpActive(true);
    source.SetDoNotRessolve(true);
    source.SetIsOpConnection(true);
    source.SetHotTracked(true);
    source.Points() = {TPoint(1, 2), TPoint(3, 4)};

    TBarConnection target(&control, nullptr, nullptr, bcFinishToStart);
    // The target gets a point of its own first. With an empty list the test could not tell points
    // that are kept from points that are cleared.
    target.Points() = {TPoint(9, 9)};
    target.Assign(&source);
    EXPECT_EQ(target.BarFromGUID(), a->GUID());
    EXPECT_EQ(target.BarToGUID(), b->GUID());
    EXPECT_EQ(target.ConnectionType(), bcStartToFinish);
    EXPECT_EQ(target.MinDistance(), -0.5);
    EXPECT_TRUE(target.DistanceFixed());
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_TRUE(target.IsPartOfCriticalPath());
    EXPECT_TRUE(target.OpActive());
    EXPECT_TRUE(target.DoNotRessolve());
    EXPECT_FALSE(target.IsOpConnection());
    EXPECT_FALSE(target.HotTracked());
    EXPECT_EQ(target.Points(), (TPtsArray{TPoint(9, 9)}));
    EXPECT_EQ(target.Owner(), &control);

    // Null and self assignment must both leave the object as it was. The distance of -0.5 copied
    // above serves as the witness.
    target.Assign(nullptr);
    target.Assign(&target);
    EXPECT_EQ(target.MinDistance(), -0.5);
}

TEST_F(ConnectionChart, PertConnectionsCopyTheirKnots)
{
    TPertBarConnection source(&control, nullptr, nullptr, bcFinishToStart);
    source.EndKnot = true;
    source.StartKnot = true;
    source.SetColor(clRed);
    TPertBarConnection copy(&control, nullptr, nullptr, bcFinishToStart);
    // A new connection starts with both knots off, so the true values after Assign can only come
    // from the source.
    EXPECT_FALSE(copy.EndKnot);
    EXPECT_FALSE(copy.StartKnot);
    copy.Assign(&source);
    EXPECT_TRUE(copy.EndKnot);
    EXPECT_TRUE(copy.StartKnot);
    EXPECT_EQ(copy.Color(), clRed);

    // A plain source gives the base copy; the knots stay.
    TBarConnection plain(&control, nullptr, nullptr, bcFinishToFinish);
    copy.Assign(&plain);
    EXPECT_EQ(copy.ConnectionType(), bcFinishToFinish);
    EXPECT_TRUE(copy.EndKnot);

    // NewInstance is called on an object to get another of the same dynamic type: the Pert source
    // yields a Pert connection, the plain one does not. The caller owns the result, hence the
    // unique_ptr.
    std::unique_ptr<TBarConnection> made(source.NewInstance(&control));
    EXPECT_NE(dynamic_cast<TPertBarConnection*>(made.get()), nullptr);
    std::unique_ptr<TBarConnection> base(plain.NewInstance(&control));
    EXPECT_EQ(dynamic_cast<TPertBarConnection*>(base.get()), nullptr);
}

TEST_F(ConnectionChart, AFreedConnectionIsForgottenByTheControl)
{
    // The connection is made with new so that its destructor runs in the middle of the test. The
    // control refers to it in three separate places, and each one must be cleared, or it would
    // keep a dangling pointer.
    auto* c = new TBarConnection(&control, nullptr, nullptr, bcFinishToStart);
    control.SetHottracked(c);
    control.SetLastHotTracked(c);
    control.SetInitialHottracked_MouseDown(c);
    delete c;
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
    EXPECT_EQ(control.InitialHottracked_MouseDown(), nullptr);
}

TEST_F(ConnectionChart, DeleteRemovesTheConnectionThroughTheDataController)
{
    TBarConnection* c = dc->AddConnection(Task(0, Jan(2), Jan(4)), Task(1, Jan(4), Jan(5)), bcFinishToStart, false);
    ASSERT_NE(c, nullptr);
    // After Delete the test reads the controller's count and no longer goes through c.
    c->Delete();
    EXPECT_EQ(dc->ConnectionsCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Validity

struct ValidityCase {
    const char* name;
    TBarConnectionType type;
    TDateTime fromStart, fromEnd, toStart, toEnd;
    // Measured in days of working time, so an hour is 1/24. A negative value permits an overlap.
    double distance;
    // When false, the distance is a lower bound and a larger gap is fine. When true, the working
    // time between the two dates has to match it, within a small tolerance.
    bool fixed;
    bool valid;
};

// The chart fixture supplies the control and the rows. WithParamInterface adds GetParam without
// bringing in a second test base class.
class Validity : public ConnectionChart, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(Validity, FollowsTheTypeTheDistanceAndTheCalendar)
{
    const ValidityCase& v = GetParam();
    control.OptionsSchedule()->SetSnapToTime(sttHours);  // the bars keep their hours
    TGanttTaskBar* from = Task(0, v.fromStart, v.fromEnd);
    TGanttTaskBar* to = Task(1, v.toStart, v.toEnd);
    TBarConnection c(&control, from, to, v.type);
    c.SetMinDistance(v.distance);
    c.SetDistanceFixed(v.fixed);
    EXPECT_EQ(c.Valid(), v.valid);
    // Both ways of asking must give the same answer.
    EXPECT_EQ(c.GetIsValid(), v.valid);
}

// The type names the two dates compared: startToFinish needs the successor's end at or after the
// predecessor's start. For the negative distance, the predecessor ends on Jan 9 00:00; two working
// days back are Monday and Friday, which gives Jan 5, so a start on Jan 5 holds and one on Jan 4
// does not. startToStartFixedBroken has two working days where exactly one is asked for. The last
// argument builds the test names, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Connections, Validity,
    ::testing::Values(
        ValidityCase{"finishToStartTouching", bcFinishToStart, Jan(2), Jan(4), Jan(4), Jan(5), 0, false, true},
        ValidityCase{"finishToStartOverlapping", bcFinishToStart, Jan(2), Jan(4), Jan(3), Jan(5), 0, false, false},
        // One working day after Friday's end is Monday's end: Tuesday is the first start that holds.
        ValidityCase{"finishToStartDayOverWeekend", bcFinishToStart, Jan(4), Jan(6), Jan(9), Jan(10), 1, false, true},
        ValidityCase{"finishToStartDayOverWeekendShort", bcFinishToStart, Jan(4), Jan(6), Jan(8), Jan(10), 1, false, false},
        // A gap made only of the weekend is a working distance of 0.
        ValidityCase{"finishToStartFixedWeekendGap", bcFinishToStart, Jan(4), Jan(6), Jan(8), Jan(9), 0, true, true},
        ValidityCase{"finishToStartFixedWorkingGap", bcFinishToStart, Jan(4), Jan(8), Jan(9), Jan(10), 0, true, false},
        ValidityCase{"finishToStartFixedOneDay", bcFinishToStart, Jan(4), Jan(6), Jan(9), Jan(10), 1, true, true},
        // Seven working hours as a sum of hour fractions and as a count divided by 24 differ in
        // the last bit; the tolerance accepts them as equal.
        ValidityCase{"finishToStartFixedSevenHours", bcFinishToStart, Jan(2), Jan(3, 10), Jan(3, 17), Jan(4), 7 * OneHour, true,
                     true},
        ValidityCase{"startToFinishHolds", bcStartToFinish, Jan(8), Jan(9), Jan(2), Jan(8), 0, false, true},
        ValidityCase{"startToFinishBroken", bcStartToFinish, Jan(8), Jan(9), Jan(2), Jan(5), 0, false, false},
        ValidityCase{"startToFinishFixedOverWeekend", bcStartToFinish, Jan(8), Jan(9), Jan(2), Jan(6), 0, true, true},
        ValidityCase{"startToStartHolds", bcStartToStart, Jan(2), Jan(4), Jan(3), Jan(4), 1, false, true},
        ValidityCase{"startToStartBroken", bcStartToStart, Jan(2), Jan(4), Jan(2), Jan(4), 1, false, false},
        ValidityCase{"startToStartFixedBroken", bcStartToStart, Jan(2), Jan(4), Jan(4), Jan(5), 1, true, false},
        ValidityCase{"finishToFinishHolds", bcFinishToFinish, Jan(2), Jan(4), Jan(2), Jan(4), 0, false, true},
        ValidityCase{"finishToFinishBroken", bcFinishToFinish, Jan(2), Jan(5), Jan(2), Jan(4), 0, false, false},
        // A negative distance lets the successor overlap by that much working time.
        ValidityCase{"finishToStartNegativeDistance", bcFinishToStart, Jan(2), Jan(9), Jan(5), Jan(10), -2, false, true},
        ValidityCase{"finishToStartNegativeDistanceTooLittle", bcFinishToStart, Jan(2), Jan(9), Jan(4), Jan(10), -2, false,
                     false}),
    [](const ::testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionChart, AConnectionWhoseBarIsMissingCountsAsValid)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    TGanttTaskBar* b = Task(1, Jan(2), Jan(5));
    TBarConnection c(&control, a, b, bcFinishToStart);
    // The link is broken while both bars exist: a ends on Jan 5 and b starts on Jan 2. The later
    // change to valid is thus due to the missing bar and not to the dates.
    EXPECT_FALSE(c.Valid());
    // The bar is taken out of its row before it is deleted, so the row does not keep a pointer to
    // a freed bar.
    ASSERT_TRUE(rows[1]->DetachBar(b));
    delete b;
    EXPECT_EQ(c.BarTo(), nullptr);
    EXPECT_TRUE(c.Valid());
}

TEST_F(ConnectionChart, AnOpConnectionIsTestedOnTheOpBars)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    TGanttTaskBar* b = Task(1, Jan(2), Jan(5));
    TBarConnection c(&control, a, b, bcFinishToStart);
    c.SetIsOpConnection(true);
    EXPECT_TRUE(c.Valid()) << "the real bars clash, but there are no op copies";

    // Gives each row an op copy of its bar. The link is not touched; it finds the copies through
    // the GUID they share with the originals.
    for (auto [row, bar] : {std::pair{rows[0], static_cast<TGanttBaseBar*>(a)}, std::pair{rows[1], static_cast<TGanttBaseBar*>(b)}}) {
        TGanttBaseBar* copy = row->CreateBar(btTaskBar, row, bar->StartDate(), bar->GetEndDate());
        // Assign carries over the GUID as well, which is why GetOpBarByGUID below finds the copy
        // under the GUID of b.
        copy->Assign(bar);
        copy->SetOpIsOpBar(true);
        row->AttachOpBar(copy);
    }
    // The copies have the same dates as the real bars, so now the clash is seen.
    EXPECT_FALSE(c.Valid());
    // Only the copy of b moves, to start where the copy of a ends. The real b still starts on Jan
    // 2, so a valid result proves that the op bars were compared.
    control.GetOpBarByGUID(b->GUID())->SetStartDate(Jan(5));
    control.GetOpBarByGUID(b->GUID())->SetEndDate(Jan(9));
    EXPECT_TRUE(c.Valid());
}

// ---------------------------------------------------------------------------------------------
// Resolving one link of each kind across the weekend
//
// Each moved bar works two (or three) days. Where it lands against the weekend its calendar
// span grows, but its working time stays: a bar that kept its calendar span would end two
// days early.

struct ResolveCase {
    const char* name;
    TBarConnectionType type;
    bool moveSuccessor;               // else the predecessor moves
    TDateTime fromStart, fromEnd;     // the predecessor
    TDateTime toStart, toEnd;         // the successor
    TDateTime movedStart, movedEnd;   // where the moved bar ends up
};

class ResolveKinds : public ConnectionChart, public ::testing::WithParamInterface<ResolveCase> {};

// One of the two bars is the fixed reference and the other has to give way. The case names the
// side that moves; the rest of the test is the same for all four link types and both directions.
TEST_P(ResolveKinds, KeepTheWorkingTimeOfTheMovedBar)
{
    const ResolveCase& r = GetParam();
    TGanttTaskBar* from = Task(0, r.fromStart, r.fromEnd);
    TGanttTaskBar* to = Task(1, r.toStart, r.toEnd);
    TGanttTaskBar* moved = r.moveSuccessor ? to : from;
    TGanttTaskBar* placed = r.moveSuccessor ? from : to;
    // Taken before the move and compared afterwards, because the calendar span may change while
    // the working time must not.
    const double working = Working(moved);
    const TDateTime placedStart = placed->StartDate();
    const TDateTime placedEnd = placed->GetEndDate();

    TBarConnection* c = dc->AddConnection(from, to, r.type, false);
    ASSERT_NE(c, nullptr);
    // Each case has to start out broken. A link that already holds moves nothing, and the checks
    // on the new dates would then say nothing about resolving.
    EXPECT_FALSE(c->Valid());
    // The walk starts at the bar that stays. The last argument gives the direction: true goes on
    // to its successors, false goes back to its predecessors.
    dc->ResolveConnections(placed, false, r.moveSuccessor);

    EXPECT_TRUE(SameDate(moved->StartDate(), r.movedStart));
    EXPECT_TRUE(SameDate(moved->GetEndDate(), r.movedEnd));
    EXPECT_DOUBLE_EQ(Working(moved), working);
    // The reference bar must not be written at all, so its dates are compared for exact equality,
    // unlike the calculated dates of the moved bar.
    EXPECT_EQ(placed->StartDate(), placedStart);
    EXPECT_EQ(placed->GetEndDate(), placedEnd);
    EXPECT_TRUE(c->Valid());
}

// The working days are counted from the date the link dictates. In finishToStartSuccessor this is
// Jan 5 00:00: the bar works on Friday, passes over Jan 6 and 7, works on Monday and ends on Jan 9
// 00:00. When the end is dictated the count runs backwards: in finishToFinishPredecessor three
// days back from Jan 9 00:00 are Monday, Friday and Thursday, so the start is Jan 4. Both
// startToStart cases put the moved bar's start on Jan 5.
INSTANTIATE_TEST_SUITE_P(
    Connections, ResolveKinds,
    ::testing::Values(
        // Successor Tue-Wed (2 days) starts at Friday's end of the predecessor: Fri and Mon.
        ResolveCase{"finishToStartSuccessor", bcFinishToStart, true, Jan(3), Jan(5), Jan(2), Jan(4), Jan(5), Jan(9)},
        // Predecessor Mon-Tue has to end when the successor starts on Tuesday: Fri and Mon.
        ResolveCase{"finishToStartPredecessor", bcFinishToStart, false, Jan(8), Jan(10), Jan(9), Jan(11), Jan(5), Jan(9)},
        // Successor must end no earlier than the predecessor starts (Tuesday): Fri and Mon.
        ResolveCase{"startToFinishSuccessor", bcStartToFinish, true, Jan(9), Jan(11), Jan(2), Jan(4), Jan(5), Jan(9)},
        // Predecessor may start no later than the successor's end (Saturday 00:00): it starts
        // there unsnapped by the weekend and works Mon and Tue.
        ResolveCase{"startToFinishPredecessor", bcStartToFinish, false, Jan(8), Jan(10), Jan(2), Jan(6), Jan(6), Jan(10)},
        ResolveCase{"startToStartSuccessor", bcStartToStart, true, Jan(5), Jan(9), Jan(2), Jan(4), Jan(5), Jan(9)},
        ResolveCase{"startToStartPredecessor", bcStartToStart, false, Jan(8), Jan(10), Jan(5), Jan(9), Jan(5), Jan(9)},
        // The successor ends exactly at the predecessor's end (unsnapped), started two working days before.
        ResolveCase{"finishToFinishSuccessor", bcFinishToFinish, true, Jan(2), Jan(9), Jan(2), Jan(4), Jan(5), Jan(9)},
        // A three-day predecessor ending at the successor's end works Thu, Fri and Mon.
        ResolveCase{"finishToFinishPredecessor", bcFinishToFinish, false, Jan(8), Jan(11), Jan(1), Jan(9), Jan(4), Jan(9)}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectionChart, ResolveCountsTheDistanceInWorkingTime)
{
    TGanttTaskBar* a = Task(0, Jan(4), Jan(6));  // Thu, Fri
    TGanttTaskBar* b = Task(1, Jan(2), Jan(3));  // Tue
    TBarConnection* c = dc->AddConnection(a, b, bcFinishToStart, false);
    c->SetMinDistance(1);
    dc->ResolveConnections(a, false, true);
    // One working day after Friday's end is Monday's end.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(9)));
    // The successor keeps its single working day, which is now Tuesday.
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(10)));
    EXPECT_TRUE(c->Valid());
}

TEST_F(ConnectionChart, AFinishToFinishSuccessorEndsExactlyAtThePredecessorsEnd)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(9));
    // The end is moved off the grid after the bar is created, because the successor's end has to
    // take over this odd time unchanged.
    a->SetEndDate(Jan(9, 10));  // Tuesday 10:00, off the day grid
    TGanttTaskBar* b = Task(1, Jan(2), Jan(4));
    dc->AddConnection(a, b, bcFinishToFinish, false);
    dc->ResolveConnections(a, false, true);
    // The end and the start are treated differently: the end is dictated by the link and kept
    // exact, while the start is counted back from it and then snapped. Here the bar runs from
    // Friday 00:00 to Tuesday 10:00, which is ten hours more than its two days.
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(9, 10))) << "not snapped";
    // Two working days before Tuesday 10:00 is Friday 10:00, snapped to Friday's midnight.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(5)));
}

TEST_F(ConnectionChart, AMovedPredecessorCountsTheDistanceInItsOwnCalendar)
{
    // The successor's row works every day, the predecessor's row not at weekends. Counted in the
    // successor's calendar the distance would end the predecessor on Sunday, and the link would
    // test invalid right after resolving.
    rows[1]->SetRowCalendar(control.RowCalendarRepository()->Add());
    TGanttTaskBar* a = Task(0, Jan(8), Jan(9));
    TGanttTaskBar* b = Task(1, Jan(8), Jan(10));
    TBarConnection* c = dc->AddConnection(a, b, bcFinishToStart, false);
    c->SetMinDistance(1);
    // Starts at the successor and goes back, so a is the bar that moves.
    dc->ResolveConnections(b, false, false);
    // Counted back from Jan 8 00:00 in a's calendar, the weekend does not count and Friday is the
    // one working day of distance. The predecessor thus ends on Jan 5 00:00 and its own day is
    // Thursday.
    EXPECT_TRUE(SameDate(a->GetEndDate(), Jan(5)));
    EXPECT_TRUE(SameDate(a->StartDate(), Jan(4)));
    EXPECT_TRUE(c->Valid());
}

// Without a fixed distance the link only sets a limit. The successor starts four days after the
// predecessor ends and is not drawn closer; AFixedDistancePullsALateSuccessorBack shows the
// opposite case.
TEST_F(ConnectionChart, ALinkThatHoldsMovesNothing)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(8), Jan(9));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    EXPECT_EQ(b->StartDate(), Jan(8));
    EXPECT_EQ(b->GetEndDate(), Jan(9));
}

TEST_F(ConnectionChart, AFixedDistancePullsALateSuccessorBack)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(4));
    TGanttTaskBar* b = Task(1, Jan(9), Jan(11));
    TBarConnection* c = dc->AddConnection(a, b, bcFinishToStart, false);
    c->SetDistanceFixed(true);
    // The gap from Jan 4 to Jan 9 holds three working days, Thursday, Friday and Monday, while the
    // fixed distance is 0. Without the fixed flag this link would hold.
    EXPECT_FALSE(c->Valid());
    dc->ResolveConnections(a, false, true);
    // Two working days from Thursday end with Friday.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(4)));
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(6)));
    EXPECT_TRUE(c->Valid());
}

TEST_F(ConnectionChart, AFixedDistanceMetWithinTheToleranceIsNotResolved)
{
    // The bars begin and end within the day, so the schedule must snap to hours to keep their
    // times.
    control.OptionsSchedule()->SetSnapToTime(sttHours);
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3, 10));
    TGanttTaskBar* b = Task(1, Jan(3, 17), Jan(3, 20));
    TBarConnection* c = dc->AddConnection(a, b, bcFinishToStart, false);
    c->SetMinDistance(7 * OneHour);
    c->SetDistanceFixed(true);
    // Seven working hours after 10:00 is b's start (the link is met; validity compares the
    // working time 7/24 with the sum 7 x 1/24, which differ in the last bit).
    const TDateTime reference = a->GetNewEndDate(a->GetEndDate(), 7 * OneHour);
    EXPECT_NEAR(reference, b->StartDate(), ConnectionDateTolerance);
    EXPECT_TRUE(c->Valid());
    // The dates are saved and later compared exactly. A resolve that moved the bar by just the
    // last-bit difference would pass a comparison with tolerance, but it would still count as a
    // change to a link that is already met.
    const TDateTime start = b->StartDate();
    const TDateTime end = b->GetEndDate();
    dc->ResolveConnections(a, false, true);
    EXPECT_EQ(b->StartDate(), start);
    EXPECT_EQ(b->GetEndDate(), end);
}

TEST_F(ConnectionChart, ARowWithoutAutomaticSchedulingIsNeverMoved)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    TGanttTaskBar* b = Task(1, Jan(2), Jan(3));
    // The link is broken, since b starts before a ends, so the row's setting is the one thing that
    // holds b in place.
    rows[1]->SetAutomaticScheduling(false);
    TBarConnection* c = dc->AddConnection(a, b, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    EXPECT_EQ(b->StartDate(), Jan(2));
    EXPECT_EQ(b->GetEndDate(), Jan(3));
    // A direct call must respect the row's setting too, not just the walk through
    // ResolveConnections.
    c->Resolve(1, a, b);
    EXPECT_EQ(b->StartDate(), Jan(2));
}

TEST_F(ConnectionChart, ALockedSuccessorKeepsItsDates)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    TGanttTaskBar* b = Task(1, Jan(2), Jan(3));
    // The lock belongs to the bar itself; its row still takes part in automatic scheduling.
    b->SetLocked(true);
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    EXPECT_EQ(b->StartDate(), Jan(2));
    EXPECT_EQ(b->GetEndDate(), Jan(3));
}

TEST_F(ConnectionChart, ResolveIgnoresMissingOrIdenticalBars)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    // A finish-to-start link from a bar to itself cannot hold, because a ends after it starts.
    // Resolve would therefore have a reason to move it if it did not refuse identical bars.
    TBarConnection c(&control, a, a, bcFinishToStart);
    a->SetOpEffective(Working(a));
    c.Resolve(1, a, a);
    c.Resolve(1, nullptr, a);
    c.Resolve(2, a, nullptr);
    EXPECT_EQ(a->StartDate(), Jan(2));
    EXPECT_EQ(a->GetEndDate(), Jan(5));
}

TEST_F(ConnectionChart, ASummaryBarTakesItsGroupAlong)
{
    TGanttRow* group = rows[1];
    TGanttRow* child = dc->AddChildRow(group);
    TGanttTaskBar* childBar = dc->AddTaskBar(Jan(2), Jan(4), child);
    TGanttSummaryBar* summary = dc->AddSummaryBar(Jan(2), Jan(4), group);
    ASSERT_NE(summary, nullptr);
    TGanttTaskBar* a = Task(0, Jan(3), Jan(5));
    // The link ends at the summary bar; the bar in the child row has no link of its own.
    dc->AddConnection(a, summary, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    EXPECT_TRUE(SameDate(summary->StartDate(), Jan(5)));
    EXPECT_TRUE(SameDate(summary->GetEndDate(), Jan(9)));
    // The child bar makes the same move as its summary, from Tuesday and Wednesday to Friday and
    // Monday, and so keeps its two working days.
    EXPECT_TRUE(SameDate(childBar->StartDate(), Jan(5)));
    EXPECT_TRUE(SameDate(childBar->GetEndDate(), Jan(9)));
}

// ---------------------------------------------------------------------------------------------
// Moving onto working time

TEST_F(ConnectionChart, WithWorkingTimeSchedulingAStartLeavesTheWeekend)
{
    TGanttTaskBar* a = Task(0, Jan(3), Jan(6));  // ends Saturday 00:00
    TGanttTaskBar* b = Task(1, Jan(2), Jan(3));
    dc->AddConnection(a, b, bcFinishToStart, false);

    dc->ResolveConnections(a, false, true);
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(6))) << "without the option the start stays on Saturday";
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(9)));

    // Puts b back so that the link is broken again. With b still starting on Jan 6 the link would
    // hold, and the second resolve would move nothing whatever the option says.
    b->SetStartDate(Jan(2));
    b->SetEndDate(Jan(3));
    control.OptionsSchedule()->SetScheduleBarsToWorkingTimes(true);
    dc->ResolveConnections(a, false, true);
    // The start is pushed forward from Saturday to Monday, yet the end is the same as before,
    // because the weekend contributed no working time in the first run either.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(8)));
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(9)));
}

TEST_F(ConnectionChart, WithWorkingTimeSchedulingAnEndLeavesTheWeekend)
{
    TGanttTaskBar* a = Task(0, Jan(8), Jan(10));
    TGanttTaskBar* b = Task(1, Jan(2), Jan(3));
    control.OptionsSchedule()->SetScheduleBarsToWorkingTimes(true);
    // This link ties the end of b to the start of a. As b ends on Jan 3 and a starts on Jan 8, b
    // has to move later. A dictated end leaves the weekend backwards, where a dictated start goes
    // forwards.
    dc->AddConnection(a, b, bcStartToFinish, false);
    dc->ResolveConnections(a, false, true);
    // The end would be Monday 00:00; stepped back over Sunday and Saturday to Friday's end.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(5)));
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(6)));
    EXPECT_DOUBLE_EQ(Working(b), 1.0);
}

TEST_F(ConnectionChart, OnTheHourGridTheNudgeStepsByHours)
{
    // The grid sets the size of the step as well as the snapping of dates. From Saturday 10:00 it
    // takes 38 steps of one hour to reach Monday 00:00.
    control.OptionsSchedule()->SetSnapToTime(sttHours);
    control.OptionsSchedule()->SetScheduleBarsToWorkingTimes(true);
    TGanttTaskBar* a = Task(0, Jan(5, 8), Jan(6, 10));     // ends Saturday 10:00
    TGanttTaskBar* b = Task(1, Jan(2, 8), Jan(2, 12));     // four working hours
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    // Stepping by days would land on Monday 10:00.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(8)));
    // The four working hours are counted from Monday 00:00.
    EXPECT_TRUE(SameDate(b->GetEndDate(), Jan(8, 4)));
}

// ---------------------------------------------------------------------------------------------
// Collisions

TEST_F(ConnectionChart, ACollisionLeavesTheSuccessorAndNamesItsRow)
{
    // The link asks b to start on Jan 5 and fill Friday, which lies inside the blocker's span from
    // Jan 5 to Jan 8.
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    TGanttTaskBar* b = Task(3, Jan(2), Jan(3));
    TGanttTaskBar* blocker = Task(3, Jan(5), Jan(8));  // where b would go (Friday)
    // The blocker counts as an obstacle because of this flag; the next test has a bar in the same
    // place without it.
    blocker->SetCheckCollision(true);
    // Row numbers are one-based text, so the row with index 3 is called 4 in the message.
    ASSERT_EQ(rows[3]->GetNumber(), QStringLiteral("4"));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    EXPECT_EQ(b->StartDate(), Jan(2));
    EXPECT_EQ(b->GetEndDate(), Jan(3));
    // A refused move leaves two traces for the user: the bar in the way is marked, and the info
    // panel shows an error that names the row.
    EXPECT_TRUE(blocker->HotCollision());
    EXPECT_TRUE(control.BarInfoPanel()->ErrorSection());
    EXPECT_EQ(control.BarInfoPanel()->ErrorMsg(),
              _grs_ganttbarconnections_updateerr1.Text() + QStringLiteral("4") + _grs_ganttbarconnections_updateerr2.Text());
    // The check above follows the text table; this one pins down the default wording as a whole.
    EXPECT_EQ(control.BarInfoPanel()->ErrorMsg(), QStringLiteral("Vorgang in Zeile 4 kann nicht verschoben werden."));
}

TEST_F(ConnectionChart, BarsThatDoNotTakePartInCollisionsAreNoObstacle)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(5));
    TGanttTaskBar* b = Task(3, Jan(2), Jan(3));
    TGanttTaskBar* other = Task(3, Jan(5), Jan(8));  // in the way, but not collision-checked
    TGanttBaseBar* progress = dc->AddProgressBar(Jan(5), Jan(6), rows[3]);
    progress->SetCheckCollision(true);  // a progress bar never collides with a task bar
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->ResolveConnections(a, false, true);
    // The bar lands on Friday even though two other bars cover that day, and neither a mark nor an
    // error is left behind.
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(5)));
    EXPECT_FALSE(other->HotCollision());
    EXPECT_FALSE(control.BarInfoPanel()->ErrorSection());
}

TEST_F(ConnectionChart, TheErrorLineFollowsTheTextTable)
{
    EXPECT_EQ(ConnectionUpdateErrorText(rows[1]), QStringLiteral("Vorgang in Zeile 2 kann nicht verschoben werden."));
    // The text is changed between two calls for the same row. The message has to be put together
    // from the table at the time of each call.
    SetRessourceString(&_grs_ganttbarconnections_updateerr1, QStringLiteral("Row %s "));
    EXPECT_EQ(ConnectionUpdateErrorText(rows[1]), QStringLiteral("Row %s 2 kann nicht verschoben werden."))
        << "host texts are not format strings";
    // A missing row gives an empty number. The two blanks are the end of the first text and the
    // beginning of the second.
    EXPECT_EQ(ConnectionUpdateErrorText(nullptr), QStringLiteral("Row %s  kann nicht verschoben werden."));
}

// ---------------------------------------------------------------------------------------------
// Hit test

TEST(ConnectionHitTest, SegmentsCountWithinTwoPixels)
{
    // The hit test works on the points alone, so no control, bars or chart fixture are needed.
    TBarConnection c(nullptr, nullptr, nullptr, bcFinishToStart);
    c.Points() = {TPoint(10, 10), TPoint(10, 50), TPoint(60, 50)};
    // The first segment is vertical at x = 10 and runs from y = 10 to 50. The distance is measured
    // across it: 12 is two pixels away and hits, 13 is three away and misses.
    EXPECT_TRUE(c.IsMouseOver(12, 30));
    EXPECT_FALSE(c.IsMouseOver(13, 30));
    EXPECT_TRUE(c.IsMouseOver(8, 30));
    EXPECT_FALSE(c.IsMouseOver(7, 30));
    EXPECT_TRUE(c.IsMouseOver(10, 10)) << "ends included";
    EXPECT_FALSE(c.IsMouseOver(10, 5));
    EXPECT_TRUE(c.IsMouseOver(30, 52));
    EXPECT_FALSE(c.IsMouseOver(30, 53));
    EXPECT_TRUE(c.IsMouseOver(60, 48));
    // The tolerance does not lengthen a segment. One pixel past the end at x = 60 is a miss, while
    // two pixels above that end, in the check before, is a hit.
    EXPECT_FALSE(c.IsMouseOver(61, 50));
}

// A hit needs a segment, so an empty list and a single point give none. Slanted segments are not
// tested: (5, 5) lies exactly on the diagonal and still misses.
TEST(ConnectionHitTest, ShortAndDiagonalPolylinesNeverHit)
{
    TBarConnection c(nullptr, nullptr, nullptr, bcFinishToStart);
    EXPECT_FALSE(c.IsMouseOver(0, 0));
    c.Points() = {TPoint(5, 5)};
    EXPECT_FALSE(c.IsMouseOver(5, 5));
    c.Points() = {TPoint(0, 0), TPoint(10, 10)};
    EXPECT_FALSE(c.IsMouseOver(5, 5));
}

// ---------------------------------------------------------------------------------------------
// Cycle test

TEST_F(ConnectionChart, APredecessorIsFoundAlongTheChain)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(4), Jan(5));
    TGanttTaskBar* x = Task(3, Jan(4), Jan(5));
    dc->AddConnection(a, b, bcFinishToStart, false);
    dc->AddConnection(b, c, bcFinishToStart, false);
    // The walk goes back from the second argument along its incoming links and looks for the
    // first. From c it reaches b and then a.
    EXPECT_TRUE(IsBarAPredecessor(a, c));
    EXPECT_TRUE(IsBarAPredecessor(b, c));
    // The order of the arguments matters: nothing leads into a, so the walk from there ends at
    // once.
    EXPECT_FALSE(IsBarAPredecessor(c, a));
    EXPECT_FALSE(IsBarAPredecessor(a, a)) << "no link leads back to a";
    EXPECT_FALSE(IsBarAPredecessor(x, c));
    EXPECT_FALSE(IsBarAPredecessor(nullptr, c));
    EXPECT_FALSE(IsBarAPredecessor(a, nullptr));
}

TEST_F(ConnectionChart, ACycleOfLinksEndsTheWalk)
{
    TGanttTaskBar* a = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* b = Task(1, Jan(3), Jan(4));
    TGanttTaskBar* c = Task(2, Jan(4), Jan(5));
    TGanttTaskBar* x = Task(3, Jan(4), Jan(5));
    // Restored links are taken as they are, a cycle included.
    dc->AppendConnection(new TBarConnection(&control, a, b, bcFinishToStart));
    // The connections are made with new and handed to the data controller; the test does not
    // delete them.
    dc->AppendConnection(new TBarConnection(&control, b, c, bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, c, a, bcFinishToStart));
    // x is not on the cycle, so the walk from a passes c and b and comes back to a without finding
    // it. It has to notice bars it has already visited, or it would not return.
    EXPECT_FALSE(IsBarAPredecessor(x, a));
    // On a cycle a bar is its own predecessor, in contrast to the plain chain in the test above.
    EXPECT_TRUE(IsBarAPredecessor(a, a));
    // Found by going round: from b back to a, and from a over the closing link to c.
    EXPECT_TRUE(IsBarAPredecessor(c, b));
}

// ---------------------------------------------------------------------------------------------
// Draft connection

TEST_F(ConnectionChart, ADraftConnectionFollowsThePointer)
{
    TGanttTaskBar* from = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* target = Task(1, Jan(3), Jan(4));
    TDraftConnection draft(&control, from, true);
    // The flag starts out true although there is no target yet. It is not a test for a target
    // until PointTo has been called.
    EXPECT_TRUE(draft.HasBar);
    EXPECT_FALSE(draft.Valid());
    EXPECT_TRUE(draft.FromStart());
    EXPECT_EQ(draft.BarFrom(), from);
    EXPECT_EQ(draft.BarTarget(), nullptr);

    // PointTo takes control coordinates and stores the point relative to the chart area: the
    // tree's width and the splitter's width are subtracted from x, and y stays. An x of shift + 40
    // becomes 40.
    const int shift = control.GetTreeWidth() + control.Splitter()->Width();
    draft.PointTo(target, TPoint(shift + 40, 17));
    EXPECT_TRUE(draft.HasBar);
    EXPECT_EQ(draft.BarTarget(), target);
    EXPECT_EQ(draft.PointToPos(), TPoint(40, 17));

    draft.PointTo(nullptr, TPoint(shift + 50, 20));
    // HasBar tells whether the latest call came with a bar, while BarTarget may still be an
    // earlier one. A caller has to check HasBar before it treats the target as current.
    EXPECT_FALSE(draft.HasBar);
    EXPECT_EQ(draft.BarTarget(), target) << "the last target stays";
    EXPECT_EQ(draft.PointToPos(), TPoint(50, 20));

    draft.SetConnectionyType(bcStartToFinish);
    draft.SetValid(true);
    EXPECT_EQ(draft.ConnectionyType(), bcStartToFinish);
    EXPECT_TRUE(draft.Valid());
}

TEST_F(ConnectionChart, ADraftConnectionForgetsFreedBars)
{
    TGanttTaskBar* from = Task(0, Jan(2), Jan(3));
    TGanttTaskBar* target = Task(1, Jan(3), Jan(4));
    TDraftConnection draft(&control, from, false);
    draft.PointTo(target, TPoint(0, 0));
    ASSERT_TRUE(rows[1]->DetachBar(target));
    delete target;
    // The draft holds no claim on its bars. Once a bar is freed, the getter for that end must
    // return null instead of the old address.
    EXPECT_EQ(draft.BarTarget(), nullptr);
    ASSERT_TRUE(rows[0]->DetachBar(from));
    // The source is freed separately after the target, so each end is shown to be cleared by
    // itself, and the draft is then destroyed with both bars gone.
    delete from;
    EXPECT_EQ(draft.BarFrom(), nullptr);
}

} // namespace
