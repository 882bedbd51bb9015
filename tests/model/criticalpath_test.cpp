// The critical path: earliest and latest dates, local and global buffers and the critical flags
// of small networks on a calendar without weekends, the link buffers of each link type, the
// gating by update mode and option, the PERT bars' figures, and cycles.
//
// January 2024: Monday 1 ... Friday 5, weekend 6 and 7, Monday 8. Bars are whole working days,
// so every expected figure below can be counted on the fingers.

#include "foundation/ganttcalendars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "model/connectiontestsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

TDateTime Dec2023(int day)
{
    return EncodeDate(2023, 12, day);
}

struct BarSpec {
    int row;
    TDateTime start;
    TDateTime end;
    TGanttBarType kind = btTaskBar;
};

struct LinkSpec {
    int from; // index into the bars
    int to;
    TBarConnectionType type;
    double distance = 0;
    bool fixed = false;
    bool critical = false;
};

struct Figures {
    TDateTime earliestStart;
    TDateTime earliestFinish;
    TDateTime latestStart;
    TDateTime latestFinish;
    double local;
    double global;
    bool critical;
};

struct NetworkCase {
    const char* name;
    std::vector<BarSpec> bars;
    std::vector<LinkSpec> links;
    std::vector<Figures> expected; // one per bar
    /// Row 1 schedules with a calendar of its own in which every day works.
    bool row1WorksEveryDay = false;
};

/// Six top-level rows, weekends off in the base calendar, critical-path updating on.
struct CriticalPathChart : ::testing::Test {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* rows[6] = {};

    void SetUp() override
    {
        for (TGanttRow*& row : rows)
            row = dc->AddRow();
        control.BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        control.OptionsSchedule()->SetUpdateCriticalPath(true);
    }

    TGanttBaseBar* Add(const BarSpec& spec)
    {
        switch (spec.kind) {
        case btMileStoneBar: return dc->AddMileStoneBar(spec.start, spec.end, rows[spec.row]);
        case btProgressBar: return dc->AddProgressBar(spec.start, spec.end, rows[spec.row]);
        default: return dc->AddTaskBar(spec.start, spec.end, rows[spec.row]);
        }
    }

    TBarConnection* Link(TGanttBaseBar* from, TGanttBaseBar* to, TBarConnectionType type, double distance = 0,
                         bool fixed = false)
    {
        TBarConnection* link = dc->AddConnection(from, to, type, false);
        if (link) {
            link->SetMinDistance(distance);
            link->SetDistanceFixed(fixed);
        }
        return link;
    }
};

::testing::AssertionResult HasFigures(const TGanttBaseBar* bar, const Figures& f)
{
    const TCPMData& d = bar->CPMData;
    const auto dates = [](TDateTime actual, TDateTime expected, const char* what) -> std::string {
        return SameDateTime(actual, expected) ? std::string() : std::string(what) + " " + DayText(actual) + " is not " + DayText(expected) + "; ";
    };
    const auto buffer = [](double actual, double expected, const char* what) -> std::string {
        return std::abs(actual - expected) < 1e-9 ? std::string()
                                                  : std::string(what) + " " + std::to_string(actual) + " is not " + std::to_string(expected) + "; ";
    };
    std::string failures = dates(d.EarliestStart, f.earliestStart, "earliest start") + dates(d.EarliestFinish, f.earliestFinish, "earliest finish")
                           + dates(d.LatestStart, f.latestStart, "latest start") + dates(d.LatestFinish, f.latestFinish, "latest finish")
                           + buffer(d.LocalBuffer, f.local, "local buffer") + buffer(d.GlobalBuffer, f.global, "global buffer");
    if (bar->IsPartOfCriticalPath() != f.critical)
        failures += f.critical ? "not critical; " : "critical; ";
    if (failures.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures;
}

// ---------------------------------------------------------------------------------------------
// Networks

class Networks : public CriticalPathChart, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(Networks, PinDatesBuffersAndCriticalFlags)
{
    const NetworkCase& c = GetParam();
    if (c.row1WorksEveryDay)
        rows[1]->SetRowCalendar(control.RowCalendarRepository()->Add());
    std::vector<TGanttBaseBar*> bars;
    for (const BarSpec& spec : c.bars) {
        bars.push_back(Add(spec));
        ASSERT_NE(bars.back(), nullptr);
    }
    std::vector<TBarConnection*> links;
    for (const LinkSpec& spec : c.links) {
        links.push_back(Link(bars[static_cast<size_t>(spec.from)], bars[static_cast<size_t>(spec.to)], spec.type, spec.distance, spec.fixed));
        ASSERT_NE(links.back(), nullptr);
    }

    EXPECT_EQ(dc->CalcCriticalPath(), 0) << "no cycle";

    ASSERT_EQ(c.expected.size(), bars.size());
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_TRUE(HasFigures(bars[i], c.expected[i])) << "bar " << i;
    for (size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i]->IsPartOfCriticalPath(), c.links[i].critical) << "link " << i;
}

// Each row below says why its figures are right. "WT" is working time, weekends excluded.
const NetworkCase kNetworks[] = {
    {"LoneBarSpansTheProject",
     {{0, Jan(1), Jan(3)}},
     {},
     // No slack to either end of the project it makes on its own.
     {{Jan(1), Jan(3), Jan(1), Jan(3), 0, 0, true}}},
    {"UnlinkedShorterBarHasSlackToTheEnd",
     {{0, Jan(1), Jan(3)}, {1, Jan(1), Jan(5)}},
     {},
     // The shorter bar ends Wednesday, the project Friday: two working days of slack.
     {{Jan(1), Jan(3), Jan(3), Jan(5), 0, 2, false}, {Jan(1), Jan(5), Jan(1), Jan(5), 0, 0, true}}},
    {"TightChain",
     {{0, Jan(1), Jan(3)}, {1, Jan(3), Jan(5)}, {2, Jan(5), Jan(9)}},
     {{0, 1, bcFinishToStart, 0, false, true}, {1, 2, bcFinishToStart, 0, false, true}},
     // Every bar starts where its predecessor ends; the last one runs over the weekend.
     {{Jan(1), Jan(3), Jan(1), Jan(3), 0, 0, true},
      {Jan(3), Jan(5), Jan(3), Jan(5), 0, 0, true},
      {Jan(5), Jan(9), Jan(5), Jan(9), 0, 0, true}}},
    {"ChainWithAFreeDay",
     {{0, Jan(1), Jan(3)}, {1, Jan(4), Jan(5)}},
     {{0, 1, bcFinishToStart, 0, false, false}},
     // Wednesday lies between them: the first bar may slip a day, the second could start a day
     // earlier; the link keeps that day, so it is not critical.
     {{Jan(1), Jan(3), Jan(2), Jan(4), 1, 1, false}, {Jan(3), Jan(4), Jan(4), Jan(5), 0, 0, true}}},
    {"Diamond",
     {{0, Jan(1), Jan(2)}, {1, Jan(2), Jan(5)}, {2, Jan(2), Jan(3)}, {3, Jan(5), Jan(8)}},
     {{0, 1, bcFinishToStart, 0, false, true},
      {0, 2, bcFinishToStart, 0, false, false},
      {1, 3, bcFinishToStart, 0, false, true},
      {2, 3, bcFinishToStart, 0, false, false}},
     // The long branch (three days) carries the project; the short one (one day) has two spare.
     // The last bar is one working day (Friday), so its earliest finish is Saturday midnight.
     {{Jan(1), Jan(2), Jan(1), Jan(2), 0, 0, true},
      {Jan(2), Jan(5), Jan(2), Jan(5), 0, 0, true},
      {Jan(2), Jan(3), Jan(4), Jan(5), 2, 2, false},
      {Jan(5), Jan(6), Jan(5), Jan(6), 0, 0, true}}},
    {"TwoSuccessorsTakeTheSmallerLinkBuffer",
     {{0, Jan(1), Jan(2)}, {1, Jan(2), Jan(3)}, {2, Jan(5), Jan(8)}},
     {{0, 1, bcFinishToStart, 0, false, false}, {0, 2, bcFinishToStart, 0, false, false}},
     // Link buffers 0 and 3: the local buffer is 0. The global buffer is the smaller path sum:
     // 0 + 3 (the tight successor ends three days before the project) or 3 + 0.
     {{Jan(1), Jan(2), Jan(4), Jan(5), 0, 3, false},
      {Jan(2), Jan(3), Jan(5), Jan(6), 0, 3, false},
      {Jan(2), Jan(3), Jan(5), Jan(6), 0, 0, true}}},
    {"ParallelPathsWithDifferentLags",
     {{0, Jan(1), Jan(2)}, {1, Jan(1), Jan(3)}, {2, Jan(4), Jan(5)}},
     {{0, 2, bcFinishToStart, 2, false, true}, {1, 2, bcFinishToStart, 0, false, false}},
     // The one-day bar with a two-day lag just reaches Thursday; the two-day bar without lag
     // has a day to spare.
     {{Jan(1), Jan(2), Jan(1), Jan(2), 0, 0, true},
      {Jan(1), Jan(3), Jan(2), Jan(4), 1, 1, false},
      {Jan(4), Jan(5), Jan(4), Jan(5), 0, 0, true}}},
    {"StartToStart",
     {{0, Jan(1), Jan(3)}, {1, Jan(2), Jan(4)}},
     {{0, 1, bcStartToStart, 0, false, false}},
     // The starts are a day apart: both buffers of the link are one day.
     {{Jan(1), Jan(3), Jan(2), Jan(4), 1, 1, false}, {Jan(1), Jan(3), Jan(2), Jan(4), 0, 0, true}}},
    {"StartToStartWithLag",
     {{0, Jan(1), Jan(3)}, {1, Jan(2), Jan(4)}},
     {{0, 1, bcStartToStart, 1, false, true}},
     // A one-day lag uses up the day between the starts.
     {{Jan(1), Jan(3), Jan(1), Jan(3), 0, 0, true}, {Jan(2), Jan(4), Jan(2), Jan(4), 0, 0, true}}},
    {"FinishToFinish",
     {{0, Jan(1), Jan(3)}, {1, Jan(2), Jan(4)}},
     {{0, 1, bcFinishToFinish, 0, false, false}},
     // Source side: back from the target's end by the source's two days is Tuesday, one day
     // after the source's start. Target side: back from the source's end by the target's two
     // days is Monday, one day before the target's start.
     {{Jan(1), Jan(3), Jan(2), Jan(4), 1, 1, false}, {Jan(1), Jan(3), Jan(2), Jan(4), 0, 0, true}}},
    {"StartToFinish",
     {{0, Jan(3), Jan(4)}, {1, Jan(1), Jan(3)}},
     {{0, 1, bcStartToFinish, 0, false, false}},
     // The target ends where the source starts: both link buffers are 0. The source sums its
     // link (0) and the target's distance to the project end (Wednesday: 1); the target sums
     // the source's distance from the project start (2 days), which takes its earliest start
     // back over the weekend before Monday 1 January.
     {{Jan(1), Jan(2), Jan(4), Jan(5), 0, 1, false}, {Dec2023(28), Dec2023(30), Jan(2), Jan(4), 0, 1, false}}},
    {"MixedCalendarsCountEachSideInItsBarsCalendar",
     {{0, Jan(4), Jan(5)}, {1, Jan(7), Jan(8)}},
     {{0, 1, bcFinishToStart, 0, false, false}},
     // Source (weekdays): back from Sunday by one day is Friday, one working day after its
     // start. Target (every day): Friday and Saturday lie between the source's end and its
     // start, two days.
     {{Jan(4), Jan(5), Jan(5), Jan(6), 1, 1, false}, {Jan(5), Jan(6), Jan(7), Jan(8), 0, 0, true}},
     true},
    {"FixedDistanceLeavesNoBuffer",
     {{0, Jan(1), Jan(2)}, {1, Jan(4), Jan(5)}},
     {{0, 1, bcFinishToStart, 2, true, true}},
     {{Jan(1), Jan(2), Jan(1), Jan(2), 0, 0, true}, {Jan(4), Jan(5), Jan(4), Jan(5), 0, 0, true}}},
    {"MilestoneEndsTheChain",
     {{0, Jan(1), Jan(3)}, {1, Jan(3), Jan(3), btMileStoneBar}},
     {{0, 1, bcFinishToStart, 0, false, true}},
     // A milestone lasts the minimum duration, one day: it ends the project on Thursday.
     {{Jan(1), Jan(3), Jan(1), Jan(3), 0, 0, true}, {Jan(3), Jan(4), Jan(3), Jan(4), 0, 0, true}}},
    {"ProgressBarsAreScheduleBars",
     {{0, Jan(1), Jan(2), btProgressBar}, {1, Jan(2), Jan(3)}},
     {{0, 1, bcFinishToStart, 0, false, true}},
     {{Jan(1), Jan(2), Jan(1), Jan(2), 0, 0, true}, {Jan(2), Jan(3), Jan(2), Jan(3), 0, 0, true}}},
};

INSTANTIATE_TEST_SUITE_P(CriticalPath, Networks, ::testing::ValuesIn(kNetworks),
                         [](const ::testing::TestParamInfo<NetworkCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Link buffers

struct LinkBufferCase {
    const char* name;
    TBarConnectionType type;
    double distance;
    bool fixed;
    double fromBuffer;
    double toBuffer;
};

class LinkBuffers : public CriticalPathChart, public ::testing::WithParamInterface<LinkBufferCase> {};

TEST_P(LinkBuffers, FollowTheTableOfLinkTypes)
{
    // Source Monday and Tuesday, target Thursday and Friday.
    const LinkBufferCase& c = GetParam();
    TGanttTaskBar* from = dc->AddTaskBar(Jan(1), Jan(3), rows[0]);
    TGanttTaskBar* to = dc->AddTaskBar(Jan(4), Jan(6), rows[1]);
    TBarConnection* link = Link(from, to, c.type, c.distance, c.fixed);
    TDateTime fromBuffer = -1;
    TDateTime toBuffer = -1;
    TGanttBaseBar* barFrom = nullptr;
    TGanttBaseBar* barTo = nullptr;
    dc->GetCPMData(link, fromBuffer, toBuffer, barFrom, barTo);
    EXPECT_EQ(barFrom, from);
    EXPECT_EQ(barTo, to);
    EXPECT_NEAR(fromBuffer, c.fromBuffer, 1e-9);
    EXPECT_NEAR(toBuffer, c.toBuffer, 1e-9);
}

const LinkBufferCase kLinkBuffers[] = {
    // Back from Thursday by the source's two days is Tuesday: one day after its start. The
    // target starts one day (Wednesday) after the source ends.
    {"FinishToStart", bcFinishToStart, 0, false, 1, 1},
    {"FinishToStartLessItsDistance", bcFinishToStart, 0.5, false, 0.5, 0.5},
    // From the source's start to the target's end (Saturday midnight): five days. Back from the
    // source's start by the target's two days is last Thursday, two days before Thursday 4.
    {"StartToFinish", bcStartToFinish, 0, false, 5, 5},
    // Monday to Thursday on both sides.
    {"StartToStart", bcStartToStart, 0, false, 3, 3},
    // Back from Saturday midnight by the source's two days is Thursday: three days after the
    // source's start. Back from the source's end by the target's two days is Monday: three days
    // before the target's start.
    {"FinishToFinish", bcFinishToFinish, 0, false, 3, 3},
    {"FixedDistance", bcFinishToStart, 1, true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(CriticalPath, LinkBuffers, ::testing::ValuesIn(kLinkBuffers),
                         [](const ::testing::TestParamInfo<LinkBufferCase>& info) { return std::string(info.param.name); });

TEST_F(CriticalPathChart, ALinkToAMissingBarHasNoBuffersAndCarriesNoPath)
{
    TGanttTaskBar* a = dc->AddTaskBar(Jan(1), Jan(3), rows[0]);
    TGanttTaskBar* b = dc->AddTaskBar(Jan(4), Jan(5), rows[1]);
    TBarConnection* link = Link(a, b, bcFinishToStart);
    dc->RemoveBar(b, true); // the link stays, pointing nowhere
    ASSERT_EQ(dc->ConnectionsCount(), 1);

    TDateTime fromBuffer = -1;
    TDateTime toBuffer = -1;
    TGanttBaseBar* barFrom = nullptr;
    TGanttBaseBar* barTo = a;
    dc->GetCPMData(link, fromBuffer, toBuffer, barFrom, barTo);
    EXPECT_EQ(barFrom, a);
    EXPECT_EQ(barTo, nullptr);
    EXPECT_EQ(fromBuffer, 0.0);
    EXPECT_EQ(toBuffer, 0.0);

    // The bar alone spans the project; the dangling link neither helps nor hurts it.
    dc->CalcCriticalPath();
    EXPECT_TRUE(HasFigures(a, {Jan(1), Jan(3), Jan(1), Jan(3), 0, 0, true}));
    EXPECT_FALSE(link->IsPartOfCriticalPath());
}

TEST_F(CriticalPathChart, GetCPMDataOfNoConnectionGivesZerosAndNoBars)
{
    TDateTime fromBuffer = -1;
    TDateTime toBuffer = -1;
    TGanttBaseBar* barFrom = nullptr;
    TGanttBaseBar* barTo = nullptr;
    dc->GetCPMData(nullptr, fromBuffer, toBuffer, barFrom, barTo);
    EXPECT_EQ(fromBuffer, 0.0);
    EXPECT_EQ(toBuffer, 0.0);
    EXPECT_EQ(barFrom, nullptr);
    EXPECT_EQ(barTo, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Sums

TEST_F(CriticalPathChart, BuffersThatCancelAlongAChainSumToExactlyZero)
{
    // Four tight bars; leads of 0.1 and 0.2 days and a lag of 0.3 days give the source-side
    // buffers 0.1, 0.2 and -0.3. Added as doubles they leave 5.6e-17; summed exactly they are 0.
    TGanttTaskBar* a = dc->AddTaskBar(Jan(1), Jan(2), rows[0]);
    TGanttTaskBar* b = dc->AddTaskBar(Jan(2), Jan(3), rows[1]);
    TGanttTaskBar* c = dc->AddTaskBar(Jan(3), Jan(4), rows[2]);
    TGanttTaskBar* d = dc->AddTaskBar(Jan(4), Jan(5), rows[3]);
    Link(a, b, bcFinishToStart, -0.1);
    Link(b, c, bcFinishToStart, -0.2);
    TBarConnection* last = Link(c, d, bcFinishToStart, 0.3);
    dc->CalcCriticalPath();
    EXPECT_EQ(a->CPMData.GlobalBuffer, 0.0);
    EXPECT_TRUE(a->IsPartOfCriticalPath());
    EXPECT_NEAR(b->CPMData.GlobalBuffer, -0.1, 1e-12);
    EXPECT_NEAR(c->CPMData.GlobalBuffer, -0.3, 1e-12);
    EXPECT_FALSE(c->IsPartOfCriticalPath());
    EXPECT_TRUE(d->IsPartOfCriticalPath());
    // The target side of the last link is -0.3 days: not 0, so not critical.
    EXPECT_FALSE(last->IsPartOfCriticalPath());
}

// ---------------------------------------------------------------------------------------------
// Project span

TEST_F(CriticalPathChart, TheProjectStartsAtThePositiveStarts)
{
    // A bar from day 0 is no part of the project span: the other bar still starts the project.
    TGanttTaskBar* zero = dc->AddTaskBar(0, Jan(3), rows[0]);
    TGanttTaskBar* bar = dc->AddTaskBar(Jan(1), Jan(3), rows[1]);
    ASSERT_EQ(zero->StartDate(), 0.0);
    dc->CalcCriticalPath();
    EXPECT_TRUE(HasFigures(bar, {Jan(1), Jan(3), Jan(1), Jan(3), 0, 0, true}));
}

TEST_F(CriticalPathChart, WithoutScheduleBarsTheFiguresStayButTheLinkFlagsClear)
{
    // The only schedule bar lies at day 0, so there is no project span to measure against.
    TGanttTaskBar* zero = dc->AddTaskBar(0, 0, rows[0]);
    ASSERT_EQ(zero->StartDate(), 0.0);
    ASSERT_EQ(zero->GetEndDate(), 0.0);
    zero->CPMData.GlobalBuffer = 4;
    zero->CPMData.LatestStart = Jan(8);
    TGanttBaseBar* s1 = dc->AddSummaryBar(Jan(1), Jan(3), rows[1]);
    TGanttBaseBar* s2 = dc->AddSummaryBar(Jan(3), Jan(5), rows[2]);
    TBarConnection* link = Link(s1, s2, bcFinishToStart);
    link->SetIsPartOfCriticalPath(true);

    EXPECT_EQ(dc->CalcCriticalPath(), 0);
    EXPECT_FALSE(link->IsPartOfCriticalPath());
    EXPECT_EQ(zero->CPMData.GlobalBuffer, 4.0);
    EXPECT_EQ(zero->CPMData.LatestStart, Jan(8));
}

// ---------------------------------------------------------------------------------------------
// Gating

TEST_F(CriticalPathChart, RefreshDoesNothingWhileUpdatingIsOff)
{
    control.OptionsSchedule()->SetUpdateCriticalPath(false);
    TGanttTaskBar* a = dc->AddTaskBar(Jan(1), Jan(3), rows[0]);
    dc->AddTaskBar(Jan(1), Jan(5), rows[1]);
    a->CPMData.GlobalBuffer = 7;
    dc->RefreshCriticalPath();
    EXPECT_EQ(a->CPMData.GlobalBuffer, 7.0);
    EXPECT_FALSE(a->IsPartOfCriticalPath());
}

TEST_F(CriticalPathChart, RefreshWaitsForTheOutermostEndUpdate)
{
    TGanttTaskBar* a = dc->AddTaskBar(Jan(1), Jan(3), rows[0]);
    control.BeginUpdate();
    control.BeginUpdate();
    dc->AddTaskBar(Jan(1), Jan(5), rows[1]);
    a->CPMData.GlobalBuffer = 7;
    dc->RefreshCriticalPath();
    EXPECT_EQ(a->CPMData.GlobalBuffer, 7.0) << "inside BeginUpdate";
    control.EndUpdate();
    EXPECT_EQ(a->CPMData.GlobalBuffer, 7.0) << "still one level deep";
    control.EndUpdate();
    EXPECT_NEAR(a->CPMData.GlobalBuffer, 2.0, 1e-9) << "refreshed by the last EndUpdate";
}

TEST_F(CriticalPathChart, EditsRefreshThePath)
{
    TGanttTaskBar* a = dc->AddTaskBar(Jan(1), Jan(3), rows[0]);
    EXPECT_TRUE(a->IsPartOfCriticalPath());
    TGanttTaskBar* b = dc->AddTaskBar(Jan(1), Jan(5), rows[1]);
    EXPECT_NEAR(a->CPMData.GlobalBuffer, 2.0, 1e-9) << "adding a bar refreshes";
    TBarConnection* link = Link(a, b, bcStartToStart);
    dc->ResolveConnections(a, false, true);
    EXPECT_NEAR(a->CPMData.GlobalBuffer, 0.0, 1e-9) << "resolving refreshes";
    EXPECT_TRUE(link->IsPartOfCriticalPath());
    dc->RemoveConnection(link);
    EXPECT_NEAR(a->CPMData.GlobalBuffer, 2.0, 1e-9) << "removing a link refreshes";
    dc->RemoveBar(b, false);
    EXPECT_NEAR(a->CPMData.GlobalBuffer, 0.0, 1e-9) << "removing a bar refreshes";
}

// ---------------------------------------------------------------------------------------------
// Bars that are no schedule bars

TEST_F(CriticalPathChart, AChainFromASummaryBarCountsItsDistanceFromTheProjectStart)
{
    // A summary bar is no schedule bar, but a chain may begin at one: its distance from the
    // project start (Monday to Tuesday, one day) closes the chain's sum.
    TGanttRow* group = rows[1];
    TGanttRow* child = group->AddChild();
    dc->AddTaskBar(Jan(1), Jan(2), rows[0]);
    dc->AddTaskBar(Jan(2), Jan(3), child);
    dc->RebuildSummaryBars();
    TGanttSummaryBar* summary = group->GetSummaryBar();
    ASSERT_NE(summary, nullptr);
    TGanttTaskBar* b = dc->AddTaskBar(Jan(3), Jan(4), rows[2]);
    Link(summary, b, bcFinishToStart);
    dc->CalcCriticalPath();
    EXPECT_TRUE(SameDate(b->CPMData.EarliestStart, Jan(2)));
    EXPECT_TRUE(b->IsPartOfCriticalPath());
}

TEST_F(CriticalPathChart, PertBarsTakeTheFiguresOfTheirRowsTaskBars)
{
    // Row 0: task bars Tuesday and Wednesday-Thursday, a progress bar Monday-Tuesday (ignored).
    // Row 1: a task bar to Friday ends the project.
    TGanttTaskBar* first = dc->AddTaskBar(Jan(2), Jan(3), rows[0]);
    TGanttTaskBar* last = dc->AddTaskBar(Jan(3), Jan(5), rows[0]);
    dc->AddProgressBar(Jan(1), Jan(3), rows[0]);
    dc->AddTaskBar(Jan(1), Jan(6), rows[1]);
    TPertBar* pert = dc->AddPertbar(rows[0], nullptr);
    ASSERT_NE(pert, nullptr);
    TPertBar* without = dc->AddPertbar(rows[2], nullptr);
    without->CPMData.GlobalBuffer = 9;
    dc->CalcCriticalPath();

    EXPECT_EQ(pert->CPMData.EarliestStart, first->CPMData.EarliestStart);
    EXPECT_EQ(pert->CPMData.LatestStart, first->CPMData.LatestStart);
    EXPECT_EQ(pert->CPMData.EarliestFinish, last->CPMData.EarliestFinish);
    EXPECT_EQ(pert->CPMData.LatestFinish, last->CPMData.LatestFinish);
    EXPECT_EQ(pert->CPMData.LocalBuffer, last->CPMData.LocalBuffer);
    EXPECT_EQ(pert->CPMData.GlobalBuffer, last->CPMData.GlobalBuffer);
    EXPECT_NEAR(pert->CPMData.GlobalBuffer, 1.0, 1e-9);
    EXPECT_NE(first->CPMData.GlobalBuffer, last->CPMData.GlobalBuffer);
    // Tuesday plus its three days of slack; the progress bar's would be Thursday.
    EXPECT_TRUE(SameDate(pert->CPMData.LatestStart, Jan(5)));
    EXPECT_TRUE(SameDate(pert->CPMData.LatestFinish, Jan(6)));
    EXPECT_EQ(without->CPMData.GlobalBuffer, 9.0) << "a row without task bars keeps its PERT bar's figures";
}

// ---------------------------------------------------------------------------------------------
// One calculation after another

TEST_F(CriticalPathChart, ACalculationAfterALargerOneKeepsNothingOfIt)
{
    // The calculation keeps its working memory from one run to the next. A run over a smaller
    // chart must see nothing of the larger one before: not its links, bars or sums.
    TGanttTaskBar* a = dc->AddTaskBar(Jan(1), Jan(2), rows[0]);
    TGanttTaskBar* b = dc->AddTaskBar(Jan(2), Jan(3), rows[1]);
    TGanttTaskBar* c = dc->AddTaskBar(Jan(3), Jan(4), rows[2]);
    TGanttTaskBar* d = dc->AddTaskBar(Jan(4), Jan(5), rows[3]);
    dc->AddTaskBar(Jan(1), Jan(8), rows[4]); // the project ends on Monday the 8th
    TBarConnection* ab = Link(a, b, bcFinishToStart);
    Link(b, c, bcFinishToStart);
    Link(c, d, bcFinishToStart);
    dc->CalcCriticalPath();
    // The chain ends on Friday the 5th: one working day before the project end.
    EXPECT_TRUE(HasFigures(a, {Jan(1), Jan(2), Jan(2), Jan(3), 0, 1, false}));

    dc->RemoveConnection(ab);
    dc->RemoveBar(d, false);
    dc->CalcCriticalPath();
    // Alone, a ends four working days (Tuesday to Friday) before the project end.
    EXPECT_TRUE(HasFigures(a, {Jan(1), Jan(2), Jan(5), Jan(6), 0, 4, false}));
    // b -> c now ends on Thursday the 4th, two working days before the project end, and b
    // starts a working day after the project start.
    EXPECT_TRUE(HasFigures(b, {Jan(1), Jan(2), Jan(4), Jan(5), 0, 2, false}));
    EXPECT_TRUE(HasFigures(c, {Jan(2), Jan(3), Jan(5), Jan(6), 0, 2, false}));
}

// ---------------------------------------------------------------------------------------------
// Cycles

TEST_F(CriticalPathChart, ACycleEndsLeavesItsBarsNonCriticalAndIsReported)
{
    // d -> a -> b -> c -> a, and c -> e, one working day each from Monday to Friday. The links
    // of the cycle are left out; the bars on it are flagged and never critical.
    TGanttTaskBar* d = dc->AddTaskBar(Jan(1), Jan(2), rows[0]);
    TGanttTaskBar* a = dc->AddTaskBar(Jan(2), Jan(3), rows[1]);
    TGanttTaskBar* b = dc->AddTaskBar(Jan(3), Jan(4), rows[2]);
    TGanttTaskBar* c = dc->AddTaskBar(Jan(4), Jan(5), rows[3]);
    TGanttTaskBar* e = dc->AddTaskBar(Jan(5), Jan(6), rows[4]);
    std::vector<TBarConnection*> links{Link(d, a, bcFinishToStart), Link(a, b, bcFinishToStart), Link(b, c, bcFinishToStart),
                                       Link(c, a, bcFinishToStart), Link(c, e, bcFinishToStart)};
    for (TBarConnection* link : links)
        ASSERT_NE(link, nullptr);

    EXPECT_EQ(dc->CalcCriticalPath(), 3);
    for (TGanttBaseBar* bar : {a, b, c}) {
        EXPECT_TRUE(bar->CPMData.InCycle);
        EXPECT_FALSE(bar->IsPartOfCriticalPath());
    }
    EXPECT_FALSE(d->CPMData.InCycle);
    EXPECT_FALSE(e->CPMData.InCycle);
    // Without the cycle's links, d's chain ends at a, three days before the project end.
    EXPECT_NEAR(d->CPMData.GlobalBuffer, 3.0, 1e-9);
    // e's chain begins at c, three days after the project start.
    EXPECT_TRUE(SameDate(e->CPMData.EarliestStart, Jan(2)));
    EXPECT_TRUE(e->IsPartOfCriticalPath());
    for (size_t i : {1u, 2u, 3u})
        EXPECT_FALSE(links[i]->IsPartOfCriticalPath()) << "link " << i;
    EXPECT_TRUE(links[4]->IsPartOfCriticalPath());

    // Breaking the cycle clears the flags at the next calculation: the chain is tight.
    dc->RemoveConnection(links[3]);
    EXPECT_EQ(dc->CalcCriticalPath(), 0);
    for (TGanttBaseBar* bar : {a, b, c, d, e}) {
        EXPECT_FALSE(bar->CPMData.InCycle);
        EXPECT_TRUE(bar->IsPartOfCriticalPath());
    }
}

TEST_F(CriticalPathChart, AChainOfAHundredThousandClosedIntoACycleEnds)
{
    // Restored as a loaded chart gets them: no walk along the links may recurse per link.
    constexpr int kBars = 100000;
    control.OptionsSchedule()->SetUpdateCriticalPath(false);
    control.BeginUpdate();
    std::vector<TGanttBaseBar*> bars;
    bars.reserve(kBars);
    for (int i = 0; i < kBars; ++i) {
        auto* row = new TGanttRow(&control);
        control.Rows().Add(row);
        auto* bar = new TGanttTaskBar(Jan(1), Jan(2), row);
        row->AttachBar(bar);
        bars.push_back(bar);
    }
    dc->RefreshRowIDs();
    dc->RebuildAbsoluteRows();
    for (int i = 0; i + 1 < kBars; ++i)
        dc->AppendConnection(new TBarConnection(&control, bars[static_cast<size_t>(i)], bars[static_cast<size_t>(i) + 1], bcFinishToStart));
    dc->AppendConnection(new TBarConnection(&control, bars.back(), bars.front(), bcFinishToStart));
    control.EndUpdate();

    EXPECT_EQ(dc->CalcCriticalPath(), kBars);
    EXPECT_TRUE(bars.front()->CPMData.InCycle);
    EXPECT_TRUE(bars.back()->CPMData.InCycle);
}

} // namespace
