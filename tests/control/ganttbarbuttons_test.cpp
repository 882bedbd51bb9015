// The bar-button manager: which bars get buttons and how they are set up, the close delay, the
// hot marks, and that no reference to a freed bar or button survives.

#include "control/ganttbarbuttons.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbasebars.h"
#include "model/ganttimagebars.h"
#include "model/ganttshadowbars.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/ganttundoredo.h"
#include "platform/timer.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Both references are bound when the fixture is built. That works because the BarChart base, which
// supplies control, is constructed before these members.
struct ButtonFixture : BarChart {
    TBarButtonManager& buttons = *control.BarButtonManager();
    TTimer& closeTimer = *buttons.CloseTimer();

    // The drawn rectangle is set by hand instead of by a paint, in DrawBarInfo as well as through
    // SetDrawedRect. The default is 80 by 18 pixels, and the expected offsets and button
    // rectangles below are computed from it.
    TGanttBaseBar* DrawnTask(TGanttRow* ARow, TRect ADrawn = TRect(100, 20, 180, 38))
    {
        TGanttBaseBar* bar = dc->AddTaskBar(kMon, kWed, ARow);
        bar->DrawBarInfo.ARect = ADrawn;
        bar->SetDrawedRect(ADrawn);
        return bar;
    }
    // Index 0 is the start button and 1 the end button. The pointer is good only until the manager
    // closes or rebuilds its list, and at() throws on a missing index, so tests check the size
    // first.
    TGanttBarButton* Button(int i) const { return buttons.Buttons().at(static_cast<size_t>(i)).get(); }
};

// The timer has its 500 ms interval from the beginning but stays disabled until SlowClose finds
// buttons to close.
TEST_F(ButtonFixture, ANewManagerShowsNothing)
{
    EXPECT_EQ(buttons.Owner(), &control);
    EXPECT_FALSE(buttons.Visible());
    EXPECT_TRUE(buttons.Buttons().empty());
    EXPECT_FALSE(closeTimer.Enabled());
    EXPECT_EQ(closeTimer.Interval(), 500);
}

// The drawn bar is 18 pixels high, so both buttons get the vertical offset 18 / 2 - 10 = -1.
// Horizontally the start button lies 25 pixels to the left of the bar and the end button 5 pixels
// to the right of it.
TEST_F(ButtonFixture, ABarThatTakesConnectionsGetsAStartAndAnEndButton)
{
    TGanttBaseBar* bar = DrawnTask(row);
    buttons.CreateButtonsAtBar(bar);
    ASSERT_TRUE(buttons.Visible());
    ASSERT_EQ(buttons.Buttons().size(), 2u);

    const TGanttBarButton& start = *Button(0);
    EXPECT_EQ(start.FBar, bar);
    EXPECT_EQ(start.Owner(), &control);
    EXPECT_EQ(start.Alignment, bbLeft);
    EXPECT_EQ(start.BarButtonOperation, bboConnectionFromStart);
    EXPECT_EQ(start.ButtonOffset, TPoint(-25, -1));  // 18 / 2 - 10
    EXPECT_EQ(start.RessourceIMG, QStringLiteral("CONNECTION"));
    EXPECT_EQ(start.FHint, QStringLiteral("Verknüpfung erstellen (Anfang)"));
    EXPECT_EQ(start.FHintTitle, _grs_create_con1_hnt.Text());
    EXPECT_FALSE(start.isHotTracked);

    const TGanttBarButton& end = *Button(1);
    EXPECT_EQ(end.FBar, bar);
    EXPECT_EQ(end.Alignment, bbRight);
    EXPECT_EQ(end.BarButtonOperation, bboConnectionFromEnd);
    EXPECT_EQ(end.ButtonOffset, TPoint(5, -1));
    EXPECT_EQ(end.RessourceIMG, QStringLiteral("CONNECTION"));
    EXPECT_EQ(end.FHint, QStringLiteral("Verknüpfung erstellen (Ende)"));
    EXPECT_EQ(end.FHintTitle, _grs_create_con1_hnt.Text()) << "both buttons explain the drag alike";
}

struct OffsetCase {
    const char* name;
    TRect drawn;
    int offsetY;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be reported as raw bytes instead of its name.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to a fixture that already derives from a test class;
// TestWithParam would bring in a second test base.
class ButtonOffsets : public ButtonFixture, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ButtonOffsets, FollowHalfTheDrawnHeight)
{
    TGanttBaseBar* bar = DrawnTask(row, GetParam().drawn);
    buttons.CreateButtonsAtBar(bar);
    ASSERT_EQ(buttons.Buttons().size(), 2u);
    EXPECT_EQ(Button(0)->ButtonOffset.Y, GetParam().offsetY);
    EXPECT_EQ(Button(1)->ButtonOffset.Y, GetParam().offsetY);
}

// The offset is the drawn height divided by two as an integer, less 10: height 30 gives 15 - 10 =
// 5, height 21 gives 10 - 10 = 0, and height -7 gives -3 - 10 = -13. An undrawn bar has height 0
// and so ends at -10.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonOffsets,
                         ::testing::Values(OffsetCase{"evenHeight", TRect(0, 10, 50, 40), 5},
                                           OffsetCase{"oddHeight", TRect(0, 10, 50, 31), 0},
                                           OffsetCase{"notDrawn", TRect(-1, -1, -1, -1), -10},
                                           // A reversed rectangle halves toward zero as well.
                                           OffsetCase{"negativeHeight", TRect(0, 30, 50, 23), -13}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

struct NoButtonCase {
    const char* name;
    // Adds the bar under test to the given row. The explicit return type in the lambdas turns the
    // different bar classes into the one base pointer.
    std::function<TGanttBaseBar*(TGanttDataController*, TGanttRow*)> add;
    bool addConnections;
};

void PrintTo(const NoButtonCase& c, std::ostream* os) { *os << c.name; }

class NoButtons : public ButtonFixture, public ::testing::WithParamInterface<NoButtonCase> {};

TEST_P(NoButtons, TheManagerStaysInvisible)
{
    // The option has to be set before CreateButtonsAtBar, which reads it when it decides whether
    // the bar gets buttons.
    control.OptionsBehaviour()->SetAddConnections(GetParam().addConnections);
    TGanttBaseBar* bar = GetParam().add(dc, row);
    ASSERT_NE(bar, nullptr);
    buttons.CreateButtonsAtBar(bar);
    EXPECT_TRUE(buttons.Buttons().empty());
    EXPECT_FALSE(buttons.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NoButtons,
    ::testing::Values(
        NoButtonCase{"textBar", [](TGanttDataController* d, TGanttRow* r) -> TGanttBaseBar* { return d->AddTextBar(kMon, kTue, r); }, true},
        NoButtonCase{"imageBar", [](TGanttDataController* d, TGanttRow* r) -> TGanttBaseBar* { return d->AddImageBar(kMon, kTue, r); }, true},
        NoButtonCase{"shadowTaskBar",
                     [](TGanttDataController* d, TGanttRow* r) -> TGanttBaseBar* { return d->AddShadowTaskBar(kMon, kTue, r); }, true},
        NoButtonCase{"taskBarWithoutAddConnections",
                     [](TGanttDataController* d, TGanttRow* r) -> TGanttBaseBar* { return d->AddTaskBar(kMon, kTue, r); }, false}),
    [](const ::testing::TestParamInfo<NoButtonCase>& info) { return std::string(info.param.name); });

// Moving to a bar that gets no buttons must not leave those of the former bar on screen. A null
// bar is accepted too and leaves the manager invisible.
TEST_F(ButtonFixture, ABarWithoutButtonsClosesThePreviousOnes)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    ASSERT_TRUE(buttons.Visible());
    buttons.CreateButtonsAtBar(dc->AddTextBar(kMon, kTue, other));
    EXPECT_FALSE(buttons.Visible());
    EXPECT_TRUE(buttons.Buttons().empty());
    buttons.CreateButtonsAtBar(nullptr);
    EXPECT_FALSE(buttons.Visible());
}

// The control holds plain pointers to the button in four places. Replacing the buttons has to
// reset each of them, or the next mouse event would reach a button that is gone. The test itself
// does not use the old pointer after the second call.
TEST_F(ButtonFixture, ButtonsMoveToTheNextBarAndTheOldOnesAreForgotten)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    TGanttBarButton* old = Button(0);
    control.SetMouseUpEventObject(old);
    control.SetHottracked(old);
    control.SetLastHotTracked(old);
    control.SetInitialHottracked_MouseDown(old);

    TGanttBaseBar* next = DrawnTask(other);
    buttons.CreateButtonsAtBar(next);
    ASSERT_EQ(buttons.Buttons().size(), 2u);
    EXPECT_EQ(Button(0)->FBar, next);
    EXPECT_EQ(Button(1)->FBar, next);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.LastHotTracked(), nullptr);
    EXPECT_EQ(control.InitialHottracked_MouseDown(), nullptr);
}

// Tick fires the timer by hand, so the test need not wait out the delay.
TEST_F(ButtonFixture, LeavingStartsTheCloseDelayWhichThenClosesAndRepaints)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    buttons.SlowClose();
    EXPECT_TRUE(closeTimer.IsRunning());
    EXPECT_TRUE(buttons.Visible()) << "still shown during the delay";
    EXPECT_EQ(buttons.Buttons().size(), 2u);

    // Taken after SlowClose, so that the difference of one counts just the repaint caused by the
    // close.
    const auto paints = control.PaintCount();
    closeTimer.Tick();
    EXPECT_FALSE(buttons.Visible());
    EXPECT_TRUE(buttons.Buttons().empty());
    EXPECT_FALSE(closeTimer.Enabled());
    EXPECT_EQ(control.PaintCount(), paints + 1);
}

TEST_F(ButtonFixture, ComingBackOverAButtonKeepsThem)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    buttons.SlowClose();
    buttons.SetActive();
    EXPECT_FALSE(closeTimer.Enabled());
    EXPECT_TRUE(buttons.Visible());
    // A tick that arrives after SetActive must find nothing to do, so the buttons survive it.
    closeTimer.Tick();
    EXPECT_EQ(buttons.Buttons().size(), 2u);
    EXPECT_TRUE(buttons.Visible());
}

// Calling CreateButtonsAtBar again for the bar already shown is what ends the delay here, without
// SetActive.
TEST_F(ButtonFixture, ComingBackOverTheBarKeepsThem)
{
    TGanttBaseBar* bar = DrawnTask(row);
    buttons.CreateButtonsAtBar(bar);
    buttons.SlowClose();
    buttons.CreateButtonsAtBar(bar);
    EXPECT_FALSE(closeTimer.Enabled());
    EXPECT_TRUE(buttons.Visible());
}

TEST_F(ButtonFixture, NothingShownStartsNoCloseDelay)
{
    buttons.SlowClose();
    EXPECT_FALSE(closeTimer.Enabled());
}

TEST_F(ButtonFixture, FastCloseClosesAtOnceAndCancelsTheDelay)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    // Starts the delay first, so that the check on the timer proves FastClose stopped it.
    buttons.SlowClose();
    buttons.FastClose();
    EXPECT_FALSE(buttons.Visible());
    EXPECT_TRUE(buttons.Buttons().empty());
    EXPECT_FALSE(closeTimer.Enabled());
}

TEST_F(ButtonFixture, ClearHotTrackedClearsEveryButton)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    Button(0)->isHotTracked = true;
    Button(1)->isHotTracked = true;
    buttons.ClearHotTracked();
    EXPECT_FALSE(Button(0)->isHotTracked);
    EXPECT_FALSE(Button(1)->isHotTracked);
}

// The end button begins at the bar's right edge plus 5 and its top minus 1, so 180 and 20 give
// (185, 19) with a size of 20 by 20. The hint takes the left and bottom of that rectangle, (185,
// 39).
TEST_F(ButtonFixture, TheHintOfAButtonSitsBelowItsTopLeftCorner)
{
    buttons.CreateButtonsAtBar(DrawnTask(row));
    TGanttBarButton& end = *Button(1);
    // Draw is what fills DrawedRect, and it has to run before ButtonHint reads it. It accepts a
    // null canvas here.
    end.Draw(nullptr, TRect(0, 0, 800, 400), 0, false);
    ASSERT_EQ(end.DrawedRect, TRect(185, 19, 205, 39));
    const THintInfo hint = TBarButtonManager::ButtonHint(end);
    EXPECT_EQ(hint.Position, TPoint(185, 39));
    // The texts cross over: the hint's Title comes from FHint and its Description from FHintTitle.
    EXPECT_EQ(hint.Title, QStringLiteral("Verknüpfung erstellen (Ende)"));
    EXPECT_EQ(hint.Description, _grs_create_con1_hnt.Text());
    EXPECT_TRUE(hint.RessourceICON.isEmpty());
}

// A freed bar must take its buttons along, or the next paint reads the freed bar.
struct FreeCase {
    const char* name;
    // Frees the bar in one particular way. An ASSERT inside such a lambda leaves only the lambda,
    // so the checks in the test body still run.
    std::function<void(ButtonFixture&, TGanttBaseBar*)> free;
};

void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.name; }

class FreedBar : public ButtonFixture, public ::testing::WithParamInterface<FreeCase> {};

// The mouse pointers are set and the close delay is running before the bar goes, so that each of
// these leftovers is tested. After the call the bar pointer is dangling and must not be used.
TEST_P(FreedBar, ClosesItsButtons)
{
    TGanttBaseBar* bar = DrawnTask(row);
    buttons.CreateButtonsAtBar(bar);
    control.SetMouseUpEventObject(Button(0));
    control.SetHottracked(Button(1));
    buttons.SlowClose();
    GetParam().free(*this, bar);
    EXPECT_FALSE(buttons.Visible());
    EXPECT_TRUE(buttons.Buttons().empty());
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
    EXPECT_EQ(control.Hottracked(), nullptr);
    closeTimer.Tick();  // nothing left to close
    EXPECT_TRUE(buttons.Buttons().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, FreedBar,
    ::testing::Values(FreeCase{"removeBar", [](ButtonFixture& f, TGanttBaseBar* bar) { ASSERT_TRUE(f.dc->RemoveBar(bar, false)); }},
                      FreeCase{"deleteRow", [](ButtonFixture& f, TGanttBaseBar*) { ASSERT_TRUE(f.dc->DeleteRow(f.row)); }},
                      FreeCase{"undo", [](ButtonFixture& f, TGanttBaseBar*) {
                                   // The step on top of the undo stack is the adding of the bar in
                                   // DrawnTask, so undoing it takes the bar away.
                                   ASSERT_TRUE(f.control.UndoRedoStack()->CanDoUndo());
                                   f.control.UndoRedoStack()->Undo();
                               }},
                      FreeCase{"detachAndFree", [](ButtonFixture& f, TGanttBaseBar* bar) {
                                   // A detached bar belongs to the caller, who has to delete it.
                                   // The data controller is not involved, so the buttons must go
                                   // because of the bar's own destruction.
                                   ASSERT_TRUE(f.row->DetachBar(bar));
                                   delete bar;
                               }}),
    [](const ::testing::TestParamInfo<FreeCase>& info) { return std::string(info.param.name); });

// Deleting a detached bar affects the buttons only if they belong to that bar.
TEST_F(ButtonFixture, AnotherBarFreedLeavesTheButtons)
{
    TGanttBaseBar* shown = DrawnTask(row);
    TGanttBaseBar* elsewhere = DrawnTask(other);
    buttons.CreateButtonsAtBar(shown);
    ASSERT_TRUE(other->DetachBar(elsewhere));
    delete elsewhere;
    EXPECT_TRUE(buttons.Visible());
    EXPECT_EQ(buttons.Buttons().size(), 2u);
}

// Unlike the plain delete above, RemoveBar on the data controller closes the buttons even when
// they belong to a different bar.
TEST_F(ButtonFixture, RemovingAnyBarClosesTheButtonsAtOnce)
{
    TGanttBaseBar* shown = DrawnTask(row);
    TGanttBaseBar* elsewhere = DrawnTask(other);
    buttons.CreateButtonsAtBar(shown);
    ASSERT_TRUE(dc->RemoveBar(elsewhere, false));
    EXPECT_FALSE(buttons.Visible());
    EXPECT_TRUE(buttons.Buttons().empty());
}

// The control goes while it still points at a button and the close delay is pending. There is no
// value to compare: the test passes if the destruction gets through without a crash.
TEST(BarButtonsLifetime, TheControlMayBeFreedWhileButtonsAreShownOrClosing)
{
    auto control = std::make_unique<TVantrel>();
    TGanttRow* row = control->DataController()->AddRow();
    TGanttBaseBar* bar = control->DataController()->AddTaskBar(kMon, kTue, row);
    control->BarButtonManager()->CreateButtonsAtBar(bar);
    control->SetMouseUpEventObject(control->BarButtonManager()->Buttons().front().get());
    control->BarButtonManager()->SlowClose();
    control.reset();
    SUCCEED();
}

} // namespace
