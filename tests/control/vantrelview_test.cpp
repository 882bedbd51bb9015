// The time axis: unit steps, dates and x positions both ways in every time mode (against the
// unit-by-unit walk), the setters, the printing helpers and the progress band.

#include "control/ganttlegend.h"
#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttbarconnections.h"
#include "model/ganttbasebars.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/gantttaskbars.h"
#include "platform/clock.h"
#include "render/ganttdrawer.h"

#include "common/testsupport.h"
#include "control/timeaxisreference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Tests how a chart view turns dates into pixel columns and back, and the setters, print
// measurements and progress band built around that axis. The mapping tests compare the view with
// reference functions that walk unit by unit through GetNextTime and GetPrevTime, so those two
// methods are the ground the rest stands on and are pinned separately with literal dates.
// Parameterised fixtures run the same checks over time modes, cell widths and starts inside a
// unit. Where a test sets both, the time mode normally comes before the start date, because the
// start is truncated to the unit of the mode in force.
const char* ModeName(TVantrelTimeMode m)
{
    // Indexed by the enum value, so the order must follow TVantrelTimeMode; a value above tmYear
    // falls back to a question mark instead of reading past the array.
    static const char* const names[] = {"hour", "day", "week", "month", "quarter", "year"};
    return m <= tmYear ? names[m] : "?";
}

std::string DateText(TDateTime d)
{
    std::ostringstream os;
    // Seventeen significant digits tell any two doubles apart, so dates that differ only in their
    // last bits still print differently.
    os.precision(17);
    os << d << " (" << DateTimeToStr(d).toStdString() << ")";
    return os.str();
}

/// Collects mismatches and reports the first few, so that a broken mapping fails readably.
class Mismatches {
public:
    template <typename T>
    void Check(bool ok, const char* what, TDateTime date, const T& got, const T& want)
    {
        if (ok)
            return;
        // Counting goes on after the eighth mismatch while the text stops growing, so the total in
        // the report stays right.
        if (++m_count <= 8) {
            std::ostringstream os;
            os.precision(17);
            os << what << " at " << DateText(date) << ": got " << got << ", want " << want << "\n";
            m_text += os.str();
        }
    }
    ::testing::AssertionResult Result() const
    {
        if (m_count == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << m_count << " mismatches, first:\n" << m_text;
    }

private:
    int m_count = 0;
    std::string m_text;
};

struct AxisCase {
    const char* name;
    TVantrelTimeMode mode;
    // May lie inside a unit even for an aligned case: SetStartDate then moves 20:30 in hour mode
    // back to 20:00.
    TDateTime start;
    bool unaligned; // kept as given (as during animated scrolling) instead of moved to its unit start
    int cellWidth;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const AxisCase& c)
{
    return os << c.name;
}

class TimeAxisMapping : public ::testing::TestWithParam<AxisCase> {
protected:
    void SetUp() override
    {
        const AxisCase& c = GetParam();
        control.resize(1200, 400);
        view = control.VantrelView();
        // The mode must be set before the start. SetStartDate truncates to the unit of the current
        // mode, and a later change of mode would move the start again. SetProtStartDate only holds
        // the date within the borders, which is how the unaligned cases keep a start inside a
        // unit.
        view->SetTimeMode(c.mode);
        view->SetGanttCellWidth(c.cellWidth);
        if (c.unaligned)
            view->SetProtStartDate(c.start);
        else
            view->SetStartDate(c.start);
    }

    /// Unit boundaries around the start, the points a third and a half into each unit, the
    /// start itself and its neighbours one millisecond away, and two dates far ahead.
    std::vector<TDateTime> Probes() const
    {
        // One start, 60 bounds after it and 20 before it make 81 bounds. Their 80 neighbouring
        // pairs give four dates each, so 320, and the four extra dates bring the list to 324.
        std::vector<TDateTime> dates;
        const TDateTime start = view->StartDate();
        std::vector<TDateTime> bounds{start};
        TDateTime u = start;
        for (int k = 0; k < 60; ++k)
            bounds.push_back(u = view->GetNextTime(u));
        u = start;
        // Inserting at the front keeps the bounds ascending, which the pairing of neighbours below
        // relies on.
        for (int k = 0; k < 20; ++k)
            bounds.insert(bounds.begin(), u = view->GetPrevTime(u));
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            const TDateTime a = bounds[i];
            const TDateTime b = bounds[i + 1];
            // The last of the four lies one millisecond before the next bound, where a wrong
            // choice of unit would show first.
            dates.insert(dates.end(), {a, a + (b - a) / 3, a + (b - a) / 2, b - OneMillisecond});
        }
        dates.insert(dates.end(), {start + OneMillisecond, start - OneMillisecond,
                                   start + 500 * view->DurationTimeMode() + 0.3, start + 3000 * view->DurationTimeMode()});
        return dates;
    }

    TVantrel control;
    TVantrelView* view = nullptr;
};

} // namespace

TEST_P(TimeAxisMapping, XOfADateMatchesTheUnitWalk)
{
    Mismatches wrong;
    // An origin two steps on and a good third into a unit. Probes therefore fall on both sides of
    // it, and the count begins off a unit boundary.
    const TDateTime otherOrigin = view->GetNextTime(view->GetNextTime(view->StartDate())) + 0.37 * view->DurationTimeMode();
    for (const TDateTime date : Probes()) {
        struct Limit {
            const char* what;
            int maxWidth;
            TDateTime origin;
        };
        // A width of 0 means the table width, -1 means no limit, and an origin of 0 means
        // StartDate. A limit ends the walk but does not clip x: with 20-pixel days and 150, the
        // walk stops at 160 after 8 units, and a date 100 days on yields 160 + 20 * 92 = 2000 with
        // rsNoResultRight. In months the rest is measured with the length of the last unit walked,
        // so where the walk stops changes the result.
        for (const Limit& limit : {Limit{"table width", 0, 0}, Limit{"no limit", -1, 0}, Limit{"150 px", 150, 0},
                                   Limit{"other origin", -1, otherOrigin}, Limit{"other origin 150 px", 150, otherOrigin}}) {
            TGetXFromDateResultState state = rsValid;
            TGetXFromDateResultState wantState = rsValid;
            const std::int64_t got = view->GetXFromDate(date, state, limit.maxWidth, limit.origin);
            const std::int64_t want = ReferenceXFromDate(control, date, wantState, limit.maxWidth, limit.origin);
            wrong.Check(got == want, limit.what, date, got, want);
            wrong.Check(state == wantState, limit.what, date, int(state), int(wantState));
        }
        // This mapping takes no limit and goes below zero for dates before StartDate, so it needs
        // its own reference.
        const std::int64_t got2 = view->GetXFromDate2(date);
        const std::int64_t want2 = ReferenceXFromDate2(control, date);
        wrong.Check(got2 == want2, "signed x", date, got2, want2);
    }
    EXPECT_TRUE(wrong.Result());
}

TEST_P(TimeAxisMapping, DateOfAnXMatchesTheUnitWalk)
{
    Mismatches wrong;
    const int W = view->GanttCellWidth();
    // Starts at 1 because the reference is defined only for x above 0, and runs three cells past
    // the right edge, where the walk has stopped and the last unit is extended. The step of a
    // third of a cell samples points inside units; max keeps it at one pixel or more.
    for (int x = 1; x < control.TableWidth() + 3 * W; x += std::max(1, W / 3)) {
        const TDateTime got = view->GetDate(x);
        const TDateTime want = ReferenceDate(control, x);
        // The pixel position is passed where Check takes a date, so in a mismatch the number
        // before the bracket is x.
        wrong.Check(std::abs(got - want) < 1e-9, "date", x, got, want);
    }
    EXPECT_TRUE(wrong.Result());
}

TEST_P(TimeAxisMapping, CountedColumnUnitsMatchTheUnitWalk)
{
    Mismatches wrong;
    // Starting 0.4 into a unit checks that the count begins at that unit's truncated start: an end
    // at or before this start gives 0, and an end shortly after it gives 1.
    const TDateTime from = view->StartDate() + 0.4 * view->DurationTimeMode();
    for (const TDateTime date : Probes()) {
        const int got = view->PP_CountColumnUnits(from, date);
        const int want = ReferenceCountColumnUnits(*view, from, date);
        wrong.Check(got == want, "units", date, got, want);
    }
    EXPECT_TRUE(wrong.Result());
}

TEST_P(TimeAxisMapping, EveryUnitStartMapsToItsColumnEdgeAndBack)
{
    // From a start inside a unit the date of a column edge follows the units before it, which
    // the unaligned cases of the walk comparison cover.
    if (GetParam().unaligned)
        return;
    const int W = view->GanttCellWidth();
    TDateTime u = view->StartDate();
    // Covers the visible columns from the left edge, x 0, whose date must be StartDate itself.
    for (int k = 0; k * W < control.TableWidth(); ++k, u = view->GetNextTime(u)) {
        EXPECT_EQ(view->GetXFromDate2(u), k * W) << DateText(u);
        // A tolerance of 1e-9 day is less than a tenth of a millisecond; the x above has to match
        // exactly.
        EXPECT_NEAR(view->GetDate(k * W), u, 1e-9) << "x " << k * W;
    }
}

// The empty prefix keeps the test names short, and the generator at the end needs names that are
// unique and alphanumeric. Widths such as 33, 7, 41 and 9 put dates on fractions of a pixel so
// that rounding matters, and the starts lie near ends of months, quarters and years or on a leap
// February. In dayZero the start equals the value that GetXFromDate reads as "use StartDate".
INSTANTIATE_TEST_SUITE_P(
    , TimeAxisMapping,
    ::testing::Values(AxisCase{"hourAligned", tmHour, EncodeDate(2024, 3, 31) + 20.5 / 24, false, 20},
                      AxisCase{"hourUnaligned", tmHour, EncodeDateTime(2024, 3, 31, 22, 17, 31, 123), true, 20},
                      AxisCase{"hourNarrow", tmHour, EncodeDate(2023, 12, 31) + 23.0 / 24, false, 3},
                      AxisCase{"dayAligned", tmDay, EncodeDate(2024, 2, 27) + 0.6, false, 20},
                      AxisCase{"dayUnaligned", tmDay, EncodeDate(2024, 2, 27) + 0.6, true, 33},
                      AxisCase{"weekAligned", tmWeek, EncodeDate(2014, 10, 2), false, 20},
                      AxisCase{"weekUnaligned", tmWeek, EncodeDate(2014, 10, 2) + 0.25, true, 7},
                      AxisCase{"monthAligned", tmMonth, EncodeDate(2024, 1, 31), false, 20},
                      AxisCase{"monthUnaligned", tmMonth, EncodeDate(2024, 1, 31) + 0.5, true, 41},
                      AxisCase{"quarterAligned", tmQuarter, EncodeDate(2023, 11, 20), false, 20},
                      AxisCase{"quarterUnalignedFebruary", tmQuarter, EncodeDate(2024, 2, 15), true, 20},
                      AxisCase{"quarterUnalignedSeptember", tmQuarter, EncodeDate(2024, 9, 15), true, 9},
                      AxisCase{"yearAligned", tmYear, EncodeDate(2024, 7, 1), false, 20},
                      AxisCase{"yearUnaligned", tmYear, EncodeDate(2024, 7, 1), true, 50},
                      AxisCase{"dayZero", tmDay, 0, false, 20}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Unit steps

namespace {

struct StepCase {
    const char* name;
    TVantrelTimeMode mode;
    // Need not be a unit start: steps from the middle of a month, quarter or year must agree with
    // the walk too.
    TDateTime origin;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c)
{
    return os << c.name;
}

class TimeAxisStepping : public ::testing::TestWithParam<StepCase> {};

} // namespace

TEST_P(TimeAxisStepping, TheKthUnitStartIsWhereKStepsLead)
{
    TVantrel control;
    const TVantrelView& view = *control.VantrelView();
    const StepCase& c = GetParam();
    const TTimeAxisSteps steps(c.origin, c.mode);
    TDateTime forward = c.origin;
    TDateTime back = c.origin;
    for (int k = 1; k <= 600; ++k) {
        // The mode is passed in, so the result does not depend on the mode the control is in.
        forward = view.GetNextTime(forward, c.mode);
        back = view.GetPrevTime(back, c.mode);
        // Exact equality on purpose: the direct computation of the k-th start must give the same
        // double as k single steps, in both directions.
        ASSERT_EQ(steps.At(k), forward) << "step " << k;
        ASSERT_EQ(steps.At(-k), back) << "step " << -k;
        ASSERT_EQ(steps.StepsForwardTo(forward), k);
        // A date short of the k-th start still needs k steps, so the count rounds up. From
        // midnight in hours, 03:00 gives 3 and 02:59:59.999 gives 3 as well, since two steps only
        // reach 02:00.
        ASSERT_EQ(steps.StepsForwardTo(forward - OneMillisecond), k);
        ASSERT_EQ(steps.StepsBackTo(back), k);
        // The same rule mirrored: a date just after the k-th start backwards still takes k steps
        // to reach.
        ASSERT_EQ(steps.StepsBackTo(back + OneMillisecond), k);
    }
    EXPECT_EQ(steps.StepsForwardTo(c.origin), 0);
    EXPECT_EQ(steps.StepsBackTo(c.origin), 0);
    // NaN compares as neither before nor after the origin, so no step is counted.
    EXPECT_EQ(steps.StepsForwardTo(std::nan("")), 0);
}

INSTANTIATE_TEST_SUITE_P(, TimeAxisStepping,
                         ::testing::Values(StepCase{"hour", tmHour, EncodeDate(2014, 1, 1)},
                                           StepCase{"hourOddMinute", tmHour, EncodeDateTime(2014, 1, 1, 7, 13, 0, 1)},
                                           StepCase{"day", tmDay, EncodeDate(2014, 3, 1) + 0.75},
                                           StepCase{"week", tmWeek, EncodeDate(2014, 9, 29)},
                                           StepCase{"monthMidMonth", tmMonth, EncodeDate(2014, 5, 15)},
                                           StepCase{"quarterJanuary", tmQuarter, EncodeDate(2014, 1, 1)},
                                           StepCase{"quarterFebruary", tmQuarter, EncodeDate(2014, 2, 15)},
                                           StepCase{"quarterNovember", tmQuarter, EncodeDate(2014, 11, 3)},
                                           StepCase{"yearMidYear", tmYear, EncodeDate(2014, 6, 30)}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(TimeAxis, AYearOfHourStepsLandsExactlyOnNewYear)
{
    TVantrel control;
    TVantrelView* view = control.VantrelView();
    view->SetTimeMode(tmHour);
    TDateTime u = EncodeDate(2014, 1, 1);
    // 365 days of 24 hours are 8760 steps. A twenty-fourth has no exact double, so plain repeated
    // addition would gather an error that the exact comparison below would show.
    for (int k = 0; k < 8760; ++k)
        u = view->GetNextTime(u);
    EXPECT_EQ(u, EncodeDate(2015, 1, 1)) << "no drift from adding a twenty-fourth again and again";
    EXPECT_EQ(view->PP_CountColumnUnits(EncodeDate(2014, 1, 1), EncodeDate(2015, 1, 1)), 8760);
    // The same distance in a single computation must land on the same value as the walk.
    EXPECT_EQ(TTimeAxisSteps(EncodeDate(2014, 1, 1), tmHour).At(8760), EncodeDate(2015, 1, 1));
}

TEST(TimeAxis, NextAndPreviousUnitRules)
{
    TVantrel control;
    const TVantrelView& view = *control.VantrelView();
    // A quarter step goes three months on from the month of the date, to its first day, and not to
    // the next calendar quarter: 15 February leads to 1 May. Only the turn of the year realigns
    // it, so 20 November leads to 1 January rather than 1 February.
    EXPECT_EQ(view.GetNextTime(EncodeDate(2024, 2, 15), tmQuarter), EncodeDate(2024, 5, 1));
    EXPECT_EQ(view.GetNextTime(EncodeDate(2024, 11, 20), tmQuarter), EncodeDate(2025, 1, 1));
    EXPECT_EQ(view.GetNextTime(EncodeDate(2024, 12, 10), tmMonth), EncodeDate(2025, 1, 1));
    EXPECT_EQ(view.GetNextTime(EncodeDate(2024, 6, 10), tmYear), EncodeDate(2025, 1, 1));
    // Backwards the year boundary realigns too: three months before February would be November,
    // but the step lands on 1 October, the last quarter's start. Within the year 15 May goes back
    // to 1 February.
    EXPECT_EQ(view.GetPrevTime(EncodeDate(2024, 2, 15), tmQuarter), EncodeDate(2023, 10, 1));
    EXPECT_EQ(view.GetPrevTime(EncodeDate(2024, 5, 15), tmQuarter), EncodeDate(2024, 2, 1));
    EXPECT_EQ(view.GetPrevTime(EncodeDate(2024, 1, 15), tmMonth), EncodeDate(2023, 12, 1));
    EXPECT_EQ(view.GetPrevTime(EncodeDate(2024, 3, 15), tmYear), EncodeDate(2023, 1, 1));
    // A week step adds seven days and keeps the time of day, unlike the month, quarter and year
    // steps above, which land on the first of a month.
    EXPECT_EQ(view.GetNextTime(EncodeDate(2024, 3, 15) + 0.5, tmWeek), EncodeDate(2024, 3, 22) + 0.5);
}

TEST(TimeAxis, TruncationFindsTheStartOfTheUnitAndChangesNothing)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    const TDateTime start = view.StartDate();
    const TDateTime thursday = EncodeDate(2014, 10, 2);
    // When the week's Monday lies in the previous month, the following Monday is taken. For
    // Thursday 2 October the Monday is 29 September, so the result is 6 October, which is later
    // than the date passed in. Callers cannot assume that truncation only moves backwards.
    EXPECT_EQ(view.GetTruncStart(thursday, tmWeek), EncodeDate(2014, 10, 6)) << "the Monday lies in September";
    EXPECT_EQ(view.GetTruncStart(EncodeDate(2014, 10, 9), tmWeek), EncodeDate(2014, 10, 6));
    EXPECT_EQ(view.GetTruncStart(EncodeDate(2024, 5, 15), tmQuarter), EncodeDate(2024, 4, 1));
    EXPECT_EQ(view.GetTruncStart(EncodeDateTime(2024, 5, 15, 13, 45, 10, 0), tmHour), EncodeDate(2024, 5, 15) + 13.0 / 24);
    EXPECT_EQ(view.GetTruncStart(EncodeDate(2024, 5, 15) + 0.7, tmDay), EncodeDate(2024, 5, 15));
    EXPECT_EQ(view.GetTruncStart(EncodeDate(2024, 5, 15), tmMonth), EncodeDate(2024, 5, 1));
    EXPECT_EQ(view.GetTruncStart(EncodeDate(2024, 5, 15), tmYear), EncodeDate(2024, 1, 1));
    // Truncation is a query: the calls above must leave the view's own start as it was.
    EXPECT_EQ(view.StartDate(), start);
}

TEST(TimeAxis, UnitLengths)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    struct Row {
        TVantrelTimeMode mode;
        // The fixed length of DurationTimeMode, which knows no date: a month counts as 31 days and
        // a year as 365.
        double nominal;
        double real; // of February 2024, its quarter, its year
    };
    // February 2024 has 29 days, its quarter 31 + 29 + 31 = 91 and its leap year 366, so month and
    // year tell the two lengths apart.
    for (const Row& r : {Row{tmHour, 1.0 / 24, 1.0 / 24}, Row{tmDay, 1, 1}, Row{tmWeek, 7, 7}, Row{tmMonth, 31, 29},
                         Row{tmQuarter, 91, 91}, Row{tmYear, 365, 366}}) {
        // Both lengths below are read for the view's current mode.
        view.SetTimeMode(r.mode);
        EXPECT_DOUBLE_EQ(view.DurationTimeMode(), r.nominal) << ModeName(r.mode);
        EXPECT_DOUBLE_EQ(view.TimeInUnit(EncodeDate(2024, 2, 10)), r.real) << ModeName(r.mode);
    }
}

// ---------------------------------------------------------------------------------------------
// Dates and x positions

TEST(TimeAxis, XOfADateLeftOfTheStartOrBeyondTheArea)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetStartDate(EncodeDate(2024, 3, 4));
    TGetXFromDateResultState state = rsValid;
    EXPECT_EQ(view.GetXFromDate(EncodeDate(2024, 3, 1), state, 0, 0), 0);
    EXPECT_EQ(state, rsNoResultLeft);
    EXPECT_EQ(view.GetXFromDate(EncodeDate(2024, 3, 4), state, 0, 0), 0) << "the start itself";
    // The start itself reports rsNoResultLeft although its x of 0 is right; only a date after the
    // origin becomes rsValid.
    EXPECT_EQ(state, rsNoResultLeft);
    // 1 June is 89 days after the start. The x is not cut at the table width; only the state tells
    // that it lies beyond.
    const int x = view.GetXFromDate(EncodeDate(2024, 6, 1), state, 0, 0);
    EXPECT_GT(x, control.TableWidth());
    EXPECT_EQ(state, rsNoResultRight);
    // One and a half days of 20 pixels.
    EXPECT_EQ(view.GetXFromDate(EncodeDate(2024, 3, 5) + 0.5, state, 0, 0), 30);
    EXPECT_EQ(state, rsValid);
    EXPECT_EQ(view.GetXFromDate(EncodeDate(2024, 3, 5) + 0.5), 30);
    // 2 March 06:00 is 1.75 days before the start, and 1.75 * 20 = 35 pixels to the left.
    EXPECT_EQ(view.GetXFromDate2(EncodeDate(2024, 3, 2) + 0.25), -35);
}

TEST(TimeAxis, XRoundsHalvesToTheEvenPixel)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetStartDate(EncodeDate(2024, 3, 4));
    // Rounding applies to the part measured from the unit boundary the walk reached, not to the
    // whole x. Half a day in is 5 + Round(-2.5) = 3, whereas rounding 2.5 directly would give 2;
    // half a day back is -5 + 2 = -3 instead of -2.
    view.SetGanttCellWidth(5);
    // Half a unit of 5 pixels is 2.5: the unit's part after the date (-2.5) rounds to -2.
    EXPECT_EQ(view.GetXFromDate2(EncodeDate(2024, 3, 4) + 0.5), 3);
    // 1.5 units: 10 - 2.5 -> 8.
    EXPECT_EQ(view.GetXFromDate2(EncodeDate(2024, 3, 5) + 0.5), 8);
    // Back: one unit, -5, and the part of it before the date, 2.5, rounded to 2.
    EXPECT_EQ(view.GetXFromDate2(EncodeDate(2024, 3, 3) + 0.5), -3);
}

TEST(TimeAxis, DateAtTheLeftEdgeAndHalfAUnitIn)
{
    TVantrel control;
    control.resize(800, 300);
    TVantrelView& view = *control.VantrelView();
    view.SetStartDate(EncodeDate(2024, 3, 4));
    EXPECT_EQ(view.GetDate(0), EncodeDate(2024, 3, 4));
    // Positions left of the area give the start date rather than an extrapolated one.
    EXPECT_EQ(view.GetDate(-12), EncodeDate(2024, 3, 4));
    EXPECT_DOUBLE_EQ(view.GetDate(view.GanttCellWidth() / 2), EncodeDate(2024, 3, 4) + 0.5);
    // The change of mode moves the start from 4 March to 1 March, so x 0 is now the first of the
    // month and 20 pixels, one cell, lead to 1 April.
    view.SetTimeMode(tmMonth);
    EXPECT_EQ(view.GetDate(0), EncodeDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(view.GetDate(20), EncodeDate(2024, 4, 1));
    // The tree and the splitter lie left of the Gantt area.
    EXPECT_DOUBLE_EQ(view.GetDateAbs(control.GetTreeWidth() + control.Splitter()->Width() + 20), EncodeDate(2024, 4, 1));
}

TEST(TimeAxis, AStartOnDayZeroIsTheDateAtTheLeftEdge)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetScrollRangeStart(0);
    // Zero is a real date here, although GetXFromDate reads an origin of 0 as StartDate and
    // GetFirstBarStart returns 0 for a chart without bars.
    view.SetStartDate(0);
    ASSERT_EQ(view.StartDate(), 0);
    EXPECT_EQ(view.GetDate(0), 0) << "not the unit before day 0";
    EXPECT_DOUBLE_EQ(view.GetDate(10), 0.5);
}

TEST(TimeAxis, TheEndDateIsTheDateAtTheRightEdge)
{
    TVantrel control;
    control.resize(1200, 400);
    TVantrelView& view = *control.VantrelView();
    view.SetStartDate(EncodeDate(2024, 3, 4));
    // The Gantt area is 1200 - 300 - 10 (splitter) - 17 = 873 pixels: 43 whole days and 13 of
    // the 20 pixels.
    ASSERT_EQ(control.TableWidth(), 873);
    EXPECT_NEAR(view.EndDate(), EncodeDate(2024, 3, 4) + 43.65, 1e-9);
}

TEST(TimeAxis, ACellWidthOfZeroOrLessIsHeldAtOnePixel)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    for (const int width : {0, -7}) {
        // The walk that defines the mapping both advances by the cell width and divides by it, so
        // the setter has to keep it at one or more.
        view.SetGanttCellWidth(width);
        EXPECT_EQ(view.GanttCellWidth(), 1);
        EXPECT_DOUBLE_EQ(view.GetDate(5), view.StartDate() + 5) << "one day per pixel, and no endless walk";
        EXPECT_EQ(view.GetXFromDate2(view.StartDate() + 3), 3);
    }
}

TEST(TimeAxis, NonFiniteDatesMapSafely)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    TGetXFromDateResultState state = rsValid;
    // Comparisons with NaN are false, so the date is treated like one that is not after the start:
    // x 0 and rsNoResultLeft.
    EXPECT_EQ(view.GetXFromDate(std::nan(""), state, -1, 0), 0);
    EXPECT_EQ(state, rsNoResultLeft);
    EXPECT_EQ(view.GetXFromDate2(std::nan("")), 0);
    // Infinities are held at a finite x and must keep the sign of their side.
    EXPECT_GT(view.GetXFromDate2(HUGE_VAL), 0);
    EXPECT_LT(view.GetXFromDate2(-HUGE_VAL), 0);
}

struct FarDateCase {
    const char* name;
    TVantrelTimeMode mode;
    int cellWidth;
};

class FarDates : public ::testing::TestWithParam<FarDateCase> {};

// A date far beyond the axis' ends lies at the end of the x range on its side, never on the other.
TEST_P(FarDates, MapToTheEndOfTheRangeOnTheirSide)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetTimeMode(GetParam().mode);
    view.SetGanttCellWidth(GetParam().cellWidth);
    // A double beyond the range of int has no defined conversion, so the result has to be held at
    // the limits first; a wrapped value could come out on the opposite side.
    EXPECT_EQ(view.GetXFromDate2(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(view.GetXFromDate2(-1e20), std::numeric_limits<int>::min());
    // With hours of 5000 pixels a day takes 120000, so an int is full about 17,896 days after the
    // start. Even a date within the axis can reach the limit, and it must still lie right of a
    // near one.
    EXPECT_GT(view.GetXFromDate2(73000), view.GetXFromDate2(view.StartDate() + 1));
    TGetXFromDateResultState state = rsNoResultLeft;
    EXPECT_EQ(view.GetXFromDate(1e20, state, -1, 0), std::numeric_limits<int>::max());
    // Without a width limit the state stays rsValid even though x was held at the largest int.
    EXPECT_EQ(state, rsValid);
}

INSTANTIATE_TEST_SUITE_P(TimeAxis, FarDates,
                         ::testing::Values(FarDateCase{"hour200", tmHour, 200}, FarDateCase{"hour5000", tmHour, 5000},
                                           FarDateCase{"day20", tmDay, 20}, FarDateCase{"year5000", tmYear, 5000}),
                         [](const ::testing::TestParamInfo<FarDateCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Setters

TEST(TimeAxis, NewViewCoversTheCurrentYear)
{
    // The clock has to be replaced before the control is created, because the initial range and
    // start are taken from the current year at construction.
    TFixedClock clock(EncodeDate(2024, 6, 15) + 0.4);
    TVantrel control;
    const TVantrelView& view = *control.VantrelView();
    EXPECT_EQ(view.TimeMode(), tmDay);
    EXPECT_EQ(view.GanttCellWidth(), 20);
    EXPECT_EQ(view.ScrollRangeStart(), EncodeDate(2024, 1, 1));
    // The end lies inside the old year, so 1 January 2025 is already outside the range.
    EXPECT_LT(view.ScrollRangeEnd(), EncodeDate(2025, 1, 1));
    EXPECT_TRUE(SameDateTime(view.ScrollRangeEnd(), EncodeDateTime(2024, 12, 31, 23, 59, 59, 999))) << "the year's last millisecond";
    EXPECT_EQ(view.StartDate(), EncodeDate(2024, 1, 1));
    EXPECT_FALSE(view.UseFixScrollRange());
    EXPECT_TRUE(view.SmoothScrolling());
    EXPECT_FALSE(view.ShowTimeScaleAtBottom());
    EXPECT_EQ(view.DragNewBarType(), nbTaskBar);
    EXPECT_NE(view.ProgressBarView(), nullptr);
    ASSERT_NE(view.GanttSelectorRect(), nullptr);
    EXPECT_FALSE(view.GanttSelectorRect()->Visible());
    EXPECT_EQ(view.GetRightMostVisibleDate(), 0);
}

namespace {

struct StartCase {
    const char* name;
    TVantrelTimeMode mode;
    TDateTime value;
    TDateTime expected;
};

std::ostream& operator<<(std::ostream& os, const StartCase& c)
{
    return os << c.name;
}

class StartDateSetting : public ::testing::TestWithParam<StartCase> {};

} // namespace

TEST_P(StartDateSetting, HeldInTheBordersAndMovedToItsUnitStart)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    // The start is truncated by the mode in force, so the mode has to be set first.
    view.SetTimeMode(GetParam().mode);
    view.SetStartDate(GetParam().value);
    EXPECT_EQ(view.StartDate(), GetParam().expected);
}

// Dates are held between 0 and 73405, and NaN becomes 0. In week mode the setter takes the plain
// Monday, so 2 October 2014 becomes 29 September, whereas GetTruncStart gives 6 October for the
// same date.
INSTANTIATE_TEST_SUITE_P(
    , StartDateSetting,
    ::testing::Values(StartCase{"aboveTheLastDate", tmDay, 80000, 73405}, StartCase{"belowZero", tmDay, -5, 0},
                      StartCase{"notANumber", tmDay, std::nan(""), 0},
                      StartCase{"weekWithoutTheMonthRule", tmWeek, EncodeDate(2014, 10, 2), EncodeDate(2014, 9, 29)},
                      StartCase{"hour", tmHour, EncodeDateTime(2024, 5, 15, 13, 45, 0, 0), EncodeDate(2024, 5, 15) + 13.0 / 24},
                      StartCase{"day", tmDay, EncodeDate(2024, 5, 15) + 0.9, EncodeDate(2024, 5, 15)},
                      StartCase{"month", tmMonth, EncodeDate(2024, 5, 15), EncodeDate(2024, 5, 1)},
                      StartCase{"quarter", tmQuarter, EncodeDate(2024, 5, 15), EncodeDate(2024, 4, 1)},
                      StartCase{"year", tmYear, EncodeDate(2024, 5, 15), EncodeDate(2024, 1, 1)}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(TimeAxis, SwitchingToWeeksAppliesTheMonthRule)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetStartDate(EncodeDate(2014, 10, 2));
    // The switch truncates the existing start by the month rule, while SetStartDate in week mode
    // does not. The order of the two calls therefore decides between 6 October and 29 September.
    view.SetTimeMode(tmWeek);
    EXPECT_EQ(view.StartDate(), EncodeDate(2014, 10, 6));
}

TEST(TimeAxis, AStartOutsideAFreeRangeWidensIt)
{
    // Fixes the initial range to 2024, so the two dates below lie outside it on either side.
    TFixedClock clock(EncodeDate(2024, 6, 15));
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetStartDate(EncodeDate(2023, 11, 5));
    EXPECT_EQ(view.ScrollRangeStart(), EncodeDate(2023, 11, 5));
    // The range grows to the truncated start, not to the date passed in: noon on 3 February
    // becomes midnight in both values.
    view.SetStartDate(EncodeDate(2025, 2, 3) + 0.5);
    EXPECT_EQ(view.ScrollRangeEnd(), EncodeDate(2025, 2, 3));
    EXPECT_EQ(view.StartDate(), EncodeDate(2025, 2, 3));
}

TEST(TimeAxis, AFixedRangeHoldsTheStartAndStays)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    view.SetScrollRangeStart(EncodeDate(2024, 2, 1));
    view.SetScrollRangeEnd(EncodeDate(2024, 6, 1));
    // With the range fixed the start gives way instead of the range: 20 August 2024 is held at 1
    // June, and 20 August 2023 at 1 February.
    view.SetUseFixScrollRange(true);
    view.SetStartDate(EncodeDate(2024, 8, 20));
    EXPECT_EQ(view.StartDate(), EncodeDate(2024, 6, 1));
    view.SetStartDate(EncodeDate(2023, 8, 20));
    EXPECT_EQ(view.StartDate(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(view.ScrollRangeStart(), EncodeDate(2024, 2, 1));
    EXPECT_EQ(view.ScrollRangeEnd(), EncodeDate(2024, 6, 1));
}

TEST(TimeAxis, ScrollRangeBoundsAreHeldInTheBordersButNotCompared)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    // Each bound is only held between 0 and 73405 on its own. The start of the range may thus lie
    // after its end, and code that uses both must cope with that.
    view.SetScrollRangeStart(90000);
    view.SetScrollRangeEnd(-3);
    EXPECT_EQ(view.ScrollRangeStart(), 73405);
    EXPECT_EQ(view.ScrollRangeEnd(), 0);
}

TEST(TimeAxis, ProtectedStartDateIsOnlyHeldInTheBorders)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    const auto paints = control.PaintCount();
    // The fraction of the day survives and nothing is painted, so a caller can place the axis
    // between unit starts and decide itself when to paint.
    view.SetProtStartDate(EncodeDate(2030, 5, 17) + 0.3);
    EXPECT_EQ(view.StartDate(), EncodeDate(2030, 5, 17) + 0.3);
    view.SetProtStartDate(99999);
    EXPECT_EQ(view.StartDate(), 73405);
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST(TimeAxis, SettersRepaintAndForgetTheRecordedTimeScaleCells)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    TGanttTimeScale* scale = control.GetGanttTimeScale(0);
    using Setter = std::function<void()>;
    // Each setter gets a freshly recorded cell, since the one before has cleared the list.
    for (const Setter& set : {Setter([&] { view.SetStartDate(EncodeDate(2024, 4, 2)); }),
                              Setter([&] { view.SetTimeMode(tmWeek); }), Setter([&] { view.SetGanttCellWidth(31); })}) {
        TGanttTimeScaleTimeUnit* unit = scale->AddTimeScaleUnit(EncodeDate(2024, 4, 1), TRect(0, 0, 20, 20));
        // The cell is made hot in both places that remember it, the scale's rectangle and the
        // control's pointer, so that the checks show both being reset.
        scale->SetHotTimeScaleUnitRect(unit->Rect());
        control.SetHottracked(unit);
        const auto paints = control.PaintCount();
        // Painting is held off here because a paint records new cells, and the emptied list could
        // then no longer be seen.
        control.BeginUpdate();
        set();
        EXPECT_EQ(scale->TimeScaleUnitCount(), 0);
        EXPECT_TRUE(scale->HotTimeScaleUnitRect().IsEmpty());
        // The pointer would otherwise go on referring to a cell that no longer exists.
        EXPECT_EQ(control.Hottracked(), nullptr) << "the freed cell is no longer hot";
        control.EndUpdate();
        // The setter's request is kept during the update block and leads to exactly one paint at
        // its end.
        EXPECT_EQ(control.PaintCount(), paints + 1);
    }
    const auto paints = control.PaintCount();
    view.SetShowTimeScaleAtBottom(true);
    EXPECT_TRUE(view.ShowTimeScaleAtBottom());
    EXPECT_EQ(control.PaintCount(), paints + 1);
}

TEST(TimeAxis, ChangingTheTimeModeShiftsEveryScaleAlike)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    TGanttTimeScales* scales = control.TimeScales();
    TGanttTimeScale* days = scales->Items(0);
    TGanttTimeScale* months = scales->Add();
    months->SetTimeMode(tmMonth);
    struct Step {
        TVantrelTimeMode view;
        TVantrelTimeMode days;
        TVantrelTimeMode months;
    };
    // A scale moves by as many modes as the view has moved from the mode in which the scale was
    // set, and stops at hour and year. From day to year is four modes up, so the month scale stops
    // at year. The next step to hour gives week, one below month: the shift starts from the
    // scale's own mode, not from the visible one, or the stop at year would lose the distance.
    for (const Step& s : {Step{tmWeek, tmWeek, tmQuarter}, Step{tmYear, tmYear, tmYear}, Step{tmHour, tmHour, tmWeek},
                          Step{tmDay, tmDay, tmMonth}}) {
        view.SetTimeMode(s.view);
        EXPECT_EQ(days->VisibleTimeMode(), s.days) << ModeName(s.view);
        EXPECT_EQ(months->VisibleTimeMode(), s.months) << ModeName(s.view);
        EXPECT_EQ(days->TimeMode(), tmDay) << "the scale's own mode stays";
    }
    // A scale set while the chart shows weeks shifts from weeks.
    view.SetTimeMode(tmWeek);
    days->SetTimeMode(tmWeek);
    // Weeks to months is one mode up, so the scale shows months; counted from days it would be two
    // and give quarters.
    view.SetTimeMode(tmMonth);
    EXPECT_EQ(days->VisibleTimeMode(), tmMonth);
}

TEST(TimeAxis, ScrollPositionOfAStartDate)
{
    TVantrel control;
    TVantrelView& view = *control.VantrelView();
    // Moves only the origin of the count; in week mode that origin lies before this date, at the
    // Monday of its week.
    view.SetScrollRangeStart(EncodeDate(2023, 1, 1));
    struct Row {
        TVantrelTimeMode mode;
        TDateTime date;
        int position;
    };
    // Units count from the start of the unit holding the range start (weeks from Monday 26
    // December 2022); a date between two unit starts takes the nearer one.
    for (const Row& r : {Row{tmHour, EncodeDate(2023, 1, 2) + 3.0 / 24, 27}, Row{tmDay, EncodeDate(2023, 2, 1), 31},
                         Row{tmWeek, EncodeDate(2023, 1, 1) + 70, 11}, Row{tmMonth, EncodeDate(2023, 12, 31), 12},
                         Row{tmQuarter, EncodeDate(2023, 12, 31), 4}, Row{tmYear, EncodeDate(2025, 1, 1), 2},
                         Row{tmDay, EncodeDate(2022, 12, 31), -1}}) {
        view.SetTimeMode(r.mode);
        // In the week row 1 January plus 70 days is 76 days after 26 December, 10.86 weeks, so the
        // position is 11. The hour row is 24 + 3 = 27. A date before the range gives a negative
        // position instead of being held at 0.
        EXPECT_EQ(view.GanttScrollPosition(r.date), r.position) << ModeName(r.mode);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows and printing

namespace {

struct PrintChart : ::testing::Test {
    TVantrel control;
    // Bound to the control's own view, so the control must be declared before this member.
    TVantrelView& view = *control.VantrelView();
    TGanttDataController* dc = control.DataController();
    int rowsHeight = 0;

    void SetUp() override
    {
        control.resize(800, 300);
        // The visible columns add up to 150 pixels; the hidden third one must not count in the
        // totals.
        control.Columns()->Add()->SetWidth(100);
        control.Columns()->Add()->SetWidth(50);
        control.Columns()->Add()->SetVisible(false);
        TGanttRow* a = dc->AddRow();
        TGanttRow* b = dc->AddRow();
        TGanttRow* hidden = dc->AddRow();
        hidden->SetVisible(false);
        dc->AddTaskBar(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 8), a);
        // The earliest bar is on the second row, so the first bar of the first row is not the
        // start of the bar range.
        dc->AddTaskBar(EncodeDate(2024, 2, 26), EncodeDate(2024, 3, 1), b);
        dc->AddTaskBar(EncodeDate(2024, 3, 11), EncodeDate(2024, 3, 20), b);
        // Leaves out the hidden row, as the print sizes must.
        rowsHeight = a->Height() + b->Height();
        view.SetStartDate(EncodeDate(2024, 3, 4));
    }
};

} // namespace

TEST_F(PrintChart, GraphSizeOfTreeAndGanttChart)
{
    const int header = control.GetHeaderHeight();
    const int tree = control.IndicatorColumn()->Width() + 150 + control.Splitter()->Width();
    const TDateTime from = EncodeDate(2024, 3, 1);
    const TDateTime to = EncodeDate(2024, 3, 11);
    // The flags choose the tree, the chart and the legend in this order. The chart part is 10 days
    // of 20 pixels, 200, and both parts share the height of header plus visible rows.
    EXPECT_EQ(control.GetGraphSize(from, to, true, true, false), TPoint(tree + 200, header + rowsHeight));
    EXPECT_EQ(control.GetGraphSize(from, to, false, true, false), TPoint(200, header + rowsHeight));
    EXPECT_EQ(control.GetGraphSize(from, to, true, false, false), TPoint(tree, header + rowsHeight));
    EXPECT_EQ(control.GetGraphSize(to, from, true, true, false), TPoint(tree, header + rowsHeight)) << "no time range";
    view.SetShowTimeScaleAtBottom(true);
    // With neither tree nor chart the width is 0 but the height is still measured; a time scale at
    // the bottom adds a second header height.
    EXPECT_EQ(control.GetGraphSize(from, to, false, false, false), TPoint(0, 2 * header + rowsHeight));
}

TEST_F(PrintChart, GraphSizeWithTheLegend)
{
    const int header = control.GetHeaderHeight();
    const TDateTime from = EncodeDate(2024, 3, 1);
    const TDateTime to = EncodeDate(2024, 3, 11);
    TGanttLegend* legend = control.Legend();
    // The legend is 300 pixels wide and 35 high: the first row at its default height and the
    // second at 15.
    legend->AddRow()->AddCell()->SetWidth(300);
    legend->AddRow()->SetHeight(15);
    // Below the chart: the chart is at least as wide as the legend, which adds its height.
    EXPECT_EQ(control.GetGraphSize(from, to, false, true, true), TPoint(300, header + rowsHeight + 35));
    // On the right the widths add up and the greater height wins; below the chart it was the other
    // way round.
    legend->SetPosition(glposRight);
    EXPECT_EQ(control.GetGraphSize(from, to, false, true, true), TPoint(200 + 300, std::max(header + rowsHeight, 35)));
    // A hidden legend takes no space even when the caller asks for it.
    legend->SetVisible(false);
    EXPECT_EQ(control.GetGraphSize(from, to, false, true, true), TPoint(200, header + rowsHeight));
}

TEST_F(PrintChart, GraphSizeOfAPertChart)
{
    control.SetGraphType(gtPert);
    const int header = control.GetHeaderHeight();
    // Both dates can be 0, because a PERT chart is measured by its canvas and not by a time range.
    const TPoint size = control.GetGraphSize(0, 0, false, true, false);
    EXPECT_EQ(size.Y, header + 1000) << "the PERT canvas is higher than the rows";
    EXPECT_EQ(size.X, 2000 + ScrollBarSize);
    // A canvas smaller than the view does not shrink the result: the width falls back to the
    // control's width without tree and splitter, the height to header plus rows.
    control.PertChartView()->SetMaxWidth(300);
    control.PertChartView()->SetMaxHeight(20);
    EXPECT_EQ(control.GetGraphSize(0, 0, false, true, false), TPoint(control.width() - control.GetTreeWidth() - control.Splitter()->Width(), header + rowsHeight))
        << "a small canvas: the client width and the rows";
}

TEST_F(PrintChart, ThePrintBorderOfTheDrawerWidensTheTotals)
{
    const int columns = view.PP_GetColumnTotalWidth();
    const int rows = view.PP_GetRowsTotalHeight();
    // An empty time range leaves only the tree part, so the border is the sole difference between
    // the two measurements.
    const TPoint graph = control.GetGraphSize(0, 0, true, false, false);
    control.Drawer()->SetPrintBorderWidth(4);
    // The column and row totals count the border width once, while the whole graph below counts it
    // twice: 4 against 8.
    EXPECT_EQ(view.PP_GetColumnTotalWidth(), columns + 4);
    EXPECT_EQ(view.PP_GetRowsTotalHeight(), rows + 4);
    EXPECT_EQ(control.GetGraphSize(0, 0, true, false, false), TPoint(graph.X + 8, graph.Y + 8)) << "a border on each side";
}

TEST_F(PrintChart, PrintHelpersCountColumnsRowsAndUnits)
{
    EXPECT_EQ(view.PP_GetColumnTotalWidth(), control.IndicatorColumn()->Width() + 150);
    EXPECT_EQ(view.PP_GetRowsTotalHeight(), rowsHeight);
    view.SetShowTimeScaleAtBottom(true);
    EXPECT_EQ(view.PP_GetRowsTotalHeight(), rowsHeight + control.GetHeaderHeight());
    // The count starts at the unit holding the first date and excludes the end: 4, 5, 6, 7 and 8
    // March make 5. In the week count further down, 4, 11 and 18 March make 3.
    EXPECT_EQ(view.PP_CountColumnUnits(EncodeDate(2024, 3, 4) + 0.5, EncodeDate(2024, 3, 9)), 5);
    EXPECT_EQ(view.PP_CountColumnUnits(EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 4)), 0);
    view.SetTimeMode(tmWeek);
    // The week of Friday 1 March starts on Monday 26 February, in the previous month, so the
    // count starts a week later.
    EXPECT_EQ(view.PP_CountColumnUnits(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 20)), 3);
}

TEST_F(PrintChart, SplitterForPrintAndTheBarRange)
{
    // Sets the tree to the width of the indicator and the visible columns, so that no column is
    // cut off and no gap is left.
    view.SetSplitterPrint();
    EXPECT_EQ(control.GetTreeWidth(), control.IndicatorColumn()->Width() + 150);
    EXPECT_EQ(view.GetFirstBarStart(), EncodeDate(2024, 2, 26));
    EXPECT_EQ(view.GetLastBarEnd(), EncodeDate(2024, 3, 20));
    // Without bars both ends of the range are 0, which callers have to tell from a date.
    TVantrel empty;
    EXPECT_EQ(empty.VantrelView()->GetFirstBarStart(), 0);
    EXPECT_EQ(empty.VantrelView()->GetLastBarEnd(), 0);
}

TEST_F(PrintChart, BarsAndConnectionRoutesReadTheTimeAxis)
{
    view.SetGanttCellWidth(25);
    TGanttBaseBar* bar = control.Rows().Items(0)->GetBar(0);
    bar->SetWidthByDate();
    EXPECT_EQ(bar->BarWidth(), 100) << "four days of 25 pixels";

    // A duration typed into a row without bars starts a bar two days after the axis' start.
    TGanttRow* fresh = dc->AddRow();
    // The axis starts on 4 March here, so the new bar starts on 6 March.
    dc->AssignEffDur(fresh, 1, true);
    ASSERT_EQ(fresh->BarCount(), 1);
    EXPECT_EQ(fresh->GetBar(0)->StartDate(), EncodeDate(2024, 3, 6));

    // A successor starting three days after its predecessor's end: in day units that is far
    // beyond 10 pixels, so the connector runs straight; in week units 10 pixels stand for more
    // than three days, so it takes the detour.
    const TDateTime mon = EncodeDate(2024, 1, 8);
    // The rectangles stay the same in both calls; only the time axis changes, so a different route
    // can only come from the width of a unit.
    const auto route = [&] {
        TPtsArray points;
        TPoint centre;
        SetUpConnectionPoints2(&control, TRect(0, 0, 800, 400), 0, points, centre, bcFinishToStart, TRect(100, 50, 200, 70),
                               TRect(300, 80, 400, 100), mon, mon + 1, mon + 4, mon + 5);
        return points;
    };
    // Back from 25 to 20 pixels, which the second route needs: 10 pixels are then half a week, 3.5
    // days, and exceed the three-day gap. At 25 pixels they would be 2.8 days and fall short of
    // it.
    view.SetGanttCellWidth(20);
    // Leaves the first bar at mid-height, turns 10 pixels before the second and enters it at
    // mid-height.
    EXPECT_EQ(route(), (TPtsArray{{200, 60}, {290, 60}, {290, 90}, {300, 90}}));
    view.SetTimeMode(tmWeek);
    // The detour turns down 10 pixels after the first bar and follows its bottom edge, y 70,
    // before it goes on to the second.
    EXPECT_EQ(route(), (TPtsArray{{200, 60}, {210, 60}, {210, 70}, {290, 70}, {290, 90}, {300, 90}}));
}

TEST_F(PrintChart, AFixedRangeHoldsBarDates)
{
    view.SetScrollRangeStart(EncodeDate(2024, 3, 1));
    view.SetScrollRangeEnd(EncodeDate(2024, 3, 31));
    TGanttBaseBar* bar = control.Rows().Items(0)->GetBar(0);
    bar->SetStartDate(EncodeDate(2024, 2, 1));
    EXPECT_EQ(bar->StartDate(), EncodeDate(2024, 2, 1)) << "a free range holds nothing";
    // Fixing the range by itself is not what is checked: the date is set again so that the setter
    // holds it at the range start.
    view.SetUseFixScrollRange(true);
    bar->SetStartDate(EncodeDate(2024, 2, 1));
    EXPECT_EQ(bar->StartDate(), EncodeDate(2024, 3, 1));
}

// ---------------------------------------------------------------------------------------------
// Progress band

namespace {

struct BandCase {
    const char* name;
    TProgressBarHeightMode heightMode;
    // A percentage of the row height or a height in pixels, depending on heightMode.
    int ratioOrHeight;
    TProgressBarRowAlignment alignment;
    bool shown;
    // Sets both view options for maximum height; the bars then fill their bands and barHeight has
    // no effect.
    bool maxHeights;
    // 0 stands for the whole band; another height is centred in it.
    int barHeight;
    int rowTop, rowBottom;
    int progressTop, progressBottom;
    int taskTop, taskBottom;
    // The y between the two bands; it equals the bottom of the row when the progress band is
    // hidden.
    int splitLine;
};

std::ostream& operator<<(std::ostream& os, const BandCase& c)
{
    return os << c.name;
}

class ProgressBand : public ::testing::TestWithParam<BandCase> {};

} // namespace

TEST_P(ProgressBand, SplitsTheRowIntoTaskAndProgressBands)
{
    const BandCase& c = GetParam();
    TVantrel control;
    TProgressBarView& band = *control.VantrelView()->ProgressBarView();
    band.SetHeightMode(c.heightMode);
    if (c.heightMode == pbmRatioRowHeight)
        band.SetRatioRowHeight(c.ratioOrHeight);
    else
        band.SetHeight(c.ratioOrHeight);
    band.SetAlignment(c.alignment);
    band.SetShowProgressBars(c.shown);
    control.OptionsView()->SetProgressBarMaxHeight(c.maxHeights);
    control.OptionsView()->SetTaskBarMaxHeight(c.maxHeights);

    // The bounding calls take the row's edges by reference and overwrite them with the band, so
    // they are reset before the next call.
    int top = c.rowTop;
    int bottom = c.rowBottom;
    band.GetProgressBarBounding(top, bottom, c.barHeight);
    EXPECT_EQ(TPoint(top, bottom), TPoint(c.progressTop, c.progressBottom)) << "progress band";
    top = c.rowTop;
    bottom = c.rowBottom;
    band.GetTaskBarBounding(top, bottom, c.barHeight);
    EXPECT_EQ(TPoint(top, bottom), TPoint(c.taskTop, c.taskBottom)) << "task band";
    top = c.rowTop;
    bottom = c.rowBottom;
    EXPECT_EQ(band.GetProgressBarBoundingY(top, bottom), c.splitLine);
}

// In centredBars the 4-pixel bar sits at 15 to 19 in the progress band 14 to 20 and at 5 to 9 in
// the task band 0 to 14. When the progress band is hidden, or its ratio exceeds a hundred, both
// calls return the whole row and the split line is its bottom.
INSTANTIATE_TEST_SUITE_P(
    , ProgressBand,
    ::testing::Values(
        // 30 % of 20 pixels: 6 at the bottom, 14 above.
        BandCase{"defaults", pbmRatioRowHeight, 30, pbaBottom, true, false, 0, 0, 20, 14, 20, 0, 14, 14},
        BandCase{"defaultsMovedDown", pbmRatioRowHeight, 30, pbaBottom, true, false, 0, 100, 120, 114, 120, 100, 114, 114},
        BandCase{"top", pbmRatioRowHeight, 30, pbaTop, true, false, 0, 0, 20, 0, 6, 6, 20, 6},
        BandCase{"fixedHeight", pbmFixedHeight, 5, pbaBottom, true, false, 0, 0, 20, 15, 20, 0, 15, 15},
        // 4 and 10 pixel bars centred in their bands.
        BandCase{"centredBars", pbmRatioRowHeight, 30, pbaBottom, true, false, 4, 0, 20, 15, 19, 5, 9, 14},
        BandCase{"barsTakeTheBands", pbmRatioRowHeight, 30, pbaBottom, true, true, 4, 0, 20, 14, 20, 0, 14, 14},
        BandCase{"hidden", pbmRatioRowHeight, 30, pbaBottom, false, false, 0, 0, 20, 0, 20, 0, 20, 20},
        // 30 % of 15 is 4.5, rounded to the even 4; of 25 it is 7.5, rounded to 8.
        BandCase{"halfToEvenDown", pbmRatioRowHeight, 30, pbaBottom, true, false, 0, 0, 15, 11, 15, 0, 11, 11},
        BandCase{"halfToEvenUp", pbmRatioRowHeight, 30, pbaBottom, true, false, 0, 0, 25, 17, 25, 0, 17, 17},
        BandCase{"ratioAboveAHundred", pbmRatioRowHeight, 150, pbaBottom, true, false, 0, 0, 20, 0, 20, 0, 20, 20}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(ProgressBandHit, EndsIncludedAndNothingWhenHidden)
{
    TVantrel control;
    TProgressBarView& band = *control.VantrelView()->ProgressBarView();
    // The default 30 percent of a 20-pixel row puts the band at 14 to 20. Both edges count as
    // hits, and one pixel outside either edge does not.
    for (const auto& [y, hit] : {std::pair{14, true}, std::pair{20, true}, std::pair{13, false}, std::pair{21, false}}) {
        int top = 0;
        int bottom = 20;
        EXPECT_EQ(band.HitTestProgress(y, top, bottom), hit) << y;
        // The edges are replaced by those of the band even when the test misses.
        EXPECT_EQ(TPoint(top, bottom), TPoint(14, 20));
    }
    band.SetShowProgressBars(false);
    int top = 0;
    int bottom = 20;
    // 15 would lie inside the visible band; hidden, the band cannot be hit, although its bounds
    // then cover the whole row.
    EXPECT_FALSE(band.HitTestProgress(15, top, bottom));
}

TEST(ProgressBandDefaults, AsCreated)
{
    TVantrel control;
    const TProgressBarView& band = *control.VantrelView()->ProgressBarView();
    EXPECT_TRUE(band.ShowProgressBars());
    EXPECT_EQ(band.HeightMode(), pbmRatioRowHeight);
    // The fixed height has a default of its own, but the ratio decides while the mode is
    // pbmRatioRowHeight.
    EXPECT_EQ(band.Height(), 5);
    EXPECT_EQ(band.RatioRowHeight(), 30);
    EXPECT_EQ(band.Alignment(), pbaBottom);
    EXPECT_TRUE(band.ShowGridProgressSplitLine());
}
