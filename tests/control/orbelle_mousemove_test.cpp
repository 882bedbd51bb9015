// Whole mouse gestures on a chart laid out by hand: press, moves and release, and what the chart
// holds afterwards and after undo.

#include "control/ganttresizer.h"
#include "control/ganttscrollbar.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "presschart.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

namespace vantrel::test {
namespace {

// Fixture for gestures fed straight into the mouse handlers of a chart with fixed coordinates. A
// test presses, moves and releases, then compares the chart with the baseline taken in SetUp. A
// bar drag needs one move to start the operation and a further one to shift the copies, so tests
// that expect a changed bar move at least twice.
struct MouseGesture : PressChart {
    size_t undoBase = 0;
    void SetUp() override
    {
        // The base fixture has to run first. The undo baseline and the cleared flags then hide
        // whatever building the chart left behind, so the tests see only what the gesture did.
        PressChart::SetUp();
        undoBase = control.UndoRedoStack()->UndoStack.size();
        control.Modified = false;
        control.ViewModified = false;
    }
    // A point on the bar in row 0. The default x of 370 is inside the bar, where a drag moves it;
    // 399 is at its right edge, where a drag resizes it.
    TPoint BarPt(int AX = 370) const { return TPoint(AX, Top(0) + 12); }
    void Move(TPoint APoint, TShiftState AShift = TShiftState{ssLeft}) { control.MouseMove(AShift, APoint.X, APoint.Y); }
    // Presses the text column's right border and drags it 20 pixels to the right; the resize
    // reports are counted in AResized. Returns where the mouse is now.
    TPoint DragTextColumnBorder(int& AResized)
    {
        // The handler keeps a reference to the caller's counter, so the counter has to live until
        // the gesture is over.
        control.OnColumnResized = [&AResized](TObject*) { ++AResized; };
        // Read before the press, because the resize itself shifts this border.
        const TPoint border(text->FDrawedRect.Right, 20);
        Press(border);
        Move(TPoint(border.X + 20, 20));
        return TPoint(border.X + 20, 20);
    }
    // Entries pushed since the baseline, not the size of the stack.
    size_t UndoEntries() const { return control.UndoRedoStack()->UndoStack.size() - undoBase; }
    // Counts the operation copies across the rows. It is above zero only while a bar drag is under
    // way, so zero after a release or a cancel shows that no copy was left in a row.
    int OpBarCount() const
    {
        int n = 0;
        for (TGanttRow* r : control.AbsoluteRows())
            n += static_cast<int>(r->OpBars().size());
        return n;
    }
};

TEST_F(MouseGesture, AMoveBelowTheThresholdStartsNothing)
{
    Press(BarPt());
    // Two pixels, from 370 to 372, count as a shaky click: the mode stays at the plain press and
    // no copies are taken.
    Move(BarPt(372));
    EXPECT_EQ(control.OperationMode(), omBarMouseDown);
    EXPECT_EQ(UndoEntries(), 0u);
    EXPECT_EQ(OpBarCount(), 0);
}

TEST_F(MouseGesture, MovingABarMovesItOnReleaseAndUndoTakesItBack)
{
    // The bar is looked up by GUID from here on, because the release and the undo may leave
    // another object in its place, and the old pointer must not be relied on.
    const QUuid guid = bar->GUID();
    int after = 0;
    control.OnAfterBarMove = [&](TGanttBaseBar*) { ++after; };
    Press(BarPt());
    Move(BarPt(400));
    EXPECT_EQ(control.OperationMode(), omMoveBar);
    // Until the release only the copies move: the undo entry waits for it.
    EXPECT_EQ(UndoEntries(), 0u);
    EXPECT_GT(OpBarCount(), 0);
    // The move to 400 started the operation; this second one shifts the copies. Without it the
    // release would have no new date to commit.
    Move(BarPt(420));
    // The real bar stays where it was until the release.
    EXPECT_EQ(control.GetBarByGUID(guid)->StartDate(), kMon);
    Release(BarPt(420));
    EXPECT_EQ(UndoEntries(), 1u);
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(control.Modified);
    EXPECT_EQ(OpBarCount(), 0);
    ASSERT_TRUE(control.GetBarByGUID(guid));
    EXPECT_GT(control.GetBarByGUID(guid)->StartDate(), kMon);
    // One undo has to be enough, since the whole drag was pushed as a single entry.
    control.UndoRedoStack()->Undo();
    ASSERT_TRUE(control.GetBarByGUID(guid));
    EXPECT_EQ(control.GetBarByGUID(guid)->StartDate(), kMon);
}

TEST_F(MouseGesture, ACancelledBeforeEventStartsNoMoveAndPushesNoUndo)
{
    // The event fires when the threshold is crossed, before the copies are taken. A veto there
    // returns the chart to selecting at once, without waiting for the release.
    control.OnBeforeBarMove = [](TGanttBaseBar*, bool& cancel) { cancel = true; };
    Press(BarPt());
    Move(BarPt(400));
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(UndoEntries(), 0u);
    EXPECT_EQ(OpBarCount(), 0);
}

TEST_F(MouseGesture, AReleaseByAnotherButtonReportsNoMove)
{
    int after = 0;
    control.OnAfterBarMove = [&](TGanttBaseBar*) { ++after; };
    Press(BarPt());
    Move(BarPt(420));
    // The left button started the drag, so a right release must not commit it. The copies go all
    // the same, and the original pointer can still be used because the bar was not replaced.
    Release(BarPt(420), mbRight);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(control.Modified);
    EXPECT_EQ(bar->StartDate(), kMon);
    EXPECT_EQ(OpBarCount(), 0);
}

TEST_F(MouseGesture, CancellingAMoveDropsTheCopiesAndTheirConnections)
{
    TGanttBaseBar* next = dc->AddTaskBar(kWed + 1, kWed + 2, other);
    // Linked to a bar in another row, so that the drag has to copy a connection as well as a bar.
    // Without the link the check on operation connections would have nothing to count.
    dc->AddConnection(bar, next, bcFinishToStart, false);
    Press(BarPt());
    Move(BarPt(420));
    ASSERT_EQ(control.OperationMode(), omMoveBar);
    EXPECT_GT(dc->OpConnectionsCount(), 0);
    // Cancelling has to clear two stores, the copies held by the rows and the connections held by
    // the data controller. A leftover in either would outlive the gesture.
    control.CancelOperation();
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(OpBarCount(), 0);
    EXPECT_EQ(dc->OpConnectionsCount(), 0);
    EXPECT_EQ(bar->StartDate(), kMon);
    // The release that follows commits nothing.
    Release(BarPt(420));
    EXPECT_EQ(bar->StartDate(), kMon);
}

TEST_F(MouseGesture, DraggingTheRightEdgeResizesTheBar)
{
    int after = 0;
    control.OnAfterBarResize = [&](TGanttBaseBar*) { ++after; };
    const TDateTime end = bar->EndDate();
    // The release adopts the operation copy in place of the bar: only its GUID finds it again.
    const QUuid guid = bar->GUID();
    // x 399 is close enough to the right edge to be taken as a resize, although it is still on the
    // bar.
    Press(BarPt(399));
    Move(BarPt(430));
    EXPECT_EQ(control.OperationMode(), omResizeBarRight);
    // The move that starts the operation only takes the copies; the next one drags.
    Move(BarPt(431));
    Release(BarPt(431));
    EXPECT_EQ(after, 1);
    TGanttBaseBar* now = control.GetBarByGUID(guid);
    ASSERT_TRUE(now);
    EXPECT_GT(now->EndDate(), end);
    // The start has to stay put: a change here would mean that the drag moved the bar instead of
    // stretching it.
    EXPECT_EQ(now->StartDate(), kMon);
}

TEST_F(MouseGesture, AChangeOfRowLeavesOneBarWithTheGuidAndUndoes)
{
    const QUuid guid = bar->GUID();
    // The handler hands over the bar that ends up in the new row, which is checked instead of the
    // old pointer.
    TGanttBaseBar* created = nullptr;
    bool fired = false;
    control.OnAfterBarChangeRow = [&](TGanttBaseBar* b) {
        fired = true;
        created = b;
    };
    Press(BarPt());
    // Straight down: no horizontal move, so the press becomes a row change.
    Move(TPoint(370, Top(1) + 12));
    ASSERT_EQ(control.OperationMode(), omBarChangeRow);
    // One pixel is enough here: the operation is already running, and this move only has to carry
    // the copy along.
    Move(TPoint(370, Top(1) + 13));
    Release(TPoint(370, Top(1) + 12));
    EXPECT_TRUE(fired);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Row(), other);
    EXPECT_TRUE(row->Bars().empty());
    // Walks every row, because a change of row could leave the old bar behind or insert the new
    // one twice; either would give a count of 2.
    int withGuid = 0;
    for (TGanttRow* r : control.AbsoluteRows())
        for (TGanttBaseBar* b : r->Bars())
            withGuid += b->GUID() == guid;
    EXPECT_EQ(withGuid, 1);
    control.UndoRedoStack()->Undo();
    ASSERT_TRUE(control.GetBarByGUID(guid));
    EXPECT_EQ(control.GetBarByGUID(guid)->Row(), row);
}

TEST_F(MouseGesture, DraggingTheSplitterSetsTheTreeWidth)
{
    int moved = 0;
    control.OnSplitterMoved = [&](TObject*) { ++moved; };
    // x 305 lies on the splitter between tree and chart, so the press itself enters the splitter
    // mode with no threshold to cross.
    Press(TPoint(305, 100));
    ASSERT_EQ(control.OperationMode(), omSplitterMoving);
    Move(TPoint(250, 100));
    EXPECT_TRUE(control.Splitter()->Dragging());
    // Unlike a bar drag, the first move already updates the drag position. The tree width is
    // checked only after the release, which reports the move once.
    EXPECT_EQ(control.Splitter()->HorzDragPosition(), 250);
    Release(TPoint(250, 100));
    EXPECT_EQ(control.GetTreeWidth(), 250);
    EXPECT_EQ(moved, 1);
    // The tree width belongs to the view, so this flag is the one checked here and not Modified.
    EXPECT_TRUE(control.ViewModified);
    EXPECT_FALSE(control.Splitter()->Dragging());
}

TEST_F(MouseGesture, CancellingASplitterDragLeavesNoDragLine)
{
    Press(TPoint(305, 100));
    Move(TPoint(250, 100));
    control.CancelOperation();
    EXPECT_FALSE(control.Splitter()->Dragging());
    // A position of -1 means that there is no drag line. A stale 250 would leave one to be drawn
    // after the cancel.
    EXPECT_EQ(control.Splitter()->HorzDragPosition(), -1);
    EXPECT_EQ(control.GetTreeWidth(), kTreeWidth);
}

TEST_F(MouseGesture, APressOnAColumnBorderWithoutADragReportsNothing)
{
    int resized = 0;
    control.OnColumnResized = [&](TObject*) { ++resized; };
    const TPoint border(text->FDrawedRect.Right, 20);
    Press(border);
    // The press alone enters the resize mode, so the release must tell a click from a drag by
    // whether the mouse moved; otherwise every click on a border would report a resize.
    ASSERT_EQ(control.OperationMode(), omResizing);
    Release(border);
    EXPECT_EQ(resized, 0);
    EXPECT_FALSE(control.Modified);
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(MouseGesture, DraggingAColumnBorderResizesTheColumn)
{
    int resized = 0;
    const int width = text->Width();
    // The helper runs before Release is called and supplies its point, so the button goes up
    // exactly 20 pixels right of the border and the width grows by 20.
    Release(DragTextColumnBorder(resized));
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(text->Width(), width + 20);
    EXPECT_TRUE(control.Modified);
    EXPECT_EQ(control.Resizer()->ResizeMode(), rmNone);
}

TEST_F(MouseGesture, ACellDragExtendsTheSelection)
{
    // Set first, because the test expects two cells to be selected together.
    control.OptionsSelection()->SetMultiSelect(true);
    Press(CellPt(0, 0));
    ASSERT_EQ(control.OperationMode(), omCellMouseDown);
    // Goes from row 0 straight to row 2. The selection has to reach the cell under the mouse and
    // keep the one where the press began.
    Move(CellPt(2, 0));
    Release(CellPt(2, 0));
    EXPECT_TRUE(control.Selection()->Selected(row->GetGanttCell(0)));
    EXPECT_TRUE(control.Selection()->Selected(third->GetGanttCell(0)));
}

TEST_F(MouseGesture, TheBarMouseUpEventNamesThePressedBar)
{
    TObject* sender = nullptr;
    control.OnBarMouseUp = [&](TObject* s, TMouseButton, TShiftState, int, int) { sender = s; };
    // Press and release at the same point, so this is a click and not a drag: the bar gets
    // selected and the event names the bar itself.
    Press(BarPt());
    Release(BarPt());
    EXPECT_EQ(sender, bar);
    EXPECT_TRUE(bar->Selected());
    EXPECT_TRUE(bar->SelectedDR());
}

// ---------------------------------------------------------------------------------------------
// New bars dragged out of a row

TEST_F(MouseGesture, DraggingInAnEmptyRowCreatesATaskBar)
{
    TGanttBaseBar* made = nullptr;
    control.OnAfterDragNewBar = [&](TGanttBaseBar* b) { made = b; };
    Press(TablePt(2, 330));
    // Fifty pixels to the right start the drag and create the draft; the move to 400 then
    // stretches it. The row gets its real bar only on release.
    Move(TablePt(2, 380));
    ASSERT_EQ(control.OperationMode(), omStartDragNewBar);
    ASSERT_EQ(control.DraftBars().size(), 1u);
    Move(TablePt(2, 400));
    EXPECT_EQ(control.DraftBars().front()->Row(), third);
    EXPECT_GT(control.DraftBars().front()->EndDate(), control.DraftBars().front()->StartDate());
    Release(TablePt(2, 400));
    ASSERT_EQ(third->Bars().size(), 1u);
    // The event must hand over the bar stored in the row, not the draft, which is gone by now.
    EXPECT_EQ(made, third->Bars().front());
    EXPECT_EQ(made->BarType(), btTaskBar);
    EXPECT_TRUE(control.DraftBars().empty());
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(MouseGesture, ACancelledAddCreatesNothingAndReportsNothing)
{
    int made = 0;
    control.OnAfterDragNewBar = [&](TGanttBaseBar*) { ++made; };
    // The veto concerns the bar to be added, so the gesture runs to its end and the release must
    // leave the row empty and skip the after event.
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool& cancel) { cancel = true; };
    Press(TablePt(2, 330));
    Move(TablePt(2, 380));
    Move(TablePt(2, 400));
    Release(TablePt(2, 400));
    EXPECT_TRUE(third->Bars().empty());
    EXPECT_EQ(made, 0);
}

TEST_F(MouseGesture, ADraftOverAnExistingBarCollidesAndCreatesNothing)
{
    // A bar lying wholly inside a draft dragged leftwards over it.
    TVantrelView* view = control.VantrelView();
    // The dates are worked out from mouse positions, so the bar covers about x 360 to 380 in the
    // same coordinates that the gesture uses.
    dc->AddTaskBar(view->GetDateAbs(360), view->GetDateAbs(380), other);
    ASSERT_EQ(other->Bars().size(), 1u);
    Press(TablePt(1, 420));
    // Six pixels start the drag while the mouse is still right of the bar. The draft then grows
    // from 420 to 320 and encloses 360 to 380. Neither end of the draft lies inside the bar, so a
    // collision check that looked at the ends alone would miss it.
    Move(TablePt(1, 414));
    ASSERT_EQ(control.OperationMode(), omStartDragNewBar);
    Move(TablePt(1, 320));
    ASSERT_EQ(control.DraftBars().size(), 1u);
    EXPECT_TRUE(control.DraftBars().front()->Collision());
    Release(TablePt(1, 320));
    EXPECT_EQ(other->Bars().size(), 1u);
}

TEST_F(MouseGesture, CancellingANewBarDragDropsTheDraft)
{
    Press(TablePt(2, 330));
    Move(TablePt(2, 380));
    ASSERT_EQ(control.DraftBars().size(), 1u);
    control.CancelOperation();
    EXPECT_TRUE(control.DraftBars().empty());
    // The button still goes up after a cancel. That release must find no draft to turn into a bar.
    Release(TablePt(2, 380));
    EXPECT_TRUE(third->Bars().empty());
}

// ---------------------------------------------------------------------------------------------
// The cursor a move shows over each kind of object

struct CursorCase {
    // Becomes the suffix of the test name, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    int x;
    int y;
    TCursor cursor;
};

struct HoverCursor : MouseGesture, ::testing::WithParamInterface<CursorCase> {};

TEST_P(HoverCursor, ShowsTheCursorOfTheObject)
{
    const CursorCase& c = GetParam();
    // The empty shift state means that no button is held, so this is hovering and not dragging.
    Move(TPoint(c.x, c.y), TShiftState());
    EXPECT_EQ(control.Cursor(), c.cursor);
    // The cursor the move handler keeps for itself has to agree with the one the control shows.
    EXPECT_EQ(control.mmcCursor, c.cursor);
}

// The values are built when the tests are registered, before any fixture exists, so the rows'
// positions have to come from the static Top.
INSTANTIATE_TEST_SUITE_P(Hover, HoverCursor,
                         ::testing::Values(CursorCase{"splitter", 305, 100, crHSplit},
                                           CursorCase{"barInside", 370, PressChart::Top(0) + 12, crDragBar},
                                           CursorCase{"barRightEdge", 399, PressChart::Top(0) + 12, crSizeWE},
                                           CursorCase{"emptyChart", 420, PressChart::Top(2) + 12, crDefault}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(MouseGesture, ACellShowsTheCrossAndMovingFromCellToCellPaintsNothing)
{
    Move(CellPt(0, 0), TShiftState());
    EXPECT_EQ(control.Cursor(), crCross);
    // Counted after the first move, so painting caused by entering the chart does not matter. The
    // cursor is the same for both cells, and hovering on must not cost a repaint.
    const auto paints = control.PaintCount();
    Move(CellPt(1, 0), TShiftState());
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST_F(MouseGesture, ALockedBarShowsTheRefusingCursor)
{
    bar->SetLocked(true);
    // The same point shows crDragBar while the bar is unlocked, so the lock alone makes the
    // difference.
    Move(BarPt(), TShiftState());
    EXPECT_EQ(control.Cursor(), crDragBarInvalid);
}

TEST_F(MouseGesture, LeavingABarClearsItsHotMark)
{
    Move(BarPt(), TShiftState());
    EXPECT_TRUE(bar->HotTracked());
    // Row 2 has no bar. Moving onto empty chart must clear the mark, even though no other bar
    // takes it over.
    Move(TablePt(2), TShiftState());
    EXPECT_FALSE(bar->HotTracked());
}

TEST_F(MouseGesture, QtMouseEventsDriveAWholeMove)
{
    int after = 0;
    control.OnAfterBarMove = [&](TGanttBaseBar*) { ++after; };
    // Qt delivers moves with no button held only to widgets that track the mouse.
    control.setMouseTracking(true);
    QTest::mouseMove(&control, QPoint(370, Top(0) + 12));
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(370, Top(0) + 12));
    // Built by hand because QTest::mouseMove cannot be told which buttons are held. In a Qt move
    // event the button that caused it is NoButton, while the held buttons, here the left one,
    // stand in the next argument; a drag depends on the latter.
    QMouseEvent move(QEvent::MouseMove, QPointF(420, Top(0) + 12), QPointF(420, Top(0) + 12), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
    EXPECT_EQ(control.OperationMode(), omMoveBar);
    // The move that starts the operation moves no copy yet; the next one does.
    QMouseEvent further(QEvent::MouseMove, QPointF(440, Top(0) + 12), QPointF(440, Top(0) + 12), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &further);
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(440, Top(0) + 12));
    // Read from the row and not through the fixture's pointer, since the release can replace the
    // bar object.
    EXPECT_GT(row->Bars().front()->StartDate(), kMon);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

// ---------------------------------------------------------------------------------------------
// Escape, cancelling and the mouse-up events

// The drag changed nothing: no undo entry restores nothing.
TEST_F(MouseGesture, EscapeDuringAMoveRestoresTheBarAndLeavesNoUndoEntry)
{
    TGanttBaseBar* next = dc->AddTaskBar(kWed + 1, kWed + 2, other);
    dc->AddConnection(bar, next, bcFinishToStart, false);
    // Taken anew, because the bar and the connection were added after SetUp; anything they pushed
    // must not be counted as the drag's.
    undoBase = control.UndoRedoStack()->UndoStack.size();
    control.Modified = false;
    int after = 0;
    control.OnAfterBarMove = [&](TGanttBaseBar*) { ++after; };
    Press(BarPt());
    Move(BarPt(420));
    ASSERT_EQ(control.OperationMode(), omMoveBar);
    TVirtualKey key = VK_ESCAPE;
    // Escape arrives while the button is still down. It has to do all that a cancel does, reset
    // the cursor as well, and leave the later release nothing to commit.
    control.KeyDown(key, TShiftState());
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(OpBarCount(), 0);
    EXPECT_EQ(dc->OpConnectionsCount(), 0);
    EXPECT_EQ(control.Cursor(), crDefault);
    EXPECT_EQ(UndoEntries(), 0u);
    Release(BarPt(420));
    EXPECT_EQ(bar->StartDate(), kMon);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(control.Modified);
}

TEST_F(MouseGesture, CancellingAColumnResizeLeavesNoResizerState)
{
    int resized = 0;
    const int width = text->Width();
    const TPoint at = DragTextColumnBorder(resized);
    // Makes sure that a drag is really under way; otherwise the checks after the cancel would pass
    // without testing anything.
    ASSERT_TRUE(control.Resizer()->Dragging());
    control.CancelOperation();
    EXPECT_EQ(control.Resizer()->ResizeMode(), rmNone);
    EXPECT_FALSE(control.Resizer()->Dragging());
    // The resizer must let go of the column too, or a later move could go on resizing it.
    EXPECT_EQ(control.Resizer()->FResizerObject, nullptr);
    Release(at);
    EXPECT_EQ(text->Width(), width);
    EXPECT_EQ(resized, 0);
}

TEST_F(MouseGesture, TheCellMouseUpEventNamesThePressedCellAfterLeavingIt)
{
    TObject* sender = nullptr;
    int count = 0;
    control.OnCellMouseUp = [&](TObject* s, TMouseButton, TShiftState, int, int) {
        sender = s;
        ++count;
    };
    Press(CellPt(0, 0));
    // The button goes up over row 2, but the event belongs to the cell that took the press. The
    // pressed cell therefore has to be remembered through the drag, and the event fires once, not
    // once for each cell.
    Move(CellPt(2, 0));
    Release(CellPt(2, 0));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(sender, row->GetGanttCell(0));
}

TEST_F(MouseGesture, TheColumnHeaderMouseUpEventNamesThePressedColumn)
{
    TObject* sender = nullptr;
    control.OnColumnHeaderMouseUp = [&](TObject* s, TMouseButton, TShiftState, int, int) { sender = s; };
    Press(HeaderPt(0));
    Release(HeaderPt(0));
    EXPECT_EQ(sender, text);
}

// ---------------------------------------------------------------------------------------------
// Gestures on a chart that paints as it does on screen: each move lays the chart out anew, and
// the tests look at what the paint shows mid-gesture.

constexpr TColor kDraftOutline = TColor(0x804000);

// Fixture for gestures checked against pixels. The chart is painted once in SetUp so that rows and
// bars have rectangles, and the tests aim at those rectangles instead of fixed coordinates.
struct PaintedGesture : ::testing::Test {
    // Declared before the control, so it is there when the chart is built and outlives it. The
    // fixed day makes dates taken from the clock predictable.
    TFixedClock clock{EncodeDate(2024, 1, 3)};
    TVantrel control;
    // Initialised from the control, so it has to stay below it in the declaration order.
    TGanttDataController* dc = control.DataController();
    TGanttRow* first = nullptr;
    TGanttRow* second = nullptr;
    TGanttRow* third = nullptr;
    TGanttBaseBar* bar = nullptr;
    TGanttBaseBar* target = nullptr;

    void SetUp() override
    {
        control.resize(1280, 800);
        control.BeginUpdate();
        first = dc->AddRow();
        second = dc->AddRow();
        third = dc->AddRow();
        control.VantrelView()->SetTimeMode(tmDay);
        control.VantrelView()->SetGanttCellWidth(40);
        control.VantrelView()->SetStartDate(kMon - 3);
        bar = dc->AddTaskBar(kMon, kWed, first);
        target = dc->AddTaskBar(kWed + 2, kWed + 4, second);
        control.EndUpdate();
        // Without this paint the drawn rectangles used by Mid and InRow would not be filled in
        // yet.
        control.Paint();
    }

    const QImage& Image() const { return control.BackBitmap()->Image(); }
    int XOf(TDateTime ADate) const
    {
        // GetXFromDate counts from the left edge of the chart area. Tree and splitter stand before
        // it, so their widths are added to get a position the mouse handlers understand.
        return control.GetTreeWidth() + control.Splitter()->Width() + control.VantrelView()->GetXFromDate(ADate);
    }
    static TPoint Mid(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
    static TPoint InRow(const TGanttRow* r, int x) { return TPoint(x, (r->FDrawedRectTable.Top + r->FDrawedRectTable.Bottom) / 2); }
    void Move(TPoint p, TShiftState s = TShiftState{ssLeft}) { control.MouseMove(s, p.X, p.Y); }
    void Press(TPoint p)
    {
        // A move without a button comes first, as with a real mouse, so the press finds the hover
        // state that belongs to its point.
        control.MouseMove(TShiftState(), p.X, p.Y);
        control.MouseDown(mbLeft, TShiftState{ssLeft}, p.X, p.Y);
    }
    void Release(TPoint p) { control.MouseUp(mbLeft, TShiftState(), p.X, p.Y); }
};

TEST_F(PaintedGesture, ANewBarIsPaintedAsADraftWhileDragged)
{
    const int from = XOf(kMon + 1);
    const int to = XOf(kMon + 4);
    Press(InRow(third, from + 5));
    Move(InRow(third, from + 40));
    ASSERT_EQ(control.OperationMode(), omStartDragNewBar);
    Move(InRow(third, to));
    ASSERT_EQ(control.DraftBars().size(), 1u);
    // A copy and not a reference, because the back bitmap is painted over as the gesture goes on.
    const QImage image = Image();
    SaveImageOnFailure keep(image, QStringLiteral("mousemove_draftbar"));
    const TRect band = third->FDrawedRectTable;
    // The two extra pixels on the right leave room for the draft's edge, which falls at the mouse
    // position. The first row is searched over the full width to show that the outline appears in
    // the dragged row only.
    EXPECT_GT(CountPixels(image, kDraftOutline, TRect(from, band.Top, to + 2, band.Bottom)), 40);
    EXPECT_EQ(CountPixels(image, kDraftOutline, TRect(0, first->FDrawedRectTable.Top, 1280, first->FDrawedRectTable.Bottom)), 0);
    Release(InRow(third, to));
    ASSERT_EQ(third->Bars().size(), 1u);
    EXPECT_TRUE(control.DraftBars().empty());
    // Reads the image again without calling Paint, so the release itself has to have repainted the
    // row without its draft.
    EXPECT_EQ(CountPixels(Image(), kDraftOutline, TRect(from, band.Top, to + 2, band.Bottom)), 0);
}

TEST_F(PaintedGesture, ALinkBeingDraggedIsPaintedAndMadeOnRelease)
{
    control.OptionsView()->SetShowBarButtons(true);
    const TPoint onBar = Mid(bar->DrawedRect());
    // The buttons belong to the bar under the mouse, so the hover has to come before they can be
    // counted.
    Move(onBar, TShiftState());
    ASSERT_GE(control.BarButtonManager()->Buttons().size(), 2u);
    // The buttons get their rectangles when painted; the next line aims at one of them.
    control.Paint();
    const TPoint onButton = Mid(control.BarButtonManager()->Buttons().at(1)->DrawedRect);
    Press(onButton);
    ASSERT_EQ(control.OperationMode(), omStartDragEndConnection);
    const TPoint onTarget = Mid(target->DrawedRect());
    // Leaves the button first and reaches the target with a second move, so the link is drawn from
    // a drag already under way.
    Move(TPoint(onTarget.X - 30, onTarget.Y + 30));
    Move(onTarget);
    ASSERT_TRUE(control.DraftConnection());
    const QImage before = Image();
    SaveImageOnFailure keep(before, QStringLiteral("mousemove_draftconnection"));
    // The line runs between the two bars, where nothing else is painted.
    control.ReleaseDraftConnection();
    control.Paint();
    const QImage without = Image();
    const TRect between(bar->DrawedRect().Left, bar->DrawedRect().Top, onTarget.X + 1, onTarget.Y + 1);
    EXPECT_FALSE(SameArea(before, without, between)) << "no draft link painted";
}

TEST_F(PaintedGesture, AutoScrollMovesTheTimeAxisAndItsScrollBar)
{
    Press(Mid(bar->DrawedRect()));
    Move(TPoint(Mid(bar->DrawedRect()).X + 30, Mid(bar->DrawedRect()).Y));
    ASSERT_EQ(control.OperationMode(), omMoveBar);
    // Both starting values are read after the drag has begun, so a difference can come only from
    // the move to the edge.
    const TDateTime start = control.VantrelView()->StartDate();
    const int position = control.GanttScrollBar()->Position();
    // Five pixels from the right border is inside the scrolling zone. One such move shifts the
    // axis by one day, and the scroll bar has to follow.
    Move(TPoint(control.width() - 5, Mid(bar->DrawedRect()).Y));
    EXPECT_EQ(control.VantrelView()->StartDate(), start + 1);
    EXPECT_NE(control.GanttScrollBar()->Position(), position);
    // Ends the drag without committing it, as the test is about scrolling only.
    control.CancelOperation();
}

TEST_F(PaintedGesture, AutoScrollMovesTheRowsAndTheVerticalScrollBar)
{
    control.BeginUpdate();
    TGanttColumn* column = control.Columns()->Add(etSingleLineText);
    // With the three rows of SetUp this makes 63, more than fit into the height, so there is
    // something to scroll to.
    for (int i = 0; i < 60; ++i)
        dc->AddRow();
    control.EndUpdate();
    control.Paint();
    ASSERT_EQ(control.TopRowIndex(), 0);
    const int position = control.VerticalScrollBar()->Position();
    Press(Mid(third->GetGanttCell(column->Index())->FDrawedRect));
    ASSERT_EQ(control.OperationMode(), omCellMouseDown);
    // Five pixels above the bottom border, with the button held from a cell press. One move
    // scrolls by exactly one row, and the scroll bar moves by the same step.
    Move(TPoint(40, control.height() - 5));
    EXPECT_EQ(control.TopRowIndex(), 1);
    EXPECT_EQ(control.VerticalScrollBar()->Position(), position + 1);
    Release(TPoint(40, control.height() - 5));
}

// ---------------------------------------------------------------------------------------------
// New PERT boxes dragged out of an empty part of the PERT chart

struct PertGesture : PaintedGesture {
    TPoint press;
    void SetUp() override
    {
        PaintedGesture::SetUp();
        control.SetGraphType(gtPert);
        dc->AddPertbar(first, nullptr);
        control.Paint();
        press = TPoint(900, 500);
    }
    TObject* Under(TPoint p)
    {
        THintInfo hint;
        return control.GetObjectUnderCursor(p.X, p.Y, hint);
    }
    void DragOut()
    {
        // Three steps are needed: the press on empty chart, a move of 10 pixels that crosses the
        // threshold, and one more that brings up the draft.
        Press(press);
        Move(TPoint(press.X + 10, press.Y + 10));
        Move(TPoint(press.X + 20, press.Y + 20));
    }
    // Turns a mouse position into PERT chart coordinates: the scroll position is added, and what
    // stands left of and above the chart is taken off. Unscrolled, a tree of 300 and a splitter of
    // 10, for instance, would turn x 900 into 590.
    TPoint CanvasOf(TPoint p) const
    {
        return TPoint(p.X + control.LeftPertPos() - control.GetTreeWidth() - control.Splitter()->Width(),
                      p.Y + control.TopPertPos() - control.GetHeaderHeight());
    }
};

TEST_F(PertGesture, ADraggedOutBoxIsPaintedAndBecomesAPertBarOfTheFirstRowWithout)
{
    ASSERT_EQ(Under(press), nullptr);
    ASSERT_EQ(second->PertBar(), nullptr);
    TGanttBaseBar* made = nullptr;
    control.OnAfterDragNewBar = [&](TGanttBaseBar* b) { made = b; };
    Press(press);
    ASSERT_EQ(control.OperationMode(), omClickEmptyPertChart);
    Move(TPoint(press.X + 5, press.Y + 5));
    EXPECT_EQ(control.OperationMode(), omClickEmptyPertChart) << "five pixels are no drag yet";
    // The distance counts from the press and not from the last move: six pixels on one axis are
    // enough, while five on both were not.
    Move(TPoint(press.X + 6, press.Y));
    ASSERT_EQ(control.OperationMode(), omDragNewPertBar);
    Move(TPoint(press.X + 20, press.Y + 20));
    ASSERT_TRUE(control.DraftPertBar());
    EXPECT_EQ(control.DraftPertBar()->Row(), second);
    const TPoint canvas = CanvasOf(press);
    // The mouse is 20 pixels further on by now, but the box keeps its corner where the press was.
    EXPECT_EQ(TPoint(control.DraftPertBar()->X(), control.DraftPertBar()->Y()), canvas);
    const QImage image = Image();
    SaveImageOnFailure keep(image, QStringLiteral("mousemove_draftpertbar"));
    // The outline stands where the press was.
    EXPECT_TRUE(PixelIs(image, press.X, press.Y + 30, kDraftOutline));
    // The width includes the first column, so the last one is at X + Width - 1: a box 100 wide
    // starting at 900 ends at 999.
    EXPECT_TRUE(PixelIs(image, press.X + control.DraftPertBar()->Width() - 1, press.Y + 30, kDraftOutline));

    Release(TPoint(press.X + 20, press.Y + 20));
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(control.DraftPertBar(), nullptr);
    ASSERT_TRUE(second->PertBar());
    EXPECT_EQ(made, second->PertBar());
    EXPECT_EQ(TPoint(second->PertBar()->X(), second->PertBar()->Y()), canvas);
    // The drag gives no date in a PERT chart; the new box gets the day of the fixture's clock.
    EXPECT_EQ(second->PertBar()->StartDate(), EncodeDate(2024, 1, 3));
    // Only the first row without a box is used, and later free rows stay as they were.
    EXPECT_EQ(third->PertBar(), nullptr);
}

TEST_F(PertGesture, ACancelledAddCreatesNoBoxAndReportsNothing)
{
    int made = 0;
    control.OnAfterDragNewBar = [&](TGanttBaseBar*) { ++made; };
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool& cancel) { cancel = true; };
    DragOut();
    // The draft is there despite the veto, which is therefore asked for only when the box is to be
    // added. The release still has to drop the draft.
    ASSERT_TRUE(control.DraftPertBar());
    Release(TPoint(press.X + 20, press.Y + 20));
    EXPECT_EQ(second->PertBar(), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(control.DraftPertBar(), nullptr);
}

TEST_F(PertGesture, EscapeDropsTheDraftBox)
{
    DragOut();
    ASSERT_TRUE(control.DraftPertBar());
    TVirtualKey key = VK_ESCAPE;
    control.KeyDown(key, TShiftState());
    EXPECT_EQ(control.DraftPertBar(), nullptr);
    Release(TPoint(press.X + 20, press.Y + 20));
    EXPECT_EQ(second->PertBar(), nullptr);
}

struct PertRowCase {
    const char* name;
    bool autoCreateRow;
    // Includes the three rows made in SetUp, so 4 means that one was added and 3 that none was.
    int rowsAfter;
};

struct PertWithoutFreeRow : PertGesture, ::testing::WithParamInterface<PertRowCase> {};

TEST_P(PertWithoutFreeRow, AddsARowOnlyWhenThePertViewSaysSo)
{
    const PertRowCase& c = GetParam();
    // The first row already has its box, so these two use up the remaining free rows and leave the
    // drag with nowhere to put a new one.
    dc->AddPertbar(second, nullptr);
    dc->AddPertbar(third, nullptr);
    control.PertChartView()->SetAutoCreateNewRow(c.autoCreateRow);
    control.Paint();
    ASSERT_EQ(Under(press), nullptr);
    DragOut();
    Release(TPoint(press.X + 20, press.Y + 20));
    // Stops the test on a mismatch, because the fourth row, index 3, is read next and exists only
    // if it was added.
    ASSERT_EQ(control.AbsoluteRowCount(), c.rowsAfter);
    if (c.autoCreateRow) {
        TGanttRow* added = control.AbsoluteRows().Items(3);
        ASSERT_TRUE(added->PertBar());
        EXPECT_EQ(TPoint(added->PertBar()->X(), added->PertBar()->Y()), CanvasOf(press));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PertWithoutFreeRow,
                         ::testing::Values(PertRowCase{"autoCreate", true, 4}, PertRowCase{"none", false, 3}),
                         [](const ::testing::TestParamInfo<PertRowCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantrel::test
