// The data controller's drag operations on op bars, driven headless: an operation is started as
// the control starts one (copies of every bar and connection, the selected copies active), then
// each call stands for one mouse move.

#include "control/ganttbarinfopanel.h"
#include "control/ganttsplitter.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendars.h"
#include "foundation/ganttresources.h"
#include "model/ganttbarconnections.h"
#include "model/ganttimagebars.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// One day is 240 pixels on the time axis, so an hour is 10.
constexpr int kDayWidth = 240;
// Rows are stacked from y 40 in steps of 20, so row covers 40 to 59, other 60 to 79 and third 80
// to 99. A y of 35 (kRowTop - 5) therefore lies above the first row.
constexpr int kRowTop = 40;
constexpr int kRowHeight = 20;

// Fixture of the bar tests. It adds a third row to the two of BarChart and fixes the time axis, so
// that a test can turn dates into mouse positions and back without painting anything.
struct DragChart : BarChart {
    TGanttRow* third = nullptr;

    void SetUp() override
    {
        BarChart::SetUp();
        third = dc->AddRow();
        control.resize(1600, 800);
        control.VantrelView()->SetTimeMode(tmDay);
        control.VantrelView()->SetGanttCellWidth(kDayWidth);
        // The axis begins two weeks before kMon, which puts kMon 14 * 240 = 3360 pixels right of
        // its left edge and leaves room for drags to the left.
        control.VantrelView()->SetStartDate(kMon - 14);
        // The press date. The drag methods are given a mouse x, and the distance from this date is
        // what moves a bar, so XMovedBy measures from here too.
        control.SetInitDragStartDate(kMon);
    }

    void TearDown() override
    {
        // Runs after each test of this fixture, including those where a move was refused, so a
        // half-finished change to the copies fails the test even if its own checks miss it.
        for (const TGanttRow* r : control.AbsoluteRows()) {
            QString problem;
            EXPECT_TRUE(r->CheckOpBarConsistency(&problem)) << problem.toStdString();
        }
    }

    // The control x of a date.
    int XOf(TDateTime ADate) const
    {
        // The axis starts right of the tree and the splitter. One pixel is 6 minutes, so 1.4 days
        // become exactly 336 pixels and 1.5 hours exactly 15; other distances are rounded to the
        // nearest pixel.
        const int left = control.GetTreeWidth() + control.Splitter()->Width();
        return left + static_cast<int>(std::lround((ADate - control.VantrelView()->StartDate()) * kDayWidth));
    }
    // The control x of the press date moved by some days.
    int XMovedBy(double ADays) const { return XOf(control.InitDragStartDate() + ADays); }

    // What a paint records: the visible rows one below the other.
    void LayOutRows()
    {
        // Call this after the last row is added: a row without a rectangle can't be found by its
        // y. The rectangles of tree and table share top and bottom.
        int top = kRowTop;
        for (TGanttRow* r : control.VisibleRows()) {
            r->FDrawed = true;
            r->FDrawedRectTree = TRect(0, top, 300, top + kRowHeight);
            r->FDrawedRectTable = TRect(310, top, 1500, top + kRowHeight);
            top += kRowHeight;
        }
    }
    // A y inside the row, counted from its top edge. The rectangle must have been set by
    // LayOutRows first.
    static int RowY(const TGanttRow* ARow, int AOffset = 5) { return ARow->FDrawedRectTree.Top + AOffset; }

    // The start of a move or resize as the control makes it: every row copies its bars, the
    // connections are copied, the selected copies move, the ends of every link may follow.
    void StartOperation()
    {
        // The order matters: the copies must exist before the links can look up their ends.
        // Selection is read here, so a test has to select its bars before calling this.
        for (TGanttRow* r : control.AbsoluteRows()) {
            r->CreateOpBars();
            for (TGanttBaseBar* op : r->OpBars())
                op->SetOpActive(op->Selected());
            // The PERT copy takes its active state from the real box, not from its own Selected as
            // the bar copies above do.
            if (TPertBar* pert = r->PertOpBar())
                pert->SetOpActive(r->PertBar()->Selected());
        }
        dc->CreateOpConnections();
        // Both ends are marked whether selected or not. This is how an unselected successor can be
        // moved by its link while the mouse drags the predecessor.
        for (const TBarConnection* c : dc->Connections()) {
            for (const QUuid& guid : {c->BarFromGUID(), c->BarToGUID()}) {
                if (TGanttBaseBar* op = control.GetOpBarByGUID(guid))
                    op->SetOpActiveConn(true);
            }
        }
    }

    // The start of a row change: only the pressed bar is copied, in its own row.
    void StartRowChange(TGanttBaseBar* ABar)
    {
        // Each row is asked to copy the bar, but just the row that holds it ends up with a copy.
        // That is why the loop below can activate whatever op bars it finds.
        dc->CreateOpConnections();
        for (TGanttRow* r : control.AbsoluteRows())
            r->CreateOpBar_IFEQUAL(ABar);
        for (TGanttRow* r : control.AbsoluteRows()) {
            for (TGanttBaseBar* op : r->OpBars())
                op->SetOpActive(true);
        }
    }

    // A copy shares its GUID with the real bar, so it is found in whatever row it has reached.
    // Look it up again after a row change instead of keeping an older pointer. The result is null
    // once the copies are released.
    TGanttBaseBar* OpOf(const TGanttBaseBar* ABar) const { return control.GetOpBarByGUID(ABar->GUID()); }

    // Every op bar (or bar) of the chart with the GUID, and the rows holding them.
    int CopiesOf(const QUuid& AGUID, bool AOpBars, std::vector<TGanttRow*>* ARows = nullptr) const
    {
        // Rows are appended to ARows without clearing it, one entry per match. A caller that
        // reuses its vector must clear it first.
        int count = 0;
        for (TGanttRow* r : control.AbsoluteRows()) {
            for (const TGanttBaseBar* b : AOpBars ? r->OpBars() : r->Bars()) {
                if (b->GUID() != AGUID)
                    continue;
                ++count;
                if (ARows)
                    ARows->push_back(r);
            }
        }
        return count;
    }

    // Selects the bar at once, so that a following StartOperation makes its copy active.
    TGanttTaskBar* SelectedTask(TGanttRow* ARow, TDateTime AStart, TDateTime AEnd)
    {
        TGanttTaskBar* bar = dc->AddTaskBar(AStart, AEnd, ARow);
        bar->SetSelected(true);
        return bar;
    }
};

// ---------------------------------------------------------------------------------------------
// Moving in time

struct MoveCase {
    // One drag of a single bar: its kind, the snap grid, its dates, how far the mouse goes from
    // the press in days (negative is left), and the dates the copy must then have.
    const char* name;
    bool textBar;
    bool hourGrid;
    TDateTime start, end;
    double days;
    TDateTime expectedStart, expectedEnd;
};

struct DragInTime : DragChart, ::testing::WithParamInterface<MoveCase> {};

TEST_P(DragInTime, MovesTheSelectedCopyOnly)
{
    const MoveCase& c = GetParam();
    if (c.hourGrid)
        SnapToHours();
    TGanttBaseBar* bar = c.textBar ? static_cast<TGanttBaseBar*>(dc->AddTextBar(c.start, c.end, row))
                                   : dc->AddTaskBar(c.start, c.end, row);
    bar->SetSelected(true);
    // Not selected: it gets a copy like the other bar, but an inactive one, which has to stay on
    // Monday.
    TGanttTaskBar* idle = dc->AddTaskBar(kMon, kTue, other);
    // Taken before the drag, because a task bar must keep its working time even where its calendar
    // length changes: moved from Monday to Saturday, three days of work span five calendar days.
    const double working = bar->GetEffectiveDuration();
    StartOperation();

    EXPECT_TRUE(dc->DragOpBars_(bar, XMovedBy(c.days)));

    TGanttBaseBar* op = OpOf(bar);
    // Compared with a tolerance, since fractions such as 1.4 or 1.5 / 24 have no exact binary
    // form.
    EXPECT_NEAR(op->StartDate(), c.expectedStart, 1e-9);
    EXPECT_NEAR(op->GetEndDate(), c.expectedEnd, 1e-9);
    // Text bars are left out because they keep their calendar length instead.
    if (!c.textBar)
        EXPECT_NEAR(op->GetEffectiveDuration(), working, 1e-9);
    EXPECT_EQ(op->ResizerArrow(), 9);
    // The drag works on the copies. The real bar keeps its dates until the operation is adopted.
    EXPECT_DOUBLE_EQ(bar->StartDate(), c.start);
    EXPECT_DOUBLE_EQ(OpOf(idle)->StartDate(), kMon);

    // The same position again gives the same result: each move starts from the start state.
    dc->DragOpBars_(bar, XMovedBy(c.days));
    EXPECT_NEAR(op->StartDate(), c.expectedStart, 1e-9);
}

// Snapping goes down, not to the nearest line. Monday less 1.4 days lies nearer to Sunday's
// midnight but lands on Saturday's, and 8:00 plus 1.5 hours is 9:30, which becomes 9:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragInTime,
    ::testing::Values(
        // Three working days moved 1.4 days: the start snaps to its midnight, the end follows
        // the working time.
        MoveCase{"TaskDayGridRight", false, false, kMon, kMon + 3, 1.4, kMon + 1, kMon + 4},
        // Over the weekend to the left: Saturday plus Mon, Tue, Wed of work.
        MoveCase{"TaskDayGridLeftOverWeekend", false, false, kMon, kMon + 3, -1.4, kMon - 2, kMon + 3},
        MoveCase{"TaskHourGrid", false, true, At(kMon, 8), At(kMon, 16), 1.5 / 24, At(kMon, 9), At(kMon, 17)},
        // Text bars move in calendar time, unsnapped.
        MoveCase{"TextBarCalendarTime", true, false, kMon, kMon + 2, 1.4, kMon + 1.4, kMon + 3.4}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(DragChart, AMoveOntoACollidingBarIsRefusedAndNamesTheRow)
{
    TGanttTaskBar* moved = SelectedTask(other, kMon, kTue);
    TGanttTaskBar* blocker = dc->AddTaskBar(kWed, kWed + 1, other);
    // The flag is set on the bar that stands in the way; the moved bar doesn't need it to be
    // refused.
    blocker->SetCheckCollision(true);
    StartOperation();

    // Two days on, the copy would cover Wednesday, exactly the blocker's range.
    EXPECT_FALSE(dc->DragOpBars_(moved, XMovedBy(2)));
    // A refused move leaves the copy on its dates from before the call, not at the nearest free
    // place.
    EXPECT_DOUBLE_EQ(OpOf(moved)->StartDate(), kMon);
    EXPECT_DOUBLE_EQ(OpOf(moved)->GetEndDate(), kTue);
    EXPECT_TRUE(control.BarInfoPanel()->ErrorSection());
    // The number in the message counts from 1: other is the second row.
    EXPECT_EQ(control.BarInfoPanel()->ErrorMsg(), QStringLiteral("Vorgang in Zeile 2 kann nicht verschoben werden."));

    // Touching the other bar is no collision.
    EXPECT_TRUE(dc->DragOpBars_(moved, XMovedBy(1)));
    EXPECT_DOUBLE_EQ(OpOf(moved)->StartDate(), kTue);
}

// Only %s is replaced by the row number. The text may come from the host, so %d and %n in it must
// come through unchanged instead of being read as format instructions.
TEST_F(DragChart, TheRowNumberIsFilledInLiterallyIntoAHostText)
{
    // The text is global and other tests expect its normal wording, so it is kept here and put
    // back.
    const QString saved = _grs_collision.Text();
    SetRessourceString(&_grs_collision, QStringLiteral("%d %n row %s"));
    TGanttTaskBar* moved = SelectedTask(row, kMon, kTue);
    dc->AddTaskBar(kWed, kWed + 1, row)->SetCheckCollision(true);
    StartOperation();
    dc->DragOpBars_(moved, XMovedBy(2));
    // Restored before the check. The message was already built during the drag and is not affected
    // by this.
    SetRessourceString(&_grs_collision, saved);
    EXPECT_EQ(control.BarInfoPanel()->ErrorMsg(), QStringLiteral("%d %n row 1"));
}

TEST_F(DragChart, ALinkedSuccessorFollowsAndGoesBackWithTheMouse)
{
    // Just the predecessor is selected. Whatever the successor does in this test comes from the
    // link.
    TGanttTaskBar* from = SelectedTask(row, kMon, kTue);
    TGanttTaskBar* to = dc->AddTaskBar(kTue, kWed, other);
    ASSERT_NE(dc->AddConnection(from, to, bcFinishToStart, false), nullptr);
    StartOperation();

    dc->DragOpBars_(from, XMovedBy(2));
    // kThu is the Thursday before kMon, so kThu + 7 is the day after kWed. The one-day bar moved
    // by two days covers Wednesday and ends there.
    EXPECT_DOUBLE_EQ(OpOf(from)->GetEndDate(), kThu + 7);
    EXPECT_GE(OpOf(to)->StartDate(), OpOf(from)->GetEndDate());
    EXPECT_DOUBLE_EQ(to->StartDate(), kTue);

    // Back at the press position both bars have their first dates again. The shift of the
    // successor must not add up from one mouse move to the next.
    dc->DragOpBars_(from, XMovedBy(0));
    EXPECT_DOUBLE_EQ(OpOf(to)->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(OpOf(to)->GetEndDate(), kWed);
}

TEST_F(DragChart, NothingMovesWithoutAPressedBar)
{
    TGanttTaskBar* bar = SelectedTask(row, kMon, kTue);
    StartOperation();
    // True here means that nothing was refused, not that something moved.
    EXPECT_TRUE(dc->DragOpBars_(nullptr, XMovedBy(2)));
    EXPECT_DOUBLE_EQ(OpOf(bar)->StartDate(), kMon);
}

// ---------------------------------------------------------------------------------------------
// Resizing in time

struct ResizeCase {
    // One edge drag of a bar from Monday to Wednesday. left picks the edge, days is the mouse
    // distance from the press, and arrow is the value the copy must carry afterwards.
    const char* name;
    bool left;
    double days;
    TDateTime expectedStart, expectedEnd;
    int arrow;
};

struct ResizeInTime : DragChart, ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeInTime, MovesOneEdgeKeepingTheMinimum)
{
    const ResizeCase& c = GetParam();
    TGanttTaskBar* bar = SelectedTask(row, kMon, kWed);
    StartOperation();
    // The edge moves by the distance from the press date, not to the date under the mouse. For the
    // right edge, plus 1 puts the mouse on Tuesday, yet the end goes from Wednesday to Thursday.
    EXPECT_TRUE(dc->ResizeBars_(bar, XMovedBy(c.days), c.left));
    EXPECT_DOUBLE_EQ(OpOf(bar)->StartDate(), c.expectedStart);
    EXPECT_DOUBLE_EQ(OpOf(bar)->GetEndDate(), c.expectedEnd);
    EXPECT_EQ(OpOf(bar)->ResizerArrow(), c.arrow);
}

// RightBeforeTheStart asks for an end at kMon + 2 - 5, three days before the start, and is held at
// Tuesday. LeftPastTheEnd asks for kMon + 5 and is held one day before the end. LeftEarlier shows
// that an edge may rest on a Sunday.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeInTime,
    ::testing::Values(ResizeCase{"RightLonger", false, 1, kMon, kThu + 7, 1},
                      // Dragged before the start: one working day (the minimum) is left.
                      ResizeCase{"RightBeforeTheStart", false, -5, kMon, kTue, 1},
                      ResizeCase{"LeftEarlier", true, -1, kSun + 0, kWed, 2},
                      ResizeCase{"LeftPastTheEnd", true, 5, kTue, kWed, 2}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

// An edge drag of several selected bars, linked to each other, over several mouse moves: the
// links move the bars the drag did not resize, and each move starts again from where the
// operation began. Whatever the moves, no copy ends before it starts or keeps less than the
// minimum working time.
struct MultiBarEdgeCase {
    const char* name;
    bool left;
    TBarConnectionType link; // between the first and the second bar, and the second and the third
    // Distances are absolute, not steps: {-5, -12, 3, 0} ends where the press was.
    std::vector<double> moves; // the mouse's distance from the press, in days, move by move
};

struct MultiBarEdgeDrag : DragChart, ::testing::WithParamInterface<MultiBarEdgeCase> {};

TEST_P(MultiBarEdgeDrag, EveryCopyKeepsItsStartBeforeItsEndAndItsMinimum)
{
    const MultiBarEdgeCase& c = GetParam();
    // A row of its own for the third bar. The local variable third below hides the fixture's row
    // of that name, which stays empty here.
    TGanttRow* fourth = dc->AddRow();
    TGanttTaskBar* first = SelectedTask(row, kMon, kWed);
    // Thursday to Friday, one working day, so this bar has no slack above the one-day minimum:
    // shortening it at all would break the rule.
    TGanttTaskBar* second = SelectedTask(other, kWed + 1, kWed + 2);
    TGanttTaskBar* third = SelectedTask(fourth, kWed + 6, kWed + 9);
    // The two links form a chain, so a change to the first bar can reach the third through the
    // second, although all three are also selected and resized themselves.
    ASSERT_NE(dc->AddConnection(first, second, c.link, true), nullptr);
    ASSERT_NE(dc->AddConnection(second, third, c.link, true), nullptr);
    StartOperation();
    const double minimum = dc->GetMinEF();
    for (const double days : c.moves) {
        // The result is ignored on purpose: the checks below must hold whether the move was
        // carried out or refused.
        dc->ResizeBars_(first, XMovedBy(days), c.left);
        for (const TGanttBaseBar* bar : {first, second, third}) {
            const TGanttBaseBar* op = OpOf(bar);
            ASSERT_NE(op, nullptr);
            EXPECT_LE(op->StartDate(), op->GetEndDate()) << "after the move by " << days << " days";
            // Working time, not calendar time: a copy squeezed onto a weekend would pass the date
            // check above but fail here.
            EXPECT_GE(op->GetEffectiveDuration(), minimum - 1e-6) << "after the move by " << days << " days";
        }
    }
}

// The series reverse direction and overshoot, so that a leftover of one move would show in the
// next. Twenty days to the left lies before the start of the axis, 1440 pixels left of its edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiBarEdgeDrag,
    ::testing::Values(MultiBarEdgeCase{"LeftEarlierThenBack", true, bcFinishToStart, {-5, -12, 3, 0}},
                      MultiBarEdgeCase{"LeftPastTheEnds", true, bcFinishToStart, {-12, 4, 9, 20}},
                      MultiBarEdgeCase{"LeftStartToStart", true, bcStartToStart, {-12, 6, -3, 15}},
                      MultiBarEdgeCase{"LeftFinishToFinish", true, bcFinishToFinish, {-12, 6, 15}},
                      MultiBarEdgeCase{"LeftStartToFinish", true, bcStartToFinish, {-12, 6, 15}},
                      MultiBarEdgeCase{"RightEarlierThenLater", false, bcFinishToStart, {-12, 5, -20, 12}},
                      MultiBarEdgeCase{"RightStartToStart", false, bcStartToStart, {12, -12, 4}},
                      MultiBarEdgeCase{"RightFinishToFinish", false, bcFinishToFinish, {12, -12, 4}},
                      MultiBarEdgeCase{"RightStartToFinish", false, bcStartToFinish, {12, -12, 4}}),
    [](const ::testing::TestParamInfo<MultiBarEdgeCase>& info) { return std::string(info.param.name); });

TEST_F(DragChart, AResizeOntoACollidingBarKeepsTheDates)
{
    TGanttTaskBar* bar = SelectedTask(other, kMon, kTue);
    dc->AddTaskBar(kWed, kWed + 1, other)->SetCheckCollision(true);
    StartOperation();
    // The end would go from Tuesday to Friday, across the other bar's Wednesday. The edge is not
    // stopped at that bar; the whole resize is refused.
    EXPECT_FALSE(dc->ResizeBars_(bar, XMovedBy(3), false));
    EXPECT_DOUBLE_EQ(OpOf(bar)->GetEndDate(), kTue);
    // A resize has its own wording, different from the refused move above.
    EXPECT_EQ(control.BarInfoPanel()->ErrorMsg(), QStringLiteral("Vorgang in Zeile 2 kann nicht verlängert werden."));
}

// ---------------------------------------------------------------------------------------------
// Text and image bars across rows

TEST_F(DragChart, ATextBarDraggedDownChangesRowAtOnceAndBack)
{
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, row);
    text->SetSelected(true);
    // Text bars take part in no collision test.
    dc->AddTaskBar(kMon, kWed, other)->SetCheckCollision(true);
    LayOutRows();
    StartOperation();
    // The bar was grabbed 3 pixels below its top. The drag subtracts this from the mouse y, so the
    // calls below add 3 to the y they want for the top edge.
    control.SetInitDragYOffset_TOP(3);

    // The mouse is at y 60 + 7 + 3 = 70. Less the grab offset the bar's top is at 67, which is 7
    // pixels into the second row.
    EXPECT_TRUE(dc->DragMultiRowBarObject_(text, XMovedBy(1), RowY(other, 7) + 3));
    std::vector<TGanttRow*> holders;
    // The copy must be handed over, not duplicated: one copy in the whole chart, and in the new
    // row.
    EXPECT_EQ(CopiesOf(text->GUID(), true, &holders), 1);
    ASSERT_EQ(holders, std::vector<TGanttRow*>{other});
    TGanttBaseBar* op = OpOf(text);
    EXPECT_DOUBLE_EQ(op->StartDate(), kTue);
    // Two calendar days as before, now Tuesday to Thursday.
    EXPECT_DOUBLE_EQ(op->GetEndDate(), kThu + 7);
    EXPECT_EQ(op->VerticalRowOffset(), 7);
    EXPECT_EQ(op->ResizerArrow(), 11);

    EXPECT_TRUE(dc->DragMultiRowBarObject_(text, XMovedBy(0), RowY(row, 2) + 3));
    // CopiesOf appends, so the row found before has to go first.
    holders.clear();
    EXPECT_EQ(CopiesOf(text->GUID(), true, &holders), 1);
    EXPECT_EQ(holders, std::vector<TGanttRow*>{row});
    EXPECT_DOUBLE_EQ(OpOf(text)->StartDate(), kMon);

    // The release makes one bar of it (a new object: the pressed one is freed).
    const QUuid guid = text->GUID();
    // Every row must adopt, since the copy may have ended in another row than the real bar.
    for (TGanttRow* r : control.AbsoluteRows())
        r->AdoptOpBars();
    EXPECT_EQ(CopiesOf(guid, false), 1);
}

TEST_F(DragChart, ALockedTextBarStaysInItsRow)
{
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, row);
    text->SetSelected(true);
    text->SetLocked(true);
    LayOutRows();
    StartOperation();
    // The mouse is over the third row; a lock has to hold the copy in its first row.
    dc->DragMultiRowBarObject_(text, XMovedBy(1), RowY(third));
    EXPECT_EQ(OpOf(text)->Row(), row);
}

// One region of the bar's frame. The three flags tell which of start, end and height may change;
// the others must keep their values.
struct RegionCase {
    const char* name;
    TBarMouseRegion region;
    int arrow;
    bool start, end, height;
};

struct ResizeTextBar : DragChart, ::testing::WithParamInterface<RegionCase> {};

TEST_P(ResizeTextBar, MovesTheEdgesOfItsRegion)
{
    const RegionCase& c = GetParam();
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, row);
    text->SetHeight(18);
    LayOutRows();
    // Gives the bar the rectangle a paint would record: Monday to Wednesday wide and 18 high from
    // the top of its row, y 40 to 58.
    text->SetDrawedRect(TRect(XOf(kMon), RowY(row, 0), XOf(kWed), RowY(row, 0) + 18));
    // The text bar isn't selected. It still has a copy, and the resize acts on the bar it is
    // given.
    StartOperation();
    control.SetInitDragYOffset_BOTTOM(0);

    EXPECT_TRUE(dc->ResizeMultiRowBarObject_(text, XMovedBy(1), RowY(other, 10), c.region));
    TGanttBaseBar* op = OpOf(text);
    EXPECT_EQ(op->ResizerArrow(), c.arrow);
    EXPECT_DOUBLE_EQ(op->StartDate(), c.start ? kTue : kMon);
    EXPECT_DOUBLE_EQ(op->GetEndDate(), c.end ? kThu + 7 : kWed);
    // The pixel width must follow the dates: Monday to Thursday gives 720, Tuesday to Wednesday
    // 240.
    if (c.start || c.end)
        EXPECT_EQ(op->BarWidth(), std::lround((op->GetEndDate() - op->StartDate()) * kDayWidth));
    // Down to 10 pixels into the next row: the bar's own row and those 10 pixels.
    if (c.height)
        EXPECT_EQ(op->Height(), kRowHeight + 10);
}

// A corner changes one date and the height together. The top edge is tested separately below,
// since it can also change the row.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeTextBar,
                         ::testing::Values(RegionCase{"Right", bmrRight, 1, false, true, false},
                                           RegionCase{"Left", bmrLeft, 2, true, false, false},
                                           RegionCase{"Bottom", bmrBottom, 4, false, false, true},
                                           RegionCase{"BottomRight", bmrBottomRight, 6, false, true, true},
                                           RegionCase{"BottomLeft", bmrBottomLeft, 7, true, false, true}),
                         [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

TEST_F(DragChart, ALeftResizeOfATextBarKeepsTheMinimumBeforeTheEnd)
{
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, row);
    LayOutRows();
    StartOperation();
    // The start would go to kMon + 5, three days past the end. It stops where the minimum duration
    // is still left before Wednesday.
    dc->ResizeMultiRowBarObject_(text, XMovedBy(5), RowY(row), bmrLeft);
    EXPECT_DOUBLE_EQ(OpOf(text)->StartDate(), kWed - dc->GetMinEF());
}

TEST_F(DragChart, TheTopEdgeOfATextBarPulledIntoTheRowAboveTakesItThere)
{
    TGanttTextBar* text = dc->AddTextBar(kMon, kWed, other);
    text->SetHeight(18);
    LayOutRows();
    text->SetDrawedRect(TRect(XOf(kMon), RowY(other, 0), XOf(kWed), RowY(other, 0) + 18));
    // The press is on the top edge itself, so the grab offset below is 0. The later mouse x is the
    // same as here, so the pull is purely vertical.
    control.SetMouseClickPt(TPoint(XOf(kTue), RowY(other, 0)));
    control.SetInitDragYOffset_TOP(0);
    StartOperation();

    const int y = RowY(row, 12);
    EXPECT_TRUE(dc->ResizeMultiRowBarObject_(text, XOf(kTue), y, bmrTop));
    TGanttBaseBar* op = OpOf(text);
    EXPECT_EQ(op->Row(), row);
    EXPECT_EQ(CopiesOf(text->GUID(), true), 1);
    EXPECT_EQ(op->VerticalRowOffset(), 12);
    // The bottom edge stays where it was drawn while the top goes up: 60 + 18 - 52 = 26 pixels
    // high.
    EXPECT_EQ(op->Height(), RowY(other, 0) + 18 - y);
    EXPECT_EQ(op->ResizerArrow(), 3);
}

// ---------------------------------------------------------------------------------------------
// PERT boxes

struct PertCase {
    // A mouse movement in pixels from the press, and where the copy of a box that starts at (100,
    // 100) must then stand.
    const char* name;
    int dx, dy;
    TPoint expected;
};

struct DragPertBox : DragChart, ::testing::WithParamInterface<PertCase> {
    TPertBar* box = nullptr;

    void SetUp() override
    {
        DragChart::SetUp();
        box = dc->AddPertbar(row, nullptr);
        box->SetX(100);
        box->SetY(100);
        box->SetSelected(true);
        // The canvas is scrolled, so that a mix-up of control and canvas coordinates would shift
        // the results.
        control.SetLeftPertPos(40);
        control.SetTopPertPos(30);
    }

    // The press as the control records it: in control coordinates and on the PERT canvas.
    TPoint Press() const { return TPoint(700, 300); }
    // Turns the press into a canvas point: the scroll position is added, and the tree, splitter
    // and header that lie before the canvas are taken off. DragOpPertBars_ itself is given control
    // coordinates.
    void PressOnCanvas()
    {
        const TPoint p = Press();
        control.SetInitPertDragPosition(TPoint(p.X + control.LeftPertPos() - control.GetTreeWidth() - control.Splitter()->Width(),
                                               p.Y + control.TopPertPos() - control.GetHeaderHeight()));
    }
};

TEST_P(DragPertBox, FollowsTheMouseOnTheGridInsideTheCanvas)
{
    const PertCase& c = GetParam();
    PressOnCanvas();
    StartOperation();
    EXPECT_TRUE(dc->DragOpPertBars_(box, Press().X + c.dx, Press().Y + c.dy));
    TPertBar* op = row->PertOpBar();
    EXPECT_EQ(TPoint(op->X(), op->Y()), c.expected);
    EXPECT_EQ(op->ResizerArrow(), 11);
    EXPECT_EQ(TPoint(box->X(), box->Y()), TPoint(100, 100));
}

// The grid also snaps down: 135 becomes 130 and 127 becomes 120. Beyond the canvas the box stops
// 10 pixels from the edge, on the left at 10 and on the right at 1790.
INSTANTIATE_TEST_SUITE_P(Cases, DragPertBox,
                         ::testing::Values(PertCase{"NotMoved", 0, 0, TPoint(100, 100)},
                                           PertCase{"SnappedDown", 35, 27, TPoint(130, 120)},
                                           PertCase{"TopLeftCorner", -500, -500, TPoint(10, 10)},
                                           // Canvas 2000 x 1000 less the spacing and the box (200 x 100).
                                           PertCase{"BottomRightCorner", 5000, 5000, TPoint(2000 - 10 - 200, 1000 - 10 - 100)}),
                         [](const ::testing::TestParamInfo<PertCase>& info) { return std::string(info.param.name); });

TEST_F(DragChart, ScrollingThePertCanvasDuringTheDragMovesTheBoxAlong)
{
    TPertBar* box = dc->AddPertbar(row, nullptr);
    box->SetX(100);
    box->SetY(100);
    box->SetSelected(true);
    // With the grid on, the expected 125 would be snapped to a grid line.
    control.PertChartView()->SetShowPertGrid(false);
    // No scroll position is added here, unlike in PressOnCanvas, so the press counts as made on an
    // unscrolled canvas.
    control.SetInitPertDragPosition(TPoint(700 - control.GetTreeWidth() - control.Splitter()->Width(), 300 - control.GetHeaderHeight()));
    StartOperation();
    // The mouse stays at (700, 300) and the canvas moves under it by 25, so the canvas point under
    // the mouse, and with it the box, goes from 100 to 125.
    control.SetLeftPertPos(25);
    dc->DragOpPertBars_(box, 700, 300);
    EXPECT_EQ(row->PertOpBar()->X(), 125);
}

TEST_F(DragChart, AnUnselectedPertBoxStays)
{
    TPertBar* box = dc->AddPertbar(row, nullptr);
    box->SetX(100);
    box->SetY(100);
    // The box isn't selected, so its copy is made but stays inactive.
    StartOperation();
    dc->DragOpPertBars_(box, 900, 500);
    EXPECT_EQ(row->PertOpBar()->X(), 100);
}

// ---------------------------------------------------------------------------------------------
// Changing rows

TEST_F(DragChart, ABarChangesIntoTheRowUnderTheMouse)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    LayOutRows();
    StartRowChange(bar);

    EXPECT_TRUE(dc->ChangeRow_(bar, RowY(other)));
    // The copy leaves its old row as it enters the new one.
    EXPECT_TRUE(row->OpBars().empty());
    ASSERT_EQ(other->OpBars().size(), 1u);
    TGanttBaseBar* op = other->OpBars().front();
    EXPECT_EQ(op->GUID(), bar->GUID());
    EXPECT_DOUBLE_EQ(op->StartDate(), kMon);
    EXPECT_DOUBLE_EQ(op->GetEndDate(), kWed);
    EXPECT_EQ(op->ResizerArrow(), 10);
    // The real bar stays until the release.
    EXPECT_EQ(row->Bars().size(), 1u);

    // False also means that there was nothing to change: first the copy is already in the row
    // under the mouse, then the mouse is above the first row.
    EXPECT_FALSE(dc->ChangeRow_(bar, RowY(other)));
    EXPECT_FALSE(dc->ChangeRow_(bar, kRowTop - 5));
}

TEST_F(DragChart, TheWorkingDurationIsCountedInTheTargetRowsCalendar)
{
    // A row calendar without weekends off: Friday to Monday is three working days there.
    third->SetRowCalendar(control.RowCalendarRepository()->Add());
    TGanttTaskBar* bar = dc->AddTaskBar(kFri, kMon + 1, row); // Fri and Mon: two working days
    LayOutRows();
    StartRowChange(bar);
    ASSERT_TRUE(dc->ChangeRow_(bar, RowY(third)));
    // Two working days from Friday are Friday and Saturday in this calendar, so the bar ends as
    // Sunday begins, instead of on Tuesday.
    EXPECT_DOUBLE_EQ(third->OpBars().front()->GetEndDate(), kSun);
}

TEST_F(DragChart, ARefusedRowChangeLeavesTheCopyAsItWas)
{
    third->SetRowCalendar(control.RowCalendarRepository()->Add());
    TGanttTaskBar* bar = dc->AddTaskBar(kFri, kMon + 1, row);
    // With two days counted in the third row's calendar, the bar would cover Saturday and meet
    // this one.
    dc->AddTaskBar(kSat, kSun, third)->SetCheckCollision(true);
    LayOutRows();
    StartRowChange(bar);
    EXPECT_FALSE(dc->ChangeRow_(bar, RowY(third)));
    ASSERT_EQ(row->OpBars().size(), 1u);
    // The end is recounted for the target row before the bar can be placed there. On a refusal
    // that new end, Sunday, must not remain on the copy.
    EXPECT_DOUBLE_EQ(row->OpBars().front()->GetEndDate(), kMon + 1);
    EXPECT_TRUE(third->OpBars().empty());
}

TEST_F(DragChart, ABarDoesNotChangeIntoAGroupRow)
{
    // The child makes the third row a group. It is added before LayOutRows so that it gets a
    // rectangle of its own to drop on.
    TGanttRow* child = dc->AddChildRow(third);
    ASSERT_NE(child, nullptr);
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    LayOutRows();
    StartRowChange(bar);
    EXPECT_FALSE(dc->ChangeRow_(bar, RowY(third)));
    EXPECT_EQ(row->OpBars().size(), 1u);
    EXPECT_TRUE(third->OpBars().empty());
    // The refusal leaves the operation usable: the same copy can still go into the child row.
    EXPECT_TRUE(dc->ChangeRow_(bar, RowY(child)));
}

TEST_F(DragChart, ARowChangeNeverLeavesTwoBarsWithOneGuid)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    // Same dates in a row the bar passes through. It must neither be taken for the moving bar nor
    // get lost.
    TGanttTaskBar* bystander = dc->AddTaskBar(kMon, kWed, other);
    const QUuid guid = bar->GUID();
    LayOutRows();
    StartRowChange(bar);
    // The path returns to the first row and visits two rows twice, so a copy left behind on an
    // earlier visit would be counted.
    for (TGanttRow* target : {other, third, row, other, third}) {
        dc->ChangeRow_(bar, RowY(target));
        std::vector<TGanttRow*> holders;
        ASSERT_EQ(CopiesOf(guid, true, &holders), 1);
        EXPECT_EQ(holders.front(), target);
    }
    // The release as the control does it: new bars from the copies, the pressed bar removed.
    for (TGanttRow* r : control.AbsoluteRows())
        r->CreateNewFromOpBar();
    // The real bar and the new one share a GUID until this call. It has to remove the pressed bar
    // and leave the one made from the copy.
    EXPECT_TRUE(dc->RemoveBar(bar, true));
    EXPECT_EQ(CopiesOf(guid, false), 1);
    EXPECT_EQ(CopiesOf(bystander->GUID(), false), 1);
    EXPECT_EQ(third->Bars().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Dragging rows

// The tree as "A B(B1 B2) C": each row is named by its note.
QString TreeOf(const TGanttRowList& ARows)
{
    // Writes one level of children, which is enough for the tree used here; deeper rows would not
    // appear.
    QStringList parts;
    for (const TGanttRow* r : ARows) {
        QString part = r->Note();
        if (r->ChildCount() > 0) {
            QStringList childs;
            for (const TGanttRow* child : r->Childs())
                childs << child->Note();
            part += QLatin1Char('(') + childs.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

struct RowDragCase {
    const char* name;
    // Absolute row indexes as they are before the move. The row is put in front of the one at to,
    // and a to of 6, the row count, means after the last row.
    int from, to;
    const char* expected;
};

struct DragRow : ::testing::Test, ::testing::WithParamInterface<RowDragCase> {
    TVantrel control;
    // Initialized from control, so it must stay declared after it.
    TGanttDataController* dc = control.DataController();
    std::vector<QString> modifications;

    // Absolute order: A 0, B 1, B1 2, B2 3, C 4, D 5.
    void SetUp() override
    {
        const auto named = [](TGanttRow* r, const char* name) {
            r->SetNote(QString::fromLatin1(name));
            return r;
        };
        named(dc->AddRow(), "A");
        TGanttRow* b = named(dc->AddRow(), "B");
        named(dc->AddChildRow(b), "B1");
        named(dc->AddChildRow(b), "B2");
        named(dc->AddRow(), "C");
        named(dc->AddRow(), "D");
        dc->AddTaskBar(kMon, kWed, b->GetChild(0));
        // Building the tree is not part of the test: the undo steps are dropped here, and the
        // handler is attached last so that it doesn't record the setup.
        control.UndoRedoStack()->Clear();
        control.OnDataModified = [this](TObject*, const QString& action) { modifications.push_back(action); };
    }
};

TEST_P(DragRow, MovesTheRowWithItsSubtreeAsOneUndoStep)
{
    const RowDragCase& c = GetParam();
    const QString before = TreeOf(control.Rows());
    const int undoSteps = static_cast<int>(control.UndoRedoStack()->UndoStack.size());
    // The result is false whether the row moved or not, so the tree, the undo stack and the
    // reports have to show what happened.
    EXPECT_FALSE(dc->DragRow_(c.from, c.to));
    EXPECT_EQ(TreeOf(control.Rows()), QString::fromLatin1(c.expected));
    // A case that expects the starting tree is one where nothing may happen: no undo step and no
    // report.
    const bool moved = before != QString::fromLatin1(c.expected);
    EXPECT_EQ(static_cast<int>(control.UndoRedoStack()->UndoStack.size()), undoSteps + (moved ? 1 : 0));
    // The summary bars of the groups follow with reports of their own.
    EXPECT_EQ(std::count(modifications.begin(), modifications.end(), _grs_rowdrag.Text()), moved ? 1 : 0);
    if (!moved)
        EXPECT_TRUE(modifications.empty());
    EXPECT_FALSE(control.UndoRedoStack()->IsUndoBlocked());
    if (!moved)
        return;
    // One undo has to restore the parent, the position and the children together.
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(TreeOf(control.Rows()), before);
}

// OntoTheRowBelow puts A in front of B, where it already is. IntoAGroup puts A in front of B2, so
// it becomes a child of B. ChildOutOfItsGroup puts B1 in front of D and makes it a root row.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragRow,
    ::testing::Values(RowDragCase{"OntoTheRowBelow", 0, 1, "A B(B1 B2) C D"},
                      RowDragCase{"OntoItself", 4, 4, "A B(B1 B2) C D"},
                      RowDragCase{"IntoItsOwnSubtree", 1, 3, "A B(B1 B2) C D"},
                      RowDragCase{"BeforeItsNextSibling", 1, 4, "A B(B1 B2) C D"},
                      RowDragCase{"LastPastTheEnd", 5, 6, "A B(B1 B2) C D"},
                      RowDragCase{"UpToTheTop", 4, 0, "C A B(B1 B2) D"},
                      RowDragCase{"GroupDown", 1, 5, "A C B(B1 B2) D"},
                      RowDragCase{"PastTheEnd", 0, 6, "B(B1 B2) C D A"},
                      RowDragCase{"ChildOutOfItsGroup", 2, 5, "A B(B2) C B1 D"},
                      RowDragCase{"IntoAGroup", 0, 3, "B(B1 A B2) C D"}),
    [](const ::testing::TestParamInfo<RowDragCase>& info) { return std::string(info.param.name); });

TEST_F(DragRow, TheMovedRowKeepsItsBarsAndClearsTheDropMark)
{
    TGanttRow* target = control.AbsoluteRows().Items(0);
    // Marks the target as the row under the mouse; DragRow_ has to remove the mark itself.
    target->FRowDraggedHot = true;
    const QUuid guid = control.AbsoluteRows().Items(2)->Bars().front()->GUID();
    dc->DragRow_(2, 0);
    EXPECT_FALSE(target->FRowDraggedHot);
    TGanttRow* moved = control.AbsoluteRows().Items(0);
    EXPECT_EQ(moved->Note(), QStringLiteral("B1"));
    // B1 was a child of B. In front of the root row A it takes that level: no parent, level 0.
    EXPECT_EQ(moved->Parent(), nullptr);
    EXPECT_EQ(moved->Level(), 0);
    ASSERT_EQ(moved->Bars().size(), 1u);
    EXPECT_EQ(moved->Bars().front()->GUID(), guid);
}

TEST_F(DragRow, IndexesOutsideTheRowsDoNothing)
{
    EXPECT_FALSE(dc->DragRow_(-1, 2));
    // Six is allowed as a target but not as a source, because the last row has index 5.
    EXPECT_FALSE(dc->DragRow_(6, 2));
    EXPECT_FALSE(dc->DragRow_(2, -1));
    EXPECT_EQ(TreeOf(control.Rows()), QStringLiteral("A B(B1 B2) C D"));
    EXPECT_EQ(static_cast<int>(control.UndoRedoStack()->UndoStack.size()), 0);
}

// ---------------------------------------------------------------------------------------------
// Ending an operation

TEST_F(DragChart, ReleasingTheOpCopiesFreesEveryCopyAndOpConnection)
{
    TGanttTaskBar* a = SelectedTask(row, kMon, kTue);
    TGanttTaskBar* b = dc->AddTaskBar(kWed, kWed + 1, other);
    dc->AddConnection(a, b, bcFinishToStart, false);
    // A PERT box in another row, so that the release has copies of both kinds to free.
    dc->AddPertbar(third, nullptr);
    StartOperation();
    // Makes sure there is a copied connection to release; without it the zero below would prove
    // nothing.
    ASSERT_EQ(dc->OpConnectionsCount(), 1);
    dc->ReleaseOpCopies();
    for (const TGanttRow* r : control.AbsoluteRows()) {
        EXPECT_TRUE(r->OpBars().empty());
        EXPECT_EQ(r->PertOpBar(), nullptr);
    }
    EXPECT_EQ(dc->OpConnectionsCount(), 0);
    // The real bar still exists and lends its GUID, but a search among the copies must find
    // nothing.
    EXPECT_EQ(control.GetOpBarByGUID(a->GUID()), nullptr);
}

} // namespace
