// Print profiles: every stored setting through the profile file and back, the read defaults,
// the file's exact form, saves that fail without harm, and hostile files.

#include "print/ganttprintpreview.h"

#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/formatsettings.h"
#include "print/ganttprintpreviewutils.h"

#include "common/testsupport.h"
#include "printtestsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <cmath>
#include <functional>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Saves print settings to named sections of an ini-style profile file, loads them back and checks
// both the bytes on disk and the values in memory. A FakePrintPreview supplies the folders and the
// storage options, and a TPrintPreviewOptions built on it does the saving and loading. One
// complete fixture exists three times, as file text, as setter calls and as expectations, and the
// whole-file tests compare these with each other. A table of single fields then checks each key
// alone, against the value a load gives when the key is absent. The remaining tests write small or
// broken files by hand and check what a load makes of them, or make a write fail and check that
// the old file survives.
const QString kPlan = QStringLiteral("Plan A");

// The names the fixed pictures get ("image_" + lookup3 over the bytes as Windows text in UTF-16).
const QString kRedFile = QStringLiteral("image_-13708915.bmp");
// The hash is printed as a signed 32-bit number, so a name can contain a minus sign, as the red
// one does. All three names hang on the exact bytes TinyBmp returns for a colour; if those change,
// the names here, in kFixture and in the field table must change too.
const QString kGreenFile = QStringLiteral("image_1544328208.bmp");
const QString kBlueFile = QStringLiteral("image_579035713.bmp");

// Written by hand from the key table: every stored setting with a value that differs from its
// read default, in the order the keys are written.
const char* const kFixture =
    "[Plan A]\r\n"
    "Version=420\r\n"
    "Page Margins-Left=11\r\n"
    "Page Margins-Bottom=21\r\n"
    "Page Margins-Right=12\r\n"
    "Page Margins-Top=41\r\n"
    "Page Margins-Header=9\r\n"
    "Page Margins-Footer=8\r\n"
    "Page Margins-Title=25\r\n"
    "Zoom-Zoom=87,5\r\n"
    "Zoom-FitToPage=0\r\n"
    "Zoom-SetScaleToPagesWidth=1\r\n"
    "Zoom-SetScaleToPagesHeight=1\r\n"
    "Zoom-ScaleToPagesWidthCount=3\r\n"
    "Zoom-ScaleToPagesHeightCount=4\r\n"
    "Page Setup-Border Color=0\r\n"
    "Page Setup-Border Color Value=255\r\n"
    "Page Setup-Border Size=2\r\n"
    "Page Title-title_font face=Liberation Serif\r\n"
    "Page Title-title_font bold=1\r\n"
    "Page Title-title_font italic=1\r\n"
    "Page Title-title_font underline=0\r\n"
    "Page Title-title_font strikeOut=1\r\n"
    "Page Title-title_font size=14\r\n"
    "Page Title-title_font color=128\r\n"
    "Page Title-title_contents=Projekt_NEXTLINESEPARATORCR_[Projekt]\r\n"
    "Page Title-title_bk color=15790320\r\n"
    "Page Title-title_halign=2\r\n"
    "Page Title-title_valign=2\r\n"
    "Page Title-On each page=1\r\n"
    "Page Setup-Backgound is image=1\r\n"
    "Page Setup-Backgound is color=1\r\n"
    "Page Setup-Background file=image_-13708915.bmp\r\n"
    "Page Setup-Background color=12632256\r\n"
    "Gantt options-Page break=1\r\n"
    "Gantt options-Column break=1\r\n"
    "Gantt options-PrintTimeScaleUnder=1\r\n"
    "Gantt options-Header break=1\r\n"
    "Gantt options-Columns=Name_NEXTLINESEPARATORCR_Dauer_NEXTLINESEPARATORCR_\r\n"
    "Header and Footer-box1_font face=DejaVu Sans\r\n"
    "Header and Footer-box1_font bold=1\r\n"
    "Header and Footer-box1_font italic=0\r\n"
    "Header and Footer-box1_font underline=1\r\n"
    "Header and Footer-box1_font strikeOut=0\r\n"
    "Header and Footer-box1_font size=9\r\n"
    "Header and Footer-box1_font color=1\r\n"
    "Header and Footer-box1_contents=Links\r\n"
    "Header and Footer-box1_bk color=16777214\r\n"
    "Header and Footer-box1_halign=1\r\n"
    "Header and Footer-box1_valign=1\r\n"
    "Header and Footer-box1_isImage=1\r\n"
    "Header and Footer-box1_imageFile=image_1544328208.bmp\r\n"
    "Header and Footer-box1_imageStyle=1\r\n"
    "Header and Footer-box2_font face=DejaVu Sans\r\n"
    "Header and Footer-box2_font bold=0\r\n"
    "Header and Footer-box2_font italic=1\r\n"
    "Header and Footer-box2_font underline=0\r\n"
    "Header and Footer-box2_font strikeOut=0\r\n"
    "Header and Footer-box2_font size=10\r\n"
    "Header and Footer-box2_font color=2\r\n"
    "Header and Footer-box2_contents=[Datum]\r\n"
    "Header and Footer-box2_bk color=16777213\r\n"
    "Header and Footer-box2_halign=2\r\n"
    "Header and Footer-box2_valign=2\r\n"
    "Header and Footer-box2_isImage=0\r\n"
    "Header and Footer-box2_imageFile=\r\n"
    "Header and Footer-box2_imageStyle=2\r\n"
    "Header and Footer-box3_font face=Liberation Sans\r\n"
    "Header and Footer-box3_font bold=0\r\n"
    "Header and Footer-box3_font italic=0\r\n"
    "Header and Footer-box3_font underline=0\r\n"
    "Header and Footer-box3_font strikeOut=1\r\n"
    "Header and Footer-box3_font size=11\r\n"
    "Header and Footer-box3_font color=3\r\n"
    "Header and Footer-box3_contents=Rechts\r\n"
    "Header and Footer-box3_bk color=16777212\r\n"
    "Header and Footer-box3_halign=0\r\n"
    "Header and Footer-box3_valign=0\r\n"
    "Header and Footer-box3_isImage=0\r\n"
    "Header and Footer-box3_imageFile=\r\n"
    "Header and Footer-box3_imageStyle=0\r\n"
    "Header and Footer-box4_font face=Liberation Sans\r\n"
    "Header and Footer-box4_font bold=1\r\n"
    "Header and Footer-box4_font italic=1\r\n"
    "Header and Footer-box4_font underline=1\r\n"
    "Header and Footer-box4_font strikeOut=1\r\n"
    "Header and Footer-box4_font size=12\r\n"
    "Header and Footer-box4_font color=4\r\n"
    "Header and Footer-box4_contents=Fu\xC3\x9F_NEXTLINESEPARATORCR_zweite Zeile\r\n"
    "Header and Footer-box4_bk color=-16777211\r\n"
    "Header and Footer-box4_halign=2\r\n"
    "Header and Footer-box4_valign=1\r\n"
    "Header and Footer-box4_isImage=0\r\n"
    "Header and Footer-box4_imageFile=\r\n"
    "Header and Footer-box4_imageStyle=0\r\n"
    "Header and Footer-box5_font face=DejaVu Sans\r\n"
    "Header and Footer-box5_font bold=0\r\n"
    "Header and Footer-box5_font italic=0\r\n"
    "Header and Footer-box5_font underline=0\r\n"
    "Header and Footer-box5_font strikeOut=0\r\n"
    "Header and Footer-box5_font size=13\r\n"
    "Header and Footer-box5_font color=5\r\n"
    "Header and Footer-box5_contents=\r\n"
    "Header and Footer-box5_bk color=536870911\r\n"
    "Header and Footer-box5_halign=0\r\n"
    "Header and Footer-box5_valign=0\r\n"
    "Header and Footer-box5_isImage=0\r\n"
    "Header and Footer-box5_imageFile=\r\n"
    "Header and Footer-box5_imageStyle=0\r\n"
    "Header and Footer-box6_font face=DejaVu Serif\r\n"
    "Header and Footer-box6_font bold=0\r\n"
    "Header and Footer-box6_font italic=0\r\n"
    "Header and Footer-box6_font underline=0\r\n"
    "Header and Footer-box6_font strikeOut=0\r\n"
    "Header and Footer-box6_font size=8\r\n"
    "Header and Footer-box6_font color=6\r\n"
    "Header and Footer-box6_contents=[Pages]\r\n"
    "Header and Footer-box6_bk color=16777215\r\n"
    "Header and Footer-box6_halign=1\r\n"
    "Header and Footer-box6_valign=2\r\n"
    "Header and Footer-box6_isImage=0\r\n"
    "Header and Footer-box6_imageFile=\r\n"
    "Header and Footer-box6_imageStyle=2\r\n"
    "Overlayimages count=2\r\n"
    "Overlayimages pic0=Logo\r\n"
    "Overlayimages idfilename0=image_579035713.bmp\r\n"
    "Overlayimages distX0=15\r\n"
    "Overlayimages distY0=-5\r\n"
    "Overlayimages width0=40\r\n"
    "Overlayimages height0=20\r\n"
    "Overlayimages alignTO0=2\r\n"
    "Overlayimages stretched0=0\r\n"
    "Overlayimages autoalignTO0=0\r\n"
    "Overlayimages autoscale0=1\r\n"
    "Overlayimages OPageSize0=210\r\n"
    "Overlayimages OPageHeight0=297\r\n"
    "Overlayimages pic1=\r\n"
    "Overlayimages idfilename1=image_579035713.bmp\r\n"
    "Overlayimages distX1=1\r\n"
    "Overlayimages distY1=2\r\n"
    "Overlayimages width1=3\r\n"
    "Overlayimages height1=4\r\n"
    "Overlayimages alignTO1=3\r\n"
    "Overlayimages stretched1=1\r\n"
    "Overlayimages autoalignTO1=1\r\n"
    "Overlayimages autoscale1=0\r\n"
    "Overlayimages OPageSize1=0\r\n"
    "Overlayimages OPageHeight1=0\r\n";

// One header or footer box as the setters take it, so that setting and checking can share one
// table. The box's picture is not part of a row because only box1 has one; SetFixtureValues and
// ExpectFixtureValues treat it separately.
struct SectionValues {
    const char16_t* face;
    TFontStyles style;
    int size;
    TColor fontColor;
    const char16_t* text;
    TColor color;
    TAlignment halign;
    TVerticalAlignment valign;
    bool isImage;
    TFooterHeaderImageDisplayMode imageMode;
};

// Row i belongs to box i+1 in kFixture, and the two must be edited together. The enums are stored
// as numbers: halign is left 0, right 1, center 2, and valign is top 0, bottom 1, center 2.
// Colours are stored as signed 32-bit numbers, so 0xFF000005 in the fourth row is written as
// 4278190085 - 4294967296 = -16777211.
const SectionValues kSections[6] = {
    {u"DejaVu Sans", {fsBold, fsUnderline}, 9, 1, u"Links", 16777214, taRightJustify, taAlignBottom, true, idmDoNotStrech},
    {u"DejaVu Sans", {fsItalic}, 10, 2, u"[Datum]", 16777213, taCenter, taVerticalCenter, false, idmTile},
    {u"Liberation Sans", {fsStrikeOut}, 11, 3, u"Rechts", 16777212, taLeftJustify, taAlignTop, false, idmStretch},
    {u"Liberation Sans", {fsBold, fsItalic, fsUnderline, fsStrikeOut}, 12, 4, u"Fu\u00DF\r\nzweite Zeile", ColorFromBits(0xFF000005),
     taCenter, taAlignBottom, false, idmStretch},
    {u"DejaVu Sans", {}, 13, 5, u"", clNone, taLeftJustify, taAlignTop, false, idmStretch},
    {u"DejaVu Serif", {}, 8, 6, u"[Pages]", clWhite, taRightJustify, taVerticalCenter, false, idmTile},
};

// Maps a zero-based box index to its section: 0 to 2 are the header's left, center and right, 3 to
// 5 the footer's. Index 4, which is box5 in the file, gives the footer and 4 % 3 = 1, its center.
// The index must be 0 to 5. Const options still yield a writable section, which lets setters and
// checks use the same lookup.
TFooterHeaderSectionSettings* Box(const TPrintPreviewOptions& o, int index)
{
    THeaderFooterSettings* band = index < 3 ? o.Header() : o.Footer();
    TFooterHeaderSectionSettings* sections[3] = {band->LeftSection(), band->CenterSection(), band->RightSection()};
    return sections[index % 3];
}

// Puts the values of kFixture into the options. It appends two overlay items to whatever list is
// there, so the options must hold none before the call, or the count and the item indexes no
// longer match the fixture. A new stored setting needs a line here, one in kFixture and one in
// ExpectFixtureValues.
void SetFixtureValues(TPrintPreviewOptions& o)
{
    o.SetMarginLeftMM(11);
    o.SetMarginBottomMM(21);
    o.SetMarginRightMM(12);
    o.SetMarginTopMM(41);
    o.SetMarginHeaderMM(9);
    o.SetMarginFooterMM(8);
    o.SetMarginTitleMM(25);
    // Stored as a percentage, 87,5 in the file. 0.875 is 7/8 and has an exact binary form, which
    // is why the tests can compare the value with == after it has been through text.
    o.SetZoom(0.875);
    o.SetFitToPage(false);
    o.SetScaleToPagesWidth(true);
    o.SetScaleToPagesHeight(true);
    o.SetScaleToPageWidthCount(3);
    o.SetScaleToPageHeightCount(4);
    // The visibility of the border goes to the key named Border Color, and the colour itself to
    // Border Color Value.
    o.SetBorderVisible(false);
    o.SetBorderColor(255);
    o.SetBorderWidth(2);
    TTitleSettings& title = *o.Title();
    title.Font().SetName(QStringLiteral("Liberation Serif"));
    title.Font().SetStyle(TFontStyles{fsBold, fsItalic, fsStrikeOut});
    title.Font().SetSize(14);
    title.Font().SetColor(128);
    // The bare line feed must reach the file as a single separator token, the same as the CR LF
    // pair in box4's text. Loading turns the token into CR LF, so the text comes back in a
    // different form from the one set here.
    title.SetText(QStringLiteral("Projekt\n[Projekt]"));  // as a Qt editor delivers it
    title.SetColor(15790320);
    title.SetHorzAlignment(taCenter);
    title.SetVertAlignment(taVerticalCenter);
    title.SetTitleOnEachPage(true);
    o.Background()->SetUsePicture(true);
    o.Background()->SetUseColor(true);
    // The file stores no picture data, only the name built from the picture's bytes; the bytes go
    // into a bitmap file of that name.
    o.Background()->SetPicture(PictureOf(TinyBmp(255, 0, 0)));
    o.Background()->SetColor(12632256);
    o.SetPageBreak(true);
    o.SetColumnBreak(true);
    o.SetShowTimeScaleAtBottom(true);
    o.SetHeaderOnEachPage(true);
    // In the column list a token follows every name, the last one included, so two columns give
    // two tokens. In the title and box texts a token stands only between lines.
    o.SetColumnsOnEachPage(TStringList(QStringList{QStringLiteral("Name"), QStringLiteral("Dauer")}));
    for (int i = 0; i < 6; ++i) {
        const SectionValues& v = kSections[i];
        TFooterHeaderSectionSettings& s = *Box(o, i);
        s.Font().SetName(QString::fromUtf16(v.face));
        s.Font().SetStyle(v.style);
        s.Font().SetSize(v.size);
        s.Font().SetColor(v.fontColor);
        s.SetText(QString::fromUtf16(v.text));
        s.SetColor(v.color);
        s.SetHorzAlignment(v.halign);
        s.SetVertAlignment(v.valign);
        s.SetIsImage(v.isImage);
        s.SetImageMode(v.imageMode);
    }
    // Only the first box gets a picture. The other five must write an empty imageFile value, which
    // loads back as an empty picture.
    Box(o, 0)->SetPicture(PictureOf(TinyBmp(0, 255, 0)));
    TOverlayImageEntity& logo = *o.OverlayImages()->Add();
    logo.SetCaption(QStringLiteral("Logo"));
    logo.SetPicture(PictureOf(TinyBmp(0, 0, 255)));
    logo.SetDistanceX_MM(15);
    // A negative distance shows that the sign survives both writing and reading.
    logo.SetDistanceY_MM(-5);
    logo.SetWidthMM(40);
    logo.SetHeightMM(20);
    logo.SetAlignTo(atBottomRight);
    logo.SetStretched(false);
    logo.SetAutoAlignTo(false);
    logo.AutoScaleOptions()->SetAutoScale(true);
    logo.AutoScaleOptions()->SetOriginalPage_WidthMM(210);
    logo.AutoScaleOptions()->SetOriginalPage_HeightMM(297);
    // The second item has no caption and no page size, so the file must show an empty pic1 and
    // zeros for OPageSize1 and OPageHeight1. It holds the same picture as the first item and
    // therefore gets the same file name.
    TOverlayImageEntity& second = *o.OverlayImages()->Add();
    second.SetPicture(PictureOf(TinyBmp(0, 0, 255)));
    second.SetDistanceX_MM(1);
    second.SetDistanceY_MM(2);
    second.SetWidthMM(3);
    second.SetHeightMM(4);
    second.SetAlignTo(atBottomLeft);
    second.SetStretched(true);
    second.SetAutoAlignTo(true);
    // Must be switched off by hand, because a new item starts with auto scale on.
    second.AutoScaleOptions()->SetAutoScale(false);
}

// The counterpart of SetFixtureValues, with the values as they are after a load. Pictures are
// compared through their saved bytes, and an empty byte array stands for no picture. The ASSERT
// inside leaves only this function, so a caller goes on after it fails.
void ExpectFixtureValues(const TPrintPreviewOptions& o)
{
    EXPECT_EQ(o.MarginLeftMM(), 11);
    EXPECT_EQ(o.MarginBottomMM(), 21);
    EXPECT_EQ(o.MarginRightMM(), 12);
    EXPECT_EQ(o.MarginTopMM(), 41);
    EXPECT_EQ(o.MarginHeaderMM(), 9);
    EXPECT_EQ(o.MarginFooterMM(), 8);
    EXPECT_EQ(o.MarginTitleMM(), 25);
    EXPECT_EQ(o.Zoom(), 0.875);
    EXPECT_FALSE(o.FitToPage());
    EXPECT_TRUE(o.ScaleToPagesWidth());
    EXPECT_TRUE(o.ScaleToPagesHeight());
    EXPECT_EQ(o.ScaleToPageWidthCount(), 3);
    EXPECT_EQ(o.ScaleToPageHeightCount(), 4);
    EXPECT_FALSE(o.BorderVisible());
    EXPECT_EQ(o.BorderColor(), 255);
    EXPECT_EQ(o.BorderWidth(), 2);
    const TTitleSettings& title = *o.Title();
    EXPECT_EQ(title.Font().Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(title.Font().Style(), (TFontStyles{fsBold, fsItalic, fsStrikeOut}));
    EXPECT_EQ(title.Font().Size(), 14);
    EXPECT_EQ(title.Font().Color(), 128);
    // CR LF here, although SetFixtureValues passes a bare line feed: this is the form the token is
    // read back into.
    EXPECT_EQ(title.Text(), QStringLiteral("Projekt\r\n[Projekt]"));
    EXPECT_EQ(title.Color(), 15790320);
    EXPECT_EQ(title.HorzAlignment(), taCenter);
    EXPECT_EQ(title.VertAlignment(), taVerticalCenter);
    EXPECT_TRUE(title.TitleOnEachPage());
    EXPECT_TRUE(o.Background()->UsePicture());
    EXPECT_TRUE(o.Background()->UseColor());
    EXPECT_EQ(o.Background()->Picture().SaveToData(), TinyBmp(255, 0, 0));
    EXPECT_EQ(o.Background()->Color(), 12632256);
    EXPECT_TRUE(o.PageBreak());
    EXPECT_TRUE(o.ColumnBreak());
    EXPECT_TRUE(o.ShowTimeScaleAtBottom());
    EXPECT_TRUE(o.HeaderOnEachPage());
    EXPECT_EQ(o.ColumnsOnEachPage().Lines(), (QStringList{QStringLiteral("Name"), QStringLiteral("Dauer")}));
    for (int i = 0; i < 6; ++i) {
        // Adds the box number to failure messages, counted from 1 as in the keys of the file.
        SCOPED_TRACE(i + 1);
        const SectionValues& v = kSections[i];
        const TFooterHeaderSectionSettings& s = *Box(o, i);
        EXPECT_EQ(s.Font().Name(), QString::fromUtf16(v.face));
        EXPECT_EQ(s.Font().Style(), v.style);
        EXPECT_EQ(s.Font().Size(), v.size);
        EXPECT_EQ(s.Font().Color(), v.fontColor);
        EXPECT_EQ(s.Text(), QString::fromUtf16(v.text));
        EXPECT_EQ(s.Color(), v.color);
        EXPECT_EQ(s.HorzAlignment(), v.halign);
        EXPECT_EQ(s.VertAlignment(), v.valign);
        EXPECT_EQ(s.IsImage(), v.isImage);
        EXPECT_EQ(s.ImageMode(), v.imageMode);
        EXPECT_EQ(s.Picture().SaveToData(), i == 0 ? TinyBmp(0, 255, 0) : QByteArray());
    }
    // Stops here when the count is wrong, since the lines below fetch items 0 and 1 by index.
    ASSERT_EQ(o.OverlayImages()->Count(), 2);
    const TOverlayImageEntity& logo = *o.OverlayImages()->Items(0);
    EXPECT_EQ(logo.Caption(), QStringLiteral("Logo"));
    EXPECT_EQ(logo.Picture().SaveToData(), TinyBmp(0, 0, 255));
    EXPECT_EQ(logo.DistanceX_MM(), 15);
    EXPECT_EQ(logo.DistanceY_MM(), -5);
    EXPECT_EQ(logo.WidthMM(), 40);
    EXPECT_EQ(logo.HeightMM(), 20);
    EXPECT_EQ(logo.AlignTo(), atBottomRight);
    EXPECT_FALSE(logo.Stretched());
    EXPECT_FALSE(logo.AutoAlignTo());
    EXPECT_TRUE(logo.AutoScaleOptions()->AutoScale());
    EXPECT_EQ(logo.AutoScaleOptions()->OriginalPage_WidthMM(), 210);
    EXPECT_EQ(logo.AutoScaleOptions()->OriginalPage_HeightMM(), 297);
    const TOverlayImageEntity& second = *o.OverlayImages()->Items(1);
    EXPECT_TRUE(second.Caption().isEmpty());
    EXPECT_EQ(second.Picture().SaveToData(), TinyBmp(0, 0, 255));
    EXPECT_EQ(second.DistanceX_MM(), 1);
    EXPECT_EQ(second.DistanceY_MM(), 2);
    EXPECT_EQ(second.WidthMM(), 3);
    EXPECT_EQ(second.HeightMM(), 4);
    EXPECT_EQ(second.AlignTo(), atBottomLeft);
    EXPECT_TRUE(second.Stretched());
    EXPECT_TRUE(second.AutoAlignTo());
    EXPECT_FALSE(second.AutoScaleOptions()->AutoScale());
}

// Splits at CR LF only, so a file that ends with a line break gives an empty last entry, and a
// file with bare line feeds would come back as one single line. It is meant for files that a save
// has written.
QStringList FileLines(const QString& path)
{
    return QString::fromUtf8(ReadFile(path)).split(QStringLiteral("\r\n"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The whole profile

TEST(ProfileFile, SavingWritesTheHandWrittenFixtureByteForByte)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    SetFixtureValues(o);
    QString error;
    ASSERT_TRUE(o.SaveAsProfile(kPlan, &error)) << error.toStdString();
    // Compares the whole file at once, so a key too many, a missing key, a changed order or
    // another line ending fails as surely as a wrong value.
    EXPECT_EQ(ReadFile(owner.ProfileFile()), QByteArray(kFixture));
    // Header, footer and background pictures beside the profile file, overlays in their own
    // folder; the two overlay items that hold the same picture share one file.
    EXPECT_EQ(ReadFile(owner.Folder() + QLatin1Char('/') + kRedFile), TinyBmp(255, 0, 0));
    EXPECT_EQ(ReadFile(owner.Folder() + QLatin1Char('/') + kGreenFile), TinyBmp(0, 255, 0));
    EXPECT_EQ(QDir(owner.ImageFolder()).entryList(QDir::Files), QStringList{kBlueFile});
    EXPECT_EQ(ReadFile(owner.ImageFolder() + QLatin1Char('/') + kBlueFile), TinyBmp(0, 0, 255));
}

TEST(ProfileFile, LoadingTheFixtureGivesEverySettingAndSavesItBackUnchanged)
{
    FakePrintPreview owner;
    // The profile file and the pictures have to be in place before the load, because the keys hold
    // only file names. Background and box pictures are looked up beside the profile file, overlay
    // pictures in the image folder.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray(kFixture)));
    ASSERT_TRUE(WriteFile(owner.Folder() + QLatin1Char('/') + kRedFile, TinyBmp(255, 0, 0)));
    ASSERT_TRUE(WriteFile(owner.Folder() + QLatin1Char('/') + kGreenFile, TinyBmp(0, 255, 0)));
    ASSERT_TRUE(WriteFile(owner.ImageFolder() + QLatin1Char('/') + kBlueFile, TinyBmp(0, 0, 255)));

    TPrintPreviewOptions o(&owner);
    QString error;
    // The section in the file is called Plan A; asking for it in lower case shows that profile
    // names are matched without regard to case.
    ASSERT_TRUE(o.LoadFromProfile(QStringLiteral("plan a"), &error)) << error.toStdString();
    ExpectFixtureValues(o);

    // Saving merges into an existing file and keeps what it finds there. With the old file gone,
    // each key has to come from the loaded options, so one that the load or the save loses shows
    // up as a difference.
    QFile::remove(owner.ProfileFile());
    ASSERT_TRUE(o.SaveAsProfile(kPlan, &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(owner.ProfileFile()), QByteArray(kFixture));
}

TEST(ProfileFile, NotStoredSettingsAreNeitherWrittenNorRead)
{
    const TFixedClock clock(45292);
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    SetFixtureValues(o);
    ASSERT_TRUE(o.SaveAsProfile(kPlan));
    // The second object gets values for the settings that have no key. If one of them were stored,
    // the load would replace it with the value the first object saved; instead they must all stay
    // as set.
    TPrintPreviewOptions b(&owner);
    b.SetGanttRangeAuto(false);
    b.SetGanttRangeAutoDaysLeft(7);
    b.SetGanttRangeStart(1);
    b.SetPreviewZoom(2.5);
    b.SetPreviewZoomMode(pzmMultiplePages);
    b.SetSaveProfileOnPreviewClose(false);
    b.SetProjectName(QStringLiteral("P"));
    b.SetProjectNr(QStringLiteral("N"));
    b.SetDate(QStringLiteral("D"));
    // The same load does replace the stored settings, so the values checked below survive because
    // they are left out and not because nothing was read.
    ASSERT_TRUE(b.LoadFromProfile(kPlan));
    EXPECT_FALSE(b.GanttRangeAuto());
    EXPECT_EQ(b.GanttRangeAutoDaysLeft(), 7);
    EXPECT_EQ(b.GanttRangeStart(), 1);
    EXPECT_EQ(b.PreviewZoom(), 2.5);
    EXPECT_EQ(b.PreviewZoomMode(), pzmMultiplePages);
    EXPECT_FALSE(b.SaveProfileOnPreviewClose());
    EXPECT_EQ(b.ProjectName(), QStringLiteral("P"));
    EXPECT_EQ(b.ProjectNr(), QStringLiteral("N"));
    EXPECT_EQ(b.Date(), QStringLiteral("D"));
}

// ---------------------------------------------------------------------------------------------
// Each field on its own

namespace {

// One setting under test: the key and the text expected in the file, a function that sets it, and
// a function that recognises it after a load. The value must differ from what a load gives for a
// missing key, as the test checks that holds is false in that case.
struct FieldCase {
    std::string name;
    QString key;
    QString value;  // as written
    std::function<void(TPrintPreviewOptions&)> set;
    std::function<bool(const TPrintPreviewOptions&)> holds;
};

// Found by GoogleTest through argument lookup. Without it a failing case would be reported as a
// dump of the object's bytes.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

// A template so that each lambda, which has a type of its own, can be passed directly and is
// turned into a std::function only once. Values are read as UTF-8 and may hold characters outside
// ASCII; keys are taken as Latin-1.
template <typename Set, typename Holds>
FieldCase Field(std::string name, const char* key, const char* value, Set set, Holds holds)
{
    return FieldCase{std::move(name), QString::fromLatin1(key), QString::fromUtf8(value), set, holds};
}

// Adds the seven cases of one font: face, four styles, size and colour. The title and the six
// boxes share this code and differ only in the key prefix and in the function that finds the font.
// That function is captured by value, because the cases outlive this call.
void AddFontFields(std::vector<FieldCase>& cases, const std::string& name, const QString& prefix,
                   std::function<TFont&(TPrintPreviewOptions&)> font)
{
    // The accessor wants writable options, while holds gets const ones. The cast bridges the two:
    // the test's objects are not const themselves, and the checks below only read through the
    // reference.
    const auto at = [font](const TPrintPreviewOptions& o) -> TFont& { return font(const_cast<TPrintPreviewOptions&>(o)); };
    const std::pair<const char*, TFontStyle> styles[] = {
        {"bold", fsBold}, {"italic", fsItalic}, {"underline", fsUnderline}, {"strikeOut", fsStrikeOut}};
    cases.push_back({name + "_face", prefix + QStringLiteral(" face"), QStringLiteral("Liberation Mono"),
                     [font](TPrintPreviewOptions& o) { font(o).SetName(QStringLiteral("Liberation Mono")); },
                     [at](const TPrintPreviewOptions& o) { return at(o).Name() == QStringLiteral("Liberation Mono"); }});
    for (const auto& [word, style] : styles) {
        // Copied to a plain variable because a structured binding cannot be captured by a lambda
        // before C++20.
        const TFontStyle s = style;
        // The check demands exactly this one style, so a flag that is read into the wrong style,
        // or a second one that is switched on with it, also fails.
        cases.push_back({name + "_" + word, prefix + QLatin1Char(' ') + QLatin1String(word), QStringLiteral("1"),
                         [font, s](TPrintPreviewOptions& o) { font(o).SetStyle(TFontStyles{s}); },
                         [at, s](const TPrintPreviewOptions& o) { return at(o).Style() == TFontStyles{s}; }});
    }
    cases.push_back({name + "_size", prefix + QStringLiteral(" size"), QStringLiteral("16"),
                     [font](TPrintPreviewOptions& o) { font(o).SetSize(16); },
                     [at](const TPrintPreviewOptions& o) { return at(o).Size() == 16; }});
    // A system colour has its top bits set and is written as a negative number: 0xFF000008 becomes
    // 4278190088 - 4294967296 = -16777208.
    cases.push_back({name + "_color", prefix + QStringLiteral(" color"), QStringLiteral("-16777208"),
                     [font](TPrintPreviewOptions& o) { font(o).SetColor(clWindowText); },
                     [at](const TPrintPreviewOptions& o) { return at(o).Color() == clWindowText; }});
}

// Builds the whole table, with each entry setting just one thing on fresh options. The stored
// setters must not refer to anything local to this function by reference, since they run long
// after it has returned.
std::vector<FieldCase> AllFields()
{
    using O = TPrintPreviewOptions;
    std::vector<FieldCase> c;
    c.push_back(Field("margin_left", "Page Margins-Left", "33", [](O& o) { o.SetMarginLeftMM(33); }, [](const O& o) { return o.MarginLeftMM() == 33; }));
    c.push_back(Field("margin_bottom", "Page Margins-Bottom", "34", [](O& o) { o.SetMarginBottomMM(34); }, [](const O& o) { return o.MarginBottomMM() == 34; }));
    c.push_back(Field("margin_right", "Page Margins-Right", "35", [](O& o) { o.SetMarginRightMM(35); }, [](const O& o) { return o.MarginRightMM() == 35; }));
    // New options already start at 50, but a missing key is read as 30. The value still tells the
    // two apart, because the test's last step loads a missing section and expects it not to match.
    c.push_back(Field("margin_top", "Page Margins-Top", "50", [](O& o) { o.SetMarginTopMM(50); }, [](const O& o) { return o.MarginTopMM() == 50; }));
    c.push_back(Field("margin_header", "Page Margins-Header", "36", [](O& o) { o.SetMarginHeaderMM(36); }, [](const O& o) { return o.MarginHeaderMM() == 36; }));
    c.push_back(Field("margin_footer", "Page Margins-Footer", "37", [](O& o) { o.SetMarginFooterMM(37); }, [](const O& o) { return o.MarginFooterMM() == 37; }));
    // The same situation as the top margin: 30 is what new options start with, while a missing key
    // gives 20.
    c.push_back(Field("margin_title", "Page Margins-Title", "30", [](O& o) { o.SetMarginTitleMM(30); }, [](const O& o) { return o.MarginTitleMM() == 30; }));
    // Two cases for one key, as the text takes two forms: 0.875 becomes 87,5 with a decimal comma,
    // and 2.5 becomes 250 without any decimals.
    c.push_back(Field("zoom", "Zoom-Zoom", "87,5", [](O& o) { o.SetZoom(0.875); }, [](const O& o) { return o.Zoom() == 0.875; }));
    c.push_back(Field("zoom_whole", "Zoom-Zoom", "250", [](O& o) { o.SetZoom(2.5); }, [](const O& o) { return o.Zoom() == 2.5; }));
    c.push_back(Field("fit_to_page", "Zoom-FitToPage", "0", [](O& o) { o.SetFitToPage(false); }, [](const O& o) { return !o.FitToPage(); }));
    c.push_back(Field("scale_width", "Zoom-SetScaleToPagesWidth", "1", [](O& o) { o.SetScaleToPagesWidth(true); }, [](const O& o) { return o.ScaleToPagesWidth(); }));
    c.push_back(Field("scale_height", "Zoom-SetScaleToPagesHeight", "1", [](O& o) { o.SetScaleToPagesHeight(true); }, [](const O& o) { return o.ScaleToPagesHeight(); }));
    c.push_back(Field("scale_width_count", "Zoom-ScaleToPagesWidthCount", "5", [](O& o) { o.SetScaleToPageWidthCount(5); }, [](const O& o) { return o.ScaleToPageWidthCount() == 5; }));
    c.push_back(Field("scale_height_count", "Zoom-ScaleToPagesHeightCount", "6", [](O& o) { o.SetScaleToPageHeightCount(6); }, [](const O& o) { return o.ScaleToPageHeightCount() == 6; }));
    // This key holds the visibility flag in spite of its name. The colour in the next case has its
    // own key ending in Value, and swapping the two would turn a colour into a flag.
    c.push_back(Field("border_visible", "Page Setup-Border Color", "0", [](O& o) { o.SetBorderVisible(false); }, [](const O& o) { return !o.BorderVisible(); }));
    c.push_back(Field("border_color", "Page Setup-Border Color Value", "255", [](O& o) { o.SetBorderColor(clRed); }, [](const O& o) { return o.BorderColor() == clRed; }));
    c.push_back(Field("border_width", "Page Setup-Border Size", "3", [](O& o) { o.SetBorderWidth(3); }, [](const O& o) { return o.BorderWidth() == 3; }));
    AddFontFields(c, "title_font", QStringLiteral("Page Title-title_font"), [](O& o) -> TFont& { return o.Title()->Font(); });
    // This text is set with CR LF and the box texts further down with a bare line feed. Both must
    // give one token in the file and CR LF after loading.
    c.push_back(Field("title_contents", "Page Title-title_contents", "a_NEXTLINESEPARATORCR_b", [](O& o) { o.Title()->SetText(QStringLiteral("a\r\nb")); },
                      [](const O& o) { return o.Title()->Text() == QStringLiteral("a\r\nb"); }));
    c.push_back(Field("title_color", "Page Title-title_bk color", "255", [](O& o) { o.Title()->SetColor(clRed); }, [](const O& o) { return o.Title()->Color() == clRed; }));
    c.push_back(Field("title_halign", "Page Title-title_halign", "2", [](O& o) { o.Title()->SetHorzAlignment(taCenter); }, [](const O& o) { return o.Title()->HorzAlignment() == taCenter; }));
    c.push_back(Field("title_valign", "Page Title-title_valign", "1", [](O& o) { o.Title()->SetVertAlignment(taAlignBottom); }, [](const O& o) { return o.Title()->VertAlignment() == taAlignBottom; }));
    c.push_back(Field("title_each_page", "Page Title-On each page", "1", [](O& o) { o.Title()->SetTitleOnEachPage(true); }, [](const O& o) { return o.Title()->TitleOnEachPage(); }));
    // The key is spelled Backgound in stored files, here and in the next case. Spelling it
    // differently in the code would make existing profiles lose the setting.
    c.push_back(Field("background_use_picture", "Page Setup-Backgound is image", "1", [](O& o) { o.Background()->SetUsePicture(true); }, [](const O& o) { return o.Background()->UsePicture(); }));
    c.push_back(Field("background_use_color", "Page Setup-Backgound is color", "1", [](O& o) { o.Background()->SetUseColor(true); }, [](const O& o) { return o.Background()->UseColor(); }));
    // The expected text is the name derived from the picture, but the check looks at the pixels'
    // file, so the bitmap must have been written by the save and found again by the load.
    c.push_back(Field("background_picture", "Page Setup-Background file", "image_-13708915.bmp", [](O& o) { o.Background()->SetPicture(PictureOf(TinyBmp(255, 0, 0))); },
                      [](const O& o) { return o.Background()->Picture().SaveToData() == TinyBmp(255, 0, 0); }));
    c.push_back(Field("background_color", "Page Setup-Background color", "255", [](O& o) { o.Background()->SetColor(clRed); }, [](const O& o) { return o.Background()->Color() == clRed; }));
    c.push_back(Field("page_break", "Gantt options-Page break", "1", [](O& o) { o.SetPageBreak(true); }, [](const O& o) { return o.PageBreak(); }));
    c.push_back(Field("column_break", "Gantt options-Column break", "1", [](O& o) { o.SetColumnBreak(true); }, [](const O& o) { return o.ColumnBreak(); }));
    c.push_back(Field("time_scale_under", "Gantt options-PrintTimeScaleUnder", "1", [](O& o) { o.SetShowTimeScaleAtBottom(true); }, [](const O& o) { return o.ShowTimeScaleAtBottom(); }));
    c.push_back(Field("header_break", "Gantt options-Header break", "1", [](O& o) { o.SetHeaderOnEachPage(true); }, [](const O& o) { return o.HeaderOnEachPage(); }));
    // A single column still ends with a token, and reading it back must not give an extra empty
    // column.
    c.push_back(Field("columns", "Gantt options-Columns", "Start_NEXTLINESEPARATORCR_",
                      [](O& o) { o.SetColumnsOnEachPage(TStringList(QStringList{QStringLiteral("Start")})); },
                      [](const O& o) { return o.ColumnsOnEachPage().Lines() == QStringList{QStringLiteral("Start")}; }));

    // Keys count the boxes from 1, Box counts from 0, hence the separate i below.
    for (int box = 1; box <= 6; ++box) {
        const std::string name = "box" + std::to_string(box);
        const QString prefix = QStringLiteral("Header and Footer-box") + QString::number(box);
        const int i = box - 1;
        // Captures the index by value, because the lambdas built from it are stored and run after
        // the loop has ended. It takes const options and returns a writable section, so setters
        // and checks can both use it.
        const auto s = [i](const O& o) { return Box(o, i); };
        AddFontFields(c, name + "_font", prefix + QStringLiteral("_font"), [s](O& o) -> TFont& { return s(o)->Font(); });
        c.push_back({name + "_contents", prefix + QStringLiteral("_contents"), QStringLiteral("x_NEXTLINESEPARATORCR_y"),
                     [s](O& o) { s(o)->SetText(QStringLiteral("x\ny")); }, [s](const O& o) { return s(o)->Text() == QStringLiteral("x\r\ny"); }});
        c.push_back({name + "_color", prefix + QStringLiteral("_bk color"), QStringLiteral("255"),
                     [s](O& o) { s(o)->SetColor(clRed); }, [s](const O& o) { return s(o)->Color() == clRed; }});
        // 1 is the number for right-justified here. In the vertical case below 2 stands for
        // centered, so the two orders must not be taken from their position on the page.
        c.push_back({name + "_halign", prefix + QStringLiteral("_halign"), QStringLiteral("1"),
                     [s](O& o) { s(o)->SetHorzAlignment(taRightJustify); }, [s](const O& o) { return s(o)->HorzAlignment() == taRightJustify; }});
        c.push_back({name + "_valign", prefix + QStringLiteral("_valign"), QStringLiteral("2"),
                     [s](O& o) { s(o)->SetVertAlignment(taVerticalCenter); }, [s](const O& o) { return s(o)->VertAlignment() == taVerticalCenter; }});
        c.push_back({name + "_is_image", prefix + QStringLiteral("_isImage"), QStringLiteral("1"),
                     [s](O& o) { s(o)->SetIsImage(true); }, [s](const O& o) { return s(o)->IsImage(); }});
        // Every box uses the same red picture and so expects the same file name, since the name
        // comes from the content and not from the box.
        c.push_back({name + "_picture", prefix + QStringLiteral("_imageFile"), kRedFile,
                     [s](O& o) { s(o)->SetPicture(PictureOf(TinyBmp(255, 0, 0))); },
                     [s](const O& o) { return s(o)->Picture().SaveToData() == TinyBmp(255, 0, 0); }});
        c.push_back({name + "_image_mode", prefix + QStringLiteral("_imageStyle"), QStringLiteral("2"),
                     [s](O& o) { s(o)->SetImageMode(idmTile); }, [s](const O& o) { return s(o)->ImageMode() == idmTile; }});
    }

    // Overlay keys carry the item's index: the second of two items is index 1.
    const auto second = [](const O& o) { return o.OverlayImages()->Items(1); };
    // Adds two items and hands back the second, so the setting under test ends up in the keys with
    // index 1 and the first item stays as it was created. A loader that ignored the index would
    // not find the value there.
    const auto two = [](O& o) -> TOverlayImageEntity& {
        o.OverlayImages()->Add();
        return *o.OverlayImages()->Add();
    };
    // Wraps a setter and a check for one item into a case for whole options. The count is checked
    // first, so on an empty list, as a missing section gives, the check is simply false and item 1
    // is not fetched. The table is captured by reference, which works because this helper is used
    // only inside this function.
    const auto overlay = [&c, second, two](std::string name, const char* key, const char* value,
                                           std::function<void(TOverlayImageEntity&)> set,
                                           std::function<bool(const TOverlayImageEntity&)> holds) {
        c.push_back({std::move(name), QString::fromLatin1(key), QString::fromUtf8(value), [two, set](O& o) { set(two(o)); },
                     [second, holds](const O& o) { return o.OverlayImages()->Count() == 2 && holds(*second(o)); }});
    };
    c.push_back(Field("overlay_count", "Overlayimages count", "1", [](O& o) { o.OverlayImages()->Add(); },
                      [](const O& o) { return o.OverlayImages()->Count() == 1; }));
    using E = TOverlayImageEntity;
    overlay("overlay_caption", "Overlayimages pic1", "Logo", [](E& e) { e.SetCaption(QStringLiteral("Logo")); }, [](const E& e) { return e.Caption() == QStringLiteral("Logo"); });
    overlay("overlay_picture", "Overlayimages idfilename1", "image_579035713.bmp", [](E& e) { e.SetPicture(PictureOf(TinyBmp(0, 0, 255))); },
            [](const E& e) { return e.Picture().SaveToData() == TinyBmp(0, 0, 255); });
    overlay("overlay_dist_x", "Overlayimages distX1", "-7", [](E& e) { e.SetDistanceX_MM(-7); }, [](const E& e) { return e.DistanceX_MM() == -7; });
    overlay("overlay_dist_y", "Overlayimages distY1", "8", [](E& e) { e.SetDistanceY_MM(8); }, [](const E& e) { return e.DistanceY_MM() == 8; });
    overlay("overlay_width", "Overlayimages width1", "60", [](E& e) { e.SetWidthMM(60); }, [](const E& e) { return e.WidthMM() == 60; });
    overlay("overlay_height", "Overlayimages height1", "70", [](E& e) { e.SetHeightMM(70); }, [](const E& e) { return e.HeightMM() == 70; });
    overlay("overlay_align_to", "Overlayimages alignTO1", "1", [](E& e) { e.SetAlignTo(atTopRight); }, [](const E& e) { return e.AlignTo() == atTopRight; });
    // Off is the tested value because a missing key is read as on. A new item is already off, so
    // this also shows that a save writes the key even when the value was not changed.
    overlay("overlay_stretched", "Overlayimages stretched1", "0", [](E& e) { e.SetStretched(false); }, [](const E& e) { return !e.Stretched(); });
    overlay("overlay_auto_align", "Overlayimages autoalignTO1", "0", [](E& e) { e.SetAutoAlignTo(false); }, [](const E& e) { return !e.AutoAlignTo(); });
    // The reverse case: a new item starts with auto scale on, while a missing key is read as off.
    overlay("overlay_auto_scale", "Overlayimages autoscale1", "1", [](E& e) { e.AutoScaleOptions()->SetAutoScale(true); },
            [](const E& e) { return e.AutoScaleOptions()->AutoScale(); });
    // The page sizes read as 0 when their keys are missing, so any other number will do; the two
    // differ so that swapped width and height keys would be noticed.
    overlay("overlay_page_width", "Overlayimages OPageSize1", "297", [](E& e) { e.AutoScaleOptions()->SetOriginalPage_WidthMM(297); },
            [](const E& e) { return e.AutoScaleOptions()->OriginalPage_WidthMM() == 297; });
    overlay("overlay_page_height", "Overlayimages OPageHeight1", "420", [](E& e) { e.AutoScaleOptions()->SetOriginalPage_HeightMM(420); },
            [](const E& e) { return e.AutoScaleOptions()->OriginalPage_HeightMM() == 420; });
    return c;
}

} // namespace

// Holds no state of its own; each case builds its own owner and options in the test.
class ProfileField : public ::testing::TestWithParam<FieldCase> {};

// Three steps: save and look for the exact line in the file, load into fresh options and look for
// the value, then load a missing section and make sure the value is not there. The last step keeps
// the second honest, since a value equal to the default would match even if the key were never
// read.
TEST_P(ProfileField, RoundTripsThroughItsKey)
{
    const FieldCase& c = GetParam();
    FakePrintPreview owner;
    TPrintPreviewOptions written(&owner);
    c.set(written);
    QString error;
    ASSERT_TRUE(written.SaveAsProfile(kPlan, &error)) << error.toStdString();
    const QStringList lines = FileLines(owner.ProfileFile());
    EXPECT_TRUE(lines.contains(c.key + QLatin1Char('=') + c.value)) << lines.join(QLatin1Char('\n')).toStdString();

    // A new object, so that the value can only have come from the file.
    TPrintPreviewOptions read(&owner);
    ASSERT_TRUE(read.LoadFromProfile(kPlan));
    EXPECT_TRUE(c.holds(read));

    // Loading a profile that does not exist succeeds and sets the read defaults, which may differ
    // from what the constructor sets.
    TPrintPreviewOptions defaults(&owner);
    ASSERT_TRUE(defaults.LoadFromProfile(QStringLiteral("Missing")));
    EXPECT_FALSE(c.holds(defaults)) << "the table's value must differ from the read default";
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ProfileField, ::testing::ValuesIn(AllFields()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Read defaults and the file's rules

TEST(ProfileReadDefaults, AMissingSectionGivesEveryReadDefault)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    // Starts from values that differ from the read defaults, so a setting the load leaves
    // untouched stands out in the checks below.
    SetFixtureValues(o);
    // With title settings ignored, the load would skip the title and its fixture values would
    // remain.
    o.SetIgnoreTitleSettings(false);
    // No profile file has been written at this point, so neither the file nor the section exists.
    // The load still reports success and resets the settings, unlike a load with an empty name,
    // which leaves them alone.
    ASSERT_TRUE(o.LoadFromProfile(QStringLiteral("Neu")));
    EXPECT_EQ(o.MarginLeftMM(), 10);
    EXPECT_EQ(o.MarginBottomMM(), 20);
    EXPECT_EQ(o.MarginRightMM(), 10);
    EXPECT_EQ(o.MarginTopMM(), 30) << "not the constructor's 50";
    EXPECT_EQ(o.MarginHeaderMM(), 10);
    EXPECT_EQ(o.MarginFooterMM(), 10);
    EXPECT_EQ(o.MarginTitleMM(), 20) << "not the constructor's 30";
    EXPECT_EQ(o.Zoom(), 1.0);
    EXPECT_TRUE(o.FitToPage()) << "not the constructor's false";
    EXPECT_FALSE(o.ScaleToPagesWidth());
    EXPECT_FALSE(o.ScaleToPagesHeight());
    EXPECT_EQ(o.ScaleToPageWidthCount(), 1);
    EXPECT_EQ(o.ScaleToPageHeightCount(), 1);
    EXPECT_TRUE(o.BorderVisible());
    EXPECT_EQ(o.BorderColor(), 13948116);
    EXPECT_EQ(o.BorderWidth(), 1);
    EXPECT_EQ(o.Title()->Font().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(o.Title()->Font().Size(), 8);
    EXPECT_EQ(o.Title()->Font().Color(), 0);
    EXPECT_TRUE(o.Title()->Font().Style().IsEmpty());
    EXPECT_TRUE(o.Title()->Text().isEmpty());
    EXPECT_EQ(o.Title()->Color(), 16777215);
    EXPECT_EQ(o.Title()->HorzAlignment(), taLeftJustify);
    EXPECT_EQ(o.Title()->VertAlignment(), taAlignTop);
    EXPECT_FALSE(o.Title()->TitleOnEachPage()) << "not the constructor's true";
    EXPECT_FALSE(o.Background()->UsePicture());
    EXPECT_FALSE(o.Background()->UseColor());
    // The picture set above must be gone. Keeping it would leave the image of one profile in
    // another.
    EXPECT_TRUE(o.Background()->Picture().Empty());
    EXPECT_EQ(o.Background()->Color(), 16777215);
    EXPECT_FALSE(o.PageBreak());
    EXPECT_FALSE(o.ColumnBreak());
    EXPECT_FALSE(o.ShowTimeScaleAtBottom());
    EXPECT_FALSE(o.HeaderOnEachPage());
    EXPECT_EQ(o.ColumnsOnEachPage().Count(), 0);
    for (int i = 0; i < 6; ++i) {
        const TFooterHeaderSectionSettings& s = *Box(o, i);
        EXPECT_EQ(s.Font().Name(), QStringLiteral("Arial"));
        EXPECT_TRUE(s.Text().isEmpty());
        EXPECT_EQ(s.Color(), 16777215);
        EXPECT_EQ(s.HorzAlignment(), taLeftJustify);
        EXPECT_EQ(s.VertAlignment(), taAlignTop);
        EXPECT_FALSE(s.IsImage());
        EXPECT_TRUE(s.Picture().Empty());
        EXPECT_EQ(s.ImageMode(), idmStretch);
    }
    // The two overlay items from the fixture values are removed, since a missing count is read as
    // 0 and a load replaces the list instead of adding to it.
    EXPECT_EQ(o.OverlayImages()->Count(), 0);
}

TEST(ProfileReadDefaults, OverlayItemsWithoutKeys)
{
    FakePrintPreview owner;
    // The count alone creates the item; all of its keys are missing, so every value below is a
    // read default of a single item.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[Plan A]\r\nOverlayimages count=1\r\n")));
    TPrintPreviewOptions o(&owner);
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    ASSERT_EQ(o.OverlayImages()->Count(), 1);
    const TOverlayImageEntity& item = *o.OverlayImages()->Items(0);
    EXPECT_TRUE(item.Caption().isEmpty());
    EXPECT_TRUE(item.Picture().Empty());
    EXPECT_EQ(item.DistanceX_MM(), 0) << "not the constructor's 10";
    EXPECT_EQ(item.DistanceY_MM(), 0);
    EXPECT_EQ(item.WidthMM(), 50);
    EXPECT_EQ(item.HeightMM(), 30);
    EXPECT_EQ(item.AlignTo(), atTopLeft);
    EXPECT_TRUE(item.Stretched()) << "not the constructor's false";
    EXPECT_TRUE(item.AutoAlignTo());
    EXPECT_FALSE(item.AutoScaleOptions()->AutoScale()) << "not the constructor's true";
    EXPECT_EQ(item.AutoScaleOptions()->OriginalPage_WidthMM(), 0);
    EXPECT_EQ(item.AutoScaleOptions()->OriginalPage_HeightMM(), 0);
}

TEST(ProfileRules, TheZoomUsesACommaInEveryNumberFormat)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    // The value needs a decimal separator, or the two number formats would give the same text.
    o.SetZoom(0.875);
    for (const TFormatSettings& fs : {TFormatSettings::English(), TFormatSettings::German()}) {
        // Puts the format in force for one turn of the loop. English uses a point and German a
        // comma, yet the file must hold 87,5 both times, so a profile can move between machines
        // with different settings.
        const TFormatSettingsScope scope(fs);
        ASSERT_TRUE(o.SaveAsProfile(kPlan));
        EXPECT_TRUE(FileLines(owner.ProfileFile()).contains(QStringLiteral("Zoom-Zoom=87,5")));
        TPrintPreviewOptions back(&owner);
        ASSERT_TRUE(back.LoadFromProfile(kPlan));
        EXPECT_EQ(back.Zoom(), 0.875);
        // Reading and writing need the comma but must not leave it behind in the shared format
        // settings.
        EXPECT_EQ(FormatSettings().DecimalSeparator, fs.DecimalSeparator) << "the program's format stays";
    }
}

TEST(ProfileRules, BooleansAreReadAsIntegersAndKeysWithoutCase)
{
    FakePrintPreview owner;
    // A file as someone might type it: bare line feeds, a section and keys in another case, and
    // blanks around the key and the value. The margin is still read as 17. Flags go through an
    // integer, so 7 and -1 are on, while the word true is not a number and leaves the default,
    // which is off for the column break.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[plan a]\n"
                                                         "  page margins-left = 17 \n"
                                                         "GANTT OPTIONS-PAGE BREAK=7\n"
                                                         "Zoom-FitToPage=-1\n"
                                                         "Gantt options-Column break=true\n")));
    TPrintPreviewOptions o(&owner);
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    EXPECT_EQ(o.MarginLeftMM(), 17);
    EXPECT_TRUE(o.PageBreak()) << "non-zero is true";
    EXPECT_TRUE(o.FitToPage());
    EXPECT_FALSE(o.ColumnBreak()) << "not an integer: the read default";
}

TEST(ProfileRules, SavingKeepsOtherProfilesAndUpdatesKeysInPlace)
{
    FakePrintPreview owner;
    // The file holds a comment, another profile, a blank line, a known key with an old value and a
    // key the program does not know. A save may change only the known key and must leave the rest
    // where it is.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("; Kommentar\r\n[Andere]\r\nPage Margins-Left=3\r\n\r\n"
                                                         "[Plan A]\r\nPage Margins-Top=77\r\nEigenes=bleibt\r\n")));
    TPrintPreviewOptions o(&owner);
    ASSERT_TRUE(o.SaveAsProfile(kPlan));
    const QStringList lines = FileLines(owner.ProfileFile());
    // Line six shows the update in place: 77 has become 50, the top margin of new options, without
    // moving the key. The unknown key after it keeps its place and value.
    EXPECT_EQ(lines.mid(0, 7), (QStringList{QStringLiteral("; Kommentar"), QStringLiteral("[Andere]"), QStringLiteral("Page Margins-Left=3"),
                                            QString(), QStringLiteral("[Plan A]"),
                                            QStringLiteral("Page Margins-Top=50"), QStringLiteral("Eigenes=bleibt")}));
    EXPECT_EQ(lines.at(7), QStringLiteral("Version=420")) << "new keys follow the section's own";
}

TEST(ProfileRules, IgnoredTitleSettingsAreNeitherWrittenNorRead)
{
    FakePrintPreview owner;
    // The title values in the file differ from the ones set below, so it is visible in both
    // directions whether either side overwrote the other.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[Plan A]\r\nPage Title-title_contents=Alt\r\nPage Title-On each page=1\r\n")));
    TPrintPreviewOptions o(&owner);
    o.SetIgnoreTitleSettings(true);
    o.Title()->SetText(QStringLiteral("Neu"));
    o.Title()->SetTitleOnEachPage(false);
    ASSERT_TRUE(o.SaveAsProfile(kPlan));
    const QStringList lines = FileLines(owner.ProfileFile());
    // The old title lines survive because a save only touches the keys it writes, and with the
    // title ignored it writes none of them.
    EXPECT_TRUE(lines.contains(QStringLiteral("Page Title-title_contents=Alt")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Page Title-On each page=1")));
    // No font key existed before, so finding one would mean that the title was written after all.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("title_font")));
    // The load follows the same switch: the file still says Alt and 1, and the options keep Neu
    // and off.
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    EXPECT_EQ(o.Title()->Text(), QStringLiteral("Neu"));
    EXPECT_FALSE(o.Title()->TitleOnEachPage());
}

TEST(ProfileRules, FewerOverlaysLeaveTheKeysOfHigherIndexes)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    for (const char* caption : {"a", "b", "c"})
        o.OverlayImages()->Add()->SetCaption(QString::fromLatin1(caption));
    ASSERT_TRUE(o.SaveAsProfile(kPlan));
    // Deletes from the top down, because removing index 1 first would move the third item to index
    // 1 and leave no index 2.
    o.OverlayImages()->Delete(2);
    o.OverlayImages()->Delete(1);
    ASSERT_TRUE(o.SaveAsProfile(kPlan));
    const QStringList lines = FileLines(owner.ProfileFile());
    // The count decides how many items are read. The keys of the removed items stay in the file,
    // as a save does not erase keys, but a later load stops after the first item.
    EXPECT_TRUE(lines.contains(QStringLiteral("Overlayimages count=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Overlayimages pic2=c")));
    TPrintPreviewOptions back(&owner);
    ASSERT_TRUE(back.LoadFromProfile(kPlan));
    ASSERT_EQ(back.OverlayImages()->Count(), 1);
    EXPECT_EQ(back.OverlayImages()->Items(0)->Caption(), QStringLiteral("a"));
}

TEST(ProfileRules, NothingHappensWithoutAFileNameOrAProfileName)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    o.SetMarginLeftMM(44);
    // An empty name counts as nothing to do and not as an error, so the calls report success.
    EXPECT_TRUE(o.SaveAsProfile(QString()));
    EXPECT_TRUE(o.LoadFromProfile(QString()));
    o.DeleteProfile(QString());
    // Now the profile name is given but the file name is missing, with the same outcome.
    owner.Storage()->SetIniFileName(QString());
    EXPECT_TRUE(o.SaveAsProfile(kPlan));
    EXPECT_TRUE(o.LoadFromProfile(kPlan));
    o.DeleteProfile(kPlan);
    // The margin is still 44, so the load has not put in the read defaults either, as it would for
    // a named profile that is missing.
    EXPECT_EQ(o.MarginLeftMM(), 44);
    EXPECT_TRUE(QDir(owner.Folder()).entryList(QDir::Files).isEmpty());

    // Options without an owner have no storage to ask for a file, and take the same quiet way out.
    TPrintPreviewOptions orphan;
    EXPECT_TRUE(orphan.SaveAsProfile(kPlan));
    EXPECT_TRUE(orphan.LoadFromProfile(kPlan));
}

TEST(ProfileRules, DeleteProfileErasesTheSection)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    ASSERT_TRUE(o.SaveAsProfile(QStringLiteral("Eins")));
    ASSERT_TRUE(o.SaveAsProfile(QStringLiteral("Zwei")));
    // The section is found although the case differs. Only it goes; the second profile stays.
    o.DeleteProfile(QStringLiteral("eins"));
    TStringList profiles;
    owner.Storage()->GetProfiles(profiles);
    // Standard is not in the file: GetProfiles adds the default profile to the end of the list
    // when no section has its name.
    EXPECT_EQ(profiles.Lines(), (QStringList{QStringLiteral("Zwei"), QStringLiteral("Standard")}));
    // Erasing a profile that is not there is no error. A failed write, in contrast, does raise an
    // exception.
    EXPECT_NO_THROW(o.DeleteProfile(QStringLiteral("Gibt es nicht")));
}

// ---------------------------------------------------------------------------------------------
// Profile names and the profile list

struct NameCase {
    const char* name;
    // A UTF-16 literal ending in a zero, as QString::fromUtf16 without a length reads up to that
    // zero.
    const char16_t* profile;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidProfileName : public ::testing::TestWithParam<NameCase> {};

// A name becomes the line [name] in the file. A bracket or a line break in it would end that line
// early or split it in two, and a name of blanks leaves nothing to find again, so saving refuses
// these names before it touches the file.
TEST_P(InvalidProfileName, IsRefusedWithAMessageAndChangesNothing)
{
    const QString name = QString::fromUtf16(GetParam().profile);
    FakePrintPreview owner;
    // With a profile already in the file, the comparison below can show that not a byte has
    // changed.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[Standard]\r\nVersion=420\r\n")));
    TPrintPreviewOptions o(&owner);
    QString error;
    EXPECT_FALSE(o.SaveAsProfile(name, &error));
    EXPECT_EQ(error, TPrintPreviewOptions::InvalidProfileNameMessage(name));
    EXPECT_EQ(ReadFile(owner.ProfileFile()), QByteArray("[Standard]\r\nVersion=420\r\n"));
    // Loading needs no such check, since it only looks for a section and treats one that is not
    // found like any missing profile.
    EXPECT_TRUE(o.LoadFromProfile(name)) << "loading such a name finds no section";
}

INSTANTIATE_TEST_SUITE_P(Names, InvalidProfileName,
                         ::testing::Values(NameCase{"closing_bracket", u"Plan]A"}, NameCase{"opening_bracket", u"[Plan"},
                                           NameCase{"line_feed", u"Plan\nA"}, NameCase{"carriage_return", u"Plan\rA"},
                                           NameCase{"blank", u"   "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text of a profile file and the list GetProfiles must make of it. The expected order counts,
// as the lists are compared entry by entry.
struct ProfileListCase {
    const char* name;
    const char* file;
    QStringList expected;
};

void PrintTo(const ProfileListCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileList : public ::testing::TestWithParam<ProfileListCase> {};

TEST_P(ProfileList, ListsSectionsOnceWithTheDefaultLast)
{
    FakePrintPreview owner;
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray(GetParam().file)));
    // The old entry must be gone afterwards: the call replaces the list it is given and does not
    // add to it.
    TStringList profiles(QStringList{QStringLiteral("stale")});
    owner.Storage()->GetProfiles(profiles);
    EXPECT_EQ(profiles.Lines(), GetParam().expected);
}

// The name defaultsection is left out only in this exact spelling, so DefaultSection is listed.
// Other names are compared without case: of [Plan A] and [plan a] the first spelling is kept, and
// [standard] already counts as the default profile, so Standard is not added to it.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileList,
    ::testing::Values(ProfileListCase{"default_section_left_out", "[defaultsection]\n[Plan A]\n[Standard]\n", {"Plan A", "Standard"}},
                      ProfileListCase{"default_added_last", "[Plan A]\n", {"Plan A", "Standard"}},
                      ProfileListCase{"exact_match_only", "[DefaultSection]\n", {"DefaultSection", "Standard"}},
                      ProfileListCase{"each_once", "[Plan A]\n[plan a]\n[standard]\n", {"Plan A", "standard"}},
                      ProfileListCase{"empty_file", "", {"Standard"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileListWithoutFile, OnlyTheDefaultProfile)
{
    FakePrintPreview owner;
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[Plan A]\n")));
    // The file with Plan A is still on disk, but without a file name it is not looked at, and only
    // the default name that is set below remains.
    owner.Storage()->SetIniFileName(QString());
    owner.Storage()->SetDefaultPrintProfileName(QStringLiteral("Vorgabe"));
    TStringList profiles;
    owner.Storage()->GetProfiles(profiles);
    EXPECT_EQ(profiles.Lines(), QStringList{QStringLiteral("Vorgabe")});
}

// ---------------------------------------------------------------------------------------------
// Storage options

TEST(StorageOptions, DefaultsAndFolders)
{
    // Makes QStandardPaths return test locations instead of the user's own. It has to come before
    // the first folder query, because that query creates the folder.
    QStandardPaths::setTestModeEnabled(true);
    const TPrintPreviewStorageOptions storage;
    EXPECT_EQ(storage.IniFileName(), QStringLiteral("drucken.ini"));
    EXPECT_EQ(storage.DefaultPrintProfileName(), QStringLiteral("Standard"));
    EXPECT_FALSE(storage.LoadDefaultProfileFromIniOnStart());
    // Worked out while test mode is on, as the same call gives another folder afterwards. It ends
    // with a slash, and the file name is put directly behind it.
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tiverna/");
    EXPECT_EQ(storage.GetIniFileDataDir(), expected);
    EXPECT_EQ(storage.GetImageDataDir(), expected);
    EXPECT_TRUE(QDir(expected).exists()) << "the default folder is created";
    EXPECT_EQ(storage.ProfileFileName(), expected + QStringLiteral("drucken.ini"));
    // The mode applies to the whole process and would otherwise carry over to tests that run
    // later.
    QStandardPaths::setTestModeEnabled(false);

    TPrintPreviewStorageOptions set;
    set.SetIniFileDataDir(QStringLiteral("/srv/druck"));
    set.SetImageDataDir(QStringLiteral("/srv/bilder"));
    EXPECT_EQ(set.GetIniFileDataDir(), QStringLiteral("/srv/druck")) << "as set";
    EXPECT_EQ(set.GetImageDataDir(), QStringLiteral("/srv/bilder"));
    // Folders that were set are returned unchanged, without a closing slash, so the path to the
    // file has to put one in.
    EXPECT_EQ(set.ProfileFileName(), QStringLiteral("/srv/druck/drucken.ini"));
}

// ---------------------------------------------------------------------------------------------
// Failures

TEST(ProfileSaveFailure, AnInterruptedSaveLeavesTheOldProfileFileIntact)
{
    FakePrintPreview owner;
    const QByteArray before("[Alt]\r\nPage Margins-Left=5\r\n");
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), before));
    TPrintPreviewOptions o(&owner);
    QStringList columns;
    // Makes the profile far larger than the limit used below. An entry is the name plus a token of
    // 21 characters, 29 to 31 bytes, so the columns alone come to about 12 KB against a limit of
    // 4096 bytes.
    for (int i = 0; i < 400; ++i)
        columns.append(QStringLiteral("Spalte %1").arg(i));
    o.SetColumnsOnEachPage(TStringList(columns));

    QString error;
    // The new file stops part-way, as on a full disk.
    const bool saved = WithFileSizeLimit(4096, [&] { return o.SaveAsProfile(kPlan, &error); });
    EXPECT_FALSE(saved) << "the failure is reported";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(kPlan)) << error.toStdString();
    // Writing straight into the old file would have cut it off at the limit. This holds only if
    // the new content is finished elsewhere before it takes the old file's place.
    EXPECT_EQ(ReadFile(owner.ProfileFile()), before);
    EXPECT_EQ(QDir(owner.Folder()).entryList(QDir::Files), QStringList{QStringLiteral("drucken.ini")}) << "no half-written file is left";

    // The limit applied only during the call above. The same options save now, which shows that a
    // failed attempt leaves nothing behind that blocks the next one.
    EXPECT_TRUE(o.SaveAsProfile(kPlan, &error)) << "and works again once there is room";
    EXPECT_TRUE(o.LoadFromProfile(kPlan));
    EXPECT_EQ(o.ColumnsOnEachPage().Count(), 400);
}

TEST(ProfileSaveFailure, AFolderThatDoesNotExist)
{
    TPrintPreviewOptions o;
    QString error;
    // Save takes the path directly, so no owner is needed. It reports the missing folder through
    // its result and the error text and does not create it.
    EXPECT_FALSE(o.Save(QStringLiteral("/no/such/folder/drucken.ini"), kPlan, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ProfileSaveFailure, DeleteProfilePassesTheWriteErrorOn)
{
    FakePrintPreview owner;
    TPrintPreviewOptions o(&owner);
    QStringList columns;
    // Both profiles are saved from the same options and are therefore about the same size.
    // Removing one must leave a file that is still too large for the limit, or the delete would
    // succeed.
    for (int i = 0; i < 400; ++i)
        columns.append(QStringLiteral("Spalte %1").arg(i));
    o.SetColumnsOnEachPage(TStringList(columns));
    ASSERT_TRUE(o.SaveAsProfile(QStringLiteral("Gross")));
    ASSERT_TRUE(o.SaveAsProfile(QStringLiteral("Klein")));
    const QByteArray before = ReadFile(owner.ProfileFile());
    // Guards that assumption: with two nearly equal halves, more than 8192 bytes in all leaves
    // about 4096 or more for the profile that stays. In fact each is above 12 KB.
    ASSERT_GT(before.size(), 8192);

    QString message;
    // DeleteProfile has no error result and throws, whereas SaveAsProfile returns false with a
    // text. The exception is caught within the callback, so it does not have to pass through
    // WithFileSizeLimit.
    const bool raised = WithFileSizeLimit(4096, [&] {
        try {
            o.DeleteProfile(QStringLiteral("Klein"));
            return false;
        } catch (const EVantrelError& e) {
            message = e.Message();
            return true;
        }
    });
    EXPECT_TRUE(raised) << "the write error reaches the caller";
    EXPECT_EQ(message, QStringLiteral("Unable to write to ") + owner.ProfileFile());
    // The profile that was to be deleted is still there too: the delete takes effect completely or
    // not at all.
    EXPECT_EQ(ReadFile(owner.ProfileFile()), before);
}

TEST(ProfileLoadFailure, AFileTooLargeToReadChangesNothing)
{
    FakePrintPreview owner;
    QFile huge(owner.ProfileFile());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("[Plan A]\r\nPage Margins-Left=99\r\n");
    // Stretches the file to one byte above the limit without writing all that data. The valid
    // section at its start would give a left margin of 99 if the file were read in spite of its
    // size.
    ASSERT_TRUE(huge.resize(TIniFile::MaxFileSize + 1));
    huge.close();
    TPrintPreviewOptions o(&owner);
    o.SetMarginTopMM(77);
    QString error;
    EXPECT_FALSE(o.LoadFromProfile(kPlan, &error));
    EXPECT_FALSE(error.isEmpty());
    // 77 is neither the read default of 30 nor the starting value of 50, so it shows that the load
    // stopped before setting anything, defaults included.
    EXPECT_EQ(o.MarginTopMM(), 77);
    EXPECT_EQ(o.MarginLeftMM(), 10);
    // A save first reads the file to keep the other profiles. If that fails, writing would throw
    // them away, so the save has to fail as well.
    EXPECT_FALSE(o.SaveAsProfile(kPlan)) << "a file that cannot be read is not overwritten";
    EXPECT_EQ(QFileInfo(owner.ProfileFile()).size(), TIniFile::MaxFileSize + 1);
}

// ---------------------------------------------------------------------------------------------
// Hostile files

namespace {

// Fills an array with bytes from a simple linear generator. The seed is fixed, so a failure can be
// repeated with the same input. The unsigned state wraps at 32 bits by design, and the top byte is
// used because the low bits of such a generator repeat after a few steps.
QByteArray Garbage(int size)
{
    QByteArray bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Builds a profile in which every key of the fixture has the same value, so one bad text is tried
// on margins, flags, enums, colours and file names at once. Keys added to kFixture are covered
// without a change here.
QByteArray AllKeysWith(const QByteArray& value)
{
    QByteArray text = "[Plan A]\r\n";
    // The fixture is UTF-8, but only the part before the equals sign is used, and that is plain
    // ASCII, so reading it as Latin-1 changes nothing that matters.
    for (const QString& line : QString::fromLatin1(kFixture).split(QStringLiteral("\r\n"))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips the section header and the empty piece after the last line break, neither of which
        // has an equals sign.
        if (eq <= 0)
            continue;
        // Two overlay items, so that their keys are read too.
        const QByteArray key = line.left(eq).toUtf8();
        text += key + '=' + (key == "Overlayimages count" ? QByteArray("2") : value) + "\r\n";
    }
    return text;
}

} // namespace

struct HostileCase {
    const char* name;
    // A function instead of the finished bytes, so that files of several megabytes are built only
    // when their case runs.
    std::function<QByteArray()> file;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileProfile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileProfile, LoadsWithoutHarm)
{
    FakePrintPreview owner;
    // Pictures just outside the profile folder and the picture folder, where "../" would lead.
    const QString outer = owner.Folder() + QStringLiteral("/a");
    // The profile folder is a/b and the picture folder a/b/c. A name of ../outside.bmp leads from
    // the first to a/outside.bmp and from the second to a/b/outside.bmp, where real pictures are
    // placed, so following such a path would give a picture and fail the checks below.
    owner.Storage()->SetIniFileDataDir(outer + QStringLiteral("/b"));
    owner.Storage()->SetImageDataDir(outer + QStringLiteral("/b/c"));
    ASSERT_TRUE(QDir().mkpath(outer + QStringLiteral("/b/c")));
    ASSERT_TRUE(WriteFile(outer + QStringLiteral("/outside.bmp"), TinyBmp(1, 1, 1)));
    ASSERT_TRUE(WriteFile(outer + QStringLiteral("/b/outside.bmp"), TinyBmp(1, 1, 1)));
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), GetParam().file()));
    TPrintPreviewOptions o(&owner);
    QString error;
    // Bad content is not a load error: unusable values are replaced one by one, and the load still
    // succeeds.
    EXPECT_TRUE(o.LoadFromProfile(kPlan, &error)) << error.toStdString();
    EXPECT_TRUE(std::isfinite(o.Zoom()));
    // These are the limits a loaded zoom is held to. A value that is not a number would make
    // comparisons meaningless, which is why it is tested for being finite first.
    EXPECT_GE(o.Zoom(), 0.0025);
    EXPECT_LE(o.Zoom(), 5.0);
    // Without the cap, a count of 2147483647 in a file of a few bytes would make the loader try to
    // create that many items.
    EXPECT_LE(o.OverlayImages()->Count(), TOverlayImages::MaxLoadedItems);
    // The center value is the highest of its enum, number 2, so anything above it would be a
    // number from the file that was cast without a range check.
    EXPECT_LE(o.Title()->HorzAlignment(), taCenter);
    EXPECT_LE(o.Title()->VertAlignment(), taVerticalCenter);
    for (int i = 0; i < 6; ++i) {
        EXPECT_LE(Box(o, i)->HorzAlignment(), taCenter);
        EXPECT_LE(Box(o, i)->ImageMode(), idmTile);
        EXPECT_TRUE(Box(o, i)->Picture().Empty());
    }
    for (int i = 0; i < o.OverlayImages()->Count(); ++i) {
        EXPECT_LE(o.OverlayImages()->Items(i)->AlignTo(), atBottomLeft);
        EXPECT_TRUE(o.OverlayImages()->Items(i)->Picture().Empty());
    }
    // Overlay, box and background pictures are stored under separate keys, so the path rule has to
    // hold for each of them.
    EXPECT_TRUE(o.Background()->Picture().Empty());
    // What was loaded can be saved again.
    EXPECT_TRUE(o.SaveAsProfile(kPlan, &error)) << error.toStdString();
}

// The first cases overload numbers and the count, the zoom cases try the ends of its range and
// values that are not finite, and the path cases name files outside the folders. The last ones
// strain the parser with a 4 MB value, a long run of tokens and malformed lines.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileProfile,
    ::testing::Values(
        HostileCase{"binary_garbage", [] { return QByteArray("[Plan A]\r\n") + Garbage(64 * 1024); }},
        HostileCase{"huge_numbers", [] { return AllKeysWith("99999999999999999999999"); }},
        HostileCase{"negative_numbers", [] { return AllKeysWith("-2147483648"); }},
        HostileCase{"huge_count", [] { return QByteArray("[Plan A]\r\nOverlayimages count=2147483647\r\n"); }},
        HostileCase{"zoom_zero", [] { return QByteArray("[Plan A]\r\nZoom-Zoom=0\r\n"); }},
        HostileCase{"zoom_huge", [] { return QByteArray("[Plan A]\r\nZoom-Zoom=1E308\r\n"); }},
        HostileCase{"zoom_not_a_number", [] { return QByteArray("[Plan A]\r\nZoom-Zoom=nan\r\n"); }},
        HostileCase{"zoom_infinite", [] { return QByteArray("[Plan A]\r\nZoom-Zoom=inf\r\n"); }},
        HostileCase{"path_escapes", [] { return AllKeysWith("../outside.bmp"); }},
        HostileCase{"absolute_paths", [] { return AllKeysWith("/etc/passwd"); }},
        HostileCase{"windows_paths", [] { return AllKeysWith("..\\..\\outside.bmp"); }},
        HostileCase{"huge_value", [] { return QByteArray("[Plan A]\r\nPage Title-title_contents=") + QByteArray(4 * 1024 * 1024, 'x') + "\r\n"; }},
        HostileCase{"many_tokens", [] {
                        QByteArray text = "[Plan A]\r\nGantt options-Columns=";
                        // Gives one line of about 2.1 MB, 100000 tokens of 21 characters each,
                        // with nothing but empty entries between them. It must still be split in
                        // reasonable time.
                        for (int i = 0; i < 100000; ++i)
                            text += "_NEXTLINESEPARATORCR_";
                        return text + "\r\n";
                    }},
        HostileCase{"broken_lines", [] {
                        // An unclosed section, a line without a key, an empty section name, a key
                        // without an equals sign, a doubled bracket and zero bytes. It is an array
                        // because of those zeros.
                        static const char text[] = "[Plan A\r\n=1\r\n[]\r\nPage Margins-Left\r\n[Plan A]]\r\n\0\0\0=\0\r\n";
                        // The length is given explicitly, as the constructor would otherwise stop
                        // at the first zero byte; one is taken off for the terminator the compiler
                        // adds.
                        return QByteArray(text, sizeof(text) - 1);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileProfileValues, OutOfRangeValuesGiveTheReadDefaults)
{
    FakePrintPreview owner;
    // Each line breaks a different rule: a negative zoom, enum numbers above and below their
    // range, a negative count and a margin too large for a 32-bit integer.
    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[Plan A]\r\n"
                                                         "Zoom-Zoom=-50\r\n"
                                                         "Page Title-title_halign=7\r\n"
                                                         "Header and Footer-box2_valign=-1\r\n"
                                                         "Header and Footer-box3_imageStyle=300\r\n"
                                                         "Overlayimages count=-5\r\n"
                                                         "Page Margins-Left=99999999999\r\n")));
    TPrintPreviewOptions o(&owner);
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    // The zoom is the exception: a number out of range is moved to the nearest limit, while the
    // other settings here fall back to the value for a missing key.
    EXPECT_DOUBLE_EQ(o.Zoom(), 0.0025) << "the smallest scale the preview allows";
    EXPECT_EQ(o.Title()->HorzAlignment(), taLeftJustify);
    EXPECT_EQ(o.Header()->CenterSection()->VertAlignment(), taAlignTop);
    EXPECT_EQ(o.Header()->RightSection()->ImageMode(), idmStretch);
    EXPECT_EQ(o.OverlayImages()->Count(), 0);
    // 99999999999 must not wrap round to some other margin; it counts as no number at all and
    // gives the default of 10.
    EXPECT_EQ(o.MarginLeftMM(), 10);

    ASSERT_TRUE(WriteFile(owner.ProfileFile(), QByteArray("[Plan A]\r\nOverlayimages count=2147483647\r\n")));
    ASSERT_TRUE(o.LoadFromProfile(kPlan));
    // A count that is too high is cut down to the limit instead of being dropped, while the
    // negative one above gave an empty list.
    EXPECT_EQ(o.OverlayImages()->Count(), TOverlayImages::MaxLoadedItems);
}
