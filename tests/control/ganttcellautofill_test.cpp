// Cell auto-fill: which series continue and which repeat, the columns and rows a fill touches,
// automatic columns writing into the bars, one undo step, and ranges that do not fit the chart.

#include "control/ganttcellautofill.h"
#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbasebars.h"
#include "model/ganttcell.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "model/ganttselection.h"
#include "model/ganttundoredo.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"

#include "common/testsupport.h"
#include "model/chartstate.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace vantrel;
using vantrel::test::ChartState;
using vantrel::test::EventRecorder;

namespace {

// Rows come first and columns second here, while SelectRange further down takes row, column, row,
// column. Rows 0 to 1 over columns 0 to 2 are Range(0, 1, 0, 2) here but SelectRange(0, 0, 1, 2)
// there.
TSelectionRange Range(int fromRow, int toRow, int fromColumn, int toColumn)
{
    return TSelectionRange{fromRow, toRow, fromColumn, toColumn};
}

// A chart of rows and single-line columns whose building leaves no undo entry and no change mark.
struct AutoFillChart : ::testing::Test {
    // The control has to stay the first member: the two pointers below are initialised by calling
    // it, and members are initialised in the order of their declaration.
    TVantrel control;
    TGanttDataController* dc = control.DataController();
    TGanttRangeAutoFill* fill = control.RangeAutoFill();

    // Ending in Settle lets a test count undo entries from zero. Texts written afterwards through
    // SetTexts are expected to add no entry and no change mark, so what a test finds after a fill
    // comes from the fill.
    void Build(int rows, int columns)
    {
        for (int c = 0; c < columns; ++c)
            dc->AddColumn();
        for (int r = 0; r < rows; ++r)
            dc->AddRow();
        Settle();
    }
    // Tests that go on editing through the data controller after their rows exist, such as by
    // collapsing, sorting or adding bars, have to call this again before they fill. Otherwise the
    // stack size and Modified could reflect the preparation.
    void Settle()
    {
        control.UndoRedoStack()->Clear();
        control.Modified = false;
    }

    // The index counts rows as the table lists them, so after a sort it differs from the tree
    // order. The row is used without a check, so it must exist.
    TGanttCell* Cell(int visibleRow, int column) const { return control.GetVisibleGanttRow(visibleRow)->GetGanttCell(column); }
    // Text i goes to row firstRow + i: two texts with firstRow 5 land in rows 5 and 6, and the
    // other rows of the column keep what they hold.
    void SetTexts(int column, const std::vector<QString>& texts, int firstRow = 0)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            Cell(firstRow + static_cast<int>(i), column)->SetText(texts[i]);
    }
    // Both ends are included, so Texts(0, 2, 5) gives four texts; a fromRow above toRow gives an
    // empty list.
    std::vector<QString> Texts(int column, int fromRow, int toRow) const
    {
        std::vector<QString> result;
        for (int r = fromRow; r <= toRow; ++r)
            result.push_back(Cell(r, column)->Text());
        return result;
    }
};

// ---------------------------------------------------------------------------------------------
// Series: one column, the source texts at the top, the rows below filled

struct SeriesCase {
    // Becomes part of the test's name, so it must be unique within the table and consist of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // False leaves the format settings that are current by default, under which the German names
    // and dates of the table are read.
    bool english;
    std::vector<QString> source;
    // Its length also decides how many rows are filled, so a longer list tests a longer
    // continuation.
    std::vector<QString> expected;
    TAutoFillDataType type;
    // What the fill decided for the column, not what each row received: the cases that run past 32
    // bits expect afvLinear although their cells are copies of the source.
    TAutoDillValueAction action;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const SeriesCase& c, std::ostream* os)
{
    *os << c.name;
}

// The char16_t literals reach QString as UTF-16, so a text such as März does not depend on a
// narrow character encoding. Each literal must end in a zero, since no length is passed.
std::vector<QString> Q(std::initializer_list<const char16_t*> texts)
{
    std::vector<QString> result;
    for (const char16_t* t : texts)
        result.push_back(QString::fromUtf16(t));
    return result;
}

// A series needs one common step between neighbouring cells. 1, 3, 4 has steps 2 and 1 and
// repeats; in 1, 2, empty, 5, 6 only the pairs 1, 2 and 5, 6 count, both by 1, so 7 follows. Names
// count from Sunday as 1, and the step is the plain difference: Samstag to Sonntag is 1 - 7 = -6,
// the next index 1 - 6 = -5 wraps to 2, Montag. Freitag, Samstag, Sonntag has steps 1 and -6 and
// therefore repeats.
const SeriesCase kSeries[] = {
    // Numbers
    {"NumbersGoOnByTheirStep", false, Q({u"1", u"2", u"3"}), Q({u"4", u"5", u"6"}), afdtInteger, afvLinear},
    {"UnequalStepsRepeat", false, Q({u"1", u"3", u"4"}), Q({u"1", u"3", u"4"}), afdtInteger, afvRepeat},
    {"OneNumberRepeats", false, Q({u"5"}), Q({u"5", u"5", u"5"}), afdtInteger, afvRepeat},
    {"ZeroStepBeforeTheFirstStepIsIgnored", false, Q({u"2", u"2", u"4"}), Q({u"6", u"8"}), afdtInteger, afvLinear},
    {"ZeroStepAfterTheFirstStepRepeats", false, Q({u"2", u"4", u"4"}), Q({u"2", u"4", u"4"}), afdtInteger, afvRepeat},
    {"EqualNumbersStayEqual", false, Q({u"7", u"7"}), Q({u"7", u"7"}), afdtInteger, afvLinear},
    {"NumbersGoDown", false, Q({u"3", u"1"}), Q({u"-1", u"-3", u"-5"}), afdtInteger, afvLinear},
    {"PairsThatDoNotParseAreSkipped", false, Q({u"1", u"2", u"", u"5", u"6"}), Q({u"7", u"8"}), afdtInteger, afvLinear},
    {"EmptyCellsBetweenNumbersRepeat", false, Q({u"1", u"", u"3"}), Q({u"1", u"", u"3"}), afdtInteger, afvRepeat},
    // A continuation beyond 32 bits copies the source instead of wrapping.
    {"NumbersPastTheIntegerRangeCopyTheSource", false, Q({u"2147483646", u"2147483647"}),
     Q({u"2147483646", u"2147483647", u"2147483646"}), afdtInteger, afvLinear},
    {"StepWiderThan32BitsCopiesTheSource", false, Q({u"2147483647", u"-2147483648"}), Q({u"2147483647", u"-2147483648"}),
     afdtInteger, afvLinear},
    // Dates
    {"ShortDatesGoOnOverTheMonthEnd", false, Q({u"30.01.2024", u"31.01.2024"}),
     Q({u"01.02.2024", u"02.02.2024", u"03.02.2024"}), afdtDate, afvLinear},
    {"ShortDatesWeekByWeekOverALeapDay", false, Q({u"22.02.2024", u"29.02.2024"}), Q({u"07.03.2024", u"14.03.2024"}),
     afdtDate, afvLinear},
    {"EnglishShortDates", true, Q({u"1/30/2024", u"1/31/2024"}), Q({u"2/1/2024"}), afdtDate, afvLinear},
    {"DayTextsGoOnWithTheirDayName", false, Q({u"Mo, 08.01.24", u"Di, 09.01.24"}), Q({u"Mi, 10.01.24", u"Do, 11.01.24"}),
     afdtDay, afvLinear},
    {"DayTextsDropTheTimeOfDay", false, Q({u"Mo, 08.01.24 14.30", u"Mi, 10.01.24 14.30"}), Q({u"Fr, 12.01.24"}), afdtDay,
     afvLinear},
    {"EnglishDayTexts", true, Q({u"Mon, 08/01/24", u"Tue, 09/01/24"}), Q({u"We, 10/01/24"}), afdtDay, afvLinear},
    // Day names, Sunday first
    {"GermanLongDayNamesWrapAfterSeven", false, Q({u"Montag", u"Mittwoch"}),
     Q({u"Freitag", u"Sonntag", u"Dienstag", u"Donnerstag"}), afdtLongDayNames, afvLinear},
    {"GermanShortDayNames", false, Q({u"Fr", u"Sa"}), Q({u"So", u"Mo", u"Di"}), afdtShortDayNames, afvLinear},
    {"FridayToSundayIsTwoUnequalSteps", false, Q({u"Freitag", u"Samstag", u"Sonntag"}),
     Q({u"Freitag", u"Samstag", u"Sonntag"}), afdtLongDayNames, afvRepeat},
    {"SaturdaySundayGoesOnWithMonday", false, Q({u"Samstag", u"Sonntag"}), Q({u"Montag", u"Dienstag"}), afdtLongDayNames,
     afvLinear},
    {"EnglishLongDayNames", true, Q({u"Monday", u"Wednesday"}), Q({u"Friday", u"Sunday", u"Tuesday"}), afdtLongDayNames,
     afvLinear},
    {"EnglishShortDayNamesBackwards", true, Q({u"Tue", u"Mon"}), Q({u"Sun", u"Sat"}), afdtShortDayNames, afvLinear},
    {"NamesAreCaseSensitive", false, Q({u"montag", u"mittwoch"}), Q({u"montag", u"mittwoch"}), afdtUnknown, afvRepeat},
    // Month names
    {"GermanShortMonthNamesWrapAfterTwelve", false, Q({u"Nov", u"Dez"}), Q({u"Jan", u"Feb"}), afdtShortMonthNames,
     afvLinear},
    {"GermanLongMonthNames", false, Q({u"Oktober", u"November"}), Q({u"Dezember", u"Januar", u"Februar"}),
     afdtLongMonthNames, afvLinear},
    {"MaiIsTakenAsALongMonthName", false, Q({u"April", u"Mai"}), Q({u"Juni", u"Juli"}), afdtLongMonthNames, afvLinear},
    {"EnglishLongMonthNames", true, Q({u"January", u"March"}), Q({u"May", u"July"}), afdtLongMonthNames, afvLinear},
    {"EnglishShortMonthNames", true, Q({u"Dec", u"Nov"}), Q({u"Oct", u"Sep"}), afdtShortMonthNames, afvLinear},
    // Everything else repeats
    {"TextsRepeat", false, Q({u"abc", u"def"}), Q({u"abc", u"def", u"abc"}), afdtUnknown, afvRepeat},
    {"NumberAndDateRepeat", false, Q({u"1", u"08.01.2024"}), Q({u"1", u"08.01.2024"}), afdtUnknown, afvRepeat},
    {"DayNameAndMonthNameRepeat", false, Q({u"Montag", u"März"}), Q({u"Montag", u"März"}), afdtUnknown, afvRepeat},
};

// The chart comes from the fixture and the case from the parameter, and GoogleTest builds a new
// fixture for each case, so no texts or settings carry over from one to the next.
struct AutoFillSeries : AutoFillChart, ::testing::WithParamInterface<SeriesCase> {};

TEST_P(AutoFillSeries, FillsTheRowsBelow)
{
    const SeriesCase& c = GetParam();
    // An optional rather than a local in the if block, because the English settings must still be
    // in force for the fill and the checks; a scope object inside the block would end with it.
    std::optional<TFormatSettingsScope> english;
    if (c.english)
        english.emplace(TFormatSettings::English());
    const int sources = static_cast<int>(c.source.size());
    const int targets = static_cast<int>(c.expected.size());
    // One row more than the fill needs. With three sources and three targets there are seven rows,
    // and row 6 holds the marker text that must survive.
    Build(sources + targets + 1, 1);
    SetTexts(0, c.source);
    Cell(sources + targets, 0)->SetText(QStringLiteral("below"));

    // The target range includes the source, as a dragged selection does. Only the rows after the
    // source's last row are written.
    fill->AutoFill(Range(0, sources - 1, 0, 0), Range(0, sources + targets - 1, 0, 0));

    // An assertion that stops the test, because the next lines index the vector.
    ASSERT_EQ(fill->AutoFillColumns.size(), 1u);
    EXPECT_EQ(fill->AutoFillColumns[0].DataType, c.type);
    EXPECT_EQ(fill->AutoFillColumns[0].ValueAction, c.action);
    EXPECT_EQ(Texts(0, 0, sources - 1), c.source) << "the source stays";
    EXPECT_EQ(Texts(0, sources, sources + targets - 1), c.expected);
    EXPECT_EQ(Cell(sources + targets, 0)->Text(), QStringLiteral("below")) << "nothing past the target range";
}

// The last argument names each test after its case instead of by number, so a single case can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Series, AutoFillSeries, ::testing::ValuesIn(kSeries),
                         [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Values, names and types

TEST(AutoFillTypes, DetectionOrderIsIntegerDayTextDateThenNames)
{
    // The order matters where a text fits several types. The type found here also picks the
    // arithmetic: days for dates, a wrapping index for names, 32-bit numbers for integers.
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("42")), afdtInteger);
    // Blanks around a number do not stop it from being an integer.
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral(" -7 ")), afdtInteger);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("Mo, 08.01.24")), afdtDay);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("08.01.2024")), afdtDate);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("Sonntag")), afdtLongDayNames);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("So")), afdtShortDayNames);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("Mai")), afdtLongMonthNames) << "long before short";
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("Mrz")), afdtShortMonthNames);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QString()), afdtUnknown);
    // A decimal number belongs to none of the types, so a column of them repeats instead of
    // continuing.
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("1,5")), afdtUnknown);
    EXPECT_EQ(TGanttRangeAutoFill::GetValueType(QStringLiteral("4294967296")), afdtUnknown) << "not a 32-bit integer";
}

// The index is counted from 1 and the lookup uses the format settings current at the call, so the
// same text can succeed or fail depending on the scope around it.
TEST(AutoFillTypes, NamesAreLookedUpSundayFirstAndCaseSensitive)
{
    int index = -1;
    EXPECT_TRUE(TryStrToLongDayName(QStringLiteral("Sonntag"), index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(TryStrToLongDayName(QStringLiteral("Samstag"), index));
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(TryStrToShortDayName(QStringLiteral("Mo"), index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(TryStrToLongMonthName(QStringLiteral("März"), index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(TryStrToShortMonthName(QStringLiteral("Dez"), index));
    EXPECT_EQ(index, 12);
    EXPECT_FALSE(TryStrToLongDayName(QStringLiteral("sonntag"), index));
    // A failed lookup overwrites the index with 0, which is no valid name, so a result from an
    // earlier call cannot be mistaken for a hit.
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(TryStrToShortMonthName(QStringLiteral("Dec"), index)) << "the German names are current";
    EXPECT_EQ(index, 0);

    // From here to the end of the test the English names are current, which turns the Dec rejected
    // above into month 12.
    const TFormatSettingsScope english(TFormatSettings::English());
    EXPECT_TRUE(TryStrToShortMonthName(QStringLiteral("Dec"), index));
    EXPECT_EQ(index, 12);
    EXPECT_TRUE(TryStrToLongDayName(QStringLiteral("Sunday"), index));
    EXPECT_EQ(index, 1);
}

TEST(AutoFillTypes, NextValueNeedsABaseAndStaysInRange)
{
    TVariant value;
    QString text;
    // Starts at a value the call must replace: a refused call resets all three outputs, so the
    // date has to come back as 0.
    TDateTime date = -1;
    EXPECT_FALSE(TGanttRangeAutoFill::GetNextValue(TVariant::Null(), 1, afdtInteger, value, text, date));
    EXPECT_TRUE(value.IsNull());
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(date, 0);
    // The base is usable here; it is the unknown type that has no next value.
    EXPECT_FALSE(TGanttRangeAutoFill::GetNextValue(TVariant(3), 1, afdtUnknown, value, text, date));

    // The base, the distance to add and the type go in, and value, text and date come out: 3 + 4 =
    // 7.
    ASSERT_TRUE(TGanttRangeAutoFill::GetNextValue(TVariant(3), 4, afdtInteger, value, text, date));
    EXPECT_EQ(value, TVariant(7));
    EXPECT_EQ(text, QStringLiteral("7"));
    EXPECT_EQ(date, 0) << "a number is no date";

    // 8 January 2024 is a Monday, so two days on must give the day name Mi together with the 10th.
    const TDateTime mon = EncodeDate(2024, 1, 8);
    ASSERT_TRUE(TGanttRangeAutoFill::GetNextValue(TVariant::FromDate(mon), 2, afdtDay, value, text, date));
    EXPECT_EQ(date, mon + 2);
    EXPECT_EQ(value, TVariant::FromDate(mon + 2));
    EXPECT_EQ(text, QStringLiteral("Mi, 10.01.24"));

    // Half a day before the limit plus one day lies half a day beyond it, so the sum has to be
    // refused rather than formatted.
    EXPECT_FALSE(TGanttRangeAutoFill::GetNextValue(TVariant::FromDate(MaxDateTime - 0.5), 1, afdtDate, value, text, date))
        << "past the last date of the calendar";
    // Adding 1 to the largest 64-bit number would overflow, so the range has to be checked before
    // the addition is made.
    EXPECT_FALSE(TGanttRangeAutoFill::GetNextValue(TVariant(std::numeric_limits<std::int64_t>::max()), 1, afdtInteger,
                                                   value, text, date));

    // Names wrap for any step, however large, without overflowing.
    ASSERT_TRUE(TGanttRangeAutoFill::GetNextValue(TVariant(7), std::numeric_limits<std::int64_t>::min(), afdtLongDayNames,
                                                  value, text, date));
    // Reducing the step before adding keeps the sum small. The smallest 64-bit number leaves -1
    // when divided by 7, so 7 - 1 = 6 and the expected index is 6, Friday. The added 7 and the
    // second remainder would lift a negative result into 0 to 6.
    const std::int64_t expected = ((7 + std::numeric_limits<std::int64_t>::min() % 7) % 7 + 7) % 7;
    // Indexes run from 1 to 7, so a remainder of 0 stands for 7.
    EXPECT_EQ(value, TVariant(expected == 0 ? 7 : static_cast<int>(expected)));
    ASSERT_TRUE(TGanttRangeAutoFill::GetNextValue(TVariant(12), 1, afdtLongMonthNames, value, text, date));
    EXPECT_EQ(value, TVariant(1));
    EXPECT_EQ(text, QStringLiteral("Januar"));
}

// ---------------------------------------------------------------------------------------------
// Columns and rows of a fill

TEST_F(AutoFillChart, EveryColumnOfTheSpanGoesItsOwnWay)
{
    // Three types side by side show that type and step are worked out per column: Jan and Mrz are
    // months 1 and 3, so step 2 gives 5, 7, 9 and 11, while the numbers beside them go up by 1.
    Build(6, 3);
    SetTexts(0, Q({u"1", u"2"}));
    SetTexts(1, Q({u"Jan", u"Mrz"}));
    SetTexts(2, Q({u"x", u"y"}));
    fill->AutoFill(Range(0, 1, 0, 2), Range(0, 5, 0, 2));
    EXPECT_EQ(Texts(0, 2, 5), Q({u"3", u"4", u"5", u"6"}));
    EXPECT_EQ(Texts(1, 2, 5), Q({u"Mai", u"Jul", u"Sep", u"Nov"}));
    EXPECT_EQ(Texts(2, 2, 5), Q({u"x", u"y", u"x", u"y"}));
}

TEST_F(AutoFillChart, ValuesAreCopiedWithTheirTextsOrContinued)
{
    Build(4, 2);
    // The value is set before the text because the text is meant to differ from what 1.5 would
    // show; the fill must keep the same order for its copies.
    Cell(0, 0)->SetCellValue(TVariant(1.5));
    Cell(0, 0)->SetText(QStringLiteral("anderthalb"));
    SetTexts(1, Q({u"10", u"20"}));
    fill->AutoFill(Range(0, 1, 0, 1), Range(0, 3, 0, 1));
    // Two source rows repeat in turn, so row 2 copies row 0 and row 3 copies row 1, including the
    // null value of row 1.
    EXPECT_EQ(Cell(2, 0)->Value(), TVariant(1.5));
    EXPECT_EQ(Cell(2, 0)->Text(), QStringLiteral("anderthalb")) << "the text after the value";
    EXPECT_TRUE(Cell(3, 0)->Value().IsNull()) << "the second source row has no value";
    // A continued cell gets a number as its value, not just the text: 20 + 2 * 10 = 40 in the
    // second filled row.
    EXPECT_EQ(Cell(3, 1)->Value(), TVariant(40));
    EXPECT_EQ(Cell(3, 1)->Text(), QStringLiteral("40"));
}

TEST_F(AutoFillChart, ReadOnlyColumnsAreLeftAlone)
{
    Build(4, 3);
    control.Columns()->Items(1)->SetReadOnly(true);
    for (int c = 0; c < 3; ++c)
        SetTexts(c, Q({u"1", u"2"}));
    fill->AutoFill(Range(0, 1, 0, 2), Range(0, 3, 0, 2));
    // Skipped columns have no entry, so the position in this vector is not the column number;
    // AColumnIndex tells which column an entry belongs to.
    ASSERT_EQ(fill->AutoFillColumns.size(), 2u);
    EXPECT_EQ(fill->AutoFillColumns[0].AColumnIndex, 0);
    EXPECT_EQ(fill->AutoFillColumns[1].AColumnIndex, 2);
    EXPECT_EQ(Texts(0, 2, 3), Q({u"3", u"4"}));
    EXPECT_EQ(Texts(1, 2, 3), Q({u"", u""}));
    EXPECT_EQ(Texts(2, 2, 3), Q({u"3", u"4"}));
}

TEST_F(AutoFillChart, ColumnsRunFromTheSmallerStartToTheSmallerEnd)
{
    Build(4, 4);
    for (int c = 0; c < 4; ++c)
        SetTexts(c, Q({u"1", u"2"}));
    // From min(1, 0) to min(3, 2).
    fill->AutoFill(Range(0, 1, 1, 3), Range(0, 3, 0, 2));
    // The span is columns 0 to 2: column 0 is filled although the source range starts at 1, and
    // column 3 is left although the source reaches it.
    ASSERT_EQ(fill->AutoFillColumns.size(), 3u);
    EXPECT_EQ(Texts(0, 2, 2), Q({u"3"}));
    EXPECT_EQ(Texts(1, 2, 2), Q({u"3"}));
    EXPECT_EQ(Texts(2, 2, 2), Q({u"3"}));
    EXPECT_EQ(Texts(3, 2, 2), Q({u""}));
}

TEST_F(AutoFillChart, RowsFoldedUnderACollapsedParentNeitherGiveNorTake)
{
    // Visible list: A, B, B.1 (folded), B.2 (folded), C, D.
    dc->AddColumn();
    TGanttRow* a = dc->AddRow();
    TGanttRow* b = dc->AddRow();
    TGanttRow* b1 = dc->AddChildRow(b);
    TGanttRow* b2 = dc->AddChildRow(b);
    TGanttRow* c = dc->AddRow();
    TGanttRow* d = dc->AddRow();
    b->Collapse();
    Settle();
    // Folded rows still count in the visible list, so B.1 and B.2 hold the indexes 2 and 3 and C
    // is row 4. The ranges below depend on this numbering.
    ASSERT_EQ(control.VisibleRowCount(), 6);
    ASSERT_TRUE(b1->Folded());
    a->GetGanttCell(0)->SetText(QStringLiteral("1"));
    b->GetGanttCell(0)->SetText(QStringLiteral("2"));
    b1->GetGanttCell(0)->SetText(QStringLiteral("hidden"));

    // The source reaches into the folded rows; the hidden text would otherwise break the series.
    fill->AutoFill(Range(0, 2, 0, 0), Range(0, 5, 0, 0));
    EXPECT_EQ(b1->GetGanttCell(0)->Text(), QStringLiteral("hidden"));
    EXPECT_EQ(b2->GetGanttCell(0)->Text(), QString());
    // Folded rows use up no step: C follows directly on B's 2 and becomes 3, although three list
    // positions lie between them.
    EXPECT_EQ(c->GetGanttCell(0)->Text(), QStringLiteral("3"));
    EXPECT_EQ(d->GetGanttCell(0)->Text(), QStringLiteral("4"));

    // Repeating cycles over the shown source rows only.
    c->GetGanttCell(0)->SetText(QString());
    d->GetGanttCell(0)->SetText(QString());
    a->GetGanttCell(0)->SetText(QStringLiteral("x"));
    b->GetGanttCell(0)->SetText(QStringLiteral("y"));
    fill->AutoFill(Range(0, 2, 0, 0), Range(0, 5, 0, 0));
    EXPECT_EQ(c->GetGanttCell(0)->Text(), QStringLiteral("x"));
    EXPECT_EQ(d->GetGanttCell(0)->Text(), QStringLiteral("y"));
    EXPECT_EQ(b2->GetGanttCell(0)->Text(), QString());
}

TEST_F(AutoFillChart, InASortedTableTheRowsSeenBelowAreFilled)
{
    Build(4, 2);
    // Tree order r0..r3; sorted by column 0 the table shows r3, r1, r0, r2.
    std::vector<TGanttRow*> tree;
    // The row pointers are collected before the sort, while list and tree order still agree, so
    // each row can be identified afterwards wherever the table shows it.
    for (int i = 0; i < 4; ++i)
        tree.push_back(control.Rows().Items(i));
    // By key, r3 has a, r1 has b, r0 has c and r2 has d, which gives the order the table shows
    // after sorting.
    const auto keys = Q({u"c", u"b", u"d", u"a"});
    for (int i = 0; i < 4; ++i)
        tree[static_cast<std::size_t>(i)]->GetGanttCell(0)->SetText(keys[static_cast<std::size_t>(i)]);
    dc->SortColumn(0, csAsc);
    ASSERT_EQ(control.GetVisibleGanttRow(0), tree[3]);
    Settle();
    // SetTexts goes by the shown order, so 10 and 20 land in r3 and r1, and the fill must continue
    // into r0 and r2. Filling in tree order would put the values into the wrong rows.
    SetTexts(1, Q({u"10", u"20"}));
    fill->AutoFill(Range(0, 1, 1, 1), Range(0, 3, 1, 1));
    EXPECT_EQ(tree[3]->GetGanttCell(1)->Text(), QStringLiteral("10"));
    EXPECT_EQ(tree[1]->GetGanttCell(1)->Text(), QStringLiteral("20"));
    EXPECT_EQ(tree[0]->GetGanttCell(1)->Text(), QStringLiteral("30"));
    EXPECT_EQ(tree[2]->GetGanttCell(1)->Text(), QStringLiteral("40"));
}

// ---------------------------------------------------------------------------------------------
// Automatic columns

struct AutoFillBars : AutoFillChart {
    const TDateTime kMon = EncodeDate(2024, 1, 8);

    TDateTime StartOf(int visibleRow) const { return control.GetVisibleGanttRow(visibleRow)->GetStartDate(); }

    // One automatic column over the rows; row i gets a task bar over bars[i] (rows beyond have none).
    void BuildBars(TGanttColumnEditorType kind, int rows, const std::vector<std::pair<TDateTime, TDateTime>>& bars)
    {
        // The column's kind decides which property of the bars its cells show and which one a fill
        // writes back to them.
        dc->AddColumn(kind);
        for (int r = 0; r < rows; ++r)
            dc->AddRow();
        // There must be at least as many rows as bars, since row i is looked up for bar i without
        // a check.
        for (std::size_t i = 0; i < bars.size(); ++i)
            dc->AddTaskBar(bars[i].first, bars[i].second, control.GetVisibleGanttRow(static_cast<int>(i)));
        // The cell texts of an automatic column come from the bars, so they are rebuilt once the
        // bars exist; the fill reads these texts as its source.
        dc->RebuildRowAutoValues();
        Settle();
    }
};

TEST_F(AutoFillBars, AStartColumnMovesTheBarsOfEveryFilledRow)
{
    // The third bar starts well away from the series, so its arrival at kMon + 2 can only come
    // from the fill. The fourth row has no bar at all.
    BuildBars(etAutoStart, 4, {{kMon, kMon + 1}, {kMon + 1, kMon + 2}, {kMon + 20, kMon + 21}});
    // The fill detects its series from these day texts, so the test stops here if the column does
    // not show them.
    ASSERT_EQ(Texts(0, 0, 1), Q({u"Mo, 08.01.24", u"Di, 09.01.24"}));
    const std::string before = ChartState(control);

    fill->AutoFill(Range(0, 1, 0, 0), Range(0, 3, 0, 0));
    EXPECT_EQ(fill->AutoFillColumns[0].DataType, afdtDay);
    EXPECT_EQ(StartOf(2), kMon + 2) << "the bar moved";
    EXPECT_EQ(StartOf(3), kMon + 3) << "a row without bars gets one";
    EXPECT_EQ(Texts(0, 2, 3), Q({u"Mi, 10.01.24", u"Do, 11.01.24"}));
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), 1u) << "the bar writes make no snapshots of their own";

    // One undo must both return the moved bar to its old start and remove the bar made for the
    // fourth row.
    control.UndoRedoStack()->Undo();
    EXPECT_EQ(ChartState(control), before);
}

TEST_F(AutoFillBars, ARepeatedStartPutsEveryRowOnTheSameDay)
{
    // A single source row gives no pair and so no step, which is why the dates repeat instead of
    // going on day by day.
    BuildBars(etAutoStart, 3, {{kMon, kMon + 2}, {kMon + 7, kMon + 9}, {kMon + 14, kMon + 16}});
    fill->AutoFill(Range(0, 0, 0, 0), Range(0, 2, 0, 0));
    EXPECT_EQ(StartOf(1), kMon);
    EXPECT_EQ(StartOf(2), kMon);
    EXPECT_EQ(Texts(0, 1, 2), Q({u"Mo, 08.01.24", u"Mo, 08.01.24"}));
}

TEST_F(AutoFillBars, ADurationColumnGivesEveryFilledRowTheDuration)
{
    BuildBars(etAutoDuration, 3, {{kMon, kMon + 3}, {kMon + 7, kMon + 8}});
    ASSERT_EQ(Texts(0, 0, 0), Q({u"3 Tage"}));

    // A duration text is no series: it repeats, and the rows' bars take it.
    fill->AutoFill(Range(0, 0, 0, 0), Range(0, 2, 0, 0));
    EXPECT_EQ(Texts(0, 1, 2), Q({u"3 Tage", u"3 Tage"}));
    // The bar starts at kMon + 7 and was one day long; with three days it ends at kMon + 10.
    EXPECT_EQ(control.GetVisibleGanttRow(1)->GetEndDate(), kMon + 10) << "the bar keeps its start";
    // The third row had no bar, so a duration of 3 shows that the fill made one.
    EXPECT_EQ(control.GetVisibleGanttRow(2)->GetEffectiveDuration(btAllBars), 3.0);
}

// ---------------------------------------------------------------------------------------------
// One undo step, the change report

TEST_F(AutoFillChart, OneUndoStepTakesTheWholeFillBack)
{
    Build(8, 3);
    SetTexts(0, Q({u"1", u"2"}));
    SetTexts(1, Q({u"Montag", u"Dienstag"}));
    SetTexts(2, Q({u"a", u"b"}), 0);
    // Rows 5 and 6 lie inside the target, so the undo has to bring back overwritten texts and not
    // merely empty the cells.
    SetTexts(2, Q({u"old", u"old"}), 5);
    control.Selection()->SelectRange(0, 0, 1, 2);
    const std::string before = ChartState(control);
    // Attached only after the texts are in place, so that the calls counted are those of the fill.
    EventRecorder<TObject*, const QString&> modified;
    control.OnDataModified = modified.Callback();

    fill->AutoFill(Range(0, 1, 0, 2), Range(0, 7, 0, 2));
    ASSERT_NE(ChartState(control), before);
    ASSERT_EQ(control.UndoRedoStack()->UndoStack.size(), 1u);
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.back().Caption, QStringLiteral("Zelleninhalt automatisch füllen"));
    EXPECT_FALSE(control.UndoRedoStack()->IsUndoBlocked()) << "undo is free again";
    EXPECT_FALSE(control.IsInUpdateMode());
    // The fill reports like every other edit, so that a host saving on Modified keeps it.
    EXPECT_TRUE(control.Modified);
    // Six rows in three columns are written, yet the host hears of it once, with the same caption
    // as the undo entry.
    ASSERT_EQ(modified.Count(), 1u);
    EXPECT_EQ(std::get<1>(modified.Calls()[0]), QStringLiteral("Zelleninhalt automatisch füllen"));

    control.UndoRedoStack()->Undo();
    EXPECT_EQ(ChartState(control), before);
}

TEST_F(AutoFillChart, AnUndoBlockOfTheCallerSurvivesTheFill)
{
    Build(3, 1);
    SetTexts(0, Q({u"1"}));
    // The fill blocks undo for its own writes and must release only that block. Under the caller's
    // block it takes no snapshot but still fills the cells.
    control.UndoRedoStack()->BlockUndo();
    fill->AutoFill(Range(0, 0, 0, 0), Range(0, 2, 0, 0));
    EXPECT_TRUE(control.UndoRedoStack()->IsUndoBlocked());
    EXPECT_TRUE(control.UndoRedoStack()->UndoStack.empty());
    EXPECT_EQ(Texts(0, 1, 2), Q({u"1", u"1"}));
}

// Each pair of ranges leaves nothing to fill in a chart of six rows and two columns.
struct NoFillCase {
    const char* name;
    TSelectionRange from;
    TSelectionRange to;
};

void PrintTo(const NoFillCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fill needs rows below the source's last row. Upwards and Sideways end on the same row as their
// source; in the last case 99 is cut to row 5, where the source ends too. Columns 5 to 7 lie past
// the last index 1, and a target of -1 pulls the smaller end to -1.
const NoFillCase kNoFill[] = {
    {"Upwards", Range(2, 3, 0, 1), Range(0, 3, 0, 1)},
    {"Sideways", Range(0, 1, 0, 0), Range(0, 1, 0, 1)},
    {"NoSourceRange", Range(-1, -1, -1, -1), Range(0, 3, 0, 1)},
    {"NoTargetColumns", Range(0, 1, 0, 1), Range(0, 3, -1, -1)},
    {"SourceBelowTheRows", Range(9, 12, 0, 1), Range(9, 20, 0, 1)},
    {"ColumnsBeyondTheColumns", Range(0, 1, 5, 7), Range(0, 3, 5, 7)},
    {"TargetEndsAtTheSourceAfterCutting", Range(2, 5, 0, 1), Range(2, 99, 0, 1)},
};

struct AutoFillNothing : AutoFillChart, ::testing::WithParamInterface<NoFillCase> {};

TEST_P(AutoFillNothing, ChangesNoCellButTakesTheSnapshot)
{
    Build(6, 2);
    for (int c = 0; c < 2; ++c)
        SetTexts(c, Q({u"1", u"2", u"3", u"4", u"5", u"6"}));
    // Every cell holds a number that would continue as a series, so a fill that went ahead by
    // mistake would alter this state.
    const std::string before = ChartState(control);
    fill->AutoFill(GetParam().from, GetParam().to);
    EXPECT_TRUE(fill->AutoFillColumns.empty());
    EXPECT_EQ(ChartState(control), before);
    // The snapshot is taken before it is known whether there is anything to fill, so even an idle
    // call leaves one entry, while Modified stays unset.
    EXPECT_EQ(control.UndoRedoStack()->UndoStack.size(), 1u);
    EXPECT_FALSE(control.Modified) << "no cell was written";
}

INSTANTIATE_TEST_SUITE_P(Ranges, AutoFillNothing, ::testing::ValuesIn(kNoFill),
                         [](const ::testing::TestParamInfo<NoFillCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Ranges that do not fit the chart

TEST_F(AutoFillChart, AReversedSourceRangeIsPutInOrder)
{
    Build(5, 1);
    SetTexts(0, Q({u"1", u"2", u"3"}));
    // The source 2 to 0 is read as 0 to 2. Its last row is then 2, so rows 3 and 4 are filled and
    // the step is +1 rather than -1.
    fill->AutoFill(Range(2, 0, 0, 0), Range(0, 4, 0, 0));
    EXPECT_EQ(Texts(0, 3, 4), Q({u"4", u"5"}));
}

TEST_F(AutoFillChart, ATargetBeyondTheRowsAndColumnsIsCutToThem)
{
    Build(4, 2);
    SetTexts(0, Q({u"1", u"2"}));
    SetTexts(1, Q({u"a", u"b"}));
    fill->AutoFill(Range(0, 1, 0, 50), Range(0, 1000, 0, 50));
    ASSERT_EQ(fill->AutoFillColumns.size(), 2u);
    // The recorded end is the cut one: four rows make 3 the last index, not the requested 1000.
    EXPECT_EQ(fill->AutoFillColumns[0].ARowFillTo, 3);
    EXPECT_EQ(Texts(0, 2, 3), Q({u"3", u"4"}));
    EXPECT_EQ(Texts(1, 2, 3), Q({u"a", u"b"}));
}

// ---------------------------------------------------------------------------------------------
// The end of a fill-handle drag

struct AutoFillDrag : AutoFillChart {
    void SetUp() override
    {
        Build(4, 1);
        SetTexts(0, Q({u"1", u"2"}));
        // As the drag does it: the range at the press is the anchor, the drag spans from it.
        control.Selection()->SelectRange(0, 0, 1, 0);
        // Has to come between the two selections, since it keeps the range selected at that
        // moment. Stored after the second one, the anchor would already cover rows 0 to 3 and
        // nothing would be left to fill.
        control.Selection()->StoreCurrentSelectionRange();
        control.Selection()->SelectRange(0, 0, 3, 0);
    }
};

// The stored range of rows 0 to 1 acts as the source and the current selection of rows 0 to 3 as
// the target; the result tells whether a fill took place.
TEST_F(AutoFillDrag, FillsFromTheAnchorToTheSelection)
{
    EXPECT_TRUE(fill->AutoFillFromStoredRange());
    EXPECT_EQ(Texts(0, 2, 3), Q({u"3", u"4"}));
}

TEST_F(AutoFillDrag, DoesNothingWhileTheControlIsDisabled)
{
    control.setEnabled(false);
    EXPECT_FALSE(fill->AutoFillFromStoredRange());
    EXPECT_EQ(Texts(0, 2, 3), Q({u"", u""}));
    // Unlike a fill whose ranges turn out empty, a refused drag leaves no snapshot behind.
    EXPECT_TRUE(control.UndoRedoStack()->UndoStack.empty());
}

TEST_F(AutoFillDrag, DoesNothingWhenAutoFillIsSwitchedOff)
{
    control.OptionsBehaviour()->SetAutoFillCells(false);
    EXPECT_FALSE(fill->AutoFillFromStoredRange());
    EXPECT_EQ(Texts(0, 2, 3), Q({u"", u""}));
}

TEST_F(AutoFillDrag, DoesNothingWithSeveralRanges)
{
    // Adds the cell in row 3 as a second range. With more than one range the drag has no single
    // target, so it is refused as a whole.
    control.Selection()->SelectRange(3, 0, 3, 0, omAddToSelection);
    EXPECT_FALSE(fill->AutoFillFromStoredRange());
    EXPECT_EQ(Texts(0, 2, 3), Q({u"", u""}));
}

} // namespace
