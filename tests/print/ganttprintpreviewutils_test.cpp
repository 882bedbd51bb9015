// The shared print services: device geometry, point arithmetic, printers and papers over the
// process-wide printer, and the helpers that store texts, fonts and pictures in profile files.

#include "print/ganttprintpreviewutils.h"

#include "print/ganttpagelayout.h"
#include "print/ganttprintpreview.h"

#include "platform/combobox.h"
#include "platform/cursors.h"
#include "platform/exceptions.h"
#include "platform/font.h"
#include "platform/inifile.h"
#include "platform/printerbackends.h"

#include "common/testsupport.h"
#include "pagelayouttestsupport.h"
#include "printtestsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QStandardPaths>
#include <QtGui/QPageSize>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// 23.622 pixels per millimetre (600 dpi) on both axes.
TDeviceCaps Device600()
{
    TDeviceCaps caps;
    // 23622 pixels over 1000 mm give the 23.622 pixels per millimetre; times 25.4 that is 600 per
    // inch.
    caps.HorzRes = caps.VertRes = 23622;
    caps.HorzSize = caps.VertSize = 1000;
    return caps;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(PrintGeometry, MillimetresAndPixelsOnAPrinter)
{
    const TDeviceCaps dc = Device600();
    // 10 * 23.622 = 236.22, rounded to 236. The functions for the two axes are separate because a
    // device may have a different resolution on each.
    EXPECT_EQ(MMToPixel_X(dc, 10), 236);
    EXPECT_EQ(MMToPixel_Y(dc, 10.5), 248);  // 248.03
    TPoint mm;
    // The way back rounds as well: 236 / 23.622 = 9.99, which gives 10 again.
    PixelToMM(dc, TPoint(236, 236), mm);
    EXPECT_EQ(mm, TPoint(10, 10));
    // The graph ratio is 3.2 divided by the pixels per millimetre, so it gets smaller as the
    // resolution rises: 3.2 / 23.622 = 0.13547.
    EXPECT_NEAR(GetGraphRatio(dc).X, 0.13547, 1e-5);
    EXPECT_NEAR(GetGraphRatio(dc).Y, 3.2 / 23.622, 1e-12);
    EXPECT_EQ(GetPaperSizeMM(dc), TPoint(1000, 1000));
    EXPECT_EQ(GetPaperSizePx(dc), TPoint(23622, 23622));
    // An A4 page: 210 * 23.622 = 4960.62 becomes 4961, and 297 * 23.622 = 7015.734 becomes 7016.
    // MMToPixelsRL returns the same product without rounding.
    EXPECT_EQ(MMToPixels(dc, TPoint(210, 297)), TPoint(4961, 7016));
    EXPECT_NEAR(MMToPixelsRL(dc, TPoint(210, 297)).Y, 7015.734, 1e-9);
}

// At 96 dots per inch A4 is 210 / 25.4 * 96 = 793.7, so 794 pixels wide, and 297 / 25.4 * 96 =
// 1122.5, so 1123 high.
TEST(PrintGeometry, TheScreenDeviceGivesNinetySixDpiPages)
{
    const TDeviceCaps screen = ScreenDeviceCaps();
    EXPECT_EQ(MMToPixels(screen, TPoint(210, 297)), TPoint(794, 1123));
    // Ten pixels per millimetre make the figures easy to follow: 210 mm are 2100 pixels, and the
    // graph ratio is 3.2 / 10 = 0.32.
    const TDeviceCaps d10 = TestDeviceCaps(10, 210, 297);
    EXPECT_EQ(GetPaperSizePx(d10), TPoint(2100, 2970));
    EXPECT_DOUBLE_EQ(GetGraphRatio(d10).X, 0.32);
}

// A device that reports no size in millimetres would lead to a division by zero. Such an axis gets
// ratio 0 instead, and the functions built on the ratio have to cope with that.
TEST(PrintGeometry, AnAxisWithoutSizeIsLeftAlone)
{
    TDeviceCaps flat = Device600();
    flat.VertSize = 0;
    EXPECT_EQ(GetDeviceMMRatio(flat).Y, 0);
    // The odd start values show which axis was written: X becomes 472 / 23.622 = 19.98, rounded to
    // 20, while Y still holds -7.
    TPoint mm(-1, -7);
    PixelToMM(flat, TPoint(472, 472), mm);
    EXPECT_EQ(mm, TPoint(20, -7)) << "the caller's value stays on the axis without ratio";
    EXPECT_EQ(GetGraphRatio(flat).Y, 0) << "no infinite ratio";
    EXPECT_EQ(MMToPixel_Y(flat, 10), 0);
    TPoint none(3, 4);
    // A default-constructed device has no size on either axis, so both coordinates stay.
    PixelToMM(TDeviceCaps(), TPoint(10, 10), none);
    EXPECT_EQ(none, TPoint(3, 4));
}

// One point with the results expected from multiplying and from dividing it by the same ratio.
struct PointCase {
    const char* name;
    TPoint p;
    double ratio;
    TPoint mult;
    TPoint div;
};

// Makes failures show the case name and not the bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os)
{
    *os << c.name;
}

class PointArithmetic : public ::testing::TestWithParam<PointCase> {};

// The overload with one ratio and the overload with a ratio per axis must agree when both axes get
// the same value.
TEST_P(PointArithmetic, RoundsHalvesToEven)
{
    const PointCase& c = GetParam();
    EXPECT_EQ(MultPoint(c.p, c.ratio), c.mult);
    EXPECT_EQ(MultPoint(c.p, TRealPt{c.ratio, c.ratio}), c.mult);
    EXPECT_EQ(DivPoint(c.p, c.ratio), c.div);
}

// A half goes to the even neighbour, not away from zero, so 5 * 0.5 = 2.5 gives 2 where common
// rounding gives 3. Negative values mirror this: -1.5 and -2.5 both give -2. Dividing by ratio 0
// yields the point 0, 0 and does not fail.
INSTANTIATE_TEST_SUITE_P(Rounding, PointArithmetic,
                         ::testing::Values(PointCase{"half", {3, 5}, 0.5, {2, 2}, {6, 10}},  // 1.5 -> 2, 2.5 -> 2
                                           PointCase{"quarter", {10, 14}, 0.25, {2, 4}, {40, 56}},  // 3.5 -> 4
                                           PointCase{"negative", {-3, -5}, 0.5, {-2, -2}, {-6, -10}},
                                           PointCase{"byFour", {10, 6}, 4, {40, 24}, {2, 2}},  // 2.5 -> 2, 1.5 -> 2
                                           PointCase{"zero", {7, 9}, 0, {0, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintGeometry, RectSizeAndMixedRatios)
{
    // The size is right minus left and bottom minus top: 50 - 10 = 40 and 25 - 20 = 5.
    EXPECT_EQ(RectSize(TRect(10, 20, 50, 25)), TPoint(40, 5));
    // Each axis uses its own ratio: 10 * 0.25 = 2.5 gives 2 and 10 * 0.35 = 3.5 gives 4, again the
    // even neighbours.
    EXPECT_EQ(MultPoint(TPoint(10, 10), TRealPt{0.25, 0.35}), TPoint(2, 4));
}

// ---------------------------------------------------------------------------------------------
// Printers and papers

namespace {

// The default is given as a paper number and not as a position in the list.
TRecordingPrinterBackend::PrinterEntry PrinterWith(const QString& name, std::vector<TPrinterPaper> papers,
                                                   std::uint16_t defaultPaper)
{
    TRecordingPrinterBackend::PrinterEntry entry;
    entry.Name = name;
    entry.Papers = std::move(papers);
    entry.DefaultPaperId = defaultPaper;
    return entry;
}

// "Laser" with three papers (A4 its default) and "Etiketten" with one of a 64-character name.
std::unique_ptr<TRecordingPrinterBackend> OfficePrinters()
{
    auto backend = std::make_unique<TRecordingPrinterBackend>();
    // Each paper has a name, a number and a size in tenths of a millimetre, so A4 is 2100 by 2970.
    // Numbers (9, 11, 1) and positions (0, 1, 2) differ on purpose, so a mix-up of the two is
    // noticed.
    backend->AddPrinter(PrinterWith(QStringLiteral("Laser"),
                                    {{QStringLiteral("A4"), 9, {2100, 2970}},
                                     {QStringLiteral("A5"), 11, {1480, 2100}},
                                     {QStringLiteral("Letter"), 1, {2159, 2794}}},
                                    9));
    backend->AddPrinter(PrinterWith(QStringLiteral("Etiketten"), {{QString(64, QLatin1Char('E')), 300, {1000, 500}}}, 300));
    return backend;
}

} // namespace

// The three list functions make the printer with the given index current and then read its papers.
TEST(PaperServices, ListTheCurrentPrintersPapersInDriverOrder)
{
    // The print services talk to the process-wide printer, so the backend has to be in place
    // before the first call.
    TPrinterBackendScope scope(OfficePrinters());
    EXPECT_TRUE(HasPrinters());

    TPaperSizes sizes;
    GetPapersizes(sizes, 0);
    // The order must stay that of the driver, because other functions choose a paper by its
    // position in these lists.
    EXPECT_EQ(sizes, (TPaperSizes{{2100, 2970}, {1480, 2100}, {2159, 2794}}));

    TPaperNameList names;
    GetPapernames(&names, 1);
    EXPECT_EQ(Printer().PrinterIndex(), 1) << "the printer asked about becomes current";
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names.Strings[0], QString(64, QLatin1Char('E'))) << "a name of exactly 64 characters is listed in full";
    // The paper's number travels with its name as the entry's object.
    EXPECT_EQ(names.Objects[0], 300);

    TPaperInfos infos;
    GetPaperInfo(infos, 0);
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[1].papername, QStringLiteral("A5"));
    EXPECT_EQ(infos[1].paperID, 11);
    EXPECT_EQ(infos[1].papersize, TPoint(1480, 2100));
}

// Two rules for reading a name: it takes up at most 64 characters and ends earlier at the first
// null character.
TEST(PaperServices, DriverNamesAreCutAtSixtyFourCharactersAndAtTheirTerminator)
{
    TPrinterBackendScope scope(std::make_unique<TRecordingPrinterBackend>());
    // The scope took over the backend, so it is reached through the printer again; the cast fits
    // because the line above installed exactly this type.
    auto& backend = static_cast<TRecordingPrinterBackend&>(Printer().Backend());
    // The first name has 70 characters and loses the last 6. The second has a null character after
    // "Kurz", so "Rest" is dropped.
    backend.AddPrinter(PrinterWith(QStringLiteral("P"),
                                   {{QString(70, QLatin1Char('x')), 1, {1, 1}}, {QStringLiteral("Kurz") + QChar(u'\0') + QStringLiteral("Rest"), 2, {1, 1}}},
                                   1));
    TPaperNameList names;
    GetPapernames(&names, 0);
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names.Strings[0], QString(64, QLatin1Char('x')));
    EXPECT_EQ(names.Strings[1], QStringLiteral("Kurz"));
}

// Two failures that differ in kind: a call with no list to fill, and a driver whose answers do not
// match.
TEST(PaperServices, ARefusalNamesItsReason)
{
    TPrinterBackendScope scope(OfficePrinters());
    try {
        GetPapernames(nullptr, 0);
        FAIL() << "no list to fill";
    } catch (const EVantrelError& e) {
        // The message goes on with a line number that shifts with every edit of the source, so
        // just the beginning is compared.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Assertion fehlgeschlagen (ganttprintpreviewutils.cpp, Zeile ")))
            << e.Message().toStdString();
    }

    // The driver now reports more names than papers. Pairing them up by position would give papers
    // the wrong names, so the call has to raise.
    static_cast<TRecordingPrinterBackend&>(Printer().Backend()).Printers()[0].ExtraPaperNames = 1;
    TPaperNameList names;
    // An entry from before the call shows whether the list was touched: the counts are compared
    // before anything is changed.
    names.AddObject(QStringLiteral("kept"), 5);
    try {
        GetPapernames(&names, 0);
        FAIL() << "the counts disagree";
    } catch (const EVantrelError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("DeviceCapabilities reports different number of papers and paper-names"));
    }
    EXPECT_EQ(names.Strings, QStringList{QStringLiteral("kept")});
}

// With nothing to list the two functions differ: GetPapernames leaves earlier entries standing,
// while GetPaperInfo empties its list.
TEST(PaperServices, APrinterWithoutPapersLeavesTheListAsItWas)
{
    TPrinterBackendScope scope(std::make_unique<TRecordingPrinterBackend>());
    static_cast<TRecordingPrinterBackend&>(Printer().Backend()).AddPrinter(PrinterWith(QStringLiteral("Leer"), {}, 0));
    TPaperNameList names;
    names.AddObject(QStringLiteral("kept"), 5);
    GetPapernames(&names, 0);
    EXPECT_EQ(names.Count(), 1);
    // Starts with two entries, so an empty result proves that they were removed.
    TPaperInfos infos(2);
    GetPaperInfo(infos, 0);
    EXPECT_TRUE(infos.empty());
}

// A machine without a printer is an ordinary state: the dialogs still open, with empty lists.
TEST(PaperServices, WithoutPrintersTheListsAreEmptyAndNothingRaises)
{
    TPrinterBackendScope scope(std::make_unique<TRecordingPrinterBackend>());
    EXPECT_FALSE(HasPrinters());
    TComboBox printers;
    // A leftover entry proves that the box is cleared even when there is nothing to put in it.
    printers.AddItem(QStringLiteral("stale"));
    InitPrinters(printers);
    EXPECT_EQ(printers.Count(), 0);
    EXPECT_EQ(printers.ItemIndex(), -1);
    TComboBox papers;
    EXPECT_NO_THROW(InitPaperformats(papers));
    EXPECT_EQ(papers.Count(), 0);
    // Index 0 does not exist either without papers; the call ends without effect and leaves the
    // normal cursor.
    EXPECT_NO_THROW(SetPaperFormat(0));
    EXPECT_EQ(ScreenCursor(), crDefault);
    TPaperSizes sizes{{1, 1}};
    GetPapersizes(sizes, 0);
    EXPECT_TRUE(sizes.empty());
}

// Filling a box must not look like a choice made by the user. The functions therefore detach
// OnChange and leave it detached.
TEST(PaperServices, TheComboBoxesShowPrintersAndPapersAndDetachTheirHandler)
{
    TPrinterBackendScope scope(OfficePrinters());
    Printer().SetPrinterIndex(0);
    int changes = 0;
    TComboBox printers;
    // Counts the calls over both fills; it must still be 0 at the end.
    printers.OnChange = [&](TObject*) { ++changes; };
    InitPrinters(printers);
    EXPECT_EQ(printers.Items(), (QStringList{QStringLiteral("Laser"), QStringLiteral("Etiketten")}));
    EXPECT_EQ(printers.ItemIndex(), 0);
    EXPECT_FALSE(printers.OnChange) << "the caller attaches its handler again";

    // The settings are read, changed in one field and written back, so everything else about the
    // printer stays as it was.
    TDevMode settings;
    ASSERT_TRUE(Printer().GetDeviceSettings(settings));
    settings.dmPaperSize = 11;
    Printer().SetDeviceSettings(settings);
    TComboBox papers;
    papers.OnChange = [&](TObject*) { ++changes; };
    InitPaperformats(papers);
    EXPECT_EQ(papers.Items(), (QStringList{QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Letter")}));
    // The selection follows the printer's settings: number 11 is A5, at position 1.
    EXPECT_EQ(papers.ItemIndex(), 1);
    // "Letter" stands at position 2 but has number 1, which is what the entry carries.
    EXPECT_EQ(papers.ItemObject(2), 1) << "each paper carries its number";
    EXPECT_FALSE(papers.OnChange);
    EXPECT_EQ(changes, 0);
}

// The list is still filled in full when the current paper cannot be found in it; just the
// selection stays empty.
TEST(PaperServices, APaperNotInTheListSelectsNone)
{
    TPrinterBackendScope scope(OfficePrinters());
    TDevMode settings;
    ASSERT_TRUE(Printer().GetDeviceSettings(settings));
    settings.dmPaperSize = 70;  // A6: the driver does not list it
    Printer().SetDeviceSettings(settings);
    TComboBox papers;
    InitPaperformats(papers);
    EXPECT_EQ(papers.Count(), 3);
    EXPECT_EQ(papers.ItemIndex(), -1);

    // No paper in this list has number 0, so the fallback also ends with no selection.
    static_cast<TRecordingPrinterBackend&>(Printer().Backend()).Printers()[0].RefusesDeviceSettings = true;
    InitPaperformats(papers);
    EXPECT_EQ(papers.Count(), 3);
    EXPECT_EQ(papers.ItemIndex(), -1) << "settings that cannot be had count as paper 0";
}

// Covers a valid index, indexes outside the list and a driver that raises, each with a look at the
// cursor afterwards.
TEST(PaperServices, SetPaperFormatChoosesByIndexAndAlwaysRestoresTheCursor)
{
    TPrinterBackendScope scope(OfficePrinters());
    SetPaperFormat(2);
    // PaperId is the number and not the index: position 2 holds "Letter" with number 1.
    EXPECT_EQ(Printer().PaperId(), 1);
    // 254 dots per inch are 10 per millimetre, or one dot for each tenth of a millimetre in which
    // paper sizes are given.
    EXPECT_EQ(Printer().DeviceCaps().HorzRes, PageDeviceCaps({QString(), 1, {2159, 2794}}, poPortrait, 254, {}).HorzRes);
    // With three papers the valid indexes are 0 to 2. Anything else is ignored, not clamped as in
    // the overlay collection, so the paper chosen before stays.
    for (int index : {-1, 3, 1000}) {
        SetPaperFormat(index);
        EXPECT_EQ(Printer().PaperId(), 1) << index;
        EXPECT_EQ(ScreenCursor(), crDefault) << index;
    }
    // The mismatch between names and papers makes reading the list raise in the middle of the
    // change. The exception reaches the caller, but the cursor must be reset on the way out and
    // the paper stay as it was.
    static_cast<TRecordingPrinterBackend&>(Printer().Backend()).Printers()[0].ExtraPaperNames = 2;
    EXPECT_THROW(SetPaperFormat(0), EVantrelError);
    EXPECT_EQ(ScreenCursor(), crDefault) << "the hourglass goes also when the driver fails";
    EXPECT_EQ(Printer().PaperId(), 1);
}

// ---------------------------------------------------------------------------------------------
// Multi-line texts and fonts

struct MultilineCase {
    // The text as entered, the bytes in the file and the text after reading. The last can differ
    // from the first, since line breaks come back in one form.
    const char* name;
    const char16_t* text;
    const char* stored;
    const char16_t* readBack;
};

// Shows the case name in failures, where texts with line breaks would be hard to read.
void PrintTo(const MultilineCase& c, std::ostream* os)
{
    *os << c.name;
}

class MultilineValue : public ::testing::TestWithParam<MultilineCase> {};

// An ini value has to fit on one line, so a raw line break would end it and the rest would be lost
// or misread. Writing replaces each break by a token, and reading turns each token into CR LF.
TEST_P(MultilineValue, EveryLineBreakBecomesTheToken)
{
    const MultilineCase& c = GetParam();
    TIniFile ini;
    ASSERT_TRUE(writeMultiline(ini, QStringLiteral("S"), QStringLiteral("Text"), QString::fromUtf16(c.text)));
    // Compares the whole file, so a stray break or a second key would also be noticed.
    EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\r\nText=") + c.stored + "\r\n");
    EXPECT_EQ(readMultiline(ini, QStringLiteral("S"), QStringLiteral("Text"), QString()), QString::fromUtf16(c.readBack));
}

// CR LF must count as one break, or every Windows line would double. The "mixed" case has three:
// CR LF, then a lone LF, then a CR at the end, hence three tokens, two of them side by side. Text
// without breaks passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, MultilineValue,
    ::testing::Values(MultilineCase{"crlf", u"Zeile 1\r\nZeile 2", "Zeile 1_NEXTLINESEPARATORCR_Zeile 2", u"Zeile 1\r\nZeile 2"},
                      // Qt's editors end lines with LF alone: no text may be cut off at it.
                      MultilineCase{"lf", u"a\nb\nc", "a_NEXTLINESEPARATORCR_b_NEXTLINESEPARATORCR_c", u"a\r\nb\r\nc"},
                      MultilineCase{"cr", u"a\rb", "a_NEXTLINESEPARATORCR_b", u"a\r\nb"},
                      MultilineCase{"mixed", u"a\r\n\nb\r", "a_NEXTLINESEPARATORCR__NEXTLINESEPARATORCR_b_NEXTLINESEPARATORCR_",
                                    u"a\r\n\r\nb\r\n"},
                      MultilineCase{"one_line", u"[Projekt] - [Datum]", "[Projekt] - [Datum]", u"[Projekt] - [Datum]"},
                      MultilineCase{"empty", u"", "", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Key names and their order are part of the file format, so the bytes are compared exactly.
TEST(ProfileFonts, SevenKeysInOrder)
{
    TIniFile ini;
    TFont font;
    font.SetName(QStringLiteral("Liberation Sans"));
    font.SetStyle(TFontStyles{fsBold, fsStrikeOut});
    font.SetSize(12);
    // The colour is stored as one decimal number with red in the lowest byte: 1 + 2 * 256 + 3 *
    // 65536 = 197121.
    font.SetColor(RGB(1, 2, 3));
    ASSERT_TRUE(SaveFontToIni(ini, QStringLiteral("P"), QStringLiteral("Page Title-title_font"), font));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[P]\r\n"
                                        "Page Title-title_font face=Liberation Sans\r\n"
                                        "Page Title-title_font bold=1\r\n"
                                        "Page Title-title_font italic=0\r\n"
                                        "Page Title-title_font underline=0\r\n"
                                        "Page Title-title_font strikeOut=1\r\n"
                                        "Page Title-title_font size=12\r\n"
                                        "Page Title-title_font color=197121\r\n"));
    TFont back;
    // Styles the file does not have are set beforehand, so the stored zeros must switch them off.
    back.SetStyle(TFontStyles{fsItalic, fsUnderline});
    // Section and key are asked for in lower case although they were written with capitals: the
    // lookup ignores case.
    LoadFontFromIni(ini, QStringLiteral("p"), QStringLiteral("page title-title_font"), back);
    EXPECT_TRUE(back.SameAs(font));
}

// A profile without font entries must give a fixed font and not whatever the caller's object held
// before.
TEST(ProfileFonts, MissingKeysGiveArialEightBlackPlain)
{
    TIniFile ini;
    TFont font;
    // Set to something other than the defaults, so a value that is merely left alone fails the
    // test.
    font.SetStyle(TFontStyles{fsBold, fsItalic});
    font.SetColor(clRed);
    LoadFontFromIni(ini, QStringLiteral("P"), QStringLiteral("x"), font);
    EXPECT_EQ(font.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), 0);
    EXPECT_TRUE(font.Style().IsEmpty()) << "reading clears the style first";
}

// ---------------------------------------------------------------------------------------------
// Picture files

TEST(PictureFileNames, Lookup3ReferenceValues)
{
    // The values the hash's author publishes with it.
    EXPECT_EQ(HashLittle("", 0, 0), 0xdeadbeefu);
    // For empty input the result is the start value plus the seed in 32 bits: 0xdeadbeef +
    // 0xdeadbeef = 0x1bd5b7dde, and the carry out of the top is lost.
    EXPECT_EQ(HashLittle("", 0, 0xdeadbeef), 0xbd5b7ddeu);
    // The text has 30 characters; the terminating null is not hashed. A seed that differs by 1
    // gives an entirely different value.
    EXPECT_EQ(HashLittle("Four score and seven years ago", 30, 0), 0x17770551u);
    EXPECT_EQ(HashLittle("Four score and seven years ago", 30, 1), 0xcd628161u);
}

// File names must come out the same on every platform, so the conversion from bytes to UTF-16
// units is fixed here, unit by unit.
TEST(PictureFileNames, TheHashRunsOverTheBytesAsWindowsTextInUtf16)
{
    // 0x80 is the euro sign in the code page: its UTF-16 unit is 0x20AC, hashed low byte first.
    const char units[] = {'A', 0, static_cast<char>(0xAC), 0x20, static_cast<char>(0x81), 0};
    // Three input bytes become six hashed ones. 0x81 has no character in the code page and keeps
    // its value as the unit 0x0081. The cast to a signed number decides how the name is written.
    const auto hash = static_cast<std::int32_t>(HashLittle(units, sizeof(units), 0));
    EXPECT_EQ(PictureHashName(QByteArray("A\x80\x81")), QStringLiteral("image_") + QString::number(hash));
    // Values from an independent implementation. Signed: a hash with the high bit set is
    // written with a minus sign.
    EXPECT_EQ(PictureHashName(TinyBmp(255, 0, 0)), QStringLiteral("image_-13708915"));
    // This hash has its high bit clear, so the name carries no minus sign.
    EXPECT_EQ(PictureHashName(TinyBmp(0, 0, 255)), QStringLiteral("image_579035713"));
}

// The name depends on the content alone. Saving a profile again and again therefore reuses one
// file and does not fill the folder with copies.
TEST(PictureFiles, TheSamePictureAlwaysGetsTheSameFileWithItsOwnBytes)
{
    QTemporaryDir dir;
    const QByteArray red = TinyBmp(255, 0, 0);
    const TPicture picture = PictureOf(red);
    const QString name = SavePictureToFile(&picture, dir.path());
    EXPECT_EQ(name, QStringLiteral("image_-13708915.bmp"));
    EXPECT_EQ(ReadFile(dir.filePath(name)), red);
    // A folder given with a closing slash must lead to the same place and the same name.
    EXPECT_EQ(SavePictureToFile(&picture, dir.path() + QLatin1Char('/')), name);
    const TPicture copy(picture);
    EXPECT_EQ(SavePictureToFile(&copy, dir.path()), name);
    // Three saves, one file: the existing one was recognised by its content.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Equal hashes do not prove equal pictures, so the bytes in an existing file are compared before
// it is reused.
TEST(PictureFiles, AnotherPictureWithTheSameHashNeverOverwritesTheFirst)
{
    QTemporaryDir dir;
    const QByteArray red = TinyBmp(255, 0, 0);
    const QString taken = dir.filePath(QStringLiteral("image_-13708915.bmp"));
    // Planting another picture under the expected name stands in for a real collision, which would
    // be hard to produce.
    ASSERT_TRUE(WriteFile(taken, TinyBmp(0, 255, 0)));  // a different picture under the same name
    const TPicture picture = PictureOf(red);
    const QString name = SavePictureToFile(&picture, dir.path());
    // The first name is taken by other content, so the search goes on with a number added,
    // starting at 2.
    EXPECT_EQ(name, QStringLiteral("image_-13708915_2.bmp"));
    EXPECT_EQ(ReadFile(taken), TinyBmp(0, 255, 0));
    EXPECT_EQ(ReadFile(dir.filePath(name)), red);
    // The second save passes over the first file again, finds its own bytes under "_2" and stops
    // there; otherwise each save would add "_3", "_4" and so on.
    EXPECT_EQ(SavePictureToFile(&picture, dir.path()), name) << "found again under its numbered name";
}

// Saving reports failure by an empty name and not by an exception, so callers can write the result
// into the profile as it is.
TEST(PictureFiles, NothingToStoreGivesAnEmptyName)
{
    QTemporaryDir dir;
    const TPicture empty;
    EXPECT_EQ(SavePictureToFile(nullptr, dir.path()), QString());
    EXPECT_EQ(SavePictureToFile(&empty, dir.path()), QString());
    const TPicture picture = PictureOf(TinyBmp(1, 2, 3));
    EXPECT_EQ(SavePictureToFile(&picture, QString()), QString()) << "no folder, no file";
    // A folder that does not exist is not created; the save just fails.
    EXPECT_EQ(SavePictureToFile(&picture, dir.filePath(QStringLiteral("missing/folder"))), QString());
}

// The encoded bytes are the reference here: decoding and encoding again would change a JPEG and
// its hash with it.
TEST(PictureFiles, JpegAndPngKeepTheirFormatAndExtension)
{
    QTemporaryDir dir;
    for (const char* format : {"PNG", "JPEG"}) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        const TPicture picture = PictureOf(bytes);
        const QString name = SavePictureToFile(&picture, dir.path());
        // The extension follows the format of the data, and JPEG gets the short form ".jpg".
        EXPECT_TRUE(name.endsWith(QLatin1String(format) == "PNG" ? QStringLiteral(".png") : QStringLiteral(".jpg"))) << name.toStdString();
        EXPECT_EQ(ReadFile(dir.filePath(name)), bytes) << "stored with its original bytes, not re-encoded";
    }
}

// A file name as it might stand in a profile, and whether it may be used.
struct BareNameCase {
    const char* name;
    const char16_t* fileName;
    bool bare;
};

void PrintTo(const BareNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureFileNameCheck : public ::testing::TestWithParam<BareNameCase> {};

// Names come from a profile file that anyone can edit, so a name that could lead out of the
// picture folder is refused before the file system is asked.
TEST_P(PictureFileNameCheck, OnlyBareNamesInsideTheFolder)
{
    EXPECT_EQ(IsBarePictureFileName(QString::fromUtf16(GetParam().fileName)), GetParam().bare);
}

// Backslash and colon are refused on every platform, although Linux allows them in names, since a
// profile may be read elsewhere. Dots are a problem just as the whole name: "logo..v2.png" is
// accepted, ".." is not.
INSTANTIATE_TEST_SUITE_P(Names, PictureFileNameCheck,
                         ::testing::Values(BareNameCase{"hash_name", u"image_-123.png", true},
                                           BareNameCase{"blanks", u"Mein Logo.jpg", true},
                                           BareNameCase{"dots_inside", u"logo..v2.png", true},
                                           BareNameCase{"empty", u"", false},
                                           BareNameCase{"dot", u".", false},
                                           BareNameCase{"dotdot", u"..", false},
                                           BareNameCase{"parent", u"../x.png", false},
                                           BareNameCase{"absolute", u"/etc/passwd", false},
                                           BareNameCase{"subfolder", u"sub/x.png", false},
                                           BareNameCase{"windows_parent", u"..\\x.png", false},
                                           BareNameCase{"drive", u"C:x.png", false},
                                           BareNameCase{"control", u"x\u0001.png", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each key below stands for one reason why a picture is not loaded; the single good one proves
// that the set-up itself works.
TEST(PictureFiles, ReadingFollowsOnlyBareNamesAndSensibleFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    const QByteArray outsideBytes = TinyBmp(9, 9, 9);
    // A readable picture one level above the folder. Because it exists and would load, an empty
    // result for "parent" and "absolute" can come just from the check of the name.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("outside.bmp")), outsideBytes));
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/inside.bmp"), TinyBmp(1, 2, 3)));
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/garbage.png"), QByteArray("\x89PNG not really", 15)));
    // A PNG header that claims 100000 x 100000 pixels: far too many to decode.
    QByteArray bomb("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x02\0\0\0", 29);
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/bomb.png"), bomb));
    QFile huge(folder + QStringLiteral("/huge.bmp"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.write(TinyBmp(1, 2, 3)) > 0);
    // One byte above the limit. The file begins with a complete bitmap, so its size is the one
    // thing that rules it out.
    ASSERT_TRUE(huge.resize(MaxPictureFileSize + 1));  // sparse: costs no disk
    huge.close();

    TIniFile ini;
    const QString s = QStringLiteral("P");
    // Blanks around the name are dropped before it is checked and used.
    ini.WriteString(s, QStringLiteral("inside"), QStringLiteral("  inside.bmp  "));
    ini.WriteString(s, QStringLiteral("parent"), QStringLiteral("../outside.bmp"));
    ini.WriteString(s, QStringLiteral("absolute"), dir.filePath(QStringLiteral("outside.bmp")));
    ini.WriteString(s, QStringLiteral("missing"), QStringLiteral("image_1.bmp"));
    ini.WriteString(s, QStringLiteral("garbage"), QStringLiteral("garbage.png"));
    ini.WriteString(s, QStringLiteral("bomb"), QStringLiteral("bomb.png"));
    ini.WriteString(s, QStringLiteral("huge"), QStringLiteral("huge.bmp"));
    // "." would name the folder itself, which is no picture.
    ini.WriteString(s, QStringLiteral("folder"), QStringLiteral("."));

    TPicture picture;
    readPicture(ini, s, QStringLiteral("inside"), &picture, folder);
    EXPECT_EQ(picture.Width(), 1);
    EXPECT_EQ(picture.SaveToData(), TinyBmp(1, 2, 3));
    for (const char* key : {"parent", "absolute", "missing", "garbage", "bomb", "huge", "folder", "nokey"}) {
        // Filled again for each key, so an empty picture afterwards shows that the read cleared
        // it. "nokey" was not written to the ini at all and must behave like the others.
        picture = PictureOf(TinyBmp(5, 5, 5));
        readPicture(ini, s, QString::fromLatin1(key), &picture, folder);
        EXPECT_TRUE(picture.Empty()) << key << ": reading empties the picture and loads nothing else";
    }
    readPicture(ini, s, QStringLiteral("inside"), &picture, QString());
    EXPECT_TRUE(picture.Empty()) << "no folder, no picture";
    // Without a picture to fill the call must simply return; getting past this line is the check.
    readPicture(ini, s, QStringLiteral("inside"), nullptr, folder);
}

// The ini gets the bare file name, not the path, so the profile and its pictures can be moved
// together.
TEST(PictureFiles, WritePictureStoresTheNameOrNothing)
{
    QTemporaryDir dir;
    TIniFile ini;
    const TPicture picture = PictureOf(TinyBmp(255, 0, 0));
    ASSERT_TRUE(writePicture(ini, QStringLiteral("P"), QStringLiteral("Bild"), &picture, dir.path()));
    // Without a picture the key is still written, with an empty value, which replaces a name left
    // from an earlier save.
    ASSERT_TRUE(writePicture(ini, QStringLiteral("P"), QStringLiteral("Leer"), nullptr, dir.path()));
    EXPECT_EQ(ini.ToBytes(), QByteArray("[P]\r\nBild=image_-13708915.bmp\r\nLeer=\r\n"));
}

// ---------------------------------------------------------------------------------------------
// Folders

TEST(ProfileFolders, TheCommonDataFolderIsTheUsersDataFolder)
{
    // Test mode points Qt's standard paths away from the user's real folders. It is a process-wide
    // switch, so it is turned off again below.
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_APPDATA), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    EXPECT_EQ(GetSpecialFolder(0x001A), QString()) << "folders the print services do not use are unknown";
    QStandardPaths::setTestModeEnabled(false);
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    // An empty path stays empty: with a slash added it would mean the root folder.
    EXPECT_EQ(IncludeTrailingPathDelimiter(QString()), QString());
}

// ---------------------------------------------------------------------------------------------
// Papers that share a number: every size without a Windows number has 0, every custom size 256.

namespace {

// Builds the paper from Qt's own page table: millimetres times 10 give the tenths used for papers,
// so 210 mm become 2100.
TPrinterPaper QtPaper(QPageSize::PageSizeId AId)
{
    const QPageSize size(AId);
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return TPrinterPaper{size.name(), static_cast<std::uint16_t>(size.windowsId()),
                         TPoint(qRound(mm.width() * 10), qRound(mm.height() * 10))};
}

// A4 first (the default), then four papers of number 0 and two custom sizes of number 256.
std::vector<TPrinterPaper> SharedNumberPapers()
{
    // The order matters, since the cases below name these papers by position: 0 is A4, 1 to 4 have
    // number 0, 5 and 6 have number 256.
    return {QtPaper(QPageSize::A4),
            QtPaper(QPageSize::A0),
            QtPaper(QPageSize::A1),
            QtPaper(QPageSize::AnsiC),
            QtPaper(QPageSize::AnsiE),
            {QStringLiteral("Etikett 100 x 150"), 256, {1000, 1500}},
            {QStringLiteral("Banner 200 x 600"), 256, {2000, 6000}}};
}

// A position in the shared list; the paper's number would not tell the cases apart.
struct SharedNumberCase {
    const char* name;
    int index;
};

// Runs each case on a printer whose paper numbers are ambiguous, so code that goes by the number
// alone picks the wrong paper in most of them.
class PapersSharingANumber : public ::testing::TestWithParam<SharedNumberCase> {
protected:
    void SetUp() override
    {
        // The printer and its resolution are set while the backend is still at hand; after the
        // move it belongs to the scope.
        auto backend = std::make_unique<TRecordingPrinterBackend>();
        backend->AddPrinter(PrinterWith(QStringLiteral("Plotter"), SharedNumberPapers(), 9));
        // Few pixels per page: the recorded pages of A0 and the banner stay small.
        backend->SetDpi(25);
        // Held as a member, so the backend lasts through the test body and goes with the fixture.
        FScope = std::make_unique<TPrinterBackendScope>(std::move(backend));
    }

    // The cast fits because SetUp installed a backend of this type.
    TRecordingPrinterBackend& Backend() { return static_cast<TRecordingPrinterBackend&>(Printer().Backend()); }
    // Returns a copy, because the list it is taken from is a temporary.
    TPrinterPaper Paper() const { return SharedNumberPapers()[static_cast<size_t>(GetParam().index)]; }

private:
    std::unique_ptr<TPrinterBackendScope> FScope;
};

} // namespace

// Guards the premise of the tests below: if Qt gave one of these sizes a Windows number, the cases
// would still pass but no longer cover papers of number 0.
TEST(PapersSharingANumberList, HoldsOnlySharedNumbersAfterA4)
{
    const std::vector<TPrinterPaper> papers = SharedNumberPapers();
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(papers[i].Id, 0) << papers[i].Name.toStdString();
}

// Takes one choice through all its users: the printer, the combo box, the device geometry and the
// page layout.
TEST_P(PapersSharingANumber, ChosenByIndexTheyAreSelectedShownAndLaidOut)
{
    const int index = GetParam().index;
    SetPaperFormat(index);
    // The index tells more than the number here: A0 and A1 both have number 0, so PaperId alone
    // could not show a mix-up.
    EXPECT_EQ(Printer().PaperIndex(), index);
    EXPECT_EQ(Printer().PaperId(), Paper().Id);

    TComboBox papers;
    InitPaperformats(papers);
    EXPECT_EQ(papers.ItemIndex(), index) << "a refill shows the chosen paper, not the first of its number";
    EXPECT_EQ(papers.currentText(), Paper().Name);

    const TDeviceCaps caps = Printer().DeviceCaps();
    // The expected geometry comes from the chosen paper itself. Another paper of the same number
    // has a different size and would fail here.
    EXPECT_EQ(caps, PageDeviceCaps(Paper(), poPortrait, Backend().Dpi(), {}));
    // Paper sizes are in tenths, hence the division by 10. At 25 dots per inch one dot is 25.4 /
    // 25 = 1.016 mm, about the tolerance allowed.
    EXPECT_NEAR(GetPaperSizeMM(caps).X, Paper().Size.X / 10.0, 1);
    EXPECT_NEAR(GetPaperSizeMM(caps).Y, Paper().Size.Y / 10.0, 1);

    // The page layout reads the paper from the printer.
    StubChartSource chart;
    // A small chart of three rows and one column; the layout needs a source, options and panel
    // sizes before it can prepare a preview.
    chart.Rows.assign(3, 24);
    chart.Columns = {{QStringLiteral("Name"), 100}};
    TPrintPreviewOptions options;
    TGanttPageLayout layout;
    layout.SetSource(&chart);
    layout.SetPrintPreviewOptions(&options);
    layout.Panels().ThumbnailPanelWidth = 140;
    layout.Panels().PreviewPanelSize = TPoint(1000, 800);
    layout.Panels().MainPanelWidth = 1000;
    // The device passed in is the screen, yet the page size must be that of the printer's paper.
    layout.PreparePreview(ScreenDeviceCaps(), false, layout.PrepValues_Preview, false, false);
    EXPECT_EQ(layout.PrepValues_Preview.FullPageMM, GetPaperSizeMM(caps));
}

// Device settings carry the paper's number but not its position, so handing them back could
// silently switch to the first paper of that number.
TEST_P(PapersSharingANumber, StayChosenWhenOnlyTheOrientationChangesAndWhenPrinted)
{
    const int index = GetParam().index;
    SetPaperFormat(index);
    TDevMode settings;
    ASSERT_TRUE(Printer().GetDeviceSettings(settings));
    // dmPaperSize is left as it was read; the orientation is the one field that changes.
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    Printer().SetDeviceSettings(settings);
    EXPECT_EQ(Printer().PaperIndex(), index) << "the same number handed back keeps the paper";
    TComboBox papers;
    InitPaperformats(papers);
    EXPECT_EQ(papers.ItemIndex(), index);

    // An empty document is enough: the backend records the page geometry with the job.
    ASSERT_TRUE(Printer().BeginDoc());
    ASSERT_TRUE(Printer().EndDoc());
    ASSERT_EQ(Backend().Jobs().size(), 1u);
    // The same paper turned to landscape, which shows that both the choice and the new orientation
    // reached the print job.
    EXPECT_EQ(Backend().Jobs()[0].Caps, PageDeviceCaps(Paper(), poLandscape, Backend().Dpi(), {}));
}

// The positions follow SharedNumberPapers, so a paper inserted there moves every case after it.
INSTANTIATE_TEST_SUITE_P(Papers, PapersSharingANumber,
                         ::testing::Values(SharedNumberCase{"A4", 0}, SharedNumberCase{"A0", 1},
                                           SharedNumberCase{"A1", 2}, SharedNumberCase{"AnsiC", 3},
                                           SharedNumberCase{"AnsiE", 4}, SharedNumberCase{"FirstCustom", 5},
                                           SharedNumberCase{"SecondCustom", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the tests above: when the number really changes, the position is looked up
// anew.
TEST(PaperServices, APaperChosenByNumberIsTheFirstWithIt)
{
    TPrinterBackendScope scope(std::make_unique<TRecordingPrinterBackend>());
    static_cast<TRecordingPrinterBackend&>(Printer().Backend()).AddPrinter(PrinterWith(QStringLiteral("Plotter"), SharedNumberPapers(), 9));
    // Starts on the second custom size, which is not the first of its number.
    SetPaperFormat(6);
    TDevMode settings;
    ASSERT_TRUE(Printer().GetDeviceSettings(settings));
    // Four papers in the list carry number 0, yet none of them is taken, because 0 does not
    // identify a paper.
    settings.dmPaperSize = 0;
    Printer().SetDeviceSettings(settings);
    EXPECT_EQ(Printer().PaperIndex(), 0) << "number 0 without a paper of its own: the default paper";
    // The step through number 0 matters. The current paper is now A4, so 256 is a real change and
    // is looked up from the start, which finds position 5. Set directly from position 6, the same
    // number would have kept that paper.
    settings.dmPaperSize = 256;
    Printer().SetDeviceSettings(settings);
    EXPECT_EQ(Printer().PaperIndex(), 5) << "another number: the first paper with it";
    TComboBox papers;
    InitPaperformats(papers);
    EXPECT_EQ(papers.ItemIndex(), 5);
}
