// The INI text's section lookup stays right through edits that move lines, and reading a text of
// many sections does not search the whole text for every key.

#include "platform/inifile.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(IniFileSections, LookupFollowsEditsThatMoveLines)
{
    TIniFile ini;
    ini.SetBytes("[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n\r\n[C]\r\nk=3\r\n");
    // This first read looks the sections up before any edit, so positions remembered from it would
    // be out of date after the writes below.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("c"), QStringLiteral("k"), 0), 3);
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("A"), QStringLiteral("new"), 7)); // moves B and C down
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("B"), QStringLiteral("k"), 0), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 3);
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("D"), QStringLiteral("k"), 4)); // appended
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("d"), QStringLiteral("j"), 5)); // appended to the last section
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("D"), QStringLiteral("j"), 0), 5);
    // Erasing B moves C up, the opposite direction to the insertion above.
    ini.EraseSection(QStringLiteral("b"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("B")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 3);
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("k"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("C"), QStringLiteral("k"), 0), 3);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("new"), 0), 7);
    ini.Clear();
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("C")));
    // New bytes replace the whole text. Both spellings name the same section, yet the second one
    // stays in the output untouched.
    ini.SetBytes("[x]\r\nk=9\r\n[X]\r\nk=8\r\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("X"), QStringLiteral("k"), 0), 9) << "the first section of a name wins";
    EXPECT_EQ(ini.ToBytes(), QByteArray("[x]\r\nk=9\r\n[X]\r\nk=8\r\n"));
}

TEST(IniFileSections, ManySectionsWriteAndReadBack)
{
    TIniFile ini;
    // That makes 80000 writes, and a search from the top for each would grow with the square of
    // the section count.
    const int sections = 20000;
    for (int s = 0; s < sections; ++s) {
        // Section 12345 is named Cell_R123_C45, so the row and column together keep the names
        // unique.
        const QString name = QStringLiteral("Cell_R%1_C%2").arg(s / 100).arg(s % 100);
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(ini.WriteInteger(name, QStringLiteral("Key%1").arg(k), s * 4 + k));
    }
    TIniFile back;
    back.SetBytes(ini.ToBytes());
    // A step of 997 samples 21 sections across the whole text. For s = 997 it reads key3 of
    // cell_r9_c97 and expects 3991, in lower case to check that case is ignored here too.
    for (int s = 0; s < sections; s += 997)
        EXPECT_EQ(back.ReadInteger(QStringLiteral("cell_r%1_c%2").arg(s / 100).arg(s % 100), QStringLiteral("key3"), -1),
                  s * 4 + 3);
}
