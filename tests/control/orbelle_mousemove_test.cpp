// Whole mouse gestures on a chart laid out by hand: press, moves and release, and what the chart
// holds afterwards and after undo.

#include "control/ganttresizer.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "presschart.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

namespace vantrel::test {
namespace {

struct MouseGesture : PressChart {
    size_t undoBase = 0;
    void SetUp() override
    {
        PressChart::SetUp();
        undoBase = control.UndoRedoStack()->UndoStack.size();
        control.Modified = false;
        control.ViewModified = false;
    }
    TPoint BarPt(int AX = 370) const { return TPoint(AX, Top(0) + 12); }
    void Move(TPoint APoint, TShiftState AShift = TShiftState{ssLeft}) { control.MouseMove(AShift, APoint.X, APoint.Y); }
    size_t UndoEntries() const { return control.UndoRedoStack()->UndoStack.size() - undoBase; }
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
    Move(BarPt(372));
    EXPECT_EQ(control.OperationMode(), omBarMouseDown);
    EXPECT_EQ(UndoEntries(), 0u);
    EXPECT_EQ(OpBarCount(), 0);
}

TEST_F(MouseGesture, MovingABarMovesItOnReleaseAndUndoTakesItBack)
{
    const QUuid guid = bar->GUID();
    int after = 0;
    control.OnAfterBarMove = [&](TGanttBaseBar*) { ++after; };
    Press(BarPt());
    Move(BarPt(400));
    EXPECT_EQ(control.OperationMode(), omMoveBar);
    EXPECT_EQ(UndoEntries(), 1u);
    EXPECT_GT(OpBarCount(), 0);
    Move(BarPt(420));
    // The real bar stays where it was until the release.
    EXPECT_EQ(control.GetBarByGUID(guid)->StartDate(), kMon);
    Release(BarPt(420));
    EXPECT_EQ(control.OperationMode(), omSelecting);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(control.Modified);
    EXPECT_EQ(OpBarCount(), 0);
    ASSERT_TRUE(control.GetBarByGUID(guid));
    EXPECT_GT(control.GetBarByGUID(guid)->StartDate(), kMon);
    control.UndoRedoStack()->Undo();
    ASSERT_TRUE(control.GetBarByGUID(guid));
    EXPECT_EQ(control.GetBarByGUID(guid)->StartDate(), kMon);
}

TEST_F(MouseGesture, ACancelledBeforeEventStartsNoMoveAndPushesNoUndo)
{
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
    Release(BarPt(420), mbRight);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(control.Modified);
    EXPECT_EQ(bar->StartDate(), kMon);
    EXPECT_EQ(OpBarCount(), 0);
}

TEST_F(MouseGesture, CancellingAMoveDropsTheCopiesAndTheirConnections)
{
    TGanttBaseBar* next = dc->AddTaskBar(kWed + 1, kWed + 2, other);
    dc->AddConnection(bar, next, bcFinishToStart, false);
    Press(BarPt());
    Move(BarPt(420));
    ASSERT_EQ(control.OperationMode(), omMoveBar);
    EXPECT_GT(dc->OpConnectionsCount(), 0);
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
    Press(BarPt(399));
    Move(BarPt(430));
    EXPECT_EQ(control.OperationMode(), omResizeBarRight);
    // The move that starts the operation only takes the copies; the next one drags.
    Move(BarPt(431));
    Release(BarPt(431));
    EXPECT_EQ(after, 1);
    TGanttBaseBar* now = control.GetBarByGUID(bar->GUID());
    ASSERT_TRUE(now);
    EXPECT_GT(now->EndDate(), end);
    EXPECT_EQ(now->StartDate(), kMon);
}

TEST_F(MouseGesture, AChangeOfRowLeavesOneBarWithTheGuidAndUndoes)
{
    const QUuid guid = bar->GUID();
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
    Move(TPoint(370, Top(1) + 13));
    Release(TPoint(370, Top(1) + 12));
    EXPECT_TRUE(fired);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Row(), other);
    EXPECT_TRUE(row->Bars().empty());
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
    Press(TPoint(305, 100));
    ASSERT_EQ(control.OperationMode(), omSplitterMoving);
    Move(TPoint(250, 100));
    EXPECT_TRUE(control.Splitter()->Dragging());
    EXPECT_EQ(control.Splitter()->HorzDragPosition(), 250);
    Release(TPoint(250, 100));
    EXPECT_EQ(control.GetTreeWidth(), 250);
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(control.ViewModified);
    EXPECT_FALSE(control.Splitter()->Dragging());
}

TEST_F(MouseGesture, CancellingASplitterDragLeavesNoDragLine)
{
    Press(TPoint(305, 100));
    Move(TPoint(250, 100));
    control.CancelOperation();
    EXPECT_FALSE(control.Splitter()->Dragging());
    EXPECT_EQ(control.Splitter()->HorzDragPosition(), -1);
    EXPECT_EQ(control.GetTreeWidth(), kTreeWidth);
}

TEST_F(MouseGesture, APressOnAColumnBorderWithoutADragReportsNothing)
{
    int resized = 0;
    control.OnColumnResized = [&](TObject*) { ++resized; };
    const TPoint border(text->FDrawedRect.Right, 20);
    Press(border);
    ASSERT_EQ(control.OperationMode(), omResizing);
    Release(border);
    EXPECT_EQ(resized, 0);
    EXPECT_FALSE(control.Modified);
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(MouseGesture, DraggingAColumnBorderResizesTheColumn)
{
    int resized = 0;
    control.OnColumnResized = [&](TObject*) { ++resized; };
    const int width = text->Width();
    const TPoint border(text->FDrawedRect.Right, 20);
    Press(border);
    Move(TPoint(border.X + 20, 20));
    Release(TPoint(border.X + 20, 20));
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(text->Width(), width + 20);
    EXPECT_TRUE(control.Modified);
    EXPECT_EQ(control.Resizer()->ResizeMode(), rmNone);
}

TEST_F(MouseGesture, ACellDragExtendsTheSelection)
{
    control.OptionsSelection()->SetMultiSelect(true);
    Press(CellPt(0, 0));
    ASSERT_EQ(control.OperationMode(), omCellMouseDown);
    Move(CellPt(2, 0));
    Release(CellPt(2, 0));
    EXPECT_TRUE(control.Selection()->Selected(row->GetGanttCell(0)));
    EXPECT_TRUE(control.Selection()->Selected(third->GetGanttCell(0)));
}

TEST_F(MouseGesture, TheBarMouseUpEventNamesThePressedBar)
{
    TObject* sender = nullptr;
    control.OnBarMouseUp = [&](TObject* s, TMouseButton, TShiftState, int, int) { sender = s; };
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
    Move(TablePt(2, 380));
    ASSERT_EQ(control.OperationMode(), omStartDragNewBar);
    ASSERT_EQ(control.DraftBars().size(), 1u);
    Move(TablePt(2, 400));
    EXPECT_EQ(control.DraftBars().front()->Row(), third);
    EXPECT_GT(control.DraftBars().front()->EndDate(), control.DraftBars().front()->StartDate());
    Release(TablePt(2, 400));
    ASSERT_EQ(third->Bars().size(), 1u);
    EXPECT_EQ(made, third->Bars().front());
    EXPECT_EQ(made->BarType(), btTaskBar);
    EXPECT_TRUE(control.DraftBars().empty());
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

TEST_F(MouseGesture, ACancelledAddCreatesNothingAndReportsNothing)
{
    int made = 0;
    control.OnAfterDragNewBar = [&](TGanttBaseBar*) { ++made; };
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
    dc->AddTaskBar(view->GetDateAbs(360), view->GetDateAbs(380), other);
    ASSERT_EQ(other->Bars().size(), 1u);
    Press(TablePt(1, 420));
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
    Release(TablePt(2, 380));
    EXPECT_TRUE(third->Bars().empty());
}

// ---------------------------------------------------------------------------------------------
// The cursor a move shows over each kind of object

struct CursorCase {
    const char* name;
    int x;
    int y;
    TCursor cursor;
};

struct HoverCursor : MouseGesture, ::testing::WithParamInterface<CursorCase> {};

TEST_P(HoverCursor, ShowsTheCursorOfTheObject)
{
    const CursorCase& c = GetParam();
    Move(TPoint(c.x, c.y), TShiftState());
    EXPECT_EQ(control.Cursor(), c.cursor);
    EXPECT_EQ(control.mmcCursor, c.cursor);
}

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
    const auto paints = control.PaintCount();
    Move(CellPt(1, 0), TShiftState());
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST_F(MouseGesture, ALockedBarShowsTheRefusingCursor)
{
    bar->SetLocked(true);
    Move(BarPt(), TShiftState());
    EXPECT_EQ(control.Cursor(), crDragBarInvalid);
}

TEST_F(MouseGesture, LeavingABarClearsItsHotMark)
{
    Move(BarPt(), TShiftState());
    EXPECT_TRUE(bar->HotTracked());
    Move(TablePt(2), TShiftState());
    EXPECT_FALSE(bar->HotTracked());
}

TEST_F(MouseGesture, QtMouseEventsDriveAWholeMove)
{
    int after = 0;
    control.OnAfterBarMove = [&](TGanttBaseBar*) { ++after; };
    control.setMouseTracking(true);
    QTest::mouseMove(&control, QPoint(370, Top(0) + 12));
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(370, Top(0) + 12));
    QMouseEvent move(QEvent::MouseMove, QPointF(420, Top(0) + 12), QPointF(420, Top(0) + 12), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
    EXPECT_EQ(control.OperationMode(), omMoveBar);
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(420, Top(0) + 12));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(control.OperationMode(), omSelecting);
}

} // namespace
} // namespace vantrel::test
