// The preview window's zoom commands: the preview zoom (steps, typed and menu percentages, the
// floor and the window's bitmap cap, the three modes), the print scaling (the three exclusive
// modes and their clamps), the printed time scale on a real chart (modes, buttons, the zoom in
// percent of the mode's base width, plus and minus, fitting the chart to a page edge), the texts
// of the zoom edits and the two drop-down menus.

#include "print/dlgganttprintpreview_poc2_zoom.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttresources.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/dialogs.h"
#include "platform/formatsettings.h"
#include "print/ganttpagelayout.h"
#include "print/ganttprintpreview.h"
#include "print/vantrelprintsource.h"

#include "common/testsupport.h"
#include "pagelayouttestsupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::test {
namespace {

// ---------------------------------------------------------------------------------------------
// Texts

struct TextRow {
    const char* name;
    double factor;
    // Text expected while the English settings are in force, with a point as decimal separator.
    const char16_t* english;
    // Text expected under the German settings of the test run, with a comma as decimal separator.
    const char16_t* german;
};

struct PreviewZoomTexts : ::testing::TestWithParam<TextRow> {};

// Rounding and padding are two separate steps: 114.49 becomes 114.5 at four significant digits and
// is then filled up to 114.50. Two decimals alone would have given 114.49.
TEST_P(PreviewZoomTexts, FourSignificantDigitsPaddedToTwoDecimals)
{
    const TextRow& row = GetParam();
    {
        // The scope ends with this block, so the German expectation after it already sees the
        // settings of the test run again.
        const TFormatSettingsScope english(TFormatSettings::English());
        EXPECT_EQ(PreviewZoomText(row.factor), QString::fromUtf16(row.english));
    }
    EXPECT_EQ(PreviewZoomText(row.factor), QString::fromUtf16(row.german)) << "the tests run with German settings";
}

// The rows separate the two rules. 1/1.07 gives 93.4579, cut to 93.46, where both rules agree.
// 10.35 gives 1035, whose four digits all stand before the point, so the decimals are pure
// padding.
INSTANTIATE_TEST_SUITE_P(
    Factors, PreviewZoomTexts,
    ::testing::Values(TextRow{"Hundred", 1.0, u"100.00 %", u"100,00 %"},
                      TextRow{"OneStepIn", 1.07, u"107.00 %", u"107,00 %"},
                      // 114.49 to four significant digits is 114.5
                      TextRow{"TwoStepsIn", 1.07 * 1.07, u"114.50 %", u"114,50 %"},
                      TextRow{"OneStepOut", 1 / 1.07, u"93.46 %", u"93,46 %"},
                      TextRow{"Floor", 0.1, u"10.00 %", u"10,00 %"},
                      // 12.3456 keeps four digits: 12.35
                      TextRow{"FourDigitsOnly", 0.123456, u"12.35 %", u"12,35 %"},
                      TextRow{"FourDigitsBeforeThePoint", 10.35, u"1035.00 %", u"1035,00 %"},
                      TextRow{"Cap", 20.0, u"2000.00 %", u"2000,00 %"}),
    NameOfRow());

struct PrintZoomTexts : ::testing::TestWithParam<TextRow> {};

// Unlike the preview text there is no padding: 0.875 shows as 87.5 and not as 87.50, and whole
// percentages show no decimals at all.
TEST_P(PrintZoomTexts, TwoDecimalsInTheShortestForm)
{
    const TextRow& row = GetParam();
    {
        const TFormatSettingsScope english(TFormatSettings::English());
        EXPECT_EQ(PrintZoomText(row.factor), QString::fromUtf16(row.english));
    }
    EXPECT_EQ(PrintZoomText(row.factor), QString::fromUtf16(row.german));
}

// 1.23456 is 123.456 percent and rounds up to 123.46, a third is 33.333 percent and rounds down to
// 33.33. 0.0025 and 5.0 are the two ends to which a typed print zoom is clamped further down.
INSTANTIATE_TEST_SUITE_P(
    Factors, PrintZoomTexts,
    ::testing::Values(TextRow{"Whole", 1.5, u"150 %", u"150 %"}, TextRow{"OneDecimal", 0.875, u"87.5 %", u"87,5 %"},
                      TextRow{"Smallest", 0.0025, u"0.25 %", u"0,25 %"}, TextRow{"Largest", 5.0, u"500 %", u"500 %"},
                      TextRow{"RoundedUp", 1.23456, u"123.46 %", u"123,46 %"},
                      TextRow{"RoundedDown", 1.0 / 3, u"33.33 %", u"33,33 %"}),
    NameOfRow());

TEST(GanttBaseCellWidths, WeekAndMonthHaveTheirOwnEveryOtherModeThirty)
{
    EXPECT_EQ(GanttBaseCellWidth(tmWeek), 45);
    EXPECT_EQ(GanttBaseCellWidth(tmMonth), 65);
    for (const TVantrelTimeMode mode : {tmHour, tmDay, tmQuarter, tmYear})
        EXPECT_EQ(GanttBaseCellWidth(mode), 30) << EnumName(mode);
}

// ---------------------------------------------------------------------------------------------
// A recorder of the calls into the window

struct WindowCalls {
    // Kept in the order of arrival. The tests compare the whole list, so a missing, doubled or
    // swapped call fails as well as a wrong one.
    std::vector<std::string> calls;

    void Attach(TPreviewZoomCommands& ACommands)
    {
        // Both handlers capture this recorder by its address, so it has to stay where it is for as
        // long as the commands may call them.
        ACommands.OnStop = [this] { calls.emplace_back("stop"); };
        ACommands.OnRefresh = [this](bool AKeepPages, bool AKeepPage) {
            // Each flag pair gets its own text: true/false gives "refresh(keep)", false/false
            // gives "refresh(new)", and a set second flag adds ",page" before the bracket.
            calls.push_back(std::string("refresh(") + (AKeepPages ? "keep" : "new") + (AKeepPage ? ",page" : "") + ")");
        };
    }
};

// A preview zoom changes only how the pages are shown, so the refresh may keep them. The stop has
// to come first.
const std::vector<std::string> kZoomChange{"stop", "refresh(keep)"};
// Print scaling and time scale change what lands on which page, so the refresh is asked for new
// pages.
const std::vector<std::string> kSettingsChange{"stop", "refresh(new)"};

struct ZoomCommands : ::testing::Test {
    // Declared before the commands, which hold a pointer to it: the options are built first and
    // destroyed last.
    TPrintPreviewOptions options;
    TPreviewZoomCommands commands{&options};
    WindowCalls window;

    // Runs before the test body, so a test can still replace single handlers, as the ones for
    // nested commands and for a throwing refresh do.
    void SetUp() override { window.Attach(commands); }
};

// ---------------------------------------------------------------------------------------------
// Preview zoom

TEST_F(ZoomCommands, ZoomInStepsBySevenPercentAndShowsOnePage)
{
    // Starting in another mode makes the switch to one page visible; had it started there, a
    // command that leaves the mode alone would pass too.
    options.SetPreviewZoomMode(pzmMultiplePages);
    commands.bnZoomInPreviewUI();
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1.07);
    EXPECT_EQ(options.PreviewZoomMode(), pzmOnePage);
    EXPECT_EQ(window.calls, kZoomChange);
    commands.bnZoomInPreviewUI();
    // The second step multiplies the stored factor, 1.07 x 1.07 = 1.1449. Rounding to 114,50
    // happens only in the text, so steps don't pile up rounding errors.
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1.1449);
    EXPECT_EQ(PreviewZoomText(options.PreviewZoom()), QStringLiteral("114,50 %"));
}

TEST_F(ZoomCommands, ZoomOutDividesBySevenPercent)
{
    options.SetPreviewZoomMode(pzmFitToPageWidth);
    commands.bnZoomOutPreviewUI();
    // Dividing gives about 0.9346, where subtracting seven percent would give 0.93. That way one
    // step out undoes one step in.
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1 / 1.07);
    EXPECT_EQ(options.PreviewZoomMode(), pzmOnePage);
    EXPECT_EQ(window.calls, kZoomChange);
}

TEST_F(ZoomCommands, ZoomingOutStopsAtTenPercent)
{
    // The floor is reached well within the loop: after 34 steps the factor is about 0.1002, and
    // the 35th would fall to about 0.094. The remaining steps must leave it at 0.1.
    for (int i = 0; i < 100; ++i)
        commands.bnZoomOutPreviewUI();
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 0.1);
}

TEST_F(ZoomCommands, ZoomingInStopsWhereTheWindowsBitmapCheckSays)
{
    commands.OnCheckMaxZoom = [](double AZoom) { return std::min(AZoom, 1.5); };
    // 1.07 to the sixth is about 1.5007, so the sixth step is the first one to be cut to 1.5. The
    // four after it ask for 1.605 each time and get 1.5 again.
    for (int i = 0; i < 10; ++i)
        commands.bnZoomInPreviewUI();
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1.5);
}

TEST_F(ZoomCommands, WithoutTheWindowsCheckTheZoomStillStopsAtTwentyfold)
{
    // 5000 percent asks for a factor of 50. No OnCheckMaxZoom is set here, so the limit of 20
    // comes from the commands themselves.
    commands.bnSetZoomPercentageChangeUI(QStringLiteral("5000"));
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 20.0);
}

TEST_F(ZoomCommands, TheBitmapCheckOutranksTheFloor)
{
    // A paper so large that even a tenth would not fit keeps the memory bound.
    commands.OnCheckMaxZoom = [](double) { return 0.05; };
    // Ten percent is exactly the floor, yet the stored factor is 0.05. The check must therefore
    // have the last word, with no raising to 0.1 after it.
    commands.bnSetZoomPercentageUI(10);
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 0.05);
}

struct PercentRow {
    const char* name;
    int percent;
    double factor;
};

// The fixture already is a googletest Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
struct MenuPercentages : ZoomCommands, ::testing::WithParamInterface<PercentRow> {};

TEST_P(MenuPercentages, SetOnePageAtTheFactor)
{
    options.SetPreviewZoomMode(pzmMultiplePages);
    commands.bnSetZoomPercentageUI(GetParam().percent);
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), GetParam().factor);
    EXPECT_EQ(options.PreviewZoomMode(), pzmOnePage);
    EXPECT_EQ(window.calls, kZoomChange);
}

// 5, 0 and -20 lie below the floor and all end at 0.1; they are neither rejected nor taken as they
// are.
INSTANTIATE_TEST_SUITE_P(Percentages, MenuPercentages,
                         ::testing::Values(PercentRow{"Ten", 10, 0.1}, PercentRow{"Hundred", 100, 1.0},
                                           PercentRow{"EightHundred", 800, 8.0}, PercentRow{"BelowTen", 5, 0.1},
                                           PercentRow{"Zero", 0, 0.1}, PercentRow{"Negative", -20, 0.1}),
                         NameOfRow());

struct TypedRow {
    const char* name;
    const char16_t* text;
    double factor;
};

struct TypedPreviewZoom : ZoomCommands, ::testing::WithParamInterface<TypedRow> {};

TEST_P(TypedPreviewZoom, IsReadLenientlyWithTheCurrentZoomAsDefault)
{
    // 1.25 is the value that the rows without digits must give back, which shows that the current
    // zoom and not 100 percent stands in for unreadable text.
    options.SetPreviewZoom(1.25);
    // Every row expects one page afterwards, so even a text without digits leaves the page width
    // mode.
    options.SetPreviewZoomMode(pzmFitToPageWidth);
    commands.bnSetZoomPercentageChangeUI(QString::fromUtf16(GetParam().text));
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), GetParam().factor);
    EXPECT_EQ(options.PreviewZoomMode(), pzmOnePage);
    EXPECT_EQ(window.calls, kZoomChange);
}

// Comma and point are both taken as decimal separator. "114,50 %" reads as 1.145 although the edit
// may show it for 1.1449, so confirming the shown text can shift the factor slightly. The minus
// sign is skipped and not applied: "-50" gives 0.5, where a negative number would have met the
// floor of 0.1.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedPreviewZoom,
    ::testing::Values(TypedRow{"Number", u"150", 1.5}, TypedRow{"WithPercentSign", u"150 %", 1.5},
                      TypedRow{"AsTheEditShowsIt", u"114,50 %", 1.145}, TypedRow{"PointFraction", u"12.5%", 0.125},
                      TypedRow{"Empty", u"", 1.25}, TypedRow{"NoDigits", u"abc %", 1.25},
                      TypedRow{"ZeroMeetsTheFloor", u"0", 0.1}, TypedRow{"MinusSignIsSkipped", u"-50", 0.5}),
    NameOfRow());

struct ModeRow {
    const char* name;
    // Pointer to the command, so one test body serves all three mode commands.
    void (TPreviewZoomCommands::*command)();
    TPreviewZoomMode mode;
};

struct PreviewZoomModes : ZoomCommands, ::testing::WithParamInterface<ModeRow> {};

TEST_P(PreviewZoomModes, SetTheModeAndKeepTheFactor)
{
    options.SetPreviewZoom(2.5);
    // Begins in a mode other than the expected one, otherwise a command without effect would pass.
    options.SetPreviewZoomMode(GetParam().mode == pzmOnePage ? pzmMultiplePages : pzmOnePage);
    (commands.*GetParam().command)();
    EXPECT_EQ(options.PreviewZoomMode(), GetParam().mode);
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 2.5);
    EXPECT_EQ(window.calls, kZoomChange);
}

INSTANTIATE_TEST_SUITE_P(Commands, PreviewZoomModes,
                         ::testing::Values(ModeRow{"SinglePage", &TPreviewZoomCommands::bnZoomModeSinglePageUI, pzmOnePage},
                                           ModeRow{"PageWidth", &TPreviewZoomCommands::bnZoomModePageWidthUI, pzmFitToPageWidth},
                                           ModeRow{"AllPages", &TPreviewZoomCommands::bnZoomModeAllPagesUI, pzmMultiplePages}),
                         NameOfRow());

TEST_F(ZoomCommands, ACommandArrivingWhileAnotherRunsIsDropped)
{
    // The window's stop may process pending events, among them another zoom click.
    int stops = 0;
    // Replaces the recorder's stop handler. Only the first stop sends the nested command; without
    // that condition a command that did run nested would stop again and recurse without end.
    commands.OnStop = [&] {
        if (++stops == 1)
            commands.bnZoomInPreviewUI();
    };
    commands.bnZoomInPreviewUI();
    // Had the nested command run too, the factor would be 1.1449 here. It is not queued for later
    // either, as the next expectation sees just one more step.
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1.07);
    commands.bnZoomInPreviewUI();
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), 1.1449) << "the next command runs again";
}

TEST_F(ZoomCommands, WhatTheRefreshRaisesIsShownAndGoesNoFurther)
{
    // Answers the message box with OK in place of a user and keeps a record of what was asked.
    TScriptedMessages messages({mrOk});
    commands.OnRefresh = [](bool, bool) { throw std::runtime_error("no memory for the page"); };
    EXPECT_NO_THROW(commands.bnZoomInPreviewUI());
    // An assertion and not an expectation, because the lines after it read the first entry.
    ASSERT_EQ(messages.Requests().size(), 1u);
    EXPECT_EQ(messages.Requests()[0].Text, QStringLiteral("no memory for the page"));
    EXPECT_EQ(messages.Requests()[0].DlgType, mtError);
}

TEST(ZoomCommandsUnlinked, WithoutSettingsOrWindowCallsNothingBreaks)
{
    // No settings, no handlers, no chart and no layout: each call below has to get past at least
    // one of these gaps without a crash.
    TPreviewZoomCommands commands(nullptr);
    commands.bnZoomInPreviewUI();
    commands.bnSetZoomPercentageChangeUI(QStringLiteral("50"));
    commands.bnZoomModeAllPagesUI();
    commands.bnSetPrintFitToPage();
    commands.bnSetPrintZoomFaktor(QStringLiteral("50"));
    commands.bnSetPrintToNPageWidths(2);
    commands.bnSetPrintToNPageHeights(2);
    commands.bnGanttSetTimeScale(tmWeek);
    commands.bnGanttInceaseZoom(QStringLiteral("100"));
    commands.bnGanttApplyAutoGanttCellWidth();
    // Without a chart the zoom reads as 100, the same value that text without digits counts as.
    EXPECT_EQ(commands.Gantt_GetZoom(), 100);
}

// ---------------------------------------------------------------------------------------------
// Print scaling

void SetEveryScalingFlag(TPrintPreviewOptions& AOptions)
{
    // Asks for all three modes together, so that a command which selects its own mode but forgets
    // to clear another one is caught.
    AOptions.SetFitToPage(true);
    AOptions.SetScaleToPagesWidth(true);
    AOptions.SetScaleToPagesHeight(true);
}

TEST_F(ZoomCommands, FitToPageClearsThePageCountModes)
{
    SetEveryScalingFlag(options);
    commands.bnSetPrintFitToPage();
    EXPECT_TRUE(options.FitToPage());
    EXPECT_FALSE(options.ScaleToPagesWidth());
    EXPECT_FALSE(options.ScaleToPagesHeight());
    EXPECT_EQ(window.calls, kSettingsChange);
}

struct PrintZoomRow {
    const char* name;
    const char16_t* text;
    double zoom;
};

struct TypedPrintZoom : ZoomCommands, ::testing::WithParamInterface<PrintZoomRow> {};

TEST_P(TypedPrintZoom, SelectsTheFreePercentageWithinItsRange)
{
    SetEveryScalingFlag(options);
    // 0.7 differs from every expected value. The rows without digits give 1.0, so here unreadable
    // text means 100 percent, unlike the preview zoom, which falls back to its current value.
    options.SetZoom(0.7);
    commands.bnSetPrintZoomFaktor(QString::fromUtf16(GetParam().text));
    EXPECT_DOUBLE_EQ(options.Zoom(), GetParam().zoom);
    EXPECT_FALSE(options.FitToPage());
    EXPECT_FALSE(options.ScaleToPagesWidth());
    EXPECT_FALSE(options.ScaleToPagesHeight());
    EXPECT_EQ(window.calls, kSettingsChange);
}

// The range runs from 0.25 to 500 percent: "0" is raised to 0.0025 and "1000" is cut to 5.0.
// "0.25" is the lower end itself and must come through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedPrintZoom,
    ::testing::Values(PrintZoomRow{"Number", u"150", 1.5}, PrintZoomRow{"WithPercentSign", u"150 %", 1.5},
                      PrintZoomRow{"AsTheEditShowsIt", u"87,5 %", 0.875}, PrintZoomRow{"ZeroGivesTheSmallest", u"0", 0.0025},
                      PrintZoomRow{"ThousandGivesTheLargest", u"1000", 5.0},
                      PrintZoomRow{"SmallestItself", u"0.25", 0.0025}, PrintZoomRow{"Empty", u"", 1.0},
                      PrintZoomRow{"NoDigits", u"viel", 1.0}),
    NameOfRow());

TEST_F(ZoomCommands, TypedPrintZoomReadsBackAsTheEditShowsIt)
{
    commands.bnSetPrintZoomFaktor(QStringLiteral("150 %"));
    EXPECT_EQ(PrintZoomText(options.Zoom()), QStringLiteral("150 %"));
    // Feeds the shown text back in: 1.5 shows as "150 %", and reading that gives 1.5 again, so
    // leaving the edit without a change does not move the zoom.
    commands.bnSetPrintZoomFaktor(PrintZoomText(options.Zoom()));
    EXPECT_DOUBLE_EQ(options.Zoom(), 1.5);
}

struct PageCountRow {
    const char* name;
    // The count as passed to the command; the stored one is raised to at least one page.
    int typed;
    int stored;
};

struct PageCounts : ZoomCommands, ::testing::WithParamInterface<PageCountRow> {};

TEST_P(PageCounts, WidthsSelectTheirModeWithAtLeastOnePage)
{
    // The two other modes start set, so their being off afterwards is the command's doing.
    SetEveryScalingFlag(options);
    commands.bnSetPrintToNPageWidths(GetParam().typed);
    EXPECT_EQ(options.ScaleToPageWidthCount(), GetParam().stored);
    EXPECT_TRUE(options.ScaleToPagesWidth());
    EXPECT_FALSE(options.ScaleToPagesHeight());
    EXPECT_FALSE(options.FitToPage());
    EXPECT_EQ(window.calls, kSettingsChange);
}

TEST_P(PageCounts, HeightsSelectTheirModeWithAtLeastOnePage)
{
    SetEveryScalingFlag(options);
    commands.bnSetPrintToNPageHeights(GetParam().typed);
    EXPECT_EQ(options.ScaleToPageHeightCount(), GetParam().stored);
    EXPECT_TRUE(options.ScaleToPagesHeight());
    EXPECT_FALSE(options.ScaleToPagesWidth());
    EXPECT_FALSE(options.FitToPage());
    EXPECT_EQ(window.calls, kSettingsChange);
}

// 0 and -4 both store 1, and the mode is selected all the same.
INSTANTIATE_TEST_SUITE_P(Counts, PageCounts,
                         ::testing::Values(PageCountRow{"Three", 3, 3}, PageCountRow{"One", 1, 1},
                                           PageCountRow{"ZeroStoresOne", 0, 1}, PageCountRow{"NegativeStoresOne", -4, 1}),
                         NameOfRow());

// ---------------------------------------------------------------------------------------------
// Printed time scale on a real chart

struct TimeScale : ZoomCommands {
    // Declared after the commands and so destroyed before them, while they still point to it. The
    // commands have to cope with a chart that goes first.
    TVantrel control;

    void SetUp() override
    {
        // This override hides the base version, so the recorder would stay unattached without the
        // call.
        ZoomCommands::SetUp();
        commands.SetVantrel(&control);
    }
    TVantrelView& View() { return *control.VantrelView(); }
    void SetScale(TVantrelTimeMode AMode, int ACellWidth)
    {
        View().SetTimeMode(AMode);
        View().SetGanttCellWidth(ACellWidth);
    }
    std::vector<int> DownButtons() const
    {
        std::vector<int> down;
        // The tags of the four buttons. Hours and quarters have none, which is why those modes
        // leave the result empty.
        for (const int tag : {1, 2, 3, 5})
            if (commands.TimeScaleButtonDown(tag))
                down.push_back(tag);
        return down;
    }
};

struct TimeScaleTagRow {
    const char* name;
    int tag;
    TVantrelTimeMode mode;
};

struct TimeScaleButtons : TimeScale, ::testing::WithParamInterface<TimeScaleTagRow> {};

TEST_P(TimeScaleButtons, SetTheModeAndLeaveExactlyTheirButtonDown)
{
    // Picks a start mode that differs from the wanted one: months before the day button, days
    // before the other three.
    View().SetTimeMode(GetParam().tag == 1 ? tmMonth : tmDay);
    commands.bnGanttSetTimeScale(GetParam().tag);
    EXPECT_EQ(View().TimeMode(), GetParam().mode);
    // Comparing the whole list checks both that the button is down and that the other three are
    // up.
    EXPECT_EQ(DownButtons(), std::vector<int>{GetParam().tag});
    EXPECT_EQ(window.calls, kSettingsChange);
}

INSTANTIATE_TEST_SUITE_P(Tags, TimeScaleButtons,
                         ::testing::Values(TimeScaleTagRow{"Days", 1, tmDay}, TimeScaleTagRow{"Weeks", 2, tmWeek},
                                           TimeScaleTagRow{"Months", 3, tmMonth}, TimeScaleTagRow{"Years", 5, tmYear}),
                         NameOfRow());

TEST_F(TimeScale, HoursOrQuartersSetElsewhereLeaveEveryButtonUp)
{
    // Puts the week button down first. The modes are then set directly on the view, so the buttons
    // must follow the view's mode and not the last command.
    commands.bnGanttSetTimeScale(2);
    for (const TVantrelTimeMode mode : {tmHour, tmQuarter}) {
        View().SetTimeMode(mode);
        EXPECT_TRUE(DownButtons().empty()) << EnumName(mode);
    }
}

TEST_F(TimeScale, ATagThatIsNoTimeModeIsNoCommand)
{
    View().SetTimeMode(tmWeek);
    // One below and one above the valid tags, and one far outside. None may stop or refresh the
    // window, which the empty call list shows after the loop.
    for (const int tag : {-1, 6, 99}) {
        commands.bnGanttSetTimeScale(tag);
        EXPECT_EQ(View().TimeMode(), tmWeek) << tag;
    }
    EXPECT_TRUE(window.calls.empty());
}

TEST(TimeScaleUnlinked, WithoutAChartTheZoomReadsHundredAndNoButtonIsDown)
{
    TPrintPreviewOptions options;
    TPreviewZoomCommands commands(&options);
    EXPECT_EQ(commands.Gantt_GetZoom(), 100);
    // Without a chart the value has nowhere to go, so the next read still gives 100 and not 200.
    commands.Gantt_SetZoom(200);
    EXPECT_EQ(commands.Gantt_GetZoom(), 100);
    for (const int tag : {1, 2, 3, 5})
        EXPECT_FALSE(commands.TimeScaleButtonDown(tag)) << tag;
}

TEST_F(TimeScale, AChartThatIsGoneCountsAsNone)
{
    // Takes the place of the fixture's own chart and is destroyed while the commands are still
    // linked to it.
    auto chart = std::make_unique<TVantrel>();
    commands.SetVantrel(chart.get());
    chart.reset();
    EXPECT_EQ(commands.Gantt_GetZoom(), 100);
    // Would reach into the destroyed chart if the commands had kept a bare pointer without
    // noticing its end.
    commands.bnGanttInceaseZoom(QStringLiteral("100 %"));
    EXPECT_FALSE(commands.TimeScaleButtonDown(1));
}

struct ZoomReadRow {
    const char* name;
    TVantrelTimeMode mode;
    // In pixels; the zoom is this width divided by the base width of the mode.
    int cellWidth;
    int percent;
};

struct TimeScaleZoomReads : TimeScale, ::testing::WithParamInterface<ZoomReadRow> {};

TEST_P(TimeScaleZoomReads, InPercentOfTheModesBaseWidth)
{
    SetScale(GetParam().mode, GetParam().cellWidth);
    EXPECT_EQ(commands.Gantt_GetZoom(), GetParam().percent);
}

// Reading clamps as well: 2 pixels of 30 would be about 7 percent and read as 30, and 900 of 30
// would be 3000 percent and read as 800. A month cell of 130 pixels against its base of 65 reads
// 200.
INSTANTIATE_TEST_SUITE_P(
    Widths, TimeScaleZoomReads,
    ::testing::Values(ZoomReadRow{"WeekBase", tmWeek, 45, 100}, ZoomReadRow{"MonthBase", tmMonth, 65, 100},
                      ZoomReadRow{"DayBase", tmDay, 30, 100}, ZoomReadRow{"HourBase", tmHour, 30, 100},
                      ZoomReadRow{"QuarterBase", tmQuarter, 30, 100}, ZoomReadRow{"YearBase", tmYear, 30, 100},
                      // 5000 / 45 = 111.1
                      ZoomReadRow{"WeekRounded", tmWeek, 50, 111}, ZoomReadRow{"MonthDouble", tmMonth, 130, 200},
                      ZoomReadRow{"NarrowReadsThirty", tmDay, 2, 30}, ZoomReadRow{"WideReadsEightHundred", tmDay, 900, 800}),
    NameOfRow());

struct ZoomStepRow {
    const char* name;
    TVantrelTimeMode mode;
    int cellWidth;
    // What the zoom edit shows when the button is pressed. The step starts from this number, which
    // need not match the cell width.
    const char16_t* editText;
    bool plus;
    int newCellWidth;
};

struct TimeScaleZoomSteps : TimeScale, ::testing::WithParamInterface<ZoomStepRow> {};

TEST_P(TimeScaleZoomSteps, StepTenPercentFromTheEditsText)
{
    const ZoomStepRow& row = GetParam();
    // Some rows pair a width and a text that disagree, to show which of the two the step starts
    // from.
    SetScale(row.mode, row.cellWidth);
    const QString text = QString::fromUtf16(row.editText);
    if (row.plus)
        commands.bnGanttInceaseZoom(text);
    else
        commands.bnGanttDecreaseZoom(text);
    EXPECT_EQ(View().GanttCellWidth(), row.newCellWidth);
    EXPECT_EQ(View().TimeMode(), row.mode);
    // Holds for the rows at the ends of the range too: a step that leaves the width as it was
    // still stops and refreshes.
    EXPECT_EQ(window.calls, kSettingsChange);
}

// The text is rounded to a whole percent, moved by ten, clamped to 30 to 800 and then applied to
// the base width. "200 %" plus gives 210 percent of 30, which is 63. "120,5 %" rounds to 120 and
// goes to 130, which is 39. Clamping comes after the step: "5000" minus ten is 4990, cut to 800,
// so 240 pixels; clamping first would give 790 percent and 237.
INSTANTIATE_TEST_SUITE_P(
    Steps, TimeScaleZoomSteps,
    ::testing::Values(
        // round(1.1 x 45) = round(49.5): the half goes to the even 50
        ZoomStepRow{"WeekPlus", tmWeek, 45, u"100 %", true, 50},
        // round(0.9 x 45) = round(40.5): the half goes to the even 40
        ZoomStepRow{"WeekMinus", tmWeek, 45, u"100 %", false, 40},
        ZoomStepRow{"DayPlus", tmDay, 30, u"100 %", true, 33},
        // 110 % and 90 % of 65 are 71.5 and 58.5
        ZoomStepRow{"MonthPlusHalfUp", tmMonth, 65, u"100 %", true, 72},
        ZoomStepRow{"MonthMinusHalfDown", tmMonth, 65, u"100 %", false, 58},
        // minus at 30 % stays at 30 % (9 pixels of 30)
        ZoomStepRow{"MinusAtThirtyStays", tmDay, 9, u"30 %", false, 9},
        ZoomStepRow{"PlusAtEightHundredStays", tmDay, 240, u"800 %", true, 240},
        // the edit's text counts, not the cell width
        ZoomStepRow{"FromTheText", tmDay, 30, u"200 %", true, 63},
        ZoomStepRow{"NoDigitsCountAsHundred", tmDay, 99, u"abc", false, 27},
        ZoomStepRow{"FractionRoundedFirst", tmDay, 30, u"120,5 %", true, 39},
        // minus from far above the range lands on its top, not ten below it
        ZoomStepRow{"MinusFromFarAbove", tmDay, 30, u"5000", false, 240},
        ZoomStepRow{"PlusFromFarBelow", tmDay, 30, u"3", true, 9},
        ZoomStepRow{"HugeText", tmDay, 30, u"99999999999999999999999", false, 240}),
    NameOfRow());

struct ZoomTypedRow {
    const char* name;
    const char16_t* text;
    int newCellWidth;
};

struct TimeScaleZoomTyped : TimeScale, ::testing::WithParamInterface<ZoomTypedRow> {};

TEST_P(TimeScaleZoomTyped, IsReadRoundedAndClamped)
{
    // With a base of 30 pixels one percent is 0.3 pixels, so the expected widths below are the
    // clamped percentage times 0.3.
    SetScale(tmDay, 30);
    commands.bnGanttSetZoomPercentageChangeUI(QString::fromUtf16(GetParam().text));
    EXPECT_EQ(View().GanttCellWidth(), GetParam().newCellWidth);
    EXPECT_EQ(window.calls, kSettingsChange);
}

// "10" is raised to 30 percent, 9 pixels, and "2000" is cut to 800 percent, 240 pixels. A lone
// percent sign has no digits and counts as 100.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeScaleZoomTyped,
    ::testing::Values(ZoomTypedRow{"Number", u"200", 60}, ZoomTypedRow{"WithPercentSign", u"250 %", 75},
                      ZoomTypedRow{"BelowRange", u"10", 9}, ZoomTypedRow{"AboveRange", u"2000", 240},
                      ZoomTypedRow{"NoDigits", u"%", 30},
                      // 150.5 rounds to the even 150, 151.5 to 152 (45.6 pixels: 46)
                      ZoomTypedRow{"HalfToEvenDown", u"150,5", 45}, ZoomTypedRow{"HalfToEvenUp", u"151.5", 46}),
    NameOfRow());

TEST_F(TimeScale, TheMenusIntegerFormIsClampedByTheSetter)
{
    SetScale(tmWeek, 45);
    // The overload for whole numbers, which the menu items use in place of text.
    commands.bnGanttSetZoomPercentageChangeUI(250);
    EXPECT_EQ(View().GanttCellWidth(), 112) << "2.5 x 45 = 112.5, the half to the even 112";
    // The read goes back from whole pixels, 112 / 45 = 248.9, so the zoom just set as 250 does not
    // read back exactly.
    EXPECT_EQ(commands.Gantt_GetZoom(), 249);
    commands.bnGanttSetZoomPercentageChangeUI(5);
    // 5 percent is first raised to 30, and the half of 13.5 goes to the even 14.
    EXPECT_EQ(View().GanttCellWidth(), 14) << "30 % of 45 is 13.5";
    commands.bnGanttSetZoomPercentageChangeUI(5000);
    // 5000 is cut to 800 percent, and 8 x 45 is 360.
    EXPECT_EQ(View().GanttCellWidth(), 360);
    // Two calls, stop and refresh, for each of the three commands.
    EXPECT_EQ(window.calls.size(), 6u);
}

TEST_F(TimeScale, SwitchingTheModeKeepsTheCellWidth)
{
    SetScale(tmWeek, 45);
    // Switches from weeks to days. The 45 pixels stay, but the base falls from 45 to 30, so the
    // same cells now read as 150 percent.
    commands.bnGanttSetTimeScale(1);
    EXPECT_EQ(View().GanttCellWidth(), 45);
    EXPECT_EQ(commands.Gantt_GetZoom(), 150);
}

// ---------------------------------------------------------------------------------------------
// "Anpassen": the time scale fitted so that the chart ends on a page edge

struct FitTimeScale : TimeScale {
    // Built on the chart from the base fixture; the layout draws its content from here.
    TVantrelPrintSource source{&control};
    TGanttPageLayout layout;
    TDeviceCaps printer = D10A4();
    // Kept so that a test can widen the table part, which the fit cannot shrink.
    TGanttColumn* column = nullptr;

    void SetUp() override
    {
        TimeScale::SetUp();
        control.resize(800, 400);
        TGanttDataController* dc = control.DataController();
        control.BeginUpdate();
        column = dc->AddColumn();
        column->SetCaption(QStringLiteral("Name"));
        column->SetWidth(120);
        // Each bar lasts three days and starts three days after the one before. The last runs from
        // 4 to 7 April and so lies within the fixed range set below.
        for (int i = 0; i < 12; ++i) {
            TGanttRow* row = dc->AddRow();
            dc->AddTaskBar(EncodeDate(2026, 3, 2) + i * 3, EncodeDate(2026, 3, 5) + i * 3, row);
        }
        control.EndUpdate();
        SetScale(tmDay, 30);
        // A fixed range makes the number of time units known: 2 March to 10 April, both days
        // counted, is 30 + 10 = 40 days.
        options.SetGanttRangeAuto(false);
        options.SetGanttRangeStart(EncodeDate(2026, 3, 2));
        options.SetGanttRangeEnd(EncodeDate(2026, 4, 10));
        options.SetFitToPage(false);
        options.SetZoom(1);
        layout.SetSource(&source);
        layout.SetPrintPreviewOptions(&options);
        // Reads the member on each call, so the layout sees the printer data as they are at that
        // moment.
        layout.SetPrinterCaps([this] { return printer; });
        commands.SetLayout(&layout);
        // The window lays the screen pages out again on a refresh.
        commands.OnRefresh = [this](bool AKeepPages, bool AKeepPage) {
            // Recorded without the flags, so the tests on this fixture expect a plain "refresh".
            window.calls.emplace_back("refresh");
            LayOut(AKeepPages, AKeepPage);
        };
        // The fit works from the values of the last preview layout, so one has to exist before the
        // test body starts.
        LayOut(false, false);
    }
    void LayOut(bool AKeepPages = false, bool AKeepPage = false)
    {
        // The assertion needs a function without a return value, and when it fails it leaves only
        // this function; the calling test goes on.
        ASSERT_EQ(layout.PreparePreview(ScreenDeviceCaps(), false, layout.PrepValues_Preview, AKeepPages, AKeepPage), rsOK);
    }
    const TPrepareValues& Values() const { return layout.PrepValues_Preview; }
    int Units() const
    {
        // Filled by the layout, so the units are counted over the same range that is printed,
        // automatic or fixed.
        TDateTime start = 0;
        TDateTime ende = 0;
        layout.GetGraphPrintStartEnd(start, ende);
        return control.VantrelView()->PP_CountColumnUnits(start, ende);
    }
    /// The chart's width in pages across (with the print scale of fit to page when it is set).
    double PagesAcross() const
    {
        // With fit to page the chart is printed smaller by zoomPrint, so its unscaled width would
        // give too many pages.
        const double w = Values().GanttSize.X * (options.FitToPage() ? Values().zoomPrint : 1.0);
        return w / Values().GraphPrintAreaSize.X;
    }
};

TEST_F(FitTimeScale, WidensTheCellsUntilTheChartFillsItsLastPage)
{
    const double before = PagesAcross();
    // A chart that already ends on a page edge is left alone, so without a partly empty last page
    // the test would prove nothing.
    ASSERT_GT(before - std::floor(before), 0.05) << "the last page across is partly empty";
    const int units = Units();
    ASSERT_EQ(units, 40);
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"stop", "refresh"}));
    // The handler has laid the pages out again by now, so the width and the page count read below
    // belong together.
    const int width = View().GanttCellWidth();
    EXPECT_GT(width, 30);
    const double after = PagesAcross();
    // The cells are cut to whole pixels, so less than one pixel per unit stays empty.
    EXPECT_LE(after, std::ceil(before));
    // With 40 units the loss through whole pixels is below 40 pixels in total, so the chart must
    // end less than that before the edge of its last page.
    EXPECT_GT(after * Values().GraphPrintAreaSize.X, std::ceil(before) * Values().GraphPrintAreaSize.X - units);
}

TEST_F(FitTimeScale, NarrowsTheCellsWhenFitToPageMeetsAChartWiderThanThePage)
{
    // With 40 more rows the chart is a little wider than the page's shape (about 1.07 against
    // 0.84): narrowing it keeps the cells well above the smallest width.
    options.SetFitToPage(true);
    for (int i = 0; i < 40; ++i)
        control.DataController()->AddRow();
    // Brings the new rows into the layout values, from which the shapes below are computed.
    LayOut();
    const double pageAspect = double(Values().PrintablePageSizePX.X) / Values().PrintablePageSizePX.Y;
    const double chartAspect = double(Values().GanttSize.X) / Values().GanttSize.Y;
    // Both are width divided by height, so a larger value for the chart means that its width
    // decides the fit scale and has to shrink.
    ASSERT_LT(pageAspect, chartAspect);
    // On an exact page edge the command would leave the cells alone, whatever the shapes are.
    ASSERT_NE(PagesAcross() - std::floor(PagesAcross()), 0.0);
    const int units = Units();
    // The target is the chart width times pageAspect / chartAspect, which gives the chart the
    // page's shape. At about 0.84 against 1.07 that is some 79 percent of the width. The whole
    // surplus is taken from the time cells, since the table columns keep their width, and is
    // spread over all units. The cast cuts off the fraction.
    const int expected =
        int((30.0 * units - (Values().GanttSize.X - Values().GanttSize.X * pageAspect / chartAspect)) / units);
    // Four pixels is the lower limit for a cell. Below it the result would come from the limit and
    // not from this formula.
    ASSERT_GE(expected, 4);
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), expected);
    EXPECT_LT(View().GanttCellWidth(), 30);
}

TEST_F(FitTimeScale, NeverMakesACellNarrowerThanFourPixels)
{
    // A wide table beside a short chart: narrowing it to the page's shape would take more than
    // the time cells have.
    column->SetWidth(3000);
    // Narrow cells give the time part little width to lose: 6 pixels for each unit beside a table
    // of 3000.
    SetScale(tmDay, 6);
    options.SetFitToPage(true);
    LayOut();
    const double pageAspect = double(Values().PrintablePageSizePX.X) / Values().PrintablePageSizePX.Y;
    const double chartAspect = double(Values().GanttSize.X) / Values().GanttSize.Y;
    const int units = Units();
    // Makes sure the formula itself falls below 4, so the 4 expected at the end can only come from
    // the limit.
    ASSERT_LT((6.0 * units - (Values().GanttSize.X - Values().GanttSize.X * pageAspect / chartAspect)) / units, 4);
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), 4);
}

TEST_F(FitTimeScale, AChartEndingOnAPageEdgeStaysAsItIs)
{
    // The last layout says the chart fills exactly two pages across.
    layout.PrepValues_Preview.GanttSize.X = 2 * Values().GraphPrintAreaSize.X;
    // Two whole pages leave no remainder to fill, so the command has to find no reason to change
    // the width.
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), 30);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"stop", "refresh"})) << "the stopped pages render again";
}

TEST_F(FitTimeScale, AChartEndingOnAPageEdgeAtTheFitScaleStaysAsItIs)
{
    options.SetFitToPage(true);
    LayOut();
    // Half of six page widths is three whole pages, so at the fit scale the chart ends on an edge.
    layout.PrepValues_Preview.zoomPrint = 0.5;
    layout.PrepValues_Preview.GanttSize.X = 6 * Values().GraphPrintAreaSize.X;
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), 30);
}

TEST_F(FitTimeScale, ARangeWithoutTimeUnitsLeavesTheCellsAlone)
{
    // The automatic range with both margins -5 days around one 10-day bar starts and ends on
    // the same day.
    options.SetGanttRangeAuto(true);
    // The bar runs from 2 to 12 March. Five days off the left and five off the right move both
    // ends to 7 March.
    options.SetGanttRangeAutoDaysLeft(-5);
    options.SetGanttRangeAutoDaysRight(-5);
    control.DataController()->Clear();
    TGanttRow* row = control.DataController()->AddRow();
    control.DataController()->AddTaskBar(EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 12), row);
    // The fit spreads the width over the units, so a count of zero has to be caught before the
    // division.
    ASSERT_EQ(Units(), 0);
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), 30);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"stop", "refresh"}));
}

TEST_F(FitTimeScale, BeforeAnyLayoutThereIsNothingToGoBy)
{
    // Puts a freshly constructed set of values in place of the ones from the fixture's layout.
    layout.PrepValues_Preview = TPrepareValues();
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), 30);
}

TEST_F(FitTimeScale, WithoutALayoutNothingChanges)
{
    // The commands are unlinked while the layout and its values still exist, so nothing may be
    // read from them any more.
    commands.SetLayout(nullptr);
    commands.bnGanttApplyAutoGanttCellWidth();
    EXPECT_EQ(View().GanttCellWidth(), 30);
}

// ---------------------------------------------------------------------------------------------
// The two drop-down menus

struct MenuItem {
    QString caption;
    // The percentage of a percent item; mode items and separators have 0.
    int tag = 0;
    bool separator = false;
    // The object name, empty for percent items. The fit and mode items are looked up by it.
    QString name;

    // Compares all four fields, so a list of items can be checked with one expectation.
    bool operator==(const MenuItem&) const = default;
    // Found by googletest through its argument type; a failed comparison then prints captions,
    // tags and names in place of raw bytes.
    friend void PrintTo(const MenuItem& AItem, std::ostream* os)
    {
        *os << (AItem.separator ? std::string("---") : AItem.caption.toStdString() + " #" + std::to_string(AItem.tag)
                                                             + " " + AItem.name.toStdString());
    }
};

std::vector<MenuItem> ItemsOf(const QMenu& AMenu)
{
    std::vector<MenuItem> items;
    for (const QAction* action : AMenu.actions()) {
        // Separators get blank fields whatever the action holds, so they equal the blank separator
        // items in the expected lists.
        if (action->isSeparator())
            items.push_back(MenuItem{{}, 0, true, {}});
        else
            items.push_back(MenuItem{action->text(), action->data().toInt(), false, action->objectName()});
    }
    return items;
}

// Expected form of a percent item: for 25 the caption "25 %", the tag 25 and no object name.
MenuItem Percent(int APercent)
{
    return MenuItem{QString::number(APercent) + QStringLiteral(" %"), APercent, false, {}};
}

// Gives the first action with exactly this caption, or null if there is none, so callers that
// trigger it depend on the caption being there.
QAction* ItemCaptioned(const QMenu& AMenu, const QString& ACaption)
{
    for (QAction* action : AMenu.actions())
        if (action->text() == ACaption)
            return action;
    return nullptr;
}

struct ZoomMenus : TimeScale {
    // Owns the menus created on it. As the last member it is destroyed first, so the menus are
    // gone before the commands that their items call.
    QWidget parent;
};

TEST_F(ZoomMenus, ThePreviewZoomMenuListsItsPercentagesAndTheTwoModes)
{
    QMenu* menu = commands.CreateZoomDropDownMenu(&parent);
    EXPECT_EQ(menu->parent(), &parent);
    std::vector<MenuItem> expected;
    for (const int percent : {10, 25, 50, 75, 100, 125, 150, 175, 200, 400, 600, 800})
        expected.push_back(Percent(percent));
    expected.push_back(MenuItem{{}, 0, true, {}});
    // The mode items carry no percentage, and an action without data reads as 0.
    expected.push_back(MenuItem{QStringLiteral("Auf Seitenbreite anpassen"), 0, false, QStringLiteral("AufSeitenbreiteanpassen1")});
    expected.push_back(MenuItem{QStringLiteral("Alle Seiten"), 0, false, QStringLiteral("AlleSeiten1")});
    EXPECT_EQ(ItemsOf(*menu), expected);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("AlleSeiten1"))->toolTip(), QStringLiteral("Alle Seiten"));
}

TEST_F(ZoomMenus, TheTimeScaleMenuListsItsPercentagesAndTheFit)
{
    QMenu* menu = commands.CreateGanttZoomDropDown(&parent);
    std::vector<MenuItem> expected;
    // A list of its own, not the one of the preview zoom: it starts at 50, since the time scale
    // goes no lower than 30 percent, and ends at that range's top of 800.
    for (const int percent : {50, 90, 100, 125, 150, 200, 250, 400, 800})
        expected.push_back(Percent(percent));
    expected.push_back(MenuItem{{}, 0, true, {}});
    expected.push_back(MenuItem{QStringLiteral("Auf Seitenbreite anpassen"), 0, false, QStringLiteral("AufSeitenbreiteanpassen2")});
    EXPECT_EQ(ItemsOf(*menu), expected);
}

TEST_F(ZoomMenus, TheModeCaptionsFollowTheTextTable)
{
    // The text table is shared by the whole program, so it has to be English before the menus are
    // built and German again for the tests that follow.
    CreateDefaultRessources_ENG();
    QMenu* zoom = commands.CreateZoomDropDownMenu(&parent);
    QMenu* gantt = commands.CreateGanttZoomDropDown(&parent);
    // Restored before the checks. The menus must keep the English captions they got when they were
    // created.
    CreateDefaultRessources_GER();
    EXPECT_NE(ItemCaptioned(*zoom, QStringLiteral("Zoom to page width")), nullptr);
    EXPECT_NE(ItemCaptioned(*zoom, QStringLiteral("All pages")), nullptr);
    EXPECT_NE(ItemCaptioned(*gantt, QStringLiteral("Zoom to page width")), nullptr);
}

struct ZoomMenuClickRow {
    const char* name;
    const char16_t* caption;
    TPreviewZoomMode mode;
    // For the two mode items this is the start value of 1.25, as they change only the mode.
    double zoom;
};

struct PreviewZoomMenuClicks : ZoomMenus, ::testing::WithParamInterface<ZoomMenuClickRow> {};

TEST_P(PreviewZoomMenuClicks, RunTheirCommand)
{
    options.SetPreviewZoom(1.25);
    // Starts in a mode that the item has to leave.
    options.SetPreviewZoomMode(GetParam().mode == pzmMultiplePages ? pzmOnePage : pzmMultiplePages);
    QMenu* menu = commands.CreateZoomDropDownMenu(&parent);
    QAction* item = ItemCaptioned(*menu, QString::fromUtf16(GetParam().caption));
    ASSERT_NE(item, nullptr);
    // Runs the connected command before it returns, so the results can be checked right away.
    item->trigger();
    EXPECT_EQ(options.PreviewZoomMode(), GetParam().mode);
    EXPECT_DOUBLE_EQ(options.PreviewZoom(), GetParam().zoom);
    EXPECT_EQ(window.calls, kZoomChange);
}

INSTANTIATE_TEST_SUITE_P(Items, PreviewZoomMenuClicks,
                         ::testing::Values(ZoomMenuClickRow{"Ten", u"10 %", pzmOnePage, 0.1},
                                           ZoomMenuClickRow{"FourHundred", u"400 %", pzmOnePage, 4.0},
                                           ZoomMenuClickRow{"PageWidth", u"Auf Seitenbreite anpassen", pzmFitToPageWidth, 1.25},
                                           ZoomMenuClickRow{"AllPages", u"Alle Seiten", pzmMultiplePages, 1.25}),
                         NameOfRow());

TEST_F(ZoomMenus, ATimeScalePercentItemSetsThatZoom)
{
    SetScale(tmDay, 30);
    QMenu* menu = commands.CreateGanttZoomDropDown(&parent);
    ItemCaptioned(*menu, QStringLiteral("250 %"))->trigger();
    EXPECT_EQ(View().GanttCellWidth(), 75);
    // Taken from the base width of 30 and not from the 75 pixels just set: 0.9 x 30 = 27, where 90
    // percent of 75 would be about 68.
    ItemCaptioned(*menu, QStringLiteral("90 %"))->trigger();
    EXPECT_EQ(View().GanttCellWidth(), 27);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"stop", "refresh(new)", "stop", "refresh(new)"}));
}

TEST_F(FitTimeScale, TheTimeScaleMenusFitItemFitsLikeTheButton)
{
    commands.bnGanttApplyAutoGanttCellWidth();
    const int fitted = View().GanttCellWidth();
    // If the fit had left 30, the comparison at the end would pass even with an item that does
    // nothing.
    ASSERT_NE(fitted, 30);
    SetScale(tmDay, 30);
    // Setting the width back does not renew the layout values, and the fit goes by those. Without
    // this the menu item would start from the already fitted chart.
    LayOut();
    QWidget parent;
    QMenu* menu = commands.CreateGanttZoomDropDown(&parent);
    menu->findChild<QAction*>(QStringLiteral("AufSeitenbreiteanpassen2"))->trigger();
    EXPECT_EQ(View().GanttCellWidth(), fitted);
}

} // namespace
} // namespace vantrel::test
