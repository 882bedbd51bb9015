/*
 * Checks the behaviour that bars of different kinds share through their base class, together with
 * the draft bar, the range selectors and the text settings. Much of what a bar answers depends on
 * its surroundings, namely its row, the control's schedule options or the rectangles last painted,
 * so the tests set these first and then ask the bar. Rectangles are entered by hand, which makes
 * mouse regions and heights testable without painting. Tables of cases drive the tests with many
 * inputs, and each case name says which rule it stands for. Bars without a row come up repeatedly,
 * as they must fall back to fixed answers.
 */
#include "model/ganttbasebars.h"

#include "foundation/ganttresources.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/pertbars.h"
#include "platform/exceptions.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---------------------------------------------------------------------------------------------
// Kinds: type, look and the five permission questions

struct KindCase {
    const char* name;
    TGanttBarType type;
    // Height and colour are those of a freshly made bar, before anything is set on it.
    int height;
    TColor color;
    bool vertical, horizontal, resize, multiRow, connections;
};

class BarKinds : public BarChart, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BarKinds, FactoryMakesTheKindWithItsLookAndPermissions)
{
    const KindCase& c = GetParam();
    // The PERT bar is constructed directly because CreateBar returns null for that kind. In both
    // branches the bar is unattached, so the smart pointer owns it.
    std::unique_ptr<TGanttBaseBar> bar(c.type == btPertBar ? new TPertBar(kMon, kTue, row)
                                                           : row->CreateBar(c.type, row, kMon, kTue));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BarType(), c.type);
    EXPECT_EQ(bar->Height(), c.height);
    EXPECT_EQ(bar->Color(), c.color);
    EXPECT_EQ(bar->Row(), row);
    // The bar has no owner passed to it and reaches the control through its row.
    EXPECT_EQ(bar->Owner(), &control);
    EXPECT_EQ(bar->AllowVerticalDrag(), c.vertical);
    EXPECT_EQ(bar->AllowHorizontalDrag(), c.horizontal);
    EXPECT_EQ(bar->AllowResize(), c.resize);
    EXPECT_EQ(bar->AllowMultiRow(), c.multiRow);
    EXPECT_EQ(bar->AllowConnections(), c.connections);
    EXPECT_FALSE(bar->GUID().isNull());
}

// Text and image bars are the kinds that may span several rows, and they take no connections.
// Shadow bars refuse all five questions. A summary bar can be resized but not dragged, while
// milestone and PERT bars are the reverse.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarKinds,
    ::testing::Values(KindCase{"task", btTaskBar, 18, RGB(100, 118, 135), true, true, true, false, true},
                      KindCase{"progress", btProgressBar, 10, RGB(100, 118, 135), true, true, true, false, true},
                      KindCase{"milestone", btMileStoneBar, 18, RGB(100, 118, 135), true, true, false, false, true},
                      KindCase{"summary", btSummaryBar, 18, RGB(100, 118, 135), false, false, true, false, true},
                      KindCase{"text", btTextBar, 18, RGB(100, 118, 135), true, true, true, true, false},
                      KindCase{"image", btImageBar, 18, RGB(100, 118, 135), true, true, true, true, false},
                      KindCase{"shadowTask", btShadowTaskBar, 18, clNavy, false, false, false, false, false},
                      KindCase{"shadowProgress", btShadowProgressBar, 18, RGB(100, 118, 135), false, false, false, false, false},
                      KindCase{"pert", btPertBar, 100, clWhite, true, true, false, false, true}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, FactoryRefusesTheAbstractBaseAndMakesNoPertBar)
{
    try {
        // The call is expected to throw, so delete is reached only if a bar comes back after all,
        // and then prevents a leak before FAIL reports it.
        delete row->CreateBar(btBaseBar, row, kMon, kTue);
        FAIL() << "no exception";
    } catch (const EVantrelError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Objects of the abstract GanttBaseBar class could not be created."));
    }
    EXPECT_EQ(row->CreateBar(btPertBar, row, kMon, kTue), nullptr);
    // A value outside the known kinds gives null like the PERT kind; the exception is kept for the
    // abstract base.
    EXPECT_EQ(row->CreateBar(static_cast<TGanttBarType>(200), row, kMon, kTue), nullptr);
    EXPECT_EQ(row->BarCount(), 0);
}

TEST_F(BarChart, BarLookupsOutsideTheRangeGiveNull)
{
    row->AddTaskBar(kMon, kTue);
    row->AddMileStoneBar(kMon, kTue);
    // The row holds two bars, so 2 is the first index past the end. The extreme values make sure
    // that the range is checked before the index is used for any arithmetic.
    for (int i : {-1, 2, 1 << 30, std::numeric_limits<int>::min()})
        EXPECT_EQ(row->GetBar(i), nullptr) << i;
    // Task bar and milestone both count as schedule bars, which leaves nothing for the other set.
    EXPECT_EQ(row->BarCount(btScheduleBars), 2);
    EXPECT_EQ(row->BarCount(btNonScheduleBars), 0);
}

TEST_F(BarChart, NewBarDefaults)
{
    TGanttTaskBar bar(kMon, kTue, row);
    TGanttTaskBar second(kMon, kTue, row);
    EXPECT_NE(bar.GUID(), second.GUID());
    EXPECT_EQ(bar.StartDate(), kMon);
    EXPECT_EQ(bar.EndDate(), kTue);
    EXPECT_FALSE(bar.Selected());
    EXPECT_FALSE(bar.Locked());
    EXPECT_FALSE(bar.HotTracked());
    EXPECT_TRUE(bar.Hint());
    EXPECT_TRUE(bar.DefaultHint());
    EXPECT_TRUE(bar.Border());
    EXPECT_EQ(bar.BorderWidth(), 1);
    EXPECT_EQ(bar.BorderColor(), clBlack);
    EXPECT_EQ(bar.WidthMode(), bwmByDate);
    EXPECT_EQ(bar.BarWidth(), 0);
    EXPECT_EQ(bar.VerticalRowOffset(), 0);
    EXPECT_FALSE(bar.CheckCollision());
    EXPECT_FALSE(bar.OpIsOpBar());
    EXPECT_EQ(bar.OpBarRef(), nullptr);
    EXPECT_EQ(bar.CPMData.GlobalBuffer, 0);
    EXPECT_EQ(bar.Data, nullptr);
    EXPECT_EQ(bar.TextSettings()->Owner(), &control);
    EXPECT_TRUE(bar.AutomaticScheduling());
    // The bar stores no setting of its own here but asks its row each time, so a change to the row
    // shows at once on a bar that already exists.
    row->SetAutomaticScheduling(false);
    EXPECT_FALSE(bar.AutomaticScheduling());
    // With no row to ask, the owner is null and automatic scheduling counts as switched on.
    TGanttTaskBar rowless(kMon, kTue, nullptr);
    EXPECT_EQ(rowless.Owner(), nullptr);
    EXPECT_TRUE(rowless.AutomaticScheduling());
}

TEST_F(BarChart, RowAssignCopiesBarsOfEveryKindWithTheirGUIDs)
{
    // PERT bars are missing from the list because CreateBar does not make them.
    for (TGanttBarType type : {btTaskBar, btProgressBar, btMileStoneBar, btSummaryBar, btTextBar, btImageBar,
                               btShadowTaskBar, btShadowProgressBar})
        row->AttachBar(row->CreateBar(type, row, kMon, kTue));
    other->Assign(row);
    ASSERT_EQ(other->BarCount(), row->BarCount());
    for (int i = 0; i < row->BarCount(); ++i) {
        // The references matter: typeid applied to a bar object yields its dynamic type, whereas
        // applied to the pointers from GetBar it would compare the same static type every time.
        const auto& copied = *other->GetBar(i);
        const auto& original = *row->GetBar(i);
        EXPECT_EQ(typeid(copied), typeid(original)) << i;
        // A row copy keeps the identities, so afterwards two bars in the chart carry the same
        // GUID. Only the row they refer to is their own.
        EXPECT_EQ(other->GetBar(i)->GUID(), row->GetBar(i)->GUID()) << i;
        EXPECT_EQ(other->GetBar(i)->Row(), other) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Copy

TEST_F(BarChart, AssignCopiesDataAndGUIDButNotPlaceOrOpFlag)
{
    // The fields get values that differ from the defaults and, where types allow, from each other.
    // The four operation values are 1 to 4, for example, so a copy into the wrong one is noticed.
    TGanttTaskBar source(kMon, kWed, row);
    source.SetSelected(true);
    source.SetLocked(true);
    source.SetHeight(22);
    source.SetColor(clRed);
    source.SetTag(7);
    source.SetBorder(false);
    source.SetBorderWidth(3);
    source.SetBorderColor(clGreen);
    source.SetDEBUG_CAP(QStringLiteral("dbg"));
    source.SetHintTitle(QStringLiteral("T"));
    source.SetHintDescription(QStringLiteral("D"));
    source.SetDefaultHint(false);
    source.SetVerticalRowOffset(4);
    source.SetBarWidth(55);
    source.SetWidthMode(bwmByWidth);
    source.SetOpStart(1);
    source.SetOpEnd(2);
    source.SetOpEffective(3);
    source.SetOpDuration(4);
    source.SetOpActive(true);
    source.SetCheckCollision(true);
    source.SetHotTracked(true);
    source.SetOpIsOpBar(true);
    source.SetDrawedRect(TRect(1, 2, 3, 4));
    source.DrawBarInfo.ARect = TRect(5, 6, 7, 8);
    source.CPMData.GlobalBuffer = 0.5;
    source.ConnectionConstraints.FixStartDate = 9;
    source.TextSettings()->SetTextCenter(QStringLiteral("centre"));
    int marker = 0;
    // The bar carries this pointer without looking behind it. Assign copies the address, so source
    // and target then refer to the same object.
    source.Data = &marker;

    // Another row and other dates, to tell the copied dates from the row, which has to stay.
    TGanttTaskBar target(kThu, kFri, other);
    target.Assign(&source);
    EXPECT_EQ(target.GUID(), source.GUID());
    EXPECT_EQ(target.StartDate(), kMon);
    EXPECT_EQ(target.EndDate(), kWed);
    EXPECT_TRUE(target.Selected());
    EXPECT_TRUE(target.Locked());
    EXPECT_EQ(target.Height(), 22);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.Tag(), 7);
    EXPECT_FALSE(target.Border());
    EXPECT_EQ(target.BorderWidth(), 3);
    EXPECT_EQ(target.BorderColor(), clGreen);
    EXPECT_EQ(target.DEBUG_CAP(), QStringLiteral("dbg"));
    EXPECT_EQ(target.HintTitle(), QStringLiteral("T"));
    EXPECT_EQ(target.HintDescription(), QStringLiteral("D"));
    EXPECT_FALSE(target.DefaultHint());
    EXPECT_EQ(target.VerticalRowOffset(), 4);
    EXPECT_EQ(target.BarWidth(), 55);
    EXPECT_EQ(target.WidthMode(), bwmByWidth);
    EXPECT_EQ(target.OpStart(), 1);
    EXPECT_EQ(target.OpEnd(), 2);
    EXPECT_EQ(target.OpEffective(), 3);
    EXPECT_EQ(target.OpDuration(), 4);
    EXPECT_TRUE(target.OpActive());
    EXPECT_TRUE(target.CheckCollision());
    EXPECT_EQ(target.CPMData.GlobalBuffer, 0.5);
    EXPECT_EQ(target.ConnectionConstraints.FixStartDate, 9);
    EXPECT_EQ(target.TextSettings()->TextCenter(), QStringLiteral("centre"));
    EXPECT_EQ(target.Data, &marker);
    // Not copied: the place, the hot state, the painted rectangles and the op-bar flag.
    EXPECT_EQ(target.Row(), other);
    EXPECT_FALSE(target.HotTracked());
    EXPECT_FALSE(target.OpIsOpBar());
    EXPECT_EQ(target.DrawedRect(), TRect());
    EXPECT_EQ(target.DrawBarInfo.ARect, TRect());
}

// Identity travels with the base part even between kinds: the task bar takes over the milestone's
// GUID but remains a task bar with its own progress of 40.
TEST_F(BarChart, AssignFromAnotherKindCopiesTheBaseAndKeepsTheKind)
{
    TGanttMileStoneBar source(kMon, kMon, row);
    source.SetColor(clRed);
    source.SetGlpyhTag(5);
    TGanttTaskBar target(kThu, kFri, row);
    target.SetProgress(40);
    target.Assign(&source);
    EXPECT_EQ(target.BarType(), btTaskBar);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.Progress(), 40);
    EXPECT_EQ(target.GUID(), source.GUID());
    // Neither null nor the bar itself as the source may reset anything.
    target.Assign(nullptr);
    target.Assign(&target);
    EXPECT_EQ(target.Color(), clRed);
}

TEST_F(BarChart, AssignedGUIDIsFoundByTheControl)
{
    auto* a = row->AddTaskBar(kMon, kTue);
    auto* b = other->AddTaskBar(kWed, kWed + 1);
    ASSERT_EQ(control.GetBarByGUID(b->GUID()), b);
    const QUuid oldB = b->GUID();
    // A bar without a row is not part of the chart, so its GUID becomes known to the control only
    // when b takes it over.
    TGanttTaskBar template_(kMon, kTue, nullptr);
    // The lookup has to follow the change of identity: the new GUID leads to b, the old one to
    // nothing, and the entry for a is unaffected.
    b->Assign(&template_);
    EXPECT_EQ(control.GetBarByGUID(template_.GUID()), b);
    EXPECT_EQ(control.GetBarByGUID(oldB), nullptr);
    EXPECT_EQ(control.GetBarByGUID(a->GUID()), a);
}

// ---------------------------------------------------------------------------------------------
// Op-bar reference

TEST_F(BarChart, OpBarReferenceIsForgottenWhenTheRealBarIsFreed)
{
    TGanttBaseBar* real = row->AddTaskBar(kMon, kTue);
    auto* copy = row->CreateBar(btTaskBar, row, kMon, kTue);
    copy->Assign(real);
    // Copying the data does not link the two bars; the reference to the real bar has to be set
    // separately.
    copy->SetOpBarRef(real);
    copy->SetOpIsOpBar(true);
    row->AttachOpBar(copy);
    EXPECT_EQ(copy->OpBarRef(), real);

    // A real bar made from the copy keeps the reference but is no op bar: it reads none.
    TGanttTaskBar adopted(kMon, kTue, row);
    adopted.Assign(copy);
    EXPECT_EQ(adopted.OpBarRef(), nullptr);

    // Detaching takes the bar out of the row without freeing it. The test must then delete it
    // itself, and the row will not free it a second time.
    ASSERT_TRUE(row->DetachBar(real));
    delete real;
    // The copy outlives its real bar in the op-bar list, so the reference has to turn null when
    // the real bar is freed and must not dangle.
    EXPECT_EQ(copy->OpBarRef(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Mouse regions

struct RegionCase {
    const char* name;
    TGanttBarType type;
    // The rectangle given to the bar as if it had just been painted there.
    TRect painted;
    TPoint point;
    TBarMouseRegion expected;
};

class BarRegions : public BarChart, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(BarRegions, RegionOfAPoint)
{
    const RegionCase& c = GetParam();
    std::unique_ptr<TGanttBaseBar> bar(row->CreateBar(c.type, row, kMon, kTue));
    // GetRegion works from this rectangle alone; the bar's dates do not matter for the answer.
    bar->SetDrawedRect(c.painted);
    EXPECT_EQ(bar->GetRegion(c.point), c.expected);
}

// Left 100, top 20, right 180, bottom 38.
constexpr TRect kBox(100, 20, 180, 38);

// An edge reaches three pixels to both sides, so x from 97 to 103 is the left edge and from 177 to
// 183 the right edge. An edge test looks at one coordinate only, which is why a point far below
// the bar still hits its left edge. On a bar too small for both bands, right wins over left and
// bottom over top. Task and summary bars have side edges, text and image bars also have top,
// bottom and corners, and milestones and shadow bars have none.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarRegions,
    ::testing::Values(
        RegionCase{"taskInner", btTaskBar, kBox, {140, 30}, bmrInner},
        RegionCase{"taskOuter", btTaskBar, kBox, {140, 60}, bmrOuter},
        RegionCase{"taskRightEdgeIsExclusive", btTaskBar, kBox, {180, 30}, bmrRight},
        RegionCase{"taskTwoRightOfRight", btTaskBar, kBox, {182, 30}, bmrRight},
        RegionCase{"taskThreeRightOfRight", btTaskBar, kBox, {183, 30}, bmrRight},
        RegionCase{"taskFourRightOfRight", btTaskBar, kBox, {184, 30}, bmrOuter},
        RegionCase{"taskThreeLeftOfLeft", btTaskBar, kBox, {97, 30}, bmrLeft},
        RegionCase{"taskFourLeftOfLeft", btTaskBar, kBox, {96, 30}, bmrOuter},
        RegionCase{"taskInsideNearLeft", btTaskBar, kBox, {103, 30}, bmrLeft},
        RegionCase{"taskEdgeIgnoresY", btTaskBar, kBox, {100, 500}, bmrLeft},
        RegionCase{"taskCornerIsAnEdge", btTaskBar, kBox, {181, 37}, bmrRight},
        RegionCase{"taskTopIsNoRegion", btTaskBar, kBox, {140, 20}, bmrInner},
        RegionCase{"narrowBarRightWins", btTaskBar, TRect(100, 20, 103, 38), {101, 30}, bmrRight},
        RegionCase{"milestoneNoEdges", btMileStoneBar, kBox, {100, 30}, bmrInner},
        RegionCase{"milestoneOuterNearEdge", btMileStoneBar, kBox, {182, 30}, bmrOuter},
        RegionCase{"shadowNoEdges", btShadowTaskBar, kBox, {101, 30}, bmrInner},
        RegionCase{"textTop", btTextBar, kBox, {140, 18}, bmrTop},
        RegionCase{"textBottom", btTextBar, kBox, {140, 40}, bmrBottom},
        RegionCase{"textBottomWinsOnFlatBar", btTextBar, TRect(100, 20, 180, 22), {140, 21}, bmrBottom},
        RegionCase{"textTopIgnoresX", btTextBar, kBox, {900, 20}, bmrTop},
        RegionCase{"textBottomRight", btTextBar, kBox, {182, 36}, bmrBottomRight},
        RegionCase{"textBottomLeft", btTextBar, kBox, {98, 38}, bmrBottomLeft},
        RegionCase{"textTopLeft", btTextBar, kBox, {100, 21}, bmrTopLeft},
        RegionCase{"textTopRight", btTextBar, kBox, {177, 17}, bmrTopRight},
        RegionCase{"textLeft", btTextBar, kBox, {101, 30}, bmrLeft},
        RegionCase{"imageBottomRight", btImageBar, kBox, {180, 38}, bmrBottomRight},
        RegionCase{"summaryResizes", btSummaryBar, kBox, {99, 30}, bmrLeft}),
    [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

struct CursorCase {
    const char* name;
    TPoint point;
    // A locked bar shows one cursor wherever the point hits it, edges included.
    bool locked;
    TCursor expected;
};

class BarCursors : public BarChart, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(BarCursors, CursorOfAPoint)
{
    const CursorCase& c = GetParam();
    TGanttTextBar bar(kMon, kTue, row);
    bar.SetDrawedRect(kBox);
    bar.SetLocked(c.locked);
    // A known cursor to start from, different from the other expected ones. It makes the case
    // outside the bar meaningful, since there SetCursor must leave the value as it is.
    control.mmcCursor = crHandPoint;
    bar.SetCursor(c.point);
    EXPECT_EQ(control.mmcCursor, c.expected);
}

// Opposite corners share a cursor, as they are resized along the same diagonal.
INSTANTIATE_TEST_SUITE_P(Bars, BarCursors,
                         ::testing::Values(CursorCase{"inner", {140, 30}, false, 1},
                                           CursorCase{"lockedInner", {140, 30}, true, 4},
                                           CursorCase{"lockedEdge", {100, 30}, true, 4},
                                           CursorCase{"left", {100, 30}, false, crSizeWE},
                                           CursorCase{"right", {180, 30}, false, crSizeWE},
                                           CursorCase{"top", {140, 20}, false, crSizeNS},
                                           CursorCase{"bottom", {140, 38}, false, crSizeNS},
                                           CursorCase{"topRight", {180, 20}, false, crSizeNESW},
                                           CursorCase{"bottomLeft", {100, 38}, false, crSizeNESW},
                                           CursorCase{"bottomRight", {180, 38}, false, crSizeNWSE},
                                           CursorCase{"topLeft", {100, 20}, false, crSizeNWSE},
                                           CursorCase{"outerKeepsCursor", {400, 300}, false, crHandPoint}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Date setters: lock and fixed scroll range

TEST_F(BarChart, LockedBarKeepsItsDates)
{
    TGanttTaskBar bar(kMon, kTue, row);
    // The setters give no error on a locked bar; they silently keep the old dates.
    bar.SetLocked(true);
    bar.SetStartDate(kThu);
    bar.SetEndDate(kWed);
    EXPECT_EQ(bar.StartDate(), kMon);
    EXPECT_EQ(bar.EndDate(), kTue);
}

TEST_F(BarChart, DatesAreNotValidatedWithoutAFixedRange)
{
    TGanttTaskBar bar(kMon, kTue, row);
    // The new start is taken as it is, and the end is neither checked against it nor moved along.
    bar.SetStartDate(kWed);
    EXPECT_EQ(bar.StartDate(), kWed);
    EXPECT_EQ(bar.EndDate(), kTue);
}

// Dates that are no number are refused; dates off the time axis are held at its ends.
struct DateInputCase {
    const char* name;
    // Selects which of the three setters receives the value.
    enum { start, end, effective } what;
    double value;
    TDateTime expectedStart;
    TDateTime expectedEnd;
};

class BarDateInput : public BarChart, public ::testing::WithParamInterface<DateInputCase> {};

TEST_P(BarDateInput, IsRefusedOrHeldOnTheTimeAxis)
{
    const DateInputCase& c = GetParam();
    // Without a row every hour counts, so the figures below need no calendar.
    TGanttTaskBar bar(45000, 45002, nullptr);
    switch (c.what) {
    case DateInputCase::start: bar.SetStartDate(c.value); break;
    case DateInputCase::end: bar.SetEndDate(c.value); break;
    case DateInputCase::effective: bar.SetEffectiveDuration(c.value, 0.0); break;
    }
    EXPECT_EQ(bar.StartDate(), c.expectedStart);
    EXPECT_EQ(bar.EndDate(), c.expectedEnd);
}

// NaN fails every ordered comparison, so clamping to the time axis would not reliably catch it. It
// needs a check of its own.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Infinite values are refused and leave the bar unchanged, while finite ones are clamped: -5
// becomes 0 and 1e9 becomes MaxBarDate. The last day itself is allowed. A duration sets the end
// from the start, so 3 gives 45000 + 3 = 45003, and a far too long one stops at the same upper
// limit.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarDateInput,
    ::testing::Values(DateInputCase{"StartNaN", DateInputCase::start, kNaN, 45000, 45002},
                      DateInputCase{"EndInfinite", DateInputCase::end, kInfinity, 45000, 45002},
                      DateInputCase{"StartMinusInfinite", DateInputCase::start, -kInfinity, 45000, 45002},
                      DateInputCase{"StartBeforeTheAxis", DateInputCase::start, -5, 0, 45002},
                      DateInputCase{"EndAfterTheAxis", DateInputCase::end, 1e9, 45000, MaxBarDate},
                      DateInputCase{"EndOnTheLastDay", DateInputCase::end, MaxBarDate, 45000, MaxBarDate},
                      DateInputCase{"DurationNaN", DateInputCase::effective, kNaN, 45000, 45002},
                      DateInputCase{"DurationPastTheAxis", DateInputCase::effective, 1e12, 45000, MaxBarDate},
                      DateInputCase{"DurationOfThreeDays", DateInputCase::effective, 3, 45000, 45003}),
    [](const ::testing::TestParamInfo<DateInputCase>& info) { return std::string(info.param.name); });

// A task bar held in a fixed scroll range S..E, as the time axis will give it.
class RangedTaskBar : public TGanttTaskBar {
public:
    // The base constructor runs before the two range fields are set, and virtual calls made from
    // it do not reach the override below. The dates passed here are therefore not held to the
    // range; that starts with the first setter call.
    RangedTaskBar(TDateTime s, TDateTime e, TGanttRow* row, TDateTime rangeStart, TDateTime rangeEnd)
        : TGanttTaskBar(s, e, row), m_start(rangeStart), m_end(rangeEnd)
    {
    }

protected:
    // Returning true says that a range applies, and the two parameters then carry its limits. The
    // base bar used in the earlier tests is not restricted in this way.
    bool GetFixScrollRange(TDateTime& AStart, TDateTime& AEnd) const override
    {
        AStart = m_start;
        AEnd = m_end;
        return true;
    }

private:
    TDateTime m_start;
    TDateTime m_end;
};

struct RangeCase {
    const char* name;
    TSnapToTimeMode grid;
    TDateTime rangeStart, rangeEnd;
    TDateTime start, end;   // the bar before
    bool setStart;          // which setter
    TDateTime value;
    TDateTime expectedStart, expectedEnd;
};

class FixedScrollRange : public BarChart, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FixedScrollRange, BarIsHeldInsideTheRange)
{
    const RangeCase& c = GetParam();
    // The grid has to be in place before the setter runs, because the shortest permitted bar
    // depends on it.
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    RangedTaskBar bar(c.start, c.end, row, c.rangeStart, c.rangeEnd);
    if (c.setStart)
        bar.SetStartDate(c.value);
    else
        bar.SetEndDate(c.value);
    EXPECT_DOUBLE_EQ(bar.StartDate(), c.expectedStart);
    EXPECT_DOUBLE_EQ(bar.EndDate(), c.expectedEnd);
}

const TDateTime kS = EncodeDate(2024, 1, 1);    // a Monday
const TDateTime kE = EncodeDate(2024, 1, 29);   // a Monday
const TDateTime kE2 = EncodeDate(2024, 1, 25);  // a Thursday

// The bar usually starts on Tuesday 9 and ends on Wednesday 10 January. An end set before the
// range first becomes S + 0.1, which is 2.4 hours: too short on the day grid, so it grows to a
// full day, but long enough on the hour grid, where it stays. In the case with a range starting at
// 9:40 the start is set to 9:00, the full hour before it. After that the minimum length may move
// the start back, as the last cases show.
INSTANTIATE_TEST_SUITE_P(
    Bars, FixedScrollRange,
    ::testing::Values(
        // The end of a bar that starts exactly at S moves alone.
        RangeCase{"endOfBarAtRangeStart", sttDays, kS, kE, kS, kS + 2, false, kS + 3, kS, kS + 3},
        // An end before S: start S, end S + 0.1, then grown to one working day.
        RangeCase{"endBeforeRange", sttDays, kS, kE, kS + 8, kS + 9, false, kS - 5, kS, kS + 1},
        RangeCase{"endBeforeRangeHourGrid", sttHours, kS, kE, kS + 8, kS + 9, false, kS - 5, kS, kS + 0.1},
        RangeCase{"endAfterRange", sttDays, kS, kE, kS + 8, kS + 9, false, kE + 4, kS + 8, kE},
        RangeCase{"startBeforeRange", sttDays, At(kS, 9, 40), kE, kS + 8, kS + 9, true, kS - 3, At(kS, 9), kS + 9},
        // A start after E: end E, start one day before it.
        RangeCase{"startAfterRange", sttDays, kS, kE2, kS + 8, kS + 9, true, kE + 10, kE2 - 1, kE2},
        // The day before E is a Sunday: the minimum reaches back to the Friday.
        RangeCase{"startAfterRangeOverWeekend", sttDays, kS, kE, kS + 8, kS + 9, true, kE + 10, kE - 3, kE},
        RangeCase{"startInsideRange", sttDays, kS, kE, kS + 8, kS + 9, true, kS + 4, kS + 4, kS + 9}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Critical path

struct CriticalCase {
    const char* name;
    bool updating;
    double buffer;
    bool expected;
};

class CriticalPathFlag : public BarChart, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(CriticalPathFlag, ComparesTheGlobalBufferWithATolerance)
{
    const CriticalCase& c = GetParam();
    // With the update switched off the answer is false even for a buffer of zero.
    control.OptionsSchedule()->SetUpdateCriticalPath(c.updating);
    TGanttTaskBar bar(kMon, kTue, row);
    bar.CPMData.GlobalBuffer = c.buffer;
    EXPECT_EQ(bar.IsPartOfCriticalPath(), c.expected);
}

// The tolerance works in both directions and is smaller than a millisecond. A buffer of -1e-13
// still counts as zero, but minus one hour does not, so the rule is nearness to zero and not "zero
// or less".
INSTANTIATE_TEST_SUITE_P(
    Bars, CriticalPathFlag,
    ::testing::Values(CriticalCase{"offIgnoresBuffer", false, 0.0, false},
                      CriticalCase{"zero", true, 0.0, true},
                      // Three hours summed as fractions, less three hours: not exactly zero.
                      CriticalCase{"sumOfHourFractions", true, (1.0 / 24 + 1.0 / 24 + 1.0 / 24) - 3 * (1.0 / 24) + (0.1 + 0.2 - 0.3), true},
                      CriticalCase{"negativeNoise", true, -1e-13, true},
                      CriticalCase{"oneMillisecond", true, OneMillisecond, false},
                      CriticalCase{"oneHour", true, 1.0 / 24, false},
                      CriticalCase{"negativeHour", true, -1.0 / 24, false}),
    [](const ::testing::TestParamInfo<CriticalCase>& info) { return std::string(info.param.name); });

// Its buffer starts at 0, which would make it critical in a row with updating switched on. Without
// a row there are no options to say so.
TEST(BarWithoutRow, IsNeverCritical)
{
    TGanttTaskBar bar(1, 2, nullptr);
    EXPECT_FALSE(bar.IsPartOfCriticalPath());
}

// ---------------------------------------------------------------------------------------------
// Multi-row measures

struct PaintedRows : BarChart {
    // Three rows of 20 pixels lie directly below each other, from 40 to 60, 60 to 80 and 80 to
    // 100. Neighbours share a boundary, which matters for points exactly on it.
    TGanttRow* third = nullptr;
    void SetUp() override
    {
        BarChart::SetUp();
        third = dc->AddRow();
        row->FDrawedRectTable = TRect(0, 40, 500, 60);
        other->FDrawedRectTable = TRect(0, 60, 500, 80);
        third->FDrawedRectTable = TRect(0, 80, 500, 100);
    }
};

struct HeightCase {
    const char* name;
    int offset;
    int y;
    int expectedBar;
    int expectedDraft;
};

class MultiRowHeight : public PaintedRows, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(MultiRowHeight, HeightDownToY)
{
    // Both classes get the same input because their rules differ: the real bar subtracts its
    // offset and has a minimum height, the draft does neither.
    const HeightCase& c = GetParam();
    TGanttTextBar bar(kMon, kTue, row);
    bar.SetVerticalRowOffset(c.offset);
    bar.CalculateHeight(c.y);
    EXPECT_EQ(bar.Height(), c.expectedBar);

    TDraftGanttBar draft(row, kMon, kTue);
    draft.SetVerticalRowOffset(c.offset);
    draft.CalculateHeight(c.y);
    EXPECT_EQ(draft.Height(), c.expectedDraft);
}

// For y = 70 the first row gives 20 pixels and the second 10, together 30. An offset of 5 leaves
// 25 for the real bar, and an offset of 25 would leave 5, which is raised to 10. Below the last
// row the height stops at 60, the sum of the three rows. Above the first row nothing is measured
// and the initial 18 remains.
INSTANTIATE_TEST_SUITE_P(Bars, MultiRowHeight,
                         ::testing::Values(HeightCase{"intoSecondRow", 0, 70, 30, 30},
                                           HeightCase{"offsetSubtracted", 5, 70, 25, 30},
                                           HeightCase{"atLeastTen", 25, 70, 10, 30},
                                           HeightCase{"shortDraftHasNoMinimum", 0, 45, 10, 5},
                                           HeightCase{"aboveEveryRowKeepsHeight", 0, 10, 18, 18},
                                           HeightCase{"belowEveryRow", 0, 300, 60, 60}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

TEST_F(PaintedRows, UnpaintedRowsAreSkipped)
{
    // A top of -1 marks the row as not painted. The first row then adds 20 and the third 90 - 80 =
    // 10, giving 30; the row between adds nothing.
    other->FDrawedRectTable = TRect(0, -1, 500, 80);
    TGanttTextBar bar(kMon, kTue, row);
    bar.CalculateHeight(90);
    EXPECT_EQ(bar.Height(), 30);
}

TEST_F(PaintedRows, RowOutsideTheVisibleListMeasuresNothing)
{
    TGanttTextBar bar(kMon, kTue, row);
    // The measurement walks the visible rows from the bar's own index, so it needs an index that
    // really leads back to this row. With -1 it stops at once and the height stays.
    row->SetVisibleIndex_(-1);
    bar.CalculateHeight(70);
    EXPECT_EQ(bar.Height(), 18);
    row->SetVisibleIndex_(1);   // stale: the list holds another row there
    bar.CalculateHeight(70);
    EXPECT_EQ(bar.Height(), 18);
    bar.SetVerticalRowOffset(7);
    // Despite its name this call returns nothing useful here but stores the offset in the bar.
    // When no row can be measured it resets it, so the 7 becomes 0.
    bar.GetVerticalRowOffset(65);
    EXPECT_EQ(bar.VerticalRowOffset(), 0);
}

TEST_F(PaintedRows, VerticalOffsetInTheRowContainingY)
{
    TGanttTextBar bar(kMon, kTue, row);
    // The y lies in the second row, whose top is 60, which gives 65 - 60 = 5.
    bar.GetVerticalRowOffset(65);
    EXPECT_EQ(bar.VerticalRowOffset(), 5);
    // The offset is thus 60 - 40 = 20, measured from the first row, and not 0 from the second.
    bar.GetVerticalRowOffset(60);   // both edges count: the first row wins
    EXPECT_EQ(bar.VerticalRowOffset(), 20);
    bar.GetVerticalRowOffset(10);
    EXPECT_EQ(bar.VerticalRowOffset(), 0);

    TGanttTextBar below(kMon, kTue, other);
    below.GetVerticalRowOffset(45);   // rows above the bar's row do not count
    EXPECT_EQ(below.VerticalRowOffset(), 0);

    // The draft finds the same 5 but treats misses differently: where the real bar goes back to 0,
    // the draft holds on to its last offset.
    TDraftGanttBar draft(row, kMon, kTue);
    draft.GetVerticalRowOffset(65);
    EXPECT_EQ(draft.VerticalRowOffset(), 5);
    draft.GetVerticalRowOffset(40);   // exactly at a row's top keeps the offset
    EXPECT_EQ(draft.VerticalRowOffset(), 5);
    draft.GetVerticalRowOffset(10);
    EXPECT_EQ(draft.VerticalRowOffset(), 5);
}

TEST(BarWithoutRow, MeasuresNothing)
{
    TGanttTextBar bar(1, 2, nullptr);
    // Set to a value other than 0 to show that the offset is reset, while the height is left at
    // its initial 18.
    bar.SetVerticalRowOffset(3);
    bar.CalculateHeight(50);
    bar.GetVerticalRowOffset(50);
    EXPECT_EQ(bar.Height(), 18);
    EXPECT_EQ(bar.VerticalRowOffset(), 0);
    TDraftGanttBar draft(nullptr, 1, 2);
    draft.CalculateHeight(50);
    EXPECT_EQ(draft.Height(), 18);
    EXPECT_EQ(draft.EffectiveDuration(), 0);
}

// ---------------------------------------------------------------------------------------------
// Draft bar

TEST_F(BarChart, DraftBarDefaultsAndWorkingTime)
{
    TDraftGanttBar draft(row, kFri, kTue);
    EXPECT_EQ(draft.Row(), row);
    EXPECT_EQ(draft.Owner(), &control);
    EXPECT_TRUE(draft.Visible());
    EXPECT_EQ(draft.BarType(), btBaseBar);
    EXPECT_EQ(draft.Height(), 18);
    EXPECT_FALSE(draft.Collision());
    // The end is exclusive, so Tuesday does not count, and the weekend adds no working time.
    EXPECT_DOUBLE_EQ(draft.EffectiveDuration(), 2.0);   // Friday and Monday
    EXPECT_FALSE(draft.AllowMultiRow());
    // The draft has its own answer, taken from the kind it stands for. It permits several rows for
    // shadow kinds as well, although real shadow bars refuse them.
    for (TGanttBarType type : {btTextBar, btImageBar, btShadowTaskBar, btShadowProgressBar}) {
        draft.SetBarType(type);
        EXPECT_TRUE(draft.AllowMultiRow()) << int(type);
    }
    draft.SetBarType(btMileStoneBar);
    EXPECT_FALSE(draft.AllowMultiRow());
}

TEST(Selectors, StartUnset)
{
    // Rows and pixel positions use -1 for "not set", since 0 would be a valid row or coordinate.
    // The date has no such marker and starts at 0.
    TGanttRangeSelector gantt;
    EXPECT_EQ(gantt.StartRow(), -1);
    EXPECT_EQ(gantt.EndRow(), -1);
    EXPECT_EQ(gantt.StartDate(), 0);
    EXPECT_FALSE(gantt.Visible());
    TPertRangeSelector pert;
    EXPECT_EQ(pert.Left(), -1);
    EXPECT_EQ(pert.Top(), -1);
    EXPECT_EQ(pert.Right(), -1);
    EXPECT_EQ(pert.Bottom(), -1);
    EXPECT_FALSE(pert.Visible());
}

// ---------------------------------------------------------------------------------------------
// Text settings

TEST(TextSettings, AssignCopiesFontAndTexts)
{
    TGanttTextSettings source(nullptr);
    source.Font()->SetSize(14);
    source.SetTextLeft(QStringLiteral("l"));
    source.SetTextTop(QStringLiteral("t"));
    source.SetTextRight(QStringLiteral("r"));
    source.SetTextBottom(QStringLiteral("b"));
    source.SetTextCenter(QStringLiteral("c"));
    TGanttTextSettings target(nullptr);
    // Assign and SetFont both write into the font object that exists already, so a pointer taken
    // here remains valid through both.
    TFont* ownFont = target.Font();
    target.Assign(&source);
    EXPECT_EQ(target.Font(), ownFont);
    EXPECT_EQ(target.Font()->Size(), 14);
    EXPECT_EQ(target.TextLeft(), QStringLiteral("l"));
    EXPECT_EQ(target.TextTop(), QStringLiteral("t"));
    EXPECT_EQ(target.TextRight(), QStringLiteral("r"));
    EXPECT_EQ(target.TextBottom(), QStringLiteral("b"));
    EXPECT_EQ(target.TextCenter(), QStringLiteral("c"));
    // Null as the source is ignored and does not clear the texts.
    target.Assign(nullptr);
    EXPECT_EQ(target.TextCenter(), QStringLiteral("c"));
    TFont font;
    font.SetSize(20);
    target.SetFont(font);
    EXPECT_EQ(target.Font()->Size(), 20);
    EXPECT_EQ(target.Font(), ownFont);
}

// ---------------------------------------------------------------------------------------------
// Connections (none exist yet: the lists are empty copies)

TEST_F(BarChart, SuccessorsAndPredecessorsAreCopies)
{
    // A bar that nothing is connected to gives empty lists in both directions.
    auto* bar = row->AddTaskBar(kMon, kTue);
    EXPECT_TRUE(bar->GetSuccessors().empty());
    EXPECT_TRUE(bar->Predecessor().empty());
}

} // namespace
