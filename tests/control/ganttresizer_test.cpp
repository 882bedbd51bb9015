/*
 * Turns simulated drags into new row heights and column widths and checks limits, undo steps,
 * events and repaints. The fixture's Drag arms the control's resizer with an object, a mode, a
 * start point and a current point; UpdateResizedObject then commits the distance along the mode's
 * axis. The undo stack is emptied after the rows and the column are built, so its size afterwards
 * counts what a test itself does. The last group frees objects between arming and commit, when the
 * resizer must already have let go of its pointer.
 */
#include "control/ganttresizer.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrel;

namespace {

class ResizerFixture : public ::testing::Test {
protected:
    ResizerFixture()
    {
        dc->AddColumn();
        for (int i = 0; i < 5; ++i)
            dc->AddRow()->SetHeight(24);
        // Adding rows records undo steps. Without this Clear, the checks for exactly one step
        // after a resize would count the setup too.
        control.UndoRedoStack()->Clear();
    }

    // Arms the resizer on the object, presses at (100, 100) and drags to the point.
    void Drag(TObject* object, TResizeMode mode, TPoint to)
    {
        // The distance comes from the two positions: with the start fixed at (100, 100), a target
        // of (100, 110) means 10 pixels down. The resizer stays armed when Drag returns, so a test
        // can free objects before it commits.
        resizer.FResizerObject = object;
        resizer.SetResizeMode(mode);
        resizer.SetPosInitial(TPoint(100, 100));
        resizer.SetDragging(true);
        resizer.SetPos(to);
    }

    size_t UndoCount() const { return control.UndoRedoStack()->UndoStack.size(); }
    QString LastUndoCaption() const
    {
        // Calling back() on an empty stack is undefined, so an empty stack yields an empty caption
        // and the comparison fails in the ordinary way.
        return control.UndoRedoStack()->UndoStack.empty() ? QString() : control.UndoRedoStack()->UndoStack.back().Caption;
    }

    // The control has to be declared before the two members below, because their initialisers call
    // into it and members are initialised in declaration order. Both merely refer to objects
    // obtained from the control.
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttResizer& resizer = *control.Resizer();
};

} // namespace

TEST_F(ResizerFixture, StartsIdle)
{
    TGanttResizer fresh(&control);
    EXPECT_EQ(fresh.ResizeMode(), rmNone);
    EXPECT_EQ(fresh.Pos(), TPoint(-1, -1));
    EXPECT_EQ(fresh.PosInitial(), TPoint(-1, -1));
    EXPECT_FALSE(fresh.Dragging());
    EXPECT_EQ(fresh.FResizerObject, nullptr);
}

TEST_F(ResizerFixture, WithoutAnObjectNothingHappens)
{
    // Mode, positions and dragging flag are all set as for a real 50-pixel drag, so the null
    // object alone is what keeps the commit from recording a step or repainting.
    Drag(nullptr, rmVertical, TPoint(100, 150));
    const auto paints = control.PaintCount();
    resizer.UpdateResizedObject();
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(control.PaintCount(), paints);
}

// ---------------------------------------------------------------------------------------------
// Rows

namespace {

// A row starts at 24 pixels; height is what it should have after a drag from (100, 100) to the
// given point.
struct RowDragCase {
    const char* name;
    TResizeMode mode;
    TPoint to;
    int height;
};

class ResizerRow : public ResizerFixture, public ::testing::WithParamInterface<RowDragCase> {};

} // namespace

TEST_P(ResizerRow, HeightFollowsTheDragWithin2And250)
{
    const RowDragCase& c = GetParam();
    TGanttRow* row = control.GetGanttRow(1);
    test::EventRecorder<TObject*> resized;
    control.OnRowResized = resized.Callback();
    Drag(row, c.mode, c.to);
    // Counted after the drag is armed, so the difference of one belongs to the commit alone.
    const auto paints = control.PaintCount();
    resizer.UpdateResizedObject();
    EXPECT_EQ(row->Height(), c.height);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Zeilenhöhe"));
    ASSERT_EQ(resized.Count(), 1u);
    EXPECT_EQ(std::get<0>(resized.Calls()[0]), row);
    EXPECT_EQ(control.PaintCount(), paints + 1) << "one repaint for the whole resize";
    EXPECT_EQ(control.GetGanttRow(0)->Height(), 24) << "the neighbours stay";
}

// From a height of 24: 24 + 10 = 34; 24 - 30 = -6 is raised to 2; 24 + 300 = 324 is cut to 250; 24
// - 22 = 2 meets the limit exactly. In the horizontal case x moved by 10 and y by 200, so 34 shows
// that y was ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizerRow,
    ::testing::Values(RowDragCase{"down_by_10", rmVertical, TPoint(100, 110), 34},
                      RowDragCase{"up_by_30_stops_at_2", rmVertical, TPoint(100, 70), 2},
                      RowDragCase{"down_by_300_stops_at_250", rmVertical, TPoint(100, 400), 250},
                      RowDragCase{"up_by_22_reaches_2", rmVertical, TPoint(100, 78), 2},
                      RowDragCase{"sideways_only_changes_nothing", rmVertical, TPoint(160, 100), 24},
                      // The mode decides the axis: a horizontal drag measures x, whatever it resizes.
                      RowDragCase{"horizontal_mode_measures_x", rmHorizontal, TPoint(110, 300), 34}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResizerFixture, ARowThatDoesNotAllowResizeKeepsItsHeight)
{
    TGanttRow* row = control.GetGanttRow(2);
    row->SetAllowResize(false);
    test::EventRecorder<TObject*> resized;
    control.OnRowResized = resized.Callback();
    Drag(row, rmVertical, TPoint(100, 140));
    resizer.UpdateResizedObject();
    EXPECT_EQ(row->Height(), 24);
    // The event reports the finished drag, not a changed height, so a handler may be called for a
    // row that kept its size.
    EXPECT_EQ(resized.Count(), 1u);
}

TEST_F(ResizerFixture, ResizingOneOfSeveralSelectedRowsResizesThemAll)
{
    // The range includes both ends, rows 1 to 3. The drag on row 2 adds 12 pixels, 24 + 12 = 36,
    // and row 3 is locked to show that the lock is checked row by row.
    control.Selection()->SelectRange(1, 3);
    control.GetGanttRow(3)->SetAllowResize(false);
    Drag(control.GetGanttRow(2), rmVertical, TPoint(100, 112));
    resizer.UpdateResizedObject();
    EXPECT_EQ(control.GetGanttRow(1)->Height(), 36);
    EXPECT_EQ(control.GetGanttRow(2)->Height(), 36);
    EXPECT_EQ(control.GetGanttRow(3)->Height(), 24) << "a row that does not allow resize keeps its height";
    EXPECT_EQ(control.GetGanttRow(0)->Height(), 24);
    EXPECT_EQ(control.GetGanttRow(4)->Height(), 24);
    EXPECT_EQ(UndoCount(), 1u) << "one undo step for all rows";
}

TEST_F(ResizerFixture, ResizingAnUnselectedRowChangesOnlyThatRow)
{
    control.Selection()->SelectRange(1, 3);
    // Row 4 lies outside the selection, so the selected rows are left alone and just this one
    // shrinks, 24 - 10 = 14.
    Drag(control.GetGanttRow(4), rmVertical, TPoint(100, 90));
    resizer.UpdateResizedObject();
    EXPECT_EQ(control.GetGanttRow(4)->Height(), 14);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(control.GetGanttRow(i)->Height(), 24) << i;
}

TEST_F(ResizerFixture, WithoutResizeMultipleRowsOnlyTheDraggedRowChanges)
{
    control.OptionsBehaviour()->SetResizeMultipleRows(false);
    control.Selection()->SelectRange(1, 3);
    Drag(control.GetGanttRow(2), rmVertical, TPoint(100, 112));
    resizer.UpdateResizedObject();
    EXPECT_EQ(control.GetGanttRow(2)->Height(), 36);
    EXPECT_EQ(control.GetGanttRow(1)->Height(), 24);
    EXPECT_EQ(control.GetGanttRow(3)->Height(), 24);
}

TEST_F(ResizerFixture, ARowResizeIsUndone)
{
    TGanttRow* row = control.GetGanttRow(0);
    Drag(row, rmVertical, TPoint(100, 150));
    resizer.UpdateResizedObject();
    EXPECT_EQ(row->Height(), 74);
    control.UndoRedoStack()->Undo();
    // The row is fetched again by index, so the check does not depend on the old pointer surviving
    // the undo.
    EXPECT_EQ(control.GetGanttRow(0)->Height(), 24);
}

// ---------------------------------------------------------------------------------------------
// Columns and the indicator column

namespace {

struct WidthDragCase {
    const char* name;
    int width;
    int minWidth;
    int maxWidth;
    int dx;
    int expected;
};

class ResizerWidth : public ResizerFixture, public ::testing::WithParamInterface<WidthDragCase> {};

// One table serves the indicator column and the data column, which therefore follow the same rule:
// width plus dx, raised to the minimum, then cut to the maximum. 60 - 80 = -20 becomes 10, 60 + 80
// = 140 becomes 100. With minimum 50 and maximum 40, 60 passes the first step and is cut to 40 by
// the second.
const auto kWidthCases = ::testing::Values(WidthDragCase{"wider", 60, 10, 100, 15, 75},
                                           WidthDragCase{"narrower", 60, 10, 100, -15, 45},
                                           WidthDragCase{"stops_at_min", 60, 10, 100, -80, 10},
                                           WidthDragCase{"stops_at_max", 60, 10, 100, 80, 100},
                                           // A width set above the maximum snaps back at the first drag.
                                           WidthDragCase{"set_above_max_snaps_back", 500, 10, 100, 1, 100},
                                           // The lower limit is applied first, so a maximum below the minimum wins.
                                           WidthDragCase{"max_below_min_wins", 60, 50, 40, 0, 40});

} // namespace

TEST_P(ResizerWidth, IndicatorColumnWidthStaysWithinItsLimits)
{
    const WidthDragCase& c = GetParam();
    TGanttIndicatorColumn* indicator = control.IndicatorColumn();
    indicator->SetMinWidth(c.minWidth);
    indicator->SetMaxWidth(c.maxWidth);
    indicator->SetWidth(c.width);
    Drag(indicator, rmHorizontal, TPoint(100 + c.dx, 100));
    resizer.UpdateResizedObject();
    EXPECT_EQ(indicator->Width(), c.expected);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Spaltenbreite"));
}

TEST_P(ResizerWidth, ColumnWidthStaysWithinItsLimits)
{
    const WidthDragCase& c = GetParam();
    TGanttColumn* column = control.GetGanttColumn(0);
    column->SetMinWidth(c.minWidth);
    column->SetMaxWidth(c.maxWidth);
    column->SetWidth(c.width);
    Drag(column, rmHorizontal, TPoint(100 + c.dx, 100));
    resizer.UpdateResizedObject();
    EXPECT_EQ(column->Width(), c.expected);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Spaltenbreite"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizerWidth, kWidthCases, [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResizerFixture, AColumnResizeIsUndone)
{
    TGanttColumn* column = control.GetGanttColumn(0);
    // The default width is read instead of assumed, so the test holds for another default as long
    // as 30 more pixels fit within the column's limits.
    const int width = column->Width();
    Drag(column, rmHorizontal, TPoint(130, 100));
    resizer.UpdateResizedObject();
    EXPECT_EQ(column->Width(), width + 30);
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(control.GetGanttColumn(0)->Width(), width);
}

// ---------------------------------------------------------------------------------------------
// Objects freed during a drag

TEST_F(ResizerFixture, ResetGoesBackToIdle)
{
    Drag(control.GetGanttRow(0), rmVertical, TPoint(100, 120));
    resizer.Reset();
    EXPECT_EQ(resizer.ResizeMode(), rmNone);
    EXPECT_EQ(resizer.FResizerObject, nullptr);
    EXPECT_FALSE(resizer.Dragging());
}

TEST_F(ResizerFixture, ARowFreedDuringTheDragIsForgotten)
{
    Drag(control.GetGanttRow(1), rmVertical, TPoint(100, 140));
    // The resizer holds a plain pointer to the row. It has to drop it while the row is being
    // deleted, or the commit below would write to freed memory.
    dc->DeleteRow(1);
    EXPECT_EQ(resizer.FResizerObject, nullptr);
    EXPECT_EQ(resizer.ResizeMode(), rmNone);
    EXPECT_FALSE(resizer.Dragging());
    // Taken after the deletion, so a step recorded by DeleteRow itself does not disturb the
    // comparison.
    const size_t undo = UndoCount();
    resizer.UpdateResizedObject();
    EXPECT_EQ(UndoCount(), undo) << "the release writes into nothing";
    for (int i = 0; i < control.RowCount(); ++i)
        EXPECT_EQ(control.GetGanttRow(i)->Height(), 24) << i;
}

TEST_F(ResizerFixture, RowsFreedByAnUndoAreForgotten)
{
    // The stack is empty at this point, so adding the sixth row is the one step to undo, and Undo
    // frees exactly the row at index 5 that is being dragged.
    dc->AddRow();
    Drag(control.GetGanttRow(5), rmVertical, TPoint(100, 140));
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(resizer.FResizerObject, nullptr);
    resizer.UpdateResizedObject();
    EXPECT_EQ(control.RowCount(), 5);
}

TEST_F(ResizerFixture, AColumnFreedDuringTheDragIsForgotten)
{
    Drag(control.GetGanttColumn(0), rmHorizontal, TPoint(140, 100));
    dc->DeleteColumn(0);
    EXPECT_EQ(resizer.FResizerObject, nullptr);
    resizer.UpdateResizedObject();
    EXPECT_EQ(control.Columns()->Count(), 0);
}

TEST_F(ResizerFixture, FreeingAnotherObjectKeepsTheDrag)
{
    TGanttRow* row = control.GetGanttRow(0);
    Drag(row, rmVertical, TPoint(100, 110));
    // Deleting a row must cancel the drag only if it is the dragged one. Row 0 stays armed and
    // still grows by 10 at the commit.
    dc->DeleteRow(3);
    EXPECT_EQ(resizer.FResizerObject, row);
    EXPECT_TRUE(resizer.Dragging());
    resizer.UpdateResizedObject();
    EXPECT_EQ(row->Height(), 34);
}
