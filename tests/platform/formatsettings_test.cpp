/*
 * Checks how dates, numbers and currency amounts turn into text and back under German and English
 * settings. Rows of literals drive the parameterized suites: a test body turns a row's UTF-16
 * strings into QString, runs one conversion and compares. Most calls are handed their settings,
 * but a few rely on the settings of the process, which are German until a scope object swaps them.
 * The parsers report success by their result and deliver the value through a reference, so several
 * tests preset that variable to see whether a failure touched it.
 */
#include "platform/clock.h"
#include "platform/formatsettings.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {
// 17 May 2024 is a Friday. The hour lies past noon to exercise am/pm, and the single-digit month,
// minute and second and the 42 ms show whether zeros are padded.
const TDateTime kFriday = EncodeDateTime(2024, 5, 17, 14, 5, 9, 42);
}

// One picture with its expected text in both languages. The name becomes the suffix of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct PictureCase {
    const char* name;
    const char16_t* picture;
    const char16_t* german;
    const char16_t* english;
};

class PictureTable : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTable, FormatsWithTheFrameworkLetters)
{
    const PictureCase c = GetParam();
    const QString picture = QString::fromUtf16(c.picture);
    EXPECT_EQ(FormatDateTime(picture, kFriday, TFormatSettings::German()), QString::fromUtf16(c.german));
    EXPECT_EQ(FormatDateTime(picture, kFriday, TFormatSettings::English()), QString::fromUtf16(c.english));
}

// A slash in the picture gives way to the date separator of the settings, so dd/mm/yyyy yields
// 17.05.2024 in German, while the dots in d.m. stay as they are. Five d's expand to the short date
// and six to the long one. With am/pm in the picture hour 14 is written as 2, and text in either
// kind of quotes is copied without them.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTable,
    ::testing::Values(
        PictureCase{"ShortDate", u"dd/mm/yyyy", u"17.05.2024", u"17/05/2024"},
        PictureCase{"MinutesAfterHours", u"hh:mm", u"14:05", u"14:05"},
        PictureCase{"MinutesAfterHoursAcrossLiteral", u"hh.mm", u"14.05", u"14.05"},
        PictureCase{"MonthWithoutHours", u"mm", u"05", u"05"},
        PictureCase{"DayNames", u"ddd dddd", u"Fr Freitag", u"Fri Friday"},
        PictureCase{"MonthNames", u"mmm mmmm yyyy", u"Mai Mai 2024", u"May May 2024"},
        PictureCase{"TwoDigitYear", u"yy", u"24", u"24"},
        PictureCase{"ShortAndLongDate", u"ddddd|dddddd", u"17.05.2024|Freitag, 17. Mai 2024", u"5/17/2024|Friday, May 17, 2024"},
        PictureCase{"Seconds", u"hh:nn:ss.zzz", u"14:05:09.042", u"14:05:09.042"},
        PictureCase{"AmPm", u"h:nn am/pm", u"2:05 pm", u"2:05 pm"},
        PictureCase{"QuotedLiteral", u"'dd' d \"mm\"", u"dd 17 mm", u"dd 17 mm"},
        PictureCase{"DayMonthOrder", u"d.m.", u"17.5.", u"17.5."}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Month names count from 0, so index 2 is March, while index 1 of the day names is Monday.
TEST(FormatSettings, GermanNamesAreTheWindowsStyleOnes)
{
    const TFormatSettings de = TFormatSettings::German();
    EXPECT_EQ(de.ShortDayNames[1], QStringLiteral("Mo"));
    EXPECT_EQ(de.ShortMonthNames[2], QStringLiteral("Mrz"));
    EXPECT_EQ(de.LongMonthNames[2], QStringLiteral("März"));
    EXPECT_EQ(de.DecimalSeparator, QLatin1Char(','));
    EXPECT_EQ(FormatSettings().ShortDateFormat, de.ShortDateFormat) << "German is the default";
}

TEST(FormatSettings, DateTimeToStrLeavesTheTimeOutOnlyAtExactMidnight)
{
    const TFormatSettings de = TFormatSettings::German();
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 1, 1), de), QStringLiteral("01.01.2024"));
    // A millisecond past midnight is enough to bring the time back, although it prints as 00:00:00
    // because the format shows no milliseconds. The decision rests on the value, not on the
    // printed text.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 1, 1) + OneMillisecond, de), QStringLiteral("01.01.2024 00:00:00"));
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 1, 1, 8, 0, 0, 0), de), QStringLiteral("01.01.2024 08:00:00"));
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 1, 1, 20, 0, 0, 0), TFormatSettings::English()),
              QStringLiteral("1/1/2024 8:00:00 PM"));
}

TEST(FormatSettings, ScopeRestoresTheProcessSettings)
{
    {
        // DateToStr gets no settings here and so reads those of the process. The inner braces end
        // the life of this object, and its destructor has to put the German settings back before
        // the last check.
        TFormatSettingsScope english(TFormatSettings::English());
        EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 4)), QStringLiteral("3/4/2024"));
    }
    EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 4)), QStringLiteral("04.03.2024"));
}

// When ok is false, expected is not compared and the rows just fill in 0.
struct ParseCase {
    const char* name;
    const char16_t* text;
    const char16_t* picture;
    bool ok;
    TDateTime expected;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ParsesByPicture)
{
    // Today is pinned so that rows which could hang on the current date, such as the two-digit
    // years 24 and 80, give the same result in any year.
    TFixedClock clock(EncodeDate(2026, 12, 16));
    const ParseCase c = GetParam();
    // A start value of -1 differs from the 0 in the failing rows, so a parser that cleared its
    // output on failure would be caught.
    TDateTime value = -1;
    const bool ok = TryParseDateTime(QString::fromUtf16(c.text), QString::fromUtf16(c.picture), value, TFormatSettings::German());
    EXPECT_EQ(ok, c.ok);
    if (c.ok)
        EXPECT_DOUBLE_EQ(value, c.expected);
    else
        EXPECT_EQ(value, -1) << "a failed parse leaves the value alone";
}

// Under German settings the slash matches only a dot, so 17-05-2024 fails. A field of two letters
// also takes one digit, as in 7.5.2024. The text and the picture must end together: 17.05.24 lacks
// the time that hh.nn asks for, and a trailing x is refused as well. The 1800 row makes the parser
// join date and time by the same rule as EncodeDateTime for a date before day zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTable,
    ::testing::Values(
        ParseCase{"ShortDate", u"17.05.2024", u"dd/mm/yyyy", true, EncodeDate(2024, 5, 17)},
        ParseCase{"SingleDigits", u"7.5.2024", u"dd/mm/yyyy", true, EncodeDate(2024, 5, 7)},
        ParseCase{"TwoDigitYearRecent", u"17.05.24 14.05", u"dd/MM/yy hh.nn", true, EncodeDateTime(2024, 5, 17, 14, 5, 0, 0)},
        ParseCase{"TwoDigitYearOld", u"17.05.80", u"dd/MM/yy", true, EncodeDate(1980, 5, 17)},
        ParseCase{"TimeOptionalAtEnd", u"17.05.24", u"dd/MM/yy hh.nn", false, 0},
        ParseCase{"ImpossibleDate", u"31.02.2024", u"dd/mm/yyyy", false, 0},
        ParseCase{"TrailingGarbage", u"17.05.2024x", u"dd/mm/yyyy", false, 0},
        ParseCase{"WrongSeparator", u"17-05-2024", u"dd/mm/yyyy", false, 0},
        ParseCase{"MonthName", u"17 März 2024", u"d mmmm yyyy", true, EncodeDate(2024, 3, 17)},
        ParseCase{"TimeBeforeTheEpoch", u"01.01.1800 12:00", u"dd/mm/yyyy hh:nn", true, EncodeDateTime(1800, 1, 1, 12, 0, 0, 0)},
        ParseCase{"Empty", u"", u"dd/mm/yyyy", false, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Seconds or the whole time may be missing, and a missing time means midnight. The English text
// has the month first, and its PM moves 8:30 to 20:30.
TEST(FormatSettings, DateTimeTextsParseWithOrWithoutTime)
{
    const TFormatSettings de = TFormatSettings::German();
    TDateTime v = 0;
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("01.02.2024 08:30:00"), v, de));
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2024, 2, 1, 8, 30, 0, 0));
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("01.02.2024 08:30"), v, de));
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2024, 2, 1, 8, 30, 0, 0));
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("01.02.2024"), v, de));
    EXPECT_DOUBLE_EQ(v, EncodeDate(2024, 2, 1));
    ASSERT_TRUE(TryStrToDateTime(QStringLiteral("2/1/2024 8:30:00 PM"), v, TFormatSettings::English()));
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2024, 2, 1, 20, 30, 0, 0));
    EXPECT_FALSE(TryStrToDateTime(QStringLiteral("tomorrow"), v, de));
}

struct FloatParseCase {
    const char* name;
    const char16_t* text;
    bool ok;
    double value;
};

class FloatParseTable : public ::testing::TestWithParam<FloatParseCase> {};

TEST_P(FloatParseTable, ParsesWithTheGermanDecimalSeparatorOnly)
{
    const FloatParseCase c = GetParam();
    // The 99 must survive a refused text, which the last check compares against instead of the
    // row's value.
    double v = 99;
    EXPECT_EQ(TryStrToFloat(QString::fromUtf16(c.text), v, TFormatSettings::German()), c.ok) << QString::fromUtf16(c.text).toStdString();
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : 99);
}

// Blanks around the number are dropped, but a dot is refused even where it would group thousands,
// so 1.234,5 does not become 1234.5. The text 1e999 is well formed and fails only because a double
// ends near 1.8e308.
INSTANTIATE_TEST_SUITE_P(Texts, FloatParseTable,
                         ::testing::Values(FloatParseCase{"DecimalComma", u"12,5", true, 12.5},
                                           FloatParseCase{"BlanksAroundANegative", u" -3,25 ", true, -3.25},
                                           FloatParseCase{"PlusSign", u"+7", true, 7},
                                           FloatParseCase{"Exponent", u"1,5E3", true, 1500},
                                           FloatParseCase{"FractionOnly", u",5", true, 0.5},
                                           FloatParseCase{"DecimalPointRefused", u"12.5", false, 0},
                                           FloatParseCase{"ThousandsSeparatorRefused", u"1.234,5", false, 0},
                                           FloatParseCase{"Empty", u"", false, 0},
                                           FloatParseCase{"LoneMinus", u"-", false, 0},
                                           FloatParseCase{"TwoSeparators", u"1,2,3", false, 0},
                                           FloatParseCase{"ExponentWithoutDigits", u"1E", false, 0},
                                           FloatParseCase{"OutOfRange", u"1e999", false, 0},
                                           FloatParseCase{"Letters", u"abc", false, 0}),
                         test::NameOfRow());

TEST(FormatSettings, FloatParsingIgnoresTheCLocale)
{
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(QStringLiteral("2.75"), v, TFormatSettings::English()));
    EXPECT_DOUBLE_EQ(v, 2.75);
    EXPECT_EQ(StrToFloatDef(QStringLiteral("x"), 4.5), 4.5);
}

struct FloatFormatCase {
    const char* name;
    double value;
    const char16_t* general;
};

class FloatFormatTable : public ::testing::TestWithParam<FloatFormatCase> {};

TEST_P(FloatFormatTable, GeneralFormatHasFifteenSignificantDigits)
{
    const FloatFormatCase c = GetParam();
    EXPECT_EQ(FloatToStr(c.value, TFormatSettings::German()), QString::fromUtf16(c.general)) << c.value;
}

// The sum 0.1 + 0.2 is 0.30000000000000004 as a double, and rounding to 15 digits makes it 0,3.
// The rows also fix where the exponent takes over: 1e15 would need 16 digits before the separator,
// and 0.000001 becomes 1E-6 while 0.00001 is still written out.
INSTANTIATE_TEST_SUITE_P(Values, FloatFormatTable,
                         ::testing::Values(FloatFormatCase{"Zero", 0, u"0"}, FloatFormatCase{"Fraction", 12.5, u"12,5"},
                                           FloatFormatCase{"NegativeFraction", -0.25, u"-0,25"},
                                           FloatFormatCase{"SumOfTenths", 0.1 + 0.2, u"0,3"},
                                           FloatFormatCase{"OneThird", 1.0 / 3.0, u"0,333333333333333"},
                                           FloatFormatCase{"FifteenDigits", 123456789012345.0, u"123456789012345"},
                                           FloatFormatCase{"SixteenDigitsAsExponent", 1e15, u"1E15"},
                                           FloatFormatCase{"FiveDecimals", 0.00001, u"0,00001"},
                                           FloatFormatCase{"SixDecimalsAsExponent", 0.000001, u"1E-6"},
                                           FloatFormatCase{"SmallWithFraction", 1.5e-7, u"1,5E-7"},
                                           FloatFormatCase{"DateAndHour", 45292.041666666664, u"45292,0416666667"}),
                         test::NameOfRow());

TEST(FormatSettings, FixedNumberAndCurrencyFormats)
{
    const TFormatSettings de = TFormatSettings::German();
    const TFormatSettings en = TFormatSettings::English();
    // The double nearest to 2.675 lies slightly below it, so rounding its exact value would give
    // 2,67. The expected 2,68 needs rounding from the decimal digits, and the same holds for 9.995
    // and 10.00.
    EXPECT_EQ(FloatToStrF(2.675, ffFixed, 15, 2, de), QStringLiteral("2,68"));
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2, de), QStringLiteral("1.234.567,89"));
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2, de), QStringLiteral("0,00"));
    EXPECT_EQ(FloatToStrF(9.995, ffFixed, 15, 2, en), QStringLiteral("10.00"));
    EXPECT_EQ(CurrToStrF(1234.5, 2, de), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(CurrToStrF(-1234.5, 2, de), QStringLiteral("-1.234,50 €"));
    EXPECT_EQ(CurrToStrF(1234.5, 2, en), QStringLiteral("$1,234.50"));
    // English puts a negative amount in parentheses, where German keeps a leading minus.
    EXPECT_EQ(CurrToStrF(-3, 2, en), QStringLiteral("($3.00)"));
}

TEST(FormatSettings, IntegerParsing)
{
    int v = 0;
    EXPECT_TRUE(TryStrToInt(QStringLiteral(" 42 "), v));
    EXPECT_EQ(v, 42);
    // A dollar sign marks hexadecimal, so FF gives 15 * 16 + 15 = 255.
    EXPECT_TRUE(TryStrToInt(QStringLiteral("$FF"), v));
    EXPECT_EQ(v, 255);
    // Four billion is above 2147483647, the largest 32-bit int, and must fail instead of wrapping.
    EXPECT_FALSE(TryStrToInt(QStringLiteral("4000000000"), v));
    EXPECT_EQ(StrToIntDef(QStringLiteral("x"), -7), -7);
}
