// Collision tests of a row: which ranges meet which bars, over real bars and over op bars.

#include "model/ganttprogressbars.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Day numbers relative to a Monday, so that "day 10" reads as in the bar's description.
const TDateTime kDay0 = kMon - 10;

// Day(10) is kMon itself, and fractions are parts of a day, so Day(11.5) lies twelve hours after
// Day(11).
TDateTime Day(double n)
{
    return kDay0 + n;
}

// A task bar from day 10 to day 12 that takes part in collision tests.
struct Collisions : BarChart {
    TGanttTaskBar* bar = nullptr;
    // Passed to every range test as the list of hits. It may hold real bars or op copies,
    // depending on which test ran last.
    std::vector<TGanttBaseBar*> found;

    void SetUp() override
    {
        // The base fixture goes first, because the next line already needs dc and row, which are
        // not set up here.
        BarChart::SetUp();
        bar = dc->AddTaskBar(Day(10), Day(12), row);
        // The flag is off on a new bar, and without it the real-bar test would pass over this one
        // whatever the range.
        bar->SetCheckCollision(true);
    }
};

struct RangeCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    double start;
    double end;
    // Expected of the real-bar test and the op-bar test alike.
    bool collides;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the chart fixture.
class RangeAgainstBar : public Collisions, public ::testing::WithParamInterface<RangeCase> {};

} // namespace

TEST_P(RangeAgainstBar, FourCaseRule)
{
    const RangeCase& c = GetParam();
    // The nullptr leaves no bar out, and btTaskBar is the kind the range is tested as.
    EXPECT_EQ(row->CollisionInTimeRange_BAR(Day(c.start), Day(c.end), found, nullptr, btTaskBar), c.collides);
    EXPECT_EQ(found.size(), c.collides ? 1u : 0u);
    EXPECT_EQ(bar->HotCollision(), c.collides);

    // The op-bar test applies the same rule to an op-active copy.
    row->CreateOpBars();
    // A fresh op copy is not op-active and would be ignored, so the cases that expect a hit would
    // fail without this.
    row->OpBars()[0]->SetOpActive(true);
    EXPECT_EQ(row->CollisionInTimeRange_OPBAR(Day(c.start), Day(c.end), found, nullptr, btTaskBar), c.collides);
}

// The bar spans 10 to 12. A range with length must share time with it: 12 to 14 only touches the
// edge and misses, while 11.5 to 14 hits. A range without length hits on the edges too, so 12 to
// 12 collides. The cases with equal bounds matter because a check for a bound strictly inside the
// bar would miss 10 to 12.
INSTANTIATE_TEST_SUITE_P(
    Bars, RangeAgainstBar,
    ::testing::Values(RangeCase{"touchingAfterEnd", 12, 14, false}, RangeCase{"touchingBeforeStart", 8, 10, false},
                      RangeCase{"startsInside", 11.5, 14, true}, RangeCase{"covers", 9, 13, true},
                      RangeCase{"endsInside", 9, 11, true}, RangeCase{"liesInside", 10.5, 11.5, true},
                      RangeCase{"sameBounds", 10, 12, true}, RangeCase{"sameStartEndsBefore", 10, 11, true},
                      RangeCase{"startsInsideSameEnd", 11, 12, true}, RangeCase{"instantAtEnd", 12, 12, true},
                      RangeCase{"instantAtStart", 10, 10, true}, RangeCase{"instantInside", 11, 11, true},
                      RangeCase{"instantBefore", 9.5, 9.5, false}, RangeCase{"wellAfter", 13, 15, false},
                      RangeCase{"wellBefore", 5, 9, false}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(Collisions, Issue12_CollisionsOfRealBarsAreOffUntilSwitchedOn)
{
    TGanttTaskBar* plain = dc->AddTaskBar(Day(20), Day(22), row);
    EXPECT_FALSE(plain->CheckCollision());
    // The range 21 to 23 overlaps the new bar's 20 to 22, so only the flag can explain the miss.
    // The fixture's bar ends at 12 and plays no part.
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(21), Day(23), found, nullptr, btTaskBar));
    EXPECT_TRUE(found.empty());
    plain->SetCheckCollision(true);
    EXPECT_TRUE(row->CollisionInTimeRange_BAR(Day(21), Day(23), found, nullptr, btTaskBar));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], plain);
}

TEST_F(Collisions, TheFlagTravelsWithCopies)
{
    row->CreateOpBars();
    EXPECT_TRUE(row->OpBars()[0]->CheckCollision());
    row->AdoptOpBars();
    // Asks the row for its bar again instead of using the old pointer, so the check holds for
    // whichever object the row keeps after adopting.
    EXPECT_TRUE(row->GetBar(0)->CheckCollision());
}

TEST_F(Collisions, ListIsEmptiedAndHotMarksClearedOnEveryTest)
{
    TGanttTaskBar* second = dc->AddTaskBar(Day(14), Day(16), row);
    second->SetCheckCollision(true);
    EXPECT_TRUE(row->CollisionInTimeRange_BAR(Day(9), Day(15), found, nullptr, btTaskBar));
    // Vector comparison also fixes the order: the bar added first comes first.
    EXPECT_EQ(found, (std::vector<TGanttBaseBar*>{bar, second}));
    EXPECT_TRUE(bar->HotCollision());
    EXPECT_TRUE(second->HotCollision());

    // Now only the second bar is met. The first must drop out of the list and lose the mark left
    // by the previous call.
    EXPECT_TRUE(row->CollisionInTimeRange_BAR(Day(15), Day(17), found, nullptr, btTaskBar));
    EXPECT_EQ(found, (std::vector<TGanttBaseBar*>{second}));
    EXPECT_FALSE(bar->HotCollision());

    // A test without hits must clean up as well, or the second bar would stay marked.
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(30), Day(31), found, nullptr, btTaskBar));
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(second->HotCollision());
}

TEST_F(Collisions, LeavingOutAnOpCopyLeavesOutItsRealBar)
{
    row->CreateOpBars();
    TGanttBaseBar* copy = row->OpBars()[0];
    // The copy is a different object from the row's real bar, so a comparison of pointers would
    // still report a hit. The match has to go by GUID.
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(11), Day(13), found, copy, btTaskBar));
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(11), Day(13), found, bar, btTaskBar));
    // A bar that is left out gets no hot mark either.
    EXPECT_FALSE(bar->HotCollision());
    // Another bar left out leaves this one in.
    TGanttTaskBar* elsewhere = dc->AddTaskBar(Day(30), Day(31), other);
    EXPECT_TRUE(row->CollisionInTimeRange_BAR(Day(11), Day(13), found, elsewhere, btTaskBar));
}

TEST_F(Collisions, OpBarTestLeavesOutByIdentityAndAsksOnlyOpActive)
{
    row->CreateOpBars();
    TGanttBaseBar* copy = row->OpBars()[0];
    // Not op-active: never in the way, whatever its collision flag says.
    EXPECT_FALSE(row->CollisionInTimeRange_OPBAR(Day(11), Day(13), found, nullptr, btTaskBar));
    copy->SetOpActive(true);
    // The range still hits with the flag off, so being op-active is enough for the op-bar test.
    copy->SetCheckCollision(false);
    EXPECT_TRUE(row->CollisionInTimeRange_OPBAR(Day(11), Day(13), found, nullptr, btTaskBar));
    EXPECT_EQ(found, (std::vector<TGanttBaseBar*>{copy}));
    // Hot marks are the real-bar test's business.
    EXPECT_FALSE(copy->HotCollision());
    // Leaving out the real bar (same GUID, other object) does not leave out the copy.
    EXPECT_TRUE(row->CollisionInTimeRange_OPBAR(Day(11), Day(13), found, bar, btTaskBar));
    // The previous call left the copy in the list, so the empty list below also shows that this
    // test clears it.
    EXPECT_FALSE(row->CollisionInTimeRange_OPBAR(Day(11), Day(13), found, copy, btTaskBar));
    EXPECT_TRUE(found.empty());
}

TEST_F(Collisions, KindsDecideWhoMayBeInTheWay)
{
    // A progress bar never meets a task bar; a text bar nothing; two task bars do.
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(11), Day(13), found, nullptr, btProgressBar));
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(11), Day(13), found, nullptr, btTextBar));
    // The range is tested as a milestone against the same task bar, so the two misses above come
    // from the kinds and not from the dates.
    EXPECT_TRUE(row->CollisionInTimeRange_BAR(Day(11), Day(13), found, nullptr, btMileStoneBar));
    TGanttTextBar* text = dc->AddTextBar(Day(20), Day(22), row);
    // With the flag on, the miss below can only be due to the text bar's kind.
    text->SetCheckCollision(true);
    EXPECT_FALSE(row->CollisionInTimeRange_BAR(Day(21), Day(23), found, nullptr, btTaskBar));
    TGanttProgressBar* progress = dc->AddProgressBar(Day(20), Day(22), row);
    progress->SetCheckCollision(true);
    // Text bar and progress bar share days 20 to 22, yet only the progress bar may be listed.
    EXPECT_TRUE(row->CollisionInTimeRange_BAR(Day(21), Day(23), found, nullptr, btProgressBar));
    EXPECT_EQ(found, (std::vector<TGanttBaseBar*>{progress}));
}

namespace {

struct KindPair {
    const char* name;
    TGanttBarType a;
    TGanttBarType b;
    bool collide;
};

// CanCollide is static and needs no chart, so the plain parameter fixture will do.
class CanCollideTable : public ::testing::TestWithParam<KindPair> {};

} // namespace

TEST_P(CanCollideTable, EitherOrder)
{
    const KindPair& c = GetParam();
    EXPECT_EQ(TGanttRow::CanCollide(c.a, c.b), c.collide);
    // The swapped call guards against a rule that looks at only one side, since callers may pass
    // the kinds in either order.
    EXPECT_EQ(TGanttRow::CanCollide(c.b, c.a), c.collide);
}

// Progress bars are kept apart from task bars but meet each other and milestones. Text, image and
// shadow kinds collide in none of their pairs here, not even image with image or a shadow with its
// own counterpart.
INSTANTIATE_TEST_SUITE_P(
    Bars, CanCollideTable,
    ::testing::Values(KindPair{"taskTask", btTaskBar, btTaskBar, true}, KindPair{"taskProgress", btTaskBar, btProgressBar, false},
                      KindPair{"progressProgress", btProgressBar, btProgressBar, true},
                      KindPair{"taskMilestone", btTaskBar, btMileStoneBar, true},
                      KindPair{"progressMilestone", btProgressBar, btMileStoneBar, true},
                      KindPair{"summaryTask", btSummaryBar, btTaskBar, true}, KindPair{"pertPert", btPertBar, btPertBar, true},
                      KindPair{"textTask", btTextBar, btTaskBar, false}, KindPair{"imageImage", btImageBar, btImageBar, false},
                      KindPair{"shadowTaskTask", btShadowTaskBar, btTaskBar, false},
                      KindPair{"shadowProgressProgress", btShadowProgressBar, btProgressBar, false}),
    [](const ::testing::TestParamInfo<KindPair>& info) { return std::string(info.param.name); });
