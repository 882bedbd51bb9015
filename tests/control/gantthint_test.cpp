// The hint controller: the delay before a hint may be drawn, hiding, restarting the delay, and
// what the control repaints on the way.

#include "control/gantthint.h"
#include "control/orbelle.h"
#include "platform/timer.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>

#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Builds a complete hint at the given point. The title must be null-terminated, because fromUtf16
// gets no length and reads up to the terminator.
THintInfo HintAt(int x, int y, const char16_t* title = u"Titel")
{
    THintInfo info;
    info.Position = TPoint(x, y);
    info.Title = QString::fromUtf16(title);
    info.Description = QStringLiteral("@@@bText");
    info.RessourceICON = QStringLiteral("WORKING");
    return info;
}

// The references are initialised from control, so control has to stay the first member. Tests call
// timer.Tick() directly to end a delay, which keeps them independent of real time.
struct HintFixture : ::testing::Test {
    TVantrel control;
    TGanttHintController& hints = *control.HintController();
    TTimer& timer = *hints.HintTimer();
    TObject hot;
};

TEST_F(HintFixture, ANewControllerShowsNothingAndWaitsForNothing)
{
    EXPECT_EQ(hints.Owner(), &control);
    EXPECT_FALSE(hints.CanShowHint());
    EXPECT_EQ(hints.FHintPos, TPoint(-1, -1));
    EXPECT_TRUE(hints.FMessage.isEmpty());
    EXPECT_TRUE(hints.FDescription.isEmpty());
    EXPECT_TRUE(hints.FRessourcICON.isEmpty());
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    const auto paints = control.PaintCount();
    // The tick is forced although the timer is disabled. It must neither release a hint nor paint.
    timer.Tick();
    EXPECT_FALSE(hints.CanShowHint()) << "no handler runs before a hint was set up";
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST_F(HintFixture, TheHintIsShownOnlyWhenTheDelayHasPassed)
{
    // The position and texts are stored at once; only CanShowHint waits for the tick. Code that
    // draws must therefore ask CanShowHint and not test whether the message is filled.
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    EXPECT_EQ(hints.FHintPos, TPoint(40, 60));
    EXPECT_EQ(hints.FMessage, QStringLiteral("Titel"));
    EXPECT_EQ(hints.FDescription, QStringLiteral("@@@bText"));
    EXPECT_EQ(hints.FRessourcICON, QStringLiteral("WORKING"));
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(hints.CanShowHint()) << "pending";

    // Counted after SetUpHint, so that the one extra paint belongs to the tick alone.
    const auto paints = control.PaintCount();
    timer.Tick();
    EXPECT_TRUE(hints.CanShowHint());
    EXPECT_FALSE(timer.Enabled()) << "the delay fires once";
    EXPECT_EQ(control.PaintCount(), paints + 1) << "the control repaints to draw the hint";
}

TEST_F(HintFixture, TheIntervalIsTheCallersChoice)
{
    // 250 differs from the 1000 of a new controller, so the check cannot pass on an interval left
    // unchanged.
    hints.SetUpHint(&hot, HintAt(1, 1), 250);
    EXPECT_EQ(timer.Interval(), 250);
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(HintFixture, AHintWithoutPositionIsNeverShown)
{
    // The delay runs out as usual, but a default THintInfo leaves no place to draw at, so the tick
    // must not release the hint.
    hints.SetUpHint(&hot, THintInfo(), 1000);
    timer.Tick();
    EXPECT_FALSE(hints.CanShowHint());
}

TEST_F(HintFixture, AnotherHotObjectHidesTheShownHintAndWaitsAgain)
{
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    timer.Tick();
    ASSERT_TRUE(hints.CanShowHint());

    // What the control does when the hot object changes.
    TObject next;
    const auto paints = control.PaintCount();
    // Hiding comes before the next set-up: it clears the position to (-1, -1) and repaints once to
    // remove the drawn hint. The new hint then goes through a full delay of its own.
    hints.HideHint(true);
    EXPECT_FALSE(hints.CanShowHint());
    EXPECT_EQ(hints.FHintPos, TPoint(-1, -1));
    EXPECT_EQ(control.PaintCount(), paints + 1);
    hints.SetUpHint(&next, HintAt(80, 90, u"Neu"), 1000);
    EXPECT_FALSE(hints.CanShowHint());
    timer.Tick();
    EXPECT_TRUE(hints.CanShowHint());
    EXPECT_EQ(hints.FHintPos, TPoint(80, 90));
    EXPECT_EQ(hints.FMessage, QStringLiteral("Neu"));
}

TEST_F(HintFixture, HidingWithoutUpdateDoesNotRepaint)
{
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    timer.Tick();
    const auto paints = control.PaintCount();
    // The argument governs the repaint only; the flag and the position are reset just as with
    // true.
    hints.HideHint(false);
    EXPECT_FALSE(hints.CanShowHint());
    EXPECT_EQ(hints.FHintPos, TPoint(-1, -1));
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST_F(HintFixture, HidingDuringTheDelayLeavesThePendingHint)
{
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    const auto paints = control.PaintCount();
    // HideHint acts on a shown hint only. During the delay it leaves the timer, the position and
    // the paint count alone, even with true, so it cannot be used to cancel a pending hint.
    hints.HideHint(true);
    EXPECT_TRUE(timer.IsRunning()) << "the delay keeps running";
    EXPECT_EQ(hints.FHintPos, TPoint(40, 60));
    EXPECT_EQ(control.PaintCount(), paints) << "nothing was shown, nothing is repainted";
    timer.Tick();
    EXPECT_TRUE(hints.CanShowHint()) << "the hint still appears when the delay ends";
}

TEST_F(HintFixture, ANewSetUpRestartsAPendingDelay)
{
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    // The second call replaces the first instead of queueing behind it: one tick is enough, and it
    // shows the position (50, 70).
    hints.SetUpHint(&hot, HintAt(50, 70), 1000);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(hints.CanShowHint());
    timer.Tick();
    EXPECT_TRUE(hints.CanShowHint());
    EXPECT_EQ(hints.FHintPos, TPoint(50, 70));
}

TEST_F(HintFixture, ANewSetUpHidesAShownHintUntilItsDelayEnds)
{
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    timer.Tick();
    // No HideHint is needed in between, since SetUpHint itself withdraws the shown hint while the
    // new delay runs.
    hints.SetUpHint(&hot, HintAt(50, 70), 1000);
    EXPECT_FALSE(hints.CanShowHint());
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(HintFixture, WhileUpdatesAreHeldTheDelayEndsWithoutPainting)
{
    hints.SetUpHint(&hot, HintAt(40, 60), 1000);
    // The held update delays only the painting. The tick still sets the flag, and EndUpdate makes
    // up for the missed repaint with a single one.
    control.BeginUpdate();
    const auto paints = control.PaintCount();
    timer.Tick();
    EXPECT_TRUE(hints.CanShowHint());
    EXPECT_EQ(control.PaintCount(), paints);
    control.EndUpdate();
    EXPECT_EQ(control.PaintCount(), paints + 1);
}

TEST(HintTimer, TheEventLoopEndsTheDelay)
{
    TVantrel control;
    control.HintController()->SetUpHint(nullptr, HintAt(1, 2), 5);
    // The hint needs only 5 milliseconds; the deadline of 5 seconds keeps a timer that does not
    // fire from hanging the test. The loop ends either way, so the last check decides.
    QDeadlineTimer deadline(5000);
    while (!control.HintController()->CanShowHint() && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_TRUE(control.HintController()->CanShowHint());
}

TEST(HintTimer, APendingDelayDiesWithTheControl)
{
    auto control = std::make_unique<TVantrel>();
    control->HintController()->SetUpHint(nullptr, HintAt(1, 2), 1);
    // The control goes while its delay of 1 millisecond is still pending. The wait afterwards runs
    // the event loop long enough for a leftover tick to arrive.
    control.reset();
    QTest::qWait(20);  // a tick into the freed controller would be caught by the sanitizer build
    SUCCEED();
}

} // namespace
