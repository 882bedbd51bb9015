// Time scales: the collection, the settings, unit labels and hints in German and English, the
// recorded unit cells and the x-position set.

#include "control/gantttimescale.h"
#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttcalendar.h"
#include "foundation/ganttresources.h"
#include "platform/exceptions.h"
#include "platform/formatsettings.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace vantrel;

namespace {

// Tuesday 6 August 2024, 14:00.
const TDateTime kTue = EncodeDate(2024, 8, 6);
// A TDateTime counts days, so an hour is added as a fraction of 24. The tests below build their
// other times of day in the same way.
const TDateTime kTue14 = kTue + 14.0 / 24;

// Returns the scale owned by the control's collection. The pointer is valid only until that scale
// is deleted or the collection is cleared or replaced.
TGanttTimeScale* Scale(TVantrel& control, int index = 0)
{
    return control.TimeScales()->Items(index);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The collection

TEST(TimeScales, ANewControlHasOneDefaultScale)
{
    TVantrel control;
    ASSERT_EQ(control.TimeScales()->Count(), 1);
    const TGanttTimeScale* scale = Scale(control);
    EXPECT_EQ(control.GetGanttTimeScale(0), scale);
    // An index outside the collection gives null here and no exception, so callers can probe for a
    // scale.
    EXPECT_EQ(control.GetGanttTimeScale(1), nullptr);
    EXPECT_EQ(control.GetGanttTimeScale(-1), nullptr);
    EXPECT_EQ(scale->TimeMode(), tmDay);
    EXPECT_EQ(scale->VisibleTimeMode(), tmDay);
    EXPECT_EQ(scale->Height(), 20);
    EXPECT_EQ(scale->Color(), clWhite);
    EXPECT_TRUE(scale->Visible());
    EXPECT_TRUE(scale->DrawHorzLine());
    EXPECT_TRUE(scale->DrawVertLine());
    EXPECT_FALSE(scale->FontAutoSize());
    EXPECT_EQ(scale->TimeFormat(), tmfDayShort);
    EXPECT_TRUE(scale->DisplayFormat().isEmpty());
    EXPECT_TRUE(scale->HotTracked());
    EXPECT_TRUE(scale->ShowHint());
    EXPECT_EQ(scale->VisibleTimeUnits(), 0);
    EXPECT_TRUE(scale->HotTimeScaleUnitRect().IsEmpty());
    EXPECT_EQ(scale->TimeScaleUnitCount(), 0);
    EXPECT_EQ(scale->XPosCapacity(), 1000);
    EXPECT_EQ(scale->Collection(), control.TimeScales());
    EXPECT_EQ(control.TimeScales()->GetOwner(), &control);
    EXPECT_EQ(control.TimeScales()->GetParent(), &control);
    EXPECT_EQ(control.PaintCount(), 0u) << "added while updates were blocked";
}

TEST(TimeScales, TheHeaderIsAsHighAsTheVisibleScales)
{
    TVantrel control;
    EXPECT_EQ(control.GetHeaderHeight(), 40) << "one 20-pixel scale is lower than the header height";
    control.TimeScales()->Add()->SetHeight(15);
    control.TimeScales()->Add()->SetHeight(17);
    // The heights add up to 20 + 15 + 17 = 52, which exceeds the minimum of 40 and is used as it
    // is.
    EXPECT_EQ(control.GetHeaderHeight(), 52);
    Scale(control, 1)->SetVisible(false);
    // Hiding the 15-pixel scale leaves 20 + 17 = 37, so the minimum of 40 applies again. With the
    // third scale at 30 the sum is 50 and counts once more.
    EXPECT_EQ(control.GetHeaderHeight(), 40);
    Scale(control, 2)->SetHeight(30);
    EXPECT_EQ(control.GetHeaderHeight(), 50);
}

namespace {

struct IndexCase {
    const char* name;
    int index;
    int expectedPosition; // of the inserted scale, or of the deleted one
};

std::ostream& operator<<(std::ostream& os, const IndexCase& c)
{
    return os << c.name;
}

// Runs the same index table against Insert and Delete. Both accept an index out of range and move
// it to the nearest valid position, but the highest valid position differs: the count for Insert,
// the last scale for Delete.
class ClampedIndex : public ::testing::TestWithParam<IndexCase> {
protected:
    void SetUp() override
    {
        // Three scales told apart by their heights 10, 11, 12.
        control.TimeScales()->Items(0)->SetHeight(10);
        control.TimeScales()->Add()->SetHeight(11);
        control.TimeScales()->Add()->SetHeight(12);
    }
    TVantrel control;
};

} // namespace

TEST_P(ClampedIndex, InsertPutsTheNewScaleInRange)
{
    const auto paints = control.PaintCount();
    TGanttTimeScale* added = control.TimeScales()->Insert(GetParam().index);
    EXPECT_EQ(control.PaintCount(), paints + 1);
    ASSERT_EQ(control.TimeScales()->Count(), 4);
    // With three scales present, -5 becomes 0 and 99 becomes 3, which appends. The returned
    // pointer has to be the scale found at that position.
    EXPECT_EQ(added->Index(), GetParam().expectedPosition);
    EXPECT_EQ(Scale(control, GetParam().expectedPosition), added);
}

TEST_P(ClampedIndex, DeleteRemovesAScaleInRange)
{
    // The table holds insert positions, where 3 means behind the last scale. A deletion can reach
    // index 2 at most, so position 3 is cut to 2 and the scale of height 12 must be the one
    // missing.
    const int gone = 10 + std::min(GetParam().expectedPosition, 2);
    const auto paints = control.PaintCount();
    control.TimeScales()->Delete(GetParam().index);
    EXPECT_EQ(control.PaintCount(), paints + 1);
    ASSERT_EQ(control.TimeScales()->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(Scale(control, i)->Height(), gone);
}

// The case names end up in the test names, so they have to be unique and may contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ClampedIndex,
                         ::testing::Values(IndexCase{"negative", -5, 0}, IndexCase{"first", 0, 0}, IndexCase{"middle", 1, 1},
                                           IndexCase{"count", 3, 3}, IndexCase{"huge", 99, 3}),
                         [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

TEST(TimeScales, DeletingFromAnEmptyCollectionIsAnIndexError)
{
    TVantrel control;
    control.TimeScales()->Clear();
    EXPECT_EQ(control.TimeScales()->Count(), 0);
    // Moving the index into range needs at least one scale. With none left there is no valid
    // position, so Delete throws instead of ignoring the call.
    EXPECT_THROW(control.TimeScales()->Delete(3), EVantrelError);
}

TEST(TimeScales, SettersRepaintExceptHotTrackingAndHints)
{
    TVantrel control;
    TGanttTimeScale* scale = Scale(control);
    using Setter = std::function<void()>;
    // The setters run in this order on one scale, and each must add exactly one paint. SetTimeMode
    // comes after SetVisible(false), so a hidden scale still repaints the control when it changes.
    for (const Setter& set : {Setter([&] { scale->SetColor(clRed); }), Setter([&] { scale->SetDisplayFormat(QStringLiteral("d")); }),
                              Setter([&] { scale->SetDrawHorzLine(false); }), Setter([&] { scale->SetDrawVertLine(false); }),
                              Setter([&] { scale->SetFont(TFont()); }), Setter([&] { scale->SetFontAutoSize(true); }),
                              Setter([&] { scale->SetHeight(-4); }), Setter([&] { scale->SetTimeFormat(tmfDayFull); }),
                              Setter([&] { scale->SetVisible(false); }), Setter([&] { scale->SetTimeMode(tmWeek); })}) {
        const auto paints = control.PaintCount();
        set();
        EXPECT_EQ(control.PaintCount(), paints + 1);
    }
    EXPECT_EQ(scale->Height(), -4) << "no limits";
    const auto paints = control.PaintCount();
    // Both flags start as true, so these calls do change the values. That the count stands still
    // is due to the setters, not to an unchanged value.
    scale->SetHotTracked(false);
    scale->SetShowHint(false);
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST(TimeScales, TheFontIsCopied)
{
    TVantrel control;
    TFont font;
    font.SetSize(14);
    font.SetColor(clRed);
    Scale(control)->SetFont(font);
    // Changing the caller's font after the call must not reach the scale, which keeps size 14.
    font.SetSize(8);
    EXPECT_EQ(Scale(control)->Font().Size(), 14);
    EXPECT_EQ(Scale(control)->Font().Color(), clRed);
}

TEST(TimeScales, UpdateBracketsRepaintOnceAtTheEnd)
{
    TVantrel control;
    const auto paints = control.PaintCount();
    // The collection's bracket puts the whole control into update mode. Two added scales and a
    // height change would each repaint on their own; here they are covered by the single paint of
    // EndUpdate.
    control.TimeScales()->BeginUpdate();
    EXPECT_TRUE(control.IsInUpdateMode());
    control.TimeScales()->Add();
    control.TimeScales()->Add()->SetHeight(30);
    EXPECT_EQ(control.PaintCount(), paints);
    control.TimeScales()->EndUpdate();
    EXPECT_FALSE(control.IsInUpdateMode());
    EXPECT_EQ(control.PaintCount(), paints + 1);
}

TEST(TimeScales, AssigningACollectionCopiesItsScales)
{
    TVantrel control;
    // A collection can live without a control when null is passed as owner. Its scales can still
    // be configured and serve as a source for Assign.
    TGanttTimeScales source(nullptr);
    TGanttTimeScale* weeks = source.Add();
    weeks->SetTimeMode(tmWeek);
    weeks->SetHeight(33);
    weeks->SetTimeFormat(tmfWeekYear);
    TFont font;
    font.SetSize(15);
    weeks->SetFont(font);
    TGanttTimeScale* months = source.Add();
    months->SetTimeMode(tmMonth);
    months->SetDisplayFormat(QStringLiteral("mmmm"));
    months->SetShowHint(false);

    // Assign replaces the contents: the control's default scale goes away and the count is 2, not
    // 3. Pointers taken to the old scales must not be used afterwards.
    control.TimeScales()->Assign(&source);
    ASSERT_EQ(control.TimeScales()->Count(), 2);
    EXPECT_EQ(Scale(control, 0)->TimeMode(), tmWeek);
    EXPECT_EQ(Scale(control, 0)->VisibleTimeMode(), tmWeek);
    EXPECT_EQ(Scale(control, 0)->Height(), 33);
    EXPECT_EQ(Scale(control, 0)->TimeFormat(), tmfWeekYear);
    EXPECT_EQ(Scale(control, 0)->Font().Size(), 15);
    EXPECT_EQ(Scale(control, 1)->TimeMode(), tmMonth);
    EXPECT_EQ(Scale(control, 1)->DisplayFormat(), QStringLiteral("mmmm"));
    EXPECT_FALSE(Scale(control, 1)->ShowHint());
    EXPECT_NE(Scale(control, 0), weeks) << "copies, not the source's scales";
    EXPECT_EQ(Scale(control, 0)->Collection(), control.TimeScales());
    EXPECT_EQ(source.Count(), 2);
}

TEST(TimeScales, SettingAnItemCopiesIntoTheExistingScale)
{
    TVantrel control;
    control.TimeScales()->Add();
    TGanttTimeScales other(nullptr);
    other.Add()->SetHeight(44);
    TGanttTimeScale* existing = Scale(control, 1);
    // The settings are written into the scale already at index 1. Its address stays the same, so
    // pointers held elsewhere remain usable, unlike after assigning a whole collection.
    control.TimeScales()->SetItem(1, other.Items(0));
    EXPECT_EQ(Scale(control, 1), existing);
    EXPECT_EQ(existing->Height(), 44);
    control.TimeScales()->SetItem(5, other.Items(0)); // nothing to assign into
    EXPECT_EQ(control.TimeScales()->Count(), 2);
}

TEST(TimeScales, DisplayNameNamesIndexAndTimeMode)
{
    TVantrel control;
    control.TimeScales()->Add()->SetTimeMode(tmQuarter);
    EXPECT_EQ(Scale(control, 0)->GetDisplayName(), QStringLiteral("Timescale 0 (tmDay)"));
    EXPECT_EQ(Scale(control, 1)->GetDisplayName(), QStringLiteral("Timescale 1 (tmQuarter)"));
}

TEST(TimeScales, TheTimeModeRecordsTheChartsMode)
{
    TVantrel control;
    control.VantrelView()->SetTimeMode(tmMonth);
    TGanttTimeScale* scale = Scale(control);
    // The scale takes the week as its mode while the chart stands at month, and that pair becomes
    // the reference. Moving the chart from month to quarter is one step, so the scale moves one
    // step too, from week to month. Setting the scale before the chart's first change would give
    // another reference and another result.
    scale->SetTimeMode(tmWeek);
    EXPECT_EQ(scale->VisibleTimeMode(), tmWeek);
    control.VantrelView()->SetTimeMode(tmQuarter);
    EXPECT_EQ(scale->VisibleTimeMode(), tmMonth) << "one step coarser, as the chart";
}

// ---------------------------------------------------------------------------------------------
// Labels

namespace {

// One date with its expected label in both languages. The texts are UTF-16 because German names
// such as März contain letters outside ASCII. A case without a display format can omit the last
// field.
struct LabelCase {
    const char* name;
    TVantrelTimeMode mode;
    TGanttTimeFormat format;
    TDateTime date;
    const char16_t* german;
    const char16_t* english;
    const char* displayFormat = "";
};

std::ostream& operator<<(std::ostream& os, const LabelCase& c)
{
    return os << c.name;
}

class UnitLabel : public ::testing::TestWithParam<LabelCase> {
protected:
    // Sets both formats on each call, then passes the mode explicitly, so the label doesn't depend
    // on the mode the scale currently shows. The language has to be chosen before this is called.
    QString Label()
    {
        const LabelCase& c = GetParam();
        TGanttTimeScale* scale = Scale(control);
        scale->SetTimeFormat(c.format);
        scale->SetDisplayFormat(QString::fromLatin1(c.displayFormat));
        return scale->GetDateLabel(c.date, c.mode);
    }
    TVantrel control;
};

} // namespace

// Loads no language at all and so relies on German texts and formats being active when the test
// starts.
TEST_P(UnitLabel, German)
{
    EXPECT_EQ(Label(), QString::fromUtf16(GetParam().german));
}

TEST_P(UnitLabel, English)
{
    // The text table and the format settings are switched separately, and both are needed: a label
    // like "3. Quarter" depends on the texts, one like "8/5/2024" on the date format.
    CreateDefaultRessources_ENG();
    SetFormatSettings(TFormatSettings::English());
    EXPECT_EQ(Label(), QString::fromUtf16(GetParam().english));
}

const TDateTime kMarch = EncodeDate(2024, 3, 12);

// A format that doesn't belong to the mode falls back to that mode's default, so tmfMonthFull on a
// day gives "Di 6" just as tmfNone does. A non-empty display format wins over the time format in
// both modes tried. For 6 August 2024 the numbers follow from the calendar: 213 days up to the end
// of July plus 6 make day 219, Tuesday is day 2 of a week starting on Monday, and month 8 lies in
// quarter (8 - 1) / 3 + 1 = 3 with whole-number division.
INSTANTIATE_TEST_SUITE_P(
    , UnitLabel,
    ::testing::Values(
        LabelCase{"hourStandard", tmHour, tmfHourStandard, kTue14, u"14", u"14"},
        LabelCase{"hourAmPm", tmHour, tmfHourAMPM, kTue14, u"2 PM", u"2 PM"},
        LabelCase{"hourDefault", tmHour, tmfNone, kTue + 9.0 / 24, u"09:00", u"09:00"},
        LabelCase{"hourTimeIsTheDefault", tmHour, tmfHourTime, kTue14, u"14:00", u"14:00"},
        LabelCase{"dayFull", tmDay, tmfDayFull, kTue, u"Dienstag", u"Tuesday"},
        LabelCase{"dayShortIsOneLetter", tmDay, tmfDayShort, kTue, u"D", u"T"},
        LabelCase{"dayOfYear", tmDay, tmfDayOfYear, kTue, u"219", u"219"},
        LabelCase{"dayOfMonth", tmDay, tmfDayOfMonth, kTue, u"6", u"6"},
        LabelCase{"dayOfWeek", tmDay, tmfDayOfWeek, kTue, u"2", u"2"},
        LabelCase{"dayDefault", tmDay, tmfNone, kTue, u"Di 6", u"Tu 6"},
        LabelCase{"dayWithAMonthFormat", tmDay, tmfMonthFull, kTue, u"Di 6", u"Tu 6"},
        LabelCase{"weekOfTheYear", tmWeek, tmfWeekYear, kTue, u"32. KW", u"32. CW"},
        LabelCase{"weekOfTheYearNumber", tmWeek, tmfWeekYearNr, kTue, u"32", u"32"},
        LabelCase{"weekOfTheMonth", tmWeek, tmfWeekMonth, kTue, u"2. W", u"2. W"},
        LabelCase{"weekOfTheMonthNumber", tmWeek, tmfWeekMonthNr, kTue, u"2", u"2"},
        LabelCase{"weekDefaultIsItsMonday", tmWeek, tmfWeekStartDay, kTue, u"05.08.2024", u"8/5/2024"},
        LabelCase{"monthFull", tmMonth, tmfMonthFull, kMarch, u"März", u"March"},
        LabelCase{"monthMedium", tmMonth, tmfMonthMedium, kMarch, u"Mrz", u"Mar"},
        LabelCase{"monthShort", tmMonth, tmfMonthShort, kMarch, u"M", u"M"},
        LabelCase{"monthFullYear", tmMonth, tmfMonthFullYear, kMarch, u"März 2024", u"March 2024"},
        LabelCase{"monthMediumYear", tmMonth, tmfMonthMediumYear, kMarch, u"Mrz 2024", u"Mar 2024"},
        LabelCase{"monthShortYearHasNoBlank", tmMonth, tmfMonthShortYear, kMarch, u"M2024", u"M2024"},
        LabelCase{"monthNumber", tmMonth, tmfMonthNumber, kMarch, u"3", u"3"},
        LabelCase{"monthDefault", tmMonth, tmfMonthNumberYear, kMarch, u"3 2024", u"3 2024"},
        LabelCase{"quarterFull", tmQuarter, tmfQuarterFull, kTue, u"3. Quartal", u"3. Quarter"},
        LabelCase{"quarterShort", tmQuarter, tmfQuarterShort, kTue, u"3. Q", u"3. Q"},
        LabelCase{"quarterShortYear", tmQuarter, tmfQuarterShortYear, kTue, u"3. Q 2024", u"3. Q 2024"},
        LabelCase{"quarterRoman", tmQuarter, tmfQuarterRoman, kTue, u"III", u"III"},
        LabelCase{"quarterRomanFourth", tmQuarter, tmfQuarterRoman, EncodeDate(2024, 12, 1), u"IV", u"IV"},
        LabelCase{"quarterFullYear", tmQuarter, tmfQuarterFullYear, kTue, u"3. Quartal 2024", u"3. Quarter 2024"},
        LabelCase{"yearShort", tmYear, tmfYearShort, kTue, u"24", u"24"},
        LabelCase{"yearDefault", tmYear, tmfYearFull, kTue, u"2024", u"2024"},
        LabelCase{"decadeIsTheYear", tmYear, tmfDecade, kTue, u"2024", u"2024"},
        LabelCase{"displayFormatForEveryMode", tmHour, tmfHourStandard, kTue14, u"06.08.2024", u"06.08.2024", "dd.mm.yyyy"},
        LabelCase{"displayFormatOnAQuarter", tmQuarter, tmfQuarterRoman, kTue, u"August", u"August", "mmmm"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Hints

namespace {

struct Hint {
    QString title;
    QString icon;
    QString description;
};

Hint HintOf(const TGanttTimeScale* scale, TDateTime date)
{
    // The fields start as "x" rather than empty, so an output that GetDateHint fails to write
    // shows up as a leftover "x" in the tests that expect an empty string.
    Hint hint{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
    scale->GetDateHint(date, hint.title, hint.icon, hint.description);
    return hint;
}

// Gives each test a fresh control, whose base calendar has no exceptions until the test declares
// some. Hints combine the date, the mode shown by the scale and this calendar.
class UnitHint : public ::testing::Test {
protected:
    /// The scale shows the mode (the chart's mode moves it there).
    TGanttTimeScale* ShowMode(TVantrelTimeMode mode)
    {
        control.VantrelView()->SetTimeMode(mode);
        return Scale(control);
    }
    // Exceptions have to go into the control's own base calendar, because this is where the hint
    // looks up working time.
    TGanttCalendar& Calendar() { return *control.BaseCalendar(); }
    TVantrel control;
};

} // namespace

TEST_F(UnitHint, HourOfWorkingTime)
{
    const Hint hint = HintOf(ShowMode(tmHour), kTue14);
    EXPECT_EQ(hint.title, QStringLiteral("Stunde 06.08.2024 14:00:00"));
    EXPECT_EQ(hint.description, QStringLiteral("Arbeitszeit"));
    EXPECT_EQ(hint.icon, QStringLiteral("WORKING"));
}

TEST_F(UnitHint, HourOfAnException)
{
    // The last hour is included, so 12 to 12 covers the single hour from 12:00 to 12:59.
    Calendar().Add()->AddDayException()->DeclareHour(QStringLiteral("Mittag"), 12, 12, false);
    const TGanttTimeScale* scale = ShowMode(tmHour);
    const Hint lunch = HintOf(scale, kTue + 12.0 / 24);
    EXPECT_EQ(lunch.title, QStringLiteral("Stunde 06.08.2024 12:00:00"));
    EXPECT_EQ(lunch.description, QStringLiteral("'Mittag' Arbeitsfreie Zeit"));
    EXPECT_EQ(lunch.icon, QStringLiteral("NONWORKING"));
    // 14:00 lies outside the declared hour. The hint then falls back to plain working time and
    // doesn't mention the exception's name.
    const Hint after = HintOf(scale, kTue14);
    EXPECT_EQ(after.description, QStringLiteral("Arbeitszeit"));
    EXPECT_EQ(after.icon, QStringLiteral("WORKING"));
}

TEST_F(UnitHint, HourDeclaredWorkingByAnException)
{
    // An exception can also declare working time. The name still appears in front of the text,
    // which tells this hour apart from one that is working by default.
    Calendar().Add()->AddDayException()->DeclareHour(QStringLiteral("Schicht"), 14, 15, true);
    const Hint hint = HintOf(ShowMode(tmHour), kTue14);
    EXPECT_EQ(hint.description, QStringLiteral("'Schicht' Arbeitszeit"));
    EXPECT_EQ(hint.icon, QStringLiteral("WORKING"));
}

TEST_F(UnitHint, DayWithoutExceptionsIsWorkingTime)
{
    const Hint hint = HintOf(ShowMode(tmDay), kTue);
    EXPECT_EQ(hint.title, QStringLiteral("Dienstag 06.08.2024"));
    EXPECT_EQ(hint.description, QStringLiteral("Arbeitszeit"));
    EXPECT_EQ(hint.icon, QStringLiteral("WORKING"));
}

TEST_F(UnitHint, DayOfWorkingAndFreeRunsListsEachRun)
{
    auto night = Calendar().Add()->AddDayException();
    // Hours 0 to 7 and 17 to 23 are free, both ends included. The undeclared hours 8 to 16 between
    // them form a working run, shown as 08:00 - 16:59.
    night->DeclareHour(QStringLiteral("Nacht"), 0, 7, false);
    night->DeclareHour(QStringLiteral("Nacht"), 17, 23, false);
    const Hint hint = HintOf(ShowMode(tmDay), kTue);
    EXPECT_EQ(hint.description, QStringLiteral("00:00 - 07:59 Arbeitsfreie Zeit\r\n"
                                               "08:00 - 16:59 Arbeitszeit\r\n"
                                               "17:00 - 23:59 Arbeitsfreie Zeit"));
    // A mixed day is neither working nor free as a whole, so it gets no icon. The runs are listed
    // without exception names.
    EXPECT_TRUE(hint.icon.isEmpty());
}

TEST_F(UnitHint, DayFullyFreeNamesTheException)
{
    // Days of the week count from Monday as 1, so 6 to 7 is Saturday and Sunday, and 10 August
    // 2024 is a Saturday.
    Calendar().Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Wochenende"), 6, 7, false);
    const Hint hint = HintOf(ShowMode(tmDay), EncodeDate(2024, 8, 10));
    EXPECT_EQ(hint.title, QStringLiteral("Samstag 10.08.2024"));
    // The blank in front of the quoted name is part of the expected text. The hint for a single
    // hour has none there.
    EXPECT_EQ(hint.description, QStringLiteral(" 'Wochenende' Arbeitsfreie Zeit"));
    EXPECT_EQ(hint.icon, QStringLiteral("NONWORKING"));
}

TEST_F(UnitHint, DayWhoseExceptionLeavesMidnightAloneIsDescribedToo)
{
    // Only the lunch hour is free: midnight has no exception, yet the day is not all working time.
    Calendar().Add()->AddDayException()->DeclareHour(QStringLiteral("Mittag"), 12, 12, false);
    const Hint hint = HintOf(ShowMode(tmDay), kTue);
    // The hours are grouped as 0 to 11, 12 alone and 13 to 23. A check of the first hour only
    // would report the whole day as working time.
    EXPECT_EQ(hint.description, QStringLiteral("00:00 - 11:59 Arbeitszeit\r\n"
                                               "12:00 - 12:59 Arbeitsfreie Zeit\r\n"
                                               "13:00 - 23:59 Arbeitszeit"));
    EXPECT_TRUE(hint.icon.isEmpty());
}

TEST_F(UnitHint, WeekMonthQuarterAndYearHaveOnlyATitle)
{
    struct Row {
        TVantrelTimeMode mode;
        TDateTime date;
        const char16_t* title;
    };
    // The week's end is its start plus six days, 5 August to 11 August. The year's title is the
    // bare word without a number. The rows share one control, so each row moves the chart on from
    // the mode the previous one left.
    for (const Row& r : {Row{tmWeek, EncodeDate(2024, 8, 5), u"Woche Mo 05.08.2024 bis So 11.08.2024"},
                         Row{tmMonth, EncodeDate(2024, 8, 1), u"Monat August 2024"},
                         Row{tmQuarter, EncodeDate(2024, 8, 1), u"3. Quartal 2024"},
                         Row{tmQuarter, EncodeDate(2024, 11, 1), u"4. Quartal 2024"},
                         Row{tmYear, EncodeDate(2024, 1, 1), u"Jahr"}}) {
        const Hint hint = HintOf(ShowMode(r.mode), r.date);
        EXPECT_EQ(hint.title, QString::fromUtf16(r.title));
        EXPECT_TRUE(hint.description.isEmpty());
        EXPECT_TRUE(hint.icon.isEmpty());
    }
}

TEST_F(UnitHint, English)
{
    // Both switches come before the first hint is read, since titles mix words from the text table
    // with dates written in the active format.
    CreateDefaultRessources_ENG();
    SetFormatSettings(TFormatSettings::English());
    Calendar().Add()->AddWeekException()->DeclareDayOfTheWeek(QStringLiteral("Weekend"), 6, 7, false);
    EXPECT_EQ(HintOf(ShowMode(tmHour), kTue14).title, QStringLiteral("Hour 8/6/2024 2:00:00 PM"));
    const Hint saturday = HintOf(ShowMode(tmDay), EncodeDate(2024, 8, 10));
    EXPECT_EQ(saturday.title, QStringLiteral("Saturday 8/10/2024"));
    EXPECT_EQ(saturday.description, QStringLiteral(" 'Weekend' Non-working Time"));
    // The two blanks after "to" belong to the expected text and must not be reduced to one.
    EXPECT_EQ(HintOf(ShowMode(tmWeek), EncodeDate(2024, 8, 5)).title, QStringLiteral("Week Mon 8/5/2024 to  Sun 8/11/2024"));
    EXPECT_EQ(HintOf(ShowMode(tmQuarter), EncodeDate(2024, 8, 1)).title, QStringLiteral("3. Quarter 2024"));
    EXPECT_EQ(HintOf(ShowMode(tmYear), EncodeDate(2024, 1, 1)).title, QStringLiteral("Year"));
}

TEST_F(UnitHint, TheGermanTextTableWeekTextHasTwoBlanks)
{
    // Loading the German table explicitly gives "bis" followed by two blanks, while the week title
    // read without loading it has one. The two texts are checked apart so that neither is adapted
    // to the other.
    CreateDefaultRessources_GER();
    EXPECT_EQ(HintOf(ShowMode(tmWeek), EncodeDate(2024, 8, 5)).title, QStringLiteral("Woche Mo 05.08.2024 bis  So 11.08.2024"));
}

TEST_F(UnitHint, ByTheShownModeNotTheScalesOwn)
{
    // The scale's own mode stays tmDay; only the visible mode follows the chart. A hint built from
    // TimeMode() would describe a day here instead of the month.
    TGanttTimeScale* scale = ShowMode(tmMonth);
    EXPECT_EQ(scale->TimeMode(), tmDay);
    EXPECT_EQ(HintOf(scale, EncodeDate(2024, 8, 1)).title, QStringLiteral("Monat August 2024"));
}

TEST(UnitHintWithoutControl, IsEmpty)
{
    // Without an owner there is no control and so no calendar to ask. GetDateHint still has to
    // overwrite all three outputs with empty strings, which the "x" set in HintOf makes visible.
    TGanttTimeScales scales(nullptr);
    const Hint hint = HintOf(scales.Add(), kTue14);
    EXPECT_TRUE(hint.title.isEmpty());
    EXPECT_TRUE(hint.icon.isEmpty());
    EXPECT_TRUE(hint.description.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Unit cells drawn

TEST(TimeScaleUnits, TheSameCellIsRecordedOnce)
{
    TVantrel control;
    TGanttTimeScale* scale = Scale(control);
    TGanttTimeScaleTimeUnit* first = scale->AddTimeScaleUnit(kTue, TRect(0, 0, 20, 20));
    // A cell is identified by its date and rectangle together. Repeating both returns the existing
    // cell, while a new date in the same rectangle, as below, makes a second one.
    EXPECT_EQ(scale->AddTimeScaleUnit(kTue, TRect(0, 0, 20, 20)), first);
    EXPECT_EQ(scale->TimeScaleUnitCount(), 1);
    TGanttTimeScaleTimeUnit* other = scale->AddTimeScaleUnit(kTue + 1, TRect(0, 0, 20, 20));
    EXPECT_NE(other, first);
    EXPECT_EQ(scale->TimeScaleUnitCount(), 2);
    EXPECT_EQ(first->Date(), kTue);
    EXPECT_EQ(first->Rect(), TRect(0, 0, 20, 20));
    EXPECT_FALSE(first->Hot());
    EXPECT_EQ(first->FTimeScale, scale);
    EXPECT_EQ(scale->TimeScaleUnit(1), other);
    EXPECT_EQ(scale->TimeScaleUnit(2), nullptr);
    EXPECT_EQ(scale->TimeScaleUnit(-1), nullptr);
    // Both cells cover the same rectangle, and the hit test returns the one recorded first. The
    // right edge is excluded, so 19 is inside and 20 is outside.
    EXPECT_EQ(scale->TimeScaleUnitAt(TPoint(19, 5)), first);
    EXPECT_EQ(scale->TimeScaleUnitAt(TPoint(20, 5)), nullptr);
}

TEST(TimeScaleUnits, ClearingTellsTheControl)
{
    TVantrel control;
    TGanttTimeScale* scale = Scale(control);
    TGanttTimeScaleTimeUnit* unit = scale->AddTimeScaleUnit(kTue, TRect(0, 0, 20, 20));
    // The control keeps plain pointers to the cell in two places. Clearing has to reset both,
    // otherwise they would point to a cell that no longer exists; the local pointer is equally
    // unusable after that.
    control.SetHottracked(unit);
    control.SetMouseUpEventObject(unit);
    control.ClearTimeScaleUnits();
    EXPECT_EQ(scale->TimeScaleUnitCount(), 0);
    EXPECT_EQ(control.Hottracked(), nullptr);
    EXPECT_EQ(control.MouseUpEventObject(), nullptr);
}

TEST(TimeScaleUnits, RecordingKeepsWhatTheLastPaintDrew)
{
    TVantrel control;
    TGanttTimeScale* scale = Scale(control);
    // A hundred paints with the splitter one pixel further each time: the list holds the ten
    // cells of the last paint, not a thousand.
    for (int paint = 0; paint < 100; ++paint) {
        // Cells from the previous paint stay available for matching until EndUnitRecording, which
        // drops those not recorded again. Here the shift of one pixel means that no rectangle
        // matches, so all ten are replaced each time.
        scale->BeginUnitRecording();
        for (int u = 0; u < 10; ++u)
            scale->AddTimeScaleUnit(kTue + u, TRect(paint + 20 * u, 0, paint + 20 * u + 20, 20));
        scale->EndUnitRecording();
        ASSERT_EQ(scale->TimeScaleUnitCount(), 10);
    }
    // A cell drawn again keeps its identity, so the hot cell stays the hot cell.
    TGanttTimeScaleTimeUnit* hot = scale->TimeScaleUnit(3);
    hot->SetHot(true);
    control.SetHottracked(hot);
    scale->BeginUnitRecording();
    // Only this one of the ten cells is recorded again. The other nine go at EndUnitRecording,
    // while this one keeps its address, its hot flag and the control's reference to it.
    EXPECT_EQ(scale->AddTimeScaleUnit(hot->Date(), hot->Rect()), hot);
    scale->EndUnitRecording();
    EXPECT_EQ(scale->TimeScaleUnitCount(), 1);
    EXPECT_TRUE(hot->Hot());
    EXPECT_EQ(control.Hottracked(), hot);
    // A paint that draws no band of this scale (nothing records) leaves no cell, and no hot
    // reference; hiding the scale repaints.
    scale->SetVisible(false);
    EXPECT_EQ(scale->TimeScaleUnitCount(), 0);
    EXPECT_EQ(control.Hottracked(), nullptr);
}

TEST(TimeScaleUnits, FreedWithTheirScaleAndTheControl)
{
    // Held by pointer so that the control can be destroyed inside the test, at a chosen moment,
    // with a cell still recorded.
    auto control = std::make_unique<TVantrel>();
    TGanttTimeScale* scale = control->TimeScales()->Add();
    control->SetHottracked(scale->AddTimeScaleUnit(kTue, TRect(0, 0, 20, 20)));
    // Deleting the added scale removes its cell as well, so the control's hot reference must be
    // cleared. From here on the local scale pointer is invalid, which is why the next cell goes to
    // the remaining scale.
    control->TimeScales()->Delete(1);
    EXPECT_EQ(control->Hottracked(), nullptr);
    Scale(*control)->AddTimeScaleUnit(kTue, TRect(0, 0, 20, 20));
    control.reset(); // the sanitizer build finds any cell left behind or freed twice
}

// ---------------------------------------------------------------------------------------------
// x positions

TEST(TimeScaleXPositions, ASetOfSlotsThatGrowsByAHundred)
{
    TVantrel control;
    TGanttTimeScale* scale = Scale(control);
    scale->AddXPos(40);
    // Adding a position twice keeps it once. Together with the 1000 positions below that makes
    // 1001, one more than the initial capacity of 1000, so the storage grows by one step of 100.
    scale->AddXPos(40);
    EXPECT_TRUE(scale->HasXpos(40));
    EXPECT_FALSE(scale->HasXpos(41));
    for (int x = 0; x < 1000; ++x)
        scale->AddXPos(1000 + x);
    EXPECT_EQ(scale->XPosCapacity(), 1100) << "1001 distinct positions";
    // This is the last position added, the one that needed the larger storage. Finding it shows
    // that growing kept the set usable.
    EXPECT_TRUE(scale->HasXpos(1999));
    scale->ClearXpos();
    // Clearing forgets the positions but keeps the storage, so the next fill up to 1100 positions
    // needs no growth.
    EXPECT_EQ(scale->XPosCapacity(), 1100);
    EXPECT_FALSE(scale->HasXpos(40));
    EXPECT_FALSE(scale->HasXpos(1500));
}

TEST(TimeScaleXPositions, TheFreeMarkIsNoPosition)
{
    TVantrel control;
    TGanttTimeScale* scale = Scale(control);
    // Unused slots must not count as a match for this value, so a lookup has to tell filled slots
    // from free ones. Once the value is really added, it is found like any other position.
    EXPECT_FALSE(scale->HasXpos(-20000)) << "a free slot holds no line";
    scale->AddXPos(-20000);
    EXPECT_TRUE(scale->HasXpos(-20000));
}
