#include "printsettings.h"

#include "platform/picture.h"
#include "platform/resources.h"
#include "print/ganttprintpreview.h"

#include <QtGui/QImage>
#include <QtGui/QPageSize>

#include <memory>

// The demo's pictures are compiled into its static library; a static library's resources are
// only linked in when something names them.
static void InitDemoResources()
{
    Q_INIT_RESOURCE(demo);
}

using namespace vantrel;

namespace demo {

namespace {

// Landscape A4 is 297 x 210 mm. The title band runs from the header margin to the top margin;
// a header margin equal to the title margin leaves out the header band, which the demo does not
// use.
constexpr int kFooterBottomMM = 8;
// The stamp stands in the title band with a millimetre to spare above and below; its picture is
// three times as wide as it is high.
constexpr int kStampHeightMM = kTitleBandMM - 2;
constexpr int kStampWidthMM = 3 * kStampHeightMM;
constexpr int kA4LongMM = 297;
constexpr int kA4ShortMM = 210;

constexpr TColor kInk = ColorFromBits(0x602828); // the stamp's dark blue
constexpr TColor kFooterInk = ColorFromBits(0x505050);

void SetFooter(THeaderFooterSettings& AFooter)
{
    const auto set = [](TFooterHeaderSectionSettings& ASection, TAlignment AAlignment, const QString& AText) {
        ASection.SetIsImage(false);
        ASection.SetText(AText);
        ASection.SetHorzAlignment(AAlignment);
        ASection.SetVertAlignment(taVerticalCenter);
        ASection.SetColor(clWhite);
        ASection.Font().SetSize(8);
        ASection.Font().SetColor(kFooterInk);
    };
    set(*AFooter.LeftSection(), taLeftJustify, QStringLiteral("[Date]"));
    set(*AFooter.CenterSection(), taCenter, QString());
    set(*AFooter.RightSection(), taRightJustify, QStringLiteral("[PageFromPages]"));
}

void SetTitle(TTitleSettings& ATitle)
{
    ATitle.SetHorzAlignment(taLeftJustify);
    ATitle.SetVertAlignment(taVerticalCenter);
    ATitle.SetColor(kTitleBandColor);
    ATitle.SetTitleOnEachPage(true);
    ATitle.Font().SetSize(12);
    ATitle.Font().SetStyle(TFontStyles { fsBold });
    ATitle.Font().SetColor(kInk);
}

void AddStamp(TOverlayImages& AOverlays)
{
    AOverlays.Clear();
    RegisterDemoPictures();
    auto png = std::make_unique<TPngImage>();
    if (!png->LoadFromResourceName(QString::fromLatin1(kPrintStampName)))
        return;
    TOverlayImageEntity* stamp = AOverlays.Add();
    stamp->Picture().SetGraphic(std::move(png));
    stamp->SetCaption(QStringLiteral("Vantrel demo"));
    stamp->SetWidthMM(kStampWidthMM);
    stamp->SetHeightMM(kStampHeightMM);
    stamp->SetStretched(false);
    stamp->SetAlignTo(atTopRight);
    stamp->SetDistanceX_MM(kSideMarginMM);
    stamp->SetDistanceY_MM(kTitleTopMM + 1);
    // Sized for landscape A4; other paper scales it.
    stamp->AutoScaleOptions()->SetAutoScale(true);
    stamp->AutoScaleOptions()->SetOriginalPage_WidthMM(kA4LongMM);
    stamp->AutoScaleOptions()->SetOriginalPage_HeightMM(kA4ShortMM);
}

} // namespace

void RegisterDemoPictures()
{
    static const bool registered = [] {
        InitDemoResources();
        RegisterResourceImage(rkPng, QString::fromLatin1(kPrintStampName), QImage(QStringLiteral(":/demo/PRINTSTAMP.png")));
        return true;
    }();
    (void)registered;
}

void SetPrintTitle(TPrintPreviewOptions& ASettings, const QString& APlanName)
{
    ASettings.Title()->SetText(APlanName);
    ASettings.SetProjectName(APlanName);
}

void ApplyDemoPageSettings(TPrintPreviewOptions& ASettings, const QString& APlanName)
{
    // One page wide: the whole time range and the table side by side, as many pages down as the
    // rows need. Rows are not cut at a page's end, and each page repeats the time scale.
    ASettings.SetFitToPage(false);
    ASettings.SetScaleToPagesHeight(false);
    ASettings.SetScaleToPagesWidth(true);
    ASettings.SetScaleToPageWidthCount(1);
    ASettings.SetPageBreak(true);
    ASettings.SetHeaderOnEachPage(true);

    ASettings.SetMarginLeftMM(kSideMarginMM);
    ASettings.SetMarginRightMM(kSideMarginMM);
    ASettings.SetMarginHeaderMM(kTitleTopMM);
    ASettings.SetMarginTitleMM(kTitleTopMM);
    ASettings.SetMarginTopMM(kTitleTopMM + kTitleBandMM);
    ASettings.SetMarginBottomMM(kBottomMarginMM);
    ASettings.SetMarginFooterMM(kFooterBottomMM);

    SetTitle(*ASettings.Title());
    SetPrintTitle(ASettings, APlanName);
    SetFooter(*ASettings.Footer());
    AddStamp(*ASettings.OverlayImages());
}

TDevMode A4Landscape()
{
    TDevMode page;
    page.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    page.dmPaperSize = static_cast<std::int16_t>(QPageSize(QPageSize::A4).windowsId());
    page.dmOrientation = DMORIENT_LANDSCAPE;
    return page;
}

void SetPrinterPage(const TDevMode& APage)
{
    Printer().SetDeviceSettings(APage);
}

} // namespace demo
