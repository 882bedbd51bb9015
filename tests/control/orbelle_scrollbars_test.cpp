// The control's paint road and its five scroll bars: the back buffer and its copy to the screen,
// the re-entry guard, the layout and ranges of the bars, their handlers (rows, table columns, the
// time axis, the PERT canvas), the arrow-end range extension, the colours and the mouse wheel.
// The bars are driven with mouse events where a user would drive them.

#include "control/ganttcolumntitleeditor.h"
#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttbasebars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "platform/bitmap.h"
#include "platform/clock.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

#include <climits>
#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

/// An indicator column of a fixed width, which the row numbers do not fit any more.
void SetIndicatorWidth(TVantrel& control, int width)
{
    // Automatic sizing goes off first. Left on, it could work the width out again from the row
    // numbers and undo the fixed value.
    control.IndicatorColumn()->SetAutoWidth(false);
    control.IndicatorColumn()->SetWidth(width);
}

// The integer midpoint, rounded toward zero: edges 0 and 17 give 8. The result is in the
// rectangle's own coordinate system, so an area of a bar gives a point local to that bar, which is
// what QTest's mouse functions expect.
QPoint Centre(const TRect& r)
{
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

/// Presses an area of a bar, lets the repeat timer step once and releases.
void ClickWithOneStep(TGanttScrollBar* bar, TScrollbarArea area)
{
    // The point is worked out once, before the press. A step can move the thumb and with it the
    // track areas, so asking again for the release could give another place.
    const QPoint p = Centre(bar->AreaRect(area));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, p);
    // The tick is fired by hand, so no test waits for real time. Callers rely on press, one tick
    // and release adding up to exactly one step: an arrow click on the vertical bar moves it by
    // one position, not two.
    bar->ScrollTimer()->Tick();
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, p);
}

// Sends a wheel turn with a vertical angle delta only. 120 is one notch; a negative delta moves
// towards later rows or further down the canvas, a positive one moves back.
void Wheel(TVantrel& control, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent event(QPointF(100, 100), control.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    // Delivery is synchronous, so the control has handled the turn when this returns and the
    // caller can check the result at once. The event stays owned by this function.
    QCoreApplication::sendEvent(&control, &event);
}

// A chart on a fixed day (Wednesday 1 January 2014), with the time axis starting there.
struct ScrollChart : ::testing::Test {
    // Declaration order matters. The clock exists before the control is built and outlives it, and
    // the two pointers below are read from the control, so they have to follow it. The fixed day
    // is what makes the date and range figures in the tests constant.
    TFixedClock clock{EncodeDate(2014, 1, 1)};
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TVantrelView* view = control.VantrelView();

    // The first paint ranges the bars, as showing the control would.
    void SetUp() override { control.Paint(); }

    void AddRows(int count)
    {
        // Nothing paints between the brackets, so the bars get their ranges from the complete list
        // when the last bracket closes, not again after each added row.
        control.BeginUpdate();
        for (int i = 0; i < count; ++i)
            dc->AddRow();
        control.EndUpdate();
    }
    /// Rows r0, r1 (collapsed, with the folded children r1a and r1b), r2, r3 ...: a visible-row
    /// list with two rows that do not show.
    void AddRowsWithAFoldedGroup(int rowsAfter)
    {
        // List indexes are r0 = 0, r1 = 1, r1a = 2, r1b = 3, r2 = 4. From the third displayable
        // row on, a scroll position is therefore two less than its list index: position 2 is index
        // 4, position 13 is index 15.
        control.BeginUpdate();
        dc->AddRow();
        TGanttRow* group = dc->AddRow();
        group->AddChild();
        group->AddChild();
        for (int i = 0; i < rowsAfter; ++i)
            dc->AddRow();
        // The group is folded after its children exist and still inside the bracket, so the paint
        // that follows sees the two rows as hidden from the start.
        group->Collapse();
        control.EndUpdate();
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Paint road

TEST_F(ScrollChart, APaintRendersTheBackBufferAtOnceInTheControlsColour)
{
    control.resize(500, 300);
    control.SetColor(TColor(0x00CC8844));
    // Read after the size and the colour are set, so that a paint caused by either of them is not
    // counted.
    const auto paints = control.PaintCount();
    control.Paint();
    EXPECT_EQ(control.PaintCount(), paints + 1);
    const QImage& image = control.BackBitmap()->Image();
    SaveImageOnFailure keep(image, QStringLiteral("paintroad_backbuffer"));
    ASSERT_EQ(image.size(), QSize(500, 300)) << "the back buffer takes the control's size";
    // The tree below its (empty) header, away from the no-data text, in the control's colour.
    EXPECT_TRUE(AreaIs(image, TRect(0, 200, 300, 300), TColor(0x00CC8844)));
    // Compares addresses: the canvas handed out has to be the one belonging to the back bitmap,
    // not a copy of it.
    EXPECT_EQ(control.GetBackBitmapCanvas(), &control.BackBitmap()->Canvas());
}

TEST_F(ScrollChart, TheScreenShowsACopyOfTheBackBufferWithTheBarsOverIt)
{
    control.resize(500, 300);
    control.SetColor(TColor(0x00CC8844));
    control.show();
    // grab() below needs no visible window, but showing the control first lets the window system's
    // own resize and paint events pass before the counter is read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.Paint();
    const auto paints = control.PaintCount();
    // grab() renders the widget and its child bars through Qt's paint events. The counter is read
    // just before it, so a back buffer rendered again from such an event would show up as a
    // difference.
    const QImage screen = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    SaveImageOnFailure keep(screen, QStringLiteral("paintroad_screen"));
    EXPECT_EQ(control.PaintCount(), paints) << "a window-system paint only copies";
    EXPECT_TRUE(PixelIs(screen, 150, 250, TColor(0x00CC8844)));
    // The Gantt bar's track at its lower edge, drawn by the bar itself.
    const TRect gantt = TRect::FromQRect(control.GanttScrollBar()->geometry());
    EXPECT_TRUE(PixelIs(screen, gantt.Left + 60, gantt.Top + 8, TColor(0xEEEEEE)));
}

TEST_F(ScrollChart, UpdatesInsideAPaintPaintOnceMoreAfterIt)
{
    // Scrolled to the end, then rows go: the paint moves the bar back into its range, whose
    // handler reports the scroll, and the host asks for a new paint from there.
    control.resize(450, 100);
    // At a height of 100 the rows have 100 - 17 - 40 = 43 pixels, enough for one row of 24. Nine
    // of the ten rows have to scroll away, so position 9 is the end of the range.
    AddRows(10);
    control.VerticalScrollBar()->SetPosition(9);
    int nested = 0;
    control.OnGanttVerticalScroll = [&](TObject*, int) {
        ++nested;
        control.Update();
    };
    // The control is not shown, so this does not paint by itself and the bar still stands at 9. At
    // the new height 300 - 17 - 40 = 243 pixels hold all ten rows (240), so the range shrinks to 0
    // in the Paint call below.
    control.resize(450, 300);
    const auto paints = control.PaintCount();
    control.Paint();
    EXPECT_EQ(nested, 1);
    // The first pass corrects the bar, whose handler calls Update while that pass is still
    // running. The request is remembered and served afterwards. In the second pass the bar is
    // already in range, so the handler does not run again and the loop ends after two.
    EXPECT_EQ(control.PaintCount(), paints + 2) << "the nested request runs as a second pass, not inside the first";
    EXPECT_EQ(control.VerticalScrollBar()->Position(), control.VerticalScrollBar()->Max());
}

TEST_F(ScrollChart, APaintSettlesTheSummaryBars)
{
    TGanttRow* group = dc->AddRow();
    TGanttRow* child = group->AddChild();
    TGanttBaseBar* bar = dc->AddTaskBar(EncodeDate(2014, 1, 6), EncodeDate(2014, 1, 10), child);
    // Adding the bar does not have to create the summary at once; this paint is the point by which
    // it has to exist. The pointer is asserted because the lines below dereference it.
    control.Paint();
    ASSERT_NE(group->SummaryBar(), nullptr) << "the paint rolls the child's bar up into a new summary bar";
    control.BeginUpdate();
    // The child's end moves by ten days, but the summary is derived in a paint and so keeps the
    // old end until EndUpdate lets one run.
    bar->SetEndDate(EncodeDate(2014, 1, 20));
    EXPECT_DOUBLE_EQ(group->SummaryBar()->EndDate(), EncodeDate(2014, 1, 10)) << "nothing paints inside the bracket";
    control.EndUpdate();
    EXPECT_DOUBLE_EQ(group->SummaryBar()->EndDate(), EncodeDate(2014, 1, 20));
}

TEST_F(ScrollChart, ResizingRepaintsAndReports)
{
    int resized = 0;
    control.OnResize = [&](TObject* sender) {
        EXPECT_EQ(sender, &control);
        ++resized;
    };
    // Qt delivers a resize event at once only to a visible widget; for a hidden one it waits until
    // the widget is shown. The control therefore has to be on screen for the checks right after
    // resize.
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // Showing the window can send resize events of its own, so the count starts over here.
    resized = 0;
    const auto paints = control.PaintCount();
    control.resize(520, 310);
    EXPECT_EQ(resized, 1);
    EXPECT_GT(control.PaintCount(), paints);
    EXPECT_EQ(control.BackBitmap()->Image().size(), QSize(520, 310));
}

TEST_F(ScrollChart, NothingPaintsWhileBlockedAndTheBufferStays)
{
    control.Paint();
    const auto paints = control.PaintCount();
    // BlockUpdate returns the state before the call and EndBlockUpdate takes it back, so a block
    // that was already in force is restored rather than lifted.
    const bool previous = control.BlockUpdate();
    control.SetHeaderHeight(60);
    control.Paint();
    EXPECT_EQ(control.PaintCount(), paints);
    control.EndBlockUpdate(previous);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// One bar in one graph type, for a control of 600 by 300 with a tree 200 wide. The bounds use a
// TRect as a plain container: its Right and Bottom hold a width and a height.
struct LayoutCase {
    const char* name;
    TGraphType graph;
    const char* bar;
    TRect bounds; // left, top, width, height
    bool visible;
};

class ControlBarLayout : public ScrollChart, public ::testing::WithParamInterface<LayoutCase> {};

// Looks the bar up by its Qt object name and returns null if there is no such child, which is why
// the caller asserts the pointer before using it.
TGanttScrollBar* BarNamed(TVantrel& control, const char* name)
{
    return control.findChild<TGanttScrollBar*>(QLatin1String(name));
}

} // namespace

TEST_P(ControlBarLayout, BarsLieAlongTheClientEdges)
{
    const LayoutCase& c = GetParam();
    control.resize(600, 300);
    control.SetTreeWidth(200);
    control.SetGraphType(c.graph);
    TGanttScrollBar* bar = BarNamed(control, c.bar);
    ASSERT_NE(bar, nullptr);
    // Turns width and height into edges: {210, 283, 372, 17} becomes left 210, top 283, right 582,
    // bottom 300. TRect's right and bottom lie one past the last pixel, unlike those of QRect.
    EXPECT_EQ(TRect::FromQRect(bar->geometry()), TRect(c.bounds.Left, c.bounds.Top, c.bounds.Left + c.bounds.Right,
                                                      c.bounds.Top + c.bounds.Bottom));
    // isHidden() reflects the bar's own hide state. isVisible() would be false for each bar here,
    // because the parent control is never shown.
    EXPECT_EQ(!bar->isHidden(), c.visible);
    EXPECT_EQ(bar->isEnabled(), c.visible);
}

// Each of the four bars appears once per graph type, and the hidden ones keep their geometry. The
// sums: 283 = 300 - 17, 583 = 600 - 17 and 372 = 600 - 200 - 28, which ends one pixel short of the
// right-hand bar. In a PERT chart the row bar moves to the tree's right edge, 200 - 17 = 183.
INSTANTIATE_TEST_SUITE_P(
    Bars, ControlBarLayout,
    ::testing::Values(LayoutCase{"GanttTimeBar", gtGantt, "GanttScrollBar", TRect(210, 283, 372, 17), true},
                      LayoutCase{"GanttVertical", gtGantt, "VerticalScrollBar", TRect(583, 0, 17, 283), true},
                      LayoutCase{"GanttPertHorzHidden", gtGantt, "PertHorzScrollBar", TRect(210, 283, 372, 17), false},
                      LayoutCase{"GanttPertVertHidden", gtGantt, "PertVertScrollBar", TRect(583, 0, 17, 283), false},
                      LayoutCase{"PertTimeBarHidden", gtPert, "GanttScrollBar", TRect(210, 283, 372, 17), false},
                      LayoutCase{"PertVerticalBesideTheTree", gtPert, "VerticalScrollBar", TRect(183, 0, 17, 283), true},
                      LayoutCase{"PertHorz", gtPert, "PertHorzScrollBar", TRect(210, 283, 372, 17), true},
                      LayoutCase{"PertVert", gtPert, "PertVertScrollBar", TRect(583, 0, 17, 283), true}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollChart, TheTreeBarSpansTheTreeAndTheChartBarsKeepAMinimumWidth)
{
    control.resize(60, 100);
    control.SetTreeWidth(30);
    EXPECT_EQ(TRect::FromQRect(control.TreeScrollBar()->geometry()), TRect(0, 83, 30, 100));
    EXPECT_EQ(control.GanttScrollBar()->width(), 20) << "60 - 30 - 28 is below 20";
}

TEST_F(ScrollChart, BarsAreNamedChildrenInTheirOrderWithTheirSteps)
{
    const QStringList expected{QStringLiteral("TreeScrollBar"), QStringLiteral("GanttScrollBar"), QStringLiteral("VerticalScrollBar"),
                               QStringLiteral("PertHorzScrollBar"), QStringLiteral("PertVertScrollBar")};
    QStringList names;
    // children() lists child objects in the order they were added, unless raise() or lower() moved
    // them, so this fixes the stacking order too. The cast skips children that are not scroll
    // bars.
    for (QObject* child : control.children()) {
        if (qobject_cast<TGanttScrollBar*>(child))
            names << child->objectName();
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(control.TreeScrollBar()->LargeChange(), 1);
    EXPECT_EQ(control.VerticalScrollBar()->LargeChange(), 1);
    EXPECT_EQ(control.VerticalScrollBar()->Kind(), sbVertical);
    EXPECT_EQ(control.PertHorzScrollBar()->LargeChange(), 50);
    EXPECT_EQ(control.PertHorzScrollBar()->SmallChange(), 10);
    EXPECT_EQ(control.PertVertScrollBar()->SmallChange(), 10);
    EXPECT_EQ(control.GanttScrollBar()->StyleScroller()->Fill()->ColorDown(), TColor(0x6767BC));
    // The expected colour is read from a newly built bar instead of being written out, so a change
    // of the bar's default does not break this check.
    EXPECT_EQ(control.PertVertScrollBar()->StyleScroller()->Fill()->ColorDown(), TGanttScrollBar().StyleScroller()->Fill()->ColorDown())
        << "the PERT vertical bar keeps the bar's own pressed colours";
    EXPECT_EQ(control.TreeScrollBar()->StyleArrow()->Border()->ColorCold(), TColor(0x9E9E9E));
}

// ---------------------------------------------------------------------------------------------
// Ranges

namespace {

// A set of columns for a tree of 300 pixels, with the bar range and the first scrolled column that
// should come out of it.
struct TreeRangeCase {
    const char* name;
    std::vector<int> widths; // a negative width is a hidden column of that width
    int fixed;               // -1: no fixed column
    int expectedMax;
    int leftAtMax; // the first scrolled column at the last position
};

class TreeRange : public ScrollChart, public ::testing::WithParamInterface<TreeRangeCase> {};

} // namespace

TEST_P(TreeRange, CountsTheColumnsThatScrollAwayBeforeTheRestFits)
{
    const TreeRangeCase& c = GetParam();
    control.resize(600, 300);
    control.SetTreeWidth(300);
    SetIndicatorWidth(control, 100);
    control.BeginUpdate();
    for (int w : c.widths) {
        TGanttColumn* column = dc->AddColumn();
        // The sign carries only the visibility; the width itself is the absolute value. Hidden
        // columns thus get a real width, which proves that the range skips them because they are
        // hidden and not because they are narrow.
        column->SetWidth(std::abs(w));
        column->SetVisible(w >= 0);
    }
    // The column can be fetched only after the loop has added it; -1 leaves all columns free to
    // scroll.
    if (c.fixed >= 0)
        control.GetGanttColumn(c.fixed)->SetFixedTillHere(true);
    control.EndUpdate();
    EXPECT_EQ(control.TreeScrollBar()->Max(), c.expectedMax);
    EXPECT_EQ(!control.TreeScrollBar()->isHidden(), c.expectedMax > 0);
    if (c.expectedMax > 0) {
        // The thumb gets the tree's width divided by the number of positions, but at least 20
        // pixels: a maximum of 1 gives 300 / 2 = 150, a maximum of 2 gives 100.
        EXPECT_EQ(control.TreeScrollBar()->ScrollerWidth(), std::max(300 / (c.expectedMax + 1), 20));
        // The last position shows the start column, not one beyond it.
        control.TreeScrollBar()->SetPosition(c.expectedMax);
        EXPECT_EQ(control.LeftColumnIndex(), c.leftAtMax);
    }
}

// 200 pixels are left for columns. Five of 50 need 250, so one has to go. With column 0 fixed, 150
// remain for the other four, again one too many; the start then moves from 1 to 2, or from 2 to 3
// if column 1 is hidden. Columns of 300 never fit, so the last one becomes the start after two
// steps.
INSTANTIATE_TEST_SUITE_P(
    Columns, TreeRange,
    // The indicator takes 100 of the 300 pixels.
    ::testing::Values(TreeRangeCase{"AllFit", {50, 50, 50, 50}, -1, 0, 0},
                      TreeRangeCase{"OneTooMany", {50, 50, 50, 50, 50}, -1, 1, 1},
                      TreeRangeCase{"HiddenColumnsTakeNoRoom", {50, 50, -50, 50, 50}, -1, 0, 0},
                      TreeRangeCase{"FixedColumnAlwaysShows", {50, 50, 50, 50, 50}, 0, 1, 2},
                      TreeRangeCase{"FixedColumnWithHiddenOnes", {50, -50, 50, 50, 50, 50}, 0, 1, 3},
                      TreeRangeCase{"NoStartFitsTheLastColumnIsTheStart", {300, 300, 300}, -1, 2, 2},
                      TreeRangeCase{"NoColumns", {}, -1, 0, 0}),
    [](const ::testing::TestParamInfo<TreeRangeCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollChart, ColumnsScrolledAwayComeBackWhenTheTreeWidens)
{
    control.resize(600, 300);
    control.SetTreeWidth(300);
    SetIndicatorWidth(control, 100);
    for (int i = 0; i < 6; ++i)
        dc->AddColumn()->SetWidth(50);
    // Six columns of 50 need 300 of the 200 pixels beside the indicator, so 2 is the last
    // position.
    control.TreeScrollBar()->SetPosition(2);
    ASSERT_EQ(control.LeftColumnIndex(), 2);
    // Now 400 pixels are free and all six columns fit. The range drops to 0, and the left column
    // has to return with it.
    control.SetTreeWidth(500);
    EXPECT_TRUE(control.TreeScrollBar()->isHidden());
    EXPECT_EQ(control.LeftColumnIndex(), 0) << "no bar is left to scroll them back";
}

TEST_F(ScrollChart, TheVerticalRangeCountsDisplayableRowsFromTheEnd)
{
    // Room below the header: 278 - 17 - 40 = 221 pixels, nine rows of 24.
    AddRowsWithAFoldedGroup(20);
    // Displayable: r0, r1 and 20 more: 22 rows; the last nine fit, so 13 have to scroll away.
    EXPECT_EQ(control.VerticalScrollBar()->Max(), 13);
    // 261 is the length of the bar, 278 - 17, and 14 the number of positions. 261 / 14 is 18, so
    // the minimum of 20 decides here.
    EXPECT_EQ(control.VerticalScrollBar()->ScrollerWidth(), std::max(261 / 14, 20));
    view->SetShowTimeScaleUnder(true);
    // The band leaves 221 - 40 = 181 pixels, and seven rows of 24 take 168 of them. The maximum
    // rises from 13 to 15 without a change to the rows.
    EXPECT_EQ(control.VerticalScrollBar()->Max(), 22 - 7) << "the bottom band takes a header's height: seven rows fit";
}

TEST_F(ScrollChart, AllRowsFittingLeaveTheThumbFillingTheTrack)
{
    AddRows(3);
    EXPECT_EQ(control.VerticalScrollBar()->Max(), 0);
    const TGanttScrollBar* bar = control.VerticalScrollBar();
    // The full track is the bar's length less its two arrows and one more pixel. The row bar stays
    // in place with a range of 0, unlike the tree bar, which hides.
    EXPECT_EQ(bar->ScrollerWidth(), bar->height() - 2 * bar->ArrowWidth() - 1);
}

namespace {

// Positions count from 0, so the last unit of a year of 365 days is 364 in days and 365 * 24 - 1 =
// 8759 in hours.
struct GanttRangeCase {
    const char* name;
    TVantrelTimeMode mode;
    int units; // the position of the unit that holds the end of the default range, 2014
};

class GanttRange : public ScrollChart, public ::testing::WithParamInterface<GanttRangeCase> {};

} // namespace

TEST_P(GanttRange, UnitsOfTheRangeLessThoseOnScreen)
{
    const GanttRangeCase& c = GetParam();
    view->SetTimeMode(c.mode);
    // Whole cells across the chart, by integer division, less one. Subtracting this count leaves
    // the last unit of the range in view at the last position.
    const int onScreen = control.TableWidth() / view->GanttCellWidth() - 1;
    // The lower limit of 1 matters for the coarse modes: a year has position 0, and any
    // subtraction would make the range negative.
    EXPECT_EQ(control.GanttScrollBar()->Max(), std::max(c.units - onScreen, 1));
    EXPECT_GE(control.GanttScrollBar()->Max(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, GanttRange,
                         ::testing::Values(GanttRangeCase{"Hour", tmHour, 8759}, GanttRangeCase{"Day", tmDay, 364},
                                           GanttRangeCase{"Week", tmWeek, 52}, GanttRangeCase{"MonthCountsEleven", tmMonth, 11},
                                           GanttRangeCase{"QuarterCountsThree", tmQuarter, 3}, GanttRangeCase{"Year", tmYear, 0}),
                         [](const ::testing::TestParamInfo<GanttRangeCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollChart, TheGanttRangeFollowsTheCellWidthAndANewStartInsideIt)
{
    view->SetGanttCellWidth(1);
    // With cells one pixel wide the number on screen is the table's width less one, so few or no
    // positions are left and the limit of 1 may apply.
    EXPECT_EQ(control.GanttScrollBar()->Max(), std::max(364 - (control.TableWidth() - 1), 1));
    view->SetGanttCellWidth(20);
    const int max = control.GanttScrollBar()->Max();
    // The new start lies inside the scroll range, so only the position changes: 11 January is ten
    // days after the range start. The range and the cell width stay, and the maximum with them.
    view->SetStartDate(EncodeDate(2014, 1, 11));
    EXPECT_EQ(control.GanttScrollBar()->Position(), 10) << "the bar follows the start date";
    EXPECT_EQ(control.GanttScrollBar()->Max(), max);
}

TEST_F(ScrollChart, ANewStartDateMovesTheThumbWithoutAScrollEvent)
{
    EventRecorder<TObject*, int> scrolled;
    control.OnGanttHorizontalScroll = scrolled.Callback();
    // Cleared here so that only the changes below could set it again. Moving the bar to follow a
    // date set in code must not count as the user changing the view.
    control.ViewModified = false;
    view->SetStartDate(EncodeDate(2014, 2, 1));
    EXPECT_EQ(control.GanttScrollBar()->Position(), 31);
    // Week mode moves the start on to a Monday, and the bar's position is then counted in weeks
    // from the range start: 33 / 7 = 4.71, which rounds to 5.
    view->SetTimeMode(tmWeek);
    EXPECT_EQ(control.GanttScrollBar()->Position(), 5) << "3 February, the next Monday: 33 days, 4.7 weeks rounded";
    EXPECT_EQ(scrolled.Count(), 0u);
    EXPECT_FALSE(control.ViewModified);
}

TEST_F(ScrollChart, TheEndDateCountsTheVerticalBarOnlyWhileItShows)
{
    control.resize(600, 300);
    view->SetStartDate(EncodeDate(2014, 3, 3));
    const TDateTime withBar = view->EndDate();
    EXPECT_DOUBLE_EQ(withBar, view->GetDateAbs(600 - 17));
    // The bar is hidden directly, with no paint requested, so the end date has to be worked out
    // from the bar's present state when it is asked for.
    control.VerticalScrollBar()->hide();
    EXPECT_DOUBLE_EQ(view->EndDate(), view->GetDateAbs(600));
    EXPECT_GT(view->EndDate(), withBar);
}

TEST_F(ScrollChart, ThePertRangesAreTheCanvasBeyondTheVisiblePart)
{
    control.SetGraphType(gtPert);
    // The control has its default size here, 450 by 278 with a tree of 300. What the tree, the
    // splitter and the bar leave over is the visible part; the ranges are in pixels of canvas.
    const int visibleX = 450 - 300 - control.Splitter()->Width() - 17;
    const int visibleY = 278 - control.GetHeaderHeight() - 17;
    EXPECT_EQ(control.PertHorzScrollBar()->Max(), 2000 - visibleX);
    EXPECT_EQ(control.PertVertScrollBar()->Max(), 1000 - visibleY);
    control.PertChartView()->SetMaxHeight(10);
    // The range is brought up to date by a paint, so one is requested before the new maximum is
    // read.
    control.Update();
    EXPECT_EQ(control.PertVertScrollBar()->Max(), 0) << "a canvas smaller than the view does not scroll";
}

// ---------------------------------------------------------------------------------------------
// Handlers: rows, columns, the time axis and the PERT canvas

TEST_F(ScrollChart, TheVerticalBarScrollsDisplayableRowsAndReports)
{
    AddRowsWithAFoldedGroup(20);
    EventRecorder<TObject*, int> scrolled;
    EventRecorder<TObject*, QString> viewModified;
    control.OnGanttVerticalScroll = scrolled.Callback();
    control.OnViewModified = viewModified.Callback();
    control.VerticalScrollBar()->SetPosition(2);
    EXPECT_EQ(control.TopRowIndex(), 4) << "position 2 is the third displayable row, after the two folded ones";
    ASSERT_EQ(scrolled.Count(), 1u);
    // The sender is the bar itself, and the number is its position (2), not the list index of the
    // top row (4).
    EXPECT_EQ(std::get<0>(scrolled.Calls()[0]), control.VerticalScrollBar());
    EXPECT_EQ(std::get<1>(scrolled.Calls()[0]), 2);
    ASSERT_EQ(viewModified.Count(), 1u);
    // The host receives this text as it stands, so its wording is part of the behaviour under
    // test.
    EXPECT_EQ(std::get<1>(viewModified.Calls()[0]), QStringLiteral("Gantt vertikal scrollen"));
    EXPECT_TRUE(control.ViewModified);
}

TEST_F(ScrollChart, TheVerticalBarsArrowStepsOneRowAtATime)
{
    AddRowsWithAFoldedGroup(20);
    TGanttScrollBar* bar = control.VerticalScrollBar();
    // "Up" means towards higher positions: saArrowUp moves on to later rows and saArrowDown goes
    // back. The horizontal bars use the same names for right and left.
    ClickWithOneStep(bar, saArrowUp);
    EXPECT_EQ(control.TopRowIndex(), 1);
    ClickWithOneStep(bar, saArrowUp);
    EXPECT_EQ(control.TopRowIndex(), 4) << "over the folded rows";
    ClickWithOneStep(bar, saArrowDown);
    EXPECT_EQ(control.TopRowIndex(), 1);
}

TEST_F(ScrollChart, DraggingTheVerticalThumbToTheEndShowsTheLastPage)
{
    AddRowsWithAFoldedGroup(20);
    TGanttScrollBar* bar = control.VerticalScrollBar();
    const QPoint thumb = Centre(bar->AreaRect(saScroller));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb);
    // The target is the bar's last pixel, beyond where the thumb's centre can go, so the drag also
    // shows that the position stops at the maximum.
    QTest::mouseMove(bar, QPoint(thumb.x(), bar->height() - 1));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(thumb.x(), bar->height() - 1));
    EXPECT_EQ(bar->Position(), bar->Max());
    EXPECT_EQ(control.TopRowIndex(), 15) << "the 14th displayable row is list index 15";
}

TEST_F(ScrollChart, APositionPastTheDisplayableRowsNeverLeavesTheList)
{
    control.resize(450, 50); // the header alone fills the client area
    AddRows(3);
    TGanttScrollBar* bar = control.VerticalScrollBar();
    // The room is 50 - 17 - 40, less than nothing, so no starting row fits and the count runs
    // through all three rows. Position 3 is then valid for the bar but has no row, and the handler
    // has to fall back to the last one.
    ASSERT_EQ(bar->Max(), 3) << "not even the last row fits: every row is a position, and one more";
    bar->SetPosition(3);
    EXPECT_EQ(control.TopRowIndex(), 2);
    bar->SetPosition(bar->Max() + 1);
    EXPECT_EQ(control.TopRowIndex(), 2) << "ignored by the bar";
    dc->Clear();
    // The range is widened by hand after the rows are gone. Otherwise the bar itself would refuse
    // position 4 and the handler would never meet an empty list.
    bar->SetMax(5);
    bar->SetPosition(4);
    EXPECT_EQ(control.TopRowIndex(), 0) << "no rows: the top row is 0";
}

TEST_F(ScrollChart, WhilePrintingTheVerticalBarOnlyRepaints)
{
    AddRows(20);
    control.SetPrinting(true);
    // The bar accepts the position, but its handler must leave the top row and the modified flag
    // alone while printing is on. Both are checked after printing has been switched off again.
    control.VerticalScrollBar()->SetPosition(3);
    control.SetPrinting(false);
    EXPECT_EQ(control.TopRowIndex(), 0);
    EXPECT_FALSE(control.ViewModified);
}

TEST_F(ScrollChart, TheTreeBarScrollsTheColumnsAfterTheFixedOne)
{
    control.resize(600, 300);
    SetIndicatorWidth(control, 100);
    for (int i = 0; i < 8; ++i)
        dc->AddColumn()->SetWidth(50);
    control.GetGanttColumn(0)->SetFixedTillHere(true);
    control.GetGanttColumn(2)->SetVisible(false);
    EventRecorder<TObject*, int> scrolled;
    control.OnTreeScroll = scrolled.Callback();
    ClickWithOneStep(control.TreeScrollBar(), saArrowUp);
    // Column 0 is fixed and column 2 hidden, so the positions run over columns 1, 3, 4 and so on:
    // position 0 is column 1 and position 1 is column 3.
    EXPECT_EQ(control.LeftColumnIndex(), 3) << "position 1: the second visible column after the fixed one";
    ASSERT_EQ(scrolled.Count(), 1u);
    EXPECT_EQ(std::get<1>(scrolled.Calls()[0]), 1);
    EXPECT_TRUE(control.ViewModified);
}

namespace {

struct GanttDateCase {
    const char* name;
    TVantrelTimeMode mode;
    int position;
    TDateTime expected;
};

class GanttPositions : public ScrollChart, public ::testing::WithParamInterface<GanttDateCase> {};

} // namespace

TEST_P(GanttPositions, MapToUnitStartsFromTheRangeStart)
{
    const GanttDateCase& c = GetParam();
    view->SetSmoothScrolling(false);
    view->SetTimeMode(c.mode);
    // The default range ends with 2014, which gives the quarter mode a maximum of 3 at most, and
    // the bar ignores positions past its maximum. The later end lets every case reach the handler.
    view->SetScrollRangeEnd(EncodeDate(2030, 1, 1));
    EventRecorder<TObject*, int> scrolled;
    control.OnGanttHorizontalScroll = scrolled.Callback();
    control.GanttScrollBar()->SetPosition(c.position);
    EXPECT_DOUBLE_EQ(view->StartDate(), c.expected);
    // Setting the position the bar already has reports nothing, so a case at 0 expects no call;
    // any other expects exactly one.
    ASSERT_EQ(scrolled.Count(), c.position == 0 ? 0u : 1u);
    if (c.position != 0)
        EXPECT_EQ(std::get<1>(scrolled.Calls()[0]), c.position);
}

// Two weeks after Wednesday 1 January is the 15th, and the Monday of that week is the 13th. Months
// and quarters step by calendar, not by a fixed number of days: three quarters are nine months,
// and the fourth carries into the next year.
INSTANTIATE_TEST_SUITE_P(
    Modes, GanttPositions,
    ::testing::Values(GanttDateCase{"Hour", tmHour, 5, EncodeDateTime(2014, 1, 1, 5, 0, 0, 0)},
                      GanttDateCase{"Day", tmDay, 3, EncodeDate(2014, 1, 4)},
                      GanttDateCase{"WeekStartsOnMonday", tmWeek, 2, EncodeDate(2014, 1, 13)},
                      GanttDateCase{"MonthTwo", tmMonth, 2, EncodeDate(2014, 3, 1)},
                      GanttDateCase{"QuarterThree", tmQuarter, 3, EncodeDate(2014, 10, 1)},
                      GanttDateCase{"QuarterFourIsTheNextJanuary", tmQuarter, 4, EncodeDate(2015, 1, 1)},
                      GanttDateCase{"Year", tmYear, 1, EncodeDate(2015, 1, 1)}),
    [](const ::testing::TestParamInfo<GanttDateCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollChart, SmoothScrollingDrawsEightFramesOnlyForTheFirstChangeAfterARelease)
{
    ASSERT_TRUE(control.UseSmoothScroll()) << "the first change after construction is animated";
    EventRecorder<TObject*, QString> viewModified;
    control.OnViewModified = viewModified.Callback();
    auto paints = control.PaintCount();
    control.GanttScrollBar()->SetPosition(3);
    EXPECT_EQ(control.PaintCount(), paints + 9) << "eight frames and the final paint";
    EXPECT_EQ(control.SmoothScrollOffset(), 0);
    EXPECT_FALSE(control.UseSmoothScroll());
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 1, 4));
    EXPECT_EQ(viewModified.Count(), 1u);

    paints = control.PaintCount();
    // The first animated change used up the flag, so this one takes a single paint although smooth
    // scrolling is still switched on.
    control.GanttScrollBar()->SetPosition(1);
    EXPECT_EQ(control.PaintCount(), paints + 1) << "not animated until the next release on the bar";
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 1, 2));

    const QPoint track = Centre(control.GanttScrollBar()->AreaRect(saTrackUp));
    // It is the mouse release on the bar that sets the flag again. The paint counter is read
    // afresh afterwards, so paints caused by the click do not count.
    QTest::mouseClick(control.GanttScrollBar(), Qt::LeftButton, Qt::NoModifier, track);
    EXPECT_TRUE(control.UseSmoothScroll());
    paints = control.PaintCount();
    control.GanttScrollBar()->SetPosition(0);
    EXPECT_EQ(control.PaintCount(), paints + 9) << "backwards too";
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 1, 1));
}

TEST_F(ScrollChart, WithoutSmoothScrollingTheStartChangesInOneStep)
{
    view->SetSmoothScrolling(false);
    // The same click as in the animated case, but with the option off the release must not set the
    // flag.
    QTest::mouseClick(control.GanttScrollBar(), Qt::LeftButton, Qt::NoModifier,
                      Centre(control.GanttScrollBar()->AreaRect(saTrackUp)));
    EXPECT_FALSE(control.UseSmoothScroll());
    const auto paints = control.PaintCount();
    control.GanttScrollBar()->SetPosition(7);
    EXPECT_EQ(control.PaintCount(), paints + 1);
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 1, 8));
}

TEST_F(ScrollChart, SmoothScrollOffsetsAreRoundedHalfToEven)
{
    // A tie goes to the even neighbour, so 2.5 gives 2 where ordinary rounding would give 3. The
    // second value is 140 / 9 = 15.56, no tie, and goes to 16.
    control.SetSmoothScrollValue(2.5);
    EXPECT_EQ(control.SmoothScrollOffset(), 2);
    control.SetSmoothScrollValue(20.0 / 9 * 7);
    EXPECT_EQ(control.SmoothScrollOffset(), 16);
}

TEST_F(ScrollChart, TheLeftArrowAtTheStartExtendsTheRangeByOneUnit)
{
    view->SetSmoothScrolling(false);
    TGanttScrollBar* bar = control.GanttScrollBar();
    const int max = bar->Max();
    // The bar already stands at 0, so the step cannot move it. The range start goes back one day
    // instead and the chart follows. The position stays 0 because the new day is now the first
    // unit, while the maximum grows by one.
    ClickWithOneStep(bar, saArrowDown);
    EXPECT_DOUBLE_EQ(view->ScrollRangeStart(), EncodeDate(2013, 12, 31));
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2013, 12, 31));
    EXPECT_EQ(bar->Max(), max + 1);
    EXPECT_EQ(bar->Position(), 0);
    // Extending the range must not leave the control blocked, or later changes would no longer
    // paint.
    EXPECT_FALSE(control.IsUpdateBlocked());
}

TEST_F(ScrollChart, TheRightArrowAtTheEndExtendsTheRangeByOneUnit)
{
    view->SetSmoothScrolling(false);
    TGanttScrollBar* bar = control.GanttScrollBar();
    const int max = bar->Max();
    const TDateTime end = view->ScrollRangeEnd();
    // Moved to the end before the recorder is attached, so that only the arrow step is counted.
    bar->SetPosition(max);
    EventRecorder<TObject*, int> scrolled;
    control.OnGanttHorizontalScroll = scrolled.Callback();
    ClickWithOneStep(bar, saArrowUp);
    EXPECT_DOUBLE_EQ(view->ScrollRangeEnd(), view->GetNextTime(end));
    EXPECT_EQ(bar->Max(), max + 1);
    EXPECT_EQ(bar->Position(), max + 1);
    // Dates count in days, so in day mode a position is added directly to the range start.
    EXPECT_DOUBLE_EQ(view->StartDate(), EncodeDate(2014, 1, 1) + max + 1);
    ASSERT_EQ(scrolled.Count(), 1u) << "one report, from the control, not one for the quiet move";
    EXPECT_EQ(std::get<0>(scrolled.Calls()[0]), static_cast<TObject*>(&control));
    EXPECT_EQ(std::get<1>(scrolled.Calls()[0]), max + 1) << "the position read is the Gantt bar's";
}

TEST_F(ScrollChart, AFixedRangeIsNotExtendedByTheArrows)
{
    view->SetSmoothScrolling(false);
    view->SetUseFixScrollRange(true);
    TGanttScrollBar* bar = control.GanttScrollBar();
    const TDateTime start = view->ScrollRangeStart();
    const TDateTime end = view->ScrollRangeEnd();
    // The left arrow is tried at position 0 and the right one at the maximum, the two places where
    // a range that is not fixed would grow.
    ClickWithOneStep(bar, saArrowDown);
    bar->SetPosition(bar->Max());
    ClickWithOneStep(bar, saArrowUp);
    EXPECT_DOUBLE_EQ(view->ScrollRangeStart(), start);
    EXPECT_DOUBLE_EQ(view->ScrollRangeEnd(), end);
}

TEST_F(ScrollChart, ThePertBarsMoveTheCanvasAndReport)
{
    control.SetGraphType(gtPert);
    EventRecorder<TObject*, int> horizontal;
    EventRecorder<TObject*, int> vertical;
    control.OnPertHorizontalScroll = horizontal.Callback();
    control.OnPertVerticalScroll = vertical.Callback();
    // The arrow moves by the small step of 10 pixels, the track click below by the large step of
    // 50.
    ClickWithOneStep(control.PertHorzScrollBar(), saArrowUp);
    EXPECT_EQ(control.LeftPertPos(), 10);
    ClickWithOneStep(control.PertVertScrollBar(), saTrackUp);
    EXPECT_EQ(control.TopPertPos(), 50);
    ASSERT_EQ(horizontal.Count(), 1u);
    ASSERT_EQ(vertical.Count(), 1u);
    EXPECT_EQ(std::get<1>(vertical.Calls()[0]), 50);
    // The other direction: the offset is set in code and the bar has to follow. The report counts
    // are checked above, before this move.
    control.SetTopPertPos(120);
    EXPECT_EQ(control.PertVertScrollBar()->Position(), 120) << "the next paint puts the bar on the canvas offset";
}

TEST_F(ScrollChart, HoldingAPertArrowAtTheEndGrowsTheCanvas)
{
    control.SetGraphType(gtPert);
    TPertChartView* pert = control.PertChartView();
    TGanttScrollBar* vertical = control.PertVertScrollBar();
    vertical->SetPosition(vertical->Max());
    const int max = vertical->Max();
    ClickWithOneStep(vertical, saArrowUp);
    EXPECT_EQ(pert->MaxHeight(), 1200);
    // The canvas grew by 200 pixels from 1000 and the visible part stayed the same, so the bar's
    // maximum grows by the same 200.
    EXPECT_EQ(vertical->Max(), max + 200);

    TGanttScrollBar* horizontal = control.PertHorzScrollBar();
    ClickWithOneStep(horizontal, saArrowUp);
    EXPECT_EQ(pert->MaxWidth(), 2000) << "not at the end: a plain step";
    pert->SetAutoExpand(false);
    // The bar is put at its end first, so that the switched-off expansion is the only thing left
    // to keep the canvas at 2000.
    horizontal->SetPosition(horizontal->Max());
    ClickWithOneStep(horizontal, saArrowUp);
    EXPECT_EQ(pert->MaxWidth(), 2000) << "the canvas grows only while it expands by itself";
}

TEST_F(ScrollChart, ThePertCanvasGrowsWithoutWrappingRound)
{
    TPertChartView* pert = control.PertChartView();
    // Only 100 pixels are left below the largest int, and 50 for the height. A plain addition of
    // 200 would overflow a signed int, which is undefined in C++, so the size has to stop at
    // INT_MAX.
    pert->SetMaxWidth(INT_MAX - 100);
    pert->SetMaxHeight(INT_MAX - 50);
    control.PertRange_HorzExpand(200);
    control.PertRange_VertExpand(200);
    EXPECT_EQ(pert->MaxWidth(), INT_MAX);
    EXPECT_EQ(pert->MaxHeight(), INT_MAX);
}

// ---------------------------------------------------------------------------------------------
// Colours and the wheel

TEST_F(ScrollChart, TheViewOptionsHotColoursGoToEveryBar)
{
    control.OptionsView()->SetColorHot(TColor(0x00112233));
    control.OptionsView()->SetColorHotDarker(TColor(0x00445566));
    for (TGanttScrollBar* bar : {control.TreeScrollBar(), control.GanttScrollBar(), control.VerticalScrollBar(),
                                 control.PertHorzScrollBar(), control.PertVertScrollBar()}) {
        EXPECT_EQ(bar->StyleScroller()->Fill()->ColorHot(), TColor(0x00112233)) << bar->objectName().toStdString();
        EXPECT_EQ(bar->StyleScroller()->Fill()->ColorDown(), TColor(0x00445566)) << bar->objectName().toStdString();
        EXPECT_EQ(bar->StyleTrack()->Fill()->ColorDown(), TColor(0x00445566)) << bar->objectName().toStdString();
        // Each bar must have closed its update bracket after taking the colours, or it would go on
        // holding back its own repaints.
        EXPECT_FALSE(bar->IsUpdating());
    }
    // A pressed thumb shows the darker colour.
    AddRows(30);
    TGanttScrollBar* bar = control.VerticalScrollBar();
    const QPoint thumb = Centre(bar->AreaRect(saScroller));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb);
    // Checked while the button is still down, since the pressed colour belongs to that state. The
    // bar's own buffer is read, so no window has to be shown.
    EXPECT_TRUE(PixelIs(bar->BufferImage(), thumb.x(), thumb.y(), TColor(0x00445566)));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, thumb);
}

TEST_F(ScrollChart, TheWheelScrollsRowsInAGanttChart)
{
    AddRows(30);
    Wheel(control, -120);
    EXPECT_EQ(control.TopRowIndex(), 1);
    Wheel(control, -240);
    EXPECT_EQ(control.TopRowIndex(), 3) << "one row per notch";
    Wheel(control, 120);
    EXPECT_EQ(control.TopRowIndex(), 2);
    // The rest of a notch is kept between events: -60 and -60 add up to one notch of -120 and move
    // one row, while the first alone moves nothing.
    Wheel(control, -60);
    EXPECT_EQ(control.TopRowIndex(), 2) << "half a notch waits for the other half";
    Wheel(control, -60);
    EXPECT_EQ(control.TopRowIndex(), 3);
}

TEST_F(ScrollChart, TheWheelMovesThePertCanvasUnlessShiftIsHeld)
{
    AddRows(30);
    control.SetGraphType(gtPert);
    Wheel(control, -120);
    EXPECT_EQ(control.TopPertPos(), 25);
    EXPECT_EQ(control.TopRowIndex(), 0);
    Wheel(control, -120, Qt::ShiftModifier);
    EXPECT_EQ(control.TopRowIndex(), 1) << "with Shift the rows move";
    EXPECT_EQ(control.TopPertPos(), 25);
    // Only 5 pixels are left, less than the 25 of a notch. The move is cut to the maximum instead
    // of being refused, as SetPosition does with a value out of range.
    control.PertVertScrollBar()->SetPosition(control.PertVertScrollBar()->Max() - 5);
    Wheel(control, -120);
    EXPECT_EQ(control.TopPertPos(), control.PertVertScrollBar()->Max()) << "the last notch reaches the end";
}

TEST_F(ScrollChart, AHostWheelHandlerReplacesTheControlsScrolling)
{
    AddRows(30);
    int ups = 0;
    // Setting handled to true is what suppresses the control's own scrolling; being called is not
    // enough.
    control.OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& handled) {
        ++ups;
        handled = true;
    };
    // No row is folded here, so the position and the top row index are the same number.
    control.VerticalScrollBar()->SetPosition(5);
    Wheel(control, 120);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(control.TopRowIndex(), 5);
    Wheel(control, -120);
    EXPECT_EQ(control.TopRowIndex(), 6) << "downwards the control still scrolls";
    // The general handler covers both directions, so the downward turn that still scrolled a
    // moment ago is now stopped as well.
    control.OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
    Wheel(control, -120);
    EXPECT_EQ(control.TopRowIndex(), 6) << "a handled OnMouseWheel stops both";
}

TEST_F(ScrollChart, SetTopRowIndexIsLimitedToTheScrollRange)
{
    AddRowsWithAFoldedGroup(20);
    // The argument is a list index, not a bar position, so the limit is 15 and not the bar's
    // maximum of 13. Negative values end at 0.
    control.SetTopRowIndex(100);
    EXPECT_EQ(control.TopRowIndex(), control.VerticalScrollMaxRowIndex());
    EXPECT_EQ(control.VerticalScrollMaxRowIndex(), 15) << "the 14th displayable row";
    control.SetTopRowIndex(-3);
    EXPECT_EQ(control.TopRowIndex(), 0);
}

// ---------------------------------------------------------------------------------------------
// The column title editor over a scrolling table

namespace {

/// A shown control with a caption being edited over the first column's header.
struct TitleOverScrolledTable : ::testing::Test {
    QWidget host;
    // The host owns the control as its Qt parent and deletes it, so there is no delete here. The
    // host has to be declared first, because its address is used in this initialiser.
    TVantrel* control = new TVantrel(&host);
    TGanttColumn* column = nullptr;

    TitleOverScrolledTable()
    {
        host.resize(800, 600);
        control->setGeometry(0, 0, 600, 400);
        // Four columns of 100 cannot fit into 200 pixels, which gives the tree bar the range that
        // the scrolling test needs.
        control->SetTreeWidth(200);
        control->BeginUpdate();
        for (int i = 0; i < 4; ++i)
            control->DataController()->AddColumn()->SetWidth(100);
        control->EndUpdate();
        column = control->GetGanttColumn(0);
        column->SetCaption(QStringLiteral("Vorgang"));
        column->FDrawedRect = TRect(30, 0, 130, 40);
        host.show();
        QApplication::setActiveWindow(&host);
        // A line edit takes keyboard focus only in an active window, so this waits for activation.
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
    }
    // Runs pending deleteLater() requests for any object now. The destructor body comes before the
    // members are destroyed, so the host and the control still exist at this point.
    ~TitleOverScrolledTable() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(TitleOverScrolledTable, TheDataControllerOpensTheEditorOnTheColumn)
{
    control->DataController()->EditCaptionTitle(column);
    ASSERT_TRUE(control->ColumnTitleEditor()->Active());
    EXPECT_EQ(control->ColumnTitleEditor()->Edit()->text(), QStringLiteral("Vorgang"));
}

TEST_F(TitleOverScrolledTable, ScrollingTheTableClosesTheEditorKeepingItsText)
{
    control->DataController()->EditCaptionTitle(column);
    ASSERT_TRUE(control->ColumnTitleEditor()->Active());
    // The new text is only in the line edit so far. The column keeps its old caption until the
    // editor closes.
    control->ColumnTitleEditor()->Edit()->setText(QStringLiteral("Aufgabe"));
    ASSERT_GT(control->TreeScrollBar()->Max(), 0);
    // The scroll moves the header away from under the editor, so the editor has to close, and it
    // does so by taking the text over rather than dropping it. The scroll itself still goes
    // through, as the left column shows.
    control->TreeScrollBar()->SetPosition(1);
    EXPECT_FALSE(control->ColumnTitleEditor()->Active());
    EXPECT_EQ(column->Caption(), QStringLiteral("Aufgabe"));
    EXPECT_EQ(control->LeftColumnIndex(), 1);
}
