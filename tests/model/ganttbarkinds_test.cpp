/*
 * Checks the concrete bar kinds of a Gantt chart: the values they start with, what Assign carries
 * over, and how a summary bar drags the bars below it along. The Assign tests fill a source with
 * values that differ from the defaults, copy it onto a target built with other dates, and read the
 * target back; a source of another kind must leave the target's own fields alone. The milestone
 * tests separate the stored end from the end that is reported. The rescheduling tests build a
 * small tree of rows in the Group fixture, move its summary bar once or repeatedly, and compare
 * the resulting dates for real bars and for the operation copies of an unfinished move.
 */
#include "model/ganttimagebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttshadowbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "platform/bitmap.h"

#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Gives a picture a recognisable size without drawing into it. The bitmap is a local that dies on
// return while the tests read the size afterwards, so the picture must not depend on this object
// once SetGraphic is done.
void GiveAPicture(TPicture* picture, int width, int height)
{
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    picture->SetGraphic(&bitmap);
}

// ---------------------------------------------------------------------------------------------
// Task bar

TEST_F(BarChart, TaskBarDefaults)
{
    // Passing a row to the constructor does not put the bar into the row's list, so the test can
    // keep it on the stack without the row trying to free it.
    TGanttTaskBar bar(kMon, kTue, row);
    EXPECT_EQ(bar.Progress(), 0);
    EXPECT_EQ(bar.BufferTimeLeft(), 0);
    EXPECT_EQ(bar.BufferTimeRight(), 0);
    EXPECT_TRUE(bar.StartGlyph()->Empty());
    EXPECT_TRUE(bar.EndGlyph()->Empty());
    EXPECT_EQ(bar.StartShape(), bsNothing);
    EXPECT_EQ(bar.EndShape(), bsNothing);
    EXPECT_EQ(bar.StartShapeColor(), clNavy);
    EXPECT_EQ(bar.EndShapeColor(), clNavy);
    EXPECT_EQ(bar.StartShapeAlignment(), chaCenter);
    EXPECT_EQ(bar.EndShapeAlignment(), chaCenter);
    EXPECT_EQ(bar.DrawOptions.DrawStyle, dsSolid);
    EXPECT_EQ(bar.DrawOptions.GradientStartColor, ColorFromBits(0x800000));
    EXPECT_EQ(bar.DrawOptions.GradientEndColor, ColorFromBits(0xFF0000));
    EXPECT_EQ(bar.DrawOptions.GradientDirection, gdHorizontal);
    // The cast lets the enum value be compared with a plain number.
    EXPECT_EQ(static_cast<int>(bar.DrawOptions.BrushStyle), 7);
    EXPECT_EQ(bar.DrawOptions.PatternColor, ColorFromBits(0xFFFFFF));
    EXPECT_EQ(bar.DrawOptions.ProgressColor, 0);
}

TEST_F(BarChart, TaskBarAddedByCodeKeepsItsFill)
{
    // The default is changed before the bar is added, since a later change could not show whether
    // AddTaskBar reads it. The new bar still comes out solid, so the control's default task bar
    // options are not applied on this path.
    control.OptionsView()->DefaultTaskBarOptions()->SetDrawStyle(dsGradient);
    auto* bar = row->AddTaskBar(kMon, kTue);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->DrawOptions.DrawStyle, dsSolid);
    EXPECT_EQ(bar->DrawOptions.ProgressColor, 0);
}

TEST_F(BarChart, TaskBarAssignCopiesItsOwnFields)
{
    // Start and end fields get different values, such as bsAmy and bsBetty or 0.5 and 0.25, so
    // that a copy which mixes up the two sides fails as well as one that leaves a field out.
    TGanttTaskBar source(kMon, kTue, row);
    source.SetProgress(60);
    source.SetBufferTimeLeft(0.5);
    source.SetBufferTimeRight(0.25);
    source.SetStartShape(bsAmy);
    source.SetEndShape(bsBetty);
    source.SetStartShapeColor(clRed);
    source.SetEndShapeColor(clGreen);
    source.SetStartShapeAlignment(chaLeft);
    source.SetEndShapeAlignment(chaRight);
    source.DrawOptions.DrawStyle = ds3D;
    source.DrawOptions.PatternColor = clRed;
    // The two glyphs differ in both measures, 4 by 3 and 5 by 6, so a width of 4 can only come
    // from the start glyph and a height of 6 only from the end glyph.
    GiveAPicture(source.StartGlyph(), 4, 3);
    GiveAPicture(source.EndGlyph(), 5, 6);

    TGanttTaskBar target(kWed, kThu, other);
    // Taken before Assign to show that the target keeps its picture object and replaces just the
    // content. A pointer obtained from StartGlyph earlier therefore stays usable after the copy.
    TPicture* ownGlyph = target.StartGlyph();
    target.Assign(&source);
    EXPECT_EQ(target.Progress(), 60);
    EXPECT_EQ(target.BufferTimeLeft(), 0.5);
    EXPECT_EQ(target.BufferTimeRight(), 0.25);
    EXPECT_EQ(target.StartShape(), bsAmy);
    EXPECT_EQ(target.EndShape(), bsBetty);
    EXPECT_EQ(target.StartShapeColor(), clRed);
    EXPECT_EQ(target.EndShapeColor(), clGreen);
    EXPECT_EQ(target.StartShapeAlignment(), chaLeft);
    EXPECT_EQ(target.EndShapeAlignment(), chaRight);
    // Comparing the whole structure also covers the gradient, brush and progress colour fields,
    // which the test does not set one by one.
    EXPECT_EQ(target.DrawOptions, source.DrawOptions);
    EXPECT_EQ(target.StartGlyph(), ownGlyph);
    EXPECT_EQ(target.StartGlyph()->Width(), 4);
    EXPECT_EQ(target.EndGlyph()->Height(), 6);
    // The glyphs are copies: changing the source leaves the target alone.
    source.StartGlyph()->Clear();
    EXPECT_FALSE(target.StartGlyph()->Empty());
}

// The source has no task bar fields to give, so the 30 per cent set on the target survive while
// colour and height change. The height shows the copy well, because a progress bar starts at 10
// and a task bar at 18.
TEST_F(BarChart, TaskBarFromAProgressBarTakesOnlyTheBase)
{
    TGanttProgressBar source(kMon, kTue, row);
    source.SetColor(clRed);
    TGanttTaskBar target(kWed, kThu, row);
    target.SetProgress(30);
    target.Assign(&source);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.Progress(), 30);
    EXPECT_EQ(target.Height(), 10) << "the height is a base field";
    EXPECT_EQ(target.BarType(), btTaskBar);
}

// ---------------------------------------------------------------------------------------------
// Milestone

struct MilestoneCase {
    const char* name;
    TSnapToTimeMode grid;
    // In days, so one hour is 1.0 / 24.
    double minimum;
};

class Milestones : public BarChart, public ::testing::WithParamInterface<MilestoneCase> {};

// A milestone has two ends. EndDate is worked out as start plus the minimum of the current grid,
// whereas GetDuration uses the stored end field. On the hour grid a start of kFri reads an end of
// kFri + 1/24 while GetDuration is 0.
TEST_P(Milestones, SpanTheMinimumDurationWhateverTheirEnd)
{
    const MilestoneCase& c = GetParam();
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    // The requested end, 20 days after the start, is dropped by the milestone. CreateBar does not
    // attach the bar to the row, so the test owns it and has to free it.
    std::unique_ptr<TGanttBaseBar> bar(row->CreateBar(btMileStoneBar, row, kFri, kFri + 20));
    EXPECT_EQ(bar->StartDate(), kFri);
    EXPECT_DOUBLE_EQ(bar->EndDate(), kFri + c.minimum);
    EXPECT_DOUBLE_EQ(bar->GetEffectiveDuration(), c.minimum);
    EXPECT_DOUBLE_EQ(bar->GetDuration(), 0) << "the end field starts at the start";
    EXPECT_FALSE(bar->AllowResize());

    bar->SetEndDate(kWed);
    EXPECT_DOUBLE_EQ(bar->GetDuration(), kWed - kFri) << "the end field takes the value";
    EXPECT_DOUBLE_EQ(bar->EndDate(), kFri + c.minimum) << "but EndDate still reads start + minimum";

    // Puts the stored end back on the start, the state in which another kind of bar would count as
    // too short. Neither value of the flag may then widen the milestone or move its start.
    bar->SetEndDate(kFri);
    bar->CheckMinEffDuration(true);
    bar->CheckMinEffDuration(false);
    EXPECT_EQ(bar->StartDate(), kFri);
    EXPECT_DOUBLE_EQ(bar->GetDuration(), 0) << "a milestone is never too short";

    // On a weekend it still spans the minimum in calendar days.
    bar->SetStartDate(kSat);
    // The minimum is added without asking the calendar: on the day grid Saturday gives Sunday,
    // although neither is a working day.
    EXPECT_DOUBLE_EQ(bar->EndDate(), kSat + c.minimum);
}

INSTANTIATE_TEST_SUITE_P(Bars, Milestones,
                         ::testing::Values(MilestoneCase{"days", sttDays, 1.0}, MilestoneCase{"hours", sttHours, 1.0 / 24}),
                         [](const ::testing::TestParamInfo<MilestoneCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, MilestoneDefaultsAndAssign)
{
    TGanttMileStoneBar source(kMon, kTue, row);
    EXPECT_EQ(source.GlpyhTag(), -2);
    EXPECT_TRUE(source.Picture()->Empty());
    source.SetGlpyhTag(9);
    GiveAPicture(source.Picture(), 8, 8);
    // Starts on another day than the source, so the final check on kMon proves that the date was
    // copied too.
    TGanttMileStoneBar target(kWed, kWed, row);
    target.Assign(&source);
    EXPECT_EQ(target.GlpyhTag(), 9);
    EXPECT_EQ(target.Picture()->Width(), 8);
    EXPECT_EQ(target.StartDate(), kMon);
}

// Without a row there are no schedule options to read, and the minimum falls back to one day:
// start 10 gives end 11, and the 50 passed as the end plays no part.
TEST(BarWithoutRow, MilestoneUsesTheDayGrid)
{
    TGanttMileStoneBar bar(10, 50, nullptr);
    EXPECT_EQ(bar.EndDate(), 11);
}

// ---------------------------------------------------------------------------------------------
// Text, image and shadow bars

TEST_F(BarChart, TextBarDefaultsAndAssign)
{
    TGanttTextBar source(kMon, kTue, row);
    EXPECT_TRUE(source.ShowTitle());
    EXPECT_FALSE(source.Transparent());
    EXPECT_TRUE(source.Text().isEmpty());
    EXPECT_TRUE(source.Title().isEmpty());
    // Width and BarWidth are two names for one value, so the base class copy in Assign carries it
    // for text and image bars alike.
    source.SetWidth(120);
    EXPECT_EQ(source.BarWidth(), 120) << "the width is the base field";
    source.SetTitle(QStringLiteral("Titel"));
    source.SetText(QStringLiteral("Zeile 1\r\nZeile 2"));
    source.SetShowTitle(false);
    source.SetTransparent(true);
    // Text font and title font get different sizes, 15 and 17, so that copying one of them into
    // both would be noticed.
    source.Font()->SetSize(15);
    TFont title;
    title.SetSize(17);
    source.SetTitleFont(title);

    TGanttTextBar target(kWed, kThu, row);
    // As with the glyphs, Assign must fill the font object the target already has and not exchange
    // it.
    TFont* ownFont = target.Font();
    target.Assign(&source);
    EXPECT_EQ(target.Title(), QStringLiteral("Titel"));
    EXPECT_EQ(target.Text(), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_FALSE(target.ShowTitle());
    EXPECT_TRUE(target.Transparent());
    EXPECT_EQ(target.Font(), ownFont);
    EXPECT_EQ(target.Font()->Size(), 15);
    EXPECT_EQ(target.TitleFont()->Size(), 17);
    EXPECT_EQ(target.Width(), 120);
}

TEST_F(BarChart, ImageBarDefaultsAndAssign)
{
    TGanttImageBar source(kMon, kTue, row);
    EXPECT_TRUE(source.Proportional());
    EXPECT_TRUE(source.Picture()->Empty());
    EXPECT_TRUE(source.StringData1().isEmpty());
    source.SetProportional(false);
    source.SetStringData1(QStringLiteral("host"));
    GiveAPicture(source.Picture(), 30, 20);
    source.SetWidth(64);

    TGanttImageBar target(kWed, kThu, row);
    target.Assign(&source);
    EXPECT_FALSE(target.Proportional());
    EXPECT_EQ(target.StringData1(), QStringLiteral("host"));
    EXPECT_EQ(target.Picture()->Width(), 30);
    EXPECT_EQ(target.Width(), 64);
}

// Text and image bars are siblings, not parent and child. Assign therefore takes the width of 90
// from the shared base, and the target keeps its own string and its own kind.
TEST_F(BarChart, ImageBarFromATextBarTakesOnlyTheBase)
{
    TGanttTextBar source(kMon, kTue, row);
    source.SetWidth(90);
    TGanttImageBar target(kWed, kThu, row);
    target.SetStringData1(QStringLiteral("keep"));
    target.Assign(&source);
    EXPECT_EQ(target.Width(), 90);
    EXPECT_EQ(target.StringData1(), QStringLiteral("keep"));
    EXPECT_EQ(target.BarType(), btImageBar);
}

// ---------------------------------------------------------------------------------------------
// Summary bar: rescheduling the group

TDateTime Jan(int day)
{
    // Day numbers below 1 run back into December, which the case moving a week backwards needs:
    // Jan(0) is 31 December and Jan(-3) is 28 December 2023, a Thursday.
    return EncodeDate(2024, 1, 1) + (day - 1);   // 1 January 2024 is a Monday
}

// Group g (summary 8..12 Jan) with a row holding a task bar (Mon 8 - Wed 10, two working days)
// and a progress bar, a milestone row (Tue 9), a text-bar row, a row with a locked task bar, a
// nested group n (summary 4..5 Jan) whose child has a task bar (Thu 4 - Fri 5) and a nested group
// without summary bar. The weekend does not work.
struct Group : BarChart {
    // The fixture only borrows these rows and bars. They belong to the chart, so a test must not
    // delete them.
    TGanttRow* g = nullptr;
    TGanttRow* tasks = nullptr;
    TGanttRow* milestone = nullptr;
    TGanttRow* notes = nullptr;
    TGanttRow* locked = nullptr;
    TGanttRow* n = nullptr;
    TGanttRow* n1 = nullptr;
    TGanttRow* bare = nullptr;
    TGanttRow* bare1 = nullptr;
    TGanttSummaryBar* summary = nullptr;
    TGanttSummaryBar* nestedSummary = nullptr;
    TGanttBaseBar* task = nullptr;
    TGanttBaseBar* progress = nullptr;
    TGanttBaseBar* mile = nullptr;
    TGanttBaseBar* text = nullptr;
    TGanttBaseBar* fixed = nullptr;
    TGanttBaseBar* nestedTask = nullptr;
    TGanttBaseBar* bareTask = nullptr;

    void SetUp() override
    {
        // The base fixture has to be set up first, as the next line already uses its row as the
        // group.
        BarChart::SetUp();
        g = row;
        tasks = g->AddChild();
        milestone = g->AddChild();
        notes = g->AddChild();
        locked = g->AddChild();
        n = g->AddChild();
        n1 = n->AddChild();
        bare = g->AddChild();
        bare1 = bare->AddChild();
        summary = g->CreateSummaryBar(Jan(8), Jan(12));
        // The end is exclusive: from the start of Monday 8 to the start of Wednesday 10 makes two
        // working days, Monday and Tuesday.
        task = tasks->AddTaskBar(Jan(8), Jan(10));
        progress = tasks->AddProgressBar(Jan(8), Jan(9));
        mile = milestone->AddMileStoneBar(Jan(9), Jan(9));
        text = notes->AddTextBar(Jan(8), Jan(9));
        fixed = locked->AddTaskBar(Jan(8), Jan(9));
        // Locked after it has its dates, because a locked bar ignores the date setters.
        fixed->SetLocked(true);
        // The nested summary lies before the outer one, 4 January against 8 January. Its shifted
        // dates thus also show that children are not pulled into the span of the summary bar above
        // them.
        nestedSummary = n->CreateSummaryBar(Jan(4), Jan(5));
        nestedTask = n1->AddTaskBar(Jan(4), Jan(5));
        bareTask = bare1->AddTaskBar(Jan(8), Jan(9));
    }
};

struct RescheduleCase {
    const char* name;
    int shift;   // calendar days added to the summary bar's start
    // These and the following numbers are days for Jan(), so they may be zero or negative. The
    // nested pair is for the task bar in the nested group, not for its summary bar.
    int taskStart, taskEnd;
    int mileStart;
    int nestedStart, nestedEnd;
};

class RescheduleRealBars : public Group, public ::testing::WithParamInterface<RescheduleCase> {};

TEST_P(RescheduleRealBars, ChildrenMoveKeepingTheirWorkingTime)
{
    const RescheduleCase& c = GetParam();
    // With false the real bars are moved, with true the operation copies. Children take over the
    // shift of the start in calendar days and then get a new end that keeps their working time.
    // For a shift of 2 the nested task goes from Thursday 4 to Saturday 6; its one working day is
    // then Monday 8, so it ends at the start of Tuesday 9.
    summary->RescheduleChilds(Jan(8 + c.shift), Jan(12 + c.shift), false);
    EXPECT_DOUBLE_EQ(summary->StartDate(), Jan(8 + c.shift));
    EXPECT_DOUBLE_EQ(summary->EndDate(), Jan(12 + c.shift));
    EXPECT_DOUBLE_EQ(task->StartDate(), Jan(c.taskStart));
    EXPECT_DOUBLE_EQ(task->EndDate(), Jan(c.taskEnd));
    EXPECT_DOUBLE_EQ(task->GetEffectiveDuration(), 2.0);
    EXPECT_DOUBLE_EQ(progress->StartDate(), Jan(8 + c.shift));
    EXPECT_DOUBLE_EQ(mile->StartDate(), Jan(c.mileStart));
    // A milestone keeps its calendar day even on a weekend: with a shift of 4 it runs from
    // Saturday 13 to Sunday 14.
    EXPECT_DOUBLE_EQ(mile->EndDate(), Jan(c.mileStart + 1));
    EXPECT_DOUBLE_EQ(nestedTask->StartDate(), Jan(c.nestedStart));
    EXPECT_DOUBLE_EQ(nestedTask->EndDate(), Jan(c.nestedEnd));
    // A nested summary bar moves by the same calendar days at both ends.
    EXPECT_DOUBLE_EQ(nestedSummary->StartDate(), Jan(4 + c.shift));
    EXPECT_DOUBLE_EQ(nestedSummary->EndDate(), Jan(5 + c.shift));
    // The flag marks the bars that the summary bar has taken along. It is set in the case without
    // any shift too, so it does not mean that the dates differ.
    EXPECT_TRUE(task->OpActiveSumBar());
    EXPECT_TRUE(progress->OpActiveSumBar());
    EXPECT_TRUE(mile->OpActiveSumBar());
    EXPECT_TRUE(nestedTask->OpActiveSumBar());
    // Text bars, locked bars and groups without summary bar stay.
    EXPECT_DOUBLE_EQ(text->StartDate(), Jan(8));
    EXPECT_FALSE(text->OpActiveSumBar());
    EXPECT_DOUBLE_EQ(fixed->StartDate(), Jan(8));
    EXPECT_DOUBLE_EQ(fixed->EndDate(), Jan(9));
    EXPECT_DOUBLE_EQ(bareTask->StartDate(), Jan(8));
    EXPECT_FALSE(bareTask->OpActiveSumBar());
}

INSTANTIATE_TEST_SUITE_P(
    Bars, RescheduleRealBars,
    ::testing::Values(
        RescheduleCase{"twoDays", 2, 10, 12, 11, 6, 9},
        // From Friday 12 the two working days are Friday and Monday: the end moves four days.
        RescheduleCase{"overTheWeekend", 4, 12, 16, 13, 8, 9},
        RescheduleCase{"backwards", -7, 1, 3, 2, -3, -2},
        RescheduleCase{"none", 0, 8, 10, 9, 4, 5}),
    [](const ::testing::TestParamInfo<RescheduleCase>& info) { return std::string(info.param.name); });

TEST_F(Group, RealBarsAddUpOverRepeatedMoves)
{
    // For real bars the shift is measured from where the summary bar stands now. It goes from 8 to
    // 9 and then from 9 to 10, one day each time, so the task ends up two days later, at 10 to 12.
    summary->RescheduleChilds(Jan(9), Jan(13), false);
    summary->RescheduleChilds(Jan(10), Jan(14), false);
    EXPECT_DOUBLE_EQ(task->StartDate(), Jan(10));
    EXPECT_DOUBLE_EQ(task->EndDate(), Jan(12));
}

TEST_F(Group, OpBarsArePlacedFromTheStartOfTheOperation)
{
    // Op copies as an operation makes them: each remembers where its real bar was when the
    // operation began.
    const auto copy = [](TGanttRow* target, TGanttBaseBar* real) {
        TGanttBaseBar* op = target->CreateBar(real->BarType(), target, real->StartDate(), real->GetEndDate());
        // Assign comes before the two setters below: it copies the source's operation start and
        // would overwrite one set earlier. It does not copy the op-bar flag, so that has to be set
        // by hand.
        op->Assign(real);
        op->SetOpStart(real->StartDate());
        op->SetOpIsOpBar(true);
        // From here on the row holds the copy in its list of op bars, apart from the real bars.
        target->AttachOpBar(op);
        return op;
    };
    auto* opSummary = dynamic_cast<TGanttSummaryBar*>(copy(g, summary));
    TGanttBaseBar* opTask = copy(tasks, task);
    // The pointer is not kept; the check further down reaches this copy through the row.
    copy(n, nestedSummary);
    TGanttBaseBar* opNestedTask = copy(n1, nestedTask);
    ASSERT_NE(opSummary, nullptr);

    // The second pass repeats the same target dates and must change nothing. The task copy is
    // placed at its remembered start plus the shift, 8 + 3 = 11. Adding three days to its present
    // place would give 14 on the second pass.
    for (int repeat = 0; repeat < 2; ++repeat) {
        opSummary->RescheduleChilds(Jan(11), Jan(15), true);
        EXPECT_DOUBLE_EQ(opSummary->StartDate(), Jan(11)) << repeat;
        EXPECT_DOUBLE_EQ(opTask->StartDate(), Jan(11)) << repeat;
        EXPECT_DOUBLE_EQ(opTask->EndDate(), Jan(13)) << repeat;
        EXPECT_TRUE(opTask->OpActiveSumBar());
        // The nested op summary moves by its parent's shift and places its children from
        // their operation start: Thursday 4 + 3 = Sunday 7, one working day ends Tuesday 9.
        EXPECT_DOUBLE_EQ(n->GetOpSummaryBar()->StartDate(), Jan(7)) << repeat;
        EXPECT_DOUBLE_EQ(opNestedTask->StartDate(), Jan(7)) << repeat;
        EXPECT_DOUBLE_EQ(opNestedTask->EndDate(), Jan(9)) << repeat;
    }
    // The real bars are untouched.
    EXPECT_DOUBLE_EQ(task->StartDate(), Jan(8));
    EXPECT_DOUBLE_EQ(nestedTask->StartDate(), Jan(4));
    EXPECT_FALSE(task->OpActiveSumBar());
    EXPECT_EQ(g->GetOpSummaryBar(), opSummary);
    // This row does hold an op bar, but a copy of a task bar, and the lookup accepts summary bars
    // alone.
    EXPECT_EQ(tasks->GetOpSummaryBar(), nullptr);
}

// Without a row even the bar's own dates stay, unlike the leaf row below, where the summary bar
// still moves.
TEST(BarWithoutRow, SummaryRescheduleDoesNothing)
{
    TGanttSummaryBar bar(10, 20, nullptr);
    bar.RescheduleChilds(30, 40, false);
    EXPECT_EQ(bar.StartDate(), 10);
    EXPECT_EQ(bar.EndDate(), 20);
}

// The search for bars to move starts at the child rows. A task bar lying in the summary bar's own
// row is therefore not taken along.
TEST_F(BarChart, SummaryBarOfALeafRowMovesOnlyItself)
{
    auto* summary = row->CreateSummaryBar(kMon, kTue);
    auto* task = row->AddTaskBar(kMon, kTue);
    summary->RescheduleChilds(kWed, kThu, false);
    EXPECT_EQ(summary->StartDate(), kWed);
    EXPECT_EQ(summary->EndDate(), kThu);
    EXPECT_EQ(task->StartDate(), kMon);
}

} // namespace
