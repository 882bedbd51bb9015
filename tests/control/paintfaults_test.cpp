// Small faults of the picture: the corner between the scroll bars shows no chart, and a hint
// never outlives the data it describes.

#include "control/gantthint.h"
#include "control/ganttscrollbar.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/gantttaskbars.h"
#include "model/ganttundoredo.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/timer.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vantrel::test {
namespace {

const TDateTime kDay = EncodeDate(2014, 1, 6);

/// A 600 x 300 chart whose rows all carry a bar across the whole view.
struct FullChart : ::testing::Test {
    TFixedClock clock{EncodeDate(2014, 1, 1)};
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    std::vector<TGanttTaskBar*> bars;

    void SetUp() override
    {
        control.resize(600, 300);
        control.SetTreeWidth(200);
        control.VantrelView()->SetStartDate(kDay);
        control.BeginUpdate();
        for (int i = 0; i < 20; ++i)
            bars.push_back(dc->AddTaskBar(kDay - 30, kDay + 200, dc->AddRow()));
        control.EndUpdate();
        control.UndoRedoStack()->Clear();
    }
};

class ScrollBarCorner : public FullChart, public ::testing::WithParamInterface<TGraphType> {};

TEST_P(ScrollBarCorner, ShowsNeitherBarsNorRowsButTheTrackColour)
{
    control.SetGraphType(GetParam());
    control.Paint();
    const TGanttScrollBar* horizontal = GetParam() == gtGantt ? control.GanttScrollBar() : control.PertHorzScrollBar();
    const QRect bar = horizontal->geometry();
    const TRect corner(bar.x() + bar.width(), 300 - 17, 600, 300);
    ASSERT_FALSE(corner.IsEmpty());
    const QImage& image = control.BackBitmap()->Image();
    const SaveImageOnFailure keep(image, QStringLiteral("scrollbarcorner_%1").arg(static_cast<int>(GetParam())));
    EXPECT_TRUE(AreaIs(image, corner, control.VerticalScrollBar()->StyleTrack()->Fill()->ColorCold()));
}

INSTANTIATE_TEST_SUITE_P(Paint, ScrollBarCorner, ::testing::Values(gtGantt, gtPert),
                         [](const ::testing::TestParamInfo<TGraphType>& info) {
                             return std::string(info.param == gtGantt ? "gantt" : "pert");
                         });

// ---------------------------------------------------------------------------------------------
// Hints

struct HintCase {
    const char* name;
    /// Changes what the hint of the first bar describes.
    std::function<void(FullChart&)> change;
};

class HintAfterAChange : public FullChart, public ::testing::WithParamInterface<HintCase> {};

/// The middle of the first bar's shown part.
TPoint OnFirstBar(const TVantrel& AControl, const TGanttBaseBar* ABar)
{
    const TRect r = ABar->DrawedRect();
    return TPoint(std::max(r.Left, AControl.GetTreeWidth() + 20) + 20, (r.Top + r.Bottom) / 2);
}

void Drag(FullChart& f, int ADx)
{
    const TPoint p = OnFirstBar(f.control, f.bars.front());
    f.control.MouseMove(TShiftState(), p.X, p.Y);
    f.control.MouseDown(mbLeft, TShiftState{ssLeft}, p.X, p.Y);
    f.control.MouseMove(TShiftState{ssLeft}, p.X + ADx / 2, p.Y);
    f.control.MouseMove(TShiftState{ssLeft}, p.X + ADx, p.Y);
    // The mouse rests during the drag: the hint of what is dragged comes up.
    f.control.HintController()->HintTimer()->Tick();
    f.control.MouseUp(mbLeft, TShiftState(), p.X + ADx, p.Y);
}

TEST_P(HintAfterAChange, IsTakenDownAndDoesNotComeBack)
{
    control.OptionsBehaviour()->SetDeleteBars(true);
    control.Paint();
    const TPoint p = OnFirstBar(control, bars.front());
    control.MouseMove(TShiftState(), p.X, p.Y);
    TGanttHintController* hints = control.HintController();
    hints->HintTimer()->Tick();
    ASSERT_TRUE(hints->CanShowHint()) << "the bar's hint shows";

    GetParam().change(*this);
    EXPECT_FALSE(hints->CanShowHint());
    hints->HintTimer()->Tick();
    EXPECT_FALSE(hints->CanShowHint()) << "no hint waits to show old data";
}

const HintCase kHintCases[] = {
    {"removeBar", [](FullChart& f) { f.dc->RemoveBar(f.bars.front(), false); }},
    {"deleteRow", [](FullChart& f) { f.dc->DeleteRow(f.bars.front()->Row()); }},
    {"dragBar", [](FullChart& f) { Drag(f, 60); }},
};

INSTANTIATE_TEST_SUITE_P(Hints, HintAfterAChange, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(FullChart, AHintOfABarThatStaysIsNotTakenDownByAnotherBarGoing)
{
    control.Paint();
    const TPoint p = OnFirstBar(control, bars.front());
    control.MouseMove(TShiftState(), p.X, p.Y);
    control.HintController()->HintTimer()->Tick();
    ASSERT_TRUE(control.HintController()->CanShowHint());
    dc->RemoveBar(bars.back(), false);
    EXPECT_TRUE(control.HintController()->CanShowHint());
}

// ---------------------------------------------------------------------------------------------
// A hint stays with the picture it was raised over: switching the view, a context menu (a right
// press) and the mouse leaving the control take it down, shown or still waiting for its delay.

struct ShownChart : FullChart {
    void SetUp() override
    {
        FullChart::SetUp();
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        control.Paint();
    }

    QPoint OnBar() const
    {
        const TPoint p = OnFirstBar(control, bars.front());
        return QPoint(p.X, p.Y);
    }

    /// A move without buttons straight to the control (the test pointer may rest elsewhere).
    void MoveTo(QPoint APoint)
    {
        QMouseEvent move(QEvent::MouseMove, APoint, control.mapToGlobal(APoint), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&control, &move);
    }
};

struct HintGoneCase {
    const char* name;
    /// The mouse rested long enough for the hint to show before the gesture.
    bool shown;
    std::function<void(ShownChart&)> gesture;
};

class HintTakenDown : public ShownChart, public ::testing::WithParamInterface<HintGoneCase> {};

TEST_P(HintTakenDown, ByTheGestureForGood)
{
    TGanttHintController* hints = control.HintController();
    MoveTo(OnBar());
    if (GetParam().shown) {
        hints->HintTimer()->Tick();
        ASSERT_TRUE(hints->CanShowHint()) << "the bar's hint shows";
    }
    GetParam().gesture(*this);
    EXPECT_FALSE(hints->CanShowHint());
    // The delay that was running when the gesture came ends.
    hints->HintTimer()->Tick();
    EXPECT_FALSE(hints->CanShowHint()) << "the hint comes back after the gesture";
}

void RightPress(ShownChart& f)
{
    QTest::mousePress(&f.control, Qt::RightButton, Qt::NoModifier, f.OnBar());
}

void Leave(ShownChart& f)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&f.control, &leave);
}

void SwitchToPert(ShownChart& f)
{
    f.control.SetGraphType(gtPert);
}

const HintGoneCase kHintGoneCases[] = {
    {"rightPressWhileTheHintWaits", false, RightPress},
    {"rightPressOverTheShownHint", true, RightPress},
    {"leaveWhileTheHintWaits", false, Leave},
    {"leaveWithTheHintShown", true, Leave},
    {"pertViewWhileTheHintWaits", false, SwitchToPert},
    {"pertViewWithTheHintShown", true, SwitchToPert},
};

INSTANTIATE_TEST_SUITE_P(Hints, HintTakenDown, ::testing::ValuesIn(kHintGoneCases),
                         [](const ::testing::TestParamInfo<HintGoneCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantrel::test
