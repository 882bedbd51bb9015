// Resolving and the critical path on tangled plans: random networks (fixed seeds) with twin and
// opposed links between one pair of bars, a link from a bar to itself, links to a bar that no
// row holds, cycles, and a second bar carrying another bar's GUID. Each case moves bars right
// and left and folds every bar's dates, every bar's critical-path figures and every link's
// critical flag into one fingerprint; the fingerprints were taken from a build known to be
// right, so any change in what resolving decides shows here.
//
// The second part changes the chart between two resolves (a link added or removed, a bar
// removed, a GUID changed at a bar or at a link's end) and checks that the next resolve follows
// the change.

#include "common/testsupport.h"
#include "model/connectiontestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

struct TangledPlan {
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    std::vector<TGanttTaskBar*> bars;

    TangledPlan(std::uint32_t ASeed, int ABars)
    {
        control.BaseCalendar()->Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
        control.OptionsSchedule()->SetSnapToTime(sttHours);
        control.OptionsSchedule()->SetUpdateCriticalPath(true);
        std::mt19937 random(ASeed);
        std::uniform_int_distribution<int> startHour(0, 24 * 40);
        std::uniform_int_distribution<int> hours(1, 30);
        for (int i = 0; i < ABars; ++i) {
            TGanttRow* row = dc->AddRow();
            const TDateTime start = Jan(1) + startHour(random) / 24.0;
            bars.push_back(dc->AddTaskBar(start, start + hours(random) / 24.0, row));
        }
        // Mostly forward links of every kind, some backward ones (cycles), twins and opposed pairs.
        std::uniform_int_distribution<int> pick(0, ABars - 1);
        std::uniform_int_distribution<int> kind(0, 3);
        std::uniform_int_distribution<int> percent(0, 99);
        const auto link = [&](int from, int to, int type) {
            dc->AppendConnection(new TBarConnection(&control, bars[static_cast<size_t>(from)], bars[static_cast<size_t>(to)],
                                                    static_cast<TBarConnectionType>(type)));
        };
        for (int i = 0; i < ABars * 3 / 2; ++i) {
            int from = pick(random);
            int to = pick(random);
            if (from == to)
                continue;
            if (from > to && percent(random) < 85)
                std::swap(from, to);
            const int type = kind(random);
            link(from, to, type);
            const int extra = percent(random);
            if (extra < 8)
                link(from, to, kind(random)); // a twin
            else if (extra < 12)
                link(to, from, kind(random)); // an opposed pair
        }
        link(3, 3, bcFinishToStart);
        // A link whose end names a bar no row holds.
        auto* loose = new TBarConnection(&control, bars[5], bars[6], bcFinishToStart);
        loose->SetBarToGUID(QUuid::createUuid());
        dc->AppendConnection(loose);
        // A later bar with an earlier bar's GUID: lookups find the earlier one.
        bars[ABars - 1]->SetGUID(bars[7]->GUID());
    }

    /// Every bar's dates and figures and every link's critical flag, folded in order.
    std::uint64_t Fingerprint() const
    {
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&hash](double value) {
            const auto ms = static_cast<std::int64_t>(std::llround(value * 86400000.0));
            hash = (hash ^ static_cast<std::uint64_t>(ms)) * 1099511628211ull;
        };
        for (const TGanttTaskBar* bar : bars) {
            mix(bar->StartDate());
            mix(bar->GetEndDate());
            const TCPMData& cpm = bar->CPMData;
            for (double value : {cpm.EarliestStart, cpm.EarliestFinish, cpm.LatestStart, cpm.LatestFinish, cpm.LocalBuffer,
                                 cpm.GlobalBuffer})
                mix(value);
            mix(cpm.InCycle ? 1 : 0);
        }
        for (int i = 0; i < dc->ConnectionsCount(); ++i)
            mix(dc->GetConnection(i)->IsPartOfCriticalPath() ? 1 : 0);
        return hash;
    }

    /// Moves a bar by the hours given and resolves from it.
    void Move(int ABar, int AHours)
    {
        TGanttTaskBar* bar = bars[static_cast<size_t>(ABar)];
        bar->SetStartDate(bar->StartDate() + AHours / 24.0);
        bar->SetEndDate(bar->GetEndDate() + AHours / 24.0);
        dc->ResolveConnections(bar, false, AHours > 0);
    }
};

struct FingerprintCase {
    const char* name;
    std::uint32_t seed;
    int bars;
    std::uint64_t expected;
};

class ResolveFingerprint : public ::testing::TestWithParam<FingerprintCase> {};

TEST_P(ResolveFingerprint, MovesRightAndLeftResolveAsBefore)
{
    const FingerprintCase& c = GetParam();
    TangledPlan plan(c.seed, c.bars);
    plan.Move(0, 30);
    plan.Move(c.bars / 2, -50);
    plan.Move(c.bars - 1, 7);  // the bar with a borrowed GUID, as the moved one
    plan.Move(7, -20);         // the bar that owns that GUID
    plan.Move(c.bars / 3, 90);
    EXPECT_EQ(plan.Fingerprint(), c.expected) << "0x" << std::hex << plan.Fingerprint();
}

INSTANTIATE_TEST_SUITE_P(Tangled, ResolveFingerprint,
                         ::testing::Values(FingerprintCase{"Small", 11, 12, 0x81473e30850fe54bull},
                                           FingerprintCase{"Forty", 2024, 40, 0x48cdc95e16ce4311ull},
                                           FingerprintCase{"Hundred", 77, 100, 0x8e5db5f50f679a93ull},
                                           FingerprintCase{"FiveHundred", 5, 500, 0x1114436996eb8f8bull}),
                         NameOfRow());

} // namespace

// ---------------------------------------------------------------------------------------------
// A change between two resolves

namespace {

// A Tue 2 .. Wed 3, B Wed 3 .. Thu 4, C Thu 4 .. Fri 5; the first resolve finds the links as
// they were, the change follows, then A moves a day later.
struct ChangedBetweenResolves : ConnectionChart {
    TGanttTaskBar* a = nullptr;
    TGanttTaskBar* b = nullptr;
    TGanttTaskBar* c = nullptr;

    void SetUp() override
    {
        ConnectionChart::SetUp();
        control.OptionsSchedule()->SetUpdateCriticalPath(true);
        a = Task(0, Jan(2), Jan(3));
        b = Task(1, Jan(3), Jan(4));
        c = Task(2, Jan(4), Jan(5));
    }

    void FirstResolve() { dc->ResolveConnections(a, false, true); }

    void MoveA()
    {
        a->SetStartDate(Jan(3));
        a->SetEndDate(Jan(4));
        dc->ResolveConnections(a, false, true);
    }
};

TEST_F(ChangedBetweenResolves, ALinkAddedIsFollowed)
{
    ASSERT_NE(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    FirstResolve();
    TBarConnection* added = dc->AddConnection(b, c, bcFinishToStart, false);
    ASSERT_NE(added, nullptr);
    MoveA();
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(4)));
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(5)));
    // The critical path sees the new link too.
    EXPECT_TRUE(added->IsPartOfCriticalPath());
}

TEST_F(ChangedBetweenResolves, ALinkRemovedIsNotFollowed)
{
    ASSERT_NE(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    TBarConnection* removed = dc->AddConnection(b, c, bcFinishToStart, false);
    ASSERT_NE(removed, nullptr);
    FirstResolve();
    ASSERT_TRUE(dc->RemoveConnection(removed));
    MoveA();
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(4)));
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(4)));
}

TEST_F(ChangedBetweenResolves, ALinkGivenAnotherEndLeadsThere)
{
    TBarConnection* link = dc->AddConnection(a, b, bcFinishToStart, false);
    ASSERT_NE(link, nullptr);
    FirstResolve();
    link->SetBarToGUID(c->GUID());
    MoveA();
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(3)));
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(4))); // already after A's new end
    a->SetStartDate(Jan(4));
    a->SetEndDate(Jan(5));
    dc->ResolveConnections(a, false, true);
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(5)));
}

TEST_F(ChangedBetweenResolves, ABarGivenTheLinkedGuidTakesTheLinks)
{
    ASSERT_NE(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    FirstResolve();
    const QUuid linked = b->GUID();
    b->SetGUID(QUuid::createUuid());
    c->SetGUID(linked);
    c->SetStartDate(Jan(3));
    c->SetEndDate(Jan(4));
    MoveA();
    EXPECT_TRUE(SameDate(b->StartDate(), Jan(3)));
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(4)));
}

TEST_F(ChangedBetweenResolves, ARemovedBarEndsThePath)
{
    ASSERT_NE(dc->AddConnection(a, b, bcFinishToStart, false), nullptr);
    ASSERT_NE(dc->AddConnection(b, c, bcFinishToStart, false), nullptr);
    FirstResolve();
    ASSERT_TRUE(dc->RemoveBar(b, true));
    c->SetStartDate(Jan(3));
    c->SetEndDate(Jan(4));
    MoveA();
    EXPECT_TRUE(SameDate(c->StartDate(), Jan(3)));
}

} // namespace
