// Date texts, tolerant number parsing and the default fonts.

#include "foundation/ganttconsts.h"
#include "foundation/ganttresources.h"
#include "platform/clock.h"
#include "platform/formatsettings.h"

#include "common/testsupport.h"

#include <QtGui/QFontDatabase>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace vantrel;

namespace {

// Parameter of the round-trip suite and switch for UseLanguage. A value stands for a pair: the
// format settings and the text table that belongs to them.
enum class Language { German, English };

// Switches the format settings and the text table together, as a host switching language does.
void UseLanguage(Language language)
{
    // Both halves change in one call because display texts mix dates and words; switching one
    // alone could put an English date next to a German word. Nothing is put back afterwards, so
    // the language chosen last stays in force until something else sets it.
    if (language == Language::English) {
        SetFormatSettings(TFormatSettings::English());
        CreateDefaultRessources_ENG();
    } else {
        SetFormatSettings(TFormatSettings::German());
        CreateDefaultRessources_GER();
    }
}

// Two-digit years are read within 50 years of today; a fixed today keeps the tables stable.
const TDateTime kToday = EncodeDate(2025, 6, 1);

// 1 January 2024 is a Monday. Its seconds are zero, so the text of DayToStr, which stops at the
// minutes, can be read back to the same value.
const TDateTime kMonday1430 = EncodeDateTime(2024, 1, 1, 14, 30, 0, 0);
// 17 May 2024 is a Friday in ISO week 20. The 9 seconds reveal whether a text drops them, and the
// hour 14 reveals a 12-hour clock, as in 2:05:09 PM.
const TDateTime kFriday = EncodeDateTime(2024, 5, 17, 14, 5, 9, 0);

} // namespace

// ---------------------------------------------------------------------------------------------
// StartOfTheHour, DaysInQuarter, StartOfTheQuarter

struct HourCase {
    // Becomes the suffix of the generated test name, so it must be unique within its table and
    // consist of letters, digits or underscores.
    const char* name;
    TDateTime value;
    TDateTime expected;
};
// GoogleTest picks this overload up by argument-dependent lookup and prints the case name when a
// test fails. Without it the report would show the raw bytes of the struct.
void PrintTo(const HourCase& c, std::ostream* os) { *os << c.name; }

class StartOfTheHourTest : public ::testing::TestWithParam<HourCase> {};

TEST_P(StartOfTheHourTest, DropsMinutesSecondsAndMilliseconds)
{
    const HourCase& c = GetParam();
    // An hour such as 14/24 of a day has no exact binary value, so the result is compared through
    // SameDateTime and not with ==.
    EXPECT_TRUE(SameDateTime(StartOfTheHour(c.value), c.expected))
        << StartOfTheHour(c.value) << " instead of " << c.expected;
}

// For negative values the whole part is the day and the fraction still counts forward in time:
// -1.80 is day -1 plus 0.80 of a day, 19.2 hours. Dropping the 12 minutes leaves -1 - 19/24, about
// -1.7917, which is nearer to zero than the input. A plain floor to the hour would go the wrong
// way here.
INSTANTIATE_TEST_SUITE_P(
    Dates, StartOfTheHourTest,
    ::testing::Values(
        HourCase{"LastMillisecondOfTheHour", EncodeDateTime(2024, 3, 5, 14, 59, 59, 999), EncodeDateTime(2024, 3, 5, 14, 0, 0, 0)},
        HourCase{"HalfPastMidnight", EncodeDateTime(2024, 3, 5, 0, 30, 0, 0), EncodeDate(2024, 3, 5)},
        HourCase{"FullHourStays", EncodeDateTime(2024, 3, 5, 14, 0, 0, 0), EncodeDateTime(2024, 3, 5, 14, 0, 0, 0)},
        // 45292 + 1/24 is 01:00 (not 00:59:59.999...) once decoded through rounded milliseconds.
        HourCase{"BinaryFractionOfAnHour", 45292.0 + 1.0 / 24.0, 45292.0 + 1.0 / 24.0},
        HourCase{"LastMinuteOfTheDay", EncodeDateTime(2024, 3, 5, 23, 59, 0, 0), EncodeDateTime(2024, 3, 5, 23, 0, 0, 0)},
        // Before 30 Dec 1899 the time counts away from zero: -1.80 is 29 Dec 1899 19:12.
        HourCase{"BeforeTheEpoch", -1.80, -1.0 - 19.0 / 24.0},
        HourCase{"NotANumberIsTheEpoch", std::numeric_limits<double>::quiet_NaN(), 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateHelpers, DaysInQuarterSumsTheThreeMonths)
{
    // January to March 2024 gives 31 + 29 + 31 = 91 days; the same quarter of 2023 has 28 days in
    // February and gives 90.
    EXPECT_EQ(DaysInQuarter(EncodeDate(2024, 2, 10)), 91) << "leap year";
    EXPECT_EQ(DaysInQuarter(EncodeDate(2023, 2, 10)), 90);
    // The last minute of March must still count as the first quarter; rounding the time up to the
    // next day would give the 91 days of April to June.
    EXPECT_EQ(DaysInQuarter(EncodeDateTime(2023, 3, 31, 23, 59, 0, 0)), 90);
    EXPECT_EQ(DaysInQuarter(EncodeDate(2023, 4, 1)), 91);
    EXPECT_EQ(DaysInQuarter(EncodeDate(2023, 9, 30)), 92);
    EXPECT_EQ(DaysInQuarter(EncodeDate(2023, 12, 31)), 92);
    EXPECT_EQ(DaysInQuarter(std::numeric_limits<double>::infinity()), 92) << "no number counts as 30 Dec 1899";
    // A value far past the calendar gives the same answer as the last valid date instead of
    // raising an error.
    EXPECT_EQ(DaysInQuarter(1e300), DaysInQuarter(MaxDateTime));
}

TEST(DateHelpers, StartOfTheQuarterIsTheFirstDayAtMidnight)
{
    // Whole days are exact in a double, so these results can be compared with EXPECT_EQ. The noon
    // in the input must be gone from the result, and the leap day still maps to 1 January.
    EXPECT_EQ(StartOfTheQuarter(EncodeDateTime(2024, 2, 29, 12, 0, 0, 0)), EncodeDate(2024, 1, 1));
    EXPECT_EQ(StartOfTheQuarter(EncodeDate(2024, 6, 30)), EncodeDate(2024, 4, 1));
    // The first day of a quarter maps to itself, while 30 June in the line before still goes back
    // to 1 April.
    EXPECT_EQ(StartOfTheQuarter(EncodeDate(2024, 7, 1)), EncodeDate(2024, 7, 1));
    EXPECT_EQ(StartOfTheQuarter(EncodeDate(2024, 12, 31)), EncodeDate(2024, 10, 1));
}

// ---------------------------------------------------------------------------------------------
// DayToStr and GetDateString_Display

struct DisplayCase {
    const char* name;
    TAutoStartEndCellDisplayMode mode;
    TDateTime value;
    const char16_t* german;
    const char16_t* english;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DateDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

// The same value is formatted twice with a language switch in between, so a text kept from the
// first call would fail the English check.
TEST_P(DateDisplayTest, GermanAndEnglish)
{
    const DisplayCase& c = GetParam();
    UseLanguage(Language::German);
    EXPECT_EQ(GetDateString_Display(c.mode, c.value), QString::fromUtf16(c.german));
    UseLanguage(Language::English);
    EXPECT_EQ(GetDateString_Display(c.mode, c.value), QString::fromUtf16(c.english));
}

// In the day mode the language changes the day name and the separator only: the order day, month,
// two-digit year and the point in 14.30 stay. The time is left out at exact midnight, yet one
// second later it appears as 00.00. Weeks follow the Thursday rule of ISO 8601: 30 December 2024
// is a Monday whose Thursday is 2 January 2025, hence week 1 of 2025; 1 January 2021 is a Friday
// whose Thursday is 31 December 2020, hence week 53 of 2020.
INSTANTIATE_TEST_SUITE_P(
    Modes, DateDisplayTest,
    ::testing::Values(
        DisplayCase{"DaysWithTime", acdmDays, kMonday1430, u"Mo, 01.01.24 14.30", u"Mo, 01/01/24 14.30"},
        DisplayCase{"DaysDropSeconds", acdmDays, kFriday, u"Fr, 17.05.24 14.05", u"Fr, 17/05/24 14.05"},
        DisplayCase{"DaysAtMidnightHaveNoTime", acdmDays, EncodeDate(2023, 12, 31), u"So, 31.12.23", u"Su, 31/12/23"},
        DisplayCase{"DaysJustAfterMidnightShowTheTime", acdmDays, EncodeDate(2024, 1, 1) + OneSecond,
                    u"Mo, 01.01.24 00.00", u"Mo, 01/01/24 00.00"},
        DisplayCase{"UnknownModeIsDays", static_cast<TAutoStartEndCellDisplayMode>(200), kMonday1430,
                    u"Mo, 01.01.24 14.30", u"Mo, 01/01/24 14.30"},
        DisplayCase{"CalendarWeek", acdmCalendarWeek, kFriday, u"20. KW", u"20. CW"},
        DisplayCase{"CalendarWeekOfTheNextYear", acdmCalendarWeek, EncodeDate(2024, 12, 30), u"1. KW", u"1. CW"},
        DisplayCase{"Date", acdmDate, kFriday, u"17.05.2024", u"5/17/2024"},
        DisplayCase{"CalendarWeekYearHasNoBlankBeforeTheYear", acdmCalendarWeekYear, kFriday, u"20. KW2024",
                    u"20. CW2024"},
        // The week pairs with the year it belongs to, not with the calendar year of the day.
        DisplayCase{"WeekOneBelongsToTheNextYear", acdmCalendarWeekYear, EncodeDate(2024, 12, 30), u"1. KW2025",
                    u"1. CW2025"},
        DisplayCase{"LastWeekBelongsToThePreviousYear", acdmCalendarWeekYear, EncodeDate(2021, 1, 1), u"53. KW2020",
                    u"53. CW2020"},
        DisplayCase{"Time", acdmTime, kFriday, u"14:05:09", u"2:05:09 PM"},
        DisplayCase{"DateTime", acdmDateTime, kFriday, u"17.05.2024 14:05:09", u"5/17/2024 2:05:09 PM"},
        DisplayCase{"DateTimeAtMidnight", acdmDateTime, EncodeDate(2024, 5, 17), u"17.05.2024", u"5/17/2024"}),
    [](const auto& info) { return std::string(info.param.name); });

// The day name in two letters, whatever the settings' short names: the day text keeps the width
// the German one has.
TEST(DateHelpers, DayToStrUsesTheCurrentDayNamesInTwoLettersAndSeparator)
{
    TFormatSettings custom = TFormatSettings::German();
    // Index 1 is Monday, as the expected text shows. "Lun." has four characters and must be cut to
    // "Lu", and the changed separator must turn up between day, month and year.
    custom.ShortDayNames[1] = QStringLiteral("Lun.");
    custom.DateSeparator = QLatin1Char('-');
    SetFormatSettings(custom);
    EXPECT_EQ(DayToStr(kMonday1430), QStringLiteral("Lu, 01-01-24 14.30"));
    // DayToStr writes a two-digit year although the short date format has four digits; it must get
    // there without changing the shared format.
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy")) << "the process settings stay untouched";
}

TEST(DateHelpers, DayToStrNeverRaisesOutsideTheCalendar)
{
    // Not-a-number counts as day 0, which is Saturday, 30 December 1899; with a two-digit year
    // that reads 99. The expected points and "Sa" need German settings to be in force.
    EXPECT_EQ(DayToStr(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("Sa, 30.12.99"));
    // For values far outside the calendar only a non-empty text is required, not a particular
    // date. An exception from either call would fail the test.
    EXPECT_FALSE(DayToStr(1e300).isEmpty());
    EXPECT_FALSE(GetDateString_Display(acdmCalendarWeekYear, -1e300).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// TryDayToStr

struct ParseDayCase {
    const char* name;
    Language language;
    const char16_t* text;
    bool ok;
    // Read only when ok is true; for a refused text the test expects 0 whatever stands here.
    TDateTime expected;
};
void PrintTo(const ParseDayCase& c, std::ostream* os) { *os << c.name; }

class TryDayToStrTest : public ::testing::TestWithParam<ParseDayCase> {};

TEST_P(TryDayToStrTest, Parses)
{
    const ParseDayCase& c = GetParam();
    // Must be in place before parsing and stay alive through it, since the century of a two-digit
    // year is worked out from today.
    TFixedClock clock(kToday);
    UseLanguage(c.language);
    // Starts at a value that is neither 0 nor an expected date, so a parser that fails without
    // writing its output is caught: a refused text has to set the value to 0.
    TDateTime value = 12345;
    EXPECT_EQ(TryDayToStr(QString::fromUtf16(c.text), value), c.ok);
    EXPECT_TRUE(SameDateTime(value, c.ok ? c.expected : 0.0)) << value;
}

// The length limit is 12 characters: "Mo, 01.01.24" has exactly 12 and passes, "Mo, 1.01.24" has
// 11 and fails. With today in 2025 the year 80 becomes 1980, because 2080 would be 55 years ahead
// and outside the window of 50. The separator must be that of the current settings, so slashes are
// refused under German ones, and anything after the time refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TryDayToStrTest,
    ::testing::Values(
        ParseDayCase{"GermanWithTime", Language::German, u"Mo, 01.01.24 14.30", true, kMonday1430},
        ParseDayCase{"GermanMidnightIsTwelveCharacters", Language::German, u"Mo, 01.01.24", true, EncodeDate(2024, 1, 1)},
        ParseDayCase{"ElevenCharactersAreTooShort", Language::German, u"Mo, 1.01.24", false, 0},
        ParseDayCase{"EmptyText", Language::German, u"", false, 0},
        // Day names longer than two letters are skipped as well.
        ParseDayCase{"EnglishThreeLetterName", Language::English, u"Mon, 01/01/24 14.30", true, kMonday1430},
        ParseDayCase{"GermanLongName", Language::German, u"Montag, 01.01.24 14.30", true, kMonday1430},
        ParseDayCase{"NameWithAPoint", Language::German, u"Mo., 01.01.24", true, EncodeDate(2024, 1, 1)},
        ParseDayCase{"NoDayName", Language::German, u"01.01.24 14.30", true, kMonday1430},
        ParseDayCase{"FourDigitYear", Language::German, u"Mo, 01.01.2024 14.30", true, kMonday1430},
        // The day name is not checked against the date.
        ParseDayCase{"WrongDayNameIsIgnored", Language::German, u"Di, 01.01.24 14.30", true, kMonday1430},
        // No blank after the comma: the first digit of the day must not be cut off.
        ParseDayCase{"NoBlankAfterTheComma", Language::German, u"Fr,17.05.24 09.05", true, EncodeDateTime(2024, 5, 17, 9, 5, 0, 0)},
        ParseDayCase{"TwoDigitYearWindow", Language::German, u"Mo, 01.01.80 14.30", true, EncodeDateTime(1980, 1, 1, 14, 30, 0, 0)},
        ParseDayCase{"EnglishTextUnderGermanSettings", Language::German, u"Mon, 01/01/24 14.30", false, 0},
        ParseDayCase{"ImpossibleDate", Language::German, u"Mo, 31.02.24 14.30", false, 0},
        ParseDayCase{"ImpossibleTime", Language::German, u"Mo, 01.01.24 25.30", false, 0},
        ParseDayCase{"Garbage", Language::English, u"Someday, soon enough", false, 0},
        ParseDayCase{"TrailingText", Language::German, u"Mo, 01.01.24 14.30 Uhr", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class DayTextRoundTripTest : public ::testing::TestWithParam<Language> {};

// The values carry no seconds, because DayToStr drops them and the way back could not restore
// them. Their years also lie within 50 years of the fixed today, so two digits are enough to find
// the century again.
TEST_P(DayTextRoundTripTest, TryDayToStrReadsBackWhatDayToStrWrites)
{
    TFixedClock clock(kToday);
    UseLanguage(GetParam());
    for (const TDateTime value :
         {EncodeDate(2024, 1, 1), kMonday1430, EncodeDateTime(2024, 2, 29, 23, 59, 0, 0), EncodeDateTime(2023, 10, 29, 0, 1, 0, 0),
          EncodeDateTime(1999, 12, 31, 12, 0, 0, 0), EncodeDate(2049, 7, 4), EncodeDateTime(2024, 11, 20, 9, 15, 0, 0)}) {
        // One day of every week day as well.
        for (int offset = 0; offset < 7; ++offset) {
            // Seven steps run through the seven day names and also cross month and year ends: 31
            // December 1999 plus one day is written with year 00 and must come back as 2000.
            const TDateTime v = IncDay(value, offset);
            const QString text = DayToStr(v);
            TDateTime back = 0;
            // An assertion and not an expectation, since the value read back means nothing once
            // parsing has failed.
            ASSERT_TRUE(TryDayToStr(text, back)) << text.toStdString();
            EXPECT_TRUE(SameDateTime(back, v)) << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DayTextRoundTripTest, ::testing::Values(Language::German, Language::English),
                         [](const auto& info) { return info.param == Language::German ? "German" : "English"; });

// ---------------------------------------------------------------------------------------------
// Time modes

TEST(DateHelpers, TimeModeNames)
{
    // The four arrays run in parallel: index i is the same mode in each, and the loop bound 6 must
    // grow with them when a mode is added.
    const TVantrelTimeMode modes[] = {tmHour, tmDay, tmWeek, tmMonth, tmQuarter, tmYear};
    const char* names[] = {"tmHour", "tmDay", "tmWeek", "tmMonth", "tmQuarter", "tmYear"};
    const char16_t* german[] = {u"Stunde", u"Tag", u"Woche", u"Monat", u"Quartal", u"Jahr"};
    const char16_t* english[] = {u"Hour", u"Day", u"Week", u"Month", u"Quarter", u"Year"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TimeModeToString(modes[i]), QString::fromLatin1(names[i]));
        UseLanguage(Language::German);
        EXPECT_EQ(TimeModeToResString(modes[i]), QString::fromUtf16(german[i]));
        UseLanguage(Language::English);
        EXPECT_EQ(TimeModeToString(modes[i]), QString::fromLatin1(names[i])) << "value names do not translate";
        EXPECT_EQ(TimeModeToResString(modes[i]), QString::fromUtf16(english[i]));
    }
    // A value that matches no mode gives an empty text from both functions, not an error or the
    // text of another mode.
    EXPECT_TRUE(TimeModeToString(static_cast<TVantrelTimeMode>(6)).isEmpty());
    EXPECT_TRUE(TimeModeToResString(static_cast<TVantrelTimeMode>(255)).isEmpty());
}

TEST(DateHelpers, TimeModeResourceTextFollowsAHostReplacement)
{
    // The text is replaced through the address of its entry, and the next lookup must already
    // return the new one.
    SetRessourceString(&_grs_week, QStringLiteral("Kalenderwoche"));
    EXPECT_EQ(TimeModeToResString(tmWeek), QStringLiteral("Kalenderwoche"));
}

// ---------------------------------------------------------------------------------------------
// GCurrStrToFloat and GStringToFloat

struct NumberCase {
    const char* name;
    const char16_t* text;
    // Result when the text has no usable number. The rows that expect it use a value that the
    // digits in the text would not produce.
    double defaultValue;
    double currency; // GCurrStrToFloat
    double plain;    // GStringToFloat
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class TolerantNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TolerantNumberTest, GermanAndEnglishSettingsGiveTheSameNumber)
{
    const NumberCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    // The separators accepted in the input do not depend on the language, so both settings must
    // give the same number.
    for (const Language language : {Language::German, Language::English}) {
        UseLanguage(language);
        EXPECT_DOUBLE_EQ(GCurrStrToFloat(text, c.defaultValue), c.currency)
            << (language == Language::German ? "German" : "English");
        EXPECT_DOUBLE_EQ(GStringToFloat(text, c.defaultValue), c.plain) << (language == Language::German ? "German" : "English");
    }
}

// The currency parser takes the first comma as decimal separator and skips points; the plain
// parser takes the first comma, point or semicolon. Later digits all go to the fraction. So
// "1.234,56" is 1234 and 56 for the first, giving 1234.56, but 1 and 23456 for the second, giving
// 1.23456. A minus counts in the currency parser only once and before the digits, elsewhere it
// forces the default; the plain parser skips it, so "12-3" is 123.
INSTANTIATE_TEST_SUITE_P(
    Texts, TolerantNumberTest,
    ::testing::Values(
        // The point is skipped by the currency parser and ends the integer part of the plain one.
        NumberCase{"GermanCurrencyAmount", u"1.234,56 €", -1, 1234.56, 1.23456},
        NumberCase{"ThousandsAndDecimals", u"1.234,56", -1, 1234.56, 1.23456},
        NumberCase{"PointDecimal", u"12.5", -1, 125, 12.5},
        NumberCase{"MinusInsideTheNumber", u"12-3", 7, 7, 123},
        NumberCase{"NegativeAmount", u"-12,5", 0, -12.5, 12.5},
        NumberCase{"MinusAfterABlank", u"- 5 €", 0, -5, 5},
        NumberCase{"TwoMinusSigns", u"--5", 3, 3, 5},
        NumberCase{"TrailingMinus", u"5-", 3, 3, 5},
        NumberCase{"MinusInTheFraction", u"1,5-", 3, 3, 1.5},
        NumberCase{"LoneMinus", u"-", 4, 4, 4},
        NumberCase{"Percent", u"50%", 100, 50, 50},
        NumberCase{"LonePercent", u"%", 100, 100, 100},
        NumberCase{"Empty", u"", 42, 42, 42},
        NumberCase{"NoDigits", u"abc €", 42, 42, 42},
        NumberCase{"SemicolonSeparatesOnlyThePlainParser", u"12;5", 0, 125, 12.5},
        NumberCase{"FractionOnly", u",5", 0, 0.5, 0.5},
        NumberCase{"SeparatorWithoutFraction", u"5,", 0, 5, 5},
        NumberCase{"EveryLaterDigitIsFraction", u"1,2,3", 0, 1.23, 1.23},
        NumberCase{"LettersSkipped", u"1e5", 0, 15, 15},
        NumberCase{"BlanksSkipped", u" 1 234 ", 0, 1234, 1234},
        NumberCase{"NonAsciiDigitsAreNoDigits", u"\uFF11\uFF12", 9, 9, 9},
        NumberCase{"DollarAmount", u"$1,234.50", 0, 1.2345, 1.23450}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TolerantNumbers, AnOverflowingNumberGivesTheDefault)
{
    // 400 nines are beyond the largest double, about 1.8e308, so the conversion overflows and both
    // parsers fall back to 8.
    const QString huge = QString(400, QLatin1Char('9'));
    EXPECT_EQ(GCurrStrToFloat(huge, 8), 8);
    EXPECT_EQ(GStringToFloat(huge, 8), 8);
    EXPECT_EQ(GStringToFloat(QStringLiteral("1,") + huge, 8), 2) << "a long fraction rounds, it does not overflow";
}

TEST(TolerantNumbers, TheMachineLocaleDoesNotMatter)
{
    // The test main runs under the C locale; a custom decimal separator in the process settings
    // is what joins the parts.
    TFormatSettings custom = TFormatSettings::German();
    custom.DecimalSeparator = QLatin1Char('#');
    SetFormatSettings(custom);
    // Neither input contains the '#', so the setting must not decide which characters separate the
    // parts in the text. 3.25 is exact in binary.
    EXPECT_DOUBLE_EQ(GCurrStrToFloat(QStringLiteral("3,25"), 0), 3.25);
    EXPECT_DOUBLE_EQ(GStringToFloat(QStringLiteral("3.25"), 0), 3.25);
}

// ---------------------------------------------------------------------------------------------
// Default fonts

TEST(DefaultFonts, FacesAreChosenOnlyWhenInstalled)
{
    const QStringList families = QFontDatabase::families();
    const auto installed = [&](const QString& face) {
        for (const QString& family : families) {
            // Qt adds the foundry in square brackets when several foundries supply a family, so
            // "Segoe UI [xyz]" has to count as installed too. A bare prefix test would also accept
            // "Segoe UI Light", a different family.
            if (family.compare(face, Qt::CaseInsensitive) == 0 || family.startsWith(face + QStringLiteral(" ["), Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    // When the face is missing the font must carry the default name, so the test works on machines
    // with and without these fonts.
    const QString segoe = installed(QStringLiteral("Segoe UI")) ? QStringLiteral("Segoe UI") : DefaultFontName();
    const QString calibri = installed(QStringLiteral("Calibri")) ? QStringLiteral("Calibri") : DefaultFontName();
    EXPECT_EQ(dfHeaderSegoe->Name(), segoe);
    EXPECT_EQ(dfTextBarFont->Name(), segoe);
    EXPECT_EQ(dfCellFont->Name(), calibri);
}

TEST(DefaultFonts, TheLastReleaseFreesAndTheNextInitCreatesAgain)
{
    ReleaseDefaultFonts(); // the load-time initialisation's matching release
    EXPECT_EQ(dfHeaderSegoe, nullptr);
    EXPECT_EQ(dfTextBarFont, nullptr);
    EXPECT_EQ(dfCellFont, nullptr);
    // The count must stop at zero. If it went below, the single InitDefautFonts that follows could
    // not bring it back to one holder.
    ReleaseDefaultFonts(); // one release too many is harmless
    // Creates the fonts anew and restores the one reference that the first release took away, so
    // later tests find the globals filled again. Pointers taken before the release must not be
    // used any more.
    InitDefautFonts();
    ASSERT_NE(dfHeaderSegoe, nullptr);
    ASSERT_NE(dfTextBarFont, nullptr);
    ASSERT_NE(dfCellFont, nullptr);
    EXPECT_EQ(dfHeaderSegoe->Height(), -16);
    EXPECT_EQ(dfTextBarFont->Height(), -12);
    EXPECT_EQ(dfCellFont->Height(), -15);
    EXPECT_EQ(dfCellFont->Color(), clBlack);
}
