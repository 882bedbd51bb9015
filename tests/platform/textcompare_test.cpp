/*
 * Checks how texts are compared without regard to case, and that the containers built on such
 * comparison agree with it. The table test puts German or English format settings in force for
 * each row, then compares both ways round and checks that SameText says equal exactly where
 * CompareText gives 0. The set and list tests choose no settings themselves: they check that texts
 * differing only in case count as one entry or are found by search, while accented and plain
 * letters stay apart.
 */
#include "platform/formatsettings.h"
#include "platform/stringlist.h"
#include "platform/textcompare.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

struct CompareCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    bool english;
    const char16_t* a;
    const char16_t* b;
    int expected;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes. It
// has to stay in the namespace of CompareCase.
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextCompare : public ::testing::TestWithParam<CompareCase> {};

} // namespace

TEST_P(TextCompare, OrdersByTheLanguageWithoutRegardToCase)
{
    const CompareCase& c = GetParam();
    // The settings apply while this object lives, so it must outlast the comparisons below.
    const TFormatSettingsScope settings(c.english ? TFormatSettings::English() : TFormatSettings::German());
    const QString a = QString::fromUtf16(c.a);
    const QString b = QString::fromUtf16(c.b);
    EXPECT_EQ(CompareText(a, b), c.expected);
    // The exact negation only holds because results are exactly -1, 0 or 1.
    EXPECT_EQ(CompareText(b, a), -c.expected) << "the order is symmetric";
    EXPECT_EQ(SameText(a, b), c.expected == 0);
}

// Plain code order would get some rows wrong: Ä is U+00C4 and would follow Z, and "Banana" would
// come before "apple" because capitals have lower codes.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCompare,
    ::testing::Values(CompareCase{"CaseIgnored", false, u"Berlin", u"bERLIN", 0},
                      CompareCase{"UmlautCaseIgnored", false, u"Äpfel", u"äPFEL", 0},
                      CompareCase{"UmlautIsNoPlainLetter", false, u"Apfel", u"Äpfel", -1},
                      CompareCase{"UmlautSortsWithItsLetter", false, u"Ärger", u"Zebra", -1},
                      CompareCase{"SharpSCaseIgnored", false, u"Straße", u"STRAßE", 0},
                      CompareCase{"EmptyFirst", false, u"", u"a", -1},
                      CompareCase{"EnglishCaseIgnored", true, u"apple", u"APPLE", 0},
                      CompareCase{"EnglishLetterOrderBeforeCase", true, u"apple", u"Banana", -1},
                      CompareCase{"EnglishAccentCounts", true, u"resume", u"résumé", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextSet, HoldsOneOfEveryGroupOfEqualTexts)
{
    TTextSet set;
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_TRUE(set.Add(QStringLiteral("Bern")));
    EXPECT_FALSE(set.Add(QStringLiteral("BERN")));
    EXPECT_FALSE(set.Add(QStringLiteral("Bern")));
    EXPECT_TRUE(set.Add(QStringLiteral("Basel")));
    EXPECT_TRUE(set.Add(QString()));
    // Bern, Basel and the empty text: an empty text is an entry like the others.
    EXPECT_EQ(set.Count(), 3);
    EXPECT_TRUE(set.Contains(QStringLiteral("bern")));
    EXPECT_TRUE(set.Contains(QString()));
    EXPECT_FALSE(set.Contains(QStringLiteral("Bernd")));
}

TEST(TextSet, ATextAskedForBeforeItsEqualWasAddedIsFoundAfterwards)
{
    TTextSet set;
    set.Add(QStringLiteral("eins"));
    // The failed lookup must leave nothing behind that would hide the equal text added next.
    EXPECT_FALSE(set.Contains(QStringLiteral("ZWEI")));
    EXPECT_TRUE(set.Add(QStringLiteral("zwei")));
    EXPECT_TRUE(set.Contains(QStringLiteral("ZWEI")));
}

TEST(StringList, IndexOfComparesLikeSameText)
{
    const TStringList list(QStringList{QStringLiteral("Straße"), QStringLiteral("Äpfel")});
    EXPECT_EQ(list.IndexOf(QStringLiteral("STRAßE")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("äpfel")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Apfel")), -1);
}
