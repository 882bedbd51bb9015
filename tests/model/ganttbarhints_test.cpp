/*
 * Tests what a Gantt bar tells and offers the user: the place and text of its hint, its duration
 * in the row's unit, and the button drawn beside it. Tables of cases run through one shared test
 * body, while single tests cover switches, replaced texts and lifetimes. Hint tests set grid,
 * unit, lock and critical state first, then compare what GetBarHint writes into its three output
 * arguments. Button tests set the bar's rectangles, call Draw, and read back DrawedRect or the
 * painted pixels. Expected texts are German and keep their @ markers, because the raw string is
 * compared.
 */
#include "foundation/ganttresources.h"
#include "model/ganttbasebars.h"
#include "model/ganttmilestonebars.h"
#include "model/ganttprogressbars.h"
#include "model/ganttsummarybar.h"
#include "model/gantttaskbars.h"
#include "model/gantttextbars.h"
#include "platform/canvas.h"

#include "common/pixeltest.h"
#include "common/testsupport.h"
#include "model/bartestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const TDateTime k3May = EncodeDate(2024, 5, 3);   // a Friday
// Midnight at the start of Saturday. Ends are exclusive, so a bar from k3May to k4May covers
// Friday alone.
const TDateTime k4May = EncodeDate(2024, 5, 4);

struct HintCase {
    // Becomes part of the generated test name, so it must be unique within the table and use only
    // letters and digits.
    const char* name;
    TGanttBarType type;
    TDateTime start, end;
    TSnapToTimeMode grid;
    TSpinDurationMode unit;
    bool locked;
    bool critical;
    // Return value of GetBarHint. The description is compared even when this is false, since it is
    // filled regardless.
    bool expectedShown;
    const char16_t* title;
    const char16_t* description;
};

class BarHints : public BarChart, public ::testing::WithParamInterface<HintCase> {};

TEST_P(BarHints, DefaultHintText)
{
    const HintCase& c = GetParam();
    control.OptionsSchedule()->SetSnapToTime(c.grid);
    control.OptionsSchedule()->SetUpdateCriticalPath(true);
    row->SetDurationDisplayMode(c.unit);
    std::unique_ptr<TGanttBaseBar> bar(row->CreateBar(c.type, row, c.start, c.end));
    bar->SetLocked(c.locked);
    // A buffer of 0 puts the bar on the critical path and adds the extra description line; 1.0
    // keeps it off.
    bar->CPMData.GlobalBuffer = c.critical ? 0.0 : 1.0;
    bar->SetDrawedRect(TRect(100, 20, 180, 38));
    TPoint position;
    // Stale text shows that both strings are overwritten, also when the title has to end up empty.
    QString title = QStringLiteral("old");
    QString description = QStringLiteral("old");
    EXPECT_EQ(bar->GetBarHint(position, title, description), c.expectedShown);
    // Two pixels in from the left and two up from the bottom of the painted rectangle: 100 + 2 and
    // 38 - 2.
    EXPECT_EQ(position, TPoint(102, 36));
    EXPECT_EQ(title, QString::fromUtf16(c.title));
    EXPECT_EQ(description, QString::fromUtf16(c.description));
}

// With the day grid an end at midnight is shown as the day before; with the hour grid the same end
// stays 04.05.24. The duration counts working days only, also in weeks: 08.01. to 21.01. has 10 of
// them, and 10 / 7 gives 1,43. The lock suffix is added only to a title that exists, so the locked
// text bar keeps an empty title and reports no hint.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarHints,
    ::testing::Values(
        // A one-day bar on the day grid shows its last day, not the midnight after it.
        HintCase{"taskOneDay", btTaskBar, k3May, k4May, sttDays, dmDays, false, false, true, u"Sollbalken",
                 u"@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b1 Tag"},
        HintCase{"taskOneDayHourGrid", btTaskBar, k3May, k4May, sttHours, dmDays, false, false, true, u"Sollbalken",
                 u"@@von @bFr, 03.05.24@d bis @bSa, 04.05.24\r\n@@Dauer: @b1 Tag"},
        HintCase{"taskWithTimes", btTaskBar, k3May + 0.375, k3May + 0.75, sttHours, dmHours, false, false, true,
                 u"Sollbalken", u"@@von @bFr, 03.05.24 09.00@d bis @bFr, 03.05.24 18.00\r\n@@Dauer: @b9 Stunden"},
        // Over the weekend only Friday and Monday count.
        HintCase{"taskOverWeekend", btTaskBar, kFri, kTue, sttDays, dmDays, false, false, true, u"Sollbalken",
                 u"@@von @bFr, 05.01.24@d bis @bMo, 08.01.24\r\n@@Dauer: @b2 Tage"},
        HintCase{"lockedTask", btTaskBar, k3May, k4May, sttDays, dmDays, true, false, true, u"Sollbalken (fixiert)",
                 u"@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b1 Tag"},
        HintCase{"criticalTask", btTaskBar, k3May, k4May, sttDays, dmDays, false, true, true, u"Sollbalken",
                 u"@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b1 Tag\r\n \r\n@@Ist Teil des @b@1Kritischen Pfades"},
        HintCase{"summaryInWeeks", btSummaryBar, kMon, kMon + 14, sttDays, dmWeeks, false, false, true, u"Sammelbalken",
                 u"@@von @bMo, 08.01.24@d bis @bSo, 21.01.24\r\n@@Dauer: @b1,43 Wochen"},
        HintCase{"progress", btProgressBar, k3May, k4May, sttDays, dmDays, false, false, true, u"Istbalken",
                 u"@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b1 Tag"},
        // A milestone ends one minimum after its start, whatever end it was given.
        HintCase{"milestone", btMileStoneBar, k3May, k3May + 9, sttDays, dmDays, false, false, true, u"Meilenstein",
                 u"@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b1 Tag"},
        HintCase{"lockedTextBarHasNoTitle", btTextBar, k3May, k4May, sttDays, dmDays, true, false, false, u"",
                 u"@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b1 Tag"}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, HintSwitchedOffShowsNothing)
{
    TGanttTaskBar bar(k3May, k4May, row);
    bar.SetDrawedRect(TRect(100, 20, 180, 38));
    bar.SetHint(false);
    TPoint position(5, 5);
    QString title = QStringLiteral("x");
    QString description = QStringLiteral("y");
    EXPECT_FALSE(bar.GetBarHint(position, title, description));
    // Switched off, the call still writes its outputs: the position becomes (-1, -1) and both
    // texts are cleared, so no earlier hint lingers.
    EXPECT_EQ(position, TPoint(-1, -1));
    EXPECT_TRUE(title.isEmpty());
    EXPECT_TRUE(description.isEmpty());
}

TEST_F(BarChart, HostHintIsShownAsGiven)
{
    TGanttTextBar bar(k3May, k4May, row);
    bar.SetDrawedRect(TRect(10, 0, 50, 30));
    // With the default hint off, the bar's own title and description are passed on unchanged
    // instead of the generated text.
    bar.SetDefaultHint(false);
    bar.SetHintTitle(QStringLiteral("Titel"));
    bar.SetHintDescription(QStringLiteral("@@Text"));
    TPoint position;
    QString title;
    QString description;
    EXPECT_TRUE(bar.GetBarHint(position, title, description));
    EXPECT_EQ(position, TPoint(12, 28));
    EXPECT_EQ(title, QStringLiteral("Titel"));
    EXPECT_EQ(description, QStringLiteral("@@Text"));

    // A default hint with an empty title is not shown, as the text bar case above expects; a host
    // hint does not depend on its title.
    bar.SetHintTitle(QString());
    EXPECT_TRUE(bar.GetBarHint(position, title, description)) << "a host hint is shown even without title";
}

TEST_F(BarChart, HintFollowsTheTextTable)
{
    SetRessourceString(&_grs_taskbar, QStringLiteral("Task"));
    SetRessourceString(&_grs_fbb_dauer, QStringLiteral("Duration"));
    TGanttTaskBar bar(k3May, k4May, row);
    TPoint position;
    QString title;
    QString description;
    ASSERT_TRUE(bar.GetBarHint(position, title, description));
    EXPECT_EQ(title, QStringLiteral("Task"));
    // Only the two replaced entries change. The unit stays "Tag" because it comes from an entry of
    // its own.
    EXPECT_TRUE(description.endsWith(QStringLiteral("\r\n@@Duration: @b1 Tag"))) << description.toStdString();
}

// Without a row there is no unit or calendar to count with, so the text stops after the @b marker.
// The dates are still written, with the end shown as the last day.
TEST(BarWithoutRow, HintHasAnEmptyDuration)
{
    TGanttTaskBar bar(k3May, k4May, nullptr);
    TPoint position;
    QString title;
    QString description;
    EXPECT_TRUE(bar.GetBarHint(position, title, description));
    EXPECT_EQ(description, QStringLiteral("@@von @bFr, 03.05.24@d bis @bFr, 03.05.24\r\n@@Dauer: @b"));
}

// ---------------------------------------------------------------------------------------------
// Duration values as the row shows them

struct DurationCase {
    const char* name;
    TSpinDurationMode unit;
    double days;
    double value;
    const char16_t* text;
};

class DurationValues : public BarChart, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationValues, ValueAndTextInTheRowsUnit)
{
    const DurationCase& c = GetParam();
    row->SetDurationDisplayMode(c.unit);
    // A value no case expects, so a call that leaves the output untouched fails.
    double value = -99;
    QString text;
    row->GetEffDur_Value(c.days, value, text);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(text, QString::fromUtf16(c.text));
}

// The plural is used only above 1, so 0, 0.12 and -3 take the singular while 1.01 takes "Tage".
// Rounding to two decimals applies to the number as well as to the text, and a half goes to the
// even digit: 0.125 becomes 0.12. Days are multiplied by 24 for hours (1.5 gives 36) and divided
// by 7 for weeks (10.5 gives 1.5).
INSTANTIATE_TEST_SUITE_P(
    Bars, DurationValues,
    ::testing::Values(DurationCase{"hoursPlural", dmHours, 1.5, 36, u"36 Stunden"},
                      DurationCase{"oneHour", dmHours, 1.0 / 24, 1, u"1 Stunde"},
                      DurationCase{"zeroHours", dmHours, 0, 0, u"0 Stunde"},
                      DurationCase{"halfToEven", dmDays, 0.125, 0.12, u"0,12 Tag"},
                      DurationCase{"days", dmDays, 2, 2, u"2 Tage"},
                      DurationCase{"justOverOne", dmDays, 1.01, 1.01, u"1,01 Tage"},
                      DurationCase{"negative", dmDays, -3, -3, u"-3 Tag"},
                      DurationCase{"oneWeek", dmWeeks, 7, 1, u"1 Woche"},
                      DurationCase{"weeks", dmWeeks, 10.5, 1.5, u"1,5 Wochen"}),
    [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Bar buttons

struct ButtonCase {
    const char* name;
    TBarButtonAlign alignment;
    TRect barInfo;
    TRect painted;
    int offsetX;
    int areaLeft;
    int scroll;
    TRect expected;
};

class BarButtons : public BarChart, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BarButtons, PlacedBesideTheBar)
{
    const ButtonCase& c = GetParam();
    TGanttTaskBar bar(kMon, kTue, row);
    bar.DrawBarInfo.ARect = c.barInfo;
    bar.SetDrawedRect(c.painted);
    TGanttBarButton button(&control, &bar);
    button.Alignment = c.alignment;
    button.ButtonOffset = TPoint(c.offsetX, 0);
    // Without a canvas nothing is painted, but DrawedRect is still worked out, which is all this
    // test needs.
    button.Draw(nullptr, TRect(c.areaLeft, 0, 800, 400), c.scroll, false);
    EXPECT_EQ(button.DrawedRect, c.expected);
}

// The button is 20 by 20. Its left edge is the bar's left or right edge plus offset and area left,
// minus scroll: 100 + 0 + 30 - 7 = 123. Vertically it is centred on the painted rectangle: 20 + 18
// / 2 - 10 = 19. Height 19 gives 0 + 9 - 10 = -1. Height -5 gives 20 - 2 - 10 = 8, where rounding
// down would give 7; that case also has a different barInfo, which shows that the painted
// rectangle decides.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarButtons,
    ::testing::Values(
        ButtonCase{"rightAligned", bbRight, TRect(100, 20, 180, 38), TRect(100, 20, 180, 38), 4, 0, 0, TRect(184, 19, 204, 39)},
        ButtonCase{"leftAligned", bbLeft, TRect(100, 20, 180, 38), TRect(100, 20, 180, 38), -24, 0, 0, TRect(76, 19, 96, 39)},
        ButtonCase{"areaAndScroll", bbLeft, TRect(100, 20, 180, 38), TRect(100, 20, 180, 38), 0, 30, 7, TRect(123, 19, 143, 39)},
        // Odd heights: the half is cut toward zero, also for a negative height.
        ButtonCase{"oddHeight", bbLeft, TRect(0, 0, 10, 19), TRect(0, 0, 10, 19), 0, 0, 0, TRect(0, -1, 20, 19)},
        ButtonCase{"negativeHeight", bbLeft, TRect(0, 0, 10, 10), TRect(0, 20, 10, 15), 0, 0, 0, TRect(0, 8, 20, 28)}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, ButtonForgetsABarThatIsFreed)
{
    TGanttBaseBar* bar = row->AddTaskBar(kMon, kTue);
    TGanttBarButton button(&control, bar);
    TGanttBarButton unrelated(&control, other->AddTaskBar(kMon, kTue));
    bar->DrawBarInfo.ARect = TRect(10, 0, 50, 20);
    button.Draw(nullptr, TRect(0, 0, 800, 400), 0, false);
    const TRect before = button.DrawedRect;

    // The row owns bars made by AddTaskBar, so the bar must be detached before the test deletes
    // it, or the row would keep a pointer to freed memory.
    ASSERT_TRUE(row->DetachBar(bar));
    delete bar;
    EXPECT_EQ(button.FBar, nullptr);
    // Freeing one bar must clear only the buttons that point to it.
    EXPECT_NE(unrelated.FBar, nullptr);
    button.Draw(nullptr, TRect(0, 0, 800, 400), 0, false);
    EXPECT_EQ(button.DrawedRect, before) << "a button without bar paints nothing";
}

TEST_F(BarChart, ButtonForgetsTheBarsOfADeletedRow)
{
    TGanttBarButton button(&control, row->AddTaskBar(kMon, kTue));
    ASSERT_TRUE(dc->DeleteRow(row));
    // The fixture's pointer refers to a deleted row from here on, so it is cleared to prevent
    // later use.
    row = nullptr;
    EXPECT_EQ(button.FBar, nullptr);
}

TEST(BarButtonLifetime, ButtonMayOutliveTheControl)
{
    std::unique_ptr<TGanttBarButton> button;
    {
        TVantrel control;
        TGanttRow* row = control.DataController()->AddRow();
        button = std::make_unique<TGanttBarButton>(&control, row->AddTaskBar(kMon, kTue));
    }
    // Destroying the control takes the row and its bar along, which clears the button's pointer.
    EXPECT_EQ(button->FBar, nullptr);
    // Runs the button's destructor while the control is already gone, so it must not reach back
    // into it.
    button.reset();
}

struct ButtonPaintCase {
    const char* name;
    bool hotButton;
    bool hotBar;
    TColor brush;
    TColor pen;
};

class BarButtonPaint : public BarChart, public ::testing::WithParamInterface<ButtonPaintCase> {};

// A hot button takes the hot colour for its face and the darker one for its outline. A hot bar
// alone recolours only the outline, with the plain hot colour, and leaves the face white.
TEST_P(BarButtonPaint, ColoursByHotState)
{
    const ButtonPaintCase& c = GetParam();
    control.OptionsView()->SetColorHot(RGB(213, 159, 159));
    control.OptionsView()->SetColorHotDarker(RGB(188, 103, 103));
    TGanttTaskBar bar(kMon, kTue, row);
    bar.DrawBarInfo.ARect = TRect(20, 10, 60, 28);
    bar.SetDrawedRect(TRect(20, 10, 60, 28));
    bar.SetHotTracked(c.hotBar);
    TGanttBarButton button(&control, &bar);
    button.isHotTracked = c.hotButton;
    // The background differs from every button colour, so a pixel painted outside the box is
    // noticed.
    QImage image = NewImage(100, 60, RGB(1, 2, 3));
    SaveImageOnFailure save(image, QStringLiteral("barbutton_") + QString::fromLatin1(c.name));
    {
        // The inner scope ends the canvas before the image is read.
        TCanvas canvas(&image);
        button.Draw(&canvas, TRect(0, 0, 100, 60), 0, false);
    }
    ASSERT_EQ(button.DrawedRect, TRect(20, 9, 40, 29));
    EXPECT_TRUE(PixelIs(image, 30, 19, c.brush));
    EXPECT_TRUE(PixelIs(image, 20, 19, c.pen));    // left edge
    // Right and bottom are exclusive: the box reaches from 20 to 40, so its last painted column is
    // 39 and column 40 must still show the background.
    EXPECT_TRUE(PixelIs(image, 39, 19, c.pen));    // right edge, inside the box
    EXPECT_TRUE(PixelIs(image, 30, 9, c.pen));     // top edge
    EXPECT_TRUE(PixelIs(image, 30, 28, c.pen));    // bottom edge, inside the box
    EXPECT_TRUE(PixelIs(image, 40, 19, RGB(1, 2, 3)));
    EXPECT_TRUE(PixelIs(image, 30, 29, RGB(1, 2, 3)));
}

INSTANTIATE_TEST_SUITE_P(
    Bars, BarButtonPaint,
    ::testing::Values(ButtonPaintCase{"plain", false, false, clWhite, clBlack},
                      ButtonPaintCase{"hotBar", false, true, clWhite, RGB(213, 159, 159)},
                      ButtonPaintCase{"hotButton", true, false, RGB(213, 159, 159), RGB(188, 103, 103)}),
    [](const ::testing::TestParamInfo<ButtonPaintCase>& info) { return std::string(info.param.name); });

TEST_F(BarChart, ButtonIconIsDrawnInsideTheButton)
{
    TGanttTaskBar bar(kMon, kTue, row);
    bar.DrawBarInfo.ARect = TRect(20, 10, 60, 28);
    bar.SetDrawedRect(TRect(20, 10, 60, 28));
    TGanttBarButton button(&control, &bar);
    button.RessourceIMG = QStringLiteral("CONNECTION");
    QImage image = NewImage(100, 60, RGB(1, 2, 3));
    SaveImageOnFailure save(image, QStringLiteral("barbutton_icon"));
    {
        TCanvas canvas(&image);
        button.Draw(&canvas, TRect(0, 0, 100, 60), 0, false);
    }
    // The 16 by 16 icon area sits two pixels inside the box (20, 9, 40, 29): one for the outline
    // and one for the face.
    const TRect icon(22, 11, 38, 27);
    EXPECT_LT(CountPixels(image, clWhite, icon), icon.Width() * icon.Height()) << "the icon covers part of the face";
    EXPECT_TRUE(PixelIs(image, 21, 19, clWhite)) << "the icon keeps a pixel of face to the outline";
    EXPECT_TRUE(PixelIs(image, 20, 19, clBlack));
}

TEST_F(BarChart, ButtonIconOfAnUnknownResourceDrawsNothing)
{
    TGanttTaskBar bar(kMon, kTue, row);
    bar.DrawBarInfo.ARect = TRect(20, 10, 60, 28);
    bar.SetDrawedRect(TRect(20, 10, 60, 28));
    TGanttBarButton button(&control, &bar);
    button.RessourceIMG = QStringLiteral("NO_SUCH_PICTURE");
    QImage image = NewImage(100, 60, RGB(1, 2, 3));
    {
        TCanvas canvas(&image);
        button.Draw(&canvas, TRect(0, 0, 100, 60), 0, false);
    }
    // A name that cannot be found is no error: the whole icon area keeps the white face.
    EXPECT_TRUE(AreaIs(image, TRect(22, 11, 38, 27), clWhite));
}

} // namespace
