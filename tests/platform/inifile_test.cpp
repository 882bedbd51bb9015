// The INI text class: Windows profile-file reading rules, in-place writing and atomic saving.

#include "platform/inifile.h"

#include "common/testsupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

TIniFile FromText(const char* text)
{
    TIniFile ini;
    ini.SetBytes(QByteArray(text));
    return ini;
}

// A file that cannot be opened reads as empty, so callers should compare with content that is not
// empty.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(IniFile, ReadsLikeTheProfileApi)
{
    // The text mixes CR LF, a lone LF and a lone CR, and each of them ends a line. It also holds a
    // repeated key, a line without an equals sign and a second section that differs only in case.
    const TIniFile ini = FromText("; comment\r\n"
                                  "[Plan A]\n"
                                  "  Page Margins-Left =  12 \r"
                                  "Title=\"  quoted  \"\r\n"
                                  "title=second\n"
                                  "noequals\n"
                                  "Zoom=87,5\n"
                                  "[plan a]\n"
                                  "Extra=1\n"
                                  "[ Other ]\n"
                                  "Flag=7\n");
    // Blanks around the key and the value are dropped, while those inside the key name count.
    EXPECT_EQ(ini.ReadString(QStringLiteral("PLAN A"), QStringLiteral("page margins-left"), QStringLiteral("x")), QStringLiteral("12"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Plan A"), QStringLiteral("Page Margins-Left"), 0), 12);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Plan A"), QStringLiteral("Title"), QStringLiteral("x")), QStringLiteral("  quoted  ")) << "one pair of quotes is taken off";
    EXPECT_EQ(ini.ReadString(QStringLiteral("Plan A"), QStringLiteral("Zoom"), QStringLiteral("x")), QStringLiteral("87,5"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Plan A"), QStringLiteral("Extra"), QStringLiteral("none")), QStringLiteral("none")) << "the first section of a name wins";
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Plan A"), QStringLiteral("Zoom"), -1), -1) << "not an integer";
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("other"), QStringLiteral("flag"), false)) << "Booleans are integers, non-zero is true";
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("other"), QStringLiteral("missing"), false));
    // Listing the sections shows both spellings of the repeated one, although lookups reach only
    // the first. The blanks inside the brackets of Other are gone.
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("Plan A"), QStringLiteral("plan a"), QStringLiteral("Other")}));
    // Repeated keys are listed each time they occur, but the line without an equals sign is not a
    // key, and Extra belongs to the later section.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("plan A")), (QStringList{QStringLiteral("Page Margins-Left"), QStringLiteral("Title"), QStringLiteral("title"), QStringLiteral("Zoom")}));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Missing")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("OTHER"), QStringLiteral("FLAG")));
}

TEST(IniFile, WritesInPlaceAndAppendsInOrder)
{
    TIniFile ini = FromText("; kept\r\n[A]\r\nOne=1\r\nTwo=2\r\n\r\n[B]\r\nX=y\r\n");
    // The line keeps its place but takes the spelling of the caller, so One=1 becomes ONE=uno.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("ONE"), QStringLiteral("uno")));
    // A new key goes after the last key of its section and before the blank line, which keeps
    // separating A from B.
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("A"), QStringLiteral("Three"), -3));
    // A missing section is created at the end with a blank line before it. In an empty text, as
    // with fresh below, that blank line is left out.
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("C"), QStringLiteral("On"), true));
    ASSERT_TRUE(ini.WriteBool(QStringLiteral("C"), QStringLiteral("Off"), false));
    EXPECT_EQ(ini.ToBytes(), QByteArray("; kept\r\n[A]\r\nONE=uno\r\nTwo=2\r\nThree=-3\r\n\r\n[B]\r\nX=y\r\n"
                                        "\r\n[C]\r\nOn=1\r\nOff=0\r\n"));

    TIniFile fresh;
    ASSERT_TRUE(fresh.WriteString(QStringLiteral("Standard"), QStringLiteral("Version"), QStringLiteral("2")));
    EXPECT_EQ(fresh.ToBytes(), QByteArray("[Standard]\r\nVersion=2\r\n"));
}

TEST(IniFile, RefusesWhatWouldBreakTheFile)
{
    TIniFile ini;
    EXPECT_FALSE(ini.WriteString(QStringLiteral("Bad]Name"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("Bad[Name"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("Line\nBreak"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("   "), QStringLiteral("k"), QStringLiteral("v")));
    // Reading splits a line at the equals sign, so this key would come back as k with a different
    // value.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("k=1"), QStringLiteral("v")));
    // A leading semicolon would turn the entry into a comment.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral(";k"), QStringLiteral("v")));
    // The rest of the value would become a line of its own, which a later read could take for a
    // key or a section.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\nb")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\rb")));
    EXPECT_TRUE(ini.ToBytes().isEmpty()) << "a refused write changes nothing";
    EXPECT_TRUE(TIniFile::IsValidSectionName(QStringLiteral(" Plan mit Blanks ")));
}

TEST(IniFile, EraseSectionTakesAllOfItsNameAndItsSpacing)
{
    TIniFile ini = FromText("[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n\r\n[a]\r\nk=3\r\n");
    // Both [A] and [a] must go. If only the first went, the next read of A would find the later
    // one with k=3.
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[B]\r\nk=2\r\n"));
    // Removing the last key leaves the section header in place.
    ini.DeleteKey(QStringLiteral("b"), QStringLiteral("K"));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[B]\r\n"));
}

TEST(IniFile, ReadsUtf8AndFallsBackToWindows1252)
{
    TIniFile utf8;
    // The text starts with a UTF-8 byte order mark, which must not become part of the first line.
    // The letter e is written as \x65 because a hex escape takes in every hex digit after it, and
    // a plain e would be swallowed.
    utf8.SetBytes(QByteArray("\xEF\xBB\xBF[S]\nText=Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC\n"));
    EXPECT_EQ(utf8.ReadString(QStringLiteral("S"), QStringLiteral("Text"), {}), QString::fromUtf8("Grüße €"));

    TIniFile ansi;
    // The byte FC cannot occur in UTF-8, so the text is read as Windows-1252, where 80 is the euro
    // sign.
    ansi.SetBytes(QByteArray("[S]\nText=Gr\xFC\xDF\x65 \x80\n"));
    EXPECT_EQ(ansi.ReadString(QStringLiteral("S"), QStringLiteral("Text"), {}), QString::fromUtf8("Grüße €"));
    // The lone LF line ends come out as CR LF.
    EXPECT_EQ(ansi.ToBytes(TIniEncoding::Windows1252), QByteArray("[S]\r\nText=Gr\xFC\xDF\x65 \x80\r\n"));
}

TEST(IniFile, SavesAndLoadsFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drucken.ini"));
    TIniFile ini;
    QString error;
    EXPECT_TRUE(ini.LoadFromFile(path, &error)) << "a missing file is an empty profile file";
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Standard"), QStringLiteral("Version"), QStringLiteral("2")));
    ASSERT_TRUE(ini.SaveToFile(path, &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("[Standard]\r\nVersion=2\r\n"));

    TIniFile back;
    ASSERT_TRUE(back.LoadFromFile(path, &error));
    EXPECT_EQ(back.ReadInteger(QStringLiteral("standard"), QStringLiteral("version"), 0), 2);

    // Saving does not create missing folders, and it has to report the failure with a message.
    EXPECT_FALSE(ini.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFile, AnInterruptedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drucken.ini"));
    TIniFile small;
    ASSERT_TRUE(small.WriteString(QStringLiteral("Standard"), QStringLiteral("Version"), QStringLiteral("1")));
    ASSERT_TRUE(small.SaveToFile(path));
    const QByteArray before = ReadAll(path);

    TIniFile large;
    // Each line takes at least 47 bytes, so the text exceeds 90 KB and is sure to hit the limit of
    // 4096 bytes below.
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(large.WriteString(QStringLiteral("Standard"), QStringLiteral("Key") + QString::number(i), QString(40, QLatin1Char('x'))));

    // A file-size limit below the new file's size makes the write stop part-way, as a full disk would.
    QString error;
    const bool saved = vantrel::test::WithFileSizeLimit(4096, [&] { return large.SaveToFile(path, &error); });

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    // The old bytes survive only if the new text is not written over them in place.
    EXPECT_EQ(ReadAll(path), before);
}

TEST(IniFile, DeletingAKeyUncoversItsNextOccurrence)
{
    TIniFile ini = FromText("[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n");
    // Only the first match goes. K=2 in the same section now answers for k, ahead of the k=3 in
    // the second section.
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("k"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), {}), QStringLiteral("2"));
    // The write replaces the uncovered line instead of adding another one.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("4")));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[A]\r\nk=4\r\n[a]\r\nk=3\r\n"));
}
