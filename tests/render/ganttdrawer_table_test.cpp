// The chart area: row bands, calendar shading and its captions, grid lines and the bar layout.

#include "render/ganttdrawer_table_testsupport.h"

namespace vantrel::test {
namespace {

// The axis starts on a Monday at 20 pixels a day, so Saturday, five days on, begins at 100 and
// Sunday ends at 140.
TEST_F(ChartArea, BaseCalendarWeekendIsOneBlockAcrossItsUnits)
{
    Weekend(control.BaseCalendar(), kRed);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_weekend"));
    TTableDrawer* table = Table();
    // ExcPtr is the index of the last recorded block, not a count. The 20 days shown have
    // Saturdays at 100, 240 and 380, which makes three blocks and index 2. A failed ASSERT leaves
    // the test before the entries below are read.
    ASSERT_EQ(table->ExcPtr, 2) << "the 48 hours of each weekend merge into one block";
    EXPECT_EQ(table->ExceptionsDrawInfo[0].ARect, TRect(100, 0, 140, 200));
    EXPECT_FALSE(table->ExceptionsDrawInfo[0].RowEx);
    EXPECT_EQ(PixelAt(img, 110, 10), kRed);
    EXPECT_EQ(PixelAt(img, 110, 190), kRed) << "base shading fills the full height, also below the rows";
    // The two negative samples lie on the neighbours of the block: 90 is in Friday (80 to 100) and
    // 145 in Monday (140 to 160).
    EXPECT_NE(PixelAt(img, 90, 10), kRed);
    EXPECT_NE(PixelAt(img, 145, 10), kRed);
}

// StartOffset is in days after kAxisStart. The hour case needs 5: at 20 pixels an hour the area
// shows 20 hours, which from Monday midnight would never reach a weekend.
struct ModeCase {
    const char* Name;
    TVantrelTimeMode Mode;
    double StartOffset;
    bool Shaded;
};

class ChartAreaModes : public ChartArea, public ::testing::WithParamInterface<ModeCase> {};

// The recorded blocks and the painted pixels are checked separately, so shading that is recorded
// but not painted, or the reverse, fails. Quarter and year expect neither.
TEST_P(ChartAreaModes, ShadingByTimeMode)
{
    const ModeCase& c = GetParam();
    Weekend(control.BaseCalendar(), kRed);
    control.VantrelView()->SetTimeMode(c.Mode);
    control.VantrelView()->SetStartDate(kAxisStart + c.StartOffset);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_mode_%1").arg(c.Name));
    EXPECT_EQ(Table()->ExcPtr >= 0, c.Shaded);
    EXPECT_EQ(CountPixels(img, kRed) > 0, c.Shaded);
    // This tells a mode that leaves out the shading from a paint that did nothing at all.
    EXPECT_GT(Table()->VertPtr, 0) << "the units are walked in every mode";
}

INSTANTIATE_TEST_SUITE_P(Modes, ChartAreaModes,
                         ::testing::Values(ModeCase{"Hour", tmHour, 5, true}, ModeCase{"Day", tmDay, 0, true},
                                           ModeCase{"Week", tmWeek, 0, true}, ModeCase{"Month", tmMonth, 0, true},
                                           ModeCase{"Quarter", tmQuarter, 0, false},
                                           ModeCase{"Year", tmYear, 0, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.Name); });

// The axis starts two hours before Saturday, so at 20 pixels an hour the exception begins at 40.
// The hours after it join into a single block, hence index 0.
TEST_F(ChartArea, HourModeShadesEachHourOfTheException)
{
    Weekend(control.BaseCalendar(), kRed);
    control.VantrelView()->SetTimeMode(tmHour);
    control.VantrelView()->SetStartDate(kAxisStart + 4 + 22.0 / 24.0); // Friday 22:00
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_hour"));
    EXPECT_NE(PixelAt(img, 30, 10), kRed) << "Friday 23:00 works";
    EXPECT_EQ(PixelAt(img, 50, 10), kRed) << "Saturday 00:00 does not";
    ASSERT_EQ(Table()->ExcPtr, 0);
    EXPECT_EQ(Table()->ExceptionsDrawInfo[0].ARect.Left, 40);
}

// UseBaseCalendar decides whether the row's own calendar also takes in the exceptions of the
// control's base calendar.
struct RowCalendarCase {
    const char* Name;
    bool UseBaseCalendar;
};

class ChartAreaRowCalendar : public ChartArea, public ::testing::WithParamInterface<RowCalendarCase> {};

// Monday is day 0, so Wednesday covers 40 to 60 and Saturday 100 to 120. The samples at 50 and 110
// are taken in row 1, which has its own calendar, and in row 0, which has none.
TEST_P(ChartAreaRowCalendar, RowShowsItsOwnExceptionsAndTheBaseOnesOnRequest)
{
    Weekend(control.BaseCalendar(), kRed);
    TGanttRowCalendar* own = control.RowCalendarRepository()->Add();
    Wednesday(own, kGreen);
    own->SetUseBaseCalendar(GetParam().UseBaseCalendar);
    rows[1]->SetRowCalendar(own);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_rowcal_%1").arg(GetParam().Name));
    const int inRow1 = 36; // row 1 spans 24 .. 48
    const int inRow0 = 12;
    EXPECT_EQ(PixelAt(img, 50, inRow1), kGreen) << "Wednesday of the row calendar";
    EXPECT_NE(PixelAt(img, 50, inRow0), kGreen) << "other rows keep the base calendar only";
    EXPECT_EQ(PixelAt(img, 110, inRow0), kRed);
    // Comparing two booleans covers both cases: with the base calendar the row's Saturday must be
    // red, without it the red must be missing there, although row 0 above still shows it.
    EXPECT_EQ(PixelAt(img, 110, inRow1) == kRed, GetParam().UseBaseCalendar);
}

INSTANTIATE_TEST_SUITE_P(UseBase, ChartAreaRowCalendar,
                         ::testing::Values(RowCalendarCase{"OwnOnly", false}, RowCalendarCase{"OwnAndBase", true}),
                         [](const ::testing::TestParamInfo<RowCalendarCase>& info) {
                             return std::string(info.param.Name);
                         });

// Blocks are recorded row by row. Entries 0 to 2 are the Wednesdays at 40, 180 and 320 in row 0,
// and entry 3 starts over at 40 in row 2, whose band is 48 to 72.
TEST_F(ChartArea, RowsSharingACalendarGetTheSameBlocksAtTheirHeights)
{
    TGanttRowCalendar* own = control.RowCalendarRepository()->Add();
    Wednesday(own, kGreen);
    rows[0]->SetRowCalendar(own);
    rows[2]->SetRowCalendar(own);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_sharedcal"));
    ASSERT_EQ(Table()->ExcPtr, 5) << "three Wednesdays in each of two rows";
    EXPECT_EQ(Table()->ExceptionsDrawInfo[0].ARect, TRect(40, 0, 60, 24));
    EXPECT_EQ(Table()->ExceptionsDrawInfo[3].ARect, TRect(40, 48, 60, 72));
    // RowEx marks a block that comes from a row calendar; the base calendar's block in the first
    // test has it false.
    EXPECT_TRUE(Table()->ExceptionsDrawInfo[3].RowEx);
    EXPECT_NE(PixelAt(img, 50, 36), kGreen);
}

// The weekend is still one merged block, but its caption repeats for each day in it. The blue font
// differs from the red shading, so counting blue pixels finds the text alone.
TEST_F(ChartArea, CaptionIsDrawnOncePerCoveredUnit)
{
    auto week = Weekend(control.BaseCalendar(), kRed, QStringLiteral("WE"));
    week->Font().SetColor(kBlue);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_caption"));
    ASSERT_EQ(Table()->ExcPtr, 2);
    EXPECT_TRUE(Table()->ExceptionsDrawInfo[0].Drawn);
    // The block is split at 120, the border between the two days, so a single caption centred on
    // the whole block could not be told from two without both checks. Asking for more than zero
    // pixels keeps the test independent of the glyph shapes.
    EXPECT_GT(CountPixels(img, kBlue, TRect(100, 0, 120, 200)), 0) << "Saturday's caption";
    EXPECT_GT(CountPixels(img, kBlue, TRect(120, 0, 140, 200)), 0) << "Sunday's caption";
    EXPECT_EQ(CountPixels(img, kBlue, TRect(0, 0, 100, 200)), 0);
}

// The unit line is sampled at y 100, below the rows that end at 72. The row lines are sampled at x
// 10, midway between the unit lines at 0 and 20, so neither kind can pass for the other.
TEST_F(ChartArea, GridLinesAndRowLines)
{
    TGanttOptionsView* ov = control.OptionsView();
    ov->SetShowVerticalGridLines(true);
    ov->SetGridLineColor(kGrid);
    ov->SetGridLineBorderColor(kBorder);
    control.VantrelView()->ProgressBarView()->SetShowGridProgressSplitLine(false);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_grid"));
    EXPECT_EQ(PixelAt(img, 20, 100), kGrid) << "a unit line runs the full height";
    EXPECT_EQ(PixelAt(img, 10, 0), kBorder) << "the top row's line";
    EXPECT_EQ(PixelAt(img, 10, 24), kGrid);
    EXPECT_EQ(PixelAt(img, 10, 72), kBorder) << "the line under the last row";
    EXPECT_EQ(Table()->VertLinePos[0], 0);
    EXPECT_EQ(Table()->VertLinePos[1], 20);
}

// With row 2 as the top row it is the sole row shown and spans 0 to 24. The line at 24, which has
// the plain grid colour when more rows follow, must now take the border colour.
TEST_F(ChartArea, BottomLineUnderASingleRowIsTheBorderColour)
{
    TGanttOptionsView* ov = control.OptionsView();
    ov->SetGridLineColor(kGrid);
    ov->SetGridLineBorderColor(kBorder);
    control.VantrelView()->ProgressBarView()->SetShowGridProgressSplitLine(false);
    control.Drawer()->SetTopRowIndex(2);
    const QImage& img = Paint();
    SaveImageOnFailure guard(img, QStringLiteral("chartarea_lastrow"));
    EXPECT_EQ(PixelAt(img, 10, 0), kBorder);
    EXPECT_EQ(PixelAt(img, 10, 24), kBorder);
}

// A band runs across the whole width of the area and stacks by row height, so row 2 starts at 2 *
// 24 = 48.
TEST_F(ChartArea, RowBandsAreRecorded)
{
    Paint();
    EXPECT_EQ(rows[0]->FDrawedRectTable, TRect(0, 0, 400, 24));
    EXPECT_EQ(rows[2]->FDrawedRectTable, TRect(0, 48, 400, 72));
}

// Units without width never move the walk to the right, so it needs another bound. The limit of
// 401 is one more than the area's 400 pixels.
TEST_F(ChartArea, ZeroCellWidthPaintsWithoutHanging)
{
    Weekend(control.BaseCalendar(), kRed);
    control.VantrelView()->SetGanttCellWidth(0);
    Paint();
    EXPECT_LE(Table()->VertPtr, 401);
}

// A negative day means that the date is left unset, which the test passes on as 0. The rows go to
// the selector as they are.
struct SelectorCase {
    const char* Name;
    int StartRow;
    int EndRow;
    double StartDay;
    double EndDay;
};

class ChartAreaRangeSelector : public ChartArea, public ::testing::WithParamInterface<SelectorCase> {};

// Each case spoils one end of an otherwise usable selection; the chart has rows 0 to 2, so an end
// row of 3 is already outside. The selector is made visible, so a hidden selector cannot be why no
// blue appears.
TEST_P(ChartAreaRangeSelector, IncompleteOrOutOfRangeSelectionDrawsNothing)
{
    const SelectorCase& c = GetParam();
    control.OptionsView()->SetSelectionRangeColor(kBlue);
    TGanttRangeSelector* selector = control.VantrelView()->GanttSelectorRect();
    selector->SetStartRow(c.StartRow);
    selector->SetEndRow(c.EndRow);
    selector->SetStartDate(c.StartDay < 0 ? 0 : Day(static_cast<int>(c.StartDay)));
    selector->SetEndDate(c.EndDay < 0 ? 0 : Day(static_cast<int>(c.EndDay)));
    selector->SetVisible(true);
    const QImage& img = Paint();
    EXPECT_EQ(CountPixels(img, kBlue), 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ChartAreaRangeSelector,
                         ::testing::Values(SelectorCase{"NoStartRow", -1, 1, 1, 3},
                                           SelectorCase{"NegativeEndRow", 1, -2, 1, 3},
                                           SelectorCase{"RowBeyondTheRows", 0, 3, 1, 3},
                                           SelectorCase{"NoStartDate", 0, 1, -1, 3},
                                           SelectorCase{"NoEndDate", 0, 1, 1, -1}),
                         [](const ::testing::TestParamInfo<SelectorCase>& info) {
                             return std::string(info.param.Name);
                         });

// Rows and dates are complete and in range here, unlike in the cases above, which leaves the
// printing flag as the reason to draw nothing.
TEST_F(ChartArea, RangeSelectorIsNotPrinted)
{
    control.OptionsView()->SetSelectionRangeColor(kBlue);
    TGanttRangeSelector* selector = control.VantrelView()->GanttSelectorRect();
    selector->SetStartRow(0);
    selector->SetEndRow(1);
    selector->SetStartDate(Day(1));
    selector->SetEndDate(Day(3));
    selector->SetVisible(true);
    control.Drawer()->SetPrinting(true);
    const QImage& img = Paint();
    control.Drawer()->SetPrinting(false);
    EXPECT_EQ(CountPixels(img, kBlue), 0);
}

// ---- bar layout ----

TEST_F(ChartArea, TaskBarTakesItsDatesAndTheTaskBand)
{
    // Day 1 starts at 20 and day 3 at 60, so the bar ends where its end date begins.
    auto* bar = rows[1]->AddTaskBar(Day(1), Day(3));
    Paint();
    const TDrawBarInfo& info = bar->DrawBarInfo;
    EXPECT_TRUE(info.AVisible);
    EXPECT_EQ(info.ARect.Left, 20);
    EXPECT_EQ(info.ARect.Right, 60);
    // The row's band goes in and the bar's vertical bounds come back in the same two variables, so
    // the expectation follows the view's own rule instead of fixed pixels.
    int top = 24, bottom = 48;
    control.VantrelView()->ProgressBarView()->GetTaskBarBounding(top, bottom, bar->Height());
    EXPECT_EQ(info.ARect.Top, top);
    EXPECT_EQ(info.ARect.Bottom, bottom);
}

// Day 2 starts at 40 and its noon is at 50. Half the width of 16 to the left gives 42, whereas
// centring on the date itself would give 32.
TEST_F(ChartArea, MilestoneSnappingToDaysIsCentredOnNoon)
{
    control.OptionsSchedule()->SetSnapToTime(sttDays);
    auto* milestone = rows[0]->AddMileStoneBar(Day(2), Day(2));
    Paint();
    const TRect& r = milestone->DrawBarInfo.ARect;
    EXPECT_EQ(r.Width(), 16);
    EXPECT_EQ(r.Left, 50 - 8);
}

// The bar sits two levels below the collapsed row. It is invisible, yet its rectangle is still
// laid out: the dates give the horizontal place and the band comes from rows[1], at 24 to 48.
TEST_F(ChartArea, FoldedRowTakesItsAncestorsBand)
{
    TGanttRow* child = dc->AddChildRow(rows[1]);
    child->SetHeight(24);
    TGanttRow* grandChild = dc->AddChildRow(child);
    auto* bar = grandChild->AddTaskBar(Day(1), Day(2));
    rows[1]->Collapse();
    Paint();
    ASSERT_TRUE(grandChild->Folded());
    EXPECT_FALSE(bar->DrawBarInfo.AVisible);
    EXPECT_EQ(bar->DrawBarInfo.ARect.Top, 24);
    EXPECT_EQ(bar->DrawBarInfo.ARect.Bottom, 48);
    EXPECT_EQ(bar->DrawBarInfo.ARect.Left, 20);
}

// Row 5 is at the top, so row 3 starts two rows higher, at -48. A text bar 100 pixels high ends
// near 52, inside the area, although its row is scrolled out.
TEST_F(ChartArea, TextBarOfARowAboveReachingIntoTheAreaIsDrawn)
{
    for (int i = 0; i < 5; ++i)
        rows.push_back(AddRow());
    auto* text = rows[3]->AddTextBar(Day(1), Day(3));
    text->SetHeight(100);
    auto* task = rows[3]->AddTaskBar(Day(4), Day(6));
    // Taken before the paint, this is the value the rectangle must still have afterwards if the
    // bar was not drawn.
    const TRect unset = task->DrawedRect();
    control.Drawer()->SetTopRowIndex(5);
    Paint();
    EXPECT_TRUE(text->DrawBarInfo.AVisible);
    EXPECT_EQ(text->DrawBarInfo.ARect.Top, -48);
    EXPECT_GT(text->DrawedRect().Bottom, 0) << "the text bar reaches into the area and is drawn";
    EXPECT_EQ(task->DrawedRect(), unset) << "a task bar of a row above is not drawn";
}

// Both rows get a copy of their bar, but one copy alone is marked as active in the operation. The
// other must keep the rectangle it had before the paint.
TEST_F(ChartArea, OpCopiesNotTouchedByTheOperationAreNotDrawn)
{
    auto* moved = rows[0]->AddTaskBar(Day(1), Day(2));
    auto* still = rows[2]->AddTaskBar(Day(1), Day(2));
    rows[0]->CreateOpBars();
    rows[2]->CreateOpBars();
    ASSERT_EQ(rows[0]->OpBarCount(), 1);
    ASSERT_EQ(rows[2]->OpBarCount(), 1);
    TGanttBaseBar* movedCopy = rows[0]->OpBars()[0];
    TGanttBaseBar* stillCopy = rows[2]->OpBars()[0];
    movedCopy->SetOpActive(true);
    // The end moves first: starting at day 6 while the end was still at day 2 would turn the range
    // round for a moment.
    movedCopy->SetEndDate(Day(7));
    movedCopy->SetStartDate(Day(6));
    const TRect unset = stillCopy->DrawedRect();
    Paint();
    (void)moved;
    (void)still;
    EXPECT_EQ(movedCopy->DrawBarInfo.ARect.Left, 120);
    // The sampled square has 20 * 20 = 400 pixels on a white row, so fewer than 400 white ones
    // prove that something was drawn over it.
    EXPECT_GT(CountPixels(image, clWhite, TRect(120, 2, 140, 22)), 0);
    EXPECT_LT(CountPixels(image, clWhite, TRect(120, 2, 140, 22)), 20 * 20) << "the moved copy is drawn";
    EXPECT_EQ(stillCopy->DrawedRect(), unset);
}

} // namespace
} // namespace vantrel::test
