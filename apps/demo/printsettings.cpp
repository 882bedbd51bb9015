#include "printsettings.h"

#include "timeaxis.h"

#include "control/orbelle.h"
#include "control/vantrelview.h"
#include "foundation/ganttoptions.h"
#include "model/ganttrows.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "print/ganttprintpreview.h"
#include "print/vantrelprintsource.h"

#include <QtGui/QImage>
#include <QtGui/QPageSize>

#include <algorithm>
#include <cmath>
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
    // The same size on every paper: the title band it stands in is as high on every paper.
    stamp->AutoScaleOptions()->SetAutoScale(false);
}

// Chart pixels per millimetre of paper at print scale 1.
constexpr double kChartPixelsPerMM = 3.2;
// Beyond this many pages across a printout is no longer a plan on a wall.
constexpr int kMostPagesWide = 50;

/// The printed date range as the page layout takes it from the settings and the bars.
void PrintedRange(TVantrel* AChart, const TPrintPreviewOptions& ASettings, TDateTime& AStart, TDateTime& AEnd)
{
    if (!ASettings.GanttRangeAuto()) {
        AStart = std::min(ASettings.GanttRangeStart(), ASettings.GanttRangeEnd());
        AEnd = std::max(ASettings.GanttRangeStart(), ASettings.GanttRangeEnd()) + 1;
        return;
    }
    const TVantrelPrintSource bars(AChart);
    AStart = bars.FirstBarStart() - ASettings.GanttRangeAutoDaysLeft();
    AEnd = bars.LastBarEnd() + ASettings.GanttRangeAutoDaysRight() + 7;
}

/// The smallest row height of the plan: every row keeps the row pitch.
int LowestRow(TVantrel* AChart)
{
    int lowest = AChart->OptionsView()->DefaultRowHeight();
    for (const TGanttRow* row : AChart->VisibleRows())
        lowest = std::min(lowest, row->Height());
    return std::max(lowest, 1);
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
    FitPagesWide(ASettings, 1);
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

ReadablePrintout ChooseReadablePrintout(TVantrel* AChart, const TPrintPreviewOptions& ASettings, TPoint APaperMM,
                                        TVantrelTimeMode AShownMode)
{
    TDateTime start = 0;
    TDateTime end = 0;
    PrintedRange(AChart, ASettings, start, end);
    const double printableMM = std::max(APaperMM.X - ASettings.MarginLeftMM() - ASettings.MarginRightMM(), 1);
    const double rowScale = kMinRowPitchMM * kChartPixelsPerMM / LowestRow(AChart);
    ReadablePrintout best;
    int bestPages = kMostPagesWide + 1;
    for (int mode = AShownMode; mode <= tmYear; ++mode) {
        const auto timeMode = static_cast<TVantrelTimeMode>(mode);
        const std::vector<ZoomStep>& steps = ZoomSteps(timeMode);
        for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
            ApplyZoomStep(AChart, timeMode, step);
            AChart->VantrelView()->SetStartDate(start);
            const double width = AChart->GetGraphSize(start, end, true, true, true).X;
            // The print scale that keeps both the rows and the time units readable.
            const double scale = std::max(rowScale, kMinTimeUnitMM * kChartPixelsPerMM / steps[static_cast<size_t>(step)].cellWidth);
            const int pages = std::max(1, static_cast<int>(std::ceil(width * scale / (printableMM * kChartPixelsPerMM))));
            // The fewest pages; among as many, the finer scale and then the wider unit.
            if (pages < bestPages || (pages == bestPages && timeMode == best.mode)) {
                best = ReadablePrintout{timeMode, step, std::min(pages, kMostPagesWide)};
                bestPages = pages;
            }
        }
    }
    return best;
}

void FitPagesWide(TPrintPreviewOptions& ASettings, int APagesWide)
{
    ASettings.SetFitToPage(false);
    ASettings.SetScaleToPagesHeight(false);
    ASettings.SetScaleToPagesWidth(true);
    ASettings.SetScaleToPageWidthCount(std::max(APagesWide, 1));
}

TPoint PaperSizeMM(const TDevMode& APage)
{
    const QPageSize paper(QPageSize::id(APage.dmPaperSize));
    const QSizeF mm = (paper.isValid() ? paper : QPageSize(QPageSize::A4)).size(QPageSize::Millimeter);
    const TPoint portrait(static_cast<int>(std::lround(mm.width())), static_cast<int>(std::lround(mm.height())));
    return APage.dmOrientation == DMORIENT_LANDSCAPE ? TPoint(portrait.Y, portrait.X) : portrait;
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
