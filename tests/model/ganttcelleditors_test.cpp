/*
 * Checks the editor properties of Gantt columns: how they compare two cell texts, order a list,
 * turn a text into a value and back, caption their sort directions, start out and copy from each
 * other. Comparisons, conversions and captions are tables of cases fed to parameterised tests;
 * defaults and the special copying rules are plain tests. Small factory helpers build fresh
 * editors, so settings made in one test do not reach the next through them. Configure and Settings
 * work as a pair for the Assign tests: the first moves an editor away from its defaults, the
 * second turns its settings into a text that can be compared. Expected texts are German unless a
 * test switches to English first.
 */
#include "control/orbelle.h"
#include "foundation/ganttresources.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "platform/formatsettings.h"
#include "platform/imagelist.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace vantrel;

namespace {

// Goes through the factory, so a test gets the concrete class that CreateEditorProperties picks
// for the kind. The static_casts further down rely on that mapping. The caller owns the result.
std::unique_ptr<TEditorProperties> Editor(TGanttColumnEditorType kind)
{
    return CreateEditorProperties(kind, nullptr, nullptr);
}

// The factory delivers a date-time editor with kind dtkDate, so a time editor has to be built
// directly and switched over afterwards.
std::unique_ptr<TEditorProperties> TimeEditor()
{
    auto editor = std::make_unique<TDateTimeEditorProperties>(nullptr, nullptr);
    editor->SetKind(dtkTime);
    return editor;
}

QString S(const char16_t* text)
{
    // Without a length, fromUtf16 reads up to the terminating zero, so the case texts must be
    // zero-terminated and cannot contain a zero themselves.
    return QString::fromUtf16(text);
}

// ---- Compare, one table per kind ----

struct CompareCase {
    // Serves both as the test's name and as its printout. GoogleTest accepts only letters, digits
    // and underscores here, and a name must be unique within its table.
    const char* name;
    const char16_t* a;
    const char16_t* b;
    // Exactly -1, 0 or 1 for Compare(a, b), not just a sign, because the picking of the sort order
    // tests for -1 and 1 literally.
    int expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CompareCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<CompareCase>& info)
{
    return info.param.name;
}

// Checks each pair in both directions, so a table needs to list it only once: "ab" against "a"
// expects 1, and "a" against "ab" must then give -1. For an expected 0 both directions have to
// give 0.
void ExpectCompare(const TEditorProperties& editor, const CompareCase& c)
{
    EXPECT_EQ(editor.Compare(S(c.a), S(c.b)), c.expected) << "\"" << S(c.a).toStdString() << "\" vs \"" << S(c.b).toStdString() << "\"";
    EXPECT_EQ(editor.Compare(S(c.b), S(c.a)), -c.expected) << "antisymmetric";
}

class TextCompare : public ::testing::TestWithParam<CompareCase> {};
// The three kinds must agree on every row, since they are held to one shared table.
TEST_P(TextCompare, CollationWithoutRegardToCase)
{
    ExpectCompare(*Editor(etSingleLineText), GetParam());
    ExpectCompare(*Editor(etComboBox), GetParam());
    ExpectCompare(*Editor(etIndicator), GetParam());
}
// Two rows tell collation from other orders. By code point "Ä" (U+00C4) would come after "B", but
// here it sorts with "A". "10" comes before "9" because "1" is compared with "9" as a character,
// not as part of a number.
INSTANTIATE_TEST_SUITE_P(Texts, TextCompare,
                         ::testing::Values(CompareCase{"Less", u"a", u"B", -1}, CompareCase{"CaseOnly", u"abc", u"ABC", 0},
                                           CompareCase{"Equal", u"x", u"x", 0}, CompareCase{"EmptyFirst", u"", u"a", -1},
                                           CompareCase{"UmlautAsA", u"Äpfel", u"Birne", -1}, CompareCase{"Longer", u"ab", u"a", 1},
                                           CompareCase{"DigitsAsText", u"10", u"9", -1}),
                         CaseName);

class DateCompare : public ::testing::TestWithParam<CompareCase> {};
// An empty text and "0" both count as day 0, which is 30.12.1899. A text that is no date equals
// whatever it is compared with. Compare is therefore not transitive: "abc" equals both "" and
// 01.01.2024, although those two differ.
TEST_P(DateCompare, DatesOrZeroOrEqual)
{
    ExpectCompare(*Editor(etDateTime), GetParam());
}
// The day before day 0 has the value -1, so the empty text with its 0 is the greater one and
// BeforeDayZero expects 1. An implementation that put empty texts first without looking at the
// value would fail there.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateCompare,
    ::testing::Values(CompareCase{"Earlier", u"01.01.2024", u"02.01.2024", -1}, CompareCase{"SameDay", u"05.03.2024", u"05.03.2024", 0},
                      CompareCase{"YearsApart", u"31.12.1999", u"01.01.2000", -1}, CompareCase{"EmptyIsDayZero", u"", u"01.01.1900", -1},
                      CompareCase{"ZeroIsDayZero", u"0", u"01.01.1900", -1}, CompareCase{"ZeroEqualsEmpty", u"0", u"", 0},
                      CompareCase{"ZeroEqualsItsDate", u"0", u"30.12.1899", 0}, CompareCase{"BeforeDayZero", u"", u"29.12.1899", 1},
                      CompareCase{"NotADateEqualsDate", u"abc", u"01.01.2024", 0}, CompareCase{"NotADateEqualsEmpty", u"abc", u"", 0}),
    CaseName);

class TimeCompare : public ::testing::TestWithParam<CompareCase> {};
// The same rules as for dates, but on the time of day: empty and "0" are midnight, and a text that
// is no time, including a plain date, equals its counterpart.
TEST_P(TimeCompare, TimesOrZeroOrEqual)
{
    ExpectCompare(*TimeEditor(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Times, TimeCompare,
                         ::testing::Values(CompareCase{"Earlier", u"08:00", u"09:30", -1}, CompareCase{"WithSeconds", u"08:00:01", u"08:00", 1},
                                           CompareCase{"EmptyIsMidnight", u"", u"00:00", 0}, CompareCase{"ZeroIsMidnight", u"0", u"00:01", -1},
                                           CompareCase{"DateIsNoTime", u"05.03.2024", u"08:00", 0},
                                           CompareCase{"Garbage", u"x", u"08:00", 0}),
                         CaseName);

// Builds the text with DayToStr instead of a literal, so the cases follow the format that function
// writes. Seconds are fixed at 0; without the last two arguments the moment is midnight.
QString Day(int y, int m, int d, int h = 0, int n = 0)
{
    return DayToStr(EncodeDateTime(y, m, d, h, n, 0, 0));
}

class AutoStartEndCompare : public ::testing::TestWithParam<TGanttColumnEditorType> {};
// Both automatic kinds must read day texts, plain dates, empty texts and "0" alike, whichever kind
// is set on the editor. The loop repeats all checks on one object, so the second round also shows
// that the first left nothing behind.
TEST_P(AutoStartEndCompare, DayTextsCompareAsDateTimesOnEitherGrid)
{
    auto editor = Editor(GetParam());
    // Only a typed view for reaching SetKind; the unique_ptr keeps ownership. The cast holds
    // because the automatic kinds descend from the date-time properties.
    auto* dates = static_cast<TDateTimeEditorProperties*>(editor.get());
    for (const TDateTimeKind kind : {dtkDate, dtkTime}) {
        // The kind that the last opened editor left behind must not matter.
        dates->SetKind(kind);
        EXPECT_EQ(editor->Compare(Day(2024, 3, 5, 8), Day(2024, 3, 5, 14)), -1) << "hours of one day";
        EXPECT_EQ(editor->Compare(Day(2024, 3, 6), Day(2024, 3, 5, 23)), 1);
        EXPECT_EQ(editor->Compare(Day(2024, 3, 5, 14, 30), Day(2024, 3, 5, 14, 30)), 0);
        EXPECT_EQ(editor->Compare(QString(), Day(2024, 3, 5)), -1) << "empty is day 0";
        EXPECT_EQ(editor->Compare(QStringLiteral("0"), QString()), 0);
        EXPECT_EQ(editor->Compare(QStringLiteral("05.03.2024"), Day(2024, 3, 5, 1)), -1) << "a plain date is midnight";
        EXPECT_EQ(editor->Compare(QStringLiteral("12. KW"), Day(2024, 3, 5)), 0) << "no date: equal";
    }
}
INSTANTIATE_TEST_SUITE_P(Kinds, AutoStartEndCompare, ::testing::Values(etAutoStart, etAutoEnd),
                         [](const auto& info) { return std::string(info.param == etAutoStart ? "AutoStart" : "AutoEnd"); });

class SpinCompare : public ::testing::TestWithParam<CompareCase> {};
// Emptiness is decided first: "" comes before "-100" and even before "x", so unlike in the date
// kinds it does not stand for 0. Two non-empty texts compare by value if both are whole numbers,
// otherwise they are equal.
TEST_P(SpinCompare, EmptyFirstNumbersByValueOthersEqual)
{
    ExpectCompare(*Editor(etSpinEdit), GetParam());
}
// Extremes catches a comparison done by subtraction, since 2147483647 - (-2147483648) does not fit
// into 32 bits. One more than the maximum, 2147483648, no longer reads as a number and so equals
// "1", just as "1,5" does.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SpinCompare,
    ::testing::Values(CompareCase{"BothEmpty", u"", u"", 0}, CompareCase{"EmptyBeforeNumber", u"", u"5", -1},
                      CompareCase{"EmptyBeforeNegative", u"", u"-100", -1}, CompareCase{"EmptyBeforeText", u"", u"x", -1},
                      CompareCase{"ByValueNotText", u"2", u"10", -1}, CompareCase{"Negative", u"-3", u"2", 1 - 2},
                      CompareCase{"Equal", u"7", u"7", 0}, CompareCase{"Extremes", u"2147483647", u"-2147483648", 1},
                      CompareCase{"TooLargeIsText", u"2147483648", u"1", 0}, CompareCase{"TextEqualsNumber", u"x", u"5", 0},
                      CompareCase{"FractionIsText", u"1,5", u"1", 0}),
    CaseName);

class DurationCompare : public ::testing::TestWithParam<CompareCase> {};
// Only the number in the text counts, and the unit is not converted: "3 Stunden" equals "3
// Wochen". An empty text is 0, so it equals "0 Tage" and is less than "0,5 Tage".
TEST_P(DurationCompare, NumbersInTheTexts)
{
    ExpectCompare(*Editor(etAutoDuration), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Durations, DurationCompare,
                         ::testing::Values(CompareCase{"Days", u"2 Tage", u"10 Tage", -1}, CompareCase{"Fraction", u"1,5 Tage", u"1 Tag", 1},
                                           CompareCase{"UnitIgnored", u"3 Stunden", u"3 Wochen", 0},
                                           CompareCase{"EmptyIsZero", u"", u"0 Tage", 0}, CompareCase{"Half", u"0,5 Tage", u"", 1},
                                           CompareCase{"Garbage", u"abc", u"0", 0}),
                         CaseName);

class CurrencyCompare : public ::testing::TestWithParam<CompareCase> {};
// "1.234,50 €" is read as 1234.5, with the point as thousands separator, and so lies above 999.
// Compared as text it would lie below, because "1" comes before "9". An empty text counts as 0.
TEST_P(CurrencyCompare, AmountsInTheTexts)
{
    ExpectCompare(*Editor(etCurrencyEdit), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Amounts, CurrencyCompare,
                         ::testing::Values(CompareCase{"Thousands", u"1.234,50 €", u"999,00 €", 1},
                                           CompareCase{"Negative", u"-2,00 €", u"1,00 €", -1}, CompareCase{"Cents", u"0,10 €", u"0,09 €", 1},
                                           CompareCase{"Equal", u"5 €", u"5,00 €", 0}, CompareCase{"Empty", u"", u"0,00 €", 0}),
                         CaseName);

class EnglishNumberCompare : public ::testing::TestWithParam<CompareCase> {};
TEST_P(EnglishNumberCompare, CurrencyAndDurationUseTheLocaleSeparators)
{
    // Settings and resources are switched before the editors are created and the texts read. With
    // the German separators the roles of point and comma would be swapped, so "1.5 days" would not
    // mean one and a half.
    TFormatSettingsScope english(TFormatSettings::English());
    CreateDefaultRessources_ENG();
    ExpectCompare(*Editor(etCurrencyEdit), GetParam());
    ExpectCompare(*Editor(etAutoDuration), GetParam());
}
INSTANTIATE_TEST_SUITE_P(English, EnglishNumberCompare,
                         ::testing::Values(CompareCase{"Thousands", u"$1,234.50", u"$999.00", 1},
                                           CompareCase{"Fraction", u"1.5 days", u"10 days", -1}, CompareCase{"Cents", u"$0.10", u"$0.09", 1},
                                           CompareCase{"Negative", u"-$2.00", u"$1.00", -1}),
                         CaseName);

// The second argument is what comes back for an unreadable text. With -1 a failure can be told
// from a real 0. A minus inside the number, as in "1-2", makes the whole text unreadable, while a
// missing digit before the separator does not: ",5" is 0.5.
TEST(LocaleCurrStrToFloat, ReadsWithTheLocaleSeparators)
{
    EXPECT_DOUBLE_EQ(LocaleCurrStrToFloat(QStringLiteral("1.234,56 €"), -1), 1234.56);
    EXPECT_DOUBLE_EQ(LocaleCurrStrToFloat(QStringLiteral("abc"), -1), -1);
    EXPECT_DOUBLE_EQ(LocaleCurrStrToFloat(QStringLiteral("1-2"), -1), -1);
    EXPECT_DOUBLE_EQ(LocaleCurrStrToFloat(QStringLiteral(",5"), -1), 0.5);
    EXPECT_DOUBLE_EQ(LocaleCurrStrToFloat(QStringLiteral("1.234,56 €"), 0), GCurrStrToFloat(QStringLiteral("1.234,56 €"), 0))
        << "the same as the tolerant reader in German";
    TFormatSettingsScope english(TFormatSettings::English());
    EXPECT_DOUBLE_EQ(LocaleCurrStrToFloat(QStringLiteral("$1,234.56"), -1), 1234.56);
}

// ---- the sort order equals the picking of the repeated selection ----

std::vector<int> ReferencePicks(const TEditorProperties& editor, const std::vector<QString>& texts, bool ascending)
{
    // Defines the expected order in the plainest way: scan the texts not yet picked, take the
    // best, repeat. With a Compare that is not transitive the result depends on exactly these
    // scans. For spin texts "3", "x", "1" the picks are 2, 0, 1; for "x", "3", "1" they are 0, 2,
    // 1, because "x" equals both numbers and so is never displaced in the first scan.
    std::vector<bool> picked(texts.size(), false);
    std::vector<int> result;
    for (;;) {
        int best = -1;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (picked[i])
                continue;
            if (best < 0) {
                best = static_cast<int>(i);
                continue;
            }
            const int c = editor.Compare(texts[i], texts[static_cast<size_t>(best)]);
            // Only a strict win displaces the current best, so equal texts keep their input order
            // in both directions. Descending is thus not ascending reversed: "a", "A", "b" gives
            // 0, 1, 2 ascending and 2, 0, 1 descending.
            if (ascending ? c == -1 : c == 1)
                best = static_cast<int>(i);
        }
        // Nothing was left to scan, so every index has been picked once. An empty list ends here
        // in the first pass with an empty result.
        if (best < 0)
            break;
        picked[static_cast<size_t>(best)] = true;
        result.push_back(best);
    }
    return result;
}

struct PickCase {
    const char* name;
    // A factory instead of a finished editor, because GoogleTest copies its parameters and a
    // unique_ptr cannot be copied. It also gives each test an editor of its own.
    std::function<std::unique_ptr<TEditorProperties>()> make;
    // Must not be empty, because its size is used as the divisor when texts are drawn.
    std::vector<QString> pool;
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name;
}

class SortPicks : public ::testing::TestWithParam<PickCase> {};

// Compares SortPickOrder with the plain reference on many small random lists. The results are
// indices, not texts, so a wrong order among equal texts is noticed too.
TEST_P(SortPicks, SameOrderAsTheRepeatedSelection)
{
    const auto editor = GetParam().make();
    const auto& pool = GetParam().pool;
    // A fixed seed makes a failing round repeatable. The C++ standard prescribes the numbers of
    // mt19937 but not those of the distribution classes, so taking the remainder directly draws
    // the same lists with every standard library.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 13, which includes the empty list and the single text. The pools
        // hold at most 8 texts, so the longer lists must contain duplicates.
        const int n = static_cast<int>(random() % 14);
        std::vector<QString> texts;
        for (int i = 0; i < n; ++i)
            texts.push_back(pool[random() % pool.size()]);
        for (const bool ascending : {true, false}) {
            // Stops at the first difference instead of reporting hundreds of lists, and prints the
            // list itself, so that it can be replayed as a single case.
            ASSERT_EQ(SortPickOrder(*editor, texts, ascending), ReferencePicks(*editor, texts, ascending))
                << "round " << round << (ascending ? " ascending" : " descending") << " of "
                << QStringList(texts.begin(), texts.end()).join(QLatin1Char('|')).toStdString();
        }
    }
}

std::vector<QString> Pool(std::initializer_list<const char16_t*> texts)
{
    std::vector<QString> result;
    for (const char16_t* t : texts)
        result.push_back(QString::fromUtf16(t));
    return result;
}

// The pools mix ordinary texts with ones that make ordering hard. "x" in the spin, date and time
// pools and "12. KW" for the automatic start equal texts that differ among themselves, and pairs
// such as "a" and "A" are equal but have different indices. An ordinary sort needs a consistent
// order and could not be relied on to reproduce the picks here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SortPicks,
    ::testing::Values(PickCase{"Text", [] { return Editor(etSingleLineText); }, Pool({u"a", u"A", u"b", u"", u"Äb", u"z", u"ab"})},
                      PickCase{"Spin", [] { return Editor(etSpinEdit); }, Pool({u"", u"1", u"-1", u"12", u"x", u"3", u"1,5", u"1"})},
                      PickCase{"Date", [] { return Editor(etDateTime); },
                               Pool({u"", u"0", u"01.01.2024", u"x", u"02.01.2024", u"31.12.1899", u"01.01.2024"})},
                      PickCase{"Time", [] { return TimeEditor(); }, Pool({u"", u"08:00", u"x", u"09:30", u"0", u"23:59:59"})},
                      PickCase{"AutoStart", [] { return Editor(etAutoStart); },
                               Pool({u"", u"Mo, 04.03.24 08.00", u"Mo, 04.03.24", u"Di, 05.03.24 14.30", u"12. KW", u"0", u"05.03.2024"})},
                      PickCase{"Duration", [] { return Editor(etAutoDuration); }, Pool({u"", u"1 Tag", u"2 Tage", u"1,5 Tage", u"x"})},
                      PickCase{"Currency", [] { return Editor(etCurrencyEdit); },
                               Pool({u"1.234,50 €", u"999,00 €", u"", u"-1,00 €", u"5 €"})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- conversion between text and value ----

struct ValueCase {
    const char* name;
    std::function<std::unique_ptr<TEditorProperties>()> make;
    const char16_t* text;
    // A default-constructed TVariant stands for a text that could not be read, which is not the
    // same as an empty string.
    TVariant expected;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextToValue : public ::testing::TestWithParam<ValueCase> {};
TEST_P(TextToValue, GetValue)
{
    const TVariant value = GetParam().make()->GetValue(S(GetParam().text));
    // Type and value are checked separately, so the spin case must yield the string "12" and not
    // the number 12, whatever TVariant's == makes of the two.
    EXPECT_EQ(value.Type(), GetParam().expected.Type());
    EXPECT_EQ(value, GetParam().expected);
}

// Differs from Editor(etAutoStart) in the kind, which is dtkDate on a fresh editor. A text with
// date and time must be read in full here, not just as a time.
std::unique_ptr<TEditorProperties> OpenedAutoStart()
{
    // What CreateEditor leaves behind on the hour grid.
    auto editor = std::make_unique<TAutoStartEditProperties>(nullptr, nullptr);
    editor->SetKind(dtkTime);
    return editor;
}

// Empty input shows the difference between the kinds: a combo box returns an empty string, a date
// editor an empty variant. "Di, 05.03.24 14.30" separates the date kinds as well: the plain one
// rejects it, the automatic start reads it as 05.03.2024 14:30.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextToValue,
    ::testing::Values(
        ValueCase{"TextIsAString", [] { return Editor(etSingleLineText); }, u"abc", TVariant(QStringLiteral("abc"))},
        ValueCase{"EmptyTextIsAnEmptyString", [] { return Editor(etComboBox); }, u"", TVariant(QString())},
        ValueCase{"SpinKeepsTheText", [] { return Editor(etSpinEdit); }, u"12", TVariant(QStringLiteral("12"))},
        ValueCase{"Date", [] { return Editor(etDateTime); }, u"05.03.2024", TVariant::FromDate(EncodeDate(2024, 3, 5))},
        ValueCase{"DateUnparseable", [] { return Editor(etDateTime); }, u"abc", TVariant()},
        ValueCase{"DateEmpty", [] { return Editor(etDateTime); }, u"", TVariant()},
        ValueCase{"DateIgnoresDayTexts", [] { return Editor(etDateTime); }, u"Di, 05.03.24 14.30", TVariant()},
        ValueCase{"Time", [] { return TimeEditor(); }, u"14:30", TVariant::FromDate(EncodeTime(14, 30, 0, 0))},
        ValueCase{"TimeUnparseable", [] { return TimeEditor(); }, u"25:99", TVariant()},
        ValueCase{"AutoStartDate", [] { return Editor(etAutoStart); }, u"05.03.2024", TVariant::FromDate(EncodeDate(2024, 3, 5))},
        ValueCase{"AutoStartDayText", [] { return Editor(etAutoStart); }, u"Di, 05.03.24 14.30",
                  TVariant::FromDate(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0))},
        ValueCase{"AutoEndPickerText", [] { return OpenedAutoStart(); }, u"05.03.24 14:30",
                  TVariant::FromDate(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0))},
        ValueCase{"AutoStartUnparseableIsEmpty", [] { return OpenedAutoStart(); }, u"morgen", TVariant()}),
    [](const auto& info) { return std::string(info.param.name); });

// The way back from the value in a cell to the text shown there.
struct CellTextCase {
    const char* name;
    std::function<std::unique_ptr<TEditorProperties>()> make;
    TVariant value;
    const char16_t* expected;
};

void PrintTo(const CellTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sets only the format and leaves the kind at dtkDate. The format alone decides what is shown, so
// the cases expect a time of day although the kind is a date.
std::unique_ptr<TEditorProperties> FormattedDate()
{
    auto editor = std::make_unique<TDateTimeEditorProperties>(nullptr, nullptr);
    editor->SetFormat(QStringLiteral("dd.MM.yy HH:mm"));
    return editor;
}

class ValueToCellText : public ::testing::TestWithParam<CellTextCase> {};
TEST_P(ValueToCellText, GetCellText)
{
    EXPECT_EQ(GetParam().make()->GetCellText(GetParam().value), S(GetParam().expected));
}

// A plain number is formatted as a date: 45356 days after 30.12.1899 is 05.03.2024, and the .5 is
// noon. A text that cannot be formatted is shown unchanged. Null and empty values stay empty even
// with a format, where treating them as 0 would show 30.12.1899.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueToCellText,
    ::testing::Values(
        CellTextCase{"NullIsEmpty", [] { return Editor(etSingleLineText); }, TVariant::Null(), u""},
        CellTextCase{"EmptyIsEmpty", [] { return Editor(etSpinEdit); }, TVariant(), u""},
        CellTextCase{"Integer", [] { return Editor(etSpinEdit); }, TVariant(42), u"42"},
        CellTextCase{"Text", [] { return Editor(etComboBox); }, TVariant(QStringLiteral("x")), u"x"},
        CellTextCase{"DateWithoutFormat", [] { return Editor(etDateTime); }, TVariant::FromDate(EncodeDate(2024, 3, 5)), u"05.03.2024"},
        CellTextCase{"DateWithFormat", [] { return FormattedDate(); }, TVariant::FromDate(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)),
                     u"05.03.24 14:30"},
        CellTextCase{"FormatOnANumber", [] { return FormattedDate(); }, TVariant(45356.5), u"05.03.24 12:00"},
        CellTextCase{"FormatFailsOnText", [] { return FormattedDate(); }, TVariant(QStringLiteral("kein Datum")), u"kein Datum"},
        CellTextCase{"FormatKeepsNullEmpty", [] { return FormattedDate(); }, TVariant::Null(), u""},
        CellTextCase{"FormatKeepsEmptyEmpty", [] { return FormattedDate(); }, TVariant(), u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellEditorValues, OnlyDatesAndNumbersAreWrittenIntoBars)
{
    // Empty comes from an unparseable text: writing it back would move the bars to day 0.
    TDateTime d = 123;
    EXPECT_FALSE(TEditorProperties::IsWritableDateValue(TVariant()));
    EXPECT_FALSE(TEditorProperties::IsWritableDateValue(TVariant::Null()));
    // The type decides, not the content: a string is refused even if it reads as a date, and so is
    // a boolean.
    EXPECT_FALSE(TEditorProperties::IsWritableDateValue(TVariant(QStringLiteral("05.03.2024"))));
    EXPECT_FALSE(TEditorProperties::IsWritableDateValue(TVariant(true)));
    EXPECT_TRUE(TEditorProperties::IsWritableDateValue(TVariant::FromDate(45356)));
    EXPECT_TRUE(TEditorProperties::IsWritableDateValue(TVariant(45356.5)));
    EXPECT_FALSE(TAutoStartEndEditProperties::ValueToDate(TVariant(), d));
    // Follows the whole path of a bad input: "xyz" becomes an empty variant in GetValue, and
    // ValueToDate then refuses it.
    EXPECT_FALSE(TAutoStartEndEditProperties::ValueToDate(OpenedAutoStart()->GetValue(QStringLiteral("xyz")), d));
    // The starting value 123 must survive both refusals. A failing ValueToDate leaves its output
    // alone, so a caller's date is not overwritten with day 0.
    EXPECT_EQ(d, 123);
    ASSERT_TRUE(TAutoStartEndEditProperties::ValueToDate(OpenedAutoStart()->GetValue(QStringLiteral("05.03.24 14:30")), d));
    // 14:30 is 0.6041666... of a day, which has no exact binary form, so the dates are compared
    // with SameDateTime instead of ==.
    EXPECT_TRUE(SameDateTime(d, EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)));
}

// ---- sort captions, defaults and copying ----

struct CaptionCase {
    TGanttColumnEditorType kind;
    const char16_t* asc;
    const char16_t* desc;
};

class SortCaptions : public ::testing::TestWithParam<CaptionCase> {};
TEST_P(SortCaptions, PerKind)
{
    const auto editor = Editor(GetParam().kind);
    EXPECT_EQ(editor->SortAscString(), S(GetParam().asc));
    EXPECT_EQ(editor->SortDescString(), S(GetParam().desc));
}
// The captions match the way the kinds compare: dates for the date-time and automatic start and
// end kinds, 0 to 9 for spin, duration and currency, A to Z for the others. Each kind appears
// once, which keeps the generated test names unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SortCaptions,
    ::testing::Values(CaptionCase{etSingleLineText, u"Von A bis Z sortieren", u"Von Z bis A sortieren"},
                      CaptionCase{etMultiLineText, u"Von A bis Z sortieren", u"Von Z bis A sortieren"},
                      CaptionCase{etDateTime, u"Nach Datum Aufsteigend", u"Nach Datum Absteigend"},
                      CaptionCase{etComboBox, u"Von A bis Z sortieren", u"Von Z bis A sortieren"},
                      CaptionCase{etSpinEdit, u"Von 0 bis 9 sortieren", u"Von 9 bis 0 sortieren"},
                      CaptionCase{etButtonEdit, u"Von A bis Z sortieren", u"Von Z bis A sortieren"},
                      CaptionCase{etIndicator, u"Von A bis Z sortieren", u"Von Z bis A sortieren"},
                      CaptionCase{etAutoStart, u"Nach Datum Aufsteigend", u"Nach Datum Absteigend"},
                      CaptionCase{etAutoEnd, u"Nach Datum Aufsteigend", u"Nach Datum Absteigend"},
                      CaptionCase{etAutoDuration, u"Von 0 bis 9 sortieren", u"Von 9 bis 0 sortieren"},
                      CaptionCase{etCurrencyEdit, u"Von 0 bis 9 sortieren", u"Von 9 bis 0 sortieren"},
                      CaptionCase{etImageComboBox, u"Von A bis Z sortieren", u"Von Z bis A sortieren"}),
    [](const auto& info) { return test::EnumName(info.param.kind); });

TEST(CellEditorDefaults, EveryKindStartsWithItsDefaults)
{
    // The temporary editor lives until the end of the statement, which is enough for one read. The
    // blocks below hold it in a local variable, because their raw pointer is used over several
    // lines.
    EXPECT_TRUE(static_cast<TSingleLineTextEditorProperties*>(Editor(etSingleLineText).get())->AutoComplete());
    EXPECT_EQ(static_cast<TMultiLineTextEditorProperties*>(Editor(etMultiLineText).get())->ScrollBars(), ssNone);
    {
        auto e = Editor(etDateTime);
        auto* d = static_cast<TDateTimeEditorProperties*>(e.get());
        EXPECT_EQ(d->Kind(), dtkDate);
        EXPECT_EQ(d->DateFormat(), dfShort);
        EXPECT_TRUE(d->Format().isEmpty());
        EXPECT_FALSE(d->ShowCalWeeks());
        EXPECT_FALSE(d->DateAndTime());
    }
    {
        auto e = Editor(etComboBox);
        auto* c = static_cast<TComboBoxEditorProperties*>(e.get());
        EXPECT_TRUE(c->Items().IsEmpty());
        EXPECT_FALSE(c->AutoCloseUp());
        EXPECT_TRUE(c->AutoComplete());
        EXPECT_EQ(c->AutoCompleteDelay(), 500);
        EXPECT_FALSE(c->AutoDropDown());
        EXPECT_EQ(c->DropDownCount(), 8);
        EXPECT_EQ(c->ItemHeight(), 13);
        EXPECT_EQ(c->Style(), csDropDown);
    }
    {
        auto e = Editor(etSpinEdit);
        auto* s = static_cast<TSpinEditEditorProperties*>(e.get());
        EXPECT_EQ(s->MinValue(), 0);
        EXPECT_EQ(s->MaxValue(), 0);
        // The flags are settings of their own beside the two limits: a limit of 0 alone does not
        // tell whether it was assigned.
        EXPECT_FALSE(s->MinValueAssigned());
        EXPECT_FALSE(s->MaxValueAssigned());
    }
    {
        auto e = Editor(etButtonEdit);
        auto* b = static_cast<TButtonEditEditorProperties*>(e.get());
        EXPECT_TRUE(b->AutoComplete());
        EXPECT_TRUE(b->ButtonCaption().isEmpty());
    }
    {
        auto e = Editor(etIndicator);
        auto* i = static_cast<TIndicatorEditorProperties*>(e.get());
        EXPECT_EQ(i->Items()->Count(), 0);
        EXPECT_EQ(i->DrawStyle(), idsColumn);
        EXPECT_TRUE(i->DefaultVisible());
        EXPECT_TRUE(i->DrawVerticalLines());
        EXPECT_FALSE(i->ShowInactiveGlyph());
    }
    for (const TGanttColumnEditorType kind : {etAutoStart, etAutoEnd}) {
        auto e = Editor(kind);
        auto* a = static_cast<TAutoStartEndEditProperties*>(e.get());
        EXPECT_EQ(a->IncludeBars(), (TGanttBarTypeSet{btTaskBar, btSummaryBar}));
        // The check above names the members, this one pins down their encoding: 6 is 2 + 4, so the
        // two bar types take the bits worth 2 and 4. Renumbering the bar types can pass the first
        // check and fail here.
        EXPECT_EQ(a->IncludeBars().Bits(), 6) << "declared default 6";
        EXPECT_TRUE(a->HandleTaskBars());
        EXPECT_EQ(a->DisplayMode(), acdmDays);
        EXPECT_EQ(a->Kind(), dtkDate);
        // The automatic kinds start with date and time, whereas the plain date-time kind starts
        // with false.
        EXPECT_TRUE(a->DateAndTime());
    }
    {
        auto e = Editor(etAutoDuration);
        auto* a = static_cast<TAutoDurationEditorProperties*>(e.get());
        EXPECT_EQ(a->IncludeBars(), (TGanttBarTypeSet{btTaskBar, btSummaryBar}));
        EXPECT_TRUE(a->HandleTaskBars());
        EXPECT_TRUE(a->AsWorkingTime());
    }
    {
        auto e = Editor(etImageComboBox);
        auto* c = static_cast<TImageComboBoxEditorProperties*>(e.get());
        EXPECT_TRUE(c->ShowCaption());
        EXPECT_EQ(c->Images(), nullptr);
        EXPECT_EQ(c->DropDownCount(), 8);
        EXPECT_EQ(c->ItemHeight(), 13);
    }
}

TEST(CellEditorDefaults, CurrencyStartsWithTheLanguagesSign)
{
    EXPECT_EQ(static_cast<TCurrencyEditorProperties*>(Editor(etCurrencyEdit).get())->Currency(), QStringLiteral("€"));
    // The language is switched before the second editor is created. Only the sign of a fresh
    // editor is checked, not whether an existing one follows the change.
    CreateDefaultRessources_ENG();
    EXPECT_EQ(static_cast<TCurrencyEditorProperties*>(Editor(etCurrencyEdit).get())->Currency(), QStringLiteral("$"));
}

TEST(CellEditorImages, TheImageListIsAReferenceForgottenWhenFreed)
{
    auto e = Editor(etImageComboBox);
    auto* combo = static_cast<TImageComboBoxEditorProperties*>(e.get());
    auto images = std::make_unique<TImageList>();
    combo->SetImages(images.get());
    TImageComboBoxEditorProperties copy(nullptr, nullptr);
    // Assign passes on the pointer, not a copy of the list, so afterwards two editors refer to a
    // list that neither of them owns.
    copy.Assign(combo);
    EXPECT_EQ(copy.Images(), images.get());
    // Frees the list while both editors still refer to it. Each must have its pointer cleared,
    // including the one that got it through Assign and not through SetImages.
    images.reset();
    EXPECT_EQ(combo->Images(), nullptr);
    EXPECT_EQ(copy.Images(), nullptr);
}

// Configures every setting of a kind away from its default.
void Configure(TEditorProperties* e)
{
    // The branches are independent ifs on purpose of inheritance: an automatic start editor
    // matches the date-time branch and its own and gets both sets of values. A new setting has to
    // be added here and in Settings, otherwise the Assign tests do not cover it.
    if (auto* x = dynamic_cast<TSingleLineTextEditorProperties*>(e))
        x->SetAutoComplete(false);
    if (auto* x = dynamic_cast<TMultiLineTextEditorProperties*>(e))
        x->SetScrollBars(ssBoth);
    if (auto* x = dynamic_cast<TDateTimeEditorProperties*>(e)) {
        x->SetKind(dtkTime);
        x->SetDateFormat(dfLong);
        x->SetFormat(QStringLiteral("HH:mm"));
        x->SetShowCalWeeks(true);
    }
    if (auto* x = dynamic_cast<TComboBoxEditorProperties*>(e)) {
        x->SetItems(TStringList(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        x->SetAutoCloseUp(true);
        x->SetAutoComplete(false);
        // The numbers differ from the defaults and from each other, so a copy that mixes up two of
        // these fields shows in the text as well.
        x->SetAutoCompleteDelay(7);
        x->SetAutoDropDown(true);
        x->SetDropDownCount(3);
        x->SetItemHeight(22);
        x->SetStyle(csDropDownList);
    }
    if (auto* x = dynamic_cast<TSpinEditEditorProperties*>(e)) {
        x->SetMinValue(-5);
        x->SetMaxValue(50);
        x->SetMinValueAssigned(true);
        x->SetMaxValueAssigned(true);
    }
    if (auto* x = dynamic_cast<TButtonEditEditorProperties*>(e)) {
        x->SetAutoComplete(false);
        x->SetButtonCaption(QStringLiteral("..."));
    }
    if (auto* x = dynamic_cast<TIndicatorEditorProperties*>(e)) {
        x->Items()->Add()->SetCaption(QStringLiteral("i"));
        x->SetDrawStyle(idsLeftAligned);
        x->SetDefaultVisible(false);
        x->SetDrawVerticalLines(false);
        x->SetShowInactiveGlyph(true);
    }
    if (auto* x = dynamic_cast<TAutoStartEndEditProperties*>(e)) {
        // The progress bar is not in the default set of task and summary bars, so a copied set
        // cannot be mistaken for the default.
        x->SetIncludeBars(TGanttBarTypeSet{btProgressBar});
        x->SetHandleTaskBars(false);
        x->SetDisplayMode(acdmDateTime);
    }
    if (auto* x = dynamic_cast<TAutoDurationEditorProperties*>(e)) {
        x->SetIncludeBars(TGanttBarTypeSet{btProgressBar});
        x->SetHandleTaskBars(false);
        x->SetAsWorkingTime(false);
    }
    if (auto* x = dynamic_cast<TCurrencyEditorProperties*>(e))
        x->SetCurrency(QStringLiteral("CHF"));
    if (auto* x = dynamic_cast<TImageComboBoxEditorProperties*>(e)) {
        x->SetItems(TStringList(QStringList{QStringLiteral("x")}));
        x->SetAutoCloseUp(true);
        x->SetAutoComplete(false);
        x->SetAutoCompleteDelay(9);
        x->SetAutoDropDown(true);
        x->SetDropDownCount(2);
        x->SetItemHeight(30);
        x->SetShowCaption(false);
    }
}

// The settings a kind's Assign copies, as text, to compare a copy with its source.
QString Settings(const TEditorProperties* e)
{
    // Builds the text from the same casts as Configure, joined in a fixed order. Two texts are
    // comparable only between editors of the same kind.
    QStringList s;
    if (auto* x = dynamic_cast<const TSingleLineTextEditorProperties*>(e))
        s << QString::number(x->AutoComplete());
    if (auto* x = dynamic_cast<const TMultiLineTextEditorProperties*>(e))
        s << QString::number(x->ScrollBars());
    // The automatic kinds are left out although they descend from the date-time kind, because
    // their Assign does not copy the date settings. With them included, a configured source would
    // show dtkTime and its correct copy dtkDate, and the comparison would fail.
    if (auto* x = dynamic_cast<const TDateTimeEditorProperties*>(e); x && !dynamic_cast<const TAutoStartEndEditProperties*>(e))
        s << QString::number(x->Kind()) << QString::number(x->DateFormat()) << x->Format() << QString::number(x->ShowCalWeeks());
    if (auto* x = dynamic_cast<const TComboBoxEditorProperties*>(e))
        s << x->Items().CommaText() << QString::number(x->AutoCloseUp()) << QString::number(x->AutoComplete())
          << QString::number(x->AutoCompleteDelay()) << QString::number(x->AutoDropDown()) << QString::number(x->DropDownCount())
          << QString::number(x->ItemHeight()) << QString::number(x->Style());
    if (auto* x = dynamic_cast<const TSpinEditEditorProperties*>(e))
        s << QString::number(x->MinValue()) << QString::number(x->MaxValue()) << QString::number(x->MinValueAssigned())
          << QString::number(x->MaxValueAssigned());
    if (auto* x = dynamic_cast<const TButtonEditEditorProperties*>(e))
        s << QString::number(x->AutoComplete()) << x->ButtonCaption();
    if (auto* x = dynamic_cast<const TIndicatorEditorProperties*>(e))
        s << QString::number(x->Items()->Count()) << QString::number(x->DrawStyle()) << QString::number(x->DefaultVisible())
          << QString::number(x->DrawVerticalLines()) << QString::number(x->ShowInactiveGlyph());
    if (auto* x = dynamic_cast<const TAutoStartEndEditProperties*>(e))
        s << QString::number(x->IncludeBars().Bits()) << QString::number(x->HandleTaskBars()) << QString::number(x->DisplayMode());
    if (auto* x = dynamic_cast<const TAutoDurationEditorProperties*>(e))
        s << QString::number(x->IncludeBars().Bits()) << QString::number(x->HandleTaskBars()) << QString::number(x->AsWorkingTime());
    if (auto* x = dynamic_cast<const TCurrencyEditorProperties*>(e))
        s << x->Currency();
    // The image list is not part of this text; its pointer is checked in CellEditorImages.
    if (auto* x = dynamic_cast<const TImageComboBoxEditorProperties*>(e))
        s << x->Items().CommaText() << QString::number(x->AutoCloseUp()) << QString::number(x->AutoComplete())
          << QString::number(x->AutoCompleteDelay()) << QString::number(x->AutoDropDown()) << QString::number(x->DropDownCount())
          << QString::number(x->ItemHeight()) << QString::number(x->ShowCaption());
    return s.join(QLatin1Char('|'));
}

// The parameter is an int and not the enumeration, because ::testing::Range steps through its
// values with +, whose result does not convert back to an enumeration by itself.
class CellEditorAssign : public ::testing::TestWithParam<int> {};

// For each kind, assigning from a foreign kind or from null must leave the defaults as they are,
// and assigning from the same kind must carry over all settings that Settings lists.
TEST_P(CellEditorAssign, CopiesFromItsOwnKindOnly)
{
    const auto kind = static_cast<TGanttColumnEditorType>(GetParam());
    auto source = Editor(kind);
    Configure(source.get());
    const QString defaults = Settings(Editor(kind).get());
    // If both texts were equal, the checks below would pass even if Assign copied everything or
    // nothing, so the test stops here.
    ASSERT_NE(Settings(source.get()), defaults) << "the configuration must differ from the defaults";
    // Counts through the enumeration, which must therefore have no gaps between these two ends. A
    // kind added outside them needs new bounds here and in the instantiation below.
    for (int other = etSingleLineText; other <= etImageComboBox; ++other) {
        // A date-time target copies the date settings of the automatic kinds (its descendants).
        if (other == kind || (kind == etDateTime && (other == etAutoStart || other == etAutoEnd)))
            continue;
        // A new target in each round, so a setting wrongly taken over from one kind is not
        // reported again for the next.
        auto target = Editor(kind);
        auto foreign = Editor(static_cast<TGanttColumnEditorType>(other));
        Configure(foreign.get());
        target->Assign(foreign.get());
        EXPECT_EQ(Settings(target.get()), defaults) << "from kind " << other;
    }
    auto target = Editor(kind);
    // Null must be accepted and change nothing. The same target then receives the real copy, which
    // shows that the null call did not disturb it.
    target->Assign(nullptr);
    EXPECT_EQ(Settings(target.get()), defaults);
    target->Assign(source.get());
    EXPECT_EQ(Settings(target.get()), Settings(source.get()));
}

// Range excludes its upper end, hence the + 1 to include etImageComboBox.
INSTANTIATE_TEST_SUITE_P(Kinds, CellEditorAssign, ::testing::Range(static_cast<int>(etSingleLineText), static_cast<int>(etImageComboBox) + 1),
                         [](const auto& info) { return test::EnumName(static_cast<TGanttColumnEditorType>(info.param)); });

// Copying between the date kinds depends on the direction: an automatic start hands its date
// settings to a plain date-time editor, but takes none from it. TEST does not use the fixture
// class of the same name, and the parameterised tests run under "Kinds/CellEditorAssign", so the
// two do not clash.
TEST(CellEditorAssign, DateSettingsOfTheAutomaticKinds)
{
    TDateTimeEditorProperties date(nullptr, nullptr);
    Configure(&date);
    TAutoStartEditProperties start(nullptr, nullptr);
    start.Assign(&date);
    EXPECT_EQ(start.Kind(), dtkDate) << "from a date-time kind into an automatic start kind nothing is copied";
    EXPECT_TRUE(start.Format().isEmpty());
    // Runs only after the checks above, which need the start editor at its defaults. It sets the
    // inherited date settings as well as the bar settings, and the three copies below draw on
    // both.
    Configure(&start);
    TDateTimeEditorProperties target(nullptr, nullptr);
    target.Assign(&start);
    EXPECT_EQ(target.Kind(), dtkTime) << "from an automatic start kind the date settings are copied";
    EXPECT_EQ(target.DateFormat(), dfLong);
    EXPECT_EQ(target.Format(), QStringLiteral("HH:mm"));
    EXPECT_TRUE(target.ShowCalWeeks());
    TAutoEndEditProperties end(nullptr, nullptr);
    end.Assign(&start);
    EXPECT_EQ(end.IncludeBars(), (TGanttBarTypeSet{btTaskBar, btSummaryBar})) << "start and end are different kinds";
    // Two editors of the same class: the bar settings are copied, the date settings are not, so
    // the kind stays dtkDate although the source has dtkTime.
    TAutoStartEditProperties otherStart(nullptr, nullptr);
    otherStart.Assign(&start);
    EXPECT_EQ(otherStart.IncludeBars(), TGanttBarTypeSet{btProgressBar});
    EXPECT_EQ(otherStart.Kind(), dtkDate) << "the date settings are set anew by every editor";
}

TEST(CellEditorAssign, ComboItemsAreCopied)
{
    TComboBoxEditorProperties source(nullptr, nullptr);
    TStringList items(QStringList{QStringLiteral("a")});
    source.SetItems(items);
    // Changes the caller's list after it was handed over. The editor must still hold one item, so
    // it does not refer to this local list.
    items.Add(QStringLiteral("b"));
    EXPECT_EQ(source.Items().Count(), 1) << "setting Items copies the list";
    TComboBoxEditorProperties target(nullptr, nullptr);
    target.Assign(&source);
    // Items() gives access to the source's own list, so this really changes the source. If Assign
    // shared the list instead of copying it, the target would now count 2.
    source.Items().Add(QStringLiteral("c"));
    EXPECT_EQ(target.Items().Count(), 1);
}

} // namespace
