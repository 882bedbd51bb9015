// Connector routes in the Gantt area and in the PERT chart, pinned as point lists.

#include "control/orbelle.h"
#include "model/ganttbarconnections.h"
#include "platform/datetime.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrel;

namespace {

const TDateTime kMon = EncodeDate(2024, 1, 8);
const TDateTime kTue = kMon + 1;
const TDateTime kWed = kMon + 2;

struct GanttRouteCase {
    const char* name;
    TBarConnectionType type;
    TRect from;
    TRect to;
    TDateTime fromStart, fromEnd, toStart, toEnd;
    TPtsArray points;
    TPoint center;
    int rectLeft = 0;
    int offset = 0;
    TConnectionRouteScale scale = {};
};

std::ostream& operator<<(std::ostream& os, const GanttRouteCase& c)
{
    return os << c.name;
}

class GanttRoute : public ::testing::TestWithParam<GanttRouteCase> {};

TEST_P(GanttRoute, PointsAndCentre)
{
    const GanttRouteCase& c = GetParam();
    TPtsArray points{TPoint(1, 1)};
    TPoint center(7, 7);
    SetUpConnectionPoints2(c.scale, TRect(c.rectLeft, 0, c.rectLeft + 800, 400), c.offset, points, center, c.type, c.from,
                           c.to, c.fromStart, c.fromEnd, c.toStart, c.toEnd);
    EXPECT_EQ(points, c.points);
    EXPECT_EQ(center, c.center);
}

const TRect kFrom(100, 50, 200, 70);

INSTANTIATE_TEST_SUITE_P(
    Connections, GanttRoute,
    ::testing::Values(
        // The successor starts well after the predecessor's end: straight down 10 pixels before it.
        GanttRouteCase{"finishToStartDirect", bcFinishToStart, kFrom, TRect(300, 80, 400, 100), kMon, kTue, kWed, kWed + 1,
                       {{200, 60}, {290, 60}, {290, 90}, {300, 90}}, {290, 75}},
        // Every x moves by the chart's left minus the scroll offset, no y does.
        GanttRouteCase{"finishToStartShifted", bcFinishToStart, kFrom, TRect(300, 80, 400, 100), kMon, kTue, kWed, kWed + 1,
                       {{410, 60}, {500, 60}, {500, 90}, {510, 90}}, {500, 75}, 250, 40},
        // The successor starts before the predecessor ends: step right, cross at the source's
        // bottom (ey - 20 = 70 is not above it), come back left of the successor.
        GanttRouteCase{"finishToStartDetour", bcFinishToStart, kFrom, TRect(150, 80, 250, 100), kMon, kWed, kTue, kWed,
                       {{200, 60}, {210, 60}, {210, 70}, {140, 70}, {140, 90}, {150, 90}}, {210, 65}},
        // ey - 20 = 45 lies above the source's bottom, so the cross runs halfway between the centres.
        GanttRouteCase{"finishToStartDetourBetweenCentres", bcFinishToStart, kFrom, TRect(150, 55, 250, 75), kMon, kWed, kTue,
                       kWed, {{200, 60}, {210, 60}, {210, 62}, {140, 62}, {140, 65}, {150, 65}}, {210, 61}},
        // 10 pixels stand for half a day at 20 pixels per day: exactly half a day later is direct...
        GanttRouteCase{"finishToStartHalfADayLater", bcFinishToStart, kFrom, TRect(150, 80, 250, 100), kMon, kTue, kTue + 0.5,
                       kWed, {{200, 60}, {140, 60}, {140, 90}, {150, 90}}, {140, 75}},
        // ...and anything less takes the detour.
        GanttRouteCase{"finishToStartLessThanHalfADayLater", bcFinishToStart, kFrom, TRect(150, 80, 250, 100), kMon, kTue,
                       kTue + 0.49, kWed, {{200, 60}, {210, 60}, {210, 70}, {140, 70}, {140, 90}, {150, 90}}, {210, 65}},
        // In week units 10 pixels stand for 3.5 days.
        GanttRouteCase{"finishToStartWeekUnits", bcFinishToStart, kFrom, TRect(300, 80, 400, 100), kMon, kTue, kTue + 3,
                       kTue + 4, {{200, 60}, {210, 60}, {210, 70}, {290, 70}, {290, 90}, {300, 90}}, {210, 65}, 0, 0,
                       TConnectionRouteScale{7.0, 20}},
        // Without a cell width no time is 10 pixels wide: no detour, and nothing divides by zero.
        GanttRouteCase{"finishToStartZeroCellWidth", bcFinishToStart, kFrom, TRect(150, 80, 250, 100), kMon, kWed, kTue, kWed,
                       {{200, 60}, {140, 60}, {140, 90}, {150, 90}}, {140, 75}, 0, 0, TConnectionRouteScale{1.0, 0}},
        GanttRouteCase{"finishToStartNegativeCellWidth", bcFinishToStart, kFrom, TRect(150, 80, 250, 100), kMon, kWed, kTue,
                       kWed, {{200, 60}, {140, 60}, {140, 90}, {150, 90}}, {140, 75}, 0, 0, TConnectionRouteScale{1.0, -5}},
        GanttRouteCase{"startToFinishDirect", bcStartToFinish, TRect(300, 50, 400, 70), TRect(100, 80, 200, 100), kWed,
                       kWed + 1, kMon, kMon, {{300, 60}, {290, 60}, {290, 90}, {200, 90}}, {290, 75}},
        GanttRouteCase{"startToFinishDetour", bcStartToFinish, kFrom, TRect(150, 80, 250, 100), kMon, kTue, kMon, kTue,
                       {{100, 60}, {90, 60}, {90, 70}, {260, 70}, {260, 90}, {250, 90}}, {90, 65}},
        GanttRouteCase{"startToStart", bcStartToStart, kFrom, TRect(80, 80, 180, 100), kMon, kTue, kMon, kTue,
                       {{100, 60}, {70, 60}, {70, 90}, {80, 90}}, {70, 75}},
        GanttRouteCase{"startToStartUpwards", bcStartToStart, TRect(100, 80, 200, 100), TRect(120, 20, 220, 40), kMon, kTue,
                       kMon, kTue, {{100, 90}, {90, 90}, {90, 30}, {120, 30}}, {90, 60}},
        GanttRouteCase{"finishToFinish", bcFinishToFinish, kFrom, TRect(150, 80, 250, 100), kMon, kTue, kMon, kTue,
                       {{200, 60}, {260, 60}, {260, 90}, {250, 90}}, {260, 75}},
        // A bar that was never painted: no points, and the centre stays as it was.
        GanttRouteCase{"fromNeverPainted", bcFinishToStart, TRect(0, 0, 0, 20), TRect(150, 80, 250, 100), kMon, kTue, kWed,
                       kWed, {}, {7, 7}}),
    [](const ::testing::TestParamInfo<GanttRouteCase>& info) { return std::string(info.param.name); });

TEST(GanttRouteOwner, TheControlsTimeAxisGivesTheDetourSpan)
{
    TVantrel control;
    TPtsArray direct;
    TPtsArray viaScale;
    TPoint c1;
    TPoint c2;
    const TRect chart(0, 0, 800, 400);
    SetUpConnectionPoints2(&control, chart, 0, direct, c1, bcFinishToStart, kFrom, TRect(150, 80, 250, 100), kMon, kTue,
                           kTue + 0.49, kWed);
    SetUpConnectionPoints2(TConnectionRouteScale{}, chart, 0, viaScale, c2, bcFinishToStart, kFrom, TRect(150, 80, 250, 100),
                           kMon, kTue, kTue + 0.49, kWed);
    EXPECT_EQ(direct, viaScale);
    EXPECT_EQ(c1, c2);
}

TEST(GanttRouteOwner, DetourSpanNeedsAPositiveCellWidth)
{
    double x10 = -1;
    EXPECT_TRUE(ConnectionDetourSpan(TConnectionRouteScale{1.0, 20}, x10));
    EXPECT_DOUBLE_EQ(x10, 0.5);
    EXPECT_TRUE(ConnectionDetourSpan(TConnectionRouteScale{1.0 / 24, 40}, x10));
    EXPECT_DOUBLE_EQ(x10, 1.0 / 96);
    x10 = -1;
    EXPECT_FALSE(ConnectionDetourSpan(TConnectionRouteScale{1.0, 0}, x10));
    EXPECT_FALSE(ConnectionDetourSpan(TConnectionRouteScale{1.0, -1}, x10));
    EXPECT_EQ(x10, -1) << "left alone";
}

struct PertRouteCase {
    const char* name;
    TRect from;
    TRect to;
    TPtsArray points;
};

std::ostream& operator<<(std::ostream& os, const PertRouteCase& c)
{
    return os << c.name;
}

class PertRoute : public ::testing::TestWithParam<PertRouteCase> {};

TEST_P(PertRoute, Points)
{
    const PertRouteCase& c = GetParam();
    TPtsArray points{TPoint(1, 1)};
    SetUpPertConnectionPoints2(nullptr, TRect(500, 500, 600, 600), TPoint(33, 44), points, c.from, c.to);
    EXPECT_EQ(points, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Connections, PertRoute,
    ::testing::Values(
        // Down from the source's bottom centre, across at half height, down into the target's top.
        PertRouteCase{"belowAligned", TRect(100, 100, 300, 200), TRect(100, 300, 300, 400),
                      {{200, 200}, {200, 250}, {200, 250}, {200, 300}}},
        PertRouteCase{"belowShifted", TRect(100, 100, 300, 200), TRect(400, 300, 600, 400),
                      {{200, 200}, {200, 250}, {500, 250}, {500, 300}}},
        // Above and overlapping: drop 20 below, run left of the source, rise between the boxes
        // and enter the target's bottom.
        PertRouteCase{"aboveOverlapping", TRect(100, 300, 300, 400), TRect(100, 100, 300, 200),
                      {{200, 400}, {200, 420}, {90, 420}, {90, 250}, {200, 250}, {200, 200}}},
        // The same with the target's centre right of the source's: the column runs right of it.
        PertRouteCase{"aboveOverlappingRight", TRect(100, 300, 300, 400), TRect(150, 100, 350, 200),
                      {{200, 400}, {200, 420}, {310, 420}, {310, 250}, {250, 250}, {250, 200}}},
        // Side by side with more than 10 pixels between: under both, across, up into the target.
        PertRouteCase{"aboveSideBySide", TRect(400, 300, 600, 400), TRect(100, 100, 300, 200),
                      {{500, 400}, {500, 420}, {200, 420}, {200, 200}}},
        PertRouteCase{"aboveSideBySideRight", TRect(100, 300, 300, 400), TRect(320, 100, 520, 200),
                      {{200, 400}, {200, 420}, {420, 420}, {420, 200}}},
        // 10 pixels apart is not "more than 10": the overlapping route.
        PertRouteCase{"aboveTenPixelsApart", TRect(100, 300, 300, 400), TRect(310, 100, 510, 200),
                      {{200, 400}, {200, 420}, {410, 420}, {410, 250}, {410, 250}, {410, 200}}},
        // Less than 20 pixels below counts as a detour as well; the target is entered from below.
        PertRouteCase{"justBelow", TRect(100, 100, 300, 200), TRect(100, 210, 300, 300),
                      {{200, 200}, {200, 320}, {90, 320}, {90, 320}, {200, 320}, {200, 300}}},
        // A target box that was not laid out gives no route.
        PertRouteCase{"targetNotLaidOut", TRect(100, 100, 300, 200), TRect(100, -1, 300, 99), {}}),
    [](const ::testing::TestParamInfo<PertRouteCase>& info) { return std::string(info.param.name); });

} // namespace
