// The scroll bars follow the top row and the left column however these change, so that the
// next wheel notch moves one step from what shows; a sideways wheel scrolls sideways.

#include "control/ganttindicator.h"
#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "model/displayablerows.h"
#include "model/ganttcell.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttundoredo.h"
#include "platform/clock.h"
#include "platform/stringlist.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>

#include <functional>
#include <string>

namespace vantrel::test {
namespace {

/// One wheel event at a point of the control; angle in eighths of a degree (120 a notch).
void WheelAt(TVantrel& AControl, QPoint APos, QPoint AAngle, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
{
    QWheelEvent event(QPointF(APos), AControl.mapToGlobal(QPointF(APos)), QPoint(), AAngle, Qt::NoButton, AModifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&AControl, &event);
}

/// A 600 x 300 control with a text column and 40 rows "r0" .. "r39"; the second row is a group
/// with three children.
struct FollowChart : ::testing::Test {
    TFixedClock clock{EncodeDate(2014, 1, 1)};
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRow* group = nullptr;

    void SetUp() override
    {
        control.resize(600, 300);
        control.SetTreeWidth(250);
        control.BeginUpdate();
        dc->AddColumn()->SetWidth(120);
        for (int i = 0; i < 36; ++i) {
            TGanttRow* row = dc->AddRow();
            if (i == 1) {
                group = row;
                for (int c = 0; c < 3; ++c)
                    group->AddChild();
            }
        }
        for (int i = 0; i < control.GetAbsoluteRowCount(); ++i)
            control.GetAbsoluteGanttRow(i)->GetGanttCell(0)->SetText(QStringLiteral("r%1").arg(i));
        control.EndUpdate();
        control.UndoRedoStack()->Clear();
    }

    void WheelDown(int ANotches = 1) { WheelAt(control, QPoint(100, 100), QPoint(0, -120 * ANotches)); }
    void WheelUp() { WheelAt(control, QPoint(100, 100), QPoint(0, 120)); }

    /// The visible index of the displayable row k places below (or above) the top row.
    int Below(int ATop, int AStep) const
    {
        const TDisplayableRows& rows = control.DisplayableRows();
        return rows.IndexAt(rows.OrdinalAtOrAfter(ATop) + AStep);
    }
    /// The thumb shows the top row.
    ::testing::AssertionResult ThumbShowsTopRow() const
    {
        const int ordinal = control.DisplayableRows().OrdinalAtOrAfter(control.TopRowIndex());
        if (control.VerticalScrollBar()->Position() == ordinal)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "thumb at " << control.VerticalScrollBar()->Position()
                                             << ", top row at displayable row " << ordinal;
    }
};

struct TopRowCase {
    const char* name;
    /// Changes the top row; returns the visible index it shows then.
    std::function<int(FollowChart&)> change;
};

class TopRowChanges : public FollowChart, public ::testing::WithParamInterface<TopRowCase> {};

TEST_P(TopRowChanges, TheThumbFollowsAndTheWheelStepsFromTheTopRow)
{
    const int top = GetParam().change(*this);
    ASSERT_EQ(control.TopRowIndex(), top);
    EXPECT_TRUE(ThumbShowsTopRow());
    WheelDown();
    EXPECT_EQ(control.TopRowIndex(), Below(top, 1)) << "one notch down moves one row";
    WheelUp();
    EXPECT_EQ(control.TopRowIndex(), top) << "and one notch up back";
}

const TopRowCase kTopRowCases[] = {
    {"setter",
     [](FollowChart& f) {
         f.control.SetTopRowIndex(9);
         return 9;
     }},
    {"setterAfterWheel",
     [](FollowChart& f) {
         f.WheelDown(12);
         f.control.SetTopRowIndex(7);
         return 7;
     }},
    {"undo",
     [](FollowChart& f) {
         f.control.SetTopRowIndex(6);
         f.dc->AddRow(); // the snapshot keeps the top row
         f.WheelDown(8);
         f.control.UndoRedoStack()->Undo();
         return 6;
     }},
    {"redo",
     [](FollowChart& f) {
         f.control.SetTopRowIndex(6);
         f.dc->AddRow();
         f.control.UndoRedoStack()->Undo();
         f.WheelDown(8);
         f.control.UndoRedoStack()->Redo();
         return f.control.TopRowIndex();
     }},
    {"filter",
     [](FollowChart& f) {
         f.WheelDown(10);
         // Every row but one passes; the table starts at its top again.
         QStringList texts;
         for (int i = 0; i < 40; ++i)
             if (i != 20)
                 texts << QStringLiteral("r%1").arg(i);
         f.dc->ApplyFilter(0, TStringList(texts));
         return 0;
     }},
    {"collapseAbove",
     [](FollowChart& f) {
         f.WheelDown(10);
         const int top = f.control.TopRowIndex();
         f.group->Collapse();
         f.control.Update();
         return top;
     }},
    {"expandAbove",
     [](FollowChart& f) {
         f.group->Collapse();
         f.control.Update();
         f.WheelDown(10);
         const int top = f.control.TopRowIndex();
         f.group->Expand();
         f.control.Update();
         return top;
     }},
};

INSTANTIATE_TEST_SUITE_P(Scrolling, TopRowChanges, ::testing::ValuesIn(kTopRowCases),
                         [](const ::testing::TestParamInfo<TopRowCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Sideways

/// Six columns of 100 pixels after the first: the tree of 250 pixels shows about two.
struct SidewaysChart : FollowChart {
    void SetUp() override
    {
        FollowChart::SetUp();
        control.IndicatorColumn()->SetAutoWidth(false);
        control.IndicatorColumn()->SetWidth(20);
        for (int i = 0; i < 6; ++i)
            dc->AddColumn()->SetWidth(100);
        control.Paint();
    }
    static constexpr QPoint kOverTable{100, 100};
    QPoint OverChart() const { return QPoint(control.GetTreeWidth() + 100, 100); }
    void Sideways(QPoint APos, int ANotches) { WheelAt(control, APos, QPoint(-120 * ANotches, 0)); }
};

TEST_F(SidewaysChart, ASidewaysWheelOverTheTableScrollsTheColumns)
{
    ASSERT_FALSE(control.TreeScrollBar()->isHidden());
    Sideways(kOverTable, 1);
    EXPECT_EQ(control.LeftColumnIndex(), 1);
    EXPECT_EQ(control.TopRowIndex(), 0) << "the rows stay";
    Sideways(kOverTable, 2);
    EXPECT_EQ(control.LeftColumnIndex(), 3);
    Sideways(kOverTable, -1);
    EXPECT_EQ(control.LeftColumnIndex(), 2);
}

TEST_F(SidewaysChart, ASidewaysWheelStepsFromTheLeftColumnASetterChose)
{
    control.SetLeftColumnIndex(4);
    EXPECT_EQ(control.TreeScrollBar()->Position(), 4) << "the thumb shows the left column";
    Sideways(kOverTable, -1);
    EXPECT_EQ(control.LeftColumnIndex(), 3);
}

TEST_F(SidewaysChart, ASidewaysWheelOverTheChartMovesTheTimeAxisOneUnit)
{
    TVantrelView* view = control.VantrelView();
    const TDateTime start = view->StartDate();
    Sideways(OverChart(), 1);
    EXPECT_DOUBLE_EQ(view->StartDate(), start + 1);
    Sideways(OverChart(), 2);
    EXPECT_DOUBLE_EQ(view->StartDate(), start + 3);
    Sideways(OverChart(), -1);
    EXPECT_DOUBLE_EQ(view->StartDate(), start + 2);
    EXPECT_EQ(control.TopRowIndex(), 0) << "the rows stay";
    view->SetStartDate(start + 10);
    Sideways(OverChart(), 1);
    EXPECT_DOUBLE_EQ(view->StartDate(), start + 11) << "from the start a setter chose";
}

TEST_F(SidewaysChart, ASidewaysWheelInThePertChartMovesTheCanvas)
{
    control.SetGraphType(gtPert);
    const int before = control.LeftPertPos();
    control.PertHorzScrollBar()->SetMax(1000);
    Sideways(OverChart(), 1);
    EXPECT_EQ(control.LeftPertPos(), before + 25);
    EXPECT_EQ(control.TopPertPos(), 0);
}

// Shift does not turn the vertical wheel sideways (on X11 Qt delivers Shift+wheel as a vertical
// wheel with Shift held): over the Gantt chart and the table it moves the rows as the plain wheel
// does, and the time axis and the columns stay.
TEST_F(SidewaysChart, AShiftedVerticalWheelMovesTheRowsNotTheTimeAxis)
{
    TVantrelView* view = control.VantrelView();
    const TDateTime start = view->StartDate();
    const int top = control.TopRowIndex();
    WheelAt(control, OverChart(), QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(view->StartDate(), start);
    EXPECT_NE(control.TopRowIndex(), top) << "the rows move";
    const int afterChart = control.TopRowIndex();
    WheelAt(control, kOverTable, QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(control.LeftColumnIndex(), 0);
    EXPECT_NE(control.TopRowIndex(), afterChart) << "the rows move";
}

TEST_F(SidewaysChart, HalfASidewaysNotchWaitsForTheOtherHalf)
{
    WheelAt(control, kOverTable, QPoint(-60, 0));
    EXPECT_EQ(control.LeftColumnIndex(), 0);
    WheelAt(control, kOverTable, QPoint(-60, 0));
    EXPECT_EQ(control.LeftColumnIndex(), 1);
}

} // namespace
} // namespace vantrel::test
