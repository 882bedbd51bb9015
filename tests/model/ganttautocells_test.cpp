// Automatic start, end and duration cells: their texts with and without operation copies, the
// duration units, and writing typed values back into the bars.

#include "model/ganttbarconnections.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// These dates lie in the week of kMon, 8 January 2024. The number in the name is the day of the
// month and keeps kFri12 apart from kFri, which is the Friday before, 5 January.
const TDateTime kThu11 = kWed + 1;
const TDateTime kFri12 = kWed + 2;

// The kinds of bars that count when a test calls the row's cell methods directly. A progress bar
// is outside this set, so tests use one to show that other kinds are ignored. The AutoColumns
// tests take the kinds from each column's editor instead.
const TGanttBarTypeSet kTaskAndSummary{btTaskBar, btSummaryBar};

// A chart with one cell to write into (the cell's column is not known, so dates take the day form).
struct AutoCells : BarChart {
    // Owned by the fixture: SetUp makes a fresh cell for each test and TearDown deletes it, while
    // the control it was given still exists.
    TGanttCell* cell = nullptr;

    void SetUp() override
    {
        // The base has to run first, because the cell is built from the control and row of the
        // base fixture.
        BarChart::SetUp();
        cell = new TGanttCell(&control, row);
    }
    void TearDown() override { delete cell; }

    // The first task bar's copy, moved to new dates.
    void MoveCopy(TDateTime start, TDateTime end)
    {
        // The row must already have a bar, otherwise there is no first copy to move. Only the copy
        // gets the new dates; the real bar keeps its own, and the difference between the two is
        // the shift that the cells show.
        row->CreateOpBars();
        row->OpBars()[0]->SetStartDate(start);
        row->OpBars()[0]->SetEndDate(end);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Start and end cells

TEST_F(AutoCells, StartCellShowsTheEarliestStart)
{
    // The later bar is added first, so the result must come from comparing the dates and not from
    // taking the first bar of the row.
    dc->AddTaskBar(kWed, kFri12, row);
    dc->AddTaskBar(kMon, kTue, row);
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("Mo, 08.01.24"));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(kMon));
}

TEST_F(AutoCells, StartCellOfACopyMovedLater)
{
    dc->AddTaskBar(kMon, kWed, row);
    MoveCopy(kWed, kFri12);
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    // With a shift the text has two parts: the copy's date after "@@", then the whole days moved
    // after "@b". A move to a later date is marked "@2" with a plus sign, one to an earlier date
    // "@1" with a minus sign. Here Monday to Wednesday gives +2.
    EXPECT_EQ(cell->Text(), QStringLiteral("@@Mi, 10.01.24@b@2 +2 d "));
    // The markup is in the text only. The value stays a bare date, and it is the copy's date, not
    // the real bar's.
    EXPECT_EQ(cell->Value(), TVariant::FromDate(kWed));
}

TEST_F(AutoCells, StartCellOfACopyMovedADayAndAHalfEarlier)
{
    // On the hour grid a drag keeps the half day; the shift is truncated towards zero.
    SnapToHours();
    // From Wednesday 00:00 back to Monday 12:00 is -1.5 days. Truncation towards zero gives -1,
    // where rounding down would give -2.
    dc->AddTaskBar(kWed, kFri12, row);
    MoveCopy(At(kMon, 12), kThu11);
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("@@Mo, 08.01.24 12.00@b@1 -1 d "));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(At(kMon, 12)));
}

TEST_F(AutoCells, StartCellOfAnUnmovedCopyIsPlain)
{
    dc->AddTaskBar(kMon, kWed, row);
    // Ten hours later is a shift of 10/24 day, which truncates to 0 and so drops the markup
    // altogether. The time of day still appears in the text, since the copy no longer starts at
    // midnight.
    MoveCopy(At(kMon, 10), kWed);
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    // Less than a day: no shift shown.
    EXPECT_EQ(cell->Text(), QStringLiteral("Mo, 08.01.24 10.00"));
}

TEST_F(AutoCells, EndCellOnTheDayGridShowsTheLastDayOfWork)
{
    // A bar's end is exclusive: one that ends on Wednesday 00:00 has Tuesday as its last day. The
    // day grid therefore shows the end minus one day, and the cell's value is reduced in the same
    // way as its text.
    dc->AddTaskBar(kMon, kWed, row);
    row->SetAutoEndCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("Di, 09.01.24"));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(kTue));

    // The copy's end gets the same one-day reduction, Friday the 12th becoming Thursday the 11th.
    // As both ends are reduced alike, the shift is still the +2 between the real ends.
    MoveCopy(kWed, kFri12);
    row->SetAutoEndCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("@@Do, 11.01.24@b@2 +2 d "));
    EXPECT_EQ(cell->Value(), TVariant::FromDate(kThu11));
}

TEST_F(AutoCells, EndCellOnTheHourGridShowsTheEndItself)
{
    // The grid is switched before the bar is added, so that the bar is made under the grid being
    // tested. On this grid no day is taken off: 16:00 is shown as 16.00 of the same day.
    SnapToHours();
    dc->AddTaskBar(At(kMon, 8), At(kMon, 16), row);
    row->SetAutoEndCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("Mo, 08.01.24 16.00"));

    // kFri is the Friday before kMon, so the copy moves back from the 8th to the 5th and the shift
    // is -3.
    MoveCopy(At(kFri, 8), At(kFri, 16));
    row->SetAutoEndCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("@@Fr, 05.01.24 16.00@b@1 -3 d "));
}

TEST_F(AutoCells, RowWithoutBarsOfTheKindsHasEmptyNullCells)
{
    dc->AddProgressBar(kMon, kWed, row);
    // The old text makes sure that an empty result was written by the call and is not just the
    // cell's initial state.
    cell->SetText(QStringLiteral("old"));
    // Both halves matter: the text has to be empty and the value null, not a zero date or a zero
    // duration. The trace names the cell method that failed, since the four calls share these
    // checks.
    const auto expectEmpty = [&](const char* which) {
        SCOPED_TRACE(which);
        EXPECT_EQ(cell->Text(), QString());
        EXPECT_TRUE(cell->Value().IsNull());
    };
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    expectEmpty("start");
    row->SetAutoEndCellValue(cell, kTaskAndSummary);
    expectEmpty("end");
    row->SetDurationCellValue(cell, kTaskAndSummary);
    expectEmpty("duration");
    row->SetEffectiveDurationCellValue(cell, kTaskAndSummary);
    expectEmpty("working duration");
    // Copies of other kinds do not count either.
    row->CreateOpBars();
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QString());
    EXPECT_TRUE(cell->Value().IsNull());
}

TEST_F(AutoCells, CopiesWithoutRealBarsShowTheirDatePlain)
{
    // A copy moved in from another row: nothing to compare it with.
    TGanttTaskBar* moving = dc->AddTaskBar(kMon, kWed, other);
    // The copy is made in the other row and then handed to this one, which leaves this row with a
    // copy but no real bar of its own. The dates are shown without "@@" because there is no real
    // start or duration to take a difference from.
    other->CreateOpBar_IFEQUAL(moving);
    row->CreateOpBar_SETTOBAR(other->OpBars()[0]);
    row->SetAutoStartCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("Mo, 08.01.24"));
    row->SetEffectiveDurationCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("2 Tage"));
}

// ---------------------------------------------------------------------------------------------
// Duration cells

namespace {

// One row of the duration table: the settings, the real bar, an optional copy and the expected
// cell. The name becomes part of the test's name, so it has to be unique within the table and use
// only letters, digits or underscores.
struct DurationCase {
    const char* name;
    TSnapToTimeMode grid;
    TSpinDurationMode unit;
    bool workingTime;
    TDateTime start, end;        // the real bar
    TDateTime opStart, opEnd;    // its copy; both 0 for no copy
    const char16_t* text;
    double value;
};

class DurationCell : public AutoCells, public ::testing::WithParamInterface<DurationCase> {};

} // namespace

TEST_P(DurationCell, TextAndValue)
{
    const DurationCase& c = GetParam();
    // The grid and the unit are set before the bar is added and the cell filled, so both the bar
    // and the text are made under the settings of the case.
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    row->SetDurationDisplayMode(c.unit);
    dc->AddTaskBar(c.start, c.end, row);
    // A start of 0 stands for no copy, so a case cannot use date 0 as the start of a real copy.
    if (c.opStart != 0)
        MoveCopy(c.opStart, c.opEnd);
    // The two methods differ in what they count. From Friday the 5th to Tuesday the 9th the
    // working duration is 2 days (Friday and Monday), while the calendar duration is 4 days,
    // weekend included.
    if (c.workingTime)
        row->SetEffectiveDurationCellValue(cell, kTaskAndSummary);
    else
        row->SetDurationCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QString::fromUtf16(c.text));
    EXPECT_EQ(cell->Value(), TVariant(c.value));
}

// A copy is marked only when its length differs from the real bar's; a move alone leaves the text
// plain. The difference is in the row's unit: 21 to 24 hours gives +3. Weeks are days divided by 7
// even in working time: Monday to the Saturday after is 5 working days, 5/7 = 0.71. In calendar
// time, 16 days against 2 give 2.29 weeks and a difference of +2.
INSTANTIATE_TEST_SUITE_P(
    Bars, DurationCell,
    ::testing::Values(
        DurationCase{"daysWorking", sttDays, dmDays, true, kMon, kWed, 0, 0, u"2 Tage", 2},
        DurationCase{"daysOverAWeekendWorking", sttDays, dmDays, true, kFri, kTue, 0, 0, u"2 Tage", 2},
        DurationCase{"daysOverAWeekendCalendar", sttDays, dmDays, false, kFri, kTue, 0, 0, u"4 Tage", 4},
        DurationCase{"oneDaySingular", sttDays, dmDays, true, kMon, kTue, 0, 0, u"1 Tag", 1},
        DurationCase{"copyLonger", sttDays, dmDays, true, kMon, kWed, kMon, kFri12, u"@@4 Tage@b@2 +2", 4},
        DurationCase{"copyShorter", sttDays, dmDays, true, kMon, kWed, kMon, kTue, u"@@1 Tag@b@1 -1", 1},
        DurationCase{"copyMovedSameLength", sttDays, dmDays, true, kMon, kWed, kTue, kThu11, u"2 Tage", 2},
        DurationCase{"copyCalendarLongerOverAWeekend", sttDays, dmDays, false, kMon, kWed, kFri, kTue, u"@@4 Tage@b@2 +2", 4},
        DurationCase{"hoursPlural", sttHours, dmHours, true, kMon, At(kTue, 12), 0, 0, u"36 Stunden", 36},
        DurationCase{"hourSingular", sttHours, dmHours, true, At(kMon, 9), At(kMon, 10), 0, 0, u"1 Stunde", 1},
        DurationCase{"hoursCopyLonger", sttHours, dmHours, true, kMon, At(kMon, 21), kMon, kTue, u"@@24 Stunden@b@2 +3", 24},
        DurationCase{"hoursCopyShorter", sttHours, dmHours, true, kMon, At(kMon, 21), kMon, At(kMon, 20), u"@@20 Stunden@b@1 -1",
                     20},
        DurationCase{"weeksRoundedSingular", sttDays, dmWeeks, true, kMon, kSat + 7, 0, 0, u"0,71 Woche", 0.71},
        DurationCase{"weeksCopyLonger", sttDays, dmWeeks, false, kMon, kWed, kMon, kWed + 14, u"@@2,29 Wochen@b@2 +2", 2.29}),
    [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

namespace {

// Input and expected result of one conversion. The input is in days whatever the unit; the
// expected value is in the unit and already rounded to two decimals.
struct EffDurCase {
    const char* name;
    TSpinDurationMode unit;
    double days;
    double value;
    const char16_t* text;
};

// Needs only a row, as the conversion takes a number of days and fills a value and a text without
// any cell or bar.
class EffDurValue : public BarChart, public ::testing::WithParamInterface<EffDurCase> {};

} // namespace

TEST_P(EffDurValue, RoundedValueAndUnitWord)
{
    const EffDurCase& c = GetParam();
    row->SetDurationDisplayMode(c.unit);
    // Starts at a number that no case expects, so a call that left the value untouched would fail.
    double value = -99;
    QString text;
    row->GetEffDur_Value(c.days, value, text);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(text, QString::fromUtf16(c.text));
}

// The value is rounded first and the word chosen afterwards: 1.004 becomes 1 and takes the
// singular, 1.006 becomes 1.01 and takes the plural. Only values above 1 are plural, so 0 and -2
// are singular too. Ties go to the even digit, 0.125 to 0.12. Hours are days times 24 (1.5 gives
// 36), weeks are days divided by 7 (3 gives 0.43).
INSTANTIATE_TEST_SUITE_P(
    Bars, EffDurValue,
    ::testing::Values(EffDurCase{"zeroIsSingular", dmDays, 0, 0, u"0 Tag"}, EffDurCase{"one", dmDays, 1, 1, u"1 Tag"},
                      EffDurCase{"negativeIsSingular", dmDays, -2, -2, u"-2 Tag"},
                      EffDurCase{"halfToEvenDown", dmDays, 0.125, 0.12, u"0,12 Tag"},
                      EffDurCase{"roundedToOneIsSingular", dmDays, 1.004, 1, u"1 Tag"},
                      EffDurCase{"aboveOneIsPlural", dmDays, 1.006, 1.01, u"1,01 Tage"},
                      EffDurCase{"hoursOfADayAndAHalf", dmHours, 1.5, 36, u"36 Stunden"},
                      EffDurCase{"oneHour", dmHours, 1.0 / 24, 1, u"1 Stunde"},
                      EffDurCase{"oneWeek", dmWeeks, 7, 1, u"1 Woche"}, EffDurCase{"twoWeeks", dmWeeks, 14, 2, u"2 Wochen"},
                      EffDurCase{"thirdOfAWeek", dmWeeks, 3, 0.43, u"0,43 Woche"}),
    [](const ::testing::TestParamInfo<EffDurCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Writing back

TEST_F(AutoCells, WrittenStartAndEndMoveTheBars)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    // Writing a start moves the whole bar and keeps its length: two days from Tuesday end on
    // Thursday the 11th.
    row->AssignAutoStartValue(kTue, true);
    EXPECT_DOUBLE_EQ(bar->StartDate(), kTue);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kThu11);
    // The end is written as the cell shows it: the last day of work.
    row->AssignAutoEndValue(kThu11, true);
    // The typed Thursday is the last day of work, so the bar's exclusive end is one day later.
    // This is the reverse of the day taken off for display, and the cell then shows the typed date
    // again.
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), kFri12);
    row->SetAutoEndCellValue(cell, kTaskAndSummary);
    EXPECT_EQ(cell->Text(), QStringLiteral("Do, 11.01.24"));
}

namespace {

// A duration typed in the row's unit, and the end expected for a bar that starts on kMon.
struct WrittenDurationCase {
    const char* name;
    TSnapToTimeMode grid;
    TSpinDurationMode unit;
    double typed;
    TDateTime end;
};

class WrittenDuration : public BarChart, public ::testing::WithParamInterface<WrittenDurationCase> {};

} // namespace

TEST_P(WrittenDuration, ConvertedFromTheRowsUnitToWorkingDays)
{
    const WrittenDurationCase& c = GetParam();
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    row->SetDurationDisplayMode(c.unit);
    // The bar begins one day long, so in each case the end has to move for the test to pass.
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kTue, row);
    row->AssignAutoDurationValue(c.typed, true);
    EXPECT_DOUBLE_EQ(bar->GetEndDate(), c.end);
}

// 36 hours from Monday 00:00 end on Tuesday at 12:00. One week is 7 working days, not 7 calendar
// days: Monday to Friday are five, the next Monday and Tuesday the other two, so the end is the
// Wednesday of the following week, kWed + 7.
INSTANTIATE_TEST_SUITE_P(
    Bars, WrittenDuration,
    ::testing::Values(WrittenDurationCase{"hours", sttHours, dmHours, 36, At(kTue, 12)},
                      WrittenDurationCase{"days", sttDays, dmDays, 3, kThu11},
                      WrittenDurationCase{"weeksInWorkingTime", sttDays, dmWeeks, 1, kWed + 7}),
    [](const ::testing::TestParamInfo<WrittenDurationCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Cells of automatic columns

namespace {

// Columns: a text column, automatic start, automatic end and automatic duration.
struct AutoColumns : BarChart {
    TGanttColumn* text = nullptr;
    TGanttColumn* start = nullptr;
    TGanttColumn* end = nullptr;
    TGanttColumn* duration = nullptr;

    void SetUp() override
    {
        BarChart::SetUp();
        // The order of these calls fixes the cell indexes that the tests use as plain numbers: 0
        // text, 1 start, 2 end, 3 duration.
        text = dc->AddColumn(etSingleLineText);
        start = dc->AddColumn(etAutoStart);
        end = dc->AddColumn(etAutoEnd);
        duration = dc->AddColumn(etAutoDuration);
        ASSERT_EQ(row->CellCount(), 4);
    }

    // Reads from the fixture's own row unless another is given.
    QString Text(int column, TGanttRow* r = nullptr) const { return (r ? r : row)->GetGanttCell(column)->Text(); }
    // The cast gives null if the column's editor is of another class. The tests use the result
    // without checking it, so the column types made in SetUp must match these editor classes.
    TAutoStartEditProperties* StartEditor() const { return dynamic_cast<TAutoStartEditProperties*>(start->CellEditor()); }
    TAutoEndEditProperties* EndEditor() const { return dynamic_cast<TAutoEndEditProperties*>(end->CellEditor()); }
    TAutoDurationEditorProperties* DurationEditor() const
    {
        return dynamic_cast<TAutoDurationEditorProperties*>(duration->CellEditor());
    }
};

} // namespace

TEST_F(AutoColumns, RefreshWritesEveryAutomaticCellAndLeavesTheOthers)
{
    row->GetGanttCell(0)->SetText(QStringLiteral("Planung"));
    dc->AddTaskBar(kMon, kWed, row);
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(0), QStringLiteral("Planung"));
    EXPECT_EQ(Text(1), QStringLiteral("Mo, 08.01.24"));
    EXPECT_EQ(Text(2), QStringLiteral("Di, 09.01.24"));
    EXPECT_EQ(Text(3), QStringLiteral("2 Tage"));
    EXPECT_EQ(row->GetGanttCell(3)->Value(), TVariant(2.0));
}

TEST_F(AutoColumns, RefreshShowsTheCopiesDuringAnOperation)
{
    dc->AddTaskBar(kMon, kWed, row);
    row->CreateOpBars();
    row->OpBars()[0]->SetStartDate(kWed);
    // The copy ends on Saturday 00:00, so its last day is Friday the 12th. Against the real last
    // day, Tuesday the 9th, that is +3, while the start moved by +2; the duration grows from 2 to
    // 3 working days.
    row->OpBars()[0]->SetEndDate(kWed + 3);
    row->RefreshAutoValues();
    EXPECT_EQ(Text(1), QStringLiteral("@@Mi, 10.01.24@b@2 +2 d "));
    EXPECT_EQ(Text(2), QStringLiteral("@@Fr, 12.01.24@b@2 +3 d "));
    EXPECT_EQ(Text(3), QStringLiteral("@@3 Tage@b@2 +1"));
    // Escape: the copies go and the cells show the bars again.
    row->ReleaseOpBars();
    row->RefreshAutoValues();
    EXPECT_EQ(Text(1), QStringLiteral("Mo, 08.01.24"));
}

TEST_F(AutoColumns, DurationColumnInCalendarTime)
{
    dc->AddTaskBar(kFri, kTue, row);
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(3), QStringLiteral("2 Tage"));
    // A new duration column counts working time, as the first refresh shows. The setting alone
    // does not rewrite the cell; the refresh after it does.
    DurationEditor()->SetAsWorkingTime(false);
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(3), QStringLiteral("4 Tage"));
}

TEST_F(AutoColumns, IncludedKindsDecideWhatCounts)
{
    dc->AddTaskBar(kWed, kWed + 1, row);
    // The progress bar starts earlier than the task bar, so it would decide the start if it
    // counted. It does so only once the start column's editor includes its kind.
    dc->AddProgressBar(kMon, kTue, row);
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(1), QStringLiteral("Mi, 10.01.24"));
    StartEditor()->SetIncludeBars(TGanttBarTypeSet{btTaskBar, btProgressBar});
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(1), QStringLiteral("Mo, 08.01.24"));
    // A set that matches no bar of the row empties the cell and makes its value null, so the
    // previous date does not linger.
    StartEditor()->SetIncludeBars(TGanttBarTypeSet{btMileStoneBar});
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(1), QString());
    EXPECT_TRUE(row->GetGanttCell(1)->Value().IsNull());
}

TEST_F(AutoColumns, InvisibleColumnsAreLeftAlone)
{
    dc->AddTaskBar(kMon, kWed, row);
    start->SetVisible(false);
    // This text could not come from a bar, so finding it afterwards shows that the hidden column's
    // cell was not written. The end column is still visible and is refreshed by the same call.
    row->GetGanttCell(1)->SetText(QStringLiteral("alt"));
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(1), QStringLiteral("alt"));
    EXPECT_EQ(Text(2), QStringLiteral("Di, 09.01.24"));
}

TEST_F(AutoColumns, RefreshRepaintsOnceAndRestoresTheBlock)
{
    dc->AddTaskBar(kMon, kWed, row);
    const auto paints = control.PaintCount();
    row->Update_AutoTextValues();
    EXPECT_EQ(control.PaintCount(), paints);
    EXPECT_FALSE(control.IsUpdateBlocked());
    // The refresh must hand back the block state it found: an unblocked control stays unblocked,
    // and a block set by the caller outlasts the call. The test ends its own block itself.
    control.BlockUpdate();
    row->Update_AutoTextValues();
    EXPECT_TRUE(control.IsUpdateBlocked());
    control.EndBlockUpdate(false);
}

TEST_F(AutoColumns, RebuildRowAutoValuesRefreshesEveryRow)
{
    // The child row checks that the rebuild also goes below the top level. Its parent has no bar
    // and stays empty, so a child's bar does not count for the parent.
    TGanttRow* child = other->AddChild();
    dc->AddTaskBar(kMon, kWed, row);
    dc->AddTaskBar(kTue, kWed, child);
    dc->RebuildRowAutoValues();
    EXPECT_EQ(Text(1, row), QStringLiteral("Mo, 08.01.24"));
    EXPECT_EQ(Text(1, child), QStringLiteral("Di, 09.01.24"));
    EXPECT_EQ(Text(1, other), QString());
}

// ---------------------------------------------------------------------------------------------
// Display forms of the date cells on both grids

namespace {

// One display mode on one grid, with the texts for the real bar's start and end and for the start
// of its moved copy.
struct DisplayCase {
    const char* name;
    TAutoStartEndCellDisplayMode mode;
    TSnapToTimeMode grid;
    const char16_t* startText;      // bar from Monday (08:00 on the hour grid)
    const char16_t* endText;        // to Wednesday (16:00 on Wednesday on the hour grid)
    const char16_t* movedStartText; // its copy two days later
};

class DateDisplay : public AutoColumns, public ::testing::WithParamInterface<DisplayCase> {};

} // namespace

TEST_P(DateDisplay, PlainAndMoved)
{
    const DisplayCase& c = GetParam();
    // The grid decides the bar's dates as well as the form of the text, so it is set before the
    // bar is added.
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    StartEditor()->SetDisplayMode(c.mode);
    EndEditor()->SetDisplayMode(c.mode);
    const bool hours = c.grid == sttHours;
    dc->AddTaskBar(hours ? At(kMon, 8) : kMon, hours ? At(kWed, 16) : kWed, row);
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(1), QString::fromUtf16(c.startText));
    EXPECT_EQ(Text(2), QString::fromUtf16(c.endText));

    row->CreateOpBars();
    TGanttBaseBar* copy = row->OpBars()[0];
    // Both dates move by the same two days, so each case expects "+2 d" whatever its display mode.
    copy->SetStartDate(copy->StartDate() + 2);
    copy->SetEndDate(copy->GetEndDate() + 2);
    row->Update_AutoTextValues();
    EXPECT_EQ(Text(1), QString::fromUtf16(c.movedStartText));
}

// The shift comes from the dates and not from the displayed text: in the week and time modes the
// moved start reads the same as before, yet +2 is shown. The end on the day grid is one day back
// in these modes too, 09.01.2024 against 10.01.2024 on the hour grid. The combined date and time
// mode leaves out the time on the day grid.
INSTANTIATE_TEST_SUITE_P(
    Bars, DateDisplay,
    ::testing::Values(
        DisplayCase{"daysOnDays", acdmDays, sttDays, u"Mo, 08.01.24", u"Di, 09.01.24", u"@@Mi, 10.01.24@b@2 +2 d "},
        DisplayCase{"weekOnDays", acdmCalendarWeek, sttDays, u"2. KW", u"2. KW", u"@@2. KW@b@2 +2 d "},
        DisplayCase{"dateOnDays", acdmDate, sttDays, u"08.01.2024", u"09.01.2024", u"@@10.01.2024@b@2 +2 d "},
        DisplayCase{"weekYearOnDays", acdmCalendarWeekYear, sttDays, u"2. KW2024", u"2. KW2024", u"@@2. KW2024@b@2 +2 d "},
        DisplayCase{"timeOnDays", acdmTime, sttDays, u"00:00:00", u"00:00:00", u"@@00:00:00@b@2 +2 d "},
        DisplayCase{"dateTimeOnDays", acdmDateTime, sttDays, u"08.01.2024", u"09.01.2024", u"@@10.01.2024@b@2 +2 d "},
        DisplayCase{"daysOnHours", acdmDays, sttHours, u"Mo, 08.01.24 08.00", u"Mi, 10.01.24 16.00",
                    u"@@Mi, 10.01.24 08.00@b@2 +2 d "},
        DisplayCase{"weekOnHours", acdmCalendarWeek, sttHours, u"2. KW", u"2. KW", u"@@2. KW@b@2 +2 d "},
        DisplayCase{"dateOnHours", acdmDate, sttHours, u"08.01.2024", u"10.01.2024", u"@@10.01.2024@b@2 +2 d "},
        DisplayCase{"weekYearOnHours", acdmCalendarWeekYear, sttHours, u"2. KW2024", u"2. KW2024", u"@@2. KW2024@b@2 +2 d "},
        DisplayCase{"timeOnHours", acdmTime, sttHours, u"08:00:00", u"16:00:00", u"@@08:00:00@b@2 +2 d "},
        DisplayCase{"dateTimeOnHours", acdmDateTime, sttHours, u"08.01.2024 08:00:00", u"10.01.2024 16:00:00",
                    u"@@10.01.2024 08:00:00@b@2 +2 d "}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Clearing automatic cells

TEST_F(AutoColumns, ClearingAnAutomaticDurationCellRemovesTheBarsItShowsWithTheirConnections)
{
    // The row holds one bar of each of three kinds, and the duration column counts only the task
    // and summary bars. Both links end at the same bar in the other row, so a link's survival
    // depends on the bar it starts from.
    TGanttTaskBar* task = dc->AddTaskBar(kMon, kWed, row);
    TGanttProgressBar* progress = dc->AddProgressBar(kMon, kTue, row);
    dc->AddSummaryBar(kMon, kWed, row);
    TGanttTaskBar* elsewhere = dc->AddTaskBar(kWed, kThu11, other);
    ASSERT_NE(dc->AddConnection(task, elsewhere, bcFinishToStart, false), nullptr);
    ASSERT_NE(dc->AddConnection(progress, elsewhere, bcStartToStart, false), nullptr);
    row->Update_AutoTextValues();
    row->GetGanttCell(3)->ClearContent();
    EXPECT_EQ(Text(3), QString());
    EXPECT_TRUE(row->GetGanttCell(3)->Value().IsNull());
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), progress);
    // The task bar's link went with it; the progress bar's stays.
    ASSERT_EQ(dc->ConnectionsCount(), 1);
    EXPECT_EQ(dc->GetConnection(0)->BarFromGUID(), progress->GUID());
}

TEST_F(AutoColumns, ClearingAPlainCellOnlyEmptiesIt)
{
    TGanttTaskBar* bar = dc->AddTaskBar(kMon, kWed, row);
    // The cell gets a value and not just a text, to show that clearing resets both. The bar stays
    // because a text column shows no bars.
    row->GetGanttCell(0)->SetCellValue(TVariant(42));
    row->GetGanttCell(0)->ClearContent();
    EXPECT_EQ(Text(0), QString());
    EXPECT_TRUE(row->GetGanttCell(0)->Value().IsNull());
    EXPECT_EQ(row->GetBar(0), bar);
}

TEST_F(AutoColumns, ClearingACellTakesTheBarsOfItsOwnRow)
{
    // The row lists are stale (indexes of another row) while a cell is cleared.
    dc->AddTaskBar(kMon, kWed, row);
    TGanttTaskBar* kept = dc->AddTaskBar(kMon, kWed, other);
    // The row now carries the other row's index. A lookup through that index would clear the wrong
    // row, so the bars must be taken from the cell's own row object.
    row->SetAbsoluteIndex_(other->AbsoluteIndex());
    row->GetGanttCell(1)->ClearContent();
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_EQ(other->GetBar(0), kept);
}

TEST_F(AutoColumns, ClearingACellOfAnEndColumnHonoursItsKinds)
{
    dc->AddTaskBar(kMon, kWed, row);
    TGanttProgressBar* progress = dc->AddProgressBar(kMon, kTue, row);
    // Clearing follows the kinds of the cleared column, not a fixed set: with only progress bars
    // included, the task bar is the one that stays.
    EndEditor()->SetIncludeBars(TGanttBarTypeSet{btProgressBar});
    row->GetGanttCell(2)->ClearContent();
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_NE(row->GetBar(0), progress);
}

TEST_F(AutoColumns, Issue12_ClearingAGroupRowNeverReachesTheRowsBelow)
{
    // The automatic columns include summary bars (their default); removing the group's summary
    // bar would remove the bars of every row below it.
    TGanttRow* child = row->AddChild();
    TGanttTaskBar* below = dc->AddTaskBar(kMon, kWed, child);
    TGanttSummaryBar* summary = dc->AddSummaryBar(kMon, kWed, row);
    dc->AddTaskBar(kMon, kWed, row);
    row->GetGanttCell(0)->SetText(QStringLiteral("Gruppe"));
    // Clearing the whole row empties the text cell and removes the task bar, but keeps the summary
    // bar and with it the child's bar. Clearing the single start cell below is not limited in this
    // way: it takes the summary bar, and the child's bar goes too.
    row->Clear();
    ASSERT_EQ(row->BarCount(), 1);
    EXPECT_EQ(row->GetBar(0), summary);
    EXPECT_EQ(child->GetBar(0), below);
    EXPECT_EQ(Text(0), QString());
    // The Delete key on the cell itself still removes what the cell shows.
    row->GetGanttCell(1)->ClearContent();
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_EQ(child->BarCount(), 0);
}
