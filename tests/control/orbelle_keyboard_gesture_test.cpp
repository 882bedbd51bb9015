// Insert and Delete while the mouse is pressed: the object under the mouse then takes part in
// the running operation, so the keys wait until the mouse rests again.

#include "foundation/ganttoptions.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttselection.h"
#include "presschart.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaEnum>

namespace vantrel::test {
namespace {

struct KeysDuringAGesture : PressChart {
    void SetUp() override
    {
        PressChart::SetUp();
        TGanttOptionsBehaviour* behaviour = control.OptionsBehaviour();
        behaviour->SetDeleteBars(true);
        behaviour->SetInsertRows(true);
        behaviour->SetDeleteRows(true);
    }
    void Key(TVirtualKey AKey)
    {
        TVirtualKey key = AKey;
        control.KeyDown(key, TShiftState());
    }
    static TPoint BarPt(int AX = 370) { return TPoint(AX, Top(0) + 12); }
};

struct GestureCase {
    const char* name;
    int moveToX;   // 0: pressed only
    TOperationMode mode;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class KeysDuringABarGesture : public KeysDuringAGesture, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(KeysDuringABarGesture, DeleteAndInsertWaitForTheRelease)
{
    const GestureCase& c = GetParam();
    const QUuid guid = bar->GUID();
    const int rows = control.AbsoluteRowCount();
    Press(BarPt());
    if (c.moveToX)
        control.MouseMove(TShiftState{ssLeft}, c.moveToX, BarPt().Y);
    ASSERT_EQ(control.OperationMode(), c.mode);
    // Pressed, the bar is under the mouse; moving, its operation copy.
    ASSERT_NE(control.LastHotTracked(), nullptr);

    Key(VK_DELETE);
    Key(VK_INSERT);
    EXPECT_NE(control.GetBarByGUID(guid), nullptr) << "the pressed bar stays";
    EXPECT_EQ(control.AbsoluteRowCount(), rows);
    EXPECT_EQ(control.OperationMode(), c.mode) << "the keys leave the operation running";

    Release(c.moveToX ? BarPt(c.moveToX) : BarPt());
    EXPECT_EQ(control.OperationMode(), omSelecting);
    TGanttBaseBar* released = control.GetBarByGUID(guid);
    ASSERT_NE(released, nullptr);

    // With the mouse at rest over the bar, the same key removes it.
    control.SetLastHotTracked(released);
    Key(VK_DELETE);
    EXPECT_EQ(control.GetBarByGUID(guid), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bar, KeysDuringABarGesture,
                         ::testing::Values(GestureCase{"pressed", 0, omBarMouseDown}, GestureCase{"moving", 420, omMoveBar}),
                         [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// Every mode but selecting: a row under the mouse, a row selected, and neither key acts.
class KeysInAnOperation : public KeysDuringAGesture, public ::testing::WithParamInterface<TOperationMode> {};

TEST_P(KeysInAnOperation, LeaveRowsAndBarsAlone)
{
    control.Selection()->SelectRow(0);
    control.SetOperationMode(GetParam());
    const int rows = control.AbsoluteRowCount();
    for (TObject* hot : {static_cast<TObject*>(row), static_cast<TObject*>(row->GetGanttCell(0)), static_cast<TObject*>(bar),
                         static_cast<TObject*>(nullptr)}) {
        control.SetLastHotTracked(hot);
        Key(VK_INSERT);
        Key(VK_DELETE);
    }
    EXPECT_EQ(control.AbsoluteRowCount(), rows);
    EXPECT_EQ(row->BarCount(), 1);
    EXPECT_EQ(control.OperationMode(), GetParam());
    control.SetOperationMode(omSelecting);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeysInAnOperation,
                         ::testing::Values(omSplitterMoving, omResizing, omColumnMouseDown, omRowMouseDown, omBarMouseDown,
                                           omRangePickerMove, omStartDragNewBar, omStartDragStartConnection, omMoveBar,
                                           omResizeBarLeft, omResizeBarRight, omSelectionRect, omBarChangeRow, omRowDrag),
                         [](const ::testing::TestParamInfo<TOperationMode>& info) {
                             return std::string(QMetaEnum::fromType<TOperationMode>().valueToKey(info.param));
                         });

} // namespace
} // namespace vantrel::test
