// The self-drawn scroll bar: style objects, layout of its five areas, setters, the mouse state
// machine with its repeat timer, thumb dragging, arrow events and the painted pixels.

#include "control/ganttscrollbar.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>

#include <functional>
#include <stdexcept>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A new bar is 150 x 18: arrow buttons [0,18) and [132,150), the thumb 18 long with 96 pixels
// of free travel between them.
constexpr QPoint kArrowDownPoint(5, 9);
constexpr QPoint kArrowUpPoint(140, 9);
// At position 0 the thumb covers [18, 36), so this point grips it 9 pixels from its left edge.
constexpr QPoint kThumbAtStartPoint(27, 9);
// Lies in the upper track half only while the thumb is left of it. At position 0 that half is [36,
// 132); at position 50 the thumb covers [66, 84) and this point would hit it instead.
constexpr QPoint kTrackUpPoint(80, 9);

const TScrollbarArea kAllAreas[] = {saArrowDown, saArrowUp, saTrackDown, saTrackUp, saScroller};

/// Counts the bar's notify events and remembers their senders.
struct NotifyLog {
    int count = 0;
    // A non-null marker that is never dereferenced. It lets a test tell an event that passed
    // nullptr as its sender from one that did not fire.
    TObject* lastSender = reinterpret_cast<TObject*>(1);
    TNotifyEvent Callback()
    {
        // The callback captures this log by pointer, so the log must stay alive and in place as
        // long as the bar can still fire the event.
        return [this](TObject* sender) {
            ++count;
            lastSender = sender;
        };
    }
};

void Press(TGanttScrollBar& bar, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&bar, button, Qt::NoModifier, p);
}

void Release(TGanttScrollBar& bar, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(&bar, button, Qt::NoModifier, p);
}

/// A mouse move with no button held (QTest moves the real cursor for those, which a widget
/// that is not on screen never sees).
void Hover(TGanttScrollBar& bar, QPoint p)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(p), bar.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the effects can be checked on the next line without
    // running an event loop.
    QCoreApplication::sendEvent(&bar, &move);
}

/// Runs timer ticks until the repeat stops (at most limit ticks); returns the ticks run.
int TickUntilStopped(TGanttScrollBar& bar, int limit = 100)
{
    int ticks = 0;
    // Ticks are called directly, so no real time passes. The limit ends the loop if the repeat
    // fails to stop, and the tick that stops it is counted too.
    while (bar.ScrollTimer()->IsRunning() && ticks < limit) {
        bar.ScrollTimer()->Tick();
        ++ticks;
    }
    return ticks;
}

/// QTest remembers pressed buttons between tests; a test that ends with a button held must not
/// drag in the next one.
template <typename Base = ::testing::Test>
class MouseFixture : public Base {
protected:
    // The base is a template parameter so that plain suites and parameterised ones share the same
    // clean-up.
    void TearDown() override { QTestPrivate::qtestMouseButtons = Qt::NoButton; }
};

TGanttScrollBar& MakeVertical(TGanttScrollBar& bar)
{
    // Length and thickness swap with the kind: 150 is now the height. The horizontal layout
    // numbers therefore hold for the vertical bar, read along y.
    bar.SetKind(sbVertical);
    bar.SetBounds(0, 0, 18, 150);
    return bar;
}

} // namespace

// =============================================================================================
// Style objects

TEST(ScrollBarStyle, ColourAndStyleSettersAnnounceOnlyAChange)
{
    TStateStyleProperty style;
    NotifyLog log;
    style.OnChange = log.Callback();
    style.SetColorHot(clRed);
    style.SetColorHot(clRed);
    // Solid is the initial cold style, so this call is no change either. Of the three calls up to
    // here just the first is announced.
    style.SetStyleCold(bsSolid);
    EXPECT_EQ(log.count, 1) << "equal values are no change";
    EXPECT_EQ(log.lastSender, &style);
    style.SetStyleDown(bsCross);
    style.SetColorDown(clBlue);
    EXPECT_EQ(log.count, 3);
    EXPECT_EQ(style.Color(asHot), clRed);
    EXPECT_EQ(style.Style(asDown), bsCross);
    EXPECT_EQ(style.Style(asCold), bsSolid) << "solid when created";
}

TEST(ScrollBarStyle, PatternSettersCopyTheBitmapAndAlwaysAnnounce)
{
    TStateStyleProperty style;
    NotifyLog log;
    style.OnChange = log.Callback();
    EXPECT_TRUE(style.PatternCold()->Empty()) << "empty when created";
    TBitmap source(4, 4);
    // Unlike the colour and style setters, a pattern setter makes no comparison: handing over the
    // same bitmap twice announces twice.
    style.SetPatternCold(&source);
    style.SetPatternCold(&source);
    EXPECT_EQ(log.count, 2);
    source.SetSize(8, 8);
    EXPECT_EQ(style.PatternCold()->Width(), 4) << "the style keeps its own copy";
    // A null pointer is allowed and empties the pattern, which is announced like any other
    // assignment.
    style.SetPatternCold(nullptr);
    EXPECT_TRUE(style.Pattern(asCold).Empty());
    EXPECT_EQ(log.count, 3);
}

TEST(ScrollBarStyle, BorderAndFillChangesReachTheStyleObject)
{
    TObject owner;
    TStyleProperty style(&owner);
    NotifyLog log;
    style.OnChange = log.Callback();
    // The change is made on a sub-object, but the listener hangs on the enclosing style. It
    // receives the enclosing style as the sender, so it cannot tell from that whether the border
    // or the fill changed.
    style.Border()->SetColorCold(clRed);
    style.Fill()->SetStyleHot(bsClear);
    EXPECT_EQ(log.count, 2);
    EXPECT_EQ(log.lastSender, &style);
    EXPECT_EQ(style.Owner(), &owner);
}

// =============================================================================================
// Creation

TEST(ScrollBar, NewBarDefaults)
{
    TGanttScrollBar bar;
    EXPECT_EQ(bar.width(), 150);
    EXPECT_EQ(bar.height(), 18);
    EXPECT_EQ(bar.Kind(), sbHorizontal);
    EXPECT_EQ(bar.ArrowWidth(), 18);
    EXPECT_EQ(bar.ScrollerWidth(), 18);
    EXPECT_EQ(bar.ArrowStretch(), 35);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 5);
    EXPECT_EQ(bar.ScrollInterval(), 50);
    EXPECT_FALSE(bar.ScrollTimer()->Enabled());
    EXPECT_EQ(bar.GetDownAt(), saNone);
    EXPECT_FALSE(bar.IsScrolling());
    EXPECT_FALSE(bar.IsUpdating());
    EXPECT_TRUE(bar.hasMouseTracking());
    for (TScrollbarArea area : kAllAreas)
        EXPECT_EQ(bar.AreaState(area), asCold) << area;
    // The buffer already matches the bar's size before the bar has been shown or painted.
    EXPECT_EQ(bar.BufferImage().size(), QSize(150, 18));
}

TEST(ScrollBar, NewBarColoursAreTheSystemColours)
{
    TGanttScrollBar bar;
    struct Row {
        const char* name;
        const TStateStyleProperty* style;
        TColor cold, hot, down;
    };
    const Row rows[] = {
        {"arrow border", bar.StyleArrow()->Border(), clWindowText, clWindow, clWindow},
        {"arrow fill", bar.StyleArrow()->Fill(), clWindowText, clWindow, clWindow},
        {"button border", bar.StyleArrowButton()->Border(), clBtnShadow, clBtnShadow, clWindow},
        {"button fill", bar.StyleArrowButton()->Fill(), clBtnFace, clBtnShadow, clWindowText},
        {"track border", bar.StyleTrack()->Border(), clBtnShadow, clBtnShadow, clWindow},
        {"track fill", bar.StyleTrack()->Fill(), clWindow, clBtnShadow, clWindowText},
        {"thumb border", bar.StyleScroller()->Border(), clBtnShadow, clBtnShadow, clWindow},
        {"thumb fill", bar.StyleScroller()->Fill(), clBtnFace, clBtnShadow, clWindowText},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.style->ColorCold(), row.cold) << row.name;
        EXPECT_EQ(row.style->ColorHot(), row.hot) << row.name;
        EXPECT_EQ(row.style->ColorDown(), row.down) << row.name;
    }
}

// =============================================================================================
// Layout of the areas

struct LayoutCase {
    const char* name;
    TScrollBarKind kind;
    int arrowWidth;
    int min, max, position;
    // Applied after the position. Lowering Max leaves the position where it was, which is the way
    // to get a position above Max.
    int lowerMaxTo;   // -1: leave Max as set
    TRect thumb, trackDown, trackUp;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ScrollBarLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ScrollBarLayout, PlacesThumbAndTrackHalves)
{
    const LayoutCase& c = GetParam();
    TGanttScrollBar bar;
    if (c.kind == sbVertical)
        MakeVertical(bar);
    bar.SetArrowWidth(c.arrowWidth);
    // The range has to be in place before the position, because SetPosition ignores values outside
    // Min..Max.
    bar.SetMax(c.max);
    bar.SetMin(c.min);
    bar.SetPosition(c.position);
    if (c.lowerMaxTo >= 0)
        bar.SetMax(c.lowerMaxTo);
    EXPECT_EQ(bar.AreaRect(saScroller), c.thumb);
    EXPECT_EQ(bar.AreaRect(saTrackDown), c.trackDown);
    EXPECT_EQ(bar.AreaRect(saTrackUp), c.trackUp);
}

// Thumb start = arrow width + travel x (position - Min) / (Max - Min), with travel = 150 - 2 x 18
// - 18 = 96. The middle is 18 + 48 = 66. Arrows of 30 leave 150 - 60 - 18 = 72 of travel, so the
// middle is 30 + 36 = 66 again. Position 80 with Max 40 gives 96 x 2 = 192 and a start of 210; the
// upper track half then runs from 228 back to 132. A range of zero puts the thumb at the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarLayout,
    ::testing::Values(
        LayoutCase{"start", sbHorizontal, 18, 0, 100, 0, -1, {18, 0, 36, 18}, {18, 0, 18, 18}, {36, 0, 132, 18}},
        LayoutCase{"middle", sbHorizontal, 18, 0, 100, 50, -1, {66, 0, 84, 18}, {18, 0, 66, 18}, {84, 0, 132, 18}},
        LayoutCase{"end", sbHorizontal, 18, 0, 100, 100, -1, {114, 0, 132, 18}, {18, 0, 114, 18}, {132, 0, 132, 18}},
        // 96 x 1/64 = 1.5 and 96 x 3/64 = 4.5: halves go to the even neighbour.
        LayoutCase{"half_rounds_down_to_even", sbHorizontal, 18, 0, 64, 1, -1, {20, 0, 38, 18}, {18, 0, 20, 18}, {38, 0, 132, 18}},
        LayoutCase{"half_rounds_up_to_even", sbHorizontal, 18, 0, 64, 3, -1, {22, 0, 40, 18}, {18, 0, 22, 18}, {40, 0, 132, 18}},
        LayoutCase{"max_zero_stays_at_start", sbHorizontal, 18, 0, 0, 0, -1, {18, 0, 36, 18}, {18, 0, 18, 18}, {36, 0, 132, 18}},
        // The thumb measures the position within Min..Max, so Min is the track's start.
        LayoutCase{"min_is_the_start", sbHorizontal, 18, 10, 110, 10, -1, {18, 0, 36, 18}, {18, 0, 18, 18}, {36, 0, 132, 18}},
        LayoutCase{"min_range_middle", sbHorizontal, 18, 10, 110, 60, -1, {66, 0, 84, 18}, {18, 0, 66, 18}, {84, 0, 132, 18}},
        LayoutCase{"wide_arrows", sbHorizontal, 30, 0, 100, 50, -1, {66, 0, 84, 18}, {30, 0, 66, 18}, {84, 0, 120, 18}},
        // Max lowered below the position by an owner: the thumb is drawn beyond the track.
        LayoutCase{"position_above_max", sbHorizontal, 18, 0, 100, 80, 40, {210, 0, 228, 18}, {18, 0, 210, 18}, {228, 0, 132, 18}},
        LayoutCase{"vertical_middle", sbVertical, 18, 0, 100, 50, -1, {0, 66, 18, 84}, {0, 18, 18, 66}, {0, 84, 18, 132}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollBar, ArrowButtonsAndTrianglesSitAtTheEnds)
{
    TGanttScrollBar bar;
    EXPECT_EQ(bar.AreaRect(saArrowDown), TRect(0, 0, 18, 18));
    EXPECT_EQ(bar.AreaRect(saArrowUp), TRect(132, 0, 150, 18));
    // Horizontally the tip is the first point: x = 5 with the base at x = 11 points left, and 144
    // with the base at 138 points right.
    EXPECT_EQ(bar.ArrowPoly(0), (TArrowPoly{TPoint(5, 8), TPoint(11, 2), TPoint(11, 14)}));
    EXPECT_EQ(bar.ArrowPoly(1), (TArrowPoly{TPoint(144, 8), TPoint(138, 2), TPoint(138, 14)}));

    MakeVertical(bar);
    EXPECT_EQ(bar.AreaRect(saArrowDown), TRect(0, 0, 18, 18));
    EXPECT_EQ(bar.AreaRect(saArrowUp), TRect(0, 132, 18, 150));
    // Vertically the tip is the last point instead of the first: (8, 5) lies above its base at y =
    // 11. Code that reads a fixed index as the tip must know the kind.
    EXPECT_EQ(bar.ArrowPoly(0), (TArrowPoly{TPoint(2, 11), TPoint(14, 11), TPoint(8, 5)}));
    EXPECT_EQ(bar.ArrowPoly(1), (TArrowPoly{TPoint(2, 138), TPoint(14, 138), TPoint(8, 144)}));
}

TEST(ScrollBar, TrianglesKeepTheirOffsetsWhateverTheArrowWidth)
{
    TGanttScrollBar bar;
    // The up button now starts at 150 - 40 = 110. Its triangle keeps the tip 12 pixels from the
    // button's left edge, 110 + 12 = 122, as it was 132 + 12 = 144 before. The triangles are thus
    // not centred in wider buttons.
    bar.SetArrowWidth(40);
    EXPECT_EQ(bar.AreaRect(saArrowUp), TRect(110, 0, 150, 18));
    EXPECT_EQ(bar.ArrowPoly(0)[0], TPoint(5, 8));
    EXPECT_EQ(bar.ArrowPoly(1)[0], TPoint(122, 8));
}

TEST(ScrollBar, ResizingLaysOutTheAreasAgainAndSizesTheBuffer)
{
    TGanttScrollBar bar;
    bar.SetBounds(10, 20, 300, 17);
    EXPECT_EQ(bar.geometry(), QRect(10, 20, 300, 17));
    EXPECT_EQ(bar.AreaRect(saArrowUp), TRect(282, 0, 300, 17));
    EXPECT_EQ(bar.AreaRect(saTrackUp), TRect(36, 0, 282, 17));
    EXPECT_EQ(bar.BufferImage().size(), QSize(300, 17));
    // Qt holds back the resize event of a hidden widget until it is shown, so the bar must be
    // visible for the resize below to take effect at once.
    bar.show();
    bar.resize(200, 17);
    EXPECT_EQ(bar.AreaRect(saArrowUp), TRect(182, 0, 200, 17)) << "also through Qt's own resize";
    EXPECT_EQ(bar.BufferImage().size(), QSize(200, 17));
}

// =============================================================================================
// Setters

struct SetterCase {
    // act may call several setters in order, and read fetches the one value to compare. This way a
    // case can prepare a range before it tries the setter in question.
    const char* name;
    std::function<void(TGanttScrollBar&)> act;
    std::function<int(const TGanttScrollBar&)> read;
    int expected;
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class ScrollBarSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(ScrollBarSetter, AcceptsLimitsOrIgnores)
{
    const SetterCase& c = GetParam();
    TGanttScrollBar bar;
    c.act(bar);
    EXPECT_EQ(c.read(bar), c.expected);
}

namespace {

// Wraps a plain int getter so that the table can name it as a member pointer. The lambda keeps the
// pointer by value, which lets the case outlive this call.
SetterCase Case(const char* name, std::function<void(TGanttScrollBar&)> act, int (TGanttScrollBar::*getter)() const,
                int expected)
{
    return SetterCase{name, std::move(act), [getter](const TGanttScrollBar& b) { return (b.*getter)(); }, expected};
}

} // namespace

// Sizes are limited, range and step values are ignored when they do not fit. Arrow width stays
// within 2 and half the length, 150 / 2 = 75; the thumb within 2 and 150 - 36 - 1 = 113, which
// leaves one pixel of travel; the stretch within 1 and 100. The large change may equal the small
// one, but a small change equal to the large one is refused. The interval accepts 1 to 9999.
// Changing Min or Max does not move the position, so it can end up outside the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarSetter,
    ::testing::Values(
        Case("arrow_width_0_becomes_2", [](auto& b) { b.SetArrowWidth(0); }, &TGanttScrollBar::ArrowWidth, 2),
        Case("arrow_width_1_becomes_2", [](auto& b) { b.SetArrowWidth(1); }, &TGanttScrollBar::ArrowWidth, 2),
        Case("arrow_width_100_becomes_half_of_150", [](auto& b) { b.SetArrowWidth(100); }, &TGanttScrollBar::ArrowWidth, 75),
        Case("arrow_width_vertical_uses_height", [](auto& b) { MakeVertical(b); b.SetArrowWidth(100); }, &TGanttScrollBar::ArrowWidth, 75),
        Case("arrow_width_25", [](auto& b) { b.SetArrowWidth(25); }, &TGanttScrollBar::ArrowWidth, 25),
        Case("arrow_stretch_0_becomes_1", [](auto& b) { b.SetArrowStretch(0); }, &TGanttScrollBar::ArrowStretch, 1),
        Case("arrow_stretch_negative_becomes_1", [](auto& b) { b.SetArrowStretch(-5); }, &TGanttScrollBar::ArrowStretch, 1),
        Case("arrow_stretch_101_becomes_100", [](auto& b) { b.SetArrowStretch(101); }, &TGanttScrollBar::ArrowStretch, 100),
        Case("arrow_stretch_50", [](auto& b) { b.SetArrowStretch(50); }, &TGanttScrollBar::ArrowStretch, 50),
        Case("thumb_1_becomes_2", [](auto& b) { b.SetScrollerWidth(1); }, &TGanttScrollBar::ScrollerWidth, 2),
        Case("thumb_longer_than_track", [](auto& b) { b.SetScrollerWidth(200); }, &TGanttScrollBar::ScrollerWidth, 150 - 36 - 1),
        Case("thumb_40", [](auto& b) { b.SetScrollerWidth(40); }, &TGanttScrollBar::ScrollerWidth, 40),
        Case("max_negative_ignored", [](auto& b) { b.SetMax(-1); }, &TGanttScrollBar::Max, 100),
        Case("max_below_min_ignored", [](auto& b) { b.SetMin(10); b.SetMax(9); }, &TGanttScrollBar::Max, 100),
        Case("max_equal_to_min", [](auto& b) { b.SetMin(10); b.SetMax(10); }, &TGanttScrollBar::Max, 10),
        Case("max_keeps_the_position", [](auto& b) { b.SetPosition(80); b.SetMax(40); }, &TGanttScrollBar::Position, 80),
        Case("min_negative_ignored", [](auto& b) { b.SetMin(-1); }, &TGanttScrollBar::Min, 0),
        Case("min_above_max_ignored", [](auto& b) { b.SetMin(101); }, &TGanttScrollBar::Min, 0),
        Case("min_equal_to_max", [](auto& b) { b.SetMin(100); }, &TGanttScrollBar::Min, 100),
        Case("min_keeps_the_position", [](auto& b) { b.SetMin(10); }, &TGanttScrollBar::Position, 0),
        Case("large_change_equal_to_small", [](auto& b) { b.SetLargeChange(1); }, &TGanttScrollBar::LargeChange, 1),
        Case("large_change_0_ignored", [](auto& b) { b.SetLargeChange(0); }, &TGanttScrollBar::LargeChange, 5),
        Case("large_change_below_small_ignored", [](auto& b) { b.SetSmallChange(3); b.SetLargeChange(2); }, &TGanttScrollBar::LargeChange, 5),
        Case("small_change_equal_to_large_ignored", [](auto& b) { b.SetSmallChange(5); }, &TGanttScrollBar::SmallChange, 1),
        Case("small_change_0_ignored", [](auto& b) { b.SetSmallChange(0); }, &TGanttScrollBar::SmallChange, 1),
        Case("small_change_4", [](auto& b) { b.SetSmallChange(4); }, &TGanttScrollBar::SmallChange, 4),
        Case("interval_0_ignored", [](auto& b) { b.SetScrollInterval(0); }, &TGanttScrollBar::ScrollInterval, 50),
        Case("interval_10000_ignored", [](auto& b) { b.SetScrollInterval(10000); }, &TGanttScrollBar::ScrollInterval, 50),
        Case("interval_9999", [](auto& b) { b.SetScrollInterval(9999); }, &TGanttScrollBar::ScrollInterval, 9999),
        Case("interval_1", [](auto& b) { b.SetScrollInterval(1); }, &TGanttScrollBar::ScrollInterval, 1),
        Case("position_max", [](auto& b) { b.SetPosition(100); }, &TGanttScrollBar::Position, 100),
        Case("position_above_max_ignored", [](auto& b) { b.SetPosition(101); }, &TGanttScrollBar::Position, 0),
        Case("position_below_min_ignored", [](auto& b) { b.SetPosition(5); b.SetMin(5); b.SetPosition(4); }, &TGanttScrollBar::Position, 5)),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollBar, PositionFiresOnChangeOnlyForANewValueInRange)
{
    TGanttScrollBar bar;
    NotifyLog changes;
    bar.OnChange = changes.Callback();
    bar.SetPosition(101);
    bar.SetPosition(-1);
    // Zero is the current position, so this call is in range and still silent.
    bar.SetPosition(0);
    EXPECT_EQ(changes.count, 0) << "out of range and equal values change nothing";
    bar.SetPosition(100);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.lastSender, &bar);
    // At Max the thumb uses the whole travel: 18 + 96 = 114.
    EXPECT_EQ(bar.AreaRect(saScroller).Left, 114) << "the thumb follows";
}

// =============================================================================================
// Mouse: arrows and track halves with the repeat timer

using ScrollBarMouse = MouseFixture<>;

TEST_F(ScrollBarMouse, AShortClickOnAnArrowDoesNotMove)
{
    TGanttScrollBar bar;
    NotifyLog changes;
    bar.OnChange = changes.Callback();
    // The press marks the area and starts the timer but takes no step. A release before the first
    // tick therefore leaves the position as it was.
    Press(bar, kArrowUpPoint);
    EXPECT_EQ(bar.AreaState(saArrowUp), asDown);
    EXPECT_EQ(bar.GetDownAt(), saArrowUp);
    EXPECT_TRUE(bar.ScrollTimer()->Enabled()) << "the first step waits one interval";
    Release(bar, kArrowUpPoint);
    EXPECT_FALSE(bar.ScrollTimer()->Enabled());
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(changes.count, 0);
    // The mouse is still over the button after the release, so the look falls back to hot and not
    // to cold.
    EXPECT_EQ(bar.AreaState(saArrowUp), asHot);
    EXPECT_EQ(bar.GetDownAt(), saNone);
}

// area is the one that the point hits when the bar stands at position from; the hit depends on the
// thumb, which moves with the position.
struct StepCase {
    const char* name;
    QPoint point;
    TScrollbarArea area;
    int from;
    int afterOneTick;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ScrollBarStep : public MouseFixture<::testing::TestWithParam<StepCase>> {};

TEST_P(ScrollBarStep, EachTickStepsOnce)
{
    const StepCase& c = GetParam();
    TGanttScrollBar bar;
    // The position is set before the press because it decides what the point hits: x = 30 is on
    // the thumb at position 0 but on the lower track half at 50. It is also set before the log is
    // attached, so the log counts just the step.
    bar.SetPosition(c.from);
    NotifyLog changes;
    bar.OnChange = changes.Callback();
    Press(bar, c.point);
    ASSERT_EQ(bar.GetDownAt(), c.area);
    EXPECT_EQ(bar.ScrollArea(), c.area);
    EXPECT_EQ(bar.Position(), c.from) << "no step at the press itself";
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), c.afterOneTick);
    EXPECT_EQ(changes.count, 1);
    Release(bar, c.point);
    // Tick is called by hand although the timer is off, which shows that a late tick after the
    // release does no harm.
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), c.afterOneTick) << "a released bar does not step";
}

// Arrows move by the small change of 1 and the track by the large change of 5. A step is cut at
// the range's end: 3 - 5 becomes 0 and 98 + 5 becomes 100. The points beside the thumb are narrow
// hits: at position 3 the thumb starts at 21, so 19 is still track; at 98 it ends at 130, so 131
// is.
INSTANTIATE_TEST_SUITE_P(
    Areas, ScrollBarStep,
    ::testing::Values(StepCase{"arrow_down_small_step", kArrowDownPoint, saArrowDown, 10, 9},
                      StepCase{"arrow_up_small_step", kArrowUpPoint, saArrowUp, 10, 11},
                      StepCase{"track_down_large_step", QPoint(30, 9), saTrackDown, 50, 45},
                      StepCase{"track_up_large_step", kTrackUpPoint, saTrackUp, 10, 15},
                      StepCase{"track_down_stops_at_min", QPoint(19, 9), saTrackDown, 3, 0},
                      StepCase{"track_up_stops_at_max", QPoint(131, 9), saTrackUp, 98, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBarMouse, HoldingAnArrowRepeatsOnTheRealTimer)
{
    TGanttScrollBar bar;
    Press(bar, kArrowUpPoint);
    // The generous deadline keeps a slow machine from failing the test, and ends the wait if the
    // timer does not fire at all.
    const QDeadlineTimer deadline(5000);
    while (bar.Position() < 2 && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_GE(bar.Position(), 2);
    Release(bar, kArrowUpPoint);
    const int released = bar.Position();
    // 120 ms is more than two intervals of 50 ms, time enough for a repeat that was left running
    // to show itself.
    QTest::qWait(120);
    EXPECT_EQ(bar.Position(), released);
}

TEST_F(ScrollBarMouse, ATrackPressStepsUntilTheThumbReachesTheMouse)
{
    TGanttScrollBar bar;
    NotifyLog changes;
    bar.OnChange = changes.Callback();
    const QPoint point(60, 9);
    Press(bar, point);
    // Positions 5, 10, ... 30 put the thumb at 23, 28, 32, 37, 42 and 47; only [47, 65) covers 60.
    const int ticks = TickUntilStopped(bar);
    EXPECT_EQ(ticks, 7) << "six steps and the tick that finds the thumb under the mouse";
    EXPECT_EQ(bar.Position(), 30);
    EXPECT_EQ(changes.count, 6);
    EXPECT_FALSE(bar.ScrollTimer()->Enabled());
    EXPECT_EQ(bar.AreaState(saScroller), asHot) << "the looks follow the last mouse position";
    EXPECT_EQ(bar.AreaState(saTrackUp), asCold);
}

TEST_F(ScrollBarMouse, LeavingAHeldArrowStopsTheRepeat)
{
    TGanttScrollBar bar;
    bar.SetPosition(10);
    Press(bar, kArrowUpPoint);
    QTest::mouseMove(&bar, kTrackUpPoint);
    EXPECT_EQ(bar.AreaState(saArrowUp), asCold);
    EXPECT_EQ(bar.AreaState(saTrackUp), asHot) << "only the pressed area shows pressed";
    // The mouse is off the held button, so this tick takes no step, and the repeat is off
    // afterwards. The press itself is remembered, which is why moving back starts the repeat again
    // below.
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_FALSE(bar.ScrollTimer()->Enabled());
    QTest::mouseMove(&bar, kArrowUpPoint);
    EXPECT_EQ(bar.AreaState(saArrowUp), asDown) << "coming back presses it again";
    EXPECT_TRUE(bar.ScrollTimer()->Enabled());
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), 11);
}

TEST_F(ScrollBarMouse, AtMaxTheUpArrowFiresOnEveryTickAndMoveWithoutMoving)
{
    TGanttScrollBar bar;
    bar.SetPosition(100);
    NotifyLog up, down, changes;
    bar.OnUpArrowClick = up.Callback();
    bar.OnDownArrowClick = down.Callback();
    bar.OnChange = changes.Callback();
    Press(bar, kArrowUpPoint);
    EXPECT_EQ(up.count, 0) << "the press itself makes no step";
    bar.ScrollTimer()->Tick();
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(up.count, 2);
    EXPECT_EQ(up.lastSender, nullptr) << "the arrow events pass no sender";
    // A move inside the held button also fires the event once the bar stands at Max, so a handler
    // can be called more often than the timer ticks.
    QTest::mouseMove(&bar, kArrowUpPoint + QPoint(1, 0));
    EXPECT_EQ(up.count, 3);
    // The repeat goes on at the end of the range, so the arrow event keeps coming for as long as
    // the button is held.
    EXPECT_TRUE(bar.ScrollTimer()->Enabled());
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(down.count, 0);
}

TEST_F(ScrollBarMouse, TheUpArrowFiresWhenTheStepReachesMax)
{
    TGanttScrollBar bar;
    bar.SetPosition(99);
    NotifyLog up;
    bar.OnUpArrowClick = up.Callback();
    Press(bar, kArrowUpPoint);
    // One tick both moves the bar from 99 to 100 and fires the arrow event; no extra tick at the
    // end is needed.
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(up.count, 1);
}

TEST_F(ScrollBarMouse, AtMinTheDownArrowFires)
{
    TGanttScrollBar bar;
    NotifyLog down;
    bar.OnDownArrowClick = down.Callback();
    Press(bar, kArrowDownPoint);
    // The bar stands at Min already, so the tick cannot move it, and the event is the only sign of
    // the held arrow.
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(down.count, 1);
    EXPECT_EQ(down.lastSender, nullptr);
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ScrollBarMouse, TheDownArrowFiresAtAMinAboveZero)
{
    TGanttScrollBar bar;
    // The position is raised first, since SetMin does not carry it along; this way it equals the
    // new Min and does not fall below it.
    bar.SetPosition(10);
    bar.SetMin(10);
    NotifyLog down;
    bar.OnDownArrowClick = down.Callback();
    Press(bar, kArrowDownPoint);
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_EQ(down.count, 1) << "the small end is Min, not 0";
}

TEST_F(ScrollBarMouse, TrackPressesFireNoArrowEvents)
{
    TGanttScrollBar bar;
    bar.SetPosition(95);
    NotifyLog up;
    bar.OnUpArrowClick = up.Callback();
    // At position 95 the thumb covers [109, 127), so 129 is on the upper track half. One step
    // reaches 100 and the thumb, now [114, 132), lies under the mouse, which ends the repeat.
    Press(bar, QPoint(129, 9));
    ASSERT_EQ(bar.GetDownAt(), saTrackUp);
    TickUntilStopped(bar);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(up.count, 0);
}

// =============================================================================================
// Mouse: thumb drag

struct DragCase {
    // expected is the position over a range that is 100 wide and starts at 0; the test with a
    // higher Min adds its offset.
    const char* name;
    int b;          // mouse coordinate less arrow width and grip offset
    int expected;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ScrollBarDrag : public MouseFixture<::testing::TestWithParam<DragCase>> {};

// The thumb is gripped 9 pixels into it; a = 150 - 2 x 18 - 18 = 96.
TEST_P(ScrollBarDrag, HorizontalThumbFollowsTheMouse)
{
    const DragCase& c = GetParam();
    TGanttScrollBar bar;
    NotifyLog changes;
    bar.OnChange = changes.Callback();
    Press(bar, kThumbAtStartPoint);
    ASSERT_TRUE(bar.IsScrolling());
    EXPECT_EQ(bar.GetDownAt(), saScroller);
    EXPECT_FALSE(bar.ScrollTimer()->Enabled()) << "the thumb needs no repeat";
    // Adding the arrow width and the grip offset turns b into a mouse coordinate, so b is the
    // thumb's distance from the start of its travel.
    QTest::mouseMove(&bar, QPoint(c.b + 18 + 9, 9));
    EXPECT_EQ(bar.Position(), c.expected);
    // A single move causes at most one change event, and none when the thumb ends where it began.
    EXPECT_EQ(changes.count, c.expected == 0 ? 0 : 1);
    EXPECT_EQ(bar.AreaState(saScroller), asDown);
}

TEST_P(ScrollBarDrag, VerticalThumbFollowsTheMouse)
{
    const DragCase& c = GetParam();
    TGanttScrollBar bar;
    MakeVertical(bar);
    // The mirrored counterpart of the horizontal grip: x and y are swapped, and the thumb is again
    // held 9 pixels into its length.
    Press(bar, QPoint(9, 27));
    QTest::mouseMove(&bar, QPoint(9, c.b + 18 + 9));
    EXPECT_EQ(bar.Position(), c.expected);
}

TEST_P(ScrollBarDrag, ThumbOverARangeAboveZeroStartsAtMin)
{
    const DragCase& c = GetParam();
    TGanttScrollBar bar;
    // The range becomes 10..110, still 100 wide, so the expected values of the table hold with 10
    // added. Position and Min are made equal so that the thumb lies at the start of the track,
    // where the press expects it.
    bar.SetMax(110);
    bar.SetPosition(10);
    bar.SetMin(10);
    Press(bar, kThumbAtStartPoint);
    QTest::mouseMove(&bar, QPoint(c.b + 18 + 9, 9));
    EXPECT_EQ(bar.Position(), 10 + c.expected);
}

// Near the ends the position snaps: b up to 1 gives Min and b from a - 1 = 95 gives Max. Plain
// rounding would give 1 for b = 1 (1.04) and 99 for b = 95 (98.96), so the last pixel at either
// end would miss the limit. In between the share is rounded, 94/96 = 97.9 % to 98.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarDrag,
    ::testing::Values(DragCase{"far_before_start", -50, 0}, DragCase{"b_1_is_the_start", 1, 0},
                      DragCase{"b_2_is_the_first_share", 2, 2},     // 2/96 = 2.08 %
                      DragCase{"b_48_is_the_middle", 48, 50},
                      DragCase{"b_a_minus_2_is_still_a_share", 94, 98},   // 97.9 %
                      DragCase{"b_a_minus_1_is_the_end", 95, 100}, DragCase{"far_beyond_end", 500, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollBarMouse, ReleasingTheThumbEndsTheDrag)
{
    TGanttScrollBar bar;
    Press(bar, kThumbAtStartPoint);
    // 75 - 18 - 9 = 48, half of the 96 pixels of travel, hence position 50.
    QTest::mouseMove(&bar, QPoint(75, 9));
    ASSERT_EQ(bar.Position(), 50);
    Release(bar, QPoint(75, 9));
    EXPECT_FALSE(bar.IsScrolling());
    EXPECT_EQ(bar.GetDownAt(), saNone);
    EXPECT_EQ(bar.AreaState(saScroller), asHot);
    // The thumb now covers [66, 84), so this point is off it. Hover sends a move without a button,
    // which must cool the thumb and leave the position alone.
    Hover(bar, QPoint(100, 9));
    EXPECT_EQ(bar.Position(), 50) << "moving without the button does not drag";
    EXPECT_EQ(bar.AreaState(saScroller), asCold);
}

// =============================================================================================
// Mouse: looks, enter and leave, events of the framework

TEST_F(ScrollBarMouse, HoverWarmsTheAreaUnderTheMouseOnly)
{
    TGanttScrollBar bar;
    Hover(bar, kThumbAtStartPoint);
    // All five areas are checked, so a second warm area would be noticed as well as a cold thumb.
    for (TScrollbarArea area : kAllAreas)
        EXPECT_EQ(bar.AreaState(area), area == saScroller ? asHot : asCold) << area;
    Hover(bar, kArrowDownPoint);
    EXPECT_EQ(bar.AreaState(saArrowDown), asHot);
    EXPECT_EQ(bar.AreaState(saScroller), asCold);
}

TEST_F(ScrollBarMouse, ARightPressWarmsButDoesNotPress)
{
    TGanttScrollBar bar;
    Press(bar, kArrowUpPoint, Qt::RightButton);
    // The area under the mouse turns hot with either button, while the pressed area and the timer
    // belong to the left one.
    EXPECT_EQ(bar.AreaState(saArrowUp), asHot);
    EXPECT_EQ(bar.GetDownAt(), saNone);
    EXPECT_FALSE(bar.ScrollTimer()->Enabled());
    Release(bar, kArrowUpPoint, Qt::RightButton);
}

TEST_F(ScrollBarMouse, LeavingCoolsEveryAreaThenTellsTheHost)
{
    TGanttScrollBar bar;
    Hover(bar, kThumbAtStartPoint);
    // Both handlers append to one list, so the final comparison checks their order and not just
    // that they ran.
    std::vector<std::string> order;
    bar.OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        order.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    bar.OnMouseOut = [&](TObject* sender) {
        // Checked inside the handler, because the host must already find the areas cold when it is
        // told. A check after the event could not show that.
        EXPECT_EQ(bar.AreaState(saScroller), asCold);
        EXPECT_EQ(sender, &bar);
        order.push_back("out");
    };
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(order, (std::vector<std::string>{"move -1,-1", "out"}));
    // (-1, -1) stands for a mouse outside the bar, and the move event above reports the same pair
    // to the host.
    EXPECT_EQ(bar.MouseState().Pos, TPoint(-1, -1));
}

TEST_F(ScrollBarMouse, EnteringShowsTheArrowCursorAndTellsTheHost)
{
    TGanttScrollBar bar;
    NotifyLog in;
    bar.OnMouseIn = in.Callback();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&bar, &enter);
    EXPECT_EQ(in.count, 1);
    EXPECT_EQ(in.lastSender, &bar);
    // An untouched widget reports the arrow shape as well. The attribute shows that a cursor was
    // actually set on the bar.
    EXPECT_TRUE(bar.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScrollBarMouse, FrameworkMouseEventsComeFirstWithTheBar)
{
    TGanttScrollBar bar;
    EventRecorder<TObject*, TMouseButton, TShiftState, int, int> downs, ups;
    bar.OnMouseDown = downs.Callback();
    // Wraps the recorder so that the bar's state can be read while the event runs: the pressed
    // area is still set here and is cleared afterwards.
    bar.OnMouseUp = [&](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        EXPECT_EQ(bar.GetDownAt(), saArrowUp) << "the host sees the release before the bar acts";
        ups.Callback()(s, b, sh, x, y);
    };
    Press(bar, kArrowUpPoint);
    Release(bar, kArrowUpPoint);
    ASSERT_EQ(downs.Count(), 1u);
    ASSERT_EQ(ups.Count(), 1u);
    EXPECT_EQ(std::get<0>(downs.Calls()[0]), &bar);
    // The shift state describes the buttons held after the event, so the left button is in it at
    // the press and missing at the release. The released button is passed as its own argument.
    EXPECT_TRUE(std::get<2>(downs.Calls()[0]).Contains(ssLeft));
    EXPECT_EQ(std::get<3>(downs.Calls()[0]), 140);
    EXPECT_EQ(std::get<1>(ups.Calls()[0]), mbLeft);
    EXPECT_FALSE(std::get<2>(ups.Calls()[0]).Contains(ssLeft));
}

TEST_F(ScrollBarMouse, AHostHandlerThatThrowsDoesNotEscapeTheEvent)
{
    TGanttScrollBar bar;
    // Qt does not support exceptions passing through its event delivery, so the bar has to stop a
    // host's exception inside its own handler.
    bar.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw std::runtime_error("host"); };
    EXPECT_NO_THROW(Press(bar, kArrowUpPoint));
    Release(bar, kArrowUpPoint);
}

TEST_F(ScrollBarMouse, HidingAPressedBarStopsTheRepeat)
{
    TGanttScrollBar bar;
    // The bar has to be visible first, because hiding a widget that was not shown sends no hide
    // event, and that event is what ends the press.
    bar.show();
    Press(bar, kArrowUpPoint);
    ASSERT_TRUE(bar.ScrollTimer()->Enabled());
    bar.hide();
    EXPECT_FALSE(bar.ScrollTimer()->Enabled());
    EXPECT_EQ(bar.GetDownAt(), saNone);
    // A tick that arrives after the hide must not step either, although the mouse button was not
    // released.
    bar.ScrollTimer()->Tick();
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ScrollBarMouse, ContextMenuRequestGoesToTheHost)
{
    TGanttScrollBar bar;
    EventRecorder<TObject*, TPoint, bool&> popups;
    bar.OnContextPopup = [&](TObject* sender, TPoint pos, bool& handled) {
        handled = true;
        popups.Callback()(sender, pos, handled);
    };
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 6), QPoint(140, 106));
    QCoreApplication::sendEvent(&bar, &event);
    ASSERT_EQ(popups.Count(), 1u);
    // The host gets the position relative to the bar, (40, 6), and not the global one, (140, 106).
    EXPECT_EQ(std::get<1>(popups.Calls()[0]), TPoint(40, 6));
}

// =============================================================================================
// Painting

using ScrollBarPaint = MouseFixture<>;

namespace {

// System colours are symbolic values. They have to be resolved to real RGB before they can be
// compared with pixels; plain colours such as clRed are passed as they are.
TColor Sys(TColor c) { return ColorToRGB(c); }

} // namespace

TEST_F(ScrollBarPaint, ColdBarShowsButtonsTrackAndThumb)
{
    TGanttScrollBar bar;
    // Painting goes into the bar's own buffer, so the pixels can be read without showing the
    // widget.
    bar.Paint();
    const QImage& img = bar.BufferImage();
    SaveImageOnFailure guard(img, QStringLiteral("scrollbar_cold"));
    // Arrow buttons: face fill, shadow frame, a solid window-text triangle.
    EXPECT_TRUE(PixelIs(img, 0, 0, Sys(clBtnShadow)));
    EXPECT_TRUE(PixelIs(img, 17, 9, Sys(clBtnShadow)));
    EXPECT_TRUE(PixelIs(img, 2, 9, Sys(clBtnFace)));
    // The rectangle lies wholly inside the triangle (5,8) (11,2) (11,14): at x = 8 the triangle
    // spans y = 5 to 11. This avoids the slanted edges, whose pixels depend on rasterising.
    EXPECT_TRUE(AreaIs(img, TRect(8, 6, 10, 11), Sys(clWindowText)));
    EXPECT_TRUE(AreaIs(img, TRect(139, 6, 141, 11), Sys(clWindowText)));
    // x = 147 is to the right of the tip at 144, so the button's fill shows here and not the
    // arrow.
    EXPECT_TRUE(PixelIs(img, 147, 3, Sys(clBtnFace)));
    EXPECT_TRUE(PixelIs(img, 149, 17, Sys(clBtnShadow)));
    // Thumb at the start, then the track.
    EXPECT_TRUE(AreaIs(img, TRect(19, 1, 35, 17), Sys(clBtnFace)));
    EXPECT_TRUE(PixelIs(img, 18, 9, Sys(clBtnShadow)));
    EXPECT_TRUE(PixelIs(img, 35, 9, Sys(clBtnShadow)));
    EXPECT_TRUE(AreaIs(img, TRect(37, 1, 131, 17), Sys(clWindow)));
    EXPECT_TRUE(AreaIs(img, TRect(36, 0, 132, 1), Sys(clBtnShadow)));
    EXPECT_TRUE(AreaIs(img, TRect(36, 17, 132, 18), Sys(clBtnShadow)));
}

TEST_F(ScrollBarPaint, HotAndPressedLooks)
{
    TGanttScrollBar bar;
    bar.Paint();
    Hover(bar, kThumbAtStartPoint);
    // Hot border and hot fill have the same colour, so the whole thumb, frame included, is one
    // even area. No Paint call is needed after the mouse move.
    EXPECT_TRUE(AreaIs(bar.BufferImage(), TRect(18, 0, 36, 18), Sys(clBtnShadow))) << "hot thumb, painted at once";

    Press(bar, kArrowUpPoint);
    // A reference to the buffer, not a copy, so it must not be used after the bar is gone.
    const QImage& img = bar.BufferImage();
    SaveImageOnFailure guard(img, QStringLiteral("scrollbar_pressed_arrow"));
    EXPECT_TRUE(AreaIs(img, TRect(19, 1, 35, 17), Sys(clBtnFace))) << "the thumb cooled down";
    EXPECT_TRUE(PixelIs(img, 147, 3, Sys(clWindowText))) << "pressed button fill";
    EXPECT_TRUE(PixelIs(img, 132, 0, Sys(clWindow))) << "pressed button frame";
    EXPECT_TRUE(AreaIs(img, TRect(139, 6, 141, 11), Sys(clWindow))) << "pressed triangle";
    Release(bar, kArrowUpPoint);
}

TEST_F(ScrollBarPaint, VerticalBarPointsItsArrowsUpAndDown)
{
    TGanttScrollBar bar;
    MakeVertical(bar);
    bar.SetPosition(50);
    bar.Paint();
    const QImage& img = bar.BufferImage();
    SaveImageOnFailure guard(img, QStringLiteral("scrollbar_vertical"));
    ASSERT_EQ(img.size(), QSize(18, 150));
    // The bounds cover whatever differs from the face colour, and their right and bottom are
    // exclusive: x = 2 to 14 and y = 5 to 11 give (2, 5, 15, 12). The search area leaves out the
    // outermost pixels, because the button's frame would count as ink too.
    EXPECT_EQ(InkBounds(img, Sys(clBtnFace), TRect(1, 1, 17, 17)), TRect(2, 5, 15, 12)) << "triangle (2,11) (14,11) (8,5)";
    EXPECT_EQ(InkBounds(img, Sys(clBtnFace), TRect(1, 133, 17, 149)), TRect(2, 138, 15, 145));
    EXPECT_TRUE(PixelIs(img, 8, 9, Sys(clWindowText)));
    EXPECT_TRUE(PixelIs(img, 8, 141, Sys(clWindowText)));
    // Position 50 puts the thumb at 18 + 48 = 66; the frame takes the first and the last pixel,
    // which leaves 67 to 82 for the fill.
    EXPECT_TRUE(AreaIs(img, TRect(1, 67, 17, 83), Sys(clBtnFace))) << "thumb at 66..84";
    EXPECT_TRUE(AreaIs(img, TRect(1, 19, 17, 65), Sys(clWindow)));
    EXPECT_TRUE(AreaIs(img, TRect(1, 85, 17, 131), Sys(clWindow)));
}

TEST_F(ScrollBarPaint, APatternReplacesColourAndAClearBorderDrawsNoFrame)
{
    TGanttScrollBar bar;
    TBitmap checker(2, 2);
    // Red sits where x + y is even and blue where it is odd, which is the rule the pixel loop
    // below uses.
    checker.Canvas().SetPixel(0, 0, clRed);
    checker.Canvas().SetPixel(1, 1, clRed);
    checker.Canvas().SetPixel(1, 0, clBlue);
    checker.Canvas().SetPixel(0, 1, clBlue);
    bar.StyleTrack()->Fill()->SetPatternCold(&checker);
    bar.StyleTrack()->Border()->SetStyleCold(bsClear);
    bar.Paint();
    const QImage& img = bar.BufferImage();
    SaveImageOnFailure guard(img, QStringLiteral("scrollbar_pattern"));
    for (int x = 40; x < 44; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_TRUE(PixelIs(img, x, y, (x + y) % 2 == 0 ? clRed : clBlue)) << "tiled from the origin, edge too";
    // The rows y = 0 and y = 17 are included, where a visible border would leave its frame in the
    // shadow colour.
    EXPECT_EQ(CountPixels(img, Sys(clBtnShadow), TRect(37, 0, 131, 18)), 0);
}

TEST_F(ScrollBarPaint, HatchedFillKeepsWhatWasBelow)
{
    TGanttScrollBar bar;
    // This first paint puts the solid thumb into the buffer. The hatch is then drawn over it
    // without erasing, so the face colour found between the red lines comes from here.
    bar.Paint();
    bar.StyleScroller()->Fill()->SetStyleCold(bsVertical);
    bar.StyleScroller()->Fill()->SetColorCold(clRed);
    const QImage& img = bar.BufferImage();
    SaveImageOnFailure guard(img, QStringLiteral("scrollbar_hatch"));
    EXPECT_GT(CountPixels(img, clRed, TRect(19, 1, 35, 17)), 0);
    EXPECT_GT(CountPixels(img, Sys(clBtnFace), TRect(19, 1, 35, 17)), 0) << "the gaps stay transparent";
}

TEST_F(ScrollBarPaint, StyleChangesRepaintUnlessSuspended)
{
    TGanttScrollBar bar;
    bar.Paint();
    // The style announces the change and the bar repaints at once, with no Paint call in between.
    bar.StyleTrack()->Fill()->SetColorCold(clRed);
    EXPECT_TRUE(PixelIs(bar.BufferImage(), 80, 9, clRed));
    bar.BeginUpdate();
    bar.StyleTrack()->Fill()->SetColorCold(clBlue);
    EXPECT_TRUE(PixelIs(bar.BufferImage(), 80, 9, clRed));
    // A change made while suspended is stored but stays invisible. Whoever suspends the bar has to
    // call Paint after EndUpdate to bring the buffer up to date.
    bar.EndUpdate();
    EXPECT_TRUE(PixelIs(bar.BufferImage(), 80, 9, clRed)) << "EndUpdate does not repaint";
    bar.Paint();
    EXPECT_TRUE(PixelIs(bar.BufferImage(), 80, 9, clBlue));
}

TEST_F(ScrollBarPaint, PositionPaintsTheThumbEvenWhileSuspendedButRangeChangesWait)
{
    TGanttScrollBar bar;
    bar.Paint();
    bar.BeginUpdate();
    // Suspension is counted, so two calls need two EndUpdate calls before the setters paint again.
    bar.BeginUpdate();
    // The position is the exception: it repaints even while suspended, erasing the old thumb as
    // well as drawing the new one.
    bar.SetPosition(50);
    EXPECT_TRUE(AreaIs(bar.BufferImage(), TRect(67, 1, 83, 17), Sys(clBtnFace)));
    EXPECT_TRUE(AreaIs(bar.BufferImage(), TRect(19, 1, 65, 17), Sys(clWindow))) << "the old thumb is gone";
    bar.SetMax(200);
    // 96 x 50 / 200 = 24, so the thumb starts at 18 + 24 = 42. Until the next paint the area
    // rectangles and the buffer disagree.
    EXPECT_EQ(bar.AreaRect(saScroller).Left, 42) << "laid out at once";
    EXPECT_TRUE(AreaIs(bar.BufferImage(), TRect(67, 1, 83, 17), Sys(clBtnFace))) << "but not painted";
    bar.EndUpdate();
    bar.SetScrollerWidth(30);
    EXPECT_TRUE(AreaIs(bar.BufferImage(), TRect(67, 1, 83, 17), Sys(clBtnFace))) << "still one level suspended";
    bar.EndUpdate();
    // One call too many. A counter that went below zero would upset the pairing of later
    // BeginUpdate and EndUpdate calls.
    bar.EndUpdate();
    EXPECT_FALSE(bar.IsUpdating()) << "an unmatched EndUpdate leaves the counter at 0";
    // This repaint also shows the changes held back so far. Travel is now 150 - 40 - 30 = 80, so
    // the thumb starts at 20 + 80 x 50 / 200 = 40 and ends at 70.
    bar.SetArrowWidth(20);
    EXPECT_TRUE(AreaIs(bar.BufferImage(), TRect(bar.AreaRect(saScroller).Left + 1, 1, bar.AreaRect(saScroller).Right - 1, 17),
                       Sys(clBtnFace)))
        << "setters repaint again";
}

TEST_F(ScrollBarPaint, TheWidgetShowsTheBuffer)
{
    TGanttScrollBar bar;
    bar.SetPosition(30);
    // At position 30 the thumb covers [47, 65), so this point is on the upper track half and turns
    // it hot. The comparison thus includes more than the default looks.
    Hover(bar, kTrackUpPoint);
    // The grabbed image is converted because QImage treats images of different formats as unequal,
    // even when their pixels look the same.
    const QImage shown = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveImageOnFailure guard(shown, QStringLiteral("scrollbar_widget"));
    const QImage& buffer = bar.BufferImage();
    ASSERT_EQ(shown.size(), buffer.size());
    EXPECT_TRUE(shown == buffer);
    EXPECT_TRUE(PixelIs(shown, 80, 9, Sys(clBtnShadow))) << "the hot track half";
}
