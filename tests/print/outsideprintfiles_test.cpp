// Print files from someone else: legend files that must read back what was written, profiles
// with huge font sizes, picture bombs and more overlay pictures than a page holds. Each case is
// the smallest hand-made input that showed the fault.

#include "print/gantt20legendestruktur.h"
#include "print/ganttprintpreview.h"
#include "print/ganttprintpreviewutils.h"

#include "legendtestsupport.h"
#include "printtestsupport.h"

#include "common/testsupport.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QString kPlan = QStringLiteral("Plan A");

/// A legend of one row whose cells hold the texts, the last one with a 1 x 1 picture.
TLegendHandler LegendWithTexts(const QStringList& texts)
{
    TLegendHandler legend;
    legend.CreateNewLegend(TRowAlignment::raLeft, 0, static_cast<int>(texts.size()), 40, 100);
    for (int c = 0; c < texts.size(); ++c)
        CellOf(legend, 0, c).Text = texts[c];
    legend.AddBitmapToCell(0, static_cast<int>(texts.size()), SolidBitmap(1, 1, clBlue));
    CellOf(legend, 0, static_cast<int>(texts.size())).CellImagePOSID = 7;
    return legend;
}

TLegendHandler ReadBack(TLegendHandler& legend)
{
    TLegendHandler back;
    EXPECT_TRUE(back.LoadFromBytes(legend.SaveToBytes()).isEmpty());
    return back;
}

} // namespace

// The INI part is Windows-1252; bytes that happen to be valid UTF-8 are still read so.
TEST(LegendFileReadBack, TextsThatLookLikeUtf8ComeBackAsWritten)
{
    const QStringList texts{QStringLiteral("Maß²"), QStringLiteral("GrÃ¶ÃŸe"), QStringLiteral("Ã")};
    TLegendHandler legend = LegendWithTexts(texts);
    TLegendHandler back = ReadBack(legend);
    ASSERT_EQ(back.CellCount(0), 4);
    for (int c = 0; c < texts.size(); ++c)
        EXPECT_EQ(CellOf(back, 0, c).Text, texts[c]);

    // The file as bytes: "Maß²" is 4D 61 DF B2, valid UTF-8 for "Ma߲".
    TLegendHandler direct;
    direct.LoadFromBytes("[Legende]\r\nRows=1\r\n[Row0]\r\nCells=1\r\n[Cell_R0_C0]\r\nText=Ma\xDF\xB2\r\n");
    EXPECT_EQ(CellOf(direct, 0, 0).Text, QStringLiteral("Maß²"));
}

// A cell text that looks like a picture block header stays text; later cells and the picture
// are not lost.
TEST(LegendFileReadBack, ATextLikeABlockHeaderStaysText)
{
    const QString header = QStringLiteral(" IMGDATA1000000000SIZE0000000000<");
    TLegendHandler legend = LegendWithTexts({header, QStringLiteral("danach")});
    TLegendHandler back = ReadBack(legend);
    ASSERT_EQ(back.CellCount(0), 3);
    EXPECT_EQ(CellOf(back, 0, 0).Text, header);
    EXPECT_EQ(CellOf(back, 0, 1).Text, QStringLiteral("danach"));
    ASSERT_TRUE(CellOf(back, 0, 2).CellImage);
    EXPECT_EQ(CellOf(back, 0, 2).CellImage->Image().pixel(0, 0), qRgb(0, 0, 255));
}

// A legend file as written before: its first block right after the INI text still reads.
TEST(LegendFileReadBack, FilesWrittenBeforeStayReadable)
{
    TLegendHandler legend = LegendWithTexts({QStringLiteral("a")});
    const QByteArray bytes = legend.SaveToBytes();
    const qsizetype block = bytes.indexOf("IMGDATA") - 1;
    ASSERT_GT(block, 0);
    EXPECT_EQ(bytes[block - 1], '\n') << "the first block follows the INI text's last line break";
    TLegendHandler back;
    back.LoadFromBytes(bytes);
    ASSERT_TRUE(CellOf(back, 0, 1).CellImage);
}

// More text than a legend may hold is cut at the bounds, with a notice that says so.
TEST(LegendFileBounds, ALongCellTextIsCutWithANotice)
{
    const QByteArray text(TLegendHandler::MaxCellTextLength + 1, 'x');
    TLegendHandler legend;
    const QString notice =
        legend.LoadFromBytes("[Legende]\r\nRows=1\r\n[Row0]\r\nCells=2\r\n[Cell_R0_C0]\r\nText=" + text
                             + "\r\n[Cell_R0_C1]\r\nText=b\r\n");
    EXPECT_EQ(CellOf(legend, 0, 0).Text.size(), TLegendHandler::MaxCellTextLength);
    EXPECT_EQ(CellOf(legend, 0, 1).Text, QStringLiteral("b"));
    EXPECT_TRUE(notice.contains(QString::number(TLegendHandler::MaxCellTextLength))) << notice.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.leg"));
    ASSERT_TRUE(WriteFile(path, "[Legende]\r\nRows=2000\r\n"));
    QString error;
    QString fileNotice;
    EXPECT_TRUE(legend.LoadFromIniFile(path, &error, &fileNotice));
    EXPECT_EQ(legend.RowCount(), TLegendHandler::MaxRows);
    EXPECT_TRUE(fileNotice.contains(QStringLiteral("rows"))) << fileNotice.toStdString();
}

TEST(LegendFileBounds, ALegendWithinTheBoundsLoadsWithoutNotice)
{
    TLegendHandler legend = LegendWithTexts({QString(TLegendHandler::MaxCellTextLength, QLatin1Char('y'))});
    TLegendHandler back = ReadBack(legend);
    EXPECT_EQ(CellOf(back, 0, 0).Text.size(), TLegendHandler::MaxCellTextLength);
}

// ---- profiles ----

// "Page Title-title_font size=1610612736" overflowed the height's negation.
TEST(ProfileFonts, SizesAreKeptWithinOneToFiveHundredPoints)
{
    FakePrintPreview owner;
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), "[Plan A]\r\nPage Title-title_font size=1610612736\r\n"
                                               "Header and Footer-box1_font size=-7\r\n"));
    TPrintPreviewOptions o(&owner);
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    EXPECT_EQ(o.Title()->Font().Size(), MaxProfileFontSize);
    EXPECT_EQ(o.Header()->LeftSection()->Font().Size(), MinProfileFontSize);
}

// A picture file of 58 bytes declaring 16384 x 16384 pixels (a top-down one too) loads as no
// picture, at once.
TEST(ProfilePictures, PictureBombsLoadAsNoPicture)
{
    FakePrintPreview owner;
    const auto bmp = [](qint32 height) {
        QByteArray bytes = TinyBmp(1, 2, 3);
        for (int i = 0; i < 4; ++i) {
            bytes[18 + i] = static_cast<char>((16384 >> (8 * i)) & 0xFF);
            bytes[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    ASSERT_TRUE(WriteFile(owner.Folder() + QStringLiteral("/bomb.bmp"), bmp(16384)));
    ASSERT_TRUE(WriteFile(owner.Folder() + QStringLiteral("/topdown.bmp"), bmp(-16384)));
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), "[Plan A]\r\nPage Setup-Background file=bomb.bmp\r\n"
                                               "Header and Footer-box1_imageFile=topdown.bmp\r\n"));
    TPrintPreviewOptions o(&owner);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(o.Background()->Picture().Empty());
    EXPECT_TRUE(o.Header()->LeftSection()->Picture().Empty());
}

// ---- overlay pictures ----

TEST(OverlayLimit, AddingStopsAtTheLimitWithAMessage)
{
    TOverlayImages images;
    for (int i = 0; i < TOverlayImages::MaxItems; ++i)
        ASSERT_TRUE(images.Add());
    EXPECT_FALSE(images.CanAdd());
    try {
        images.Add();
        ADD_FAILURE() << "no error";
    } catch (const EVantrelError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("At most 100 overlay pictures can be placed on a page."));
    }
    EXPECT_THROW(images.Insert(0), EVantrelError);
    EXPECT_EQ(images.Count(), TOverlayImages::MaxItems);
}

// Whatever was saved reads back whole; a profile that names more items says what was left out.
TEST(OverlayLimit, AProfileNamingMoreItemsIsReadUpToTheLimitWithANotice)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    for (int i = 0; i < TOverlayImages::MaxItems; ++i)
        o.OverlayImages()->Add()->SetDistanceX_MM(i);
    ASSERT_TRUE(o.SaveAsProfile(kPlan));
    TPrintPreviewOptions back(&owner);
    QString notice;
    ASSERT_TRUE(back.LoadFromProfile(kPlan, &notice));
    EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    ASSERT_EQ(back.OverlayImages()->Count(), TOverlayImages::MaxItems);
    EXPECT_EQ(back.OverlayImages()->Items(99)->DistanceX_MM(), 99);

    ASSERT_TRUE(WriteFile(owner.ProfileFile(), "[Plan A]\r\nOverlayimages count=101\r\n"));
    EXPECT_TRUE(back.LoadFromProfile(kPlan, &notice));
    EXPECT_EQ(back.OverlayImages()->Count(), TOverlayImages::MaxItems);
    EXPECT_TRUE(notice.contains(QStringLiteral("101"))) << notice.toStdString();
}

// A caption with a line break no longer makes the whole save fail.
TEST(OverlayCaption, ALineBreakIsStoredAsTheToken)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    o.OverlayImages()->Add()->SetCaption(QStringLiteral("Logo\nzweite Zeile"));
    QString error;
    ASSERT_TRUE(o.SaveAsProfile(kPlan, &error)) << error.toStdString();
    EXPECT_TRUE(ReadFile(owner.ProfileFile()).contains("Overlayimages pic0=Logo_NEXTLINESEPARATORCR_zweite Zeile"));
    TPrintPreviewOptions back(&owner);
    ASSERT_TRUE(back.LoadFromProfile(kPlan));
    EXPECT_EQ(back.OverlayImages()->Items(0)->Caption(), QStringLiteral("Logo\r\nzweite Zeile"));
}

// ---- saves ----

namespace {

struct PrintSaveCase {
    const char* name;
    std::function<bool(const QString& path)> save;
};

class PrintSave : public ::testing::TestWithParam<PrintSaveCase> {};

void SetFolderWritable(const QString& folder, bool writable)
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther;
    if (writable)
        permissions |= QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(folder, permissions));
}

} // namespace

// Every file a print reader reads is written through a temporary file: a save that stops
// part-way or may not write reports false and leaves the old file whole.
TEST_P(PrintSave, FailsWholeOrNotAtAll)
{
    QTemporaryDir dir;
    SetFolderWritable(dir.path(), true);
    const QString path = dir.filePath(QStringLiteral("datei"));
    const QByteArray old("[Alt]\r\nk=1\r\n");
    ASSERT_TRUE(WriteFile(path, old));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    EXPECT_EQ(RunInChild(ChildLimit::FileSize, 16 * 1024, [&] { return GetParam().save(path); }), 0);
    EXPECT_EQ(ReadFile(path), old);
    SetFolderWritable(dir.path(), false);
    EXPECT_EQ(RunInChild(ChildLimit::ReadOnly, 0, [&] { return GetParam().save(path); }), 0);
    EXPECT_EQ(ReadFile(path), old);
    SetFolderWritable(dir.path(), true);

    EXPECT_TRUE(GetParam().save(path));
    EXPECT_GT(QFileInfo(path).size(), 16 * 1024);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("datei")});
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrintSave,
    ::testing::Values(PrintSaveCase{"Legend",
                                    [](const QString& path) {
                                        TLegendHandler legend;
                                        legend.CreateNewLegend(TRowAlignment::raLeft, 9, 9, 30, 60);
                                        for (TLegendRow& row : legend.Legende.LegendRow)
                                            for (TLegendCell& cell : row.Cells)
                                                cell.Text = QString(200, QLatin1Char('t'));
                                        return legend.SaveToIniFile(path);
                                    }},
                      PrintSaveCase{"Profile",
                                    [](const QString& path) {
                                        TPrintPreviewOptions o;
                                        o.Title()->SetText(QString(20000, QLatin1Char('t')));
                                        return o.Save(path, kPlan);
                                    }},
                      PrintSaveCase{"IniText", [](const QString& path) {
                                        TIniFile ini;
                                        ini.WriteString(QStringLiteral("Neu"), QStringLiteral("k"), QString(20000, QLatin1Char('v')));
                                        return ini.SaveToFile(path);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });
