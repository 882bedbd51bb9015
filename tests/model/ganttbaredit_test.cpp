/*
 * Checks how bars are created and get their dates: snapping to the day or hour grid, adding
 * through the data controller or the row, the events and undo steps around an add, working-time
 * durations and the placing of PERT boxes. Tables of cases run through parameterized fixtures on
 * top of BarChart, which supplies the chart, dc and the rows used here. AddThroughController and
 * AddThroughRow turn a bar type into the matching add call, so one test body serves different
 * kinds. The grid, default options, event handlers and fixed clock have to be set before the add
 * they are meant to affect.
 */
#include "control/vantrelview.h"
#include "foundation/ganttresources.h"
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "model/ganttundoredo.h"
#include "model/pertbars.h"
#include "platform/clock.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// ---------------------------------------------------------------------------------------------
// Date snapping

struct SnapCase {
    const char* name;
    TSnapToTimeMode grid;
    TDateTime value;
    TDateTime start;   // GetSSDate
    TDateTime end;     // GetESDate
};

class DateSnapping : public BarChart, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(DateSnapping, StartsAndEndsOnTheGrid)
{
    const SnapCase& c = GetParam();
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    // A start goes down on both grids. An end on the day grid goes to the nearest midnight, with
    // noon itself going down; on the hour grid it drops to the full hour, just like a start.
    EXPECT_DOUBLE_EQ(dc->GetSSDate(c.value), c.start);
    EXPECT_DOUBLE_EQ(dc->GetESDate(c.value), c.end);
}

// Noon is tried on an odd and an even day number because rounding halves to the even number would
// pass on Tuesday but lift Monday noon to Tuesday. The 1.0 / 24 case guards against a fraction
// that sits a hair under the full hour being cut to the hour before.
INSTANTIATE_TEST_SUITE_P(
    Bars, DateSnapping,
    ::testing::Values(SnapCase{"dayMidnight", sttDays, kMon, kMon, kMon},
                      SnapCase{"dayMorning", sttDays, At(kMon, 9), kMon, kMon},
                      SnapCase{"dayNoonRoundsDown", sttDays, At(kMon, 12), kMon, kMon},
                      SnapCase{"dayNoonAsFraction", sttDays, kMon + 0.5, kMon, kMon},
                      // Monday is an odd day number, Tuesday an even one: noon goes down on both.
                      SnapCase{"dayNoonOnAnEvenDay", sttDays, kTue + 0.5, kTue, kTue},
                      SnapCase{"dayAfterNoon", sttDays, At(kMon, 12, 1), kMon, kTue},
                      SnapCase{"dayLastMillisecond", sttDays, kTue - OneMillisecond, kMon, kTue},
                      SnapCase{"hourStart", sttHours, At(kMon, 10), At(kMon, 10), At(kMon, 10)},
                      SnapCase{"hourEndOfHour", sttHours, At(kMon, 10, 59), At(kMon, 10), At(kMon, 10)},
                      SnapCase{"hourWithOneHourAsFraction", sttHours, kMon + 1.0 / 24, At(kMon, 1), At(kMon, 1)}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, MinimumEffectiveDurationFollowsTheGrid)
{
    EXPECT_EQ(dc->GetMinEF(), 1.0);
    SnapToHours();
    EXPECT_EQ(dc->GetMinEF(), 0.041666666666666664);
}

// ---------------------------------------------------------------------------------------------
// Adding bars: dates

struct AddCase {
    const char* name;
    TSnapToTimeMode grid;
    TGanttBarType kind;
    TDateTime start, end;
    // The controller stores the snapped dates even when they leave a bar empty; the row's add also
    // stretches task and progress bars that are too short to the minimum. Two pairs of
    // expectations keep that difference visible.
    TDateTime expectedStart, expectedEnd;          // from the data controller
    TDateTime expectedRowStart, expectedRowEnd;    // through the row (with the minimum)
};

class AddedBarDates : public BarChart, public ::testing::WithParamInterface<AddCase> {};

TGanttBaseBar* AddThroughController(TGanttDataController* dc, TGanttBarType kind, TDateTime s, TDateTime e, TGanttRow* row)
{
    switch (kind) {
    case btTaskBar: return dc->AddTaskBar(s, e, row);
    case btProgressBar: return dc->AddProgressBar(s, e, row);
    case btMileStoneBar: return dc->AddMileStoneBar(s, e, row);
    case btSummaryBar: return dc->AddSummaryBar(s, e, row);
    case btTextBar: return dc->AddTextBar(s, e, row);
    case btImageBar: return dc->AddImageBar(s, e, row);
    case btShadowTaskBar: return dc->AddShadowTaskBar(s, e, row);
    case btShadowProgressBar: return dc->AddShadowProgressBar(s, e, row);
    default: return nullptr;
    }
}

// The shadow kinds have no case here and give null without touching the row. Callers have to allow
// for that: the date test skips its row half for them, and a test that expects null passes without
// an add being tried.
TGanttBaseBar* AddThroughRow(TGanttRow* row, TGanttBarType kind, TDateTime s, TDateTime e)
{
    switch (kind) {
    case btTaskBar: return row->AddTaskBar(s, e);
    case btProgressBar: return row->AddProgressBar(s, e);
    case btMileStoneBar: return row->AddMileStoneBar(s, e);
    case btSummaryBar: return row->CreateSummaryBar(s, e);
    case btTextBar: return row->AddTextBar(s, e);
    case btImageBar: return row->AddImageBar(s, e);
    default: return nullptr;
    }
}

TEST_P(AddedBarDates, SwappedSnappedAndHeldAtTheMinimum)
{
    const AddCase& c = GetParam();
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    TGanttBaseBar* bar = AddThroughController(dc, c.kind, c.start, c.end, row);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BarType(), c.kind);
    EXPECT_EQ(bar->Row(), row);
    EXPECT_EQ(row->GetBar(row->BarCount() - 1), bar);
    EXPECT_DOUBLE_EQ(bar->StartDate(), c.expectedStart);
    EXPECT_DOUBLE_EQ(bar->GetDuration(), c.expectedEnd - c.expectedStart);

    // The second add goes to other so that it meets an empty row. For the shadow kinds this block
    // does not run, so the last two dates of their cases are not compared.
    if (TGanttBaseBar* viaRow = AddThroughRow(other, c.kind, c.start, c.end)) {
        EXPECT_DOUBLE_EQ(viaRow->StartDate(), c.expectedRowStart);
        EXPECT_DOUBLE_EQ(viaRow->GetDuration(), c.expectedRowEnd - c.expectedRowStart);
    }
}

// Wednesday 12:01 goes up to Thursday, written kThu + 7 because kThu is in the week before. An
// empty bar on Saturday needs one working day, and the weekend counts for nothing, so the row's
// add uses up Monday and ends on Tuesday. Friday 23:00 plus one working hour ends at the midnight
// that opens Saturday, not on Monday. A milestone has no length: its end falls onto its start.
INSTANTIATE_TEST_SUITE_P(
    Bars, AddedBarDates,
    ::testing::Values(
        // Noon rounds down at the end, a minute later up; the start drops to midnight.
        AddCase{"taskNoon", sttDays, btTaskBar, At(kMon, 12), At(kWed, 12), kMon, kWed, kMon, kWed},
        AddCase{"taskAfterNoon", sttDays, btTaskBar, At(kMon, 12), At(kWed, 12, 1), kMon, kThu + 7, kMon, kThu + 7},
        AddCase{"taskSwapped", sttDays, btTaskBar, kWed, kMon, kMon, kWed, kMon, kWed},
        AddCase{"taskHourGrid", sttHours, btTaskBar, At(kMon, 8, 30), At(kMon, 10, 59), At(kMon, 8), At(kMon, 10), At(kMon, 8), At(kMon, 10)},
        // Too short: only the row's add extends it, in working time (Saturday gives Tuesday).
        AddCase{"taskEmptyOnSaturday", sttDays, btTaskBar, kSat, kSat, kSat, kSat, kSat, kTue},
        AddCase{"taskEmptyHourGrid", sttHours, btTaskBar, At(kMon, 10, 30), At(kMon, 10, 50), At(kMon, 10), At(kMon, 10), At(kMon, 10), At(kMon, 11)},
        AddCase{"taskFridayEvening", sttHours, btTaskBar, At(kFri, 23), At(kFri, 23), At(kFri, 23), At(kFri, 23), At(kFri, 23), kSat},
        AddCase{"progressShort", sttDays, btProgressBar, kSun, kSun, kSun, kSun, kSun, kTue},
        AddCase{"milestone", sttDays, btMileStoneBar, kWed, kFri + 7, kWed, kWed, kWed, kWed},
        AddCase{"summarySnapped", sttDays, btSummaryBar, At(kMon, 5), At(kWed, 13), kMon, kThu + 7, kMon, kThu + 7},
        AddCase{"summaryNoMinimum", sttDays, btSummaryBar, kMon, kMon, kMon, kMon, kMon, kMon},
        // Text and image bars keep their exact dates and get no minimum.
        AddCase{"textExact", sttDays, btTextBar, At(kMon, 5), At(kMon, 7), At(kMon, 5), At(kMon, 7), At(kMon, 5), At(kMon, 7)},
        AddCase{"imageSwapped", sttDays, btImageBar, At(kMon, 7), At(kMon, 5), At(kMon, 5), At(kMon, 7), At(kMon, 5), At(kMon, 7)},
        AddCase{"shadowTaskSnapped", sttDays, btShadowTaskBar, At(kMon, 5), At(kWed, 13), kMon, kThu + 7, kMon, kMon},
        AddCase{"shadowProgressSnapped", sttHours, btShadowProgressBar, At(kMon, 5, 30), At(kMon, 6, 30), At(kMon, 5), At(kMon, 6), kMon, kMon}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, AddingToNoRowGivesNull)
{
    for (TGanttBarType kind : {btTaskBar, btProgressBar, btMileStoneBar, btSummaryBar, btTextBar, btImageBar,
                               btShadowTaskBar, btShadowProgressBar})
        EXPECT_EQ(AddThroughController(dc, kind, kMon, kTue, nullptr), nullptr) << int(kind);
    EXPECT_EQ(dc->AddPertbar(nullptr, nullptr), nullptr);
}

// A date that is no number refuses the add; dates off the time axis are held at its ends.
struct AddInputCase {
    const char* name;
    TGanttBarType kind;
    TDateTime start, end;
    bool refused;
    TDateTime expectedStart, expectedEnd;
};

class AddedBarInput : public BarChart, public ::testing::WithParamInterface<AddInputCase> {};

TEST_P(AddedBarInput, IsRefusedOrHeldOnTheTimeAxis)
{
    const AddInputCase& c = GetParam();
    // The flag and the stack size are prepared before the add to show that a refusal comes first:
    // no handler is asked and no undo snapshot is pushed for a bar that will not exist.
    bool asked = false;
    control.OnBeforeBarAdd = [&](TGanttBaseBar*, bool&) { asked = true; };
    const size_t snapshots = control.UndoRedoStack()->UndoStack.size();
    TGanttBaseBar* bar = AddThroughController(dc, c.kind, c.start, c.end, row);
    if (c.refused) {
        EXPECT_EQ(bar, nullptr);
        EXPECT_EQ(row->BarCount(), 0);
        EXPECT_FALSE(asked);
        EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), snapshots) << "no snapshot";
        return;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->StartDate(), c.expectedStart);
    EXPECT_EQ(bar->EndDate(), c.expectedEnd);
}

// HUGE_VAL is positive infinity and is refused, while 1e9 is a finite number and is only held.
// Image bars otherwise keep their exact dates, yet -3.5 and 80000.25 are still pulled to 0 and
// MaxBarDate. Refused cases carry 0 for dates that are not compared.
INSTANTIATE_TEST_SUITE_P(
    Bars, AddedBarInput,
    ::testing::Values(AddInputCase{"taskStartNaN", btTaskBar, std::nan(""), kTue, true, 0, 0},
                      AddInputCase{"summaryEndInfinite", btSummaryBar, kMon, HUGE_VAL, true, 0, 0},
                      AddInputCase{"textBothNaN", btTextBar, std::nan(""), std::nan(""), true, 0, 0},
                      AddInputCase{"taskFarOff", btTaskBar, -3, 1e9, false, 0, MaxBarDate},
                      AddInputCase{"imageFarOff", btImageBar, -3.5, 80000.25, false, 0, MaxBarDate}),
    [](const ::testing::TestParamInfo<AddInputCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, TextAndImageBarsTakeTheirWidthFromTheDates)
{
    // The cell width is the number of pixels for one day. It has to be set before the adds, whose
    // widths are derived from it: 2.5 days times 30 gives 75.
    control.VantrelView()->SetGanttCellWidth(30);
    auto* text = row->AddTextBar(kMon, kTue);
    auto* image = row->AddImageBar(kMon, kTue + 1.5);
    EXPECT_EQ(text->WidthMode(), bwmByWidth);
    EXPECT_EQ(image->WidthMode(), bwmByWidth);
    EXPECT_EQ(text->Width(), 30) << "one day of the time axis";
    EXPECT_EQ(image->Width(), 75) << "two and a half days";
}

// ---------------------------------------------------------------------------------------------
// Adding bars: events and reports

struct EventCase {
    const char* name;
    TGanttBarType kind;
    // A pointer to the resource, so the text is read when the check runs and not when the table is
    // built. The shadow kinds share the captions of task and progress bars.
    const TResourceString* caption;
};

class AddedBarEvents : public BarChart, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AddedBarEvents, BeforeAfterAndModified)
{
    const EventCase& c = GetParam();
    std::vector<std::pair<TGanttBaseBar*, bool>> before;   // bar, attached at that time
    std::vector<TGanttBaseBar*> after;
    std::vector<std::pair<TObject*, QString>> modified;
    control.OnBeforeBarAdd = [&](TGanttBaseBar* bar, bool& Cancel) {
        // The row must still be empty when the before-event comes. The bar pointer alone would not
        // show that, so the handler records the state of the row at that moment as well.
        before.emplace_back(bar, bar->Row() && bar->Row()->BarCount() > 0);
        EXPECT_FALSE(Cancel);
    };
    control.OnAfterBarAdd = [&](TGanttBaseBar* bar) { after.push_back(bar); };
    control.OnDataModified = [&](TObject* Sender, const QString& Action) { modified.emplace_back(Sender, Action); };

    TGanttBaseBar* bar = AddThroughController(dc, c.kind, kMon, kTue, row);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].first, bar);
    EXPECT_FALSE(before[0].second) << "the before-event sees the bar before it is attached";
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], bar);
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].first, bar);
    EXPECT_EQ(modified[0].second, c.caption->Text());
    EXPECT_TRUE(control.Modified);

    // Silenced: no events, but the bar is added and the change reported.
    dc->events_silence();
    TGanttBaseBar* quiet = AddThroughController(dc, c.kind, kWed, kThu + 7, row);
    dc->events_loud();
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(row->BarCount(), 2);
    EXPECT_EQ(before.size(), 1u);
    EXPECT_EQ(after.size(), 1u);
    EXPECT_EQ(modified.size(), 2u);
}

TEST_P(AddedBarEvents, CancelledAddLeavesTheRowUnchanged)
{
    const EventCase& c = GetParam();
    // Cleared first, because a flag left set by earlier changes would hide whether the cancelled
    // add had set it.
    control.Modified = false;
    int afterCount = 0;
    int modifiedCount = 0;
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool& Cancel) { Cancel = true; };
    control.OnAfterBarAdd = [&](TGanttBaseBar*) { ++afterCount; };
    control.OnDataModified = [&](TObject*, const QString&) { ++modifiedCount; };
    EXPECT_EQ(AddThroughController(dc, c.kind, kMon, kTue, row), nullptr);
    EXPECT_EQ(AddThroughRow(row, c.kind, kMon, kTue), nullptr);
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_EQ(afterCount, 0);
    EXPECT_EQ(modifiedCount, 0);
    EXPECT_FALSE(control.Modified);
}

// A start or end that is no date gives what a missing row gives: no bar, no undo step, no event
// (before the refusal +inf gave a task bar from 45292 to 0).
TEST_P(AddedBarEvents, DatesThatAreNoDatesAreRefused)
{
    const EventCase& c = GetParam();
    control.Modified = false;
    const size_t undoEntries = control.UndoRedoStack()->UndoStack.size();
    int events = 0;
    control.OnBeforeBarAdd = [&](TGanttBaseBar*, bool&) { ++events; };
    control.OnAfterBarAdd = [&](TGanttBaseBar*) { ++events; };
    control.OnDataModified = [&](TObject*, const QString&) { ++events; };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each bad value stands once as the start and once as the end beside a good date, because the
    // swap of reversed dates could move it to the other side. The last two pairs have no good date
    // at all. Comparisons with NaN are false, so a swap or a range check alone would let it
    // through.
    const std::pair<TDateTime, TDateTime> dates[] = {{inf, kMon}, {kMon, inf}, {-inf, kMon}, {kMon, -inf},
                                                     {nan, kMon}, {kMon, nan}, {inf, nan},   {-inf, inf}};
    for (const auto& [start, end] : dates) {
        EXPECT_EQ(AddThroughController(dc, c.kind, start, end, row), nullptr) << start << " " << end;
        EXPECT_EQ(AddThroughRow(row, c.kind, start, end), nullptr) << start << " " << end;
    }
    EXPECT_EQ(row->BarCount(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), undoEntries);
    EXPECT_FALSE(control.Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, AddedBarEvents,
    ::testing::Values(EventCase{"task", btTaskBar, &_grs_addtaskbar}, EventCase{"progress", btProgressBar, &_grs_addprogressbar},
                      EventCase{"milestone", btMileStoneBar, &_grs_addmilestonebar},
                      EventCase{"summary", btSummaryBar, &_grs_addsummarybar}, EventCase{"text", btTextBar, &_grs_addtextbar},
                      EventCase{"image", btImageBar, &_grs_addimagebar}, EventCase{"shadowTask", btShadowTaskBar, &_grs_addtaskbar},
                      EventCase{"shadowProgress", btShadowProgressBar, &_grs_addprogressbar}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// BeforeAfterAndModified compares with the resource itself and would not notice a changed text;
// the literals here fix the wording. The order of the adds has to match the order of the list.
TEST_F(BarChart, CaptionsAreTheGermanTexts)
{
    std::vector<QString> actions;
    control.OnDataModified = [&](TObject*, const QString& Action) { actions.push_back(Action); };
    row->AddTaskBar(kMon, kTue);
    row->AddProgressBar(kMon, kTue);
    row->AddMileStoneBar(kMon, kTue);
    row->CreateSummaryBar(kMon, kTue);
    row->AddTextBar(kMon, kTue);
    row->AddImageBar(kMon, kTue);
    EXPECT_EQ(actions, (std::vector<QString>{QStringLiteral("Sollbalken hinzufügen"), QStringLiteral("IstBalken hinzufügen"),
                                             QStringLiteral("Meilenstein hinzufügen"), QStringLiteral("Sammelbalken hinzufügen"),
                                             QStringLiteral("Textbalken hinzufügen"), QStringLiteral("Imagebalken hinzufügen")}));
}

TEST_F(BarChart, AddedBarIsFoundByItsGUID)
{
    auto* bar = row->AddTaskBar(kMon, kTue);
    EXPECT_EQ(control.GetBarByGUID(bar->GUID()), bar);
}

TEST_F(BarChart, SummaryBarTakesTheDefaultSummaryOptions)
{
    TGanttDefaultBarOptions* options = control.OptionsView()->DefaultSummaryBarOptions();
    options->SetColor(clRed);
    options->SetBorderWidth(4);
    options->SetBorderColor(clGreen);
    options->SetBorder(false);
    TColor seenColor = clNone;
    control.OnBeforeBarAdd = [&](TGanttBaseBar* bar, bool&) { seenColor = bar->Color(); };
    auto* bar = row->CreateSummaryBar(kMon, kTue);
    EXPECT_EQ(seenColor, clRed) << "applied before the before-event";
    EXPECT_EQ(bar->Color(), clRed);
    EXPECT_EQ(bar->BorderWidth(), 4);
    EXPECT_EQ(bar->BorderColor(), clGreen);
    EXPECT_FALSE(bar->Border());
    ASSERT_NE(dfTextBarFont, nullptr);
    EXPECT_TRUE(bar->TextSettings()->Font()->SameAs(*dfTextBarFont));

    // With ApplyOptions off the bar keeps its own defaults: the red colour and the missing border
    // set above must not come through.
    options->SetApplyOptions(false);
    auto* plain = other->CreateSummaryBar(kMon, kTue);
    EXPECT_EQ(plain->Color(), RGB(100, 118, 135));
    EXPECT_TRUE(plain->Border());
}

TEST_F(BarChart, DefaultOptionsOfAnotherKindTouchOnlyTheBase)
{
    TGanttDefaultTaskBarOptions* taskOptions = control.OptionsView()->DefaultTaskBarOptions();
    taskOptions->SetColor(clRed);
    taskOptions->SetDrawStyle(dsGradient);
    TGanttTextBar text(kMon, kTue, row);
    // Task options on a text bar: the shared part, such as the colour, is taken over, while the
    // part meant for task bars must be left out. The task bar below, whose kind matches, gets the
    // draw style.
    control.ApplyDefaultBarOptions(&text, taskOptions);
    EXPECT_EQ(text.Color(), clRed);
    TGanttTaskBar task(kMon, kTue, row);
    control.ApplyDefaultBarOptions(&task, taskOptions);
    EXPECT_EQ(task.DrawOptions.DrawStyle, dsGradient);

    TGanttDefaultTextBarOptions* textOptions = control.OptionsView()->DefaultTextBarOptions();
    textOptions->SetShowTitle(false);
    textOptions->SetTransparent(true);
    textOptions->Font()->SetSize(21);
    control.ApplyDefaultBarOptions(&text, textOptions);
    EXPECT_FALSE(text.ShowTitle());
    EXPECT_TRUE(text.Transparent());
    EXPECT_EQ(text.Font()->Size(), 21);
    control.ApplyDefaultBarOptions(&task, textOptions);
    // A null bar or null options must be accepted quietly. The check that follows shows that
    // neither these calls nor the mismatched ones leave an update block open.
    control.ApplyDefaultBarOptions(nullptr, textOptions);
    control.ApplyDefaultBarOptions(&task, nullptr);
    EXPECT_FALSE(control.IsUpdateBlocked());
}

// ---------------------------------------------------------------------------------------------
// Durations in working time

struct DurationCase {
    const char* name;
    TDateTime start, end;
    double effective;
};

class WorkingTime : public BarChart, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(WorkingTime, EffectiveDurationCountsWorkingHoursOnly)
{
    const DurationCase& c = GetParam();
    TGanttTaskBar bar(c.start, c.end, row);
    EXPECT_DOUBLE_EQ(bar.GetEffectiveDuration(), c.effective);
    // GetDuration is the signed calendar span: the reversed case, from Tuesday to the Friday
    // before, gives -4, while its effective duration is a positive 2.
    EXPECT_DOUBLE_EQ(bar.GetDuration(), c.end - c.start);
}

// A working day counts 24 hours, so 8:00 to 17:00 is 9/24 with no break taken off. Friday to
// Tuesday counts Friday and Monday; Friday noon to Monday noon is two halves, 0.5 + 0.5.
INSTANTIATE_TEST_SUITE_P(Bars, WorkingTime,
                         ::testing::Values(DurationCase{"weekday", kMon, kTue, 1.0},
                                           DurationCase{"overWeekend", kFri, kTue, 2.0},
                                           DurationCase{"weekendOnly", kSat, kMon, 0.0},
                                           DurationCase{"halfDays", At(kFri, 12), At(kMon, 12), 1.0},
                                           DurationCase{"reversed", kTue, kFri, 2.0},
                                           DurationCase{"hours", At(kMon, 8), At(kMon, 17), 9.0 / 24}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, NewDatesFromWorkingTime)
{
    TGanttTaskBar bar(kThu, kFri, row);
    // Thursday, Friday and Monday make up the three days, so the end is Tuesday.
    EXPECT_DOUBLE_EQ(bar.GetNewEndDate(kThu, 3), kTue);
    // One day from Friday stops at the midnight that opens Saturday: the end stays where the work
    // is used up and is not carried on to Monday.
    EXPECT_DOUBLE_EQ(bar.GetNewEndDate2(kFri, 1), kSat);
    // Going back from Monday midnight skips Sunday and Saturday and uses up Friday. From Tuesday,
    // two days take Monday and Friday and so reach the same start.
    EXPECT_DOUBLE_EQ(bar.GetNewStartDate(kMon, 1), kFri);
    EXPECT_DOUBLE_EQ(bar.GetNewStartDate2(kTue, 2), kFri);
    bar.SetEffectiveDuration(3);
    EXPECT_DOUBLE_EQ(bar.StartDate(), kThu);
    EXPECT_DOUBLE_EQ(bar.EndDate(), kTue);
}

struct MinimumCase {
    const char* name;
    TSnapToTimeMode grid;
    TDateTime start, end;
    // Picks the side that gives way: true keeps the start and moves the end later, false keeps the
    // end and moves the start earlier.
    bool scheduleEnd;
    double minimum;   // 0: the chart's own
    TDateTime expectedStart, expectedEnd;
};

class MinimumDuration : public BarChart, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumDuration, TooShortBarsGrowInWorkingTime)
{
    const MinimumCase& c = GetParam();
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    TGanttTaskBar bar(c.start, c.end, row);
    bar.SetLocked(true);   // the fields are written directly: the lock does not apply
    if (c.minimum > 0)
        bar.CheckMinEffDurationUSER(c.minimum, c.scheduleEnd);
    else
        bar.CheckMinEffDuration(c.scheduleEnd);
    EXPECT_DOUBLE_EQ(bar.StartDate(), c.expectedStart);
    EXPECT_DOUBLE_EQ(bar.EndDate(), c.expectedEnd);
}

// Friday to Saturday holds one working day; a minimum of three adds Monday and Tuesday and so ends
// on Wednesday. Tuesday to Wednesday with a minimum of two and a fixed end goes back to Monday.
// Saturday to Sunday has length but no working time, so it counts as too short.
INSTANTIATE_TEST_SUITE_P(
    Bars, MinimumDuration,
    ::testing::Values(MinimumCase{"longEnough", sttDays, kMon, kTue, true, 0, kMon, kTue},
                      MinimumCase{"laterEnd", sttDays, kMon, kMon, true, 0, kMon, kTue},
                      MinimumCase{"laterEndOverWeekend", sttDays, kFri, At(kFri, 12), true, 0, kFri, kSat},
                      MinimumCase{"laterEndFromSaturday", sttDays, kSat, kSun, true, 0, kSat, kTue},
                      MinimumCase{"earlierStartOverWeekend", sttDays, kMon, kMon, false, 0, kFri, kMon},
                      MinimumCase{"hourGrid", sttHours, At(kMon, 9), At(kMon, 9), true, 0, At(kMon, 9), At(kMon, 10)},
                      MinimumCase{"hourGridFridayNight", sttHours, At(kFri, 23, 30), At(kFri, 23, 30), true, 0, At(kFri, 23, 30), kSat},
                      MinimumCase{"givenMinimum", sttDays, kFri, kSat, true, 3, kFri, kWed},
                      MinimumCase{"givenMinimumEarlierStart", sttDays, kTue, kWed, false, 2, kMon, kWed}),
    [](const ::testing::TestParamInfo<MinimumCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, SetEffectiveDurationWithAMinimumGrowsToTheLeft)
{
    TGanttTaskBar bar(kTue, kWed, row);
    bar.SetEffectiveDuration(0.5, 2);
    EXPECT_DOUBLE_EQ(bar.EndDate(), At(kTue, 12));
    // Two working days back from Tuesday noon is Friday noon, snapped to the day.
    EXPECT_DOUBLE_EQ(bar.StartDate(), kFri);
}

// ---------------------------------------------------------------------------------------------
// PERT bars

TEST_F(BarChart, PertBarSpansTodayAtTheNextFreePlace)
{
    // The PERT bar takes its dates from the current day, so the clock is held at Wednesday 15:00.
    // The time of day must not show in either date: the bar runs from midnight to midnight.
    TFixedClock clock(At(kWed, 15));
    std::vector<TGanttBaseBar*> before;
    std::vector<QString> actions;
    control.OnBeforeBarAdd = [&](TGanttBaseBar* bar, bool&) { before.push_back(bar); };
    control.OnDataModified = [&](TObject*, const QString& Action) { actions.push_back(Action); };
    row->AddTaskBar(kMon, kTue);
    TPertBar* first = row->CreatePertBar(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(row->PertBar(), first);
    EXPECT_EQ(first->StartDate(), kWed);
    EXPECT_EQ(first->EndDate(), kThu + 7);
    EXPECT_EQ(first->X(), 10);
    EXPECT_EQ(first->Y(), 10);
    EXPECT_EQ(control.GetBarByGUID(first->GUID()), first);
    EXPECT_EQ(before.back(), first);
    EXPECT_EQ(actions.back(), QStringLiteral("Pertbar hinzufügen"));

    TPertBar* second = dc->AddPertbar(other, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->X(), 220);
    EXPECT_EQ(second->Y(), 10);
}

TEST_F(BarChart, PertBarCopiedFromAModel)
{
    // The model belongs to no row. The copy must take over its place and text but belong to the
    // row it is created for, not to the model's null.
    TPertBar model(kMon, kTue, nullptr);
    model.SetX(300);
    model.SetY(40);
    model.SetText(QStringLiteral("Modell"));
    TPertBar* bar = row->CreatePertBar(&model);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->X(), 300);
    EXPECT_EQ(bar->Y(), 40);
    EXPECT_EQ(bar->Text(), QStringLiteral("Modell"));
    EXPECT_EQ(bar->Row(), row);
}

TEST_F(BarChart, PertBarCopiedFromTheRowsOwnPertBar)
{
    TPertBar* first = row->CreatePertBar(nullptr);
    first->SetX(77);
    first->SetText(QStringLiteral("alt"));
    const QUuid guid = first->GUID();
    // The source is the very bar being replaced, so its contents have to be read before it is let
    // go. The new bar takes over the GUID too, and the lookup must then lead to the new object.
    TPertBar* second = row->CreatePertBar(row->PertBar());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(row->PertBar(), second);
    EXPECT_EQ(second->X(), 77);
    EXPECT_EQ(second->Text(), QStringLiteral("alt"));
    EXPECT_EQ(second->GUID(), guid);
    EXPECT_EQ(control.GetBarByGUID(guid), second);
}

TEST_F(BarChart, CancelledPertBarLeavesTheRowWithout)
{
    // The row has a PERT bar before the cancelled attempt. The cancel does not bring that bar
    // back: the row ends up with none.
    row->CreatePertBar(nullptr);
    control.OnBeforeBarAdd = [](TGanttBaseBar*, bool& Cancel) { Cancel = true; };
    EXPECT_EQ(row->CreatePertBar(nullptr), nullptr);
    EXPECT_EQ(row->PertBar(), nullptr);
}

TEST_F(BarChart, AutoCreatePertBarKeepsPertAndScheduleBarsInStep)
{
    TFixedClock clock(At(kWed, 9));
    // A row with a PERT bar and no schedule bar gets a task bar for today.
    row->CreatePertBar(nullptr);
    // The result is false even though this call adds a task bar, so it cannot serve as a sign that
    // something was created. The repeated call finds both bars and must add nothing.
    EXPECT_FALSE(dc->AutoCreatePertBar(row));
    ASSERT_EQ(row->BarCount(btScheduleBars), 1);
    EXPECT_EQ(row->GetBar(0)->StartDate(), kWed);
    EXPECT_EQ(row->GetBar(0)->EndDate(), kThu + 7);
    EXPECT_FALSE(dc->AutoCreatePertBar(row));
    EXPECT_EQ(row->BarCount(), 1);

    // A leaf row with schedule bars gets a PERT bar; one without stays without.
    EXPECT_FALSE(dc->AutoCreatePertBar(other));
    EXPECT_EQ(other->PertBar(), nullptr);
    other->AddProgressBar(kMon, kTue);
    dc->AutoCreatePertBar(other);
    EXPECT_NE(other->PertBar(), nullptr);

    // A group row gets one only when it has a summary bar.
    TGanttRow* group = dc->AddRow();
    // The child makes this a group row. The group's own task bar, which would be enough on a leaf
    // row, does not count until there is a summary bar.
    group->AddChild()->AddTaskBar(kMon, kTue);
    group->AddTaskBar(kMon, kTue);
    dc->AutoCreatePertBar(group);
    EXPECT_EQ(group->PertBar(), nullptr);
    group->CreateSummaryBar(kMon, kTue);
    dc->AutoCreatePertBar(group);
    EXPECT_NE(group->PertBar(), nullptr);
    EXPECT_FALSE(dc->AutoCreatePertBar(nullptr));
}

struct Box {
    int x, y, width, height;   // height: the visible height of a time-span box with Detailed off
};

struct FreePlaceCase {
    const char* name;
    std::vector<Box> boxes;
    TPoint expected;
};

class FreePertPlace : public BarChart, public ::testing::WithParamInterface<FreePlaceCase> {};

TEST_P(FreePertPlace, NextFreePosition)
{
    const FreePlaceCase& c = GetParam();
    for (const Box& box : c.boxes) {
        TGanttRow* holder = dc->AddRow();
        TPertBar* pert = holder->CreatePertBar(nullptr);
        pert->SetX(box.x);
        pert->SetY(box.y);
        pert->SetWidth(box.width);
        // Detailed goes off before the height is set, as the height in the table is the visible
        // one in that state. Creating the bar has already placed it, so the position is
        // overwritten with that of the case.
        pert->SetDetailed(false);
        pert->SetHeight(box.height);
    }
    // Negative start values match no expected position, so a call that returned true but left the
    // argument untouched would still fail.
    TPoint position(-5, -5);
    EXPECT_TRUE(dc->GetNextFreePertBarPos(position));
    EXPECT_EQ(position, c.expected);
    TDraftPertBar draft(row, kMon, kTue);
    EXPECT_EQ(draft.X(), c.expected.X);
    EXPECT_EQ(draft.Y(), c.expected.Y);
}

// Boxes keep a gap of 10. On a new line x returns to 10 and y is 10 + 150 + 10 = 170. The small
// box at 215 is 100 wide, which gives 315 + 10 = 325. The wide one at 225 would push the
// suggestion to 1835, too far right, so x stays 220 and y goes below it: 20 + 30 + 10 = 60. A box
// that ends at y 5 lies above the margin of 10 and does not count.
INSTANTIATE_TEST_SUITE_P(
    Bars, FreePertPlace,
    ::testing::Values(FreePlaceCase{"empty", {}, {10, 10}},
                      FreePlaceCase{"rightOfTheFirst", {{10, 10, 200, 150}}, {220, 10}},
                      FreePlaceCase{"rightOfTheLast", {{10, 10, 200, 150}, {220, 10, 200, 150}}, {430, 10}},
                      FreePlaceCase{"bottomAligned", {{10, 10, 200, 150}, {300, 50, 200, 150}}, {510, 50}},
                      // The next box would pass the canvas width: a new line below.
                      FreePlaceCase{"newLine", {{1700, 10, 200, 150}}, {10, 170}},
                      // A small box in the way pushes the suggestion right of it.
                      FreePlaceCase{"pastABoxInTheWay", {{10, 10, 200, 150}, {215, 0, 100, 20}}, {325, 10}},
                      // A box in the way near the right end pushes it onto a new line below that box.
                      FreePlaceCase{"newLineBelowABoxInTheWay", {{10, 10, 200, 150}, {225, 20, 1600, 30}}, {220, 60}},
                      FreePlaceCase{"boxesAboveTheMarginAreIgnored", {{10, 0, 200, 5}}, {10, 10}}),
    [](const ::testing::TestParamInfo<FreePlaceCase>& info) { return std::string(info.param.name); });

} // namespace
